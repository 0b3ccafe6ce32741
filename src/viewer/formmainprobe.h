/*
 * Forwards each call straight to the window's private members, which it may touch as a friend of
 * FormMain. It holds nothing but a reference to the window, so a probe is cheap to make on the
 * spot, shows the state of the moment and must not be used after the window is destroyed. Its
 * methods are const because the probe itself does not change; many of them still change the window
 * or hand out parts that can be changed.
 */
#pragma once
// A look inside the page window for tests, benchmarks and the developer
// tool: its widgets, timers, counters and concerns, and the few of its
// handlers they call directly. The program itself never uses it.
//   probeOf(form).vScroll()->setValue(40);
#include <QTimer>
#include <QVector>

#include "viewer/formmain.h"
#include "viewer/pagepresenter.h"

class QLabel;
class QLineEdit;

namespace tamsel {

class FormMainProbe {
public:
    explicit FormMainProbe(FormMain& form) : m_form(form) {}

    // The page and where the learner is.
    // Read only, as for everyone: a change goes through the document's verbs.
    const QVector<PageObject>& pageObjects() const { return m_form.m_document.objects(); }
    const QVector<PageObject>& defaultObjects() const { return m_form.m_document.defaultObjects(); }
    const QVector<int>& pageLayers() const { return m_form.m_document.layers(); }
    PageDocument& document() const { return m_form.m_document; }
    PageSession& session() const { return m_form.m_session; }
    const PageHistory& history() const { return m_form.m_session.history(); }
    QString currentPageName() const { return m_form.m_session.currentPageName(); }
    PageCanvas& canvas() const { return m_form.m_canvas; }
    // Dereferences the presenter, so it may be called only once the window has made it; the same
    // goes for the other concerns returned by reference.
    PagePresenter& presenter() const { return *m_form.m_presenter; }

    // The widgets.
    PageView* pictureMain() const { return m_form.m_controls.view; }
    SkinScrollBar* vScroll() const { return m_form.m_controls.vScroll; }
    SkinScrollBar* hScroll() const { return m_form.m_controls.hScroll; }
    BrowserView* webBrowser() const { return m_form.m_controls.browser(); }
    const QVector<PictureButton*>& tabs() const { return m_form.m_tabRow.tabs(); }
    const QVector<PictureButton*>& pageButtons() const { return m_form.m_tabRow.pageButtons(); }
    // value() gives null for an index outside the list, so a test can ask for a button the skin
    // does not have; historyButton() does the same.
    PictureButton* unitNavigator(int i) const { return m_form.m_controls.unitNavigator.value(i); }
    PictureButton* historyButton(int i) const { return m_form.m_controls.navigate.value(i); }
    QLabel* unitCaption() const { return m_form.m_controls.unitCaption; }
    QLineEdit* unitNumberBox() const { return m_form.m_controls.unitNumber(); }
    QLabel* pagePreview() const { return m_form.m_preview.box(); }
    QLabel* helpPicture() const { return m_form.m_controls.helpPicture; }
    PictureButton* translateButton() const { return m_form.m_controls.translate; }
    PictureButton* showAnswerButton() const { return m_form.m_controls.showAnswer; }
    const QVector<PictureButton*>& toolButtons() const { return m_form.m_controls.tools; }

    // Counters and timers.
    int animationCounter() const { return m_form.m_animationCounter; }
    int previewedPageButton() const { return m_form.m_preview.previewed(); }
    // Returned const: a test can read whether the timer runs and its interval, but starts and
    // stops it through startHoverAnimation() and stopHoverAnimation().
    const QTimer& hoverTimer() const { return m_form.m_timerMoveAnimate; }
    const QTimer& titleTimer() const { return m_form.m_timerAnimation; }
    bool unloaded() const { return m_form.m_unloaded; }

    // The concerns.
    PageInteraction& interaction() const { return *m_form.m_interaction; }
    // A pointer, as is editing(): null means the window has no such part, so check before use.
    PageAudio* audio() const { return m_form.m_audio.get(); }
    PageEditingPart* editing() const { return m_form.m_editing.get(); }
    PageServices& services() const { return *m_form.m_services; }
    PageAnswers& answers() const { return *m_form.m_answers; }
    PageCommands& commands() const { return *m_form.m_commands; }
    PageRolePlay& rolePlay() const { return *m_form.m_rolePlay; }

    // Handlers called directly.
    void SetCurrentUnitLessonPartAndPage(const QString& tag, int h, int v, bool add2Stack) const {
        // Has no effect while the tab row is empty, as the handler returns before it reaches the
        // session.
        m_form.SetCurrentUnitLessonPartAndPage(tag, h, v, add2Stack);
    }
    void CmdPageNumber_Click(int index) const { m_form.CmdPageNumber_Click(index); }
    void CmdPrev_Click() const { m_form.CmdPrev_Click(); }
    void CmdNext_Click() const { m_form.CmdNext_Click(); }
    void WebBrowser1_BeforeNavigate2(const QString& url) const { m_form.WebBrowser1_BeforeNavigate2(url); }
    // Emits the tab row's own signal instead of calling a handler, so whatever is connected to a
    // hovered page button runs as it would for the pointer.
    void CmdPageNumber_MouseMove(int index) const { emit m_form.m_tabRow.pageButtonHovered(index); }
    // Hides the page preview; no picture is set.
    void SetPictureFarsi() const { m_form.m_preview.hide(); }
    void startHoverAnimation(const PageObject& object) const { m_form.startHoverAnimation(object); }
    void stopHoverAnimation() const { m_form.stopHoverAnimation(); }
    // Draws one step of the strip at once, without waiting for the timer, using the object copied
    // by the last startHoverAnimation().
    void TimerMoveAnimate_Timer() const { m_form.TimerMoveAnimate_Timer(); }
    void SaveObjects2File() const { m_form.m_presenter->save(); }
    // Read when a transition runs, so it takes effect from the next page change; a running one
    // keeps the delay it was given.
    void setTransitionDelay(int ms) const { m_form.m_transitionDelay = ms; }

private:
    FormMain& m_form;
};

inline FormMainProbe probeOf(FormMain& form) {
    return FormMainProbe(form);
}
inline FormMainProbe probeOf(FormMain* form) {
    // The pointer is dereferenced here, so it must not be null.
    return FormMainProbe(*form);
}

}  // namespace tamsel
