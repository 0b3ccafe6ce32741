// Numbering a dialogue's script lines after the author edited its Role Play
// object: by start, equal starts in page order, only the dialogue's own lines.
#include <gtest/gtest.h>

#include "viewer/objectpainter.h"
#include "viewer/roleplay.h"

namespace tamsel {
namespace {

PageObject line(const QString& wave, int from, int speaker) {
    PageObject o;
    o.Type = OTSoundHyperlink;
    o.Associate = OTScript;
    o.PicID = wave;
    o.PicDown = QString::number(from);
    o.PicMove = QString::number(from + 900);
    o.Color = speaker;
    return o;
}

TEST(PageRolePlay, SortDialogsNumbersTheLinesByStartEqualStartsInPageOrder) {
    // Page order is not time order; one line is drawn twice; another dialogue sits between.
    QVector<PageObject> list = {line("d.wav", 3000, 1), line("d.wav", 0, 1),    line("other.wav", 500, 2),
                                line("d.wav", 1000, 2), line("d.wav", 1000, 2), line("d.wav", 4000, 2)};
    PageRolePlay::SortDialogs(list, "d.wav:Anna,Ben,", 0);
    QStringList numbers;
    for (const PageObject& o : list) numbers << fieldText(o.Picmask);
    EXPECT_EQ(numbers, (QStringList{"4", "1", "", "2", "3", "5"}));
    EXPECT_EQ(list[0].Color, 1) << "a speaker of 0 or more leaves the lines' speakers";

    // A negative speaker of the role-play object becomes every line's speaker.
    PageRolePlay::SortDialogs(list, "d.wav:Anna,", -1);
    EXPECT_EQ(list[0].Color, -1);
    EXPECT_EQ(list[2].Color, 2) << "another dialogue's line";
    // A blank before the colon still names the dialogue of "d.wav".
    PageRolePlay::SortDialogs(list, "d.wav :Anna,", -3);
    EXPECT_EQ(list[0].Color, -3);
}

}  // namespace
}  // namespace tamsel
