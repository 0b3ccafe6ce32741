// The program's executable: command-line switches, then the start-up of core.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("Fenwhistle");
    w.resize(800, 600);
    w.show();
    return app.exec();
}
