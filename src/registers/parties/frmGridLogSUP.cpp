// The change log of one party: the rows of AUDAEMPR that the party register
// selects (its SELECT in the session, type and code bound), newest change first,
// read once when the window shows. A heading click sorts, the two dates by their
// hidden digit keys.
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/EnchimentoGrade.h"
#include "common/ui/FlexGrid.h"
#include "pickers/Escolha.h"
#include "pickers/PickerConsulta.h"
#include "pickers/frmGridLog.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QDateTime>
#include <QLabel>

namespace zeko::registers {

namespace {

using pickers::Centro;
using pickers::Esquerda;

// Lays the result of the caller's SELECT out in a grid of ten columns: 0 to 7 are shown, 8 and 9
// hold sort keys for the two dates. preenche reads the rows and writes texts and keys side by
// side, in one batch; clique then sorts on what the grid holds, with no new query. Both rely on
// these column numbers, so moving a column means changing the constants, the alignments, the
// headings and the order of the texts together.
constexpr int NumColunas = 10, ChaveData = 8, ChaveCadastro = 9, ColunaRazao = 5, UltimaVisivel = 7;
// One entry per visible column, the company code and the registration date centred.
const int Alinhamentos[UltimaVisivel + 1] = {Esquerda, Esquerda, Esquerda, Esquerda, Centro, Esquerda, Centro, Esquerda};

class frmGridLogSUP : public pickers::frmGridLog {
public:
    explicit frmGridLogSUP(QWidget* parent = nullptr) : frmGridLog(parent) {
        setObjectName("frmGridLogSUP");
        lblMensagem->setText(QString::fromUtf8("Clique no campo para ordenação. F2-Copia seleção"));
        grdconsulta->setCols(NumColunas);
        ordem_ = ui::OrdemGrade({}, true, false);
    }

protected:
    void preenche() override {
        pickers::Ampulheta ampulheta;
        // The ordering is appended to the caller's SELECT, which must therefore have no ORDER BY
        // of its own and must put the date of the change in its first column.
        db::Recordset rs = banco().snapshot(pedido().sql + " ORDER BY 1 DESC ", pedido().parametros);
        // Eight headings for ten columns: the two key columns have none, and the lambda keeps them
        // from reading past the end of Alinhamentos.
        ui::IniciaGrade(this, 1, NumColunas,
                        {"Data", QString::fromUtf8("Operação"), "Dado Original", "Novo", "Empresa",
                         QString::fromUtf8("Razão Social"), "Cadastro", QString::fromUtf8("Matrícula")},
                        [](int c) { return c <= UltimaVisivel ? Alinhamentos[c] : Esquerda; });
        // The batch starts at row 1, since row 0 holds the headings.
        ui::LoteLinhas lote(1, this);
        lote.reserva(rs.recordCount());
        for (; !rs.eof(); rs.moveNext()) {
            // Tested before each row is added. When the grid can take no more, the user is told
            // and the loop ends, but the rows already gathered are still written below; being in
            // descending order, they are the newest.
            if (!pickers::CabeLinha(lote.linhas(), NumColunas)) {
                ui::msgBox(pickers::MsgCapacidadeMostraParte, ui::MsgButtons::Ok);
                break;
            }
            const QDateTime quando = rs.field("DataAtu").toDateTime();
            const QString cadastro = pickers::texto(rs, "DataCadastro");
            // The order follows the headings. A blank registration date becomes an empty cell
            // rather than going through the date conversion.
            const QString textos[UltimaVisivel + 1] = {
                quando.toString("dd/MM/yyyy hh:mm:ss"),
                SemBrancosFinais(pickers::texto(rs, "Operacao")),
                SemBrancosFinais(pickers::texto(rs, "ValorAnt")),
                SemBrancosFinais(pickers::texto(rs, "ValorPos")),
                SemBrancosFinais(pickers::texto(rs, "CodigoEmp")),
                SemBrancosFinais(pickers::texto(rs, "RazaoSocial")),
                cadastro.trimmed().isEmpty() ? QString() : pickers::DataDeAnoMesDia(cadastro),
                SemBrancosFinais(pickers::texto(rs, "Usuario"))};
            lote.novaLinha();
            for (int c = 0; c <= UltimaVisivel; ++c) lote.celula(c, Alinhamentos[c], textos[c]);
            // Seconds too, so that two changes of one minute keep their order.
            lote.texto(ChaveData, quando.toString("yyyyMMddhhmmss"));
            // The unconverted value sorts by time where the shown one would not: 20240131 comes
            // before 20240201, but as text 31/01/2024 comes after 01/02/2024.
            lote.texto(ChaveCadastro, cadastro);
        }
        lote.grava();
        ui::MostraGradeCheia(*grdconsulta, UltimaVisivel + 1, ColunaRazao);
        grdconsulta->setFocus();
        carregada();
    }

    // Clicks below the heading row, outside the columns or on a key column are ignored. Columns 0
    // and 6 sort as numbers on their keys in 8 and 9, the others as text on what they show.
    void clique() override {
        if (grdconsulta->mouseRow() != 0) return;
        const int c = grdconsulta->mouseCol();
        if (c < 0 || c > UltimaVisivel) return;
        if (c == 0) ordem_.ordena(*grdconsulta, c, ui::ColunaOrdem{ui::OrdemPor::Numero, ChaveData});
        else if (c == 6) ordem_.ordena(*grdconsulta, c, ui::ColunaOrdem{ui::OrdemPor::Numero, ChaveCadastro});
        else ordem_.ordena(*grdconsulta, c, ui::ColunaOrdem{ui::OrdemPor::Texto});
    }
};

// Registers the window at static initialization under the name by which it is opened.
const ui::RegisterForm<frmGridLogSUP> registraLogSUP("frmGridLogSUP");

} // namespace
} // namespace zeko::registers
