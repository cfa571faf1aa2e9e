#pragma once
// The register of the account templates of a product family, per company and
// plan: the sales families (frmTabCtbCCFav, ten accounts) and the material
// families (frmTabCtbCCFac, four accounts) of the integrated application are
// the same window over different tables. The plan is checked against the one
// the integrated application uses (a warning only); the push button opens
// frmTabCtbCCFamC on that application's plan.
#include "accounting/common/CadastroRegra.h"

#include <QList>
#include "common/ui/Controles.h"

namespace zeko::accounting {

struct DefinicaoFamilia;
struct ContasFamilia;

struct CampoContaFamilia {
    const char* campo;  // txtCCCusto
    const char* rotulo; // "Custo"
    const char* coluna; // ContaCusto
    const char* dica;
    const char* nomeRotulo; // lblNomeCusto
    const char* titulo;     // the grid's heading
    const char* grupo;      // caption above the field when it starts a group
};

struct JanelaFamilia {
    const char* nome;
    const char* titulo;
    const char* ajuda;
    const DefinicaoFamilia& (*definicao)();
    const char *campoFamilia, *rotuloFamilia, *textoFamilia, *descricaoFamilia, *dicaFamilia;
    const char *familiaEmBranco, *familiaNaoCadastrada, *tituloConsultaFamilia;
    QList<CampoContaFamilia> contas; // in the order of entry
    const char *dicaIncluir, *dicaAlterar, *dicaExcluir;
    const char *legendaAtualiza, *rotuloProduto, *marcador;
};

class FrmContasFamilia : public CadastroRegra {
    Q_OBJECT
public:
    FrmContasFamilia(const JanelaFamilia& j, QWidget* parent);

protected:
    void limpa() override;
    bool valida() override;
    void preparaGravacao(ui::Operacao op) override;
    void escreve(ui::Operacao op) override;

private:
    bool planoDigitado();
    bool verificaPlano();
    void avisaPlanoIntegrado();
    bool verificaFamilia();
    bool verificaConta(int i);
    void mostra(const ContasFamilia& c);
    void entraFamilia();
    void preencheGrade() override;
    void escolheLinha(int linha) override;
    void mostraLinha(const db::Recordset& rs) override;
    void abreAtualizacao();
    QString familia() const;
    ContasFamilia dosCampos() const;

    const JanelaFamilia& j_;
    const DefinicaoFamilia& d_;
    QLineEdit* txtFamilia;
    QList<QLineEdit*> txtContas;
    QList<QLabel*> lblContas;
    QList<int> colunaDoCampo_; // index into the definition's columns, per field
    QLabel *lblFamilia, *lblDescFamilia;
    QPushButton* cmdAtualiza;
    QString planoIntegrado_;
};

class frmTabCtbCCFav : public FrmContasFamilia {
    Q_OBJECT
public:
    explicit frmTabCtbCCFav(QWidget* parent = nullptr);
};

class frmTabCtbCCFac : public FrmContasFamilia {
    Q_OBJECT
public:
    explicit frmTabCtbCCFac(QWidget* parent = nullptr);
};

} // namespace zeko::accounting
