/*
 * Builds a recognizer in steps, each needing the one before: an installed model, the media
 * services, the recognizer itself and, if wanted, the microphone. A failure before the microphone
 * step returns null; a microphone failure still returns the recognizer.
 */
#include "speech/pocketsphinxsource.h"

#include "core/messagebox.h"
#include "platform/logger.h"
#include "platform/mediaservices.h"
#include "platform/recognizer.h"

namespace tamsel {

PocketSphinxSource::PocketSphinxSource(QString modelRoot, bool useMicrophone)
    : m_modelRoot(std::move(modelRoot)), m_useMicrophone(useMicrophone) {}

QString PocketSphinxSource::missingModelText() {
    return QStringLiteral(
        "Speech recognition is not available: no acoustic model is installed. Install the package "
        "\"pocketsphinx-en-us\" to practise speaking; everything else works without it.");
}

std::unique_ptr<Recognizer> PocketSphinxSource::create() {
    const QList<AcousticModel> models = Recognizer::installedModels(m_modelRoot);
    QString error;
    // With no model the services are not asked for and error stays empty, which is why the texts
    // below are chosen by models.isEmpty().
    MediaServices* media = models.isEmpty() ? nullptr : mediaServices(&error);
    std::unique_ptr<Recognizer> recognizer = media ? media->recognizer(&models.first(), &error) : nullptr;
    if (!recognizer) {
        logWarning(models.isEmpty() ? QStringLiteral("no acoustic model for speech recognition") : error);
        // The log gets every failure, the learner only the first, whichever of the causes it was.
        if (!m_toldMissing) {
            m_toldMissing = true;
            ShowMessage(models.isEmpty()
                            ? missingModelText()
                            : QStringLiteral("Speech recognition is not available: %1").arg(error),
                        kButtonsOk);
        }
        return nullptr;
    }
    if (m_useMicrophone && !media->listenOnMicrophone(*recognizer, &error)) {
        // Without an input the window still works; nothing is heard.
        if (!m_toldMicrophone) logWarning(error);
        m_toldMicrophone = true;
    }
    return recognizer;
}

}  // namespace tamsel
