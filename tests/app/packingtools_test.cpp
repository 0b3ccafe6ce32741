// The launcher's "Encode Files" reaches the packing tool through the window
// directory the executable wires.
#include <gtest/gtest.h>

#include <QPointer>

#include "app/wiring.h"
#include "core/appcontext.h"
#include "packing/formpacking.h"
#include "testsupport.h"

using namespace tamsel;

TEST(PackingTools, TheWindowDirectoryOpensThePackingWindowModally) {
    wireWindows(appContext());
    QPointer<QWidget> shown;
    scripted::modality().runner = [&](QWidget* w) { shown = w; };
    appContext().windows().showPackingTools();
    ASSERT_TRUE(shown);
    EXPECT_NE(qobject_cast<FormPacking*>(shown.data()), nullptr);
    EXPECT_EQ(shown->windowTitle(), "N2");
    EXPECT_TRUE(shown->isModal());
    delete shown.data();
}
