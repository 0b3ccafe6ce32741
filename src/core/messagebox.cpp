#include "core/messagebox.h"

#include <utility>

#include <QFile>

#include "core/appcontext.h"
#include "core/startsteps.h"
#include "core/contentpaths.h"
#include "core/courseoptions.h"
#include "core/medialocation.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/stringtable.h"
#include "platform/codec1256.h"
#include "platform/logger.h"
#include "platform/registry.h"
#include "platform/winpath.h"

namespace tamsel {

MessagePresenter::~MessagePresenter() = default;

void MessagePresenter::present(const MessageRequest& request) {
    logWarning(QStringLiteral("Message box without a window: %1").arg(request.text));
}

bool MessagePresenter::showsWindow() const {
    return false;
}

bool canShowMessageBox() {
    return appContext().messagePresenter().showsWindow();
}

int16_t MessageResultForIndex(int buttonIndex) {
    switch (buttonIndex) {
        case 0:
            return kResultOk;
        case 1:
            return kResultCancel;
        case 2:
            return kResultDelete;
        case 3:
            return kResultCancel;
        default:
            return kResultCancel;
    }
}

int MessageButtonCount(int16_t buttons) {
    switch (buttons) {
        case kButtonsOkCancel:
        case kButtonsInsertCd:
            return 3;
        case kButtonsOkCancelDelete:
            return 4;
        default:
            return 1;
    }
}

int16_t MessageCloseResult(int16_t buttons) {
    // The close button is the last of the set; a lone OK box can only say OK.
    const int count = MessageButtonCount(buttons);
    return count == 1 ? kResultOk : MessageResultForIndex(count - 1);
}

MessageRequest BuildMessageRequest(const QString& text, int16_t buttons, bool rightToLeft, int16_t fontSize,
                                   const QString& optionName) {
    MessageRequest r;
    r.text = text;
    r.buttons = buttons;
    r.rightToLeft = rightToLeft;
    r.fontSize = fontSize;
    r.optionName = optionName;
    r.fontFamily = rightToLeft ? QStringLiteral("tahoma") : QStringLiteral("Arial");
    r.fontPointSize = fontSize != 0 ? fontSize : (rightToLeft ? 9 : 10);
    r.fontBold = true;
    return r;
}

namespace {
// The result of the box on screen (the innermost while boxes nest); null
// while none is shown.
int16_t* g_shownBoxResult = nullptr;
}  // namespace

int16_t ShowMessage(const QString& text, int16_t buttons, bool rightToLeft, int16_t fontSize,
                    const QString& optionName) {
    int16_t result = MessageCloseResult(buttons);
    int16_t* const outer = std::exchange(g_shownBoxResult, &result);
    const MessageRequest request = BuildMessageRequest(text, buttons, rightToLeft, fontSize, optionName);
    appContext().messagePresenter().present(request);
    g_shownBoxResult = outer;
    return result;
}

void MessageButtonPressed(int buttonIndex, bool tickBoxTicked, const QString& optionName) {
    if (tickBoxTicked && !optionName.isEmpty()) {
        appContext().options().writeBool(optionName, true);
    }
    if (g_shownBoxResult) *g_shownBoxResult = MessageResultForIndex(buttonIndex);
}

bool ReadMessageFile(const QString& nativePath, int number, QString* text) {
    // Messages are short; a longer line is skipped whole, so its tail never
    // reads as a line of its own.
    constexpr qint64 kLongestLine = 64 * 1024;
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray key = QByteArray::number(number);
    // One buffer for every line: a buffer of the longest line's size made per
    // line costs a mapping of fresh memory each, seconds for a file of
    // a few thousand short lines.
    QByteArray buffer(kLongestLine + 2, Qt::Uninitialized);
    const auto readLine = [&] {
        const qint64 n = f.readLine(buffer.data(), kLongestLine + 2);
        return n > 0 ? QByteArray(buffer.constData(), n) : QByteArray();
    };
    int lineNumber = 0;
    while (!f.atEnd()) {
        ++lineNumber;
        QByteArray line = readLine();
        if (!line.endsWith('\n') && !f.atEnd()) {
            while (!f.atEnd() && !readLine().endsWith('\n')) {
            }
            logWarning(QStringLiteral("%1: line %2 is longer than %3 bytes; skipped")
                           .arg(nativePath)
                           .arg(lineNumber)
                           .arg(kLongestLine));
            continue;
        }
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        if (line.size() >= key.size() && line.left(3) == key) {
            *text = decode1256(line.mid(3)).trimmed();
            return true;
        }
    }
    return false;
}

QString GetMessageText(int16_t number) {
    if (appContext().startSteps().checkCourseMedia(kButtonsOkCancel) == kMediaCancelled) return {};
    const QString path = ResolveFilePath(QStringLiteral("msg.bin"), true);
    QString text;
    if (!path.isEmpty() && ReadMessageFile(winpath::toNative(path), number, &text)) return text;
    return LoadResString(number);
}

}  // namespace tamsel
