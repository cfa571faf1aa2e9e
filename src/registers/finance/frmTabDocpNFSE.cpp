// "Códigos para Tipos de Documento de Recebimento": per company, the code the
// service-invoice remittance of a municipality gives a document type of the
// company (a negative generic or registration document).
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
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
#include "registers/finance/AssociacaoMunicipio.h"
#include "registers/finance/CodigosServico.h"
#include "registers/finance/CodigosServicoJanela.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace zeko::ui;
namespace sv = servicos;

// Maintains the DocPNFSE rows of the company in session, where company, document, state and city
// form the key and a two-character remittance code is the value. The fields are checked in key
// order; the municipality closes the key, so its check is the one that looks up the stored row and
// moves on to the code. A row picked in the grid goes through that same check. Deleting and
// walking have their own code here, and both identify a row by its remittance code as well as its
// key. The text fields hold the current record, and the helpers read them afresh at each use.
const QColor Vermelho(Qt::red);
// Widths used both when a field is read and when a stored row is shown, so that both sides of a
// key comparison have the same length.
constexpr int LarguraDocumento = 10, LarguraRemessa = 2;

class frmTabDocpNFSE : public sv::AssociacaoMunicipio {
public:
    explicit frmTabDocpNFSE(QWidget* parent = nullptr) : AssociacaoMunicipio(parent) {
        setObjectName("frmTabDocpNFSE");
        setCodigoAjuda("1141238");
        setWindowTitle(LegendaJanela(u("Códigos para Tipos de Documento de Recebimento")));
        // The names in chaves and the values in chave must stay in the same order: company,
        // document, state, city. Codigo is left out because it is the value an alteration changes,
        // not part of what identifies the row.
        defineRegistro({.tabela = "DocPNFSE",
                        .chaves = {"CodigoEmp", "Documento", "Estado", "Cidade"},
                        .chave = [this] { return db::Params{sessao().EmpresaCodigo, documento(), estado(), cidade()}; },
                        .mostraAtual = [this] { verificaMunicipio(); },
                        .aposGravar =
                            [this](Operacao, bool) {
                                // The grid was filled before the write, so it is read again to
                                // show the new code and date; the cursor then returns to the
                                // document for the next association.
                                carregaGrade();
                                txtDocumento->setFocus();
                            },
                        .pontoBloqueioExclusao = true});
        auto* lay = new QGridLayout(this);
        const CamposMontados c = MontaCampos(
            this, lay, 0,
            {{.nome = "txtDocumento", .rotulo = "Código do Documento", .largura = LarguraDocumento, .dica = "Informe o Código do Documento, F2 - Consulta Documentos", .nomeRotulo = "lblDocumento"},
             {.nome = "txtCódigo", .rotulo = "UF", .largura = 2, .dica = "Sigla da Unidade de Federação, F2 - Consulta UFs.", .nomeRotulo = "lblCódigo"},
             {.nome = "txtMunicipio", .rotulo = "Município", .largura = 30, .dica = "Descrição Abreviada do Município, F2 - Consulta Municípios na UF informada", .nomeRotulo = "lblMunicipio"},
             {.nome = "txtDocPNFSe", .rotulo = "Código", .largura = LarguraRemessa, .dica = "Informe o código para remessa", .nomeRotulo = "lblDocPNFSe"}});
        // Ties the widgets to their pointers by the names given to MontaCampos above, so a name
        // changed there must change here too. The accented "txtCódigo" is the widget's name, while
        // the member is txtCodigo. Nothing may use these pointers before this call.
        Liga(c, &txtDocumento, "txtDocumento", &txtCodigo, "txtCódigo", &txtMunicipio, "txtMunicipio", &txtDocPNFSe,
             "txtDocPNFSe", &lblDocumento, "lblDocumento", &lblCodigo, "lblCódigo", &lblMunicipio, "lblMunicipio");
        criaDescricao(lay, "lblDescDocumento");
        grdconsulta = criaGrade(lay, c.linha, 4,
                                u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
        defineGradeChave(txtDocumento, {txtDocPNFSe});
        // The row returned here is where the comment goes, so buttons added to the bar push the
        // comment down without another change.
        const int fim = criaBotoes(lay, c.linha + 1,
                                   {.dicaIncluir = "Associar um Código a um documento",
                                    .dicaAlterar = "Alterar o código para o documento",
                                    .dicaExcluir = "Excluir uma associação de Código a documento",
                                    .navegacao = true,
                                    .porLinha = 4});
        criaComentario(lay, fim, 4);
        ligaChave();
        aoEnter(txtDocumento, [this] { return verificaDocumento(); });
        aoEnter(txtDocPNFSe, [this] { return verificaRemessa(); });
        aoF2(txtDocumento, [this] { consultaDocumentos(txtDocumento); });
        // F2 on the remittance code is bound to an empty action, as there is no list to choose it
        // from.
        aoF2(txtDocPNFSe, [] {});
        sv::LigaCoresChave(this, {{txtDocumento, lblDocumento}, {txtCodigo, lblCodigo}, {txtMunicipio, lblMunicipio}},
                           [this] { carregaGrade(); });
        // The date column sorts by its hidden twin, ascending first.
        ordem_.defineColunas({{}, {}, {}, {}, {}, {OrdemPor::Numero, 7, true}, {}});
        LigaGrade(
            grdconsulta, this, [this](int coluna) { ordem_.ordena(*grdconsulta, coluna); },
            [this](int r) { escolheLinha(r); });
        // No key has been confirmed when the window opens, so the record buttons start disabled.
        DesabilitaBotoesCadastro(this);
        carregaGrade();
    }

protected:
    // The checks run from left to right and stop at the first that fails. The order matters: the
    // municipality check looks up the row with the document and state already accepted, and the
    // code check ends by moving on to the save.
    bool valida() override {
        return verificaDocumento() && verificaEstado() && verificaMunicipio() && verificaRemessa();
    }

    // Handles inclusion and treats any other operation as an alteration; exclui() issues its own
    // DELETE. In the UPDATE the new values come before the four key values, following the order of
    // the question marks.
    void escreve(Operacao op) override {
        const QString emp = sessao().EmpresaCodigo;
        if (op == Operacao::Inclusao)
            banco().execute("INSERT INTO DocPNFSE (CodigoEmp, Documento, Estado, Cidade, Codigo, DataAtu, "
                            "CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?, ?)",
                            {emp, documento(), estado(), cidade(), remessa(), HojeServidor(), sessao().UsuarioMatricula});
        else
            banco().execute("UPDATE DocPNFSE SET Codigo = ?, DataAtu = ?, CodigoMatricula = ? "
                            "WHERE CodigoEmp = ? AND Documento = ? AND Estado = ? AND Cidade = ?",
                            {remessa(), HojeServidor(), sessao().UsuarioMatricula, emp, documento(), estado(), cidade()});
    }

    void mostraLinha(const db::Recordset& rs) override {
        txtDocumento->setText(AjustaLargura(rs["Documento"].toString(), LarguraDocumento));
        txtCodigo->setText(AjustaLargura(rs["Estado"].toString(), sv::LarguraEstado));
        txtMunicipio->setText(AjustaLargura(rs["Cidade"].toString(), sv::LarguraCidade));
        txtDocPNFSe->setText(AjustaLargura(rs["Codigo"].toString(), LarguraRemessa));
        // This comes after the document field is filled because documento() reads that field; run
        // earlier, it would describe the document shown before. Without a description the label is
        // left empty.
        lblDescricaoChave->setText(Mostrado(ObtemDescricaoDocumento(sessao().EmpresaCodigo, documento())).value_or(QString()));
    }

    void limpa() override {
        limpaChave({lblDocumento, lblCodigo, lblMunicipio}, {txtDocumento, txtCodigo, txtMunicipio, txtDocPNFSe});
    }

private:
    // The document as the table's key expects it, ten characters wide, whatever length was typed.
    // Queries should use this and not the raw text of the field.
    QString documento() const { return AjustaLargura(txtDocumento->text(), LarguraDocumento); }
    QString remessa() const { return AjustaLargura(txtDocPNFSe->text(), LarguraRemessa); }

    // Accepts a document of this company whose Tipo is '1' or '2' and whose Sinal is '2'. One that
    // exists with, say, Tipo '3' yields no row, just like an unknown code, which is why a single
    // message covers both cases.
    bool verificaDocumento() {
        return verificaPrimeira(
            txtDocumento, lblDocumento, LarguraDocumento, "Código de Documento inválido, não pode estar em branco.",
            "SELECT Nome FROM Documento WHERE CodigoEmp = ? AND Codigo = ? AND Tipo IN ('1', '2') AND Sinal = '2'",
            [this] { return db::Params{sessao().EmpresaCodigo, documento()}; },
            "Código de Documento não cadastrado ou não é de registro de documento a pagar, verifique e corrija.");
    }

    // Closes the key: once state and municipality agree, the row for the four key values is looked
    // up. The red label and the move to the code happen after that lookup succeeds. It also serves
    // as mostraAtual and as the last step of picking a grid row.
    bool verificaMunicipio() override {
        if (!sv::ConfereMunicipio(txtCodigo, txtMunicipio)) return false;
        if (!leChave("SELECT * FROM DocPNFSE WHERE CodigoEmp = ? AND Documento = ? AND Estado = ? AND Cidade = ?",
                     chave()))
            return false;
        DefineCorTexto(lblMunicipio, Vermelho);
        avanca(txtDocPNFSe);
        return true;
    }

    bool verificaRemessa() {
        if (txtDocPNFSe->text().trimmed().isEmpty())
            return Aviso(u("Código inválido, deverá ser informado."), txtDocPNFSe);
        // Quotes are taken out before the width is set, so the two characters are counted on what
        // remains.
        txtDocPNFSe->setText(AjustaLargura(SemAspas(txtDocPNFSe->text()), LarguraRemessa));
        avancaParaGravar();
        return true;
    }

    // The document picker preset to the negative generic and registration documents.
    static void consultaDocumentos(QWidget* campo) {
        // The preset narrows the list on opening; a document chosen here still has to pass
        // verificaDocumento() when the record is validated.
        AbrePicker(campo, "frmGridDocumento",
                   {.desmarcadas = {"chkSituacao(4)", "chkSituacao(7)"},
                    .marcadas = {"CheckTipo(2)", "chkSituacao(8)", "chkSituacao(9)"}});
    }

    // "&Excluir": the row of the four fields, code included, with no question.
    void exclui() override {
        // The code on screen is part of the condition: with 01 stored and 02 typed, no row matches
        // and nothing is deleted. The commit comes last, so a DELETE that throws does not reach
        // it.
        const auto apaga = [this] {
            db::Transaction tr(banco());
            banco().execute("DELETE FROM DocPNFSE WHERE CodigoEmp = ? AND Documento = ? AND Estado = ? AND Cidade = ? "
                            "AND Codigo = ?",
                            {sessao().EmpresaCodigo, documento(), estado(), cidade(), remessa()});
            tr.commit();
        };
        // Related rows refuse the delete with no word.
        if (!sv::ExcluiSemPergunta(this, apaga, msgBloqueado(Operacao::Exclusao), {})) return;
        HabilitaBotoesNavegacao(this, "S");
        txtDocumento->setFocus();
    }

    void percorre(bool anterior) override {
        // The order of these values must match the fields passed to NavegaChave and the columns
        // and sentinels passed to Vizinho. The code takes part in the walk although it is not in
        // the key.
        QStringList k{documento(), estado(), cidade(), remessa()};
        for (QString& v : k) v = SemAspas(v);
        // The document's sentinel fills its column, so that a document such as
        // "ZZA" is not passed over on the way round.
        sv::NavegaChave(
            this, {txtDocumento, txtCodigo, txtMunicipio, txtDocPNFSe}, k,
            [anterior](QStringList& chave) {
                // There is one upper sentinel per column, as wide as the column. A document
                // sentinel of just "ZZ" would sort before "ZZA", whereas ten Zs sort after it.
                return sv::Vizinho("DocPNFSE", {"Documento", "Estado", "Cidade", "Codigo"}, chave,
                                   {QString(LarguraDocumento, 'Z'), "ZZ", QString(sv::LarguraCidade, 'Z'), "ZZ"},
                                   anterior, "CodigoEmp = ?", {sessao().EmpresaCodigo});
            },
            [this](const db::Recordset& rs) { mostraCarregada([&] { mostraLinha(rs); }); });
    }

    // Fills seven visible columns and an eighth, number 7, that carries the sort value of the
    // date. The column count, the headings and the cell numbers below have to change together.
    void carregaGrade() override {
        const QString emp = sessao().EmpresaCodigo;
        CarregaGrade(this, 8,
                     {{"Documento"}, {""}, {"UF"}, {u("Município")}, {u("Código de Remessa")}, {"Ult. Atual."}, {""}, {""}},
                     [&emp](LoteLinhas& lote) {
                         // The inner join brings the document's name, so an association whose
                         // document is no longer in Documento does not appear in the grid.
                         db::Recordset rs = banco().snapshot(
                             "SELECT P.Documento, D.Nome, P.Estado, P.Cidade, P.Codigo, P.DataAtu, P.CodigoMatricula "
                             "FROM DocPNFSE P JOIN Documento D ON D.CodigoEmp = P.CodigoEmp AND D.Codigo = P.Documento "
                             "WHERE P.CodigoEmp = ? ORDER BY P.Documento, P.Estado, P.Cidade, P.Codigo",
                             {emp});
                         lote.reserva(rs.recordCount());
                         for (; !rs.eof(); rs.moveNext()) {
                             const QDate data = rs["DataAtu"].toDate();
                             lote.novaLinha();
                             lote.celula(0, 1, rs["Documento"].toString());
                             lote.celula(1, 1, SemBrancosFinais(rs["Nome"].toString()));
                             lote.celula(2, 1, rs["Estado"].toString());
                             lote.celula(3, 1, rs["Cidade"].toString());
                             lote.celula(4, 1, rs["Codigo"].toString());
                             lote.celula(5, 1, DataBarras(data), "99/99/9999");
                             lote.celula(6, 1, SemBrancosFinais(rs["CodigoMatricula"].toString()));
                             // The date as year, month and day, so that numeric order is date
                             // order: 05/03/2024 becomes 20240305 and follows 28/02/2024,
                             // 20240228. An invalid date gives an empty text.
                             lote.texto(7, data.isValid() ? data.toString("yyyyMMdd") : QString());
                         }
                     });
        // The state takes the room left.
        TerminaGrade(*grdconsulta, 7, 2);
        // Zero width hides the sort column while its values stay available to ordem_.
        grdconsulta->setColWidth(7, 0);
    }

    // The municipality takes the focus before it is checked, because a successful check moves on
    // to the code; in the other order the cursor would be pulled back. A row that cannot be shown,
    // or a disabled municipality field, ends without the lookup.
    void escolheLinha(int r) {
        if (!mostraLinhaGrade(r)) return;
        if (txtMunicipio->isEnabled()) {
            txtMunicipio->setFocus();
            verificaMunicipio();
        }
    }

    QLineEdit *txtDocumento, *txtDocPNFSe;
    QLabel* lblDocumento;
    OrdemGrade ordem_;
};

// Being at namespace scope, this object is constructed when the program loads and ties the class
// to its form name without any call from elsewhere.
const RegisterForm<frmTabDocpNFSE> registra("frmTabDocpNFSE");

} // namespace
} // namespace zeko::registers
