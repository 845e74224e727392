#include "calc/electrical/TabElectricalCalc.h"

#include "widgets/CollapsibleSection.h"
#include "widgets/ControlStyles.h"
#include "widgets/DecimalField.h"
#include "core/NumberText.h"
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

// Field ranges: P in kW, U in V, R in Ω.
constexpr double kPowerMinKw = 0.0;
constexpr double kPowerMaxKw = 1000000.0;
constexpr int kPowerDecimals = 2;
constexpr double kVoltageMinV = 0.0;
constexpr double kVoltageMaxV = 1000.0;
constexpr int kVoltageDecimals = 1;
constexpr double kResistanceMinOhm = 0.01;
constexpr double kResistanceMaxOhm = 10000.0;
constexpr int kResistanceDecimals = 2;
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

QLineEdit *makeField(const QString &objectName, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    return field;
}

} // namespace

TabElectricalCalc::TabElectricalCalc(QWidget *parent)
    : QWidget(parent)
{
    auto *pageLayout = new QVBoxLayout(this);
    auto *container = new QWidget;
    auto *containerLayout = new QVBoxLayout(container);

    powerVoltageOption = new QRadioButton(kPowerVoltageOption);
    powerResistanceOption = new QRadioButton(kPowerResistanceOption);
    voltageResistanceOption = new QRadioButton(kVoltageResistanceOption);
    powerVoltageOption->setObjectName(QStringLiteral("powerVoltageOption"));
    powerResistanceOption->setObjectName(QStringLiteral("powerResistanceOption"));
    voltageResistanceOption->setObjectName(QStringLiteral("voltageResistanceOption"));
    containerLayout->addLayout(makeOptionColumn(
        { powerVoltageOption, powerResistanceOption, voltageResistanceOption }, powerVoltageOption));

    form = new QFormLayout;
    containerLayout->addLayout(form);
    for (QRadioButton *option : { powerVoltageOption, powerResistanceOption, voltageResistanceOption })
        connect(option, &QRadioButton::clicked, this, &TabElectricalCalc::onOptionChanged);

    powerField = makeField(QStringLiteral("powerField"), container);
    voltageField = makeField(QStringLiteral("voltageField"), container);
    resistanceField = makeField(QStringLiteral("resistanceField"), container);
    powerFactorField = makeField(QStringLiteral("powerFactorField"), container);
    setupDecimalField(powerField, kPowerMinKw, kPowerMaxKw, kPowerDecimals);
    setupDecimalField(voltageField, kVoltageMinV, kVoltageMaxV, kVoltageDecimals);
    setupDecimalField(resistanceField, kResistanceMinOhm, kResistanceMaxOhm, kResistanceDecimals);
    setupFractionField(powerFactorField);

    networkCombo = new QComboBox(container);
    networkCombo->setObjectName(QStringLiteral("networkCombo"));
    networkCombo->addItems({ kSinglePhaseItem, kThreePhaseItem, kDirectCurrentItem });
    networkCombo->setCurrentIndex(static_cast<int>(NetworkType::ThreePhaseAc));
    connect(networkCombo, &QComboBox::currentIndexChanged, this, &TabElectricalCalc::onNetworkChanged);

    rebuildForm();

    auto *calculateButton = new QPushButton(kCalculateButton);
    auto *resetButton = new QPushButton(kResetButton);
    calculateButton->setObjectName(QStringLiteral("calculateButton"));
    resetButton->setObjectName(QStringLiteral("resetButton"));
    containerLayout->addLayout(makeButtonRow(calculateButton, resetButton));
    connect(calculateButton, &QPushButton::clicked, this, &TabElectricalCalc::onCalculateClicked);
    connect(resetButton, &QPushButton::clicked, this, &TabElectricalCalc::onResetClicked);

    resultLabel = makeResultLabel(QString());
    resultLabel->setObjectName(QStringLiteral("resultLabel"));
    containerLayout->addWidget(resultLabel);

    applyFormStyles(container, form, {});

    auto *section = new CollapsibleSection(kSectionTitle, container);
    pageLayout->addWidget(makeScrollPage(this, { section }));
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
    resultLabel->setText(kResultText.arg(QString::number(current, 'f', kCurrentDecimals)));
}

void TabElectricalCalc::onResetClicked()
{
    powerField->clear();
    voltageField->clear();
    resistanceField->clear();
    powerFactorField->clear();
    resultLabel->setText(QString());
}

void TabElectricalCalc::onOptionChanged()
{
    if (powerVoltageOption->isChecked())
        mode = CalculationMode::PowerVoltage;
    else if (powerResistanceOption->isChecked())
        mode = CalculationMode::PowerResistance;
    else if (voltageResistanceOption->isChecked())
        mode = CalculationMode::VoltageResistance;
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
