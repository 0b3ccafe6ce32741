/*
 * Moves a message object's picture name, icon and pointer flag between the working copy and a
 * small window. The constructor builds the widgets and sets the folder, fillFields then loads the
 * object and lists the folder, and ok writes everything back through MessagePictureModel and the
 * icon row. The name box is the one source of the stored name: a list click, a remembered name and
 * typing all end up there.
 */
#include "editing/formmsg.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "core/globals.h"
#include "platform/winpath.h"
#include "editing/authorfilebox.h"
#include "viewer/pageobject.h"

namespace tamsel {

namespace {

constexpr QSize kSize(430, 270);
constexpr QPoint kFirstIcon(44, 4);

}  // namespace

QStringList MessagePictureModel::iconSets() {
    return {QStringLiteral("Message"),    QStringLiteral("Message1"), QStringLiteral("LanguageInfo"),
            QStringLiteral("Fileinfo"),   QStringLiteral("Message2"), QStringLiteral("Answer1"),
            QStringLiteral("TapeScript"), QStringLiteral("Grammar1"), QStringLiteral("Message2")};
}

MessagePictureModel MessagePictureModel::open(const PageObject& o) {
    return {fieldText(o.Text), o.Associate != 0};
}

void MessagePictureModel::apply(PageObject& o) const {
    o.Text = fileName;
    o.Associate = activeByMouseMove ? -1 : 0;
}

FormMsg::FormMsg(PageObject& working, CommonDialogs& choices, QWidget* parent)
    : PlainEditorDialog(working, choices, QStringLiteral("Show Message  Picture"), parent) {
    setObjectName(QStringLiteral("FormMsg"));
    resize(kSize);
    auto* iconLabel = new QLabel(QStringLiteral("Icon:"), this);
    iconLabel->setGeometry(8, 12, 34, 18);
    auto* listLabel = new QLabel(QStringLiteral("Pictures:"), this);
    listLabel->setGeometry(12, 46, 180, 18);
    m_fileList = new QListWidget(this);
    m_fileList->setObjectName(QStringLiteral("FileSoundFileName"));
    m_fileList->setGeometry(12, 66, 190, 156);
    auto* nameLabel = new QLabel(QStringLiteral("Picture File:"), this);
    nameLabel->setGeometry(214, 46, 200, 18);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("TextSoundFileName"));
    m_name->setGeometry(214, 66, 204, 24);
    m_active = new QCheckBox(QStringLiteral("Active By Mouse move"), this);
    m_active->setObjectName(QStringLiteral("CheckActiveMouseMove"));
    m_active->setGeometry(214, 100, 204, 22);
    // Three buttons of 75 and two gaps of 8 end 12 short of the right edge: 430 - 12 - 225 - 16 =
    // 177 for the left one.
    placeCommandButtons({kSize.width() - 12 - 3 * 75 - 2 * 8, 234});
    connect(m_fileList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_name->setText(item->text()); });
    connect(m_fileList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_name->setText(item->text());
        ok();
    });
    m_folder = pictureFolder();
    move(kPlace);
}

QString FormMsg::pictureFolder() {
    const EditionConstants& e = edition();
    return winpath::toNative(e.gProgramFolder + QStringLiteral("123.tzh\\") + e.gEditionCode);
}

// Stores the path without reading it. The list is built in fillFields, so the folder must be set
// before that runs.
void FormMsg::setPictureFolder(const QString& nativeFolder) {
    m_folder = nativeFolder;
}

void FormMsg::fillFields() {
    const PageObject& o = working();
    const MessagePictureModel m = MessagePictureModel::open(o);
    buildIconRow(MessagePictureModel::iconSets(), isInsertMode() ? QString() : o.PicID, kFirstIcon);
    if (!isInsertMode()) {
        m_name->setText(m.fileName);
        m_active->setChecked(m.activeByMouseMove);
    }
    m_fileList->clear();
    // A missing folder gives an empty list, not an error; a name can still be typed.
    const QStringList pictures =
        QDir(m_folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_fileList->addItems(pictures);
    selectRemembered();
}

// The first trimmed, case-sensitive match wins and replaces the name fillFields took from the
// object, so this runs last there. Without a match both list and box stay as they are.
void FormMsg::selectRemembered() {
    const QString remembered = rememberedFileName(parentWidget()).trimmed();
    for (int i = 0; i < m_fileList->count(); ++i) {
        if (m_fileList->item(i)->text().trimmed() != remembered) continue;
        m_fileList->setCurrentRow(i);
        // Selecting a row from code does not send itemClicked, so the name is copied by hand.
        m_name->setText(m_fileList->item(i)->text());
        return;
    }
}

void FormMsg::ok() {
    // Outer blanks are cut here, before the name is stored and remembered.
    const MessagePictureModel m{m_name->text().trimmed(), m_active->isChecked()};
    m.apply(working());
    m_iconRow.apply(working());
    setRememberedFileName(parentWidget(), m.fileName);
    closeDialog();
}

}  // namespace tamsel
