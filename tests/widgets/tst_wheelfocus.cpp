#include "app/TabSettings.h"
#include "cable/TabCableConfig.h"
#include "calc/heater/TabHeaterCalc.h"
#include "common/PageFixture.h"
#include "common/UserActions.h"
#include "widgets/CollapsibleSection.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <memory>

using namespace UserActions;

namespace {
// One notch of a mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

std::unique_ptr<QWidget> makePage(const QString &page)
{
    if (page == QLatin1String("heater"))
        return std::make_unique<TabHeaterCalc>();
    if (page == QLatin1String("cable"))
        return std::make_unique<TabCableConfig>();
    return std::make_unique<TabSettings>();
}

// The section that holds widget, or nullptr.
CollapsibleSection *sectionOf(QWidget *widget)
{
    for (QWidget *parent = widget; parent; parent = parent->parentWidget()) {
        if (auto *section = qobject_cast<CollapsibleSection *>(parent))
            return section;
    }
    return nullptr;
}

// notches of the wheel over the middle of widget, positive turning down, delivered as the window system
// delivers it: a spontaneous event, which the application hands on to the
// parents when the widget leaves it unaccepted. As QTest does for mouse
// events, it goes straight to notify(): sendEvent() would mark it as sent
// by the program, and such wheel events stop at the widget.
void turnWheelOver(QWidget *widget, int notches)
{
    const QPointF position = QRectF(widget->rect()).center();
    QWheelEvent wheel(position, widget->mapToGlobal(position), QPoint(), QPoint(0, -notches * kWheelNotch),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(widget, &wheel);
}
} // namespace

// The wheel scrolls the page past a combo box the user has not focused and
// changes only the focused one: scrolling over "Выберите среду" once picked
// another medium and overwrote the specific heat.
class TestWheelFocus : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { fixture.close(); }

    void unfocusedComboScrollsThePage_data();
    void unfocusedComboScrollsThePage();
    void focusedComboTakesTheWheel_data();
    void focusedComboTakesTheWheel();

private:
    // Opens page, low enough to need a scroll bar, with the section of the
    // combo box named comboName open. nullptr when that fails.
    QComboBox *openPageWithCombo(const QString &page, const QString &comboName);
    // The page's vertical scroll bar, or nullptr for a page without one.
    QScrollBar *pageScrollBar() const;

    PageFixture<QWidget> fixture;
};

void TestWheelFocus::unfocusedComboScrollsThePage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("comboName");
    QTest::addColumn<bool>("pageScrolls");

    QTest::newRow("heater medium") << "heater"
                                   << "flowThroughMedia" << true;
    QTest::newRow("heater margin") << "heater"
                                   << "flowThroughMargin" << true;
    QTest::newRow("heater pressure unit") << "heater"
                                          << "pipePressureUnit" << true;
    QTest::newRow("cable gland type") << "cable"
                                      << "cableGlandType" << true;
    QTest::newRow("cable section limit") << "cable"
                                         << "cableSectionLimit" << true;
    // The settings page scrolls like the calculator pages.
    QTest::newRow("settings theme") << "settings"
                                    << "themeList" << true;
    QTest::newRow("settings default tab") << "settings"
                                          << "defaultTabList" << true;
}

QComboBox *TestWheelFocus::openPageWithCombo(const QString &page, const QString &comboName)
{
    if (!fixture.open([&page] { return makePage(page); }, QSize(900, 300))) {
        fail("the page did not get on screen");
        return nullptr;
    }
    auto *combo = fixture.find<QComboBox>(comboName);
    if (!combo || !expand(sectionOf(combo))) {
        fail("the combo box's section did not open");
        return nullptr;
    }
    // The first section opens at the top of the page; scroll the combo box
    // into view for sections further down, and let the page settle there.
    if (auto *area = fixture.page->findChild<QScrollArea *>())
        area->ensureWidgetVisible(combo);
    return combo;
}

QScrollBar *TestWheelFocus::pageScrollBar() const
{
    auto *area = fixture.page->findChild<QScrollArea *>();
    return area ? area->verticalScrollBar() : nullptr;
}

void TestWheelFocus::unfocusedComboScrollsThePage()
{
    QFETCH(QString, page);
    QFETCH(QString, comboName);
    QFETCH(bool, pageScrolls);
    QComboBox *combo = openPageWithCombo(page, comboName);
    QVERIFY(combo);
    combo->clearFocus();
    QVERIFY(!combo->hasFocus());
    const int item = combo->currentIndex();
    QScrollBar *bar = pageScrollBar();
    QCOMPARE(bar != nullptr, pageScrolls);
    if (bar)
        QVERIFY2(bar->value() < bar->maximum(), "the page must have room to scroll down");
    const int scrolledTo = bar ? bar->value() : 0;

    turnWheelOver(combo, 1);

    QCOMPARE(combo->currentIndex(), item);
    QVERIFY2(!combo->hasFocus(), "the wheel must not give the combo box the focus");
    if (bar)
        QVERIFY(bar->value() > scrolledTo);
}

void TestWheelFocus::focusedComboTakesTheWheel_data() { unfocusedComboScrollsThePage_data(); }

void TestWheelFocus::focusedComboTakesTheWheel()
{
    QFETCH(QString, page);
    QFETCH(QString, comboName);
    QComboBox *combo = openPageWithCombo(page, comboName);
    QVERIFY(combo);
    fixture.page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.page.get()));
    combo->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(combo->hasFocus());
    const int item = combo->currentIndex();
    // Down to the next item, or up from the last one.
    const int step = item + 1 < combo->count() ? 1 : -1;
    QScrollBar *bar = pageScrollBar();
    const int scrolledTo = bar ? bar->value() : 0;

    turnWheelOver(combo, step);

    QCOMPARE(combo->currentIndex(), item + step);
    if (bar)
        QCOMPARE(bar->value(), scrolledTo);
}

QTEST_MAIN(TestWheelFocus)
#include "tst_wheelfocus.moc"
