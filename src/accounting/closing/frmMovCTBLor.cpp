/*
 * Runs the window that generates an apportionment batch for a plan, a month and a posting date.
 * The fields are checked in order: the plan proposes a batch code, the code must be new, the month
 * must be after the closing, and the date must fall in that month. Generation repeats all these
 * checks, passes the values on and reads the stored batch back into the grid. A code already in
 * use shows that batch instead. The first day of the accepted month is kept between calls, so the
 * month must be validated before the date.
 */
#include "accounting/closing/frmMovCTBLor.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/batches/PainelLote.h"
#include "accounting/closing/GradeLinhasGeradas.h"
#include "accounting/batches/CabecalhoLote.h"
#include "accounting/batches/GradeLote.h"
#include "accounting/batches/JanelaLote.h"
#include "accounting/closing/LoteRateio.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/ExecucaoProcesso.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

static const ui::RegisterForm<frmMovCTBLor> registerFrmMovCTBLor("frmMovCTBLor");

namespace {

// Columns of the batch grid's rows shown here, in this window's order.
const int DaGradeLote[ColunasLinhasGeradas] = {0, 1, 2, 4, 3, 7, 8, 9, 10, 11, 12, 13};
const QString MsgCodigoBranco = QString::fromUtf8("Código inválido, não pode estar em branco.");
const QString MsgLoteExiste = QString::fromUtf8("Número de Lote já existe no cadastro, verifique e corrija.");

} // namespace

frmMovCTBLor::frmMovCTBLor(QWidget* parent) : ui::FormBase(parent) {
    auto* lay = ui::AbreJanela(this, "frmMovCTBLor", "7215", "Lote de Rateio");
    using ui::TipoCampo;
    const ui::CamposMontados campos = ui::MontaCampos(
        this, lay, 0,
        {CampoCodigoPlano,
         {.nome = "txtCódigoLote", .rotulo = "Lote", .largura = 10, .dica = "Número do Lote", .tipo = ui::TipoCampo::Codigo, .nomeRotulo = "lblCódigoLote"},
         {.nome = "txtDescriçãoLote", .rotulo = "Descrição", .largura = 50, .dica = "Descrição do Lote de Lançamentos (até 50 caracteres)", .colunas = 3, .nomeRotulo = "lblDescriçãoLote"},
         {.nome = "txtLinhas", .rotulo = "Linhas", .largura = 5, .tipo = TipoCampo::Leitura, .nomeRotulo = "lblLinhas"},
         {.nome = "txtValor", .rotulo = "Valor", .tipo = TipoCampo::ValorLido, .nomeRotulo = "lblValor"},
         {.nome = "txtInicial", .rotulo = "Período", .largura = 7, .dica = "Informe o período a tratar, formato 'MMAA' ou 'MMAAAA'.", .nomeRotulo = "lblInicial"},
         {.nome = "txtFinal", .rotulo = "Data do Lançamento", .dica = "Informe a data em que serão gerados os lançamento, F2 - Consulta o Calendário.", .tipo = TipoCampo::Data, .nomeRotulo = "lblFinal"}});
    plano_ = LigaPlanoProcesso(this, campos, lay);
    txtCodigoPlano = plano_.codigo;
    ui::Liga(campos, &txtCodigoLote, "txtCódigoLote", &txtDescricaoLote, "txtDescriçãoLote", &txtLinhas, "txtLinhas",
             &txtValor, "txtValor", &txtInicial, "txtInicial", &txtFinal, "txtFinal",
             &lblCodigoLote, "lblCódigoLote");
    int linha = campos;

    totais_ = MontaPainelTotaisLote(this, lay, linha);
    // The totals panel creates the grid; this pointer is a shortcut to it for loading and
    // disabling.
    grdconsulta = totais_.grade;

    ui::BarraBotoes botao(this, lay, linha);
    cmdImportar = botao("cmdImportar", "&Gerar", "Incluir um novo Lote no cadastro");
    cmdLimpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    cmdFim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(this), linha + 1, 0, 1, 6);

    aoEnterFoca(txtCodigoPlano, [this] { ValidaPlanoRateio(false); });
    aoEnterFoca(txtCodigoLote, [this] { ValidaLoteRateio(false); });
    // Enter only moves on here. A blank description is refused later, when the batch is generated.
    aoEnterFoca(txtDescricaoLote, [this] { txtInicial->setFocus(); });
    aoEnterFoca(txtInicial, [this] { validaPeriodo(false); });
    aoEnterFoca(txtFinal, [this] { validaData(false); });
    LigaBuscaPlanos(this, txtCodigoPlano, "Selecione um Plano");
    aoF2(txtFinal, [this] { ui::EscolheData(txtFinal); });
    lote::aoFoco(txtDescricaoLote, QEvent::FocusOut, [e = txtDescricaoLote] {
        e->setText(SemAspas(e->text()));
    });
    // Expands the short form on leaving the field, so "0324" gets a four-digit year after the
    // month. Other lengths are left as typed for validaPeriodo to judge.
    lote::aoFoco(txtInicial, QEvent::FocusOut, [e = txtInicial] {
        QString t = e->text();
        if (t.size() == 4) e->setText(ExpandeAnoMes(t));
    });
    lote::expandeDataAoSair(txtFinal);
    connect(cmdImportar, &QPushButton::clicked, this, &frmMovCTBLor::cmdImportar_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovCTBLor::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    ui::Ampulheta a;
    cmdImportar->setEnabled(false);
    // Must follow the creation of the grid and precede any load, because CarregaGradeLoteRateio
    // dereferences linhas_.
    linhas_.emplace(this, grdconsulta);
    if (const auto plano = Mostrado(ObtemPlanoAtual())) txtCodigoPlano->setText(*plano);
}

// Reports the error but does not stop the caller, so each caller has to return a refusal or leave
// right after it.
void frmMovCTBLor::falha(const std::exception& e) {
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

// Besides checking the plan, the non-silent call replaces the batch code with the next one.
// Callers that already have a code to keep, such as the generation and the display of an existing
// batch, must pass true.
bool frmMovCTBLor::ValidaPlanoRateio(bool silencioso) {
    const auto falhou = [this](const std::exception& e) {
        falha(e);
        return true;
    };
    if (plano_.confere(falhou) != PlanoConferido::Aceito) return false;
    if (silencioso) return true;
    std::optional<QString> proposta;
    try {
        proposta = ProximoCodigoLote(sessao().EmpresaCodigo, txtCodigoPlano->text());
    } catch (const std::exception& e) {
        falha(e);
        return false;
    }
    // Without a free code to propose, the field keeps its text and the plan is still accepted, so
    // the user can type a code.
    if (proposta) txtCodigoLote->setText(*proposta);
    else ui::msgBox(MsgCodigosLoteEsgotados, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    txtCodigoLote->setFocus();
    return true;
}

// Accepts only a code that has no batch yet under this plan. The plan must be settled first,
// because it is part of the lookup key.
bool frmMovCTBLor::ValidaLoteRateio(bool silencioso) {
    if (txtCodigoLote->text().trimmed().isEmpty()) return ui::Aviso(MsgCodigoBranco, txtCodigoLote);
    bool existe = false;
    try {
        // The result is dropped. The call comes before the field is read for the lookup, and an
        // exception from it ends the check just as a failed read does.
        ui::CodigoDoCampo<codigo::Lote>(txtCodigoLote);
        existe = LeCabecalhoLote(LoteDaSessao(txtCodigoPlano->text(), txtCodigoLote->text())).has_value();
    } catch (const std::exception& e) {
        falha(e);
        return false;
    }
    if (existe) {
        // Generation is blocked before the message, and the existing batch is then shown for
        // consultation, in silent checks too.
        cmdImportar->setEnabled(false);
        ui::msgBox(MsgLoteExiste, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        MostraLoteExistente();
        if (!silencioso) txtCodigoLote->setFocus();
        return false;
    }
    // Only the batch code is settled at this point; month and date may still be blank. That is why
    // the click goes through ValidaParametrosRateio.
    cmdImportar->setEnabled(true);
    ui::DefineCorTexto(lblCodigoLote, CorCampoAceito);
    if (!silencioso) txtDescricaoLote->setFocus();
    return true;
}

void frmMovCTBLor::MostraLoteExistente() {
    std::optional<CabecalhoLote> c;
    try {
        c = LeCabecalhoLote(LoteDaSessao(txtCodigoPlano->text(), txtCodigoLote->text()));
    } catch (const std::exception& e) {
        falha(e);
        return;
    }
    // The header is read a second time here, so the batch may have been removed since
    // ValidaLoteRateio found it.
    if (!c) return;
    txtDescricaoLote->setText(SemBrancosFinais(c->descricao));
    // Fills with zeros up to five digits: 42 becomes 00042. A longer number is not cut. Lines and
    // value must be set before the grid loads, which takes them as the declared totals.
    txtLinhas->setText(QString::number(c->linhas).rightJustified(5, '0'));
    txtValor->setText(c->valor.toBr(2, false));
    // The silent form is essential: the other one would overwrite the code of the batch being
    // shown with a new proposal.
    if (!ValidaPlanoRateio(true)) return;
    CarregaGradeLoteRateio();
}

bool frmMovCTBLor::validaPeriodo(bool silencioso) {
    auto recusa = [this](const char* texto) { return ui::Aviso(QString::fromUtf8(texto), txtInicial); };
    QString periodo = txtInicial->text();
    if (periodo.trimmed().size() < 4)
        return recusa("Formato de período inválido, informe 'MMAA' ou 'MMAAAA'.");
    const QString mes = periodo.left(2);
    // This is a text comparison, so "13" and "1a" are refused here, while "0a" lies between the
    // limits and is caught by the date conversion below.
    if (mes < "01" || mes > "12") return recusa("Mês inválido, verifique e corrija");
    if (periodo.size() == 4) {
        // periodo is changed in place, and the six characters it then has are what the conversion
        // below requires.
        ExpandeAnoMes(periodo);
        txtInicial->setText(periodo);
    }
    // The month is represented by its first day: "032024" is read as 01/03/2024. Five characters,
    // or spaces around the text, fail the length test that follows.
    const QDate dia = QDate::fromString("01" + periodo, "ddMMyyyy");
    if (periodo.size() != 6 || !dia.isValid()) return recusa("Período inválido, verifique e corrija.");
    GuardaJanela guarda(this);
    const QDate fechamento = Mostrado(ObtemFechamentoImportacao(sessao().EmpresaCodigo)).date();
    if (guarda.fechada()) return false;
    // A closing on any day of the month closes it whole: with 31/03/2024, March is refused (01/03
    // is not later) and April passes.
    if (dia <= fechamento) return recusa("Período Fechado. Verifique e corrija.");
    // Written only after all checks pass. A refused month leaves the earlier value, but the
    // generation validates the month again before using it.
    primeiroDia_ = dia;
    if (!silencioso) txtFinal->setFocus();
    return true;
}

bool frmMovCTBLor::validaData(bool silencioso) {
    auto recusa = [this](const char* texto) { return ui::Aviso(QString::fromUtf8(texto), txtFinal); };
    QString d = lote::digitos(txtFinal);
    if (d.isEmpty()) return recusa("Formato de data Final inválida, verifique e corrija.");
    // A date typed with a two-digit year is expanded in place, so that the conversion and the
    // length test see eight digits.
    if (d.size() == 6) ExpandeAnoData(d);
    const QDate dia = QDate::fromString(d, "ddMMyyyy");
    if (d.size() != 8 || !dia.isValid()) return recusa("Data para geração de lançamentos inválida.");
    // The full form is put back even if the month check below refuses the date; the generation
    // later reads the date from this field.
    txtFinal->setText(d);
    // For 02/2024, 29/02/2024 passes and 01/03/2024 is refused. While no month has been accepted,
    // every date is refused.
    if (!primeiroDia_.isValid() || dia.year() != primeiroDia_.year() || dia.month() != primeiroDia_.month())
        return recusa("Data para geração de lançamentos deve estar no período informado.");
    // The button is enabled once the batch code has been accepted; until then the focus stays
    // where it is.
    if (!silencioso && cmdImportar->isEnabled()) cmdImportar->setFocus();
    return true;
}

// The order matters: the plan is part of the batch lookup, and validaData compares with the day
// that validaPeriodo stores. The first refusal ends the sequence, so the user gets one message at
// a time.
bool frmMovCTBLor::ValidaParametrosRateio() {
    if (!ValidaPlanoRateio(true) || !ValidaLoteRateio(true)) return false;
    QString descricao = txtDescricaoLote->text();
    if (descricao.trimmed().isEmpty())
        return ui::Aviso(QString::fromUtf8("Descrição inválida, não pode estar em branco"), txtDescricaoLote);
    txtDescricaoLote->setText(SemAspas(descricao));
    txtLinhas->setText(txtLinhas->text().trimmed().rightJustified(5, '0'));
    return validaPeriodo(true) && validaData(true);
}

void frmMovCTBLor::cmdImportar_Click() {
    ui::ExecutaProcesso(
        this, [this] { return ValidaParametrosRateio(); }, [this](const GuardaJanela& guarda) {
        // Declared outside the inner block so that the hourglass ends with the block and the
        // messages below appear without it.
        ResultadoRateio r;
        {
            ui::Ampulheta a;
            cmdImportar->setEnabled(false);
            grdconsulta->setEnabled(false);
            try {
                // The two dates differ: first the opening day of the month being apportioned, then
                // the day on which the entries are posted. The second was put in eight digits by
                // validaData.
                r = GeraLoteRateio({sessao().EmpresaCodigo, txtCodigoPlano->text(), txtCodigoLote->text(),
                                    txtDescricaoLote->text(), primeiroDia_,
                                    QDate::fromString(lote::digitos(txtFinal), "ddMMyyyy")});
            } catch (const std::exception& e) {
                return !ui::FalhaGravacao(e); // true: the main window is closing
            }
        }
        switch (r.desfecho) {
        case DesfechoRateio::SemSaldos:
            ui::msgBox(MsgSemSaldosRateio, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            break;
        case DesfechoRateio::CodigoEmUso:
            // The code was free when validated but taken when the batch was to be written, for
            // instance by another user in between.
            ui::Aviso(MsgLoteExiste, txtCodigoLote);
            break;
        case DesfechoRateio::Gerado:
            // Set before the grid loads, because the totals panel compares the lines read with
            // these two fields.
            txtLinhas->setText(QString::number(r.linhas).rightJustified(5, '0'));
            txtValor->setText(r.valor.toBr(2, false));
            break;
        }
        // The messages above may be open while the window is closed, so this is asked before the
        // grid is used.
        if (guarda.fechada()) return false;
        // Runs for the other outcomes as well, so the grid shows what is stored under the code and
        // not the remains of an earlier load.
        CarregaGradeLoteRateio();
        return true; });
}

void frmMovCTBLor::CarregaGradeLoteRateio() {
    ui::Ampulheta a;
    grdconsulta->setVisible(false);
    grdconsulta->setEnabled(false);
    GradeLote dados;
    try {
        dados = CarregaGradeLote(LoteDaSessao(txtCodigoPlano->text(), txtCodigoLote->text()));
    } catch (const std::exception& e) {
        falha(e);
        return;
    }
    auto alinhamento = [](int c) { return c == ColunaValorGerado ? 7 : (c == 5 || c == 6 || c == 8) ? 4
                                                                                                    : 1; };
    linhas_->inicia(alinhamento);
    ui::LoteLinhas lote(1, this);
    lote.reserva(int(dados.linhas.size()));
    for (const QStringList& linha : dados.linhas) {
        lote.novaLinha();
        for (int c = 0; c < ColunasLinhasGeradas; ++c) {
            // DaGradeLote gives the source of each shown column: 3 and 4 are swapped, 5 and 6 are
            // left out, so shown column 5 takes source 7. The highest source is 13, so each row
            // needs at least 14 cells.
            const QString texto = c == 4 ? SemBrancosFinais(linha[DaGradeLote[c]]) : linha[DaGradeLote[c]];
            if (c < 9) lote.celula(c, alinhamento(c), texto);
            else lote.texto(c, texto);
        }
    }
    lote.grava();

    // Receives text from the two readers and is not shown. A declared count or value that cannot
    // be read counts as zero.
    QString m;
    const TotaisLote t = CalculaTotaisLote(dados, LeLinhasDeclaradas(txtLinhas->text(), m).value_or(0),
                                           LeValorDeclarado(txtValor->text(), m).value_or(Money()));
    totais_.mostra(t, CorCampoAceito);
    linhas_->termina();
}

void frmMovCTBLor::cmdLimpar_Click() {
    cmdImportar->setEnabled(false);
    grdconsulta->setEnabled(false);
    plano_.limpa();
    ui::DefineCorTexto(lblCodigoLote, palette().color(QPalette::ButtonText));
    for (QLineEdit* e : {txtCodigoLote, txtDescricaoLote, txtLinhas, txtValor, txtInicial, txtFinal}) e->clear();
    // Without this, a date typed after clearing would still be accepted against the previous
    // month.
    primeiroDia_ = QDate();
    // Reads with the fields already cleared, so that lines and totals of the previous batch are
    // replaced.
    CarregaGradeLoteRateio();
    // Disabled once more because the reload ends by working on the grid again.
    grdconsulta->setEnabled(false);
    txtCodigoPlano->setFocus();
}

} // namespace zeko::accounting
