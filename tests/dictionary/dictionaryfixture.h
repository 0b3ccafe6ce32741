#pragma once
// A test's own copy of the sample dictionary (tones for sounds) with the
// program's state pointing at it: content root, program folder, temporary
// folder, shaping tables and the not-found texts.
#include <gtest/gtest.h>

#include <QDir>

#include "core/globals.h"
#include "core/persianshaping.h"
#include "core/shapingtabledata.h"
#include "dictionary/dictionary.h"
#include "platform/winpath.h"
#include "sampledictionary.h"
#include "testsupport.h"

namespace tamsel::test {

class DictionaryFixture : public ::testing::Test {
protected:
    void SetUp() override { build(sample::sampleDictionaryContent(true)); }

    void build(const sample::DictionaryContent& content) {
        QDir().mkpath(m_dir.file("content"));
        QDir().mkpath(m_dir.file("program"));
        QDir().mkpath(m_dir.file("temp"));
        QString error;
        ASSERT_TRUE(sample::writeDictionary(content, m_dir.file("content"), m_dir.file("program"), &error))
            << error.toStdString();
        startup().gShapingTables = defaultShapingTables();
        BuildMeaningNotFoundTexts();
        startup().gTempFolder = m_dir.file("temp") + "/";
        startup().gEditionId = 21;
        startup().gUserName = "default";
        edition().gContentRoot = m_dir.file("content") + "/";
        edition().gProgramFolder = m_dir.file("program") + "/";
        edition().gEditionCode = "J1";
    }

    QString content(const QString& relative) const { return m_dir.file("content/123.tzh/" + relative); }
    QString indexFile(const char* name) const { return content(QStringLiteral("DATA/Index/v/") + name); }
    Dictionary dictionary() const { return Dictionary(DictionaryFiles::fromGlobals()); }

    TempDir m_dir;
};

}  // namespace tamsel::test
