// Draws the program's pictures and writes them as PNG files into the folder given (the
// shipped ones live in res/artwork/). The program loads them from its resources instead of
// drawing them, or asking the desktop's icon theme, at every start.
//
//   q5_artwork OUTDIR
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// Icons are drawn on a 24 x 24 grid and written at 24 and 48 pixels ("name.png", "name@2x.png").
using Drawing = std::function<void(QPainter&)>;

// Shared palette: ink for outlines, paper for sheet faces, and fills for the folder, the blue
// shapes, the connected plug and the red pin and cross.
const QColor kInk(0x30, 0x3a, 0x48);
const QColor kPaper(0xfa, 0xfb, 0xfc);
const QColor kBlue(0x2f, 0x6d, 0xb5);
const QColor kFolder(0xe0, 0xb0, 0x4c);
const QColor kGreen(0x2e, 0x9a, 0x4c);
const QColor kRed(0xc8, 0x3a, 0x2e);

// Outline pen used by most icons. The width is in grid units, so under the painter's scale it
// doubles in the @2x image.
QPen Ink(qreal width = 1.5) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A page with its top right corner cut. The outline runs across the cut from (14.5, 2.5) to (19.5,
// 7.5), and the polyline draws the fold's inner edge.
void Sheet(QPainter& p)
{
    QPainterPath sheet;
    sheet.moveTo(5, 2.5);
    sheet.lineTo(14.5, 2.5);
    sheet.lineTo(19.5, 7.5);
    sheet.lineTo(19.5, 21.5);
    sheet.lineTo(5, 21.5);
    sheet.closeSubpath();
    p.setPen(Ink());
    p.setBrush(kPaper);
    p.drawPath(sheet);
    p.drawPolyline(QPolygonF({QPointF(14.5, 2.5), QPointF(14.5, 7.5), QPointF(19.5, 7.5)}));
}

// The back panel with its tab is painted a shade darker (darker(115)), and the front is drawn over
// it. The front is a slanted quad reaching x 22.5 when open, or a rectangle flush with the back
// when closed.
void Folder(QPainter& p, bool open)
{
    p.setPen(Ink());
    p.setBrush(kFolder.darker(115));
    QPainterPath back;
    back.moveTo(2.5, 19.5);
    back.lineTo(2.5, 5.5);
    back.lineTo(8.5, 5.5);
    back.lineTo(10.5, 7.5);
    back.lineTo(20.5, 7.5);
    back.lineTo(20.5, 19.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(kFolder);
    if (open)
        p.drawPolygon(QPolygonF({QPointF(2.5, 19.5), QPointF(6, 11), QPointF(22.5, 11), QPointF(20.5, 19.5)}));
    else
        p.drawRect(QRectF(2.5, 10, 18, 9.5));
}

// The two arrows mirror each other across x = 12. Back starts at (19, 18), ends at (6, 8) and
// points left. The other starts at (5, 18), ends at (18, 8) and points right.
void Arrow(QPainter& p, bool back)
{
    p.setPen(QPen(kBlue, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath curve;
    if (back) {
        curve.moveTo(19, 18);
        curve.cubicTo(19, 10, 14, 8, 6, 8);
        p.drawPath(curve);
        p.drawPolyline(QPolygonF({QPointF(10, 4), QPointF(6, 8), QPointF(10, 12)}));
    } else {
        curve.moveTo(5, 18);
        curve.cubicTo(5, 10, 10, 8, 18, 8);
        p.drawPath(curve);
        p.drawPolyline(QPolygonF({QPointF(14, 4), QPointF(18, 8), QPointF(14, 12)}));
    }
}

void Unit(QPainter& p)
{
    // A rack unit: a front panel with a row of faders.
    p.setPen(Ink());
    p.setBrush(QColor(0x4a, 0x5a, 0x70));
    p.drawRoundedRect(QRectF(2.5, 6.5, 19, 11), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(QColor(0xd8, 0xe0, 0xea));
        // (i * 3) % 5 gives 0, 3, 1, 4, 2 for i = 0..4, so each knob sits at a different height
        // between y 9 and 13. Their x runs 5, 8.2, 11.4, 14.6, 17.8.
        p.drawRect(QRectF(5 + 3.2 * i, 9 + (i * 3) % 5, 2, 2));
    }
}

void Plug(QPainter& p, bool connected)
{
    p.setPen(Ink(1.5));
    p.setBrush(connected ? kGreen : QColor(0x90, 0x98, 0xa4));
    // Two plug halves; joined when connected, apart with a cross when not.
    const qreal gap = connected ? 0 : 3;
    // With gap 3, the halves move from x 3..11 and 13..21 out to 0..8 and 16..24. The two prong
    // lines stretch from 8 to 16 to bridge them.
    p.drawRoundedRect(QRectF(3 - gap, 8.5, 8, 7), 1.5, 1.5);
    p.drawRoundedRect(QRectF(13 + gap, 8.5, 8, 7), 1.5, 1.5);
    p.drawLine(QPointF(11 - gap, 10.5), QPointF(13 + gap, 10.5));
    p.drawLine(QPointF(11 - gap, 13.5), QPointF(13 + gap, 13.5));
    if (!connected) {
        // The red cross sits above the plug halves, in the square from (9, 3) to (15, 9).
        p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 3), QPointF(15, 9));
        p.drawLine(QPointF(15, 3), QPointF(9, 9));
    }
}

// Drawn in order: the paper feeding in on top, the grey body, then an output sheet over the body's
// lower part with one printed line.
void Printer(QPainter& p)
{
    p.setPen(Ink());
    p.setBrush(kPaper);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(QColor(0x8a, 0x96, 0xa6));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));
    p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
}

// An "i" in a blue disc: the dot and the rounded stem are both centred on x = 12.
void Info(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(10.6, 5.5, 2.8, 2.8));
    p.drawRoundedRect(QRectF(10.7, 10, 2.6, 8.5), 1, 1);
}

// A red push pin: standing in the board when pinned, lying on its side when not.
void Pin(QPainter& p, bool pinned)
{
    // Rotating -60° about the grid centre (12, 12) tips the whole pin over. The transform applies
    // only to this image's painter, which WriteIcon makes afresh for each scale.
    if (!pinned) {
        p.translate(12, 12);
        p.rotate(-60);
        p.translate(-12, -12);
    }
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    // The needle is one unit shorter when the pin lies down.
    p.drawLine(QPointF(12, 15), QPointF(12, pinned ? 22 : 21));
    p.setPen(Ink(1.2));
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(6.5, 12.5, 11, 3), 1, 1);
    p.drawRect(QRectF(9, 5.5, 6, 7));
    p.drawRoundedRect(QRectF(7.5, 2.5, 9, 3.5), 1, 1);
    // Only the standing pin gets the board line under its point.
    if (pinned) {
        p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 21.5), QPointF(18, 21.5));
    }
}

// Pairs a file base name with the drawing that produces it. In kIcons, "open" and "folder-open"
// use the same drawing.
struct Icon
{
    const char* name;
    Drawing draw;
};

const Icon kIcons[] = {
    {"new", [](QPainter& p) { Sheet(p); }},
    {"open", [](QPainter& p) { Folder(p, true); }},
    {"save",
     [](QPainter& p) {
         p.setPen(Ink());
         p.setBrush(kBlue);
         p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 1.5, 1.5);
         p.setBrush(kPaper);
         p.drawRect(QRectF(7.5, 3.5, 9, 6));
         p.drawRect(QRectF(6.5, 13.5, 11, 7));
     }},
    {"undo", [](QPainter& p) { Arrow(p, true); }},
    {"redo", [](QPainter& p) { Arrow(p, false); }},
    {"connect", [](QPainter& p) { Plug(p, true); }},
    {"disconnect", [](QPainter& p) { Plug(p, false); }},
    {"print", [](QPainter& p) { Printer(p); }},
    {"about", [](QPainter& p) { Info(p); }},
    {"folder-open", [](QPainter& p) { Folder(p, true); }},
    {"folder-closed", [](QPainter& p) { Folder(p, false); }},
    {"unit", [](QPainter& p) { Unit(p); }},
    {"pin-in", [](QPainter& p) { Pin(p, true); }},
    {"pin-out", [](QPainter& p) { Pin(p, false); }},
};

// Writes each icon at 24 and at 48 pixels. The drawing works in 24-unit coordinates, and the
// painter scale makes the second pass fill 48 × 48. The first failed save returns false, so the
// larger image is then not written.
bool WriteIcon(const QDir& out, const Icon& icon)
{
    for (const int scale : {1, 2}) {
        QImage picture(24 * scale, 24 * scale, QImage::Format_ARGB32_Premultiplied);
        // The transparent fill keeps everything outside the shapes see-through in the PNG.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        icon.draw(painter);
        // Ends painting before the image is saved.
        painter.end();
        const QString name = QString::fromLatin1(icon.name) + (scale == 1 ? QString() : QStringLiteral("@2x"));
        if (!picture.save(out.filePath(name + QStringLiteral(".png"))))
            return false;
    }
    return true;
}

// The application's own icon: four faders on a dark blue tile.
bool WriteApplicationIcon(const QDir& out)
{
    // The tile is designed on a 256-unit canvas and scaled to each size. At 32 pixels the factor
    // is 0.125, and the file is q530-32.png.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 256.0, size / 256.0);
        QLinearGradient background(0, 0, 0, 256);
        background.setColorAt(0, QColor(0x2c, 0x48, 0x78));
        background.setColorAt(1, QColor(0x0e, 0x18, 0x28));
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawRoundedRect(QRectF(8, 8, 240, 240), 36, 36);
        // Knob heights for the four faders. Slots sit at x 54 + 44i (8 wide) and knobs at 40 + 44i
        // (36 wide), so both centre on 58 + 44i.
        const int knobs[] = {140, 84, 116, 68};
        for (int i = 0; i < 4; ++i) {
            painter.setBrush(QColor(0x3c, 0x50, 0x70));
            painter.drawRoundedRect(QRectF(54 + 44 * i, 52, 8, 152), 4, 4);
            painter.setBrush(QColor(0xe0, 0xe8, 0xf4));
            painter.drawRoundedRect(QRectF(40 + 44 * i, knobs[i], 36, 20), 4, 4);
        }
        painter.end();
        if (!picture.save(out.filePath(QStringLiteral("q530-%1.png").arg(size))))
            return false;
    }
    return true;
}

// The splash without its version line, which the program writes on it in the user's language.
bool WriteSplash(const QDir& out)
{
    // RGB32 without alpha is enough, since the gradient covers the whole 520 × 300 picture.
    QImage picture(520, 300, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, picture.height());
    background.setColorAt(0.0, QColor(28, 44, 72));
    background.setColorAt(1.0, QColor(10, 16, 28));
    painter.fillRect(picture.rect(), background);
    // A row of faders as the picture's motif.
    painter.setPen(Qt::NoPen);
    // Twelve faders 38 pixels apart from x 40. (i * 37) % 70 places each knob between y 170 and
    // 239, inside its slot from 150 to 260, so the row looks uneven.
    for (int i = 0; i < 12; ++i) {
        const int x = 40 + i * 38;
        painter.setBrush(QColor(60, 80, 110));
        painter.drawRoundedRect(QRect(x + 8, 150, 4, 110), 2, 2);
        painter.setBrush(QColor(200, 210, 225));
        painter.drawRoundedRect(QRect(x, 170 + (i * 37) % 70, 20, 12), 2, 2);
    }
    painter.setPen(QColor(235, 240, 248));
    // Both fonts start from the application's default font; only pixel size and weight are set, so
    // the face depends on the system the tool runs on.
    QFont title = QGuiApplication::font();
    title.setPixelSize(34);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(40, 36, 460, 48), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Q-530"));
    QFont subtitle = QGuiApplication::font();
    subtitle.setPixelSize(16);
    painter.setFont(subtitle);
    painter.drawText(QRect(40, 86, 460, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Q530 Control Software"));
    painter.end();
    return picture.save(out.filePath(QStringLiteral("splash.png")));
}

} // namespace

int main(int argc, char** argv)
{
    // If no platform is set, Qt gets the offscreen plugin, so the tool runs without a display. A
    // value that is already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with 2. A folder or write failure exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: q5_artwork OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the output folder and any missing parents, and also succeeds when the
    // folder already exists.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    // The && chain stops at the first failure, so once ok is false no further file is attempted. A
    // single message covers every write error.
    bool ok = WriteApplicationIcon(out) && WriteSplash(out);
    for (const Icon& icon : kIcons)
        ok = ok && WriteIcon(out, icon);
    if (!ok) {
        std::fprintf(stderr, "cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
