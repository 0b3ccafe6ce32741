#pragma once
// The line-drawn tab strip of the ordinary (not skinned) dialogs: a row of
// 63 x 31 pixel tabs along the top and a framed page area below, drawn with
// black, white and grey one-pixel lines and the captions (the raised tab's in
// bold). It carries no pictures. A press on a tab raises it and announces
// TabClick with its number (1-based); a press on the page area, on a tab
// boundary (x a multiple of 63) or beyond the last tab announces TabClick(0),
// which windows ignore. The window shows the page that belongs to the tab.
//
// Invariants: the strip is drawn into a surface as large as the control and
// the widget only shows it; the raised tab is the one the last press chose
// (tab 1 until then), kept across repaints and resizes so the strip always
// matches the page the window shows. Captions exist for tabs 1..TabTotal();
// setting one beyond that fails.
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>

namespace tamsel {

class TabButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabWidth = 63;
    static constexpr int kTabHeight = 31;

    explicit TabButton(QWidget* parent = nullptr);

    int TabTotal() const { return m_tabTotal; }
    // Keeps the captions of the tabs that remain.
    void setTabTotal(int total);
    // Stores a tab's caption ("&&" shows one "&", CR LF breaks the line);
    // false when the number is not 1..TabTotal(). Shown at the next drawing.
    bool SetCaption(int tabNumber, const QString& caption);
    QString caption(int tabNumber) const;

    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& c);
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor& c);

    // The raised tab (0: none yet drawn).
    int raisedTab() const { return m_raised; }
    // The tab a press at x chooses (0: none) for the current tab count.
    int tabAt(int x) const;
    // Raises the tab and redraws (the window's own choice, no TabClick).
    void raiseTab(int tabNumber);
    // Redraws the strip with the raised tab as it is.
    void Refresh();
    // Draws the page area's frame onto the surface.
    void PrintExtraLines();
    // The drawn strip, as large as the control (drawn afresh when the
    // control was resized while hidden).
    const QImage& surface();

signals:
    void TabClick(int tabNumber);
    void Click();
    void Paint();
    void Resize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void drawStrip();
    void drawCaptions();

    int m_tabTotal = 0;
    int m_raised = 1;
    QStringList m_captions;  // index 0 is tab 1
    QColor m_foreColor;
    QColor m_backColor;
    QImage m_surface;
    bool m_pressed = false;
};

}  // namespace tamsel
