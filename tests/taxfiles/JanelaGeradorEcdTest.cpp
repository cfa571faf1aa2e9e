// The accounting book window of every layout, as it is drawn (each visible
// control in a place of its own) and as its user goes through it; the date
// fields of every statutory file's window, left as its user leaves them.
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "support/EmpresaSpedTeste.h"
#include "taxfiles/LeiautesEcd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace zeko::taxfiles {
namespace {

class JanelaGeradorEcd : public test::EmpresaSpedTeste {
protected:
    void SetUp() override {
        EmpresaSpedTeste::SetUp();
        signatarios();
        executaSql({"INSERT INTO TERMOABERTURA (CodigoEmp, TipoArquivo, Numero, Inicio, Termino, Autenticado, EnviadoSped,"
                    " NomeArquivo) VALUES ('01', '0', '3', '2024-01-01 00:00:00', '2024-12-31 00:00:00', 'N', 'N',"
                    " 'ABCDEF0123456789ABCDEF0123456789ABCDEF01   ')",
                    "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                    " ('01', '001', 'A1', 'S', 'N')",
                    "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO,"
                    " VALOR, SINAL) VALUES ('01', '001', 'A1', '00001', '1110100001', '2024-03-15 00:00:00', 250.75, 'D')"});
        ui::setDialogService(&dlgs_);
    }
    void TearDown() override {
        janela_.reset();
        ui::setDialogService(nullptr);
        EmpresaSpedTeste::TearDown();
    }
    void abre(const char* nome = "frmArqFSpdR9") {
        janela_.reset(ui::FormRegistry::create(nome));
        ASSERT_TRUE(janela_);
        janela_->show();
        QApplication::setActiveWindow(janela_.get());
        QApplication::processEvents();
        if (QLineEdit* plano = texto("txtCódigoPlano")) plano->setText("001");
    }
    QLineEdit* texto(const char* nome) { return janela_->findChild<QLineEdit*>(u(nome)); }
    template <typename T = QWidget>
    T* controle(const char* nome) {
        return janela_->findChild<T*>(u(nome));
    }
    // Enter in the field, as its user presses it; the boxes it showed.
    QStringList enter(QWidget* campo) {
        textos();
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Return);
        QApplication::processEvents();
        return textos();
    }
    // Typed as its user types it.
    static void digita(QLineEdit* campo, const char* texto) {
        campo->setFocus();
        campo->clear();
        campo->setCursorPosition(0);
        QTest::keyClicks(campo, QString::fromUtf8(texto));
    }

    ui::ScriptedDialogs dlgs_;
    std::unique_ptr<QWidget> janela_;
};

std::string nome(const QWidget* w) {
    const auto* rotulo = qobject_cast<const QLabel*>(w);
    return (w->objectName().isEmpty() && rotulo ? rotulo->text() : w->objectName()).toStdString();
}

// The inputs one layout lacks share their cells with those another layout
// has: a hidden one must take its label with it.
TEST_F(JanelaGeradorEcd, NoTwoVisibleControlsShareAPlace) {
    for (int numero : LeiautesEcd()) {
        SCOPED_TRACE(numero);
        std::unique_ptr<QWidget> janela(ui::FormRegistry::create(LeiauteEcdNumero(numero).janela));
        ASSERT_TRUE(janela);
        janela->show();
        QApplication::processEvents();
        QList<QWidget*> vistos;
        for (QWidget* w : janela->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && !w->geometry().isEmpty()) vistos << w;
        for (qsizetype i = 0; i < vistos.size(); ++i)
            for (qsizetype j = i + 1; j < vistos.size(); ++j)
                EXPECT_FALSE(vistos[i]->geometry().intersects(vistos[j]->geometry()))
                    << nome(vistos[i]) << " / " << nome(vistos[j]);
    }
}

} // namespace
} // namespace zeko::taxfiles

namespace zeko::taxfiles {
namespace {

// The window as its user meets it: "&Gera Arquivo" off until a file is
// chosen; two-digit years take their century when left; the end date checks
// the start with the start's own message, brings the hash the period's
// opening term keeps and moves on to the file; the checks replayed before
// writing leave the typed hash alone; a hash longer than the field is
// refused, not cut; "&Limpar" keeps the referential chart.
TEST_F(JanelaGeradorEcd, FieldsFollowTheWindowsFlow) {
    abre();
    auto* gera = controle<QPushButton>("cmdIncluir");
    EXPECT_FALSE(gera->isEnabled());
    EXPECT_TRUE(controle<QLabel>("lblNotaPlanoRef")->isVisible());
    controle("optClass(0)")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(controle<QLabel>("lblComentário")->text(), u("Selecione o tipo de inscrição."));

    digita(texto("txtFinal"), "311224");
    EXPECT_EQ(enter(texto("txtFinal")), QStringList{u("Informe a data inicial dos lançamentos.")});
    digita(texto("txtInicial"), "010124");
    EXPECT_EQ(enter(texto("txtInicial")), QStringList());
    EXPECT_EQ(texto("txtInicial")->text(), "01/01/2024");
    EXPECT_EQ(enter(texto("txtFinal")), QStringList());
    EXPECT_EQ(texto("txtReciboRetifica")->text(), "ABCDEF0123456789ABCDEF0123456789ABCDEF01");
    EXPECT_EQ(QApplication::focusWidget(), texto("txtArqLog"));
    EXPECT_EQ(texto("txtFinal")->text(), "31/12/2024");

    texto("txtReciboRetifica")->setText("OUTRO");
    auto* planoRef = controle<QComboBox>("txtPlanoRef");
    planoRef->setCurrentIndex(3);
    dlgs_.fileAnswers.enqueue(dir_.filePath("livro.txt"));
    enter(texto("txtArqLog"));
    EXPECT_TRUE(gera->isEnabled());
    textos();
    gera->click();
    EXPECT_EQ(textos(), QStringList{u("Data de validade inválida. Verifique e corrija.")});
    EXPECT_EQ(texto("txtReciboRetifica")->text(), "OUTRO");

    digita(texto("txtDataValCRC"), "300625");
    EXPECT_EQ(enter(texto("txtDataValCRC")), QStringList());
    EXPECT_EQ(texto("txtDataValCRC")->text(), "30/06/2025");

    controle<QPushButton>("cmdLimpar")->click();
    EXPECT_FALSE(gera->isEnabled());
    EXPECT_EQ(planoRef->currentIndex(), 3);

    executaSql({"UPDATE TERMOABERTURA SET NomeArquivo = 'ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789'"});
    texto("txtInicial")->setText("01012024");
    texto("txtFinal")->setText("31122024");
    EXPECT_EQ(enter(texto("txtFinal")), QStringList());
    EXPECT_EQ(enter(texto("txtReciboRetifica")),
              QStringList{u("Número do Recibo da Escrituração inválido, deverá ter até 41 caracteres")});
}

// A typed referential chart that is no entry is told at once; a choice in an
// option frame moves on to the next frame; a finality that needs a NIRE is
// refused when chosen by a company without one.
TEST_F(JanelaGeradorEcd, ChoicesAreCheckedAsTheyAreMade) {
    abre();
    auto* planoRef = controle<QComboBox>("txtPlanoRef");
    planoRef->setEditText("XYZ");
    EXPECT_EQ(enter(planoRef), QStringList{u("Plano de Contas referêncial inválido, verifique e corrija")});
    controle<QAbstractButton>("OptTipoSit(1)")->click();
    EXPECT_EQ(QApplication::focusWidget(), controle("OptTipoInicio(0)"));
    textos();
    controle<QAbstractButton>("OptFinalidade(2)")->click();
    EXPECT_EQ(textos(), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), texto("txtReciboRetifica"));
    executaSql({"UPDATE PARAMCONTABIL SET NIRE = NULL"});
    controle<QAbstractButton>("OptFinalidade(1)")->click();
    EXPECT_EQ(textos(), QStringList{u("Opção só é permitida para empresa com NIRE")});
    EXPECT_EQ(QApplication::focusWidget(), controle("OptFinalidade(0)"));
}

} // namespace
} // namespace zeko::taxfiles

namespace zeko::taxfiles {
namespace {

// A plan code refused takes the earlier plan's description and NIRE off the
// screen. In layout 4 a substitute book that changes the NIRE goes from the
// receipt to the new NIRE, and from there to the file (or the button, once a
// file is chosen); another finality goes from the receipt to the file.
TEST_F(JanelaGeradorEcd, ThePlanAndTheNewNireKeepTheWindowsFlow) {
    abre("frmArqFSpdR4");
    auto* plano = texto("txtCódigoPlano");
    auto* descricao = controle<QLabel>("txtDescriçãoPlano");
    EXPECT_EQ(enter(plano), QStringList());
    EXPECT_EQ(descricao->text(), "GERAL");
    EXPECT_EQ(texto("txtNIRE")->text(), "35300000001");
    plano->setText("999");
    EXPECT_EQ(enter(plano), QStringList{u("Plano de Contas não cadastrado, verifique e corrija")});
    EXPECT_EQ(descricao->text(), "");
    EXPECT_EQ(texto("txtNIRE")->text(), "00000000000");
    plano->setText("001");
    EXPECT_EQ(enter(plano), QStringList());
    EXPECT_EQ(texto("txtNIRE")->text(), "35300000001");

    const struct {
        int finalidade;
        bool arquivo; // a file chosen: "&Gera Arquivo" enabled
        const char* depoisDoRecibo;
        const char* depoisDoNire; // nullptr: the new NIRE is not typed
    } casos[] = {
        {3, false, "txtNovoNIRE", "txtArqLog"},
        {3, true, "txtNovoNIRE", "cmdIncluir"},
        {2, false, "txtArqLog", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.finalidade) + (c.arquivo ? " with a file" : ""));
        controle<QPushButton>("cmdLimpar")->click();
        if (c.arquivo) {
            dlgs_.fileAnswers.enqueue(dir_.filePath("livro.txt"));
            enter(texto("txtArqLog"));
            ASSERT_TRUE(controle<QPushButton>("cmdIncluir")->isEnabled());
        }
        controle<QAbstractButton>(QString("OptFinalidade(%1)").arg(c.finalidade).toUtf8().constData())->click();
        EXPECT_EQ(QApplication::focusWidget(), texto("txtReciboRetifica"));
        texto("txtReciboRetifica")->setText("ABCDEF0123456789ABCDEF0123456789ABCDEF01");
        EXPECT_EQ(enter(texto("txtReciboRetifica")), QStringList());
        EXPECT_EQ(QApplication::focusWidget(), controle(c.depoisDoRecibo));
        if (!c.depoisDoNire) continue;
        texto("txtNovoNIRE")->setText("35300000002");
        EXPECT_EQ(enter(texto("txtNovoNIRE")), QStringList());
        EXPECT_EQ(QApplication::focusWidget(), controle(c.depoisDoNire));
    }
}

// In layouts 9 to 5 a substitute book goes from the receipt to its
// verification term's file, then to the term's reason where the layout has
// one, and on to the file (or the button, once a file is chosen).
TEST_F(JanelaGeradorEcd, ASubstituteBookGoesFromTheReceiptToItsVerificationTerm) {
    const struct {
        const char* janela;
        bool motivo; // the layout's J801 names the reason
        bool arquivo;
    } casos[] = {
        {"frmArqFSpdR9", true, false},
        {"frmArqFSpdR9", true, true},
        {"frmArqFSpdR8", true, false},
        {"frmArqFSpdR7", true, false},
        {"frmArqFSpdR6", true, true},
        {"frmArqFSpdR5", false, false},
        {"frmArqFSpdR5", false, true},
    };
    QFile rtf(dir_.filePath("termo.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1 Termo}");
    rtf.close();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.janela) + (c.arquivo ? " with a file" : ""));
        abre(c.janela);
        if (c.arquivo) {
            dlgs_.fileAnswers.enqueue(dir_.filePath("livro.txt"));
            enter(texto("txtArqLog"));
            ASSERT_TRUE(controle<QPushButton>("cmdIncluir")->isEnabled());
        }
        QWidget* adiante = c.arquivo ? controle("cmdIncluir") : texto("txtArqLog");
        controle<QAbstractButton>("OptFinalidade(1)")->click();
        EXPECT_EQ(textos(), QStringList());
        EXPECT_EQ(QApplication::focusWidget(), texto("txtReciboRetifica"));
        texto("txtReciboRetifica")->setText("ABCDEF0123456789ABCDEF0123456789ABCDEF01");
        EXPECT_EQ(enter(texto("txtReciboRetifica")), QStringList());
        EXPECT_EQ(QApplication::focusWidget(), texto("txtArqRTF"));
        dlgs_.fileAnswers.enqueue(rtf.fileName());
        EXPECT_EQ(enter(texto("txtArqRTF")), QStringList());
        EXPECT_EQ(texto("txtArqRTF")->text(), QDir::toNativeSeparators(rtf.fileName()));
        if (c.motivo) {
            EXPECT_EQ(QApplication::focusWidget(), texto("txtMotivoSubst"));
            digita(texto("txtMotivoSubst"), "002");
            EXPECT_EQ(enter(texto("txtMotivoSubst")), QStringList());
        }
        EXPECT_EQ(QApplication::focusWidget(), adiante);
    }
}

// A date typed with a two-digit year takes its century however its field is
// left: by Tab, or by a click on another field, as its user leaves it.
TEST_F(JanelaGeradorEcd, TwoDigitYearsTakeTheirCenturyWhenTheFieldIsLeft) {
    const struct {
        const char* janela;
        std::vector<const char*> datas;
    } casos[] = {
        {"frmArqFSpdR9", {"txtInicial", "txtFinal", "txtDataValCRC"}},
        {"frmArqFSpdCF9", {"txtInicial", "txtFinal"}},
        {"frmArqFSpdCF", {"txtInicial", "txtFinal"}},
        {"frmArqFisCon", {"txtInicial", "txtFinal"}},
        {"frmArqFisFin", {"txtInicial", "txtFinal"}},
        {"frmArqFisMANAD",
         {"txtInicial", "txtFinal", "txtInicialCont", "txtFinalCont", "txtInicialTec", "txtFinalTec"}},
    };
    for (const auto& c : casos) {
        abre(c.janela);
        for (const char* nome : c.datas) {
            SCOPED_TRACE(std::string(c.janela) + " " + nome);
            QLineEdit* data = texto(nome);
            ASSERT_TRUE(data);
            digita(data, "311224");
            QTest::keyClick(data, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_NE(QApplication::focusWidget(), data);
            EXPECT_EQ(data->text(), "31/12/2024");

            digita(data, "010190");
            QTest::mouseClick(texto("txtArqLog"), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), texto("txtArqLog"));
            EXPECT_EQ(data->text(), "01/01/1990");
        }
        EXPECT_EQ(textos(), QStringList());
    }
}

} // namespace
} // namespace zeko::taxfiles
