/*
 * Checks how a calculator page's sections copy their filled rows to the clipboard, and how
 * Ctrl+Shift+C and Ctrl+Enter act on the section that holds focus. Each test builds a page from
 * the factory registered for its key in optionalPages(), shows it through
 * showWithEverySectionOpen, and types entries written as "objectName=text". init() creates a new
 * MessageBoxRecorder and empties the clipboard; cleanup() destroys the page and then the recorder.
 * Expected clipboard tables are written one line per row with '|' between cells, and both sides
 * are split into cells before they are compared.
 */
#include "app/TabTitles.h"
#include "common/MessageBoxRecorder.h"
#include "common/UserActions.h"
#include "widgets/CollapsibleSection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace UserActions;

// A section's inputs and results leave the program as a table: "Копировать"
// or Ctrl+Shift+C puts one "caption<TAB>value<TAB>unit" line per filled row
// on the clipboard; Ctrl+Enter inside a section runs its calculation.
class TestSectionClipboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copiedSectionPastesBackAsTable_data();
    void copiedSectionPastesBackAsTable();
    void ctrlShiftCCopiesTheFocusedSection();
    void ctrlEnterRunsTheFocusedSection_data();
    void ctrlEnterRunsTheFocusedSection();
    void resultLabelsCanBeSelectedWithTheMouse();

private:
    // Finds the page factory for key, builds the page into `page` and shows it. Returns false
    // through fail() when no optional page has that key, so the caller's QVERIFY ends the test.
    [[nodiscard]] bool openPage(const QString &key);
    // Looks a widget up by object name anywhere under the current page. A missing name only logs a
    // warning and returns null; it does not stop the test.
    template <typename T> T *find(const QString &name) const
    {
        T *widget = page->findChild<T *>(name);
        if (!widget)
            qWarning("no widget named %s", qUtf8Printable(name));
        return widget;
    }
    // Each entry is "objectName=text". It types the text into the line edit of that name and
    // returns false at the first entry that typeInto rejects.
    [[nodiscard]] bool typeAll(const QStringList &entries);

    // Created anew for each test in init().
    std::unique_ptr<MessageBoxRecorder> boxes;
    // Owns the page under test. openPage replaces any earlier page.
    std::unique_ptr<QWidget> page;
};

namespace {
// Returns the createPage of the first optionalPages() row whose key matches exactly. Returns a
// null factory when no row matches.
PageFactory factoryOf(const QString &key)
{
    for (const TabTitle &row : optionalPages()) {
        if (row.key == key)
            return row.createPage;
    }
    return nullptr;
}

// The clipboard text as rows of cells, the way a spreadsheet splits it.
QList<QStringList> pastedRows()
{
    QList<QStringList> rows;
    // Empty lines are dropped, so a trailing newline adds no row. Empty cells are kept when a line
    // is split on tabs, so "Результат\tОшибка ввода\t" gives three cells, the last one empty.
    const QStringList lines
        = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        rows << line.split(QLatin1Char('\t'));
    return rows;
}

// Splits the expected lines on '|'. "Мощность (P)|10|кВт" gives three cells, and a trailing '|'
// gives the empty unit cell that a unitless row copies as.
QList<QStringList> asRows(const QStringList &lines)
{
    QList<QStringList> rows;
    for (const QString &line : lines)
        rows << line.split(QLatin1Char('|'));
    return rows;
}
} // namespace

void TestSectionClipboard::init()
{
    boxes = std::make_unique<MessageBoxRecorder>();
    // Clears the clipboard so that a test cannot pass on text left behind by an earlier one.
    QGuiApplication::clipboard()->clear();
}

void TestSectionClipboard::cleanup()
{
    // The page is released before the recorder, the reverse of the order in which they were
    // created.
    page.reset();
    boxes.reset();
}

bool TestSectionClipboard::openPage(const QString &key)
{
    const PageFactory create = factoryOf(key);
    if (!create)
        return fail("no page with this key");
    page.reset(create());
    return showWithEverySectionOpen(page.get());
}

bool TestSectionClipboard::typeAll(const QStringList &entries)
{
    for (const QString &entry : entries) {
        // The split is at the first '=', so the typed text may contain more '=' signs.
        const int separator = entry.indexOf(QLatin1Char('='));
        if (!typeInto(find<QLineEdit>(entry.left(separator)), entry.mid(separator + 1)))
            return false;
    }
    return true;
}

void TestSectionClipboard::copiedSectionPastesBackAsTable_data()
{
    QTest::addColumn<QString>("key");
    // The object-name prefix of the section under test; its buttons are named prefix + "Calculate"
    // and prefix + "Copy".
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("pasted"); // cells separated by '|'

    // 10 kW at 400 V with factor 1 gives 10000 / (√3 × 400) ≈ 14.43 A, which is the expected
    // result row.
    QTest::newRow("Электрика: three-phase current")
        << QStringLiteral("tab_electrical") << QStringLiteral("current")
        << QStringList { "currentPower=10", "currentVoltage=400", "currentPowerFactor=1" }
        << QStringList { "Тип питающей сети|Переменный ток (трехфазная сеть)|", "Мощность (P)|10|кВт",
               "Напряжение (U)|400|В", "Коэффициент мощности (cos φ)|1|", "Рассчетный ток|14.43|А" };
    // Only the duct's width and height are typed. Fields left empty contribute no line, and the
    // result row reads Ошибка ввода with an empty unit cell.
    QTest::newRow("Нагреватель: empty fields give no lines")
        << QStringLiteral("tab_heater") << QStringLiteral("duct")
        << QStringList { "ductWidth=1000", "ductHeight=1000" }
        << QStringList { "Ширина канала L|1000|мм", "Высота канала H|1000|мм", "Результат|Ошибка ввода|" };
    // The pressure row's unit, kPa, is the text of the section's unit selector rather than a fixed
    // caption. The diameter row reads DN6 although nothing was typed into it.
    QTest::newRow("Нагреватель: the unit comes from the unit selector")
        << QStringLiteral("tab_heater") << QStringLiteral("pipe")
        << QStringList { "pipePressure=6", "pipeTemperature=20" }
        << QStringList { "Диаметр трубопровода|DN6|", "Давление воздуха|6|kPa", "Температура воздуха|20|°C",
               "Результат|0.00|м/с" };
    // π × 10 mm × 1000 mm ≈ 31416 mm², which is 314.2 cm². Then 1000 W / 314.2 cm² ≈ 3.18 W/cm².
    QTest::newRow("ТЭН: labelled results")
        << QStringLiteral("tab_ten") << QStringLiteral("surfaceLoad")
        << QStringList { "surfaceLoadDevelopedLength=1000", "surfaceLoadColdZone=0", "surfaceLoadDiameter=10",
               "surfaceLoadPower=1000" }
        << QStringList { "Развёрнутая длина|1000|мм", "Холодная зона|0|мм", "Диаметр|10|мм",
               "Мощность|1000|Вт", "Площадь поверхности|314.2|см²", "Удельная мощность|3.18|Вт/см²" };
}

void TestSectionClipboard::copiedSectionPastesBackAsTable()
{
    QFETCH(QString, key);
    QFETCH(QString, prefix);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, pasted);

    QVERIFY(openPage(key));
    QVERIFY(typeAll(typed));
    // Calculates first, so that the result rows are part of what gets copied.
    QVERIFY(click(find<QPushButton>(prefix + QStringLiteral("Calculate"))));
    QPushButton *copy = find<QPushButton>(prefix + QStringLiteral("Copy"));
    QVERIFY(copy);
    QCOMPARE(copy->text(), QStringLiteral("Копировать"));
    QVERIFY(click(copy));

    // Retries the comparison until it holds or the timeout ends, in case the clipboard text
    // arrives after the click returns.
    QTRY_COMPARE(pastedRows(), asRows(pasted));
}

void TestSectionClipboard::ctrlShiftCCopiesTheFocusedSection()
{
    QVERIFY(openPage(QStringLiteral("tab_heater")));
    // surfaceLoadPower belongs to another section of the page. It is typed so that its absence
    // from the copy shows that only the focused section was copied.
    QVERIFY(typeAll({ "ductWidth=500", "surfaceLoadPower=7" }));
    QLineEdit *width = find<QLineEdit>(QStringLiteral("ductWidth"));
    width->setFocus();
    // Focus can be waited for but not forced, since it needs the window to be active.
    QTRY_VERIFY(width->hasFocus());
    QTest::keyClick(width, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    // Only the focused section, and the field kept its text.
    QTRY_COMPARE(pastedRows(), asRows({ "Ширина канала L|500|мм" }));
    QCOMPARE(width->text(), QStringLiteral("500"));
}

void TestSectionClipboard::ctrlEnterRunsTheFocusedSection_data()
{
    QTest::addColumn<int>("key");
    // Keypad Enter is sent with KeypadModifier added to Control, as the keypad delivers it.
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return);
    QTest::newRow("Ctrl+Enter on the keypad") << int(Qt::Key_Enter);
}

void TestSectionClipboard::ctrlEnterRunsTheFocusedSection()
{
    QFETCH(int, key);

    QVERIFY(openPage(QStringLiteral("tab_electrical")));
    QVERIFY(typeAll({ "currentPower=10", "currentVoltage=400", "currentPowerFactor=1" }));
    QLineEdit *factor = find<QLineEdit>(QStringLiteral("currentPowerFactor"));
    // No setFocus is called here; the test relies on focus staying in the last field that typeAll
    // typed into.
    QTRY_VERIFY(factor->hasFocus());
    const Qt::KeyboardModifiers modifiers
        = key == Qt::Key_Enter ? Qt::ControlModifier | Qt::KeypadModifier : Qt::ControlModifier;
    QTest::keyClick(factor, Qt::Key(key), modifiers);

    // The same 10 kW, 400 V, factor 1 inputs as the three-phase copy row, so the label reads 14.43
    // A.
    QTRY_COMPARE(
        find<QLabel>(QStringLiteral("currentResult"))->text(), QStringLiteral("Рассчетный ток: 14.43 А"));
    // Running the calculation must leave focus in the field.
    QVERIFY(factor->hasFocus());
}

void TestSectionClipboard::resultLabelsCanBeSelectedWithTheMouse()
{
    QVERIFY(openPage(QStringLiteral("tab_ten")));
    // Both result labels of the page are checked by object name.
    for (const char *name : { "elementPowerVoltageResult", "surfaceLoadResult" }) {
        QLabel *result = find<QLabel>(QString::fromLatin1(name));
        QVERIFY(result);
        QVERIFY(result->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        // Tab and Enter still pass over it.
        QVERIFY(result->focusPolicy() != Qt::StrongFocus && result->focusPolicy() != Qt::TabFocus);
    }
}

QTEST_MAIN(TestSectionClipboard)
#include "tst_sectionclipboard.moc"
