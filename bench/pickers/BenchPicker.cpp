// The account picker listing a whole chart: from "&Processar" to the filled
// grid painted once, against the picker's SELECT run on the bare database.
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "pickers/frmBuscaCC.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <stdexcept>

using namespace zeko;
using namespace zeko::bench;

namespace {

// The caller the picker reads the plan from.
class Chamador : public ui::FormBase {
public:
    Chamador() {
        setObjectName("frmTabBenchPicker");
        auto* lay = new QVBoxLayout(this);
        auto* plano = new QLineEdit("001", this);
        plano->setObjectName(QString::fromUtf8("txtCódigoPlano"));
        lay->addWidget(plano);
    }
};

struct Figuras {
    double listar = 0, listarDireto = 0;
    int linhas = 0;
};

Figuras mede(const QString& pasta, int contas, int repeticoes, ui::ScriptedMessages& msgs) {
    const QString arquivo = QDir(pasta).filePath(QString("picker-%1.db").arg(contas));
    const QString copia = QDir(pasta).filePath(QString("picker-%1-direto.db").arg(contas));
    QFile::remove(arquivo);
    QFile::remove(copia);
    geraPlano(arquivo, contas);
    copiaBanco(arquivo, copia);

    Chamador chamador;
    chamador.show();
    QApplication::setActiveWindow(&chamador);
    QApplication::processEvents();

    Figuras f;
    Captura captura(banco());
    std::vector<double> tempos;
    for (int r = 0; r < repeticoes; ++r) {
        // A fresh picker each time, as each F2 opens one.
        auto* picker = qobject_cast<pickers::frmBuscaCC*>(ui::FormRegistry::create("frmBuscaCC"));
        picker->setWindowModality(Qt::ApplicationModal);  // the caller stays the active window
        picker->show();
        QApplication::processEvents();
        captura.novaOperacao();
        const Cronometro c;
        picker->processa();
        QApplication::processEvents();
        tempos.push_back(c.ms());
        f.linhas = picker->findChild<ui::FlexGrid*>("grdconsulta")->rows() - 1;
        delete picker;
        QApplication::processEvents();
    }
    if (!msgs.shown.isEmpty()) throw std::runtime_error("a box was shown: " + msgs.shown[0].text.toStdString());
    if (f.linhas != contas) throw std::runtime_error("the picker listed " + std::to_string(f.linhas) + " accounts");
    f.listar = mediana(tempos);

    SqliteDireto direto(copia);
    std::vector<double> tempoDireto;
    for (const auto& operacao : captura.operacoes) tempoDireto.push_back(direto.executa(operacao));
    f.listarDireto = mediana(tempoDireto);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> tamanhos{5000, 50000};
    int repeticoes = 5;
    QString pasta;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--contas" && i + 1 < args.size()) {
            tamanhos.clear();
            for (const QString& t : args[++i].split(',')) tamanhos << t.toInt();
        } else if (args[i] == "--repeticoes" && i + 1 < args.size()) {
            // Each listing fills a whole chart: a few are enough.
            repeticoes = std::max(1, std::min(args[++i].toInt(), 9));
        } else if (args[i] == "--pasta" && i + 1 < args.size()) {
            pasta = args[++i];
        } else {
            std::fprintf(stderr, "uso: %s [--contas 5000,50000] [--repeticoes 5] [--pasta DIR]\n", argv[0]);
            return 2;
        }
    }
    QTemporaryDir temporaria;
    if (pasta.isEmpty()) pasta = temporaria.path();
    ui::ScriptedMessages msgs;
    ui::setMessageService(&msgs);
    try {
        cabecalhoRelatorio();
        for (int n : tamanhos) {
            const Figuras f = mede(pasta, n, repeticoes, msgs);
            linhaRelatorio("listar o plano no picker de contas", n, f.listar, f.listarDireto);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falhou: %s\n", e.what());
        sessao().reset();
        return 1;
    }
    sessao().reset();
    return 0;
}
