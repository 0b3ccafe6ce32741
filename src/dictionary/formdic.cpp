/*
 * Lays out the small dictionary window at fixed pixel places and wires its signals. Text typed in
 * the box goes through wordChanged to the dictionary and the result to the meaning label; the
 * pronounce button repeats that lookup to learn the record number, which then leads to a sound
 * file for the player. A dictionary is required, while the player may be null, in which case the
 * button shows a meaning but plays nothing.
 */
#include "dictionary/formdic.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "controls/modalrun.h"
#include "controls/picturebutton.h"
#include "core/globals.h"
#include "core/skin.h"
#include "core/stringtable.h"
#include "dictionary/dictionary.h"
#include "dictionary/meaninglabel.h"
#include "dictionary/wordsoundplayer.h"

namespace tamsel {
namespace {

constexpr QRect kWordPlace{24, 44, 250, 26};
constexpr QRect kMeaningPlace{24, 84, 372, 176};
constexpr QPoint kPronouncePlace{290, 40};
constexpr QPoint kClose0Place{143, 278};
constexpr QPoint kClose1Place{383, 0};
constexpr QSize kDefaultSize{420, 320};
constexpr int kPronounceBitmap = 111;

}  // namespace

FormDic::FormDic(std::shared_ptr<Dictionary> dictionary, std::shared_ptr<WordSoundPlayer> player,
                 QWidget* parent)
    : SkinnedForm(parent, Qt::Window | Qt::FramelessWindowHint),
      m_dictionary(std::move(dictionary)),
      m_player(std::move(player)) {
    setObjectName(QStringLiteral("FormDic"));
    setWindowTitle(LoadResString(126));
    m_word = new QLineEdit(this);
    m_word->setObjectName(QStringLiteral("TextWord"));
    m_word->setGeometry(kWordPlace);
    m_meaning = new MeaningLabel(this);
    m_meaning->setGeometry(kMeaningPlace);
    m_meaning->setBackColor(QColor(224, 224, 224));
    m_pronounce = new PictureButton(this);
    m_pronounce->setObjectName(QStringLiteral("Button1"));
    m_pronounce->setPicture(LoadProgramBitmap(kPronounceBitmap));
    m_pronounce->move(kPronouncePlace);
    m_close0 = new PictureButton(this);
    m_close0->setObjectName(QStringLiteral("MyButtons"));
    m_close1 = new PictureButton(this);
    m_close1->setObjectName(QStringLiteral("MyButtons"));

    setPicture(LoadResourcePicture(QStringLiteral("Dictionary_background")));
    m_close0->setPicture(LoadResourcePicture(QStringLiteral("Dictionary_exit_up")));
    m_close0->setPictureDown(LoadResourcePicture(QStringLiteral("Dictionary_exit_down")));
    m_close0->setPictureMove(LoadResourcePicture(QStringLiteral("Dictionary_exit_Move")));
    m_close0->move(kClose0Place);
    m_close1->setPicture(LoadResourcePicture(QStringLiteral("Dictionary_exit_menu_Up")));
    m_close1->setPictureDown(LoadResourcePicture(QStringLiteral("Dictionary_exit_menu_down")));
    m_close1->move(kClose1Place);
    for (PictureButton* b : {m_close0, m_close1}) {
        b->setToolTip(LoadResString(107));
        b->show();
        connect(b, &PictureButton::Click, this, &QWidget::close);
    }
    // Without a background there is no picture to take a size from, so a default is set before the
    // fit.
    if (picture().isNull()) resize(kDefaultSize);
    FitFormToPicture(this);
    // Both conditions are needed: an edition may have word sounds while the index that leads to
    // them is absent.
    m_pronounce->setVisible(edition().gHasWordSounds && m_dictionary->hasWaveIndex());

    connect(m_word, &QLineEdit::textChanged, this, &FormDic::wordChanged);
    connect(m_pronounce, &PictureButton::Click, this, &FormDic::pronounce);
    // Nothing is looked up before the learner types: the label starts empty.
}

FormDic::~FormDic() = default;

void FormDic::exec() {
    // Qt applies a change of modality only to a hidden window, so this comes before show.
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    waitWhileShown(this);
}

void FormDic::wordChanged(const QString& text) {
    m_meaning->setGlyphText(m_dictionary->GetWordMeaning(text));
}

void FormDic::pronounce() {
    // Stays -1 unless the lookup sets it; a record below 1 ends the click after the meaning has
    // been shown, so record 1 is the first that can have a sound.
    int32_t record = -1;
    m_meaning->setGlyphText(m_dictionary->GetWordMeaning(m_word->text(), &record));
    if (record < 1) return;
    const QString sound = m_dictionary->meaningWordSound(record, kSmallDictionarySoundFile);
    if (!sound.isEmpty() && m_player) m_player->play(sound);
}

void FormDic::showEvent(QShowEvent* event) {
    SkinnedForm::showEvent(event);
    m_word->setFocus();
}

void FormDic::keyPressEvent(QKeyEvent* event) {
    // F4 is consumed here; other keys go on to the base form.
    if (event->key() == Qt::Key_F4) {
        close();
        return;
    }
    SkinnedForm::keyPressEvent(event);
}

}  // namespace tamsel
