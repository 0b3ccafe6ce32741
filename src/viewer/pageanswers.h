#pragma once
// Answer boxes, check boxes and the answer key of the page window.
//
// One floating text box (a wrapping one for multi-line boxes), made with
// its twin when first needed, is laid over the answer box being edited; Enter
// commits it into the object (trimmed, at most 1,020 characters) and saves
// the learner's files, Tab opens the next box in reading order (by Top, then
// Left) and wraps; every window command that leaves the page state commits
// it first (commitOpenBox). A check box ticks alone, or as one choice of the
// check boxes of its group (same trimmed Text).
//
// The learner's ".Cav" holds one answer object per answer object of the key
// (".Can"), in the same order; it is created from the key (empty answers,
// unticked boxes) and replaced when the key's answer objects changed in
// number or in their Left. It is deleted only when the key is known to be
// absent, never because the key could not be read.
//
// Show Answer swaps the learner's own objects for the key (layer 2 becomes
// 3) and, in editions with answer checking, marks the page: marks and
// coloured boxes go into the page buffer only, and the exercise results go
// to the progress store where the edition keeps one.
//
// Invariants: at most one box is open; the edited index is -1 whenever no
// box is open; the floating box never outlives the page it was opened on.
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>

#include "viewer/answerwindow.h"

class QWidget;

namespace tamsel {

class PageHost;

class PageAnswers : public QObject {
    Q_OBJECT
public:
    // canvas: the viewport widget the floating box is laid on.
    PageAnswers(PageHost& host, AnswerWindow& window, QWidget* canvas);
    ~PageAnswers() override;

    // Answer boxes.
    void TextBoxmakeActive(int objId);
    void ActiveTextBox();
    void ActiveNextControl();
    void SetTextBoxToObject();
    // Commits the open box, if any (the window's commands call it).
    void commitOpenBox();
    // The page's objects are about to be replaced: commit, then forget the box.
    void pageLeaving();
    bool answerBoxOpen() const { return m_answerBoxOpen; }
    int editedAnswerBox() const { return m_editedAnswerBox; }
    // The floating box of single-line answer boxes, and the one of
    // multi-line boxes (Solid): both made hidden at the first ask.
    QLineEdit* floatingBox();
    QPlainTextEdit* multiLineBox();
    bool boxesMade() const { return m_boxesMade; }
    QString GetTextBoxpossibleAnswers(int box);

    // Check boxes.
    void SetCheckBoxToObject(int index);

    // The learner's answer file, around the page loader.
    void answerFilePreCheck();
    void answerFilePostCheck();
    void CreateCavFile(const QByteArray& key);
    // True (keep) unless the answer objects differ in number or Left.
    static bool CompareCavandCanFile(const QByteArray& can, const QByteArray& cav);
    void CheckTextBoxAnswerCavFile();

    // Show Answer and marking.
    void CheckCorrectAnswer_Click();
    void DisableCorrectanswer();
    void Command2_Click();
    QString CheckPageAnswers(int mouseMoveOnObject);
    void PrintTrueOrFalse(const QString& picName, int x, int y);
    // The results of the last whole-page marking (for tools and tests).
    const PageMarking& lastMarking() const { return m_lastMarking; }

    // The clear command, on a copy of the page's list the caller then puts
    // back: the learner's answers only (key objects keep their text); returns
    // the exercise keys of the answer objects.
    static QStringList clearAnswers(QVector<PageObject>& objects);

signals:
    // The floating boxes were made (each watched by this object already).
    void boxesMadeNow(QLineEdit* box, QPlainTextEdit* multiLine);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int markWidth();
    void makeBoxes();

    PageHost& m_host;
    AnswerWindow& m_window;
    QPointer<QWidget> m_canvas;
    QPointer<QLineEdit> m_box;
    QPointer<QPlainTextEdit> m_multiLine;
    bool m_boxesMade = false;
    PageObject m_currentObject;  // working copy of the box being edited
    int m_editedAnswerBox = -1;
    bool m_answerBoxOpen = false;
    bool m_inMultiLine = false;  // the open box is the multi-line one
    int m_clickedCheckBox = -1;
    PageMarking m_lastMarking;
};

}  // namespace tamsel
