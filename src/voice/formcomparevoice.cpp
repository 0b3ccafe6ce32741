/*
 * Plays a model sentence, records the learner's attempt and charts the two together in a modal
 * window. Opening it fetches and charts the model and deletes the attempt left from the last time.
 * The record button is a switch: one press copies a template and starts recorder and timer, the
 * next press or the timer saves the take and plays it back. Playback goes through playFile and one
 * player device, so a new sound replaces the running one. After a recording, setBusy locks the
 * buttons until the player's Done signal or an error.
 */
#include "voice/formcomparevoice.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/modalrun.h"
#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/skin.h"
#include "platform/logger.h"
#include "platform/waveaudiodevice.h"
#include "platform/winpath.h"
#include "progress/chart.h"
#include "progress/chartview.h"
#include "voice/wavegraph.h"

namespace tamsel {

namespace {

enum class Glyph { Record, Stop, Play, PlayMine, Compare, Exit };

// The buttons' small icons, drawn rather than taken from the skin.
QIcon glyphIcon(Glyph glyph) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    switch (glyph) {
        case Glyph::Record:
            p.setBrush(QColor(0xd0, 0x20, 0x20));
            p.drawEllipse(QRectF(3, 3, 14, 14));
            break;
        case Glyph::Stop:
            p.setBrush(QColor(0x30, 0x30, 0x30));
            p.drawRect(QRectF(4, 4, 12, 12));
            break;
        case Glyph::Play:
        case Glyph::PlayMine: {
            QPainterPath tri;
            tri.moveTo(5, 3);
            tri.lineTo(17, 10);
            tri.lineTo(5, 17);
            tri.closeSubpath();
            // Green stands for the model and blue for the learner, here as in chartFiles, so
            // change the colours together.
            p.setBrush(glyph == Glyph::Play ? QColor(0x20, 0x90, 0x30) : QColor(0x20, 0x40, 0xc0));
            p.drawPath(tri);
            break;
        }
        case Glyph::Compare:
            p.setBrush(QColor(0x20, 0x90, 0x30));
            p.drawRect(QRectF(3, 8, 4, 9));
            p.setBrush(QColor(0x20, 0x40, 0xc0));
            p.drawRect(QRectF(9, 4, 4, 13));
            p.setBrush(QColor(0x20, 0x90, 0x30));
            p.drawRect(QRectF(15, 10, 3, 7));
            break;
        case Glyph::Exit:
            p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2.5));
            p.drawLine(QPointF(5, 5), QPointF(15, 15));
            p.drawLine(QPointF(15, 5), QPointF(5, 15));
            break;
    }
    return QIcon(pm);
}

// A file that cannot be opened gives an empty array, so chartFiles can be called before there is
// an attempt or when no model was found.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Folder and name are joined without a separator, so gTempFolder must already end in one.
QString tempFile(const QString& name) {
    return winpath::toNativeOutput(startup().gTempFolder + name);
}

}  // namespace

void FormCompareVoice::showModal(QWidget* owner, const QString& soundName) {
    runModal(new FormCompareVoice(soundName, nullptr, nullptr, owner));
}

// Blanks at the ends go first so that the last four characters are the extension: " 12-34 5.wav "
// becomes "12-34 5" and then "12345". A name of four characters or fewer gives an empty key, and
// one without an extension loses four characters of its own.
QString FormCompareVoice::sentenceKey(const QString& soundName) {
    QString key = soundName.trimmed();
    key.chop(std::min<qsizetype>(4, key.size()));
    key.remove(QLatin1Char('-'));
    key.remove(QLatin1Char(' '));
    return key;
}

FormCompareVoice::FormCompareVoice(const QString& soundName, std::unique_ptr<WaveAudioEngine> recorder,
                                   std::unique_ptr<WaveAudioEngine> player, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_soundName(soundName.trimmed()),
      m_recorder(std::make_unique<WaveAudioDevice>(std::move(recorder))),
      m_player(std::make_unique<WaveAudioDevice>(std::move(player))) {
    load();
}

FormCompareVoice::~FormCompareVoice() {
    // Timer and Done go first: closing a device runs pending events, and these could otherwise
    // call CmdRecord_Click or setBusy on a window that is being destroyed.
    m_timer.stop();
    m_player->disconnect(this);
    m_recorder->setCommand(QStringLiteral("Close"));
    m_player->setCommand(QStringLiteral("Close"));
    // The devices go while the window is whole: their close runs pending events.
    m_recorder.reset();
    m_player.reset();
}

void FormCompareVoice::load() {
    setWindowTitle(QStringLiteral("Compare Voice"));
    setStyleSheet(QStringLiteral("QDialog { background: #E0E0E0; }"));

    m_chart = new Chart(Chart::Bar2d, this);
    m_chart->setBackdropColor(QColor(0x2b, 0x3a, 0x4a));  // dark, so the light axis labels read
    m_chartView = new ChartView(m_chart, this);
    m_chartView->setFixedSize(560, 300);

    QString shown = m_soundName;
    shown.chop(std::min<qsizetype>(4, shown.size()));
    m_word = new QLabel(shown, this);
    QFont font(QStringLiteral("MS Sans Serif"), 10, QFont::Bold);
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    m_word->setFont(font);
    m_word->setAttribute(Qt::WA_TranslucentBackground);

    const auto makeButton = [this](const QString& caption, Glyph glyph) {
        auto* b = new QPushButton(glyphIcon(glyph), caption, this);
        b->setMinimumWidth(96);
        // Qt makes push buttons in a dialog auto-default, so without this Enter could start a
        // recording.
        b->setAutoDefault(false);
        return b;
    };
    m_record = makeButton(QStringLiteral("Record"), Glyph::Record);
    m_myVoice = makeButton(QStringLiteral("My Voice"), Glyph::PlayMine);
    m_original = makeButton(QStringLiteral("Original"), Glyph::Play);
    m_compare = makeButton(QStringLiteral("Compare"), Glyph::Compare);
    m_exit = makeButton(QStringLiteral("Exit"), Glyph::Exit);
    connect(m_record, &QPushButton::clicked, this, &FormCompareVoice::CmdRecord_Click);
    connect(m_myVoice, &QPushButton::clicked, this, &FormCompareVoice::cmdPlayMyVoice_Click);
    connect(m_original, &QPushButton::clicked, this, &FormCompareVoice::CmdPlayMainVoice_Click);
    connect(m_compare, &QPushButton::clicked, this, &FormCompareVoice::CmdCompare_Click);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chartView);
    layout->addWidget(m_word);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {m_record, m_myVoice, m_original, m_compare, m_exit}) row->addWidget(b);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_timer.setSingleShot(true);
    m_timer.setInterval(kRecordLimitMs);
    // The limit uses the button's own slot: after 10000 ms the caption reads "Stop", so the call
    // ends the recording.
    connect(&m_timer, &QTimer::timeout, this, &FormCompareVoice::CmdRecord_Click);
    m_player->setDeviceType(QStringLiteral("WaveAudio"));
    m_player->setNotify(true);
    m_recorder->setDeviceType(QStringLiteral("WaveAudio"));

    m_learner = tempFile(QStringLiteral("MyVoice.wav"));
    m_model = fetchModel(true);
    QFile::remove(m_learner);
    chartFiles({readFile(m_model)});
    CenterForm(this);
}

// The model sentence: extracted from the sentence archive (played at once
// when asked), or in author mode the content's own file (never played here).
QString FormCompareVoice::fetchModel(bool play) {
    // Author mode ignores play and returns the resolved file, so a caller that wants to hear it
    // must call playFile itself.
    if (edition().gDesignMode) {
        const QString path = ResolveFilePath(m_soundName, true, kWavCourse);
        return path.isEmpty() ? QString() : winpath::toNative(path);
    }
    const StartupState& s = startup();
    const QString out = tempFile(QStringLiteral("Temp134~2.wav"));
    const QString path =
        ExtractJoinedSentenceClip(sentenceKey(m_soundName), out, s.gJoinedIndexName, s.gJoinedDataName);
    if (path.isEmpty()) {
        logWarning(QStringLiteral("compare voice: \"%1\" is not in the sentence archive").arg(sentenceKey(m_soundName)));
        return {};
    }
    if (play) playFile(path, false);
    return path;
}

// With wait set, the caller has already called setBusy(true), and the ways out of here must lead
// to setBusy(false): a missing file, Done, or an error after Play. A new exit that misses it
// leaves the buttons locked.
void FormCompareVoice::playFile(const QString& path, bool wait) {
    // Drops a Done handler left from an earlier sound, so that closing or replacing that sound
    // cannot unlock the buttons for this one.
    m_player->disconnect(this);
    m_player->setCommand(QStringLiteral("Close"));
    if (path.isEmpty() || !QFile::exists(path)) {
        logWarning(QStringLiteral("compare voice: nothing to play at \"%1\"").arg(path));
        QApplication::beep();
        if (wait) setBusy(false);
        return;
    }
    m_player->setFileName(path);
    m_player->setCommand(QStringLiteral("Open"));
    if (wait)
        connect(m_player.get(), &WaveAudioDevice::Done, this, [this](int) {
            m_player->disconnect(this);
            setBusy(false);
        });
    m_player->setCommand(QStringLiteral("Play"));
    if (wait && !m_player->Error().isEmpty()) setBusy(false);
}

void FormCompareVoice::CmdRecord_Click() {
    // The caption is the state: "Record" means idle, other text means recording. Changing or
    // translating it means changing this test and setBusy too.
    if (m_record->text() == QLatin1String("Record")) {
        // Player and recorder may both have MyVoice.wav as their file, so they close before it is
        // removed and copied again.
        m_player->setCommand(QStringLiteral("Close"));
        m_recorder->setCommand(QStringLiteral("Close"));
        m_record->setText(QStringLiteral("Stop"));
        m_record->setIcon(glyphIcon(Glyph::Stop));
        const QString templ = ResolveFilePath(QStringLiteral("sample22K8.wav"), true, kWavTemplate);
        QFile::remove(m_learner);
        if (templ.isEmpty() || !QFile::copy(winpath::toNative(templ), m_learner))
            logWarning(QStringLiteral("compare voice: the recording template sample22K8.wav is missing"));
        m_recorder->setFileName(m_learner);
        m_recorder->setCommand(QStringLiteral("Open"));
        m_recorder->setCommand(QStringLiteral("Record"));
        m_timer.start();
        return;
    }
    // Without this, a recording stopped by hand after 4 seconds would see the timer fire 6 seconds
    // later and call this slot again.
    m_timer.stop();
    m_record->setIcon(glyphIcon(Glyph::Record));
    saveAndPlay();
}

// The attempt is written and played back; the buttons wait for its end.
void FormCompareVoice::saveAndPlay() {
    setBusy(true);
    // Save must precede Close, and Close must precede playFile, which opens the same file in the
    // player.
    m_recorder->setCommand(QStringLiteral("Save"));
    m_recorder->setCommand(QStringLiteral("Close"));
    m_recorder->setFileName(QString());
    playFile(m_learner, true);
}

void FormCompareVoice::setBusy(bool busy) {
    // Exit is left out, so the window can be closed while the attempt plays.
    for (QPushButton* b : {m_record, m_myVoice, m_original, m_compare}) b->setEnabled(!busy);
    if (busy) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
        // The stop branch of CmdRecord_Click restores just the icon; the caption returns here,
        // once the button can be pressed again.
        m_record->setText(QStringLiteral("Record"));
        m_record->setIcon(glyphIcon(Glyph::Record));
    }
}

void FormCompareVoice::cmdPlayMyVoice_Click() {
    playFile(m_learner, false);
}

void FormCompareVoice::CmdPlayMainVoice_Click() {
    const QString model = fetchModel(true);
    // Outside author mode fetchModel has already started the clip, and a second call would start
    // it over.
    if (edition().gDesignMode) playFile(model, false);
}

void FormCompareVoice::CmdCompare_Click() {
    m_model = fetchModel(true);
    // The model must come first: chartFiles gives series 1 the model's colour and series 2 the
    // attempt's.
    chartFiles({readFile(m_model), readFile(m_learner)});
}

void FormCompareVoice::chartFiles(const QVector<QByteArray>& files) {
    wavegraph::fillLoudnessChart(*m_chart, files, true);
    m_chart->setSeriesColor(1, QColor(0x40, 0xc0, 0x50));
    m_chart->setSeriesColor(2, QColor(0x50, 0x80, 0xff));
}

QString FormCompareVoice::wordLabel() const {
    return m_word->text();
}

}  // namespace tamsel
