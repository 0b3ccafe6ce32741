// Outside headers that most of the program's source files include, compiled
// once for every library of the program. Only outside headers belong here:
// a project header in it would rebuild everything on each change to it.
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
