#pragma once
// The main window of both programs: holds every other window in its work area,
// carries the program's numbered menu tree filtered by the user's function
// codes, opens the windows of its items, shows the user's notifications once
// per login and hands control back to the suite's launcher ("&Voltar"). Every
// activation registers the station; closing it removes the station row and
// ends the program.
#include "shell/ArvoreMenu.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

namespace zeko::shell {

// The calculator of "C&alculadora" unless zeko.conf names another
// ([Programas] Calculadora=...): the desktop's, found on the PATH.
inline const QString CalculadoraPadrao = QStringLiteral("gnome-calculator");

class mdiMain : public QMainWindow {
    Q_OBJECT
public:
    // The program folder holds zeko.conf and the launcher (empty: the running program's).
    explicit mdiMain(const QString& modulo, const QString& pastaPrograma = {}, QWidget* parent = nullptr);
    ~mdiMain() override;

    // The program's main window (nullptr when none is open).
    static mdiMain* principal();

    const QString& modulo() const { return programa_.modulo; }
    const DefinicaoPrograma& programa() const { return programa_; }
    QMdiArea* area() const { return area_; }
    // The menu item of that control name.
    QAction* item(const QString& controle) const { return arvore_.item(controle); }
    // Every menu item in menu order.
    const QList<QAction*>& itensMenu() const { return arvore_.acoes(); }

    // Opens the registered window of that name in the work area, or brings it
    // forward when it is open; the item gets its check mark until the window
    // closes. nullptr when the window is not registered.
    QWidget* abreJanela(const QString& nome, QAction* item = nullptr);

    // Builds the hand-back string and closes the database; false (after the
    // message) when a field does not fit, leaving everything open.
    bool SetParam();
    const QString& parametroRetorno() const { return parametro_; }

    // The activation steps (also run by every activation of the window).
    void ativacao();
    // A new login takes this window over: the earlier user's station row goes,
    // and no window of the earlier session stays (none should: "&Voltar" closed
    // them and the window was disabled until now).
    void novaSessao();

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool registra();
    void escolhido(QAction* a);
    void posiciona(QMdiSubWindow* sub);
    void cascata();
    void ativaJanela(QMdiSubWindow* sub);
    void registraAtiva();
    void voltar();
    // Closes every window of the session, after the question about typed
    // input; false when one of them stays open.
    bool fechaJanelas();
    void fechaTodas();
    void removeEstacao();
    // Windows holding typed input not saved: the user is asked before they go.
    bool confirmaSaida(const QString& pergunta);
    void calculadora();
    void listaJanelas();

    const DefinicaoPrograma& programa_;
    QString pasta_;
    QMdiArea* area_ = nullptr;
    ArvoreMenu arvore_;
    bool encerrando_ = false;
    bool fechandoTodas_ = false; // the work area closes every window after asking once
    bool ativando_ = false;
    bool NotificacoesPendentes = true;
    QString parametro_;
    // The user whose station row this window registered: after "&Voltar" and a
    // new login the session names another.
    QString usuarioEstacao_;
    // The open windows' frames. A frame leaves the list while it is being
    // destroyed, so its pointer is only compared, never followed.
    QHash<QString, QMdiSubWindow*> abertas_;
    QList<QAction*> listaJanelas_;
};

// "6.4 Rev.2" of the program's version "6.4.2".
QString VersaoTitulo();
// "Zeko Contabilidade" or "Zeko Tabelas".
QString TituloModulo(const QString& modulo);

} // namespace zeko::shell
