#include "launcher/formabout.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/editionconstants.h"
#include "core/globals.h"
#include "platform/logger.h"

namespace tamsel {

FormAbout::FormAbout(QWidget* parent) : SkinnedForm(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("FormAbout");
    m_info = new QLabel(this);
    m_info->setObjectName("PictureInfo");
    m_info->setGeometry(204, 208, 373, 237);
    m_info->hide();
}

void FormAbout::load() {
    // The team layout belongs to the pack series and edition 25; their
    // buttons come with those editions' skins.
    m_team = IsRavelinPack() || startup().gEditionId == 25;
    const QImage background = LoadResourcePicture("about_background");
    if (background.isNull()) logWarning("about box: picture about_background missing");
    setPicture(background);
    if (m_team) m_info->setGeometry(173, 189, 549, 215);
    FitFormToPicture(this);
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
