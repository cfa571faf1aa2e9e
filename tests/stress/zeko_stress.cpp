// Several stations on one database file, and a program killed in the middle of
// its work. Real processes, not threads:
//   zeko_stress estacoes [processos] [passos] [semente]
//     N stations (this program, "estacao") type batches, effectuate, undo,
//     close and reopen months at random; then the database is checked. A
//     station prints each step it ends and is given up only when it stops.
//   zeko_stress morte <zeko-banco> [rodadas] [semente]
//     a station effectuating a large month, closing a month or writing a big
//     batch is killed with SIGKILL; after each kill the database is checked, a
//     lock left behind is reported with its holder and removed with zeko-banco.
// Both print their figures at the end and answer 0 only when every check held.
#include "Invariantes.h"
#include "Processos.h"

#include "accounting/batches/CabecalhoLote.h"
#include "accounting/batches/LinhaLote.h"
#include "accounting/closing/DesfazEfetivacao.h"
#include "accounting/closing/EfetivacaoLote.h"
#include "accounting/closing/FechamentoPeriodo.h"
#include "accounting/common/ModCTB.h"
#include "accounting/import/ImportacaoLancamentos.h"
#include "accounting/posting/DesfazContabilizacao.h"
#include "accounting/posting/ExecucaoContabilizacao.h"
#include "accounting/posting/ResumoContabilizacao.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/sys/ArquivosBanco.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "shell/frmConfiguracao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <map>
#include <random>

using namespace zeko;
using namespace zeko::accounting;
using zeko::test::EmpresaEstresse;
using zeko::test::PlanoEstresse;

namespace {

// A batch of the stress company's plan.
ContextoLote LoteEstresse(const QString& lote) {
    return {codigo::Empresa(EmpresaEstresse), codigo::Plano(PlanoEstresse), codigo::Lote(lote)};
}

void imprime(const QString& t) {
    std::printf("%s\n", t.toUtf8().constData());
    std::fflush(stdout);
}

// A station's sign of life, one line per step ended.
const QString MarcaPasso = "PASSO ";

// The boxes a station would have shown, sorted by what they mean.
class Caixas : public ui::MessageService {
public:
    ui::MsgResult show(const ui::MessageRequest& r) override {
        if (r.text.startsWith(MsgProcessoEmUso) || r.text.startsWith(MsgContabilizacaoEmUso)) ++ocupado;
        else if (r.text.startsWith(MsgRegistroBloqueado)) ++bloqueado;
        else if (r.text.startsWith("Error #") || r.text.contains("Erro ")) {
            ++erros;
            imprime("ERRO " + QString(r.text).replace('\r', ' ').replace('\n', ' '));
        } else ++avisos;
        textos << r.text;
        // Questions (proceed over a later month's movement, close without
        // movement) are answered yes.
        const QList<ui::MsgResult> botoes = ui::buttonsOf(r.buttons);
        return botoes.contains(ui::MsgResult::Yes) ? ui::MsgResult::Yes : botoes.value(0, ui::MsgResult::Ok);
    }
    int ocupado = 0, bloqueado = 0, erros = 0, avisos = 0;
    QStringList textos;
};

// What a routine handed back goes through the message service, as a window
// shows it; its question is answered there too.
template <class R>
R mostra(R r) {
    MostraAvisos(r.avisos);
    return r;
}
bool confirma(const QString& pergunta) {
    return ui::msgBox(pergunta, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation) == ui::MsgResult::Yes;
}

// `esperaMs`: how long a server that does not answer is waited for.
void abreSessao(const QString& pasta, const QString& usuario, int esperaMs = 0) {
    Sessao& s = sessao();
    s.reset();
    s.BancoDados = test::AbreBancoEstresseComEspera(pasta, esperaMs, &s.ConexaoServidor);
    s.ConexaoSeparadorDecimal = ".";
    s.EmpresaCodigo = EmpresaEstresse;
    s.EmpresaMoeda = "R$";
    s.UsuarioMatricula = usuario.leftJustified(15, ' ');
}

QDate mesAtual() {
    const auto m = Mostrado(MesAtualContabilRegistrado(EmpresaEstresse));
    return m ? QDate(m->date().year(), m->date().month(), 1) : test::MesInicialEstresse;
}

LinhaLote linha(const QString& numero, const QString& conta, const QString& sinal, const QDate& dia, Money valor) {
    LinhaLote l;
    l.linha = numero;
    l.conta = conta;
    l.documento = QString(10, ' ');
    l.numero = QString(10, ' ');
    l.unidade = QString(8, ' ');
    l.centro = QString(10, ' ');
    l.aplicacao = QString(15, ' ');
    l.sinal = sinal;
    l.dataLancamento = l.dataReferencia = dia;
    l.valor = valor;
    return l;
}

QStringList lotesAbertos(const QString& filtro = "%") {
    QStringList lotes;
    for (db::Recordset rs = banco().snapshot("SELECT CODIGOLOTE FROM LOTECONTABIL WHERE CODIGOEMP = ? AND "
                                             "CODIGOPLANO = ? AND PROCESSADO = 'N' AND CODIGOLOTE LIKE ? ORDER BY 1",
                                             {EmpresaEstresse, PlanoEstresse, filtro});
         !rs.eof(); rs.moveNext())
        lotes << rs.field(0).toString().trimmed();
    return lotes;
}

// ---------------------------------------------------------------- a station

class Estacao {
public:
    Estacao(const QString& pasta, int numero, unsigned semente)
        : numero_(numero), rng_(semente), diario_(QDir(pasta).filePath(QString("diario-%1.txt").arg(numero))) {
        diario_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    }

    int executa(int passos) {
        const QStringList contas = test::ContasEstresse();
        for (int passo = 0; passo < passos; ++passo) {
            const int r = sorteia(100);
            try {
                // Closings and reopenings as often as effectuations.
                if (r < 26) digita(contas);
                else if (r < 38) efetiva();
                else if (r < 46) desfaz();
                else if (r < 58) fecha();
                else if (r < 70) reabre();
                else if (r < 75) exclui();
                else if (r < 83) contabiliza(contas);
                else if (r < 87) descontabiliza();
                else if (r < 93) importa(origem());
                else le();
            } catch (const db::DbError& e) {
                // What a window shows for the writers' errors.
                if (e.number() == db::ErrRecordLocked) ++caixas.bloqueado;
                else if (e.number() == db::ErrDuplicateKey) ++conflitos_;
                else {
                    ++caixas.erros;
                    imprime("ERRO " + TextoErro(e));
                }
            }
            imprime(MarcaPasso + QString::number(passo + 1));
        }
        imprime(QString("FIGURAS passos=%1 ocupado=%2 bloqueado=%3 conflitos=%4 avisos=%5 erros=%6 efetivados=%7 "
                        "desfeitos=%8 fechados=%9 reabertos=%10 linhas=%11 contabilizados=%12 "
                        "descontabilizados=%13 importados=%14 efetivacoes-tentadas=%15 fechamentos-tentados=%16 "
                        "reaberturas-tentadas=%17")
                    .arg(passos)
                    .arg(caixas.ocupado)
                    .arg(caixas.bloqueado)
                    .arg(conflitos_)
                    .arg(caixas.avisos)
                    .arg(caixas.erros)
                    .arg(efetivados_)
                    .arg(desfeitos_)
                    .arg(fechados_)
                    .arg(reabertos_)
                    .arg(linhas_)
                    .arg(contabilizados_)
                    .arg(descontabilizados_)
                    .arg(importados_)
                    .arg(efetivacoesTentadas_)
                    .arg(fechamentosTentados_)
                    .arg(reaberturasTentadas_));
        return caixas.erros == 0 ? 0 : 1;
    }

    Caixas caixas;

private:
    int sorteia(int n) { return int(rng_() % unsigned(n)); }
    void anota(const QString& t) { diario_.write((t + "\n").toUtf8()); }

    // A header, then one to three entries: most with their counterpart in one
    // write, some as two lines typed one after the other.
    void digita(const QStringList& contas) {
        QString lote;
        const QStringList abertos = lotesAbertos();
        if (!abertos.isEmpty() && sorteia(100) < 70) {
            lote = abertos[sorteia(int(abertos.size()))];
        } else {
            lote = QString("E%1%2").arg(numero_, 2, 10, QChar('0')).arg(++sequencia_, 7, 10, QChar('0'));
            CabecalhoLote c;
            c.plano = codigo::Plano(PlanoEstresse);
            c.lote = codigo::Lote(lote);
            c.descricao = QString("LOTE DA ESTACAO %1").arg(numero_);
            if (IncluiLote(codigo::Empresa(EmpresaEstresse), c) != ResultadoCabecalho::Gravado) {
                ++conflitos_;
                return;
            }
            anota("LOTE " + lote);
        }
        const ContextoLote ctx{codigo::Empresa(EmpresaEstresse), codigo::Plano(PlanoEstresse), codigo::Lote(lote)};
        // The window refuses a date in a closed month.
        const QDate mes = mesAtual();
        for (int n = 1 + sorteia(3); n > 0; --n) {
            const QDate dia = mes.addDays(sorteia(28));
            const Money valor = Money::fromUnits(int64_t(1 + sorteia(1000000)) * 100);
            const QString debito = contas[sorteia(int(contas.size()))];
            const QString credito = contas[sorteia(int(contas.size()))];
            const bool contraPartida = sorteia(100) < 70;
            for (int parte = 0; parte < (contraPartida ? 1 : 2); ++parte) {
                std::optional<QString> numero;
                QString ultima;
                ResultadoGravacaoLinha r = ResultadoGravacaoLinha::LinhaInexistente;
                // Another station typing into the batch may take the number first:
                // the user types the line again on the next one.
                for (int tentativa = 1;; ++tentativa) {
                    numero = ProximaLinhaLote(ctx);
                    if (!numero) return;
                    r = GravacaoLinha::insere(
                        ctx, linha(*numero, parte == 0 ? debito : credito, parte == 0 ? "D" : "C", dia, valor),
                        QString("HISTORICO %1").arg(numero_), contraPartida ? credito : QString(), &ultima);
                    if (r != ResultadoGravacaoLinha::LinhaEmUso || tentativa == 5) break;
                    ++conflitos_;
                }
                if (r != ResultadoGravacaoLinha::Gravada) {
                    ++caixas.avisos;
                    return;
                }
                anota("LINHA " + lote + " " + *numero);
                ++linhas_;
                // Typing the second line by hand takes a moment.
                if (!contraPartida && parte == 0) QThread::msleep(unsigned(sorteia(30)));
                if (ultima != *numero) {
                    anota("LINHA " + lote + " " + ultima);
                    ++linhas_;
                }
            }
        }
    }

    void efetiva() {
        const auto lotes = LotesAEfetivar(EmpresaEstresse, PlanoEstresse);
        if (lotes.empty()) return;
        ++efetivacoesTentadas_;
        const ResultadoEfetivacao r =
            mostra(EfetivaLotes(LoteEstresse(lotes[size_t(sorteia(int(lotes.size())))].codigo), sorteia(3) == 0));
        for (const QString& l : r.efetivados) {
            anota("EFETIVADO " + l.trimmed());
            ++efetivados_;
        }
    }

    void desfaz() {
        const auto lotes = LotesEfetivados(EmpresaEstresse, PlanoEstresse);
        if (lotes.empty()) return;
        const QString lote = lotes[size_t(sorteia(int(lotes.size())))].codigo;
        if (mostra(DesfazEfetivacao(LoteEstresse(lote), confirma)).desfecho == DesfechoDesfaz::Desfeito) {
            anota("DESFEITO " + lote.trimmed());
            ++desfeitos_;
        }
    }

    // As a user closing the month: its pending entries imported, its open
    // batches effectuated or deleted first, then the closing window's check
    // (refused while the month holds open batches, as when another station typed
    // one meanwhile); at most five months past the first.
    void fecha() {
        const QDate mes = mesAtual();
        if (mes >= test::MesInicialEstresse.addMonths(5)) return;
        // A month closes only with every pending entry imported: the stations'
        // postings of the month first become batches.
        QStringList pendentes;
        for (db::Recordset rs = banco().snapshot(
                 "SELECT DISTINCT ORIGEM_LANC_CONT FROM CTBALCON WHERE CODIGOEMP = ? AND FLAG_CONT_LOTE = ' ' AND "
                 "DATA_CAD_LANC >= ? AND DATA_CAD_LANC < ?",
                 {EmpresaEstresse, mes.toString("yyyyMMdd"), mes.addMonths(1).toString("yyyyMMdd")});
             !rs.eof(); rs.moveNext())
            pendentes << rs.field(0).toString();
        for (const QString& o : pendentes) importa(o);
        if (const auto abertos = LotesAbertosNoMes(EmpresaEstresse, mes); !abertos.empty()) {
            const ResultadoEfetivacao r = mostra(EfetivaLotes(LoteEstresse(abertos.front().lote), true));
            for (const QString& l : r.efetivados) {
                anota("EFETIVADO " + l.trimmed());
                ++efetivados_;
            }
        }
        // What would not effectuate (a half-typed entry, a batch another station
        // is still typing) is deleted, whoever typed it.
        for (const LoteAbertoNoMes& l : LotesAbertosNoMes(EmpresaEstresse, mes))
            if (ExclusaoLote::exclui({codigo::Empresa(EmpresaEstresse), codigo::Plano(l.plano), codigo::Lote(l.lote)},
                                     "LOTE", "0", "0")
                    .valor == ExclusaoLote::Resultado::Excluido)
                anota("EXCLUIDO " + l.lote.trimmed());
        ++fechamentosTentados_;
        if (!LotesAbertosNoMes(EmpresaEstresse, mes).empty()) {
            ++caixas.avisos;
            return;
        }
        if (mostra(FechaPeriodo(EmpresaEstresse, mes, MovimentoDoMes(EmpresaEstresse, mes) > 0)).desfecho ==
            DesfechoFechamento::Concluido)
            ++fechados_;
    }

    void reabre() {
        const QDate mes = mesAtual();
        if (mes <= test::MesInicialEstresse) return;
        ++reaberturasTentadas_;
        if (mostra(DesfazFechamento(EmpresaEstresse, mes)).desfecho == DesfechoFechamento::Concluido) ++reabertos_;
    }

    void exclui() {
        QStringList meus = lotesAbertos(QString("E%1%").arg(numero_, 2, 10, QChar('0')));
        meus << lotesAbertos(QString("I%1%").arg(numero_, 2, 10, QChar('0')));
        if (meus.isEmpty()) return;
        const QString lote = meus[sorteia(int(meus.size()))];
        if (ExclusaoLote::exclui({codigo::Empresa(EmpresaEstresse), codigo::Plano(PlanoEstresse), codigo::Lote(lote)},
                                 "LOTE", "0", "0")
                .valor == ExclusaoLote::Resultado::Excluido)
            anota("EXCLUIDO " + lote);
    }

    // This station's free origin: its own posting file, so the entries of one
    // origin are one station's and can be counted against its log.
    QString origem() const { return QString("Z%1").arg(QChar(numero_ < 10 ? '0' + numero_ : 'A' + numero_ - 10)); }

    // A posting file of one to four lines dated after the origin's last posting
    // date, in the open month, run as the posting window runs it.
    void contabiliza(const QStringList& contas) {
        const QDate mes = mesAtual();
        const UltimaData ultima = UltimaDataOrigem(EmpresaEstresse, PlanoEstresse, origem()).valor;
        QDate dia = std::max(ultima.data.date().addDays(1), mes);
        dia = dia.addDays(sorteia(3));
        const QDate fim = dia.addDays(sorteia(3));
        if (fim >= mes.addMonths(1)) return;
        QFile arq(QDir(QFileInfo(diario_).absolutePath()).filePath(QString("arquivo-%1.txt").arg(numero_)));
        if (!arq.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        const int n = 1 + sorteia(4);
        for (int i = 0; i < n; ++i) {
            const QDate d = std::min(dia.addDays(i), fim);
            const QString l = QString("U1      ") + QString("DOC").leftJustified(10) +
                              QString::number(++sequencia_).leftJustified(10) +
                              contas[sorteia(6)].leftJustified(11) + contas[6 + sorteia(6)].leftJustified(11) + "C" +
                              QString(15, ' ') + QString::number(1 + sorteia(1000000)).rightJustified(12, '0') +
                              d.toString("yyyyMMdd");
            arq.write(l.toLatin1() + "\r\n");
        }
        arq.close();
        EstadoContabilizacao e;
        e.empresa = EmpresaEstresse;
        e.plano = PlanoEstresse;
        e.moedaPlano = "R$";
        e.origem = origem();
        e.dataFinal = fim.toString("ddMMyyyy");
        e.fimJanela = QDateTime(fim, QTime(23, 59, 59));
        e.ultimaData[ChaveOutros] = ultima.data;
        e.arquivo = arq.fileName();
        const ResultadoExecucao r = ExecutaContabilizacao(e, {});
        if (r.desfecho == DesfechoExecucao::Ocupada) ++caixas.ocupado;
        else if (r.desfecho == DesfechoExecucao::Recusada) ++caixas.avisos;
        else {
            anota(QString("CONTABILIZADO %1 %2").arg(origem()).arg(r.lancamentos));
            ++contabilizados_;
        }
    }

    // Takes back this station's postings from a day at most a week before its last one.
    void descontabiliza() {
        const UltimaData ultima = UltimaDataOrigem(EmpresaEstresse, PlanoEstresse, origem()).valor;
        if (!ultima.temLancamentos) return;
        PedidoDesfaz p;
        p.empresa = EmpresaEstresse;
        p.plano = PlanoEstresse;
        p.origem = origem();
        p.desde = std::max(ultima.data.date().addDays(-sorteia(7)), mesAtual());
        p.rotuloUltimaData = ultima.rotulo();
        const ResultadoDesfaz r = DesfazContabilizacao(p);
        if (r.desfecho == DesfechoDesfazContabilizacao::Ocupado) ++caixas.ocupado;
        else if (r.desfecho == DesfechoDesfazContabilizacao::Importados) ++caixas.avisos;
        else {
            anota(QString("DESCONTABILIZADO %1 %2").arg(origem()).arg(r.excluidos));
            ++descontabilizados_;
        }
    }

    // An origin's pending entries of the open month become a batch.
    void importa(const QString& origemImportada) {
        const QDate mes = mesAtual();
        PedidoImportacao p;
        p.selecao = {EmpresaEstresse, PlanoEstresse, origemImportada, mes, mes.addMonths(1).addDays(-1)};
        const DeclaracaoImportacao d = LeDeclaracaoImportacao(p.selecao);
        if (d.linhas == 0 || !d.credito) return;
        p.lote = QString("I%1%2").arg(numero_, 2, 10, QChar('0')).arg(++sequencia_, 7, 10, QChar('0'));
        p.descricao = QString("IMPORTADO PELA ESTACAO %1").arg(numero_);
        p.agrupamento = Agrupamento(sorteia(4));
        p.ordenacao = ClausulaOrdenacao(p.agrupamento, OrdenacoesImportacao.value(sorteia(6)));
        p.linhasDeclaradas = int(d.linhas);
        p.valorDeclarado = *d.credito;
        p.moedaPlano = "R$";
        try {
            const ResultadoImportacao r = ImportaLancamentos(p);
            if (r.desfecho == DesfechoImportacao::Importado) {
                anota("LOTE " + p.lote);
                ++importados_;
            } else if (r.desfecho == DesfechoImportacao::Ocupada) {
                ++caixas.ocupado;
            } else {
                ++caixas.avisos;
            }
        } catch (const RecusaImportacao&) {
            ++caixas.avisos;
        }
    }

    void le() {
        LotesAEfetivar(EmpresaEstresse, PlanoEstresse);
        LotesEfetivados(EmpresaEstresse, PlanoEstresse);
    }

    int numero_;
    std::mt19937 rng_;
    QFile diario_;
    int sequencia_ = 0, conflitos_ = 0, efetivados_ = 0, desfeitos_ = 0, fechados_ = 0, reabertos_ = 0, linhas_ = 0;
    int contabilizados_ = 0, descontabilizados_ = 0, importados_ = 0;
    int efetivacoesTentadas_ = 0, fechamentosTentados_ = 0, reaberturasTentadas_ = 0;
};

int estacao(const QString& pasta, int numero, unsigned semente, int passos) {
    Caixas* caixas = nullptr;
    try {
        abreSessao(pasta, QString("EST%1").arg(numero, 2, 10, QChar('0')));
        Estacao e(pasta, numero, semente);
        caixas = &e.caixas;
        ui::setMessageService(&e.caixas);
        const int rc = e.executa(passos);
        ui::setMessageService(nullptr);
        sessao().reset();
        return rc;
    } catch (const std::exception& e) {
        imprime("ERRO " + TextoErro(e));
        return 1;
    }
    (void)caixas;
}

// ---------------------------------------------------------------- the checks

// The claims of the stations' logs against the database: every batch and line
// they wrote is there unless they deleted its batch, and each batch's
// effectuations minus its undos is its state (they alternate under the lock).
QStringList verificaDiarios(const QString& pasta) {
    QStringList falhas;
    QSet<QString> lotes, excluidos;
    QList<QPair<QString, QString>> linhas;
    QMap<QString, int> saldoEfetivacao;
    QMap<QString, int> pendentes; // entries each station's origin should hold
    for (const QFileInfo& f : QDir(pasta).entryInfoList({"diario-*.txt"})) {
        QFile arq(f.filePath());
        if (!arq.open(QIODevice::ReadOnly)) continue;
        for (const QString& l : QString::fromUtf8(arq.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList p = l.split(' ');
            if (p[0] == "LOTE") lotes << p[1];
            else if (p[0] == "LINHA") linhas << qMakePair(p[1], p[2]);
            else if (p[0] == "EXCLUIDO") excluidos << p[1];
            else if (p[0] == "EFETIVADO") ++saldoEfetivacao[p[1]];
            else if (p[0] == "DESFEITO") --saldoEfetivacao[p[1]];
            else if (p[0] == "CONTABILIZADO") pendentes[p[1]] += p[2].toInt();
            else if (p[0] == "DESCONTABILIZADO") pendentes[p[1]] -= p[2].toInt();
        }
    }
    db::Database& db = banco();
    QMap<QString, QString> estado;
    for (db::Recordset rs = db.snapshot("SELECT CODIGOLOTE, PROCESSADO FROM LOTECONTABIL WHERE CODIGOEMP = ?",
                                        {EmpresaEstresse});
         !rs.eof(); rs.moveNext())
        estado[rs.field(0).toString().trimmed()] = rs.field(1).toString();
    QSet<QString> linhasGravadas;
    for (db::Recordset rs = db.snapshot("SELECT CODIGOLOTE, LINHALOTE FROM LOTEDETALHE WHERE CODIGOEMP = ?",
                                        {EmpresaEstresse});
         !rs.eof(); rs.moveNext())
        linhasGravadas << rs.field(0).toString().trimmed() + " " + rs.field(1).toString().trimmed();
    for (const QString& l : lotes)
        if (!estado.contains(l) && !excluidos.contains(l)) falhas << "lote gravado e perdido: " + l;
    for (const auto& [l, n] : linhas)
        if (!linhasGravadas.contains(l + " " + n) && !excluidos.contains(l))
            falhas << "linha gravada e perdida: " + l + " " + n;
    for (auto it = pendentes.cbegin(); it != pendentes.cend(); ++it) {
        const int gravados = int(db.snapshot("SELECT COUNT(*) FROM CTBALCON WHERE CODIGOEMP = ? AND "
                                             "ORIGEM_LANC_CONT = ?",
                                             {EmpresaEstresse, it.key()})
                                     .field(0)
                                     .toInt());
        if (gravados != it.value())
            falhas << QString("origem %1: %2 lançamentos pendentes, contabilizados menos desfeitos %3")
                          .arg(it.key())
                          .arg(gravados)
                          .arg(it.value());
    }
    for (auto it = estado.cbegin(); it != estado.cend(); ++it) {
        const int esperado = it.value() == "S" ? 1 : 0;
        if (saldoEfetivacao.value(it.key()) != esperado)
            falhas << QString("lote %1 %2 com %3 efetivações menos desfeitas")
                          .arg(it.key(), it.value())
                          .arg(saldoEfetivacao.value(it.key()));
    }
    return falhas;
}

int bloqueiosRestantes() {
    return int(banco().snapshot("SELECT COUNT(*) FROM DOCBLOQUEIO").field(0).toInt());
}

int travasContabilizacaoRestantes() {
    return int(banco().snapshot("SELECT COUNT(*) FROM GRLALOCK").field(0).toInt());
}

bool relata(const QStringList& falhas) {
    for (const QString& f : falhas) imprime("FALHA " + f);
    return falhas.isEmpty();
}

// ---------------------------------------------------------------- many stations

// No step for five minutes: a station is stuck, not slow.
constexpr int EstacaoParadaMs = 300000;

QString semPassos(const QString& saida) {
    QStringList linhas = saida.split('\n');
    linhas.removeIf([](const QString& l) { return l.startsWith(MarcaPasso); });
    return linhas.join('\n');
}

int estacoes(int processos, int passos, unsigned semente) {
    QTemporaryDir dir;
    const auto bancoTeste = test::CriaBancoEstresse(dir.path());
    QElapsedTimer relogio;
    relogio.start();
    std::vector<std::unique_ptr<QProcess>> filhos;
    for (int n = 1; n <= processos; ++n) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {"estacao", dir.path(), QString::number(n), QString::number(semente + unsigned(n)),
                  QString::number(passos)});
        filhos.push_back(std::move(p));
    }
    std::vector<test::Acompanhado> acompanhados;
    for (const auto& p : filhos) acompanhados.emplace_back(p.get());
    // A station prints every step it ends: one silent for minutes is stuck,
    // however long all of them take on a loaded machine.
    test::EsperaComProgresso(acompanhados, EstacaoParadaMs);
    std::map<QString, long> figuras;
    bool ok = true;
    for (size_t i = 0; i < acompanhados.size(); ++i) {
        const QProcess& p = *acompanhados[i].processo;
        const QString saida = QString::fromUtf8(acompanhados[i].saida);
        if (acompanhados[i].parado) {
            imprime(QString("FALHA estação %1 parada: nenhum passo em %2 s").arg(i + 1).arg(EstacaoParadaMs / 1000));
            ok = false;
        } else if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            imprime(QString("FALHA estação %1 terminou com %2 %3:\n%4")
                        .arg(i + 1)
                        .arg(p.exitStatus() == QProcess::NormalExit ? "código" : "sinal")
                        .arg(p.exitCode())
                        .arg(semPassos(saida)));
            ok = false;
        }
        for (const QString& l : saida.split('\n'))
            if (l.startsWith("FIGURAS "))
                for (const QString& par : l.mid(8).split(' ', Qt::SkipEmptyParts))
                    figuras[par.section('=', 0, 0)] += par.section('=', 1).toLong();
    }
    // The server may be restarting as the stations end: waited for, so that the
    // check is made (and the database dropped) once it is back.
    try {
        abreSessao(dir.path(), "VERIFICA", EstacaoParadaMs);
    } catch (const std::exception& e) {
        imprime(QString("FALHA verificação final não feita: ") + QString::fromUtf8(e.what()));
        sessao().reset();
        imprime("RESULTADO FALHOU");
        return 1;
    }
    QStringList falhas = test::VerificaInvariantes(banco());
    falhas << verificaDiarios(dir.path());
    if (const int b = bloqueiosRestantes()) falhas << QString("%1 bloqueio(s) de processo restante(s)").arg(b);
    if (const int b = travasContabilizacaoRestantes())
        falhas << QString("%1 trava(s) da contabilização restante(s)").arg(b);
    ok = relata(falhas) && ok;
    const long efetivados = long(banco().snapshot("SELECT COUNT(*) FROM LOTECONTABIL WHERE PROCESSADO = 'S'").field(0).toInt());
    sessao().reset();
    imprime(QString("ESTACOES processos=%1 passos=%2 semente=%3 segundos=%4").arg(processos).arg(passos).arg(semente).arg(relogio.elapsed() / 1000.0, 0, 'f', 1));
    QString linha = "  ";
    for (const auto& [k, v] : figuras) linha += QString("%1=%2 ").arg(k).arg(v);
    imprime(linha + QString("lotes-efetivados-no-fim=%1").arg(efetivados));
    imprime(QString("  recusas contadas: processo em uso %1, registro bloqueado %2, conflitos de chave %3")
                .arg(figuras["ocupado"])
                .arg(figuras["bloqueado"])
                .arg(figuras["conflitos"]));
    imprime(ok ? "RESULTADO ok" : "RESULTADO FALHOU");
    return ok ? 0 : 1;
}

// ---------------------------------------------------------------- killed at random

const QString UsuarioMorto = "MORTO";

// A posting file of 1,500 lines (3,000 pending entries) of the origin ZK, dated in
// the open month: the large posting run.
const QString OrigemMorte = "ZK";
constexpr int LancamentosArquivoGrande = 3000;

EstadoContabilizacao estadoArquivoGrande(const QString& pasta) {
    const QStringList contas = test::ContasEstresse();
    const QDate mes = mesAtual();
    const QDate fim = mes.addMonths(1).addDays(-1);
    QFile arq(QDir(pasta).filePath("arquivo-grande.txt"));
    arq.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int i = 0; i < LancamentosArquivoGrande / 2; ++i)
        arq.write((QString("U1      ") + QString("DOC").leftJustified(10) + QString::number(i).leftJustified(10) +
                   contas[i % 6].leftJustified(11) + contas[6 + i % 6].leftJustified(11) + "C" + QString(15, ' ') +
                   QString::number(100 + i).rightJustified(12, '0') + mes.addDays(i % 28).toString("yyyyMMdd"))
                      .toLatin1() +
                  "\r\n");
    arq.close();
    EstadoContabilizacao e;
    e.empresa = EmpresaEstresse;
    e.plano = PlanoEstresse;
    e.moedaPlano = "R$";
    e.origem = OrigemMorte;
    e.dataFinal = fim.toString("ddMMyyyy");
    e.fimJanela = QDateTime(fim, QTime(23, 59, 59));
    e.ultimaData[ChaveOutros] = QDateTime(mes.addDays(-1), QTime(23, 59, 59));
    e.arquivo = arq.fileName();
    return e;
}

int pendentesDaOrigem(const QString& origem) {
    return int(banco()
                   .snapshot("SELECT COUNT(*) FROM CTBALCON WHERE CODIGOEMP = ? AND ORIGEM_LANC_CONT = ?",
                             {EmpresaEstresse, origem})
                   .field(0)
                   .toInt());
}

// One long operation, announced with INICIO right before it starts.
int longo(const QString& pasta, const QString& operacao, int rodada) {
    Caixas caixas;
    ui::setMessageService(&caixas);
    try {
        abreSessao(pasta, UsuarioMorto);
        if (operacao == "efetiva-mes") {
            const auto lotes = LotesAEfetivar(EmpresaEstresse, PlanoEstresse);
            if (lotes.empty()) return 3;
            imprime("INICIO");
            mostra(EfetivaLotes(LoteEstresse(lotes.front().codigo), true,
                                [](int n, int, const QString&) { imprime(MarcaPasso + QString::number(n)); }));
        } else if (operacao == "fecha") {
            const QDate mes = mesAtual();
            imprime("INICIO");
            mostra(FechaPeriodo(EmpresaEstresse, mes, true,
                                [](int n, int, const QDate&) { imprime(MarcaPasso + QString::number(n)); }));
        } else if (operacao == "contabiliza") {
            EstadoContabilizacao e = estadoArquivoGrande(pasta);
            imprime("INICIO");
            const ResultadoExecucao r = ExecutaContabilizacao(e, {});
            if (r.desfecho != DesfechoExecucao::Concluida) imprime("ERRO contabilização " + r.mensagem);
        } else {
            const QString lote = QString("G%1").arg(rodada, 9, 10, QChar('0'));
            CabecalhoLote c;
            c.plano = codigo::Plano(PlanoEstresse);
            c.lote = codigo::Lote(lote);
            c.descricao = "LOTE GRANDE";
            const QStringList contas = test::ContasEstresse();
            imprime("INICIO");
            IncluiLote(codigo::Empresa(EmpresaEstresse), c);
            const ContextoLote ctx{codigo::Empresa(EmpresaEstresse), codigo::Plano(PlanoEstresse), codigo::Lote(lote)};
            const QDate mes = mesAtual();
            for (int i = 0; i < 200; ++i) {
                const QString numero = *ProximaLinhaLote(ctx);
                GravacaoLinha::insere(ctx,
                                      linha(numero, contas[i % 6], "D", mes.addDays(i % 28),
                                            Money::fromUnits(int64_t(100 + i) * 100)),
                                      "LINHA DO LOTE GRANDE", contas[6 + i % 6]);
                imprime(MarcaPasso + QString::number(i + 1));
            }
        }
        imprime(QString("FIM caixas=%1").arg(caixas.textos.join(" / ").replace('\r', ' ').replace('\n', ' ')));
    } catch (const std::exception& e) {
        imprime("ERRO " + TextoErro(e));
        return 1;
    }
    sessao().reset();
    return caixas.erros ? 1 : 0;
}

// Open balanced batches in the open month, written directly: the large month.
void criaLotesAbertos(int rodada, int quantos) {
    const QStringList contas = test::ContasEstresse();
    const QDate mes = mesAtual();
    db::Database& db = banco();
    db::Transaction t(db);
    for (int b = 0; b < quantos; ++b) {
        const QString lote = QString("M%1%2").arg(rodada, 3, 10, QChar('0')).arg(b, 6, 10, QChar('0'));
        db.execute("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO, LOTERATEIO, "
                   "LOTEENCANUAL) VALUES (?, ?, ?, 'MES GRANDE', 'N', 'N', 'N')",
                   {EmpresaEstresse, PlanoEstresse, lote});
        for (int i = 0; i < 4; ++i)
            db.execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                       "DATALANCAMENTO, VALOR, SINAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       {EmpresaEstresse, PlanoEstresse, lote, QString::number(i + 1).rightJustified(5, '0'),
                        contas[(b + i) % 12], mes.addDays(b % 28), Money::fromUnits(int64_t(1000 + b) * 100),
                        i % 2 ? "C" : "D"});
    }
    t.commit();
}

// The big batches: every line has its history and its counterpart.
QStringList verificaLotesGrandes() {
    QStringList falhas;
    for (db::Recordset rs = banco().snapshot(
             "SELECT L.CODIGOLOTE, COUNT(*), SUM(CASE WHEN L.SINAL = 'D' THEN L.VALOR ELSE -L.VALOR END), "
             "SUM(CASE WHEN H.LINHALOTE IS NULL THEN 1 ELSE 0 END) FROM LOTEDETALHE L LEFT JOIN (SELECT DISTINCT "
             "CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE FROM LOTEHISTORICO) H ON H.CODIGOEMP = L.CODIGOEMP AND "
             "H.CODIGOPLANO = L.CODIGOPLANO AND H.CODIGOLOTE = L.CODIGOLOTE AND H.LINHALOTE = L.LINHALOTE "
             "WHERE L.CODIGOLOTE LIKE 'G%' GROUP BY L.CODIGOLOTE");
         !rs.eof(); rs.moveNext()) {
        const QString lote = rs.field(0).toString().trimmed();
        if (rs.field(1).toInt() % 2) falhas << "lote grande " + lote + " com uma linha sem contrapartida";
        if (!rs.field(2).toMoney().isZero()) falhas << "lote grande " + lote + " sem equilíbrio";
        if (rs.field(3).toInt()) falhas << "lote grande " + lote + " com linha sem histórico";
    }
    return falhas;
}

int morte(const QString& zekoBanco, int rodadas, unsigned semente) {
    QTemporaryDir dir;
    const auto bancoTeste = test::CriaBancoEstresse(dir.path());
    // What zeko-banco is given: the file, or the server's connect string.
    QString arquivo;
    test::AbreBancoEstresse(dir.path(), nullptr, &arquivo);
    std::mt19937 rng(semente);
    Caixas caixas;
    ui::setMessageService(&caixas);
    abreSessao(dir.path(), "PAI");
    criaLotesAbertos(0, 100);
    sessao().reset();

    const QStringList operacoes{"efetiva-mes", "fecha", "lote-grande", "contabiliza"};
    int mortos = 0, concluidos = 0, caidos = 0, removidos = 0;
    bool ok = true;
    for (int r = 1; r <= rodadas && ok; ++r) {
        const QString op = operacoes[(r - 1) % int(operacoes.size())];
        abreSessao(dir.path(), "PAI");
        // A month can close only without open batches: the parent effectuates them first.
        if (op == "fecha") {
            while (!LotesAEfetivar(EmpresaEstresse, PlanoEstresse).empty()) {
                const auto l = LotesAEfetivar(EmpresaEstresse, PlanoEstresse);
                if (mostra(EfetivaLotes(LoteEstresse(l.front().codigo), true)).efetivados.isEmpty()) break;
            }
        } else if (op == "efetiva-mes") {
            criaLotesAbertos(r, 60);
        }
        const QDate mesAntes = mesAtual();
        const int pendentesAntes = pendentesDaOrigem(OrigemMorte);
        sessao().reset();

        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {"longo", dir.path(), op, QString::number(r)});
        QByteArray saida;
        while (!saida.contains("INICIO") && p.waitForReadyRead(30000)) saida += p.readAllStandardOutput();
        // Effectuating 60 batches, writing 200 pairs and posting 3,000 entries take
        // about half a second on a loaded machine; the closing far less.
        const int limite = op == "fecha" ? 60 : op == "contabiliza" ? 300
                                                                    : 600;
        QThread::msleep(rng() % unsigned(limite));
        // Only the kill sent here counts as a death: any other signal is the program crashing.
        const test::FimFilho fim = test::MataEClassifica(p);
        saida += p.readAllStandardOutput();
        const bool morreu = fim == test::FimFilho::Morto;
        // A crash is a failure, never a run that ended before its kill.
        (morreu ? mortos : fim == test::FimFilho::Caiu ? caidos
                                                       : concluidos)++;
        if (fim == test::FimFilho::Caiu) {
            imprime(QString("FALHA %1 caiu com o sinal %2: %3").arg(op).arg(p.exitCode()).arg(semPassos(QString::fromUtf8(saida))));
            ok = false;
        } else if (!morreu && p.exitCode() != 0) {
            imprime(QString("FALHA %1 terminou com %2: %3").arg(op).arg(p.exitCode()).arg(semPassos(QString::fromUtf8(saida))));
            ok = false;
        }

        // The next start: the log is replayed, and everything must hold.
        abreSessao(dir.path(), "PAI");
        QStringList falhas = test::VerificaInvariantes(banco());
        falhas << verificaLotesGrandes();
        const QDate mesDepois = mesAtual();
        if (op == "fecha" ? (mesDepois != mesAntes && mesDepois != mesAntes.addMonths(1)) : mesDepois != mesAntes)
            falhas << "mês aberto " + mesDepois.toString("MM/yyyy") + " depois de " + op;
        // A lock left by the killed run: the next run is refused with its holder
        // named, until zeko-banco removes it.
        if (bloqueiosRestantes() > 0) {
            caixas.textos.clear();
            const ResultadoEfetivacao e = mostra(EfetivaLotes(LoteEstresse("0000000000"), false));
            if (!e.ocupado || caixas.textos.value(0) != MsgProcessoEmUso + QString::fromUtf8("\n\rUsuário: ") + UsuarioMorto)
                falhas << "bloqueio deixado não relatado: " + caixas.textos.join(" / ");
            QProcess banco;
            banco.start(zekoBanco, {"bloqueios", arquivo});
            banco.waitForFinished(30000);
            const QString lista = QString::fromUtf8(banco.readAllStandardOutput());
            if (!lista.contains(UsuarioMorto)) falhas << "zeko-banco bloqueios não lista o dono: " + lista;
            banco.start(zekoBanco, {"libera", EmpresaEstresse, ProcessoSaldoContabil, arquivo});
            banco.waitForFinished(30000);
            if (banco.exitCode() != 0 || bloqueiosRestantes() != 0)
                falhas << "zeko-banco libera falhou: " + QString::fromUtf8(banco.readAll());
            else ++removidos;
        }
        // The posting run is whole or absent; a lock row it left names its holder
        // until zeko-banco removes it; the parent then takes the postings back,
        // so that the month can close again.
        if (op == "contabiliza") {
            const int depois = pendentesDaOrigem(OrigemMorte);
            if (depois != pendentesAntes && depois != pendentesAntes + LancamentosArquivoGrande)
                falhas << QString("contabilização pela metade: %1 lançamentos antes, %2 depois")
                              .arg(pendentesAntes)
                              .arg(depois);
            if (travasContabilizacaoRestantes() > 0) {
                if (TomaTravaContabilizacao(ProgramaContabilizacao) != Trava::Ocupada ||
                    MsgContabilizacaoEmUsoPor() != MsgContabilizacaoEmUso + QString::fromUtf8("\n\rUsuário: ") +
                                                       UsuarioMorto)
                    falhas << "trava da contabilização deixada não relatada: " + MsgContabilizacaoEmUsoPor();
                QProcess banco;
                banco.start(zekoBanco, {"bloqueios", arquivo});
                banco.waitForFinished(30000);
                const QString lista = QString::fromUtf8(banco.readAllStandardOutput());
                if (!lista.contains(UsuarioMorto)) falhas << "zeko-banco bloqueios não lista a trava: " + lista;
                banco.start(zekoBanco, {"libera-contabilizacao", arquivo});
                banco.waitForFinished(30000);
                if (banco.exitCode() != 0 || travasContabilizacaoRestantes() != 0)
                    falhas << "zeko-banco libera-contabilizacao falhou: " + QString::fromUtf8(banco.readAll());
                else ++removidos;
            }
            PedidoDesfaz d;
            d.empresa = EmpresaEstresse;
            d.plano = PlanoEstresse;
            d.origem = OrigemMorte;
            d.desde = QDate(2000, 1, 1);
            if (falhas.isEmpty() && (DesfazContabilizacao(d).desfecho != DesfechoDesfazContabilizacao::Feito ||
                                     pendentesDaOrigem(OrigemMorte) != 0))
                falhas << "lançamentos da contabilização não desfeitos";
        }
        sessao().reset();
        if (!relata(falhas)) ok = false;
        imprime(QString("  rodada %1 %2: %3")
                    .arg(r)
                    .arg(op, morreu ? "morto" : fim == test::FimFilho::Caiu ? "caiu"
                                                                            : "concluído antes"));
    }
    // Once the locks are gone every operation runs to its end.
    for (const QString& op : operacoes) {
        if (!ok) break;
        abreSessao(dir.path(), "PAI");
        if (op == "fecha")
            for (auto l = LotesAEfetivar(EmpresaEstresse, PlanoEstresse); !l.empty();
                 l = LotesAEfetivar(EmpresaEstresse, PlanoEstresse))
                if (mostra(EfetivaLotes(LoteEstresse(l.front().codigo), true)).efetivados.isEmpty()) break;
        if (op == "efetiva-mes") criaLotesAbertos(rodadas + 1, 10);
        sessao().reset();
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {"longo", dir.path(), op, QString::number(rodadas + 1)});
        // Waited for as long as it shows progress, however slow the machine.
        std::vector<test::Acompanhado> filho{{&p}};
        test::EsperaComProgresso(filho, EstacaoParadaMs);
        const QString saida = semPassos(QString::fromUtf8(filho[0].saida));
        if (filho[0].parado) {
            imprime("FALHA " + op + QString(" depois das mortes parada: nenhum passo em %1 s").arg(EstacaoParadaMs / 1000));
            ok = false;
        } else if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !saida.contains("FIM caixas=\n")) {
            imprime("FALHA " + op + " depois das mortes: " + saida);
            ok = false;
        }
    }
    abreSessao(dir.path(), "PAI");
    ok = relata(test::VerificaInvariantes(banco())) && ok;
    sessao().reset();
    ui::setMessageService(nullptr);
    imprime(QString("MORTE rodadas=%1 semente=%2 mortos-no-meio=%3 concluidos-antes=%4 caidos=%5 "
                    "bloqueios-removidos=%6")
                .arg(rodadas)
                .arg(semente)
                .arg(mortos)
                .arg(concluidos)
                .arg(caidos)
                .arg(removidos));
    imprime(ok ? "RESULTADO ok" : "RESULTADO FALHOU");
    return ok ? 0 : 1;
}

// ---------------------------------------------------------------- dialogs

// A program keeps the database open while each kind of file dialog it has
// lists the database's folder; another program saves and ends; the first
// saves again. Every save must reach the file, and the first program must
// hold its locks throughout: a dialog that reads one of the database's files
// to tell its type drops them, and the second program, believing itself the
// last, then removed the log the first still wrote to.
//   zeko_stress dialogos          the parent (embedded database only)
//   zeko_stress dialogos-a <pasta>  keeps the database open, shows the dialogs
//   zeko_stress dialogos-b <pasta>  saves once and ends
//   zeko_stress dialogos-confere <pasta> <lotes>  every batch named is there

void salvaLote(const QString& lote) {
    db::Database& db = banco();
    db::Transaction t(db);
    db.execute("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, PROCESSADO, LOTERATEIO, "
               "LOTEENCANUAL) VALUES (?, ?, ?, 'SALVO COM DIALOGOS', 'N', 'N', 'N')",
               {EmpresaEstresse, PlanoEstresse, lote});
    t.commit();
    imprime("SALVO " + lote);
}

QStringList lotesFaltando(const QStringList& lotes) {
    QStringList faltam;
    for (const QString& l : lotes)
        if (banco().snapshot("SELECT COUNT(*) FROM LOTECONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND "
                             "CODIGOLOTE = ?",
                             {EmpresaEstresse, PlanoEstresse, l})
                .field(0)
                .toInt() != 1)
            faltam << l;
    return faltam;
}

// Closes each dialog once it has listed `pasta` whole. A print dialog has its
// output file chosen through its button first, then the folder typed into its
// output file's field, whose completer lists it, and the database's name pasted
// after it and accepted: the program refuses it and the dialog stays.
class FechaDialogos : public QObject {
public:
    explicit FechaDialogos(const QString& pasta) : pasta_(QDir(pasta).canonicalPath()) {
        connect(&relogio_, &QTimer::timeout, this, &FechaDialogos::olha);
        relogio_.start(50);
    }
    QStringList listadas; // the dialogs and windows that listed the folder
    QStringList caixas;   // boxes of the toolkit's own, which the program never shows here

private:
    void olha() {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* caixa = qobject_cast<QMessageBox*>(w)) {
            caixas << caixa->text();
            // Answered "No": a box closed without an answer would go on.
            if (QAbstractButton* nao = caixa->button(QMessageBox::No)) return nao->click();
            return caixa->reject();
        }
        if (auto* impressao = qobject_cast<QPrintDialog*>(w)) return preencheImpressao(impressao);
        auto* dialogo = qobject_cast<QFileDialog*>(w);
        if (!dialogo || vistos_.contains(dialogo)) return;
        auto* modelo = dialogo->findChild<QFileSystemModel*>();
        if (!modelo) return;
        vistos_ << dialogo;
        const QString titulo = dialogo->windowTitle();
        auto fecha = [this, dialogo, titulo](const QString& motivo) {
            if (!dialogo || !dialogo->isVisible()) return;
            listadas << titulo + motivo;
            QTimer::singleShot(300, dialogo, &QDialog::reject);
        };
        // The toolkit reads each file's type as it lists the folder: the
        // dialog stays open until the folder is listed whole. A folder
        // dialog shows no files, and its listing is only waited for.
        const bool soPastas = dialogo->fileMode() == QFileDialog::Directory;
        if (!soPastas && modelo->rowCount(modelo->index(pasta_)) > 0) return fecha(QString());
        connect(modelo, &QFileSystemModel::directoryLoaded, dialogo, [this, fecha](const QString& p) {
            if (QDir(p).canonicalPath() == pasta_) fecha(QString());
        });
        QTimer::singleShot(soPastas ? 1500 : 20000, dialogo, [fecha, soPastas, modelo, this] {
            fecha(soPastas || modelo->rowCount(modelo->index(pasta_)) > 0 ? QString() : QString(" (sem listar)"));
        });
    }

    void preencheImpressao(QPrintDialog* impressao) {
        if (passos_.contains(impressao)) return;
        auto* procura = impressao->findChild<QAbstractButton*>("fileBrowser");
        auto* nome = impressao->findChild<QLineEdit*>("filename");
        auto* botoes = impressao->findChild<QDialogButtonBox*>();
        auto* modelo = nome && nome->completer() ? qobject_cast<QFileSystemModel*>(nome->completer()->model()) : nullptr;
        if (!procura || !modelo || !botoes) {
            imprime("ERRO o diálogo de impressão não tem o botão, o campo ou o completador do arquivo");
            return impressao->reject();
        }
        passos_ << impressao;
        // Clicked from the event loop: its dialog is shown from there too.
        QTimer::singleShot(0, procura, &QAbstractButton::click);
        QPointer<QPrintDialog> d(impressao);
        // Back from the file dialog: the folder typed key by key.
        auto digita = [this, d, nome, modelo, botoes] {
            nome->setFocus();
            nome->selectAll();
            for (const QChar c : QDir::toNativeSeparators(pasta_) + '/') {
                QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(nome, &tecla);
            }
            // Once the completer's model has listed the folder (and its
            // files' types read), the database's name is pasted and accepted.
            auto cola = [this, d, nome, botoes] {
                if (!d) return;
                QApplication::clipboard()->setText("zeko.db");
                nome->end(false);
                nome->paste();
                botoes->button(QDialogButtonBox::Ok)->click();
                if (d && d->isVisible()) listadas << "Impressão (arquivo de saída)";
                QTimer::singleShot(300, d, &QDialog::reject);
            };
            if (modelo->rowCount(modelo->index(pasta_)) > 0) return (void)QTimer::singleShot(1500, d, cola);
            connect(modelo, &QFileSystemModel::directoryLoaded, d, [this, d, cola](const QString& p) {
                if (QDir(p).canonicalPath() == pasta_) QTimer::singleShot(1500, d, cola);
            });
            QTimer::singleShot(20000, d, cola);
        };
        esperaVolta(d, digita);
    }

    // Runs `depois` once `d` is the active modal window again.
    void esperaVolta(QPointer<QPrintDialog> d, std::function<void()> depois) {
        QTimer::singleShot(100, this, [this, d, depois] {
            if (!d) return;
            if (QApplication::activeModalWidget() == d) depois();
            else esperaVolta(d, depois);
        });
    }

    QString pasta_;
    QTimer relogio_;
    QList<QPointer<QFileDialog>> vistos_;
    QList<QPointer<QPrintDialog>> passos_;
};

int dialogosA(const QString& pasta) {
    abreSessao(pasta, "PROGRAMA A");
    salvaLote("DA1");
    {
        ui::ScriptedMessages caixas;
        ui::setMessageService(&caixas);
        FechaDialogos fecha(pasta);
        ui::DialogService& d = ui::dialogs();
        d.openFileName("Abrir", pasta, "Todos (*)");
        d.saveFileName("Gravar", QDir(pasta).filePath("ECD.TXT"), "Texto (*.txt)");
        d.folderName("Pasta", pasta);
        ui::PrintChoice impressao;
        impressao.pdfFile = QDir(pasta).filePath("LIVRO.PDF");
        d.printDialog(impressao);
        // The connection files' window lists a folder of its own.
        shell::frmConfiguracao configuracao;
        if (configuracao.mudaPasta(pasta)) fecha.listadas << "Configuração";
        imprime("DIALOGOS " + fecha.listadas.join(" / "));
        QStringList recusas;
        for (const auto& c : caixas.shown) recusas << c.text;
        imprime("RECUSAS " + recusas.join(" / ") + " | DO TOOLKIT " + fecha.caixas.join(" / "));
        ui::setMessageService(nullptr);
    }
    QTextStream entrada(stdin);
    for (QString pedido; entrada.readLineInto(&pedido);) {
        if (pedido == "salva") salvaLote("DA2");
        else if (pedido == "fim") break;
    }
    sessao().reset();
    imprime("FIM A");
    return 0;
}

int dialogosB(const QString& pasta) {
    abreSessao(pasta, "PROGRAMA B");
    if (const QStringList f = lotesFaltando({"DA1"}); !f.isEmpty()) imprime("FALTA " + f.join(','));
    salvaLote("DB1");
    sessao().reset();
    return 0;
}

int dialogosConfere(const QString& pasta, const QStringList& lotes) {
    abreSessao(pasta, "CONFERE");
    const QStringList faltam = lotesFaltando(lotes);
    const QStringList falhas = test::VerificaInvariantes(banco());
    sessao().reset();
    if (!faltam.isEmpty()) imprime("FALTA " + faltam.join(','));
    for (const QString& f : falhas) imprime("FALHA " + f);
    return faltam.isEmpty() && falhas.isEmpty() ? 0 : 1;
}

int dialogos() {
    if (!qEnvironmentVariableIsEmpty("ZEKO_TESTE_NO_SERVIDOR")) {
        imprime("só no banco embutido");
        return 0;
    }
    QTemporaryDir dir;
    const auto bancoTeste = test::CriaBancoEstresse(dir.path());
    const QString arquivo = QDir(dir.path()).filePath("zeko.db");
    // An earlier book file: what the save dialog's filter shows.
    if (QFile ecd(QDir(dir.path()).filePath("ECD.TXT")); !ecd.open(QIODevice::WriteOnly) || ecd.write("|0000|\r\n") < 0)
        throw std::runtime_error("não foi possível gravar ECD.TXT");
    QStringList falhas;
    auto espera = [](QProcess& p, QByteArray& saida, const QByteArray& marca) {
        while (!saida.contains(marca) && p.state() != QProcess::NotRunning && p.waitForReadyRead(120000))
            saida += p.readAllStandardOutput();
        saida += p.readAllStandardOutput();
        return saida.contains(marca);
    };
    auto travas = [&](QProcess& a, const QString& quando) {
        for (const QString& f : {arquivo, arquivo + "-shm"})
            if (test::TravasDe(a.processId(), f).isEmpty())
                falhas << "o programa A não tem trava em " + QFileInfo(f).fileName() + " " + quando;
    };
    auto roda = [&](const QStringList& args, const QString& quem) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), args);
        p.waitForFinished(120000);
        const QString saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || saida.contains("FALTA"))
            falhas << quem + ": " + saida;
    };

    QProcess a;
    a.start(QCoreApplication::applicationFilePath(), {"dialogos-a", dir.path()});
    QByteArray saidaA;
    if (!espera(a, saidaA, "SALVO DA1") || !espera(a, saidaA, "DIALOGOS")) {
        falhas << "o programa A não mostrou os diálogos: " + QString::fromUtf8(saidaA);
    } else {
        const auto linhaDe = [&saidaA](const char* marca) {
            return QString::fromUtf8(saidaA.mid(saidaA.indexOf(marca))).section('\n', 0, 0);
        };
        const QString linha = linhaDe("DIALOGOS");
        imprime(linha);
        if (linha.contains("sem listar") || linha.count(" / ") < 5 || !linha.contains("Impressão (arquivo de saída)"))
            falhas << "diálogos não listaram a pasta: " + linha;
        // The database's name in the print dialog's field: the program's plain
        // refusal, and no box of the toolkit's.
        espera(a, saidaA, "RECUSAS");
        const QString recusa =
            "RECUSAS " + sys::TextoArquivoDoBanco(QDir(QDir(dir.path()).canonicalPath()).filePath("zeko.db")) +
            " | DO TOOLKIT ";
        if (linhaDe("RECUSAS") != recusa) falhas << "o diálogo de impressão não recusou o banco: " + linhaDe("RECUSAS");
        travas(a, "depois dos diálogos");
        roda({"dialogos-b", dir.path()}, "o programa B");
        a.write("salva\n");
        if (!espera(a, saidaA, "SALVO DA2")) falhas << "o programa A não salvou de novo";
        travas(a, "depois que B terminou");
        // A third program while A is still open, and a fourth after every one ended.
        roda({"dialogos-confere", dir.path(), "DA1,DB1,DA2"}, "com A aberto");
    }
    a.write("fim\n");
    a.closeWriteChannel();
    if (!espera(a, saidaA, "FIM A") || !a.waitForFinished(60000) || a.exitCode() != 0)
        falhas << "o programa A não terminou bem: " + QString::fromUtf8(saidaA);
    roda({"dialogos-confere", dir.path(), "DA1,DB1,DA2"}, "depois de todos");
    const bool ok = relata(falhas);
    imprime(ok ? "RESULTADO ok" : "RESULTADO FALHOU");
    return ok ? 0 : 1;
}

int argumento(const QStringList& a, int i, int padrao) { return a.size() > i ? a[i].toInt() : padrao; }

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    const QString modo = a.value(0);
    int rc = 2;
    try {
        if (modo == "estacoes") rc = estacoes(argumento(a, 1, 8), argumento(a, 2, 150), unsigned(argumento(a, 3, 2401)));
        else if (modo == "estacao" && a.size() == 5) rc = estacao(a[1], a[2].toInt(), a[3].toUInt(), a[4].toInt());
        else if (modo == "morte" && a.size() >= 2) rc = morte(a[1], argumento(a, 2, 9), unsigned(argumento(a, 3, 2402)));
        else if (modo == "longo" && a.size() == 4) rc = longo(a[1], a[2], a[3].toInt());
        else if (modo == "dialogos") rc = dialogos();
        else if (modo == "dialogos-a" && a.size() == 2) rc = dialogosA(a[1]);
        else if (modo == "dialogos-b" && a.size() == 2) rc = dialogosB(a[1]);
        else if (modo == "dialogos-confere" && a.size() == 3) rc = dialogosConfere(a[1], a[2].split(','));
        else
            std::fprintf(stderr, "uso: zeko_stress estacoes [processos] [passos] [semente] | morte <zeko-banco> "
                                 "[rodadas] [semente] | dialogos\n");
    } catch (const std::exception& e) {
        // No database to work on (the test server not given, say).
        std::fprintf(stderr, "zeko_stress: %s\n", e.what());
        rc = 1;
    }
    // Whatever path a mode left by: no box service pointing at its gone
    // counters, and the session's database closed while Qt still runs.
    ui::setMessageService(nullptr);
    sessao().reset();
    return rc;
}
