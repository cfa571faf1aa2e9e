// A child process of the tests, on a folder the test prepared (zeko.db and the
// connection files):
//   zeko_programa_filho programa <pasta> <ZEKOCTB|ZEKOTAB> <linha de comando>
//     runs the program as ZekoCtb does and leaves through "&Sair" once the
//     main window shows (or closes the stand-alone login a refused start shows);
//   zeko_programa_filho fecha-principal <pasta> <ZEKOCTB|ZEKOTAB> <linha> <janela> <satélite>
//     the same start, then opens the window in the main window and its
//     satellite (a window of its own), and closes the main window through its
//     close box: the program must end by itself, as when its last window
//     closes; a window that keeps it running is printed ("ABERTA <name>") and
//     the child ends with 3;
//   zeko_programa_filho log-empresa <pasta> <n> [<servidor> <conexão>]
//     one company save: n change-log rows of company 01 in one transaction;
//   zeko_programa_filho log-contabil <pasta> <n> [<servidor> <conexão>]
//     n operation-log rows of company 01, type 4;
//   zeko_programa_filho fecha-mes <pasta> <aaaamm> <servidor> <conexão>
//     closes the month of company 01 and prints "DESFECHO <n>";
//   zeko_programa_filho grava <pasta> <alvo> <grade|pdf|conexao> [<servidor> <conexão>]
//     another station: opens an embedded database of its own in <pasta> (or
//     the database the test names), then writes <alvo> as a grid export, a report printed to a PDF file or
//     a saved connection file; prints "GRAVOU" or "RECUSADO <text>";
//   zeko_programa_filho conta <arquivo>
//     prints "LINHAS <n>", the rows of table T of the embedded database <arquivo>;
//   zeko_programa_filho grava-interrompido <arquivo>
//     writes part of the file through the whole-file writer and is killed
//     (SIGKILL) before it takes its name;
//   zeko_programa_filho in86-interrompido <pasta> <escolhido> <k> [<servidor> <conexão>]
//     writes the IN86 set of company 01's staged January 2020 under the
//     chosen name (the listings' company "NOVA") and is killed once k of its
//     files took their names (0: all on the disk, none named yet);
//   zeko_programa_filho in86-morto <pasta> <escolhido> <momento>
//     the whole IN86 ledger run of company 01's January 2020 on the folder's
//     zeko.db, as the window runs it (the fiscal files' lock taken, the
//     staging, the files, their names), killed at <momento>: "preparo" (its
//     staging begun), "montagem" (the staging done, the files begun) or k (k
//     of its files took their names);
//   zeko_programa_filho arquivos-fiscais <pasta> <usuário> <parâmetro>
//     another station as the user: takes company 01's fiscal files' lock as
//     the windows do and prints "TOMADO", then holds it until its input ends
//     (or it is killed); a refusal's box is printed and the child ends with 3;
// the log modes open the folder's zeko.db, or the database the test names.
// Every box is printed as one line "CAIXA <text>" ("\r" as "|") and answered
// with its default button; the log modes end with 1 when a box was shown.
#include "accounting/closing/FechamentoPeriodo.h"
#include "accounting/common/ModCTB.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/ui/FormBase.h"
#include "common/ui/Satelite.h"
#include "company/LogEmpresa.h"
#include "pickers/ExportaGrade.h"
#include "platform/db/Database.h"
#include "platform/print/PdfPrinter.h"
#include "platform/sys/ArquivoInteiro.h"
#include "shell/ArquivoConexao.h"
#include "platform/ui/Messages.h"
#include "shell/Programa.h"
#include "shell/mdiMain.h"
#include "platform/sys/ArquivoInteiro.h"
#include "taxfiles/In86.h"
#include "taxfiles/JanelaArquivoFiscal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QWindow>
#include <QTextStream>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace zeko;

namespace {

class CaixasImpressas : public ui::MessageService {
public:
    ui::MsgResult show(const ui::MessageRequest& r) override {
        ++total;
        std::printf("CAIXA %s\n", QString(r.text).replace('\r', '|').toUtf8().constData());
        std::fflush(stdout);
        return ui::buttonsOf(r.buttons).value(r.defaultButton - 1, ui::MsgResult::Ok);
    }
    int total = 0;
};

CaixasImpressas caixas;

// The main window's close box once `janela` and its satellite are open; the
// program is left to end by itself, and what keeps it running is named.
void fechaPrincipal(shell::mdiMain* w, const QString& janela, const QString& satelite) {
    auto* chamador = qobject_cast<ui::FormBase*>(w->abreJanela(janela));
    if (!chamador || !ui::Satelite::abre(satelite, chamador)) {
        std::printf("SEM JANELA %s %s\n", qPrintable(janela), qPrintable(satelite));
        QCoreApplication::exit(4);
        return;
    }
    QTimer::singleShot(300, w, [w] {
        QCloseEvent fecha;
        QCoreApplication::sendEvent(w->windowHandle(), &fecha);
    });
    QTimer::singleShot(10000, qApp, [] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible()) std::printf("ABERTA %s\n", qPrintable(t->objectName()));
        std::fflush(stdout);
        QCoreApplication::exit(3);
    });
}

int programa(const char* exe, const QString& pasta, const QString& modulo, char* linha, const QString& janela = {},
             const QString& satelite = {}) {
    static char* argv[] = {const_cast<char*>(exe), linha, nullptr};
    return shell::ExecutaPrograma(2, argv, "ZekoCtb", modulo, [pasta, janela, satelite](QString& pastaPrograma) {
        pastaPrograma = pasta;
        ui::setMessageService(&caixas);
        auto* vigia = new QTimer(qApp);
        vigia->setInterval(20);
        QObject::connect(vigia, &QTimer::timeout, [vigia, janela, satelite] {
            // A refused start that falls back to the stand-alone login: closing
            // the login ends the program. It is closed once it has settled, not
            // from inside the repaint it allows while opening its connection.
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == "MDIMainLog" && t->isVisible()) {
                    vigia->stop();
                    QObject::connect(t, &QObject::destroyed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
                    QTimer::singleShot(300, t, [t] { t->close(); });
                    return;
                }
            shell::mdiMain* w = shell::mdiMain::principal();
            if (!w || !w->isVisible()) return;
            vigia->stop();
            if (!janela.isEmpty()) return fechaPrincipal(w, janela, satelite);
            // The offscreen platform does not always end the loop when the last
            // window closes; the end itself is what is tested.
            QObject::connect(w, &QObject::destroyed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            QAction* sai = w->item("mnuSai");
            if (sai && sai->isEnabled()) sai->trigger();
            else w->close();
        });
        vigia->start();
    });
}

int log(const QString& modo, const QString& pasta, int n, const QString& servidor, const QString& conexao) {
    ui::setMessageService(&caixas);
    Sessao& s = sessao();
    int rc = 0;
    try {
        s.BancoDados = db::Database::open(servidor, conexao, pasta);
        s.ConexaoServidor = servidor;
        s.ConexaoSeparadorDecimal = ".";
        s.EmpresaCodigo = "01";
        s.UsuarioMatricula = QString("PID%1").arg(QCoreApplication::applicationPid()).leftJustified(15);
        if (modo == "log-empresa") {
            db::Transaction t(banco());
            for (int i = 0; i < n; ++i)
                company::GravaLogEmpresa("01", "ALTCGC", QString::number(i), s.UsuarioMatricula);
            t.commit();
        } else if (modo == "fecha-mes") {
            const QDate mes = QDate::fromString(QString::number(n) + "01", "yyyyMMdd");
            std::printf("DESFECHO %d\n", int(accounting::FechaPeriodo("01", mes).desfecho));
        } else {
            for (int i = 0; i < n; ++i)
                MostraAvisos(accounting::GravaLogContabil(
                    "4", QString("EXCLUSAO DE PLANO/LOTE 001/%1").arg(i, 10, 10, QChar('0')), s.UsuarioMatricula));
        }
    } catch (const std::exception& e) {
        std::printf("ERRO %s\n", TextoErro(e).replace('\r', '|').toUtf8().constData());
        rc = 1;
    }
    s.reset();
    return rc || caixas.total ? 1 : 0;
}

// A database of the child's own, open while it writes: the writer refuses
// another's database whether or not its own guard knows it.
int grava(const QString& pasta, const QString& alvo, const QString& como, const QString& servidor,
          const QString& conexao) {
    try {
        std::unique_ptr<db::Database> banco;
        if (servidor.isEmpty()) {
            const QString proprio = QDir(pasta).filePath("proprio.db");
            QFile(proprio).open(QIODevice::WriteOnly);
            db::OpenOptions o;
            o.creating = true;
            banco = db::Database::open(db::EmbeddedServerKind, "DATABASE=" + proprio + ";", pasta, o);
            banco->execute("CREATE TABLE IF NOT EXISTS P (A INTEGER)");
        } else {
            banco = db::Database::open(servidor, conexao, pasta);
        }
        if (como == "grade") {
            pickers::GravaArquivoExportacao(alvo, {"CODIGO;NOME", "01;EMPRESA"});
        } else if (como == "pdf") {
            auto impressora = print::AbreImpressoraPdf(alvo, print::Orientation::Portrait, 1);
            impressora->print("BALANCETE");
            impressora->endDoc();
        } else {
            const QString falha =
                shell::GravaArquivoConexao(alvo, {db::EmbeddedServerKind, "DATABASE=zeko.db;", ",", ""});
            if (!falha.isEmpty()) throw std::runtime_error(falha.toStdString());
        }
    } catch (const std::exception& e) {
        std::printf("RECUSADO %s\n", QString::fromUtf8(e.what()).replace('\r', '|').toUtf8().constData());
        return 0;
    }
    std::printf("GRAVOU\n");
    return 0;
}

int conta(const QString& arquivo) {
    db::OpenOptions o;
    o.creating = true;
    try {
        auto banco = db::Database::open(db::EmbeddedServerKind, "DATABASE=" + arquivo + ";", QString(), o);
        std::printf("LINHAS %d\n", int(banco->snapshot("SELECT COUNT(*) FROM T").field(0).toInt()));
    } catch (const std::exception& e) {
        std::printf("ERRO %s\n", e.what());
        return 1;
    }
    return 0;
}

// Ends here as a killed process does: nothing of it runs after.
[[noreturn]] void morre() {
    std::fflush(stdout);
    ::kill(::getpid(), SIGKILL);
    for (;;) ::pause();
}

int arquivosFiscais(const QString& pasta, const QString& usuario, const QString& parametro) {
    ui::setMessageService(&caixas);
    Sessao& s = sessao();
    s.BancoDados = db::Database::open(QString(db::EmbeddedServerKind), "DATABASE=zeko.db;", pasta);
    s.EmpresaCodigo = "01";
    s.UsuarioMatricula = usuario.leftJustified(15);
    int rc = 3;
    if (const auto bloqueio = taxfiles::TomaBloqueioArquivos("01", parametro)) {
        std::printf("TOMADO\n");
        std::fflush(stdout);
        char c;
        while (::read(STDIN_FILENO, &c, 1) > 0) {
        }
        rc = 0;
    }
    s.reset();
    return rc;
}

int interrompido(const QStringList& a) {
    if (a[0] == "grava-interrompido") {
        sys::ArquivoInteiro f(a[1]);
        f.escreve("INTERROMPIDO\r\n");
        f.sincroniza();
        morre();
    }
    if (a[0] == "in86-morto") {
        Sessao& s = sessao();
        s.BancoDados = db::Database::open(QString(db::EmbeddedServerKind), "DATABASE=zeko.db;", a[1]);
        s.EmpresaCodigo = "01";
        s.UsuarioMatricula = QString("USR01").leftJustified(15);
        const QString momento = a[3];
        const auto bloqueio = taxfiles::TomaBloqueioArquivos("01", "IN86");
        if (!bloqueio) return 1;
        taxfiles::ContagemPreparacao n;
        const auto arquivos = taxfiles::PreparaArquivosIn86(
            *s.BancoDados, {"01", "001", QDate(2020, 1, 1), QDate(2020, 1, 31), QDate(2024, 6, 5)}, n,
            [&](const QString& etapa) {
                if ((momento == "preparo" && etapa.startsWith("Importando")) ||
                    (momento == "montagem" && etapa.startsWith("Gerando")))
                    morre();
            });
        const int k = momento.toInt();
        taxfiles::GravaArquivosIn86(arquivos, a[2], {"12345678000195", "NOVA", "CURITIBA"}, QDate(2024, 6, 5), [k](int t) {
            if (t == k) morre();
        });
        return 1; // never killed
    }
    const bool servidor = a.size() == 6;
    const auto b = db::Database::open(servidor ? a[4] : QString(db::EmbeddedServerKind),
                                      servidor ? a[5] : QString("DATABASE=zeko.db;"), a[1]);
    const int k = a[3].toInt();
    taxfiles::GravaArquivosIn86(taxfiles::MontaArquivosIn86(*b, "01", QDate(2020, 1, 1), QDate(2020, 1, 31)), a[2],
                                {"12345678000195", "NOVA", "CURITIBA"}, QDate(2024, 6, 5), [k](int n) {
                                    if (n == k) morre();
                                });
    return 1; // never killed
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (modo == "programa" && argc == 5)
        return programa(argv[0], QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), argv[4]);
    if (modo == "fecha-principal" && argc == 7)
        return programa(argv[0], QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), argv[4],
                        QString::fromLocal8Bit(argv[5]), QString::fromLocal8Bit(argv[6]));
    if ((modo == "log-empresa" || modo == "log-contabil" || modo == "fecha-mes") && (argc == 4 || argc == 6)) {
        QCoreApplication app(argc, argv);
        const QString servidor = argc == 6 ? QString::fromLocal8Bit(argv[4]) : QString(db::EmbeddedServerKind);
        const QString conexao = argc == 6 ? QString::fromLocal8Bit(argv[5]) : QString("DATABASE=zeko.db;");
        return log(modo, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toInt(), servidor, conexao);
    }
    if (modo == "grava" && (argc == 5 || argc == 7)) {
        QApplication app(argc, argv);
        return grava(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                     argc == 7 ? QString::fromLocal8Bit(argv[5]) : QString(),
                     argc == 7 ? QString::fromLocal8Bit(argv[6]) : QString());
    }
    if (modo == "arquivos-fiscais" && argc == 5) {
        QCoreApplication app(argc, argv);
        try {
            return arquivosFiscais(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                   QString::fromLocal8Bit(argv[4]));
        } catch (const std::exception& e) {
            std::printf("ERRO %s\n", TextoErro(e).toUtf8().constData());
            return 1;
        }
    }
    if (modo == "conta" && argc == 3) {
        QCoreApplication app(argc, argv);
        return conta(QString::fromLocal8Bit(argv[2]));
    }
    if ((modo == "grava-interrompido" && argc == 3) || (modo == "in86-interrompido" && (argc == 5 || argc == 7)) ||
        (modo == "in86-morto" && argc == 5)) {
        QCoreApplication app(argc, argv);
        QStringList a;
        for (int i = 1; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
        try {
            return interrompido(a);
        } catch (const std::exception& e) {
            std::printf("ERRO %s\n", TextoErro(e).toUtf8().constData());
            return 1;
        }
    }
    std::fprintf(stderr, "uso: zeko_programa_filho programa|fecha-principal|log-empresa|log-contabil ...\n");
    return 2;
}
