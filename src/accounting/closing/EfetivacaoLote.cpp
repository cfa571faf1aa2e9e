#include "accounting/closing/EfetivacaoLote.h"

#include "accounting/batches/CabecalhoLote.h"
#include "accounting/batches/LinhaLote.h"
#include "accounting/batches/VerificaLote.h"
#include "accounting/closing/LotesEquivalentes.h"
#include "accounting/closing/SaldosLote.h"
#include "accounting/closing/SituacaoLote.h"
#include "accounting/common/BloqueioProcesso.h"
#include "accounting/common/ChaveLote.h"
#include "accounting/common/GravaLote.h"
#include "accounting/common/ModCTB.h"
#include "accounting/common/ModCaleContabil.h"
#include "accounting/queries/TextosLidos.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Erro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/FalhaDisco.h"
#include "platform/db/TextReader.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace zeko::accounting {

namespace {

// Read as texts, in the statement's column order: on a server the rows come a
// block at a time, with a value object only for a date and time and no look-up
// of the columns in the server's catalogue (5 ms a read).
std::vector<LoteListado> lista(const QString& sql, const db::Params& params, bool efetivados) {
    std::vector<LoteListado> lotes;
    // A date and time as the value read through the driver gives it.
    const auto dataHora = [](const db::TextReader& r, int c) {
        return r.isNull(c) ? QDateTime() : db::Value(QVariant(r.string(c))).toDateTime();
    };
    for (db::TextReader rs(banco(), sql, params); rs.next();) {
        LoteListado l;
        l.codigo = rs.string(0);
        l.descricao = rs.string(1);
        l.matrCad = rs.string(2);
        l.cadastro = dataHora(rs, 3);
        l.matrMov = rs.string(4);
        l.ultAtual = dataHora(rs, 5);
        l.matrEfe = rs.string(6);
        if (efetivados) l.efetivado = dataHora(rs, 7);
        l.inicio = DataLida(rs.text(efetivados ? 8 : 7));
        lotes.push_back(std::move(l));
    }
    // By year and month of the earliest line, then by code: oldest first for the
    // open batches, newest first for the effectuated ones.
    std::sort(lotes.begin(), lotes.end(), [efetivados](const LoteListado& a, const LoteListado& b) {
        const auto ka = std::make_tuple(a.ano(), a.mes(), a.codigo);
        const auto kb = std::make_tuple(b.ano(), b.mes(), b.codigo);
        return efetivados ? kb < ka : ka < kb;
    });
    return lotes;
}

// The batches of the plan in one state, each with its earliest line (of those
// on or after `desde`; then only a batch that has one is listed). Driven by the
// headers: each batch's earliest line is one probe of the index by batch and
// date, so a list costs its batches, not their lines. "LINHALOTE IS NOT NULL"
// (true of every line) is that index's condition: only a read that states it
// may use it. `doMes`: only the batches with a line in a month (bound after
// company and plan: company, plan, first day, first day of the next; the
// subquery stands on its own so that it is read once), found from the month's
// lines through the index by plan and date, so that the read costs the month,
// not the year's open batches. DISTINCT keeps the server from probing each open
// header's lines instead (its estimate takes every header to have the month's
// lines: 80 ms at 100,000 lines against 3).
QString sqlLista(bool efetivado, bool desde, bool doMes = false) {
    const QString sql =
        QString("SELECT H.CODIGOLOTE AS CODLOTE, H.DESCRICAO AS DESCRICAO, H.MATRCAD AS MATRCAD, H.CADASTRO AS "
                "CADASTRO, H.MATRMOV AS MATRMOV, H.ULTATUAL AS ULTATUAL, H.MATREFE AS MATREFE, %1"
                "(SELECT MIN(D.DATALANCAMENTO) FROM LOTEDETALHE D WHERE D.CODIGOEMP = H.CODIGOEMP AND D.CODIGOPLANO = "
                "H.CODIGOPLANO AND D.CODIGOLOTE = H.CODIGOLOTE AND D.LINHALOTE IS NOT NULL%2) AS INICIO FROM "
                "LOTECONTABIL H WHERE H.CODIGOEMP = ? AND H.CODIGOPLANO = ? AND H.PROCESSADO = '%3' ")
            .arg(efetivado ? "H.EFETIVADO AS EFETIVADO, " : "", desde ? " AND D.DATALANCAMENTO >= ?" : "",
                 efetivado ? "S" : "N");
    if (doMes)
        return sql + "AND H.CODIGOLOTE IN (SELECT DISTINCT M.CODIGOLOTE FROM LOTEDETALHE M WHERE M.CODIGOEMP = ? "
                     "AND M.CODIGOPLANO = ? AND M.DATALANCAMENTO >= ? AND M.DATALANCAMENTO < ?)";
    // The earliest day is asked once a batch although the filter names it too.
    const QString comInicio = "SELECT * FROM (" + sql + SubconsultaUmaVezSql() + ") X WHERE X.INICIO IS NOT NULL";
    if (desde) return comInicio;
    // A batch with lines has an earliest one unless no line has a date: the
    // existence is asked only then, so that the whole list reads one index.
    return comInicio + " OR EXISTS (SELECT 1 FROM LOTEDETALHE D WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND "
                       "D.CODIGOLOTE = X.CODLOTE)";
}

// A month's debits or credits of an account that its column cannot hold: the
// batch is refused with this message, nothing written.
struct SaldoForaDaColuna : std::runtime_error {
    explicit SaldoForaDaColuna(const QString& m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// A debit or credit total is never negative.
Money valorSaldo(Money valor, const char* qual, const QString& conta, const QDate& mes) {
    if (valor.isNegative())
        throw ErroExecucao(5, "AtualizaSaldosLote");
    if (!CabeNaColuna(valor))
        throw SaldoForaDaColuna(MsgValorExcedeColuna(
            QString::fromUtf8("O %1 de %2 da conta %3").arg(QString::fromUtf8(qual), mes.toString("MM/yyyy"), SemBrancosFinais(conta)),
            valor));
    return ValorParaColuna(valor);
}

// A server's call takes the batch at hand and up to this many less one of
// those the run takes next; the window's progress moves once a call.
constexpr qsizetype LotesPorChamada = 32;

// The batches the run takes after `atual`, in the list's order: those not
// effectuated by this run, up to the first of another month.
QStringList seguintesDoMes(const std::vector<LoteListado>& lista, const QSet<QString>& feitos, const QString& atual,
                           const std::pair<int, int>& mes) {
    QStringList seguintes;
    for (const LoteListado& l : lista) {
        const QString c = SemBrancosFinais(l.codigo);
        if (c == atual || feitos.contains(c)) continue;
        if (std::make_pair(l.ano(), l.mes()) != mes || !codigo::Lote::de(c) || seguintes.size() + 1 >= LotesPorChamada)
            break;
        seguintes << c;
    }
    return seguintes;
}

// The first batch of the list not effectuated by this run and still open.
const LoteListado* primeiroAberto(const QString& empresa, const QString& plano, const std::vector<LoteListado>& lista,
                                  const QSet<QString>& feitos) {
    for (const LoteListado& l : lista) {
        if (feitos.contains(SemBrancosFinais(l.codigo))) continue;
        if (banco()
                .snapshot(QString("SELECT 1 FROM LOTECONTABIL WHERE %1AND PROCESSADO = 'N' ").arg(ChaveLote),
                          {empresa, plano, l.codigo})
                .eof())
            continue;
        return &l;
    }
    return nullptr;
}

// The check ran before the write lock was taken; another station may have
// typed lines since. Read again under the lock, the batch must still balance and
// lie in one month, or nothing is posted; the header takes the count and value
// of these lines, so that it never disagrees with what was posted.
struct LinhasNaGravacao {
    long linhas = 0;
    Money debito, credito;
    QDate mes;                  // the month every line lies in
    QDate primeira;             // the earliest line's date
    bool linhaNegativa = false; // a line below zero: the per-account path refuses it
    QString recusa;
    RegraEfetivacao regra = RegraEfetivacao::Aceito;
};

// Restated on a server by EFETIVALOTE_RELIDO and EFETIVALOTE_PERIODO
// (RegraEfetivacao, RegrasEfetivacaoTest).
LinhasNaGravacao LeLinhasNaGravacao(db::Database& db, const ContextoLote& lote) {
    LinhasNaGravacao l;
    const auto recusa = [&l](RegraEfetivacao regra, const QString& texto) {
        l.regra = regra;
        l.recusa = texto;
    };
    db::Recordset rs = db.snapshot(
        QString("SELECT COUNT(*), MIN(DATALANCAMENTO), MAX(DATALANCAMENTO), "
                "SUM(CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END), "
                "SUM(CASE WHEN SINAL = 'D' THEN 0 ELSE VALOR END), MIN(VALOR) FROM LOTEDETALHE WHERE %1")
            .arg(ChaveLote),
        lote.chave());
    if (rs.eof() || rs.field(1).isNull()) return l;
    l.linhaNegativa = rs.field(5).toMoney().isNegative();
    l.linhas = long(rs.field(0).toInt());
    const QDate primeira = rs.field(1).toDate(), ultima = rs.field(2).toDate();
    l.debito = rs.field(3).toMoney();
    l.credito = rs.field(4).toMoney();
    l.mes = QDate(primeira.year(), primeira.month(), 1);
    l.primeira = primeira;
    if (primeira.year() != ultima.year() || primeira.month() != ultima.month())
        recusa(RegraEfetivacao::ForaDoMes, verifica_lote::MsgForaDoMes);
    // A month closed since the lines were typed takes no posting: the balances
    // carried from it would no longer hold.
    else if (const RecusaPeriodo r = PeriodoRecusadoNaGravacao(lote.empresa.texto(), primeira); r != RecusaPeriodo::Nenhuma)
        recusa(r == RecusaPeriodo::FechamentoEmCurso ? RegraEfetivacao::FechamentoEmCurso : RegraEfetivacao::PeriodoFechado,
               MensagemRecusaPeriodo(r));
    else if (l.debito != l.credito)
        recusa(RegraEfetivacao::DebitoDiferenteDoCredito,
               QString::fromUtf8("Existe diferença entre o valor de débito e crédito no lote. Crédito : ") +
                   verifica_lote::NumeroSimples(l.credito) + " , e Débitos : " +
                   verifica_lote::NumeroSimples(l.debito) + ".");
    else if (!CabeNaColuna(l.credito))
        recusa(RegraEfetivacao::TotalAlemDaColuna, MsgValorExcedeColuna("O total do lote", l.credito));
    return l;
}

} // namespace

std::vector<LoteListado> LotesAEfetivar(const QString& empresa, const QString& plano) {
    return lista(sqlLista(false, false), {empresa, plano, empresa, plano}, false);
}

std::vector<LoteListado> LotesEfetivados(const QString& empresa, const QString& plano, const QDate& desde) {
    if (!desde.isValid()) return lista(sqlLista(true, false), {empresa, plano, empresa, plano}, true);
    return lista(sqlLista(true, true), {desde, empresa, plano}, true);
}

namespace {

// The open batches of the month of `mes` (its first day), as LotesAEfetivar
// lists them: a batch with an earlier line belongs to that earlier month.
std::vector<LoteListado> LotesAEfetivarDoMes(const QString& empresa, const QString& plano, const QDate& mes) {
    std::vector<LoteListado> lotes =
        lista(sqlLista(false, false, true), {empresa, plano, empresa, plano, mes, mes.addMonths(1)}, false);
    std::erase_if(lotes, [&mes](const LoteListado& l) { return l.inicio < mes; });
    return lotes;
}

} // namespace

namespace {

// The batch's debits and credits per account added to the month's stored ones
// in C++, one write per account: the servers' path, and the one that names the
// account whose total a column cannot hold.
void postaPorConta(db::Database& db, const ContextoLote& l, const QDate& mes) {
    const std::vector<MovimentoConta> movimentos = MovimentosDoLote(db, l);
    const auto saldos = SaldosDasContasDoLote(db, l, mes);
    for (const MovimentoConta& m : movimentos) {
        const auto it = saldos.constFind(SemBrancosFinais(m.conta));
        const bool nova = it == saldos.cend();
        GravaSaldoContaMes(db,
                           {.empresa = l.empresa,
                            .plano = l.plano,
                            .conta = codigo::Conta(m.conta),
                            .mes = Periodo(mes),
                            .debito = valorSaldo((nova ? Money() : it->first) + m.debito, "débito", m.conta, mes),
                            .credito = valorSaldo((nova ? Money() : it->second) + m.credito, "crédito", m.conta, mes)},
                           nova ? LinhaSaldo::Nova : LinhaSaldo::Armazenada);
    }
}

// The single statement of either database: the batch's lines summed per
// account and upserted; an account's stored row takes its figures and the
// batch's added by the exact SUM (never a "+" on stored amounts). The stored
// row is reached through the conflict on its key alone, so that no plan built
// from the table's statistics (stale while a month fills) walks the month's
// rows once per account. The lines are read by the batch's key into a
// materialised table first: grouped directly, the planner would walk an index
// of the whole plan for the grouping order.
const char* const UpsertSaldosLote =
    "WITH M AS MATERIALIZED (SELECT CODIGOCONTA, CASE WHEN SINAL = 'D' THEN VALOR ELSE 0 END AS D, "
    "CASE WHEN SINAL = 'D' THEN 0 ELSE VALOR END AS C FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
    "AND CODIGOLOTE = ?) "
    "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO) "
    "SELECT ?, ?, CODIGOCONTA, ?, 0, SUM(D), SUM(C) FROM M WHERE 1 = 1 GROUP BY CODIGOCONTA "
    "ON CONFLICT (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES) DO UPDATE SET "
    "DEBITO = (SELECT SUM(V) FROM (SELECT SALDOCONTABIL.DEBITO AS V UNION ALL SELECT excluded.DEBITO) T), "
    "CREDITO = (SELECT SUM(V) FROM (SELECT SALDOCONTABIL.CREDITO AS V UNION ALL SELECT excluded.CREDITO) T)";

// Posts the batch into month `mes` and removes the company's all-zero rows. A
// batch with a negative line takes the per-account path, which refuses it.
void postaLote(db::Database& db, const ContextoLote& l, const QDate& mes, bool linhaNegativa) {
    if (!linhaNegativa) {
        try {
            db.execute(UpsertSaldosLote, {l.empresa, l.plano, l.lote, l.empresa, l.plano, mes});
        } catch (const db::DbError& e) {
            // A total past its column fails the statement (the embedded CHECK,
            // the server's numeric overflow): the per-account reading names it
            // (the failed statement left nothing behind).
            if (e.number() == db::ErrRecordLocked || db::EndsTheProgram(e.number())) throw;
            postaPorConta(db, l, mes);
            throw;
        }
    } else {
        postaPorConta(db, l, mes);
    }
    ApagaSaldosZerados(db, l.empresa.texto());
}

} // namespace

void AtualizaSaldosLote(db::Database& db, const ContextoLote& l) {
    // Every line goes into the month of the lowest line number; the check has
    // made sure they all lie in it.
    db::Recordset primeira = db.snapshot(
        QString("SELECT DATALANCAMENTO, (SELECT MIN(VALOR) FROM LOTEDETALHE WHERE %1) FROM LOTEDETALHE WHERE %1"
                "AND LINHALOTE = (SELECT MIN(LINHALOTE) FROM LOTEDETALHE WHERE %1)")
            .arg(ChaveLote),
        {l.empresa, l.plano, l.lote, l.empresa, l.plano, l.lote, l.empresa, l.plano, l.lote});
    if (primeira.eof()) {
        ApagaSaldosZerados(db, l.empresa.texto());
        return;
    }
    const QDate data = primeira.field(0).toDate();
    postaLote(db, l, QDate(data.year(), data.month(), 1), primeira.field(1).toMoney().isNegative());
}

EfetivacaoDoLote EfetivaLote(const ContextoLote& l) {
    EfetivacaoDoLote r;
    db::Database& db = banco();
    QDateTime agora = ObtemDataHoraServidor();
    agora.setTime(QTime(agora.time().hour(), agora.time().minute(), 0));
    QString recusa, etapa;
    bool jaEfetivado = false, excluido = false;
    try {
        db::Transaction t(db);
        jaEfetivado = !MarcaLoteEfetivado(db, l, agora);
        if (!jaEfetivado) {
            const LinhasNaGravacao linhas = LeLinhasNaGravacao(db, l);
            recusa = linhas.recusa;
            r.regra = linhas.regra;
            if (recusa.isEmpty()) {
                GravaTotaisLote(db, l, linhas.linhas, linhas.credito);
                if (linhas.linhas > 0) postaLote(db, l, linhas.mes, linhas.linhaNegativa);
                else AtualizaSaldosLote(db, l);
                // A line below zero and lines on an account with an equivalent are
                // this path's alone: EFETIVALOTE_RELIDO and EFETIVALOTE_CONFERE hand
                // such a batch over (RegrasEfetivacaoTest).
                if (linhas.linhaNegativa) r.regra = RegraEfetivacao::LinhaNegativa;
                // The equivalent plans' batches go with it, or the batch stays open.
                const ResultadoLotesEquivalentes equivalentes = GeraLotesEquivalentes(l, &etapa);
                recusa = equivalentes.recusa;
                if (!recusa.isEmpty()) r.regra = RegraEfetivacao::EquivalenteRecusado;
                else if (!equivalentes.gerados.isEmpty()) r.regra = RegraEfetivacao::ContasEquivalentes;
                if (recusa.isEmpty()) {
                    t.commit();
                    r.desfecho = DesfechoLote::Efetivado;
                    return r;
                }
            }
        } else {
            r.regra = RegraEfetivacao::JaEfetivado;
            // No longer open: deleted by another station is not effectuated.
            excluido = !LeCabecalhoLote(l);
        }
    } catch (const SaldoForaDaColuna& e) {
        recusa = e.mensagem;
        r.regra = RegraEfetivacao::SaldoAlemDaColuna;
    } catch (const std::exception&) {
        r.avisos.falha(etapa, true);
        r.desfecho = DesfechoLote::Falhou;
        return r;
    }
    // Rolled back: no write lock is held while the window shows the message.
    r.desfecho = jaEfetivado ? DesfechoLote::JaEfetivado : DesfechoLote::Recusado;
    r.avisos.avisa(excluido ? MsgLoteNaoCadastrado : jaEfetivado ? MsgLoteJaEfetivado
                                                                 : recusa);
    return r;
}

std::optional<QString> EfetivaLotesNoServidor(const LotesNoServidor& pedido) {
    const QString chamada = ChamadaEfetivaLotesNoServidor();
    if (chamada.isEmpty()) return std::nullopt;
    QString codigos; // each code as its column stores it, ten characters
    for (const codigo::Lote& l : pedido.lotes) codigos += l.texto();
    // Each value beside the parameter's name it is bound to, as the call names it.
    const std::pair<const char*, db::Param> valores[] = {
        {"P_EMP", pedido.empresa},
        {"P_PLANO", pedido.plano},
        {"P_LOTES", codigos},
        {"P_MATR", pedido.matricula.leftJustified(15, ' ')},
        {"P_PROCESSO", PreencheChave(ProcessoSaldoContabil, 20)},
        {"P_FECHAMENTO", PreencheChave(ParametroFechamento, 20)},
        {"P_MAIOR", MaiorValorColuna.toPlain(2)},
    };
    QString sql = chamada + "(";
    db::Params params;
    for (const auto& [nome, valor] : valores) {
        sql += QString::fromLatin1(nome) + " => ?, ";
        params.push_back(valor);
    }
    db::Recordset rs = banco().snapshot(sql + "P_FEITOS => NULL)", params);
    return rs.eof() ? QString() : rs.field(0).toString();
}

namespace {

struct NoServidor {
    enum {
        Efetivado,
        PeloPrograma, // nothing written: the check and the write as statements of the program
        Falhou,       // the database refused: the failure in `avisos`
    } desfecho;
    // For the batch at hand effectuated, one letter for each of the batches after
    // it that the call got to: 'E' effectuated, 'F' passed by as no longer open.
    QString seguintes;
};

// On a server one call checks and effectuates the batch when nothing in it
// would be refused or answered by the program (a dozen statements a batch are a
// dozen round trips), then goes on with `seguintes` as far as it can, each
// batch committed on its own. Otherwise it wrote nothing of the batch at hand,
// which takes the program's statements, which say why.
NoServidor efetivaNoServidor(const ContextoLote& l, const QStringList& seguintes, Avisos& avisos) {
    std::vector<codigo::Lote> lotes{l.lote};
    for (const QString& c : seguintes) lotes.emplace_back(c);
    try {
        const std::optional<QString> feitos = EfetivaLotesNoServidor(
            {.empresa = l.empresa, .plano = l.plano, .lotes = lotes, .matricula = sessao().UsuarioMatricula});
        if (!feitos || !feitos->startsWith('E')) return {NoServidor::PeloPrograma, {}};
        return {NoServidor::Efetivado, feitos->mid(1)};
    } catch (const std::exception&) {
        // As the check's or the write's own failure would be told.
        avisos.falha({}, true);
        return {NoServidor::Falhou, {}};
    }
}

// The run once the lock is held.
void efetivaSobBloqueio(ResultadoEfetivacao& r, const ContextoLote& inicial, bool mes,
                        const AoProgressoEfetivacao& progresso, const std::vector<LoteListado>* mostrados) {
    const QString empresa = inicial.empresa.texto(), plano = inicial.plano.texto();
    const QString lote = SemBrancosFinais(inicial.lote.texto());
    auto interrompe = [&r](const QString& l) {
        r.interrompido = true;
        r.loteInterrompido = l;
    };
    try {
        // The month of a batch is that of its earliest line, as the list shows it.
        auto mesDe = [](const LoteListado& l) { return std::make_pair(l.ano(), l.mes()); };
        std::pair<int, int> chaveMes{0, 0};
        int total = 1;
        std::vector<LoteListado> abertos;
        if (mes) {
            abertos = mostrados ? *mostrados : LotesAEfetivar(empresa, plano);
            const auto it = std::find_if(abertos.begin(), abertos.end(), [&](const LoteListado& l) {
                return SemBrancosFinais(l.codigo) == lote;
            });
            if (it != abertos.end()) {
                chaveMes = mesDe(*it);
                total = int(std::count_if(abertos.begin(), abertos.end(),
                                          [&](const LoteListado& l) { return mesDe(l) == chaveMes; }));
            } else {
                mes = false;
            }
        }
        QString atual = lote;
        QSet<QString> feitos;
        for (int n = 1;; ++n) {
            if (progresso) progresso(n, std::max(n, total), atual);
            const ContextoLote ctx{inicial.empresa, inicial.plano, codigo::Lote(atual)};
            const QStringList seguintes = mes ? seguintesDoMes(abertos, feitos, atual, chaveMes) : QStringList();
            const NoServidor s = efetivaNoServidor(ctx, seguintes, r.avisos);
            if (s.desfecho == NoServidor::Falhou) {
                interrompe(atual);
                break;
            }
            if (s.desfecho == NoServidor::PeloPrograma) {
                const ResultadoVerificaLote v = VerificaLote(ctx, ModoVerificaLote::EfetivacaoEmCurso);
                r.avisos.junta(v.avisos);
                if (!v.aprovado) {
                    interrompe(atual);
                    break;
                }
                const EfetivacaoDoLote e = EfetivaLote(ctx);
                r.avisos.junta(e.avisos);
                if (e.desfecho != DesfechoLote::Efetivado) {
                    interrompe(atual);
                    break;
                }
            }
            r.efetivados << atual;
            if (!mes) break;
            feitos.insert(SemBrancosFinais(atual));
            for (qsizetype i = 0; i < s.seguintes.size(); ++i) {
                if (s.seguintes[i] != 'E') continue;
                ++n;
                if (progresso) progresso(n, std::max(n, total), seguintes[i]);
                r.efetivados << seguintes[i];
                feitos.insert(seguintes[i]);
            }
            // The server's call stopped before a batch: the program takes it next and says why.
            if (s.desfecho == NoServidor::Efetivado && s.seguintes.size() < seguintes.size()) {
                atual = seguintes[s.seguintes.size()];
                continue;
            }
            // The next batch is the top of the list of open batches. The list
            // the run started from is walked (reading it again after every batch
            // costs a pass over every open batch each time), each batch confirmed
            // still open. An earlier month's batch at its top ends the run. Once
            // it holds no more of the month, the month's open batches are read
            // again, so that batches typed meanwhile join the run: the read of
            // the month alone, as the year's other open batches cannot join it.
            const LoteListado* proximo = primeiroAberto(empresa, plano, abertos, feitos);
            if (!proximo || mesDe(*proximo) != chaveMes) {
                if (proximo && mesDe(*proximo) < chaveMes) break;
                const QDate inicio(chaveMes.first, chaveMes.second, 1);
                abertos = inicio.isValid() ? LotesAEfetivarDoMes(empresa, plano, inicio) : LotesAEfetivar(empresa, plano);
                proximo = abertos.empty() ? nullptr : &abertos.front();
            }
            if (!proximo || mesDe(*proximo) != chaveMes) break;
            atual = SemBrancosFinais(proximo->codigo);
        }
    } catch (const std::exception&) {
        r.avisos.falha();
        interrompe(QString());
    }
    if (!r.efetivados.isEmpty()) r.avisos.junta(AtualizaCalendarioContabil());
}

} // namespace

ResultadoEfetivacao EfetivaLotes(const ContextoLote& l, bool mes, const AoProgressoEfetivacao& progresso,
                                 const std::vector<LoteListado>* mostrados) {
    const QString empresa = l.empresa.texto();
    ResultadoEfetivacao r;
    {
        // Given back before the answer leaves: a failed release is among its messages.
        BloqueioProcesso bloqueio(empresa, ProcessoSaldoContabil, ParametroEfetivacao, r.avisos);
        if (bloqueio.ocupado()) {
            r.avisos.avisa(MsgProcessoEmUsoPor(empresa));
            r.ocupado = true;
        } else {
            efetivaSobBloqueio(r, l, mes, progresso, mostrados);
        }
    }
    return r;
}

QString MsgProcessoEmUsoPor(const QString& empresa) {
    QString quem;
    try {
        db::Recordset rs = banco().snapshot(
            "SELECT CODIGOMATRICULA FROM DOCBLOQUEIO WHERE CODIGOEMP = ? AND CODIGO = ? ",
            {empresa, ProcessoSaldoContabil.leftJustified(20, ' ')});
        if (!rs.eof()) quem = rs.field(0).toString().trimmed();
    } catch (const std::exception&) {
        // The holder is only a courtesy: the message stands without it.
    }
    return quem.isEmpty() ? MsgProcessoEmUso : MsgProcessoEmUso + QString::fromUtf8("\n\rUsuário: ") + quem;
}

} // namespace zeko::accounting
