// The scale factor the windows are drawn at: the one asked for while the
// largest skin (1,024 x 768) fits the screen's available area, else the
// largest quarter step down to 1 that fits, else the factor that just fits.
#include <gtest/gtest.h>

#include <cmath>

#include "core/displaymode.h"

using namespace tamsel;

TEST(FittingScaleFactor, TheLargestFactorUpToTheAskedOneAtWhichTheSkinsFit) {
    struct Case {
        QSize available;
        double wanted;
        double drawn;
    };
    const Case cases[] = {
        // the three common screens at the four common factors
        {{1024, 768}, 1.0, 1.0},
        {{1024, 768}, 1.25, 1.0},
        {{1024, 768}, 1.5, 1.0},
        {{1024, 768}, 2.0, 1.0},
        {{1366, 768}, 1.0, 1.0},
        {{1366, 768}, 1.25, 1.0},
        {{1366, 768}, 1.5, 1.0},
        {{1366, 768}, 2.0, 1.0},
        {{1920, 1080}, 1.0, 1.0},
        {{1920, 1080}, 1.25, 1.25},
        {{1920, 1080}, 1.5, 1.25},
        {{1920, 1080}, 2.0, 1.25},
        // a panel takes 40 pixels of a 1920 x 1080 screen: 1.25 still fits (960 of 1040)
        {{1920, 1040}, 1.5, 1.25},
        // a 4K screen at 2 keeps 2 (whole factors draw the skins sharp)
        {{3840, 2120}, 2.0, 2.0},
        // a factor between quarter steps that does not fit drops to the step below
        {{1920, 1080}, 1.45, 1.25},
        // smaller than the skins: drawn smaller, in 64ths that never pass the area
        {{1024, 600}, 1.0, 0.78125},
        {{1024, 740}, 1.0, 0.953125},
        {{800, 600}, 1.0, 0.78125},
    };
    for (const Case& c : cases) {
        const double drawn = FittingScaleFactor(c.available, c.wanted);
        EXPECT_DOUBLE_EQ(drawn, c.drawn)
            << c.available.width() << "x" << c.available.height() << " at " << c.wanted;
        EXPECT_LE(std::lround(kLargestSkin.width() * drawn), c.available.width());
        EXPECT_LE(std::lround(kLargestSkin.height() * drawn), c.available.height());
    }
}
