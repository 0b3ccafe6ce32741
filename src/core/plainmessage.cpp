/*
 * Shows a plain message and returns the answer as one of the kPlain numbers. ShowPlainMessage
 * packs its arguments into a PlainMessage, logs the text and passes the message to the presenter
 * that the application context gives it. The base presenter opens a modal Qt box, or answers at
 * once when there is no GUI application or the platform is offscreen.
 */
#include "core/plainmessage.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "core/appcontext.h"
#include "core/editionconstants.h"
#include "platform/logger.h"

namespace tamsel {
namespace {

int showWithQt(const PlainMessage& m) {
    // The cast gives null for a missing application object as well as for one without a GUI.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // No window could be seen: a question is answered No, so nothing is deleted unasked.
        if (m.buttons == PlainButtons::YesNo) return kPlainNo;
        // An OK/Cancel box is answered OK here too, so its caller goes on as if the user had
        // agreed.
        logInfo(QStringLiteral("no screen to show the message on: answered OK"));
        return kPlainOk;
    }
    const QMessageBox::StandardButtons buttons =
        m.buttons == PlainButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
        : m.buttons == PlainButtons::YesNo  ? QMessageBox::Yes | QMessageBox::No
                                            : QMessageBox::Ok;
    QMessageBox box(m.icon == PlainIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    m.title.isEmpty() ? EditionCaption() : m.title, QString(m.text).replace("\r\n", "\n"),
                    buttons);
    const int pressed = box.exec();
    // Whatever is not Yes counts as No, so only a definite Yes lets the caller go ahead.
    if (m.buttons == PlainButtons::YesNo) return pressed == QMessageBox::Yes ? kPlainYes : kPlainNo;
    return pressed == QMessageBox::Ok ? kPlainOk : kPlainCancel;
}

}  // namespace

int ShowPlainMessage(const QString& text, PlainButtons buttons, const QString& title, PlainIcon icon) {
    const PlainMessage m{text, title, buttons, icon};
    // Logged before the presenter runs, because a box blocks until it is answered.
    logInfo(QStringLiteral("message: ") +
            QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" / ")));
    return appContext().plainMessagePresenter().present(m);
}

PlainMessagePresenter::~PlainMessagePresenter() = default;

int PlainMessagePresenter::present(const PlainMessage& message) {
    return showWithQt(message);
}

bool PlainMessagePresenter::reachesLearner() const {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

}  // namespace tamsel
