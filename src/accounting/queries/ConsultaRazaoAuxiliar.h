#pragma once
// What the two auxiliary-ledger windows share: the "Opção" box (analytic or
// synthetic), the "Tipo de Lançamento" and "Lançam. p/ Saldo" boxes, the
// defaults a choice left empty takes, the query running again when a choice
// changes while a result is shown, and the printed heading lines and rows.
#include "accounting/queries/LeitorRazao.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/PaginasConsulta.h"

#include <QCheckBox>

#include <functional>
#include "common/ui/Controles.h"

class QGroupBox;

namespace zeko::accounting {

class ConsultaRazaoAuxiliar : public ui::ConsultaBase {
public:
    ConsultaRazaoAuxiliar(QWidget* parent, const Definicao& definicao) : ui::ConsultaBase(parent, definicao) {}

    // Both ledgers' definition: the entry dates labelled "Lançamento".
    static Definicao definicaoAuxiliar(const char* nome, const char* titulo, const char* itemMenu,
                                       const char* legendaMenu, const char* codigoAjuda);

protected:
    QWidget* focoAposPlano() override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

    // The boxes, created in the window's tab order.
    QGroupBox* criaOpcao();
    QGroupBox* criaTipoLancamento();
    QGroupBox* criaLancamentoSaldo();
    // The four entry boxes run the query again when changed (`semRealce`: no
    // highlight on focus).
    void ligaMarcas(bool semRealceMarcas);
    // A choice changed while a result is shown: the query runs again.
    void consultaDeNovo();
    // A choice left empty takes its default.
    void completaEscolhas();
    DetalheRazao detalhe() const;
    // The criteria both ledgers take from the shared fields and boxes.
    template <class Criterios>
    void criteriosComuns(Criterios& c) const {
        contasEPeriodo(c);
        c.detalhe = detalhe();
        c.lancamentos = {ChkAImp->isChecked(), ChkImp->isChecked()};
        c.lancamentosSaldo = {chkAImpSaldo->isChecked(), chkImpSaldo->isChecked()};
    }

    // "LANÇAMENTOS A IMPORTAR", "... IMPORTADOS" or both, as the boxes say.
    QString tipoLancamentoImpresso() const;
    // The account and period range beside `saldo`.
    QString linhaContasPeriodo(const QString& saldo);
    // The column headings of the printed report.
    QString titulosImpressos() const;
    // A grid row as the report prints it, the account `largura` wide.
    QString linhaImpressaGrade(int linha, int largura);

    // The result's columns from the headings: account and description as
    // text, the analytic date centred, the amounts to the right.
    static void colunasResultado(ui::ResultadoConsulta& r, const QStringList& titulos, DetalheRazao detalhe);
    // All rows read at once: the count of imported entries without a link
    // closes them (below the no-movement row when there is none).
    static void fechaComSemLote(ui::ResultadoConsulta& r, int importadosSemLote, int colunas);
    // A paged reader: its pages and, once the last is read, the count of
    // imported entries without a link.
    struct LeituraPaginada {
        ui::LeitorPaginas proxima;
        std::function<int()> semLote;
    };
    // A paged reader's result: its first page at once, the pages after it from
    // `proxima`, closed by the count `semLote` gives once the last page is read.
    // `abre` opens the reader; print and export open it again.
    static ui::ResultadoConsulta resultadoPaginado(const QStringList& titulos, DetalheRazao detalhe,
                                                   std::function<LeituraPaginada()> abre);

    QRadioButton* OptTipo[2];
    QCheckBox* ChkAImp;
    QCheckBox* ChkImp;
    QCheckBox* chkAImpSaldo;
    QCheckBox* chkImpSaldo;
};

using ui::CaixaOpcoes;
using ui::MarcaOpcao;

} // namespace zeko::accounting
