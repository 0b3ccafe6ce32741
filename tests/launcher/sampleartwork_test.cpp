// The sample's launcher artwork for edition 21: every button of both modes
// (the skin table's places in learner and in author mode) lies inside the
// background and on plain ground, clear of the title and the book stack.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <algorithm>

#include "core/skin.h"
#include "launcher/launcherlayout.h"
#include "platform/picturelibrary.h"
#include "testsupport.h"

using namespace tamsel;

using tamsel::test::inkShare;

// Edition 21's launcher shows every button of both modes inside its
// background, clear of the title and the artwork drawn between them: the
// author's extra books sit where the learner's launcher has empty space.
TEST(SampleLauncherArtwork, Edition21HoldsBothModesButtons) {
    const QString builder = QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/tamsel-sample";
    if (!QFileInfo::exists(builder)) GTEST_SKIP() << "tamsel-sample is not built";
    QString error;
    const QString out = test::sharedSample(&error);
    ASSERT_FALSE(out.isEmpty()) << error.toStdString();
    const auto library = OpenPictureLibrary(out + "/program/Res/dll/Halbrek3.dll");
    ASSERT_TRUE(library);
    const QImage background = LoadResourcePicture(library.get(), "FirstPage_Background");
    ASSERT_FALSE(background.isNull());
    auto size = [&](const QString& name) { return LoadResourcePicture(library.get(), name).size(); };
    for (const bool author : {false, true}) {
        const LayoutResult r = computeLayout(layoutFenwhistle(), 300, author, true, size);
        for (const ElementState& e : r.elements) {
            if (!e.visible || e.up.isEmpty()) continue;
            const QRect place(e.pos, size(e.up));
            EXPECT_TRUE(background.rect().contains(place))
                << (author ? "author " : "learner ") << e.up.toStdString() << " at " << place.y() << ".."
                << place.bottom();
            // The title and the book stack: bright ink away from the buttons' own faces.
            if (place.top() > 30) {
                EXPECT_LT(inkShare(background, place.adjusted(4, 4, -4, -4)), 0.03)
                    << (author ? "author " : "learner ") << e.up.toStdString() << " covers the artwork";
            }
        }
    }
}
