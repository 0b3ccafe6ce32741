#pragma once
// Wires the page objects' drawing, pointer, hover feedback, message popups
// and object actions into the page window: it draws every object into the
// page buffer, watches the canvas for the pointer, owns the meaning label
// (white on black, a child of the canvas) and plays the window's part of
// PageHost on the window's parts it is handed.
//
// The window creates it once its controls exist and keeps it for its life.
// The dictionary is the one the window is given, or NoWordDictionary.
#include <QPointer>

#include <functional>
#include <memory>

#include "viewer/hoverfeedback.h"
#include "viewer/objectactions.h"
#include "viewer/objectpainter.h"
#include "viewer/pagehost.h"
#include "viewer/pagepointer.h"
#include "viewer/pagepopups.h"
#include "viewer/worddictionary.h"

class QLabel;

namespace tamsel {

class AudioBar;
class PageAnswers;
class PageCanvas;
class PageControls;
class PageDocument;
class PageObjectWindows;
class PagePresenting;
class PageServices;
class PageView;
class SkinScrollBar;

// The page window's parts the objects' interaction works on; each outlives
// the PageInteraction. The skin's buttons are read from the controls when
// used: they are built after the interaction.
struct PageInteractionParts {
    PageView* view = nullptr;  // the page canvas widget
    PageCanvas* canvas = nullptr;
    PageDocument* document = nullptr;  // the page's objects; an edit goes through its verbs
    SkinScrollBar* hScroll = nullptr;
    SkinScrollBar* vScroll = nullptr;
    const PageControls* controls = nullptr;  // the translate and Show Answer buttons
    PageObjectWindows* objectWindows = nullptr;
    PageServices* services = nullptr;     // a sound object's action
    PagePresenting* presenter = nullptr;  // the viewport from the buffer; the objects saved
    std::function<void(const PageObject&)> startHoverStrip;
    std::function<void()> stopHoverStrip;
    std::function<void(const QString& tag, int h, int v)> openPage;
};

class PageInteraction : public PageHost {
public:
    explicit PageInteraction(PageInteractionParts parts, WordDictionary* dictionary = nullptr);
    ~PageInteraction() override;

    ObjectPainter& painter() { return m_painter; }
    PagePointer& pointer() { return *m_pointer; }
    HoverFeedback& hover() { return *m_hover; }
    PagePopups& popups() { return m_popups; }
    ObjectActions& actions() { return m_actions; }
    QLabel* meaningLabel() const { return m_label; }
    // The answers are made on the interaction, the audio bar with the
    // window's skin: each is handed over once it exists.
    void attachAnswers(PageAnswers& answers) { m_answers = &answers; }
    void attachAudioBar(AudioBar* bar) { m_audioBar = bar; }

    // PageHost
    const QVector<PageObject>& objects() const override;
    void replaceObject(int index, const PageObject& object) override;
    void replaceRange(int first, const QVector<PageObject>& objects) override;
    void insertObjects(int at, const QVector<PageObject>& objects) override;
    void removeObject(int index) override;
    QImage& viewport() override;
    QSize viewportSize() override;
    void viewportChanged() override;
    QSize bufferSize() const override;
    void refreshViewport() override;
    ScrollState horizontalScroll() const override;
    ScrollState verticalScroll() const override;
    void setScrollValues(int h, int v) override;
    void setCanvasCursor(CanvasCursor cursor) override;
    void startHoverStrip(const PageObject& object) override;
    void stopHoverStrip() override;
    bool translateDown() const override;
    bool showAnswerDown() const override;
    void saveObjects() override;
    void showMessage(const QString& text) override;
    void openPage(const QString& tag, int h, int v) override;
    int16_t playSoundObject(int index, int shift, bool& flagMediaPlayer) override;
    void openAnswerBox(int index) override;
    void tickCheckBox(int index) override;
    void playRecording(const PageObject& object) override;
    void openMovie(const PageObject& object) override;
    void startRolePlay(int index) override;
    int16_t learnerRole() const override;
    // The author's "Info" box: the drawing shows the objects' details.
    void setShowInfo(bool on) { m_showInfo = on; }

private:
    DrawingContext drawingContext() const;
    bool m_showInfo = false;

    PageInteractionParts m_parts;
    PageAnswers* m_answers = nullptr;
    AudioBar* m_audioBar = nullptr;  // null until the window has its audio bar
    std::unique_ptr<WordDictionary> m_ownDictionary;
    WordDictionary* m_dictionary;
    ObjectPainter m_painter;
    PagePopups m_popups;
    ObjectActions m_actions;
    QPointer<QLabel> m_label;
    std::unique_ptr<HoverFeedback> m_hover;
    std::unique_ptr<PagePointer> m_pointer;
};

}  // namespace tamsel
