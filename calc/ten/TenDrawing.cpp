/*
 * Decodes a picture by its content and turns it into a pixmap, or returns a null pixmap when
 * decoding fails.
 */
#include "calc/ten/TenDrawing.h"

#include <QImage>
#include <QImageReader>

QPixmap loadTenDrawing(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image);
}
