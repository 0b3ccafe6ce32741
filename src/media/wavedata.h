#pragma once
// WaveData's file reading and writing (platform/wavedata.h, which forwards
// to them through the media services), on libsndfile.
#include "platform/wavedata.h"

namespace tamsel {

struct WaveFile : WaveData {
    bool load(const QString& nativePath, QString* error = nullptr);
    QByteArray encode(QString* error = nullptr) const;
};

}  // namespace tamsel
