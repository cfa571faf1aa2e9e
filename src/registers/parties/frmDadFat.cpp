// "Dados para Pagamentos": where the company pays the party shown in the party
// register, per unit of the company (CPAAEMDF): the party's bank, agency and
// account and the payment form; its advance-payment account; and the
// repointing of the party's open payable instalments of a unit to that bank
// data. Opened by the party register's "Inf. Pa&gamentos".
#include "registers/parties/CreditoCobrancaJanela.h"

#include "common/Bancos.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/PreencheGrade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Read from the session at each call and not kept, so the queries below use the company that is
// current when they run.
QString empresa() { return sessao().EmpresaCodigo; }

// The unit is the key the user types; company, type and party code come from outside the fields.
// verificaUnidade() looks the row up and mostraLinha() fills the fields from it. Writing goes
// through valida() and escreve(), which leaves its outcome in contaFeita_ and recusada_ for
// aposGravar() to report. atualizaTitulos() is a separate path: it saves nothing in CPAAEMDF and
// only repoints open instalments to the data on screen.
class frmDadFat : public SateliteCredito {
public:
    explicit frmDadFat(QWidget* parent = nullptr) : SateliteCredito(parent, "cmdDadosFat") {
        setObjectName("frmDadFat");
        Ampulheta ocupado;
        setWindowTitle(LegendaJanela(u("Dados para Pagamentos")));
        // The key is a function and not a value because the unit changes while the window is open.
        // Its four parameters follow the order of chaves, and the queries in verificaUnidade() and
        // aposGravar() bind chave() to their question marks in that same order.
        defineRegistro({.tabela = "CPAAEMDF",
                        .chaves = {"AEMDF_EMPRESA", "AEMDF_UNIDADE", "AEMDF_TIPO", "AEMDF_CODIGO"},
                        .chave = [this] {
                            return db::Params{empresa(), PreencheChave(SemAspas(txtUnidade->text()).trimmed(), 8), tipo(),
                                              codigo()};
                        }});
        auto* lay = new QGridLayout(this);
        criaParte(lay, 1);

        auto* campos = new QGridLayout;
        lay->addLayout(campos, 1, 0);
        const CamposMontados c = MontaCampos(
            this, campos, 0,
            {{.nome = "txtUnidade", .rotulo = "Unidade", .largura = 8, .dica = "Informe o Código da Unidade da Empresa. F2- Consulta Unidades."},
             {.nome = "txtBanco", .rotulo = "Banco", .largura = 3, .dica = "Informe o Número do Banco do Cliente/Fornecedor/Transportadora/Representante. F2 - Consulta Bancos."},
             {.nome = "txtAgencia", .rotulo = "Agência", .largura = 10, .dica = "Informe o Número da Agência do Cliente/Fornecedor/Transportadora/Representante. F2- Consulta "
                                                                                "Agências "},
             {.nome = "txtContaCorrente", .rotulo = "Conta Corrente", .largura = 12, .dica = "Informe a Conta Corrente do Cliente/Fornecedor/Transportadora/Representante"},
             {.nome = "txtFormaPgto", .rotulo = "Forma de Pagamento", .largura = 2, .dica = "Informe o código da Forma de Pagamento para o Fornecedor. F2 - Consulta Formas de Pagamento."}});
        Liga(c, &txtUnidade, "txtUnidade", &txtBanco, "txtBanco", &txtAgencia, "txtAgencia",
             &txtConta, "txtContaCorrente", &txtForma, "txtFormaPgto");
        lblNomeUnidade = CriaRotulo(this, "lblNomeUnidade");
        Label4 = CriaRotulo(this, "Label4");
        Label5 = CriaRotulo(this, "Label5");
        // The rows follow the field list above: 0 unit, 1 bank, 4 payment form. Agency and
        // account, in rows 2 and 3, have no description to show.
        campos->addWidget(lblNomeUnidade, 0, 2);
        campos->addWidget(Label4, 1, 2);
        campos->addWidget(Label5, 4, 2);
        campos->setColumnStretch(2, 1);

        lay->addWidget(criaAdiantamento(), 2, 0);

        grdconsulta = criaGrade(lay, 3, 1,
                                u("Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia "
                                  "seleção"));
        // Only the unit is taken from the chosen row. The other fields are read afresh from the
        // table by verificaUnidade(), so a stale grid cannot fill them.
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtUnidade}});
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, 4, 0);
        // The value returned here tells the extra button bar where to go on, which places
        // cmdAltTitulos after the standard buttons.
        const int linha = criaBotoes(botoes, 0,
                                     {.dicaIncluir = "Incluir novos dados da Empresa no cadastro",
                                      .dicaAlterar = "Alterar os dados de uma Empresa no cadastro",
                                      .dicaExcluir = "Excluir os dados de uma Empresa do cadastro",
                                      .porLinha = 5});
        BarraBotoes extra(this, botoes, linha);
        cmdAltTitulos = extra("cmdAltTitulos", "Atualiza Titulos em Aberto&",
                              "Alterar os dados de pagamento em titulos da Empresa.");
        criaComentario(lay, 5, 1);
        // Deletion takes the same route as the other writes, so that escreve() can note a refusal
        // and aposGravar() can report it.
        exclusaoPropria([this] { grava(Operacao::Exclusao); });

        liga();
        carrega();
    }

private:
    void liga() {
        AoEntrar(this, txtUnidade, [this] { entraUnidade(); });
        // The buttons describe the unit last looked up, so the first change to the text turns them
        // off until the new unit is confirmed. textEdited reports the user's typing only, which
        // lets the setText() calls of this class leave them alone.
        connect(txtUnidade, &QLineEdit::textEdited, this, [this] { desabilitaAcoes(); });
        aoEnter(txtUnidade, [this] { return verificaUnidade(); });
        aoEnter(txtBanco, [this] { return verificaBanco(); });
        // Agency and account are tested only for being blank, with no lookup. valida() does not
        // repeat this test, which is why atualizaTitulos() makes its own.
        aoEnter(txtAgencia, [this] {
            txtAgencia->setText(SemAspas(txtAgencia->text()));
            if (txtAgencia->text().trimmed().isEmpty()) return Aviso(u("Informe o Número da Agência."), txtAgencia);
            txtConta->setFocus();
            return false;
        });
        aoEnter(txtConta, [this] {
            txtConta->setText(SemAspas(txtConta->text()));
            if (txtConta->text().trimmed().isEmpty()) return Aviso(u("Informe o código da Conta Corrente."), txtConta);
            txtForma->setFocus();
            return false;
        });
        aoEnter(txtForma, [this] { return verificaForma(); });
        aoF2(txtUnidade, [this] {
            db::Params p;
            AbrePicker(txtUnidade, "frmGridAll", "Selecione uma Unidade", ui::ListaUnidades(empresa(), p), p);
        });
        // The bank is passed as a function so that the pickers see what the field holds when they
        // open, not what it held when they were connected.
        ligaPickersBanco(txtBanco, txtAgencia, txtConta, [this] { return banco3(); });
        aoF2(txtForma, [this] {
            AbrePicker(txtForma, "frmGridallCC", "Selecione uma Forma de Pagamento",
                       "SELECT CodigoBanco as Unidade, Codigo as Codigo, Descricao AS Nome FROM FormaPagamento WHERE "
                       "CodigoEmp = ? ORDER BY CodigoBanco, Codigo ",
                       {empresa()});
        });
        LigaGrade(
            grdconsulta, this,
            [this](int coluna) {
                // The date column sorts by its hidden "YYYYMMDD" twin.
                ordem_.ordena(*grdconsulta, coluna);
            },
            [this](int linha) {
                // A click looks the unit up only if the row could be shown and the unit field is
                // enabled. While the field is disabled, the lookup is skipped.
                if (mostraLinhaGrade(linha) && txtUnidade->isEnabled()) verificaUnidade();
            });
        // Column 5 shows dates as day/month/year, which would sort wrongly as text: "31/12/2023"
        // comes after "01/01/2024". Column 7 holds 20231231 and 20240101, which sort correctly as
        // numbers.
        ordem_.defineColunas({{}, {}, {}, {}, {}, {OrdemPor::Numero, 7}, {}});
        connect(cmdAltTitulos, &QPushButton::clicked, this, [this] { atualizaTitulos(); });
    }

    // The bank code used by the checks, the pickers and dados(): without quotes and cut to three
    // characters. Blanks are kept, so callers trim it when they test for an empty code.
    QString banco3() const { return SemAspas(txtBanco->text()).left(3); }

    void carrega() {
        desabilitaAcoes();
        carregaGrade();
        // A company without an advance agency hears of it when an advance account is asked for.
        mostraContaAdiantamento(false);
    }

    // None of these may be used until a lookup has told whether the unit has a row.
    void desabilitaAcoes() {
        for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdAltTitulos}) b->setEnabled(false);
    }

    // Lists the party's rows again and, if the unit is blank, suggests the company's first one.
    // The suggestion is only text: nothing is looked up and the action buttons do not change until
    // the user confirms it. If no first unit is obtained, the field stays blank.
    void entraUnidade() {
        carregaGrade();
        if (txtUnidade->text().trimmed().isEmpty()) {
            const Descricao primeira = Mostrado(ObtemPrimeiraUnidade());
            if (primeira) txtUnidade->setText(SemBrancosFinais(*primeira));
        }
    }

    void carregaGrade() {
        PreencheGrade(
            this, *grdconsulta,
            {8,
             {"Unidade", "Banco", u("Agência"), "Conta", "Forma Pgto.", u("Ult. Alteração"), "", ""},
             "SELECT AEMDF_UNIDADE AS UNIDADE, AEMDF_BANCO AS BANCO, AEMDF_AGENCIA AS AGENCIA, AEMDF_CONTA_CORR AS "
             "CONTA, AEMDF_FORMA_PGTO AS FORMAPGTO, AEMDF_DATA_ULT_ATU AS DATAATUAL, AEMDF_MATRICULA AS "
             "CODIGOMATRICULA FROM CPAAEMDF WHERE AEMDF_EMPRESA = ? AND AEMDF_TIPO = ? AND AEMDF_CODIGO = ? ORDER BY 1",
             {empresa(), tipo(), codigo()},
             5},
            [](LoteLinhas& lote, const db::Recordset& rs) {
                int c = 0;
                for (const char* coluna : {"UNIDADE", "BANCO", "AGENCIA", "CONTA", "FORMAPGTO"})
                    lote.celula(c++, alinha::Esquerda, SemBrancosFinais(rs[coluna].toString()));
                const QString data = rs["DATAATUAL"].toString();
                // "20240131" is cut into 31, 01 and 2024 and shown as 31/01/2024. A text that is
                // not eight characters long gives an empty cell.
                lote.celula(5, alinha::Centro, data.size() == 8 ? data.mid(6, 2) + "/" + data.mid(4, 2) + "/" + data.left(4) : QString(),
                            "99/99/9999");
                lote.celula(6, alinha::Esquerda, SemBrancosFinais(rs["CODIGOMATRICULA"].toString()));
                // The unformatted date goes to the column without a heading that the sort by date
                // relies on.
                lote.texto(7, data);
            },
            [this] { FinalizaGradeSatelite(*grdconsulta, 7); });
    }

    // Returns true once the unit exists and the table could be read, whether or not the party has
    // a row for it. It serves Enter, a click in the grid and valida(), so a change here reaches
    // all three.
    bool verificaUnidade() {
        const QString digitado = SemAspas(txtUnidade->text()).trimmed();
        if (digitado.isEmpty()) return Aviso(u("Unidade inválida. Não pode estar em branco"), txtUnidade);
        const QString unidade = PreencheChave(digitado, 8);
        const Resposta existe = Mostrado(ExisteUnidade(empresa(), unidade));
        if (existe == Resposta::Falha) return false;
        if (existe == Resposta::Nao) return Aviso(u("Unidade não cadastrada. Verifique e corrija"), txtUnidade);
        // The field gets the text without quotes or outer blanks, while the queries use the form
        // brought to eight characters.
        txtUnidade->setText(digitado);
        const Descricao nome = Mostrado(ObtemDescricaoUnidade(empresa(), unidade, "E"));
        if (!nome) return false;
        lblNomeUnidade->setText(*nome);
        // There are three outcomes: no value when the read failed, false when there is no row,
        // true when there is one. Only the last gives cmdAltTitulos something to work from.
        const std::optional<bool> lida =
            leChave("SELECT * FROM CPAAEMDF WHERE AEMDF_EMPRESA = ? AND AEMDF_UNIDADE = ? AND AEMDF_TIPO = ? AND "
                    "AEMDF_CODIGO = ?",
                    chave());
        if (!lida) return false;
        cmdAltTitulos->setEnabled(*lida);
        avanca(txtBanco);
        return true;
    }

    void mostraLinha(const db::Recordset& rs) override {
        // The bank has to be set first, because banco3() reads this field for both descriptions
        // below.
        txtBanco->setText(rs["AEMDF_BANCO"].toString());
        txtAgencia->setText(SemBrancosFinais(rs["AEMDF_AGENCIA"].toString()));
        txtConta->setText(SemBrancosFinais(rs["AEMDF_CONTA_CORR"].toString()));
        txtForma->setText(rs["AEMDF_FORMA_PGTO"].toString());
        const Descricao banco = Mostrado(ObtemDescricaoBanco(empresa(), banco3(), "N"));
        Label4->setText(banco.value_or(QString()));
        QString forma = txtForma->text(), bancoForma;
        try {
            // The qualified name is needed because the local variable banco hides the function
            // that returns the database. The message returned is ignored: a stored form is shown
            // even if it would be refused when typed, and verificaForma() is where it gets judged.
            VerificaFormaPagamento(zeko::banco(), forma, banco3(), &bancoForma);
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return;
        }
        const Descricao descricao = Mostrado(ObtemDescricaoFormaPagamento(empresa(), bancoForma, txtForma->text()));
        Label5->setText(descricao.value_or(QString()));
        mostraContaAdiantamento(true);
    }

    bool verificaBanco() {
        const QString banco = banco3();
        if (banco.trimmed().isEmpty()) return Aviso(u("Banco inválido, não pode ser brancos."), txtBanco);
        // The field is made to show the code that is really looked up and saved.
        txtBanco->setText(banco);
        const Resposta existe = Mostrado(ExisteBanco(empresa(), banco));
        if (existe == Resposta::Falha) return false;
        if (existe == Resposta::Nao) {
            // Without this, the name of the bank shown before would stay beside a code that does
            // not exist.
            Label4->clear();
            return Aviso(u("Banco não cadastrado. Verifique e corrija"), txtBanco);
        }
        const Descricao nome = Mostrado(ObtemDescricaoBanco(empresa(), banco, "N"));
        if (!nome) return false;
        Label4->setText(*nome);
        avanca(txtAgencia);
        return true;
    }

    bool verificaForma() {
        // The check works on a copy, which reaches the field only after it is accepted. bancoForma
        // is filled by the check and says under which bank the form's description is found, which
        // need not be the bank typed.
        QString forma = txtForma->text(), bancoForma, msg;
        try {
            msg = VerificaFormaPagamento(banco(), forma, banco3(), &bancoForma);
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        if (!msg.isEmpty()) {
            Label5->clear();
            return Aviso(msg, txtForma);
        }
        txtForma->setText(forma);
        const Descricao descricao = Mostrado(ObtemDescricaoFormaPagamento(empresa(), bancoForma, forma));
        if (!descricao) return false;
        Label5->setText(*descricao);
        avancaParaGravar();
        return true;
    }

    // Stops at the first check that fails, so the user gets one warning at a time, from top to
    // bottom. The form comes last because it is checked against the bank.
    bool valida() override { return verificaUnidade() && verificaBanco() && verificaForma(); }

    // The values are given by position and must follow the member order of DadosPagamento. The
    // unit is prepared exactly as in the key of defineRegistro, otherwise the write could address
    // another row than the one read.
    DadosPagamento dados() const {
        return {tipo(),
                codigo(),
                PreencheChave(SemAspas(txtUnidade->text()).trimmed(), 8),
                banco3(),
                PreencheChave(SemAspas(txtAgencia->text()), 10),
                PreencheChave(SemAspas(txtConta->text()), 12),
                txtForma->text()};
    }

    void limpa() override {
        for (QLineEdit* e : {txtUnidade, txtBanco, txtAgencia, txtConta, txtForma}) e->clear();
        for (QLabel* l : {lblNomeUnidade, Label4, Label5}) l->clear();
        limpaAdiantamento();
        desabilitaAcoes();
        // Last, because entering the unit may fill the field that was just cleared with the first
        // unit.
        focaUnidade();
    }

    // The repointing button belongs to this window alone, so it has to be turned off here beside
    // what the base class does.
    void preparaGravacao(Operacao op) override {
        FrmCadastro::preparaGravacao(op);
        cmdAltTitulos->setEnabled(false);
    }

    void escreve(Operacao op) override {
        // Reset for each operation, so that a refusal from an earlier deletion is not reported
        // again after a later write.
        recusada_ = false;
        if (op == Operacao::Exclusao) {
            // A refused deletion comes back as false and not as an exception. The write then
            // counts as done, and only this flag tells aposGravar() that the row is still there.
            recusada_ = !ExcluiDadosPagamento(banco(), dados());
            return;
        }
        contaFeita_ = GravaDadosPagamento(banco(), dados(), op == Operacao::Inclusao, chkAdiantamento->isChecked());
    }

    void aposGravar(Operacao op, bool gravou) override {
        GuardaJanela guarda(this);
        bool avisado = false;
        if (gravou && op != Operacao::Exclusao) {
            avisado = avisaConta(contaFeita_);
        }
        if (gravou && op == Operacao::Exclusao && recusada_)
            msgBox(MsgInformacaoAssociada, MsgButtons::Ok, MsgIcon::Exclamation);
        if (guarda.fechada()) return;
        // After an insert or change the row exists; after a deletion it is gone, unless the
        // deletion was refused. For example, gravou true with recusada_ true on a deletion gives
        // true.
        bool temLinha = gravou && !(op == Operacao::Exclusao && !recusada_);
        if (!gravou) {
            // After a failed write the operation says nothing about the row: an insert may have
            // failed because the row was already there. The table is asked instead.
            try {
                temLinha = !banco().snapshot("SELECT 1 FROM CPAAEMDF WHERE AEMDF_EMPRESA = ? AND AEMDF_UNIDADE = ? "
                                             "AND AEMDF_TIPO = ? AND AEMDF_CODIGO = ?",
                                             chave())
                                .eof();
            } catch (const std::exception& e) {
                if (FalhaLeitura(e) || guarda.fechada()) return;
            }
        }
        // Insert and the three other buttons are opposites: a unit either has a row to change or
        // has room for a new one.
        cmdIncluir->setEnabled(!temLinha);
        for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdAltTitulos}) b->setEnabled(temLinha);
        // If avisaConta() has already told the user something about the advance account, this call
        // is asked not to do so again.
        mostraContaAdiantamento(!avisado);
        if (guarda.fechada()) return;
        focaUnidade();
    }

    // The focus on the unit, which lists the party's rows again.
    void focaUnidade() {
        // A field that already has the focus gets no focus event from setFocus(), and in an
        // inactive window the event does not come yet. In both cases the listing is called
        // directly.
        if (txtUnidade->hasFocus() || !isActiveWindow()) entraUnidade();
        txtUnidade->setFocus();
    }

    // Validates the fields, counts the instalments, asks for confirmation and only then writes.
    // Messages are shown between these steps, and the window may be closed during one, hence the
    // repeated tests of guarda.
    void atualizaTitulos() {
        GuardaJanela guarda(this);
        DesabilitaBotoesNavegacao(this, "N");
        bool ok;
        {
            // The inner block ends the validation state as soon as valida() returns, before the
            // questions that follow.
            EmValidacao v(this);
            ok = valida();
        }
        if (guarda.fechada()) return;
        if (!ok) {
            HabilitaBotoesNavegacao(this, "N");
            return;
        }
        // Taken once, after validation, so that the count, the question and the update all work
        // with the same data.
        const DadosPagamento d = dados();
        // The agency and account the instalments will point to cannot be blank.
        if (d.agencia.trimmed().isEmpty() || d.conta.trimmed().isEmpty()) {
            Aviso(d.agencia.trimmed().isEmpty() ? u("Informe o Número da Agência.")
                                                : u("Informe o código da Conta Corrente."),
                  d.agencia.trimmed().isEmpty() ? txtAgencia : txtConta);
            HabilitaBotoesNavegacao(this, "N");
            return;
        }
        int n = 0;
        try {
            n = ParcelasParaAtualizar(banco(), d);
        } catch (const std::exception& e) {
            if (FalhaLeitura(e) || guarda.fechada()) return;
        }
        // The number is put in first and the three texts together in one call, so a percent sign
        // inside one of them is not taken for a placeholder. Agency and account are trimmed
        // because dados() brought them to their full width.
        const QString pergunta =
            u("%1 título(s) em aberto passarão a ser pagos no Banco %2, Agência %3, Conta %4. Confirma?")
                .arg(n)
                .arg(d.banco, d.agencia.trimmed(), d.conta.trimmed());
        if (msgBox(pergunta, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
            HabilitaBotoesNavegacao(this, "N");
            return;
        }
        DesabilitaBotoesCadastro(this);
        // Nothing in this method turns it on again; the next lookup that finds the unit's row
        // does.
        cmdAltTitulos->setEnabled(false);
        int alterados = 0;
        try {
            Ampulheta ocupado;
            alterados = AtualizaTitulosAbertos(banco(), d);
        } catch (const std::exception& e) {
            // Nothing was changed: reported as the repointing's failure.
            if (ClassificaFalha(e, true) == FalhaBanco::Associado)
                msgBox(u("Títulos não podem ser alterados, há registros associados a eles"), MsgButtons::Ok,
                       MsgIcon::Exclamation);
            else if (FalhaGravacao(e) || guarda.fechada())
                return;
            HabilitaBotoesNavegacao(this, "N");
            txtUnidade->setFocus();
            return;
        }
        // This number comes from the update itself and may differ from the one in the question,
        // which was counted before the user answered.
        msgBox(u("Número de titulos alterados: ") + QString::number(alterados));
        if (guarda.fechada()) return;
        focaUnidade();
        HabilitaBotoesNavegacao(this, "N");
    }

    QLineEdit *txtUnidade, *txtBanco, *txtAgencia, *txtConta, *txtForma;
    QLabel *lblNomeUnidade, *Label4, *Label5;
    FlexGrid* grdconsulta;
    QPushButton* cmdAltTitulos;
    OrdemGrade ordem_;
    // Written by escreve() on an insert or change and read by aposGravar() only after one of these
    // succeeded, so the initial value is not reported.
    ContaAdiantamentoFeita contaFeita_ = ContaAdiantamentoFeita::Excluida;
    bool recusada_ = false;
};

const RegisterForm<frmDadFat> registro("frmDadFat");

} // namespace
} // namespace zeko::registers
