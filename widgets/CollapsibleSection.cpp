#include "widgets/CollapsibleSection.h"

#include "widgets/DeferredPolish.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString kCollapsedArrow = QStringLiteral("▶ ");
const QString kExpandedArrow = QStringLiteral("▼ ");
constexpr int kHeaderMinimumHeight = 36;
constexpr int kAnimationMs = 150;
constexpr int kExtraWindowHeight = 200;
constexpr int kExtraWindowWidth = 100;
constexpr double kMaxScreenShare = 0.9;
} // namespace

CollapsibleSection::CollapsibleSection(const QString &title, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , header(new QPushButton(kCollapsedArrow + title))
    , content(content)
{
    header->setCheckable(true);
    header->setChecked(false);
    header->setMinimumHeight(kHeaderMinimumHeight);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setObjectName(QStringLiteral("collapsibleButton"));

    content->hide();
    // Closed content is styled when the section first opens, not when the
    // page is first shown.
    deferredPolish = DeferredPolish::install(content);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addWidget(content);

    // The expanded height is measured when the section opens (toggle), not
    // here: measuring would style every control of the content now, and
    // again once the theme is applied.
    animation = new QPropertyAnimation(content, "maximumHeight", this);
    animation->setDuration(kAnimationMs);
    animation->setEndValue(0);
    // Closed content takes no height, so that showing it for the first time
    // does not stretch the window to its full height before the animation
    // has run its first step.
    content->setMaximumHeight(0);

    connect(header, &QPushButton::clicked, this, &CollapsibleSection::toggle);
    connect(animation, &QPropertyAnimation::finished, this, &CollapsibleSection::fitWindowToContent);
}

void CollapsibleSection::toggle()
{
    expanded = !expanded;
    const QString title = header->text().mid(2);
    header->setText((expanded ? kExpandedArrow : kCollapsedArrow) + title);
    if (expanded) {
        deferredPolish->release();
        emit expanding();
        // The content opens to its height of now: a theme applied after the
        // page was built pads its controls, and a table may have grown.
        animation->setStartValue(content->sizeHint().height());
        content->show();
        animation->setDirection(QAbstractAnimation::Backward);
    } else {
        animation->setDirection(QAbstractAnimation::Forward);
    }
    animation->start();
}

void CollapsibleSection::fitWindowToContent()
{
    QWidget *top = window();
    if (expanded && top) {
        const QScreen *screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect();
        const QSize hint = content->sizeHint();
        int width = top->width();
        int height = top->height();

        const int targetHeight = hint.height() + kExtraWindowHeight;
        if (targetHeight < static_cast<int>(available.height() * kMaxScreenShare) && targetHeight > height)
            height = targetHeight;
        const int targetWidth = hint.width() + kExtraWindowWidth;
        if (targetWidth < static_cast<int>(available.width() * kMaxScreenShare) && targetWidth > width)
            width = targetWidth;
        top->resize(width, height);
    }
    adjustSize();
    content->adjustSize();
    content->updateGeometry();
}
