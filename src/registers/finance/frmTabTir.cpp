// "Tabela de impostos sobre Comissões": the company's brackets of income tax
// withheld on commissions, per commission type, each with its limits, the
// percentage withheld and a deduction. Every bracket is checked by itself: the
// brackets of a type need not follow each other.
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/CodigoCadastrado.h"
#include "common/ui/Copiador.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/Comissoes.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace comissoes;

// An amount column of a row as the fields and the grid show it.
Money ValorLido(const db::Recordset& rs, const char* coluna) {
    // A text that Money cannot parse becomes a default Money instead of an error, so one bad
    // column doesn't keep a row from being shown.
    return Money::parse(rs[coluna].toString()).value_or(Money());
}

// A bracket is reached in three steps, each needing the one before: verificaTipo accepts the type,
// PesquisaFaixa the number and loads its row, verificaValores the amounts. Enter walks through
// them one by one, and valida runs all three again before escreve writes.
class frmTabTir : public ui::FrmCadastro {
public:
    explicit frmTabTir(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabTir");
        setCodigoAjuda("114102");
        setWindowTitle(ui::LegendaJanela(u("Tabela de impostos sobre Comissões")));
        // The values returned by .chave must follow the order of .chaves: company, type, bracket.
        // They are read from the fields at each call, so they follow what is typed.
        defineRegistro({.tabela = "TABELAIR",
                        .chaves = {"CodigoEmp", "TipoComissao", "Faixa"},
                        .chave = [this] { return db::Params{sessao().EmpresaCodigo, tipo(), faixa()}; },
                        .mostraAtual = [this] { PesquisaFaixa(); },
                        .aposGravar =
                            [this](ui::Operacao, bool) {
                                // Reloaded explicitly, although entering the type field reloads
                                // too: focusChanged is emitted only when the focus really moves,
                                // and it may already be there.
                                CarregaGradeFaixas();
                                txtTipoComissao->setFocus();
                            },
                        .msgExclusao = u("Faixa não pode ser excluída, há registros associados a ela")});
        auto* lay = new QGridLayout(this);
        const ui::CamposMontados c = ui::MontaCampos(
            this, lay, 0,
            {{.nome = "txtTipoComissao", .rotulo = "Tipo de Comissão", .largura = 1, .dica = "Código do Tipo de Comissão. F2 - Consulta Tipos de Comissão", .nomeRotulo = "lblTipoComissao"},
             {.nome = "txtFaixa", .rotulo = "Faixa", .largura = 2, .dica = "Número da Faixa (de 01 a 99). F2 - Consulta faixas", .nomeRotulo = "lblFaixa"},
             {.nome = "txtLimiteInferior", .rotulo = "Limite Inferior", .largura = 15, .dica = "Valor inicial de aplicação da faixa de retenção de imposto", .tipo = ui::TipoCampo::Valor},
             {.nome = "txtLimiteSuperior", .rotulo = "Limite Superior", .largura = 15, .dica = "Valor final de aplicação da faixa de retenção de imposto", .tipo = ui::TipoCampo::Valor},
             {.nome = "txtPercentual", .rotulo = "%Retido", .largura = 13, .dica = "Informe o percentual de retenção de imposto para esta faixa de retenção", .tipo = ui::TipoCampo::Valor},
             {.nome = "txtDedução", .rotulo = "Dedução", .largura = 15, .dica = "Informe o valor de dedução da base de cálculo de imposto para esta faixa de retenção", .tipo = ui::TipoCampo::Valor}});
        // The strings are the object names given to MontaCampos above; a name changed in one place
        // must change in the other.
        ui::Liga(c, &txtTipoComissao, "txtTipoComissao", &txtFaixa, "txtFaixa", &lblTipoComissao, "lblTipoComissao",
                 &lblFaixa, "lblFaixa");
        // This order is relied on throughout: the index is cast to CampoFaixa and back, and it
        // matches the column order in escreve, mostraLinha and the grid. Lower limit is 0, upper
        // limit 1, percentage 2, deduction 3.
        valores_ = {c.texto("txtLimiteInferior"), c.texto("txtLimiteSuperior"), c.texto("txtPercentual"),
                    c.texto("txtDedução")};
        lblDescTipoComissao = ui::CriaRotulo(this, "lblDescTipoComissao", "");
        lay->addWidget(lblDescTipoComissao, 0, 2, 1, 2);
        grdconsulta = criaGrade(lay, c.linha, 4,
                                u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
        // The amounts as listed ("2.826,65"), which their fields read back.
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtTipoComissao},
                                        {.coluna = 1, .controle = txtFaixa},
                                        {.coluna = 2, .controle = valores_[0]},
                                        {.coluna = 3, .controle = valores_[1]},
                                        {.coluna = 4, .controle = valores_[2]},
                                        {.coluna = 5, .controle = valores_[3]},
                                        {.coluna = 6, .controle = lblDescTipoComissao}});
        // criaBotoes gives the row after the buttons, so fim - 1 is the last row of buttons, where
        // the copy button joins them, and fim takes the comment line.
        const int fim = criaBotoes(lay, c.linha + 1,
                                   {.dicaIncluir = "Incluir uma nova faixa de impostos no cadastro",
                                    .dicaAlterar = "Alterar os dados de uma Faixa de impostos no cadastro",
                                    .dicaExcluir = "Excluir os dados de uma faixa de impostos do cadastro",
                                    .navegacao = true,
                                    .porLinha = 4});
        auto* cmdCopia = ui::CriaBotao(this, "cmdCopia", "&Copiar");
        lay->addWidget(cmdCopia, fim - 1, 3);
        connect(cmdCopia, &QPushButton::clicked, this,
                [this] { ui::AbreCopiador(this, "TABELAIR", u("TABELA DE IMPOSTOS SOBRE COMISSÃO")); });
        criaComentario(lay, fim, 4);
        // The first action goes to the previous bracket and the second to the next; the flag is
        // the "anterior" of navegaFaixa.
        navegacaoPropria([this] { navegaFaixa(true); }, [this] { navegaFaixa(false); });

        aoEnter(txtTipoComissao, [this] { return verificaTipo(); });
        aoEnter(txtFaixa, [this] { return PesquisaFaixa(); });
        // Enter on an amount checks only as far as that field, so amounts not yet typed are not
        // complained about. A refused amount stops the move; the last one goes on to the recording
        // buttons.
        for (int i = 0; i < valores_.size(); ++i) {
            QLineEdit* e = valores_[i];
            aoEnterFoca(e, [this, i] {
                if (!verificaValores(CampoFaixa(i))) return;
                if (i + 1 < valores_.size()) valores_[i + 1]->setFocus();
                else avancaParaGravar();
            });
            // Left, a valid amount is shown as the grid shows it; any other text
            // stays, so the check refuses it.
            connect(e, &QLineEdit::editingFinished, this, [e] {
                // An empty result means the text is no amount, and it is left as typed. Setting
                // the text from code doesn't emit editingFinished, so this doesn't call itself.
                if (const auto v = ValorFaixa(e->text())) e->setText(v->toBr(2, true));
            });
        }
        aoF2(txtTipoComissao, [this] {
            ui::AbrePicker(txtTipoComissao, "frmGridAll", {.titulo = u("Selecione um Tipo de Comissão"), .sql = "SELECT ATICO_CODIGO as Codigo, ATICO_DESCRICAO as Nome FROM GRLATICO ORDER BY ATICO_CODIGO ", .ordemTexto = true});
        });
        aoF2(txtFaixa, [this] {
            ui::AbrePicker(txtFaixa, "frmGridAll", u("Selecione uma faixa"),
                           "SELECT DISTINCT FAIXA as Codigo, LimiteInferior as Nome FROM TABELAIR WHERE CodigoEmp = ? "
                           "ORDER BY FAIXA ",
                           {sessao().EmpresaCodigo});
        });
        // The signal belongs to the whole application, so this runs for focus changes in other
        // windows as well and reacts only to its own two fields. With this as the context object,
        // the connection ends with the window.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (agora == txtTipoComissao) entraTipo();
            else if (agora == txtFaixa) {
                // Back on the bracket number, the earlier lookup no longer counts: the buttons go
                // off and the label loses its red until PesquisaFaixa accepts a number again. The
                // type stays accepted.
                ui::DesabilitaBotoesCadastro(this);
                ui::DefineCorTexto(lblFaixa, palette().color(QPalette::ButtonText));
            }
        });
        // A click on a heading sorts through ordem_, which compares amounts by their plain twins;
        // a chosen row goes to escolheLinha.
        ui::LigaGrade(
            grdconsulta, this, [this](int col) { ordem_.ordena(*grdconsulta, col); },
            [this](int r) { escolheLinha(r); });
        ui::DesabilitaBotoesCadastro(this);
        CarregaGradeFaixas();
    }

protected:
    // Back to the state before any key was accepted. The focus comes last; if it moves, it also
    // triggers entraTipo, which reloads the grid.
    void limpa() override {
        ui::DesabilitaBotoesCadastro(this);
        for (QLabel* l : {lblTipoComissao, lblFaixa}) ui::DefineCorTexto(l, palette().color(QPalette::ButtonText));
        txtTipoComissao->clear();
        txtFaixa->clear();
        for (QLineEdit* e : valores_) e->clear();
        lblDescTipoComissao->clear();
        txtTipoComissao->setFocus();
    }

    // The order matters, and the first failure stops the rest: the bracket is looked up under the
    // type, and the amounts are checked last. Deducao is the last amount, so here all four are
    // checked.
    bool valida() override { return verificaTipo() && PesquisaFaixa() && verificaValores(CampoFaixa::Deducao); }

    // Counts on valida having accepted the fields first: the amounts are dereferenced below
    // without a test. An exclusion returns before that, as it needs only the key.
    void escreve(ui::Operacao op) override {
        const db::Params chave{sessao().EmpresaCodigo, tipo(), faixa()};
        if (op == ui::Operacao::Exclusao) {
            banco().execute("DELETE FROM TABELAIR WHERE CodigoEmp = ? AND TipoComissao = ? AND Faixa = ?", chave);
            return;
        }
        db::Params v;
        // Gathered in the order of valores_, which is also the order of the amount columns in both
        // statements below.
        for (QLineEdit* e : valores_) v.push_back(ValorExatoParaColuna(*ValorFaixa(e->text())));
        if (op == ui::Operacao::Inclusao) {
            db::Params p = chave;
            // Key first, then amounts: 3 + 4 values for the seven placeholders of the INSERT.
            p.insert(p.end(), v.begin(), v.end());
            banco().execute("INSERT INTO TABELAIR (CodigoEmp, TipoComissao, Faixa, LimiteInferior, LimiteSuperior, "
                            "Percentual, Deducao) VALUES (?, ?, ?, ?, ?, ?, ?)",
                            p);
        } else {
            // The other way round from the INSERT: the four amounts fill the SET and the three key
            // values the WHERE.
            v.insert(v.end(), chave.begin(), chave.end());
            banco().execute("UPDATE TABELAIR SET LimiteInferior = ?, LimiteSuperior = ?, Percentual = ?, Deducao = ? "
                            "WHERE CodigoEmp = ? AND TipoComissao = ? AND Faixa = ?",
                            v);
        }
    }

    // Fills the key fields as well as the amounts, so the window shows the key exactly as the row
    // holds it.
    void mostraLinha(const db::Recordset& rs) override {
        txtTipoComissao->setText(rs["TipoComissao"].toString());
        txtFaixa->setText(rs["Faixa"].toString());
        const char* colunas[] = {"LimiteInferior", "LimiteSuperior", "Percentual", "Deducao"};
        for (int i = 0; i < 4; ++i) valores_[i]->setText(ValorLido(rs, colunas[i]).toBr(2, true));
    }

private:
    // Reduced to the same form at every use, so lookup, navigation and recording agree on the key
    // even if the field was not yet checked.
    QString tipo() const { return AjustaLargura(SemAspas(txtTipoComissao->text()), 1); }
    // A number that is not valid is passed on as typed, so a key can still be built; refusing it
    // is left to PesquisaFaixa.
    QString faixa() const { return NumeroFaixa(txtFaixa->text()).value_or(txtFaixa->text()); }

    // Entering the type starts the choice of a key over: buttons off, grid read again, neither
    // part of the key marked as accepted.
    void entraTipo() {
        ui::DesabilitaBotoesCadastro(this);
        CarregaGradeFaixas();
        for (QLabel* l : {lblTipoComissao, lblFaixa}) ui::DefineCorTexto(l, palette().color(QPalette::ButtonText));
    }

    // LeCodigoCadastrado reads the field, refuses a blank or unknown code with its own message,
    // and shows the description. On success the focus is moved on from here, so callers don't have
    // to.
    bool verificaTipo() {
        if (!ui::LeCodigoCadastrado(
                {.campo = txtTipoComissao,
                 .descricao = lblDescTipoComissao,
                 .largura = 1,
                 .msgBranco = u("Código de Tipo de Comissão inválido, verifique e corrija"),
                 .msgAusente = u("Código de Tipo de Comissão não cadastrado, verifique e corrija"),
                 .sql = "SELECT ATICO_DESCRICAO FROM GRLATICO WHERE ATICO_CODIGO = ?",
                 .valores = [](const QString& codigo) { return db::Params{codigo}; },
                 .coluna = "ATICO_DESCRICAO"}))
            return false;
        // Red marks a part of the key as accepted; entraTipo and limpa take it back.
        ui::DefineCorTexto(lblTipoComissao, Qt::red);
        avanca(txtFaixa);
        return true;
    }

    // Normalizes the number, then looks the key up through leChave. Since valida also runs this
    // for an inclusion, a true result must not be read as proof that the row exists.
    bool PesquisaFaixa() {
        const auto n = NumeroFaixa(SemAspas(txtFaixa->text()));
        if (!n) return ui::Aviso(u("Número inválido, deve ser maior que 0 e menor que 100"), txtFaixa);
        // Written back before the lookup, so that faixa() and the .chave of defineRegistro see the
        // same number that is searched here.
        txtFaixa->setText(*n);
        if (!leChave("SELECT * FROM TABELAIR WHERE CodigoEmp = ? AND TipoComissao = ? AND Faixa = ?",
                     {sessao().EmpresaCodigo, tipo(), *n}))
            return false;
        ui::DefineCorTexto(lblFaixa, Qt::red);
        avanca(valores_.first());
        return true;
    }

    // All four texts are handed over whatever the limit, and "ate" tells VerificaFaixa which field
    // to stop at. An empty result means no complaint.
    bool verificaValores(CampoFaixa ate) {
        const auto r = VerificaFaixa({valores_[0]->text(), valores_[1]->text(), valores_[2]->text(),
                                      valores_[3]->text()},
                                     ate);
        if (!r) return true;
        // The field named in the result is cast back to its index in valores_, so the focus goes
        // to the amount at fault and not to the one being left.
        return ui::Aviso(r->mensagem, valores_[int(r->campo)]);
    }

    // Type and bracket walked as two columns; past either end, around.
    void navegaFaixa(bool anterior) {
        QString t = tipo(), f = faixa();
        // Steps to the nearest key in the pair (type, bracket): from type B, bracket 02, the next
        // is a higher bracket of B if there is one, otherwise the first bracket of the next type.
        // Going back, both columns sort descending, so in either direction the nearest row comes
        // first, and only that row is used.
        const QString sql = anterior ? "SELECT * FROM TABELAIR WHERE CodigoEmp = ? AND (TipoComissao < ? OR "
                                       "(TipoComissao = ? AND Faixa < ?)) ORDER BY TipoComissao DESC, Faixa DESC"
                                     : "SELECT * FROM TABELAIR WHERE CodigoEmp = ? AND (TipoComissao > ? OR "
                                       "(TipoComissao = ? AND Faixa > ?)) ORDER BY TipoComissao, Faixa";
        db::Recordset rs;
        try {
            // Captures t and f by reference, so the second call below searches from their new
            // values. t is given twice because the type appears twice in the condition.
            auto le = [&] { return banco().snapshot(sql, {sessao().EmpresaCodigo, t, t, f}); };
            rs = le();
            // No row further on: the search is repeated once from beyond the opposite end. Going
            // back, that start is type Z, bracket 99.
            if (rs.eof()) {
                t = anterior ? "Z" : "";
                f = anterior ? "99" : "";
                rs = le();
            }
        } catch (const std::exception& e) {
            MostraErro(e);
            // A failed read is shown and the main window unloaded; the return keeps the code below
            // from using a recordset that was never read.
            DescarregaJanelaPrincipal();
            return;
        }
        // Still nothing after starting over. Forward, the window is cleared; backward, it is left
        // with Z and 99 in the key, no buttons, and the focus on the type.
        if (rs.eof()) {
            if (!anterior) return limpa();
            txtTipoComissao->setText("Z");
            txtFaixa->setText("99");
            ui::DesabilitaBotoesCadastro(this);
            txtTipoComissao->setFocus();
            return;
        }
        // As a row loaded: its type described, its bracket looked up at once.
        txtTipoComissao->setText(rs["TipoComissao"].toString());
        txtFaixa->setText(rs["Faixa"].toString());
        // Has to come after the type field is set, as tipo() reads it from there. A description
        // that is not found shows as blank.
        lblDescTipoComissao->setText(Mostrado(ObtemDescricaoTabelaGeral("TICO", tipo(), "N")).value_or(QString()).trimmed());
        // Reads the row again by its key, so that the amounts, the buttons and the focus end up as
        // they do after typing the bracket.
        PesquisaFaixa();
    }

    // Fills eleven columns: 0 to 6 are the listed ones, and 7 to 10 hold the amounts a second time
    // in plain form, for sorting. The join leaves out brackets whose type is missing from
    // GRLATICO.
    void CarregaGradeFaixas() {
        const QList<ui::TituloGrade> titulos{{"Tipo", 1}, {"Faixa", 4}, {"Limite Inferior", 7}, {"Limite Superior", 7}, {"% Retido", 7}, {u("Dedução"), 7}, {u("Descrição"), 1}, {"", 1}, {"", 1}, {"", 1}, {"", 1}};
        const bool seguiu = ui::CarregaGrade(this, 11, titulos, [&](ui::LoteLinhas& lote) {
            db::Recordset rs = banco().snapshot(
                "SELECT T.TipoComissao, T.Faixa, T.LimiteInferior, T.LimiteSuperior, T.Percentual, T.Deducao, "
                "G.ATICO_DESCRICAO FROM TABELAIR T, GRLATICO G WHERE T.TipoComissao = G.ATICO_CODIGO "
                "AND T.CodigoEmp = ? ORDER BY T.CodigoEmp, T.TipoComissao, T.Faixa",
                {sessao().EmpresaCodigo});
            lote.reserva(rs.recordCount());
            const char* colunas[] = {"LimiteInferior", "LimiteSuperior", "Percentual", "Deducao"};
            for (; !rs.eof(); rs.moveNext()) {
                lote.novaLinha();
                lote.celula(0, 1, rs["TipoComissao"].toString());
                lote.celula(1, 4, rs["Faixa"].toString());
                for (int i = 0; i < 4; ++i) {
                    const Money v = ValorLido(rs, colunas[i]);
                    // Shown form and plain twin, always five columns apart: the lower limit goes
                    // to 2 and 7, the deduction to 5 and 10.
                    lote.celula(2 + i, 7, v.toBr(2, true));
                    lote.texto(7 + i, v.toPlain(2));
                }
                lote.celula(6, 1, SemBrancosFinais(rs["ATICO_DESCRICAO"].toString()));
            }
        });
        // The load did not go through, so the grid is not finished off.
        if (!seguiu) return;
        // 7 is the first of the plain twins and 6 the description, the last listed column; both
        // change if a column is added.
        ui::TerminaGrade(*grdconsulta, 7, 6);
    }

    // A chosen row fills the fields; the bracket lookup that follows reads it.
    void escolheLinha(int r) {
        // The checks run left to right: the row fills the fields first, then a type field that is
        // disabled stops here, and only an accepted type passes the focus to the bracket.
        if (mostraLinhaGrade(r) && txtTipoComissao->isEnabled() && verificaTipo()) txtFaixa->setFocus();
    }

    QLineEdit *txtTipoComissao = nullptr, *txtFaixa = nullptr;
    QLabel *lblTipoComissao = nullptr, *lblFaixa = nullptr, *lblDescTipoComissao = nullptr;
    QList<QLineEdit*> valores_; // lower, upper, percentage, deduction
    ui::FlexGrid* grdconsulta = nullptr;
    // Amounts sort by value on their plain twins five columns to the right,
    // ascending first; the texts descending first.
    static QList<ui::ColunaOrdem> OrdemColunas() {
        // Must agree with CarregaGradeFaixas: seven listed columns, of which 2 to 5 have their
        // twin five further on.
        QList<ui::ColunaOrdem> c = ui::OrdemGrade::ComGemeas(7, 2, 5, 5);
        for (int i = 2; i <= 5; ++i) c[i].invertida = true;
        return c;
    }
    ui::OrdemGrade ordem_{OrdemColunas()};
};

const ui::RegisterForm<frmTabTir> registraTir("frmTabTir");

} // namespace
} // namespace zeko::registers
