#include "accounting/chart/FerramentasPlano.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

namespace {

bool temLancamentos(const QString& empresa, const QString& plano) {
    return !banco()
                .snapshot("SELECT 1 FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                          "UNION ALL SELECT 1 FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
                          {empresa, plano, empresa, plano})
                .eof();
}

} // namespace

PlanoExcluivel VerificaExclusaoPlano(const QString& empresa, const QString& plano, const QString& planoAtual) {
    PlanoExcluivel r;
    if (plano == planoAtual) {
        r.situacao = ExclusaoPlano::PlanoAtual;
        return r;
    }
    const db::Recordset rs =
        banco().snapshot("SELECT DESCRICAO, MOEDA FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ?", {empresa, plano});
    if (rs.eof() || temLancamentos(empresa, plano)) return r;
    r.situacao = ExclusaoPlano::Permitida;
    r.descricao = SemBrancosFinais(rs["DESCRICAO"].toString());
    r.moeda = SemBrancosFinais(rs["MOEDA"].toString());
    return r;
}

ExclusaoPlano ExcluiPlano(const QString& empresa, const QString& plano, const QString& planoAtual) {
    db::Transaction t(banco());
    const ExclusaoPlano s = VerificaExclusaoPlano(empresa, plano, planoAtual).situacao;
    if (s != ExclusaoPlano::Permitida) return s;
    static const char* const passos[] = {
        "DELETE FROM CCSEGREGADA WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
        "DELETE FROM CCORCAMENTO WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
        "DELETE FROM CCRELATORIODET WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
        "DELETE FROM CONTACONTABIL WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
        "DELETE FROM CONTAEQUIVALENTE WHERE CODIGOEMP = ? AND CODIGOPLANOORI = ?",
        "DELETE FROM CONTAEQUIVALENTE WHERE CODIGOEMP = ? AND CODIGOPLANOEQU = ?",
        "DELETE FROM CONTARATEIO WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
        "DELETE FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
        "DELETE FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
    };
    for (const char* sql : passos) banco().execute(QString::fromLatin1(sql), {empresa, plano});
    t.commit();
    return ExclusaoPlano::Permitida;
}

std::optional<ContaSintetica> LeContaSintetica(const QString& empresa, const QString& plano, const QString& conta) {
    const db::Recordset rs = banco().snapshot(
        "SELECT CODIGOCONTA, DESCRICAO, SINAL, PADMONETARIO, ENCERRAMENTO, RESULTADO, INCIDEIRRF, EXIGEAPLICACAO, "
        "EXIGECCUSTO, GRUPO FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ? "
        "AND GRAU <> '5'",
        {empresa, plano, conta});
    if (rs.eof()) return std::nullopt;
    ContaSintetica c;
    c.codigo = rs["CODIGOCONTA"].toString();
    c.descricao = SemBrancosFinais(rs["DESCRICAO"].toString());
    AtributosConta& a = c.atributos;
    a.sinal = rs["SINAL"].toString();
    a.padMonetario = rs["PADMONETARIO"].toString();
    a.encerramento = rs["ENCERRAMENTO"].toString();
    a.resultado = rs["RESULTADO"].toString();
    a.incideIrrf = rs["INCIDEIRRF"].toString();
    a.exigeAplicacao = rs["EXIGEAPLICACAO"].toString();
    a.exigeCCusto = rs["EXIGECCUSTO"].toString();
    a.grupo = rs["GRUPO"].toString();
    return c;
}

long CopiaAtributos(const QString& empresa, const QString& plano, const QString& conta,
                    const AtributosConta& a) {
    // The code stands for itself: a wildcard character in it is escaped.
    QString prefixo = SemBrancosFinais(conta);
    prefixo.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    db::Transaction t(banco());
    const long n = banco().execute(
        "UPDATE PLANODETALHE SET SINAL = ?, PADMONETARIO = ?, ENCERRAMENTO = ?, RESULTADO = ?, INCIDEIRRF = ?, "
        "EXIGEAPLICACAO = ?, EXIGECCUSTO = ?, GRUPO = ? WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA LIKE ? ESCAPE '\\'",
        {a.sinal, a.padMonetario, a.encerramento, a.resultado, a.incideIrrf, a.exigeAplicacao, a.exigeCCusto, a.grupo,
         empresa, plano, prefixo + "%"});
    t.commit();
    return n;
}

} // namespace zeko::accounting
