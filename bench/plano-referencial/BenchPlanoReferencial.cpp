// The referential chart import as its window runs it: "&Processar" on a
// generated chart file of 5,000 and 20,000 lines (--contas), from the click to
// the last status line, into an empty chart and again over the stored one
// (every account updated); the statements it ran, values written in, run again
// on the bare database right after each of ours, in alternating rounds after a
// warm-up. The run fails when an import takes more than 1.5x its statements or
// longer than --limite seconds (default 10), or stores another number of
// accounts, or shows a box.
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/sys/ArquivoInteiro.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

namespace {

// A published chart's shape: five grades of codes, descriptions of a few dozen
// characters with accents, validity dates and the type.
void escreveArquivo(const QString& caminho, int linhas) {
    QByteArray b;
    for (int i = 1; i <= linhas; ++i) {
        const bool analitica = i % 5 != 0;
        b += QString("%1.%2.%3.%4;CONTA REFERENCIAL N\xC3\x9AMERO %5 DE DEP\xC3\x93SITOS E APLICA\xC3\x87\xC3\x95"
                     "ES;01012014;;%6;\r\n")
                 .arg(i / 1000 + 1)
                 .arg(i / 100 % 10, 2, 10, QChar('0'))
                 .arg(i / 10 % 10, 2, 10, QChar('0'))
                 .arg(i, 5, 10, QChar('0'))
                 .arg(i)
                 .arg(analitica ? "A" : "S")
                 .toLatin1();
    }
    sys::ArquivoInteiro::Grava(caminho, b);
}

int contasGravadas() {
    return banco().snapshot("SELECT COUNT(*) AS N FROM TFPlanoContasRef WHERE CODIGOPLANO = '01'")["N"].toInt();
}

} // namespace

int main(int argc, char** argv) {
    double limite = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--limite") {
            limite = QByteArray(argv[i + 1]).toDouble();
            for (int j = i; j + 2 < argc; ++j) argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    bool falhou = false;
    const int status = ExecutaBench(argc, argv, 3, 9, [limite, &falhou](const OpcoesBench& o, ui::ScriptedMessages& msgs) {
        ui::ScriptedDialogs dialogos;
        ui::setDialogService(&dialogos);
        QList<int> tamanhos = o.tamanhos;
        if (tamanhos == QList<int>{5000, 50000}) tamanhos = {5000, 20000};
        for (int n : tamanhos) {
            const QString arquivo = QDir(o.pasta).filePath(QString("plano-ref-%1.txt").arg(n));
            escreveArquivo(arquivo, n);
            const BancosGerados bancos = GeraBancos(o.pasta, QString("plano-ref-%1").arg(n), [](const QString& f) {
                db::createEmbeddedDatabase(f);
                abreComoSessao(f);
                sessao().EmpresaCodigo = "01";
                sessao().UsuarioMatricula = "BENCH";
            });
            SqliteDireto direto(bancos.copia);
            for (const char* medida : {"importar plano novo (janela)", "reimportar o plano (janela)"}) {
                // Ours and the bare statements alternate; the first round is a warm-up.
                std::vector<double> nosso, nu;
                for (int r = 0; r <= o.repeticoes; ++r) {
                    if (r > 0 && medida[0] == 'i') {
                        banco().execute("DELETE FROM TFPlanoContasRef");
                        direto.executa({"DELETE FROM TFPlanoContasRef"});
                    }
                    std::unique_ptr<QWidget> janela(ui::FormRegistry::create("frmTabFSpdPli"));
                    if (!janela) throw std::runtime_error("frmTabFSpdPli");
                    janela->show();
                    dialogos.fileAnswers.enqueue(arquivo);
                    janela->findChild<QPushButton*>("cmdArquivo")->click();
                    Captura captura(banco());
                    captura.novaOperacao();
                    const Cronometro c;
                    janela->findChild<QPushButton*>("cmdProcessar")->click();
                    const double ms = c.ms();
                    QApplication::processEvents();
                    if (!msgs.shown.isEmpty())
                        throw std::runtime_error("caixa: " + msgs.shown.first().text.toStdString());
                    if (contasGravadas() != n) throw std::runtime_error("contas gravadas: " + std::to_string(contasGravadas()));
                    const double bare = direto.executa(captura.operacoes.back());
                    if (r == 0) continue;
                    nosso.push_back(ms);
                    nu.push_back(bare);
                }
                const double m = mediana(nosso), mn = mediana(nu);
                linhaRelatorio(medida, n, m, mn);
                if (m > limite * 1000)
                    throw std::runtime_error(std::string(medida) + ": " + std::to_string(m / 1000) + " s, acima de " +
                                             std::to_string(limite) + " s");
                if (m > 1.5 * mn) {
                    std::fprintf(stderr, "%s, %d linhas: %.2fx as instruções (meta 1.5x)\n", medida, n, m / mn);
                    falhou = true;
                }
            }
        }
        ui::setDialogService(nullptr);
    });
    return status != 0 ? status : falhou ? 1
                                         : 0;
}
