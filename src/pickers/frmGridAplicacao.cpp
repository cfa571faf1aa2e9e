/*
 * Runs a filtered search over the applications and, for the row selected in its grid, a second
 * list of that application's units. The search builds its SQL text and parameters side by side,
 * fills the grid and enables the units button when rows came back. Opening the units list hands it
 * the selected code before it is shown, because its query binds that code. Both lists look at the
 * rows of GRLAAPDT that belong to the session's company.
 */
#include "pickers/frmGridAplicacao.h"

#include "common/OrdemTexto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "pickers/Escolha.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::pickers {

static const ui::RegisterForm<frmGridAplicacao> registerFrmGridAplicacao("frmGridAplicação");
// The registered names carry accents that the class names lack; abreUnidades asks for this form by
// exactly this text, so both places must change together.
static const ui::RegisterForm<frmGridAplicacaoDet> registerFrmGridAplicacaoDet("frmGridAplicaçãoDet");

namespace {
// Captions for columns 0 to 10. Their left and centre marks agree with the alignment list in
// pesquisa, whose rows carry four further values, 11 to 14, without a caption here.
const QString Formato = QString::fromUtf8("<Código|<Descrição|^Cadastro|^Início|^Ult.Atual.|^Encerramento|"
                                          "<Matr. Enc.|^Status|^Tipo|<Código|<Razão Social");
const QString FormatoDet = QString::fromUtf8(
    "<Unidade|<Centro Contábil|^Contas a Pagar|^Contas a Receber|^Contabilidade|^Orçamento|^Ativo Fixo");

// The join drops an application whose type and code have no match in SUPAEMPR. The text ends
// inside its WHERE clause, so whatever pesquisa appends has to start with AND.
const QString SelectAplicacoes = QStringLiteral(
    "SELECT AAPLC_CODIGO        AS CODIGO     ,"
    "       AAPLC_DESCRICAO     AS DESCRICAO  ,"
    "       AAPLC_ABREVIADA     AS ABREVIADA  ,"
    "       AAPLC_DATA_CAD      AS DATA_CAD   ,"
    "       AAPLC_DATA_INI      AS DATA_INI   ,"
    "       AAPLC_DATA_ATU      AS DATA_ATU   ,"
    "       AAPLC_DATA_ENC      AS DATA_ENC   ,"
    "       AAPLC_MATR_ENC      AS MATR_ENC   ,"
    "       AAPLC_STATUS        AS STATUS     ,"
    "       AAPLC_ENCERRADA     AS ENCERRADA  ,"
    "       AAPLC_TIPO_EMPR     AS TIPO_EMPR  ,"
    "       AAPLC_COD_EMPR      AS COD_EMPR   ,"
    "       AEMPR_RAZAO_SOCIAL  AS RAZAO_SOCIAL "
    " FROM GRLAAPLC,SUPAEMPR "
    " WHERE AAPLC_TIPO_EMPR = AEMPR_TIPO   AND AAPLC_COD_EMPR  = AEMPR_CODIGO ");
} // namespace

frmGridAplicacao::frmGridAplicacao(QWidget* parent)
    : PickerConsulta(parent, QString::fromUtf8("frmGridAplicação"), QString::fromUtf8("Selecione uma Aplicação"),
                     10350, 6930) {
    // An error box shown while it is open names the calling window.
    setRegistraAtivacao(false);
    QGroupBox* frameTipo = quadroTipos("Permite",
                                       {"Contas a Pagar", "Contas a Receber", "Contabilidade", "Orçamento",
                                        "Ativo Fixo", "Contratos/Projetos"},
                                       "Escolha o tipo de Aplicação que deseja consultar", CheckTipo, 2);
    QGroupBox* frameSelecionar;
    QGridLayout* lay = quadroSelecao(frameSelecionar);
    txtCodigo = campoFiltro(lay, 0, 0, "txtCódigo", "Código", 15, "o código");
    txtNome = campoFiltro(lay, 1, 0, "txtNome", "Descrição Abreviada", 20, "a descrição abreviada");
    txtStatus = campoTexto(lay, 1, 2, "txtStatus", "Status", 1, "Escolha o status que deseja consultar.");
    txtRazao = campoFiltro(lay, 2, 0, "txtRazão", "Descrição", 55, "a descrição");
    txtCentroCustos = campoFiltro(lay, 3, 0, "txtCentroCustos", "Centro Contábil", 15, "o Centro Contábil");
    const char* situacoes[] = {"Abertas", "Encerradas"};
    for (int i = 0; i < 2; ++i) {
        chkSituacao[i] = caixa(frameSelecionar, QString("chkSituacao(%1)").arg(i), situacoes[i],
                               "Escolha a situação da Aplicação que deseja consultar", i == 0);
        // Two columns each: box 0 starts at column 0 and box 1 at column 2, side by side on row 4.
        lay->addWidget(chkSituacao[i], 4, i * 2, 1, 2);
    }
    cmdDetUnidade = new QPushButton(QString::fromUtf8("&Aplicação/Unidades"), this);
    cmdDetUnidade->setObjectName("cmdDetUnidade");
    // Stays off until a search has found rows, since the units list needs a selected application.
    cmdDetUnidade->setEnabled(false);
    dispoe({frameTipo, frameSelecionar}, {cmdConsultar, cmdFim, cmdDetUnidade}, DicaGradeEscolha);
    // The boxes are numbered from 1, as pesquisa reads them, so entry 0 of the array is left out.
    const QList<QCheckBox*> caixasTipo{std::begin(CheckTipo) + 1, std::end(CheckTipo)};
    defineOpcoes(caixasTipo + QList<QCheckBox*>{chkSituacao[0], chkSituacao[1]}, CheckTipo[1]);
    ordemTabulacao(QList<QWidget*>{caixasTipo.begin(), caixasTipo.end()} +
                   QList<QWidget*>{txtCodigo, txtNome, txtStatus, txtRazao, txtCentroCustos, chkSituacao[0],
                                   chkSituacao[1], cmdConsultar, cmdFim, grdconsulta, cmdDetUnidade});
    encadeiaEnter({txtCodigo, txtNome, txtStatus, txtRazao, txtCentroCustos});
    // Column 10 is the last one with a caption; the date keys in 11 to 14 lie beyond this limit.
    ultimaOrdenavel_ = 10;
    connect(cmdDetUnidade, &QPushButton::clicked, this, &frmGridAplicacao::abreUnidades);
}

// Parameters are bound by position, so each piece of SQL holding a question mark must add its
// value to p before the next such piece is appended. Moving a condition means moving its value
// with it.
void frmGridAplicacao::pesquisa() {
    // Switched off first, so that an early return or a failing query does not leave the button on
    // for an old result.
    cmdDetUnidade->setEnabled(false);
    if (!exigeOpcao({std::begin(CheckTipo) + 1, std::end(CheckTipo)})) return;
    Ampulheta ampulheta;
    const QString& empresa = sessao().EmpresaCodigo;
    QString sql = SelectAplicacoes;
    db::Params p;
    filtro(sql, p, " AND AAPLC_CODIGO LIKE ? ", txtCodigo);
    filtro(sql, p, " AND AAPLC_ABREVIADA LIKE ? ", txtNome);
    filtro(sql, p, " AND AAPLC_DESCRICAO LIKE ? ", txtRazao);
    // Both boxes ticked, or neither, means no condition on the situation; exactly one ticked picks
    // 'N' or 'S'.
    if (chkSituacao[0]->isChecked() != chkSituacao[1]->isChecked())
        sql += chkSituacao[0]->isChecked() ? " AND AAPLC_ENCERRADA = 'N' " : " AND AAPLC_ENCERRADA = 'S' ";
    // This subquery stays open until the modules are added. The centre and module conditions
    // therefore have to hold on the same GRLAAPDT row: a centre matching in one row and a module
    // allowed in another do not list the application.
    sql += " AND EXISTS (SELECT * FROM GRLAAPDT  WHERE AAPDT_EMPRESA = ? ";
    p.emplace_back(empresa);
    filtro(sql, p, " AND AAPDT_CENTRO LIKE ? ", txtCentroCustos);
    sql += " AND  AAPDT_APLICACAO = AAPLC_CODIGO ";
    QStringList modulos;
    // Boxes 1 to 5 match the values of UsoAplicacao, which give the column to test. Box 6, the
    // contracts, has no such column and is handled below.
    for (int i = 1; i <= 5; ++i)
        if (CheckTipo[i]->isChecked())
            modulos << QString("%1 = 'S'").arg(QLatin1String(ColunaUsoAplicacao(UsoAplicacao(i))));
    // The last parenthesis closes the EXISTS. With two modules ticked the text is AND ( a = 'S' OR
    // b = 'S' )), so one of them is enough; with none, a row for the company and centre will do.
    sql += modulos.isEmpty() ? " ) " : " AND ( " + modulos.join(" OR ") + " )) ";
    // Joined by AND, so contracts narrow the modules ticked rather than adding to them. The
    // company is bound a second time for this subquery.
    if (CheckTipo[6]->isChecked()) {
        sql += " AND EXISTS (SELECT 1 FROM INFOCONTR  WHERE INFOCONTR.CodigoEmp = ? "
               " AND   INFOCONTR.Aplicacao = AAPLC_CODIGO ) ";
        p.emplace_back(empresa);
    }
    // OrdemSql receives p as well, so it comes after all the other parameters are in place.
    sql += " ORDER BY " + OrdemSql("AAPLC_CODIGO", p);

    db::Recordset rs = banco().snapshot(sql, p);
    const int linhas = preencheGrade(
        rs, Formato,
        {Esquerda, Esquerda, Centro, Centro, Centro, Centro, Esquerda, Centro, Centro, Esquerda, Esquerda, -1, -1, -1, -1},
        [](const db::Recordset& r) {
            // Each date is read once and used twice: converted for columns 2 to 5 and as stored
            // for columns 11 to 14, where ordenaColuna finds it. The order of the two groups must
            // stay the same.
            const QString cad = texto(r, "DATA_CAD"), ini = texto(r, "DATA_INI"), atu = texto(r, "DATA_ATU"),
                          enc = texto(r, "DATA_ENC");
            return QStringList{texto(r, "CODIGO"),
                               SemBrancosFinais(texto(r, "DESCRICAO")),
                               DataDeAnoMesDia(cad),
                               DataDeAnoMesDia(ini),
                               DataDeAnoMesDia(atu),
                               DataDeAnoMesDia(enc),
                               SemBrancosFinais(texto(r, "MATR_ENC")),
                               texto(r, "STATUS"),
                               texto(r, "TIPO_EMPR"),
                               texto(r, "COD_EMPR"),
                               SemBrancosFinais(texto(r, "RAZAO_SOCIAL")),
                               cad,
                               ini,
                               atu,
                               enc};
        },
        MsgCapacidadeDelimite);
    if (linhas > 0) cmdDetUnidade->setEnabled(true);
    mostraGrade(1);
}

// A click on Cadastro, column 2, sorts by column 11, and one on Encerramento, column 5, by column
// 14. As numbers, 20231231 comes before 20240101, which is also the order of the dates.
void frmGridAplicacao::ordenaColuna(int c) {
    // Dates sort by their stored "YYYYMMDD" key, nine columns to the right.
    if (c >= 2 && c <= 5) ordena(c + 9, ui::OrdemPor::Numero, true);
    else ordena(c, ui::OrdemPor::Generica, true);
}

// Row 0 holds the captions, so a valid selection runs from 1 to rows() - 1; anything else gives an
// empty string, which abreUnidades takes as nothing selected.
QString frmGridAplicacao::aplicacaoSelecionada() const {
    const int r = grdconsulta->rowSel();
    return r >= 1 && r < grdconsulta->rows() ? grdconsulta->textMatrix(r, 0) : QString();
}

void frmGridAplicacao::abreUnidades() {
    if (grdconsulta->mouseRow() == 0 || aplicacaoSelecionada().isEmpty()) return;
    auto* det = qobject_cast<frmGridAplicacaoDet*>(ui::FormRegistry::create(QString::fromUtf8("frmGridAplicaçãoDet")));
    if (!det) return;
    // Has to come before exibeModal, because consulta binds the code stored here.
    det->defineAplicacao(aplicacaoSelecionada());
    // The search window takes no input while the units list is up. Enabling it again leaves the
    // button's own state as the last search set it.
    setEnabled(false);
    det->exibeModal();
    setEnabled(true);
}

// The seven field names follow the order of the captions in FormatoDet and must equal the aliases
// selected in consulta.
frmGridAplicacaoDet::frmGridAplicacaoDet(QWidget* parent)
    : PickerCodigo(parent, QString::fromUtf8("frmGridAplicaçãoDet"),
                   {"UNIDADE", "CENTRO", "PERMITE_CPG", "PERMITE_CRB", "PERMITE_CTB", "PERMITE_ORC", "PERMITE_ATV"},
                   FormatoDet) {
    esticaUltimaColuna_ = false;
    const double tpp = ui::FlexGrid::twipsPerPixel();
    resize(qRound(7620 / tpp), qRound(4710 / tpp));
    lblMensagem->setText("Para ordenar selecione a coluna desejada.");
    // The comment label goes below on row 2 across both columns, and is left out if the base
    // class's layout is not a grid.
    if (auto* lay = qobject_cast<QGridLayout*>(layout())) lay->addWidget(new ui::RotuloComentario(this), 2, 0, 1, 2);
    setDica(grdconsulta, QString::fromUtf8("Consultando informações da Aplicação por Unidade. Para ordenar selecione "
                                           "a coluna. F2-Copia seleção "));
    setRealceComoCampo(grdconsulta);
}

void frmGridAplicacaoDet::defineAplicacao(const QString& aplicacao) {
    aplicacao_ = aplicacao;
    setWindowTitle(QString::fromUtf8("Aplicação ") + aplicacao + " nas Unidades");
}

// One row for each GRLAAPDT entry of the application in the session's company, ordered by the
// first column, the unit. The two values follow the order of the question marks: company, then
// application.
db::Recordset frmGridAplicacaoDet::consulta() {
    return banco().snapshot("SELECT AAPDT_UNIDADE       AS UNIDADE,"
                            "       AAPDT_CENTRO        AS CENTRO,"
                            "       AAPDT_PERMITE_CPG   AS PERMITE_CPG,"
                            "       AAPDT_PERMITE_CRB   AS PERMITE_CRB,"
                            "       AAPDT_PERMITE_CTB   AS PERMITE_CTB,"
                            "       AAPDT_PERMITE_ORC   AS PERMITE_ORC,"
                            "       AAPDT_PERMITE_ATV   AS PERMITE_ATV "
                            " FROM GRLAAPDT WHERE AAPDT_EMPRESA   = ?  AND  AAPDT_APLICACAO = ?  ORDER BY 1 ",
                            {sessao().EmpresaCodigo, aplicacao_});
}

// Column and flag are ignored: a null shows blank and anything else as its plain text.
QString frmGridAplicacaoDet::textoCampo(int, const QVariant& valor, bool&) const {
    return valor.isNull() ? QString() : valor.toString();
}

// Unit and centre, columns 0 and 1, go left and the five permission marks are centred, as in
// FormatoDet.
int frmGridAplicacaoDet::alinhamento(int coluna) const { return coluna < 2 ? Esquerda : Centro; }

// The list chooses nothing: a double-click only closes it.
void frmGridAplicacaoDet::escolhe() { fecha(0); }

} // namespace zeko::pickers
