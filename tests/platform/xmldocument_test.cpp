// The XML layer: legacy Windows-1256 files decoded before parsing, the form
// of a saved document, and no save without a root element.
#include <QFile>
#include <gtest/gtest.h>

#include "platform/xmldocument.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

TEST(XmlDocumentLayer, LegacyCodePageAndSavedForm) {
    test::TempDir dir;
    // "<P>" holds the Persian word for "lesson" in Windows-1256.
    const QByteArray legacy =
        QByteArray("<?xml version=\"1.0\" encoding=\"windows-1256\"?>\r\n<Root>\r\n  <P>") +
        QByteArray("\xcf\xd1\xd3") + "</P>\r\n  <Empty/>\r\n</Root>\r\n";
    XmlDocument doc;
    ASSERT_TRUE(doc.load(dir.write("legacy.xml", legacy)));
    const QList<XmlNode> p = doc.selectNodes("/Root/P");
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p.first().text(), QString::fromUtf8("درس"));
    EXPECT_EQ(p.first().childNodes().size(), 1);  // whitespace between elements is dropped
    EXPECT_EQ(p.first().firstChild().nodeName(), "#text");
    const QString saved = dir.file("saved.xml");
    ASSERT_TRUE(doc.save(saved));
    EXPECT_TRUE(test::readAll(saved).startsWith("<Root>"));
    EXPECT_TRUE(test::readAll(saved).contains(QString::fromUtf8("درس").toUtf8()));

    XmlDocument broken;
    EXPECT_FALSE(broken.loadBytes("<Root><P></Root>"));
    EXPECT_FALSE(broken.hasRoot());
    EXPECT_FALSE(broken.save(dir.file("never.xml")));
    EXPECT_FALSE(QFile::exists(dir.file("never.xml")));
}

}  // namespace
