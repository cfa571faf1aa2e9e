#include "accounting/posting/ApoioOrigensMovimentos.h"
#include "accounting/posting/OrigensContabilizacao.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <optional>

// Bank movements (MB): the bank account's ledger account on one side and, for
// ordinary movements, the account of the movement's category and application
// on the other. Exchange variation of bank accounts (MV): the balance of every
// bank account kept in another currency than the plan's is revalued at the
// window end against the value the postings gave it.

namespace zeko::accounting {

namespace {

const QString Cpmf = QString("CPMF").leftJustified(10, ' ');

// The movements of the company that the bank posting takes: posted document
// type, a registered bank, never sign '3'. The caller adds the date bounds.
QString condicoesMovimento(const QString& m) {
    return QString("%1.CodigoEmp = ? AND %1.Sinal <> '3' "
                   "AND EXISTS (SELECT 1 FROM Documento D WHERE D.CodigoEmp = %1.CodigoEmp "
                   "AND D.Codigo = %1.CodigoDocumento AND D.Contabiliza = 'S') ")
        .arg(m);
}

QString movimento(const db::Recordset& r) {
    return SemBrancosFinais(r["CodigoDocumento"].toString()) + " " + SemBrancosFinais(r["Numero"].toString());
}

QString contaBancaria(const db::Recordset& r) {
    return SemBrancosFinais(r["CodigoBanco"].toString()) + "/" + SemBrancosFinais(r["CodigoAgencia"].toString()) +
           "/" + SemBrancosFinais(r["CodigoConta"].toString());
}

// The amount of the other movement of a transfer, when its bank keeps the
// given currency. "Origem": the given movement is the transfer's origin.
std::optional<Money> ObtemValorTransferencia(const QString& modo, const db::Recordset& r, const QString& moeda) {
    const bool origem = modo == "Origem";
    const QString de = origem ? "ORI" : "DES";
    const QString para = origem ? "DES" : "ORI";
    db::Recordset rs = banco().snapshot(
        QString("SELECT M.Valor, B.Moeda FROM MOVBTRANSF T, MovimentoBanco M, Banco B "
                "WHERE T.CODIGOEMP%1 = ? AND T.Banco%1 = ? AND T.Agencia%1 = ? AND T.Conta%1 = ? "
                "AND T.Documento%1 = ? AND T.Numero%1 = ? "
                "AND M.CodigoEmp = T.CODIGOEMP%2 AND M.CodigoBanco = T.Banco%2 AND M.CodigoAgencia = T.Agencia%2 "
                "AND M.CodigoConta = T.Conta%2 AND M.CodigoDocumento = T.Documento%2 AND M.Numero = T.Numero%2 "
                "AND B.CodigoEmp = M.CodigoEmp AND B.Codigo = M.CodigoBanco")
            .arg(de, para),
        {sessao().EmpresaCodigo, r["CodigoBanco"].toString(), r["CodigoAgencia"].toString(),
         r["CodigoConta"].toString(), r["CodigoDocumento"].toString(), r["Numero"].toString()});
    if (rs.eof() || SemBrancosFinais(rs["Moeda"].toString()) != SemBrancosFinais(moeda)) return std::nullopt;
    return rs["Valor"].toMoney();
}

// A movement in the plan's currency as the bank posting values it: its own
// amount at its date, except a transfer between an account in another currency
// and one in the company's currency, which takes the company-currency side's
// amount.
Money valorMovimentoNoPlano(const EstadoContabilizacao& e, const db::Recordset& r) {
    QString moeda = r["Moeda"].toString();
    Money valor = r["Valor"].toMoney();
    const QString moedaEmpresa = sessao().EmpresaMoeda;
    if (r["Transferencia"].toString().trimmed() == "S" &&
        SemBrancosFinais(moedaEmpresa) != SemBrancosFinais(moeda)) {
        const QString modo = r["Sinal"].toString().trimmed() == "2" ? "Origem" : "Destino";
        if (const std::optional<Money> outro = ObtemValorTransferencia(modo, r, moedaEmpresa)) {
            moeda = moedaEmpresa;
            valor = *outro;
        }
    }
    return ValorNoPlano(e, moeda, valor, Data8(r["Emissao"].toDate()), movimento(r));
}

} // namespace

// ---- MB ----------------------------------------------------------------------------

namespace {

// Typed movements, and of the generated ones only CPMF.
QString movimentoPostado(const QString& m) {
    return QString("(%1.Manual = 'S' OR (%1.Manual = 'N' AND %1.CodigoDocumento = ?))").arg(m);
}

} // namespace

SelecaoContabilizacao SelecaoMovimentosBanco(const EstadoContabilizacao& e) {
    const QString sql =
        "SELECT M.CodigoBanco AS CodigoBanco, M.CodigoAgencia AS CodigoAgencia, M.CodigoConta AS CodigoConta, "
        "M.CodigoUnidade AS CodigoUnidade, M.CodigoDocumento AS CodigoDocumento, M.Numero AS Numero, "
        "M.TipoEmpresa AS TipoEmpresa, M.CodigoEmpresa AS CodigoEmpresa, M.Sinal AS Sinal, M.DATA AS Emissao, "
        "B.MOEDA AS Moeda, M.Aplicacao AS Aplicacao, M.Categoria AS Categoria, M.Historico AS Historico, "
        "M.Transferencia AS Transferencia, M.Adiantamento AS Adiantamento, M.Valor AS Valor "
        "FROM MovimentoBanco M, Banco B WHERE " +
        condicoesMovimento("M") +
        "AND M.DATA > ? AND M.DATA <= ? AND B.CodigoEmp = M.CodigoEmp AND B.Codigo = M.CodigoBanco AND " +
        movimentoPostado("M") + " ORDER BY 10, 3, 5, 6";
    return {sql, {e.empresa, InicioJanelaOrigem(e, "MB"), FimJanelaOrigem(e), Cpmf}};
}

ResultadoOrigem ContabilizaMovimentosBanco(EstadoContabilizacao& e, db::Recordset& s) {
    if (s.eof()) return {true, 0};
    const int antes = e.lancamentos;
    for (; !s.eof(); s.moveNext()) {
        const bool saida = s["Sinal"].toString().trimmed() == "2";
        const QString transferencia = s["Transferencia"].toString().trimmed();
        const bool ordinario =
            s["Adiantamento"].toString().trimmed() == "N" && (transferencia == "N" || transferencia == "E");

        // A side without account would leave the movement half posted: the
        // run is refused and nothing is marked.
        const QString contaBanco =
            ObtemContaContabilBanco(s["CodigoBanco"].toString(), s["CodigoAgencia"].toString(),
                                    s["CodigoConta"].toString());
        if (contaBanco.trimmed().isEmpty())
            throw RecusaContabilizacao(
                QString::fromUtf8("Conta contábil da conta bancária %1 não cadastrada, movimento %2 não "
                                  "contabilizado.")
                    .arg(contaBancaria(s), movimento(s)));
        QString contaCategoria;
        if (ordinario) {
            contaCategoria =
                ObtemContaCategoriaAplicacao(s["Categoria"].toString(), s["Aplicacao"].toString(), saida ? "D" : "R");
            if (contaCategoria.trimmed().isEmpty())
                throw RecusaContabilizacao(
                    QString::fromUtf8("Conta contábil da categoria %1 e aplicação %2 não cadastrada, movimento %3 "
                                      "não contabilizado.")
                        .arg(s["Categoria"].toString().trimmed(), s["Aplicacao"].toString().trimmed(),
                             movimento(s)));
        }
        const QString credito = saida ? contaBanco : contaCategoria;
        const QString debito = saida ? contaCategoria : contaBanco;

        LancamentoPendente l;
        l.documento = s["CodigoDocumento"].toString();
        l.numeroDocumento = s["Numero"].toString();
        l.aplicacao = s["Aplicacao"].toString();
        l.valor = valorMovimentoNoPlano(e, s);
        l.dataCadastro = Data8(s["Emissao"].toDate());
        l.tipoEmpresa = s["TipoEmpresa"].toString();
        l.codigoEmpresa = s["CodigoEmpresa"].toString();
        if (l.tipoEmpresa.trimmed().isEmpty() &&
            (l.codigoEmpresa.trimmed().isEmpty() || l.codigoEmpresa.trimmed() == "00000")) {
            l.tipoEmpresa = sessao().EmpresaTipoCFT;
            l.codigoEmpresa = sessao().EmpresaCodigoCFT;
        }
        l.unidade = s["CodigoUnidade"].toString();
        const QString historico = s["Historico"].toString();
        for (const auto& [dc, conta] : {std::pair{QChar('C'), credito}, std::pair{QChar('D'), debito}}) {
            if (conta.trimmed().isEmpty()) continue;
            l.debitoCredito = dc;
            l.conta = conta;
            const QString n = InsereLancamentoPendente(e, l);
            GravaHistoricoMarcador(e, s, n, historico, " ", " ", "   ", " ");
        }
    }
    // Exactly the movements of the selection, each of which was posted.
    banco().execute("UPDATE MovimentoBanco SET Contabilizado = 'S' WHERE " +
                        condicoesMovimento("MovimentoBanco") +
                        "AND DATA > ? AND DATA <= ? "
                        "AND EXISTS (SELECT 1 FROM Banco B WHERE B.CodigoEmp = MovimentoBanco.CodigoEmp "
                        "AND B.Codigo = MovimentoBanco.CodigoBanco) AND " +
                        movimentoPostado("MovimentoBanco"),
                    {e.empresa, InicioJanelaOrigem(e, "MB"), FimJanelaOrigem(e), Cpmf});
    return {false, e.lancamentos - antes};
}

// ---- MV ----------------------------------------------------------------------------
//
// For each bank account in another currency than the plan's, with ledger
// account G and last variation date V (the latest DATAGER of the plan's MV
// markers of G; none before the first variation):
//   value at the window end E  = the account's balance up to E converted at E
//   value the postings gave it = the balance up to V converted at V
//                                + each movement after V converted as MB posted it
// (without V, every movement as MB posted it). A difference is posted against
// the realised exchange-variation account of receivables, whose sides it
// follows: a gain debits the bank account, a loss credits it. The markers
// carry E, which becomes V of the next run.

namespace {

// The movements of the company's bank accounts kept in another currency than
// the plan's, up to the window end and after `desde` when it is valid; ordered
// by ledger account, bank account, date and document.
SelecaoContabilizacao movimentosVariacao(const EstadoContabilizacao& e, const QDateTime& desde) {
    QString sql =
        "SELECT C.ContaContabil AS ContaConta, M.CodigoBanco AS CodigoBanco, M.CodigoAgencia AS CodigoAgencia, "
        "M.CodigoConta AS CodigoConta, M.CodigoUnidade AS CodigoUnidade, M.CodigoDocumento AS CodigoDocumento, "
        "M.Numero AS Numero, M.Sinal AS Sinal, M.DATA AS Emissao, B.MOEDA AS Moeda, "
        "M.Transferencia AS Transferencia, M.Adiantamento AS Adiantamento, M.Valor AS Valor "
        "FROM MovimentoBanco M, CONTA C, Banco B WHERE " +
        condicoesMovimento("M") +
        "AND B.CodigoEmp = M.CodigoEmp AND B.Codigo = M.CodigoBanco AND B.MOEDA <> ? "
        "AND C.CODIGOEMP = M.CodigoEmp AND C.CodigoBanco = M.CodigoBanco AND C.CodigoAgencia = M.CodigoAgencia "
        "AND C.Codigo = M.CodigoConta AND M.DATA <= ? ";
    db::Params p{e.empresa, e.moedaPlano, FimJanelaOrigem(e)};
    if (desde.isValid()) {
        sql += "AND M.DATA > ? ";
        p.push_back(desde);
    }
    sql += "ORDER BY 1, 2, 3, 4, 9, 6, 7";
    return {sql, p};
}

// The latest variation date of a ledger account among the plan's MV entries
// before the window end.
QDate ultimaVariacaoConta(const EstadoContabilizacao& e, const QString& conta) {
    db::Recordset rs = banco().snapshot(
        "SELECT MAX(V.DATAGER) FROM CTBMOVIMENTOBANCOVM V, CTBALCON L WHERE V.CODIGOEMP = ? "
        "AND V.CONTACONTABIL = ? AND V.DATAGER < ? AND L.CODIGOEMP = V.CTBCODIGOEMP "
        "AND L.CODIGOUNIDADE = V.CTBCODIGOUNIDADE AND L.NRO_LANC_CONTABIL = V.NRO_LANC_CONTABIL "
        "AND L.PLANO_CONTAS = ? AND L.ORIGEM_LANC_CONT = 'MV' ",
        {e.empresa, conta, QDateTime(e.fimJanela.date(), QTime(0, 0)), e.plano.trimmed().leftJustified(5, ' ')});
    return rs.eof() || rs.field(0).isNull() ? QDate() : rs.field(0).toDate();
}

struct ContaVariacao {
    QString contaContabil, banco, agencia, conta, moeda, unidade;
    Money saldo;         // balance up to the window end, in the bank's currency
    Money saldoAnterior; // balance up to the last variation date
    Money contabilizado; // movements after the last variation date as posted
};

} // namespace

SelecaoContabilizacao SelecaoVariacaoBanco(const EstadoContabilizacao& e) {
    return movimentosVariacao(e, InicioJanelaOrigem(e, "MV"));
}

ResultadoOrigem ContabilizaVariacaoBanco(EstadoContabilizacao& e, db::Recordset& s) {
    // The window's movements only tell that there is something to revalue:
    // like the open documents of PV and RV, every account in another currency
    // is revalued at the window end, moved in the window or not.
    if (s.eof()) return {true, 0};
    const int antes = e.lancamentos;
    e.semVariacao = true;
    const QString fim = Data8(e.fimJanela.date());

    // The bank accounts, in the order of their ledger accounts, with their
    // balances; the last variation date is one per ledger account.
    std::vector<ContaVariacao> contas;
    QHash<QString, QDate> ultimas;
    const SelecaoContabilizacao todos = movimentosVariacao(e, {});
    db::Recordset m = banco().snapshot(todos.sql, todos.params);
    for (; !m.eof(); m.moveNext()) {
        const QString contaContabil = SemBrancosFinais(m["ContaConta"].toString());
        if (contas.empty() || contas.back().contaContabil != contaContabil ||
            contas.back().banco != m["CodigoBanco"].toString() ||
            contas.back().agencia != m["CodigoAgencia"].toString() ||
            contas.back().conta != m["CodigoConta"].toString()) {
            contas.push_back({contaContabil, m["CodigoBanco"].toString(), m["CodigoAgencia"].toString(), m["CodigoConta"].toString(), m["Moeda"].toString(), {}, {}, {}, {}});
            if (!ultimas.contains(contaContabil)) ultimas.insert(contaContabil, ultimaVariacaoConta(e, contaContabil));
        }
        ContaVariacao& c = contas.back();
        const bool saida = m["Sinal"].toString().trimmed() == "2";
        const Money valor = saida ? -m["Valor"].toMoney() : m["Valor"].toMoney();
        const QDate data = m["Emissao"].toDate();
        const QDate ultima = ultimas.value(contaContabil);
        c.unidade = m["CodigoUnidade"].toString();
        c.saldo += valor;
        if (ultima.isValid() && data <= ultima) {
            c.saldoAnterior += valor;
        } else {
            const Money lancado = valorMovimentoNoPlano(e, m);
            c.contabilizado += saida ? -lancado : lancado;
        }
    }

    for (const ContaVariacao& c : contas) {
        const QString referencia = c.banco.trimmed() + "/" + c.agencia.trimmed() + "/" + c.conta.trimmed();
        const QDate ultima = ultimas.value(c.contaContabil);
        Money anterior = c.contabilizado;
        if (ultima.isValid()) anterior += ValorNoPlano(e, c.moeda, c.saldoAnterior, Data8(ultima), referencia);
        const Money atual = ValorNoPlano(e, c.moeda, c.saldo, fim, referencia);
        if (atual == anterior) continue;
        e.semVariacao = false;

        if (c.contaContabil.isEmpty())
            throw RecusaContabilizacao(
                QString::fromUtf8("Conta contábil da conta bancária %1 não cadastrada, variação cambial não "
                                  "contabilizada.")
                    .arg(referencia));
        const QString variacao = ContaParametroLida(e, "CCVMPassReal");
        if (variacao.isEmpty())
            throw RecusaContabilizacao(
                QString::fromUtf8("Contas Contábeis para Variação Cambial não foram parametrizadas, verifique."));
        const QString historico = ContaParametroLida(e, "HISTVMPassReal");

        const bool ganho = atual > anterior;
        LancamentoPendente l;
        l.valor = (atual - anterior).abs();
        l.dataCadastro = fim;
        l.tipoEmpresa = sessao().EmpresaTipoCFT;
        l.codigoEmpresa = sessao().EmpresaCodigoCFT;
        l.unidade = c.unidade;
        // The marker names the ledger account and the entry's unit.
        const db::Recordset linha({"ContaConta", "CodigoUnidade"}, {{c.contaContabil, c.unidade}});
        for (const QChar dc : {QChar('C'), QChar('D')}) {
            l.debitoCredito = dc;
            l.conta = (dc == 'D') == ganho ? c.contaContabil : variacao;
            const QString n = InsereLancamentoPendente(e, l);
            GravaHistoricoMarcador(e, linha, n, c.banco, c.agencia, c.conta, historico, "");
        }
    }
    return {false, e.lancamentos - antes};
}

} // namespace zeko::accounting
