/*
 * Builds a five-tab property window and turns its buttons into changes of either the objects
 * belonging to a select box or one working copy. Each property button passes an index to
 * CmdChangeProp_Click, which reads the matching widget and hands a code and value to
 * ChangeProperties. That method branches on m_single: the working copy is changed directly, or the
 * select box is looked up again and a changed copy of the object list is given to the host.
 * RefreshBoxes goes the other way, from the objects through m_working to the widgets. Choosing a
 * colour or font only prepares a value; the matching Set button applies it.
 */
#include "editing/formproperties.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <limits>

#include "controls/tabbutton.h"
#include "core/globals.h"
#include "editing/editorchoices.h"
#include "editing/mediadialogmodels.h"
#include "editing/pageeditor.h"
#include "viewer/pageeditinghost.h"
#include "editing/pagemaintenance.h"
#include "viewer/pageeditingpart.h"

namespace tamsel {

namespace {

constexpr int kTabTop = 6;
// Every tab's frame takes this same place inside the tab control, so showTab must leave just one
// of them visible.
constexpr QRect kFramePlace{14, 44, 318, 150};
constexpr int kRow = 24;

// The commands of the command array, by index: the code each applies.
constexpr int kCommandCodes[] = {PropLeft,        PropTop,       PropWidth,    PropHeight,    PropFont,
                                 PropForeColor,   PropBackColor, PropPicID,    PropAlignment, PropAlignRight,
                                 PropShiftScript, PropRotate,    PropMultiline};

// Rounds to a whole number, with halves going to the even neighbour in the default rounding mode:
// 2.5 gives 2 and 3.5 gives 4. The range is tested before the cast, because converting a double
// that does not fit is undefined; such a value counts as 0.
int32_t boxNumber(const QLineEdit* box) {
    const double v = std::nearbyint(leadingNumber(box->text()));
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return 0;
    return int32_t(v);
}

}  // namespace

FormProperties::FormProperties(PageEditingHost& host, PageEditorWindow& window, PageGesture* pointer,
                               PageObject& working, CommonDialogs& choices, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      m_host(host),
      m_window(window),
      m_pointer(pointer),
      m_working(working),
      m_choices(choices) {
    setObjectName(QStringLiteral("FormProperties"));
    setWindowTitle(QStringLiteral("Properties"));
    // Keeps the page window active when this tool window appears beside it. execForObject switches
    // this off for modal use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(346, 240);

    m_tabs = new TabButton(this);
    m_tabs->setGeometry(6, kTabTop, 334, 196);
    m_tabs->setTabTotal(5);
    const QStringList captions{"Coord", "Color", "Font", "Advanced\r\nControls", "Shift Script"};
    for (int i = 0; i < captions.size(); ++i) m_tabs->SetCaption(i + 1, captions[i]);
    // Tabs count from 1, as in SetCaption and showTab; 0 and below are ignored.
    connect(m_tabs, &TabButton::TabClick, this, [this](int tab) {
        if (tab > 0) showTab(tab);
    });

    // Coordinates
    QWidget* coord = makeFrame(QStringLiteral("Coordinates"));
    // Each row holds the address of a member pointer, so the loop below can create the edit and
    // store it in its own field.
    const struct {
        const char* name;
        const char* command;
        QLineEdit** box;
    } rows[] = {{"TextBoxLeft", "Left", &m_left},
                {"TextBoxTop", "Top", &m_top},
                {"TextBoxWidth", "Width", &m_width},
                {"TextBoxHeight", "Height", &m_height},
                {"TextBoxAlignRight", "Align Right", &m_alignRight}};
    for (int i = 0; i < 5; ++i) {
        auto* edit = new QLineEdit(coord);
        edit->setObjectName(QLatin1String(rows[i].name));
        edit->setGeometry(12, 18 + i * kRow, 120, 20);
        *rows[i].box = edit;
        // Indexes into kCommandCodes: the first four rows match 0 to 3, but Align Right sits at 9,
        // after the font, colour, PicID and alignment entries.
        const int index = i < 4 ? i : 9;
        connect(makeCommand(coord, QLatin1String(rows[i].command), {140, 17 + i * kRow, 90, 22}),
                &QPushButton::clicked, this, [this, index] { CmdChangeProp_Click(index); });
    }

    // Colour
    QWidget* color = makeFrame(QStringLiteral("Color"));
    m_foreSwatch = new QLabel(color);
    m_foreSwatch->setObjectName(QStringLiteral("PictureForeColor"));
    m_foreSwatch->setGeometry(12, 24, 40, 40);
    m_backSwatch = new QLabel(color);
    m_backSwatch->setObjectName(QStringLiteral("PictureBackColor"));
    m_backSwatch->setGeometry(12, 80, 40, 40);
    for (QLabel* s : {m_foreSwatch, m_backSwatch}) {
        s->setFrameShape(QFrame::Box);
        s->setAutoFillBackground(true);
        s->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so eventFilter watches for the mouse on both swatches.
        s->installEventFilter(this);
    }
    connect(makeCommand(color, QStringLiteral("Fore Color ..."), {62, 24, 110, 24}), &QPushButton::clicked,
            this, [this] { chooseColor(true); });
    connect(makeCommand(color, QStringLiteral("Back Color ..."), {62, 80, 110, 24}), &QPushButton::clicked,
            this, [this] { chooseColor(false); });
    connect(makeCommand(color, QStringLiteral("Set Fore Color"), {182, 24, 110, 24}), &QPushButton::clicked,
            this, [this] { CmdChangeProp_Click(5); });
    connect(makeCommand(color, QStringLiteral("Set Back Color"), {182, 80, 110, 24}), &QPushButton::clicked,
            this, [this] { CmdChangeProp_Click(6); });

    // Font
    QWidget* font = makeFrame(QStringLiteral("Font"));
    connect(makeCommand(font, QStringLiteral("Choose Font..."), {12, 24, 110, 24}), &QPushButton::clicked,
            this, [this] { chooseFont(); });
    // This label also holds the chosen font: chooseFont puts it here and Set Font reads it back.
    m_labelTest = new QLabel(QStringLiteral("T"), font);
    m_labelTest->setObjectName(QStringLiteral("LabelTest"));
    m_labelTest->setGeometry(140, 18, 160, 80);
    m_labelTest->setAlignment(Qt::AlignCenter);
    m_labelTest->setFrameShape(QFrame::StyledPanel);
    connect(makeCommand(font, QStringLiteral("Set Font"), {12, 70, 110, 24}), &QPushButton::clicked, this,
            [this] { CmdChangeProp_Click(4); });

    // Advanced controls
    QWidget* advanced = makeFrame(QStringLiteral("Advanced Controls"));
    m_picId = new QLineEdit(advanced);
    m_picId->setObjectName(QStringLiteral("TextBoxPicID"));
    m_picId->setMaxLength(PageObject::kPicSize);
    m_picId->setGeometry(12, 20, 170, 20);
    connect(makeCommand(advanced, QStringLiteral("Set PicID"), {190, 19, 100, 22}), &QPushButton::clicked,
            this, [this] { CmdChangeProp_Click(7); });
    // The position in this list is the stored value: L is 0, R is 1 and C is 2. RefreshBoxes and
    // the PropAlignment command both depend on that order.
    const char* align[] = {"L", "R", "C"};
    for (int i = 0; i < 3; ++i) {
        auto* option = makeCommand(advanced, QLatin1String(align[i]), {12 + i * 28, 52, 26, 22});
        option->setObjectName(QStringLiteral("OptionAlighnment%1").arg(i));
        option->setCheckable(true);
        option->setAutoExclusive(true);
        m_alignment.append(option);
    }
    connect(makeCommand(advanced, QStringLiteral("Set Align"), {190, 52, 100, 22}), &QPushButton::clicked,
            this, [this] { CmdChangeProp_Click(8); });
    m_checkMultiline = new QCheckBox(QStringLiteral("Multiline"), advanced);
    m_checkMultiline->setObjectName(QStringLiteral("CheckMultiline"));
    m_checkMultiline->setGeometry(12, 88, 120, 20);
    connect(makeCommand(advanced, QStringLiteral("Multiline"), {190, 86, 100, 22}), &QPushButton::clicked,
            this, [this] { CmdChangeProp_Click(12); });

    // Script times
    QWidget* shift = makeFrame(QStringLiteral("Shfit Time"));
    m_shift = new QLineEdit(shift);
    m_shift->setObjectName(QStringLiteral("TextShiftScript"));
    m_rotate = new QLineEdit(shift);
    m_rotate->setObjectName(QStringLiteral("TextRotateDegree"));
    for (int i = 0; i < 2; ++i) {
        QLineEdit* e = i == 0 ? m_shift : m_rotate;
        e->setMaxLength(PageObject::kPicSize);
        e->setGeometry(12, 24 + i * 40, 150, 20);
        // 10 is the script shift and 11 the rotation, though both buttons carry the same caption.
        const int index = 10 + i;
        connect(makeCommand(shift, QStringLiteral("Shift Script"), {172, 23 + i * 40, 110, 22}),
                &QPushButton::clicked, this, [this, index] { CmdChangeProp_Click(index); });
    }

    // Below the tabs
    connect(makeCommand(this, QStringLiteral("Cancel"), {6, 208, 70, 24}), &QPushButton::clicked, this,
            &QDialog::close);
    connect(makeCommand(this, QStringLiteral("Delete"), {82, 208, 70, 24}), &QPushButton::clicked, this,
            &FormProperties::CmdDelete_Click);
    connect(makeCommand(this, QStringLiteral("Refresh"), {158, 208, 70, 24}), &QPushButton::clicked, this,
            &FormProperties::RefreshBoxes);
    connect(makeCommand(this, QStringLiteral("Delete Controls"), {234, 208, 106, 24}), &QPushButton::clicked,
            this, &FormProperties::CmdDeleteControls_Click);

    m_tabs->raiseTab(4);
    // Called directly as well, so that the visible frame does not depend on raiseTab sending
    // TabClick.
    showTab(4);
}

// Frames are appended in the order of the calls, and that order ties them to the tabs: the first
// frame belongs to tab 1. A new frame must be made at the place its caption has in the tab list.
QWidget* FormProperties::makeFrame(const QString& caption) {
    auto* frame = new QGroupBox(caption, this);
    frame->setGeometry(kFramePlace);
    m_frames.append(frame);
    return frame;
}

QPushButton* FormProperties::makeCommand(QWidget* parent, const QString& caption, QRect place) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(place);
    // Without this, Enter in one of the edits could press a button, as QDialog makes its push
    // buttons auto-default.
    b->setAutoDefault(false);
    return b;
}

// A number without a frame hides all of them.
void FormProperties::showTab(int tab) {
    for (int i = 0; i < m_frames.size(); ++i) {
        m_frames[i]->setVisible(i + 1 == tab);
        if (i + 1 == tab) m_frames[i]->raise();
    }
}

// Finds an edit by its object name, such as "TextBoxLeft"; an unknown name gives null.
QLineEdit* FormProperties::box(const char* name) const {
    for (QLineEdit* b : {m_left, m_top, m_width, m_height, m_alignRight, m_picId, m_shift, m_rotate})
        if (b && b->objectName() == QLatin1String(name)) return b;
    return nullptr;
}

// The index is used just once, to make the handle. Later calls search for the box again, because
// positions in the list can change.
void FormProperties::holdSelectBox(int index) {
    m_single = false;
    m_box = SelectBoxHandle::to(m_host.objects(), index);
}

int FormProperties::selectBoxIndex() {
    return m_single ? -1 : m_box.find(m_host.objects());
}

void FormProperties::showForSelectBox(int index) {
    holdSelectBox(index);
    RefreshBoxes();
    show();
    raise();
}

void FormProperties::execForObject() {
    m_single = true;
    // Drops any select box held before, so nothing in the modal use can reach the page's list
    // through it.
    m_box = {};
    RefreshBoxes();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    exec();
}

void FormProperties::setSwatch(QLabel* swatch, int32_t color) {
    // Transparent (-1) shows as black.
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, colorFromWindows(color == -1 ? 0 : color));
    swatch->setPalette(p);
}

// In select box use the sample is read afresh from the page into m_working, overwriting what was
// there; in single use m_working is shown as it stands. The shift, rotation and multiline controls
// are not reloaded and keep their contents.
void FormProperties::RefreshBoxes() {
    if (!m_window.designMode()) return;
    if (!m_single) {
        const int index = m_box.find(m_host.objects());
        if (index < 0) {
            // A handle that was set but finds nothing means the box is gone, so the window closes.
            // One that was never set just ends the refresh.
            if (m_box.isSet()) close();
            return;
        }
        if (m_pointer) m_pointer->setCurrentObject(index);
        GetControlProperties(m_host.objects(), index, m_working);
    }
    const PageObject& w = m_working;
    m_left->setText(QString::number(w.Left));
    m_top->setText(QString::number(w.Top));
    // Size is derived from the edges: Left 40 and Right 140 show a width of 100. The subtraction
    // is done in 64 bits, since edges of -2,000,000,000 and 2,000,000,000 would overflow 32.
    m_width->setText(QString::number(qint64(w.Right) - w.Left));
    m_height->setText(QString::number(qint64(w.bottom) - w.Top));
    m_alignRight->setText(QString::number(w.Right));
    m_foreColor = w.Color;
    m_backColor = w.BackColor;
    setSwatch(m_foreSwatch, w.Color);
    setSwatch(m_backSwatch, w.BackColor);
    m_picId->setText(fieldText(w.PicID));
    // PersonajID carries the alignment here. A value outside 0 to 2 leaves the buttons as they
    // were.
    for (int i = 0; i < m_alignment.size(); ++i)
        if (i == w.PersonajID) m_alignment[i]->setChecked(true);
    // An object without a font name leaves the sample label unchanged.
    if (hasFieldValue(trimmed(w.Font.FontName))) m_labelTest->setFont(fontFromObject(w.Font));
}

// Single use reports true even when the object's type does not take the code, as false is kept for
// a lost select box.
bool FormProperties::ChangeProperties(int code, int32_t value, const QString& text) {
    if (m_single) {
        if (propertyCodeTakes(code, m_working.Type))
            applyPropertyChange(m_working, code, value, text, m_working);
        return true;
    }
    const int index = m_box.find(m_host.objects());
    if (index < 0) {
        // The box was deleted or its page left: nothing else is touched.
        close();
        return false;
    }
    // The change is made on a copy and handed over whole, so the host gets one replacement for all
    // the objects. The tamsel:: prefix is needed because this method hides the free function of
    // the same name.
    QVector<PageObject> list = m_host.objects();
    tamsel::ChangeProperties(list, index, code, value, text, m_working);
    m_host.replaceObjects(list);
    // The change may have moved or removed entries, so the old index is not reused for the
    // pointer.
    const int after = m_box.find(m_host.objects());
    if (m_pointer && after >= 0) m_pointer->setCurrentObject(after);
    return true;
}

// Works in three steps: read the widget for the code, apply the change, then bring m_working in
// line with it. Refused input or a declined question returns before anything is applied.
void FormProperties::CmdChangeProp_Click(int index) {
    if (index < 0 || index >= int(std::size(kCommandCodes))) return;
    const int code = kCommandCodes[index];
    int32_t value = 0;
    QString text;
    bool closes = false;
    switch (code) {
        case PropLeft:
            value = boxNumber(m_left);
            break;
        case PropTop:
            value = boxNumber(m_top);
            break;
        case PropWidth:
            value = boxNumber(m_width);
            break;
        case PropHeight:
            value = boxNumber(m_height);
            break;
        case PropAlignRight:
            value = boxNumber(m_alignRight);
            break;
        case PropFont:
            // The font does not fit into value or text, so it travels in m_working, which
            // ChangeProperties passes along.
            storeFont(m_working.Font, m_labelTest->font());
            break;
        case PropForeColor:
            value = m_foreColor;
            break;
        case PropBackColor:
            value = m_backColor;
            break;
        case PropPicID:
            text = m_picId->text();
            // A refused name returns at once, leaving the window open to correct it.
            if (!isBareFileName(text)) {
                m_host.showMessage(QStringLiteral("PicID takes a picture or file name without a folder."));
                return;
            }
            closes = true;
            break;
        case PropAlignment:
            // With no button checked the value falls back to 0.
            value = m_alignment[0]->isChecked()   ? 0
                    : m_alignment[1]->isChecked() ? 1
                    : m_alignment[2]->isChecked() ? 2
                                                  : 0;
            closes = true;
            break;
        case PropShiftScript:
            // The question quotes the box as typed, while the value sent is the rounded number
            // from boxNumber.
            if (!m_window.askYesNo(QStringLiteral("Are you sure you want to shift all sound scripts ") +
                                   m_shift->text() + QStringLiteral(" milliseconds")))
                return;
            value = boxNumber(m_shift);
            break;
        case PropRotate:
            if (!m_window.askYesNo(QStringLiteral("Are you sure you want to Rotate all sound scripts ") +
                                   m_rotate->text() + QStringLiteral(" degrees")))
                return;
            value = boxNumber(m_rotate);
            break;
        case PropMultiline:
            value = m_checkMultiline->isChecked() ? -1 : 0;
            break;
        default:
            return;
    }
    // On false the window has already been closed, and the sample must not take over a change that
    // was never made.
    if (!ChangeProperties(code, value, text)) return;
    // chooseColor starts from these fields, so the next choice begins at the colour just applied.
    if (code == PropForeColor) m_working.Color = value;
    if (code == PropBackColor) m_working.BackColor = value;
    if (code == PropPicID) m_working.PicID = text;
    if (closes) close();
}

// Lock is set to -1 on the working copy in both uses. For a single object that mark is all that
// happens before closing; for a select box the box itself is then deleted through the host.
void FormProperties::CmdDelete_Click() {
    m_working.Lock = -1;
    if (!m_single) {
        const int index = m_box.find(m_host.objects());
        // A box already gone: nothing else is deleted in its place.
        if (index >= 0) DeleteSelectBox(m_host, index, m_working);
    }
    close();
}

void FormProperties::CmdDeleteControls_Click() {
    if (m_single) return;
    if (!m_window.askYesNo(QStringLiteral("Are you sure you want to delete all objects inside select area?")))
        return;
    // Goes through ChangeProperties, so the box is looked up again after the question has been
    // answered.
    ChangeProperties(PropDelete, 0);
}

bool FormProperties::eventFilter(QObject* watched, QEvent* event) {
    // A click on a swatch chooses its colour as its command does.
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_foreSwatch || watched == m_backSwatch)) {
        chooseColor(watched == m_foreSwatch);
        // The release is consumed here and does not reach the label.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog opens on the sample's colour, not on a colour chosen earlier but not yet set.
// Cancelling changes nothing; a choice is kept in m_foreColor or m_backColor until its Set button
// is pressed or RefreshBoxes overwrites it.
void FormProperties::chooseColor(bool fore) {
    const int32_t start = fore ? m_working.Color : m_working.BackColor;
    const std::optional<QColor> chosen = m_choices.chooseColor(colorFromWindows(start), this);
    if (!chosen) return;
    (fore ? m_foreColor : m_backColor) = colorToWindows(*chosen);
    setSwatch(fore ? m_foreSwatch : m_backSwatch, colorToWindows(*chosen));
}

void FormProperties::chooseFont() {
    QFont seed(QStringLiteral("Arial"));
    seed.setPointSize(12);
    const QString name = trimmed(m_working.Font.FontName);
    // The empty test must come first, as name[0] needs at least one character. A name that is
    // empty or starts with a null character keeps the Arial 12 seed.
    if (!name.isEmpty() && name[0] != QChar(0)) seed = fontFromObject(m_working.Font);
    const std::optional<QFont> chosen = m_choices.chooseFont(seed, this);
    if (chosen) m_labelTest->setFont(*chosen);
}

}  // namespace tamsel
