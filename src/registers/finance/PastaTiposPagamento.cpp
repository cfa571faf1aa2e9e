// The tab "Tipos de Pagamentos" of the bank window: the bank's payment types
// per operation type, which the payment forms name as their default.
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/finance/frmTabBan.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// The key pair is always read from the fields, not from a stored copy: the fields are brought to
// their stored widths first, and then lookup, writing and browsing build their parameters from
// them. The checks run on Enter and again in valida, so each one also works as a step that moves
// the focus.
class PastaTiposPagamento : public PastaBanco {
public:
    explicit PastaTiposPagamento(frmTabBan* ban) : PastaBanco(ban, "fraTPag") {
        // The values of the key lambda must keep the order of .chaves, because the SQL in
        // verificaPagamento and escreve lists its key conditions in that order. The payment type
        // is taken just as the field holds it, so it must already have been brought to width 2, as
        // verificaPagamento and navega do.
        defineRegistro({.tabela = "TipoPagamento",
                        .chaves = {"CodigoEmp", "CodigoBanco", "TipoOperacao", "TipoPagamento"},
                        .chave =
                            [this] {
                                return db::Params{empresa(), codBanco(), AjustaLargura(txtOperacao->text(), 1),
                                                  txtPagamento->text()};
                            },
                        .mostraAtual = [this] { verificaPagamento(); }});
        const CamposMontados c = MontaCampos(
            this, lay_, 0,
            {{.nome = "txtTipoOperação", .rotulo = "Tipo Operação", .largura = 1, .dica = "Informe o Tipo de Operação. F2 - Consulta Tipos de Operação", .nomeRotulo = "lblTipoOperação"},
             {.nome = "txtTipoPagamento", .rotulo = "Tipo de Pagamento", .largura = 2, .dica = "Código do Tipo de Pagamento. F2 - Consulta Tipos de Pagamento", .nomeRotulo = "lblTipoPagamento"},
             {.nome = "txtDescriçãoTipoPagamento", .rotulo = "Descrição", .largura = 30, .dica = "Descrição do Tipo de Pagamento (até 30 caracteres)"}});
        // Fields are found by these object names, which must match the ones given to MontaCampos
        // letter for letter, accents included. The lambdas above and below use the pointers set
        // here, so none of them may run before this call.
        Liga(c, &txtOperacao, "txtTipoOperação", &lblOperacao, "lblTipoOperação", &txtPagamento, "txtTipoPagamento",
             &lblPagamento, "lblTipoPagamento", &txtDescricao, "txtDescriçãoTipoPagamento");
        auto* botoes = new QGridLayout;
        // The buttons span three columns in row c.linha. The stretch on the row after it and on
        // column 2 takes up the spare space, so the fields stay together at the top left.
        lay_->addLayout(botoes, c.linha, 0, 1, 3);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir um Tipo de Pagamento no cadastro",
                    .dicaAlterar = "Alterar os dados de um Tipo de Pagamento no cadastro",
                    .dicaExcluir = "Excluir os dados de um Tipo de Pagamento do cadastro",
                    .navegacao = true,
                    .porLinha = 7,
                    .sufixo = "TPag"});
        cmdProximo->setObjectName("cmdProximoTPag");
        lay_->setRowStretch(c.linha + 1, 1);
        lay_->setColumnStretch(2, 1);
        // The argument of navega means "previous", so the first callback walks backwards and the
        // second forwards.
        navegacaoPropria([this] { navega(true); }, [this] { navega(false); });

        aoEnter(txtOperacao, [this] { return verificaOperacao(); });
        aoEnter(txtPagamento, [this] { return verificaPagamento(); });
        // Enter on the description goes on towards saving only if the operation type was accepted,
        // which the mark on its label records; otherwise the user is sent back to that field.
        // limpa removes the mark, so a cleared form starts again from the operation type.
        aoEnter(txtDescricao, [this] {
            if (!marcado(lblOperacao)) txtOperacao->setFocus();
            else avancaParaGravar();
            return false;
        });
        ui::TiraAspasAoSair({txtDescricao});
        pickersTipoPagamento(txtOperacao, txtPagamento);
    }

protected:
    // Besides checking, this rewrites the field at width 1, marks the label and moves the focus to
    // the payment type. The same happens when valida calls it.
    bool verificaOperacao() {
        if (txtOperacao->text().trimmed().isEmpty()) return Aviso(u("Tipo de Operação inválido."), txtOperacao);
        txtOperacao->setText(AjustaLargura(txtOperacao->text(), 1));
        marca(lblOperacao);
        avanca(txtPagamento);
        return true;
    }

    bool verificaPagamento() {
        if (txtPagamento->text().trimmed().isEmpty())
            return Aviso(u("Código de Tipo de Pagamento inválido."), txtPagamento);
        // The field is rewritten before leChave because the key lambda takes its text unchanged; a
        // code of another width would not match the stored one.
        txtPagamento->setText(AjustaLargura(SemAspas(txtPagamento->text()), 2));
        return leChave("SELECT * FROM TipoPagamento WHERE CodigoEmp = ? AND CodigoBanco = ? "
                       "AND TipoOperacao = ? AND TipoPagamento = ?",
                       lblPagamento, txtDescricao);
    }

    // The key columns are shown as stored, so a key built from the fields matches the row again.
    // Only the description loses its trailing blanks, and valida brings it back to 30 characters.
    void mostraLinha(const db::Recordset& rs) override {
        txtOperacao->setText(rs["TipoOperacao"].toString());
        txtPagamento->setText(rs["TipoPagamento"].toString());
        txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
    }

    bool valida() override {
        // The checks stop at the first refusal, so the user sees one message at a time, in the
        // order bank, operation type, payment type.
        bool ok = bancoAceito() && verificaOperacao() && verificaPagamento();
        if (ok && txtDescricao->text().trimmed().isEmpty())
            ok = Aviso(u("Descrição inválida, não pode estar em branco"), txtDescricao);
        // This also runs after a refusal. A blank description is still caught on the next attempt,
        // because the test above trims the text.
        txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 30));
        return ok;
    }

    // A pair a payment form names as its default is kept by the database.
    void escreve(Operacao op) override {
        // Taken once, so that each statement uses the same key: k[0] company, k[1] bank, k[2]
        // operation type, k[3] payment type. An update changes the description only; a different
        // pair is a different row.
        const db::Params k = chave();
        if (op == Operacao::Exclusao)
            banco().execute("DELETE FROM TipoPagamento WHERE CodigoEmp = ? AND CodigoBanco = ? AND TipoOperacao = ? "
                            "AND TipoPagamento = ?",
                            k);
        else if (op == Operacao::Inclusao)
            banco().execute("INSERT INTO TipoPagamento (CodigoEmp, CodigoBanco, TipoOperacao, TipoPagamento, Descricao) "
                            "VALUES (?, ?, ?, ?, ?)",
                            {k[0], k[1], k[2], k[3], txtDescricao->text()});
        else
            banco().execute("UPDATE TipoPagamento SET Descricao = ? WHERE CodigoEmp = ? AND CodigoBanco = ? "
                            "AND TipoOperacao = ? AND TipoPagamento = ?",
                            {txtDescricao->text(), k[0], k[1], k[2], k[3]});
    }

    void limpa() override {
        desabilitaAcoes();
        desmarca(lblOperacao);
        desmarca(lblPagamento);
        for (QLineEdit* e : {txtOperacao, txtPagamento, txtDescricao}) e->clear();
        esqueceCarregada();
        txtOperacao->setFocus();
        mostraBotoesBanco();
    }

    // The pairs in the order operation type, payment type.
    void navega(bool anterior) {
        // Both parts are brought to their stored widths first, since the queries compare them as
        // text with the columns.
        txtOperacao->setText(AjustaLargura(txtOperacao->text(), 1));
        txtPagamento->setText(AjustaLargura(SemAspas(txtPagamento->text()), 2));
        // The pair is compared as a whole: a row follows if its operation type is greater, or if
        // that is equal and its payment type is greater. From 2/05 the next row is 2/06 if it
        // exists, and otherwise the first one of operation type 3. The ORDER BY must run in the
        // same direction as the comparison, so that the nearest row comes first.
        const QString sql = anterior ? "SELECT * FROM TipoPagamento WHERE CodigoEmp = ? AND CodigoBanco = ? AND "
                                       "(TipoOperacao < ? OR (TipoOperacao = ? AND TipoPagamento < ?)) "
                                       "ORDER BY TipoOperacao DESC, TipoPagamento DESC"
                                     : "SELECT * FROM TipoPagamento WHERE CodigoEmp = ? AND CodigoBanco = ? AND "
                                       "(TipoOperacao > ? OR (TipoOperacao = ? AND TipoPagamento > ?)) "
                                       "ORDER BY TipoOperacao, TipoPagamento";
        const QString op = txtOperacao->text(), pag = txtPagamento->text();
        // The operation type is passed twice because the condition names it twice. Both parameter
        // sets must fit the same five placeholders; with Z, Z, ZZ the descending query begins at
        // the highest pair below Z/ZZ.
        caminha(
            sql, {empresa(), codBanco(), op, op, pag},
            anterior ? db::Params{empresa(), codBanco(), "Z", "Z", "ZZ"}
                     : db::Params{empresa(), codBanco(), QString(), QString(), QString()},
            [this] {
                txtOperacao->clear();
                txtPagamento->clear();
            },
            txtOperacao);
    }

private:
    QLineEdit *txtOperacao, *txtPagamento, *txtDescricao;
    QLabel *lblOperacao, *lblPagamento;
};

} // namespace

// The class is local to its source file, so other code creates the tab through this function and
// handles it as a PastaBanco.
PastaBanco* CriaPastaTiposPagamento(frmTabBan* ban) { return new PastaTiposPagamento(ban); }

} // namespace zeko::registers
