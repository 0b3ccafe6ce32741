/*
 * Builds the role-play dialog and moves its values between the boxes and the page object being
 * edited. fillFields() loads a RolePlayDialogModel from the working object and shows it; ok()
 * gathers a new model from the boxes and closes the dialog once the store is accepted. The colour
 * has no text box: m_color holds it in Windows form and the swatch displays it. The object's
 * BackColor is noted when the fields are filled and handed to sortDialogs() when the dialog
 * closes.
 */
#include "editing/formroleplay1.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "editing/editorchoices.h"
#include "editing/mediadialogservices.h"

namespace tamsel {

FormRolePlay1::FormRolePlay1(PageObject& working, CommonDialogs& choices, MediaDialogServices& services,
                             MediaDialogState& state, QWidget* parent)
    : MediaEditorDialog(working, choices, services, state, QStringLiteral("Role Play"), QSize(600, 340),
                        parent) {
    setObjectName(QStringLiteral("FormRolePlay1"));
    buildIconRow(rolePlayIconSets(), QPoint(10, 10));
    auto box = [this](const char* name, QRect g) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(g);
        return b;
    };
    addLabel(QStringLiteral("Wave File Name:"), QPoint(10, 66));
    m_wave = box("TextSoundFileName", QRect(120, 62, 190, 24));
    addLabel(QStringLiteral("Personaj Names:"), QPoint(10, 98));
    m_names = box("TextNames", QRect(120, 94, 190, 24));
    QListWidget* list = addFileList(QRect(10, 126, 300, 164));
    // The list reports an empty name when no row is current; that is skipped so the name in the
    // box is not wiped.
    connect(list, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (!name.isEmpty()) m_wave->setText(name);
    });
    addLabel(QStringLiteral("Personaj Number:"), QPoint(330, 66));
    m_number = box("TextPersonajNumber", QRect(450, 62, 60, 24));
    addLabel(QStringLiteral("Role Play Type:"), QPoint(330, 98));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("ComboRolePlayType"));
    m_type->setGeometry(450, 94, 130, 24);
    m_type->addItems({QStringLiteral("default"), QStringLiteral("Role Play Test")});
    m_type->setCurrentIndex(-1);
    addLabel(QStringLiteral("Back Color"), QPoint(330, 132));
    m_swatch = new QLabel(this);
    m_swatch->setObjectName(QStringLiteral("LabelBackColor"));
    m_swatch->setGeometry(450, 128, 40, 24);
    m_swatch->setAutoFillBackground(true);
    m_swatch->setFrameShape(QFrame::Box);
    // A QLabel has no clicked signal, so eventFilter() watches the swatch for mouse presses.
    m_swatch->installEventFilter(this);
    addStandardCommands(QPoint(347, 296));
    // However the dialog ends, the page window numbers the dialogue's lines.
    connect(this, &EditorDialog::closed, this,
            [this] { m_services.sortDialogs(this->working().Text, m_numberBefore); });
}

void FormRolePlay1::fillFields() {
    // Taken before ok() can write to the working object, so the closing handler still has the
    // value from opening.
    m_numberBefore = working().BackColor;
    const RolePlayDialogModel m = RolePlayDialogModel::open(working(), isInsertMode());
    // For a new object the names and number stay empty, no type is chosen and m_color keeps its
    // initial 0.
    if (!isInsertMode()) {
        m_wave->setText(m.wave);
        m_names->setText(m.names);
        m_number->setText(m.number);
        setSwatch(m.color);
        pressIcon(m.icon);
        m_type->setCurrentIndex(m.type);
    }
    // Comes after the stored name is shown, so a remembered file found in the list replaces it.
    fillFileList(editionContentFolder(), QStringLiteral("*.wav"));
    selectRemembered();  // the selection copies the name into the wave box
}

void FormRolePlay1::setSwatch(int32_t color) {
    m_color = color;
    QPalette p = m_swatch->palette();
    p.setColor(QPalette::Window, colorFromWindows(color));
    m_swatch->setPalette(p);
}

void FormRolePlay1::chooseColor() {
    if (const auto c = m_choices.chooseColor(colorFromWindows(working().Color), this))
        setSwatch(colorToWindows(*c));
}

bool FormRolePlay1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_swatch && event->type() == QEvent::MouseButtonPress) {
        chooseColor();
        // True ends the handling of this press; other events go on to the base class.
        return true;
    }
    return MediaEditorDialog::eventFilter(watched, event);
}

void FormRolePlay1::ok() {
    RolePlayDialogModel m;
    m.wave = m_wave->text();
    m.names = m_names->text();
    m.number = m_number->text();
    m.color = m_color;
    m.type = m_type->currentIndex();
    readIcon(m.icon);
    QString bad;
    // A refused store leaves the dialog open with the author's entries in place.
    if (!applied(m.applyOk(working(), &bad), bad)) return;
    closeDialog();
}

}  // namespace tamsel
