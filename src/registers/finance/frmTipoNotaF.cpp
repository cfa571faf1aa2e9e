// "Equivalência entre Tipo de Nota e Codificação Fiscal/Tipo de RPS": for each
// document type of the company that serves as a service note, the fiscal code
// and the RPS type the service-invoice module issues it with (TipoNotaF). Only
// documents of positive sign, not of automatic application, generic or
// registration, are service notes. A satellite of the general parameters window.
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace zeko::registers {
namespace {

namespace alinha = ui::alinha;

// verificaChave is the gate to everything else: Enter on the code, a chosen grid row and valida
// all pass through it. It accepts the document type and loads its equivalence, after which fiscal
// code, RPS type and description follow.
class frmTipoNotaF : public ui::FrmCadastro {
public:
    explicit frmTipoNotaF(QWidget* parent = nullptr) : FrmCadastro(parent), satelite_(this, parent) {
        setObjectName("frmTipoNotaF");
        setWindowTitle(u("Equivalência entre Tipo de Nota e Codificação Fiscal/Tipo de RPS"));
        // The .chave values follow the order of .chaves, company and then document. The code is
        // taken from the field as it stands, which is the padded form once verificaChave has run.
        defineRegistro({.tabela = "TipoNotaF",
                        .chaves = {"CodigoEmp", "CodigoDocumento"},
                        .chave = [this] { return db::Params{sessao().EmpresaCodigo, txtCodigoDocumento->text()}; },
                        .mostraAtual = [this] { verificaChave(); },
                        .aposGravar =
                            [this](ui::Operacao, bool) {
                                // The grid is read again here because the focus handler does so
                                // only when the focus actually moves to the code field.
                                LoadGridTipoNotaF();
                                txtCodigoDocumento->setFocus();
                            }});
        auto* lay = new QGridLayout(this);
        auto* dados = new QGroupBox(u("Dados de Equivalência  "), this);
        dados->setObjectName("fraDados");
        auto* ld = new QGridLayout(dados);
        const ui::CamposMontados c = ui::MontaCampos(
            this, ld, 0,
            {{.nome = "txtCódigoDocumento", .rotulo = "Tipo de NF ", .largura = 10, .dica = "Informe o código do Tipo de Nota a relacionar. F2 - Consulta Documentos", .nomeRotulo = "lblTipoNF"},
             {.nome = "txtCódigoFiscal", .rotulo = "Cod. Fiscal", .largura = 10, .dica = "Informe o Cod. Fiscal que será usado para este Tipo de Nota"},
             {.nome = "txtTipoRPS", .rotulo = "Tipo RPS", .largura = 10, .dica = "Informe o Tipo do Recibo Provisório de Serviços para este tipo de Nota (RPS/RPS-M)"},
             {.nome = "txtObservação", .rotulo = "Descrição", .largura = 55, .dica = "Informe a descrição da Natureza do Serviço para este Cod. Fiscal"}});
        // The names are those given to MontaCampos, accents included, while the members are
        // written without them.
        ui::Liga(c, &txtCodigoDocumento, "txtCódigoDocumento", &txtCodigoFiscal, "txtCódigoFiscal", &txtTipoRPS,
                 "txtTipoRPS", &txtObservacao, "txtObservação");
        // Despite its name, this shows the name of the document type that verificaChave found.
        lblDescBanco = new ui::RotuloValor(this);
        lblDescBanco->setObjectName("lblDescBanco");
        ld->addWidget(lblDescBanco, 0, 2);
        ld->setColumnStretch(2, 1);
        lay->addWidget(dados, 0, 0, 1, 5);
        auto* equivalencias = new QGroupBox(u("Equivalência de Tipo de Nota  "), this);
        equivalencias->setObjectName("fraGrade");
        auto* lg = new QGridLayout(equivalencias);
        grdconsulta = criaGrade(lg, 0, 1, u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
        // Columns and fields pair up in the order in which LoadGridTipoNotaF writes its cells; a
        // column moved there must be moved here too.
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCodigoDocumento},
                                        {.coluna = 1, .controle = txtCodigoFiscal},
                                        {.coluna = 2, .controle = txtTipoRPS},
                                        {.coluna = 3, .controle = txtObservacao}});
        lay->addWidget(equivalencias, 1, 0, 1, 5);
        const int fim = criaBotoes(lay, 2,
                                   {.dicaIncluir = "Incluir um novo registro na tabela de Equivalência de Tipo de Nota x Cod. Fiscal/RPS",
                                    .dicaAlterar = "Alterar um registro da tabela de Equivalência de Tipo de Nota x Cod. Fiscal/RPS",
                                    .dicaExcluir = "Excluir um registro da tabela de Equivalência de Tipo de Nota x Cod. Fiscal/RPS",
                                    .porLinha = 5});
        criaComentario(lay, fim, 5);

        aoEnter(txtCodigoDocumento, [this] { return verificaChave(); });
        // The focus moves on only after the check passes. The description has no check of its own
        // and may stay blank, so its Enter goes straight to the recording buttons.
        aoEnterFoca(txtCodigoFiscal, [this] {
            if (verificaFiscal()) avanca(txtTipoRPS);
        });
        aoEnterFoca(txtTipoRPS, [this] {
            if (verificaTipoRps()) avanca(txtObservacao);
        });
        aoEnterFoca(txtObservacao, [this] { avancaParaGravar(); });
        // The document code is not in this list because verificaChave strips its quotes itself.
        ui::TiraAspasAoSair({txtCodigoFiscal, txtTipoRPS, txtObservacao});
        aoF2(txtCodigoDocumento, [this] { consultaDocumentos(txtCodigoDocumento); });
        // An application-wide signal, so the handler also runs for focus changes elsewhere and
        // compares against its own field. The connection ends with the window.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (agora == txtCodigoDocumento) {
                // Returning to the code starts a new choice: the buttons go off until a code is
                // looked up again, and the grid picks up what was recorded meanwhile.
                DesabilitaBotoesCadastro(this);
                LoadGridTipoNotaF();
            }
        });
        // One flag, ascendente_, serves the sorting of all the columns. All of them hold text, so
        // no plain twins are needed here.
        ui::LigaGrade(
            grdconsulta, this, [this](int coluna) { ui::OrdenaColunaGrade(*grdconsulta, coluna, ascendente_); },
            [this](int r) { escolheLinha(r); });
        DesabilitaBotoesCadastro(this);
        // Loaded directly, since a window not yet shown gets no focus change from the setFocus
        // below.
        LoadGridTipoNotaF();
        txtCodigoDocumento->setFocus();
    }

    // Refills the grid with the company's equivalences.
    void LoadGridTipoNotaF() {
        ui::CarregaGrade(this, 4,
                         {{u("Tipo de Nota"), alinha::Esquerda},
                          {u("Codificação Fiscal"), alinha::Centro},
                          {u("Tipo RPS"), alinha::Centro},
                          {u("Descrição"), alinha::Esquerda}},
                         [](ui::LoteLinhas& lote) {
                             db::Recordset rs = banco().snapshot(
                                 "SELECT CodigoDocumento, CodigoFiscal, TipoRPS, Descricao FROM TipoNotaF "
                                 "WHERE CodigoEmp = ? ORDER BY CodigoDocumento",
                                 {sessao().EmpresaCodigo});
                             // The row count is announced before the loop, so the batch can make
                             // room once.
                             lote.reserva(rs.recordCount());
                             for (; !rs.eof(); rs.moveNext()) {
                                 lote.novaLinha();
                                 lote.celula(0, alinha::Esquerda, rs["CodigoDocumento"].toString());
                                 lote.celula(1, alinha::Centro, rs["CodigoFiscal"].toString());
                                 // RPS type and description are recorded padded, to 10 and 55, so
                                 // the trailing blanks are cut for display.
                                 lote.celula(2, alinha::Centro, SemBrancosFinais(rs["TipoRPS"].toString()));
                                 lote.celula(3, alinha::Esquerda, SemBrancosFinais(rs["Descricao"].toString()));
                             }
                         });
        ui::TerminaGrade(*grdconsulta, 4, 3);
    }

protected:
    // The key: a service-note document type of the company, padded to 10; its
    // row read, the fields kept when it has none.
    bool verificaChave() {
        // Cleared first, so a code refused below doesn't keep the name of the one before it.
        lblDescBanco->clear();
        if (txtCodigoDocumento->text().trimmed().isEmpty())
            return ui::Aviso(u("Tipo de Nota inválido. Corrija e tente novamente."), txtCodigoDocumento);
        // The padded code goes back into the field, because .chave and escreve read it from there
        // and must use the same text that is searched here.
        txtCodigoDocumento->setText(AjustaLargura(SemAspas(txtCodigoDocumento->text()), 10));
        const QString emp = sessao().EmpresaCodigo, codigo = txtCodigoDocumento->text();
        // The equivalence is read only when the document was found. Otherwise rs stays empty, and
        // the check on doc returns before it is used.
        db::Recordset doc, rs;
        try {
            // A document that exists but fails one of these conditions gets the same message as an
            // unknown one. A null Aplicacao fails too, since in SQL a comparison with null is
            // never true.
            doc = banco().snapshot("SELECT Nome FROM Documento WHERE CodigoEmp = ? AND Codigo = ? AND Sinal = '1' "
                                   "AND Aplicacao <> '1' AND Tipo IN ('1', '2')",
                                   {emp, codigo});
            if (!doc.eof())
                rs = banco().snapshot("SELECT * FROM TipoNotaF WHERE CodigoEmp = ? AND CodigoDocumento = ?",
                                      {emp, codigo});
        } catch (const std::exception& e) {
            if (ui::FalhaLeitura(e)) return false;
        }
        if (doc.eof()) return ui::Aviso(u("Tipo de Nota não cadastrado, verifique e corrija"), txtCodigoDocumento);
        lblDescBanco->setText(doc["Nome"].toString());
        // rs may have no row here, which is the normal case for a new equivalence and not an
        // error; verificaChave still returns true, so an inclusion can pass valida.
        chaveLida(rs);
        avanca(txtCodigoFiscal);
        return true;
    }

    // Fills only the fields outside the key, as the code is already in its own field.
    void mostraLinha(const db::Recordset& rs) override {
        txtCodigoFiscal->setText(rs["CodigoFiscal"].toString());
        txtTipoRPS->setText(SemBrancosFinais(rs["TipoRPS"].toString()));
        txtObservacao->setText(SemBrancosFinais(rs["Descricao"].toString()));
    }

    // The description is only brought to 55, not refused when blank. The checks then run in order
    // and stop at the first failure, the key coming first.
    bool valida() override {
        txtObservacao->setText(AjustaLargura(SemAspas(txtObservacao->text()), 55));
        return verificaChave() && verificaFiscal() && verificaTipoRps();
    }

    // Writes the field texts as they are; the quotes were stripped and the widths set by the
    // checks that valida calls, so those have to run first.
    void escreve(ui::Operacao op) override {
        const QString emp = sessao().EmpresaCodigo, codigo = txtCodigoDocumento->text();
        if (op == ui::Operacao::Exclusao) {
            banco().execute("DELETE FROM TipoNotaF WHERE CodigoEmp = ? AND CodigoDocumento = ?", {emp, codigo});
            return;
        }
        // The two statements take their values in different orders: the INSERT starts with the
        // key, while the UPDATE starts with the description and ends with the key for its WHERE.
        if (op == ui::Operacao::Inclusao)
            banco().execute("INSERT INTO TipoNotaF (CodigoEmp, CodigoDocumento, CodigoFiscal, TipoRPS, Descricao) "
                            "VALUES (?, ?, ?, ?, ?)",
                            {emp, codigo, txtCodigoFiscal->text(), txtTipoRPS->text(), txtObservacao->text()});
        else
            banco().execute("UPDATE TipoNotaF SET Descricao = ?, CodigoFiscal = ?, TipoRPS = ? "
                            "WHERE CodigoEmp = ? AND CodigoDocumento = ?",
                            {txtObservacao->text(), txtCodigoFiscal->text(), txtTipoRPS->text(), emp, codigo});
    }

    // Also removes the name beside the code, which is not one of the edit fields. If the focus
    // moves to the code, the handler above reloads the grid.
    void limpa() override {
        DesabilitaBotoesCadastro(this);
        for (QLineEdit* e : {txtCodigoDocumento, txtCodigoFiscal, txtTipoRPS, txtObservacao}) e->clear();
        lblDescBanco->clear();
        txtCodigoDocumento->setFocus();
    }

private:
    // Quotes are removed before the test, so a field with nothing but quotes counts as blank.
    static bool naoBranco(QLineEdit* e, const char* msg) {
        e->setText(SemAspas(e->text()));
        if (e->text().trimmed().isEmpty()) return ui::Aviso(u(msg), e);
        // Padded only once accepted. Doing it earlier would leave a refused field full of blanks,
        // with no room to type in it.
        e->setText(AjustaLargura(e->text(), 10));
        return true;
    }
    bool verificaFiscal() {
        return naoBranco(txtCodigoFiscal, "Codificação Fiscal inválida. Corrija e tente novamente.");
    }
    bool verificaTipoRps() {
        return naoBranco(txtTipoRPS, "Tipo do Recibo Provisório de Serviços inválido. Corrija e tente novamente.");
    }

    // The document picker preset to the service-note documents the key accepts.
    static void consultaDocumentos(QWidget* campo) {
        // These are starting marks for the picker's boxes, not a condition: whatever is chosen
        // there is still checked by verificaChave.
        ui::AbrePicker(campo, "frmGridDocumento",
                       {.desmarcadas = {"chkSituacao(4)", "chkSituacao(7)"},
                        .marcadas = {"CheckTipo(1)", "chkSituacao(8)", "chkSituacao(9)"}});
    }

    void escolheLinha(int r) {
        // A chosen row goes through the same check as a typed code, so the document's name and the
        // equivalence are read from the database and not trusted from the grid.
        if (mostraLinhaGrade(r)) verificaChave();
    }

    ui::Satelite satelite_;
    // These pointers have no initial value: Liga sets them, so the handlers that use them are
    // connected only after it.
    QLineEdit *txtCodigoDocumento, *txtCodigoFiscal, *txtTipoRPS, *txtObservacao;
    QLabel* lblDescBanco;
    ui::FlexGrid* grdconsulta;
    bool ascendente_ = false;
};

const ui::RegisterForm<frmTipoNotaF> registro("frmTipoNotaF");

} // namespace
} // namespace zeko::registers
