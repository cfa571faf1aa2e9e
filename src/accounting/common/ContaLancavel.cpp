/*
 * Reads one active account of a plan and tells by its grade whether it takes entries; the
 * description lookup goes through the same read.
 */
#include "accounting/common/ContaLancavel.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::accounting {

ContaLancavel LeContaLancavel(db::Database& banco, const QString& empresa, const QString& plano,
                              const QString& codigo, CodigoConta por) {
    // The %1 takes one of two fixed column names, while the typed code stays a bound value.
    db::Recordset rs = banco.snapshot(
        QString("SELECT CODIGOCONTA, DESCRICAO, GRAU, SINAL, GRUPO, EXIGEAPLICACAO, EXIGECCUSTO FROM PLANODETALHE "
                "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND %1 = ? AND INATIVA = 'N' ")
            .arg(por == CodigoConta::Reduzido ? "CODIGOREDUZIDO" : "CODIGOCONTA"),
        {empresa, plano, codigo});
    ContaLancavel c;
    if (rs.eof()) return c;
    // Compared as trimmed text: a stored "5 " gives Lancavel and "4" gives Sintetica, and the
    // fields below are filled in both cases.
    const bool ultimoGrau = rs["GRAU"].toString().trimmed() == GrauLancavel;
    c.situacao = ultimoGrau ? ContaLancavel::Situacao::Lancavel : ContaLancavel::Situacao::Sintetica;
    c.conta = PreencheChave(rs["CODIGOCONTA"].toString(), 10);
    c.descricao = SemBrancosFinais(rs["DESCRICAO"].toString());
    c.sinal = rs["SINAL"].toString().trimmed();
    c.grupo = rs["GRUPO"].toString();
    c.exigeAplicacao = rs["EXIGEAPLICACAO"].toString().trimmed() == "S";
    c.exigeCCusto = rs["EXIGECCUSTO"].toString().trimmed() == "S";
    return c;
}

std::optional<QString> DescricaoContaAnalitica(const QString& empresa, const QString& plano, const QString& conta) {
    // LeContaLancavel binds the code as given, so it is put into its column's form first.
    const ContaLancavel c = LeContaLancavel(banco(), empresa, plano, ChaveDaColuna(conta, 10));
    if (!c.lancavel()) return std::nullopt;
    return c.descricao;
}

} // namespace zeko::accounting
