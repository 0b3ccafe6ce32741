// The Role Play object's text as the page window and the role-play windows
// both read it: the wave before the first colon, the names each closed by a
// comma, NULs and blank padding of the stored field ignored.
#include <gtest/gtest.h>

#include "core/roleplaytext.h"

using namespace tamsel;

TEST(RolePlayObjectText, WaveAndNamesOfEveryForm) {
    const struct {
        QString text;
        const char* wave;
        QStringList names;
        bool hasColon;
    } cases[] = {
        {"d.wav:Anna,Ben,", "d.wav", {"Anna", "Ben"}, true},
        {"d.wav :Anna,", "d.wav ", {"Anna"}, true},  // the wave is the text before the colon, as it stands
        {"  d.wav:Anna,Ben,Carl   ", "d.wav", {"Anna", "Ben"}, true},  // "Carl" has no comma
        {"d.wav:,Anna,", "d.wav", {}, true},                              // a leading comma: no names
        {"d.wav", "d.wav", {}, false},
        {" d.wav ", "d.wav", {}, false},
        {QString("d.wav:Anna,") + QString(8, QChar(0)), "d.wav", {"Anna"}, true},  // a never-filled tail
        {QString(12, QChar(0)), "", {}, false},
        {"d.wav:A,,B,", "d.wav", {"A", "", "B"}, true},
    };
    for (const auto& c : cases) {
        const RolePlayObjectText r = RolePlayObjectText::parse(c.text);
        EXPECT_EQ(r.wave, QString::fromLatin1(c.wave)) << c.text.toStdString();
        EXPECT_EQ(r.names, c.names) << c.text.toStdString();
        EXPECT_EQ(r.hasColon, c.hasColon) << c.text.toStdString();
    }
}
