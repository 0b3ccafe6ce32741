/*
 * Edits a memo's text and icon by way of MemoDialogModel, which reads the record in open() and
 * writes it in applyOk(). The window's fillFields() loads the model into the text box and icon
 * row, clicks on icons change only the model, and ok() collects the box's text and font before
 * storing. Until then the icon names in the record stay as they were. Ending a new memo without OK
 * goes through deleteObject() when Cancel or Exit is used.
 */
#include "editing/formmemo.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include "controls/picturebutton.h"
#include "core/skin.h"
#include "viewer/pageobject.h"

namespace tamsel {

namespace {

constexpr QSize kDesignedSize(304, 200);
constexpr double kBoxPoints = 8.5;

enum { kOk, kCancel, kDelete, kExit };

}  // namespace

MemoDialogModel MemoDialogModel::open(PageObject& o, bool insertMode) {
    MemoDialogModel m;
    if (insertMode) {
        o.Text = PageObject().Text;
        o.Font.FontName = QStringLiteral("Arial");
        o.Font.FontSize = 8;
        m.font = QFont(QStringLiteral("Arial"));
    } else {
        m.text = fieldText(o.Text).left(kMaxText);
        m.font = fontFromObject(o.Font);
    }
    m.font.setPointSizeF(kBoxPoints);
    const QString id = fieldText(o.PicID).toUpper();
    // Upper case on both sides makes the match ignore case: a PicID of "memo2_Up" equals
    // "MEMO2_UP" and gives pressedIcon 1.
    for (int i = 0; i < 4; ++i)
        if (id == (QLatin1String(kIconSets[i]) + QLatin1String("UP")).toUpper()) m.pressedIcon = i;
    // With no match pressedIcon stays -1 and this gives 0, so OK stores the "Memo1_" set although
    // no icon shows pressed.
    m.selectedIcon = std::max(0, m.pressedIcon);
    return m;
}

void MemoDialogModel::applyOk(PageObject& o) const {
    o.Text = text.left(kMaxText);
    storeFont(o.Font, font);
    const QString set = QLatin1String(kIconSets[selectedIcon]);
    o.PicID = set + QStringLiteral("UP");
    o.PicDown = set + QStringLiteral("Down");
    o.PicMove = set + QStringLiteral("Move");
}

FormMemo::FormMemo(PageObject& working, CommonDialogs& choices, QWidget* parent)
    : EditorDialog(working, choices, parent) {
    setObjectName(QStringLiteral("FormMemo"));
    setBackground(QStringLiteral("MainForm_Tools_Text_Background1"), kDesignedSize);
    addTextDialogButtons(false, 165);
    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(24, 44, 253, 112);
    m_text1->setFrameShape(QFrame::NoFrame);
    QPalette p = m_text1->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 255));
    m_text1->setPalette(p);
    m_text1->installEventFilter(this);
    connect(m_text1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_text1->toPlainText();
        if (t.size() <= MemoDialogModel::kMaxText) return;
        // Setting the text emits textChanged again; the nested call sees 255 characters and
        // returns, so the cut happens once. It also puts the cursor at the start, hence the move
        // to the end.
        m_text1->setPlainText(t.left(MemoDialogModel::kMaxText));
        m_text1->moveCursor(QTextCursor::End);
    });
}

void FormMemo::fillFields() {
    m_model = MemoDialogModel::open(working(), isInsertMode());
    m_text1->setFont(m_model.font);
    m_text1->setPlainText(m_model.text);
    m_text1->moveCursor(QTextCursor::End);
    // The icon row, built afresh at each showing.
    qDeleteAll(m_icons);
    // The buttons were just deleted, so their pointers must go before selectIcon() or icon() can
    // index them.
    m_icons.clear();
    const QImage mask = LoadResourcePicture(QStringLiteral("MemoMask2"));
    int left = 24;
    for (int i = 0; i < 4; ++i) {
        const QString set = QLatin1String(MemoDialogModel::kIconSets[i]);
        PictureButton* b = newIconButton(i, set + QStringLiteral("Up"), set + QStringLiteral("Down"),
                                         set + QStringLiteral("Move"));
        if (!mask.isNull()) b->setMaskPicture(mask);
        // A button without a picture still gets a size that can be clicked. Four such buttons
        // stand at 24, 48, 72 and 96.
        if (b->picture().isNull()) b->resize(20, 20);
        b->setProperty("Tag", set + QStringLiteral("UP"));
        b->move(left, 21);
        left += b->width() + 4;
        b->show();
        connect(b, &PictureButton::Click, this, [this, i] { selectIcon(i); });
        connect(b, &PictureButton::DblClick, this, [this] { ok(); });
        m_icons.append(b);
    }
    if (m_model.pressedIcon >= 0) m_icons[m_model.pressedIcon]->setValue(1);
    m_text1->setFocus();
}

void FormMemo::selectIcon(int i) {
    if (i < 0 || i >= m_icons.size()) return;
    // value() yields null for an index outside the row, so a stale selection is skipped. Clicking
    // the current icon skips the release and just presses it again.
    if (i != m_model.selectedIcon && m_icons.value(m_model.selectedIcon))
        m_icons[m_model.selectedIcon]->setValue(0);
    m_icons[i]->setValue(1);
    m_model.selectedIcon = i;
    m_text1->setFocus();
}

void FormMemo::ok() {
    m_model.text = m_text1->toPlainText();
    // Trimming serves only this test: a text of blanks deletes the memo, while " a " is stored
    // with its blanks. The return keeps applyOk() from writing to a memo being deleted.
    if (m_model.text.trimmed().isEmpty()) {
        deleteObject();
        return;
    }
    m_model.font = m_text1->font();
    m_model.applyOk(working());
    closeDialog();
}

void FormMemo::cancel() {
    if (isInsertMode())
        deleteObject();
    else
        closeDialog();
}

void FormMemo::buttonClicked(int index) {
    switch (index) {
        case kOk:
            ok();
            break;
        case kDelete:
            deleteObject();
            break;
        case kCancel:
        case kExit:
            cancel();
            break;
        default:
            break;
    }
}

bool FormMemo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) {
            closeDialog();
            return true;
        }
    }
    // Focus returns to the text box while the dialog shows, so typing continues there after a
    // button is clicked; a hidden dialog lets it go.
    if (watched == m_text1 && event->type() == QEvent::FocusOut && isVisible()) m_text1->setFocus();
    return EditorDialog::eventFilter(watched, event);
}

}  // namespace tamsel
