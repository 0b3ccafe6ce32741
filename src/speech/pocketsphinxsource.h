#pragma once
// The program's recognizers: PocketSphinx with the first installed acoustic
// model (en-us), listening to the default microphone. One source lives as
// long as the program; when no model is installed it tells the learner once,
// naming the package to install, and every window goes on without
// recognition. Installers are never started.
#include <QString>

#include "speech/speechservices.h"

namespace tamsel {

class PocketSphinxSource : public RecognizerSource {
public:
    // modelRoot: where the models are looked for (empty: the system's folder);
    // useMicrophone false: the recognizers only hear what is fed to them.
    explicit PocketSphinxSource(QString modelRoot = {}, bool useMicrophone = true);

    std::unique_ptr<Recognizer> create() override;
    // The one message, also used by the recognizer choice dialog.
    static QString missingModelText();

private:
    QString m_modelRoot;
    bool m_useMicrophone;
    bool m_toldMissing = false;
    bool m_toldMicrophone = false;
};

}  // namespace tamsel
