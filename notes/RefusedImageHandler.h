#pragma once

#include <QAbstractTextDocumentLayout>
#include <QObject>
#include <QTextObjectInterface>

// Stands in for Qt's image handler in a document layout: an image takes no
// room and draws nothing. Qt's own handler loads a missing image straight
// from its name (a local path, or a "//host/share" path that makes Windows
// sign in to that host), whatever the document's resource loader says.
class RefusedImageHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit RefusedImageHandler(QObject *parent = nullptr);

    QSizeF intrinsicSize(QTextDocument *document, int positionInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int positionInDocument,
        const QTextFormat &format) override;
};
