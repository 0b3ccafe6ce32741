#include "speech/roleplay.h"

#include <QFileInfo>
#include <QVariant>
#include <QPointer>
#include <QWidget>

#include <algorithm>

#include "controls/modalrun.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "core/globals.h"
#include "platform/logger.h"
#include "speech/formroleplaystart.h"
#include "speech/formroleplaytest.h"
#include "speech/roleplayfiles.h"

namespace tamsel {

namespace {

void clearRolePlay() {
    HandOver& h = handOver();
    h.gRolePlayActive = false;
    h.gCurrentSoundFile.clear();
    h.gRoleLineCount = 0;
    h.gStopRolePlay = false;
}

}  // namespace

void RolePlay::run(const QString& objectText, int variant, const QVector<DialogueLine>& lines,
                   const SpeechServices& services, RolePlayPasses* passes, QWidget* owner) {
    if (variant != 0 && variant != 1) return;
    HandOver& h = handOver();
    h.gRolePlayActive = true;
    // The owner (the page window) may go during a pass; its windows go with it.
    const QPointer<QWidget> ownerAlive(owner);
    // Each pass ends in the dialog again, until the learner leaves or a stop
    // comes; it shows the choice of the pass before. The page window keeps
    // the last choice of each of its dialogues, which a role play of the same
    // dialogue started again shows.
    const QByteArray kept = "rolePlayChoice " + QByteArray::number(variant) + objectText.trimmed().toUtf8();
    FormRolePlayStart::Choice choice;
    if (owner) {
        const QList<QVariant> last = owner->property(kept.constData()).toList();
        if (last.size() == 2) choice = {true, last[0].toInt(), last[1].toInt()};
    }
    for (;;) {
        if (owner && !ownerAlive) {
            clearRolePlay();
            return;
        }
        runModal(new FormRolePlayStart(objectText, variant, lines, &choice, ownerAlive));
        if (choice.start && ownerAlive)
            ownerAlive->setProperty(kept.constData(), QList<QVariant>{choice.learnerRole, choice.mode});
        if (!choice.start || (owner && !ownerAlive)) return;
        if (variant == 1) {
            runModal(new FormRolePlayTest1(lines, choice.learnerRole, objectText, services, ownerAlive));
            return;
        }
        if (h.gRoleLineCount == 0 || !passes) {
            // Nothing to play: the state is cleared and the dialog comes back.
            if (!passes) logWarning(QStringLiteral("role play: the page window's passes are not available"));
            clearRolePlay();
            h.gRolePlayActive = true;
            continue;
        }
        passes->runPass(h.gCurrentSoundFile, choice.learnerRole, choice.mode);
        if (h.gStopRolePlay) {
            clearRolePlay();
            return;
        }
    }
}

DialoguePass::DialoguePass(QVector<DialogueLine> lines, SpeechServices services, DialogueMarks& marks,
                           std::function<void()> showSpeaking)
    : m_lines(std::move(lines)),
      m_services(std::move(services)),
      m_marks(marks),
      m_showSpeaking(std::move(showSpeaking)) {
    std::stable_sort(m_lines.begin(), m_lines.end(), [](const DialogueLine& a, const DialogueLine& b) {
        return a.lineNumber < b.lineNumber;
    });
}

void DialoguePass::play(const QString& path, int from, int to) {
    if (m_services.playback && !path.isEmpty()) m_services.playback->PlayaFile(path, from, to, true);
}

void DialoguePass::runPass(const QString& wave, int learnerRole, int mode) {
    HandOver& h = handOver();
    int previousStart = -1;
    QString lastPlayed;
    // The dialogue's sound is made ready for each line after the line shows
    // (a sound clicked on the page meanwhile may have taken its file).
    const auto dialogueSound = [&] {
        return m_services.playback ? m_services.playback->dialogueSound(wave.trimmed()) : QString();
    };
    for (const DialogueLine& line : m_lines) {
        if (h.gStopRolePlay) break;
        if (line.wave.trimmed().compare(wave.trimmed(), Qt::CaseInsensitive) != 0) continue;
        if (line.startMs == previousStart) continue;
        previousStart = line.startMs;
        const bool learner = learnerRole == -1 || line.speaker == learnerRole;
        if (!learner) {
            m_marks.markLine(line, DialogueMarks::Speaker::Partner);
            if (h.gStopRolePlay) break;
            play(dialogueSound(), line.startMs, line.endMs);
            continue;
        }
        if (mode == 2) {
            m_marks.markLine(line, DialogueMarks::Speaker::Learner);
            if (h.gStopRolePlay) break;
            const QString sound = dialogueSound();
            if (m_services.options->playRolePlayAudio()) play(sound, line.startMs, line.endMs);
            if (h.gStopRolePlay) break;
            h.gSentenceText = englishPart(line.text);
            h.gSentenceSoundFile = sound;
            h.gSentenceFrom = line.startMs;
            h.gSentenceTo = line.endMs;
            h.gCurrentSoundFile = line.wave.trimmed();
            if (m_showSpeaking) m_showSpeaking();
        } else {
            // Lines that share one recording play it once.
            const QString recording = learnerRecordingPath(line.wave, line.startMs);
            if (recording == lastPlayed) continue;
            lastPlayed = recording;
            m_marks.markLine(line, DialogueMarks::Speaker::Learner);
            if (h.gStopRolePlay) break;
            if (QFileInfo::exists(recording)) play(recording, 0, 0);
        }
    }
    m_marks.clearMarks();
}

}  // namespace tamsel
