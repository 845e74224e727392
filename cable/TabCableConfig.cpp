/*
 * Builds the cable tab as one scroll page of two collapsible sections: a gland selection form,
 * whose result table is handed to a CableGlandSelector, and a supply cable check. The constructor
 * creates the selector before the check, because the check's section list comes from
 * sectionCapacities of the records the selector loaded; that list is built once and shared with
 * the check's handler through a shared pointer. A selection that finds a cable passes its power
 * per cable and section to the check through takeSelection. A check reads every field into a
 * CableCheckRequest, answers a refused request with a warning box naming the problem, and
 * otherwise fills seven result labels, the smallest passing section among them.
 */
#include "cable/TabCableConfig.h"

#include "cable/CableCheck.h"
#include "cable/CableGlandSelector.h"
#include "cable/DeratingFactors.h"
#include "cable/SectionCapacity.h"
#include "cable/SmallestPassingSection.h"
#include "core/NumberText.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/ControlStyles.h"
#include "widgets/MessageBoxes.h"
#include "widgets/SectionBuilder.h"
#include "widgets/TabBuilders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {
// Every text the page shows.
const QString kSectionTitle = QStringLiteral("Кабельные вводы");
const QString kPowerLabel = QStringLiteral("Мощность нагревателя, кВт");
const QString kGroupsLabel = QStringLiteral("Количество групп/вводов");
const QString kGlandTypeLabel = QStringLiteral("Тип кабельного ввода");
// The chosen item's text, not its index, is passed to selectCables as the gland type, so rewording
// an item changes what the selection receives.
const QStringList kGlandTypes = { QStringLiteral("под бронированный кабель"),
    QStringLiteral("под небронированный кабель"), QStringLiteral("под бронированный кабель в металлорукаве"),
    QStringLiteral("под небронированный кабель в металлорукаве"), QStringLiteral("под трубу"),
    QStringLiteral("под греющий кабель") };
const QString kThermostatsLabel = QStringLiteral("Термостаты");
const QString kThermostatsCombined = QStringLiteral("Объединенные");
const QString kThermostatsSeparate = QStringLiteral("Развязанные");
const QString kSensorsLabel = QStringLiteral("Датчики внутри коробки");
const QStringList kSensorCaptions
    = { QStringLiteral("1 шт."), QStringLiteral("2 шт."), QStringLiteral("3 шт."), QStringLiteral("4 шт.") };
const QString kHeatingCableLabel = QStringLiteral("Греющий кабель");
const QString kHeatingCableCaption = QStringLiteral("Греющий кабель");
const QString kManufacturerLabel = QStringLiteral("Производитель");
// Also passed to selectCables as the item's text; the selection compares that text, so the
// spelling of each item matters as much as its position.
const QStringList kManufacturers = { QStringLiteral("Горэлтех"), QStringLiteral("Атекс электро") };
// The limits listed below are read back with numberOrZero on the chosen item's text, so each item
// must stay a plain number of mm² that it can read.
const QString kSectionLimitLabel = QStringLiteral("Делить кабели сечением более");
// Cross-section limits, mm².
const QStringList kSectionLimits
    = { QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("70"), QStringLiteral("95"),
          QStringLiteral("120"), QStringLiteral("150"), QStringLiteral("185"), QStringLiteral("240") };
const QString kCalculateCaption = QStringLiteral("Рассчитать");
const QString kResetCaption = QStringLiteral("Сброс");
const QString kStudsInsideLabel = QStringLiteral("Шпильки внутри коробки");
const QString kStudSizeLabel = QStringLiteral("Типоразмер");
const QString kStudsOutsideLabel = QStringLiteral("Шпильки снаружи");

// The supply cable check.
const QString kCheckTitle = QStringLiteral("Проверка кабеля");
const QString kCheckPowerLabel = QStringLiteral("Мощность на один кабель, кВт");
const QString kCheckPowerTip = QStringLiteral("Мощность, которую несет один кабель.\n"
                                              "После подбора выше здесь мощность нагревателя,\n"
                                              "деленная на число выбранных кабелей; ее можно изменить.");
const QString kCheckNetworkLabel = QStringLiteral("Питающая сеть");
const QStringList kCheckNetworks = { QStringLiteral("Трехфазная"), QStringLiteral("Однофазная") };
const QString kCheckNetworkTip
    = QStringLiteral("Трехфазная: I = P / (√3 · U · cos φ), ΔU = √3 · I · (R · cos φ + X · sin φ) · L.\n"
                     "Однофазная: I = P / (U · cos φ), ΔU = 2 · I · (R · cos φ + X · sin φ) · L.");
const QString kCheckVoltageLabel = QStringLiteral("Напряжение сети, В");
const QString kCheckVoltageTip = QStringLiteral("Линейное напряжение трехфазной сети или фазное однофазной.\n"
                                                "При смене сети 400 В и 230 В меняются друг на друга;\n"
                                                "другое напряжение введите вручную.");
const QString kCheckPowerFactorLabel = QStringLiteral("Коэффициент мощности (cos φ)");
const QString kCheckPowerFactorTip
    = QStringLiteral("Больше 0 и не больше 1.\nДля ТЭНов, чисто активной нагрузки, — 1.");
const QString kCheckLengthLabel = QStringLiteral("Длина линии, м");
const QString kCheckLengthTip = QStringLiteral("Длина кабеля в одну сторону, от щита до нагревателя.");
const QString kCheckAmbientLabel = QStringLiteral("Температура воздуха, °C");
// ambientTip fills %1 to %4 from ambientTemperatureSpan, so the tip always shows the derating
// table's own span for each insulation rather than typed figures.
const QString kCheckAmbientTip
    = QStringLiteral("Температура воздуха вокруг кабеля.\n"
                     "Таблица поправок: от %1 до %2 °C для ПВХ, от %3 до %4 °C для СПЭ;\n"
                     "между строками таблицы берется ближайшая большая температура.");
const QString kCheckInsulationLabel = QStringLiteral("Изоляция");
const QStringList kCheckInsulations
    = { QStringLiteral("ПВХ (жила до 70 °C)"), QStringLiteral("СПЭ (жила до 90 °C)") };
// Names of the insulations in messages, in the order of kCheckInsulations.
const QStringList kCheckInsulationNames = { QStringLiteral("ПВХ"), QStringLiteral("СПЭ") };
const QString kCheckInsulationTip
    = QStringLiteral("Сопротивление жилы считается при ее наибольшей рабочей температуре.\n"
                     "Допустимая нагрузка берется из cable_data.json, рассчитанного для ПВХ;\n"
                     "для СПЭ это с запасом.");
const QString kCheckCircuitsLabel = QStringLiteral("Цепей, проложенных вместе");
// %1 is filled with kMostGroupedCircuits when the row is built, the same bound the refusal
// messages use.
const QString kCheckCircuitsTip
    = QStringLiteral("Число нагруженных цепей в одном пучке или слое вместе с этой, от 1 до %1;\n"
                     "между строками таблицы берется ближайшее большее число.\n"
                     "Параллельные кабели одной группы — отдельные цепи.");
const QString kCheckLayingLabel = QStringLiteral("Способ прокладки");
const QStringList kCheckLayings = { QStringLiteral("В пучке"), QStringLiteral("Однослойно на стене") };
const QString kCheckLayingTip = QStringLiteral("В пучке: в воздухе, на поверхности, в трубе или коробе.\n"
                                               "Однослойно: на стене, полу или сплошном лотке.");
const QString kCheckAllowedDropLabel = QStringLiteral("Допустимая потеря напряжения, %");
const QString kCheckAllowedDropTip
    = QStringLiteral("Обычные пределы при питании от сети общего пользования:\n"
                     "3 % для освещения, 5 % для прочих нагрузок;\n"
                     "от собственной подстанции: 6 % и 8 %.");
const QString kCheckSectionLabel = QStringLiteral("Сечение жилы, мм²");
const QString kCheckSectionTip
    = QStringLiteral("Сечение, выбранное подбором выше, или любое другое из cable_data.json.");
const QString kCheckCalculateCaption = QStringLiteral("Проверить");
const QString kCheckCurrentLabel = QStringLiteral("Ток нагрузки");
const QString kCheckResistanceLabel = QStringLiteral("Сопротивление жилы");
const QString kCheckDropLabel = QStringLiteral("Потеря напряжения");
const QString kCheckFactorsLabel = QStringLiteral("Поправочный коэффициент");
const QString kCheckCapacityLabel = QStringLiteral("Допустимая нагрузка");
const QString kCheckVerdictLabel = QStringLiteral("Итог");
const QString kCheckSmallestLabel = QStringLiteral("Наименьшее подходящее сечение");
const QString kCheckCurrentText = QStringLiteral("%1 А");
const QString kCheckResistanceText = QStringLiteral("%1 Ом/км при %2 °C");
// Arguments in order: pass or fail mark, drop in volts, drop in percent, comparison sign, allowed
// percent; showCheckResult supplies them.
const QString kCheckDropText = QStringLiteral("%1 %2 В = %3 % %4 %5 %");
const QString kCheckFactorsText = QStringLiteral("%1 × %2 = %3");
// Arguments: mark, load current, comparison sign, derated capacity in A, and the same capacity as
// power in kW.
const QString kCheckCapacityText = QStringLiteral("%1 %2 А %3 %4 А (%5 кВт)");
const QString kCheckPassesText = QStringLiteral("✅ сечение %1 мм² подходит");
const QString kCheckFailsText = QStringLiteral("❌ сечение %1 мм² не подходит");
const QString kCheckSectionText = QStringLiteral("%1 мм²");
const QString kCheckNoSectionText = QStringLiteral("нет: разделите на параллельные кабели");
const QString kCheckPassMark = QStringLiteral("✅");
const QString kCheckFailMark = QStringLiteral("❌");
const QString kCheckWithin = QStringLiteral("≤");
const QString kCheckBeyond = QStringLiteral(">");
// Why a check gives no result, shown in a warning box like the selection's.
const QString kCheckPowerMissingText = QStringLiteral("Укажите мощность на один кабель.");
const QString kCheckVoltageMissingText = QStringLiteral("Укажите напряжение сети больше 0 В.");
const QString kCheckPowerFactorText = QStringLiteral("cos φ должен быть больше 0 и не больше 1.");
const QString kCheckLengthMissingText = QStringLiteral("Укажите длину линии.");
const QString kCheckAllowedDropMissingText
    = QStringLiteral("Укажите допустимую потерю напряжения больше 0 %.");
// %1 is the typed temperature, %2 the insulation's name from kCheckInsulationNames, %3 and %4 that
// insulation's span in the derating table.
const QString kCheckAmbientText
    = QStringLiteral("Температура воздуха %1 °C вне таблицы поправок: для изоляции %2 — от %3 до %4 °C.");
const QString kCheckAmbientMissingText = QStringLiteral("Укажите температуру воздуха.");
const QString kCheckCircuitsText = QStringLiteral("Число цепей %1 вне таблицы поправок: от 1 до %2.");
const QString kCheckCircuitsMissingText
    = QStringLiteral("Укажите число цепей, проложенных вместе: от 1 до %1.");
const QString kCheckSectionUnknownText
    = QStringLiteral("Для сечения %1 мм² нет сопротивления жилы или допустимой нагрузки.");
// Shown when the request's section is NaN, which readCheckRequest sets when the section list has
// no current item, as happens when no records were loaded and the list is empty.
const QString kCheckNoSectionsText
    = QStringLiteral("Нет сечений для проверки: данные о кабелях не загружены.");
const QString kErrorTitle = QStringLiteral("Ошибка");

// Every widget of the form is named kPrefix + its role, except the result
// table, which keeps the name it has always had.
const QString kPrefix = QStringLiteral("cable");
// Found by this object name, so it must not take the kPrefix naming.
const QString kTableName = QStringLiteral("tableWidget_cableglands");

// The third figure is the number of decimals; takeSelection reads kCheckPowerRange.decimals to
// write a selection's power.
constexpr NumberRange kPowerRange { 0.0, 100000.0, 2 }; // kW
constexpr NumberRange kGroupsRange { 1.0, 1000.0, 0 };

// The check's widgets are named kCheckPrefix + their role.
const QString kCheckPrefix = QStringLiteral("cableCheck");
constexpr NumberRange kCheckPowerRange { 0.0, 100000.0, 2 }; // kW
constexpr NumberRange kCheckVoltageRange { 0.0, 1000.0, 1 }; // V, low voltage
constexpr NumberRange kCheckLengthRange { 0.0, 100000.0, 1 }; // m
// Wider than any insulation's table span, so a temperature the field accepts may still be refused
// by the check with kCheckAmbientText.
constexpr NumberRange kCheckAmbientRange { -60.0, 150.0, 1 }; // °C; the table's span is checked on use
// The field accepts up to 100 circuits while groupingFactor lists only 1 to kMostGroupedCircuits,
// so a count the field takes can still be refused; refusalText then names the table's span.
constexpr NumberRange kCheckCircuitsRange { 1.0, 100.0, 0 };
constexpr NumberRange kCheckAllowedDropRange { 0.0, 50.0, 1 }; // %
// The items of the check's lists stand for these, in order.
const QList<SupplyPhases> kCheckNetworkPhases = { SupplyPhases::ThreePhase, SupplyPhases::SinglePhase };
// Each of these lists is indexed by its combo box's currentIndex, so its order must match the
// items of kCheckNetworks, kCheckInsulations and kCheckLayings; kCheckInsulationNames follows the
// same order.
const QList<CableInsulation> kCheckInsulationKinds = { CableInsulation::Pvc, CableInsulation::Xlpe };
const QList<CableLaying> kCheckLayingKinds = { CableLaying::Bunched, CableLaying::SingleLayerOnWall };
// What a new check starts with: 400 V three-phase or 230 V single-phase
// resistive heaters in 30 °C air, alone, 4 % drop.
const QList<QString> kCheckStandardVoltages = { QStringLiteral("400"), QStringLiteral("230") };
const QString kCheckDefaultPowerFactor = QStringLiteral("1");
const QString kCheckDefaultAmbient = QStringLiteral("30");
const QString kCheckDefaultCircuits = QStringLiteral("1");
const QString kCheckDefaultAllowedDrop = QStringLiteral("4");
// Decimals of each figure as showCheckResult writes it; they shape the text only, not the values
// checked.
constexpr int kCheckCurrentDecimals = 2; // A
constexpr int kCheckResistanceDecimals = 3; // Ω/km
constexpr int kCheckDropDecimals = 2; // V and %
constexpr int kCheckFactorDecimals = 2;
constexpr int kCheckPowerDecimals = 2; // kW
constexpr int kCheckTemperatureDecimals = 0; // °C of the conductor and the table
constexpr int kCheckAllowedDropDecimals = 1; // %
// A selection writes at most three rows: supply cable, heating cable, sensors.
constexpr int kMostResultRows = 3;

// The controls the handlers read and clear.
struct CableForm
{
    QLineEdit *power = nullptr;
    QLineEdit *groups = nullptr;
    QComboBox *glandType = nullptr;
    // Four boxes, one per caption; only how many are ticked reaches the selection, not which ones.
    QList<QCheckBox *> sensors;
    QCheckBox *heatingCable = nullptr;
    QComboBox *manufacturer = nullptr;
    QComboBox *sectionLimit = nullptr;
    // Calculate runs the selection; reset calls clearResults.
    ButtonPair buttons;
    // Stud counts and sizes, inside then outside; clearResults empties all four.
    QList<QLabel *> resultLabels;
    QTableWidget *table = nullptr;
};

// The opened section keeps the height its content had when it was built,
// while the table was still empty; without this room the rows of a result
// would hide behind a scroll bar.
void reserveRoomForAllRows(QTableWidget *table)
{
    // The header is taken as one row high. Example: rows of 30 px and a frame of 1 px give 30 + 3
    // · 30 + 2 · 1 = 122 px, enough for the three rows a selection can write.
    const int rowHeight = table->verticalHeader()->defaultSectionSize();
    const int headerHeight = rowHeight;
    table->setMinimumHeight(headerHeight + kMostResultRows * rowHeight + 2 * table->frameWidth());
}

QTableWidget *makeResultTable()
{
    auto *table = new QTableWidget;
    table->setObjectName(kTableName);
    styleTable(table);
    reserveRoomForAllRows(table);
    return table;
}

// Fills the form with its fourteen rows, top to bottom.
CableForm addFormRows(SectionBuilder &builder)
{
    CableForm form;
    form.power = builder.addNumberRow(kPowerLabel, QStringLiteral("Power"), kPowerRange);
    form.groups = builder.addNumberRow(kGroupsLabel, QStringLiteral("Groups"), kGroupsRange);
    form.glandType = builder.addComboRow(kGlandTypeLabel, QStringLiteral("GlandType"), kGlandTypes);
    builder.addCheckBoxRow(kThermostatsLabel,
        { makeCheckBox(builder.name(QStringLiteral("ThermostatsCombined")), kThermostatsCombined),
            makeCheckBox(builder.name(QStringLiteral("ThermostatsSeparate")), kThermostatsSeparate) });
    // Boxes are named Sensor1 to Sensor4, index + 1, in caption order.
    for (int index = 0; index < kSensorCaptions.size(); ++index)
        form.sensors.append(
            makeCheckBox(builder.name(QStringLiteral("Sensor%1").arg(index + 1)), kSensorCaptions.at(index)));
    builder.addCheckBoxRow(kSensorsLabel, form.sensors);
    form.heatingCable = makeCheckBox(builder.name(QStringLiteral("HeatingCable")), kHeatingCableCaption);
    builder.addRow(kHeatingCableLabel, form.heatingCable);
    form.manufacturer
        = builder.addComboRow(kManufacturerLabel, QStringLiteral("Manufacturer"), kManufacturers);
    form.sectionLimit
        = builder.addComboRow(kSectionLimitLabel, QStringLiteral("SectionLimit"), kSectionLimits);
    form.buttons = builder.addButtonRow(kCalculateCaption, kResetCaption, SectionBuilder::Placement::InForm);
    form.resultLabels = {
        builder.addResultRow(kStudsInsideLabel, QStringLiteral("StudsInsideResult")),
        builder.addResultRow(kStudSizeLabel, QStringLiteral("StudsInsideSizeResult")),
        builder.addResultRow(kStudsOutsideLabel, QStringLiteral("StudsOutsideResult")),
        builder.addResultRow(kStudSizeLabel, QStringLiteral("StudsOutsideSizeResult")),
    };
    // Added as a row of its own below the stud results, with no label.
    form.table = makeResultTable();
    builder.form()->addRow(form.table);
    return form;
}

// The selection's sensor count K: 0 to 4 here.
int countTicked(const QList<QCheckBox *> &checkBoxes)
{
    int ticked = 0;
    for (const QCheckBox *checkBox : checkBoxes) {
        if (checkBox->isChecked())
            ++ticked;
    }
    return ticked;
}

// Empties the power and group fields, the stud labels and the table, but keeps the combo choices
// and tick boxes; clearContents alone would leave empty rows, so the row count is also set to 0.
void clearResults(const CableForm &form)
{
    form.power->clear();
    form.groups->clear();
    for (QLabel *label : form.resultLabels)
        label->clear();
    form.table->clearContents();
    form.table->setRowCount(0);
}

// The controls of the cable check.
struct CheckForm
{
    QLineEdit *power = nullptr;
    QComboBox *network = nullptr;
    QLineEdit *voltage = nullptr;
    QLineEdit *powerFactor = nullptr;
    QLineEdit *length = nullptr;
    QLineEdit *ambient = nullptr;
    QComboBox *insulation = nullptr;
    QLineEdit *circuits = nullptr;
    QComboBox *laying = nullptr;
    QLineEdit *allowedDrop = nullptr;
    // Its items are the capacities' sections in the same order, so its currentIndex indexes
    // capacities directly in readCheckRequest.
    QComboBox *section = nullptr;
    ButtonPair buttons;
    QLabel *current = nullptr;
    QLabel *resistance = nullptr;
    QLabel *drop = nullptr;
    QLabel *factors = nullptr;
    QLabel *capacity = nullptr;
    QLabel *verdict = nullptr;
    QLabel *smallest = nullptr;
};

// How a cross-section is written in the list and in results: "1.5", "10".
QString sectionText(double sectionMm2) { return QString::number(sectionMm2); }

// With the derating table as listed, PVC spans 10 to 60 °C, since the rows above 60 °C hold NaN
// for PVC, and XLPE 10 to 80 °C, written with no decimals.
QString ambientTip()
{
    const AmbientSpan pvc = ambientTemperatureSpan(CableInsulation::Pvc);
    const AmbientSpan xlpe = ambientTemperatureSpan(CableInsulation::Xlpe);
    return kCheckAmbientTip.arg(formatFixed(pvc.lowestC, kCheckTemperatureDecimals),
        formatFixed(pvc.highestC, kCheckTemperatureDecimals),
        formatFixed(xlpe.lowestC, kCheckTemperatureDecimals),
        formatFixed(xlpe.highestC, kCheckTemperatureDecimals));
}

// Same order as capacities, smallest first; readCheckRequest and takeSelection rely on item text
// and position matching it.
QStringList sectionItems(const std::vector<SectionCapacity> &capacities)
{
    QStringList items;
    for (const SectionCapacity &capacity : capacities)
        items << sectionText(capacity.sectionMm2);
    return items;
}

// Fills the check's section with its inputs, buttons and results.
CheckForm addCheckRows(SectionBuilder &builder, const std::vector<SectionCapacity> &capacities)
{
    CheckForm form;
    form.power = withToolTip(
        builder.addNumberRow(kCheckPowerLabel, QStringLiteral("Power"), kCheckPowerRange), kCheckPowerTip);
    form.network = withToolTip(
        builder.addComboRow(kCheckNetworkLabel, QStringLiteral("Network"), kCheckNetworks), kCheckNetworkTip);
    form.voltage
        = withToolTip(builder.addNumberRow(kCheckVoltageLabel, QStringLiteral("Voltage"), kCheckVoltageRange),
            kCheckVoltageTip);
    form.powerFactor = withToolTip(
        builder.addFractionRow(kCheckPowerFactorLabel, QStringLiteral("PowerFactor")), kCheckPowerFactorTip);
    form.length
        = withToolTip(builder.addNumberRow(kCheckLengthLabel, QStringLiteral("Length"), kCheckLengthRange),
            kCheckLengthTip);
    form.ambient
        = withToolTip(builder.addNumberRow(kCheckAmbientLabel, QStringLiteral("Ambient"), kCheckAmbientRange),
            ambientTip());
    form.insulation = withToolTip(
        builder.addComboRow(kCheckInsulationLabel, QStringLiteral("Insulation"), kCheckInsulations),
        kCheckInsulationTip);
    form.circuits = withToolTip(
        builder.addNumberRow(kCheckCircuitsLabel, QStringLiteral("Circuits"), kCheckCircuitsRange),
        kCheckCircuitsTip.arg(kMostGroupedCircuits));
    form.laying = withToolTip(
        builder.addComboRow(kCheckLayingLabel, QStringLiteral("Laying"), kCheckLayings), kCheckLayingTip);
    form.allowedDrop = withToolTip(
        builder.addNumberRow(kCheckAllowedDropLabel, QStringLiteral("AllowedDrop"), kCheckAllowedDropRange),
        kCheckAllowedDropTip);
    form.section = withToolTip(
        builder.addComboRow(kCheckSectionLabel, QStringLiteral("CrossSection"), sectionItems(capacities)),
        kCheckSectionTip);
    form.buttons
        = builder.addButtonRow(kCheckCalculateCaption, kResetCaption, SectionBuilder::Placement::InForm);
    form.current = builder.addResultRow(kCheckCurrentLabel, QStringLiteral("CurrentResult"));
    form.resistance = builder.addResultRow(kCheckResistanceLabel, QStringLiteral("ResistanceResult"));
    form.drop = builder.addResultRow(kCheckDropLabel, QStringLiteral("DropResult"));
    form.factors = builder.addResultRow(kCheckFactorsLabel, QStringLiteral("FactorsResult"));
    form.capacity = builder.addResultRow(kCheckCapacityLabel, QStringLiteral("CapacityResult"));
    form.verdict = builder.addResultRow(kCheckVerdictLabel, QStringLiteral("VerdictResult"));
    form.smallest = builder.addResultRow(kCheckSmallestLabel, QStringLiteral("SmallestResult"));
    return form;
}

// The seven result rows in form order, for clearing them together.
QList<QLabel *> checkResultLabels(const CheckForm &form)
{
    return { form.current, form.resistance, form.drop, form.factors, form.capacity, form.verdict,
        form.smallest };
}

void clearCheckResults(const CheckForm &form)
{
    for (QLabel *label : checkResultLabels(form))
        label->clear();
}

// The voltage of the chosen network replaces that of the other one; a
// voltage typed by hand stays.
void followNetwork(const CheckForm &form)
{
    // kCheckStandardVoltages is indexed by network item: "400" for three-phase, "230" for
    // single-phase. Runs after the index changed, so standard is the new network's. Example: shown
    // "400", switching to single-phase writes "230"; a typed "380" is neither standard, so it
    // stays.
    const QString standard = kCheckStandardVoltages.value(form.network->currentIndex());
    const QString shown = form.voltage->text();
    if (shown.isEmpty() || kCheckStandardVoltages.contains(shown))
        form.voltage->setText(standard);
}

// Empties the typed figures, brings back the starting ones, keeps the
// choices.
void resetCheck(const CheckForm &form)
{
    // The voltage is set to the current network's standard even when one was typed, while the
    // network, insulation, laying and section choices stay as they are.
    form.power->clear();
    form.voltage->setText(kCheckStandardVoltages.value(form.network->currentIndex()));
    form.powerFactor->setText(kCheckDefaultPowerFactor);
    form.length->clear();
    form.ambient->setText(kCheckDefaultAmbient);
    form.circuits->setText(kCheckDefaultCircuits);
    form.allowedDrop->setText(kCheckDefaultAllowedDrop);
    clearCheckResults(form);
}

// A selection that found a cable gives the check its power per cable and
// its section; the check's old result was for other figures.
void takeSelection(const CheckForm &form, const CableSelection &selection)
{
    // A failed selection leaves the check's figures and results untouched.
    if (selection.outcome != SelectionOutcome::Selected)
        return;
    form.power->setText(formatFixed(selection.powerPerCableKw, kCheckPowerRange.decimals));
    // sectionText on both sides makes the list item and the selected section compare as the same
    // text; a section missing from the list leaves the current item as it was.
    const int index = form.section->findText(sectionText(selection.supplySectionMm2));
    if (index >= 0)
        form.section->setCurrentIndex(index);
    clearCheckResults(form);
}

// A field's number, or NaN for an empty or unreadable field, which the
// check refuses as missing.
double fieldNumber(const QLineEdit *field)
{
    return parseNumber(field->text()).value_or(std::numeric_limits<double>::quiet_NaN());
}

CableCheckRequest readCheckRequest(const CheckForm &form, const std::vector<SectionCapacity> &capacities)
{
    CableCheckRequest request;
    // Each empty or unreadable field becomes NaN, so checkCable sees it as missing instead of as
    // zero.
    request.powerPerCableKw = fieldNumber(form.power);
    request.supply = CableSupply { kCheckNetworkPhases.value(form.network->currentIndex()),
        fieldNumber(form.voltage), fieldNumber(form.powerFactor) };
    request.lengthM = fieldNumber(form.length);
    request.ambientC = fieldNumber(form.ambient);
    request.insulation = kCheckInsulationKinds.value(form.insulation->currentIndex());
    // A whole count through integerOrZero rather than NaN: a field that gives no count leaves 0,
    // below groupingFactor's first row of 1.
    request.circuits = integerOrZero(form.circuits->text());
    request.laying = kCheckLayingKinds.value(form.laying->currentIndex());
    request.allowedDropPercent = fieldNumber(form.allowedDrop);
    // currentIndex is -1 when the list is empty; the NaN given then is what refusalText turns into
    // kCheckNoSectionsText.
    const int section = form.section->currentIndex();
    request.sectionMm2 = section >= 0 && section < static_cast<int>(capacities.size())
        ? capacities[static_cast<size_t>(section)].sectionMm2
        : std::numeric_limits<double>::quiet_NaN();
    return request;
}

QString refusalText(CableCheckProblem problem, const CableCheckRequest &request)
{
    // No default branch, so every problem has its own message; None falls through to an empty
    // string.
    switch (problem) {
    case CableCheckProblem::None:
        break;
    case CableCheckProblem::PowerMissing:
        return kCheckPowerMissingText;
    case CableCheckProblem::VoltageMissing:
        return kCheckVoltageMissingText;
    case CableCheckProblem::PowerFactorOutOfRange:
        return kCheckPowerFactorText;
    case CableCheckProblem::LengthMissing:
        return kCheckLengthMissingText;
    case CableCheckProblem::AllowedDropMissing:
        return kCheckAllowedDropMissingText;
    case CableCheckProblem::AmbientOutsideTable: {
        // An empty field arrives as NaN, which lies outside every span; it gets the missing-value
        // text instead of a span message showing "nan".
        if (std::isnan(request.ambientC))
            return kCheckAmbientMissingText;
        const AmbientSpan span = ambientTemperatureSpan(request.insulation);
        // The insulation's name is found by its position in kCheckInsulationKinds, the same order
        // as kCheckInsulationNames.
        return kCheckAmbientText.arg(QString::number(request.ambientC),
            kCheckInsulationNames.value(kCheckInsulationKinds.indexOf(request.insulation)),
            formatFixed(span.lowestC, kCheckTemperatureDecimals),
            formatFixed(span.highestC, kCheckTemperatureDecimals));
    }
    case CableCheckProblem::CircuitsOutsideTable:
        // An empty field reads as no circuit at all.
        if (request.circuits < 1)
            return kCheckCircuitsMissingText.arg(kMostGroupedCircuits);
        return kCheckCircuitsText.arg(request.circuits).arg(kMostGroupedCircuits);
    case CableCheckProblem::SectionUnknown:
        return std::isnan(request.sectionMm2) ? kCheckNoSectionsText
                                              : kCheckSectionUnknownText.arg(sectionText(request.sectionMm2));
    }
    return QString();
}

// Used for both the drop and the capacity rows, so the same test decides mark and comparison sign.
QString markOf(bool passes) { return passes ? kCheckPassMark : kCheckFailMark; }
QString comparisonOf(bool passes) { return passes ? kCheckWithin : kCheckBeyond; }

void showCheckResult(const CheckForm &form, const CableCheckRequest &request, const CableCheckResult &result,
    const std::optional<double> &smallest)
{
    form.current->setText(kCheckCurrentText.arg(formatFixed(result.currentA, kCheckCurrentDecimals)));
    form.resistance->setText(
        kCheckResistanceText.arg(formatFixed(result.resistanceOhmPerKm, kCheckResistanceDecimals),
            formatFixed(result.conductorTemperatureC, kCheckTemperatureDecimals)));
    // Example: a 5.12 V drop on a 400 V supply with 4 % allowed gives the pass mark, "5.12",
    // "1.28", "≤" and "4.0", the allowed drop written with one decimal.
    form.drop->setText(
        kCheckDropText.arg(markOf(result.withinDrop), formatFixed(result.drop.volts, kCheckDropDecimals),
            formatFixed(result.drop.percent, kCheckDropDecimals), comparisonOf(result.withinDrop),
            formatFixed(request.allowedDropPercent, kCheckAllowedDropDecimals)));
    // The product is worked from the unrounded factors and only then rounded, so 0.87 × 0.8 shows
    // as 0.70, from 0.696.
    form.factors->setText(kCheckFactorsText.arg(formatFixed(result.ambientFactor, kCheckFactorDecimals),
        formatFixed(result.groupingFactor, kCheckFactorDecimals),
        formatFixed(result.ambientFactor * result.groupingFactor, kCheckFactorDecimals)));
    // The load current is shown again here beside the derated capacity it is compared against.
    form.capacity->setText(kCheckCapacityText.arg(markOf(result.withinCapacity),
        formatFixed(result.currentA, kCheckCurrentDecimals), comparisonOf(result.withinCapacity),
        formatFixed(result.capacityA, kCheckCurrentDecimals),
        formatFixed(result.capacityKw, kCheckPowerDecimals)));
    const QString section = sectionText(request.sectionMm2);
    form.verdict->setText(result.passes() ? kCheckPassesText.arg(section) : kCheckFailsText.arg(section));
    // Without a passing section the text tells the user to split over parallel cables.
    form.smallest->setText(smallest ? kCheckSectionText.arg(sectionText(*smallest)) : kCheckNoSectionText);
}

void runCheck(const CheckForm &form, const std::vector<SectionCapacity> &capacities)
{
    const CableCheckRequest request = readCheckRequest(form, capacities);
    const CableCheckResult result = checkCable(request, capacities);
    // Old results are cleared before the warning so no figures from earlier inputs stay beside it.
    if (result.problem != CableCheckProblem::None) {
        clearCheckResults(form);
        MessageBoxes::show(QMessageBox::Warning, kErrorTitle, refusalText(result.problem, request));
        return;
    }
    // Reached only for a request checkCable accepted; smallestPassingSection then runs checkCable
    // once per listed section.
    showCheckResult(form, request, result, smallestPassingSection(request, capacities));
}
} // namespace

TabCableConfig::TabCableConfig(QWidget *parent)
    : QWidget(parent)
{
    auto *pageLayout = new QVBoxLayout(this);
    // Every widget the builder adds is named kPrefix + its role.
    SectionBuilder builder(kPrefix);
    const CableForm form = addFormRows(builder);
    CollapsibleSection *glands = builder.finish(kSectionTitle);

    // Shared so the calculate handler's copy keeps the selector alive for as long as that
    // connection lasts; it writes into form.table.
    auto selector = std::make_shared<CableGlandSelector>(form.table);
    // The check offers the cross-sections of the records just loaded.
    auto capacities
        = std::make_shared<const std::vector<SectionCapacity>>(sectionCapacities(selector->loadedRecords()));
    // The check's section list and its handler both use the capacities built just above from the
    // selector's loaded records, so item positions and capacities stay in step.
    SectionBuilder checkBuilder(kCheckPrefix);
    const CheckForm check = addCheckRows(checkBuilder, *capacities);
    // Fills the starting voltage, cos φ, ambient, circuits and drop before the page is shown.
    resetCheck(check);
    pageLayout->addWidget(makeScrollPage(this, { glands, checkBuilder.finish(kCheckTitle) }));

    connect(form.buttons.calculate, &QPushButton::clicked, this, [form, check, selector] {
        // Empty or unreadable fields become 0 through numberOrZero and integerOrZero; a group
        // count of 0 makes the selection find nothing.
        const CableSelection selection
            = selector->selectCables(numberOrZero(form.power->text()), integerOrZero(form.groups->text()),
                form.heatingCable->isChecked(), numberOrZero(form.sectionLimit->currentText()),
                form.glandType->currentText(), form.manufacturer->currentText(), countTicked(form.sensors));
        takeSelection(check, selection);
    });
    // Only the selection form is cleared; the check keeps its figures and results.
    connect(form.buttons.reset, &QPushButton::clicked, this, [form] { clearResults(form); });

    // Keeps the voltage in step with the network while leaving a typed voltage alone.
    connect(check.network, &QComboBox::currentIndexChanged, this, [check] { followNetwork(check); });
    // Captures the shared capacities, so each check uses the list the section items were built
    // from.
    connect(check.buttons.calculate, &QPushButton::clicked, this,
        [check, capacities] { runCheck(check, *capacities); });
    connect(check.buttons.reset, &QPushButton::clicked, this, [check] { resetCheck(check); });
}
