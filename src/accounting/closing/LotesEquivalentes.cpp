/*
 * Copies a batch into each plan that has equivalents of its accounts, converting the amounts on
 * the way. One query yields the grouped source lines sorted by target plan; geraLotes takes them
 * plan by plan, converts each group and hands the plan to gravaLote, which writes header,
 * histories, lines and totals. A refusal comes back as text in the result, while a failure is
 * thrown. The step variable passed down by reference names the failed step and also decides
 * whether another batch code may be tried.
 */
#include "accounting/closing/LotesEquivalentes.h"

#include "accounting/common/GravaLote.h"

#include "accounting/batches/CabecalhoLote.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Erro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <vector>

namespace zeko::accounting {

namespace {

const QString MsgErroCabecalho =
    QString::fromUtf8("Erro na Inclusão do header do lote equivalente, verifique o lote");
const QString MsgErroLinha =
    QString::fromUtf8("Erro na Inclusão do lançamento do lote equivalente, verifique o lote");
const QString MsgErroHistorico =
    QString::fromUtf8("Erro na Inclusão do Histórico do lote equivalente, verifique o lote");
const QString MsgErroFinalizacao =
    QString::fromUtf8("Erro na finalização do Lote Equivalente, verificar problemas ");

// A source group: lines on accounts equivalent in one target plan that agree in
// every column but history and line number.
struct Grupo {
    QString plano, conta, sinal;
    QString documento, numero, unidade, centro, aplicacao; // a NULL read as the empty code
    QDate dataLancamento, dataReferencia;                  // a NULL read as no date, stored NULL
    QString linhaOrigem;                                   // the highest source line: its history goes along
    // The sum of the group's source lines, in the source plan's currency.
    Money valor;
    // Set by geraLotes for each group of a plan before gravaLote reads it.
    Money convertido;
};

// Rows of one target plan come together; the trailing columns of the order
// only settle ties, so that the lines come out alike on every server (blank
// columns first everywhere: servers differ on where they sort them).
std::vector<Grupo> gruposEquivalentes(const QString& empresa, const QString& plano, const QString& lote) {
    std::vector<Grupo> grupos;
    for (db::Recordset rs = banco().snapshot(
             "SELECT CONTAEQUIVALENTE.CODIGOPLANOEQU AS CodigoPlanoEqu, CONTAEQUIVALENTE.CODIGOCONTAEQU AS "
             "CodigoContaEqu, LOTEDETALHE.CODIGODOCUMENTO AS CodigoDocumento, LOTEDETALHE.NUMERODOCUMENTO AS "
             "NumeroDocumento, LOTEDETALHE.CODIGOUNIDADE AS CodigoUnidade, LOTEDETALHE.CODIGOCENTRO AS CodigoCentro, "
             "LOTEDETALHE.APLICACAO AS Aplicacao, LOTEDETALHE.DATALANCAMENTO AS DataLancamento, "
             "LOTEDETALHE.DATAREFERENCIA AS DataReferencia, MAX(LOTEDETALHE.LINHALOTE) AS Linha, "
             "SUM(LOTEDETALHE.VALOR) AS Valor, LOTEDETALHE.SINAL AS Sinal FROM LOTEDETALHE, CONTAEQUIVALENTE "
             "WHERE LOTEDETALHE.CODIGOEMP = ? AND LOTEDETALHE.CODIGOPLANO = ? AND LOTEDETALHE.CODIGOLOTE = ? "
             "AND CONTAEQUIVALENTE.CODIGOEMP = LOTEDETALHE.CODIGOEMP "
             "AND CONTAEQUIVALENTE.CODIGOPLANOORI = LOTEDETALHE.CODIGOPLANO "
             "AND CONTAEQUIVALENTE.CODIGOCONTAORI = LOTEDETALHE.CODIGOCONTA "
             "GROUP BY CONTAEQUIVALENTE.CODIGOPLANOEQU, CONTAEQUIVALENTE.CODIGOCONTAEQU, "
             "LOTEDETALHE.CODIGODOCUMENTO, LOTEDETALHE.NUMERODOCUMENTO, LOTEDETALHE.CODIGOUNIDADE, "
             "LOTEDETALHE.CODIGOCENTRO, LOTEDETALHE.APLICACAO, LOTEDETALHE.DATALANCAMENTO, "
             "LOTEDETALHE.DATAREFERENCIA, LOTEDETALHE.SINAL ORDER BY 1, 2, 5 NULLS FIRST, 8 NULLS FIRST, "
             "6 NULLS FIRST, 7 NULLS FIRST, 3 NULLS FIRST, 4 NULLS FIRST, 9 NULLS FIRST, 12",
             {empresa, plano, lote});
         !rs.eof(); rs.moveNext()) {
        Grupo g;
        g.plano = rs["CodigoPlanoEqu"].toString();
        g.conta = rs["CodigoContaEqu"].toString();
        g.documento = rs["CodigoDocumento"].toString();
        g.numero = rs["NumeroDocumento"].toString();
        g.unidade = rs["CodigoUnidade"].toString();
        g.centro = rs["CodigoCentro"].toString();
        g.aplicacao = rs["Aplicacao"].toString();
        if (!rs["DataLancamento"].isNull()) g.dataLancamento = rs["DataLancamento"].toDate();
        if (!rs["DataReferencia"].isNull()) g.dataReferencia = rs["DataReferencia"].toDate();
        g.linhaOrigem = rs["Linha"].toString();
        g.valor = rs["Valor"].toMoney();
        g.sinal = rs["Sinal"].toString();
        grupos.push_back(std::move(g));
    }
    return grupos;
}

std::optional<QString> moedaDoPlano(const QString& empresa, const QString& plano) {
    db::Recordset rs =
        banco().snapshot("SELECT MOEDA FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? ", {empresa, plano});
    // No row means that the plan is not registered, which is kept apart from a plan whose currency
    // is blank. Trailing blanks are cut below because geraLotes compares currencies as plain text.
    if (rs.eof()) return std::nullopt;
    return SemBrancosFinais(rs.field(0).toString());
}

// The quotation date of a group: its reference date, its entry date when it has none.
QDate dataCotacao(const Grupo& g) {
    return g.dataReferencia.isValid() ? g.dataReferencia : g.dataLancamento;
}

// The step in progress, set before the work it names, so that after an exception it still tells
// where the run stopped.
enum class Etapa {
    Cabecalho,
    Linha,
    Historico,
    Totais
};

QString mensagemEtapa(Etapa e) {
    switch (e) {
    case Etapa::Cabecalho: return MsgErroCabecalho;
    case Etapa::Linha: return MsgErroLinha;
    case Etapa::Historico: return MsgErroHistorico;
    case Etapa::Totais: return MsgErroFinalizacao;
    }
    return {};
}

// Header, lines, histories and totals of one target plan's batch; a savepoint of its own, so that a code
// another station took meanwhile can be tried again.
void gravaLote(const QString& empresa, const QString& plano, const QString& lote, const QString& planoEqu,
               const QString& codigo, const std::vector<Grupo*>& grupos, Etapa& etapa) {
    db::Database& db = banco();
    const QString usuario = PreencheChave(sessao().UsuarioMatricula, 15);
    const QDateTime t = ObtemDataHoraServidor();
    const QDateTime agora(t.date(), QTime(t.time().hour(), t.time().minute(), 0));

    // The header's value: its credits, or its debits when it has no credit line,
    // each line as it is written.
    etapa = Etapa::Linha;
    Money creditos, debitos;
    bool temCredito = false;
    // Runs parallel to the groups. The lines below are written from these same amounts, so header
    // value and lines cannot differ by a second rounding.
    std::vector<Money> valores;
    for (const Grupo* g : grupos) {
        const Money v = ValorParaColuna(g->convertido);
        valores.push_back(v);
        if (SemBrancosFinais(g->sinal) == "C") {
            creditos += v;
            temCredito = true;
        } else if (SemBrancosFinais(g->sinal) == "D") {
            debitos += v;
        }
    }
    // Credits of 30,00 and 20,00 against a debit of 50,00 give 50,00; a batch with a single debit
    // of 80,00 gives 80,00.
    const Money total = ValorParaColuna(temCredito ? creditos : debitos);

    db::Transaction tr(db);
    // Must be set right before the insert: geraLotes tries another code only when a duplicate key
    // comes while the step is still this one.
    etapa = Etapa::Cabecalho;
    const ContextoLote novo{codigo::Empresa(empresa), codigo::Plano(planoEqu), codigo::Lote(codigo)};
    // Count and value are placeholders until GravaTotaisLote runs at the end.
    InsereCabecalhoLote(db, {.lote = novo,
                             .descricao = DescricaoLoteEquivalente(plano, lote),
                             .linhas = 0,
                             .valor = Money(),
                             .rateio = false,
                             .encerramentoAnual = false,
                             .cadastro = agora,
                             .usuario = codigo::Usuario(usuario)});
    int n = 0;
    std::vector<NovaLinhaLote> linhas;
    linhas.reserve(grupos.size());
    for (size_t i = 0; i < grupos.size(); ++i) {
        const Grupo& g = *grupos[i];
        const QString linha = QString::number(++n).rightJustified(5, '0');
        etapa = Etapa::Linha;
        linhas.push_back({.lote = novo,
                          .linha = codigo::LinhaLote(linha),
                          .conta = codigo::Conta(g.conta),
                          .documento = codigo::Documento(g.documento),
                          .numero = codigo::NumeroDocumento(g.numero),
                          .unidade = codigo::Unidade(g.unidade),
                          .centro = codigo::Centro(g.centro),
                          .aplicacao = codigo::Aplicacao(g.aplicacao),
                          .lancamento = g.dataLancamento,
                          .referencia = g.dataReferencia,
                          .valor = valores[i],
                          .sinal = SinalDoTexto(g.sinal),
                          .origem = OrigemLinha::Gerada,
                          .cadastro = agora,
                          .usuario = codigo::Usuario(usuario)});
        etapa = Etapa::Historico;
        // Copied inside the database, with the history line numbers kept. The new line number goes
        // in, and the group's highest source line selects the rows; a source line without history
        // copies nothing and raises no error.
        db.execute("INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LINHAHISTORICO, "
                   "HISTORICO) SELECT ?, ?, ?, ?, LINHAHISTORICO, HISTORICO FROM LOTEHISTORICO "
                   "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOLOTE = ? AND LINHALOTE = ? ",
                   {empresa, planoEqu, codigo, linha, empresa, plano, lote, g.linhaOrigem});
    }
    // The loop left the step at the histories, so it is set back for the insert of the collected
    // lines.
    etapa = Etapa::Linha;
    InsereLinhasLote(db, linhas);
    etapa = Etapa::Totais;
    GravaTotaisLote(db, novo, n, total);
    // Ends only this plan's part. The batch stands or falls with the caller's transaction.
    tr.commit();
}

// Declared ahead because GeraLotesEquivalentes calls it before its definition in the second
// unnamed namespace, which is the same namespace as this one.
ResultadoLotesEquivalentes geraLotes(const QString& empresa, const QString& plano, const QString& lote, Etapa& etapa);

} // namespace

// Example: 10,00 with qo 1 and qe 6. num is 100000 x 10000 = 10^9 and den is 60000 x 100 =
// 6000000, which gives 166 cents and a remainder of 4000000. Twice the remainder reaches den, so
// the result is 1,67.
Money ConverteValorEquivalente(Money valor, Money qo, Money qe) {
    // Tested before qe, so without a usable origin quotation the amount is returned whatever qe
    // holds.
    if (qo.units() <= 0) return valor;
    if (qe.units() <= 0) throw ErroExecucao(11, "Division by zero", "GeraLotesEquivalentes");
    // valor x qo / qe in cents, from the exact product: one rounding only.
    const __int128 num = __int128(valor.units()) * qo.units();
    const __int128 den = __int128(qe.units()) * (Money::Scale / 100);
    __int128 q = num / den;
    const __int128 r = num % den;
    // The remainder takes the sign of num, and den is positive here, so a negative amount is
    // rounded away from zero by subtracting a cent.
    if (2 * (r < 0 ? -r : r) >= den) q += num < 0 ? -1 : 1;
    const __int128 unidades = q * (Money::Scale / 100);
    // Tested while still in 128 bits; after the cast an overflow could no longer be seen.
    if (unidades > INT64_MAX || unidades < INT64_MIN) throw ErroExecucao(6, "Overflow", "GeraLotesEquivalentes");
    return Money::fromUnits(int64_t(unidades));
}

std::optional<Money> CotacaoRegistrada(const QString& moeda, const QDate& data) {
    // Dates are compared as yyyyMMdd text, which sorts in date order. With 5,10 and 5,20 both
    // recorded on the 10th and nothing on the 11th or 12th, the quotation for the 12th is 5,20.
    db::Recordset rs = banco().snapshot(
        "SELECT MAX(ACOTA_VALOR_COTA) AS COTACAO FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ? AND ACOTA_DATA_COTA IN "
        "(SELECT MAX(ACOTA_DATA_COTA) FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ? AND ACOTA_DATA_COTA <= ?)",
        {ChaveDaColuna(moeda, 5), ChaveDaColuna(moeda, 5), data.toString("yyyyMMdd")});
    // MAX without GROUP BY returns a row even when nothing matches, so the NULL test is what
    // detects a missing quotation.
    if (rs.eof() || rs.field(0).isNull()) return std::nullopt;
    return rs.field(0).toMoney();
}

QString DescricaoLoteEquivalente(const QString& plano, const QString& lote) {
    // Seven blanks, 27 characters of text, a plan of 3, a separator of 3 and a code of 10 fill the
    // 50 exactly; anything longer loses its end.
    return (QString(7, ' ') + "Lote Equivalente - Origem: " + PreencheChave(plano, 3) + " - " + lote).left(50);
}

QString MsgSemCotacao(const QString& plano, const QString& moeda, const QDate& data) {
    // All places are filled in one call, so a percent sign inside a code is not taken for another
    // place.
    return QString::fromUtf8("Moeda %1 do Plano de Contas Equivalente %2 sem cotação em %3. Lote equivalente não "
                             "gerado, verifique.")
        .arg(moeda.trimmed(), plano.trimmed(), data.toString("dd/MM/yyyy"));
}

QString MsgCodigosEsgotadosEquivalente(const QString& plano) {
    return QString::fromUtf8("Plano de Contas Equivalente %1: ").arg(plano.trimmed()) + MsgCodigosLoteEsgotados;
}

QString MsgValorEquivalenteZero(const QString& plano, const QString& linha) {
    return QString::fromUtf8("Linha %1 do lote convertida para o Plano de Contas Equivalente %2 resulta em 0,00. "
                             "Lote não efetivado, verifique.")
        .arg(linha.trimmed(), plano.trimmed());
}

ResultadoLotesEquivalentes GeraLotesEquivalentes(const ContextoLote& l, QString* etapaFalha) {
    // The starting value also covers the first reads: if the source groups cannot be read, the
    // header message is reported.
    Etapa etapa = Etapa::Cabecalho;
    try {
        return geraLotes(l.empresa.texto(), l.plano.texto(), l.lote.texto(), etapa);
    } catch (const std::exception&) {
        // A failure names the step it stopped at.
        if (etapaFalha) *etapaFalha = mensagemEtapa(etapa);
        // Rethrows the same exception with its type intact. A refusal does not pass through here
        // and leaves etapaFalha untouched.
        throw;
    }
}

namespace {

ResultadoLotesEquivalentes geraLotes(const QString& empresa, const QString& plano, const QString& lote, Etapa& etapa) {
    ResultadoLotesEquivalentes r;
    std::vector<Grupo> grupos = gruposEquivalentes(empresa, plano, lote);
    // No equivalents is a normal end: both the list of batches and the refusal stay empty.
    if (grupos.empty()) return r;
    const QString moedaOrigem = moedaDoPlano(empresa, plano).value_or(QString());

    for (size_t inicio = 0; inicio < grupos.size();) {
        const QString planoEqu = grupos[inicio].plano;
        // These pointers reach into grupos, which must not grow or be reordered while they are in
        // use. The converted amounts are written through them.
        std::vector<Grupo*> doPlano;
        size_t fim = inicio;
        // Relies on the query's order by plan. For plans 002, 002, 003 the first pass takes rows 0
        // and 1, and the next starts at row 2.
        for (; fim < grupos.size() && SemBrancosFinais(grupos[fim].plano) == SemBrancosFinais(planoEqu); ++fim)
            doPlano.push_back(&grupos[fim]);
        inicio = fim;

        const std::optional<QString> moeda = moedaDoPlano(empresa, planoEqu);
        if (!moeda) {
            // Batches of earlier plans may already be written and listed in gerados at this point,
            // which is why a refusal obliges the caller to roll back.
            r.recusa = MsgPlanoEquivalenteInexistente;
            return r;
        }
        etapa = Etapa::Linha;
        // The whole plan is converted before its header is inserted, so a refusal here leaves
        // nothing written for this plan.
        for (Grupo* pg : doPlano) {
            Grupo& g = *pg;
            // With the same currency no quotation is needed, and the amount passes unconverted.
            if (*moeda == moedaOrigem) {
                g.convertido = g.valor;
                continue;
            }
            const QDate dia = dataCotacao(g);
            const std::optional<Money> qe = CotacaoRegistrada(*moeda, dia);
            // Refusing a zero or negative quotation here keeps ConverteValorEquivalente from
            // throwing its division error.
            if (!qe || qe->units() <= 0) {
                r.recusa = MsgSemCotacao(planoEqu, *moeda, dia);
                return r;
            }
            // An origin currency with no quotation counts as 1, so 100,00 at a target quotation of
            // 4,00 becomes 25,00. A recorded quotation of zero or less is not replaced, and the
            // conversion then keeps the amount.
            const Money qo = CotacaoRegistrada(moedaOrigem, dia).value_or(Money::fromInteger(1));
            g.convertido = ConverteValorEquivalente(g.valor, qo, *qe);
            // A line of nothing is no entry: the batch would carry it.
            if (g.convertido.isZero()) {
                // Reached by small amounts: 0,01 with qo 1 and qe 5 is a fifth of a cent and
                // rounds to zero. The line named is the highest source line of the group.
                r.recusa = MsgValorEquivalenteZero(planoEqu, g.linhaOrigem);
                return r;
            }
        }

        // Another writer may take the code between the read and the insert:
        // the next free one is tried then.
        for (int tentativa = 1;; ++tentativa) {
            // Read again on each try, so that a code taken meanwhile is passed over.
            const std::optional<QString> codigo = ProximoCodigoLote(empresa, planoEqu);
            if (!codigo) {
                r.recusa = MsgCodigosEsgotadosEquivalente(planoEqu);
                return r;
            }
            try {
                gravaLote(empresa, plano, lote, planoEqu, *codigo, doPlano, etapa);
                // Reached only when gravaLote has returned, so a failed try leaves no entry.
                r.gerados << SemBrancosFinais(planoEqu) + "/" + *codigo;
                break;
            } catch (const db::DbError& e) {
                // Two further tries are made after the first; a third clash is thrown like other
                // failures.
                if (e.number() != db::ErrDuplicateKey || etapa != Etapa::Cabecalho || tentativa >= 3) throw;
            }
        }
    }
    return r;
}

} // namespace

} // namespace zeko::accounting
