/*
 * Keeps the cue list and its current index, and passes cues to the strip and, when there is one,
 * the editor. The play position selects a cue through follow(), while stepCue() first commits the
 * editor's boxes and then moves by one. Both paths build the strip's text with GetCaption(), which
 * wraps and shapes Persian. The list must be read before there is anything to step through or
 * follow.
 */
#include "movie/moviesubtitles.h"

#include <QFont>

#include "core/persianshaping.h"
#include "core/persianwrap.h"
#include "movie/cueeditor.h"
#include "movie/movielayouts.h"
#include "movie/moviesupport.h"
#include "platform/codec1256.h"
#include "platform/mediaplayercontrol.h"

namespace tamsel {

MovieSubtitles::MovieSubtitles(MediaPlayerControl& player, CueEditor* editor, SubtitleStrip* strip)
    : m_player(player), m_editor(editor), m_strip(strip) {}

bool MovieSubtitles::read(const CueSource& source, CueFileContent* content) {
    m_currentCue = 1;
    if (!ReadCueFile(source, content)) return false;
    m_cues = content->cues;
    return true;
}

void MovieSubtitles::showFirstCue() {
    if (m_cues.size() > 2) {
        if (m_editor) m_editor->showCue(m_cues[1]);
        m_strip->setCaption(m_cues[1].English, false);
    }
}

// A forward step takes the leading number of each time box, so "12ab" becomes 12 and "ab" becomes
// 0. A backward step needs the whole box to be a number and otherwise keeps the cue's old time.
void MovieSubtitles::commitEditorToCue(bool leadingNumbers) {
    if (!m_editor || m_currentCue < 1 || m_currentCue >= m_cues.size()) return;
    SubtitleCue& cue = m_cues[m_currentCue];
    cue.English = m_editor->english();
    cue.Farsi = m_editor->farsi();
    if (leadingNumbers) {
        cue.Start = CueNumber(m_editor->startText());
        cue.End = CueNumber(m_editor->endText());
    } else {
        CueWholeNumber(m_editor->startText(), &cue.Start);
        CueWholeNumber(m_editor->endText(), &cue.End);
    }
}

// The index is not checked here; stepCue() keeps it within the list.
void MovieSubtitles::showCue(int index, bool seek) {
    m_currentCue = index;
    if (m_editor) m_editor->showCue(m_cues[index]);
    m_strip->setCaption(GetCaption(index), m_persian);
    if (seek) {
        // Cue times are milliseconds and the player takes seconds: 2500 becomes 2.5.
        m_player.setCurrentPosition(m_cues[index].Start / 1000.0);
        // A player that is not meant to be playing is paused again straight after play(), so
        // stepping does not set the movie running.
        if (m_player.intendedPlayState() != MediaPlayerControl::Playing) {
            m_player.play();
            m_player.pause();
        }
    }
}

void MovieSubtitles::stepCue(bool forward, bool seek) {
    // Only an author has the editor; a learner's step takes nothing from it.
    commitEditorToCue(forward);
    // With element 0 alone, last is 0 and the current cue is 1, so neither direction moves.
    const int last = int(m_cues.size()) - 1;
    if (forward && m_currentCue < last)
        showCue(m_currentCue + 1, seek);
    else if (!forward && m_currentCue > 1)
        showCue(m_currentCue - 1, seek);
}

void MovieSubtitles::follow(double positionMs) {
    const int i = FindCueAt(m_cues, positionMs, m_editor ? m_editor->delayMs() : 0.0);
    if (i > 0) {
        // The boxes follow only a change of cue, so what the author
        // types stays until Prev, Next or Save takes it.
        if (i != m_currentCue && m_editor) m_editor->showCue(m_cues[i]);
        // Between cues this index is kept, so Prev and Next step from the last cue shown.
        m_currentCue = i;
        m_strip->setCaption(GetCaption(i), m_persian);
    } else {
        m_strip->setCaption(QString(), false);
    }
}

void MovieSubtitles::save(const CueSource& source) {
    const CueSaveResult result = SaveCueFile(AuthorCueSavePath(source), m_cues);
    if (result == CueSaveResult::ReadOnly) m_editor->showReadOnly();
}

QString MovieSubtitles::GetCaption(int index) const {
    if (index < 1 || index >= m_cues.size()) return {};
    if (!m_persian) return m_cues[index].English;
    // The Persian keheh (Windows-1256 152) is drawn as the Arabic kaf (223).
    QString text = m_cues[index].Farsi;
    text.replace(decode1256Byte(152), decode1256Byte(223));
    QFont font(QStringLiteral("Deh_Iran"), 9, QFont::Bold);
    // Lines are broken before shaping, so the result is glyph text and callers pass m_persian
    // along to the strip with it.
    const QString wrapped =
        WrapPersianText(font, text, kPersianWrapWidth, QStringLiteral("Flash"), true, false);
    return ShapePersianLines(wrapped, QStringLiteral("Flash"), true);
}

}  // namespace tamsel
