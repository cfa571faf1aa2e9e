#include "accounting/queries/frmConCTBLap.h"
#include "common/OrdemTexto.h"
#include "common/ui/Picker.h"
#include "accounting/queries/ImpressaoAgrupada.h"
#include "common/ui/PaginasConsulta.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "common/MostraErro.h"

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

const ui::RegisterForm<frmConCTBLap> registro("frmConCTBLap");

QString t(const char* s) { return QString::fromUtf8(s); }

} // namespace

frmConCTBLap::frmConCTBLap(QWidget* parent)
    : ui::ConsultaBase(parent, DefinicaoLancamentos("frmConCTBLap", "Lançamentos (Param. Diversos)", "mnuConCtbLap",
                                                    "7.3.2.3- Lançamento por Param. Diversos", "7323")) {
    auto* opcao = ui::CaixaOpcoes(this, "fraOpcao", "Opção");
    botoesOpcao(opcao, "OptTipo", {t("Analítico"), t("Sintético")}, OptTipo, {t("Escolha um tipo de Opção")},
                [this](int) {
                    if (!validando()) OptTipoRel[2]->setFocus();
                });
    OptTipo[0]->setChecked(true);
    auto* tipos = ui::CaixaOpcoes(this, "fraTipoRel", "Tipo de Relatorio");
    QStringList legendas;
    for (int i = 0; i < 4; ++i) legendas << Parametro(ParametroLancamento(i)).legenda;
    botoesOpcao(tipos, "OptTipoRel", legendas, OptTipoRel, {t("Escolha um tipo de Opção de Relatorio")},
                [this](int) { aplicaParametro(!validando()); });
    OptTipoRel[2]->setChecked(true);
    lblParametro = new QLabel(this);
    lblParametro->setObjectName("lblParametro");
    txtAplicacaoInicial = CampoLancamentos(this, "txtAplicacaoInicial", 15);
    txtAplicacaoFinal = CampoLancamentos(this, "txtAplicacaoFinal", 15);
    origens_ = CaixaOrigens(this);
    aplicaParametro(false);

    auto* caixas = new QHBoxLayout;
    for (QGroupBox* c : {opcao, tipos}) caixas->addWidget(c);
    painel()->addLayout(caixas, 0, 0, 1, 3);
    painel()->addWidget(lblParametro, 1, 0);
    painel()->addWidget(txtAplicacaoInicial, 1, 1);
    painel()->addWidget(txtAplicacaoFinal, 1, 2);
    painel()->addWidget(origens_.caixa, 2, 0, 1, 3);

    aoEnterFoca(txtAplicacaoInicial, [this] {
        txtAplicacaoInicial->setText(SemAspas(txtAplicacaoInicial->text()));
        txtAplicacaoFinal->setFocus();
    });
    aoEnterFoca(txtAplicacaoFinal, [this] {
        txtAplicacaoFinal->setText(SemAspas(txtAplicacaoFinal->text()));
        txtContaInicial->setFocus();
    });
    aoF2(txtAplicacaoInicial, [this] { abrePicker(txtAplicacaoInicial); });
    aoF2(txtAplicacaoFinal, [this] { abrePicker(txtAplicacaoFinal); });
    std::vector<QWidget*> ordem{txtCodigoPlano, OptTipo[0], OptTipo[1]};
    for (QRadioButton* b : OptTipoRel) ordem.push_back(b);
    for (QWidget* w : {static_cast<QWidget*>(txtAplicacaoInicial), static_cast<QWidget*>(txtAplicacaoFinal),
                       static_cast<QWidget*>(txtContaInicial), static_cast<QWidget*>(txtContaFinal),
                       static_cast<QWidget*>(txtInicial), static_cast<QWidget*>(txtFinal)})
        ordem.push_back(w);
    for (QCheckBox* c : origens_.chk) ordem.push_back(c);
    for (QWidget* w : {cmdConsultar, cmdImprimir, cmdGeraArq, cmdLimpar, cmdFim}) ordem.push_back(w);
    for (size_t i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

ParametroLancamento frmConCTBLap::parametro() const {
    for (int i = 0; i < 4; ++i)
        if (OptTipoRel[i]->isChecked()) return ParametroLancamento(i);
    return ParametroLancamento::Aplicacao;
}

void frmConCTBLap::aplicaParametro(bool foca) {
    const DadosParametro& p = Parametro(parametro());
    lblParametro->setText(p.legenda);
    setDica(txtAplicacaoInicial, "Informe a/o " + p.legenda + " Inicial. F2 - Consulta " + t("Códigos"));
    setDica(txtAplicacaoFinal, "Informe a/o " + p.legenda + " Final. F2 - Consulta " + t("Códigos"));
    txtAplicacaoInicial->setMaxLength(p.largura);
    txtAplicacaoFinal->setMaxLength(p.largura);
    txtAplicacaoFinal->setText(QString(p.largura, 'Z'));
    if (foca) txtAplicacaoInicial->setFocus();
}

void frmConCTBLap::abrePicker(QWidget* campo) {
    const ParametroLancamento p = parametro();
    switch (p) {
    case ParametroLancamento::Unidade:
    case ParametroLancamento::Centro: {
        db::Params v;
        const QString sql = p == ParametroLancamento::Unidade
                                ? ui::ListaUnidades(sessao().EmpresaCodigo, v)
                                : ui::ListaCentros(sessao().EmpresaCodigo, std::nullopt, v);
        ui::AbrePicker(campo, "frmGridAll", "Selecione um(a) " + Parametro(p).legenda, sql, v);
        break;
    }
    case ParametroLancamento::Aplicacao: ui::AbrePicker(campo, t("frmGridAplicação")); break;
    case ParametroLancamento::Documento: AbrePickerDocumento(campo); break;
    }
}

QWidget* frmConCTBLap::focoAposPlano() { return OptTipo[0]; }

bool frmConCTBLap::validaOpcoes() {
    const DadosParametro& p = Parametro(parametro());
    const QString ini = NormalizaCampo(txtAplicacaoInicial, p.largura);
    const QString fim = NormalizaCampo(txtAplicacaoFinal, p.largura);
    if (!OptTipo[0]->isChecked() && !OptTipo[1]->isChecked())
        return RecusaLancamentos(this, t("Nenhuma opção de consulta foi escolhida"), OptTipo[0]);
    if (!FaixaEmOrdem(ini, fim))
        return RecusaLancamentos(this, p.legenda + t(" Inicial não pode ser maior que o ") + p.legenda + " Final",
                                 txtAplicacaoInicial);
    if (!origens_.alguma())
        return RecusaLancamentos(this, t("Nenhuma opção de lançamento foi escolhida"), origens_.chk[0]);
    return true;
}

CriteriosPorParametro frmConCTBLap::criterios() const {
    CriteriosPorParametro c;
    contasEPeriodo(c);
    c.layout = OptTipo[1]->isChecked() ? LayoutLancamentos::Sintetico : LayoutLancamentos::Analitico;
    c.parametro = parametro();
    const int largura = Parametro(c.parametro).largura;
    c.codigoInicial = txtAplicacaoInicial->text().leftJustified(largura, ' ', true);
    c.codigoFinal = txtAplicacaoFinal->text().leftJustified(largura, ' ', true);
    c.origens = origens_.valores();
    return c;
}

ui::ResultadoConsulta frmConCTBLap::executaConsulta() {
    const CriteriosPorParametro c = criterios();
    ui::ResultadoConsulta r;
    ui::LePaginas(r, [c] { return std::make_shared<Paginas>(PaginasPorParametro(banco(), c)); });
    const QStringList titulos = TitulosPorParametro(c.parametro, c.layout);
    for (int i = 0; i < titulos.size(); ++i) {
        const bool valor = i >= 5;
        r.colunas.push_back({titulos[i], valor ? 6 : (i == 1 ? 4 : 1), valor ? 7 : (i == 1 ? 4 : 1)});
    }
    r.habilitaSaida = !r.linhas.empty();
    consultado_ = c;
    origensConsultadas_ = origens_.impressas();
    return r;
}

void frmConCTBLap::limpaOpcoes() {
    OptTipo[0]->setChecked(true);
    OptTipoRel[2]->setChecked(true);
    txtAplicacaoInicial->clear();
    aplicaParametro(false);
    origens_.marcaTodas();
}

QString frmConCTBLap::descricaoCodigo(const QString& codigo) const {
    const QString& empresa = sessao().EmpresaCodigo;
    Descricao d;
    switch (consultado_.parametro) {
    case ParametroLancamento::Unidade: d = Mostrado(ObtemDescricaoUnidade(empresa, codigo, "N")); break;
    case ParametroLancamento::Centro: d = Mostrado(ObtemNomeCentroContabil(empresa, " ", codigo)); break;
    case ParametroLancamento::Aplicacao: d = Mostrado(ObtemDescricaoAplicacao(codigo, "A")); break;
    case ParametroLancamento::Documento: d = Mostrado(ObtemDescricaoDocumento(empresa, codigo)); break;
    }
    return d.value_or(QString());
}

QStringList frmConCTBLap::cabecalhoImpressao() {
    const CriteriosPorParametro& c = consultado_;
    const QString legenda = Parametro(c.parametro).legenda.toUpper();
    const bool analitico = c.layout == LayoutLancamentos::Analitico;
    const QString titulo = ui::ComporLinha(
        {{1, t("LANÇAMENTOS POR ") + legenda + (analitico ? t(" - ANALÍTICO") : t(" - SINTÉTICO"))},
         {45, t(" - LANÇAMENTOS") + origensConsultadas_}});
    return {linhaComData(titulo),
            QString(),
            ui::ComporLinha({{2, linhaPlano().trimmed()}}),
            ui::ComporLinha({{2, legenda + " DE: " + c.codigoInicial + t(" ATÉ ") + c.codigoFinal},
                             {64, t("CONTA CONTÁBIL DE: ") + c.contaInicial + t(" ATÉ ") + c.contaFinal},
                             {117, PeriodoImpresso(c.inicio, c.fim)}}),
            QString(),
            legenda,
            ui::ComporLinha({{1, analitico ? t("   DATA    CONTA CONTÁBIL  LOTE/LINHA       HISTÓRICO")
                                           : t("CONTA CONTÁBIL  DESCRIÇÃO")},
                             {132, t("DÉBITO           CRÉDITO")}})};
}

QString frmConCTBLap::linhaImpressa(int linha) {
    auto c = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    if (consultado_.layout == LayoutLancamentos::Sintetico)
        return ui::ComporLinha(
            {{1, c(2)}, {17, c(4), 0, false, 50}, {121, c(5), 17, true}, {139, c(6), 17, true}});
    return ui::ComporLinha({{1, c(1)},
                            {12, c(2)},
                            {28, c(3)},
                            {45, c(4), 0, false, 50},
                            {121, c(5), 17, true},
                            {139, c(6), 17, true}});
}

// Grouped by code, each headed by its code and description.
std::vector<reports::LinhaRelatorio> frmConCTBLap::corpoImpressao() {
    auto codigo = [this](int r) { return grade()->textMatrix(r, 0); };
    return CorpoAgrupado(
        *grade(), codigo,
        [this, codigo](int r) { return ui::ComporLinha({{1, codigo(r)}, {17, descricaoCodigo(codigo(r))}}); },
        [this](int r) { return linhaImpressa(r); });
}

} // namespace zeko::accounting
