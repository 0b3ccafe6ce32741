#include "app/wiring.h"

#include "controls/messageboxform.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "core/editionstart.h"
#include "core/medialocation.h"
#include "launcher/formselectbook.h"
#include "platform/audioinputs.h"

namespace tamsel {

void wireStart(AppContext& context) {
    installSkinnedMessageBox(context);
    context.editionStart = [](int16_t id) { RunEditionStartProcedure(id); };
    context.mediaCheck = [](int16_t buttons) { return int(LocateCourseMedia(buttons)); };
    context.pictureLibraryOpened = [&context] { DecodeLauncherSkinAhead(context.options()); };
    // Every recording opens the input the learner chose in the microphone set-up.
    setAudioInputChoice([&context] { return context.options().microphone().toUtf8(); });
}

}  // namespace tamsel
