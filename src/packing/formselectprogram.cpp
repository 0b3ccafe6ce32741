#include "packing/formselectprogram.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/appcontext.h"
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
    int n = 0;
    while (n < t.size() && t[n].isDigit() && n < 4) ++n;
    return int16_t(t.left(n).toInt());
}

int rowOf(int16_t editionId) {
    for (int i = 0; i < int(std::size(kRows)); ++i)
        if (kRows[i].edition == editionId) return i;
    return -1;
}

}  // namespace

std::span<const SelectorRow> selectorRows() {
    return kRows;
}

QString selectorEditionKey(int16_t editionId) {
    const int16_t pack10 = edition().gPack10;
    if (editionId == 10 && pack10 && editionRow(10, pack10))
        return QStringLiteral("10") + packSuffixFor(10, pack10);
    return defaultEditionKey(editionId);
}

bool readDeveloperSwitch(int16_t editionId, const QString& name) {
    return IsTrueText(appContext().registry().read(
        Hive::CurrentUser, ProgramPropertiesKeyFor(selectorEditionKey(editionId)), name));
}

bool writeDeveloperSwitch(int16_t editionId, const QString& name, bool on) {
    return appContext().registry().write(Hive::CurrentUser,
                                         ProgramPropertiesKeyFor(selectorEditionKey(editionId)), name,
                                         on ? QStringLiteral("True") : QStringLiteral("False"));
}

void startFromSelector(int16_t editionId) {
    startup().gSelectorMode = true;
    edition().gSelectedEdition = editionId;
    logInfo(QStringLiteral("program selector: starting edition %1 (Design %2, Compile %3)")
                .arg(editionId)
                .arg(readDeveloperSwitch(editionId, QString::fromLatin1(ProgramProperties::kDesign)))
                .arg(readDeveloperSwitch(editionId, QString::fromLatin1(ProgramProperties::kCompile))));
    // Main reads the playback option after the start procedure.
    MainAs(editionId);
}

FormSelectProgram::FormSelectProgram(QWidget* parent) : QWidget(parent) {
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
    for (PackGroup& g : m_packs) *g.global = packValue(ProgramProperties(g.key).pack());

    auto* editions = new QGroupBox(QStringLiteral("Editions"), this);
    auto* grid = new QGridLayout(editions);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("<b>Edition</b>")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("<b>Author mode</b>")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("<b>Content on CD</b>")), 0, 3);
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        const int16_t id = kRows[i].edition;
        auto* button = new QPushButton(QString::fromLatin1(kRows[i].caption), editions);
        button->setObjectName(QStringLiteral("CmdSelectProgram%1").arg(i));
        button->setMinimumWidth(190);
        auto* number = new QLabel(QStringLiteral("%1").arg(id), editions);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* design = new QCheckBox(QString::fromLatin1(ProgramProperties::kDesign), editions);
        design->setObjectName(QStringLiteral("CheckDesign%1").arg(i));
        design->setChecked(readDeveloperSwitch(id, QString::fromLatin1(ProgramProperties::kDesign)));
        auto* compile = new QCheckBox(QStringLiteral("Compile 4 CD"), editions);
        compile->setObjectName(QStringLiteral("CheckCompile%1").arg(i));
        compile->setChecked(readDeveloperSwitch(id, QString::fromLatin1(ProgramProperties::kCompile)));
        grid->addWidget(button, i + 1, 0);
        grid->addWidget(number, i + 1, 1);
        grid->addWidget(design, i + 1, 2);
        grid->addWidget(compile, i + 1, 3);
        connect(design, &QCheckBox::toggled, this, [id](bool on) {
            writeDeveloperSwitch(id, QString::fromLatin1(ProgramProperties::kDesign), on);
        });
        connect(compile, &QCheckBox::toggled, this, [id](bool on) {
            writeDeveloperSwitch(id, QString::fromLatin1(ProgramProperties::kCompile), on);
        });
        connect(button, &QPushButton::clicked, this, [id] { startFromSelector(id); });
        m_buttons << button;
        m_design << design;
        m_compile << compile;
    }

    auto* packs = new QVBoxLayout;
    for (PackGroup& g : m_packs) packs->addWidget(buildPackGroup(g));
    auto* note = new QLabel(QStringLiteral("A button starts the program as that edition; "
                                           "the ticks take effect at the next start."),
                            this);
    note->setWordWrap(true);
    packs->addWidget(note);
    packs->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(editions);
    layout->addLayout(packs);
}

QWidget* FormSelectProgram::buildPackGroup(PackGroup& group) {
    auto* box = new QGroupBox(QStringLiteral("%1 pack").arg(QString::fromLatin1(group.title)), this);
    auto* row = new QHBoxLayout(box);
    group.buttons = new QButtonGroup(box);
    for (int k = 0; k < group.options; ++k) {
        auto* option = new QRadioButton(QString::number(k + 1), box);
        option->setChecked(*group.global == k + 1);
        group.buttons->addButton(option, k);
        row->addWidget(option);
    }
    row->addStretch();
    PackGroup* g = &group;
    connect(group.buttons, &QButtonGroup::idClicked, this, [g](int id) {
        // The Morrowgate group has two packs: anything but the first is the second.
        const int value = g->key == 1010 && id != 0 ? 2 : id + 1;
        *g->global = int16_t(value);
        ProgramProperties(g->key).setPack(value);
    });
    return box;
}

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

void FormSelectProgram::closeEvent(QCloseEvent* event) {
    event->accept();
    ExitProgram();
}

}  // namespace tamsel
