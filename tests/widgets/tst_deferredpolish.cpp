/*
 * Checks that a CollapsibleSection's content gets the application style sheet applied when the
 * section is first opened, not when the window is shown. init sets a large-label sheet before each
 * test builds its window through openWindow. cleanup closes the window and clears the sheet, so
 * each test function starts from the same state. Each test opens the section by clicking its
 * header, then checks the polished attribute, the label font size set by the sheet, or the height
 * the opening animation starts from.
 */
#include "common/PageFixture.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/TabBuilders.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

// The content of a closed section is styled by the application's style
// sheet when the section first opens, not when the window is shown: what
// the user sees on opening is styled, and measured, as if it had been
// styled all along.
class TestDeferredPolish : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closedContentIsStyledWhenFirstOpened_data();
    void closedContentIsStyledWhenFirstOpened();
    void sheetChangedWhileClosedIsTheOneApplied();
    void openingMeasuresStyledContent();
    void reopeningAfterThemeSwitchFollowsTheme();

private:
    [[nodiscard]] bool openWindow();
    void clickHeader() { QTest::mouseClick(section->headerButton(), Qt::LeftButton); }

    PageFixture<QWidget> fixture;
    CollapsibleSection *section = nullptr;
    QWidget *content = nullptr;
    QLabel *label = nullptr;
    QLineEdit *field = nullptr;
};

namespace {
// The two sheets differ in both font size (23 vs 9 px) and minimum height (90 vs 40 px), so a test
// can tell which sheet reached the label.
const QString kLargeLabels = QStringLiteral("QLabel { font-size: 23px; min-height: 90px; }");
const QString kSmallLabels = QStringLiteral("QLabel { font-size: 9px; min-height: 40px; }");
} // namespace

// The sheet is set before openWindow builds anything, so it is already in force when the window is
// shown.
void TestDeferredPolish::init() { qApp->setStyleSheet(kLargeLabels); }

void TestDeferredPolish::cleanup()
{
    fixture.close();
    qApp->setStyleSheet(QString());
}

// Fills the section, content, label and field members that the tests read. The section starts
// closed, since the label is still unpolished once the window is up. The result is fixture.open's
// success, which callers must QVERIFY.
bool TestDeferredPolish::openWindow()
{
    return fixture.open(
        [this] {
            auto window = std::make_unique<QWidget>();
            auto *layout = new QVBoxLayout(window.get());
            content = new QWidget;
            auto *contentLayout = new QVBoxLayout(content);
            label = new QLabel(QStringLiteral("Мощность, кВт"));
            field = new QLineEdit;
            contentLayout->addWidget(label);
            contentLayout->addWidget(field);
            // The label and field are already in content when the section is built around it, so
            // they enter the window without having been styled.
            section = new CollapsibleSection(QStringLiteral("Расчёт"), content);
            layout->addWidget(makeScrollPage(window.get(), { section }));
            return window;
        },
        QSize(400, 300));
}

void TestDeferredPolish::closedContentIsStyledWhenFirstOpened_data()
{
    QTest::addColumn<bool>("addedWhileClosed");
    QTest::newRow("built with the section") << false;
    QTest::newRow("added while the section was closed") << true;
}

void TestDeferredPolish::closedContentIsStyledWhenFirstOpened()
{
    QFETCH(bool, addedWhileClosed);
    QVERIFY(openWindow());
    // In the second row, a label added while the section is closed replaces the label member, so
    // the checks below test that newcomer.
    if (addedWhileClosed) {
        label = new QLabel(QStringLiteral("Добавлено"));
        content->layout()->addWidget(label);
    }
    // A polished header shows that the window itself was styled; only the closed content is held
    // back.
    QVERIFY(section->headerButton()->testAttribute(Qt::WA_WState_Polished));
    QVERIFY(!label->testAttribute(Qt::WA_WState_Polished));
    QVERIFY(label->font().pixelSize() != 23);

    clickHeader();
    QVERIFY(label->testAttribute(Qt::WA_WState_Polished));
    QVERIFY(field->testAttribute(Qt::WA_WState_Polished));
    QCOMPARE(label->font().pixelSize(), 23);
}

void TestDeferredPolish::sheetChangedWhileClosedIsTheOneApplied()
{
    QVERIFY(openWindow());
    // The sheet changes after the window is shown but before the first opening, so opening must
    // apply the small sheet: font 9, minimum height 40.
    qApp->setStyleSheet(kSmallLabels);
    clickHeader();
    QCOMPARE(label->font().pixelSize(), 9);
    QCOMPARE(label->minimumHeight(), 40);
}

void TestDeferredPolish::openingMeasuresStyledContent()
{
    // The sheet gives each label a height of 90 px: a content measured
    // before it was styled would open to a fraction of that.
    QVERIFY(openWindow());
    clickHeader();
    // The opening animation is looked up so its start value can be checked against the label's
    // styled minimum height of 90.
    auto *animation = section->findChild<QPropertyAnimation *>();
    QVERIFY(animation);
    QVERIFY(animation->startValue().toInt() >= 90);
    // Polls until the animation has grown the label to its styled height.
    QTRY_VERIFY(label->height() >= 90);
}

void TestDeferredPolish::reopeningAfterThemeSwitchFollowsTheme()
{
    QVERIFY(openWindow());
    clickHeader();
    QCOMPARE(label->font().pixelSize(), 23);
    clickHeader();
    // The theme changes while the section is closed again after already being styled once.
    // QTRY_COMPARE polls until the new font is applied, both now and after reopening.
    qApp->setStyleSheet(kSmallLabels);
    QTRY_COMPARE(label->font().pixelSize(), 9);
    clickHeader();
    QTRY_COMPARE(label->font().pixelSize(), 9);
}

QTEST_MAIN(TestDeferredPolish)
#include "tst_deferredpolish.moc"
