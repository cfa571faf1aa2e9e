/*
 * Runs the postal code window in two forms, a full register and a smaller verification window,
 * chosen by registro_. A code has to pass verificaCep before anything else: that pads it, reads
 * its record and turns the label red, while entering the code field again undoes this through
 * entraCep. Saving goes through valida and then escreve; the web lookup merely fills the fields,
 * and the import replaces the whole table. cepInvalido_ records a refused code, and the validation
 * state keeps the grid from being reloaded during a check.
 */
#include "registers/geography/JanelaCep.h"

#include "common/Conversoes.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/FalhaDisco.h"
#include "platform/db/Recordset.h"
#include "platform/sys/ArquivosBanco.h"
#include "platform/sys/LeitorTexto.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/geography/ConsultaCepWeb.h"
#include "registers/geography/ModUTF8.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

const QColor Vermelho(Qt::red);
// Accepts just the characters 0 to 9, so signs, blanks and digits of other scripts fail, and so
// does an empty text.
bool soDigitos(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// The layout's 90 characters: the code, district, street, city and state.
constexpr int LarguraLinhaCep = 90;

// Why a line of CEP.TXT is refused, or empty. Past the layout only blanks
// may follow: anything else would be lost without a word.
QString FalhaLinhaCep(const QString& linha, bool cortada) {
    // A line shorter than eight characters fails on the size test: "1234567" is refused even
    // though it is all digits. Nothing else is required of a line, so the remaining columns may be
    // blank.
    const QString cep = linha.left(8);
    if (cep.size() != 8 || !soDigitos(cep)) return u("CEP inválido");
    // The layout's parts of 8, 20, 30, 30 and 2 characters add up to 90, so this starts right
    // after the state. A line the reader reports as cut is refused whatever the visible rest
    // holds, because its end cannot be checked.
    const QString resto = TrechoCaracteres(linha, LarguraLinhaCep, int(linha.size()));
    if (cortada || !resto.trimmed().isEmpty()) return u("linha com mais de %1 caracteres").arg(LarguraLinhaCep);
    return {};
}

// The full register: passing true brings the delete and navigation buttons and the import of
// CEP.TXT.
class frmTabCep : public JanelaCep {
public:
    explicit frmTabCep(QWidget* p = nullptr) : JanelaCep(true, p) {}
};

// The verification window: passing false leaves out deletion, navigation and import, and shows the
// "Verifica por" options instead.
class frmTabCepHt : public JanelaCep {
public:
    explicit frmTabCepHt(QWidget* p = nullptr) : JanelaCep(false, p) {}
};

// The names equal the object names that the JanelaCep constructor sets for the two forms.
const RegisterForm<frmTabCep> registraCep("frmTabCep");
const RegisterForm<frmTabCepHt> registraCepHt("frmTabCepHt");

} // namespace

// The order matters: the fields are built and bound to their members before the grid, the Enter
// chain and the first load, which all use those members.
JanelaCep::JanelaCep(bool registro, QWidget* parent) : FrmCadastro(parent), registro_(registro) {
    setObjectName(registro ? "frmTabCep" : "frmTabCepHt");
    setCodigoAjuda(registro ? "1155" : "");
    setWindowTitle(LegendaJanela(u(registro ? "Cadastro de CEP" : "Verificação de CEP")));
    // The functions given here read txtCEP when they run, not now. Liga fills that pointer only
    // further down, so none of them may run before it.
    defineRegistro({.tabela = "CEP",
                    .chaves = {"CEP"},
                    .chave = [this] { return db::Params{txtCEP->text()}; },
                    .mostraAtual = [this] { verificaCep(); },
                    .aposGravar =
                        [this](Operacao, bool) {
                            txtCEP->setFocus();
                            entraCep();
                        },
                    .msgExclusao = u("Registro não pode ser excluído, há registros associados a ele"),
                    .limiteInferior = "00000000",
                    .limiteSuperior = "99999999"});
    auto* lay = new QGridLayout(this);
    // The widths are the same ones to which valida cuts the texts (80, 20, 55, 55, 55 and 2).
    // Change a width in both places.
    const CamposMontados mc = MontaCampos(
        this, lay, 0,
        {{.nome = "txtCEP", .rotulo = "CEP", .largura = 8, .dica = "Informe o Código do CEP. F2 - Consulta CEP", .tipo = TipoCampo::Digitos, .nomeRotulo = "lblCEP"},
         {.nome = "txtEndereço", .rotulo = "Endereço", .largura = 80, .dica = "Informe o Endereço relacionado ao CEP.", .colunas = 3, .nomeRotulo = "lblEndereço"},
         {.nome = "txtTipoLogr", .rotulo = "Tipo de Logradouro", .largura = 20, .dica = "Informe o Tipo de Logradouro do Endereço.", .nomeRotulo = "lblTipoLogr"},
         {.nome = "txtComplemento", .rotulo = "Complemento", .largura = 55, .dica = "Informe o Complemento do Endereço.", .colunas = 3, .nomeRotulo = "lblComplemento"},
         {.nome = "txtBairro", .rotulo = "Bairro", .largura = 55, .dica = "Informe o Bairro relacionado ao CEP.", .colunas = 3, .nomeRotulo = "lblBairro"},
         {.nome = "txtCidade", .rotulo = "Cidade", .largura = 55, .dica = "Informe a Cidade relacionada ao CEP. F2 - Consulta Cidades.", .colunas = 3, .nomeRotulo = "lblCidade"},
         {.nome = "txtEstado", .rotulo = "Estado", .largura = 2, .dica = "Informe o Estado relacionado ao CEP", .tipo = TipoCampo::Combo, .nomeRotulo = "lblEstado"}});
    int linha = mc.linha;
    // The strings must match the field names given above, accents included, although the member
    // names have none.
    Liga(mc, &txtCEP, "txtCEP", &txtEndereco, "txtEndereço", &txtTipoLogr, "txtTipoLogr",
         &txtComplemento, "txtComplemento", &txtBairro, "txtBairro", &txtCidade, "txtCidade",
         &txtEstado, "txtEstado", &lblCEP, "lblCEP");
    // A hidden mark rather than an input: AbreCepParaCadastro writes "CadastroCliente" into it and
    // closeEvent reads it to know that a caller is waiting.
    xChamada = new QLineEdit(this);
    xChamada->setObjectName("xChamada");
    // The mark has 15 characters and fits. One longer than 20 would be cut and would no longer
    // equal the text closeEvent compares.
    xChamada->setMaxLength(20);
    xChamada->hide();

    grdconsulta = criaGrade(lay, linha++, 4, u("Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção"));
    // The code is taken from hidden column 7, which holds the bare eight digits. Column 0 shows it
    // with a hyphen and would not serve as a key.
    defineGradeCampos(grdconsulta, {{.coluna = 7, .controle = txtCEP},
                                    {.coluna = 1, .controle = txtEndereco},
                                    {.coluna = 2, .controle = txtTipoLogr},
                                    {.coluna = 3, .controle = txtComplemento},
                                    {.coluna = 4, .controle = txtBairro},
                                    {.coluna = 5, .controle = txtCidade},
                                    {.coluna = 6, .controle = txtEstado}});
    const int fim = criaBotoes(lay, linha,
                               {.dicaIncluir = "Incluir um novo CEP no cadastro",
                                .dicaAlterar = "Alterar os dados de um CEP no cadastro",
                                .dicaExcluir = registro ? "Excluir um CEP do cadastro" : nullptr,
                                .navegacao = registro,
                                .porLinha = 4});
    // In the verification window this button is named cmdImportar although it also runs
    // verificaWeb. Code that looks up a button by that name finds a different action in each
    // window.
    cmdBusca = CriaBotao(this, registro ? "cmdVerificar" : "cmdImportar", "&Verificar", "Verificar o CEP");
    lay->addWidget(cmdBusca, fim, 0);
    connect(cmdBusca, &QPushButton::clicked, this, [this] { verificaWeb(); });
    if (registro) {
        cmdImportar = CriaBotao(this, "cmdImportar", "&Importar CEP", "Importar o cadastro de CEP");
        lay->addWidget(cmdImportar, fim, 1);
        connect(cmdImportar, &QPushButton::clicked, this, [this] { importa(); });
    }
    if (!registro) {
        // Only the lookup by postal code is offered.
        auto* frmClassificacao = new QGroupBox("Verifica por", this);
        frmClassificacao->setObjectName(u("frmClassificação"));
        auto* caixa = new QVBoxLayout(frmClassificacao);
        const char* const textos[2] = {
            "CEP", "Estado (obrigatório), Cidade (obrigatório), Endereço (opcional) e Bairro (opcional)"};
        for (int i = 0; i < 2; ++i) {
            auto* opt = new QRadioButton(u(textos[i]), frmClassificacao);
            opt->setObjectName(QString("optClass(%1)").arg(i));
            setDica(opt, u("Selecione os dados a usar na consulta."));
            opt->setChecked(i == 0);
            opt->setEnabled(i == 0);
            caixa->addWidget(opt);
            aoEnter(opt, [this] {
                FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
                return true;
            });
            connect(opt, &QRadioButton::clicked, this, [this] { FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim}); });
        }
        lay->addWidget(frmClassificacao, fim, 1, 1, 3);
    }
    criaComentario(lay, fim + 1, 4);

    try {
        db::Recordset rs = banco().snapshot("SELECT UNIDADE_FEDERACAO FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO");
        for (; !rs.eof(); rs.moveNext()) txtEstado->addItem(rs["UNIDADE_FEDERACAO"].toString());
    } catch (const std::exception& e) {
        FalhaLeitura(e);
    }
    // Qt selects the first item added to an empty list, so without these two lines a new window
    // would open with the first state already chosen.
    txtEstado->setCurrentIndex(-1);
    txtEstado->setEditText(QString());

    // Enter walks from the code through street, type, complement, district and city to the state.
    // The first and last steps are checks; the ones between just move the focus.
    aoEnter(txtCEP, [this] { return verificaCep(); });
    aoEnter(txtEndereco, [this] { txtTipoLogr->setFocus(); return true; });
    aoEnter(txtTipoLogr, [this] { txtComplemento->setFocus(); return true; });
    aoEnter(txtComplemento, [this] { txtBairro->setFocus(); return true; });
    aoEnter(txtBairro, [this] { txtCidade->setFocus(); return true; });
    aoEnter(txtCidade, [this] { txtEstado->setFocus(); return true; });
    aoEnter(txtEstado, [this] {
        enterNoEstado_ = true;
        // The zero timer fires once the current key press has been dealt with. The mark therefore
        // covers a choice signalled by the same Enter, and a later choice with the mouse runs the
        // check again.
        QTimer::singleShot(0, this, [this] { enterNoEstado_ = false; });
        return verificaEstadoCidade();
    });
    // The Enter that already ran the check also reaches the list as a choice.
    connect(txtEstado, &QComboBox::activated, this, [this] {
        if (!enterNoEstado_) verificaEstadoCidade();
    });
    TiraAspasAoSair({txtEndereco, txtTipoLogr, txtComplemento, txtBairro, txtCidade});
    aoF2(txtCEP, [this] {
        AbrePicker(txtCEP, "frmBuscaCEP");
    });
    aoF2(txtCidade, [this] {
        // A filled state narrows the list of cities to it; a blank one passes no state at all
        // instead of an empty one.
        const QString uf = AjustaLargura(SemAspas(txtEstado->currentText()), 2);
        db::Params p;
        AbrePicker(txtCidade, "frmGridAll", "Selecione uma Cidade",
                   ListaCidades(uf.trimmed().isEmpty() ? std::nullopt : std::optional(uf), p), p);
    });
    // Going back to the code withdraws the earlier check, since the code may now be changed: the
    // buttons go off until verificaCep passes again.
    AoEntrar(this, txtCEP, [this] { entraCep(); });
    ui::LigaGrade(
        grdconsulta, this, [this](int c) { ordem_.ordena(*grdconsulta, c); }, [this](int r) { escolheLinhaGrade(r); });
    desabilitaBotoes();
    carregaGrade();
}

// Turns off the buttons that act on a checked code. A pointer may be null, as the two forms do not
// offer the same buttons. The import button is left alone because it needs no code.
void JanelaCep::desabilitaBotoes() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdBusca})
        if (b) b->setEnabled(false);
}

// The counterpart of verificaCep: the label loses its red, the buttons go off and the grid follows
// the code now in the field.
void JanelaCep::entraCep() {
    desabilitaBotoes();
    DefineCorTexto(lblCEP, palette().color(QPalette::ButtonText));
    carregaGrade();
}

// Checks and completes the code, then reads its record. Quotes and outer blanks are dropped and
// zeros are put in front: "1310100" becomes "01310100". Empty text, anything but digits, more than
// eight digits and a value of zero are refused. The refusal is also kept in cepInvalido_, and
// callers that need certainty test both that and the answer.
bool JanelaCep::verificaCep() {
    cepInvalido_ = false;
    const QString t = SemAspas(txtCEP->text()).trimmed();
    // The length is tested before the conversion, so the number has at most eight digits and
    // cannot overflow.
    if (!soDigitos(t) || t.size() > 8 || t.toLongLong() <= 0) {
        cepInvalido_ = true;
        return Aviso(u("Código inválido, deve ser numérico"), txtCEP);
    }
    txtCEP->setText(("00000000" + t).right(8));
    // During a validation the grid stays as it is, so a row the user has just chosen is not
    // replaced under the selection.
    if (!validando()) carregaGrade();
    // A false answer here ends the check with cepInvalido_ still false. The label then stays
    // uncoloured and the lookup button is not enabled.
    if (!leChave("SELECT * FROM CEP WHERE CEP = ?", {txtCEP->text()})) return false;
    cmdBusca->setEnabled(true);
    DefineCorTexto(lblCEP, Vermelho);
    avanca(txtEndereco);
    return true;
}

bool JanelaCep::verificaEstadoCidade() {
    // The state is cut to two characters before the check, so what is checked is also what is
    // later written.
    txtEstado->setEditText(AjustaLargura(SemAspas(txtEstado->currentText()), 2));
    if (!VerificaEstadoCidade(txtEstado, txtCidade, u("Estado inválido. Verifique e corrija"),
                              u("Cidade inválida. Verifique e corrija"), [](const std::exception& e) { FalhaLeitura(e); }))
        return false;
    avancaParaGravar();
    return true;
}

// The gate before writing. The code comes first, because it pads the key that escreve uses, then
// the state with its city, and last the texts are brought to their stored form.
bool JanelaCep::valida() {
    if (!verificaCep() || cepInvalido_) return false;
    if (!verificaEstadoCidade()) return false;
    // Quotes are also removed when a field is left, but text set by verificaWeb need not have gone
    // that way, so each field is treated again here.
    txtEndereco->setText(AjustaLargura(SemAspas(txtEndereco->text()), 80));
    txtTipoLogr->setText(AjustaLargura(SemAspas(txtTipoLogr->text()), 20));
    txtComplemento->setText(AjustaLargura(SemAspas(txtComplemento->text()), 55));
    txtCidade->setText(AjustaLargura(SemAspas(txtCidade->text()), 55));
    txtBairro->setText(AjustaLargura(SemAspas(txtBairro->text()), 55));
    txtEstado->setEditText(AjustaLargura(SemAspas(txtEstado->currentText()), 2));
    return true;
}

void JanelaCep::escreve(Operacao op) {
    const QString cep = txtCEP->text();
    switch (op) {
    case Operacao::Inclusao:
        banco().execute("INSERT INTO CEP (CEP, Endereco, TipoLogr, Complemento, Bairro, Cidade, UF) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?)",
                        {cep, txtEndereco->text(), txtTipoLogr->text(), txtComplemento->text(), txtBairro->text(),
                         txtCidade->text(), txtEstado->currentText()});
        break;
    case Operacao::Alteracao:
        // The order of the values differs from the insertion: here the city comes before the
        // district. Keep the list of columns and the list of values in step.
        banco().execute("UPDATE CEP SET Endereco = ?, TipoLogr = ?, Complemento = ?, Cidade = ?, Bairro = ?, UF = ? "
                        "WHERE CEP = ?",
                        {txtEndereco->text(), txtTipoLogr->text(), txtComplemento->text(), txtCidade->text(),
                         txtBairro->text(), txtEstado->currentText(), cep});
        break;
    case Operacao::Exclusao: {
        // The uses in the three tables are added up: one company and two units give 3, and any sum
        // above zero refuses the deletion. The return leaves before the DELETE is reached.
        int usos = 0;
        for (const char* sql : {"SELECT count(*) AS TITULOS FROM Empresa WHERE CEP = ?",
                                "SELECT count(*) AS TITULOS FROM Unidade WHERE CEP = ?",
                                "SELECT count(*) AS TITULOS FROM SUPAEMPR WHERE AEMPR_CEP = ?"}) {
            db::Recordset rs = banco().snapshot(sql, {cep});
            if (!rs.eof()) usos += rs["TITULOS"].toInt();
        }
        if (usos > 0) {
            msgBox(msgExclusaoRecusada(), MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
        banco().execute("DELETE FROM CEP WHERE CEP = ?", {cep});
        break;
    }
    }
}

// Pads the code without checking it, so navigation can start from an incomplete one: "99" becomes
// "00000099", and an empty field becomes "00000000", the lower limit given in the constructor.
QString JanelaCep::chaveNavegacao() {
    const QString t = SemAspas(txtCEP->text()).trimmed();
    txtCEP->setText(("00000000" + t).right(8));
    return txtCEP->text();
}

// Trailing blanks of the stored texts are taken off here, so they neither show nor get in the way
// of typing at the end of a field.
void JanelaCep::mostraLinha(const db::Recordset& rs) {
    txtCEP->setText(rs["CEP"].toString());
    txtEndereco->setText(SemBrancosFinais(rs["Endereco"].toString()));
    txtTipoLogr->setText(SemBrancosFinais(rs["TipoLogr"].toString()));
    txtComplemento->setText(SemBrancosFinais(rs["Complemento"].toString()));
    txtBairro->setText(SemBrancosFinais(rs["Bairro"].toString()));
    txtCidade->setText(SemBrancosFinais(rs["Cidade"].toString()));
    txtEstado->setEditText(rs["UF"].toString());
}

// A record reached by navigation is shown but not yet checked: the buttons stay off until Enter on
// the code runs verificaCep.
void JanelaCep::aposNavegar() {
    desabilitaBotoes();
    txtCEP->setFocus();
    entraCep();
}

void JanelaCep::limpa() {
    desabilitaBotoes();
    DefineCorTexto(lblCEP, palette().color(QPalette::ButtonText));
    for (QLineEdit* e : {txtCEP, txtEndereco, txtTipoLogr, txtComplemento, txtBairro, txtCidade}) e->clear();
    txtEstado->setEditText(QString());
    // Setting the focus on a field that already has it raises no focus event, so entraCep is also
    // called outright. With the code now empty, the grid goes back to its first range.
    txtCEP->setFocus();
    entraCep();
}

// Lists the neighbours of the code, not the whole table. The first five characters are the prefix
// and 0x7F, which ranks after the digits, closes the range: "01310100" lists the codes from
// 01310000 to 01310999. A shorter text widens the range, "013" giving each code that begins so,
// and an empty field shows those beginning with "00000".
void JanelaCep::carregaGrade() {
    const QString t = txtCEP->text().trimmed();
    const QString prefixo = t.isEmpty() ? QString("00000") : t.left(5);
    const bool seguiu = CarregaGrade(this, 8,
                                     {{"CEP"}, {u("Endereço")}, {"Tipo Logradouro"}, {"Complemento"}, {"Bairro"}, {"Cidade"}, {"UF"}},
                                     [&](LoteLinhas& lote) {
                                         db::Recordset rs = banco().snapshot("SELECT CEP, Endereco, TipoLogr, Complemento, Bairro, Cidade, UF FROM CEP "
                                                                             "WHERE CEP >= ? AND CEP < ? ORDER BY CEP",
                                                                             {prefixo, prefixo + QChar(0x7F)});
                                         lote.reserva(rs.recordCount());
                                         for (; !rs.eof(); rs.moveNext()) {
                                             const QString cep = rs["CEP"].toString();
                                             lote.novaLinha();
                                             // "01310100" is shown as "01310-100".
                                             lote.celula(0, 1, cep.left(5) + "-" + cep.mid(5, 3));
                                             const char* const colunas[6] = {"Endereco", "TipoLogr", "Complemento", "Bairro", "Cidade", "UF"};
                                             for (int c = 0; c < 6; ++c) {
                                                 const QString v = rs[colunas[c]].toString();
                                                 lote.celula(c + 1, 1, v, SemBrancosFinais(v));
                                             }
                                             // The code without the hyphen, from which the field
                                             // is filled when a row is chosen.
                                             lote.texto(7, cep);
                                         }
                                     });
    if (!seguiu) return;
    // Width zero hides the column but keeps its text within reach of the program.
    grdconsulta->setColWidth(7, 0);
    ui::TerminaGrade(*grdconsulta, 7, 0);
}

// Copies the row into the fields and then checks its code, so that the buttons come on as if it
// had been typed. The validation state ends before the focus moves. The focus goes to the street
// because entering the code field would withdraw the check at once.
void JanelaCep::escolheLinhaGrade(int r) {
    if (!mostraLinhaGrade(r)) return;
    {
        EmValidacao v(this);
        verificaCep();
    }
    txtEndereco->setFocus();
}

// Looks up the checked code on the web and fills the fields, saving nothing: the user still has to
// include or alter the record. The navigation buttons are off meanwhile, since the window goes on
// handling events while the answer is awaited.
void JanelaCep::verificaWeb() {
    DesabilitaBotoesNavegacao(this, "N");
    bool ok;
    {
        EmValidacao v(this);
        // Both tests are needed, because a refused code is recorded in cepInvalido_ apart from the
        // returned value.
        ok = verificaCep() && !cepInvalido_;
    }
    if (ok) {
        const QString endereco = EnderecoServicoCep(), token = TokenServicoCep();
        if (endereco.isEmpty() || token.isEmpty()) {
            msgBox(u("Serviço de consulta de CEP não configurado: informe o endereço e o token em zeko.conf, "
                     "seção [CEP], chaves Endereco e Token."),
                   MsgButtons::Ok, MsgIcon::Exclamation);
        } else {
            QString resposta;
            {
                // The wait cursor lives in this inner block so that it is gone before one of the
                // message boxes below appears.
                Ampulheta a;
                resposta = EnviaRequisicaoHttp(endereco + "/api/v3/cep?cep=" + CodificaUrlUtf8(txtCEP->text()), token);
            }
            EnderecoCep e;
            switch (LeRespostaCep(resposta, e)) {
            case RespostaCep::NaoEncontrado:
                msgBox(u("Cep não encontrado"), MsgButtons::Ok, MsgIcon::None);
                break;
            case RespostaCep::Invalido:
                msgBox(u("Cep invalido"), MsgButtons::Ok, MsgIcon::None);
                break;
            case RespostaCep::Encontrado:
                // A field the answer lacks keeps what the user typed. One that is present but
                // empty clears its box, as happens with the type of a street of a single word.
                if (e.endereco) txtEndereco->setText(*e.endereco);
                if (e.tipoLogr) txtTipoLogr->setText(*e.tipoLogr);
                if (e.complemento) txtComplemento->setText(*e.complemento);
                if (e.bairro) txtBairro->setText(*e.bairro);
                if (e.cidade) txtCidade->setText(*e.cidade);
                if (e.estado) txtEstado->setEditText(*e.estado);
                break;
            }
        }
    }
    // There is no early return above, so a refused code, missing settings and each kind of answer
    // all come through here.
    HabilitaBotoesNavegacao(this, "N");
}

// The whole table is replaced in one transaction: a bad line leaves the old
// table as it was and says which line; so does an empty file (a failed copy).
void JanelaCep::importa() {
    // The folder is checked before the database is touched, so a refusal here costs nothing.
    const QString pasta = sessao().PastaAnexos.trimmed();
    if (pasta.isEmpty() || !ExisteCaminho(pasta)) {
        msgBox(u("Diretório de impressão inválido. Verifique e corrija"), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    QFile f(QDir(pasta).filePath("CEP.TXT"));
    // A CEP.TXT that is the database (a link to it) is refused in its own words.
    if (QString motivo; !sys::AbreLeitura(f, motivo)) {
        msgBox(sys::EhArquivoDoBanco(f.fileName()) ? motivo : u("Arquivo para importação de CEP não existe, verifique"),
               MsgButtons::Ok, MsgIcon::Exclamation);
        txtCEP->setFocus();
        return;
    }
    GuardaJanela guarda(this);
    // Both values live outside the try block: the handlers name the line being read, and the
    // message for an empty file comes after the transaction has ended.
    int numero = 0;
    bool vazio = false;
    try {
        Ampulheta a;
        // UTF-8 and UTF-16 files are read as such: the columns count characters.
        sys::LeitorTexto leitor(f, 4096);
        // The delete and the insertions share this transaction. An exception leaves the block
        // without a commit, and the old postal codes stay.
        db::Transaction t(banco());
        banco().execute("DELETE FROM CEP");
        QString linha;
        while (leitor.proxima(linha)) {
            // Set before the line is examined, so an error in the check or in the insertion names
            // the right line.
            numero = leitor.numero();
            if (const QString falha = FalhaLinhaCep(linha, leitor.cortada()); !falha.isEmpty())
                throw sys::LinhaRecusada(numero, falha);
            const QString cep = linha.left(8);
            auto parte = [&linha](int inicio, int tamanho) { return SemAspas(TrechoCaracteres(linha, inicio, tamanho)); };
            // Counting from zero, the code is in characters 0 to 7, the district in 8 to 27, the
            // street in 28 to 57, the city in 58 to 87 and the state in 88 and 89. The file has no
            // street type or complement, so those two columns are not given a value.
            banco().execute("INSERT INTO CEP (CEP, Bairro, Endereco, Cidade, UF) VALUES (?, ?, ?, ?, ?)",
                            {cep, parte(8, 20), parte(28, 30), parte(58, 30), parte(88, 2)});
        }
        // An empty file would leave no postal code at all: the delete is rolled back.
        vazio = numero == 0;
        if (!vazio) t.commit();
    } catch (const sys::LinhaRecusada& e) {
        msgBox(u("Erro na linha %1 do arquivo CEP.TXT: %2. Nenhum CEP foi importado.").arg(e.numero()).arg(e.motivo()),
               MsgButtons::Ok, MsgIcon::Exclamation);
    } catch (const db::DbError& e) {
        if (db::EndsTheProgram(e.number())) {
            // A full disk or a lost server: no line is to blame, and the
            // program ends as its message says.
            MostraErro(e);
            // The window may have been closed while the error was shown. Its fields must then not
            // be touched, so the focus and grid steps at the end are skipped.
            if (guarda.fechada()) return;
        } else if (e.number() == db::ErrRecordLocked) {
            // A lock held elsewhere says nothing about the file, so no line number is given.
            msgBox(MsgRegistroBloqueado, MsgButtons::Ok, MsgIcon::Exclamation);
        } else {
            // The table was emptied first, so a duplicate key means that the file itself repeats a
            // code; the number is that of the second occurrence.
            const QString motivo = e.number() == db::ErrDuplicateKey ? u("CEP repetido") : e.description();
            msgBox(u("Erro na linha %1 do arquivo CEP.TXT: %2. Nenhum CEP foi importado.").arg(numero).arg(motivo),
                   MsgButtons::Ok, MsgIcon::Exclamation);
        }
    }
    // The message waits until the transaction is over, so no lock is held while the user reads it.
    if (vazio)
        msgBox(u("O arquivo %1 está vazio. Nenhum CEP foi importado.").arg(QDir::toNativeSeparators(f.fileName())),
               MsgButtons::Ok, MsgIcon::Exclamation);
    // Success and reported failures both end here, with the grid reloaded from what the table now
    // holds.
    txtCEP->setFocus();
    entraCep();
}

// Opens the window for another form that wants a postal code. The caller is disabled only when the
// window has the mark field, because closeEvent relies on that mark to enable it again.
void AbreCepParaCadastro(ui::FormBase* chamador, const char* janela) {
    if (QWidget* w = ui::Satelite::abre(janela, chamador))
        if (auto* marca = w->findChild<QLineEdit*>("xChamada")) {
            marca->setText("CadastroCliente");
            chamador->setEnabled(false);
        }
}

// Hands the code back to the waiting form and enables it. The caller is found by name, not by
// pointer: frmOutEnd for the register and frmTabCFT for the verification window. A form that opens
// either window through AbreCepParaCadastro must bear the matching name, or it stays disabled.
void JanelaCep::closeEvent(QCloseEvent* e) {
    if (xChamada->text() == "CadastroCliente") {
        // The caller waits disabled for the postal code.
        const QString nome = registro_ ? "frmOutEnd" : "frmTabCFT";
        QWidget* chamador = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == nome) chamador = w;
        // If the caller no longer exists, the window simply closes. Otherwise it gets the code
        // just as it stands in the field, whether or not it was checked.
        if (chamador) {
            chamador->setEnabled(true);
            if (auto* campo = chamador->findChild<QLineEdit*>("txtCEP")) campo->setText(txtCEP->text());
        }
    }
    FrmCadastro::closeEvent(e);
}

} // namespace zeko::registers
