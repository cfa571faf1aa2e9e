#include "accounting/queries/frmConCTBLdi.h"

#include "common/OrdemTexto.h"
#include "common/ui/Picker.h"
#include "accounting/queries/DefinicaoConsulta.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBLdi> registro("frmConCTBLdi");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d =
        DefinicaoPendentes("frmConCTBLdi", "Lançamentos Auxiliares do Recebimento e Faturamento", "mnuConCtbLdi",
                           "7.3.2.8- Lançamentos Auxiliares do Recebimento e Faturamento", "7328", QStringLiteral("Data "));
    d.camposConta = false;
    return d;
}

// Apostrophes to blanks, blank-filled and cut to 10.
void normalizaNumero(QLineEdit* c) { c->setText(SemAspas(c->text()).leftJustified(10, ' ', true)); }

// The print columns of the two listings.
const QString TituloAnaliticoLote = QString::fromUtf8(
    "UNIDADE    DOCUMENTO  NÚMERO     EMPRESA                      APLICAÇÃO       OR CONTA CONTÁBIL  DATA       LO"
    "TE                   DÉBITO           CRÉDITO");
const QString TituloAnalitico = QString::fromUtf8(
    "UNIDADE    DOCUMENTO  NÚMERO     EMPRESA                      APLICAÇÃO       OR CONTA CONTÁBIL  DATA         "
    "                     DÉBITO           CRÉDITO");
const QString TituloSintetico = QString::fromUtf8(
    "UNIDADE    DOCUMENTO  NÚMERO     EMPRESA                      OR CONTA CONTÁBIL  DATA                         "
    "                     DÉBITO           CRÉDITO");

} // namespace

frmConCTBLdi::frmConCTBLdi(QWidget* parent) : ConsultaPendentes(parent, definicaoJanela()) {
    auto* opcao = criaTipo([this](int i) { escolhe(OptTipo, i); });
    auto* documento = ui::CaixaOpcoes(this, "frmDocumento", "Documento");
    botoesOpcao(documento, "OptTipoDocumento", {"Recebimento", "Faturamento"}, OptTipoDocumento,
                {t8("Escolha uma opção de consulta")}, [this](int i) { escolhe(OptTipoDocumento, i); });

    const LinhaFaixa numeros = criaFaixa(t8("Número"), "txtNumeroInicial", "txtNumeroFinal", 10,
                                         normalizaNumero);
    txtNumeroInicial = numeros.inicial;
    txtNumeroFinal = numeros.fim;
    setDica(txtNumeroInicial, t8("Informe o Número inicial. F2 - Consulta número de documentos"));
    setDica(txtNumeroFinal, t8("Informe o Número final. F2 - Consulta número de documentos"));
    for (QLineEdit* c : {txtNumeroInicial, txtNumeroFinal}) aoF2(c, [this, c] { abrePickerNumero(c); });
    setDica(txtInicial, t8("Informe a data de chegada/emissão inicial, F2 - Consulta o Calendário."));
    setDica(txtFinal, t8("Informe a data de chegada/emissão final, F2 - Consulta o Calendário."));

    auto* partidas = criaPartidas(false, nullptr);
    auto* status = criaStatus();
    // Both boxes unticked while a result is shown: the query runs and ticks "A Importar".
    for (QCheckBox* c : {ChkAImp, ChkImp})
        connect(c, &QCheckBox::clicked, this, [this] {
            if (!ChkAImp->isChecked() && !ChkImp->isChecked()) consultaDeNovo();
        });

    painel()->addWidget(opcao, 0, 0);
    painel()->addWidget(documento, 0, 1);
    painel()->addWidget(status, 0, 2);
    painel()->addWidget(numeros.painel, 1, 0, 1, 3);
    painel()->addWidget(partidas, 2, 0, 1, 3);
}

// A result shown: the query runs again with the new choice; else on to the numbers.
void frmConCTBLdi::escolhe(QRadioButton** grupo, int i) {
    grupo[i]->setChecked(true);
    if (validando()) return;
    if (cmdImprimir->isEnabled()) consultar();
    else txtNumeroInicial->setFocus();
}

void frmConCTBLdi::abrePickerNumero(QWidget* campo) {
    ui::AbrePicker(campo, "frmGridAll", t8("Selecione um número de documento"),
                   OptTipoDocumento[1]->isChecked()
                       ? "SELECT NUMERO_NFF as Codigo, UNIDADE as Nome FROM CTBALCNF WHERE EMPRESA = ? "
                         "AND FLAG_ENT_SAIDA_NFF = 'S' GROUP BY EMPRESA, UNIDADE, NUMERO_NFF ORDER BY 1, 2 "
                       : "SELECT NUMERO_NRM as Codigo, UNIDADE as Nome FROM CTBALCRE WHERE EMPRESA = ? "
                         "GROUP BY EMPRESA, UNIDADE, NUMERO_NRM ORDER BY 1, 2 ",
                   {sessao().EmpresaCodigo});
}

// Normalised fields, the options left empty take their defaults, then the numbers' order.
bool frmConCTBLdi::validaAposPlano() {
    normalizaNumero(txtNumeroInicial);
    normalizaNumero(txtNumeroFinal);
    normalizaPartidas();
    if (!OptTipo[0]->isChecked() && !OptTipo[1]->isChecked()) OptTipo[0]->setChecked(true);
    if (!OptTipoDocumento[0]->isChecked() && !OptTipoDocumento[1]->isChecked()) OptTipoDocumento[0]->setChecked(true);
    if (!ChkAImp->isChecked() && !ChkImp->isChecked()) {
        ChkAImp->setChecked(true);
        ChkImp->setChecked(false);
    }
    if (!FaixaEmOrdem(txtNumeroInicial->text(), txtNumeroFinal->text()))
        return aviso(t8("Número inicial maior que a Número final"), txtNumeroInicial);
    return true;
}

bool frmConCTBLdi::validaOpcoes() { return validaPartidas(QString()); }

CriteriosRecebimento frmConCTBLdi::criterios() const {
    CriteriosRecebimento c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = plano();
    c.sintetico = OptTipo[1]->isChecked();
    c.faturamento = OptTipoDocumento[1]->isChecked();
    c.numeroInicial = txtNumeroInicial->text();
    c.numeroFinal = txtNumeroFinal->text();
    c.inicio = dataInicial();
    c.fim = dataFinal();
    c.partidaInicial = txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text();
    c.partidaFinal = txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text();
    c.estado = {ChkAImp->isChecked(), ChkImp->isChecked()};
    return c;
}

ui::ResultadoConsulta frmConCTBLdi::executaConsulta() {
    const CriteriosRecebimento c = criterios();
    ultimoRec_ = c;
    ultimo_.estado = c.estado;
    ultimo_.partidaInicial = c.partidaInicial;
    ultimo_.partidaFinal = c.partidaFinal;
    dataInicialUltima_ = digitosInicial();
    dataFinalUltima_ = digitosFinal();

    ui::ResultadoConsulta r;
    const QStringList titulos = TitulosRecebimento(c.sintetico);
    const int deb = c.sintetico ? 8 : 9;
    for (int i = 0; i < titulos.size(); ++i) {
        const bool valor = i == deb || i == deb + 1;
        const bool centro = titulos[i] == "Data" || titulos[i] == "Origem";
        const bool lote = titulos[i] == "Lote";
        r.colunas.push_back({titulos[i], valor ? 6 : centro ? 4
                                                            : 1,
                             valor ? 7 : centro || lote ? 4
                                                        : 1});
    }
    ResultadoRecebimento lido = LeRecebimento(banco(), c);
    r.linhas = std::move(lido.linhas);
    r.negrito = std::move(lido.negrito);
    r.habilitaSaida = !r.linhas.empty();
    return r;
}

void frmConCTBLdi::limpaOpcoes() {
    limpaPendentes();
    desmarca(OptTipo, 2);
    desmarca(OptTipoDocumento, 2);
    txtNumeroInicial->clear();
    txtNumeroFinal->setText("ZZZZZZZZZZ");
}

QStringList frmConCTBLdi::cabecalhoImpressao() {
    const CriteriosRecebimento& c = ultimoRec_;
    const QString titulo = t8("LANÇAMENTOS ") +
                           (c.faturamento ? t8("DO FATURAMENTO (IMPORTAÇÃO) ") : t8("DO RECEBIMENTO (IMPORTAÇÃO) ")) +
                           (c.sintetico ? t8("- SINTÉTICO") : t8("- ANALÍTICO ")) + statusImpresso();
    const QString criterio =
        ui::ComporLinha({{1, t8("NÚMERO DE: ") + c.numeroInicial + t8(" ATÉ ") + c.numeroFinal},
                         {49, periodoImpresso()},
                         {99, partidasImpressas()}});
    const QString titulos = c.sintetico ? TituloSintetico : c.estado.importados ? TituloAnaliticoLote
                                                                                : TituloAnalitico;
    return {linhaComData(titulo), QString(), linhaPlano(), criterio, QString(), titulos};
}

// One grid row as printed: an entry takes two lines, its history or
// description below it; any other row one.
QString frmConCTBLdi::linhaImpressa(int linha) {
    const CriteriosRecebimento& c = ultimoRec_;
    auto g = [this, linha](int col) { return grade()->textMatrix(linha, col); };
    auto vazio = [&g](std::initializer_list<int> cols) {
        for (int col : cols)
            if (!g(col).trimmed().isEmpty()) return false;
        return true;
    };
    const int texto = c.sintetico ? 7 : 8, deb = texto + 1, cred = texto + 2;
    const std::vector<ui::CampoImpresso> valores{{121, g(deb), 17, true}, {139, g(cred), 17, true}};
    if (g(deb).trimmed().isEmpty()) return ui::ComporLinha({{34, g(texto)}});
    const bool total = c.sintetico ? vazio({0, 1, 2, 3, 4, 5}) : vazio({0, 1, 2});
    std::vector<ui::CampoImpresso> campos;
    if (total) {
        campos = {{34, g(texto)}};
    } else if (c.sintetico) {
        campos = {{1, g(0)}, {12, g(1)}, {23, g(2)}, {34, g(3)}, {63, g(4)}, {66, g(5)}, {82, g(6)}};
    } else {
        campos = {{1, g(0)}, {12, g(1)}, {23, g(2)}, {34, g(3)}, {63, g(4)}, {79, g(5)}, {82, g(6)}, {98, g(7)}};
        if (c.estado.importados) campos.push_back({109, g(11)});
    }
    campos.insert(campos.end(), valores.begin(), valores.end());
    const QString primeira = ui::ComporLinha(campos);
    if (total) return primeira;
    return primeira + "\n" + ui::ComporLinha({{34, g(texto)}});
}

} // namespace zeko::accounting
