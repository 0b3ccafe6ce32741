/*
 * Shows the options dialog: five group boxes lie on top of each other in one rectangle, and a
 * click on the tab strip makes one of them visible. The constructor only creates controls, so
 * load() has to run before the window is shown; it fills them from CourseOptions and gives the
 * strip its tabs. Edits live in the controls alone until CmdOk_Click copies them back into the
 * same CourseOptions. Work that belongs to other windows goes out through SettingsServices, while
 * Help writes a page to disk and opens it.
 */
#include "settings/formsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "controls/modalrun.h"
#include "controls/tabbutton.h"
#include "core/appcontext.h"
#include "core/componentchecks.h"
#include "core/courseoptions.h"
#include "core/editionconstants.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/plainmessage.h"
#include "core/skin.h"
#include "platform/codec1256.h"
#include "platform/logger.h"
#include "platform/winpath.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

// Window layout in pixels.
constexpr QSize kWindowSize(365, 200);
// The frames must stay inside the strip and the buttons below it: the strip ends at y 167, the
// frames at 163 (53 + 110), and the buttons start at 173.
constexpr QRect kStripPlace(2, 0, 357, 167);
constexpr QRect kFramePlace(19, 53, 312, 110);
constexpr int kButtonTop = 173;
constexpr QSize kButtonSize(53, 23);

// Row i describes m_frames[i] and tab i + 1. build() uses the frame titles of all rows, load()
// only the captions of the tabs shown.
struct TabPage {
    const char* caption;  // "&&" shows one "&"
    const char* frame;
};
// The order matters: tabCount() shortens the strip from the end, so pages that depend on the
// edition have to stand last.
constexpr TabPage kPages[] = {
    {"Sound", "Sound Control"},
    {"Effects", "Effects"},
    {"Backup &&\r\nRestore", "Backup and Restore"},
    {"Check\r\nAnswer", "Check Answers"},
    {"Speech\r\nReco", "Speech Recognition Level"},
};

// load() maps stored numbers to positions in this list, so a change of order or length must be
// made there too.
constexpr const char* kPreviewSizes[] = {"100%", "75%", "50%", "25%"};

// The tabs the running edition shows: the answer-check page and the speech
// page only where the edition has those features.
int tabCount() {
    // Speech is the last page, so an edition with it shows all five tabs and gHasAnswerCheck is
    // not asked.
    if (edition().gHasSpeechReco) return 5;
    return edition().gHasAnswerCheck ? 4 : 3;
}

// Index 0 is the "On" button and index 1 the "Off" one. Checking one is enough, because
// auto-exclusive buttons with the same parent release each other.
void selectOnOff(QRadioButton* (&pair)[2], bool off) {
    pair[off ? 1 : 0]->setChecked(true);
}

}  // namespace

// --- Services not wired -----------------------------------------------------------------------

SettingsServices::~SettingsServices() = default;

void SettingsServices::showBackup(QWidget*) {
    logInfo(QStringLiteral("the backup window is not available"));
}

void SettingsServices::showRestore(QWidget*) {
    logInfo(QStringLiteral("the restore window is not available"));
}

void SettingsServices::trainProfile(QWidget*) {
    // The recognizer has no training window of its own to show.
    CheckSpeechEngine();
    ShowPlainMessage(QStringLiteral("UI Not Supported"));
}

void SettingsServices::chooseEngine(QWidget*) {
    logInfo(QStringLiteral("the speech engine choice is not available"));
}

// --- The window --------------------------------------------------------------------------------

FormSettings::FormSettings(SettingsServices& services, CourseOptions& options, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_services(services),
      m_options(options) {
    setWindowTitle(QStringLiteral("Settings"));
    // Every control is placed by absolute pixels without a layout, so nothing would follow a
    // change of size.
    setFixedSize(kWindowSize);
    build();
}

// Builds one caption with its On/Off pair at height y of the frame and stores the buttons in pair.
// The returned box and the optional label are for a caller that must show or hide the row later;
// they are siblings, so both have to be switched.
QWidget* FormSettings::onOffRow(QGroupBox* frame, int y, const QString& caption, QRadioButton* (&pair)[2],
                                QLabel** label) {
    auto* text = new QLabel(caption, frame);
    text->setGeometry(12, y, 118, 20);
    // Each pair sits in a box of its own, so its two buttons exclude each other only.
    auto* box = new QWidget(frame);
    box->setGeometry(130, y, 90, 20);
    pair[0] = new QRadioButton(QStringLiteral("On"), box);
    pair[0]->setGeometry(0, 0, 44, 20);
    pair[1] = new QRadioButton(QStringLiteral("Off"), box);
    pair[1]->setGeometry(46, 0, 44, 20);
    if (label) *label = text;
    return box;
}

void FormSettings::build() {
    m_tabs = new TabButton(this);
    m_tabs->setGeometry(kStripPlace);
    // Two caption lines fit the 31-pixel tabs at 8 points.
    QFont tabFont = font();
    tabFont.setPointSize(8);
    m_tabs->setFont(tabFont);
    connect(m_tabs, &TabButton::TabClick, this, &FormSettings::TabButton1_TabClick);

    // All five pages are created in every edition, so load() and CmdOk_Click can use each control
    // without a null test.
    for (int i = 0; i < 5; ++i) {
        m_frames[i] = new QGroupBox(QString::fromLatin1(kPages[i].frame), this);
        m_frames[i]->setGeometry(kFramePlace);
        m_frames[i]->setVisible(i == 0);
    }

    QGroupBox* sound = m_frames[0];
    // These two have the group box itself as parent, which is what makes them exclude each other.
    m_sound[0] = new QRadioButton(QStringLiteral("Using Sound Control 1 (Default)"), sound);
    m_sound[0]->setGeometry(20, 30, 280, 22);
    m_sound[1] = new QRadioButton(QStringLiteral("Using Sound Control 2"), sound);
    m_sound[1]->setGeometry(20, 62, 280, 22);

    QGroupBox* effects = m_frames[1];
    onOffRow(effects, 18, QStringLiteral("Transition:"), m_transition);
    onOffRow(effects, 40, QStringLiteral("Black Background:"), m_blackBack);
    onOffRow(effects, 62, QStringLiteral("Page Preview:"), m_pagePreview);
    // The row starts hidden; load() reveals it for the pack series.
    m_internetBox =
        onOffRow(effects, 84, QStringLiteral("Internet on Startup:"), m_internet, &m_internetLabel);
    m_internetBox->hide();
    m_internetLabel->hide();
    m_previewSize = new QComboBox(effects);
    // Stands on the Page Preview row, just right of its button box, which ends at x 220 (130 +
    // 90).
    m_previewSize->setGeometry(228, 61, 72, 22);

    QGroupBox* backup = m_frames[2];
    m_backup = new QPushButton(QStringLiteral("Backup ..."), backup);
    m_backup->setGeometry(30, 44, 110, 27);
    m_restore = new QPushButton(QStringLiteral("Restore ..."), backup);
    m_restore->setGeometry(172, 44, 110, 27);
    connect(m_backup, &QPushButton::clicked, this, &FormSettings::CmdBackup_Click);
    connect(m_restore, &QPushButton::clicked, this, &FormSettings::Command1_Click);

    QGroupBox* check = m_frames[3];
    m_writingRule = new QCheckBox(QStringLiteral("Check writing rules"), check);
    m_writingRule->setGeometry(20, 30, 270, 22);
    m_caseSensitive = new QCheckBox(QStringLiteral("Case Sensitive"), check);
    m_caseSensitive->setGeometry(20, 62, 270, 22);

    QGroupBox* speech = m_frames[4];
    const char* levels[] = {"Level 1  (Easy)", "Level 2 (Default)", "Level 3 (Hard)"};
    for (int i = 0; i < 3; ++i) {
        m_rolePlay[i] = new QRadioButton(QString::fromLatin1(levels[i]), speech);
        // The levels land at y 18, 40 and 62, which leaves 84 for the check box below them.
        m_rolePlay[i]->setGeometry(12, 18 + 22 * i, 150, 20);
        // clicked comes from user action and not from setChecked, so load() has to call
        // levelClicked() itself.
        connect(m_rolePlay[i], &QRadioButton::clicked, this, &FormSettings::levelClicked);
    }
    m_rolePlayAudio = new QCheckBox(QStringLiteral("Play Audio In Role Play"), speech);
    m_rolePlayAudio->setGeometry(12, 84, 200, 20);
    m_train = new QPushButton(QStringLiteral("Train Profile..."), speech);
    m_train->setGeometry(176, 22, 120, 27);
    connect(m_train, &QPushButton::clicked, this, &FormSettings::CmdTrainProfile_Click);
    // The engine choice stays hidden.
    m_advance = new QPushButton(QStringLiteral("Advance ..."), speech);
    m_advance->setGeometry(176, 56, 120, 27);
    m_advance->hide();
    connect(m_advance, &QPushButton::clicked, this, [this] { m_services.chooseEngine(this); });

    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setGeometry(QRect(QPoint(14, kButtonTop), kButtonSize));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setGeometry(QRect(QPoint(84, kButtonTop), kButtonSize));
    m_help = new QPushButton(QStringLiteral("Help"), this);
    m_help->setGeometry(QRect(QPoint(153, kButtonTop), kButtonSize));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &FormSettings::CmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &FormSettings::CmdCancel_Click);
    connect(m_help, &QPushButton::clicked, this, &FormSettings::CmdHelp_Click);
}

void FormSettings::load() {
    const CourseOptions& options = m_options;
    if (editionTraits().packSeries) {
        m_internetBox->show();
        m_internetLabel->show();
    }
    // The second sound control sits where the other pairs have "Off", so this flag is passed as it
    // is and the others are negated.
    selectOnOff(m_sound, options.useMediaPlayer());
    selectOnOff(m_transition, !options.transitions());
    selectOnOff(m_blackBack, !options.blackBackground());
    selectOnOff(m_pagePreview, !options.pagePreview());
    selectOnOff(m_internet, !options.internetOnStartup());

    const QString level = options.rolePlayOption();
    // Qt does not let the checked button of an exclusive group be unchecked, so the exclusion is
    // lifted while the old choice is cleared. Without this, a second load() with an unknown level
    // would keep showing the earlier one.
    for (QRadioButton* b : m_rolePlay) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    // An empty option counts as level 1. Any other text than "1", "2" or "3" leaves all three
    // buttons unchecked.
    if (level.isEmpty() || level == QLatin1String("1"))
        m_rolePlay[0]->setChecked(true);
    else if (level == QLatin1String("2"))
        m_rolePlay[1]->setChecked(true);
    else if (level == QLatin1String("3"))
        m_rolePlay[2]->setChecked(true);
    levelClicked();

    // Emptied first so that a repeated load() does not list the sizes twice.
    m_previewSize->clear();
    for (const char* size : kPreviewSizes) m_previewSize->addItem(QString::fromLatin1(size));
    // Only the four sizes select an item; any other stored number leaves none.
    const int stored = options.readText(CourseOptions::kPagePrevPrecent).trimmed().toInt();
    // toInt() gives 0 for empty or non-numeric text, so those select "100%". A stored "75" selects
    // row 1, while "60" gives -1 and an empty box.
    const int selected = stored == 0 || stored == 100 ? 0
                         : stored == 75               ? 1
                         : stored == 50               ? 2
                         : stored == 25               ? 3
                                                      : -1;
    m_previewSize->setCurrentIndex(selected);

    m_writingRule->setChecked(options.checkAnswerWritingRule());
    m_caseSensitive->setChecked(options.checkCaseSensitive());
    m_rolePlayAudio->setChecked(options.playRolePlayAudio());

    m_tabs->setTabTotal(tabCount());
    // Tabs count from 1 and kPages from 0. Captions are set just for the tabs the strip has.
    for (int i = 1; i <= tabCount(); ++i) m_tabs->SetCaption(i, QString::fromLatin1(kPages[i - 1].caption));
    // The visible frame and the raised tab are set separately, so both are put on page 1 here.
    TabButton1_TabClick(1);
    m_tabs->raiseTab(1);
    CenterForm(this);
}

// Training is offered for levels 2 and 3; with level 1, or no level chosen, the button is
// disabled.
void FormSettings::levelClicked() {
    m_train->setEnabled(m_rolePlay[1]->isChecked() || m_rolePlay[2]->isChecked());
}

void FormSettings::TabButton1_TabClick(int tabNumber) {
    // A number outside 1 to 5 leaves the current page as it is.
    if (tabNumber < 1 || tabNumber > 5) return;
    for (int i = 0; i < 5; ++i) m_frames[i]->setVisible(i == tabNumber - 1);
}

int FormSettings::shownPage() const {
    // isHidden() looks at the frame's own flag. isVisible() would be false for every frame as long
    // as the dialog itself is not on screen.
    for (int i = 0; i < 5; ++i)
        if (!m_frames[i]->isHidden()) return i + 1;
    return 0;
}

QGroupBox* FormSettings::frame(int tabNumber) const {
    return tabNumber >= 1 && tabNumber <= 5 ? m_frames[tabNumber - 1] : nullptr;
}

void FormSettings::CmdOk_Click() {
    CourseOptions& options = m_options;
    const bool mediaPlayer = m_sound[1]->isChecked();
    // The page audio follows the option from its next sound on.
    options.setUseMediaPlayer(mediaPlayer);
    // After load() one button of each pair is checked, so "not Off" here means the same as testing
    // "On" in the lines below.
    options.setTransitions(!m_transition[1]->isChecked());
    options.setCheckAnswerWritingRule(m_writingRule->isChecked());
    options.setCheckCaseSensitive(m_caseSensitive->isChecked());
    options.setInternetOnStartup(m_internet[0]->isChecked());
    options.setBlackBackground(m_blackBack[0]->isChecked());
    options.setPagePreview(m_pagePreview[0]->isChecked());
    options.setPlayRolePlayAudio(m_rolePlayAudio->isChecked());
    // With no row selected, empty text is written.
    QString size = m_previewSize->currentIndex() >= 0 ? m_previewSize->currentText() : QString();
    // The option holds the bare number: "75%" is stored as "75". With the sign left in, toInt() in
    // load() would yield 0 and select "100%". remove() edits the string in place, which is why
    // size is not const.
    options.writeText(CourseOptions::kPagePrevPrecent, size.remove(QLatin1Char('%')));
    // Button i stands for level i + 1. If none is checked, the stored level is not touched, so an
    // unknown value survives Ok.
    for (int i = 0; i < 3; ++i) {
        if (m_rolePlay[i]->isChecked()) {
            options.setRolePlayOption(QString::number(i + 1));
            break;
        }
    }
    accept();
}

void FormSettings::CmdCancel_Click() {
    // There is nothing to roll back, since edits have not left the controls.
    reject();
}

void FormSettings::CmdBackup_Click() {
    m_services.showBackup(this);
}

void FormSettings::Command1_Click() {
    m_services.showRestore(this);
    m_tabs->Refresh();
}

void FormSettings::CmdTrainProfile_Click() {
    m_services.trainProfile(this);
}

void FormSettings::CmdHelp_Click() {
    // The startup folder has precedence; GetTempFolder() is asked only when that one is empty.
    QString folder = startup().gTempFolder.isEmpty() ? GetTempFolder() : startup().gTempFolder;
    const QString path = winpath::toNativeOutput(AddBackslash(folder) + QStringLiteral("Settings.htm"));
    QFile file(path);
    // Truncate keeps the tail of a longer earlier page from remaining. If opening or writing
    // fails, the browser is not started and m_helpFile keeps its former value.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(encode1256(helpPage())) < 0) {
        logWarning(QStringLiteral("cannot write the settings help page ") + path);
        return;
    }
    // Closed before the browser is started, so that buffered bytes are in the file when it is
    // read.
    file.close();
    m_helpFile = path;
    OpenAddressOrSay(path);
}

// The charset named in the meta tag has to agree with encode1256() in CmdHelp_Click; change one
// and the other must follow, or the browser shows wrong letters.
QString FormSettings::helpPage() {
    // Persian, right to left; the page's title reads "change the sound control".
    return QStringLiteral(
        "<html dir=\"rtl\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=windows-1256\">"
        "<title>تغییر کنترل صدا</title>"
        "<style>body{font-family:Tahoma,sans-serif;font-size:10pt;margin:16px;line-height:1.7}"
        "h2{font-size:12pt;color:#203060;border-bottom:1px solid #a0a8c0}</style></head><body>"
        "<h1 style=\"font-size:14pt\">تغییر کنترل صدا و تنظیمات برنامه</h1>"
        "<h2>صدا (Sound)</h2>"
        "<p>اگر صداهای درس پخش نمی‌شوند یا بریده بریده پخش می‌شوند، کنترل صدای دیگری را انتخاب "
        "کنید. "
        "«Using Sound Control 1» حالت پیش‌فرض است و «Using Sound Control 2» صداها را با پخش‌کننده "
        "رسانه "
        "پخش می‌کند. تغییر از صدای بعدی به کار می‌رود و نیازی به بستن برنامه "
        "نیست.</p>"
        "<h2>جلوه‌ها (Effect)</h2>"
        "<p><b>Transition:</b> صفحه‌ها با جلوه تصویری عوض می‌شوند.<br>"
        "<b>Black Background:</b> اگر صفحه نمایش از پنجره برنامه بزرگ‌تر باشد، اطراف آن سیاه "
        "می‌شود.<br>"
        "<b>Page Preview:</b> با بردن نشانگر روی شماره صفحه، تصویر کوچک آن صفحه به اندازه‌ای "
        "که "
        "انتخاب کرده‌اید نشان داده می‌شود.</p>"
        "<h2>پشتیبان و بازیابی (Backup &amp; Restore)</h2>"
        "<p>با «Backup» پاسخ‌ها و یادداشت‌های یک کاربر در یک پرونده ذخیره می‌شود و با "
        "«Restore» "
        "دوباره به پوشه همان کاربر یا کاربر دیگری برمی‌گردد.</p>"
        "<h2>بررسی پاسخ (Check Answer)</h2>"
        "<p><b>Check writing rules:</b> نقطه، ویرگول و علامت سؤال هم در بررسی پاسخ شمرده "
        "می‌شوند.<br>"
        "<b>Case Sensitive:</b> حروف بزرگ و کوچک انگلیسی یکسان شمرده "
        "نمی‌شوند.</p>"
        "<h2>تشخیص گفتار (Speech Recognition)</h2>"
        "<p>در سطح ۱ تشخیص گفتار خاموش است، سطح ۲ حالت عادی است و در سطح ۳ تلفظ شما "
        "سخت‌گیرانه‌تر بررسی می‌شود. با «Play Audio In Role Play» جمله‌های دیگر نقش‌ها در ایفای "
        "نقش "
        "پخش می‌شوند.</p>"
        "</body></html>");
}

void showSettingsWindow(QWidget* parent, SettingsServices& services, CourseOptions& options) {
    auto* form = new FormSettings(services, options, parent);
    // Must come before runModal(): until then the strip has no captions and the size list is
    // empty. The form is neither used nor deleted here afterwards.
    form->load();
    runModal(form);
}

}  // namespace tamsel
