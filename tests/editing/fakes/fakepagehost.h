#pragma once
// Page hosts for the editor's tests: the page's objects in a list, scroll
// values, and counts of what the editor asked of the window (recompositions,
// viewport changes, saves, messages shown). FakeEditingHost adds the page
// window's verbs the editing part uses, recorded.
#include <QImage>
#include <QStringList>
#include <QVector>
#include <utility>

#include "viewer/pageeditinghost.h"
#include "viewer/pagehost.h"
#include "viewer/pageobject.h"

namespace tamsel::test {

template <class Host>
class FakeHostOf : public Host {
public:
    QVector<PageObject>& objects() override { return list; }
    QImage& viewport() override { return image; }
    void viewportChanged() override { ++viewportChanges; }
    QSize bufferSize() const override { return {900, 1300}; }
    void recompose() override { ++redraws; }
    void refreshViewport() override {}
    ScrollState horizontalScroll() const override { return {h, 0, 100, true}; }
    ScrollState verticalScroll() const override { return {v, 0, 700, true}; }
    void setScrollValues(int nh, int nv) override { h = nh, v = nv; }
    void setCanvasCursor(CanvasCursor) override {}
    void startHoverStrip(const PageObject&) override {}
    void stopHoverStrip() override {}
    bool translateDown() const override { return false; }
    bool showAnswerDown() const override { return answerShown; }
    void saveObjects() override { ++saves; }
    void showMessage(const QString& text) override { messages << text; }
    void openPage(const QString&, int, int) override {}

    QVector<PageObject> list;
    QImage image;
    int h = 0, v = 0, redraws = 0, saves = 0, viewportChanges = 0;
    bool answerShown = false;
    QStringList messages;
};

using FakePageHost = FakeHostOf<PageHost>;

class FakeEditingHost : public FakeHostOf<PageEditingHost> {
public:
    QVector<PageObject>& defaultObjects() override { return defaults; }
    QVector<int>& layers() override { return pageLayers; }
    void loadObjects() override { ++loads; }
    void setContentReadOnly(bool readOnly) override { contentReadOnly = readOnly; }
    QString pageName() const override { return name; }
    void attachEditing(PageEditing*) override {}
    void adoptWidget(QWidget*) override {}
    bool ravelinSkin() const override { return false; }
    void armTools(std::function<void(int)>) override {}
    void releaseTool(int index) override { releasedTools << index; }
    bool releaseShowAnswer() override { return std::exchange(answerShown, false); }
    void showTranslations(std::function<void(const QString&)>) override {}
    void showObjectDetails(bool) override {}
    int watchVerticalScroll(QObject*, std::function<void(int)>) override { return v; }
    void markWholePage() override {}
    void commitAnswerBox() override { ++answerCommits; }
    void stopSound(SoundStop how) override { (how == SoundStop::Rewind ? audioStops : playerCloses)++; }
    bool showRecordDialog(PageObject&) override { return false; }
    void showCompareVoice(const QString& soundName) override { compared << soundName; }
    void showScriptLineMenu(int index, int, int) override { menus << index; }
    void previousPage() override {}
    void nextPage() override {}
    WaveAudioDevice* auditionDevice() override { return nullptr; }
    void sortDialogs(const QString&, int32_t) override {}
    bool dictionaryHasWord(const QString&) override { return false; }
    QString showDictionary(const QString&) override { return {}; }

    QVector<PageObject> defaults;
    QVector<int> pageLayers;
    QString name = QStringLiteral("J5U01L01");
    int loads = 0, answerCommits = 0, audioStops = 0, playerCloses = 0;
    bool contentReadOnly = false;
    QList<int> releasedTools, menus;
    QStringList compared;
};

}  // namespace tamsel::test
