// The yardstick of the start-up figure: a Qt widgets program that shows one
// main window and waits.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.setWindowTitle("Janela Minima");
    janela.resize(1024, 800);
    janela.show();
    return app.exec();
}
