#pragma once
// The author's cue editor inside the movie player: the current cue's English
// and Persian texts, its start and end, the play position, a display delay,
// and Start, End, Prev, Next and Save. Only an author's player has one.
//
// Edits reach the cue list and the file only on Prev, Next and Save (typing
// never writes the file, so the timer can never overwrite what is typed).
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tamsel {

struct SubtitleCue;

class CueEditor : public QObject {
    Q_OBJECT
public:
    // The controls are children of the window, placed where the author expects them.
    CueEditor(QWidget* window, bool visible);

    void showCue(const SubtitleCue& cue);
    void setPosition(int ms);
    QString english() const;
    QString farsi() const;
    QString startText() const;
    QString endText() const;
    double delayMs() const;
    void setDelayText(const QString& text);
    void setEnglish(const QString& text);
    void setStartText(const QString& text);
    void setEndText(const QString& text);
    void showReadOnly();
    bool readOnlyShown() const;
    bool hasFocus() const;

signals:
    void prev();
    void next();
    void save();

private:
    QPlainTextEdit* m_english;
    QPlainTextEdit* m_farsi;
    QLineEdit* m_pos;
    QLineEdit* m_delay;
    QLineEdit* m_start;
    QLineEdit* m_end;
    QLabel* m_readOnly;
    QList<QWidget*> m_all;
};

}  // namespace tamsel
