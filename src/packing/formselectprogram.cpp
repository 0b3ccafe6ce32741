/*
 * Shows one row per edition with a start button, its number and two ticks, plus radio groups that
 * choose packs. The row table fixes the order: the widget lists are filled from it, so one index
 * finds an edition's widgets in each list. Ticks go to the registry as they change, under a key
 * built from the edition and its pack, and a pack choice goes to its global and its stored
 * property together. A start button records the edition in the shared state and then calls
 * MainAs(). Layout is separate: fitTo() tries arrangements with arrange(), measures them and keeps
 * one that suits the screen.
 */
#include "packing/formselectprogram.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/editionconstants.h"
#include "core/editiontable.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/programproperties.h"
#include "core/startup.h"
#include "platform/logger.h"
#include "platform/registry.h"

namespace tamsel {
namespace {

// The order here is the order on screen, and the index is part of the widgets' object names, so a
// row inserted in the middle renames those after it. Edition numbers must stay unique because
// rowOf() stops at the first match.
constexpr SelectorRow kRows[] = {
    {"Morrowgate", 1},     {"Morrowgate Third Edition", 10},
    {"Tidemoor", 2},       {"Brisklane", 3},
    {"Larkspindle", 5},    {"Westerfell", 6},
    {"Plumbrook", 7},      {"Corriebank", 8},
    {"Sablewick", 9},      {"Pendlewick", 11},
    {"Harrowmint", 12},    {"Kittering", 13},
    {"Glassmere", 14},     {"Vantorel", 15},
    {"Wendlecroft", 16},   {"Marrowdale", 17},
    {"Rookhaven", 18},     {"Drumcairn", 4},
    {"Ashcombe", 19},      {"Osterling", 20},
    {"Fenwhistle", 21},    {"Bellhollow", 22},
    {"Sablewick3", 23},    {"Glimmerford", 24},
    {"Larkspindle 2", 25}, {"Ombrisque", 26},
};

// The whole-number value of a property text (0 when it holds none).
int16_t packValue(const QString& text) {
    const QString t = text.trimmed();
    // At most four leading digits count, so the result cannot pass 9999 and fits int16_t: "3 b"
    // gives 3 and "12345" gives 1234. With no leading digit, as in "-3", the empty text converts
    // to 0.
    int n = 0;
    while (n < t.size() && t[n].isDigit() && n < 4) ++n;
    return int16_t(t.left(n).toInt());
}

// The index is a position in the table, not the edition number: edition 10 is at 1 and edition 4
// at 17. Callers must check for -1 before using it.
int rowOf(int16_t editionId) {
    for (int i = 0; i < int(std::size(kRows)); ++i)
        if (kRows[i].edition == editionId) return i;
    return -1;
}

}  // namespace

std::span<const SelectorRow> selectorRows() {
    return kRows;
}

// The pack is read at each call, so the key for edition 10 can differ before and after a click in
// its pack group. An edition without a row in the edition table falls back to its default key.
QString selectorEditionKey(int16_t editionId) {
    // Edition 10 runs the pack chosen now; the other editions their own one.
    if (const EditionRow* row = editionRow(editionId, edition().gPack10))
        return QString::number(editionId) + packSuffixFor(editionId, row->pack);
    return defaultEditionKey(editionId);
}

bool readDeveloperSwitch(Registry& registry, int16_t editionId, const QString& name) {
    return IsTrueText(
        registry.read(Hive::CurrentUser, ProgramPropertiesKeyFor(selectorEditionKey(editionId)), name));
}

// Stores the words that readDeveloperSwitch() tests with IsTrueText(), under a key built the same
// way; the two must change together. Returns the registry's own result.
bool writeDeveloperSwitch(Registry& registry, int16_t editionId, const QString& name, bool on) {
    return registry.write(Hive::CurrentUser, ProgramPropertiesKeyFor(selectorEditionKey(editionId)), name,
                          on ? QStringLiteral("True") : QStringLiteral("False"));
}

// The shared state is set before MainAs(), so the start already sees selector mode and the chosen
// edition. The log reads the switches afresh from the registry, where the ticks have already put
// them.
void startFromSelector(Registry& registry, int16_t editionId) {
    startup().gSelectorMode = true;
    edition().gSelectedEdition = editionId;
    logInfo(QStringLiteral("program selector: starting edition %1 (Design %2, Compile %3)")
                .arg(editionId)
                .arg(readDeveloperSwitch(registry, editionId, QString::fromLatin1(ProgramProperties::kDesign)))
                .arg(readDeveloperSwitch(registry, editionId, QString::fromLatin1(ProgramProperties::kCompile))));
    // Main reads the playback option after the start procedure.
    MainAs(editionId);
}

FormSelectProgram::FormSelectProgram(Registry& registry, QWidget* parent) : QWidget(parent), m_registry(registry) {
    setObjectName(QStringLiteral("FormSelectProgram"));
    setWindowTitle(QStringLiteral("FormSelectProgram"));
    StartupState& s = startup();
    s.gReuseLastSoundScript = true;
    s.gUserName = QStringLiteral("default");
    s.gSelectorMode = true;
    EditionConstants& e = edition();
    m_packs = {{"Morrowgate Third Edition", 1010, 2, &e.gPack10},
               {"Vantorel", 1515, 3, &e.gPack15},
               {"Plumbrook", 707, 4, &e.gPack7},
               {"Fenwhistle", 2100, 3, &e.gPack21}};
    // Must come before the rows are built: reading their ticks goes through selectorEditionKey(),
    // which uses gPack10.
    for (PackGroup& g : m_packs) *g.global = packValue(ProgramProperties(g.key).pack());

    // The editions' group sits in a scroll area that scrolls only on a
    // screen too small for the rows in one block or two.
    m_editionsScroll = new QScrollArea(this);
    m_editionsScroll->setFrameShape(QFrame::NoFrame);
    m_editionsScroll->setWidgetResizable(true);
    m_editionsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editions = new QGroupBox(QStringLiteral("Editions"));
    m_grid = new QGridLayout(m_editions);
    m_grid->setVerticalSpacing(2);
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        const int16_t id = kRows[i].edition;
        auto* button = new QPushButton(QString::fromLatin1(kRows[i].caption), m_editions);
        button->setObjectName(QStringLiteral("CmdSelectProgram%1").arg(i));
        button->setMinimumWidth(std::max(190, button->minimumSizeHint().width()));
        auto* number = new QLabel(QStringLiteral("%1").arg(id), m_editions);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* design = new QCheckBox(QString::fromLatin1(ProgramProperties::kDesign), m_editions);
        design->setObjectName(QStringLiteral("CheckDesign%1").arg(i));
        design->setChecked(readDeveloperSwitch(m_registry, id, QString::fromLatin1(ProgramProperties::kDesign)));
        auto* compile = new QCheckBox(QStringLiteral("Compile 4 CD"), m_editions);
        compile->setObjectName(QStringLiteral("CheckCompile%1").arg(i));
        compile->setChecked(readDeveloperSwitch(m_registry, id, QString::fromLatin1(ProgramProperties::kCompile)));
        // Connected after setChecked(), so loading the stored state does not write it back. The
        // edition number is captured by value, as the loop moves on.
        connect(design, &QCheckBox::toggled, this, [this, id](bool on) {
            writeDeveloperSwitch(m_registry, id, QString::fromLatin1(ProgramProperties::kDesign), on);
        });
        connect(compile, &QCheckBox::toggled, this, [this, id](bool on) {
            writeDeveloperSwitch(m_registry, id, QString::fromLatin1(ProgramProperties::kCompile), on);
        });
        connect(button, &QPushButton::clicked, this, [this, id] { startFromSelector(m_registry, id); });
        // The four lists grow together, one entry per table row; arrange() and the lookups by
        // edition rely on equal indexes.
        m_buttons << button;
        m_numbers << number;
        m_design << design;
        m_compile << compile;
    }

    m_packsBox = new QWidget(this);
    m_packsLayout = new QBoxLayout(QBoxLayout::TopToBottom, m_packsBox);
    m_packsLayout->setContentsMargins(0, 0, 0, 0);
    for (PackGroup& g : m_packs) m_packsLayout->addWidget(buildPackGroup(g));
    m_note = new QLabel(QStringLiteral("A button starts the program as that edition; "
                                       "the ticks take effect at the next start."),
                        this);
    m_note->setWordWrap(true);
    m_packsLayout->addWidget(m_note);
    m_packsLayout->addStretch();
    m_editionsScroll->setWidget(m_editions);
    m_layout = new QGridLayout(this);
    // Gives the window a complete layout even when fitToScreen() finds no screen and does nothing.
    arrange(1);
    fitToScreen();
}

void FormSelectProgram::arrange(int blocks) {
    // The rows in `blocks` blocks side by side, each with its own headings;
    // with more than one block the pack groups go below them in a row.
    for (QLabel* heading : m_headings) delete heading;
    m_headings.clear();
    // Removing a widget from the grid neither deletes it nor changes its parent, so ticks and
    // connections survive each new arrangement.
    for (QList<QWidget*> column : {QList<QWidget*>(m_buttons.begin(), m_buttons.end()),
                                   QList<QWidget*>(m_numbers.begin(), m_numbers.end()),
                                   QList<QWidget*>(m_design.begin(), m_design.end()),
                                   QList<QWidget*>(m_compile.begin(), m_compile.end())})
        for (QWidget* w : column) m_grid->removeWidget(w);
    // A grid keeps its column count and minimum widths after its widgets leave, so the gap of an
    // earlier two-block layout would still widen a single block.
    for (int c = 4; c < m_grid->columnCount(); c += 5) m_grid->setColumnMinimumWidth(c, 0);
    const int rows = int(m_buttons.size());
    // Rounded up so that no row is left over: 26 rows in 2 blocks give (26 + 1) / 2 = 13 each.
    const int perBlock = (rows + blocks - 1) / blocks;
    for (int b = 0; b < blocks; ++b) {
        // A block takes four columns of widgets and one for the gap, so the second starts at
        // column 5 and its gap is column 4.
        const int column = b * 5;
        const char* titles[] = {"<b>Edition</b>", nullptr, "<b>Author mode</b>", "<b>Content on CD</b>"};
        for (int c = 0; c < 4; ++c) {
            if (!titles[c]) continue;
            auto* heading = new QLabel(QString::fromLatin1(titles[c]), m_editions);
            heading->ensurePolished();  // measured in the style's font
            heading->show();            // and counted while the window is shown
            m_grid->addWidget(heading, 0, column + c);
            m_headings << heading;
        }
        if (b > 0) m_grid->setColumnMinimumWidth(column - 1, 16);
    }
    for (int i = 0; i < rows; ++i) {
        // Grid row 0 holds the headings. With 13 rows per block, index 12 lands in row 13, column
        // 0, and index 13 in row 1, column 5.
        const int row = i % perBlock + 1, column = i / perBlock * 5;
        m_grid->addWidget(m_buttons[i], row, column);
        m_grid->addWidget(m_numbers[i], row, column + 1);
        m_grid->addWidget(m_design[i], row, column + 2);
        m_grid->addWidget(m_compile[i], row, column + 3);
    }
    m_grid->invalidate();
    m_layout->removeWidget(m_editionsScroll);
    m_layout->removeWidget(m_packsBox);
    m_layout->addWidget(m_editionsScroll, 0, 0);
    if (blocks == 1) {
        m_packsLayout->setDirection(QBoxLayout::TopToBottom);
        m_layout->addWidget(m_packsBox, 0, 1);
    } else {
        m_packsLayout->setDirection(QBoxLayout::LeftToRight);
        m_layout->addWidget(m_packsBox, 1, 0);
    }
    m_blocks = blocks;
    // The scroll area as large as the rows until fitTo() says otherwise.
    m_editionsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar off and the full size fixed, the window's size hint counts all the rows, which
    // is what fitTo() compares with the screen.
    m_editionsScroll->setFixedSize(m_editions->sizeHint().expandedTo(m_editions->minimumSizeHint()));
    m_layout->invalidate();
    // Brings the layout up to date at once, because fitTo() reads sizeHint() straight after this
    // call.
    m_layout->activate();
}

void FormSelectProgram::fitToScreen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) fitTo(s->availableGeometry());
}

void FormSelectProgram::fitTo(const QRect& available) {
    // One block of rows when the screen is high enough for it (less room
    // for a title bar); else two when they are narrow enough; else one
    // block that scrolls within the screen's height, whatever the font
    // makes a row's size.
    constexpr int kTitleBarRoom = 40;
    const QSize room(available.width(), available.height() - kTitleBarRoom);
    ensurePolished();  // sizes in the style's fonts, also before the first show
    arrange(1);
    m_scrolls = false;
    if (sizeHint().height() > room.height()) {
        arrange(2);
        // Two blocks are kept only if both width and height fit; otherwise the single block
        // returns and is measured again.
        if (sizeHint().width() > room.width() || sizeHint().height() > room.height()) {
            arrange(1);
            const QSize rows = m_editions->sizeHint().expandedTo(m_editions->minimumSizeHint());
            // The part of the window's height that does not come from the rows, to be kept free
            // when the scroll area is cut down.
            const int others = sizeHint().height() - rows.height();
            const int bar = m_editionsScroll->verticalScrollBar()->sizeHint().width();
            m_editionsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // The bar's width is added so it does not cover the rows. The height never falls below
            // a quarter of the rows: with rows of 800 and others of 20, a room of 728 gives 708,
            // but a room of 150 gives 200.
            m_editionsScroll->setFixedSize(rows.width() + bar, std::max(rows.height() / 4, room.height() - others));
            m_layout->invalidate();
            m_layout->activate();
            m_scrolls = true;
        }
    }
    resize(sizeHint().boundedTo(room));
    // Centres with the size just set by resize(). The lower limit of 0 keeps the top left corner
    // on the screen when the window is larger than the room.
    move(available.left() + std::max(0, (available.width() - width()) / 2),
         available.top() + std::max(0, (room.height() - height()) / 2));
}

QWidget* FormSelectProgram::buildPackGroup(PackGroup& group) {
    auto* box = new QGroupBox(QStringLiteral("%1 pack").arg(QString::fromLatin1(group.title)), this);
    auto* row = new QHBoxLayout(box);
    group.buttons = new QButtonGroup(box);
    for (int k = 0; k < group.options; ++k) {
        auto* option = new QRadioButton(QString::number(k + 1), box);
        // Button ids count from 0 and packs from 1. A stored value of 0, or one above the number
        // of options, leaves the group with nothing checked.
        option->setChecked(*group.global == k + 1);
        group.buttons->addButton(option, k);
        row->addWidget(option);
    }
    row->addStretch();
    // The click handler keeps this address, so the elements of m_packs must stay in place as long
    // as the buttons live.
    PackGroup* g = &group;
    // idClicked comes from a user's click and not from setChecked(), so showing the stored pack
    // does not save it again.
    connect(group.buttons, &QButtonGroup::idClicked, this, [g](int id) {
        const int value = id + 1;
        *g->global = int16_t(value);
        ProgramProperties(g->key).setPack(value);
    });
    return box;
}

// Null for an edition that has no row; the same holds for the two lookups below.
QPushButton* FormSelectProgram::programButton(int16_t editionId) const {
    const int i = rowOf(editionId);
    return i < 0 ? nullptr : m_buttons.value(i);
}
QCheckBox* FormSelectProgram::designBox(int16_t editionId) const {
    const int i = rowOf(editionId);
    return i < 0 ? nullptr : m_design.value(i);
}
QCheckBox* FormSelectProgram::compileBox(int16_t editionId) const {
    const int i = rowOf(editionId);
    return i < 0 ? nullptr : m_compile.value(i);
}

// Any close of this window, by the user or by a close() call, goes on to ExitProgram(); code that
// only wants it out of sight must hide it.
void FormSelectProgram::closeEvent(QCloseEvent* event) {
    event->accept();
    ExitProgram();
}

}  // namespace tamsel
