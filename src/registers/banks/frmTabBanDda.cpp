// "Informações do Banco para DDA": a bank's last DDA return (sequence, date,
// user). Deleting it also deletes the bank's DDA layout and codes, after the
// user confirms, all in one transaction.
#include "common/Bancos.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/banks/ModBancoDDA.h"
#include "registers/finance/BancoDigitado.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zeko::registers {
namespace {

using namespace zeko::ui;

const QColor Vermelho(Qt::red);
// The join keeps banks that have a row in BancoDDA, which is what F3 offers; F2 offers the banks
// of ListaBancos. The one placeholder is the company.
const QString SqlBancosDDA = "SELECT Banco.Codigo AS CODIGO, Banco.Nome AS NOME FROM Banco, BancoDDA WHERE "
                             "Banco.CodigoEmp = ? AND Banco.CodigoEmp = BancoDDA.CodigoEmp AND Banco.Codigo = "
                             "BancoDDA.CodigoBanco ORDER BY Banco.Codigo";

// defineRegistro hands the table, the key and the reading of the current record to FrmCadastro.
// This class adds the checks, the SQL for each operation and the clearing afterwards. The red bank
// label shows that the bank has been accepted, and it goes back to normal when the cursor returns
// to that field.
class frmTabBanDda : public FrmCadastro {
public:
    explicit frmTabBanDda(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabBanDda");
        setWindowTitle(LegendaJanela(u("Informações para DDA")));
        // The key order, company then bank, is the order of the values in chave and of k[0] and
        // k[1] in escreve. The lambdas read txtBanco when they are called, so they can be set up
        // before Liga fills that pointer.
        defineRegistro({.tabela = "BancoDDA",
                        .chaves = {"CodigoEmp", "CodigoBanco"},
                        .chave = [this] { return db::Params{empresa(), txtBanco->text()}; },
                        .mostraAtual = [this] { verificaBanco(); },
                        .msgExclusao = u("Registro não pode ser excluído, há registros associados a ele")});
        auto* lay = new QGridLayout(this);
        const CamposMontados c = MontaCampos(
            this, lay, 0,
            {{.nome = "txtBanco", .rotulo = "Banco", .largura = 3, .dica = "Informe o Código do Banco. F2 - Consulta Bancos. F3 - Consulta Bancos com DDA", .nomeRotulo = "lblBanco"},
             {.nome = "txtSeqRetornoDDA", .rotulo = "Seq. Ult. Retorno", .largura = 7, .dica = "Número do ultimo retorno do arquivo DDA. Só altere se necessario."},
             {.nome = "lblData", .rotulo = "Data", .largura = 10, .tipo = TipoCampo::Leitura},
             {.nome = "lblMatricula", .rotulo = "Matrícula", .largura = 15, .tipo = TipoCampo::Leitura}});
        Liga(c, &txtBanco, "txtBanco", &txtSeq, "txtSeqRetornoDDA");
        lblData = c.texto("lblData");
        lblMatricula = c.texto("lblMatricula");
        lblBanco = findChild<QLabel*>("lblBanco");
        lblNomeBanco = new RotuloValor(this);
        lblNomeBanco->setObjectName("lblNomeBanco");
        lay->addWidget(lblNomeBanco, 0, 2);
        lay->setColumnStretch(2, 1);
        criaComentario(lay, criaBotoes(lay, c.linha, {.dicaIncluir = "Incluir Banco para DDA", .dicaAlterar = "Alterar os dados do Banco para DDA", .dicaExcluir = "Excluir os dados DDA para o Banco", .porLinha = 5}),
                       3);
        aoEnter(txtBanco, [this] { return verificaBanco(); });
        aoEnter(txtSeq, [this] {
            if (!verificaSequencia()) return false;
            avancaParaGravar();
            return true;
        });
        aoF2(txtBanco, [this] {
            db::Params p;
            AbrePicker(txtBanco, "frmGridAll", "Selecione um Banco", ui::ListaBancos(empresa(), p), p);
        });
        // The signal belongs to the whole application, so changes of focus elsewhere arrive too
        // and are dropped by the first test. Passing this as the context ends the connection when
        // the window is destroyed.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (agora != txtBanco) return;
            // Back in the bank field the key may change, so the buttons offered for the earlier
            // bank are withdrawn until the new one has been checked.
            DesabilitaBotoesCadastro(this);
            DefineCorTexto(lblBanco, CorNormal);
        });
        limpa();
    }

protected:
    QString empresa() const { return sessao().EmpresaCodigo; }

    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override {
        if (evento->key() == Qt::Key_F3) {
            if (controle == txtBanco)
                AbrePicker(controle, "frmGridAll",
                           {.titulo = "Selecione um Banco", .sql = SqlBancosDDA, .parametros = {empresa()}, .ordemTexto = true});
            return true;
        }
        return FrmCadastro::teclaPrevia(evento, controle);
    }

    // Checks the bank, reads its row and, when both succeed, marks the label red and goes on to
    // the sequence. The old name is cleared first, so a refused bank does not stay beside the name
    // of the one before. The date and the registration are left alone while validando() holds.
    bool verificaBanco() {
        lblNomeBanco->clear();
        if (!validando()) {
            lblData->clear();
            lblMatricula->clear();
        }
        if (!VerificaBancoDigitado(txtBanco, lblNomeBanco, u("Banco inválido. Não pode estar em branco.")))
            return false;
        if (!leChave("SELECT * FROM BancoDDA WHERE CodigoEmp = ? AND CodigoBanco = ?", chave()))
            return false;
        DefineCorTexto(lblBanco, Vermelho);
        avanca(txtSeq);
        return true;
    }

    bool verificaSequencia() {
        const QString t = txtSeq->text().trimmed();
        // The length is tested before the conversion, and a text that is too long or not numeric
        // becomes 0, which the next line refuses. "12345678" is refused in this way, while
        // "0000123" is accepted and rewritten as "123".
        const qint64 n = t.size() <= 7 && SoNumeros(t) ? t.toLongLong() : 0;
        // limpa puts "0" in the field, and 0 is refused here, so a new record needs a sequence
        // typed in.
        if (n < 1 || n > 9999999) return Aviso(u("Número inválido. Corrija e tente novamente."), txtSeq);
        txtSeq->setText(QString::number(n));
        return true;
    }

    void mostraLinha(const db::Recordset& rs) override {
        txtBanco->setText(rs["CodigoBanco"].toString());
        txtSeq->setText(QString::number(rs["SeqRetorno"].toInt()));
        const QDate d = rs["DataRetorno"].toDate();
        // A bank without a valid return date shows a blank field.
        lblData->setText(d.isValid() ? d.toString("dd/MM/yyyy") : QString());
        lblMatricula->setText(rs["MatrRetorno"].toString());
    }

    // The bank goes first, and when it is refused the sequence is not looked at, so the user gets
    // one message at a time.
    bool valida() override { return verificaBanco() && verificaSequencia(); }

    void escreve(Operacao op) override {
        const db::Params k = chave();
        switch (op) {
        case Operacao::Inclusao:
            // A new record is stamped with the server's date and the user who is logged in.
            banco().execute("INSERT INTO BancoDDA (CodigoEmp, CodigoBanco, SeqRetorno, DataRetorno, MatrRetorno) "
                            "VALUES (?, ?, ?, ?, ?)",
                            {k[0], k[1], txtSeq->text().toLongLong(), HojeServidor(), sessao().UsuarioMatricula});
            return;
        case Operacao::Alteracao:
            // Changes the sequence alone; the date and the user keep the values of the row, so the
            // screen does not show this change as a new return.
            banco().execute("UPDATE BancoDDA SET SeqRetorno = ? WHERE CodigoEmp = ? AND CodigoBanco = ?",
                            {txtSeq->text().toLongLong(), k[0], k[1]});
            return;
        case Operacao::Exclusao:
            // The question appears only if records hang on the bank. Any answer other than Yes
            // leaves before the deletion, with nothing written.
            if (ContaRegistrosDDA(banco(), empresa(), txtBanco->text()) > 0 &&
                msgBox(u("Existem regsitros para DDA associados a este banco. \n\rDeseja prosseguir com a exclusão?"),
                       MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!"), 2) != MsgResult::Yes)
                return;
            ExcluiBancoDDA(banco(), empresa(), txtBanco->text());
            return;
        }
    }

    void aposGravar(Operacao op, bool gravou) override {
        FrmCadastro::aposGravar(op, gravou);
        // Runs after the base class has finished and whether or not the write succeeded, so the
        // window goes back to an empty bank field in both cases.
        limpa();
    }

    // Also the last step of the constructor, since it needs the widgets in place. esqueceCarregada
    // drops the record read earlier, so the emptied fields are not tied to it any more.
    void limpa() override {
        DesabilitaBotoesCadastro(this);
        DefineCorTexto(lblBanco, CorNormal);
        txtBanco->clear();
        txtSeq->setText("0");
        for (QLabel* l : {lblNomeBanco}) l->clear();
        lblData->clear();
        lblMatricula->clear();
        esqueceCarregada();
        txtBanco->setFocus();
    }

private:
    // lblData and lblMatricula are read-only line edits in spite of their prefix; MontaCampos
    // builds them as fields of type Leitura.
    QLineEdit *txtBanco, *txtSeq, *lblData, *lblMatricula;
    QLabel *lblBanco, *lblNomeBanco;
};

const RegisterForm<frmTabBanDda> registro("frmTabBanDda");

} // namespace
} // namespace zeko::registers
