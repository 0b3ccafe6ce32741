#include "core/plainmessage.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "core/appcontext.h"
#include "core/editionconstants.h"
#include "platform/logger.h"

namespace tamsel {
namespace {

int showWithQt(const PlainMessage& m) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() == QLatin1String("offscreen")) {
        logInfo(QStringLiteral("no screen to show the message on: answered OK"));
        return kPlainOk;
    }
    QMessageBox box(
        m.icon == PlainIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
        m.title.isEmpty() ? EditionCaption() : m.title, QString(m.text).replace("\r\n", "\n"),
        m.buttons == PlainButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? kPlainOk : kPlainCancel;
}

}  // namespace

int ShowPlainMessage(const QString& text, PlainButtons buttons, const QString& title, PlainIcon icon) {
    const PlainMessage m{text, title, buttons, icon};
    logInfo(QStringLiteral("message: ") +
            QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" / ")));
    if (const auto& presenter = appContext().plainMessagePresenter) return presenter(m);
    return showWithQt(m);
}

}  // namespace tamsel
