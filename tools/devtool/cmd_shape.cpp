// tamsel-dev shape FAMILY TEXT [--tables FILE]
//   prints the glyph bytes (hex) of TEXT shaped for a legacy Persian family.
// tamsel-dev shape-png FAMILY TEXT OUT.png [--width N] [--size PX] [--tables FILE]
//   wraps TEXT to N pixels, shapes it and draws it as the program does, and
//   writes OUT-qt.png beside it: the Unicode text as Qt shapes it, for comparison.
// Without --tables the program's own tables (the sample course's) are used.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include "core/globals.h"
#include "core/persiandraw.h"
#include "core/persianshaping.h"
#include "core/persianwrap.h"
#include "core/shapingtabledata.h"
#include "devcommand.h"

namespace tamsel::dev {
namespace {

QString takeOption(QStringList& args, const QString& name) {
    const int i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size()) return {};
    const QString v = args.at(i + 1);
    args.remove(i, 2);
    return v;
}

bool setUpTables(QStringList& args) {
    const QString file = takeOption(args, "--tables");
    if (file.isEmpty()) {
        startup().gShapingTables = defaultShapingTables();
        return true;
    }
    edition().gDesignMode = true;  // report on stderr, not in a box
    return LoadShapingTablesFrom(file);
}

int runShape(const QStringList& given) {
    QStringList args = given;
    if (!setUpTables(args)) return fail("cannot load the shaping tables");
    if (args.size() != 2) return fail("usage: shape FAMILY TEXT");
    const QString glyphs = ShapePersianLines(args[1], args[0], true);
    QStringList hex;
    for (QChar c : glyphs) hex << QString("%1").arg(c.unicode(), 2, 16, QChar('0'));
    out(hex.join(' '));
    return 0;
}

// Qt's own layout of the Unicode text, right to left, wrapped to width.
QImage qtRendering(const QString& text, const QFont& font, int width) {
    QTextOption option(Qt::AlignRight);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    QTextLayout layout(QString(text).replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator)), font);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    QImage image(width + 20, int(y) + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    layout.draw(&p, QPointF(10, 10));
    return image;
}

int runShapePng(const QStringList& given) {
    QStringList args = given;
    if (!setUpTables(args)) return fail("cannot load the shaping tables");
    const int width = takeOption(args, "--width").toInt();
    const QString sizeText = takeOption(args, "--size");
    const int size = sizeText.isEmpty() ? 24 : qMax(6, sizeText.toInt());
    if (args.size() != 3)
        return fail("usage: shape-png FAMILY TEXT OUT.png [--width N] [--size PX] [--tables FILE]");
    const QString family = args[0], text = args[1], outPath = args[2];
    QFont boxFont(family);
    boxFont.setPixelSize(size);
    const PersianTextPainter painter(boxFont, family);
    const QString source = width > 0 ? WrapPersianText(boxFont, text, width, family, true, false) : text;
    const QString glyphs = ShapePersianLines(source, family, true);
    const QSizeF extent = painter.size(glyphs);
    const int boxWidth = width > 0 ? width : int(extent.width()) + 1;
    QImage image(boxWidth + 20, int(extent.height()) + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        if (width > 0) p.fillRect(QRectF(10, 10, width, extent.height()), QColor(235, 245, 255));
        painter.draw(p, QRectF(10, 10, boxWidth, extent.height()), glyphs, Qt::AlignRight | Qt::AlignTop);
    }
    if (!image.save(outPath)) return fail("cannot write " + outPath);
    const QFileInfo info(outPath);
    const QString qtPath = info.path() + "/" + info.completeBaseName() + "-qt.png";
    QFont unicodeFont = painter.persianFont();
    if (!qtRendering(text, unicodeFont, boxWidth).save(qtPath)) return fail("cannot write " + qtPath);
    for (const QString& line : glyphs.split("\r\n"))
        out(QString("%1 px  |%2|").arg(painter.width(line), 7, 'f', 1).arg(painter.visualUnicode(line)));
    out(outPath);
    out(qtPath);
    return 0;
}

}  // namespace

TAMSEL_DEV_COMMAND(shape, "shape", "FAMILY TEXT [--tables FILE]  glyph bytes of a shaped Persian text",
                   runShape);
TAMSEL_DEV_COMMAND(shapePng, "shape-png",
                   "FAMILY TEXT OUT.png [--width N] [--size PX] [--tables FILE]  shaped text as a picture "
                   "(and OUT-qt.png: Qt's own shaping)",
                   runShapePng);

}  // namespace tamsel::dev
