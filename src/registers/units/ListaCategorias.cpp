/*
 * Selects categories by code ranges and attribute boxes and prints them as a grouped list.
 * LeCategorias builds one statement from the criteria and returns rows ordered by class, group and
 * account. ImprimeCategorias relies on that order, because it opens a heading whenever a value
 * differs from the previous row's. The statement's values travel in one list that must follow the
 * order of its placeholders.
 */
#include "registers/units/ListaCategorias.h"

#include "common/OrdemTexto.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::registers {

// Boxes 4 to 7 work in opposed pairs, 4 with 6 and 5 with 7; a pair with both ticked adds no text,
// just as it adds no condition in LeCategorias. Boxes 0 and 2 alone give "- ATIVAS - RECEITA ".
QString TextoAtributos(const std::array<bool, 8>& a) {
    QString t;
    if (!a[0] && !a[1] && !a[2] && !a[3]) t += "- TODAS";
    if (a[0]) t += "- ATIVAS ";
    if (a[1]) t += "- INATIVAS ";
    if (a[2]) t += "- RECEITA ";
    if (a[3]) t += "- DESPESA ";
    if (a[4] && !a[6]) t += "- COM ADIANT. ";
    if (a[6] && !a[4]) t += "- SEM ADIANT. ";
    if (a[5] && !a[7]) t += "- COM TRANSF. ";
    if (a[7] && !a[5]) t += "- SEM TRANSF. ";
    return t;
}

std::vector<LinhaCategoria> LeCategorias(db::Database& db, const CriteriosCategorias& c, const QString& empresa,
                                         const QString& plano) {
    // One range at a time: each appends its values in the order of the statement.
    db::Params v{empresa, plano};
    const QString categorias = FaixaSql("Categoria.Codigo", c.categoriaInicial, c.categoriaFinal, v);
    const QString classes = FaixaSql("ClasseCategoria.Codigo", c.grupoInicial, c.grupoFinal, v);
    // The LEFT JOIN keeps a category whose account is not in the plan. Its two placeholders come
    // before those of the WHERE, which is why v starts with empresa and plano.
    QString sql = "SELECT Categoria.Codigo AS CODIGOCATEGORIA, Categoria.Nome AS DESCCATEGORIA, "
                  "ClasseCategoria.Codigo AS CODIGOCLASSE, ClasseCategoria.Nome AS DESCCLASSE, "
                  "Categoria.ContaContabil AS CONTACONTABIL, Categoria.Inativa AS INATIVA, "
                  "Categoria.PermAdiant AS PermAdiant, Categoria.PermTransf AS PermTransf, Categoria.Grupo AS Grupo, "
                  "PlanoDetalhe.Descricao AS DESCRICAO "
                  "FROM Categoria JOIN ClasseCategoria ON ClasseCategoria.Codigo = Categoria.Classe "
                  "LEFT JOIN PlanoDetalhe ON PlanoDetalhe.CodigoEmp = ? AND PlanoDetalhe.CodigoPlano = ? "
                  "AND PlanoDetalhe.CodigoConta = Categoria.ContaContabil "
                  "WHERE " +
                  categorias + " AND " + classes;
    // A pair of boxes adds a condition only when one of the two is ticked.
    const struct {
        // Indexes into atributos: the condition is added when sim is ticked and nao is not.
        // Ticking Receita (2) without Despesa (3) adds Grupo = 'R', while both or neither leave
        // the class unrestricted.
        int sim, nao;
        const char* condicao;
    } pares[] = {{0, 1, " AND Categoria.Inativa = '0'"}, {1, 0, " AND Categoria.Inativa = '1'"}, {2, 3, " AND Categoria.Grupo = 'R'"}, {3, 2, " AND Categoria.Grupo = 'D'"}, {4, 6, " AND Categoria.PermAdiant = 'S'"}, {6, 4, " AND Categoria.PermAdiant = 'N'"}, {5, 7, " AND Categoria.PermTransf = 'S'"}, {7, 5, " AND Categoria.PermTransf = 'N'"}};
    for (const auto& p : pares)
        if (c.atributos[p.sim] && !c.atributos[p.nao]) sql += p.condicao;
    // The groups' and categories' codes in the reader's order; the account as it is.
    sql += " ORDER BY Categoria.Grupo, " + OrdemSql("ClasseCategoria.Codigo", v) + ", Categoria.ContaContabil, " +
           OrdemSql("Categoria.Codigo", v);
    db::Recordset rs = db.snapshot(sql, v);
    std::vector<LinhaCategoria> linhas;
    linhas.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        auto t = [&](const char* n) { return rs[n].toString(); };
        // An account the join did not match arrives as NULL and is printed as fifty blanks.
        const QString descricao = rs["DESCRICAO"].isNull() ? QString(50, ' ') : t("DESCRICAO");
        linhas.push_back({t("CODIGOCATEGORIA"), t("DESCCATEGORIA"), t("CODIGOCLASSE"), t("DESCCLASSE"),
                          t("CONTACONTABIL"), descricao, t("INATIVA"), t("PermAdiant"), t("PermTransf"), t("Grupo")});
    }
    return linhas;
}

// The 9 in cargaCabecalho is the line count declared for CabecalhoListaCategorias, so the two
// change together. The body's last column, 153, has to fit within larguraBloco.
reports::ParametrosRelatorio ParametrosListaCategorias() {
    reports::ParametrosRelatorio p;
    p.orientacao = 2;
    p.tamanhoFonte = 8;
    p.larguraBloco = 155;
    p.cargaCabecalho = 9;
    return p;
}

void CabecalhoListaCategorias(reports::QuadroRelatorio& q, const CriteriosCategorias& c) {
    q.ImprimeCabecalhoRelatorio(u("RELAÇÃO DE CATEGORIAS ") + TextoAtributos(c.atributos));
    q.terminaLinha();
    q.imprime(1, u("CATEGORIA DE : ") + c.categoriaInicial + u(" ATÉ ") + c.categoriaFinal);
    q.imprime(32, u("GRUPO DE : ") + c.grupoInicial + u(" ATÉ ") + c.grupoFinal, true);
    q.terminaLinha();
    // The spacing in this literal follows the body's columns: GRUPO falls at 9, where
    // ImprimeCategorias prints the group code.
    q.imprime(1,
              u("TIPO    GRUPO                             CATEGORIA                         CONTA CONTÁBIL"
                "                                                 ATIVA  ADT. TRF."),
              true);
    q.TracaLinhaRelatorio();
}

void ImprimeCategorias(reports::QuadroRelatorio& q, const std::vector<LinhaCategoria>& linhas) {
    if (linhas.empty()) {
        q.VerificaFimPagina(1);
        q.imprime(2, "Sem registros a imprimir", true);
        return;
    }
    const LinhaCategoria* anterior = nullptr;
    for (const LinhaCategoria& l : linhas) {
        const bool novaClasse = !anterior || anterior->classificacao != l.classificacao;
        if (novaClasse) {
            q.VerificaFimPagina(1);
            q.terminaLinha();
            q.conta();
            q.imprime(1, l.classificacao == "R" ? "RECEITA" : "DESPESA");
        }
        // A new class repeats the group line even if the group code is unchanged. Testing
        // novaClasse first also keeps anterior from being read while it is null, on the first row.
        if (novaClasse || anterior->grupo != l.grupo) {
            q.VerificaFimPagina(1);
            q.imprime(9, l.grupo);
            q.imprime(12, l.nomeGrupo);
        }
        q.VerificaFimPagina(1);
        q.imprime(43, l.categoria);
        q.imprime(46, l.nome);
        q.imprime(77, FormataContaMascara(l.conta));
        q.imprime(93, l.descricaoConta);
        // The column is headed ATIVA, so the stored inactive flag is inverted: "0" prints S.
        q.imprime(144, l.inativa == "0" ? "S" : "N");
        q.imprime(148, l.adiantamento);
        q.imprime(153, l.transferencia, true);
        q.conta();
        anterior = &l;
    }
}

} // namespace zeko::registers
