// Sample step 600: the dictionary. Its word indexes, entry-page and
// word-sound archives, start page and meaning files (sampledictionary.h,
// written on CD 1 and in the program folder), the skin pictures of the full
// dictionary window (edition 21 takes the classic skin, "Dic_Back") and of
// the small dictionary window. The word lines that speak its words are on
// page J5U01L03 (step_wordfocus.cpp).
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

#include "productpictures.h"
#include "samplearchives.h"
#include "samplepalette.h"
#include "samplestep.h"
#include "sampledictionary.h"
#include "viewer/pageobject.h"

namespace tamsel::sample {
namespace {

// The full dictionary's window: search box, list and scroll bar on the left,
// the entry page on the right, the meaning panel below (places fixed by the window).
}  // namespace

QImage dictionaryBackground(const QString& product) {
    QImage img(640, 440, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fillNavyGradient(p, img.rect());
    QLinearGradient bar(0, 0, 0, 24);
    bar.setColorAt(0, kTealLight);
    bar.setColorAt(1, kTeal);
    p.fillRect(0, 0, img.width(), 24, bar);
    p.setPen(Qt::white);
    p.setFont(sampleFont(13, true));
    p.drawText(QRect(12, 0, 400, 24), Qt::AlignVCenter, product + " Dictionary");
    p.setPen(QPen(kGold, 2));
    p.drawRect(QRect(11, 29, 197, 21));    // search box
    p.drawRect(QRect(250, 68, 380, 240));  // browser
    p.setPen(Qt::NoPen);
    p.setBrush(kCream);
    p.drawRoundedRect(QRect(150, 318, 478, 114), 8, 8);  // meaning panel
    p.setPen(kGoldLight);
    p.setFont(sampleFont(12, true));
    p.drawText(QRect(14, 330, 130, 20), Qt::AlignLeft, "Meaning");
    return img;
}

namespace {

QImage smallBackground() {
    QImage img(420, 320, QImage::Format_RGB32);
    QPainter p(&img);
    fillNavyGradient(p, img.rect());
    p.setPen(Qt::white);
    p.setFont(sampleFont(14, true));
    p.drawText(QRect(24, 6, 300, 30), Qt::AlignVCenter, "Dictionary");
    p.setPen(QPen(kGold, 2));
    p.drawRect(QRect(22, 42, 254, 30));
    return img;
}

QImage exitFace(QSize size, const QColor& colour, int state) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(kNavyDark);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor face = state == 1 ? colour.darker(130) : (state == 2 ? colour.lighter(125) : colour);
    p.setBrush(face);
    p.setPen(QPen(face.darker(160), 1));
    p.drawRoundedRect(QRectF(img.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setPen(QPen(Qt::white, 2));
    const QRectF r = QRectF(img.rect())
                         .adjusted(size.width() / 2.0 - 6, size.height() / 2.0 - 6, -(size.width() / 2.0 - 6),
                                   -(size.height() / 2.0 - 6));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
    return img;
}

}  // namespace

QMap<QString, QImage> newSkinDictionaryPictures(const QString& product) {
    // The classic window's picture fits the places the window gives its
    // controls in both skins; the close button sits in its title bar's right end.
    const QColor exit(150, 60, 55);
    return {
        {QStringLiteral("dictionary_backGround"), dictionaryBackground(product)},
        {QStringLiteral("dictionary_exit_Up"), exitFace({30, 24}, exit, 0)},
        {QStringLiteral("dictionary_exit_down"), exitFace({30, 24}, exit, 1)},
        {QStringLiteral("dictionary_Scroll_Back"), scrollTrack()},
        {QStringLiteral("dictionary_Scroll_Botton_Up"), scrollArrow(false, false)},
        {QStringLiteral("dictionary_Scroll_Botton_Down"), scrollArrow(false, true)},
        {QStringLiteral("dictionary_Scroll_Top_Up"), scrollArrow(true, false)},
        {QStringLiteral("dictionary_Scroll_Top_Down"), scrollArrow(true, true)},
        {QStringLiteral("dictionary_Scroll_thumb"), scrollThumb()},
    };
}

namespace {

bool addDictionary(SampleContext& ctx) {
    auto& pics = ctx.libraryPictures;
    pics.insert("Dictionary_background", smallBackground());
    const QColor exit(150, 60, 55);
    pics.insert("Dictionary_exit_up", exitFace({134, 30}, exit, 0));
    pics.insert("Dictionary_exit_down", exitFace({134, 30}, exit, 1));
    pics.insert("Dictionary_exit_Move", exitFace({134, 30}, exit, 2));
    pics.insert("Dictionary_exit_menu_Up", exitFace({30, 24}, exit, 0));
    pics.insert("Dictionary_exit_menu_down", exitFace({30, 24}, exit, 1));

    QString error;
    if (!writeDictionary(sampleDictionaryContent(ctx.quick), ctx.cd1Folder, ctx.programFolder, &error)) {
        std::fprintf(stderr, "tamsel-sample: dictionary: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

}  // namespace

TAMSEL_SAMPLE_STEP(dictionary, 600, "dictionary indexes, archives, meanings and windows", addDictionary);

}  // namespace tamsel::sample
