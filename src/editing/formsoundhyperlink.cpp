/*
 * Builds the dialog for a sound link, which does two separate jobs. The sound file name is loaded
 * from the working object by fillFields() and stored by ok(). The width and height belong to the
 * shared dialog state instead: sizeChanged() passes them to the page window as they are edited, so
 * they stand even when the dialog is cancelled. find() uses the file box as its search text and
 * moves the highlight through the list.
 */
#include "editing/formsoundhyperlink.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/plainmessage.h"
#include "editing/mediadialogservices.h"

namespace tamsel {

FormSoundHyperLink::FormSoundHyperLink(PageObject& working, CommonDialogs& choices,
                                       MediaDialogServices& services, MediaDialogState& state,
                                       QWidget* parent)
    : MediaEditorDialog(working, choices, services, state, QStringLiteral("MyObj(I).Coord.x"),
                        QSize(470, 330), parent) {
    setObjectName(QStringLiteral("FormSoundHyperLink"));
    addLabel(QStringLiteral("Sound File:"), QPoint(10, 16));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("TextSoundFileName"));
    m_file->setGeometry(90, 12, 200, 24);
    connect(addCommand(QStringLiteral("Find"), QStringLiteral("CmdSearch"), QRect(298, 11, 60, 26)),
            &QPushButton::clicked, this, [this] { find(); });
    QListWidget* list = addFileList(QRect(10, 46, 280, 220));
    // A double click, not a mere selection, copies the name. find() and selectRemembered() move
    // the selection, and copying then would overwrite the typed text.
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { m_file->setText(item->text()); });

    addLabel(QStringLiteral("Width:"), QPoint(310, 56));
    m_width = new QLineEdit(this);
    m_width->setObjectName(QStringLiteral("TextWidth1"));
    m_width->setGeometry(370, 52, 70, 24);
    addLabel(QStringLiteral("Height:"), QPoint(310, 88));
    m_height = new QLineEdit(this);
    m_height->setObjectName(QStringLiteral("TextHeight1"));
    m_height->setGeometry(370, 84, 70, 24);
    // The size counts at every change; the box shows "4" for a smaller value
    // once the author leaves it, so a number can be typed digit by digit.
    for (QLineEdit* box : {m_width, m_height}) {
        connect(box, &QLineEdit::textChanged, this, [this] { sizeChanged(); });
        connect(box, &QLineEdit::editingFinished, this, [this, box] { showAtLeastFour(box); });
    }
    addLabel(QStringLiteral("New sound links\ntake this size."), QPoint(310, 118));
    m_checkDic = new QCheckBox(QStringLiteral("Check Dic"), this);
    m_checkDic->setObjectName(QStringLiteral("Check1"));
    m_checkDic->setGeometry(310, 166, 120, 22);
    addStandardCommands(QPoint(213, 276));
}

void FormSoundHyperLink::fillFields() {
    m_file->setText(SoundLinkModel::open(working(), isInsertMode()).file);
    fillFileList(m_services.pageFolder(), QStringLiteral("*.wav"));
    m_width->setText(QString::number(m_state.newSoundLinkSize.width()));
    m_height->setText(QString::number(m_state.newSoundLinkSize.height()));
    showAtLeastFour(m_width);
    showAtLeastFour(m_height);
    selectRemembered();  // only highlighted here
}

void FormSoundHyperLink::sizeChanged() {
    const QSize size(SoundLinkModel::linkSize(m_width->text()), SoundLinkModel::linkSize(m_height->text()));
    // Both boxes report here at every edit; the page window is told when the resulting size
    // differs from the one in the shared state.
    if (size == m_state.newSoundLinkSize) return;
    m_state.newSoundLinkSize = size;
    m_services.setNewSoundLinkSize(size);
}

void FormSoundHyperLink::showAtLeastFour(QLineEdit* box) {
    const QString shown = QString::number(SoundLinkModel::linkSize(box->text()));
    // A box holding "2" is rewritten as "4", while "12" is left alone. setText() fires
    // textChanged, so sizeChanged() runs once more after a rewrite.
    if (boxNumber(box->text()) <= 3 && box->text() != shown) box->setText(shown);
}

void FormSoundHyperLink::find() {
    QListWidget* list = fileList();
    // The text is read once, so the whole walk looks for the same string. An empty string is
    // contained in every name and so stops at each row.
    const QString text = m_file->text();
    for (int i = 0; i < list->count(); ++i) {
        if (!list->item(i)->text().contains(text, Qt::CaseSensitive)) continue;
        // The row is highlighted before the question, so the author can see which entry it is
        // about. Any answer but Yes leaves it selected; a new search starts again from the first
        // row.
        list->setCurrentRow(i);
        if (ShowPlainMessage(QStringLiteral("Countinue?"), PlainButtons::YesNo) != kPlainYes) return;
    }
}

void FormSoundHyperLink::ok() {
    SoundLinkModel m;
    m.file = m_file->text();
    QString bad;
    QString file;
    // A refused store keeps the dialog open and remembers nothing.
    if (!applied(m.applyOk(working(), &file, &bad), bad)) return;
    remember(file);
    closeDialog();
}

}  // namespace tamsel
