// The category permission rules: which categories may be used with an
// application ("Permissão Aplicação x Categoria"), with parties of a type
// ("Permissão Tipo de Empresa x Categoria", both per company) and with one
// party in every company ("Permissão Empresa x Categoria"). One window class
// serves the three: they differ in their key fields and table.
#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/units/AplicacaoPagar.h"
#include "registers/units/PickerMarcado.h"
#include "common/ui/Copiador.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Maintains one rule table through a single window whose key fields depend on the Regra it is
// built with. The constructor creates just the fields that rule needs and leaves the others null,
// so later code tests either regra_ or the pointers. Enter on a key field runs its verifica
// method, which normalises the text and moves on; the last one, verificaCategoria, reads the row
// by its full key. A save goes through valida, which repeats those checks in key order, and then
// escreve. The grid lists the rows of the key without the category, and a click on a row enters
// through escolheLinha. tipoPermitido_ carries the user's right to the party type between these
// steps.
QString empresa() { return sessao().EmpresaCodigo; }

// The values index the three name arrays in the constructor, so their order must match: Aplicacao
// is 0 and picks frmTabPerAplCat and 114141, Empresa is 2 and picks frmTabPerEmpCat and 114143.
enum class Regra {
    Aplicacao,
    TipoEmpresa,
    Empresa
};

class FrmPermissaoCategoria : public FrmCadastro {
public:
    FrmPermissaoCategoria(Regra regra, QWidget* parent) : FrmCadastro(parent), regra_(regra) {
        const char* nomes[] = {"frmTabPerAplCat", "frmTabPerTEmpCat", "frmTabPerEmpCat"};
        const char* titulos[] = {"Permissão Aplicação x Categoria", "Permissão Tipo de Empresa x Categoria",
                                 "Permissão Empresa x Categoria"};
        const char* funcoes[] = {"114141", "114142", "114143"};
        const int i = static_cast<int>(regra);
        setObjectName(nomes[i]);
        setCodigoAjuda(funcoes[i]);
        setWindowTitle(LegendaJanela(u(titulos[i])));
        auto* lay = new QGridLayout(this);
        QList<Campo> campos;
        if (regra == Regra::Aplicacao) {
            campos << Campo{.nome = "txtAplicação", .rotulo = "Aplicação", .largura = 15, .dica = "Informe o Código da Aplicação. F2 - Consulta Aplicações. F3 - Consulta o número de "
                                                                                                  "permissões por Aplicação",
                            .nomeRotulo = "lblAplicacao"};
        } else {
            campos << Campo{.nome = "txtTipoEmpresa", .rotulo = "Tipo", .largura = 1, .dica = regra == Regra::TipoEmpresa ? "Informe o Tipo de Empresa. F2 - Consulta o número de permissões por Tipo de Empresa" : "Informe o Tipo de Empresa. F2 - Consulta o Tipo de Empresa", .tipo = TipoCampo::Combo, .nomeRotulo = "lblTipo"};
            if (regra == Regra::Empresa)
                campos << Campo{.nome = "txtCódigoEmpresa", .rotulo = "Código", .largura = 5, .dica = "Informe o Código da Empresa. F2- Consulta Empresa.", .nomeRotulo = "lblCódigoEmpresa"};
        }
        campos << Campo{.nome = "txtCategoria", .rotulo = "Categoria", .largura = 2, .dica = "Informe uma categoria. F2 - Consulta Categorias", .nomeRotulo = "lblCat"}
               << Campo{.nome = "txtObservacao", .rotulo = "Observação", .largura = 30, .dica = "Observação (até 30 caracteres)", .colunas = 2, .nomeRotulo = "lblNome"};
        const CamposMontados c = MontaCampos(this, lay, 0, campos);
        if (regra == Regra::Aplicacao) {
            txtAplicacao = c.texto("txtAplicação");
            lblAplicacao = c.rotulo("lblAplicacao");
            // Two object names differ only by their accents: lblAplicacao is the field caption,
            // lblAplicação is this label, which shows the description of the application.
            lblDescAplicacao = CriaRotulo(this, "lblAplicação");
            lay->addWidget(lblDescAplicacao, 0, 2);
        } else {
            txtTipoEmpresa = c.lista("txtTipoEmpresa");
            txtTipoEmpresa->addItems({"C", "F", "T", "R", "O"});
            txtTipoEmpresa->setEditText("C");
            lblTipo = c.rotulo("lblTipo");
            if (regra == Regra::Empresa) {
                txtCodigoEmpresa = c.texto("txtCódigoEmpresa");
                lblCodigoEmpresa = c.rotulo("lblCódigoEmpresa");
                lblNomeEmpresa = CriaRotulo(this, "lblNomeEmpresa");
                // The type takes row 0 in this rule, so the party's name belongs beside the code
                // on row 1.
                lay->addWidget(lblNomeEmpresa, 1, 2);
            }
        }
        Liga(c, &txtCategoria, "txtCategoria", &txtObservacao, "txtObservacao", &lblCat, "lblCat");
        // The category is the field before the last, and c.linha is the row after the last field.
        // With an application the fields fill rows 0 to 2, c.linha is 3 and the category is on row
        // 1; with a party there is one key more and it is on row 2.
        const int linhaCat = c.linha - 2;
        lblCategoria = CriaRotulo(this, "lblCategoria");
        lblTipoCat = CriaRotulo(this, "lblTipoCat");
        lay->addWidget(lblCategoria, linhaCat, 2);
        lay->addWidget(lblTipoCat, linhaCat, 3);
        grdconsulta = criaGrade(lay, c.linha, 4,
                                regra == Regra::Aplicacao
                                    ? u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção")
                                    : u("Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia "
                                        "seleção"));
        // These column numbers follow the order in which carregaGrade fills the cells, so a column
        // moved there must be moved here too.
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCategoria},
                                        {.coluna = 1, .controle = lblCategoria},
                                        {.coluna = 2, .controle = lblTipoCat},
                                        {.coluna = 3, .controle = txtObservacao}});
        const int fim = criaBotoes(lay, c.linha + 1, {.dicaIncluir = "Incluir registro", .dicaAlterar = "Alterar a observação", .dicaExcluir = "Excluir o registro", .navegacao = true, .porLinha = 4});
        // The comment line goes on row fim, which makes fim - 1 the last row of buttons; column 3
        // is the fourth and last place of a row of four.
        cmdCopia = CriaBotao(this, "cmdCopia", "&Copiar");
        lay->addWidget(cmdCopia, fim - 1, 3);
        criaComentario(lay, fim, 4);
        navegacaoPropria([this] { navegaRegra(true); }, [this] { navegaRegra(false); });

        if (txtAplicacao) {
            // In the three branches the key columns are listed in the order in which chave()
            // supplies their values.
            defineTabela("AplicacaoCategoria", {"CodigoEmp", "CodigoAplicacao", "CodigoCategoria"});
            aoEnter(txtAplicacao, [this] { return verificaAplicacao(); });
            aoF2(txtAplicacao, [this] { AbrePickerMarcado(txtAplicacao, u("frmGridAplicação"), {"CheckTipo(1)"}); });
        } else if (regra == Regra::TipoEmpresa) {
            defineTabela("TEMPRESACategoria", {"CodigoEmp", "TipoEmpresa", "CodigoCategoria"});
            aoEnter(txtTipoEmpresa, [this] { return verificaTipo(); });
            aoF2(txtTipoEmpresa, [this] {
                // The list comes from the rule table itself, so it offers just the types that
                // already have a rule in the current company, with the number of rules in the NOME
                // column.
                AbrePicker(txtTipoEmpresa, "frmGridAll", "Selecione um Tipo de Empresa",
                           "SELECT TipoEmpresa AS Codigo, COUNT(*) AS NOME FROM TEMPRESACategoria WHERE CodigoEmp = ? "
                           "GROUP BY TipoEmpresa ORDER BY TipoEmpresa ",
                           {empresa()});
            });
        } else {
            defineTabela("InfoCategoriaCFT", {"TipoEmpresa", "CodigoEmpresa", "CodigoCategoria"});
            aoEnter(txtTipoEmpresa, [this] { return verificaTipo(); });
            aoEnter(txtCodigoEmpresa, [this] { return verificaParte(); });
            aoF2(txtTipoEmpresa, [this] { AbrePicker(txtTipoEmpresa, "frmBuscaCFT"); });
            aoF2(txtCodigoEmpresa, [this] { AbrePicker(txtCodigoEmpresa, "frmBuscaCFT"); });
        }
        aoEnter(txtCategoria, [this] { return verificaCategoria(); });
        aoEnter(txtObservacao, [this] { avancaParaGravar(); return true; });
        TiraAspasAoSair({txtObservacao});
        aoF2(txtCategoria, [this] { AbrePickerMarcado(txtCategoria, "frmGridCategoria", {"CheckTipo(1)", "CheckTipo(2)"}); });
        connect(cmdCopia, &QPushButton::clicked, this, [this] { copia(); });
        LigaGrade(
            grdconsulta, this, [this](int c) { ordem_.ordena(*grdconsulta, c); }, [this](int r) { escolheLinha(r); });
        // focusChanged reports focus moves in the whole application, not just in this window, so
        // entrou has to pick out its own controls. Passing this as context ends the connection
        // when the window is destroyed.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) { entrou(agora); });
        DesabilitaBotoesCadastro(this);
    }

protected:
    bool teclaPrevia(QKeyEvent* e, QWidget* controle) override {
        // F3 on the application: how many categories each application permits.
        if (txtAplicacao && e->key() == Qt::Key_F3 && controle == txtAplicacao) {
            // Grouping the rule table means that an application without any rule in the current
            // company does not appear here; F2 is the key that opens the full picker.
            AbrePicker(controle, "frmGridAll", {.titulo = u("Selecione uma Aplicação"), .sql = "SELECT CodigoAplicacao AS Codigo, COUNT(*) AS NOME FROM AplicacaoCategoria WHERE CodigoEmp = ? "
                                                                                               "GROUP BY CodigoAplicacao ORDER BY CodigoAplicacao ",
                                                .parametros = {empresa()},
                                                .ordemTexto = true});
            return true;
        }
        return FrmCadastro::teclaPrevia(e, controle);
    }

    // Going back to a key field undoes what was accepted after it: the buttons go off, the grid is
    // read again for the key now in the fields, and the red captions that mark accepted keys
    // return to the normal colour. Going back to the category resets just its own caption and the
    // buttons, because the group key still holds.
    void entrou(QWidget* agora) {
        const QColor normal = palette().color(QPalette::ButtonText);
        // agora is null when the application loses the focus, and fields this rule lacks are null
        // as well; without the first test the two would compare equal and count as entering a key.
        // The combo is editable, so the focus can be on its inner line edit instead of the combo
        // itself.
        const bool chaveInicial = agora && (agora == txtAplicacao || (txtTipoEmpresa && agora == txtTipoEmpresa->lineEdit()) ||
                                            agora == txtTipoEmpresa);
        if (chaveInicial || (txtCodigoEmpresa && agora == txtCodigoEmpresa)) {
            DesabilitaBotoesCadastro(this);
            carregaGrade();
            DefineCorTexto(lblCat, normal);
            if (lblAplicacao) DefineCorTexto(lblAplicacao, normal);
            // Entering the party code keeps the type's caption red, since the type comes before it
            // in the key and stays accepted.
            if (lblTipo && chaveInicial) DefineCorTexto(lblTipo, normal);
            if (lblCodigoEmpresa) DefineCorTexto(lblCodigoEmpresa, normal);
        } else if (agora == txtCategoria) {
            DesabilitaBotoesCadastro(this);
            DefineCorTexto(lblCat, normal);
        }
    }

    QWidget* primeiraChave() const {
        return txtAplicacao ? static_cast<QWidget*>(txtAplicacao) : static_cast<QWidget*>(txtTipoEmpresa);
    }

    // Accepts the application for the current company and shows its description. A red caption
    // marks an accepted key in all the verifica methods, until entrou or limpa resets it.
    bool verificaAplicacao() {
        if (!VerificaAplicacaoPagar(txtAplicacao, lblDescAplicacao, empresa())) return false;
        DefineCorTexto(lblAplicacao, Qt::red);
        // During a validation the grid stays as it is. escolheLinha comes through here after a
        // click on a grid row, and a reload would rebuild the grid under that selection.
        if (!validando()) carregaGrade();
        avanca(txtCategoria);
        return true;
    }

    // Reduces the type to one character, writes it back to the field and then looks up the user's
    // right to it. The result stays in tipoPermitido_, which verificaCategoria and escolheLinha
    // consult before they offer any change.
    bool verificaTipo() {
        if (txtTipoEmpresa->currentText().trimmed().isEmpty())
            return Aviso(u("Tipo de Empresa inválido, não pode estar em branco"), txtTipoEmpresa);
        const QString t = AjustaLargura(SemAspas(txtTipoEmpresa->currentText()), 1);
        txtTipoEmpresa->setEditText(t);
        // contains compares case-sensitively, so the character must be one of these five capitals.
        // The test comes after the cut to one character, because the combo also takes typed text.
        if (!QStringList{"C", "F", "T", "R", "O"}.contains(t))
            return Aviso(u("Tipo de Empresa inválido, deve ser C-Cliente, F-Fornecedor, T-Transportadora, "
                           "R-Representante ou O-Outros"),
                         txtTipoEmpresa);
        tipoPermitido_ = Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, t));
        bool ok = true;
        if (!tipoPermitido_) {
            msgBox(u("Não possui permissão para efetuar operações para este tipo de empresa"), MsgButtons::Ok,
                   MsgIcon::Exclamation);
            // For the type rule a refused type fails the check. For the party rule it still
            // passes, so that the code and the category can be entered and looked up;
            // tipoPermitido_ stays false and the buttons stay disabled.
            ok = regra_ != Regra::TipoEmpresa;
        }
        DefineCorTexto(lblTipo, Qt::red);
        avanca(regra_ == Regra::TipoEmpresa ? static_cast<QWidget*>(txtCategoria) : txtCodigoEmpresa);
        return ok;
    }

    // Checks the party code's form first, then pads it with zeros and looks the party up by type
    // and code together.
    bool verificaParte() {
        lblNomeEmpresa->clear();
        const QString texto = SemAspas(txtCodigoEmpresa->text()).trimmed();
        // Text that is not all digits or is longer than five characters becomes 0 and fails the
        // range test with the same message as a typed 0. So "123456" gives 0 and is refused, while
        // "42" gives 42 and is written back as "00042".
        const int n = SoNumeros(texto) && texto.size() <= 5 ? texto.toInt() : 0;
        if (n < 1 || n > 99999)
            return Aviso(u("Código inválido, deve ser numérico e entre 1 e 99999, inclusive."), txtCodigoEmpresa);
        // The type is cut to width again because ConferePessoa takes it straight from the field,
        // as chaveGrupo does later.
        txtTipoEmpresa->setEditText(AjustaLargura(SemAspas(txtTipoEmpresa->currentText()), 1));
        txtCodigoEmpresa->setText(ZerosEsquerda(texto, 5));
        if (!ConferePessoa(txtTipoEmpresa->currentText(), txtCodigoEmpresa->text(), txtCodigoEmpresa, lblNomeEmpresa))
            return false;
        DefineCorTexto(lblCodigoEmpresa, Qt::red);
        avanca(txtCategoria);
        return true;
    }

    // Last check of the key, and the one that reads the rule's row. It serves Enter on the
    // category, valida before a save, and mostraAtual. The description and the type of the
    // category are cleared first, so that a refused code does not keep the labels of the one
    // before.
    bool verificaCategoria() {
        lblCategoria->clear();
        lblTipoCat->clear();
        if (txtCategoria->text().trimmed().isEmpty())
            return Aviso(u("Código de categoria inválido, não pode estar em branco."), txtCategoria);
        // The right is looked up again instead of relying on the value left by verificaTipo,
        // because mostraLinha can put another type in the field without any check.
        if (txtTipoEmpresa) tipoPermitido_ = Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, txtTipoEmpresa->currentText()));
        txtCategoria->setText(AjustaLargura(SemAspas(txtCategoria->text()), 2));
        const Descricao situacao = Mostrado(ObtemSituacaoCategoria(txtCategoria->text()));
        if (!situacao) return false;
        // This test must come before the characters of situacao are read. "FALSE" has "A" in
        // second place and does not start with "1", so further down it would pass for an active
        // expense category.
        if (*situacao == "FALSE") return Aviso(u("Categoria não cadastrada. Verifique e corrija."), txtCategoria);
        if (const Descricao d = Mostrado(ObtemDescricaoCategoria(txtCategoria->text()))) lblCategoria->setText(SemBrancosFinais(*d));
        // The second character tells the kind and the first the state. A value that starts with
        // "1R" shows Receita here and is then refused below as inactive, so the user sees which
        // category was turned down.
        lblTipoCat->setText(situacao->mid(1, 1) == "R" ? "Receita" : "Despesa");
        if (situacao->left(1) == "1") return Aviso(u("Categoria inativa. Verifique e corrija."), txtCategoria);
        db::Recordset rs;
        try {
            rs = banco().snapshot("SELECT * FROM " + tabela() + " WHERE " + condicaoChave(), chave());
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return false;
        }
        // The application rule has no party type and so no right to check. For the other two, a
        // type the user may not handle leaves the buttons disabled, and the row is not passed on
        // to chaveLida.
        if (!txtTipoEmpresa || tipoPermitido_) {
            chaveLida(rs);
        } else {
            DesabilitaBotoesCadastro(this);
        }
        DefineCorTexto(lblCat, Qt::red);
        avanca(txtObservacao);
        return true;
    }

    // Only these fixed names are joined into the SQL text; what the user types goes in as
    // parameters. The names must agree with those given to defineTabela in the constructor.
    QString tabela() const {
        return regra_ == Regra::Aplicacao     ? "AplicacaoCategoria"
               : regra_ == Regra::TipoEmpresa ? "TEMPRESACategoria"
                                              : "InfoCategoriaCFT";
    }
    // The placeholders stand in the order of chave(): the two values of chaveGrupo, then the
    // category. Changing the order in one place means changing it in the other, or the values
    // would be bound to the wrong columns.
    QString condicaoChave() const {
        return regra_ == Regra::Aplicacao     ? "CodigoEmp = ? AND CodigoAplicacao = ? AND CodigoCategoria = ?"
               : regra_ == Regra::TipoEmpresa ? "CodigoEmp = ? AND TipoEmpresa = ? AND CodigoCategoria = ?"
                                              : "TipoEmpresa = ? AND CodigoEmpresa = ? AND CodigoCategoria = ?";
    }
    // The key without the category: company and application or type, or the party.
    db::Params chaveGrupo() const {
        // carregaGrade binds these same two values to its own condition, so their order counts
        // there too. The texts are fitted to the column widths here because the grid can be loaded
        // before the field has been checked.
        if (regra_ == Regra::Aplicacao) return {empresa(), AjustaLargura(txtAplicacao->text(), 15)};
        if (regra_ == Regra::TipoEmpresa) return {empresa(), AjustaLargura(txtTipoEmpresa->currentText(), 1)};
        return {AjustaLargura(txtTipoEmpresa->currentText(), 1), txtCodigoEmpresa->text()};
    }

    db::Params chave() const override {
        db::Params k = chaveGrupo();
        k.emplace_back(AjustaLargura(txtCategoria->text(), 2));
        return k;
    }

    // Runs the same checks as the Enter keys, in key order, and stops at the first refusal.
    // Besides testing, they write the normalised text back to the fields, and chave() reads the
    // fields when escreve runs, so the checks must come first.
    bool valida() override {
        txtObservacao->setText(AjustaLargura(SemAspas(txtObservacao->text()), 30));
        bool chaveOk = txtAplicacao ? verificaAplicacao() : verificaTipo();
        if (chaveOk && regra_ == Regra::Empresa) chaveOk = verificaParte();
        return chaveOk && verificaCategoria();
    }

    // Writes by the key as it stands in the fields. An update changes just the note, the date and
    // the user's number; the key columns are used to find the row and are not rewritten.
    void escreve(Operacao op) override {
        db::Params k = chave();
        // Same column order as chave(), since the INSERT binds the key values first.
        const QString colunas = regra_ == Regra::Aplicacao     ? "CodigoEmp, CodigoAplicacao, CodigoCategoria"
                                : regra_ == Regra::TipoEmpresa ? "CodigoEmp, TipoEmpresa, CodigoCategoria"
                                                               : "TipoEmpresa, CodigoEmpresa, CodigoCategoria";
        switch (op) {
        case Operacao::Inclusao:
            // The three key values are followed by note, date and user, which makes the six values
            // for the six placeholders.
            k.insert(k.end(), {txtObservacao->text(), HojeServidor(), sessao().UsuarioMatricula});
            banco().execute("INSERT INTO " + tabela() + " (" + colunas + ", Observacao, DataAtual, Matricula) "
                                                                         "VALUES (?, ?, ?, ?, ?, ?)",
                            k);
            break;
        case Operacao::Alteracao: {
            // The UPDATE has its SET placeholders before those of the WHERE, so here the key is
            // appended after the new values, the reverse of the INSERT.
            db::Params v{txtObservacao->text(), HojeServidor(), sessao().UsuarioMatricula};
            v.insert(v.end(), k.begin(), k.end());
            banco().execute("UPDATE " + tabela() + " SET Observacao = ?, DataAtual = ?, Matricula = ? WHERE " +
                                condicaoChave(),
                            v);
            break;
        }
        case Operacao::Exclusao:
            banco().execute("DELETE FROM " + tabela() + " WHERE " + condicaoChave(), k);
            break;
        }
    }

    QString msgExclusaoRecusada() const override {
        return u("Informações não podem ser excluídas, há registros associados a elas.");
    }
    QString msgBloqueado(Operacao op) const override {
        return op == Operacao::Exclusao ? MsgRegistroBloqueado + "." : MsgRegistroBloqueado;
    }

    // When this moves the focus, entrou runs: it disables the buttons and reads the grid again,
    // which is how the saved change appears in the list.
    void aposGravar(Operacao, bool) override { primeiraChave()->setFocus(); }

    // Copies a row into the fields without running the key checks or looking up the right to its
    // type. That is left to the verifica methods when the user goes on from the key.
    void mostraLinha(const db::Recordset& rs) override {
        if (txtAplicacao) {
            txtAplicacao->setText(rs["CodigoAplicacao"].toString());
            if (const Descricao d = Mostrado(ObtemDescricaoAplicacao(txtAplicacao->text(), "N")))
                lblDescAplicacao->setText(SemBrancosFinais(*d));
        } else {
            txtTipoEmpresa->setEditText(rs["TipoEmpresa"].toString());
            // Only the party rule has this field, and only its table has the column; the type rule
            // must not ask for it.
            if (txtCodigoEmpresa) txtCodigoEmpresa->setText(rs["CodigoEmpresa"].toString());
        }
        txtCategoria->setText(rs["CodigoCategoria"].toString());
        txtObservacao->setText(SemBrancosFinais(rs["Observacao"].toString()));
        if (const Descricao d = Mostrado(ObtemDescricaoCategoria(txtCategoria->text()))) lblCategoria->setText(SemBrancosFinais(*d));
    }

    void mostraAtual() override { verificaCategoria(); }

    // The label lists include those of the other rules, which are null in this window, hence the
    // tests inside the loops.
    void limpa() override {
        DesabilitaBotoesCadastro(this);
        const QColor normal = palette().color(QPalette::ButtonText);
        for (QLabel* l : {lblAplicacao, lblTipo, lblCodigoEmpresa, lblCat})
            if (l) DefineCorTexto(l, normal);
        if (txtAplicacao) txtAplicacao->clear();
        if (txtTipoEmpresa) txtTipoEmpresa->setEditText(QString());
        if (txtCodigoEmpresa) txtCodigoEmpresa->clear();
        for (QLabel* l : {lblDescAplicacao, lblNomeEmpresa, lblCategoria, lblTipoCat})
            if (l) l->clear();
        txtCategoria->clear();
        txtObservacao->clear();
        // Kept last on purpose: a focus change makes entrou load the grid by the key in the
        // fields, which must already be empty by then.
        primeiraChave()->setFocus();
    }

private:
    // Moves to the previous or next application, type or party. The category takes no part in the
    // condition or the order, so a press leaves the current group instead of stepping through its
    // categories.
    void navegaRegra(bool anterior) {
        QString sql;
        db::Params valores;
        // Builds the SQL and its values together. It is a lambda because it may run twice: with
        // the key on screen and, when nothing lies beyond it, with a key outside the far end.
        auto monta = [&](const QString& tipoOuApl, const QString& codigo) {
            valores.clear();
            if (regra_ == Regra::Aplicacao) {
                sql = QString("SELECT * FROM AplicacaoCategoria WHERE CodigoEmp = ? AND CodigoAplicacao %1 ? "
                              "ORDER BY CodigoAplicacao %2")
                          .arg(anterior ? "<" : ">", anterior ? "DESC" : "");
                valores = {empresa(), tipoOuApl};
            } else if (regra_ == Regra::TipoEmpresa) {
                sql = QString("SELECT * FROM TEMPRESACategoria WHERE CodigoEmp = ? AND TipoEmpresa %1 ? "
                              "ORDER BY TipoEmpresa %2")
                          .arg(anterior ? "<" : ">", anterior ? "DESC" : "");
                valores = {empresa(), tipoOuApl};
            } else {
                // Compares type and code as one key. Going forward from F 00042, the row F 00043
                // matches through the second part and R 00001 through the first, and the order
                // puts F 00043 ahead. %1 and %2 each occur twice and arg replaces both, so the two
                // columns turn direction together.
                sql = QString("SELECT * FROM InfoCategoriaCFT WHERE TipoEmpresa %1 ? OR (TipoEmpresa = ? AND "
                              "CodigoEmpresa %1 ?) ORDER BY TipoEmpresa %2, CodigoEmpresa %2")
                          .arg(anterior ? "<" : ">", anterior ? "DESC" : "");
                valores = {tipoOuApl, tipoOuApl, codigo};
            }
        };
        QString chave1, chave2;
        if (txtAplicacao) {
            chave1 = AjustaLargura(SemAspas(txtAplicacao->text()), 15);
            txtAplicacao->setText(chave1);
        } else {
            chave1 = AjustaLargura(txtTipoEmpresa->currentText(), 1);
            txtTipoEmpresa->setEditText(chave1);
            if (txtCodigoEmpresa) {
                // Pads without checking, so that navigation also works from an empty or unfinished
                // code: "42" becomes "0000042" and then "00042", and an empty field becomes
                // "00000". Equal lengths make the text order the same as the numeric order.
                chave2 = ("00000" + SemAspas(txtCodigoEmpresa->text())).right(5);
                txtCodigoEmpresa->setText(chave2);
            }
        }
        try {
            monta(chave1, chave2);
            db::Recordset rs = banco().snapshot(sql, valores);
            if (rs.eof()) {
                const int largura = txtAplicacao ? 15 : 1;
                // Wraps round at the ends. Going back past the first row restarts below a key of
                // Z's and 99999, which finds the last row; going forward past the last restarts
                // above blanks and 00000, which finds the first. If this is empty as well, the
                // fields keep what they had.
                monta(anterior ? QString(largura, 'Z') : QString(largura, ' '), anterior ? "99999" : "00000");
                rs = banco().snapshot(sql, valores);
            }
            if (!rs.eof()) mostraCarregada([&] { mostraLinha(rs); });
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return;
        }
        // The row shown has not been through the key checks, so the buttons go off until the user
        // confirms the key from its first field.
        DesabilitaBotoesCadastro(this);
        primeiraChave()->setFocus();
    }

    // Lists the rules of the group key now in the fields. The condition has the same two values
    // and order as chaveGrupo, with the prefix R because Categoria is joined in.
    void carregaGrade() {
        const QString onde = regra_ == Regra::Aplicacao     ? "R.CodigoEmp = ? AND R.CodigoAplicacao = ?"
                             : regra_ == Regra::TipoEmpresa ? "R.CodigoEmp = ? AND R.TipoEmpresa = ?"
                                                            : "R.TipoEmpresa = ? AND R.CodigoEmpresa = ?";
        // Seven columns but six headings: the seventh holds the raw date used for sorting and gets
        // width 0 at the end.
        const bool seguiu = CarregaGrade(this, 7,
                                         {{"Categoria"}, {u("Descrição")}, {"Tipo", 4}, {u("Observação")}, {"Ult. Atual.", 4}, {u("Matrícula")}},
                                         [&](LoteLinhas& lote) {
                                             // The join drops a rule whose category is no longer
                                             // in Categoria, so such a row does not show in the
                                             // grid. ORDER BY 1 sorts by category code.
                                             db::Recordset rs = banco().snapshot(
                                                 "SELECT R.CodigoCategoria, Categoria.Nome AS DESCCATEGORIA, Categoria.Grupo AS TIPOCATEGORIA, "
                                                 "R.Observacao, R.DataAtual, R.Matricula FROM " +
                                                     tabela() + " R, Categoria WHERE " + onde + " AND R.CodigoCategoria = Categoria.Codigo ORDER BY 1",
                                                 chaveGrupo());
                                             lote.reserva(rs.recordCount());
                                             for (; !rs.eof(); rs.moveNext()) {
                                                 const QDate data = rs["DataAtual"].toDate();
                                                 lote.novaLinha();
                                                 lote.celula(0, 1, rs["CodigoCategoria"].toString());
                                                 lote.celula(1, 1, SemBrancosFinais(rs["DESCCATEGORIA"].toString()));
                                                 lote.celula(2, 4, rs["TIPOCATEGORIA"].toString() == "R" ? "Receita" : "Despesa");
                                                 lote.celula(3, 1, SemBrancosFinais(rs["Observacao"].toString()));
                                                 lote.celula(4, 4, data.isValid() ? data.toString("dd/MM/yyyy") : QString());
                                                 lote.celula(5, 1, SemBrancosFinais(rs["Matricula"].toString()));
                                                 // Written as year, month, day so that the numeric
                                                 // order is the date order: 05/03/2024 becomes
                                                 // 20240305 and sorts after 10/01/2023, which becomes
                                                 // 20230110; as shown text it would come first. A
                                                 // missing date leaves both cells empty.
                                                 lote.texto(6, data.isValid() ? data.toString("yyyyMMdd") : QString());
                                             }
                                         });
        if (!seguiu) return;
        FinalizaGradeSatelite(*grdconsulta, 4);
        grdconsulta->setColWidth(6, 0);
    }

    // The amount sorts by its hidden raw column, the other way round at the same turn.
    static QList<ColunaOrdem> ordemColunas() {
        QList<ColunaOrdem> c = OrdemGrade::Textos(6);
        // Column 4 is the date of last change and column 6 its raw form from carregaGrade; both
        // numbers must follow any change to the columns there.
        c[4] = {OrdemPor::Numero, 6, true};
        return c;
    }

    // Brings a clicked row into the fields, repeats the checks on the group key and reads the row
    // again from the table, so that the buttons depend on what is stored now and not on what the
    // grid showed when it was loaded.
    void escolheLinha(int r) {
        if (!mostraLinhaGrade(r) || !txtCategoria->isEnabled()) return;
        // Must live until the end of the method, because the key checks below behave differently
        // while a validation is on.
        EmValidacao silencio(this);
        bool ok = txtAplicacao ? verificaAplicacao() : verificaTipo();
        if (ok && regra_ == Regra::Empresa) ok = verificaParte();
        if (!ok) return;
        // The row is loaded as a key check outside a save would load it.
        db::Recordset rs;
        try {
            rs = banco().snapshot("SELECT * FROM " + tabela() + " WHERE " + condicaoChave(), chave());
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return;
        }
        // A row that has since been deleted leaves the buttons untouched. If it exists, it can be
        // changed or deleted but not included again, provided the right that verificaTipo has just
        // looked up allows it.
        if (!rs.eof() && (!txtTipoEmpresa || tipoPermitido_)) {
            cmdIncluir->setEnabled(false);
            cmdAlterar->setEnabled(true);
            cmdExcluir->setEnabled(true);
        }
    }

    // The cross-company copier, when this program has it; the party rules
    // hold in every company and have nothing to copy.
    void copia() {
        if (regra_ == Regra::Empresa) return;
        if (regra_ == Regra::Aplicacao)
            AbreCopiador(this, "APLICACAOCATEGORIA", u("TABELA DE PERMISSÃO PARA APLICAÇÃO/CATEGORIA"));
        else AbreCopiador(this, "TEMPRESACATEGORIA", u("TABELA DE PERMISSÃO PARA TIPO DE EMPRESA/CATEGORIA"));
    }

    Regra regra_;
    // The pointers set to null here belong to some rules only, and a null test on them serves as a
    // test of the rule. The ones without an initial value are set by the constructor for every
    // rule.
    QLineEdit *txtAplicacao = nullptr, *txtCodigoEmpresa = nullptr, *txtCategoria, *txtObservacao;
    QComboBox* txtTipoEmpresa = nullptr;
    QLabel *lblAplicacao = nullptr, *lblDescAplicacao = nullptr, *lblTipo = nullptr, *lblCodigoEmpresa = nullptr,
           *lblNomeEmpresa = nullptr, *lblCat, *lblCategoria, *lblTipoCat;
    QPushButton* cmdCopia;
    FlexGrid* grdconsulta;
    // Stays true in the application rule, which has no party type; the other two set it in
    // verificaTipo and again in verificaCategoria.
    bool tipoPermitido_ = true;
    OrdemGrade ordem_{ordemColunas()};
};

// This class and the two after it only fix the Regra, so that each window is a type of its own
// that can be built from a parent alone and registered by name below.
class frmTabPerAplCat : public FrmPermissaoCategoria {
public:
    explicit frmTabPerAplCat(QWidget* parent = nullptr) : FrmPermissaoCategoria(Regra::Aplicacao, parent) {}
};
class frmTabPerTEmpCat : public FrmPermissaoCategoria {
public:
    explicit frmTabPerTEmpCat(QWidget* parent = nullptr) : FrmPermissaoCategoria(Regra::TipoEmpresa, parent) {}
};
class frmTabPerEmpCat : public FrmPermissaoCategoria {
public:
    explicit frmTabPerEmpCat(QWidget* parent = nullptr) : FrmPermissaoCategoria(Regra::Empresa, parent) {}
};

// These objects register the windows while the program's static data is set up. Each name is the
// one the constructor also gives to the window as its object name.
const RegisterForm<frmTabPerAplCat> registraPerAplCat("frmTabPerAplCat");
const RegisterForm<frmTabPerTEmpCat> registraPerTEmpCat("frmTabPerTEmpCat");
const RegisterForm<frmTabPerEmpCat> registraPerEmpCat("frmTabPerEmpCat");

} // namespace

} // namespace zeko::registers
