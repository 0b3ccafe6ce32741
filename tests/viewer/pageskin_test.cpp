#include "viewer/pageskin.h"

#include "core/editiontable.h"
#include "core/globals.h"

#include <gtest/gtest.h>

using namespace tamsel;

namespace {

struct SkinCase {
    int editionId;
    int pack;
    int productId;  // 0: the edition's own
    bool wide;
    const char* control;
    int index;
    // What the element looks like: "absent", or "up|move|x,y|visible".
    const char* expected;
};

QString describe(const PageSkin& skin, const char* control, int index) {
    const PageSkinElement* e = skin.find(QString::fromLatin1(control), index);
    if (!e) return QStringLiteral("absent");
    return QStringLiteral("%1|%2|%3,%4|%5")
        .arg(e->up, e->move)
        .arg(e->place.x())
        .arg(e->place.y())
        .arg(e->visible ? 1 : 0);
}

}  // namespace

// The three skins and the editions' changes, element by element: picture
// names with their odd capitals, places in both layouts, what is dropped and
// what is hidden.
TEST(PageSkin, ElementsPerEditionAndSkin) {
    const SkinCase cases[] = {
        // Edition 21, standard skin.
        {21, 0, 0, false, "ButtonTools", 0,
         "MainForm_applicationButton_text_up|MainForm_applicationButton_text_Move|78,543|1"},
        {21, 0, 0, true, "ButtonTools", 0,
         "MainForm_applicationButton_text_up|MainForm_applicationButton_text_Move|78,700|1"},
        {21, 0, 0, false, "ButtonTools", 2,
         "MainForm_applicationButton_check_Up|MainForm_applicationButton_check_Move|-1,-1|1"},
        {21, 0, 0, true, "ButtonControl", 0, "MainForm_Header_exit_up||997,0|1"},
        {21, 0, 0, false, "ButtonShowHelp", 1, "ShowHelpYes_up||-1,0|1"},
        {21, 0, 0, false, "ButtonControl", 2,
         "MainForm_Header_Dictionary_Up|MainForm_Header_Dictionary_Move|653,0|1"},
        {21, 0, 62, false, "ButtonControl", 2,
         "MainForm_Header_Dictionary_Up|MainForm_Header_Dictionary_Move|653,0|0"},
        {21, 0, 0, true, "ButtonAudio", 2, "Mainform_Aduio_stop_up||-1,693|1"},
        // Ravelin (edition 23): tools in a column, no Default tool, one help button.
        {23, 0, 0, false, "ButtonTools", 3,
         "MainForm_applicationButton_boxFill_Up|MainForm_applicationButton_boxFill_Move|950,317|1"},
        {23, 0, 0, false, "ButtonTools", 7, "absent"},
        {23, 0, 0, false, "ButtonShowHelp", 1, "absent"},
        {23, 0, 0, false, "imageShowHelpText", 0, "absent"},
        {23, 0, 0, false, "ButtonShowHelp", 0,
         "MainForm_applicationButton_Help_up|MainForm_applicationButton_Help_Move|997,33|1"},
        {23, 0, 0, true, "ButtonControl", 0, "MainForm_Header_exit_up|MainForm_Header_exit_Move|973,0|1"},
        {23, 0, 0, true, "ButtonControl", 2,
         "MainForm_Header_Dictionary_Up|MainForm_Header_Dictionary_Move|255,713|1"},
        {23, 0, 0, false, "ButtonPrint", 0,
         "MainForm_applicationButton_Print_Up|MainForm_applicationButton_Print_Move|950,557|1"},
        // Ravelin: the unit navigator in the header's corner, the audio row
        // with the library's seek faces at the bottom, the horizontal volume
        // bar, the history buttons and three more control buttons.
        {22, 0, 0, true, "ButtonUnitnavigator", 0, "Mainform_OtherButton_Units_Prev_Up||893,72|1"},
        {22, 0, 0, true, "ButtonUnitnavigator", 1, "Mainform_OtherButton_Units_up|Mainform_OtherButton_Units_Move|938,63|1"},
        {22, 0, 0, true, "ButtonUnitnavigator", 2, "Mainform_OtherButton_Units_Next_up||980,72|1"},
        {22, 0, 0, true, "ButtonAudioF", 0, "Mainform_Aduio_Backward_Up||543,715|1"},
        {22, 0, 0, true, "ButtonAudio", 2, "Mainform_Aduio_stop_up||634,715|1"},
        {22, 0, 0, true, "ButtonAudioF", 1, "Mainform_Aduio_forward_Up||664,715|1"},
        {22, 0, 0, true, "HScrollAudio", 0, "||542,741|1"},
        {22, 0, 0, true, "HScroll1", 0, "||0,680|1"},
        {22, 0, 0, true, "Volume", 0, "||992,265|0"},
        {22, 0, 0, true, "pictureVolumeEffect", 0, "||976,338|0"},
        {22, 0, 0, true, "Volume2", 0, "||687,744|1"},
        {22, 0, 0, true, "ButtonNavigate", 0, "MainFormNextup|MainFormNextMove|964,717|1"},
        {22, 0, 0, true, "ButtonNavigate", 2, "MainFormBackup|MainFormBackMove|849,717|1"},
        {22, 0, 0, true, "ButtonControl", 3,
         "MainForm_applicationButton_Erase_up|MainForm_applicationButton_Erase_Move|947,618|1"},
        {26, 0, 0, true, "ButtonControl", 4,
         "MainForm_applicationButton_Send_up|MainForm_applicationButton_Send_Move|654,59|1"},
        {23, 0, 0, true, "ButtonControl", 4,
         "MainForm_applicationButton_Send_up|MainForm_applicationButton_Send_Move|654,55|0"},
        {25, 0, 0, true, "ButtonControl", 5,
         "MainForm_applicationButton_Chart_up|MainForm_applicationButton_Chart_Move|710,63|0"},
        // The skin knows the wide layout only: the same places on a narrow screen.
        {24, 0, 0, false, "ButtonUnitnavigator", 2, "Mainform_OtherButton_Units_Next_up||980,72|1"},
        // The standard skin has none of the Ravelin's own elements.
        {21, 0, 0, true, "Volume2", 0, "absent"},
        {21, 0, 0, true, "ButtonNavigate", 0, "absent"},
        // Edition 2: the pink help text, pack 200's tabs, the page number's place.
        {2, 200, 0, false, "imageShowHelpText", 0, "ShowHelpTextPink||-1,0|1"},
        {2, 200, 0, false, "CmdTab", 0,
         "Mainform_GroupButton_Group2_up|Mainform_GroupButton_Group2_Move|-1,-1|1"},
        {2, 200, 0, true, "CmdPageNumber", 0, "Mainform_pagenumber_Up||300,-1|1"},
        // Edition 10 pack 5 (Tallowmere, flash buttons): no unit navigator, no volume bar.
        {10, 5, 0, false, "ButtonUnitnavigator", 1,
         "Mainform_OtherButton_Units_up|Mainform_OtherButton_Units_Move|-1,65|0"},
        {10, 5, 0, false, "ButtonTools", 0, "||78,543|0"},
        {10, 5, 0, false, "ButtonTranslate", 0, "Translate_up||642,72|0"},
        {10, 5, 62, false, "ButtonControl", 2,
         "MainForm_Header_Dictionary_Up|MainForm_Header_Dictionary_Move|653,0|1"},
    };
    for (const SkinCase& c : cases) {
        ASSERT_TRUE(applyEditionConstants(c.editionId, c.pack)) << c.editionId << '/' << c.pack;
        startup().gEditionId = int16_t(c.editionId);
        if (c.productId) edition().gProductId = int16_t(c.productId);
        edition().gWideScreen = c.wide ? 1 : 0;
        const PageSkin skin = buildPageSkin(choosePageSkin(), pageSkinWide(choosePageSkin()));
        EXPECT_EQ(describe(skin, c.control, c.index).toStdString(), c.expected)
            << "edition " << c.editionId << " pack " << c.pack << " product " << c.productId << " wide "
            << c.wide << ": " << c.control << '/' << c.index;
    }
}

// The volume bar's wide pictures end in "Big" on the track and the buttons,
// never on the thumb; the buttons are named the other way round.
TEST(PageSkin, WideVolumeBarNames) {
    ASSERT_TRUE(applyEditionConstants(21));
    startup().gEditionId = 21;
    const PageSkin skin = buildPageSkin(PageSkinKind::Standard, true);
    const PageSkinElement* v = skin.find("Volume");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->track, "MainForm_Volume_backgroundBig");
    EXPECT_EQ(v->prevUp, "MainForm_Volume_Next_UpBig");
    EXPECT_EQ(v->nextDown, "MainForm_Volume_Prev_DownBig");
    EXPECT_EQ(v->thumb, "MainForm_Volume_Tumb");
    EXPECT_EQ(skin.find("HScrollAudio")->track, "MainForm_Aduio_Hscroll_background");
    EXPECT_EQ(skin.background, "Mainform_BackGroundBig");
}

// Every element of every skin carries the control its name says; the page
// window builds its controls by that kind.
TEST(PageSkin, EveryElementCarriesItsControl) {
    for (PageSkinKind kind : {PageSkinKind::Standard, PageSkinKind::Ravelin, PageSkinKind::Tallowmere})
        for (bool wide : {false, true}) {
            const PageSkin skin = buildPageSkin(kind, wide);
            ASSERT_FALSE(skin.elements.isEmpty());
            for (const PageSkinElement& e : skin.elements)
                EXPECT_EQ(pageControlName(e.kind), e.control) << e.control.toStdString() << '/' << e.index;
        }
    const PageSkin standard = buildPageSkin(PageSkinKind::Standard, true);
    EXPECT_EQ(standard.find(PageControl::Volume), standard.find("Volume"));
    EXPECT_EQ(standard.find(PageControl::ButtonAudio, 2), standard.find("ButtonAudio", 2));
}
