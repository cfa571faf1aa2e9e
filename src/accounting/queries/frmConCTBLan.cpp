#include "accounting/queries/frmConCTBLan.h"
#include "common/ui/PaginasConsulta.h"

#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBLan> registro("frmConCTBLan");

QString t(const char* s) { return QString::fromUtf8(s); }

const QString ValorMaximo = QStringLiteral("9999999999.99");
const QString ValorInvalido = QString::fromUtf8("Valor inválido. Corrija e tente novamente.");

ui::ConsultaBase::Definicao definicaoJanela() {
    auto d = DefinicaoLancamentos("frmConCTBLan", "Lançamentos por Lote", "mnuConCtbLan",
                                  "7.3.2.1- Lançamento por Lote", "7321");
    d.cargaCabecalho = 10;
    return d;
}

// A typed amount: digits with the Brazilian marks, not negative.
std::optional<Money> valorDigitado(const QLineEdit* campo) {
    const std::optional<Money> v = Money::parseBr(campo->text().trimmed());
    if (!v || *v < Money()) return std::nullopt;
    return v;
}

} // namespace

frmConCTBLan::frmConCTBLan(QWidget* parent) : ui::ConsultaBase(parent, definicaoJanela()) {
    auto* opcao = ui::CaixaOpcoes(this, "fraOpcao", "Opção");
    botoesOpcao(opcao, "OptTipo", {t("Analítico"), t("Sintético")}, OptTipo, {t("Escolha um tipo de Opção")},
                [this](int) {
                    if (!validando())
                        if (QWidget* f = focoConsultar()) f->setFocus();
                });
    OptTipo[0]->setChecked(true);
    lotes_ = CamposLotes(this, txtCodigoPlano, txtContaInicial, ". F2 - Consulta Lotes");
    auto* valor = ui::CaixaOpcoes(this, "fraValor", "Valor");
    botoesOpcao(valor, "OptEntre", {"Entre", "Igual a"}, OptEntre, {t("Escolha um tipo de Opção")}, [this](int) {
        dicasValores();
        if (!validando()) txtValorInicial->setFocus();
    });
    OptEntre[0]->setChecked(true);
    txtValorInicial = CampoLancamentos(this, "txtValorInicial", 10, "0");
    txtValorFinal = CampoLancamentos(this, "txtValorFinal", 13, ValorMaximo);
    for (QLineEdit* c : {txtValorInicial, txtValorFinal}) c->setAlignment(Qt::AlignRight);
    auto* sinal = ui::CaixaOpcoes(this, "fraSinal", "Sinal Lanc.");
    ChkDebito = ui::MarcaOpcao(sinal, "ChkDebito", "Débito");
    ChkCredito = ui::MarcaOpcao(sinal, "ChkCredito", "Crédito");
    ChkDebito->setChecked(true);
    ChkCredito->setChecked(true);
    dicasValores();

    auto* caixas = new QHBoxLayout;
    for (QGroupBox* c : {opcao, valor, sinal}) caixas->addWidget(c);
    painel()->addLayout(caixas, 0, 0, 1, 3);
    painel()->addWidget(new QLabel("Lote", this), 1, 0);
    painel()->addWidget(lotes_.inicial, 1, 1);
    painel()->addWidget(lotes_.fim, 1, 2);
    painel()->addWidget(new QLabel(t("Valor Lançamento"), this), 2, 0);
    painel()->addWidget(txtValorInicial, 2, 1);
    painel()->addWidget(txtValorFinal, 2, 2);

    aoEnterFoca(txtValorInicial, [this] {
        if (verificaValorInicial()) {
            if (OptEntre[0]->isChecked()) txtValorFinal->setFocus();
            else if (QWidget* f = focoConsultar()) f->setFocus();
        }
    });
    aoEnterFoca(txtValorFinal, [this] {
        if (verificaValorFinal()) focoAposDatas()->setFocus();
    });
    std::vector<QWidget*> ordem{txtCodigoPlano, OptTipo[0], OptTipo[1], lotes_.inicial, lotes_.fim,
                                txtContaInicial, txtContaFinal, txtInicial, txtFinal, OptEntre[0],
                                OptEntre[1], txtValorInicial, txtValorFinal, ChkDebito, ChkCredito,
                                cmdConsultar, cmdImprimir, cmdGeraArq, cmdLimpar, cmdFim};
    for (size_t i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

void frmConCTBLan::dicasValores() {
    const bool entre = OptEntre[0]->isChecked();
    setDica(txtValorInicial, entre ? t("Informe o valor inicial para seleção de lançamentos")
                                   : t("Informe o valor para seleção de lançamentos"));
    setDica(txtValorFinal, entre ? t("Informe o valor final para seleção de lançamentos")
                                 : t("Só deverá ser informado na seleção da opção 'Entre'"));
}

QWidget* frmConCTBLan::focoAposPlano() { return lotes_.inicial; }
QWidget* frmConCTBLan::focoAposDatas() { return txtValorInicial; }

bool frmConCTBLan::verificaValorInicial() {
    if (!valorDigitado(txtValorInicial)) return RecusaLancamentos(this, ValorInvalido, txtValorInicial);
    return true;
}

bool frmConCTBLan::verificaValorFinal() {
    if (OptEntre[1]->isChecked()) {
        // "Igual a" compares with the initial amount alone.
        txtValorFinal->setText(ValorMaximo);
        return true;
    }
    const std::optional<Money> fim = valorDigitado(txtValorFinal);
    if (!fim) return RecusaLancamentos(this, ValorInvalido, txtValorFinal);
    const std::optional<Money> ini = valorDigitado(txtValorInicial);
    if (ini && *fim < *ini)
        return RecusaLancamentos(this, t("Valor final deverá ser maior ou igual a inicial. Corrija e tente novamente."),
                                 txtValorFinal);
    return true;
}

bool frmConCTBLan::validaOpcoes() {
    const bool lotesEmOrdem = lotes_.normaliza();
    if (!OptTipo[0]->isChecked() && !OptTipo[1]->isChecked())
        return RecusaLancamentos(this, t("Nenhuma opção de consulta foi escolhida"), OptTipo[0]);
    if (!lotesEmOrdem) return lotes_.recusaOrdem(this);
    if (!OptEntre[0]->isChecked() && !OptEntre[1]->isChecked())
        return RecusaLancamentos(this, t("Nenhuma opção de consulta a valor foi escolhida"), OptEntre[0]);
    if (!verificaValorInicial() || !verificaValorFinal()) return false;
    if (!ChkDebito->isChecked() && !ChkCredito->isChecked())
        return RecusaLancamentos(this, t("Nenhuma opção de sinal foi escolhida"), ChkDebito);
    return true;
}

CriteriosPorLote frmConCTBLan::criterios() const {
    CriteriosPorLote c;
    contasEPeriodo(c);
    c.layout = OptTipo[1]->isChecked() ? LayoutLancamentos::Sintetico : LayoutLancamentos::Analitico;
    c.loteInicial = lotes_.loteInicial();
    c.loteFinal = lotes_.loteFinal();
    c.igualA = OptEntre[1]->isChecked();
    c.valorInicial = valorDigitado(txtValorInicial).value_or(Money());
    if (!c.igualA) c.valorFinal = valorDigitado(txtValorFinal).value_or(c.valorFinal);
    c.debito = ChkDebito->isChecked();
    c.credito = ChkCredito->isChecked();
    return c;
}

ui::ResultadoConsulta frmConCTBLan::executaConsulta() {
    const CriteriosPorLote c = criterios();
    ui::ResultadoConsulta r;
    ui::LePaginas(r, [c] { return std::make_shared<Paginas>(PaginasPorLote(banco(), c)); });
    const QStringList titulos = TitulosPorLote(c.layout);
    const int n = int(titulos.size());
    for (int i = 0; i < n; ++i) {
        const bool valor = i >= n - 2;
        const bool centro = titulos[i] == "Linha" || titulos[i] == t("Nº Lanç.") || titulos[i] == "Data";
        ui::ColunaConsulta col{titulos[i], valor ? 7 : (centro ? 4 : 1), valor ? 7 : (centro ? 4 : 1)};
        // The side not asked for is kept out of sight.
        col.oculta = (i == n - 2 && !c.debito) || (i == n - 1 && !c.credito);
        r.colunas.push_back(col);
    }
    r.habilitaSaida = !r.linhas.empty();
    consultado_ = c;
    valoresConsultados_ = {txtValorInicial->text(), txtValorFinal->text()};
    return r;
}

void frmConCTBLan::limpaOpcoes() {
    OptTipo[0]->setChecked(true);
    lotes_.limpa();
    OptEntre[0]->setChecked(true);
    txtValorInicial->setText("0");
    txtValorFinal->setText(ValorMaximo);
    ChkDebito->setChecked(true);
    ChkCredito->setChecked(true);
    dicasValores();
}

QStringList frmConCTBLan::cabecalhoImpressao() {
    const CriteriosPorLote& c = consultado_;
    const bool analitico = c.layout == LayoutLancamentos::Analitico;
    const QString sinais = c.debito == c.credito ? QStringLiteral(" ") : c.debito ? t(" - SÓ DÉBITOS ")
                                                                                  : t(" - SÓ CRÉDITOS ");
    const QString titulo =
        ui::ComporLinha({{1, t("LANÇAMENTOS CONTÁBEIS POR LOTE - ") + (analitico ? t("ANALÍTICO") : t("SINTÉTICO"))},
                         {44, sinais}});
    const auto& [inicial, final] = valoresConsultados_;
    const QString valores = c.igualA ? t("VALOR DO LANÇAMENTO IGUAL A: ") + inicial + " "
                                     : t("VALOR DO LANÇAMENTO DE: ") + inicial + t(" ATÉ ") + final + " ";
    const QString colunas =
        analitico ? t("LOTE       LINHA     DATA    CONTA CONTÁBIL  DOCUMENTO  NÚMERO     HISTÓRICO")
                  : t("LOTE       NºLANC    DATA    CONTA CONTÁBIL  DOCUMENTO  DESCRIÇÃO");
    const QString lados = c.debito == c.credito ? t("DÉBITO           CRÉDITO")
                          : c.debito            ? t("                  DÉBITO")
                                                : t("                 CRÉDITO");
    return {linhaComData(titulo),
            QString(),
            ui::ComporLinha({{2, linhaPlano().trimmed()},
                             {87, t("LOTE DE: ") + c.loteInicial + t(" ATÉ ") + c.loteFinal}}),
            ui::ComporLinha({{2, t("CONTA CONTÁBIL DE: ") + c.contaInicial + t(" ATÉ ") + c.contaFinal},
                             {49, PeriodoImpresso(c.inicio, c.fim)},
                             {87, valores}}),
            QString(),
            ui::ComporLinha({{1, colunas}, {132, lados}})};
}

QString frmConCTBLan::linhaImpressa(int linha) {
    auto cel = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    const bool analitico = consultado_.layout == LayoutLancamentos::Analitico;
    std::vector<ui::CampoImpresso> campos{{1, cel(0)}, {12, cel(1)}, {19, cel(2)}, {30, cel(3)}, {46, cel(4)}};
    if (analitico) {
        campos.push_back({57, cel(5)});
        campos.push_back({68, cel(6), 0, false, 50});
    } else {
        campos.push_back({57, cel(5), 0, false, 50});
    }
    const int deb = analitico ? 7 : 6;
    if (consultado_.debito && consultado_.credito) {
        campos.push_back({121, cel(deb), 17, true});
        campos.push_back({139, cel(deb + 1), 17, true});
    } else {
        campos.push_back({139, cel(consultado_.debito ? deb : deb + 1), 17, true});
    }
    return ui::ComporLinha(campos);
}

} // namespace zeko::accounting
