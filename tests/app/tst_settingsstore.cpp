/*
 * Checks SettingsStore's static getters and setters against a test store file. The environment
 * variable named by SettingsStore::kStoreFileVariable points at that file. init() empties it
 * through StoreFixture::clear(), and rawStore() opens the same file directly. A test can therefore
 * plant raw values of any type and see what the getters make of them, or list exactly which keys a
 * setter or the reset wrote. Tests that change the variable put it back before they compare
 * anything. cleanup() removes a plain file that a test may leave where the store's folder belongs.
 */
#include "app/SettingsStore.h"
#include "app/TabTitles.h"
#include "common/MessageBoxRecorder.h"
#include "common/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The preferences store: defaults at each read, the reset, and values of the
// wrong kind as an edited store may hold them.
class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts on an empty store.
    void init() { StoreFixture::clear(); }
    void cleanup();

    void freshStoreGivesDefaults();
    void storeLivesUnderItsOwnNames();
    void storeFileVariableMovesTheStore();
    void readsSeeTheLatestWrite();
    void resetWritesResetValuesAndDropsOtherKeys();
    void tabVisibilityConversions_data();
    void tabVisibilityConversions();
    void hotkeyCodeConversions_data();
    void hotkeyCodeConversions();
    void unsavedWritesAreToldOncePerRun();

private:
    // The absolute folder of the file that rawStore() opens.
    static QString storeFolder();
};

using StoreFixture::rawStore;

void TestSettingsStore::freshStoreGivesDefaults()
{
    QCOMPARE(SettingsStore::theme(), QStringLiteral("dark"));
    // The getter supplies 33 on an empty store; the settings page labels that code PgUp.
    QCOMPARE(SettingsStore::hotkeyCode(), 33);
    QCOMPARE(SettingsStore::defaultTab(), QStringLiteral("tab_heater"));
    QCOMPARE(SettingsStore::onMinimize(), QStringLiteral("hide"));
    QCOMPARE(SettingsStore::onClose(), QStringLiteral("hide"));
    QVERIFY(SettingsStore::autoUpdate());
    // With no tab keys stored, every listed tab reads as visible.
    for (const TabTitle &row : TAB_TITLES)
        QVERIFY2(SettingsStore::isTabVisible(row.key), qUtf8Printable(row.key));
    // Reading writes nothing.
    QVERIFY(rawStore()->allKeys().isEmpty());
}

void TestSettingsStore::storeLivesUnderItsOwnNames()
{
    // Without the variable the program opens its own store. Only its name
    // is read here: opening writes nothing, on Windows not to the registry.
    const QByteArray testStore = qgetenv(SettingsStore::kStoreFileVariable);
    // The variable is unset only around openStore() and put back at once, so the setTheme below
    // still writes to the test store.
    qunsetenv(SettingsStore::kStoreFileVariable);
    const QString ownStore = SettingsStore::openStore()->fileName();
    qputenv(SettingsStore::kStoreFileVariable, testStore);
#ifdef Q_OS_WIN
    // On Windows the store's name is a registry path under the current user.
    QCOMPARE(ownStore, QStringLiteral("\\HKEY_CURRENT_USER\\Software\\KSV\\KESTRIVA"));
#else
    // Elsewhere it is a .conf file in the user's generic configuration folder.
    QCOMPARE(ownStore,
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/KSV/KESTRIVA.conf"));
#endif

    // The tests' store: the throw-away folder of the test, never the user's own.
    SettingsStore::setTheme(QStringLiteral("light"));
    const QString written = rawStore()->fileName();
    // The file written is the one the variable names.
    QCOMPARE(written, QFile::decodeName(testStore));
    QVERIFY(QFile::exists(written));
    // The path carries the test prefix, which distinguishes it from the user's store.
    QVERIFY(written.contains(QStringLiteral("kestriva-test-")));
}

void TestSettingsStore::storeFileVariableMovesTheStore()
{
    const QByteArray testStore = qgetenv(SettingsStore::kStoreFileVariable);
    // The temporary folder and its file are deleted when `elsewhere` goes out of scope.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString file = elsewhere.filePath(QStringLiteral("preferences.ini"));

    qputenv(SettingsStore::kStoreFileVariable, QFile::encodeName(file));
    SettingsStore::setTheme(QStringLiteral("KSV"));
    const QString theme = SettingsStore::theme();
#ifndef Q_OS_WIN
    // Without the variable the program opens its own store (on Windows the
    // registry, which a test must not touch), which this write missed.
    qunsetenv(SettingsStore::kStoreFileVariable);
    const QString ownStoreTheme = SettingsStore::theme();
#endif
    // Restored before any QCOMPARE, because a failing compare returns early and would leave the
    // variable pointing elsewhere for later tests.
    qputenv(SettingsStore::kStoreFileVariable, testStore);

    QCOMPARE(theme, QStringLiteral("KSV"));
    QCOMPARE(
        QSettings(file, QSettings::IniFormat).value(SettingsStore::kTheme).toString(), QStringLiteral("KSV"));
#ifndef Q_OS_WIN
    // The write above went to the other file, so the program's own store is expected to give the
    // default theme.
    QCOMPARE(ownStoreTheme, SettingsStore::kDefaultTheme);
#endif
}

void TestSettingsStore::readsSeeTheLatestWrite()
{
    // Writing twice checks that each read sees the newest value rather than an earlier one.
    SettingsStore::setOnClose(QStringLiteral("quit"));
    QCOMPARE(SettingsStore::onClose(), QStringLiteral("quit"));
    SettingsStore::setOnClose(QStringLiteral("hide"));
    QCOMPARE(SettingsStore::onClose(), QStringLiteral("hide"));

    SettingsStore::setHotkeyCode(119);
    QCOMPARE(SettingsStore::hotkeyCode(), 119);
    SettingsStore::setAutoUpdate(false);
    QVERIFY(!SettingsStore::autoUpdate());
    SettingsStore::setTabVisible(QStringLiteral("tab_ten"), false);
    QVERIFY(!SettingsStore::isTabVisible(QStringLiteral("tab_ten")));
    // Hiding one tab leaves the other tabs visible.
    QVERIFY(SettingsStore::isTabVisible(QStringLiteral("tab_cable")));
}

void TestSettingsStore::resetWritesResetValuesAndDropsOtherKeys()
{
    SettingsStore::setTheme(QStringLiteral("light"));
    SettingsStore::setHotkeyCode(119);
    SettingsStore::setDefaultTab(QStringLiteral("tab_ten"));
    SettingsStore::setOnMinimize(QStringLiteral("minimize"));
    SettingsStore::setOnClose(QStringLiteral("quit"));
    SettingsStore::setAutoUpdate(false);
    SettingsStore::setTabVisible(QStringLiteral("tab_comments"), false);
    // Written straight to the file, bypassing SettingsStore, to show that the reset removes keys
    // it does not own.
    rawStore()->setValue(QStringLiteral("leftover"), 42);

    SettingsStore::resetToDefaults();

    const std::unique_ptr<QSettings> store = rawStore();
    QCOMPARE(store->value(QStringLiteral("theme")).toString(), QStringLiteral("KSV"));
    QCOMPARE(store->value(QStringLiteral("hotkey_code")).toInt(), 33);
    QCOMPARE(store->value(QStringLiteral("autoUpdate")).toBool(), true);
    QCOMPARE(store->value(QStringLiteral("default_tab")).toString(), QStringLiteral("tab_heater"));
    QCOMPARE(store->value(QStringLiteral("on_minimize")).toString(), QStringLiteral("hide"));
    QCOMPARE(store->value(QStringLiteral("on_close")).toString(), QStringLiteral("hide"));
    const QStringList tabKeys = { QStringLiteral("tab_electrical"), QStringLiteral("tab_heater"),
        QStringLiteral("tab_ten"), QStringLiteral("tab_cable"), QStringLiteral("tab_comments") };
    for (const QString &key : tabKeys)
        QCOMPARE(store->value(key).toBool(), true);
    QVERIFY(!store->contains(QStringLiteral("leftover")));
    // tab_settings has no visibility key, so the reset does not write one.
    QVERIFY(!store->contains(QStringLiteral("tab_settings")));
    // 11 = six preferences (theme, hotkey_code, autoUpdate, default_tab, on_minimize, on_close)
    // plus the five tab keys listed above.
    QCOMPARE(store->allKeys().size(), 11);
    // The reset theme differs from the theme of a store without the key.
    QCOMPARE(SettingsStore::theme(), QStringLiteral("KSV"));
}

void TestSettingsStore::tabVisibilityConversions_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("visible");
    // The rows match QVariant's text-to-bool rule: empty, "0" and "false" in any case read false.
    // Any other text, "no" included, reads true.
    QTest::newRow("boolean false") << QVariant(false) << false;
    QTest::newRow("boolean true") << QVariant(true) << true;
    QTest::newRow("text false") << QVariant(QStringLiteral("false")) << false;
    QTest::newRow("text FALSE") << QVariant(QStringLiteral("FALSE")) << false;
    QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("empty text") << QVariant(QString()) << false;
    QTest::newRow("text no") << QVariant(QStringLiteral("no")) << true;
    QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << true;
}

void TestSettingsStore::tabVisibilityConversions()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, visible);
    // Stores the raw variant so that its type reaches the getter unchanged.
    rawStore()->setValue(QStringLiteral("tab_ten"), stored);
    QCOMPARE(SettingsStore::isTabVisible(QStringLiteral("tab_ten")), visible);
}

void TestSettingsStore::hotkeyCodeConversions_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("code");
    QTest::newRow("integer") << QVariant(119) << 119;
    // Digit text converts to its number, while non-numeric or empty text gives 0 rather than the
    // default 33.
    QTest::newRow("digits as text") << QVariant(QStringLiteral("45")) << 45;
    QTest::newRow("text that is no number") << QVariant(QStringLiteral("PgUp")) << 0;
    QTest::newRow("empty text") << QVariant(QString()) << 0;
}

void TestSettingsStore::hotkeyCodeConversions()
{
    QFETCH(QVariant, stored);
    QFETCH(int, code);
    rawStore()->setValue(QStringLiteral("hotkey_code"), stored);
    QCOMPARE(SettingsStore::hotkeyCode(), code);
}

QString TestSettingsStore::storeFolder() { return QFileInfo(rawStore()->fileName()).absolutePath(); }

void TestSettingsStore::cleanup()
{
    // Acts only when a plain file occupies the folder's path, so that later tests can create the
    // store there again. A real folder is left alone.
    if (QFileInfo(storeFolder()).isFile())
        QFile::remove(storeFolder());
}

void TestSettingsStore::unsavedWritesAreToldOncePerRun()
{
    // A regular file where the store's folder belongs: nothing can be saved,
    // even by root, who may write into read-only files.
    const QString folder = storeFolder();
    // Native separators, because the message is expected to show the path in that form.
    const QString storeFile = QDir::toNativeSeparators(rawStore()->fileName());
    // A guard: the folder is removed recursively only when its path carries the test prefix.
    QVERIFY(folder.contains(QStringLiteral("kestriva-test-")));
    QVERIFY(QDir(folder).removeRecursively());
    QFile blocker(folder);
    // Opening for writing creates an empty file in the folder's place.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    MessageBoxRecorder recorder;
    // The single save failure must log this warning; an expected message that never arrives fails
    // the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^❌ Cannot save the settings to ")));
    SettingsStore::setTheme(QStringLiteral("light"));
    // The first failed write shows exactly one critical box.
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes.first().title, QStringLiteral("Ошибка"));
    QCOMPARE(recorder.boxes.first().icon, QMessageBox::Critical);
    QVERIFY2(recorder.boxes.first().text.contains(storeFile), qUtf8Printable(recorder.boxes.first().text));
    QVERIFY(recorder.boxes.first().text.startsWith(QStringLiteral("Не удалось сохранить настройки")));

    // Later failures of the same run are not told again.
    SettingsStore::setOnClose(QStringLiteral("quit"));
    SettingsStore::setTabVisible(QStringLiteral("tab_ten"), false);
    // The reset also fails to save, yet the count stays at one.
    SettingsStore::resetToDefaults();
    QCOMPARE(recorder.boxes.size(), 1);
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
