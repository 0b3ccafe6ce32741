#pragma once
// "Compare Voice": the window of a sound link without a script. It plays the
// model sentence, records the learner's attempt (at most ten seconds, into
// the temporary "MyVoice.wav", made from the course's recording template),
// plays the attempt back, and charts both as loudness curves (mean magnitude
// per 50 ms, from 45 ms in).
//
// The model is the sentence's member of the course's sentence archive (the
// sound name without its extension, "-" and blanks), extracted to
// "Temp134~2.wav" in the temporary folder; in author mode it is the content's
// own file. "MyVoice.wav" is deleted each time the window opens: an attempt
// is never kept.
#include <QDialog>
#include <QString>
#include <QTimer>
#include <QVector>

#include <memory>

class QLabel;
class QPushButton;

namespace tamsel {

class Chart;
class ChartView;
class WaveAudioDevice;
class WaveAudioEngine;

class FormCompareVoice : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRecordLimitMs = 10000;

    // Shows the window modally over `owner` for the sound name (a type-12
    // object's PicID); returns when it has closed.
    static void showModal(QWidget* owner, const QString& soundName);

    // The sentence key of a sound name: without its last four characters,
    // "-" and blanks.
    static QString sentenceKey(const QString& soundName);

    // recorder, player: the sound engines (the Qt ones when none are given).
    FormCompareVoice(const QString& soundName, std::unique_ptr<WaveAudioEngine> recorder = nullptr,
                     std::unique_ptr<WaveAudioEngine> player = nullptr, QWidget* parent = nullptr);
    ~FormCompareVoice() override;

    void CmdRecord_Click();
    void cmdPlayMyVoice_Click();
    void CmdPlayMainVoice_Click();
    void CmdCompare_Click();

    // What tests and the developer tool read.
    Chart& chart() { return *m_chart; }
    QString modelFile() const { return m_model; }
    QString learnerFile() const { return m_learner; }
    QString wordLabel() const;
    QPushButton* recordButton() const { return m_record; }
    const QTimer& recordTimer() const { return m_timer; }
    WaveAudioDevice& recorder() { return *m_recorder; }
    WaveAudioDevice& player() { return *m_player; }

private:
    void load();
    QString fetchModel(bool play);
    void playFile(const QString& path, bool wait);
    void saveAndPlay();
    void setBusy(bool busy);
    // Model in green, the attempt in blue.
    void chartFiles(const QVector<QByteArray>& files);

    QString m_soundName;
    QString m_model;
    QString m_learner;
    std::unique_ptr<WaveAudioDevice> m_recorder;
    std::unique_ptr<WaveAudioDevice> m_player;
    Chart* m_chart = nullptr;
    ChartView* m_chartView = nullptr;
    QLabel* m_word = nullptr;
    QPushButton* m_record = nullptr;
    QPushButton* m_myVoice = nullptr;
    QPushButton* m_original = nullptr;
    QPushButton* m_compare = nullptr;
    QPushButton* m_exit = nullptr;
    QTimer m_timer;
};

}  // namespace tamsel
