/*
 * Shared pieces of the cost component query windows: the window definition, the month field's
 * check, three pickers and the common behaviour of ConsultaComponentes. The month typed by the
 * user passes through VerificaMesComponentes, which rewrites the field in one form before
 * verificaMes enables the query button. The pickers offer only what CCOMPCUSTO links for the
 * session's company.
 */
#include "accounting/costs/CamposComponentes.h"

#include "accounting/queries/DefinicaoConsulta.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/Cadastro.h"

#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

ui::ConsultaBase::Definicao DefinicaoComponentes(const char* nome, const char* titulo, const char* itemMenu,
                                                 const char* legendaMenu, const char* codigoAjuda, bool porMes) {
    ui::ConsultaBase::Definicao d = DefinicaoConsulta(nome, titulo, itemMenu, legendaMenu, codigoAjuda, true);
    using Periodo = ui::ConsultaBase::Definicao::Periodo;
    // The month label is set only for monthly windows; the others keep what DefinicaoConsulta
    // supplied.
    d.periodo = porMes ? Periodo::Mes : Periodo::Nenhum;
    if (porMes) d.rotuloDatas = QString::fromUtf8("Mês/Ano");
    d.contasForaDeOrdem = QString::fromUtf8("Conta Contábil inicial maior que a Conta Contábil final");
    return d;
}

bool VerificaMesComponentes(QLineEdit* campo) {
    QString d = SoDigitos(campo->text().trimmed());
    // The digits are counted apart from the text because separators take up room: "1/24" has four
    // characters but only three digits, so it is refused, and the month needs both of its digits.
    if (campo->text().trimmed().size() < 4 || d.size() < 4)
        return ui::Aviso(QString::fromUtf8("Mês/Ano inválido, não pode estar em branco"), campo);
    const QString m = d.left(2);
    // Comparing as text is sound because both sides are two digits: "00" sorts before "01" and
    // "13" after "12".
    if (m < "01" || m > "12") return ui::Aviso(QString::fromUtf8("Mês inválido, verifique e corrija"), campo);
    ExpandeAnoMes(d);
    // ExpandeAnoMes changes d in place, and the parse needs two month digits and four year digits
    // after the fixed day: "03/2024" gives "032024", then "01032024", and the field is rewritten
    // as "032024".
    const QDate dia = QDate::fromString("01" + d, "ddMMyyyy");
    if (!dia.isValid()) return ui::Aviso(QString::fromUtf8("Mês/Ano inválido, informe mês e ano"), campo);
    campo->setText(dia.toString("MMyyyy"));
    return true;
}

// The join drops plans without a linked component, and DISTINCT lists a plan with several links
// once.
void AbrePlanosVinculados(QWidget* campo) {
    ui::AbrePicker(campo, "frmGridAll", "Selecione um Plano",
                   "SELECT DISTINCT P.CODIGOPLANO AS Codigo, P.DESCRICAO AS Nome FROM PLANO P INNER JOIN "
                   "CCOMPCUSTO C ON C.CODIGOEMP = P.CODIGOEMP AND C.CODIGOPLANO = P.CODIGOPLANO "
                   "WHERE P.CODIGOEMP = ?",
                   {sessao().EmpresaCodigo});
}

// The join includes the account code, so an account appears only if it is itself linked, not
// merely because its plan is.
void AbreContasVinculadas(QWidget* campo, const QString& plano) {
    ui::AbrePicker(campo, "frmGridAll", QString::fromUtf8("Selecione uma Conta Contábil"),
                   "SELECT DISTINCT P.CODIGOCONTA AS CODIGO, P.DESCRICAO AS NOME FROM PLANODETALHE P INNER JOIN "
                   "CCOMPCUSTO C ON C.CODIGOEMP = P.CODIGOEMP AND C.CODIGOPLANO = P.CODIGOPLANO "
                   "AND C.CODIGOCONTA = P.CODIGOCONTA WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? ORDER BY 1",
                   {sessao().EmpresaCodigo, plano});
}

void AbreComponentesDoPlano(QWidget* campo, const QString& plano) {
    ui::AbrePicker(campo, "frmGridAll", {.titulo = "Selecione um Componente de Custo", .sql = "SELECT DISTINCT V.CODIGO AS Codigo, V.DESCRICAO AS Nome FROM VIEWCOMPCUSTO V "
                                                                                              "INNER JOIN CCOMPCUSTO C ON C.CODIGOEMP = V.CODIGOEMP AND C.COMPCUSTO = V.CODIGO "
                                                                                              "WHERE C.CODIGOEMP = ? AND C.CODIGOPLANO = ? ORDER BY 1",
                                         .parametros = {sessao().EmpresaCodigo, plano},
                                         .ordemTexto = true});
}

// Does nothing while an adjustment or validation is running. Otherwise an enabled print button
// means the query runs again at once; if it is disabled, only the focus moves, to foco or, when
// that is null, to the query button if enabled.
void ConsultaComponentes::reconsulta(QWidget* foco) {
    if (ajustando_ || validando()) return;
    if (cmdImprimir->isEnabled()) return consultar();
    if (foco) foco->setFocus();
    else if (cmdConsultar->isEnabled()) cmdConsultar->setFocus();
}

bool ConsultaComponentes::verificaMes(QWidget* proximo) {
    if (!VerificaMesComponentes(txtInicial)) return false;
    cmdConsultar->setEnabled(true);
    // During validation the focus is left where it is, though the month is still accepted and the
    // button enabled.
    if (!validando()) proximo->setFocus();
    return true;
}

void ConsultaComponentes::ligaMes(QWidget* proximo) {
    setDica(txtInicial, QString::fromUtf8("Informe o mês (mês/ano)."));
    // The handler keeps the bare pointer, so proximo must stay alive for as long as the handler
    // can run.
    aoEnterFoca(txtInicial, [this, proximo] { verificaMes(proximo); });
    ui::ExpandeMesAoSair(txtInicial);
}

void ConsultaComponentes::imprimePaginas(reports::QuadroRelatorio& quadro, bool detalhado,
                                         const std::vector<reports::LinhaRelatorio>& linhas) {
    // Only the printer is taken from the quadro received; a new one is built on it with the
    // parameters for the detailed or summary layout.
    reports::QuadroRelatorio q(quadro.impressora(), ui::ParametrosConsulta(detalhado ? 11 : 10),
                               definicao().legendaMenu, sessao().EmpresaNome, QDateTime::currentDateTime(),
                               cabecalhoQuadro());
    ui::ImprimePaginasConsulta(q, linhas);
}

} // namespace zeko::accounting
