#include "progress/filechooser.h"

#include <QFileDialog>
#include <QStringList>

namespace tamsel {

namespace {

// "All (*.ndf)| *.ndf" -> "All (*.ndf)", the form the platform's dialog reads.
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    return parts.size() < 2 ? filter : parts[0].trimmed();
}

}  // namespace

QString DialogFileChooser::saveFileName(QWidget* parent, const QString& filter,
                                        const QString& suggestedName) {
    return QFileDialog::getSaveFileName(parent, QString(), suggestedName, qtFilter(filter));
}

QString DialogFileChooser::openFileName(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), qtFilter(filter));
}

}  // namespace tamsel
