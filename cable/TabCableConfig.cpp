#include "cable/TabCableConfig.h"

#include "cable/CableGlandSelector.h"
#include "core/NumberText.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/ControlStyles.h"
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

// Every widget of the form is named kPrefix + its role, except the result
// table, which keeps the name it has always had.
const QString kPrefix = QStringLiteral("cable");
const QString kTableName = QStringLiteral("tableWidget_cableglands");

constexpr NumberRange kPowerRange { 0.0, 100000.0, 2 }; // kW
constexpr NumberRange kGroupsRange { 1.0, 1000.0, 0 };
// A selection writes at most three rows: supply cable, heating cable, sensors.
constexpr int kMostResultRows = 3;

// The controls the handlers read and clear.
struct CableForm
{
    QLineEdit *power = nullptr;
    QLineEdit *groups = nullptr;
    QComboBox *glandType = nullptr;
    QList<QCheckBox *> sensors;
    QCheckBox *heatingCable = nullptr;
    QComboBox *manufacturer = nullptr;
    QComboBox *sectionLimit = nullptr;
    ButtonPair buttons;
    QList<QLabel *> resultLabels;
    QTableWidget *table = nullptr;
};

// The opened section keeps the height its content had when it was built,
// while the table was still empty; without this room the rows of a result
// would hide behind a scroll bar.
void reserveRoomForAllRows(QTableWidget *table)
{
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
    form.table = makeResultTable();
    builder.form()->addRow(form.table);
    return form;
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
    SectionBuilder builder(kPrefix);
    const CableForm form = addFormRows(builder);
    pageLayout->addWidget(makeScrollPage(this, { builder.finish(kSectionTitle) }));

    auto selector = std::make_shared<CableGlandSelector>(form.table);

    connect(form.buttons.calculate, &QPushButton::clicked, this, [form, selector] {
        selector->selectCables(numberOrZero(form.power->text()), integerOrZero(form.groups->text()),
            form.heatingCable->isChecked(), numberOrZero(form.sectionLimit->currentText()),
            form.glandType->currentText(), form.manufacturer->currentText(), countTicked(form.sensors));
    });
    connect(form.buttons.reset, &QPushButton::clicked, this, [form] { clearResults(form); });
}
