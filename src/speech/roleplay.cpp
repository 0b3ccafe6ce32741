#include "speech/roleplay.h"

#include <QFileInfo>
#include <QVariant>
#include <QPointer>
#include <QWidget>

#include <algorithm>

#include "controls/modalrun.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "platform/logger.h"
#include "speech/formroleplaystart.h"
#include "speech/formroleplaytest.h"
#include "speech/roleplayfiles.h"

namespace tamsel {

void RolePlay::run(RolePlayRun& run, const QString& objectText, int variant, const QVector<DialogueLine>& lines,
                   const SpeechServices& services, RolePlayPasses* passes, QWidget* owner) {
    // However it returns, the role play is over.
    struct EndRun {
        RolePlayRun& run;
        ~EndRun() { run.end(); }
    } endRun{run};
    if (variant != 0 && variant != 1) return;
    if (!run.active()) run.begin(run.learnerRole);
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
        if (owner && !ownerAlive) return;
        runModal(new FormRolePlayStart(objectText, variant, lines, &choice, &run, ownerAlive));
        if (choice.start && ownerAlive)
            ownerAlive->setProperty(kept.constData(), QList<QVariant>{choice.learnerRole, choice.mode});
        if (!choice.start || (owner && !ownerAlive)) return;
        if (variant == 1) {
            runModal(new FormRolePlayTest1(lines, choice.learnerRole, objectText, services, &run, ownerAlive));
            return;
        }
        if (lastLineNumber(lines) == 0 || !passes) {
            // Nothing to play: the dialog comes back.
            if (!passes) logWarning(QStringLiteral("role play: the page window's passes are not available"));
            continue;
        }
        passes->runPass(RolePlayObjectText::parse(objectText).wave, choice.learnerRole, choice.mode);
        if (run.stopRequested()) return;
    }
}

DialoguePass::DialoguePass(RolePlayRun& run, QVector<DialogueLine> lines, SpeechServices services,
                           DialogueMarks& marks, std::function<void(const SpeakingRequest&)> showSpeaking)
    : m_run(run),
      m_lines(std::move(lines)),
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
    int previousStart = -1;
    QString lastPlayed;
    // The dialogue's sound is made ready for each line after the line shows
    // (a sound clicked on the page meanwhile may have taken its file).
    const auto dialogueSound = [&] {
        return m_services.playback ? m_services.playback->dialogueSound(wave.trimmed()) : QString();
    };
    for (const DialogueLine& line : m_lines) {
        if (m_run.stopRequested()) break;
        if (line.wave.trimmed().compare(wave.trimmed(), Qt::CaseInsensitive) != 0) continue;
        if (line.startMs == previousStart) continue;
        previousStart = line.startMs;
        const bool learner = learnerRole == -1 || line.speaker == learnerRole;
        if (!learner) {
            m_marks.markLine(line, DialogueMarks::Speaker::Partner);
            if (m_run.stopRequested()) break;
            play(dialogueSound(), line.startMs, line.endMs);
            continue;
        }
        if (mode == 2) {
            m_marks.markLine(line, DialogueMarks::Speaker::Learner);
            if (m_run.stopRequested()) break;
            const QString sound = dialogueSound();
            if (m_services.options->playRolePlayAudio()) play(sound, line.startMs, line.endMs);
            if (m_run.stopRequested()) break;
            SpeakingRequest request;
            request.sentenceText = englishPart(line.text);
            request.sentenceSoundFile = sound;
            request.sentenceFrom = line.startMs;
            request.sentenceTo = line.endMs;
            request.currentSoundFile = line.wave.trimmed();
            if (m_showSpeaking) m_showSpeaking(request);
        } else {
            // Lines that share one recording play it once.
            const QString recording = learnerRecordingPath(line.wave, line.startMs);
            if (recording == lastPlayed) continue;
            lastPlayed = recording;
            m_marks.markLine(line, DialogueMarks::Speaker::Learner);
            if (m_run.stopRequested()) break;
            if (QFileInfo::exists(recording)) play(recording, 0, 0);
        }
    }
    m_marks.clearMarks();
}

}  // namespace tamsel
