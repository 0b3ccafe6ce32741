// Registry hives: read as QSettings wrote them, damaged hives kept aside with
// their readable values used, and each write's own result reported.
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QSettings>

#include "platform/registry.h"
#include "readonlyfolder.h"
#include "testsupport.h"

namespace tamsel {
namespace {

QStringList damagedCopies(const QString& folder) {
    return QDir(folder).entryList({"HKEY_CURRENT_USER.ini.damaged-*"}, QDir::Files);
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { reg.setRoot(dir.path()); }
    QString hive() const { return reg.hivePath(Hive::CurrentUser); }
    test::TempDir dir;
    Registry reg;
};

// Texts that need quoting or escaping both ways between QSettings and us.
TEST_F(RegistryTest, HivesWrittenByQSettingsReadTheSameAndTheOtherWayRound) {
    const QString texts[] = {"True",
                             "",
                             "C:\\Program Files\\x, y;z=\"q\"",
                             "@home",
                             " leading and trailing ",
                             "tab\there\x01"
                             "c",
                             QString::fromUtf8("درس یک"),
                             "semi;colon",
                             "back\\slash at end\\"};
    {
        QSettings s(hive(), QSettings::IniFormat);
        for (int i = 0; i < int(std::size(texts)); ++i)
            s.setValue(QString("software/halbrek3/v%1").arg(i), texts[i]);
        s.setValue("software/tamsellanguageprops/21300/@default", "top");
        s.setValue("loose", "no group");
    }
    for (int i = 0; i < int(std::size(texts)); ++i)
        EXPECT_EQ(reg.read(Hive::CurrentUser, "SoftWare\\Halbrek3", QString("V%1").arg(i), "missing"),
                  texts[i])
            << i;
    EXPECT_EQ(reg.read(Hive::CurrentUser, "SoftWare\\TamselLanguageProps\\21300\\", ""), "top");
    EXPECT_EQ(reg.read(Hive::CurrentUser, "", "loose"), "no group");

    // rewritten by us, read by QSettings
    ASSERT_TRUE(reg.write(Hive::CurrentUser, "SoftWare\\Halbrek3", "Added", "1, 2"));
    QSettings s(hive(), QSettings::IniFormat);
    EXPECT_EQ(s.status(), QSettings::NoError);
    for (int i = 0; i < int(std::size(texts)); ++i)
        EXPECT_EQ(s.value(QString("software/halbrek3/v%1").arg(i)).toString(), texts[i]) << i;
    EXPECT_EQ(s.value("software/halbrek3/added").toString(), "1, 2");
    EXPECT_EQ(s.value("software/tamsellanguageprops/21300/@default").toString(), "top");
    EXPECT_EQ(s.value("loose").toString(), "no group");
    EXPECT_TRUE(damagedCopies(dir.path()).isEmpty());
}

TEST_F(RegistryTest, KeysMatchInAnyCaseAndGroupsListTheirSubKeys) {
    dir.write("HKEY_CURRENT_USER.ini",
              "[SoftWare]\nTamselLanguageProps\\21300\\RunFromHard=True\n"
              "TamselLanguageProps\\21100\\Limited=False\nHalbrek3\\WMP=True\n");
    EXPECT_EQ(reg.read(Hive::CurrentUser, "software\\tamsellanguageprops\\21300", "runfromhard"), "True");
    EXPECT_TRUE(reg.keyExists(Hive::CurrentUser, "SOFTWARE\\Halbrek3\\"));
    EXPECT_FALSE(reg.keyExists(Hive::CurrentUser, "SoftWare\\Halbrek"));
    EXPECT_EQ(reg.subKeys(Hive::CurrentUser, "SoftWare\\TamselLanguageProps"),
              (QStringList{"21100", "21300"}));
    ASSERT_TRUE(reg.removeKey(Hive::CurrentUser, "SoftWare\\TamselLanguageProps\\21300"));
    EXPECT_EQ(reg.subKeys(Hive::CurrentUser, "SoftWare\\TamselLanguageProps"), QStringList{"21100"});
    ASSERT_TRUE(reg.removeValue(Hive::CurrentUser, "SoftWare\\Halbrek3", "wmp"));
    EXPECT_FALSE(reg.keyExists(Hive::CurrentUser, "SoftWare\\Halbrek3"));
}

// A garbage line, an unclosed quote and a broken section cost their own lines
// only; the hive is kept aside as it was, once, and every write says success.
TEST_F(RegistryTest, DamagedHiveIsKeptAsideAndItsReadableValuesRead) {
    const QByteArray damaged =
        "[software]\n"
        "halbrek3\\before=1\n"
        "this line is garbage\n"
        "halbrek3\\open=\"never closed\n"
        "halbrek3\\after=3\n"
        "[broken\n"
        "lost=4\n"
        "[other]\n"
        "value=\"quoted, fine\"\n"
        "\xff\xfe not text\n";
    dir.write("HKEY_CURRENT_USER.ini", damaged);
    EXPECT_EQ(reg.read(Hive::CurrentUser, "SoftWare\\Halbrek3", "before"), "1");
    EXPECT_EQ(reg.read(Hive::CurrentUser, "SoftWare\\Halbrek3", "after"), "3");
    EXPECT_EQ(reg.read(Hive::CurrentUser, "Other", "value"), "quoted, fine");
    EXPECT_FALSE(reg.read(Hive::CurrentUser, "SoftWare\\Halbrek3", "open", nullptr));
    EXPECT_FALSE(reg.keyExists(Hive::CurrentUser, "broken"));
    const QStringList copies = damagedCopies(dir.path());
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(test::readAll(dir.file(copies[0])), damaged);
    EXPECT_EQ(test::readAll(hive()), damaged);  // reading never rewrites

    EXPECT_TRUE(reg.write(Hive::CurrentUser, "SoftWare\\Halbrek3", "New", "5"));
    EXPECT_TRUE(reg.write(Hive::CurrentUser, "SoftWare\\Halbrek3", "Newer", "6"));
    EXPECT_EQ(reg.lastError(), QString());
    // a fresh start reads the rewritten hive whole, and keeps no second copy
    reg.setRoot(dir.path());
    for (const auto& [name, value] : {std::pair{"before", "1"}, {"after", "3"}, {"new", "5"}, {"newer", "6"}})
        EXPECT_EQ(reg.read(Hive::CurrentUser, "SoftWare\\Halbrek3", name), value) << name;
    EXPECT_FALSE(test::readAll(hive()).contains("garbage"));
    EXPECT_EQ(damagedCopies(dir.path()), copies);
}

TEST_F(RegistryTest, AHiveThatCannotBeWrittenFailsEachWriteWithTheReason) {
    ASSERT_TRUE(reg.write(Hive::CurrentUser, "SoftWare\\Halbrek3", "WMP", "True"));
    const QByteArray before = test::readAll(hive());
    test::ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.effective()) GTEST_SKIP() << "this machine cannot make a folder read-only";
    for (const char* value : {"False", "Maybe"}) {
        EXPECT_FALSE(reg.write(Hive::CurrentUser, "SoftWare\\Halbrek3", "WMP", value));
        EXPECT_FALSE(reg.lastError().isEmpty());
    }
    EXPECT_TRUE(reg.write(Hive::CurrentUser, "SoftWare\\Halbrek3", "WMP", "True"));  // nothing to change
    EXPECT_EQ(reg.read(Hive::CurrentUser, "SoftWare\\Halbrek3", "WMP"), "True");
    EXPECT_EQ(test::readAll(hive()), before);
}

TEST_F(RegistryTest, ADamagedHiveThatCannotBeKeptAsideIsNeverWrittenOver) {
    const QByteArray damaged = "[software]\nhalbrek3\\wmp=True\ngarbage\n";
    dir.write("HKEY_CURRENT_USER.ini", damaged);
    test::ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.effective()) GTEST_SKIP() << "this machine cannot make a folder read-only";
    EXPECT_EQ(reg.read(Hive::CurrentUser, "SoftWare\\Halbrek3", "WMP"), "True");
    EXPECT_FALSE(reg.write(Hive::CurrentUser, "SoftWare\\Halbrek3", "WMP", "False"));
    EXPECT_TRUE(reg.lastError().contains("damaged")) << qPrintable(reg.lastError());
    EXPECT_EQ(test::readAll(hive()), damaged);
}

// Within one look each hive is read from its file once; this registry's own
// writes are seen at once, another program's from the next look on, and a
// write made within a look starts from the file as it is (nothing another
// program wrote is lost).
TEST_F(RegistryTest, OneLookReadsEachHiveOnceAndTheNextSeesWhatChanged) {
    const QString key = "Software\\Tamsel\\21";
    Registry other;
    other.setRoot(dir.path());
    ASSERT_TRUE(other.write(Hive::CurrentUser, key, "HardPath1", "/a/"));
    {
        const Registry::OneLook look(reg);
        EXPECT_EQ(reg.read(Hive::CurrentUser, key, "HardPath1"), "/a/");
        ASSERT_TRUE(other.write(Hive::CurrentUser, key, "HardPath1", "/b/"));
        EXPECT_EQ(reg.read(Hive::CurrentUser, key, "HardPath1"), "/a/");
        ASSERT_TRUE(reg.write(Hive::CurrentUser, key, "Limited", "True"));
        EXPECT_EQ(reg.read(Hive::CurrentUser, key, "Limited"), "True");
        EXPECT_EQ(reg.read(Hive::CurrentUser, key, "HardPath1"), "/b/");
        ASSERT_TRUE(other.write(Hive::CurrentUser, key, "Limited", "False"));
        EXPECT_EQ(reg.read(Hive::CurrentUser, key, "Limited"), "True");
    }
    EXPECT_EQ(reg.read(Hive::CurrentUser, key, "Limited"), "False");
    const Registry::OneLook next(reg);
    EXPECT_EQ(reg.read(Hive::CurrentUser, key, "Limited"), "False");
    EXPECT_EQ(reg.read(Hive::CurrentUser, key, "HardPath1"), "/b/");
}

// A read or a key's look-up answered once is answered from the hive as it is
// when asked again: a value or key another program adds, changes or removes in
// between is seen by the next look, in whatever case it is asked.
TEST_F(RegistryTest, AQuestionAnsweredOnceIsAnsweredAgainFromTheHiveAsItIsNow) {
    const QString key = "Software\\Tamsel\\21";
    const QString sub = key + "\\Pack";
    Registry other;
    other.setRoot(dir.path());
    ASSERT_TRUE(other.write(Hive::CurrentUser, key, "HardPath1", "/a/"));
    struct Step {
        std::function<bool()> change;
        QString hardPath;  // "-": not there
        bool subKey;
    };
    const Step steps[] = {
        {[] { return true; }, "/a/", false},
        {[&] { return other.write(Hive::CurrentUser, key, "HardPath1", "/b/"); }, "/b/", false},
        {[&] { return other.write(Hive::CurrentUser, sub, "Limited", "True"); }, "/b/", true},
        {[&] { return other.removeValue(Hive::CurrentUser, key, "HardPath1"); }, "-", true},
        {[&] { return other.removeKey(Hive::CurrentUser, sub); }, "-", false},
        {[&] { return reg.write(Hive::CurrentUser, key, "hardpath1", "/c/"); }, "/c/", false},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(step.change());
        // Each spelling twice: the second time from what the first found.
        for (const QString& name : {QString("HardPath1"), QString("HARDPATH1"), QString("HardPath1")}) {
            QString value;
            const bool found = reg.read(Hive::CurrentUser, key, name, &value);
            EXPECT_EQ(found ? value : QString("-"), step.hardPath) << qPrintable(name);
        }
        for (const QString& asked : {sub, sub.toUpper(), sub})
            EXPECT_EQ(reg.keyExists(Hive::CurrentUser, asked), step.subKey) << qPrintable(asked);
    }
}

}  // namespace
}  // namespace tamsel
