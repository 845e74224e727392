#pragma once

#include "app/FormMemory.h"
#include "app/SettingsStore.h"

#include <QFile>
#include <QSettings>

#include <memory>

// The settings store as the tests see it: opened raw, with the program's own
// organization and application names, to plant or inspect values behind the
// program's back. Every test process already has a throw-away store folder;
// clear() gives each test function an empty store and no inputs kept from
// an earlier window.
namespace StoreFixture {

inline std::unique_ptr<QSettings> rawStore() { return SettingsStore::openStore(); }

inline void clear()
{
    rawStore()->clear();
    QFile::remove(FormMemory::defaultFilePath());
}

} // namespace StoreFixture
