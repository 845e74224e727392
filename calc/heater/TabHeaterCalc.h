#pragma once

#include "calc/heater/AirFlowConversion.h"
#include "calc/heater/HeaterFormulas.h"
#include "calc/heater/MediaTable.h"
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

// The "Нагреватель" page: five collapsible sections for the liquid heating
// power (flow-through and immersion/flange), the air flow and velocity in a
// pipe and in a duct, and the surface load of tubular elements. The page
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

    QWidget *buildFlowThroughSection();
    QWidget *buildBatchSection();
    QWidget *buildPipeSection();
    QWidget *buildDuctSection();
    QWidget *buildSurfaceLoadSection();

    void addLiquidHeadRows(SectionBuilder &section, LiquidInputs &inputs, int specificHeatDecimals);
    void addMarginRow(SectionBuilder &section, LiquidInputs &inputs);
    void connectLiquidInputs(LiquidInputs &inputs);
    void addUnitRow(SectionBuilder &section, UnitField &unitField, UnitQuantity quantity,
        const QString &label, const QString &role, const NumberRange &range, const QStringList &units);
    QLabel *addButtonsAndResult(SectionBuilder &section, Handler calculate, Handler reset);

    void fillSpecificHeat(LiquidInputs &inputs, const QString &medium);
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
    void calculatePipeVelocity();
    void calculateDuctVelocity();
    void calculateSurfaceLoad();

    void resetLiquidInputs(LiquidInputs &inputs);
    void resetFlowThrough();
    void resetBatch();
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
