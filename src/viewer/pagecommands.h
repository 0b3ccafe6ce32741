#pragma once
// The page window's commands: the header's control buttons (Exit, Minimize,
// Dictionary, and the pack skins' Erase, Send Info and Progress Report), the
// window-wide keys (Space, the arrows, Esc, F4 and the author's keys), print,
// the hover-help switch and the help pictures of the tools, the translate
// button and the switch itself.
//
// Every control button first stops the page sound; every command but Exit
// then commits an open answer box. Exit and F4 commit it as the window
// unloads. Outside author mode no key reaches a control of the window,
// except the answer box in editions that check answers.
#include <QImage>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

#include "viewer/pageobject.h"

class QKeyEvent;
class QLabel;
class QWidget;

namespace tamsel {

class AudioBar;
class CourseOptions;
class PageAnswers;
class PageControls;
class PageObjectWindows;
class PagePrinter;
class PictureButton;
class PictureLibrary;
class ProgressRecorder;

// The page window's widgets the commands work, by the skin's index; a skin
// may lack any of them.
struct PageCommandControls {
    QWidget* window = nullptr;  // the print dialog's parent and the help picture's frame
    PictureButton* controlButtons[6] = {};
    PictureButton* print = nullptr;
    PictureButton* showHelp[2] = {};
    PictureButton* tools[8] = {};
    PictureButton* translate = nullptr;
    PictureButton* showAnswer = nullptr;
    QLabel* helpPicture = nullptr;
    const PageControls* controls = nullptr;  // the HTML view, made after the commands are attached
};

// What the commands ask of the page window.
class PageCommandHost {
public:
    virtual ~PageCommandHost() = default;
    virtual const QVector<PageObject>& objects() const = 0;
    virtual QString pageName() const = 0;
    // The page as shown: the picture with every object drawn.
    virtual const QImage& pageBuffer() const = 0;
    // The whole list after an edit of many objects: composed and shown once.
    virtual void replaceObjects(const QVector<PageObject>& objects) = 0;
    // The viewport again from the page buffer.
    virtual void refreshViewport() = 0;
    virtual void saveObjects() = 0;
    virtual void exitToLauncher() = 0;
    virtual void showDictionary() = 0;
    // The progress report, opened on the part shown.
    virtual void showProgressReport() = 0;
    // Whether the pointer's last press was taken by a page object.
    virtual bool clickHandled() const = 0;
    // The audio bar (null before the window is loaded).
    virtual AudioBar* audioBar() = 0;
    virtual PictureLibrary* helpLibrary() = 0;
    virtual ProgressRecorder* progress() = 0;
    virtual CourseOptions& options() = 0;
};

class PageCommands : public QObject {
    Q_OBJECT
public:
    // printer: null gives the platform's print dialog and printer.
    PageCommands(PageCommandHost& host, PageAnswers& answers, PageObjectWindows& windows,
                 PagePrinter* printer = nullptr);
    ~PageCommands() override;

    // Connects the skin's buttons (after the skin is applied).
    void attach(const PageCommandControls& controls);

    void ButtonControl_Click(int index);
    // The clear command: the learner's objects and answers of the page.
    void clearPage();
    // A key for the window; true when the focused control must not get it.
    bool keyDown(QKeyEvent* event);
    void ButtonPrint_Click();
    void ButtonShowHelp_Click(int index);
    bool hoverHelpOn() const;
    // Help pictures (Picture2).
    void ButtonTools_MouseMove(int index);
    void ButtonTranslate_MouseMove();
    void ButtonShowHelp_MouseMove();
    void helpMouseMoveOut();
    int selectedHelpOption() const { return m_selectedHelp; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopSound();
    void showHelpPicture(const QImage& picture, bool centre);

    PageCommandHost& m_host;
    PageAnswers& m_answers;
    PageObjectWindows& m_windows;
    PageCommandControls m_controls;
    std::unique_ptr<PagePrinter> m_ownPrinter;
    PagePrinter* m_printer;
    int m_selectedHelp = 1;
};

}  // namespace tamsel
