/*
 * Runs a spell check as a small state machine that stops at each word needing an answer. nextRow
 * picks a row and checkNextWord scans it from m_scan; any result other than Waiting sends the
 * caller on to the next row. ignore and change resume the scan behind the word waited on.
 * Corrections stay in the rows until writeBack copies them by object index, so the object list
 * must keep its order between collect and writeBack.
 */
#include "editing/spellcheckrun.h"

#include "platform/spellchecker.h"
#include "viewer/pageobject.h"

namespace tamsel {

namespace {

bool isSeparator(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\t');
}

int nextSeparator(const QString& text, int from) {
    for (int i = from; i < text.size(); ++i)
        if (isSeparator(text[i])) return i;
    return -1;
}

}  // namespace

QVector<SpellCheckRow> SpellCheckRun::collect(const QVector<PageObject>& objects) {
    QVector<SpellCheckRow> rows;
    for (int i = 0; i < objects.size(); ++i) {
        const PageObject& o = objects[i];
        if (o.Type != OTText && o.Type != OTTextbox) continue;
        rows.append({o.Type, fieldText(o.Text), i, false});
    }
    return rows;
}

int SpellCheckRun::writeBack(const QVector<SpellCheckRow>& rows, QVector<PageObject>& objects) {
    int written = 0;
    for (const SpellCheckRow& r : rows) {
        // Unchanged rows are skipped, so their objects keep the stored text as it was, not the
        // trimmed copy.
        if (!r.checked || r.objectIndex < 0 || r.objectIndex >= objects.size()) continue;
        objects[r.objectIndex].Text = r.text.left(PageObject::kTextSize);
        ++written;
    }
    return written;
}

SpellCheckRun::SpellCheckRun(QVector<SpellCheckRow>& rows, SpellChecker& checker)
    : m_rows(rows), m_checker(checker) {}

const SpellCheckRow* SpellCheckRun::row() const {
    // m_current is 1-based; 0 before the start and size + 1 after the end both give null.
    return m_current >= 1 && m_current <= m_rows.size() ? &m_rows[m_current - 1] : nullptr;
}

SpellCheckRun::State SpellCheckRun::start() {
    // Relies on m_current still being 0, as in a new run; it is not reset here.
    return nextRow();
}

SpellCheckRun::State SpellCheckRun::nextRow() {
    m_word.clear();
    m_suggestions.clear();
    while (++m_current <= m_rows.size()) {
        m_scan = 0;
        if (m_rows[m_current - 1].text.trimmed().isEmpty()) continue;  // nothing to check
        if (checkNextWord() == State::Waiting) return m_state;
    }
    m_current = int(m_rows.size()) + 1;
    return m_state = State::Finished;
}

SpellCheckRun::State SpellCheckRun::checkNextWord() {
    // With the checker closed no row can wait, so nextRow runs through the rest and ends in
    // Finished.
    if (!m_checker.isOpen()) return m_state = State::Finished;
    const QString& text = m_rows[m_current - 1].text;
    while (m_scan < text.size()) {
        int end = nextSeparator(text, m_scan);
        if (end < 0) {
            // The rest of the text is the last word; one character left after
            // a blank is not checked.
            if (m_scan > 0 && m_scan >= text.size() - 1) break;
            end = int(text.size());
        }
        const QString word = text.mid(m_scan, end - m_scan);
        // Two separators in a row give an empty word, which must not reach the checker.
        if (!word.trimmed().isEmpty() && questions(word)) {
            m_word = word;
            m_wordStart = m_scan;
            return m_state = State::Waiting;
        }
        m_scan = end + 1;
    }
    return m_state = State::NotStarted;  // this text is done; the caller moves on
}

bool SpellCheckRun::questions(const QString& word) {
    // Cleared first, so a word that passes leaves no suggestions from the one before.
    m_suggestions.clear();
    if (word.contains(QLatin1String("~-"))) return false;
    m_suggestions = m_checker.suggestions(word);
    // Suggestions alone make a word questionable; isCorrect decides just when there are none.
    if (!m_suggestions.isEmpty()) return true;
    return !m_checker.isCorrect(word);
}

SpellCheckRun::State SpellCheckRun::ignore() {
    if (m_state != State::Waiting) return m_state;
    // The extra 1 steps over the separator: a word of 2 letters at 3 resumes at 6.
    m_scan = m_wordStart + int(m_word.size()) + 1;
    if (checkNextWord() == State::Waiting) return m_state;
    return nextRow();
}

SpellCheckRun::State SpellCheckRun::change(const QString& replacement) {
    if (m_state != State::Waiting) return m_state;
    SpellCheckRow& r = m_rows[m_current - 1];
    r.text.replace(m_wordStart, m_word.size(), replacement);
    r.checked = true;
    // Uses the new length because the text has shifted, and so the replacement itself is not
    // checked. Replacing "teh" at 4 by "the one" resumes at 4 + 7 + 1 = 12.
    m_scan = m_wordStart + int(replacement.size()) + 1;
    if (checkNextWord() == State::Waiting) return m_state;
    return nextRow();
}

}  // namespace tamsel
