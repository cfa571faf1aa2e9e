#include "accounting/reports/frmRelCTBAnc.h"

#include "accounting/reports/frmRelCTBBalComum.h"

#include "accounting/common/ModCTB.h"
#include "accounting/queries/LeitorBalancete.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/reports/ParametrosRelatorios.h"
#include "common/reports/ValorPorExtenso.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmRelCTBAnc> registro("frmRelCTBAnc");

namespace {

// A prefix field: apostrophes out, its first 10 characters, trimmed.
QString prefixo(const QLineEdit* campo) { return SemAspas(campo->text()).left(10).trimmed(); }

} // namespace

frmRelCTBAnc::frmRelCTBAnc(QWidget* parent) : JanelaRelatorioContabil(parent) {
    auto* lay = ui::AbreJanela(this, "frmRelCTBAnc", "744", u("Balanço Patrimonial"));
    using ui::TipoCampo;
    const ui::CamposMontados campos = montaCampos(lay, {});
    int linha = campos;
    // The window's fields are short: the plan's description keeps the room of
    // its 50 characters, or a plan named on a small screen shows cut.
    ui::DimensionaCampo(plano_.descricao, 50, false);

    QGroupBox* caixaContas = ui::CaixaOpcoes(this, "Frame1", "Contas");
    chkAtivo = ui::MarcaOpcao(caixaContas, "chkAtivo", "Ativo");
    txtContaAtivo = static_cast<QLineEdit*>(
        ui::CriaCampo(this, {.nome = "txtContaAtivo", .rotulo = nullptr, .largura = 10, .dica = "Informe o início da Conta do Ativo"}));
    caixaContas->layout()->addWidget(txtContaAtivo);
    chkPassivo = ui::MarcaOpcao(caixaContas, "chkPassivo", "Passivo");
    txtContaPassivo = static_cast<QLineEdit*>(ui::CriaCampo(
        this, {.nome = "txtContaPassivo", .rotulo = nullptr, .largura = 10, .dica = "Informe o início da Conta do Passivo"}));
    caixaContas->layout()->addWidget(txtContaPassivo);
    setDica(chkAtivo, u("Se deseja imprimir o balanço da Conta do Ativo marque esta opção"));
    setDica(chkPassivo, u("Se deseja imprimir o balanço da Conta do Passivo marque esta opção"));
    lay->addWidget(caixaContas, linha++, 0, 1, 5);

    const ui::CamposMontados resto = ui::MontaCampos(
        this, lay, linha,
        {{.nome = "txtGrauInicial", .rotulo = "Grau inicial", .largura = 1, .dica = "Informe o Grau inicial", .nomeRotulo = "lblGrauInicial"},
         {.nome = "txtGrauFinal", .rotulo = "Grau Final", .largura = 1, .dica = "Informe o Grau final", .nomeRotulo = "lblGrauFinal"},
         {.nome = "txtInicial", .rotulo = "Ano", .dica = "Informe o Ano de exercício", .mascara = "####", .nomeRotulo = "lblInicial"},
         {.nome = "TxtNumeroPagina", .rotulo = "Nº Pagina Inicial", .largura = 5, .dica = "Informe o Número a iniciar a paginação do Relatorio", .nomeRotulo = "Label1"}});
    ui::Liga(resto, &txtGrauInicial, "txtGrauInicial", &txtGrauFinal, "txtGrauFinal", &txtInicial, "txtInicial",
             &TxtNumeroPagina, "TxtNumeroPagina");
    linha = resto;

    execucao_ = MontaBotoesRelatorio(this, lay, linha, cmdImprimir, cmdLimpar, cmdFim);

    focoAposPlano_ = chkAtivo;
    aoEnterFoca(chkAtivo, [this] { txtContaAtivo->setFocus(); });
    connect(chkAtivo, &QCheckBox::clicked, this, [this] { txtContaAtivo->setFocus(); });
    aoEnterFoca(txtContaAtivo, [this] { chkPassivo->setFocus(); });
    aoEnterFoca(chkPassivo, [this] { txtContaPassivo->setFocus(); });
    connect(chkPassivo, &QCheckBox::clicked, this, [this] { txtContaPassivo->setFocus(); });
    aoEnterFoca(txtContaPassivo, [this] { txtGrauInicial->setFocus(); });
    aoEnterFoca(txtGrauInicial, [this] { validaGrauInicial(false); });
    aoEnterFoca(txtGrauFinal, [this] { validaGrauFinal(false); });
    aoEnterFoca(txtInicial, [this] { validaAno(false); });
    aoEnterFoca(TxtNumeroPagina, [this] { validaPagina(false); });

    ligaComandos([this] { imprimir(); }, [this] { limpar(); });

    txtContaAtivo->setText("1");
    txtContaPassivo->setText("2");
    txtGrauInicial->setText("1");
    txtGrauFinal->setText("5");
    TxtNumeroPagina->setText("00001");
}

namespace {
// A grade "1" to "5" (its whole part), or nothing.
bool grauValido(const QLineEdit* campo) {
    bool ok = false;
    const double g = campo->text().trimmed().replace(',', '.').toDouble(&ok);
    return ok && int(g) >= 1 && int(g) <= 5;
}
} // namespace

bool frmRelCTBAnc::validaGrauInicial(bool silencioso) {
    if (!grauValido(txtGrauInicial))
        return ui::Aviso(u("Grau inicial inválido, informe número entre 1 e 5."), txtGrauInicial);
    if (!silencioso) txtGrauFinal->setFocus();
    return true;
}

bool frmRelCTBAnc::validaGrauFinal(bool silencioso) {
    if (!grauValido(txtGrauFinal))
        return ui::Aviso(u("Grau final inválido, informe número entre 1 e 5."), txtGrauFinal);
    if (txtGrauInicial->text() > txtGrauFinal->text())
        return ui::Aviso(u("Grau inicial maior que o Grau final, verifique e corrija"), txtGrauFinal);
    if (!silencioso) txtInicial->setFocus();
    return true;
}

bool frmRelCTBAnc::validaAno(bool silencioso) {
    QString d = txtInicial->text().trimmed();
    if (!SoNumeros(d) || (d.size() < 4 && d.size() != 2))
        return ui::Aviso(u("Ano inválido. Verifique e corrija."), txtInicial);
    if (d.size() == 2) {
        ExpandeAnoMes(d);
        txtInicial->setText(d);
    }
    if (!silencioso) TxtNumeroPagina->setFocus();
    return true;
}

bool frmRelCTBAnc::validaPagina(bool silencioso) {
    if (!ConferePaginaInicial(TxtNumeroPagina)) return false;
    if (!silencioso && cmdImprimir->isEnabled()) cmdImprimir->setFocus();
    return true;
}

bool frmRelCTBAnc::ValidaCriteriosBalanco() {
    if (!validaPlano(true)) return false;
    if (!chkAtivo->isChecked() && !chkPassivo->isChecked())
        return ui::Aviso(u("Pelo menos uma das Contas (Ativo/Passivo) deve ser escolhida"), chkAtivo);
    if (chkAtivo->isChecked() && prefixo(txtContaAtivo).isEmpty())
        return ui::Aviso(u("Conta Ativo não pode ser brancos"), txtContaAtivo);
    if (chkPassivo->isChecked() && prefixo(txtContaPassivo).isEmpty())
        return ui::Aviso(u("Conta Passivo não pode ser brancos"), txtContaPassivo);
    return validaGrauInicial(true) && validaGrauFinal(true) && validaAno(true) && validaPagina(true);
}

CriteriosBalancoAnual frmRelCTBAnc::criterios() const {
    CriteriosBalancoAnual c;
    c.empresa = sessao().EmpresaCodigo;
    c.plano = txtCodigoPlano->text();
    c.contaAtivo = prefixo(txtContaAtivo);
    c.contaPassivo = prefixo(txtContaPassivo);
    if (chkAtivo->isChecked()) c.ativo = c.contaAtivo;
    if (chkPassivo->isChecked()) c.passivo = c.contaPassivo;
    c.grauInicial = QString::number(int(txtGrauInicial->text().trimmed().replace(',', '.').toDouble()));
    c.grauFinal = QString::number(int(txtGrauFinal->text().trimmed().replace(',', '.').toDouble()));
    c.ano = txtInicial->text().trimmed().toInt();
    // The current year stands at the open accounting month; another year at December.
    c.mesSaldo = 12;
    if (c.ano == QDate::currentDate().year()) {
        db::Recordset rs =
            banco().snapshot("SELECT MesAtual FROM PARAMCONTABIL WHERE CodigoEmp = ? ", {sessao().EmpresaCodigo});
        const QDate atual = rs.eof() ? QDate() : rs.field(0).toDate();
        c.mesSaldo = atual.isValid() ? atual.month() : QDate::currentDate().month();
    }
    return c;
}

int frmRelCTBAnc::paginaInicial() const { return reports::PaginaInicial(TxtNumeroPagina->text()).value_or(1); }

bool frmRelCTBAnc::leGrupos() {
    try {
        grupos_ = LeBalancoAnual(banco(), criterios());
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    for (const GrupoBalanco& g : grupos_)
        if (!reports::ExtensoCabe(g.resultado))
            return ui::Aviso(u("Resultado de ") + g.resultado.toBr(2) +
                                 u(" excede o valor que pode ser escrito por extenso."),
                             txtContaAtivo);
    return true;
}

void frmRelCTBAnc::imprimir() {
    impresso_ = false;
    execucao_->executa([this] { return ValidaCriteriosBalanco() && leGrupos(); },
                       [this] {
                           const CriteriosBalancoAnual c = criterios();
                           auto grupo = std::make_shared<QString>();
                           reports::ExecucaoRelatorio::Relatorio r;
                           r.parametros = reports::ParametrosDaJanela("frmRelCTBAnc", paginaInicial());
                           r.legendaMenu =
                               QString::fromUtf8(reports::RelatorioDaJanela("frmRelCTBAnc").legendaMenu);
                           r.cabecalho = CabecalhoBalancoAnual(c.ano, QDate::currentDate(), grupo);
                           const LinhasImpressas linhas = MontaBalancoAnual(grupos_, plano_.moeda->text());
                           r.corpo = [this, linhas, grupo](reports::QuadroRelatorio& q) {
                               ImprimeBalancoAnual(q, linhas, grupo);
                               impresso_ = true;
                           };
                           return r;
                       });
    if (!impresso_) return;
    const CriteriosBalancoAnual c = criterios();
    const QString a = c.contaAtivo.left(1), p = c.contaPassivo.left(1);
    AvisaDivergencia(Mostrado(ObtemResultadoPeriodo("A", c.plano, QString::number(c.ano), a, p)),
                     u("nos grupos de contas ") + a + " e " + p + QChar(13), u("no ano: ") + QString::number(c.ano));
}

void frmRelCTBAnc::limpar() {
    cmdImprimir->setEnabled(true);
    plano_.limpa();
    txtInicial->clear();
    chkAtivo->setChecked(false);
    chkPassivo->setChecked(false);
    txtGrauInicial->setText("1");
    txtGrauFinal->setText("5");
    txtContaAtivo->setText("1");
    txtContaPassivo->setText("2");
    TxtNumeroPagina->setText("00001");
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
