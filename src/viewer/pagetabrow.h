#pragma once
// The page window's row of tabs (the open parts of the unit) and row of page
// buttons (the pages of the part), drawn from the session: the skin's first
// tab and first page button are the templates, the others are run-time
// copies with the template's faces, deleted when the session moves on.
#include <QObject>
#include <QVector>

class QWidget;

namespace tamsel {

class PageSession;
class PageControls;
class PictureButton;

// The option button index of group pressed, the others up.
void pressOption(const QVector<PictureButton*>& group, int index);

class PageTabRow : public QObject {
    Q_OBJECT
public:
    PageTabRow(QWidget& window, const PageSession& session, const PageControls& controls);

    // The skin's templates (PageControls::build).
    void setFirstTab(PictureButton* tab);
    void setFirstPageButton(PictureButton* button);
    // The gap between tabs and between page buttons.
    void setGap(int gap) { m_gap = gap; }

    // The tabs from the session's open parts, the page buttons from its pages.
    void renderTabs();
    void renderPageButtons();
    void pressTab(int index) { pressOption(m_tabs, index); }
    void pressPageButton(int index) { pressOption(m_pageButtons, index); }

    const QVector<PictureButton*>& tabs() const { return m_tabs; }
    const QVector<PictureButton*>& pageButtons() const { return m_pageButtons; }

signals:
    void tabClicked(int index);
    void pageButtonClicked(int index);
    void pageButtonHovered(int index);

private:
    PictureButton* copyButton(PictureButton* templ);
    void wireTab(PictureButton* tab, int index);
    void wirePageButton(PictureButton* button, int index);

    QWidget& m_window;
    const PageSession& m_session;
    const PageControls& m_controls;
    QVector<PictureButton*> m_tabs;
    QVector<PictureButton*> m_pageButtons;
    int m_gap = 0;
};

}  // namespace tamsel
