/*
 * Draws a row of tabs and the page frame below it into an off-screen image, and turns mouse
 * presses into tab choices. For each tab shapeOf picks a form from its place relative to the
 * raised one, drawTab takes that form's segment tables, and Pen sets the pixels. A change of
 * colour, font, size or raised tab redraws the image at once; a new tab count or caption is only
 * stored and shows after the next redraw, for instance by Refresh.
 */
#include "controls/tabbutton.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <cstdlib>
#include <span>

namespace tamsel {

namespace {

enum Ink : char { B = 'B', W = 'W', G = 'G' };

// One line from (x1, y1) up to, not including, (x2, y2), relative to the
// tab's left edge. A repeated segment is drawn for i = first..last with both
// points moved by i * (sx, sy).
struct Segment {
    Ink ink;
    int x1, y1, x2, y2;
    int sx = 0, sy = 0, first = 0, last = 0;
};

// The default range 0..3 draws four copies, which form the stepped corners: rep(B, 1, 4, 1, 6, 1,
// -1) sets two-pixel uprights starting at (1, 4), (2, 3), (3, 2) and (4, 1).
constexpr Segment rep(Ink ink, int x1, int y1, int x2, int y2, int sx, int sy, int first = 0, int last = 3) {
    return {ink, x1, y1, x2, y2, sx, sy, first, last};
}

// Later segments overwrite earlier ones. The form spans x 0..63 while tabs stand 63 apart, so
// column 63 of one tab is column 0 of the next and they share a border.
constexpr Segment kPlain[] = {
    {B, 0, 31, 0, 4},   {W, 1, 29, 1, 5},   rep(B, 1, 4, 1, 6, 1, -1),  {B, 5, 0, 59, 0},
    {G, 5, 1, 58, 1},   {G, 58, 1, 62, 5},  rep(B, 59, 0, 59, 2, 1, 1), {G, 62, 5, 62, 30},
    {B, 63, 4, 63, 30}, {G, 62, 5, 62, 30}, {W, 1, 29, 61, 29},         {B, 1, 30, 64, 30},
    {G, 1, 31, 64, 31},
};

// The bottom lines stop short of the right edge to leave room for the closing diagonals, which cut
// the corner next to the raised tab; kAfterRaised does the same on its left.
constexpr Segment kFirstBeforeRaised[] = {
    {B, 0, 31, 0, 4},   {W, 1, 29, 1, 5},    rep(B, 1, 4, 1, 6, 1, -1), {B, 5, 0, 59, 0},
    {G, 5, 1, 58, 1},   {G, 58, 1, 62, 5},   {G, 62, 5, 62, 27},        rep(B, 59, 0, 59, 2, 1, 1),
    {G, 62, 5, 62, 28}, {B, 63, 4, 63, 28},  {W, 1, 29, 60, 29},        {B, 0, 30, 60, 30},
    {G, 1, 31, 61, 31}, {B, 60, 30, 63, 27}, {G, 60, 29, 62, 27},       {W, 61, 30, 63, 28},
};

constexpr Segment kBeforeRaised[] = {
    {B, 0, 31, 0, 4},           {W, 1, 29, 1, 5},    rep(B, 1, 3, 1, 5, 1, -1), {W, 2, 4, 5, 1},
    {B, 5, 0, 59, 0},           {G, 5, 1, 58, 1},    {G, 58, 1, 62, 5},         {G, 62, 5, 62, 28},
    {B, 63, 4, 63, 28},         {G, 62, 5, 62, 28},  {G, 60, 29, 62, 27},       {W, 61, 30, 63, 28},
    rep(B, 59, 0, 59, 2, 1, 1), {W, 1, 29, 60, 29},  {B, 0, 30, 60, 30},        {G, 1, 31, 61, 31},
    {B, 60, 30, 63, 27},        {G, 60, 29, 62, 27}, {W, 61, 30, 63, 28},
};

// No bottom line: the raised tab opens onto the page.
constexpr Segment kRaised[] = {
    {B, 0, 27, 0, 3},           {W, 1, 27, 1, 4},   rep(B, 1, 3, 1, 5, 1, -1), {W, 2, 4, 5, 1},
    {B, 5, 0, 59, 0},           {G, 5, 1, 58, 1},   {G, 58, 1, 62, 5},         {G, 62, 5, 62, 29},
    rep(B, 59, 0, 59, 2, 1, 1), {G, 62, 5, 62, 29}, {B, 63, 4, 63, 29},
};

constexpr Segment kRaisedFirst[] = {
    {B, 0, 31, 0, 4},  {W, 1, 31, 1, 5},   rep(B, 1, 4, 1, 6, 1, -1),  {B, 5, 0, 59, 0},   {G, 5, 1, 58, 1},
    {G, 58, 1, 62, 5}, {G, 62, 5, 62, 27}, rep(B, 59, 0, 59, 2, 1, 1), {G, 62, 5, 62, 26}, {B, 63, 4, 63, 27},
};

// Drawn after kRaised for the raised last tab, before its base line.
constexpr Segment kRaisedLastCorner[] = {
    rep(B, 63, 27, 64, 27, 1, 1, 1, 4),
    {G, 62, 27, 66, 31},
};

constexpr Segment kAfterRaised[] = {
    {B, 0, 27, 0, 3},   {W, 1, 27, 1, 4},   rep(B, 1, 3, 1, 5, 1, -1),  {W, 2, 4, 5, 1},
    {B, 5, 0, 59, 0},   {G, 5, 1, 58, 1},   {G, 58, 1, 62, 5},          {G, 62, 5, 62, 30},
    {B, 63, 4, 63, 30}, {G, 62, 5, 62, 30}, rep(B, 59, 0, 59, 2, 1, 1), {W, 3, 29, 61, 29},
    {B, 3, 30, 64, 30}, {G, 3, 31, 64, 31}, {B, 0, 27, 3, 30},          {G, 0, 28, 3, 31},
    {W, 1, 27, 3, 29},
};

enum class Shape {
    Plain,
    PlainLast,
    FirstBeforeRaised,
    BeforeRaised,
    Raised,
    RaisedFirst,
    RaisedLast,
    AfterRaised,
    LastAfterRaised
};

// The form of tab k (1-based) of total tabs when tab c is raised.
Shape shapeOf(int k, int c, int total) {
    // The order of the tests matters. A single tab has c == total and c == 1 and counts as
    // RaisedLast; k == 1 with c == 2 also satisfies k == c - 1, so it is tested first. With total
    // 4 and c 2 the tabs become FirstBeforeRaised, Raised, AfterRaised, PlainLast.
    if (k == c) {
        if (c == total) return Shape::RaisedLast;
        return c == 1 ? Shape::RaisedFirst : Shape::Raised;
    }
    if (k == 1 && c == 2) return Shape::FirstBeforeRaised;
    if (k == c - 1) return Shape::BeforeRaised;
    if (k == c + 1) return k == total ? Shape::LastAfterRaised : Shape::AfterRaised;
    return k == total ? Shape::PlainLast : Shape::Plain;
}

QRgb inkColour(Ink ink) {
    switch (ink) {
        case B:
            return qRgb(0, 0, 0);
        case W:
            return qRgb(255, 255, 255);
        case G:
            break;
    }
    return qRgb(128, 128, 128);
}

class Pen {
public:
    explicit Pen(QImage& surface) : m_surface(surface) {}

    // Every pixel from the first point on, the last one left out, as the
    // platform's lines run.
    void line(Ink ink, int x1, int y1, int x2, int y2) {
        const int dx = x2 - x1, dy = y2 - y1;
        // The longer axis sets the pixel count, so a line has no gaps. Equal points give 0 steps,
        // and the loop never reaches the division.
        const int steps = std::max(std::abs(dx), std::abs(dy));
        const QRgb colour = inkColour(ink);
        for (int j = 0; j < steps; ++j) {
            // Division truncates towards zero, so half a step is added with the sign of dx to
            // round to the nearest pixel either way. From (58, 1) to (62, 5) the last pixel set is
            // (61, 4).
            const int x = x1 + (dx * j + (dx >= 0 ? steps / 2 : -steps / 2)) / steps;
            const int y = y1 + (dy * j + (dy >= 0 ? steps / 2 : -steps / 2)) / steps;
            // Clipping here lets baseLine use a fixed length whatever the control's width.
            if (m_surface.rect().contains(x, y)) m_surface.setPixel(x, y, colour);
        }
    }
    void segments(std::span<const Segment> list, int left) {
        for (const Segment& s : list)
            for (int i = s.first; i <= s.last; ++i)
                line(s.ink, left + s.x1 + i * s.sx, s.y1 + i * s.sy, left + s.x2 + i * s.sx, s.y2 + i * s.sy);
    }
    // The strip's bottom edge continued to the right of the last tab.
    void baseLine(int from) {
        line(B, from, 30, from + 434, 30);
        line(G, from, 31, from + 434, 31);
    }

private:
    QImage& m_surface;
};

void drawTab(Pen& pen, Shape shape, int left) {
    switch (shape) {
        case Shape::Plain:
            pen.segments(kPlain, left);
            break;
        case Shape::PlainLast:
            pen.segments(kPlain, left);
            pen.baseLine(left + 61);
            break;
        case Shape::FirstBeforeRaised:
            pen.segments(kFirstBeforeRaised, left);
            break;
        case Shape::BeforeRaised:
            pen.segments(kBeforeRaised, left);
            break;
        case Shape::Raised:
            pen.segments(kRaised, left);
            break;
        case Shape::RaisedFirst:
            pen.segments(kRaisedFirst, left);
            break;
        case Shape::RaisedLast:
            pen.segments(kRaised, left);
            pen.segments(kRaisedLastCorner, left);
            // Starts right of the corner piece: from left + 61, as for the other last tabs, it
            // would overwrite the corner's grey pixel at (65, 30) and run under the open tab.
            pen.baseLine(left + 66);
            break;
        case Shape::AfterRaised:
            pen.segments(kAfterRaised, left);
            break;
        case Shape::LastAfterRaised:
            pen.segments(kAfterRaised, left);
            pen.baseLine(left + 61);
            break;
    }
}

}  // namespace

TabButton::TabButton(QWidget* parent) : QWidget(parent) {
    m_backColor = palette().color(QPalette::Button);
    m_foreColor = palette().color(QPalette::ButtonText);
    // The surface covers the whole widget, so Qt need not clear the background before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TabButton::setTabTotal(int total) {
    m_tabTotal = std::clamp(total, 0, 255);
    while (m_captions.size() > m_tabTotal) m_captions.removeLast();
    while (m_captions.size() < m_tabTotal) m_captions.append(QString());
    // A raised tab that no longer exists falls back to tab 1, or to 0 when no tabs remain; the
    // next line raises tab 1 again once there are some.
    if (m_raised > m_tabTotal) m_raised = m_tabTotal > 0 ? 1 : 0;
    if (m_tabTotal > 0 && m_raised == 0) m_raised = 1;
}

bool TabButton::SetCaption(int tabNumber, const QString& caption) {
    if (tabNumber < 1 || tabNumber > m_tabTotal) return false;
    m_captions[tabNumber - 1] = caption;
    return true;
}

QString TabButton::caption(int tabNumber) const {
    return tabNumber >= 1 && tabNumber <= m_captions.size() ? m_captions[tabNumber - 1] : QString();
}

void TabButton::setForeColor(const QColor& c) {
    m_foreColor = c;
    Refresh();
}

void TabButton::setBackColor(const QColor& c) {
    m_backColor = c;
    Refresh();
}

// The first and last tabs are tested apart from the middle ones, whose number comes from the
// division. With four tabs, x up to 62 gives 1, 64..188 gives 2 or 3 (126 gives 3), 190..251 gives
// 4, and 63, 189 or 252 and beyond give 0.
int TabButton::tabAt(int x) const {
    const int total = m_tabTotal;
    if (total < 1) return 0;
    if (x <= kTabWidth - 1) return 1;
    if (x > kTabWidth * (total - 1) && x < kTabWidth * total) return total;
    if (x > kTabWidth && x < kTabWidth * (total - 1)) return x / kTabWidth + 1;
    return 0;
}

void TabButton::raiseTab(int tabNumber) {
    if (tabNumber < 1 || tabNumber > m_tabTotal) return;
    m_raised = tabNumber;
    Refresh();
}

void TabButton::Refresh() {
    drawStrip();
    update();
}

void TabButton::drawStrip() {
    // A control without area keeps its previous surface.
    if (width() <= 0 || height() <= 0) return;
    if (m_surface.size() != size()) m_surface = QImage(size(), QImage::Format_RGB32);
    m_surface.fill(m_backColor);
    Pen pen(m_surface);
    if (m_raised >= 1 && m_raised <= m_tabTotal)
        for (int k = 1; k <= m_tabTotal; ++k)
            drawTab(pen, shapeOf(k, m_raised, m_tabTotal), kTabWidth * (k - 1));
    drawCaptions();
    PrintExtraLines();
}

void TabButton::drawCaptions() {
    QPainter p(&m_surface);
    p.setPen(m_foreColor);
    // Each line of a caption (CR LF breaks one) is measured on its own, so a
    // caption is as wide as its widest line and centred on its tab.
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;
    for (int i = 1; i <= m_captions.size(); ++i) {
        QString text = m_captions[i - 1];
        if (text.isEmpty()) continue;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QFont f = font();
        // Set before measuring, since bold text is wider and would otherwise sit off centre.
        f.setBold(i == m_raised);
        p.setFont(f);
        const QRect measured = QFontMetrics(f).boundingRect(QRect(0, 0, 40, kTabHeight), flags, text);
        // A 30 x 14 caption on tab 2 lands at x = 126 + 16 - 63 = 79 and y = 8.
        const QRect place(kTabWidth * i + (kTabWidth - measured.width()) / 2 - kTabWidth,
                          (kTabHeight - measured.height()) / 2, measured.width(), measured.height());
        p.drawText(place, flags, text);
    }
}

const QImage& TabButton::surface() {
    if (m_surface.size() != size()) drawStrip();
    return m_surface;
}

void TabButton::PrintExtraLines() {
    // Callers may come before the first drawing, when there is no image yet. The lines reach the
    // screen only with the next paint, as no update is requested here.
    if (m_surface.isNull()) return;
    Pen pen(m_surface);
    const int w = m_surface.width(), h = m_surface.height();
    pen.line(B, 0, 31, 0, h);
    pen.line(B, w - 1, 31, w - 1, h);
    pen.line(G, w - 2, 31, w - 2, h);
    pen.line(B, 1, h - 1, w, h - 1);
    pen.line(G, 1, h - 2, w, h - 2);
}

void TabButton::paintEvent(QPaintEvent*) {
    if (m_surface.size() != size()) drawStrip();
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
    emit Paint();
}

void TabButton::resizeEvent(QResizeEvent*) {
    // Drawn before Resize goes out, so a slot already finds a surface of the new size.
    drawStrip();
    emit Resize();
}

void TabButton::changeEvent(QEvent* event) {
    // Captions are measured with the widget's font, so their places must be worked out again.
    if (event->type() == QEvent::FontChange) Refresh();
    QWidget::changeEvent(event);
}

void TabButton::mousePressEvent(QMouseEvent* event) {
    m_pressed = true;
    const QPoint at = event->position().toPoint();
    int chosen = 0;
    if (at.y() < kTabHeight) {
        chosen = tabAt(at.x());
        if (chosen > 0) {
            m_raised = chosen;
            Refresh();
        }
    }
    // Sent after the redraw, so a slot sees the new raisedTab(). With 0 the raised tab is
    // unchanged.
    emit TabClick(chosen);
}

void TabButton::mouseReleaseEvent(QMouseEvent* event) {
    // Click needs both press and release inside the control, on a tab or not, and comes in
    // addition to TabClick.
    if (m_pressed && rect().contains(event->position().toPoint())) emit Click();
    m_pressed = false;
}

}  // namespace tamsel
