// A page change reads the learner's files and the program properties as the
// disk has them at that moment: a notes file added, renamed to another letter
// case or removed between two changes is what the next change shows, also
// when the user folder has not changed for a while before (its listing is
// then kept from one change to the next); the hard-disk folder of the course
// changed in the registry by another program between two changes is where
// the next change reads its page from (the change reads the registry once).
// A notes file, or the media archive's data file, left alone for a while and
// then changed is what the next change shows, also when only its change time
// tells.
#include <QDir>
#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/programproperties.h"
#include "formmainfixture.h"
#include "platform/registry.h"
#include "viewer/pageview.h"

namespace tamsel::test {
namespace {

const QRect kNote(300, 200, 60, 40);  // a solid yellow shape of the learner's on page J5U01L02

QByteArray yellowNote() {
    return serializePageObjects({yellowShape(PFVar, kNote)});
}


class PageChangeFilesTest : public FormMainFixture {
protected:
    void click(int page) {
        PictureButton* button = probeOf(m_form).pageButtons().value(page);
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
    }
    // Whether the second page shows the learner's note, after a click on its button.
    bool noteShownOnSecondPage() {
        click(0);
        click(1);
        EXPECT_EQ(m_form->document().pageName(), "J5U01L02");
        const QImage shown = probeOf(m_form).pictureMain()->grab().toImage();
        const bool listed = !m_form->document().objects().isEmpty();
        const bool painted = shown.pixel(kNote.center()) == kYellow;
        EXPECT_EQ(listed, painted);
        if (!painted) {
            EXPECT_EQ(shown.pixel(kNote.center()), fixturePixel(kNote.center().y(), 30));
        }
        return listed && painted;
    }
    // What the second page shows, by its blue, after a click on its button.
    int secondPageBlue() {
        click(0);
        click(1);
        return qBlue(probeOf(m_form).pictureMain()->grab().toImage().pixel(800, 500));
    }
};

TEST_F(PageChangeFilesTest, ANotesFileAddedRenamedOrRemovedBetweenTwoChangesIsWhatTheNextShows) {
    openBookJ5();
    ASSERT_TRUE(m_form);
    m_form->session().goTo("J5U01L1");
    ASSERT_GE(probeOf(m_form).pageButtons().size(), 2);
    const QString folder = m_program + "Res/default";
    settleFolderTimes(folder);
    EXPECT_FALSE(noteShownOnSecondPage());  // no notes yet: the folder is looked through
    EXPECT_FALSE(noteShownOnSecondPage());

    // Written in another letter case than the page's own name.
    m_dir.write("program/Res/default/j5u01l02.VAR", yellowNote());
    EXPECT_TRUE(noteShownOnSecondPage());
    settleFolderTimes(folder);
    EXPECT_TRUE(noteShownOnSecondPage());

    // Renamed to a third case while the folder stood settled; then settled again.
    ASSERT_TRUE(QFile::rename(folder + "/j5u01l02.VAR", folder + "/J5u01L02.vAr"));
    EXPECT_TRUE(noteShownOnSecondPage());
    settleFolderTimes(folder);
    EXPECT_TRUE(noteShownOnSecondPage());

    // Removed, with the folder's times set back as though it had been a while ago.
    ASSERT_TRUE(QFile::remove(folder + "/J5u01L02.vAr"));
    settleFolderTimes(folder);
    EXPECT_FALSE(noteShownOnSecondPage());

    // A named pipe under the notes' name is no notes file: the change neither
    // waits for a writer nor shows notes.
    const QByteArray pipe = QFile::encodeName(folder + "/J5U01L02.var");
    ASSERT_EQ(::mkfifo(pipe.constData(), 0644), 0);
    EXPECT_FALSE(noteShownOnSecondPage());
    ASSERT_EQ(::unlink(pipe.constData()), 0);

    // Back under the page's exact name.
    m_dir.write("program/Res/default/J5U01L02.var", yellowNote());
    settleFolderTimes(folder);
    EXPECT_TRUE(noteShownOnSecondPage());
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

// The notes file's modification time a minute back (its change time stays now).
void setModifiedBack(const QString& path, const timespec& when) {
    const timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Long enough after a write for the file to count as left alone since.
void waitUntilSettled() {
    QTest::qWait(2200);
}

// A change keeps what it read of a notes file that had been left alone for a
// while, and takes it again while the file shows the same identity and times:
// a file in the page's exact name appearing beside one in another case, a
// file rewritten in place to the same size with its modification time set
// back, and a file removed are what the next change shows.
TEST_F(PageChangeFilesTest, ANotesFileLeftAloneThenChangedOnDiskIsWhatTheNextChangeShows) {
    openBookJ5();
    ASSERT_TRUE(m_form);
    m_form->session().goTo("J5U01L1");
    ASSERT_GE(probeOf(m_form).pageButtons().size(), 2);
    const QString folder = m_program + "Res/default";
    const QRect other(500, 300, 60, 40);
    auto notes = [](const QRect& place) { return serializePageObjects({yellowShape(PFVar, place)}); };
    // Where the second page shows a yellow note after a click on its button.
    auto shownAt = [&](const QRect& place) {
        click(0);
        click(1);
        EXPECT_EQ(m_form->document().pageName(), "J5U01L02");
        return probeOf(m_form).pictureMain()->grab().toImage().pixel(place.center()) == kYellow;
    };
    timespec back{};
    clock_gettime(CLOCK_REALTIME, &back);
    back.tv_sec -= 60;

    // Read in another case while it stood alone; then the page's exact name appears.
    setModifiedBack(m_dir.write("program/Res/default/j5u01l02.VAR", notes(kNote)), back);
    settleFolderTimes(folder);
    waitUntilSettled();
    EXPECT_TRUE(shownAt(kNote));
    EXPECT_TRUE(shownAt(kNote));
    const QString exact = m_dir.write("program/Res/default/J5U01L02.var", notes(other));
    EXPECT_TRUE(shownAt(other));
    EXPECT_FALSE(shownAt(kNote));
    ASSERT_TRUE(QFile::remove(folder + "/j5u01l02.VAR"));

    // Left alone, shown twice; then rewritten in place, as long as before and
    // with the modification time it had: only its change time tells.
    setModifiedBack(exact, back);
    waitUntilSettled();
    EXPECT_TRUE(shownAt(other));
    EXPECT_TRUE(shownAt(other));
    {
        QFile f(exact);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray again = notes(kNote);
        ASSERT_EQ(f.size(), again.size());
        ASSERT_EQ(f.write(again), again.size());
    }
    setModifiedBack(exact, back);
    EXPECT_TRUE(shownAt(kNote));
    EXPECT_FALSE(shownAt(other));

    // Left alone again, then removed.
    waitUntilSettled();
    EXPECT_TRUE(shownAt(kNote));
    ASSERT_TRUE(QFile::remove(exact));
    EXPECT_FALSE(shownAt(kNote));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

// A notes file of several runs' length read again soon after its last
// showing (so read and compared with what was kept of it) is what the next
// change shows: unchanged, changed in its last run only, in a middle run and
// the last, cut short, and made longer.
TEST_F(PageChangeFilesTest, ALongNotesFileChangedInAnyOfItsRunsIsWhatTheNextChangeShows) {
    openBookJ5();
    ASSERT_TRUE(m_form);
    m_form->session().goTo("J5U01L1");
    ASSERT_GE(probeOf(m_form).pageButtons().size(), 2);
    const QRect first(500, 300, 60, 40);
    const QRect second(kNote);
    // Hundreds of notes (600 are about 730 KB, read 128 KB at a time):
    // small ones in the page's corner, and marker notes at the places given.
    struct Marker {
        int at;
        QRect place;
    };
    auto notes = [](int count, std::initializer_list<Marker> markers) {
        QVector<PageObject> list(count, yellowShape(PFVar, QRect(4, 4, 6, 6)));
        for (const Marker& m : markers) list[m.at] = yellowShape(PFVar, m.place);
        return serializePageObjects(list);
    };
    // Whether the second page shows a marker at place, after a click on its
    // button; it lists every note of the file's `count`.
    auto shownAt = [&](const QRect& place, qsizetype count) {
        click(0);
        click(1);
        EXPECT_EQ(m_form->document().pageName(), "J5U01L02");
        const auto& objects = m_form->document().objects();
        EXPECT_EQ(std::count_if(objects.begin(), objects.end(),
                                [](const PageObject& o) { return o.FileType == PFVar; }),
                  count);
        return probeOf(m_form).pictureMain()->grab().toImage().pixel(place.center()) == kYellow;
    };
    const struct {
        const char* step;
        QByteArray bytes;
        bool atFirst, atSecond;
    } steps[] = {
        {"the marker last, at the first place", notes(600, {{599, first}}), true, false},
        {"the same bytes written again", notes(600, {{599, first}}), true, false},
        {"the marker moved within the last run", notes(600, {{599, second}}), false, true},
        {"the marker in a middle run, the last note a small one again", notes(600, {{300, first}}), true,
         false},
        {"cut before the marker", notes(300, {}), false, false},
        {"longer, the marker after all the notes before", notes(700, {{699, second}}), false, true},
        {"the first run changed alone", notes(700, {{0, first}, {699, second}}), true, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        m_dir.write("program/Res/default/J5U01L02.var", s.bytes);
        const qsizetype count = s.bytes.size() / PageObject::kRecordSize;
        EXPECT_EQ(shownAt(first, count), s.atFirst);
        EXPECT_EQ(shownAt(second, count), s.atSecond);  // (read again: its bytes compared with the kept ones)
    }
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

// The page pictures of book J5 again under root, each page's blue 100 higher.
void writeOtherCopy(TempDir& dir, const QString& folder) {
    JoinedArchiveWriter media;
    for (FixturePage page : kFixturePages) {
        page.blue += 100;
        media.addMember(QString::fromLatin1(page.name), fixturePageBitmap(page));
    }
    dir.write(folder + "/123.tzh/J5/Index.idx", {});
    const QString root = dir.path() + "/" + folder + "/";
    ASSERT_TRUE(media.write(root + "123.tzh/J5/Index.idx", root + "123.tzh/J5/joined.dlx"));
}

// Book J5's page pictures, each page's blue `more` higher, packed with the
// same cuts whatever the blue (so the index is the same byte for byte).
void packPages(const QString& folder, int more) {
    JoinedWriterOptions options;
    options.seed = 7;
    JoinedArchiveWriter media(options);
    for (FixturePage page : kFixturePages) {
        page.blue += more;
        media.addMember(QString::fromLatin1(page.name), fixturePageBitmap(page));
    }
    QDir().mkpath(folder);
    ASSERT_TRUE(media.write(folder + "Index.idx", folder + "joined.dlx"));
}

// Writes from's bytes over the file at path, in place (the same file, as
// long as before).
void overwriteInPlace(const QString& path, const QString& from) {
    const QByteArray bytes = readAll(from);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.size(), bytes.size());
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A change keeps the page picture's bytes it read from the media archive
// while the archive's data file had been left alone: the data file rewritten
// in place, as long as before and with its modification time set back, under
// an index that stays the same byte for byte, is what the next change shows.
TEST_F(PageChangeFilesTest, TheMediaArchiveRewrittenInPlaceIsWhatTheNextChangeShows) {
    const QString media = m_cd + "123.tzh/J5/";
    packPages(m_dir.path() + "/first/", 0);
    packPages(m_dir.path() + "/second/", 100);
    ASSERT_EQ(readAll(m_dir.path() + "/first/Index.idx"), readAll(m_dir.path() + "/second/Index.idx"));
    overwriteInPlace(media + "Index.idx", m_dir.path() + "/first/Index.idx");
    overwriteInPlace(media + "joined.dlx", m_dir.path() + "/first/joined.dlx");
    timespec back{};
    clock_gettime(CLOCK_REALTIME, &back);
    back.tv_sec -= 60;
    setModifiedBack(media + "joined.dlx", back);
    openBookJ5();
    ASSERT_TRUE(m_form);
    m_form->session().goTo("J5U01L1");
    ASSERT_GE(probeOf(m_form).pageButtons().size(), 2);
    waitUntilSettled();
    EXPECT_EQ(secondPageBlue(), 30);
    EXPECT_EQ(secondPageBlue(), 30);
    overwriteInPlace(media + "joined.dlx", m_dir.path() + "/second/joined.dlx");
    setModifiedBack(media + "joined.dlx", back);
    EXPECT_EQ(secondPageBlue(), 130);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

TEST_F(PageChangeFilesTest, TheCoursesHardDiskFolderChangedByAnotherProgramIsReadByTheNextChange) {
    writeOtherCopy(m_dir, "copy");
    const QString copy = m_dir.path() + "/copy/";
    openBookJ5();
    ASSERT_TRUE(m_form);
    m_form->session().goTo("J5U01L1");
    ASSERT_GE(probeOf(m_form).pageButtons().size(), 2);
    EXPECT_EQ(secondPageBlue(), 30);

    // Another program (the developer tool) writes the properties' hive.
    Registry other;
    other.setRoot(appContext().registry().root());
    const QString key = ProgramPropertiesKey(startup().gEditionId);
    auto setProperty = [&](const char* name, const QString& value) {
        ASSERT_TRUE(other.write(Hive::CurrentUser, key, QString::fromLatin1(name), value));
    };
    setProperty(ProgramProperties::kRunFromHard, BoolText(true));
    setProperty(ProgramProperties::kHardPath1, copy);
    EXPECT_EQ(secondPageBlue(), 130);
    EXPECT_EQ(secondPageBlue(), 130);
    setProperty(ProgramProperties::kHardPath1, m_cd);
    EXPECT_EQ(secondPageBlue(), 30);
    setProperty(ProgramProperties::kHardPath1, copy);
    EXPECT_EQ(secondPageBlue(), 130);
    // Off again: the course stays where it was last found.
    setProperty(ProgramProperties::kRunFromHard, BoolText(false));
    setProperty(ProgramProperties::kHardPath1, m_cd);
    EXPECT_EQ(secondPageBlue(), 130);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

}  // namespace
}  // namespace tamsel::test
