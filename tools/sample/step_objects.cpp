// Sample course: page J5U01L07, the last page of J5's first Lesson part, a
// page of its own after the unit's lessons, is a showcase of the page objects. Its
// picture is redrawn as a grid of captioned cells, and each cell carries one
// object of a type the learner side draws: the content objects in
// J5U01L07.Con, the answer key in J5U01L07.Can, the learner's own objects in
// the default user's J5U01L07.var and the learner's answers in J5U01L07.Cav.
// The icons (with a mask, hover pictures, a hover strip and pressed
// pictures) go into the edition's picture library; the Message's picture is
// the media-archive member "J5MSG01".
#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

#include "samplearchives.h"
#include "sampleobjects.h"
#include "samplepalette.h"
#include "samplestep.h"
#include "viewer/pageobject.h"

namespace tamsel::sample {

namespace {

// Icon size shared by the drawn pictures and by the rectangles icon() gives the objects, so both
// change together.
constexpr int kIcon = 32;
// The 22 cells fill eight rows and end at 96 + 8 * 92 = 832, which leaves the foot of the page
// free for the printed line at its bottom edge.
constexpr int kPageWidth = 908, kPageHeight = 1300;
constexpr int kCellWidth = 300, kCellHeight = 92;
constexpr int kTop = 96;

// QBuffer writes straight into `bytes`, so the encoded picture is complete once save() returns.
// JPEG is lossy: the colours on the page come out close to the palette values, not identical.
QByteArray jpeg(const QImage& img) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 90);
    return bytes;
}

// The top-left corner of a cell of the grid (three columns).
QPoint cell(int index) {
    // Cells run left to right, then down. Index 4 is column 1, row 1, so its corner is (28 + 300,
    // 96 + 92) = (328, 188).
    return {28 + (index % 3) * kCellWidth, kTop + (index / 3) * kCellHeight};
}

// An opaque icon: a bevelled rounded square with a glyph; state 0 up, 1 pressed, 2 hover.
QImage iconFace(const QColor& colour, const QString& glyph, int state) {
    QImage img(kIcon, kIcon, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kIcon);
    const QColor face = state == 2 ? colour.lighter(130) : colour;
    // Light falls from above on a raised icon. Pressing swaps the two ends, dark at the top and
    // light at the bottom, and the glyph moves one pixel right and down, so the face seems to
    // sink.
    g.setColorAt(0, state == 1 ? face.darker(130) : face.lighter(120));
    g.setColorAt(1, state == 1 ? face.lighter(110) : face.darker(125));
    p.setPen(QPen(face.darker(160), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, kIcon - 3, kIcon - 3), 6, 6);
    p.setPen(Qt::white);
    p.setFont(sampleFont(17, true));
    p.drawText(img.rect().translated(state == 1 ? 1 : 0, state == 1 ? 1 : 0), Qt::AlignCenter, glyph);
    return img;
}

// The speaker of the masked sound icon, with `waves` sound waves; drawn
// without smoothing so icon and mask agree pixel for pixel.
QPainterPath speaker(int waves) {
    QPainterPath path;
    // A painter path fills by the odd-even rule unless told otherwise, so overlapping parts would
    // turn into holes. The box ends at x = 10 where the cone begins, and the waves keep clear of
    // both.
    path.addRect(4, 12, 6, 8);
    QPolygonF cone;
    cone << QPointF(10, 12) << QPointF(18, 5) << QPointF(18, 27) << QPointF(10, 20);
    path.addPolygon(cone);
    path.closeSubpath();
    for (int w = 0; w < waves; ++w) {
        // Waves are centred on (18, 16) with radii 5, 9 and 13. With its two-pixel stroke the
        // third reaches x = 18 + 13 + 1 = 32, the edge of the icon, so a fourth would be cut off.
        const int r = 5 + w * 4;
        QPainterPath arc;
        arc.arcMoveTo(QRectF(18 - r, 16 - r, 2 * r, 2 * r), -50);
        arc.arcTo(QRectF(18 - r, 16 - r, 2 * r, 2 * r), -50, 100);
        // Callers fill the path without a pen, so an open arc would come out as a filled segment.
        // The stroker turns it into the outline of a two-pixel band, which fills as a curved line.
        QPainterPathStroker stroker;
        stroker.setWidth(2);
        path.addPath(stroker.createStroke(arc));
    }
    return path;
}

// The icon is black outside its shape (for the OR copy) and its mask white
// outside and black under it (for the AND copy).
void addMaskedSound(SampleContext& ctx) {
    // Draws the same outline in any pair of colours. Outside the shape, page AND white OR black
    // gives the page back; inside, page AND black OR colour gives the colour. Smoothing would mix
    // edge pixels that satisfy neither case and leave a fringe.
    const auto shapeImage = [](int waves, const QColor& colour, const QColor& back) {
        QImage img(kIcon, kIcon, QImage::Format_RGB32);
        img.fill(back);
        QPainter p(&img);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(speaker(waves));
        return img;
    };
    // Icon, mask and pressed picture all use three waves. Another count in one of them would no
    // longer fit the mask. The mask's name must match the Picmask that buildCells() sets,
    // including its odd capitals.
    ctx.libraryPictures.insert("Obj_Sound", shapeImage(3, kTealDark, Qt::black));
    ctx.libraryPictures.insert("MAskObj_Sound", shapeImage(3, Qt::black, Qt::white));
    ctx.libraryPictures.insert("Obj_Sound_Down", shapeImage(3, kRed, Qt::black));
    // the hover strip: four frames one below the other, the waves growing
    QImage strip(kIcon, kIcon * 4, QImage::Format_RGB32);
    {
        QPainter p(&strip);
        for (int f = 0; f < 4; ++f) {
            QImage frame(kIcon, kIcon, QImage::Format_RGB32);
            // Each frame brings its own opaque background and has no mask picture of its own, so
            // its edges may be smoothed, unlike those of the icon.
            frame.fill(kGoldLight);
            QPainter fp(&frame);
            fp.setRenderHint(QPainter::Antialiasing);
            fp.setPen(Qt::NoPen);
            fp.setBrush(kTealDark);
            fp.drawPath(speaker(f));
            // Finishes the frame's painter before the frame serves as the source of a copy.
            fp.end();
            p.drawImage(0, f * kIcon, frame);
        }
    }
    ctx.libraryPictures.insert("Obj_Sound_Move", strip);
}

// Names are read as Latin-1 but glyphs as UTF-8, because the glyphs include characters beyond
// Latin-1.
struct IconSpec {
    const char* name;
    QColor colour;
    const char* glyph;
};

// Stores three pictures for each name: plain, "_Down" and "_Move". icon() builds the same
// suffixes, so a picture named there needs an entry here or, like the sound icon, in
// addMaskedSound().
void addIcons(SampleContext& ctx) {
    const IconSpec icons[] = {
        {"Obj_Movie", kNavyLight, "\u25B6"},
        {"Obj_Memo", kGold.darker(120), "M"},
        {"Obj_Picture", QColor(90, 140, 70), "\u25A3"},
        {"Obj_Message", kTeal, "!"},
        {"Obj_MessageText", kTealDark, "i"},
        {"Obj_Link", QColor(110, 80, 150), "\u2192"},
        {"Obj_RolePlay", kRed, "\u263A"},
        {"Obj_Record", QColor(180, 60, 60), "\u25CF"},
    };
    for (const IconSpec& i : icons) {
        const QString n = QString::fromLatin1(i.name);
        ctx.libraryPictures.insert(n, iconFace(i.colour, QString::fromUtf8(i.glyph), 0));
        ctx.libraryPictures.insert(n + "_Down", iconFace(i.colour, QString::fromUtf8(i.glyph), 1));
        ctx.libraryPictures.insert(n + "_Move", iconFace(i.colour, QString::fromUtf8(i.glyph), 2));
    }
}

// Coordinates are relative to the cell; addCell() moves them to the page. Right and bottom are the
// corner plus the size, and a negative height is allowed, which the rising line uses. A BackColor
// of -1 stays unless the caller sets a colour, as the transparent check mark shows.
PageObject make(uint8_t kind, uint8_t type, QPoint at, QSize size, const QString& text = {}) {
    PageObject o;
    o.FileType = kind;
    o.Type = type;
    o.Left = at.x();
    o.Top = at.y();
    o.Right = at.x() + size.width();
    o.bottom = at.y() + size.height();
    o.Text = text;
    o.Font.FontName = "Arial";
    o.Font.FontSize = 12;
    o.BackColor = -1;
    return o;
}

// Sets no mask; the sound and the movie fill in Picmask themselves.
PageObject icon(uint8_t kind, uint8_t type, QPoint at, const QString& picture, const QString& text = {}) {
    PageObject o = make(kind, type, at, {kIcon, kIcon}, text);
    o.PicID = picture;
    o.PicMove = picture + "_Move";
    o.PicDown = picture + "_Down";
    return o;
}

// The four lists become the four object files. They do not run parallel to the captions, since a
// cell may add several objects to one list or spread them over two; only `captions` has one entry
// per cell.
struct Cells {
    QVector<PageObject> con, can, var, cav;
    QStringList captions;
};

// One cell: its caption and the objects placed in it.
void addCell(Cells& cells, const QString& caption,
             std::initializer_list<std::pair<int, PageObject>> objects) {
    // The number of captions so far is the index of the new cell, so this must come before the
    // caption is appended. The order of the addCell() calls therefore fixes the layout.
    const QPoint at = cell(int(cells.captions.size()));
    cells.captions << caption;
    // Each object is taken by value, because the elements of an initializer list are const and the
    // shift below changes them. In cell 4 an icon at (0, 0) ends up with Left 328, Top 188, Right
    // 360 and bottom 220.
    for (auto [kind, o] : objects) {
        o.Left += at.x(), o.Right += at.x(), o.Top += at.y(), o.bottom += at.y();
        (kind == PFCon   ? cells.con
         : kind == PFCan ? cells.can
         : kind == PFVar ? cells.var
                         : cells.cav)
            .append(o);
    }
}

// Builds the whole grid in memory. The captions double as keys: showcasePage() looks three of them
// up to place printed words, so a change to one of those must be made in both places.
Cells buildCells() {
    Cells c;
    PageObject sound = icon(PFCon, OTSound, {0, 0}, "Obj_Sound", "J5U01A01.wav");
    sound.Picmask = "MAskObj_Sound";
    addCell(c, "Sound: icon through its mask,\nhover strip, pressed picture", {{PFCon, sound}});
    PageObject movie = icon(PFCon, OTMovie, {0, 0}, "Obj_Movie", "J5U01.wmv");
    movie.Picmask = "J5U01.tit";  // a subtitle file: drawn without a mask
    addCell(c, "Movie: hover picture", {{PFCon, movie}});
    addCell(c, "Memo (content) and Memo (learner)",
            {{PFCon, icon(PFCon, OTMemo, {0, 0}, "Obj_Memo", "A note of the author")},
             {PFVar, icon(PFVar, OTMemo, {48, 0}, "Obj_Memo", "My own note")}});
    addCell(c, "Picture", {{PFCon, icon(PFCon, OTPicture, {0, 0}, "Obj_Picture")}});
    addCell(c, "Message: press for its picture",
            {{PFCon, icon(PFCon, OTMessage, {0, 0}, "Obj_Message", "J5MSG01.jpg")}});
    PageObject overMessage = icon(PFCon, OTMessage, {0, 0}, "Obj_Message", "J5MSG01.jpg");
    // The only difference from the message in the cell before. Flags are written as -1 for yes and
    // 0 for no.
    overMessage.Associate = -1;
    addCell(c, "Message that opens on mouse-over", {{PFCon, overMessage}});
    addCell(
        c, "Message Text: press to open,\npress again to close",
        {{PFCon,
          icon(PFCon, OTMessageText, {0, 0}, "Obj_MessageText",
               "Maria works in a small bookshop near the station.\r\n\r\nThis text cannot be changed.")}});
    PageObject messageLink = make(PFCon, OTMessageText, {0, 0}, {120, 28}, "A message link shows its tip.");
    messageLink.Solid = -1;
    messageLink.Font.FontSize = 16;
    addCell(c, "Message Text link: lilac outline, tip", {{PFCon, messageLink}});
    addCell(c, "Link icon: goes to lesson 2",
            {{PFCon, icon(PFCon, OTHyperlinkIcon, {0, 0}, "Obj_Link", "J5U01L2")}});
    // The text joins the sound file and the speakers with a colon; each name, the last included,
    // is followed by a comma.
    PageObject rolePlay = icon(PFCon, OTRolePlay, {0, 0}, "Obj_RolePlay", "J5U01A01.wav:Maria,Tom,");
    rolePlay.BackColor = 2;
    addCell(c, "Role Play", {{PFCon, rolePlay}});
    // The one-pixel size is only a placeholder, as the object takes its size from its text.
    PageObject text = make(PFCon, OTText, {0, 0}, {1, 1}, "A Text object, sized to its text");
    // Colours are stored with blue in the high byte and red in the low one: 0x6E3A16 is blue 0x6E,
    // green 0x3A, red 0x16. Likewise 255 is pure red and 65535 yellow.
    text.Color = 0x6E3A16;  // navy
    text.BackColor = 0xE8F4F8;
    text.Font.FontBold = -1;
    addCell(c, "Text (content)", {{PFCon, text}});
    PageObject note = make(PFVar, OTText, {0, 0}, {1, 1}, "My note: drag me");
    note.Color = 255;
    note.BackColor = 0xFFFFFF;
    addCell(c, "Text (learner's, can be dragged)", {{PFVar, note}});
    PageObject solid = make(PFCon, otshape, {0, 4}, {110, 30});
    solid.Solid = -1;
    solid.Color = 0x8C7A1A;
    solid.BackColor = 0xB2A030;
    solid.Font.FontSize = 16;
    PageObject tip = make(PFCon, OTshapeTip, {130, 0}, {36, 36}, "A shape tip shows its text.");
    tip.Solid = -1;
    tip.Color = 0x3070C0;
    tip.BackColor = 0x80C8F8;
    addCell(c, "Shape (solid) and ShapeTip", {{PFCon, solid}, {PFCon, tip}});
    PageObject marker = make(PFVar, otshape, {0, 4}, {200, 30});
    marker.Color = 65535;
    marker.BackColor = 65535;
    marker.Font.FontSize = 8;
    addCell(c, "Shape marker (learner): the page\nshows through", {{PFVar, marker}});
    // The negative height makes the line rise to the right: Top is 30 and bottom 6 within the
    // cell. Sorting the two would turn the slope round.
    PageObject line = make(PFCon, otline, {0, 30}, {200, -24});
    line.Color = 0x2020B0;
    line.Font.FontSize = 29;
    PageObject learnerLine = make(PFVar, otline, {0, 36}, {200, 0});
    learnerLine.Color = 255;
    learnerLine.Font.FontSize = 16;
    addCell(c, "Lines (content and learner's)", {{PFCon, line}, {PFVar, learnerLine}});
    PageObject box = make(PFCon, OTBox, {0, 0}, {100, 36});
    box.Color = 0x1A7A8C;
    box.Font.FontSize = 16;
    PageObject learnerBox = make(PFVar, OTBox, {120, 0}, {100, 36});
    learnerBox.Color = 255;
    learnerBox.Font.FontSize = 8;
    addCell(c, "Boxes (content and learner's)", {{PFCon, box}, {PFVar, learnerBox}});
    // In the Wingdings font the code 0xFC shows a tick and 0xFB a cross; in an ordinary font they
    // would be accented letters.
    PageObject mark = make(PFVar, OTCheckMark, {0, 0}, {1, 1}, QString(QChar(0xFC)));
    mark.Font.FontName = "WingDings";
    mark.Font.FontSize = 22;
    mark.Color = 0x00A000;
    PageObject cross = mark;
    cross.Left += 50;
    cross.Text = QString(QChar(0xFB));
    cross.Color = 255;
    cross.BackColor = 0xC0F0FF;
    addCell(c, "Check marks (transparent, opaque)", {{PFVar, mark}, {PFVar, cross}});
    addCell(c, "Record: the learner's recording",
            {{PFVar, icon(PFVar, OTRecord, {0, 0}, "Obj_Record", "J5U01L07_0")}});
    // The key holds two wordings parted by "//", and the learner's answer below is the second of
    // them.
    PageObject key = make(PFCan, OTTextbox, {0, 0}, {160, 24}, "eight o'clock//at eight");
    key.PicID = "<L1><Exercise1>";
    // Copying the key gives the answer the same rectangle and the same PicID; just its kind, text
    // and colours differ.
    PageObject answer = key;
    answer.FileType = PFCav;
    answer.Text = "at eight";
    answer.Color = 0x802000;
    answer.BackColor = 0xFFFFFF;
    addCell(c, "Answer box (learner's answer)", {{PFCan, key}, {PFCav, answer}});
    PageObject keyBox = make(PFCan, OTCheckBox, {0, 0}, {22, 22}, "Exercise1:Tick the true sentences.");
    keyBox.Solid = -1;
    keyBox.BackColor = 0xFFFFFF;
    PageObject ticked = keyBox;
    ticked.FileType = PFCav;
    ticked.Color = 0xA00000;
    PageObject empty = ticked;
    // Solid holds the tick: -1 in the box before, 0 here. Left and Right move together so that the
    // box keeps its width of 22.
    empty.Solid = 0;
    empty.Left += 40, empty.Right += 40;
    addCell(c, "Check boxes (ticked, empty): tip", {{PFCan, keyBox}, {PFCav, ticked}, {PFCav, empty}});
    // Invisible hot areas over printed words: a link and a dialogue line.
    PageObject link = make(PFCon, OTHyperlink, {0, 0}, {150, 22}, "J5U01L2");
    addCell(c, "HyperLink: the printed words\nabove are an invisible link", {{PFCon, link}});
    PageObject script =
        make(PFCon, OTSoundHyperlink, {0, 0}, {250, 22}, "\u0645\u0627\u0631\u06CC\u0627//Maria works here.");
    // The fields below are assigned after this call, so their values stand whatever it sets.
    makeScriptLine(script);
    script.PicID = "J5U01A01.wav";
    script.PicDown = "0";
    script.PicMove = "1500";
    // The Role Play object's dialogue: line 1, Maria's (without a number
    // its Start found nothing to play and showed the dialog again).
    script.Picmask = "1";
    script.Color = 1;
    addCell(c, "Script line: an invisible hot area", {{PFCon, script}});
    return c;
}

// Paints only the background: frames, captions and printed words, not the objects themselves. It
// needs the finished cells, because the number of captions decides how many frames are drawn.
QImage showcasePage(const Cells& cells) {
    QImage img(kPageWidth, kPageHeight, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, kPageWidth, 56, kTeal);
    p.setPen(Qt::white);
    p.setFont(sampleFont(26, true, true));
    p.drawText(QRect(28, 0, 700, 56), Qt::AlignVCenter, "Page objects: try them");
    p.setFont(sampleFont(13, true));
    p.drawText(QRect(0, 0, kPageWidth - 20, 56), Qt::AlignVCenter | Qt::AlignRight, "Try it");
    p.setPen(kInk);
    p.setFont(sampleFont(13, false, true));
    p.drawText(QRect(28, 62, 860, 26), Qt::AlignVCenter,
               "Hover, press and drag the objects. Drag the empty page to scroll it.");
    for (int i = 0; i < cells.captions.size(); ++i) {
        // The frame starts 8 pixels left of and 6 above the cell's corner and measures 288 by 86,
        // which leaves gaps of 12 pixels between columns and 6 between rows.
        const QRect r(cell(i) - QPoint(8, 6), QSize(kCellWidth - 12, kCellHeight - 6));
        p.setPen(QPen(QColor(214, 206, 186), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 6, 6);
        p.setPen(QColor(90, 96, 110));
        p.setFont(sampleFont(11));
        // Captions start 44 pixels below the corner. Objects in a cell should end above that; the
        // tallest here reach 36.
        p.drawText(QRect(cell(i) + QPoint(0, 44), QSize(kCellWidth - 20, 40)), Qt::AlignLeft | Qt::AlignTop,
                   cells.captions[i]);
    }
    // printed words under the marker, the link and the script line
    p.setPen(kInk);
    p.setFont(sampleFont(15, false, true));
    // Finds the cell by its exact caption, line break included, so the words follow their cell
    // when the grid is reordered. If no caption matches, nothing is printed and no error is
    // raised.
    const auto printedIn = [&](const QString& caption, const QString& words, QPoint offset) {
        const int i = int(cells.captions.indexOf(caption));
        if (i >= 0) p.drawText(cell(i) + offset, words);
    };
    // The offset gives the baseline of the text, not its top. At 26 the words sit inside the
    // marker, which spans 4 to 34; at 17 the other two sit inside hot areas 22 pixels high.
    printedIn("Shape marker (learner): the page\nshows through", "She opens the shop at eight.", {4, 26});
    p.setPen(QColor(40, 70, 160));
    printedIn("HyperLink: the printed words\nabove are an invisible link", "Go to lesson 2", {4, 17});
    p.setPen(kInk);
    printedIn("Script line: an invisible hot area", "MARIA: I work in a bookshop.", {4, 17});
    // the words under the sound link at the foot (step 330)
    p.setPen(kInk);
    p.setFont(sampleFont(13, false, true));
    p.drawText(QRect(0, kPageHeight - 26, kPageWidth, 20), Qt::AlignCenter, "Good morning, everyone.");
    return img;
}

QImage messagePicture() {
    QImage img(320, 200, QImage::Format_RGB32);
    img.fill(kCream);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kTeal, 3));
    // The inset keeps the border visible: a three-pixel pen centred on the picture's very edge
    // would lose half its width.
    p.drawRect(img.rect().adjusted(1, 1, -2, -2));
    p.setPen(kInk);
    p.setFont(sampleFont(20, true));
    p.drawText(QRect(0, 30, 320, 40), Qt::AlignCenter, "A message picture");
    p.setFont(sampleFont(13));
    p.drawText(QRect(20, 80, 280, 100), Qt::AlignCenter | Qt::TextWordWrap,
               "Maria's bookshop opens at eight o'clock. Click here or press Esc to close.");
    return img;
}

// The cells are built once and used for both the page picture and the four object lists, so frames
// and objects share the same positions. The result reports only the two learner files.
bool run(SampleContext& ctx) {
    addMaskedSound(ctx);
    addIcons(ctx);
    const Cells cells = buildCells();
    const QString media = mediaArchiveKey(ctx, "J5");
    ctx.archives[media].members.insert("J5U01L07", jpeg(showcasePage(cells)));
    // Stored without an extension, while the message objects name it "J5MSG01.jpg".
    ctx.archives[media].members.insert("J5MSG01", jpeg(messagePicture()));
    auto& objects = ctx.archives[objectArchiveKey(ctx)].members;
    objects.insert("J5U01L07.Con", serializePageObjects(cells.con));
    objects.insert("J5U01L07.Can", serializePageObjects(cells.can));
    // The folder and the relative path are joined as they are, so programFolder has to end with a
    // separator. If the first file cannot be written, the second is not attempted and the step
    // returns false, with the pictures and archive members already added to the context.
    return writeSampleFile(ctx.programFolder + "Res/default/J5U01L07.var", serializePageObjects(cells.var)) &&
           writeSampleFile(ctx.programFolder + "Res/default/J5U01L07.Cav", serializePageObjects(cells.cav));
}

}  // namespace

TAMSEL_SAMPLE_STEP(objects, 320, "page objects of every kind on J5U01L07", run)

}  // namespace tamsel::sample
