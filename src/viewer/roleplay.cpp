#include "viewer/roleplay.h"

#include <algorithm>
#include <cmath>

#include "controls/scrollbar.h"
#include "core/globals.h"
#include "viewer/audiobar.h"
#include "viewer/formmain.h"
#include "viewer/objectpainter.h"
#include "viewer/pageaudio.h"
#include "viewer/pageview.h"

namespace tamsel {

namespace {

int32_t msOf(const QString& field) {
    return int32_t(std::lround(fieldText(field).toDouble()));
}

}  // namespace

PageRolePlay::PageRolePlay(FormMain& form) : m_form(&form) {}

QString PageRolePlay::dialogueFile(const QString& rolePlayText) {
    return fieldText(rolePlayText).section(QLatin1Char(':'), 0, 0).trimmed();
}

void PageRolePlay::SortDialogs(QVector<PageObject>& objects, const QString& rolePlayText, int32_t backColor) {
    const QString wave = dialogueFile(rolePlayText);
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

void PageRolePlay::DisableRolePlay() {
    HandOver& h = handOver();
    h.gRoleNumber = 0;
    h.gRolePlayActive = false;
    h.gCurrentSoundFile.clear();
    h.gRoleLineCount = 0;
}

bool PageRolePlay::alive() const {
    return m_form && !m_form->unloaded() && m_form->audio();
}

// Below the view the line's bottom comes to the view's bottom; above it, its
// top to the view's top.
void PageRolePlay::scrollIntoView(int top, int bottom) {
    SkinScrollBar* bar = m_form->vScroll();
    const int inner = m_form->pictureMain()->height();
    int value = bar->Value();
    if (bottom > value + inner) value = bottom - inner;
    if (top < value) value = top;
    value = std::clamp(value, 0, std::max(0, bar->Max()));
    if (value != bar->Value()) bar->setValue(value);
}

void PageRolePlay::markLine(int top, int bottom, int32_t fromMs, int32_t toMs, int32_t colour) {
    if (!alive()) return;
    scrollIntoView(top, bottom);
    m_form->BitbltPicture();
    AudioBar& bar = m_form->audio()->bar();
    const QVector<PageObject>& list = m_form->pageObjects();
    for (int i = 0; i < list.size(); ++i) {
        const PageObject& o = list[i];
        if (o.Associate == OTScript && msOf(o.PicDown) == fromMs && msOf(o.PicMove) == toMs)
            bar.FillAudioRect(i, colour);
    }
}

void PageRolePlay::clearMarks() {
    if (m_form && !m_form->unloaded()) m_form->BitbltPicture();
}

}  // namespace tamsel
