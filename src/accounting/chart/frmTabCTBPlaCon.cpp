/*
 * Edits the classifications of an account: a unit, a centre and an application stored under a
 * sequence number. Enter on a field runs its check, which normalises the text, looks it up and
 * fills the description beside it; valida runs the same checks in the same order before a write,
 * because the centre and the application depend on the unit. The grade read by verificaConta
 * splits the work: an analytic account gets one row under its sequence, while an insert on any
 * other account goes to the analytic accounts under it. After a write the plan register's grid is
 * refilled.
 */
#include "accounting/chart/frmTabCTBPlaCon.h"

#include "accounting/chart/GravacaoClassificacao.h"
#include "accounting/chart/frmTabCTBPla.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCTBPlaCon> registerFrmTabCTBPlaCon("frmTabCTBPlaCon");

namespace {

// Marks a key label whose field passed its check; entraChave and limpa take the colour away again.
const QColor Vermelho(Qt::red);

// Kept apart from the other fields because a heading line stands between the two groups in the
// layout.
const QList<Campo> CampoConta = {
    {.nome = "txtCódigoConta", .rotulo = "Código", .largura = 10, .dica = "Código da Conta Contábil. No caso de Conta Sintética informe a classificação a incluir nas Contas Analíticas. "
                                                                          "F2 - Consulta Contas",
     .nomeRotulo = "lblCódigoConta"},
};
// The widths equal the lengths to which the checks bring the values: sequence 5, unit 8, centre
// 10, application 15.
const QList<Campo> CamposClassificacao = {
    {.nome = "txtSequência", .rotulo = "Sequência", .largura = 5, .dica = "Informe a sequência númerica dos dados de classificação de uma Conta Contábil.", .nomeRotulo = "lblSequência"},
    {.nome = "txtCódigoUnidade", .rotulo = "Unidade", .largura = 8, .dica = "Informe o Código da Unidade. F2 - Consulta Unidades"},
    {.nome = "txtCódigoCentro", .rotulo = "Centro Contábil", .largura = 10, .dica = "Informe o código do Centro Contábil. F2 - Consulta Centro Contábil."},
    {.nome = "txtAplicação", .rotulo = "Aplicação", .largura = 15, .dica = "Informe o código da Aplicação. F2 - Consulta Aplicações."},
};

// Digits only and above zero: what the account and sequence checks accept.
bool numeroPositivo(const QString& texto) {
    // At least one character must differ from zero. "00010" has four zeros in five characters and
    // passes; "00000" has five in five and fails; an empty text fails too, as 0 is not less than
    // 0.
    const QString t = texto.trimmed();
    return SoNumeros(t) && t.count('0') < t.size();
}

} // namespace

frmTabCTBPlaCon::frmTabCTBPlaCon(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabCTBPlaCon");
    // Remembers the opener, which atualizaGradeRegistro later asks for.
    satelite_ = new Satelite(this, parent);
    defineRegistro({.tabela = "CONTACONTABIL",
                    .chaves = {"CODIGOEMP", "CODIGOPLANO", "CODIGOCONTA", "SEQUENCIA"},
                    .chave = [this] {
                        // Same order as `chaves`. The sequence is taken as it stands in the field;
                        // verificaSequencia is what brings it to five digits.
                        return db::Params{sessao().EmpresaCodigo, plano(), PreencheChave(txtCodigoConta->text(), 10),
                                          txtSequencia->text()};
                    }});
    setWindowTitle(LegendaJanela(QString::fromUtf8("Cadastro de Planos de Contas, Classificação da Conta Contábil")));
    auto* lay = new QGridLayout(this);
    // Makes a display label under an object name. The plan register fills these labels by that
    // name, so a renamed one would stay empty.
    auto rotulo = [&](const QString& nome, int linha, int coluna, int colunas = 1) {
        auto* l = new ui::RotuloValor(this);
        l->setObjectName(nome);
        lay->addWidget(l, linha, coluna, 1, colunas);
        return l;
    };
    lay->addWidget(new QLabel(QString::fromUtf8("Dados do Plano de Conta "), this), 0, 0);
    // A read-only field rather than a label: the account picker reads the plan from it.
    txtCodigoPlano =
        static_cast<QLineEdit*>(CriaCampo(this, {.nome = "txtCódigoPlano", .rotulo = nullptr, .largura = 3, .tipo = TipoCampo::Leitura}));
    txtCodigoPlano->setFrame(false);
    lay->addWidget(txtCodigoPlano, 0, 1);
    txtDescricaoPlano = rotulo(QString::fromUtf8("txtDescriçãoPlano"), 0, 2);
    txtMoedaPlano = rotulo("txtMoedaPlano", 0, 3);
    const CamposMontados mc = MontaCampos(this, lay, 1, CampoConta);
    int linha = mc.linha;
    txtDescricaoConta = rotulo(QString::fromUtf8("txtDescriçãoConta"), 1, 2);
    lay->addWidget(new QLabel("Grau", this), 1, 3);
    txtGrau = rotulo("txtGrau", 1, 4);
    lay->addWidget(new QLabel(QString::fromUtf8("Dados de Classificação "), this), linha++, 0);
    const int primeira = linha;
    const CamposMontados mc2 = MontaCampos(this, lay, linha, CamposClassificacao);
    linha = mc2.linha;
    // `primeira` is the row of the sequence, so +1, +2 and +3 put the descriptions beside unit,
    // centre and application. A change in the order of CamposClassificacao must be repeated here.
    txtDescricaoUnidade = rotulo(QString::fromUtf8("txtDescriçãoUnidade"), primeira + 1, 2, 3);
    txtDescricaoCentro = rotulo(QString::fromUtf8("txtDescriçãoCentro"), primeira + 2, 2, 3);
    txtDescricaoAplicacao = rotulo(QString::fromUtf8("txtDescriçãoAplicação"), primeira + 3, 2, 3);

    txtCodigoConta = mc.texto("txtCódigoConta");
    Liga(mc2, &txtSequencia, "txtSequência", &txtCodigoUnidade, "txtCódigoUnidade",
         &txtCodigoCentro, "txtCódigoCentro", &txtAplicacao, "txtAplicação");
    lblCodigoConta = mc.rotulo("lblCódigoConta");
    lblSequencia = mc2.rotulo("lblSequência");

    linha = criaBotoes(lay, linha,
                       {.dicaIncluir = "Incluir os novos dados de classificação de uma Conta Contábil.",
                        .dicaAlterar = "Alterar os dados de classificação de uma Conta Contábil.",
                        .dicaExcluir = "Excluir os dados de classificação de uma Conta Contábil.",
                        .navegacao = true,
                        .porLinha = 4});
    criaComentario(lay, linha, 5);
    // The walk crosses accounts: the frame's walk over one column does not fit the key.
    navegacaoPropria([this] { navegaClassificacao(false); }, [this] { navegaClassificacao(true); });
    QWidget* ordem[] = {txtCodigoConta, txtSequencia, txtCodigoUnidade, txtCodigoCentro, txtAplicacao, cmdAnterior,
                        cmdProximo, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim};
    // Links each widget to the one before it. It runs after criaBotoes because the list contains
    // the buttons.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    aoEnter(txtCodigoConta, [this] { return verificaConta(); });
    aoEnter(txtSequencia, [this] { return verificaSequencia(); });
    aoEnter(txtCodigoUnidade, [this] { return verificaUnidade(); });
    aoEnter(txtCodigoCentro, [this] { return verificaCentro(); });
    aoEnter(txtAplicacao, [this] { return verificaAplicacao(); });
    aoF2(txtCodigoConta, [this] { AbrePicker(txtCodigoConta, "frmBuscaCC"); });
    aoF2(txtCodigoUnidade, [this] {
        db::Params p;
        AbrePicker(txtCodigoUnidade, "frmGridAll", "Selecione uma Unidade", ui::ListaUnidades(sessao().EmpresaCodigo, p), p);
    });
    // The list depends on the unit in the field, as centres belong to units.
    aoF2(txtCodigoCentro, [this] {
        db::Params p;
        AbrePicker(txtCodigoCentro, "frmGridAll", QString::fromUtf8("Selecione um Centro Contábil"),
                   ui::ListaCentros(sessao().EmpresaCodigo, txtCodigoUnidade->text(), p), p);
    });
    // Only the applications the company may use in accounting.
    aoF2(txtAplicacao, [this] {
        AbrePicker(txtAplicacao, QString::fromUtf8("frmGridAplicação"), {.marcadas = {"CheckTipo(3)"}});
    });
    // The signal covers the whole application; only the two key fields matter. Entering either one
    // turns the buttons off, so a write needs the key to be checked again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == txtCodigoConta) entraChave(lblCodigoConta);
        else if (agora == txtSequencia) entraChave(lblSequencia);
    });
    DesabilitaBotoesCadastro(this);
    txtCodigoConta->setFocus();
}

void frmTabCTBPlaCon::showEvent(QShowEvent* evento) {
    // The base class goes first, so the position set below is the one that stays.
    FrmCadastro::showEvent(evento);
    // Centred on the screen, not beside its opener.
    if (QScreen* tela = screen()) {
        // The frame is included in the rectangle, and move() also places a window by its frame, so
        // the title bar counts in the centring.
        QRect r = frameGeometry();
        r.moveCenter(tela->availableGeometry().center());
        move(r.topLeft());
    }
}

QString frmTabCTBPlaCon::plano() const { return PreencheChave(txtCodigoPlano->text(), 3); }

// Grade "5" marks an analytic account. An empty grade counts as not analytic, so verificaConta
// must have filled txtGrau before anyone relies on the answer.
bool frmTabCTBPlaCon::analitica() const { return txtGrau->text().trimmed() == "5"; }

// Every visit of the account or the sequence asks for Enter again before a write.
void frmTabCTBPlaCon::entraChave(QLabel* rotulo) {
    DesabilitaBotoesCadastro(this);
    DefineCorTexto(rotulo, palette().color(QPalette::ButtonText));
}

// Checks the account and sets the window up for its grade. The code must be typed in full: "11101"
// has five digits and is refused, not padded.
bool frmTabCTBPlaCon::verificaConta() {
    const QString texto = txtCodigoConta->text();
    if (texto.size() != 10 || !numeroPositivo(texto))
        return Aviso(QString::fromUtf8(
                         "Conta Contábil inválida, não pode estar em branco, deve ser númerica e ter 10 posições."),
                     txtCodigoConta);
    ui::CodigoDoCampo<codigo::Conta>(txtCodigoConta);
    db::Recordset rs;
    try {
        rs = GravacaoClassificacao::conta(plano(), txtCodigoConta->text());
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    if (rs.eof()) {
        txtDescricaoConta->clear();
        return Aviso(QString::fromUtf8("Conta Contábil não cadastrada. Verifique e corrija."), txtCodigoConta);
    }
    txtDescricaoConta->setText(SemBrancosFinais(rs["DESCRICAO"].toString()));
    txtGrau->setText(rs["GRAU"].toString());
    DefineCorTexto(lblCodigoConta, Vermelho);
    if (!analitica()) {
        // A synthetic account has no single row to alter or delete, so only insert is offered, and
        // the sequence field is off because no sequence is chosen by hand.
        txtSequencia->setEnabled(false);
        cmdIncluir->setEnabled(true);
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
        avanca(txtCodigoUnidade);
        return true;
    }
    txtSequencia->setEnabled(true);
    // Stops here during a validation, so that the sequence on the screen is not replaced and the
    // focus does not jump.
    if (validando()) return true;
    // Only a missing sequence is proposed: blank or "00000" gets the account's next one, while
    // "00003" is kept.
    if (!numeroPositivo(txtSequencia->text())) {
        try {
            txtSequencia->setText(GravacaoClassificacao::proximaSequencia(plano(), txtCodigoConta->text()));
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return false;
        }
    }
    txtSequencia->setFocus();
    return true;
}

// Brings the sequence to five digits and reads the row under the full key. For "7" the text
// becomes "000007", and its last five characters give "00007".
bool frmTabCTBPlaCon::verificaSequencia() {
    const QString texto = SemAspas(txtSequencia->text()).trimmed();
    if (!numeroPositivo(texto))
        return Aviso(QString::fromUtf8("Sequência inválida, não pode estar em branco."), txtSequencia);
    txtSequencia->setText(("00000" + texto).right(5));
    // All four parts of the key are needed, since sequences are counted within an account. If
    // leChave fails, the label does not turn red.
    if (!leChave(GravacaoClassificacao::SqlClassificacao,
                 {sessao().EmpresaCodigo, plano(), txtCodigoConta->text(), txtSequencia->text()}))
        return false;
    DefineCorTexto(lblSequencia, Vermelho);
    avanca(txtCodigoUnidade);
    return true;
}

// The unit is optional: a blank one is accepted and written as eight blanks, with a description
// that says so. A unit that is filled in must exist in the company.
bool frmTabCTBPlaCon::verificaUnidade() {
    const QString texto = SemAspas(txtCodigoUnidade->text());
    if (texto.trimmed().isEmpty()) {
        txtCodigoUnidade->setText(QString(8, ' '));
        txtDescricaoUnidade->setText(QString::fromUtf8("Não está associada a nenhuma Unidade."));
    } else {
        txtCodigoUnidade->setText(PreencheChave(texto, 8));
        const Resposta r = Mostrado(ExisteUnidade(sessao().EmpresaCodigo, txtCodigoUnidade->text()));
        // A failed read ends the check without the "not registered" message, which would be untrue
        // here.
        if (r == Resposta::Falha) return false;
        if (r == Resposta::Nao) {
            txtDescricaoUnidade->clear();
            return Aviso(QString::fromUtf8("Unidade não cadastrada. Verifique e corrija."), txtCodigoUnidade);
        }
        const Descricao nome = Mostrado(ObtemDescricaoUnidade(sessao().EmpresaCodigo, txtCodigoUnidade->text(), "N"));
        // A unit that exists but returns no description shows an empty text.
        txtDescricaoUnidade->setText(SemBrancosFinais(nome.value_or(QString())));
    }
    avanca(txtCodigoCentro);
    return true;
}

// Relies on the unit already checked. A centre typed while the unit is blank is replaced by ten
// blanks, and the check still succeeds.
bool frmTabCTBPlaCon::verificaCentro() {
    const QString texto = SemAspas(txtCodigoCentro->text());
    // A centre belongs to a unit: without one it is dropped.
    if (texto.trimmed().isEmpty() || txtCodigoUnidade->text().trimmed().isEmpty()) {
        txtCodigoCentro->setText(QString(10, ' '));
        txtDescricaoCentro->setText(QString::fromUtf8("Não esta associada a nenhum Centro Contábil."));
    } else {
        txtCodigoCentro->setText(PreencheChave(texto, 10));
        db::Recordset rs;
        try {
            // The lookup takes the unit as well: a centre that exists only under another unit is
            // refused.
            rs = GravacaoClassificacao::centro(txtCodigoUnidade->text(), txtCodigoCentro->text());
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return false;
        }
        if (rs.eof()) {
            txtDescricaoCentro->clear();
            return Aviso(QString::fromUtf8("Centro Contábil não cadastrado. Verifique e corrija."), txtCodigoCentro);
        }
        txtDescricaoCentro->setText(SemBrancosFinais(rs.field(0).toString()));
    }
    avanca(txtAplicacao);
    return true;
}

// A filled application must pass two tests: it is allowed for the unit in the field, and it is not
// closed. A blank one skips both and is written as fifteen blanks.
bool frmTabCTBPlaCon::verificaAplicacao() {
    const QString texto = SemAspas(txtAplicacao->text());
    if (texto.trimmed().isEmpty()) {
        txtAplicacao->setText(QString(15, ' '));
        txtDescricaoAplicacao->setText(QString::fromUtf8("Não esta associada a nenhuma aplicação."));
    } else {
        txtAplicacao->setText(PreencheChave(texto, 15));
        bool permitida = false;
        try {
            // The answer depends on the unit, so after a change of unit this check has to run
            // again; valida does that.
            permitida = GravacaoClassificacao::aplicacaoPermitida(txtCodigoUnidade->text(), txtAplicacao->text());
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return false;
        }
        if (!permitida) {
            txtDescricaoAplicacao->clear();
            return Aviso(QString::fromUtf8("Aplicação não cadastrada ou sem permissão. Verifique e corrija"),
                         txtAplicacao);
        }
        txtDescricaoAplicacao->setText(
            SemBrancosFinais(Mostrado(ObtemDescricaoAplicacao(txtAplicacao->text(), "N")).value_or(QString())));
        const std::optional<EncerramentoAplicacao> encerramento = Mostrado(LeEncerramentoAplicacao(txtAplicacao->text()));
        // No value means the read failed, which is different from a closed application and gets no
        // message here.
        if (!encerramento) return false;
        if (!encerramento->aberta())
            return Aviso(QString::fromUtf8("Aplicação encerrada. Verifique e corrija"), txtAplicacao);
    }
    // The enabled button shows what the key check found: insert for a new row, alter for a stored
    // one. If neither is on, the key still has to be checked, so the focus goes to the sequence.
    if (cmdIncluir->isEnabled()) avanca(cmdIncluir);
    else if (cmdAlterar->isEnabled()) avanca(cmdAlterar);
    else avanca(txtSequencia);
    return true;
}

void frmTabCTBPlaCon::mostraLinha(const db::Recordset& rs) { mostraClassificacao(rs); }

// Puts a row on the screen, then runs the checks for what they fill in: descriptions, grade and
// button state. Their results are ignored, so a row whose application has since been closed is
// still shown.
void frmTabCTBPlaCon::mostraClassificacao(const db::Recordset& rs) {
    txtCodigoConta->setText(rs["CODIGOCONTA"].toString());
    txtSequencia->setText(rs["SEQUENCIA"].toString());
    txtCodigoUnidade->setText(rs["CODIGOUNIDADE"].toString());
    txtCodigoCentro->setText(rs["CODIGOCENTRO"].toString());
    txtAplicacao->setText(rs["APLICACAO"].toString());
    {
        // Lasts to the end of the block and keeps the checks in validation mode, so verificaConta
        // leaves the row's sequence and the focus alone. verificaSequencia is left out, as it
        // would read the row already at hand.
        EmValidacao silenciosa(this);
        verificaConta();
        verificaUnidade();
        verificaCentro();
        verificaAplicacao();
    }
}

// The order matters: the account gives the grade that decides whether a sequence is needed, and
// the unit comes before the centre and the application that depend on it.
bool frmTabCTBPlaCon::valida() {
    if (!verificaConta()) return false;
    if (analitica() && !verificaSequencia()) return false;
    if (!verificaUnidade() || !verificaCentro() || !verificaAplicacao()) return false;
    const Classificacao c{plano(), txtCodigoConta->text(), txtSequencia->text(), txtCodigoUnidade->text(),
                          txtCodigoCentro->text(), txtAplicacao->text()};
    // The checks have turned empty fields into blanks, hence the trimming. Since a centre without
    // a unit is dropped, this comes down to asking for a unit or an application.
    if (c.unidade.trimmed().isEmpty() && c.centro.trimmed().isEmpty() && c.aplicacao.trimmed().isEmpty()) {
        msgBox("deverá ser informado pelo menos um atributo para classificação. Verifique e corrija");
        return false;
    }
    if (analitica()) {
        // The row being altered holds its own combination: only the others count.
        bool repetida = false;
        try {
            // If 00001 already holds the same unit, centre and application, 00002 is refused;
            // saving 00002 with its own values unchanged passes.
            repetida = GravacaoClassificacao::emOutraSequencia(c);
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return false;
        }
        if (repetida) {
            msgBox(QString::fromUtf8("Classificação já cadastrada em outra sequência. Verifique e corrija"));
            return false;
        }
        return true;
    }
    // Insert on a synthetic account touches many accounts at once, so the user must confirm. Any
    // answer but Yes returns false and nothing is written.
    const QString pergunta =
        QString::fromUtf8("Os dados de classificação serão incluídos para todas as Contas analíticas na Conta "
                          "sintética informada.\n\rDeseja prosseguir? ");
    return msgBox(pergunta, MsgButtons::YesNo, MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!")) ==
           MsgResult::Yes;
}

// Writes what valida left in the fields. A sequence taken meanwhile is handled here and ends in a
// normal return, so recusada_ is what tells aposGravar that nothing was stored; other exceptions
// go on to the caller.
void frmTabCTBPlaCon::escreve(Operacao op) {
    recusada_ = false;
    const Classificacao c{plano(), txtCodigoConta->text(), txtSequencia->text(), txtCodigoUnidade->text(),
                          txtCodigoCentro->text(), txtAplicacao->text()};
    try {
        switch (op) {
        case Operacao::Inclusao:
            if (analitica()) GravacaoClassificacao::insere(c);
            else GravacaoClassificacao::insereSintetica(c);
            break;
        case Operacao::Alteracao: GravacaoClassificacao::altera(c); break;
        // The key alone is enough to delete; the attributes in the fields are not used.
        case Operacao::Exclusao: GravacaoClassificacao::exclui(plano(), c.conta, c.sequencia); break;
        }
    } catch (const SequenciaEmUso& e) {
        // Nothing of the insert was written.
        recusada_ = true;
        msgBox(QString::fromUtf8("Sequência %1 da Conta Contábil %2 já cadastrada por outro usuário, nenhuma "
                                 "classificação foi incluída. Verifique e corrija")
                   .arg(e.sequencia, e.conta.trimmed()),
               MsgButtons::Ok, MsgIcon::Exclamation);
        // The account's next free sequence is proposed for the next try.
        if (analitica()) txtSequencia->setText(GravacaoClassificacao::proximaSequencia(plano(), c.conta));
    }
}

// `gravou` alone does not prove an insert, because escreve swallows the taken sequence; both flags
// are needed. When the grid cannot be refilled, the window closes, as the error was already shown.
void frmTabCTBPlaCon::aposGravar(Operacao op, bool gravou) {
    const bool feito = gravou && !recusada_;
    if (feito && !atualizaGradeRegistro()) {
        close();
        return;
    }
    // A synthetic code's classifications went to its analytic accounts: done here.
    if (op == Operacao::Inclusao && !analitica()) {
        if (feito) close();
        else txtCodigoUnidade->setFocus();
        return;
    }
    // Entering the sequence turns the buttons off again, so the next write starts with a new check
    // of the key.
    txtSequencia->setFocus();
}

// Shows the row as it is stored now. If it is gone, the fields stay as typed.
void frmTabCTBPlaCon::mostraAtual() {
    try {
        db::Recordset rs = GravacaoClassificacao::le(plano(), txtCodigoConta->text(), txtSequencia->text());
        if (!rs.eof()) mostraCarregada([&] { mostraClassificacao(rs); });
    } catch (const std::exception& e) {
        FalhaLeitura(e);
    }
}

// Asks the opener first, then any visible plan register. With none there is nothing to refresh,
// and that counts as success.
bool frmTabCTBPlaCon::atualizaGradeRegistro() {
    auto* registro = qobject_cast<frmTabCTBPla*>(satelite_->chamador());
    if (!registro) registro = frmTabCTBPla::aberto();
    if (!registro) return true;
    // Passes false so that the grid does not take the focus from this window.
    return registro->CarregaClassificacoes(txtCodigoConta->text(), false);
}

// The plan's code, description and currency stay, since the window goes on working in the same
// plan. Clearing the grade makes analitica() false until an account is checked again.
void frmTabCTBPlaCon::limpa() {
    Ampulheta a;
    DesabilitaBotoesCadastro(this);
    const QColor normal = palette().color(QPalette::ButtonText);
    DefineCorTexto(lblCodigoConta, normal);
    DefineCorTexto(lblSequencia, normal);
    for (QLineEdit* e : {txtCodigoConta, txtSequencia, txtCodigoUnidade, txtCodigoCentro, txtAplicacao}) e->clear();
    for (QLabel* l : {txtDescricaoConta, txtGrau, txtDescricaoUnidade, txtDescricaoCentro, txtDescricaoAplicacao})
        l->clear();
    esqueceCarregada();
    txtCodigoConta->setFocus();
}

void frmTabCTBPlaCon::navegaClassificacao(bool proxima) {
    ui::CodigoDoCampo<codigo::Conta>(txtCodigoConta);
    // A blank sequence becomes "00000", which lies before the first valid one, so a step forward
    // from there starts at the account's first row.
    txtSequencia->setText(("00000" + SemAspas(txtSequencia->text()).trimmed()).right(5));
    try {
        db::Recordset rs =
            GravacaoClassificacao::vizinha(plano(), txtCodigoConta->text(), txtSequencia->text(), proxima);
        // Past either end: around to the other one.
        if (rs.eof())
            rs = GravacaoClassificacao::vizinha(plano(), proxima ? QString(10, ' ') : QString(10, QChar(127)),
                                                proxima ? "00000" : "99999", proxima);
        if (!rs.eof()) mostraCarregada([&] { mostraClassificacao(rs); });
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return;
    }
    // Entering the account turns the buttons off: a row reached by walking must be confirmed with
    // Enter before it can be changed.
    txtCodigoConta->setFocus();
}

} // namespace zeko::accounting
