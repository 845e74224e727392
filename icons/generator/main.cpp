// Draws the KESTRIVA icon, a yellow hexagon bearing "KSV" in black, at the
// tray size and at the larger sizes of a desktop icon, and writes the images
// as RGBA PNG files into the folder given on the command line.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>
#include <QtMath>

namespace {

const QColor kYellow(0xff, 0xeb, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);
const QString kWord = QStringLiteral("KSV");
constexpr double kOutlineShare = 0.045; // outline width as a share of the size
constexpr double kTextWidthShare = 0.70; // width of the word as a share of the size

struct IconFile
{
    int size;
    const char *name;
};

const IconFile kFiles[] = {
    { 32, "tray_icon.png" },
    { 48, "kestriva_48.png" },
    { 64, "kestriva_64.png" },
    { 128, "kestriva_128.png" },
    { 256, "kestriva_256.png" },
};

// A regular hexagon with flat top and bottom edges, filling the width.
QPolygonF hexagon(double size)
{
    const double centre = size / 2.0;
    const double radius = size / 2.0 - size * kOutlineShare / 2.0 - 0.5;
    QPolygonF points;
    for (int corner = 0; corner < 6; ++corner) {
        const double angle = qDegreesToRadians(60.0 * corner);
        points << QPointF(centre + radius * qCos(angle), centre + radius * qSin(angle));
    }
    return points;
}

// The word as an outline scaled to a fixed share of the icon's width, so its
// size does not depend on the installed font's metrics.
QPainterPath word(double size)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, kWord);
    const QRectF bounds = path.boundingRect();
    const double scale = size * kTextWidthShare / bounds.width();
    QTransform transform;
    transform.translate(size / 2.0, size / 2.0);
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform.map(path);
}

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBlack, size * kOutlineShare));
    painter.setBrush(kYellow);
    painter.drawPolygon(hexagon(size));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlack);
    painter.drawPath(word(size));
    painter.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: kestriva_icon_generator <output folder>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const IconFile &file : kFiles) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(file.name);
        if (!drawIcon(file.size).save(path, "PNG")) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
