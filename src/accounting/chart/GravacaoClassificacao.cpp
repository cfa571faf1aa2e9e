#include "accounting/chart/GravacaoClassificacao.h"

#include "accounting/chart/GravacaoConta.h"
#include "common/Sessao.h"
#include "common/Verificacoes.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QSet>

namespace zeko::accounting {

namespace {

constexpr int UltimaSequencia = 99999;

QString cincoDigitos(int n) { return QString::number(n).rightJustified(5, '0'); }

// The number of a stored sequence; -1 when it is not one.
int numeroSequencia(const QString& s) {
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

void executa(const QString& sql, const db::Params& p, const QString& conta, const QString& sequencia) {
    try {
        banco().execute(sql, p);
    } catch (const db::DbError& e) {
        if (e.number() == db::ErrDuplicateKey) throw SequenciaEmUso(conta, sequencia);
        throw;
    }
}

const QString Insercao = "INSERT INTO CONTACONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, SEQUENCIA, CODIGOUNIDADE, "
                         "CODIGOCENTRO, APLICACAO) VALUES (?, ?, ?, ?, ?, ?, ?)";

} // namespace

SequenciaEmUso::SequenciaEmUso(const QString& c, const QString& s)
    : std::runtime_error("sequencia em uso"), conta(c), sequencia(s) {}

QString GravacaoClassificacao::proximaSequencia(const QString& plano, const QString& conta) {
    db::Recordset rs = banco().snapshot("SELECT MAX(SEQUENCIA) FROM CONTACONTABIL WHERE CODIGOEMP = ? "
                                        "AND CODIGOPLANO = ? AND CODIGOCONTA = ? ",
                                        {sessao().EmpresaCodigo, plano, conta});
    const int n = rs.eof() || rs.field(0).isNull() ? 0 : numeroSequencia(rs.field(0).toString());
    // Past "99999" the proposal is "00000", which the sequence check refuses.
    return cincoDigitos((std::max(n, 0) + 1) % 100000);
}

const QString GravacaoClassificacao::SqlClassificacao = "SELECT * FROM CONTACONTABIL WHERE CODIGOEMP = ? AND "
                                                        "CODIGOPLANO = ? AND CODIGOCONTA = ? AND SEQUENCIA = ? ";

db::Recordset GravacaoClassificacao::le(const QString& plano, const QString& conta, const QString& sequencia) {
    return banco().snapshot(SqlClassificacao, {sessao().EmpresaCodigo, plano, conta, sequencia});
}

db::Recordset GravacaoClassificacao::vizinha(const QString& plano, const QString& conta, const QString& sequencia,
                                             bool proxima) {
    const QString sql = proxima
                            ? "SELECT * FROM CONTACONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND (CODIGOCONTA > ? "
                              "OR (CODIGOCONTA = ? AND SEQUENCIA > ?)) ORDER BY CODIGOCONTA, SEQUENCIA"
                            : "SELECT * FROM CONTACONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND (CODIGOCONTA < ? "
                              "OR (CODIGOCONTA = ? AND SEQUENCIA < ?)) ORDER BY CODIGOCONTA DESC, SEQUENCIA DESC";
    return banco().snapshot(sql, {sessao().EmpresaCodigo, plano, conta, conta, sequencia});
}

db::Recordset GravacaoClassificacao::conta(const QString& plano, const QString& conta) {
    return banco().snapshot("SELECT DESCRICAO, GRAU FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                            "AND CODIGOCONTA = ? ",
                            {sessao().EmpresaCodigo, plano, conta});
}

db::Recordset GravacaoClassificacao::centro(const QString& unidade, const QString& centro) {
    return banco().snapshot("SELECT Descricao FROM CENTRODECUSTO WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                            "AND CODIGOCENTRO = ? ",
                            {sessao().EmpresaCodigo, unidade, centro});
}

bool GravacaoClassificacao::aplicacaoPermitida(const QString& unidade, const QString& aplicacao) {
    return AplicacaoPermitida(aplicacao, sessao().EmpresaCodigo, {unidade, UsoAplicacao::Contabilidade});
}

bool GravacaoClassificacao::emOutraSequencia(const Classificacao& c) {
    return !banco()
                .snapshot("SELECT SEQUENCIA FROM CONTACONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                          "AND CODIGOCONTA = ? AND SEQUENCIA <> ? AND CODIGOUNIDADE = ? AND CODIGOCENTRO = ? "
                          "AND APLICACAO = ? ",
                          {sessao().EmpresaCodigo, c.plano, c.conta, c.sequencia, c.unidade, c.centro, c.aplicacao})
                .eof();
}

void GravacaoClassificacao::insere(const Classificacao& c) {
    executa(Insercao, {sessao().EmpresaCodigo, c.plano, c.conta, c.sequencia, c.unidade, c.centro, c.aplicacao},
            c.conta, c.sequencia);
}

void GravacaoClassificacao::altera(const Classificacao& c) {
    banco().execute("UPDATE CONTACONTABIL SET CODIGOUNIDADE = ?, CODIGOCENTRO = ?, APLICACAO = ? "
                    "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ? AND SEQUENCIA = ? ",
                    {c.unidade, c.centro, c.aplicacao, sessao().EmpresaCodigo, c.plano, c.conta, c.sequencia});
}

void GravacaoClassificacao::exclui(const QString& plano, const QString& conta, const QString& sequencia) {
    banco().execute("DELETE FROM CONTACONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ? "
                    "AND SEQUENCIA = ? ",
                    {sessao().EmpresaCodigo, plano, conta, sequencia});
}

ResultadoSintetica GravacaoClassificacao::insereSintetica(const Classificacao& c) {
    const QString emp = sessao().EmpresaCodigo;
    const FaixaSubContas faixa(c.conta);
    const QString prefixo = c.conta.trimmed() + "%";
    db::Transaction t(banco());
    // Read inside the transaction: the sequences are those the inserts follow.
    db::Recordset contas = banco().snapshot(
        "SELECT P.CODIGOCONTA, MAX(C.SEQUENCIA) FROM PLANODETALHE P LEFT JOIN CONTACONTABIL C "
        "ON C.CODIGOEMP = P.CODIGOEMP AND C.CODIGOPLANO = P.CODIGOPLANO AND C.CODIGOCONTA = P.CODIGOCONTA "
        "WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? AND P.CODIGOCONTA BETWEEN ? AND ? AND P.CODIGOCONTA LIKE ? "
        "AND P.GRAU = '5' GROUP BY P.CODIGOCONTA ORDER BY 1",
        {emp, c.plano, faixa.inicio, faixa.fim, prefixo});
    db::Recordset tem = banco().snapshot(
        "SELECT DISTINCT CODIGOCONTA FROM CONTACONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
        "AND CODIGOCONTA BETWEEN ? AND ? AND CODIGOCONTA LIKE ? AND CODIGOUNIDADE = ? AND CODIGOCENTRO = ? "
        "AND APLICACAO = ? ",
        {emp, c.plano, faixa.inicio, faixa.fim, prefixo, c.unidade, c.centro, c.aplicacao});
    QSet<QString> classificadas;
    for (; !tem.eof(); tem.moveNext()) classificadas.insert(tem.field(0).toString().trimmed());
    ResultadoSintetica r;
    for (; !contas.eof(); contas.moveNext()) {
        const QString conta = contas.field(0).toString();
        if (classificadas.contains(conta.trimmed())) {
            ++r.jaClassificadas;
            continue;
        }
        const db::Value ultima = contas.field(1);
        const int n = ultima.isNull() ? 0 : numeroSequencia(ultima.toString());
        if (n < 0 || n >= UltimaSequencia) {
            ++r.completas;
            continue;
        }
        const QString seq = cincoDigitos(n + 1);
        executa(Insercao, {emp, c.plano, conta, seq, c.unidade, c.centro, c.aplicacao}, conta, seq);
        ++r.incluidas;
    }
    t.commit();
    return r;
}

} // namespace zeko::accounting
