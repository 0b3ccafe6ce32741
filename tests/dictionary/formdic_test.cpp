// The small meaning dictionary.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <algorithm>

#include "controls/picturebutton.h"
#include "dictionary/formdic.h"
#include "dictionary/meaninglabel.h"
#include "dictionaryfixture.h"
#include "fakes/fakewordsoundplayer.h"

namespace tamsel::test {
namespace {

// Drives the small window the way a learner does, by typing into its box and asking for the sound,
// and checks the drawn meaning and what reached the fake player. Each form gets a Dictionary made
// from the program's state at that moment, so a test changes flags or removes files before it
// calls make. All forms of a test share one player, whose list keeps growing: a lookup that stays
// silent shows as an unchanged count.
class SmallDictionary : public DictionaryFixture {
protected:
    std::unique_ptr<FormDic> make() {
        return std::make_unique<FormDic>(std::make_shared<Dictionary>(DictionaryFiles::fromGlobals()),
                                         m_player);
    }
    std::shared_ptr<FakeWordSoundPlayer> m_player = std::make_shared<FakeWordSoundPlayer>();
};

TEST_F(SmallDictionary, ShowsTheMeaningRightToLeftAndTheNotFoundTextForAMiss) {
    auto form = make();
    EXPECT_TRUE(form->meaningLabel()->glyphText().isEmpty()) << "nothing typed, nothing looked up";
    QTest::keyClicks(form->wordBox(), " Station");
    const QString drawn = form->meaningLabel()->drawnText();
    // Drawn as joined presentation forms, right to left.
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](QChar c) { return c.unicode() >= 0xFB50; }));
    // NFKC turns the joined forms back into plain letters and the reversal turns drawing order
    // into reading order.
    QString logical = drawn.normalized(QString::NormalizationForm_KC);
    std::reverse(logical.begin(), logical.end());
    EXPECT_EQ(logical, QString::fromUtf8("ایستگاه"));

    // "stationery" begins with a listed word, but a nearest match must not pass for a meaning.
    form->wordBox()->setText("stationery");
    EXPECT_EQ(form->meaningLabel()->glyphText(), startup().gMeaningNotFoundGlyphs);
    // A box emptied by the learner is a word that is not there.
    form->wordBox()->selectAll();
    QTest::keyClick(form->wordBox(), Qt::Key_Backspace);
    EXPECT_EQ(form->meaningLabel()->glyphText(), startup().gMeaningNotFoundGlyphs);
}

TEST_F(SmallDictionary, PronounceButtonPlaysTheWordsSoundWhereSoundsShip) {
    edition().gHasWordSounds = true;
    auto form = make();
    // The form is never shown, so isVisible would be false either way; isHidden tells whether the
    // button was hidden itself.
    EXPECT_FALSE(form->pronounceButton()->isHidden());
    form->wordBox()->setText("tea");
    form->pronounce();
    ASSERT_EQ(m_player->played.size(), 1);
    EXPECT_TRUE(m_player->played[0].endsWith("Temp135~2.wav"));
    EXPECT_EQ(m_player->heads[0], "RIFF");
    form->wordBox()->setText("zebra");
    form->pronounce();
    EXPECT_EQ(m_player->played.size(), 1) << "a word without a meaning plays nothing";

    edition().gHasWordSounds = false;
    EXPECT_TRUE(make()->pronounceButton()->isHidden());
    edition().gHasWordSounds = true;
    // The flag alone is not enough: without the wave index a new form hides the button too.
    QFile::remove(DictionaryFiles::fromGlobals().waveIndex);
    EXPECT_TRUE(make()->pronounceButton()->isHidden());
}

}  // namespace
}  // namespace tamsel::test
