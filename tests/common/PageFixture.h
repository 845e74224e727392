#pragma once

#include "common/MessageBoxRecorder.h"
#include "common/StoreFixture.h"

#include <QLocale>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>

// One page (or window) under test: an empty settings store, every message
// box recorded instead of shown, the page built, shown and exposed. A test
// class keeps one fixture, calls open() in init() and close() in cleanup(),
// so a failed check never leaves state behind for the next test.
template <typename Page> class PageFixture
{
public:
    using Factory = std::function<std::unique_ptr<Page>()>;

    // Builds the page with make (default: its default constructor) and waits
    // until it is on screen. Returns false when it never got there.
    [[nodiscard]] bool open(const Factory &make = {}, const QSize &size = QSize(900, 700))
    {
        StoreFixture::clear();
        boxes = std::make_unique<MessageBoxRecorder>();
        page = make ? make() : std::make_unique<Page>();
        page->resize(size);
        page->show();
        return QTest::qWaitForWindowExposed(page.get());
    }

    void close()
    {
        page.reset();
        boxes.reset();
        QLocale::setDefault(QLocale::c());
    }

    // The page's child of type T named name, or nullptr (with a warning
    // naming it) so that QVERIFY at the call reports the missing widget.
    template <typename T> T *find(const QString &name) const
    {
        T *widget = page->template findChild<T *>(name);
        if (!widget)
            qWarning("no widget named %s", qUtf8Printable(name));
        return widget;
    }

    std::unique_ptr<MessageBoxRecorder> boxes;
    std::unique_ptr<Page> page;
};
