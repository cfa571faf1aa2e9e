// The cost codes of the fiscal bookkeeping file, shared by every company: a
// code, its validity, description, type, format and formula. A code a
// cost-composition line of any company uses is not deleted.
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "taxfiles/DatasValidade.h"
#include "taxfiles/CustosEcf.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::taxfiles {
namespace {

// Keeps the rows of TFContaCusto through one entry window and a grid. A typed or chosen code goes
// to verificaCodigo(), which reads under the key given by codigo(), and mostraLinha() spreads a
// row over the fields. For writing, valida() checks and tidies the fields, conta() gathers them
// and escreve() hands them on, or the bare code for a deletion. The grid passes just the code to
// the fields, so a chosen line is read again from the table.
class frmTabFSpdPcu : public CadastroValidade {
public:
    explicit frmTabFSpdPcu(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void mostraLinha(const db::Recordset& rs) override;
    QString chaveNavegacao() override {
        txtContaCusto->setText(codigo());
        return codigo();
    }
    void aposNavegar() override { txtContaCusto->setFocus(); }

private:
    // One form of the key for reading, writing and deleting: quotes removed, then fitted to 3
    // characters. The raw text of the field could miss a stored code.
    QString codigo() const { return AjustaLargura(SemAspas(txtContaCusto->text()), 3); }
    ContaCusto conta() const;
    // Enter, the record definition, the grid and valida() all come through here. The value
    // leCodigo() returns is dropped; its presence is the answer.
    bool verificaCodigo() { return leCodigo(3, "SELECT * FROM TFContaCusto WHERE CodigoCusto = ?").has_value(); }
    void CarregaGradeContaCusto();
    void escolheLinha(int linha);

    QLineEdit *txtContaCusto = nullptr, *txtFormula = nullptr, *txtFormato = nullptr;
    QRadioButton* optTipoConta[4] = {};
    ui::FlexGrid* grade_ = nullptr;
    ui::OrdemGrade ordem_;
};

frmTabFSpdPcu::frmTabFSpdPcu(QWidget* parent) : CadastroValidade(parent) {
    setObjectName("frmTabFSpdPcu");
    setCodigoAjuda("76215");
    setWindowTitle(ui::LegendaJanela(u("Cadastro de Contas Custo")));
    // The lambdas run later and read the field at that moment, so the key is the code then on
    // screen. Both limits are 3 characters wide, like the codes.
    defineRegistro({.tabela = "TFContaCusto",
                    .chaves = {"CodigoCusto"},
                    .chave = [this] { return db::Params{codigo()}; },
                    .mostraAtual = [this] { verificaCodigo(); },
                    .msgExclusao = u("Conta Custo não pode ser excluida, há registros associados a ela."),
                    .limiteInferior = "   ",
                    .limiteSuperior = "ZZZ"});
    auto* lay = new QGridLayout(this);
    const ui::CamposMontados c = ui::MontaCampos(
        this, lay, 0,
        {{.nome = "txtContaCusto", .rotulo = "Conta Custo", .largura = 3, .dica = "Informe o Código da Conta Custo.", .nomeRotulo = "lblCódigo"},
         {.nome = "txtInicial", .rotulo = "Validade Inicial", .dica = "Informe a Data de Validade inicial. F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data},
         {.nome = "txtFinal", .rotulo = "Validade Final", .dica = "Informe a Data de Validade final, F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data},
         {.nome = "txtDescConta", .rotulo = "Descrição", .largura = 100, .dica = "Informe a Descrição da Conta Custo.", .colunas = 3, .nomeRotulo = "lblNome"},
         {.nome = "txtFormula", .rotulo = "Fórmula", .largura = 100, .dica = "Cadastre a fórmula se necessario.", .colunas = 3, .nomeRotulo = "lblFormula"},
         {.nome = "txtFormato", .rotulo = "Formato", .largura = 2, .nomeRotulo = "lblFormato"}});
    // Fills the member pointers by name, so each name must match the list above. The calls below
    // use these pointers and must come after it.
    ui::Liga(c, &txtContaCusto, "txtContaCusto", &txtInicial, "txtInicial", &txtFinal, "txtFinal", &txtDescConta,
             "txtDescConta", &txtFormula, "txtFormula", &txtFormato, "txtFormato");
    // The callback ends by dereferencing grade_, which is still null here, so it must not fire
    // before criaGrade() has run.
    ligaCodigo(txtContaCusto, c.rotulo("lblCódigo"), [this] { CarregaGradeContaCusto(); });
    auto* tipo = new QGroupBox("Tipo", this);
    tipo->setObjectName(u("fraPadrãoMonetário"));
    auto* layTipo = new QHBoxLayout(tipo);
    const char* tipos[] = {"Rotulo", "Editável", "Cálculo Alterável", "Cálculo Não Alterável"};
    // Option i stands for TiposCusto[i] in both conta() and mostraLinha(). Reordering the captions
    // alone would change the type that gets stored.
    for (int i = 0; i < 4; ++i) {
        optTipoConta[i] = new QRadioButton(u(tipos[i]), tipo);
        optTipoConta[i]->setObjectName(QString("optTipoConta(%1)").arg(i));
        layTipo->addWidget(optTipoConta[i]);
    }
    optTipoConta[1]->setChecked(true);
    lay->addWidget(tipo, c.linha, 0, 1, 4);
    grade_ = criaGrade(lay, c.linha + 1, 4, u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    defineGradeCampos(grade_, {{.coluna = 0, .controle = txtContaCusto}});
    const int fim = criaBotoes(lay, c.linha + 2,
                               {.dicaIncluir = "Incluir uma nova Conta Custo no cadastro",
                                .dicaAlterar = "Alterar os dados de uma Conta Custo no cadastro",
                                .dicaExcluir = "Excluir os dados de uma Conta Custo do cadastro",
                                .navegacao = true,
                                .porLinha = 4});
    criaComentario(lay, fim, 4);

    // Columns 2 and 3 show dates but sort by columns 7 and 8, which hold them as yyyyMMdd.
    // 31/01/2023 and 01/02/2023 compare as 20230131 and 20230201, so January comes first; the text
    // shown would put February first.
    ordem_.defineColunas({{ui::OrdemPor::Numero},
                          {ui::OrdemPor::Texto},
                          {ui::OrdemPor::Numero, 7},
                          {ui::OrdemPor::Numero, 8},
                          {ui::OrdemPor::Texto},
                          {ui::OrdemPor::Texto},
                          {ui::OrdemPor::Texto}});
    ui::LigaGrade(
        grade_, this, [this](int col) { ordem_.ordena(*grade_, col); }, [this](int linha) { escolheLinha(linha); });
    aoEnter(txtContaCusto, [this] { return verificaCodigo(); });
    // An empty text is stopped here; one made of blanks passes and is caught by valida(), which
    // trims before testing.
    aoEnter(txtDescConta, [this] {
        if (txtDescConta->text().isEmpty()) return ui::Aviso(u("Descrição não pode ser brancos"), txtDescConta);
        txtFormula->setFocus();
        return false;
    });
    aoEnter(txtFormula, [this] {
        ui::FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
        return false;
    });
    ui::TiraAspasAoSair({txtDescConta, txtFormula});
    aoF2(txtContaCusto, [this] {
        ui::AbrePicker(txtContaCusto, "frmGridAll", u("Selecione uma Conta Custo"),
                       "SELECT CodigoCusto AS CODIGO, DESCRICAO AS NOME FROM TFContaCusto ORDER BY CodigoCusto");
    });
    aoF2(grade_, [this] { ui::CopiaGradeAreaTransferencia(*grade_); });
    ui::DesabilitaBotoesCadastro(this);
}

// The first failed check ends the method, so the texts are rewritten only after the code, dates,
// type and description have passed.
bool frmTabFSpdPcu::valida() {
    if (!verificaCodigo() || !verificaInicial() || !verificaFinal()) return false;
    // This happens after mostraLinha() has met a type outside TiposCusto and left the four options
    // unchecked.
    if (std::none_of(std::begin(optTipoConta), std::end(optTipoConta), [](QRadioButton* o) { return o->isChecked(); }))
        return ui::Aviso(u("Um dos tipos deverá ser escolhido"), optTipoConta[0]);
    if (txtDescConta->text().trimmed().isEmpty())
        return ui::Aviso(u("Descrição inválida, não pode estar em branco"), txtDescConta);
    // Quotes go first, then the text is fitted to its width, and trailing blanks are dropped so
    // the field shows no padding. conta() fits the texts again but does not remove quotes, so it
    // depends on this step.
    txtDescConta->setText(SemBrancosFinais(AjustaLargura(SemAspas(txtDescConta->text()), 100)));
    txtFormula->setText(SemBrancosFinais(AjustaLargura(SemAspas(txtFormula->text()), 100)));
    txtFormato->setText(SemBrancosFinais(AjustaLargura(SemAspas(txtFormato->text()), 2)));
    return true;
}

// The second type is the fallback when no option is chosen, a state valida() refuses. The values
// are returned by position and must follow the order of the fields in ContaCusto.
ContaCusto frmTabFSpdPcu::conta() const {
    QString tipo = TiposCusto[1];
    for (int i = 0; i < 4; ++i)
        if (optTipoConta[i]->isChecked()) tipo = TiposCusto[i];
    return {codigo(),
            AjustaLargura(txtDescConta->text(), 100),
            data(txtInicial),
            data(txtFinal),
            tipo,
            AjustaLargura(txtFormato->text(), 2),
            AjustaLargura(txtFormula->text(), 100)};
}

void frmTabFSpdPcu::escreve(ui::Operacao op) {
    switch (op) {
    case ui::Operacao::Inclusao: IncluiContaCusto(banco(), conta()); break;
    case ui::Operacao::Alteracao: AlteraContaCusto(banco(), conta()); break;
    case ui::Operacao::Exclusao: ExcluiContaCusto(banco(), codigo()); break;
    }
}

void frmTabFSpdPcu::mostraLinha(const db::Recordset& rs) {
    txtContaCusto->setText(rs["CodigoCusto"].toString());
    txtDescConta->setText(SemBrancosFinais(rs["DESCRICAO"].toString()));
    mostraDatas(rs);
    // Another type shows with no option chosen.
    const int tipo = TiposCusto.indexOf(AjustaLargura(rs["TIPO"].toString(), 3));
    for (int i = 0; i < 4; ++i) {
        // An exclusive radio button ignores setChecked(false) while it is the chosen one, so
        // exclusivity is lifted for the change. For an unknown type indexOf gives -1, which no i
        // equals, and all four end unchecked; for index 2 the third alone is checked.
        optTipoConta[i]->setAutoExclusive(false);
        optTipoConta[i]->setChecked(i == tipo);
        optTipoConta[i]->setAutoExclusive(true);
    }
    txtFormato->setText(SemBrancosFinais(rs["Formato"].toString()));
    txtFormula->setText(SemBrancosFinais(rs["Formula"].toString()));
}

// Loads 9 columns under 7 titles; the last two have no title and serve the date sorting set up in
// ordem_.
void frmTabFSpdPcu::CarregaGradeContaCusto() {
    const QList<ui::TituloGrade> titulos = {{u("Código"), 1}, {u("Descrição"), 1}, {u("Validade Inicial"), 4}, {u("Validade Final"), 4}, {"Tipo", 4}, {"Formato", 1}, {u("Fórmula"), 1}};
    ui::CarregaGrade(this, 9, titulos, [this](ui::LoteLinhas& g) {
        for (db::Recordset r = banco().snapshot("SELECT CodigoCusto, DESCRICAO, VALIDADEINI, VALIDADEFIN, TIPO, "
                                                "Formato, Formula FROM TFContaCusto ORDER BY CodigoCusto");
             !r.eof(); r.moveNext()) {
            auto data = [&](const char* c, const char* f) { return DataGrade(r, c, f); };
            g.novaLinha();
            g.celula(0, 1, r["CodigoCusto"].toString());
            g.celula(1, 1, SemBrancosFinais(r["DESCRICAO"].toString()));
            g.celula(2, 4, data("VALIDADEINI", "dd/MM/yyyy"), "99/99/9999");
            g.celula(3, 4, data("VALIDADEFIN", "dd/MM/yyyy"), "99/99/9999");
            g.celula(4, 4, r["TIPO"].toString(), "W");
            g.celula(5, 1, r["Formato"].toString());
            g.celula(6, 1, r["Formula"].toString());
            g.texto(7, data("VALIDADEINI", "yyyyMMdd"));
            g.texto(8, data("VALIDADEFIN", "yyyyMMdd"));
        }
    });
    ui::TerminaGrade(*grade_, 7, 1);
}

// The order of the condition matters: mostraLinhaGrade() puts the code into the field, and
// verificaCodigo() then reads the row from it. With the code field disabled, the row is not read
// again.
void frmTabFSpdPcu::escolheLinha(int linha) {
    if (mostraLinhaGrade(linha) && txtContaCusto->isEnabled()) verificaCodigo();
}

void frmTabFSpdPcu::limpa() {
    desmarcaCodigo();
    for (QLineEdit* t : {txtContaCusto, txtDescConta, txtInicial, txtFinal, txtFormato, txtFormula}) t->clear();
    // mostraLinha() switches exclusivity back on, so checking this option also releases the one
    // chosen before.
    optTipoConta[1]->setChecked(true);
    txtContaCusto->setFocus();
}

// A static object: its constructor enters the window in the form registry under this name when the
// program loads.
const ui::RegisterForm<frmTabFSpdPcu> registro("frmTabFSpdPcu");

} // namespace
} // namespace zeko::taxfiles
