// The profile in the progress document and the profile window: the profile
// created on first opening, the e-mail rule, the key filters, saving, the
// export, and a damaged document that must never be saved over.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/xmldocument.h"
#include "progress/formsendinfo.h"
#include "progress/filechooser.h"
#include "progress/profile.h"
#include "progress/progressstore.h"
#include "progressfixture.h"

using namespace tamsel;

namespace {

// The tests drive the real profile window with a chooser that hands back a preset path instead of
// opening a dialog. Text goes into the window's boxes, a save or export is called, and the result
// is read from disk, while refusals are read from the message lists of the base fixture. The
// fixture writes a fresh template document for the user before each test, so a test that needs a
// damaged or absent file must change it itself.
class ScriptedChooser : public FileChooser {
public:
    QString saveFileName(QWidget*, const QString&, const QString& suggested) override {
        this->suggested = suggested;
        return save;
    }
    QString openFileName(QWidget*, const QString&) override { return {}; }
    QString save, suggested;
};

class Profile : public test::ProgressFixture {
protected:
    // Order matters: useEdition sets the user name back to "default", so "Maryam" is assigned
    // after it. The folder written to and m_file must both use that name.
    void SetUp() override {
        ProgressFixture::SetUp();
        useEdition(10, 7);
        startup().gUserName = "Maryam";
        m_program.write("Res/Maryam/Book1.xml", sample::progressTemplate("MorrowgateBook1XmlFileVer1.0"));
        m_file = userFolder("Maryam") + "/Book1.xml";
    }
    // Reloads the file on each call, so it sees what was saved and not what the window holds. Any
    // count but one comes back as text such as "<2 nodes>", so a missing or doubled element cannot
    // pass for an empty one.
    QString info(const char* child) const {
        XmlDocument doc;
        doc.load(m_file);
        const auto nodes = doc.selectNodes(QString("/*/Info/") + child);
        return nodes.size() == 1 ? nodes.first().text() : QString("<%1 nodes>").arg(nodes.size());
    }
    QString m_file;
};

TEST_F(Profile, FirstOpeningCreatesTheProfileAndSaveFillsIt) {
    ScriptedChooser chooser;
    FormSendInfo form(chooser);
    form.load();
    EXPECT_EQ(form.textusername()->text(), "Maryam");
    EXPECT_EQ(info("UserName"), "Maryam");
    for (const char* child : {"Name", "Family", "Telephone", "Mobile", "email"})
        EXPECT_EQ(info(child), "") << child;

    struct Step {
        const char* name;
        const char* family;
        const char* email;
        const char* message;
    } steps[] = {
        {" ", "Karimi", "m@x.ir", "Please Fill 'Name' Box"},
        {"Maryam", "", "m@x.ir", "Please Fill 'Family' Box"},
        {"Maryam", "Karimi", "m@xir", "Invalid email format"},
    };
    // Each step has exactly one bad field, so the message shows which check refused the save. A
    // name of one space counts as unfilled. takeLast removes the message, leaving the list clear
    // for the next step.
    for (const Step& s : steps) {
        form.TextName()->setText(s.name);
        form.TextFamily()->setText(s.family);
        form.Textemail()->setText(s.email);
        EXPECT_FALSE(form.Saveinformation());
        EXPECT_EQ(m_messages.takeLast(), s.message);
    }
    // Name and family still hold the good values of the last step, so the address alone needed
    // replacing.
    form.Textemail()->setText("m.karimi@mail.ir");
    form.TextTelephone()->setText("0211234");
    EXPECT_TRUE(form.Saveinformation());
    EXPECT_EQ(info("Name"), "Maryam");
    EXPECT_EQ(info("email"), "m.karimi@mail.ir");
    EXPECT_EQ(info("Telephone"), "0211234");

    FormSendInfo again(chooser);
    again.load();  // nothing is added twice
    EXPECT_EQ(info("Family"), "Karimi");
    EXPECT_EQ(again.TextFamily()->text(), "Karimi");
}

TEST(ProfileRules, EmailFormat) {
    // The table pins the rule as it stands: "ab.cd" passes without an @, "a@b" has no dot and
    // fails, and a trailing space is refused.
    struct {
        const char* address;
        bool passes;
    } cases[] = {
        {"a@b", false}, {"@a.b", false},    {"a.b@", false}, {".a@b.c", false},      {"a@b@c.d", false},
        {"", false},    {"a b@c.d", false}, {"ab.cd", true}, {"a_b+c-d@x.ir", true}, {"a@b.c ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckEmailFormat(c.address), c.passes) << c.address;
    EXPECT_FALSE(CheckEmailFormat(QString::fromUtf8("م@x.ir")));
    // The filter returns the code it was given to accept a key and 0 to refuse it; 8 is Backspace.
    EXPECT_EQ(FilterLetter('a'), 'a');
    EXPECT_EQ(FilterLetter(8), 8);
    EXPECT_EQ(FilterLetter(0x645), 0);
}

TEST_F(Profile, TelephoneTakesDigitsAndEditingKeys) {
    ScriptedChooser chooser;
    FormSendInfo form(chooser);
    form.load();
    form.show();
    // Typed as key events so that the filter runs, which setText would bypass. The letter and the
    // dash are dropped without a message, unlike in the name box below.
    QTest::keyClicks(form.TextTelephone(), "02a1-");
    EXPECT_EQ(form.TextTelephone()->text(), "021");
    QTest::keyClick(form.TextTelephone(), Qt::Key_Backspace);
    EXPECT_EQ(form.TextTelephone()->text(), "02");
    EXPECT_TRUE(m_messages.isEmpty());

    QTest::keyClicks(form.TextName(), "Ali");
    // The event carries the letter as text with key code 0 and is sent directly; sendEvent returns
    // after delivery, so the box can be checked at once.
    QKeyEvent persian(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ع"));
    QApplication::sendEvent(form.TextName(), &persian);
    EXPECT_EQ(form.TextName()->text(), "Ali");
    EXPECT_EQ(m_messages, QStringList{"Just Letters a-z, numbers and signs"});
}

TEST_F(Profile, ExportWritesTheComplementedDocument) {
    ScriptedChooser chooser;
    chooser.save = m_appData.file("RavelinPack2.apc");
    FormSendInfo form(chooser);
    form.load();
    ASSERT_TRUE(form.CmdExport_Click());  // unchanged: no question
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(chooser.suggested, "RavelinPack2.apc");
    EXPECT_EQ(ComplementBytes(test::readAll(chooser.save)), test::readAll(m_file));

    // The backup goes too, so that it cannot stand in for the working file, and the first export
    // goes so that its absence at the end proves nothing was written.
    QFile::remove(m_file);
    QFile::remove(userFolder("Maryam") + "/Book1_Back.xml");
    QFile::remove(chooser.save);
    EXPECT_FALSE(form.CmdExport_Click());
    EXPECT_EQ(m_plain.last(), "There is no progress file to export.");
    EXPECT_FALSE(QFile::exists(chooser.save));
}

TEST_F(Profile, DamagedDocumentWithoutBackupIsLeftAlone) {
    // Neither tag is closed, so the text does not parse. No earlier load has made a backup to
    // recover from.
    const QByteArray damaged = "<MorrowgateBook1XmlFileVer1.0><Unit01>";
    m_program.write("Res/Maryam/Book1.xml", damaged);
    ScriptedChooser chooser;
    FormSendInfo form(chooser);
    form.load();
    EXPECT_FALSE(form.documentLoaded());
    // All three fields are valid, so the refusal comes from the document that failed to load and
    // not from a field check.
    form.TextName()->setText("Maryam");
    form.TextFamily()->setText("Karimi");
    form.Textemail()->setText("m@x.ir");
    EXPECT_FALSE(form.Saveinformation());
    EXPECT_EQ(test::readAll(m_file), damaged);
}

}  // namespace
