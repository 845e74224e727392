/*
 * Tests that the calculator pages keep their inputs through FormMemory. Each test gets a fresh
 * temporary folder holding inputs.json, and builds pages from the optional page table with their
 * sections open. A simulated restart calls quit(), which drops the memory before the page, and
 * then starts a new memory and page on the same file. Inputs are typed and clicked through
 * UserActions, as a user would. Warning checks hold damaged or wrongly typed files to one "❌" line
 * or to none.
 */
#include "app/FormMemory.h"
#include "app/TabTitles.h"
#include "common/MessageBoxRecorder.h"
#include "common/UserActions.h"
#include "widgets/CollapsibleSection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace UserActions;

// The calculator pages keep what the user typed and chose between runs: a
// page built again with a fresh memory on the same file (a restart) shows
// it all again; a damaged file starts with empty forms and one "❌" line.
class TestFormMemory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void inputsComeBackAfterRestart_data();
    void inputsComeBackAfterRestart();
    void changesReachTheFileWithoutQuitting();
    void unusableFileStartsEmptyWithOneErrorLine_data();
    void unusableFileStartsEmptyWithOneErrorLine();
    void storedValueOfTheWrongKindIsIgnored();
    void sectionResetClearsItsStoredPart();
    void clearAllEmptiesPagesAndFile();

private:
    // Builds the page of key, shown, with every section open.
    [[nodiscard]] bool openPage(const QString &key);
    // What the program does at quit: the memory goes first, writing the
    // pages' last inputs, then the pages.
    void quit()
    {
        // The memory is reset while the page still exists, so it can read the page's final inputs
        // when it writes the file.
        memory.reset();
        page.reset();
    }
    // Returns whether make_unique produced a memory, so callers can wrap the step in QVERIFY.
    [[nodiscard]] bool startMemory() { return (memory = std::make_unique<FormMemory>(filePath())).get(); }
    QString filePath() const { return folder->filePath(QStringLiteral("inputs.json")); }
    QByteArray fileText() const;
    template <typename T> T *find(const QString &name) const
    {
        T *widget = page->findChild<T *>(name);
        // The warning names the missing widget; the null pointer that follows makes the caller's
        // check fail.
        if (!widget)
            qWarning("no widget named %s", qUtf8Printable(name));
        return widget;
    }
    // Types the "name=text" entries into their fields and makes every
    // choice: a combo box steps to its last item, a box or option is clicked.
    [[nodiscard]] bool fillIn(const QStringList &fields, const QStringList &choices);

    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<FormMemory> memory;
    std::unique_ptr<QWidget> page;
};

namespace {
const QString kHeater = QStringLiteral("tab_heater");

PageFactory factoryOf(const QString &key)
{
    // Looks up the key in the optional-page table; an unknown key gives a null factory, which
    // openPage reports.
    for (const TabTitle &row : optionalPages()) {
        if (row.key == key)
            return row.createPage;
    }
    return nullptr;
}

QPair<QString, QString> entry(const QString &text)
{
    // Splits at the first "=": "batchVolume=1.5" gives ("batchVolume", "1.5"). Without an "=",
    // both halves are the whole text, since left(-1) and mid(0) each return it all.
    const int separator = text.indexOf(QLatin1Char('='));
    return { text.left(separator), text.mid(separator + 1) };
}
} // namespace

void TestFormMemory::init()
{
    boxes = std::make_unique<MessageBoxRecorder>();
    // A new temporary folder for each test, so no test sees another test's file.
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void TestFormMemory::cleanup()
{
    // quit() runs before the folder is removed, so the memory's last write goes into a folder that
    // still exists.
    quit();
    folder.reset();
    boxes.reset();
}

bool TestFormMemory::openPage(const QString &key)
{
    const PageFactory create = factoryOf(key);
    if (!create)
        return fail("no page with this key");
    // The factory runs before the old page is deleted, so for a moment both pages exist.
    page.reset(create());
    // Tracking starts before the page is shown, so the stored inputs are in the fields from the
    // first frame.
    memory->track(key, page.get());
    return showWithEverySectionOpen(page.get());
}

QByteArray TestFormMemory::fileText() const
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool TestFormMemory::fillIn(const QStringList &fields, const QStringList &choices)
{
    // Choices are made before any typing because a choice can change which fields are shown or
    // take input. In the electrical row, for example, the mode option is what brings up the
    // resistance field.
    for (const QString &choice : choices) {
        if (auto *combo = page->findChild<QComboBox *>(choice)) {
            // The last item is chosen so that after the restart the check can compare currentIndex
            // with count() - 1 without naming any item text.
            if (!stepTo(combo, combo->itemText(combo->count() - 1)))
                return false;
        } else if (auto *button = page->findChild<QAbstractButton *>(choice)) {
            if (!clickOption(button))
                return false;
        } else {
            return fail(qUtf8Printable(QStringLiteral("no choice named ") + choice));
        }
    }
    for (const QString &field : fields) {
        const auto [name, text] = entry(field);
        if (!typeInto(find<QLineEdit>(name), text))
            return false;
    }
    return true;
}

// Each row gives a page key, the "name=text" entries to type, and the choices to make. The two
// tank-balance rows and the two cable rows test different sections of the same page.
void TestFormMemory::inputsComeBackAfterRestart_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("choices");

    QTest::newRow("Нагреватель: ten fields, a margin and a unit")
        << kHeater
        << QStringList { "flowThroughMassFlow=3600", "flowThroughSpecificHeat=4.19", "batchVolume=1.5",
               "batchDensity=998", "batchHeatingTime=2", "pipePressure=6", "ductFlow=1200", "ductWidth=300",
               "ductHeight=200", "surfaceLoadPower=12.5" }
        << QStringList { "flowThroughMargin", "pipePressureUnit" };
    QTest::newRow("Нагреватель: the tank balance with its units, shape and typed losses")
        << kHeater
        << QStringList { "tankBalanceVolume=500", "tankBalanceHeatingTime=90", "tankBalanceDiameter=1.2",
               "tankBalanceLiquidHeight=0.8", "tankBalanceSurfaceLossRate=400", "tankBalanceWallLossRate=60",
               "tankBalanceAmbientTemperature=5" }
        << QStringList { "tankBalanceVolumeUnit", "tankBalanceHeatingTimeUnit", "tankBalanceShape",
               "tankBalanceInsulation", "tankBalanceLossFraction", "tankBalanceMargin" };
    QTest::newRow("Электрика: the mode rebuilds the form")
        << QStringLiteral("tab_electrical") << QStringList { "currentPower=15", "currentResistance=3.2" }
        << QStringList { "currentNetwork", "currentPowerResistanceOption" };
    QTest::newRow("ТЭН: both sections and the scheme")
        << QStringLiteral("tab_ten")
        << QStringList { "elementPowerHeaterPower=24", "elementPowerElementCount=6",
               "surfaceLoadDevelopedLength=1200", "surfaceLoadDiameter=10.5" }
        << QStringList { "elementPowerScheme", "elementPowerManufacturer" };
    QTest::newRow("Кабельные ввода: fields, boxes and lists")
        << QStringLiteral("tab_cable") << QStringList { "cablePower=120", "cableGroups=2" }
        << QStringList { "cableGlandType", "cableSensor2", "cableHeatingCable", "cableSectionLimit" };
    QTest::newRow("Кабельные ввода: the cable check")
        << QStringLiteral("tab_cable") << QStringList { "cableCheckPower=25", "cableCheckLength=120" }
        << QStringList { "cableCheckNetwork", "cableCheckInsulation", "cableCheckLaying",
               "cableCheckCrossSection" };
}

void TestFormMemory::inputsComeBackAfterRestart()
{
    QFETCH(QString, key);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, choices);

    QVERIFY(startMemory());
    QVERIFY(openPage(key));
    QVERIFY(fillIn(fields, choices));
    // Records which fields are visible and which take input before the quit, so the same page
    // state can be compared after the restart.
    const QStringList shownRows = [this] {
        QStringList visible;
        for (QLineEdit *field : page->findChildren<QLineEdit *>()) {
            if (field->isVisible())
                visible << field->objectName();
        }
        return visible;
    }();
    const QStringList enabledRows = [this] {
        QStringList enabled;
        for (QLineEdit *field : page->findChildren<QLineEdit *>()) {
            if (field->isEnabled())
                enabled << field->objectName();
        }
        return enabled;
    }();
    // Writes the file the way the program does when it quits; the next startMemory reads it back.
    quit();

    QVERIFY(startMemory());
    QVERIFY(openPage(key));
    for (const QString &field : fields) {
        const auto [name, text] = entry(field);
        QVERIFY(find<QLineEdit>(name));
        QCOMPARE(find<QLineEdit>(name)->text(), text);
    }
    for (const QString &choice : choices) {
        // A combo box must come back on its last item, and a check box or option must come back
        // checked.
        if (auto *combo = page->findChild<QComboBox *>(choice))
            QCOMPARE(combo->currentIndex(), combo->count() - 1);
        else
            QVERIFY2(page->findChild<QAbstractButton *>(choice)->isChecked(), qUtf8Printable(choice));
    }
    // The page reacted to the restored choices as to the user's: the same
    // rows are shown (the electrical mode rebuilt its form) ...
    for (const QString &name : shownRows)
        QVERIFY2(find<QLineEdit>(name)->isVisible(), qUtf8Printable(name));
    // ... and the same fields take input (the tank's shape and typed losses).
    for (QLineEdit *field : page->findChildren<QLineEdit *>())
        QVERIFY2(field->isEnabled() == enabledRows.contains(field->objectName()),
            qUtf8Printable(field->objectName()));
}

void TestFormMemory::changesReachTheFileWithoutQuitting()
{
    QVERIFY(startMemory());
    QVERIFY(openPage(kHeater));
    QVERIFY(typeInto(find<QLineEdit>(QStringLiteral("ductWidth")), "450"));
    // Written a short while after the change, with the page still open.
    QTRY_VERIFY_WITH_TIMEOUT(fileText().contains("\"ductWidth\":\"450\""), 10000);
}

void TestFormMemory::unusableFileStartsEmptyWithOneErrorLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isFolder");

    // A valid file, used to build the rows that are too short or too large.
    const QByteArray valid = R"({"tab_heater":{"ductWidth":"450"}})";
    QTest::newRow("garbage") << QByteArray("\x01\xffnot json at all {") << false;
    // Drops the last three bytes, the closing quote and both braces, so the JSON ends inside a
    // string.
    QTest::newRow("cut short") << valid.left(valid.size() - 3) << false;
    QTest::newRow("an array instead of an object") << QByteArray(R"([{"tab_heater":{}}])") << false;
    QTest::newRow("a bare number") << QByteArray("42") << false;
    // Only whitespace is added, so the JSON stays valid; the file exceeds the bound by the length
    // of the valid text and can only be refused for its size.
    QTest::newRow("valid but larger than the bound")
        << valid + QByteArray(FormMemory::kLargestFileBytes, ' ') << false;
    QTest::newRow("a folder where the file should be") << QByteArray() << true;
}

void TestFormMemory::unusableFileStartsEmptyWithOneErrorLine()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, isFolder);

    if (isFolder) {
        // mkpath creates a directory named inputs.json, so opening it as a file fails.
        QVERIFY(QDir().mkpath(filePath()));
    } else {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    // Exactly one "❌" line, naming the file.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ .*inputs\\.json")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^❌")));
    QVERIFY(startMemory());
    QVERIFY(openPage(kHeater));
    // Every field of the heater page must start empty after the file is refused.
    for (QLineEdit *field : page->findChildren<QLineEdit *>())
        QVERIFY2(field->text().isEmpty(), qUtf8Printable(field->objectName()));
}

void TestFormMemory::storedValueOfTheWrongKindIsIgnored()
{
    QFile file(filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A number where a string is expected, a choice stored as "0", a pipe index out of range and
    // an array where a page object is expected. Only the heater's ductHeight entry is of the kind
    // the page reads without change.
    file.write(R"({"tab_heater":{"ductWidth":450,"ductHeight":"200","flowThroughMargin":"0",)"
               R"("pipeSize":{"index":9999,"text":"no such pipe"}},"tab_ten":[1]})");
    file.close();

    // Entries of the wrong kind are skipped quietly; the rest is restored.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^❌")));
    QVERIFY(startMemory());
    QVERIFY(openPage(kHeater));
    QVERIFY(find<QLineEdit>(QStringLiteral("ductWidth"))->text().isEmpty());
    QCOMPARE(find<QLineEdit>(QStringLiteral("ductHeight"))->text(), QStringLiteral("200"));
    // After the stored "0", the margin is expected to show the item "20".
    QCOMPARE(find<QComboBox>(QStringLiteral("flowThroughMargin"))->currentText(), QStringLiteral("20"));
    // Index 9999 does not exist, so the pipe list stays on its first item.
    QCOMPARE(find<QComboBox>(QStringLiteral("pipeSize"))->currentIndex(), 0);
}

void TestFormMemory::sectionResetClearsItsStoredPart()
{
    QVERIFY(startMemory());
    QVERIFY(openPage(kHeater));
    QVERIFY(typeInto(find<QLineEdit>(QStringLiteral("ductWidth")), "450"));
    QVERIFY(typeInto(find<QLineEdit>(QStringLiteral("surfaceLoadPower")), "12"));
    // The duct section's reset clears only that section's stored part, so surfaceLoadPower in
    // another section must survive the restart.
    QVERIFY(click(find<QPushButton>(QStringLiteral("ductReset"))));
    quit();

    QVERIFY(startMemory());
    QVERIFY(openPage(kHeater));
    QVERIFY(find<QLineEdit>(QStringLiteral("ductWidth"))->text().isEmpty());
    QCOMPARE(find<QLineEdit>(QStringLiteral("surfaceLoadPower"))->text(), QStringLiteral("12"));
}

void TestFormMemory::clearAllEmptiesPagesAndFile()
{
    QVERIFY(startMemory());
    QVERIFY(openPage(QStringLiteral("tab_electrical")));
    QVERIFY(fillIn({ "currentPower=15", "currentResistance=3.2" }, { "currentPowerResistanceOption" }));
    // Calculating fills the result label, so clearAll is also checked to clear results, not only
    // inputs.
    QVERIFY(click(find<QPushButton>(QStringLiteral("currentCalculate"))));
    QVERIFY(!find<QLabel>(QStringLiteral("currentResult"))->text().isEmpty());

    memory->clearAll();
    QVERIFY(find<QLineEdit>(QStringLiteral("currentPower"))->text().isEmpty());
    QVERIFY(find<QLineEdit>(QStringLiteral("currentResistance"))->text().isEmpty());
    // clearAll also brings back the default option, and with it the voltage field the resistance
    // option had replaced.
    QVERIFY(find<QRadioButton>(QStringLiteral("currentPowerVoltageOption"))->isChecked());
    QVERIFY(find<QLineEdit>(QStringLiteral("currentVoltage"))->isVisible());
    QVERIFY(find<QLabel>(QStringLiteral("currentResult"))->text().isEmpty());
    // Checked at once, without polling, so the file must already be rewritten when clearAll
    // returns.
    QVERIFY(!fileText().contains("15"));
    QVERIFY(!fileText().contains("3.2"));
}

QTEST_MAIN(TestFormMemory)
#include "tst_formmemory.moc"
