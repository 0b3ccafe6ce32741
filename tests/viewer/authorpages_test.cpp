// Author mode's page list: the loose page files of the book's content folder.
#include <QStringList>
#include <gtest/gtest.h>

#include "testsupport.h"
#include "viewer/authorpages.h"

namespace tamsel::test {
namespace {

TEST(AuthorPagesTest, PagesArePictureAndHtmlFilesInListOrder) {
    TempDir dir;
    for (const char* name :
         {"J5U01L02.JPG", "J5U01L01.jpg", "J5U01A04.wav", "J5U01H01.htm", "Index.idx", "jpg"})
        dir.write(QString("J5/") + name, "x");
    EXPECT_EQ(authorPageFiles(dir.path() + "/J5/"),
              QStringList({"J5U01H01.htm", "J5U01L01.jpg", "J5U01L02.JPG"}));
    EXPECT_TRUE(authorPageFiles(dir.path() + "/none/").isEmpty());
}

}  // namespace
}  // namespace tamsel::test
