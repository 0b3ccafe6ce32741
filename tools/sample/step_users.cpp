// Sample step 620: two users besides "default" ("Maryam" and "Ali Reza", a
// name with a blank) in "Res\Users.inf", their folders with learner files
// (own notes, answers, a recording, an empty file and a hidden file), the
// classic users window's skin, and the progress templates of the editions
// that keep a progress file in "Res\xml\".
#include <QPainter>
#include <QPainterPath>

#include "productpictures.h"
#include "platform/codec1256.h"
#include "progresstemplate.h"
#include "samplepalette.h"
#include "samplestep.h"
#include "sampleobjects.h"
#include "viewer/pageobject.h"
#include "wavewriter.h"

namespace tamsel::sample {

namespace {

struct SampleUser {
    const char* name;
    const char* note;
    const char* answer;  // in the first answer box of J5U01L07
};

const SampleUser kUsers[] = {
    {"Maryam", "Maryam: ask about the timetable", "at eight"},
    {"Ali Reza", "Ali Reza: learn these words", "eight o'clock"},
};

PageObject learnerObject(uint8_t kind, uint8_t type, QRect r, const QString& text) {
    PageObject o = samplePageObject(kind, type, r, text, 10);
    o.Color = 255;
    o.BackColor = -1;
    return o;
}

bool writeUser(SampleContext& ctx, const SampleUser& u) {
    const QString folder = ctx.programFolder + "Res/" + QString::fromLatin1(u.name) + "/";
    const PageObject note = learnerObject(PFVar, OTText, {560, 40, 300, 20}, QString::fromLatin1(u.note));
    const PageObject answer =
        learnerObject(PFCav, OTTextbox, {270, 330, 150, 22}, QString::fromLatin1(u.answer));
    bool ok = writeSampleFile(folder + "J5U01L07.var", serializePageObjects({note}));
    ok &= writeSampleFile(folder + "J5U01L07.Cav", serializePageObjects({answer}));
    ok &= writeSampleFile(folder + "J5U01L07R001.wav", sineWave(523, 600));
    ok &= writeSampleFile(folder + "notes.txt", QByteArray());
    ok &= writeSampleFile(folder + ".hidden", QByteArray("left out of backups\n"));
    return ok;
}

}  // namespace

QImage usersBackground(const QString& product) {
    QImage image(260, 306, QImage::Format_RGB32);
    image.fill(kToolFrame);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, 306);
    body.setColorAt(0, kToolBody.lighter(108));
    body.setColorAt(1, kToolBody.darker(106));
    p.fillRect(QRect(2, 2, 256, 302), body);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(46.5, 26.5, 117, 244), 6, 6);
    p.fillPath(panel, QColor(255, 255, 255, 120));
    p.setPen(QPen(kToolBody.darker(120), 1));
    p.drawPath(panel);
    p.setPen(kToolInk);
    p.setFont(sampleFont(15, true));
    p.drawText(QRect(166, 20, 88, 30), Qt::AlignCenter, "Users");
    p.setFont(sampleFont(10));
    p.drawText(QRect(166, 100, 88, 90), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               "Choose a user and press OK.");
    p.drawText(QRect(28, 282, 220, 22), Qt::AlignVCenter | Qt::AlignRight, product);
    return image;
}

namespace {

QImage okButton(int state) {  // 0 up, 1 down, 2 hover
    const QColor base(58, 128, 72);
    QImage image(76, 28, QImage::Format_RGB32);
    image.fill(kToolBody);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 28);
    const QColor top = state == 1 ? base.darker(125) : state == 2 ? base.lighter(160) : base.lighter(140);
    g.setColorAt(0, top);
    g.setColorAt(1, state == 1 ? base.darker(105) : base);
    QPainterPath path;
    path.addRoundedRect(QRectF(1.5, 1.5, 73, 25), 7, 7);
    p.fillPath(path, g);
    p.setPen(QPen(base.darker(170), 1));
    p.drawPath(path);
    p.setFont(sampleFont(12, true));
    p.setPen(Qt::white);
    p.drawText(QRect(state == 1 ? 1 : 0, state == 1 ? 1 : 0, 76, 28), Qt::AlignCenter, "OK");
    return image;
}

QImage addUserButton(int state) {
    const QColor base(58, 128, 72);
    QImage image(22, 22, QImage::Format_RGB32);
    image.fill(kToolBody);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(state == 1 ? base.darker(130) : state == 2 ? base.lighter(125) : base);
    p.setPen(QPen(base.darker(160), 1));
    p.drawRoundedRect(QRectF(2.5, 2.5, 17, 17), 4, 4);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    const double d = state == 1 ? 1 : 0;
    p.drawLine(QPointF(11 + d, 6.5 + d), QPointF(11 + d, 15.5 + d));
    p.drawLine(QPointF(6.5 + d, 11 + d), QPointF(15.5 + d, 11 + d));
    return image;
}

bool addUsers(SampleContext& ctx) {
    QByteArray list;
    bool ok = true;
    for (const SampleUser& u : kUsers) {
        list += encode1256(QString::fromLatin1(u.name)) + "\r\n";
        ok &= writeUser(ctx, u);
    }
    // A line added by hand: Maryam again, in capitals and with blanks. The
    // users window shows her once, and removing her removes both lines.
    list += "  MARYAM  \r\n";
    ok &= writeSampleFile(ctx.programFolder + "Res/Users.inf", list);
    for (int i = 0; i < kProgressTemplateFileCount; ++i) {
        const ProgressTemplateFile& t = kProgressTemplateFiles[i];
        ok &= writeSampleFile(ctx.programFolder + "Res/xml/" + t.fileName,
                              progressTemplate(QString::fromLatin1(t.rootName)));
    }
    auto& pics = ctx.libraryPictures;
    const char* states[] = {"Up", "Down", "Move"};
    for (int s = 0; s < 3; ++s) {
        pics.insert(QString("MainForm_Tools_Text_Ok_") + states[s], okButton(s));
        pics.insert(QString("Mainform_Tools_Text_Adduser_") + states[s], addUserButton(s));
    }
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(users, 620, "users, their folders, the users window and progress templates", addUsers);

}  // namespace tamsel::sample
