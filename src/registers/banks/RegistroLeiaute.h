#pragma once
// The register of one kind of file layout: one window edits one field row at a
// time, its key typed part by part (bank or layout code, file kind, line type,
// number). The four layout registers differ only by what `DefLeiaute` gives.
#include "common/ui/FrmCadastro.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace zeko::registers {

enum class FamiliaLeiaute {
    Edi,     // payments and collection: LayOut
    Extrato, // statement import: LayoutEx with its options LayoutDetEx
    Nfs,     // service invoices: LayoutNFS, keyed by a layout code
    Dda      // DDA return: LayoutDDA
};

struct DefLeiaute {
    const char* nome;
    const char* titulo;
    const char* funcao;
    FamiliaLeiaute familia;
    const char* chaveCopia;
    const char* tituloCopia;
    const char* dicaChave;
    const char* dicaIncluir;
    const char* dicaAlterar;
    const char* dicaExcluir;
    const char* quadro; // heading of the field boxes' frame
};

class RegistroLeiaute : public ui::FrmCadastro {
    Q_OBJECT
public:
    RegistroLeiaute(const DefLeiaute& def, QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    void mostraLinha(const db::Recordset& rs) override;
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override;

private:
    bool edi() const { return def_.familia == FamiliaLeiaute::Edi; }
    bool extrato() const { return def_.familia == FamiliaLeiaute::Extrato; }
    bool nfs() const { return def_.familia == FamiliaLeiaute::Nfs; }
    bool dda() const { return def_.familia == FamiliaLeiaute::Dda; }
    QString tabela() const;
    QString colunaChave() const { return nfs() ? "CodigoLY" : "CodigoBanco"; }
    int limite() const { return edi() || extrato() ? 500 : 1500; }
    QStringList chaves() const;
    db::Params valoresChave() const;
    QString empresa() const;

    bool verificaChave();
    bool verificaServico();
    bool verificaLinha();
    // Enter in the file kind, the line type or the number: each part in turn.
    void sequenciaChave();
    bool verificaNumero();
    bool verificaContagem(QLineEdit* campo);
    bool verificaDelimitador();
    void escolheNatureza();
    void mostraRotulosBanco();
    void carregaOpcoes();
    void gravaOpcoes();
    void limpaCampos(bool numero);
    void navegaLeiaute(bool anterior);
    void copia();
    QString nomeCampo() const;

    DefLeiaute def_;
    QString servico_, linha_;
    QLineEdit *txtChave = nullptr, *txtNumero = nullptr, *txtNome = nullptr, *txtPosicao = nullptr,
              *txtTamanho = nullptr, *txtConteudo = nullptr, *txtDescricao = nullptr, *txtIniArq = nullptr,
              *txtFinArq = nullptr, *txtDelimitador = nullptr;
    QComboBox *txtServico = nullptr, *txtTipoLinha = nullptr, *txtNatureza = nullptr, *txtNomeLista = nullptr,
              *txtTipo = nullptr;
    QCheckBox* chkDelimitar = nullptr;
    QLabel *lblChave = nullptr, *lblServico = nullptr, *lblTipoLinha = nullptr, *lblNumero = nullptr,
           *lblNomeBanco = nullptr, *txtMoeda = nullptr, *lblUltRetorno = nullptr;
    QLabel* sequencias_[4] = {};
};

} // namespace zeko::registers
