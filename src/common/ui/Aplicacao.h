#pragma once
// The application object of the programs: an error no handler caught on its
// way back to the event loop shows the standard box, and the program and its
// windows go on (every open window may hold typed input).
#include <QApplication>
#include <functional>

namespace zeko::ui {

class Aplicacao : public QApplication {
public:
    Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* alvo, QEvent* evento) override;
};

// What `Aplicacao::notify` does around one delivery: runs it, and on an
// exception shows the standard box and answers false.
bool EntregaProtegida(const std::function<bool()>& entrega);

} // namespace zeko::ui
