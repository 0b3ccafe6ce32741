#include "speech/microphonelevel.h"

#include <QAudioSource>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMediaDevices>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "controls/modalrun.h"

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
    m_level = new QProgressBar(this);
    m_level->setRange(0, 100);
    m_level->setTextVisible(false);
    layout->addWidget(m_level);
    m_status = new QLabel(this);
    layout->addWidget(m_status);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(420, 180);

    const QAudioDevice input = QMediaDevices::defaultAudioInput();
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
    m_source = new QAudioSource(input, format, this);
    m_device = m_source->start();
    if (!m_device || m_source->error() != QAudio::NoError) {
        m_device = nullptr;
        m_status->setText(QStringLiteral("The microphone \"%1\" cannot be opened.").arg(input.description()));
        return;
    }
    m_status->setText(QStringLiteral("Input: %1").arg(input.description()));
    connect(m_device, &QIODevice::readyRead, this, &MicrophoneLevelDialog::readLevel);
}

MicrophoneLevelDialog::~MicrophoneLevelDialog() {
    // Closed while the dialog is whole: the audio input's close runs pending events.
    if (m_source) m_source->stop();
    delete m_source;
    m_source = nullptr;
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
