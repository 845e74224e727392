/*
 * Checks the application's theme style sheets against a live main window and against small
 * stand-alone widgets. Every test starts and ends with an empty application sheet, so one row's
 * theme never leaks into the next. Data rows feed theme names into checks that a sheet parses
 * without warnings and is applied exactly as returned by themeSheetText. Further checks cover a
 * header colour and the result-label font, the per-platform rewrite of the font family, visible
 * focus on each control kind, and a long list that stays dark. The pixel checks grab widgets into
 * images and sample colours or count changed pixels, rather than reading style properties.
 */
#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "app/TabSettings.h"
#include "app/Themes.h"
#include "common/MainWindowFixture.h"
#include "widgets/ControlStyles.h"
#include "widgets/TabBuilders.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

// The three theme sheets: each parses, reaches the widgets it is meant for,
// and switching on the settings page replaces the previous one at once.
class TestThemes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sheetParsesAndStylesEveryPage_data();
    void sheetParsesAndStylesEveryPage();
    void switchingReplacesSheetAtOnce();
    void sheetNamesAnInstalledFontFamily_data();
    void sheetNamesAnInstalledFontFamily();
    void focusedControlShowsFrame_data();
    void focusedControlShowsFrame();
    void darkDropDownListHasNoLightBars_data();
    void darkDropDownListHasNoLightBars();

private:
    // Builds the window on a store that names the theme and has no
    // automatic update check.
    [[nodiscard]] bool openWindow(const QString &theme);

    PageFixture<MainWindow> fixture;
};

// Clearing the sheet first means the platform look is the starting point, so any sheet seen later
// can only come from the theme the test chose.
void TestThemes::init() { qApp->setStyleSheet(QString()); }

void TestThemes::cleanup()
{
    // The window is closed before the sheet is reset, which leaves the next test with neither a
    // window nor a theme.
    fixture.close();
    qApp->setStyleSheet(QString());
}

bool TestThemes::openWindow(const QString &theme)
{
    // The lambda is handed to openMainWindow to plant the theme in the settings store, and it
    // captures the name by value so it can run after this frame.
    return openMainWindow(fixture, [theme] { SettingsStore::setTheme(theme); });
}

void TestThemes::sheetParsesAndStylesEveryPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("headerColour"); // collapsible header background, none for light
    QTest::addColumn<int>("resultPixelSize"); // -1: the light sheet leaves result labels alone
    // A valid headerColour is compared exactly with one sampled pixel, while the invalid QColor of
    // the light row skips that comparison.
    QTest::newRow("dark") << QStringLiteral("dark") << QColor(0x2c, 0x2c, 0x2c) << 16;
    QTest::newRow("light") << QStringLiteral("light") << QColor() << -1;
    QTest::newRow("KSV") << QStringLiteral("KSV") << QColor(0xff, 0xeb, 0x00) << 16;
}

void TestThemes::sheetParsesAndStylesEveryPage()
{
    QFETCH(QString, name);
    QFETCH(QColor, headerColour);
    QFETCH(int, resultPixelSize);
    // An empty sheet would also pass the later comparison with the application sheet, so it is
    // ruled out first.
    QVERIFY(!themeSheetText(name).isEmpty());
    // From here on, any warning that matches these patterns fails the test; this is how a sheet
    // that does not parse is caught, because Qt only warns.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("[Cc]ould not parse|Unknown property")));
    QVERIFY(openWindow(name));
    QCOMPARE(qApp->styleSheet(), themeSheetText(name));

    auto *tabs = fixture.page->findChild<QTabWidget *>();
    QVERIFY(tabs);
    // Each tab is made current and grabbed so that its widgets are polished and painted under the
    // sheet, and a null pixmap means that nothing was painted.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QVERIFY(!tabs->currentWidget()->grab().isNull());
    }

    auto *settings = fixture.page->findChild<TabSettings *>();
    QVERIFY(settings);
    auto *header = settings->findChild<QPushButton *>(QStringLiteral("collapsibleButton"));
    QVERIFY(header);
    tabs->setCurrentWidget(settings);
    const QImage image = header->grab().toImage();
    // One pixel is sampled at the horizontal centre, three rows from the top; for a header 200
    // pixels wide that is pixel (100, 3).
    const QColor sample = image.pixelColor(image.width() / 2, 3);
    if (headerColour.isValid())
        QCOMPARE(sample, headerColour);

    // Result labels are found by their "class" property.
    QLabel *result = makeResultLabel(QStringLiteral("Рассчетный ток: 18.04 А"));
    // Adding the label to the settings layout places it under the applied sheet, and
    // ensurePolished resolves its font from the sheet before the font is read.
    settings->layout()->addWidget(result);
    result->show();
    result->ensurePolished();
    // QFont::pixelSize() gives -1 for a font sized in points, so the light row's -1 means that no
    // rule set a pixel size on the label.
    QCOMPARE(result->font().pixelSize(), resultPixelSize);
    if (resultPixelSize > 0)
        QVERIFY(result->font().bold());
}

void TestThemes::switchingReplacesSheetAtOnce()
{
    // Starting from KSV gives the switch to light a sheet to replace, and a yellow value to look
    // for afterwards.
    QVERIFY(openWindow(QStringLiteral("KSV")));
    QCOMPARE(qApp->styleSheet(), themeSheetText(QStringLiteral("KSV")));

    QVERIFY(showSettingsPage(*fixture.page));
    auto *themes = fixture.find<QComboBox>(QStringLiteral("themeList"));
    QVERIFY(themes);
    // findData finds the entry whose item data is the theme name, and the sheet must change as
    // soon as the index does, because no event loop runs before the next check.
    themes->setCurrentIndex(themes->findData(QStringLiteral("light")));
    QCOMPARE(qApp->styleSheet(), themeSheetText(QStringLiteral("light")));
    QVERIFY(!qApp->styleSheet().contains(QStringLiteral("#ffeb00")));
    // The raw store is read to show that the choice was also saved under the theme key.
    QCOMPARE(StoreFixture::rawStore()->value(QStringLiteral("theme")).toString(), QStringLiteral("light"));
}

namespace {

// How many pixels of the outer ring, two pixels wide, of two pictures of the
// same control differ: the focus frame is drawn there, while a line edit's
// blinking cursor stays inside.
int changedRingPixels(const QImage &before, const QImage &after)
{
    // Both images must be the same size, which the caller checks; for a 100x30 image the ring
    // holds 3000 - 96*26 = 504 pixels.
    int changed = 0;
    const int ring = 2;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const bool onRing
                = x < ring || y < ring || x >= before.width() - ring || y >= before.height() - ring;
            if (onRing && before.pixel(x, y) != after.pixel(x, y))
                ++changed;
        }
    }
    return changed;
}

QWidget *makeControl(const QString &type)
{
    if (type == QLatin1String("line edit"))
        return new QLineEdit(QStringLiteral("12.5"));
    if (type == QLatin1String("combo box")) {
        auto *combo = new QComboBox;
        combo->addItems({ QStringLiteral("400"), QStringLiteral("690") });
        return combo;
    }
    if (type == QLatin1String("push button"))
        return new QPushButton(QStringLiteral("Рассчитать"));
    if (type == QLatin1String("check box"))
        return new QCheckBox(QStringLiteral("Греющий кабель"));
    // Any other type, here the radio button rows, falls through to this case.
    return new QRadioButton(QStringLiteral("Расчёт тока по мощности и напряжению"));
}

} // namespace

void TestThemes::sheetNamesAnInstalledFontFamily_data()
{
    QTest::addColumn<QString>("name");
    // There is one row per theme from availableThemes, so a newly added theme is checked here
    // without changing the test.
    for (const Theme &theme : availableThemes())
        QTest::newRow(qUtf8Printable(theme.name)) << theme.name;
}

void TestThemes::sheetNamesAnInstalledFontFamily()
{
    QFETCH(QString, name);
    // The sheet is read as stored in the resource, before any rewriting, so it can be compared
    // with what themeSheetText returns.
    QFile file(QStringLiteral(":/styles/") + name + QStringLiteral(".qss"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString stored = QString::fromUtf8(file.readAll());
    QVERIFY(stored.contains(QStringLiteral("Segoe UI")));

    const QString applied = themeSheetText(name);
#ifdef Q_OS_WIN
    // On Windows the stored family is kept, so the applied sheet must equal the stored file
    // exactly.
    QCOMPARE(applied, stored);
#else
    // Every font declaration of the sheet names the system's family, and
    // nothing else of the sheet changes.
    const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QVERIFY(!applied.contains(QStringLiteral("Segoe UI")));
    const QString declaration = QStringLiteral("font-family: \"") + family + QStringLiteral("\";");
    // Each stored font-family declaration must become exactly one quoted, semicolon-terminated
    // declaration of the system family; for example, three stored declarations must give three
    // rewritten ones.
    QCOMPARE(applied.count(declaration), stored.count(QStringLiteral("font-family:")));
    // Equal line counts show that the rewrite replaced text inside lines and neither added nor
    // removed any lines.
    QCOMPARE(applied.count(QLatin1Char('\n')), stored.count(QLatin1Char('\n')));
#endif
}

void TestThemes::focusedControlShowsFrame_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("type");
    // This gives fifteen rows, one for each of the three themes with each of the five control
    // kinds.
    for (const char *theme : { "dark", "light", "KSV" }) {
        for (const char *type : { "line edit", "combo box", "push button", "check box", "radio button" })
            QTest::addRow("%s, %s", theme, type) << QString::fromLatin1(theme) << QString::fromLatin1(type);
    }
}

// Tab moves the focus onto the control; its frame must change visibly.
void TestThemes::focusedControlShowsFrame()
{
    QFETCH(QString, theme);
    QFETCH(QString, type);
    // The sheet is set on the application with no main window, so only the sheet and the bare
    // control decide how focus looks.
    qApp->setStyleSheet(themeSheetText(theme));
    // A small window holds the control and a field before it.
    QWidget holder;
    auto *layout = new QVBoxLayout(&holder);
    // The line edit placed before the control gives Tab a place to start, so that focus reaches
    // the control from the keyboard.
    auto *before = new QLineEdit;
    QWidget *control = makeControl(type);
    // StrongFocus lets Tab reach every control kind, including buttons and check boxes, whose
    // default policy may leave out tab focus.
    control->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(before);
    layout->addWidget(control);
    holder.show();
    // Focus only takes effect in the active window, so the holder is activated and the test waits
    // until it is.
    QApplication::setActiveWindow(&holder);
    QVERIFY(QTest::qWaitForWindowActive(&holder));
    before->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(before->hasFocus());
    // This picture is taken only once focus is confirmed on the field before the control, so the
    // control is known to be unfocused.
    const QImage unfocused = control->grab().toImage();

    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(control->hasFocus());
    const QImage focused = control->grab().toImage();
    QCOMPARE(focused.size(), unfocused.size());
    // The perimeter approximates the number of frame pixels, and more than half of them must
    // change; for a 120x30 control that is 300, so at least 151 ring pixels must differ.
    const int perimeter = 2 * (focused.width() + focused.height());
    const int changed = changedRingPixels(unfocused, focused);
    QVERIFY2(changed > perimeter / 2,
        qUtf8Printable(
            QStringLiteral("only %1 of about %2 frame pixels change").arg(changed).arg(perimeter)));
}

void TestThemes::darkDropDownListHasNoLightBars_data()
{
    QTest::addColumn<QString>("theme");
    // The light theme is left out, since light rows are expected there.
    QTest::newRow("dark") << QStringLiteral("dark");
    QTest::newRow("KSV") << QStringLiteral("KSV");
}

// A list longer than the screen: the drop-down list must be dark from its
// top edge to its bottom edge, with no light strip across it.
void TestThemes::darkDropDownListHasNoLightBars()
{
    QFETCH(QString, theme);
    qApp->setStyleSheet(themeSheetText(theme));
    auto *combo = new QComboBox;
    // Eighty entries are meant to make the list taller than the screen.
    for (int item = 0; item < 80; ++item)
        combo->addItem(QStringLiteral("Среда %1").arg(item));
    styleComboBox(combo);
    QWidget holder;
    auto *layout = new QVBoxLayout(&holder);
    layout->addWidget(combo);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));

    combo->showPopup();
    // The view lives inside a separate popup window, and grabbing that window also covers its
    // frame and scroll parts, not only the items.
    QWidget *popup = combo->view()->window();
    QTRY_VERIFY(popup->isVisible());
    const QImage image = popup->grab().toImage();
    // The popup is closed right after the picture is taken, so a failing row check does not leave
    // it open.
    combo->hidePopup();
    QVERIFY(!image.isNull());
    for (int y = 0; y < image.height(); ++y) {
        int light = 0;
        for (int x = 0; x < image.width(); ++x) {
            // A pixel counts as light above lightness 200 of 255, and a row fails when half or
            // more of its pixels are light, for example 100 of 200.
            if (QColor(image.pixel(x, y)).lightness() > 200)
                ++light;
        }
        QVERIFY2(
            light < image.width() / 2, qUtf8Printable(QStringLiteral("row %1 of the list is light").arg(y)));
    }
}

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
