#pragma once

#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "common/PageFixture.h"

#include <QSize>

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
