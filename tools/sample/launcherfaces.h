#pragma once
// Launcher faces of the sample's skins: how big each face is and what it
// says. A face's size comes from its place in the edition's skin table and
// its neighbours in every pack and mode that shows it (a face never reaches
// into another visible face or past the window), and its caption from what
// the button does in the edition's book table (a book's name, "Help",
// "About", "Exit", ...), so no face is blank and none covers another.
#include <QColor>
#include <QMap>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

namespace tamsel {
struct LauncherLayout;
struct BookTable;
}  // namespace tamsel

namespace tamsel::sample {

struct PlannedFace {
    QString up, move, down, disable;  // picture names
    QPoint pos;                       // where the first run that shows it places it
    QSize size;
    QString caption;     // what the button does
    QString shortForm;   // said when the caption fits at no size ("?", "×", "2")
    bool header = false;  // a button of the title row
    bool danger = false;  // exit
};

struct FacePlanInput {
    const LauncherLayout* layout = nullptr;
    const BookTable* books = nullptr;  // captions; may be nullptr
    QVector<int> packs;                // pack numbers the skin runs with (one run per pack and mode)
    QSize window;                      // the launcher's size
    bool headerBar = false;            // the 1024-wide generation
    // The default size of a body face by its place (the sample's look).
    QSize (*bodySize)(QPoint pos, bool headerBar) = nullptr;
};

// Every visible face of every run, by its up picture's name.
QMap<QString, PlannedFace> planLauncherFaces(const FacePlanInput& input);

// What a button does, said in a few words, from the book table's action of
// its index (a book's own caption for a book), else its tooltip.
QString launcherCaption(const BookTable* books, int index, const QString& tooltip, QString* shortForm,
                        bool* danger);

// Draws text as large as fits r (from maxPx down to 8 px, on one line or
// wrapped at spaces); a text that fits at no size gives way to shortForm.
// Returns false when not even the short form fits.
bool drawFittedCaption(QPainter& p, const QRectF& r, const QString& text, const QString& shortForm, int maxPx,
                       bool bold, bool serif);

// The contrast ratio of two colours (1 to 21), as the accessibility
// guidelines define it from their relative luminance.
double contrastRatio(const QColor& a, const QColor& b);
// The caption colour of the two given that stands out most on a face colour.
QColor captionColourOn(const QColor& face, const QColor& light, const QColor& dark);

}  // namespace tamsel::sample
