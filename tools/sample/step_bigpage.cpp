// Sample step 302: book J5's unit 01 Summary part, one wall chart far larger
// than the page view (5640 x 3172, "Unit 1 at a glance"): the unit's words in
// a grid of labelled cells the learner scrolls through at 1:1, each cell
// naming its row and column so a scrolled-to corner can be told at a glance.
#include <QBuffer>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

#include <iterator>

#include "samplearchives.h"
#include "samplepalette.h"
#include "samplestep.h"

namespace tamsel::sample {

namespace {

constexpr int kWidth = 5640;
constexpr int kHeight = 3172;
constexpr int kCell = 280;  // the grid's cells, below the title band
constexpr int kTitleBand = 372;

const char* const kWords[] = {"office",  "meeting",  "colleague", "deadline", "report",   "desk",
                              "manager", "schedule", "email",     "project",  "customer", "invoice",
                              "printer", "lunch",    "contract",  "team",     "salary",   "interview"};

QImage drawChart() {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), kPaper);
    QLinearGradient band(0, 0, kWidth, 0);
    band.setColorAt(0, kNavy);
    band.setColorAt(1, kTeal);
    p.fillRect(0, 0, kWidth, kTitleBand - 40, band);
    p.setPen(Qt::white);
    p.setFont(sampleFont(150, true, true));
    p.drawText(QRect(120, 0, kWidth - 240, kTitleBand - 40), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Unit 1 at a glance: At work"));
    p.setFont(sampleFont(60));
    p.drawText(QRect(120, 0, kWidth - 240, kTitleBand - 40), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("Scroll to see the whole chart"));
    const int columns = (kWidth - 80) / kCell;
    const int rows = (kHeight - kTitleBand - 40) / kCell;
    const int words = int(std::size(kWords));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const QRect cell(40 + c * kCell, kTitleBand + r * kCell, kCell - 16, kCell - 16);
            const QColor tint = QColor::fromHsv((c * 23 + r * 41) % 360, 60, 245);
            p.setPen(QPen(kNavyLight, 3));
            p.setBrush(tint);
            p.drawRoundedRect(cell, 24, 24);
            p.setPen(kNavyDark);
            p.setFont(sampleFont(44, true));
            p.drawText(cell.adjusted(0, 40, 0, -110), Qt::AlignHCenter | Qt::AlignTop,
                       QString::fromLatin1(kWords[(r * columns + c) % words]));
            p.setFont(sampleFont(30));
            p.setPen(kTealDark);
            p.drawText(cell.adjusted(0, 0, 0, -40), Qt::AlignHCenter | Qt::AlignBottom,
                       QStringLiteral("row %1, column %2").arg(r + 1).arg(c + 1));
        }
    p.setPen(QPen(kGold, 12));
    p.setBrush(Qt::NoBrush);
    p.drawRect(img.rect().adjusted(6, 6, -6, -6));
    return img;
}

bool run(SampleContext& ctx) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(88);
    if (!writer.write(drawChart())) return false;
    ctx.archives[mediaArchiveKey(ctx, QStringLiteral("J5"))].members.insert(QStringLiteral("J5U01S01"),
                                                                            bytes);
    return true;
}

}  // namespace

TAMSEL_SAMPLE_STEP(bigPage, 302, "book J5's wall chart larger than the view", run)

}  // namespace tamsel::sample
