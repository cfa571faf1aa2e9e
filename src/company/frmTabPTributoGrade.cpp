// The grid of the company's tax parameter rows: latest validity first, sorted
// by a click on its header, a row chosen by a double-click.
#include "company/frmTabPTributo.h"

#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "common/ui/PreencheGrade.h"
#include "platform/db/Recordset.h"

#include <QApplication>
#include <QLineEdit>

#include <optional>

namespace zeko::company {

using namespace zeko::ui;

namespace {

constexpr int Direita = 6;
// Columns 0 to 24 hold the row's data and 25 to 27 the sort keys that ordemColunas points to.
constexpr int ColunasGrade = 28;

const char* const Titulos[24] = {"Vigência", "Regime", "Ativ.", "PIS", "Aliq.", "Dia Venc.", "Cód. Rec.",
                                 "COFINS", "Aliq.", "Dia Venc.", "Cód. Rec.", "CSLL", "Aliq.", "Dia Venc.",
                                 "Cód. Rec.", "% Base de Calculo", "IRPJ", "Aliq.", "Dia Venc.", "Cód. Rec.",
                                 "% Base de Calculo", "Valor Limite", "%", "Ult. Alteração"};

QString percentual(const db::Value& v) { return v.toMoney().toBr(2, false); }

} // namespace

void frmTabPTributo::preencheGradeTributos() {
    // Held in an optional so that the error path can end the hourglass before the message appears;
    // otherwise it lasts until the method returns.
    std::optional<Ampulheta> ocupado(std::in_place);
    QStringList titulos;
    for (const char* t : Titulos) titulos << QString::fromUtf8(t);
    ui::IniciaGrade(this, *grdconsulta, ColunasGrade, titulos);
    grdconsulta->setFixedRows(1);
    try {
        db::Recordset rs = banco().snapshot("SELECT * FROM PARAMTRIBEMP WHERE CodigoEmp = ? ORDER BY VIGENCIA DESC",
                                            {txtCodigo->text()});
        ui::LoteLinhas lote(1, this);
        auto celula = [&lote](int c, int alinhamento, const QString& texto) { lote.celula(c, alinhamento, texto); };
        for (; !rs.eof(); rs.moveNext()) {
            lote.novaLinha();
            const QString tipo = rs["Tipo"].toString();
            // "3" is found at index 2 and shown as "III". An unknown code stays blank in the grid,
            // while mostraTributos shows it in the form as the first class.
            const int ativ = QStringList{"1", "2", "3", "4", "5"}.indexOf(rs["CodigoAtiv"].toString().trimmed());
            celula(0, alinha::Esquerda, rs["VIGENCIA"].toDate().toString("dd/MM/yyyy"));
            lote.mede(1, "Presumido");
            // A regime other than "P" or "R" is left blank here, though the form displays such a
            // row as "P".
            celula(1, alinha::Esquerda, tipo == "P" ? "Presumido" : tipo == "R" ? "Real"
                                                                                : " ");
            lote.mede(2, "III");
            celula(2, alinha::Esquerda, ativ < 0 ? " " : QStringList{"I", "II", "III", "IV", "V"}[ativ]);
            const char* const colunas[4][4] = {{"PIS", "PisPerc", "PISDia", "PISCodRec"},
                                               {"COFINS", "COFINSPerc", "COFINSDia", "COFINSCodRec"},
                                               {"CSLL", "CSLLPerc", "CSLLDia", "CSLLCodRec"},
                                               {"IRFP", "IRFPPerc", "IRFPDia", "IRPJCodRec"}};
            // First column of each tax, which takes four: flag, rate, due day and code. The last
            // one starts at 16 and not at 15, because column 15 holds the CSLL base.
            const int inicio[4] = {3, 7, 11, 16};
            for (int i = 0; i < 4; ++i) {
                const int c = inicio[i];
                celula(c, alinha::Esquerda, rs[colunas[i][0]].toString());
                celula(c + 1, Direita, percentual(rs[colunas[i][1]]));
                celula(c + 2, alinha::Centro, rs[colunas[i][2]].toString());
                celula(c + 3, alinha::Esquerda, rs[colunas[i][3]].toString());
            }
            celula(15, Direita, percentual(rs["CSLLPercBCPres"]));
            celula(20, Direita, percentual(rs["IRFPPercBCPres"]));
            const Money limite = rs["IRFPValParcExc"].toMoney();
            celula(21, Direita, limite.toBr(2, true));
            celula(22, Direita, percentual(rs["IRFPPercParcExc"]));
            celula(23, alinha::Esquerda, rs["CodigoMatricula"].toString());
            const QDate atual = rs["DataAtual"].toDate();
            celula(24, alinha::Centro, atual.toString("dd/MM/yyyy"));
            // Sort keys, never shown.
            lote.texto(25, rs["VIGENCIA"].toDate().toString("yyyyMMdd"));
            lote.texto(26, limite.toPlain(2));
            // Written year first, a later date is also the larger number: 01/02/2024 gives
            // 20240201, above the 20240131 of 31/01/2024.
            lote.texto(27, atual.toString("yyyyMMdd"));
        }
        lote.grava();
    } catch (const std::exception& e) {
        // The grid is enabled and made visible again on this path too, before the error is shown.
        ocupado.reset();
        grdconsulta->setEnabled(true);
        grdconsulta->setVisible(true);
        MostraErro(e);
        DescarregaJanelaPrincipal();
        return;
    }
    // With no rows on file just the header exists, and row 1 could not be selected below. The
    // blank row added here carries no date, so choosing it ends in the invalid date warning of
    // verificaVigencia.
    if (grdconsulta->rows() == 1) grdconsulta->setRows(2);
    // The validity date is the fixed column, so the first cell that can be selected is in column
    // 1.
    grdconsulta->setFixedCols(1);
    grdconsulta->setRow(1);
    grdconsulta->setCol(1);
    grdconsulta->setEnabled(true);
    grdconsulta->setVisible(true);
}

// Texts start descending, numbers ascending; the dates and the two codes
// shown formatted sort by their hidden plain twins.
QList<ColunaOrdem> frmTabPTributo::ordemColunas() {
    QList<ColunaOrdem> c(ColunasGrade, ColunaOrdem{OrdemPor::Numero, -1, true});
    // These columns hold text: regime, class, flags, collection codes and the user. The due days
    // are left out and sort as numbers, so 9 comes before 10.
    for (const int t : {1, 2, 3, 6, 7, 10, 11, 14, 16, 19, 23}) c[t] = {};
    // The key numbers must match the columns that preencheGradeTributos fills with the hidden
    // values; the other columns keep -1 and have no separate key.
    c[0].chave = 25;
    c[21].chave = 26;
    c[24].chave = 27;
    return c;
}

void frmTabPTributo::escolheLinhaGrade(int r) {
    // Column 0 shows 05/03/2024 and becomes 05032024, the digit order verificaVigencia parses. The
    // row is then read again from the database by that date, not taken from the grid cells.
    txtVigencia->setText(grdconsulta->textMatrix(r, 0).remove('/'));
    verificaVigencia(false);
}

} // namespace zeko::company
