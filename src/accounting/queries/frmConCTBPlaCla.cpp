/*
 * Shows the accounts of a plan together with their classifications by unit, centre and
 * application. Account rows and classification rows share one grid of seven columns, and a blank
 * first cell marks a classification. Headings, alignment and printing therefore each come in two
 * forms, which must stay in step with the cell order the reader delivers. The criteria of the last
 * query are kept so that the printed heading describes the rows on screen.
 */
#include "accounting/queries/frmConCTBPlaCla.h"

#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBPlaCla> registro("frmConCTBPlaCla");

QString t(const char* s) { return QString::fromUtf8(s); }

ui::ConsultaBase::Definicao definicaoJanela() {
    auto d = JanelaPlanoContas::definicaoPlano("frmConCTBPlaCla", "Classificação de Contas Contábeis",
                                               "mnuConCtbPlaCla", "7.3.1.4- Classificação de Contas", "7314");
    d.cargaCabecalho = 11;
    return d;
}

} // namespace

frmConCTBPlaCla::frmConCTBPlaCla(QWidget* parent) : JanelaPlanoContas(parent, definicaoJanela()) {
    auto* consulta = ui::CaixaOpcoes(this, "Frame1", "Conta Contábil");
    // The handler reads aplicacao_ through this when it runs, not when it is created, so the range
    // fields can be built after the buttons.
    botoesOpcao(consulta, "OptConsulta", {"Plano Integral", t("Só com Classificação")}, OptConsulta, {},
                [this](int i) {
                    OptConsulta[i]->setChecked(true);
                    if (!validando()) aplicacao_.inicial->setFocus();
                });
    painel()->addWidget(consulta, 0, 0, 1, 3);
    criaFaixasClassificacao(1);
}

// Tidies the ranges and cannot refuse them; a wrong order is reported through validaOpcoes().
bool frmConCTBPlaCla::validaAposPlano() {
    normalizaFaixas();
    return true;
}

bool frmConCTBPlaCla::validaOpcoes() {
    return faixasEmOrdem();
}

CriteriosClassificacao frmConCTBPlaCla::criterios() const {
    CriteriosClassificacao c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    c.contaInicial = contaInicial();
    c.contaFinal = contaFinal();
    c.soComClassificacao = OptConsulta[1]->isChecked();
    // Fills the application, unit and centre limits of c in place; cabecalhoImpressao() prints
    // them.
    faixasClassificacao(c);
    return c;
}

ui::ResultadoConsulta frmConCTBPlaCla::executaConsulta() {
    consultado_ = criterios();
    planoConsultado_ = planoDescrito();
    ui::ResultadoConsulta r;
    // An account row: code, grade, flags centred; a classification row: all left.
    r.colunas = {{"Cod. Conta", 1, 1},
                 {"Grau", 4, 4, false, {}, 1},
                 {QString(), 1, 1},
                 {t("Exg. C.Contábil"), 4, 4, false, {}, 1},
                 {QString(), 1, 1},
                 {t("Exg. Aplicação"), 4, 4, false, {}, 1},
                 {t("Descrição"), 1, 1}};
    // Second heading row, for the classification rows; its seven cells line up with the seven
    // columns above.
    r.cabecalhos = {{QString(), "Cod.", "Unidade", t("Centro Contábil"), QString(), t("Aplicação"), QString()}};
    r.detalheSemPrimeiraCelula = true;
    r.colunasFixas = 1;
    r.linhas = LeClassificacaoContas(banco(), consultado_);
    r.semMovimento = QString();
    r.habilitaSaida = !r.linhas.empty();
    return r;
}

// Checks the button without the handler's focus change.
void frmConCTBPlaCla::limpaOpcoes() {
    OptConsulta[0]->setChecked(true);
    restauraFaixas();
}

QStringList frmConCTBPlaCla::cabecalhoImpressao() {
    const CriteriosClassificacao& c = consultado_;
    const QString ate = t(" ATÉ ");
    return cabecalhoPlano(
        t("CONTAS COM CLASSIFICAÇÃO - PLANO DE CONTAS "),
        {ui::ComporLinha({{2, t("CONTA CONTÁBIL  DE: ") + c.contaInicial + ate + c.contaFinal},
                          {50, t("APLICAÇÃO DE: ") + c.aplicacaoInicial + ate + c.aplicacaoFinal},
                          {102, "UNIDADE DE: " + c.unidadeInicial + ate + c.unidadeFinal}}),
         ui::ComporLinha({{2, t("CENTRO CONTÁBIL DE: ") + c.centroInicial + ate + c.centroFinal}})},
        {t("CONTA CONTÁBIL  DESCRIÇÃO                                         GRAU EXG. CENTRO CÓNTABIL EXG. "
           "APLICAÇÃO                                                 "),
         t("                UNIDADE                       CENTRO CONTÁBIL                                         "
           "     APLICAÇÃO                                       ")});
}

QString frmConCTBPlaCla::linhaImpressa(int linha) {
    auto cel = [this, linha](int c) { return grade()->textMatrix(linha, c); };
    // An account line starts at position 1 with its code and takes the description from column 6
    // to position 17, ahead of grade and flags.
    if (!cel(0).trimmed().isEmpty())
        return ui::ComporLinha({{1, cel(0)}, {17, cel(6)}, {69, cel(1)}, {79, cel(3)}, {97, cel(5)}});
    // Without a code the line begins at 17, indented beneath the account's description, so the
    // classifications read as belonging to the account above.
    return ui::ComporLinha({{17, cel(1)}, {26, cel(2)}, {47, cel(3)}, {58, cel(4)}, {108, cel(5)}});
}

} // namespace zeko::accounting

namespace zeko::accounting {
// The same field the option buttons lead to, so both ways continue at the application range.
QWidget* frmConCTBPlaCla::focoAposContas() { return aplicacao_.inicial; }
} // namespace zeko::accounting
