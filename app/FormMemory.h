#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

// Keeps the inputs of the calculator pages between runs. Each tracked page
// is restored from the state file when it is created, and its inputs
// (see PageInputs) are written back, per tab key, a short while after they
// change, when the page goes away and when the memory is destroyed at quit.
// The file is written atomically; a damaged, unreadable or oversized file
// leaves every form empty and is reported with one "❌" line.
class FormMemory : public QObject
{
    Q_OBJECT

public:
    // The state file in the user's data folder: "inputs.json".
    static QString defaultFilePath();

    explicit FormMemory(const QString &filePath = defaultFilePath(), QObject *parent = nullptr);
    ~FormMemory() override;

    // Restores page from the state kept under key and keeps the state up to
    // date with its inputs from now on.
    void track(const QString &key, QWidget *page);

    // Writes every pending change now.
    void saveNow();

    // Forgets every stored input: the tracked pages return to the choices
    // they were built with, with empty fields and results (each section's
    // reset button is pressed), and the file holds nothing typed.
    void clearAll();

    // How long after a change the file is written.
    static constexpr int kSaveDelayMs = 500;
    // A state file larger than this is not read.
    static constexpr qint64 kLargestFileBytes = 1024 * 1024;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TrackedPage
    {
        QString key;
        QPointer<QWidget> page;
        QJsonObject defaults;
        bool changed = false;
    };

    void load();
    void write();
    void markChanged(QWidget *page);
    void captureChangedPages();
    void capture(TrackedPage &tracked);
    void forgetDestroyedPages();

    const QString filePath;
    QJsonObject state;
    QList<TrackedPage> pages;
    QTimer saveTimer;
    bool pendingWrite = false;
};
