#pragma once
// "Atualizar Contas Contábeis em Produtos por Família": pushes the family
// account templates into the integrated application's item registers, for a
// range of families and of item codes: the sales families into the sales item
// register, the material families into the cost item register, with a
// change-log row per register row updated. Opened by frmTabCtbCCFav or
// frmTabCtbCCFac, which names itself in the hidden "lblTelaChamada" and waits
// disabled until this window goes.
#include "common/ui/FormBase.h"
#include "common/ui/Controles.h"

namespace zeko::accounting {

struct DefinicaoFamilia;

class frmTabCtbCCFamC : public ui::FormBase {
    Q_OBJECT
public:
    explicit frmTabCtbCCFamC(QWidget* parent = nullptr);

    // What the caller hands over: the plan, the two captions and its marker.
    void recebe(const QString& plano, const QString& rotuloFamilia, const QString& rotuloProduto,
                const QString& marcador);

    bool validaPlanoAtualizacao(bool silencioso);
    bool validaFaixasAtualizacao();
    void atualiza();
    void limpa();

private:
    bool vendas() const;
    const DefinicaoFamilia& definicao() const;
    void defineDicas();

    ui::Satelite* satelite_;
    QLineEdit *txtCodigoPlano, *txtFamiliaInicial, *txtFamiliaFinal, *txtProdutoInicial, *txtProdutoFinal;
    QLabel *txtDescricao, *txtMoeda, *lblCodigo, *lblFamilia, *lblProduto, *lblTelaChamada;
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;
};

} // namespace zeko::accounting
