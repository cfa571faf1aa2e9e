// The tab "Cart.Cobrança/Forma Pag." of the bank window: the collection wallets
// ("Cobrança") and the payment forms ("Pagamentos") of the bank, on one set of
// fields that the service chosen shows, hides and relabels.
#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"
#include "registers/finance/RegrasBanco.h"
#include "registers/finance/frmTabBan.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Edits two tables, Carteira and FormaPagamento, through one set of fields. trocaServico is the
// switch: it sets servico_ and tabela_, registers the key of the table and shows the controls that
// belong to it, so it has to run before a code is looked up, walked or saved. The table name goes
// into the SQL from tabela_, which takes one of two fixed names, while typed values travel as
// parameters. The remaining methods branch on the service, because the operation field holds days
// for a wallet and an operation type for a payment form.
class PastaCarteiras : public PastaBanco {
public:
    explicit PastaCarteiras(frmTabBan* ban) : PastaBanco(ban, "fraCarteira") {
        // The table follows the kind of movement chosen (trocaServico).
        defineRegistro({.chave = [this] { return db::Params{empresa(), codBanco(), txtCodigo->text()}; },
                        .mostraAtual = [this] { verificaCodigo(); }});
        txtServico = new QComboBox(this);
        txtServico->setObjectName(u("txtServiçoCart"));
        txtServico->addItems({u("Cobrança"), u("Pagamentos")});
        // Left without a choice so that entrouNaPasta can tell the first visit and pick the
        // service then.
        txtServico->setCurrentIndex(-1);
        setDica(txtServico, u("Informe o Tipo de Movimento"));
        lay_->addWidget(new QLabel(u("Tipo de Movimento:"), this), 0, 0);
        lay_->addWidget(txtServico, 0, 1);
        // Starts at row 1 because the kind of movement takes row 0.
        const CamposMontados c = MontaCampos(
            this, lay_, 1,
            {{.nome = "txtCódigoCarteira", .rotulo = "Código da Carteira / Forma de Pagamento", .largura = 2, .dica = "Informe o Cód. da Carteira ou Tipo de Pagamento, de acordo com as normas do banco selecionado", .nomeRotulo = "lblCódigoCarteira"},
             {.nome = "txtDescriçãoCarteira", .rotulo = "Descrição", .largura = 30},
             {.nome = "txtCarteiraExt", .rotulo = "Carteira Ext.", .largura = 3, .nomeRotulo = "lblCarteiraExt"},
             {.nome = "txtTipoOperaçãoPadrão", .rotulo = "Dias p/ Reg. de Baixa em Banco", .largura = 2, .nomeRotulo = "lblTipoOperaçãoPadrão"},
             {.nome = "txtTipoPagamentoPadrão", .rotulo = nullptr, .largura = 2, .dica = "Código do Tipo de Pagamento. F2 - Consulta Tipos de Pagamento", .coluna = 2}});
        Liga(c, &txtCodigo, "txtCódigoCarteira", &lblCodigo, "lblCódigoCarteira",
             &txtDescricao, "txtDescriçãoCarteira", &txtExt, "txtCarteiraExt", &lblExt, "lblCarteiraExt",
             &txtOperacao, "txtTipoOperaçãoPadrão", &lblOperacao, "lblTipoOperaçãoPadrão",
             &txtPagamento, "txtTipoPagamentoPadrão");
        lblDescPagamento = CriaRotulo(this, "lblDescTipoPagamentoPadrão");
        // The row before c.linha is that of the last fields built, so the description stands
        // beside the payment type.
        lay_->addWidget(lblDescPagamento, c.linha - 1, 3);

        chkDesconto = caixa("chkDesconto", "Desconto Bancário", "Selecione se for o caso");
        chkCaucao = caixa("chkCaução", "Cobrança Caução", "Selecione se for o caso");
        chkGarantia = caixa("chkGarantia", "Carteira de Garantia", "Selecione se for o caso");
        chkBarras = caixa("ChkCodigoBarras", "Código de Barras", "Usa Código de Barras ou não");
        chkPix = caixa("ChkPIX", "PIX", "Representa um pagamento por PIX ou não");
        chkSegmentoB = caixa("chkSegmentoB", "Possui Segmento \"B\" no arquivo EDI",
                             "Usa o Segmento B para envio de dados especificos.");
        const char* barras[] = {"Do Banco", "Outros Bancos", "Todos os Bancos"};
        // The button ids equal the array indexes, 0 to 2; valores passes the checked id on, and
        // mostraLinha picks the button by the same index.
        grupoBarras = new QButtonGroup(this);
        for (int i = 0; i < 3; ++i) {
            optBarras[i] = new QRadioButton(u(barras[i]), this);
            optBarras[i]->setObjectName(QString("optTipoCodBarras(%1)").arg(i));
            grupoBarras->addButton(optBarras[i], i);
        }
        // Id 0 is the QR code and id 1 the transfer, the order mostraLinha and limpa count on.
        grupoPix = new QButtonGroup(this);
        for (int i = 0; i < 2; ++i) {
            optPix[i] = new QRadioButton(i == 0 ? u("QR-CODE") : u("Transferência"), this);
            optPix[i]->setObjectName(QString("optTipoPIX(%1)").arg(i));
            grupoPix->addButton(optPix[i], i);
        }
        int linha = c.linha;
        lay_->addWidget(chkDesconto, linha, 0);
        lay_->addWidget(chkCaucao, linha, 1);
        lay_->addWidget(chkGarantia, linha, 2);
        // Each ++linha opens a new row, and the loop that follows reuses it, which keeps the
        // options on the line of their box.
        lay_->addWidget(chkBarras, ++linha, 0);
        for (int i = 0; i < 3; ++i) lay_->addWidget(optBarras[i], linha, i + 1);
        lay_->addWidget(chkPix, ++linha, 0);
        for (int i = 0; i < 2; ++i) lay_->addWidget(optPix[i], linha, i + 1);
        lay_->addWidget(chkSegmentoB, ++linha, 0, 1, 3);
        auto* botoes = new QGridLayout;
        lay_->addLayout(botoes, ++linha, 0, 1, 4);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir uma nova Carteira de Cobrança no cadastro",
                    .dicaAlterar = "Alterar os dados de uma Carteira de Cobrança no cadastro",
                    .dicaExcluir = "Excluir os dados de uma Carteira de Cobrança do cadastro",
                    .navegacao = true,
                    .porLinha = 7,
                    .sufixo = "Carteira"});
        lay_->setRowStretch(linha + 1, 1);
        lay_->setColumnStretch(3, 1);
        navegacaoPropria([this] { navega(true); }, [this] { navega(false); });

        aoEnter(txtServico, [this] { return trocaServico(); });
        // The signal activated comes only from a choice made by the user, not from
        // setCurrentIndex; code that sets the index has to call trocaServico itself, as
        // entrouNaPasta does.
        connect(txtServico, qOverload<int>(&QComboBox::activated), this, [this](int) { trocaServico(); });
        aoEnter(txtCodigo, [this] { return verificaCodigo(); });
        // Goes on only after the code was accepted; until then the description sends the user back
        // to it.
        aoEnter(txtDescricao, [this] {
            if (marcado(lblCodigo)) txtExt->setFocus();
            else txtCodigo->setFocus();
            return false;
        });
        aoEnter(txtExt, [this] {
            txtExt->setText(AjustaLargura(SemAspas(txtExt->text()), 3));
            txtOperacao->setFocus();
            return false;
        });
        aoEnter(txtOperacao, [this] { return verificaOperacao(); });
        aoEnter(txtPagamento, [this] { return verificaPagamento(); });
        // These boxes end the entry of their service, so both Enter and a click lead on to saving.
        for (QCheckBox* b : {chkDesconto, chkCaucao, chkGarantia, chkSegmentoB}) {
            aoEnter(b, [this] {
                avancaParaGravar();
                return false;
            });
            connect(b, &QCheckBox::clicked, this, [this] { avancaParaGravar(); });
        }
        // Enter and a click share one handler, so the rule against ticking both boxes holds for
        // keyboard and mouse alike.
        for (QCheckBox* b : {chkBarras, chkPix}) {
            aoEnter(b, [this, b] {
                caixaModalidade(b);
                return false;
            });
            connect(b, &QCheckBox::clicked, this, [this, b] { caixaModalidade(b); });
        }
        ui::TiraAspasAoSair({txtDescricao});
        aoF2(txtCodigo, [this] {
            // Without a service there is no table to list from, so the user is sent to choose one.
            if (tabela_.isEmpty()) {
                msgBox(u("Tipo de Movimento Inválido"), MsgButtons::Ok, MsgIcon::Exclamation);
                txtServico->setFocus();
                return;
            }
            db::Params p{empresa(), codBanco()};
            AbrePicker(txtCodigo, "frmGridAll",
                       cobranca() ? u("Selecione uma Carteira de Cobrança") : u("Selecione uma Forma de Pagamento"),
                       ui::ListaPorTexto("SELECT Codigo, Descricao FROM " + tabela_ +
                                             " WHERE CodigoEmp = ? AND CodigoBanco = ?",
                                         "Codigo", p),
                       p);
        });
        // Wallets have days there: no operation types to list.
        pickersTipoPagamento(txtOperacao, txtPagamento, [this] { return textoCobranca(); });
        // Only the payment controls start hidden; the first trocaServico sets what is shown for
        // the service chosen.
        for (QWidget* w : {static_cast<QWidget*>(chkBarras), static_cast<QWidget*>(chkPix), static_cast<QWidget*>(chkSegmentoB),
                           static_cast<QWidget*>(txtPagamento), static_cast<QWidget*>(lblDescPagamento)})
            w->hide();
        for (QRadioButton* o : optBarras) o->hide();
        for (QRadioButton* o : optPix) o->hide();
    }

    // On the first visit the service is empty, so the first entry is taken and applied at once.
    // Later visits keep the user's choice.
    void entrouNaPasta() override {
        PastaBanco::entrouNaPasta();
        if (txtServico->currentText().trimmed().isEmpty()) {
            txtServico->setCurrentIndex(0);
            trocaServico();
        }
    }

protected:
    // True for the service last applied by trocaServico; textoCobranca looks at what the combo
    // shows now. The two can differ between a new choice and the switch, so code that builds on
    // tabela_ uses this one.
    bool cobranca() const { return servico_ == "1"; }
    bool textoCobranca() const { return txtServico->currentText().left(8).toUpper() == u("COBRANÇA"); }

    // An exclusive group does not let its checked button be unticked, so exclusivity is lifted for
    // the loop and restored after it.
    static void limpaGrupo(QButtonGroup* g) {
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons()) b->setChecked(false);
        g->setExclusive(true);
    }

    // Applies the service shown: state and table first, then the controls, captions and hints. It
    // also runs on each validation, not only on a change, so the steps that would undo the user's
    // entry depend on validando().
    bool trocaServico() {
        const QString t = txtServico->currentText().toUpper();
        if (t != u("COBRANÇA") && t != "PAGAMENTOS") return Aviso(u("Tipo de Movimento inválido"), txtServico);
        avanca(txtCodigo);
        const bool cob = textoCobranca();
        // Compared before servico_ is overwritten. On the first call servico_ is empty, which
        // counts as a change.
        const bool trocou = servico_ != (cob ? "1" : "2");
        servico_ = cob ? "1" : "2";
        tabela_ = cob ? "Carteira" : "FormaPagamento";
        // The registered table has to follow tabela_, or the key would be read from one table and
        // written to the other.
        defineTabela(tabela_, {"CodigoEmp", "CodigoBanco", "Codigo"});
        // The code accepted was looked up in the other table: it has to be accepted again.
        if (!validando() && trocou) {
            desmarca(lblCodigo);
            desabilitaAcoes();
        }
        esqueceCarregada();
        // Disabled as well as hidden, so the controls of the other service take no part in the
        // entry.
        for (QWidget* w : {static_cast<QWidget*>(chkBarras), static_cast<QWidget*>(chkPix),
                           static_cast<QWidget*>(chkSegmentoB), static_cast<QWidget*>(txtPagamento),
                           static_cast<QWidget*>(lblDescPagamento)}) {
            w->setVisible(!cob);
            w->setEnabled(!cob);
        }
        for (QRadioButton* o : optBarras) o->setVisible(!cob);
        for (QRadioButton* o : optPix) o->setVisible(!cob);
        for (QCheckBox* b : {chkDesconto, chkCaucao, chkGarantia}) {
            b->setVisible(cob);
            b->setEnabled(cob);
        }
        lblExt->setText(cob ? u("Carteira Ext.") : u("Cod. Compensação"));
        lblOperacao->setText(cob ? u("Dias p/ Reg. de Baixa em Banco") : u("Tipo Operação e Tipo Pagamento Padrão"));
        // Two digits of days for a wallet, one character of operation type for a payment form.
        // Lowering the limit cuts the text already there: "30" would become "3".
        txtOperacao->setMaxLength(cob ? 2 : 1);
        if (cob && txtOperacao->text().trimmed().isEmpty()) txtOperacao->setText("0");
        // Skipped while validating, since valida calls this method too and the operation type
        // typed has to reach escreve.
        if (!cob && !validando()) txtOperacao->clear();
        setDica(txtDescricao, cob ? u("Informe a descrição da Carteira de Cobrança, de acordo com as normas do banco "
                                      "selecionado")
                                  : u("Informe a descrição do Tipo de Pagamento, de acordo com as normas do banco "
                                      "selecionado"));
        setDica(txtExt, cob ? u("Informe o código da carteira para EDI se necessário.")
                            : u("Informe o código de compensação para EDI se necessário."));
        setDica(txtOperacao, cob ? u("Informe o número de Dias p/ Reg. de Baixa em Banco.")
                                 : u("Informe o Tipo de Operação. F2 - Consulta Tipos de Operação."));
        return true;
    }

    // The service comes first because it names the table. The code is normalised by the rules of
    // that service before the lookup, and the result stays in the field as the key that escreve
    // uses.
    bool verificaCodigo() {
        if (tabela_.isEmpty()) return Aviso(u("Tipo de Movimento Inválido"), txtServico);
        if (txtCodigo->text().trimmed().isEmpty())
            return Aviso(u("Código de Carteira/Forma de Pagamento inválido"), txtCodigo);
        txtCodigo->setText(bancos::CodigoCarteira(txtCodigo->text(), cobranca()));
        return leChave("SELECT * FROM " + tabela_ + " WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?",
                       lblCodigo, txtDescricao);
    }

    // For a wallet the field is a number of days from 0 to 99, and blank becomes 0. For a payment
    // form it is an operation type that has to exist for the bank, and blank is left for
    // verificaPagamento to judge.
    bool verificaOperacao() {
        if (textoCobranca()) {
            if (txtOperacao->text().trimmed().isEmpty()) {
                txtOperacao->setText("0");
                avanca(chkDesconto);
                return true;
            }
            const QString t = txtOperacao->text().trimmed();
            // The digits test comes first, so toInt sees digits only: "7" passes, while "1a" and
            // "-1" are refused.
            if (!SoNumeros(t) || t.toInt() > 99)
                return Aviso(u("Número de dias inválido, verifique e corrija"), txtOperacao);
            avancaParaGravar();
            return true;
        }
        if (txtOperacao->text().trimmed().isEmpty()) {
            avanca(txtPagamento);
            return true;
        }
        txtOperacao->setText(AjustaLargura(txtOperacao->text(), 1));
        try {
            // It is enough that one payment type of the bank has this operation type; the exact
            // pair is checked in verificaPagamento.
            if (banco()
                    .snapshot("SELECT 1 FROM TipoPagamento WHERE CodigoEmp = ? AND CodigoBanco = ? AND TipoOperacao = ?",
                              {empresa(), codBanco(), txtOperacao->text()})
                    .eof())
                return Aviso(u("Tipo de operação não cadastrado, verifique e corrija"), txtOperacao);
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return false;
        }
        avanca(txtPagamento);
        return true;
    }

    // Operation and payment type go together: both filled and registered as a pair, or both blank.
    // It reads the operation field as it stands, so verificaOperacao has to run before it when
    // saving.
    bool verificaPagamento() {
        lblDescPagamento->clear();
        if (!txtPagamento->text().trimmed().isEmpty()) {
            txtPagamento->setText(AjustaLargura(SemAspas(txtPagamento->text()), 2));
            db::Recordset rs;
            try {
                rs = banco().snapshot("SELECT Descricao FROM TipoPagamento WHERE CodigoEmp = ? AND CodigoBanco = ? "
                                      "AND TipoOperacao = ? AND TipoPagamento = ?",
                                      {empresa(), codBanco(), AjustaLargura(txtOperacao->text(), 1),
                                       txtPagamento->text()});
            } catch (const std::exception& e) {
                if (FalhaLeitura(e)) return false;
            }
            // The pair is what was not found, so the focus goes back to its first half, the
            // operation type.
            if (rs.eof()) return Aviso(u("Tipo de pagamento não cadastrado, verifique e corrija"), txtOperacao);
            lblDescPagamento->setText(SemBrancosFinais(rs["Descricao"].toString()));
        } else if (!txtOperacao->text().trimmed().isEmpty()) {
            // An operation type without a payment type is half a pair and is refused.
            return Aviso(u("Código de Tipo de Pagamento inválido para Tipo de Operação informado."), txtPagamento);
        } else {
            // A form with neither keeps blanks of the column widths, one and two characters.
            txtOperacao->setText(" ");
            txtPagamento->setText("  ");
        }
        avanca(chkBarras);
        return true;
    }

    // A payment form is a bar-code payment, a PIX payment, or neither.
    void caixaModalidade(QCheckBox* b) {
        QCheckBox* outra = b == chkBarras ? chkPix : chkBarras;
        // The box just ticked gives way: it is unticked again and the other keeps its tick. The
        // method then goes on, so the options of the refused box are disabled below.
        if (b->isChecked() && outra->isVisible() && outra->isChecked()) {
            msgBox(u("Não existem tipos de pagamentos para as duas modalidades (Código de Barras e PIX), verifique e "
                     "corrija."));
            b->setChecked(false);
        }
        const bool barras = b == chkBarras;
        QRadioButton* const* opcoes = barras ? optBarras : optPix;
        const int n = barras ? 3 : 2;
        // The options follow their box, so none can be chosen for a way of payment that is not
        // ticked.
        for (int i = 0; i < n; ++i) opcoes[i]->setEnabled(b->isChecked());
        // A ticked box leads to its first option. An unticked one passes the focus along: from bar
        // code to PIX, from PIX to segment B, and to saving when the next box is not shown.
        if (b->isChecked()) opcoes[0]->setFocus();
        else if (barras && chkPix->isVisible()) chkPix->setFocus();
        else if (!barras && chkSegmentoB->isVisible()) chkSegmentoB->setFocus();
        else avancaParaGravar();
    }

    // Turns the boxes and options into the column values, with a refusal text when the combination
    // is not accepted. checkedId gives -1 for a group without a choice, so ValoresForma can meet
    // that value too.
    bancos::ValoresFormaPagamento valores() const {
        return bancos::ValoresForma({chkBarras->isChecked(), grupoBarras->checkedId(), chkPix->isChecked(),
                                     grupoPix->checkedId(), chkSegmentoB->isChecked()});
    }

    // The order matters: the bank is part of the key, trocaServico settles the table, and
    // verificaCodigo looks the code up in it. For a payment form the combination of boxes is
    // judged before the two types, and the operation type before the payment type that depends on
    // it.
    bool valida() override {
        if (!bancoAceito() || !trocaServico() || !verificaCodigo()) return false;
        if (txtDescricao->text().trimmed().isEmpty())
            return Aviso(u("Descrição inválida, não pode estar em branco"), txtDescricao);
        if (!cobranca()) {
            const bancos::ValoresFormaPagamento v = valores();
            // The focus goes to PIX only when it is the one box ticked; with both or neither it
            // goes to the bar code.
            if (!v.recusa.isEmpty()) return Aviso(v.recusa, chkPix->isChecked() && !chkBarras->isChecked() ? chkPix : chkBarras);
            if (!verificaOperacao() || !verificaPagamento()) return false;
        } else if (!verificaOperacao()) {
            return false;
        }
        // Padded at the end, when nothing can be refused any more; escreve takes the texts from
        // the fields as they are.
        txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 30));
        txtExt->setText(AjustaLargura(SemAspas(txtExt->text()), 3));
        return true;
    }

    // Writes to the table of the service applied, with the server's time and the user's
    // registration on each inclusion or change.
    void escreve(Operacao op) override {
        if (op == Operacao::Exclusao) {
            banco().execute("DELETE FROM " + tabela_ + " WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?", chave());
            return;
        }
        // The time comes from the server, so rows saved from different machines share one clock.
        const QDateTime agora = ObtemDataHoraServidor();
        const QString usuario = AjustaLargura(sessao().UsuarioMatricula, 15);
        const auto sn = [](const QCheckBox* b) { return QString(b->isChecked() ? "S" : "N"); };
        if (cobranca()) {
            // The values come first and the three key columns last, in the order of both
            // statements, so one list serves INSERT and UPDATE. A new column has to be added at
            // the same place in all three.
            const db::Params p{txtDescricao->text(), txtExt->text(), txtOperacao->text().trimmed().toInt(),
                               sn(chkDesconto), sn(chkCaucao), sn(chkGarantia), agora, usuario,
                               empresa(), codBanco(), txtCodigo->text()};
            if (op == Operacao::Inclusao)
                banco().execute("INSERT INTO Carteira (Descricao, CarteiraExt, DiasRegMov, Desconto, Caucao, Garantia, "
                                "DataAtual, CodigoMatricula, CodigoEmp, CodigoBanco, Codigo) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                p);
            else
                banco().execute("UPDATE Carteira SET Descricao = ?, CarteiraExt = ?, DiasRegMov = ?, Desconto = ?, "
                                "Caucao = ?, Garantia = ?, DataAtual = ?, CodigoMatricula = ? "
                                "WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?",
                                p);
            return;
        }
        // Computed again from the same controls that valida judged, so the refusal text needs no
        // second look here.
        const bancos::ValoresFormaPagamento v = valores();
        // Ten values and then the three keys, again shared by INSERT and UPDATE. The two types are
        // padded here to one and two characters, the widths used in their lookups.
        const db::Params p{txtDescricao->text(), v.codigoBarras, v.codBarrasBanco, v.segmentoB,
                           AjustaLargura(txtOperacao->text(), 1), AjustaLargura(txtPagamento->text(), 2), v.tipoPix,
                           txtExt->text(), agora, usuario, empresa(), codBanco(), txtCodigo->text()};
        if (op == Operacao::Inclusao)
            banco().execute("INSERT INTO FormaPagamento (Descricao, CodigoBarras, CodBarrasBanco, SEGMENTOB, "
                            "TipoOperacao, TipoPagamento, TipoPIX, CodigoCamComp, DataAtual, Matricula, CodigoEmp, "
                            "CodigoBanco, Codigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            p);
        else
            banco().execute("UPDATE FormaPagamento SET Descricao = ?, CodigoBarras = ?, CodBarrasBanco = ?, "
                            "SEGMENTOB = ?, TipoOperacao = ?, TipoPagamento = ?, TipoPIX = ?, CodigoCamComp = ?, "
                            "DataAtual = ?, Matricula = ? WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?",
                            p);
    }

    // Reads the columns of the service applied; the two tables share only the code and the
    // description here, so the wallet part returns before the payment columns are touched.
    void mostraLinha(const db::Recordset& rs) override {
        txtCodigo->setText(rs["Codigo"].toString());
        txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
        if (cobranca()) {
            txtExt->setText(rs["CarteiraExt"].toString());
            txtOperacao->setText(QString::number(rs["DiasRegMov"].toInt()));
            // Only an exact "N" leaves a box unticked; an empty value shows as ticked. The two
            // boxes below follow the same rule.
            chkDesconto->setChecked(rs["Desconto"].toString() != "N");
            chkCaucao->setChecked(rs["Caucao"].toString() != "N");
            chkGarantia->setChecked(rs["Garantia"].toString() != "N");
            return;
        }
        txtExt->setText(rs["CodigoCamComp"].toString());
        const bool barras = rs["CodigoBarras"].toString() == "1";
        chkBarras->setChecked(barras);
        // Cleared even when the form has no bar code, so that no option of the row shown before
        // remains checked.
        limpaGrupo(grupoBarras);
        for (QRadioButton* o : optBarras) o->setEnabled(barras);
        if (barras) {
            const QString b = rs["CodBarrasBanco"].toString();
            optBarras[b == "B" ? 0 : b == "O" ? 1
                                              : 2]
                ->setChecked(true);
        }
        const QString pix = rs["TipoPIX"].toString();
        // Any text that is not blank ticks the box, but only "Q" and "T" select an option.
        chkPix->setChecked(!pix.trimmed().isEmpty());
        limpaGrupo(grupoPix);
        for (QRadioButton* o : optPix) o->setEnabled(chkPix->isChecked());
        if (pix == "Q") optPix[0]->setChecked(true);
        else if (pix == "T") optPix[1]->setChecked(true);
        chkSegmentoB->setChecked(rs["SEGMENTOB"].toString() == "1");
        txtOperacao->setText(rs["TipoOperacao"].toString());
        txtPagamento->setText(rs["TipoPagamento"].toString());
        // The check is run here for the description of the payment type. The guard has to be in
        // place before the call and lasts to the end of the method.
        EmValidacao v(this);
        verificaPagamento();
    }

    // Empties the entry but keeps the service, so the next code is typed for the same table.
    void limpa() override {
        desabilitaAcoes();
        desmarca(lblCodigo);
        txtCodigo->clear();
        txtDescricao->clear();
        if (txtExt->isVisible()) txtExt->clear();
        for (QCheckBox* b : {chkDesconto, chkCaucao, chkGarantia, chkBarras, chkPix, chkSegmentoB}) b->setChecked(false);
        limpaGrupo(grupoBarras);
        limpaGrupo(grupoPix);
        // Preselects the first bar-code option and the transfer, so a box ticked on a new form
        // already has a choice in its group.
        optBarras[0]->setChecked(true);
        optPix[1]->setChecked(true);
        // A wallet starts with 0 days, a payment form with no operation type.
        txtOperacao->setText(textoCobranca() ? "0" : "");
        txtPagamento->clear();
        lblDescPagamento->clear();
        esqueceCarregada();
        txtCodigo->setFocus();
        mostraBotoesBanco();
    }

    // Walks the table of the service applied, from the code on screen to its nearest neighbour.
    // The code is normalised first because the comparison in the database is between texts:
    // unpadded, "5" would sort after "10".
    void navega(bool anterior) {
        if (tabela_.isEmpty()) {
            Aviso(u("Escolha o tipo de Movimento, não pode estar em branco"), txtServico);
            return;
        }
        txtCodigo->setText(bancos::CodigoCarteira(txtCodigo->text(), cobranca()));
        const QString sql = "SELECT * FROM " + tabela_ + " WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo " +
                            (anterior ? "< ? ORDER BY Codigo DESC" : "> ? ORDER BY Codigo");
        // The second set of parameters starts from the far end: "99" for wallets or "ZZ" for
        // payment forms going back, an empty text going forward.
        caminha(
            sql, {empresa(), codBanco(), txtCodigo->text()},
            {empresa(), codBanco(), anterior ? QString(cobranca() ? "99" : "ZZ") : QString()},
            [this] { txtCodigo->clear(); }, txtCodigo);
    }

private:
    QComboBox* txtServico;
    // txtExt and txtOperacao serve both services under different captions and columns: CarteiraExt
    // and DiasRegMov for a wallet, CodigoCamComp and TipoOperacao for a payment form.
    QLineEdit *txtCodigo, *txtDescricao, *txtExt, *txtOperacao, *txtPagamento;
    QLabel *lblCodigo, *lblExt, *lblOperacao, *lblDescPagamento;
    QCheckBox *chkDesconto, *chkCaucao, *chkGarantia, *chkBarras, *chkPix, *chkSegmentoB;
    QRadioButton* optBarras[3];
    QRadioButton* optPix[2];
    QButtonGroup *grupoBarras, *grupoPix;
    // servico_ is "1" for wallets and "2" for payment forms, and tabela_ the matching table. Both
    // stay empty until the first trocaServico, and an empty tabela_ is what the code check, the
    // walk and F2 test for. They have to change together.
    QString servico_, tabela_;
};

} // namespace

// Gives the window the tab as a PastaBanco; the class itself is not visible outside this unit.
PastaBanco* CriaPastaCarteiras(frmTabBan* ban) { return new PastaCarteiras(ban); }

} // namespace zeko::registers
