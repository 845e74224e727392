#include "calc/electrical/TabElectricalCalc.h"

#include "core/NumberText.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/SectionBuilder.h"
#include "widgets/TabBuilders.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kSectionTitle = QStringLiteral("Расчёт тока");
const QString kPowerVoltageOption = QStringLiteral("Расчёт тока по мощности и напряжению");
const QString kPowerResistanceOption = QStringLiteral("Расчёт тока по мощности и сопротивлению");
const QString kVoltageResistanceOption = QStringLiteral("Расчёт тока по напряжению и сопротивлению");
const QString kSinglePhaseItem = QStringLiteral("Переменный ток (однофазная сеть)");
const QString kThreePhaseItem = QStringLiteral("Переменный ток (трехфазная сеть)");
const QString kDirectCurrentItem = QStringLiteral("Постоянный ток");
const QString kNetworkLabel = QStringLiteral("Тип питающей сети");
const QString kPowerLabel = QStringLiteral("Мощность (P, кВт):");
const QString kVoltageLabel = QStringLiteral("Напряжение (U, В):");
const QString kResistanceLabel = QStringLiteral("Сопротивление (R, Ом):");
const QString kPowerFactorLabel = QStringLiteral("Коэффициент мощности (cos φ):");
const QString kCalculateButton = QStringLiteral("Рассчитать");
const QString kResetButton = QStringLiteral("Сбросить");
const QString kResultText = QStringLiteral("Рассчетный ток: %1 А");
const QString kInputError = QStringLiteral("Ошибка: проверьте ввод!");

// Every widget of the section is named kPrefix + its role.
const QString kPrefix = QStringLiteral("current");

// Field ranges: P in kW, U in V, R in Ω.
constexpr NumberRange kPowerRange { 0.0, 1000000.0, 2 };
constexpr NumberRange kVoltageRange { 0.0, 1000.0, 1 };
constexpr NumberRange kResistanceRange { 0.01, 10000.0, 2 };
constexpr int kCurrentDecimals = 2;
constexpr double kNeutralPowerFactor = 1.0;

// A field's value read with the point as decimal separator, whatever the
// system locale; ok is false for an empty or unreadable text.
double readField(const QLineEdit *field, bool *ok)
{
    const std::optional<double> value = parseNumber(field->text());
    *ok = value.has_value();
    return value.value_or(0.0);
}

QRadioButton *makeOption(const QString &name, const QString &caption)
{
    auto *option = new QRadioButton(caption);
    option->setObjectName(name);
    return option;
}

} // namespace

TabElectricalCalc::TabElectricalCalc(QWidget *parent)
    : QWidget(parent)
{
    auto *pageLayout = new QVBoxLayout(this);
    SectionBuilder builder(kPrefix);
    form = builder.form();

    powerVoltageOption = makeOption(builder.name(QStringLiteral("PowerVoltageOption")), kPowerVoltageOption);
    powerResistanceOption
        = makeOption(builder.name(QStringLiteral("PowerResistanceOption")), kPowerResistanceOption);
    voltageResistanceOption
        = makeOption(builder.name(QStringLiteral("VoltageResistanceOption")), kVoltageResistanceOption);
    // The option column sits above the form.
    builder.layout()->insertLayout(0,
        makeOptionColumn(
            { powerVoltageOption, powerResistanceOption, voltageResistanceOption }, powerVoltageOption));
    for (QRadioButton *option : { powerVoltageOption, powerResistanceOption, voltageResistanceOption })
        connect(option, &QRadioButton::clicked, this, &TabElectricalCalc::onOptionChanged);

    powerField = makeNumberField(builder.name(QStringLiteral("Power")), kPowerRange);
    voltageField = makeNumberField(builder.name(QStringLiteral("Voltage")), kVoltageRange);
    resistanceField = makeNumberField(builder.name(QStringLiteral("Resistance")), kResistanceRange);
    powerFactorField = makeFractionField(builder.name(QStringLiteral("PowerFactor")));
    networkCombo = makeComboBox(builder.name(QStringLiteral("Network")),
        { kSinglePhaseItem, kThreePhaseItem, kDirectCurrentItem }, static_cast<int>(network));
    connect(networkCombo, &QComboBox::currentIndexChanged, this, &TabElectricalCalc::onNetworkChanged);
    // Every field belongs to the section, also while its mode hides its row,
    // so it survives mode changes and gets the section's style pass.
    for (QWidget *field : std::initializer_list<QWidget *> {
             networkCombo, powerField, voltageField, resistanceField, powerFactorField })
        field->setParent(builder.container());

    rebuildForm();

    const ButtonPair buttons
        = builder.addButtonRow(kCalculateButton, kResetButton, SectionBuilder::Placement::BelowForm);
    connect(buttons.calculate, &QPushButton::clicked, this, &TabElectricalCalc::onCalculateClicked);
    connect(buttons.reset, &QPushButton::clicked, this, &TabElectricalCalc::onResetClicked);
    resultLabel = builder.addResultLabel(QStringLiteral("Result"));

    pageLayout->addWidget(makeScrollPage(this, { builder.finish(kSectionTitle) }));
}

void TabElectricalCalc::onCalculateClicked()
{
    bool firstOk = false;
    bool secondOk = false;
    bool powerFactorOk = true;
    double first = 0.0;
    double second = 0.0;
    double powerFactor = kNeutralPowerFactor;
    switch (mode) {
    case CalculationMode::PowerVoltage:
        first = readField(powerField, &firstOk);
        second = readField(voltageField, &secondOk);
        powerFactor = readField(powerFactorField, &powerFactorOk);
        break;
    case CalculationMode::PowerResistance:
        first = readField(powerField, &firstOk);
        second = readField(resistanceField, &secondOk);
        break;
    case CalculationMode::VoltageResistance:
        first = readField(voltageField, &firstOk);
        second = readField(resistanceField, &secondOk);
        break;
    }

    if (!firstOk || !secondOk || !powerFactorOk) {
        resultLabel->setText(kInputError);
        return;
    }
    // A zero voltage, resistance or power factor would give an infinite or
    // undefined current; that is an input error, not a result.
    const double current = calculator.calculateCurrent(first, second, powerFactor, mode, network);
    if (!std::isfinite(current)) {
        resultLabel->setText(kInputError);
        return;
    }
    resultLabel->setText(kResultText.arg(formatFixed(current, kCurrentDecimals)));
}

void TabElectricalCalc::onResetClicked()
{
    powerField->clear();
    voltageField->clear();
    resistanceField->clear();
    powerFactorField->clear();
    resultLabel->setText(QString());
}

// A new mode shows other inputs, so the current of the old ones goes; a
// click on the option already chosen changes nothing.
void TabElectricalCalc::onOptionChanged()
{
    const CalculationMode previous = mode;
    if (powerVoltageOption->isChecked())
        mode = CalculationMode::PowerVoltage;
    else if (powerResistanceOption->isChecked())
        mode = CalculationMode::PowerResistance;
    else if (voltageResistanceOption->isChecked())
        mode = CalculationMode::VoltageResistance;
    if (mode == previous)
        return;
    resultLabel->clear();
    rebuildForm();
}

void TabElectricalCalc::onNetworkChanged()
{
    switch (networkCombo->currentIndex()) {
    case 0:
        network = NetworkType::SinglePhaseAc;
        break;
    case 1:
        network = NetworkType::ThreePhaseAc;
        break;
    default:
        network = NetworkType::DirectCurrent;
        break;
    }
    // The current shown was for the other network.
    resultLabel->clear();
}

void TabElectricalCalc::rebuildForm()
{
    // Take the rows out; the row labels are discarded, the fields stay
    // children of the section (keeping their text) and are hidden until a
    // row shows them again.
    while (form->rowCount() > 0) {
        const QFormLayout::TakeRowResult row = form->takeRow(0);
        if (row.labelItem) {
            delete row.labelItem->widget();
            delete row.labelItem;
        }
        delete row.fieldItem;
    }
    for (QWidget *field : std::initializer_list<QWidget *> {
             networkCombo, powerField, voltageField, resistanceField, powerFactorField })
        field->hide();

    switch (mode) {
    case CalculationMode::PowerVoltage:
        addFormRow(kNetworkLabel, networkCombo);
        addFormRow(kPowerLabel, powerField);
        addFormRow(kVoltageLabel, voltageField);
        addFormRow(kPowerFactorLabel, powerFactorField);
        break;
    case CalculationMode::PowerResistance:
        addFormRow(kPowerLabel, powerField);
        addFormRow(kResistanceLabel, resistanceField);
        break;
    case CalculationMode::VoltageResistance:
        addFormRow(kVoltageLabel, voltageField);
        addFormRow(kResistanceLabel, resistanceField);
        break;
    }
}

void TabElectricalCalc::addFormRow(const QString &label, QWidget *field)
{
    form->addRow(new QLabel(label), field);
    field->show();
}
