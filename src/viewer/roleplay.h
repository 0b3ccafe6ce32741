#pragma once
// Role plays on the page: a dialogue is the set of script lines (type 12,
// Associate 14) whose trimmed PicID is the dialogue's sound file. SortDialogs
// numbers them by their start (Picmask "1", "2", ...); a sequence then runs
// the lines in number order inside the start window's call: partners' lines
// play from the model sound (highlighted green), the learner's lines go to
// the speaking window (Record mode) or play the learner's recording (Play
// mode), highlighted red. Between steps it yields to window events, and
// gStopRolePlay ends it.
//
// Invariants: a sequence stops when gStopRolePlay is set, when its stage
// reports the window gone, or when the sequencer itself is destroyed during
// a yield (it never touches itself afterwards); a line drawn as several
// objects with one start is acted on once.
#include <QObject>
#include <QString>
#include <QVector>

#include "viewer/pageobject.h"
#include "viewer/pageobjectwindows.h"

namespace tamsel {

// What a sequence needs of the page window; tests give a stub.
class RolePlayStage {
public:
    virtual ~RolePlayStage() = default;
    virtual QVector<PageObject>& objects() = 0;
    // The viewport again from the page buffer (takes the highlights away).
    virtual void repaint() = 0;
    // Every script line with exactly this span, drawn in the colour.
    virtual void highlight(int32_t fromMs, int32_t toMs, int32_t color) = 0;
    virtual int verticalScroll() const = 0;
    virtual void setVerticalScroll(int value) = 0;
    virtual int viewportHeight() const = 0;
    // The dialogue's model sound as a native file ("" when missing).
    virtual QString modelSound(const QString& waveFileName) = 0;
    // The learner's recording of a line, native path ("" when there is none).
    virtual QString learnerRecording(const PageObject& line) = 0;
    // Plays a file (a span when both are above 0) on the model-line device and waits.
    virtual void playAndWait(const QString& nativePath, int32_t fromMs, int32_t toMs) = 0;
    virtual void yield() = 0;
    // "PlayRolePlayAudio" reads TRUE: the model is not played before the learner speaks.
    virtual bool modelBeforeLearnerOff() const = 0;
    // The page window is still there.
    virtual bool alive() const = 0;
};

struct RoleLine {
    int index = -1;
    QString audioFile;
    int32_t from = 0, to = 0;
    int32_t speaker = 0;
    QString english;
    int top = 0, height = 0;
};

class RolePlaySequencer : public QObject, public RolePlayControl {
    Q_OBJECT
public:
    RolePlaySequencer(RolePlayStage& stage, PageObjectWindows& windows);
    // Going during a run (its window closed) leaves no role play behind.
    ~RolePlaySequencer() override;

    // The lines of the dialogue (text before ":" of the role-play text) numbered by start.
    void SortDialogs(const QString& rolePlayText, int32_t backColor);
    int GetMaxRolePlay(const QString& waveFileName) const override;
    int32_t GetNextRoleStartTime(int roleNumber, const QString& waveFileName) const override;
    QString GetCnCRolePlay(const QString& waveFileName) const override;
    // The first line numbered currentRole; false (line left as given) when none.
    bool GetCurrentAudioProperties(const QString& mainWaveFileName, int currentRole, RoleLine& line);
    void PlayNextRoleNew(int roleNumber, const QString& waveFileName) override;
    void PlayNextMonoRoleNew(int roleNumber, const QString& waveFileName) override;
    void StopRolePlay() override;
    void DisableRolePlay();
    // Opens the start window for a Role Play object (remembered for the
    // window's return after a sequence).
    void openStartWindow(int variant, const QString& roleText, const QVector<PageObject>& lines);

    // The sound file named by a role-play text ("file.wav:Anna,Ben,").
    static QString dialogueFile(const QString& rolePlayText);

private:
    void scrollIntoView(const RoleLine& line);
    void learnerSpeaks(const RoleLine& line, const QString& modelSound);

    void reopenStartWindow();
    void playLearnerRecording(const RoleLine& line, QString& lastRecording);
    void finishSequence();

    RolePlayStage& m_stage;
    PageObjectWindows& m_windows;
    bool m_running = false;
    int m_variant = 0;
    QString m_roleText;
    QVector<PageObject> m_lines;
};

}  // namespace tamsel
