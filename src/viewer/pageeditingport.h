#pragma once
// The page window's side of PageEditingHost: the verbs the editing part may
// ask for, carried out on the window's parts. The window makes one, from the
// parts below, before it makes its editing part; the port outlives the part.
//
// The objects' side (PageHost) is the objects' interaction's own. The
// getters are read when used: the skin's buttons, the answers and the audio
// come after the port.
#include <QPointer>
#include <QWidget>

#include <functional>

#include "viewer/pageeditinghost.h"

namespace tamsel {

class PageAnswers;
class PageAudio;
class PageInteraction;
class PageObjectWindows;
class PageView;
class PictureButton;
class SkinScrollBar;
class WindowDirectory;
class WordDictionary;

struct PageEditingPortParts {
    QWidget* window = nullptr;  // the page window: the part's widgets' parent
    PageInteraction* interaction = nullptr;
    PageObjectWindows* objectWindows = nullptr;
    PageView* view = nullptr;  // the page canvas widget
    SkinScrollBar* vScroll = nullptr;
    const QVector<PictureButton*>* toolButtons = nullptr;
    WindowDirectory* windows = nullptr;
    std::function<WordDictionary*()> dictionary;
    std::function<PictureButton*()> showAnswerButton;
    std::function<PageAnswers*()> answers;
    std::function<PageAudio*()> audio;
    std::function<QString()> pageName;
    std::function<QVector<PageObject>&()> defaultObjects;
    std::function<QVector<int>&()> layers;
    std::function<void()> loadObjects;
    std::function<void(bool readOnly)> setContentReadOnly;
    std::function<void()> previousPage;
    std::function<void()> nextPage;
};

class PageEditingPort : public PageEditingHost {
public:
    explicit PageEditingPort(PageEditingPortParts parts);

    // PageHost: the objects' interaction's.
    QVector<PageObject>& objects() override;
    QImage& viewport() override;
    QSize viewportSize() override;
    void viewportChanged() override;
    QSize bufferSize() const override;
    void recompose() override;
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

    // PageEditingHost
    QVector<PageObject>& defaultObjects() override;
    QVector<int>& layers() override;
    void loadObjects() override;
    void setContentReadOnly(bool readOnly) override;
    QString pageName() const override;
    void attachEditing(PageEditing* editing) override;
    void adoptWidget(QWidget* widget) override;
    bool ravelinSkin() const override;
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
    PageEditingPortParts m_parts;
    QPointer<QWidget> m_window;
};

}  // namespace tamsel
