// The skin pictures of the skin-backed boxes: the full dictionary's entry
// list of the new skins draws its words over "dictionary_ListBox_Back" (as
// large as the list, so its tiles never show a seam); the role-play window's
// list and the speaking window's sentence box tile "RoleListBoxbackground"
// and "text_Background", drawn here as seamless 64-pixel tiles.
#include <QLinearGradient>
#include <QPainter>

#include "samplepalette.h"
#include "samplestep.h"

namespace tamsel::sample {
namespace {

QImage listBack(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, QColor(253, 250, 240));
    fill.setColorAt(1, QColor(236, 242, 238));
    p.fillRect(img.rect(), fill);
    // A faint weave, light enough to read black words over it.
    p.setPen(QColor(226, 232, 222));
    for (int x = -size.height(); x < size.width(); x += 9) p.drawLine(x, size.height(), x + size.height(), 0);
    p.setPen(QColor(240, 236, 224));
    for (int x = 0; x < size.width() + size.height(); x += 9)
        p.drawLine(x, size.height(), x - size.height(), 0);
    // A teal rule down the left edge, like the margin of an index card.
    p.fillRect(QRect(0, 0, 3, size.height()), kTealLight);
    return img;
}

// A flat colour with a diagonal weave whose period divides the tile, so
// neighbouring tiles join without a seam.
QImage seamlessTile(QColor base, QColor weave) {
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(base);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x + y) % 8 == 0 || (x - y + 64) % 16 == 0) img.setPixel(x, y, weave.rgb());
    return img;
}

bool addSkinBackedBoxes(SampleContext& ctx) {
    ctx.libraryPictures.insert("dictionary_ListBox_Back", listBack({193, 236}));
    // The role-play list writes its names in white: a dark tile.
    ctx.libraryPictures.insert("RoleListBoxbackground", seamlessTile(QColor(22, 48, 80), QColor(30, 60, 96)));
    ctx.libraryPictures.insert("text_Background", seamlessTile(QColor(244, 248, 246), QColor(226, 236, 232)));
    return true;
}

}  // namespace

TAMSEL_SAMPLE_STEP(skinBackedBoxes, 610, "skin-backed list box pictures", addSkinBackedBoxes);

}  // namespace tamsel::sample
