/*
 * Drives the electrical page through real clicks and keystrokes under a Russian locale, finding
 * each widget by its object name. Every slot gets a page opened by the fixture in init, with its
 * one collapsible section already expanded, and cleanup closes that page again. The tests cover
 * the initial layout, the result text for each mode and network, which form rows each mode shows,
 * how a mode or network change clears the result, what reset does, and how the comma and slash
 * keys are turned into points.
 */
#include "calc/electrical/TabElectricalCalc.h"
#include "common/PageFixture.h"
#include "common/UserActions.h"

#include <QRadioButton>

#include <algorithm>

using namespace UserActions;

namespace {
// Every rejected input shows this one text in the result label, zero divisors included, so the
// tests cannot tell which input was at fault.
const QString kInputError = QStringLiteral("Ошибка: проверьте ввод!");
const QString kThreePhase = QStringLiteral("Переменный ток (трехфазная сеть)");
const QString kSinglePhase = QStringLiteral("Переменный ток (однофазная сеть)");
const QString kDirectCurrent = QStringLiteral("Постоянный ток");
const QString kNetworkLabel = QStringLiteral("Тип питающей сети");
const QString kPowerLabel = QStringLiteral("Мощность (P, кВт):");
const QString kVoltageLabel = QStringLiteral("Напряжение (U, В):");
const QString kResistanceLabel = QStringLiteral("Сопротивление (R, Ом):");
const QString kPowerFactorLabel = QStringLiteral("Коэффициент мощности (cos φ):");

// Object names, not captions, identify the widgets, so the lookups keep working if the visible
// texts change.
const QString kPowerField = QStringLiteral("currentPower");
const QString kVoltageField = QStringLiteral("currentVoltage");
const QString kResistanceField = QStringLiteral("currentResistance");
const QString kPowerFactorField = QStringLiteral("currentPowerFactor");
const QString kNetworkCombo = QStringLiteral("currentNetwork");
const QString kPowerVoltageOption = QStringLiteral("currentPowerVoltageOption");
const QString kPowerResistanceOption = QStringLiteral("currentPowerResistanceOption");
const QString kVoltageResistanceOption = QStringLiteral("currentVoltageResistanceOption");
const QString kCalculateButton = QStringLiteral("currentCalculate");
const QString kResetButton = QStringLiteral("currentReset");
const QString kResultLabel = QStringLiteral("currentResult");
} // namespace

// The "Электрика" page driven as a user would, under a Russian locale so a
// comma would show up wherever a number were written with the locale.
class TestTabElectricalCalc : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsCollapsedInPowerVoltageModeOnThreePhase();
    void optionsSitAboveTheFormAndButtonsAndResultBelow();
    void calculatesFromTypedValues_data();
    void calculatesFromTypedValues();
    void modeChangeShowsItsRowsAndKeepsTypedValues();
    void modeOrNetworkChangeClearsTheResult_data();
    void modeOrNetworkChangeClearsTheResult();
    void resetClearsEveryFieldAndTheResultButKeepsMode();
    void separatorKeysGivePointsUnderRussianLocale();

private:
    // Each helper looks its widget up again on every call, so a pointer never outlives the page
    // that init opened for the current slot.
    QLineEdit *field(const QString &name) const { return fixture.find<QLineEdit>(name); }
    QComboBox *network() const { return fixture.find<QComboBox>(kNetworkCombo); }
    QPushButton *button(const QString &name) const { return fixture.find<QPushButton>(name); }
    QLabel *result() const { return fixture.find<QLabel>(kResultLabel); }
    // The page is expected to hold a single form layout, and the first one found is taken as the
    // mode's input rows.
    QFormLayout *form() const { return fixture.page->findChild<QFormLayout *>(); }
    // The result reports both that the click went through and that the option ended up checked, so
    // callers must wrap it in QVERIFY.
    [[nodiscard]] bool chooseMode(const QString &optionName) const;

    // Opened in init and closed in cleanup, so no slot sees values typed in another.
    PageFixture<TabElectricalCalc> fixture;
};

void TestTabElectricalCalc::init()
{
    // The locale is set before the page is built, so any number the page formats or parses with
    // the default locale would use a comma.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QVERIFY(fixture.open({}, QSize(700, 600)));
    // The section starts collapsed, and its fields would stay hidden, failing the visibility
    // checks before typing.
    QVERIFY(expand(fixture.page->findChild<CollapsibleSection *>()));
}

void TestTabElectricalCalc::cleanup() { fixture.close(); }

bool TestTabElectricalCalc::chooseMode(const QString &optionName) const
{
    auto *option = fixture.find<QRadioButton>(optionName);
    return clickOption(option) && option->isChecked();
}

void TestTabElectricalCalc::startsCollapsedInPowerVoltageModeOnThreePhase()
{
    // A page built here, outside the fixture, shows the state before init expands the section.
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

    auto *network = fresh.findChild<QComboBox *>(kNetworkCombo);
    QCOMPARE(network->count(), 3);
    QCOMPARE(network->itemText(0), kSinglePhase);
    QCOMPARE(network->itemText(1), kThreePhase);
    QCOMPARE(network->itemText(2), kDirectCurrent);
    // Three-phase is chosen by default even though it is the second item.
    QCOMPARE(network->currentText(), kThreePhase);
    QVERIFY(!network->isEditable());

    const auto *rows = fresh.findChild<QFormLayout *>();
    // In power-and-voltage mode the form has four rows: the network first, then power, voltage and
    // cos φ.
    QCOMPARE(rowLabels(rows), (QStringList { kNetworkLabel, kPowerLabel, kVoltageLabel, kPowerFactorLabel }));
    QCOMPARE(rowFields(rows),
        (QList<QWidget *> { network, fresh.findChild<QLineEdit *>(kPowerField),
            fresh.findChild<QLineEdit *>(kVoltageField), fresh.findChild<QLineEdit *>(kPowerFactorField) }));
    QVERIFY(fresh.findChild<QLabel *>(kResultLabel)->text().isEmpty());
    QCOMPARE(fresh.findChild<QPushButton *>(kCalculateButton)->text(), QStringLiteral("Рассчитать"));
    QCOMPARE(fresh.findChild<QPushButton *>(kResetButton)->text(), QStringLiteral("Сбросить"));

    // The resistance field has no row in this mode, yet it belongs to the
    // section and had the section's style pass.
    auto *resistance = fresh.findChild<QLineEdit *>(kResistanceField);
    QVERIFY(resistance);
    QCOMPARE(resistance->minimumHeight(), 32);
    QCOMPARE(resistance->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

void TestTabElectricalCalc::optionsSitAboveTheFormAndButtonsAndResultBelow()
{
    QWidget *page = fixture.page.get();
    // Mapping each widget's origin into page coordinates makes widgets under different parents
    // comparable.
    const auto top = [page](const QWidget *widget) { return widget->mapTo(page, QPoint(0, 0)).y(); };
    const auto bottom = [&top](const QWidget *widget) { return top(widget) + widget->height(); };
    auto *lastOption = fixture.find<QRadioButton>(kVoltageResistanceOption);
    QVERIFY(lastOption && network() && field(kPowerFactorField) && button(kCalculateButton) && result());

    QVERIFY(bottom(lastOption) <= top(network()));
    QVERIFY(bottom(field(kPowerFactorField)) <= top(button(kCalculateButton)));
    // Equal tops show that the two buttons sit side by side.
    QCOMPARE(top(button(kResetButton)), top(button(kCalculateButton)));
    QVERIFY(bottom(button(kCalculateButton)) <= top(result()));
}

void TestTabElectricalCalc::calculatesFromTypedValues_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("networkItem");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<QString>("resistance");
    QTest::addColumn<QString>("powerFactor");
    QTest::addColumn<QString>("expected");

    const QString pv = kPowerVoltageOption;
    const QString pr = kPowerResistanceOption;
    const QString vr = kVoltageResistanceOption;
    const QString none;
    // Builds the exact result text for a current, which the page writes with two decimals and a
    // point.
    const auto current = [](const char *amps) { return QStringLiteral("Рассчетный ток: %1 А").arg(amps); };

    // 10000 / (0.8 · 400 · √3) = 18.042 is shown rounded to 18.04, with a point despite the
    // Russian locale.
    QTest::newRow("three-phase 10 kW 400 V") << pv << kThreePhase << "10"
                                             << "400" << none << "0.8" << current("18.04");
    QTest::newRow("single-phase 10 kW 400 V") << pv << kSinglePhase << "10"
                                              << "400" << none << "0.8" << current("31.25");
    QTest::newRow("direct current 10 kW 400 V") << pv << kDirectCurrent << "10"
                                                << "400" << none << "0.8" << current("25.00");
    // 1000000 kW at 1 V gives 1e9 A, written out in full with no group separators.
    QTest::newRow("large power without grouping") << pv << kDirectCurrent << "1000000"
                                                  << "1" << none << "1" << current("1000000000.00");
    // √(2000 / 50) = 6.3246 is shown as 6.32, and no network is chosen because the combo is hidden
    // in this mode.
    QTest::newRow("power and resistance") << pr << none << "2" << none << "50" << none << current("6.32");
    QTest::newRow("voltage and resistance") << vr << none << none << "230"
                                            << "100" << none << current("2.30");
    QTest::newRow("no power gives zero current") << pv << kSinglePhase << "0"
                                                 << "230" << none << "1" << current("0.00");

    // An empty cos φ is rejected even on direct current, where the formula does not use it.
    QTest::newRow("cos φ empty on direct current") << pv << kDirectCurrent << "10"
                                                   << "400" << none << none << kInputError;
    QTest::newRow("power empty") << pv << kThreePhase << none << "400" << none << "0.8" << kInputError;
    // A field holding only a point does not parse as a number.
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
    // "0.00" still counts as zero resistance.
    QTest::newRow("zero resistance with voltage") << vr << none << none << "230"
                                                  << "0.00" << none << kInputError;
}

void TestTabElectricalCalc::calculatesFromTypedValues()
{
    QFETCH(QString, option);
    QFETCH(QString, networkItem);
    QFETCH(QString, power);
    QFETCH(QString, voltage);
    QFETCH(QString, resistance);
    QFETCH(QString, powerFactor);
    QFETCH(QString, expected);

    QVERIFY(chooseMode(option));
    // An empty item leaves the combo as it is, on three-phase, which is also how the resistance
    // modes run with the combo hidden.
    if (!networkItem.isEmpty())
        QVERIFY(choose(network(), networkItem));
    const QList<QPair<QString, QString>> inputs = { { kPowerField, power }, { kVoltageField, voltage },
        { kResistanceField, resistance }, { kPowerFactorField, powerFactor } };
    // Empty texts are skipped rather than typed, so those fields stay blank. Checking visibility
    // first ensures each value goes into a row the chosen mode shows, and QVERIFY2 names the field
    // on failure.
    for (const auto &[name, text] : inputs) {
        if (!text.isEmpty()) {
            QVERIFY2(field(name) && field(name)->isVisible(), qUtf8Printable(name));
            QVERIFY(typeInto(field(name), text));
        }
    }
    QVERIFY(click(button(kCalculateButton)));
    QCOMPARE(result()->text(), expected);
}

void TestTabElectricalCalc::modeChangeShowsItsRowsAndKeepsTypedValues()
{
    // Values are typed in the default mode before any switch, to show that they survive a change
    // of mode.
    QVERIFY(typeInto(field(kPowerField), "10"));
    QVERIFY(typeInto(field(kVoltageField), "400"));

    QVERIFY(chooseMode(kPowerResistanceOption));
    QCOMPARE(rowLabels(form()), (QStringList { kPowerLabel, kResistanceLabel }));
    QVERIFY(!field(kVoltageField)->isVisible());
    QVERIFY(!field(kPowerFactorField)->isVisible());
    // The network combo is hidden along with its row, because the power-and-resistance formula
    // ignores it.
    QVERIFY(!network()->isVisible());
    QVERIFY(field(kResistanceField)->isVisible());
    QVERIFY(typeInto(field(kResistanceField), "50"));

    QVERIFY(chooseMode(kVoltageResistanceOption));
    QCOMPARE(rowLabels(form()), (QStringList { kVoltageLabel, kResistanceLabel }));
    QVERIFY(!field(kPowerField)->isVisible());
    // Voltage typed two modes earlier, while it was hidden, is still in its field.
    QCOMPARE(field(kVoltageField)->text(), QStringLiteral("400"));
    QCOMPARE(field(kResistanceField)->text(), QStringLiteral("50"));

    QVERIFY(chooseMode(kPowerVoltageOption));
    QCOMPARE(
        rowLabels(form()), (QStringList { kNetworkLabel, kPowerLabel, kVoltageLabel, kPowerFactorLabel }));
    QCOMPARE(field(kPowerField)->text(), QStringLiteral("10"));
    QCOMPARE(field(kVoltageField)->text(), QStringLiteral("400"));
    QVERIFY(!field(kResistanceField)->isVisible());
    // Old row labels are gone, not just hidden.
    const QList<QLabel *> labels = fixture.page->findChildren<QLabel *>();
    QVERIFY(std::none_of(
        labels.begin(), labels.end(), [](const QLabel *label) { return label->text() == kResistanceLabel; }));
}

void TestTabElectricalCalc::modeOrNetworkChangeClearsTheResult_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("networkItem");
    QTest::addColumn<bool>("cleared");

    // Each row picks a mode and maybe a network after a three-phase result. Cleared means the
    // result label must then be empty.
    QTest::newRow("single-phase network") << kPowerVoltageOption << kSinglePhase << true;
    QTest::newRow("direct current") << kPowerVoltageOption << kDirectCurrent << true;
    QTest::newRow("power and resistance mode") << kPowerResistanceOption << QString() << true;
    QTest::newRow("voltage and resistance mode") << kVoltageResistanceOption << QString() << true;
    // Clicking the option that is already checked changes nothing, so the old result stays.
    QTest::newRow("the mode already chosen") << kPowerVoltageOption << QString() << false;
    // Choosing the network item that is already current also leaves the result.
    QTest::newRow("the network already chosen") << kPowerVoltageOption << kThreePhase << false;
}

// The current of the old mode or network does not stay under the new
// inputs; nothing is recomputed until the user asks.
void TestTabElectricalCalc::modeOrNetworkChangeClearsTheResult()
{
    QFETCH(QString, option);
    QFETCH(QString, networkItem);
    QFETCH(bool, cleared);
    QVERIFY(typeInto(field(kPowerField), "10"));
    QVERIFY(typeInto(field(kVoltageField), "400"));
    QVERIFY(typeInto(field(kPowerFactorField), "0.8"));
    QVERIFY(click(button(kCalculateButton)));
    const QString threePhase = QStringLiteral("Рассчетный ток: 18.04 А");
    QCOMPARE(result()->text(), threePhase);

    QVERIFY(chooseMode(option));
    if (!networkItem.isEmpty())
        QVERIFY(choose(network(), networkItem));
    QCOMPARE(result()->text(), cleared ? QString() : threePhase);

    // Calculating again in power-and-voltage mode, on whatever network is now chosen, still gives
    // a valid current from the kept inputs. The direct-current row, for example, gives 25.00.
    QVERIFY(chooseMode(kPowerVoltageOption));
    QVERIFY(click(button(kCalculateButton)));
    QVERIFY(!result()->text().isEmpty());
    QVERIFY(result()->text() != kInputError);
}

void TestTabElectricalCalc::resetClearsEveryFieldAndTheResultButKeepsMode()
{
    QVERIFY(typeInto(field(kPowerField), "10"));
    QVERIFY(typeInto(field(kVoltageField), "400"));
    QVERIFY(typeInto(field(kPowerFactorField), "0.8"));
    QVERIFY(chooseMode(kVoltageResistanceOption));
    QVERIFY(typeInto(field(kResistanceField), "100"));
    QVERIFY(click(button(kCalculateButton)));
    // In voltage-and-resistance mode only 400 V and 100 Ω count, giving 4.00 A. The power and cos
    // φ typed earlier are ignored.
    QCOMPARE(result()->text(), QStringLiteral("Рассчетный ток: 4.00 А"));

    QVERIFY(click(button(kResetButton)));
    // Reset also empties fields that the current mode hides.
    for (const QString &name : { kPowerField, kVoltageField, kResistanceField, kPowerFactorField })
        QVERIFY2(field(name)->text().isEmpty(), qUtf8Printable(name));
    QVERIFY(result()->text().isEmpty());
    QVERIFY(fixture.find<QRadioButton>(kVoltageResistanceOption)->isChecked());
    QCOMPARE(rowLabels(form()), (QStringList { kVoltageLabel, kResistanceLabel }));

    // After a reset the fraction field again turns a lone 0 into "0.".
    QVERIFY(chooseMode(kPowerVoltageOption));
    QVERIFY(typeInto(field(kPowerFactorField), "0"));
    QCOMPARE(field(kPowerFactorField)->text(), QStringLiteral("0."));
}

void TestTabElectricalCalc::separatorKeysGivePointsUnderRussianLocale()
{
    // Makes sure the locale really uses a comma, otherwise the key tests below would prove
    // nothing.
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    QVERIFY(typeInto(field(kPowerField), "2,5"));
    QCOMPARE(field(kPowerField)->text(), QStringLiteral("2.5"));
    // The slash key also becomes a point.
    QVERIFY(typeInto(field(kVoltageField), "230/5"));
    QCOMPARE(field(kVoltageField)->text(), QStringLiteral("230.5"));
    QVERIFY(typeInto(field(kPowerFactorField), "0,9"));
    QCOMPARE(field(kPowerFactorField)->text(), QStringLiteral("0.9"));
    QVERIFY(choose(network(), kSinglePhase));
    QVERIFY(click(button(kCalculateButton)));
    // 2500 / (0.9 · 230.5) = 2500 / 207.45 ≈ 12.05 A on single phase, which shows that the
    // converted points were parsed correctly.
    QCOMPARE(result()->text(), QStringLiteral("Рассчетный ток: 12.05 А"));
}

// Unlike the calculator test, this one builds widgets, so it needs a full application.
QTEST_MAIN(TestTabElectricalCalc)
#include "tst_tabelectricalcalc.moc"
