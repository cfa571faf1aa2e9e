#pragma once
// "Fechamento de Período": the first open month of the company is shown; Enter
// checks the typed month (no open batch, no pending entry to import, movement
// or the user's consent without it) and enables "&Fecha" and "&Desfaz" as they
// apply. A month after the open one is taken when every month between is
// empty and the user agrees to close them all. After each closing the field
// shows the next open month. The writes are in FechamentoPeriodo.h.
#include "accounting/closing/FechamentoPeriodo.h"
#include "common/ui/FormBase.h"

#include <QDate>
#include <vector>
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmMovCTBFec : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmMovCTBFec(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Shows the first open month and answers it (invalid when there is none).
    QDate CarregaPeriodoCorrente();
    void PreparaGradesFechamento();
    bool validaPeriodo(bool silencioso);
    enum class MesesAntes {
        Fechados,
        ComMovimento,
        Mantidos,
        Falhou
    };
    MesesAntes fechaMesesAntes(const QDate& mes);
    bool ValidaFechamento();
    bool ValidaDesfazFechamento();
    void cmdEfetiva_Click();
    void cmdDesfaz_Click();
    void mostraGrade(ui::FlexGrid* grade, QLabel* titulo);
    template <class Item, class Celulas>
    void acrescenta(int flag, const std::vector<Item>& itens, Celulas celulas);
    void bloqueiaBotoes();
    void aposDesfecho(DesfechoFechamento d, bool efetiva, bool desfaz);
    bool falhaLeitura(const std::exception& e);
    void aposProcesso();

    bool FechamentoRecusado = false;
    bool DesfazRecusado = false;
    QDate mesAtual_;
    QDate mesDigitado_;

    QLineEdit* txtMesCorrente;
    QLabel *lblTitulo2, *lblTitulo3, *lblProgresso;
    ui::FlexGrid *grdconsulta, *grdConsultaT;
    QPushButton *cmdEfetiva, *cmdDesfaz, *cmdFim;
};

} // namespace zeko::accounting
