/*
 * Builds the window that estimates federal taxes on revenue, runs its query and prints the result.
 * The checks come first: verificaRegime() leaves the regime code and verificaPeriodo() the
 * validity date, and executaConsulta() needs both to read the tax parameters. The result is a grid
 * of two header rows and four lines, and the printing methods read their texts back from it by
 * fixed row and column. The dates and value option of the last query are kept apart from the input
 * fields, for the printed title.
 */
#include "accounting/queries/frmConCTBETr.h"

#include "accounting/queries/DefinicaoConsulta.h"
#include "accounting/queries/FormatoConsulta.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::accounting {
namespace {

const ui::RegisterForm<frmConCTBETr> registro("frmConCTBETr");

ui::ConsultaBase::Definicao definicaoJanela() {
    ui::ConsultaBase::Definicao d =
        DefinicaoConsulta("frmConCTBETr", "Consulta Tributação sobre Receitas", "mnuConCtbETr",
                          "7.3.6- Consulta Tributação sobre Receitas", "736", true);
    // The query takes a plan and a period but no account range, so the account fields are left
    // out.
    d.camposConta = false;
    d.rotuloDatas = QStringLiteral("Período");
    d.dataInicialInvalida = QString::fromUtf8("Data inicial inválida, formato incorreto");
    d.dataFinalInvalida = QString::fromUtf8("Data final inválida, formato incorreto");
    return d;
}

// Both the combo's one item and the text verificaRegime() compares with, so the list and the check
// cannot drift apart.
const QString Presumido = QStringLiteral("Presumido");
const QString BaseCalculo = QString::fromUtf8("Base de Cálculo");

QString percentual(Money p) { return FormataValor(p) + " %"; }

// Right-justified in `largura`; a longer text is kept whole (an amount never loses digits).
QString aDireita(const QString& texto, int largura) {
    return texto.size() >= largura ? texto : QString(largura - texto.size(), ' ') + texto;
}

} // namespace

frmConCTBETr::frmConCTBETr(QWidget* parent) : ui::ConsultaBase(parent, definicaoJanela()) {
    txtRegime = new QComboBox(this);
    txtRegime->setObjectName("txtRegime");
    txtRegime->addItem(Presumido);
    // Qt selects the first item added to an empty combo; -1 undoes that, so the user has to choose
    // a regime.
    txtRegime->setCurrentIndex(-1);
    painel()->addWidget(new QLabel("Regime Federal", this), 0, 0);
    painel()->addWidget(txtRegime, 0, 1);
    setDica(txtRegime, "Selecione o Regime Federal");
    // Qt emits activated only for a choice made by the user, so setting the index from code does
    // not run the check.
    connect(txtRegime, QOverload<int>::of(&QComboBox::activated), this, [this] { verificaRegime(); });
    aoEnter(txtRegime, [this] {
        verificaRegime();
        return false;
    });
    QGroupBox* caixa = ui::CaixaOpcoes(this, "fraSaldo", "Valores");
    botoesOpcao(caixa, "OptSaldo", {"Efetivo", "Calculado"}, OptSaldo, {QString::fromUtf8("Escolha a origem da informação.")},
                [this](int) {
                    if (cmdConsultar->isEnabled()) cmdConsultar->setFocus();
                });
    painel()->addWidget(caixa, 1, 0, 1, 3);
    setDica(txtInicial, QString::fromUtf8("Informe a data inicial, F2 - Consulta o Calendário."));
    setDica(txtFinal, QString::fromUtf8("Informe a data final, F2 - Consulta o Calendário."));
    cmdImprimir->setEnabled(false);
    cmdGeraArq->setEnabled(false);
    QWidget* ordem[] = {txtCodigoPlano, txtRegime, txtInicial, txtFinal, OptSaldo[0], OptSaldo[1],
                        cmdConsultar, cmdImprimir, cmdGeraArq, cmdLimpar, cmdFim};
    // Links neighbours pairwise, ten calls for eleven widgets. Qt needs the pairs in chain order
    // (a-b, then b-c), so a new widget belongs at its place in the array.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

QWidget* frmConCTBETr::focoAposPlano() { return txtRegime; }

bool frmConCTBETr::verificaRegime() {
    // Cleared before the test, so a refused regime leaves no code behind from an earlier choice.
    regime_.clear();
    if (txtRegime->currentText().trimmed() != Presumido) {
        ui::msgBox(QString::fromUtf8("Regime inválido, verifique e corrija"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation);
        activateWindow();
        txtRegime->setFocus();
        return false;
    }
    regime_ = "P";
    // During a validation the focus stays where it is; otherwise an accepted regime leads on to
    // the initial date.
    if (!validando()) txtInicial->setFocus();
    return true;
}

bool frmConCTBETr::verificaPeriodo() {
    // An empty message means the period is accepted. The validity is stored before that test, so a
    // refusal replaces the earlier one too.
    const VigenciaPeriodo v = VerificaVigencia(banco(), sessao().EmpresaCodigo, regime_, dataInicial(), dataFinal());
    vigencia_ = v.vigencia;
    if (v.mensagem.isEmpty()) return true;
    ui::msgBox(v.mensagem, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    activateWindow();
    txtFinal->setFocus();
    return false;
}

// Enter on an accepted end date checks the period first.
QWidget* frmConCTBETr::focoAposDatas() {
    if (!verificaPeriodo()) return txtFinal;
    return ConsultaBase::focoAposDatas();
}

// The order matters: verificaPeriodo() passes on the regime_ that verificaRegime() sets. The short
// circuit also means that a refused regime shows one message, not two.
bool frmConCTBETr::validaOpcoes() { return verificaRegime() && verificaPeriodo(); }

void frmConCTBETr::limpaOpcoes() {
    // Regime and option keep their state.
    vigencia_ = QDate();
}

QString frmConCTBETr::celula(int linha, int coluna) const { return grade()->textMatrix(linha, coluna); }

// Returns the same four lines whether or not tax parameters are found. Without them the amounts
// stay blank, the second header row keeps its captions without rates, and the revenue is not read
// at all.
ui::ResultadoConsulta frmConCTBETr::executaConsulta() {
    const QString empresa = sessao().EmpresaCodigo;
    const bool efetivo = OptSaldo[0]->isChecked();
    ui::ResultadoConsulta r;
    // CSLL and IRPJ repeat as titles; the second header row tells their columns apart as
    // calculation base, rate and additional.
    const char* titulos[12] = {"Receita", "Valor", "Lucro Presumido", "Parc. Excedente", "PIS", "COFINS",
                               "CSLL", "CSLL", "IRPJ", "IRPJ", "IRPJ", "Total Impostos"};
    for (int i = 0; i < 12; ++i)
        r.colunas.push_back({QString::fromUtf8(titulos[i]), i == 0 ? 1 : (i >= 6 && i <= 10 ? 4 : 7), i == 0 ? 1 : 7});
    r.mesclaTitulos = true;
    r.colunasFixas = 1;
    r.alinhamentoCabecalhos = 7;
    QStringList sub(12);
    sub[6] = BaseCalculo;
    sub[8] = BaseCalculo;
    sub[10] = "Adicional";
    QStringList bruta(12), financeira(12), vazia(12), total(12);
    bruta[0] = "Receita Bruta";
    financeira[0] = "Receita Financeira";
    total[0] = "Total";
    const std::optional<ParametrosTributos> p = LeParametrosTributos(banco(), empresa, regime_, vigencia_);
    if (p) {
        sub[3] = "(" + FormataValor(p->parcelaIsenta) + ")";
        sub[4] = percentual(p->pisPerc);
        sub[5] = percentual(p->cofinsPerc);
        sub[6] = BaseCalculo + " " + percentual(p->csllBase);
        sub[7] = percentual(p->csllPerc);
        sub[8] = BaseCalculo + " " + percentual(p->irpjBase);
        sub[9] = percentual(p->irpjPerc);
        sub[10] = "Adicional " + percentual(p->adicionalPerc);
        const ReceitasClassificadas receitas =
            LeReceitasClassificadas(banco(), empresa, plano(), dataInicial(), dataFinal(), efetivo);
        const Estimativa e = CalculaEstimativa(receitas.bruta, receitas.financeira, *p);
        // Fills columns 1 to 11 in the order of the list, which must match titulos: valor goes to
        // column 1, pis to 4, total to 11. Column 0 keeps its label, and a twelfth value would run
        // past the end of the row.
        auto preenche = [](QStringList& linha, const LinhaEstimativa& l) {
            int i = 1;
            for (const Money& v : {l.valor, l.lucroPresumido, l.excedente, l.pis, l.cofins, l.baseCsll, l.csll,
                                   l.baseIrpj, l.irpj, l.adicional, l.total})
                linha[i++] = FormataValor(v);
        };
        preenche(bruta, e.bruta);
        preenche(financeira, e.financeira);
        preenche(total, e.soma);
    }
    r.cabecalhos.push_back(sub);
    // imprimeQuadro() finds these lines by grid row: after the two header rows they are rows 2, 3,
    // 4 and 5. Adding or moving a line here means changing the numbers there.
    r.linhas = {bruta, financeira, vazia, total};
    r.negrito = {3};
    r.habilitaSaida = true;
    // Kept so that the printed title describes the figures in the grid even if the fields are
    // edited after the query.
    efetivoConsultado_ = efetivo;
    inicioConsultado_ = dataInicial();
    fimConsultado_ = dataFinal();
    return r;
}

QStringList frmConCTBETr::cabecalhoImpressao() {
    const QString titulo = QString::fromUtf8("TRIBUTAÇÃO SOBRE RECEITAS - LUCRO PRESUMIDO - DE ") +
                           inicioConsultado_.toString("dd/MM/yyyy") + QString::fromUtf8(" ATÉ ") +
                           fimConsultado_.toString("dd/MM/yyyy") +
                           (efetivoConsultado_ ? " - VALOR EFETIVO" : " - VALOR CALCULADO");
    auto titulo0 = [this](int c) { return celula(0, c).trimmed().toUpper(); };
    auto titulo1 = [this](int c) { return celula(1, c).trimmed().toUpper(); };
    // 34 characters plus the five of VALOR make 39, the right edge of the first amount in
    // linhaImpressa() (21 + 18). A longer or shorter title for column 1 would shift every title
    // after it.
    QString l6 = QStringLiteral("RECEITA").leftJustified(34) + titulo0(1);
    for (int c = 2; c <= 5; ++c) l6 += aDireita(titulo0(c), 18);
    l6 += aDireita(titulo0(6), 26) + aDireita(titulo0(7), 18);
    // 57 is the 39 above plus 18 for column 2, which has no second title. Both header lines then
    // end at 155 (57 + 3 * 18 + 26 + 18).
    QString l7(57, ' ');
    for (int c = 3; c <= 5; ++c) l7 += aDireita(titulo1(c), 18);
    l7 += aDireita(titulo1(6), 26) + aDireita(titulo1(7), 18);
    return {linhaComData(titulo), QString(), linhaPlano(), QString(), l6, l7};
}

// The first block's line of a grid row: the label and columns 1 to 7.
QString frmConCTBETr::linhaImpressa(int linha) {
    // The label is cut as well as padded to 21, so a long one cannot push the amounts out from
    // under their titles.
    QString t = celula(linha, 0).toUpper().leftJustified(21, ' ', true);
    for (int c = 1; c <= 5; ++c) t += aDireita(celula(linha, c), 18);
    return t + aDireita(celula(linha, 6), 26) + aDireita(celula(linha, 7), 18);
}

// The two blocks are printed whole on the first page, under one header.
void frmConCTBETr::imprimeQuadro(reports::QuadroRelatorio& q) {
    q.inicia();
    if (grade()->rows() >= 2) {
        q.VerificaFimPagina(1);
        // Pairs each printed text line with its conta() call, so that none goes uncounted.
        auto linha = [&q](const QString& texto) {
            q.imprime(1, texto, true);
            q.conta();
        };
        // Gives a line of the second block, columns 8 to 11. Titles and amounts use different
        // widths but share right edges: 71 + 26 and 21 + 58 + 18 both give 97, followed by 115,
        // 137 and 155. A change to one branch needs the matching change in the other.
        auto segundo = [this](int r, bool titulo) {
            if (titulo) {
                return QString(71, ' ') + aDireita(celula(r, 8).trimmed().toUpper(), 26) +
                       aDireita(celula(r, 9).trimmed().toUpper(), 18) +
                       aDireita(celula(r, 10).trimmed().toUpper(), 22) +
                       aDireita(celula(r, 11).trimmed().toUpper(), 18);
            }
            // Columns 80, 98, 120 and 138, 18 wide each.
            return celula(r, 0).toUpper().leftJustified(21, ' ', true) + QString(58, ' ') +
                   aDireita(celula(r, 8), 18) + aDireita(celula(r, 9), 18) + QString(4, ' ') +
                   aDireita(celula(r, 10), 18) + aDireita(celula(r, 11), 18);
        };
        linha(linhaImpressa(2));
        linha(linhaImpressa(3));
        q.TracaLinhaRelatorio();
        // Row 4 is the blank grid line; on paper the ruled line takes its place.
        linha(linhaImpressa(5));
        linha(QString());
        linha(segundo(0, true));
        linha(segundo(1, true));
        q.TracaLinhaRelatorio();
        linha(segundo(2, false));
        linha(segundo(3, false));
        q.TracaLinhaRelatorio();
        linha(segundo(5, false));
    }
    q.FinalizaImpressaoRelatorio();
}

} // namespace zeko::accounting
