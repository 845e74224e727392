#pragma once

#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "app/TabSettings.h"
#include "common/PageFixture.h"

#include <QSize>
#include <QTabWidget>

#include <functional>
#include <memory>

// Opens the program's window in fixture, shown at size, with its automatic
// update check switched off; plant runs first, on the throw-away settings
// store, to set what the window is to start from.
[[nodiscard]] inline bool openMainWindow(PageFixture<MainWindow> &fixture,
    const std::function<void()> &plant = {}, const QSize &size = QSize(900, 700))
{
    return fixture.open(
        [plant] {
            SettingsStore::setAutoUpdate(false);
            if (plant)
                plant();
            return std::make_unique<MainWindow>();
        },
        size);
}

// Makes the settings page (the last tab) current, which builds it when it is
// shown for the first time, and returns it; null when the window has none.
[[nodiscard]] inline TabSettings *showSettingsPage(const MainWindow &window)
{
    auto *tabs = window.findChild<QTabWidget *>();
    if (!tabs || tabs->count() == 0)
        return nullptr;
    tabs->setCurrentIndex(tabs->count() - 1);
    return qobject_cast<TabSettings *>(tabs->currentWidget());
}
