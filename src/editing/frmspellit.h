#pragma once
// The author's spell check dialog ("Spell Check"): a small fixed tool window
// that walks the check list of the page's texts and answer boxes
// (SpellCheckRun) from Start: the text being checked with the questioned word
// selected, the word ("Not In Dictionary"), the replacement ("Change To") and
// the checker's suggestions. Change writes the replacement into the row,
// Ignore passes the word; after the last row it says "Finished" and closes.
// Change and Ignore are enabled exactly while "Change To" holds text.
//
// SpellCheckPage is the author's Spell Check command: the rows, the dialog,
// and the changed rows written back into the page's objects (not saved: the
// author's Save writes them).
#include <QDialog>
#include <QVector>

#include "editing/spellcheckrun.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace tamsel {

class PageEditingHost;
class SpellChecker;

class FrmSpellIt : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kNoSuggestion = "(No Suggestion)";

    FrmSpellIt(QVector<SpellCheckRow>& rows, SpellChecker& checker, QWidget* parent = nullptr);

    // Shows the dialog modally; without a dictionary says so and returns at once.
    void run();

    const SpellCheckRun& walk() const { return m_run; }
    QPushButton* startButton() const { return m_cmdStart; }
    QPushButton* changeButton() const { return m_cmdChange; }
    QPushButton* ignoreButton() const { return m_cmdIgnore; }
    QPushButton* cancelButton() const { return m_cmdCancel; }
    QLineEdit* changeTo() const { return m_txtSpell; }
    QListWidget* suggestionList() const { return m_lstCorrect; }
    QTextEdit* textBox() const { return m_rtfSpell; }
    QLabel* wordLabel() const { return m_lblFind; }

    void start();
    void change();
    void ignore();

private:
    void display(SpellCheckRun::State state);
    void suggestionClicked(QListWidgetItem* item);

    QVector<SpellCheckRow>& m_rows;
    SpellChecker& m_checker;
    SpellCheckRun m_run;
    QTextEdit* m_rtfSpell = nullptr;
    QLabel* m_lblInfo = nullptr;
    QLabel* m_lblFind = nullptr;
    QLineEdit* m_txtSpell = nullptr;
    QListWidget* m_lstCorrect = nullptr;
    QProgressBar* m_prgCount = nullptr;
    QPushButton* m_cmdStart = nullptr;
    QPushButton* m_cmdChange = nullptr;
    QPushButton* m_cmdIgnore = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

// The author's Spell Check over the page's objects; the number of objects
// whose text changed.
int SpellCheckPage(QVector<PageObject>& objects, SpellChecker& checker, QWidget* owner);

// The author's "Spell Check" on the host's page with the en_US dictionary;
// the page is redrawn when a text changed. The palette's button calls it.
int runPageSpellCheck(PageEditingHost& host, QWidget* owner);
// F7 in author mode runs it. True when the key was taken.
bool spellCheckKey(const QKeyEvent* event, PageEditingHost& host, QWidget* owner);

}  // namespace tamsel
