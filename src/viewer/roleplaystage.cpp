/*
 * Carries out the steps of a role-play sequence on the page window: it lends out the page's object
 * list, marks and scrolls the view, finds sound files and plays them. The form is held through a
 * QPointer, which turns null when the form is destroyed. Marking, scrolling and playing ask
 * alive() first and do nothing once unloading has begun. The sound lookups need no form; an empty
 * path from them makes playAndWait() return at once.
 */
#include "viewer/roleplaystage.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "controls/scrollbar.h"
#include "core/contentpaths.h"
#include "core/courseoptions.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "platform/winpath.h"
#include "viewer/formmain.h"
#include "viewer/objectpainter.h"
#include "viewer/pageaudio.h"
#include "viewer/pageview.h"
#include "viewer/scriptlines.h"

namespace tamsel {

FormRolePlayStage::FormRolePlayStage(FormMain& form) : m_form(&form) {}

QVector<PageObject>& FormRolePlayStage::objects() {
    return m_form->pageObjects();
}

void FormRolePlayStage::repaint() {
    if (alive()) m_form->BitbltPicture();
}

void FormRolePlayStage::highlight(int32_t fromMs, int32_t toMs, int32_t color) {
    PageAudio* audio = alive() ? m_form->audio() : nullptr;
    if (!audio) return;
    const QVector<PageObject>& list = m_form->pageObjects();
    for (int i = 0; i < list.size(); ++i) {
        const PageObject& o = list[i];
        if (o.Associate != OTScript) continue;
        if (int32_t(fieldText(o.PicDown).toDouble()) == fromMs &&
            int32_t(fieldText(o.PicMove).toDouble()) == toMs)
            audio->bar().FillAudioRect(i, color);
    }
}

int FormRolePlayStage::verticalScroll() const {
    return m_form ? m_form->vScroll()->Value() : 0;
}

void FormRolePlayStage::setVerticalScroll(int value) {
    if (!alive()) return;
    SkinScrollBar* bar = m_form->vScroll();
    // The inner max keeps the upper bound at 0 or more, because std::clamp needs low <= high. With
    // Max 300 a value of 450 becomes 300; with a negative Max it becomes 0.
    bar->setValue(std::clamp(value, 0, std::max(0, bar->Max())));
    m_form->BitbltPicture();
}

int FormRolePlayStage::viewportHeight() const {
    return m_form ? m_form->pictureMain()->height() : 0;
}

QString FormRolePlayStage::modelSound(const QString& waveFileName) {
    if (edition().gDesignMode) {
        const QString path = ResolveFilePath(waveFileName, true, -2);
        return path.isEmpty() ? QString() : winpath::toNative(path);
    }
    const QString out = winpath::toNative(startup().gTempFolder + QStringLiteral("Temp134~2.wav"));
    // The archive member is the name without its 4-character extension: "unit3.wav" is looked up
    // as "unit3".
    return ExtractJoinedClip(waveFileName.left(waveFileName.size() - 4), out, startup().gJoinedIndexName,
                             startup().gJoinedDataName);
}

QString FormRolePlayStage::learnerRecording(const PageObject& line) {
    const QString path = ResolveFilePath(ScriptLines::learnerRecordingName(line), false);
    if (path.isEmpty()) return {};
    const QString native = winpath::toNative(path);
    return QFileInfo(native).isFile() ? native : QString();
}

void FormRolePlayStage::playAndWait(const QString& nativePath, int32_t fromMs, int32_t toMs) {
    PageAudio* audio = alive() ? m_form->audio() : nullptr;
    if (!audio || nativePath.isEmpty()) return;
    audio->bar().PlayaFile(nativePath, QString::number(fromMs), QString::number(toMs), true);
}

// Handles pending window events, among them a close that turns alive() false, so the answer of
// alive() can differ after this call.
void FormRolePlayStage::yield() {
    QCoreApplication::processEvents();
}

// The option is stored the other way round, hence the negation; without a form the answer is
// false.
bool FormRolePlayStage::modelBeforeLearnerOff() const {
    return m_form && !m_form->context().options().playRolePlayAudio();
}

bool FormRolePlayStage::alive() const {
    return m_form && !m_form->unloaded();
}

}  // namespace tamsel
