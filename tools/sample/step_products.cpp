// Sample course: the product list (background, 33 product faces, the close
// button and 20 list pictures) and the two splash pictures ("RavelinLogo" on a
// plain field that the splash cuts away, and "Persian"), in the launcher's palette.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "productpictures.h"
#include "samplepalette.h"
#include "samplestep.h"

namespace tamsel::sample {

namespace {

// The product families, one colour each, so the grid reads as groups.
constexpr struct Family {
    const char* name;
    int red, green, blue;
} kFamilies[] = {
    {"Course", 26, 122, 140}, {"Video", 168, 44, 50},   {"Dictionary", 232, 178, 72},
    {"Speaking", 40, 86, 130},    {"Grammar", 62, 104, 70}, {"Kids", 200, 110, 40},
};

QImage canvas(int w, int h, const QColor& fill) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

}  // namespace

QImage productListBackground(const QString& product) {
    QImage img = canvas(823, 615, kNavyDark);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fillNavyGradient(p, img.rect());
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(30, 63, 341, 464), 6, 6);
    p.drawRoundedRect(QRectF(400, 95, 200, 400), 6, 6);
    p.setFont(sampleFont(26, true, true));
    p.setPen(kGoldLight);
    p.drawText(QRect(30, 14, 600, 40), Qt::AlignLeft | Qt::AlignVCenter, "More from " + seriesOf(product));
    p.setFont(sampleFont(13));
    p.setPen(kCream);
    p.drawText(QRect(400, 505, 380, 60), Qt::AlignLeft | Qt::TextWordWrap,
               "Choose a product on the right to read about it.");
    return img;
}

namespace {

// A product face: a small book cover with its number; pressed is darker,
// hover has a gold rim. White corners are the button's mask colour.
QImage productFace(int index, int state) {
    const Family& f = kFamilies[index % std::size(kFamilies)];
    QColor c(f.red, f.green, f.blue);
    if (state == 1) c = c.darker(140);
    QImage img = canvas(34, 50, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 34, 0);
    g.setColorAt(0, c.darker(130));
    g.setColorAt(0.2, c.lighter(120));
    g.setColorAt(1, c);
    p.setBrush(g);
    p.setPen(QPen(state == 2 ? kGoldLight : c.darker(170), state == 2 ? 2 : 1));
    p.drawRoundedRect(QRectF(2, 1, 30, 47), 3, 3);
    p.setPen(kCream);
    p.setFont(sampleFont(12, true));
    p.drawText(QRect(2, 14, 30, 20), Qt::AlignCenter, QString::number(index + 1));
    return img;
}

QImage exitFace(bool down) {
    QImage img = canvas(23, 21, down ? kRed.darker(140) : kRed);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kCream, 2));
    p.drawLine(7, 6, 16, 15);
    p.drawLine(16, 6, 7, 15);
    return img;
}

QImage listPicture(int list) {
    const Family& f = kFamilies[(list - 1) % std::size(kFamilies)];
    const QColor c(f.red, f.green, f.blue);
    QImage img = canvas(333, 456, kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, 333, 90), c);
    p.setPen(kCream);
    p.setFont(sampleFont(22, true, true));
    p.drawText(QRect(16, 10, 300, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QString("%1 %2").arg(f.name).arg(list));
    p.setFont(sampleFont(13));
    p.drawText(QRect(16, 50, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, "Self-study course on CD");
    p.setPen(kInk);
    p.setFont(sampleFont(13));
    const char* lines[] = {"Page pictures with sounds", "Dialogues on the audio bar",
                           "Exercises with answer keys", "Voice recording", "Dictionary with meanings"};
    int y = 116;
    for (const char* line : lines) {
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(26, y + 8), 4, 4);
        p.setPen(kInk);
        p.drawText(QRect(40, y, 280, 18), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += 30;
    }
    p.setPen(QPen(c, 2));
    p.setBrush(c.lighter(170));
    p.drawRoundedRect(QRectF(90, 290, 150, 130), 8, 8);
    p.setFont(sampleFont(40, true, true));
    p.setPen(c.darker(140));
    p.drawText(QRect(90, 290, 150, 130), Qt::AlignCenter, QString::number(list));
    return img;
}

// The logo on a magenta field, which the splash window leaves out.
QImage ravelinLogo() {
    QImage img = canvas(377, 377, QColor(255, 0, 255));
    QPainter p(&img);
    // No antialiasing: a blended edge would leave magenta-tinted pixels.
    QRadialGradient g(QPointF(150, 140), 200);
    g.setColorAt(0, kTealLight);
    g.setColorAt(1, kNavy);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(20, 20, 337, 337));
    p.setBrush(kGold);
    QPainterPath tower;
    tower.addRect(150, 110, 77, 150);
    tower.addRect(140, 90, 97, 26);
    p.drawPath(tower);
    p.setPen(kCream);
    p.setFont(sampleFont(30, true, true));
    p.drawText(QRect(20, 265, 337, 50), Qt::AlignCenter, "Ravelin");
    return img;
}

bool addProductPictures(SampleContext& ctx) {
    QMap<QString, QImage>& lib = ctx.libraryPictures;
    for (int i = 0; i < 33; ++i) {
        const QString n = QString::number(i + 1).rightJustified(2, QLatin1Char('0'));
        lib["P" + n + "Up"] = productFace(i, 0);
        lib["P" + n + "Down"] = productFace(i, 1);
        lib["P" + n + "mOVE"] = productFace(i, 2);
    }
    lib["ProductExitUp"] = exitFace(false);
    lib["ProductExitDown"] = exitFace(true);
    for (int list = 1; list <= 20; ++list)
        lib["List" + QString::number(list).rightJustified(2, QLatin1Char('0'))] = listPicture(list);
    lib["RavelinLogo"] = ravelinLogo();
    return true;
}

}  // namespace

QImage splashPicture(const QString& product) {
    QImage img = canvas(480, 300, kNavyDark);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fillNavyGradient(p, img.rect());
    p.setPen(kGoldLight);
    p.setFont(sampleFont(34, true, true));
    p.drawText(img.rect().adjusted(0, 0, 0, -60), Qt::AlignCenter, seriesOf(product));
    p.setPen(kCream);
    p.setFont(sampleFont(16));
    p.drawText(img.rect().adjusted(0, 120, 0, 0), Qt::AlignCenter, "English course");
    return img;
}

TAMSEL_SAMPLE_STEP(products, 610, "product list and splash pictures", addProductPictures);

}  // namespace tamsel::sample
