#include "calc/heater/TabHeaterCalc.h"

#include "calc/heater/PipeTable.h"
#include "calc/heater/Units.h"
#include "core/NumberText.h"
#include "core/UnitConstants.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/SectionBuilder.h"
#include "widgets/TabBuilders.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using UnitConstants::kMmPerM;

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

// Why a flow could not be re-expressed at the working conditions; the other
// flow field is cleared, so it never shows a figure of older inputs.
const QString kPressureMissing = QStringLiteral("Расход не пересчитан: не задано давление воздуха");
const QString kTemperatureMissing = QStringLiteral("Расход не пересчитан: не задана температура воздуха");
const QString kPressureNotAboveZero
    = QStringLiteral("Расход не пересчитан: абсолютное давление должно быть больше нуля");
const QString kTemperatureNotAboveZero
    = QStringLiteral("Расход не пересчитан: абсолютная температура должна быть больше 0 K");
const QString kFlowNotFinite = QStringLiteral("Расход не пересчитан: результат вне диапазона чисел");

const QStringList kMarginItems = { QStringLiteral("0"), QStringLiteral("15"), QStringLiteral("20") };
constexpr int kDefaultMarginIndex = 2;
const QString kPipeStandard = QStringLiteral("DIN 2448");

constexpr int kSpecificHeatFillDecimals = 3;
constexpr int kDeltaTDecimals = 1;
constexpr int kResultDecimals = 2;
constexpr int kUnitRowSpacing = 6;

// Field ranges: minimum, maximum, decimals.
constexpr double kSpecificHeatMinimum = 0;
constexpr double kSpecificHeatMaximum = 10000;
constexpr int kFlowSpecificHeatDecimals = 3;
constexpr int kBatchSpecificHeatDecimals = 2;
constexpr NumberRange kLiquidTemperatureRange { -100, 1000, 1 };
constexpr NumberRange kDeltaTRange { 0, 1000, 1 };
constexpr NumberRange kMassFlowRange { 0, 100000, 2 };
constexpr NumberRange kVolumeRange { 0, 100, 3 };
constexpr NumberRange kDensityRange { 0, 5000, 1 };
constexpr NumberRange kHeatingTimeRange { 0, 100, 1 };
constexpr NumberRange kPressureRange { 0, 1000, 2 };
constexpr NumberRange kAirTemperatureRange { -100, 1000, 1 };
constexpr NumberRange kAirFlowRange { 0, 10000, 2 };
constexpr NumberRange kDuctFlowRange { 0, 100000, 2 };
constexpr NumberRange kDuctSideRange { 1, 10000, 0 };
constexpr NumberRange kLoadPowerRange { 0, 100000, 2 };
constexpr NumberRange kNozzleDistanceRange { 0, 10000, 1 };
constexpr NumberRange kElementDiameterRange { 0, 100, 1 };
constexpr NumberRange kElementCountRange { 1, 1000, 0 };
constexpr NumberRange kBendRadiusRange { 0, 1000, 1 };

// A result with its unit suffix, or the input error when the value is not a
// finite number.
QString resultText(double value, const QString &suffix)
{
    if (!std::isfinite(value))
        return kInputError;
    return formatFixed(value, kResultDecimals) + suffix;
}

QString conditionsMessage(ConditionsProblem problem)
{
    switch (problem) {
    case ConditionsProblem::None:
        return QString();
    case ConditionsProblem::PressureMissing:
        return kPressureMissing;
    case ConditionsProblem::TemperatureMissing:
        return kTemperatureMissing;
    case ConditionsProblem::AbsolutePressureNotAboveZero:
        return kPressureNotAboveZero;
    case ConditionsProblem::AbsoluteTemperatureNotAboveZero:
        return kTemperatureNotAboveZero;
    }
    return QString();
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

TabHeaterCalc::~TabHeaterCalc()
{
    // The children outlive this destructor. A flow field that still has the
    // keyboard focus finishes its edit while the page goes away, and its
    // editingFinished would run a conversion on members already destroyed.
    // From here on no child's signal may reach the page.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

void TabHeaterCalc::addLiquidHeadRows(SectionBuilder &section, LiquidInputs &inputs, int specificHeatDecimals)
{
    const NumberRange specificHeatRange { kSpecificHeatMinimum, kSpecificHeatMaximum, specificHeatDecimals };
    inputs.media = section.addComboRow(
        kMediaPrompt, QStringLiteral("Media"), QStringList { kMediaPrompt } + media.keys());
    inputs.specificHeat
        = section.addNumberRow(kSpecificHeatLabel, QStringLiteral("SpecificHeat"), specificHeatRange);
    inputs.startTemperature = section.addNumberRow(
        kStartTemperatureLabel, QStringLiteral("StartTemperature"), kLiquidTemperatureRange);
    inputs.endTemperature = section.addNumberRow(
        kEndTemperatureLabel, QStringLiteral("EndTemperature"), kLiquidTemperatureRange);
    inputs.deltaT = section.addNumberRow(kDeltaTLabel, QStringLiteral("DeltaT"), kDeltaTRange);
}

void TabHeaterCalc::addMarginRow(SectionBuilder &section, LiquidInputs &inputs)
{
    inputs.margin
        = section.addComboRow(kMarginLabel, QStringLiteral("Margin"), kMarginItems, kDefaultMarginIndex);
}

void TabHeaterCalc::connectLiquidInputs(LiquidInputs &inputs)
{
    connect(inputs.media, &QComboBox::currentTextChanged, this,
        [this, &inputs](const QString &medium) { fillSpecificHeat(inputs, medium); });
    connect(
        inputs.startTemperature, &QLineEdit::textChanged, this, [this, &inputs] { updateDeltaT(inputs); });
    connect(inputs.endTemperature, &QLineEdit::textChanged, this, [this, &inputs] { updateDeltaT(inputs); });
}

// The calculate and reset buttons below the form, connected to their
// handlers, and under them the section's empty result label.
QLabel *TabHeaterCalc::addButtonsAndResult(SectionBuilder &section, Handler calculate, Handler reset)
{
    const ButtonPair buttons
        = section.addButtonRow(kCalculateButton, kResetButton, SectionBuilder::Placement::BelowForm);
    connect(buttons.calculate, &QPushButton::clicked, this, calculate);
    connect(buttons.reset, &QPushButton::clicked, this, reset);
    return section.addResultLabel(QStringLiteral("Result"));
}

QWidget *TabHeaterCalc::buildFlowThroughSection()
{
    SectionBuilder section(QStringLiteral("flowThrough"), SectionBuilder::Margins::Page);
    addLiquidHeadRows(section, flowThrough, kFlowSpecificHeatDecimals);
    massFlow = section.addNumberRow(kMassFlowLabel, QStringLiteral("MassFlow"), kMassFlowRange);
    addMarginRow(section, flowThrough);
    flowThrough.result = addButtonsAndResult(
        section, &TabHeaterCalc::calculateFlowThroughPower, &TabHeaterCalc::resetFlowThrough);
    QWidget *built = section.finish(kFlowThroughTitle);
    connectLiquidInputs(flowThrough);
    return built;
}

QWidget *TabHeaterCalc::buildBatchSection()
{
    SectionBuilder section(QStringLiteral("batch"), SectionBuilder::Margins::Page);
    addLiquidHeadRows(section, batch, kBatchSpecificHeatDecimals);
    volume = section.addNumberRow(kVolumeLabel, QStringLiteral("Volume"), kVolumeRange);
    density = section.addNumberRow(kDensityLabel, QStringLiteral("Density"), kDensityRange);
    heatingTime = section.addNumberRow(kHeatingTimeLabel, QStringLiteral("HeatingTime"), kHeatingTimeRange);
    addMarginRow(section, batch);
    batch.result
        = addButtonsAndResult(section, &TabHeaterCalc::calculateBatchPower, &TabHeaterCalc::resetBatch);
    QWidget *built = section.finish(kBatchTitle);
    connectLiquidInputs(batch);
    return built;
}

// A field and its unit selector side by side. The field's validator takes
// as many decimals as the selected unit shows, so no text the page writes
// is cut when the user leaves the field.
void TabHeaterCalc::addUnitRow(SectionBuilder &section, UnitField &unitField, UnitQuantity quantity,
    const QString &label, const QString &role, const NumberRange &range, const QStringList &units)
{
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(kUnitRowSpacing);
    unitField.quantity = quantity;
    unitField.field = makeNumberField(section.name(role), range);
    unitField.validator = unitField.field->findChild<QDoubleValidator *>();
    takeDecimalsOf(unitField, units.first());
    unitField.units = makeComboBox(section.name(role + QStringLiteral("Unit")), units);
    rowLayout->addWidget(unitField.field);
    rowLayout->addWidget(unitField.units);
    section.addRow(label, row);
}

QWidget *TabHeaterCalc::buildPipeSection()
{
    SectionBuilder section(QStringLiteral("pipe"), SectionBuilder::Margins::Page);
    pipeSize
        = section.addComboRow(kPipeSizeLabel, QStringLiteral("Size"), pipeSizesForDisplay(kPipeStandard));
    addUnitRow(section, pressure, UnitQuantity::Pressure, kPressureLabel, QStringLiteral("Pressure"),
        kPressureRange, pressureUnits());
    addUnitRow(section, temperature, UnitQuantity::Temperature, kTemperatureLabel,
        QStringLiteral("Temperature"), kAirTemperatureRange, temperatureUnits());
    addUnitRow(section, actualFlow, UnitQuantity::ActualFlow, kActualFlowLabel, QStringLiteral("ActualFlow"),
        kAirFlowRange, actualFlowUnits());
    addUnitRow(section, normalFlow, UnitQuantity::NormalFlow, kNormalFlowLabel, QStringLiteral("NormalFlow"),
        kAirFlowRange, normalFlowUnits());
    pipeConditionsMessage = new QLabel;
    pipeConditionsMessage->setObjectName(section.name(QStringLiteral("ConditionsMessage")));
    pipeConditionsMessage->setWordWrap(true);
    pipeConditionsMessage->hide();
    section.layout()->addWidget(pipeConditionsMessage);
    pipeResult
        = addButtonsAndResult(section, &TabHeaterCalc::calculatePipeVelocity, &TabHeaterCalc::resetPipe);
    QWidget *built = section.finish(kPipeTitle);

    for (UnitField *unitField : { &pressure, &temperature, &actualFlow, &normalFlow })
        connectUnitField(*unitField);
    connect(actualFlow.field, &QLineEdit::editingFinished, this,
        [this] { convertFlowField(FlowDirection::ActualToNormal); });
    connect(normalFlow.field, &QLineEdit::editingFinished, this,
        [this] { convertFlowField(FlowDirection::NormalToActual); });
    return built;
}

void TabHeaterCalc::connectUnitField(UnitField &unitField)
{
    UnitField *connected = &unitField;
    connect(
        unitField.field, &QLineEdit::textChanged, this, [this, connected] { takeTextAsValue(*connected); });
    connect(unitField.field, &QLineEdit::textEdited, this, [connected] { connected->editedByUser = true; });
    connect(unitField.units, &QComboBox::currentTextChanged, this,
        [this, connected](const QString &unit) { switchUnit(*connected, unit); });
}

QWidget *TabHeaterCalc::buildDuctSection()
{
    SectionBuilder section(QStringLiteral("duct"), SectionBuilder::Margins::Page);
    ductFlow = section.addNumberRow(kDuctFlowLabel, QStringLiteral("Flow"), kDuctFlowRange);
    ductWidth = section.addNumberRow(kDuctWidthLabel, QStringLiteral("Width"), kDuctSideRange);
    ductHeight = section.addNumberRow(kDuctHeightLabel, QStringLiteral("Height"), kDuctSideRange);
    ductResult
        = addButtonsAndResult(section, &TabHeaterCalc::calculateDuctVelocity, &TabHeaterCalc::resetDuct);
    return section.finish(kDuctTitle);
}

QWidget *TabHeaterCalc::buildSurfaceLoadSection()
{
    SectionBuilder section(QStringLiteral("surfaceLoad"), SectionBuilder::Margins::Page);
    loadPower = section.addNumberRow(kLoadPowerLabel, QStringLiteral("Power"), kLoadPowerRange);
    nozzleDistance
        = section.addNumberRow(kNozzleDistanceLabel, QStringLiteral("NozzleDistance"), kNozzleDistanceRange);
    elementDiameter = section.addNumberRow(
        kElementDiameterLabel, QStringLiteral("ElementDiameter"), kElementDiameterRange);
    elementCount
        = section.addNumberRow(kElementCountLabel, QStringLiteral("ElementCount"), kElementCountRange);
    bendRadius = section.addNumberRow(kBendRadiusLabel, QStringLiteral("BendRadius"), kBendRadiusRange);
    loadResult = addButtonsAndResult(
        section, &TabHeaterCalc::calculateSurfaceLoad, &TabHeaterCalc::resetSurfaceLoad);
    return section.finish(kSurfaceLoadTitle);
}

void TabHeaterCalc::fillSpecificHeat(LiquidInputs &inputs, const QString &medium)
{
    // The prompt is not a medium: a miss leaves the field as it is, a value
    // typed by hand included. A new specific heat makes the power shown a
    // figure of other inputs, so it goes.
    const std::optional<double> specificHeat = lookupSpecificHeat(media, medium);
    if (!specificHeat)
        return;
    inputs.specificHeat->setText(formatFixed(*specificHeat, kSpecificHeatFillDecimals));
    inputs.result->clear();
}

void TabHeaterCalc::updateDeltaT(LiquidInputs &inputs)
{
    const std::optional<double> start = parseNumber(inputs.startTemperature->text());
    const std::optional<double> end = parseNumber(inputs.endTemperature->text());
    if (start && end)
        inputs.deltaT->setText(formatFixed(*end - *start, kDeltaTDecimals));
}

// Any text that the page did not write itself, typed by the user or set
// from outside, becomes the field's value in the unit selected now; a text
// that is not a number leaves the field without a value.
void TabHeaterCalc::takeTextAsValue(UnitField &unitField)
{
    if (unitField.writing)
        return;
    const std::optional<double> number = parseNumber(unitField.field->text());
    if (number)
        unitField.value = UnitValue { *number, unitField.units->currentText() };
    else
        unitField.value.reset();
}

// The field shows its value in the new unit, re-expressed from the value as
// typed or computed, never from the rounded text, so switching back shows
// exactly what was there. The velocity shown no longer belongs to what the
// section shows, so it goes.
void TabHeaterCalc::switchUnit(UnitField &unitField, const QString &newUnit)
{
    takeDecimalsOf(unitField, newUnit);
    pipeResult->clear();
    if (!unitField.value)
        return;
    const std::optional<QString> text = unitValueText(unitField.quantity, *unitField.value, newUnit);
    if (text)
        writeText(unitField, *text);
}

void TabHeaterCalc::takeDecimalsOf(UnitField &unitField, const QString &unit)
{
    if (unitField.validator)
        unitField.validator->setDecimals(unitDisplayDecimals(unit));
}

void TabHeaterCalc::writeText(UnitField &unitField, const QString &text)
{
    const QScopedValueRollback<bool> writing(unitField.writing, true);
    unitField.field->setText(text);
}

// A value computed by the page, in the unit the field's selector shows.
void TabHeaterCalc::clearUnitField(UnitField &unitField)
{
    unitField.field->clear();
    unitField.editedByUser = false;
}

void TabHeaterCalc::writeValue(UnitField &unitField, double value)
{
    const QString unit = unitField.units->currentText();
    unitField.value = UnitValue { value, unit };
    unitField.editedByUser = false;
    writeText(unitField, displayText(value, unitDisplayDecimals(unit)));
}

WorkingConditions TabHeaterCalc::workingConditions() const
{
    WorkingConditions conditions { std::nullopt, pressure.units->currentText(), std::nullopt,
        temperature.units->currentText() };
    if (pressure.value) {
        conditions.gaugePressure = pressure.value->value;
        conditions.pressureUnit = pressure.value->unit;
    }
    if (temperature.value) {
        conditions.temperature = temperature.value->value;
        conditions.temperatureUnit = temperature.value->unit;
    }
    return conditions;
}

void TabHeaterCalc::showConditionsMessage(const QString &message)
{
    pipeConditionsMessage->setText(message);
    pipeConditionsMessage->setVisible(!message.isEmpty());
}

// Runs when the user finishes editing one flow field and writes the other.
// Enter, or leaving the field, converts only what the user changed since
// the last conversion: a field left as it was recomputes nothing. When the
// working conditions allow no conversion, the message next to the fields
// says why and the other field is cleared rather than left showing a flow
// of older inputs. Writing a field by program does not finish an edit, so
// the two directions never start each other; the flag guards against it
// all the same.
void TabHeaterCalc::convertFlowField(FlowDirection direction)
{
    if (updatingFlows)
        return;
    const QScopedValueRollback<bool> guard(updatingFlows, true);

    const bool toNormal = direction == FlowDirection::ActualToNormal;
    UnitField &source = toNormal ? actualFlow : normalFlow;
    UnitField &target = toNormal ? normalFlow : actualFlow;
    if (!source.editedByUser)
        return;
    source.editedByUser = false;

    const WorkingConditions conditions = workingConditions();
    const ConditionsProblem problem = conditionsProblem(conditions);
    if (problem != ConditionsProblem::None) {
        showConditionsMessage(conditionsMessage(problem));
        clearUnitField(target);
        return;
    }
    const UnitValue flow = source.value.value_or(UnitValue { 0.0, source.units->currentText() });
    const std::optional<double> converted
        = convertFlow(direction, flow.value, flow.unit, target.units->currentText(), conditions);
    if (!converted) {
        showConditionsMessage(kFlowNotFinite);
        clearUnitField(target);
        return;
    }
    showConditionsMessage(QString());
    writeValue(target, *converted);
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
    const UnitValue flow = actualFlow.value.value_or(UnitValue { 0.0, actualFlow.units->currentText() });
    const double flowM3PerMin = convertActualFlow(flow.value, flow.unit, false);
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
    for (UnitField *unitField : { &pressure, &temperature, &actualFlow, &normalFlow })
        clearUnitField(*unitField);
    showConditionsMessage(QString());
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
