#pragma once
// The Ravelin page skin's own pictures in a stand-in library (editions 22 to
// 26): the window's background with the taller header, the page's frame at
// (12, 124), the tool column and the audio, volume and history row; every
// button the skin adds or moves, cut to the room its place leaves before
// the next control (the unit navigator at 893 / 938 / 980, the help toggle
// at 997, the history buttons at 849 / 911 / 964, the audio row from 543 at
// top 715 above its position bar, the lying volume bar at (687, 744)); and
// the second-style message box's and the help window's backgrounds with the
// edition's name.
#include <QImage>
#include <QMap>
#include <QString>

namespace tamsel::sample {

void addRavelinSkinPictures(QMap<QString, QImage>& pictures, int editionId, const QString& title,
                            const QColor& accent);

}  // namespace tamsel::sample
