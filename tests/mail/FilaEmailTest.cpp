/*
 * Takes e-mail messages through the outgoing queue, from field checks to the table GRLAEVML and
 * back as grid rows, body text and printed lines. The fixture's fila() builds and stores a
 * message, and lista() runs the list query and reduces its rows to kind and subject. Tests about
 * stored columns read the table directly, while those about refusals, addresses and print layout
 * call the building functions alone and store nothing. Rows must be queued before a query is run,
 * and criteria start from one user's address, narrowed field by field.
 */
#include "common/Sessao.h"
#include "mail/ConsultaEmail.h"
#include "mail/FilaEmail.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/SessaoTeste.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::mail;

namespace {

class FilaEmailTest : public test::SessaoTeste {
protected:
    // Passes the checks of MontaLinhaEmail as it stands, so a test changes just the fields it is
    // about. The trailing blanks of deNome vanish in the padding of its 40-character column.
    Mensagem mensagem() const {
        Mensagem m;
        m.de = "ana@empresa.com.br";
        m.deNome = "ANA SOUZA   ";
        m.para = "joao@cliente.com";
        m.assunto = "Fechamento";
        m.corpo = "Segue o balancete.\nAbs";
        return m;
    }
    // Stores a row only if MontaLinhaEmail gave no error. A failed ASSERT_TRUE leaves this helper
    // but not the calling test, which goes on without the row. With entregue left out the date is
    // invalid and DATAEFE stays null.
    void fila(const Mensagem& m, const QDateTime& quando, const QDateTime& entregue = {}) {
        const ResultadoFila r = MontaLinhaEmail(m, quando);
        ASSERT_TRUE(r.ok()) << r.erro.toStdString();
        GravaLinhaEmail(banco(), r.linha);
        // The delivery time is set by subject, so a delivered message needs a subject that no
        // other stored row has; otherwise those rows would be marked as delivered too.
        if (entregue.isValid())
            banco().execute("UPDATE GRLAEVML SET DATAEFE = ? WHERE ASSUNTO = ?", {entregue, r.linha.assunto});
    }
    // Kind and subject of each listed message, in the listed order.
    QStringList lista(const CriteriosEmail& c) {
        const ComandoSql cmd = SqlConsultaEmail(c);
        QStringList out;
        for (db::Recordset rs = banco().snapshot(cmd.sql, cmd.valores); !rs.eof(); rs.moveNext()) {
            // Column 0 is EN for a sent message or RE for a received one, and column 2 is the
            // subject without its padding, so an entry reads "EN a".
            const QStringList l = LinhaGradeEmail(rs);
            out << l[0] + " " + l[2];
        }
        return out;
    }
    // With the address alone both directions are listed and no period applies. Tests switch off
    // enviadas or recebidas to look at one side.
    static CriteriosEmail de(const QString& endereco) {
        CriteriosEmail c;
        c.endereco = endereco;
        return c;
    }
};

} // namespace

TEST_F(FilaEmailTest, RowStoredColumnByColumn) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("balancete.pdf");
    QFile f(arquivo);
    // The attachment has to exist on disk, since a path that leads to no file is refused before
    // there is a row to store.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pdf");
    f.close();
    Mensagem m = mensagem();
    m.copia = "ze@cliente.com";
    m.comCopia = true;
    // The apostrophe is replaced by a blank when the row is built, hence "O Brien" below.
    m.assunto = "O'Brien";
    m.anexo1 = "\"" + arquivo + "\""; // chosen in the dialog
    fila(m, QDateTime(QDate(2026, 3, 10), QTime(14, 35, 47)));
    db::Recordset rs = banco().snapshot("SELECT * FROM GRLAEVML");
    ASSERT_EQ(rs.recordCount(), 1);
    // Expected texts are padded to their full width: 50 for DE, 40 for the two names, 250 for each
    // address list, 80 for the subject, 150 for an attachment. An unset field is expected as
    // blanks, not as null.
    EXPECT_EQ(rs["DE"].toString(), test::ComoDevolvido(banco(), QString("ana@empresa.com.br").leftJustified(50)));
    EXPECT_EQ(rs["DENOME"].toString(), test::ComoDevolvido(banco(), QString("ANA SOUZA").leftJustified(40)));
    EXPECT_EQ(rs["PARA"].toString(), test::ComoDevolvido(banco(), QString("joao@cliente.com").leftJustified(250)));
    EXPECT_EQ(rs["PARANOME"].toString(), test::ComoDevolvido(banco(), QString(40, ' ')));
    // The queue time is kept to the minute: 14:35:47 is stored as 14:35:00. The period bounds
    // tested further down count on this.
    EXPECT_EQ(rs["DATAENVIO"].toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(14, 35, 0)));
    EXPECT_EQ(rs["COPIAESC"].toString(), test::ComoDevolvido(banco(), QString(250, ' ')));
    EXPECT_EQ(rs["COPIA"].toString(),
              test::ComoDevolvido(banco(), QString("ze@cliente.com;ana@empresa.com.br").leftJustified(250)));
    EXPECT_EQ(rs["ASSUNTO"].toString(), test::ComoDevolvido(banco(), QString("O Brien").leftJustified(80)));
    // The line feed inside the body is stored unchanged, although one in the subject is refused.
    EXPECT_EQ(rs["MENSAGEM"].toString(), QString("Segue o balancete.\nAbs").leftJustified(2000));
    EXPECT_EQ(rs["ANEXO1"].toString(), test::ComoDevolvido(banco(), ("\"" + arquivo + "\"").leftJustified(150)));
    EXPECT_EQ(rs["ANEXO2"].toString(), test::ComoDevolvido(banco(), QString(150, ' ')));
    EXPECT_EQ(rs["Documento"].toString(), test::ComoDevolvido(banco(), QString(10, ' ')));
    EXPECT_EQ(rs["NUMERO"].toString(), test::ComoDevolvido(banco(), QString(10, ' ')));
    EXPECT_TRUE(rs["DATAEFE"].isNull());
}

TEST_F(FilaEmailTest, RefusalsNameTheFieldAndWriteNothing) {
    struct Caso {
        const char* nome;
        std::function<void(Mensagem&)> muda;
        CampoEmail campo;
        const char* erro;
    };
    const QString lista250 = QString("a@b.co;").repeated(35) + "abcdef@x.c"; // 245 + 10 = 255 > 250
    const std::vector<Caso> casos = {
        {"no list", [](Mensagem& m) { m.para = "  "; }, CampoEmail::Para,
         "E-mail para envio inválido, favor informar alguma das opções (Para,Cc,Copia Oculta)"},
        {"blank subject", [](Mensagem& m) { m.assunto = "   "; }, CampoEmail::Assunto, "Assunto inválido."},
        {"line end in subject", [](Mensagem& m) { m.assunto = "Oi\r\nBcc: x@y.com"; }, CampoEmail::Assunto,
         "Assunto inválido."},
        {"blank body", [](Mensagem& m) { m.corpo = " "; }, CampoEmail::Mensagem, "Mensagem inválida"},
        {"name with line end", [](Mensagem& m) { m.deNome = "ANA\nBcc: x@y.com"; }, CampoEmail::Remetente,
         "Nome do remetente inválido. Verifique o cadastro do usuário."},
        {"header in the Bcc list", [](Mensagem& m) { m.copiaOculta = "a@b.com\r\nBcc: x@y"; },
         CampoEmail::CopiaOculta, "E-mail inválido: a@b.com\r\nBcc: x@y. Verifique e corrija."},
        {"cc with sender past 250", [&](Mensagem& m) {
             // The typed list alone still fits: 34 x 7 + 9 = 247 characters. With ";" and the
             // sender's 18 characters it reaches 266, so the error is the one that mentions the
             // copy to the sender, not the general one for long lists.
             m.copia = QString("a@b.co;").repeated(34) + "abc@x.com"; // 238 + ";" + 18 > 250
             m.comCopia = true;
         },
         CampoEmail::Copia, "Lista de Cópia excede 250 caracteres com a cópia ao remetente. Verifique e corrija."},
        {"list past 250", [&](Mensagem& m) { m.para = lista250; }, CampoEmail::Para, "Lista de e-mails excede 250 caracteres. Verifique e corrija."},
        {"missing attachment", [](Mensagem& m) { m.anexo2 = "/nao/existe.txt"; }, CampoEmail::Anexo2, "Anexo inválido: /nao/existe.txt. Verifique e corrija."},
        {"folder as attachment", [](Mensagem& m) { m.anexo1 = "\"/tmp\""; }, CampoEmail::Anexo1, "Anexo inválido: \"/tmp\". Verifique e corrija."},
    };
    // Each case starts from a fresh valid message and changes one aspect, so the error text and
    // the field reported can only come from that change.
    for (const Caso& c : casos) {
        Mensagem m = mensagem();
        c.muda(m);
        const ResultadoFila r = MontaLinhaEmail(m, QDateTime::currentDateTime());
        EXPECT_EQ(r.erro, QString::fromUtf8(c.erro)) << c.nome;
        EXPECT_EQ(r.campo, c.campo) << c.nome;
    }
    // Only Bcc is enough; a body longer than its column is cut (descriptive text).
    Mensagem m = mensagem();
    m.para.clear();
    m.copiaOculta = "x@y.com";
    m.corpo = QString(2500, 'x');
    const ResultadoFila r = MontaLinhaEmail(m, QDateTime::currentDateTime());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.linha.mensagem, QString(2000, 'x'));
}

TEST_F(FilaEmailTest, AnAttachmentPathLongerThanItsColumnIsRefusedNotCut) {
    QTemporaryDir pasta;
    // 140 characters still fit in one folder name on common file systems. With "/a.txt" and the
    // two quotes that makes 148, and the path of the temporary folder takes the whole past 150,
    // which ASSERT_GT confirms before the real check.
    const QString dir = pasta.filePath(QString(140, 'p'));
    ASSERT_TRUE(QDir().mkpath(dir));
    QFile f(dir + "/a.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists, so the refusal comes from the length and not from a missing attachment.
    f.close();
    Mensagem m = mensagem();
    m.anexo1 = "\"" + dir + "/a.txt\"";
    ASSERT_GT(m.anexo1.size(), 150);
    // Unlike the body, a path cannot be cut to fit: the shortened text would lead to another file
    // or to none.
    EXPECT_EQ(MontaLinhaEmail(m, QDateTime::currentDateTime()).campo, CampoEmail::Anexo1);
}

TEST_F(FilaEmailTest, Addresses) {
    struct Caso {
        const char* endereco;
        bool valido;
    };
    // A valid address has exactly one "@" with text on both sides, and no blank, control
    // character, quote or angle bracket. The domain needs no dot, as a_b@x shows. A line end has
    // to be refused because in mail it starts a new header.
    for (const Caso c : {Caso{"ana@empresa.com.br", true}, Caso{"a_b@x", true}, Caso{"semarroba.com", false},
                         Caso{"@x.com", false}, Caso{"a@", false}, Caso{"a b@x.com", false}, Caso{"a@@x.com", false},
                         Caso{"<a@x.com>", false}, Caso{"\"a\"@x.com", false}, Caso{"a@b.com\r\nBcc: x@y", false},
                         Caso{"a@b.com\tx", false}})
        EXPECT_EQ(EnderecoValido(QString::fromUtf8(c.endereco)), c.valido) << c.endereco;
    EXPECT_EQ(EnderecoInvalido(" a@x.com ; b@y.com;"), "");
    EXPECT_EQ(EnderecoInvalido("a@x.com;b y@z.com;c"), "b y@z.com");
}

TEST_F(FilaEmailTest, PeriodBoundsTakeTheWholeMinuteAndTheWholeDay) {
    const QDate d(2024, 3, 1), f(2024, 3, 31);
    // The time is typed as HHMM, and an empty one means the whole day. A start bound begins at
    // second 0 and an end bound reaches second 59, so "1030" as an end gives 10:30:59 and includes
    // messages queued in that minute.
    EXPECT_EQ(InicioPeriodo(d, ""), QDateTime(d, QTime(0, 0, 0)));
    EXPECT_EQ(FimPeriodo(f, ""), QDateTime(f, QTime(23, 59, 59)));
    EXPECT_EQ(FimPeriodo(f, "1030"), QDateTime(f, QTime(10, 30, 59)));
    EXPECT_EQ(InicioPeriodo(d, "0930"), QDateTime(d, QTime(9, 30, 0)));
    // Queued at the bounds: 01/03 00:00, 31/03 10:30 (seconds 00), 31/03 23:59; delivered 01/04 00:00.
    Mensagem m = mensagem();
    // "d" is queued on 29/02/2024 at 23:59, one minute before the period starts, and must stay out
    // of the lists below. "b" loses its 40 seconds when stored.
    for (const auto& [assunto, quando] : std::vector<std::pair<QString, QDateTime>>{
             {"a", QDateTime(d, QTime(0, 0))}, {"b", QDateTime(f, QTime(10, 30, 40))}, {"c", QDateTime(f, QTime(23, 59))}, {"d", QDateTime(d.addDays(-1), QTime(23, 59))}}) {
        m.assunto = assunto;
        fila(m, quando);
    }
    m.assunto = "e";
    fila(m, QDateTime(f, QTime(12, 0)), QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    // The sender is stored in lower case, so this also checks that the address is compared without
    // regard to case.
    CriteriosEmail c = de("ANA@empresa.com.br");
    c.recebidas = false;
    c.inicio = InicioPeriodo(d, "");
    c.fim = FimPeriodo(f, "");
    // The newest message comes first.
    EXPECT_EQ(lista(c), QStringList({"EN c", "EN b", "EN a"})); // "e" counts by its delivery
    c.fim = FimPeriodo(f, "1030");
    // The end is now 10:30:59: "b", stored as 10:30:00, stays and "c" at 23:59 drops out.
    EXPECT_EQ(lista(c), QStringList({"EN b", "EN a"}));
    c.inicio = InicioPeriodo(f, "1031");
    // An invalid date leaves the period open at that end. "e", delivered on 01/04 at 00:00, is
    // then included and comes before "c"; "b" at 10:30 falls before the new start of 10:31.
    c.fim = {};
    EXPECT_EQ(lista(c), QStringList({"EN e", "EN c"}));
}

TEST_F(FilaEmailTest, ReceivedMatchesWholeAddressesOnly) {
    Mensagem m = mensagem();
    m.para = "joana@x.com; ANA@X.COM ";
    m.assunto = "para ana";
    fila(m, QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
    m.para = "joana@x.com";
    m.copia = "mariana@x.com";
    m.copiaOculta = "a_a@x.com";
    m.assunto = "para joana";
    fila(m, QDateTime(QDate(2026, 1, 3), QTime(9, 0)));
    CriteriosEmail c = de("ana@x.com");
    c.enviadas = false;
    EXPECT_EQ(lista(c), QStringList({"RE para ana"}));
    // "_" of an address is no wildcard: "aba@x.com" receives nothing.
    EXPECT_EQ(lista(de("aba@x.com")), QStringList());
    // This address is only in the Bcc list, which therefore counts as received as well.
    EXPECT_EQ(lista(de("a_a@x.com")), QStringList({"RE para joana"}));
    // Typed patterns keep their "%".
    c = de("ana@empresa.com.br");
    c.recebidas = false;
    // "mariana" is only in the Cc list of this message, so the para criterion searches more than
    // the Para column; it ignores case too.
    c.para = "%MARI%";
    EXPECT_EQ(lista(c), QStringList({"EN para joana"}));
    c.para = "mariana@x.com"; // blank-padded lists: no final "%", no match
    EXPECT_EQ(lista(c), QStringList());
}

TEST_F(FilaEmailTest, AMessageToOneselfIsListedTwiceAndItsBodyFoundAgain) {
    Mensagem m = mensagem();
    m.para = "ana@empresa.com.br";
    fila(m, QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
    // Sender and recipient are the same address, so the one stored row appears once as EN and once
    // as RE.
    const ComandoSql cmd = SqlConsultaEmail(de("ana@empresa.com.br"));
    db::Recordset rs = banco().snapshot(cmd.sql, cmd.valores);
    ASSERT_EQ(rs.recordCount(), 2);
    const QStringList en = LinhaGradeEmail(rs);
    EXPECT_EQ(en[0], "EN");
    EXPECT_EQ(en[3], "02/01/2026 09:00");
    // The same queue time as column 3, written as digits from year to minute.
    EXPECT_EQ(en[10], "202601020900");
    EXPECT_EQ(en[22], "00000000000000");
    rs.moveNext();
    EXPECT_EQ(LinhaGradeEmail(rs)[0], "RE");
    // The body is fetched by a second query built from the columns of the listed row. The list en
    // was taken before moveNext(), so it still describes the EN row.
    const ComandoSql corpo = SqlCorpoEmail(en);
    db::Recordset b = banco().snapshot(corpo.sql, corpo.valores);
    ASSERT_FALSE(b.eof());
    EXPECT_EQ(b.field(0).toString().trimmed(), "Segue o balancete.\nAbs");
}

TEST_F(FilaEmailTest, PrintedLinesOfARow) {
    QStringList l;
    for (int i = 0; i < ColunasGradeEmail; ++i) l << QString();
    // 3 x 70 + 40 = 250 characters, the full width of the Para column. It prints as four lines,
    // since each takes at most 70 characters.
    const QString para = QString("x").repeated(70) + QString("y").repeated(70) + QString("z").repeated(70) +
                         QString("w").repeated(40);
    l[0] = "EN";
    l[1] = para;
    l[2] = "Assunto";
    l[3] = "02/01/2026 09:00";
    l[6] = "oculta@x.com";
    std::vector<reports::LinhaRelatorio> linhas = LinhasImpressasEmail(l);
    // Four lines for the recipients, one for the Bcc list with the date, and a blank one at the
    // end.
    ASSERT_EQ(linhas.size(), 6u);
    EXPECT_EQ(linhas[0].texto, "EN " + QString("x").repeated(70) + " Assunto");
    EXPECT_EQ(linhas[0].reserva, 7);
    // Continuation lines are indented by three blanks, the width of "EN ", so they stand under the
    // first part of the list. The subject is printed on the first line only.
    EXPECT_EQ(linhas[1].texto, "   " + QString("y").repeated(70));
    EXPECT_EQ(linhas[2].texto, "   " + QString("z").repeated(70));
    EXPECT_EQ(linhas[3].texto, "   " + QString("w").repeated(40));
    // The Bcc text starts after 11 characters and the date after 137: 11 + 12 for the address +
    // 114 blanks = 137.
    EXPECT_EQ(linhas[4].texto, QString(11, ' ') + "oculta@x.com" + QString(137 - 11 - 12, ' ') + "02/01/2026 09:00");
    EXPECT_EQ(linhas[5].texto, "");
    // Without Cc, document or attachments: three lines; the blank row of an empty result: none.
    l[1] = "a@b.com";
    EXPECT_EQ(LinhasImpressasEmail(l).size(), 3u);
    l[7] = "c@d.com";
    l[8] = "\"/tmp/a.txt\"";
    // Cc and attachment add one labelled line each, so three lines become five.
    linhas = LinhasImpressasEmail(l);
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[2].texto, "    COPIA  c@d.com");
    EXPECT_EQ(linhas[3].texto, "    ANEXO  \"/tmp/a.txt\"");
    QStringList vazia;
    for (int i = 0; i < ColunasGradeEmail; ++i) vazia << QString();
    EXPECT_TRUE(LinhasImpressasEmail(vazia).empty());
}
