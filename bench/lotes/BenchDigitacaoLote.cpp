// Typing into a batch as its user does, in the batch window and its entry-line
// window (offscreen), on a 5,000-account chart:
// - a line saved ("&Incluir" clicked, the line kept from the last one but for
//   its number) in an empty batch and in a batch of 2,000 lines, in
//   alternating rounds: the save in the large batch may cost at most 1.5x the
//   save in the empty one;
// - a batch of 5,000 lines opened (Enter on its code, until the window is
//   painted) against the statements that Enter ran, on the bare database, in
//   alternating rounds: at most 2x.
//   zeko-bench-digitacao-lote [--pasta D] [--rodadas R] [--linhas 2000,5000]
// Exits 1 when a ratio is missed, a box shows or a save stores nothing.
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "comum/Opcoes.h"
#include "comum/Programa.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QKeyEvent>

#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace zeko;

namespace {

// Enter pressed and released in the widget, as the user types it.
void enter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Counts the paints of a widget while it lives.
class ContaPinturas : public QObject {
public:
    ContaPinturas(QWidget* w, int& n) : w_(w), n_(n) { w_->installEventFilter(this); }
    ~ContaPinturas() override { w_->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n_;
        return false;
    }

private:
    QWidget* w_;
    int& n_;
};

// An analytic account of the generated chart, the one every line takes.
QString Conta;

void prepara(int linhasMedio, int linhasGrande) {
    db::Database& b = banco();
    b.execute("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, MESfechamentoImp, PLANOATUAL) "
              "VALUES ('01', '2025-01-01 00:00:00', '2024-12-31 00:00:00', '001')");
    b.execute("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Sinal, Tipo, Codigohist) "
              "VALUES ('01', 'NF', 'NOTA FISCAL', '1', '1', '001')");
    b.execute("INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '001', 'PAGAMENTO A FORNECEDOR')");
    Conta =
        b.snapshot("SELECT MIN(CODIGOCONTA) AS C FROM PLANODETALHE WHERE CODIGOEMP = '01' AND GRAU = '5' "
                   "AND INATIVA = 'N'")["C"]
            .toString();
    db::Transaction t(b);
    const struct {
        const char* lote;
        int linhas;
    } lotes[] = {{"0000000001", 0}, {"0000000002", linhasMedio}, {"0000000003", linhasGrande}};
    for (const auto& l : lotes) {
        b.execute("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, QTDELINHAS, VALOR, "
                  "PROCESSADO, MATRCAD, LOTERATEIO, LOTEENCANUAL) VALUES ('01', '001', ?, 'LOTE', ?, 0, 'N', "
                  "'BENCH', 'N', 'N')",
                  {QString(l.lote), l.linhas});
        for (int i = 1; i <= l.linhas; ++i)
            b.execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                      "CODIGODOCUMENTO, NUMERODOCUMENTO, CODIGOUNIDADE, CODIGOCENTRO, APLICACAO, DATALANCAMENTO, "
                      "DATAREFERENCIA, VALOR, SINAL, MANUAL) VALUES ('01', '001', ?, ?, ?, 'NF', ?, ' ', ' ', ' ', "
                      "'2025-01-15', '2025-01-15', ?, ?, 'S')",
                      {QString(l.lote), QString::number(i).rightJustified(5, '0'), Conta, QString::number(i),
                       QString::number(i % 997 + 1) + ".25", i % 2 ? "D" : "C"});
    }
    t.commit();
}

QWidget* abreJanela(const char* lote) {
    QWidget* w = ui::FormRegistry::create("frmMovCTBLot");
    if (!w) throw std::runtime_error("frmMovCTBLot");
    w->show();
    QApplication::processEvents();
    auto* plano = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigoPlano"));
    plano->setFocus();
    plano->setText("001");
    enter(plano);
    auto* codigo = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigoLote"));
    codigo->setFocus();
    codigo->setText(lote);
    QApplication::processEvents();
    return w;
}

// Enter on the batch code, until the window has painted what changed, as the
// event loop paints it once the Enter returns (a repaint forced on top would
// count the grid twice when the window painted it already).
double entra(QWidget* w) {
    auto* codigo = w->findChild<QLineEdit*>(QString::fromUtf8("txtCódigoLote"));
    QWidget* celulas = w->findChild<ui::FlexGrid*>(ui::NomeGrade)->viewport();
    codigo->setFocus();
    QApplication::processEvents();
    int pinturas = 0;
    ContaPinturas conta(celulas, pinturas);
    const bench::Cronometro c;
    enter(codigo);
    QApplication::processEvents();
    const double ms = c.ms();
    if (pinturas == 0) throw std::runtime_error("a grade não foi pintada");
    return ms;
}

void digita(QWidget* det, const char* campo, const QString& texto) {
    auto* e = det->findChild<QLineEdit*>(QString::fromUtf8(campo));
    if (!e) throw std::runtime_error(campo);
    e->setFocus();
    e->setText(texto);
    enter(e);
}

// The entry-line window of the batch shown in `w`, a new line typed whole.
QWidget* abreDetalhe(QWidget* w) {
    auto* g = w->findChild<ui::FlexGrid*>(ui::NomeGrade);
    g->activateCell(1, 1);
    QApplication::processEvents();
    QWidget* det = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmMovCTBLotDet" && t->isVisible()) det = t;
    if (!det) throw std::runtime_error("frmMovCTBLotDet");
    auto* linha = det->findChild<QLineEdit*>("txtLinha");
    linha->setFocus();
    linha->clear();
    enter(linha);
    digita(det, "txtDataLançamento", "15012025");
    digita(det, "txtDataReferência", "15012025");
    digita(det, "txtCódigoConta", Conta);
    digita(det, "txtCódigoUnidade", "");
    digita(det, "txtAplicação", "");
    digita(det, "txtCódigoCentro", "");
    digita(det, "txtCódigoDocumento", "NF");
    digita(det, "txtNúmeroDocumento", "4711");
    digita(det, "txtValorLançamento", "10,00");
    digita(det, "txtSinal", "D");
    digita(det, "txtCódigoHistórico", "001");
    return det;
}

// One more line, kept from the last but for its number: Enter on the number
// proposed, then "&Incluir" timed.
double salva(QWidget* det) {
    auto* linha = det->findChild<QLineEdit*>("txtLinha");
    linha->setFocus();
    enter(linha);
    auto* incluir = det->findChild<QPushButton*>("cmdIncluir");
    if (!incluir->isEnabled()) throw std::runtime_error("cmdIncluir desabilitado");
    const bench::Cronometro c;
    incluir->click();
    return c.ms();
}

int linhasDoLote(const char* lote) {
    return banco()
        .snapshot("SELECT COUNT(*) AS N FROM LOTEDETALHE WHERE CODIGOLOTE = ?", {QString(lote)})["N"]
        .toInt();
}

} // namespace

int main(int argc, char** argv) {
    bench::Programa programa(argc, argv);
    const bench::Opcoes& o = programa.opcoes;
    ui::ScriptedMessages& msgs = programa.msgs;
    const QString& pasta = programa.pasta;
    const int rodadas = bench::Rodadas(o, 5);
    const QStringList tamanhos = o.value("linhas", "2000,5000").split(',');
    const int medio = tamanhos.value(0).toInt(), grande = tamanhos.value(1).toInt();
    auto caixa = [&msgs] {
        if (!msgs.shown.isEmpty()) throw std::runtime_error("caixa: " + msgs.shown.first().text.toStdString());
    };
    try {
        const bench::BancosGerados bancos = bench::GeraBancos(pasta, "digitacao-lote", [&](const QString& f) {
            bench::geraPlano(f, 5000);
            prepara(medio, grande);
        });
        bench::SqliteDireto direto(bancos.copia);

        // The saves, alternating: each round opens the batch's window and its
        // entry-line window afresh (one entry-line window at a time, as the
        // user has), types a line whole and times "&Incluir" of the next one.
        auto umaGravacao = [&](const char* lote) {
            std::unique_ptr<QWidget> w(abreJanela(lote));
            entra(w.get());
            QPointer<QWidget> det = abreDetalhe(w.get());
            const double ms = salva(det);
            QApplication::processEvents();
            caixa();
            if (det) det->close();
            QApplication::processEvents();
            return ms;
        };
        std::vector<double> nosVazio, nosCheio;
        for (int r = 0; r <= rodadas; ++r) {
            const double v = umaGravacao("0000000001"), c = umaGravacao("0000000002");
            std::printf("round %d: save in the empty batch %.1f ms, in the batch of %d lines %.1f ms\n", r, v, medio,
                        c);
            if (r == 0) continue; // the warm-up
            nosVazio.push_back(v);
            nosCheio.push_back(c);
        }
        if (linhasDoLote("0000000001") != rodadas + 1 || linhasDoLote("0000000002") != medio + rodadas + 1)
            throw std::runtime_error("as linhas não foram gravadas: " + std::to_string(linhasDoLote("0000000001")) +
                                     " e " + std::to_string(linhasDoLote("0000000002")));

        // The opening of the large batch against its statements.
        std::unique_ptr<QWidget> grande5(abreJanela("0000000003"));
        std::vector<double> nosAbre, nuAbre;
        for (int r = 0; r <= rodadas; ++r) {
            bench::Captura captura(banco());
            captura.novaOperacao();
            const double nosso = entra(grande5.get());
            const double nu = direto.executa(captura.operacoes.back());
            QApplication::processEvents();
            caixa();
            const int linhas = grande5->findChild<ui::FlexGrid*>(ui::NomeGrade)->rows();
            std::printf("round %d: batch of %d lines opened in %.1f ms (bare statements %.1f ms), %d rows\n", r,
                        grande, nosso, nu, linhas);
            if (linhas != grande + 1) throw std::runtime_error("linhas na grade: " + std::to_string(linhas));
            if (r == 0) continue;
            nosAbre.push_back(nosso);
            nuAbre.push_back(nu);
        }
        const double mv = bench::mediana(nosVazio), mc = bench::mediana(nosCheio);
        const double ma = bench::mediana(nosAbre), mn = bench::mediana(nuAbre);
        const double razaoSalva = mc / std::max(0.001, mv), razaoAbre = ma / std::max(0.001, mn);
        std::printf("\n| medida | ours (ms) | baseline (ms) | ratio | goal |\n|---|---|---|---|---|\n");
        std::printf("| save a line, batch of %d lines vs empty batch | %.1f | %.1f | %.2f | <= 1.5 |\n", medio, mc, mv,
                    razaoSalva);
        std::printf("| open a batch of %d lines vs its statements | %.1f | %.1f | %.2f | <= 2 |\n", grande, ma, mn,
                    razaoAbre);
        bool falhou = false;
        if (razaoSalva > 1.5) {
            std::fprintf(stderr, "save: ratio %.2f above 1.5\n", razaoSalva);
            falhou = true;
        }
        if (razaoAbre > 2.0) {
            std::fprintf(stderr, "open: ratio %.2f above 2\n", razaoAbre);
            falhou = true;
        }
        if (falhou) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
