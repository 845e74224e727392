/*
 * Drives the heater calculation page through a test fixture and simulated user input, and checks
 * its six sections: flow-through power, batch power, the tank heat balance, pipe air velocity with
 * actual/normal flow conversion, duct velocity and heater surface load. init builds a fresh page
 * under the Russian locale before every test function and every data row, and cleanup closes it,
 * so no typed text, selection or remembered unit carries from one case to the next. Widgets are
 * found by object name through the fixture. The helpers expandSections, fill, leave and fillTank
 * wrap the UserActions calls and return false at the first step that fails, so each test wraps
 * them in QVERIFY. Data-driven tests keep inputs and expected label texts as strings, and an empty
 * input string means the field is left untouched.
 */
#include "calc/heater/TabHeaterCalc.h"
#include "common/PageFixture.h"
#include "common/UserActions.h"

#include <algorithm>

using namespace UserActions;

namespace {
// Section titles as header buttons show them after the two-character arrow prefix. section()
// matches on exactly these texts, so a title changed on the page must be changed here as well.
const QString kFlowThroughTitle = QStringLiteral("Расчет мощности (проточный)");
const QString kBatchTitle = QStringLiteral("Расчет мощности (погружной/фланцевый)");
const QString kTankTitle = QStringLiteral("Тепловой баланс ёмкости");
const QString kPipeTitle = QStringLiteral("Скорость прохождения воздуха (проточный)");
const QString kDuctTitle = QStringLiteral("Скорость прохождения воздуха (канальный)");
const QString kSurfaceLoadTitle = QStringLiteral("Удельная мощность");
// First item of every medium selector. Choosing it counts as choosing no medium: it fills nothing
// and clears nothing.
const QString kMediaPrompt = QStringLiteral("Выберите среду");
// Text the duct result label shows instead of a velocity when a duct input is empty or zero.
const QString kInputError = QStringLiteral("Ошибка ввода");
} // namespace

// The "Нагреватель" page driven as a user would: typing, picking list items,
// pressing Enter and clicking the buttons of each section. The default
// locale is Russian throughout, so a comma would show up wherever a number
// were read or written with the locale.
class TestTabHeaterCalc : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so every row gets a page that was just
    // opened.
    void init();
    void cleanup();

    // Layout and initial state of the page, before any input.
    void startsWithSixCollapsedSectionsInOrder();
    void expandingOneSectionLeavesTheOthersClosed();
    void sectionRowsInOrder_data();
    void sectionRowsInOrder();
    void selectorsHoldTheirItems();

    // Flow-through and batch power sections, including how a medium choice fills the specific
    // heat.
    void pickingAMediumFillsSpecificHeat_data();
    void pickingAMediumFillsSpecificHeat();
    void promptLeavesSpecificHeatAsTyped();
    void temperatureDifferenceFollowsEveryEdit();
    void flowThroughPower_data();
    void flowThroughPower();
    void batchPower_data();
    void batchPower();
    void specificHeatDecimalsDifferPerSection();
    void leavingAFilledSpecificHeatKeepsItsDecimals();

    // Pipe section: unit switches, conversion between actual and normal flow, and the velocity
    // result.
    void unitSwitchReexpressesTheValue_data();
    void unitSwitchReexpressesTheValue();
    void unitRoundTripShowsWhatWasTyped_data();
    void unitRoundTripShowsWhatWasTyped();
    void unitSwitchOfEmptyFieldRemembersTheNewUnit();
    void unitsAreRememberedPerPage();
    void textSetFromOutsideIsTheExactValue();
    void actualFlowGivesNormalFlowOnEnter();
    void normalFlowGivesActualFlowWhenLeavingTheField();
    void leavingAnUnchangedFlowRecomputesNothing_data();
    void leavingAnUnchangedFlowRecomputesNothing();
    void programWrittenValueIsNotTrimmed_data();
    void programWrittenValueIsNotTrimmed();
    void flowConvertsAtOrdinaryAirConditions_data();
    void flowConvertsAtOrdinaryAirConditions();
    void impossibleConditionsSayWhyAndClearTheOtherFlow_data();
    void impossibleConditionsSayWhyAndClearTheOtherFlow();
    void unitSwitchDoesNotRunAFlowConversion();
    void unitChangeClearsTheVelocity_data();
    void unitChangeClearsTheVelocity();
    void mediumThatRefillsSpecificHeatClearsThePower_data();
    void mediumThatRefillsSpecificHeatClearsThePower();
    void closingThePageWithAFlowFieldFocusedRunsNoConversion_data();
    void closingThePageWithAFlowFieldFocusedRunsNoConversion();
    void pipeVelocity_data();
    void pipeVelocity();

    // Duct velocity and surface load sections, including their whole-number fields.
    void ductVelocity_data();
    void ductVelocity();
    void ductSidesTakeWholeMillimetres();
    void surfaceLoad_data();
    void surfaceLoad();
    void elementCountTakesWholeNumbers();

    void resetsClearTheirOwnSection();

    // Tank heat balance section, checked against worked figures and against the batch section.
    void tankBalance_data();
    void tankBalance();
    void tankWithoutLossesMatchesTheBatchSection();
    void tankMediumOffersItsSurfaceRate();
    void tankFieldsFollowTheChoices();
    void tankInputsSayWhatTheyMean();
    void tankChoiceClearsTheFigures();
    void tankResetClearsTheSection();

private:
    // Each lookup goes by object name through the fixture, so the names used in the tests are part
    // of what the page must keep stable.
    QLineEdit *field(const QString &name) const { return fixture.find<QLineEdit>(name); }
    QComboBox *combo(const QString &name) const { return fixture.find<QComboBox>(name); }
    QLabel *label(const QString &name) const { return fixture.find<QLabel>(name); }
    QPushButton *button(const QString &name) const { return fixture.find<QPushButton>(name); }
    // Finds a section by its title text, ignoring the arrow prefix. Gives null, with a warning,
    // when no title matches.
    CollapsibleSection *section(const QString &title) const;
    [[nodiscard]] bool expandSections(const QStringList &titles) const;
    [[nodiscard]] bool fill(const QList<QPair<QString, QString>> &inputs) const;
    [[nodiscard]] bool leave(QLineEdit *edited) const;
    [[nodiscard]] bool fillTank(const QStringList &choices, const QStringList &fields) const;

    // The page under test. It is opened in init and closed in cleanup, and one test destroys its
    // page early through page.reset().
    PageFixture<TabHeaterCalc> fixture;
};

void TestTabHeaterCalc::init()
{
    // Russian as the default locale while the page is built and used; the
    // fixture puts the C locale back when it closes.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // A page that fails to open aborts this test function here, so no test body runs against a
    // missing page.
    QVERIFY(fixture.open());
}

// Closing after every function and row keeps widget state and unit choices from leaking into the
// next case.
void TestTabHeaterCalc::cleanup() { fixture.close(); }

CollapsibleSection *TestTabHeaterCalc::section(const QString &title) const
{
    // findChildren searches recursively, so nested sections would be found too. The first title
    // that matches wins.
    for (CollapsibleSection *candidate : fixture.page->findChildren<CollapsibleSection *>()) {
        // The header text is an arrow glyph, a space and then the title. mid(2) drops those two
        // characters, so the match works for both the collapsed ▶ form and the expanded ▼ form.
        if (candidate->headerButton()->text().mid(2) == title)
            return candidate;
    }
    // The warning names the title in the log, because the caller only sees the null pointer.
    qWarning("no section %s", qUtf8Printable(title));
    return nullptr;
}

// Opens the sections with these titles, one after the other.
bool TestTabHeaterCalc::expandSections(const QStringList &titles) const
{
    // Stops at the first section that does not open, so the later titles are not tried.
    for (const QString &title : titles) {
        if (!expand(section(title)))
            return false;
    }
    return true;
}

// Types each text into the field of that name; an empty text leaves the
// field untouched.
bool TestTabHeaterCalc::fill(const QList<QPair<QString, QString>> &inputs) const
{
    // Pairs are typed in list order. The order matters where one field reacts to another, such as
    // the temperature difference that follows the start and end temperatures. An empty text is
    // skipped, so a row can leave a field as the page built it.
    for (const auto &[name, text] : inputs) {
        if (!text.isEmpty() && !typeInto(field(name), text))
            return false;
    }
    return true;
}

// Moves the focus from the field to the pipe-size selector, as a click
// elsewhere would, and waits until the field has lost it.
bool TestTabHeaterCalc::leave(QLineEdit *edited) const
{
    // A null field, from a wrong name, is reported through fail instead of being dereferenced.
    if (!edited)
        return fail("no field");
    // The pipe-size selector only serves as a focus target in the pipe section. MouseFocusReason
    // makes the focus change look like a click rather than a Tab.
    combo("pipeSize")->setFocus(Qt::MouseFocusReason);
    // qWaitFor processes events until the field reports no focus, so focus-out reactions such as
    // the flow conversion have run before the caller looks at the other field.
    return QTest::qWaitFor([edited] { return !edited->hasFocus(); }) || fail("the field kept the focus");
}

void TestTabHeaterCalc::startsWithSixCollapsedSectionsInOrder()
{
    // Exactly six sections in findChildren order. The y comparison in the loop ties that order to
    // the visual order from top to bottom.
    const QList<CollapsibleSection *> sections = fixture.page->findChildren<CollapsibleSection *>();
    QCOMPARE(sections.size(), 6);
    const QStringList titles
        = { kFlowThroughTitle, kBatchTitle, kTankTitle, kPipeTitle, kDuctTitle, kSurfaceLoadTitle };
    for (int i = 0; i < sections.size(); ++i) {
        // A collapsed header shows the ▶ arrow, a space and the title.
        QCOMPARE(sections.at(i)->headerButton()->text(), QStringLiteral("▶ ") + titles.at(i));
        QVERIFY(!sections.at(i)->isExpanded());
        // Each section must sit below the one before it.
        if (i > 0)
            QVERIFY(sections.at(i - 1)->y() < sections.at(i)->y());
    }
    // Every result label starts empty and carries the class property "result-label".
    for (const char *result : { "flowThroughResult", "batchResult", "tankBalanceResult", "pipeResult",
             "ductResult", "surfaceLoadResult" }) {
        QVERIFY2(label(result)->text().isEmpty(), result);
        QCOMPARE(label(result)->property("class").toString(), QStringLiteral("result-label"));
    }
    // No line edit on the page starts with text, so any default shows only as a placeholder, never
    // as a value.
    for (QLineEdit *edit : fixture.page->findChildren<QLineEdit *>())
        QVERIFY2(edit->text().isEmpty(), qUtf8Printable(edit->objectName()));
    // Each section has its own calculate button and its own reset button, and they are all
    // labelled alike.
    for (const char *name : { "flowThroughCalculate", "batchCalculate", "tankBalanceCalculate",
             "pipeCalculate", "ductCalculate", "surfaceLoadCalculate" })
        QCOMPARE(button(name)->text(), QStringLiteral("Рассчитать"));
    for (const char *name : { "flowThroughReset", "batchReset", "tankBalanceReset", "pipeReset", "ductReset",
             "surfaceLoadReset" })
        QCOMPARE(button(name)->text(), QStringLiteral("Сброс"));
}

void TestTabHeaterCalc::expandingOneSectionLeavesTheOthersClosed()
{
    // Opening one section turns only its own arrow to ▼ and shows only its own fields.
    QVERIFY(expand(section(kPipeTitle)));
    QCOMPARE(section(kPipeTitle)->headerButton()->text(), QStringLiteral("▼ ") + kPipeTitle);
    QVERIFY(field("pipePressure")->isVisible());
    for (const QString &title : { kFlowThroughTitle, kBatchTitle, kDuctTitle, kSurfaceLoadTitle })
        QVERIFY2(!section(title)->isExpanded(), qUtf8Printable(title));
    // Fields inside a collapsed section are hidden, so isVisible tells open content from closed
    // content.
    QVERIFY(!field("flowThroughSpecificHeat")->isVisible());
}

// Each row names the content widget of a section and lists the label texts of its form rows in
// order. An empty QString is a row whose label is empty.
void TestTabHeaterCalc::sectionRowsInOrder_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("flow-through") << "flowThroughSection"
                                  << QStringList { kMediaPrompt,
                                         QStringLiteral("Удельная теплоемкость (кДж/кг·К)"),
                                         QStringLiteral("Начальная температура (°C)"),
                                         QStringLiteral("Конечная температура (°C)"),
                                         QStringLiteral("Изменение температуры (°C)"),
                                         QStringLiteral("Расход (кг/ч)"), QStringLiteral("Запас, %") };
    QTest::newRow("immersion") << "batchSection"
                               << QStringList { kMediaPrompt,
                                      QStringLiteral("Удельная теплоемкость (кДж/кг·К)"),
                                      QStringLiteral("Начальная температура (°C)"),
                                      QStringLiteral("Конечная температура (°C)"),
                                      QStringLiteral("Изменение температуры (°C)"),
                                      QStringLiteral("Объем жидкости (м³)"),
                                      QStringLiteral("Плотность (кг/м³)"),
                                      QStringLiteral("Время нагрева (ч)"), QStringLiteral("Запас, %") };
    // The tank form lists the inputs first, then a row with an empty label, and then the rows of
    // computed figures.
    QTest::newRow("tank balance")
        << "tankBalanceSection"
        << QStringList { kMediaPrompt, QStringLiteral("Удельная теплоемкость (кДж/кг·К)"),
               QStringLiteral("Плотность (кг/м³)"), QStringLiteral("Объем жидкости"),
               QStringLiteral("Начальная температура (°C)"), QStringLiteral("Конечная температура (°C)"),
               QStringLiteral("Время нагрева"), QStringLiteral("Форма ёмкости"), QStringLiteral("Длина (м)"),
               QStringLiteral("Ширина (м)"), QStringLiteral("Диаметр (м)"),
               QStringLiteral("Высота жидкости (м)"), QStringLiteral("Верх ёмкости"),
               QStringLiteral("Открытая поверхность"), QStringLiteral("Толщина стенки (мм)"),
               QStringLiteral("Плотность стенки (кг/м³)"), QStringLiteral("Теплоемкость стенки (кДж/кг·К)"),
               QStringLiteral("Масса ёмкости (кг)"), QStringLiteral("Изоляция стенок"),
               QStringLiteral("Потери поверхности (Вт/м²)"), QStringLiteral("Потери стенок (Вт/м²)"),
               QStringLiteral("Потери при разогреве"), QStringLiteral("Подпитка (кг/ч)"),
               QStringLiteral("Температура подпитки (°C)"), QStringLiteral("Температура воздуха (°C)"),
               QStringLiteral("Мощность нагревателя (кВт)"), QStringLiteral("Запас, %"), QString(),
               QStringLiteral("Площадь зеркала"), QStringLiteral("Площадь стенок и дна"),
               QStringLiteral("Объем по размерам"), QStringLiteral("Масса ёмкости"),
               QStringLiteral("Теплота жидкости"), QStringLiteral("Теплота ёмкости"),
               QStringLiteral("Потери с поверхности"), QStringLiteral("Потери через стенки"),
               QStringLiteral("Мощность разогрева"), QStringLiteral("Рабочая мощность"),
               QStringLiteral("Требуемая мощность"), QStringLiteral("Время разогрева"),
               QStringLiteral("Время при мощности нагревателя") };
    QTest::newRow("pipe") << "pipeSection"
                          << QStringList { QStringLiteral("Диаметр трубопровода"),
                                 QStringLiteral("Давление воздуха"), QStringLiteral("Температура воздуха"),
                                 QStringLiteral("Расход воздуха (текущий)"),
                                 QStringLiteral("Расход воздуха (приведённый)") };
    QTest::newRow("duct") << "ductSection"
                          << QStringList { QStringLiteral("Приведённый расход воздуха (Nm³/ч)"),
                                 QStringLiteral("Ширина канала L (мм)"),
                                 QStringLiteral("Высота канала H (мм)") };
    QTest::newRow("surface load") << "surfaceLoadSection"
                                  << QStringList { QStringLiteral("Мощность нагревателя (кВт)"),
                                         QStringLiteral("Расстояние между патрубками (мм)"),
                                         QStringLiteral("Диаметр ТЭНа (мм)"),
                                         QStringLiteral("Количество ТЭНов"),
                                         QStringLiteral("Радиус гиба (мм, опционально)") };
}

void TestTabHeaterCalc::sectionRowsInOrder()
{
    QFETCH(QString, container);
    QFETCH(QStringList, labels);
    // Finds the content widget by object name, then its first QFormLayout. rowLabels collects the
    // label texts in row order for the comparison.
    QWidget *content = fixture.find<QWidget>(container);
    QVERIFY(content);
    auto *form = content->findChild<QFormLayout *>();
    QVERIFY(form);
    QCOMPARE(rowLabels(form), labels);
}

void TestTabHeaterCalc::selectorsHoldTheirItems()
{
    for (const char *name : { "flowThroughMedia", "batchMedia" }) {
        QComboBox *media = combo(name);
        // 75 items: the prompt followed by 74 media, from "Азот" to "Эфир".
        QCOMPARE(media->count(), 75);
        QCOMPARE(media->itemText(0), kMediaPrompt);
        QCOMPARE(media->itemText(1), QStringLiteral("Азот"));
        QCOMPARE(media->itemText(74), QStringLiteral("Эфир"));
        QCOMPARE(media->currentIndex(), 0);
        QVERIFY(!media->isEditable());
        // Fixes the relative order of these two names, whose texts share a prefix.
        QVERIFY(
            media->findText(QStringLiteral("Пар")) < media->findText(QStringLiteral("Парафин (расплав)")));
        // Counts exact matches, so a medium listed twice would give 2 and fail.
        int chlorine = 0;
        for (int i = 0; i < media->count(); ++i)
            chlorine += media->itemText(i) == QStringLiteral("Хлор");
        QCOMPARE(chlorine, 1);
    }
    // Both margin selectors offer 0, 15 and 20 and start at 20.
    for (const char *name : { "flowThroughMargin", "batchMargin" }) {
        QComboBox *margin = combo(name);
        QCOMPARE(margin->count(), 3);
        QCOMPARE((QStringList { margin->itemText(0), margin->itemText(1), margin->itemText(2) }),
            (QStringList { "0", "15", "20" }));
        QCOMPARE(margin->currentText(), QStringLiteral("20"));
        QVERIFY(!margin->isEditable());
    }
    QComboBox *pipe = combo("pipeSize");
    // 21 pipe sizes in ascending order. The first, DN6, is the default, which pipeVelocity relies
    // on.
    QCOMPARE(pipe->count(), 21);
    QCOMPARE(pipe->currentText(), QStringLiteral("DN6"));
    QStringList sizes;
    for (int i = 0; i < pipe->count(); ++i)
        sizes << pipe->itemText(i);
    QCOMPARE(sizes,
        (QStringList { "DN6", "DN8", "DN10", "DN15", "DN20", "DN25", "DN32", "DN40", "DN50", "DN65", "DN80",
            "DN100", "DN125", "DN150", "DN200", "DN250", "DN300", "DN350", "DN400", "DN450", "DN500" }));

    // Default units and item counts of the four unit selectors.
    QCOMPARE(combo("pipePressureUnit")->currentText(), QStringLiteral("kPa"));
    QCOMPARE(combo("pipePressureUnit")->count(), 5);
    QCOMPARE(combo("pipeTemperatureUnit")->currentText(), QStringLiteral("°C"));
    QCOMPARE(combo("pipeTemperatureUnit")->count(), 3);
    QCOMPARE(combo("pipeActualFlowUnit")->currentText(), QStringLiteral("m³/min"));
    QCOMPARE(combo("pipeActualFlowUnit")->count(), 4);
    QCOMPARE(combo("pipeNormalFlowUnit")->currentText(), QStringLiteral("Nm³/min"));
    QCOMPARE(combo("pipeNormalFlowUnit")->itemText(3), QStringLiteral("SCFM (@0°C/32°F)"));
    // No selector on the page is editable, so only the listed items can be chosen.
    for (QComboBox *box : fixture.page->findChildren<QComboBox *>())
        QVERIFY2(!box->isEditable(), qUtf8Printable(box->objectName()));
}

void TestTabHeaterCalc::pickingAMediumFillsSpecificHeat_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("specificHeat");

    // Each medium fills the specific heat with three decimals.
    QTest::newRow("water, flow-through") << "flowThrough" << QStringLiteral("Вода") << "4.200";
    QTest::newRow("hydrogen, flow-through") << "flowThrough" << QStringLiteral("Водород") << "14.400";
    QTest::newRow("acetone, flow-through") << "flowThrough" << QStringLiteral("Ацетон") << "2.152";
    QTest::newRow("last medium, flow-through") << "flowThrough" << QStringLiteral("Эфир") << "2.105";
    // A value written by the page is not cut to the field's 2 decimals.
    QTest::newRow("acetone, immersion") << "batch" << QStringLiteral("Ацетон") << "2.152";
    // The medium is looked up by exactly this stored text.
    QTest::newRow("misspelt name as stored, immersion")
        << "batch" << QStringLiteral("Укусусная кислота") << "2.180";
}

void TestTabHeaterCalc::pickingAMediumFillsSpecificHeat()
{
    QFETCH(QString, prefix);
    QFETCH(QString, medium);
    QFETCH(QString, specificHeat);
    // The prefix picks the section to open and to check.
    const bool flowThrough = prefix == QStringLiteral("flowThrough");
    QVERIFY(expandSections({ flowThrough ? kFlowThroughTitle : kBatchTitle }));
    QVERIFY(choose(combo(prefix + "Media"), medium));
    QCOMPARE(field(prefix + "SpecificHeat")->text(), specificHeat);
    // A choice in one section fills only that section: the other section's specific heat stays
    // empty.
    const QString other = flowThrough ? QStringLiteral("batch") : QStringLiteral("flowThrough");
    QVERIFY(field(other + "SpecificHeat")->text().isEmpty());
}

void TestTabHeaterCalc::promptLeavesSpecificHeatAsTyped()
{
    QVERIFY(expandSections({ kFlowThroughTitle }));
    QVERIFY(choose(combo("flowThroughMedia"), QStringLiteral("Вода")));
    QVERIFY(clearByHand(field("flowThroughSpecificHeat")));
    QVERIFY(typeInto(field("flowThroughSpecificHeat"), "3.9"));
    // Going back to the prompt keeps the hand-typed 3.9. It neither clears the field nor refills
    // it.
    QVERIFY(choose(combo("flowThroughMedia"), kMediaPrompt));
    QCOMPARE(field("flowThroughSpecificHeat")->text(), QStringLiteral("3.9"));

    // The hand-typed value is what the power is computed from.
    QVERIFY(typeInto(field("flowThroughDeltaT"), "10"));
    QVERIFY(typeInto(field("flowThroughMassFlow"), "3600"));
    QVERIFY(choose(combo("flowThroughMargin"), "0"));
    // With margin 0: 3.9 kJ/(kg·K) × 10 K × 3600 kg/h / 3600 s/h = 39 kW, shown with two decimals
    // and the unit.
    QVERIFY(click(button("flowThroughCalculate")));
    QCOMPARE(label("flowThroughResult")->text(), QStringLiteral("39.00 кВт"));
}

void TestTabHeaterCalc::temperatureDifferenceFollowsEveryEdit()
{
    QVERIFY(expandSections({ kFlowThroughTitle, kBatchTitle }));
    // The same steps run in both sections. Typing adds to the text already in a field, as the
    // expectations below show.
    for (const QString prefix : { "flowThrough", "batch" }) {
        QVERIFY(typeInto(field(prefix + "StartTemperature"), "20"));
        // With only the start temperature given, ΔT stays empty.
        QVERIFY(field(prefix + "DeltaT")->text().isEmpty());
        QVERIFY(typeInto(field(prefix + "EndTemperature"), "8"));
        // 8 − 20 = −12, shown with one decimal.
        QCOMPARE(field(prefix + "DeltaT")->text(), QStringLiteral("-12.0"));
        // "0" typed after "8" makes 80, so ΔT = 80 − 20 = 60.0.
        QVERIFY(typeInto(field(prefix + "EndTemperature"), "0"));
        QCOMPARE(field(prefix + "DeltaT")->text(), QStringLiteral("60.0"));
        // The comma key typed after "20" is shown as a dot, giving 20.5, and ΔT = 80 − 20.5 =
        // 59.5.
        QVERIFY(typeInto(field(prefix + "StartTemperature"), ",5"));
        QCOMPARE(field(prefix + "StartTemperature")->text(), QStringLiteral("20.5"));
        QCOMPARE(field(prefix + "DeltaT")->text(), QStringLiteral("59.5"));

        QVERIFY(clearByHand(field(prefix + "StartTemperature")));
        // An empty start temperature keeps the last ΔT rather than counting as 0, which would give
        // 80.
        QCOMPARE(field(prefix + "DeltaT")->text(), QStringLiteral("59.5"));
        QVERIFY(typeInto(field(prefix + "StartTemperature"), "-"));
        // A lone minus sign is not a number yet, so ΔT again keeps 59.5.
        QCOMPARE(field(prefix + "DeltaT")->text(), QStringLiteral("59.5"));
        // "-" followed by "10" reads as −10, so ΔT = 80 − (−10) = 90.0.
        QVERIFY(typeInto(field(prefix + "StartTemperature"), "10"));
        QCOMPARE(field(prefix + "DeltaT")->text(), QStringLiteral("90.0"));
    }
}

void TestTabHeaterCalc::flowThroughPower_data()
{
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("deltaT");
    QTest::addColumn<QString>("massFlow");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("expected");

    const QString water = QStringLiteral("Вода");
    // The expected powers fit c × ΔT × flow / 3600 raised by the margin: 4.2 × 60 × 1000 / 3600 =
    // 70 kW, which gives 84.00 at 20 %, 70.00 at 0 % and 80.50 at 15 %.
    QTest::newRow("water 20 to 80 °C, 1000 kg/h, 20 %") << water << "20"
                                                        << "80"
                                                        << ""
                                                        << "1000"
                                                        << "20"
                                                        << "84.00 кВт";
    QTest::newRow("same with margin 0") << water << "20"
                                        << "80"
                                        << ""
                                        << "1000"
                                        << "0"
                                        << "70.00 кВт";
    QTest::newRow("same with margin 15") << water << "20"
                                         << "80"
                                         << ""
                                         << "1000"
                                         << "15"
                                         << "80.50 кВт";
    // Cooling makes ΔT −60, and the power keeps that sign.
    QTest::newRow("cooling 80 to 20 °C gives negative power") << water << "80"
                                                              << "20"
                                                              << ""
                                                              << "1000"
                                                              << "20"
                                                              << "-84.00 кВт";
    // Start and end are left empty and ΔT is typed by hand instead.
    QTest::newRow("difference typed by hand") << water << ""
                                              << ""
                                              << "60"
                                              << "1000"
                                              << "20"
                                              << "84.00 кВт";
    // 4.2 × 1000 × 100000 / 3600 × 1.2 = 140000. It is printed with no group separator even under
    // the Russian locale.
    QTest::newRow("large values without grouping") << water << ""
                                                   << ""
                                                   << "1000"
                                                   << "100000"
                                                   << "20"
                                                   << "140000.00 кВт";
    // An empty flow counts as zero and gives 0.00 rather than an error.
    QTest::newRow("no flow") << water << "20"
                             << "80"
                             << ""
                             << ""
                             << "20"
                             << "0.00 кВт";
    // No medium and no inputs still give 0.00 kW.
    QTest::newRow("all empty") << kMediaPrompt << ""
                               << ""
                               << ""
                               << ""
                               << "20"
                               << "0.00 кВт";
}

void TestTabHeaterCalc::flowThroughPower()
{
    QFETCH(QString, medium);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, deltaT);
    QFETCH(QString, massFlow);
    QFETCH(QString, margin);
    QFETCH(QString, expected);
    QVERIFY(expand(section(kFlowThroughTitle)));
    // The prompt row makes no choice, since the selector already shows the prompt.
    if (medium != kMediaPrompt)
        QVERIFY(choose(combo("flowThroughMedia"), medium));
    QVERIFY(fill({ { "flowThroughStartTemperature", start }, { "flowThroughEndTemperature", end },
        { "flowThroughDeltaT", deltaT }, { "flowThroughMassFlow", massFlow } }));
    // 20 is the default margin, so a choice is made only for other values.
    if (margin != QStringLiteral("20"))
        QVERIFY(choose(combo("flowThroughMargin"), margin));
    QVERIFY(click(button("flowThroughCalculate")));
    QCOMPARE(label("flowThroughResult")->text(), expected);
}

void TestTabHeaterCalc::batchPower_data()
{
    QTest::addColumn<QString>("specificHeat");
    QTest::addColumn<QString>("deltaT");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("density");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("expected");

    // 4.2 × 60 × 1 m³ × 1000 kg/m³ / 3600 / 2 h = 35 kW, which gives 40.25 at 15 % and 42.00 at 20
    // %.
    QTest::newRow("1 m³ water by 60 K in 2 h, 15 %") << "4.2"
                                                     << "60"
                                                     << "1"
                                                     << "1000"
                                                     << "2"
                                                     << "15"
                                                     << "40.25 кВт";
    QTest::newRow("same with margin 20") << "4.2"
                                         << "60"
                                         << "1"
                                         << "1000"
                                         << "2"
                                         << "20"
                                         << "42.00 кВт";
    // A zero or empty heating time gives 0.00 instead of dividing by zero.
    QTest::newRow("heating time 0") << "4.2"
                                    << "60"
                                    << "1"
                                    << "1000"
                                    << "0"
                                    << "15"
                                    << "0.00 кВт";
    QTest::newRow("heating time empty") << "4.2"
                                        << "60"
                                        << "1"
                                        << "1000"
                                        << ""
                                        << "15"
                                        << "0.00 кВт";
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << ""
                               << ""
                               << "20"
                               << "0.00 кВт";
}

void TestTabHeaterCalc::batchPower()
{
    QFETCH(QString, specificHeat);
    QFETCH(QString, deltaT);
    QFETCH(QString, volume);
    QFETCH(QString, density);
    QFETCH(QString, hours);
    QFETCH(QString, margin);
    QFETCH(QString, expected);
    QVERIFY(expand(section(kBatchTitle)));
    // Here the specific heat is typed by hand rather than filled from a medium.
    QVERIFY(fill({ { "batchSpecificHeat", specificHeat }, { "batchDeltaT", deltaT },
        { "batchVolume", volume }, { "batchDensity", density }, { "batchHeatingTime", hours } }));
    if (margin != QStringLiteral("20"))
        QVERIFY(choose(combo("batchMargin"), margin));
    QVERIFY(click(button("batchCalculate")));
    QCOMPARE(label("batchResult")->text(), expected);
}

void TestTabHeaterCalc::specificHeatDecimalsDifferPerSection()
{
    QVERIFY(expandSections({ kFlowThroughTitle, kBatchTitle }));
    // The flow-through field keeps three decimals, so the fourth decimal digit is refused and
    // 2.152 remains.
    QVERIFY(typeInto(field("flowThroughSpecificHeat"), "2.1529"));
    QCOMPARE(field("flowThroughSpecificHeat")->text(), QStringLiteral("2.152"));
    // The batch field takes two decimals from the keyboard, so the third is refused.
    QVERIFY(typeInto(field("batchSpecificHeat"), "2.152"));
    QCOMPARE(field("batchSpecificHeat")->text(), QStringLiteral("2.15"));
}

// The batch section takes two decimals from the keyboard, but a medium's
// specific heat is written with three; leaving the field must not cut it.
void TestTabHeaterCalc::leavingAFilledSpecificHeatKeepsItsDecimals()
{
    QVERIFY(expandSections({ kBatchTitle }));
    QVERIFY(choose(combo("batchMedia"), QStringLiteral("Ацетон")));
    QLineEdit *specificHeat = field("batchSpecificHeat");
    QCOMPARE(specificHeat->text(), QStringLiteral("2.152"));
    // The field must really hold the focus before Tab is sent; otherwise the Tab would not leave
    // it and the last check would prove nothing.
    specificHeat->setFocus();
    QTRY_VERIFY(specificHeat->hasFocus());
    // Tab ends the edit by leaving the field, which is where any trimming to the field's decimals
    // would happen.
    QTest::keyClick(specificHeat, Qt::Key_Tab);
    QTRY_VERIFY(!specificHeat->hasFocus());
    QCOMPARE(specificHeat->text(), QStringLiteral("2.152"));
}

void TestTabHeaterCalc::unitSwitchReexpressesTheValue_data()
{
    // Each row gives the field, the unit the value is typed in, the text typed, the units chosen
    // one after the other and the text expected after each switch.
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typedUnit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("shown");

    // Zero in kPa does not map to zero in psi, nor the reverse. These rows record the page's
    // figures for both directions.
    QTest::newRow("0 kPa to psi") << "pipePressure"
                                  << "kPa"
                                  << "0" << QStringList { "psi" } << QStringList { "-0.004" };
    QTest::newRow("0 psi to kPa") << "pipePressure"
                                  << "psi"
                                  << "0" << QStringList { "kPa" } << QStringList { "0.028" };
    // 1 MPa = 10 bar, shown without decimals.
    QTest::newRow("1 MPa to bar") << "pipePressure"
                                  << "MPa"
                                  << "1" << QStringList { "bar" } << QStringList { "10" };
    QTest::newRow("100 kPa to Pa") << "pipePressure"
                                   << "kPa"
                                   << "100" << QStringList { "Pa" } << QStringList { "100000" };
    // 20 °C is 68 °F, and the second switch, from °F to K, gives 293.15.
    QTest::newRow("20 °C to °F, then K")
        << "pipeTemperature" << QStringLiteral("°C") << "20" << QStringList { QStringLiteral("°F"), "K" }
        << QStringList { "68", "293.15" };
    // 1 m³ = 35.315 cubic feet, shown with three decimals.
    QTest::newRow("1 m³/min to CFM") << "pipeActualFlow" << QStringLiteral("m³/min") << "1"
                                     << QStringList { "CFM" } << QStringList { "35.315" };
    // 1 m³/h = 1000 l / 60 min ≈ 16.67 l/min, shown as 16.7.
    QTest::newRow("1 m³/h to l/min") << "pipeActualFlow" << QStringLiteral("m³/h") << "1"
                                     << QStringList { "l/min" } << QStringList { "16.7" };
    // 60 Nm³/h / 60 = 1 Nm³/min.
    QTest::newRow("60 Nm³/h to Nm³/min") << "pipeNormalFlow" << QStringLiteral("Nm³/h") << "60"
                                         << QStringList { QStringLiteral("Nm³/min") } << QStringList { "1" };
    QTest::newRow("1 Nm³/min to SCFM")
        << "pipeNormalFlow" << QStringLiteral("Nm³/min") << "1"
        << QStringList { QStringLiteral("SCFM (@0°C/32°F)") } << QStringList { "35.315" };
}

void TestTabHeaterCalc::unitSwitchReexpressesTheValue()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typedUnit);
    QFETCH(QString, typed);
    QFETCH(QStringList, units);
    QFETCH(QStringList, shown);
    QVERIFY(expand(section(kPipeTitle)));
    QComboBox *unit = combo(fieldName + "Unit");
    // Picks the unit of the typed value first, when it differs from the selector's default.
    if (unit->currentText() != typedUnit)
        QVERIFY(choose(unit, typedUnit));
    QVERIFY(typeInto(field(fieldName), typed));
    for (int i = 0; i < units.size(); ++i) {
        QVERIFY(choose(unit, units.at(i)));
        QCOMPARE(field(fieldName)->text(), shown.at(i));
    }
}

void TestTabHeaterCalc::unitRoundTripShowsWhatWasTyped_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typedUnit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("away");
    QTest::addColumn<QStringList>("shown");

    // 1.5 kPa is 0.0015 MPa. Going back must show 1.5 again.
    QTest::newRow("1.5 kPa to MPa and back") << "pipePressure"
                                             << "kPa"
                                             << "1.5" << QStringList { "MPa" } << QStringList { "0.0015" };
    // The psi and bar texts are rounded. Returning to kPa still gives 1.5 and not a figure rebuilt
    // from 0.015 bar.
    QTest::newRow("1.5 kPa through psi and bar and back")
        << "pipePressure"
        << "kPa"
        << "1.5" << QStringList { "psi", "bar" } << QStringList { "0.213", "0.015" };
    // 250 Pa is 0.00025 MPa, which needs five decimals.
    QTest::newRow("250 Pa through MPa and back")
        << "pipePressure"
        << "Pa"
        << "250" << QStringList { "MPa" } << QStringList { "0.00025" };
    // 20.5 °C is 68.9 °F and 293.65 K.
    QTest::newRow("20.5 °C through °F and K and back")
        << "pipeTemperature" << QStringLiteral("°C") << "20.5" << QStringList { QStringLiteral("°F"), "K" }
        << QStringList { "68.9", "293.65" };
    // 0.5 l/min = 0.0005 m³/min.
    QTest::newRow("0.5 l/min to m³/min and back")
        << "pipeActualFlow"
        << "l/min"
        << "0.5" << QStringList { QStringLiteral("m³/min") } << QStringList { "0.0005" };
    QTest::newRow("0.3 m³/h to CFM and back") << "pipeActualFlow" << QStringLiteral("m³/h") << "0.3"
                                              << QStringList { "CFM" } << QStringList { "0.177" };
    // 7 Nm³/h is 0.1167 Nm³/min, about 4.12 SCFM and 116.7 Nl/min.
    QTest::newRow("7 Nm³/h through SCFM and Nl/min and back")
        << "pipeNormalFlow" << QStringLiteral("Nm³/h") << "7"
        << QStringList { QStringLiteral("SCFM (@0°C/32°F)"), "Nl/min" } << QStringList { "4.12", "116.7" };
}

// Each step away shows the typed value rounded for display; the way back
// re-expresses the typed value itself, not the rounded text.
void TestTabHeaterCalc::unitRoundTripShowsWhatWasTyped()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typedUnit);
    QFETCH(QString, typed);
    QFETCH(QStringList, away);
    QFETCH(QStringList, shown);
    QVERIFY(expand(section(kPipeTitle)));
    QComboBox *unit = combo(fieldName + "Unit");
    if (unit->currentText() != typedUnit)
        QVERIFY(choose(unit, typedUnit));
    QVERIFY(typeInto(field(fieldName), typed));
    for (int i = 0; i < away.size(); ++i) {
        QVERIFY(choose(unit, away.at(i)));
        QCOMPARE(field(fieldName)->text(), shown.at(i));
    }
    // Back in the unit it was typed in, the field shows the typed text unchanged.
    QVERIFY(choose(unit, typedUnit));
    QCOMPARE(field(fieldName)->text(), typed);
}

void TestTabHeaterCalc::unitSwitchOfEmptyFieldRemembersTheNewUnit()
{
    QVERIFY(expand(section(kPipeTitle)));
    // Switching the unit of an empty field writes nothing, but the next text is read in the new
    // unit: 1 counts as 1 MPa, which is 10 bar.
    QVERIFY(choose(combo("pipePressureUnit"), "MPa"));
    QVERIFY(field("pipePressure")->text().isEmpty());
    QVERIFY(typeInto(field("pipePressure"), "1"));
    QVERIFY(choose(combo("pipePressureUnit"), "bar"));
    QCOMPARE(field("pipePressure")->text(), QStringLiteral("10"));

    // Stepping through the list with the arrow keys converts at every item
    // passed on the way.
    QVERIFY(clearByHand(field("pipeActualFlow")));
    QVERIFY(typeInto(field("pipeActualFlow"), "120"));
    // 120 m³/min × 60 = 7200 m³/h.
    QVERIFY(stepTo(combo("pipeActualFlowUnit"), QStringLiteral("m³/h")));
    QCOMPARE(field("pipeActualFlow")->text(), QStringLiteral("7200"));
    // 120 m³/min = 120000 l/min.
    QVERIFY(stepTo(combo("pipeActualFlowUnit"), QStringLiteral("l/min")));
    QCOMPARE(field("pipeActualFlow")->text(), QStringLiteral("120000"));
}

void TestTabHeaterCalc::unitsAreRememberedPerPage()
{
    QVERIFY(expand(section(kPipeTitle)));
    QVERIFY(choose(combo("pipePressureUnit"), "MPa"));

    // A second page built here, apart from the fixture, keeps its own unit choices.
    TabHeaterCalc other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QVERIFY(expand(other.findChildren<CollapsibleSection *>().at(2)));
    auto *otherPressure = other.findChild<QLineEdit *>("pipePressure");
    // Typed in this page's default kPa, not in the MPa chosen on the fixture's page.
    QVERIFY(typeInto(otherPressure, "1"));
    QVERIFY(choose(other.findChild<QComboBox *>("pipePressureUnit"), "bar"));
    // 1 kPa gauge is 0.01 bar gauge; from MPa it would have been 10.
    QCOMPARE(otherPressure->text(), QStringLiteral("0.01"));
}

void TestTabHeaterCalc::actualFlowGivesNormalFlowOnEnter()
{
    QVERIFY(expand(section(kPipeTitle)));
    // 100 kPa gauge, 20 °C and 10 m³/min. Enter is what starts the conversion.
    QVERIFY(fill({ { "pipePressure", "100" }, { "pipeTemperature", "20" }, { "pipeActualFlow", "10" } }));
    QVERIFY(field("pipeNormalFlow")->text().isEmpty());
    QVERIFY(pressEnter(field("pipeActualFlow")));
    // 10 × (101.325 + 100) / 101.325 × 273.15 / 293.15 = 18.5137 Nm³/min. The figures here and in
    // the other rows fit a gauge pressure over 101.325 kPa and a normal temperature of 0 °C.
    QCOMPARE(field("pipeNormalFlow")->text(), QStringLiteral("18.5137"));
    QVERIFY(label("pipeConditionsMessage")->text().isEmpty());
    // An empty message label is also hidden.
    QVERIFY(!label("pipeConditionsMessage")->isVisible());

    // The unit switch re-expresses the computed flow, not its rounded text.
    QVERIFY(choose(combo("pipeNormalFlowUnit"), QStringLiteral("Nm³/h")));
    // 18.5137 × 60 = 1110.82.
    QCOMPARE(field("pipeNormalFlow")->text(), QStringLiteral("1110.82"));
    QVERIFY(clearByHand(field("pipeActualFlow")));
    QVERIFY(typeInto(field("pipeActualFlow"), "600"));
    // 600 is typed while the unit is m³/min, so the switch gives 600 × 60 = 36000 m³/h.
    QVERIFY(choose(combo("pipeActualFlowUnit"), QStringLiteral("m³/h")));
    QCOMPARE(field("pipeActualFlow")->text(), QStringLiteral("36000"));
    // Clearing and typing 600 again makes it 600 m³/h for the Enter below.
    QVERIFY(clearByHand(field("pipeActualFlow")));
    QVERIFY(typeInto(field("pipeActualFlow"), "600"));
    QVERIFY(pressEnter(field("pipeActualFlow")));
    // 600 m³/h is 10 m³/min: 18.5137 Nm³/min, shown in Nm³/h.
    QCOMPARE(field("pipeNormalFlow")->text(), QStringLiteral("1110.82"));
}

void TestTabHeaterCalc::normalFlowGivesActualFlowWhenLeavingTheField()
{
    QVERIFY(expand(section(kPipeTitle)));
    QVERIFY(fill({ { "pipePressure", "100" }, { "pipeTemperature", "20" }, { "pipeNormalFlow", "18.51" } }));
    // Leaving the changed field finishes the edit as Enter does.
    field("pipePressure")->setFocus();
    QTRY_VERIFY(!field("pipeNormalFlow")->hasFocus());
    // 18.51 / 1.851367 ≈ 9.998 m³/min.
    QCOMPARE(field("pipeActualFlow")->text(), QStringLiteral("9.998"));

    QVERIFY(clearByHand(field("pipeNormalFlow")));
    QVERIFY(typeInto(field("pipeNormalFlow"), "37.03"));
    // 37.03 / 1.851367 ≈ 20.0014 m³/min.
    QVERIFY(pressEnter(field("pipeNormalFlow")));
    QCOMPARE(field("pipeActualFlow")->text(), QStringLiteral("20.0014"));
}

void TestTabHeaterCalc::textSetFromOutsideIsTheExactValue()
{
    QVERIFY(expand(section(kPipeTitle)));
    // The way inputs come back at the next start: the selectors first,
    // while the fields are empty, then the texts.
    combo("pipePressureUnit")->setCurrentText("MPa");
    combo("pipeActualFlowUnit")->setCurrentText(QStringLiteral("l/min"));
    // setText from code rather than keystrokes: the field limits on typing do not apply.
    field("pipePressure")->setText("0.0015");
    field("pipeTemperature")->setText("20");
    field("pipeActualFlow")->setText("0.5");
    field("pipeNormalFlow")->setText("7");

    // 0.0015 MPa is 1.5 kPa. The value kept is the exact text that was set.
    QVERIFY(choose(combo("pipePressureUnit"), "kPa"));
    QCOMPARE(field("pipePressure")->text(), QStringLiteral("1.5"));
    // 0.5 l/min is 0.0005 m³/min, and switching back shows 0.5 again.
    QVERIFY(choose(combo("pipeActualFlowUnit"), QStringLiteral("m³/min")));
    QCOMPARE(field("pipeActualFlow")->text(), QStringLiteral("0.0005"));
    QVERIFY(choose(combo("pipeActualFlowUnit"), QStringLiteral("l/min")));
    QCOMPARE(field("pipeActualFlow")->text(), QStringLiteral("0.5"));

    // Set texts are no edits: passing through the flow fields converts nothing.
    field("pipeActualFlow")->setFocus();
    QTRY_VERIFY(field("pipeActualFlow")->hasFocus());
    QVERIFY(pressEnter(field("pipeActualFlow")));
    QVERIFY(leave(field("pipeActualFlow")));
    // Neither Enter nor leaving converted anything, so the normal flow still shows the 7 that was
    // set.
    QCOMPARE(field("pipeNormalFlow")->text(), QStringLiteral("7"));
}

void TestTabHeaterCalc::leavingAnUnchangedFlowRecomputesNothing_data()
{
    QTest::addColumn<QString>("revisited");
    QTest::addColumn<bool>("pressEnterThere");

    // Each row names the flow field to revisit and whether Enter is pressed there before leaving.
    QTest::newRow("leave the typed actual flow") << "pipeActualFlow" << false;
    QTest::newRow("Enter in the typed actual flow") << "pipeActualFlow" << true;
    QTest::newRow("leave the computed normal flow") << "pipeNormalFlow" << false;
    QTest::newRow("Enter in the computed normal flow") << "pipeNormalFlow" << true;
}

// After a conversion the pressure changes; going back into either flow field
// and out again, without changing its text, leaves both flows as they were:
// only an edit by the user asks for a new conversion.
void TestTabHeaterCalc::leavingAnUnchangedFlowRecomputesNothing()
{
    QFETCH(QString, revisited);
    QFETCH(bool, pressEnterThere);
    QVERIFY(expand(section(kPipeTitle)));
    QVERIFY(fill({ { "pipePressure", "100" }, { "pipeTemperature", "20" }, { "pipeActualFlow", "10" } }));
    QVERIFY(pressEnter(field("pipeActualFlow")));
    QCOMPARE(field("pipeNormalFlow")->text(), QStringLiteral("18.5137"));
    // The pressure becomes 300 kPa, which would change the normal flow if anything converted.
    QVERIFY(clearByHand(field("pipePressure")));
    QVERIFY(typeInto(field("pipePressure"), "300"));

    QLineEdit *visited = field(revisited);
    visited->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(visited->hasFocus());
    if (pressEnterThere)
        QVERIFY(pressEnter(visited));
    QVERIFY(leave(visited));
    QCOMPARE(field("pipeActualFlow")->text(), QStringLiteral("10"));
    QCOMPARE(field("pipeNormalFlow")->text(), QStringLiteral("18.5137"));

    // An edit converts again, at the new pressure.
    QVERIFY(typeInto(field("pipeActualFlow"), "0"));
    QVERIFY(pressEnter(field("pipeActualFlow")));
    QCOMPARE(field("pipeNormalFlow")->text(), QStringLiteral("369.0548"));
}

void TestTabHeaterCalc::programWrittenValueIsNotTrimmed_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("shown");

    // Each row types a value, switches to a unit whose text has more decimals or a larger figure
    // than the keyboard allows there, and expects that text to survive.
    QTest::newRow("MPa with six decimals") << "pipePressure"
                                           << "1.5"
                                           << "MPa"
                                           << "0.0015";
    QTest::newRow("Pa above the range typed in kPa") << "pipePressure"
                                                     << "100"
                                                     << "Pa"
                                                     << "100000";
    QTest::newRow("a negative psi reading") << "pipePressure"
                                            << "0"
                                            << "psi"
                                            << "-0.004";
    // −17.5 °C + 273.15 = 255.65 K.
    QTest::newRow("kelvin with two decimals") << "pipeTemperature"
                                              << "-17.5" << QStringLiteral("K") << "255.65";
    QTest::newRow("CFM with three decimals") << "pipeActualFlow"
                                             << "1"
                                             << "CFM"
                                             << "35.315";
    // 1.0005 Nm³/min × 60 = 60.03 Nm³/h.
    QTest::newRow("Nm³/h with two decimals") << "pipeNormalFlow"
                                             << "1.0005" << QStringLiteral("Nm³/h") << "60.03";
}

// A unit switch writes the field; entering it and leaving it again, or
// pressing Enter in it, keeps that text as it is, however many decimals or
// whatever range the field takes from the keyboard.
void TestTabHeaterCalc::programWrittenValueIsNotTrimmed()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, unit);
    QFETCH(QString, shown);
    QVERIFY(expand(section(kPipeTitle)));
    QVERIFY(typeInto(field(fieldName), typed));
    QVERIFY(choose(combo(fieldName + "Unit"), unit));
    QCOMPARE(field(fieldName)->text(), shown);

    QLineEdit *written = field(fieldName);
    // Focus by click, then Enter, then leaving: both ways of finishing an edit run without
    // changing the written text.
    written->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(written->hasFocus());
    QVERIFY(pressEnter(written));
    QVERIFY(leave(written));
    QCOMPARE(written->text(), shown);
}

void TestTabHeaterCalc::flowConvertsAtOrdinaryAirConditions_data()
{
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("temperatureUnit");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("normal");

    const QString celsius = QStringLiteral("°C");
    // Normal conditions themselves: the normal flow equals the actual one.
    QTest::newRow("gauge 0 at 0 °C") << "0" << celsius << "0"
                                     << "10";
    // 10 × 273.15 / 293.15 = 9.3178.
    QTest::newRow("gauge 0 at 20 °C") << "0" << celsius << "20"
                                      << "9.3178";
    // 10 × 201.325 / 101.325 = 19.8692.
    QTest::newRow("100 kPa at 0 °C") << "100" << celsius << "0"
                                     << "19.8692";
    // 19.8692 × 273.15 / 253.15 = 21.439.
    QTest::newRow("100 kPa at -20 °C") << "100" << celsius << "-20"
                                       << "21.439";
    // −4 °F is −20 °C, so the figure is the same.
    QTest::newRow("100 kPa at -4 °F, the same -20 °C") << "100" << QStringLiteral("°F") << "-4"
                                                       << "21.439";
}

// 10 m³/min at the conditions of each row, converted when the actual flow
// is entered; the normal flow then converts back to exactly 10 m³/min.
void TestTabHeaterCalc::flowConvertsAtOrdinaryAirConditions()
{
    QFETCH(QString, pressure);
    QFETCH(QString, temperatureUnit);
    QFETCH(QString, temperature);
    QFETCH(QString, normal);
    QVERIFY(expand(section(kPipeTitle)));
    // The temperature unit is switched while the field is still empty, so the typed temperature is
    // read in that unit.
    if (temperatureUnit != combo("pipeTemperatureUnit")->currentText())
        QVERIFY(choose(combo("pipeTemperatureUnit"), temperatureUnit));
    QVERIFY(fill(
        { { "pipePressure", pressure }, { "pipeTemperature", temperature }, { "pipeActualFlow", "10" } }));
    QVERIFY(pressEnter(field("pipeActualFlow")));
    QCOMPARE(field("pipeNormalFlow")->text(), normal);
    QVERIFY(label("pipeConditionsMessage")->text().isEmpty());

    // Typing the shown normal flow back and pressing Enter must give exactly 10 m³/min.
    QVERIFY(clearByHand(field("pipeNormalFlow")));
    QVERIFY(typeInto(field("pipeNormalFlow"), normal));
    QVERIFY(pressEnter(field("pipeNormalFlow")));
    QCOMPARE(field("pipeActualFlow")->text(), QStringLiteral("10"));
}

void TestTabHeaterCalc::impossibleConditionsSayWhyAndClearTheOtherFlow_data()
{
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("temperatureUnit");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("message");

    const QString celsius = QStringLiteral("°C");
    // Absolute temperatures of 0 K or below are refused with the same message.
    QTest::newRow("0 K") << "100"
                         << "K"
                         << "0"
                         << QStringLiteral(
                                "Расход не пересчитан: абсолютная температура должна быть больше 0 K");
    QTest::newRow("below 0 K") << "100"
                               << "K"
                               << "-50"
                               << QStringLiteral(
                                      "Расход не пересчитан: абсолютная температура должна быть больше 0 K");
    // An empty pressure is refused rather than taken as 0 gauge. The empty temperature row works
    // the same way.
    QTest::newRow("pressure empty") << "" << celsius << "20"
                                    << QStringLiteral("Расход не пересчитан: не задано давление воздуха");
    QTest::newRow("temperature empty")
        << "100" << celsius << "" << QStringLiteral("Расход не пересчитан: не задана температура воздуха");
}

// Either flow entered under conditions no gas can have clears the other
// flow, which would otherwise show a figure of older inputs, and the
// message next to the fields says why; a conversion that works removes it.
void TestTabHeaterCalc::impossibleConditionsSayWhyAndClearTheOtherFlow()
{
    QFETCH(QString, pressure);
    QFETCH(QString, temperatureUnit);
    QFETCH(QString, temperature);
    QFETCH(QString, message);
    QVERIFY(expand(section(kPipeTitle)));
    if (temperatureUnit != combo("pipeTemperatureUnit")->currentText())
        QVERIFY(choose(combo("pipeTemperatureUnit"), temperatureUnit));
    QVERIFY(fill({ { "pipePressure", pressure }, { "pipeTemperature", temperature },
        { "pipeActualFlow", "10" }, { "pipeNormalFlow", "5" } }));
    // Both flows are filled. Enter in the normal flow fails and empties the actual flow.
    QVERIFY(pressEnter(field("pipeNormalFlow")));
    QVERIFY(field("pipeActualFlow")->text().isEmpty());
    QCOMPARE(label("pipeConditionsMessage")->text(), message);
    QVERIFY(label("pipeConditionsMessage")->isVisible());

    // Typing into the now empty actual flow and pressing Enter fails the same way, empties the
    // normal flow and keeps the message.
    QVERIFY(typeInto(field("pipeActualFlow"), "10"));
    QVERIFY(pressEnter(field("pipeActualFlow")));
    QVERIFY(field("pipeNormalFlow")->text().isEmpty());
    QCOMPARE(label("pipeConditionsMessage")->text(), message);

    // Back to °C with a valid 20 °C. A missing pressure is typed as 100 kPa.
    QVERIFY(choose(combo("pipeTemperatureUnit"), QStringLiteral("°C")));
    QVERIFY(clearByHand(field("pipeTemperature")));
    QVERIFY(typeInto(field("pipeTemperature"), "20"));
    if (pressure.isEmpty())
        QVERIFY(typeInto(field("pipePressure"), "100"));
    // "0" after "10" makes 100 m³/min, and 100 × 1.851367 = 185.1367.
    QVERIFY(typeInto(field("pipeActualFlow"), "0"));
    QVERIFY(pressEnter(field("pipeActualFlow")));
    QCOMPARE(field("pipeNormalFlow")->text(), QStringLiteral("185.1367"));
    QVERIFY(label("pipeConditionsMessage")->text().isEmpty());
    QVERIFY(!label("pipeConditionsMessage")->isVisible());
}

void TestTabHeaterCalc::unitSwitchDoesNotRunAFlowConversion()
{
    QVERIFY(expand(section(kPipeTitle)));
    QVERIFY(fill({ { "pipePressure", "100" }, { "pipeTemperature", "20" }, { "pipeActualFlow", "10" } }));
    QVERIFY(pressEnter(field("pipeActualFlow")));
    QCOMPARE(field("pipeNormalFlow")->text(), QStringLiteral("18.5137"));
    // The normal flow is emptied, so any conversion set off by a unit switch would show up as a
    // refilled field.
    QVERIFY(clearByHand(field("pipeNormalFlow")));

    QVERIFY(choose(combo("pipeActualFlowUnit"), QStringLiteral("m³/h")));
    QVERIFY(choose(combo("pipePressureUnit"), "bar"));
    QVERIFY(choose(combo("pipeTemperatureUnit"), "K"));
    QVERIFY(choose(combo("pipeNormalFlowUnit"), QStringLiteral("Nm³/h")));
    // 10 m³/min = 600 m³/h, 100 kPa = 1 bar and 20 °C = 293.15 K. The normal flow stays empty.
    QCOMPARE(field("pipeActualFlow")->text(), QStringLiteral("600"));
    QCOMPARE(field("pipePressure")->text(), QStringLiteral("1"));
    QCOMPARE(field("pipeTemperature")->text(), QStringLiteral("293.15"));
    QVERIFY(field("pipeNormalFlow")->text().isEmpty());
}

void TestTabHeaterCalc::unitChangeClearsTheVelocity_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("unit");

    // Each row switches a different unit selector of the pipe section.
    QTest::newRow("pressure unit") << "pipePressureUnit"
                                   << "MPa";
    QTest::newRow("temperature unit") << "pipeTemperatureUnit"
                                      << "K";
    QTest::newRow("actual flow unit") << "pipeActualFlowUnit" << QStringLiteral("m³/h");
    QTest::newRow("normal flow unit") << "pipeNormalFlowUnit" << QStringLiteral("Nm³/h");
}

void TestTabHeaterCalc::unitChangeClearsTheVelocity()
{
    QFETCH(QString, selector);
    QFETCH(QString, unit);
    QVERIFY(expand(section(kPipeTitle)));
    QVERIFY(choose(combo("pipeSize"), "DN50"));
    QVERIFY(fill({ { "pipePressure", "100" }, { "pipeTemperature", "20" }, { "pipeActualFlow", "10" } }));
    QVERIFY(click(button("pipeCalculate")));
    // DN50 at 10 m³/min, as in pipeVelocity.
    QCOMPARE(label("pipeResult")->text(), QStringLiteral("71.44 м/с"));
    // After any unit change the old velocity is no longer shown.
    QVERIFY(choose(combo(selector), unit));
    QVERIFY(label("pipeResult")->text().isEmpty());
}

void TestTabHeaterCalc::mediumThatRefillsSpecificHeatClearsThePower_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("power");

    // 4.2 × 60 × 1000 / 3600 × 1.2 = 84.00 kW.
    QTest::newRow("flow-through") << "flowThrough" << kFlowThroughTitle
                                  << QStringList { "DeltaT", "60", "MassFlow", "1000" } << "84.00 кВт";
    // 4.2 × 60 × 0.1 m³ × 1200 kg/m³ / 1 h / 3600 × 1.2 = 10.08 kW.
    QTest::newRow("immersion") << "batch" << kBatchTitle
                               << QStringList { "DeltaT", "60", "Volume", "0.1", "Density", "1200",
                                      "HeatingTime", "1" }
                               << "10.08 кВт";
}

// A medium that fills another specific heat clears the power of the old
// one; the prompt changes no input and so keeps it.
void TestTabHeaterCalc::mediumThatRefillsSpecificHeatClearsThePower()
{
    QFETCH(QString, prefix);
    QFETCH(QString, title);
    QFETCH(QStringList, inputs);
    QFETCH(QString, power);
    QVERIFY(expand(section(title)));
    QVERIFY(choose(combo(prefix + "Media"), QStringLiteral("Вода")));
    // The list alternates field suffix and text, and is read two items at a time.
    for (int i = 0; i + 1 < inputs.size(); i += 2)
        QVERIFY(typeInto(field(prefix + inputs.at(i)), inputs.at(i + 1)));
    QVERIFY(click(button(prefix + "Calculate")));
    QCOMPARE(label(prefix + "Result")->text(), power);

    // The prompt leaves the specific heat as it is, and so the result too.
    QVERIFY(choose(combo(prefix + "Media"), kMediaPrompt));
    QCOMPARE(label(prefix + "Result")->text(), power);
    // Acetone fills another specific heat, which empties the result.
    QVERIFY(choose(combo(prefix + "Media"), QStringLiteral("Ацетон")));
    QVERIFY(label(prefix + "Result")->text().isEmpty());
}

void TestTabHeaterCalc::closingThePageWithAFlowFieldFocusedRunsNoConversion_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("other");

    // Each row names the flow field that keeps the focus and the field a conversion would write
    // to.
    QTest::newRow("actual flow focused") << "pipeActualFlow"
                                         << "pipeNormalFlow";
    QTest::newRow("normal flow focused") << "pipeNormalFlow"
                                         << "pipeActualFlow";
}

// A flow field that still has the focus finishes its edit while the page is
// destroyed; the conversion must not run on a page that is half gone (the
// sanitizer build reports any access to its destroyed members).
void TestTabHeaterCalc::closingThePageWithAFlowFieldFocusedRunsNoConversion()
{
    QFETCH(QString, focused);
    QFETCH(QString, other);
    QVERIFY(expand(section(kPipeTitle)));
    QVERIFY(fill({ { "pipePressure", "100" }, { "pipeTemperature", "20" }, { focused, "10" } }));
    QLineEdit *edited = field(focused);
    // fill leaves the focus in the last field typed, the flow under test.
    QTRY_VERIFY(edited->hasFocus());
    QSignalSpy finished(edited, &QLineEdit::editingFinished);
    // Counts text writes to the other flow field while the page is destroyed.
    QSignalSpy written(field(other), &QLineEdit::textChanged);

    // Destroys the page while the field still holds the focus.
    fixture.page.reset();
    // Without an editingFinished during destruction the case did not happen, so the test is
    // skipped rather than passed.
    if (finished.isEmpty())
        QSKIP("the focused field did not finish its edit while the page was destroyed");
    QCOMPARE(written.count(), 0);
}

void TestTabHeaterCalc::pipeVelocity_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("flowUnit");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("expected");

    // The velocity depends on the flow in m³/min and the bore of the chosen size.
    QTest::newRow("DN50 at 10 m³/min") << "DN50" << QStringLiteral("m³/min") << "10"
                                       << "71.44 м/с";
    // 600 m³/h is 10 m³/min, so the velocity is the same.
    QTest::newRow("DN50 at 600 m³/h") << "DN50" << QStringLiteral("m³/h") << "600"
                                      << "71.44 м/с";
    QTest::newRow("DN500 at 10 m³/min") << "DN500" << QStringLiteral("m³/min") << "10"
                                        << "0.90 м/с";
    QTest::newRow("DN6 at 0.1 m³/min") << "DN6" << QStringLiteral("m³/min") << "0.1"
                                       << "43.31 м/с";
    // An empty flow gives 0.00 m/s, unlike the duct section, which reports an input error.
    QTest::newRow("empty flow") << "DN50" << QStringLiteral("m³/min") << ""
                                << "0.00 м/с";
}

void TestTabHeaterCalc::pipeVelocity()
{
    QFETCH(QString, size);
    QFETCH(QString, flowUnit);
    QFETCH(QString, flow);
    QFETCH(QString, expected);
    QVERIFY(expand(section(kPipeTitle)));
    // DN6 is already selected, so it needs no choice.
    if (size != QStringLiteral("DN6"))
        QVERIFY(choose(combo("pipeSize"), size));
    if (flowUnit != combo("pipeActualFlowUnit")->currentText())
        QVERIFY(choose(combo("pipeActualFlowUnit"), flowUnit));
    QVERIFY(fill({ { "pipeActualFlow", flow } }));
    QVERIFY(click(button("pipeCalculate")));
    QCOMPARE(label("pipeResult")->text(), expected);
}

void TestTabHeaterCalc::ductVelocity_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("expected");

    // 3600 Nm³/h = 1 m³/s through 1.0 m × 0.5 m = 0.5 m², giving 2.00 m/s.
    QTest::newRow("3600 Nm³/h through 1000 × 500 mm") << "3600"
                                                      << "1000"
                                                      << "500"
                                                      << "2.00 м/с";
    // Empty or zero inputs give the input-error text, never 0.00 or a division by zero.
    QTest::newRow("width empty") << "3600"
                                 << ""
                                 << "500" << kInputError;
    QTest::newRow("height empty") << "3600"
                                  << "1000"
                                  << "" << kInputError;
    QTest::newRow("flow empty") << ""
                                << "1000"
                                << "500" << kInputError;
    QTest::newRow("flow 0") << "0"
                            << "1000"
                            << "500" << kInputError;
    QTest::newRow("width typed as 0") << "3600"
                                      << "0"
                                      << "500" << kInputError;
    QTest::newRow("all empty") << ""
                               << ""
                               << "" << kInputError;
}

void TestTabHeaterCalc::ductVelocity()
{
    QFETCH(QString, flow);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, expected);
    QVERIFY(expand(section(kDuctTitle)));
    QVERIFY(fill({ { "ductFlow", flow }, { "ductWidth", width }, { "ductHeight", height } }));
    QVERIFY(click(button("ductCalculate")));
    QCOMPARE(label("ductResult")->text(), expected);
}

void TestTabHeaterCalc::ductSidesTakeWholeMillimetres()
{
    QVERIFY(expand(section(kDuctTitle)));
    // The sixth digit is refused, so 10000 mm stays.
    QVERIFY(typeInto(field("ductWidth"), "100001"));
    QCOMPARE(field("ductWidth")->text(), QStringLiteral("10000"));
    // A letter is refused and the digits before it stay.
    QVERIFY(typeInto(field("ductHeight"), "12a"));
    QCOMPARE(field("ductHeight")->text(), QStringLiteral("12"));
}

void TestTabHeaterCalc::surfaceLoad_data()
{
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("radius");
    QTest::addColumn<QString>("expected");

    // Each row types power, distance between nozzles, element diameter, element count and an
    // optional bend radius.
    QTest::newRow("10 kW, 1000 mm, 10 mm, 3 elements") << "10"
                                                       << "1000"
                                                       << "10"
                                                       << "3"
                                                       << ""
                                                       << "5.31 Вт/см²";
    QTest::newRow("with bend radius 50 mm") << "10"
                                            << "1000"
                                            << "10"
                                            << "3"
                                            << "50"
                                            << "4.92 Вт/см²";
    // A bend radius of 0 gives the same figure as an empty one.
    QTest::newRow("bend radius 0") << "10"
                                   << "1000"
                                   << "10"
                                   << "3"
                                   << "0"
                                   << "5.31 Вт/см²";
    // Zero or empty count, an empty diameter and all-empty inputs give 0.00 rather than an error.
    QTest::newRow("0 elements") << "10"
                                << "1000"
                                << "10"
                                << "0"
                                << ""
                                << "0.00 Вт/см²";
    QTest::newRow("count empty") << "10"
                                 << "1000"
                                 << "10"
                                 << ""
                                 << ""
                                 << "0.00 Вт/см²";
    QTest::newRow("diameter empty") << "10"
                                    << "1000"
                                    << ""
                                    << "3"
                                    << ""
                                    << "0.00 Вт/см²";
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << ""
                               << ""
                               << "0.00 Вт/см²";
}

void TestTabHeaterCalc::surfaceLoad()
{
    QFETCH(QString, power);
    QFETCH(QString, distance);
    QFETCH(QString, diameter);
    QFETCH(QString, count);
    QFETCH(QString, radius);
    QFETCH(QString, expected);
    QVERIFY(expand(section(kSurfaceLoadTitle)));
    QVERIFY(fill({ { "surfaceLoadPower", power }, { "surfaceLoadNozzleDistance", distance },
        { "surfaceLoadElementDiameter", diameter }, { "surfaceLoadElementCount", count },
        { "surfaceLoadBendRadius", radius } }));
    QVERIFY(click(button("surfaceLoadCalculate")));
    QCOMPARE(label("surfaceLoadResult")->text(), expected);
}

void TestTabHeaterCalc::elementCountTakesWholeNumbers()
{
    QVERIFY(expand(section(kSurfaceLoadTitle)));
    // The fifth digit is refused, so 1000 stays.
    QVERIFY(typeInto(field("surfaceLoadElementCount"), "10000"));
    QCOMPARE(field("surfaceLoadElementCount")->text(), QStringLiteral("1000"));
    QVERIFY(clearByHand(field("surfaceLoadElementCount")));
    // A whole-number field refuses the separator key.
    QVERIFY(typeInto(field("surfaceLoadElementCount"), "2."));
    QCOMPARE(field("surfaceLoadElementCount")->text(), QStringLiteral("2"));
}

void TestTabHeaterCalc::resetsClearTheirOwnSection()
{
    // Fills and computes five sections, then resets them one at a time. Each reset must leave the
    // sections below it as they were.
    QVERIFY(expandSections({ kFlowThroughTitle, kBatchTitle, kPipeTitle, kDuctTitle, kSurfaceLoadTitle }));
    QVERIFY(choose(combo("flowThroughMedia"), QStringLiteral("Вода")));
    QVERIFY(fill({ { "flowThroughStartTemperature", "20" }, { "flowThroughEndTemperature", "80" },
        { "flowThroughMassFlow", "1000" } }));
    QVERIFY(choose(combo("flowThroughMargin"), "0"));
    QVERIFY(click(button("flowThroughCalculate")));
    QVERIFY(choose(combo("batchMedia"), QStringLiteral("Вода")));
    QVERIFY(fill({ { "batchStartTemperature", "20" }, { "batchEndTemperature", "80" }, { "batchVolume", "1" },
        { "batchDensity", "1000" }, { "batchHeatingTime", "2" } }));
    QVERIFY(choose(combo("batchMargin"), "15"));
    QVERIFY(click(button("batchCalculate")));
    QVERIFY(choose(combo("pipeSize"), "DN50"));
    QVERIFY(choose(combo("pipeActualFlowUnit"), QStringLiteral("m³/h")));
    QVERIFY(fill({ { "pipePressure", "100" }, { "pipeTemperature", "20" }, { "pipeActualFlow", "600" } }));
    QVERIFY(pressEnter(field("pipeActualFlow")));
    // Entered as 600 m³/h, which is 10 m³/min, so the normal flow is the 18.5137 of the worked
    // pipe case.
    QCOMPARE(field("pipeNormalFlow")->text(), QStringLiteral("18.5137"));
    QVERIFY(click(button("pipeCalculate")));
    QVERIFY(fill({ { "ductFlow", "3600" }, { "ductWidth", "1000" }, { "ductHeight", "500" } }));
    QVERIFY(click(button("ductCalculate")));
    QVERIFY(fill({ { "surfaceLoadPower", "10" }, { "surfaceLoadNozzleDistance", "1000" },
        { "surfaceLoadElementDiameter", "10" }, { "surfaceLoadElementCount", "3" },
        { "surfaceLoadBendRadius", "50" } }));
    QVERIFY(click(button("surfaceLoadCalculate")));
    // 70.00 kW with margin 0.
    QCOMPARE(label("flowThroughResult")->text(), QStringLiteral("70.00 кВт"));

    QVERIFY(click(button("flowThroughReset")));
    QCOMPARE(combo("flowThroughMedia")->currentText(), kMediaPrompt);
    QCOMPARE(combo("flowThroughMargin")->currentText(), QStringLiteral("20"));
    for (const char *name : { "flowThroughSpecificHeat", "flowThroughStartTemperature",
             "flowThroughEndTemperature", "flowThroughDeltaT", "flowThroughMassFlow" })
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(label("flowThroughResult")->text().isEmpty());
    // The flow-through reset leaves the batch section alone, both its result and its filled
    // specific heat.
    QCOMPARE(label("batchResult")->text(), QStringLiteral("40.25 кВт"));
    QCOMPARE(field("batchSpecificHeat")->text(), QStringLiteral("4.200"));

    QVERIFY(click(button("batchReset")));
    QCOMPARE(combo("batchMedia")->currentText(), kMediaPrompt);
    QCOMPARE(combo("batchMargin")->currentText(), QStringLiteral("20"));
    for (const char *name : { "batchSpecificHeat", "batchStartTemperature", "batchEndTemperature",
             "batchDeltaT", "batchVolume", "batchDensity", "batchHeatingTime" })
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(label("batchResult")->text().isEmpty());

    // The pipe result from before is still there until the pipe reset.
    QCOMPARE(label("pipeResult")->text(), QStringLiteral("71.44 м/с"));
    QVERIFY(click(button("pipeReset")));
    for (const char *name : { "pipePressure", "pipeTemperature", "pipeActualFlow", "pipeNormalFlow" })
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(label("pipeResult")->text().isEmpty());
    // The pipe reset keeps the size and the unit selection.
    QCOMPARE(combo("pipeSize")->currentText(), QStringLiteral("DN50"));
    QCOMPARE(combo("pipeActualFlowUnit")->currentText(), QStringLiteral("m³/h"));
    // The unit survives the reset too: 60 m³/h is 1 m³/min.
    QVERIFY(typeInto(field("pipeActualFlow"), "60"));
    QVERIFY(choose(combo("pipeActualFlowUnit"), QStringLiteral("m³/min")));
    QCOMPARE(field("pipeActualFlow")->text(), QStringLiteral("1"));

    QCOMPARE(label("ductResult")->text(), QStringLiteral("2.00 м/с"));
    QVERIFY(click(button("ductReset")));
    for (const char *name : { "ductFlow", "ductWidth", "ductHeight" })
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(label("ductResult")->text().isEmpty());

    QCOMPARE(label("surfaceLoadResult")->text(), QStringLiteral("4.92 Вт/см²"));
    QVERIFY(click(button("surfaceLoadReset")));
    for (const char *name : { "surfaceLoadPower", "surfaceLoadNozzleDistance", "surfaceLoadElementDiameter",
             "surfaceLoadElementCount", "surfaceLoadBendRadius" })
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(label("surfaceLoadResult")->text().isEmpty());
}

namespace {

// The worked tank: 1 m³ of water in an open, bare 1 × 1 m tank of 3 mm
// steel, from 15 to 65.6 °C in 3 h, without margin. Water from the list
// fills 4.200 kJ/(kg·K).
const QStringList kTankChoices
    = { QStringLiteral("tankBalanceMedia=Вода"), QStringLiteral("tankBalanceMargin=0") };
// No volume is typed: the worked figures are those of 1 m³, the volume the dimensions give.
const QStringList kTankFields = { "tankBalanceStartTemperature=15", "tankBalanceEndTemperature=65.6",
    "tankBalanceHeatingTime=3", "tankBalanceLength=1", "tankBalanceWidth=1", "tankBalanceLiquidHeight=1",
    "tankBalanceWallThickness=3" };

// Label suffixes, after "tankBalance", of every computed figure. They are checked for being empty
// after a choice or a reset.
const QStringList kTankFigures = { "SurfaceArea", "WallArea", "TankVolume", "VesselMassResult", "LiquidHeat",
    "VesselHeat", "SurfaceLoss", "WallLoss", "StartUpPower", "OperatingPower", "RequiredPower",
    "TimeAtRequired", "TimeAtInstalled" };

// "name=text" entries in the order given; a later entry of the same name
// replaces the earlier one in its place.
QList<QPair<QString, QString>> entries(const QStringList &list)
{
    // Builds the list of pairs in order so that later steps keep the order of first appearance.
    QList<QPair<QString, QString>> pairs;
    for (const QString &entry : list) {
        // For an entry without '=', this is −1. left(−1) and mid(0) then both return the whole
        // entry, which becomes both name and text.
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        const QString name = entry.left(equals);
        // A repeated name overwrites in place, so an override such as "tankBalanceMargin=20" is
        // still applied where the margin first appeared.
        const auto same = std::find_if(
            pairs.begin(), pairs.end(), [&name](const auto &pair) { return pair.first == name; });
        if (same != pairs.end())
            same->second = entry.mid(equals + 1);
        else
            pairs.append({ name, entry.mid(equals + 1) });
    }
    return pairs;
}

} // namespace

// Makes the choices in their order, then types the fields; an entry named
// twice takes the later text, and an empty text leaves its field empty.
bool TestTabHeaterCalc::fillTank(const QStringList &choices, const QStringList &fields) const
{
    // Choices come first, so a medium has already filled the specific heat and a choice has
    // already enabled its fields, such as the manual loss rates, before texts are typed.
    for (const auto &[name, text] : entries(choices)) {
        if (!choose(combo(name), text))
            return false;
    }
    // An empty text lets a row remove a base field; for example, "tankBalanceHeatingTime=" leaves
    // the heating time empty.
    for (const auto &[name, text] : entries(fields)) {
        if (!text.isEmpty() && !typeInto(field(name), text))
            return false;
    }
    return true;
}

void TestTabHeaterCalc::tankBalance_data()
{
    // choices and fields are "name=text" lists for fillTank, figures are "suffix=expected text"
    // pairs, and message is the result label, empty on success.
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<QString>("message");

    // The worked figures: a 1 m² surface; walls and bottom 4 + 1 = 5 m²; vessel 5 m² × 0.003 m ×
    // 7850 kg/m³ = 117.75 kg; liquid 1000 kg × 4.2 × 50.6 K / 3600 = 59.03 kWh; vessel 117.8 × 0.5
    // × 50.6 / 3600 = 0.83 kWh.
    const QStringList worked = { "SurfaceArea=1.000 м²", "WallArea=5.000 м²", "TankVolume=1.000 м³",
        "VesselMassResult=117.8 кг", "LiquidHeat=59.03 кВт·ч", "VesselHeat=0.83 кВт·ч",
        "SurfaceLoss=3.28 кВт", "WallLoss=2.84 кВт", "StartUpPower=23.01 кВт", "OperatingPower=6.12 кВт",
        "RequiredPower=23.01 кВт (по разогреву)", "TimeAtRequired=3.03 ч (182 мин)" };
    // Start-up power fits (59.03 + 0.83) / 3 h plus half of the 3.28 + 2.84 = 6.12 kW of losses,
    // 23.01 kW. It is above the operating 6.12, so the required power is tagged as governed by
    // heat-up.
    QTest::newRow("open bare water tank, heater of 25 kW")
        << kTankChoices << kTankFields + QStringList { "tankBalanceInstalledPower=25" }
        << worked + QStringList { "TimeAtInstalled=2.75 ч (165 мин)" } << QString();
    // 1000 l is 1 m³ and 180 min is 3 h, so the worked figures come back. No installed power is
    // typed, so that figure stays empty.
    QTest::newRow("litres and minutes give the same")
        << kTankChoices + QStringList { "tankBalanceVolumeUnit=л", "tankBalanceHeatingTimeUnit=мин" }
        << kTankFields + QStringList { "tankBalanceVolume=1000", "tankBalanceHeatingTime=180" }
        << worked + QStringList { "TimeAtInstalled=" } << QString();
    // 500 kg/h of make-up lifts the operating power above start-up, so the required power switches
    // to its operating tag. The margin here is 20 %.
    QTest::newRow("make-up liquid makes operation govern")
        << kTankChoices + QStringList { "tankBalanceMargin=20" }
        << kTankFields + QStringList { "tankBalanceMakeUpFlow=500" }
        << QStringList { "StartUpPower=27.62 кВт", "OperatingPower=42.77 кВт",
               "RequiredPower=42.77 кВт (по рабочему режиму)", "TimeAtRequired=1.51 ч (91 мин)" }
        << QString();
    // With start equal to end no heat is stored; start-up is half of the 6.12 kW losses and
    // operation governs. Here an empty heating time is accepted.
    QTest::newRow("equal temperatures need only the losses")
        << kTankChoices
        << kTankFields + QStringList { "tankBalanceStartTemperature=65.6", "tankBalanceHeatingTime=" }
        << QStringList { "LiquidHeat=0.00 кВт·ч", "StartUpPower=3.06 кВт",
               "RequiredPower=6.12 кВт (по рабочему режиму)", "TimeAtRequired=0.00 ч (0 мин)" }
        << QString();
    // 5 kW is below the 6.12 kW of losses, so the target is never reached.
    QTest::newRow("a heater below the losses never gets there")
        << kTankChoices << kTankFields + QStringList { "tankBalanceInstalledPower=5" }
        << QStringList { "TimeAtInstalled=не достигается" } << QString();
    // At 120 °C the heats are still computed, 1000 × 4.2 × 105 / 3600 = 122.50 kWh, but the losses
    // and the power stay empty and the message asks for typed rates.
    QTest::newRow("above the table the heats stay, the losses wait for typed rates")
        << kTankChoices << kTankFields + QStringList { "tankBalanceEndTemperature=120" }
        << QStringList { "LiquidHeat=122.50 кВт·ч", "VesselHeat=1.72 кВт·ч",
               "SurfaceLoss=", "RequiredPower=", "TimeAtRequired=" }
        << QStringLiteral("Потери не рассчитаны: таблица — до 98.9 °C, введите потери вручную");
    // Typed rates: 12000 W/m² × 1 m² = 12.00 kW and 1300 W/m² × 5 m² = 6.50 kW.
    QTest::newRow("typed rates above the table")
        << kTankChoices + QStringList { "tankBalanceInsulation=Потери вводятся вручную" }
        << kTankFields
            + QStringList { "tankBalanceEndTemperature=120", "tankBalanceSurfaceLossRate=12000",
                  "tankBalanceWallLossRate=1300" }
        << QStringList { "SurfaceLoss=12.00 кВт", "WallLoss=6.50 кВт",
               "RequiredPower=50.66 кВт (по разогреву)", "TimeAtRequired=3.06 ч (183 мин)" }
        << QString();
    // The oil's heat is computed, but the water surface rate is refused for it.
    QTest::newRow("oil on the water surface rate is refused")
        << QStringList { "tankBalanceMedia=Масло турбинное ТП-22С", "tankBalanceSurface=Вода (испарение)",
               "tankBalanceMargin=0" }
        << kTankFields << QStringList { "LiquidHeat=25.72 кВт·ч", "SurfaceLoss=", "RequiredPower=" }
        << QStringLiteral("Потери не рассчитаны: табличное зеркало — для воды; выберите «Без испарения»");
    // Each error row lists the figures that must stay empty along with its message.
    QTest::newRow("target below start")
        << kTankChoices << kTankFields + QStringList { "tankBalanceEndTemperature=10" }
        << QStringList { "SurfaceArea=", "LiquidHeat=", "RequiredPower=" }
        << QStringLiteral("Не рассчитано: конечная температура ниже начальной");
    QTest::newRow("zero volume") << kTankChoices << kTankFields + QStringList { "tankBalanceVolume=0" }
                                 << QStringList { "LiquidHeat=", "RequiredPower=" }
                                 << QStringLiteral("Не рассчитано: объем жидкости равен нулю");
    QTest::newRow("no liquid height")
        << kTankChoices << kTankFields + QStringList { "tankBalanceLiquidHeight=" }
        << QStringList { "SurfaceArea=" }
        << QStringLiteral("Не рассчитано: не заданы размеры ёмкости и высота жидкости");
    QTest::newRow("no heat-up time") << kTankChoices
                                     << kTankFields + QStringList { "tankBalanceHeatingTime=" }
                                     << QStringList { "RequiredPower=" }
                                     << QStringLiteral("Не рассчитано: не задано время нагрева");
    // With no choices no medium fills the specific heat, and the margin stays at its default.
    QTest::newRow("no specific heat") << QStringList() << kTankFields << QStringList { "RequiredPower=" }
                                      << QStringLiteral("Не рассчитано: не задана удельная теплоемкость");
    // An empty end temperature is reported as missing, not read as 0 °C, which would be below the
    // start.
    QTest::newRow("no end temperature is no 0 °C")
        << kTankChoices << kTankFields + QStringList { "tankBalanceEndTemperature=" }
        << QStringList { "SurfaceArea=", "RequiredPower=" }
        << QStringLiteral("Не рассчитано: не заданы начальная и конечная температуры");
}

void TestTabHeaterCalc::tankBalance()
{
    QFETCH(QStringList, choices);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, figures);
    QFETCH(QString, message);

    QVERIFY(expandSections({ kTankTitle }));
    QVERIFY(fillTank(choices, fields));
    QVERIFY(click(button("tankBalanceCalculate")));
    // Only the listed figures are checked; the others in a row may hold anything.
    for (const auto &[role, text] : entries(figures))
        QCOMPARE(label("tankBalance" + role)->text(), text);
    QCOMPARE(label("tankBalanceResult")->text(), message);
}

void TestTabHeaterCalc::tankWithoutLossesMatchesTheBatchSection()
{
    QVERIFY(expandSections({ kBatchTitle, kTankTitle }));
    QVERIFY(choose(combo("batchMedia"), QStringLiteral("Вода")));
    QVERIFY(choose(combo("batchMargin"), "15"));
    QVERIFY(fill({ { "batchStartTemperature", "20" }, { "batchEndTemperature", "80" }, { "batchVolume", "1" },
        { "batchDensity", "1000" }, { "batchHeatingTime", "2" } }));
    QVERIFY(click(button("batchCalculate")));
    // The same heat-up in the tank: 2 × 1 × 0.5 m holds 1 m³, and zero loss rates and zero vessel
    // mass leave only the liquid heat.
    QVERIFY(fillTank(
        { "tankBalanceMedia=Вода", "tankBalanceMargin=15", "tankBalanceInsulation=Потери вводятся вручную" },
        { "tankBalanceStartTemperature=20", "tankBalanceEndTemperature=80", "tankBalanceVolume=1",
            "tankBalanceHeatingTime=2", "tankBalanceLength=2", "tankBalanceWidth=1",
            "tankBalanceLiquidHeight=0.5", "tankBalanceSurfaceLossRate=0", "tankBalanceWallLossRate=0",
            "tankBalanceVesselMass=0" }));
    QVERIFY(click(button("tankBalanceCalculate")));
    QCOMPARE(label("batchResult")->text(), QStringLiteral("40.25 кВт"));
    // With no losses, start-up power equals the batch result, 40.25 kW.
    QCOMPARE(label("tankBalanceStartUpPower")->text(), label("batchResult")->text());
    QCOMPARE(label("tankBalanceRequiredPower")->text(), QStringLiteral("40.25 кВт (по разогреву)"));
}

void TestTabHeaterCalc::tankMediumOffersItsSurfaceRate()
{
    QVERIFY(expandSections({ kTankTitle }));
    QComboBox *surface = combo("tankBalanceSurface");
    // Water is the default surface rate.
    QCOMPARE(surface->currentText(), QStringLiteral("Вода (испарение)"));
    // Choosing this oil fills 1.850 and moves the surface choice to no evaporation.
    QVERIFY(choose(combo("tankBalanceMedia"), QStringLiteral("Моторное масло")));
    QCOMPARE(field("tankBalanceSpecificHeat")->text(), QStringLiteral("1.850"));
    QCOMPARE(surface->currentText(), QStringLiteral("Без испарения (масло и др.)"));
    QVERIFY(choose(combo("tankBalanceMedia"), QStringLiteral("Вода")));
    QCOMPARE(surface->currentText(), QStringLiteral("Вода (испарение)"));
    // The prompt is no medium: the surface stays as it is.
    QVERIFY(choose(surface, QStringLiteral("Без испарения (масло и др.)")));
    QVERIFY(choose(combo("tankBalanceMedia"), kMediaPrompt));
    QCOMPARE(surface->currentText(), QStringLiteral("Без испарения (масло и др.)"));
}

void TestTabHeaterCalc::tankFieldsFollowTheChoices()
{
    QVERIFY(expandSections({ kTankTitle }));
    const auto enabled = [this](const char *name) { return fixture.find<QWidget>(name)->isEnabled(); };
    // The rectangular default enables length and width. Choosing the cylinder enables the diameter
    // instead.
    QVERIFY(enabled("tankBalanceLength") && enabled("tankBalanceWidth") && !enabled("tankBalanceDiameter"));
    QVERIFY(enabled("tankBalanceSurface"));
    QVERIFY(!enabled("tankBalanceSurfaceLossRate") && !enabled("tankBalanceWallLossRate"));

    QVERIFY(choose(combo("tankBalanceShape"), QStringLiteral("Вертикальный цилиндр")));
    QVERIFY(!enabled("tankBalanceLength") && !enabled("tankBalanceWidth") && enabled("tankBalanceDiameter"));

    // Manual loss rates enable both rate fields and disable the surface choice.
    QVERIFY(choose(combo("tankBalanceInsulation"), QStringLiteral("Потери вводятся вручную")));
    QVERIFY(enabled("tankBalanceSurfaceLossRate") && enabled("tankBalanceWallLossRate"));
    QVERIFY(!enabled("tankBalanceSurface"));
    // A covered top loses at the wall rate: no surface rate to type.
    QVERIFY(choose(combo("tankBalanceTop"), QStringLiteral("Закрыт крышкой")));
    QVERIFY(!enabled("tankBalanceSurfaceLossRate") && enabled("tankBalanceWallLossRate"));

    // A typed vessel mass replaces wall thickness and density, while the wall specific heat is
    // still needed.
    QVERIFY(typeInto(field("tankBalanceVesselMass"), "350"));
    QVERIFY(!enabled("tankBalanceWallThickness") && !enabled("tankBalanceWallDensity"));
    QVERIFY(enabled("tankBalanceWallSpecificHeat"));
    // Clearing the mass by hand enables the thickness and density again.
    QVERIFY(clearByHand(field("tankBalanceVesselMass")));
    QVERIFY(enabled("tankBalanceWallThickness") && enabled("tankBalanceWallDensity"));
}

void TestTabHeaterCalc::tankInputsSayWhatTheyMean()
{
    QWidget *content = fixture.find<QWidget>("tankBalanceSection");
    QVERIFY(content);
    int inputs = 0;
    // findChildren is recursive, so inputs anywhere in the section count.
    for (QWidget *widget : content->findChildren<QWidget *>()) {
        if (!qobject_cast<QLineEdit *>(widget) && !qobject_cast<QComboBox *>(widget))
            continue;
        // Unnamed widgets and Qt's own children named with "qt_" are skipped.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        ++inputs;
        QVERIFY2(widget->objectName().startsWith(QStringLiteral("tankBalance")),
            qUtf8Printable(widget->objectName()));
        QVERIFY2(!widget->toolTip().isEmpty(), qUtf8Printable(widget->objectName()));
    }
    // Guards against passing when no input was found at all.
    QVERIFY(inputs > 0);
    // Defaults show in the empty fields.
    QCOMPARE(field("tankBalanceDensity")->placeholderText(), QStringLiteral("1000"));
    QCOMPARE(field("tankBalanceWallDensity")->placeholderText(), QStringLiteral("7850"));
    QCOMPARE(field("tankBalanceWallSpecificHeat")->placeholderText(), QStringLiteral("0.50"));
    QCOMPARE(field("tankBalanceAmbientTemperature")->placeholderText(), QStringLiteral("15.6"));
}

void TestTabHeaterCalc::tankChoiceClearsTheFigures()
{
    QVERIFY(expandSections({ kTankTitle }));
    QVERIFY(fillTank(kTankChoices, kTankFields));
    QVERIFY(click(button("tankBalanceCalculate")));
    QVERIFY(!label("tankBalanceRequiredPower")->text().isEmpty());
    // Changing the volume unit, with no volume typed, still empties every figure.
    QVERIFY(choose(combo("tankBalanceVolumeUnit"), QStringLiteral("л")));
    for (const QString &role : kTankFigures)
        QVERIFY2(label("tankBalance" + role)->text().isEmpty(), qUtf8Printable(role));
}

void TestTabHeaterCalc::tankResetClearsTheSection()
{
    QVERIFY(expandSections({ kTankTitle, kBatchTitle }));
    QVERIFY(fillTank(kTankChoices
            + QStringList { "tankBalanceShape=Вертикальный цилиндр", "tankBalanceTop=Закрыт крышкой",
                "tankBalanceLossFraction=Все потери" },
        kTankFields + QStringList { "tankBalanceDiameter=1.2", "tankBalanceInstalledPower=30" }));
    // A batch field set beforehand shows that the reset stays inside the tank section.
    QVERIFY(typeInto(field("batchVolume"), "2"));
    QVERIFY(click(button("tankBalanceCalculate")));
    QVERIFY(!label("tankBalanceRequiredPower")->text().isEmpty());

    QVERIFY(click(button("tankBalanceReset")));
    // Every line edit of the tank section is empty again.
    for (QLineEdit *edit : fixture.find<QWidget>("tankBalanceSection")->findChildren<QLineEdit *>())
        QVERIFY2(edit->text().isEmpty(), qUtf8Printable(edit->objectName()));
    // Each of these selectors goes back to its first item.
    for (const char *name : { "tankBalanceMedia", "tankBalanceShape", "tankBalanceTop", "tankBalanceSurface",
             "tankBalanceInsulation", "tankBalanceLossFraction", "tankBalanceVolumeUnit",
             "tankBalanceHeatingTimeUnit" })
        QVERIFY2(combo(name)->currentIndex() == 0, name);
    // The margin is checked by its text, 20, rather than by index.
    QCOMPARE(combo("tankBalanceMargin")->currentText(), QStringLiteral("20"));
    for (const QString &role : kTankFigures)
        QVERIFY2(label("tankBalance" + role)->text().isEmpty(), qUtf8Printable(role));
    QVERIFY(label("tankBalanceResult")->text().isEmpty());
    QCOMPARE(field("batchVolume")->text(), QStringLiteral("2"));
}

// Builds the application object and runs the private slots in the order they are declared.
QTEST_MAIN(TestTabHeaterCalc)
#include "tst_tabheatercalc.moc"
