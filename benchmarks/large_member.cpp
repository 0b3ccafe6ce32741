// The extraction step of benchmarks/large_member.sh: one member of a joined
// archive written out as the program writes it, in a process of its own so
// that /usr/bin/time sees its peak memory and time apart from the archive's
// generation. Not a Google Benchmark: the script runs it three times beside
// `cp` and prints min/median/max and the ratio.
//   bench_large_member INDEX DATA MEMBER OUT [--inverted]
#include <QString>

#include <cstdio>
#include <cstring>

#include "core/joinedarchive.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s INDEX DATA MEMBER OUT [--inverted]\n", argv[0]);
        return 2;
    }
    const bool inverted = argc > 5 && std::strcmp(argv[5], "--inverted") == 0;
    const tamsel::JoinedArchive archive(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                        tamsel::JoinedRecordForm::Short, true, inverted);
    const QString out = archive.extract(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    if (out.isEmpty()) {
        std::fprintf(stderr, "member %s not extracted\n", argv[3]);
        return 1;
    }
    return 0;
}
