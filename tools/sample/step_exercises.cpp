// Sample step 330: the exercise page J5U01L05 ("Unit 1  Exercises"): five
// answer boxes (exercise "<L1><Exercise1>") and a group of three check boxes
// with a single one (exercise "<L1><Exercise2>") over the printed
// exercises and their key J5U01L05.Can. Edition 21 shows the key (its ticks,
// and each box's answers under the pointer); an edition with answer checking
// makes the learner's J5U01L05.Cav from it. Also the mark pictures of the
// answer check ("AnswerTrue3", "AnswerFalse3" and their masks), the hover
// help pictures of the tools, the translate button and the help switch in
// "Help.dll", and a role play over the dialogue of J5U01L04: its lines get
// their speakers (Anna 1, Ben 2, Clara 3) and numbers, and a Role Play
// object beside the sound icon names "J5U01A04.wav" and its characters.
#include <QPainter>
#include <QPainterPath>

#include "samplearchives.h"
#include "samplepage.h"
#include "samplepalette.h"
#include "samplestep.h"
#include "sampleobjects.h"
#include "viewer/pageobject.h"

namespace tamsel::sample {
namespace {

struct Gap {
    const char* before;
    const char* after;
    const char* key;  // accepted answers, then "//" and a rule phrase
};

const Gap kGaps[] = {
    {"1  Anna", "to work by bus every day. (go)", "goes"},
    {"2  They", "coffee in the evening. (not like)", "don't like/do not like//not + like"},
    {"3  The meeting starts at", ".", "eight o'clock/8 o'clock/eight//at eight"},
    {"4  Ben", "his report before the meeting. (print)", "prints/is printing"},
    {"5  Where", "Clara come from? (do)", "does"},
};

struct Choice {
    const char* text;
    const char* group;
    bool right;
};

const Choice kChoices[] = {
    {"a)  in an office", "Where does Anna work?", true},
    {"b)  at a school", "Where does Anna work?", false},
    {"c)  in a shop", "Where does Anna work?", false},
    {"The meeting starts at ten.", "True or false", true},
};

PageObject answerObject(uint8_t kind, uint8_t type, QRect r, const QString& text, const QString& exercise) {
    PageObject o = samplePageObject(kind, type, r, text, 11);
    o.PicID = exercise;
    o.BackColor = 0xFFFFFF;
    o.Color = kKeyAnswerColour;  // the answer Show Answer writes into a gap
    return o;
}

// A mark and its mask: AND with the mask keeps the page around the sign, OR
// puts the sign in.
void addMark(SampleContext& ctx, const QString& name, bool right) {
    QImage sign(22, 22, QImage::Format_RGB32), mask(22, 22, QImage::Format_RGB32);
    sign.fill(Qt::black);
    mask.fill(Qt::white);
    QPainterPath path;
    if (right) {
        path.moveTo(3, 12);
        path.lineTo(9, 18);
        path.lineTo(19, 4);
    } else {
        path.moveTo(4, 4);
        path.lineTo(18, 18);
        path.moveTo(18, 4);
        path.lineTo(4, 18);
    }
    for (QImage* img : {&sign, &mask}) {
        QPainter p(img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(img == &mask ? Qt::black : (right ? QColor(20, 160, 60) : QColor(210, 40, 40)), 4,
                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    ctx.libraryPictures.insert(name, sign);
    ctx.libraryPictures.insert(name + "Mask", mask);
}

// A hover help card of "Help.dll".
QImage helpCard(const QString& title, const QString& text) {
    QImage img(260, 96, QImage::Format_RGB32);
    img.fill(kNavyDark);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kCream);
    p.setPen(QPen(kGold, 2));
    p.drawRoundedRect(QRectF(1, 1, 257, 93), 8, 8);
    p.setPen(kTealDark);
    p.setFont(sampleFont(14, true));
    p.drawText(QRect(14, 8, 232, 22), Qt::AlignVCenter, title);
    p.setPen(kInk);
    p.setFont(sampleFont(12));
    p.drawText(QRect(14, 32, 232, 58), Qt::TextWordWrap, text);
    return img;
}

void addHelpCards(SampleContext& ctx) {
    const struct {
        const char* name;
        const char* title;
        const char* text;
    } cards[] = {
        {"HelpText", "Text", "Click on the page to write your own note on it."},
        {"HelpMemo", "Memo", "Click on the page to pin a memo you can open and edit."},
        {"HelpCheck", "Check mark", "Click on the page to tick what you have done."},
        {"HelpBox", "Marker and rectangle", "Drag on the page to mark a part of it."},
        {"HelpLine", "Line", "Drag on the page to draw a line."},
        {"HelpRecord", "Record voice", "Click on the page to record your voice there."},
        {"HelpHelp", "Help", "Off hides these cards; On shows them when you rest on a button."},
        {"HelpTranslate", "Translate", "While it is down, rest on a line to read its translation."},
    };
    for (const auto& c : cards) ctx.helpPictures.insert(c.name, helpCard(c.title, c.text));
}

bool addRolePlay(SampleContext& ctx) {
    const QString member = QStringLiteral("J5U01L04.Con");
    auto& objects = ctx.archives[objectArchiveKey(ctx)].members;
    if (!objects.contains(member)) return false;
    QVector<PageObject> list = parsePageObjects(objects.value(member));
    const int speakers[] = {1, 2, 1, 2, 3, 1};
    int n = 0;
    for (PageObject& o : list)
        if (o.isScriptLine() && n < int(std::size(speakers))) {
            o.Color = speakers[n];
            o.Picmask = QString::number(++n);
        }
    PageObject role = samplePageObject(PFCon, OTRolePlay, {60, 74, 24, 24}, "J5U01A04.wav:Anna,Ben,Clara,");
    role.PicID = "Obj_RolePlay";
    role.PicMove = "Obj_RolePlay_Move";
    role.PicDown = "Obj_RolePlay_Down";
    role.BackColor = 3;
    list.append(role);
    objects.insert(member, serializePageObjects(list));
    return true;
}

bool run(SampleContext& ctx) {
    QImage page(908, 820, QImage::Format_RGB32);
    page.fill(kPaper);
    QPainter p(&page);
    drawTitleBand(p, page.width(), "Unit 1  Exercises");

    QVector<PageObject> key;
    p.setPen(kTealDark);
    p.setFont(sampleFont(18, true));
    p.drawText(40, 100, "Exercise 1  Complete the sentences.");
    const QFont text = sampleFont(17, false, true);
    const QFontMetrics fm(text);
    for (int i = 0; i < int(std::size(kGaps)); ++i) {
        const Gap& g = kGaps[i];
        const int y = 130 + i * 48;
        p.setPen(kInk);
        p.setFont(text);
        const QString before = QString::fromLatin1(g.before);
        p.drawText(60, y + 20, before);
        const int boxLeft = 60 + fm.horizontalAdvance(before) + 34;  // room for the mark
        const QRect box(boxLeft, y, 170, 26);
        p.setPen(QPen(QColor(150, 150, 160), 1, Qt::DotLine));
        p.drawLine(box.bottomLeft() + QPoint(0, 2), box.bottomRight() + QPoint(0, 2));
        p.setPen(kInk);
        p.drawText(box.right() + 12, y + 20, QString::fromLatin1(g.after));
        key.append(answerObject(PFCan, OTTextbox, box, QString::fromLatin1(g.key), "<L1><Exercise1>"));
    }

    p.setPen(kTealDark);
    p.setFont(sampleFont(18, true));
    p.drawText(40, 420, "Exercise 2  Read the conversation on page 4 again and tick.");
    int y = 450;
    QString group;
    for (const Choice& c : kChoices) {
        if (group != QLatin1String(c.group)) {
            group = QString::fromLatin1(c.group);
            y += 14;
            p.setPen(kInk);
            p.setFont(sampleFont(17, true, true));
            p.drawText(60, y + 18, group == "True or false" ? "True or false? Tick if true." : group);
            y += 34;
        }
        const QRect box(80, y, 22, 22);
        p.setPen(kInk);
        p.setFont(text);
        p.drawText(116, y + 18, QString::fromLatin1(c.text));
        PageObject k = answerObject(PFCan, OTCheckBox, box, group, "<L1><Exercise2>");
        k.Solid = c.right ? -1 : 0;
        k.Color = 0x202020;
        key.append(k);
        y += 36;
    }
    p.setPen(QColor(150, 150, 150));
    p.setFont(sampleFont(12, false, true));
    p.drawText(QRect(0, page.height() - 26, page.width(), 20), Qt::AlignCenter, "5");
    p.end();

    ctx.archives[mediaArchiveKey(ctx, "J5")].members.insert("J5U01L05", pageJpeg(page, 92));
    ctx.archives[objectArchiveKey(ctx)].members.insert("J5U01L05.Can", serializePageObjects(key));
    addMark(ctx, "AnswerTrue3", true);
    addMark(ctx, "AnswerFalse3", false);
    addHelpCards(ctx);
    return addRolePlay(ctx);
}

}  // namespace

TAMSEL_SAMPLE_STEP(exercises, 330, "the exercise page J5U01L05, its key and a role play (J5U01L04)", run)

}  // namespace tamsel::sample
