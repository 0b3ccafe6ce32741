// The volume list: labels read from an ISO 9660 image, the machine's own
// volumes, and the fake that tests put in their place.
#include <gtest/gtest.h>

#include "platform/volumes.h"
#include "testsupport.h"

using namespace tamsel;
using tamsel::test::TempDir;

namespace {

// An image with system area, a primary volume descriptor and the set terminator.
QByteArray isoImage(const QByteArray& volumeId, char type = 1, const QByteArray& magic = "CD001") {
    QByteArray image(18 * 2048, '\0');
    char* pvd = image.data() + 16 * 2048;
    pvd[0] = type;
    memcpy(pvd + 1, magic.constData(), 5);
    pvd[6] = 1;
    memset(pvd + 8, ' ', 64);
    memcpy(pvd + 40, volumeId.constData(), std::min<qsizetype>(volumeId.size(), 32));
    char* terminator = image.data() + 17 * 2048;
    terminator[0] = char(255);
    memcpy(terminator + 1, "CD001", 5);
    return image;
}

TEST(Volumes, Iso9660Label) {
    TempDir dir;
    EXPECT_EQ(Volumes::iso9660Label(dir.write("a.iso", isoImage("FENWHISTLE5"))), "FENWHISTLE5");
    EXPECT_EQ(Volumes::iso9660Label(dir.write("b.iso", isoImage("FENWHISTLE6_DISC_WITH_A_LONG_NAME"))),
              "FENWHISTLE6_DISC_WITH_A_LONG_NAM");
    EXPECT_EQ(Volumes::iso9660Label(dir.write("c.iso", isoImage("X", 2))), "");  // not a primary descriptor
    EXPECT_EQ(Volumes::iso9660Label(dir.write("d.iso", isoImage("X", 1, "CD002"))), "");
    EXPECT_EQ(Volumes::iso9660Label(dir.write("e.iso", isoImage("X").left(16 * 2048 + 30))), "");
    EXPECT_EQ(Volumes::iso9660Label(dir.file("missing.iso")), "");
}

TEST(Volumes, ListsTheMountedVolumesWithFolderRoots) {
    const QList<VolumeInfo> real = Volumes::list();
    ASSERT_FALSE(real.isEmpty());
    for (const VolumeInfo& v : real) EXPECT_TRUE(v.root.endsWith('/')) << v.root.toStdString();
}

}  // namespace
