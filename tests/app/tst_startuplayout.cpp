/*
 * Table-driven checks of two free functions. initialWindowSize turns a page's size hint and the
 * screen's work area into the window's first size. defaultPageIndex finds the stored default
 * page's position among the captions of the pages shown. Each slot compares one data row with the
 * function's result; the calls use :: because the slots have the same names.
 */
#include "app/StartupLayout.h"

#include <QtTest>

// The window's size at start and the choice of the page it opens on.
class TestStartupLayout : public QObject
{
    Q_OBJECT

private slots:
    void initialWindowSize_data();
    void initialWindowSize();
    void defaultPageIndex_data();
    void defaultPageIndex();
};

void TestStartupLayout::initialWindowSize_data()
{
    QTest::addColumn<QSize>("tabHint");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QSize>("expected");
    // The rows fit the hint plus 450 by 600, capped at 90% of the work area with the fraction
    // dropped. For example, 1040 × 0.9 = 936, and on the small screen 1366 × 0.9 = 1229.4 and 728
    // × 0.9 = 655.2 give 1229 by 655.
    QTest::newRow("full HD work area caps the height")
        << QSize(800, 500) << QRect(0, 0, 1920, 1040) << QSize(1250, 936);
    QTest::newRow("large screen takes hint plus room")
        << QSize(800, 500) << QRect(0, 0, 3840, 2100) << QSize(1250, 1100);
    QTest::newRow("small screen caps both, truncated")
        << QSize(800, 500) << QRect(0, 0, 1366, 728) << QSize(1229, 655);
    // Only the work area's size counts; its top-left corner at (100, 40) does not change the
    // result.
    QTest::newRow("work area offset does not matter")
        << QSize(800, 500) << QRect(100, 40, 1920, 1040) << QSize(1250, 936);
}

void TestStartupLayout::initialWindowSize()
{
    QFETCH(QSize, tabHint);
    QFETCH(QRect, workArea);
    QFETCH(QSize, expected);
    QCOMPARE(::initialWindowSize(tabHint, workArea), expected);
}

void TestStartupLayout::defaultPageIndex_data()
{
    // The captions in the order of the tab keys, tab_electrical through tab_settings.
    const QStringList allPages = { QStringLiteral("Электрика"), QStringLiteral("Нагреватель"),
        QStringLiteral("ТЭН"), QStringLiteral("Кабельные ввода"), QStringLiteral("Важные замечания"),
        QStringLiteral("Настройки") };
    QStringList withoutHeater = allPages;
    // Drops Нагреватель to model a hidden page.
    withoutHeater.removeAt(1);

    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("storedKey");
    QTest::addColumn<int>("expected");
    QTest::newRow("heater") << allPages << QStringLiteral("tab_heater") << 1;
    QTest::newRow("electrical") << allPages << QStringLiteral("tab_electrical") << 0;
    QTest::newRow("ten") << allPages << QStringLiteral("tab_ten") << 2;
    QTest::newRow("cable") << allPages << QStringLiteral("tab_cable") << 3;
    QTest::newRow("comments") << allPages << QStringLiteral("tab_comments") << 4;
    QTest::newRow("settings") << allPages << QStringLiteral("tab_settings") << 5;
    // An unknown key, a key in another case, a caption in place of a key and an empty key all fall
    // back to the first page.
    QTest::newRow("unknown key") << allPages << QStringLiteral("tab_unknown") << 0;
    QTest::newRow("key in other case") << allPages << QStringLiteral("TAB_HEATER") << 0;
    QTest::newRow("caption instead of key") << allPages << QStringLiteral("ТЭН") << 0;
    QTest::newRow("empty key") << allPages << QString() << 0;
    // A hidden default page falls back to 0.
    QTest::newRow("hidden default page") << withoutHeater << QStringLiteral("tab_heater") << 0;
    // The index counts only shown pages, so tab_comments moves from 4 to 3.
    QTest::newRow("page after a hidden one") << withoutHeater << QStringLiteral("tab_comments") << 3;
}

void TestStartupLayout::defaultPageIndex()
{
    QFETCH(QStringList, captions);
    QFETCH(QString, storedKey);
    QFETCH(int, expected);
    QCOMPARE(::defaultPageIndex(captions, storedKey), expected);
}

QTEST_GUILESS_MAIN(TestStartupLayout)
#include "tst_startuplayout.moc"
