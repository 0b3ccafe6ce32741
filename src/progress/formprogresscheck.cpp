/*
 * Shows a progress document as bars, a pie and a legend, chosen through unit tabs and section
 * tabs. The constructor builds the widgets and may start reading ahead; load() must follow, as it
 * fills m_doc and creates the unit tabs. A unit click rebuilds the section tabs and passes on to a
 * section click, which lets ReportCharts fill m_bars, m_pie and m_legend; the views redraw when
 * the charts change. Both handlers share m_currentUnitTab and m_currentSectionTab, which decide
 * what is drawn. The document's backup is written after the first paint, at the latest in the
 * destructor.
 */
#include "progress/formprogresscheck.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/skin.h"
#include "platform/logger.h"
#include "progress/chartview.h"
#include "progress/filechooser.h"
#include "progress/progressstore.h"

namespace tamsel {

namespace {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
const QColor kWindowColor(24, 52, 84);
const QColor kLegendColor(41, 97, 164);
const QColor kProfileColor(32, 69, 110);

// The page window's part tags that open a section directly.
struct PartSection {
    const char* tag;
    int section;
};
// The section is a position in the tab row, not a letter: "F" opens the third tab. Other tags
// leave the first one.
constexpr PartSection kPartSections[] = {{"L", 0}, {"S", 1}, {"F", 2}, {"W", 3}};

// The element is the tag read below the root's Info element. buildWindow and FillInfo both count
// to 6, so a new row needs a change in both loops.
struct ProfileRow {
    const char* caption;
    const char* element;
};
// In the order the rows stand in the box; FillInfo reads them in its own order.
constexpr ProfileRow kProfileRows[] = {{"User:", "UserName"}, {"Name:", "Name"},     {"Family:", "Family"},
                                       {"E-mail:", "email"},  {"Tel:", "Telephone"}, {"Mobile:", "Mobile"}};

QString partCaption(const QString& letter) {
    for (const LessonPart& p : course().gLessonParts)
        if (p.Letter.compare(letter, Qt::CaseInsensitive) == 0 && !p.Caption.isEmpty()) return p.Caption;
    return letter;
}

QFont boldFont(double points) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// SetTabButton replaces the text "#c9d6e6" in this sheet to recolour the Sounds tab, so the colour
// has to be spelled the same in both places.
QString tabStyle(bool unitRow) {
    const char* face = unitRow ? "#2d5f94" : "#c9d6e6";
    const char* text = unitRow ? "white" : "black";
    return QStringLiteral(
               "QPushButton{background:%1;color:%2;border:1px solid #0d2238;border-top-left-radius:6px;"
               "border-top-right-radius:6px;padding:2px 8px;}"
               "QPushButton:checked{background:#f0c419;color:black;}"
               "QPushButton:hover:!checked{background:#4a7fb8;color:white;}")
        .arg(QLatin1String(face), QLatin1String(text));
}

}  // namespace

FormProgressCheck::FormProgressCheck(Variant variant, FileChooser& chooser, const QString& pressedPartTag,
                                     const QString& unitCode, QWidget* parent)
    : QDialog(parent),
      m_variant(variant),
      m_chooser(chooser),
      m_pressedPartTag(pressedPartTag),
      m_unitCode(unitCode) {
    // The document is read and parsed while the window builds itself.
    if (!edition().gProgressFile.isEmpty())
        m_readAhead = std::make_unique<ProgressReadAhead>(edition().gProgressFile);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(variant == Variant::Pack ? QStringLiteral("FormProgressCheck")
                                           : QStringLiteral("FormProgressCheck2"));
    buildWindow();
}

// Writes before the members go, so a pending backup is not lost. The root tag is put back only if
// load() has saved one; otherwise an empty saved tag would replace the global one.
FormProgressCheck::~FormProgressCheck() {
    m_backup.write();  // a window closed before it was painted, or a write still running
    // Form_Unload: an import changed the root tag only for this window.
    if (m_rootSaved) edition().gProgressRootTag = m_savedRootTag;
}

void FormProgressCheck::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
}

void FormProgressCheck::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The report is on screen before the backup's write begins, and the
    // write and its flushes (which take longer the longer the document is)
    // keep the window from nothing: they run on a thread of their own.
    if (!m_backup.pending() || m_backupScheduled) return;
    // Paint events come again and again; the flag lets only the first one with a pending backup
    // start a timer, which fires after this event has been handled.
    m_backupScheduled = true;
    QTimer::singleShot(0, this, [this] { m_backup.writeInBackground(); });
}

void FormProgressCheck::buildWindow() {
    setFixedSize(kWindowWidth, kWindowHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    const QImage background = LoadResourcePicture(QStringLiteral("GraphGraphbackground"));
    if (!background.isNull()) {
        // The size must be final before the widgets are placed, since the close button is set
        // against width().
        setFixedSize(background.size());
        pal.setBrush(QPalette::Window, QPixmap::fromImage(background));
    } else {
        pal.setColor(QPalette::Window, kWindowColor);
    }
    setPalette(pal);

    // The views are child widgets and so are destroyed after the members m_bars and m_pie; they
    // hold the charts through a QPointer, which is null by then.
    m_barView = new ChartView(&m_bars, this);
    m_barView->setGeometry(0, 167, 789, 597);
    m_pieView = new ChartView(&m_pie, this);
    m_pieView->setGeometry(792, 306, 218, 297);
    m_pie.setBackdropColor(kProfileColor);

    // Profile box.
    m_profileBox = new QWidget(this);
    m_profileBox->setGeometry(792, 124, 217, 177);
    m_profileBox->setAutoFillBackground(true);
    QPalette boxPal = m_profileBox->palette();
    boxPal.setColor(QPalette::Window, kProfileColor);
    m_profileBox->setPalette(boxPal);
    for (int i = 0; i < 6; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(kProfileRows[i].caption), m_profileBox);
        caption->setFont(boldFont(9.75));
        caption->setStyleSheet(QStringLiteral("color: rgb(224,224,224);"));
        caption->setGeometry(4, 4 + 28 * i, 52, 25);
        m_profileValues[i] = new QLabel(m_profileBox);
        m_profileValues[i]->setFont(boldFont(9.75));
        m_profileValues[i]->setStyleSheet(QStringLiteral("color: white;"));
        m_profileValues[i]->setGeometry(56, 4 + 28 * i, 156, 25);
    }

    // Legend box.
    m_legendBox = new QWidget(this);
    m_legendBox->setGeometry(792, 607, 220, 133);
    m_legendBox->setAutoFillBackground(true);
    QPalette legendPal = m_legendBox->palette();
    legendPal.setColor(QPalette::Window, kLegendColor);
    m_legendBox->setPalette(legendPal);
    const char* designed[4] = {
        "Correct Answers:", "Wrong Answers:", "Unsolved Questions:", "Total Questions:"};
    // Texts stand in the order correct, wrong, unsolved, total, while the values start with the
    // total: text i belongs to value (i + 1) % 4, so text 2 goes with value 3. The total sits on
    // top at 15 and has no coloured square.
    const int tops[4] = {49, 73, 97, 15};
    const QColor squares[3] = {QColor(0, 255, 0), QColor(255, 0, 0), QColor(255, 255, 0)};
    for (int i = 0; i < 4; ++i) {
        m_legendTexts[i] = new QLabel(QString::fromLatin1(designed[i]), m_legendBox);
        m_legendTexts[i]->setFont(boldFont(8.25));
        m_legendTexts[i]->setStyleSheet(QStringLiteral("color: white;"));
        m_legendTexts[i]->setGeometry(38, tops[i], 124, 20);
        if (i < 3) {
            m_legendSquares[i] = new QWidget(m_legendBox);
            m_legendSquares[i]->setGeometry(12, tops[i], 20, 20);
            m_legendSquares[i]->setStyleSheet(
                QStringLiteral("background: %1; border: 1px solid black;").arg(squares[i].name()));
        }
    }
    // Value labels in the order total, correct, wrong, unsolved.
    const int valueTops[4] = {12, 49, 73, 97};
    for (int i = 0; i < 4; ++i) {
        m_legendValues[i] = new QLabel(m_legendBox);
        m_legendValues[i]->setGeometry(162, valueTops[i], 48, 22);
        m_legendValues[i]->setAlignment(Qt::AlignCenter);
        m_legendValues[i]->setFont(boldFont(8.25));
        m_legendValues[i]->setStyleSheet(
            i == 0 ? QStringLiteral("background: palette(window); color: palette(window-text);"
                                    "border: 1px solid black;")
                   : QStringLiteral("color: white; border: 1px solid white;"));
    }

    m_close = new QPushButton(QStringLiteral("\u2715"), this);
    m_close->setObjectName(QStringLiteral("MyButtons"));
    m_close->setGeometry(width() - 32, 0, 32, 28);
    m_close->setStyleSheet(
        QStringLiteral("QPushButton{background:#8b1a1a;color:white;border:none;font-weight:bold;}"
                       "QPushButton:hover{background:#c62828;}"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);

    // Nothing shows this command; it stays reachable for support staff's builds.
    m_import = new QPushButton(QStringLiteral("Load Data File"), this);
    m_import->setGeometry(792, 96, 109, 25);
    m_import->setVisible(false);
    connect(m_import, &QPushButton::clicked, this, &FormProgressCheck::CmdLoadXMLDateFile_Click);

    // Section tab 0 lives as long as the window: an empty section list keeps its caption.
    m_sectionTabs << makeTab(this, {}, false);
    m_sectionTabs[0]->move(14, 80);
}

QPushButton* FormProgressCheck::makeTab(QWidget* parent, const QString& caption, bool unitRow) {
    auto* tab = new QPushButton(caption, parent);
    // A click flips a checkable button before clicked() is sent, so both tab handlers check the
    // tab again when the current one is clicked.
    tab->setCheckable(true);
    tab->setAutoExclusive(false);
    tab->setFont(boldFont(unitRow ? 9 : 8.5));
    tab->setStyleSheet(tabStyle(unitRow));
    // Measured after the font is set. A unit caption 80 pixels wide gives 104, one of 40 keeps the
    // minimum of 84.
    const int textWidth = tab->fontMetrics().horizontalAdvance(caption) + 24;
    tab->resize(std::max(unitRow ? 84 : 96, textWidth), unitRow ? 40 : 30);
    return tab;
}

// To be run after construction. The unit tabs come before SetControls, which needs m_first and
// m_tabCount, and the root tag is saved before an import can change it.
void FormProgressCheck::load() {
    if (!edition().gProgressFile.isEmpty())
        LoadXMLFile(m_doc, edition().gProgressFile, &m_backup, m_readAhead.get());
    m_readAhead.reset();
    buildUnitTabs();
    m_savedRootTag = edition().gProgressRootTag;
    m_rootSaved = true;
    SetControls();
    FillInfo();
    setWindowOpacity(240.0 / 255.0);
    CenterForm(this);
}

void FormProgressCheck::buildUnitTabs() {
    m_first = int(LeadingNumber(course().gFirstUnit));
    // gUnitCount acts as the number of the last unit: with first unit 5 and a count of 12 the tabs
    // are 5 to 12, which is 12 - 5 + 1 = 8. A first unit beyond the count gives none.
    m_tabCount = m_variant == Variant::Pack ? 4 : std::max(0, int(course().gUnitCount) - m_first + 1);
    qDeleteAll(m_unitTabs);
    m_unitTabs.clear();
    QStringList captions;
    for (int k = 0; k < m_tabCount; ++k) captions << UnitCaption(QStringLiteral("Unit "), m_first + k);
    const QString all = UnitCaption(QStringLiteral("Unit "), m_first) + QLatin1Char('-') +
                        SignedNumberText(course().gUnitCount);
    // The order matters: index m_tabCount is the whole book and m_tabCount + 1 the summary, and
    // CmdTabMain_Click picks the page by these positions.
    captions << all << all + QStringLiteral(" Progress bar");
    for (int k = 0; k < captions.size(); ++k) {
        QPushButton* tab = makeTab(this, captions[k], true);
        connect(tab, &QPushButton::clicked, this, [this, k] { CmdTabMain_Click(k); });
        tab->show();
        m_unitTabs << tab;
    }
    fitUnitTabs();
}

// A book of many units would push the last tabs past the window's right
// edge: the unit tabs then share the room the all-units and summary tabs
// leave, and a tab too narrow for "Unit 12" shows the number alone (its tip
// keeps the whole caption).
void FormProgressCheck::fitUnitTabs() {
    constexpr int kLeft = 14;
    const int room = width() - 2 * kLeft;
    int natural = 0, fixed = 0;
    for (int k = 0; k < m_unitTabs.size(); ++k) {
        natural += m_unitTabs[k]->width();
        if (k >= m_tabCount) fixed += m_unitTabs[k]->width();
    }
    if (natural > room && m_tabCount > 0) {
        // Twelve unit tabs of at least 84 do not fit a room of 996 beside 300 of fixed tabs, so
        // each gets (996 - 300) / 12 = 58.
        const int share = std::max(1, (room - fixed) / m_tabCount);
        for (int k = 0; k < m_tabCount; ++k) {
            QPushButton* tab = m_unitTabs[k];
            const QString whole = tab->text();
            if (tab->fontMetrics().horizontalAdvance(whole) + 16 > share) {
                tab->setToolTip(whole.simplified());
                tab->setText(QString::number(m_first + k));
            }
            tab->resize(share, tab->height());
        }
    }
    int left = kLeft;
    for (QPushButton* tab : m_unitTabs) {
        tab->move(left, 32);
        left += tab->width();
    }
}

ReportCharts FormProgressCheck::charts() const {
    ReportScope scope;
    scope.rootTag = edition().gProgressRootTag;
    scope.firstUnit = m_first;
    scope.unitCount = course().gUnitCount;
    scope.unitTabs = m_tabCount;
    scope.exercisePages = m_exercisePages;
    for (const LessonPart& p : course().gLessonParts)
        if (!p.Letter.isEmpty()) scope.letters << p.Letter;
    return ReportCharts(m_doc, scope);
}

void FormProgressCheck::SetControls() {
    // Turns the unit in the last two characters of the code into a tab index: unit 7 with first
    // unit 5 gives 2. A unit before the first falls to tab 0.
    const int rel = std::max(0, int(LeadingNumber(m_unitCode.right(2))) - m_first);
    m_currentSectionTab = 1;
    m_currentUnitTab = rel != 0 ? 0 : 1;  // the click below always changes tab
    CmdTabMain_Click(rel);
}

// Opens a page by tab position: one unit, the whole book or the summary. The part the learner came
// from selects the section of a unit only when the tab changes; a second click on the same unit
// tab goes to the first section shown.
void FormProgressCheck::CmdTabMain_Click(int index) {
    int section = 0;
    if (index != m_currentUnitTab) {
        if (m_currentUnitTab >= 0 && m_currentUnitTab < m_unitTabs.size())
            m_unitTabs[m_currentUnitTab]->setChecked(false);
        m_currentUnitTab = index;
        if (index >= 0 && index < m_unitTabs.size()) m_unitTabs[index]->setChecked(true);
        for (const PartSection& p : kPartSections)
            if (m_pressedPartTag == QLatin1String(p.tag)) section = p.section;
    } else if (index >= 0 && index < m_unitTabs.size()) {
        m_unitTabs[index]->setChecked(true);
    }
    const ReportCharts reports = charts();
    if (index >= 0 && index < m_tabCount) {
        LegendVisible(true);
        m_bars.setChartType(Chart::Bar2d);
        SetTabButton(reports.sectionsWithExercises(m_first + index));
        // 1000 lies beyond the tabs, so CmdTab_Click neither takes its early return nor unchecks a
        // tab.
        m_currentSectionTab = 1000;  // no section tab is pressed yet
        CmdTab_Click(firstShownSection(section));
    } else if (index == m_tabCount) {
        LegendVisible(true);
        m_bars.setChartType(Chart::Bar2d);
        SetTabButton(reports.sectionsWithExercisesInBook());
        m_currentSectionTab = 1000;
        CmdTab_Click(firstShownSection(0));
    } else if (index == m_tabCount + 1) {
        LegendVisible(true);
        m_bars.setChartType(Chart::Area3d);
        // Set to 1 so that the call with 0 counts as a change. The summary is neither a unit nor
        // the whole book, so that call draws no chart; DrawchartProgressBar does it below.
        m_currentSectionTab = 1;
        CmdTab_Click(0);
        LegendVisible(false);
        clearSectionTabs();
        m_sectionTabs[0]->hide();
        reports.DrawchartProgressBar(reports.scope().letters, m_bars);
        SetBarTexts(m_bars, true);
    }
}

// Tab 0 is kept, because other methods use m_sectionTabs[0] without a test. Deleting at once is
// possible since the callers run from a unit tab, the import button or load(), not from a section
// tab's own click.
void FormProgressCheck::clearSectionTabs() {
    while (m_sectionTabs.size() > 1) delete m_sectionTabs.takeLast();
}

void FormProgressCheck::SetTabButton(const QStringList& letters) {
    clearSectionTabs();
    QPushButton* first = m_sectionTabs[0];
    first->move(14, 80);
    // Tab 0 is reused for each page; without this its earlier connection would stay, and every
    // page change would add one more call per click.
    first->disconnect(this);
    connect(first, &QPushButton::clicked, this, [this] { CmdTab_Click(0); });
    for (int n = 0; n < letters.size(); ++n) {
        QPushButton* tab = n == 0 ? first : makeTab(this, {}, false);
        tab->setText(partCaption(letters[n]));
        // Carries the letter to CmdTab_Click, as the caption on the tab can be a longer text.
        tab->setProperty("tag", letters[n]);
        tab->resize(std::max(96, tab->fontMetrics().horizontalAdvance(tab->text()) + 24), tab->height());
        if (n > 0) {
            const QPushButton* before = m_sectionTabs[n - 1];
            tab->move(before->x() + before->width(), first->y());
            connect(tab, &QPushButton::clicked, this, [this, n] { CmdTab_Click(n); });
            m_sectionTabs << tab;
        }
    }
    QPushButton* sounds = makeTab(this, QStringLiteral("Sounds"), false);
    sounds->setStyleSheet(tabStyle(false).replace(QLatin1String("#c9d6e6"), QLatin1String("#a9d08e")));
    sounds->move(first->x(), first->y() + first->height() + 10);
    // Read before the tab is appended, so it is the index the tab will have: 4 after four
    // sections, 1 when there are none and the hidden tab 0 is alone. Sounds has to stay last, as
    // CmdTab_Click knows it by that.
    const int soundsIndex = int(m_sectionTabs.size());
    connect(sounds, &QPushButton::clicked, this, [this, soundsIndex] { CmdTab_Click(soundsIndex); });
    m_sectionTabs << sounds;
    // A unit without exercises has no section: no empty tab stands for one.
    for (QPushButton* tab : m_sectionTabs) {
        tab->setChecked(false);
        tab->setVisible(tab != first || !letters.isEmpty());
    }
}

int FormProgressCheck::firstShownSection(int section) const {
    // isHidden tells the tab's own setting, so the answer also holds before the window is on
    // screen, when isVisible would be false for each tab. With tab 0 hidden the last tab, Sounds,
    // is opened.
    return m_sectionTabs[0]->isHidden() ? int(m_sectionTabs.size()) - 1 : section;
}

// Marks the tab and draws its page: the unit tab decides between one unit and the whole book, the
// section tab between exercises and sounds. Clicking the current tab only marks it again.
void FormProgressCheck::CmdTab_Click(int index) {
    if (index == m_currentSectionTab) {
        if (index >= 0 && index < m_sectionTabs.size()) m_sectionTabs[index]->setChecked(true);
        return;
    }
    const int count = int(m_sectionTabs.size());
    if (m_currentSectionTab >= 0 && m_currentSectionTab < count)
        m_sectionTabs[m_currentSectionTab]->setChecked(false);
    m_currentSectionTab = index;
    if (index >= 0 && index < count) m_sectionTabs[index]->setChecked(true);
    const bool last = index >= count - 1;
    const QString letter =
        index >= 0 && index < count ? m_sectionTabs[index]->property("tag").toString() : QString();
    const ReportCharts reports = charts();
    if (m_currentUnitTab >= 0 && m_currentUnitTab < m_tabCount) {
        const int unit = m_first + m_currentUnitTab;
        if (last) {
            reports.DrawchartUnitDetailWave(unit, m_bars, m_pie, m_legend);
            // Called after the drawing, because it labels just the columns the charts have by
            // then.
            SetLegends(false);
        } else {
            if (m_variant == Variant::Pack)
                reports.DrawchartUnitDetail({letter}, unit, m_bars, m_pie, m_legend);
            else
                reports.DrawchartUnitDetailXPath({letter}, unit, m_bars, m_pie, m_legend);
            SetLegends(true);
        }
    } else if (m_currentUnitTab == m_tabCount) {
        if (last) {
            reports.Drawchart4unitsDetailWave(m_bars, m_pie, m_legend);
            SetLegends(false);
        } else {
            reports.Drawchart4unitsDetail({letter}, m_bars, m_pie, m_legend);
            SetLegends(true);
        }
    }
    showLegendValues();
}

// On the sounds page the same fields stand beside other texts: correct shows next to the listened
// seconds, wrong next to those not listened.
void FormProgressCheck::showLegendValues() {
    m_legendValues[0]->setText(m_legend.total);
    m_legendValues[1]->setText(m_legend.correct);
    m_legendValues[2]->setText(m_legend.wrong);
    m_legendValues[3]->setText(m_legend.unsolved);
}

// Each part is switched along with the box, because SetLegends may have hidden the third row by
// itself, and showing the box alone would not bring it back.
void FormProgressCheck::LegendVisible(bool visible) {
    for (QLabel* l : m_legendTexts) l->setVisible(visible);
    for (QLabel* l : m_legendValues) l->setVisible(visible);
    for (QWidget* w : m_legendSquares) w->setVisible(visible);
    m_legendBox->setVisible(visible);
    m_pieView->setVisible(visible);
}

void FormProgressCheck::SetLegends(bool exercise) {
    const QStringList columns = exercise ? QStringList{"Correct Answers", "Wrong Answers", "Not Answered"}
                                         : QStringList{"Listened", "Not Listened"};
    if (exercise) {
        m_legendTexts[0]->setText(QStringLiteral("Correct Answers"));
        m_legendTexts[1]->setText(QStringLiteral("Wrong Answers"));
        m_legendTexts[2]->setText(QStringLiteral("Not Answered"));
        m_legendTexts[3]->setText(QStringLiteral("Total Questions:"));
        m_bars.setChartType(Chart::Bar3d);
    } else {
        m_legendTexts[0]->setText(QStringLiteral("Listened (Sec):"));
        m_legendTexts[1]->setText(QStringLiteral("Not Listened (Sec):"));
        m_legendTexts[3]->setText(QStringLiteral("Total Sounds(Sec):"));
    }
    m_legendTexts[2]->setVisible(exercise);
    m_legendValues[3]->setVisible(exercise);
    m_legendSquares[2]->setVisible(exercise);
    // The limit is needed because setColumnLabel clamps: with two columns a third label would
    // overwrite that of column 2.
    for (int i = 0; i < columns.size() && i < m_bars.columnCount(); ++i) {
        m_bars.setColumn(i + 1);
        m_bars.setColumnLabel(columns[i]);
        if (i < m_pie.columnCount()) {
            m_pie.setColumn(i + 1);
            m_pie.setColumnLabel(columns[i]);
        }
    }
    SetBarTexts(m_bars, false);
}

void FormProgressCheck::FillInfo() {
    const QString root = edition().gProgressRootTag;
    const QList<XmlNode> nodes = m_doc.childNodes();
    // Read order: user, name, family, telephone, mobile, e-mail; into rows 0, 1, 2, 4, 5, 3.
    const int order[6] = {0, 1, 2, 4, 5, 3};
    QString last;
    for (int i = 0; i < 6; ++i) {
        const int row = order[i];
        QString value;
        if (MSXmlActionNew(nodes,
                           root + QStringLiteral("<Info><") + QLatin1String(kProfileRows[row].element) +
                               QLatin1Char('>'),
                           value, kXmlRead)) {
            showProfileValue(m_profileValues[row], value);
            last = value;
        }
        // Decided after user and name. The variable last holds the newest value read, so the box
        // is hidden when neither was found or when that value is empty.
        if (i == 1) m_profileBox->setVisible(!last.isEmpty());
    }
}

// A value shows whole: a long one (an e-mail address) takes a smaller font,
// down to 7 points; one longer still is cut in its middle, whole in its tip.
void FormProgressCheck::showProfileValue(QLabel* label, const QString& value) {
    const int room = label->width() - 2;
    double points = 9.75;
    QFont font = boldFont(points);
    // Tries 9.75, 9, 8.25, 7.5 and 6.75 points; the last is no longer above 7 and ends the loop
    // even if the value is still too wide.
    while (QFontMetrics(font).horizontalAdvance(value) > room && points > 7.0) {
        points -= 0.75;
        font = boldFont(points);
    }
    label->setFont(font);
    const QString shown = QFontMetrics(font).elidedText(value, Qt::ElideMiddle, room);
    label->setText(shown);
    label->setToolTip(shown == value ? QString() : value);
}

void FormProgressCheck::CmdLoadXMLDateFile_Click() {
    const QString file = m_chooser.openFileName(this, QStringLiteral("All (*.apc)| *.apc"));
    if (file.isEmpty()) return;
    if (!ImportProgressFile(m_doc, file)) {
        // A file that holds no document leaves the learner's own report on show.
        logWarning(QStringLiteral("report: %1 holds no progress document").arg(file));
        // Finishes a backup still pending or running before the learner's document is read again.
        m_backup.write();
        LoadXMLFile(m_doc, edition().gProgressFile);
        return;
    }
    // charts() and FillInfo read this tag, so it has to change before both calls below. The
    // destructor puts the saved one back.
    edition().gProgressRootTag = ImportedRootTag(m_doc);
    SetControls();
    FillInfo();
}

}  // namespace tamsel
