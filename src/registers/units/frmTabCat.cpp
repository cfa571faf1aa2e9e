// "Cadastro de Categorias": the financial categories every company shares,
// each with its revenue or expense class, an analytic account of the current
// company's current plan, its group and the inactive, advance and transfer
// marks.
#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/Formatacao.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/units/PickerMarcado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Maintains the financial categories, one row of Categoria at a time, keyed by a two-character
// code. A code reaches verificaCodigo from the keyboard, from a grid row or from mostraAtual, and
// mostraLinha spreads a stored row over the controls. Saving depends on two overrides: valida
// checks the controls and brings their texts to column width, and escreve then takes its values
// straight from those controls. The account check, the account name and the grid all depend on the
// hidden txtCodigoPlano, which the constructor fills once.
class frmTabCat : public FrmCadastro {
public:
    explicit frmTabCat(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabCat");
        setCodigoAjuda("1141");
        setWindowTitle(LegendaJanela("Cadastro de Categorias"));
        // The single key column pairs with the single value that chave() returns, so a change to
        // one has to be made in the other.
        defineRegistro({.tabela = "Categoria",
                        .chaves = {"Codigo"},
                        .msgExclusao = u("Categoria não pode ser excluída, há registros associados a ela."),
                        .pontoBloqueioExclusao = true});
        // Both bounds are as wide as the two-character key, running from two blanks up to ZZ.
        defineNavegacao("  ", "ZZ");
        auto* lay = new QGridLayout(this);
        const CamposMontados c = MontaCampos(
            this, lay, 0,
            {{.nome = "txtCódigo", .rotulo = "Categoria", .largura = 2, .dica = "Informe o Código da Categoria, F2 - Consulta Categorias ", .nomeRotulo = "lblCódigo"},
             {.nome = "txtDescrição", .rotulo = "Descrição abreviada", .largura = 30, .dica = "Descrição abreviada da Categoria."},
             {.nome = "txtDescriçãoExt", .rotulo = "Descrição", .largura = 80, .dica = "Descrição da Categoria.", .colunas = 3},
             {.nome = "txtContaContabil", .rotulo = "Conta Contábil", .largura = 10, .dica = "Informe a Conta Contábil para a contabilização. F2 - Consulta Conta Contábil"},
             {.nome = "txtCodigoAlt", .rotulo = "Código Alternativo", .largura = 10, .dica = "Informe o Código Alternativo da Categoria."}});
        // The pointers are matched to the controls by name, so each string here must equal a nome
        // or nomeRotulo in the list above. Until this call the members hold no usable pointer.
        Liga(c, &txtCodigo, "txtCódigo", &lblCodigo, "lblCódigo", &txtDescricao, "txtDescrição",
             &txtDescricaoExt, "txtDescriçãoExt", &txtContaContabil, "txtContaContabil",
             &txtCodigoAlt, "txtCodigoAlt");
        lblNomeConta = CriaRotulo(this, "lblNomeConta");
        // The account is the second to last of the five fields. With one field per row starting at
        // 0 they take rows 0 to 4, c.linha is 5, and 5 - 2 = 3 is the account's row. A field added
        // after the account changes this offset.
        lay->addWidget(lblNomeConta, c.linha - 2, 2, 1, 2);
        int linha = c.linha;
        auto* classe = new QGroupBox(u("Classificação"), this);
        auto* lc = new QHBoxLayout(classe);
        // The index carries the meaning throughout the class: 0 is revenue, stored as R, and 1 is
        // expense, stored as D.
        optClass[0] = new QRadioButton("Receita", classe);
        optClass[0]->setObjectName("optClass(0)");
        optClass[1] = new QRadioButton("Despesa", classe);
        optClass[1]->setObjectName("optClass(1)");
        lc->addWidget(optClass[0]);
        lc->addWidget(optClass[1]);
        auto* status = new QGroupBox("Status", this);
        auto* ls = new QHBoxLayout(status);
        chkInativa = new QCheckBox("Inativa", status);
        chkInativa->setObjectName("chkInativa");
        ls->addWidget(chkInativa);
        lay->addWidget(classe, linha, 0, 1, 2);
        lay->addWidget(status, linha++, 2, 1, 2);
        const CamposMontados g = MontaCampos(
            this, lay, linha,
            {{.nome = "txtClasse", .rotulo = "Grupo", .largura = 2, .dica = "Informe o Grupo da Categoria. F2 - Consulta Grupos de Categorias."}});
        txtClasse = g.texto("txtClasse");
        lblNomeClasse = CriaRotulo(this, "lblNomeClasse");
        lay->addWidget(lblNomeClasse, linha, 2, 1, 2);
        linha = g.linha;
        auto* registro = new QGroupBox("Registro de:", this);
        auto* lr = new QHBoxLayout(registro);
        chkAdiantamento = new QCheckBox("Adiantamento", registro);
        chkAdiantamento->setObjectName("chkAdiantamento");
        chkTransferencia = new QCheckBox(u("Transferência"), registro);
        chkTransferencia->setObjectName("chkTransferencia");
        lr->addWidget(chkAdiantamento);
        lr->addWidget(chkTransferencia);
        lay->addWidget(registro, linha++, 0, 1, 4);
        // Invisible holder of the plan code. It is never typed into, but verificaConta,
        // mostraLinha and carregaGrade all read it as a query value.
        txtCodigoPlano = new QLineEdit(this);
        txtCodigoPlano->setObjectName("txtCódigoPlano");
        txtCodigoPlano->setVisible(false);
        setDica(optClass[0], u("Selecione a classificação da Categoria."));
        setDica(optClass[1], u("Selecione a classificação da Categoria."));
        setDica(chkInativa, u("Selecione para bloquear lançamentos para esta Categoria."));
        setDica(chkAdiantamento, u("Selecione para indicar que esta Categoria é de registros de adiantamento."));
        setDica(chkTransferencia, u("Selecione para indicar que esta Categoria é de registros de transferência."));
        grdconsulta = criaGrade(lay, linha++, 4, u("Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção"));
        // Only the code is tied to a grid column. The other fields are not taken from the grid,
        // whose cells are formatted for display, but come from the table once escolheLinha calls
        // verificaCodigo.
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCodigo}});
        const int fim = criaBotoes(lay, linha,
                                   {.dicaIncluir = "Incluir uma nova Categoria no cadastro",
                                    .dicaAlterar = "Alterar os dados da Categoria no cadastro",
                                    .dicaExcluir = "Excluir a Categoria",
                                    .navegacao = true,
                                    .porLinha = 4});
        cmdLog = CriaBotao(this, "cmdLog", "&Reg. de Alteração");
        lay->addWidget(cmdLog, fim - 1, 3);
        criaComentario(lay, fim, 4);
        // Nothing else in the class writes this field. If no plan is returned it stays empty, and
        // the account queries then run with an empty plan code.
        if (const Descricao p = Mostrado(ObtemPlanoAtual())) txtCodigoPlano->setText(*p);

        // Enter walks from the code through both descriptions, the account, the alternative code
        // and the group to the save step. The class buttons and check boxes are not on that path,
        // so the account can be checked before a class has been marked. The code, account and
        // group handlers return the result of their check, and focus moves on only when it
        // succeeds.
        aoEnter(txtCodigo, [this] { return verificaCodigo(); });
        aoEnter(txtDescricao, [this] { avanca(txtDescricaoExt); return true; });
        aoEnter(txtDescricaoExt, [this] { avanca(txtContaContabil); return true; });
        aoEnter(txtContaContabil, [this] { return verificaConta(); });
        aoEnter(txtCodigoAlt, [this] { avanca(txtClasse); return true; });
        aoEnter(txtClasse, [this] { return verificaClasse(); });
        for (QWidget* w : std::initializer_list<QWidget*>{optClass[0], optClass[1], chkInativa, chkTransferencia})
            aoEnter(w, [this] { avancaParaGravar(); return true; });
        aoEnter(chkAdiantamento, [this] { chkTransferencia->setFocus(); return true; });
        // The clicked signal comes from the user's action and not from setChecked, so filling the
        // form in mostraLinha or emptying it in limpa does not send focus to the save step.
        for (QRadioButton* o : optClass) connect(o, &QRadioButton::clicked, this, [this] { avancaParaGravar(); });
        TiraAspasAoSair({txtDescricao, txtDescricaoExt, txtCodigoAlt});
        aoF2(txtCodigo, [this] { AbrePickerMarcado(txtCodigo, "frmGridCategoria", {"CheckTipo(1)", "CheckTipo(2)"}); });
        aoF2(txtClasse, [this] {
            AbrePicker(txtClasse, "frmGridAll", {.titulo = "Selecione um Grupo", .sql = "SELECT Codigo as Codigo, Nome as Nome FROM ClasseCategoria ORDER BY Codigo ", .ordemTexto = true});
        });
        aoF2(txtContaContabil, [this] { AbrePicker(txtContaContabil, "frmBuscaCC"); });
        connect(cmdLog, &QPushButton::clicked, this, [this] { abreLog(); });
        LigaGrade(
            grdconsulta, this, [this](int c) { ordem_.ordena(*grdconsulta, c); }, [this](int r) { escolheLinha(r); });
        // The grid is loaded from this handler and not in the constructor's own run, and the code
        // label loses the red that verificaCodigo gave it.
        AoEntrar(this, txtCodigo, [this] {
            DesabilitaBotoesCadastro(this);
            carregaGrade();
            DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
        });
        DesabilitaBotoesCadastro(this);
    }

    // Accepts the typed code and looks its record up through leChave. A blank code or a failed
    // lookup returns false and leaves focus where it is or on the code. The red label marks a code
    // that has been accepted, and stays until limpa or the entry handler restores the palette
    // colour.
    bool verificaCodigo() {
        if (txtCodigo->text().trimmed().isEmpty())
            return Aviso(u("Código inválido, não pode estar em branco."), txtCodigo);
        // The text is brought to key width before the lookup, because the query compares it with
        // Codigo as it stands. chave() and escreve apply the same width, so all of them address
        // the same row.
        txtCodigo->setText(AjustaLargura(SemAspas(txtCodigo->text()), 2));
        if (!leChave("SELECT * FROM Categoria WHERE Codigo = ?", {txtCodigo->text()})) return false;
        DefineCorTexto(lblCodigo, Qt::red);
        avanca(txtDescricao);
        return true;
    }

    // Checks the account against the current company and plan and shows its name. A missing
    // account or a read error returns false, while an account from the other class only brings up
    // a message and the check still succeeds. Both Enter on the field and valida come through
    // here.
    bool verificaConta() {
        // Cleared before any test, so that a rejected account is not left with the name of the
        // previous one beside it.
        lblNomeConta->clear();
        if (txtContaContabil->text().trimmed().isEmpty())
            return Aviso(u("Código inválido, deve ser numérico e ter 10 posições."), txtContaContabil);
        txtContaContabil->setText(AjustaLargura(SemAspas(txtContaContabil->text()), 10));
        try {
            // Only active accounts of grade 5 match, so an unknown account, one of another grade
            // and an inactive one all end in the same eof branch and share one message. Inativa is
            // N here, whereas the column of the same name in Categoria holds 1 or 0.
            db::Recordset rs = banco().snapshot(
                "SELECT CodigoConta, Descricao, Grupo FROM PlanoDetalhe WHERE CodigoEmp = ? AND CodigoPlano = ? "
                "AND CodigoConta = ? AND Grau = '5' AND Inativa = 'N'",
                {sessao().EmpresaCodigo, txtCodigoPlano->text(), txtContaContabil->text()});
            if (rs.eof())
                return Aviso(u("Conta Contábil não existe, grau inválido ou foi desativada. Verifique e corrija."),
                             txtContaContabil);
            lblNomeConta->setText(SemBrancosFinais(rs["Descricao"].toString()));
            // The group is compared with whichever class is marked: with Receita marked, an
            // account whose group is Despesa brings up the message. With neither button marked
            // both conditions are false and nothing is said. During a save that cannot happen,
            // because valida asks for the class first.
            const QString grupo = rs["Grupo"].toString();
            // The group word is stored blank-padded; trailing blanks do not count.
            if ((optClass[0]->isChecked() && SemBrancosFinais(grupo) != "Receita") ||
                (optClass[1]->isChecked() && SemBrancosFinais(grupo) != "Despesa"))
                msgBox(u("Conta pertence ao grupo ") + grupo + u(". Verifique e corrija."), MsgButtons::Ok,
                       MsgIcon::Exclamation);
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        avanca(txtCodigoAlt);
        return true;
    }

    // Works like verificaConta for the group: the old name is cleared, the code is set to two
    // characters and looked up, and the name is shown. As the last field in the Enter order, it
    // passes focus to the save step instead of to another field.
    bool verificaClasse() {
        lblNomeClasse->clear();
        if (txtClasse->text().isEmpty()) return Aviso(u("Código inválido, o grupo deverá ser informado."), txtClasse);
        txtClasse->setText(AjustaLargura(SemAspas(txtClasse->text()), 2));
        try {
            db::Recordset rs = banco().snapshot("SELECT * FROM ClasseCategoria WHERE Codigo = ?", {txtClasse->text()});
            if (rs.eof()) return Aviso(u("Grupo não existe. Verifique e corrija."), txtClasse);
            lblNomeClasse->setText(SemBrancosFinais(rs["Nome"].toString()));
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        avancaParaGravar();
        return true;
    }

protected:
    // Runs the checks in screen order and stops at the first failure. The class is required before
    // verificaConta, since that method compares the account's group with the marked button. The
    // three check methods also change texts and move focus, so this is more than a passive test.
    bool valida() override {
        if (!verificaCodigo()) return false;
        if (txtDescricao->text().trimmed().isEmpty())
            return Aviso(u("Descrição inválida, não pode estar em branco"), txtDescricao);
        if (txtDescricaoExt->text().trimmed().isEmpty())
            return Aviso(u("Descrição inválida, não pode estar em branco"), txtDescricaoExt);
        if (!optClass[0]->isChecked() && !optClass[1]->isChecked())
            return Aviso(u("Pelo menos uma opção deve ser escolhida."), optClass[0]);
        if (!verificaConta()) return false;
        if (txtCodigoAlt->text().trimmed().isEmpty())
            return Aviso(u("Código alternativo inválido, não pode estar em branco"), txtCodigoAlt);
        // After a read error verificaClasse has handed FalhaLeitura only the exception and no
        // control, so focus is put on the group here.
        if (!verificaClasse()) {
            txtClasse->setFocus();
            return false;
        }
        // Done only after every field has passed, so a refused save does not alter these three
        // texts. The widths repeat the largura values given to MontaCampos. The account and the
        // group were already adjusted by their own checks.
        txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 30));
        txtDescricaoExt->setText(AjustaLargura(SemAspas(txtDescricaoExt->text()), 80));
        txtCodigoAlt->setText(AjustaLargura(SemAspas(txtCodigoAlt->text()), 10));
        // The use counts are queried only for a change, and last, so the user is not asked to
        // confirm data that would be refused anyway.
        return operacao() != Operacao::Alteracao || confirmaUso();
    }

    // The category's uses in the other modules, asked about before a change.
    bool confirmaUso() {
        // Each query takes the category code as its one parameter and names its result TITULOS,
        // which lets a single loop serve them all. A further use can be added as one more entry if
        // it keeps both conventions. Bank movements are split by Sinal and contract events by
        // TipoEVENTO so that each gets its own line.
        const struct {
            const char* sql;
            const char* rotulo;
        } contagens[] = {
            {"SELECT count(*) AS TITULOS FROM MovimentoBanco WHERE Categoria = ? AND Sinal = '2' ",
             "Lançamentos de Débito em Bancos: "},
            {"SELECT count(*) AS TITULOS FROM MovimentoBanco WHERE Categoria = ? AND Sinal = '1' ",
             "Lançamentos de Crédito em Bancos: "},
            {"SELECT count(*) AS TITULOS FROM AplicacaoP WHERE CodigoCategoria = ? ", "Registros no Contas a Pagar: "},
            {"SELECT count(*) AS TITULOS FROM AplicacaoR WHERE CodigoCategoria = ? ", "Registros no Contas a Receber: "},
            {"SELECT count(*) AS TITULOS FROM CADEVENTOS WHERE Categoria = ? AND TipoEVENTO = 'I' ",
             "Eventos Financeiros em Contratos: "},
            {"SELECT count(*) AS TITULOS FROM CADEVENTOS WHERE Categoria = ? AND TipoEVENTO = 'F' ",
             "Eventos Físicos em Contratos: "},
        };
        QString linhas;
        long soma = 0;
        for (const auto& c : contagens) {
            db::Recordset rs = banco().snapshot(c.sql, {txtCodigo->text()});
            const long n = rs.eof() ? 0 : rs["TITULOS"].toInt();
            // Only uses that exist are listed, with Brazilian digit grouping. With 1200 bank
            // debits and 3 payables the text gets two lines, the first ending in 1.200, and soma
            // becomes 1203. The sum is not shown; it only decides whether to ask at all.
            if (n > 0) linhas += u(c.rotulo) + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n) + "\n\r";
            soma += n;
        }
        if (soma == 0) return true;
        // Any answer other than Yes makes valida return false.
        return msgBox(u("Esta categoria esta sendo usada em \n\r") + linhas + u("Deseja prosseguir com a alteração?"),
                      MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!")) == MsgResult::Yes;
    }

    db::Params chave() const override { return {AjustaLargura(txtCodigo->text(), 2)}; }

    // Turns the controls into stored values and runs the statement for the operation. The
    // encodings differ by column: Inativa is 1 or 0, the two permission marks are S or N, and
    // Grupo is R or D. mostraLinha decodes the same values, so the two must change together.
    void escreve(Operacao op) override {
        const QString codigo = AjustaLargura(txtCodigo->text(), 2);
        const QString inativa = chkInativa->isChecked() ? "1" : "0";
        const QString grupo = optClass[0]->isChecked() ? "R" : "D";
        const QString transf = chkTransferencia->isChecked() ? "S" : "N";
        const QString adiant = chkAdiantamento->isChecked() ? "S" : "N";
        const QDate hoje = HojeServidor();
        switch (op) {
        case Operacao::Inclusao:
            // Parameters are positional and must follow the column list. The names are easy to
            // confuse: txtDescricao, the short text, goes to Nome, while txtDescricaoExt goes to
            // Descricao. The server date and the user's registration record who last saved the
            // row.
            banco().execute("INSERT INTO CATEGORIA (Codigo, Nome, Descricao, CodigoAlt, Inativa, Grupo, ContaContabil, "
                            "Classe, PermTransf, PermAdiant, DataAtual, CodigoMatricula) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {codigo, txtDescricao->text(), txtDescricaoExt->text(), txtCodigoAlt->text(), inativa,
                             grupo, txtContaContabil->text(), txtClasse->text(), transf, adiant, hoje,
                             sessao().UsuarioMatricula});
            break;
        case Operacao::Alteracao:
            // Same values as the insert, except that the code moves to the end, where it serves
            // the WHERE clause. The key itself is not updated.
            banco().execute("UPDATE Categoria SET Nome = ?, Descricao = ?, CodigoAlt = ?, Inativa = ?, Grupo = ?, "
                            "ContaContabil = ?, Classe = ?, PermTransf = ?, PermAdiant = ?, DataAtual = ?, "
                            "CodigoMatricula = ? WHERE Codigo = ?",
                            {txtDescricao->text(), txtDescricaoExt->text(), txtCodigoAlt->text(), inativa, grupo,
                             txtContaContabil->text(), txtClasse->text(), transf, adiant, hoje,
                             sessao().UsuarioMatricula, codigo});
            break;
        case Operacao::Exclusao: {
            // Bank movements and contract events are counted before deleting, and their counts are
            // added. A total above zero shows the message and returns ahead of the DELETE, so the
            // row stays.
            long usos = 0;
            for (const char* sql : {"SELECT count(*) AS TITULOS FROM MovimentoBanco WHERE Categoria = ? ",
                                    "SELECT count(*) AS TITULOS FROM CADEVENTOS WHERE Categoria = ? "}) {
                db::Recordset rs = banco().snapshot(sql, {txtCodigo->text()});
                if (!rs.eof()) usos += rs["TITULOS"].toInt();
            }
            if (usos > 0) {
                msgBox(u("Categoria não pode ser excluída, há registros associados a ela"), MsgButtons::Ok,
                       MsgIcon::Exclamation);
                return;
            }
            banco().execute("DELETE FROM Categoria WHERE Codigo = ?", {txtCodigo->text()});
            break;
        }
        }
    }

    void aposGravar(Operacao, bool) override { txtCodigo->setFocus(); }

    // Reverses escreve: Nome goes to the short description and Descricao to the long one. Padding
    // is trimmed from the free texts, while the code, account and group are shown as stored.
    void mostraLinha(const db::Recordset& rs) override {
        auto t = [&](const char* c) { return rs[c].toString(); };
        txtCodigo->setText(t("Codigo"));
        txtDescricao->setText(SemBrancosFinais(t("Nome")));
        txtDescricaoExt->setText(SemBrancosFinais(t("Descricao")));
        txtCodigoAlt->setText(SemBrancosFinais(t("CodigoAlt")));
        txtContaContabil->setText(t("ContaContabil"));
        // Exactly R marks revenue; every other value, including an empty one, marks expense.
        // Checking one button releases the other because they are exclusive within their group
        // box.
        optClass[t("Grupo") == "R" ? 0 : 1]->setChecked(true);
        chkInativa->setChecked(t("Inativa") == "1");
        chkAdiantamento->setChecked(t("PermAdiant") == "S");
        chkTransferencia->setChecked(t("PermTransf") == "S");
        txtClasse->setText(t("Classe"));
        // The row holds only the codes of the account and the group, so their names need lookups
        // of their own. The account is set to ten characters first, the width verificaConta uses
        // in its search.
        if (const Descricao d = Mostrado(ObtemDescricaoConta(sessao().EmpresaCodigo, txtCodigoPlano->text(),
                                                             AjustaLargura(t("ContaContabil"), 10))))
            lblNomeConta->setText(SemBrancosFinais(*d));
        if (const Descricao d = Mostrado(ObtemDescricaoGrupoCategoria(t("Classe")))) lblNomeClasse->setText(SemBrancosFinais(*d));
    }

    // Fills the code with zeros on the left and writes it back to the field before navigating. For
    // 7 the text 007 is cut to 07, an empty field gives 00, and AB stays AB.
    QString chaveNavegacao() override {
        txtCodigo->setText(("00" + SemAspas(txtCodigo->text())).right(2));
        return txtCodigo->text();
    }

    void aposNavegar() override {
        DesabilitaBotoesCadastro(this);
        txtCodigo->setFocus();
    }

    // Reads the record again by the same route as a typed code; the result is not needed because
    // verificaCodigo gives its own messages.
    void mostraAtual() override { verificaCodigo(); }

    void limpa() override {
        DesabilitaBotoesCadastro(this);
        DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
        // txtCodigoPlano is deliberately absent from this list: the constructor is the only place
        // that fills it, so clearing it would leave later account queries and grid loads without a
        // plan.
        for (QLineEdit* e : {txtCodigo, txtDescricao, txtDescricaoExt, txtCodigoAlt, txtContaContabil, txtClasse})
            e->clear();
        lblNomeConta->clear();
        lblNomeClasse->clear();
        for (QCheckBox* c : {chkInativa, chkAdiantamento, chkTransferencia}) c->setChecked(false);
        for (QRadioButton* o : optClass) {
            // Qt does not let the checked button of an exclusive group be unchecked on its own, so
            // exclusivity is lifted for the moment and then restored. Without this the class of
            // the last record would remain marked.
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
        txtCodigo->setFocus();
    }

private:
    // Fills the grid with 14 columns: 0 to 11 are for reading, while 12 and 13 repeat the account
    // and the date in raw form for sorting. When CarregaGrade returns false, the layout steps
    // after it are skipped.
    void carregaGrade() {
        const bool seguiu = CarregaGrade(this, 14,
                                         {{"Categoria"}, {u("Descrição")}, {u("Classificação"), 4}, {"Ativa", 4}, {"Adt.", 4}, {"Transf.", 4}, {u("Conta Contábil")}, {""}, {"", 4}, {"Grupo"}, {u("Ult. Alteração"), 4}, {""}, {""}, {""}},
                                         [&](LoteLinhas& lote) {
                                             // These are inner joins, so a category is listed only
                                             // if its account exists in the current company's plan
                                             // and its group exists. Unlike verificaConta, the
                                             // query does not test the account's grade or whether
                                             // it is active, so a category whose account was later
                                             // made inactive still appears.
                                             db::Recordset rs = banco().snapshot(
                                                 "SELECT Categoria.Codigo AS CODIGO, Categoria.Nome AS NOME, Categoria.Inativa AS INATIVA, "
                                                 "Categoria.PermAdiant, Categoria.PermTransf, Categoria.Grupo, Categoria.ContaContabil AS CONTACONTABIL, "
                                                 "Categoria.Classe, Categoria.DataAtual AS DATAATUAL, Categoria.CodigoMatricula AS CODIGOMATRICULA, "
                                                 "PlanoDetalhe.Descricao AS DESCRICAOCC, ClasseCategoria.Nome AS DESCRICAOCL "
                                                 "FROM Categoria, PlanoDetalhe, ClasseCategoria WHERE PlanoDetalhe.CodigoEmp = ? "
                                                 "AND PlanoDetalhe.CodigoPlano = ? AND PlanoDetalhe.CodigoConta = Categoria.ContaContabil "
                                                 "AND ClasseCategoria.Codigo = Categoria.Classe ORDER BY 1 ",
                                                 {sessao().EmpresaCodigo, txtCodigoPlano->text()});
                                             lote.reserva(rs.recordCount());
                                             for (; !rs.eof(); rs.moveNext()) {
                                                 auto t = [&](const char* c) { return rs[c].toString(); };
                                                 const QDate data = rs["DATAATUAL"].toDate();
                                                 lote.novaLinha();
                                                 lote.celula(0, 1, t("CODIGO"));
                                                 lote.celula(1, 1, SemBrancosFinais(t("NOME")));
                                                 lote.celula(2, 4, t("Grupo"));
                                                 // The column is headed Ativa, so the stored mark is
                                                 // reversed: 1 in Inativa shows N, and anything else
                                                 // shows S.
                                                 lote.celula(3, 4, t("INATIVA") == "1" ? "N" : "S");
                                                 lote.celula(4, 4, t("PermAdiant"));
                                                 lote.celula(5, 4, t("PermTransf"));
                                                 lote.celula(6, 1, FormataContaMascara(t("CONTACONTABIL")));
                                                 lote.celula(7, 1, SemBrancosFinais(t("DESCRICAOCC")));
                                                 lote.celula(8, 4, t("Classe"));
                                                 lote.celula(9, 1, SemBrancosFinais(t("DESCRICAOCL")));
                                                 lote.celula(10, 4, SemBrancosFinais(t("CODIGOMATRICULA")));
                                                 // The date is stored twice in the row: 5 March 2024
                                                 // is shown as 05/03/2024 and kept in column 13 as
                                                 // 20240305. A missing date leaves both cells empty.
                                                 lote.celula(11, 1, data.isValid() ? data.toString("dd/MM/yyyy") : QString(), "99/99/9999");
                                                 lote.texto(12, t("CONTACONTABIL"));
                                                 lote.texto(13, data.isValid() ? data.toString("yyyyMMdd") : QString());
                                             }
                                         });
        if (!seguiu) return;
        // One row means only the heading came back. A blank row is then added, because row 1 is
        // selected below and must exist, and no column is fixed. With data, the code column stays
        // fixed.
        const bool vazia = grdconsulta->rows() == 1;
        if (vazia) grdconsulta->setRows(2);
        grdconsulta->setFixedRows(1);
        grdconsulta->setFixedCols(vazia ? 0 : 1);
        // Zero width hides the raw columns while leaving their contents available to the sort.
        grdconsulta->setColWidth(12, 0);
        grdconsulta->setColWidth(13, 0);
        grdconsulta->setRow(1);
        grdconsulta->setCol(0);
        grdconsulta->setEnabled(true);
        grdconsulta->setVisible(true);
    }

    // The amounts sort by their hidden raw columns, the other way round at the same turn.
    static QList<ColunaOrdem> ordemColunas() {
        // Starts with text order for the 12 visible columns, then replaces two. The numbers must
        // follow the layout in carregaGrade: 6 sorts by 12, the account without its mask, and 11
        // by 13. Sorted as text, 07/12/2023 would come after 05/03/2024, but 20231207 is below
        // 20240305.
        QList<ColunaOrdem> c = OrdemGrade::Textos(12);
        c[6] = {OrdemPor::Numero, 12, true};
        c[11] = {OrdemPor::Numero, 13, true};
        return c;
    }

    // Loads the full record only if the row was taken over and the code field is enabled; while
    // that field is disabled, a click on the grid does not start a new lookup.
    void escolheLinha(int r) {
        if (mostraLinhaGrade(r) && txtCodigo->isEnabled()) verificaCodigo();
    }

    void abreLog() {
        // Log entries for categories are sought under a blank company code of two characters, in
        // keeping with escreve, which stores no company in the row.
        AbreLogAlteracoes(u("Log de Alterações no Cadastro de Categorias"),
                          "SELECT Datalog, Operacao, Original, Novo, CodigoMatricula FROM LOGTABZEKO "
                          "WHERE CodigoEmp = '  ' AND Tabela = 'CATEGORIA' AND Codigo = ?",
                          {txtCodigo->text()}, false);
    }

    // Plain pointers without a destructor: the widgets belong to the form or to its group boxes,
    // and Qt deletes them along with their parent.
    QLineEdit *txtCodigo, *txtDescricao, *txtDescricaoExt, *txtContaContabil, *txtCodigoAlt, *txtClasse, *txtCodigoPlano;
    QLabel *lblCodigo, *lblNomeConta, *lblNomeClasse;
    QRadioButton* optClass[2];
    QCheckBox *chkInativa, *chkAdiantamento, *chkTransferencia;
    QPushButton* cmdLog;
    FlexGrid* grdconsulta;
    OrdemGrade ordem_{ordemColunas()};
};

// Constructing this constant at program start registers the form under the name given, which is
// the same as its object name. Nothing else here refers to it.
const RegisterForm<frmTabCat> registraCat("frmTabCat");

} // namespace

} // namespace zeko::registers
