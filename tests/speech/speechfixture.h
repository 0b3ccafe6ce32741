#pragma once
// Shared set-up of the speaking windows' tests: a program folder with the
// default user's folder, a private temporary folder, message boxes answered
// and recorded, modal windows seen by a runner the test sets, a source of
// scripted recognizers and a playback that records what it was asked.
#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>

#include "core/appcontext.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "fakerecognizer.h"
#include "speech/speechservices.h"
#include "testsupport.h"

namespace tamsel::test {

class FakeSource : public RecognizerSource {
public:
    std::unique_ptr<Recognizer> create() override {
        ++made;
        auto r = std::make_unique<FakeRecognizer>();
        last = r.get();
        return r;
    }
    QPointer<FakeRecognizer> last;
    int made = 0;
};

class FakePlayback : public SpeechPlayback {
public:
    struct Call {
        QString path;
        int from;
        int to;
        bool wait;
    };
    void PlayaFile(const QString& path, int from, int to, bool wait) override {
        calls.append({path, from, to, wait});
        if (during) during();
    }
    QString dialogueSound(const QString& wave) override { return QStringLiteral("/sounds/") + wave; }
    QList<Call> calls;
    std::function<void()> during;  // runs while a sound "plays"
};

class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(m_dir.file(QStringLiteral("program/Res/default")));
        QDir().mkpath(m_dir.file(QStringLiteral("temp")));
        edition().gProgramFolder = toWindowsPath(m_dir.file(QStringLiteral("program")) + QLatin1Char('/'));
        startup().gUserName = QStringLiteral("default");
        startup().gTempFolder = toWindowsPath(m_dir.file(QStringLiteral("temp")) + QLatin1Char('/'));
        scripted::messageBox().show = [this](const MessageRequest& r) {
            messages << r.text;
            // The button that gives the answer: OK, Cancel, then Delete.
            MessageButtonPressed(answer == kResultOk ? 0 : answer == kResultCancel ? 1 : 2, false, QString());
        };
    }
    void TearDown() override {
        scripted::messageBox().show = {};
        scripted::modality().runner = {};
    }
    QString userFolder() const { return m_dir.file(QStringLiteral("program/Res/default")); }
    QString userFile(const QString& name) const { return userFolder() + QLatin1Char('/') + name; }
    QString tempFile(const QString& name) const { return m_dir.file(QStringLiteral("temp/") + name); }
    SpeechServices services() {
        SpeechServices s;
        s.recognizers = &source;
        s.playback = &playback;
        s.options = &appContext().options();
        return s;
    }

    TempDir m_dir;
    FakeSource source;
    FakePlayback playback;
    QStringList messages;
    int16_t answer = kResultOk;
};

}  // namespace tamsel::test
