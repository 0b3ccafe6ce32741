// Sample step 150: first members of the course media archives of books J5, J6
// and J8 (pack 300): a start page for each book, drawn like a printed page,
// and a few sounds spoken by espeak-ng (a tone instead with --quick). The page
// window's own step adds the real unit pages to the same archives.
#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "samplearchives.h"
#include "wavewriter.h"

namespace tamsel::sample {
namespace {

struct Book {
    const char* code;
    const char* title;
    QColor accent;
};

const Book kBooks[] = {
    {"J5", "Upper Intermediate", QColor(0x1f, 0x5f, 0x8b)},
    {"J6", "Advanced", QColor(0x8b, 0x3a, 0x1f)},
    {"J8", "Video Book - Intermediate/Upper-Intermediate", QColor(0x2e, 0x6b, 0x3a)},
};

QByteArray startPage(const Book& book) {
    QImage page(780, 1040, QImage::Format_RGB32);
    page.fill(QColor(0xfb, 0xf8, 0xf0));
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient band(0, 0, 0, 220);
    band.setColorAt(0, book.accent.lighter(130));
    band.setColorAt(1, book.accent);
    p.fillRect(0, 0, page.width(), 220, band);
    p.setPen(Qt::white);
    QFont title("DejaVu Sans", 34, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(40, 40, 700, 70), Qt::AlignLeft | Qt::AlignVCenter, "Fenwhistle");
    p.setFont(QFont("DejaVu Sans", 20));
    p.drawText(QRect(40, 115, 700, 80), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, book.title);

    p.setPen(QColor(0x33, 0x33, 0x33));
    p.setFont(QFont("DejaVu Serif", 17, QFont::Bold));
    p.drawText(QRect(40, 260, 700, 40), Qt::AlignLeft, "Welcome to your course");
    p.setFont(QFont("DejaVu Serif", 13));
    const char* lines[] = {
        "Each unit opens with a conversation. Listen to it first,",
        "then read along while the script lines light up.",
        "Practise the new words, record your own voice and",
        "compare it with the speakers on the CD.",
        "Answer the exercises on each page; press Show Answer",
        "to see the key.",
    };
    int y = 320;
    for (const char* l : lines) {
        p.drawText(40, y, l);
        y += 30;
    }
    // Contents table, as on the printed start page.
    p.setPen(QPen(book.accent, 2));
    p.drawRoundedRect(QRectF(40, 540, 700, 430), 12, 12);
    p.setFont(QFont("DejaVu Sans", 14, QFont::Bold));
    p.drawText(QRect(60, 555, 660, 30), Qt::AlignLeft, "Contents");
    p.setFont(QFont("DejaVu Sans", 12));
    p.setPen(QColor(0x44, 0x44, 0x44));
    const char* units[] = {"Unit 1  First impressions", "Unit 2  Getting around", "Unit 3  Work and play",
                           "Unit 4  Stories",           "Unit 5  The news",       "Unit 6  Plans"};
    y = 610;
    for (const char* u : units) {
        p.drawText(70, y, u);
        p.drawLine(QPointF(330, y - 5), QPointF(700, y - 5));
        y += 55;
    }
    p.end();
    QByteArray jpg;
    QBuffer buffer(&jpg);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPG", 88);
    return jpg;
}

bool addMedia(SampleContext& ctx) {
    bool ok = true;
    for (const Book& book : kBooks) {
        auto& archive = ctx.archives[mediaArchiveKey(ctx, book.code)];
        const QString code = QString::fromLatin1(book.code);
        const QByteArray page = startPage(book);
        ok &= !page.isEmpty();
        archive.members.insert(code + "UAAq01", page);
        const QList<QPair<QString, QString>> sounds = {
            {code + "UAAA01", QStringLiteral("Welcome to Fenwhistle, %1.").arg(QLatin1String(book.title))},
            {code + "U01A01", QStringLiteral("Unit one. Listen and repeat.")},
            {code + "U01A02", QStringLiteral("Good morning. How are you today? I'm fine, thank you.")},
        };
        int tone = 0;
        for (const auto& s : sounds) {
            QByteArray wav = ctx.quick ? QByteArray() : spokenWave(s.second);
            if (wav.isEmpty()) wav = sineWave(330 + 110 * tone, 400);
            ++tone;
            archive.members.insert(s.first, wav);
        }
    }
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(media, 150, "course media archives (start pages, sounds)", addMedia);

}  // namespace tamsel::sample
