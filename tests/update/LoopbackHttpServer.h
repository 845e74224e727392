#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QtNetwork/qtnetworkglobal.h>

class QTcpServer;
class QTcpSocket;
#if QT_CONFIG(ssl)
class QSslCertificate;
class QSslKey;
#endif

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: answers each path with a
// configured reply (status, body, with or without Content-Length or with a
// false one, whole, paused half-way, stalled or drip-fed) and records every request it receives.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    enum class Delivery {
        Whole, // headers and body at once, then close
        PausedHalfway, // first half of the body, a pause, the rest, close
        StalledHalfway, // headers and first half of the body, then silence
        NeverAnswered, // reads the request and never answers
        DripFed, // headers, then one byte of the body every dripIntervalMs, close
    };

    struct Reply
    {
        int status = 200;
        QByteArray body;
        bool sendContentLength = true;
        // The Content-Length sent when not negative, whatever the body's
        // real size: a server that lies about its answer.
        qint64 announcedLength = -1;
        Delivery delivery = Delivery::Whole;
        int pauseMs = 400;
        int dripIntervalMs = 200;
    };

    struct Request
    {
        QByteArray method;
        QString path;
        QUrlQuery query;
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);

    bool listen();
#if QT_CONFIG(ssl)
    // Serves HTTPS with the given certificate and key.
    bool listenTls(const QSslCertificate &certificate, const QSslKey &key);
#endif

    // The address of path (which may carry a query) on this server.
    QUrl url(const QString &pathAndQuery) const;
    void serve(const QString &path, const Reply &reply);
    void serve(const QString &path, int status, const QByteArray &body);

    QList<Request> requests;
    int requestCount(const QString &path) const;

    // A loopback port nobody listens on: connections are refused.
    static quint16 refusedPort();

private:
    void acceptConnections();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Reply &reply);
    void drip(QTcpSocket *socket, const QByteArray &body, int intervalMs);

    QTcpServer *server = nullptr;
    QString scheme = QStringLiteral("http");
    QHash<QString, Reply> replies;
    QHash<QTcpSocket *, QByteArray> pendingInput;
};
