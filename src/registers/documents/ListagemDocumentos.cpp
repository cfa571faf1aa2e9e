/*
 * Builds the printed list of document types: one query picks the documents by range and marked
 * boxes, and up to three optional sections are read whole and merged in memory by document code.
 * LeListagemDocumentos returns the lines as text placed at fixed columns, and
 * CabecalhoListagemDocumentos prints the headings over them. The same criteria must go to the
 * query, the heading and CargaCabecalhoDocumentos, because the marked sections decide the lines of
 * all three.
 */
#include "registers/documents/ListagemDocumentos.h"

#include "common/OrdemTexto.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>

namespace zeko::registers {

namespace {

// Anything but exactly S, an empty value included, prints as NÃO.
QString SimNao(const QString& v) { return v == "S" ? u("SIM") : u("NÃO"); }

// Turns a code counted from 1 into its word: with three words, 2 gives the second. Text that is no
// number, 0, or a code past the end of the list gives an empty string, so the column stays blank.
QString Palavra(const QString& v, std::initializer_list<const char*> palavras) {
    bool ok = false;
    const int i = v.trimmed().toInt(&ok);
    if (!ok || i < 1 || i > int(palavras.size())) return {};
    return u(*(palavras.begin() + (i - 1)));
}

// "IN (?, ?)" of the values of the marked boxes, appended to the bound values.
template <size_t N>
QString Em(const std::array<bool, N>& caixas, db::Params& valores) {
    // Box i stands for the stored code i + 1, bound as text: boxes 0 and 2 marked give IN (?, ?)
    // with 1 and 3. At least one box has to be marked, since none would leave the parentheses
    // empty.
    QStringList marcas;
    for (size_t i = 0; i < N; ++i)
        if (caixas[i]) {
            marcas << "?";
            valores.push_back(QString::number(i + 1));
        }
    return " IN (" + marcas.join(", ") + ")";
}

using Secoes = QHash<QString, QList<LinhaColunas>>;

// Groups the rows of one section by document, keeping the query's order within each. The SQL must
// have a single placeholder, for the company, and return a CodigoDocumento column. Trailing blanks
// are cut from the key so that it matches the one looked up in the main loop.
Secoes LeSecao(db::Database& db, const QString& sql, const QString& empresa,
               const std::function<LinhaColunas(const db::Recordset&)>& linha) {
    Secoes s;
    db::Recordset rs = db.snapshot(sql, {empresa});
    for (; !rs.eof(); rs.moveNext()) s[SemBrancosFinais(rs["CodigoDocumento"].toString())].append(linha(rs));
    return s;
}

} // namespace

int CargaCabecalhoDocumentos(const CriteriosDocumentos& c) {
    // Each marked section adds one line, just as it adds one row of titles in
    // CabecalhoListagemDocumentos, so the result runs from 9 to 12. The two must change together.
    return 9 + int(c.especie) + int(c.codigoFiscal) + int(c.dadosRegistro);
}

std::vector<UnidadeListagem> LeListagemDocumentos(db::Database& db, const CriteriosDocumentos& c,
                                                  const QString& empresa) {
    // The company is bound first because its placeholder comes first; the range, the boxes and the
    // flags then add their values in the order of their text.
    db::Params valores = {empresa};
    QString sql = "SELECT Documento.Codigo AS CODIGODOCUMENTO, Documento.Nome AS DESCDOCUMENTO, Documento.Sinal AS "
                  "SINAL, Documento.Aplicacao AS APLICACAO, Documento.CodigoHist AS CODIGOHIST, Documento.Tipo AS "
                  "TIPO, Documento.Contabiliza AS CONTABILIZA, Documento.IncideImp AS INCIDEIMP, "
                  "Documento.SeqAutomatica AS SEQAUTOMATICA, Documento.Compensa AS COMPENSA, Documento.CalculaSC AS "
                  "CALCULASC, HISTORICO.Nome AS NOMEHIST, HISTORICO.Codigo AS HISTORICO FROM Documento "
                  "LEFT JOIN HISTORICO ON HISTORICO.CodigoEmp = Documento.CodigoEmp AND HISTORICO.Codigo = "
                  "Documento.CodigoHist WHERE Documento.CodigoEmp = ? AND ";
    // Document codes have letters: ranged and listed in the reader's order.
    sql += FaixaSql("Documento.Codigo", c.documentoInicial, c.documentoFinal, valores);
    sql += " AND Documento.Sinal" + Em(c.sinais, valores);
    sql += " AND Documento.Aplicacao" + Em(c.aplicacoes, valores);
    sql += " AND Documento.Tipo" + Em(c.tipos, valores);
    // The last box switches the flag filter off. Otherwise all four flags are tested, the unmarked
    // ones for N: with only the first box marked, a document must have IncideImp S and the other
    // three N. The order of colunas has to follow that of the boxes.
    if (!c.atributos[4]) {
        const char* colunas[] = {"IncideImp", "SeqAutomatica", "Compensa", "Contabiliza"};
        for (int i = 0; i < 4; ++i) {
            sql += QString(" AND Documento.%1 = ?").arg(colunas[i]);
            valores.push_back(c.atributos[size_t(i)] ? "S" : "N");
        }
    }
    // The ordering may bind values too, so it is built after the conditions and just before the
    // query runs.
    sql += " ORDER BY " + OrdemSql("Documento.Codigo", valores) + ", Documento.Tipo, Documento.Sinal, Documento.Aplicacao";
    db::Recordset rs = db.snapshot(sql, valores);
    std::vector<UnidadeListagem> un;
    // With no document selected the sections are not read at all.
    if (rs.eof()) return un;

    // Each section read once for the company and merged by document.
    Secoes especies, fiscais, registros;
    if (c.especie)
        especies = LeSecao(db,
                           "SELECT * FROM DocEsp WHERE CodigoEmp = ? ORDER BY CodigoDocumento, CodigoBanco, "
                           "CodigoEspecie",
                           empresa, [](const db::Recordset& r) -> LinhaColunas {
                               return {{12, r["CodigoEspecie"].toString()},
                                       {15, r["OBSERVACAO"].toString()},
                                       {46, r["CodigoBanco"].toString()},
                                       {50, r["CodigoEspecieB"].toString()}};
                           });
    if (c.codigoFiscal)
        fiscais = LeSecao(db, "SELECT * FROM TipoNotaF WHERE CodigoEmp = ? ORDER BY CodigoDocumento, CodigoFiscal",
                          empresa, [](const db::Recordset& r) -> LinhaColunas {
                              return {{12, r["CodigoFiscal"].toString()},
                                      {23, r["Descricao"].toString()},
                                      {79, r["TipoRPS"].toString()}};
                          });
    // The join drops rows whose category is not in Categoria; a document with only such rows gets
    // the notice of an empty section. ORDER BY 1, 2, 3 means document, application and category,
    // so the order of the selected columns matters.
    if (c.dadosRegistro)
        registros = LeSecao(db,
                            "SELECT AplicacaoCatDoc.CodigoDocumento AS CodigoDocumento, "
                            "AplicacaoCatDoc.CodigoAplicacao AS APLICACAO, AplicacaoCatDoc.CodigoCategoria AS "
                            "CATEGORIA, Categoria.Nome AS DESCCAT FROM AplicacaoCatDoc, Categoria WHERE "
                            "AplicacaoCatDoc.CodigoEmp = ? AND AplicacaoCatDoc.CodigoCategoria = Categoria.Codigo "
                            "ORDER BY 1, 2, 3",
                            empresa, [](const db::Recordset& r) -> LinhaColunas {
                                return {{12, r["APLICACAO"].toString()},
                                        {28, r["CATEGORIA"].toString()},
                                        {31, r["DESCCAT"].toString()}};
                            });

    for (; !rs.eof(); rs.moveNext()) {
        auto t = [&](const char* n) { return rs[n].toString(); };
        QString lancamento = u("TIPO DE DOCUMENTO NÃO CONTABILIZA");
        // A null HISTORICO means that the LEFT JOIN found no history for the code. The name is cut
        // or padded to 33 characters: from column 74, a four-character code, the dash and the name
        // end at 111, just before the next field at 112.
        if (t("CONTABILIZA") == "S")
            lancamento = t("CODIGOHIST") + "-" +
                         (rs["HISTORICO"].isNull() ? u("HISTÓRICO CONTÁBIL NÃO CADASTRADO")
                                                   : t("NOMEHIST").left(33).leftJustified(33));
        un.push_back({1,
                      {{{1, t("CODIGODOCUMENTO")},
                        {12, t("DESCDOCUMENTO")},
                        {43, Palavra(t("SINAL"), {"POSITIVO", "NEGATIVO", "NENHUM"})},
                        {52, Palavra(t("APLICACAO"), {"AUTOMÁTICA", "MANUAL", "AMBAS"})},
                        {63, Palavra(t("TIPO"),
                                     {"GENÉRICO", "REGISTRO", "BAIXA/PGTO", "MOV.BANCO", "MOV.CONT.", "PREVISÃO"})},
                        {74, lancamento},
                        {112, SimNao(t("INCIDEIMP"))},
                        {117, SimNao(t("COMPENSA"))},
                        {129, SimNao(t("SEQAUTOMATICA"))},
                        {139, SimNao(t("CALCULASC"))}}}});
        const QString chave = SemBrancosFinais(t("CODIGODOCUMENTO"));
        const struct {
            bool marcado;
            const Secoes* secao;
            const char* vazia;
        } secoes[] = {{c.especie, &especies, "NÃO POSSUI ESPÉCIE CADASTRADA "},
                      {c.codigoFiscal, &fiscais, "NÃO POSSUI INFORMAÇÃO CADASTRADA "},
                      {c.dadosRegistro, &registros, "NÃO POSSUI INFORMAÇÃO CADASTRADA "}};
        // The sections follow in the order in which the heading prints their titles. A document
        // missing from the hash yields an empty list, and a marked section without rows still gets
        // one line with its notice.
        for (const auto& s : secoes) {
            if (!s.marcado) continue;
            const QList<LinhaColunas> linhas = s.secao->value(chave);
            if (linhas.isEmpty()) un.push_back({1, {{{12, u(s.vazia)}}}});
            for (const LinhaColunas& l : linhas) un.push_back({1, {l}});
        }
    }
    return un;
}

void CabecalhoListagemDocumentos(reports::QuadroRelatorio& q, const CriteriosDocumentos& c) {
    q.ImprimeCabecalhoRelatorio(u("RELAÇÃO DE TIPOS DE DOCUMENTOS"));
    q.terminaLinha();
    q.imprime(1, u("DOCUMENTO DE : ") + c.documentoInicial + u(" ATÉ ") + c.documentoFinal, true);
    q.terminaLinha();
    // Prints one row of titles and ends the line, so each call takes up one line of the heading.
    auto titulos = [&](std::initializer_list<QPair<int, const char*>> l) {
        for (const auto& [coluna, texto] : l) q.imprime(coluna, u(texto));
        q.terminaLinha();
    };
    titulos({{1, "DOCUMENTO"},
             {43, "SINAL"},
             {52, "APLICAÇÃO"},
             {63, "TIPO"},
             {74, "CONTABILIZA"},
             {106, "CPMF/TAR.COB."},
             {120, "COMPENSAÇÃO"},
             {132, "SEQÜÊNCIA"},
             {142, "CALC.SIT.CRED."}});
    // The section titles use the same columns as the rows built in LeListagemDocumentos, such as
    // 12, 46 and 50 for DocEsp; moving one means moving the other.
    if (c.especie) titulos({{12, "ESPÉCIE"}, {46, "BNC"}, {50, "ESPÉCIE PARA BOLETO"}});
    if (c.codigoFiscal) titulos({{12, "CODIFICAÇÃO FISCAL"}, {79, "TIPO RPS"}});
    if (c.dadosRegistro) titulos({{12, "APLICAÇÃO"}, {28, "CATEGORIA"}});
    q.TracaLinhaRelatorio();
}

} // namespace zeko::registers
