#pragma once
// What the editing part (the learner's tools, the author's controls and
// dialogs, the media and link dialogs' page side) needs of the page window:
// the window itself as the parent of what it shows, the object lists and
// layers, the scroll bars and the canvas, the tool and Show Answer buttons,
// the page's audio, answers, objects' interaction and object windows, and
// the few window operations it calls. The page window implements it.
#include <QString>
#include <QVector>

#include "viewer/pageobject.h"

class QWidget;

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

class PageEditingHost {
public:
    virtual ~PageEditingHost() = default;

    // The page window: the parent of the author's controls and windows.
    virtual QWidget& window() = 0;
    virtual QString pageName() const = 0;

    // The page's objects, the defaults new ones start from, and the layers
    // the next load reads.
    virtual QVector<PageObject>& objects() = 0;
    virtual QVector<PageObject>& defaultObjects() = 0;
    virtual QVector<int>& layers() = 0;
    // Reads the page's objects from its files into the list (after the
    // caller cleared it, or on top of it).
    virtual void loadObjects() = 0;
    // Recomposes the page buffer from the list and refreshes the viewport.
    virtual void recompose() = 0;
    // The author's page history.
    virtual void previousPage() = 0;
    virtual void nextPage() = 0;

    virtual PageView* view() const = 0;
    virtual SkinScrollBar* horizontalScroll() const = 0;
    virtual SkinScrollBar* verticalScroll() const = 0;
    virtual const QVector<PictureButton*>& toolButtons() const = 0;
    virtual PictureButton* showAnswerButton() const = 0;

    // Page objects: drawing, pointer, hover feedback.
    virtual PageInteraction& interaction() = 0;
    // The audio bar and script lines (null before the window loaded).
    virtual PageAudio* audio() = 0;
    virtual PageAnswers& answers() = 0;
    virtual PageObjectWindows& objectWindows() = 0;
    // The window directory of the application context.
    virtual WindowDirectory& windows() = 0;
    // The dictionary the executable handed in (null: none).
    virtual WordDictionary* dictionary() = 0;
};

}  // namespace tamsel
