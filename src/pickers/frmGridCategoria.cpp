/*
 * Searches the categories together with their class and lists them in a grid. The ticked boxes and
 * filled fields become SQL conditions, with their parameters kept in the same order. While the
 * grid is filled, each row's ledger account is looked up for its name and formatted for display,
 * and the account as stored travels in an extra column so that sorting can use it.
 */
#include "pickers/frmGridCategoria.h"

#include "common/OrdemTexto.h"
#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "pickers/Escolha.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::pickers {

static const ui::RegisterForm<frmGridCategoria> registerFrmGridCategoria("frmGridCategoria");

namespace {
// Positions within the row built in pesquisa: 8 is the formatted account and 12 the stored one.
// Adding or moving a value in that row means changing these and the limit in ultimaOrdenavel_.
constexpr int ColunaConta = 8;
constexpr int ColunaChaveConta = 12;
// The two blank captions, columns 9 and 11, stand over the names that belong to the account and
// the class on their left.
const QString Formato = QString::fromUtf8(
    "<Código|<Alternativo|<Desc. Abrev.|<Descrição|^Classificação|^Ativa|^Adt.|^Trans.|<Conta Contábil|<|<Grupo|<");
const char* const DicaTipo = "Escolha o tipo de Categoria que deseja consultar";
const char* const DicaSituacao = "Escolha a situação da Categoria que deseja consultar";

// Mind the names: the Grupo field, 'D' or 'R', is shown under "Classificação", while the caption
// "Grupo" shows Classe, which is also what txtGrupo filters. The join leaves out a category whose
// class is not in ClasseCategoria.
const QString SelectCategorias = QStringLiteral(
    "SELECT Categoria.CODIGO        AS CODIGO,"
    "       Categoria.CODIGOALT     AS CODIGOALT,"
    "       Categoria.DESCRICAO     AS DESCRICAO,"
    "       Categoria.Nome          AS ABREVIADA,"
    "       Categoria.Grupo         AS GRUPO,"
    "       Categoria.Inativa       AS STATUS,"
    "       Categoria.PermAdiant    AS ADT,"
    "       Categoria.PermTransf    AS TRANSF,"
    "       Categoria.ContaContabil AS ContaContabil,"
    "       Categoria.Classe        AS Classe,"
    "       ClasseCategoria.Nome    AS DescClasse "
    " FROM Categoria, ClasseCategoria "
    " WHERE Categoria.Classe = ClasseCategoria.Codigo ");
} // namespace

frmGridCategoria::frmGridCategoria(QWidget* parent)
    : PickerConsulta(parent, "frmGridCategoria", "Selecione uma Categoria", 10350, 6930) {
    // An error box shown while it is open names the calling window.
    setRegistraAtivacao(false);
    QGroupBox* frameTipo = quadroTipos("Atributos",
                                       {"Despesa", "Receita", "Em Contabilidade", "Em Orçamento",
                                        "Em Gestão de Result.", "Em Serviços de RPS"},
                                       DicaTipo, CheckTipo);
    QGroupBox* frameSelecionar;
    QGridLayout* lay = quadroSelecao(frameSelecionar);
    txtCodigo = campoFiltro(lay, 0, 0, "txtCódigo", "Código", 2, "o código");
    txtCodigoAlt = campoFiltro(lay, 1, 0, "txtCódigoAlt", "Código Alternativo", 10, "o código alternativo");
    txtNome = campoFiltro(lay, 2, 0, "txtNome", "Descrição Abreviada", 30, "a descrição abreviada");
    txtRazao = campoFiltro(lay, 3, 0, "txtRazão", "Descrição", 55, "a descrição");
    txtContaContabil = campoFiltro(lay, 4, 0, "txtContaContabil", "Conta Contábil", 10, "a Conta Contábil");
    txtGrupo = campoTexto(lay, 5, 0, "txtGrupo", "Grupo", 2, "Escolha o grupo que deseja consultar.");
    const char* situacoes[] = {"Abertas", "Encerradas", "Adiantamento", "Transferência"};
    // Boxes 2 and 3 go on row 6 and boxes 0 and 1 below them on row 7. The column is 0 for an even
    // number and 2 for an odd one, so box 3 lands on row 6, column 2.
    for (int i : {2, 3, 0, 1}) {
        chkSituacao[i] = caixa(frameSelecionar, QString("chkSituacao(%1)").arg(i), situacoes[i], DicaSituacao, i == 0);
        lay->addWidget(chkSituacao[i], i < 2 ? 7 : 6, i % 2 * 2, 1, 2);
    }
    dispoe({frameTipo, frameSelecionar}, {cmdConsultar, cmdFim}, DicaGradeEscolha);
    lblComentario->setText("Para escolher clique duas vezes");
    const QList<QCheckBox*> caixasTipo{std::begin(CheckTipo) + 1, std::end(CheckTipo)};
    defineOpcoes(caixasTipo + QList<QCheckBox*>{std::begin(chkSituacao), std::end(chkSituacao)}, CheckTipo[1]);
    ordemTabulacao(QList<QWidget*>{caixasTipo.begin(), caixasTipo.end()} +
                   QList<QWidget*>{txtCodigo, txtCodigoAlt, txtNome, txtRazao, txtContaContabil, txtGrupo,
                                   chkSituacao[2], chkSituacao[3], chkSituacao[0], chkSituacao[1], cmdConsultar,
                                   cmdFim, grdconsulta});
    encadeiaEnter({txtCodigo, txtCodigoAlt, txtNome, txtRazao, txtContaContabil, txtGrupo});
    // Leaves the stored account in column 12 outside the range; it is reached through column 8.
    ultimaOrdenavel_ = 11;
}

void frmGridCategoria::pesquisa() {
    // Expense and revenue are the two boxes this check looks at; the other four narrow the result
    // and may all be clear.
    if (!exigeOpcao({CheckTipo[1], CheckTipo[2]})) return;
    Ampulheta ampulheta;
    const QString& empresa = sessao().EmpresaCodigo;
    QString sql = SelectCategorias;
    db::Params p;
    // With both kinds ticked no condition is needed; exactly one ticked restricts Grupo to 'D' or
    // 'R'.
    if (CheckTipo[1]->isChecked() != CheckTipo[2]->isChecked())
        sql += CheckTipo[1]->isChecked() ? " AND Categoria.Grupo = 'D' " : " AND Categoria.Grupo = 'R' ";
    filtro(sql, p, " AND Categoria.Codigo LIKE ? ", txtCodigo);
    filtro(sql, p, " AND Categoria.CodigoAlt LIKE ? ", txtCodigoAlt);
    filtro(sql, p, " AND Categoria.Nome LIKE ? ", txtNome);
    filtro(sql, p, " AND Categoria.Descricao LIKE ? ", txtRazao);
    filtro(sql, p, " AND Categoria.ContaContabil LIKE ? ", txtContaContabil);
    filtro(sql, p, " AND Categoria.Classe LIKE ? ", txtGrupo);
    // Inativa is a negative mark: '0' is an open category, '1' a closed one. Equal boxes add no
    // condition.
    if (chkSituacao[0]->isChecked() != chkSituacao[1]->isChecked())
        sql += chkSituacao[0]->isChecked() ? " AND Categoria.Inativa = '0' " : " AND Categoria.Inativa = '1' ";
    // These two boxes work one way: ticked asks for 'S', clear adds nothing, so categories with
    // and without the mark are listed.
    if (chkSituacao[2]->isChecked()) sql += " AND Categoria.PermAdiant = 'S' ";
    if (chkSituacao[3]->isChecked()) sql += " AND Categoria.PermTransf = 'S' ";
    // From here each ticked use adds its own AND, so a category has to meet all the uses ticked,
    // not just one of them.
    if (CheckTipo[3]->isChecked()) {
        sql += " AND EXISTS (SELECT * FROM CCategoriaAplicacao WHERE CCategoriaAplicacao.CodigoEmp = ? "
               "  AND  CCategoriaAplicacao.Categoria = Categoria.Codigo) ";
        p.emplace_back(empresa);
    }
    // A category counts as budgeted when it is in either table for the company. Each subquery has
    // its own question mark, hence the company twice in p.
    if (CheckTipo[4]->isChecked()) {
        sql += " AND (EXISTS (SELECT * FROM CatEmpOrcamento WHERE CatEmpOrcamento.CodigoEmp = ? "
               "  AND  CatEmpOrcamento.Codigo = Categoria.Codigo) "
               " OR EXISTS (SELECT * FROM CategoriaOrcamento WHERE CategoriaOrcamento.CodigoEmp = ? "
               "  AND  CategoriaOrcamento.Codigo = Categoria.Codigo)) ";
        p.insert(p.end(), {empresa, empresa});
    }
    // Any one of the three tables is enough. The three values added must match the three question
    // marks, or every later parameter would shift.
    if (CheckTipo[5]->isChecked()) {
        sql += " AND (EXISTS (SELECT * FROM RateioDespesa WHERE RateioDespesa.CodigoEmp = ? "
               "  AND  RateioDespesa.CategoriaOri = Categoria.Codigo) "
               " OR EXISTS (SELECT * FROM RateioReceita WHERE RateioReceita.CodigoEmp = ? "
               "  AND  RateioReceita.CategoriaOri = Categoria.Codigo) "
               " OR EXISTS (SELECT * FROM CategoriaGTR WHERE CategoriaGTR.CodigoEmp = ? "
               "  AND  CategoriaGTR.Categoria = Categoria.Codigo)) ";
        p.insert(p.end(), {empresa, empresa, empresa});
    }
    // CodNFSE is matched by category alone, without the company, so nothing goes into p.
    if (CheckTipo[6]->isChecked())
        sql += " AND EXISTS (SELECT * FROM CodNFSE WHERE CodNFSE.Categoria = Categoria.Codigo) ";
    sql += " ORDER BY " + OrdemSql("Categoria.Codigo", p);

    db::Recordset rs = banco().snapshot(sql, p);
    // Lives outside the row function so that the current plan is fetched once, at the first row,
    // and kept for the rest; a search without rows never asks for it.
    std::optional<QString> plano;
    preencheGrade(
        rs, Formato,
        {Esquerda, Esquerda, Esquerda, Esquerda, Centro, Centro, Centro, Centro, Esquerda, Esquerda, Esquerda,
         Esquerda, -1},
        [&](const db::Recordset& r) {
            if (!plano) {
                const Descricao atual = Mostrado(ObtemPlanoAtual());
                // Both lookups are tested before their value is read; an empty answer throws
                // instead of going on with a missing plan or name.
                if (!atual) throw FalhaMostrada();
                plano = *atual;
            }
            const QString conta = texto(r, "ContaContabil");
            // Runs for each row, so the time to fill the grid grows with the number of categories
            // found.
            const Descricao nomeConta = Mostrado(ObtemDescricaoConta(empresa, *plano, conta));
            if (!nomeConta) throw FalhaMostrada();
            // The order must follow Formato and the alignment list. Under "Ativa" the mark is
            // turned round: Inativa '0' shows "S" and any other value "N".
            return QStringList{texto(r, "CODIGO"),
                               texto(r, "CODIGOALT"),
                               texto(r, "ABREVIADA"),
                               texto(r, "DESCRICAO"),
                               texto(r, "GRUPO"),
                               texto(r, "STATUS") == "0" ? "S" : "N",
                               texto(r, "ADT"),
                               texto(r, "TRANSF"),
                               FormataContaMascara(conta),
                               *nomeConta,
                               texto(r, "Classe"),
                               texto(r, "DescClasse"),
                               conta};
        },
        MsgCapacidadeDelimite);
    mostraGrade(1);
}

// Relies on the row layout of pesquisa: column 8 sorts by column 12, and every other column by
// itself.
void frmGridCategoria::ordenaColuna(int c) {
    // The formatted account sorts by the account as stored.
    ordena(c == ColunaConta ? ColunaChaveConta : c, ui::OrdemPor::Texto, false);
}

} // namespace zeko::pickers
