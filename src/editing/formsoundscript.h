#pragma once
// The author's script line dialog ("Sound Script"): one line of a dialogue:
// its sound file and span (or, with Use Dictionary, a dictionary word), the
// meaning and English text stored as "<meaning>//<English>", its sort number,
// speaker, rotation, highlight colour, hidden and translation flags, and a
// second sound file with its own span. A line without a sound file starts
// where the previous line of the run ended (same file, its end as the start).
//
// The dialog auditions on its own player (both spans), takes the player's
// position into the time boxes, and opens the dictionary: "Show Dic" on the
// English text, which hands back the name of a pronunciation the author
// played there (the sound box takes it only when one was played during that
// call and it is a bare file name), and OK of a dictionary line on its word.
// Use Dictionary and Show Translation change the working copy at once, so
// they stand even after Cancel. Enter in the sound, time and meaning boxes is
// OK; Esc closes without writing.
#include "editing/mediaeditordialog.h"

class QCheckBox;
class QLineEdit;
class QScrollBar;

namespace tamsel {

class FormSoundScript : public MediaEditorDialog {
    Q_OBJECT
public:
    FormSoundScript(PageObject& working, CommonDialogs& choices, MediaDialogServices& services,
                    MediaDialogState& state, int editionId, QWidget* parent = nullptr);

    QLineEdit* soundBox() const { return m_sound; }
    QLineEdit* startBox() const { return m_start; }
    QLineEdit* endBox() const { return m_end; }
    QLineEdit* meaningBox() const { return m_meaning; }
    QLineEdit* englishBox() const { return m_english; }
    QLineEdit* sortBox() const { return m_sort; }
    QLineEdit* speakerBox() const { return m_speaker; }
    QLineEdit* sound2Box() const { return m_sound2; }
    QLineEdit* posBox() const { return m_pos; }
    QCheckBox* useDictionaryBox() const { return m_useDic; }
    QCheckBox* showTranslationBox() const { return m_showTranslation; }
    QCheckBox* hiddenBox() const { return m_hidden; }

    void play();
    void play2();
    void exchange();
    void showDic();
    void chooseColor();
    void ok() override;

protected:
    void fillFields() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScriptLineModel read() const;
    void soundChanged(const QString& text);
    void openSound(const QString& name);
    void listClicked(const QString& name);
    void statusUpdate();
    void setSwatch(int32_t color);
    QLineEdit* addBox(const char* objectName, QRect geometry);

    int m_editionId;
    int32_t m_color = 0;
    bool m_filling = false;
    QLineEdit *m_sound = nullptr, *m_start = nullptr, *m_end = nullptr, *m_sort = nullptr;
    QLineEdit *m_speaker = nullptr, *m_rotate = nullptr, *m_pos = nullptr;
    QLineEdit *m_meaning = nullptr, *m_english = nullptr;
    QLineEdit *m_sound2 = nullptr, *m_start2 = nullptr, *m_end2 = nullptr;
    QCheckBox *m_useDic = nullptr, *m_showTranslation = nullptr, *m_hidden = nullptr;
    QLabel* m_swatch = nullptr;
    QScrollBar* m_scroll = nullptr;
};

}  // namespace tamsel
