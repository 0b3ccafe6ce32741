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
#include <QObject>

#include <memory>

class QKeyEvent;

namespace tamsel {

class FormMain;
class PageObjectWindows;
class PagePrinter;

class PageCommands : public QObject {
    Q_OBJECT
public:
    // printer: null gives the platform's print dialog and printer.
    PageCommands(FormMain& form, PageObjectWindows& windows, PagePrinter* printer = nullptr);
    ~PageCommands() override;

    // Connects the skin's buttons (after the skin is applied).
    void attach();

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

    FormMain& m_form;
    PageObjectWindows& m_windows;
    std::unique_ptr<PagePrinter> m_ownPrinter;
    PagePrinter* m_printer;
    int m_selectedHelp = 1;
};

}  // namespace tamsel
