#include "speech/microphonelevel.h"

#include <QAudioSource>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "controls/modalrun.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "platform/audioinputs.h"

namespace tamsel {

MicrophoneLevelDialog::MicrophoneLevelDialog(const QString& uiType, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MicrophoneLevel"));
    setWindowTitle(QStringLiteral("Microphone Configuration"));
    auto* layout = new QVBoxLayout(this);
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

    listInputs();
    connect(m_inputs, &QComboBox::activated, this, &MicrophoneLevelDialog::chooseInput);
    openInput();
}

void MicrophoneLevelDialog::listInputs() {
    const QAudioDevice desktop = desktopDefaultInput();
    m_inputs->addItem(desktop.isNull()
                          ? QStringLiteral("The desktop's default input")
                          : QStringLiteral("The desktop's default input (%1)").arg(desktop.description()),
                      QString());
    const QString chosen = QString::fromUtf8(chosenAudioInput());
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) {
        m_inputs->addItem(device.description(), QString::fromUtf8(device.id()));
        if (!chosen.isEmpty() && QString::fromUtf8(device.id()) == chosen)
            m_inputs->setCurrentIndex(m_inputs->count() - 1);
    }
}

void MicrophoneLevelDialog::chooseInput(int index) {
    appContext().options().setMicrophone(m_inputs->itemData(index).toString());
    openInput();
}

void MicrophoneLevelDialog::openInput() {
    closeInput();
    m_level->setValue(0);
    const QAudioDevice input = recordingInput();
    if (input.isNull()) {
        m_status->setText(QStringLiteral("No microphone is available."));
        return;
    }
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!input.isFormatSupported(format)) format = input.preferredFormat();
    if (format.sampleFormat() != QAudioFormat::Int16) format.setSampleFormat(QAudioFormat::Int16);
    m_source = new QAudioSource(input, format);  // never a child: see retireAudioSource()
    m_device = m_source->start();
    if (!m_device || m_source->error() != QAudio::NoError) {
        m_device = nullptr;
        m_status->setText(QStringLiteral("The microphone \"%1\" cannot be opened.").arg(input.description()));
        return;
    }
    m_status->setText(QStringLiteral("Recording from: %1").arg(input.description()));
    connect(m_device, &QIODevice::readyRead, this, &MicrophoneLevelDialog::readLevel);
}

void MicrophoneLevelDialog::closeInput() {
    if (m_device) m_device->disconnect(this);
    retireAudioSource(m_source);
    m_source = nullptr;
    m_device = nullptr;
}

MicrophoneLevelDialog::~MicrophoneLevelDialog() {
    closeInput();
}

void MicrophoneLevelDialog::readLevel() {
    const QByteArray bytes = m_device->readAll();
    const auto* s = reinterpret_cast<const int16_t*>(bytes.constData());
    int peak = 0;
    for (qsizetype i = 0; i < bytes.size() / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
    m_level->setValue(peak * 100 / 32768);
}

void showMicrophoneLevel(QWidget* owner, const QString& uiType) {
    runModal(new MicrophoneLevelDialog(uiType, owner));
}

}  // namespace tamsel
