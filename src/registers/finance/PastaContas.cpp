// The tab "Contas" of the bank window: the bank's accounts, their ledger
// account, balance check, attributes and the company's default marks.
#include "common/Bancos.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"
#include "registers/finance/BancoDigitado.h"
#include "registers/finance/RegrasBanco.h"
#include "registers/finance/frmTabBan.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Units are ten-thousandths of the currency: 99999999999900 / 10000 = 9999999999.99.
// verificaLimite compares with "greater than", so this exact amount is still accepted and the next
// unit up is refused.
const Money MaiorLimite = Money::fromUnits(99999999999900); // 9.999.999.999,99

// The four default kinds the tab marks, in the order they are written.
const char* const Tipos[] = {"MB", "CP", "CR", "CN"};

// Typed text passes through the verifica... methods, which put the key in its stored width, read
// the record and move the focus on. mostraLinha carries a row into the widgets, valida repeats the
// field checks before a save, and escreve turns the widgets back into columns and default marks.
// The widgets are the only copy of the account's data, so a step that changes a field changes what
// will be saved.
class PastaContas : public PastaBanco {
public:
    explicit PastaContas(frmTabBan* ban) : PastaBanco(ban, "fraConta") {
        // chave is evaluated at each call, so it gives the key as the fields hold it at that
        // moment. Its four values stand in the order company, bank, agency, account, and the SQL
        // in this class that binds chave() lists its conditions in that same order. Reordering one
        // side alone would bind values to the wrong columns.
        defineRegistro({.tabela = "CONTA",
                        .chaves = {"CODIGOEMP", "CodigoBanco", "CodigoAgencia", "Codigo"},
                        .chave = [this] { return db::Params{empresa(), codBanco(), txtAgencia->text(), txtConta->text()}; },
                        .mostraAtual = [this] { verificaConta(); }});
        const CamposMontados c = MontaCampos(
            this, lay_, 0,
            {{.nome = "txtAgênciaConta", .rotulo = "Código da Agência", .largura = 10, .dica = "Informe o Número da Agência. F2 - Consulta Agências.", .nomeRotulo = "lblAgênciaConta"},
             {.nome = "txtCódigoConta", .rotulo = "Número da Conta", .largura = 12, .dica = "Número da Conta (até 12 caracteres). Separe o DV com hifen. Ex: 999999-9. F2 - Consulta Contas", .nomeRotulo = "lblCódigoConta"},
             {.nome = "txtDescriçãoConta", .rotulo = "Descrição", .largura = 30, .dica = "Descrição da Conta (até 30 caracteres)"},
             {.nome = "txtContaContabil", .rotulo = "Conta Contábil", .largura = 10, .dica = "Informe a Conta Contábil da Empresa, F2 para consultar"}});
        // Liga finds the widgets by the names given to MontaCampos just above, accents included. A
        // name changed there must change here too, or the member is not tied to its field.
        Liga(c, &txtAgencia, "txtAgênciaConta", &lblAgencia, "lblAgênciaConta", &txtConta, "txtCódigoConta",
             &lblConta, "lblCódigoConta", &txtDescricao, "txtDescriçãoConta", &txtContabil, "txtContaContabil");
        lblNomeContaCont = CriaRotulo(this, "lblNomeContaCont");
        // c.linha is the row below the last field, where the group boxes start further down. One
        // row up is therefore the ledger account's row, and the name looked up by verificaContabil
        // appears beside its code.
        lay_->addWidget(lblNomeContaCont, c.linha - 1, 2, 1, 2);

        auto* critica = new QGroupBox(u("Critica de Saldo"), this);
        critica->setObjectName("fraCritica");
        auto* lc = new QGridLayout(critica);
        chkCriticaSaldoReg = caixa("chkCriticaSaldoReg", "Critica Saldo no Registro",
                                   "Marque para ativar a critica de saldo no registro de documentos.");
        chkCriticaSaldoBai = caixa("chkCriticaSaldoBai", "Critica Saldo na Baixa",
                                   "Marque para ativar a critica de saldo nas baixas de documentos.");
        grupoLimite = new QButtonGroup(this);
        // The index carries meaning beyond the screen: 0 is "with limit" and is stored as "1", 1
        // is "without limit" and is stored as "2". critica() and mostraLinha both rely on that
        // order.
        for (int i = 0; i < 2; ++i) {
            optLimite[i] = new QRadioButton(i == 0 ? u("Com Limite") : u("Sem Limite"), critica);
            optLimite[i]->setObjectName(QString("optLimite(%1)").arg(i));
            setDica(optLimite[i], u("Selecione se na critica o limite será considerado com o saldo."));
            grupoLimite->addButton(optLimite[i], i);
        }
        txtLimite = qobject_cast<QLineEdit*>(CriaCampo(
            this, {.nome = "txtLimite", .rotulo = "Limite", .largura = 15, .dica = "Informe o valor do limite oferecido pelo Banco para esta Conta.", .tipo = TipoCampo::ValorColuna}));
        // The check boxes and the limit field are made outside the group box. Adding them to its
        // layout makes the box their parent, as Qt layouts do, so they move, hide and are
        // destroyed with it.
        lc->addWidget(chkCriticaSaldoReg, 0, 0);
        lc->addWidget(chkCriticaSaldoBai, 1, 0);
        lc->addWidget(optLimite[0], 0, 1);
        lc->addWidget(optLimite[1], 1, 1);
        lc->addWidget(new QLabel(u("Limite"), critica), 2, 0);
        lc->addWidget(txtLimite, 2, 1);

        auto* atributos = new QGroupBox(u("Atributos"), this);
        atributos->setObjectName("fraAtributos");
        auto* la = new QGridLayout(atributos);
        chkInterna = caixa("chkInterna", "Interna", "Marque para determinar se esta Conta Corrente é interna da Empresa.");
        // The member's name says the opposite of its content: a checked box means the account is
        // inactive. It is loaded from and saved to the column Inativa without inversion, so code
        // that tests chkAtiva must read it as "inactive".
        chkAtiva = caixa("chkAtiva", "Inativa", "Marque para tornar esta a Conta Corrente inativa.");
        chkFluxoCaixa = caixa(
            "chkFluxoCaixa", "Fluxo de Caixa",
            "Marque para determinar se esta Conta Corrente será considerada nas Consultas\\Relatórios do Fluxo de Caixa.");
        chkGeraEDI = caixa("chkGeraEDI", "Gera EDI", "Marque para determinar se esta Conta Corrente será utilizada para EDI.");
        chkInvestimento =
            caixa("chkInvestimento", "Investimento", "Marque para determinar se esta Conta Corrente é de Investimento.");
        int i = 0;
        // Fills two columns row by row. The five boxes get i = 0 to 4, so Investimento, with i =
        // 4, lands at row 2, column 0.
        for (QCheckBox* b : {chkInterna, chkAtiva, chkFluxoCaixa, chkGeraEDI, chkInvestimento})
            la->addWidget(b, i / 2, i % 2), ++i;

        auto* padroes = new QGroupBox(u("Padrões"), this);
        auto* lp = new QGridLayout(padroes);
        // The positions in chkPadrao must match those in Tipos: 0 is MB, 1 is CP, 2 is CR and 3 is
        // CN. escreve and mostraLinha pair the two arrays by index. The order on the screen is
        // separate and is set by the addWidget calls below.
        chkPadrao[0] = caixa("chkPadrãoMB", "Conta Padrão de Movimento Banco",
                             "Marque para tornar esta a Conta Corrente padrão para o Movimento Bancário.");
        chkPadrao[1] = caixa("chkPadrãoCPA", "Conta Padrão de Pagamento",
                             "Marque para tornar esta a Conta Corrente padrão para Pagamentos.");
        chkPadrao[2] = caixa("chkPadrãoCRB", "Conta Padrão de Recebimento",
                             "Marque para tornar esta a Conta Corrente padrão para Recebimentos.");
        chkPadrao[3] = caixa("chkPadrãoCRBCAN", "Conta Padrão de Cancelamento de Recebimentos e Pagamentos",
                             "Marque para tornar esta a Conta Corrente padrão para Cancelamento de Documentos em "
                             "Recebimento e Pagamento.");
        chkContaAgencia = caixa("chkPadrãoContaAgencia", "Conta Padrão do Banco/Agência", "");
        lp->addWidget(chkPadrao[1], 0, 0);
        lp->addWidget(chkPadrao[2], 0, 1);
        lp->addWidget(chkPadrao[0], 1, 0);
        lp->addWidget(chkContaAgencia, 1, 1);
        lp->addWidget(chkPadrao[3], 2, 0, 1, 2);

        const int linha = c.linha;
        lay_->addWidget(critica, linha, 0, 1, 2);
        lay_->addWidget(atributos, linha, 2, 1, 2);
        lay_->addWidget(padroes, linha + 1, 0, 1, 4);
        auto* botoes = new QGridLayout;
        lay_->addLayout(botoes, linha + 2, 0, 1, 4);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir uma nova Conta no cadastro",
                    .dicaAlterar = "Alterar os dados de uma Conta no cadastro",
                    .dicaExcluir = "Excluir os dados de uma Conta do cadastro",
                    .navegacao = true,
                    .porLinha = 10,
                    .sufixo = "Conta"});
        BarraBotoes barra(this, botoes, 0);
        cmdBoleta = barra("cmdBoletaConta", "&Boleta", "Alterar as informações sobre emissão de Boletos Bancários.", 7);
        cmdEDI = barra("cmdEDIConta", "E&DI", "Alterar as informações sobre EDI Bancário.");
        cmdCCarteira = barra("cmdCCarteira", "&C.Contábil x Carteira", "Associar Conta Contábil a Carteira de Cobrança.");
        lay_->setColumnStretch(3, 1);
        // The first handler goes to the previous account and the second to the next. Deletion is
        // also taken over, because exclui asks for a second confirmation when the account is
        // marked as a default.
        navegacaoPropria([this] { navega(true); }, [this] { navega(false); });
        exclusaoPropria([this] { exclui(); });

        aoEnter(txtAgencia, [this] { return verificaAgencia(); });
        aoEnter(txtConta, [this] { return verificaConta(); });
        aoEnter(txtDescricao, [this] {
            avanca(txtContabil);
            return false;
        });
        aoEnter(txtContabil, [this] { return verificaContabil(); });
        aoEnter(txtLimite, [this] { return verificaLimite(); });
        // Enter and a mouse click lead to the same routine. Qt does not emit clicked for
        // setChecked, so loading a row or clearing the tab does not run caixasCritica and does not
        // pull the focus to the limit.
        for (QCheckBox* b : {chkCriticaSaldoReg, chkCriticaSaldoBai}) {
            aoEnter(b, [this] {
                caixasCritica();
                return false;
            });
            connect(b, &QCheckBox::clicked, this, [this] { caixasCritica(); });
        }
        ui::TiraAspasAoSair({txtDescricao});
        aoF2(txtAgencia, [this] {
            db::Params p;
            AbrePicker(txtAgencia, "frmGridAll", u("Selecione uma Agência"), ui::ListaAgencias(empresa(), codBanco(), p),
                       p);
        });
        aoF2(txtConta, [this] {
            db::Params p;
            AbrePicker(txtConta, "frmGridAll", "Selecione uma Conta",
                       ui::ListaContasCorrentes(empresa(), codBanco(), txtAgencia->text(), p), p);
        });
        aoF2(txtContabil, [this] { AbrePicker(txtContabil, "frmBuscaCC"); });

        connect(cmdBoleta, &QPushButton::clicked, this, [this] { abreSatelite("frmTabBanBol", false); });
        // The company's currency is compared at the moment of the click, since the bank's currency
        // can change while the tab is open. valida applies the same rule to the "Gera EDI" mark.
        connect(cmdEDI, &QPushButton::clicked, this, [this] {
            if (!moedaDaEmpresa()) {
                msgBox(u("Moeda inválida para utilização de EDI Bancário."));
                return;
            }
            abreSatelite("frmTabBanEDI", false);
        });
        connect(cmdCCarteira, &QPushButton::clicked, this, [this] { abreSatelite("frmTabBanCCart", true); });
        // Comes after the option buttons and their group have been created, because limpaOpcoes
        // uses them. The tab thus opens with no check type chosen, both options disabled and a
        // limit of 0, the same state that limpa restores.
        limpaOpcoes();
        txtLimite->setText("0");
    }

    // Adds the three satellite buttons to what the base class disables. limpa goes through this
    // override, so after a clear they stay off until verificaConta finds an account.
    void desabilitaAcoes() override {
        PastaBanco::desabilitaAcoes();
        extras(false);
    }

protected:
    // The satellite windows work on an existing account, so verificaConta passes the result of its
    // read here: a number that is not registered leaves the three buttons disabled.
    void extras(bool habilita) {
        for (QPushButton* b : {cmdBoleta, cmdEDI, cmdCCarteira}) b->setEnabled(habilita);
    }

    // Both sides are trimmed, so padding blanks in one of the two sources do not make equal
    // currencies look different.
    bool moedaDaEmpresa() const { return ban_->moedaBanco().trimmed() == sessao().EmpresaMoeda.trimmed(); }

    // An exclusive QButtonGroup does not let its checked button be unchecked, which would leave
    // the old choice in place. Exclusivity is lifted while both options are cleared and restored
    // at the end, so that later choices exclude each other again.
    void limpaOpcoes() {
        grupoLimite->setExclusive(false);
        for (QRadioButton* o : optLimite) {
            o->setChecked(false);
            o->setEnabled(false);
        }
        grupoLimite->setExclusive(true);
    }

    // The limit options count only while at least one balance check is marked. Unmarking the last
    // box drops the choice as well as disabling it; with one box still marked, the choice already
    // made is kept. Both cases end in the limit field.
    void caixasCritica() {
        const bool alguma = chkCriticaSaldoReg->isChecked() || chkCriticaSaldoBai->isChecked();
        if (!alguma) limpaOpcoes();
        else
            for (QRadioButton* o : optLimite) o->setEnabled(true);
        txtLimite->setFocus();
    }

    // Hands the account's key to another window by looking up its widgets by object name. The key
    // may be shown there in a label or in a line edit, so both types are tried, and a name found
    // in neither is passed over. If the window does not open, nothing else is done.
    void abreSatelite(const char* nome, bool comDescricoes) {
        QWidget* w = Satelite::abre(u(nome), ban_);
        if (!w) return;
        const QString valores[] = {codBanco(), txtAgencia->text(), txtConta->text()};
        const char* nomes[] = {"txtBanco", "txtAgencia", "txtConta"};
        for (int i = 0; i < 3; ++i) {
            if (auto* r = w->findChild<QLabel*>(nomes[i])) r->setText(valores[i]);
            else if (auto* e = w->findChild<QLineEdit*>(nomes[i])) e->setText(valores[i]);
        }
        if (!comDescricoes) return;
        // The order follows rotulos below: bank, agency, account. A description that could not be
        // obtained becomes an empty text, so the label does not keep an earlier one.
        const Descricao descricoes[] = {Mostrado(ObtemDescricaoBanco(empresa(), codBanco(), "N")),
                                        Mostrado(ObtemDescricaoAgencia(empresa(), codBanco(), txtAgencia->text(), "N")),
                                        Mostrado(ObtemDadoContaBancaria(empresa(), codBanco(), txtAgencia->text(),
                                                                        txtConta->text(), "N"))};
        const char* rotulos[] = {"lblDescBanco", "lblDescAgencia", "lblDescConta"};
        for (int i = 0; i < 3; ++i)
            if (auto* r = w->findChild<QLabel*>(rotulos[i])) r->setText(descricoes[i].value_or(QString()));
    }

    // The blank test precedes the width adjustment, which writes the normalised text back to the
    // field. From then on txtAgencia holds the 10-position form, and chave() and the later queries
    // read that form.
    bool verificaAgencia() {
        if (txtAgencia->text().trimmed().isEmpty())
            return Aviso(u("Código da Agência inválido, não pode ser brancos."), txtAgencia);
        txtAgencia->setText(AjustaLargura(SemAspas(txtAgencia->text()), 10));
        // Three answers are needed: a failed read must stop the check without telling the user
        // that the agency is not registered.
        switch (Mostrado(ExisteAgencia(empresa(), codBanco(), txtAgencia->text()))) {
        case Resposta::Falha: return false;
        case Resposta::Nao: return Aviso(u("Agencia não cadastrada, verifique e corrija"), txtAgencia);
        case Resposta::Sim: break;
        }
        marca(lblAgencia);
        avanca(txtConta);
        return true;
    }

    // Runs on Enter, through mostraAtual and again from valida. An empty result from leChave means
    // the read did not succeed and stops everything; otherwise true or false says whether the
    // account exists. A number that does not exist is still accepted, since that is how a new
    // account is typed in.
    bool verificaConta() {
        if (txtConta->text().trimmed().isEmpty())
            return Aviso(u("Código da Conta inválido, não pode ser brancos."), txtConta);
        txtConta->setText(AjustaLargura(SemAspas(txtConta->text()), 12));
        const std::optional<bool> lida = leChave(
            "SELECT * FROM CONTA WHERE CODIGOEMP = ? AND CodigoBanco = ? AND CodigoAgencia = ? AND Codigo = ?", chave());
        if (!lida) return false;
        const bool existe = *lida;
        extras(existe);
        // A new number keeps what is on the screen, as a model.
        if (!existe && !validando()) txtLimite->setText("0");
        marca(lblConta);
        avanca(txtDescricao);
        return true;
    }

    // Only an invalid or deactivated ledger account is refused. One outside the group "Ativo"
    // brings a warning and still passes. mostraLinha calls this method too, so the warning can
    // also appear when a record is merely displayed.
    bool verificaContabil() {
        const std::optional<QString> grupo = ConfereContaContabil(
            txtContabil, lblNomeContaCont, empresa(), ban_->planoAtual(),
            u("Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições."),
            u("Conta Contábil não existe ou foi desativada. Verifique e corrija."));
        if (!grupo) return false;
        // Both texts are brought to 10 positions before the comparison, so a difference in padding
        // alone does not raise the warning.
        if (AjustaLargura(*grupo, 10) != AjustaLargura("Ativo", 10))
            msgBox(u("Conta Contábil pertence ao grupo ") + *grupo + u(". Verifique."), MsgButtons::Ok,
                   MsgIcon::Exclamation);
        avanca(txtLimite);
        return true;
    }

    // Empty when the text is not an amount in Brazilian notation. Callers must test the result or
    // run verificaLimite first.
    std::optional<Money> limite() const { return Money::parseBr(txtLimite->text().trimmed()); }

    // Accepts 0 up to and including MaiorLimite. Zero passes here because an account may have no
    // limit; valida refuses it later only when a balance check is marked together with "Com
    // Limite".
    bool verificaLimite() {
        const std::optional<Money> v = limite();
        if (!v || v->isNegative()) return Aviso(u("Valor do limite inválido, verifique"), txtLimite);
        if (*v > MaiorLimite) return Aviso(u("Valor excede o permitido, verifique"), txtLimite);
        avancaParaGravar();
        return true;
    }

    // Looks at the four company defaults alone. The bank/agency default in chkContaAgencia does
    // not count, neither for the ban on deactivating nor for the second question in exclui.
    bool algumPadrao() const {
        for (QCheckBox* b : chkPadrao)
            if (b->isChecked()) return true;
        return false;
    }

    // The account the company's 'AD' default names (its own advance account) stays active.
    bool contaDeAdiantamento() {
        const db::Recordset rs = banco().snapshot(
            "SELECT 1 FROM ContaPadrao WHERE CodigoEmp = ? AND Tipo = 'AD' AND CodigoBanco = ? "
            "AND CodigoAgencia = ? AND CodigoConta = ?",
            chave());
        return !rs.eof();
    }

    // The key checks run first and stop at the first refusal, so the user gets one message at a
    // time. Ledger account and limit follow, and then the rules that combine several fields. Each
    // refusal names the widget to be corrected.
    bool valida() override {
        bool ok = bancoAceito() && verificaAgencia() && verificaConta();
        if (ok && txtDescricao->text().trimmed().isEmpty())
            ok = Aviso(u("Descrição inválida, não pode estar em branco"), txtDescricao);
        // Done even when a check above has failed, so the field shows the text as it would be
        // stored: without quotes and at 30 positions.
        txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 30));
        if (!ok || !verificaContabil() || !verificaLimite()) return false;
        try {
            // An inactive account cannot stay a default. The marks on the screen are tested first,
            // and the database is asked about the 'AD' default only when none of the four is
            // checked, since that kind has no box on this tab.
            if (chkAtiva->isChecked() && (algumPadrao() || contaDeAdiantamento()))
                return Aviso(u("Conta padrão do sistema não pode ser desativada, verifique."), chkAtiva);
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return false;
        }
        const bool critica = chkCriticaSaldoReg->isChecked() || chkCriticaSaldoBai->isChecked();
        // limite() surely holds a value at this point: verificaLimite has already run and refuses
        // text that does not parse.
        if (critica && optLimite[0]->isChecked() && limite()->isZero())
            return Aviso(u("Informe o valor do limite para esta opção."), txtLimite);
        if (critica && !optLimite[0]->isChecked() && !optLimite[1]->isChecked())
            return Aviso(u("Informe o tipo de critica de saldo a ser efetuada."), chkCriticaSaldoReg);
        if (chkGeraEDI->isChecked() && !moedaDaEmpresa())
            return Aviso(u("Moeda inválida para geração de EDI Bancário."), chkGeraEDI);
        // Only the bank's default agency keeps a default account: the account is saved without it.
        if (chkContaAgencia->isChecked()) {
            // The bank's default agency is read at save time and both sides are trimmed, as the
            // field is at its fixed width by now. No answer cancels the save; a different agency
            // only clears the mark, and the save goes on.
            const Descricao padrao = Mostrado(ObtemAgenciaBanco(empresa(), codBanco()));
            if (!padrao) return false;
            if (padrao->trimmed() != txtAgencia->text().trimmed()) {
                msgBox(u("Agência da Conta não é padrão do Banco, verifique e corrija"));
                chkContaAgencia->setChecked(false);
            }
        }
        return true;
    }

    // Gives the column value for one check: "0" off, "1" considering the limit, "2" without it.
    // The option is shared by both checks. With only the registration box marked and "Com Limite"
    // chosen, CriticaSaldoReg gets "1" and CriticaSaldoBai gets "0".
    QString critica(const QCheckBox* caixa) const {
        if (!caixa->isChecked()) return "0";
        return optLimite[0]->isChecked() ? "1" : "2";
    }

    // Counts on valida for inclusions and changes: the key is at its stored width and the limit
    // parses. The account is written before its default marks, so the marks name an account that
    // is already in the table.
    void escreve(Operacao op) override {
        const bancos::ContaBancaria conta{empresa(), codBanco(), txtAgencia->text(), txtConta->text()};
        if (op == Operacao::Exclusao) {
            // The defaults naming the account go with it, or stay when the database refuses it.
            bancos::ExcluiPadroesConta(banco(), conta);
            banco().execute("DELETE FROM CONTA WHERE CODIGOEMP = ? AND CodigoBanco = ? AND CodigoAgencia = ? "
                            "AND Codigo = ?",
                            chave());
            return;
        }
        bancos::NovaConta n;
        n.descricao = txtDescricao->text();
        n.contaContabil = txtContabil->text();
        // Two conventions live side by side in this table: Inativa, Interna and FluxoCaixa hold
        // "1" or "0", while GeraEDI and Investimento hold "S" or "N". mostraLinha reads them by
        // the same split, so a column must change on both sides.
        n.inativa = chkAtiva->isChecked() ? "1" : "0";
        n.criticaSaldoReg = critica(chkCriticaSaldoReg);
        n.criticaSaldoBai = critica(chkCriticaSaldoBai);
        n.interna = chkInterna->isChecked() ? "1" : "0";
        n.fluxoCaixa = chkFluxoCaixa->isChecked() ? "1" : "0";
        n.geraEDI = chkGeraEDI->isChecked() ? "S" : "N";
        n.investimento = chkInvestimento->isChecked() ? "S" : "N";
        n.limite = limite().value_or(Money());
        n.usuario = sessao().UsuarioMatricula;
        if (op == Operacao::Inclusao) {
            bancos::IncluiConta(banco(), conta, n);
        } else {
            // Twelve values fill the SET list and the last four fill the key. The parameters are
            // positional, so a new column needs its value at the same place in the list.
            banco().execute(
                "UPDATE CONTA SET Descricao = ?, ContaContabil = ?, Inativa = ?, CriticaSaldoReg = ?, "
                "CriticaSaldoBai = ?, Interna = ?, FluxoCaixa = ?, GeraEDI = ?, Investimento = ?, Limite = ?, "
                "DataAtual = ?, CodigoMatricula = ? WHERE CODIGOEMP = ? AND CodigoBanco = ? AND CodigoAgencia = ? "
                "AND Codigo = ?",
                {n.descricao, n.contaContabil, n.inativa, n.criticaSaldoReg, n.criticaSaldoBai, n.interna,
                 n.fluxoCaixa, n.geraEDI, n.investimento, ValorExatoParaColuna(n.limite), HojeServidor(),
                 AjustaLargura(n.usuario, 15), conta.empresa, conta.banco, conta.agencia, conta.conta});
        }
        bancos::GravaContaAgencia(banco(), conta, chkContaAgencia->isChecked());
        // A change writes all four kinds, so that unmarking a box takes the default away from this
        // account. An inclusion writes the marked ones only: a new account holds no default that
        // would have to be removed.
        for (int i = 0; i < 4; ++i)
            if (chkPadrao[i]->isChecked() || op == Operacao::Alteracao)
                bancos::GravaContaPadrao(banco(), Tipos[i], conta, chkPadrao[i]->isChecked());
    }

    // Asks once for an ordinary account and twice for one with a company default marked. Refusing
    // either question returns to the bank code with nothing deleted; grava is reached only after
    // every question asked was accepted.
    void exclui() {
        if (!confirma(u("A Conta Corrente será excluída.\n\rConfirma a exclusão? ")) ||
            (algumPadrao() &&
             !confirma(u("A Conta que será excluída é\n\rpadrão do sistema.\n\rConfirma a exclusão? "), true))) {
            ban_->focaCodigo();
            return;
        }
        grava(Operacao::Exclusao);
    }

    // Fills the widgets from a row of CONTA. The agency and the number are first brought to their
    // field widths, because the default marks below are found by comparing text and padding would
    // otherwise make equal keys differ.
    void mostraLinha(const db::Recordset& rs) override {
        const QString agencia = AjustaLargura(rs["CodigoAgencia"].toString(), 10);
        const QString numero = AjustaLargura(rs["Codigo"].toString(), 12);
        const db::Recordset padroes = banco().snapshot(
            "SELECT Tipo, CodigoBanco, CodigoAgencia, CodigoConta FROM ContaPadrao WHERE CodigoEmp = ? "
            "AND Tipo IN ('MB', 'CP', 'CR', 'CN')",
            {empresa()});
        // Each row sets the box of its kind to the result of the comparison, not just to checked.
        // If the 'CP' row names another account, chkPadrao[1] is cleared, even if the account
        // shown before had it marked.
        for (db::Recordset p = padroes; !p.eof(); p.moveNext())
            for (int i = 0; i < 4; ++i)
                if (p["Tipo"].toString() == Tipos[i])
                    chkPadrao[i]->setChecked(p["CodigoBanco"].toString() == codBanco() &&
                                             AjustaLargura(p["CodigoAgencia"].toString(), 10) == agencia &&
                                             AjustaLargura(p["CodigoConta"].toString(), 12) == numero);
        const Descricao daAgencia = Mostrado(ObtemContaAgencia(empresa(), codBanco(), agencia));
        chkContaAgencia->setChecked(daAgencia && SemBrancosFinais(*daAgencia) == SemBrancosFinais(numero));
        txtAgencia->setText(agencia);
        txtConta->setText(numero);
        txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
        txtContabil->setText(rs["ContaContabil"].toString());
        verificaContabil();
        // A null limit and one that cannot be converted are both shown as 0, so a bad value does
        // not keep the rest of the record off the screen.
        try {
            txtLimite->setText(rs["Limite"].isNull() ? QString("0") : rs["Limite"].toMoney().toBr(2, false));
        } catch (const std::exception&) {
            txtLimite->setText("0");
        }
        // The test is against the "off" value, so anything else, an empty column included, shows
        // as marked. The next save then writes the explicit "1" or "S".
        chkAtiva->setChecked(rs["Inativa"].toString() != "0");
        chkInterna->setChecked(rs["Interna"].toString() != "0");
        chkFluxoCaixa->setChecked(rs["FluxoCaixa"].toString() != "0");
        chkGeraEDI->setChecked(rs["GeraEDI"].toString() != "N");
        chkInvestimento->setChecked(rs["Investimento"].toString() != "N");
        const QString reg = rs["CriticaSaldoReg"].toString(), bai = rs["CriticaSaldoBai"].toString();
        const auto ativa = [](const QString& v) { return v == "1" || v == "2"; };
        chkCriticaSaldoReg->setChecked(ativa(reg));
        chkCriticaSaldoBai->setChecked(ativa(bai));
        // Clears the previous account's choice first; a record with no balance check leaves both
        // options blank and disabled.
        limpaOpcoes();
        if (ativa(reg) || ativa(bai)) {
            // One pair of options stands for two columns, and the registration check wins when
            // both are active. With reg = "2" and bai = "1", the tab shows "Sem Limite", and a
            // save would write "2" to both.
            const QString v = ativa(reg) ? reg : bai;
            for (QRadioButton* o : optLimite) o->setEnabled(true);
            optLimite[v == "1" ? 0 : 1]->setChecked(true);
        }
    }

    void limpa() override {
        desabilitaAcoes();
        desmarca(lblAgencia);
        desmarca(lblConta);
        for (QLineEdit* e : {txtAgencia, txtConta, txtDescricao, txtContabil}) e->clear();
        lblNomeContaCont->clear();
        for (QCheckBox* b : chkPadrao) b->setChecked(false);
        for (QCheckBox* b : {chkContaAgencia, chkAtiva, chkInterna, chkFluxoCaixa, chkGeraEDI, chkInvestimento,
                             chkCriticaSaldoReg, chkCriticaSaldoBai})
            b->setChecked(false);
        limpaOpcoes();
        txtLimite->setText("0");
        esqueceCarregada();
        txtAgencia->setFocus();
        mostraBotoesBanco();
    }

    // The bank's accounts in the order agency, number.
    void navega(bool anterior) {
        txtAgencia->setText(AjustaLargura(SemAspas(txtAgencia->text()), 10));
        txtConta->setText(AjustaLargura(SemAspas(txtConta->text()), 12));
        const QString sql =
            anterior ? "SELECT * FROM CONTA WHERE CODIGOEMP = ? AND CodigoBanco = ? AND (CodigoAgencia < ? OR "
                       "(CodigoAgencia = ? AND Codigo < ?)) ORDER BY CodigoAgencia DESC, Codigo DESC"
                     : "SELECT * FROM CONTA WHERE CODIGOEMP = ? AND CodigoBanco = ? AND (CodigoAgencia > ? OR "
                       "(CodigoAgencia = ? AND Codigo > ?)) ORDER BY CodigoAgencia, Codigo";
        const QString agencia = txtAgencia->text(), numero = txtConta->text();
        const QString fimAgencia(10, '9'), fimConta(12, '9');
        // The first parameter list starts from the account on the screen, the second from the
        // opposite end of the bank's accounts, for going round. Both must have five values in the
        // order of the placeholders in sql.
        caminha(
            sql, {empresa(), codBanco(), agencia, agencia, numero},
            anterior ? db::Params{empresa(), codBanco(), fimAgencia, fimAgencia, fimConta}
                     : db::Params{empresa(), codBanco(), QString(), QString(), QString()},
            [this] {
                txtAgencia->clear();
                txtConta->clear();
            },
            txtConta);
    }

private:
    QLineEdit *txtAgencia, *txtConta, *txtDescricao, *txtContabil, *txtLimite;
    QLabel *lblAgencia, *lblConta, *lblNomeContaCont;
    QCheckBox *chkCriticaSaldoReg, *chkCriticaSaldoBai, *chkInterna, *chkAtiva, *chkFluxoCaixa, *chkGeraEDI,
        *chkInvestimento, *chkContaAgencia;
    // Indexed like Tipos.
    QCheckBox* chkPadrao[4];
    // 0 is "Com Limite", 1 is "Sem Limite".
    QRadioButton* optLimite[2];
    QButtonGroup* grupoLimite;
    QPushButton *cmdBoleta, *cmdEDI, *cmdCCarteira;
};

} // namespace

// The class is local to this source, so the bank window creates the tab here and handles it
// through the PastaBanco interface.
PastaBanco* CriaPastaContas(frmTabBan* ban) { return new PastaContas(ban); }

} // namespace zeko::registers
