// "Parâmetros para Estorno de Títulos em Cheque": the unit, document type,
// application and category with which the payables module credits the bank
// when a payable settled by cheque is reversed; one PARAMPAGCHQ row per
// company.
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/CodigoCadastrado.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmParametro.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/ParametrosPagarCampos.h"
#include "registers/units/PickerMarcado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

// Maintains the single PARAMPAGCHQ row of the session's company, so the form has no key field and
// every statement filters or writes by this code. leParametros fills the four codes and their
// descriptions from the row. Enter then confirms unit, document, application and category in that
// order, because the application is checked against the unit typed before it. valida repeats the
// same four checks before escreve inserts, updates or deletes.
QString empresa() { return sessao().EmpresaCodigo; }

// The document picker preset to the types the document check accepts: positive
// sign, automatic sequence, generic or bank movement.
void AbreDocumentos(QWidget* campo) {
    // The marks only preset the list. A code can also be typed, so the query in verificaDocumento
    // decides, and a change to its conditions has to be matched here.
    ui::AbrePicker(campo, "frmGridDocumento",
                   {.desmarcadas = {"chkSituacao(3)", "chkSituacao(4)", "chkSituacao(7)"},
                    .marcadas = {"CheckTipo(1)", "chkSituacao(8)", "chkSituacao(12)"}});
}

// Supplies the fields, checks and SQL, while FrmParametro provides loading, buttons and the step
// to saving. Each of the four codes has a label beside it that shows its description.
class frmTabPagChq : public ui::FrmParametro {
public:
    explicit frmTabPagChq(QWidget* parent = nullptr) : FrmParametro(parent) {
        setObjectName("frmTabPagChq");
        setCodigoAjuda("114112");
        defineRegistro({.msgExclusao = u("Informações não podem ser excluídas, há registros associados a elas."),
                        .pontoBloqueioExclusao = true});
        setWindowTitle(ui::LegendaJanela(u("Parâmetros para Estorno de Títulos em Cheque")));
        auto* lay = new QGridLayout(this);
        const ui::CamposMontados c = ui::MontaCampos(
            this, lay, 0,
            {{.nome = "txtUnidadeDestino", .rotulo = "Unidade", .largura = 8, .dica = "Informe o Código da Unidade para Classificação do Crédito no Banco. F2- Consulta Unidades "},
             {.nome = "txtDocumentoDestino", .rotulo = "Documento", .largura = 10, .dica = "Informe o Tipo do Documento para criação do Crédito no Banco, deverá ser de seqüência automática. F2 - "
                                                                                           "Consulta Documentos"},
             {.nome = "txtAplicacaoDestino", .rotulo = "Aplicação", .largura = 15, .dica = "Informe o Código da Aplicação para classificação do Crédito no Banco. F2 - Consulta Aplicações"},
             {.nome = "txtCategoriaDestino", .rotulo = "Categoria", .largura = 2, .dica = "Informe uma categoria especifica para Crédito no Banco. F2 - Consulta Categorias"}});
        // Gives the field pointers their first value; the handlers below and leParametros depend
        // on it.
        ui::Liga(c, &txtUnidadeDestino, "txtUnidadeDestino", &txtDocumentoDestino, "txtDocumentoDestino",
                 &txtAplicacaoDestino, "txtAplicacaoDestino", &txtCategoriaDestino, "txtCategoriaDestino");
        // Rows 0 to 3 repeat the order of the fields given to MontaCampos, which starts at row 0.
        // Reordering the fields means renumbering these.
        RotulosDescricao(this, lay,
                         {{&lblUnidadeDestino, "lblUnidadeDestino", 0},
                          {&lblDocumentoDestino, "lblDocumentoDestino", 1},
                          {&lblAplicacaoDestino, "lblAplicacaoDestino", 2},
                          {&lblCategoriaDestino, "lblCategoriaDestino", 3}});
        // A nested grid gives the buttons column widths of their own, independent of the columns
        // of the fields above.
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, c.linha, 0, 1, 3);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir os Parâmetros para Créditos por Estorno de Titulo em Cheque",
                    .dicaAlterar = "Alterar os Parâmetros para Créditos por Estorno de Titulo em Cheque",
                    .dicaExcluir = "Excluir os Parâmetros para Créditos por Estorno de Titulo em Cheque"});
        criaComentario(lay, c.linha + 1, 3);

        aoEnter(txtUnidadeDestino, [this] { return verificaUnidade(); });
        aoEnter(txtDocumentoDestino, [this] { return verificaDocumento(); });
        aoEnter(txtAplicacaoDestino, [this] { return verificaAplicacao(); });
        // The category is the last field, so a confirmed value leads on to saving and not to
        // another field.
        aoEnterFoca(txtCategoriaDestino, [this] {
            if (verificaCategoria()) avancaParaGravar();
        });
        aoF2(txtUnidadeDestino, [this] {
            db::Params p;
            ui::AbrePicker(txtUnidadeDestino, "frmGridAll", u("Selecione uma Unidade de Registro do Crédito no Banco"), ui::ListaUnidades(empresa(), p), p);
        });
        aoF2(txtDocumentoDestino, [this] { AbreDocumentos(txtDocumentoDestino); });
        aoF2(txtAplicacaoDestino, [this] { AbrePickerMarcado(txtAplicacaoDestino, u("frmGridAplicação"), {"CheckTipo(1)"}); });
        aoF2(txtCategoriaDestino, [this] {
            AbrePickerMarcado(txtCategoriaDestino, "frmGridCategoria", {"CheckTipo(2)"});
        });
        // Must come after the fields and labels are bound, since leParametros writes into them.
        CarregaParametros();
        txtUnidadeDestino->setFocus();
    }

protected:
    // Returns whether the company has a row. It writes the stored codes as they are, without
    // running the checks used for typed ones.
    bool leParametros() override {
        const db::Recordset rs = banco().snapshot("SELECT * FROM PARAMPAGCHQ WHERE CodigoEmp = ? ", {empresa()});
        // Without a row the fields keep what they hold (the values just deleted).
        if (rs.eof()) return false;
        txtUnidadeDestino->setText(rs["CodigoUnidade"].toString());
        txtDocumentoDestino->setText(rs["CodigoDocumento"].toString());
        txtAplicacaoDestino->setText(rs["CodigoAplicacao"].toString());
        txtCategoriaDestino->setText(rs["CodigoCategoria"].toString());
        // An absent description blanks the label, so the text of an earlier code does not stay
        // beside the new one.
        auto mostra = [](QLabel* l, const Descricao& d) { l->setText(d ? SemBrancosFinais(*d) : QString()); };
        // The descriptions are looked up directly and not through verificaUnidade and its
        // companions, which would also advance from field to field during a load.
        mostra(lblUnidadeDestino, Mostrado(ObtemDescricaoUnidade(empresa(), txtUnidadeDestino->text(), "N")));
        mostra(lblDocumentoDestino, Mostrado(ObtemDescricaoDocumento(empresa(), txtDocumentoDestino->text())));
        mostra(lblAplicacaoDestino, Mostrado(ObtemDescricaoAplicacao(txtAplicacaoDestino->text(), "N")));
        mostra(lblCategoriaDestino, Mostrado(ObtemDescricaoCategoria(txtCategoriaDestino->text())));
        return true;
    }
    QWidget* primeiroCampo() const override { return txtUnidadeDestino; }

    // The labels need clearing of their own, because emptying a field from code does not run the
    // Enter check that would refresh them.
    void limpa() override {
        for (QLineEdit* e : {txtUnidadeDestino, txtDocumentoDestino, txtAplicacaoDestino, txtCategoriaDestino}) e->clear();
        for (QLabel* l : {lblUnidadeDestino, lblDocumentoDestino, lblAplicacaoDestino, lblCategoriaDestino}) l->clear();
        FrmParametro::limpa();
    }

    void aposGravar(ui::Operacao, bool gravou) override { recarregaSeGravou(gravou); }

    // Repeats the checks because a field can be changed and left without Enter. Evaluation stops
    // at the first refusal, and the unit comes first because verificaAplicacao reads it.
    bool valida() override {
        return verificaUnidade() && verificaDocumento() && verificaAplicacao() && verificaCategoria();
    }

    void escreve(ui::Operacao op) override {
        db::Database& db = banco();
        // Exclusion needs only the company, so it leaves before the field values are gathered.
        if (op == ui::Operacao::Exclusao) {
            db.execute("DELETE FROM PARAMPAGCHQ WHERE CodigoEmp = ?", {empresa()});
            return;
        }
        // One list serves both statements. The company stands last because it is the seventh
        // column of the INSERT and the WHERE value of the UPDATE, whose six SET columns follow the
        // same order. A new column has to go into the list and both statements at the same
        // position.
        db::Params v{txtUnidadeDestino->text(), txtDocumentoDestino->text(), txtAplicacaoDestino->text(),
                     txtCategoriaDestino->text(), ui::HojeServidor(), sessao().UsuarioMatricula, empresa()};
        if (op == ui::Operacao::Inclusao)
            db.execute("INSERT INTO PARAMPAGCHQ (CodigoUnidade, CodigoDocumento, CodigoAplicacao, CodigoCategoria, "
                       "DataAtual, CodigoMatricula, CodigoEmp) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       v);
        else
            db.execute("UPDATE PARAMPAGCHQ SET CodigoUnidade = ?, CodigoDocumento = ?, CodigoAplicacao = ?, "
                       "CodigoCategoria = ?, DataAtual = ?, CodigoMatricula = ? WHERE CodigoEmp = ?",
                       v);
    }

private:
    // The unit's text is also an input of verificaAplicacao, so the focus moves on only after the
    // unit is confirmed.
    bool verificaUnidade() {
        if (!ConfereUnidadePagar(txtUnidadeDestino, lblUnidadeDestino,
                                 u("Unidade não cadastrada no destino. Verifique e corrija")))
            return false;
        avanca(txtDocumentoDestino);
        return true;
    }

    // Only a positive, generic or bank-movement type of automatic sequence
    // creates the credit.
    bool verificaDocumento() {
        // Sign, type and sequence are conditions of the query itself, so a document that exists
        // but does not meet them finds no row, just like an unknown code. RTRIM on both sides
        // makes trailing blanks irrelevant, and the values come in the order of the marks:
        // company, then code.
        if (!ui::LeCodigoCadastrado({.campo = txtDocumentoDestino,
                                     .descricao = lblDocumentoDestino,
                                     .largura = 10,
                                     .msgBranco = u("Documento inválido. Não pode estar em branco"),
                                     .msgAusente = u("Documento não cadastrado no destino. Verifique e corrija"),
                                     .sql = "SELECT Nome FROM Documento WHERE CodigoEmp = ? AND RTRIM(Codigo) = "
                                            "RTRIM(?) AND Sinal = '1' AND Tipo IN ('1', '4') AND SeqAutomatica = 'S' ",
                                     .valores = [this](const QString& codigo) { return db::Params{empresa(), codigo}; },
                                     .coluna = "Nome"}))
            return false;
        avanca(txtAplicacaoDestino);
        return true;
    }

    // Passes the unit along with the application, so after a change of unit the application has to
    // be confirmed again; valida does so before a write.
    bool verificaAplicacao() {
        if (!ConfereAplicacaoPagar(txtAplicacaoDestino, lblAplicacaoDestino, txtUnidadeDestino->text())) return false;
        avanca(txtCategoriaDestino);
        return true;
    }

    // Unlike the other three checks it does not advance, because its callers differ: Enter goes on
    // to saving, while valida only wants the result.
    bool verificaCategoria() { return ConfereCategoriaGrupo(txtCategoriaDestino, lblCategoriaDestino, 'R'); }

    // Left without a value until the constructor binds them, these through Liga and the labels
    // below through RotulosDescricao.
    QLineEdit *txtUnidadeDestino, *txtDocumentoDestino, *txtAplicacaoDestino, *txtCategoriaDestino;
    QLabel *lblUnidadeDestino, *lblDocumentoDestino, *lblAplicacaoDestino, *lblCategoriaDestino;
};

const ui::RegisterForm<frmTabPagChq> registro("frmTabPagChq");

} // namespace
} // namespace zeko::registers
