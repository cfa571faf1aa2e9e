// The posting window and its run: the checks before the run, the documents an
// origin counts, the last posting dates and the summary of the entries, the
// run under the lock and in one transaction, and the date-column rules.
#include "accounting/common/ContabilFixture.h"

#include "accounting/common/CampoPlano.h"
#include "accounting/posting/ExecucaoContabilizacao.h"
#include "accounting/posting/ResumoContabilizacao.h"
#include "accounting/posting/VerificaContabilizacao.h"
#include "accounting/posting/frmMovCTBClm.h"
#include "common/Dialeto.h"
#include "common/ui/FlexGrid.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::ContabilFixture;

namespace {

// The database starts with company '01', plan '001' in R$ and an import closing date of
// 31/01/2024, so most tests work with a window from 01/02/2024 to 29/02/2024. Changing these seeds
// moves the expected counts and dates of the tests below, including those of the derived fixture.
class ContabilizacaoJanela : public ContabilFixture {
protected:
    // The base SetUp runs first, then the scripted dialogs replace the dialog service, so a button
    // that asks for a file takes its answer from a queue instead of waiting for a user.
    void SetUp() override {
        ContabilFixture::SetUp();
        ui::setDialogService(&dialogos);
        sql("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO UM', 'R$')");
        // This date is the lower bound for an origin that has no entries yet: the tests expect it
        // back as 31/01/2024 23:59:59, so the first day that counts is 01/02/2024.
        sql("INSERT INTO PARAMCONTABIL (CodigoEmp, PLANOATUAL, MESfechamentoImp) VALUES ('01', '001', ?)",
            {QDateTime(QDate(2024, 1, 31), QTime(0, 0))});
        // TED carries Contabiliza 'N', which is what keeps its movement out of the count in the
        // bank test; DP and CPMF are posted types.
        sql("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Contabiliza) VALUES ('01', 'DP', 'DUPLICATA', 'S'), "
            "('01', 'CPMF', 'CPMF', 'S'), ('01', 'TED', 'TED', 'N')");
    }

    // The window is created by its registered name and cast without a check, so the name and the
    // class must agree. The caller owns the window and lets it go at the end of its scope, before
    // TearDown removes the dialog service.
    std::unique_ptr<frmMovCTBClm> abre() {
        std::unique_ptr<frmMovCTBClm> w(static_cast<frmMovCTBClm*>(ui::FormRegistry::create("frmMovCTBClm")));
        w->show();
        return w;
    }
    // The names go through fromUtf8 because some hold accents, such as txtCódigoPlano. findChild
    // gives null for an unknown name and the tests use the result directly, so renaming a control
    // in the form means renaming it here too.
    QLineEdit* campo(QWidget* w, const char* nome) { return w->findChild<QLineEdit*>(QString::fromUtf8(nome)); }
    QLabel* rotulo(QWidget* w, const char* nome) { return w->findChild<QLabel*>(QString::fromUtf8(nome)); }
    QRadioButton* opcao(QWidget* w, const QString& nome) { return w->findChild<QRadioButton*>(nome); }
    // The origins are picked by index: 2 leaves "MB" in the state, 3 reads the dates of "AT" and 9
    // is the free origin whose code is typed in TxtOutro.
    QRadioButton* origem(QWidget* w, int i) { return opcao(w, QString("OptTipo(%1)").arg(i)); }

    // The date is given as yyyyMMdd and stored at midnight. Bank, account, number and value are
    // fixed, so a test varies only what the count looks at: date, document type, manual flag and
    // sign.
    void movimento(const QString& data, const QString& documento, const QString& manual, const QString& sinal = "1") {
        sql("INSERT INTO MovimentoBanco (CodigoEmp, CodigoBanco, CodigoAgencia, CodigoConta, CodigoDocumento, "
            "Numero, DATA, Sinal, Valor, Manual) VALUES ('01', '001', '0001', '123', ?, '1', ?, ?, 10, ?)",
            {documento, QDateTime(QDate::fromString(data, "yyyyMMdd"), QTime(0, 0)), sinal, manual});
    }
    // Puts a row straight into CTBALCON, without a run. The plan defaults to "001" padded to five
    // characters and the date is stored as yyyyMMdd text. The value must be text that Money::parse
    // accepts, because its result is dereferenced at once.
    void pendente(const QString& numero, const QString& origem, const QString& data, const QString& plano = "001  ",
                  const QString& flag = " ", const char* valor = "10", const QString& dc = "D") {
        sql("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL, PLANO_CONTAS, "
            "CONTA_CONTABIL, FLAG_DEB_CRED, ORIGEM_LANC_CONT, VALOR_LANC_CONT, DATA_CAD_LANC, CODIGOEMP, "
            "CODIGOUNIDADE, FLAG_CONT_LOTE) VALUES (?, 'DP', '1', ?, '1110000001', ?, ?, ?, ?, '01', 'U1', ?)",
            {numero, plano, dc, origem, *Money::parse(valor), data, flag});
    }
    // Reading also empties the list, so each call returns only the messages shown since the
    // previous one. The tests call it once after opening the window to drop anything shown while
    // opening.
    QStringList mostrados() {
        QStringList t;
        for (const auto& m : msgs.shown) t << m.text;
        msgs.shown.clear();
        return t;
    }
    // The service points at a member of this fixture, so it is taken out before that member is
    // destroyed; otherwise the global pointer would outlive its object.
    void TearDown() override {
        ui::setDialogService(nullptr);
        ContabilFixture::TearDown();
    }
    // File names queued in fileAnswers are handed out when the window asks for a file, so a test
    // must queue the name before it clicks the button.
    ui::ScriptedDialogs dialogos;
};

// Every refusal of the checks, with its message and nothing else shown.
TEST_F(ContabilizacaoJanela, ChecksRefuseWithTheirMessages) {
    QTemporaryDir dir;
    // One row per refusal: the window is filled from the row and the check must return false. The
    // rows change one thing at a time around a valid base of plan "001", origin 2 and 29/02/2024,
    // or another origin where the rule belongs to it.
    struct Caso {
        const char* nome;
        const char* preparo; // SQL run before the window opens
        QString plano;
        int opcao; // -1: none
        // Typed as ddMMyyyy digits. 31022024 is no real day, and 31012024 is refused because it
        // equals the closing date: the final date must come after the last one, not on it.
        QString data;
        QString sigla;
        // An empty list still means a refusal, only a silent one: a free origin with a code but no
        // file returns false without a message.
        QStringList esperado;
        bool arquivo = false; // an empty posting file chosen in the dialog
    } casos[] = {
        {"blank plan", nullptr, "   ", 2, "29022024", "", {QString::fromUtf8("Código inválido, não pode estar em branco.")}},
        {"unknown plan", nullptr, "9", 2, "29022024", "", {MsgPlanoNaoCadastrado}},
        {"no origin", nullptr, "001", -1, "29022024", "", {MsgNenhumaOrigem}},
        {"invalid date", nullptr, "001", 2, "31022024", "", {MsgDataInvalida}},
        {"today", nullptr, "001", 2, ObtemDataHoraServidor().date().toString("ddMMyyyy"), "", {MsgDataHoje}},
        {"CP without accounts", nullptr, "001", 4, "29022024", "", {QString::fromUtf8("Contas Contábeis para Pagamentos não foram parametrizadas, verifique.")}},
        {"CP with taxes at payment", "INSERT INTO PARAMCTBIMP (CodigoEmp, PerCPAIRRF) VALUES ('01', 'B')", "001", 4, "29022024", "", {QString::fromUtf8("Contas Contábeis para Pagamentos e Impostos Ret. na Fonte não foram parametrizadas, verifique.")}},
        {"CR without accounts", nullptr, "001", 5, "29022024", "", {QString::fromUtf8("Contas Contábeis para Recebimentos não foram parametrizadas, verifique.")}},
        {"PM with taxes at registration", "INSERT INTO PARAMCTBIMP (CodigoEmp, PerCPAINSS) VALUES ('01', 'R')", "001", 0, "29022024", "", {QString::fromUtf8("Contas Contábeis para Impostos Ret. na Fonte não foram parametrizadas, verifique.")}},
        {"RV without accounts", nullptr, "001", 7, "29022024", "", {QString::fromUtf8("Contas Contábeis para Variação Cambial não foram parametrizadas, verifique.")}},
        {"final date on the import closing date", nullptr, "001", 2, "31012024", "", {MsgDataInicial}},
        {"final date on the last posting date",
         "INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, ORIGEM_LANC_CONT, DATA_CAD_LANC, CODIGOEMP, "
         "CODIGOUNIDADE) VALUES ('0000000001', '001  ', 'AT', '20240215', '01', 'U1')",
         "001",
         3,
         "15022024",
         "",
         {MsgDataInicial}},
        {"nothing to post", nullptr, "001", 2, "29022024", "", {MsgSemDocumentosPeriodo}},
        {"blank free origin", nullptr, "001", 9, "29022024", "  ", {MsgSiglaBranca}},
        {"reserved free origin", nullptr, "001", 9, "29022024", "pm", {MsgSiglaInvalida}},
        {"free origin without a file", nullptr, "001", 9, "29022024", "XY", {}},
        {"free origin with an empty file", nullptr, "001", 9, "29022024", "XY", {MsgSemDocumentosPeriodo}, true},
    };
    // Each case opens a new window and clears what its SQL added, so one case's parameters or last
    // posting date cannot decide the result of the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparo) sql(c.preparo);
        auto w = abre();
        mostrados();
        campo(w.get(), "txtCódigoPlano")->setText(c.plano);
        // setChecked does not emit clicked, unlike click(). That is why the case with a file
        // clicks option 9 again below, before it presses the file button: click() does nothing on
        // a disabled button.
        if (c.opcao >= 0) origem(w.get(), c.opcao)->setChecked(true);
        campo(w.get(), "txtFinal")->setText(c.data);
        campo(w.get(), "TxtOutro")->setText(c.sigla);
        if (c.arquivo) {
            const QString nome = dir.filePath("vazio.txt");
            // Opening for writing creates the file, and the temporary QFile closes it at the end
            // of the statement, which leaves a file of zero bytes and so zero documents.
            QFile(nome).open(QIODevice::WriteOnly);
            dialogos.fileAnswers.enqueue(nome);
            origem(w.get(), 9)->click();
            w->findChild<QPushButton*>("cmdbArqLog")->click();
            EXPECT_EQ(campo(w.get(), "txtArqLog")->text(), nome);
        }
        EXPECT_FALSE(w->VerificaContabilizacao());
        EXPECT_EQ(mostrados(), c.esperado);
        // A refused check must not leave an origin in the state, since the run takes its origin
        // from there.
        EXPECT_TRUE(w->estado().origem.isEmpty());
        sql("DELETE FROM PARAMCTBIMP");
        sql("DELETE FROM CTBALCON");
    }
}

// What a check that passes leaves for the run, and the count it shows.
TEST_F(ContabilizacaoJanela, BankMovementsCountedInTheWindow) {
    movimento("20240210", "DP", "S");
    // Generated like the next row, yet counted because its document is CPMF. With the manual DP of
    // 10/02 it makes the 2 expected below.
    movimento("20240211", "CPMF", "N");
    movimento("20240212", "DP", "N");      // generated, not CPMF
    movimento("20240213", "TED", "S");     // document type not posted
    movimento("20240214", "DP", "S", "3"); // never posted
    movimento("20240131", "DP", "S");      // on the import closing date
    movimento("20240301", "DP", "S");      // after the final date
    auto w = abre();
    mostrados();
    origem(w.get(), 2)->setChecked(true);
    campo(w.get(), "txtFinal")->setText("29022024");
    ASSERT_TRUE(w->VerificaContabilizacao());
    EXPECT_EQ(mostrados(), QStringList());
    EXPECT_EQ(rotulo(w.get(), "lblNumDocumentos")->text(), "2");
    EXPECT_EQ(w->estado().origem, "MB");
    EXPECT_EQ(w->estado().plano, "001");
    EXPECT_EQ(w->estado().moedaPlano.trimmed(), "R$");
    // The window ends at the last second of the final date, so movements at any hour of 29/02/2024
    // still belong to it.
    EXPECT_EQ(w->estado().fimJanela, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    // With no MB entries the closing date stands in, taken to the end of its day. The movement of
    // 31/01 at 00:00 is therefore not after it and stays out.
    EXPECT_EQ(w->estado().ultimaData.value("MB"), QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
}

// A free origin passes with its code and the file last chosen; the count is
// the file's lines.
TEST_F(ContabilizacaoJanela, FreeOriginCountsTheFileLines) {
    QTemporaryDir dir;
    const QString nome = dir.filePath("lanc.txt");
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The count looks only at lines: neither row holds valid fields, the lengths differ (86 and
    // 92), and the last line break does not add a third line.
    f.write(QByteArray(86, 'X') + "\r\n" + QByteArray(92, 'Y') + "\r\n");
    // Closing flushes the two lines to disk; the window opens the file by its name and would
    // otherwise risk reading it short.
    f.close();
    auto w = abre();
    mostrados();
    origem(w.get(), 9)->click();
    campo(w.get(), "TxtOutro")->setText("xy");
    dialogos.fileAnswers.enqueue(nome);
    w->findChild<QPushButton*>("cmdbArqLog")->click();
    campo(w.get(), "txtFinal")->setText("29022024");
    ASSERT_TRUE(w->VerificaContabilizacao());
    EXPECT_EQ(mostrados(), QStringList());
    EXPECT_EQ(rotulo(w.get(), "lblNumDocumentos")->text(), "2");
    // The code was typed as "xy" and is kept in upper case.
    EXPECT_EQ(w->estado().origem, "XY");
    EXPECT_EQ(w->estado().arquivo, nome);
    EXPECT_EQ(rotulo(w.get(), "lblDataOU")->text(), MsgSemLancamentos);
}

// A whole run from the window: the free origin posts its file, the grid and
// the totals show the entries, the origin's date moves; posting the same file
// again is refused whole and leaves nothing behind.
TEST_F(ContabilizacaoJanela, ARunFromTheWindowPostsAndRefreshes) {
    sessao().EmpresaMoeda = "R$";
    QTemporaryDir dir;
    const QString nome = dir.filePath("lanc.txt");
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A fixed-width line of 86 characters: 8 + 10 + 10 + 11 + 11 + 1 + 15 + 12 + 8. The value has
    // two implied decimals, so "1234" is 12,34. The line names two accounts and yields two
    // entries, one debit and one credit of the same value.
    const QString linha = QString("U1").leftJustified(8) + QString("DP").leftJustified(10) +
                          QString("77").leftJustified(10) + QString("1110000001").leftJustified(11) +
                          QString("2110000001").leftJustified(11) + "C" + QString("OBRA1").leftJustified(15) +
                          QString("1234").rightJustified(12) + "20240210";
    f.write(linha.toLatin1() + "\r\n");
    f.close();
    auto w = abre();
    // The key press is sent straight to the control and handled before sendEvent returns, so the
    // field needs no focus and the event can live on the stack.
    auto enter = [](QWidget* c) {
        QKeyEvent ev(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(c, &ev);
    };
    // Repeats the user's steps in order: the origin is chosen before its code is typed, the file
    // answer is queued before the file button is clicked, and Enter on the final date comes before
    // the import button.
    auto gera = [&] {
        origem(w.get(), 9)->click();
        campo(w.get(), "TxtOutro")->setText("XY");
        dialogos.fileAnswers.enqueue(nome);
        w->findChild<QPushButton*>("cmdbArqLog")->click();
        campo(w.get(), "txtFinal")->setText("29022024");
        enter(campo(w.get(), "txtFinal"));
        w->findChild<QPushButton*>("cmdImportar")->click();
    };
    mostrados();
    gera();
    EXPECT_EQ(mostrados(), QStringList{QString::fromUtf8("Contabilização concluída com sucesso")});
    auto* grade = w->findChild<ui::FlexGrid*>("grdconsulta");
    // Three rows are the heading and the two entries, so row 1 is the first entry.
    EXPECT_EQ(grade->rows(), 3);
    EXPECT_EQ(grade->textMatrix(1, 8), "10/02/2024");
    EXPECT_EQ(rotulo(w.get(), "txtLinhasDigitadas")->text(), "2");
    EXPECT_EQ(rotulo(w.get(), "txtDébito")->text(), "12,34");
    EXPECT_EQ(rotulo(w.get(), "txtCrédito")->text(), "12,34");
    EXPECT_EQ(rotulo(w.get(), "lblDataOU")->text(), "10/02/2024");
    EXPECT_FALSE(w->findChild<QPushButton*>("cmdImportar")->isEnabled());
    EXPECT_TRUE(w->findChild<QPushButton*>("cmdLimpar")->isEnabled());
    // The three counts are entries, locks and log rows: "2/0/1" means both entries are stored, the
    // lock is released and the run is logged once.
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCON") + "/" + um("SELECT COUNT(*) FROM GRLALOCK") + "/" +
                  um("SELECT COUNT(*) FROM LOGCONTABIL"),
              "2/0/1");

    gera();
    // Kept in a variable because mostrados() empties the list; the size is asserted before the
    // first message is read by index.
    const QStringList recusa = mostrados();
    ASSERT_EQ(recusa.size(), 1);
    EXPECT_TRUE(recusa[0].contains(QString::fromUtf8("nenhum lançamento gravado"))) << recusa[0].toStdString();
    // The same "2/0/1" as before: the refused second posting adds no entry, leaves no lock behind
    // and writes no log row.
    EXPECT_EQ(um("SELECT COUNT(*) FROM CTBALCON") + "/" + um("SELECT COUNT(*) FROM GRLALOCK") + "/" +
                  um("SELECT COUNT(*) FROM LOGCONTABIL"),
              "2/0/1");
}

// The payables window: the previous date column bounds it below, the current
// one above; categories that allow advances and documents not posted stay out.
TEST_F(ContabilizacaoJanela, PayablesCountedByTheirDateColumns) {
    sql("INSERT INTO Categoria (Codigo, PermAdiant) VALUES ('01', 'N'), ('02', 'S')");
    // Writes the three rows that make up one payable: the document, its allocation, which carries
    // the category, and its instalment. Recebimento is left unset, so the document counts as open
    // for PV.
    auto documento = [&](const QString& numero, const QDate& chegada, const QDate& emissao, const QString& cat) {
        sql("INSERT INTO DocumentoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
            "Numero, Emissao, Chegada, Moeda, Manual) VALUES ('01', 'U1', 'F', '00001', 'DP', '1', ?, ?, ?, 'R$', 'M')",
            {numero, QDateTime(emissao, QTime(0, 0)), QDateTime(chegada, QTime(0, 0))});
        sql("INSERT INTO AplicacaoP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
            "Numero, Parcela, CodigoAplicacao, CodigoCategoria, Valor) VALUES ('01', 'U1', 'F', '00001', 'DP', '1', ?, "
            "'01', 'OBRA', ?, 10)",
            {numero, cat});
        sql("INSERT INTO ParcelaP (CodigoEmp, CodigoUnidade, TipoEmpresa, CodigoEmpresa, CodigoDocumento, Serie, "
            "Numero, Parcela, Valor) VALUES ('01', 'U1', 'F', '00001', 'DP', '1', ?, '01', 10)",
            {numero});
    };
    // Arrival falls inside the window and issue before it, so the result depends on which column
    // each bound uses.
    documento("1", QDate(2024, 2, 10), QDate(2024, 1, 20), "01");
    documento("2", QDate(2024, 2, 10), QDate(2024, 2, 5), "02"); // advance category
    // The state is filled by hand, which tests the count without the window or its checks.
    EstadoContabilizacao e;
    e.empresa = "01";
    e.origem = "PM";
    e.ultimaData.insert("PM", QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
    e.fimJanela = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
    struct Caso {
        const char *atual, *anterior;
        int documentos;
    } casos[] = {
        {"DOCUMENTOP.CHEGADA", "DOCUMENTOP.CHEGADA", 1},
        {"DOCUMENTOP.EMISSAO", "DOCUMENTOP.CHEGADA", 1},
        {"DOCUMENTOP.EMISSAO", "DOCUMENTOP.EMISSAO", 0},
    };
    // For document 1, CHEGADA on both sides puts 10/02 within the bounds: 1. EMISSAO above and
    // CHEGADA below compares 20/01 with 29/02 and 10/02 with 31/01: 1. EMISSAO on both sides
    // fails, as 20/01 is not after 31/01: 0.
    for (const Caso& c : casos) {
        e.colunaAtualPM = c.atual;
        e.colunaAnteriorPM = c.anterior;
        EXPECT_EQ(ContaDocumentosOrigem(e), c.documentos) << c.atual << " / " << c.anterior;
    }
    // PV: open documents in another currency than the plan's, with no lower bound.
    e.origem = "PV";
    e.colunaAtualPM = "DOCUMENTOP.CHEGADA";
    // With the plan in US$ both R$ documents are in a foreign currency, so both count; the advance
    // category that kept document 2 out of PM does not matter here.
    e.moedaPlano = "US$";
    EXPECT_EQ(ContaDocumentosOrigem(e), 2);
    // A payment date inside the window closes document 1, leaving only document 2.
    sql("UPDATE ParcelaP SET Recebimento = '2024-02-15 00:00:00' WHERE Numero = '1'");
    EXPECT_EQ(ContaDocumentosOrigem(e), 1);
    e.moedaPlano = "R$";
    EXPECT_EQ(ContaDocumentosOrigem(e), 0);
}

// The last posting date of each origin in the plan, imported rows included;
// another plan does not move it; none gives the import closing date.
TEST_F(ContabilizacaoJanela, LastPostingDatesPerOrigin) {
    pendente("0000000001", "PM", "20240210");
    pendente("0000000002", "PM", "20240305", "001  ", "C"); // imported
    pendente("0000000003", "PM", "20240420", "002  ");      // another plan
    pendente("0000000004", "XY", "20240220");
    // The free code is matched without regard to case or trailing blanks, so "xy " finds the XY
    // row, and its date comes back under ChaveOutros.
    const auto d = UltimasDatasContabilizacao("01", "001", "xy ").valor;
    // 05/03 wins over 10/02 although its row is already imported, while 20/04 is ignored because
    // it belongs to plan 002.
    EXPECT_EQ(d.value("PM").data, QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
    EXPECT_EQ(d.value("PM").rotulo(), "05/03/2024");
    // An origin without entries still gets a usable date, the closing date, while its label says
    // that there are none. Code that needs the bound must read data, not rotulo().
    EXPECT_EQ(d.value("RM").data, QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
    EXPECT_EQ(d.value("RM").rotulo(), MsgSemLancamentos);
    EXPECT_EQ(d.value(ChaveOutros).rotulo(), "20/02/2024");
    EXPECT_EQ(UltimasDatasContabilizacao("01", "001", "  ").valor.value(ChaveOutros).rotulo(), MsgSemLancamentos);
    EXPECT_EQ(UltimaDataOrigem("01", "001", "XY").valor.rotulo(), "20/02/2024");
    EXPECT_EQ(UltimaDataOrigem("01", "001", "ZZ").valor.rotulo(), MsgSemLancamentos);

    // The window shows them beside the options; a blank free origin shows nothing.
    auto w = abre();
    EXPECT_EQ(rotulo(w.get(), "lblDataPM")->text(), "05/03/2024");
    EXPECT_EQ(rotulo(w.get(), "lblDataCR")->text(), MsgSemLancamentos);
    EXPECT_EQ(rotulo(w.get(), "lblDataOU")->text(), "");
}

// The summary: the origin's entries after the start and up to the end, every
// flag but 'D' summed as credit.
TEST_F(ContabilizacaoJanela, SummaryOfTheEntriesWithTheirTotals) {
    // Gives the account a description, which the summary brings into its lines; the other accounts
    // need none because the helper uses this one for all rows.
    sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU) "
        "VALUES ('01', '001', '1110000001', 'CAIXA', '5')");
    pendente("0000000001", "MB", "20240131", "001  ", " ", "1.00", "D"); // on the start: out
    pendente("0000000002", "MB", "20240201", "001  ", " ", "10.50", "D");
    // On the last day, imported and in another plan, yet still summed: the end is inclusive, and
    // neither the flag nor the plan filters the summary.
    pendente("0000000003", "MB", "20240229", "002  ", "C", "4.25", "C");
    pendente("0000000004", "MB", "20240215", "001  ", " ", "2.00", "X");
    pendente("0000000005", "MB", "20240301", "001  ", " ", "7.00", "D"); // after the end: out
    pendente("0000000006", "AT", "20240210", "001  ", " ", "9.00", "D"); // another origin
    const ResumoLancamentos r = LancamentosContabilizados("01", "MB", QDate(2024, 1, 31), QDate(2024, 2, 29));
    ASSERT_EQ(r.linhas.size(), 3u);
    EXPECT_EQ(r.linhas[0].data, "20240201");
    EXPECT_EQ(r.linhas[0].descricaoConta.trimmed(), "CAIXA");
    EXPECT_EQ(r.debito, *Money::parse("10.50"));
    // The credit is 4.25 from flag 'C' plus 2.00 from flag 'X'.
    EXPECT_EQ(r.credito, *Money::parse("6.25"));
    // Without a start there is no lower bound, so the entry of 31/01 joins the other three.
    EXPECT_EQ(LancamentosContabilizados("01", "MB", std::nullopt, QDate(2024, 2, 29)).linhas.size(), 4u);
    // An invalid end date gives an empty summary rather than an unbounded one.
    EXPECT_TRUE(LancamentosContabilizados("01", "MB", std::nullopt, QDate()).linhas.empty());
}

// Tests the run without the window: the state that a passed check would leave is filled in by
// hand, and a small operation stands in for the work of an origin.
class ExecucaoContabilizacaoTest : public ContabilizacaoJanela {
protected:
    void SetUp() override {
        ContabilizacaoJanela::SetUp();
        estado.empresa = "01";
        estado.plano = "001";
        estado.moedaPlano = "R$";
        estado.origem = "MB";
        estado.fimJanela = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
        estado.ultimaData.insert("MB", QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
    }
    // An operation that writes an entry, then does what `depois` says.
    OperacaoOrigem escreveE(std::function<void()> depois) {
        // The callback is captured by value because the operation is called after this function
        // has returned.
        return [depois](EstadoContabilizacao& e, db::Recordset&) {
            LancamentoPendente l;
            l.documento = "DP";
            l.numeroDocumento = "1";
            l.conta = "1110000001";
            l.debitoCredito = 'D';
            l.valor = Money::fromInteger(10);
            l.dataCadastro = "20240210";
            l.unidade = "U1";
            InsereLancamentoPendente(e, l);
            // The state is changed before the callback, so when the callback throws there is both
            // a written row and a changed state to undo.
            e.colunaAnteriorPM = "DOCUMENTOP.EMISSAO";
            ++e.proximoNumero;
            depois();
            return ResultadoOrigem{false, 1};
        };
    }
    // Entries over locks: "1/0" is a finished run, "0/0" one that left nothing and "0/1" a lock
    // still held.
    QString tudo() {
        return um("SELECT COUNT(*) FROM CTBALCON") + "/" + um("SELECT COUNT(*) FROM GRLALOCK");
    }
    EstadoContabilizacao estado;
};

// A run commits its entries and releases the lock; the state takes its changes.
TEST_F(ExecucaoContabilizacaoTest, ARunCommitsAndReleasesTheLock) {
    const ResultadoExecucao r = ExecutaContabilizacao(estado, {}, escreveE([] {}));
    EXPECT_EQ(r.desfecho, DesfechoExecucao::Concluida);
    EXPECT_FALSE(r.vazia);
    EXPECT_EQ(tudo(), "1/0");
    // The number is padded to ten digits and the posting date is the server's current day, not the
    // 10/02/2024 that the operation gave as the registration date.
    EXPECT_EQ(um("SELECT NRO_LANC_CONTABIL || '|' || DATA_LANC_CONT FROM CTBALCON"),
              "0000000001|" + ObtemDataHoraServidor().date().toString("yyyyMMdd"));
    EXPECT_EQ(estado.colunaAnteriorPM, "DOCUMENTOP.EMISSAO");
    EXPECT_EQ(estado.proximoNumero, 2);
}

// Another station holds the lock: nothing is written and its row stays.
TEST_F(ExecucaoContabilizacaoTest, ABusyLockWritesNothing) {
    sql("INSERT INTO GRLALOCK VALUES ('CTBALCON', ?, 'BETO', 'ZEKOCTBLANC')", {QString(80, ' ')});
    // Set only by the operation itself, so it shows whether the run got past the lock at all.
    bool chamada = false;
    const ResultadoExecucao r = ExecutaContabilizacao(estado, {}, escreveE([&] { chamada = true; }));
    EXPECT_EQ(r.desfecho, DesfechoExecucao::Ocupada);
    EXPECT_FALSE(chamada);
    // The remaining lock row is BETO's: a run that did not get the lock must not delete it on the
    // way out.
    EXPECT_EQ(tudo(), "0/1");
    EXPECT_EQ(um("SELECT ALOCK_MATRICULA FROM GRLALOCK").trimmed(), "BETO");
    EXPECT_TRUE(MsgContabilizacaoEmUsoPor().contains("BETO"));
}

// A refusal or a database failure after the first entry leaves nothing, frees
// the lock and keeps the window's state; the next run does the whole work.
TEST_F(ExecucaoContabilizacaoTest, AFailureMidwayLeavesNothing) {
    // A refusal is turned into an outcome with its message. The entry was already inserted when it
    // was thrown, so the zero count below shows the rollback.
    const ResultadoExecucao r = ExecutaContabilizacao(
        estado, {}, escreveE([] { throw RecusaContabilizacao(QString::fromUtf8("Conta não encontrada")); }));
    EXPECT_EQ(r.desfecho, DesfechoExecucao::Recusada);
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Conta não encontrada"));
    EXPECT_EQ(tudo(), "0/0");
    // Still the default although the operation had set EMISSAO: its changes reach the caller's
    // state only when the run completes.
    EXPECT_EQ(estado.colunaAnteriorPM, "DOCUMENTOP.CHEGADA");

    // Unlike a refusal, a database error is passed on to the caller, but only after the entry is
    // rolled back and the lock freed. The insert fails because the table NADA does not exist.
    EXPECT_THROW(ExecutaContabilizacao(estado, {}, escreveE([] { banco().execute("INSERT INTO NADA VALUES (1)"); })),
                 db::DbError);
    EXPECT_EQ(tudo(), "0/0");

    // The same state object is used again, which proves that neither failure left it or the lock
    // in a condition that blocks a new run.
    EXPECT_EQ(ExecutaContabilizacao(estado, {}, escreveE([] {})).desfecho, DesfechoExecucao::Concluida);
    EXPECT_EQ(tudo(), "1/0");
}

// Each origin lists itself first and then its partner, PM with CP and RM with CR, so the order of
// the expected lists matters. Any other origin tested here, fixed or free, has no parameter rows.
TEST_F(ExecucaoContabilizacaoTest, ParameterRowsFollowTheOrigin) {
    EXPECT_EQ(ParametrosDaOrigem("PM"), QStringList({"PM", "CP"}));
    EXPECT_EQ(ParametrosDaOrigem("RM"), QStringList({"RM", "CR"}));
    EXPECT_EQ(ParametrosDaOrigem("CP"), QStringList({"CP", "PM"}));
    EXPECT_EQ(ParametrosDaOrigem("CR"), QStringList({"CR", "RM"}));
    EXPECT_TRUE(ParametrosDaOrigem("MB").isEmpty());
    EXPECT_TRUE(ParametrosDaOrigem("XY").isEmpty());
}

// A date option sets only its current column; choosing an origin resets every
// column although the option stays shown as chosen.
TEST_F(ContabilizacaoJanela, DateColumnsFollowTheOptions) {
    auto w = abre();
    opcao(w.get(), "OptDataPM(1)")->click();
    opcao(w.get(), "OptDataCR(1)")->click();
    EXPECT_EQ(w->estado().colunaAtualPM, "DOCUMENTOP.EMISSAO");
    // The previous column keeps its old value, because the lower bound must still be measured by
    // the column used for the last posting.
    EXPECT_EQ(w->estado().colunaAnteriorPM, "DOCUMENTOP.CHEGADA");
    EXPECT_EQ(w->estado().colunaAtualCR, "PARCELAR.MOVIMENTO");
    EXPECT_EQ(w->estado().colunaAtualRM, "DOCUMENTOR.EMISSAO");
    // Choosing an origin puts the current columns back to their defaults, so a date option has to
    // be clicked after the origin to take effect.
    origem(w.get(), 0)->click();
    EXPECT_EQ(w->estado().colunaAtualPM, "DOCUMENTOP.CHEGADA");
    EXPECT_EQ(w->estado().colunaAtualCR, "PARCELAR.RECEBIMENTO");
    // The button still shows EMISSAO as chosen while the state already holds CHEGADA, so the
    // state, not the button, tells which column the count uses.
    EXPECT_TRUE(opcao(w.get(), "OptDataPM(1)")->isChecked());
    opcao(w.get(), "OptDataRM(1)")->click();
    EXPECT_EQ(w->estado().colunaAtualRM, "DOCUMENTOR.CHEGADA");
    // Only the free origin enables its code and file.
    EXPECT_FALSE(campo(w.get(), "TxtOutro")->isEnabled());
    origem(w.get(), 9)->click();
    EXPECT_TRUE(campo(w.get(), "TxtOutro")->isEnabled());
    EXPECT_TRUE(campo(w.get(), "txtArqLog")->isEnabled());
    // The defaults differ by origin: RM returns to EMISSAO, while PM returned to CHEGADA above.
    EXPECT_EQ(w->estado().colunaAtualRM, "DOCUMENTOR.EMISSAO");
}

} // namespace
