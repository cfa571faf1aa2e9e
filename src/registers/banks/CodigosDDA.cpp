// The DDA codes of a bank: wallets, movement types and situations, one register
// for the three tables. A code that a DDA return row carries stays.
#include "common/Bancos.h"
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
#include "common/ui/Copiador.h"
#include "platform/ui/Messages.h"
#include "registers/finance/BancoDigitado.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace zeko::ui;

// Label colour of a bank or code that has passed its check; the focus handler and limpa() put
// CorNormal back.
const QColor Vermelho(Qt::red);

// What differs between the three windows. The entries are filled by position, so a new field has
// to be added at the same place in each of the constants below. `tabela` and `colunaRetorno` are
// joined into the SQL as they stand, not bound as parameters: they must stay fixed identifiers and
// never come from typed text.
struct DefCodigoDDA {
    const char* nome;
    const char* titulo;
    const char* funcao;
    const char* tabela;
    // Length of the code, used for the field and for the padding: with 3, a typed "A" is looked up
    // and stored as "A" and two spaces.
    int largura;
    const char* ultimo; // the code of the walk's wrap below bank "999"
    // Column of RETORNOD that is compared with the code before a delete.
    const char* colunaRetorno;
    const char* msgUsado;
    const char* msgBranco;
    const char* tituloPicker;
    const char* chaveCopia;
    const char* tituloCopia;
    const char* dicaCodigo;
    const char* dicaDescricao;
    const char* dicaIncluir;
    const char* dicaAlterar;
    const char* dicaExcluir;
    const char* dicaGrade;
};

const DefCodigoDDA Carteira{"frmTabCarDDA", "Códigos de Carteira para DDA", "1134", "CarteiraDDA", 3, "ZZZ",
                            "CodigoCarteira", "Carteira não pode ser excluída, há registros associados a ela.",
                            "Código de Carteira inválido, não pode estar em branco.", "Selecione um Código de Carteira",
                            "CARTEIRADDA", "CARTEIRA PARA DDA", "Código da Carteira. F2 - Consulta Carteiras",
                            "Descrição da Carteira.", "Incluir uma nova Carteira para DDA",
                            "Alterar os dados de um código de Carteira para DDA.", "Excluir um código de Carteira para DDA.",
                            "Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção"};
const DefCodigoDDA Movimento{
    "frmTabMovDDA", "Códigos de Movimento para DDA", "1135", "CODMOVDDA", 2, "ZZ", "CodigoOCORRENCIA",
    "Código de Movimento não pode ser excluído, há registros associados.",
    "Código de Movimento inválido, não pode estar em branco.", "Selecione um Código de Movimento", "CODMOVDDA",
    "COD. DE MOVIMENTO PARA DDA", "Código de Movimento. F2 - Consulta Código de Movimento",
    "Descrição do Código de Movimento.", "Incluir um novo Código de Movimento para DDA",
    "Alterar os dados de um código de Movimento para DDA.", "Excluir um código de Movimento para DDA.",
    "Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"};
const DefCodigoDDA Situacao{
    "frmTabSitDDA", "Códigos de Situação para DDA", "1136", "CODSITDDA", 2, "ZZ", "SITUACAO",
    "Código de Situação não pode ser excluído, há registros associados.",
    "Código de Situação inválido, não pode estar em branco.", "Selecione um Código de Situação", "CODSITDDA",
    "COD. DE SITUAÇÃO PARA DDA", "Código de Situação. F2 - Consulta Código de Situação",
    "Descrição do Código de Situação.", "Incluir um novo Código de Situação para DDA",
    "Alterar os dados de um código de Situação para DDA.", "Excluir um código de Situação para DDA.",
    "Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"};

// One window class for the three tables, driven by its DefCodigoDDA. Enter checks the bank, then
// the code, which loads the record, then the description leads on to the write. FrmCadastro calls
// back into valida(), escreve() and aposGravar() for a write, and the grid lists the codes of the
// bank now in the field.
class CodigosDDA : public FrmCadastro {
public:
    CodigosDDA(const DefCodigoDDA& def, QWidget* parent) : FrmCadastro(parent), def_(def) {
        setObjectName(u(def.nome));
        setCodigoAjuda(u(def.funcao));
        setWindowTitle(LegendaJanela(u(def.titulo)));
        // `chave` gives its values in the order of `chaves`: company, bank, code. The queries
        // below that bind chave() rely on this same order. It reads the fields at each call, so
        // they must already hold the padded code.
        defineRegistro({.tabela = u(def.tabela),
                        .chaves = {"CodigoEmp", "CodigoBanco", "Codigo"},
                        .chave = [this] { return db::Params{empresa(), txtBanco->text(), txtCodigo->text()}; },
                        .mostraAtual = [this] { verificaCodigo(); },
                        .msgExclusao = u("Registro não pode ser excluído, há registros associados a ele")});
        auto* lay = new QGridLayout(this);
        const CamposMontados c =
            MontaCampos(this, lay, 0,
                        {{.nome = "txtBanco", .rotulo = "Banco", .largura = 3, .dica = "Informe o Código do Banco. F2 - Consulta Bancos ", .nomeRotulo = "lblBanco"},
                         {.nome = "txtCódigo", .rotulo = "Código", .largura = def.largura, .dica = def.dicaCodigo, .nomeRotulo = "lblCódigo"},
                         {.nome = "txtDescrição", .rotulo = "Descrição", .largura = 30, .dica = def.dicaDescricao}});
        Liga(c, &txtBanco, "txtBanco", &txtCodigo, "txtCódigo", &txtDescricao, "txtDescrição");
        // The labels are found by the names given to MontaCampos above, so this has to come after
        // it.
        lblBanco = findChild<QLabel*>("lblBanco");
        lblCodigo = findChild<QLabel*>(u("lblCódigo"));
        lblNomeBanco = new RotuloValor(this);
        lblNomeBanco->setObjectName("lblNomeBanco");
        lay->addWidget(lblNomeBanco, 0, 2);
        lay->setColumnStretch(2, 1);
        grdconsulta = criaGrade(lay, c.linha, 3, u(def.dicaGrade));
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCodigo}, {.coluna = 1, .controle = txtDescricao}});
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, c.linha + 2, 0, 1, 3);
        criaComentario(lay, c.linha + 1, 3);
        // The result is the grid row where the copy button goes, below the register's own buttons.
        const int fim = criaBotoes(botoes, 0, {.dicaIncluir = def.dicaIncluir, .dicaAlterar = def.dicaAlterar, .dicaExcluir = def.dicaExcluir, .navegacao = true, .porLinha = 4});
        auto* cmdCopia = CriaBotao(this, "cmdCopia", "&Copiar");
        botoes->addWidget(cmdCopia, fim, 0);
        connect(cmdCopia, &QPushButton::clicked, this, [this] { copia(); });
        // The first function walks back, the second forward; both cross from one bank into the
        // next.
        navegacaoPropria([this] { navegaCodigos(true); }, [this] { navegaCodigos(false); });

        aoEnter(txtBanco, [this] { return verificaBanco(); });
        aoEnter(txtCodigo, [this] { return verificaCodigo(); });
        aoEnter(txtDescricao, [this] {
            avancaParaGravar();
            return true;
        });
        ui::TiraAspasAoSair({txtDescricao});
        aoF2(txtBanco, [this] {
            db::Params p;
            AbrePicker(txtBanco, "frmGridAll", "Selecione um Banco", ui::ListaBancos(empresa(), p), p);
        });
        aoF2(txtCodigo, [this] {
            AbrePicker(txtCodigo, "frmGridAll", u(def_.tituloPicker),
                       QString("SELECT Codigo AS Codigo, Descricao AS Nome FROM ") + def_.tabela +
                           " WHERE CodigoEmp = ? AND CodigoBanco = ? ORDER BY Codigo",
                       {empresa(), txtBanco->text()});
        });
        aoF2(grdconsulta, [this] { CopiaGradeAreaTransferencia(*grdconsulta); });
        // Coming back to the bank or the code starts the entry again: the buttons are disabled and
        // the grid is filled for the bank now typed. Going back to the code keeps the bank's label
        // red, since the bank is still the checked one; going back to the bank resets both labels.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (agora != txtBanco && agora != txtCodigo) return;
            DesabilitaBotoesCadastro(this);
            preencheGrade();
            if (agora == txtBanco) DefineCorTexto(lblBanco, CorNormal);
            DefineCorTexto(lblCodigo, CorNormal);
        });
        LigaGrade(
            grdconsulta, this, [this](int coluna) { ordem_.ordena(*grdconsulta, coluna); },
            [this](int linha) { escolhe(linha); });
        QList<ColunaOrdem> ordem = OrdemGrade::Textos(4);
        // The date column is ordered by column 4, which holds the same date as yyyyMMdd. As shown
        // text, 02/01/2025 would come before 31/12/2024; as numbers, 20241231 comes before
        // 20250102.
        ordem[2] = {OrdemPor::Numero, 4, true};
        ordem_.defineColunas(ordem);
        DesabilitaBotoesCadastro(this);
        preencheGrade();
        txtBanco->setFocus();
    }

protected:
    QString empresa() const { return sessao().EmpresaCodigo; }

    // Reads the codes of the typed bank into five columns: four with headings, and the fifth with
    // the date as a sort key. An empty or unknown bank matches no code and leaves the grid without
    // data.
    void preencheGrade() {
        PreencheGrade(
            this, *grdconsulta,
            {5,
             {u("Código"), u("Descrição"), u("Ult. Alteração"), ""},
             QString("SELECT Codigo, Descricao, DataAtual, CodigoMatricula FROM ") + def_.tabela +
                 " WHERE CodigoEmp = ? AND CodigoBanco = ? ORDER BY 1",
             {empresa(), txtBanco->text()},
             2},
            [](LoteLinhas& lote, const db::Recordset& rs) {
                // A row without a valid date gets an empty text both in the shown column and in
                // its sort key.
                const QDate data = rs["DataAtual"].toDate();
                lote.celula(0, alinha::Esquerda, rs["Codigo"].toString());
                lote.celula(1, alinha::Esquerda, SemBrancosFinais(rs["Descricao"].toString()));
                lote.celula(2, alinha::Centro, data.isValid() ? data.toString("dd/MM/yyyy") : QString());
                lote.celula(3, alinha::Esquerda, SemBrancosFinais(rs["CodigoMatricula"].toString()));
                lote.texto(4, data.isValid() ? data.toString("yyyyMMdd") : QString());
            },
            [this] {
                // Only the heading row is there when nothing was found; one blank row is then kept
                // under it.
                if (grdconsulta->rows() == 1) grdconsulta->setRows(2);
                else TerminaGrade(*grdconsulta, 4, 1);
            });
    }

    void escolhe(int linha) {
        // The row's cells go to the code and description fields first, as defineGradeCampos set
        // them up; verificaCodigo then reads the record by that code, and is skipped when the row
        // gave none.
        if (mostraLinhaGrade(linha)) verificaCodigo();
    }

    bool verificaBanco() {
        if (!VerificaBancoDigitado(txtBanco, lblNomeBanco, u("Banco inválido. Não pode estar em branco.")))
            return false;
        DefineCorTexto(lblBanco, Vermelho);
        avanca(txtCodigo);
        return true;
    }

    bool verificaCodigo() {
        // Blank is tested before the padding, which would turn an empty code into spaces.
        if (txtCodigo->text().trimmed().isEmpty()) return Aviso(u(def_.msgBranco), txtCodigo);
        // The code is compared and stored at its full width, so "1" in a table of width 2 becomes
        // "1" and one space. Without it the lookup and the insert could use different keys for the
        // same code. leftJustified only adds spaces; it does not cut a longer text.
        txtCodigo->setText(SemAspas(txtCodigo->text()).leftJustified(def_.largura, ' '));
        if (!leChave(QString("SELECT * FROM ") + def_.tabela + " WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?",
                     chave()))
            return false;
        DefineCorTexto(lblCodigo, Vermelho);
        avanca(txtDescricao);
        return true;
    }

    // Serves both a record read by its key and one reached by navegaCodigos. The code keeps its
    // trailing spaces because it goes back into chave(); the description loses them for editing.
    void mostraLinha(const db::Recordset& rs) override {
        txtBanco->setText(rs["CodigoBanco"].toString());
        txtCodigo->setText(rs["Codigo"].toString());
        txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
    }

    bool valida() override {
        // Both checks run again, as the fields may have changed since Enter was pressed in them;
        // the second also pads the code that escreve() takes as key.
        if (!verificaBanco() || !verificaCodigo()) return false;
        txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 30));
        // Trimmed for the test, so that a description of spaces alone is refused too.
        if (txtDescricao->text().trimmed().isEmpty())
            return Aviso(u("Descrição inválida, não pode ser brancos"), txtDescricao);
        return true;
    }

    // Writes one operation under the key now in the fields. The placeholders are positional, so
    // the key values come first in the insert and last in the update, after the new values.
    void escreve(Operacao op) override {
        const db::Params k = chave();
        const QString onde = " WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?";
        const QString tabela = def_.tabela;
        if (op == Operacao::Exclusao) {
            // The key serves here unchanged, because the conditions name company, bank and code in
            // that order. For the wallets the last one reads CodigoCarteira = ?. One matching
            // return row is enough to stop the delete with `msgUsado`.
            db::Recordset rs = banco().snapshot(QString("SELECT COUNT(*) AS TITULOS FROM RETORNOD WHERE CodigoEmp = ? "
                                                        "AND BancoLAYOUT = ? AND ") +
                                                    def_.colunaRetorno + " = ?",
                                                k);
            if (!rs.eof() && rs["TITULOS"].toInt() > 0) {
                msgBox(u(def_.msgUsado), MsgButtons::Ok, MsgIcon::Exclamation);
                return;
            }
            banco().execute("DELETE FROM " + tabela + onde, k);
            return;
        }
        const QDate hoje = HojeServidor();
        if (op == Operacao::Inclusao) {
            banco().execute("INSERT INTO " + tabela +
                                " (CodigoEmp, CodigoBanco, Codigo, Descricao, DataAtual, CodigoMatricula) "
                                "VALUES (?, ?, ?, ?, ?, ?)",
                            {k[0], k[1], k[2], txtDescricao->text(), hoje, sessao().UsuarioMatricula});
            return;
        }
        // The key columns are not updated: a code is renamed only by deleting it and including
        // another.
        banco().execute("UPDATE " + tabela + " SET Descricao = ?, DataAtual = ?, CodigoMatricula = ?" + onde,
                        {txtDescricao->text(), hoje, sessao().UsuarioMatricula, k[0], k[1], k[2]});
    }

    // After a write the code is entered again: the grid shows the rows as they are.
    void aposGravar(Operacao op, bool gravou) override {
        FrmCadastro::aposGravar(op, gravou);
        // setFocus on a control that already has the focus changes nothing. Clearing it first
        // makes focusChanged fire, and its handler disables the buttons and fills the grid again.
        txtCodigo->clearFocus();
        txtCodigo->setFocus();
    }

    void limpa() override {
        DesabilitaBotoesCadastro(this);
        DefineCorTexto(lblBanco, CorNormal);
        DefineCorTexto(lblCodigo, CorNormal);
        // The fields are emptied before preencheGrade, which reads the bank from its field; the
        // grid then no longer lists the former bank's codes.
        for (QLineEdit* e : {txtBanco, txtCodigo, txtDescricao}) e->clear();
        lblNomeBanco->clear();
        esqueceCarregada();
        preencheGrade();
        txtBanco->clearFocus();
        txtBanco->setFocus();
    }

    // Bank and code joined, past either end once more from the other end.
    void navegaCodigos(bool anterior) {
        // Bank and code are brought to their stored form first, since the comparison below is made
        // on the texts.
        txtBanco->setText(CodigoBancoDigitado(txtBanco->text()));
        txtCodigo->setText(SemAspas(txtCodigo->text()).leftJustified(def_.largura, ' '));
        // The pair is compared bank first, then code: after ("001", "05") comes the next code of
        // 001 or, when there is none, the first code of the next bank that has one. The order
        // follows the direction, so the first row read is the nearest.
        const QString sql = QString("SELECT * FROM ") + def_.tabela + " WHERE CodigoEmp = ? AND (CodigoBanco, Codigo) " +
                            (anterior ? "< (?, ?) ORDER BY CodigoBanco DESC, Codigo DESC"
                                      : "> (?, ?) ORDER BY CodigoBanco, Codigo");
        try {
            db::Recordset rs = banco().snapshot(sql, chave());
            if (rs.eof()) {
                // Past the end, the fields take a start beyond the other end: going forward both
                // are empty, going back they are "999" and "ZZZ" or "ZZ". chave() reads the
                // fields, so they must be set before the same query runs a second time.
                txtBanco->setText(anterior ? "999" : "");
                txtCodigo->setText(anterior ? u(def_.ultimo) : "");
                rs = banco().snapshot(sql, chave());
                // The limit code is no real one, so it is not left in the field when the second
                // read finds nothing either.
                if (rs.eof()) txtCodigo->clear();
                if (rs.eof() && !anterior) txtBanco->clear();
            }
            if (!rs.eof()) mostraCarregada([&] { mostraLinha(rs); });
        } catch (const std::exception& e) {
            // A failed read ends here, before the bank name and the focus are touched.
            FalhaLeitura(e);
            return;
        }
        lblNomeBanco->setText(
            SemBrancosFinais(Mostrado(ObtemDescricaoBanco(empresa(), txtBanco->text(), "N")).value_or(QString())));
        // Focus cleared and set again, as after a write: the walk may have entered another bank,
        // and the focus handler lists that bank's codes.
        txtCodigo->clearFocus();
        txtCodigo->setFocus();
    }

    void copia() { ui::AbreCopiador(this, QString::fromUtf8(def_.chaveCopia), QString::fromUtf8(def_.tituloCopia)); }

private:
    // A reference, not a copy: the definition must live as long as the window, which the constants
    // above do.
    const DefCodigoDDA& def_;
    QLineEdit *txtBanco, *txtCodigo, *txtDescricao;
    QLabel *lblBanco, *lblCodigo, *lblNomeBanco;
    FlexGrid* grdconsulta;
    OrdemGrade ordem_;
};

// RegisterForm builds a window with `new T(parent)` and has no place for a definition, so each
// definition becomes a type of its own whose constructor takes the parent alone.
template <const DefCodigoDDA& D>
class Janela : public CodigosDDA {
public:
    explicit Janela(QWidget* parent = nullptr) : CodigosDDA(D, parent) {}
};

// Registered before main runs. Each name here repeats the `nome` of its definition, which the
// constructor sets as the object name; the two have to stay equal, as FormRegistry::create does
// not replace a name already set.
const RegisterForm<Janela<Carteira>> registraCarteira("frmTabCarDDA");
const RegisterForm<Janela<Movimento>> registraMovimento("frmTabMovDDA");
const RegisterForm<Janela<Situacao>> registraSituacao("frmTabSitDDA");

} // namespace
} // namespace zeko::registers
