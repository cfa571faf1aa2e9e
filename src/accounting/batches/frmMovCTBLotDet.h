#pragma once
// "Cadastro de Lotes, Lançamentos": the entry lines of one open batch, opened
// by the batch window's grid. Field checks, the line check before a write and
// the writes are the batch routines (VerificacaoLancamento, GravacaoLinha);
// the window moves the texts in and out and keeps the button states; the
// register frame runs the write cycle.
#include "accounting/batches/JanelaLote.h"
#include "accounting/batches/ValidaLancamento.h"
#include "common/ui/FrmCadastro.h"

#include <QPointer>
#include "common/ui/Controles.h"

class QPlainTextEdit;

namespace zeko::accounting {

class frmMovCTBLot;

class frmMovCTBLotDet : public ui::FrmCadastro, protected lote::CamposCabecalho {
    Q_OBJECT
public:
    explicit frmMovCTBLotDet(QWidget* parent = nullptr);
    ~frmMovCTBLotDet() override;

protected:
    // The window of the batch register by reduced code: the account and the
    // counterpart are typed by their reduced code, the full codes shown beside.
    frmMovCTBLotDet(QWidget* parent, const char* nome, CodigoConta codigo);

public:
    // The batch context, from the batch window.
    void defineLote(frmMovCTBLot* cabecalho, const QString& descricaoPlano, const QString& moeda,
                    const QString& descricaoLote, const QString& linhas, const QString& valor);
    // Shows a stored line (nothing when it no longer exists).
    void mostraLinha(const QString& linha);

private:
    ContextoLote contexto() const;
    VerificacaoLancamento verificacao() const { return VerificacaoLancamento(contexto(), codigo_); }
    bool reduzido() const { return codigo_ == CodigoConta::Reduzido; }
    void leCampos();
    void escreveCampos();
    QWidget* campoDe(CampoLancamento c) const;
    bool recusa(const Recusa& r);
    bool verifica(Recusa (VerificacaoLancamento::*f)(CamposLancamento&) const);
    bool verificaLinha();
    bool verificaDocumento();
    bool verificaHistoricoPadrao();
    bool verificaContraPartida();
    void modoLinha(bool nova);
    void desabilitaBotoesLancamento();
    // Ends a save; `gravadas` the lines it wrote (none: the batch's grid is read again).
    void fimGravacao(const QString& proximaLinha, const QStringList& gravadas = {});
    void navegaLinha(bool proximo);
    void limpar();

    // The register frame's hooks.
    void limpa() override { limpar(); }
    void fim() override;
    void preparaGravacao(ui::Operacao) override { desabilitaBotoesLancamento(); }
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    void mostraAtual() override;
    void travaAntes() override;
    QString msgBloqueado(ui::Operacao op) const override;
    void f2Data(QLineEdit* campo);
    void limitaHistorico();
    void mostra(const LinhaArmazenada& a);

    CodigoConta codigo_;
    QPointer<frmMovCTBLot> cabecalho_;
    CamposLancamento c_;
    bool validando_ = false;
    QString manual_;

    QLabel *lblLinha, *lblAplicação;
    QLineEdit *txtLinha, *txtDataLançamento, *txtDataReferência, *txtCódigoConta, *txtCódigoUnidade, *txtAplicação,
        *txtCódigoCentro, *txtCódigoDocumento, *txtNúmeroDocumento, *txtValorLançamento, *txtSinal,
        *txtCódigoHistórico, *txtContraPartida;
    QPlainTextEdit* txtHistórico;
    // By reduced code only: the typed code; the full code of the counterpart.
    QLineEdit *txtCódigoContaRed = nullptr, *txtCodigoExtCC = nullptr;
    QLineEdit *txtDescriçãoConta, *txtDescriçãoUnidade, *txtDescriçãoAplicação, *txtDescriçãoCentro,
        *txtDescriçãoDocumento, *txtDescriçãoContraPartida;
    ResultadoGravacaoLinha resultado_ = ResultadoGravacaoLinha::Gravada;
    QString ultimaLinha_, proximaLivre_;
    VersaoLinhas versao_; // the batch's mark of line writes around the last write
    // The number last found free (confirmed by Enter or proposed after a write):
    // stored since, another station took it.
    QString linhaLivre_;
    // A change refused because another station changed the line: it is shown as stored.
    bool recusadaPorOutro_ = false;
    // A change of a line, or of a batch, another station deleted: nothing written, said as such.
    bool linhaRemovida_ = false;
    bool loteRemovido_ = false;
};

} // namespace zeko::accounting
