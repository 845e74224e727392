/*
 * Table-driven tests of the three functions the ClipboardRow header supplies. splitLabel parts a
 * field label into caption and unit. splitValue parts a shown value into number and suffix.
 * clipboardRow joins a label, a value and an optional unit-selector text into one line. Each _data
 * slot lists rows of inputs and expected outputs, and its namesake slot fetches one row at a time
 * and compares. No widget is needed, so QTEST_GUILESS_MAIN runs them.
 */
#include "core/ClipboardRow.h"

#include <QtTest>

// The rule that turns a form row into the tab-separated line a spreadsheet
// pastes as caption, value and unit.
class TestClipboardRow : public QObject
{
    Q_OBJECT

private slots:
    void labelSplitsIntoCaptionAndUnit_data();
    void labelSplitsIntoCaptionAndUnit();
    void valueSplitsIntoNumberAndSuffix_data();
    void valueSplitsIntoNumberAndSuffix();
    void rowBecomesOneLine_data();
    void rowBecomesOneLine();
};

void TestClipboardRow::labelSplitsIntoCaptionAndUnit_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("unit");

    // A symbol before the comma stays in the caption, still in parentheses. Only the part after
    // the comma becomes the unit, and the label's trailing colon is dropped.
    QTest::newRow("symbol and unit in parentheses keep the symbol")
        << QStringLiteral("Мощность (P, кВт):") << QStringLiteral("Мощность (P)") << QStringLiteral("кВт");
    QTest::newRow("single-letter unit after a symbol")
        << QStringLiteral("Напряжение (U, В):") << QStringLiteral("Напряжение (U)") << QStringLiteral("В");
    QTest::newRow("unit alone in parentheses")
        << QStringLiteral("Удельная теплоемкость (кДж/кг·К)") << QStringLiteral("Удельная теплоемкость")
        << QStringLiteral("кДж/кг·К");
    QTest::newRow("degrees") << QStringLiteral("Начальная температура (°C)")
                             << QStringLiteral("Начальная температура") << QStringLiteral("°C");
    // Besides parentheses, a unit may also follow a final comma.
    QTest::newRow("percent after a comma")
        << QStringLiteral("Запас, %") << QStringLiteral("Запас") << QStringLiteral("%");
    QTest::newRow("millimetres after a comma") << QStringLiteral("Развёрнутая длина, мм")
                                               << QStringLiteral("Развёрнутая длина") << QStringLiteral("мм");
    // When the parentheses hold a unit and a remark, only the unit is taken out, and the remark
    // keeps its own parentheses in the caption.
    QTest::newRow("unit before a remark")
        << QStringLiteral("Радиус гиба (мм, опционально)") << QStringLiteral("Радиус гиба (опционально)")
        << QStringLiteral("мм");
    // Parentheses whose text does not read as a unit stay in the caption whole, and the unit comes
    // out empty.
    QTest::newRow("a word in parentheses is no unit")
        << QStringLiteral("Расход воздуха (текущий)") << QStringLiteral("Расход воздуха (текущий)")
        << QString();
    QTest::newRow("a formula in parentheses is no unit")
        << QStringLiteral("Коэффициент мощности (cos φ):") << QStringLiteral("Коэффициент мощности (cos φ)")
        << QString();
    QTest::newRow("no unit at all") << QStringLiteral("Количество групп/вводов")
                                    << QStringLiteral("Количество групп/вводов") << QString();
    QTest::newRow("cubic metres") << QStringLiteral("Приведённый расход воздуха (Nm³/ч)")
                                  << QStringLiteral("Приведённый расход воздуха") << QStringLiteral("Nm³/ч");
}

void TestClipboardRow::labelSplitsIntoCaptionAndUnit()
{
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QString, unit);

    const LabelParts parts = splitLabel(label);
    QCOMPARE(parts.caption, caption);
    QCOMPARE(parts.unit, unit);
}

void TestClipboardRow::valueSplitsIntoNumberAndSuffix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");

    // Only a leading number followed by one unit splits. The number's digits are kept as written,
    // so the trailing zero in 3.50 survives.
    QTest::newRow("number with unit")
        << QStringLiteral("12.34 кВт") << QStringLiteral("12.34") << QStringLiteral("кВт");
    QTest::newRow("negative number") << QStringLiteral("-20") << QStringLiteral("-20") << QString();
    QTest::newRow("compound unit") << QStringLiteral("3.50 Вт/см²") << QStringLiteral("3.50")
                                   << QStringLiteral("Вт/см²");
    // Text that is not a number plus a unit comes back whole as the value with an empty unit. That
    // covers a message, a count followed by words, and a size code that starts with a letter.
    QTest::newRow("message stays whole")
        << QStringLiteral("Ошибка ввода") << QStringLiteral("Ошибка ввода") << QString();
    QTest::newRow("number followed by words stays whole")
        << QStringLiteral("2 кабеля параллельно") << QStringLiteral("2 кабеля параллельно") << QString();
    QTest::newRow("size code stays whole") << QStringLiteral("M6") << QStringLiteral("M6") << QString();
}

void TestClipboardRow::valueSplitsIntoNumberAndSuffix()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(QString, unit);

    const ValueParts parts = splitValue(text);
    QCOMPARE(parts.value, value);
    QCOMPARE(parts.unit, unit);
}

void TestClipboardRow::rowBecomesOneLine_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("line");

    // The unit column is the text of a unit selector beside the field. When it is empty, the
    // label's unit fills the third cell.
    QTest::newRow("field with the label's unit")
        << QStringLiteral("Мощность (P, кВт):") << QStringLiteral("10.5") << QString()
        << QStringLiteral("Мощность (P)\t10.5\tкВт");
    // By these rows, the third cell is chosen in this order: the unit selector first, then a
    // suffix in the value, then the label's unit.
    QTest::newRow("unit selector wins over the label")
        << QStringLiteral("Давление воздуха") << QStringLiteral("1.5") << QStringLiteral("kPa")
        << QStringLiteral("Давление воздуха\t1.5\tkPa");
    QTest::newRow("result suffix wins over the label")
        << QStringLiteral("Мощность ТЭНа (Вт)") << QStringLiteral("2 кВт") << QString()
        << QStringLiteral("Мощность ТЭНа\t2\tкВт");
    // An empty expected line means clipboardRow returns an empty string and the row is skipped.
    // This happens for a blank value, and for a value equal to the caption, such as an unchosen
    // prompt.
    QTest::newRow("empty field gives no line")
        << QStringLiteral("Мощность (P, кВт):") << QStringLiteral("  ") << QString() << QString();
    QTest::newRow("prompt that repeats the caption gives no line")
        << QStringLiteral("Выберите среду") << QStringLiteral("Выберите среду") << QString() << QString();
    // With no label, the text before a colon in the value becomes the caption. Without such text,
    // the fixed caption seen in the next expected line is used.
    QTest::newRow("unlabelled result takes its caption from its text")
        << QString() << QStringLiteral("Рассчетный ток: 15.19 А") << QString()
        << QStringLiteral("Рассчетный ток\t15.19\tА");
    QTest::newRow("unlabelled result without caption")
        << QString() << QStringLiteral("18.00 кВт") << QString() << QStringLiteral("Результат\t18.00\tкВт");
    // Tabs and line breaks inside a value become single spaces, so they cannot add cells or lines.
    // With no unit the line still ends in a tab, keeping three cells.
    QTest::newRow("tabs and line breaks never split a cell")
        << QStringLiteral("Тип") << QStringLiteral("a\tb\nc") << QString() << QStringLiteral("Тип\ta b c\t");
}

void TestClipboardRow::rowBecomesOneLine()
{
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(QString, line);

    QCOMPARE(clipboardRow(label, value, unit), line);
}

QTEST_GUILESS_MAIN(TestClipboardRow)
#include "tst_clipboardrow.moc"
