// The accounts of a referential chart within a range of codes and validity
// dates, each followed by the company's accounts mapped to it.
#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "taxfiles/ListaPlanosRef.h"
#include "taxfiles/PlanoReferencial.h"
#include "common/MostraErro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace zeko::taxfiles {
namespace {

// Lists referential accounts and, under each, the company accounts mapped to it, in one grid. The
// base class supplies the company plan, account bounds and optional dates; CamposPlanoRef supplies
// the chart and a second account range. Both ranges are checked before executaConsulta builds its
// filter and then runs one further query per referential account found. Printing reads the cells
// back from the grid, so the column order set in executaConsulta also binds linhaImpressa and the
// heading.
ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d;
    d.nome = "frmConFSpdPlr";
    d.titulo = u("Plano de Contas Referêncial");
    d.itemMenu = "mnuConFSpdPlr";
    d.legendaMenu = u("7.6.2.7- Consulta Plano de Contas Referêncial");
    d.codigoAjuda = "7627";
    d.datasOpcionais = true;
    d.rotuloDatas = u("Vigência");
    d.rotuloContas = u("Conta Contábil");
    d.contasForaDeOrdem = u("Conta Contábil inicial maior que o Conta Contábil final");
    d.dataInicialInvalida = u("Data inválida. Verifique e corrija.");
    d.dataFinalInvalida = u("Data inválida. Verifique e corrija.");
    d.datasForaDeOrdem = u("Data de Validade inicial não pode ser maior a final. Verifique e corrija.");
    d.planoVisivel = false;
    d.dicaGrade = u("Consultando conforme parâmetros solicitados. F2-Copia seleção");
    return d;
}

// A null date gives ten blanks, the length of 31/12/2024, so cells with and without a date are
// equally wide.
QString DataOuBrancos(const db::Value& v) { return v.isNull() ? QString(10, ' ') : v.toDate().toString("dd/MM/yyyy"); }

class frmConFSpdPlr : public ui::ConsultaBase {
public:
    explicit frmConFSpdPlr(QWidget* parent = nullptr);

protected:
    bool validaOpcoes() override;
    void limpaOpcoes() override;
    ui::ResultadoConsulta executaConsulta() override;
    QStringList cabecalhoImpressao() override;
    QString linhaImpressa(int linha) override;

private:
    std::unique_ptr<CamposPlanoRef> ref_;
};

frmConFSpdPlr::frmConFSpdPlr(QWidget* parent) : ui::ConsultaBase(parent, definicaoJanela()) {
    QGridLayout* p = painel();
    // The callback reads ref_ when it runs, not when it is created, so it must not fire before
    // this assignment is done.
    ref_ = std::make_unique<CamposPlanoRef>(this, p, 0, [this] {
        if (!validando()) ref_->txtContaRefInicial->setFocus();
    });
    // The definition turns planoVisivel off, yet the mapped accounts' descriptions are looked up
    // in this plan, so it is filled here. With no current plan the field stays empty.
    txtCodigoPlano->setText(Mostrado(ObtemPlanoAtual()).value_or(QString()));
    limpaOpcoes();
}

bool frmConFSpdPlr::validaOpcoes() { return ref_->verifica() && ref_->confereFaixa(); }

void frmConFSpdPlr::limpaOpcoes() { ref_->limpa(); }

ui::ResultadoConsulta frmConFSpdPlr::executaConsulta() {
    const QString empresa = sessao().EmpresaCodigo;
    const QString ci = AjustaLargura(contaInicial(), LarguraContaEquivalente);
    const QString cf = AjustaLargura(contaFinal(), LarguraContaEquivalente);
    QString sql = "SELECT P.CODIGOPLANO, P.CODIGOCONTA, P.DESCRICAO, P.VALIDADEINI, P.VALIDADEFIN, P.TIPO FROM "
                  "TFPlanoContasRef P WHERE P.CODIGOPLANO = ? AND P.CODIGOCONTA BETWEEN ? AND ?";
    // Values are bound by position: each optional condition below appends its text and its values
    // together. With everything given the order is chart, two referential bounds, two dates,
    // company, ci, cf.
    db::Params params{ref_->plano(), ref_->contaInicial(), ref_->contaFinal()};
    // The account's whole validity must lie within the dates: one valid from 2015 to 2020 passes
    // for 2014 to 2021, but not for 2016 to 2021.
    if (dataInicial().isValid()) {
        sql += " AND P.VALIDADEINI >= ?";
        params.push_back(dataInicial());
    }
    if (dataFinal().isValid()) {
        sql += " AND P.VALIDADEFIN <= ?";
        params.push_back(dataFinal());
    }
    // Both company bounds changed: only the referential accounts mapped inside them.
    if (contaInicial() != QString(10, ' ') && contaFinal() != "ZZZZZZZZZZ") {
        // EXISTS keeps a referential account on one row however many company accounts map to it.
        // With just one bound changed this condition is not added, and the range then narrows only
        // the mapped rows read below.
        sql += " AND EXISTS (SELECT 1 FROM TFRelPContasRef R WHERE R.CODIGOEMP = ? AND R.CODIGOPLANOREF = "
               "P.CODIGOPLANO AND R.CODIGOCONTAREF = P.CODIGOCONTA AND R.CODIGOCONTA BETWEEN ? AND ?)";
        params.insert(params.end(), {empresa, ci, cf});
    }
    sql += " ORDER BY P.CODIGOPLANO, P.CODIGOCONTA";
    ui::ResultadoConsulta r;
    r.colunas = {{u("Código Conta")},
                 {"Tipo/Grupo", 4, 4, false, "W"},
                 {"Validade Inicial", 4, 4, false, "99/99/9999"},
                 {"Validade Final", 4, 4, false, "99/99/9999"},
                 {u("Descrição")}};
    // Mapped rows carry their own code in the first cell, so an empty first cell does not mark
    // them here.
    r.detalheSemPrimeiraCelula = false;
    db::Recordset rs = banco().snapshot(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        const QString codigo = rs["CODIGOCONTA"].toString();
        r.linhas.push_back({codigo, rs["TIPO"].toString(), DataOuBrancos(rs["VALIDADEINI"]),
                            DataOuBrancos(rs["VALIDADEFIN"]), SemBrancosFinais(rs["DESCRICAO"].toString())});
        // The left join keeps a mapped account that has no entry in the company plan; its group
        // and description are then null. RTRIM on both sides lets codes match whatever their
        // trailing blanks. The plan comes first in the values because its mark stands in the join.
        db::Recordset m = banco().snapshot(
            "SELECT R.CODIGOCONTA, D.GRUPO, D.DESCRICAO FROM TFRelPContasRef R LEFT JOIN PLANODETALHE D ON "
            "D.CODIGOEMP = R.CODIGOEMP AND D.CODIGOPLANO = ? AND RTRIM(D.CODIGOCONTA) = RTRIM(R.CODIGOCONTA) WHERE "
            "R.CODIGOEMP = ? AND R.CODIGOPLANOREF = ? AND R.CODIGOCONTAREF = ? AND R.CODIGOCONTA BETWEEN ? AND ? "
            "ORDER BY R.CODIGOCONTA",
            {plano(), empresa, ref_->plano(), codigo, ci, cf});
        for (; !m.eof(); m.moveNext())
            r.linhas.push_back({FormataContaMascara(m["CODIGOCONTA"].toString().left(10)),
                                SemBrancosFinais(m["GRUPO"].toString()), "", "",
                                SemBrancosFinais(m["DESCRICAO"].toString())});
    }
    r.semMovimento = "";
    r.habilitaSaida = !r.linhas.empty();
    return r;
}

QStringList frmConFSpdPlr::cabecalhoImpressao() {
    return {linhaComData(u("PLANO DE CONTAS REFERÊNCIAL ") + ref_->planoListado()), QString(),
            ui::ComporLinha({{1, u("CÓDIGO CONTA")}, {33, "TIPO/GRUPO"}, {45, "VAL.INICIAL"}, {57, "VAL.FINAL"}, {69, u("DESCRIÇÃO")}})};
}

QString frmConFSpdPlr::linhaImpressa(int linha) {
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    // The positions 1, 33, 45, 57 and 69 repeat those of the heading; change both together.
    return ui::ComporLinha({{1, c(0)}, {33, c(1)}, {45, c(2)}, {57, c(3)}, {69, c(4), 0, false, 87}});
}

const ui::RegisterForm<frmConFSpdPlr> registro("frmConFSpdPlr");

} // namespace
} // namespace zeko::taxfiles
