// "Dados de Crédito e Cobrança de Empresa": the credit data of the party shown
// in the party register (every company) and its collection data in the current
// company, with its advance-payment account. Opened by the party register's
// "Dados Co&brança"; "Alterar &outras Empresas" hands the values to the range
// change.
#include "registers/parties/CreditoCobrancaJanela.h"

#include "common/Bancos.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/ui/Copiador.h"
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

// Asked of the session at each call, not kept. The collection row and the bank lookups go by this
// company, while the credit row has no company in its key.
QString empresa() { return sessao().EmpresaCodigo; }

// The first column of the first row, into `valor`; false without a row or
// after a failed read (shown).
bool leValor(const QString& sql, const db::Params& p, QString* valor = nullptr) {
    try {
        const db::Recordset rs = banco().snapshot(sql, p);
        if (rs.eof()) return false;
        // Written only when a row is found: on false `valor` keeps what it had, so callers must go
        // by the answer and not by the text.
        if (valor) *valor = rs.field(0).toString();
        return true;
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
}

// Edits two rows together: InfoCredCFT, keyed by the party alone, decides whether the party counts
// as registered, and InfoCobCFT, keyed by company and party, is read along with it. Each field has
// a check that runs on Enter and moves to the next field; valida runs the same checks in sequence.
// A save goes through escreve, which leaves its outcome in members, and then aposGravar, which
// reads them to give the messages and set the buttons.
class frmDadCob : public SateliteCredito {
public:
    explicit frmDadCob(QWidget* parent = nullptr) : SateliteCredito(parent, "cmdDadosCobrança") {
        setObjectName("frmDadCob");
        Ampulheta ocupado;
        setWindowTitle(LegendaJanela(u("Dados de Crédito e Cobrança de Empresa")));
        defineRegistro({.tabela = "InfoCredCFT",
                        .chaves = {"TipoEmpresa", "CodigoEmpresa"},
                        .chave = [this] { return db::Params{tipo(), codigo()}; },
                        .mostraAtual = [this] {
                            // Cleared before the read, so that values shown earlier do not stay
                            // when the party has no credit row.
                            limpaCampos();
                            leCredito(); }});
        auto* lay = new QGridLayout(this);
        criaParte(lay, 3);

        auto* campos = new QGridLayout;
        lay->addLayout(campos, 1, 0, 1, 3);
        const CamposMontados c = MontaCampos(
            this, campos, 0,
            {{.nome = "txtBanco", .rotulo = "Banco", .largura = 3, .dica = "Informe Número do Banco de Cobrança do Cliente. F2 - Consulta Bancos."},
             {.nome = "txtAgencia", .rotulo = "Agência", .largura = 10, .dica = "Informe o Número da Agência de Cobrança do Cliente. F2- Consulta Agências "},
             {.nome = "txtContaCorrente", .rotulo = "Conta Corrente", .largura = 12, .dica = "Informe o Número da Conta Corrente de Cobrança do Cliente. F2 - Consulta Contas."},
             {.nome = "txtCobrança", .rotulo = "Carteira de Cobrança", .largura = 2, .dica = "Informe o Código da Carteira de Cobrança. F2 - Consulta Carteiras de Cobrança."},
             {.nome = "txtPercFinan", .rotulo = "% Desc. Financeiro", .largura = 6, .dica = "Informe o percentual de Desconto Financeiro, se houver.", .tipo = TipoCampo::Valor, .decimais = 4},
             {.nome = "txtPercDescCom", .rotulo = "% Desc. Comercial", .largura = 6, .dica = "Informe o percentual de Desconto Comercial, se houver.", .tipo = TipoCampo::Valor, .decimais = 4},
             {.nome = "txtJurosDpl", .rotulo = "% Juros Cobrança", .largura = 6, .dica = "Informe o percentual de Juros de cobrança, se houver.", .tipo = TipoCampo::Valor, .decimais = 4},
             {.nome = "txtLimCredito", .rotulo = "Limite de Crédito", .largura = 17, .dica = "Informe o Limite de Crédito, se houver.", .tipo = TipoCampo::ValorColuna},
             {.nome = "txtCanal", .rotulo = "Canal", .largura = 2, .dica = "Informe o Canal de Vendas do Cliente se houver. F2 - Consulta Canais"},
             {.nome = "txtMercado", .rotulo = "Mercado", .largura = 10, .dica = "Informe o Mercado, se houver. F2 - Consulta Mercados"},
             {.nome = "txtSituação", .rotulo = "Situação", .largura = 1, .dica = "Selecione o status de crédito do Cliente.", .tipo = TipoCampo::Combo}});
        // The field pointers have no initial value in the class; this call sets them from the
        // names given to MontaCampos. Nothing may use one before it, and each name must be spelled
        // as in the list above.
        Liga(c, &txtBanco, "txtBanco", &txtAgencia, "txtAgencia", &txtConta, "txtContaCorrente",
             &txtCarteira, "txtCobrança", &txtPercFinan, "txtPercFinan", &txtPercDescCom, "txtPercDescCom",
             &txtJuros, "txtJurosDpl", &txtLimite, "txtLimCredito", &txtCanal, "txtCanal",
             &txtMercado, "txtMercado", &txtSituacao, "txtSituação");
        auto rotulo = [&](const char* nome, int linha) {
            QLabel* l = CriaRotulo(this, nome);
            campos->addWidget(l, linha, 2);
            return l;
        };
        // The row given is the field's position in the MontaCampos list, counted from 0:
        // lblDescCanal goes to row 8 because txtCanal is the ninth field. A field inserted in the
        // list shifts the rows of the labels after it.
        lblDescBanco = rotulo("lblDescBanco", 0);
        lblCarteira = rotulo("lblCarteira", 3);
        lblDescCanal = rotulo("lblDescCanal", 8);
        lblDescMerc = rotulo("lblDescMerc", 9);
        lblDescStatus = rotulo("lblDescStatus", 10);
        campos->setColumnStretch(2, 1);

        lay->addWidget(criaAdiantamento(), 2, 0, 1, 3);

        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, 3, 0, 1, 3);
        const int linha = criaBotoes(botoes, 0,
                                     {.dicaIncluir = "Incluir informações de crédito e cobrança para a Empresa no cadastro",
                                      .dicaAlterar = "Alterar informações de crédito e cobrança para a Empresa no cadastro",
                                      .dicaExcluir = "Excluir informações de crédito e cobrança para a Empresa do cadastro",
                                      .porLinha = 5});
        BarraBotoes extra(this, botoes, linha);
        cmdCopiar = extra("cmdCopiar", "&Copiar", "Copiar informações de cobrança para outras Empresas");
        cmdOutras = extra("cmdAlterarOutras", "Alterar &outras Empresas",
                          "Alterar informações de cobrança em outras Empresas");
        criaComentario(lay, 4, 3);
        exclusaoPropria([this] { exclui(); });

        // Both come last: liga connects fields and buttons that must already exist, and carrega
        // fills every field, description label and the advance-payment part.
        liga();
        carrega();
    }

private:
    // Ties each field to its check. The path from field to field is not set here: each check ends
    // in avanca with the next field, from txtBanco down to verificaSituacao, which ends in
    // avancaParaGravar.
    void liga() {
        aoEnter(txtBanco, [this] { return verificaBanco(); });
        aoEnter(txtAgencia, [this] { return verificaAgencia(); });
        aoEnter(txtConta, [this] { return verificaConta(); });
        aoEnter(txtCarteira, [this] { return verificaCarteira(); });
        aoEnter(txtPercFinan, [this] { return verificaValor(txtPercFinan); });
        aoEnter(txtPercDescCom, [this] { return verificaValor(txtPercDescCom); });
        aoEnter(txtJuros, [this] { return verificaValor(txtJuros); });
        aoEnter(txtLimite, [this] { return verificaValor(txtLimite); });
        aoEnter(txtCanal, [this] { return verificaCanal(); });
        aoEnter(txtMercado, [this] { return verificaMercado(); });
        aoEnter(txtSituacao, [this] { return verificaSituacao(); });
        // Leaving one of these fields with text that is not a valid number changes nothing and
        // shows no message; verificaValor refuses it, on Enter or in the full check. `e` is
        // captured by value because the loop variable is gone when the signal comes.
        for (QLineEdit* e : {txtPercFinan, txtPercDescCom, txtJuros, txtLimite})
            connect(e, &QLineEdit::editingFinished, this, [this, e] {
                // Left with a number: shown the way it is stored.
                if (auto v = LeValorCobranca(e->text(), faixa(e))) e->setText(TextoValorCobranca(*v));
            });
        // The bank is passed as a function, so the pickers can use the code that is in the field
        // when they open and not the one it had at construction.
        ligaPickersBanco(txtBanco, txtAgencia, txtConta, [this] { return bancoDigitado(); });
        aoF2(txtCarteira, [this] {
            db::Params p;
            AbrePicker(txtCarteira, "frmGridAll", u("Selecione uma Carteira de Cobrança"),
                       ui::ListaCarteiras(empresa(), bancoDigitado(), p), p);
        });
        aoF2(txtCanal, [this] {
            AbrePicker(txtCanal, "frmGridAll", {.titulo = "Selecione um Canal", .sql = "SELECT ACANL_CODIGO AS CODIGO, ACANL_DESCRICAO AS NOME FROM GRLACANL ORDER BY ACANL_CODIGO ", .ordemTexto = true});
        });
        aoF2(txtMercado, [this] {
            AbrePicker(txtMercado, "frmGridAll", {.titulo = "Selecione um Mercado", .sql = "SELECT AMERC_CODIGO AS CODIGO, AMERC_DESCRICAO AS NOME FROM GRLAMERC ORDER BY 1 ", .ordemTexto = true});
        });
        connect(cmdCopiar, &QPushButton::clicked, this, [this] { copia(); });
        connect(cmdOutras, &QPushButton::clicked, this, [this] { alteraOutras(); });
    }

    // The bank code as the tables hold it, whatever state the field is in: "1" gives "001". The
    // agency, account and carteira checks use it because they can run on Enter before
    // verificaBanco has rewritten the field.
    QString bancoDigitado() const { return ZerosEsquerda(SemAspas(txtBanco->text()).trimmed(), 3); }

    // The range follows from the field, so leaving the field and checking it agree. dados names
    // the same ranges again field by field, so a range changed here must be changed there too.
    FaixaValor faixa(const QLineEdit* e) const {
        return e == txtJuros ? FaixaValor::AteCem : e == txtLimite ? FaixaValor::NaoNegativo
                                                                   : FaixaValor::AbaixoDeCem;
    }

    // The party of the register window that opened this one.
    void carrega() {
        txtSituacao->clear();
        try {
            db::Params p;
            for (db::Recordset rs = banco().snapshot(ListaPorTexto("SELECT Codigo FROM SituacaoCred", "Codigo", p), p);
                 !rs.eof(); rs.moveNext())
                txtSituacao->addItem(rs["Codigo"].toString().left(1));
        } catch (const std::exception& e) {
            // When FalhaLeitura answers false, the load goes on with the situations read so far.
            if (FalhaLeitura(e)) return;
        }
        // Has to come after the list is filled: a QComboBox makes the first item added to an empty
        // list its current one, so without this the first situation would look chosen for a party
        // that has no credit row.
        limpaCampos();
        leCredito();
        // A company without an advance agency hears of it when an advance
        // account is asked for, not at every opening.
        mostraContaAdiantamento(false);
    }

    // Reads the party's credit row and, with it, its collection row of the company.
    void leCredito() {
        // One blank stands for no situation. It is set before the read so that a party without a
        // row does not keep the situation read earlier, which escreve would pass on as the one
        // before the change.
        situacaoLida_ = " ";
        leChave("SELECT * FROM InfoCredCFT WHERE TipoEmpresa = ? AND CodigoEmpresa = ? ", chave());
    }

    // Shows the credit row first, then the descriptions of its codes, and last the company's
    // collection row. The collection read sits here, so its fields are filled only when a credit
    // row is shown.
    void mostraLinha(const db::Recordset& rs) override {
        txtCanal->setText(rs["CanalVendas"].toString());
        txtMercado->setText(rs["Mercado"].toString());
        situacaoLida_ = rs["SituacaoCred"].toString().left(1);
        // A null or empty column becomes the same blank that leCredito uses, so this member holds
        // exactly one character; the trim below leaves the field itself empty.
        if (situacaoLida_.isEmpty()) situacaoLida_ = " ";
        txtSituacao->setEditText(situacaoLida_.trimmed());
        txtLimite->setText(TextoValorCobranca(rs["LimiteCred"].isNull() ? Money() : rs["LimiteCred"].toMoney()));
        QString d;
        // The code is padded to the 10 characters of the key for the lookup. A code without a row
        // just leaves the label empty here; refusing it is the work of verificaMercado.
        lblDescMerc->setText(leValor("SELECT AMERC_DESCRICAO FROM GRLAMERC WHERE AMERC_CODIGO = ?",
                                     {PreencheChave(txtMercado->text(), 10)}, &d)
                                 ? d
                                 : QString());
        d.clear();
        lblDescCanal->setText(
            leValor("SELECT ACANL_DESCRICAO FROM GRLACANL WHERE ACANL_CODIGO = ?", {PreencheChave(txtCanal->text(), 2)},
                    &d)
                ? d
                : QString());
        d.clear();
        lblDescStatus->setText(
            leValor("SELECT Nome FROM SituacaoCred WHERE Codigo = ?", {situacaoLida_}, &d) ? d : QString());
        db::Recordset cob;
        try {
            cob = banco().snapshot("SELECT * FROM InfoCobCFT WHERE CodigoEmp = ? AND TipoEmpresa = ? AND "
                                   "CodigoEmpresa = ?",
                                   {empresa(), tipo(), codigo()});
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return;
        }
        // A party may have credit data and no collection row in this company. The percentages then
        // show as zero, as they do for a null column, while the text fields below are left blank.
        const auto valor = [&](const char* coluna) {
            return TextoValorCobranca(cob.eof() || cob[coluna].isNull() ? Money() : cob[coluna].toMoney());
        };
        txtBanco->setText(cob.eof() ? QString() : cob["CodigoBanco"].toString());
        txtAgencia->setText(cob.eof() ? QString() : SemBrancosFinais(cob["CodigoAgencia"].toString()));
        txtConta->setText(cob.eof() ? QString() : SemBrancosFinais(cob["CodigoConta"].toString()));
        txtCarteira->setText(cob.eof() ? QString() : cob["CodigoCarteira"].toString());
        txtPercFinan->setText(valor("PercentualDescF"));
        txtPercDescCom->setText(valor("PercentualDescC"));
        txtJuros->setText(valor("PercentualJuros"));
        // An empty code is not looked up: it gets an empty description directly. A lookup that
        // brings no value also leaves the label blank, through value_or.
        const Descricao banco = txtBanco->text().isEmpty() ? Descricao(QString()) : Mostrado(ObtemDescricaoBanco(empresa(), txtBanco->text(), "N"));
        lblDescBanco->setText(banco.value_or(QString()));
        const Descricao carteira = txtCarteira->text().isEmpty()
                                       ? Descricao(QString())
                                       : Mostrado(ObtemDescricaoCarteira(empresa(), txtBanco->text(), txtCarteira->text()));
        lblCarteira->setText(carteira.value_or(QString()));
    }

    // The four values go to "0" and the codes to blank. situacaoLida_ is left alone: leCredito
    // resets it before a read and aposGravar updates it after a write.
    void limpaCampos() {
        for (QLineEdit* e : {txtBanco, txtAgencia, txtConta, txtCarteira, txtMercado, txtCanal}) e->clear();
        txtSituacao->setEditText(QString());
        for (QLineEdit* e : {txtPercFinan, txtPercDescCom, txtJuros, txtLimite}) e->setText("0");
        for (QLabel* l : {lblDescBanco, lblCarteira, lblDescCanal, lblDescMerc, lblDescStatus}) l->clear();
        limpaAdiantamento();
    }

    // The field checks, in the order of the full check.
    bool verificaBanco() {
        const QString digitado = SemAspas(txtBanco->text()).trimmed();
        if (digitado.isEmpty()) return Aviso(u("Banco inválido. Não pode estar em branco."), txtBanco);
        // Written back padded, so "33" is searched, shown and stored as "033"; dados takes this
        // field's text as it stands and relies on it.
        txtBanco->setText(ZerosEsquerda(digitado, 3));
        // Three outcomes: Falha ends the check without a refusal, since nothing is known about the
        // code, while Nao refuses it with a message. The agency, account and carteira checks
        // follow the same pattern.
        const Resposta existe = Mostrado(ExisteBanco(empresa(), txtBanco->text()));
        if (existe == Resposta::Falha) return false;
        if (existe == Resposta::Nao) {
            // The description of the bank accepted before must not stay beside a refused code.
            lblDescBanco->clear();
            return Aviso(u("Banco não cadastrado. Verifique e corrija"), txtBanco);
        }
        const Descricao nome = Mostrado(ObtemDescricaoBanco(empresa(), txtBanco->text(), "N"));
        if (!nome) return false;
        lblDescBanco->setText(*nome);
        // Only an empty agency gets a proposal. One already typed is kept even when the bank
        // changes, and verificaAgencia then looks it up under the new bank.
        if (txtAgencia->text().trimmed().isEmpty()) {
            const Descricao ag = Mostrado(ObtemAgenciaBanco(empresa(), txtBanco->text()));
            if (!ag) return false;
            txtAgencia->setText(SemBrancosFinais(*ag));
        }
        avanca(txtAgencia);
        return true;
    }

    bool verificaAgencia() {
        const QString digitado = SemAspas(txtAgencia->text());
        if (digitado.trimmed().isEmpty()) return Aviso(u("Agência inválida. Não pode estar em branco."), txtAgencia);
        // The lookup needs the code padded to 10 characters, but the field gets it back trimmed;
        // dados pads it again for the write.
        const QString agencia = PreencheChave(digitado.trimmed(), 10);
        const Resposta existe = Mostrado(ExisteAgencia(empresa(), bancoDigitado(), agencia));
        if (existe == Resposta::Falha) return false;
        if (existe == Resposta::Nao) return Aviso(u("Agência não cadastrada. Verifique e corrija"), txtAgencia);
        txtAgencia->setText(digitado.trimmed());
        // The same proposal one level down: an empty account takes one found under this bank and
        // agency, and a typed one is kept for verificaConta to judge.
        if (txtConta->text().trimmed().isEmpty()) {
            const Descricao conta = Mostrado(ObtemContaAgencia(empresa(), bancoDigitado(), agencia));
            if (!conta) return false;
            txtConta->setText(SemBrancosFinais(*conta));
        }
        avanca(txtConta);
        return true;
    }

    bool verificaConta() {
        const QString digitado = SemAspas(txtConta->text()).trimmed();
        if (digitado.isEmpty()) return Aviso(u("Conta Corrente inválida. Não pode estar em branco."), txtConta);
        const QString agencia = PreencheChave(SemAspas(txtAgencia->text()).trimmed(), 10);
        const QString conta = PreencheChave(digitado, 12);
        // Two lookups, so that an inactive account gets its own message. The first refuses an
        // account that does not exist or that the SemInvestimento condition leaves out; the second
        // is asked only about an account that passed.
        const Resposta existe =
            Mostrado(ExisteContaBancaria(empresa(), bancoDigitado(), agencia, conta, "", CondicaoConta::SemInvestimento));
        if (existe == Resposta::Falha) return false;
        if (existe == Resposta::Nao)
            return Aviso(u("Conta Corrente não cadastrada ou atributo não permite sua seleção. Verifique e corrija."),
                         txtConta);
        const Resposta inativa = Mostrado(ContaBancariaInativa(empresa(), bancoDigitado(), agencia, conta));
        if (inativa == Resposta::Falha) return false;
        if (inativa == Resposta::Sim) return Aviso(u("Conta Corrente inativa. Verifique e corrija."), txtConta);
        txtConta->setText(digitado);
        avanca(txtCarteira);
        return true;
    }

    bool verificaCarteira() {
        const QString digitado = SemAspas(txtCarteira->text()).trimmed();
        if (digitado.isEmpty()) return Aviso(u("Carteira de Cobrança inválida. Não pode ser brancos"), txtCarteira);
        txtCarteira->setText(ZerosEsquerda(digitado, 2));
        // The carteira is sought under the bank, so a code that passed before can be refused once
        // the bank changes.
        const Resposta existe = Mostrado(ExisteCarteira(empresa(), bancoDigitado(), txtCarteira->text()));
        if (existe == Resposta::Falha) return false;
        if (existe == Resposta::Nao) {
            lblCarteira->clear();
            return Aviso(u("Carteira de Cobrança não cadastrada. Verifique e corrija"), txtCarteira);
        }
        const Descricao nome = Mostrado(ObtemDescricaoCarteira(empresa(), bancoDigitado(), txtCarteira->text()));
        if (!nome) return false;
        lblCarteira->setText(*nome);
        avanca(txtPercFinan);
        return true;
    }

    // One check for the four values: the field itself selects the message, the range and the next
    // field. In each choice the last branch belongs to txtLimite without naming it, so a fifth
    // field sent here would get the credit limit's message and lead to txtCanal.
    bool verificaValor(QLineEdit* e) {
        const char* msg = e == txtPercFinan     ? "Percentual de Desconto Financeiro inválido."
                          : e == txtPercDescCom ? "Percentual de Desconto Comercial inválido."
                          : e == txtJuros       ? "Percentual de Juros de cobrança inválido."
                                                : "Valor de Limite de crédito inválido.";
        const std::optional<Money> v = LeValorCobranca(e->text(), faixa(e));
        if (!v) return Aviso(u(msg), e);
        // Rewritten in the form mostraLinha uses, so a typed value and a stored one look alike.
        e->setText(TextoValorCobranca(*v));
        QLineEdit* proximo = e == txtPercFinan     ? txtPercDescCom
                             : e == txtPercDescCom ? txtJuros
                             : e == txtJuros       ? txtLimite
                                                   : txtCanal;
        avanca(proximo);
        return true;
    }

    bool verificaCanal() {
        const QString digitado = SemAspas(txtCanal->text());
        // Channel and market are optional, unlike the bank codes: a blank one passes without a
        // query, and its old description is removed with it.
        if (digitado.trimmed().isEmpty()) {
            txtCanal->clear();
            lblDescCanal->clear();
            avanca(txtMercado);
            return true;
        }
        QString nome;
        if (!leValor("SELECT ACANL_DESCRICAO FROM GRLACANL WHERE ACANL_CODIGO = ?", {PreencheChave(digitado, 2)},
                     &nome))
            return Aviso(u("Canal inválido, verifique e corrija"), txtCanal);
        lblDescCanal->setText(nome);
        avanca(txtMercado);
        return true;
    }

    bool verificaMercado() {
        const QString digitado = SemAspas(txtMercado->text());
        if (digitado.trimmed().isEmpty()) {
            txtMercado->clear();
            lblDescMerc->clear();
            avanca(txtSituacao);
            return true;
        }
        QString nome;
        if (!leValor("SELECT AMERC_DESCRICAO FROM GRLAMERC WHERE AMERC_CODIGO = ?",
                     {ChaveDaColuna(digitado.trimmed(), 10)}, &nome))
            return Aviso(u("Mercado não cadastrado. Verifique e corrija"), txtMercado);
        lblDescMerc->setText(nome);
        avanca(txtSituacao);
        return true;
    }

    bool verificaSituacao() {
        // Cut to one character because carrega fills the list that way. The situation is required:
        // an empty text is refused by the first half of the condition below, before any query.
        const QString s = SemAspas(txtSituacao->currentText()).trimmed().left(1);
        QString nome;
        if (s.isEmpty() || !leValor("SELECT Nome FROM SituacaoCred WHERE Codigo = ?", {s}, &nome))
            return Aviso(u("Situação de Crédito inválida"), txtSituacao);
        txtSituacao->setEditText(s);
        lblDescStatus->setText(nome);
        avancaParaGravar();
        return true;
    }

    bool valida() override {
        // The order is needed: agency, account and carteira are each looked up under the codes
        // before them. The && stops at the first refusal, so the user gets one message at a time.
        // The checks also complete fields on the way: a blank agency is filled by verificaBanco
        // before verificaAgencia looks at it, and a blank account by verificaAgencia before
        // verificaConta.
        return verificaBanco() && verificaAgencia() && verificaConta() && verificaCarteira() &&
               verificaValor(txtPercFinan) && verificaValor(txtPercDescCom) && verificaValor(txtJuros) &&
               verificaValor(txtLimite) && verificaCanal() && verificaMercado() && verificaSituacao();
    }

    // The values as they are stored, after a passing full check.
    CreditoCobranca dados() const {
        // Bank and carteira are taken as they stand because their checks wrote the zero-padded
        // code back. Agency, account, channel and market are shown without that guarantee, so they
        // are padded here to 10, 12, 2 and 10 characters.
        CreditoCobranca d;
        d.tipo = tipo();
        d.codigo = codigo();
        d.banco = txtBanco->text();
        d.agencia = PreencheChave(txtAgencia->text(), 10);
        d.conta = PreencheChave(txtConta->text(), 12);
        d.carteira = txtCarteira->text();
        d.percFinan = LeValorCobranca(txtPercFinan->text(), FaixaValor::AbaixoDeCem).value_or(Money());
        d.percDescCom = LeValorCobranca(txtPercDescCom->text(), FaixaValor::AbaixoDeCem).value_or(Money());
        d.juros = LeValorCobranca(txtJuros->text(), FaixaValor::AteCem).value_or(Money());
        d.limite = LeValorCobranca(txtLimite->text(), FaixaValor::NaoNegativo).value_or(Money());
        d.canal = PreencheChave(txtCanal->text(), 2);
        d.mercado = PreencheChave(txtMercado->text(), 10);
        d.situacao = txtSituacao->currentText().left(1);
        return d;
    }

    void limpa() override {
        limpaCampos();
        txtBanco->setFocus();
    }

    void escreve(Operacao op) override {
        // Cleared at each write, so that a deletion refused earlier is not taken by aposGravar for
        // the result of this one.
        recusada_ = false;
        if (op == Operacao::Exclusao) {
            // A refused deletion is an answer, not an exception: the operation still ends as done,
            // and recusada_ is what tells aposGravar that the row is still there.
            recusada_ = !ExcluiCreditoCobranca(banco(), tipo(), codigo());
            return;
        }
        // situacaoLida_ is the situation stored before this save and dados carries the new one, so
        // both reach the write. What was done with the advance account is kept for the message,
        // which aposGravar gives later.
        contaFeita_ = GravaCreditoCobranca(banco(), dados(), op == Operacao::Inclusao, chkAdiantamento->isChecked(),
                                           situacaoLida_);
    }

    void exclui() { grava(Operacao::Exclusao); }

    void aposGravar(Operacao op, bool gravou) override {
        // The messages and reads below can show a box, and the window may be closed while one is
        // open. The guard is asked after them, before any widget or member is used again.
        GuardaJanela guarda(this);
        bool avisado = false;
        if (gravou && op != Operacao::Exclusao) {
            // The situation now stored is the one a next change starts from.
            situacaoLida_ = txtSituacao->currentText().left(1);
            // Remembers whether the user has already been told about the advance account, so that
            // mostraContaAdiantamento further down gets false and does not raise the subject
            // twice.
            avisado = avisaConta(contaFeita_);
        }
        if (gravou && op == Operacao::Exclusao) {
            if (recusada_) msgBox(MsgInformacaoAssociada, MsgButtons::Ok, MsgIcon::Exclamation);
            else situacaoLida_ = " ";
        }
        if (guarda.fechada()) return;
        // Whether the credit row exists now. An insert or a change that was written gives true, a
        // deletion carried out gives false, and a refused one gives true. After a save that failed
        // the operation says nothing about the row, so the database is asked.
        const bool temLinha = gravou ? !(op == Operacao::Exclusao && !recusada_) : existeLinha();
        if (guarda.fechada()) return;
        // Insert on one side, change and delete on the other: the two sides are never enabled
        // together.
        cmdIncluir->setEnabled(!temLinha);
        cmdAlterar->setEnabled(temLinha);
        cmdExcluir->setEnabled(temLinha);
        mostraContaAdiantamento(!avisado);
        if (guarda.fechada()) return;
        txtBanco->setFocus();
    }

    // Asks for the credit row and not the collection row, because InfoCredCFT is the table this
    // window is registered on in defineRegistro.
    bool existeLinha() {
        QString v;
        return leValor("SELECT TipoEmpresa FROM InfoCredCFT WHERE TipoEmpresa = ? AND CodigoEmpresa = ?", chave(), &v);
    }

    void copia() {
        if (msgBox(u("A copia esta limitada a clientes com informações \n\rde Banco/Agência/Conta Corrente e Carteira "
                     "de Cobrança \n\r previamente cadastradas na Empresa destino.\n\rDeseja prosseguir com a copia? "),
                   MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!!!")) != MsgResult::Yes)
            return;
        // The copier gets only the table and a title. What is typed in the window is neither
        // checked nor passed on, unlike in alteraOutras.
        AbreCopiador(this, "INFOCOBCFT", u("INFORMAÇÕES DE COBRANÇA DE CLIENTES"));
    }

    void alteraOutras() {
        GuardaJanela guarda(this);
        bool ok;
        {
            // The block limits `v` to the check, so the validation state is over before the other
            // window opens.
            EmValidacao v(this);
            ok = valida();
        }
        if (guarda.fechada() || !ok) return;
        // Opened only after the full check passed, so the texts copied below are already in the
        // form the checks leave: padded bank and carteira codes and formatted numbers.
        QWidget* w = Satelite::abre("frmDadCobAlt", this);
        if (!w) return;
        // The fields are matched by object name, so one renamed in either window silently stops
        // being copied; a name the other window does not have is skipped.
        for (QLineEdit* e : {txtBanco, txtAgencia, txtConta, txtCarteira, txtPercFinan, txtPercDescCom, txtJuros,
                             txtLimite, txtMercado, txtCanal})
            if (auto* destino = w->findChild<QLineEdit*>(e->objectName())) destino->setText(e->text());
        // Apart from the loop because it is a combo here and a line edit in the other window; only
        // its one-character code goes across.
        if (auto* s = w->findChild<QLineEdit*>(u("txtSituação"))) s->setText(txtSituacao->currentText().left(1));
    }

    // All these widget pointers are set in the constructor, by Liga, `rotulo` and `extra`; until
    // then they hold no usable value.
    QLineEdit *txtBanco, *txtAgencia, *txtConta, *txtCarteira, *txtPercFinan, *txtPercDescCom, *txtJuros, *txtLimite,
        *txtCanal, *txtMercado;
    QComboBox* txtSituacao;
    QLabel *lblDescBanco, *lblCarteira, *lblDescCanal, *lblDescMerc, *lblDescStatus;
    QPushButton *cmdCopiar, *cmdOutras;
    // The situation as last read or saved, one character, blank for none; kept apart from the
    // combo, whose text may already have been changed by the user.
    QString situacaoLida_ = " ";
    // Set by escreve on an insert or a change and read by aposGravar only after one that was
    // written; the initial value is never reported.
    ContaAdiantamentoFeita contaFeita_ = ContaAdiantamentoFeita::Excluida;
    bool recusada_ = false;
};

// Nothing refers to this object by name: constructing it at program start is what enters the
// window in the registry under "frmDadCob", so it must stay although it looks unused.
const RegisterForm<frmDadCob> registro("frmDadCob");

} // namespace
} // namespace zeko::registers
