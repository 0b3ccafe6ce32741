/*
 * Keeps the last remembered file name in a line edit that belongs to the page window. The box's
 * pointer is stored as a dynamic property of that window, so a widget inside it can find the box
 * through window(). Reads and writes of the name go through authorFileBox, which makes and
 * registers a box when none is found.
 */
#include "editing/authorfilebox.h"

#include <QLineEdit>
#include <QVariant>

#include "core/globals.h"
#include "editing/authorcontrols.h"
#include "viewer/pageobject.h"

namespace tamsel {

namespace {

// The window keeps a handle to the box its editing part made; nothing else
// on the window is looked up.
constexpr char kBoxHandle[] = "tamselRememberedFileBox";

}  // namespace

void setUpAuthorFileBox(QLineEdit* box, AuthorLayout layout) {
    box->setObjectName(QStringLiteral("Text1"));
    box->setGeometry(authorControlPlace(box->objectName(), layout));
    box->setToolTip(QStringLiteral("The last sound, message or link file"));
}

// The box must already be a child of the page window: a box without a parent is its own window()
// and would receive the handle itself.
void registerAuthorFileBox(QLineEdit* box) {
    if (QWidget* pageWindow = box ? box->window() : nullptr)
        pageWindow->setProperty(kBoxHandle, QVariant::fromValue<QObject*>(box));
}

QLineEdit* registeredAuthorFileBox(QWidget* widget) {
    QWidget* pageWindow = widget ? widget->window() : nullptr;
    return pageWindow ? qobject_cast<QLineEdit*>(pageWindow->property(kBoxHandle).value<QObject*>()) : nullptr;
}

QLineEdit* authorFileBox(QWidget* widget) {
    QWidget* pageWindow = widget ? widget->window() : nullptr;
    if (!pageWindow) return nullptr;
    if (QLineEdit* box = registeredAuthorFileBox(pageWindow)) return box;
    auto* box = new QLineEdit(pageWindow);
    setUpAuthorFileBox(box, authorLayoutFor(false));
    box->setVisible(edition().gDesignMode);
    registerAuthorFileBox(box);
    return box;
}

QString rememberedFileName(QWidget* pageWindow) {
    const QLineEdit* box = authorFileBox(pageWindow);
    return box ? box->text() : QString();
}

void setRememberedFileName(QWidget* pageWindow, const QString& name) {
    if (QLineEdit* box = authorFileBox(pageWindow)) box->setText(name);
}

QString rememberedNameOf(int type, const PageObject& o) {
    switch (type) {
        case OTSound:
        case OTMessage:
        case OTRolePlay:
        case OTMessageText:
            return fieldText(o.Text);
        case OTSoundHyperlink:
            // Null characters are removed but spaces stay; a text that starts with a null
            // character counts as empty.
            return !o.Text.isEmpty() && o.Text[0] != QChar(0) ? QString(o.Text).remove(QChar(0)) : QString();
        default:
            return {};
    }
}

void rememberObjectFile(QWidget* pageWindow, int type, const PageObject& o, const QString& tag) {
    if (tag.toUpper() == QLatin1String("NEW")) return;
    const QString name = rememberedNameOf(type, o);
    // An object without a name leaves the earlier name in the box.
    if (!name.isEmpty()) setRememberedFileName(pageWindow, name);
}

}  // namespace tamsel
