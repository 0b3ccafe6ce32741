// The page window's memory made ready in huge pages: large pictures in
// mappings of their own hold their pixels like any picture, are copied on
// write and go with their last copy; the heap's touching can stop at once.
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "platform/pagememory.h"

using namespace tamsel;

namespace {

// The process's count of mappings (a mapping not given back stays listed).
int mappingCount() {
    std::ifstream maps("/proc/self/maps");
    int lines = 0;
    for (std::string line; std::getline(maps, line);) ++lines;
    return lines;
}

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

}  // namespace

TEST(PageMemory, LargePicturesLieInHugePagesAndBehaveAsPictures) {
    allowHugePictures();
    const int before = mappingCount();
    for (int round = 0; round < 3; ++round) {
        struct Case {
            int width, height;
            QImage::Format format;
            bool ownMapping;
        };
        // 1024 x 768 x 4 bytes and 2000 x 400 x 3 bytes: above 2 MB; 300 x 200: below.
        for (const Case& c :
             {Case{1024, 768, QImage::Format_RGB32, true}, Case{2000, 400, QImage::Format_RGB888, true},
              Case{300, 200, QImage::Format_RGB32, false}}) {
            SCOPED_TRACE(c.width);
            QImage picture = newLargePicture(c.width, c.height, c.format);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.size(), QSize(c.width, c.height));
            EXPECT_EQ(picture.format(), c.format);
            EXPECT_EQ(picture.bytesPerLine() % 4, 0);
            EXPECT_EQ(std::uintptr_t(picture.constBits()) % kHugePage == 0, c.ownMapping);
            picture.fill(Qt::red);
            picture.setPixel(c.width - 1, c.height - 1, qRgb(1, 2, 3));
            const QImage copy = picture;
            // A write to one copy leaves the other as it was.
            picture.setPixel(0, 0, qRgb(9, 9, 9));
            EXPECT_EQ(copy.pixel(0, 0), QColor(Qt::red).rgb());
            EXPECT_EQ(copy.pixel(c.width - 1, c.height - 1), qRgb(1, 2, 3));
            EXPECT_EQ(picture.pixel(0, 0), qRgb(9, 9, 9));
            EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32).pixel(c.width / 2, c.height / 2),
                      QColor(Qt::red).rgb());
        }
    }
    // Every mapping went with its last picture.
    EXPECT_LE(mappingCount(), before + 2);
}

TEST(PageMemory, LargeBlocksHoldTheirBytesAndGoWithTheirOwner) {
    const int before = mappingCount();
    for (const std::size_t bytes : {std::size_t(1) << 20, std::size_t(3) << 20, std::size_t(4) << 20}) {
        LargeBlock block(bytes);
        ASSERT_NE(block.data(), nullptr);
        EXPECT_EQ(std::uintptr_t(block.data()) % kHugePage, 0u);
        std::memset(block.data(), 0x5A, bytes);
        EXPECT_EQ(block.data()[bytes - 1], 0x5A);
    }
    EXPECT_LE(mappingCount(), before + 2);
}

// A window opened at once stops the touching before its thread has begun:
// the blocks go back at once, and the heap hands the memory out again.
TEST(PageMemory, TouchingStoppedBeforeItBeginsGivesTheBlocksBack) {
    keepPageMemory();
    for (int round = 0; round < 20; ++round) {
        touchHeapAhead(8u << 20, [] {});
        stopTouchingHeap();
        stopTouchingHeap();  // a second stop finds nothing left
        std::string filler(3u << 20, 'x');
        EXPECT_EQ(filler.back(), 'x');
    }
    touchHeapAhead(4u << 20);  // touched whole by its thread; nothing waits for it
}

namespace {

// Whether the mapping holding address may take huge pages, as the kernel
// reports it; -1 when the kernel does not say.
int hugePagesEligible(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2) {  // a mapping's first line
            inside = std::uintptr_t(address) >= from && std::uintptr_t(address) < to;
            continue;
        }
        if (inside && line.rfind("THPeligible:", 0) == 0) return std::atoi(line.c_str() + 12);
    }
    return -1;
}

bool systemGivesHugePages() {
    std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string setting;
    std::getline(enabled, setting);
    return !setting.empty() && setting.find("[never]") == std::string::npos;
}

}  // namespace

// A worker's heap primed before its first picture: a picture's block taken
// afterwards lies in memory the kernel may give huge pages.
TEST(PageMemory, APrimedWorkerHeapTakesLargeBlocksInHugePages) {
    if (!systemGivesHugePages()) GTEST_SKIP() << "the system gives no huge pages";
    allowHugePictures();
    int eligible = -2;
    std::thread worker([&] {
        primeHeapForHugePages(8u << 20);
        void* picture = std::malloc(908 * 562 * 4);
        ASSERT_NE(picture, nullptr);
        eligible = hugePagesEligible(picture);
        std::free(picture);
    });
    worker.join();
    EXPECT_EQ(eligible, 1);
}
