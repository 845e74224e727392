#pragma once

#include <QPixmap>
#include <QString>

// Reads a picture from path (a file or a resource), recognising its format
// from the content whatever the file name suggests. A null pixmap when the
// file is missing, empty or not a picture.
QPixmap loadTenDrawing(const QString &path);
