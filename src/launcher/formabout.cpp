/*
 * Builds the about box in load(), which reads the edition's traits once to decide between the
 * plain picture and the one with member buttons. The row number in kTeam ties everything together:
 * it is the button's place in m_buttons, the value its signals carry and the key to the picture
 * shown in the shared m_info label. The ways of closing the box meet in closeEvent(), which lets
 * go of the form's pictures.
 */
#include "launcher/formabout.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

#include "controls/picturebutton.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "platform/logger.h"
#include "core/editiontraits.h"

namespace tamsel {

namespace {

// The team layout: one row at top 38 and one button below it. The pressed
// picture is also the hover picture.
constexpr struct TeamMember {
    // Names of library pictures, not files: the button at rest, the button pressed, and below,
    // after the position, the member's inset picture.
    const char* up;
    const char* down;
    int left, top;
    const char* info;
} kTeam[] = {
    {"jorvel_Up", "Jorvel_Down", 576, 38, "Jorvel_About"},
    {"Varnick_Up", "Varnick_Down", 687, 38, "Varnick_About"},
    {"Oddlen_Up", "Oddlen_Down", 238, 38, "oddlen_About"},
    {"Ennisdrum_Up", "Ennisdrum_Down", 10, 38, "ennisdrum_About"},
    {"keldrane_Up", "keldrane_Down", 350, 38, "keldrane_About"},
    {"tolliven_Up", "tolliven_Down", 124, 38, "tolliven_About"},
    {"lorimane_Up", "lorimane_Down", 464, 38, "lorimane_About"},
    {"dunhelve_Up", "dunhelve_Down", 10, 378, "dunhelve_About"},
};

}  // namespace

FormAbout::FormAbout(QWidget* parent) : SkinnedForm(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("FormAbout");
    setDesignSize(QSize(798, 598));
    m_info = new QLabel(this);
    m_info->setObjectName("PictureInfo");
    // Place of the inset in the plain layout; load() moves it for the team layout. It stays hidden
    // until a button is pointed at.
    m_info->setGeometry(204, 208, 373, 237);
    m_info->hide();
}

// Call it once per form: in the team layout it creates and appends a full set of buttons.
void FormAbout::load() {
    // The team layout belongs to the pack series and edition 25; their
    // buttons come with those editions' skins.
    m_team = editionTraits().aboutTeam;
    loadPicture("about_background");
    if (m_team) {
        m_info->setGeometry(173, 189, 549, 215);
        for (int i = 0; i < int(std::size(kTeam)); ++i) {
            const TeamMember& m = kTeam[i];
            auto* b = new PictureButton(this);
            b->setObjectName(QString("MyButtons%1").arg(i));
            const QImage up = LoadResourcePicture(m.up);
            // A missing picture is noted but the button is still made, so the later indexes keep
            // matching their kTeam rows.
            if (up.isNull()) noteMissingPicture(m.up);
            b->setPicture(up);
            const QImage down = LoadResourcePicture(m.down);
            b->setPictureDown(down);
            b->setPictureMove(down);
            b->move(m.left, m.top);
            // The index is captured by value because the loop variable is gone by the time the
            // signal arrives.
            connect(b, &PictureButton::MouseMoveEvent, this, [this, i] { pointAt(i); });
            connect(b, &PictureButton::MouseMoveOut, this, &FormAbout::leaveButton);
            connect(b, &PictureButton::Click, this, [this, i] { pressTeamButton(i); });
            m_buttons << b;
        }
        // Qt does not show children added to a window that is already visible, so they are shown
        // explicitly in case load() runs after show().
        for (PictureButton* b : m_buttons) b->show();
    }
    FitFormToPicture(this);
}

void FormAbout::pointAt(int index) {
    // Covers calls from outside the signals too: without the team layout m_buttons is empty and
    // kTeam must not be read.
    if (!m_team || index < 0 || index >= m_buttons.size()) return;
    m_info->setPixmap(QPixmap::fromImage(LoadResourcePicture(kTeam[index].info)));
    m_info->show();
}

void FormAbout::leaveButton() {
    m_info->hide();
}

// Outside the pack series the first two members close the box.
void FormAbout::pressTeamButton(int index) {
    // Rows 0 and 1 are the two rightmost buttons of the top row, at left 576 and 687. For the
    // other buttons, and in the pack series, a press does nothing.
    if ((index == 0 || index == 1) && !editionTraits().packSeries) close();
}

void FormAbout::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) close();
}

void FormAbout::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) close();
}

void FormAbout::closeEvent(QCloseEvent* event) {
    ReleaseFormPictures(this);
    event->accept();
}

}  // namespace tamsel
