#pragma once
// Records what the dictionary asked to play, with the first bytes of each
// file at the moment it was asked (the file is overwritten by the next sound).
#include <QByteArray>
#include <QFile>
#include <QStringList>

#include "dictionary/wordsoundplayer.h"

namespace tamsel::test {

class FakeWordSoundPlayer : public WordSoundPlayer {
public:
    void play(const QString& nativePath) override {
        played << nativePath;
        QFile f(nativePath);
        heads << (f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray());
    }
    void stop() override { ++stops; }

    QStringList played;
    QList<QByteArray> heads;
    int stops = 0;
};

}  // namespace tamsel::test
