#pragma once
// What the editing part (the learner's tools, the author's controls and
// dialogs, the media and link dialogs' page side) may ask of the page
// window. The window offers verbs and values, never one of its parts or
// widgets: the page's objects to read, the edits of its document (each
// composes the page once), its scroll values, save and message box, and the
// verbs below. The window's adapter, PageEditingPort, implements it.
//
// The part's own widgets: the part makes its controls without a parent and
// hands each to adoptWidget(), which makes it the window's child (where the
// part placed it, shown with the window unless the part hid it). Its
// windows and dialogs take an adopted widget as their parent, which makes
// them the page window's: above it, centred on it, closed with it.
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

#include <QPoint>
#include <QRect>

#include "viewer/pageobject.h"

class QObject;
class QWidget;

namespace tamsel {

class PageEditing;
class WaveAudioDevice;

// How the page's sound stops for the editing part.
enum class SoundStop {
    Close,   // the player lets go of its file (a recording is about to be written)
    Rewind,  // the audio bar's Stop: the sound stops and goes back to its start
};

class PageEditingHost {
public:
    virtual ~PageEditingHost() = default;

    // The page's objects, to read; the edits below are the only writers.
    virtual const QVector<PageObject>& objects() const = 0;
    // Each edit changes the page's document and composes the page once. An
    // index no longer in the list changes nothing.
    virtual void insertObjects(int at, const QVector<PageObject>& objects) = 0;
    virtual void replaceObject(int index, const PageObject& object) = 0;
    virtual void removeObject(int index) = 0;
    // A bulk edit: the whole list, composed once.
    virtual void replaceObjects(const QVector<PageObject>& objects) = 0;
    void appendObject(const PageObject& object) { insertObjects(int(objects().size()), {object}); }

    // The page's defaults new objects start from (31 records, by type).
    virtual const QVector<PageObject>& defaultObjects() const = 0;
    virtual void setDefault(int type, const PageObject& object) = 0;
    // The learner's layers again (Show Answer lifted); reload: the page's
    // objects are read again on top of the list and composed.
    virtual void resetLayers(bool reload) = 0;
    // The list emptied, the page's objects read again and composed.
    virtual void reloadObjects() = 0;
    // The page composed again (nothing in the list changed, the drawing did).
    virtual void recompose() = 0;
    // Writes the page's objects to their files.
    virtual void saveObjects() = 0;
    // The skinned message box with the OK button.
    virtual void showMessage(const QString& text) = 0;

    // The page's scroll position (the canvas's top left on the page).
    virtual QPoint scroll() const = 0;
    // The Show Answer toggle is down: new objects go into the answer key.
    virtual bool showAnswerDown() const = 0;
    // A red outline on the shown canvas (viewport pixels) until the next refresh.
    virtual void outlineOnCanvas(const QRect& rect) = 0;
    // The author's ReadOnly box was ticked or unticked: the page's content
    // files are read-only on purpose (saves skip them without a word) or not.
    virtual void setContentReadOnly(bool readOnly) = 0;

    // The page name: content code, unit code, part letter, page number.
    virtual QString pageName() const = 0;
    // The canvas pointer hands its edits, insertions and resizes to editing
    // (null: nothing more), which holds the pointer's gesture from then on.
    virtual void attachEditing(PageEditing* editing) = 0;
    // The window takes the part's control as its child (see above).
    virtual void adoptWidget(QWidget* widget) = 0;
    // The window wears the Ravelin skin (the author's controls take its places).
    virtual bool ravelinSkin() const = 0;
    // The screen areas the window's own controls hold (window coordinates;
    // not the audio label's): the author's controls keep out of them.
    virtual QVector<QRect> occupiedAreas() const = 0;
    // Where the audio bar's position label stands (window coordinates; empty
    // while it is not shown), and its new place (moved and sized to it).
    virtual QRect audioLabelArea() const = 0;
    virtual void placeAudioLabel(const QRect& place) = 0;

    // The tool buttons become option buttons whose clicks call clicked(index);
    // releaseTool() lifts one (value 0).
    virtual void armTools(std::function<void(int index)> clicked) = 0;
    virtual void releaseTool(int index) = 0;
    // Lifts the Show Answer toggle; true when it was down.
    virtual bool releaseShowAnswer() = 0;
    // The hovered translation line's plain translation goes to show (empty: nowhere).
    virtual void showTranslations(std::function<void(const QString&)> show) = 0;
    // The author's "Info": the page drawing shows the objects' details.
    virtual void showObjectDetails(bool on) = 0;
    // The vertical scroll value now, and after every change while receiver lives.
    virtual int watchVerticalScroll(QObject* receiver, std::function<void(int value)> changed) = 0;

    // The whole page marked ("Check answer").
    virtual void markWholePage() = 0;
    // The answer box being typed into keeps what is typed in it.
    virtual void commitAnswerBox() = 0;
    virtual void stopSound(SoundStop how) = 0;
    // The record dialog on the working copy of a Record object; true on OK.
    virtual bool showRecordDialog(PageObject& working) = 0;
    // The voice comparison of a sound link without a translation.
    virtual void showCompareVoice(const QString& soundName) = 0;
    // The "Sound Scripts" menu of the script line at index, popped up at the
    // viewport point (x, y); the chosen item runs before it returns.
    virtual void showScriptLineMenu(int index, int x, int y) = 0;
    // The author's page history.
    virtual void previousPage() = 0;
    virtual void nextPage() = 0;

    // For the media and link dialogs: the sound device they audition on (the
    // page's model-line player; null before the window loaded), the page's
    // script lines of a role play numbered by start time after its dialog,
    // and the dictionary (its list index; its window shown on a word, which
    // returns the pronunciation played in it, "" when none).
    virtual WaveAudioDevice* auditionDevice() = 0;
    virtual void sortDialogs(const QString& rolePlayText, int32_t backColorBefore) = 0;
    virtual bool dictionaryHasWord(const QString& upperWord) = 0;
    virtual QString showDictionary(const QString& word) = 0;
};

}  // namespace tamsel
