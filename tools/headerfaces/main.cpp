// tamsel-headerfaces OUT.cpp: draws the launcher's header faces (the
// settings and run-from-hard-disk buttons, captioned in Persian, each up,
// under the pointer and pressed) and writes their pixels as C++ tables the
// launcher shows. Run by the build: the launcher then paints pictures only,
// and the text engine, its fonts and its shaping stay out of its first paint.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

namespace {

QImage face(QSize size, const QString& caption, int state) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient bar(0, 0, 0, size.height());
    bar.setColorAt(0, QColor(30, 48, 70));
    bar.setColorAt(1, QColor(10, 20, 34));
    p.fillRect(img.rect(), bar);
    QColor base(40, 86, 130);
    if (state == 1) base = base.lighter(130);
    if (state == 2) base = base.darker(130);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, base.lighter(115));
    g.setColorAt(1, base.darker(115));
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    p.setBrush(g);
    p.setPen(QPen(state == 1 ? QColor(250, 214, 128) : QColor(0, 0, 0, 140), 1));
    p.drawRoundedRect(r, 3, 3);
    QFont f("DejaVu Sans");
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x40, 0x40, 0x40).lighter(state == 2 ? 300 : 400));
    p.drawText(r.translated(0, state == 2 ? 1 : 0), Qt::AlignCenter, caption);
    return img;
}

struct Button {
    const char* name;
    QSize size;
    const char* caption;  // UTF-8
};

// In the order of the launcher's HeaderButton.
const Button kButtons[] = {
    {"settings", QSize(51, 16), "\u062a\u0646\u0638\u06cc\u0645\u0627\u062a"},  // "Settings"
    // "Run from the hard disk"
    {"hardDisk", QSize(89, 16), "\u0627\u062c\u0631\u0627 \u0627\u0632 \u0647\u0627\u0631\u062f"},
};
const char* const kStates[] = {"Up", "Move", "Down"};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tamsel-headerfaces OUT.cpp\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QByteArray out =
        "// Written by tamsel-headerfaces (tools/headerfaces) at build time: do not edit.\n"
        "#include \"launcher/headerfacepixels.h\"\n\nnamespace tamsel {\n\nnamespace {\n\n";
    QByteArray table = "const HeaderFacePixels kHeaderFacePixels[2][3] = {\n";
    for (const Button& b : kButtons) {
        table += "    {";
        for (int state = 0; state < 3; ++state) {
            const QImage img = face(b.size, QString::fromUtf8(b.caption), state);
            const QByteArray name = QByteArray(b.name) + kStates[state];
            out += "const quint32 " + name + "[] = {";
            for (int y = 0; y < img.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
                for (int x = 0; x < img.width(); ++x) {
                    if ((y * img.width() + x) % 8 == 0) out += "\n    ";
                    out += "0x" + QByteArray::number(line[x], 16).rightJustified(8, '0') + "u,";
                }
            }
            out += "\n};\n";
            table += "{" + QByteArray::number(img.width()) + ", " + QByteArray::number(img.height()) + ", " +
                     name + "}" + (state < 2 ? ", " : "");
        }
        table += "},\n";
    }
    out += "\n}  // namespace\n\n" + table + "};\n\n}  // namespace tamsel\n";
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "tamsel-headerfaces: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
