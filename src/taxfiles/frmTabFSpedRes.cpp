// The lines of the income statement per plan, referential chart and month. A
// line is found by its sequence and walked across plans and periods; its
// company accounts are kept in "Con&tas p/ Apur.", and "&Excluir" removes the
// line shown together with them.
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "taxfiles/LinhasResultado.h"
#include "taxfiles/ListaPlanosRef.h"
#include "taxfiles/PlanoReferencial.h"
#include "taxfiles/RegistroLinhas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::taxfiles {
namespace {

// The form keeps one statement line in its fields and three values beside them: planoRef_, valor_
// and valorAnt_. Each verifica method checks one field, writes the normalized text back and moves
// on to the next field. valida() runs them again in order before a write, and linha() then builds
// the record from fields and members. Loading goes the other way through mostraNavegada(), which
// has to fill the members together with the widgets, or the next write would store stale amounts.
class frmTabFSpedRes : public JanelaLinhas {
public:
    explicit frmTabFSpedRes(QWidget* parent = nullptr);

protected:
    void limpaCampos() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    void mostraLinha(const db::Recordset& rs) override;

private:
    // Builds the key from what the fields hold now. The sequence is taken as it stands in the
    // field, so verificaSequencia() has to have written its checked form back before the key is
    // used to compare or store.
    ChaveLinha linhaChave() const {
        const PeriodoLinhas p = periodoDigitado();
        return {p.empresa, p.plano, p.planoRef, p.periodo, txtSequencia->text()};
    }
    LinhaResultado linha() const;
    bool verificaPlanoRef();
    bool verificaPeriodo();
    bool verificaSequencia();
    bool verificaCodigo();
    bool verificaGrau();
    bool verificaCodigoSup();
    bool verificaValor(QLineEdit* campo);
    bool verificaSinal(QLineEdit* campo);
    void carregaGrade() override;
    void mostraNavegada(const db::Recordset& rs) override;
    void escolheLinha(int linha) override;
    bool verificaLinha() override { return verificaSequencia(); }
    QString linhaDigitada() const override { return txtSequencia->text(); }
    // Hands over the accepted code and not the combo's caption, so a choice that was refused does
    // not change it.
    QString planoRef() const override { return planoRef_; }
    // The walk goes from the sequence as four digits; rounding past an end
    // starts from the highest or lowest plan and sequence.
    QString linhaDoPasso() const override { return SoDigitos(txtSequencia->text()).rightJustified(4, '0').right(4); }
    // Walking back restarts from 999/9999 and walking forward from 000/0000, so that the first
    // step lands on the last or the first line. The period field is left alone.
    void aoRodar(bool anterior) override {
        txtCodigoPlano->setText(anterior ? "999" : "000");
        txtSequencia->setText(anterior ? "9999" : "0000");
    }
    void abreSatelite(const char* nome);

    QLineEdit *txtCodigoPlano = nullptr, *txtInicial = nullptr, *txtSequencia = nullptr, *txtCodigoContaAgl = nullptr,
              *txtCodigoContaAglSup = nullptr, *txtDescricao = nullptr, *txtValor = nullptr, *txtSinal = nullptr,
              *txtValorAnt = nullptr, *txtSinalAnt = nullptr, *txtNotaRef = nullptr;
    QComboBox *txtPlanoRef = nullptr, *cboGrau = nullptr;
    QCheckBox* chkTotal = nullptr;
    // The index carries the meaning: 0 is stored as "D", 1 as "R" and, for the previous period, 2
    // as a blank. linha() and mostraNavegada() both depend on this order.
    QRadioButton *OptTipoValor[2] = {}, *OptTipoValorAnt[3] = {};
    // Code of the referential chart last accepted by verificaPlanoRef() or loaded with a line. The
    // starting "01" belongs to the first entry of the combo.
    QString planoRef_ = "01";
    // The amounts behind txtValor and txtValorAnt. linha() stores these and not the texts, so
    // whoever changes one of the two texts must change its amount as well.
    Money valor_, valorAnt_;
};

frmTabFSpedRes::frmTabFSpedRes(QWidget* parent) : JanelaLinhas(DemonstrativoResultado, "frmTabFSpedResD", "xSequencia", parent) {
    setObjectName("frmTabFSpedRes");
    setCodigoAjuda("76213");
    setWindowTitle(
        ui::LegendaJanela(u(" Sped-Contábil - Lançamentos para Demonstração do Resultado do Exercício (J150)")));
    // The lambdas read the fields when they are called, not here, so the key follows whatever line
    // is on the screen. Showing the current line again goes through the same reading as typing its
    // sequence.
    defineRegistro({.tabela = "TFRegEspecifico",
                    .chaves = ColunasChaveLinha(),
                    .chave = [this] { return ValoresChaveLinha(linhaChave()); },
                    .mostraAtual = [this] { verificaSequencia(); }});
    auto* lay = new QGridLayout(this);
    const ui::CamposMontados c = ui::MontaCampos(
        this, lay, 0,
        {CampoPlanoLinhas(),
         {.nome = "txtPlanoRef", .rotulo = "Plano de Contas Referêncial", .largura = 78, .dica = "Selecione o Plano de Contas referêncial.", .tipo = ui::TipoCampo::Combo, .colunas = 4},
         {.nome = "txtInicial", .rotulo = "Período", .dica = "Informe o mês (mês/ano) relativo a demonstrativo.", .mascara = "##/####", .nomeRotulo = "lblInicial"},
         {.nome = "txtSequencia", .rotulo = "Sequência", .largura = 4, .dica = "Informe a sequência númerica do lançamento no relatório final.", .nomeRotulo = "lblSequência"},
         {.nome = "txtCodigoContaAgl", .rotulo = "Código de aglutinação das contas", .largura = 30, .dica = "Informe o Código de aglutinação das contas. F2 - Consulta Codigos previamente cadastrados", .colunas = 2},
         {.nome = "cboGrau", .rotulo = "Grau", .largura = 1, .dica = "Informe o Nível do código de aglutinação", .tipo = ui::TipoCampo::Combo},
         {.nome = "txtCodigoContaAglSup", .rotulo = "Código de Aglutinação de Nível Superior", .largura = 30, .dica = "Informe o Código de aglutinação de Nível Superior, não informe caso seja registro do primeiro nível.  F2 "
                                                                                                                      "- Consulta Codigos previamente cadastrados",
          .colunas = 2},
         {.nome = "txtDescricao", .rotulo = "Descrição do código de aglutinação", .largura = 110, .dica = "Informe a descrição do código de aglutinação. F2 - Consulta descrições previamente usadas", .colunas = 4},
         {.nome = "txtValor", .rotulo = "Valor", .largura = 21, .dica = "Informe o valor", .tipo = ui::TipoCampo::Valor},
         {.nome = "txtSinal", .rotulo = "Sinal", .largura = 1, .dica = "Informe o sinal do Lançamento (D) para débito ou (C) para crédito"},
         {.nome = "txtValorAnt", .rotulo = "Valor período anterior", .largura = 21, .dica = "Informe o valor da Demonstração do Resultado do Exercício do último período informado.", .tipo = ui::TipoCampo::Valor},
         {.nome = "txtSinalAnt", .rotulo = "Sinal", .largura = 1, .dica = "Informe o Sinal do Lançamento (D) para débito ou (C) para crédito"},
         {.nome = "txtNotaRef", .rotulo = "Referência à Numeração das Notas explicativas", .largura = 12, .dica = "Informe Referência à Numeração das Notas explicativas"}});
    // Sets the member pointers by field name, so a name changed in the list above must be changed
    // here too. Up to this call the pointers are null, which is why the code that uses them comes
    // after it.
    ui::Liga(c, &txtCodigoPlano, "txtCódigoPlano", &txtPlanoRef, "txtPlanoRef", &txtInicial, "txtInicial",
             &txtSequencia, "txtSequencia", &txtCodigoContaAgl, "txtCodigoContaAgl", &cboGrau, "cboGrau",
             &txtCodigoContaAglSup, "txtCodigoContaAglSup", &txtDescricao, "txtDescricao", &txtValor, "txtValor",
             &txtSinal, "txtSinal", &txtValorAnt, "txtValorAnt", &txtSinalAnt, "txtSinalAnt", &txtNotaRef,
             "txtNotaRef");
    // The order of the entries matters: mostraNavegada() turns codes 1 to 11 straight into
    // positions 0 to 10 and sends other codes to position 11.
    PreenchePlanosReferenciais(txtPlanoRef);
    cboGrau->addItems({"1", "2", "3", "4", "5"});
    // With no entry selected the text is empty, and verificaGrau() refuses it until a grade is
    // chosen.
    cboGrau->setCurrentIndex(-1);
    for (QLineEdit* v : {txtValor, txtValorAnt}) v->setAlignment(Qt::AlignRight);
    montaPlano(txtCodigoPlano, lay);
    chkTotal = new QCheckBox("Totalizadora", this);
    chkTotal->setObjectName("chkTotal");
    lay->addWidget(chkTotal, 5, 2);
    // Builds one framed group and stores its buttons in the caller's array, which needs room for
    // one pointer per caption: two for the value, three for the previous value. Radio buttons with
    // the same parent exclude one another, so a frame for each group keeps the two choices
    // independent.
    auto opcoes = [this](const char* nome, const QStringList& legendas, const QString& prefixo, QRadioButton** botoes) {
        auto* caixa = new QGroupBox(this);
        caixa->setObjectName(nome);
        // Two a row: three of these long captions side by side pass a 1024-pixel screen.
        auto* l = new QGridLayout(caixa);
        l->setContentsMargins(4, 0, 4, 0);
        l->setVerticalSpacing(0);
        for (int i = 0; i < legendas.size(); ++i) {
            botoes[i] = new QRadioButton(legendas[i], caixa);
            botoes[i]->setObjectName(QString("%1(%2)").arg(prefixo).arg(i));
            // Caption 0 goes to row 0, column 0, caption 1 to row 0, column 1, and caption 2 to
            // row 1, column 0.
            l->addWidget(botoes[i], i / 2, i % 2);
        }
        // One button is checked from the start, so a new line begins as "D" in both groups.
        botoes[0]->setChecked(true);
        return caixa;
    };
    const QString despesa = u("D - Despesa ou valor que represente parcela redutora do lucro");
    const QString receita = u("R - Receita ou valor que represente incremento do lucro");
    lay->addWidget(opcoes("Frame1", {despesa, receita}, "OptTipoValor", OptTipoValor), c.linha, 0, 1, 5);
    lay->addWidget(opcoes("Frame2", {despesa, receita, u("Sem Valor no período anterior")}, "OptTipoValorAnt",
                          OptTipoValorAnt),
                   c.linha + 1, 0, 1, 5);
    // The option groups go beside their values in the tab order, after the signs.
    montaGradeBotoes(lay, c.linha + 2, 5, {txtCodigoPlano, txtInicial, txtSequencia},
                     {c.rotulo("lblCódigoPlano"), c.rotulo("lblInicial"), c.rotulo("lblSequência")});
    // The period is taken from column 14, which holds it as stored, and not from column 0, where
    // it is laid out as month/year for reading.
    defineGradeCampos(grade_, {{.coluna = 14, .controle = txtInicial, .como = ui::Celula::Mes},
                               {.coluna = 1, .controle = txtSequencia}});
    // These two calls form a chain, total box, accounts button, superior code, and must stay in
    // this order because the second continues from where the first ended.
    setTabOrder(chkTotal, cmdContasApur);
    setTabOrder(cmdContasApur, txtCodigoContaAglSup);

    // There is one entry for each of the 14 titled columns, by position. Columns 0, 6 and 9 sort
    // by the plain numbers in the extra columns 14, 15 and 16, because their shown texts would
    // sort wrongly: "01/2024" comes before "12/2023" as text, but 202312 comes before 202401 as a
    // number.
    ordem_.defineColunas({{ui::OrdemPor::Numero, 14, true},
                          {},
                          {},
                          {},
                          {},
                          {},
                          {ui::OrdemPor::Numero, 15, true},
                          {},
                          {},
                          {ui::OrdemPor::Numero, 16, true},
                          {},
                          {},
                          {},
                          {}});
    // The activated signal comes from a choice by the user and not from setCurrentIndex(), so
    // loading or clearing a line can move the combos without starting these checks.
    connect(txtPlanoRef, &QComboBox::activated, this, [this] { verificaPlanoRef(); });
    connect(cboGrau, &QComboBox::activated, this, [this] { verificaGrau(); });
    aoEnter(txtCodigoPlano, [this] { return verificaPlano(); });
    aoEnter(txtPlanoRef, [this] { return verificaPlanoRef(); });
    aoEnter(txtInicial, [this] { return verificaPeriodo(); });
    aoEnter(txtSequencia, [this] { return verificaSequencia(); });
    aoEnter(txtCodigoContaAgl, [this] { return verificaCodigo(); });
    aoEnter(cboGrau, [this] { return verificaGrau(); });
    aoEnter(txtCodigoContaAglSup, [this] { return verificaCodigoSup(); });
    // The description has no check of its own here; Enter goes straight on to the value.
    aoEnter(txtDescricao, [this] {
        txtValor->setFocus();
        return false;
    });
    aoEnter(txtValor, [this] { return verificaValor(txtValor); });
    aoEnter(txtSinal, [this] { return verificaSinal(txtSinal); });
    aoEnter(txtValorAnt, [this] { return verificaValor(txtValorAnt); });
    aoEnter(txtSinalAnt, [this] { return verificaSinal(txtSinalAnt); });
    aoEnter(txtNotaRef, [this] {
        ui::FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
        return false;
    });
    // Cleans the text when the field is left, so the user sees what will be stored. linha()
    // applies the same two steps again when it builds the record.
    connect(txtDescricao, &QLineEdit::editingFinished, this, [this] {
        QString t = txtDescricao->text();
        txtDescricao->setText(SemAspas(TrocaBarraVertical(t)));
    });

    // Read once, when the form is built: the code and description pickers below keep this company,
    // while the sequence picker takes its company from the key at each F2.
    const QString empresa = sessao().EmpresaCodigo;
    // The pointer is captured by value, so each field's picker keeps its own target after the loop
    // ends. The list covers the company's codes from every plan and period, so a superior code
    // picked here can still be refused by verificaCodigoSup() if the current period does not use
    // it.
    for (QLineEdit* t : {txtCodigoContaAgl, txtCodigoContaAglSup})
        aoF2(t, [empresa, t] {
            ui::AbrePicker(t,
                           "frmGridAll", u("Selecione um Código"),
                           "SELECT DISTINCT CODIGOCONTAAGL AS Codigo, DESCRICAO AS Nome FROM TFRegEspecifico WHERE CODIGOEMP = ? "
                           "ORDER BY 1",
                           {empresa});
        });
    // Here the description is selected as Codigo and the code as Nome, the reverse of the picker
    // above, since the description is what this field needs.
    aoF2(txtDescricao, [empresa, this] {
        ui::AbrePicker(txtDescricao, "frmGridAll", u("Selecione um Código"),
                       "SELECT DISTINCT DESCRICAO AS Codigo, CODIGOCONTAAGL AS Nome FROM TFRegEspecifico WHERE "
                       "CODIGOEMP = ? ORDER BY 1",
                       {empresa});
    });
    // The key is built at the moment of F2, so the list follows the plan, chart and period then in
    // the fields.
    aoF2(txtSequencia, [this] {
        const ChaveLinha k = linhaChave();
        ui::AbrePicker(txtSequencia, "frmGridAll", u("Selecione uma Sequência"),
                       "SELECT SEQUENCIA AS Codigo, CODIGOCONTAAGL AS Nome FROM TFRegEspecifico WHERE CODIGOEMP = ? "
                       "AND CodigoPlano = ? AND Arquivo = 'SPEDC' AND CodigoPlanoRef = ? AND Registro = 'J150' AND "
                       "Periodo = ? ORDER BY 1",
                       {k.empresa, k.plano, k.planoRef, k.periodo});
    });
    // The month is not checked, because the copy window asks for its own two periods; plan and
    // chart must be valid. The checks run under EmValidacao so that they neither reload the grid
    // nor move the focus.
    connect(cmdCopia, &QPushButton::clicked, this, [this] {
        EmValidacao v(this);
        if (verificaPlano() && verificaPlanoRef()) abreSatelite("frmTabFSpedResC");
    });
    // The navigation buttons come back whether or not the checks passed. The inner braces end the
    // EmValidacao before that happens.
    connect(cmdRecalcula, &QPushButton::clicked, this, [this] {
        ui::DesabilitaBotoesNavegacao(this, "S");
        {
            EmValidacao v(this);
            if (verificaPlano() && verificaPlanoRef()) abreSatelite("frmTabFSpedResR");
        }
        ui::HabilitaBotoesNavegacao(this, "S");
    });
    {
        EmValidacao v(this);
        // Selecting the entry in code does not raise activated, so the check is called by hand to
        // bring planoRef_ in line with it. EmValidacao keeps that call from loading the grid while
        // the form is still being built.
        txtPlanoRef->setCurrentIndex(0);
        verificaPlanoRef();
    }
    desabilitaLinha();
}

// A refused choice leaves planoRef_ at the last accepted code. Outside a validation pass an
// accepted one also reloads the grid, since its rows belong to one plan and chart.
bool frmTabFSpedRes::verificaPlanoRef() {
    const QString codigo = CodigoPlanoReferencial(txtPlanoRef->currentText());
    if (codigo.isEmpty()) return ui::Aviso(MsgPlanoReferencialInvalido, txtPlanoRef);
    // Must be set before carregaGrade(), whose query takes the chart from the key.
    planoRef_ = codigo;
    if (!validando()) {
        carregaGrade();
        txtInicial->setFocus();
    }
    return true;
}

// ConfereMes() works on the digits without the mask, and its checked form goes back into the
// field, where the key and the searches by period pick it up.
bool frmTabFSpedRes::verificaPeriodo() {
    const Conferido m = ConfereMes(ui::DigitosCampo(txtInicial));
    if (!m.ok()) return ui::Aviso(m.erro, txtInicial);
    txtInicial->setText(m.valor);
    marcaChave(1);
    avanca(txtSequencia);
    return true;
}

// Quotes are removed and the checked sequence written back before leLinha(), which needs the key
// in its final form. The result tells whether leLinha() gave a value; what that value is plays no
// part here.
bool frmTabFSpedRes::verificaSequencia() {
    const Conferido s = ConfereSequencia(SemAspas(txtSequencia->text()));
    if (!s.ok()) return ui::Aviso(s.erro, txtSequencia);
    txtSequencia->setText(s.valor);
    return leLinha(txtCodigoContaAgl).has_value();
}

// A code may stand on one line of the period only. The search uses the checked value, while the
// field shows it without trailing blanks.
bool frmTabFSpedRes::verificaCodigo() {
    const Conferido c = ConfereCodigoAglutinacao(txtCodigoContaAgl->text());
    if (!c.ok()) return ui::Aviso(c.erro, txtCodigoContaAgl);
    txtCodigoContaAgl->setText(SemBrancosFinais(c.valor));
    QString outra;
    // A failed search counts as a refusal, so a line is not written while it is unknown whether
    // its code is already taken.
    try {
        outra = SequenciaDoCodigo(banco(), linhaChave(), c.valor);
    } catch (const std::exception& e) {
        ui::FalhaLeitura(e);
        return false;
    }
    if (!outra.isEmpty() && outra != txtSequencia->text())
        return ui::Aviso(u("Código de aglutinação das contas já foi usado na informação da linha ") + outra +
                             u(".Verifique e corrija."),
                         txtCodigoContaAgl);
    avanca(cboGrau);
    return true;
}

bool frmTabFSpedRes::verificaGrau() {
    const QString g = cboGrau->currentText().trimmed();
    // The length test is needed because the comparison is by text: "12" lies between "1" and "5"
    // and would pass without it. An empty choice fails the same test.
    if (g.size() != 1 || g < "1" || g > "5") return ui::Aviso(u("Grau inválido, verifique e corrija."), cboGrau);
    avanca(txtCodigoContaAglSup);
    return true;
}

// A blank superior code is accepted without a search, as for a line of the first level. A filled
// one must already be on a line of the same period, so superior lines have to be entered before
// those below them.
bool frmTabFSpedRes::verificaCodigoSup() {
    const QString t = SemBrancosFinais(SemAspas(txtCodigoContaAglSup->text()));
    if (!t.trimmed().isEmpty()) {
        QString sequencia;
        try {
            // The code is brought to 30 characters because linha() stores codes at that width.
            sequencia = SequenciaDoCodigo(banco(), linhaChave(), AjustaLargura(t, 30));
        } catch (const std::exception& e) {
            ui::FalhaLeitura(e);
            return false;
        }
        if (sequencia.isEmpty())
            return ui::Aviso(u("Código de aglutinação das contas não foi usado na informação do período. Verifique "
                               "e corrija."),
                             txtCodigoContaAglSup);
    }
    txtCodigoContaAglSup->setText(t);
    avanca(txtDescricao);
    return true;
}

// Serves both amounts; the field passed in decides which member is set and which sign comes next.
// On a refusal the member keeps its former amount.
bool frmTabFSpedRes::verificaValor(QLineEdit* campo) {
    const ValorConferido v = ConfereValorLinha(campo->text());
    if (!v.ok()) return ui::Aviso(v.erro, campo);
    (campo == txtValor ? valor_ : valorAnt_) = v.valor;
    // The text is written again from the parsed amount, so field and member show the same value.
    campo->setText(ValorMostrado(v.valor));
    avanca(campo == txtValor ? txtSinal : txtSinalAnt);
    return true;
}

// Accepts D or C in either case and writes the capital back, so " d" becomes "D". linha() copies
// the field without further cleaning and relies on that.
bool frmTabFSpedRes::verificaSinal(QLineEdit* campo) {
    if (campo->text().trimmed().isEmpty()) return ui::Aviso(u("Sinal inválido, deverá ser informado."), campo);
    const QString s = SemAspas(campo->text()).trimmed().toUpper();
    if (s != "D" && s != "C") return ui::Aviso(u("Sinal inválido, verifique e corrija."), campo);
    campo->setText(s);
    if (campo == txtSinal) avanca(txtValorAnt);
    else if (!validando()) ui::FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

// Stops at the first refusal, so one message appears and its field can be corrected. Key fields
// come first because the later code searches use them. The pass also refreshes planoRef_, valor_
// and valorAnt_, from which the record is built.
bool frmTabFSpedRes::valida() {
    if (!verificaPlano() || !verificaPlanoRef() || !verificaPeriodo() || !verificaSequencia() || !verificaCodigo() ||
        !verificaGrau() || !verificaCodigoSup() || !verificaValor(txtValor) || !verificaSinal(txtSinal))
        return false;
    if (!OptTipoValor[0]->isChecked() && !OptTipoValor[1]->isChecked())
        return ui::Aviso(u("Indicador da situação do valor deverá ser informado"), OptTipoValor[0]);
    // The previous amount and its sign are checked whichever option is chosen for that period,
    // including the one for no value.
    if (!verificaValor(txtValorAnt) || !verificaSinal(txtSinalAnt)) return false;
    if (!OptTipoValorAnt[0]->isChecked() && !OptTipoValorAnt[1]->isChecked() && !OptTipoValorAnt[2]->isChecked())
        return ui::Aviso(u("Indicador da situação do valor do periodo anterior deverá ser informado"),
                         OptTipoValorAnt[0]);
    return true;
}

// Expects valida() to have passed, since it checks nothing itself. Texts are brought to the widths
// 30, 110 and 12; mostraNavegada() takes the trailing blanks off again when a line is loaded.
LinhaResultado frmTabFSpedRes::linha() const {
    LinhaResultado l;
    l.chave = linhaChave();
    l.codigoAgl = AjustaLargura(SemAspas(txtCodigoContaAgl->text()), 30);
    l.total = chkTotal->isChecked() ? "S" : "N";
    l.grau = cboGrau->currentText().trimmed();
    QString d = txtDescricao->text();
    l.descricao = AjustaLargura(SemAspas(TrocaBarraVertical(d)), 110);
    l.codigoAglSup = AjustaLargura(SemAspas(txtCodigoContaAglSup->text()), 30);
    // Comes from the member, not from the text, so the display format of the field does not matter
    // here.
    l.valor = valor_;
    l.tipoValor = OptTipoValor[0]->isChecked() ? "D" : "R";
    l.sinal = txtSinal->text();
    l.valorAnt = valorAnt_;
    // The third option is stored as a blank, which mostraNavegada() reads back as that same
    // option.
    l.tipoValorAnt = OptTipoValorAnt[0]->isChecked() ? "D" : OptTipoValorAnt[1]->isChecked() ? "R"
                                                                                             : " ";
    l.sinalAnt = txtSinalAnt->text();
    l.notaRef = AjustaLargura(SemAspas(txtNotaRef->text()), 12);
    return l;
}

// Inclusion and alteration build the record from the fields. Exclusion does not need it and is
// left to excluiMostrada().
void frmTabFSpedRes::escreve(ui::Operacao op) {
    switch (op) {
    case ui::Operacao::Inclusao: IncluiLinha(banco(), linha()); break;
    case ui::Operacao::Alteracao: AlteraLinha(banco(), linha()); break;
    case ui::Operacao::Exclusao: excluiMostrada(); break;
    }
}

void frmTabFSpedRes::aposGravar(ui::Operacao op, bool gravou) {
    // A refused write leaves the line as the frame shows it, to be tried again.
    if (!gravou) return;
    // The deleted line is not shown any more: its period stays for the next one.
    linhaGravada(op, [this] {
        for (QLineEdit* t :
             {txtSequencia, txtCodigoContaAgl, txtCodigoContaAglSup, txtDescricao, txtSinal, txtSinalAnt, txtNotaRef})
            t->clear();
        txtValor->setText("0");
        txtValorAnt->setText("0");
        // The amounts are reset together with their texts; otherwise the next line would start
        // with the old values behind a shown zero.
        valor_ = valorAnt_ = Money();
    });
    desabilitaLinha();
    // Plan, chart and period are still filled in, so the next line can begin at its sequence.
    txtSequencia->setFocus();
}

// A line asked by its sequence or walked to: the frame takes it as loaded.
void frmTabFSpedRes::mostraLinha(const db::Recordset& rs) { mostraNavegada(rs); }

// Fills the widgets and the three members from one record. It runs no checks, so it must set
// planoRef_, valor_ and valorAnt_ itself.
void frmTabFSpedRes::mostraNavegada(const db::Recordset& rs) {
    txtCodigoPlano->setText(rs["CodigoPlano"].toString());
    const int ref = rs["CodigoPlanoRef"].toString().toInt();
    // Code "03" selects position 2. A code above 11, or one that is no number and so converts to
    // 0, selects position 11.
    txtPlanoRef->setCurrentIndex(ref >= 1 && ref <= 11 ? ref - 1 : 11);
    // Keeps the code exactly as stored, because several codes can share position 11 and could not
    // be told apart from the combo.
    planoRef_ = rs["CodigoPlanoRef"].toString();
    txtInicial->setText(MesDoPeriodo(rs["Periodo"].toString()));
    txtSequencia->setText(rs["Sequencia"].toString());
    txtCodigoContaAgl->setText(SemBrancosFinais(rs["CodigoContaAgl"].toString()));
    txtCodigoContaAglSup->setText(SemBrancosFinais(rs["CodigoContaAglSup"].toString()));
    txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
    txtNotaRef->setText(SemBrancosFinais(rs["NotaRef"].toString()));
    cboGrau->setCurrentText(rs["Grau"].toString());
    chkTotal->setChecked(rs["Total"].toString() == "S");
    valor_ = rs["Valor"].toMoney();
    valorAnt_ = rs["ValorAnt"].toMoney();
    txtValor->setText(ValorMostrado(valor_));
    txtValorAnt->setText(ValorMostrado(valorAnt_));
    // Whatever is not "R" is shown as the first option. Checking one button clears the others of
    // its group.
    OptTipoValor[rs["TipoValor"].toString() == "R" ? 1 : 0]->setChecked(true);
    // "D" and "R" select their own options; a blank or other content selects the one for no value.
    const QString ant = rs["TipoValorAnt"].toString();
    OptTipoValorAnt[ant == "D" ? 0 : ant == "R" ? 1
                                                : 2]
        ->setChecked(true);
    txtSinal->setText(rs["Sinal"].toString().trimmed());
    txtSinalAnt->setText(rs["SinalAnt"].toString().trimmed());
}

// Loads the lines of every period for the plan and chart, newest period first and then by
// sequence, so a change of month needs no reload. Of the 17 columns, 14 have titles; the last
// three hold plain values for sorting and for choosing a row.
void frmTabFSpedRes::carregaGrade() {
    const QList<ui::TituloGrade> titulos = {
        {u("Período"), 1}, {"Seq.", 1}, {u("Cod. de Aglutinação"), 1}, {"Grau", 4}, {"Total.", 4}, {u("Cod. de Aglutinação Sup."), 1}, {"Valor", 7}, {"S", 4}, {"Tipo", 4}, {"Valor Ant.", 7}, {"S", 4}, {"Tipo", 4}, {"Nota Ref.", 4}, {u("Descrição"), 1}};
    const ChaveLinha k = linhaChave();
    if (!ui::CarregaGrade(this, 17, titulos, [&](ui::LoteLinhas& g) {
            for (db::Recordset r = banco().snapshot(
                     "SELECT * FROM TFRegEspecifico WHERE CODIGOEMP = ? AND CodigoPlano = ? AND Arquivo = 'SPEDC' AND "
                     "CodigoPlanoRef = ? AND Registro = 'J150' ORDER BY Periodo DESC, Sequencia",
                     {k.empresa, k.plano, k.planoRef});
                 !r.eof(); r.moveNext()) {
                const QString periodo = r["Periodo"].toString();
                const Money valor = r["Valor"].toMoney(), ant = r["ValorAnt"].toMoney();
                g.novaLinha();
                // A stored "202403" is shown as "03/2024": characters 4 and 5 are the month, the
                // first four the year.
                g.celula(0, 1, periodo.mid(4, 2) + "/" + periodo.left(4), "99/9999");
                g.celula(1, 1, r["Sequencia"].toString());
                g.celula(2, 1, SemBrancosFinais(r["CodigoContaAgl"].toString()));
                g.celula(3, 4, r["Grau"].toString());
                g.celula(4, 4, r["Total"].toString());
                g.celula(5, 1, SemBrancosFinais(r["CodigoContaAglSup"].toString()));
                g.celula(6, 7, ValorMostrado(valor));
                g.celula(7, 4, r["Sinal"].toString(), "W");
                g.celula(8, 4, r["TipoValor"].toString(), "W");
                g.celula(9, 7, ValorMostrado(ant));
                g.celula(10, 4, r["SinalAnt"].toString(), "W");
                g.celula(11, 4, r["TipoValorAnt"].toString(), "W");
                g.celula(12, 4, SemBrancosFinais(r["NotaRef"].toString()));
                g.celula(13, 1, SemBrancosFinais(r["Descricao"].toString()));
                // These three cells must stay in step with the column numbers given to ordem_ and
                // defineGradeCampos() in the constructor.
                g.texto(14, periodo);
                g.texto(15, valor.toPlain(2));
                g.texto(16, ant.toPlain(2));
            }
        }))
        return;
    ui::TerminaGrade(*grade_, 14, 13);
}

// The row supplies the key, and verificaSequencia() then reads the line from the database, so the
// fields are not filled from the formatted cells.
void frmTabFSpedRes::escolheLinha(int linha) {
    if (mostraLinhaGrade(linha)) verificaSequencia();
}

// Passes the accepted chart on to the opened window. Nothing happens if no window comes back or if
// it has no xPlanoRef field.
void frmTabFSpedRes::abreSatelite(const char* nome) {
    if (QWidget* s = ui::Satelite::abre(nome, this))
        if (auto* x = s->findChild<QLineEdit*>("xPlanoRef")) x->setText(planoRef_);
}

// Puts the chart back to the first entry under EmValidacao, so that planoRef_ follows without a
// grid reload or a move of the focus. The plan field is not touched here.
void frmTabFSpedRes::limpaCampos() {
    {
        EmValidacao v(this);
        txtPlanoRef->setCurrentIndex(0);
        verificaPlanoRef();
    }
    for (QLineEdit* t : {txtInicial, txtSequencia, txtCodigoContaAgl, txtCodigoContaAglSup, txtDescricao, txtSinal,
                         txtSinalAnt, txtNotaRef})
        t->clear();
    cboGrau->setCurrentIndex(-1);
    chkTotal->setChecked(false);
    txtValor->setText("0");
    txtValorAnt->setText("0");
    // Keeps the amounts equal to the zeros just written in the two fields.
    valor_ = valorAnt_ = Money();
}

// Built when the program starts, it registers the form under the name by which it is opened.
const ui::RegisterForm<frmTabFSpedRes> registro("frmTabFSpedRes");

} // namespace
} // namespace zeko::taxfiles
