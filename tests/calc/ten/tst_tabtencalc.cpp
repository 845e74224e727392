/*
 * Drives the heater calculator page through its widgets the way a user would, and checks what the
 * page shows. Before each test function, and before each data row, `init` opens a fresh page in
 * `fixture`, and `cleanup` closes it afterwards. A test first expands the collapsible section it
 * needs, because widgets in a collapsed section are hidden and `clickVisible` refuses hidden
 * buttons. It then finds fields, selectors, buttons and result labels by object name, types or
 * steps values into them, and presses a calculate or reset button. The checks cover section order,
 * form row order, selector items and defaults, worked power and surface-load figures, validator
 * ranges, the two reference tables, and how the technical drawing loads, both when it is present
 * and when it is missing.
 */
#include "calc/ten/TabTenCalc.h"
#include "common/PageFixture.h"
#include "common/UserActions.h"
#include "widgets/CollapsibleSection.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFile>
#include <QFormLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace UserActions;

namespace {

// Expected header titles in layout order; the k…Section indices below are positions in this list
// and in the list `sections()` returns, so the two orders must match.
const QStringList kSectionTitles = {
    QStringLiteral("Расчёт электрической мощности"),
    QStringLiteral("Расчёт удельной мощности"),
    QStringLiteral("Параметры производства"),
    QStringLiteral("Допустимые удельные мощности"),
    QStringLiteral("Выбор типа нагревательного элемента"),
};
// Index of the electrical power form, which holds the voltage, power, count, scheme and
// manufacturer inputs.
constexpr int kPowerSection = 0;
constexpr int kSurfaceSection = 1;
constexpr int kDrawingSection = 2;
constexpr int kSurfaceLoadTableSection = 3;
constexpr int kElementTypeTableSection = 4;

// Exact selector item texts; tests step combos to these strings, so any change to a combo's
// wording has to be made here too.
const QString kStar = QStringLiteral("3L \"Звезда\"");
const QString kDelta = QStringLiteral("3L \"Треугольник\"");
const QString kPhaseNeutral = QStringLiteral("1L + N \"Фаза + нейтраль\"");
const QString kPhasePhase = QStringLiteral("2L \"Фаза + фаза\"");
const QString kDoridezod = QStringLiteral("Doridezod");
const QString kThirdParty = QStringLiteral("Сторонний");
const QString kError = QStringLiteral("Ошибка");
// Text the drawing label is expected to show in place of the picture when the image file cannot be
// read.
const QString kMissingDrawingText = QStringLiteral("❌ ten_tech.png не найден или пустой");

} // namespace

// Each private slot is a Qt Test function; a slot ending in _data supplies the rows for the slot
// of the same name without that suffix.
class TestTabTenCalc : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each one starts with a newly built
    // page and no state left over from the previous one.
    void init();
    void cleanup();

    void sectionsStartCollapsedInOrder();
    void expandingOneSectionLeavesOthersCollapsed();
    void formsShowTheirRowsInOrder_data();
    void formsShowTheirRowsInOrder();
    void selectorsOfferTheirItemsAndDefaults();
    void elementPowerWorkedExamples_data();
    void elementPowerWorkedExamples();
    void unusablePowerInputShowsErrorAndClearsResults_data();
    void unusablePowerInputShowsErrorAndClearsResults();
    void commaKeyInCountIsRefused();
    void surfaceLoadResults_data();
    void surfaceLoadResults();
    void resetClearsOnlyItsOwnSection_data();
    void resetClearsOnlyItsOwnSection();
    void resetKeepsSelectorChoices();
    void resultsUseThePointUnderRussianLocale();
    void fieldsKeepTheirRangeAndDecimals_data();
    void fieldsKeepTheirRangeAndDecimals();
    void tableCells_data();
    void tableCells();
    void surfaceLoadDesignationsAreLatinLetters();
    void tablesAreSelectableButNotEditable_data();
    void tablesAreSelectableButNotEditable();
    void tablesShowEveryCellWithoutScrolling_data();
    void tablesShowEveryCellWithoutScrolling();
    void drawingLoadsFromResourceByContent();
    void drawingIsDecodedWhenItsSectionFirstOpens();
    void missingOrEmptyDrawingShowsRedText_data();
    void missingOrEmptyDrawingShowsRedText();

private:
    // Collapsible sections in the order of the scroll area's layout; the result is empty when the
    // page has no scroll area as a direct child.
    QList<CollapsibleSection *> sections() const;
    // `QList::value` returns nullptr for an index out of range, so a missing section fails the
    // `expand` or `QVERIFY` that receives it.
    CollapsibleSection *section(int index) const { return sections().value(index); }
    // Looks up a line edit by object name through the fixture; the result can be null, so callers
    // check it or pass it straight to a `UserActions` helper.
    QLineEdit *field(const QString &name) const { return fixture.find<QLineEdit>(name); }
    QComboBox *combo(const QString &name) const { return fixture.find<QComboBox>(name); }
    // The result must be checked, because a failed click only shows up through the bool returned
    // here.
    [[nodiscard]] bool clickVisible(const QString &buttonName) const;
    // Returns a placeholder string instead of null, so a missing label fails as a text mismatch
    // with a readable value.
    QString text(const QString &labelName) const;

    // Owns the page under test; `open` creates it, `close` destroys it, and `page` gives the
    // widget tree that the helpers search.
    PageFixture<TabTenCalc> fixture;
};

// `QVERIFY` inside `init` fails the current test before its body runs if the page could not be
// built.
void TestTabTenCalc::init() { QVERIFY(fixture.open()); }

void TestTabTenCalc::cleanup() { fixture.close(); }

// Sections are collected from the layout rather than with findChildren, so the returned order is
// the on-screen order that the index constants depend on.
QList<CollapsibleSection *> TestTabTenCalc::sections() const
{
    QList<CollapsibleSection *> found;
    // `FindDirectChildrenOnly` limits the search to the page's own scroll area and ignores scroll
    // areas nested deeper, such as a table's viewport.
    auto *scroll = fixture.page->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    if (!scroll)
        return found;
    // The sections sit in the layout of the scroll area's content widget, not on the scroll area
    // itself.
    QLayout *layout = scroll->widget()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        // `qobject_cast` returns null for spacers, stretches and widgets of other types, so only
        // sections are kept.
        if (auto *section = qobject_cast<CollapsibleSection *>(layout->itemAt(i)->widget()))
            found.append(section);
    }
    return found;
}

// A button in a collapsed section cannot be pressed by a user.
bool TestTabTenCalc::clickVisible(const QString &buttonName) const
{
    // A missing button is passed on to `click`, which then reports its own failure; only a button
    // that exists but is hidden is rejected here.
    auto *button = fixture.find<QPushButton>(buttonName);
    // `isVisible` is false while any ancestor is hidden, so a button inside a collapsed section
    // counts as not visible.
    if (button && !button->isVisible())
        return fail(qUtf8Printable(buttonName + QStringLiteral(" is not visible")));
    return click(button);
}

QString TestTabTenCalc::text(const QString &labelName) const
{
    auto *label = fixture.find<QLabel>(labelName);
    // Using a placeholder keeps `QCOMPARE` output meaningful when the object name is wrong.
    return label ? label->text() : QStringLiteral("<missing label>");
}

// Checks that a new page shows exactly five sections, each collapsed and with a right-pointing
// arrow before its title.
void TestTabTenCalc::sectionsStartCollapsedInOrder()
{
    const QList<CollapsibleSection *> found = sections();
    QCOMPARE(found.size(), kSectionTitles.size());
    for (int i = 0; i < found.size(); ++i) {
        // A collapsed header reads "▶ " followed by the title; the expanded form "▼ " is checked
        // in the next test.
        QCOMPARE(found[i]->headerButton()->text(), QStringLiteral("▶ ") + kSectionTitles[i]);
        QVERIFY(!found[i]->isExpanded());
    }
}

// Opening one section must not open any other, so sections do not open together as a group.
void TestTabTenCalc::expandingOneSectionLeavesOthersCollapsed()
{
    // The section in the middle of the list is expanded, so sections both before and after it are
    // checked.
    QVERIFY(expand(section(kSurfaceSection)));
    const QList<CollapsibleSection *> found = sections();
    QCOMPARE(found[kSurfaceSection]->headerButton()->text(),
        QStringLiteral("▼ ") + kSectionTitles[kSurfaceSection]);
    for (int i : { kPowerSection, kDrawingSection, kSurfaceLoadTableSection, kElementTypeTableSection })
        QVERIFY(!found[i]->isExpanded());
}

// Rows list each form's label texts and field object names in display order; an empty QString
// marks the button row, which has neither a label nor a field widget.
void TestTabTenCalc::formsShowTheirRowsInOrder_data()
{
    QTest::addColumn<int>("sectionIndex");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("fieldNames");

    // The button row spans the form: no label and a layout, not a widget.
    QTest::newRow("element power") << kPowerSection
                                   << QStringList { "Рабочее напряжение ТЭНа (В)",
                                          "Мощность нагревателя (кВт)", "Количество ТЭНов",
                                          "Схема соединения", "Производитель", QString(),
                                          "Расчётное напряжение (В)", "Мощность ТЭНа (Вт)",
                                          "Запас по мощности (%)" }
                                   << QStringList { "elementPowerSupplyVoltage", "elementPowerHeaterPower",
                                          "elementPowerElementCount", "elementPowerScheme",
                                          "elementPowerManufacturer", QString(), "elementPowerVoltageResult",
                                          "elementPowerWattsResult", "elementPowerMarginResult" };
    // The note row "* без коэффициента на удлинение" is a labelled row whose field is the label
    // named surfaceLoadNote.
    QTest::newRow("surface load") << kSurfaceSection
                                  << QStringList { "Развёрнутая длина, мм", "Холодная зона, мм",
                                         "Диаметр, мм", "Мощность, Вт", QString(),
                                         "* без коэффициента на удлинение", "Площадь поверхности (см²)",
                                         "Удельная мощность (Вт/см²)" }
                                  << QStringList { "surfaceLoadDevelopedLength", "surfaceLoadColdZone",
                                         "surfaceLoadDiameter", "surfaceLoadPower", QString(),
                                         "surfaceLoadNote", "surfaceLoadAreaResult", "surfaceLoadResult" };
}

void TestTabTenCalc::formsShowTheirRowsInOrder()
{
    QFETCH(int, sectionIndex);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, fieldNames);

    // No expansion is needed here: layout order and object names can be read while the section is
    // collapsed.
    CollapsibleSection *shown = section(sectionIndex);
    QVERIFY(shown);
    // `findChild` returns the first QFormLayout it finds, so each section is expected to contain a
    // single form.
    const auto *form = shown->findChild<QFormLayout *>();
    QVERIFY(form);
    // `rowLabels` and `rowFields` come from `UserActions`; a null entry from `rowFields` is mapped
    // to an empty name to match the button-row marker in the data.
    QCOMPARE(rowLabels(form), labels);
    QStringList names;
    for (const QWidget *rowField : rowFields(form))
        names << (rowField ? rowField->objectName() : QString());
    QCOMPARE(names, fieldNames);
}

// Checks the item lists and default choices of the three power selectors, and that typing into
// them cannot add new entries.
void TestTabTenCalc::selectorsOfferTheirItemsAndDefaults()
{
    // Collects the texts of every item in a combo so that whole lists can be compared in one step.
    auto itemsOf = [](QComboBox *combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    };
    auto *voltage = combo(QStringLiteral("elementPowerSupplyVoltage"));
    auto *scheme = combo(QStringLiteral("elementPowerScheme"));
    auto *manufacturer = combo(QStringLiteral("elementPowerManufacturer"));
    QVERIFY(voltage && scheme && manufacturer);

    // Defaults before any user input: 400 V, the delta scheme, and the first manufacturer.
    QCOMPARE(itemsOf(voltage), QStringList({ "220", "230", "380", "400", "660", "690" }));
    QCOMPARE(voltage->currentText(), QStringLiteral("400"));
    QCOMPARE(itemsOf(scheme), QStringList({ kPhaseNeutral, kPhasePhase, kDelta, kStar }));
    QCOMPARE(scheme->currentText(), kDelta);
    QCOMPARE(itemsOf(manufacturer), QStringList({ kDoridezod, kThirdParty }));
    QCOMPARE(manufacturer->currentText(), kDoridezod);

    // Typing into the voltage selector cannot add a value of one's own.
    for (QComboBox *combo : { voltage, scheme, manufacturer })
        QVERIFY(!combo->isEditable());
    QVERIFY(expand(section(kPowerSection)));
    // Focus is set so that the key clicks reach the combo; on a non-editable combo, typed keys can
    // only search its existing items.
    voltage->setFocus();
    QTest::keyClicks(voltage, QStringLiteral("500"));
    // The count is still 6 after typing "500", so no item was added, and the current text must
    // still be one of the six original items.
    QCOMPARE(voltage->count(), 6);
    QVERIFY(itemsOf(voltage).contains(voltage->currentText()));
}

// Each row gives the inputs and the three expected result texts. The expected watts fit (power ÷
// count) × (1 + margin): 10000 W ÷ 6 × 1.02 ≈ 1700 for the Doridezod rows, and 10000 ÷ 6 × 1.05 ≈
// 1750 for the 690 V delta row.
void TestTabTenCalc::elementPowerWorkedExamples_data()
{
    QTest::addColumn<QString>("supplyVoltage");
    QTest::addColumn<QString>("heaterPower");
    QTest::addColumn<QString>("elementCount");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("elementVoltage");
    QTest::addColumn<QString>("elementPower");
    QTest::addColumn<QString>("margin");

    QTest::newRow("400 V 10 kW 6 delta Doridezod") << "400"
                                                   << "10"
                                                   << "6" << kDelta << kDoridezod << "400"
                                                   << "1700"
                                                   << "2";
    QTest::newRow("400 V 10 kW 6 star Doridezod") << "400"
                                                  << "10"
                                                  << "6" << kStar << kDoridezod << "230"
                                                  << "1700"
                                                  << "2";
    // The third-party star rows give a higher element voltage and higher watts than the Doridezod
    // rows; 1750 × (254 / 230)² ≈ 2134, which matches the expected value.
    QTest::newRow("400 V 10 kW 6 star third party") << "400"
                                                    << "10"
                                                    << "6" << kStar << kThirdParty << "254"
                                                    << "2134"
                                                    << "5";
    QTest::newRow("660 V 12 kW 6 star third party") << "660"
                                                    << "12"
                                                    << "6" << kStar << kThirdParty << "430"
                                                    << "2689"
                                                    << "5";
    // 3000 W ÷ 3 × 1.05 = 1050, and 1050 × (254 / 230)² ≈ 1281, which is the expected value.
    QTest::newRow("230 V 3 kW 3 phase-neutral third party") << "230"
                                                            << "3"
                                                            << "3" << kPhaseNeutral << kThirdParty << "254"
                                                            << "1281"
                                                            << "5";
    QTest::newRow("690 V 10 kW 6 delta third party") << "690"
                                                     << "10"
                                                     << "6" << kDelta << kThirdParty << "690"
                                                     << "1750"
                                                     << "5";
    // "2,5" typed with a comma must be read as 2.5 kW: 2500 ÷ 1 × 1.02 = 2550.
    QTest::newRow("power typed with a comma key 2,5 kW") << "380"
                                                         << "2,5"
                                                         << "1" << kPhasePhase << kDoridezod << "380"
                                                         << "2550"
                                                         << "2";
}

void TestTabTenCalc::elementPowerWorkedExamples()
{
    QFETCH(QString, supplyVoltage);
    QFETCH(QString, heaterPower);
    QFETCH(QString, elementCount);
    QFETCH(QString, scheme);
    QFETCH(QString, manufacturer);
    QFETCH(QString, elementVoltage);
    QFETCH(QString, elementPower);
    QFETCH(QString, margin);

    // The power section must be open before any input, because `clickVisible` refuses the hidden
    // Calculate button otherwise.
    QVERIFY(expand(section(kPowerSection)));
    // `stepTo` reaches the value through user actions on the combo, not through `setCurrentText`,
    // so the page's own change handling runs.
    QVERIFY(stepTo(combo(QStringLiteral("elementPowerSupplyVoltage")), supplyVoltage));
    QVERIFY(typeInto(field(QStringLiteral("elementPowerHeaterPower")), heaterPower));
    QVERIFY(typeInto(field(QStringLiteral("elementPowerElementCount")), elementCount));
    QVERIFY(stepTo(combo(QStringLiteral("elementPowerScheme")), scheme));
    QVERIFY(stepTo(combo(QStringLiteral("elementPowerManufacturer")), manufacturer));
    // Results are only read after Calculate; the test expects no result before the button is
    // pressed.
    QVERIFY(clickVisible(QStringLiteral("elementPowerCalculate")));

    // The voltage and margin results are plain integers with no unit, for example "400" and "2".
    QCOMPARE(text(QStringLiteral("elementPowerVoltageResult")), elementVoltage);
    QCOMPARE(text(QStringLiteral("elementPowerWattsResult")), elementPower);
    QCOMPARE(text(QStringLiteral("elementPowerMarginResult")), margin);
}

// Rows of inputs that must end in an error: four combinations of supply voltage and scheme, plus
// an empty, zero or lone-point count and an empty or zero power.
void TestTabTenCalc::unusablePowerInputShowsErrorAndClearsResults_data()
{
    QTest::addColumn<QString>("supplyVoltage");
    QTest::addColumn<QString>("heaterPower");
    QTest::addColumn<QString>("elementCount");
    QTest::addColumn<QString>("scheme");

    QTest::newRow("230 V delta") << "230"
                                 << "10"
                                 << "6" << kDelta;
    QTest::newRow("230 V star") << "230"
                                << "10"
                                << "6" << kStar;
    QTest::newRow("230 V phase-phase") << "230"
                                       << "10"
                                       << "6" << kPhasePhase;
    QTest::newRow("220 V delta") << "220"
                                 << "10"
                                 << "6" << kDelta;
    // A lone "." is treated as unusable input; `commaKeyInCountIsRefused` relies on the count
    // field never ending up with such text.
    QTest::newRow("count is a lone point") << "400"
                                           << "10"
                                           << "." << kDelta;
    QTest::newRow("empty count") << "400"
                                 << "10"
                                 << "" << kDelta;
    QTest::newRow("zero count") << "400"
                                << "10"
                                << "0" << kDelta;
    QTest::newRow("empty power") << "400"
                                 << ""
                                 << "6" << kDelta;
    QTest::newRow("zero power") << "400"
                                << "0"
                                << "6" << kDelta;
}

// Each row first produces a good result and then checks that the bad input replaces it with the
// error text and clears the watts and margin labels.
void TestTabTenCalc::unusablePowerInputShowsErrorAndClearsResults()
{
    QFETCH(QString, supplyVoltage);
    QFETCH(QString, heaterPower);
    QFETCH(QString, elementCount);
    QFETCH(QString, scheme);

    // A good result first, so the error is seen to clear it.
    QVERIFY(expand(section(kPowerSection)));
    // With the defaults of 400 V, delta and Doridezod, 10 kW over 6 elements gives 1700 W, as in
    // the first worked example.
    QVERIFY(typeInto(field(QStringLiteral("elementPowerHeaterPower")), QStringLiteral("10")));
    QVERIFY(typeInto(field(QStringLiteral("elementPowerElementCount")), QStringLiteral("6")));
    QVERIFY(clickVisible(QStringLiteral("elementPowerCalculate")));
    // Without this earlier result, empty labels after the error could not show that the results
    // were actually cleared.
    QCOMPARE(text(QStringLiteral("elementPowerWattsResult")), QStringLiteral("1700"));

    // The fields are emptied by hand first, because `typeInto` may add to the existing text rather
    // than replace it.
    QVERIFY(clearByHand(field(QStringLiteral("elementPowerHeaterPower"))));
    QVERIFY(clearByHand(field(QStringLiteral("elementPowerElementCount"))));
    QVERIFY(stepTo(combo(QStringLiteral("elementPowerSupplyVoltage")), supplyVoltage));
    QVERIFY(typeInto(field(QStringLiteral("elementPowerHeaterPower")), heaterPower));
    QVERIFY(typeInto(field(QStringLiteral("elementPowerElementCount")), elementCount));
    QVERIFY(stepTo(combo(QStringLiteral("elementPowerScheme")), scheme));
    // Calculate is pressed once more with the unusable values; the voltage label must show
    // "Ошибка" and the other two labels must be empty.
    QVERIFY(clickVisible(QStringLiteral("elementPowerCalculate")));

    QCOMPARE(text(QStringLiteral("elementPowerVoltageResult")), kError);
    QCOMPARE(text(QStringLiteral("elementPowerWattsResult")), QString());
    QCOMPARE(text(QStringLiteral("elementPowerMarginResult")), QString());
}

// Checks that a comma key pressed in the whole-number count field is dropped, leaving the count at
// 6.
void TestTabTenCalc::commaKeyInCountIsRefused()
{
    // A whole-number field takes no point, so "6," stays the count 6 instead
    // of the "6." that read as no count at all.
    QVERIFY(expand(section(kPowerSection)));
    QVERIFY(typeInto(field(QStringLiteral("elementPowerHeaterPower")), QStringLiteral("10")));
    QVERIFY(typeInto(field(QStringLiteral("elementPowerElementCount")), QStringLiteral("6,")));
    // The count field must hold plain "6" after "6," is typed.
    QCOMPARE(field(QStringLiteral("elementPowerElementCount"))->text(), QStringLiteral("6"));
    QVERIFY(clickVisible(QStringLiteral("elementPowerCalculate")));
    // 1700 W shows that the count was read as 6 and the calculation went through.
    QCOMPARE(text(QStringLiteral("elementPowerWattsResult")), QStringLiteral("1700"));
}

// The expected values fit area = π × diameter × (length − 2 × cold zone) in mm², shown in cm² with
// one decimal; for example π × 10 × 900 = 28274 mm² gives 282.7, and 900 W ÷ 282.7 gives 3.18.
void TestTabTenCalc::surfaceLoadResults_data()
{
    QTest::addColumn<QString>("developedLength");
    QTest::addColumn<QString>("coldZone");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("load");

    QTest::newRow("1000 / 50 / 10 / 900") << "1000"
                                          << "50"
                                          << "10"
                                          << "900"
                                          << "282.7"
                                          << "3.18";
    // With no cold zone the whole 1000 mm is used: π × 10 × 1000 = 31416 mm² gives 314.2 cm², and
    // 900 ÷ 314.2 gives 2.86.
    QTest::newRow("no cold zone uses the whole length") << "1000"
                                                        << "0"
                                                        << "10"
                                                        << "900"
                                                        << "314.2"
                                                        << "2.86";
    QTest::newRow("empty cold zone uses the whole length") << "1000"
                                                           << ""
                                                           << "10"
                                                           << "900"
                                                           << "314.2"
                                                           << "2.86";
    // 13.5 mm typed with a comma: π × 13.5 × (1500 − 200) ≈ 55135 mm² gives 551.3 cm², and 2000 ÷
    // 551.3 gives 3.63.
    QTest::newRow("diameter typed with a comma key") << "1500"
                                                     << "100"
                                                     << "13,5"
                                                     << "2000"
                                                     << "551.3"
                                                     << "3.63";
    // A cold zone of half the length or more leaves no heated length, so the page shows zeros and
    // no error or negative area.
    QTest::newRow("cold zone exactly half") << "1000"
                                            << "500"
                                            << "10"
                                            << "900"
                                            << "0.0"
                                            << "0.00";
    QTest::newRow("cold zone more than half") << "1000"
                                              << "700"
                                              << "10"
                                              << "900"
                                              << "0.0"
                                              << "0.00";
    // An empty required input also gives 0.0 and 0.00, which is unlike the power section, where
    // bad input shows the error text.
    QTest::newRow("empty power") << "1000"
                                 << "50"
                                 << "10"
                                 << ""
                                 << "0.0"
                                 << "0.00";
    QTest::newRow("empty diameter") << "1000"
                                    << "50"
                                    << ""
                                    << "900"
                                    << "0.0"
                                    << "0.00";
    QTest::newRow("empty developed length") << ""
                                            << "50"
                                            << "10"
                                            << "900"
                                            << "0.0"
                                            << "0.00";
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << ""
                               << "0.0"
                               << "0.00";
}

// Fills all four surface inputs, presses Calculate, and compares the area and load labels as exact
// strings, which fixes their decimals at one and two.
void TestTabTenCalc::surfaceLoadResults()
{
    QFETCH(QString, developedLength);
    QFETCH(QString, coldZone);
    QFETCH(QString, diameter);
    QFETCH(QString, power);
    QFETCH(QString, area);
    QFETCH(QString, load);

    // Only the surface section is opened; the power section stays collapsed and is not needed
    // here.
    QVERIFY(expand(section(kSurfaceSection)));
    QVERIFY(typeInto(field(QStringLiteral("surfaceLoadDevelopedLength")), developedLength));
    QVERIFY(typeInto(field(QStringLiteral("surfaceLoadColdZone")), coldZone));
    QVERIFY(typeInto(field(QStringLiteral("surfaceLoadDiameter")), diameter));
    QVERIFY(typeInto(field(QStringLiteral("surfaceLoadPower")), power));
    QVERIFY(clickVisible(QStringLiteral("surfaceLoadCalculate")));

    QCOMPARE(text(QStringLiteral("surfaceLoadAreaResult")), area);
    QCOMPARE(text(QStringLiteral("surfaceLoadResult")), load);
}

// Each row names a reset button, the widgets it must empty, and the other section's widgets that
// must keep their text.
void TestTabTenCalc::resetClearsOnlyItsOwnSection_data()
{
    QTest::addColumn<QString>("resetButton");
    QTest::addColumn<QStringList>("clearedWidgets");
    QTest::addColumn<QStringList>("keptWidgets");

    // Holds the power inputs and results; the three combos are left out because
    // `resetKeepsSelectorChoices` covers them.
    const QStringList power = { "elementPowerHeaterPower", "elementPowerElementCount",
        "elementPowerVoltageResult", "elementPowerWattsResult", "elementPowerMarginResult" };
    const QStringList surface = { "surfaceLoadDevelopedLength", "surfaceLoadColdZone", "surfaceLoadDiameter",
        "surfaceLoadPower", "surfaceLoadAreaResult", "surfaceLoadResult" };
    QTest::newRow("power section reset") << "elementPowerReset" << power << surface;
    QTest::newRow("surface section reset") << "surfaceLoadReset" << surface << power;
}

// Fills and calculates both sections, presses one reset button, then checks that only that
// section's inputs and results become empty.
void TestTabTenCalc::resetClearsOnlyItsOwnSection()
{
    QFETCH(QString, resetButton);
    QFETCH(QStringList, clearedWidgets);
    QFETCH(QStringList, keptWidgets);

    // Both sections are expanded so that every Calculate and Reset button is visible at the same
    // time.
    QVERIFY(expand(section(kPowerSection)));
    QVERIFY(expand(section(kSurfaceSection)));
    QVERIFY(typeInto(field(QStringLiteral("elementPowerHeaterPower")), QStringLiteral("10")));
    QVERIFY(typeInto(field(QStringLiteral("elementPowerElementCount")), QStringLiteral("6")));
    QVERIFY(clickVisible(QStringLiteral("elementPowerCalculate")));
    QVERIFY(typeInto(field(QStringLiteral("surfaceLoadDevelopedLength")), QStringLiteral("1000")));
    QVERIFY(typeInto(field(QStringLiteral("surfaceLoadColdZone")), QStringLiteral("50")));
    QVERIFY(typeInto(field(QStringLiteral("surfaceLoadDiameter")), QStringLiteral("10")));
    QVERIFY(typeInto(field(QStringLiteral("surfaceLoadPower")), QStringLiteral("900")));
    QVERIFY(clickVisible(QStringLiteral("surfaceLoadCalculate")));

    // Reads a line edit's text if a QLineEdit has that name, and otherwise falls back to the label
    // reader, so inputs and results can share one list.
    auto shownText = [this](const QString &name) {
        if (auto *edit = fixture.page->findChild<QLineEdit *>(name))
            return edit->text();
        return text(name);
    };
    // The kept widgets must be non-empty before the reset; otherwise a reset that wrongly cleared
    // them would still pass the later comparison.
    QStringList keptBefore;
    for (const QString &name : keptWidgets) {
        QVERIFY2(!shownText(name).isEmpty(), qUtf8Printable(name));
        keptBefore << shownText(name);
    }

    // The reset button is pressed only once, after both sections have shown results.
    QVERIFY(clickVisible(resetButton));

    for (const QString &name : clearedWidgets)
        QVERIFY2(shownText(name).isEmpty(), qUtf8Printable(name + " still shows " + shownText(name)));
    // The kept widgets are compared with their saved texts, not just checked for being non-empty,
    // so a changed value is also caught.
    for (int i = 0; i < keptWidgets.size(); ++i)
        QCOMPARE(shownText(keptWidgets[i]), keptBefore[i]);
}

// Reset must leave the supply voltage, scheme and manufacturer choices as they were, and clear
// only the typed values and results.
void TestTabTenCalc::resetKeepsSelectorChoices()
{
    QVERIFY(expand(section(kPowerSection)));
    QVERIFY(stepTo(combo(QStringLiteral("elementPowerSupplyVoltage")), QStringLiteral("660")));
    QVERIFY(stepTo(combo(QStringLiteral("elementPowerScheme")), kStar));
    QVERIFY(stepTo(combo(QStringLiteral("elementPowerManufacturer")), kThirdParty));
    // All three selectors were moved away from their defaults first, so a reset that restored the
    // defaults would fail the comparisons below.
    QVERIFY(clickVisible(QStringLiteral("elementPowerReset")));

    QCOMPARE(combo(QStringLiteral("elementPowerSupplyVoltage"))->currentText(), QStringLiteral("660"));
    QCOMPARE(combo(QStringLiteral("elementPowerScheme"))->currentText(), kStar);
    QCOMPARE(combo(QStringLiteral("elementPowerManufacturer"))->currentText(), kThirdParty);
}

// Rebuilds the page under the Russian locale, whose decimal separator is a comma, and checks that
// results are still shown with a point.
void TestTabTenCalc::resultsUseThePointUnderRussianLocale()
{
    // The page is closed and then reopened because widgets pick up `QLocale::setDefault` when they
    // are created.
    fixture.close();
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The test only checks that the page opens; the default locale is not restored by this test.
    QVERIFY(fixture.open());

    QVERIFY(expand(section(kSurfaceSection)));
    QVERIFY(typeInto(field(QStringLiteral("surfaceLoadDevelopedLength")), QStringLiteral("1000")));
    QVERIFY(typeInto(field(QStringLiteral("surfaceLoadColdZone")), QStringLiteral("50")));
    QVERIFY(typeInto(field(QStringLiteral("surfaceLoadDiameter")), QStringLiteral("10")));
    QVERIFY(typeInto(field(QStringLiteral("surfaceLoadPower")), QStringLiteral("900")));
    QVERIFY(clickVisible(QStringLiteral("surfaceLoadCalculate")));
    // The same inputs as the first surface row give the same strings, 282.7 and 3.18, so the
    // result format does not depend on the locale.
    QCOMPARE(text(QStringLiteral("surfaceLoadAreaResult")), QStringLiteral("282.7"));
    QCOMPARE(text(QStringLiteral("surfaceLoadResult")), QStringLiteral("3.18"));

    QVERIFY(expand(section(kPowerSection)));
    // "1,5" uses the locale's own separator; 1500 W × 1.02 with one element gives 1530 under the
    // default delta scheme and Doridezod.
    QVERIFY(typeInto(field(QStringLiteral("elementPowerHeaterPower")), QStringLiteral("1,5")));
    QVERIFY(typeInto(field(QStringLiteral("elementPowerElementCount")), QStringLiteral("1")));
    QVERIFY(clickVisible(QStringLiteral("elementPowerCalculate")));
    QCOMPARE(text(QStringLiteral("elementPowerWattsResult")), QStringLiteral("1530"));
}

// Rows give each field's expected validator range and decimals, plus a typed string and the text
// that must remain after the validator has rejected some keys.
void TestTabTenCalc::fieldsKeepTheirRangeAndDecimals_data()
{
    QTest::addColumn<int>("sectionIndex");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // A digit beyond the decimals or beyond the digits of the maximum is refused.
    QTest::newRow("heater power, 2 decimals")
        << kPowerSection << "elementPowerHeaterPower" << 0.0 << 100000.0 << 2 << "12.345"
        << "12.34";
    // 1234567 has more digits than the maximum 100000, so the seventh key is refused and 123456
    // remains.
    QTest::newRow("heater power up to 100000 kW")
        << kPowerSection << "elementPowerHeaterPower" << 0.0 << 100000.0 << 2 << "1234567"
        << "123456";
    // Zero decimals means the point key is refused, so "2." leaves "2".
    QTest::newRow("element count, whole numbers refuse the point")
        << kPowerSection << "elementPowerElementCount" << 1.0 << 100.0 << 0 << "2."
        << "2";
    // The fourth digit is refused; 123 itself stays in the field even though it is above the
    // maximum of 100.
    QTest::newRow("element count up to 100")
        << kPowerSection << "elementPowerElementCount" << 1.0 << 100.0 << 0 << "1234"
        << "123";
    QTest::newRow("developed length, whole millimetres refuse the point")
        << kSurfaceSection << "surfaceLoadDevelopedLength" << 0.0 << 10000.0 << 0 << "1000."
        << "1000";
    QTest::newRow("developed length up to 10000 mm")
        << kSurfaceSection << "surfaceLoadDevelopedLength" << 0.0 << 10000.0 << 0 << "123456"
        << "12345";
    // The comma key is refused in the same way as the point key, because the field allows no
    // decimals.
    QTest::newRow("cold zone, whole millimetres refuse the comma")
        << kSurfaceSection << "surfaceLoadColdZone" << 0.0 << 10000.0 << 0 << "50,"
        << "50";
    // With one decimal allowed, the second decimal digit 5 in "13.55" is refused.
    QTest::newRow("diameter, 1 decimal")
        << kSurfaceSection << "surfaceLoadDiameter" << 0.0 << 100.0 << 1 << "13.55"
        << "13.5";
    QTest::newRow("diameter up to 100 mm")
        << kSurfaceSection << "surfaceLoadDiameter" << 0.0 << 100.0 << 1 << "1234"
        << "123";
    QTest::newRow("element power, whole watts refuse the point")
        << kSurfaceSection << "surfaceLoadPower" << 0.0 << 100000.0 << 0 << "900."
        << "900";
}

// Checks the validator's bottom, top and decimals directly, then types the string to see what the
// field actually keeps.
void TestTabTenCalc::fieldsKeepTheirRangeAndDecimals()
{
    QFETCH(int, sectionIndex);
    QFETCH(QString, fieldName);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    QLineEdit *edit = field(fieldName);
    QVERIFY(edit);
    // A field whose validator is not a QDoubleValidator fails here, so every field in the data is
    // required to use one.
    const auto *validator = qobject_cast<const QDoubleValidator *>(edit->validator());
    QVERIFY(validator);
    QCOMPARE(validator->bottom(), minimum);
    QCOMPARE(validator->top(), maximum);
    QCOMPARE(validator->decimals(), decimals);

    // The section is expanded before typing, so the key clicks go to a visible field.
    QVERIFY(expand(section(sectionIndex)));
    QVERIFY(typeInto(edit, typed));
    // The comparison is made on the field's own text, which is what remains after the validator
    // has accepted or refused each key.
    QCOMPARE(edit->text(), shown);
}

// Full expected contents of both reference tables; within a table, "То же" stands for the same
// value as the row above it.
void TestTabTenCalc::tableCells_data()
{
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<QStringList>>("rows");

    const QString same = QStringLiteral("То же");
    const QString carbon = QStringLiteral("Углеродистая сталь");
    const QString stainless = QStringLiteral("Нержавеющая жаростойкая сталь");
    // Load values in this table are written with a comma, for example "9,0", unlike the
    // element-type table, which uses "2.0".
    QTest::newRow("surface loads")
        << QStringLiteral("surfaceLoadTable")
        << QStringList { "Услов. обозн.", "Нагреваемая среда", "Характер нагрева", "Уд. мощность (Вт/см²)",
               "Материал оболочки" }
        << QList<QStringList> {
               { "X", "Вода, слабый раствор щелочей и кислот (pH 5–9)", "Кипячение до 100°C", "9,0",
                   "Медь и латунь (с покрытиями)" },
               { "J", "Вода, слабый раствор кислот (pH 5–7)", same, "15,0", stainless },
               { "P", "Вода, слабый раствор щелочей (pH 7–9)", same, "15,0", carbon },
               { "Q", "Вода, слабый раствор кислот (pH 5–7)", same, "9,5", "Алюминиевые сплавы" },
               { "S", "Воздух и пр. газы и смеси", "Спокойная газовая среда до 450°C", "2,2", carbon },
               { "T", same, "Спокойная газовая среда св. 450°C", "5,0", "Нержавеющая жаропрочная сталь" },
               { "O", same, "Движущийся воздух до 450°C, 6 м/с", "5,5", carbon },
               { "K", same, "Движущийся воздух ≥6 м/с св. 450°C", "6,5", stainless },
               { "R", same, "Воздух <6 м/с до 450°C", "3,5", carbon },
               { "N", same, "Воздух <6 м/с св. 450°C", "5,1", stainless },
               { "Z", "Жиры, масла", "Нагрев в ваннах и емкостях", "3,0", carbon },
               { "V", "Щелочь, селитровая смесь", "Плавление до 600°C", "3,5", carbon },
               { "W", "Легкоплавкие металлы", "До 450°C", "3,5", carbon },
               { "L", "Литейные формы", "Контакт с металлом до 450°C", "5,0", carbon },
               { "Y", "Металл. плиты из алюминия", "ТЭН залит, до 320°C", "13,0", carbon },
           };

    const QString seam = QStringLiteral("Шовный ТЭН");
    const QString seamless = QStringLiteral("Цельнотянутый ТЭН");
    // In this table the first column gives the pressure and the others give the element kind for
    // each medium temperature range.
    QTest::newRow("element types") << QStringLiteral("elementTypeTable")
                                   << QStringList { "Рабочее давление, МПа", "Тср. < 150 °C",
                                          "Тср. 150–400 °C", "Тср. > 400 °C" }
                                   << QList<QStringList> {
                                          { "2.0", seam, seam, seamless },
                                          { "5.0", seam, seam, seamless },
                                          { "10.0", seam, seamless, seamless },
                                          { "15.0 и выше", seamless, seamless, seamless },
                                      };
}

// Checks the column and row counts, every header text, every cell text, and a left, vertically
// centred alignment for every cell.
void TestTabTenCalc::tableCells()
{
    QFETCH(QString, tableName);
    QFETCH(QStringList, headers);
    QFETCH(QList<QStringList>, rows);

    // The tables are checked while their sections are collapsed; cell contents do not depend on
    // the section being open.
    auto *table = fixture.find<QTableWidget>(tableName);
    QVERIFY(table);
    QCOMPARE(table->columnCount(), headers.size());
    QCOMPARE(table->rowCount(), rows.size());
    for (int column = 0; column < headers.size(); ++column)
        QCOMPARE(table->horizontalHeaderItem(column)->text(), headers[column]);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < headers.size(); ++column) {
            QTableWidgetItem *item = table->item(row, column);
            // A missing item is reported with its row and column before `item->text()` is called
            // on it.
            QVERIFY2(item, qUtf8Printable(QStringLiteral("no cell %1,%2").arg(row).arg(column)));
            // `QVERIFY2` is used instead of `QCOMPARE` so that a failure message names the cell's
            // position together with both texts.
            QVERIFY2(item->text() == rows[row][column],
                qUtf8Printable(QStringLiteral("cell %1,%2 is '%3', expected '%4'")
                                   .arg(row)
                                   .arg(column)
                                   .arg(item->text(), rows[row][column])));
            // `textAlignment` returns an int, so the flags are converted to int before they are
            // compared.
            QCOMPARE(item->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
        }
    }
}

// Checks that every designation is a single letter from A to Z and that the first row's pH range
// contains U+2013.
void TestTabTenCalc::surfaceLoadDesignationsAreLatinLetters()
{
    // The designations are Latin letters, not look-alike Cyrillic ones, and
    // the pH ranges use an en dash.
    auto *table = fixture.find<QTableWidget>(QStringLiteral("surfaceLoadTable"));
    // `rowCount` must be above zero, so an empty table cannot pass the loop without checking
    // anything.
    QVERIFY(table);
    QVERIFY(table->rowCount() > 0);
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString designation = table->item(row, 0)->text();
        // Each cell must hold exactly one character; a code between 'A' and 'Z' rules out Cyrillic
        // letters that look the same.
        QCOMPARE(designation.size(), 1);
        QVERIFY2(designation.at(0).unicode() >= 'A' && designation.at(0).unicode() <= 'Z',
            qUtf8Printable(designation));
    }
    // Only the first row's medium text is checked for the en dash, in "pH 5–9".
    QVERIFY(table->item(0, 1)->text().contains(QChar(0x2013)));
}

// Pairs each table with the index of its section; `tablesShowEveryCellWithoutScrolling_data`
// reuses these rows.
void TestTabTenCalc::tablesAreSelectableButNotEditable_data()
{
    QTest::addColumn<int>("sectionIndex");
    QTest::addColumn<QString>("tableName");
    QTest::newRow("surface loads") << kSurfaceLoadTableSection << "surfaceLoadTable";
    QTest::newRow("element types") << kElementTypeTableSection << "elementTypeTable";
}

// Every cell must be selectable but not editable, and none of the usual ways to start editing may
// open an editor.
void TestTabTenCalc::tablesAreSelectableButNotEditable()
{
    QFETCH(int, sectionIndex);
    QFETCH(QString, tableName);

    // The section is expanded so that the table has a real geometry for the mouse clicks below.
    QVERIFY(expand(section(sectionIndex)));
    auto *table = fixture.find<QTableWidget>(tableName);
    QVERIFY(table);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            // Flags are checked on every cell, not just one, so that no single cell can be left
            // editable.
            const Qt::ItemFlags flags = table->item(row, column)->flags();
            QVERIFY(!(flags & Qt::ItemIsEditable));
            QVERIFY(flags & Qt::ItemIsSelectable);
        }
    }

    // Cell (1,1) exists in both tables, each of which has at least four rows and four columns.
    QTableWidgetItem *cell = table->item(1, 1);
    const QString before = cell->text();
    // The click position comes from the cell's visual rectangle, in viewport coordinates, which is
    // where the mouse events are sent.
    const QPoint centre = table->visualItemRect(cell).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(cell->isSelected());
    // A double-click, the F2 key and typed text followed by Return are the usual ways to start or
    // finish an edit in an item view.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::keyClick(table, Qt::Key_F2);
    QTest::keyClicks(table, QStringLiteral("xyz"));
    QTest::keyClick(table, Qt::Key_Return);
    // No persistent editor may be open on the cell, and the viewport may contain no QLineEdit,
    // which would be an open editor.
    QVERIFY(!table->isPersistentEditorOpen(cell));
    QVERIFY(table->viewport()->findChildren<QLineEdit *>().isEmpty());
    // Unchanged text confirms that "xyz" was not written into the cell.
    QCOMPARE(cell->text(), before);
}

// Uses the same two rows as the editing test.
void TestTabTenCalc::tablesShowEveryCellWithoutScrolling_data() { tablesAreSelectableButNotEditable_data(); }

// Checks that each table is sized to fit all its cells, so that neither scroll bar has any range.
void TestTabTenCalc::tablesShowEveryCellWithoutScrolling()
{
    QFETCH(int, sectionIndex);
    QFETCH(QString, tableName);

    QVERIFY(expand(section(sectionIndex)));
    auto *table = fixture.find<QTableWidget>(tableName);
    QVERIFY(table);
    // Fixed size policies stop the layout from stretching or shrinking the table away from its
    // size hint.
    QCOMPARE(table->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(table->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // QTRY waits for events to be processed, since showing the widget and laying it out can happen
    // after `expand` returns.
    QTRY_VERIFY(table->isVisible());
    // The table takes the size of its cells: no column wider than the
    // widest a column grows, a longer text wrapped within its cell.
    QTRY_COMPARE(table->size(), table->sizeHint());
    // A scroll bar maximum of 0 means the whole content fits inside the viewport in that
    // direction.
    QCOMPARE(table->verticalScrollBar()->maximum(), 0);
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    // Column widths are limited by the header's maximum section size, which is why long texts have
    // to wrap within their cells.
    for (int column = 0; column < table->columnCount(); ++column)
        QVERIFY(table->columnWidth(column) <= table->horizontalHeader()->maximumSectionSize());
    // The cast to QAbstractItemView makes `sizeHintForRow` callable, since QTableView declares its
    // own version as protected; each row must be at least as tall as its wrapped contents need.
    for (int row = 0; row < table->rowCount(); ++row)
        QVERIFY(table->rowHeight(row) >= static_cast<QAbstractItemView *>(table)->sizeHintForRow(row));
}

// Checks the drawing resource's format and size, then checks how it is shown scaled once its
// section is expanded.
void TestTabTenCalc::drawingLoadsFromResourceByContent()
{
    // The resource is a JPEG picture under a .png name.
    QFile resource(QStringLiteral(":/images/ten_tech.png"));
    // The first three bytes of the resource are compared with a fixed signature before any image
    // reader is used.
    QVERIFY(resource.open(QIODevice::ReadOnly));
    QVERIFY(resource.read(3) == QByteArray("\xFF\xD8\xFF"));
    resource.close();
    // With `setDecideFormatFromContent`, the reader takes its format from the file's bytes rather
    // than from the .png suffix.
    QImageReader reader(QStringLiteral(":/images/ten_tech.png"));
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    // Drawing scaled to a width of 600: 764 × 600 ÷ 787 ≈ 582.5, so the height may round to 582 or
    // 583.
    QCOMPARE(reader.size(), QSize(787, 764));

    QVERIFY(expand(section(kDrawingSection)));
    auto *drawing = fixture.find<QLabel>(QStringLiteral("drawingImage"));
    QVERIFY(drawing);
    const QPixmap shown = drawing->pixmap();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.width(), 600);
    // The tolerance of one pixel allows for either way of rounding 582.5.
    QVERIFY2(qAbs(shown.height() - 582) <= 1, qUtf8Printable(QString::number(shown.height())));
    // On success the label shows only the picture, with no error text and no red style sheet.
    QVERIFY(drawing->text().isEmpty());
    QVERIFY(drawing->styleSheet().isEmpty());
}

// Before the drawing section is first opened the label must have no picture and no text; opening
// it must decode the picture once, and keep it after the section is closed and opened again.
void TestTabTenCalc::drawingIsDecodedWhenItsSectionFirstOpens()
{
    auto *drawing = fixture.find<QLabel>(QStringLiteral("drawingImage"));
    QVERIFY(drawing);
    // A null pixmap before expansion means the image is not decoded when the page is built.
    QVERIFY(drawing->pixmap().isNull());
    QVERIFY(drawing->text().isEmpty());

    QVERIFY(expand(section(kDrawingSection)));
    const QPixmap shown = drawing->pixmap();
    // After `expand` the pixmap must already be set, so decoding happens while the section opens.
    QVERIFY(!shown.isNull());
    // The section opened to the picture's full height.
    QTRY_VERIFY(drawing->height() >= shown.height());

    // Closing and opening again keeps the same picture.
    QVERIFY(UserActions::click(section(kDrawingSection)->headerButton()));
    // The earlier header click closes the section; this call opens it again.
    QVERIFY(expand(section(kDrawingSection)));
    // The same `cacheKey` means the label still holds the same pixmap and the image was not
    // decoded a second time.
    QCOMPARE(drawing->pixmap().cacheKey(), shown.cacheKey());
}

// Rows for a missing file, an empty file and a file whose bytes are not a picture; `createFile`
// decides whether the file is written at all.
void TestTabTenCalc::missingOrEmptyDrawingShowsRedText_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("createFile");
    // Content is ignored when `createFile` is false; in that case no file exists at the path.
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("file that is no picture") << QByteArray("not a picture") << true;
}

void TestTabTenCalc::missingOrEmptyDrawingShowsRedText()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, createFile);

    // The temporary directory and its file are removed when `dir` is destroyed at the end of the
    // test.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file keeps the name ten_tech.png, which also appears in the expected error text.
    const QString path = dir.filePath(QStringLiteral("ten_tech.png"));
    if (createFile) {
        QFile file(path);
        // The QFile is closed when the if block ends, so the content has been written before the
        // page tries to read the file.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The default page is closed so that a page built from the temporary path can replace it.
    fixture.close();
    // `ignoreMessage` both hides the expected warning beginning with "❌" and makes the test fail
    // if that warning is not emitted.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌")));
    // The factory passes the path to the TabTenCalc constructor, so the page loads its drawing
    // from this file instead of the resource.
    QVERIFY(fixture.open([path] { return std::make_unique<TabTenCalc>(path); }));

    // All five sections must still be built when the drawing cannot be read.
    QCOMPARE(sections().size(), kSectionTitles.size());
    QVERIFY(expand(section(kDrawingSection)));
    auto *drawing = fixture.find<QLabel>(QStringLiteral("drawingImage"));
    QVERIFY(drawing);
    // The label shows the fixed error text in red and holds no pixmap.
    QCOMPARE(drawing->text(), kMissingDrawingText);
    QCOMPARE(drawing->styleSheet(), QStringLiteral("color: red;"));
    QVERIFY(drawing->pixmap().isNull());

    // The rest of the page still works.
    QVERIFY(expand(section(kPowerSection)));
    // A full power calculation on the same page shows that the drawing failure does not affect the
    // other sections.
    QVERIFY(typeInto(field(QStringLiteral("elementPowerHeaterPower")), QStringLiteral("10")));
    QVERIFY(typeInto(field(QStringLiteral("elementPowerElementCount")), QStringLiteral("6")));
    QVERIFY(clickVisible(QStringLiteral("elementPowerCalculate")));
    // 1700 W is the same result as the default worked example, 10 kW over 6 elements.
    QCOMPARE(text(QStringLiteral("elementPowerWattsResult")), QStringLiteral("1700"));
}

// `QTEST_MAIN` creates the application object and runs every test slot; the included moc file
// provides the meta-object code for this class, which is declared in the .cpp file.
QTEST_MAIN(TestTabTenCalc)
#include "tst_tabtencalc.moc"
