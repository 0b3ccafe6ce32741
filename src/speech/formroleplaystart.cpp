/*
 * Asks which character the learner takes and whether to play or record, and can delete the
 * dialogue's recordings. The constructor builds one of two layouts: variant 0 has the media
 * buttons and an "All" row, variant 1 is a shorter window without them. The answer goes into the
 * caller's Choice and RolePlayRun, either of which may be null, and is written before the window
 * closes. Recordings are looked up on disk by wave name and line starts, which also decides the
 * first media selection.
 */
#include "speech/formroleplaystart.h"

#include <QListWidget>
#include <QPainter>

#include "controls/buttonface.h"
#include "controls/picturebutton.h"
#include "core/globals.h"
#include "core/roleplayrun.h"
#include "core/messagebox.h"
#include "core/skin.h"
#include "speech/roleplayfiles.h"

namespace tamsel {

namespace {

// The row number is passed to MyButtons_Click, so the rows must keep the order of the Delete,
// Exit, Start and CloseBox constants.
constexpr ButtonFace kButtons[] = {
    {"RolePlayDeleteUp", "RolePlayDeleteDown", "RolePlayDeleteMove", 228, 319, "Delete", 0,
     "RolePlayDeleteDisable"},
    {"RolePlayExitUp", "RolePlayExitDown", "RolePlayExitMove", 129, 319, "Exit"},
    {"RolePlayStartUp", "RolePlayStartDown", "RolePlayStartMove", 30, 319, "Start"},
    // The close box's faces stand crossed in the library.
    {"RolePlayExitSmallDown", "RolePlayExitSmallUp", nullptr, 280, 0, "Exit"},
};
constexpr ButtonFace kMedia[] = {
    {"RolePlayPlayUp", "RolePlayPlayDown", nullptr, 233, 213, "Play"},
    {"RolePlayRecordUp", "RolePlayRecordDown", nullptr, 233, 261, "Record"},
};
constexpr QRect kListPlace{28, 29, 236, 152};
// The shorter layout leaves out 120 rows of the picture: the strip moves from 318 to 198 and the
// buttons from 319 to 199. Change these values together.
constexpr int kTestHeight = 270;
constexpr int kTestButtonTop = 199;
constexpr int kStripSource = 318;
constexpr int kStripTarget = 198;

QImage face(const char* name) {
    return name ? LoadResourcePicture(QLatin1String(name)) : QImage();
}

// A null name in the table gives an empty picture, and hover animation is switched on only where a
// hover face exists.
void applyFace(PictureButton* b, const ButtonFace& f) {
    b->setPicture(face(f.up));
    b->setPictureMove(face(f.move));
    b->setPictureDown(face(f.down));
    b->setPictureDisable(face(f.disabled));
    b->setMoveAnimate(f.move != nullptr);
    b->move(f.left, f.top);
    b->setToolTip(QLatin1String(f.tip));
    b->show();
}

}  // namespace

FormRolePlayStart::FormRolePlayStart(const QString& objectText, int variant, QVector<DialogueLine> lines,
                                     Choice* choice, RolePlayRun* run, QWidget* parent)
    : SkinnedForm(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool),
      m_object(RolePlayObjectText::parse(objectText)),
      m_variant(variant),
      m_lines(std::move(lines)),
      m_choice(choice),
      m_run(run) {
    setObjectName(QStringLiteral("FormRolePlayStart"));
    setWindowTitle(QStringLiteral("Role Play"));
    // The choice of the pass before, when the dialog comes back after it.
    const Choice previous = m_choice ? *m_choice : Choice{};
    // Cleared after the copy above, so an old answer cannot pass for a new one.
    if (m_choice) *m_choice = {};

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListChars"));
    m_list->setGeometry(kListPlace);
    m_list->setFrameShape(QFrame::NoFrame);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(13.5);
    font.setBold(true);
    m_list->setFont(font);
    for (const QString& name : m_object.names) m_list->addItem(name);
    // MyButtons_Click recognises "All" by its place as the last row, so nothing may be added after
    // it.
    if (m_variant == 0) m_list->addItem(QStringLiteral("All"));
    m_list->setCurrentRow(0);
    // The learner's character stays chosen from one pass to the next.
    if (previous.start) {
        // The role is checked against the current names before use. With two names, role 2 selects
        // row 1 and -1 selects row 2, "All".
        if (previous.learnerRole >= 1 && previous.learnerRole <= int(m_object.names.size()))
            m_list->setCurrentRow(previous.learnerRole - 1);
        else if (previous.learnerRole == -1 && m_variant == 0)
            m_list->setCurrentRow(m_list->count() - 1);
    }
    if (!edition().gDesignMode) {
        const QImage pattern = LoadResourcePicture(QStringLiteral("RoleListBoxbackground"));
        // Without the pattern the normal colours stay, since white text needs the dark picture
        // behind it.
        if (!pattern.isNull()) {
            QPalette p = m_list->palette();
            p.setBrush(QPalette::Base, QBrush(pattern));
            p.setColor(QPalette::Text, Qt::white);
            p.setColor(QPalette::Highlight, QColor(255, 255, 255, 70));
            p.setColor(QPalette::HighlightedText, QColor(255, 240, 120));
            m_list->setPalette(p);
            m_list->viewport()->setPalette(p);
        }
    }

    const QImage background = LoadResourcePicture(QStringLiteral("RolePlaybackground"));
    setPicture(background);
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new PictureButton(this);
        m_buttons[i]->setObjectName(QStringLiteral("MyButtons_%1").arg(i));
        applyFace(m_buttons[i], kButtons[i]);
        connect(m_buttons[i], &PictureButton::Click, this, [this, i] { MyButtons_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        m_media[i] = new PictureButton(this);
        m_media[i]->setObjectName(QStringLiteral("MyButtonMedia_%1").arg(i));
        applyFace(m_media[i], kMedia[i]);
        m_media[i]->setButtonStyle(PictureButton::OptionButton);
        // Has to follow applyFace(), which ends by showing the button.
        m_media[i]->setVisible(m_variant == 0);
        connect(m_media[i], &PictureButton::Click, this, [this, i] { MyButtonMedia_Click(i); });
    }
    if (HasRecordedFiles()) {
        selectMedia(Play);
    } else {
        selectMedia(Record);
        setDeleteEnabled(false);
    }
    // Without a picture to take the size from, this one leaves room for the buttons at y 319.
    if (background.isNull()) resize(310, 370);
    FitFormToPicture(this);
    if (m_variant == 1) {
        // Only Exit and Start move up; Delete stays at y 319, outside the 270-pixel window.
        m_buttons[Exit]->move(m_buttons[Exit]->x(), kTestButtonTop);
        m_buttons[Start]->move(m_buttons[Start]->x(), kTestButtonTop);
        for (int i : {Delete, Exit, Start}) m_buttons[i]->raise();
        // The short window ends with the picture's bottom strip, under the list.
        if (!background.isNull() && background.height() > kStripSource) {
            QImage cut(background.width(), kTestHeight, background.format());
            cut.fill(Qt::black);
            QPainter p(&cut);
            // Rows 0 to 197 are copied in place, then the rows from 318 on are set directly below.
            // A 390-pixel picture gives a strip of 72 rows, which exactly reaches 270; a lower one
            // leaves black under it.
            p.drawImage(0, 0, background, 0, 0, background.width(), kStripTarget);
            p.drawImage(0, kStripTarget, background, 0, kStripSource, background.width(),
                        background.height() - kStripSource);
            // The painter must release the image before it is handed on.
            p.end();
            setPicture(cut);
        }
        // Outside the picture test, so the window is short without a background too.
        resize(width(), kTestHeight);
    }
}

FormRolePlayStart::~FormRolePlayStart() = default;

bool FormRolePlayStart::HasRecordedFiles() const {
    if (!m_object.hasColon) return false;
    return !existingRecordings(m_object.wave, lineStarts(m_lines)).isEmpty();
}

bool FormRolePlayStart::deleteEnabled() const {
    return m_buttons[Delete]->isEnable();
}

void FormRolePlayStart::setDeleteEnabled(bool on) {
    // The button's own flag and the widget's state are separate; deleteEnabled() reads the first,
    // so both are set.
    m_buttons[Delete]->setIsEnable(on);
    m_buttons[Delete]->setEnabled(on);
    if (!on) m_buttons[Delete]->MouseDisable();
    m_buttons[Delete]->update();
}

void FormRolePlayStart::selectMedia(int index) {
    m_selectedMedia = index;
    m_media[index]->setValue(1);
    // 1 - index names the other button, which holds only for the indexes 0 and 1.
    m_media[1 - index]->setValue(0);
}

void FormRolePlayStart::MyButtonMedia_Click(int index) {
    // Pressing the selected one again keeps it selected.
    selectMedia(index);
}

void FormRolePlayStart::MyButtons_Click(int index) {
    if (m_run) m_run->clearStop();
    switch (index) {
        case Delete: {
            if (!deleteEnabled()) return;
            if (ShowMessage(QStringLiteral("Are You sure you want to delete recorded files?"),
                            kButtonsOkCancel) != kResultOk)
                return;
            // Exactly this dialogue's line recordings: "dlg1" must not take "dlg10_...".
            deleteRecordings(m_object.wave, lineStarts(m_lines));
            // Asks the disk again, so Delete stays usable if some recordings are still there.
            setDeleteEnabled(HasRecordedFiles());
            return;
        }
        case Start: {
            const int row = m_list->currentRow();
            // For two names, row 0 gives role 1, row 1 gives role 2, and row 2, "All", gives -1.
            // Variant 1 has no such row, so its last row is an ordinary character.
            const bool all = m_variant == 0 && row == m_list->count() - 1;
            const int learnerRole = all ? -1 : row + 1;
            if (m_run) m_run->learnerRole = int16_t(learnerRole);
            if (m_choice) {
                m_choice->start = true;
                m_choice->learnerRole = learnerRole;
                m_choice->mode = m_selectedMedia == Play ? 1 : 2;
            }
            close();
            return;
        }
        case Exit:
        case CloseBox:
            leave();
            return;
        default:
            return;
    }
}

// Exit and the close box both end here. The role -1 also stands for "All", so start = false is
// what tells the caller that no pass was chosen.
void FormRolePlayStart::leave() {
    if (m_run) {
        m_run->learnerRole = -1;
        m_run->end();
    }
    if (m_choice) m_choice->start = false;
    close();
}

}  // namespace tamsel
