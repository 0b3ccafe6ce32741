#include "viewer/roleplay.h"

#include <QPointer>

#include <cmath>

#include "core/globals.h"
#include "viewer/objectpainter.h"

namespace tamsel {

namespace {

constexpr int32_t kRed = 255;
constexpr int32_t kGreen = 65280;

bool isLineOf(const PageObject& o, const QString& wave) {
    return o.isScriptLine() && fieldText(o.PicID) == wave.trimmed();
}

int32_t msOf(const QString& field) {
    return int32_t(fieldText(field).toDouble());
}

int lineNumber(const PageObject& o) {
    return int(std::lround(fieldText(o.Picmask).toDouble()));
}

}  // namespace

RolePlaySequencer::RolePlaySequencer(RolePlayStage& stage, PageObjectWindows& windows)
    : m_stage(stage), m_windows(windows) {}

RolePlaySequencer::~RolePlaySequencer() {
    if (!m_running) return;
    DisableRolePlay();
    handOver().gStopRolePlay = false;
}

QString RolePlaySequencer::dialogueFile(const QString& rolePlayText) {
    return fieldText(rolePlayText).section(QLatin1Char(':'), 0, 0).trimmed();
}

void RolePlaySequencer::SortDialogs(const QString& rolePlayText, int32_t backColor) {
    const QString wave = dialogueFile(rolePlayText);
    const int16_t speaker = int16_t(backColor);
    QVector<PageObject>& list = m_stage.objects();
    struct Entry {
        int index;
        int32_t start;
    };
    QVector<Entry> lines;
    for (int i = 0; i < list.size(); ++i)
        if (isLineOf(list[i], wave)) lines.append({i, msOf(list[i].PicDown)});
    // An exchange sort that swaps only on a strictly smaller start: equal starts keep page order.
    for (int a = 0; a < lines.size(); ++a)
        for (int b = a + 1; b < lines.size(); ++b)
            if (lines[b].start < lines[a].start) std::swap(lines[a], lines[b]);
    for (int n = 0; n < lines.size(); ++n) {
        PageObject& o = list[lines[n].index];
        o.Picmask = QString::number(n + 1);
        if (speaker < 0) o.Color = speaker;
    }
}

int RolePlaySequencer::GetMaxRolePlay(const QString& wave) const {
    int most = 0;
    for (const PageObject& o : m_stage.objects())
        if (isLineOf(o, wave)) most = std::max(most, lineNumber(o));
    return most;
}

int32_t RolePlaySequencer::GetNextRoleStartTime(int roleNumber, const QString& wave) const {
    for (const PageObject& o : m_stage.objects())
        if (isLineOf(o, wave) && lineNumber(o) == roleNumber) return msOf(o.PicDown);
    return 0;
}

QString RolePlaySequencer::GetCnCRolePlay(const QString& wave) const {
    QString out;
    for (const PageObject& o : m_stage.objects()) {
        if (!isLineOf(o, wave)) continue;
        const QString text = fieldText(o.Text);
        const int cut = int(text.indexOf(QLatin1String("//")));
        if (cut >= 0) out += text.mid(cut + 2).trimmed() + QLatin1Char('/');
    }
    return out;
}

bool RolePlaySequencer::GetCurrentAudioProperties(const QString& wave, int currentRole, RoleLine& line) {
    const QVector<PageObject>& list = m_stage.objects();
    for (int i = 0; i < list.size(); ++i) {
        const PageObject& o = list[i];
        if (!isLineOf(o, wave) || lineNumber(o) != currentRole) continue;
        line.index = i;
        line.audioFile = m_stage.modelSound(wave.trimmed());
        line.from = msOf(o.PicDown);
        line.to = msOf(o.PicMove);
        line.speaker = o.Color;
        line.top = o.Top;
        line.height = o.bottom - o.Top;
        const QString text = fieldText(o.Text);
        const int cut = int(text.indexOf(QLatin1String("//")));
        if (cut >= 0) line.english = text.mid(cut + 2).trimmed();
        return true;
    }
    return false;
}

void RolePlaySequencer::scrollIntoView(const RoleLine& line) {
    const int inner = m_stage.viewportHeight();
    if (line.top + line.height > m_stage.verticalScroll() + inner)
        m_stage.setVerticalScroll(line.top - inner + line.height);
}

void RolePlaySequencer::learnerSpeaks(const RoleLine& line, const QString& modelSound) {
    m_stage.repaint();
    m_stage.highlight(line.from, line.to, kRed);
    if (!m_stage.modelBeforeLearnerOff()) m_stage.playAndWait(modelSound, line.from, line.to);
    m_stage.yield();
    HandOver& h = handOver();
    if (h.gStopRolePlay || !m_stage.alive()) return;
    h.gSentenceText = line.english;
    h.gSentenceSoundFile = modelSound;
    h.gSentenceFrom = line.from;
    h.gSentenceTo = line.to;
    m_windows.showSpeaking();
}

void RolePlaySequencer::PlayNextRoleNew(int roleNumber, const QString& wave) {
    HandOver& h = handOver();
    h.gRoleNumber = int16_t(roleNumber);
    if (h.gStopRolePlay || h.gRoleLineCount < roleNumber) {
        StopRolePlay();
        return;
    }
    const QPointer<RolePlaySequencer> self(this);
    m_running = true;
    m_windows.closeRolePlayStart();
    RoleLine line;
    int32_t previousStart = -1;
    QString lastRecording;
    for (int k = 1; k <= h.gRoleLineCount; ++k) {
        const bool found = GetCurrentAudioProperties(wave, k, line);
        if (line.from == previousStart) continue;
        previousStart = line.from;
        if (h.gStopRolePlay || !m_stage.alive()) {
            StopRolePlay();
            return;
        }
        if (found) {
            scrollIntoView(line);
            const bool learners = line.speaker == h.gLearnerRole;
            if (learners && h.gRolePlayMode == 2) {
                learnerSpeaks(line, line.audioFile);
            } else if (!learners) {
                m_stage.yield();
                if (!self || !m_stage.alive()) return;
                m_stage.repaint();
                m_stage.highlight(line.from, line.to, kGreen);
                m_stage.playAndWait(line.audioFile, line.from, line.to);
            } else if (h.gRolePlayMode == 1) {
                playLearnerRecording(line, lastRecording);
            }
        }
        if (!self) return;
        m_stage.yield();
        if (!self) return;
    }
    finishSequence();
}

// The Play pass on a learner's line: their recording, once for lines that
// share it, highlighted red.
void RolePlaySequencer::playLearnerRecording(const RoleLine& line, QString& lastRecording) {
    const QString recording = m_stage.learnerRecording(m_stage.objects()[line.index]);
    if (recording == lastRecording) return;
    m_stage.repaint();
    m_stage.highlight(line.from, line.to, kRed);
    if (!recording.isEmpty()) m_stage.playAndWait(recording, 0, 0);
    lastRecording = recording;
}

// After the last line: stopped, or the start window again.
void RolePlaySequencer::finishSequence() {
    if (handOver().gStopRolePlay || !m_stage.alive()) {
        StopRolePlay();
        return;
    }
    m_stage.repaint();
    m_running = false;
    reopenStartWindow();
}

void RolePlaySequencer::PlayNextMonoRoleNew(int roleNumber, const QString& wave) {
    HandOver& h = handOver();
    h.gRoleNumber = int16_t(roleNumber);
    if (h.gStopRolePlay || h.gRoleLineCount < roleNumber) {
        StopRolePlay();
        return;
    }
    const QPointer<RolePlaySequencer> self(this);
    m_running = true;
    m_windows.closeRolePlayStart();
    RoleLine line;
    int32_t previousStart = -1;
    QString lastRecording;
    for (int k = 1; k <= h.gRoleLineCount; ++k) {
        if (h.gStopRolePlay || !m_stage.alive()) {
            StopRolePlay();
            return;
        }
        const bool found = GetCurrentAudioProperties(wave, k, line);
        if (!found || line.from == previousStart) continue;
        previousStart = line.from;
        scrollIntoView(line);
        if (h.gRolePlayMode == 2) {
            learnerSpeaks(line, line.audioFile);
        } else if (h.gRolePlayMode == 1) {
            playLearnerRecording(line, lastRecording);
        }
        if (!self) return;
        m_stage.yield();
        if (!self) return;
    }
    finishSequence();
}

void RolePlaySequencer::openStartWindow(int variant, const QString& roleText,
                                        const QVector<PageObject>& lines) {
    m_variant = variant;
    m_roleText = roleText;
    m_lines = lines;
    reopenStartWindow();
}

void RolePlaySequencer::reopenStartWindow() {
    m_windows.showRolePlayStart(m_variant, m_roleText, handOver().gLearnerRole, m_lines, *this);
}

void RolePlaySequencer::DisableRolePlay() {
    HandOver& h = handOver();
    h.gRoleNumber = 0;
    h.gRolePlayActive = false;
    h.gCurrentSoundFile.clear();
    h.gRoleLineCount = 0;
}

void RolePlaySequencer::StopRolePlay() {
    m_running = false;
    DisableRolePlay();
    if (m_stage.alive()) m_stage.repaint();
    handOver().gStopRolePlay = false;
}

}  // namespace tamsel
