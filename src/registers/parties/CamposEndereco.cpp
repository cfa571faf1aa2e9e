/*
 * Lays out and wires the address fields that two register windows have in common. The window has
 * to make its fields first, because the methods here work through field pointers that start as
 * null; after that the keys can be linked, the lists filled and an address shown. Enter moves the
 * focus along the address, while the state and the country go to the window's own checks.
 */
#include "registers/parties/CamposEndereco.h"

#include "registers/parties/SateliteCFT.h"

namespace zeko::registers {

using namespace zeko::ui;

std::pair<QGridLayout*, QGridLayout*> ColunasDeCampos(QGridLayout* lay, int linha) {
    auto* esquerda = new QGridLayout;
    auto* direita = new QGridLayout;
    lay->addLayout(esquerda, linha, 0, Qt::AlignTop);
    lay->addLayout(direita, linha, 1, Qt::AlignTop);
    return {esquerda, direita};
}

void CadastroComEndereco::ligaEndereco() {
    aoEnter(txtEndereco, [this] { avanca(txtNro); return true; });
    aoEnter(txtComplemento, [this] { avanca(txtBairro); return true; });
    aoEnter(txtBairro, [this] { avanca(txtCidade); return true; });
    aoEnter(txtCidade, [this] { avanca(txtEstado); return true; });
    aoEnterEEscolha(txtEstado, [this] { return verificaEstado(); });
    aoEnterEEscolha(txtPais, [this] { return verificaPais(); });
    LigaConsultasEndereco(this, txtCEP, txtEstado, txtCidade);
}

void CadastroComEndereco::encheListasEndereco() {
    EncheListaCFT(txtEstado, "SELECT UNIDADE_FEDERACAO FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO");
    EncheListaCFT(txtPais, "SELECT PAIS FROM GRLAPAIS ORDER BY PAIS");
}

void CadastroComEndereco::criaBotoesEmpresa(QGridLayout* lay, int linha) {
    auto* botoes = new QGridLayout;
    lay->addLayout(botoes, linha, 0, 1, 2);
    criaBotoes(botoes, 0,
               {.dicaIncluir = "Incluir uma nova Empresa no cadastro",
                .dicaAlterar = "Alterar os dados de uma Empresa no cadastro",
                .dicaExcluir = "Excluir os dados de uma Empresa do cadastro",
                .navegacao = true,
                .porLinha = 7});
    criaComentario(lay, linha + 1, 2);
}

void CadastroComEndereco::preencheDoCep(const QStringList& endereco) {
    // `value` gives an empty text for a missing item, so a short list blanks the remaining fields
    // instead of reading past its end. The order is street, city, district, state.
    txtEndereco->setText(endereco.value(0));
    txtCidade->setText(endereco.value(1));
    txtBairro->setText(endereco.value(2));
    txtEstado->setEditText(endereco.value(3));
}

} // namespace zeko::registers
