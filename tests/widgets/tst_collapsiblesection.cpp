#include "common/PageFixture.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/TabBuilders.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

// Content whose preferred size the test chooses; it can shrink to little, so
// the window's layout never forces the window to the preferred size.
class HintWidget : public QWidget
{
public:
    QSize hint { 300, 120 };
    QSize sizeHint() const override { return hint; }
    QSize minimumSizeHint() const override { return { 40, 20 }; }
};

// A collapsible section opened and closed by clicks on its header, and the
// window growing to fit what was opened.
class TestCollapsibleSection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.close(); }

    void startsCollapsedShowingOnlyHeader();
    void clickExpandsAndAnimatesToFirstHintHeight();
    void secondClickCollapsesToZeroHeight();
    void reopeningFollowsContentThatGrew();
    void expandingGrowsSmallWindowToFitContent();
    void expandingKeepsLargerWindowSize();
    void windowNeverGrowsBeyondScreenShare();
    void collapsingNeverResizesWindow();

private:
    void clickHeader() { QTest::mouseClick(section->headerButton(), Qt::LeftButton); }
    // Whether the section's opening or closing animation has run to its end
    // (the window is fitted to the content at that moment).
    [[nodiscard]] bool animationEnded() const;
    QRect availableArea() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    PageFixture<QWidget> fixture;
    QWidget *window = nullptr;
    CollapsibleSection *section = nullptr;
    QWidget *content = nullptr;
    HintWidget *block = nullptr;
};

void TestCollapsibleSection::init()
{
    const auto makeWindow = [this] {
        auto made = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(made.get());
        content = new QWidget;
        auto *contentLayout = new QVBoxLayout(content);
        block = new HintWidget;
        contentLayout->addWidget(block);
        section = new CollapsibleSection(QStringLiteral("Расчёт"), content);
        // On a scroll page, as on every page of the program.
        layout->addWidget(makeScrollPage(made.get(), { section }));
        return made;
    };
    QVERIFY(fixture.open(makeWindow, QSize(200, 100)));
    window = fixture.page.get();
}

bool TestCollapsibleSection::animationEnded() const
{
    auto *animation = section->findChild<QPropertyAnimation *>();
    if (!animation) {
        qWarning("the section has no animation");
        return false;
    }
    return QTest::qWaitFor([animation] { return animation->state() == QAbstractAnimation::Stopped; });
}

void TestCollapsibleSection::startsCollapsedShowingOnlyHeader()
{
    QPushButton *header = section->headerButton();
    QCOMPARE(header->text(), QStringLiteral("▶ Расчёт"));
    QCOMPARE(header->objectName(), QStringLiteral("collapsibleButton"));
    QVERIFY(header->isCheckable());
    QVERIFY(!header->isChecked());
    QVERIFY(header->minimumHeight() >= 36);
    QVERIFY(!section->isExpanded());
    QVERIFY(!content->isVisible());
}

void TestCollapsibleSection::clickExpandsAndAnimatesToFirstHintHeight()
{
    const int firstHintHeight = content->sizeHint().height();
    clickHeader();
    QCOMPARE(section->headerButton()->text(), QStringLiteral("▼ Расчёт"));
    QVERIFY(section->headerButton()->isChecked());
    QVERIFY(section->isExpanded());
    QVERIFY(content->isVisible());
    QVERIFY(content->maximumHeight() < firstHintHeight);
    QTRY_COMPARE(content->maximumHeight(), firstHintHeight);
}

void TestCollapsibleSection::secondClickCollapsesToZeroHeight()
{
    clickHeader();
    QVERIFY(animationEnded());
    clickHeader();
    QCOMPARE(section->headerButton()->text(), QStringLiteral("▶ Расчёт"));
    QVERIFY(!section->headerButton()->isChecked());
    QVERIFY(!section->isExpanded());
    QTRY_COMPARE(content->maximumHeight(), 0);

    clickHeader();
    QCOMPARE(section->headerButton()->text(), QStringLiteral("▼ Расчёт"));
    QTRY_VERIFY(content->maximumHeight() > 0);
}

// A theme applied after the page was built pads the controls, and a table
// grows with it: the section opens to the content's height of now.
void TestCollapsibleSection::reopeningFollowsContentThatGrew()
{
    clickHeader();
    QVERIFY(animationEnded());
    clickHeader();
    QVERIFY(animationEnded());
    block->hint += QSize(0, 80);
    block->updateGeometry();
    const int grownHeight = content->sizeHint().height();
    clickHeader();
    QVERIFY(animationEnded());
    QCOMPARE(content->maximumHeight(), grownHeight);
    QCOMPARE(content->height(), grownHeight);
}

void TestCollapsibleSection::expandingGrowsSmallWindowToFitContent()
{
    const QSize hint = content->sizeHint();
    QVERIFY(hint.height() + 200 < int(availableArea().height() * 0.9));
    QVERIFY(hint.width() + 100 < int(availableArea().width() * 0.9));
    clickHeader();
    QTRY_COMPARE(window->height(), hint.height() + 200);
    QCOMPARE(window->width(), hint.width() + 100);
}

void TestCollapsibleSection::expandingKeepsLargerWindowSize()
{
    const QSize large(content->sizeHint().width() + 150, content->sizeHint().height() + 250);
    window->resize(large);
    clickHeader();
    QVERIFY(animationEnded());
    QCOMPARE(window->size(), large);
}

void TestCollapsibleSection::windowNeverGrowsBeyondScreenShare()
{
    // The content has grown taller than the screen since the section was
    // built: the height target is out of bounds and is not applied (also not
    // for a moment while the content first shows), while the width still
    // grows to fit.
    block->hint = QSize(300, availableArea().height());
    block->updateGeometry();
    clickHeader();
    QVERIFY(animationEnded());
    QVERIFY(window->height() < int(availableArea().height() * 0.9));
    QCOMPARE(window->width(), content->sizeHint().width() + 100);
}

void TestCollapsibleSection::collapsingNeverResizesWindow()
{
    clickHeader();
    QVERIFY(animationEnded());
    const QSize chosen = window->minimumSizeHint() + QSize(30, 30);
    window->resize(chosen);
    clickHeader();
    QVERIFY(animationEnded());
    QCOMPARE(window->size(), chosen);
}

QTEST_MAIN(TestCollapsibleSection)
#include "tst_collapsiblesection.moc"
