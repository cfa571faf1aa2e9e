// The dated quotes of the currency shown in the currency register, which stays
// disabled while this window is open. One quote per currency and date; a quote
// is an amount of four decimals, never below zero.
#include "common/Conversoes.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "common/Textos.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace zeko::registers {
namespace {

const QString MsgValorInvalido = u("Valor da Cotação inválido, não pode ser menor que zero");

// A typed quote: an amount not below zero; nothing for any other text.
std::optional<Money> LeCotacao(const QString& texto) {
    try {
        const Money m = TextoParaValor(texto);
        if (m < Money()) return std::nullopt;
        return m;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

class frmTabCot : public ui::FrmCadastro {
public:
    explicit frmTabCot(QWidget* parent = nullptr);
    void LoadGridCotacao();

protected:
    void limpa() override;
    void fim() override;
    bool valida() override;
    void escreve(ui::Operacao op) override;
    void aposGravar(ui::Operacao op, bool gravou) override;
    db::Params chave() const override { return {moeda(), chaveData_}; }
    void mostraAtual() override { PesquisaData(); }
    void mostraLinha(const db::Recordset& rs) override {
        txtReferencia->setText(DataGravadaMostrada(rs["ACOTA_DATA_COTA"].toString()));
        txtReceitas->setText(Money::parse(rs["ACOTA_VALOR_COTA"].toString()).value_or(Money()).toBr(4, false));
    }

private:
    QString moeda() const { return satelite_.textoDoChamador({u("txtCódigo")}).left(5); }
    bool PesquisaData();
    bool verificaValor();
    void entraData();
    void ordena();
    void escolheLinha();

    ui::Satelite satelite_;
    QLineEdit *txtReferencia = nullptr, *txtReceitas = nullptr;
    QLabel* lblReferencia = nullptr;
    ui::FlexGrid* grdconsultaT = nullptr;
    QString chaveData_; // YYYYMMDD of the date checked
    bool ascendente_ = false;
};

frmTabCot::frmTabCot(QWidget* parent) : FrmCadastro(parent), satelite_(this, parent) {
    setObjectName("frmTabCot");
    setWindowTitle(u("Manutenção da Tabela de Cotação"));
    defineTabela("GRLACOTA", {"ACOTA_MOEDA_COTA", "ACOTA_DATA_COTA"});
    auto* lay = new QGridLayout(this);
    lay->addWidget(ui::CriaRotulo(this, "lblCampos", "Dados da  Cotação  "), 0, 0, 1, 2);
    const ui::CamposMontados c = ui::MontaCampos(
        this, lay, 1,
        {{.nome = "txtReferência", .rotulo = "Data", .dica = "Informe a data da Cotação. F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data, .nomeRotulo = "lblReferência"},
         {.nome = "txtReceitas", .rotulo = "Valor", .largura = 13, .dica = "Informe o valor da cotação", .tipo = ui::TipoCampo::Valor, .nomeRotulo = "lblReceitas", .decimais = 4}});
    txtReferencia = c.texto("txtReferência");
    txtReceitas = c.texto("txtReceitas");
    txtReceitas->setAlignment(Qt::AlignRight);
    lblReferencia = c.rotulo("lblReferência");
    grdconsultaT = new ui::FlexGrid(this);
    grdconsultaT->setObjectName("grdconsultaT");
    setDica(grdconsultaT, u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
    lay->addWidget(grdconsultaT, c.linha, 0, 1, 3);
    defineGradeCampos(grdconsultaT,
                      {{.coluna = 2, .controle = txtReferencia, .como = ui::Celula::Data},
                       {.coluna = 3, .controle = txtReceitas, .como = ui::Celula::Valor, .decimais = 4}},
                      2);
    const int fim = criaBotoes(lay, c.linha + 1,
                               {.dicaIncluir = "Incluir uma nova cotação", .dicaAlterar = "Alterar uma cotação.", .dicaExcluir = "Excluir uma cotação", .porLinha = 5});
    criaComentario(lay, fim, 5);

    aoEnter(txtReferencia, [this] { return PesquisaData(); });
    aoEnter(txtReceitas, [this] {
        if (!verificaValor()) return false;
        avancaParaGravar();
        return true;
    });
    // Leaving the value shows it with four decimals; a text that is no quote
    // stays as typed, so the save refuses it.
    connect(txtReceitas, &QLineEdit::editingFinished, this, [this] {
        if (const auto m = LeCotacao(txtReceitas->text())) txtReceitas->setText(m->toBr(4, false));
    });
    aoF2(txtReferencia, [this] { ui::EscolheData(txtReferencia); });
    aoF2(grdconsultaT, [this] { ui::CopiaGradeAreaTransferencia(*grdconsultaT); });
    ui::AoEntrar(this, txtReferencia, [this] { entraData(); });
    connect(grdconsultaT, &ui::FlexGrid::clicked, this, [this] {
        if (grdconsultaT->mouseRow() == 0) ordena();
    });
    connect(grdconsultaT, &ui::FlexGrid::dblClicked, this, [this] { escolheLinha(); });
    ui::DesabilitaBotoesCadastro(this);
    txtReceitas->setText("0");
    ui::Ampulheta a;
    LoadGridCotacao();
}

void frmTabCot::entraData() {
    ui::DesabilitaBotoesCadastro(this);
    ui::DefineCorTexto(lblReferencia, palette().color(QPalette::ButtonText));
}

bool frmTabCot::PesquisaData() {
    if (txtReferencia->text().remove('/').trimmed().isEmpty())
        return ui::Aviso(u("Data de cotação inválida, não pode estar em branco"), txtReferencia);
    const QDate data = ui::LeDataDigitada(ui::DigitosCampo(txtReferencia));
    if (!data.isValid()) return ui::Aviso(u("Data de cotação inválida, formato incorreto"), txtReferencia);
    txtReferencia->setText(ui::DataDigitos(data));
    chaveData_ = data.toString("yyyyMMdd");
    if (!leChave("SELECT * FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ? AND ACOTA_DATA_COTA = ?", {moeda(), chaveData_}))
        return false;
    ui::DefineCorTexto(lblReferencia, Qt::red);
    avanca(txtReceitas);
    return true;
}

bool frmTabCot::verificaValor() {
    if (!LeCotacao(txtReceitas->text())) return ui::Aviso(MsgValorInvalido, txtReceitas);
    return true;
}

bool frmTabCot::valida() {
    if (txtReceitas->text().trimmed().isEmpty()) txtReceitas->setText("0");
    return PesquisaData() && verificaValor();
}

void frmTabCot::escreve(ui::Operacao op) {
    switch (op) {
    case ui::Operacao::Inclusao:
        // The table keeps no key of its own: a date another station stored first
        // is a key clash.
        if (!banco()
                 .snapshot("SELECT 1 FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ? AND ACOTA_DATA_COTA = ?",
                           {moeda(), chaveData_})
                 .eof())
            throw db::DbError(db::ErrDuplicateKey, u("Cotação já cadastrada"), "frmTabCot");
        banco().execute("INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES (?, ?, ?)",
                        {moeda(), chaveData_, *LeCotacao(txtReceitas->text())});
        break;
    case ui::Operacao::Alteracao:
        banco().execute("UPDATE GRLACOTA SET ACOTA_VALOR_COTA = ? WHERE ACOTA_MOEDA_COTA = ? AND ACOTA_DATA_COTA = ?",
                        {*LeCotacao(txtReceitas->text()), moeda(), chaveData_});
        break;
    case ui::Operacao::Exclusao: {
        const QDate data = ui::LeDataDigitada(ui::DigitosCampo(txtReferencia));
        banco().execute("DELETE FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ? AND ACOTA_DATA_COTA = ?",
                        {moeda(), data.toString("yyyyMMdd")});
        break;
    }
    }
}

void frmTabCot::aposGravar(ui::Operacao, bool) {
    LoadGridCotacao();
    txtReferencia->setFocus();
    entraData();
}

void frmTabCot::LoadGridCotacao() {
    ui::FlexGrid* g = grdconsultaT;
    g->setEnabled(false);
    g->setVisible(false);
    g->setRows(1);
    g->setCols(4);
    g->setFixedCols(0);
    for (int col = 0; col < 4; ++col) g->setColWidth(col, 0);
    const int alinhamento[] = {4, 7, 1, 1};
    auto celula = [&](int linha, int col, const QString& texto) {
        g->setTextMatrix(linha, col, texto);
        if (col < 2) g->setColWidth(col, std::max(g->colWidth(col), ui::LarguraTextoCelula(this, texto)));
    };
    for (int col = 0; col < 4; ++col) g->setColAlignment(col, alinhamento[col]);
    celula(0, 0, "Data");
    celula(0, 1, "Valor");
    try {
        db::Recordset rs = banco().snapshot("SELECT ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA FROM GRLACOTA "
                                            "WHERE ACOTA_MOEDA_COTA = ? ORDER BY ACOTA_DATA_COTA DESC",
                                            {moeda()});
        g->setRows(1 + std::max(1, rs.recordCount()));
        for (int linha = 1; !rs.eof(); rs.moveNext(), ++linha) {
            const QString d = rs["ACOTA_DATA_COTA"].toString();
            const Money v = Money::parse(rs["ACOTA_VALOR_COTA"].toString()).value_or(Money());
            celula(linha, 0, d.mid(6, 2) + "/" + d.mid(4, 2) + "/" + d.left(4));
            celula(linha, 1, v.toBr(4, true));
            celula(linha, 2, d);
            celula(linha, 3, v.toPlain(4));
        }
    } catch (const std::exception& e) {
        g->setEnabled(true);
        g->setVisible(true);
        if (ui::FalhaLeitura(e)) return;
    }
    g->setFixedRows(1);
    const int folga = int(g->width() * ui::FlexGrid::twipsPerPixel()) - 400;
    if (g->colWidth(0) + g->colWidth(1) < folga) g->setColWidth(1, folga - g->colWidth(0));
    g->setRow(1);
    g->setCol(0);
    g->setEnabled(true);
    g->setVisible(true);
}

// The headings sort by the hidden columns: dates in date order, quotes by amount text.
void frmTabCot::ordena() {
    const int col = grdconsultaT->mouseCol();
    if (col != 0 && col != 1) return;
    ui::OrdenaColunaGrade(*grdconsultaT, col + 2, ascendente_);
    grdconsultaT->setCol(col);
}

void frmTabCot::escolheLinha() {
    const int r = grdconsultaT->mouseRow();
    if (r < 1) return;
    const QString d = grdconsultaT->textMatrix(r, 2);
    // The empty grid's row offers today's date for a new quote.
    if (d.isEmpty()) {
        txtReferencia->setText(ui::DataDigitos(ui::HojeServidor()));
        chaveData_.clear();
        chaveLida(false, {});
    } else {
        chaveData_ = d;
        chaveLida(true, [&] { mostraLinhaGrade(r); });
        ui::DefineCorTexto(lblReferencia, Qt::red);
    }
    txtReceitas->setFocus();
}

void frmTabCot::limpa() {
    ui::DesabilitaBotoesCadastro(this);
    ui::DefineCorTexto(lblReferencia, palette().color(QPalette::ButtonText));
    txtReferencia->clear();
    txtReceitas->setText("0");
    txtReferencia->setFocus();
}

// Closed by "&Fim", the currency register gets its buttons back as well.
void frmTabCot::fim() {
    if (QWidget* moe = satelite_.chamador()) {
        moe->setEnabled(true);
        for (const char* b : {"cmdFim", "cmdExcluir", "cmdAlterar", "cmdCotacao", "cmdLimpar"})
            if (auto* w = moe->findChild<QPushButton*>(b)) w->setEnabled(true);
    }
    close();
}

const ui::RegisterForm<frmTabCot> registraCot("frmTabCot");

} // namespace
} // namespace zeko::registers
