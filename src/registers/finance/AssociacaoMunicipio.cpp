/*
 * Gives the windows that attach a code to a first key, a state and a municipality their common key
 * handling. The derived window creates the fields, labels and grid, whose pointers start null, and
 * only then calls ligaChave. Enter leads from verificaPrimeira to the state, from verificaEstado
 * to the municipality and from there to the window's own verificaMunicipio. criaDescricao must
 * come before defineGradeChave and before the first check, since both use the label it creates.
 */
#include "registers/finance/AssociacaoMunicipio.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/finance/CodigosServico.h"
#include "registers/finance/CodigosServicoJanela.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zeko::registers::servicos {

QString AssociacaoMunicipio::estado() const { return AjustaLargura(txtCodigo->text(), LarguraEstado); }
QString AssociacaoMunicipio::cidade() const { return AjustaLargura(txtMunicipio->text(), LarguraCidade); }

void AssociacaoMunicipio::ligaChave() {
    // The first callback walks to the previous row, the second to the next.
    navegacaoPropria([this] { percorre(true); }, [this] { percorre(false); });
    exclusaoPropria([this] { exclui(); });
    aoEnter(txtCodigo, [this] { return verificaEstado(); });
    aoEnter(txtMunicipio, [this] { return verificaMunicipio(); });
    aoF2(txtCodigo, [this] { ConsultaEstados(txtCodigo); });
    aoF2(txtMunicipio, [this] { ConsultaMunicipios(txtMunicipio, txtCodigo); });
}

bool AssociacaoMunicipio::verificaEstado() {
    if (!ConfereEstado(txtCodigo)) return false;
    ui::DefineCorTexto(lblCodigo, QColor(Qt::red));
    avanca(txtMunicipio);
    return true;
}

// campos may not be empty: its first field is dereferenced at the end to receive the focus, so the
// order of the list matters.
void AssociacaoMunicipio::limpaChave(std::initializer_list<QLabel*> rotulos, std::initializer_list<QLineEdit*> campos) {
    {
        // The inner block ends the hourglass before carregaGrade starts.
        ui::Ampulheta a;
        ui::DesabilitaBotoesCadastro(this);
        grdconsulta->setEnabled(false);
        grdconsulta->hide();
        const QColor normal = palette().color(QPalette::ButtonText);
        for (QLabel* l : rotulos) ui::DefineCorTexto(l, normal);
        for (QLineEdit* e : campos) e->clear();
        lblDescricaoChave->clear();
    }
    carregaGrade();
    (*campos.begin())->setFocus();
}

bool AssociacaoMunicipio::verificaPrimeira(QLineEdit* campo, QLabel* rotulo, int largura, const char* branco,
                                           const QString& sql, const std::function<db::Params()>& params,
                                           const char* ausente) {
    // Cleared first, so a refused key does not keep the name of the previous one.
    lblDescricaoChave->clear();
    if (campo->text().trimmed().isEmpty()) return ui::Aviso(QString::fromUtf8(branco), campo);
    campo->setText(AjustaLargura(SemAspas(campo->text()), largura));
    db::Recordset rs;
    try {
        rs = banco().snapshot(sql, params());
    } catch (const std::exception& e) {
        if (ui::FalhaLeitura(e)) return false;
    }
    if (rs.eof()) return ui::Aviso(QString::fromUtf8(ausente), campo);
    lblDescricaoChave->setText(rs["Nome"].toString());
    ui::DefineCorTexto(rotulo, QColor(Qt::red));
    avanca(txtCodigo);
    return true;
}

void AssociacaoMunicipio::defineGradeChave(QLineEdit* primeiro, std::initializer_list<QLineEdit*> seguintes) {
    QList<ui::CampoGrade> mapa{{.coluna = 0, .controle = primeiro},
                               {.coluna = 1, .controle = lblDescricaoChave},
                               {.coluna = 2, .controle = txtCodigo},
                               {.coluna = 3, .controle = txtMunicipio}};
    // The size is taken before the append, so the first extra field gets column 4, the next one 5.
    for (QLineEdit* e : seguintes) mapa.append({.coluna = int(mapa.size()), .controle = e});
    defineGradeCampos(grdconsulta, mapa);
}

void AssociacaoMunicipio::criaDescricao(QGridLayout* lay, const char* nome) {
    lblDescricaoChave = new ui::RotuloValor(this);
    lblDescricaoChave->setObjectName(nome);
    lay->addWidget(lblDescricaoChave, 0, 2, 1, 2);
    lay->setColumnStretch(3, 1);
}

} // namespace zeko::registers::servicos
