/*
 * Gives every image in a document layout zero size and draws nothing, and passes the image's name
 * to a NotesDocument so the refusal is logged.
 */
#include "notes/RefusedImageHandler.h"

#include "notes/NotesDocument.h"

#include <QTextFormat>

RefusedImageHandler::RefusedImageHandler(QObject *parent)
    : QObject(parent)
{
}

QSizeF RefusedImageHandler::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    // Documents of any other class get the empty size without a report.
    if (auto *notes = qobject_cast<NotesDocument *>(document))
        notes->reportRefusedResource(QUrl(format.toImageFormat().name()));
    return {};
}

void RefusedImageHandler::drawObject(QPainter *, const QRectF &, QTextDocument *, int, const QTextFormat &) {}
