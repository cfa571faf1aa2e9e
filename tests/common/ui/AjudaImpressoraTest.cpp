// Help documents (folder, extension order, case, opener) and the printer
// set-up's orientation question.
#include "common/ui/Ajuda.h"
#include "common/ui/Impressora.h"
#include "platform/sys/System.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zeko;
using namespace zeko::ui;

namespace {

void cria(const QString& caminho) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

struct Ajuda : ::testing::Test {
    QTemporaryDir dir;
    sys::RecordingProcesses processos;
    ScriptedMessages mensagens;
    void SetUp() override {
        DefinePastaAjuda(dir.path());
        sys::setProcessService(&processos);
        setMessageService(&mensagens);
    }
    void TearDown() override {
        DefinePastaAjuda({});
        sys::setProcessService(nullptr);
        setMessageService(nullptr);
    }
    QString em(const QString& nome) { return QDir::toNativeSeparators(dir.filePath(nome)); }
};

} // namespace

TEST_F(Ajuda, ExtensionsInOrderWithoutRegardToCase) {
    cria(dir.filePath("HELP/7131.PDF"));
    cria(dir.filePath("HELP/7131.doc"));
    cria(dir.filePath("HELP/7181.CHM"));
    cria(dir.filePath("HELP/ZekoCtb.txt"));
    EXPECT_EQ(DocumentoAjuda(dir.path(), " 7131 "), em("HELP/7131.doc"));
    EXPECT_EQ(DocumentoAjuda(dir.path(), "ZEKOCTB"), em("HELP/ZekoCtb.txt"));
    EXPECT_EQ(DocumentoAjuda(dir.path(), "7171"), "");

    AbreAjuda("7131");
    AbreAjuda("7181");
    ASSERT_EQ(processos.started.size(), 2u);
    EXPECT_EQ(processos.started[0].program, "<documento>");
    EXPECT_EQ(processos.started[0].arguments, QStringList{em("HELP/7131.doc")});
    EXPECT_EQ(processos.started[1].program, "HH.EXE");
    EXPECT_EQ(processos.started[1].arguments, QStringList{em("HELP/7181.CHM")});
    EXPECT_TRUE(mensagens.shown.isEmpty());
}

TEST_F(Ajuda, NothingToOpenIsSilentAndAFailedStartShowsTheErrorBox) {
    AbreAjuda("7131"); // no HELP folder
    cria(dir.filePath("help/7131.chm"));
    AbreAjuda("   ");
    AbreAjuda("9999");
    EXPECT_TRUE(processos.started.empty());
    EXPECT_TRUE(mensagens.shown.isEmpty());

    processos.succeed = false;
    AbreAjuda("7131");
    ASSERT_EQ(mensagens.shown.size(), 1);
    EXPECT_TRUE(mensagens.shown[0].text.startsWith("Error #  53\r"));
    EXPECT_TRUE(mensagens.shown[0].text.endsWith(QString::fromUtf8("  Erro na Instalação do Aplicativo \r")));
}

namespace {

struct Impressao : ::testing::Test {
    ScriptedMessages mensagens;
    ScriptedDialogs dialogos;
    print::RecordingPrinters impressoras;
    OpcoesImpressaoPadrao opcoes;
    void SetUp() override {
        setMessageService(&mensagens);
        setDialogService(&dialogos);
        print::setPrinterProvider(&impressoras);
        DefineTelaOptImp(&opcoes);
    }
    void TearDown() override {
        setMessageService(nullptr);
        setDialogService(nullptr);
        print::setPrinterProvider(nullptr);
        DefineTelaOptImp(nullptr);
    }
};

const QString PerguntaRetrato = QString::fromUtf8(
    "A impressora esta configurada para imprimir no modo retrato.\n\rNo entanto é necessário imprimir este "
    "relatorio no modo paisagem.\n\rDeseja prosseguir?");
const QString PerguntaPaisagem = QString::fromUtf8(
    "A impressora esta configurada para imprimir no modo paisagem.\n\rNo entanto é possível imprimir este "
    "relatorio no modo retrato.\n\rDeseja prosseguir?");

} // namespace

TEST_F(Impressao, OrientationQuestion) {
    const struct {
        bool paisagem;
        int pedida;
        const QString* pergunta;
        MsgResult resposta;
        bool segue;
        bool imprimePaisagem; // a report wider than portrait goes on in landscape
    } casos[] = {
        {true, 2, nullptr, MsgResult::Yes, true, true},
        {false, 1, nullptr, MsgResult::Yes, true, false},
        {false, 3, nullptr, MsgResult::Yes, true, false},
        {true, 3, nullptr, MsgResult::Yes, true, true},
        {false, 2, &PerguntaRetrato, MsgResult::No, false, false},
        {false, 2, &PerguntaRetrato, MsgResult::Yes, true, true},
        {true, 1, &PerguntaPaisagem, MsgResult::No, false, false},
        {true, 1, &PerguntaPaisagem, MsgResult::Yes, true, true},
    };
    for (const auto& c : casos) {
        mensagens.shown.clear();
        opcoes.defineOrientacao(c.paisagem ? print::Orientation::Landscape : print::Orientation::Portrait);
        ASSERT_TRUE(opcoes.mostra());
        mensagens.answers.enqueue(c.resposta);
        EXPECT_EQ(ConfiguraImpressora(c.pedida), c.segue) << c.paisagem << c.pedida;
        EXPECT_EQ(TemImpressora(), c.segue);
        if (c.segue) {
            EXPECT_EQ(Impressora().orientation(),
                      c.imprimePaisagem ? print::Orientation::Landscape : print::Orientation::Portrait);
        }
        if (c.pergunta) {
            ASSERT_EQ(mensagens.shown.size(), 1);
            EXPECT_EQ(mensagens.shown[0].text, *c.pergunta);
            EXPECT_EQ(mensagens.shown[0].title, QString::fromUtf8("ATENÇÃO!"));
            EXPECT_EQ(mensagens.shown[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(mensagens.shown[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(mensagens.shown[0].defaultButton, 2); // "No"
        } else {
            EXPECT_TRUE(mensagens.shown.isEmpty());
            mensagens.answers.clear();
        }
        if (c.segue) ReiniciaImpressora();
    }
}

TEST_F(Impressao, CopiesAndOrientationReachThePrinterAndResetToOneCopy) {
    opcoes.defineCopias(3);
    opcoes.defineOrientacao(print::Orientation::Landscape);
    ASSERT_TRUE(ConfiguraImpressora(2));
    EXPECT_EQ(Impressora().copies, 3);
    EXPECT_EQ(Impressora().orientation(), print::Orientation::Landscape);
    Impressora().print("LINHA");
    ReiniciaImpressora();
    EXPECT_EQ(impressoras.printedLines(), QStringList{"LINHA"});
    EXPECT_EQ(opcoes.escolha().copies, 1);
    EXPECT_FALSE(TemImpressora());
    ASSERT_TRUE(ConfiguraImpressora(3));
    EXPECT_EQ(Impressora().copies, 1);
    ReiniciaImpressora();
}
