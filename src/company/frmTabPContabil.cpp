/*
 * Loads, edits and saves the single accounting-parameters row of a company, keyed by the company
 * code. The constructor builds the fields, links them into an Enter chain, takes the company from
 * the calling window and runs carrega, which offers inclusion or alteration according to whether
 * the row exists. For a save, valida repeats the field checks, valores packs the fields into a
 * ParamContabil, and escreve inserts it or updates the row with carregado_ as the earlier state.
 * After the save limpa loads the row again. linha_ and ordem_ grow only during construction, so
 * the order of the campo and encadeia calls is the order on screen and of focus.
 */
#include "company/frmTabPContabil.h"

#include "common/Conversoes.h"
#include "common/NireUf.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "common/Formatacao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/ui/Formulario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::company {

using namespace zeko::ui;

// Built during static initialisation, before any window exists. The text is the name the form is
// registered under, the same kind of name Satelite::abre is given further down.
static const ui::RegisterForm<frmTabPContabil> registerFrmTabPContabil("frmTabPContabil");

namespace {
// Descricao is returned under the name Nome, for the picker that F2 opens on txtQualAssinante.
const QString SqlQualificacao = "SELECT Codigo as Codigo, Descricao as Nome FROM QUALASSINANTE ORDER BY Codigo ";
// Where focus goes when the Enter chain runs out. The first enabled button in this order takes it,
// so a company without a row lands on cmdIncluir and one with a row on cmdAlterar.
const QStringList BotoesFinais = {"cmdIncluir", "cmdAlterar", "cmdFim"};
} // namespace

frmTabPContabil::frmTabPContabil(QWidget* parent) : FrmCadastro(parent) {
    setObjectName("frmTabPContabil");
    // The key is a lambda so that the code is read when it is asked for: txtCodigo is not created
    // until further down. aposGravar ignores its arguments, so inclusion and alteration both end
    // in a reload.
    defineRegistro({.tabela = "PARAMCONTABIL",
                    .chaves = {"CodigoEmp"},
                    .chave = [this] { return db::Params{txtCodigo->text()}; },
                    .aposGravar = [this](Operacao, bool) { limpa(); }});
    setWindowTitle(LegendaJanela(QString::fromUtf8("Informações Contábeis da Empresa")));
    satelite_ = new Satelite(this, parent);
    lay_ = new QGridLayout(this);

    auto* lblGrid1 = new QLabel(QString::fromUtf8("Informações Contábeis  "), this);
    lblGrid1->setObjectName("lblGrid1");
    lay_->addWidget(lblGrid1, linha_++, 0, 1, 3);
    txtCodigo = campo("txtCódigo", "Empresa", 2, "");
    txtNome = new QLineEdit(this);
    txtNome->setObjectName("txtNome");
    // campo has already moved linha_ on, so linha_ - 1 is the row of the field just added and the
    // name sits beside the code. lblDescQualAssinante is placed by the same offset.
    lay_->addWidget(txtNome, linha_ - 1, 2);
    // The company is chosen in the calling window and is the key of the row, so neither box can be
    // edited or take focus here.
    for (QLineEdit* e : {txtCodigo, txtNome}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }

    txtLocReg = campo("txtLocReg", "Local de Registro", 30,
                      "Informe o Local de Registro da Empresa (Junta Comercial, Registro de Pessoas Júridicas, etc.");
    txtNumReg = campo("txtNumReg", "Número de Registro", 20, "Informe o número de Registro da Empresa no orgão competente");
    txtDataReg = campo("txtDataReg", "Data Registro", 0, "Informe a data de registro da Empresa, F2 - Consulta o Calendário.",
                       TipoCampo::Data);
    txtNumDiario = campo("txtNumDiário", "Diário", 5, "Informe o número do Livro Diário atualmente em uso pela empresa.");
    txtPagDiario = campo("txtPagDiário", "Página", 5,
                         "Informe o número da ultima pagina do Diário atual. No caso de ser o primeiro Diário da Empresa "
                         "informe 0(zero).");
    txtContador = campo("txtContador", "Contador", 50, "Informe o nome do contador da Empresa");
    txtCRC = campo("txtCRC", "CRC", 20, "Informe o número do CRC do contador da Empresa");
    // Twin of campo for the two lists: it fetches a combo box instead of a line edit, and carries
    // linha_ on in the same way so that both kinds can be mixed down the form.
    auto combo = [this](const char* nome, const char* rotulo, int largura, const char* dica) {
        const CamposMontados mc =
            MontaCampos(this, lay_, linha_, {{.nome = nome, .rotulo = rotulo, .largura = largura, .dica = dica, .tipo = TipoCampo::Combo, .colunas = 2}});
        linha_ = mc.linha;
        return mc.lista(nome);
    };
    txtUFCRC = combo("txtUFCRC", "Estado", 2, "Informe a Unidade da Federação do CRC do contador da Empresa");
    txtCPFContador = campo("txtCPFContador", "CPF", 0, "Informe o CPF do Contador da Empresa", TipoCampo::Cpf);
    txtPlano = combo("txtPlano", "Plano de Contas Atual", 3, "Informe o código do Plano de Contas padrão para a Empresa");
    txtMascara = campo("txtMascara", "Mascara da Cnt Contábil", 15,
                       "Informe o formato para exibição e impressão da Conta Contabíl.");
    txtNIRE = campo("txtNIRE", "NIRE", 0,
                    "Informe o Número de Identificação do Registro de Empresas da matriz ou da filial na Junta Comercial.",
                    TipoCampo::Digitos, "###########");
    txtQualAssinante = campo("txtQualAssinante", "Qualificação do Assinante (DNRC)", 3,
                             "Informe o Código da Qualificação do Assinante. F2 - Consulta Códigos");
    lblDescQualAssinante = new ui::RotuloValor(this);
    lblDescQualAssinante->setObjectName("lblDescQualAssinante");
    lay_->addWidget(lblDescQualAssinante, linha_ - 1, 2);
    txtEmailContador = campo("txtEmailContador", "Email do Contador", 60, "Informe o email do contador.");
    txtTelContador = campo("txtTelContador", "Telefone do Contador", 11, "Informe o telefone do contador.");
    txtSeqCRCContador = campo("txtSeqCRCContador", "Número sequencial do CRC (UF/Ano/Número)", 60,
                              "Informe o Número sequencial do CRC (UF/Ano/Número) do contador.");
    txtDataFechamentoImp = campo("txtDataFechamentoImp", "Data Fechamento Implantação/ Controle Interno da Contabilidade", 0,
                                 "Informe a Data Fechamento Implantação/Controle Interno da Contabilidade para a Empresa, "
                                 "F2 - Consulta o Calendário.",
                                 TipoCampo::Data);
    txtDataFechamento = campo("txtDataFechamento", "Data Fechamento de Controle de Módulos do Financeiro", 0,
                              "Informe a Data Fechamento de Controle de Módulos do Financeiro da Empresa, F2 - Consulta o "
                              "Calendário.",
                              TipoCampo::Data);
    // Display only: mostra fills it from mesAtual, it has no place in the Enter chain and valores
    // does not write it back.
    txtDataFechamentoReal = campo("txtDataFechamentoReal", "Data Fechamento Real da Contabilidade", 0, "",
                                  TipoCampo::Leitura, "##/##/####");
    txtPagDiario->setText("0");
    txtMascara->setText(MascaraContaPadrao);

    const int fimBotoes = criaBotoes(
        lay_, linha_, {.dicaIncluir = "Incluir Informações Contábeis da Empresa.", .dicaAlterar = "Alterar Informações Contábeis da Empresa.", .dicaExcluir = nullptr});
    ui::BarraBotoes botao(this, lay_, linha_ + 1, true);
    cmdTitular = botao("cmdTitular", "&Titulares", "Atualizar titulares da Empresa", 1);
    cmdDataFechamento =
        botao("cmdDataFechamento", "&Data Fechamento por Módulo", "Atualizar as datas de fechamento por módulo", 2);
    criaComentario(lay_, fimBotoes + 1, 3);

    // A field linked without a check lets Enter pass whatever it holds. Where the field is
    // required, as this one is, a blank is caught later by valida.
    encadeia(txtLocReg);
    encadeia(txtNumReg);
    encadeia(txtDataReg, [this] { return verificaDataReg(); });
    encadeia(txtNumDiario, [this] {
        return verificaNumero(txtNumDiario, 1, QString::fromUtf8("Número do Livro Diário inválido. Deve ser númerico."),
                              QString::fromUtf8("Número do Livro Diário inválido. Deve ser maior que zero."));
    });
    // The minimum is 0 here and 1 for the book above, because a first book has no last page yet
    // and the hint tells the user to type 0.
    encadeia(txtPagDiario, [this] {
        return verificaNumero(txtPagDiario, 0,
                              QString::fromUtf8("Número de pagina do Diário inválido. Deve ser númerico."),
                              QString::fromUtf8("Número de pagina do Diário inválido. Deve ser maior que zero."));
    });
    encadeia(txtContador);
    encadeia(txtCRC);
    encadeia(txtUFCRC, [this] { return verificaUF(); });
    encadeia(txtCPFContador, [this] { return verificaCPF(); });
    // Left blank until the accounting program has a chart for the company, as the save allows.
    encadeia(txtPlano, [this] { return txtPlano->currentText().trimmed().isEmpty() || verificaPlano(); });
    encadeia(txtMascara, [this] { return verificaMascara(); });
    encadeia(txtNIRE, [this] { return verificaNIRE(); });
    encadeia(txtQualAssinante, [this] { return verificaQualificacao(); });
    encadeia(txtEmailContador);
    encadeia(txtTelContador);
    encadeia(txtSeqCRCContador);
    encadeia(txtDataFechamentoImp, [this] {
        return verificaFechamento(
            txtDataFechamentoImp, QString::fromUtf8("Data de Fechamento de implantação inválida. Verifique e corrija."),
            QString::fromUtf8("Data de fechamento de implantação não pode ser a futuro. Verifique e corrija."));
    });
    encadeia(txtDataFechamento, [this] {
        return verificaFechamento(txtDataFechamento, QString::fromUtf8("Data de Fechamento inválida. Verifique e corrija."),
                                  QString::fromUtf8("Data de fechamento não pode ser a futuro. Verifique e corrija."));
    });
    // A choice made with the mouse is checked as Enter would.
    connect(txtUFCRC, &QComboBox::activated, this, [this] { if (verificaUF()) avanca(txtUFCRC); });
    // activated fires on a user's choice and not on addItem or setEditText, so loading the lists
    // sets off no check. Unlike Enter, this route has no exception for a blank text.
    connect(txtPlano, &QComboBox::activated, this, [this] { if (verificaPlano()) avanca(txtPlano); });

    aoF2(txtQualAssinante, [this] {
        AbrePicker(txtQualAssinante, "frmGridAll", QString::fromUtf8("Selecione um Código de Qualificação do Assinante (DNRC)"),
                   SqlQualificacao);
    });
    // The pointer is copied into the lambda, because the loop variable is gone by the time F2 is
    // pressed.
    for (QLineEdit* d : {txtDataReg, txtDataFechamento, txtDataFechamentoImp}) aoF2(d, [d] { EscolheData(d); });
    // Leaving a text drops its apostrophes; leaving a date gives it its century.
    TiraAspasAoSair({txtLocReg, txtContador});
    for (QLineEdit* d : {txtDataReg, txtDataFechamento, txtDataFechamentoImp})
        connect(d, &QLineEdit::editingFinished, this, [d] {
            QString t = DigitosCampo(d);
            // Six digits are a ddMMyy date and lack the century. Eight digits already carry it,
            // and any other length is left as typed for the date checks to judge.
            if (t.size() == 6) d->setText(ExpandeAnoData(t));
        });

    // carrega enables this button and the next one only when the row exists, so the satellites are
    // opened for a company that already has its parameters.
    connect(cmdTitular, &QPushButton::clicked, this, [this] { Satelite::abre("frmTabTitular", this); });
    connect(cmdDataFechamento, &QPushButton::clicked, this, [this] { Satelite::abre("frmTabModDataF", this); });

    Ampulheta a;
    // Must come before carrega, which finds both the charts of accounts and the parameters row by
    // the code placed in txtCodigo here.
    satelite_->mostraEmpresaDoChamador(txtCodigo, txtNome);
    carrega();
}

// Builds one field at linha_, moves linha_ to the row MontaCampos hands back, and fetches the new
// line edit by the same name it was created with. The calls that give a type of their own, such as
// dates, CPF and NIRE, pass a width of 0.
QLineEdit* frmTabPContabil::campo(const char* nome, const char* rotulo, int largura, const char* dica, TipoCampo tipo,
                                  const char* mascara) {
    const CamposMontados mc = MontaCampos(this, lay_, linha_, {{.nome = nome, .rotulo = rotulo, .largura = largura, .dica = dica, .tipo = tipo, .mascara = mascara}});
    linha_ = mc.linha;
    return mc.texto(nome);
}

// Puts the field at the end of the Enter chain and defines what Enter does there: run the check,
// stay on the field if it fails, otherwise move on through avanca. An empty verifica counts as
// passed.
void frmTabPContabil::encadeia(QWidget* campo, std::function<bool()> verifica) {
    ordem_.append(campo);
    // The widget and the check are captured by value because the handler outlives this call.
    aoEnter(campo, [this, campo, verifica] {
        if (verifica && !verifica()) return false;
        avanca(campo);
        return true;
    });
}

// Focus goes to the next entry of ordem_. The chain has 18 fields, so from txtDataFechamento,
// index 17, there is no next one and a button takes the focus. A widget outside the chain gives
// index -1 and ends at the buttons too.
void frmTabPContabil::avanca(QWidget* campo) {
    const int i = ordem_.indexOf(campo);
    if (i >= 0 && i + 1 < ordem_.size()) ordem_[i + 1]->setFocus();
    else FocaPrimeiroHabilitado(this, BotoesFinais);
}

// Callers return this result as their own failure, so it relies on Aviso giving false after
// showing the message for the field.
bool frmTabPContabil::falha(QWidget* campo, const QString& mensagem) { return Aviso(mensagem, campo); }

// Leaves the buttons in one of three states: cmdIncluir alone when there is no row, the other
// three when there is one, and all four off when the read fails and the method returns early. They
// go off first so that none stays enabled from an earlier load.
void frmTabPContabil::carrega() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdDataFechamento, cmdTitular}) b->setEnabled(false);
    Ampulheta a;
    std::optional<ParamContabil> p;
    try {
        txtUFCRC->clear();
        db::Recordset uf = banco().snapshot("SELECT UNIDADE_FEDERACAO FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO");
        // Adding the first item to an empty QComboBox selects it. The lists are therefore filled
        // before their texts are set, either from the row by mostra or to blank in the branch for
        // a missing row.
        for (; !uf.eof(); uf.moveNext()) txtUFCRC->addItem(uf["UNIDADE_FEDERACAO"].toString());
        txtPlano->clear();
        db::Recordset pl = banco().snapshot(
            "SELECT CodigoPlano FROM PLANO WHERE CodigoEmp = ? ORDER BY CodigoEmp, CodigoPlano", {txtCodigo->text()});
        for (; !pl.eof(); pl.moveNext()) txtPlano->addItem(pl["CodigoPlano"].toString());
        p = LeParamContabil(txtCodigo->text());
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return;
    }
    // No row is a normal state and not an error: the form is emptied and only inclusion is
    // offered. This branch can also follow an earlier successful load, if the row has gone since,
    // so old texts have to be cleared.
    if (!p) {
        for (QLineEdit* e : {txtLocReg, txtNumReg, txtDataReg, txtNumDiario, txtContador, txtCRC, txtCPFContador,
                             txtDataFechamento, txtMascara, txtNIRE, txtQualAssinante, txtEmailContador,
                             txtTelContador, txtSeqCRCContador})
            e->clear();
        txtUFCRC->setEditText({});
        txtPlano->setEditText({});
        lblDescQualAssinante->clear();
        // Not left blank like the others, because verificaNumero refuses an empty page but accepts
        // 0.
        txtPagDiario->setText("0");
        // Drops the values of an earlier load, so that carregado_ never describes a row that is no
        // longer there.
        carregado_ = ParamContabil();
        cmdIncluir->setEnabled(true);
        return;
    }
    mostra(*p);
    for (QPushButton* b : {cmdAlterar, cmdDataFechamento, cmdTitular}) b->setEnabled(true);
}

// Copies the row to the screen without checking it, so a row with values the checks would refuse
// can still be opened and corrected. The checks come with Enter or with the save.
void frmTabPContabil::mostra(const ParamContabil& p) {
    txtLocReg->setText(p.locReg);
    txtNumReg->setText(p.numReg);
    txtContador->setText(p.contador);
    txtCRC->setText(p.crc);
    txtDataReg->setText(p.dataReg);
    txtDataFechamentoImp->setText(p.dataFechamentoImp);
    txtDataFechamento->setText(p.dataFechamento);
    txtDataFechamentoReal->setText(p.mesAtual);
    // setEditText shows the stored code even when the list does not contain it, where selecting an
    // item could not. The plan is shown in the same way.
    txtUFCRC->setEditText(p.ufCrc);
    txtNumDiario->setText(p.numDiario);
    txtPagDiario->setText(p.pagDiario);
    txtMascara->setText(p.mascara);
    txtPlano->setEditText(p.plano);
    txtQualAssinante->setText(p.qualAssinante);
    txtEmailContador->setText(p.emailContador);
    txtTelContador->setText(p.telContador);
    txtSeqCRCContador->setText(p.seqCrcContador);
    txtCPFContador->setText(p.cpfContador);
    txtNIRE->setText(p.nire);
    // Taken from p and not read back from the fields, so masks and later edits cannot alter the
    // state that escreve passes on as the earlier one.
    carregado_ = p;
    // Needs txtQualAssinante filled above. In silent mode a blank or unknown code just leaves the
    // description empty, so opening such a row brings no message about it.
    verificaQualificacao(true);
    guardaCarregada();
}

// The full date is written back only when it is valid, so a wrong entry stays on screen to be
// corrected. Unlike verificaFechamento, it sets no limit against today's date.
bool frmTabPContabil::verificaDataReg() {
    const QDate d = LeDataDigitada(DigitosCampo(txtDataReg));
    if (!d.isValid()) return falha(txtDataReg, QString::fromUtf8("Data de Registro inválido. Verifique e corrija."));
    txtDataReg->setText(DataDigitos(d));
    return true;
}

// Accepts a whole number from minimo to 99999 and writes it back with five digits, the form
// valores takes it in. Blank text is refused before padding, which would otherwise turn it into
// 00000.
bool frmTabPContabil::verificaNumero(QLineEdit* campo, int minimo, const QString& msgNumero, const QString& msgMinimo) {
    const QString t = SemAspas(campo->text());
    if (t.trimmed().isEmpty()) return falha(campo, msgNumero);
    const QString n = ZerosEsquerda(t.trimmed(), 5);
    // Any character that is not a digit makes the two texts differ. Typing 12 gives 00012, which
    // SoDigitos leaves alone, while 1a gives 0001a, which it shortens, so the entry is refused.
    if (SoDigitos(n) != n) return falha(campo, msgNumero);
    const int v = n.toInt();
    // With 0 typed, v is 0: the page passes since its minimum is 0, and the book number fails
    // since its minimum is 1.
    if (v < minimo || v > 99999) return falha(campo, msgMinimo);
    campo->setText(n);
    return true;
}

// The text is fitted to two characters and shown again before the lookup, so what is tested is
// what the user sees and what valores stores. The table is queried because the box also takes
// typed text.
bool frmTabPContabil::verificaUF() {
    const QString uf = AjustaLargura(txtUFCRC->currentText(), 2);
    txtUFCRC->setEditText(uf);
    bool existe = false;
    try {
        existe = !banco()
                      .snapshot("SELECT UNIDADE_FEDERACAO FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ? ", {uf})
                      .eof();
    } catch (const std::exception& e) {
        // The check fails either way: true ends it here, and false falls through with existe still
        // false.
        if (FalhaLeitura(e)) return false;
    }
    if (!existe) return falha(txtUFCRC, QString::fromUtf8("Unidade da Federação inválida, verifique e corrija"));
    return true;
}

// Punctuation is dropped and missing zeros on the left are restored, so a CPF typed with ten
// digits is tested with eleven. The field is rewritten only after it passes.
bool frmTabPContabil::verificaCPF() {
    const QString cpf = ZerosEsquerda(SoDigitos(SemAspas(txtCPFContador->text())), 11);
    // Eleven zeros satisfy the check-digit arithmetic of a CPF, and an empty field is padded to
    // just that, so this value is refused by name.
    if (cpf == "00000000000" || !ValidaCPF(cpf))
        return falha(txtCPFContador, QString::fromUtf8("CPF do Contador inválido"));
    txtCPFContador->setText(cpf);
    return true;
}

// Looks the chart up within this company, since the same code may belong to another, and fits it
// to three characters as valores does. Blank is not excused here: the callers that allow it test
// for it first.
bool frmTabPContabil::verificaPlano() {
    bool existe = false;
    try {
        existe = !banco()
                      .snapshot("SELECT CodigoPlano FROM PLANO WHERE CodigoEmp = ? AND CodigoPlano = ? ",
                                {txtCodigo->text(), AjustaLargura(txtPlano->currentText(), 3)})
                      .eof();
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    if (!existe) return falha(txtPlano, QString::fromUtf8("Código de Plano de Contas inválido"));
    return true;
}

bool frmTabPContabil::verificaMascara() {
    QString m = txtMascara->text();
    txtMascara->setText(TiraAspas(m));
    if (!MascaraValida(m))
        return falha(txtMascara, QString::fromUtf8("Formato inválido, deve conter 10 posições numéricas e 5 níveis no "
                                                   "máximo (Ex: 9.9.9.9.99.9999)"));
    return true;
}

// Requires at least one digit, pads the number and then compares it with the state of the company,
// which is read at each check and not kept in the form.
bool frmTabPContabil::verificaNIRE() {
    const QString n = DigitosCampo(txtNIRE);
    if (n.isEmpty()) return falha(txtNIRE, QString::fromUtf8("NIRE inválido, registro deverá ser númerico"));
    // Eleven is the length of the field's mask. Typing 35123 gives 00000035123, and that padded
    // text is what NireForaDaUf tests and valores stores.
    txtNIRE->setText(ZerosEsquerda(n, 11));
    // Padded, a number typed short begins with zeros: no state's code.
    QString uf;
    try {
        uf = CodigoUfEmpresa(banco(), txtCodigo->text());
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    if (NireForaDaUf(txtNIRE->text(), uf)) return falha(txtNIRE, TextoNireForaDaUf(uf));
    return true;
}

// Finds the description of the code and shows it beside the field. With silenciosa the result is
// the same but a blank or unknown code gives no message, which is how mostra uses it; Enter and
// valida use the speaking form.
bool frmTabPContabil::verificaQualificacao(bool silenciosa) {
    // Cleared before anything can fail, so an old description never stands beside a code it does
    // not belong to.
    lblDescQualAssinante->clear();
    const QString t = SemAspas(txtQualAssinante->text());
    if (t.trimmed().isEmpty()) {
        if (silenciosa) return false;
        return falha(txtQualAssinante, QString::fromUtf8("Código da Qualificação do Assinante inválido, não pode estar "
                                                         "em branco"));
    }
    const QString codigo = ZerosEsquerda(t.trimmed(), 3);
    // An empty optional means there is no such row. A row whose description is empty still counts
    // as found.
    std::optional<QString> descricao;
    try {
        db::Recordset rs = banco().snapshot("SELECT * FROM QUALASSINANTE WHERE Codigo = ? ", {codigo});
        if (!rs.eof()) descricao = rs["Descricao"].toString();
    } catch (const std::exception& e) {
        if (FalhaLeitura(e)) return false;
    }
    if (!descricao) {
        if (silenciosa) return false;
        return falha(txtQualAssinante,
                     QString::fromUtf8("Código da Qualificação do Assinante não cadastrado. Verifique e corrija"));
    }
    // The padded code, 005 for a typed 5, goes back only when the user is confirming it. On
    // loading, the field keeps the text exactly as stored.
    if (!silenciosa) txtQualAssinante->setText(codigo);
    lblDescQualAssinante->setText(*descricao);
    return true;
}

// Serves both closing dates. The limit is the server's date, not the station's clock, and today
// itself is refused: on the 10th, the 9th is the latest day accepted. The full date is put back
// before that test, so a refused day is shown complete.
bool frmTabPContabil::verificaFechamento(QLineEdit* campo, const QString& msgInvalida, const QString& msgFutura) {
    const QDate d = LeDataDigitada(DigitosCampo(campo));
    if (!d.isValid()) return falha(campo, msgInvalida);
    campo->setText(DataDigitos(d));
    if (d >= HojeServidor()) return falha(campo, msgFutura);
    return true;
}

// Repeats the checks of the Enter chain, because the mouse or Tab can reach the save buttons
// without passing through them. It stops at the first failure, so the user gets one message at a
// time. The checks also rewrite fields in their padded form, which valores depends on.
bool frmTabPContabil::valida() {
    // The text without apostrophes is put back before the test, so valores later reads it in that
    // form. Spaces alone count as blank.
    auto obrigatorio = [this](QLineEdit* e, const char* msg) {
        const QString t = SemAspas(e->text());
        e->setText(t);
        return t.trimmed().isEmpty() ? falha(e, QString::fromUtf8(msg)) : true;
    };
    // These three may stay blank, so they lose their apostrophes and are not tested.
    for (QLineEdit* e : {txtEmailContador, txtTelContador, txtSeqCRCContador}) e->setText(SemAspas(e->text()));
    // A plan typed but never confirmed is checked here: an unknown plan is never stored.
    if (!txtPlano->currentText().trimmed().isEmpty() && !verificaPlano()) return false;
    if (!obrigatorio(txtLocReg, "Local de Registro inválido. Não pode estar em branco.")) return false;
    if (!obrigatorio(txtNumReg, "Número de Registro inválido. Não pode estar em branco.")) return false;
    if (!verificaDataReg()) return false;
    if (!verificaNumero(txtNumDiario, 1, QString::fromUtf8("Número do Livro Diário inválido. Deve ser númerico."),
                        QString::fromUtf8("Número do Livro Diário inválido. Deve ser maior que zero.")))
        return false;
    if (!verificaNumero(txtPagDiario, 0, QString::fromUtf8("Número de pagina do Diário inválido. Deve ser númerico."),
                        QString::fromUtf8("Número de pagina do Diário inválido. Deve ser maior que zero.")))
        return false;
    if (!obrigatorio(txtContador, "Nome do Contador inválido. Não pode estar em branco.")) return false;
    if (!obrigatorio(txtCRC, "CRC do Contador inválido. Não pode estar em branco.")) return false;
    // Evaluation stops at the first false, so a later check does not run or show its message.
    // verificaQualificacao is called in its speaking form, so a blank or unknown code blocks the
    // save.
    if (!verificaUF() || !verificaCPF() || !verificaMascara() || !verificaNIRE() || !verificaQualificacao()) return false;
    if (!verificaFechamento(txtDataFechamentoImp,
                            QString::fromUtf8("Data de Fechamento de implantação inválida. Verifique e corrija."),
                            QString::fromUtf8("Data de fechamento de implantação não pode ser a futuro. Verifique e "
                                              "corrija.")))
        return false;
    if (!verificaFechamento(txtDataFechamento, QString::fromUtf8("Data de Fechamento inválida. Verifique e corrija."),
                            QString::fromUtf8("Data de fechamento não pode ser a futuro. Verifique e corrija.")))
        return false;
    // Both dates have passed their own checks by now, so two valid dates are compared. Equal dates
    // are accepted; only a later implantation date is refused.
    if (LeDataDigitada(DigitosCampo(txtDataFechamentoImp)) > LeDataDigitada(DigitosCampo(txtDataFechamento)))
        return falha(txtDataFechamentoImp, QString::fromUtf8("Data de Fechamento de Implantação não pode ser maior a "
                                                             "data de fechamento da Empresa."));
    return true;
}

// Must run after valida, since the book, the page and the qualification code are taken as they
// stand and are padded there. Free texts are fitted to the widths their fields were created with,
// and dates, CPF and NIRE go as bare digits. mesAtual keeps its default because the form does not
// edit it.
ParamContabil frmTabPContabil::valores() const {
    ParamContabil p;
    p.locReg = AjustaLargura(txtLocReg->text(), 30);
    p.numReg = AjustaLargura(txtNumReg->text(), 20);
    p.dataReg = DigitosCampo(txtDataReg);
    p.numDiario = txtNumDiario->text();
    p.pagDiario = txtPagDiario->text();
    p.contador = AjustaLargura(txtContador->text(), 50);
    p.crc = AjustaLargura(txtCRC->text(), 20);
    p.ufCrc = AjustaLargura(txtUFCRC->currentText(), 2);
    p.cpfContador = DigitosCampo(txtCPFContador);
    p.plano = AjustaLargura(txtPlano->currentText(), 3);
    p.mascara = txtMascara->text();
    p.nire = DigitosCampo(txtNIRE);
    p.qualAssinante = txtQualAssinante->text();
    p.emailContador = AjustaLargura(txtEmailContador->text(), 60);
    p.telContador = AjustaLargura(txtTelContador->text(), 11);
    p.seqCrcContador = AjustaLargura(txtSeqCRCContador->text(), 60);
    p.dataFechamentoImp = DigitosCampo(txtDataFechamentoImp);
    p.dataFechamento = DigitosCampo(txtDataFechamento);
    return p;
}

// Keeps a second save or a satellite from being started while this one is under way. After the
// save, carrega, reached through aposGravar and limpa, enables the buttons that fit the new state.
void frmTabPContabil::preparaGravacao(Operacao) {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdDataFechamento, cmdTitular}) b->setEnabled(false);
}

// Inclusion needs only the new values. Alteration also passes carregado_, so a row must have been
// shown first; carrega enables cmdAlterar only after mostra has run.
void frmTabPContabil::escreve(Operacao op) {
    const ParamContabil p = valores();
    if (op == Operacao::Inclusao) InsereParamContabil(txtCodigo->text(), p);
    else AlteraParamContabil(txtCodigo->text(), carregado_, p);
}

// Reloads instead of blanking: after an inclusion the form comes back with the stored row and
// alteration offered in place of inclusion.
void frmTabPContabil::limpa() {
    carrega();
    txtLocReg->setFocus();
}

// Asks the database, not carregado_, whether the row exists, so a row written or removed by
// another station since the load is taken into account.
void frmTabPContabil::fim() {
    bool existe = false;
    try {
        existe = ExisteParamContabil(txtCodigo->text());
    } catch (const std::exception& e) {
        // existe stays false after an error, so the question below is still asked and the user can
        // leave even when the database does not answer.
        MostraErro(e, QString::fromUtf8("Erro verificando parâmetros contábeis da Empresa"));
    }
    // A company just included may not have its chart of accounts yet (only the
    // accounting program makes one): the window may close, the parameters
    // wait in "Informação Contábil" of the company register.
    if (!existe && ui::msgBox(QString::fromUtf8("Favor informar os parâmetros, são de preenchimento obrigatorio.\r"
                                                "Fechar assim mesmo? Eles poderão ser informados depois em "
                                                "\"Informação Contábil\" da empresa."),
                              ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, {}, 2) != ui::MsgResult::Yes)
        return;
    // Reached when the row exists or the answer was Yes; any other answer leaves the window open.
    close();
}

} // namespace zeko::company
