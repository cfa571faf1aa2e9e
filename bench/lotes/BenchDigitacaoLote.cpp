// Typing into a batch as its user does, in the batch window and its entry-line
// window (offscreen), on a 5,000-account chart:
// - a line typed (Enter on the number proposed, Enter on its date, "&Incluir"
//   clicked; the line kept from the last one but for its number) in an empty
//   batch and in batches of 2,000 and 5,000 lines, in alternating rounds: each
//   may cost at most 1.5x the line in the empty batch;
// - the same line typed into the empty batch of a company whose other batches
//   hold 100,000 and 1,000,000 lines of this and other years, against the same
//   in a company with no other line, in alternating rounds: at most 1.2x;
// - a batch of 5,000 lines opened (Enter on its code, until the window is
//   painted) against the statements that Enter ran, on the bare database, in
//   alternating rounds: at most 1.5x.
//   zeko-bench-digitacao-lote [--pasta D] [--rodadas R] [--linhas 2000,5000]
//                             [--empresa 100000,1000000]
// A company's database is kept in --pasta and used again by the next run while
// it holds the same lines (1,000,000 lines take a while to write).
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
#include <QFile>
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

// The company's accounting parameters (January 2025 open), the document and
// history the typed line names, and the account it takes.
void preparaEmpresa() {
    db::Database& b = banco();
    b.execute("INSERT INTO PARAMCONTABIL (CodigoEmp, MESATUAL, MESfechamentoImp, PLANOATUAL) "
              "VALUES ('01', '2025-01-01 00:00:00', '2024-12-31 00:00:00', '001')");
    b.execute("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Sinal, Tipo, Codigohist) "
              "VALUES ('01', 'NF', 'NOTA FISCAL', '1', '1', '001')");
    b.execute("INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '001', 'PAGAMENTO A FORNECEDOR')");
}

void leConta() {
    Conta = banco()
                .snapshot("SELECT MIN(CODIGOCONTA) AS C FROM PLANODETALHE WHERE CODIGOEMP = '01' AND GRAU = '5' "
                          "AND INATIVA = 'N'")["C"]
                .toString();
}

// An open batch of `linhas` lines of January 2025.
void geraLote(const char* lote, int linhas) {
    db::Database& b = banco();
    db::Transaction t(b);
    b.execute("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, QTDELINHAS, VALOR, "
              "PROCESSADO, MATRCAD, LOTERATEIO, LOTEENCANUAL) VALUES ('01', '001', ?, 'LOTE', ?, 0, 'N', "
              "'BENCH', 'N', 'N')",
              {QString(lote), linhas});
    for (int i = 1; i <= linhas; ++i)
        b.execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                  "CODIGODOCUMENTO, NUMERODOCUMENTO, CODIGOUNIDADE, CODIGOCENTRO, APLICACAO, DATALANCAMENTO, "
                  "DATAREFERENCIA, VALOR, SINAL, MANUAL) VALUES ('01', '001', ?, ?, ?, 'NF', ?, ' ', ' ', ' ', "
                  "'2025-01-15', '2025-01-15', ?, ?, 'S')",
                  {QString(lote), QString::number(i).rightJustified(5, '0'), Conta, QString::number(i),
                   QString::number(i % 997 + 1) + ".25", i % 2 ? "D" : "C"});
    t.commit();
}

void prepara(int linhasMedio, int linhasGrande) {
    preparaEmpresa();
    leConta();
    geraLote("0000000001", 0);
    geraLote("0000000002", linhasMedio);
    geraLote("0000000003", linhasGrande);
}

// `n` lines in other batches of 200 lines (codes from 1000000000), open and
// effectuated, one month each from January 2019 to December 2025 in turn (this
// month among them), spread over the chart's analytic accounts, as a company
// with years of history holds them. The headers are written after the lines.
void geraOutrasLinhas(int n) {
    db::Database& b = banco();
    db::Transaction t(b);
    b.execute("CREATE TEMP TABLE CONTAS_BENCH AS SELECT ROW_NUMBER() OVER (ORDER BY CODIGOCONTA) - 1 AS N, "
              "CODIGOCONTA FROM PLANODETALHE WHERE CODIGOEMP = '01' AND CODIGOPLANO = '001' AND GRAU = '5'");
    const int contas = b.snapshot("SELECT COUNT(*) AS N FROM CONTAS_BENCH")["N"].toInt();
    b.execute("WITH RECURSIVE I(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM I WHERE I + 1 < ?) "
              "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, CODIGODOCUMENTO, "
              "NUMERODOCUMENTO, CODIGOUNIDADE, CODIGOCENTRO, APLICACAO, DATALANCAMENTO, DATAREFERENCIA, VALOR, SINAL, "
              "MANUAL) SELECT '01', '001', printf('%010d', 1000000000 + I / 200), printf('%05d', I % 200 + 1), "
              "C.CODIGOCONTA, 'NF', printf('%d', I / 2), ' ', ' ', ' ', "
              "date('2019-01-01', '+' || (I / 200 % 84) || ' months', '+' || (I / 2 % 28) || ' days') || ' 00:00:00', "
              "date('2019-01-01', '+' || (I / 200 % 84) || ' months', '+' || (I / 2 % 28) || ' days') || ' 00:00:00', "
              "(I / 2 % 99991 + 1) + 0.25, CASE WHEN I % 2 = 0 THEN 'D' ELSE 'C' END, 'S' "
              "FROM I JOIN CONTAS_BENCH C ON C.N = I * 7919 % ?",
              {n, contas});
    b.execute("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, QTDELINHAS, VALOR, "
              "PROCESSADO, MATRCAD, LOTERATEIO, LOTEENCANUAL) SELECT '01', '001', CODIGOLOTE, 'HISTORIA', COUNT(*), "
              "0, CASE WHEN MIN(DATALANCAMENTO) < '2025-01-01' THEN 'S' ELSE 'N' END, 'BENCH', 'N', 'N' "
              "FROM LOTEDETALHE WHERE CODIGOLOTE >= '1000000000' GROUP BY CODIGOLOTE");
    b.execute("DROP TABLE CONTAS_BENCH");
    t.commit();
}

// The company with `n` lines in other batches, kept in `pasta` from an earlier
// run when it holds them (the typed batch emptied), else written anew; opened
// as the session's.
QString empresa(const QString& pasta, int n) {
    if (!QDir().mkpath(pasta)) throw std::runtime_error("não foi possível criar a pasta " + pasta.toStdString());
    const QString arquivo = QDir(pasta).filePath(QString("digitacao-empresa-%1.db").arg(n));
    if (QFile::exists(arquivo)) {
        bench::abreComoSessao(arquivo);
        db::Database& b = banco();
        if (b.snapshot("SELECT COUNT(*) AS N FROM LOTEDETALHE WHERE CODIGOLOTE >= '1000000000'")["N"].toInt() == n &&
            !b.snapshot("SELECT 1 FROM LOTECONTABIL WHERE CODIGOLOTE = '0000000001'").eof()) {
            db::Transaction t(b);
            b.execute("DELETE FROM LOTEHISTORICO WHERE CODIGOLOTE = '0000000001'");
            b.execute("DELETE FROM LOTEDETALHE WHERE CODIGOLOTE = '0000000001'");
            t.commit();
            leConta();
            return arquivo;
        }
        sessao().reset();
        QFile::remove(arquivo);
    }
    const bench::Cronometro c;
    bench::geraPlano(arquivo, 5000);
    preparaEmpresa();
    leConta();
    geraLote("0000000001", 0);
    if (n > 0) geraOutrasLinhas(n);
    std::printf("company of %d lines in other batches written in %.1f s\n", n, c.ms() / 1000);
    return arquivo;
}

// The machine's load average (1, 5 and 15 minutes).
std::string carga() {
    QFile f("/proc/loadavg");
    if (!f.open(QIODevice::ReadOnly)) return "?";
    return f.readLine().split(' ').mid(0, 3).join(' ').toStdString();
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

// One more line, kept from the last but for its number, timed: Enter on the
// number proposed, Enter on its date (the batch's month checked), "&Incluir".
double salva(QWidget* det) {
    auto* linha = det->findChild<QLineEdit*>("txtLinha");
    auto* incluir = det->findChild<QPushButton*>("cmdIncluir");
    const bench::Cronometro c;
    linha->setFocus();
    enter(linha);
    digita(det, "txtDataLançamento", "15012025");
    if (!incluir->isEnabled()) throw std::runtime_error("cmdIncluir desabilitado");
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
    // The session's database closed before the program ends: closed by the
    // static session's destructor, after the toolkit's own, it crashed the exit.
    struct FechaSessao {
        ~FechaSessao() { sessao().reset(); }
    } fechaSessao;
    const bench::Opcoes& o = programa.opcoes;
    ui::ScriptedMessages& msgs = programa.msgs;
    const QString& pasta = programa.pasta;
    const int rodadas = bench::Rodadas(o, 5);
    const QStringList tamanhos = o.value("linhas", "2000,5000").split(',');
    const int medio = tamanhos.value(0).toInt(), grande = tamanhos.value(1).toInt();
    QList<int> empresas;
    for (const QString& n : o.value("empresa", "100000,1000000").split(',', Qt::SkipEmptyParts))
        empresas << n.toInt();
    auto caixa = [&msgs] {
        if (!msgs.shown.isEmpty()) throw std::runtime_error("caixa: " + msgs.shown.first().text.toStdString());
    };
    std::printf("load average at the start: %s\n", carga().c_str());
    try {
        // A line typed: each time the batch's window and its entry-line window
        // are opened afresh (one entry-line window at a time, as the user has),
        // a line typed whole, then the next one timed.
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
        struct Medida {
            std::string nome;
            double nosso, base, meta;
        };
        std::vector<Medida> medidas;

        // The companies first, each with its own database, the rounds alternating between them.
        if (!empresas.isEmpty()) {
            QStringList arquivos{empresa(pasta, 0)};
            for (const int n : empresas) arquivos << empresa(pasta, n);
            std::vector<std::vector<double>> tempos(size_t(arquivos.size()));
            for (int r = 0; r <= rodadas; ++r) {
                std::printf("round %d:", r);
                for (qsizetype e = 0; e < arquivos.size(); ++e) {
                    bench::abreComoSessao(arquivos[e]);
                    leConta();
                    const double ms = umaGravacao("0000000001");
                    std::printf(" %s %.1f ms", e == 0 ? "empty company" : QByteArray::number(empresas[e - 1]).constData(), ms);
                    if (r > 0) tempos[size_t(e)].push_back(ms);
                }
                std::printf("\n");
            }
            for (qsizetype e = 0; e < arquivos.size(); ++e) {
                bench::abreComoSessao(arquivos[e]);
                if (linhasDoLote("0000000001") != rodadas + 1)
                    throw std::runtime_error("as linhas não foram gravadas: " + arquivos[e].toStdString());
            }
            sessao().reset();
            const double vazia = bench::mediana(tempos[0]);
            for (qsizetype e = 1; e < arquivos.size(); ++e)
                medidas.push_back({"type a line, company with " + std::to_string(empresas[e - 1]) +
                                       " lines in other batches vs empty company",
                                   bench::mediana(tempos[size_t(e)]), vazia, 1.2});
        }

        const bench::BancosGerados bancos = bench::GeraBancos(pasta, "digitacao-lote", [&](const QString& f) {
            bench::geraPlano(f, 5000);
            prepara(medio, grande);
        });
        bench::SqliteDireto direto(bancos.copia);

        std::vector<double> nosVazio, nosMedio, nosGrande;
        for (int r = 0; r <= rodadas; ++r) {
            const double v = umaGravacao("0000000001"), m = umaGravacao("0000000002"), g = umaGravacao("0000000003");
            std::printf("round %d: line typed in the empty batch %.1f ms, in the batch of %d lines %.1f ms, of %d "
                        "lines %.1f ms\n",
                        r, v, medio, m, grande, g);
            if (r == 0) continue; // the warm-up
            nosVazio.push_back(v);
            nosMedio.push_back(m);
            nosGrande.push_back(g);
        }
        if (linhasDoLote("0000000001") != rodadas + 1 || linhasDoLote("0000000002") != medio + rodadas + 1 ||
            linhasDoLote("0000000003") != grande + rodadas + 1)
            throw std::runtime_error("as linhas não foram gravadas: " + std::to_string(linhasDoLote("0000000001")) +
                                     ", " + std::to_string(linhasDoLote("0000000002")) + " e " +
                                     std::to_string(linhasDoLote("0000000003")));
        const double mv = bench::mediana(nosVazio);
        for (const auto& [n, t] : {std::pair{medio, &nosMedio}, std::pair{grande, &nosGrande}})
            medidas.push_back({"type a line, batch of " + std::to_string(n) + " lines vs empty batch",
                               bench::mediana(*t), mv, 1.5});

        // The opening of the large batch against its statements.
        std::unique_ptr<QWidget> grande5(abreJanela("0000000003"));
        const int linhasGrande = linhasDoLote("0000000003");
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
                        linhasGrande, nosso, nu, linhas);
            if (linhas != linhasGrande + 1) throw std::runtime_error("linhas na grade: " + std::to_string(linhas));
            if (r == 0) continue;
            nosAbre.push_back(nosso);
            nuAbre.push_back(nu);
        }
        medidas.push_back({"open a batch of " + std::to_string(grande) + " lines vs its statements",
                           bench::mediana(nosAbre), bench::mediana(nuAbre), 1.5});

        std::printf("\nload average at the end: %s\n", carga().c_str());
        std::printf("\n| medida | ours (ms) | baseline (ms) | ratio | goal |\n|---|---|---|---|---|\n");
        bool falhou = false;
        for (const Medida& m : medidas) {
            const double razao = m.nosso / std::max(0.001, m.base);
            std::printf("| %s | %.1f | %.1f | %.2f | <= %.1f |\n", m.nome.c_str(), m.nosso, m.base, razao, m.meta);
            if (razao > m.meta) {
                std::fprintf(stderr, "%s: ratio %.2f above %.1f\n", m.nome.c_str(), razao, m.meta);
                falhou = true;
            }
        }
        std::fflush(stdout);
        if (falhou) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
