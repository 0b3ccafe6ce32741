// What the page window asks of the dictionary through its service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "dictionary/dictionaryservice.h"
#include "dictionary/formdic.h"
#include "dictionary/formtamseldic.h"
#include "dictionaryfixture.h"
#include "fakes/fakewordsoundplayer.h"

namespace tamsel::test {
namespace {

class PageWindowService : public DictionaryFixture {};

TEST_F(PageWindowService, MeaningsWordPlayAndPronunciationsOfTheCourse) {
    auto player = std::make_shared<FakeWordSoundPlayer>();
    CourseDictionaryService service(player);
    int32_t record = 0;
    EXPECT_FALSE(service.isMeaningNotFound(service.wordMeaning("river", &record)));
    EXPECT_GE(record, 1);
    EXPECT_TRUE(service.isMeaningNotFound(service.wordMeaning("riverbank", &record)));
    EXPECT_LT(record, 1);

    // A word line's word play: the meaning dictionary's sound of the word.
    EXPECT_TRUE(service.playMeaningWordSound("water"));
    ASSERT_EQ(player->played.size(), 1);
    EXPECT_TRUE(player->played[0].endsWith("Temp134~2.wav"));
    EXPECT_EQ(player->heads[0], "RIFF");
    EXPECT_FALSE(service.playMeaningWordSound("riverbank"));
    EXPECT_EQ(player->played.size(), 1);

    EXPECT_TRUE(service.hasWordPronunciation("Tea"));
    EXPECT_TRUE(service.pronounceWord("tea", false).endsWith("Temp1297.wav"));
    EXPECT_EQ(player->played.size(), 1);
    EXPECT_FALSE(service.pronounceWord("tea", true).isEmpty());
    EXPECT_EQ(player->played.size(), 2);

    // The book changes the content root; the service follows it.
    edition().gContentRoot = m_dir.file("elsewhere") + "/";
    EXPECT_FALSE(service.hasWordPronunciation("tea"));
}

TEST_F(PageWindowService, DictionaryWindowsAreModalAndEndWithTheirWindow) {
    CourseDictionaryService service(std::make_shared<FakeWordSoundPlayer>());
    QStringList seen;
    // Looks at the open window, then closes it as the learner would.
    auto closeSoon = [&seen] {
        QTimer::singleShot(100, [&seen] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* full = qobject_cast<FormTamselDic*>(w)) seen << full->listLines().value(0);
                if (qobject_cast<FormDic*>(w)) seen << "small";
                w->close();
            }
        });
    };
    closeSoon();
    service.openFullDictionary(nullptr, "window", true);
    closeSoon();
    service.openSmallDictionary(nullptr);
    EXPECT_EQ(seen, QStringList({"door", "small"}));
}

}  // namespace
}  // namespace tamsel::test
