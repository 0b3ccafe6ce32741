#pragma once
// The pronunciation graph window: the model sentence drawn as a green
// waveform, the learner's last recognised utterance as a blue one below it,
// and a chart of mean loudness per 50 ms of both (hidden until the Graph
// button shows it over the model's graph). It listens with its own
// recognizer from opening to closing, except while muted, while the model
// plays and while the learner's own utterance plays. Play buttons move a
// position line across the graph being played.
//
// Files, all in the private temporary folder (N the model's sound name, B N
// without its extension): N, the model converted to a 16-bit mono WAV;
// B_C.wav, the sentence cut from it and trimmed, drawn and played as the
// model; "test.wav", the learner's last recognised utterance. All three go
// when the window closes ("test.wav" also when it opens).
//
// Opened from the "Pronounce Check" item of a script line's menu and from
// the say-the-sentence window's Graph button, with the sentence handed over
// in PronounceRequest.
#include <QPointer>
#include <QString>

#include <memory>

#include "core/skinnedform.h"
#include "core/speakingrequest.h"
#include "platform/recognizer.h"

class QLineEdit;
class QLabel;

namespace tamsel {

class Chart;
class ChartView;
class PictureButton;
class WaveAudioDevice;
class WaveAudioEngine;

// The sentence (sentenceText shown and listened for, pronounceSentence shown
// instead in edition 22, currentSoundFile naming the temporary files, the
// model sound in any format the converter reads) and the learner's level.
struct PronounceRequest : SpeakingRequest {
    bool hardLevel = false;  // the learner's recognition level is the hard one ("3")
};

class FormSentencePronounce : public SkinnedForm {
    Q_OBJECT
public:
    enum ButtonIndex { GraphButton = 0, PlayModel = 1, PlayMine = 2, ExitButton = 3 };

    // Shows the window modally over `owner`; returns when it has closed.
    // recognizer: the listening engine (none: the window only shows the model).
    static void showModal(QWidget* owner, const PronounceRequest& request,
                          std::unique_ptr<Recognizer> recognizer);

    // engine: the player's sound engine (the Qt one when none is given).
    FormSentencePronounce(const PronounceRequest& request, std::unique_ptr<Recognizer> recognizer,
                          std::unique_ptr<WaveAudioEngine> engine = nullptr, QWidget* parent = nullptr);
    ~FormSentencePronounce() override;

    void MyButtons_Click(int index);
    void MyButtonMute_Click();

    // What tests and the developer tool read.
    const QImage& modelGraph() const { return m_graph1; }
    const QImage& learnerGraph() const { return m_graph2; }
    Chart& chart() { return *m_chart; }
    bool chartShown() const;
    QString indicatorPicture() const { return m_indicator; }
    QString convertedFile() const { return m_converted; }
    QString cutFile() const { return m_cut; }
    QString learnerFile() const { return m_learner; }
    QLineEdit* sentenceBox() const { return m_text; }
    Recognizer* recognizer() const { return m_recognizer.get(); }
    WaveAudioDevice& player() { return *m_player; }
    // The position line of graph 1 or 2 (-1 when hidden).
    int positionLine(int graph) const;
    PictureButton* button(int index) const;
    PictureButton* muteButton() const { return m_mute; }
    QWidget* chartView() const;
    // Wave box 1 (the model's) or 2 (the learner's).
    QWidget* graphBox(int graph) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class GraphBox;

    void load();
    void makeGraphWaveFile();
    void drawLearner();
    void fillChart();
    void onRecognized(const RecognitionResult& result);
    void onFalseRecognition(const RecognitionResult& result);
    void onHypothesis(const QString& phrase);
    void onStatusUpdate();
    void onDone();
    void playFile(const QString& path, int graph);
    void setIndicator(const QString& picture);
    void setListening(bool on);
    void unload();

    PronounceRequest m_request;
    std::unique_ptr<Recognizer> m_recognizer;
    std::unique_ptr<WaveAudioDevice> m_player;
    QString m_converted, m_cut, m_learner;
    QImage m_graph1, m_graph2;
    QImage m_graph1Background, m_graph2Background;
    GraphBox* m_box1 = nullptr;
    GraphBox* m_box2 = nullptr;
    QLineEdit* m_text = nullptr;
    QLabel* m_recognized = nullptr;
    QString m_indicator;
    Chart* m_chart = nullptr;
    ChartView* m_chartView = nullptr;
    QVector<PictureButton*> m_buttons;
    PictureButton* m_mute = nullptr;
    bool m_muted = false;
    bool m_unloaded = false;
};

}  // namespace tamsel
