#pragma once
// "Efetivação de Lotes": for the plan typed, the open batches ("Lotes a
// Efetivar") and the effectuated ones ("Lotes Efetivados"). A double-click on an
// open batch checks it and, when it passes, enables "&Efetiva"; "&Efetiva Mês"
// effectuates the selected batch and then every open batch of the same month.
// A double-click on an effectuated batch runs the undo check and, when it
// passes, enables "&Desfaz", which reopens it.
#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/closing/PlanoDigitado.h"
#include "common/ui/FormBase.h"

#include <QDate>
#include <vector>
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmMovCTBEfe : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmMovCTBEfe(QWidget* parent = nullptr);

private:
    bool validaPlano(bool silencioso);
    void CarregaLotesAEfetivar();
    void CarregaLotesEfetivados();
    bool recarregaListas();
    bool CarregaMesAtual();
    void verificaLoteSelecionado(bool silencioso);
    void cmdEfetiva_Click();
    void cmdEfetivaMes_Click();
    void executaEfetivacao(bool mes);
    void tiraDaLista(const QString& lote);
    void grdconsultaT_DblClick();
    void cmdDesefetiva_Click();
    QString loteEfetivadoSelecionado() const;
    void cmdLimpar_Click();
    QString plano() const;
    QString loteSelecionado() const;
    void iniciaLista(int flag, bool efetivados);
    void mostraLista(int flag, const std::vector<LoteListado>& lotes, bool efetivados);
    void falhaLista(const std::exception& e);

    bool PlanoInvalido = false;
    bool FalhaVerificacao = false;
    bool FalhaDesfaz = false;
    bool EfetivacaoMesAtiva = false;
    bool chkSilencioso_ = false;
    QDate mesAtual_;
    // The open list as last read and shown, and the plan it was read for: a month
    // run walks it rather than reading it again.
    std::vector<LoteListado> abertos_;
    QString planoAbertos_;

    QLineEdit* txtCodigoPlano;
    QLabel* lblProgresso;
    PlanoProcesso plano_;
    ui::FlexGrid *grdconsulta, *grdConsultaT;
    QCheckBox* chkTodosEfetivados;
    QPushButton *cmdEfetiva, *cmdEfetivaMes, *cmdDesefetiva, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
