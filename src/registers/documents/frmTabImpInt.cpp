// "Diretórios por Matrícula": the output folders the file windows remember per
// company, user and option (PARAMIMPINT), listed for a range of users of the
// current company and deleted one by one or for the whole range. Only the
// common routine that remembers a folder writes these rows.
#include "common/OrdemTexto.h"
#include "common/Barras.h"
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/EnchimentoGrade.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "pickers/Escolha.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace zeko::ui;

// Column 2 gets no heading: it carries the row's option, which excluiLinha needs for its key.
constexpr int LarguraMatricula = 15, ColunaOpcao = 2;
// Fifteen Zs, one for each position of an id: the upper end of the range that limpa writes.
const QString UltimaMatricula(LarguraMatricula, 'Z');

// Listing and range delete share one filter: both pass the two id fields through
// ValidaFaixaMatriculas and then build their WHERE with faixa. preencheGrade enables Excluir once
// it has read at least one row. The delete of a single row takes its key from the grid instead,
// and then lists again by the fields.
class frmTabImpInt : public FormBase {
public:
    explicit frmTabImpInt(QWidget* parent = nullptr) : FormBase(parent), satelite_(this, parent) {
        setObjectName("frmTabImpInt");
        setWindowTitle(u("Diretórios por Matrícula"));
        auto* lay = new QGridLayout(this);
        const CamposMontados c =
            MontaCampos(this, lay, 0,
                        {{.nome = "txtMatriculaInicial", .rotulo = "Matrícula", .largura = LarguraMatricula, .dica = "Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas", .nomeRotulo = "lblNumReg"},
                         {.nome = "txtMatriculaFinal", .rotulo = nullptr, .largura = LarguraMatricula, .dica = "Informe a Sigla do Usuário final. F2 - Consulta Matrículas", .coluna = 2}});
        txtMatriculaInicial = c.texto("txtMatriculaInicial");
        txtMatriculaFinal = c.texto("txtMatriculaFinal");
        int linha = c.linha;
        grdconsulta = new FlexGrid(this);
        grdconsulta->setObjectName(NomeGrade);
        setDica(grdconsulta, u("Selecione o registro para exclusão, a coluna para ordenação. F2-Copia seleção"));
        grdconsulta->setCols(3);
        grdconsulta->setMinimumHeight(220);
        lay->addWidget(grdconsulta, linha++, 0, 1, 4);
        BarraBotoes botao(this, lay, linha);
        cmdConsultar = botao("cmdConsultar", "&Consultar", "", 0);
        cmdExcluir = botao("cmdExcluir", "&Excluir", "Excluir registros para a faixa de matrículas.", 1);
        cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento", 2);
        cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa", 3);
        lay->addWidget(new RotuloComentario(this), linha + 1, 0, 1, 4);

        for (QLineEdit* e : {txtMatriculaInicial, txtMatriculaFinal}) {
            TiraAspasAoSair({e});
            // The list is built when F2 is pressed, with the company of that moment. The join
            // leaves out ids that have no entry in GRLAMATR, and DISTINCT keeps a user with
            // several options from being repeated.
            aoF2(e, [e] {
                AbrePicker(e, "frmGridAll", {.titulo = u("Selecione uma Matrícula"), .sql = "SELECT DISTINCT PARAMIMPINT.CODIGOMATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME FROM "
                                                                                            "PARAMIMPINT, GRLAMATR WHERE PARAMIMPINT.CODIGOMATRICULA = GRLAMATR.AMATR_MATRICULA AND "
                                                                                            "PARAMIMPINT.CODIGOEMP = ? ORDER BY 1",
                                             .parametros = {sessao().EmpresaCodigo},
                                             .ordemTexto = true});
            });
        }
        aoEnter(txtMatriculaInicial);
        aoEnter(txtMatriculaFinal, [this] {
            FocaPrimeiroHabilitado({cmdConsultar, cmdFim});
            return true;
        });
        connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
        connect(cmdExcluir, &QPushButton::clicked, this, [this] { excluiFaixa(); });
        connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
        connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
        // Only a click on the heading, row 0, sorts, and only by id or folder.
        connect(grdconsulta, &FlexGrid::clicked, this, [this] {
            const int col = grdconsulta->mouseCol();
            if (grdconsulta->mouseRow() == 0 && (col == 0 || col == 1)) ordem_.ordena(*grdconsulta, col);
        });
        connect(grdconsulta, &FlexGrid::dblClicked, this, [this] { excluiLinha(); });
        ordem_ = OrdemGrade(OrdemGrade::Textos(2), false);
        limpa();
    }

private:
    void limpa() {
        cmdExcluir->setEnabled(false);
        cmdConsultar->setEnabled(false);
        txtMatriculaInicial->clear();
        txtMatriculaFinal->setText(UltimaMatricula);
        cmdConsultar->setEnabled(true);
        txtMatriculaInicial->setFocus();
    }

    // The range at its width, written back; the first id not after the last.
    bool ValidaFaixaMatriculas() {
        // Both ends are written back before they are compared, because faixa reads the fields
        // again for the SQL. ANA to BETO passes; BETO to ANA is refused at the final field, and
        // the caller stops before any query or delete.
        for (QLineEdit* e : {txtMatriculaInicial, txtMatriculaFinal})
            e->setText(PreencheChave(SemAspas(e->text()), LarguraMatricula));
        if (!FaixaEmOrdem(txtMatriculaInicial->text(), txtMatriculaFinal->text()))
            return Aviso(u("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."),
                         txtMatriculaFinal);
        return true;
    }

    // " WHERE" the company's rows of the range, and their values.
    QString faixa(db::Params& valores) const {
        // The list is replaced, not extended: the company answers the first ? and FaixaSql then
        // works on the same list, so the values follow the order of the placeholders.
        valores = {sessao().EmpresaCodigo};
        return " WHERE CODIGOEMP = ? AND " +
               FaixaSql("CODIGOMATRICULA", txtMatriculaInicial->text(), txtMatriculaFinal->text(), valores);
    }

    // The navigation buttons must come back on after a refused range as well as after a finished
    // query. If the window was closed meanwhile, for instance while a message was open, its
    // buttons may no longer be touched, so guarda is asked first.
    void consultar() {
        GuardaJanela guarda(this);
        DesabilitaBotoesNavegacao(this, "N");
        if (!ValidaFaixaMatriculas()) {
            HabilitaBotoesNavegacao(this, "N");
            return;
        }
        preencheGrade();
        if (guarda.fechada()) return;
        cmdConsultar->setEnabled(true);
        HabilitaBotoesNavegacao(this, "N");
    }

    // Expects a range already checked, since it reads the fields as they are. It switches
    // Consultar off and leaves switching it on again to consultar and excluiFaixa.
    void preencheGrade() {
        cmdConsultar->setEnabled(false);
        cmdExcluir->setEnabled(false);
        Ampulheta a;
        FlexGrid& g = IniciaGrade(this, 1, 3, {u("Matrícula"), u("Diretório")}, [](int) { return 1; });
        bool algum = false;
        try {
            db::Params p;
            // A statement of its own, because C++ does not fix the order in which the arguments of
            // one call are evaluated and p must be filled before snapshot receives it.
            const QString onde = faixa(p);
            db::Recordset rs =
                banco().snapshot("SELECT CODIGOMATRICULA, LOCALANEXO, OPCAO FROM PARAMIMPINT" + onde + " ORDER BY 1, 3", p);
            LoteLinhas lote(g, this);
            for (; !rs.eof(); rs.moveNext()) {
                // Asked before the row is added. When no more fit, the rows gathered so far still
                // reach the grid through grava. The range delete works from the fields, so it also
                // removes rows that were left out of the list here.
                if (!pickers::CabeLinha(lote.linhas(), 3)) {
                    msgBox(pickers::MsgCapacidadeMostraParte, MsgButtons::Ok);
                    break;
                }
                QString pasta = rs["LOCALANEXO"].toString();
                lote.novaLinha();
                // The id and the option go in as read, because excluiLinha sends them back as the
                // key. Only the folder is tidied, and it takes no part in the DELETE.
                lote.celula(0, 1, rs["CODIGOMATRICULA"].toString());
                lote.celula(1, 1, SemBrancosFinais(SimplificaBarras(pasta)));
                lote.texto(ColunaOpcao, rs["OPCAO"].toString());
                algum = true;
            }
            lote.grava();
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return;
        }
        MostraGradeCheia(g, 2, 1);
        cmdExcluir->setEnabled(algum);
    }

    // A double-click on a listed folder deletes it, after asking.
    void excluiLinha() {
        const int r = grdconsulta->mouseRow();
        // Row 0 is the heading; a double-click there, outside the rows or on a row with a blank id
        // does nothing.
        if (r < 1 || r >= grdconsulta->rows()) return;
        const QString matricula = grdconsulta->textMatrix(r, 0);
        if (matricula.trimmed().isEmpty()) return;
        if (msgBox(u("O registro de diretório selecionado será excluído.\nDeseja prosseguir? "), MsgButtons::YesNo,
                   MsgIcon::Exclamation, u("ATENÇÃO!!!")) != MsgResult::Yes)
            return;
        GuardaJanela guarda(this);
        try {
            db::Transaction t(banco());
            // The option narrows the key: if a user has rows for options A and B, deleting the
            // line of A leaves B.
            banco().execute("DELETE FROM PARAMIMPINT WHERE CODIGOEMP = ? AND CODIGOMATRICULA = ? AND OPCAO = ?",
                            {sessao().EmpresaCodigo, matricula, grdconsulta->textMatrix(r, ColunaOpcao)});
            t.commit();
        } catch (const std::exception& e) {
            if (FalhaGravacao(e)) return;
        }
        if (guarda.fechada()) return;
        // Lists by the range now in the fields, which may differ from the one that produced the
        // clicked row.
        consultar();
    }

    // Every folder of the range in the fields now, whatever the option.
    void excluiFaixa() {
        GuardaJanela guarda(this);
        DesabilitaBotoesNavegacao(this, "N");
        if (ValidaFaixaMatriculas()) {
            if (msgBox(u("Todos os registros de diretórios para a faixa de matrículas serão excluídas.\nDeseja "
                         "prosseguir? "),
                       MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!!!")) != MsgResult::Yes) {
                HabilitaBotoesNavegacao(this, "N");
                return;
            }
            // Two rows mean the heading and at least one line; with nothing listed, nothing is
            // deleted even after a Yes.
            if (grdconsulta->rows() >= 2) {
                cmdConsultar->setEnabled(false);
                cmdExcluir->setEnabled(false);
                bool apagou = false;
                try {
                    // Cursor and transaction live inside the try, so both are already destroyed
                    // when the handler runs.
                    Ampulheta a;
                    db::Transaction t(banco());
                    db::Params p;
                    const QString onde = faixa(p);
                    banco().execute("DELETE FROM PARAMIMPINT" + onde, p);
                    t.commit();
                    apagou = true;
                } catch (const std::exception& e) {
                    if (FalhaGravacao(e)) return;
                }
                if (guarda.fechada()) return;
                // The range was checked above, so the grid is filled directly and not through
                // consultar.
                if (apagou) preencheGrade();
            }
        }
        if (guarda.fechada()) return;
        cmdConsultar->setEnabled(true);
        HabilitaBotoesNavegacao(this, "N");
        cmdFim->setFocus();
    }

    Satelite satelite_;
    QLineEdit *txtMatriculaInicial, *txtMatriculaFinal;
    FlexGrid* grdconsulta;
    QPushButton *cmdConsultar, *cmdExcluir, *cmdLimpar, *cmdFim;
    OrdemGrade ordem_;
};

// Built during static initialisation, which ties the name to the class without a call from
// elsewhere in this unit.
const RegisterForm<frmTabImpInt> registro("frmTabImpInt");

} // namespace
} // namespace zeko::registers
