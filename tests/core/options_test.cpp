// Course options and program properties: "True" reading, the off switches,
// keys per picture library and pack, and the copy from the classes root.
#include <gtest/gtest.h>

#include "core/appcontext.h"
#include "core/editiontable.h"
#include "core/globals.h"
#include "core/options.h"
#include "platform/registry.h"

using namespace tamsel;

namespace {
const QString kUserProps = "SoftWare\\TamselLanguageProps\\21300\\";
}

TEST(Options, OnlyTrueInAnyCaseReadsTrue) {
    applyEditionConstants(21);
    struct Case {
        const char* stored;
        bool expected;
    };
    const Case cases[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"yes", false},
                          {"1", false},   {"-1", false},  {"", false},    {" True", false}};
    for (const Case& c : cases) {
        appContext().registry().write(Hive::CurrentUser, "SoftWare\\Halbrek3", "Transition", c.stored);
        EXPECT_EQ(ReadBoolOption("Transition"), c.expected) << c.stored;
        WriteProgramProperty(21, "RunFromHard", c.stored);
        EXPECT_EQ(ReadProgramProperty(21, "RunFromHard"), c.expected) << c.stored;
    }
}

TEST(Options, FreshInstallationHasEveryFeatureOn) {
    applyEditionConstants(21);
    for (const char* name : kOffSwitchOptions) EXPECT_FALSE(ReadBoolOption(name)) << name;
    EXPECT_FALSE(ReadBoolOption(option::kWmp));
    EXPECT_EQ(ReadStringOption(option::kPagePrevPrecent), "");
}

TEST(Options, WrittenValuesRoundTripUnderTheLibraryKey) {
    applyEditionConstants(21);
    WriteBoolOption("ShowHelp", true);
    WriteBoolOption("WMP", false);
    WriteStringOption("PagePrevPrecent", "75");
    EXPECT_TRUE(ReadBoolOption("ShowHelp"));
    EXPECT_FALSE(ReadBoolOption("WMP"));
    EXPECT_EQ(appContext().registry().read(Hive::CurrentUser, "SoftWare\\Halbrek3", "ShowHelp"), "True");
    EXPECT_EQ(appContext().registry().read(Hive::CurrentUser, "software\\halbrek3", "wmp"), "False");
    EXPECT_EQ(ReadStringOption("pageprevprecent"), "75");
    // Another picture library (another pack) keeps options of its own.
    edition().gResourceDll = "Halbrek1.dll";
    EXPECT_FALSE(ReadBoolOption("ShowHelp"));
    EXPECT_EQ(CourseOptionsKey(), "SoftWare\\Halbrek1");
}

TEST(Options, PropertiesAreKeptPerEditionKey) {
    applyEditionConstants(21);
    WriteProgramProperty(21, "Limited", "True");
    EXPECT_EQ(appContext().registry().read(Hive::CurrentUser, kUserProps, "Limited"), "True");
    EXPECT_TRUE(ReadProgramProperty(21, "Limited"));
    edition().gPack21 = 200;
    EXPECT_FALSE(ReadProgramProperty(21, "Limited"));
    EXPECT_EQ(ProgramPropertiesKey(21), "SoftWare\\TamselLanguageProps\\21200\\");
}

TEST(Options, ClassesRootValuesAreCopiedOnTheFirstBooleanRead) {
    applyEditionConstants(21);
    Registry& reg = appContext().registry();
    reg.write(Hive::ClassesRoot, kUserProps, "RunFromHard", "True");
    reg.write(Hive::ClassesRoot, kUserProps, "HardPath1", "E:\\Course1\\");
    reg.write(Hive::ClassesRoot, kUserProps, "HardPath2", "E:\\Course2\\");
    reg.write(Hive::ClassesRoot, kUserProps, "HardPath4", "E:\\Course4\\");
    EXPECT_EQ(ReadProgramPropertyText(21, "HardPath1"), "");  // the text reader never falls back
    EXPECT_TRUE(ReadProgramProperty(21, "RunFromHard"));
    EXPECT_EQ(reg.read(Hive::CurrentUser, kUserProps, "RunFromHard"), "True");
    EXPECT_EQ(ReadProgramPropertyText(21, "HardPath1"), "E:\\Course1\\");
    EXPECT_EQ(ReadProgramPropertyText(21, "HardPath2"), "E:\\Course2\\");
    QString unused;
    EXPECT_FALSE(reg.read(Hive::CurrentUser, kUserProps, "HardPath4", &unused));  // stops at the gap
    // Afterwards the user's key answers; the classes root is no longer read.
    reg.write(Hive::ClassesRoot, kUserProps, "RunFromHard", "False");
    EXPECT_TRUE(ReadProgramProperty(21, "RunFromHard"));
}

TEST(Options, OnlyTheFirstHardPathWhenTheSecondIsMissing) {
    applyEditionConstants(21);
    Registry& reg = appContext().registry();
    reg.write(Hive::ClassesRoot, kUserProps, "HardPath1", "E:\\One\\");
    reg.write(Hive::ClassesRoot, kUserProps, "HardPath3", "E:\\Three\\");
    EXPECT_FALSE(ReadProgramProperty(21, "RunFromHard"));  // missing value: false, written empty
    QString value;
    ASSERT_TRUE(reg.read(Hive::CurrentUser, kUserProps, "RunFromHard", &value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(ReadProgramPropertyText(21, "HardPath1"), "E:\\One\\");
    EXPECT_FALSE(reg.read(Hive::CurrentUser, kUserProps, "HardPath3", &value));
}

TEST(Options, NoKeyAnywhereReadsFalseAndCreatesNothing) {
    applyEditionConstants(21);
    EXPECT_FALSE(ReadProgramProperty(21, "Limited"));
    EXPECT_FALSE(appContext().registry().keyExists(Hive::CurrentUser, kUserProps));
}

TEST(Options, Edition2Pack200FallsBackOnThePackKey) {
    applyEditionConstants(2);
    Registry& reg = appContext().registry();
    const QString packKey = "SoftWare\\TamselLanguageProps\\200";
    reg.write(Hive::ClassesRoot, packKey, "RunFromHard", "TRUE");
    reg.write(Hive::ClassesRoot, packKey, "HardPath1", "F:\\T\\");
    EXPECT_TRUE(ReadProgramProperty(2, "RunFromHard"));
    EXPECT_EQ(ReadProgramPropertyText(2, "HardPath1"), "F:\\T\\");
    EXPECT_EQ(ProgramPropertiesKey(2), "SoftWare\\TamselLanguageProps\\2200\\");
}
