#include "speech/pocketsphinxsource.h"

#include "core/messagebox.h"
#include "platform/logger.h"
#include "platform/pocketsphinxrecognizer.h"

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
    auto recognizer = std::make_unique<PocketSphinxRecognizer>();
    const bool loaded = !models.isEmpty() && recognizer->init(models.first());
    if (!loaded) {
        logWarning(models.isEmpty() ? QStringLiteral("no acoustic model for speech recognition")
                                    : recognizer->errorText());
        if (!m_toldMissing) {
            m_toldMissing = true;
            ShowMessage(
                models.isEmpty()
                    ? missingModelText()
                    : QStringLiteral("Speech recognition is not available: %1").arg(recognizer->errorText()),
                kButtonsOk);
        }
        return nullptr;
    }
    if (m_useMicrophone && !recognizer->useMicrophone()) {
        // Without an input the window still works; nothing is heard.
        if (!m_toldMicrophone) logWarning(recognizer->errorText());
        m_toldMicrophone = true;
    }
    return recognizer;
}

}  // namespace tamsel
