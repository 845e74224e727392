#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// One GET whose answer is held to limits: at most maxBytes of body (the
// announced Content-Length is checked as soon as the headers arrive, the
// bytes themselves as they arrive), no more than transferTimeoutMs without a
// byte and no more than deadlineMs in all, so that a server that drips one
// byte a second cannot keep it open for ever. The body is collected in
// memory, or written to a sink device as it arrives so that a large file
// never sits in memory. finished() comes once, after which failure() says
// how it ended.
class BoundedDownload : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        qint64 maxBytes = 0;
        int transferTimeoutMs = 30000;
        int deadlineMs = 120000;
    };

    enum class Failure {
        None,
        Network, // the connection, the server's status or a cancel; see errorText()
        TooLarge, // announced or brought more than maxBytes
        DeadlinePassed, // not complete within deadlineMs
        WriteFailed, // the sink refused bytes; see errorText()
    };

    // The sink, when given, must be open for writing and outlive the
    // download; without one the body is kept in memory.
    BoundedDownload(QNetworkAccessManager *network, const QNetworkRequest &request, const Limits &limits,
        QIODevice *sink = nullptr, QObject *parent = nullptr);
    ~BoundedDownload() override;

    // Sends the request; returns at once. Call once.
    void start();
    // Stops the download; finished() follows with Failure::Network.
    void cancel();

    Failure failure() const { return failureKind; }
    // The network's or the sink's own error text for Network and WriteFailed.
    QString errorText() const { return errorMessage; }
    // One English line saying how the download ended, for the log.
    QString logText() const;
    // The body when no sink was given.
    QByteArray body() const { return received; }
    qint64 receivedBytes() const { return receivedCount; }
    const Limits &limits() const { return bounds; }

signals:
    // total is -1 while the size is unknown.
    void progress(qint64 received, qint64 total);
    void finished();

private:
    void checkAnnouncedSize();
    void takeArrivedBytes();
    void refuse(Failure failure, const QString &text);
    void onReplyFinished();

    QNetworkAccessManager *network = nullptr;
    QNetworkRequest request;
    const Limits bounds;
    QIODevice *sink = nullptr;
    QPointer<QNetworkReply> reply;
    QTimer *deadline = nullptr;
    QByteArray received;
    qint64 receivedCount = 0;
    Failure failureKind = Failure::None;
    QString errorMessage;
};
