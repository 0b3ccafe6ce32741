#include "mediafakes.h"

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
    Volumes::setFakeProvider([this] { return m_volumes; });
    setMessagePresenter([this](const MessageRequest& r) {
        skinnedTexts << r.text;
        if (onSkinnedBox) onSkinnedBox(int(skinnedTexts.size()));
        const int answer = m_skinnedAnswers.isEmpty() ? 1 : m_skinnedAnswers.takeFirst();
        MessageButtonPressed(answer, false, QString());
    });
    setPlainMessagePresenter([this](const PlainMessage& m) {
        plainTexts << m.text;
        return kPlainOk;
    });
    setExitHandler([this](int) { ++exitCount; });
}

MediaFakes::~MediaFakes() {
    Volumes::clearFake();
    setMessagePresenter(nullptr);
    setPlainMessagePresenter(nullptr);
    setExitHandler(nullptr);
}

}  // namespace tamsel::test
