// The code moved into huge pages: every byte of the chosen code segments
// stays what the file holds, the code still runs, and the switch and the
// stop leave the segments as they were.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/hugetext.h"

using namespace tamsel;

namespace {

struct CodeSegment {
    std::uintptr_t start = 0, end = 0;
    std::uint64_t offset = 0;
    std::string path;
    bool code = false;
    bool operator==(const CodeSegment&) const = default;
};

// Qt Core's and Qt Gui's read-only segments (code, and the others: headers,
// constants, relocated tables) as /proc/self/maps lists them now.
std::vector<CodeSegment> qtReadOnlySegments(bool codeOnly) {
    std::ifstream maps("/proc/self/maps");
    std::vector<CodeSegment> segments;
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode, path;
        fields >> range >> perms >> offset >> device >> inode >> path;
        if (path.find("libQt6Core") == std::string::npos && path.find("libQt6Gui") == std::string::npos)
            continue;
        CodeSegment s;
        s.start = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
        s.end = std::stoull(range.substr(range.find('-') + 1), nullptr, 16);
        s.offset = std::stoull(offset, nullptr, 16);
        s.path = path;
        s.code = perms == "r-xp";
        if (s.code || (!codeOnly && perms == "r--p")) segments.push_back(s);
    }
    return segments;
}

QByteArray bytesAt(const CodeSegment& s) {
    return QByteArray(reinterpret_cast<const char*>(s.start), qsizetype(s.end - s.start));
}

// Huge pages in the mappings that overlap [from, to).
long anonHugeKilobytesIn(std::uintptr_t from, std::uintptr_t to) {
    long total = 0;
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        const std::string first = line.substr(0, line.find(' '));
        if (first.empty()) continue;
        if (first.back() != ':') {
            const std::uintptr_t start = std::stoull(first.substr(0, first.find('-')), nullptr, 16);
            const std::uintptr_t end = std::stoull(first.substr(first.find('-') + 1), nullptr, 16);
            inside = start < to && from < end;
        } else if (inside && first == "AnonHugePages:") {
            total += std::stol(line.substr(first.size()));
        }
    }
    return total;
}

bool hugePagesOffered() {
    std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(enabled, modes);
    return !modes.empty() && modes.find("[never]") == std::string::npos;
}

}  // namespace

TEST(HugeText, CodeKeepsItsBytesAndRunsInHugePages) {
    if (!hugeTextAllowed() && qgetenv("TAMSEL_HUGE_TEXT") != "0")
        GTEST_SKIP() << "under a sanitizer or valgrind";
    if (!hugePagesOffered()) GTEST_SKIP() << "the system gives no huge pages";
    const QStringList qt{QStringLiteral("libQt6Core"), QStringLiteral("libQt6Gui")};
    const std::vector<CodeSegment> before = qtReadOnlySegments(false);
    ASSERT_FALSE(before.empty());
    std::vector<QByteArray> beforeBytes;
    for (const CodeSegment& s : before) beforeBytes.push_back(bytesAt(s));

    // The switch off, then a stop asked at once: nothing moves (the code is
    // mapped from the files as before), and the move is still to come.
    qputenv("TAMSEL_HUGE_TEXT", "0");
    EXPECT_EQ(moveCodeToHugePages(qt).segments, 0);
    qunsetenv("TAMSEL_HUGE_TEXT");
    EXPECT_EQ(moveCodeToHugePages(qt, [] { return true; }).segments, 0);
    std::vector<CodeSegment> code;
    std::copy_if(before.begin(), before.end(), std::back_inserter(code),
                 [](const CodeSegment& s) { return s.code; });
    EXPECT_EQ(qtReadOnlySegments(true), code);

    const HugeTextResult moved = moveCodeToHugePages(qt);
    ASSERT_GT(moved.segments, 0);
    EXPECT_EQ(moved.bytes % (2u << 20), 0u);
    EXPECT_EQ(moveCodeToHugePages(qt).segments, 0) << "once per process";

    EXPECT_NE(qtReadOnlySegments(true), code) << "the moved code is no longer mapped from the files";
    // Every byte of those segments is where it was; the code is the files';
    // the moved pages are huge ones.
    long huge = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const CodeSegment& s = before[i];
        EXPECT_TRUE(bytesAt(s) == beforeBytes[i]) << s.path << " at file offset " << s.offset;
        huge += anonHugeKilobytesIn(s.start, s.end);
        if (!s.code) continue;
        QFile file(QString::fromStdString(s.path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.seek(qint64(s.offset)));
        EXPECT_TRUE(file.read(qint64(s.end - s.start)) == beforeBytes[i]) << s.path;
    }
    EXPECT_GT(huge, 0);

    // Qt's code runs from its new pages.
    const QRegularExpression digits(QStringLiteral("(\\d+)"));
    EXPECT_EQ(digits.match(QStringLiteral("page 42")).captured(1), QStringLiteral("42"));
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, 10, 10), Qt::red);
    painter.end();
    EXPECT_EQ(picture.pixel(5, 5), QColor(Qt::red).rgb());
    EXPECT_EQ(picture.pixel(20, 20), QColor(Qt::white).rgb());
}
