/*
 * Builds the heater calculator page as a scrolling column of six sections and handles their inputs
 * and results. Each section is put together by a SectionBuilder, which hands back the field and
 * label pointers the page keeps as members; signals are connected only once a section's result
 * label exists, since the handlers write to it. Calculate handlers read the field texts, mostly
 * taking an empty text as 0, pass them to HeaterFormulas, the pipe and unit helpers or
 * tankHeatBalance, and format the answer, while reset handlers clear the fields. The pipe section
 * keeps each unit field's value apart from its rounded text and converts between the two flow
 * fields when an edit ends. The tank section enables only the fields its current choices read and
 * drops its figures whenever a choice changes.
 */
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

// Item 0 of every media selector; it is no key of media, so choosing it makes lookupSpecificHeat
// miss and the specific heat and surface kind stay as they are.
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

const QString kTankTitle = QStringLiteral("Тепловой баланс ёмкости");
const QString kTankVolumeLabel = QStringLiteral("Объем жидкости");
const QString kTankHeatingTimeLabel = QStringLiteral("Время нагрева");
const QString kTankShapeLabel = QStringLiteral("Форма ёмкости");
const QString kTankLengthLabel = QStringLiteral("Длина (м)");
const QString kTankWidthLabel = QStringLiteral("Ширина (м)");
const QString kTankDiameterLabel = QStringLiteral("Диаметр (м)");
const QString kTankLiquidHeightLabel = QStringLiteral("Высота жидкости (м)");
const QString kTankTopLabel = QStringLiteral("Верх ёмкости");
const QString kTankSurfaceLabel = QStringLiteral("Открытая поверхность");
const QString kTankWallThicknessLabel = QStringLiteral("Толщина стенки (мм)");
const QString kTankWallDensityLabel = QStringLiteral("Плотность стенки (кг/м³)");
const QString kTankWallSpecificHeatLabel = QStringLiteral("Теплоемкость стенки (кДж/кг·К)");
const QString kTankVesselMassLabel = QStringLiteral("Масса ёмкости (кг)");
const QString kTankInsulationLabel = QStringLiteral("Изоляция стенок");
const QString kTankSurfaceLossRateLabel = QStringLiteral("Потери поверхности (Вт/м²)");
const QString kTankWallLossRateLabel = QStringLiteral("Потери стенок (Вт/м²)");
const QString kTankLossFractionLabel = QStringLiteral("Потери при разогреве");
const QString kTankMakeUpFlowLabel = QStringLiteral("Подпитка (кг/ч)");
const QString kTankMakeUpTemperatureLabel = QStringLiteral("Температура подпитки (°C)");
const QString kTankAmbientLabel = QStringLiteral("Температура воздуха (°C)");
const QString kTankInstalledPowerLabel = QStringLiteral("Мощность нагревателя (кВт)");

const QString kTankSurfaceAreaLabel = QStringLiteral("Площадь зеркала");
const QString kTankWallAreaLabel = QStringLiteral("Площадь стенок и дна");
const QString kTankVolumeResultLabel = QStringLiteral("Объем по размерам");
const QString kTankVesselMassResultLabel = QStringLiteral("Масса ёмкости");
const QString kTankLiquidHeatLabel = QStringLiteral("Теплота жидкости");
const QString kTankVesselHeatLabel = QStringLiteral("Теплота ёмкости");
const QString kTankSurfaceLossLabel = QStringLiteral("Потери с поверхности");
const QString kTankWallLossLabel = QStringLiteral("Потери через стенки");
const QString kTankStartUpLabel = QStringLiteral("Мощность разогрева");
const QString kTankOperatingLabel = QStringLiteral("Рабочая мощность");
const QString kTankRequiredLabel = QStringLiteral("Требуемая мощность");
const QString kTankTimeAtRequiredLabel = QStringLiteral("Время разогрева");
const QString kTankTimeAtInstalledLabel = QStringLiteral("Время при мощности нагревателя");

const QString kCubicMetre = QStringLiteral("м³");
const QString kLitre = QStringLiteral("л");
const QString kHour = QStringLiteral("ч");
const QString kMinute = QStringLiteral("мин");
// tankBalanceInput compares the selector's text with kLitre, and the time selector's with kMinute,
// so each item and its constant are the same string; any other text is read as m³ or hours.
const QStringList kTankVolumeUnits = { kCubicMetre, kLitre };
const QStringList kTankTimeUnits = { kHour, kMinute };
// These item lists and those of the top, surface, insulation and loss fraction are read by index
// against kTankShapes, kTankTops, kOpenSurfaces, kTableInsulations and kLossFractions, so both
// sides of each pair keep the same order.
const QStringList kTankShapeItems
    = { QStringLiteral("Прямоугольная"), QStringLiteral("Вертикальный цилиндр") };
const QStringList kTankTopItems = { QStringLiteral("Открыт"), QStringLiteral("Закрыт крышкой") };
const QStringList kTankSurfaceItems
    = { QStringLiteral("Вода (испарение)"), QStringLiteral("Без испарения (масло и др.)") };
// The table's insulations, then the typed rates.
const QStringList kTankInsulationItems = { QStringLiteral("Нет"), QStringLiteral("25 мм"),
    QStringLiteral("50 мм"), QStringLiteral("75 мм"), QStringLiteral("Потери вводятся вручную") };
const QStringList kTankLossFractionItems
    = { QStringLiteral("½ потерь"), QStringLiteral("⅔ потерь"), QStringLiteral("Все потери") };
// Compared by exact text with the selected medium: only this name picks the evaporating surface in
// takeTankMedium and counts as water in tankLossSettings.
const QString kWaterMedium = QStringLiteral("Вода");

const QString kTankMediaTip
    = QStringLiteral("Нагреваемая жидкость; выбор заполняет её удельную теплоемкость");
const QString kTankSpecificHeatTip
    = QStringLiteral("Удельная теплоемкость жидкости, кДж/(кг·К); можно ввести свою");
const QString kTankDensityTip = QStringLiteral("Плотность жидкости, кг/м³; пусто — 1000 (вода)");
const QString kTankVolumeTip
    = QStringLiteral("Объем нагреваемой жидкости в выбранных единицах; пусто — объем по размерам ёмкости");
const QString kTankStartTip = QStringLiteral("Температура жидкости в начале разогрева, °C");
const QString kTankEndTip
    = QStringLiteral("Температура, до которой жидкость нагревается и поддерживается, °C");
const QString kTankHeatingTimeTip = QStringLiteral("За сколько жидкость и ёмкость должны нагреться");
const QString kTankShapeTip = QStringLiteral("Прямоугольная: длина и ширина; вертикальный цилиндр: диаметр");
const QString kTankLengthTip = QStringLiteral("Внутренняя длина прямоугольной ёмкости, м");
const QString kTankWidthTip = QStringLiteral("Внутренняя ширина прямоугольной ёмкости, м");
const QString kTankDiameterTip = QStringLiteral("Внутренний диаметр цилиндрической ёмкости, м");
const QString kTankLiquidHeightTip
    = QStringLiteral("Уровень жидкости, м: по нему считаются смоченные стенки и дно");
const QString kTankTopTip
    = QStringLiteral("Открытая поверхность теряет больше всего; крышка теряет как стенка с той же изоляцией");
const QString kTankSurfaceTip = QStringLiteral("Табличные потери зеркала — для воды (испарение); для масел и "
                                               "других неиспаряющихся сред — как голая стенка");
const QString kTankWallThicknessTip
    = QStringLiteral("Толщина стенок и дна ёмкости, мм: по ней считается масса");
const QString kTankWallDensityTip
    = QStringLiteral("Плотность материала ёмкости, кг/м³; пусто — 7850 (сталь)");
const QString kTankWallSpecificHeatTip
    = QStringLiteral("Удельная теплоемкость материала ёмкости, кДж/(кг·К); пусто — 0.50 (сталь)");
const QString kTankVesselMassTip
    = QStringLiteral("Масса ёмкости, кг, если известна; пусто — по стенкам, толщине и плотности");
const QString kTankInsulationTip
    = QStringLiteral("Изоляция стенок и дна для табличных потерь, или свои удельные потери");
const QString kTankSurfaceLossRateTip = QStringLiteral(
    "Потери открытой поверхности при конечной температуре, Вт/м² (своя кривая изготовителя)");
const QString kTankWallLossRateTip
    = QStringLiteral("Потери стенок и дна (и крышки) при конечной температуре, Вт/м²");
const QString kTankLossFractionTip = QStringLiteral(
    "Доля потерь при конечной температуре, учитываемая при разогреве: ½ — среднее, ⅔ — правило ряда "
    "изготовителей, все — с запасом");
const QString kTankMakeUpFlowTip
    = QStringLiteral("Расход жидкости, подаваемой в ёмкость в работе, кг/ч; пусто — 0");
const QString kTankMakeUpTemperatureTip
    = QStringLiteral("Температура подпитки, °C; пусто — как начальная температура");
const QString kTankAmbientTip = QStringLiteral(
    "Температура воздуха вокруг ёмкости, °C, для времени разогрева; пусто — 15.6 (таблица потерь)");
const QString kTankInstalledPowerTip
    = QStringLiteral("Мощность нагревателя, для которого нужно время разогрева, кВт (необязательно)");
const QString kTankMarginTip = QStringLiteral("Запас к рассчитанным мощностям, %");

// These defaults are placeholder text only; an empty field takes the fallback given in
// tankBalanceInput or tankVesselInput, which comes from the input structs, so editing a string
// here changes what the user sees but not the value calculated.
const QString kTankDensityDefault = QStringLiteral("1000");
const QString kTankVolumeFromTank = QStringLiteral("по размерам");
const QString kTankWallDensityDefault = QStringLiteral("7850");
const QString kTankWallSpecificHeatDefault = QStringLiteral("0.50");
const QString kTankVesselMassFromWalls = QStringLiteral("по стенкам");
const QString kTankMakeUpFlowDefault = QStringLiteral("0");
const QString kTankMakeUpTemperatureDefault = QStringLiteral("= начальной");
const QString kTankAmbientDefault = QStringLiteral("15.6");
const QString kTankInstalledPowerNone = QStringLiteral("необязательно");

// %1 receives one of the reasons below, chosen by tankProblemText.
const QString kNotCalculated = QStringLiteral("Не рассчитано: %1");
const QString kNoSpecificHeat = QStringLiteral("не задана удельная теплоемкость");
const QString kNoDensity = QStringLiteral("плотность жидкости должна быть больше нуля");
const QString kNoTankDimensions = QStringLiteral("не заданы размеры ёмкости и высота жидкости");
const QString kNoLiquid = QStringLiteral("объем жидкости равен нулю");
const QString kTargetBelowStart = QStringLiteral("конечная температура ниже начальной");
const QString kNoHeatUpTime = QStringLiteral("не задано время нагрева");
const QString kNoTemperatures = QStringLiteral("не заданы начальная и конечная температуры");
// %1 is the table's hottest liquid temperature, formatted with one decimal.
const QString kLossesAboveTable
    = QStringLiteral("Потери не рассчитаны: таблица — до %1 °C, введите потери вручную");
const QString kSurfaceTableIsForWater
    = QStringLiteral("Потери не рассчитаны: табличное зеркало — для воды; выберите «Без испарения»");
// %1 takes the whole formatted power with its suffix; which of the two wrappers is used follows
// balance.governing.
const QString kGovernedByStartUp = QStringLiteral("%1 (по разогреву)");
const QString kGovernedByOperating = QStringLiteral("%1 (по рабочему режиму)");
const QString kTimeText = QStringLiteral("%1 ч (%2 мин)");
const QString kNotReached = QStringLiteral("не достигается");
const QString kAreaSuffix = QStringLiteral(" м²");
const QString kMassSuffix = QStringLiteral(" кг");
const QString kVolumeSuffix = QStringLiteral(" м³");
const QString kHeatSuffix = QStringLiteral(" кВт·ч");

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

// The selected text itself is parsed as the margin percent, so the items stay plain numbers; index
// 2 makes 20 % the starting margin of every margin selector, and the resets return to it.
const QStringList kMarginItems = { QStringLiteral("0"), QStringLiteral("15"), QStringLiteral("20") };
constexpr int kDefaultMarginIndex = 2;
// The one standard the pipe section lists sizes of and looks diameters up in; it is the same text
// buildPipeTable gives the DIN rows.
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
// Shared by the start, end, make-up and ambient fields, and reaching below 0 °C, unlike the delta,
// pressure and flow ranges.
constexpr NumberRange kLiquidTemperatureRange { -100, 1000, 1 };
constexpr NumberRange kDeltaTRange { 0, 1000, 1 };
constexpr NumberRange kMassFlowRange { 0, 100000, 2 };
constexpr NumberRange kVolumeRange { 0, 100, 3 };
constexpr NumberRange kDensityRange { 0, 5000, 1 };
constexpr NumberRange kHeatingTimeRange { 0, 100, 1 };
constexpr NumberRange kTankDensityRange { 0, 5000, 1 };
constexpr NumberRange kTankVolumeRange { 0, 1000000, 3 };
constexpr NumberRange kTankHeatingTimeRange { 0, 10000, 2 };
constexpr NumberRange kTankDimensionRange { 0, 100, 3 };
constexpr NumberRange kTankWallThicknessRange { 0, 100, 1 };
constexpr NumberRange kTankWallDensityRange { 0, 25000, 0 };
constexpr NumberRange kTankWallSpecificHeatRange { 0, 10, 3 };
constexpr NumberRange kTankVesselMassRange { 0, 1000000, 1 };
constexpr NumberRange kTankLossRateRange { 0, 100000, 0 };
constexpr NumberRange kTankMakeUpFlowRange { 0, 100000, 2 };
constexpr NumberRange kTankPowerRange { 0, 100000, 2 };
constexpr int kTankSpecificHeatDecimals = 3;
constexpr int kAreaDecimals = 3;
constexpr int kMassDecimals = 1;
constexpr int kMinutesDecimals = 0;
constexpr double kLitresPerM3 = 1000.0;

// What each item of the tank's selectors stands for, in the items' order.
const QList<TankShape> kTankShapes = { TankShape::Rectangular, TankShape::VerticalCylinder };
const QList<TankTop> kTankTops = { TankTop::Open, TankTop::Covered };
const QList<OpenSurface> kOpenSurfaces = { OpenSurface::EvaporatingWater, OpenSurface::NoEvaporation };
// Four meanings against five insulation items: the fifth, typed rates, has no table meaning, and
// typedLossRatesChosen tests for an index at or past this list's size.
const QList<WallInsulation> kTableInsulations = { WallInsulation::None, WallInsulation::Insulated25Mm,
    WallInsulation::Insulated50Mm, WallInsulation::Insulated75Mm };
const QList<LossFraction> kLossFractions
    = { LossFraction::Half, LossFraction::TwoThirds, LossFraction::Full };
constexpr NumberRange kPressureRange { 0, 1000, 2 };
constexpr NumberRange kAirTemperatureRange { -100, 1000, 1 };
constexpr NumberRange kAirFlowRange { 0, 10000, 2 };
constexpr NumberRange kDuctFlowRange { 0, 100000, 2 };
// The duct sides' range starts at 1 mm, yet an empty side still reaches calculateDuctVelocity as
// 0.
constexpr NumberRange kDuctSideRange { 1, 10000, 0 };
constexpr NumberRange kLoadPowerRange { 0, 100000, 2 };
constexpr NumberRange kNozzleDistanceRange { 0, 10000, 1 };
constexpr NumberRange kElementDiameterRange { 0, 100, 1 };
// Whole numbers only; calculateSurfaceLoad reads the field with integerOrZero.
constexpr NumberRange kElementCountRange { 1, 1000, 0 };
constexpr NumberRange kBendRadiusRange { 0, 1000, 1 };

// A result with its unit suffix, or the input error when the value is not a
// finite number.
QString resultText(double value, const QString &suffix)
{
    // An unknown pipe size gives a 0 mm bore and a velocity that is infinite or NaN, which shows
    // as the input error rather than as a number.
    if (!std::isfinite(value))
        return kInputError;
    return formatFixed(value, kResultDecimals) + suffix;
}

QString conditionsMessage(ConditionsProblem problem)
{
    // None maps to an empty text, which showConditionsMessage hides; the return after the switch
    // covers a value outside the enumerators.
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

// The meaning of the item at index of a tank selector; the first meaning
// for an index outside the list.
template <typename Meaning> Meaning meaningAt(const QList<Meaning> &meanings, int index)
{
    // QList::value returns the fallback for a negative or too large index, such as -1 of a
    // selector with no current item or 4 of the insulation selector; first() needs a non-empty
    // list, and every list passed here has entries.
    return meanings.value(index, meanings.first());
}

// The insulation item past the table's ones: the user types the rates.
bool typedLossRatesChosen(const QComboBox *insulation)
{
    // Index 4, the last item, is the typed-rates choice; the table choices sit at 0 to 3.
    return insulation->currentIndex() >= kTableInsulations.size();
}

// Why the heat balance shows no powers, in the words of the section.
QString tankProblemText(HeatBalanceProblem problem)
{
    // All reasons but the two about losses are wrapped in kNotCalculated; the two loss reasons
    // have texts of their own that tell the user what to choose instead, and None clears the line.
    switch (problem) {
    case HeatBalanceProblem::None:
        return QString();
    case HeatBalanceProblem::NoSpecificHeat:
        return kNotCalculated.arg(kNoSpecificHeat);
    case HeatBalanceProblem::NoDensity:
        return kNotCalculated.arg(kNoDensity);
    case HeatBalanceProblem::NoTankDimensions:
        return kNotCalculated.arg(kNoTankDimensions);
    case HeatBalanceProblem::NoLiquid:
        return kNotCalculated.arg(kNoLiquid);
    case HeatBalanceProblem::TargetBelowStart:
        return kNotCalculated.arg(kTargetBelowStart);
    case HeatBalanceProblem::NoHeatUpTime:
        return kNotCalculated.arg(kNoHeatUpTime);
    case HeatBalanceProblem::LossesAboveTable:
        // The message quotes LossRateTable::highestLiquidC with one decimal, so it follows the
        // table's last row.
        return kLossesAboveTable.arg(formatFixed(LossRateTable::highestLiquidC(), kDeltaTDecimals));
    case HeatBalanceProblem::SurfaceTableIsForWater:
        return kSurfaceTableIsForWater;
    }
    return QString();
}

QString timeText(const HeatUpTime &time)
{
    // A time the balance never reaches shows as a word instead of numbers.
    if (!time.reached)
        return kNotReached;
    // The same time twice: 1.25 h shows as 1.25 hours with two decimals and 75 whole minutes.
    return kTimeText.arg(formatFixed(time.hours, kResultDecimals),
        formatFixed(time.hours * UnitConstants::kMinutesPerHour, kMinutesDecimals));
}

// The number in field, or nothing when it is empty or not a number.
std::optional<double> optionalNumber(const QLineEdit *field) { return parseNumber(field->text()); }

// The number in field, or fallback when it holds none.
double numberOr(const QLineEdit *field, double fallback) { return optionalNumber(field).value_or(fallback); }

} // namespace

// media is filled in the initializer list, before the body, because each media selector built
// below lists its keys; the sections appear on the page in the order of this list.
TabHeaterCalc::TabHeaterCalc(QWidget *parent)
    : QWidget(parent)
    , media(buildMediaTable())
{
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(makeScrollPage(this,
        {
            buildFlowThroughSection(),
            buildBatchSection(),
            buildTankSection(),
            buildPipeSection(),
            buildDuctSection(),
            buildSurfaceLoadSection(),
        }));
}

// findChildren searches recursively, so fields nested in rows and sections are disconnected too;
// only connections from a child to this page are cut, those to other receivers stay.
TabHeaterCalc::~TabHeaterCalc()
{
    // The children outlive this destructor. A flow field that still has the
    // keyboard focus finishes its edit while the page goes away, and its
    // editingFinished would run a conversion on members already destroyed.
    // From here on no child's signal may reach the page.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

// Adds the media selector, with the prompt at index 0 ahead of the media names in key order, then
// the specific heat, start, end and delta rows. The delta field stays editable by hand, and
// updateDeltaT overwrites it only when both temperatures parse.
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

// Adds the margin selector to the given inputs, starting at kDefaultMarginIndex; the flow-through,
// batch and tank sections each get a selector of their own.
void TabHeaterCalc::addMarginRow(SectionBuilder &section, LiquidInputs &inputs)
{
    inputs.margin
        = section.addComboRow(kMarginLabel, QStringLiteral("Margin"), kMarginItems, kDefaultMarginIndex);
}

// The lambdas keep a reference to inputs, the flowThrough or batch member, which lives as long as
// the page; fillSpecificHeat clears inputs.result, so this runs only after the section's result
// label has been assigned.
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
    // The tank section adds its buttons without this helper, since its figure rows go between the
    // buttons and its result label.
    const ButtonPair buttons
        = section.addButtonRow(kCalculateButton, kResetButton, SectionBuilder::Placement::BelowForm);
    connect(buttons.calculate, &QPushButton::clicked, this, calculate);
    connect(buttons.reset, &QPushButton::clicked, this, reset);
    return section.addResultLabel(QStringLiteral("Result"));
}

// Rows in order: the liquid head, mass flow, margin, buttons and result. Fields go to the builder
// before finish, and connectLiquidInputs runs only after flowThrough.result is set.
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

// Same pattern as the flow-through section, with volume, density and heating time in place of the
// mass flow; calculateBatchPower reads these three members.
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

// The heat balance of a tank: the liquid, the tank's geometry, the vessel,
// the losses and the operation, then the buttons and every figure of the
// balance below them, and a line that says why a figure is missing.
QWidget *TabHeaterCalc::buildTankSection()
{
    SectionBuilder section(QStringLiteral("tankBalance"), SectionBuilder::Margins::Page);
    addTankLiquidRows(section);
    addTankGeometryRows(section);
    addTankVesselRows(section);
    addTankLossRows(section);
    addTankOperationRows(section);
    const ButtonPair buttons = section.addButtonRow(kCalculateButton, kResetButton);
    connect(buttons.calculate, &QPushButton::clicked, this, &TabHeaterCalc::calculateTankBalance);
    connect(buttons.reset, &QPushButton::clicked, this, &TabHeaterCalc::resetTank);
    addTankResultRows(section);
    // Assigned after the figure rows, so the problem line sits below every figure;
    // clearTankResults clears it along with them.
    tankLiquid.result = section.addResultLabel(QStringLiteral("Result"));
    QWidget *built = section.finish(kTankTitle);
    connectTankInputs();
    // Sets the enabled states for the selectors' starting items, since no index change has
    // happened yet to trigger the update.
    updateTankFieldStates();
    return built;
}

QLineEdit *TabHeaterCalc::addTankNumberRow(SectionBuilder &section, const QString &label, const QString &role,
    const NumberRange &range, const QString &toolTip, const QString &placeholder)
{
    // The placeholder names what an empty field stands for; it is only text and is never read
    // back.
    QLineEdit *field = withToolTip(section.addNumberRow(label, role, range), toolTip);
    field->setPlaceholderText(placeholder);
    return field;
}

// A field and the selector of the unit its number is in, side by side.
QLineEdit *TabHeaterCalc::addTankUnitRow(SectionBuilder &section, const QString &label, const QString &role,
    const NumberRange &range, const QStringList &units, const QString &toolTip, QComboBox *&unitSelector)
{
    // Unlike addUnitRow, the validator's decimals here stay those of range, whatever unit is
    // selected.
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(kUnitRowSpacing);
    QLineEdit *field = makeNumberField(section.name(role), range);
    field->setToolTip(toolTip);
    // The selector comes back through unitSelector, a reference to the member pointer, because the
    // function's return value is the field.
    unitSelector = makeComboBox(section.name(role + QStringLiteral("Unit")), units);
    unitSelector->setToolTip(toolTip);
    rowLayout->addWidget(field);
    rowLayout->addWidget(unitSelector);
    section.addRow(label, row);
    return field;
}

// Liquid rows of the tank: medium, specific heat, density, volume with its unit, start and end
// temperatures, and heating time with its unit. There is no delta row here; the balance takes
// start and end as they are.
void TabHeaterCalc::addTankLiquidRows(SectionBuilder &section)
{
    const NumberRange specificHeatRange { kSpecificHeatMinimum, kSpecificHeatMaximum,
        kTankSpecificHeatDecimals };
    tankLiquid.media = withToolTip(section.addComboRow(kMediaPrompt, QStringLiteral("Media"),
                                       QStringList { kMediaPrompt } + media.keys()),
        kTankMediaTip);
    tankLiquid.specificHeat = addTankNumberRow(
        section, kSpecificHeatLabel, QStringLiteral("SpecificHeat"), specificHeatRange, kTankSpecificHeatTip);
    tank.density = addTankNumberRow(section, kDensityLabel, QStringLiteral("Density"), kTankDensityRange,
        kTankDensityTip, kTankDensityDefault);
    tank.volume = addTankUnitRow(section, kTankVolumeLabel, QStringLiteral("Volume"), kTankVolumeRange,
        kTankVolumeUnits, kTankVolumeTip, tank.volumeUnit);
    // An empty volume leaves volumeM3 unset in tankBalanceInput rather than 0.
    tank.volume->setPlaceholderText(kTankVolumeFromTank);
    tankLiquid.startTemperature = addTankNumberRow(section, kStartTemperatureLabel,
        QStringLiteral("StartTemperature"), kLiquidTemperatureRange, kTankStartTip);
    tankLiquid.endTemperature = addTankNumberRow(section, kEndTemperatureLabel,
        QStringLiteral("EndTemperature"), kLiquidTemperatureRange, kTankEndTip);
    tank.heatingTime = addTankUnitRow(section, kTankHeatingTimeLabel, QStringLiteral("HeatingTime"),
        kTankHeatingTimeRange, kTankTimeUnits, kTankHeatingTimeTip, tank.heatingTimeUnit);
}

void TabHeaterCalc::addTankGeometryRows(SectionBuilder &section)
{
    // The rectangle sides and the diameter are always built; updateTankFieldStates enables the set
    // the chosen shape calls for.
    tank.shape = withToolTip(
        section.addComboRow(kTankShapeLabel, QStringLiteral("Shape"), kTankShapeItems), kTankShapeTip);
    tank.length = addTankNumberRow(
        section, kTankLengthLabel, QStringLiteral("Length"), kTankDimensionRange, kTankLengthTip);
    tank.width = addTankNumberRow(
        section, kTankWidthLabel, QStringLiteral("Width"), kTankDimensionRange, kTankWidthTip);
    tank.diameter = addTankNumberRow(
        section, kTankDiameterLabel, QStringLiteral("Diameter"), kTankDimensionRange, kTankDiameterTip);
    tank.liquidHeight = addTankNumberRow(section, kTankLiquidHeightLabel, QStringLiteral("LiquidHeight"),
        kTankDimensionRange, kTankLiquidHeightTip);
    tank.top
        = withToolTip(section.addComboRow(kTankTopLabel, QStringLiteral("Top"), kTankTopItems), kTankTopTip);
    tank.surface
        = withToolTip(section.addComboRow(kTankSurfaceLabel, QStringLiteral("Surface"), kTankSurfaceItems),
            kTankSurfaceTip);
}

// Wall thickness, density and specific heat describe the vessel. A typed mass disables thickness
// and density through updateTankFieldStates, while the specific heat stays enabled, as
// tankVesselInput reads it either way.
void TabHeaterCalc::addTankVesselRows(SectionBuilder &section)
{
    tank.wallThickness = addTankNumberRow(section, kTankWallThicknessLabel, QStringLiteral("WallThickness"),
        kTankWallThicknessRange, kTankWallThicknessTip);
    tank.wallDensity = addTankNumberRow(section, kTankWallDensityLabel, QStringLiteral("WallDensity"),
        kTankWallDensityRange, kTankWallDensityTip, kTankWallDensityDefault);
    tank.wallSpecificHeat
        = addTankNumberRow(section, kTankWallSpecificHeatLabel, QStringLiteral("WallSpecificHeat"),
            kTankWallSpecificHeatRange, kTankWallSpecificHeatTip, kTankWallSpecificHeatDefault);
    tank.vesselMass = addTankNumberRow(section, kTankVesselMassLabel, QStringLiteral("VesselMass"),
        kTankVesselMassRange, kTankVesselMassTip, kTankVesselMassFromWalls);
}

void TabHeaterCalc::addTankLossRows(SectionBuilder &section)
{
    // The fifth item switches from the table rates to the two typed rate fields added next.
    tank.insulation = withToolTip(
        section.addComboRow(kTankInsulationLabel, QStringLiteral("Insulation"), kTankInsulationItems),
        kTankInsulationTip);
    tank.surfaceLossRate = addTankNumberRow(section, kTankSurfaceLossRateLabel,
        QStringLiteral("SurfaceLossRate"), kTankLossRateRange, kTankSurfaceLossRateTip);
    tank.wallLossRate = addTankNumberRow(section, kTankWallLossRateLabel, QStringLiteral("WallLossRate"),
        kTankLossRateRange, kTankWallLossRateTip);
    tank.lossFraction = withToolTip(
        section.addComboRow(kTankLossFractionLabel, QStringLiteral("LossFraction"), kTankLossFractionItems),
        kTankLossFractionTip);
}

// Operating rows: make-up flow and temperature, ambient air and installed power, each with a
// placeholder for what its empty text means, then the margin.
void TabHeaterCalc::addTankOperationRows(SectionBuilder &section)
{
    tank.makeUpFlow = addTankNumberRow(section, kTankMakeUpFlowLabel, QStringLiteral("MakeUpFlow"),
        kTankMakeUpFlowRange, kTankMakeUpFlowTip, kTankMakeUpFlowDefault);
    tank.makeUpTemperature
        = addTankNumberRow(section, kTankMakeUpTemperatureLabel, QStringLiteral("MakeUpTemperature"),
            kLiquidTemperatureRange, kTankMakeUpTemperatureTip, kTankMakeUpTemperatureDefault);
    tank.ambientTemperature = addTankNumberRow(section, kTankAmbientLabel,
        QStringLiteral("AmbientTemperature"), kLiquidTemperatureRange, kTankAmbientTip, kTankAmbientDefault);
    tank.installedPower = addTankNumberRow(section, kTankInstalledPowerLabel,
        QStringLiteral("InstalledPower"), kTankPowerRange, kTankInstalledPowerTip, kTankInstalledPowerNone);
    // The tank's margin selector is stored in tankLiquid.margin, where tankBalanceInput and
    // resetTank reach it.
    addMarginRow(section, tankLiquid);
    tankLiquid.margin->setToolTip(kTankMarginTip);
}

void TabHeaterCalc::addTankResultRows(SectionBuilder &section)
{
    // Each figure row starts empty and is written only by showTankBalance.
    tankResults.surfaceArea = section.addResultRow(kTankSurfaceAreaLabel, QStringLiteral("SurfaceArea"));
    tankResults.wallArea = section.addResultRow(kTankWallAreaLabel, QStringLiteral("WallArea"));
    tankResults.tankVolume = section.addResultRow(kTankVolumeResultLabel, QStringLiteral("TankVolume"));
    tankResults.vesselMass
        = section.addResultRow(kTankVesselMassResultLabel, QStringLiteral("VesselMassResult"));
    tankResults.liquidHeat = section.addResultRow(kTankLiquidHeatLabel, QStringLiteral("LiquidHeat"));
    tankResults.vesselHeat = section.addResultRow(kTankVesselHeatLabel, QStringLiteral("VesselHeat"));
    tankResults.surfaceLoss = section.addResultRow(kTankSurfaceLossLabel, QStringLiteral("SurfaceLoss"));
    tankResults.wallLoss = section.addResultRow(kTankWallLossLabel, QStringLiteral("WallLoss"));
    tankResults.startUpPower = section.addResultRow(kTankStartUpLabel, QStringLiteral("StartUpPower"));
    tankResults.operatingPower = section.addResultRow(kTankOperatingLabel, QStringLiteral("OperatingPower"));
    tankResults.requiredPower = section.addResultRow(kTankRequiredLabel, QStringLiteral("RequiredPower"));
    tankResults.timeAtRequired
        = section.addResultRow(kTankTimeAtRequiredLabel, QStringLiteral("TimeAtRequired"));
    tankResults.timeAtInstalled
        = section.addResultRow(kTankTimeAtInstalledLabel, QStringLiteral("TimeAtInstalled"));
}

// A new medium refills the specific heat and offers the surface rate that
// fits it; a unit, shape, top or loss choice gives the figures shown another
// meaning. Either way the figures go.
void TabHeaterCalc::connectTankInputs()
{
    connect(tankLiquid.media, &QComboBox::currentTextChanged, this, &TabHeaterCalc::takeTankMedium);
    for (QComboBox *choice : { tank.volumeUnit, tank.heatingTimeUnit, tank.shape, tank.top, tank.surface,
             tank.insulation, tank.lossFraction }) {
        // The lambda also runs for changes made by the page, such as takeTankMedium setting the
        // surface or resetTank putting each selector back to 0.
        connect(choice, &QComboBox::currentIndexChanged, this, [this] {
            updateTankFieldStates();
            clearTankResults();
        });
    }
    // Typing or clearing the mass only toggles the wall fields; the figures shown stay until the
    // next calculation or choice.
    connect(tank.vesselMass, &QLineEdit::textChanged, this, &TabHeaterCalc::updateTankFieldStates);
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
    // The field's QDoubleValidator is looked up among its children; with none the pointer stays
    // null and takeDecimalsOf does nothing.
    unitField.validator = unitField.field->findChild<QDoubleValidator *>();
    // The decimals of the first unit are set here, as the selector built next starts on that unit
    // and switchUnit is not connected yet.
    takeDecimalsOf(unitField, units.first());
    unitField.units = makeComboBox(section.name(role + QStringLiteral("Unit")), units);
    rowLayout->addWidget(unitField.field);
    rowLayout->addWidget(unitField.units);
    section.addRow(label, row);
}

// Rows in order: pipe size, pressure, temperature, actual flow and normal flow, the last four with
// a unit selector each, then the conditions message, buttons and result.
QWidget *TabHeaterCalc::buildPipeSection()
{
    SectionBuilder section(QStringLiteral("pipe"), SectionBuilder::Margins::Page);
    // The DIN 2448 sizes in numeric order; calculatePipeVelocity looks the selected text up under
    // the same standard.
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
    // Hidden until showConditionsMessage gets a non-empty text.
    pipeConditionsMessage = new QLabel;
    pipeConditionsMessage->setObjectName(section.name(QStringLiteral("ConditionsMessage")));
    pipeConditionsMessage->setWordWrap(true);
    pipeConditionsMessage->hide();
    section.layout()->addWidget(pipeConditionsMessage);
    // pipeResult exists before connectUnitField below, since switchUnit clears it on every unit
    // change.
    pipeResult
        = addButtonsAndResult(section, &TabHeaterCalc::calculatePipeVelocity, &TabHeaterCalc::resetPipe);
    QWidget *built = section.finish(kPipeTitle);

    for (UnitField *unitField : { &pressure, &temperature, &actualFlow, &normalFlow })
        connectUnitField(*unitField);
    // Only editingFinished converts between the two flow fields, so typing in one does not rewrite
    // the other at each keystroke.
    connect(actualFlow.field, &QLineEdit::editingFinished, this,
        [this] { convertFlowField(FlowDirection::ActualToNormal); });
    connect(normalFlow.field, &QLineEdit::editingFinished, this,
        [this] { convertFlowField(FlowDirection::NormalToActual); });
    return built;
}

void TabHeaterCalc::connectUnitField(UnitField &unitField)
{
    // The lambdas capture a pointer to the member UnitField, which lives as long as the page.
    UnitField *connected = &unitField;
    // textChanged fires for text the page writes as well, which takeTextAsValue drops through the
    // writing flag; textEdited fires only for the user's own edits, so only those mark the field
    // for conversion.
    connect(
        unitField.field, &QLineEdit::textChanged, this, [this, connected] { takeTextAsValue(*connected); });
    connect(unitField.field, &QLineEdit::textEdited, this, [connected] { connected->editedByUser = true; });
    connect(unitField.units, &QComboBox::currentTextChanged, this,
        [this, connected](const QString &unit) { switchUnit(*connected, unit); });
}

// Three plain number rows with nothing connected but the buttons, so the result changes only on
// calculate or reset.
QWidget *TabHeaterCalc::buildDuctSection()
{
    SectionBuilder section(QStringLiteral("duct"), SectionBuilder::Margins::Page);
    // Flow in Nm³/h and sides in mm; calculateDuctVelocity turns the sides into metres.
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
    // Optional: an empty radius means legs without the half-circle of the bend.
    bendRadius = section.addNumberRow(kBendRadiusLabel, QStringLiteral("BendRadius"), kBendRadiusRange);
    loadResult = addButtonsAndResult(
        section, &TabHeaterCalc::calculateSurfaceLoad, &TabHeaterCalc::resetSurfaceLoad);
    return section.finish(kSurfaceLoadTitle);
}

// Shared by the flow-through and batch selectors, and by takeTankMedium for the tank.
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

void TabHeaterCalc::takeTankMedium(const QString &medium)
{
    fillSpecificHeat(tankLiquid, medium);
    // Only a known medium changes the surface kind: water picks the evaporating surface, any other
    // medium the non-evaporating one, and the prompt leaves it as it is.
    if (lookupSpecificHeat(media, medium))
        tank.surface->setCurrentIndex(kOpenSurfaces.indexOf(
            medium == kWaterMedium ? OpenSurface::EvaporatingWater : OpenSurface::NoEvaporation));
    // fillSpecificHeat clears only the problem line, and nothing for the prompt, so every figure
    // is cleared here.
    clearTankResults();
}

// Only the fields the current choices read can be typed into: the sides of
// the chosen shape, the surface kind of an open top on the table, the typed
// rates without the table, and the wall data while no mass is typed.
void TabHeaterCalc::updateTankFieldStates()
{
    const bool cylinder = meaningAt(kTankShapes, tank.shape->currentIndex()) == TankShape::VerticalCylinder;
    const bool typedRates = typedLossRatesChosen(tank.insulation);
    const bool openTop = meaningAt(kTankTops, tank.top->currentIndex()) == TankTop::Open;
    // A mass field holding text that is not a number counts as empty, so the wall fields stay
    // enabled.
    const bool massTyped = optionalNumber(tank.vesselMass).has_value();
    // Disabling keeps a field's text; tankBalanceInput still reads length, width and diameter, and
    // tankVesselInput the wall data.
    tank.length->setEnabled(!cylinder);
    tank.width->setEnabled(!cylinder);
    tank.diameter->setEnabled(cylinder);
    tank.surface->setEnabled(openTop && !typedRates);
    tank.surfaceLossRate->setEnabled(typedRates && openTop);
    tank.wallLossRate->setEnabled(typedRates);
    tank.wallThickness->setEnabled(!massTyped);
    tank.wallDensity->setEnabled(!massTyped);
}

void TabHeaterCalc::updateDeltaT(LiquidInputs &inputs)
{
    const std::optional<double> start = parseNumber(inputs.startTemperature->text());
    const std::optional<double> end = parseNumber(inputs.endTemperature->text());
    // Start 20 and end 80 write 60.0; an end below the start writes a negative delta, and with
    // either temperature missing the delta keeps what it holds, a hand-typed value included.
    if (start && end)
        inputs.deltaT->setText(formatFixed(*end - *start, kDeltaTDecimals));
}

// Any text that the page did not write itself, typed by the user or set
// from outside, becomes the field's value in the unit selected now; a text
// that is not a number leaves the field without a value.
void TabHeaterCalc::takeTextAsValue(UnitField &unitField)
{
    // Page writes set writing through writeText; their value is already stored at full precision,
    // and reading back the rounded text would replace it.
    if (unitField.writing)
        return;
    const std::optional<double> number = parseNumber(unitField.field->text());
    // The unit is the one selected at the moment of the edit, so a later unit switch converts from
    // it.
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
    // The validator's decimals change before the new text is written, so the text fits them.
    takeDecimalsOf(unitField, newUnit);
    pipeResult->clear();
    // A field without a value keeps its text, whether empty or not a number.
    if (!unitField.value)
        return;
    const std::optional<QString> text = unitValueText(unitField.quantity, *unitField.value, newUnit);
    // When unitValueText gives nothing, the old text stays although the unit has changed; the
    // stored value keeps its own unit either way.
    if (text)
        writeText(unitField, *text);
}

// Sets the validator to the decimals the unit displays with; runs when the row is built and on
// every unit switch.
void TabHeaterCalc::takeDecimalsOf(UnitField &unitField, const QString &unit)
{
    if (unitField.validator)
        unitField.validator->setDecimals(unitDisplayDecimals(unit));
}

void TabHeaterCalc::writeText(UnitField &unitField, const QString &text)
{
    // QScopedValueRollback restores the earlier flag on return, so only the textChanged that
    // setText emits during this call is ignored.
    const QScopedValueRollback<bool> writing(unitField.writing, true);
    unitField.field->setText(text);
}

// A value computed by the page, in the unit the field's selector shows.
void TabHeaterCalc::clearUnitField(UnitField &unitField)
{
    // clear() emits textChanged with writing false, so takeTextAsValue drops the stored value;
    // resetting editedByUser keeps the next editingFinished from converting an empty field.
    unitField.field->clear();
    unitField.editedByUser = false;
}

void TabHeaterCalc::writeValue(UnitField &unitField, double value)
{
    const QString unit = unitField.units->currentText();
    // The value is stored before the text, at full precision; editedByUser false stops the
    // target's own editingFinished from converting back.
    unitField.value = UnitValue { value, unit };
    unitField.editedByUser = false;
    writeText(unitField, displayText(value, unitDisplayDecimals(unit)));
}

WorkingConditions TabHeaterCalc::workingConditions() const
{
    // A missing value brings no number but the unit the selector shows; a stored one brings the
    // unit it was typed or written in, which can differ from the selector after a switch that
    // wrote no text.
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
    // An empty message hides the label instead of leaving a blank line.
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
    // The rollback resets updatingFlows on each return below.
    const QScopedValueRollback<bool> guard(updatingFlows, true);

    const bool toNormal = direction == FlowDirection::ActualToNormal;
    UnitField &source = toNormal ? actualFlow : normalFlow;
    UnitField &target = toNormal ? normalFlow : actualFlow;
    if (!source.editedByUser)
        return;
    // The mark is cleared before the checks, so a failed conversion is not retried when the user
    // merely leaves the field again; the next edit marks it anew.
    source.editedByUser = false;

    const WorkingConditions conditions = workingConditions();
    const ConditionsProblem problem = conditionsProblem(conditions);
    if (problem != ConditionsProblem::None) {
        showConditionsMessage(conditionsMessage(problem));
        clearUnitField(target);
        return;
    }
    // A source the user emptied converts as 0 in its current unit, so the target shows 0 rather
    // than an older figure.
    const UnitValue flow = source.value.value_or(UnitValue { 0.0, source.units->currentText() });
    // convertFlow gives nothing for a result that is not finite; that case shows kFlowNotFinite
    // and clears the target too.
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
    // Empty fields read as 0 and give 0.00 kW. Example: 4.19 kJ/(kg·K), 1000 kg/h and a delta of
    // 50 give about 58.19 kW, with the default 20 % margin 69.83 kW.
    const double power = formulas.flowThroughPower(numberOrZero(flowThrough.specificHeat->text()),
        numberOrZero(massFlow->text()), numberOrZero(flowThrough.deltaT->text()));
    const double margin = numberOrZero(flowThrough.margin->currentText());
    flowThrough.result->setText(resultText(formulas.withMargin(power, margin), kPowerSuffix));
}

void TabHeaterCalc::calculateBatchPower()
{
    // Example: 4.19 × 1000 kg/m³ × 1 m³ × 50 K in 2 h is about 29.10 kW, 34.92 kW with a 20 %
    // margin; an empty or zero time gives 0.00 kW.
    const double power = formulas.batchPower(numberOrZero(batch.specificHeat->text()),
        numberOrZero(density->text()), numberOrZero(volume->text()), numberOrZero(batch.deltaT->text()),
        numberOrZero(heatingTime->text()));
    const double margin = numberOrZero(batch.margin->currentText());
    batch.result->setText(resultText(formulas.withMargin(power, margin), kPowerSuffix));
}

// The fields as the heat balance takes them: volume in m³ and time in
// hours whatever unit they were typed in, and every empty field that has a
// default at its default.
TankHeatBalanceInput TabHeaterCalc::tankBalanceInput() const
{
    TankHeatBalanceInput input;
    input.specificHeat = numberOrZero(tankLiquid.specificHeat->text());
    // The struct's own density is the fallback for an empty field.
    input.density = numberOr(tank.density, input.density);
    input.volumeM3 = optionalNumber(tank.volume);
    if (input.volumeM3 && tank.volumeUnit->currentText() == kLitre)
        *input.volumeM3 /= kLitresPerM3;
    input.startC = numberOrZero(tankLiquid.startTemperature->text());
    input.targetC = numberOrZero(tankLiquid.endTemperature->text());
    input.heatUpHours = numberOrZero(tank.heatingTime->text());
    if (tank.heatingTimeUnit->currentText() == kMinute)
        input.heatUpHours /= UnitConstants::kMinutesPerHour;
    // Shape, length, width, diameter and liquid height in that order; all sides are passed
    // whatever the shape.
    input.tank = { meaningAt(kTankShapes, tank.shape->currentIndex()), numberOrZero(tank.length->text()),
        numberOrZero(tank.width->text()), numberOrZero(tank.diameter->text()),
        numberOrZero(tank.liquidHeight->text()) };
    input.vessel = tankVesselInput();
    input.losses = tankLossSettings();
    input.lossFraction = meaningAt(kLossFractions, tank.lossFraction->currentIndex());
    input.makeUpKgPerHour = numberOrZero(tank.makeUpFlow->text());
    // Falls back to startC, which is why startC is read above this line.
    input.makeUpInletC = numberOr(tank.makeUpTemperature, input.startC);
    input.marginPercent = numberOrZero(tankLiquid.margin->currentText());
    // The struct's own ambient temperature is the fallback for an empty field.
    input.ambientC = numberOr(tank.ambientTemperature, input.ambientC);
    // An empty installed power stays unset rather than becoming 0.
    input.installedPowerKw = optionalNumber(tank.installedPower);
    return input;
}

VesselInput TabHeaterCalc::tankVesselInput() const
{
    VesselInput vessel;
    // A typed mass is passed together with the wall data, read even from disabled fields.
    vessel.massKg = optionalNumber(tank.vesselMass);
    vessel.wallThicknessMm = numberOrZero(tank.wallThickness->text());
    vessel.materialDensity = numberOr(tank.wallDensity, vessel.materialDensity);
    vessel.materialSpecificHeat = numberOr(tank.wallSpecificHeat, vessel.materialSpecificHeat);
    return vessel;
}

// Top, surface and insulation come from their selectors by index; the typed rates are attached
// only for the typed-rates item.
LossSettings TabHeaterCalc::tankLossSettings() const
{
    LossSettings losses;
    losses.top = meaningAt(kTankTops, tank.top->currentIndex());
    losses.surface = meaningAt(kOpenSurfaces, tank.surface->currentIndex());
    // For the typed-rates item, index 4, meaningAt falls back to the first insulation, and
    // typedRates carries the rates instead.
    losses.insulation = meaningAt(kTableInsulations, tank.insulation->currentIndex());
    if (typedLossRatesChosen(tank.insulation))
        losses.typedRates = TypedLossRates { numberOrZero(tank.surfaceLossRate->text()),
            numberOrZero(tank.wallLossRate->text()) };
    // A specific heat typed by hand, without a medium, is taken for water.
    const QString medium = tankLiquid.media->currentText();
    losses.liquidIsWater = medium == kWaterMedium || !lookupSpecificHeat(media, medium);
    return losses;
}

// An empty temperature is no temperature: 0 °C would pass for a value.
void TabHeaterCalc::calculateTankBalance()
{
    // With either temperature empty, every figure is cleared and the line says so, without running
    // the balance.
    if (!optionalNumber(tankLiquid.startTemperature) || !optionalNumber(tankLiquid.endTemperature)) {
        clearTankResults();
        tankLiquid.result->setText(kNotCalculated.arg(kNoTemperatures));
        return;
    }
    showTankBalance(tankHeatBalance(tankBalanceInput()));
}

// Every figure the balance has; a figure it could not have stays empty and
// the line below the figures says why.
void TabHeaterCalc::showTankBalance(const TankHeatBalance &balance)
{
    // Clearing first leaves no figure of an earlier run next to the new problem line.
    clearTankResults();
    tankLiquid.result->setText(tankProblemText(balance.problem));
    // Without known heats nothing past the problem line is shown; with heats but no powers, the
    // areas, mass and heats show and the loss and power rows stay empty.
    if (!balance.heatsKnown())
        return;
    tankResults.surfaceArea->setText(formatFixed(balance.areas.openSurfaceM2, kAreaDecimals) + kAreaSuffix);
    tankResults.wallArea->setText(formatFixed(balance.areas.wallsAndBottomM2, kAreaDecimals) + kAreaSuffix);
    tankResults.tankVolume->setText(formatFixed(balance.areas.liquidVolumeM3, kAreaDecimals) + kVolumeSuffix);
    tankResults.vesselMass->setText(formatFixed(balance.vesselMassKg, kMassDecimals) + kMassSuffix);
    tankResults.liquidHeat->setText(resultText(balance.liquidHeatKwh, kHeatSuffix));
    tankResults.vesselHeat->setText(resultText(balance.vesselHeatKwh, kHeatSuffix));
    if (!balance.powersKnown())
        return;
    tankResults.surfaceLoss->setText(resultText(balance.losses.surfaceKw, kPowerSuffix));
    tankResults.wallLoss->setText(resultText(balance.losses.wallKw, kPowerSuffix));
    tankResults.startUpPower->setText(resultText(balance.startUpKw, kPowerSuffix));
    tankResults.operatingPower->setText(resultText(balance.operatingKw, kPowerSuffix));
    const QString &governed
        = balance.governing == GoverningPower::StartUp ? kGovernedByStartUp : kGovernedByOperating;
    tankResults.requiredPower->setText(governed.arg(resultText(balance.requiredKw, kPowerSuffix)));
    tankResults.timeAtRequired->setText(timeText(balance.timeAtRequired));
    // Left empty when the balance holds no time for an installed power.
    if (balance.timeAtInstalled)
        tankResults.timeAtInstalled->setText(timeText(*balance.timeAtInstalled));
}

void TabHeaterCalc::clearTankResults()
{
    // tankLiquid.result, the problem line, is cleared together with the figures.
    for (QLabel *result :
        { tankResults.surfaceArea, tankResults.wallArea, tankResults.tankVolume, tankResults.vesselMass,
            tankResults.liquidHeat, tankResults.vesselHeat, tankResults.surfaceLoss, tankResults.wallLoss,
            tankResults.startUpPower, tankResults.operatingPower, tankResults.requiredPower,
            tankResults.timeAtRequired, tankResults.timeAtInstalled, tankLiquid.result })
        result->clear();
}

void TabHeaterCalc::calculatePipeVelocity()
{
    const double innerDiameterMm = pipeInnerDiameter(kPipeStandard, pipeSize->currentText());
    // Only the actual flow is read; a normal flow counts once its conversion has written the
    // actual field.
    const UnitValue flow = actualFlow.value.value_or(UnitValue { 0.0, actualFlow.units->currentText() });
    const double flowM3PerMin = convertActualFlow(flow.value, flow.unit, false);
    // The bore goes from mm to m. Example: 1 m³/min through DN50, 54.5 mm, gives about 7.14 m/s.
    pipeResult->setText(
        resultText(formulas.pipeVelocity(flowM3PerMin, innerDiameterMm / kMmPerM), kVelocitySuffix));
}

void TabHeaterCalc::calculateDuctVelocity()
{
    const double velocity = formulas.ductVelocity(numberOrZero(ductFlow->text()),
        numberOrZero(ductWidth->text()) / kMmPerM, numberOrZero(ductHeight->text()) / kMmPerM);
    // Unlike resultText, this also shows the input error for a velocity of 0, from an empty flow
    // or side. Example: 3600 Nm³/h through 500 × 400 mm gives 1 / 0.2 = 5.00 m/s.
    if (velocity > 0.0 && std::isfinite(velocity))
        ductResult->setText(formatFixed(velocity, kResultDecimals) + kVelocitySuffix);
    else
        ductResult->setText(kInputError);
}

void TabHeaterCalc::calculateSurfaceLoad()
{
    std::optional<double> radiusMm;
    // Only an empty field means no bend; text that is not a number reads as 0, which
    // elementSurfaceLoad also treats as no bend.
    if (!bendRadius->text().isEmpty())
        radiusMm = numberOrZero(bendRadius->text());
    const double load
        = formulas.elementSurfaceLoad(numberOrZero(loadPower->text()), numberOrZero(nozzleDistance->text()),
            numberOrZero(elementDiameter->text()), integerOrZero(elementCount->text()), radiusMm);
    loadResult->setText(resultText(load, kSurfaceLoadSuffix));
}

void TabHeaterCalc::resetLiquidInputs(LiquidInputs &inputs)
{
    // Index 0 selects the prompt, which fillSpecificHeat ignores, so the specific heat is cleared
    // explicitly next.
    inputs.media->setCurrentIndex(0);
    inputs.specificHeat->clear();
    inputs.startTemperature->clear();
    inputs.endTemperature->clear();
    // Clearing the temperatures fires updateDeltaT, which writes nothing without both, so the
    // delta needs its own clear.
    inputs.deltaT->clear();
}

void TabHeaterCalc::resetFlowThrough()
{
    resetLiquidInputs(flowThrough);
    massFlow->clear();
    // The margin goes back to the default item, 20 %, not to 0.
    flowThrough.margin->setCurrentIndex(kDefaultMarginIndex);
    flowThrough.result->clear();
}

// Clears the batch fields, puts its margin back to the default and empties its result.
void TabHeaterCalc::resetBatch()
{
    resetLiquidInputs(batch);
    volume->clear();
    density->clear();
    heatingTime->clear();
    batch.margin->setCurrentIndex(kDefaultMarginIndex);
    batch.result->clear();
}

void TabHeaterCalc::resetTank()
{
    // Each index change runs takeTankMedium or the choice handler, so the field states follow; the
    // clearTankResults at the end covers the case where no index changed.
    tankLiquid.media->setCurrentIndex(0);
    for (QComboBox *choice : { tank.volumeUnit, tank.heatingTimeUnit, tank.shape, tank.top, tank.surface,
             tank.insulation, tank.lossFraction })
        choice->setCurrentIndex(0);
    tankLiquid.margin->setCurrentIndex(kDefaultMarginIndex);
    // Clearing vesselMass fires its textChanged and enables the wall fields again.
    for (QLineEdit *field : { tankLiquid.specificHeat, tank.density, tank.volume, tankLiquid.startTemperature,
             tankLiquid.endTemperature, tank.heatingTime, tank.length, tank.width, tank.diameter,
             tank.liquidHeight, tank.wallThickness, tank.wallDensity, tank.wallSpecificHeat, tank.vesselMass,
             tank.surfaceLossRate, tank.wallLossRate, tank.makeUpFlow, tank.makeUpTemperature,
             tank.ambientTemperature, tank.installedPower })
        field->clear();
    clearTankResults();
}

void TabHeaterCalc::resetPipe()
{
    // Each clear drops the stored value and the user-edit mark; the unit selectors keep their
    // units and the pipe size stays selected.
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
    // An empty radius means no bend on the next calculation.
    bendRadius->clear();
    loadResult->clear();
}
