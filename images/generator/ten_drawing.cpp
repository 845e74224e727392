// Paints the bending drawing of a U-shaped tubular element (ТЭН) that the
// "ТЭН" tab shows: the element with its tube diameter D, the distance A
// between the axes of its legs and its inner bend radius R, dimensioned, and
// the table of bending limits per tube diameter. The picture is saved as a
// JPEG of 787 × 764 pixels under the file name given on the command line.
// Build and run instructions: CMakeLists.txt and README.md beside this file.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QStringList>
#include <QtMath>

#include <cstdio>

namespace {

// Every other coordinate in this file is an absolute pixel on this canvas. Changing the size
// therefore means moving each element by hand.
constexpr int kImageWidth = 787;
constexpr int kImageHeight = 764;
// JPEG quality on Qt's 0–100 scale, passed to QImage::save in main.
constexpr int kJpegQuality = 92;

const QColor kInk(0x1a, 0x1a, 0x1a);
const QColor kTubeFill(0xe4, 0xe8, 0xec);
const QColor kFittingFill(0xc4, 0xc9, 0xcf);
const QColor kHeaderFill(0xee, 0xee, 0xee);
const QString kFontFamily = QStringLiteral("DejaVu Sans");

// The element as drawn, in pixels (the drawing is not to scale).
constexpr double kAxisX = 250.0; // symmetry axis of the element
// Centre of the half ring that joins the legs. The straight legs run from kTubeTopY down to this
// height.
constexpr double kBendCentreY = 370.0;
constexpr double kTubeDiameter = 40.0;
constexpr double kInnerRadius = 70.0;
// Radius of the tube's centre line: 70 + 40/2 = 90. The leg axes therefore sit at x = 160 and x =
// 340, and A is drawn 180 px wide.
constexpr double kAxisRadius = kInnerRadius + kTubeDiameter / 2.0;
// Outer edge of the bend: 70 + 40 = 110, so the U spans x = 140 to 360.
constexpr double kOuterRadius = kInnerRadius + kTubeDiameter;
constexpr double kTubeTopY = 200.0;
// Arrowhead length along its direction, and half its width across it, in pixels.
constexpr double kArrowLength = 12.0;
constexpr double kArrowHalfWidth = 3.5;

// Every text uses one family at a pixel size, so the layout does not follow screen DPI. If the
// family is missing, Qt substitutes another one and text widths may change.
QFont font(int pixelSize, bool bold = false, bool italic = false)
{
    QFont f(kFontFamily);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QPen thinPen() { return QPen(kInk, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin); }

// Heavier pen for visible outlines. Its miter joins keep the corners of the tube and fittings
// sharp.
QPen outlinePen() { return QPen(kInk, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin); }

QPen axisPen()
{
    // Dash lengths are in units of the pen width, so this 18-4-2-4 long-dash-dot pattern scales
    // with the 0.9 px pen.
    QPen pen(kInk, 0.9, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({ 18, 4, 2, 4 });
    return pen;
}

// A filled arrowhead whose tip touches `tip`, pointing along `direction`.
void drawArrowHead(QPainter &p, QPointF tip, QPointF direction)
{
    // direction must be non-zero. It is normalised, so (1, 0) and (5, 0) give the same 12 × 7 px
    // head.
    const double length = std::hypot(direction.x(), direction.y());
    const QPointF unit = direction / length;
    const QPointF normal(-unit.y(), unit.x());
    const QPointF base = tip - unit * kArrowLength;
    // save/restore leaves the caller's pen and brush as they were, so the thin pen stays set for
    // lines drawn after the head.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({ tip, base + normal * kArrowHalfWidth, base - normal * kArrowHalfWidth }));
    p.restore();
}

// The outline of the U: two straight legs joined by a half ring below.
QPainterPath tubePath()
{
    const double leftOuter = kAxisX - kOuterRadius;
    const double leftInner = kAxisX - kInnerRadius;
    const double rightInner = kAxisX + kInnerRadius;
    const double rightOuter = kAxisX + kOuterRadius;
    const QRectF outerCircle(
        kAxisX - kOuterRadius, kBendCentreY - kOuterRadius, 2 * kOuterRadius, 2 * kOuterRadius);
    const QRectF innerCircle(
        kAxisX - kInnerRadius, kBendCentreY - kInnerRadius, 2 * kInnerRadius, 2 * kInnerRadius);

    QPainterPath path;
    // One closed loop: down the left outer edge, round the outer half circle, up the right outer
    // edge, across the top, down the right inner edge, back round the inner half circle, and up
    // the left inner edge. The fill covers only the tube wall.
    path.moveTo(leftOuter, kTubeTopY);
    path.lineTo(leftOuter, kBendCentreY);
    // The arc starts at 180° and sweeps +180°, which runs counter-clockwise on screen through the
    // bottom. It joins the left outer point to the right outer point along the lower half.
    path.arcTo(outerCircle, 180.0, 180.0);
    path.lineTo(rightOuter, kTubeTopY);
    path.lineTo(rightInner, kTubeTopY);
    path.lineTo(rightInner, kBendCentreY);
    // The inner arc goes back the other way, from 0° by −180°, so the outline never crosses
    // itself.
    path.arcTo(innerCircle, 0.0, -180.0);
    path.lineTo(leftInner, kTubeTopY);
    path.closeSubpath();
    return path;
}

// Terminal end of one leg: sealing bead, contact rod with washer and nut,
// and the mounting fitting on the tube.
void drawTerminal(QPainter &p, double axisX)
{
    // The parts stack upward from kTubeTopY: the bead spans 0–10 px, the rod reaches 68 px, the
    // washer spans 27–32 px and the nut spans 32–46 px. Later rectangles paint over the rod.
    p.setPen(outlinePen());
    p.setBrush(Qt::white);
    p.drawRect(QRectF(axisX - 11, kTubeTopY - 10, 22, 10)); // sealing bead
    p.setBrush(kTubeFill);
    p.drawRect(QRectF(axisX - 4, kTubeTopY - 68, 8, 58)); // contact rod
    p.setBrush(kFittingFill);
    p.drawRect(QRectF(axisX - 15, kTubeTopY - 32, 30, 5)); // washer
    p.drawRect(QRectF(axisX - 13, kTubeTopY - 46, 26, 14)); // nut
    p.setPen(thinPen());
    p.drawLine(QLineF(axisX - 6, kTubeTopY - 46, axisX - 6, kTubeTopY - 32));
    p.drawLine(QLineF(axisX + 6, kTubeTopY - 46, axisX + 6, kTubeTopY - 32));

    // Fitting: a hexagon seen from the side over a threaded collar.
    p.setPen(outlinePen());
    p.setBrush(kFittingFill);
    // The fitting starts 20 px below the tube top. It is drawn after tubePath, so it covers the
    // leg.
    const double fittingTop = kTubeTopY + 20;
    p.drawRect(QRectF(axisX - 34, fittingTop, 68, 22));
    p.drawRect(QRectF(axisX - 27, fittingTop + 22, 54, 16));
    p.setPen(thinPen());
    p.drawLine(QLineF(axisX - 17, fittingTop, axisX - 17, fittingTop + 22));
    p.drawLine(QLineF(axisX + 17, fittingTop, axisX + 17, fittingTop + 22));
    // Thread lines are drawn every 4 px at +25, +29, +33 and +37, each rising 2 px to the right.
    // All of them stay inside the collar, which ends at +38.
    for (double y = fittingTop + 25; y < fittingTop + 38; y += 4)
        p.drawLine(QLineF(axisX - 27, y, axisX + 27, y - 2));
}

void drawAxes(QPainter &p)
{
    p.setPen(axisPen());
    p.setBrush(Qt::NoBrush);
    QPainterPath axis;
    // The tube's centre line starts at y = 100, above the terminals, so the leg axes that A is
    // measured between stay visible.
    axis.moveTo(kAxisX - kAxisRadius, 100);
    axis.lineTo(kAxisX - kAxisRadius, kBendCentreY);
    axis.arcTo(QRectF(kAxisX - kAxisRadius, kBendCentreY - kAxisRadius, 2 * kAxisRadius, 2 * kAxisRadius),
        180.0, 180.0);
    axis.lineTo(kAxisX + kAxisRadius, 100);
    p.drawPath(axis);
    // The vertical symmetry axis ends 8 px below the outer bend (370 + 110 + 8 = 488). The
    // horizontal line through the bend centre extends 14 px past both outer edges.
    p.drawLine(QLineF(kAxisX, 126, kAxisX, kBendCentreY + kOuterRadius + 8));
    p.drawLine(QLineF(kAxisX - kOuterRadius - 14, kBendCentreY, kAxisX + kOuterRadius + 14, kBendCentreY));
}

void drawDimensionA(QPainter &p)
{
    // Placed at y = 112, just below the axis lines that start at y = 100, so the outward arrows
    // touch both leg centre lines.
    const double y = 112;
    const QPointF left(kAxisX - kAxisRadius, y);
    const QPointF right(kAxisX + kAxisRadius, y);
    p.setPen(thinPen());
    p.drawLine(left, right);
    drawArrowHead(p, left, QPointF(-1, 0));
    drawArrowHead(p, right, QPointF(1, 0));
    p.setFont(font(20, true, true));
    p.drawText(QRectF(kAxisX - 40, y - 30, 80, 26), Qt::AlignCenter, QStringLiteral("A"));
}

void drawDimensionD(QPainter &p)
{
    // D is measured on the left leg, with the outer edge at x = 140 and the inner edge at x = 180.
    // Both arrows point into the wall from outside it.
    const double y = 300;
    const double outer = kAxisX - kOuterRadius;
    const double inner = kAxisX - kInnerRadius;
    p.setPen(thinPen());
    p.drawLine(QLineF(outer - 52, y, inner + 34, y));
    drawArrowHead(p, QPointF(outer, y), QPointF(1, 0));
    drawArrowHead(p, QPointF(inner, y), QPointF(-1, 0));
    p.setFont(font(20, true, true));
    p.drawText(QRectF(outer - 56, y - 28, 40, 26), Qt::AlignCenter, QStringLiteral("D"));
}

void drawDimensionR(QPainter &p)
{
    // 45° points down and to the right on screen because y grows downward. The line ends on the
    // inner arc, 70 px from the centre.
    const double angle = qDegreesToRadians(45.0);
    const QPointF centre(kAxisX, kBendCentreY);
    const QPointF direction(std::cos(angle), std::sin(angle));
    const QPointF onArc = centre + direction * kInnerRadius;
    p.setPen(thinPen());
    p.drawLine(centre, onArc);
    drawArrowHead(p, onArc, direction);
    // drawArrowHead restores the previous brush, so the brush for the centre dot is set here.
    p.setBrush(kInk);
    p.drawEllipse(centre, 2.2, 2.2);
    p.setFont(font(20, true, true));
    p.drawText(QRectF(kAxisX + 3, kBendCentreY + 40, 22, 24), Qt::AlignCenter, QStringLiteral("R"));
}

void drawCrossSection(QPainter &p)
{
    // The section stands apart from the element's constants. Its D arrows follow the same
    // convention as on the leg, pointing inward at the 42 px ring.
    const QPointF centre(640, 420);
    const double radius = 42;
    p.setFont(font(15, true));
    p.setPen(kInk);
    p.drawText(QRectF(520, 338, 240, 22), Qt::AlignCenter, QStringLiteral("Сечение трубки"));

    p.setPen(outlinePen());
    p.setBrush(kFittingFill);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(QColor(0xf6, 0xf1, 0xe4)); // periclase filler
    p.drawEllipse(centre, radius - 5, radius - 5);
    p.setPen(thinPen());
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 12, 12); // heating spiral
    p.drawEllipse(centre, 7, 7);

    const double y = centre.y();
    p.drawLine(QLineF(centre.x() - radius - 40, y, centre.x() + radius + 40, y));
    drawArrowHead(p, QPointF(centre.x() - radius, y), QPointF(1, 0));
    drawArrowHead(p, QPointF(centre.x() + radius, y), QPointF(-1, 0));
    p.setFont(font(20, true, true));
    p.drawText(QRectF(centre.x() + radius + 14, y - 28, 30, 26), Qt::AlignCenter, QStringLiteral("D"));
}

void drawLegend(QPainter &p)
{
    const double left = 490;
    double y = 92;
    p.setPen(kInk);
    p.setFont(font(16, true));
    p.drawText(QPointF(left, y + 16), QStringLiteral("Обозначения"));
    // Lines are placed by advancing y: 34 px after the heading, 24 px per line, and 12 px more
    // before the formula.
    y += 34;
    const QStringList lines = {
        QStringLiteral("D — наружный диаметр трубки"),
        QStringLiteral("A — расстояние между осями"),
        QStringLiteral("      ветвей ТЭНа"),
        QStringLiteral("R — внутренний радиус гиба,"),
        QStringLiteral("      от R\u00A0min до R\u00A0max"),
    };
    p.setFont(font(15));
    for (const QString &line : lines) {
        p.drawText(QPointF(left, y + 15), line);
        y += 24;
    }
    y += 12;
    p.setFont(font(16, true));
    // The leg axes lie R + D/2 from the symmetry axis, so A = 2·(R + D/2) = 2·R + D. With the
    // drawing's numbers this is 2·70 + 40 = 180.
    p.drawText(QPointF(left, y + 16), QStringLiteral("A = 2·R + D"));
}

void drawCell(QPainter &p, const QRectF &cell, const QString &text, const QFont &cellFont, bool header)
{
    p.setPen(QPen(kInk, 1.2));
    // Each cell is filled and outlined, and its text is centred and wrapped. Header cells get the
    // grey fill.
    p.setBrush(header ? kHeaderFill : Qt::white);
    p.drawRect(cell);
    p.setFont(cellFont);
    p.drawText(cell, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void drawLimitsTable(QPainter &p)
{
    const double left = 30;
    const double top = 516;
    const double headerHeight = 46;
    const double rowHeight = 30;
    // Column widths total 91 + 6·106 = 727 px, spanning x = 30 to 757, which leaves 30 px margins
    // in the 787 px image.
    const QList<double> widths = { 91, 106, 106, 106, 106, 106, 106 };
    const QStringList headers = {
        QStringLiteral("D, мм"),
        QStringLiteral("R min, мм"),
        QStringLiteral("Шаг R, мм"),
        QStringLiteral("R max, мм"),
        QStringLiteral("A min, мм"),
        QStringLiteral("Шаг A, мм"),
        QStringLiteral("A max, мм"),
    };
    // Each row holds only the values of columns 0, 4 and 6, in that order. perRowColumns maps the
    // row's i-th entry to its column.
    const QList<QStringList> rows = {
        { QStringLiteral("10"), QStringLiteral("27"), QStringLiteral("64") },
        { QStringLiteral("13"), QStringLiteral("30"), QStringLiteral("67") },
        { QStringLiteral("16"), QStringLiteral("33"), QStringLiteral("70") },
    };

    p.setPen(kInk);
    p.setFont(font(16, true));
    p.drawText(QPointF(left, top - 10), QStringLiteral("Допустимые параметры гибки"));

    // Holds the left edge of each column plus the right edge of the last one, eight values in all.
    QList<double> x = { left };
    for (double width : widths)
        x.append(x.last() + width);
    for (int column = 0; column < headers.size(); ++column)
        drawCell(
            p, QRectF(x[column], top, widths[column], headerHeight), headers[column], font(14, true), true);

    const double bodyTop = top + headerHeight;
    const QFont cellFont = font(16);
    // Columns that vary per diameter: D, A min and A max.
    const QList<int> perRowColumns = { 0, 4, 6 };
    for (int row = 0; row < rows.size(); ++row) {
        for (int i = 0; i < perRowColumns.size(); ++i) {
            const int column = perRowColumns[i];
            drawCell(p, QRectF(x[column], bodyTop + row * rowHeight, widths[column], rowHeight), rows[row][i],
                cellFont, false);
        }
    }
    // Columns common to every diameter span the three rows.
    const double bodyHeight = rows.size() * rowHeight;
    // The shared columns 1, 2, 3 and 5 are drawn once, at the full body height of 3 · 30 = 90 px,
    // which makes them look like merged cells.
    const QList<QPair<int, QString>> common = {
        { 1, QStringLiteral("8,5") },
        { 2, QStringLiteral("0,25") },
        { 3, QStringLiteral("27") },
        { 5, QStringLiteral("0,5") },
    };
    for (const auto &[column, text] : common)
        drawCell(p, QRectF(x[column], bodyTop, widths[column], bodyHeight), text, cellFont, false);

    // The heavier frame is drawn last, so the thinner cell borders cannot paint over it.
    p.setPen(QPen(kInk, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(left, top, x.last() - left, headerHeight + bodyHeight));
}

void drawNote(QPainter &p)
{
    p.setPen(kInk);
    p.setFont(font(15, true));
    p.drawText(QPointF(30, 682), QStringLiteral("Примечание."));
    // Non-breaking spaces keep "A min" on one line.
    p.setFont(font(15));
    p.drawText(QRectF(30, 688, 727, 48), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QStringLiteral("Если требуется межосевое расстояние A меньше A\u00A0min, указанного в таблице, "
                       "проконсультируйтесь с производителем ТЭН."));
    p.setFont(font(13, false, true));
    // The scale remark is right-aligned in a strip from y = 728 to 748, inside the page frame that
    // ends at y = 756.
    p.drawText(QRectF(30, 728, 727, 20), Qt::AlignRight | Qt::AlignVCenter,
        QStringLiteral("Размеры в миллиметрах. Изображение без соблюдения масштаба."));
}

QImage paintDrawing()
{
    // An opaque format filled white, since the result is saved as JPEG.
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The page frame is inset 8 px on every side. The title sits in a 36 px band under it, above a
    // rule at y = 60.
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(8, 8, kImageWidth - 16, kImageHeight - 16));
    p.setFont(font(21, true));
    p.drawText(QRectF(8, 16, kImageWidth - 16, 36), Qt::AlignCenter,
        QStringLiteral("ТЭН U-образный: параметры гибки"));
    p.setPen(QPen(kInk, 1.2));
    p.drawLine(QLineF(8, 60, kImageWidth - 8, 60));

    // The tube is filled first. Terminals and fittings then cover its leg tops, and the thin axes
    // and dimensions go over both.
    p.setPen(outlinePen());
    p.setBrush(kTubeFill);
    p.drawPath(tubePath());
    // The terminals sit on the leg axes, x = 250 ∓ 90.
    drawTerminal(p, kAxisX - kAxisRadius);
    drawTerminal(p, kAxisX + kAxisRadius);
    drawAxes(p);
    drawDimensionA(p);
    drawDimensionD(p);
    drawDimensionR(p);
    drawLegend(p);
    drawCrossSection(p);
    drawLimitsTable(p);
    drawNote(p);
    p.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    // Falls back to the offscreen platform so the tool runs without a display, but keeps any
    // platform set explicitly. This must happen before QGuiApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A wrong argument count returns 2 and a failed save returns 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: ten_drawing <output file>\n");
        return 2;
    }
    // The format is forced to JPEG whatever extension the file name has.
    if (!paintDrawing().save(QString::fromLocal8Bit(argv[1]), "JPEG", kJpegQuality)) {
        std::fprintf(stderr, "❌ could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("✅ wrote %s\n", argv[1]);
    return 0;
}
