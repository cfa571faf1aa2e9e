// The referential charts of accounts, kept by hand one account at a time. The
// charts are shared by every company; "&Conta  Equivalente" opens the mapping of
// the company's accounts to the analytic account shown.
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
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "taxfiles/DatasValidade.h"
#include "taxfiles/ListaPlanosRef.h"
#include "taxfiles/PlanoReferencial.h"

#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace zeko::taxfiles {
namespace {

// Maintains the rows of TFPlanoContasRef for the chart selected in the combo. plano_ is half of
// the key and is shared by the lookup, the writes, the grid, the picker and the navigation, so it
// has to be current before any of them runs. verificaCodigo looks an account up, and mostraLinha
// puts a record in the fields; a write is checked by valida, done by escreve and followed by
// aposGravar. Alongside this, cmdEquivalencia is kept enabled only for an existing analytic
// account.
class frmTabFSpdPln : public CadastroValidade {
public:
    explicit frmTabFSpdPln(QWidget* parent = nullptr);

protected:
    void limpa() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    void mostraLinha(const db::Recordset& rs) override;

private:
    bool verificaPlano();
    bool verificaCodigo();
    // A field without a date is written as NULL, so an open validity is stored as no date at all.
    db::Param dataParam(QLineEdit* campo) const {
        const auto d = data(campo);
        return d ? db::Param(*d) : db::Param(nullptr);
    }
    void entraCodigo() override;
    void CarregaGradePlanoRef();
    void navegaConta(bool anterior);
    void escolheLinha(int linha);
    void abreEquivalencia();

    QComboBox* txtPlanoRef = nullptr;
    QLineEdit* txtCodigoConta = nullptr;
    QPlainTextEdit* txtObservacao = nullptr;
    // Index 0 is the synthetic account, stored as "S", and index 1 the analytic one, stored as
    // "A". The reads and writes below go by these positions.
    QRadioButton* optTipoConta[2] = {};
    QPushButton* cmdEquivalencia = nullptr;
    ui::FlexGrid* grade_ = nullptr;
    // Tells which column, and compared in what way, sorts the grid for a title clicked.
    ui::OrdemGrade ordem_;
    // Code of the chart shown. It changes in verificaPlano and limpa, and both set it before they
    // load the grid, which queries by it.
    QString plano_ = "01";
};

frmTabFSpdPln::frmTabFSpdPln(QWidget* parent) : CadastroValidade(parent) {
    setObjectName("frmTabFSpdPln");
    setCodigoAjuda("76212");
    setWindowTitle(ui::LegendaJanela(u("Cadastro de Plano de Contas Referêncial")));
    // The key is given as a function so that plano_ and the code are read when the key is needed,
    // not now. Its values must keep the order of chaves: chart first, then account.
    defineRegistro({.tabela = "TFPlanoContasRef",
                    .chaves = {"CODIGOPLANO", "CODIGOCONTA"},
                    .chave = [this] { return db::Params{plano_, txtCodigoConta->text()}; },
                    .mostraAtual = [this] { verificaCodigo(); },
                    .msgExclusao = u("Conta Contábil não pode ser excluida, há registros associados a ela.")});
    auto* lay = new QGridLayout(this);
    const ui::CamposMontados c = ui::MontaCampos(
        this, lay, 0,
        {{.nome = "txtPlanoRef", .rotulo = "Plano de Contas Referêncial", .largura = 78, .dica = "Selecione o Plano de Contas referêncial.", .tipo = ui::TipoCampo::Combo, .colunas = 3},
         {.nome = "txtCódigoConta", .rotulo = "Código Conta", .largura = 30, .dica = "Informe o Código da Conta Contábil.", .nomeRotulo = "lblCódigo"},
         {.nome = "txtInicial", .rotulo = "Validade", .dica = "Informe a Data de Validade inicial. F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data},
         {.nome = "txtFinal", .rotulo = nullptr, .dica = "Informe a Data de Validade final, F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data, .coluna = 2},
         {.nome = "txtDescConta", .rotulo = "Descrição", .largura = 110, .dica = "Informe a Descrição da Conta.", .colunas = 3}});
    ui::Liga(c, &txtPlanoRef, "txtPlanoRef", &txtCodigoConta, "txtCódigoConta", &txtInicial, "txtInicial", &txtFinal,
             "txtFinal", &txtDescConta, "txtDescConta");
    ligaCodigo(txtCodigoConta, c.rotulo("lblCódigo"), [this] { CarregaGradePlanoRef(); });
    PreenchePlanosReferenciais(txtPlanoRef);
    auto* tipo = new QGroupBox("Tipo", this);
    tipo->setObjectName("fraTipo");
    auto* layTipo = new QHBoxLayout(tipo);
    // The order of these names fixes the indices of optTipoConta, and with them the letter escreve
    // stores.
    const char* tipos[] = {"Sintética", "Analítica"};
    for (int i = 0; i < 2; ++i) {
        optTipoConta[i] = new QRadioButton(u(tipos[i]), tipo);
        optTipoConta[i]->setObjectName(QString("optTipoConta(%1)").arg(i));
        layTipo->addWidget(optTipoConta[i]);
    }
    optTipoConta[0]->setChecked(true);
    lay->addWidget(tipo, c.linha, 1, 1, 2);
    lay->addWidget(ui::CriaRotulo(this, "lblObservacao", "Observação"), c.linha + 1, 0);
    txtObservacao = new QPlainTextEdit(this);
    txtObservacao->setObjectName("txtObservacao");
    txtObservacao->setTabChangesFocus(true);
    txtObservacao->setMaximumHeight(60);
    setDica(txtObservacao, u("Cadastre observações se necessario."));
    lay->addWidget(txtObservacao, c.linha + 1, 1, 1, 3);
    grade_ = criaGrade(lay, c.linha + 2, 4, u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    // The dates are taken from the hidden columns 5 and 6, not from the formatted 2 and 3. Column
    // 4 feeds both radio buttons, so one cell decides the pair. The observation is not in the grid
    // at all, which is why escolheLinha goes on to read the record.
    defineGradeCampos(grade_, {{.coluna = 0, .controle = txtCodigoConta},
                               {.coluna = 1, .controle = txtDescConta},
                               {.coluna = 5, .controle = txtInicial, .como = ui::Celula::Data},
                               {.coluna = 6, .controle = txtFinal, .como = ui::Celula::Data},
                               {.coluna = 4, .controle = optTipoConta[0], .como = ui::Celula::Marca},
                               {.coluna = 4, .controle = optTipoConta[1], .como = ui::Celula::MarcaNao}});
    int fim = criaBotoes(lay, c.linha + 3,
                         {.dicaIncluir = "Incluir uma nova Conta Contábil no cadastro",
                          .dicaAlterar = "Alterar os dados de uma Conta Contábil no cadastro",
                          .dicaExcluir = "Excluir os dados de uma Conta Contábil do cadastro",
                          .navegacao = true,
                          .porLinha = 4});
    cmdEquivalencia = ui::CriaBotao(this, "cmdEquivalência", "&Conta  Equivalente",
                                    "Atualizar equivalência desta Conta para Contas Contábeis da Empresa ");
    lay->addWidget(cmdEquivalencia, fim, 0);
    criaComentario(lay, fim + 1, 4);

    // One entry per visible column. The two dates sort on columns 5 and 6, where they stand as
    // yyyyMMdd: 31/01/2023 is 20230131 and comes before 01/02/2023, 20230201, whereas the
    // displayed text would put them the other way round.
    ordem_.defineColunas({{ui::OrdemPor::Texto}, {ui::OrdemPor::Texto}, {ui::OrdemPor::Numero, 5, true}, {ui::OrdemPor::Numero, 6, true}, {ui::OrdemPor::Texto}});
    ui::LigaGrade(
        grade_, this, [this](int col) { ordem_.ordena(*grade_, col); }, [this](int linha) { escolheLinha(linha); });
    connect(txtPlanoRef, &QComboBox::activated, this, [this] { verificaPlano(); });
    aoEnter(txtPlanoRef, [this] { return verificaPlano(); });
    aoEnter(txtCodigoConta, [this] { return verificaCodigo(); });
    // Both paths return false: the focus is placed here, on the observation if there is a
    // description.
    aoEnter(txtDescConta, [this] {
        if (txtDescConta->text().trimmed().isEmpty())
            return ui::Aviso(u("Descrição da Conta não pode ser brancos"), txtDescConta);
        txtObservacao->setFocus();
        return false;
    });
    ui::TiraAspasAoSair({txtDescConta});
    // The lambda reads plano_ when F2 is pressed, so the picker lists the accounts of the chart
    // then selected.
    aoF2(txtCodigoConta, [this] {
        ui::AbrePicker(txtCodigoConta, "frmGridAll", u("Selecione uma Conta Referêncial"),
                       "SELECT CODIGOCONTA AS CODIGO, DESCRICAO AS NOME FROM TFPlanoContasRef WHERE CODIGOPLANO = ? "
                       "ORDER BY CODIGOPLANO, CODIGOCONTA",
                       {plano_});
    });
    aoF2(grade_, [this] { ui::CopiaGradeAreaTransferencia(*grade_); });
    // true asks for the account before the one typed, false for the one after it.
    navegacaoPropria([this] { navegaConta(true); }, [this] { navegaConta(false); });
    connect(cmdEquivalencia, &QPushButton::clicked, this, [this] { abreEquivalencia(); });
    ui::DesabilitaBotoesCadastro(this);
    // No account has been looked up yet, so there is nothing to map.
    cmdEquivalencia->setEnabled(false);
}

bool frmTabFSpdPln::verificaPlano() {
    const QString codigo = CodigoPlanoReferencial(txtPlanoRef->currentText());
    if (codigo.isEmpty()) return ui::Aviso(MsgPlanoReferencialInvalido, txtPlanoRef);
    plano_ = codigo;
    // While validating, only plano_ is refreshed. Loading the grid and moving the focus belong to
    // a choice of chart and would disturb a write in progress.
    if (!validando()) {
        CarregaGradePlanoRef();
        txtCodigoConta->setFocus();
    }
    return true;
}

void frmTabFSpdPln::entraCodigo() {
    // The account typed so far no longer counts as looked up; verificaCodigo decides on the button
    // again.
    cmdEquivalencia->setEnabled(false);
    CadastroValidade::entraCodigo();
}

bool frmTabFSpdPln::verificaCodigo() {
    // The result has three states: no value when the lookup could not be completed, false when the
    // account does not exist, true when it does. A missing account still ends in true below,
    // because an inclusion needs just that.
    const std::optional<bool> existe =
        leCodigo(LarguraContaReferencial, "SELECT * FROM TFPlanoContasRef WHERE CODIGOPLANO = ? AND CODIGOCONTA = ?");
    if (!existe) return false;
    // Only an analytic account shown maps to the company's accounts.
    if (!validando()) cmdEquivalencia->setEnabled(*existe && optTipoConta[1]->isChecked());
    return true;
}

bool frmTabFSpdPln::valida() {
    // The chart comes first because the lookup of the code depends on plano_. The chain stops at
    // the first refusal, so the user gets one message at a time.
    if (!verificaPlano() || !verificaCodigo() || !verificaInicial() || !verificaFinal()) return false;
    if (!optTipoConta[0]->isChecked() && !optTipoConta[1]->isChecked())
        return ui::Aviso(u("Um dos tipos de contas deverá ser escolhido"), optTipoConta[0]);
    if (txtDescConta->text().trimmed().isEmpty())
        return ui::Aviso(u("Descrição inválida, não pode estar em branco"), txtDescConta);
    return true;
}

// Texts lose their quotes and are fitted to 110 and 4000 characters before they are stored;
// mostraLinha strips the trailing blanks on the way back.
void frmTabFSpdPln::escreve(ui::Operacao op) {
    const QString descricao = AjustaLargura(SemAspas(txtDescConta->text()), 110);
    const QString observacao = AjustaLargura(SemAspas(txtObservacao->toPlainText()), 4000);
    // Whatever is not synthetic is stored as "A"; valida has already refused the case of no type
    // chosen.
    const QString tipo = optTipoConta[0]->isChecked() ? "S" : "A";
    const QString conta = txtCodigoConta->text();
    switch (op) {
    case ui::Operacao::Inclusao:
        banco().execute("INSERT INTO TFPlanoContasRef (CODIGOPLANO, CODIGOCONTA, DESCRICAO, OBSERVACAO, VALIDADEINI, "
                        "VALIDADEFIN, TIPO) VALUES (?, ?, ?, ?, ?, ?, ?)",
                        {plano_, conta, descricao, observacao, dataParam(txtInicial), dataParam(txtFinal), tipo});
        break;
    case ui::Operacao::Alteracao:
        // The key appears in the WHERE alone, so an alteration cannot move an account to another
        // code or chart. The parameters follow the order of the question marks, with the key last.
        banco().execute("UPDATE TFPlanoContasRef SET DESCRICAO = ?, OBSERVACAO = ?, VALIDADEINI = ?, VALIDADEFIN = ?, "
                        "TIPO = ? WHERE CODIGOPLANO = ? AND CODIGOCONTA = ?",
                        {descricao, observacao, dataParam(txtInicial), dataParam(txtFinal), tipo, plano_, conta});
        break;
    case ui::Operacao::Exclusao: {
        // The chart is shared: the mappings of every company keep the account.
        const db::Recordset rs = banco().snapshot(
            "SELECT COUNT(*) AS TITULOS FROM TFRelPContasRef WHERE CODIGOPLANOREF = ? AND CODIGOCONTAREF = ?",
            {plano_, conta});
        // A single mapping is enough to refuse. The throw comes before the DELETE, so the account
        // stays, and the caller receives the refusal as a database error of the referential kind.
        if (rs["TITULOS"].toInt() > 0)
            throw db::DbError(db::ErrReferential, u("Conta referencial com equivalências"), "frmTabFSpdPln");
        banco().execute("DELETE FROM TFPlanoContasRef WHERE CODIGOPLANO = ? AND CODIGOCONTA = ?", {plano_, conta});
        break;
    }
    }
}

void frmTabFSpdPln::aposGravar(ui::Operacao op, bool gravou) {
    CadastroValidade::aposGravar(op, gravou);
    // After an inclusion or alteration the account exists, so its type alone decides; after an
    // exclusion there is nothing left to map. A write that failed leaves the button as it was.
    if (gravou) cmdEquivalencia->setEnabled(op != ui::Operacao::Exclusao && optTipoConta[1]->isChecked());
}

// Expects a record with all the columns of the table, which is why the lookup and the navigation
// both use SELECT *.
void frmTabFSpdPln::mostraLinha(const db::Recordset& rs) {
    txtDescConta->setText(SemBrancosFinais(rs["DESCRICAO"].toString()));
    txtObservacao->setPlainText(SemBrancosFinais(rs["OBSERVACAO"].toString()));
    mostraDatas(rs);
    // Any type other than "S" is shown as analytic, the counterpart of what escreve stores.
    optTipoConta[rs["TIPO"].toString() == "S" ? 0 : 1]->setChecked(true);
}

void frmTabFSpdPln::CarregaGradePlanoRef() {
    const QList<ui::TituloGrade> titulos = {
        {u("Código Conta"), 1}, {u("Descrição"), 1}, {u("Validade Inicial"), 4}, {u("Validade Final"), 4}, {"Tipo", 4}};
    // Seven columns for five titles: the last two are filled for sorting and for the fields, and
    // have no title.
    ui::CarregaGrade(this, 7, titulos, [this](ui::LoteLinhas& g) {
        const db::Recordset rs = banco().snapshot(
            "SELECT CODIGOCONTA, DESCRICAO, VALIDADEINI, VALIDADEFIN, TIPO FROM TFPlanoContasRef WHERE CODIGOPLANO = ? "
            "ORDER BY CODIGOPLANO, CODIGOCONTA",
            {plano_});
        // The loop moves a copy because rs is const. The lambda inside takes r by reference, so it
        // reads the row the loop stands on.
        for (db::Recordset r = rs; !r.eof(); r.moveNext()) {
            auto data = [&](const char* c, const char* f) { return DataGrade(r, c, f); };
            g.novaLinha();
            g.celula(0, 1, r["CODIGOCONTA"].toString());
            g.celula(1, 1, SemBrancosFinais(r["DESCRICAO"].toString()));
            g.celula(2, 4, data("VALIDADEINI", "dd/MM/yyyy"), "99/99/9999");
            g.celula(3, 4, data("VALIDADEFIN", "dd/MM/yyyy"), "99/99/9999");
            g.celula(4, 4, r["TIPO"].toString(), "W");
            // The same dates again in sortable form: 31/12/2024 in column 3 is 20241231 in column
            // 6. The order of columns and defineGradeCampos rely on these positions.
            g.texto(5, data("VALIDADEINI", "yyyyMMdd"));
            g.texto(6, data("VALIDADEFIN", "yyyyMMdd"));
        }
    });
    ui::TerminaGrade(*grade_, 5, 1);
}

// Shows the neighbour of the account typed and goes round at the ends. The record is shown without
// verificaCodigo, so cmdEquivalencia stays disabled until the code is confirmed.
void frmTabFSpdPln::navegaConta(bool anterior) {
    ui::DesabilitaBotoesCadastro(this);
    cmdEquivalencia->setEnabled(false);
    // Brought to the same width as the value used for going round, so that the comparisons in the
    // query work on codes of one form.
    txtCodigoConta->setText(AjustaLargura(SemAspas(txtCodigoConta->text()), LarguraContaReferencial));
    const QString sql = anterior ? "SELECT * FROM TFPlanoContasRef WHERE CODIGOPLANO = ? AND CODIGOCONTA < ? "
                                   "ORDER BY CODIGOCONTA DESC"
                                 : "SELECT * FROM TFPlanoContasRef WHERE CODIGOPLANO = ? AND CODIGOCONTA > ? "
                                   "ORDER BY CODIGOCONTA";
    try {
        db::Recordset rs = banco().snapshot(sql, {plano_, txtCodigoConta->text()});
        // Nothing on that side, so the search starts again from beyond the other end. With
        // accounts 1, 2 and 3, going back from 1 finds none below it; the second query looks below
        // a code of all Z and gives 3. Going forward from 3 looks above a code of blanks and gives
        // 1.
        if (rs.eof())
            rs = banco().snapshot(sql, {plano_, QString(LarguraContaReferencial, anterior ? 'Z' : ' ')});
        // Still empty after the second query means the chart has no account to show; the fields
        // keep their content.
        if (!rs.eof()) {
            txtCodigoConta->setText(rs["CODIGOCONTA"].toString());
            mostraLinha(rs);
        }
    } catch (const std::exception& e) {
        if (ui::FalhaLeitura(e)) return;
    }
    txtCodigoConta->setFocus();
}

void frmTabFSpdPln::escolheLinha(int linha) {
    // The grid fills just the fields it holds; the lookup brings the observation and decides on
    // cmdEquivalencia. With the code field disabled, no lookup is made.
    if (mostraLinhaGrade(linha) && txtCodigoConta->isEnabled()) verificaCodigo();
}

void frmTabFSpdPln::abreEquivalencia() {
    // The account is read again first, and that sets the button anew: its state then tells whether
    // the account exists and is analytic.
    if (!verificaCodigo() || !cmdEquivalencia->isEnabled()) return;
    if (QWidget* s = ui::Satelite::abre("frmTabFSpdPld", this))
        if (auto* x = s->findChild<QLineEdit*>("xPlanoRef")) x->setText(plano_);
}

// Goes back to the initial state, grid included. setCurrentIndex does not fire activated, so
// verificaPlano does not run: plano_ is set by hand, and before the grid is loaded.
void frmTabFSpdPln::limpa() {
    desmarcaCodigo();
    cmdEquivalencia->setEnabled(false);
    txtPlanoRef->setCurrentIndex(0);
    plano_ = "01";
    for (QLineEdit* t : {txtCodigoConta, txtDescConta, txtInicial, txtFinal}) t->clear();
    txtObservacao->clear();
    optTipoConta[0]->setChecked(true);
    txtCodigoConta->setFocus();
    CarregaGradePlanoRef();
}

const ui::RegisterForm<frmTabFSpdPln> registro("frmTabFSpdPln");

} // namespace
} // namespace zeko::taxfiles
