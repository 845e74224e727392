/*
 * Exercises the main window's tabbed pages through QtTest. It checks which pages appear at start
 * and in which order, which page opens first, and that a page is built only when first shown. It
 * also covers how the window reacts to theme values, visibility changes and rebuilds, and whether
 * typed inputs survive rebuilds, later runs and a settings reset. Each test opens a window through
 * openWindow, whose plant callback writes the store before MainWindow is constructed. Helpers find
 * tabs by caption, read the stored-inputs JSON file and click settings-page check boxes as a user
 * does. Several tests release fixture.page and construct a fresh MainWindow on the same data
 * folder to stand for the next program run.
 */
#include "app/FormMemory.h"
#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "app/TabSettings.h"
#include "app/Themes.h"
#include "common/MainWindowFixture.h"
#include "common/PageFixture.h"
#include "common/UserActions.h"
#include "network/BoundedDownload.h"
#include "notes/TabComments.h"
#include "widgets/CollapsibleSection.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include <functional>

// The main window's pages: which are shown, in which order, which one opens,
// and how they are re-created when the user changes their visibility.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so a sheet applied by an earlier test
    // cannot affect the tests that compare qApp->styleSheet().
    void init();
    // The window pointer is cleared before deferred deletes are flushed, so no helper can follow
    // it into a destroyed window; the flush also keeps released pages from carrying over into the
    // next test.
    void cleanup();

    void freshStoreOpensOnHeaterWithAllSixTabs();
    void onlyTheCurrentPageIsBuiltAtStart();
    void pageIsBuiltInPlaceWhenFirstShown_data();
    void pageIsBuiltInPlaceWhenFirstShown();
    void freshStoreAppliesDarkTheme();
    void storedDefaultTabOpensThatPage_data();
    void storedDefaultTabOpensThatPage();
    void storeWithWrongValuesStartsNormally();
    void hiddenPagesStayHiddenAtStart();
    void hiddenDefaultPageOpensFirstShownPage();
    void visibilityChangeKeepsCurrentPageWhenAnotherIsHidden();
    void visibilityChangeSelectsFirstPageWhenCurrentIsHidden();
    void hidingAllPagesLeavesSettingsAlone();
    void rebuildRecreatesShownPagesAndReleasesOldOnes();
    void repeatedVisibilityChangesDoNotAccumulatePages();
    void tabBoxKeepsInputsOfOtherPages_data();
    void tabBoxKeepsInputsOfOtherPages();
    void notesPageThatBecomesCurrentFetches();
    void settingsResetEmptiesEveryPage();
    void typedInputsSurviveRebuildAndRestart();
    void settingsResetClearsEveryPageAndTheStoredInputs();
    void inputsOfAPageNeverShownSurviveSavesAndQuit();
    void settingsResetClearsTheInputsOfAPageNeverShown();

private:
    // findChild searches recursively, so passing the window searches every page built so far; the
    // result is nullptr when no QLineEdit has that object name.
    QLineEdit *field(const QWidget *root, const QString &name) const
    {
        return root->findChild<QLineEdit *>(name);
    }
    // Builds the window on an empty store that plant() fills first.
    [[nodiscard]] bool openWindow(const std::function<void()> &plant = {});
    // Takes the first QTabWidget below the window; every test relies on the window holding exactly
    // one.
    QTabWidget *tabs() const { return window->findChild<QTabWidget *>(); }
    // Captions in tab order, compared as a whole list so that both order and count are checked.
    QStringList captions() const;
    QString currentCaption() const { return tabs()->tabText(tabs()->currentIndex()); }
    // Makes the page captioned caption current, as a click on its tab does,
    // and returns it (built by then), or nullptr without such a tab.
    static QWidget *showPage(const MainWindow &shown, const QString &caption);
    QWidget *showPage(const QString &caption) const { return showPage(*window, caption); }
    // The stored inputs of the page of key, as the file holds them.
    static QJsonObject storedInputs(const QString &key);
    // Delivers pending DeferredDelete events to every receiver, so widgets released with
    // deleteLater are really destroyed before a QPointer is checked or children are counted.
    void processDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Goes to the settings page, opens its section and clicks the tab box of
    // key as a user does.
    [[nodiscard]] bool clickTabBox(const QString &key);

    // Owns the window under test in fixture.page; fixture.boxes records the message boxes it
    // shows, which the reset test inspects.
    PageFixture<MainWindow> fixture;
    // Non-owning copy of fixture.page, reset to nullptr wherever the page is released.
    MainWindow *window = nullptr;
};

using StoreFixture::rawStore;

// Captions in the order a store with no visibility values shows them: index 1 is the page such a
// store opens on, and index 5 is the settings page.
const QStringList kAllCaptions = { QStringLiteral("Электрика"), QStringLiteral("Нагреватель"),
    QStringLiteral("ТЭН"), QStringLiteral("Кабельные ввода"), QStringLiteral("Важные замечания"),
    QStringLiteral("Настройки") };

void TestMainWindow::init() { qApp->setStyleSheet(QString()); }

void TestMainWindow::cleanup()
{
    fixture.close();
    window = nullptr;
    processDeferredDeletes();
}

// The plant callback runs inside the factory, just before MainWindow is constructed, so the
// constructor reads what it planted. window is taken from fixture.page whether or not opening
// succeeded, and callers wrap the result in QVERIFY.
bool TestMainWindow::openWindow(const std::function<void()> &plant)
{
    // plant is captured by value, so the factory keeps its own copy for as long as the fixture
    // holds it.
    const bool opened = fixture.open([plant] {
        if (plant)
            plant();
        return std::make_unique<MainWindow>();
    });
    window = fixture.page.get();
    return opened;
}

bool TestMainWindow::clickTabBox(const QString &key)
{
    // Clicks must go through the settings page, because the tab boxes live in a section there.
    auto *settings = showSettingsPage(*window);
    if (!settings)
        return UserActions::fail("no settings page");
    auto *section = settings->findChild<CollapsibleSection *>();
    // The section is expanded only when it is closed; a failed expand stops here with the report
    // UserActions already gave.
    if (section && !section->isExpanded() && !UserActions::expand(section))
        return false;
    auto *box = settings->findChild<QCheckBox *>(key);
    if (!box)
        return UserActions::fail("no tab box");
    const bool wasChecked = box->isChecked();
    // The click lands 8 px from the left edge at mid-height, where the box itself is drawn rather
    // than its text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    // Success means the checked state flipped; otherwise the right side of || reports the message
    // through UserActions::fail and returns its result.
    return box->isChecked() != wasChecked || UserActions::fail("the tab box did not change");
}

// Scans the tabs in order, and the first match wins. The page is read after setCurrentIndex, so
// the caller gets the page that was built by the switch rather than whatever stood at that index
// before.
QWidget *TestMainWindow::showPage(const MainWindow &shown, const QString &caption)
{
    auto *tabWidget = shown.findChild<QTabWidget *>();
    for (int i = 0; i < tabWidget->count(); ++i) {
        if (tabWidget->tabText(i) == caption) {
            tabWidget->setCurrentIndex(i);
            return tabWidget->currentWidget();
        }
    }
    // Names the missing caption in the log, since a bare nullptr in QVERIFY would not say which
    // caption was asked for.
    qWarning("no tab captioned %s", qUtf8Printable(caption));
    return nullptr;
}

// A missing file, unparsable JSON, a top level that is not an object, or an absent key all yield
// an empty QJsonObject, so tests can treat "nothing stored" and "no file" alike.
QJsonObject TestMainWindow::storedInputs(const QString &key)
{
    QFile file(FormMemory::defaultFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object().value(key).toObject();
}

QStringList TestMainWindow::captions() const
{
    QStringList result;
    for (int i = 0; i < tabs()->count(); ++i)
        result << tabs()->tabText(i);
    return result;
}

// With nothing planted, all six pages show and index 1 is current; the title may be empty or the
// application name.
void TestMainWindow::freshStoreOpensOnHeaterWithAllSixTabs()
{
    QVERIFY(openWindow());
    QCOMPARE(captions(), kAllCaptions);
    QCOMPARE(tabs()->currentIndex(), 1);
    QVERIFY(window->windowTitle().isEmpty() || window->windowTitle() == QCoreApplication::applicationName());
}

void TestMainWindow::onlyTheCurrentPageIsBuiltAtStart()
{
    QVERIFY(openWindow([] { SettingsStore::setAutoUpdate(false); }));
    QCOMPARE(captions(), kAllCaptions);
    // Only the current page (index 1) holds its fields at this point.
    QVERIFY(field(tabs()->widget(1), QStringLiteral("ductWidth")));
    // The other pages, the notes page with its download included, wait
    // until they are first shown.
    QVERIFY(!window->findChild<QLineEdit *>(QStringLiteral("currentPower")));
    QVERIFY(!window->findChild<TabComments *>());
    // Each of these objects belongs to a page other than the current one; none exists until that
    // page is first shown.
    QVERIFY(!window->findChild<QLabel *>(QStringLiteral("drawingImage")));
}

void TestMainWindow::pageIsBuiltInPlaceWhenFirstShown_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("fieldName");
    // One row switches to the first tab and one to a tab in the middle; each names a field that
    // only that page holds.
    QTest::newRow("first page") << 0 << QStringLiteral("currentPower");
    QTest::newRow("page in the middle") << 2 << QStringLiteral("elementPowerHeaterPower");
}

void TestMainWindow::pageIsBuiltInPlaceWhenFirstShown()
{
    QFETCH(int, index);
    QFETCH(QString, fieldName);
    QVERIFY(openWindow([] { SettingsStore::setAutoUpdate(false); }));
    // The spy is attached after construction, so it counts only the switch this test makes.
    QSignalSpy switches(tabs(), &QTabWidget::currentChanged);

    tabs()->setCurrentIndex(index);
    QCOMPARE(captions(), kAllCaptions);
    QCOMPARE(tabs()->currentIndex(), index);
    QVERIFY(field(tabs()->currentWidget(), fieldName));
    QVERIFY(tabs()->currentWidget()->isVisible());
    // Putting the page in its place is no page switch of its own.
    QCOMPARE(switches.count(), 1);

    // Shown again later, it is the same page.
    QWidget *built = tabs()->currentWidget();
    // Leaving for the settings page and coming back must reuse the page built on the first visit,
    // not build another.
    tabs()->setCurrentIndex(5);
    tabs()->setCurrentIndex(index);
    QCOMPARE(tabs()->currentWidget(), built);
}

void TestMainWindow::freshStoreAppliesDarkTheme()
{
    // The dark sheet is read and checked to be non-empty first, so the comparison cannot pass on
    // two empty strings.
    const QString dark = themeSheetText(QStringLiteral("dark"));
    QVERIFY(!dark.isEmpty());
    QVERIFY(openWindow());
    QCOMPARE(qApp->styleSheet(), dark);
}

void TestMainWindow::storedDefaultTabOpensThatPage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("comments") << QStringLiteral("tab_comments") << QStringLiteral("Важные замечания");
    QTest::newRow("settings") << QStringLiteral("tab_settings") << QStringLiteral("Настройки");
    QTest::newRow("electrical") << QStringLiteral("tab_electrical") << QStringLiteral("Электрика");
    // An unknown key falls back to the first page, and so does a known key in another letter case:
    // the stored key is matched case-sensitively.
    QTest::newRow("unknown key") << QStringLiteral("tab_nothing") << QStringLiteral("Электрика");
    QTest::newRow("key in other case") << QStringLiteral("TAB_TEN") << QStringLiteral("Электрика");
}

void TestMainWindow::storedDefaultTabOpensThatPage()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QVERIFY(openWindow([stored] {
        SettingsStore::setAutoUpdate(false);
        SettingsStore::setDefaultTab(stored);
    }));
    QCOMPARE(currentCaption(), expected);
}

// Values of the wrong type or unknown choices are written straight through rawStore, bypassing the
// SettingsStore setters. Because default_tab holds a caption rather than a key, the window opens
// on index 0 instead of its usual page.
void TestMainWindow::storeWithWrongValuesStartsNormally()
{
    QVERIFY(openWindow([] {
        // The QSettings object is destroyed when the lambda returns, which writes its changes
        // before MainWindow reads the store.
        const std::unique_ptr<QSettings> store = rawStore();
        store->setValue(QStringLiteral("hotkey_code"), QStringLiteral("PageUp"));
        store->setValue(QStringLiteral("theme"), QStringLiteral("sepia"));
        store->setValue(QStringLiteral("default_tab"), QStringLiteral("Нагреватель"));
        store->setValue(QStringLiteral("on_close"), QStringLiteral("explode"));
        store->setValue(QStringLiteral("on_minimize"), 17);
        store->setValue(QStringLiteral("autoUpdate"), QStringLiteral("0"));
        store->setValue(QStringLiteral("tab_cable"), QStringLiteral("maybe"));
    }));

    QCOMPARE(captions(), kAllCaptions);
    QCOMPARE(tabs()->currentIndex(), 0);
    // An unknown theme applies no sheet.
    QVERIFY(qApp->styleSheet().isEmpty());
}

// tab_ten is hidden through the setter and tab_comments through the raw string "false"; both forms
// hide the page. The usual opening page stays current, now at index 1.
void TestMainWindow::hiddenPagesStayHiddenAtStart()
{
    QVERIFY(openWindow([] {
        SettingsStore::setAutoUpdate(false);
        SettingsStore::setTabVisible(QStringLiteral("tab_ten"), false);
        rawStore()->setValue(QStringLiteral("tab_comments"), QStringLiteral("false"));
    }));
    QCOMPARE(captions(),
        QStringList({ QStringLiteral("Электрика"), QStringLiteral("Нагреватель"),
            QStringLiteral("Кабельные ввода"), QStringLiteral("Настройки") }));
    QCOMPARE(currentCaption(), QStringLiteral("Нагреватель"));
}

// The first two pages are hidden, including the one a fresh store opens on, so index 0 (the first
// remaining page) becomes current.
void TestMainWindow::hiddenDefaultPageOpensFirstShownPage()
{
    QVERIFY(openWindow([] {
        SettingsStore::setAutoUpdate(false);
        SettingsStore::setTabVisible(QStringLiteral("tab_electrical"), false);
        SettingsStore::setTabVisible(QStringLiteral("tab_heater"), false);
    }));
    QCOMPARE(captions().first(), QStringLiteral("ТЭН"));
    QCOMPARE(tabs()->currentIndex(), 0);
}

// The cable page sits at index 3. Hiding tab_ten, which comes before it, moves it to index 2, yet
// it stays current because selection follows the page rather than the index.
void TestMainWindow::visibilityChangeKeepsCurrentPageWhenAnotherIsHidden()
{
    QVERIFY(openWindow([] { SettingsStore::setAutoUpdate(false); }));
    tabs()->setCurrentIndex(3);
    SettingsStore::setTabVisible(QStringLiteral("tab_ten"), false);
    window->updateShownPages();
    QCOMPARE(currentCaption(), QStringLiteral("Кабельные ввода"));
    QCOMPARE(tabs()->count(), 5);

    SettingsStore::setTabVisible(QStringLiteral("tab_ten"), true);
    window->updateShownPages();
    QCOMPARE(captions(), kAllCaptions);
    QCOMPARE(currentCaption(), QStringLiteral("Кабельные ввода"));
}

// Here the current page itself is hidden, so the selection goes to index 0.
void TestMainWindow::visibilityChangeSelectsFirstPageWhenCurrentIsHidden()
{
    QVERIFY(openWindow([] { SettingsStore::setAutoUpdate(false); }));
    tabs()->setCurrentIndex(2);
    SettingsStore::setTabVisible(QStringLiteral("tab_ten"), false);
    window->updateShownPages();
    QCOMPARE(tabs()->currentIndex(), 0);
    QCOMPARE(currentCaption(), QStringLiteral("Электрика"));
}

// Five keys are hidden, which is every page but settings. Settings has no key in this loop, and
// its page must survive as the sole tab.
void TestMainWindow::hidingAllPagesLeavesSettingsAlone()
{
    QVERIFY(openWindow([] { SettingsStore::setAutoUpdate(false); }));
    QWidget *settingsPage = showSettingsPage(*window);
    QVERIFY(settingsPage);
    for (const QString &key : { QStringLiteral("tab_electrical"), QStringLiteral("tab_heater"),
             QStringLiteral("tab_ten"), QStringLiteral("tab_cable"), QStringLiteral("tab_comments") })
        SettingsStore::setTabVisible(key, false);
    window->updateShownPages();
    QCOMPARE(captions(), QStringList { QStringLiteral("Настройки") });
    // The settings page is the same instance throughout.
    QCOMPARE(tabs()->widget(0), settingsPage);
}

// The settings page is built first, so the test can check that rebuildTabs keeps that instance at
// index 5 while the heater page at index 1 is replaced. The old heater page is gone once deferred
// deletes are processed.
void TestMainWindow::rebuildRecreatesShownPagesAndReleasesOldOnes()
{
    QVERIFY(openWindow([] { SettingsStore::setAutoUpdate(false); }));
    QWidget *settingsPage = showSettingsPage(*window);
    QVERIFY(settingsPage);
    tabs()->setCurrentIndex(1);
    QPointer<QWidget> oldHeater = tabs()->widget(1);

    window->rebuildTabs();
    QVERIFY(tabs()->widget(1) != oldHeater);
    QCOMPARE(tabs()->widget(5), settingsPage);
    processDeferredDeletes();
    QVERIFY(oldHeater.isNull());
}

void TestMainWindow::repeatedVisibilityChangesDoNotAccumulatePages()
{
    // Only one page comes and goes; every round builds a new page or
    // releases the shown one. bench/shell/bench_pagerelease repeats this a
    // thousand times and prints the cost of a round.
    QVERIFY(openWindow([] {
        // Four pages are hidden, leaving only the electrical page and settings shown.
        SettingsStore::setAutoUpdate(false);
        for (const QString &key : { QStringLiteral("tab_heater"), QStringLiteral("tab_ten"),
                 QStringLiteral("tab_cable"), QStringLiteral("tab_comments") })
            SettingsStore::setTabVisible(key, false);
    }));
    // One round first, so the page counted before was built under the same
    // theme sheet as the pages that follow (a combo box made before the
    // sheet was applied keeps the popup helpers of the plain style).
    for (bool visible : { false, true }) {
        SettingsStore::setTabVisible(QStringLiteral("tab_electrical"), visible);
        window->updateShownPages();
        processDeferredDeletes();
    }
    QVERIFY(showPage(QStringLiteral("Электрика")));
    QVERIFY(showPage(QStringLiteral("Настройки")));
    processDeferredDeletes();
    // Counted with both pages built and settings current, which is the state every odd round below
    // ends in.
    const qsizetype objectsBefore = window->findChildren<QObject *>().size();

    // Even values of i hide the page and odd values show it. i = 9 is odd, so after ten rounds the
    // page is shown and two tabs remain.
    for (int i = 0; i < 10; ++i) {
        SettingsStore::setTabVisible(QStringLiteral("tab_electrical"), i % 2 == 1);
        window->updateShownPages();
        // On a shown round the electrical page is visited so it gets built, and settings becomes
        // current again, matching the state counted before the loop.
        if (i % 2 == 1) {
            QVERIFY(field(showPage(QStringLiteral("Электрика")), QStringLiteral("currentPower")));
            QVERIFY(showPage(QStringLiteral("Настройки")));
        }
        processDeferredDeletes();
    }

    QCOMPARE(tabs()->count(), 2);
    QCOMPARE(window->findChildren<QObject *>().size(), objectsBefore);
}

void TestMainWindow::tabBoxKeepsInputsOfOtherPages_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("withoutIt");
    // The typed page is the electrical one at index 0. The rows hide a page two places later, the
    // page right after it, and the notes page.
    QTest::newRow("page after the typed one")
        << QStringLiteral("tab_ten")
        << QStringList({ QStringLiteral("Электрика"), QStringLiteral("Нагреватель"),
               QStringLiteral("Кабельные ввода"), QStringLiteral("Важные замечания"),
               QStringLiteral("Настройки") });
    QTest::newRow("page right after the typed one")
        << QStringLiteral("tab_heater")
        << QStringList(
               { QStringLiteral("Электрика"), QStringLiteral("ТЭН"), QStringLiteral("Кабельные ввода"),
                   QStringLiteral("Важные замечания"), QStringLiteral("Настройки") });
    QTest::newRow("notes page") << QStringLiteral("tab_comments")
                                << QStringList({ QStringLiteral("Электрика"), QStringLiteral("Нагреватель"),
                                       QStringLiteral("ТЭН"), QStringLiteral("Кабельные ввода"),
                                       QStringLiteral("Настройки") });
}

void TestMainWindow::tabBoxKeepsInputsOfOtherPages()
{
    QFETCH(QString, key);
    QFETCH(QStringList, withoutIt);
    QVERIFY(openWindow([] { SettingsStore::setAutoUpdate(false); }));
    tabs()->setCurrentIndex(0);
    // Index 0 is made current first, so the electrical page is built and currentPower exists to
    // type into.
    QPointer<QLineEdit> power = window->findChild<QLineEdit *>(QStringLiteral("currentPower"));
    QVERIFY(UserActions::typeInto(power, QStringLiteral("123")));

    // Toggling another page's box must neither recreate the electrical page nor lose its text, so
    // the same QPointer must stay valid with "123"; settings stays current because the click was
    // made there.
    QVERIFY(clickTabBox(key));
    processDeferredDeletes();
    QCOMPARE(captions(), withoutIt);
    QCOMPARE(currentCaption(), QStringLiteral("Настройки"));
    QVERIFY(!power.isNull());
    QCOMPARE(power->text(), QStringLiteral("123"));

    QVERIFY(clickTabBox(key));
    processDeferredDeletes();
    QCOMPARE(captions(), kAllCaptions);
    QCOMPARE(currentCaption(), QStringLiteral("Настройки"));
    QVERIFY(!power.isNull());
    QCOMPARE(power->text(), QStringLiteral("123"));
}

void TestMainWindow::notesPageThatBecomesCurrentFetches()
{
    const QByteArray cached = QStringLiteral("Заметки из кэша").toUtf8();
    QVERIFY(openWindow([cached] {
        SettingsStore::setAutoUpdate(false);
        // Only electrical, notes and settings stay shown, with electrical opening first and notes
        // right after it.
        SettingsStore::setDefaultTab(QStringLiteral("tab_electrical"));
        for (const QString &key :
            { QStringLiteral("tab_heater"), QStringLiteral("tab_ten"), QStringLiteral("tab_cable") })
            SettingsStore::setTabVisible(key, false);
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(folder);
        QFile text(folder + QStringLiteral("/cached_notes.txt"));
        QFile digest(folder + QStringLiteral("/notes_hash.txt"));
        // Both files are written only if both open. Otherwise nothing is planted and the later
        // comparison against the cached text fails.
        if (text.open(QIODevice::WriteOnly) && digest.open(QIODevice::WriteOnly)) {
            text.write(cached);
            // The digest file holds the raw 32 bytes of the SHA-256 hash, not hex text.
            digest.write(QCryptographicHash::hash(cached, QCryptographicHash::Sha256));
        }
    }));
    // Not shown yet: not built, nothing fetched.
    QVERIFY(!window->findChild<TabComments *>());

    // The page becomes current when the page before it is hidden: it is
    // built, shows its cache and starts one download.
    QCOMPARE(currentCaption(), QStringLiteral("Электрика"));
    SettingsStore::setTabVisible(QStringLiteral("tab_electrical"), false);
    window->updateShownPages();
    QCOMPARE(currentCaption(), QStringLiteral("Важные замечания"));
    auto *notes = window->findChild<TabComments *>();
    QVERIFY(notes);
    // While a fetch runs, the notes page holds exactly one BoundedDownload child, and that child
    // goes away when the fetch ends.
    QCOMPARE(notes->findChildren<BoundedDownload *>().size(), 1);
    auto *view = notes->findChild<QTextEdit *>();
    QVERIFY(view);
    QCOMPARE(view->toPlainText(), QString::fromUtf8(cached));
    // The download fails on the closed port.
    QTRY_VERIFY_WITH_TIMEOUT(notes->findChildren<BoundedDownload *>().isEmpty(), 20000);

    // Leaving the page fetches nothing; coming back fetches once more.
    QVERIFY(showPage(QStringLiteral("Настройки")));
    QVERIFY(notes->findChildren<BoundedDownload *>().isEmpty());
    QCOMPARE(showPage(QStringLiteral("Важные замечания")), notes);
    QCOMPARE(notes->findChildren<BoundedDownload *>().size(), 1);
    QCOMPARE(view->toPlainText(), QString::fromUtf8(cached));
    QTRY_VERIFY_WITH_TIMEOUT(notes->findChildren<BoundedDownload *>().isEmpty(), 20000);
}

// The typed value and the hidden tab_ten are both undone by the reset. All six tabs return and the
// old field is destroyed, so the electrical page is built anew and its field is empty.
void TestMainWindow::settingsResetEmptiesEveryPage()
{
    QVERIFY(openWindow([] { SettingsStore::setAutoUpdate(false); }));
    QVERIFY(showPage(QStringLiteral("Электрика")));
    QPointer<QLineEdit> power = window->findChild<QLineEdit *>(QStringLiteral("currentPower"));
    QVERIFY(UserActions::typeInto(power, QStringLiteral("123")));
    QVERIFY(clickTabBox(QStringLiteral("tab_ten")));

    QVERIFY(UserActions::click(window->findChild<QPushButton *>(QStringLiteral("resetButton"))));
    processDeferredDeletes();

    QCOMPARE(captions(), kAllCaptions);
    QCOMPARE(currentCaption(), QStringLiteral("Настройки"));
    QVERIFY(power.isNull());
    auto *freshPower = field(showPage(QStringLiteral("Электрика")), QStringLiteral("currentPower"));
    QVERIFY(freshPower);
    QVERIFY(freshPower->text().isEmpty());
}

// Values are set with setText rather than keystrokes and are still kept. The heater page stays
// current at the end, so rebuildTabs recreates it in place.
void TestMainWindow::typedInputsSurviveRebuildAndRestart()
{
    QVERIFY(openWindow([] { SettingsStore::setAutoUpdate(false); }));
    QVERIFY(field(window, QStringLiteral("ductWidth")));
    field(window, QStringLiteral("ductWidth"))->setText(QStringLiteral("450"));
    QVERIFY(field(showPage(QStringLiteral("Электрика")), QStringLiteral("currentPower")));
    field(window, QStringLiteral("currentPower"))->setText(QStringLiteral("15"));
    QVERIFY(showPage(QStringLiteral("Нагреватель")));

    // A page built again at once shows what its predecessor held.
    window->rebuildTabs();
    processDeferredDeletes();
    QCOMPARE(field(tabs()->widget(1), QStringLiteral("ductWidth"))->text(), QStringLiteral("450"));

    // The next start of the program, on the same data folder.
    fixture.page.reset();
    window = nullptr;
    processDeferredDeletes();
    // Constructed outside the fixture on the same store and data folder; it opens on the heater
    // page, and the electrical page is built only when showPage reaches it.
    MainWindow restarted;
    QCOMPARE(field(&restarted, QStringLiteral("ductWidth"))->text(), QStringLiteral("450"));
    QCOMPARE(field(showPage(restarted, QStringLiteral("Электрика")), QStringLiteral("currentPower"))->text(),
        QStringLiteral("15"));
}

void TestMainWindow::settingsResetClearsEveryPageAndTheStoredInputs()
{
    QVERIFY(openWindow([] { SettingsStore::setAutoUpdate(false); }));
    field(window, QStringLiteral("ductWidth"))->setText(QStringLiteral("450"));
    QVERIFY(field(showPage(QStringLiteral("Электрика")), QStringLiteral("currentPower")));
    field(window, QStringLiteral("currentPower"))->setText(QStringLiteral("15"));
    QVERIFY(showPage(QStringLiteral("Настройки")));

    // The reset shows a message box whose title the fixture records. All pages are then checked
    // for empty line edits.
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("resetButton")), Qt::LeftButton);
    QVERIFY(!fixture.boxes->boxes.isEmpty());
    QCOMPARE(fixture.boxes->boxes.last().title, QStringLiteral("Сброс"));
    processDeferredDeletes();
    for (int i = 0; i < tabs()->count(); ++i) {
        for (QLineEdit *edit : tabs()->widget(i)->findChildren<QLineEdit *>())
            QVERIFY2(edit->text().isEmpty(), qUtf8Printable(edit->objectName()));
    }

    fixture.page.reset();
    window = nullptr;
    processDeferredDeletes();
    // A new run after the reset also starts empty, so the reset cleared the stored inputs and not
    // only the widgets.
    MainWindow restarted;
    QVERIFY(field(&restarted, QStringLiteral("ductWidth"))->text().isEmpty());
    QVERIFY(field(showPage(restarted, QStringLiteral("Электрика")), QStringLiteral("currentPower"))
                ->text()
                .isEmpty());
}

// The first run's window is destroyed to save the typed power; the saved electrical entry is kept
// as the reference for every later check.
void TestMainWindow::inputsOfAPageNeverShownSurviveSavesAndQuit()
{
    // A first run leaves a power typed on the electrical page.
    QVERIFY(openWindow([] { SettingsStore::setAutoUpdate(false); }));
    QVERIFY(UserActions::typeInto(
        field(showPage(QStringLiteral("Электрика")), QStringLiteral("currentPower")), QStringLiteral("15")));
    fixture.page.reset();
    const QJsonObject firstRun = storedInputs(QStringLiteral("tab_electrical"));
    QVERIFY(!firstRun.isEmpty());

    // A second run opens on the heater page and never shows the electrical
    // one; what it saves, while running and at quit, leaves those inputs be.
    auto secondRun = std::make_unique<MainWindow>();
    QVERIFY(
        UserActions::typeInto(field(secondRun.get(), QStringLiteral("ductWidth")), QStringLiteral("450")));
    QVERIFY(!secondRun->findChild<QLineEdit *>(QStringLiteral("currentPower")));
    // Waits up to 10 s until a save during the run has stored the heater entry. Only then does the
    // unchanged electrical entry show that saving left an unbuilt page's inputs alone.
    QTRY_COMPARE_WITH_TIMEOUT(storedInputs(QStringLiteral("tab_heater")).isEmpty(), false, 10000);
    QCOMPARE(storedInputs(QStringLiteral("tab_electrical")), firstRun);
    // A rebuild and then quitting are the other two moments that write the file, and both must
    // leave the electrical entry equal to the first run's.
    secondRun->rebuildTabs();
    processDeferredDeletes();
    QCOMPARE(storedInputs(QStringLiteral("tab_electrical")), firstRun);
    secondRun.reset();
    processDeferredDeletes();
    QCOMPARE(storedInputs(QStringLiteral("tab_electrical")), firstRun);

    // A page built late in the next run shows them.
    MainWindow thirdRun;
    QVERIFY(!thirdRun.findChild<QLineEdit *>(QStringLiteral("currentPower")));
    QCOMPARE(field(showPage(thirdRun, QStringLiteral("Электрика")), QStringLiteral("currentPower"))->text(),
        QStringLiteral("15"));
}

// The electrical entry is stored by the first run; the second run never builds that page before
// resetting.
void TestMainWindow::settingsResetClearsTheInputsOfAPageNeverShown()
{
    QVERIFY(openWindow([] { SettingsStore::setAutoUpdate(false); }));
    QVERIFY(UserActions::typeInto(
        field(showPage(QStringLiteral("Электрика")), QStringLiteral("currentPower")), QStringLiteral("15")));
    fixture.page.reset();
    QVERIFY(!storedInputs(QStringLiteral("tab_electrical")).isEmpty());

    // The next run resets the settings before the electrical page was shown.
    MainWindow secondRun;
    QVERIFY(!secondRun.findChild<QLineEdit *>(QStringLiteral("currentPower")));
    QVERIFY(showPage(secondRun, QStringLiteral("Настройки")));
    QVERIFY(UserActions::click(secondRun.findChild<QPushButton *>(QStringLiteral("resetButton"))));
    processDeferredDeletes();
    // The reset must clear the stored entry even though no widget of that page existed to clear.
    QVERIFY(storedInputs(QStringLiteral("tab_electrical")).isEmpty());
    QVERIFY(field(showPage(secondRun, QStringLiteral("Электрика")), QStringLiteral("currentPower"))
                ->text()
                .isEmpty());
}

// Provides main, creating the application object and running the private slots in declaration
// order, each wrapped by init and cleanup.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
