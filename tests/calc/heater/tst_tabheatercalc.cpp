#include "common/UserActions.h"
#include "calc/heater/TabHeaterCalc.h"

#include <memory>

using namespace UserActions;

namespace {
const QString kFlowThroughTitle = QStringLiteral("Расчет мощности (проточный)");
const QString kBatchTitle = QStringLiteral("Расчет мощности (погружной/фланцевый)");
const QString kPipeTitle = QStringLiteral("Скорость прохождения воздуха (проточный)");
const QString kDuctTitle = QStringLiteral("Скорость прохождения воздуха (канальный)");
const QString kSurfaceLoadTitle = QStringLiteral("Удельная мощность");
const QString kMediaPrompt = QStringLiteral("Выберите среду");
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
    void initTestCase();
    void init();
    void cleanup();

    void startsWithFiveCollapsedSectionsInOrder();
    void expandingOneSectionLeavesTheOthersClosed();
    void sectionRowsInOrder_data();
    void sectionRowsInOrder();
    void selectorsHoldTheirItems();

    void pickingAMediumFillsSpecificHeat_data();
    void pickingAMediumFillsSpecificHeat();
    void promptLeavesSpecificHeatAsTyped();
    void temperatureDifferenceFollowsEveryEdit();
    void flowThroughPower_data();
    void flowThroughPower();
    void batchPower_data();
    void batchPower();
    void specificHeatDecimalsDifferPerSection();

    void unitSwitchReexpressesTheValue_data();
    void unitSwitchReexpressesTheValue();
    void unitSwitchOfEmptyFieldRemembersTheNewUnit();
    void unitsAreRememberedPerPage();
    void actualFlowGivesNormalFlowOnEnter();
    void normalFlowGivesActualFlowWhenLeavingTheField();
    void flowConversionNeedsPositivePressureAndTemperature_data();
    void flowConversionNeedsPositivePressureAndTemperature();
    void unitSwitchDoesNotRunAFlowConversion();
    void pipeVelocity_data();
    void pipeVelocity();

    void ductVelocity_data();
    void ductVelocity();
    void ductSidesTakeWholeMillimetres();
    void surfaceLoad_data();
    void surfaceLoad();
    void elementCountTakesWholeNumbers();

    void resetsClearTheirOwnSection();

private:
    template <typename T> T *child(const QString &name) const
    {
        auto *widget = tab->findChild<T *>(name);
        if (!widget)
            qWarning("❌ no child named %s", qPrintable(name));
        return widget;
    }
    QLineEdit *field(const QString &name) const { return child<QLineEdit>(name); }
    QComboBox *combo(const QString &name) const { return child<QComboBox>(name); }
    QLabel *label(const QString &name) const { return child<QLabel>(name); }
    QPushButton *button(const QString &name) const { return child<QPushButton>(name); }
    CollapsibleSection *section(const QString &title) const;
    void openAll();
    void fill(const QList<QPair<QString, QString>> &inputs);

    std::unique_ptr<TabHeaterCalc> tab;
};

void TestTabHeaterCalc::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestTabHeaterCalc::init()
{
    tab = std::make_unique<TabHeaterCalc>();
    tab->resize(800, 700);
    tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
}

void TestTabHeaterCalc::cleanup()
{
    tab.reset();
}

CollapsibleSection *TestTabHeaterCalc::section(const QString &title) const
{
    for (CollapsibleSection *candidate : tab->findChildren<CollapsibleSection *>()) {
        if (candidate->headerButton()->text().mid(2) == title)
            return candidate;
    }
    qWarning("❌ no section %s", qPrintable(title));
    return nullptr;
}

void TestTabHeaterCalc::openAll()
{
    for (const QString &title : { kFlowThroughTitle, kBatchTitle, kPipeTitle, kDuctTitle, kSurfaceLoadTitle })
        expand(section(title));
}

// Types each text into the field of that name; an empty text leaves the
// field untouched.
void TestTabHeaterCalc::fill(const QList<QPair<QString, QString>> &inputs)
{
    for (const auto &[name, text] : inputs) {
        if (!text.isEmpty())
            typeInto(field(name), text);
    }
}

void TestTabHeaterCalc::startsWithFiveCollapsedSectionsInOrder()
{
    const QList<CollapsibleSection *> sections = tab->findChildren<CollapsibleSection *>();
    QCOMPARE(sections.size(), 5);
    const QStringList titles = { kFlowThroughTitle, kBatchTitle, kPipeTitle, kDuctTitle, kSurfaceLoadTitle };
    for (int i = 0; i < sections.size(); ++i) {
        QCOMPARE(sections.at(i)->headerButton()->text(), QStringLiteral("▶ ") + titles.at(i));
        QVERIFY(!sections.at(i)->isExpanded());
        if (i > 0)
            QVERIFY(sections.at(i - 1)->y() < sections.at(i)->y());
    }
    for (const char *result : { "flowResult", "batchResult", "pipeResult", "ductResult", "loadResult" }) {
        QVERIFY2(label(result)->text().isEmpty(), result);
        QCOMPARE(label(result)->property("class").toString(), QStringLiteral("result-label"));
    }
    for (QLineEdit *edit : tab->findChildren<QLineEdit *>())
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
    for (const char *name :
        { "flowCalculate", "batchCalculate", "pipeCalculate", "ductCalculate", "loadCalculate" })
        QCOMPARE(button(name)->text(), QStringLiteral("Рассчитать"));
    for (const char *name : { "flowReset", "batchReset", "pipeReset", "ductReset", "loadReset" })
        QCOMPARE(button(name)->text(), QStringLiteral("Сброс"));
}

void TestTabHeaterCalc::expandingOneSectionLeavesTheOthersClosed()
{
    expand(section(kPipeTitle));
    QCOMPARE(section(kPipeTitle)->headerButton()->text(), QStringLiteral("▼ ") + kPipeTitle);
    QVERIFY(field("airPressure")->isVisible());
    for (const QString &title : { kFlowThroughTitle, kBatchTitle, kDuctTitle, kSurfaceLoadTitle })
        QVERIFY2(!section(title)->isExpanded(), qPrintable(title));
    QVERIFY(!field("flowSpecificHeat")->isVisible());
}

void TestTabHeaterCalc::sectionRowsInOrder_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("flow-through") << "flowSection"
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
    QTest::newRow("pipe") << "pipeSection"
                          << QStringList { QStringLiteral("Диаметр трубопровода"),
                                 QStringLiteral("Давление воздуха"), QStringLiteral("Температура воздуха"),
                                 QStringLiteral("Расход воздуха (текущий)"),
                                 QStringLiteral("Расход воздуха (приведённый)") };
    QTest::newRow("duct") << "ductSection"
                          << QStringList { QStringLiteral("Приведённый расход воздуха (Nm³/ч)"),
                                 QStringLiteral("Ширина канала L (мм)"),
                                 QStringLiteral("Высота канала H (мм)") };
    QTest::newRow("surface load") << "loadSection"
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
    auto *form = child<QWidget>(container)->findChild<QFormLayout *>();
    QVERIFY(form);
    QCOMPARE(rowLabels(form), labels);
}

void TestTabHeaterCalc::selectorsHoldTheirItems()
{
    for (const char *name : { "flowMedia", "batchMedia" }) {
        QComboBox *media = combo(name);
        QCOMPARE(media->count(), 75);
        QCOMPARE(media->itemText(0), kMediaPrompt);
        QCOMPARE(media->itemText(1), QStringLiteral("Азот"));
        QCOMPARE(media->itemText(74), QStringLiteral("Эфир"));
        QCOMPARE(media->currentIndex(), 0);
        QVERIFY(!media->isEditable());
        QVERIFY(
            media->findText(QStringLiteral("Пар")) < media->findText(QStringLiteral("Парафин (расплав)")));
        int chlorine = 0;
        for (int i = 0; i < media->count(); ++i)
            chlorine += media->itemText(i) == QStringLiteral("Хлор");
        QCOMPARE(chlorine, 1);
    }
    for (const char *name : { "flowMargin", "batchMargin" }) {
        QComboBox *margin = combo(name);
        QCOMPARE(margin->count(), 3);
        QCOMPARE((QStringList { margin->itemText(0), margin->itemText(1), margin->itemText(2) }),
            (QStringList { "0", "15", "20" }));
        QCOMPARE(margin->currentText(), QStringLiteral("20"));
        QVERIFY(!margin->isEditable());
    }
    QComboBox *pipe = combo("pipeSize");
    QCOMPARE(pipe->count(), 21);
    QCOMPARE(pipe->currentText(), QStringLiteral("DN6"));
    QStringList sizes;
    for (int i = 0; i < pipe->count(); ++i)
        sizes << pipe->itemText(i);
    QCOMPARE(sizes,
        (QStringList { "DN6", "DN8", "DN10", "DN15", "DN20", "DN25", "DN32", "DN40", "DN50", "DN65", "DN80",
            "DN100", "DN125", "DN150", "DN200", "DN250", "DN300", "DN350", "DN400", "DN450", "DN500" }));

    QCOMPARE(combo("airPressureUnit")->currentText(), QStringLiteral("kPa"));
    QCOMPARE(combo("airPressureUnit")->count(), 5);
    QCOMPARE(combo("airTemperatureUnit")->currentText(), QStringLiteral("°C"));
    QCOMPARE(combo("airTemperatureUnit")->count(), 3);
    QCOMPARE(combo("actualFlowUnit")->currentText(), QStringLiteral("m³/min"));
    QCOMPARE(combo("actualFlowUnit")->count(), 4);
    QCOMPARE(combo("normalFlowUnit")->currentText(), QStringLiteral("Nm³/min"));
    QCOMPARE(combo("normalFlowUnit")->itemText(3), QStringLiteral("SCFM (@0°C/32°F)"));
    for (QComboBox *box : tab->findChildren<QComboBox *>())
        QVERIFY2(!box->isEditable(), qPrintable(box->objectName()));
}

void TestTabHeaterCalc::pickingAMediumFillsSpecificHeat_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<QString>("specificHeat");

    QTest::newRow("water, flow-through") << "flow" << QStringLiteral("Вода") << "4.200";
    QTest::newRow("hydrogen, flow-through") << "flow" << QStringLiteral("Водород") << "14.400";
    QTest::newRow("acetone, flow-through") << "flow" << QStringLiteral("Ацетон") << "2.152";
    QTest::newRow("last medium, flow-through") << "flow" << QStringLiteral("Эфир") << "2.105";
    // A value written by the page is not cut to the field's 2 decimals.
    QTest::newRow("acetone, immersion") << "batch" << QStringLiteral("Ацетон") << "2.152";
    QTest::newRow("misspelt name as stored, immersion")
        << "batch" << QStringLiteral("Укусусная кислота") << "2.180";
}

void TestTabHeaterCalc::pickingAMediumFillsSpecificHeat()
{
    QFETCH(QString, prefix);
    QFETCH(QString, medium);
    QFETCH(QString, specificHeat);
    openAll();
    choose(combo(prefix + "Media"), medium);
    QCOMPARE(field(prefix + "SpecificHeat")->text(), specificHeat);
    const QString other = prefix == "flow" ? QStringLiteral("batch") : QStringLiteral("flow");
    QVERIFY(field(other + "SpecificHeat")->text().isEmpty());
}

void TestTabHeaterCalc::promptLeavesSpecificHeatAsTyped()
{
    openAll();
    choose(combo("flowMedia"), QStringLiteral("Вода"));
    clearByHand(field("flowSpecificHeat"));
    typeInto(field("flowSpecificHeat"), "3.9");
    choose(combo("flowMedia"), kMediaPrompt);
    QCOMPARE(field("flowSpecificHeat")->text(), QStringLiteral("3.9"));

    // The hand-typed value is what the power is computed from.
    typeInto(field("flowDeltaT"), "10");
    typeInto(field("flowMassFlow"), "3600");
    choose(combo("flowMargin"), "0");
    click(button("flowCalculate"));
    QCOMPARE(label("flowResult")->text(), QStringLiteral("39.00 кВт"));
}

void TestTabHeaterCalc::temperatureDifferenceFollowsEveryEdit()
{
    openAll();
    for (const QString prefix : { "flow", "batch" }) {
        typeInto(field(prefix + "StartTemperature"), "20");
        QVERIFY(field(prefix + "DeltaT")->text().isEmpty());
        typeInto(field(prefix + "EndTemperature"), "8");
        QCOMPARE(field(prefix + "DeltaT")->text(), QStringLiteral("-12.0"));
        typeInto(field(prefix + "EndTemperature"), "0");
        QCOMPARE(field(prefix + "DeltaT")->text(), QStringLiteral("60.0"));
        typeInto(field(prefix + "StartTemperature"), ",5");
        QCOMPARE(field(prefix + "StartTemperature")->text(), QStringLiteral("20.5"));
        QCOMPARE(field(prefix + "DeltaT")->text(), QStringLiteral("59.5"));

        clearByHand(field(prefix + "StartTemperature"));
        QCOMPARE(field(prefix + "DeltaT")->text(), QStringLiteral("59.5"));
        typeInto(field(prefix + "StartTemperature"), "-");
        QCOMPARE(field(prefix + "DeltaT")->text(), QStringLiteral("59.5"));
        typeInto(field(prefix + "StartTemperature"), "10");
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
    QTest::newRow("cooling 80 to 20 °C gives negative power") << water << "80"
                                                              << "20"
                                                              << ""
                                                              << "1000"
                                                              << "20"
                                                              << "-84.00 кВт";
    QTest::newRow("difference typed by hand") << water << ""
                                              << ""
                                              << "60"
                                              << "1000"
                                              << "20"
                                              << "84.00 кВт";
    QTest::newRow("large values without grouping") << water << ""
                                                   << ""
                                                   << "1000"
                                                   << "100000"
                                                   << "20"
                                                   << "140000.00 кВт";
    QTest::newRow("no flow") << water << "20"
                             << "80"
                             << ""
                             << ""
                             << "20"
                             << "0.00 кВт";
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
    expand(section(kFlowThroughTitle));
    if (medium != kMediaPrompt)
        choose(combo("flowMedia"), medium);
    fill({ { "flowStartTemperature", start }, { "flowEndTemperature", end }, { "flowDeltaT", deltaT },
        { "flowMassFlow", massFlow } });
    if (margin != QStringLiteral("20"))
        choose(combo("flowMargin"), margin);
    click(button("flowCalculate"));
    QCOMPARE(label("flowResult")->text(), expected);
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
    expand(section(kBatchTitle));
    fill({ { "batchSpecificHeat", specificHeat }, { "batchDeltaT", deltaT }, { "batchVolume", volume },
        { "batchDensity", density }, { "batchHeatingTime", hours } });
    if (margin != QStringLiteral("20"))
        choose(combo("batchMargin"), margin);
    click(button("batchCalculate"));
    QCOMPARE(label("batchResult")->text(), expected);
}

void TestTabHeaterCalc::specificHeatDecimalsDifferPerSection()
{
    openAll();
    typeInto(field("flowSpecificHeat"), "2.1529");
    QCOMPARE(field("flowSpecificHeat")->text(), QStringLiteral("2.152"));
    typeInto(field("batchSpecificHeat"), "2.152");
    QCOMPARE(field("batchSpecificHeat")->text(), QStringLiteral("2.15"));
}

void TestTabHeaterCalc::unitSwitchReexpressesTheValue_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typedUnit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("0 kPa to psi") << "airPressure"
                                  << "kPa"
                                  << "0" << QStringList { "psi" } << QStringList { "-0.004" };
    QTest::newRow("0 psi to kPa") << "airPressure"
                                  << "psi"
                                  << "0" << QStringList { "kPa" } << QStringList { "0.028" };
    QTest::newRow("1 MPa to bar") << "airPressure"
                                  << "MPa"
                                  << "1" << QStringList { "bar" } << QStringList { "10.000" };
    QTest::newRow("100 kPa to Pa") << "airPressure"
                                   << "kPa"
                                   << "100" << QStringList { "Pa" } << QStringList { "100000.000" };
    QTest::newRow("20 °C to °F, then K")
        << "airTemperature" << QStringLiteral("°C") << "20" << QStringList { QStringLiteral("°F"), "K" }
        << QStringList { "68.00", "293.15" };
    QTest::newRow("1 m³/min to CFM") << "actualFlow" << QStringLiteral("m³/min") << "1"
                                     << QStringList { "CFM" } << QStringList { "35.315" };
    QTest::newRow("1 m³/h to l/min") << "actualFlow" << QStringLiteral("m³/h") << "1"
                                     << QStringList { "l/min" } << QStringList { "16.667" };
    QTest::newRow("60 Nm³/h to Nm³/min")
        << "normalFlow" << QStringLiteral("Nm³/h") << "60" << QStringList { QStringLiteral("Nm³/min") }
        << QStringList { "1.000" };
    QTest::newRow("1 Nm³/min to SCFM")
        << "normalFlow" << QStringLiteral("Nm³/min") << "1"
        << QStringList { QStringLiteral("SCFM (@0°C/32°F)") } << QStringList { "35.315" };
}

void TestTabHeaterCalc::unitSwitchReexpressesTheValue()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, typedUnit);
    QFETCH(QString, typed);
    QFETCH(QStringList, units);
    QFETCH(QStringList, shown);
    expand(section(kPipeTitle));
    QComboBox *unit = combo(fieldName + "Unit");
    if (unit->currentText() != typedUnit)
        choose(unit, typedUnit);
    typeInto(field(fieldName), typed);
    for (int i = 0; i < units.size(); ++i) {
        choose(unit, units.at(i));
        QCOMPARE(field(fieldName)->text(), shown.at(i));
    }
}

void TestTabHeaterCalc::unitSwitchOfEmptyFieldRemembersTheNewUnit()
{
    expand(section(kPipeTitle));
    choose(combo("airPressureUnit"), "MPa");
    QVERIFY(field("airPressure")->text().isEmpty());
    typeInto(field("airPressure"), "1");
    choose(combo("airPressureUnit"), "bar");
    QCOMPARE(field("airPressure")->text(), QStringLiteral("10.000"));

    // Stepping through the list with the arrow keys converts at every item
    // passed on the way.
    clearByHand(field("actualFlow"));
    typeInto(field("actualFlow"), "120");
    stepTo(combo("actualFlowUnit"), QStringLiteral("m³/h"));
    QCOMPARE(field("actualFlow")->text(), QStringLiteral("7200.000"));
    stepTo(combo("actualFlowUnit"), QStringLiteral("l/min"));
    QCOMPARE(field("actualFlow")->text(), QStringLiteral("120000.000"));
}

void TestTabHeaterCalc::unitsAreRememberedPerPage()
{
    expand(section(kPipeTitle));
    choose(combo("airPressureUnit"), "MPa");

    TabHeaterCalc other;
    other.show();
    expand(other.findChildren<CollapsibleSection *>().at(2));
    auto *otherPressure = other.findChild<QLineEdit *>("airPressure");
    typeInto(otherPressure, "1");
    choose(other.findChild<QComboBox *>("airPressureUnit"), "bar");
    // 1 kPa gauge is 0.010 bar gauge; from MPa it would have been 10.000.
    QCOMPARE(otherPressure->text(), QStringLiteral("0.010"));
}

void TestTabHeaterCalc::actualFlowGivesNormalFlowOnEnter()
{
    expand(section(kPipeTitle));
    fill({ { "airPressure", "100" }, { "airTemperature", "20" }, { "actualFlow", "10" } });
    QVERIFY(field("normalFlow")->text().isEmpty());
    pressEnter(field("actualFlow"));
    QCOMPARE(field("normalFlow")->text(), QStringLiteral("18.514"));

    choose(combo("normalFlowUnit"), QStringLiteral("Nm³/h"));
    QCOMPARE(field("normalFlow")->text(), QStringLiteral("1110.840"));
    clearByHand(field("actualFlow"));
    typeInto(field("actualFlow"), "600");
    choose(combo("actualFlowUnit"), QStringLiteral("m³/h"));
    QCOMPARE(field("actualFlow")->text(), QStringLiteral("36000.000"));
    clearByHand(field("actualFlow"));
    typeInto(field("actualFlow"), "600");
    pressEnter(field("actualFlow"));
    // 600 m³/h is 10 m³/min: 18.5137 Nm³/min, computed afresh and shown in
    // Nm³/h (the unit switch above converted the rounded 18.514).
    QCOMPARE(field("normalFlow")->text(), QStringLiteral("1110.820"));
}

void TestTabHeaterCalc::normalFlowGivesActualFlowWhenLeavingTheField()
{
    expand(section(kPipeTitle));
    fill({ { "airPressure", "100" }, { "airTemperature", "20" }, { "normalFlow", "18.51" } });
    // Leaving the changed field finishes the edit as Enter does.
    field("airPressure")->setFocus();
    QTRY_VERIFY(!field("normalFlow")->hasFocus());
    QCOMPARE(field("actualFlow")->text(), QStringLiteral("9.998"));

    clearByHand(field("normalFlow"));
    typeInto(field("normalFlow"), "37.03");
    pressEnter(field("normalFlow"));
    QCOMPARE(field("actualFlow")->text(), QStringLiteral("20.001"));
}

void TestTabHeaterCalc::flowConversionNeedsPositivePressureAndTemperature_data()
{
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("temperature");

    QTest::newRow("gauge pressure 0") << "0"
                                      << "20";
    QTest::newRow("0 °C") << "100"
                          << "0";
    QTest::newRow("negative Celsius") << "100"
                                      << "-5";
    QTest::newRow("pressure empty") << ""
                                    << "20";
    QTest::newRow("temperature empty") << "100"
                                       << "";
}

void TestTabHeaterCalc::flowConversionNeedsPositivePressureAndTemperature()
{
    QFETCH(QString, pressure);
    QFETCH(QString, temperature);
    expand(section(kPipeTitle));
    fill({ { "airPressure", pressure }, { "airTemperature", temperature }, { "actualFlow", "10" },
        { "normalFlow", "5" } });
    pressEnter(field("actualFlow"));
    QCOMPARE(field("normalFlow")->text(), QStringLiteral("5"));
    pressEnter(field("normalFlow"));
    QCOMPARE(field("actualFlow")->text(), QStringLiteral("10"));
}

void TestTabHeaterCalc::unitSwitchDoesNotRunAFlowConversion()
{
    expand(section(kPipeTitle));
    fill({ { "airPressure", "100" }, { "airTemperature", "20" }, { "actualFlow", "10" } });
    pressEnter(field("actualFlow"));
    QCOMPARE(field("normalFlow")->text(), QStringLiteral("18.514"));
    clearByHand(field("normalFlow"));

    choose(combo("actualFlowUnit"), QStringLiteral("m³/h"));
    choose(combo("airPressureUnit"), "bar");
    choose(combo("airTemperatureUnit"), "K");
    choose(combo("normalFlowUnit"), QStringLiteral("Nm³/h"));
    QCOMPARE(field("actualFlow")->text(), QStringLiteral("600.000"));
    QCOMPARE(field("airPressure")->text(), QStringLiteral("1.000"));
    QCOMPARE(field("airTemperature")->text(), QStringLiteral("293.15"));
    QVERIFY(field("normalFlow")->text().isEmpty());
}

void TestTabHeaterCalc::pipeVelocity_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("flowUnit");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("expected");

    QTest::newRow("DN50 at 10 m³/min") << "DN50" << QStringLiteral("m³/min") << "10"
                                       << "71.44 м/с";
    QTest::newRow("DN50 at 600 m³/h") << "DN50" << QStringLiteral("m³/h") << "600"
                                      << "71.44 м/с";
    QTest::newRow("DN500 at 10 m³/min") << "DN500" << QStringLiteral("m³/min") << "10"
                                        << "0.90 м/с";
    QTest::newRow("DN6 at 0.1 m³/min") << "DN6" << QStringLiteral("m³/min") << "0.1"
                                       << "43.31 м/с";
    QTest::newRow("empty flow") << "DN50" << QStringLiteral("m³/min") << ""
                                << "0.00 м/с";
}

void TestTabHeaterCalc::pipeVelocity()
{
    QFETCH(QString, size);
    QFETCH(QString, flowUnit);
    QFETCH(QString, flow);
    QFETCH(QString, expected);
    expand(section(kPipeTitle));
    if (size != QStringLiteral("DN6"))
        choose(combo("pipeSize"), size);
    if (flowUnit != combo("actualFlowUnit")->currentText())
        choose(combo("actualFlowUnit"), flowUnit);
    fill({ { "actualFlow", flow } });
    click(button("pipeCalculate"));
    QCOMPARE(label("pipeResult")->text(), expected);
}

void TestTabHeaterCalc::ductVelocity_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("expected");

    QTest::newRow("3600 Nm³/h through 1000 × 500 mm") << "3600"
                                                      << "1000"
                                                      << "500"
                                                      << "2.00 м/с";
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
    expand(section(kDuctTitle));
    fill({ { "ductFlow", flow }, { "ductWidth", width }, { "ductHeight", height } });
    click(button("ductCalculate"));
    QCOMPARE(label("ductResult")->text(), expected);
}

void TestTabHeaterCalc::ductSidesTakeWholeMillimetres()
{
    expand(section(kDuctTitle));
    typeInto(field("ductWidth"), "100001");
    QCOMPARE(field("ductWidth")->text(), QStringLiteral("10000"));
    typeInto(field("ductHeight"), "12a");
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
    QTest::newRow("bend radius 0") << "10"
                                   << "1000"
                                   << "10"
                                   << "3"
                                   << "0"
                                   << "5.31 Вт/см²";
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
    expand(section(kSurfaceLoadTitle));
    fill({ { "loadPower", power }, { "loadNozzleDistance", distance }, { "loadElementDiameter", diameter },
        { "loadElementCount", count }, { "loadBendRadius", radius } });
    click(button("loadCalculate"));
    QCOMPARE(label("loadResult")->text(), expected);
}

void TestTabHeaterCalc::elementCountTakesWholeNumbers()
{
    expand(section(kSurfaceLoadTitle));
    typeInto(field("loadElementCount"), "10000");
    QCOMPARE(field("loadElementCount")->text(), QStringLiteral("1000"));
    clearByHand(field("loadElementCount"));
    // The separator key still puts a point in, but no digit may follow it.
    typeInto(field("loadElementCount"), "2.5");
    QCOMPARE(field("loadElementCount")->text(), QStringLiteral("2."));
}

void TestTabHeaterCalc::resetsClearTheirOwnSection()
{
    openAll();
    choose(combo("flowMedia"), QStringLiteral("Вода"));
    fill({ { "flowStartTemperature", "20" }, { "flowEndTemperature", "80" }, { "flowMassFlow", "1000" } });
    choose(combo("flowMargin"), "0");
    click(button("flowCalculate"));
    choose(combo("batchMedia"), QStringLiteral("Вода"));
    fill({ { "batchStartTemperature", "20" }, { "batchEndTemperature", "80" }, { "batchVolume", "1" },
        { "batchDensity", "1000" }, { "batchHeatingTime", "2" } });
    choose(combo("batchMargin"), "15");
    click(button("batchCalculate"));
    choose(combo("pipeSize"), "DN50");
    choose(combo("actualFlowUnit"), QStringLiteral("m³/h"));
    fill({ { "airPressure", "100" }, { "airTemperature", "20" }, { "actualFlow", "600" } });
    pressEnter(field("actualFlow"));
    QCOMPARE(field("normalFlow")->text(), QStringLiteral("18.514"));
    click(button("pipeCalculate"));
    fill({ { "ductFlow", "3600" }, { "ductWidth", "1000" }, { "ductHeight", "500" } });
    click(button("ductCalculate"));
    fill({ { "loadPower", "10" }, { "loadNozzleDistance", "1000" }, { "loadElementDiameter", "10" },
        { "loadElementCount", "3" }, { "loadBendRadius", "50" } });
    click(button("loadCalculate"));
    QCOMPARE(label("flowResult")->text(), QStringLiteral("70.00 кВт"));

    click(button("flowReset"));
    QCOMPARE(combo("flowMedia")->currentText(), kMediaPrompt);
    QCOMPARE(combo("flowMargin")->currentText(), QStringLiteral("20"));
    for (const char *name :
        { "flowSpecificHeat", "flowStartTemperature", "flowEndTemperature", "flowDeltaT", "flowMassFlow" })
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(label("flowResult")->text().isEmpty());
    QCOMPARE(label("batchResult")->text(), QStringLiteral("40.25 кВт"));
    QCOMPARE(field("batchSpecificHeat")->text(), QStringLiteral("4.200"));

    click(button("batchReset"));
    QCOMPARE(combo("batchMedia")->currentText(), kMediaPrompt);
    QCOMPARE(combo("batchMargin")->currentText(), QStringLiteral("20"));
    for (const char *name : { "batchSpecificHeat", "batchStartTemperature", "batchEndTemperature",
             "batchDeltaT", "batchVolume", "batchDensity", "batchHeatingTime" })
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(label("batchResult")->text().isEmpty());

    QCOMPARE(label("pipeResult")->text(), QStringLiteral("71.44 м/с"));
    click(button("pipeReset"));
    for (const char *name : { "airPressure", "airTemperature", "actualFlow", "normalFlow" })
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(label("pipeResult")->text().isEmpty());
    QCOMPARE(combo("pipeSize")->currentText(), QStringLiteral("DN50"));
    QCOMPARE(combo("actualFlowUnit")->currentText(), QStringLiteral("m³/h"));
    // The remembered unit survives the reset too: 60 m³/h is 1 m³/min.
    typeInto(field("actualFlow"), "60");
    choose(combo("actualFlowUnit"), QStringLiteral("m³/min"));
    QCOMPARE(field("actualFlow")->text(), QStringLiteral("1.000"));

    QCOMPARE(label("ductResult")->text(), QStringLiteral("2.00 м/с"));
    click(button("ductReset"));
    for (const char *name : { "ductFlow", "ductWidth", "ductHeight" })
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(label("ductResult")->text().isEmpty());

    QCOMPARE(label("loadResult")->text(), QStringLiteral("4.92 Вт/см²"));
    click(button("loadReset"));
    for (const char *name :
        { "loadPower", "loadNozzleDistance", "loadElementDiameter", "loadElementCount", "loadBendRadius" })
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(label("loadResult")->text().isEmpty());
}

QTEST_MAIN(TestTabHeaterCalc)
#include "tst_tabheatercalc.moc"
