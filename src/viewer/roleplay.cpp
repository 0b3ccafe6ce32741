#include "viewer/roleplay.h"

#include <algorithm>
#include <cmath>

#include "core/roleplaytext.h"
#include "viewer/audiobar.h"
#include "viewer/audioports.h"

namespace tamsel {

namespace {

int32_t msOf(const QString& field) {
    return int32_t(std::lround(fieldText(field).toDouble()));
}

}  // namespace

PageRolePlay::PageRolePlay(AudioBarPage& page, std::function<AudioBar*()> liveBar)
    : m_page(page), m_liveBar(std::move(liveBar)) {}

void PageRolePlay::SortDialogs(QVector<PageObject>& objects, const QString& rolePlayText, int32_t backColor) {
    // A line belongs to the dialogue when its trimmed wave name is the text's, trimmed.
    const QString wave = trimBlanks(RolePlayObjectText::parse(rolePlayText).wave);
    const int16_t speaker = int16_t(backColor);
    struct Entry {
        int index;
        int32_t start;
    };
    QVector<Entry> lines;
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i].isScriptLine() && fieldText(objects[i].PicID) == wave)
            lines.append({i, msOf(objects[i].PicDown)});
    // An exchange sort that swaps only on a strictly smaller start: equal starts keep page order.
    for (int a = 0; a < lines.size(); ++a)
        for (int b = a + 1; b < lines.size(); ++b)
            if (lines[b].start < lines[a].start) std::swap(lines[a], lines[b]);
    for (int n = 0; n < lines.size(); ++n) {
        PageObject& o = objects[lines[n].index];
        o.Picmask = QString::number(n + 1);
        if (speaker < 0) o.Color = speaker;
    }
}

// Below the view the line's bottom comes to the view's bottom; above it, its
// top to the view's top.
void PageRolePlay::scrollIntoView(int top, int bottom) {
    const int inner = m_page.viewportHeight();
    const int current = m_page.verticalScroll();
    int value = current;
    if (bottom > value + inner) value = bottom - inner;
    if (top < value) value = top;
    // the page keeps the value within the bar's range
    if (std::max(0, value) != current) m_page.setVerticalScroll(std::max(0, value));
}

void PageRolePlay::markLine(int top, int bottom, int32_t fromMs, int32_t toMs, int32_t colour) {
    AudioBar* bar = m_liveBar();
    if (!bar) return;
    scrollIntoView(top, bottom);
    m_page.refreshFromBuffer();
    const QVector<PageObject>& list = m_page.objects();
    for (int i = 0; i < list.size(); ++i) {
        const PageObject& o = list[i];
        if (o.Associate == OTScript && msOf(o.PicDown) == fromMs && msOf(o.PicMove) == toMs)
            bar->FillAudioRect(i, colour);
    }
}

void PageRolePlay::clearMarks() {
    if (m_liveBar()) m_page.refreshFromBuffer();
}

}  // namespace tamsel
