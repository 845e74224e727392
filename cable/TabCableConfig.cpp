#include "cable/TabCableConfig.h"

#include "cable/CableGlandSelector.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/ControlStyles.h"
#include "widgets/DecimalField.h"
#include "core/NumberText.h"
#include "widgets/TabBuilders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {
// Every text the page shows.
const QString kSectionTitle = QStringLiteral("Кабельные вводы");
const QString kPowerLabel = QStringLiteral("Мощность нагревателя, кВт");
const QString kGroupsLabel = QStringLiteral("Количество групп/вводов");
const QString kGlandTypeLabel = QStringLiteral("Тип кабельного ввода");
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
const QStringList kManufacturers = { QStringLiteral("Горэлтех"), QStringLiteral("Атекс электро") };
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

// Power field range, kW, and its decimals.
constexpr double kPowerMinimumKw = 0.0;
constexpr double kPowerMaximumKw = 100000.0;
constexpr int kPowerDecimals = 2;
// Stud rows "Шпильки внутри коробки", "Типоразмер", "Шпильки снаружи", "Типоразмер".
constexpr int kResultLabelCount = 4;
// A selection writes at most three rows: supply cable, heating cable, sensors.
constexpr int kMostResultRows = 3;
// Groups field range and its decimals.
constexpr double kGroupsMinimum = 1.0;
constexpr double kGroupsMaximum = 1000.0;
constexpr int kGroupsDecimals = 0;

// The controls the handlers read and clear.
struct CableForm
{
    QLineEdit *power = nullptr;
    QLineEdit *groups = nullptr;
    QComboBox *glandType = nullptr;
    QCheckBox *thermostatsCombined = nullptr;
    QCheckBox *thermostatsSeparate = nullptr;
    QList<QCheckBox *> sensors;
    QCheckBox *heatingCable = nullptr;
    QComboBox *manufacturer = nullptr;
    QComboBox *sectionLimit = nullptr;
    QPushButton *calculate = nullptr;
    QPushButton *reset = nullptr;
    QList<QLabel *> resultLabels;
    QTableWidget *table = nullptr;
};

QComboBox *makeComboBox(const QString &objectName, const QStringList &items)
{
    auto *comboBox = new QComboBox;
    comboBox->setObjectName(objectName);
    comboBox->addItems(items);
    comboBox->setCurrentIndex(0);
    return comboBox;
}

QCheckBox *makeCheckBox(const QString &objectName, const QString &caption)
{
    auto *checkBox = new QCheckBox(caption);
    checkBox->setObjectName(objectName);
    return checkBox;
}

QHBoxLayout *makeCheckBoxRow(const QList<QCheckBox *> &checkBoxes)
{
    auto *row = new QHBoxLayout;
    for (QCheckBox *checkBox : checkBoxes)
        row->addWidget(checkBox);
    return row;
}

// The opened section keeps the height its content had when it was built,
// while the table was still empty; without this room the rows of a result
// would hide behind a scroll bar.
void reserveRoomForAllRows(QTableWidget *table)
{
    const int rowHeight = table->verticalHeader()->defaultSectionSize();
    const int headerHeight = rowHeight;
    table->setMinimumHeight(headerHeight + kMostResultRows * rowHeight + 2 * table->frameWidth());
}

CableForm createControls()
{
    CableForm form;
    form.power = new QLineEdit;
    form.power->setObjectName(QStringLiteral("lineEdit_power"));
    setupDecimalField(form.power, kPowerMinimumKw, kPowerMaximumKw, kPowerDecimals);
    form.groups = new QLineEdit;
    form.groups->setObjectName(QStringLiteral("lineEdit_groups"));
    setupDecimalField(form.groups, kGroupsMinimum, kGroupsMaximum, kGroupsDecimals);

    form.glandType = makeComboBox(QStringLiteral("comboBox_glandType"), kGlandTypes);
    form.thermostatsCombined
        = makeCheckBox(QStringLiteral("checkBox_thermostatsCombined"), kThermostatsCombined);
    form.thermostatsSeparate
        = makeCheckBox(QStringLiteral("checkBox_thermostatsSeparate"), kThermostatsSeparate);
    for (int index = 0; index < kSensorCaptions.size(); ++index)
        form.sensors.append(
            makeCheckBox(QStringLiteral("checkBox_sensor%1").arg(index + 1), kSensorCaptions.at(index)));
    form.heatingCable = makeCheckBox(QStringLiteral("checkBox_heatingCable"), kHeatingCableCaption);
    form.manufacturer = makeComboBox(QStringLiteral("comboBox_manufacturer"), kManufacturers);
    form.sectionLimit = makeComboBox(QStringLiteral("comboBox_sectionLimit"), kSectionLimits);

    form.calculate = new QPushButton(kCalculateCaption);
    form.calculate->setObjectName(QStringLiteral("pushButton_calculate"));
    form.reset = new QPushButton(kResetCaption);
    form.reset->setObjectName(QStringLiteral("pushButton_reset"));
    for (int index = 0; index < kResultLabelCount; ++index)
        form.resultLabels.append(makeResultLabel(QString()));
    form.table = new QTableWidget;
    form.table->setObjectName(QStringLiteral("tableWidget_cableglands"));
    styleTable(form.table);
    reserveRoomForAllRows(form.table);
    return form;
}

QWidget *createContent(const CableForm &form)
{
    auto *content = new QWidget;
    auto *layout = new QFormLayout(content);
    layout->addRow(kPowerLabel, form.power);
    layout->addRow(kGroupsLabel, form.groups);
    layout->addRow(kGlandTypeLabel, form.glandType);
    layout->addRow(
        kThermostatsLabel, makeCheckBoxRow({ form.thermostatsCombined, form.thermostatsSeparate }));
    layout->addRow(kSensorsLabel, makeCheckBoxRow(form.sensors));
    layout->addRow(kHeatingCableLabel, form.heatingCable);
    layout->addRow(kManufacturerLabel, form.manufacturer);
    layout->addRow(kSectionLimitLabel, form.sectionLimit);
    layout->addRow(makeButtonRow(form.calculate, form.reset));
    layout->addRow(kStudsInsideLabel, form.resultLabels.at(0));
    layout->addRow(kStudSizeLabel, form.resultLabels.at(1));
    layout->addRow(kStudsOutsideLabel, form.resultLabels.at(2));
    layout->addRow(kStudSizeLabel, form.resultLabels.at(3));
    layout->addRow(form.table);
    applyFormStyles(content, layout, {});
    return content;
}

int countTicked(const QList<QCheckBox *> &checkBoxes)
{
    int ticked = 0;
    for (const QCheckBox *checkBox : checkBoxes) {
        if (checkBox->isChecked())
            ++ticked;
    }
    return ticked;
}

void clearResults(const CableForm &form)
{
    form.power->clear();
    form.groups->clear();
    for (QLabel *label : form.resultLabels)
        label->clear();
    form.table->clearContents();
    form.table->setRowCount(0);
}
} // namespace

TabCableConfig::TabCableConfig(QWidget *parent)
    : QWidget(parent)
{
    auto *pageLayout = new QVBoxLayout(this);
    const CableForm form = createControls();
    auto *section = new CollapsibleSection(kSectionTitle, createContent(form));
    pageLayout->addWidget(makeScrollPage(this, { section }));

    auto selector = std::make_shared<CableGlandSelector>(form.table);

    connect(form.calculate, &QPushButton::clicked, this, [form, selector] {
        selector->selectCables(numberOrZero(form.power->text()), integerOrZero(form.groups->text()),
            form.heatingCable->isChecked(), numberOrZero(form.sectionLimit->currentText()),
            form.glandType->currentText(), form.manufacturer->currentText(), countTicked(form.sensors));
    });
    connect(form.reset, &QPushButton::clicked, this, [form] { clearResults(form); });
}
