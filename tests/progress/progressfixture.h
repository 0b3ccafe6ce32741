#pragma once
// A program folder of its own for each progress test: edition constants,
// the "default" user's folder, message boxes answered by a script and
// recorded, and helpers to snapshot a folder tree byte for byte.
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <gtest/gtest.h>

#include "core/appcontext.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "core/plainmessage.h"
#include "progresstemplate.h"
#include "testsupport.h"

namespace tamsel::test {

class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setAppDataFolder(m_appData.path());
        useEdition(21);
        scripted::messageBox().show = [this](const MessageRequest& r) {
            m_messages << r.text;
            MessageButtonPressed(m_messageAnswer, false, r.optionName);
        };
        scripted::plainMessages().answer = [this](const PlainMessage& m) {
            m_plain << m.text;
            return m.buttons == PlainButtons::YesNo ? m_plainYesNo : kPlainOk;
        };
    }
    void TearDown() override {
        scripted::messageBox().show = {};
        scripted::plainMessages().answer = {};
        setAppDataFolder({});
    }

    void useEdition(int id, int pack = 0) {
        applyEditionConstants(id, pack);
        edition().gProgramFolder = toWindowsPath(m_program.path()) + "\\";
        startup().gUserName = "default";
        QDir().mkpath(res() + "/default");
    }
    QString res() const { return m_program.path() + "/Res"; }
    QString userFolder(const QString& name) const { return res() + "/" + name; }

    // Every file under a folder with its bytes (hidden ones included).
    static QMap<QString, QByteArray> snapshot(const QString& folder) {
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString key = QDir(folder).relativeFilePath(path);
            files.insert(key, it.fileInfo().isDir() ? QByteArray("<dir>") : readAll(path));
        }
        return files;
    }

    TempDir m_program;
    TempDir m_appData;
    QStringList m_messages;   // skinned boxes
    QStringList m_plain;      // plain boxes
    int m_messageAnswer = 0;  // button index: 0 OK, 1 Cancel
    int m_plainYesNo = kPlainNo;
};

}  // namespace tamsel::test
