#include "calc/ten/TabTenCalc.h"

#include "calc/ten/ReferenceTable.h"
#include "calc/ten/TenCalculator.h"
#include "calc/ten/TenDrawing.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/ControlStyles.h"
#include "widgets/DecimalField.h"
#include "core/NumberText.h"
#include "widgets/TabBuilders.h"

#include <QComboBox>
#include <QDebug>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Every text the page shows.
const QString kPowerSectionTitle = QStringLiteral("Расчёт электрической мощности");
const QString kSurfaceSectionTitle = QStringLiteral("Расчёт удельной мощности");
const QString kDrawingSectionTitle = QStringLiteral("Параметры производства");
const QString kSurfaceLoadTableTitle = QStringLiteral("Допустимые удельные мощности");
const QString kElementTypeTableTitle = QStringLiteral("Выбор типа нагревательного элемента");

const QString kCalculateCaption = QStringLiteral("Рассчитать");
const QString kResetCaption = QStringLiteral("Сброс");
const QString kErrorText = QStringLiteral("Ошибка");

const QString kSupplyVoltageLabel = QStringLiteral("Рабочее напряжение ТЭНа (В)");
const QString kHeaterPowerLabel = QStringLiteral("Мощность нагревателя (кВт)");
const QString kElementCountLabel = QStringLiteral("Количество ТЭНов");
const QString kSchemeLabel = QStringLiteral("Схема соединения");
const QString kManufacturerLabel = QStringLiteral("Производитель");
const QString kElementVoltageLabel = QStringLiteral("Расчётное напряжение (В)");
const QString kElementPowerLabel = QStringLiteral("Мощность ТЭНа (Вт)");
const QString kMarginLabel = QStringLiteral("Запас по мощности (%)");

const QStringList kSupplyVoltages = {
    QStringLiteral("220"),
    QStringLiteral("230"),
    QStringLiteral("380"),
    QStringLiteral("400"),
    QStringLiteral("660"),
    QStringLiteral("690"),
};
// Indexed by ConnectionScheme.
const QStringList kSchemeNames = {
    QStringLiteral("1L + N \"Фаза + нейтраль\""),
    QStringLiteral("2L \"Фаза + фаза\""),
    QStringLiteral("3L \"Треугольник\""),
    QStringLiteral("3L \"Звезда\""),
};
// Indexed by ElementManufacturer.
const QStringList kManufacturerNames = { QStringLiteral("Doridezod"), QStringLiteral("Сторонний") };

const QString kDevelopedLengthLabel = QStringLiteral("Развёрнутая длина, мм");
const QString kColdZoneLabel = QStringLiteral("Холодная зона, мм");
const QString kDiameterLabel = QStringLiteral("Диаметр, мм");
const QString kElementWattsLabel = QStringLiteral("Мощность, Вт");
const QString kNoElongationNote = QStringLiteral("* без коэффициента на удлинение");
const QString kSurfaceAreaLabel = QStringLiteral("Площадь поверхности (см²)");
const QString kSurfaceLoadLabel = QStringLiteral("Удельная мощность (Вт/см²)");

const QString kDrawingResourcePath = QStringLiteral(":/images/ten_tech.png");
const QString kDrawingMissingText = QStringLiteral("❌ ten_tech.png не найден или пустой");
const QString kDrawingMissingSheet = QStringLiteral("color: red;");

const QString kSameText = QStringLiteral("То же");
const QStringList kSurfaceLoadTableHeaders = {
    QStringLiteral("Услов. обозн."),
    QStringLiteral("Нагреваемая среда"),
    QStringLiteral("Характер нагрева"),
    QStringLiteral("Уд. мощность (Вт/см²)"),
    QStringLiteral("Материал оболочки"),
};
const QList<QStringList> kSurfaceLoadTableRows = {
    { QStringLiteral("X"), QStringLiteral("Вода, слабый раствор щелочей и кислот (pH 5–9)"),
        QStringLiteral("Кипячение до 100°C"), QStringLiteral("9,0"),
        QStringLiteral("Медь и латунь (с покрытиями)") },
    { QStringLiteral("J"), QStringLiteral("Вода, слабый раствор кислот (pH 5–7)"), kSameText,
        QStringLiteral("15,0"), QStringLiteral("Нержавеющая жаростойкая сталь") },
    { QStringLiteral("P"), QStringLiteral("Вода, слабый раствор щелочей (pH 7–9)"), kSameText,
        QStringLiteral("15,0"), QStringLiteral("Углеродистая сталь") },
    { QStringLiteral("Q"), QStringLiteral("Вода, слабый раствор кислот (pH 5–7)"), kSameText,
        QStringLiteral("9,5"), QStringLiteral("Алюминиевые сплавы") },
    { QStringLiteral("S"), QStringLiteral("Воздух и пр. газы и смеси"),
        QStringLiteral("Спокойная газовая среда до 450°C"), QStringLiteral("2,2"),
        QStringLiteral("Углеродистая сталь") },
    { QStringLiteral("T"), kSameText, QStringLiteral("Спокойная газовая среда св. 450°C"),
        QStringLiteral("5,0"), QStringLiteral("Нержавеющая жаропрочная сталь") },
    { QStringLiteral("O"), kSameText, QStringLiteral("Движущийся воздух до 450°C, 6 м/с"),
        QStringLiteral("5,5"), QStringLiteral("Углеродистая сталь") },
    { QStringLiteral("K"), kSameText, QStringLiteral("Движущийся воздух ≥6 м/с св. 450°C"),
        QStringLiteral("6,5"), QStringLiteral("Нержавеющая жаростойкая сталь") },
    { QStringLiteral("R"), kSameText, QStringLiteral("Воздух <6 м/с до 450°C"), QStringLiteral("3,5"),
        QStringLiteral("Углеродистая сталь") },
    { QStringLiteral("N"), kSameText, QStringLiteral("Воздух <6 м/с св. 450°C"), QStringLiteral("5,1"),
        QStringLiteral("Нержавеющая жаростойкая сталь") },
    { QStringLiteral("Z"), QStringLiteral("Жиры, масла"), QStringLiteral("Нагрев в ваннах и емкостях"),
        QStringLiteral("3,0"), QStringLiteral("Углеродистая сталь") },
    { QStringLiteral("V"), QStringLiteral("Щелочь, селитровая смесь"), QStringLiteral("Плавление до 600°C"),
        QStringLiteral("3,5"), QStringLiteral("Углеродистая сталь") },
    { QStringLiteral("W"), QStringLiteral("Легкоплавкие металлы"), QStringLiteral("До 450°C"),
        QStringLiteral("3,5"), QStringLiteral("Углеродистая сталь") },
    { QStringLiteral("L"), QStringLiteral("Литейные формы"), QStringLiteral("Контакт с металлом до 450°C"),
        QStringLiteral("5,0"), QStringLiteral("Углеродистая сталь") },
    { QStringLiteral("Y"), QStringLiteral("Металл. плиты из алюминия"), QStringLiteral("ТЭН залит, до 320°C"),
        QStringLiteral("13,0"), QStringLiteral("Углеродистая сталь") },
};

const QString kSeamElement = QStringLiteral("Шовный ТЭН");
const QString kSeamlessElement = QStringLiteral("Цельнотянутый ТЭН");
const QStringList kElementTypeTableHeaders = {
    QStringLiteral("Рабочее давление, МПа"),
    QStringLiteral("Тср. < 150 °C"),
    QStringLiteral("Тср. 150–400 °C"),
    QStringLiteral("Тср. > 400 °C"),
};
const QList<QStringList> kElementTypeTableRows = {
    { QStringLiteral("2.0"), kSeamElement, kSeamElement, kSeamlessElement },
    { QStringLiteral("5.0"), kSeamElement, kSeamElement, kSeamlessElement },
    { QStringLiteral("10.0"), kSeamElement, kSeamlessElement, kSeamlessElement },
    { QStringLiteral("15.0 и выше"), kSeamlessElement, kSeamlessElement, kSeamlessElement },
};

// Field ranges and defaults.
constexpr int kDefaultSupplyVoltageIndex = 3; // "400"
constexpr int kDefaultSchemeIndex = 2; // delta
constexpr int kDefaultManufacturerIndex = 0; // Doridezod
constexpr double kMaxHeaterPowerKw = 100000.0;
constexpr int kHeaterPowerDecimals = 2;
constexpr double kMinElementCount = 1.0;
constexpr double kMaxElementCount = 100.0;
constexpr double kMaxLengthMm = 10000.0;
constexpr double kMaxDiameterMm = 100.0;
constexpr int kDiameterDecimals = 1;
constexpr double kMaxElementPowerW = 100000.0;
constexpr int kAreaDecimals = 1;
constexpr int kLoadDecimals = 2;
constexpr int kDrawingWidthPx = 600;
constexpr int kFirstTableExtraWidthPx = 100;

// Object names that let tests and style sheets find the page's widgets.
const QString kSupplyVoltageName = QStringLiteral("tenSupplyVoltage");
const QString kHeaterPowerName = QStringLiteral("tenHeaterPower");
const QString kElementCountName = QStringLiteral("tenElementCount");
const QString kSchemeName = QStringLiteral("tenScheme");
const QString kManufacturerName = QStringLiteral("tenManufacturer");
const QString kPowerCalculateName = QStringLiteral("tenPowerCalculate");
const QString kPowerResetName = QStringLiteral("tenPowerReset");
const QString kElementVoltageResultName = QStringLiteral("tenElementVoltageResult");
const QString kElementPowerResultName = QStringLiteral("tenElementPowerResult");
const QString kMarginResultName = QStringLiteral("tenMarginResult");
const QString kDevelopedLengthName = QStringLiteral("tenDevelopedLength");
const QString kColdZoneName = QStringLiteral("tenColdZone");
const QString kDiameterName = QStringLiteral("tenDiameter");
const QString kElementWattsName = QStringLiteral("tenElementWatts");
const QString kSurfaceCalculateName = QStringLiteral("tenSurfaceCalculate");
const QString kSurfaceResetName = QStringLiteral("tenSurfaceReset");
const QString kSurfaceAreaResultName = QStringLiteral("tenSurfaceAreaResult");
const QString kSurfaceLoadResultName = QStringLiteral("tenSurfaceLoadResult");
const QString kDrawingName = QStringLiteral("tenDrawing");
const QString kSurfaceLoadTableName = QStringLiteral("tenSurfaceLoadTable");
const QString kElementTypeTableName = QStringLiteral("tenElementTypeTable");

template <typename T> T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QComboBox *makeComboBox(const QStringList &items, int currentIndex, const QString &name)
{
    auto *combo = named(new QComboBox, name);
    combo->addItems(items);
    combo->setCurrentIndex(currentIndex);
    return combo;
}

QLineEdit *makeDecimalField(double minimum, double maximum, int decimals, const QString &name)
{
    auto *field = named(new QLineEdit, name);
    setupDecimalField(field, minimum, maximum, decimals);
    return field;
}

CollapsibleSection *makeTableSection(const QString &title, QTableWidget *table)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(table);
    return new CollapsibleSection(title, content);
}

} // namespace

TabTenCalc::TabTenCalc(QWidget *parent)
    : TabTenCalc(kDrawingResourcePath, parent)
{
}

TabTenCalc::TabTenCalc(const QString &drawingPath, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    const auto calculator = std::make_shared<const TenCalculator>();

    const QList<QWidget *> sections = {
        createPowerSection(calculator),
        createSurfaceLoadSection(calculator),
        createDrawingSection(drawingPath),
        createSurfaceLoadTableSection(),
        createElementTypeTableSection(),
    };
    layout->addWidget(makeScrollPage(this, sections));
}

CollapsibleSection *TabTenCalc::createPowerSection(const SharedCalculator &calculator)
{
    auto *content = new QWidget;
    auto *form = new QFormLayout(content);

    auto *supplyVoltage = makeComboBox(kSupplyVoltages, kDefaultSupplyVoltageIndex, kSupplyVoltageName);
    auto *heaterPower = makeDecimalField(0.0, kMaxHeaterPowerKw, kHeaterPowerDecimals, kHeaterPowerName);
    auto *elementCount = makeDecimalField(kMinElementCount, kMaxElementCount, 0, kElementCountName);
    auto *scheme = makeComboBox(kSchemeNames, kDefaultSchemeIndex, kSchemeName);
    auto *manufacturer = makeComboBox(kManufacturerNames, kDefaultManufacturerIndex, kManufacturerName);
    auto *calculate = named(new QPushButton(kCalculateCaption), kPowerCalculateName);
    auto *reset = named(new QPushButton(kResetCaption), kPowerResetName);
    auto *voltageResult = named(makeResultLabel(QString()), kElementVoltageResultName);
    auto *powerResult = named(makeResultLabel(QString()), kElementPowerResultName);
    auto *marginResult = named(makeResultLabel(QString()), kMarginResultName);

    form->addRow(kSupplyVoltageLabel, supplyVoltage);
    form->addRow(kHeaterPowerLabel, heaterPower);
    form->addRow(kElementCountLabel, elementCount);
    form->addRow(kSchemeLabel, scheme);
    form->addRow(kManufacturerLabel, manufacturer);
    form->addRow(makeButtonRow(calculate, reset));
    form->addRow(kElementVoltageLabel, voltageResult);
    form->addRow(kElementPowerLabel, powerResult);
    form->addRow(kMarginLabel, marginResult);
    applyFormStyles(content, form, {});

    connect(calculate, &QPushButton::clicked, this,
        [calculator, supplyVoltage, heaterPower, elementCount, scheme, manufacturer, voltageResult,
            powerResult, marginResult] {
            const ElementPowerResult result = calculator->calculateElementPower(
                integerOrZero(supplyVoltage->currentText()), numberOrZero(heaterPower->text()),
                integerOrZero(elementCount->text()), manufacturer->currentIndex(), scheme->currentIndex());
            if (!result.valid) {
                voltageResult->setText(kErrorText);
                powerResult->clear();
                marginResult->clear();
                return;
            }
            voltageResult->setText(QString::number(result.elementVoltage));
            powerResult->setText(QString::number(result.elementPower, 'f', 0));
            marginResult->setText(QString::number(result.marginPercent));
        });
    connect(reset, &QPushButton::clicked, this,
        [heaterPower, elementCount, voltageResult, powerResult, marginResult] {
            heaterPower->clear();
            elementCount->clear();
            voltageResult->clear();
            powerResult->clear();
            marginResult->clear();
        });

    return new CollapsibleSection(kPowerSectionTitle, content);
}

CollapsibleSection *TabTenCalc::createSurfaceLoadSection(const SharedCalculator &calculator)
{
    auto *content = new QWidget;
    auto *form = new QFormLayout(content);

    auto *developedLength = makeDecimalField(0.0, kMaxLengthMm, 0, kDevelopedLengthName);
    auto *coldZone = makeDecimalField(0.0, kMaxLengthMm, 0, kColdZoneName);
    auto *diameter = makeDecimalField(0.0, kMaxDiameterMm, kDiameterDecimals, kDiameterName);
    auto *power = makeDecimalField(0.0, kMaxElementPowerW, 0, kElementWattsName);
    auto *calculate = named(new QPushButton(kCalculateCaption), kSurfaceCalculateName);
    auto *reset = named(new QPushButton(kResetCaption), kSurfaceResetName);
    auto *areaResult = named(makeResultLabel(QString()), kSurfaceAreaResultName);
    auto *loadResult = named(makeResultLabel(QString()), kSurfaceLoadResultName);

    form->addRow(kDevelopedLengthLabel, developedLength);
    form->addRow(kColdZoneLabel, coldZone);
    form->addRow(kDiameterLabel, diameter);
    form->addRow(kElementWattsLabel, power);
    form->addRow(makeButtonRow(calculate, reset));
    form->addRow(kNoElongationNote, new QLabel);
    form->addRow(kSurfaceAreaLabel, areaResult);
    form->addRow(kSurfaceLoadLabel, loadResult);
    applyFormStyles(content, form, {});

    connect(calculate, &QPushButton::clicked, this,
        [calculator, developedLength, coldZone, diameter, power, areaResult, loadResult] {
            const SurfaceLoadResult result = calculator->calculateSurfaceLoad(numberOrZero(power->text()),
                numberOrZero(developedLength->text()), numberOrZero(coldZone->text()),
                numberOrZero(diameter->text()));
            areaResult->setText(QString::number(result.surfaceArea, 'f', kAreaDecimals));
            loadResult->setText(QString::number(result.surfaceLoad, 'f', kLoadDecimals));
        });
    connect(reset, &QPushButton::clicked, this,
        [developedLength, coldZone, diameter, power, areaResult, loadResult] {
            developedLength->clear();
            coldZone->clear();
            diameter->clear();
            power->clear();
            areaResult->clear();
            loadResult->clear();
        });

    return new CollapsibleSection(kSurfaceSectionTitle, content);
}

CollapsibleSection *TabTenCalc::createDrawingSection(const QString &drawingPath)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *drawing = named(new QLabel, kDrawingName);
    drawing->setAlignment(Qt::AlignCenter);

    const QPixmap picture = loadTenDrawing(drawingPath);
    if (picture.isNull()) {
        qWarning().noquote() << "❌ Drawing not found or empty:" << drawingPath;
        drawing->setText(kDrawingMissingText);
        drawing->setStyleSheet(kDrawingMissingSheet);
    } else {
        drawing->setPixmap(picture.scaledToWidth(kDrawingWidthPx, Qt::SmoothTransformation));
    }
    layout->addWidget(drawing);

    return new CollapsibleSection(kDrawingSectionTitle, content);
}

CollapsibleSection *TabTenCalc::createSurfaceLoadTableSection()
{
    QTableWidget *table
        = makeReferenceTable(kSurfaceLoadTableHeaders, kSurfaceLoadTableRows, kFirstTableExtraWidthPx);
    return makeTableSection(kSurfaceLoadTableTitle, named(table, kSurfaceLoadTableName));
}

CollapsibleSection *TabTenCalc::createElementTypeTableSection()
{
    QTableWidget *table = makeReferenceTable(kElementTypeTableHeaders, kElementTypeTableRows, 0);
    return makeTableSection(kElementTypeTableTitle, named(table, kElementTypeTableName));
}
