// Every object of every page the sample course ships is drawn from pictures
// its library holds and covers no text: the builder runs once, then each
// page's object files (course, key, the users' own) are read as the page
// window reads them and checked against the edition's picture library and
// the page's own picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <algorithm>

#include "core/skin.h"
#include "platform/picturelibrary.h"
#include "testsupport.h"
#include "viewer/objectpainter.h"
#include "viewer/pageobject.h"

using namespace tamsel;
using tamsel::test::inkShare;
using tamsel::test::readAll;

namespace {

bool showsText(const PageObject& o) {
    switch (o.Type) {
        case OTText:
        case OTHyperlink:
        case OTSoundHyperlink:
        case OTTextbox:
            return true;
        case OTMessageText:
            return o.Solid;
        default:
            return false;
    }
}


struct PageFile {
    QString path;
    QString page;  // "J5U01L04"
};

}  // namespace

TEST(SamplePages, EveryObjectUsesALibraryPictureAndCoversNoText) {
    const QString builder = QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/tamsel-sample";
    if (!QFileInfo::exists(builder)) GTEST_SKIP() << "tamsel-sample is not built";
    QString error;
    const QString out = test::sharedSample(&error);
    ASSERT_FALSE(out.isEmpty()) << error.toStdString();

    const auto library = OpenPictureLibrary(out + "/program/Res/dll/Halbrek3.dll");
    ASSERT_TRUE(library);
    auto picture = [&](const QString& name) { return LoadResourcePicture(library.get(), name); };

    // The object files: the packed course's sources, the author's loose
    // copies, and every user's own objects and answers.
    QList<PageFile> files;
    auto collect = [&](const QString& folder, const QStringList& patterns, bool recurse) {
        QDirIterator it(folder, patterns, QDir::Files,
                        recurse ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        while (it.hasNext()) {
            const QString path = it.next();
            files.append({path, QFileInfo(path).completeBaseName().toUpper()});
        }
    };
    collect(out + "/sources/program/Res/UNI", {"*.Con", "*.Can"}, false);
    collect(out + "/program/Res/UNI", {"*.Con", "*.Can"}, false);
    collect(out + "/program/Res", {"*.var", "*.Cav"}, true);
    ASSERT_GT(files.size(), 10);

    // A page's picture, wherever the sample keeps it.
    auto pagePicture = [&](const QString& page) {
        for (const QString& root :
             {out + "/sources/cd1/123.tzh/", out + "/sources/cd2/123.tzh/", out + "/program/123.tzh/"}) {
            const QString path = root + page.left(2) + "/" + page + ".jpg";
            if (QFileInfo::exists(path)) return QImage(path);
        }
        return QImage();
    };

    int icons = 0;
    for (const PageFile& f : files) {
        const QVector<PageObject> objects = parsePageObjects(readAll(f.path));
        const QImage page = pagePicture(f.page);
        const std::string where = QDir(out).relativeFilePath(f.path).toStdString();
        // Places of the texts the page shows through its objects.
        QList<QRect> texts;
        for (const PageObject& o : objects)
            if (showsText(o)) texts.append(QRect(QPoint(o.Left, o.Top), QPoint(o.Right - 1, o.bottom - 1)));
        for (int i = 0; i < objects.size(); ++i) {
            const PageObject& o = objects[i];
            if (o.Associate == OTScript) {
                const QString second = fieldText(o.Font.FontName);
                EXPECT_TRUE(second.isEmpty() || second.endsWith(".wav", Qt::CaseInsensitive))
                    << where << " object " << i << ": second sound file \"" << second.toStdString() << "\"";
            }
            if (!DrawnAsIcon(o)) continue;
            ++icons;
            const QString id = fieldText(o.PicID);
            const QImage icon = picture(id);
            EXPECT_FALSE(icon.isNull())
                << where << " object " << i << ": no picture \"" << id.toStdString() << "\"";
            for (const QString& face : {fieldText(o.PicMove), fieldText(o.PicDown)}) {
                bool number = false;
                face.toInt(&number);
                if (face.isEmpty() || number || o.Type == OTMessage || o.Type == OTMessageText) continue;
                EXPECT_FALSE(picture(face).isNull())
                    << where << " object " << i << ": no face picture \"" << face.toStdString() << "\"";
            }
            if (icon.isNull()) continue;
            const QRect place(QPoint(o.Left, o.Top), icon.size());
            for (const QRect& text : texts)
                EXPECT_FALSE(place.intersects(text))
                    << where << " object " << i << " (" << id.toStdString() << ") covers a text object";
            if (!page.isNull() && f.path.contains("Res/UNI")) {
                EXPECT_LT(inkShare(page, place), 0.03)
                    << where << " object " << i << " (" << id.toStdString()
                    << ") covers the page's printed text at " << place.x() << "," << place.y();
            }
        }
    }
    EXPECT_GT(icons, 10);
}
