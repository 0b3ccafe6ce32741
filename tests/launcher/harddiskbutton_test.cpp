// The launcher's hard-disk button by edition, pack and author mode: which
// editions hide it from everyone, from learners only, or in one pack.
#include "controls/picturebutton.h"
#include "launcher/editionvariants.h"
#include "launcherfixture.h"

namespace tamsel::test {
namespace {

class HardDiskButtonByEdition : public LauncherFixture {};

TEST_F(HardDiskButtonByEdition, ShownToLearnersAndAuthors) {
    const struct {
        int edition, pack;
        bool learner, author;
    } cases[] = {
        {1, 0, true, true},    {3, 0, true, true},     // kept
        {2, 100, true, true},  {2, 200, false, false},  // hidden in pack 200 only
        {10, 1, true, true},   {10, 6, false, true},   // hidden from the Ravelin pack's learners
        {11, 0, false, true},                          // the author's only
        {15, 1, false, false}, {17, 0, false, false},  // hidden
        {4, 0, false, true},   {14, 0, false, true},   {20, 0, false, true},
        {21, 300, false, true}, {26, 0, false, true},  // hidden from learners
    };
    for (const auto& c : cases) {
        for (bool author : {false, true}) {
            resetGlobalState();
            ASSERT_TRUE(applyEditionVariant(c.edition, c.pack));
            edition().gRunFromCd = false;  // no disc prompt
            edition().gDesignMode = author;
            FormSelectBook* form = showFreshLauncher();
            EXPECT_EQ(form->cmdEnglish()->isVisibleTo(form), author ? c.author : c.learner)
                << "edition " << c.edition << " pack " << c.pack << (author ? " author" : " learner");
            form->unloadLater();
            flushDeletes();
        }
    }
}

}  // namespace
}  // namespace tamsel::test
