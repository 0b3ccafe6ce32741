#pragma once
// The spell check of a page's texts, without a window: the check list (one
// row per Text object and answer box, in the order of the page's object list:
// its type, its trimmed text, its index in the list and a changed mark) and
// the walk through it word by word. The spell check dialog shows what the
// run is waiting on and hands it Change and Ignore.
//
// Words are cut at blanks and line breaks, punctuation stays with the word
// (the checker sets it aside); a word holding "~-" always passes, and a last
// word of one character after a blank is not checked. A row whose text is
// empty is passed over. The scan position moves past every word passed,
// ignored or changed, so a run visits each word once.
#include <QString>
#include <QStringList>
#include <QVector>

#include "viewer/pageobject.h"

namespace tamsel {

class SpellChecker;

struct SpellCheckRow {
    int type = 0;          // 2 Text, 18 answer box
    QString text;          // trimmed; the corrected text after a change
    int objectIndex = 0;   // index in the page's object list
    bool checked = false;  // a word of the text was changed
};

class SpellCheckRun {
public:
    enum class State { NotStarted, Waiting, Finished };

    // The rows of every Text object and answer box (delete marks included).
    static QVector<SpellCheckRow> collect(const QVector<PageObject>& objects);
    // The changed rows' texts into their objects (first to last); the number written.
    static int writeBack(const QVector<SpellCheckRow>& rows, QVector<PageObject>& objects);

    SpellCheckRun(QVector<SpellCheckRow>& rows, SpellChecker& checker);

    // Start: the first row; the next row once a text is done.
    State start();
    // The word waited on stays; the walk goes on after it.
    State ignore();
    // The word waited on becomes replacement; the row is marked changed.
    State change(const QString& replacement);

    State state() const { return m_state; }
    int currentRow() const { return m_current; }  // 1-based, 0 before Start
    int rowCount() const { return int(m_rows.size()); }
    const SpellCheckRow* row() const;
    // The word waited on: its place in the row's text and the checker's answer.
    const QString& word() const { return m_word; }
    int wordStart() const { return m_wordStart; }
    const QStringList& suggestions() const { return m_suggestions; }
    // What "Change To" starts with: the first suggestion, or the word itself
    // when the checker has none.
    QString changeTo() const { return m_suggestions.isEmpty() ? m_word : m_suggestions.first(); }

private:
    State nextRow();
    // From the scan position to the next word the checker questions, or the next row.
    State checkNextWord();
    bool questions(const QString& word);

    QVector<SpellCheckRow>& m_rows;
    SpellChecker& m_checker;
    State m_state = State::NotStarted;
    int m_current = 0;
    int m_scan = 0;
    QString m_word;
    int m_wordStart = 0;
    QStringList m_suggestions;
};

}  // namespace tamsel
