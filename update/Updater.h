#pragma once

#include <QObject>
#include <QString>
#include <QVersionNumber>

// Placeholder until the updater is built.
class Updater : public QObject
{
    Q_OBJECT

public:
    explicit Updater(QObject *parent = nullptr);

signals:
    void updateAvailable(QVersionNumber newVersion);
    void updateDownloaded(QString filePath);
    void updateError(QString error);
    void noUpdateAvailable();
};
