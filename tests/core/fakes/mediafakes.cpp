#include "mediafakes.h"

#include "core/appcontext.h"

namespace tamsel::test {

VolumeInfo cdVolume(const QString& root, const QString& label) {
    VolumeInfo v;
    v.root = root;
    v.label = label;
    v.optical = true;
    v.removable = true;
    return v;
}

VolumeInfo diskVolume(const QString& root, const QString& label, bool removable) {
    VolumeInfo v;
    v.root = root;
    v.label = label;
    v.removable = removable;
    return v;
}

MediaFakes::MediaFakes() {
    appContext().seams.volumes = [this] { return m_volumes; };
    appContext().messagePresenter = [this](const MessageRequest& r) {
        skinnedTexts << r.text;
        if (onSkinnedBox) onSkinnedBox(int(skinnedTexts.size()));
        const int answer = m_skinnedAnswers.isEmpty() ? 1 : m_skinnedAnswers.takeFirst();
        MessageButtonPressed(answer, false, QString());
    };
    appContext().plainMessagePresenter = [this](const PlainMessage& m) {
        plainTexts << m.text;
        return kPlainOk;
    };
    appContext().seams.exitProcess = [this](int) { ++exitCount; };
}

MediaFakes::~MediaFakes() {
    appContext().seams.volumes = {};
    appContext().messagePresenter = {};
    appContext().plainMessagePresenter = {};
    appContext().seams.exitProcess = {};
}

}  // namespace tamsel::test
