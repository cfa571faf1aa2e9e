/*
 * Maintains the rules that share one account's amounts among target accounts by percentage. A rule
 * is a six-part key (origin application, target account, unit, target application, centre,
 * history) and a percentage, held as a number in percentual_ while the field only shows it. The
 * account check also decides whether unit, centre and application are required, so it comes before
 * theirs. verificaExistencia asks the database about the key, sets the buttons to match and
 * remembers the key in confirmada_. A save runs valida, which repeats the checks, then escreve,
 * which writes only the remembered key, and aposGravar, which refreshes the grid or the buttons.
 */
#include "accounting/chart/frmTabCTBPlaRat.h"

#include "accounting/chart/PosicaoSatelite.h"
#include "accounting/common/ContaLancavel.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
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

namespace zeko::accounting {

using namespace zeko::ui;

static const RegisterForm<frmTabCTBPlaRat> registerFrmTabCTBPlaRat("frmTabCTBPlaRat");

namespace {

// The six parts of the key and then the percentage, which is therefore column 6, the index
// escolheLinhaGrade reads.
constexpr int ColunasGrade = 7;
const QColor Vermelho(Qt::red);
using L = LargurasRateio;

// A field full of spaces counts as blank. This matters because the checks fill an accepted blank
// unit, centre or application with spaces to the width of its column.
bool branco(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }

// Empty text passes, and historicoDigitado relies on it: a blank history has to get through to
// become "000". Only the digits 0 to 9 are accepted, not those of other scripts.
bool soDigitos(const QString& t) {
    for (QChar c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// A typed history code as stored: blank or zero is "000" (no history), digits are
// zero-padded to three; none when it cannot be a code (letters, more digits).
std::optional<QString> historicoDigitado(const QString& texto) {
    QString t = texto.trimmed();
    if (!soDigitos(t)) return std::nullopt;
    while (t.startsWith('0')) t.remove(0, 1);
    // The length is measured after the leading zeros are gone, so they never make a code too long.
    // "7" gives "007", "0012" shrinks to "12" and gives "012", "000" shrinks to nothing and gives
    // "000", while "1234" still has four digits and gives no code.
    if (t.size() > L::Historico) return std::nullopt;
    return t.rightJustified(L::Historico, '0');
}

// The percentage shown as the database writes its amounts ("60,00").
QString textoPercentual(Money v) { return ValorParaSql(v); }

} // namespace

frmTabCTBPlaRat::frmTabCTBPlaRat(QWidget* parent) : SateliteConta(parent) {
    setObjectName("frmTabCTBPlaRat");
    setWindowTitle(LegendaJanela("Rateio de Contas"));
    auto* lay = new QGridLayout(this);
    // A label built without a name keeps an empty object name, so limpa, which picks labels by the
    // prefix "lbl", leaves it alone.
    auto rotulo = [&](const char* texto, const char* nome = nullptr) {
        QLabel* l = new ui::RotuloValor(this);
        l->setText(QString::fromUtf8(texto));
        if (nome) l->setObjectName(QString::fromUtf8(nome));
        return l;
    };
    lay->addWidget(rotulo("Conta a Ratear"), 0, 0);
    txtContaOrigem = rotulo("", "txtContaOrigem");
    txtDescContaOrigem = rotulo("", "txtDescContaOrigem");
    lay->addWidget(txtContaOrigem, 0, 1);
    lay->addWidget(txtDescContaOrigem, 0, 2, 1, 3);
    // The account picker reads the plan from this field.
    txtCodigoPlano = static_cast<QLineEdit*>(CriaCampo(this, {.nome = "txtCódigoPlano", .rotulo = nullptr, .largura = 3, .tipo = TipoCampo::Leitura}));
    txtCodigoPlano->setFrame(false);
    lay->addWidget(txtCodigoPlano, 0, 5);

    // Each label is named as its field with "lbl" in place of "txt". aceito and focoMudou build
    // the label's name from the field's by that rule, and a label that breaks it is not found and
    // simply keeps its colour.
    const CamposMontados mc = MontaCampos(
        this, lay, 1,
        {
            {.nome = "txtAplicaçãoOri", .rotulo = "Aplicação Origem", .largura = 15, .dica = "Informe a Aplicação origem. F2 - Consulta Aplicações", .nomeRotulo = "lblAplicaçãoOri"},
            {.nome = "txtCódigoConta", .rotulo = "Conta de Rateio", .largura = 10, .dica = "Informe o Código da Conta Contábil de Rateio. F2 - Consulta Contas", .nomeRotulo = "lblCódigoConta"},
            {.nome = "txtCódigoUnidade", .rotulo = "Unidade", .largura = 8, .dica = "Informe o Código da Unidade. F2 - Consulta Unidades", .nomeRotulo = "lblCódigoUnidade"},
            {.nome = "txtAplicaçãoDest", .rotulo = "Aplicação Destino", .largura = 15, .dica = "Informe o código da Aplicação destino. F2 - Consulta Aplicações", .nomeRotulo = "lblAplicaçãoDest"},
            {.nome = "txtCódigoCentro", .rotulo = "Centro Contábil", .largura = 10, .dica = "Informe o código do Centro Contábil. F2 - Consulta Centro Contábil", .nomeRotulo = "lblCódigoCentro"},
            {.nome = "txtCódigoHistórico", .rotulo = "Histórico", .largura = 3, .dica = "Código do Histórico padrão. F2 - Consulta Históricos", .nomeRotulo = "lblCódigoHistórico"},
            {.nome = "txtPercRateio", .rotulo = "%Rateio", .largura = 13, .dica = "Informe o percentual de rateio.", .tipo = TipoCampo::Valor, .nomeRotulo = "lblPercRateio"},
        });
    int linha = mc.linha;
    auto campo = [&](const char* nome) { return mc.texto(nome); };
    txtAplicacaoOri = campo("txtAplicaçãoOri");
    focoInicial(txtAplicacaoOri);
    txtCodigoConta = campo("txtCódigoConta");
    txtCodigoUnidade = campo("txtCódigoUnidade");
    txtAplicacaoDest = campo("txtAplicaçãoDest");
    txtCodigoCentro = campo("txtCódigoCentro");
    txtCodigoHistorico = campo("txtCódigoHistórico");
    txtPercRateio = campo("txtPercRateio");
    // The row passed in is that of the field described, with the fields starting at row 1. The
    // percentage, in row 7, has no description.
    auto descricao = [&](const char* nome, int row) {
        QLabel* l = rotulo("", nome);
        lay->addWidget(l, row, 2, 1, 4);
        return l;
    };
    lblDescAplicacaoOri = descricao("lblDescAplicaçãoOri", 1);
    lblDescConta = descricao("lblDescConta", 2);
    lblDescUnidade = descricao("lblDescUnidade", 3);
    lblDescAplicacaoDest = descricao("lblDescAplicaçãoDest", 4);
    lblDescCentro = descricao("lblDescCentro", 5);
    lblDescHistorico = descricao("lblDescHistórico", 6);
    // "000" and "0" are the resting values of these two fields, and limpa puts the same ones back.
    // "000" stands for no history.
    txtCodigoHistorico->setText("000");
    txtPercRateio->setText("0");

    lay->addWidget(rotulo("Rateio de Contas "), linha++, 0, 1, 6);
    grdconsulta = criaGrade(lay, linha++, 6, QString::fromUtf8("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    // A rule always has its target account; the origin application may be blank.
    defineGradeCampos(grdconsulta,
                      {{.coluna = 0, .controle = txtAplicacaoOri},
                       {.coluna = 1, .controle = txtCodigoConta},
                       {.coluna = 2, .controle = txtCodigoUnidade},
                       {.coluna = 3, .controle = txtAplicacaoDest},
                       {.coluna = 4, .controle = txtCodigoCentro},
                       {.coluna = 5, .controle = txtCodigoHistorico}},
                      1);
    linha = criaBotoes(lay, linha,
                       {.dicaIncluir = "Incluir um novo registro de Rateio de Contas",
                        .dicaAlterar = "Alterar um registro de Rateio de Contas",
                        .dicaExcluir = "Excluir um registro de Rateio de Contas",
                        .porLinha = 5});
    criaComentario(lay, linha, 6);
    setTabOrder(cmdIncluir, cmdExcluir);
    setTabOrder(cmdExcluir, cmdAlterar);
    setTabOrder(cmdAlterar, cmdLimpar);

    aoEnter(txtAplicacaoOri, [this] {
        return verificaAplicacao(txtAplicacaoOri, lblDescAplicacaoOri,
                                 "Aplicação origem não cadastrada ou sem permissão. Verifique e corrija",
                                 "Aplicação origem já encerrada. Verifique e corrija", txtCodigoConta);
    });
    aoEnter(txtCodigoConta, [this] { return verificaConta(); });
    aoEnter(txtCodigoUnidade, [this] { return verificaUnidade(); });
    aoEnter(txtAplicacaoDest, [this] { return verificaAplicacaoDestino(); });
    aoEnter(txtCodigoCentro, [this] { return verificaCentro(); });
    aoEnter(txtCodigoHistorico, [this] { return verificaHistorico(); });
    aoEnter(txtPercRateio, [this] { return verificaPercentual(); });

    // The lists opened with F2 copy this value, so they keep the company that was in the session
    // when the window was built.
    const QString emp = sessao().EmpresaCodigo;
    aoF2(txtCodigoConta, [this] { AbrePicker(txtCodigoConta, "frmBuscaCC"); });
    aoF2(txtCodigoUnidade, [emp, this] {
        db::Params p;
        AbrePicker(txtCodigoUnidade, "frmGridAll", "Selecione uma Unidade", ui::ListaUnidades(emp, p), p);
    });
    // A centre belongs to a unit, so the list is built with the unit standing in its field when F2
    // is pressed.
    aoF2(txtCodigoCentro, [this, emp] {
        db::Params p;
        AbrePicker(txtCodigoCentro, "frmGridAll", QString::fromUtf8("Selecione um Centro Contábil"),
                   ui::ListaCentros(emp, txtCodigoUnidade->text(), p), p);
    });
    for (QLineEdit* e : {txtAplicacaoOri, txtAplicacaoDest}) {
        // The applications permitted in accounting.
        aoF2(e, [e] { AbrePicker(e, QString::fromUtf8("frmGridAplicação"), {.marcadas = {"CheckTipo(3)"}}); });
    }
    aoF2(txtCodigoHistorico, [emp, this] {
        AbrePicker(txtCodigoHistorico, "frmGridAll", QString::fromUtf8("Selecione um Histórico"),
                   "SELECT Codigo, Nome FROM HISTORICO WHERE CODIGOEMP = ? ORDER BY CodigoEmp, Codigo", {emp});
    });

    // The buttons follow the key as it is typed; the target account asks for Enter.
    for (QLineEdit* e : {txtAplicacaoOri, txtCodigoUnidade, txtAplicacaoDest, txtCodigoCentro, txtCodigoHistorico})
        connect(e, &QLineEdit::textEdited, this, [this] { verificaExistencia(true, false); });
    // textEdited fires for the user's typing but not for setText, so the checks can rewrite this
    // field without losing the confirmation. Once the user types, no key is confirmed and the
    // buttons stay off until verificaConta has accepted the account.
    connect(txtCodigoConta, &QLineEdit::textEdited, this, [this] {
        confirmada_.reset();
        DesabilitaBotoesCadastro(this);
    });
    connect(qApp, &QApplication::focusChanged, this, &frmTabCTBPlaRat::focoMudou);
    // No row handler is given here: a rule is chosen by the double click connected below.
    LigaGrade(grdconsulta, this, [this](int c) { ordem_.ordena(*grdconsulta, c); }, {});
    connect(grdconsulta, &FlexGrid::dblClicked, this, [this] { escolheLinhaGrade(); });

    txtCodigoPlano->setText(origem().plano);
    DesabilitaBotoesCadastro(this);
    preencheGrade();
}

// Gives the key as the fields stand, with quotes removed, in the order of ChaveRateio's members.
// The key that is looked up, the one remembered in confirmada_ and the one written all come from
// here, so they can be compared directly. A history that cannot be a code, such as "1A", stays as
// typed and is not turned into "000".
ChaveRateio frmTabCTBPlaRat::chaveDosCampos() const {
    ChaveRateio k{SemAspas(txtAplicacaoOri->text()), SemAspas(txtCodigoConta->text()), SemAspas(txtCodigoUnidade->text()),
                  SemAspas(txtAplicacaoDest->text()), SemAspas(txtCodigoCentro->text()), SemAspas(txtCodigoHistorico->text())};
    // Leading blanks are part of a code; only the history is a number.
    k.historico = historicoDigitado(k.historico).value_or(k.historico);
    return NormalizaChave(k);
}

bool frmTabCTBPlaRat::falha(QLineEdit* campo, const QString& mensagem) { return Aviso(mensagem, campo); }

// Returns false in every case, so a check can end with it. erroGrave_ keeps what FalhaLeitura made
// of the error, for callers that cannot tell a failed read from an ordinary "no".
bool frmTabCTBPlaRat::falhaLeitura(const std::exception& e) {
    erroGrave_ = FalhaLeitura(e);
    return false;
}

// The label's name comes from the field's: "txtPercRateio" without its first three characters is
// "PercRateio", which gives "lblPercRateio". proximo is null when the caller wants no particular
// next field.
void frmTabCTBPlaRat::aceito(QLineEdit* campo, QWidget* proximo) {
    if (auto* l = findChild<QLabel*>("lbl" + campo->objectName().mid(3))) DefineCorTexto(l, Vermelho);
    avanca(proximo);
}

// Tells whether the rule is stored; false also covers a failed read, after which no key is
// confirmed and the buttons are off. With carrega the stored percentage, or zero for a new rule,
// replaces the one in the form. With mostra the normalised key of a stored rule is written back
// into the fields.
bool frmTabCTBPlaRat::verificaExistencia(bool carrega, bool mostra) {
    const ChaveRateio k = chaveDosCampos();
    std::optional<Money> guardado;
    try {
        guardado = GravacaoRateio(origem()).percentual(k);
    } catch (const std::exception& e) {
        confirmada_.reset();
        DesabilitaBotoesCadastro(this);
        return falhaLeitura(e);
    }
    if (guardado && mostra) {
        txtAplicacaoOri->setText(k.aplicacaoOri);
        txtCodigoConta->setText(k.contaRateio);
        txtCodigoUnidade->setText(k.unidade);
        txtAplicacaoDest->setText(k.aplicacao);
        txtCodigoCentro->setText(k.centro);
        txtCodigoHistorico->setText(k.historico);
    }
    // Outside a save the stored percentage comes along; a save keeps the typed one.
    if (carrega)
        mostraCarregada([&] {
            // The number and the text are set together, so a percentage from the rule shown before
            // cannot stay behind in percentual_.
            percentual_ = guardado.value_or(Money());
            txtPercRateio->setText(guardado ? textoPercentual(*guardado) : QString("0"));
        });
    // The key is remembered whether or not it is stored. Confirmed means that the database was
    // asked about exactly this key and that the buttons match the answer: include for a new rule,
    // alter and delete for a stored one.
    confirmada_ = k;
    cmdIncluir->setEnabled(!guardado);
    cmdAlterar->setEnabled(bool(guardado));
    cmdExcluir->setEnabled(bool(guardado));
    return bool(guardado);
}

// Has three outcomes: allowed, not allowed, and no value when the read failed and the error has
// already been handled. Callers must test for the missing value first.
std::optional<bool> frmTabCTBPlaRat::aplicacaoPermitida(const QString& aplicacao) {
    // The permission is asked for the unit typed so far. A blank unit is passed as an empty text,
    // not as spaces of the column's width.
    const QString unidade =
        branco(txtCodigoUnidade) ? QString() : ChaveDaColuna(SemAspas(txtCodigoUnidade->text()), L::Unidade);
    try {
        return AplicacaoPermitida(aplicacao, sessao().EmpresaCodigo, {unidade, UsoAplicacao::Contabilidade});
    } catch (const std::exception& e) {
        falhaLeitura(e);
        return std::nullopt;
    }
}

// Serves both the origin and the target application, which differ in their messages and in the
// field that follows. The permission is tested first, then the name is shown, then a closed
// application is refused, so in that last case the user still sees which one it was. valida and
// the choice of a grid row pass a null proximo for the origin.
bool frmTabCTBPlaRat::verificaAplicacao(QLineEdit* campo, QLabel* descricao, const char* msgSemPermissao,
                                        const char* msgEncerrada, QWidget* proximo) {
    descricao->clear();
    if (branco(campo)) return true; // entries without application
    campo->setText(ChaveDaColuna(SemAspas(campo->text()), L::Aplicacao));
    const std::optional<bool> permitida = aplicacaoPermitida(campo->text());
    if (!permitida) return false;
    if (!*permitida) return falha(campo, QString::fromUtf8(msgSemPermissao));
    const Descricao nome = Mostrado(ObtemDescricaoAplicacao(campo->text(), "N"));
    if (!nome) return false;
    descricao->setText(SemBrancosFinais(*nome));
    const std::optional<EncerramentoAplicacao> encerramento = Mostrado(LeEncerramentoAplicacao(campo->text()));
    if (!encerramento) return false;
    if (!encerramento->aberta()) return falha(campo, QString::fromUtf8(msgEncerrada));
    aceito(campo, proximo);
    return true;
}

// Has to run before the checks of unit, target application and centre, because it sets the two
// flags that make those fields required. The target account is looked up in the company and plan
// of the origin account.
bool frmTabCTBPlaRat::verificaConta() {
    lblDescConta->clear();
    if (branco(txtCodigoConta))
        return falha(txtCodigoConta, QString::fromUtf8("Código da Conta inválido. Corrija e tente novamente."));
    txtCodigoConta->setText(ChaveDaColuna(SemAspas(txtCodigoConta->text()), L::Conta));
    const ContaOrigem o = origem();
    ContaLancavel c;
    try {
        c = LeContaLancavel(banco(), o.empresa, o.plano, txtCodigoConta->text());
    } catch (const std::exception& e) {
        return falhaLeitura(e);
    }
    if (!c.achou())
        return falha(txtCodigoConta, QString::fromUtf8("Conta não cadastrada ou inativa. Verifique e corrija."));
    // Shown before the grade is tested, so an account refused for its grade still appears with its
    // name.
    lblDescConta->setText(c.descricao);
    if (!c.lancavel())
        return falha(txtCodigoConta, QString::fromUtf8("Grau da Conta é inválido. Verifique e corrija."));
    // The flags change only once the account is accepted; a refused one leaves them as they were,
    // and limpa sets both back to false.
    exigeAplicacao_ = c.exigeAplicacao;
    exigeCCusto_ = c.exigeCCusto;
    if (auto* l = findChild<QLabel*>(QString::fromUtf8("lblCódigoConta"))) DefineCorTexto(l, Vermelho);
    // The result is not used, since a rule that is not stored yet is no error. A failed read would
    // look the same, which is why erroGrave_ is tested next. Fields further down may still be
    // blank here; typing in the unit, application, centre or history asks again with the fuller
    // key.
    verificaExistencia(true, true);
    if (erroGrave_) return false;
    avanca(txtCodigoUnidade);
    return true;
}

bool frmTabCTBPlaRat::verificaUnidade() {
    lblDescUnidade->clear();
    if (branco(txtCodigoUnidade)) {
        // The flag is named after the centre but also governs the unit, because a centre can only
        // be given together with its unit.
        if (exigeCCusto_) return falha(txtCodigoUnidade, QString::fromUtf8("Conta Contábil exige Unidade. Verifique e corrija"));
        txtCodigoUnidade->setText(QString(L::Unidade, ' '));
        aceito(txtCodigoUnidade, txtAplicacaoDest);
        return true;
    }
    txtCodigoUnidade->setText(ChaveDaColuna(SemAspas(txtCodigoUnidade->text()), L::Unidade));
    // A failed read ends the check without the "not registered" message, which would be untrue in
    // that case.
    switch (Mostrado(ExisteUnidade(sessao().EmpresaCodigo, txtCodigoUnidade->text()))) {
    case Resposta::Falha: return false;
    case Resposta::Nao: return falha(txtCodigoUnidade, QString::fromUtf8("Unidade não cadastrada. Verifique e corrija."));
    case Resposta::Sim: break;
    }
    const Descricao nome = Mostrado(ObtemDescricaoUnidade(sessao().EmpresaCodigo, txtCodigoUnidade->text(), ""));
    // The unit is already known to exist, so a missing name only leaves the description empty and
    // does not refuse the field.
    lblDescUnidade->setText(SemBrancosFinais(nome.value_or(QString())));
    aceito(txtCodigoUnidade, txtAplicacaoDest);
    return true;
}

bool frmTabCTBPlaRat::verificaAplicacaoDestino() {
    lblDescAplicacaoDest->clear();
    // The blank case is settled here because verificaAplicacao accepts any blank, while a target
    // application may be required by the account.
    if (branco(txtAplicacaoDest)) {
        if (exigeAplicacao_)
            return falha(txtAplicacaoDest, QString::fromUtf8("Conta Contábil exige Aplicação. Verifique e corrija"));
        txtAplicacaoDest->setText(QString(L::Aplicacao, ' '));
        aceito(txtAplicacaoDest, txtCodigoCentro);
        return true;
    }
    return verificaAplicacao(txtAplicacaoDest, lblDescAplicacaoDest,
                             "Aplicação destino não cadastrada ou sem permissão. Verifique e corrija",
                             "Aplicação destino já encerrada. Verifique e corrija", txtCodigoCentro);
}

bool frmTabCTBPlaRat::verificaCentro() {
    lblDescCentro->clear();
    if (branco(txtCodigoCentro)) {
        if (exigeCCusto_)
            return falha(txtCodigoCentro,
                         QString::fromUtf8("Conta Contábil exige Centro Contábil. Verifique e corrija"));
        txtCodigoCentro->setText(QString(L::Centro, ' '));
        aceito(txtCodigoCentro, txtCodigoHistorico);
        return true;
    }
    txtCodigoCentro->setText(ChaveDaColuna(SemAspas(txtCodigoCentro->text()), L::Centro));
    // Noted before the query so that the message can tell the two cases apart: no unit was given,
    // or the centre does not exist in the unit that was.
    const bool semUnidade = branco(txtCodigoUnidade);
    db::Recordset rs;
    try {
        rs = banco().snapshot("SELECT Descricao FROM CENTRODECUSTO WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                              "AND CODIGOCENTRO = ?",
                              {sessao().EmpresaCodigo, ChaveDaColuna(SemAspas(txtCodigoUnidade->text()), L::Unidade),
                               txtCodigoCentro->text()});
    } catch (const std::exception& e) {
        return falhaLeitura(e);
    }
    if (rs.eof())
        return falha(txtCodigoCentro,
                     semUnidade ? QString::fromUtf8("Centro Contábil não cadastrado. Exige Código de Unidade. "
                                                    "Verifique e corrija")
                                : QString::fromUtf8("Centro Contábil não cadastrado para esta Unidade. Verifique e "
                                                    "corrija."));
    if (auto* l = findChild<QLabel*>(QString::fromUtf8("lblCódigoCentro"))) DefineCorTexto(l, Vermelho);
    lblDescCentro->setText(SemBrancosFinais(rs["Descricao"].toString()));
    // Even a centre found under a blank unit is refused. Its name is already on the screen, and
    // the message asks for the unit.
    if (semUnidade)
        return falha(txtCodigoCentro, QString::fromUtf8("Centro Contábil exige Código de Unidade. Verifique e corrija"));
    avanca(txtCodigoHistorico);
    return true;
}

bool frmTabCTBPlaRat::verificaHistorico() {
    lblDescHistorico->clear();
    const QString msg = QString::fromUtf8("Código de Histórico não cadastrado. Verifique e corrija.");
    // A code that cannot be one is refused, never taken as another code or as none.
    const std::optional<QString> codigo = historicoDigitado(SemAspas(txtCodigoHistorico->text()));
    if (!codigo) return falha(txtCodigoHistorico, msg);
    txtCodigoHistorico->setText(*codigo);
    // "000" means no history and is not looked up. A blank field therefore passes without a read,
    // while "7" is looked up as "007".
    if (*codigo != "000") {
        db::Recordset rs;
        try {
            rs = banco().snapshot("SELECT Nome FROM HISTORICO WHERE CODIGOEMP = ? AND CODIGO = ?",
                                  {sessao().EmpresaCodigo, *codigo});
        } catch (const std::exception& e) {
            return falhaLeitura(e);
        }
        if (rs.eof()) return falha(txtCodigoHistorico, msg);
        lblDescHistorico->setText(SemBrancosFinais(rs["Nome"].toString()));
    }
    aceito(txtCodigoHistorico, txtPercRateio);
    return true;
}

bool frmTabCTBPlaRat::verificaPercentual() {
    Money lido;
    try {
        lido = TextoParaValor(txtPercRateio->text());
    } catch (const std::exception&) {
        return falha(txtPercRateio, QString::fromUtf8("Valor do percentual inválido."));
    }
    // Two places, as the field shows it once left.
    lido = lido.rounded(2);
    // Tested on the rounded value, so the limits apply to what would be stored: 0,004 becomes 0,00
    // and is refused. Exactly one hundred percent is allowed.
    if (lido <= Money() || lido > CemPorCento)
        return falha(txtPercRateio, QString::fromUtf8("Percentual da rateio inválido. Verifique e corrija"));
    // This number, not the text, is what cabe tests and escreve writes. The field is filled from
    // it, so the two agree.
    percentual_ = lido;
    txtPercRateio->setText(textoPercentual(lido));
    if (auto* l = findChild<QLabel*>("lblPercRateio")) DefineCorTexto(l, Vermelho);
    avancaParaGravar();
    return true;
}

bool frmTabCTBPlaRat::valida() {
    // A failure left from an earlier action would make verificaConta stop even though its own
    // reads went well.
    erroGrave_ = false;
    // These three are brought to column width before any check, because the first ones already use
    // them: the permission of the origin application looks at the unit, and verificaConta asks for
    // the whole key.
    txtCodigoUnidade->setText(ChaveDaColuna(SemAspas(txtCodigoUnidade->text()), L::Unidade));
    txtCodigoCentro->setText(ChaveDaColuna(SemAspas(txtCodigoCentro->text()), L::Centro));
    txtAplicacaoDest->setText(ChaveDaColuna(SemAspas(txtAplicacaoDest->text()), L::Aplicacao));
    // The order matters and the chain stops at the first refusal, so the user gets one message at
    // a time. The account comes before the fields whose need it decides, and the percentage comes
    // last, leaving percentual_ ready for the limit test below.
    const bool campos =
        verificaAplicacao(txtAplicacaoOri, lblDescAplicacaoOri,
                          "Aplicação origem não cadastrada ou sem permissão. Verifique e corrija",
                          "Aplicação origem já encerrada. Verifique e corrija", nullptr) &&
        verificaConta() && verificaUnidade() && verificaAplicacaoDestino() && verificaCentro() &&
        verificaHistorico() && verificaPercentual();
    if (!campos) return false;
    const ChaveRateio k = chaveDosCampos();
    try {
        // Needs the whole key and percentual_, so it can only follow the field checks. The limit
        // is on the total for the account and application, which no single field can show.
        if (!GravacaoRateio(origem()).cabe(k, percentual_))
            return falha(txtPercRateio, QString::fromUtf8("Valor do percentual inválido, excedeu 100% para o rateio "
                                                          "desta Conta/Aplicação."));
    } catch (const std::exception& e) {
        return falhaLeitura(e);
    }
    // Asked only for accounts that require a centre or an application. An unregistered combination
    // is not an error: the user may allow it, and any answer but Yes stops the save with the focus
    // on the unit, the first field of the combination.
    if ((exigeCCusto_ || exigeAplicacao_) &&
        !Mostrado(ExisteClassificacaoConta(sessao().EmpresaCodigo, origem().plano, k.contaRateio, k.unidade, k.centro,
                                           k.aplicacao))) {
        const QString pergunta = QString::fromUtf8("Combinação Unidade, Centro Contábil e Aplicação") + "\n\r" +
                                 QString::fromUtf8("não existem para a conta '") + k.contaRateio + "'." + "\n\r" +
                                 "Permitir lançamento ? ";
        if (msgBox(pergunta, MsgButtons::YesNo, MsgIcon::Exclamation, QString::fromUtf8("ATENÇÃO!!!")) !=
            MsgResult::Yes) {
            txtCodigoUnidade->setFocus();
            return false;
        }
    }
    return true;
}

// Every early return, and any exception from the writes, leaves escrito_ false, which is how
// aposGravar learns that nothing was stored.
void frmTabCTBPlaRat::escreve(Operacao op) {
    escrito_ = false;
    const ChaveRateio k = chaveDosCampos();
    // Only the key last confirmed, and only as it is now stored: a key typed
    // since, or a rule another station added or removed, waits for a new check.
    if (!confirmada_ || *confirmada_ != k) return;
    const GravacaoRateio regras(origem());
    // Read again at the moment of writing, not taken from the buttons. If another station added
    // the same rule after this key was confirmed, the include returns without writing, and
    // aposGravar then turns the buttons to alter and delete.
    const bool existe = regras.percentual(k).has_value();
    switch (op) {
    case Operacao::Inclusao:
        if (existe) return;
        // The date comes from the server and not from this station's clock, and the user's number
        // is passed with it. An alteration does the same; a delete needs only the key.
        regras.insere({k, percentual_}, HojeServidor(), sessao().UsuarioMatricula);
        break;
    case Operacao::Alteracao:
        if (!existe) return;
        regras.altera({k, percentual_}, HojeServidor(), sessao().UsuarioMatricula);
        break;
    case Operacao::Exclusao:
        if (!existe) return;
        regras.exclui(k);
        break;
    }
    escrito_ = true;
}

// After a real write only the grid is reloaded. When the save went through without writing, both
// arguments are false, so the typed percentage and key stay and only the confirmed key and the
// buttons are renewed.
void frmTabCTBPlaRat::aposGravar(Operacao, bool gravou) {
    if (gravou && escrito_) {
        preencheGrade();
        return;
    }
    // Nothing written: the buttons for the key as it stands.
    if (gravou) verificaExistencia(false, false);
}

void frmTabCTBPlaRat::limpa() {
    Ampulheta a;
    DesabilitaBotoesCadastro(this);
    const QColor normal = palette().color(QPalette::ButtonText);
    // Labels are found by name, so a new field whose label starts with "lbl" is covered without a
    // change here. The comment label shares the prefix and has to be left out by name.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName().startsWith("lbl") && l->objectName() != NomeRotuloComentario) DefineCorTexto(l, normal);
    for (QLineEdit* e : {txtAplicacaoOri, txtCodigoConta, txtCodigoUnidade, txtAplicacaoDest, txtCodigoCentro})
        e->clear();
    for (QLabel* l : {lblDescAplicacaoOri, lblDescConta, lblDescUnidade, lblDescAplicacaoDest, lblDescCentro,
                      lblDescHistorico})
        l->clear();
    txtCodigoHistorico->setText("000");
    txtPercRateio->setText("0");
    // Cleared together with the text, and the confirmed key with them, so that nothing from the
    // previous rule can be written after a clear.
    percentual_ = Money();
    confirmada_.reset();
    exigeAplicacao_ = exigeCCusto_ = false;
    // Entering the origin application makes focoMudou reload the grid. If the focus was already
    // there, or cannot get there because the window is not active, no entry happens and the grid
    // is reloaded directly.
    const bool jaNaOrigem = QApplication::focusWidget() == txtAplicacaoOri;
    txtAplicacaoOri->setFocus();
    if (jaNaOrigem || QApplication::focusWidget() != txtAplicacaoOri) preencheGrade();
}

void frmTabCTBPlaRat::focoMudou(QWidget* antes, QWidget* agora) {
    // Changes only the text. percentual_ stays as it was until verificaPercentual reads the field.
    if (antes == txtPercRateio) {
        // Left as the database writes amounts; an amount too wide stays as typed.
        try {
            txtPercRateio->setText(ValorParaSql(txtPercRateio->text()));
        } catch (const std::exception&) {
        }
    }
    // Only these two fields reload the grid when entered. Their label also goes back to the normal
    // colour, since the value is open to change again.
    if (agora == txtAplicacaoOri || agora == txtCodigoConta) {
        preencheGrade();
        if (auto* l = findChild<QLabel*>("lbl" + agora->objectName().mid(3)))
            DefineCorTexto(l, palette().color(QPalette::ButtonText));
    }
}

void frmTabCTBPlaRat::preencheGrade() {
    const bool seguiu = CarregaGrade(this, ColunasGrade,
                                     {{"Aplicação Ori.", alinha::Esquerda}, {"Conta de Rateio", alinha::Esquerda}, {"Unidade", alinha::Esquerda}, {"Aplicação Dest.", alinha::Esquerda}, {"Centro Contábil", alinha::Esquerda}, {"Código Histórico", alinha::Esquerda}, {"% Rateio", alinha::Esquerda}},
                                     [this](LoteLinhas& lote) {
                                         // The column order here must match the field map in the
                                         // constructor, with the percentage last in column 6.
                                         // Trailing blanks are dropped for display only;
                                         // chaveDosCampos normalises the key again once a row has
                                         // been chosen.
                                         const QList<RegraRateio> regras = GravacaoRateio(origem()).regras();
                                         lote.reserva(int(regras.size()));
                                         for (const RegraRateio& r : regras) {
                                             lote.novaLinha();
                                             const ChaveRateio& k = r.chave;
                                             int c = 0;
                                             for (const QString& t : {k.aplicacaoOri, k.contaRateio, k.unidade, k.aplicacao, k.centro, k.historico})
                                                 lote.celula(c++, alinha::Esquerda, SemBrancosFinais(t));
                                             lote.celula(c, alinha::Direita, r.percentual.toBr(2, false));
                                         }
                                     });
    // Leaves a trace in erroGrave_ because the method returns nothing.
    if (!seguiu) {
        erroGrave_ = true;
        return;
    }
    ui::FinalizaGradeSatelite(*grdconsulta, ColunasGrade);
}

void frmTabCTBPlaRat::escolheLinhaGrade() {
    // The row is the one under the mouse, since this is reached by a double click.
    // mostraLinhaGrade refuses rows that hold no rule to show and fills the six key fields for the
    // others.
    const int r = grdconsulta->mouseRow();
    if (!mostraLinhaGrade(r)) return;
    // The percentage is kept as read besides the text shown: no map holds it.
    try {
        // Reads back the text that preencheGrade put in column 6, so the format written there must
        // remain one that TextoParaValor understands.
        percentual_ = TextoParaValor(grdconsulta->textMatrix(r, 6));
        txtPercRateio->setText(textoPercentual(percentual_));
    } catch (const std::exception&) {
        txtPercRateio->setText("0");
    }
    // The same reset as in valida: verificaConta would otherwise stop on a failure from an earlier
    // load.
    erroGrave_ = false;
    bool aceitos;
    {
        // The five checks inside the block run in validation mode, and the mode ends with the
        // block. The account comes before unit, application and centre here too, so that the
        // chosen rule is judged by its own account's requirements and not by those of the account
        // shown before.
        EmValidacao v(this);
        aceitos = verificaAplicacao(txtAplicacaoOri, lblDescAplicacaoOri,
                                    "Aplicação origem não cadastrada ou sem permissão. Verifique e corrija",
                                    "Aplicação origem já encerrada. Verifique e corrija", nullptr) &&
                  verificaConta() && verificaUnidade() && verificaAplicacaoDestino() && verificaCentro();
    }
    // Interactively, so that the focus lands on the percentage.
    if (aceitos) verificaHistorico();
}

} // namespace zeko::accounting
