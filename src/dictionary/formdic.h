#pragma once
// The small meaning dictionary of the editions without the full one: a
// draggable skinned window with a word box, the word's Persian meaning
// (right-aligned on a light grey ground) and, where the edition ships word
// sounds and the sound index exists, a pronounce button. Every change of the
// box shows the meaning of its text (the not-found text for a miss or an
// empty box). The close buttons and F4 close it.
#include <memory>

#include "core/skinnedform.h"

class QLineEdit;

namespace tamsel {

class Dictionary;
class MeaningLabel;
class PictureButton;
class WordSoundPlayer;

class FormDic : public SkinnedForm {
    Q_OBJECT
public:
    FormDic(std::shared_ptr<Dictionary> dictionary, std::shared_ptr<WordSoundPlayer> player,
            QWidget* parent = nullptr);
    ~FormDic() override;

    void exec();
    // The pronounce button's click: plays the box's word when it has a sound.
    void pronounce();

    QLineEdit* wordBox() const { return m_word; }
    MeaningLabel* meaningLabel() const { return m_meaning; }
    PictureButton* pronounceButton() const { return m_pronounce; }
    PictureButton* closeButton(int index) const { return index == 0 ? m_close0 : m_close1; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void wordChanged(const QString& text);

    std::shared_ptr<Dictionary> m_dictionary;
    std::shared_ptr<WordSoundPlayer> m_player;
    QLineEdit* m_word = nullptr;
    MeaningLabel* m_meaning = nullptr;
    PictureButton* m_pronounce = nullptr;
    PictureButton* m_close0 = nullptr;
    PictureButton* m_close1 = nullptr;
};

}  // namespace tamsel
