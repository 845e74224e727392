#pragma once

#include "calc/electrical/CalculationMode.h"
#include "calc/electrical/CurrentCalculator.h"
#include "calc/electrical/NetworkType.h"

#include <QWidget>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

// The "Электрика" page: the current drawn by a load from power and voltage
// (DC, single- or three-phase AC), from power and resistance, or from voltage
// and resistance. The form shows only the rows of the chosen mode; the field
// widgets are reused across modes, so typed values survive a mode change;
// the result of the old mode or network does not.
class TabElectricalCalc : public QWidget
{
    Q_OBJECT

public:
    explicit TabElectricalCalc(QWidget *parent = nullptr);

private slots:
    void onCalculateClicked();
    void onResetClicked();
    void onOptionChanged();
    void onNetworkChanged();

private:
    void rebuildForm();
    void addFormRow(const QString &label, QWidget *field);

    QLineEdit *powerField;
    QLineEdit *voltageField;
    QLineEdit *resistanceField;
    QLineEdit *powerFactorField;
    QComboBox *networkCombo;
    QLabel *resultLabel;
    QRadioButton *powerVoltageOption;
    QRadioButton *powerResistanceOption;
    QRadioButton *voltageResistanceOption;
    QFormLayout *form;
    CurrentCalculator calculator;
    CalculationMode mode = CalculationMode::PowerVoltage;
    NetworkType network = NetworkType::ThreePhaseAc;
};
