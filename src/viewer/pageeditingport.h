#pragma once
// The page window's side of PageEditingHost: the verbs the editing part may
// ask for, carried out on the window's parts. The window makes one, from the
// parts below, before it makes its editing part; the port outlives the part.
//
// The page's edits go to its document, which composes the page once per
// edit. The skin's buttons are read from the controls when used, and the
// audio is attached once the skin made it: both come after the port.
#include <QPointer>
#include <QWidget>

#include <functional>

#include "viewer/pageeditinghost.h"

namespace tamsel {

class PageAnswers;
class PageDocument;
class PageAudio;
class PageControls;
class PageInteraction;
class PageObjectWindows;
class PagePresenting;
class PageSession;
class WindowDirectory;
class WordDictionary;

struct PageEditingPortParts {
    QWidget* window = nullptr;  // the page window: the part's widgets' parent
    PageDocument* document = nullptr;
    const PageSession* session = nullptr;  // the page shown
    // The skin's background (under everything), the page canvas, the
    // vertical scroll bar, the tools and Show Answer (built after the port).
    const PageControls* controls = nullptr;
    PageInteraction* interaction = nullptr;
    PageAnswers* answers = nullptr;
    PageObjectWindows* objectWindows = nullptr;
    WindowDirectory* windows = nullptr;
    WordDictionary* dictionary = nullptr;  // null: no word is in the dictionary
    // The page read again from its files (with the answers' checks) and
    // composed; the document written to them.
    PagePresenting* presenter = nullptr;
    std::function<void()> previousPage;
    std::function<void()> nextPage;
};

class PageEditingPort : public PageEditingHost {
public:
    explicit PageEditingPort(PageEditingPortParts parts);
    // The window's audio (its sound, script lines and position label), made with its skin.
    void attachAudio(PageAudio* audio) { m_audio = audio; }

    const QVector<PageObject>& objects() const override;
    void insertObjects(int at, const QVector<PageObject>& objects) override;
    void replaceObject(int index, const PageObject& object) override;
    void removeObject(int index) override;
    void replaceObjects(const QVector<PageObject>& objects) override;
    const QVector<PageObject>& defaultObjects() const override;
    void setDefault(int type, const PageObject& object) override;
    void resetLayers(bool reload) override;
    void reloadObjects() override;
    void recompose() override;
    void saveObjects() override;
    void showMessage(const QString& text) override;
    QPoint scroll() const override;
    bool showAnswerDown() const override;
    void outlineOnCanvas(const QRect& rect) override;
    void setContentReadOnly(bool readOnly) override;
    QString pageName() const override;
    void attachEditing(PageEditing* editing) override;
    void adoptWidget(QWidget* widget) override;
    bool ravelinSkin() const override;
    QVector<QRect> occupiedAreas() const override;
    QRect audioLabelArea() const override;
    void placeAudioLabel(const QRect& place) override;
    void armTools(std::function<void(int index)> clicked) override;
    void releaseTool(int index) override;
    bool releaseShowAnswer() override;
    void showTranslations(std::function<void(const QString&)> show) override;
    void showObjectDetails(bool on) override;
    int watchVerticalScroll(QObject* receiver, std::function<void(int value)> changed) override;
    void markWholePage() override;
    void commitAnswerBox() override;
    void stopSound(SoundStop how) override;
    bool showRecordDialog(PageObject& working) override;
    void showCompareVoice(const QString& soundName) override;
    void showScriptLineMenu(int index, int x, int y) override;
    void previousPage() override;
    void nextPage() override;
    WaveAudioDevice* auditionDevice() override;
    void sortDialogs(const QString& rolePlayText, int32_t backColorBefore) override;
    bool dictionaryHasWord(const QString& upperWord) override;
    QString showDictionary(const QString& word) override;

private:
    QWidget* audioLabel() const;

    PageEditingPortParts m_parts;
    PageAudio* m_audio = nullptr;  // null until the window has its audio
    QPointer<QWidget> m_window;
    QVector<QPointer<QWidget>> m_adopted;  // the editing part's own controls
};

}  // namespace tamsel
