/*
 * Connects the command buttons to the dialog's outcomes and keeps a row of picture buttons in step
 * with an IconRowModel. buildIconRow fills the model from a stored picture name, creates the
 * buttons and then presses the matching ones. Clicks go through selectIcon, which updates button
 * and model together, so that apply can write the current choice into an object. Buttons and names
 * share their indexes and must be rebuilt together.
 */
#include "editing/plaineditordialog.h"

#include <QKeyEvent>
#include <QPushButton>

#include "controls/picturebutton.h"
#include "core/skin.h"
#include "viewer/pageobject.h"

namespace tamsel {

namespace {

constexpr int kIconGap = 4;
constexpr QSize kCommandSize(75, 25);

}  // namespace

IconRowModel IconRowModel::open(const QStringList& names, const QString& picId) {
    IconRowModel m;
    m.names = names;
    const QString id = fieldText(picId).toUpper();
    for (int i = 0; i < names.size(); ++i) {
        // Upper-casing both sides makes the match ignore case. With names A, B, a and the id "a",
        // pressed becomes 0 and 2 and selected ends at 2.
        if (names[i].toUpper() != id) continue;
        m.pressed.append(i);
        m.selected = i;
    }
    return m;
}

void IconRowModel::apply(PageObject& o) const {
    // value() returns an empty string when the index is outside the list, where operator[] would
    // not be allowed.
    const QString set = names.value(selected);
    o.PicID = set;
    o.PicDown = set + QStringLiteral("Down");
    o.PicMove = set + QStringLiteral("Move");
}

PlainEditorDialog::PlainEditorDialog(PageObject& working, CommonDialogs& choices, const QString& caption,
                                     QWidget* parent)
    : EditorDialog(working, choices, parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(caption);
    m_cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    m_cmdOk->setObjectName(QStringLiteral("CmdOK"));
    m_cmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    m_cmdDelete->setObjectName(QStringLiteral("CmdDelete"));
    m_cmdOk->setDefault(true);
    // ok() is pure virtual here; the call is resolved at the click, when the derived dialog is
    // complete.
    connect(m_cmdOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &EditorDialog::closeDialog);
    connect(m_cmdDelete, &QPushButton::clicked, this, &EditorDialog::deleteObject);
}

void PlainEditorDialog::placeCommandButtons(QPoint at) {
    for (QPushButton* b : {m_cmdOk, m_cmdCancel, m_cmdDelete}) {
        b->setGeometry(QRect(at, kCommandSize));
        // The point is a by-value copy used as a cursor. Each step is 75 + 8 = 83, so a start at x
        // 10 puts the buttons at 10, 93 and 176.
        at.rx() += kCommandSize.width() + 8;
    }
}

void PlainEditorDialog::buildIconRow(const QStringList& names, const QString& picId, QPoint first) {
    // The old buttons die at once, and their connections with them, so no lambda holding an old
    // index can fire. For the same reason this must not be called from a signal of one of these
    // icons.
    qDeleteAll(m_icons);
    m_icons.clear();
    m_iconRow = IconRowModel::open(names, picId);
    int left = first.x();
    for (int i = 0; i < names.size(); ++i) {
        PictureButton* b =
            newIconButton(i, names[i], names[i] + QStringLiteral("Down"), names[i] + QStringLiteral("Move"));
        // Without a picture the button gets a fixed size, so it can still be clicked and the row
        // moves on by 32 + 4 = 36.
        if (b->picture().isNull()) b->resize(32, 32);
        b->setProperty("Tag", names[i]);
        b->setToolTip(names[i]);
        b->move(left, first.y());
        left += b->width() + kIconGap;
        b->show();
        connect(b, &PictureButton::Click, this, [this, i] { selectIcon(i); });
        connect(b, &PictureButton::DblClick, this, [this] { ok(); });
        m_icons.append(b);
    }
    // Runs after the loop because pressed holds indexes into the finished m_icons.
    for (int i : m_iconRow.pressed) m_icons[i]->setValue(1);
}

void PlainEditorDialog::selectIcon(int i) {
    if (i < 0 || i >= m_icons.size()) return;
    // value() gives null for an index outside the row, so a selection without a button is skipped.
    // Clicking the selected icon again does not release it.
    if (i != m_iconRow.selected && m_icons.value(m_iconRow.selected))
        m_icons[m_iconRow.selected]->setValue(0);
    m_icons[i]->setValue(1);
    m_iconRow.selected = i;
}

void PlainEditorDialog::keyPressEvent(QKeyEvent* event) {
    // Calling QWidget directly passes over EditorDialog's handler.
    QWidget::keyPressEvent(event);  // no keys of their own (F4 does not close them)
}

void PlainEditorDialog::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);  // captioned: moved by the window manager
}

void PlainEditorDialog::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
}

}  // namespace tamsel
