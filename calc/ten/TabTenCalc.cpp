/*
 * Builds the tubular element page from five collapsible sections stacked on one scroll page: two
 * calculator forms, a drawing loaded on first opening, and two fixed reference tables. Both forms
 * share one stateless TenCalculator through a shared pointer that their Calculate lambdas copy, so
 * it lives as long as those connections. Each Calculate lambda reads the current field texts,
 * converts them with integerOrZero or numberOrZero, calls the calculator and writes the formatted
 * results into the result rows. Each Reset lambda clears the fields it captured. Selector indexes
 * go straight to the calculator as enum values, so the name lists must stay in enum order.
 */
#include "calc/ten/TabTenCalc.h"

#include "calc/ten/ReferenceTable.h"
#include "calc/ten/TenCalculator.h"
#include "calc/ten/TenDrawing.h"
#include "core/NumberText.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/SectionBuilder.h"
#include "widgets/TabBuilders.h"

#include <QComboBox>
#include <QDebug>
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

// Parsed with integerOrZero when Calculate is pressed. TenCalculator maps the four highest values
// to a phase voltage for the star scheme. With 220 or 230, any scheme but phase + neutral gives
// the error result.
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
// Shown as the label of an otherwise empty row of the surface section, below its buttons.
const QString kNoElongationNote = QStringLiteral("* без коэффициента на удлинение");
const QString kSurfaceAreaLabel = QStringLiteral("Площадь поверхности (см²)");
const QString kSurfaceLoadLabel = QStringLiteral("Удельная мощность (Вт/см²)");

// Default drawing source. The second constructor takes another path, which loadTenDrawing reads by
// content rather than by extension.
const QString kDrawingResourcePath = QStringLiteral(":/images/ten_tech.png");
// Shown in red in place of the picture when loadTenDrawing returns a null pixmap.
const QString kDrawingMissingText = QStringLiteral("❌ ten_tech.png не найден или пустой");
const QString kDrawingMissingSheet = QStringLiteral("color: red;");

// Reused in several cells of the surface load rows below.
const QString kSameText = QStringLiteral("То же");
const QStringList kSurfaceLoadTableHeaders = {
    QStringLiteral("Услов. обозн."),
    QStringLiteral("Нагреваемая среда"),
    QStringLiteral("Характер нагрева"),
    QStringLiteral("Уд. мощность (Вт/см²)"),
    QStringLiteral("Материал оболочки"),
};
// Five cells per row, one per header. fillCells writes each row only as far as its own length, so
// a shorter row would leave its last cells empty. The loads are display text with a decimal comma
// and are never parsed.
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
// Four cells per row, matching the four headers: the pressure first, then one element type per
// column.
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
// Each NumberRange is handed to addNumberRow for its field. The count range starts at 1, in line
// with the calculator rejecting a count that is not positive.
constexpr NumberRange kHeaterPowerRange { 0.0, 100000.0, 2 }; // kW
constexpr NumberRange kElementCountRange { 1.0, 100.0, 0 };
constexpr NumberRange kLengthRange { 0.0, 10000.0, 0 }; // mm
constexpr NumberRange kDiameterRange { 0.0, 100.0, 1 }; // mm
constexpr NumberRange kElementPowerRange { 0.0, 100000.0, 0 }; // W
constexpr int kWholeNumberDecimals = 0; // element voltage, element power and margin
// Decimals of the surface area and surface load results.
constexpr int kAreaDecimals = 1;
constexpr int kLoadDecimals = 2;
// Width the drawing is scaled to; scaledToWidth keeps the picture's aspect ratio.
constexpr int kDrawingWidthPx = 600;

// Section prefixes and the names of the widgets outside the form sections;
// tests and style sheets find the page's widgets by these names.
const QString kPowerPrefix = QStringLiteral("elementPower");
const QString kSurfaceLoadPrefix = QStringLiteral("surfaceLoad");
const QString kDrawingName = QStringLiteral("drawingImage");
const QString kSurfaceLoadTableName = QStringLiteral("surfaceLoadTable");
const QString kElementTypeTableName = QStringLiteral("elementTypeTable");

// Shows the picture at drawingPath scaled to the drawing width, or the red
// note that it is missing.
void showDrawing(QLabel *drawing, const QString &drawingPath)
{
    // loadTenDrawing yields a null pixmap for a missing, empty or unreadable file. That case is
    // logged with its path and replaced by the red note; otherwise the label shows the picture
    // smoothly scaled to kDrawingWidthPx.
    const QPixmap picture = loadTenDrawing(drawingPath);
    if (picture.isNull()) {
        qWarning().noquote() << "❌ Drawing not found or empty:" << drawingPath;
        drawing->setText(kDrawingMissingText);
        drawing->setStyleSheet(kDrawingMissingSheet);
    } else {
        drawing->setPixmap(picture.scaledToWidth(kDrawingWidthPx, Qt::SmoothTransformation));
    }
}

// Puts a reference table into a plain widget with a vertical layout, which becomes the collapsible
// content shown under title.
CollapsibleSection *makeTableSection(const QString &title, QTableWidget *table)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(table);
    return new CollapsibleSection(title, content);
}

} // namespace

// Uses the compiled-in drawing resource.
TabTenCalc::TabTenCalc(QWidget *parent)
    : TabTenCalc(kDrawingResourcePath, parent)
{
}

TabTenCalc::TabTenCalc(const QString &drawingPath, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    // One calculator serves both forms. Each Calculate lambda holds its own copy of the shared
    // pointer, so the calculator outlives this local variable.
    const auto calculator = std::make_shared<const TenCalculator>();

    // The order of this list is the order of the sections on the page.
    const QList<QWidget *> sections = {
        createPowerSection(calculator),
        createSurfaceLoadSection(calculator),
        createDrawingSection(drawingPath),
        createSurfaceLoadTableSection(),
        createElementTypeTableSection(),
    };
    // makeScrollPage receives this widget and the sections; its result is the only item of the
    // tab's layout.
    layout->addWidget(makeScrollPage(this, sections));
}

CollapsibleSection *TabTenCalc::createPowerSection(const SharedCalculator &calculator)
{
    // The object names of this section's widgets start with kPowerPrefix.
    SectionBuilder builder(kPowerPrefix);
    auto *supplyVoltage = builder.addComboRow(
        kSupplyVoltageLabel, QStringLiteral("SupplyVoltage"), kSupplyVoltages, kDefaultSupplyVoltageIndex);
    auto *heaterPower
        = builder.addNumberRow(kHeaterPowerLabel, QStringLiteral("HeaterPower"), kHeaterPowerRange);
    auto *elementCount
        = builder.addNumberRow(kElementCountLabel, QStringLiteral("ElementCount"), kElementCountRange);
    auto *scheme
        = builder.addComboRow(kSchemeLabel, QStringLiteral("Scheme"), kSchemeNames, kDefaultSchemeIndex);
    auto *manufacturer = builder.addComboRow(
        kManufacturerLabel, QStringLiteral("Manufacturer"), kManufacturerNames, kDefaultManufacturerIndex);
    const ButtonPair buttons = builder.addButtonRow(kCalculateCaption, kResetCaption);
    auto *voltageResult = builder.addResultRow(kElementVoltageLabel, QStringLiteral("VoltageResult"));
    auto *powerResult = builder.addResultRow(kElementPowerLabel, QStringLiteral("WattsResult"));
    auto *marginResult = builder.addResultRow(kMarginLabel, QStringLiteral("MarginResult"));

    connect(buttons.calculate, &QPushButton::clicked, this,
        [calculator, supplyVoltage, heaterPower, elementCount, scheme, manufacturer, voltageResult,
            powerResult, marginResult] {
            // Supply voltage and element count are read as integers and the heater power as a
            // number; a text these turn into 0 is rejected by the calculator. Manufacturer comes
            // before scheme, as in the calculator's signature. Example: 400 V, 12 kW, 6 elements,
            // star, third party gives 2000 W per element, or 2100 W with the 5 % margin. The
            // element sees 230 V and is rated at 254 V, so the shown power is 2561 W.
            const ElementPowerResult result = calculator->calculateElementPower(
                integerOrZero(supplyVoltage->currentText()), numberOrZero(heaterPower->text()),
                integerOrZero(elementCount->text()), manufacturer->currentIndex(), scheme->currentIndex());
            // An invalid result puts the error text in the voltage row and clears the other two,
            // so no numbers remain from an earlier run.
            if (!result.valid) {
                voltageResult->setText(kErrorText);
                powerResult->clear();
                marginResult->clear();
                return;
            }
            // All three results are shown without decimals; the element power is a fraction until
            // formatted.
            voltageResult->setText(formatFixed(result.elementVoltage, kWholeNumberDecimals));
            powerResult->setText(formatFixed(result.elementPower, kWholeNumberDecimals));
            marginResult->setText(formatFixed(result.marginPercent, kWholeNumberDecimals));
        });
    // Reset clears the typed fields and the results but leaves the three selectors at their
    // current items.
    connect(buttons.reset, &QPushButton::clicked, this,
        [heaterPower, elementCount, voltageResult, powerResult, marginResult] {
            heaterPower->clear();
            elementCount->clear();
            voltageResult->clear();
            powerResult->clear();
            marginResult->clear();
        });

    return builder.finish(kPowerSectionTitle);
}

CollapsibleSection *TabTenCalc::createSurfaceLoadSection(const SharedCalculator &calculator)
{
    // The object names of this section's widgets start with kSurfaceLoadPrefix.
    SectionBuilder builder(kSurfaceLoadPrefix);
    auto *developedLength
        = builder.addNumberRow(kDevelopedLengthLabel, QStringLiteral("DevelopedLength"), kLengthRange);
    auto *coldZone = builder.addNumberRow(kColdZoneLabel, QStringLiteral("ColdZone"), kLengthRange);
    auto *diameter = builder.addNumberRow(kDiameterLabel, QStringLiteral("Diameter"), kDiameterRange);
    auto *power = builder.addNumberRow(kElementWattsLabel, QStringLiteral("Power"), kElementPowerRange);
    const ButtonPair buttons = builder.addButtonRow(kCalculateCaption, kResetCaption);
    // An empty label serves as the field of the note row, so the note text sits in the label
    // column. It gets a prefixed object name like the other widgets.
    auto *note = new QLabel;
    note->setObjectName(builder.name(QStringLiteral("Note")));
    builder.addRow(kNoElongationNote, note);
    auto *areaResult = builder.addResultRow(kSurfaceAreaLabel, QStringLiteral("AreaResult"));
    auto *loadResult = builder.addResultRow(kSurfaceLoadLabel, QStringLiteral("Result"));

    // Unlike the power section, an unusable input shows the calculator's zeros rather than the
    // error text. The calculator takes the power first, then length, cold zone and diameter.
    // Example: 1000 mm length, 50 mm cold zones, 10 mm diameter and 1000 W give 282.7 cm² and 3.54
    // W/cm².
    connect(buttons.calculate, &QPushButton::clicked, this,
        [calculator, developedLength, coldZone, diameter, power, areaResult, loadResult] {
            const SurfaceLoadResult result = calculator->calculateSurfaceLoad(numberOrZero(power->text()),
                numberOrZero(developedLength->text()), numberOrZero(coldZone->text()),
                numberOrZero(diameter->text()));
            areaResult->setText(formatFixed(result.surfaceArea, kAreaDecimals));
            loadResult->setText(formatFixed(result.surfaceLoad, kLoadDecimals));
        });
    // Reset clears all four inputs and both results.
    connect(buttons.reset, &QPushButton::clicked, this,
        [developedLength, coldZone, diameter, power, areaResult, loadResult] {
            developedLength->clear();
            coldZone->clear();
            diameter->clear();
            power->clear();
            areaResult->clear();
            loadResult->clear();
        });

    return builder.finish(kSurfaceSectionTitle);
}

CollapsibleSection *TabTenCalc::createDrawingSection(const QString &drawingPath)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *drawing = new QLabel;
    drawing->setObjectName(kDrawingName);
    drawing->setAlignment(Qt::AlignCenter);

    layout->addWidget(drawing);

    // The picture is decoded when the section first opens, before it
    // measures its content, rather than with the page.
    auto *section = new CollapsibleSection(kDrawingSectionTitle, content);
    // The single-shot connection decodes the picture only on the first expanding signal. Later
    // openings keep the label's content, and a missing picture is not retried. With drawing as the
    // context object, the connection is dropped if the label is destroyed first.
    connect(
        section, &CollapsibleSection::expanding, drawing,
        [drawing, drawingPath] { showDrawing(drawing, drawingPath); }, Qt::SingleShotConnection);
    return section;
}

CollapsibleSection *TabTenCalc::createSurfaceLoadTableSection()
{
    // makeReferenceTable returns the table already filled, read-only and sized to its cells; only
    // the object name is added here.
    QTableWidget *table = makeReferenceTable(kSurfaceLoadTableHeaders, kSurfaceLoadTableRows);
    table->setObjectName(kSurfaceLoadTableName);
    return makeTableSection(kSurfaceLoadTableTitle, table);
}

CollapsibleSection *TabTenCalc::createElementTypeTableSection()
{
    QTableWidget *table = makeReferenceTable(kElementTypeTableHeaders, kElementTypeTableRows);
    table->setObjectName(kElementTypeTableName);
    return makeTableSection(kElementTypeTableTitle, table);
}
