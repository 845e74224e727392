/*
 * Fetches one request while enforcing a byte limit, a stall timeout and an overall deadline,
 * keeping the bytes in memory or writing them to a sink. start wires the reply's signals. The
 * header and data handlers check each arrival against the limit. Every breach goes through refuse,
 * which records the first failure and aborts later. The reply's finished signal always ends the
 * run and emits finished.
 */
#include "network/BoundedDownload.h"

#include <cerrno>

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {
// Read in pieces of this size, so that a burst of data is never taken in
// one allocation larger than the limit allows.
constexpr qint64 kChunkBytes = 64 * 1024;

QString bytesText(qint64 bytes) { return QString::number(bytes) + QStringLiteral(" bytes"); }
} // namespace

BoundedDownload::BoundedDownload(QNetworkAccessManager *network, const QNetworkRequest &request,
    const Limits &limits, QIODevice *sink, QObject *parent)
    : QObject(parent)
    , network(network)
    , request(request)
    , bounds(limits)
    , sink(sink)
    , deadline(new QTimer(this))
{
    // The transfer timeout makes Qt abort a reply that stalls, and that abort surfaces as a
    // network error. The deadline timer instead bounds the whole run.
    this->request.setTransferTimeout(bounds.transferTimeoutMs);
    deadline->setSingleShot(true);
    deadline->setInterval(bounds.deadlineMs);
    connect(deadline, &QTimer::timeout, this, [this] {
        refuse(Failure::DeadlinePassed,
            QStringLiteral("no complete answer within ") + QString::number(bounds.deadlineMs)
                + QStringLiteral(" ms"));
    });
}

BoundedDownload::~BoundedDownload()
{
    // A reply still running must not report into a download that is gone.
    if (reply) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void BoundedDownload::start()
{
    reply = network->get(request);
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedDownload::checkAnnouncedSize);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedDownload::takeArrivedBytes);
    connect(reply, &QNetworkReply::downloadProgress, this, &BoundedDownload::progress);
    connect(reply, &QNetworkReply::finished, this, &BoundedDownload::onReplyFinished);
    // The deadline counts from sending the request, not from construction.
    deadline->start();
}

void BoundedDownload::cancel()
{
    if (reply && !reply->isFinished())
        reply->abort();
}

QString BoundedDownload::logText() const
{
    const QString address = request.url().toString(QUrl::RemoveQuery);
    if (failureKind == Failure::None)
        return QStringLiteral("received ") + bytesText(receivedCount) + QStringLiteral(" from ") + address;
    return address + QStringLiteral(": ") + errorMessage;
}

void BoundedDownload::checkAnnouncedSize()
{
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // A missing Content-Length passes this check, and the byte count in takeArrivedBytes still
    // enforces the limit.
    if (announced.isValid() && announced.toLongLong() > bounds.maxBytes)
        refuse(Failure::TooLarge,
            QStringLiteral("the server announces ") + bytesText(announced.toLongLong())
                + QStringLiteral(", more than the limit of ") + bytesText(bounds.maxBytes));
}

void BoundedDownload::takeArrivedBytes()
{
    while (failureKind == Failure::None && reply->bytesAvailable() > 0) {
        const QByteArray chunk = reply->read(kChunkBytes);
        // The check runs before counting or storing. With a limit of 100 and 90 bytes received, a
        // 20-byte chunk is refused and nothing past 90 is kept.
        if (receivedCount + chunk.size() > bounds.maxBytes) {
            refuse(Failure::TooLarge,
                QStringLiteral("the answer is larger than the limit of ") + bytesText(bounds.maxBytes));
            return;
        }
        receivedCount += chunk.size();
        if (!sink) {
            received.append(chunk);
            continue;
        }
        // errno is cleared so that only this write's error is reported. If the write set none, the
        // device's own errorString is used.
        errno = 0;
        const qint64 written = sink->write(chunk);
        if (written != chunk.size()) {
            const int writeErrno = errno;
            QString reason = sink->errorString();
            if (writeErrno != 0)
                reason = qt_error_string(writeErrno);
            refuse(Failure::WriteFailed, reason);
            return;
        }
    }
}

void BoundedDownload::refuse(Failure failure, const QString &text)
{
    // Only the first failure is kept. Later ones, and any that arrive after the reply is gone, are
    // ignored.
    if (!reply || failureKind != Failure::None)
        return;
    failureKind = failure;
    errorMessage = text;
    // Aborted from the event loop: Qt does not expect a reply to be aborted
    // from inside its own header or data signals.
    QTimer::singleShot(0, this, [this] {
        if (reply)
            reply->abort();
    });
}

void BoundedDownload::onReplyFinished()
{
    deadline->stop();
    if (failureKind == Failure::None && reply->error() == QNetworkReply::NoError)
        takeArrivedBytes();
    // An abort started by refuse also leaves an error on the reply. Because failureKind is already
    // set, the refusal's own message survives.
    if (failureKind == Failure::None && reply->error() != QNetworkReply::NoError) {
        failureKind = Failure::Network;
        errorMessage = reply->errorString();
    }
    // Disconnecting stops the dying reply from calling back. Nulling reply makes cancel, the
    // destructor and any pending abort skip it.
    reply->disconnect(this);
    reply->deleteLater();
    reply = nullptr;
    emit finished();
}
