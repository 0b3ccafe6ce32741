/*
 * Builds the author's editing controls directly on the player window and moves text in and out of
 * them; the cue data itself stays with the caller. The constructor creates the boxes and buttons
 * through place(), which also records them in one list, and that list later drives both the
 * visibility loop and the focus test. Start and End are handled here by copying the position box,
 * while Prev, Next and Save are passed on as signals, so the owner decides what to read from the
 * boxes and store.
 */
#include "movie/cueeditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "movie/subtitlecues.h"

namespace tamsel {

namespace {

// The parent owns the new control, and the list entry puts it under the visibility loop and
// hasFocus(); a control made without this helper takes part in neither.
template <class W>
W* place(QWidget* parent, QRect r, QList<QWidget*>& all) {
    auto* w = new W(parent);
    w->setGeometry(r);
    all.append(w);
    return w;
}

QPushButton* button(QWidget* parent, const QString& caption, QRect r, QList<QWidget*>& all) {
    auto* b = place<QPushButton>(parent, r, all);
    b->setText(caption);
    // Without this, a click on a button would take the focus out of the box being typed in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

CueEditor::CueEditor(QWidget* window, bool visible) : QObject(window) {
    m_english = place<QPlainTextEdit>(window, {499, 25, 289, 89}, m_all);
    m_english->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    m_farsi = place<QPlainTextEdit>(window, {498, 116, 289, 89}, m_all);
    m_farsi->setFont(QFont(QStringLiteral("Tahoma"), 10));
    m_farsi->setLayoutDirection(Qt::RightToLeft);
    m_pos = place<QLineEdit>(window, {498, 240, 73, 33}, m_all);
    m_delay = place<QLineEdit>(window, {666, 248, 49, 25}, m_all);
    m_delay->setText(QStringLiteral("0"));
    m_start = place<QLineEdit>(window, {591, 299, 81, 25}, m_all);
    m_end = place<QLineEdit>(window, {751, 299, 81, 25}, m_all);
    QPushButton* start = button(window, QStringLiteral("Start"), {591, 331, 73, 25}, m_all);
    QPushButton* end = button(window, QStringLiteral("End"), {759, 331, 73, 25}, m_all);
    QPushButton* prev = button(window, QStringLiteral("Prev"), {591, 371, 73, 33}, m_all);
    QPushButton* next = button(window, QStringLiteral("Next"), {759, 371, 73, 33}, m_all);
    QPushButton* save = button(window, QStringLiteral("Save"), {591, 410, 65, 25}, m_all);
    // Made outside place() on purpose of the list: the visibility loop below must not reveal it,
    // so it waits for showReadOnly().
    m_readOnly = new QLabel(QStringLiteral("File Is Readonly and cant be save"), window);
    m_readOnly->setGeometry(516, 460, 279, 23);
    m_readOnly->setStyleSheet(QStringLiteral("background: red; color: white;"));
    m_readOnly->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    m_readOnly->hide();
    // Copies the text as it stands: a position box reading 12340 puts 12340 in the start box, and
    // the cue itself is not touched.
    connect(start, &QPushButton::clicked, this, [this] { m_start->setText(m_pos->text()); });
    connect(end, &QPushButton::clicked, this, [this] { m_end->setText(m_pos->text()); });
    connect(prev, &QPushButton::clicked, this, &CueEditor::prev);
    connect(next, &QPushButton::clicked, this, &CueEditor::next);
    connect(save, &QPushButton::clicked, this, &CueEditor::save);
    for (QWidget* w : m_all) w->setVisible(visible);
}

void CueEditor::showCue(const SubtitleCue& cue) {
    // An author typing in a box keeps the text: the timer only moves on to
    // another cue's values when the cue changes.
    m_english->setPlainText(cue.English);
    m_farsi->setPlainText(cue.Farsi);
    m_start->setText(QString::number(cue.Start));
    m_end->setText(QString::number(cue.End));
}

void CueEditor::setPosition(int ms) {
    m_pos->setText(QString::number(ms));
}

QString CueEditor::english() const {
    return m_english->toPlainText();
}
QString CueEditor::farsi() const {
    return m_farsi->toPlainText();
}
QString CueEditor::startText() const {
    return m_start->text();
}
QString CueEditor::endText() const {
    return m_end->text();
}
// Text that is no number counts as no delay: " 250 " gives 250, while "abc" or an empty box gives
// 0.
double CueEditor::delayMs() const {
    return m_delay->text().trimmed().toDouble();
}
void CueEditor::setDelayText(const QString& text) {
    m_delay->setText(text);
}
void CueEditor::setEnglish(const QString& text) {
    m_english->setPlainText(text);
}
void CueEditor::setStartText(const QString& text) {
    m_start->setText(text);
}
void CueEditor::setEndText(const QString& text) {
    m_end->setText(text);
}
void CueEditor::showReadOnly() {
    m_readOnly->show();
}
// isHidden() asks for the label's own flag, so this is true after showReadOnly() even when the
// window is not on the screen.
bool CueEditor::readOnlyShown() const {
    return !m_readOnly->isHidden();
}
bool CueEditor::hasFocus() const {
    for (QWidget* w : m_all)
        if (w->hasFocus()) return true;
    return false;
}

}  // namespace tamsel
