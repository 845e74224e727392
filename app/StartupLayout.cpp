/*
 * Works out start-up geometry. The window size is the tab widget's hint plus fixed extra room,
 * capped by a share of the work area. The first page is found from the stored tab key through the
 * fragment column of the tab table.
 */
#include "app/StartupLayout.h"

#include "app/TabTitles.h"

#include <algorithm>

namespace {
constexpr int kExtraWidth = 450;
constexpr int kExtraHeight = 600;
constexpr double kMaxScreenShare = 0.9;
} // namespace

QSize initialWindowSize(const QSize &tabHint, const QRect &workArea)
{
    // Each axis is capped separately. For example, a 1920×1080 work area caps at 1728×972, so a
    // hint of 800×500 grows to 1250×1100 and is returned as 1250×972.
    const int maxWidth = static_cast<int>(workArea.width() * kMaxScreenShare);
    const int maxHeight = static_cast<int>(workArea.height() * kMaxScreenShare);
    return QSize(std::min(tabHint.width() + kExtraWidth, maxWidth),
        std::min(tabHint.height() + kExtraHeight, maxHeight));
}

int defaultPageIndex(const QStringList &pageCaptions, const QString &storedKey)
{
    QString fragment;
    // There is no break, so if several rows had the same key the last one's fragment would win.
    for (const TabTitle &row : TAB_TITLES) {
        if (row.key == storedKey)
            fragment = row.fragment;
    }
    if (fragment.isEmpty())
        return 0;
    for (int i = 0; i < pageCaptions.size(); ++i) {
        // The match is a case-sensitive substring test, and the first caption containing the
        // fragment wins.
        if (pageCaptions.at(i).contains(fragment, Qt::CaseSensitive))
            return i;
    }
    return 0;
}
