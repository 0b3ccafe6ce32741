/*
 * Runs the pronunciation check window. load() builds the controls, converts and cuts the model
 * sound into temporary files, draws the result and starts listening. An accepted utterance reaches
 * onRecognized, which saves it to the learner's file; the lower graph, the chart and the play
 * button then all work from that file. Both play buttons stop listening before they call playFile,
 * status updates move the red line, and onDone hides it and asks for listening again. unload()
 * does its work once, at closing or destruction, and quiets both devices before it deletes the
 * files.
 */
#include "voice/formsentencepronounce.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

#include "controls/buttonface.h"
#include "controls/modalrun.h"
#include "controls/picturebutton.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/skin.h"
#include "platform/audioconverter.h"
#include "platform/logger.h"
#include "platform/waveaudiodevice.h"
#include "platform/winpath.h"
#include "progress/chart.h"
#include "progress/chartview.h"
#include "voice/wavegraph.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

// Rows stand in the order of ButtonIndex: load() hands the array position to MyButtons_Click, so
// moving a row means changing the enum too.
constexpr ButtonFace kButtons[] = {
    {"GraphGraphUp", "GraphGraphDown", "GraphGraphMove", 115, 419, "Graph"},
    {"play_orgUp", "play_orgdown", "play_orgMove", 7, 176, "Play Original Sound"},
    {"play_SrcUp", "play_Srcdown", "play_SrcMove", 7, 321, "Play My Sound"},
    {"GraphexitUp", "Graphexitdown", "GraphexitMove", 482, 419, "Exit"},
};
constexpr ButtonFace kMute = {"GraphMuteUp", "GraphMutedown", "GraphMuteMove", 300, 419, "Mute"};

// The two wave boxes, one width, one under the other. The chart covers both,
// their frames and the captions above them, so nothing of them shows around it.
const QRect kModelBox(57, 142, 521, 121);
const QRect kLearnerBox(57, 289, 521, 117);
// Must stay below the two boxes, as constants in one file are initialised in order. United they
// run from (57,142) to (577,405); the margins widen that to (51,122) to (583,411), 533 by 290
// pixels.
const QRect kChartArea = kModelBox.united(kLearnerBox).adjusted(-6, -20, 6, 6);

const QColor kGraphBack(0xE1, 0xE1, 0xE1);
const QColor kModelColour(0, 255, 0);
const QColor kLearnerColour(0, 0, 255);

// Joins folder and name with nothing between them, so gTempFolder has to bring its own trailing
// separator.
QString tempFile(const QString& name) {
    return winpath::toNativeOutput(startup().gTempFolder + name);
}

// Returns a new picture each time, which is how an earlier waveform is wiped before the next is
// drawn. The background is not scaled: grey stays where it is too small, and what is too large is
// cut off.
QImage graphPicture(const QImage& background, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kGraphBack);
    if (!background.isNull()) {
        QPainter p(&image);
        p.drawImage(0, 0, background);
    }
    return image;
}

// A file that is missing or cannot be opened gives empty bytes. The drawing and loudness code
// takes those as a sound that is too short, so callers need no check of their own.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// One graph box: the picture and the play position line.
class FormSentencePronounce::GraphBox : public QWidget {
public:
    GraphBox(const QImage& image, QWidget* parent) : QWidget(parent), m_image(image) {}
    void setLine(int x) {
        m_line = x;
        update();
    }
    int line() const { return m_line; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, m_image);
        if (m_line >= 0) {
            p.setPen(QPen(Qt::red, 1));
            p.drawLine(m_line, 0, m_line, height());
        }
    }

private:
    // Refers to the form's m_graph1 or m_graph2. Redrawing or reassigning that member changes what
    // is painted here, but it shows only after an update() of the box.
    const QImage& m_image;
    // Below zero means no line. onStatusUpdate also reads this as "not the graph being played".
    int m_line = -1;
};

void FormSentencePronounce::showModal(QWidget* owner, const PronounceRequest& request,
                                      std::unique_ptr<Recognizer> recognizer) {
    runModal(new FormSentencePronounce(request, std::move(recognizer), nullptr, owner));
}

FormSentencePronounce::FormSentencePronounce(const PronounceRequest& request,
                                             std::unique_ptr<Recognizer> recognizer,
                                             std::unique_ptr<WaveAudioEngine> engine, QWidget* parent)
    : SkinnedForm(parent, Qt::FramelessWindowHint | Qt::Dialog),
      m_request(request),
      m_recognizer(std::move(recognizer)),
      m_player(std::make_unique<WaveAudioDevice>(std::move(engine))) {
    setWindowTitle(QStringLiteral("Pronounce Check"));
    // load() connects to the player and the recognizer, so both have to be in their members by
    // now.
    load();
}

FormSentencePronounce::~FormSentencePronounce() {
    // Covers a window destroyed without a close event; after a normal close this returns at once.
    unload();
    // Audio devices close while the window is whole: their close runs pending events.
    m_recognizer.reset();
    m_player.reset();
}

void FormSentencePronounce::load() {
    // The model's sound name names the temporary files; it comes from the page file.
    QString name = m_request.currentSoundFile.trimmed();
    // The cut file's name drops the last four characters as the extension, so a name of four or
    // fewer would leave nothing. "J5.wav" gives "J5_C.wav".
    if (!winpath::isSafeComponent(name) || name.size() <= 4) name = QStringLiteral("temp1298.wav");
    m_converted = tempFile(name);
    m_cut = tempFile(name.left(name.size() - 4) + QStringLiteral("_C.wav"));
    m_learner = tempFile(QStringLiteral("test.wav"));

    setPicture(LoadResourcePicture(QStringLiteral("GraphBackground")));
    m_graph1Background = LoadResourcePicture(QStringLiteral("Graph1BG"));
    m_graph2Background = LoadResourcePicture(QStringLiteral("Graph2BG"));
    m_graph1 = graphPicture(m_graph1Background, kModelBox.size());
    m_graph2 = graphPicture(m_graph2Background, kLearnerBox.size());
    m_box1 = new GraphBox(m_graph1, this);
    m_box1->setGeometry(kModelBox);
    m_box2 = new GraphBox(m_graph2, this);
    m_box2->setGeometry(kLearnerBox);

    m_text = new QLineEdit(this);
    m_text->setGeometry(61, 102, 519, 23);
    m_text->setFrame(false);
    m_text->setReadOnly(true);
    m_text->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"), 12, QFont::Bold);
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    m_text->setFont(font);
    m_text->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    if (editionTraits().persianText) {
        m_text->setFont(QFont(QStringLiteral("B Zar"), 12, QFont::Bold));
        m_text->setText(m_request.pronounceSentence);
    } else {
        QString text = m_request.sentenceText;
        // Only a single closing slash goes: "Hello/" shows as "Hello", while "Hi/Hello" keeps the
        // slash between its alternatives.
        if (text.endsWith(QLatin1Char('/'))) text.chop(1);
        m_text->setText(text);
    }

    m_recognized = new QLabel(this);
    m_recognized->setGeometry(26, 91, 15, 19);

    for (int i = 0; i < 4; ++i) {
        const ButtonFace& row = kButtons[i];
        auto* b = new PictureButton(this);
        setButtonFaces(b, row);
        b->setMoveAnimate(true);
        b->move(row.left, row.top);
        b->setToolTip(QLatin1String(row.tip));
        b->setRuntimeCopy(i > 0);
        // i is captured by value, since the loop variable is gone by the time a click arrives.
        connect(b, &PictureButton::Click, this, [this, i] { MyButtons_Click(i); });
        m_buttons.append(b);
    }
    m_mute = new PictureButton(this);
    m_mute->setButtonStyle(PictureButton::ToggleButton);
    setButtonFaces(m_mute, kMute);
    m_mute->setMoveAnimate(true);
    m_mute->move(kMute.left, kMute.top);
    m_mute->setToolTip(QLatin1String(kMute.tip));
    connect(m_mute, &PictureButton::Click, this, &FormSentencePronounce::MyButtonMute_Click);

    // The chart lies over both graphs when shown, with a legend naming its two series.
    m_chart = new Chart(Chart::Bar2d, this);
    m_chart->setBackdropColor(QColor(0x1c, 0x30, 0x48));  // the skin's blue; the axis labels are light
    m_chart->setDataLabels(Chart::LabelNone, QString(), 0, Qt::white);
    m_chart->setLegendShown(true);
    m_chart->setAxisTitles(QStringLiteral("Time (50 ms steps)"), QStringLiteral("Loudness"));
    m_chartView = new ChartView(m_chart, this);
    m_chartView->setGeometry(kChartArea);
    m_chartView->hide();

    // Listening: the sentence's alternatives, and at the hard level the commands handed over.
    if (m_recognizer) {
        // "Hi/Hello/" gives the two phrases "Hi" and "Hello"; blank pieces are skipped. Commands
        // added below are left out when the list already has them.
        QStringList phrases;
        for (const QString& p : m_request.sentenceText.split(QLatin1Char('/')))
            if (!p.trimmed().isEmpty()) phrases << p.trimmed();
        if (m_request.hardLevel)
            for (const QString& p : m_request.recognitionCommands.split(QLatin1Char('/')))
                if (!p.trimmed().isEmpty() && !phrases.contains(p.trimmed())) phrases << p.trimmed();
        const GrammarReport report = m_recognizer->setPhrases(phrases);
        if (!report.message().isEmpty()) logInfo(QStringLiteral("pronunciation: ") + report.message());
        connect(m_recognizer.get(), &Recognizer::recognized, this, &FormSentencePronounce::onRecognized);
        connect(m_recognizer.get(), &Recognizer::falseRecognition, this,
                &FormSentencePronounce::onFalseRecognition);
        connect(m_recognizer.get(), &Recognizer::hypothesis, this, &FormSentencePronounce::onHypothesis);
    }
    // An utterance left from an earlier window would otherwise be drawn, charted and playable as
    // this learner's own.
    QFile::remove(m_learner);

    connect(m_player.get(), &WaveAudioDevice::StatusUpdate, this, &FormSentencePronounce::onStatusUpdate);
    connect(m_player.get(), &WaveAudioDevice::Done, this, &FormSentencePronounce::onDone);
    m_player->setDeviceType(QStringLiteral("WaveAudio"));
    m_player->setNotify(true);

    FitFormToPicture(this);
    // Comes before fillChart(), which reads the cut file written here.
    makeGraphWaveFile();
    // As after a recognition of nothing: the learner's graph is empty and
    // the chart holds the model's column alone.
    drawLearner();
    setIndicator(QStringLiteral("GraphGreenRec"));
    fillChart();
    setListening(true);
}

// Rebuilds the model's files and its graph. A failed conversion is only logged: with no converted
// file there is nothing to cut, the cut file stays absent and the graph shows its bare background.
void FormSentencePronounce::makeGraphWaveFile() {
    m_graph1 = graphPicture(m_graph1Background, m_graph1.size());
    QFile::remove(m_converted);
    const int code = AudioConverter::convertToWav(m_request.sentenceSoundFile, m_converted);
    if (code != AudioConverter::NoError)
        logWarning(QStringLiteral("pronunciation: the model \"%1\" was not converted: %2")
                       .arg(m_request.sentenceSoundFile, AudioConverter::codeText(code)));
    // A start of 0 stands for the whole sound. Both times are then passed as 0, even if sentenceTo
    // is set, and cutWave takes a span only when both are at least 1. Silence is trimmed in either
    // case.
    const bool span = m_request.sentenceFrom != 0;
    // Removed first because cutSoundFile leaves the destination alone when it has nothing to
    // write, and an old cut would then be drawn and played.
    QFile::remove(m_cut);
    wavegraph::cutSoundFile(m_converted, m_cut, span ? m_request.sentenceFrom : 0,
                            span ? m_request.sentenceTo : 0, true);
    wavegraph::drawWaveform(m_graph1, readFile(m_cut), kModelColour);
    m_box1->update();
}

// Starts from a clean background, so a new utterance replaces the previous one instead of being
// drawn over it. Without a learner's file only the background remains.
void FormSentencePronounce::drawLearner() {
    m_graph2 = graphPicture(m_graph2Background, m_graph2.size());
    wavegraph::drawWaveform(m_graph2, readFile(m_learner), kLearnerColour);
    m_box2->update();
}

void FormSentencePronounce::fillChart() {
    // The order of the files fixes the columns: the model is column 1 and the learner column 2, as
    // the colours and labels below expect. This call also sets the column count to two, so the
    // labels follow it.
    wavegraph::fillLoudnessChart(*m_chart, {readFile(m_cut), readFile(m_learner)}, false);
    // The model's green and the learner's blue, as their waveforms.
    m_chart->setSeriesColor(1, kModelColour.darker(130));
    m_chart->setSeriesColor(2, QColor(0x50, 0x80, 0xff));
    m_chart->setColumn(1);
    m_chart->setColumnLabel(QStringLiteral("Model"));
    m_chart->setColumn(2);
    m_chart->setColumnLabel(QStringLiteral("You"));
}

void FormSentencePronounce::setIndicator(const QString& picture) {
    // The name is kept because indicatorPicture() reports it; a pixmap could not tell which
    // picture it came from.
    m_indicator = picture;
    m_recognized->setPixmap(QPixmap::fromImage(LoadResourcePicture(picture)));
}

// Passing true is a request that muting overrides, so callers can ask for listening without
// looking at m_muted. With no recognizer it does nothing.
void FormSentencePronounce::setListening(bool on) {
    if (m_recognizer) m_recognizer->setListening(on && !m_muted);
}

void FormSentencePronounce::onRecognized(const RecognitionResult& result) {
    QString error;
    // A failed save is logged and the handler goes on: the graph then shows whatever the learner's
    // file holds, or nothing.
    if (!Recognizer::saveAudio(result.audio, m_learner, 0, &error))
        logWarning(QStringLiteral("pronunciation: the utterance was not kept: ") + error);
    drawLearner();
    setIndicator(QStringLiteral("GraphGreenRec"));
    // Without a learner's file the chart keeps what it showed before.
    if (QFile::exists(m_learner)) fillChart();
    m_text->deselect();
}

// Leaves the learner's file, graph and chart alone, so the last accepted utterance can still be
// seen and played.
void FormSentencePronounce::onFalseRecognition(const RecognitionResult&) {
    setIndicator(QStringLiteral("GraphRedRec"));
    m_text->deselect();
}

// Marks the words heard so far in the sentence box. The match is exact, capitals included: "my" in
// "Hello my friend" selects two characters from position 6. A phrase that is empty or not found
// leaves the present selection.
void FormSentencePronounce::onHypothesis(const QString& phrase) {
    const int at = phrase.isEmpty() ? -1 : int(m_text->text().indexOf(phrase, 0, Qt::CaseSensitive));
    if (at < 0) return;
    m_text->setSelection(at, int(phrase.size()));
    m_text->setFocus();
}

QWidget* FormSentencePronounce::chartView() const {
    return m_chartView;
}

QWidget* FormSentencePronounce::graphBox(int graph) const {
    return graph == 1 ? m_box1 : m_box2;
}

bool FormSentencePronounce::chartShown() const {
    // isVisibleTo(this) ignores whether the window itself is on screen, so the answer is right
    // before it is shown as well.
    return m_chartView && m_chartView->isVisibleTo(this);
}

int FormSentencePronounce::positionLine(int graph) const {
    const GraphBox* box = graph == 1 ? m_box1 : m_box2;
    return box ? box->line() : -1;
}

PictureButton* FormSentencePronounce::button(int index) const {
    // value() gives a null pointer for an index outside the list.
    return m_buttons.value(index);
}

// Callers turn listening off before this call, because a failure here ends in onDone(), which
// turns it on again. In the other order the recognizer would stay off.
void FormSentencePronounce::playFile(const QString& path, int graph) {
    // Setting one line to 0 and the other to -1 chooses the graph that onStatusUpdate will move,
    // so it is done before playing starts.
    m_box1->setLine(graph == 1 ? 0 : -1);
    m_box2->setLine(graph == 2 ? 0 : -1);
    m_player->setCommand(QStringLiteral("close"));
    m_player->setFileName(path);
    m_player->setCommand(QStringLiteral("open"));
    m_player->setCommand(QStringLiteral("play"));
    // On an error the end is handled here rather than left to the Done signal, so the line goes
    // away and listening returns.
    if (!m_player->Error().isEmpty()) onDone();
}

void FormSentencePronounce::MyButtons_Click(int index) {
    switch (index) {
        case GraphButton:
            m_chartView->move(kChartArea.topLeft());
            // Toggles the chart. The raise() after it puts the view above the graph boxes, which
            // are its siblings.
            m_chartView->setVisible(!chartShown());
            if (chartShown()) m_chartView->raise();
            break;
        case PlayModel:
            if (m_recognizer) m_recognizer->setListening(false);
            playFile(m_cut, 1);
            break;
        case PlayMine:
            // Checked before listening is touched: with no utterance yet, the click changes
            // nothing.
            if (!QFile::exists(m_learner)) break;
            if (m_recognizer) m_recognizer->setListening(false);
            playFile(m_learner, 2);
            break;
        case ExitButton:
            close();
            break;
        default:
            break;
    }
}

void FormSentencePronounce::MyButtonMute_Click() {
    m_muted = !m_muted;
    m_mute->setIsButtonDown(m_muted);
    // Used for muting as well as unmuting, since setListening turns the request into false while
    // m_muted is set.
    setListening(true);
}

void FormSentencePronounce::onStatusUpdate() {
    const qint64 length = m_player->Length();
    // Also keeps the division below from a length of zero.
    if (length <= 0) return;
    // Scales the position to pixels: in a box 521 wide, position 500 of a length of 2000 gives
    // 130.25, so x is 130. The first box's width serves both, as they are equally wide.
    const int x = int(std::lround(double(m_player->Position()) / (double(length) / m_box1->width())));
    if (m_box1->line() >= 0) m_box1->setLine(x);
    if (m_box2->line() >= 0) m_box2->setLine(x);
}

// Reached from the player's Done signal and directly from playFile after an error.
void FormSentencePronounce::onDone() {
    m_player->setCommand(QStringLiteral("close"));
    // Listening again after either kind of playing, unless the learner muted it.
    setListening(true);
    m_box1->setLine(-1);
    m_box2->setLine(-1);
}

void FormSentencePronounce::closeEvent(QCloseEvent* event) {
    unload();
    SkinnedForm::closeEvent(event);
}

void FormSentencePronounce::unload() {
    if (m_unloaded) return;
    // Set before the work, so a second call returns at once even if closing a device leads back
    // here.
    m_unloaded = true;
    if (m_player) {
        // Disconnected before the close command, so that no signal from it can reach onDone and
        // switch listening on in a closing window.
        m_player->disconnect(this);
        m_player->setCommand(QStringLiteral("close"));
    }
    if (m_recognizer) {
        m_recognizer->setListening(false);
        m_recognizer->disconnect(this);
    }
    // Deleted only after the player has closed, as Windows may refuse to delete a file that is
    // still open.
    for (const QString& f : {m_learner, m_converted, m_cut})
        if (!f.isEmpty()) QFile::remove(f);
    ReleaseFormPictures(this);
}

}  // namespace tamsel
