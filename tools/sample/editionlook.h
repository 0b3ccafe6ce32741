#pragma once
// What every stand-in edition of the sample is drawn with: its name as the
// program selector shows it and a colour of its own taken from that name.
#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

namespace tamsel::sample {

struct EditionLook {
    int editionId;
    QSize window;
    QString title;
    QString subtitle;
    QColor accent;
};

// The edition's name as the program selector shows it.
QString editionName(int editionId);

// The name the edition's product goes by on its windows (core/productnames.h;
// the selector's name for an edition the series lacks).
QString productName(int editionId);

// A colour of the edition's own, from its name.
QColor accentFor(const QString& name);

// The sample's font for the stand-in editions' pictures and pages.
QFont editionFont(int px, bool bold = false, bool serif = false);

}  // namespace tamsel::sample
