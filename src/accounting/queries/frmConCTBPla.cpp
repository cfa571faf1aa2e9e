/*
 * Lists the accounts of a plan with their attributes, filtered by a description range or pattern
 * and by nine attribute boxes. The fields are tidied on Enter and again at validation, then copied
 * into criteria that are kept for the printed heading. The reader's rows go into the grid
 * unchanged, so their cells must follow the column order set up here. Three extra columns at the
 * end serve sorting alone, and printing spreads the other seventeen over two lines per account.
 */
#include "accounting/queries/frmConCTBPla.h"

#include "common/OrdemTexto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBPla> registro("frmConCTBPla");

QString t(const char* s) { return QString::fromUtf8(s); }

// Default end of the description range, as long as the field's 50 characters; limpaOpcoes() puts
// it back.
const QString Zs50(50, 'Z');

// Columns 0 and 11 sort by the raw codes behind them, 15 by its date as a
// number.
ui::ConsultaBase::Definicao definicaoJanela() {
    // The 20 columns are the 17 of the table in executaConsulta() plus the keys 17, 18 and 19
    // added after it. Inserting a column there shifts these numbers too.
    return JanelaPlanoContas::definicaoOrdenada("frmConCTBPla", "Plano de Contas", "mnuConCtbPla",
                                                "7.3.1.1- Plano de Contas", "7311", 20, {{0, 17}, {11, 18}}, {15, 19});
}

} // namespace

frmConCTBPla::frmConCTBPla(QWidget* parent) : JanelaPlanoContas(parent, definicaoJanela()) {
    auto* opcao = ui::CaixaOpcoes(this, "Frame1", "Opção");
    botoesOpcao(opcao, "OptEntre", {"Entre", "Como"}, OptEntre, {t("Escolha um tipo de Opção")},
                [this](int i) { escolheOpcao(i); });
    painel()->addWidget(opcao, 0, 0, 1, 3);
    const Faixa descricao =
        criaFaixa(1, "Descrição", "txtHistorico", 50, QString(), Zs50,
                  "Informe a descrição inicial, se selecionado com a opção 'Como' informar % para determinar a "
                  "seleção.",
                  "Informe a descrição final");
    txtHistoricoInicial = descricao.inicial;
    txtHistoricoFinal = descricao.final;
    auto* atributos = ui::CaixaOpcoes(this, "Frame2", "Atributos das Contas Analíticas");
    auto* grade = new QGridLayout;
    // Qt does not install a layout on a widget that already has one, so the box's own layout must
    // go before the grid can take its place.
    delete atributos->layout();
    atributos->setLayout(grade);
    // The position in this list is also the index in the criteria's atributos, so reordering the
    // captions alone would make a box filter by another attribute.
    const char* legendas[9] = {"Resultado", "Incide IR", "Exige C. Contábil",
                               "Exige Aplicação", "Possui Equivalência", "É Equivalente",
                               "A Ratear", "De Rateio", "Encerramento"};
    for (int i = 0; i < 9; ++i) {
        OptAtributo[i] = new QCheckBox(t(legendas[i]), atributos);
        OptAtributo[i]->setObjectName(QString("OptAtributo(%1)").arg(i));
        // Five boxes to a row: index 7, "De Rateio", lands in row 1, column 2.
        grade->addWidget(OptAtributo[i], i / 5, i % 5);
    }
    painel()->addWidget(atributos, 2, 0, 1, 3);

    // A pattern loses its quotes and trailing blanks but does not go through normaliza(), which is
    // kept for range limits. It needs no end value, so the final field is switched off and
    // skipped; escolheOpcao(0) and limpaOpcoes() switch it on again.
    aoEnter(txtHistoricoInicial, [this] {
        if (OptEntre[1]->isChecked()) {
            txtHistoricoInicial->setText(SemBrancosFinais(SemAspas(txtHistoricoInicial->text())));
            txtHistoricoFinal->setEnabled(false);
            if (QWidget* f = focoConsultar()) f->setFocus();
        } else {
            normaliza(txtHistoricoInicial, 50);
            txtHistoricoFinal->setFocus();
        }
        return false;
    });
    aoEnter(txtHistoricoFinal, [this] {
        if (txtHistoricoFinal->isEnabled()) normaliza(txtHistoricoFinal, 50);
        if (QWidget* f = focoConsultar()) f->setFocus();
        return false;
    });
}

QWidget* frmConCTBPla::focoAposContas() { return OptEntre[0]; }

// Checks the button itself, so the result does not depend on a click having done so. During
// validation the focus is left alone.
void frmConCTBPla::escolheOpcao(int i) {
    OptEntre[i]->setChecked(true);
    if (i == 0) txtHistoricoFinal->setEnabled(true);
    if (!validando()) txtHistoricoInicial->setFocus();
}

// Repeats the tidying of the Enter handlers, because a field can be left with the mouse or Tab and
// would then reach the query as typed.
bool frmConCTBPla::validaOpcoes() {
    const bool como = OptEntre[1]->isChecked();
    if (como) txtHistoricoInicial->setText(SemBrancosFinais(SemAspas(txtHistoricoInicial->text())));
    else normaliza(txtHistoricoInicial, 50);
    normaliza(txtHistoricoFinal, 50);
    // With "Como" the final text plays no part, so an order check against it could refuse a valid
    // pattern.
    if (!como && !FaixaEmOrdem(txtHistoricoInicial->text(), txtHistoricoFinal->text())) {
        ui::msgBox(t("Histórico inicial maior que o Histórico final"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        // The message box took the activation; the window needs it back for setFocus() to give the
        // field the keyboard.
        activateWindow();
        txtHistoricoInicial->setFocus();
        return false;
    }
    return true;
}

// Both descriptions are copied in either mode, and como tells how they are to be read.
CriteriosPlanoContas frmConCTBPla::criterios() const {
    CriteriosPlanoContas c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    c.contaInicial = contaInicial();
    c.contaFinal = contaFinal();
    c.como = OptEntre[1]->isChecked();
    c.descricaoInicial = txtHistoricoInicial->text();
    c.descricaoFinal = txtHistoricoFinal->text();
    for (int i = 0; i < 9; ++i) c.atributos[size_t(i)] = OptAtributo[i]->isChecked();
    return c;
}

ui::ResultadoConsulta frmConCTBPla::executaConsulta() {
    // Stored before the read because LePlanoContas() takes its filter from this copy, and
    // cabecalhoImpressao() later describes the same query even if the fields have changed.
    consultado_ = criterios();
    planoConsultado_ = planoDescrito();
    ui::ResultadoConsulta r;
    // Heading, heading alignment, cell alignment (1 left, 4 centre).
    const struct {
        const char* titulo;
        int alTitulo, al;
    } colunas[17] = {{"Cod. Conta", 1, 1}, {"Descrição", 1, 1}, {"Grau", 4, 4}, {"Grupo", 1, 1}, {"Inativa", 1, 4}, {"Cod. Redz.", 1, 1}, {"Cod. Alternativo", 1, 1}, {"Sinal", 4, 4}, {"Padrão Monet.", 4, 4}, {"Encerramento", 4, 4}, {"Resultado", 4, 4}, {"Cta. de Resultado", 1, 1}, {"IR", 4, 4}, {"Exg. Aplicação", 4, 4}, {"Exg. C.Contábil", 4, 4}, {"Ult. Atualização", 4, 4}, {"", 1, 1}};
    for (const auto& c : colunas) r.colunas.push_back({t(c.titulo), c.alTitulo, c.al});
    // Columns 17 to 19, the sort keys named in definicaoJanela(); each row from the reader has to
    // supply them after its 17 printed cells.
    for (int i = 0; i < 3; ++i) r.colunas.push_back({QString(), 1, 1, true});
    // The sample texts that size their columns.
    r.colunas[7].amostra = "Indefinido";
    r.colunas[8].amostra = t("Val. Histórico");
    r.colunas[15].amostra = "99/99/9999";
    r.linhas = LePlanoContas(banco(), consultado_);
    r.semMovimento = QString();
    r.habilitaSaida = !r.linhas.empty();
    return r;
}

// Sets the button directly, since escolheOpcao() would also move the focus; the final field
// therefore has to be enabled here as well.
void frmConCTBPla::limpaOpcoes() {
    OptEntre[0]->setChecked(true);
    txtHistoricoInicial->clear();
    txtHistoricoFinal->setText(Zs50);
    txtHistoricoFinal->setEnabled(true);
    for (QCheckBox* c : OptAtributo) c->setChecked(false);
}

// A pattern query prints its one text, a range query both limits. The two title lines at the end
// correspond to the two lines linhasImpressas() makes of an account.
QStringList frmConCTBPla::cabecalhoImpressao() {
    const CriteriosPlanoContas& c = consultado_;
    const QString descricao = c.como ? t("HISTÓRICO    COMO: ") + c.descricaoInicial
                                     : t("HISTÓRICO      DE: ") + c.descricaoInicial + t(" ATÉ ") + c.descricaoFinal;
    return cabecalhoPlano(
        "PLANO DE CONTAS ",
        {ui::ComporLinha({{2, t("CONTA CONTÁBIL DE: ") + c.contaInicial + t(" ATÉ ") + c.contaFinal}}),
         ui::ComporLinha({{2, descricao}})},
        {t("CONTA CONTÁBIL  DESCRIÇÃO                                         GRAU GRUPO      INATIVA COD.REDUZIDO "
           "COD. ALTERNATIVO     SINAL         PADRÃO MONETÁRIO "),
         t("                ENCERRAMENTO RESULTADO CTA.RESULTADO   IR EXG.APLICAÇÃO EXG.C.CONTÁBIL ULT. ATUAL.        "
           "                                                 ")});
}

QStringList frmConCTBPla::linhasImpressas(int linha) {
    auto cel = [this, linha](int c) { return grade()->textMatrix(linha, c); };
    // Print positions of columns 0 to 8 on the first line and, below, of columns 9 to 16 on the
    // second. They are matched to the title texts: position 40 is where CTA.RESULTADO begins.
    const int tabs1[9] = {1, 17, 69, 72, 86, 91, 104, 125, 139};
    const int tabs2[8] = {22, 33, 40, 57, 64, 79, 88, 99};
    std::vector<ui::CampoImpresso> l1, l2;
    for (int c = 0; c < 9; ++c) l1.push_back({tabs1[c], cel(c)});
    // The second line continues at column 9, so c = 2 prints column 11 at position 40. The sort
    // keys from 17 on stay off the paper.
    for (int c = 0; c < 8; ++c) l2.push_back({tabs2[c], cel(9 + c)});
    return {ui::ComporLinha(l1), ui::ComporLinha(l2)};
}

} // namespace zeko::accounting
