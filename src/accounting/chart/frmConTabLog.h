#pragma once
// "Histórico de Operações com Lançamentos De Contabilização e Lotes
// Importados": the company's accounting operation log by period, kinds and
// text patterns (LeLogContabil), on screen and on the printer.
#include "accounting/chart/LogOperacoes.h"
#include "common/ui/FormBase.h"

#include <QList>
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmConTabLog : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmConTabLog(QWidget* parent = nullptr);

    void consultar();
    void imprimir();
    void limpar();

private:
    bool verificaInicial();
    bool verificaFinal();
    FiltroLog filtro() const;
    void marcaAlterada();

    QLineEdit *txtInicial, *txtFinal, *txtAssunto, *txtHistorico;
    QCheckBox *chkImportado, *chkContDesfaz, *chkContabiliza, *chkExcLote, *chkLancAuxiliar;
    ui::FlexGrid* grdconsulta;
    QPushButton *cmdConsultar, *cmdImprimir, *cmdLimpar, *cmdFim;
    QList<LinhaLog> linhas_;
    FiltroLog filtroConsultado_;
    bool validando_ = false;
};

} // namespace zeko::accounting
