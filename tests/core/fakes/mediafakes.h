#pragma once
// Fakes for the media check and start procedures: the volume list, a
// message-box presenter that records each box and answers from a script, and
// an exit that is recorded instead of ending the test process.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "core/messagebox.h"
#include "core/plainmessage.h"
#include "core/startup.h"
#include "platform/volumes.h"

namespace tamsel::test {

VolumeInfo cdVolume(const QString& root, const QString& label);
VolumeInfo diskVolume(const QString& root, const QString& label, bool removable = false);

// Installs the fakes for one test and removes them again.
class MediaFakes {
public:
    MediaFakes();
    ~MediaFakes();

    void setVolumes(const QList<VolumeInfo>& volumes) { m_volumes = volumes; }
    // Skinned boxes: answered in turn by these button indexes (0 OK, 1 Cancel);
    // when the script runs out the box is cancelled. onBox runs before the answer.
    void answerSkinned(const QList<int>& buttonIndexes) { m_skinnedAnswers = buttonIndexes; }
    std::function<void(int boxNumber)> onSkinnedBox;

    QStringList skinnedTexts;
    QStringList plainTexts;
    int exitCount = 0;

private:
    QList<VolumeInfo> m_volumes;
    QList<int> m_skinnedAnswers;
};

}  // namespace tamsel::test
