// "Feriados Bancários": the company's bank holidays, one Feriado row per date,
// which the suite's modules read as non-working days. Dates are bound; the walk
// goes date by date and wraps round between 01/01/1980 and 31/12/2999.
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Alinhamento.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/PreencheGrade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/ui/Copiador.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace zeko::ui;

// Keeps the bank holidays of the company in session, with the date as key and the name as the one
// value that can be altered. verificaData() turns the typed date into data_, and the lookups and
// writes take their key from data_, not from the field. Putting the focus on the date is what
// restarts the cycle: the focus handler disables the buttons, clears the red label and reloads the
// grid. Saving, clearing and walking therefore all end in recomeca(), which forces that focus
// change.
const QDate Inicio(1980, 1, 1);
const QDate Fim(2999, 12, 31);

class frmTabFer : public FrmCadastro {
public:
    explicit frmTabFer(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabFer");
        setCodigoAjuda("114111");
        setWindowTitle(LegendaJanela(u("Feriados Bancários")));
        // The key is built from data_, so it is current only after verificaData() or mostraLinha()
        // has run. No grid reload is needed in aposGravar, since recomeca() brings it about
        // through the focus.
        defineRegistro({.tabela = "Feriado",
                        .chaves = {"CodigoEmp", "Feriado"},
                        .chave = [this] { return db::Params{empresa(), data_}; },
                        .mostraAtual = [this] { verificaData(); },
                        .aposGravar = [this](Operacao, bool) { recomeca(); }});
        auto* lay = new QGridLayout(this);
        const CamposMontados c = MontaCampos(
            this, lay, 0,
            {{.nome = "txtCódigo", .rotulo = "Feriado", .dica = "Data do Feriado Bancário, F2 para Consultar os Feriados, F3 para Consultar o Calendário", .tipo = TipoCampo::Data, .nomeRotulo = "lblCódigo"},
             {.nome = "txtNome", .rotulo = "Nome do feriado", .largura = 30, .dica = "Nome do feriado (até 20 caracteres)"}});
        Liga(c, &txtCodigo, "txtCódigo", &txtNome, "txtNome", &lblCodigo, "lblCódigo");
        lay->setColumnStretch(2, 1);
        grdconsulta = criaGrade(lay, c.linha, 3,
                                u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
        // Grid column 0 feeds the date and column 1 the name. Column 2, the sort value, has no
        // field.
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCodigo}, {.coluna = 1, .controle = txtNome}});
        criaComentario(lay, c.linha + 1, 3);
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, c.linha + 2, 0, 1, 3);
        const int linha = criaBotoes(botoes, 0,
                                     {.dicaIncluir = "Incluir um novo Feriado no cadastro",
                                      .dicaAlterar = "Alterar a descrição de um Feriado no cadastro",
                                      .dicaExcluir = "Excluir um Feriado do cadastro",
                                      .navegacao = true,
                                      .porLinha = 4});
        cmdCopia = BarraBotoes(this, botoes, linha)("cmdCopia", "&Copiar");
        // The first action walks to the previous holiday, the second to the next.
        navegacaoPropria([this] { anda(true); }, [this] { anda(false); });

        aoEnter(txtCodigo, [this] { return verificaData(); });
        // Enter on the name moves towards the save without checking it; valida() refuses a blank
        // name.
        aoEnterFoca(txtNome, [this] { avancaParaGravar(); });
        ui::TiraAspasAoSair({txtNome});
        aoF2(txtCodigo, [this] {
            // The date is turned into text for display but ordered by the real column, so
            // 15/01/2024 comes before 01/02/2024; ordering by the text would reverse them.
            AbrePicker(txtCodigo, "frmGridAll", u("Selecione um Feriado"),
                       "SELECT TO_CHAR(Feriado, 'DD/MM/YYYY') AS CODIGO, Descricao AS NOME FROM Feriado "
                       "WHERE CodigoEmp = ? ORDER BY CodigoEmp, Feriado",
                       {empresa()});
        });
        aoF2(grdconsulta, [this] { CopiaGradeAreaTransferencia(*grdconsulta); });
        connect(cmdCopia, &QPushButton::clicked, this, [this] { AbreCopiador(this, "FERIADO", "TABELA DE FERIADOS"); });
        // Entering the date: the list again, and the actions wait for a date.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            // The signal reports focus changes in the whole application, so everything except the
            // arrival at this form's date field is ignored.
            if (agora != txtCodigo) return;
            DesabilitaBotoesCadastro(this);
            DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
            carregaGrade();
        });
        LigaGrade(
            grdconsulta, this, [this](int coluna) { ordem_.ordena(*grdconsulta, coluna); },
            [this](int linha) { escolhe(linha); });
        // The date oldest first at its first click, the name descending.
        ordem_.defineColunas({{OrdemPor::Numero, 2, true}, {OrdemPor::Texto}});
        DesabilitaBotoesCadastro(this);
        carregaGrade();
        txtCodigo->setFocus();
    }

protected:
    // F3 opens the calendar when pressed on the date field, and returning true marks the key as
    // handled. Other keys, and F3 elsewhere, go on to the base class.
    bool teclaPrevia(QKeyEvent* e, QWidget* controle) override {
        if (e->key() == Qt::Key_F3 && controle == txtCodigo) {
            EscolheData(txtCodigo);
            txtCodigo->setFocus();
            return true;
        }
        return FrmCadastro::teclaPrevia(e, controle);
    }

    QString empresa() const { return sessao().EmpresaCodigo; }

    // Lists the newest holiday first. There are three columns but two headings: the third holds
    // the date as yyyyMMdd, so that 25/12/2024 sorts as 20241225 and not by its day.
    void carregaGrade() {
        PreencheGrade(
            this, *grdconsulta,
            {3,
             {"Data", u("Descrição")},
             "SELECT Feriado, Descricao FROM Feriado WHERE CodigoEmp = ? ORDER BY Feriado DESC",
             {empresa()},
             0},
            [](LoteLinhas& lote, const db::Recordset& rs) {
                const QDate d = rs["Feriado"].toDate();
                lote.celula(0, alinha::Esquerda, DataBarras(d));
                lote.celula(1, alinha::Esquerda, SemBrancosFinais(rs["Descricao"].toString()));
                lote.texto(2, d.toString("yyyyMMdd"));
            },
            [this] { TerminaGrade(*grdconsulta, 2, 1); });
    }

    // A picked row goes through the same check as a typed date, which sets data_ and looks the
    // record up again.
    void escolhe(int linha) {
        if (mostraLinhaGrade(linha)) verificaData();
    }

    // The typed date: refused blank or invalid, else written back whole and looked up.
    bool verificaData() {
        // Blank is tested before the format so that it gets its own message.
        if (DigitosCampo(txtCodigo).isEmpty()) return Aviso(u("Data inválida, não pode estar em branco"), txtCodigo);
        const QDate d = LeDataDigitada(DigitosCampo(txtCodigo));
        if (!d.isValid()) return Aviso(u("Data inválida, formato incorreto"), txtCodigo);
        txtCodigo->setText(DataDigitos(d));
        // This must come before chave(), which reads data_; otherwise the lookup would use the
        // previous date.
        data_ = d;
        if (!leChave("SELECT * FROM Feriado WHERE CodigoEmp = ? AND Feriado = ?", chave())) return false;
        // Red marks a date that has been looked up, until the focus returns to the field and the
        // handler restores the normal colour.
        DefineCorTexto(lblCodigo, Qt::red);
        avanca(txtNome);
        return true;
    }

    void mostraLinha(const db::Recordset& rs) override {
        // The key follows the row on display, so a holiday reached by walking does not leave the
        // earlier date in data_.
        data_ = rs["Feriado"].toDate();
        txtCodigo->setText(DataDigitos(data_));
        txtNome->setText(SemBrancosFinais(rs["Descricao"].toString()));
    }

    bool valida() override {
        if (!verificaData()) return false;
        // The name is brought to 30 characters first, so the blank test trims it: padding does not
        // count as a name.
        txtNome->setText(AjustaLargura(SemAspas(txtNome->text()), 30));
        if (txtNome->text().trimmed().isEmpty())
            return Aviso(u("Nome do feriado inválido, não pode estar em branco"), txtNome);
        return true;
    }

    void escreve(Operacao op) override {
        // k[0] is the company and k[1] the date. The UPDATE changes the description alone, so
        // typing another date addresses another row and does not move the holiday.
        const db::Params k = chave();
        if (op == Operacao::Exclusao)
            banco().execute("DELETE FROM Feriado WHERE CodigoEmp = ? AND Feriado = ?", k);
        else if (op == Operacao::Inclusao)
            banco().execute("INSERT INTO Feriado (CodigoEmp, Feriado, Descricao) VALUES (?, ?, ?)",
                            {k[0], k[1], AjustaLargura(txtNome->text(), 30)});
        else
            banco().execute("UPDATE Feriado SET Descricao = ? WHERE CodigoEmp = ? AND Feriado = ?",
                            {AjustaLargura(txtNome->text(), 30), k[0], k[1]});
    }

    // After a write the fields stay; the date waits to be confirmed again.
    void recomeca() {
        // If the date already had the focus, setFocus() alone would cause no focus change and the
        // handler would neither reload the grid nor disable the buttons. Dropping the focus first
        // makes it run.
        txtCodigo->clearFocus();
        txtCodigo->setFocus();
    }

    void limpa() override {
        txtCodigo->clear();
        txtNome->clear();
        esqueceCarregada();
        recomeca();
    }

    // The neighbouring holiday, wrapping round between the two limits.
    void anda(bool anterior) {
        // An empty field starts from the lower limit. Going forward this finds the first holiday;
        // going back nothing is earlier, so the search wraps to the upper limit and finds the
        // last.
        QDate d = Inicio;
        if (!DigitosCampo(txtCodigo).isEmpty()) {
            d = LeDataDigitada(DigitosCampo(txtCodigo));
            if (!d.isValid()) {
                Aviso(u("Data inválida, formato incorreto"), txtCodigo);
                return;
            }
        }
        // The strict comparison leaves out the date on screen, which would otherwise be found
        // again.
        const QString sql = anterior ? "SELECT * FROM Feriado WHERE CodigoEmp = ? AND Feriado < ? "
                                       "ORDER BY CodigoEmp, Feriado DESC"
                                     : "SELECT * FROM Feriado WHERE CodigoEmp = ? AND Feriado > ? "
                                       "ORDER BY CodigoEmp, Feriado";
        try {
            db::Recordset rs = banco().snapshot(sql, {empresa(), d});
            // With holidays on 01/01/2024 and 25/12/2024, a step forward from the second finds
            // nothing, restarts at 01/01/1980 and shows the first. If the company has no holidays,
            // the second query is empty too and the field keeps the limit date.
            if (rs.eof()) {
                d = anterior ? Fim : Inicio;
                txtCodigo->setText(DataDigitos(d));
                rs = banco().snapshot(sql, {empresa(), d});
            }
            if (!rs.eof()) mostraLinha(rs);
        } catch (const std::exception& e) {
            // A failure that FalhaLeitura() reports as true ends the walk here, before the focus
            // is moved; otherwise the date is restarted as usual.
            if (FalhaLeitura(e)) return;
        }
        recomeca();
    }

private:
    QLineEdit *txtCodigo, *txtNome;
    QLabel* lblCodigo;
    QPushButton* cmdCopia;
    FlexGrid* grdconsulta;
    OrdemGrade ordem_;
    // The date used as key, null until a date is accepted or a row is shown. Typing in the field
    // does not change it until verificaData() runs.
    QDate data_;
};

const RegisterForm<frmTabFer> registro("frmTabFer");

} // namespace
} // namespace zeko::registers
