// The volume list: labels read from an ISO 9660 image, the machine's own
// volumes, and the fake that tests put in their place.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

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

// The developer setting presents existing folders under their labels, as
// CD volumes after the machine's own, and nothing else: an entry without a
// label, with a relative or missing folder, or with an overlong label is
// skipped.
TEST(Volumes, DeveloperSettingPresentsFoldersAsLabelledDiscs) {
    TempDir dir;
    const QString disc = QFileInfo(dir.write("disc/123.tzh/readme.txt", "x")).absolutePath() + "/..";
    const QString canonical = QFileInfo(dir.file("disc")).canonicalFilePath() + "/";
    const QString other = QFileInfo(dir.write("other/a.txt", "x")).absolutePath();
    struct Case {
        QString setting;
        QStringList labels;  // the volumes presented, in order
    };
    const Case cases[] = {
        {"", {}},
        {"Brisklane1=" + disc, {"Brisklane1"}},
        {" Drumcairn1 = " + disc + " ;\nTamselVantorel1=" + other + "\n", {"Drumcairn1", "TamselVantorel1"}},
        {"=" + disc, {}},                                           // no label
        {"Brisklane1", {}},                                         // no folder
        {"Brisklane1=relative/folder", {}},                         // not absolute
        {"Brisklane1=" + dir.file("nowhere"), {}},                  // missing
        {"Brisklane1=" + dir.file("disc/123.tzh/readme.txt"), {}},  // a file, not a folder
        {QString(33, 'L') + "=" + disc, {}},                        // longer than a volume label
        {"Bad\tLabel=" + disc + ";Good=" + disc, {"Good"}},         // an unprintable label
    };
    for (const Case& c : cases) {
        const QList<VolumeInfo> volumes = Volumes::developerVolumes(c.setting);
        QStringList labels;
        for (const VolumeInfo& v : volumes) {
            labels << v.label;
            EXPECT_TRUE(v.optical && v.removable && v.developer);
            EXPECT_TRUE(v.root == canonical || v.root == QFileInfo(other).canonicalFilePath() + "/")
                << v.root.toStdString();
        }
        EXPECT_EQ(labels, c.labels) << c.setting.toStdString();
    }

    // Through the volume list: after the machine's own volumes.
    const QList<VolumeInfo> before = Volumes::list();
    qputenv(Volumes::kDeveloperSetting, ("Brisklane1=" + disc).toLocal8Bit());
    const QList<VolumeInfo> after = Volumes::list();
    qunsetenv(Volumes::kDeveloperSetting);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.last().label, "Brisklane1");
    EXPECT_EQ(after.last().root, canonical);
    for (const VolumeInfo& v : before) EXPECT_FALSE(v.developer);
}

}  // namespace
