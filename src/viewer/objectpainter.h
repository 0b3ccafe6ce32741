#pragma once
// Draws page objects onto a page surface (the page buffer, or the viewport
// for hover and pressed pictures): icons through their masks with AND and OR
// block copies, texts and check marks sized to what was drawn, shapes, lines,
// boxes, answer boxes and check boxes, and the author's outlines and marks on
// links and script lines.
//
// Each object is composed on a scratch image at (0, 0) and copied onto the
// target in one or two block copies. Drawing an icon, a Text or a Check Mark
// rewrites the object's Right and bottom to the size of what was drawn. A
// target keeps its pen, fill and raster mode from one object to the next
// (SurfaceState): a step that sets none uses what the steps before left.
// Pictures come by name from the edition's picture library; a missing one
// draws nothing and leaves the object's size as it was.
//
// The symbol font of check marks and check boxes is not shipped: its signs are
// mapped to the Unicode glyphs of DejaVu Sans (wingdingsToUnicode, viewer/pageobject.h).
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

#include "viewer/deferredwrites.h"
#include "viewer/pageobject.h"
#include "viewer/pagewindowrow.h"
#include "viewer/rasterfill.h"

namespace tamsel {

class WordDictionary;

// What the drawing reads of the edition and the page window's switches.
struct DrawingContext {
    PageWindowRow windowRow;  // the running edition's row; the standard row by default
    bool designMode = false;
    bool englishOnly = false;
    bool showInfo = false;    // the author's "Info" box
    bool showAnswer = false;  // the Show Answer toggle is down
    int releaseVersion = 0;
    bool hasAnswerCheck = false;
    bool useFlashButtons = false;
};

// The drawing state a target keeps between objects. The page buffer starts
// with pen width 3 and a transparent fill.
struct SurfaceState {
    QColor penColor = Qt::black;
    int penWidth = 3;
    Qt::PenStyle penStyle = Qt::SolidLine;
    bool fillTransparent = true;
    QColor fillColor = Qt::black;
    bool maskPen = false;  // raster mode 9: the pen and fill are ANDed with the picture
};

// A Windows RGB value (red in the low byte) as a colour; -1 (transparent) gives white.
QColor windowsColor(int32_t value);
// Font size in points at the 96 DPI the course was drawn for, as pixels.
int pointsToPixels(int points);

// Whether the page draws the object as its icon picture: sounds, movies,
// memos, pictures, records, messages, link icons, role plays, and message
// texts that are not shown as link text.
bool DrawnAsIcon(const PageObject& o);

class ObjectPainter {
public:
    using PictureLoader = std::function<QImage(const QString& name)>;
    using ContextSource = std::function<DrawingContext()>;

    // pictures: the edition's picture library by name; dictionary may be null
    // (no word-sound marks).
    ObjectPainter(PictureLoader pictures, ContextSource context, WordDictionary* dictionary = nullptr);

    // Draws one object onto target. answerPrefix: the correctly typed start of
    // a wrong answer, drawn green over the answer (answer marking only).
    void PrintAnObject(PageObject& object, QImage& target, SurfaceState& state,
                       const QString& answerPrefix = QString());
    void PrintObjectIcon(PageObject& object, QImage& target);

    // A copy of object drawn at its place less the scroll values, onto the
    // viewport; the list element is not touched.
    void drawOnViewport(const PageObject& object, QImage& viewport, int h, int v);

    // Draws the texts and check marks among objects off the page ahead of
    // time (a page change does it while the page picture decodes); drawing
    // them onto the page then only copies them.
    void prepare(const QVector<PageObject>& objects);

    // Objects drawn onto target between the two calls share one painter on it
    // and one reading of the drawing context (a page's composition); target
    // is not to be painted or read by anyone else meanwhile.
    //
    // With an area, only the objects whose drawing may reach it are drawn;
    // the others change the surface state and their size as their drawing
    // would, and draw nothing. The rest of such a composition is drawn later
    // by a second one with `rest` (the area not drawn yet): it starts from the
    // state and drawing context the first one started from and draws inside
    // its area only. Every object's drawing sets each pixel to a value of
    // its own or ANDs or ORs it with one, so an object drawn whole in the
    // first pass and again, clipped, in the second leaves the same pixels as
    // one composition of all of them.
    //
    // With later (a first pass onto a picture still decoding), the fills,
    // copies and lines drawn straight into the target are handed to it, and
    // whatever would draw otherwise first has it make them all (and wait for
    // the whole picture).
    void beginComposition(QImage& target, const QRegion& area = QRegion(), bool rest = false,
                          DeferredWrites* later = nullptr);
    void endComposition();

    // The page buffer's state, reset before each recomposition.
    SurfaceState& bufferState() { return m_bufferState; }
    DrawingContext context() const { return m_context ? m_context() : DrawingContext(); }

private:
    // A text or check mark as drawn off the page: it depends on the object's
    // text, font and colours only, and is kept by those.
    struct TextPicture {
        QImage face;    // on its background; a check mark without one: the AND pass
        QImage orPass;  // a check mark without a background: the sign in its colour on black
        int width = 0;
        int height = 0;
    };
    static constexpr int kMaxTextPictures = 256;
    // What a text picture is drawn from: the text and font name without their
    // padding (shared with the record's own fields when they have none, so a
    // key costs no copy), and the numbers.
    struct TextKey {
        int type = 0;
        int fontSize = 0, bold = 0, italic = 0, underline = 0;
        int color = 0, backColor = 0;
        QString font;
        QString text;
        friend bool operator==(const TextKey&, const TextKey&) = default;
        friend size_t qHash(const TextKey& k, size_t seed = 0) {
            return qHashMulti(seed, k.type, k.fontSize, k.bold, k.italic, k.underline, k.color, k.backColor,
                              k.font, k.text);
        }
    };
    using TextPictures = QHash<TextKey, TextPicture>;
    static TextKey textPictureKey(const PageObject& o);
    // Whether o draws the picture kept under k (its numbers and texts are o's).
    static bool drawsAs(const TextKey& k, const PageObject& o);
    static TextPicture drawTextPicture(const PageObject& o);
    // The kept picture of o's text, drawn now when there is none.
    TextPictures::const_iterator textPictureEntry(const PageObject& o);
    // The kept picture of o's text for the object a composition of target draws next: the
    // one prepare() found for it when the objects are still those it was
    // given, in their order.
    const TextPicture& composedTextPicture(const PageObject& o, const QImage& target);

    void printObject(PageObject& o, QImage& target, SurfaceState& state, const DrawingContext& c,
                     const QString& answerPrefix);
    void printText(PageObject& o, QImage& target);
    void printCheckMark(PageObject& o, QImage& target, SurfaceState& state, const DrawingContext& c);
    void printShape(const PageObject& o, QImage& target, SurfaceState& state);
    void printLine(const PageObject& o, QImage& target, SurfaceState& state);
    void printBox(const PageObject& o, QImage& target, SurfaceState& state);
    void printLink(const PageObject& o, QImage& target, SurfaceState& state, const DrawingContext& c);
    void printTextBox(const PageObject& o, QImage& target, SurfaceState& state, const DrawingContext& c,
                      const QString& answerPrefix);
    void printCheckBox(const PageObject& o, QImage& target, SurfaceState& state, const DrawingContext& c);
    // A key's answer box outside author mode, in an edition that checks no answers.
    void printKeyAnswer(const PageObject& o, QImage& target, const QFont& font);
    void printSelect(const PageObject& o, QImage& target, SurfaceState& state);
    void printMessageLink(const PageObject& o, QImage& target, SurfaceState& state);
    void printInfoLabel(QImage& target, const QString& label, int points, bool bold, QPoint at,
                        QSize span = QSize());

    struct Composition;
    // The painter an object paints its target with: the composition's, kept
    // open from one object to the next, or one of its own.
    class TargetPainter {
    public:
        TargetPainter(ObjectPainter& owner, QImage& target);
        // Begun when first asked for.
        QPainter& painter();
        // The target when a copy may go straight into its lines (see
        // directPage): no painter is begun for it.
        QImage* directTarget();
        // Where the writes straight into the target go instead (a composition's), or null.
        DeferredWrites* later() const { return m_composition ? m_composition->later : nullptr; }
        // The copy straight into the target leaves the painter's mode as a
        // copy through the painter would (the objects after it may draw with it).
        void leaveMode(QPainter::CompositionMode mode);
        // False while the composition passes over an object outside its area.
        bool drawing() const { return m_drawing; }

    private:
        QImage* m_target;
        Composition* m_composition = nullptr;  // null: the target is not the composition's
        std::optional<QPainter> m_own;
        QPainter* m_painter = nullptr;
        bool m_drawing = true;
    };
    struct Composition {
        QImage* target = nullptr;
        QPainter painter;
        DrawingContext context;
        QRegion area;          // empty: everything
        QRect areaRect;        // the area when it is one rectangle, else null
        bool clip = false;     // the painter draws inside area only
        bool passing = false;  // the object at hand is outside area
        // The mode the last picture copied straight left for the painter
        // not yet begun, as a copy through it would have left it.
        std::optional<QPainter::CompositionMode> modeLeft;
        DeferredWrites* later = nullptr;  // the straight writes, kept for the picture's rows
    };
    // The writes kept for the composition's picture made, and the whole
    // picture waited for: the target is drawn on otherwise from here on.
    static void writeDeferred(Composition& c);
    // drawFrame with the surface's pen and fill: straight into the target's
    // lines when the painter would draw it so.
    void drawFrameWith(TargetPainter& onTarget, const QRect& r, const SurfaceState& s);
    // Whether drawing o may reach the composition's area.
    bool reachesArea(const PageObject& o, const SurfaceState& state, const DrawingContext& c);
    void blitOnto(QImage& target, QPoint at, const QImage& source, QPainter::CompositionMode mode,
                  QRect sourceRect = QRect());
    // Ends the composition's painter on target, for a step that paints it otherwise.
    void finishOn(const QImage& target);

    Composition m_composition;
    // What a composition drawn in two passes started from.
    SurfaceState m_passStartState;
    DrawingContext m_passStartContext;
    PictureLoader m_pictures;
    ContextSource m_context;
    WordDictionary* m_dictionary = nullptr;
    SurfaceState m_bufferState;
    SurfaceState m_viewportState;
    TextPictures m_textPictures;
    quint64 m_textPicturesChanged = 0;  // counts what is added to or cleared from m_textPictures
    // The pictures prepare() found, in the order of its objects' texts and
    // check marks; valid while nothing is added to or cleared from the kept
    // pictures (their places move then). Each composition takes them in turn.
    struct PreparedText {
        const TextKey* key;
        const TextPicture* picture;
    };
    QVector<PreparedText> m_prepared;
    quint64 m_preparedWith = 0;  // m_textPicturesChanged when m_prepared was made
    qsizetype m_preparedNext = 0;
    LineStamps m_lineStamps;
    // The object whose text picture the composition looked up last, to draw it.
    const PageObject* m_measured = nullptr;
    const TextPicture* m_measuredText = nullptr;
    qsizetype m_textPictureLimit = kMaxTextPictures;
};

// The font of an object's text (name, size in points, bold, italic, underline).
QFont objectFont(const PageObject& object);

}  // namespace tamsel
