/*
 * Searches the document codes of one company and lists them with their numeric codes turned into
 * words. The company arrives with the request and is kept in a hidden label; a search that finds
 * it blank takes the session's company instead. That one value limits the query and also serves to
 * look up the history name of each row. Small helpers translate codes and build IN conditions,
 * adding the parameters in step with the text.
 */
#include "pickers/frmGridDocumento.h"

#include "common/OrdemTexto.h"
#include "common/ui/Picker.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "pickers/Escolha.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/ui/Formulario.h"
#include "common/MostraErro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::pickers {

static const ui::RegisterForm<frmGridDocumento> registerFrmGridDocumento("frmGridDocumento");

namespace {
// Twelve captions for twelve values, with no extra key column. "Descrição" appears twice: column 1
// is the document's name and column 7 that of the history.
const QString Formato = QString::fromUtf8(
    "<Código|<Descrição|^Sinal|^Aplicação|^Tipo|^Contabiliza|<Histórico|<Descrição|^Impostos/Desp. Cob.|"
    "^Seq. Automática|^Compensação Automática|^Calcula Sit. Crédito");

// The type boxes 8 to 13 and the type code each lists.
const std::pair<int, const char*> CaixasTipo[] = {{8, "1"}, {9, "2"}, {10, "3"}, {11, "6"}, {12, "4"}, {13, "5"}};

// A code outside "1" to "6", or an empty one, gives a single blank.
QString textoTipo(const QString& tipo) {
    static const std::pair<const char*, const char*> tipos[] = {{"1", "Genérico"}, {"2", "Registro"}, {"3", "Baixa/Pgto"}, {"4", "Mov. Banco"}, {"5", "Mov. Contábil"}, {"6", "Previsão"}};
    for (const auto& [c, t] : tipos)
        if (tipo == QLatin1String(c)) return QString::fromUtf8(t);
    return " ";
}

// Shared by two fields with the same codes but other words: "2" reads "Negativo" for the sign and
// "Manual" for the application. Other values give a single blank.
QString textoDe(const QString& valor, const char* um, const char* dois, const char* tres) {
    if (valor == "1") return QString::fromUtf8(um);
    if (valor == "2") return QString::fromUtf8(dois);
    if (valor == "3") return QString::fromUtf8(tres);
    return " ";
}

// " IN (?, ?)" over the codes of the ticked boxes; empty when none is ticked.
QString lista(const QList<QString>& codigos, db::Params& p) {
    // Mark and value are added in the same pass, so their numbers agree: codes 1 and 3 give IN (
    // ?, ? ) and two values at the end of p. The caller must append the text before adding further
    // parameters.
    QStringList marcas;
    for (const QString& c : codigos) {
        marcas << "?";
        p.emplace_back(c);
    }
    return " IN ( " + marcas.join(", ") + " ) ";
}
} // namespace

frmGridDocumento::frmGridDocumento(QWidget* parent)
    : PickerConsulta(parent, "frmGridDocumento", QString::fromUtf8("Selecione um Código de Documento"), 10350, 6930) {
    // An error box shown while it is open names the calling window.
    setRegistraAtivacao(false);
    const char* dicaTipo = "Escolha o tipo de Documento que deseja consultar";
    const char* dicaSituacao = "Escolha o(s) atributo(s) do Documento que deseja consultar";
    QGroupBox* frameTipo = quadroTipos("Atributos",
                                       {"Sinal Positivo", "Sinal Negativo", "Sem Sinal", "Importação de XML",
                                        "Gestão de Contratos", "Em Serviços de RPS"},
                                       dicaTipo, CheckTipo);
    QGroupBox* frameSelecionar;
    QGridLayout* lay = quadroSelecao(frameSelecionar);
    txtCodigo = campoFiltro(lay, 0, 0, "txtCódigo", "Código", 10, "o código");
    txtNome = campoFiltro(lay, 1, 0, "txtNome", "Descrição", 30, "a descrição");
    const char* situacoes[] = {"Contabiliza", "Não Contabiliza", "Sequência Automática", "Sequência Manual",
                               "Automático", "Manual", "Ambos", "Todos os tipos",
                               "Genérico", "Registro", "Baixa/Pgto", "Previsão",
                               "Mov. Banco", "Mov. Contábil"};
    // Four boxes to a row from row 2 on: box 5 lands on row 3, column 1, and box 13 on row 5,
    // column 1. The position of a caption is the number pesquisa tests, so the captions cannot be
    // reordered alone.
    for (int i = 0; i < 14; ++i) {
        chkSituacao[i] =
            caixa(frameSelecionar, QString("chkSituacao(%1)").arg(i), situacoes[i], dicaSituacao, i <= 7);
        lay->addWidget(chkSituacao[i], 2 + i / 4, i % 4);
    }
    // Never shown and not placed in a layout; it serves as storage for the company between
    // definePedido and pesquisa.
    PParamEmp = new ui::RotuloValor(this);
    PParamEmp->setObjectName("PParamEmp");
    PParamEmp->setVisible(false);
    dispoe({frameTipo, frameSelecionar}, {cmdConsultar, cmdFim}, DicaGradeEscolha);
    lblComentario->setText("Para escolher clique duas vezes");
    const QList<QCheckBox*> caixasTipo{std::begin(CheckTipo) + 1, std::end(CheckTipo)};
    const QList<QCheckBox*> caixasSituacao{std::begin(chkSituacao), std::end(chkSituacao)};
    defineOpcoes(caixasTipo + caixasSituacao, CheckTipo[1]);
    ordemTabulacao(QList<QWidget*>{caixasTipo.begin(), caixasTipo.end()} + QList<QWidget*>{txtCodigo, txtNome} +
                   QList<QWidget*>{caixasSituacao.begin(), caixasSituacao.end()} +
                   QList<QWidget*>{cmdConsultar, cmdFim, grdconsulta});
    encadeiaEnter({txtCodigo, txtNome});
    ultimaOrdenavel_ = 11;
}

// The base class takes the request first; the company is then stored even when empty, and pesquisa
// fills that gap.
void frmGridDocumento::definePedido(const ui::PedidoPicker& pedido) {
    PickerConsulta::definePedido(pedido);
    PParamEmp->setText(pedido.empresa);
}

void frmGridDocumento::pesquisa() {
    // The session's company is written back into the label, so later searches keep using it until
    // a new request replaces it.
    if (PParamEmp->text().trimmed().isEmpty()) PParamEmp->setText(sessao().EmpresaCodigo);
    // Also protects the query: the sign condition below is added without a test, and lista needs
    // at least one code to form a valid IN.
    if (!exigeOpcao({CheckTipo[1], CheckTipo[2], CheckTipo[3]})) return;
    QList<QString> sinais, aplicacoes, tiposMarcados;
    // The box number is the sign code itself: 1 positive, 2 negative, 3 none, as textoDe reads
    // them.
    for (int i = 1; i <= 3; ++i)
        if (CheckTipo[i]->isChecked()) sinais << QString::number(i);
    Ampulheta ampulheta;
    const QString empresa = PParamEmp->text();
    QString sql = "SELECT Documento.Codigo AS CODIGO, Documento.Nome AS NOME, Documento.Sinal AS SINAL, "
                  "Documento.Aplicacao AS APLICACAO, Documento.Codigohist AS CODIGOHIST, Documento.Tipo AS TIPO, "
                  "Documento.Contabiliza AS CONTABILIZA, Documento.IncideImp AS INCIDEIMP, "
                  "Documento.SeqAutomatica AS SEQAUTOMATICA, Documento.Compensa AS COMPENSA, "
                  "Documento.CalculaSC AS CALCULASC "
                  " FROM Documento  WHERE Documento.CodigoEmp = ? ";
    // Starts with the company because its question mark is the first in the text; the lists and
    // filters follow in the order they are appended.
    db::Params p{empresa};
    sql += " AND Documento.Sinal" + lista(sinais, p);
    // Boxes 4 to 6 stand for application codes 1 to 3, so "Manual", box 5, gives "2". With none
    // ticked the condition is left out.
    for (int i = 4; i <= 6; ++i)
        if (chkSituacao[i]->isChecked()) aplicacoes << QString::number(i - 3);
    if (!aplicacoes.isEmpty()) sql += " AND Documento.Aplicacao" + lista(aplicacoes, p);
    // The table is needed because box order and type codes differ: box 11, "Previsão", is type 6,
    // while box 12, "Mov. Banco", is type 4.
    for (const auto& [caixa, tipo] : CaixasTipo)
        if (chkSituacao[caixa]->isChecked()) tiposMarcados << QString::fromLatin1(tipo);
    if (!chkSituacao[7]->isChecked() && !tiposMarcados.isEmpty()) sql += " AND Documento.Tipo" + lista(tiposMarcados, p);
    filtro(sql, p, " AND Documento.Codigo LIKE ? ", txtCodigo);
    filtro(sql, p, " AND Documento.Nome LIKE ? ", txtNome);
    // For this pair and the next, equal boxes mean no condition, and exactly one ticked asks for
    // 'S' or 'N'.
    if (chkSituacao[0]->isChecked() != chkSituacao[1]->isChecked())
        sql += chkSituacao[0]->isChecked() ? " AND Documento.Contabiliza = 'S' " : " AND Documento.Contabiliza = 'N' ";
    if (chkSituacao[2]->isChecked() != chkSituacao[3]->isChecked())
        sql += chkSituacao[2]->isChecked() ? " AND Documento.SeqAutomatica = 'S' "
                                           : " AND Documento.SeqAutomatica = 'N' ";
    // A document qualifies when any of the seven code fields of the two tables names it. The
    // company is compared with the outer row instead of a parameter, here and in the next two
    // conditions, so p stays as it is.
    if (CheckTipo[4]->isChecked())
        sql += " AND ( EXISTS (SELECT * FROM ParamCRBIXML WHERE ParamCRBIXML.CodigoEmp = Documento.CodigoEmp "
               "   AND ( ParamCRBIXML.CodigoDocumento = Documento.Codigo "
               "      OR ParamCRBIXML.CodigoDocumento1 = Documento.Codigo )) "
               " OR  EXISTS  (SELECT * FROM ParamPAGIXML WHERE ParamPAGIXML.CodigoEmp = Documento.CodigoEmp "
               "   AND ( ParamPAGIXML.CodigoDocumento = Documento.Codigo "
               "      OR ParamPAGIXML.CodigoDocumento1 = Documento.Codigo "
               "      OR ParamPAGIXML.CodigoDocumento2 = Documento.Codigo "
               "      OR ParamPAGIXML.CodigoDocumento3 = Documento.Codigo "
               "      OR ParamPAGIXML.CodigoDocumento4 = Documento.Codigo ))) ";
    // Adds to the other conditions by AND: with XML import and contracts both ticked, a document
    // must be used in both.
    if (CheckTipo[5]->isChecked())
        sql += " AND EXISTS (SELECT * FROM InfoContR WHERE InfoContR.CodigoEmp = Documento.CodigoEmp "
               "  AND InfoContR.CodigoDocumento = Documento.Codigo) ";
    if (CheckTipo[6]->isChecked())
        sql += " AND EXISTS (SELECT * FROM TipoNotaF WHERE TipoNotaF.CodigoEmp = Documento.CodigoEmp "
               "  AND TipoNotaF.CodigoDocumento = Documento.Codigo) ";
    sql += " ORDER BY " + OrdemSql("Documento.Codigo", p);

    db::Recordset rs = banco().snapshot(sql, p);
    preencheGrade(
        rs, Formato,
        {Esquerda, Esquerda, Centro, Centro, Centro, Centro, Esquerda, Esquerda, Centro, Centro, Centro,
         Centro},
        [&](const db::Recordset& r) {
            // The history name is looked up for each row, with the same company as the query. An
            // empty answer throws before its value is read.
            const QString historico = texto(r, "CODIGOHIST");
            const Descricao nomeHistorico = Mostrado(ObtemDescricaoHistorico(empresa, historico));
            if (!nomeHistorico) throw FalhaMostrada();
            // Values must stay in the order of Formato; column 6 is the history code and column 7
            // its name.
            return QStringList{texto(r, "CODIGO"),
                               texto(r, "NOME"),
                               textoDe(texto(r, "SINAL"), "Positivo", "Negativo", "Nenhum"),
                               textoDe(texto(r, "APLICACAO"), "Automático", "Manual", "Ambos"),
                               textoTipo(texto(r, "TIPO")),
                               texto(r, "CONTABILIZA"),
                               historico,
                               *nomeHistorico,
                               texto(r, "INCIDEIMP"),
                               texto(r, "SEQAUTOMATICA"),
                               texto(r, "COMPENSA"),
                               texto(r, "CALCULASC")};
        },
        MsgCapacidadeDelimite);
    mostraGrade(1);
}

// With no key columns, translated columns sort by the words shown and not by their codes: the
// signs group as Negativo, Nenhum, Positivo, which are codes 2, 3 and 1.
void frmGridDocumento::ordenaColuna(int c) { ordena(c, ui::OrdemPor::Texto, false); }

} // namespace zeko::pickers
