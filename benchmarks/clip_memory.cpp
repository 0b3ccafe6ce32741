// The reading step of benchmarks/clip_memory.sh: one long clip read by the
// program's sound readers, in a process of its own so that /usr/bin/time
// sees its peak memory. Not a Google Benchmark.
//   bench_clip_memory convert IN OUT   the converter, at the clip's own rate
//   bench_clip_memory read IN          the converter's mono clip
//   bench_clip_memory load IN          the page's and the recording's wave data
//   bench_clip_memory none IN          nothing: the process's own start
#include <QString>

#include <cstdio>
#include <cstring>

#include "platform/audioconverter.h"
#include "platform/wavedata.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s convert|read|load|none IN [OUT]\n", argv[0]);
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[2]);
    QString why;
    long long samples = -1;
    if (std::strcmp(argv[1], "convert") == 0 && argc > 3) {
        const int code = tamsel::AudioConverter::convertToWav(in, QString::fromLocal8Bit(argv[3]));
        std::printf("code %d\n", code);
        return code == 0 ? 0 : 1;
    } else if (std::strcmp(argv[1], "read") == 0) {
        const auto clip = tamsel::AudioConverter::readMono(in, &why);
        if (clip) samples = (long long)clip->samples.size();
    } else if (std::strcmp(argv[1], "load") == 0) {
        tamsel::WaveData wave;
        if (wave.load(in, &why)) samples = (long long)wave.samples.size();
    } else if (std::strcmp(argv[1], "none") == 0) {
        return 0;
    } else {
        return 2;
    }
    std::printf("samples %lld %s\n", samples, qPrintable(why));
    return samples >= 0 ? 0 : 1;
}
