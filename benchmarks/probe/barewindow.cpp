// The floor of scripts/bench-launcher.sh: a bare Qt window showing one
// 800 x 600 picture read from a 24-bit BMP file, started the way the program
// starts (no high-DPI scaling, xcb when there is a display).
//   bench-bare-window PICTURE.bmp          shows the picture
//   bench-bare-window --write PICTURE.bmp  writes a picture to show
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (argc == 3 && QByteArray(argv[1]) == "--write") {
        QImage picture(800, 600, QImage::Format_RGB888);
        QPainter p(&picture);
        QLinearGradient g(0, 0, 800, 600);
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(1, Qt::yellow);
        p.fillRect(picture.rect(), g);
        p.end();
        return picture.save(QString::fromLocal8Bit(argv[2]), "BMP") ? 0 : 1;
    }
    if (argc != 2) {
        std::fputs("usage: bench-bare-window PICTURE.bmp | --write PICTURE.bmp\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QLabel window;
    window.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    window.show();
    return app.exec();
}
