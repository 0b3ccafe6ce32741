/*
 * Runs the dialogs for a plain text object and for an answer box, which adds a second text and a
 * multiline flag. Text, colours and font are edited in m_model and reach the working object when
 * commit() applies it, so closing through finish() leaves them unwritten. Design mode gives the
 * author a taller box, conversion buttons and different keys. The answer box dialog builds on the
 * text dialog: it splits the stored string into two boxes on opening and joins them again before
 * the shared commit().
 */
#include "editing/formtext.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/picturebutton.h"

namespace tamsel {

namespace {

constexpr QSize kDesignedSize(304, 200);

// These are the indices buttonClicked() receives, so their order must match that of the buttons.
enum { kForeColor, kBackColor, kFont, kOk, kCancel, kDelete, kExit };

}  // namespace

// A new object starts with empty text but still takes its colours and font from the working
// object.
TextDialogModel TextDialogModel::open(const PageObject& o, bool insertMode) {
    TextDialogModel m;
    m.text = insertMode ? QString() : fieldText(o.Text);
    m.color = o.Color;
    m.backColor = o.BackColor;
    m.font = fontFromObject(o.Font);
    return m;
}

void TextDialogModel::applyOk(PageObject& o) const {
    o.Text = text.left(PageObject::kTextSize);
    o.Color = color;
    o.BackColor = backColor;
    storeFont(o.Font, font);
    // Text of blanks alone sets Lock to -1, the same mark finish() puts on a new text that was
    // closed uncommitted.
    if (text.trimmed().isEmpty()) o.Lock = -1;
}

FormText::FormText(PageObject& working, CommonDialogs& choices, bool designMode, QWidget* parent)
    : EditorDialog(working, choices, parent), m_designMode(designMode) {
    setObjectName(QStringLiteral("FormText"));
    setBackground(QStringLiteral("MainForm_Tools_Text_Background"), kDesignedSize);
    addTextDialogButtons(true, 165);

    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(27, 79, 248, m_designMode ? 86 : 18);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text1->setLineWrapMode(m_designMode ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    m_text1->setFrameShape(QFrame::Box);
    m_text1->document()->setDocumentMargin(1);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.5);
    m_text1->setFont(arial);
    // The text box receives the keys while it has the focus, so the dialog's shortcuts have to be
    // caught before it uses them.
    m_text1->installEventFilter(this);
    // The text box refuses input beyond the record's field.
    connect(m_text1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_text1->toPlainText();
        // Also ends the recursion: setPlainText() below fires this signal again, and the shortened
        // text then passes here.
        if (t.size() <= kMaxText) return;
        QTextCursor c = m_text1->textCursor();
        m_text1->setPlainText(t.left(kMaxText));
        c.setPosition(std::min<int>(c.position(), kMaxText));
        m_text1->setTextCursor(c);
    });

    m_label1 = new QLabel(QStringLiteral("Sample"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(28, 112, 248, 49);
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setAutoFillBackground(true);
    m_label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_convert = new QPushButton(QStringLiteral("Convert TextBox"), this);
    m_convert->setObjectName(QStringLiteral("CmdConvertToTextBox"));
    m_convert->setGeometry(158, 103, 110, 22);
    m_convert->setVisible(m_designMode);
    connect(m_convert, &QPushButton::clicked, this, &FormText::convertToTextBox);
    // The author's taller text box lies over the sample; the convert button stays on top.
    m_text1->raise();
    m_convert->raise();
}

void FormText::fillFields() {
    // The model comes first, since the text box and the sample are both filled from it.
    m_model = TextDialogModel::open(working(), isInsertMode());
    m_text1->setPlainText(m_model.text);
    m_text1->moveCursor(QTextCursor::End);
    showSample();
    m_text1->setFocus();
}

// Draws from m_model, so it has to be called again after a colour or the font there changes. White
// for a negative back colour is display only; the model keeps the negative value.
void FormText::showSample() {
    QPalette p = m_label1->palette();
    p.setColor(QPalette::WindowText, colorFromWindows(m_model.color));
    // A transparent back colour shows as white.
    p.setColor(QPalette::Window,
               m_model.backColor < 0 ? QColor(Qt::white) : colorFromWindows(m_model.backColor));
    m_label1->setPalette(p);
    m_label1->setFont(m_model.font);
}

void FormText::ok() {
    m_model.text = m_text1->toPlainText();
    commit();
}

void FormText::commit() {
    m_model.applyOk(working());
    // Set before finish(), which would otherwise lock a new text as abandoned although it was just
    // stored.
    m_committed = true;
    finish();
}

void FormText::convertToTextBox() {
    // The type is changed first, then the text is stored by the usual OK path.
    working().Type = OTTextbox;
    ok();
}

void FormText::finish() {
    // A new text closed before anything was committed adds nothing.
    if (isInsertMode() && !m_committed) working().Lock = -1;
    closeDialog();
}

void FormText::buttonClicked(int index) {
    switch (index) {
        case kForeColor:
            // The comma keeps both actions under the if: without a chosen colour neither the model
            // nor the sample changes.
            if (const auto c = chooseForeColor()) m_model.color = colorToWindows(*c), showSample();
            break;
        case kBackColor:
            if (const auto c = chooseBackColor()) m_model.backColor = colorToWindows(*c), showSample();
            break;
        case kFont:
            if (const auto f = chooseFont()) m_model.font = *f, showSample();
            break;
        case kOk:
            ok();
            break;
        case kDelete:
            deleteObject();
            break;
        case kCancel:
        // Cancel and Exit both close without applying the model.
        case kExit:
            finish();
            break;
        default:
            break;
    }
    if (index != kDelete) m_text1->setFocus();
}

bool FormText::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Qt adds KeypadModifier to the Enter key of the number pad; removing it makes that key
        // count like Return.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        // Ctrl+Enter accepts in both modes. Plain Enter accepts outside design mode, while in
        // design mode it falls through and starts a new line, leaving Shift+Enter to accept.
        if (enter && (mods == Qt::ControlModifier || (!m_designMode && mods == Qt::NoModifier) ||
                      (m_designMode && mods == Qt::ShiftModifier))) {
            ok();
            return true;
        }
        if (m_designMode && key->key() == Qt::Key_Escape) {
            finish();
            return true;
        }
        if (m_designMode && key->key() == Qt::Key_Delete && mods == Qt::ShiftModifier) {
            deleteObject();
            return true;
        }
        if (key->key() == Qt::Key_F4 && mods == Qt::NoModifier) {
            finish();
            return true;
        }
    }
    // Design mode is exempt, so the author can move to other controls. The visibility test avoids
    // pulling the focus back into a hidden dialog.
    if (watched == m_text1 && event->type() == QEvent::FocusOut && !m_designMode && isVisible())
        m_text1->setFocus();  // typing always goes to the text box
    return EditorDialog::eventFilter(watched, event);
}

void FormText::keyPressEvent(QKeyEvent* event) {
    // Serves F4 when the key reaches the dialog itself instead of the watched text box.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        finish();
        return;
    }
    EditorDialog::keyPressEvent(event);
}

// Cuts at the first "//" and trims both sides: "cat // dog//x" gives "cat" and "dog//x". Without a
// separator the whole text is the first part and the second is empty.
AnswerBoxText AnswerBoxText::split(const QString& stored) {
    const QString t = fieldText(stored);
    const int at = t.indexOf(QLatin1String("//"));
    if (at < 0) return {t.trimmed(), QString()};
    return {t.left(at).trimmed(), t.mid(at + 2).trimmed()};
}

QString AnswerBoxText::joined() const {
    // A blank first answer is returned alone and the second is dropped, so applyOk() sees blank
    // text and sets the lock.
    if (first.trimmed().isEmpty()) return first;
    // "cat" and "dog" give "cat//dog"; an empty second part still leaves "cat//". The cut to the
    // field size takes from the end, so the second answer is shortened first.
    return (first + QStringLiteral("//") + second).left(PageObject::kTextSize);
}

FormTextBox::FormTextBox(PageObject& working, CommonDialogs& choices, bool designMode, QWidget* parent)
    : FormText(working, choices, designMode, parent) {
    setObjectName(QStringLiteral("FormTextBox"));
    m_convert->hide();
    m_text1->setGeometry(27, 79, 248, designMode ? 45 : 34);
    m_text2 = new QPlainTextEdit(this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text2->setGeometry(27, 126, 248, 36);
    m_text2->setFrameShape(QFrame::Box);
    m_text2->setFont(m_text1->font());
    // Tab leaves the second box instead of typing a tab into it.
    m_text2->setTabChangesFocus(true);
    m_checkMultiline = new QCheckBox(QStringLiteral("Multiline"), this);
    m_checkMultiline->setObjectName(QStringLiteral("CheckMultiline"));
    m_checkMultiline->setGeometry(28, 56, 90, 18);
    // The sample takes the place beside the answers (its designed place lies off the window).
    m_label1->setGeometry(192, 56, 84, 18);
    m_convertToText = new QPushButton(QStringLiteral("Convert To Text"), this);
    m_convertToText->setObjectName(QStringLiteral("CmdConvertToText"));
    m_convertToText->setGeometry(232, 170, 70, 22);
    QFont small = m_convertToText->font();
    small.setPointSize(7);
    m_convertToText->setFont(small);
    m_convertToText->hide();
    connect(m_convertToText, &QPushButton::clicked, this, [this] {
        // The type is set before ok() stores the rest. Here too, this-> reaches the member
        // function that the parameter working hides.
        this->working().Type = OTText;
        ok();
    });
}

void FormTextBox::fillFields() {
    // The base call loads m_model and the sample, and puts the unsplit text in the first box; the
    // lines below replace that with the first part.
    FormText::fillFields();
    const bool insert = isInsertMode();
    const AnswerBoxText parts = insert ? AnswerBoxText{} : AnswerBoxText::split(working().Text);
    m_text1->setPlainText(parts.first);
    m_text1->moveCursor(QTextCursor::End);
    m_text2->setPlainText(parts.second);
    m_checkMultiline->setChecked(!insert && working().Solid != 0);
    // Conversion is offered to the author for an existing object, not for one being inserted.
    m_convertToText->setVisible(m_designMode && !insert);
    m_convertToText->raise();
}

void FormTextBox::ok() {
    m_model.text = AnswerBoxText{m_text1->toPlainText(), m_text2->toPlainText()}.joined();
    // Solid holds the multiline flag here, as -1 or 0, and is written directly because applyOk()
    // does not carry it.
    working().Solid = m_checkMultiline->isChecked() ? -1 : 0;
    commit();
}

}  // namespace tamsel
