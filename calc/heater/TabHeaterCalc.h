#pragma once

#include "calc/heater/AirFlowConversion.h"
#include "calc/heater/HeaterFormulas.h"
#include "calc/heater/MediaTable.h"
#include "calc/heater/TankHeatBalance.h"
#include "calc/heater/UnitSwitch.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QDoubleValidator;
class QLabel;
class QLineEdit;
class SectionBuilder;
struct NumberRange;

// The "Нагреватель" page: six collapsible sections for the liquid heating
// power (flow-through and immersion/flange), the heat balance of a tank, the
// air flow and velocity in a pipe and in a duct, and the surface load of
// tubular elements. The page
// reads its fields, calls HeaterFormulas and the unit and air-flow
// conversions, and writes the results; nothing is kept between runs of the
// program. A result is cleared when an input it was computed from changes
// its meaning (a unit switch, a medium that refills the specific heat).
class TabHeaterCalc : public QWidget
{
    Q_OBJECT

public:
    explicit TabHeaterCalc(QWidget *parent = nullptr);
    ~TabHeaterCalc() override;

private:
    using Handler = void (TabHeaterCalc::*)();

    // Inputs shared by both liquid-power sections.
    struct LiquidInputs
    {
        QComboBox *media = nullptr;
        QLineEdit *specificHeat = nullptr;
        QLineEdit *startTemperature = nullptr;
        QLineEdit *endTemperature = nullptr;
        QLineEdit *deltaT = nullptr;
        QComboBox *margin = nullptr;
        QLabel *result = nullptr;
    };

    // A value field of the air-flow section with its unit selector. The
    // field keeps the exact value last typed, set from outside or written by
    // the page, together with the unit it was in; its text is that value
    // re-expressed in the selector's unit and rounded for display only.
    struct UnitField
    {
        UnitQuantity quantity = UnitQuantity::Pressure;
        QLineEdit *field = nullptr;
        QComboBox *units = nullptr;
        QDoubleValidator *validator = nullptr;
        std::optional<UnitValue> value;
        // The page itself is changing the text: the text is not a new value.
        bool writing = false;
        // The user changed the text since the last conversion started from
        // this field.
        bool editedByUser = false;
    };

    // The inputs of the tank heat balance beyond the liquid's; a field left
    // empty takes the default its placeholder shows.
    struct TankInputs
    {
        QLineEdit *density = nullptr;
        QLineEdit *volume = nullptr;
        QComboBox *volumeUnit = nullptr;
        QLineEdit *heatingTime = nullptr;
        QComboBox *heatingTimeUnit = nullptr;
        QComboBox *shape = nullptr;
        QLineEdit *length = nullptr;
        QLineEdit *width = nullptr;
        QLineEdit *diameter = nullptr;
        QLineEdit *liquidHeight = nullptr;
        QComboBox *top = nullptr;
        QComboBox *surface = nullptr;
        QLineEdit *wallThickness = nullptr;
        QLineEdit *wallDensity = nullptr;
        QLineEdit *wallSpecificHeat = nullptr;
        QLineEdit *vesselMass = nullptr;
        QComboBox *insulation = nullptr;
        QLineEdit *surfaceLossRate = nullptr;
        QLineEdit *wallLossRate = nullptr;
        QComboBox *lossFraction = nullptr;
        QLineEdit *makeUpFlow = nullptr;
        QLineEdit *makeUpTemperature = nullptr;
        QLineEdit *ambientTemperature = nullptr;
        QLineEdit *installedPower = nullptr;
    };

    // Every figure of the tank heat balance, each in a form row of its own.
    struct TankResults
    {
        QLabel *surfaceArea = nullptr;
        QLabel *wallArea = nullptr;
        QLabel *tankVolume = nullptr;
        QLabel *vesselMass = nullptr;
        QLabel *liquidHeat = nullptr;
        QLabel *vesselHeat = nullptr;
        QLabel *surfaceLoss = nullptr;
        QLabel *wallLoss = nullptr;
        QLabel *startUpPower = nullptr;
        QLabel *operatingPower = nullptr;
        QLabel *requiredPower = nullptr;
        QLabel *timeAtRequired = nullptr;
        QLabel *timeAtInstalled = nullptr;
    };

    QWidget *buildFlowThroughSection();
    QWidget *buildBatchSection();
    QWidget *buildTankSection();
    QWidget *buildPipeSection();
    QWidget *buildDuctSection();
    QWidget *buildSurfaceLoadSection();

    void addLiquidHeadRows(SectionBuilder &section, LiquidInputs &inputs, int specificHeatDecimals);
    void addMarginRow(SectionBuilder &section, LiquidInputs &inputs);
    void connectLiquidInputs(LiquidInputs &inputs);
    void addUnitRow(SectionBuilder &section, UnitField &unitField, UnitQuantity quantity,
        const QString &label, const QString &role, const NumberRange &range, const QStringList &units);
    QLabel *addButtonsAndResult(SectionBuilder &section, Handler calculate, Handler reset);

    void addTankLiquidRows(SectionBuilder &section);
    void addTankGeometryRows(SectionBuilder &section);
    void addTankVesselRows(SectionBuilder &section);
    void addTankLossRows(SectionBuilder &section);
    void addTankOperationRows(SectionBuilder &section);
    void addTankResultRows(SectionBuilder &section);
    QLineEdit *addTankNumberRow(SectionBuilder &section, const QString &label, const QString &role,
        const NumberRange &range, const QString &toolTip, const QString &placeholder = QString());
    QLineEdit *addTankUnitRow(SectionBuilder &section, const QString &label, const QString &role,
        const NumberRange &range, const QStringList &units, const QString &toolTip, QComboBox *&unitSelector);
    void connectTankInputs();

    void fillSpecificHeat(LiquidInputs &inputs, const QString &medium);
    void takeTankMedium(const QString &medium);
    void updateTankFieldStates();
    TankHeatBalanceInput tankBalanceInput() const;
    VesselInput tankVesselInput() const;
    LossSettings tankLossSettings() const;
    void showTankBalance(const TankHeatBalance &balance);
    void clearTankResults();
    void updateDeltaT(LiquidInputs &inputs);
    void connectUnitField(UnitField &unitField);
    void takeTextAsValue(UnitField &unitField);
    void switchUnit(UnitField &unitField, const QString &newUnit);
    void takeDecimalsOf(UnitField &unitField, const QString &unit);
    void writeText(UnitField &unitField, const QString &text);
    void clearUnitField(UnitField &unitField);
    void writeValue(UnitField &unitField, double value);
    void convertFlowField(FlowDirection direction);
    void showConditionsMessage(const QString &message);
    WorkingConditions workingConditions() const;

    void calculateFlowThroughPower();
    void calculateBatchPower();
    void calculateTankBalance();
    void calculatePipeVelocity();
    void calculateDuctVelocity();
    void calculateSurfaceLoad();

    void resetLiquidInputs(LiquidInputs &inputs);
    void resetFlowThrough();
    void resetBatch();
    void resetTank();
    void resetPipe();
    void resetDuct();
    void resetSurfaceLoad();

    MediaTable media;
    HeaterFormulas formulas;

    LiquidInputs flowThrough;
    QLineEdit *massFlow = nullptr;

    LiquidInputs batch;
    QLineEdit *volume = nullptr;
    QLineEdit *density = nullptr;
    QLineEdit *heatingTime = nullptr;

    LiquidInputs tankLiquid;
    TankInputs tank;
    TankResults tankResults;

    QComboBox *pipeSize = nullptr;
    UnitField pressure;
    UnitField temperature;
    UnitField actualFlow;
    UnitField normalFlow;
    QLabel *pipeConditionsMessage = nullptr;
    QLabel *pipeResult = nullptr;
    bool updatingFlows = false;

    QLineEdit *ductFlow = nullptr;
    QLineEdit *ductWidth = nullptr;
    QLineEdit *ductHeight = nullptr;
    QLabel *ductResult = nullptr;

    QLineEdit *loadPower = nullptr;
    QLineEdit *nozzleDistance = nullptr;
    QLineEdit *elementDiameter = nullptr;
    QLineEdit *elementCount = nullptr;
    QLineEdit *bendRadius = nullptr;
    QLabel *loadResult = nullptr;
};
