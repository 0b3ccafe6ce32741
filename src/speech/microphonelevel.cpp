/*
 * Fills a list with the inputs, opens the chosen one and turns each block of sound that arrives
 * into a bar position. The constructor lists the inputs and opens one; a later pick by the user
 * stores its id in the course options and opens again. The source and its device change together,
 * always through closeInput, so at most one input feeds the bar. Failures end up as text in the
 * status label, and the dialog stays usable.
 */
#include "speech/microphonelevel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "controls/modalrun.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "platform/audioinputs.h"
#include "platform/mediaservices.h"

namespace tamsel {

MicrophoneLevelDialog::MicrophoneLevelDialog(const QString& uiType, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MicrophoneLevel"));
    setWindowTitle(QStringLiteral("Microphone Configuration"));
    auto* layout = new QVBoxLayout(this);
    // Only "UserTraining" gets the training text; any other value gets the wizard text.
    const QString training =
        uiType == QLatin1String("UserTraining")
            ? QStringLiteral(
                  "Training the recognizer to your voice is not available with "
                  "this speech engine; it needs no training.")
            : QStringLiteral("The microphone wizard is not available with this speech engine.");
    auto* text =
        new QLabel(training + QStringLiteral("\nSpeak into the microphone: the bar shows its input level. "
                                             "Set the level in the system's sound settings so that normal "
                                             "speech fills about half the bar."),
                   this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* choice = new QFormLayout;
    m_inputs = new QComboBox(this);
    m_inputs->setObjectName(QStringLiteral("MicrophoneChoice"));
    choice->addRow(QStringLiteral("Microphone:"), m_inputs);
    layout->addLayout(choice);
    m_level = new QProgressBar(this);
    m_level->setRange(0, 100);
    m_level->setTextVisible(false);
    layout->addWidget(m_level);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(460, 220);

    // The stored choice is selected before the signal is connected, and activated comes only from
    // the user's own picking, so filling the list never writes to the options.
    listInputs();
    connect(m_inputs, &QComboBox::activated, this, &MicrophoneLevelDialog::chooseInput);
    openInput();
}

void MicrophoneLevelDialog::listInputs() {
    MediaServices* media = mediaServices(nullptr);
    // Without media services the list holds one blank entry, so first() below has something to
    // return and the default choice is still offered.
    const QList<AudioInputInfo> inputs = media ? media->audioInputs() : QList<AudioInputInfo>{{}};
    const QString desktop = inputs.first().description;
    // The empty id stored with this row stands for the default input; it stays selected when no id
    // is stored or the stored one is not in the list.
    m_inputs->addItem(desktop.isEmpty() ? QStringLiteral("The desktop's default input")
                                        : QStringLiteral("The desktop's default input (%1)").arg(desktop),
                      QString());
    const QString chosen = QString::fromUtf8(chosenAudioInput());
    for (const AudioInputInfo& device : inputs.mid(1)) {
        m_inputs->addItem(device.description, QString::fromUtf8(device.id));
        if (!chosen.isEmpty() && QString::fromUtf8(device.id) == chosen)
            m_inputs->setCurrentIndex(m_inputs->count() - 1);
    }
}

void MicrophoneLevelDialog::chooseInput(int index) {
    appContext().options().setMicrophone(m_inputs->itemData(index).toString());
    openInput();
}

void MicrophoneLevelDialog::openInput() {
    // The old input goes first, so that every early return below leaves m_device null and
    // inputOpen() false.
    closeInput();
    m_level->setValue(0);
    QString reason;
    MediaServices* media = mediaServices(&reason);
    if (!media) {
        m_status->setText(reason);
        return;
    }
    QString input;
    m_source = media->openLevelInput(&input);
    // The name tells the two failures apart: no name means there is no input at all, a name
    // without a source means that input did not open.
    if (input.isEmpty()) {
        m_status->setText(QStringLiteral("No microphone is available."));
        return;
    }
    if (!m_source) {
        m_status->setText(QStringLiteral("The microphone \"%1\" cannot be opened.").arg(input));
        return;
    }
    m_device = m_source->device();
    m_status->setText(QStringLiteral("Recording from: %1").arg(input));
    connect(m_device, &QIODevice::readyRead, this, &MicrophoneLevelDialog::readLevel);
}

void MicrophoneLevelDialog::closeInput() {
    // The device is reached through m_source, so it is disconnected while the source still exists,
    // and the pointer is cleared so that it cannot outlive it.
    if (m_device) m_device->disconnect(this);
    m_source.reset();
    m_device = nullptr;
}

MicrophoneLevelDialog::~MicrophoneLevelDialog() {
    closeInput();
}

void MicrophoneLevelDialog::readLevel() {
    const QByteArray bytes = m_device->readAll();
    const auto* s = reinterpret_cast<const int16_t*>(bytes.constData());
    int peak = 0;
    // Samples are read as 16-bit values; an odd last byte is left out (7 bytes give 3 samples).
    // Widening to int lets -32768 become 32768.
    for (qsizetype i = 0; i < bytes.size() / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
    // Full scale gives 100 and a peak of 16384 gives 50; an empty read gives 0.
    m_level->setValue(peak * 100 / 32768);
}

void showMicrophoneLevel(QWidget* owner, const QString& uiType) {
    runModal(new MicrophoneLevelDialog(uiType, owner));
}

}  // namespace tamsel
