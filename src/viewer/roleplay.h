#pragma once
// The page's side of a role play. A dialogue is the set of script lines
// (type 12, Associate 14) whose trimmed PicID is the dialogue's sound file;
// the Role Play object's text names it (core/roleplaytext.h).
// SortDialogs numbers the lines by their start (Picmask "1", "2", ...) after
// the author edited the Role Play object. While a role play's pass runs (the
// speaking windows run it), the line being acted on is brought into view and
// marked: a partner's line green, the learner's red, every script line of
// exactly that span; the marks are the viewport's and go with the next copy
// from the page buffer.
//
// Invariants: nothing is drawn once the page window has begun to unload; a
// scroll never goes beyond the vertical bar's range.
#include <QString>
#include <QVector>

#include <functional>

#include "viewer/pageobject.h"

namespace tamsel {

class AudioBar;
class AudioBarPage;

class PageRolePlay {
public:
    // Windows RGB colours of the marks.
    static constexpr int32_t kPartnerColour = 65280;
    static constexpr int32_t kLearnerColour = 255;

    // page: the page window's page, outliving this; liveBar: the window's
    // audio bar, null once the window has begun to unload (or before it has one).
    PageRolePlay(AudioBarPage& page, std::function<AudioBar*()> liveBar);

    // Numbers the dialogue's lines by start, equal starts in page order; a
    // negative backColor (the Role Play object's) becomes every line's speaker.
    static void SortDialogs(QVector<PageObject>& objects, const QString& rolePlayText, int32_t backColor);

    // The line standing at top..bottom of the page, spoken from fromMs to
    // toMs, brought into view and marked in the colour.
    void markLine(int top, int bottom, int32_t fromMs, int32_t toMs, int32_t colour);
    // The viewport again from the page buffer, without marks.
    void clearMarks();

private:
    void scrollIntoView(int top, int bottom);

    AudioBarPage& m_page;
    std::function<AudioBar*()> m_liveBar;
};

}  // namespace tamsel
