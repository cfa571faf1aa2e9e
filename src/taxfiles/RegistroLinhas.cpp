/*
 * Drives the window in which a statement's lines are looked up, walked through, deleted and opened
 * for their accounts. Typing or walking to a key ends in a database read that sets the line shown,
 * and deletion works on that remembered line, not on what the fields hold by then. Entering a key
 * field turns the line's buttons off until the key has been checked again. The same checks run
 * silently inside a validation scope, where they leave the focus, and the line shown, alone.
 */
#include "taxfiles/RegistroLinhas.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::taxfiles {
namespace {

struct BotoesLinhas {
    QPushButton *cmdContasApur, *cmdCopia, *cmdRecalcula;
};

BotoesLinhas CriaBotoesLinhas(ui::FormBase* janela, QGridLayout* lay, int linha) {
    const BotoesLinhas b{ui::CriaBotao(janela, "cmdContasApur", "Con&tas p/ Apur.",
                                       "Atualizar Contas Contábeis para apuração do registro "),
                         ui::CriaBotao(janela, "cmdCopia", "&Copia", "Copia registros por período "),
                         ui::CriaBotao(janela, "cmdRecalcula", "Calc&ula Período",
                                       "Calcula valores a partir de Contas Contábeis previamente associadas ")};
    lay->addWidget(b.cmdContasApur, linha, 0);
    lay->addWidget(b.cmdCopia, linha, 1);
    lay->addWidget(b.cmdRecalcula, linha, 2);
    return b;
}

} // namespace

ui::Campo CampoPlanoLinhas() {
    return {.nome = "txtCódigoPlano", .rotulo = "Plano", .largura = 3, .dica = "Código do Plano de Contas. F2 - Consulta Planos de Contas. F3 - Consulta Planos de Contas com "
                                                                               "Demostrativo. ",
            .nomeRotulo = "lblCódigoPlano"};
}

// Builds the condition inside out, so that a later column counts only when the earlier ones are
// equal. Columns A, B, C with values 1, 2, 3 going on give "(A > ? OR (A = ? AND (B > ? OR (B = ?
// AND C > ?))))" with the values 1, 1, 2, 2, 3. It needs at least one column and a value for each.
// The text starts with " AND ", so the query it is appended to must already have a WHERE.
PassoChave PassoNaChave(const QStringList& colunas, const QStringList& valores, bool anterior) {
    const QString op = anterior ? "<" : ">";
    PassoChave p;
    // From the last column out: "(A > ? OR (A = ? AND <the rest>))".
    QString resto = colunas.last() + " " + op + " ?";
    for (qsizetype i = colunas.size() - 2; i >= 0; --i)
        resto = QString("(%1 %2 ? OR (%1 = ? AND %3))").arg(colunas[i], op, resto);
    p.depois = " AND " + resto;
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        p.valores.push_back(valores[i]);
        // Each column but the last has two placeholders, one for the comparison and one for the
        // equality.
        if (i + 1 < colunas.size()) p.valores.push_back(valores[i]);
    }
    // Going back, DESC has to follow each column, not just the last: "A DESC, B DESC". The nearest
    // neighbour is then the first row either way.
    p.ordem = " ORDER BY " + colunas.join(anterior ? " DESC, " : ", ") + (anterior ? " DESC" : "");
    return p;
}

bool ConfirmaExclusaoLinha(const PeriodoLinhas& p, const QString& linha) {
    int contas = 0;
    try {
        contas = ContasDaLinha(banco(), p, linha);
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    // Without accounts the question is skipped by the short circuit; an answer other than Yes
    // keeps the line.
    return contas == 0 ||
           ui::msgBox(QString::fromUtf8("Registro possui Contas Contábeis associadas.\nDeseja prosseguir com a exclusão? "),
                      ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!"),
                      2) == ui::MsgResult::Yes;
}

void AbrePlanosComLinhas(QWidget* campo, const Demonstrativo& d) {
    ui::AbrePicker(campo, "frmGridAll", "Selecione um Plano", SqlPlanos(d), {sessao().EmpresaCodigo});
}

bool JanelaLinhas::teclaPrevia(QKeyEvent* evento, QWidget* controle) {
    // Other keys, and F3 outside the plan field, keep the frame's own handling.
    if (evento->key() != Qt::Key_F3 || controle != chaves_[0]) return FrmCadastro::teclaPrevia(evento, controle);
    AbrePlanosComLinhas(controle, demonstrativo_);
    return true;
}

void JanelaLinhas::excluiLinha() {
    // With no line shown there is nothing to delete, whatever key is typed.
    if (!mostrada_) return;
    // The remembered key is the one asked about and the one excluiMostrada removes, so the
    // question and the deletion speak of the same line even if the fields were edited since.
    if (ConfirmaExclusaoLinha(mostrada_->first, mostrada_->second)) grava(ui::Operacao::Exclusao);
    else chaves_[2]->setFocus();
}

void JanelaLinhas::abreContas() {
    if (!cmdContasApur->isEnabled()) return;
    ui::DesabilitaBotoesNavegacao(this, "S");
    bool valido;
    {
        // The scope ends the validation before the satellite opens, so that later checks behave as
        // typed ones again.
        EmValidacao v(this);
        valido = valida();
    }
    if (valido) {
        // The line's key as typed, in the order the window takes it.
        const PeriodoLinhas p = periodoDigitado();
        std::vector<std::pair<const char*, QString>> valores;
        if (demonstrativo_.comPlanoRef) valores.emplace_back("xPlanoRef", p.planoRef);
        // The satellite's fields are filled in this order, the referential chart first when the
        // statement has one, and a field it lacks is passed over.
        valores.insert(valores.end(), {{"xPlanoAtual", p.plano}, {campoLinha_, linhaDigitada()}, {"xPeriodo", p.periodo}});
        if (QWidget* s = ui::Satelite::abre(satContas_, this))
            for (const auto& [nome, valor] : valores)
                if (auto* x = s->findChild<QLineEdit*>(nome)) x->setText(valor);
    }
    ui::HabilitaBotoesNavegacao(this, "S");
}

void JanelaLinhas::montaPlano(QLineEdit* codigo, QGridLayout* lay) {
    plano_.codigo = codigo;
    plano_.descricao = ui::CriaRotulo(this, "txtDescriçãoPlano");
    plano_.moeda = ui::CriaRotulo(this, "txtMoedaPlano");
    plano_.naoCadastrado = QString::fromUtf8("Plano de Contas não cadastrado");
    // On row 0 from column 2.
    auto* linha = new QHBoxLayout;
    linha->addWidget(ui::CriaRotulo(this, "lblDescriçãoPlano", "Descrição"));
    linha->addWidget(plano_.descricao, 1);
    linha->addWidget(ui::CriaRotulo(this, "lblMoedaPlano", "Moeda"));
    linha->addWidget(plano_.moeda);
    lay->addLayout(linha, 0, 2, 1, 3);
    accounting::LigaBuscaPlanos(this, codigo, "Selecione um Plano");
}

void JanelaLinhas::montaGradeBotoes(QGridLayout* lay, int linha, int colunas, const std::array<QLineEdit*, 3>& chaves,
                                    const std::array<QLabel*, 3>& rotulos) {
    chaves_ = chaves;
    rotulosChave_ = rotulos;
    grade_ = criaGrade(lay, linha, colunas,
                       QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    // The answer is the row for this window's own three buttons; the comment goes on the row after
    // them.
    const int fim = criaBotoes(lay, linha + 1,
                               {.dicaIncluir = "Incluir um registro", .dicaAlterar = "Alterar um registro", .dicaExcluir = "Excluir um registro", .navegacao = true, .porLinha = colunas});
    const BotoesLinhas b = CriaBotoesLinhas(this, lay, fim);
    cmdContasApur = b.cmdContasApur;
    cmdCopia = b.cmdCopia;
    cmdRecalcula = b.cmdRecalcula;
    criaComentario(lay, fim + 1, colunas);
    cmdAlterar->setText("&Altera");

    ui::LigaGrade(
        grade_, this, [this](int col) { ordem_.ordena(*grade_, col); }, [this](int l) { escolheLinha(l); });
    aoF2(grade_, [this] { ui::CopiaGradeAreaTransferencia(*grade_); });
    navegacaoPropria([this] { navegaLinha(true); }, [this] { navegaLinha(false); });
    exclusaoPropria([this] { excluiLinha(); });
    ui::ExpandeMesAoSair(chaves[1]);
    // The periods as the field takes them ("MMYYYY"), in the order of the periods.
    aoF2(chaves[1], [this, campo = chaves[1]] {
        // The values follow the placeholders of SqlPeriodos: company, plan and, for a statement
        // that has one, the referential chart.
        const PeriodoLinhas p = periodoDigitado();
        db::Params valores{p.empresa, p.plano};
        if (demonstrativo_.comPlanoRef) valores.push_back(p.planoRef);
        ui::AbrePicker(campo, "frmGridAll", QString::fromUtf8("Selecione um Período"), SqlPeriodos(demonstrativo_, false),
                       valores);
    });
    connect(cmdContasApur, &QPushButton::clicked, this, [this] { abreContas(); });
    // The signal covers the whole application, so the handler acts just when the focus lands on
    // one of the three keys. With this window as its context, the connection ends when the window
    // does.
    connect(qApp, &QApplication::focusChanged, this, [this, chaves](QWidget*, QWidget* agora) {
        for (int i = 0; i < 3; ++i)
            if (agora == chaves[i]) entraChave(i);
    });
}

void JanelaLinhas::marcaChave(int ordem) { ui::DefineCorTexto(rotulosChave_[ordem], Qt::red); }

// Marks before `desde` stay: going back to the period (1) keeps the plan's red and clears those of
// the period and the line.
void JanelaLinhas::desmarcaChaves(int desde) {
    for (int i = desde; i < 3; ++i) ui::DefineCorTexto(rotulosChave_[i], palette().color(QPalette::ButtonText));
}

// The key may be about to change, so the buttons that act on a checked line go off until leLinha
// turns them on again. The grid depends on the plan, hence the reload for the first key alone.
void JanelaLinhas::entraChave(int ordem) {
    desabilitaLinha();
    desmarcaChaves(ordem);
    if (ordem == 0) carregaGrade();
}

// Inclusion and the other three exclude each other, so an existing key cannot be included twice
// from here.
void JanelaLinhas::habilitaLinha(bool existe) {
    cmdIncluir->setEnabled(!existe);
    for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdContasApur}) b->setEnabled(existe);
}

void JanelaLinhas::desabilitaLinha() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdContasApur}) b->setEnabled(false);
}

bool JanelaLinhas::verificaPlano() {
    QString recusa;
    try {
        recusa = accounting::PlanoRecusado(plano_);
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    if (!recusa.isEmpty()) return ui::Aviso(recusa, plano_.codigo);
    marcaChave(0);
    // During a save or a walk the focus must stay where it is, and the caller reloads the grid
    // itself.
    if (!validando()) {
        carregaGrade();
        chaves_[1]->setFocus();
    }
    return true;
}

QString JanelaLinhas::planoDigitado() const { return AjustaLargura(SemAspas(chaves_[0]->text()), 3); }

PeriodoLinhas JanelaLinhas::periodoDigitado() const {
    return {&demonstrativo_, sessao().EmpresaCodigo, planoDigitado(), planoRef(),
            PeriodoDoMes(ui::DigitosCampo(chaves_[1]))};
}

// The result has three states: no value for a failed read, which leaves the buttons, grid and
// marks as they were; false for a key not yet stored; true for an existing line.
std::optional<bool> JanelaLinhas::leLinha(QWidget* proximo) {
    const PeriodoLinhas p = periodoDigitado();
    const QString linha = linhaDigitada();
    db::Params valores = p.valores();
    valores.push_back(linha);
    const std::optional<bool> existe = leChave(
        "SELECT * FROM " + p.d->linhas + " WHERE " + p.condicao() + " AND " + p.d->colunaLinha + " = ?", valores);
    if (!existe) return existe;
    // A validation leaves the line shown untouched. Otherwise checking a newly typed key during a
    // save would change what a deletion removes.
    if (!validando()) {
        mostrada_.reset();
        if (*existe) mostrada_.emplace(p, linha);
    }
    habilitaLinha(*existe);
    carregaGrade();
    marcaChave(2);
    avanca(proximo);
    return existe;
}

void JanelaLinhas::linhaGravada(ui::Operacao op, const std::function<void()>& limpaExcluida) {
    // An inclusion was typed and not read, so the line shown is set from the fields. An alteration
    // keeps the one already remembered.
    if (op == ui::Operacao::Inclusao) mostrada_.emplace(periodoDigitado(), linhaDigitada());
    if (op == ui::Operacao::Exclusao) {
        // The remembered key goes before the grid reloads, so a second deletion finds no line to
        // act on.
        mostrada_.reset();
        esqueceCarregada();
        limpaExcluida();
    }
    carregaGrade();
}

void JanelaLinhas::excluiMostrada() {
    if (mostrada_) ExcluiLinha(banco(), mostrada_->first, mostrada_->second);
}

void JanelaLinhas::limpa() {
    ui::Ampulheta a;
    desabilitaLinha();
    plano_.limpa();
    desmarcaChaves();
    limpaCampos();
    mostrada_.reset();
    esqueceCarregada();
    // The focus comes last: when it moves to the plan, entraChave runs and reloads the grid, by
    // then with the fields cleared.
    chaves_[0]->setFocus();
}

void JanelaLinhas::navegaLinha(bool anterior) {
    desabilitaLinha();
    const Demonstrativo& d = demonstrativo_;
    const QString digitos = ui::DigitosCampo(chaves_[1]);
    // The two lists grow in step, as PassoNaChave pairs them by position.
    QStringList colunas{"CodigoPlano"}, valores{planoDigitado()};
    if (d.comPlanoRef) {
        colunas << "CodigoPlanoRef";
        valores << planoRef();
    }
    colunas << "Periodo" << d.colunaLinha;
    // An incomplete period counts as "000000", which sorts before real ones: going on starts at
    // the plan's first period, going back leaves for an earlier plan.
    valores << (digitos.size() == 6 ? PeriodoDoMes(digitos) : QString("000000")) << linhaDoPasso();
    const PassoChave passo = PassoNaChave(colunas, valores, anterior);
    const QString base = "SELECT * FROM " + d.linhas + " WHERE CODIGOEMP = ? AND Arquivo = '" + d.arquivo +
                         "' AND Registro = '" + d.registro + "'";
    try {
        db::Params params{sessao().EmpresaCodigo};
        params.insert(params.end(), passo.valores.begin(), passo.valores.end());
        db::Recordset rs = banco().snapshot(base + passo.depois + passo.ordem, params);
        if (rs.eof()) {
            aoRodar(anterior);
            // Without the step's condition the same order puts the far end first: the highest key
            // going back, the lowest going on.
            rs = banco().snapshot(base + passo.ordem, {sessao().EmpresaCodigo});
        }
        // Still empty means the company has no line of this statement; the buttons stay off.
        if (rs.eof()) return;
        const PeriodoLinhas p{&d, sessao().EmpresaCodigo, rs["CodigoPlano"].toString(),
                              d.comPlanoRef ? rs["CodigoPlanoRef"].toString() : QString(), rs["Periodo"].toString()};
        const QString linha = rs[d.colunaLinha].toString();
        mostraCarregada([&] { mostraNavegada(rs); });
        // Set here because the check below runs as a validation, in which leLinha does not set it.
        mostrada_.emplace(p, linha);
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return;
    }
    bool conferida;
    {
        EmValidacao v(this);
        conferida = verificaPlano() && verificaLinha();
    }
    // Loaded once the validation scope is over and both checks have passed.
    if (conferida) carregaGrade();
}

} // namespace zeko::taxfiles
