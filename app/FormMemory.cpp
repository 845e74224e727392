/*
 * Keeps the calculator pages' inputs in one JSON object, with one entry per tab key, and mirrors
 * that object in a file. The constructor loads the file into `state`. `track()` restores a page
 * from its entry and watches it. Each change flags the page and restarts a single-shot timer.
 * `saveNow()` runs on timeout, at destruction or when called: it copies every flagged page into
 * `state` and writes the file only when something was copied. The DeferredDelete event filter
 * copies a page's inputs while it is still whole, and `clearAll()` returns pages to the inputs
 * recorded when they were first tracked.
 */
#include "app/FormMemory.h"

#include "widgets/PageInputs.h"
#include "widgets/SectionBuilder.h"

#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>

namespace {
const QString kFileName = QStringLiteral("inputs.json");

// Used only by `load()`; after it `state` stays an empty object, so every page is restored from an
// empty entry.
void reportUnusable(const QString &filePath, const QString &reason)
{
    qWarning().noquote() << QStringLiteral("❌ Сохранённые поля не восстановлены (%1): %2")
                                .arg(QDir::toNativeSeparators(filePath), reason);
}

void reportUnsaved(const QString &filePath, const QString &reason)
{
    qWarning().noquote()
        << QStringLiteral("❌ Поля не сохранены в %1: %2").arg(QDir::toNativeSeparators(filePath), reason);
}
} // namespace

QString FormMemory::defaultFilePath()
{
    // The folder depends on the application and organization names on the application object, so
    // this should be called after they are set.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + kFileName;
}

FormMemory::FormMemory(const QString &filePath, QObject *parent)
    : QObject(parent)
    , filePath(filePath)
{
    saveTimer.setSingleShot(true);
    saveTimer.setInterval(kSaveDelayMs);
    connect(&saveTimer, &QTimer::timeout, this, &FormMemory::saveNow);
    // Loading in the constructor means `state` is ready before the first `track()`.
    load();
}

// Pages still alive at this point are captured if flagged, so the last edits reach the file.
FormMemory::~FormMemory() { saveNow(); }

void FormMemory::load()
{
    QFile file(filePath);
    // A missing file is the normal first run and is not reported.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        reportUnusable(filePath, file.errorString());
        return;
    }
    // At most one byte more than the limit is read, so a huge file costs
    // nothing and is still told apart from one of the largest allowed size.
    const QByteArray bytes = file.read(kLargestFileBytes + 1);
    if (bytes.size() > kLargestFileBytes) {
        reportUnusable(filePath, QStringLiteral("файл больше %1 байт").arg(kLargestFileBytes));
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        reportUnusable(filePath, error.errorString());
        return;
    }
    // Valid JSON that is an array or a scalar is refused as well, leaving the forms empty.
    if (!document.isObject()) {
        reportUnusable(filePath, QStringLiteral("ожидался объект JSON"));
        return;
    }
    state = document.object();
}

void FormMemory::track(const QString &key, QWidget *page)
{
    // A dead entry has a null QPointer; it is dropped here so the loop below sees only live pages.
    forgetDestroyedPages();
    // A page of the same key that is going away hands its latest inputs on.
    for (TrackedPage &tracked : pages) {
        if (tracked.key == key && tracked.changed)
            capture(tracked);
    }
    // Defaults are taken before the restore, so they hold the choices the page was built with;
    // `clearAll()` returns to them.
    TrackedPage tracked { key, page, PageInputs::capture(page), false };
    // A key with no entry, or one that is not an object, gives an empty object to restore.
    PageInputs::restore(page, state.value(key).toObject());
    pages.append(tracked);
    PageInputs::watch(page, this, [this, page] { markChanged(page); });
    // The filter is what lets `eventFilter()` see this page's DeferredDelete.
    page->installEventFilter(this);
}

void FormMemory::markChanged(QWidget *page)
{
    for (TrackedPage &tracked : pages) {
        if (tracked.page == page)
            tracked.changed = true;
    }
    // start() on a running timer restarts it, so a burst of typing gives one write 500 ms after
    // the last change.
    saveTimer.start();
}

bool FormMemory::eventFilter(QObject *watched, QEvent *event)
{
    // A page released with deleteLater() is still whole here: its inputs
    // are taken before its widgets go.
    if (event->type() == QEvent::DeferredDelete) {
        for (TrackedPage &tracked : pages) {
            if (tracked.page == watched && tracked.changed)
                capture(tracked);
        }
    }
    // The event is always passed on; the filter never stops the deletion.
    return QObject::eventFilter(watched, event);
}

void FormMemory::capture(TrackedPage &tracked)
{
    // If the page is already gone its old entry stays, but the flag is still cleared and a write
    // is still requested.
    if (tracked.page)
        state.insert(tracked.key, PageInputs::capture(tracked.page));
    tracked.changed = false;
    // Set on every capture, even when the inputs equal what was stored, so the following
    // `saveNow()` writes.
    pendingWrite = true;
}

void FormMemory::captureChangedPages()
{
    for (TrackedPage &tracked : pages) {
        if (tracked.changed)
            capture(tracked);
    }
}

void FormMemory::forgetDestroyedPages()
{
    // QPointer turns null once its widget is destroyed, which is the test used here.
    pages.erase(
        std::remove_if(pages.begin(), pages.end(), [](const TrackedPage &tracked) { return !tracked.page; }),
        pages.end());
}

void FormMemory::saveNow()
{
    // Stopped first so a timeout already pending does not repeat this save.
    saveTimer.stop();
    captureChangedPages();
    // With nothing captured since the last write the file is left untouched.
    if (pendingWrite)
        write();
}

void FormMemory::write()
{
    // Cleared before the attempt, so a failed write is retried only after another capture.
    pendingWrite = false;
    // Creates the data folder on the first save.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save keeps the previous file.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        reportUnsaved(filePath, file.errorString());
        return;
    }
    file.write(QJsonDocument(state).toJson(QJsonDocument::Compact));
    if (!file.commit())
        reportUnsaved(filePath, file.errorString());
}

void FormMemory::clearAll()
{
    forgetDestroyedPages();
    for (TrackedPage &tracked : pages) {
        // Restoring the defaults sets the choices back; the reset buttons then empty the fields
        // and results.
        PageInputs::restore(tracked.page, tracked.defaults);
        for (QPushButton *reset : sectionResetButtons(tracked.page))
            reset->click();
    }
    // Emptied before the captures, so entries of keys with no tracked page disappear from the
    // file.
    state = QJsonObject();
    for (TrackedPage &tracked : pages)
        capture(tracked);
    // Each capture above set `pendingWrite`, so the reset state is written now rather than after
    // the delay.
    saveNow();
}
