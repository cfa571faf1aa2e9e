/*
 * Fills a new embedded database with numbered parties through one recursive INSERT inside a
 * transaction, leaving it open as the session's database for the caller to query.
 */
#include "partes/GeradorPartes.h"

#include "comum/GeradorPlano.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

namespace zeko::bench {

void geraPartes(const QString& arquivo, int partes) {
    db::createEmbeddedDatabase(arquivo);
    abreComoSessao(arquivo);
    db::Database& b = banco();
    db::Transaction t(b);
    b.execute("INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES ('01', 'ATIVO', 'N')");
    // i % 5 picks the type and i / 5 + 1 the code: i = 7 gives T 00002 with short name PA000007.
    // Names in 'AL' need i divisible by 10, hence by 5, so they all fall on type F.
    b.execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, "
              "AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_CGC, AEMPR_CPF, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_BAIRRO_DIST, "
              "AEMPR_CIDADE, AEMPR_ESTADO, AEMPR_CEP, AEMPR_PAIS) "
              "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
              "SELECT substr('FCTRO', i % 5 + 1, 1), printf('%05d', i / 5 + 1), "
              "CASE WHEN i % 10 = 0 THEN 'AL' ELSE 'PA' END || printf('%06d', i), printf('PARTE NUMERO %06d LTDA', i), "
              "'01', 'CONTATO', '(11) 5555-0000', printf('0%014d', i), '00000000000', 'RUA DAS FLORES', 100, "
              "'CENTRO', 'SAO PAULO', 'SP', 1001000 + i % 1000, 'BR' FROM n",
              {partes});
    t.commit();
}

} // namespace zeko::bench
