// "Informações para emissão de Boletas de Cobrança": how the boleto printing of
// the suite prints an account's receivables: the pre-printed form's running
// number and wallet, the company's identification and wallet for the boletos
// the system prints in full, the instructions printed, the grouping by due
// date, the discount anticipation, the amount range selected and two
// supplementary instructions.
#include "common/Bancos.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Formulario.h"
#include "common/ui/Quadros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/OpcoesConta.h"
#include "registers/finance/RegrasBanco.h"
#include "common/MostraErro.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace zeko::registers {
namespace {

using namespace zeko::ui;

// Shared by both instruction fields, so the two show the same hint; a change of wording here
// reaches both.
const char* const DicaInstrucao = "Informe o código da Instrução de Cobrança, de acordo com as normas do banco "
                                  "selecionado, a ser impressa no boleto";

// Edits the boleto columns of one CONTA row. The constructor builds the groups of controls and the
// Enter chain, then loads; leParametros fills the controls from the row, valida runs the field
// checks again and normalises the texts, and escreve sends them back in one UPDATE. The controls
// are the only copy of the values, so escreve relies on valida having accepted them just before.
class frmTabBanBol : public OpcoesConta {
public:
    explicit frmTabBanBol(QWidget* parent = nullptr)
        : OpcoesConta(parent, "frmTabBanBol", "Informações para emissão de Boletas de Cobrança") {
        auto* lay = new QGridLayout(this);
        int linha = criaCabecalho(lay);
        // Captures linha by reference: each call places its box on the next row of the window and
        // moves the counter on, so the groups appear in the order of the calls. The footer created
        // at the end takes the row left in linha.
        auto grupo = [&](const char* titulo) {
            auto* g = new QGroupBox(u(titulo), this);
            lay->addWidget(g, linha++, 0, 1, 2);
            return new QGridLayout(g);
        };
        // Takes two grid columns, the label at col and the edit at col + 1, so a second field on
        // the same line starts at col 2 and a description after it at col 4. The object name is
        // set apart from the member's name and may carry accents, as in "txtIdentificaçãoSR".
        auto campo = [&](QGridLayout* l, int lin, int col, const char* nome, const char* rotulo, int largura,
                         const char* dica, bool numero = false) {
            l->addWidget(ui::CriaRotulo(this, "", rotulo), lin, col);
            auto* e = new QLineEdit(this);
            e->setObjectName(u(nome));
            ui::LimitaCaracteres(e, largura);
            ui::DimensionaCampo(e, largura, numero);
            if (numero) e->setAlignment(Qt::AlignRight);
            setDica(e, u(dica));
            l->addWidget(e, lin, col + 1);
            return e;
        };
        // The stretch goes to the description's column, so a wider window gives the extra room to
        // the name of the wallet or instruction and the code fields keep their size.
        auto descricao = [&](QGridLayout* l, int lin, int col, const char* nome) {
            auto* r = new ui::RotuloValor(this);
            r->setObjectName(u(nome));
            l->addWidget(r, lin, col);
            l->setColumnStretch(col, 1);
            return r;
        };

        QGridLayout* pre = grupo("Impressão de Boletas Pre-Impressas e WebService");
        // The width of 10 agrees with the ten digits that sequencia pads to; the two must change
        // together.
        txtSeqBolBancar = campo(pre, 0, 0, "txtSeqBolBancar", "Seqüência", 10,
                                "Se informado passa a ser o seqüêncial para impressão da boleta de pre-impresso.", true);
        txtCarteiraPre = campo(pre, 0, 2, "txtCarteiraPreImpresso", "Código da Carteira", 2,
                               "Informe o Código de Carteira destacado no pre-impresso. F2 - Consulta Carteiras de "
                               "Cobrança.");
        lblCarteiraBPI = descricao(pre, 0, 4, "lblCarteiraBPI");
        QGridLayout* sr = grupo("Impressão de Boletas");
        txtIdentificacaoSR = campo(sr, 0, 0, "txtIdentificaçãoSR", "Id. Bancária para Emissão de Boletas", 20,
                                   "Informe a Identificação da Empresa junto ao Banco, para efeito de emissão de "
                                   "boletas");
        txtCarteiraSR = campo(sr, 0, 2, "txtCarteiraSR", "Código de Carteira", 2,
                              "Informe o Código da Carteira de Cobrança para impressão de Boletos. F2 - Consulta "
                              "Carteiras de Cobrança.");
        lblCarteiraSR = descricao(sr, 0, 4, "lblCarteiraSR");

        QGridLayout* op = grupo("Opções para impressão de Boletas");
        chkDesconto = ui::CriaCaixa(this, "chkDesconto", "Desconto", "Se selecionado será impresso na boleta a instrução de desconto.");
        chkMulta = ui::CriaCaixa(this, "chkMulta", "Multa ", "Se selecionado será impresso na boleta a instrução de Multa.");
        chkAgrupar = ui::CriaCaixa(this, "chkAgrupar", "Agrupa compromissos no mesmo vencimento",
                                   "Se selecionado os titulos serão agrupados por vencimento na impressão da boleta.");
        chkJuros = ui::CriaCaixa(this, "chkJuros", "Juros", "Se selecionado será impresso na boleta a instrução de Juros diarios.");
        chkDespesa = ui::CriaCaixa(this, "chkDespesaCobrança", "Taxa Bancaria",
                                   "Se selecionado será impresso na boleta e o valor informado incluído no valor de "
                                   "acrescimo do titulo.");
        op->addWidget(chkDesconto, 0, 0);
        op->addWidget(chkMulta, 0, 1);
        op->addWidget(chkAgrupar, 0, 2);
        op->addWidget(chkJuros, 1, 0);
        op->addWidget(chkDespesa, 1, 1);
        auto* ant = new QGroupBox(u("Antecipação de Desconto"), this);
        auto* la = new QGridLayout(ant);
        const char* dicaPeriodo = "Escolha a data base para calcular a data de adiantamento.";
        // Both radio buttons are children of the same box, which is what makes Qt treat them as
        // exclusive: checking one unchecks the other. Only optEmissao therefore needs to be read
        // when saving.
        optEmissao = new QRadioButton(u("Após Emissão"), ant);
        optEmissao->setObjectName("OptPeriodo(0)");
        optVencimento = new QRadioButton(u("Antes do Vencimento"), ant);
        optVencimento->setObjectName("OptPeriodo(1)");
        for (QRadioButton* o : {optEmissao, optVencimento}) setDica(o, u(dicaPeriodo));
        la->addWidget(optEmissao, 0, 0);
        la->addWidget(optVencimento, 0, 1);
        txtDias = campo(la, 1, 0, "txtDias", "Dias", 6, "Informe o número de dias de intervalo entre a data selecionada.",
                        true);
        chkAltDataAnteBol = ui::CriaCaixa(this, "chkAltDataAnteBol", "Atualiza data de Programação",
                                          "Se selecionada a data de programação dos titulos será alterada pela data de "
                                          "antecipação impressa na boleta.");
        la->addWidget(chkAltDataAnteBol, 2, 0, 1, 2);
        // Spans the two rows of check boxes, in the fourth column beside them. The fields made by
        // campo were created as children of the window, but adding them to the layout of the box
        // hands them over to it.
        op->addWidget(ant, 0, 3, 2, 1);

        QGridLayout* val = grupo("Valores para seleção de Títulos para Impressão de Boletas");
        txtValorMinimo = campo(val, 0, 0, "txtValorMinimo", "Valor Mínimo", 13,
                               "Informe o valor mínimo para seleção, se houver.", true);
        txtValorMaximo = campo(val, 0, 2, "txtValorMaximo", "Valor Máximo", 13,
                               "Informe o valor máximo para seleção, se houver.", true);
        for (QLineEdit* e : {txtValorMinimo, txtValorMaximo}) ui::DefineCasasDecimais(e, 2);
        // Column 4 has no widget in this group; stretching it keeps the two amounts together on
        // the left.
        val->setColumnStretch(4, 1);
        QGridLayout* ins = grupo("Código de Instrução Suplementar");
        txtInstrucao1 = campo(ins, 0, 0, "txtInstrução1", "", 2, DicaInstrucao);
        lblInstrucao1 = descricao(ins, 0, 2, "lblInstrução1");
        txtInstrucao2 = campo(ins, 1, 0, "txtInstrução2", "", 2, DicaInstrucao);
        lblInstrucao2 = descricao(ins, 1, 2, "lblInstrução2");
        criaRodape(lay, linha, 2, "Alterar as informações sobre emissão de Boletos Bancários.");

        // From here on the Enter key is given its path through the window. The sequence has no
        // refusal, since sequencia replaces what it can't use, so the focus moves on
        // unconditionally; the steps that call a bool check move on only when it returns true.
        aoEnterFoca(txtSeqBolBancar, [this] {
            sequencia();
            txtCarteiraPre->setFocus();
        });
        aoEnterFoca(txtCarteiraPre, [this] {
            if (carteiraPreImpressa()) avanca(txtIdentificacaoSR);
        });
        aoEnterFoca(txtIdentificacaoSR, [this] { txtCarteiraSR->setFocus(); });
        aoEnterFoca(txtCarteiraSR, [this] {
            if (carteira()) avanca(chkDesconto);
        });
        aoEnterFoca(txtValorMinimo, [this] {
            if (minimo()) txtValorMaximo->setFocus();
        });
        aoEnterFoca(txtValorMaximo, [this] {
            if (maximo()) txtInstrucao1->setFocus();
        });
        // Enter on the days goes straight to the action buttons, or to the close button when
        // Alterar is disabled. The amounts and instructions are then not visited, which is why
        // valida checks them again.
        aoEnterFoca(txtDias, [this] {
            if (dias()) ui::FocaPrimeiroHabilitado({cmdAlterar, cmdFim});
        });
        aoEnterFoca(txtInstrucao1, [this] {
            if (instrucao(txtInstrucao1, lblInstrucao1)) txtInstrucao2->setFocus();
        });
        aoEnterFoca(txtInstrucao2, [this] {
            if (instrucao(txtInstrucao2, lblInstrucao2)) ui::FocaPrimeiroHabilitado({cmdAlterar, cmdFim});
        });
        // The next stop after each check box or radio button. The steps are lambdas over this and
        // read the controls when they run, so they follow the state at that moment and not the
        // state during construction.
        const QList<QPair<QAbstractButton*, std::function<void()>>> passos = {
            {chkDesconto, [this] { chkJuros->setFocus(); }},
            {chkJuros, [this] { chkMulta->setFocus(); }},
            {chkMulta, [this] { chkDespesa->setFocus(); }},
            {chkDespesa,
             [this] {
                 if (chkAgrupar->isEnabled()) chkAgrupar->setFocus();
             }},
            {chkAgrupar,
             [this] {
                 // The state decides the path: with Desconto checked the anticipation choices come
                 // next, without it they are passed over and the focus lands on the minimum
                 // amount.
                 if (chkDesconto->isChecked()) optEmissao->setFocus();
                 else txtValorMinimo->setFocus();
             }},
            {optEmissao, [this] { txtDias->setFocus(); }},
            {optVencimento, [this] { txtDias->setFocus(); }},
            {chkAltDataAnteBol, [this] { txtValorMinimo->setFocus(); }}};
        // A mouse click takes the same step as Enter. The signal is clicked and not toggled on
        // purpose of effect: Qt does not emit clicked for setChecked, so loading the row or the
        // change made in valida does not drag the focus about.
        for (const auto& [controle, passo] : passos) {
            aoEnterFoca(controle, passo);
            connect(controle, &QAbstractButton::clicked, this, passo);
        }
        for (QLineEdit* e : {txtCarteiraPre, txtCarteiraSR})
            aoF2(e, [this, e] {
                // The list text and its parameters come from the same call: ListaCarteiras
                // receives p to fill, and p is passed to the picker after it. The bank is read
                // when F2 is pressed.
                db::Params p;
                AbrePicker(e, "frmGridAll", u("Selecione uma Carteira de Cobrança"),
                           ui::ListaCarteiras(sessao().EmpresaCodigo, txtBanco->text(), p), p);
            });
        for (QLineEdit* e : {txtInstrucao1, txtInstrucao2})
            aoF2(e, [this, e] {
                // Lists the instructions of the same company and bank that instrucao searches, so
                // a code picked here is one that the check finds.
                AbrePicker(e, "frmGridAll", u("Selecione uma Instrução"),
                           "SELECT Codigo AS CODIGO, Descricao AS NOME FROM INSTRUCAO WHERE CodigoEmp = ? "
                           "AND CodigoBanco = ? ORDER BY CodigoEmp, CodigoBanco, Codigo",
                           {sessao().EmpresaCodigo, txtBanco->text()});
            });
        // The numeric fields start at "0" and the period at the issue date, so the window has
        // valid values if no row is read: leParametros returns before touching the controls in
        // that case.
        for (QLineEdit* e : {txtDias, txtValorMinimo, txtValorMaximo}) e->setText("0");
        optEmissao->setChecked(true);
        // Has to come after the controls and their defaults, since the values read replace them.
        CarregaParametros();
        txtSeqBolBancar->setFocus();
    }

protected:
    QString empresa() const { return sessao().EmpresaCodigo; }

    // Digits as ten ("123" as "0000000123"); anything else starts again from zero.
    void sequencia() {
        // rightJustified pads but does not cut, so the limit of ten characters rests on the field
        // itself. A text that is refused becomes ten zeros, without a message.
        const QString t = txtSeqBolBancar->text().trimmed();
        txtSeqBolBancar->setText(SoNumeros(t) ? t.rightJustified(10, '0') : QString(10, '0'));
    }

    // The wallet shown on the pre-printed form need not be registered.
    bool carteiraPreImpressa() {
        // Quotes are taken out before the test for digits, so they don't by themselves turn a good
        // code into "00".
        const QString t = SemAspas(txtCarteiraPre->text()).trimmed();
        lblCarteiraBPI->clear();
        // A text that isn't a number is not an error here: it is replaced by "00", the description
        // stays blank and the check passes. The SR wallet has no such fallback.
        if (!SoNumeros(t)) {
            txtCarteiraPre->setText("00");
            return true;
        }
        txtCarteiraPre->setText(bancos::CodigoCarteira(t, true));
        // Three outcomes: a failed read refuses the field, a wallet that is not registered is
        // accepted with a blank description, and a registered one goes on to have its description
        // read.
        switch (Mostrado(ExisteCarteira(empresa(), txtBanco->text(), txtCarteiraPre->text()))) {
        case Resposta::Falha: return false;
        case Resposta::Nao: return true;
        case Resposta::Sim: break;
        }
        // An empty result is a failed read, not a wallet without a name, so it refuses the field
        // although the code itself was found.
        const Descricao d = Mostrado(ObtemDescricaoCarteira(empresa(), txtBanco->text(), txtCarteiraPre->text()));
        if (!d) return false;
        lblCarteiraBPI->setText(*d);
        return true;
    }

    // Stricter than carteiraPreImpressa: this wallet can't be blank and must exist for the bank of
    // the account. The label is cleared first, so a refused code is not left beside the
    // description of the previous one.
    bool carteira() {
        lblCarteiraSR->clear();
        if (txtCarteiraSR->text().trimmed().isEmpty())
            return Aviso(u("Carteira de Cobrança inválida. Não pode estar em branco"), txtCarteiraSR);
        // The normalised code is put back in the field before the search, so what is looked up,
        // what is shown and what escreve later stores are the same text.
        txtCarteiraSR->setText(bancos::CodigoCarteira(txtCarteiraSR->text(), true));
        switch (Mostrado(ExisteCarteira(empresa(), txtBanco->text(), txtCarteiraSR->text()))) {
        case Resposta::Falha: return false;
        case Resposta::Nao:
            return Aviso(u("Carteira de Cobrança não cadastrada. Verifique e corrija"), txtCarteiraSR);
        case Resposta::Sim: break;
        }
        const Descricao d = Mostrado(ObtemDescricaoCarteira(empresa(), txtBanco->text(), txtCarteiraSR->text()));
        if (!d) return false;
        lblCarteiraSR->setText(*d);
        return true;
    }

    // Tests only that the text can be read as an amount; the comparison of the two limits is left
    // to maximo.
    bool minimo() {
        if (!bancos::ValorBoleta(txtValorMinimo->text())) return Aviso(u("Valor minimo inválido."), txtValorMinimo);
        return true;
    }

    // Reads both amounts again, as the minimum may have changed since it was checked. Equal limits
    // pass; with a minimum of 100 a maximum of 50 is refused, and so is 0, which is compared like
    // any other amount. An unreadable minimum is not reported here but by minimo.
    bool maximo() {
        const std::optional<Money> max = bancos::ValorBoleta(txtValorMaximo->text());
        const std::optional<Money> min = bancos::ValorBoleta(txtValorMinimo->text());
        if (!max || (min && *max < *min)) return Aviso(u("Valor Máximo inválido."), txtValorMaximo);
        return true;
    }

    // Accepts whatever DiasAntecipacao can return a value for. valida and escreve dereference that
    // same result, so this check must have passed before either of them does.
    bool dias() {
        if (!bancos::DiasAntecipacao(txtDias->text()))
            return Aviso(u("Número de dias inválido. Corrija e tente novamente."), txtDias);
        return true;
    }

    // Blank is no supplementary instruction; a code must be one of the bank's.
    bool instrucao(QLineEdit* campo, QLabel* descricao) {
        // Cleared before anything else, so a blank, unknown or unreadable code leaves no old
        // description beside it.
        descricao->clear();
        const std::optional<QString> codigo =
            bancos::CodigoTabela(campo->text(), bancos::Preenchimento::Zeros, 2);
        if (!codigo) {
            campo->clear();
            return true;
        }
        // Shows the code in the two-character form used for the search, which is also the one that
        // gets saved.
        campo->setText(*codigo);
        db::Recordset rs;
        try {
            rs = banco().snapshot("SELECT Descricao FROM INSTRUCAO WHERE CodigoEmp = ? AND CodigoBanco = ? "
                                  "AND Codigo = ?",
                                  {empresa(), txtBanco->text(), *codigo});
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return false;
        }
        // No row for company, bank and code means that the instruction is not registered for this
        // bank, even if another bank has the same code.
        if (rs.eof()) return Aviso(u("Instrução de Cobrança não cadastrada"), campo);
        descricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
        return true;
    }

    // Gives the amount fields a text in every case: a null column, or one whose value can't be
    // converted, is shown as "0" and does not stop the load.
    static QString TextoValor(const db::Value& v) {
        try {
            return v.isNull() ? QString("0") : v.toMoney().toBr(2, false);
        } catch (const std::exception&) {
            return "0";
        }
    }

    bool leParametros() override {
        const db::Recordset rs = leConta();
        // Without the row nothing on the window is changed and the caller is told so by false.
        if (rs.eof()) return false;
        txtSeqBolBancar->setText(rs["SeqBolBancar"].toString());
        txtCarteiraPre->setText(rs["CarteiraPreImp"].toString());
        txtIdentificacaoSR->setText(SemBrancosFinais(rs["IdentificacaoSR"].toString()));
        txtCarteiraSR->setText(rs["CarteiraSR"].toString());
        const QPair<QCheckBox*, const char*> caixas[] = {{chkDesconto, "DescontoBol"},
                                                         {chkJuros, "JurosBol"},
                                                         {chkMulta, "MultaBol"},
                                                         {chkDespesa, "DespBancBol"},
                                                         {chkAltDataAnteBol, "AltDataAnteBol"}};
        // Only an exact "S" checks a box; "N", a null or a blank leaves it unchecked.
        for (const auto& [caixa, coluna] : caixas) caixa->setChecked(rs[coluna].toString() == "S");
        (rs["DataAnteBol"].toString() == "E" ? optEmissao : optVencimento)->setChecked(true);
        // A null number of days is shown as 0, the value that asks for no anticipation and does
        // not switch the discount on in valida.
        txtDias->setText(rs["AntecipaBol"].isNull() ? QString("0") : QString::number(rs["AntecipaBol"].toInt()));
        txtValorMinimo->setText(TextoValor(rs["ValorMinimoBol"]));
        txtValorMaximo->setText(TextoValor(rs["ValorMaximoBol"]));
        txtInstrucao1->setText(rs["Instrucao1Bol"].toString().trimmed());
        txtInstrucao2->setText(rs["Instrucao2Bol"].toString().trimmed());
        // Boletos that write their remittance records are never grouped.
        const bool registra = rs["GeraRemessaBol"].toString() == "S" || rs["GeraRemessaBolSR"].toString() == "S";
        // Either remittance flag is enough to rule grouping out. The box is then both unchecked
        // and disabled, so a stored "S" is shown as off, and the next save from this window writes
        // "N" to AgrupaVencBol.
        chkAgrupar->setChecked(!registra && rs["AgrupaVencBol"].toString() == "S");
        chkAgrupar->setEnabled(!registra);
        const QString bco = txtBanco->text();
        // In the load a description that can't be read becomes a blank label and the rest of the
        // row still appears. The same failure in carteiraPreImpressa or carteira refuses the
        // field.
        lblCarteiraBPI->setText(Mostrado(ObtemDescricaoCarteira(empresa(), bco, txtCarteiraPre->text())).value_or(QString()));
        lblCarteiraSR->setText(Mostrado(ObtemDescricaoCarteira(empresa(), bco, txtCarteiraSR->text())).value_or(QString()));
        const QPair<QLineEdit*, QLabel*> instrucoes[] = {{txtInstrucao1, lblInstrucao1}, {txtInstrucao2, lblInstrucao2}};
        // A blank instruction is not looked up at all; its label is just emptied. The codes were
        // trimmed above, so a column holding only spaces counts as blank.
        for (const auto& [campo, rotulo] : instrucoes)
            rotulo->setText(campo->text().isEmpty()
                                ? QString()
                                : Mostrado(ObtemDescricaoInstrucao(empresa(), bco, campo->text())).value_or(QString()).trimmed());
        // Comes last, when the controls already hold the row and the corrections made to it above,
        // such as the grouping switched off.
        guardaLida();
        return true;
    }
    QWidget* primeiroCampo() const override { return txtSeqBolBancar; }

    // Runs the checks of the Enter chain again, because the user may reach the button without
    // passing through the fields. The texts are put in order first and the checks follow from left
    // to right, stopping at the first refusal, so a single field is reported at a time.
    bool valida() override {
        // Blank limits become "0" before they are read as amounts, so leaving them empty is not an
        // error.
        for (QLineEdit* e : {txtValorMinimo, txtValorMaximo})
            if (e->text().trimmed().isEmpty()) e->setText("0");
        txtIdentificacaoSR->setText(AjustaLargura(SemAspas(txtIdentificacaoSR->text()), 20));
        sequencia();
        if (!carteiraPreImpressa() || !carteira() || !dias()) return false;
        // Anticipation days make sense only with a discount printed, so they switch it on: with 5
        // days and Desconto unchecked the box is checked here and "S" is saved. The dereference is
        // covered by dias() having returned true on the line above.
        if (*bancos::DiasAntecipacao(txtDias->text()) > 0 && !chkDesconto->isChecked()) chkDesconto->setChecked(true);
        // minimo goes before maximo, so an unreadable minimum is reported on its own field and not
        // slipped past in the comparison.
        return minimo() && maximo() && instrucao(txtInstrucao1, lblInstrucao1) &&
               instrucao(txtInstrucao2, lblInstrucao2);
    }

    // The operation is ignored: the row belongs to the account and this window only updates it,
    // with no insert or delete.
    void escreve(ui::Operacao) override {
        auto sn = [](const QAbstractButton* c) { return c->isChecked() ? QString("S") : QString("N"); };
        // The order of this list is the order of the question marks in the UPDATE, not that of the
        // window: the sequence and the pre-printed wallet, first on screen, come last here. A new
        // column has to enter both lists at the same position.
        db::Params valores = {AjustaLargura(txtIdentificacaoSR->text(), 20),
                              txtCarteiraSR->text(),
                              sn(chkDesconto),
                              sn(chkJuros),
                              sn(chkMulta),
                              sn(chkDespesa),
                              sn(chkAgrupar),
                              AjustaLargura(txtInstrucao1->text(), 2),
                              AjustaLargura(txtInstrucao2->text(), 2),
                              *bancos::DiasAntecipacao(txtDias->text()),
                              optEmissao->isChecked() ? QString("E") : QString("V"),
                              sn(chkAltDataAnteBol),
                              ValorExatoParaColuna(*bancos::ValorBoleta(txtValorMinimo->text())),
                              ValorExatoParaColuna(*bancos::ValorBoleta(txtValorMaximo->text())),
                              txtSeqBolBancar->text(),
                              txtCarteiraPre->text()};
        // The account's key goes after the 16 values, to meet the four conditions of the WHERE:
        // company, bank, branch and account.
        for (const db::Param& k : chave()) valores.push_back(k);
        banco().execute("UPDATE CONTA SET IdentificacaoSR = ?, CarteiraSR = ?, DescontoBol = ?, JurosBol = ?, "
                        "MultaBol = ?, DespBancBol = ?, AgrupaVencBol = ?, Instrucao1Bol = ?, Instrucao2Bol = ?, "
                        "AntecipaBol = ?, DataAnteBol = ?, AltDataAnteBol = ?, ValorMinimoBol = ?, "
                        "ValorMaximoBol = ?, SeqBolBancar = ?, CarteiraPreImp = ? WHERE CODIGOEMP = ? "
                        "AND CodigoBanco = ? AND CodigoAgencia = ? AND Codigo = ?",
                        valores);
    }

private:
    // These pointers have no initial value; the constructor assigns each of them, and the widgets
    // belong to their Qt parents, so nothing here deletes them.
    QLineEdit *txtSeqBolBancar, *txtCarteiraPre, *txtIdentificacaoSR, *txtCarteiraSR, *txtDias, *txtValorMinimo,
        *txtValorMaximo, *txtInstrucao1, *txtInstrucao2;
    QLabel *lblCarteiraBPI, *lblCarteiraSR, *lblInstrucao1, *lblInstrucao2;
    QCheckBox *chkDesconto, *chkJuros, *chkMulta, *chkDespesa, *chkAgrupar, *chkAltDataAnteBol;
    QRadioButton *optEmissao, *optVencimento;
};

// A namespace-scope object, constructed at program start, that registers the form under this name.
// It is in the unnamed namespace, so other forms can call theirs registro too.
const ui::RegisterForm<frmTabBanBol> registro("frmTabBanBol");

} // namespace
} // namespace zeko::registers
