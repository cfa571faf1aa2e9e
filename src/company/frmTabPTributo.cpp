/*
 * Keeps the federal tax settings of a company, one row for each starting date, with a grid for
 * choosing a stored one. The constructor builds the screen in montaTela, connects Enter, F2, mouse
 * and focus in conectaCampos, and then brings in the company and the data. The date controls the
 * rest: when it gains focus, entraVigencia refreshes the grid and switches the record buttons off,
 * and voltaParaVigencia returns there after a save or limpa. tributos_ holds the controls of the
 * four taxes, and its index links tax name, screen row and focus order.
 */
#include "company/frmTabPTributo.h"

#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::company {

using namespace zeko::ui;

static const ui::RegisterForm<frmTabPTributo> registerFrmTabPTributo("frmTabPTributo");

namespace {

// The position is the index into tributos_. montaTela adds a base field at 2 and 3, and marcado
// treats 3 as the last tax, so a change of order here must be carried into both.
const char* const Siglas[4] = {"PIS", "COFINS", "CSLL", "IRPJ"};
const QStringList Classes = {"I", "II", "III", "IV", "V"};

} // namespace

frmTabPTributo::frmTabPTributo(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabPTributo");
    defineRegistro({.tabela = "PARAMTRIBEMP",
                    .chaves = {"CodigoEmp", "VIGENCIA"},
                    .chave =
                        [this] {
                            // The date is read when the key is asked for. It needs all eight
                            // digits: with a two-digit year fromString gives an invalid QDate,
                            // which is why the focus handler in conectaCampos expands the year on
                            // leaving the field.
                            return db::Params{txtCodigo->text(), QDate::fromString(DigitosCampo(txtVigencia), "ddMMyyyy")};
                        },
                    .aposGravar = [this](Operacao, bool) { voltaParaVigencia(); },
                    .msgExclusao = QString::fromUtf8("Informação não pode ser excluída, há registros associados a ela."),
                    .pontoBloqueioExclusao = true});
    setWindowTitle(QString::fromUtf8("Informações de Tributação da Empresa"));
    {
        Ampulheta a;
        // Must come before conectaCampos, which takes the pointers to the controls created here.
        montaTela();
        conectaCampos();
        // The company is the one the register shows, not necessarily the session's.
        (new Satelite(this, parent))->mostraEmpresaDoChamador(txtCodigo, txtNome);
        carregaTributos();
    }
    voltaParaVigencia();
}

void frmTabPTributo::montaTela() {
    auto* lay = new QGridLayout(this);
    int linha = 0;
    auto* titulo = new QLabel(QString::fromUtf8("Informações de Tributação "), this);
    titulo->setObjectName("lblGrid1");
    lay->addWidget(titulo, linha++, 0, 1, 4);
    lay->addWidget(new QLabel("Empresa", this), linha, 0);
    // linha is captured by reference, so both boxes land on the row that is current at the call.
    auto leitura = [&](const char* nome, int coluna) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        lay->addWidget(e, linha, coluna);
        return e;
    };
    txtCodigo = leitura("txtCódigo", 1);
    txtNome = leitura("txtNome", 2);
    ++linha;
    // Does not move linha, so several fields can share a row and the caller decides when to go
    // down. The cast relies on CriaCampo making a line edit for the three types used here: text,
    // date and value.
    auto campo = [&](const char* nome, int largura, const char* rotulo, const char* dica, int coluna,
                     TipoCampo tipo = TipoCampo::Texto) {
        if (rotulo) lay->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha - 1, coluna);
        auto* e = static_cast<QLineEdit*>(CriaCampo(this, {.nome = nome, .rotulo = nullptr, .largura = largura, .dica = dica, .tipo = tipo}));
        lay->addWidget(e, linha, coluna, Qt::AlignLeft);
        return e;
    };
    lblVigencia = new QLabel(QString::fromUtf8("Vigência"), this);
    lblVigencia->setObjectName("lblVigencia");
    // Leaves the caption row behind, so the captions that follow are placed at linha - 1, above
    // their controls at linha.
    lay->addWidget(lblVigencia, linha++, 0);
    txtVigencia = campo("txtVigencia", 10, nullptr,
                        "Informe a vigência a partir da data dos tributos informados, F2 - Consulta o Calendário.", 0,
                        TipoCampo::Data);
    lay->addWidget(new QLabel("Regime Federal", this), linha - 1, 1);
    txtRegime = new QComboBox(this);
    txtRegime->setObjectName("txtRegime");
    txtRegime->addItems({"Presumido", "Real"});
    setDica(txtRegime, "Selecione o Regime Federal");
    lay->addWidget(txtRegime, linha, 1);
    lay->addWidget(new QLabel(QString::fromUtf8("Classificação da Empresa"), this), linha - 1, 2);
    txtClasse = new QComboBox(this);
    txtClasse->setObjectName("txtClasse");
    txtClasse->addItems(Classes);
    setDica(txtClasse, "Selecione a Classe da Empresa");
    lay->addWidget(txtClasse, linha, 2);
    linha += 2;
    for (int i = 0; i < 4; ++i) {
        const QString sigla = QLatin1String(Siglas[i]);
        // A reference and not a copy, because the controls are stored in tributos_ as they are
        // made.
        Tributo& t = tributos_[i];
        t.chk = new QCheckBox("Recolhe " + sigla, this);
        t.chk->setObjectName("chk" + sigla);
        setDica(t.chk, QString::fromUtf8("Selecione se existe retenção de ") + sigla);
        lay->addWidget(t.chk, linha, 0);
        t.aliquota = campo("txtPercAliq", 6, nullptr, "", 1, TipoCampo::Valor);
        // campo gives each tax the same name, so the object is renamed at once to keep the names
        // distinct, as in txtPercAliqPIS and txtPercAliqCOFINS.
        t.aliquota->setObjectName("txtPercAliq" + sigla);
        setDica(t.aliquota, "Informe o percentual de aliquota");
        t.aliquota->setText("0");
        t.dia = campo("txtDiaVenc", 2, nullptr, "", 2);
        t.dia->setObjectName("txtDiaVenc" + sigla);
        setDica(t.dia, QString::fromUtf8("Informe o dia do mês para recolhimento"));
        t.codigo = campo("txtCodRecolhe", 5, nullptr, "", 3);
        t.codigo->setObjectName("txtCodRecolhe" + sigla);
        setDica(t.codigo, QString::fromUtf8("Informe o código fiscal de recolhimento."));
        ++linha;
        // CSLL and IRPJ also have a base percentage, which takes a row of its own below the tax,
        // hence the second step of linha.
        if (i == 2 || i == 3) {
            QLineEdit* base = campo(i == 2 ? "txtPercBCCSLL" : "txtPercBCIRPJ", 6, nullptr,
                                    "Informe o percentual da base de calculo", 1, TipoCampo::Valor);
            lay->addWidget(new QLabel("Base de Calculo (%)", this), linha, 0);
            base->setText("0");
            (i == 2 ? txtPercBCCSLL : txtPercBCIRPJ) = base;
            ++linha;
        }
    }
    lay->addWidget(new QLabel("Parcela Excedente ----------------------", this), linha++, 0);
    lay->addWidget(new QLabel("Valor limite", this), linha, 0);
    txtValorExcedente = campo("txtValorExcedente", 16, nullptr, "Informe o valor do limite superior para IRPJ", 1,
                              TipoCampo::Valor);
    txtValorExcedente->setText("0");
    lay->addWidget(new QLabel("%", this), linha, 2);
    txtPercExcedente = campo("txtPercExcedente", 6, nullptr,
                             "Informe o percentual da aliquota para valores acima do limite superior para IRPJ", 3,
                             TipoCampo::Valor);
    txtPercExcedente->setText("0");
    ++linha;
    linha = criaBotoes(lay, linha,
                       {.dicaIncluir = "Incluir Informações de Tributação da Empresa.",
                        .dicaAlterar = "Alterar Informações de Tributação da Empresa.",
                        .dicaExcluir = "Excluir Informações de Tributação da Empresa",
                        .porLinha = 5});
    grdconsulta = new ui::FlexGrid(this);
    grdconsulta->setObjectName("grdconsulta");
    setDica(grdconsulta, QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    lay->addWidget(grdconsulta, linha++, 0, 1, 5);
    criaComentario(lay, linha, 5);
}

void frmTabPTributo::conectaCampos() {
    aoEnter(txtVigencia, [this] { return verificaVigencia(false); });
    aoEnter(txtRegime, [this] { return verificaRegime(); });
    aoEnter(txtClasse, [this] { return verificaClasse(); });
    connect(txtRegime, &QComboBox::activated, this, [this] {
        if (verificaRegime()) txtClasse->setFocus();
    });
    connect(txtClasse, &QComboBox::activated, this, [this] {
        if (verificaClasse()) tributos_[0].chk->setFocus();
    });
    for (int i = 0; i < 4; ++i) {
        const Tributo& t = tributos_[i];
        aoEnter(t.chk, [this, i] {
            marcado(i);
            return true;
        });
        connect(t.chk, &QCheckBox::clicked, this, [this, i] { marcado(i); });
        // t is copied into the lambda together with its pointers, so tributos_ must already be
        // filled when this loop runs.
        aoEnter(t.aliquota, [this, t] { return verificaPercentual(t.aliquota); });
        aoEnter(t.dia, [this, t] { return verificaDia(t.dia); });
        aoEnter(t.codigo);
        TiraAspasAoSair({t.codigo});
    }
    aoEnter(txtPercBCCSLL, [this] { return verificaPercentual(txtPercBCCSLL); });
    aoEnter(txtPercBCIRPJ, [this] { return verificaPercentual(txtPercBCIRPJ); });
    aoEnter(txtValorExcedente, [this] { return verificaValorLimite(); });
    // Last field of the form: once the percentage passes, focus goes to a button instead of
    // another field.
    aoEnter(txtPercExcedente, [this] {
        if (!verificaPercentual(txtPercExcedente)) return false;
        focoProximoBotao();
        return true;
    });
    aoF2(txtVigencia, [this] { EscolheData(txtVigencia); });
    // QLineEdit has no signal for gaining focus, so the application-wide one is watched and
    // filtered for the date. Leaving the field completes the year, and entering it runs
    // entraVigencia. With this as context, the connection ends when the form is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        if (antes == txtVigencia) {
            QString t = DigitosCampo(txtVigencia);
            txtVigencia->setText(ExpandeAnoData(t));
        }
        if (agora == txtVigencia) entraVigencia();
    });
    ui::LigaGrade(
        grdconsulta, this, [this](int c) { ordem_.ordena(*grdconsulta, c); }, [this](int r) { escolheLinhaGrade(r); });
}

// Entering the date: the grid is read again and a date must be confirmed
// before anything can be saved.
void frmTabPTributo::entraVigencia() {
    preencheGradeTributos();
    ui::DesabilitaBotoesCadastro(this);
    ui::DefineCorTexto(lblVigencia, palette().color(QPalette::ButtonText));
}

// Puts the cursor on the date and makes sure entraVigencia has run. setFocus brings no
// focusChanged when the field already has the focus or the window is not active, so in those two
// cases it is called directly; otherwise the handler in conectaCampos calls it.
void frmTabPTributo::voltaParaVigencia() {
    if (focusWidget() == txtVigencia || !isActiveWindow()) entraVigencia();
    txtVigencia->setFocus();
}

// A ticked tax leads to its rate; an unticked one is skipped together with its other fields.
// Clearing CSLL, index 2, goes to the IRPJ box at 3, and clearing IRPJ goes past the excess fields
// to the buttons, as no tax follows.
void frmTabPTributo::marcado(int indice) {
    if (tributos_[indice].chk->isChecked()) tributos_[indice].aliquota->setFocus();
    else if (indice < 3) tributos_[indice + 1].chk->setFocus();
    else focoProximoBotao();
}

// The order is the preference: cmdFim takes the focus only when neither inclusion nor alteration
// is enabled.
void frmTabPTributo::focoProximoBotao() { FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim}); }

void frmTabPTributo::limpa() {
    {
        Ampulheta a;
        // Off before the reload, so nothing can be saved until a date is confirmed again.
        DesabilitaBotoesCadastro(this);
        carregaTributos();
    }
    // Outside the block, as in the constructor, so the Ampulheta object is already destroyed when
    // the focus moves.
    voltaParaVigencia();
}

} // namespace zeko::company
