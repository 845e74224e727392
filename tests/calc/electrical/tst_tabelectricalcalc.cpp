#include "calc/electrical/TabElectricalCalc.h"
#include "common/UserActions.h"

#include <QRadioButton>

#include <algorithm>
#include <memory>

using namespace UserActions;

namespace {
const QString kInputError = QStringLiteral("Ошибка: проверьте ввод!");
const QString kThreePhase = QStringLiteral("Переменный ток (трехфазная сеть)");
const QString kSinglePhase = QStringLiteral("Переменный ток (однофазная сеть)");
const QString kDirectCurrent = QStringLiteral("Постоянный ток");
const QString kNetworkLabel = QStringLiteral("Тип питающей сети");
const QString kPowerLabel = QStringLiteral("Мощность (P, кВт):");
const QString kVoltageLabel = QStringLiteral("Напряжение (U, В):");
const QString kResistanceLabel = QStringLiteral("Сопротивление (R, Ом):");
const QString kPowerFactorLabel = QStringLiteral("Коэффициент мощности (cos φ):");
} // namespace

// The "Электрика" page driven as a user would, under a Russian locale so a
// comma would show up wherever a number were written with the locale.
class TestTabElectricalCalc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsCollapsedInPowerVoltageModeOnThreePhase();
    void calculatesFromTypedValues_data();
    void calculatesFromTypedValues();
    void modeChangeShowsItsRowsAndKeepsTypedValues();
    void networkChangeDoesNotRecompute();
    void resetClearsEveryFieldAndTheResultButKeepsMode();
    void separatorKeysGivePointsUnderRussianLocale();

private:
    template <typename T> T *child(const QString &name) const
    {
        auto *widget = tab->findChild<T *>(name);
        if (!widget)
            qWarning("❌ no child named %s", qPrintable(name));
        return widget;
    }
    QLineEdit *field(const QString &name) const { return child<QLineEdit>(name); }
    QLabel *result() const { return child<QLabel>(QStringLiteral("resultLabel")); }
    QFormLayout *form() const { return tab->findChild<QFormLayout *>(); }
    void chooseMode(const QString &optionName);

    std::unique_ptr<TabElectricalCalc> tab;
};

void TestTabElectricalCalc::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestTabElectricalCalc::init()
{
    tab = std::make_unique<TabElectricalCalc>();
    tab->resize(700, 600);
    tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
    expand(tab->findChild<CollapsibleSection *>());
}

void TestTabElectricalCalc::cleanup()
{
    tab.reset();
}

void TestTabElectricalCalc::chooseMode(const QString &optionName)
{
    auto *option = child<QRadioButton>(optionName);
    clickOption(option);
    QVERIFY(option->isChecked());
}

void TestTabElectricalCalc::startsCollapsedInPowerVoltageModeOnThreePhase()
{
    TabElectricalCalc fresh;
    auto *section = fresh.findChild<CollapsibleSection *>();
    QVERIFY(section);
    QCOMPARE(fresh.findChildren<CollapsibleSection *>().size(), 1);
    QVERIFY(!section->isExpanded());
    QCOMPARE(section->headerButton()->text(), QStringLiteral("▶ Расчёт тока"));

    const QList<QRadioButton *> options = fresh.findChildren<QRadioButton *>();
    QCOMPARE(options.size(), 3);
    QCOMPARE(options.at(0)->text(), QStringLiteral("Расчёт тока по мощности и напряжению"));
    QCOMPARE(options.at(1)->text(), QStringLiteral("Расчёт тока по мощности и сопротивлению"));
    QCOMPARE(options.at(2)->text(), QStringLiteral("Расчёт тока по напряжению и сопротивлению"));
    QVERIFY(options.at(0)->isChecked());

    auto *network = fresh.findChild<QComboBox *>(QStringLiteral("networkCombo"));
    QCOMPARE(network->count(), 3);
    QCOMPARE(network->itemText(0), kSinglePhase);
    QCOMPARE(network->itemText(1), kThreePhase);
    QCOMPARE(network->itemText(2), kDirectCurrent);
    QCOMPARE(network->currentText(), kThreePhase);
    QVERIFY(!network->isEditable());

    const auto *rows = fresh.findChild<QFormLayout *>();
    QCOMPARE(rowLabels(rows), (QStringList { kNetworkLabel, kPowerLabel, kVoltageLabel, kPowerFactorLabel }));
    QCOMPARE(rowFields(rows),
        (QList<QWidget *> { network, fresh.findChild<QLineEdit *>("powerField"),
            fresh.findChild<QLineEdit *>("voltageField"),
            fresh.findChild<QLineEdit *>("powerFactorField") }));
    QVERIFY(fresh.findChild<QLabel *>("resultLabel")->text().isEmpty());
    QCOMPARE(fresh.findChild<QPushButton *>("calculateButton")->text(), QStringLiteral("Рассчитать"));
    QCOMPARE(fresh.findChild<QPushButton *>("resetButton")->text(), QStringLiteral("Сбросить"));
}

void TestTabElectricalCalc::calculatesFromTypedValues_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("network");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<QString>("resistance");
    QTest::addColumn<QString>("powerFactor");
    QTest::addColumn<QString>("expected");

    const QString pv = QStringLiteral("powerVoltageOption");
    const QString pr = QStringLiteral("powerResistanceOption");
    const QString vr = QStringLiteral("voltageResistanceOption");
    const QString none;
    const auto current = [](const char *amps) { return QStringLiteral("Рассчетный ток: %1 А").arg(amps); };

    QTest::newRow("three-phase 10 kW 400 V") << pv << kThreePhase << "10"
                                             << "400" << none << "0.8" << current("18.04");
    QTest::newRow("single-phase 10 kW 400 V") << pv << kSinglePhase << "10"
                                              << "400" << none << "0.8" << current("31.25");
    QTest::newRow("direct current 10 kW 400 V") << pv << kDirectCurrent << "10"
                                                << "400" << none << "0.8" << current("25.00");
    QTest::newRow("large power without grouping") << pv << kDirectCurrent << "1000000"
                                                  << "1" << none << "1" << current("1000000000.00");
    QTest::newRow("power and resistance") << pr << none << "2" << none << "50" << none << current("6.32");
    QTest::newRow("voltage and resistance") << vr << none << none << "230"
                                            << "100" << none << current("2.30");
    QTest::newRow("no power gives zero current") << pv << kSinglePhase << "0"
                                                 << "230" << none << "1" << current("0.00");

    QTest::newRow("cos φ empty on direct current") << pv << kDirectCurrent << "10"
                                                   << "400" << none << none << kInputError;
    QTest::newRow("power empty") << pv << kThreePhase << none << "400" << none << "0.8" << kInputError;
    QTest::newRow("voltage is a lone point") << pv << kThreePhase << "10"
                                             << "." << none << "0.8" << kInputError;
    QTest::newRow("resistance empty") << pr << none << "2" << none << none << none << kInputError;
    QTest::newRow("voltage empty, resistance given")
        << vr << none << none << none << "100" << none << kInputError;

    // Zero divisors would give an infinite or undefined current.
    QTest::newRow("zero voltage") << pv << kThreePhase << "10"
                                  << "0" << none << "0.8" << kInputError;
    QTest::newRow("zero voltage on direct current") << pv << kDirectCurrent << "10"
                                                    << "0" << none << "0.8" << kInputError;
    QTest::newRow("zero power factor") << pv << kSinglePhase << "10"
                                       << "230" << none << "0" << kInputError;
    QTest::newRow("zero power and zero voltage") << pv << kThreePhase << "0"
                                                 << "0" << none << "0.8" << kInputError;
    QTest::newRow("zero resistance with power") << pr << none << "2" << none << "0" << none << kInputError;
    QTest::newRow("zero resistance with voltage") << vr << none << none << "230"
                                                  << "0.00" << none << kInputError;
}

void TestTabElectricalCalc::calculatesFromTypedValues()
{
    QFETCH(QString, option);
    QFETCH(QString, network);
    QFETCH(QString, power);
    QFETCH(QString, voltage);
    QFETCH(QString, resistance);
    QFETCH(QString, powerFactor);
    QFETCH(QString, expected);

    chooseMode(option);
    if (!network.isEmpty())
        choose(child<QComboBox>(QStringLiteral("networkCombo")), network);
    const QList<QPair<QString, QString>> inputs = { { QStringLiteral("powerField"), power },
        { QStringLiteral("voltageField"), voltage }, { QStringLiteral("resistanceField"), resistance },
        { QStringLiteral("powerFactorField"), powerFactor } };
    for (const auto &[name, text] : inputs) {
        if (!text.isEmpty()) {
            QVERIFY2(field(name)->isVisible(), qPrintable(name));
            typeInto(field(name), text);
        }
    }
    click(child<QPushButton>(QStringLiteral("calculateButton")));
    QCOMPARE(result()->text(), expected);
}

void TestTabElectricalCalc::modeChangeShowsItsRowsAndKeepsTypedValues()
{
    typeInto(field("powerField"), "10");
    typeInto(field("voltageField"), "400");

    chooseMode("powerResistanceOption");
    QCOMPARE(rowLabels(form()), (QStringList { kPowerLabel, kResistanceLabel }));
    QVERIFY(!field("voltageField")->isVisible());
    QVERIFY(!field("powerFactorField")->isVisible());
    QVERIFY(!child<QComboBox>("networkCombo")->isVisible());
    QVERIFY(field("resistanceField")->isVisible());
    typeInto(field("resistanceField"), "50");

    chooseMode("voltageResistanceOption");
    QCOMPARE(rowLabels(form()), (QStringList { kVoltageLabel, kResistanceLabel }));
    QVERIFY(!field("powerField")->isVisible());
    QCOMPARE(field("voltageField")->text(), QStringLiteral("400"));
    QCOMPARE(field("resistanceField")->text(), QStringLiteral("50"));

    chooseMode("powerVoltageOption");
    QCOMPARE(
        rowLabels(form()), (QStringList { kNetworkLabel, kPowerLabel, kVoltageLabel, kPowerFactorLabel }));
    QCOMPARE(field("powerField")->text(), QStringLiteral("10"));
    QCOMPARE(field("voltageField")->text(), QStringLiteral("400"));
    QVERIFY(!field("resistanceField")->isVisible());
    // Old row labels are gone, not just hidden.
    const QList<QLabel *> labels = tab->findChildren<QLabel *>();
    QVERIFY(std::none_of(
        labels.begin(), labels.end(), [](const QLabel *label) { return label->text() == kResistanceLabel; }));
}

void TestTabElectricalCalc::networkChangeDoesNotRecompute()
{
    typeInto(field("powerField"), "10");
    typeInto(field("voltageField"), "400");
    typeInto(field("powerFactorField"), "0.8");
    click(child<QPushButton>("calculateButton"));
    QCOMPARE(result()->text(), QStringLiteral("Рассчетный ток: 18.04 А"));

    choose(child<QComboBox>("networkCombo"), kSinglePhase);
    QCOMPARE(result()->text(), QStringLiteral("Рассчетный ток: 18.04 А"));
    chooseMode("powerResistanceOption");
    QCOMPARE(result()->text(), QStringLiteral("Рассчетный ток: 18.04 А"));

    chooseMode("powerVoltageOption");
    click(child<QPushButton>("calculateButton"));
    QCOMPARE(result()->text(), QStringLiteral("Рассчетный ток: 31.25 А"));
}

void TestTabElectricalCalc::resetClearsEveryFieldAndTheResultButKeepsMode()
{
    typeInto(field("powerField"), "10");
    typeInto(field("voltageField"), "400");
    typeInto(field("powerFactorField"), "0.8");
    chooseMode("voltageResistanceOption");
    typeInto(field("resistanceField"), "100");
    click(child<QPushButton>("calculateButton"));
    QCOMPARE(result()->text(), QStringLiteral("Рассчетный ток: 4.00 А"));

    click(child<QPushButton>("resetButton"));
    for (const char *name : { "powerField", "voltageField", "resistanceField", "powerFactorField" })
        QVERIFY2(field(name)->text().isEmpty(), name);
    QVERIFY(result()->text().isEmpty());
    QVERIFY(child<QRadioButton>("voltageResistanceOption")->isChecked());
    QCOMPARE(rowLabels(form()), (QStringList { kVoltageLabel, kResistanceLabel }));

    // After a reset the fraction field again turns a lone 0 into "0.".
    chooseMode("powerVoltageOption");
    typeInto(field("powerFactorField"), "0");
    QCOMPARE(field("powerFactorField")->text(), QStringLiteral("0."));
}

void TestTabElectricalCalc::separatorKeysGivePointsUnderRussianLocale()
{
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    typeInto(field("powerField"), "2,5");
    QCOMPARE(field("powerField")->text(), QStringLiteral("2.5"));
    typeInto(field("voltageField"), "230/5");
    QCOMPARE(field("voltageField")->text(), QStringLiteral("230.5"));
    typeInto(field("powerFactorField"), "0,9");
    QCOMPARE(field("powerFactorField")->text(), QStringLiteral("0.9"));
    choose(child<QComboBox>("networkCombo"), kSinglePhase);
    click(child<QPushButton>("calculateButton"));
    QCOMPARE(result()->text(), QStringLiteral("Рассчетный ток: 12.05 А"));
}

QTEST_MAIN(TestTabElectricalCalc)
#include "tst_tabelectricalcalc.moc"
