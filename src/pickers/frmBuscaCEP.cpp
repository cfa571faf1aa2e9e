/*
 * Runs the postal-code search: its five fields become one parameterized query on the CEP table,
 * whose rows fill a seven-column grid. Control starts in pesquisa, which builds the conditions,
 * loads the grid and then fits the column widths to it. A chosen row ends in escolheLinha, which
 * maps the caller's focused field to a target field and hands back column 0, the code. The window
 * frame, the buttons and the grid are shared state inherited from PickerConsulta.
 */
#include "pickers/frmBuscaCEP.h"

#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "pickers/Escolha.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::pickers {

static const ui::RegisterForm<frmBuscaCEP> registerFrmBuscaCEP("frmBuscaCEP");

namespace {
const QString Formato = QString::fromUtf8("<CEP|<Endereço|Tipo Logradouro|<Complemento|<Bairro|<Cidade|<UF");
} // namespace

frmBuscaCEP::frmBuscaCEP(QWidget* parent)
    : PickerConsulta(parent, "frmBuscaCEP", "Consulta para Selecionar CEP", 9960, 6705) {
    QGroupBox* frameSelecionar;
    QGridLayout* lay = quadroSelecao(frameSelecionar);
    txtCEP = campoTexto(lay, 0, 0, "txtCEP", "CEP", 8, "Escolha o CEP. Use % ou _ para definir filtros");
    txtEndereco = campoFiltro(lay, 1, 0, "txtEndereco", "Endereço", 80, "o Endereço");
    txtBairro = campoTexto(lay, 2, 0, "txtBairro", "Bairro", 55, "Escolha o Bairro. Use % ou _ para definir filtros");
    txtCidade = campoFiltro(lay, 3, 0, "txtCidade", "Cidade", 55, "a Cidade");
    txtUF = campoFiltro(lay, 4, 0, "txtUF", "UF", 2, "a UF");
    dispoe({frameSelecionar}, {cmdConsultar, cmdFim},
           QString::fromUtf8("Consultando CEP. Para escolher clique duas vezes, para ordenar selecione a coluna. "
                             "F2-Copia seleção"));
    defineOpcoes({}, txtCEP);
    ordemTabulacao({txtCEP, txtEndereco, txtBairro, txtCidade, txtUF, cmdConsultar, cmdFim, grdconsulta});
    encadeiaEnter({txtCEP, txtEndereco, txtBairro, txtCidade, txtUF});
    ultimaOrdenavel_ = 6;
    aparaCodigo_ = true;
}

void frmBuscaCEP::pesquisa() {
    Ampulheta ampulheta;
    // A criterion with a wildcard is a pattern, any other an exact value.
    struct Criterio {
        QLineEdit* campo;
        const char* coluna;
        int largura; // 0: the postal code, zero-padded on the left
    };
    // Text and parameter of a criterion are added in the same pass, so each "?" keeps the position
    // of its value whatever the order of this table.
    const Criterio criterios[] = {
        {txtCEP, "CEP", 0}, {txtUF, "UF", 2}, {txtCidade, "Cidade", 55}, {txtBairro, "Bairro", 55}, {txtEndereco, "Endereco", 80}};
    QString condicoes;
    db::Params p;
    for (const Criterio& c : criterios) {
        const QString t = c.campo->text();
        // A field with one character or none is ignored, so a lone "%" adds no condition. With
        // nothing else filled in, the query has no WHERE and reads the whole table.
        if (t.size() <= 1) continue;
        condicoes += condicoes.isEmpty() ? " WHERE " : " AND ";
        if (t.contains('%') || t.contains('_')) {
            // The pattern is bound as typed. Zero-padding it would change its meaning: "013%" has
            // to match the codes that begin with 013.
            condicoes += QString(" %1 LIKE ? ").arg(QLatin1String(c.coluna));
            p.emplace_back(t);
        } else {
            // Fixed-width texts compare without their filling blanks, which a server drops.
            condicoes += c.largura == 0 ? QString(" %1 = ? ").arg(QLatin1String(c.coluna))
                                        : QString(" RTRIM(%1) = RTRIM(?) ").arg(QLatin1String(c.coluna));
            // The code "1310100" is bound as "01310100". Other texts are filled with blanks, or
            // cut, to the width given in the table.
            p.emplace_back(c.largura == 0 ? ("00000000" + t).right(8) : t.leftJustified(c.largura, ' ', true));
        }
    }
    db::Recordset rs = banco().snapshot(
        "SELECT CEP, Endereco, TipoLogr, Complemento, Bairro, Cidade, UF FROM CEP " + condicoes + " ORDER BY CEP ", p);
    preencheGrade(
        rs, Formato, {Esquerda, Esquerda, Esquerda, Esquerda, Esquerda, Esquerda, Esquerda},
        [](const db::Recordset& r) {
            return QStringList{texto(r, "CEP"), texto(r, "Endereco"), texto(r, "TipoLogr"),
                               texto(r, "Complemento"), texto(r, "Bairro"), texto(r, "Cidade"),
                               texto(r, "UF")};
        },
        MsgCapacidadeDelimite);
    // Row 0 holds the titles, so more than one row means that something was found.
    if (grdconsulta->rows() > 1) {
        ajustaLarguras();
        mostraGrade(0);
    }
}

// The columns reach the grid's width less 400 twips: the district takes the
// slack, or the street, complement and district share the excess.
void frmBuscaCEP::ajustaLarguras() {
    const int espaco = LarguraGradeTwips(*grdconsulta) - 400;
    int total = 0;
    for (int c = 0; c < 7; ++c) total += grdconsulta->colWidth(c);
    if (total < espaco) {
        // With 9000 twips in all, 9400 available and a district of 1500, the district becomes 9400
        // - 7500 = 1900.
        grdconsulta->setColWidth(4, espaco - (total - grdconsulta->colWidth(4)));
    } else if (total > espaco) {
        // An excess of 900 takes 300 from each of the three columns. One no wider than its share
        // keeps its width, so the total can stay above the target.
        const int parte = (total - espaco) / 3;
        for (int c : {1, 3, 4})
            if (grdconsulta->colWidth(c) > parte) grdconsulta->setColWidth(c, grdconsulta->colWidth(c) - parte);
    }
}

void frmBuscaCEP::ordenaColuna(int c) { ordena(c, ui::OrdemPor::Generica, true); }

QString frmBuscaCEP::CampoDestino(const QString& f) {
    // The match is by substring and case-sensitive; a name with neither word falls through to the
    // single field.
    if (f.contains("Inicial")) return "txtCEPInicial";
    if (f.contains("Final")) return "txtCEPFinal";
    return "txtCEP";
}

void frmBuscaCEP::escolheLinha(int linha) {
    devolve(this, {{{.campo = CampoDestino(pedido().campo), .texto = grdconsulta->textMatrix(linha, 0)}}});
}

} // namespace zeko::pickers
