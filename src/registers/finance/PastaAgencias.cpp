// The tab "Agências" of the bank window: the bank's agencies, the bank's
// default agency and the agency of the parties' advance accounts.
#include "common/Bancos.h"
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/VerificaDocumentos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"
#include "registers/finance/RegrasBanco.h"
#include "registers/finance/frmTabBan.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Edits one agency of the current bank and, with it, two defaults kept outside the agency's row:
// the bank's default agency and the company's advance account. verificaCodigo normalises the code
// and reads the row, mostraLinha fills the fields and both boxes, and valida refuses a change of
// the advance role that is not allowed. escreve then writes the row first and the defaults after
// it, and aposGravar shows the warning that escreve could only record. The saved keys come from
// the text of the code field, so it has to stay padded.
class PastaAgencias : public PastaBanco {
public:
    explicit PastaAgencias(frmTabBan* ban) : PastaBanco(ban, "fraAgência") {
        // The key values stand in the order of the placeholders in the queries of verificaCodigo
        // and of the deletion: company, bank, agency.
        defineRegistro({.tabela = "Agencia",
                        .chaves = {"CodigoEmp", "CodigoBanco", "Codigo"},
                        .chave = [this] { return db::Params{empresa(), codBanco(), txtCodigo->text()}; },
                        .mostraAtual = [this] { verificaCodigo(); }});
        // An entry without a label goes in column 2, beside the field before it: each extension
        // sits next to its number.
        const CamposMontados c = MontaCampos(
            this, lay_, 0,
            {{.nome = "txtCódigoAgência", .rotulo = "Código da Agência", .largura = 10, .dica = "Informe o Número do Agência (até 10 caracteres). F2- Consulta Agências ", .nomeRotulo = "lblCódigoAgência"},
             {.nome = "txtNomeAgência", .rotulo = "Nome", .largura = 30, .dica = "Nome da Agência (até 30 caracteres)"},
             {.nome = "txtGerente", .rotulo = "Gerente", .largura = 30, .dica = "Nome do Gerente da Agência (Até 30 caracteres)"},
             {.nome = "txtTelefone", .rotulo = "Telefone/Ramal", .largura = 10, .dica = "Número do Telefone da Agência para contato com o Gerente", .tipo = TipoCampo::Telefone},
             {.nome = "txtRamal", .rotulo = nullptr, .largura = 4, .dica = "Número do Ramal do Telefone da Agência para contato com o Gerente (até 4 caracteres)", .tipo = TipoCampo::Digitos, .coluna = 2},
             {.nome = "txtTelefone_2", .rotulo = "Celular/Ramal", .largura = 11, .dica = "Número do celular da Agência para contato com o Gerente", .tipo = TipoCampo::Telefone, .mascara = "(##) #####-####"},
             {.nome = "txtRamal_2", .rotulo = nullptr, .largura = 4, .dica = "Número do Ramal do celular da Agência para contato com o Gerente (até 4 caracteres)", .tipo = TipoCampo::Digitos, .coluna = 2},
             {.nome = "txtFax", .rotulo = "Fax/Ramal", .largura = 10, .dica = "Número do Telefone da Agência usado para FAX", .tipo = TipoCampo::Telefone},
             {.nome = "txtRamal_Fax", .rotulo = nullptr, .largura = 4, .dica = "Número do Ramal do Telefone de FAX da Agência (até 4 caracteres)", .tipo = TipoCampo::Digitos, .coluna = 2}});
        // The names here have to match those given to MontaCampos above, letter by letter, accents
        // included.
        Liga(c, &txtCodigo, "txtCódigoAgência", &lblCodigo, "lblCódigoAgência", &txtNome, "txtNomeAgência",
             &txtGerente, "txtGerente", &txtTelefone, "txtTelefone", &txtRamal, "txtRamal",
             &txtCelular, "txtTelefone_2", &txtRamalCelular, "txtRamal_2", &txtFax, "txtFax",
             &txtRamalFax, "txtRamal_Fax");
        chkPadraoBanco = new QCheckBox(u("Agência Padrão do Banco"), this);
        chkPadraoBanco->setObjectName(u("chkPadrãoAgenciaBanco"));
        chkPadraoADT = new QCheckBox(u("Agência Padrão para Contas de Adiantamento de Empresas"), this);
        chkPadraoADT->setObjectName(u("chkPadrãoADT"));
        setDica(chkPadraoADT, u("Marque para tornar esta a Agência padrão para Adiantamento de Empresas."));
        lay_->addWidget(chkPadraoBanco, 0, 3);
        lay_->addWidget(chkPadraoADT, 1, 3);
        auto* botoes = new QGridLayout;
        lay_->addLayout(botoes, c.linha, 0, 1, 4);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir uma nova Agência no cadastro",
                    .dicaAlterar = "Alterar os dados de uma Agência no cadastro",
                    .dicaExcluir = "Excluir os dados de uma Agência do cadastro",
                    .navegacao = true,
                    .porLinha = 7,
                    .sufixo = "Agência"});
        // The walk's "next" is spelled apart from the others.
        cmdProximo->setObjectName("cmdPróximoAgencia");
        lay_->setRowStretch(c.linha + 1, 1);
        lay_->setColumnStretch(3, 1);
        // The tab brings its own walk, which starts from a padded code, and its own deletion,
        // which checks the advance role before asking.
        navegacaoPropria([this] { navega(true); }, [this] { navega(false); });
        exclusaoPropria([this] { exclui(); });

        aoEnter(txtCodigo, [this] { return verificaCodigo(); });
        // The last field leads on to saving only once the code has been accepted, which the mark
        // on lblCodigo shows; otherwise the user is sent back to the code.
        aoEnter(txtRamalFax, [this] {
            if (!marcado(lblCodigo)) txtCodigo->setFocus();
            else avancaParaGravar();
            return false;
        });
        for (QLineEdit* e : {txtNome, txtGerente, txtTelefone, txtRamal, txtCelular, txtRamalCelular, txtFax})
            aoEnter(e);
        ui::TiraAspasAoSair({txtNome, txtGerente});
        aoF2(txtCodigo, [this] {
            db::Params p;
            AbrePicker(txtCodigo, "frmGridAll", u("Selecione uma Agência"), ui::ListaAgencias(empresa(), codBanco(), p),
                       p);
        });
    }

protected:
    // Pads the code to the ten characters of the column before the lookup: "123" becomes "123" and
    // seven blanks. The padded text stays in the field, where the comparisons and the writes of
    // this class take it from.
    bool verificaCodigo() {
        if (txtCodigo->text().trimmed().isEmpty()) return Aviso(u("Número de Agência inválido"), txtCodigo);
        txtCodigo->setText(AjustaLargura(SemAspas(txtCodigo->text()), 10));
        return leChave("SELECT * FROM Agencia WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?", lblCodigo,
                       txtNome);
    }

    void mostraLinha(const db::Recordset& rs) override {
        // The code is shown as stored, unlike the name and the numbers, which lose their blanks
        // for display.
        txtCodigo->setText(rs["Codigo"].toString());
        txtNome->setText(SemBrancosFinais(rs["Nome"].toString()));
        txtGerente->setText(SemBrancosFinais(rs["GERENTE"].toString()));
        txtTelefone->setText(rs["TELEFONE"].toString().trimmed());
        txtRamal->setText(rs["RAMAL"].toString().trimmed());
        txtCelular->setText(rs["CELULAR"].toString().trimmed());
        txtRamalCelular->setText(rs["RAMALC"].toString().trimmed());
        txtFax->setText(rs["FAX"].toString().trimmed());
        txtRamalFax->setText(rs["RAMALFAX"].toString().trimmed());
        // Both sides are trimmed, so padding does not matter; without a value the box is unticked.
        const Descricao padrao = Mostrado(ObtemAgenciaBanco(empresa(), codBanco()));
        chkPadraoBanco->setChecked(padrao && padrao->trimmed() == txtCodigo->text().trimmed());
        // Holding the agency is not enough for the tick: the advance default has to name this
        // bank, this agency and the company's own account. If the default points to another
        // account of the same agency, the box stays empty.
        const db::Recordset ad = banco().snapshot(
            "SELECT CodigoBanco, CodigoAgencia, CodigoConta FROM ContaPadrao WHERE CodigoEmp = ? AND Tipo = 'AD'",
            {empresa()});
        // Ticked only for the advance agency: a box left ticked would move the default on the next save.
        chkPadraoADT->setChecked(!ad.eof() && ad["CodigoBanco"].toString() == codBanco() &&
                                 AjustaLargura(ad["CodigoAgencia"].toString(), 10) == AjustaLargura(txtCodigo->text(), 10) &&
                                 AjustaLargura(ad["CodigoConta"].toString(), 12) == contaPropria());
    }

    // The bank is checked before the agency, because the agency is looked up under codBanco(). The
    // name and manager are padded to their columns even after a refusal, so the fields may show
    // trailing blanks then.
    bool valida() override {
        bool ok = bancoAceito() && verificaCodigo();
        if (ok && txtNome->text().trimmed().isEmpty())
            ok = Aviso(u("Nome inválido, não pode estar em branco"), txtNome);
        txtNome->setText(AjustaLargura(SemAspas(txtNome->text()), 30));
        txtGerente->setText(AjustaLargura(SemAspas(txtGerente->text()), 30));
        if (!ok) return false;
        // "IN": the agency is to be (or stay) the advance agency; "EX": it is not.
        if (operacao() == Operacao::Inclusao && !chkPadraoADT->isChecked()) return true;
        // Negated because recusaAdiantamento answers true when the operation must stop.
        return !recusaAdiantamento(chkPadraoADT->isChecked());
    }

    // Refused (box shown) while the advance agency that would lose its role holds
    // movements or more accounts than the company's own.
    bool recusaAdiantamento(bool entra) {
        // No advance agency yet (the first one being marked): no role to lose, nothing to say.
        const Descricao padrao = Mostrado(ObtemContaPadrao(empresa(), "AD"));
        // Without a value there is no telling who holds the role, so the operation is refused
        // rather than let through.
        if (!padrao) return true;
        if (*padrao == SemContaPadrao) return false;
        const Descricao ad = Mostrado(ObtemContaAdiantamentoCFT(empresa(), sessao().EmpresaTipoCFT, sessao().EmpresaCodigoCFT));
        if (!ad) return true;
        // An empty answer means there is no advance account to compare with, so no role can be
        // lost.
        if (ad->isEmpty()) return false;
        // The text starts with three characters of bank, followed by ten of agency: "0011234"
        // gives bank "001" and agency "1234", which is padded back to ten.
        const QString adBanco = ad->mid(0, 3), adAgencia = AjustaLargura(ad->mid(3, 10), 10);
        // Compares thirteen characters, bank and agency joined, so the code in the field has to be
        // padded already.
        const bool estaE = codBanco() + txtCodigo->text() == adBanco + adAgencia;
        // Nothing changes when a ticked agency already holds the role, or an unticked one does
        // not. If agency 0002 is ticked while 0001 holds it, entra is true and estaE false, and it
        // is 0001, the one about to lose the role, that gets checked below.
        if (entra == estaE) return false;
        QString recusa;
        // A failed read counts as a refusal once its box is shown: the role must not move on an
        // unanswered check.
        try {
            recusa = bancos::RecusaAgenciaAdiantamento(banco(), empresa(), adBanco, adAgencia);
        } catch (const std::exception& e) {
            MostraErro(e);
            return true;
        }
        if (recusa.isEmpty()) return false;
        msgBox(recusa);
        return true;
    }

    // The account code is derived from the type and code of the company's own party record, so it
    // is the same whatever agency is shown.
    QString contaPropria() const {
        return bancos::ContaPropria(sessao().EmpresaTipoCFT, sessao().EmpresaCodigoCFT);
    }

    // The full key of the company's own account at the agency on screen, used for creating it and
    // for setting or removing the default.
    bancos::ContaBancaria adiantamento() const { return {empresa(), codBanco(), txtCodigo->text(), contaPropria()}; }

    // Writes the agency before the defaults that name it, and on a deletion clears those defaults
    // before the row goes. The flag is reset first so that an earlier save cannot trigger the
    // warning of this one.
    void escreve(Operacao op) override {
        semPartePropria_ = false;
        db::Database& db = banco();
        if (op == Operacao::Exclusao) {
            // The defaults naming the agency go with it, or stay when the database refuses it.
            bancos::ExcluiPadroesAgencia(db, empresa(), codBanco(), txtCodigo->text());
            db.execute("DELETE FROM Agencia WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?", chave());
            return;
        }
        // Telephone and fax ask for ten digits and add a blank, the cell number asks for eleven,
        // so the blank stands where the cell number has its extra digit.
        const QString telefone = bancos::NumeroFone(DigitosCampo(txtTelefone), 10) + " ";
        const QString celular = bancos::NumeroFone(DigitosCampo(txtCelular), 11);
        const QString fax = bancos::NumeroFone(DigitosCampo(txtFax), 10) + " ";
        const QString ramal = bancos::NumeroFone(txtRamal->text(), 4);
        const QString ramalC = bancos::NumeroFone(txtRamalCelular->text(), 4);
        const QString ramalFax = bancos::NumeroFone(txtRamalFax->text(), 4);
        // CONTAAGENCIA is set to twelve blanks only on inclusion; an update leaves the stored
        // value alone.
        if (op == Operacao::Inclusao)
            db.execute("INSERT INTO Agencia (CodigoEmp, CodigoBanco, Codigo, Nome, GERENTE, TELEFONE, RAMAL, CELULAR, "
                       "RAMALC, FAX, RAMALFAX, CONTAAGENCIA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {empresa(), codBanco(), txtCodigo->text(), txtNome->text(), txtGerente->text(), telefone, ramal,
                        celular, ramalC, fax, ramalFax, QString(12, ' ')});
        else
            db.execute("UPDATE Agencia SET Nome = ?, GERENTE = ?, TELEFONE = ?, RAMAL = ?, CELULAR = ?, RAMALC = ?, "
                       "FAX = ?, RAMALFAX = ? WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?",
                       {txtNome->text(), txtGerente->text(), telefone, ramal, celular, ramalC, fax, ramalFax, empresa(),
                        codBanco(), txtCodigo->text()});
        // Called with the box either way, so that unticking it also reaches the stored default.
        bancos::GravaAgenciaPadrao(db, empresa(), codBanco(), txtCodigo->text(), chkPadraoBanco->isChecked());
        // The own account has to exist before it can become the default. If it cannot be created,
        // the agency is still written and the flag leaves the warning to aposGravar. An unticked
        // box passes false on a change, and an inclusion left unticked touches no advance default.
        if (chkPadraoADT->isChecked()) {
            if (bancos::CriaContaPropria(db, adiantamento(), sessao().EmpresaTipoCFT, sessao().EmpresaCodigoCFT,
                                         sessao().UsuarioMatricula))
                bancos::GravaContaPadrao(db, "AD", adiantamento(), true);
            else
                semPartePropria_ = true;
        } else if (op == Operacao::Alteracao) {
            bancos::GravaContaPadrao(db, "AD", adiantamento(), false);
        }
    }

    // The warning appears only if the save went through; the flag is dropped in both cases, before
    // the base class does its own part.
    void aposGravar(Operacao op, bool gravou) override {
        if (gravou && semPartePropria_)
            msgBox(u("Verifique a Empresa padrão cadastrada."), MsgButtons::Ok, MsgIcon::Exclamation);
        semPartePropria_ = false;
        PastaBanco::aposGravar(op, gravou);
    }

    // Passing false asks whether the agency may stop being the advance agency, which is what a
    // deletion amounts to. The check comes before the questions, so the user does not confirm
    // something that is then refused.
    void exclui() {
        if (recusaAdiantamento(false)) {
            ban_->focaCodigo();
            return;
        }
        // The second question comes only when the advance box is ticked and the first was answered
        // yes; a no to either sends the focus back to the bank's code without deleting.
        if (!confirma(u("A Agência será excluída.\n\rConfirma a exclusão? ")) ||
            (chkPadraoADT->isChecked() &&
             !confirma(u("A Agência que será excluída é \n\rpadrão do sistema.\n\rConfirma a exclusão? "), true))) {
            ban_->focaCodigo();
            return;
        }
        grava(Operacao::Exclusao);
    }

    void limpa() override {
        desabilitaAcoes();
        desmarca(lblCodigo);
        for (QLineEdit* e : {txtCodigo, txtNome, txtGerente, txtTelefone, txtRamal, txtCelular, txtRamalCelular, txtFax,
                             txtRamalFax})
            e->clear();
        // Every control of the tab: a default changes only when the user ticks it again.
        chkPadraoBanco->setChecked(false);
        chkPadraoADT->setChecked(false);
        // The loaded row is forgotten along with the fields, so the blank form is no longer tied
        // to it.
        esqueceCarregada();
        txtCodigo->setFocus();
        mostraBotoesBanco();
    }

    // Fills the start code up to ten characters with zeros: "12" becomes "1200000000" and an empty
    // field "0000000000", while a code already padded with blanks stays as it is. The order of
    // each query puts the nearest neighbour first. The second set of parameters starts from the
    // far end, ten nines going back and an empty text going forward.
    void navega(bool anterior) {
        const QString de = (txtCodigo->text() + QString(10, '0')).left(10);
        const QString sql = anterior ? "SELECT * FROM Agencia WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo < ? "
                                       "ORDER BY Codigo DESC"
                                     : "SELECT * FROM Agencia WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo > ? "
                                       "ORDER BY Codigo";
        caminha(
            sql, {empresa(), codBanco(), de}, {empresa(), codBanco(), anterior ? QString(10, '9') : QString()},
            [this] { txtCodigo->clear(); }, txtCodigo);
    }

private:
    QLineEdit *txtCodigo, *txtNome, *txtGerente, *txtTelefone, *txtRamal, *txtCelular, *txtRamalCelular, *txtFax,
        *txtRamalFax;
    QLabel* lblCodigo;
    QCheckBox *chkPadraoBanco, *chkPadraoADT;
    // Set by escreve when the company's own account could not be created; read and cleared by
    // aposGravar.
    bool semPartePropria_ = false;
};

} // namespace

// The class is local to this unit, so the window gets it only as a PastaBanco.
PastaBanco* CriaPastaAgencias(frmTabBan* ban) { return new PastaAgencias(ban); }

} // namespace zeko::registers
