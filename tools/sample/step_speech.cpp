// Sample step 320: the skins of the speaking windows, drawn here: the
// say-the-sentence window ("SRbackground", its six buttons, the three marks,
// the "text_Background" pattern), the role-play start dialog
// ("RolePlaybackground" with its list pattern and buttons) and the role-play
// test window ("roleplaytest_BackGround" and its buttons), and the role-play
// icons of the page.
#include <QPainter>
#include <QPainterPath>

#include "samplepalette.h"
#include "samplestep.h"

namespace tamsel::sample {
namespace {

// Selects the look that face() draws. faces() covers Up, Down and Move, while the two Disabled
// pictures, for Graph and Delete, come from direct calls to face().
enum class State { Up, Move, Down, Disabled };

// Draws one button picture: a rounded, vertically shaded plate with a centred label. The state
// changes the colours and, for Down, the label's position, but not the picture's size, so the
// faces of one button can replace each other in place. The label is neither wrapped nor shrunk, so
// a long one needs a smaller pixel value, as "Mic set-up" gets.
QImage face(QSize size, QColor base, const QString& label, State state, int pixel = 13) {
    QImage img(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels and RGB32 has no transparency, so this fill is what
    // shows in the corners outside the rounded plate.
    img.fill(kNavyDark);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor top = base.lighter(135), bottom = base.darker(130);
    if (state == State::Move) top = top.lighter(120), bottom = bottom.lighter(125);
    // Dark above and light below makes the plate look pushed in. The swap works on the plain
    // shades, since Move and Down can't both apply.
    if (state == State::Down) std::swap(top, bottom);
    // Both shades are replaced by fixed greys, so on a disabled face the base colour survives just
    // in the border.
    if (state == State::Disabled) top = QColor(120, 126, 134), bottom = QColor(84, 90, 98);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // The 1.5-wide pen is centred on the outline and reaches 0.75 to either side, so this inset
    // keeps the border whole inside the picture. A 50 by 46 button gets a plate of 47 by 43.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(state == State::Move ? kGoldLight : base.darker(170), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r, 7, 7);
    p.setPen(state == State::Disabled ? QColor(170, 174, 180) : QColor(Qt::white));
    p.setFont(sampleFont(pixel, true));
    // The pressed label moves one pixel right and down while the plate stays where it is.
    p.drawText(r.translated(state == State::Down ? 1 : 0, state == State::Down ? 1 : 0), Qt::AlignCenter,
               label);
    return img;
}

// Up, pressed and hover faces under their names (the library's own spellings).
void faces(SampleContext& ctx, const char* up, const char* down, const char* move, QSize size, QColor base,
           const QString& label, int pixel = 13) {
    // The names come in the order up, down, move, which differs from the order in State. Swapped
    // arguments would still compile and store the wrong face under a name.
    ctx.libraryPictures.insert(QLatin1String(up), face(size, base, label, State::Up, pixel));
    // A null name leaves that face out, as for the Play and Record option buttons, which have no
    // hover face.
    if (down) ctx.libraryPictures.insert(QLatin1String(down), face(size, base, label, State::Down, pixel));
    if (move) ctx.libraryPictures.insert(QLatin1String(move), face(size, base, label, State::Move, pixel));
}

// Draws a window background: navy gradient, teal title bar with a gold line under it, and a frame.
// It relies on fillNavyGradient() to cover the whole rectangle, as the image isn't filled
// beforehand. With titleHeight 0 the bar vanishes and the frame, drawn later, covers the gold line
// at the top edge.
QImage panel(QSize size, const QString& title, int titleHeight, int titleLeft = 12) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    fillNavyGradient(p, img.rect());
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, size.width(), titleHeight), kTealDark);
    p.setPen(QPen(kGold, 2));
    p.drawLine(0, titleHeight, size.width(), titleHeight);
    p.setPen(QPen(kTealLight, 2));
    p.setBrush(Qt::NoBrush);
    // Moved in by one pixel, the 2-wide pen covers exactly the outer two pixels on all four sides.
    // Callers start their own gold lines at x = 2 to leave this frame visible.
    p.drawRect(QRectF(img.rect()).adjusted(1, 1, -1, -1));
    p.setPen(Qt::white);
    p.setFont(sampleFont(15, true));
    // The title keeps 12 pixels free on the right: in the 639-wide window with titleLeft 93 its
    // box is 534 wide and ends at 627.
    p.drawText(QRect(titleLeft, 0, size.width() - titleLeft - 12, titleHeight), Qt::AlignVCenter, title);
    return img;
}

// Draws a framed disc with a white sign on it. The 46-pixel disc starts at (4, 12), which puts its
// centre at (27, 35), the middle of the 54 by 70 picture; the sign is centred in the same square,
// so both must be moved together.
QImage mark(QColor color, const QString& glyph) {
    QImage img(54, 70, QImage::Format_RGB32);
    img.fill(kNavyDark);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kTealLight, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, 52, 68), 6, 6);
    p.setPen(QPen(color.lighter(140), 3));
    p.setBrush(color);
    p.drawEllipse(QRectF(4, 12, 46, 46));
    p.setPen(Qt::white);
    p.setFont(sampleFont(28, true));
    p.drawText(QRect(4, 12, 46, 46), Qt::AlignCenter, glyph);
    return img;
}

// Makes a checkerboard tile: colour a everywhere, then b in two diagonal 8-pixel squares. Opposite
// quarters match, so copies laid side by side continue the board without a seam.
QImage pattern(QColor a, QColor b) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(a);
    QPainter p(&img);
    p.fillRect(0, 0, 8, 8, b);
    p.fillRect(8, 8, 8, 8, b);
    return img;
}

// Draws a labelled icon on a kPaper ground, which stays visible around the rounded corners.
QImage pageIcon(const QString& label, QColor color) {
    QImage img(120, 40, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(140), 2));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(2, 2, 116, 36), 9, 9);
    // Two speech bubbles.
    p.setBrush(Qt::white);
    // Without an outline the two overlapping ellipses merge into one white shape. It ends at x =
    // 34, just before the label's box at 38.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(8, 9, 18, 13));
    p.drawEllipse(QRectF(16, 17, 18, 13));
    p.setPen(Qt::white);
    p.setFont(sampleFont(13, true));
    p.drawText(QRect(38, 2, 80, 36), Qt::AlignVCenter, label);
    return img;
}

// Stores the pictures of the say-the-sentence window. Texts and boxes painted into the background
// are fixed, so a change of layout means changing their coordinates here.
void sayTheSentence(SampleContext& ctx) {
    QImage bg = panel({639, 200}, QStringLiteral("Say the sentence"), 34, 93);
    QPainter p(&bg);
    p.setPen(kGoldLight);
    p.setFont(sampleFont(12, false));
    p.drawText(QRect(93, 38, 493, 24), Qt::AlignVCenter, QStringLiteral("Listen, then say this sentence:"));
    p.setPen(QPen(kTealLight, 1));
    // The sentence box runs from x = 90 to 589, three pixels beyond the prompt's text box (93 to
    // 586) on both sides.
    p.drawRoundedRect(QRect(90, 63, 499, 67), 4, 4);
    // Ends painting on bg before the picture is copied into the library.
    p.end();
    ctx.libraryPictures.insert(QStringLiteral("SRbackground"), bg);
    ctx.libraryPictures.insert(QStringLiteral("text_Background"),
                               pattern(QColor(246, 242, 228), QColor(240, 235, 218)));
    // The three marks share one size and frame, so exchanging them changes just the disc and its
    // sign.
    ctx.libraryPictures.insert(QStringLiteral("non_rec"), mark(QColor(110, 118, 130), QStringLiteral("?")));
    ctx.libraryPictures.insert(QStringLiteral("Green_rec"),
                               mark(QColor(40, 150, 70), QString(QChar(0x2713))));
    ctx.libraryPictures.insert(QStringLiteral("Red_rec"), mark(kRed, QString(QChar(0x2717))));
    const QSize b(50, 46);
    // Upper and lower case vary even within one button's names, as in "SrexitUp" and "SRexitdown"
    // below. Copy them exactly rather than making them uniform.
    faces(ctx, "GraphUp", "GraphDown", "GraphMove", b, kTeal, QStringLiteral("Graph"), 11);
    ctx.libraryPictures.insert(QStringLiteral("GraphDisable"),
                               face(b, kTeal, QStringLiteral("Graph"), State::Disabled, 11));
    faces(ctx, "SrexitUp", "SRexitdown", "SRexitMove", b, kRed, QStringLiteral("Exit"), 12);
    faces(ctx, "SrIgnorUp", "SRIgnorDown", "SRIgnorMove", b, kNavyLight, QStringLiteral("Skip"), 12);
    faces(ctx, "SRPLayOrgUP", "SrPLayOrgDown", "SrPLayOrgMove", {80, 46}, kTeal,
          QString(QChar(0x25B6)) + QStringLiteral(" Model"), 12);
    faces(ctx, "SrMicSetupUp", "SrMicSetupDown", "SrMicSetupMove", {80, 46}, kNavyLight,
          QStringLiteral("Mic set-up"), 11);
    faces(ctx, "SRMuteUp", "SRMuteDown", "SRMuteMove", b, QColor(120, 80, 140), QStringLiteral("Mute"), 12);
}

void rolePlayStart(SampleContext& ctx) {
    // 390 high: the test role play's short window moves the strip from row 318 up to row 198.
    QImage bg = panel({310, 390}, QString(), 0);
    // panel() got an empty title and a bar of height 0, so the heading is painted here, in the
    // rows above the list frame at 27.
    QPainter p(&bg);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kGoldLight);
    p.setFont(sampleFont(13, true));
    p.drawText(QRect(28, 4, 240, 22), Qt::AlignVCenter, QStringLiteral("Role play: choose your part"));
    p.setPen(QPen(kTealLight, 1));
    p.drawRect(QRect(26, 27, 240, 156));
    p.setPen(Qt::white);
    p.setFont(sampleFont(13, false));
    p.drawText(QRect(28, 200, 200, 24), Qt::AlignVCenter, QStringLiteral("Then choose:"));
    // Both option labels are right-aligned to x = 228. Their boxes are 40 high, like the Play and
    // Record faces, and start 48 rows apart.
    p.drawText(QRect(60, 213, 168, 40), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("hear my recordings"));
    p.drawText(QRect(60, 261, 168, 40), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("speak my lines"));
    // Starting at 2 and 306 wide, the line ends at 308 and leaves the two-pixel frame free on
    // either side.
    p.fillRect(QRect(2, 310, 306, 2), kGold);
    p.end();
    ctx.libraryPictures.insert(QStringLiteral("RolePlaybackground"), bg);
    ctx.libraryPictures.insert(QStringLiteral("RoleListBoxbackground"),
                               pattern(kNavyLight, QColor(44, 92, 138)));
    // Start, Exit and Delete stand at 30, 129 and 228: 68 wide, Delete ends
    // 14 pixels inside the 310-wide window.
    const QSize b(68, 36);
    faces(ctx, "RolePlayStartUp", "RolePlayStartDown", "RolePlayStartMove", b, kTeal,
          QStringLiteral("Start"));
    faces(ctx, "RolePlayExitUp", "RolePlayExitDown", "RolePlayExitMove", b, kRed, QStringLiteral("Exit"));
    faces(ctx, "RolePlayDeleteUp", "RolePlayDeleteDown", "RolePlayDeleteMove", b, QColor(150, 96, 40),
          QStringLiteral("Delete"));
    // kNavyLight instead of the brown of the other Delete faces affects just the border, because
    // the Disabled state ignores the base for the plate.
    ctx.libraryPictures.insert(QStringLiteral("RolePlayDeleteDisable"),
                               face(b, kNavyLight, QStringLiteral("Delete"), State::Disabled));
    // The close box: its up face is stored as "...Down" and its pressed face as "...Up".
    ctx.libraryPictures.insert(QStringLiteral("RolePlayExitSmallDown"),
                               face({28, 22}, kRed, QString(QChar(0x2715)), State::Up, 12));
    ctx.libraryPictures.insert(QStringLiteral("RolePlayExitSmallUp"),
                               face({28, 22}, kRed, QString(QChar(0x2715)), State::Down, 12));
    // These two calls also store navy pressed faces, which the gold ones below replace under the
    // same names. They must therefore run first; moved below, they would undo the gold.
    faces(ctx, "RolePlayPlayUp", "RolePlayPlayDown", nullptr, {64, 40}, kNavyLight, QStringLiteral("Play"));
    faces(ctx, "RolePlayRecordUp", "RolePlayRecordDown", nullptr, {64, 40}, kNavyLight,
          QStringLiteral("Record"));
    // An option button shows its pressed face while selected: make that one gold.
    ctx.libraryPictures.insert(QStringLiteral("RolePlayPlayDown"),
                               face({64, 40}, kGold.darker(120), QStringLiteral("Play"), State::Down));
    ctx.libraryPictures.insert(QStringLiteral("RolePlayRecordDown"),
                               face({64, 40}, kGold.darker(120), QStringLiteral("Record"), State::Down));
}

// Stores the pictures of the role-play test window. Its play buttons are stored one by one because
// their names don't match the states they show.
void rolePlayTest(SampleContext& ctx) {
    QImage bg = panel({700, 470}, QStringLiteral("Role play test: say the right answer"), 44);
    QPainter p(&bg);
    // Separates a strip at the foot of the window: rows 406 to 469 remain below the line, which is
    // room for the 40-high buttons.
    p.fillRect(QRect(2, 404, 696, 2), kGold);
    p.end();
    ctx.libraryPictures.insert(QStringLiteral("roleplaytest_BackGround"), bg);
    const QSize play(30, 30);
    // The play buttons' up face is stored as "PlayAudio_Move" and their hover face as "PlayAudio_Up".
    ctx.libraryPictures.insert(QStringLiteral("PlayAudio_Move"),
                               face(play, kTeal, QString(QChar(0x25B6)), State::Up, 12));
    ctx.libraryPictures.insert(QStringLiteral("PlayAudio_Up"),
                               face(play, kTeal, QString(QChar(0x25B6)), State::Move, 12));
    ctx.libraryPictures.insert(QStringLiteral("PlayAudio_down"),
                               face(play, kTeal, QString(QChar(0x25B6)), State::Down, 12));
    const QSize b(80, 40);
    faces(ctx, "RolePlayTest_Mute_Up", "RolePlayTest_Mute_down", "RolePlayTest_Mute_Move", b,
          QColor(120, 80, 140), QStringLiteral("Mute"));
    faces(ctx, "RolePlayTest_ignor_Up", "RolePlayTest_ignor_Down", "RolePlayTest_ignor_Move", b, kNavyLight,
          QStringLiteral("Skip"));
    faces(ctx, "RolePlayTest_MicSetup_Up", "RolePlayTest_MicSetup_Down", "RolePlayTest_MicSetup_Move", b,
          kNavyLight, QStringLiteral("Mic set-up"), 12);
    faces(ctx, "RolePlayTest_Exit_UP", "RolePlayTest_Exit_Down", "RolePlayTest_Exit_Move", {30, 30}, kRed,
          QString(QChar(0x2715)), 13);
}

// The three window functions and the two icons use different names, so their order doesn't matter.
// Nothing here writes a file or reports an error, hence the fixed true.
bool run(SampleContext& ctx) {
    sayTheSentence(ctx);
    rolePlayStart(ctx);
    rolePlayTest(ctx);
    ctx.libraryPictures.insert(QStringLiteral("RolePlay_Icon"), pageIcon(QStringLiteral("Role play"), kTeal));
    ctx.libraryPictures.insert(QStringLiteral("RolePlayTest_Icon"),
                               pageIcon(QStringLiteral("Test"), kGold.darker(130)));
    return true;
}

}  // namespace

TAMSEL_SAMPLE_STEP(speech, 320, "the speaking windows' skins", run)

}  // namespace tamsel::sample
