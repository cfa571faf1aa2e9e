#pragma once
// "Cadastro de Lotes": the header of a journal batch typed by hand (plan, code,
// description, declared line count and value) and the grid of its entry lines
// with their totals against the declared figures. The checks and writes are
// the batch routines (CabecalhoLote, GradeLote); this window holds the fields,
// the button states and the hand-over to the entry-line window; the register
// frame runs the write cycle.
#include "accounting/batches/CabecalhoLote.h"
#include "accounting/batches/GradeLote.h"
#include "accounting/batches/JanelaLote.h"
#include "accounting/batches/LinhaLote.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

class frmMovCTBLotDet;

class frmMovCTBLot : public ui::FrmCadastro, protected lote::CamposCabecalho {
    Q_OBJECT
public:
    explicit frmMovCTBLot(QWidget* parent = nullptr);
    ~frmMovCTBLot() override;

    // Refills the lines grid and the totals for the plan and batch shown.
    void LoadGridLoteDetalheC() { carregaGradeLinhas(); }
    // The same, whichever grid the window shows (the entry-line window's reload).
    void recarregaLinhas() { carregaGradeLinhas(); }
    // After a line's save: the rows of those lines only (written, changed or
    // gone), the totals adjusted and the order kept; the other rows stay. When
    // the save found the batch's mark of line writes other than the one shown
    // (another station's lines), the whole grid is read again.
    void atualizaLinhas(const QStringList& linhas, const VersaoLinhas& versao);
    ContextoLote contexto() const;

protected:
    // What the batch register by reduced code changes: its name, caption, help
    // code, menu item, the reduced-code column of its grid and its entry-line window.
    struct Variante {
        const char* nome;
        const char* titulo;
        const char* codigoAjuda;
        const char* itemMenu;
        bool reduzido;
    };
    frmMovCTBLot(QWidget* parent, const Variante& v);

    void closeEvent(QCloseEvent* evento) override;
    void carregaGradeLinhas();
    // The entry-line window the grid opens.
    virtual frmMovCTBLotDet* criaDetalhe();

private:
    bool verificaPlano();
    bool verificaCodigo();
    bool verificaLinhas();
    bool verificaValor();
    bool validaCamposLote();
    void exibeLote(const CabecalhoLote& c);
    void desabilitaBotoesLote();
    void botoesDoLote(bool incluir, bool demais);
    void limpar();
    void excluir();
    void navegaLote(bool proximo);

    // The register frame's hooks.
    void limpa() override { limpar(); }
    bool valida() override { return validaCamposLote(); }
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    void mostraAtual() override;
    void travaAntes() override;
    void docNum();
    void verLote();
    void ordenaGrade();
    void abreDetalhe(int linhaGrade);
    void normalizaCaptions();
    CabecalhoLote cabecalho() const;
    // A grid row counted in (vezes 1) or out (-1) of the totals shown.
    void contaLinha(const QStringList& linha, int vezes);
    void aplicaLarguras();
    void mostraTotais();

    const char* itemMenu_;
    bool reduzido_;
    bool encerrando_ = false; // being destroyed
    QString planoAtual_;
    QString modo_; // "" typed Enter, "V" before a write, "C" from the grid's double-click
    bool planoInvalido_ = false, codigoBranco_ = false, loteEfetivado_ = false, loteAchado_ = false,
         linhasInvalidas_ = false, valorInvalido_ = false;
    bool ascendente_ = false;
    GradeLote mostrados_;        // count and totals of the rows shown (no rows kept)
    qint64 versaoMostrada_ = -1; // the batch's mark of line writes the rows shown stand at
    QList<int> larguras_;        // each column's own width, before the value column takes the spare

    QLabel *lblStatusLote, *lblCódigoPlano, *lblCódigoLote;
    QLabel *txtLinhasDigitadas, *txtDiferençaLinhas, *txtDébito, *txtDiferençaDébito, *txtCrédito,
        *txtDiferençaCrédito;
    QLineEdit *pDetalhe, *txtColSel, *txtTipoCol, *txtPrimeiro;
    ui::FlexGrid* grdconsulta;
    QPushButton *cmdDocNum, *cmdVerLote;
    // What the last write answered (the frame's transaction commits either way).
    ResultadoCabecalho resultado_ = ResultadoCabecalho::Gravado;
    ExclusaoLote::Resultado exclusao_ = ExclusaoLote::Resultado::Excluido;
    QString proximoCodigo_;
    // A change refused because another station changed the header: it is shown as stored.
    bool recusadoPorOutro_ = false;
    // A change of a header another station deleted: nothing written, said as such.
    bool loteRemovido_ = false;
};

} // namespace zeko::accounting
