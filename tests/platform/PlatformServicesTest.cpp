/*
 * Exercises the platform services that touch the user or the machine: message boxes, printing,
 * Qt's own texts, the print dialog's settings and the local time zone. The printing tests draw
 * through a printer opened from a recording provider and read the finished document from that
 * provider once endDoc has run. The message service and the TZ variable are process-wide, so the
 * tests that change them put them back before they end.
 */
#include "platform/ui/Dialogs.h"
#include "platform/sys/System.h"
#include "platform/print/Printer.h"
#include "platform/ui/Messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QPrinter>

#include <ctime>
#include <optional>
#include <gtest/gtest.h>

using namespace zeko;

TEST(ScriptedMessages, RecordsTextsAndAnswersQuestionsFromTheQueue) {
    ui::ScriptedMessages m;
    ui::setMessageService(&m);
    m.answers.enqueue(ui::MsgResult::No);
    EXPECT_EQ(ui::msgBox("Aviso\r"), ui::MsgResult::Ok); // an OK box takes no answer
    EXPECT_EQ(ui::msgBox("Exclui?", ui::MsgButtons::YesNo, ui::MsgIcon::Question), ui::MsgResult::No);
    // The one queued answer went to the question before, so this finds the queue empty: it still
    // returns No, and its text goes to unanswered.
    EXPECT_EQ(ui::msgBox("De novo?", ui::MsgButtons::YesNo, ui::MsgIcon::Question, {}, 2), ui::MsgResult::No);
    // Must come before the ASSERT, which leaves the test on failure: the service would still point
    // at the local m.
    ui::setMessageService(nullptr);
    ASSERT_EQ(m.shown.size(), 3);
    EXPECT_EQ(m.shown[0].text, "Aviso\r");
    EXPECT_EQ(m.unanswered, QStringList{"De novo?"});
}

TEST(RecordingPrinter, KeepsLinesPerPageAtTheirColumns) {
    print::RecordingPrinters provider;
    auto p = provider.open({}, {}, print::Orientation::Landscape, 1);
    p->setFontSize(10);
    p->print("CABECALHO");
    p->currentX = p->textWidth("1234");
    // False leaves the line open, so CD follows AB directly, both after the four blanks measured
    // above.
    p->print("AB", false);
    p->print("CD");
    p->currentX = p->textWidth("12");
    // Back on the first line at column 2, the x replaces the B of CABECALHO, giving CAxECALHO.
    p->currentY = 0;
    p->print("x");
    p->newPage();
    EXPECT_EQ(p->page(), 2);
    p->print("PAGINA 2");
    p->endDoc();
    EXPECT_EQ(provider.orientations.front(), print::Orientation::Landscape);
    ASSERT_EQ(provider.finished.size(), 1u);
    EXPECT_EQ(provider.finished[0], (QStringList{"CAxECALHO", "    ABCD", "PAGINA 2"}));
    EXPECT_GT(p->scaleWidth(), p->scaleHeight());
}

// A report drawn at 7 points that ends by setting 8 (as every report does) keeps
// its texts at the columns they were drawn at.
TEST(RecordingPrinter, EachTextKeepsTheColumnOfTheSizeItWasDrawnIn) {
    print::RecordingPrinters provider;
    auto p = provider.open({}, {}, print::Orientation::Portrait, 1);
    p->setFontSize(7);
    p->currentX = p->textWidth(QString(115, ' '));
    p->print(QString::fromUtf8("PÁGINA :"));
    p->setFontSize(12);
    p->currentX = p->textWidth(QString(10, ' '));
    p->print("TITULO");
    // If columns were worked out at this last size, with widths proportional to size, 115 would
    // become about 100 and 10 would become 15.
    p->setFontSize(8);
    p->endDoc();
    ASSERT_EQ(provider.finished.size(), 1u);
    EXPECT_EQ(provider.finished[0],
              (QStringList{QString(115, ' ') + QString::fromUtf8("PÁGINA :"), QString(10, ' ') + "TITULO"}));
}

TEST(TraducoesQt, DialogosDoQtEmPortugues) {
    ASSERT_TRUE(zeko::sys::installQtTranslations());
    // translate returns the source text when it finds no translation, so a missing catalogue shows
    // up here as "Print".
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Imprimir");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
}

TEST(DialogoImpressao, PropoeOArquivoEscolhidoAntes) {
    ui::PrintChoice antes;
    antes.pdfFile = QDir::temp().filePath("balancete.pdf");
    antes.copies = 2;
    antes.landscape = true;
    QPrinter impressora(QPrinter::HighResolution);
    ui::preparePrinter(impressora, antes);
    // Starts from the defaults, so the values below can only have come through the QPrinter.
    ui::PrintChoice lida;
    ui::readPrinter(impressora, lida);
    EXPECT_EQ(lida.pdfFile, antes.pdfFile);
    EXPECT_EQ(lida.copies, 2);
    EXPECT_TRUE(lida.landscape);
}

// The zone is named only where the environment names none, and local times keep
// their offset: a TZ set by the user (empty is UTC to the C library) stays.
TEST(FusoHorario, NamedOnlyWhenUnsetAndTheSameZone) {
    const QByteArray antes = qgetenv("TZ");
    // qgetenv gives an empty array for both an unset and an empty TZ; this flag tells them apart
    // when restoring.
    const bool tinha = qEnvironmentVariableIsSet("TZ");
    // One date in January and one in July, so a zone with daylight saving is compared at both its
    // offsets.
    const QDateTime inverno(QDate(2025, 1, 15), QTime(12, 0)), verao(QDate(2025, 7, 15), QTime(12, 0));
    const struct {
        const char* nome;
        std::optional<QByteArray> tz; // nullopt: unset
        QByteArray depois;
    } casos[] = {
        {"sem TZ", std::nullopt, ":/etc/localtime"},
        {"TZ vazio", QByteArray(""), ""},
        {"TZ do usuário", QByteArray("America/Sao_Paulo"), "America/Sao_Paulo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.tz) qputenv("TZ", *c.tz);
        else qunsetenv("TZ");
        // Makes the C library reread TZ before the reference offsets are taken.
        tzset();
        const int offInverno = QDateTime(inverno).offsetFromUtc(), offVerao = QDateTime(verao).offsetFromUtc();
        zeko::sys::fixLocalTimeZone();
        EXPECT_TRUE(qEnvironmentVariableIsSet("TZ"));
        EXPECT_EQ(qgetenv("TZ"), c.depois);
        EXPECT_EQ(QDateTime(inverno).offsetFromUtc(), offInverno);
        EXPECT_EQ(QDateTime(verao).offsetFromUtc(), offVerao);
    }
    if (tinha) qputenv("TZ", antes);
    else qunsetenv("TZ");
    tzset();
}
