#pragma once
// A small edition-21 installation written for the test, and the page window
// opened on it as the "Upper Intermediate" book button opens it (the launcher's
// own book steps fill the course state). Layout under the temporary folder:
//   program/Res/dll/Halbrek3.dll    the skin pictures at their sample sizes
//   program/Res/UNI/index.COX, Joined.COD   object files (inverted archive)
//   program/Res/default/param1.def  the learner's defaults
//   cd1/123.tzh/J5/Index.idx, joined.dlx    the page pictures of book J5
// Each page picture is a lossless bitmap whose row y has the colour
// (y % 256, y / 256, page's blue), so a pixel tells which page and which row
// the viewport shows. Message boxes are recorded and answered OK; the
// launcher hooks are recorded.
#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>

#include "controls/picturebutton.h"
#include "core/appcontext.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/joinedarchivewriter.h"
#include "core/messagebox.h"
#include "core/options.h"
#include "core/skin.h"
#include "core/startup.h"
#include "launcher/bookactions.h"
#include "pewriter.h"
#include "platform/winpath.h"
#include "testsupport.h"
#include "viewer/formmainprobe.h"
#include "viewer/pageobject.h"

namespace tamsel::test {

struct FixturePage {
    const char* name;
    int width, height;
    int blue;  // tells the pages apart
};

// Book J5: the start page, unit 01 with parts L (tall, wide, small page), R
// and W, unit 02 and the last unit 15.
inline const FixturePage kFixturePages[] = {
    {"J5UAAq01", 908, 562, 10},  {"J5U01L01", 908, 1300, 20}, {"J5U01L02", 1400, 562, 30},
    {"J5U01L03", 600, 400, 40},  {"J5U01R01", 908, 800, 50},  {"J5U01W01", 908, 900, 60},
    {"J5U01W02", 908, 700, 70},  {"J5U02L01", 908, 900, 80},  {"J5U15L01", 908, 900, 90},
    {"J5U15W01", 908, 700, 100},
};

inline QRgb fixturePixel(int y, int blue) {
    return qRgb(y % 256, y / 256, blue);
}

inline int fixtureBlue(const QString& pageName) {
    for (const FixturePage& p : kFixturePages)
        if (pageName == QLatin1String(p.name)) return p.blue;
    return -1;
}

// A solid yellow shape over place: the book's (PFCon) or the learner's (PFVar).
const QRgb kYellow = qRgb(255, 255, 0);
inline PageObject yellowShape(uint8_t fileType, const QRect& place) {
    PageObject shape;
    shape.FileType = fileType;
    shape.Type = otshape;
    shape.Left = place.left(), shape.Top = place.top(), shape.Right = place.right() + 1,
    shape.bottom = place.bottom() + 1;
    shape.Solid = -1;
    shape.Color = 65535;
    shape.BackColor = 65535;
    shape.Font.FontName = "Arial";
    shape.Font.FontSize = 8;
    return shape;
}

// The page window's pictures of the wide layout, plus a hover strip.
inline QMap<QString, QImage> pageWindowPictures() {
    QMap<QString, QImage> p;
    p["Mainform_BackGroundBig"] = solidImage(1024, 768, QColor(20, 50, 90));
    auto button = [&](const QString& base, QSize s, const QStringList& states) {
        for (const QString& st : states) p[base + st] = solidImage(s.width(), s.height());
    };
    button("MainForm_Header_exit_", {27, 24}, {"up", "Down"});
    button("MainForm_Header_min_", {21, 24}, {"up", "Down"});
    button("MainForm_Header_Dictionary_", {100, 24}, {"Up", "Down", "Move"});
    button("Mainform_GroupButton_Group_", {96, 26}, {"up", "Down", "Move"});
    button("Mainform_pagenumber_", {26, 22}, {"Up", "Down"});
    button("MainForm_OtherButton_showanswer_", {120, 30}, {"Up", "down"});
    button("Mainform_OtherButton_Units_Prev_", {30, 30}, {"Up", "Down"});
    button("Mainform_OtherButton_Units_", {70, 30}, {"up", "Down", "Move"});
    button("Mainform_OtherButton_Units_Next_", {30, 30}, {"up", "Down"});
    // The annotation tools and Print at the sample's size.
    for (const char* tool :
         {"text_", "memo_", "check_", "boxFill_", "box_", "Line_", "Mic_", "Def_", "Print_"})
        button(QString("MainForm_applicationButton_") + tool, {36, 36}, {"up", "Up", "Down", "Move"});
    p["MainForm_HyperText_vscroll_backgroundBig"] = solidImage(17, 562);
    p["MainForm_HyperText_vscroll_tomb"] = solidImage(17, 40);
    for (const char* n : {"MainForm_HyperText_vscroll_Top_UP", "MainForm_HyperText_vscroll_Top_Down",
                          "MainForm_HyperText_vscroll_Bottom_Up", "MainForm_HyperText_vscroll_Bottom_Down"})
        p[n] = solidImage(17, 17);
    p["MainForm_HyperText_Hscroll_backgroundBig"] = solidImage(904, 17);
    p["MainForm_HyperText_Hscroll_tomb"] = solidImage(40, 17);
    // the audio position bar's track (the bar takes its size)
    p["MainForm_Aduio_Hscroll_background"] = solidImage(180, 14);
    for (const char* n : {"MainForm_HyperText_Hscroll_Left_UP", "MainForm_HyperText_Hscroll_Left_Down",
                          "MainForm_HyperText_Hscroll_Right_Up", "MainForm_HyperText_Hscroll_Right_Down"})
        p[n] = solidImage(17, 17);
    for (int i = 1; i <= 11; ++i) p[QStringLiteral("Mainform_Morrowgate%1").arg(i)] = solidImage(160, 24);
    // A sound icon and its hover strip of three frames (red, green, blue).
    p["Sound_Icon"] = solidImage(24, 24, Qt::white);
    QImage strip(24, 72, QImage::Format_RGB32);
    for (int f = 0; f < 3; ++f)
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                strip.setPixel(x, f * 24 + y,
                               f == 0   ? qRgb(255, 0, 0)
                               : f == 1 ? qRgb(0, 255, 0)
                                        : qRgb(0, 0, 255));
    p["Sound_Icon_Move"] = strip;
    // Strips of eight and four frames whose frame f is grey level 10 * (f + 1).
    for (int frames : {8, 4}) {
        const QString name = frames == 8 ? "Eight_Icon" : "Four_Icon";
        p[name] = solidImage(10, 10, Qt::white);
        QImage s(10, 10 * frames, QImage::Format_RGB32);
        for (int f = 0; f < frames; ++f)
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x)
                    s.setPixel(x, f * 10 + y, qRgb(10 * (f + 1), 10 * (f + 1), 10 * (f + 1)));
        p[name + "_Move"] = s;
    }
    p["Uneven_Icon"] = solidImage(10, 24, Qt::white);
    p["Uneven_Icon_Move"] = solidImage(10, 60, Qt::white);  // two whole frames and a half
    return p;
}

// "Help.dll": the hover help pictures.
inline QMap<QString, QImage> helpPictures() {
    return {{"HelpUnits", solidImage(200, 80, QColor(250, 240, 200))},
            {"ShowHelpNo_up", solidImage(34, 24)},
            {"ShowHelpNo_Down", solidImage(34, 24)},
            {"ShowHelpYes_up", solidImage(34, 24)},
            {"ShowHelpYes_Down", solidImage(34, 24)},
            {"ShowHelpText", solidImage(40, 24)}};
}

inline QByteArray fixturePageBitmap(const FixturePage& page) {
    QImage img(page.width, page.height, QImage::Format_RGB32);
    for (int y = 0; y < page.height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < page.width; ++x) line[x] = fixturePixel(y, page.blue);
    }
    return tools::encodeBmpFile(img);
}

// Counts what the page window asks of the launcher.
class LauncherCounter : public WindowDirectory {
public:
    LauncherCounter(int& shown, int& unloaded) : m_shown(shown), m_unloaded(unloaded) {}
    void showLauncher() override { ++m_shown; }
    void unloadLauncher() override { ++m_unloaded; }

private:
    int& m_shown;
    int& m_unloaded;
};

class FormMainFixture : public ::testing::Test {
protected:
    void SetUp() override {
        writeInstallation();
        startEdition();
        scripted::messageBox().show = [this](const MessageRequest& r) {
            m_messages << r.text;
            MessageButtonPressed(0, false, r.optionName);
        };
        appContext().setWindows(std::make_unique<LauncherCounter>(m_launcherShown, m_launcherUnloaded));
    }

    void TearDown() override {
        if (m_form) {
            m_form->close();
            delete m_form.data();
        }
        QApplication::processEvents();
        scripted::messageBox().show = {};
        FreePictureLibrary();
    }

    virtual void addObjectMembers(JoinedArchiveWriter& writer) {
        // Every unit-01 lesson page has an answer key; the start page has none.
        PageObject key;
        key.FileType = PFCan;
        key.Type = OTTextbox;
        key.Left = 100, key.Top = 100, key.Right = 200, key.bottom = 122;
        key.Text = "eight o'clock";
        for (const char* n : {"J5U01L01", "J5U01L02", "J5U01L03"})
            writer.addMember(QString::fromLatin1(n) + ".Can", serializePageObjects({key}));
    }

    // Sounds and other members of book J5's media archive beside the pages.
    virtual void addMediaMembers(JoinedArchiveWriter&) {}

    void writeInstallation() {
        m_program = m_dir.path() + "/program/";
        m_cd = m_dir.path() + "/cd1/";
        ASSERT_TRUE(tools::writePictureLibraryFile(m_dir.write("program/Res/dll/Halbrek3.dll", {}),
                                                   pageWindowPictures()));
        ASSERT_TRUE(
            tools::writePictureLibraryFile(m_dir.write("program/Res/dll/Help.dll", {}), helpPictures()));
        JoinedArchiveWriter media;
        for (const FixturePage& p : kFixturePages)
            media.addMember(QString::fromLatin1(p.name), fixturePageBitmap(p));
        addMediaMembers(media);
        m_dir.write("cd1/123.tzh/J5/Index.idx", {});
        ASSERT_TRUE(media.write(m_cd + "123.tzh/J5/Index.idx", m_cd + "123.tzh/J5/joined.dlx"));
        JoinedWriterOptions objectOptions;
        objectOptions.inverted = true;
        objectOptions.cutRange = JoinedWriterOptions::CutRange::ObjectFile;
        objectOptions.skipEmpty = true;
        JoinedArchiveWriter objects(objectOptions);
        addObjectMembers(objects);
        m_dir.write("program/Res/UNI/index.COX", {});
        ASSERT_TRUE(objects.write(m_program + "Res/UNI/index.COX", m_program + "Res/UNI/Joined.COD"));
        m_dir.write("program/Res/default/.keep", {});
    }

    // What edition 21's start procedure leaves on a 1,024-pixel screen in hard-disk mode.
    void startEdition() {
        ASSERT_TRUE(applyEditionConstants(21, 300));
        StartupState& s = startup();
        s.gEditionId = 21;
        s.gTempFolder = GetTempFolder();
        s.gJoinedIndexName = "Index.idx";
        s.gJoinedDataName = "joined.dlx";
        s.gUserName = "default";
        s.gScreenWidth = 1024;
        EditionConstants& e = edition();
        e.gPack21 = 300;
        appContext().applicationPath = m_program;
        e.gProgramFolder = AddBackslash(ApplicationPath());
        e.gRunFromCd = false;
        e.gContentRoot = m_cd;
        e.gWideScreen = 1;
        // The fitted window, so that every control stands at its skin place.
        WriteBoolOption("OptionBlackBack", true);
        ASSERT_TRUE(LoadPictureLibrary(m_program + "Res/dll/Halbrek3.dll"));
    }

    // The "Upper Intermediate" button's book steps; true when they lead to the page window.
    bool runBookStepsJ5() {
        const BookTable& table = bookTableFenwhistle();
        const BookEntry* book = bookFor(table, 12);
        EXPECT_TRUE(book && QString::fromLatin1(book->code) == "J5");
        if (!book) return false;
        BookServices services;
        services.locateMedia = [](int) { return 0; };
        services.showUsers = [] {};
        const BookOutcome outcome = openBook(table, *book, services);
        EXPECT_EQ(outcome, BookOutcome::OpenPageWindow);
        return outcome == BookOutcome::OpenPageWindow;
    }

    // The book steps, then the page window.
    FormMain* openBookJ5(PageWindowServices pageServices = {}) {
        runBookStepsJ5();
        m_form = FormMain::openOnCurrentCourse(appContext(), 0, std::move(pageServices));
        return m_form;
    }

    // The book steps, then the page window as the window directory opens it
    // (the one on screen); null when none is.
    FormMain* openBookJ5ThroughDirectory() {
        m_form = nullptr;
        if (!runBookStepsJ5()) return nullptr;
        appContext().windows().openPageWindow(bookStartPlace());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<FormMain*>(w); form && !form->isHidden()) m_form = form;
        return m_form;
    }

    QString userFile(const QString& name) const { return m_program + "Res/default/" + name; }

    QStringList visibleCaptions(const QVector<PictureButton*>& buttons) const {
        QStringList captions;
        for (PictureButton* b : buttons)
            if (b && !b->isHidden()) captions << b->caption();
        return captions;
    }

    TempDir m_dir;
    QString m_program, m_cd;
    QPointer<FormMain> m_form;
    QStringList m_messages;
    int m_launcherShown = 0;
    int m_launcherUnloaded = 0;
};

}  // namespace tamsel::test
