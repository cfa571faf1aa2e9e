#pragma once
// "Lançamento Auxiliar": users type, change, delete and browse pending entries
// of their own (free) origins, one at a time by number, with the company's
// listable entries in the grid below. The checks and the writes are the
// auxiliary-entry routines (LancamentoAuxiliar); the window moves the texts in
// and out, keeps the button states and shows the boxes.
#include "accounting/import/LancamentoAuxiliar.h"
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

#include <functional>

namespace zeko::accounting {

class frmMovCTBLax : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmMovCTBLax(QWidget* parent = nullptr);

    // The grid's refill (the focus entering the number with a refill pending).
    void CarregaGradeAuxiliares();

private:
    void leCampos();
    void escreveCampos();
    QWidget* campoDe(CampoAuxiliar c) const;
    // Shows the refusal (none when the routine showed its own box) and puts
    // the focus on its field. Always false.
    bool recusa(const RecusaAuxiliar& r);
    void aviso(const QString& texto);
    // Runs one field's check as the window's Enter does, with the texts in and out.
    bool verifica(CampoAuxiliar campo);
    // An earlier field's check, silently (interactive checks that need it).
    bool silencioso(CampoAuxiliar campo);
    bool verificaNumero();
    bool verificaAplicacao();
    bool verificaDocumento();
    bool verificaSinal();
    bool verificaHistoricoPadrao();
    bool verificaContraPartida();
    void proximoAposUltimo();
    void MostraLancamentoAuxiliar(const LancamentoAuxiliarLido& l);
    bool VerificaLancamentoAuxiliar();
    void modo(bool novo, bool existente);
    void navega(bool anterior);
    void ordena();
    void dblClickGrade();
    bool verificaGravacao();
    void incluir();
    void alterar();
    void excluir();
    void limpar();
    void fimAcao();
    void ligaVerificacoes();
    void ligaBuscas();
    void ligaEventos();
    void executa(bool exclusao, const std::function<GravacaoAuxiliar()>& grava);
    void falhaGravacao(const std::exception& e, bool exclusao);
    bool travaOcupada();

    VerificacaoAuxiliar v_;
    CamposAuxiliar c_;
    bool validando_ = false;
    bool recarregaGrade_ = true;
    int colunaOrdem_ = 99;
    bool ordemNumerica_ = false;
    bool ascendente_ = false;

    QLabel *lblLinha, *lblNomeEmpresa;
    QLineEdit *txtLinha, *txtDataReferência, *txtCódigoPlano, *txtDescriçãoPlano, *txtMoedaPlano, *txtOrigem,
        *txtDataLançamento, *txtCódigoConta, *txtDescriçãoConta, *txtCódigoUnidade, *txtDescriçãoUnidade,
        *txtAplicação, *txtDescriçãoAplicação, *txtCódigoEmpresa, *txtCódigoDocumento, *txtDescriçãoDocumento,
        *txtNúmeroDocumento, *txtValorLançamento, *txtSinal, *txtCódigoHistórico, *txtHistórico, *txtContraPartida,
        *txtDescriçãoContraPartida;
    QComboBox* txtTipoEmpresa;
    ui::FlexGrid* grdconsulta;
    QPushButton *cmdIncluir, *cmdAlterar, *cmdExcluir, *cmdAnterior, *cmdPróximo, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
