#include "app/wiring.h"

#include "controls/messageboxform.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "core/editionstart.h"
#include "core/medialocation.h"
#include "launcher/formselectbook.h"

namespace tamsel {

void wireStart(AppContext& context) {
    installSkinnedMessageBox(context);
    context.editionStart = [](int16_t id) { RunEditionStartProcedure(id); };
    context.mediaCheck = [](int16_t buttons) { return int(LocateCourseMedia(buttons)); };
    context.pictureLibraryOpened = [&context] { DecodeLauncherSkinAhead(context.options()); };
}

}  // namespace tamsel
