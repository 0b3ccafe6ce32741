/*
 * Hooks one MediaFakes object into the process-wide scripted services, so that code under test
 * gets its volumes, box answers and exit from that object. The hooks hold its address, so the
 * destructor empties them again. The volume list is read at each call, so a test can change it
 * halfway.
 */
#include "mediafakes.h"

#include "core/appcontext.h"
#include "scriptedservices.h"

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
    scripted::desktop().mounted = [this] { return m_volumes; };
    scripted::messageBox().show = [this](const MessageRequest& r) {
        skinnedTexts << r.text;
        // The text is stored first, so box numbers start at 1.
        if (onSkinnedBox) onSkinnedBox(int(skinnedTexts.size()));
        const int answer = m_skinnedAnswers.isEmpty() ? 1 : m_skinnedAnswers.takeFirst();
        MessageButtonPressed(answer, false, QString());
    };
    scripted::plainMessages().answer = [this](const PlainMessage& m) {
        plainTexts << m.text;
        return kPlainOk;
    };
    scripted::desktop().exit = [this](int) { ++exitCount; };
}

MediaFakes::~MediaFakes() {
    scripted::desktop().mounted = {};
    scripted::messageBox().show = {};
    scripted::plainMessages().answer = {};
    scripted::desktop().exit = {};
}

}  // namespace tamsel::test
