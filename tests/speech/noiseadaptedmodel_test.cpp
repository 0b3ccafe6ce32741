// The model made to expect an utterance's noise (noiseadaptedmodel.h): its
// means file is written in the engine's own format, and with no noise to
// expect the adapted means are the model's own, so that any change a decoder
// on them shows comes from the noise alone.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "media/noiseadaptedmodel.h"
#include "platform/recognizer.h"

using namespace tamsel;

namespace {

class NoiseAdaptedModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Recognizer::installedModels().isEmpty()) GTEST_SKIP() << "no acoustic model installed";
        m_folder = Recognizer::installedModels().first().modelFolder;
        ASSERT_TRUE(m_dir.isValid());
    }
    QString m_folder;
    QTemporaryDir m_dir;
};

TEST_F(NoiseAdaptedModelTest, WithoutNoiseTheWrittenMeansAreTheModelsOwn) {
    QString error;
    const std::optional<GaussianMeans> own = GaussianMeans::read(m_folder + QStringLiteral("/means"), &error);
    ASSERT_TRUE(own) << error.toStdString();
    const NoiseAdaptedModel adapter(MelFrontEnd::fromFeatParams(m_folder + QStringLiteral("/feat.params")));
    // The utterance's mean spectrum (any shape: it is put back and taken out
    // again) and a noise of no power at all.
    NoiseSpectra spectra;
    for (int j = 0; j < 25; ++j) {
        spectra.cleanMean.push_back(18.0 - 0.3 * j + std::sin(j));
        spectra.noise.push_back(-std::numeric_limits<double>::infinity());
    }
    spectra.noisyMean = spectra.cleanMean;
    const QString path = m_dir.filePath(QStringLiteral("means"));
    ASSERT_TRUE(adapter.adapt(*own, spectra).write(path, &error)) << error.toStdString();

    // The engine's reader checks the header, the dimensions and the checksum; so does ours.
    const std::optional<GaussianMeans> back = GaussianMeans::read(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->header, own->header);
    EXPECT_EQ(back->codebooks, own->codebooks);
    EXPECT_EQ(back->streams, own->streams);
    EXPECT_EQ(back->densities, own->densities);
    EXPECT_EQ(back->widths, own->widths);
    ASSERT_EQ(back->values.size(), own->values.size());
    EXPECT_EQ(QFile(path).size(), QFile(m_folder + QStringLiteral("/means")).size());
    size_t off = 0;
    for (size_t i = 0; i < own->values.size(); ++i)
        if (std::abs(back->values[i] - own->values[i]) > 1e-4f * std::max(1.0f, std::abs(own->values[i]))) ++off;
    EXPECT_EQ(off, 0u) << "of " << own->values.size() << " means";
}

TEST_F(NoiseAdaptedModelTest, ABrokenMeansFileIsRefused) {
    QFile own(m_folder + QStringLiteral("/means"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    const QByteArray bytes = own.readAll();
    const auto readBack = [&](const QByteArray& content) {
        const QString path = m_dir.filePath(QStringLiteral("broken"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        QString error;
        const bool read = GaussianMeans::read(path, &error).has_value();
        EXPECT_EQ(read, error.isEmpty());
        return read;
    };
    EXPECT_TRUE(readBack(bytes));
    QByteArray flipped = bytes;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
    const struct {
        const char* what;
        QByteArray content;
    } broken[] = {
        {"cut short", bytes.left(bytes.size() / 2)},
        {"a value changed", flipped},
        {"no header", bytes.mid(3)},
        {"empty", QByteArray()},
    };
    for (const auto& b : broken) EXPECT_FALSE(readBack(b.content)) << b.what;
}

}  // namespace
