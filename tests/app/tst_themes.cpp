#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "app/TabSettings.h"
#include "common/PageFixture.h"
#include "widgets/TabBuilders.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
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

private:
    static QString sheet(const QString &name);
    // Builds the window on a store that names the theme and has no
    // automatic update check.
    [[nodiscard]] bool openWindow(const QString &theme);

    PageFixture<MainWindow> fixture;
};

QString TestThemes::sheet(const QString &name)
{
    QFile file(QStringLiteral(":/styles/") + name + QStringLiteral(".qss"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void TestThemes::init() { qApp->setStyleSheet(QString()); }

void TestThemes::cleanup()
{
    fixture.close();
    qApp->setStyleSheet(QString());
}

bool TestThemes::openWindow(const QString &theme)
{
    return fixture.open([theme] {
        SettingsStore::setAutoUpdate(false);
        SettingsStore::setTheme(theme);
        return std::make_unique<MainWindow>();
    });
}

void TestThemes::sheetParsesAndStylesEveryPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("headerColour"); // collapsible header background, none for light
    QTest::addColumn<int>("resultPixelSize"); // -1: the light sheet leaves result labels alone
    QTest::newRow("dark") << QStringLiteral("dark") << QColor(0x2c, 0x2c, 0x2c) << 16;
    QTest::newRow("light") << QStringLiteral("light") << QColor() << -1;
    QTest::newRow("KSV") << QStringLiteral("KSV") << QColor(0xff, 0xeb, 0x00) << 16;
}

void TestThemes::sheetParsesAndStylesEveryPage()
{
    QFETCH(QString, name);
    QFETCH(QColor, headerColour);
    QFETCH(int, resultPixelSize);
    QVERIFY(!sheet(name).isEmpty());
    QTest::failOnWarning(QRegularExpression(QStringLiteral("[Cc]ould not parse|Unknown property")));
    QVERIFY(openWindow(name));
    QCOMPARE(qApp->styleSheet(), sheet(name));

    auto *tabs = fixture.page->findChild<QTabWidget *>();
    QVERIFY(tabs);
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
    const QColor sample = image.pixelColor(image.width() / 2, 3);
    if (headerColour.isValid())
        QCOMPARE(sample, headerColour);

    // Result labels are found by their "class" property.
    QLabel *result = makeResultLabel(QStringLiteral("Рассчетный ток: 18.04 А"));
    settings->layout()->addWidget(result);
    result->show();
    result->ensurePolished();
    QCOMPARE(result->font().pixelSize(), resultPixelSize);
    if (resultPixelSize > 0)
        QVERIFY(result->font().bold());
}

void TestThemes::switchingReplacesSheetAtOnce()
{
    QVERIFY(openWindow(QStringLiteral("KSV")));
    QCOMPARE(qApp->styleSheet(), sheet(QStringLiteral("KSV")));

    auto *themes = fixture.find<QComboBox>(QStringLiteral("themeList"));
    QVERIFY(themes);
    themes->setCurrentIndex(themes->findData(QStringLiteral("light")));
    QCOMPARE(qApp->styleSheet(), sheet(QStringLiteral("light")));
    QVERIFY(!qApp->styleSheet().contains(QStringLiteral("#ffeb00")));
    QCOMPARE(StoreFixture::rawStore().value(QStringLiteral("theme")).toString(), QStringLiteral("light"));
}

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
