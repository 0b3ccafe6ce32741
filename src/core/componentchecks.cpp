/*
 * Compares dotted version texts and runs two independent checks, one for the speech recognizer's
 * model and one for the media plugins. Each check asks the platform layer what is installed,
 * returns true silently when nothing is missing, and otherwise logs a warning, shows a message box
 * and returns false. No state is kept between calls, so a check can be repeated after an
 * installation.
 */
#include "core/componentchecks.h"

#include <QStringList>

#include "core/messagebox.h"
#include "platform/logger.h"
#include "platform/mediacomponents.h"
#include "platform/recognizer.h"

namespace tamsel {

namespace {

// The parts of a version: the texts before each ".", a final "." implied.
QStringList versionParts(const QString& version) {
    // "4.2." splits into "4", "2" and an empty last text, which is dropped; an empty version still
    // gives one empty part, which counts as 0.
    QStringList parts = version.split(QLatin1Char('.'));
    if (version.endsWith(QLatin1Char('.'))) parts.removeLast();
    return parts;
}

// The number of a part's leading digits (blanks before them skipped); so
// large a number stops growing, which keeps any part comparable.
qint64 partValue(const QString& part) {
    qint64 value = 0;
    for (const QChar c : part.trimmed()) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        // The bound keeps the value below 10^15, so the multiplication cannot overflow.
        if (value < 100000000000000LL) value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

}  // namespace

int16_t FileVersionCompare(const QString& a, const QString& b) {
    const QStringList pa = versionParts(a), pb = versionParts(b);
    const qsizetype count = std::max(pa.size(), pb.size());
    // The first differing pair decides: "10.2" against "9.7" gives 1 at once, because 10 and 9
    // compare as numbers and not as text.
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 x = i < pa.size() ? partValue(pa[i]) : 0;
        const qint64 y = i < pb.size() ? partValue(pb[i]) : 0;
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

QString SpeechEngineMissingText() {
    return QStringLiteral(
        "Speech Engin Not Found\r\n"
        "The speech recognizer's acoustic model is not installed. Install the package "
        "\"pocketsphinx-en-us\" (it puts the model into /usr/share/pocketsphinx/model/en-us) "
        "and start the program again to practise speaking.");
}

bool CheckSpeechEngine(const QString& modelRoot) {
    if (!Recognizer::installedModels(modelRoot).isEmpty()) return true;
    logWarning(QStringLiteral("no acoustic model for the speech recognizer is installed"));
    ShowMessage(SpeechEngineMissingText(), kButtonsOk);
    return false;
}

void OfferMediaPlayerUpgrade(const QString& installedVersion, const QStringList& missing) {
    QString text = QStringLiteral("Your Windows Media Player's vesion is '") + installedVersion +
                   QStringLiteral("', this program will not work properly until you upgrate It.");
    // With an empty list the box shows just the version sentence, without a heading that has
    // nothing under it.
    if (!missing.isEmpty())
        text += QStringLiteral("\r\nInstall these packages:\r\n") + missing.join(QStringLiteral("\r\n"));
    logWarning(QStringLiteral("media back-end incomplete: ") + missing.join(QStringLiteral("; ")));
    ShowMessage(text, kButtonsOk);
}

bool CheckMediaPlayer(const QStringList& pluginFolders) {
    const MediaComponentReport report = CheckMediaComponents(pluginFolders);
    if (report.complete()) return true;
    OfferMediaPlayerUpgrade(report.version, report.missing);
    return false;
}

}  // namespace tamsel
