// "Faixas de Limite de Crédito": each band's limit is its number of references
// times one reference value that all bands share; an alteration writes the
// reference into every band.
#include "common/Conversoes.h"
#include "common/MostraErro.h"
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
#include "platform/money/Money.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Edits the credit limit bands of TabLimCred, working out each limit on screen as quantity times
// reference, since no limit is stored. Enter leads from reference to code, quantity and
// description, and valida repeats the first three checks before escreve touches the table.
// carregaGrade does more than fill the grid: it also puts the stored reference back into its
// field, and it runs whenever that field gains the focus. The flag gravando_ holds that reload
// back during a write, so preparaGravacao and aposGravar must stay paired. The grid keeps plain
// copies of quantity, limit and date in hidden columns, which sorting and row selection read
// instead of the formatted cells.
const QColor Vermelho(Qt::red);

// Highest limit a band may reach; verificaQuantidade compares quantity times reference with it,
// and a product equal to it still passes.
const Money LimiteMaximo = Money::fromInteger(9000000000LL);
// The 9900 units are the 0.99 of 9000000000.99, an amount having four decimal places. It is both
// the ceiling of a typed reference and the dividend in maximoReferencias.
const Money ReferenciaMaxima = Money::fromInteger(9000000000LL) + Money::fromUnits(9900);

// Turns the exception of a failed conversion into an empty result, so callers choose between
// refusing the text, as verificaReferencia does, and taking zero through value_or.
std::optional<Money> leValor(const QString& texto) {
    try {
        return TextoParaValor(texto.trimmed());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The whole number of a typed quantity, or none.
std::optional<qint64> leInteiro(const QString& texto) {
    // Goes through the money reader, so a quantity is accepted in the same written forms as an
    // amount.
    const std::optional<Money> v = leValor(texto);
    if (!v) return std::nullopt;
    // Integer division drops the fraction toward zero: 2.7 is 27000 units and gives 2, while -0.5
    // gives 0 and not -1.
    return v->units() / Money::Scale;
}

// Supplies the checks, the key and the SQL of one band, while FrmCadastro provides the buttons and
// the read by key. The constructor builds the controls first, then connects their events, and
// loads the grid last because loading writes into fields and labels.
class frmTabLim : public FrmCadastro {
public:
    explicit frmTabLim(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabLim");
        setCodigoAjuda("11511");
        setWindowTitle(LegendaJanela(u("Faixas de Limite de Crédito")));
        defineRegistro({.tabela = "TabLimCred",
                        .chaves = {"Codigo"},
                        .msgExclusao = u("Código do Limite de Crédito não pode ser excluído, há registros associados a ele."),
                        .pontoBloqueioExclusao = true});
        auto* lay = new QGridLayout(this);
        const CamposMontados mc = MontaCampos(
            this, lay, 0,
            {{.nome = "txtValorRef", .rotulo = "Valor da Referência", .largura = 15, .dica = "Informe o valor de referência para o Limite de Crédito.", .tipo = TipoCampo::ValorColuna},
             {.nome = "txtCódigo", .rotulo = "Código", .largura = 1, .dica = "Informe o Código do Limite de Crédito. F2 - Consulta Códigos do Limite de Crédito", .nomeRotulo = "lblCódigo"},
             {.nome = "txtQtdRef", .rotulo = "Quantidade de Referências", .largura = 12, .dica = "Informe o número de referências em base do valor de referência."},
             {.nome = "txtDescrição", .rotulo = "Descrição", .largura = 30, .dica = "Descrição do código de limite de crédito."}});
        int linha = mc.linha;
        // The member pointers have no initial value, so nothing may use a field before this call.
        // The names must match those given to MontaCampos above.
        Liga(mc, &txtValorRef, "txtValorRef", &txtCodigo, "txtCódigo", &txtQtdRef, "txtQtdRef",
             &txtDescricao, "txtDescrição", &lblCodigo, "lblCódigo");
        txtValorRef->setAlignment(Qt::AlignRight);
        txtQtdRef->setAlignment(Qt::AlignRight);
        ChkCalcLimiteCre = new QCheckBox(u("Calcula Limite de Crédito"), this);
        ChkCalcLimiteCre->setObjectName("ChkCalcLimiteCre");
        lay->addWidget(ChkCalcLimiteCre, linha++, 1, 1, 2);
        // The check box is created after the four text fields and would come last in the Tab
        // order; these two calls place it between quantity and description.
        setTabOrder(txtQtdRef, ChkCalcLimiteCre);
        setTabOrder(ChkCalcLimiteCre, txtDescricao);
        lay->addWidget(new QLabel(u("Quantidade Máxima de Referências"), this), 0, 2);
        lblQtdRef = new ui::RotuloValor(this);
        lblQtdRef->setObjectName("lblQtdRef");
        lay->addWidget(lblQtdRef, 0, 3);
        lay->addWidget(new QLabel(u("Limite de Crédito  Até"), this), 2, 2);
        lblLimCredito = new QLabel("0", this);
        lblLimCredito->setObjectName("lblLimCredito");
        lay->addWidget(lblLimCredito, 2, 3);
        grdconsulta = criaGrade(lay, linha++, 4, u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
        // Quantity is taken from hidden column 7 and not from column 1, whose text carries
        // thousands marks: 1500 stands there as 1.500.
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCodigo},
                                        {.coluna = 4, .controle = txtDescricao},
                                        {.coluna = 7, .controle = txtQtdRef},
                                        {.coluna = 3, .controle = ChkCalcLimiteCre, .como = Celula::Marca}});
        const int fim = criaBotoes(lay, linha,
                                   {.dicaIncluir = "Incluir um novo código de limite de Crédito no cadastro",
                                    .dicaAlterar = "Alterar os dados do código do limite de Crédito no cadastro",
                                    .dicaExcluir = "Excluir o código de limite de Crédito",
                                    .porLinha = 5});
        criaComentario(lay, fim, 4);
        txtValorRef->setText("1");
        txtQtdRef->setText("0");
        // With reference 1 the highest quantity is 9000000000. These starting values remain only
        // while the table is empty, because carregaGrade below replaces them with stored data.
        lblQtdRef->setText(maximoReferencias(Money::fromInteger(1), false));

        aoEnter(txtValorRef, [this] { return verificaReferencia(); });
        aoEnter(txtCodigo, [this] { return verificaCodigo(); });
        aoEnter(txtQtdRef, [this] { return verificaQuantidade(); });
        aoEnter(txtDescricao, [this] {
            FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
            return true;
        });
        connect(txtValorRef, &QLineEdit::editingFinished, this, [this] {
            // Shown in the Brazilian form, as the amounts beside it.
            if (const auto v = leValor(txtValorRef->text())) txtValorRef->setText(v->toBr(2));
        });
        // Drops sign and fraction on leaving the field, so -5 becomes 5. Unreadable text is left
        // as typed for verificaQuantidade to refuse.
        connect(txtQtdRef, &QLineEdit::editingFinished, this, [this] {
            if (const auto n = leInteiro(txtQtdRef->text())) txtQtdRef->setText(QString::number(qAbs(*n)));
        });
        TiraAspasAoSair({txtDescricao});
        aoF2(txtCodigo, [this] {
            db::Params p;
            AbrePicker(txtCodigo, "frmGridAll", u("Selecione um código de limite de Crédito"),
                       ListaPorTexto("SELECT Codigo AS Codigo, Descricao AS Nome FROM TabLimCred", "Codigo", p), p);
        });
        // Listens to focus changes of the whole application and picks out two fields. Entering the
        // reference reloads the grid and so restores the stored amount; entering the code starts a
        // new choice, with buttons disabled and the label back in its normal colour. Passing this
        // as context ends the connection when the form is destroyed.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            // Disabling the buttons during a write may move the focus here: the
            // reference being written must not be replaced meanwhile.
            if (agora == txtValorRef && !gravando_) carregaGrade();
            else if (agora == txtCodigo) {
                DesabilitaBotoesCadastro(this);
                DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
            }
        });
        // A column goes to ordem_, which picks the sort key for it; a row goes to
        // escolheLinhaGrade.
        LigaGrade(
            grdconsulta, this, [this](int c) { ordem_.ordena(*grdconsulta, c); },
            [this](int r) { escolheLinhaGrade(r); });
        DesabilitaBotoesCadastro(this);
        carregaGrade();
    }

    // Zero is accepted and leaves the maximum quantity blank. Unreadable, negative or above
    // 9000000000.99 is refused before the label is recomputed, so the label keeps the last valid
    // result.
    bool verificaReferencia() {
        const std::optional<Money> v = leValor(txtValorRef->text());
        if (!v || v->isNegative() || *v > ReferenciaMaxima)
            return Aviso(u("Valor de referência para o Limite de crédito inválido."), txtValorRef);
        lblQtdRef->setText(maximoReferencias(*v, false));
        avanca(txtCodigo);
        return true;
    }

    // Normalises the code before reading, so the key searched is the one that chave and escreve
    // later use. The red label marks a code whose read went through; a failed read leaves colour
    // and focus alone.
    bool verificaCodigo() {
        if (txtCodigo->text().trimmed().isEmpty())
            return Aviso(u("Código inválido, não pode estar em branco."), txtCodigo);
        txtCodigo->setText(AjustaLargura(SemAspas(txtCodigo->text()), 1));
        if (!leChave("SELECT * FROM TabLimCred WHERE Codigo = ?", {txtCodigo->text()})) return false;
        DefineCorTexto(lblCodigo, Vermelho);
        avanca(txtQtdRef);
        return true;
    }

    // Checks the count and the resulting limit together. With reference 100.00, 90000000 gives
    // exactly 9000000000.00 and passes, while 90000001 is refused. The limit label changes only
    // for an accepted product.
    bool verificaQuantidade() {
        const std::optional<qint64> n = leInteiro(txtQtdRef->text());
        // An unreadable reference counts as zero here, which makes the product zero. valida avoids
        // this case by running verificaReferencia first.
        const Money referencia = leValor(txtValorRef->text()).value_or(Money());
        bool valido = n && *n >= 0 && *n <= 9000000000LL;
        if (valido) {
            // Count and reference can each be in range while their product is too large for Money,
            // so the multiplication itself has to be guarded.
            try {
                const Money limite = referencia.multipliedBy(*n);
                valido = limite <= LimiteMaximo;
                if (valido) lblLimCredito->setText(limite.toBr(2));
            } catch (const std::exception&) {
                valido = false; // beyond any amount: beyond the limit too
            }
        }
        if (!valido) return Aviso(u("Número de referências inválido. Corrija e tente novamente."), txtQtdRef);
        avanca(txtDescricao);
        return true;
    }

protected:
    // The order matters: the quantity check multiplies by the reference, which must already be
    // valid. The first refusal stops the rest, and nothing is written.
    bool valida() override {
        if (!verificaReferencia() || !verificaCodigo() || !verificaQuantidade()) return false;
        // Done last, on the field itself, because escreve stores the field's text as it stands.
        txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 30));
        return true;
    }

    // Uses the same width as escreve, so the row looked up and the row written have the same key.
    db::Params chave() const override { return {AjustaLargura(txtCodigo->text(), 1)}; }

    void escreve(Operacao op) override {
        const QString codigo = AjustaLargura(txtCodigo->text(), 1);
        // valida has already refused unreadable text, so the fallback to zero here and in the next
        // line only serves to unwrap the optional.
        const Money referencia = leValor(txtValorRef->text()).value_or(Money());
        const qint64 quantidade = leInteiro(txtQtdRef->text()).value_or(0);
        const QString calcula = ChkCalcLimiteCre->isChecked() ? "S" : "N";
        const QDate hoje = HojeServidor();
        switch (op) {
        case Operacao::Inclusao:
            banco().execute("INSERT INTO TabLimCred (Codigo, Descricao, QtdReferencias, Referencia, CalcLimiteCre, "
                            "Matricula, DataAtual) VALUES (?, ?, ?, ?, ?, ?, ?)",
                            {codigo, txtDescricao->text(), quantidade, referencia, calcula, sessao().UsuarioMatricula,
                             hoje});
            break;
        case Operacao::Alteracao:
            // The first statement changes this band alone, the second has no WHERE. Raising the
            // reference from 100 to 120 takes a band of 50 references from 5000 to 6000, although
            // that band's own date and registration stay as they were.
            banco().execute("UPDATE TabLimCred SET Descricao = ?, QtdReferencias = ?, CalcLimiteCre = ?, DataAtual = ?, "
                            "Matricula = ? WHERE Codigo = ?",
                            {txtDescricao->text(), quantidade, calcula, hoje, sessao().UsuarioMatricula, codigo});
            // The reference is one for every band.
            banco().execute("UPDATE TabLimCred SET Referencia = ?", {referencia});
            break;
        case Operacao::Exclusao:
            banco().execute("DELETE FROM TabLimCred WHERE Codigo = ?", {codigo});
            break;
        }
    }

    // The flag is set before the base class acts, since the base may move the focus to the
    // reference field and the reload would then overwrite the typed amount.
    void preparaGravacao(Operacao op) override {
        gravando_ = true;
        FrmCadastro::preparaGravacao(op);
    }

    // Ignores both arguments, so a failed write also clears the flag and reloads the stored data.
    // If the flag stayed set, entering the reference field would no longer refresh it.
    void aposGravar(Operacao, bool) override {
        gravando_ = false;
        carregaGrade();
        txtCodigo->setFocus();
    }

    // Uses the same path as Enter on the code, including the red label and the move to the
    // quantity.
    void mostraAtual() override { verificaCodigo(); }

    // The quantity is zeroed before carregaGrade because the reload computes the limit label from
    // that field. The reference of 1 survives only with an empty table; otherwise the reload puts
    // the stored one in its place.
    void limpa() override {
        DesabilitaBotoesCadastro(this);
        txtValorRef->setText("1");
        lblQtdRef->setText(maximoReferencias(Money::fromInteger(1), false));
        txtCodigo->clear();
        txtDescricao->clear();
        txtQtdRef->setText("0");
        lblLimCredito->setText("0");
        ChkCalcLimiteCre->setChecked(false);
        carregaGrade();
        txtValorRef->setFocus();
    }

private:
    // 9000000000.99 / reference: its whole part, or rounded with thousands marks.
    static QString maximoReferencias(const Money& referencia, bool formatado) {
        // A zero reference sets no bound and would divide by zero, so the label stays blank.
        if (referencia.isZero()) return QString();
        const Money q = ReferenciaMaxima.dividedBy(referencia, Rounding::TowardZero);
        // Reference 7 divides to 1285714285.8557, which gives 1285714285 here; the formatted
        // branch below rounds the same quotient to 1.285.714.286.
        if (!formatado) return QString::number(q.units() / Money::Scale);
        return ReferenciaMaxima.dividedBy(referencia).rounded(0).toBr(0);
    }

    // Fills the form from a record and recomputes both labels from that record's own reference,
    // not from the one on screen: 50 references of 120.00 show a limit of 6.000,00.
    void mostraLinha(const db::Recordset& rs) override {
        txtCodigo->setText(rs["Codigo"].toString());
        txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
        const qint64 quantidade = rs["QtdReferencias"].toInt();
        const Money referencia = rs["Referencia"].toMoney();
        txtQtdRef->setText(QString::number(quantidade));
        txtValorRef->setText(referencia.toBr(2));
        lblQtdRef->setText(maximoReferencias(referencia, true));
        lblLimCredito->setText(referencia.multipliedBy(quantidade).toBr(2));
        ChkCalcLimiteCre->setChecked(rs["CalcLimiteCre"].toString() == "S");
    }

    void carregaGrade() {
        // Of the ten columns, seven have a heading; 7 to 9 are the hidden copies.
        const bool seguiu = CarregaGrade(this, 10,
                                         {{u("Código")}, {u("Nº de Referências"), 6}, {u("Limite de Crédito"), 6}, {"Calcula Limite", 4}, {u("Descrição")}, {u("Matrícula")}, {"Data Atual.", 4}},
                                         [&](LoteLinhas& lote) {
                                             db::Recordset rs = banco().snapshot("SELECT * FROM TabLimCred ORDER BY Codigo");
                                             // With no rows, reference and labels keep what they
                                             // show.
                                             if (!rs.eof()) {
                                                 Money referencia = rs["Referencia"].toMoney();
                                                 // The field never receives less than 1 from here: a
                                                 // stored 0.50 shows as 1.00. The row limits below
                                                 // still multiply the stored value.
                                                 if (referencia < Money::fromInteger(1)) referencia = Money::fromInteger(1);
                                                 txtValorRef->setText(referencia.toBr(2));
                                                 lblQtdRef->setText(maximoReferencias(referencia, false));
                                                 // The label follows the reloaded reference using the
                                                 // quantity now in its field; unreadable text counts
                                                 // as zero.
                                                 lblLimCredito->setText(referencia.multipliedBy(leInteiro(txtQtdRef->text()).value_or(0)).toBr(2));
                                             }
                                             for (; !rs.eof(); rs.moveNext()) {
                                                 const qint64 q = rs["QtdReferencias"].toInt();
                                                 const Money limite = rs["Referencia"].toMoney().multipliedBy(q);
                                                 const QDate data = rs["DataAtual"].toDate();
                                                 lote.novaLinha();
                                                 lote.celula(0, 1, rs["Codigo"].toString());
                                                 lote.celula(1, 7, Money::fromInteger(q).toBr(0));
                                                 lote.celula(2, 7, limite.toBr(2));
                                                 lote.celula(3, 4, rs["CalcLimiteCre"].toString());
                                                 lote.celula(4, 1, SemBrancosFinais(rs["Descricao"].toString()));
                                                 lote.celula(5, 1, SemBrancosFinais(rs["Matricula"].toString()));
                                                 lote.celula(6, 4, data.toString("dd/MM/yyyy"));
                                                 // Sort copies for columns 1, 2 and 6: digits without
                                                 // thousands marks, and the date with the year first
                                                 // so that a later day compares greater. An invalid
                                                 // date gives an empty text.
                                                 lote.texto(7, QString::number(q));
                                                 lote.texto(8, limite.toPlain(2));
                                                 lote.texto(9, data.toString("yyyyMMdd"));
                                             }
                                         });
        // When the load did not go through, the grid is not finished either.
        if (!seguiu) return;
        // Zero width hides the copies but leaves their text readable for sorting and row
        // selection.
        for (int c = 7; c < 10; ++c) grdconsulta->setColWidth(c, 0);
        TerminaGrade(*grdconsulta, 7, 4);
    }

    void escolheLinhaGrade(int r) {
        if (!mostraLinhaGrade(r)) return;
        // The limit is the reference amount times the row's count: no cell holds it.
        const Money referencia = leValor(txtValorRef->text()).value_or(Money());
        // Column 1 would not do here: toLongLong rejects a text such as 1.500 and returns 0.
        // Column 7 holds 1500.
        lblLimCredito->setText(referencia.multipliedBy(grdconsulta->textMatrix(r, 7).toLongLong()).toBr(2));
        // The grid only holds copies, so the band is read again by its key, unless the code field
        // is disabled.
        if (txtCodigo->isEnabled()) verificaCodigo();
    }

    QLineEdit *txtValorRef, *txtCodigo, *txtQtdRef, *txtDescricao;
    QLabel *lblCodigo, *lblQtdRef, *lblLimCredito;
    QCheckBox* ChkCalcLimiteCre;
    FlexGrid* grdconsulta;
    // Quantity, limit and date sort by their hidden plain twins, the other way round at the same turn.
    OrdemGrade ordem_{{{},
                       {OrdemPor::Numero, 7, true},
                       {OrdemPor::Numero, 8, true},
                       {},
                       {},
                       {},
                       {OrdemPor::Data, 9, true}}};
    // True from preparaGravacao until aposGravar; read only by the focus handler.
    bool gravando_ = false;
};

const RegisterForm<frmTabLim> registraLim("frmTabLim");

} // namespace

} // namespace zeko::registers
