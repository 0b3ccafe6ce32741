#pragma once
// Shared test helpers. Every test starts with the zero global state and an
// empty registry of its own (set up by the test main's listener).
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <functional>

#include "core/appcontext.h"
#include "core/startsteps.h"
#include "platform/volumes.h"
#include "scriptedservices.h"

namespace tamsel::test {

// Little-endian fields appended to a file built by hand.
inline void put16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
inline void put32(QByteArray& b, quint32 v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

// A folder removed after the test; path() ends without a separator.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    // Writes a file (creating folders) and returns its path.
    QString write(const QString& relative, const QByteArray& data) const;
    QString file(const QString& relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
};

// Sets a folder's times a minute back, as when nothing in it changed for a
// while: from then on its listing is kept, while it keeps those times.
// Fails the test where the times cannot be set.
void settleFolderTimes(const QString& folder);

QByteArray readAll(const QString& path);

// The sample course as "tamsel-sample OUT --quick" builds it, built once for
// all test processes of this build folder (in "test-sample" there, again
// when the builder is newer; processes that ask at the same time wait for
// the one building it). For tests that only read it. Empty, with the
// builder's output in *error, when it could not be built.
QString sharedSample(QString* error);

// Ink under a rectangle of a picture: the share of its pixels far from the
// rectangle's middle lightness (printed text on paper or on a band).
double inkShare(const QImage& page, const QRect& r);

// A picture of one colour, for skins and libraries written by a test.
inline QImage solidImage(int w, int h, QColor c = QColor(40, 80, 120)) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

}  // namespace tamsel::test

namespace tamsel::test {

// Installs a window directory whose launcher is the callback (core tests run
// without the launcher's subsystem); null: the default directory.
void setShowLauncher(std::function<void()> show);
// The volumes the program sees in place of the machine's.
void setFakeVolumes(const QList<VolumeInfo>& volumes);

// Start steps a test scripts: a step it sets replaces the default one.
class ScriptedStartSteps : public StartSteps {
public:
    std::function<void(int16_t editionId)> edition;
    std::function<void()> meaningTexts;
    std::function<void()> shapingTables;
    std::function<int16_t(int16_t buttonSet)> courseMedia;

    void startEdition(int16_t editionId) override;
    void buildMeaningNotFoundTexts() override;
    void loadShapingTables() override;
    int16_t checkCourseMedia(int16_t buttonSet) override;
};
// The test context's scripted start steps, installed at the first call.
ScriptedStartSteps& startSteps();

}  // namespace tamsel::test
