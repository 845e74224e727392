/*
 * Serves scripted HTTP replies on the loopback interface for tests. listen or listenTls creates
 * the server and connects new connections to acceptConnections, which wires each socket to
 * onReadyRead. onReadyRead gathers that socket's bytes in pendingInput until the blank line that
 * ends the headers. It then records the parsed request in requests and passes the reply registered
 * for the path, or a 404, to answer. answer writes the status line and headers, then sends the
 * body as the reply's Delivery says, using single-shot timers owned by the socket; drip sends one
 * byte per tick. A path must be given to serve before its request arrives.
 */
#include "LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#if QT_CONFIG(ssl)
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#endif

namespace {
// Gap between the first and second quarter of a paused or stalled body.
constexpr int kPieceIntervalMs = 250;

// Statuses other than these three get the placeholder phrase "Status"; the number in the status
// line is still the real one.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer(QObject *parent)
    : QObject(parent)
{
}

bool LoopbackHttpServer::listen()
{
    server = new QTcpServer(this);
    connect(server, &QTcpServer::pendingConnectionAvailable, this, &LoopbackHttpServer::acceptConnections);
    // No port is given, so the system picks a free one; url reads it back through serverPort.
    return server->listen(QHostAddress::LocalHost);
}

#if QT_CONFIG(ssl)
bool LoopbackHttpServer::listenTls(const QSslCertificate &certificate, const QSslKey &key)
{
    auto *sslServer = new QSslServer(this);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    // With VerifyNone, the server does not ask clients for a certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    sslServer->setSslConfiguration(configuration);
    // Both schemes keep the server in the same member, so acceptConnections and url work alike;
    // scheme switches the address url builds to https.
    server = sslServer;
    scheme = QStringLiteral("https");
    connect(server, &QTcpServer::pendingConnectionAvailable, this, &LoopbackHttpServer::acceptConnections);
    return server->listen(QHostAddress::LocalHost);
}
#endif

QUrl LoopbackHttpServer::url(const QString &pathAndQuery) const
{
    return QUrl(
        QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(server->serverPort()).arg(pathAndQuery));
}

// A later serve for the same path replaces the earlier reply. Paths are matched without their
// query.
void LoopbackHttpServer::serve(const QString &path, const Reply &reply) { replies.insert(path, reply); }

void LoopbackHttpServer::serve(const QString &path, int status, const QByteArray &body)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    serve(path, reply);
}

int LoopbackHttpServer::requestCount(const QString &path) const
{
    int count = 0;
    for (const Request &request : requests)
        count += request.path == path ? 1 : 0;
    return count;
}

// Binds a free port and releases it at once, so connections to it are refused unless something
// else takes it meanwhile.
quint16 LoopbackHttpServer::refusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LoopbackHttpServer::acceptConnections()
{
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        // The server owns the sockets, so any socket still open when it is destroyed goes with it.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Drops the socket's buffered input when the socket is deleted, so a freed pointer never
        // stays behind as a key.
        connect(socket, &QObject::destroyed, this, [this, socket] { pendingInput.remove(socket); });
        // Bytes may have arrived before readyRead was connected; reading them now keeps the
        // request from waiting for a signal that may not come.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void LoopbackHttpServer::onReadyRead(QTcpSocket *socket)
{
    // Keeps a partial request across calls until the header end arrives.
    QByteArray &input = pendingInput[socket];
    input += socket->readAll();
    const int headerEnd = input.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    const QList<QByteArray> lines = input.left(headerEnd).split('\n');
    // Anything after the headers is thrown away, so request bodies are ignored.
    input.clear();
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    Request request;
    request.method = requestLine.value(0);
    // Example: "GET /v/Setup.zip?x=1 HTTP/1.1" gives method GET, path /v/Setup.zip and query x=1.
    const QUrl target(QString::fromLatin1(requestLine.value(1)));
    request.path = target.path();
    request.query = QUrlQuery(target);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        // Lines without a colon, or starting with one, are skipped. trimmed also strips the
        // carriage return left by splitting on '\n'.
        if (colon > 0)
            request.headers.insert(
                lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    requests.append(request);

    Reply notFound;
    notFound.status = 404;
    notFound.body = "no such file";
    // A path never given to serve gets 404 with the body "no such file".
    answer(socket, replies.value(request.path, notFound));
}

void LoopbackHttpServer::answer(QTcpSocket *socket, const Reply &reply)
{
    // The connection stays open with no reply until the client or the server's destruction closes
    // it.
    if (reply.delivery == Delivery::NeverAnswered)
        return;

    QByteArray head
        = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: application/octet-stream\r\n";
    // Example: a 10-byte body with announcedLength 1000 is sent as "Content-Length: 1000" but only
    // 10 bytes follow.
    const qint64 announcedLength = reply.announcedLength >= 0 ? reply.announcedLength : reply.body.size();
    if (reply.sendContentLength)
        head += "Content-Length: " + QByteArray::number(announcedLength) + "\r\n";
    head += "Connection: close\r\n\r\n";

    if (reply.delivery == Delivery::DripFed) {
        socket->write(head);
        socket->flush();
        drip(socket, reply.body, reply.dripIntervalMs);
        return;
    }

    if (reply.delivery == Delivery::Whole) {
        socket->write(head + reply.body);
        socket->disconnectFromHost();
        return;
    }

    // The first half goes out in two pieces a little apart, so the client
    // reports progress before the pause (it reports at most every 100 ms).
    const int quarter = reply.body.size() / 4;
    // Example: a 10-byte body gives quarter 2 and half 4. Bytes 0–1 go with the head, bytes 2–3
    // follow 250 ms later, and bytes 4–9 follow pauseMs after that.
    const int half = quarter * 2;
    socket->write(head + reply.body.left(quarter));
    socket->flush();
    const QByteArray secondQuarter = reply.body.mid(quarter, half - quarter);
    const QByteArray rest = reply.body.mid(half);
    const bool stall = reply.delivery == Delivery::StalledHalfway;
    const int pauseMs = reply.pauseMs;
    // The timers are owned by the socket, so they are dropped if the socket is deleted first, and
    // the lambdas never touch a freed socket.
    QTimer::singleShot(kPieceIntervalMs, socket, [socket, secondQuarter, rest, stall, pauseMs] {
        socket->write(secondQuarter);
        socket->flush();
        // StalledHalfway stops here and leaves the connection open with half the body sent.
        if (stall)
            return;
        QTimer::singleShot(pauseMs, socket, [socket, rest] {
            socket->write(rest);
            socket->disconnectFromHost();
        });
    });
}

void LoopbackHttpServer::drip(QTcpSocket *socket, const QByteArray &body, int intervalMs)
{
    // Ends the drip once every byte has gone out. A reply with an empty body is closed right after
    // its head.
    if (body.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    // Each step copies what remains and sends one byte per interval, so a 5-byte body takes about
    // five intervals.
    QTimer::singleShot(intervalMs, socket, [this, socket, body, intervalMs] {
        socket->write(body.left(1));
        socket->flush();
        drip(socket, body.mid(1), intervalMs);
    });
}
