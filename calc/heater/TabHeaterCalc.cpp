#include "calc/heater/TabHeaterCalc.h"

#include "calc/heater/AirFlowConversion.h"
#include "calc/heater/PipeTable.h"
#include "calc/heater/Units.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/ControlStyles.h"
#include "widgets/DecimalField.h"
#include "core/NumberText.h"
#include "widgets/TabBuilders.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kFlowThroughTitle = QStringLiteral("Расчет мощности (проточный)");
const QString kBatchTitle = QStringLiteral("Расчет мощности (погружной/фланцевый)");
const QString kPipeTitle = QStringLiteral("Скорость прохождения воздуха (проточный)");
const QString kDuctTitle = QStringLiteral("Скорость прохождения воздуха (канальный)");
const QString kSurfaceLoadTitle = QStringLiteral("Удельная мощность");

const QString kMediaPrompt = QStringLiteral("Выберите среду");
const QString kSpecificHeatLabel = QStringLiteral("Удельная теплоемкость (кДж/кг·К)");
const QString kStartTemperatureLabel = QStringLiteral("Начальная температура (°C)");
const QString kEndTemperatureLabel = QStringLiteral("Конечная температура (°C)");
const QString kDeltaTLabel = QStringLiteral("Изменение температуры (°C)");
const QString kMassFlowLabel = QStringLiteral("Расход (кг/ч)");
const QString kMarginLabel = QStringLiteral("Запас, %");
const QString kVolumeLabel = QStringLiteral("Объем жидкости (м³)");
const QString kDensityLabel = QStringLiteral("Плотность (кг/м³)");
const QString kHeatingTimeLabel = QStringLiteral("Время нагрева (ч)");

const QString kPipeSizeLabel = QStringLiteral("Диаметр трубопровода");
const QString kPressureLabel = QStringLiteral("Давление воздуха");
const QString kTemperatureLabel = QStringLiteral("Температура воздуха");
const QString kActualFlowLabel = QStringLiteral("Расход воздуха (текущий)");
const QString kNormalFlowLabel = QStringLiteral("Расход воздуха (приведённый)");

const QString kDuctFlowLabel = QStringLiteral("Приведённый расход воздуха (Nm³/ч)");
const QString kDuctWidthLabel = QStringLiteral("Ширина канала L (мм)");
const QString kDuctHeightLabel = QStringLiteral("Высота канала H (мм)");

const QString kLoadPowerLabel = QStringLiteral("Мощность нагревателя (кВт)");
const QString kNozzleDistanceLabel = QStringLiteral("Расстояние между патрубками (мм)");
const QString kElementDiameterLabel = QStringLiteral("Диаметр ТЭНа (мм)");
const QString kElementCountLabel = QStringLiteral("Количество ТЭНов");
const QString kBendRadiusLabel = QStringLiteral("Радиус гиба (мм, опционально)");

const QString kCalculateButton = QStringLiteral("Рассчитать");
const QString kResetButton = QStringLiteral("Сброс");
const QString kInputError = QStringLiteral("Ошибка ввода");
const QString kPowerSuffix = QStringLiteral(" кВт");
const QString kVelocitySuffix = QStringLiteral(" м/с");
const QString kSurfaceLoadSuffix = QStringLiteral(" Вт/см²");

const QStringList kMarginItems = { QStringLiteral("0"), QStringLiteral("15"), QStringLiteral("20") };
constexpr int kDefaultMarginIndex = 2;
const QString kPipeStandard = QStringLiteral("DIN 2448");

constexpr int kSpecificHeatFillDecimals = 3;
constexpr int kDeltaTDecimals = 1;
constexpr int kFlowConversionDecimals = 3;
constexpr int kResultDecimals = 2;
constexpr double kMmPerM = 1000.0;
constexpr int kUnitRowSpacing = 6;

// Field ranges: minimum, maximum, decimals.
struct FieldRange
{
    double minimum;
    double maximum;
    int decimals;
};
constexpr double kSpecificHeatMinimum = 0;
constexpr double kSpecificHeatMaximum = 10000;
constexpr int kFlowSpecificHeatDecimals = 3;
constexpr int kBatchSpecificHeatDecimals = 2;
constexpr FieldRange kLiquidTemperatureRange { -100, 1000, 1 };
constexpr FieldRange kDeltaTRange { 0, 1000, 1 };
constexpr FieldRange kMassFlowRange { 0, 100000, 2 };
constexpr FieldRange kVolumeRange { 0, 100, 3 };
constexpr FieldRange kDensityRange { 0, 5000, 1 };
constexpr FieldRange kHeatingTimeRange { 0, 100, 1 };
constexpr FieldRange kPressureRange { 0, 1000, 2 };
constexpr FieldRange kAirTemperatureRange { -100, 1000, 1 };
constexpr FieldRange kAirFlowRange { 0, 10000, 2 };
constexpr FieldRange kDuctFlowRange { 0, 100000, 2 };
constexpr FieldRange kDuctSideRange { 1, 10000, 0 };
constexpr FieldRange kLoadPowerRange { 0, 100000, 2 };
constexpr FieldRange kNozzleDistanceRange { 0, 10000, 1 };
constexpr FieldRange kElementDiameterRange { 0, 100, 1 };
constexpr FieldRange kElementCountRange { 1, 1000, 0 };
constexpr FieldRange kBendRadiusRange { 0, 1000, 1 };

// The frame of one section: its container with the form on top, and the
// buttons and result label that finishSection puts below the form.
struct SectionFrame
{
    QWidget *container = nullptr;
    QVBoxLayout *layout = nullptr;
    QFormLayout *form = nullptr;
    QPushButton *calculate = nullptr;
    QPushButton *reset = nullptr;
    QLabel *result = nullptr;
};

SectionFrame beginSection(const QString &prefix)
{
    SectionFrame frame;
    frame.container = new QWidget;
    frame.container->setObjectName(prefix + QStringLiteral("Section"));
    frame.layout = new QVBoxLayout(frame.container);
    applyPageMargins(frame.layout);
    frame.form = new QFormLayout;
    frame.layout->addLayout(frame.form);
    return frame;
}

// Adds the button row and the result label, runs the style pass over the
// finished rows and wraps the container into a collapsible section.
CollapsibleSection *finishSection(SectionFrame &frame, const QString &title, const QString &prefix)
{
    frame.calculate = new QPushButton(kCalculateButton);
    frame.reset = new QPushButton(kResetButton);
    frame.calculate->setObjectName(prefix + QStringLiteral("Calculate"));
    frame.reset->setObjectName(prefix + QStringLiteral("Reset"));
    frame.layout->addLayout(makeButtonRow(frame.calculate, frame.reset));
    frame.result = makeResultLabel(QString());
    frame.result->setObjectName(prefix + QStringLiteral("Result"));
    frame.layout->addWidget(frame.result);
    applyFormStyles(frame.container, frame.form, {});
    return new CollapsibleSection(title, frame.container);
}

QLineEdit *makeNumericField(const QString &objectName, const FieldRange &range)
{
    auto *field = new QLineEdit;
    field->setObjectName(objectName);
    setupDecimalField(field, range.minimum, range.maximum, range.decimals);
    return field;
}

QLineEdit *addNumericRow(
    QFormLayout *form, const QString &label, const QString &objectName, const FieldRange &range)
{
    QLineEdit *field = makeNumericField(objectName, range);
    form->addRow(label, field);
    return field;
}

QComboBox *makeComboBox(const QString &objectName, const QStringList &items)
{
    auto *combo = new QComboBox;
    combo->setObjectName(objectName);
    combo->addItems(items);
    return combo;
}

// A result with its unit suffix, or the input error when the value is not a
// finite number.
QString resultText(double value, const QString &suffix)
{
    if (!std::isfinite(value))
        return kInputError;
    return formatFixed(value, kResultDecimals) + suffix;
}

} // namespace

TabHeaterCalc::TabHeaterCalc(QWidget *parent)
    : QWidget(parent)
    , media(buildMediaTable())
{
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(makeScrollPage(this,
        {
            buildFlowThroughSection(),
            buildBatchSection(),
            buildPipeSection(),
            buildDuctSection(),
            buildSurfaceLoadSection(),
        }));
}

void TabHeaterCalc::addLiquidHeadRows(
    QFormLayout *form, LiquidInputs &inputs, const QString &prefix, int specificHeatDecimals)
{
    const FieldRange specificHeatRange { kSpecificHeatMinimum, kSpecificHeatMaximum, specificHeatDecimals };
    inputs.media
        = makeComboBox(prefix + QStringLiteral("Media"), QStringList { kMediaPrompt } + media.keys());
    form->addRow(kMediaPrompt, inputs.media);
    inputs.specificHeat
        = addNumericRow(form, kSpecificHeatLabel, prefix + QStringLiteral("SpecificHeat"), specificHeatRange);
    inputs.startTemperature = addNumericRow(
        form, kStartTemperatureLabel, prefix + QStringLiteral("StartTemperature"), kLiquidTemperatureRange);
    inputs.endTemperature = addNumericRow(
        form, kEndTemperatureLabel, prefix + QStringLiteral("EndTemperature"), kLiquidTemperatureRange);
    inputs.deltaT = addNumericRow(form, kDeltaTLabel, prefix + QStringLiteral("DeltaT"), kDeltaTRange);
}

void TabHeaterCalc::addMarginRow(QFormLayout *form, LiquidInputs &inputs, const QString &prefix)
{
    inputs.margin = makeComboBox(prefix + QStringLiteral("Margin"), kMarginItems);
    inputs.margin->setCurrentIndex(kDefaultMarginIndex);
    form->addRow(kMarginLabel, inputs.margin);
}

void TabHeaterCalc::connectLiquidInputs(LiquidInputs &inputs)
{
    connect(inputs.media, &QComboBox::currentTextChanged, this,
        [this, &inputs](const QString &medium) { fillSpecificHeat(inputs, medium); });
    connect(
        inputs.startTemperature, &QLineEdit::textChanged, this, [this, &inputs] { updateDeltaT(inputs); });
    connect(inputs.endTemperature, &QLineEdit::textChanged, this, [this, &inputs] { updateDeltaT(inputs); });
}

QWidget *TabHeaterCalc::buildFlowThroughSection()
{
    const QString prefix = QStringLiteral("flow");
    SectionFrame frame = beginSection(prefix);
    addLiquidHeadRows(frame.form, flowThrough, prefix, kFlowSpecificHeatDecimals);
    massFlow = addNumericRow(frame.form, kMassFlowLabel, QStringLiteral("flowMassFlow"), kMassFlowRange);
    addMarginRow(frame.form, flowThrough, prefix);
    CollapsibleSection *section = finishSection(frame, kFlowThroughTitle, prefix);
    flowThrough.result = frame.result;

    connectLiquidInputs(flowThrough);
    connect(frame.calculate, &QPushButton::clicked, this, &TabHeaterCalc::calculateFlowThroughPower);
    connect(frame.reset, &QPushButton::clicked, this, &TabHeaterCalc::resetFlowThrough);
    return section;
}

QWidget *TabHeaterCalc::buildBatchSection()
{
    const QString prefix = QStringLiteral("batch");
    SectionFrame frame = beginSection(prefix);
    addLiquidHeadRows(frame.form, batch, prefix, kBatchSpecificHeatDecimals);
    volume = addNumericRow(frame.form, kVolumeLabel, QStringLiteral("batchVolume"), kVolumeRange);
    density = addNumericRow(frame.form, kDensityLabel, QStringLiteral("batchDensity"), kDensityRange);
    heatingTime
        = addNumericRow(frame.form, kHeatingTimeLabel, QStringLiteral("batchHeatingTime"), kHeatingTimeRange);
    addMarginRow(frame.form, batch, prefix);
    CollapsibleSection *section = finishSection(frame, kBatchTitle, prefix);
    batch.result = frame.result;

    connectLiquidInputs(batch);
    connect(frame.calculate, &QPushButton::clicked, this, &TabHeaterCalc::calculateBatchPower);
    connect(frame.reset, &QPushButton::clicked, this, &TabHeaterCalc::resetBatch);
    return section;
}

void TabHeaterCalc::addUnitRow(QFormLayout *form, UnitField &unitField, const QString &label,
    const QString &objectName, double minimum, double maximum, int decimals, const QStringList &units)
{
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(kUnitRowSpacing);
    unitField.field = makeNumericField(objectName, FieldRange { minimum, maximum, decimals });
    unitField.units = makeComboBox(objectName + QStringLiteral("Unit"), units);
    unitField.previousUnit = units.first();
    rowLayout->addWidget(unitField.field);
    rowLayout->addWidget(unitField.units);
    form->addRow(label, row);
}

QWidget *TabHeaterCalc::buildPipeSection()
{
    const QString prefix = QStringLiteral("pipe");
    SectionFrame frame = beginSection(prefix);
    pipeSize = makeComboBox(QStringLiteral("pipeSize"), pipeSizesForDisplay(kPipeStandard));
    frame.form->addRow(kPipeSizeLabel, pipeSize);

    pressure.quantity = UnitQuantity::Pressure;
    temperature.quantity = UnitQuantity::Temperature;
    actualFlow.quantity = UnitQuantity::ActualFlow;
    normalFlow.quantity = UnitQuantity::NormalFlow;
    addUnitRow(frame.form, pressure, kPressureLabel, QStringLiteral("airPressure"), kPressureRange.minimum,
        kPressureRange.maximum, kPressureRange.decimals, pressureUnits());
    addUnitRow(frame.form, temperature, kTemperatureLabel, QStringLiteral("airTemperature"),
        kAirTemperatureRange.minimum, kAirTemperatureRange.maximum, kAirTemperatureRange.decimals,
        temperatureUnits());
    addUnitRow(frame.form, actualFlow, kActualFlowLabel, QStringLiteral("actualFlow"), kAirFlowRange.minimum,
        kAirFlowRange.maximum, kAirFlowRange.decimals, actualFlowUnits());
    addUnitRow(frame.form, normalFlow, kNormalFlowLabel, QStringLiteral("normalFlow"), kAirFlowRange.minimum,
        kAirFlowRange.maximum, kAirFlowRange.decimals, normalFlowUnits());
    CollapsibleSection *section = finishSection(frame, kPipeTitle, prefix);
    pipeResult = frame.result;

    for (UnitField *unitField : { &pressure, &temperature, &actualFlow, &normalFlow }) {
        connect(unitField->units, &QComboBox::currentTextChanged, this,
            [this, unitField](const QString &unit) { switchUnit(*unitField, unit); });
    }
    connect(actualFlow.field, &QLineEdit::editingFinished, this, &TabHeaterCalc::convertActualToNormal);
    connect(normalFlow.field, &QLineEdit::editingFinished, this, &TabHeaterCalc::convertNormalToActual);
    connect(frame.calculate, &QPushButton::clicked, this, &TabHeaterCalc::calculatePipeVelocity);
    connect(frame.reset, &QPushButton::clicked, this, &TabHeaterCalc::resetPipe);
    return section;
}

QWidget *TabHeaterCalc::buildDuctSection()
{
    const QString prefix = QStringLiteral("duct");
    SectionFrame frame = beginSection(prefix);
    ductFlow = addNumericRow(frame.form, kDuctFlowLabel, QStringLiteral("ductFlow"), kDuctFlowRange);
    ductWidth = addNumericRow(frame.form, kDuctWidthLabel, QStringLiteral("ductWidth"), kDuctSideRange);
    ductHeight = addNumericRow(frame.form, kDuctHeightLabel, QStringLiteral("ductHeight"), kDuctSideRange);
    CollapsibleSection *section = finishSection(frame, kDuctTitle, prefix);
    ductResult = frame.result;

    connect(frame.calculate, &QPushButton::clicked, this, &TabHeaterCalc::calculateDuctVelocity);
    connect(frame.reset, &QPushButton::clicked, this, &TabHeaterCalc::resetDuct);
    return section;
}

QWidget *TabHeaterCalc::buildSurfaceLoadSection()
{
    const QString prefix = QStringLiteral("load");
    SectionFrame frame = beginSection(prefix);
    loadPower = addNumericRow(frame.form, kLoadPowerLabel, QStringLiteral("loadPower"), kLoadPowerRange);
    nozzleDistance = addNumericRow(
        frame.form, kNozzleDistanceLabel, QStringLiteral("loadNozzleDistance"), kNozzleDistanceRange);
    elementDiameter = addNumericRow(
        frame.form, kElementDiameterLabel, QStringLiteral("loadElementDiameter"), kElementDiameterRange);
    elementCount = addNumericRow(
        frame.form, kElementCountLabel, QStringLiteral("loadElementCount"), kElementCountRange);
    bendRadius
        = addNumericRow(frame.form, kBendRadiusLabel, QStringLiteral("loadBendRadius"), kBendRadiusRange);
    CollapsibleSection *section = finishSection(frame, kSurfaceLoadTitle, prefix);
    loadResult = frame.result;

    connect(frame.calculate, &QPushButton::clicked, this, &TabHeaterCalc::calculateSurfaceLoad);
    connect(frame.reset, &QPushButton::clicked, this, &TabHeaterCalc::resetSurfaceLoad);
    return section;
}

void TabHeaterCalc::fillSpecificHeat(LiquidInputs &inputs, const QString &medium)
{
    // The prompt is not a medium: a miss leaves the field as it is, a value
    // typed by hand included.
    const std::optional<double> specificHeat = lookupSpecificHeat(media, medium);
    if (specificHeat)
        inputs.specificHeat->setText(formatFixed(*specificHeat, kSpecificHeatFillDecimals));
}

void TabHeaterCalc::updateDeltaT(LiquidInputs &inputs)
{
    const std::optional<double> start = parseNumber(inputs.startTemperature->text());
    const std::optional<double> end = parseNumber(inputs.endTemperature->text());
    if (start && end)
        inputs.deltaT->setText(formatFixed(*end - *start, kDeltaTDecimals));
}

void TabHeaterCalc::switchUnit(UnitField &unitField, const QString &newUnit)
{
    const std::optional<QString> text
        = switchUnitText(unitField.quantity, unitField.field->text(), unitField.previousUnit, newUnit);
    if (text)
        unitField.field->setText(*text);
    unitField.previousUnit = newUnit;
}

bool TabHeaterCalc::readWorkingConditions(double *absolutePressurePa, double *temperatureK) const
{
    // Both values must be above 0 as typed in their own units: a gauge
    // pressure of 0 or a temperature of 0 °C or below stops a conversion.
    const std::optional<double> gauge = parseNumber(pressure.field->text());
    const std::optional<double> typedTemperature = parseNumber(temperature.field->text());
    if (!gauge || !typedTemperature || *gauge <= 0.0 || *typedTemperature <= 0.0)
        return false;
    *absolutePressurePa = pressureToAbsolutePa(*gauge, pressure.units->currentText());
    *temperatureK = temperatureToKelvin(*typedTemperature, temperature.units->currentText());
    return true;
}

void TabHeaterCalc::convertActualToNormal()
{
    if (updatingFlows)
        return;
    const QScopedValueRollback<bool> guard(updatingFlows, true);

    double absolutePressurePa = 0.0;
    double temperatureK = 0.0;
    if (!readWorkingConditions(&absolutePressurePa, &temperatureK))
        return;
    const double actualM3PerMin
        = convertActualFlow(numberOrZero(actualFlow.field->text()), actualFlow.units->currentText(), false);
    const double normalNm3PerSecond = normalFlowFromActual(actualM3PerMin, absolutePressurePa, temperatureK);
    const double shown = normalFlowFromBase(normalNm3PerSecond, normalFlow.units->currentText());
    if (std::isfinite(shown))
        normalFlow.field->setText(formatFixed(shown, kFlowConversionDecimals));
}

void TabHeaterCalc::convertNormalToActual()
{
    if (updatingFlows)
        return;
    const QScopedValueRollback<bool> guard(updatingFlows, true);

    double absolutePressurePa = 0.0;
    double temperatureK = 0.0;
    if (!readWorkingConditions(&absolutePressurePa, &temperatureK))
        return;
    const double normalNm3PerSecond
        = normalFlowToBase(numberOrZero(normalFlow.field->text()), normalFlow.units->currentText());
    const double actualM3PerMin = actualFlowFromNormal(normalNm3PerSecond, absolutePressurePa, temperatureK);
    const double shown = convertActualFlow(actualM3PerMin, actualFlow.units->currentText(), true);
    if (std::isfinite(shown))
        actualFlow.field->setText(formatFixed(shown, kFlowConversionDecimals));
}

void TabHeaterCalc::calculateFlowThroughPower()
{
    const double power = formulas.flowThroughPower(numberOrZero(flowThrough.specificHeat->text()),
        numberOrZero(massFlow->text()), numberOrZero(flowThrough.deltaT->text()));
    const double margin = numberOrZero(flowThrough.margin->currentText());
    flowThrough.result->setText(resultText(formulas.withMargin(power, margin), kPowerSuffix));
}

void TabHeaterCalc::calculateBatchPower()
{
    const double power = formulas.batchPower(numberOrZero(batch.specificHeat->text()),
        numberOrZero(density->text()), numberOrZero(volume->text()), numberOrZero(batch.deltaT->text()),
        numberOrZero(heatingTime->text()));
    const double margin = numberOrZero(batch.margin->currentText());
    batch.result->setText(resultText(formulas.withMargin(power, margin), kPowerSuffix));
}

void TabHeaterCalc::calculatePipeVelocity()
{
    const double innerDiameterMm = pipeInnerDiameter(kPipeStandard, pipeSize->currentText());
    const double flowM3PerMin
        = convertActualFlow(numberOrZero(actualFlow.field->text()), actualFlow.units->currentText(), false);
    pipeResult->setText(
        resultText(formulas.pipeVelocity(flowM3PerMin, innerDiameterMm / kMmPerM), kVelocitySuffix));
}

void TabHeaterCalc::calculateDuctVelocity()
{
    const double velocity = formulas.ductVelocity(numberOrZero(ductFlow->text()),
        numberOrZero(ductWidth->text()) / kMmPerM, numberOrZero(ductHeight->text()) / kMmPerM);
    if (velocity > 0.0 && std::isfinite(velocity))
        ductResult->setText(formatFixed(velocity, kResultDecimals) + kVelocitySuffix);
    else
        ductResult->setText(kInputError);
}

void TabHeaterCalc::calculateSurfaceLoad()
{
    std::optional<double> radiusMm;
    if (!bendRadius->text().isEmpty())
        radiusMm = numberOrZero(bendRadius->text());
    const double load
        = formulas.elementSurfaceLoad(numberOrZero(loadPower->text()), numberOrZero(nozzleDistance->text()),
            numberOrZero(elementDiameter->text()), integerOrZero(elementCount->text()), radiusMm);
    loadResult->setText(resultText(load, kSurfaceLoadSuffix));
}

void TabHeaterCalc::resetLiquidInputs(LiquidInputs &inputs)
{
    inputs.media->setCurrentIndex(0);
    inputs.specificHeat->clear();
    inputs.startTemperature->clear();
    inputs.endTemperature->clear();
    inputs.deltaT->clear();
}

void TabHeaterCalc::resetFlowThrough()
{
    resetLiquidInputs(flowThrough);
    massFlow->clear();
    flowThrough.margin->setCurrentIndex(kDefaultMarginIndex);
    flowThrough.result->clear();
}

void TabHeaterCalc::resetBatch()
{
    resetLiquidInputs(batch);
    volume->clear();
    density->clear();
    heatingTime->clear();
    batch.margin->setCurrentIndex(kDefaultMarginIndex);
    batch.result->clear();
}

void TabHeaterCalc::resetPipe()
{
    pressure.field->clear();
    temperature.field->clear();
    actualFlow.field->clear();
    normalFlow.field->clear();
    pipeResult->clear();
}

void TabHeaterCalc::resetDuct()
{
    ductFlow->clear();
    ductWidth->clear();
    ductHeight->clear();
    ductResult->clear();
}

void TabHeaterCalc::resetSurfaceLoad()
{
    loadPower->clear();
    nozzleDistance->clear();
    elementDiameter->clear();
    elementCount->clear();
    bendRadius->clear();
    loadResult->clear();
}
