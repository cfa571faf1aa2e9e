// "Conta Contábil por Carteira de Cobrança": the ledger account to which the
// receipts of a bank account that come through a collection wallet are posted
// instead of the account's own ledger account. One CONTACCARTEIRA row per
// account and wallet, with the chart it was chosen in, a description and the
// stamps of its last change; the posting of settlements reads it.
#include "common/Bancos.h"
#include "common/Consultas.h"
#include "common/Formatacao.h"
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
#include "registers/finance/BancoDigitado.h"
#include "registers/finance/RegrasBanco.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace zeko::ui;

// Keeps the CONTACCARTEIRA rows of the one account shown in the calling window. The user types a
// wallet or picks a row in the grid, verificaCarteira reads the stored row and settles the chart,
// and verificaContabil checks the ledger account in that chart. Saving goes through valida and
// escreve; returning the focus to the wallet field refreshes the list.
class frmTabBanCCart : public FrmCadastro {
public:
    explicit frmTabBanCCart(QWidget* parent = nullptr) : FrmCadastro(parent), satelite_(this, parent) {
        setObjectName("frmTabBanCCart");
        setCodigoAjuda("1131");
        setWindowTitle(LegendaJanela(u("Conta Contábil por Carteira de Cobrança")));
        // The lambdas read the fields only when they are called, which is why they can be given
        // before the fields exist. The five values of chave must keep the order of chaves; the
        // WHERE clauses and escreve depend on it by position.
        defineRegistro(
            {.tabela = "CONTACCARTEIRA",
             .chaves = {"CodigoEmp", "CodigoBanco", "CodigoAgencia", "CodigoConta", "Carteira"},
             .chave = [this] { return db::Params{empresa(), txtBanco->text(), txtAgencia->text(), txtConta->text(), txtCarteira->text()}; },
             .mostraAtual = [this] { verificaCarteira(); },
             .msgExclusao = u("Informação não pode ser excluída, há registros associados a ela")});
        auto* lay = new QGridLayout(this);
        // The six fields take rows 0 to 5 in this order. Bank, branch and account are read-only
        // because they come from the caller.
        const CamposMontados c = MontaCampos(
            this, lay, 0,
            {{.nome = "txtBanco", .rotulo = "Banco", .largura = 3, .tipo = TipoCampo::Leitura},
             {.nome = "txtAgencia", .rotulo = "Agência", .largura = 10, .tipo = TipoCampo::Leitura},
             {.nome = "txtConta", .rotulo = "Conta", .largura = 12, .tipo = TipoCampo::Leitura},
             {.nome = "txtCobrança", .rotulo = "Carteira de Cobrança", .largura = 2, .dica = "Informe o Código da Carteira de Cobrança. F2 - Consulta Carteiras de Cobrança no Banco."},
             {.nome = "txtContaContabil", .rotulo = "Conta Contábil", .largura = 10, .dica = "Informe a Conta Contábil para a contabilização. F2 - Consulta Conta Contábil"},
             {.nome = "txtDescrição", .rotulo = "Descrição", .largura = 30}});
        // Ties each member to a field by its object name, so these strings must repeat the ones
        // above. The names differ in places: txtCarteira is the field called "txtCobrança" and
        // txtContabil is "txtContaContabil".
        Liga(c, &txtBanco, "txtBanco", &txtAgencia, "txtAgencia", &txtConta, "txtConta", &txtCarteira, "txtCobrança",
             &txtContabil, "txtContaContabil", &txtDescricao, "txtDescrição");
        const char* rotulos[] = {"lblDescBanco", "lblDescAgencia", "lblDescConta", "lblCarteira", "lblNomeConta"};
        QLabel** destinos[] = {&lblDescBanco, &lblDescAgencia, &lblDescConta, &lblCarteira, &lblNomeConta};
        // Label i goes on row i, beside field i, so both arrays must follow the order of the first
        // five fields. The sixth, the description, has no label.
        for (int i = 0; i < 5; ++i) {
            *destinos[i] = new RotuloValor(this);
            (*destinos[i])->setObjectName(rotulos[i]);
            lay->addWidget(*destinos[i], i, 2);
        }
        lay->setColumnStretch(2, 1);
        // Holds the chart of the row being edited. It is a hidden field and not part of the
        // layout, but it is what the ledger account is checked against and what is saved as
        // CodigoPlano.
        txtPlano = new QLineEdit(this);
        txtPlano->setObjectName(u("txtCódigoPlano"));
        txtPlano->hide();
        grdconsulta = criaGrade(lay, c.linha, 3,
                                u("Selecione o registro para alteração, selecione a coluna para ordenação. "
                                  "F2-Copia seleção"));
        // Which grid column feeds which control. The ledger account is taken from column 8, the
        // plain code, because column 2 holds it formatted with the mask and would not do as input.
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCarteira},
                                        {.coluna = 1, .controle = lblCarteira},
                                        {.coluna = 8, .controle = txtContabil},
                                        {.coluna = 3, .controle = lblNomeConta},
                                        {.coluna = 4, .controle = txtDescricao}});
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, c.linha + 2, 0, 1, 3);
        criaComentario(lay, c.linha + 1, 3);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir uma nova Conta Contábil x Carteira de Cobrança ",
                    .dicaAlterar = "Alterar os dados da Conta Contábil x Carteira de Cobrança ",
                    .dicaExcluir = "Excluir uma Conta Contábil x Carteira de Cobrança ",
                    .porLinha = 5});
        setDica(cmdLimpar, QString());
        setDica(cmdFim, QString());
        setDica(txtDescricao, QString());

        // The account's codes and names, as the bank window shows them.
        const QString codigos[] = {satelite_.textoDoChamador({u("txtCódigo")}),
                                   satelite_.textoDoChamador({u("txtAgênciaConta")}),
                                   satelite_.textoDoChamador({u("txtCódigoConta")})};
        // These have to be set before the first preencheGrade, whose query filters by them, and
        // before any use of the key.
        txtBanco->setText(codigos[0]);
        txtAgencia->setText(codigos[1]);
        txtConta->setText(codigos[2]);
        txtPlano->setText(Mostrado(ObtemPlanoAtual()).value_or(QString()));

        aoEnter(txtCarteira, [this] { return verificaCarteira(); });
        aoEnter(txtContabil, [this] { return verificaContabil(); });
        aoF2(txtCarteira, [this] {
            db::Params p;
            AbrePicker(txtCarteira, "frmGridAll", u("Selecione uma Carteira de Cobrança"),
                       ui::ListaCarteiras(empresa(), txtBanco->text(), p), p);
        });
        aoF2(txtContabil, [this] { AbrePicker(txtContabil, "frmBuscaCC"); });
        aoF2(grdconsulta, [this] { CopiaGradeAreaTransferencia(*grdconsulta); });
        ui::TiraAspasAoSair({txtDescricao});
        // Entering the wallet: the stored rows again and the actions wait for a wallet.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (agora != txtCarteira) return;
            DesabilitaBotoesCadastro(this);
            preencheGrade();
        });
        LigaGrade(
            grdconsulta, this, [this](int coluna) { ordem_.ordena(*grdconsulta, coluna); },
            [this](int linha) { escolhe(linha); });
        // Starts with seven text columns and changes two. Sorted as text, 01/02/2024 would come
        // before 31/01/2024; column 7 holds the same dates as 20240201 and 20240131, which order
        // correctly as numbers. The ledger account is likewise sorted by its plain code in column
        // 8.
        QList<ColunaOrdem> ordem = OrdemGrade::Textos(7);
        ordem[2] = {OrdemPor::Numero, 8, true};
        ordem[5] = {OrdemPor::Numero, 7, true};
        ordem_.defineColunas(ordem);
        // Done here directly, without waiting for the focus handler: the window is not shown yet,
        // and a widget gets the focus in Qt only once its window is active.
        DesabilitaBotoesCadastro(this);
        preencheGrade();
        txtCarteira->setFocus();
    }

protected:
    QString empresa() const { return sessao().EmpresaCodigo; }

    // Lists the account's rows by wallet. The joins are inner ones, so a row appears only if its
    // wallet is registered for the bank and its ledger account exists in the chart stored with it.
    // The query returns seven columns and the grid has nine; the last two are derived from the
    // date and the ledger account.
    void preencheGrade() {
        PreencheGrade(
            this, *grdconsulta,
            {9,
             {"Carteira", "", u("Conta Contábil"), "", u("Descrição"), "Data Atual.", "Matr. Atual.", "", ""},
             "SELECT CONTACCARTEIRA.Carteira AS CARTEIRA, Carteira.Descricao AS DESCCART, "
             "CONTACCARTEIRA.ContaContabil AS CONTACONTABIL, PLANODETALHE.Descricao AS DESCCC, "
             "CONTACCARTEIRA.Descricao AS DESCRICAO, CONTACCARTEIRA.DataAtual AS DATAATUAL, "
             "CONTACCARTEIRA.CodigoMatricula AS CODIGOMATRICULA FROM CONTACCARTEIRA, Carteira, PLANODETALHE "
             "WHERE CONTACCARTEIRA.CodigoEmp = ? AND CONTACCARTEIRA.CodigoBanco = ? "
             "AND CONTACCARTEIRA.CodigoAgencia = ? AND CONTACCARTEIRA.CodigoConta = ? "
             "AND Carteira.CodigoEmp = CONTACCARTEIRA.CodigoEmp AND Carteira.CodigoBanco = CONTACCARTEIRA.CodigoBanco "
             "AND Carteira.Codigo = CONTACCARTEIRA.Carteira AND PLANODETALHE.CODIGOEMP = CONTACCARTEIRA.CodigoEmp "
             "AND PLANODETALHE.CODIGOPLANO = CONTACCARTEIRA.CodigoPlano "
             "AND PLANODETALHE.CODIGOCONTA = CONTACCARTEIRA.ContaContabil ORDER BY CONTACCARTEIRA.Carteira",
             {empresa(), txtBanco->text(), txtAgencia->text(), txtConta->text()},
             5},
            [](LoteLinhas& lote, const db::Recordset& rs) {
                const QString conta = rs["CONTACONTABIL"].toString();
                const QDate data = rs["DATAATUAL"].toDate();
                lote.celula(0, alinha::Esquerda, rs["CARTEIRA"].toString());
                lote.celula(1, alinha::Esquerda, SemBrancosFinais(rs["DESCCART"].toString()));
                lote.celula(2, alinha::Esquerda, FormataContaMascara(conta));
                lote.celula(3, alinha::Esquerda, SemBrancosFinais(rs["DESCCC"].toString()));
                lote.celula(4, alinha::Esquerda, SemBrancosFinais(rs["DESCRICAO"].toString()));
                // An invalid date leaves this cell and its sorting twin in column 7 blank, so the
                // two always agree.
                lote.celula(5, alinha::Centro, data.isValid() ? data.toString("dd/MM/yyyy") : QString());
                lote.celula(6, alinha::Esquerda, SemBrancosFinais(rs["CODIGOMATRICULA"].toString()));
                // The year comes first so that numeric order is date order; column 5 is sorted by
                // this one.
                lote.texto(7, data.isValid() ? data.toString("yyyyMMdd") : QString());
                // The account without the mask, used for sorting and to fill the field when the
                // row is chosen.
                lote.texto(8, SemBrancosFinais(conta));
            },
            [this] {
                // With only the heading row left, no record was found, and a blank row is added
                // under it.
                if (grdconsulta->rows() == 1) grdconsulta->setRows(2);
                else TerminaGrade(*grdconsulta, 7, 6);
            });
    }

    // A listed row: its fields, then the wallet confirmed as by Enter.
    void escolhe(int linha) {
        // If the row could not be shown, nothing is looked up and the wallet field stays as it is.
        if (mostraLinhaGrade(linha)) verificaCarteira();
    }

    // Serves Enter, the choice of a row and the validation before saving. It returns true only
    // when the wallet is registered for the bank and the stored row could be searched for; whether
    // that row exists does not matter, as a wallet without one is a candidate for inclusion.
    bool verificaCarteira() {
        lblCarteira->clear();
        if (txtCarteira->text().trimmed().isEmpty())
            return Aviso(u("Carteira de Cobrança inválida. Não pode ser brancos"), txtCarteira);
        // The code is normalised in the field before the searches, because both ExisteCarteira and
        // the key of the row read it from there.
        txtCarteira->setText(bancos::CodigoCarteira(txtCarteira->text(), true));
        switch (Mostrado(ExisteCarteira(empresa(), txtBanco->text(), txtCarteira->text()))) {
        case Resposta::Falha: return false;
        case Resposta::Nao: return Aviso(u("Carteira de Cobrança não cadastrada. Verifique e corrija"), txtCarteira);
        case Resposta::Sim: break;
        }
        // A description that can't be read only leaves the label blank; the check goes on.
        lblCarteira->setText(Mostrado(ObtemDescricaoCarteira(empresa(), txtBanco->text(), txtCarteira->text())).value_or(QString()));
        const std::optional<bool> existe = leChave("SELECT * FROM CONTACCARTEIRA WHERE CodigoEmp = ? AND CodigoBanco = ? "
                                                   "AND CodigoAgencia = ? AND CodigoConta = ? AND Carteira = ?",
                                                   chave());
        // No value means that the read failed, which is different from false, a search that worked
        // and found no row.
        if (!existe) return false;
        // A wallet without a row is written in the company's current chart.
        if (!*existe && !validando()) txtPlano->setText(Mostrado(ObtemPlanoAtual()).value_or(QString()));
        avanca(txtContabil);
        return true;
    }

    // Checks the ledger account in the chart held by txtPlano, so verificaCarteira must run first:
    // that is where a wallet without a row gets the current chart. The two messages cover a
    // malformed code and an account that can't be used.
    bool verificaContabil() {
        if (!ConfereContaContabil(
                txtContabil, lblNomeConta, empresa(), txtPlano->text(),
                u("Código inválido, deve ser numérico e ter 10 posições."),
                u("Conta Contábil não existe, grau inválido ou foi desativada. Verifique e corrija.")))
            return false;
        avanca(txtDescricao);
        return true;
    }

    // Fills the controls from a stored row. The chart must be set before the last lookup, since
    // the name of the ledger account is searched in the chart of the row, which may not be the
    // current one.
    void mostraLinha(const db::Recordset& rs) override {
        txtCarteira->setText(rs["Carteira"].toString());
        txtContabil->setText(rs["ContaContabil"].toString());
        txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
        const QString plano = rs["CodigoPlano"].toString();
        // A row written before the chart was kept is read in the current one.
        txtPlano->setText(plano.trimmed().isEmpty() ? Mostrado(ObtemPlanoAtual()).value_or(QString()) : plano);
        lblCarteira->setText(Mostrado(ObtemDescricaoCarteira(empresa(), txtBanco->text(), txtCarteira->text())).value_or(QString()));
        // The code is brought to ten positions for the search, the same width that escreve gives
        // it when saving.
        lblNomeConta->setText(SemBrancosFinais(
            Mostrado(ObtemDescricaoConta(empresa(), txtPlano->text(), AjustaLargura(txtContabil->text(), 10))).value_or(QString())));
    }

    // The wallet is checked before the ledger account, and a refused wallet ends the validation
    // there, so one message appears at a time. The description has no check of its own; it loses
    // its quotes and is fitted to the 30 positions of the field.
    bool valida() override {
        txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 30));
        return verificaCarteira() && verificaContabil();
    }

    // The key k holds company, bank, branch, account and wallet, in this order. The INSERT wants
    // it before the values and the UPDATE after them, to match the WHERE at its end.
    void escreve(Operacao op) override {
        const db::Params k = chave();
        const QString onde = " WHERE CodigoEmp = ? AND CodigoBanco = ? AND CodigoAgencia = ? AND CodigoConta = ? "
                             "AND Carteira = ?";
        // Exclusion leaves early, as it needs neither the date nor the ledger account.
        if (op == Operacao::Exclusao) {
            banco().execute("DELETE FROM CONTACCARTEIRA" + onde, k);
            return;
        }
        // The day comes from HojeServidor and is stamped, with the user's registration, on
        // inclusion and on change alike; DataAtual therefore tells of the last write and not of
        // the creation.
        const QDate hoje = HojeServidor();
        const QString contabil = AjustaLargura(txtContabil->text(), 10);
        if (op == Operacao::Inclusao) {
            banco().execute("INSERT INTO CONTACCARTEIRA (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, Carteira, "
                            "CodigoPlano, ContaContabil, Descricao, DataAtual, CodigoMatricula) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {k[0], k[1], k[2], k[3], k[4], txtPlano->text(), contabil, txtDescricao->text(), hoje,
                             sessao().UsuarioMatricula});
            return;
        }
        banco().execute("UPDATE CONTACCARTEIRA SET CodigoPlano = ?, ContaContabil = ?, Descricao = ?, DataAtual = ?, "
                        "CodigoMatricula = ?" +
                            onde,
                        {txtPlano->text(), contabil, txtDescricao->text(), hoje, sessao().UsuarioMatricula, k[0], k[1],
                         k[2], k[3], k[4]});
    }

    // After a change the wallet is confirmed again (entering it lists the rows).
    void aposGravar(Operacao, bool) override {
        // Setting the focus on a field that already has it changes nothing in Qt, and the focus
        // handler would not run. Clearing it first guarantees a real arrival, which disables the
        // actions and reads the list again, now with the change just saved.
        txtCarteira->clearFocus();
        txtCarteira->setFocus();
    }

    // Bank, branch and account are kept, since they say whose rows are listed. The chart goes back
    // to the current one because the row shown before may have brought another.
    void limpa() override {
        for (QLineEdit* e : {txtCarteira, txtContabil, txtDescricao}) e->clear();
        lblCarteira->clear();
        lblNomeConta->clear();
        txtPlano->setText(Mostrado(ObtemPlanoAtual()).value_or(QString()));
        esqueceCarregada();
        txtCarteira->clearFocus();
        txtCarteira->setFocus();
    }

private:
    // Constructed in the initialiser list, before the constructor's body uses it to read the codes
    // from the calling window.
    Satelite satelite_;
    QLineEdit *txtBanco, *txtAgencia, *txtConta, *txtCarteira, *txtContabil, *txtDescricao, *txtPlano;
    QLabel *lblDescBanco, *lblDescAgencia, *lblDescConta, *lblCarteira, *lblNomeConta;
    FlexGrid* grdconsulta;
    // A member and not a local of the constructor, because the grid's column callback uses it for
    // as long as the form exists.
    OrdemGrade ordem_;
};

// Constructed at program start, it makes the form available under this name; code that opens the
// window by name must use the same text.
const RegisterForm<frmTabBanCCart> registro("frmTabBanCCart");

} // namespace
} // namespace zeko::registers
