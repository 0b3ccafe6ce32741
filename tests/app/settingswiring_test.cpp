// The program's window directory opens the settings dialog, and choosing
// "Using Sound Control 2" there reaches the playback option the page audio
// follows.
#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "app/wiring.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "core/editiontable.h"
#include "core/globals.h"
#include "settings/formsettings.h"
#include "testsupport.h"

using namespace tamsel;

TEST(SettingsWiring, TheDirectoryOpensTheSettingsDialog) {
    applyEditionConstants(21, 300);
    startup().gEditionId = 21;
    appContext().options().setUseMediaPlayer(false);
    wireWindows(appContext());
    QList<QWidget*> shown;
    scripted::modality().runner = [&](QWidget* w) {
        shown << w;
        auto* settings = qobject_cast<FormSettings*>(w);
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->isModal() || settings->windowModality() == Qt::ApplicationModal);
        settings->OptionSoundControl(1)->setChecked(true);
        settings->CmdOk_Click();
    };
    appContext().windows().showSettings();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(appContext().options().useMediaPlayer());
    scripted::modality().runner = {};
}
