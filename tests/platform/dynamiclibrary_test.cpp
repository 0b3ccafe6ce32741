// Libraries loaded on first use: a library that is not there gives a reason
// and no handle; a function the library lacks is named, the ones it has are
// resolved; the speech engine's table is complete on this machine.
#include <gtest/gtest.h>

#include "platform/dynamiclibrary.h"
#include "media/pocketsphinxlibrary.h"

using namespace tamsel;

TEST(DynamicLibrary, AMissingLibraryGivesItsReasonAndTheNextNameIsTried) {
    QString why;
    EXPECT_EQ(DynamicLibrary::open({"libtamsel-no-such-library.so.9"}, &why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("libtamsel-no-such-library.so.9"))) << why.toStdString();
    // The first name that opens wins.
    EXPECT_NE(DynamicLibrary::open({"libtamsel-no-such-library.so.9", "libm.so.6"}, &why), nullptr);
}

TEST(DynamicLibrary, TheResolverNamesTheFirstMissingFunction) {
    void* handle = DynamicLibrary::open({"libm.so.6"}, nullptr);
    ASSERT_NE(handle, nullptr);
    DynamicLibrary::Resolver resolve(handle);
    double (*cosine)(double) = nullptr;
    void (*absent)() = nullptr;
    void (*alsoAbsent)() = nullptr;
    resolve("cos", &cosine);
    resolve("tamsel_absent", &absent);
    resolve("tamsel_also_absent", &alsoAbsent);
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(absent, nullptr);
    EXPECT_EQ(resolve.missing(), QStringLiteral("tamsel_absent"));
}

TEST(DynamicLibrary, TheSpeechEngineLoadsWithEveryFunction) {
    QString why;
    const PocketSphinxApi* api = pocketSphinx(&why);
    ASSERT_NE(api, nullptr) << why.toStdString();
    EXPECT_NE(api->init, nullptr);
    EXPECT_NE(api->ckdFree, nullptr);
    EXPECT_EQ(pocketSphinx(), api);  // loaded once
}
