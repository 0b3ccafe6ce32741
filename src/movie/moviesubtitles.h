#pragma once
// The movie player's subtitles: the movie's cues (element 0 is no cue), the
// one current, the language they are shown in, the strip that shows them
// and, for an author, the cue editor whose edits go into them. The window's
// timer has the cue at the play position shown (follow); Prev and Next step
// from the current cue, an author's edits taken into it first.
//
// On disk: the cue file (subtitlecues.h), read once as the window is
// prepared and written only by an author's Save (also after each step).
//
// Invariants: the list keeps element 0; the current cue is within 1..last
// when there are cues; edits reach the list only on a step, never while the
// author types (the timer shows a cue in the editor only when it changes).
#include <QString>

#include "movie/subtitlecues.h"

namespace tamsel {

class CueEditor;
class MediaPlayerControl;
class SubtitleStrip;

class MovieSubtitles {
public:
    // editor: null outside author mode. strip: where the captions go.
    MovieSubtitles(MediaPlayerControl& player, CueEditor* editor, SubtitleStrip* strip);

    const SubtitleCueList& cues() const { return m_cues; }
    int currentCue() const { return m_currentCue; }
    bool persian() const { return m_persian; }
    void setPersian(bool persian) { m_persian = persian; }
    CueEditor* editor() const { return m_editor; }
    SubtitleStrip* strip() const { return m_strip; }
    // The layout's strip (the Ravelin layout shows them in a panel of its own).
    void setStrip(SubtitleStrip* strip) { m_strip = strip; }

    // Back to the first cue, and the cue file read: false when there is
    // none (the cues are then left as they were).
    bool read(const CueSource& source, CueFileContent* content);
    // The first cue in the editor and on the strip, in English (when there
    // is more than one cue).
    void showFirstCue();
    // One cue on or back, staying within 1..last, an author's edits taken
    // into the current cue first; seek: the movie goes to the cue's start.
    void stepCue(bool forward, bool seek);
    // The cue covering the play position (after the editor's delay) on the
    // strip; an empty strip between cues.
    void follow(double positionMs);
    // The author's cue file written; a read-only one is shown in the editor.
    void save(const CueSource& source);
    QString GetCaption(int index) const;

private:
    void commitEditorToCue(bool leadingNumbers);
    void showCue(int index, bool seek);

    MediaPlayerControl& m_player;
    CueEditor* m_editor;
    SubtitleStrip* m_strip;
    SubtitleCueList m_cues{SubtitleCue{}};
    int m_currentCue = 1;
    bool m_persian = false;
};

}  // namespace tamsel
