/*
 * Keeps the account template of a sales or material family, one row per company, plan and family,
 * with a grid of the plan's rows. One form serves both windows: a JanelaFamilia gives texts, field
 * names and accounts, and its DefinicaoFamilia gives tables and columns. The user confirms the
 * plan, then the family, which reads the row if there is one, then the accounts; valida repeats
 * these checks, and dosCampos gathers the fields for escreve. Screen order and table order of the
 * accounts may differ, so colunaDoCampo_ translates between them.
 */
#include "accounting/posting/FrmContasFamilia.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/posting/ContasTipoFamilia.h"
#include "accounting/common/GradeRegras.h"
#include "accounting/posting/RegrasContabilizacao.h"
#include "accounting/posting/frmTabCtbCCFamC.h"
#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace zeko::accounting {

using namespace zeko::ui;

namespace {

// Builds the field's hint: "Custo" gives "Informe o Código da Conta Contábil para Custo. F2 -
// Consulta Contas".
QString conta(const char* texto) {
    return QString::fromUtf8("Informe o Código da Conta Contábil para %1. F2 - Consulta Contas").arg(QString::fromUtf8(texto));
}

// Values are given by position, so their order must follow the struct. The account list sets the
// order on screen and in the grid; its third value must be spelled as in the definition's contas,
// since the table position is found by that name. The last value is a group caption, or null when
// the field starts no group.
const JanelaFamilia& JanelaVendas() {
    static const JanelaFamilia j{
        "frmTabCtbCCFav",
        "Contas Contábeis para Família de Vendas de Produtos",
        "7177",
        &FamiliaVendas,
        "txtFamiliaVendas",
        "lblFamiliaVendas",
        "Família de Vendas",
        "lblDescFamiliaVendas",
        "Informe um Código de Família de Vendas. F2 - Consulta Famílias de Vendas.",
        "Código de Família de Vendas inválido. Não pode estar em branco.",
        "Código de Família de Vendas não cadastrado. Verifique e corrija",
        "Selecione um Código de Família de Vendas",
        {
            {"txtCCCusto", "Custo", "ContaCusto", "Custo de Venda", "lblNomeCusto", "Custo",
             "Contas Contábeis sobre Venda "},
            {"txtCCReceita", "Receita", "ContaReceita", "Receita de Venda", "lblNomeReceita", "Receita", nullptr},
            {"txtCCDevolve", "Devolução", "ContaDevolve", "Devolução de Venda", "lblNomeDevolve", "Devolução",
             nullptr},
            {"txtCCIPI", "IPI", "ContaDespIpi", "despesa com IPI", "lblNomeIPI", "Desp. IPI",
             "Contas Contábeis - Despesa sobre Venda "},
            {"txtCCICMS", "ICMS", "ContaDespIcm", "despesa com ICMS", "lblNomeICMS", "Desp. ICMS", nullptr},
            {"txtCCDIFAL", "DIFAL", "ContaDespDif", "despesa com DIFAL", "lblNomeDIFAL", "Desp. DIFAL", nullptr},
            {"txtCCCOFINS", "COFINS", "ContaDespCof", "despesa com COFINS", "lblNomeCOFINS", "Desp. COFINS",
             nullptr},
            {"txtCCPIS", "PIS/PASEP", "ContaDespPis", "despesa com PIS/PASEP", "lblNomePIS", "Desp. PIS/PASEP",
             nullptr},
            {"txtCCISS", "ISS", "ContaDespIss", "despesa com ISS", "lblNomeISS", "Desp. ISS", nullptr},
            {"txtCCSUB", "ICMS Subt.", "ContaDespSub", "despesa com ICMS Subt", "lblNomeSUB", "Desp. ICMS Subt.",
             nullptr},
        },
        "Incluir Contas Contábeis para Família de Vendas",
        "Alterar Contas Contábeis para Família de Vendas.",
        "Excluir Contas Contábeis para Família de Vendas",
        "A&tualiza Contas Contábeis em Produtos",
        "Produto",
        "CCFav"};
    return j;
}

// Same layout as for sales, with four accounts and no group caption, so the constructor creates no
// caption label here.
const JanelaFamilia& JanelaMateriais() {
    static const JanelaFamilia j{
        "frmTabCtbCCFac",
        "Contas Contábeis para Família de Materiais de Itens",
        "7178",
        &FamiliaMateriais,
        "txtFamiliaMat",
        "lblFamiliaMat",
        "Família de Materiais",
        "lblDescFamiliaMat",
        "Informe um Código de Família de Materiais. F2 - Consulta Famílias de Materiais.",
        "Código de Família de Materiais inválido. Não pode estar em branco.",
        "Código de Família de Materiais não cadastrado. Verifique e corrija",
        "Selecione um Código de Família de Materiais",
        {
            {"txtCCRecebimento", "Recebimento", "ContaReceb", "Recebimento", "lblNomeRecebimento", "Recebimento",
             nullptr},
            {"txtCCEstoque", "Estoque", "ContaEstoque", "Estoque", "lblNomeEstoque", "Estoque", nullptr},
            {"txtCCProcesso", "Processo", "ContaProcesso", "material em Processo", "lblNomeProcesso", "Processo",
             nullptr},
            {"txtCCDespesa", "Despesa", "ContaDespesa", "despesa com material", "lblNomeDespesa", "Despesa", nullptr},
        },
        "Incluir Contas Contábeis para Família de Materiais",
        "Alterar Contas Contábeis para Família de Materiais.",
        "Excluir Contas Contábeis para Família de Materiais",
        "A&tualiza Contas Contábeis em Itens",
        "Código do Item",
        "CCFac"};
    return j;
}

} // namespace

// Static objects, so both windows are registered under their names at program start, before one is
// asked for by name.
static const RegisterForm<frmTabCtbCCFav> registerFrmTabCtbCCFav("frmTabCtbCCFav");
static const RegisterForm<frmTabCtbCCFac> registerFrmTabCtbCCFac("frmTabCtbCCFac");

frmTabCtbCCFav::frmTabCtbCCFav(QWidget* parent) : FrmContasFamilia(JanelaVendas(), parent) {}
frmTabCtbCCFac::frmTabCtbCCFac(QWidget* parent) : FrmContasFamilia(JanelaMateriais(), parent) {}

FrmContasFamilia::FrmContasFamilia(const JanelaFamilia& j, QWidget* parent)
    : CadastroRegra(parent), j_(j), d_(j.definicao()) {
    // Set up before the fields exist. The callbacks capture the form and not the widgets, so they
    // read plan, family and button as they are when called.
    defineRegistro({.tabela = d_.tabela,
                    .chaves = {"CODIGOEMP", "CODIGOPLANO", "CODIGOFAM"},
                    .chave = [this] { return db::Params{sessao().EmpresaCodigo, plano(), familia()}; },
                    .mostraAtual =
                        [this] {
                            mostraLido([this] { return LeContasFamilia(d_, sessao().EmpresaCodigo, plano(), familia()); },
                                       [this](const auto& c) { mostra(c); });
                        },
                    .aposGravar = [this](Operacao, bool) { aposGravarRegra(cmdAtualiza); },
                    // Across plans, in plan-and-family order.
                    .navegacao = {"CODIGOPLANO", "CODIGOFAM"},
                    .colunaEmpresa = "CODIGOEMP",
                    .valoresNavegacao = [this] { return valoresPlanoChave(txtFamilia, familia()); }});
    auto* lay = AbreJanela(this, j.nome, j.ajuda, QString::fromUtf8(j.titulo));
    // The field list below takes pointers into these byte arrays. They are therefore all built
    // first and kept in a list that lives past MontaCampos; a temporary would leave the pointers
    // dangling.
    QList<QByteArray> dicas;
    for (const CampoContaFamilia& c : j.contas) dicas << conta(c.dica).toUtf8();
    // Plan in row 0, family in row 1, so account i stands in row 2 + i; the labels placed below
    // count on this.
    QList<Campo> campos{
        campoPlanoChave(),
        {.nome = j.campoFamilia, .rotulo = j.textoFamilia, .largura = 10, .dica = j.dicaFamilia, .nomeRotulo = j.rotuloFamilia},
    };
    for (int i = 0; i < j.contas.size(); ++i)
        campos << Campo{.nome = j.contas[i].campo, .rotulo = j.contas[i].rotulo, .largura = 10, .dica = dicas[i].constData()};
    // One field per row from row 0 on; the group captions stand beside their first field.
    const CamposMontados mc = MontaCampos(this, lay, 0, campos);
    montaPlanoChave(mc, lay, [this] { return planoDigitado(); });
    txtFamilia = mc.texto(j.campoFamilia);
    lblFamilia = mc.rotulo(j.rotuloFamilia);
    lblDescFamilia = CriaRotulo(this, j.descricaoFamilia);
    lay->addWidget(lblDescFamilia, 1, 2, 1, 4);
    int grupo = 1;
    for (int i = 0; i < j.contas.size(); ++i) {
        const CampoContaFamilia& c = j.contas[i];
        txtContas << mc.texto(c.campo);
        lblContas << CriaRotulo(this, c.nomeRotulo);
        lay->addWidget(lblContas.last(), 2 + i, 2, 1, 3);
        // Position of this screen field's column in the definition's list. mostra and dosCampos
        // both go through it, so an account is read from and written to the same column.
        colunaDoCampo_ << int(d_.contas.indexOf(QString::fromLatin1(c.coluna)));
        if (c.grupo) {
            // The first caption met is named lblGrid2 and the next lblGrid1. It goes to column 5,
            // beside the account that opens the group.
            auto* g = CriaRotulo(this, QString("lblGrid%1").arg(grupo == 1 ? 2 : 1).toUtf8().constData(), c.grupo);
            lay->addWidget(g, 2 + i, 5);
            ++grupo;
        }
    }

    // The family, its description and the user as shown; accounts by their raw
    // codes, the date by "YYYYMMDD" as a number.
    const int n = int(j.contas.size());
    // One entry per shown column, naming the column it sorts by. With ten accounts (n = 10),
    // columns 2 to 11 show the masked accounts and sort by the raw codes in 14 to 23; the date in
    // 12 sorts by its number in 24, and the user in 13 by itself. preencheGrade must fill the same
    // layout.
    QList<Ordem> ordem{{0}, {1}};
    for (int i = 0; i < n; ++i) ordem << Ordem{n + 4 + i};
    ordem << Ordem{2 * n + 4, true} << Ordem{n + 3};
    const int linha = criaGrade(lay, mc.linha, 6, ordem);
    defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtFamilia}, {.coluna = 1, .controle = lblDescFamilia}});
    const int fim = criaBotoesRegra(lay, linha, {.dicaIncluir = j.dicaIncluir, .dicaAlterar = j.dicaAlterar, .dicaExcluir = j.dicaExcluir, .navegacao = true, .porLinha = 5});
    cmdAtualiza = CriaBotao(this, "cmdAtualiza", j.legendaAtualiza);
    lay->addWidget(cmdAtualiza, fim, 0, 1, 3);
    criaComentario(lay, fim + 1, 6);

    connect(cmdAtualiza, &QPushButton::clicked, this, [this] { abreAtualizacao(); });

    aoEnter(txtFamilia, [this] { return verificaFamilia(); });
    // The index and the field are captured by value, so the handlers keep their own account after
    // the loop has moved on.
    for (int i = 0; i < txtContas.size(); ++i) {
        aoEnter(txtContas[i], [this, i] { return verificaConta(i); });
        aoF2(txtContas[i], [campo = txtContas[i]] { AbrePicker(campo, "frmBuscaCC"); });
    }
    aoF2(txtFamilia, [this] {
        // Table and column names come from the family definition, not from what was typed, which
        // is why they can be joined into the text.
        AbrePicker(txtFamilia, "frmGridAll",
                   {.titulo = QString::fromUtf8(j_.tituloConsultaFamilia),
                    .sql = "SELECT " + d_.codigoFamilia + " AS Codigo, " + d_.descricaoFamilia + " AS Nome FROM " +
                           d_.familias + " ORDER BY 1",
                    .ordemTexto = true});
    });
    aoEntrar({txtFamilia}, [this] { entraFamilia(); });

    DesabilitaBotoesCadastro(this);
    // The company's integrated plan is read once, for the warning on another plan and for the
    // update window. A company without a row gets a message but the window still opens.
    try {
        const db::Recordset rs =
            banco().snapshot("SELECT PLANO_CONTAS FROM GRLAPCTI WHERE EMPRESA = ?", {sessao().EmpresaCodigo});
        if (!rs.eof()) planoIntegrado_ = SemBrancosFinais(rs["PLANO_CONTAS"].toString());
        else
            msgBox(QString::fromUtf8("Informações contábeis não foram informadas no Tarvel para a empresa. "
                                     "Verifique e corrija"),
                   MsgButtons::Ok, MsgIcon::Exclamation);
    } catch (const std::exception& e) {
        FalhaLeitura(e);
    }
    preencheGrade();
}

// The family code in key form, ten characters and without quotes. Reading, writing and navigation
// all take the code from here, so they agree on the key.
QString FrmContasFamilia::familia() const { return PreencheChave(SemAspas(txtFamilia->text()), 10); }

// Back in the family field the code may change, so the buttons and the key mark go until
// verificaFamilia confirms it again.
void FrmContasFamilia::entraFamilia() {
    DesabilitaBotoesCadastro(this);
    marcaChave(lblFamilia, false);
}

// Enter in the plan: the check, the plan's rows in the grid.
bool FrmContasFamilia::planoDigitado() {
    const Plano p = conferePlano(txtCodigoPlano, txtDescricao, txtMoeda);
    if (p == Plano::Recusado) return false;
    // Refilled even for a plan that is not registered, so the grid does not go on showing the rows
    // of the previous plan. A refused plan leaves the grid alone.
    preencheGrade();
    if (p == Plano::NaoCadastrado) return false;
    avisaPlanoIntegrado();
    avanca(txtFamilia);
    return true;
}

// The plan check for saving: unlike planoDigitado it neither reloads the grid nor moves to the
// family field.
bool FrmContasFamilia::verificaPlano() {
    if (conferePlano(txtCodigoPlano, txtDescricao, txtMoeda) != Plano::Cadastrado) return false;
    avisaPlanoIntegrado();
    return true;
}

// Rows may be kept for any plan of the company: a warning only.
void FrmContasFamilia::avisaPlanoIntegrado() {
    // Trailing blanks are dropped on both sides, so "01 " and "01" count as the same plan. The key
    // is marked as confirmed whether or not the warning came.
    if (SemBrancosFinais(plano()) != planoIntegrado_) avisaPlanoDiferente(planoIntegrado_);
    marcaChave(lblCodigo, true);
}

bool FrmContasFamilia::verificaFamilia() {
    // Cleared first, so a blank or unknown code does not keep the description of the family before
    // it.
    lblDescFamilia->clear();
    if (txtFamilia->text().trimmed().isEmpty()) return Aviso(QString::fromUtf8(j_.familiaEmBranco), txtFamilia);
    // The field shows the code in the form it is searched and saved with.
    txtFamilia->setText(familia());
    std::optional<ContasFamilia> linha;
    try {
        const db::Recordset rs = banco().snapshot(
            "SELECT " + d_.descricaoFamilia + " FROM " + d_.familias + " WHERE " + d_.codigoFamilia + " = ?",
            {familia()});
        // A family must exist in its own register before its template is looked for; a leftover
        // template of a deleted family is not loaded here.
        if (rs.eof()) return Aviso(QString::fromUtf8(j_.familiaNaoCadastrada), txtFamilia);
        marcaChave(lblFamilia, true);
        lblDescFamilia->setText(SemBrancosFinais(rs.at(0, 0).toString()));
        linha = LeContasFamilia(d_, sessao().EmpresaCodigo, plano(), familia());
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    // A missing template is no error: the family is valid and can be included. The found row is
    // dereferenced only inside the callback, so chaveLida must call it only when told that there
    // is a row.
    chaveLida(bool(linha), [&] { mostra(*linha); });
    avanca(txtContas[0]);
    return true;
}

// On the last account there is no next field, and null is passed in place of it.
bool FrmContasFamilia::verificaConta(int i) {
    return CadastroRegra::verificaConta(txtContas[i], lblContas[i], plano(),
                                        i + 1 < txtContas.size() ? txtContas[i + 1] : nullptr);
}

// Plan and family are set before the loop because the account names are looked up in plano(). A
// found row can arrive here from verificaFamilia, and this method calls verificaFamilia in turn to
// fill the description, hence the EmValidacao object around that nested call.
void FrmContasFamilia::mostra(const ContasFamilia& c) {
    txtCodigoPlano->setText(c.plano);
    txtFamilia->setText(c.familia);
    for (int i = 0; i < txtContas.size(); ++i) {
        // If a column is third in the table but first on screen, field 0 reads contas[2]. value()
        // gives an empty text for a position outside the list.
        txtContas[i]->setText(c.contas.value(colunaDoCampo_[i]));
        lblContas[i]->setText(nomeConta(plano(), txtContas[i]->text()));
    }
    EmValidacao v(this);
    verificaFamilia();
}

// Plan first, as family row and accounts are checked within it. Stops at the first failed check,
// so later fields are not tested.
bool FrmContasFamilia::valida() {
    if (!verificaPlano() || !verificaFamilia()) return false;
    for (int i = 0; i < txtContas.size(); ++i)
        if (!verificaConta(i)) return false;
    return true;
}

ContasFamilia FrmContasFamilia::dosCampos() const {
    ContasFamilia c{plano(), familia(), {}};
    // Brought to the table's full length first, since the accounts are then stored by table
    // position and not appended in screen order. A column with no field on screen stays a null
    // text.
    for (int k = 0; k < d_.contas.size(); ++k) c.contas << QString();
    for (int i = 0; i < txtContas.size(); ++i) c.contas[colunaDoCampo_[i]] = txtContas[i]->text();
    return c;
}

void FrmContasFamilia::preparaGravacao(Operacao) {
    // The notice of the previous write is dropped here, so it cannot be taken for the outcome of
    // this one. The buttons go off before the write starts.
    aviso_.clear();
    DesabilitaBotoesCadastro(this);
    cmdAtualiza->setEnabled(false);
}

// Expected conflicts, a row that already exists or one that has gone, are reported through aviso_
// without an exception; database failures are not caught here.
void FrmContasFamilia::escreve(Operacao op) {
    const QString emp = sessao().EmpresaCodigo;
    const ContasFamilia c = dosCampos();
    switch (op) {
    case Operacao::Inclusao:
        // The family may have got its row since the key was last confirmed.
        if (LeContasFamilia(d_, emp, c.plano, c.familia)) {
            aviso_ = QString::fromUtf8("Já existe registro para esta Família no plano. Nada foi incluído.");
            return;
        }
        InsereContasFamilia(d_, emp, c, HojeServidor(), sessao().UsuarioMatricula);
        break;
    case Operacao::Alteracao:
        // Zero rows changed means the template was removed after it was shown; nothing is inserted
        // in its place.
        if (AlteraContasFamilia(d_, emp, c, HojeServidor(), sessao().UsuarioMatricula) == 0)
            aviso_ = QString::fromUtf8("Não existe registro para esta Família no plano. Nada foi alterado.");
        break;
    case Operacao::Exclusao:
        // The number of rows is not looked at: if the template is already gone, the table is as
        // requested.
        ExcluiContasFamilia(d_, emp, c.plano, c.familia);
        break;
    }
}

// The update button is off while the fields are emptied and comes back before the return to the
// plan.
void FrmContasFamilia::limpa() {
    Ampulheta a;
    cmdAtualiza->setEnabled(false);
    limpaPlanoChave(lblFamilia);
    txtFamilia->clear();
    for (QLineEdit* e : txtContas) e->clear();
    for (QLabel* l : lblContas) l->clear();
    lblDescFamilia->clear();
    esqueceCarregada();
    cmdAtualiza->setEnabled(true);
    voltaAoPlano();
}

void FrmContasFamilia::preencheGrade() {
    const int n = int(txtContas.size());
    QStringList titulos{QString::fromUtf8("Família"), QString::fromUtf8("Descrição")};
    QStringList colunas;
    // Titles and selected columns are built in the same loop, in screen order, so title, field and
    // grid column of an account stay aligned.
    for (const CampoContaFamilia& c : j_.contas) {
        titulos << QString::fromUtf8(c.titulo);
        colunas << "F." + QString::fromLatin1(c.coluna);
    }
    titulos << "Ult. Atual.";
    // There are 2n + 5 columns: 25 for ten accounts, 13 for four. The join with the family table
    // means that a template whose family no longer exists is not listed.
    preencheGradeRegra(
        {2 * n + 5, titulos, n + 2, "SELECT F.CODIGOFAM, G." + d_.descricaoFamilia + " AS DESCRICAO, " + colunas.join(", ") + ", F.DataAtual, F.CodigoMatricula FROM " + d_.tabela + " F, " + d_.familias + " G "
                                                                                                                                                                                                            "WHERE F.CODIGOEMP = ? AND F.CODIGOPLANO = ? AND F.CODIGOFAM = G." +
                                        d_.codigoFamilia + " ORDER BY F.CODIGOFAM",
         {sessao().EmpresaCodigo, plano()}},
        [n](LoteLinhas& lote, const db::Recordset& rs) {
            const QDate data = rs["DataAtual"].toDate();
            lote.celula(0, alinha::Esquerda, SemBrancosFinais(rs["CODIGOFAM"].toString()));
            lote.celula(1, alinha::Esquerda, SemBrancosFinais(rs["DESCRICAO"].toString()));
            for (int i = 0; i < n; ++i) {
                // Read by position: family and description are fields 0 and 1, so account i is
                // field 2 + i. A null account becomes an empty text.
                const QString conta = rs.field(2 + i).isNull() ? QString() : rs.field(2 + i).toString();
                lote.celula(2 + i, alinha::Esquerda, FormataContaMascara(conta));
                // The unmasked code goes to the column the account sorts by, so mask characters do
                // not affect the order.
                lote.texto(n + 4 + i, conta);
            }
            lote.celula(n + 2, alinha::Centro, DataGrade(data), "99/99/9999");
            lote.celula(n + 3, alinha::Esquerda, SemBrancosFinais(rs["CodigoMatricula"].toString()));
            lote.texto(2 * n + 4, DataOrdem(data));
        });
}

void FrmContasFamilia::escolheLinha(int r) {
    // The family is confirmed only if the row was shown and its field is open for input.
    if (mostraLinhaGrade(r) && txtFamilia->isEnabled()) verificaFamilia();
}

// Rows reached by navigation go through the same display as a row read by key, so names and
// description are refreshed alike.
void FrmContasFamilia::mostraLinha(const db::Recordset& rs) { mostra(ContasFamiliaDaLinha(d_, rs)); }

void FrmContasFamilia::abreAtualizacao() {
    QWidget* w = Satelite::abre("frmTabCtbCCFamC", this);
    // The cast of a null window is null, so one test covers both no window and a window of another
    // class. The update gets the company's integrated plan, cut or padded to three characters, and
    // not the plan on screen.
    if (auto* push = qobject_cast<frmTabCtbCCFamC*>(w))
        push->recebe(PreencheChave(SemAspas(planoIntegrado_), 3), QString::fromUtf8(j_.textoFamilia),
                     QString::fromUtf8(j_.rotuloProduto), QString::fromLatin1(j_.marcador));
}

} // namespace zeko::accounting
