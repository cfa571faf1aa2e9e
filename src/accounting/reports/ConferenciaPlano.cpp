#include "accounting/reports/ConferenciaPlano.h"

#include "accounting/reports/CriteriosImpressos.h"
#include "common/Formatacao.h"
#include "common/OrdemTexto.h"
#include "common/Textos.h"
#include "common/reports/ParametrosRelatorios.h"
#include "platform/db/Database.h"

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;

constexpr int CargaCabecalho = 14;

struct Filtro {
    AtributoPlano caixa;
    const char* condicao;
    const char* marcador;
};

// In the order the conditions and the header's markers go. The "Exige"
// boxes' alternatives are closed in parentheses: they narrow the company,
// plan and range, never widen them.
const Filtro Filtros[] = {
    {Resultado, "AND P.RESULTADO = 'S' ", "-RESULTADO "},
    {IncideIR, "AND P.INCIDEIRRF = 'S' ", "-INCIDE IR "},
    {Encerramento, "AND P.ENCERRAMENTO = 'S' ", "-ENCERRAMENTO "},
    {ExigeCentro,
     "AND (P.EXIGECCUSTO = 'S' OR EXISTS (SELECT 1 FROM CONTACONTABIL K WHERE K.CODIGOEMP = P.CODIGOEMP "
     "AND K.CODIGOPLANO = P.CODIGOPLANO AND K.CODIGOCONTA = P.CODIGOCONTA)) ",
     "-EXIGE C.CONTÁBIL "},
    {ExigeAplicacao,
     "AND (P.EXIGEAPLICACAO = 'S' OR EXISTS (SELECT 1 FROM CONTACONTABIL K WHERE K.CODIGOEMP = P.CODIGOEMP "
     "AND K.CODIGOPLANO = P.CODIGOPLANO AND K.CODIGOCONTA = P.CODIGOCONTA)) ",
     "-EXIGE APLICAÇÃO "},
    {PossuiEquivalencia,
     "AND EXISTS (SELECT 1 FROM CONTAEQUIVALENTE E WHERE E.CODIGOEMP = P.CODIGOEMP "
     "AND E.CODIGOPLANOORI = P.CODIGOPLANO AND E.CODIGOCONTAORI = P.CODIGOCONTA) ",
     "-POSSUI EQUIV. "},
    {EhEquivalente,
     "AND EXISTS (SELECT 1 FROM CONTAEQUIVALENTE E WHERE E.CODIGOEMP = P.CODIGOEMP "
     "AND E.CODIGOPLANOEQU = P.CODIGOPLANO AND E.CODIGOCONTAEQU = P.CODIGOCONTA) ",
     "-É EQUIV. "},
    {ARatear,
     "AND EXISTS (SELECT 1 FROM CONTARATEIO R WHERE R.CODIGOEMP = P.CODIGOEMP "
     "AND R.CODIGOPLANO = P.CODIGOPLANO AND R.CODIGOCONTAORI = P.CODIGOCONTA) ",
     "-A RATEAR "},
    {DeRateio,
     "AND EXISTS (SELECT 1 FROM CONTARATEIO R WHERE R.CODIGOEMP = P.CODIGOEMP "
     "AND R.CODIGOPLANO = P.CODIGOPLANO AND R.CODIGOCONTARAT = P.CODIGOCONTA) ",
     "-DE RATEIO "},
};

QString texto(const db::Value& v) { return SemBrancosFinais(v.toString()); }
QString conta(const db::Value& v) { return v.isNull() ? QString() : FormataContaMascara(v.toString()); }

QString atributos(const db::Recordset& rs) {
    const QString sinal = texto(rs["SINAL"]);
    QString t = sinal == "C" ? "Sinal Credor " : sinal == "D" ? "Sinal Devedor "
                                                              : "Sinal Indefinido ";
    t += texto(rs["PADMONETARIO"]) == "H" ? QString::fromUtf8("Val. Histórico ") : QString("Val. Presente ");
    const std::pair<const char*, const char*> flags[] = {{"ENCERRAMENTO", "Cta. de Encerramento "},
                                                         {"RESULTADO", "Cta. de Resultado "},
                                                         {"IRRF", "Incide IR "},
                                                         {"EXAPLC", "Exige Aplicação "},
                                                         {"EXCCUSTO", "Exige C.Contábil"}};
    for (const auto& [campo, rotulo] : flags)
        if (texto(rs[campo]) == "S") t += QString::fromUtf8(rotulo);
    return t;
}

// The detail lines of an account: each after its page test; a page just begun
// opens with the account's line again.
class Detalhe {
public:
    Detalhe(QuadroRelatorio& q, QString contaLinha) : q_(q), contaLinha_(std::move(contaLinha)) {}
    void operator()(std::initializer_list<std::pair<int, QString>> campos) {
        q_.VerificaFimPagina(1);
        if (q_.contador() == CargaCabecalho) {
            q_.terminaLinha();
            q_.imprime(1, contaLinha_, true);
            q_.conta(2);
        }
        ImprimeColunas(q_, campos);
        q_.conta();
    }

private:
    QuadroRelatorio& q_;
    QString contaLinha_;
};

void equivalencias(Detalhe& detalhe, db::Database& banco, const CriteriosConferenciaPlano& c, const QString& codigo,
                   bool origem) {
    const QString outro = origem ? "EQU" : "ORI", este = origem ? "ORI" : "EQU";
    const QString sql = "SELECT E.CODIGOPLANO" + outro + " AS PLANOEQUI, E.CODIGOCONTA" + outro +
                        " AS CONTAEQUI, E.OBSERVACAO AS OBSERVACAO, L.DESCRICAO AS DESCPLANO, L.MOEDA AS MOEDAPLANO "
                        "FROM CONTAEQUIVALENTE E JOIN PLANO L ON L.CODIGOEMP = E.CODIGOEMP AND L.CODIGOPLANO = "
                        "E.CODIGOPLANO" +
                        outro + " WHERE E.CODIGOEMP = ? AND E.CODIGOPLANO" + este + " = ? AND E.CODIGOCONTA" + este +
                        " = ? ORDER BY 1, 2";
    QString planoAtual;
    bool primeiro = true;
    for (db::Recordset rs = banco.snapshot(sql, {c.empresa, c.plano, codigo}); !rs.eof(); rs.moveNext()) {
        const QString plano = texto(rs["PLANOEQUI"]);
        if (primeiro || plano != planoAtual) {
            detalhe({{3, origem ? "PLANO DEST. EQUI. " : "PLANO ORI.  EQUI. "},
                     {21, plano},
                     {25, "-"},
                     {27, texto(rs["DESCPLANO"])},
                     {78, texto(rs["MOEDAPLANO"])}});
            planoAtual = plano;
            primeiro = false;
        }
        detalhe({{9, QString::fromUtf8("CONTA CONTÁBIL")}, {24, conta(rs["CONTAEQUI"])}, {42, texto(rs["OBSERVACAO"])}});
    }
}

void rateios(Detalhe& detalhe, db::Database& banco, const CriteriosConferenciaPlano& c, const QString& codigo,
             bool aRatear) {
    // The history's name comes with the rule: a code without its row leaves it blank.
    const QString sql =
        QString("SELECT ") +
        (aRatear ? "R.APLICACAOORI AS APLICACAOORI, R.CODIGOCONTARAT AS CONTARAT, "
                 : "R.CODIGOCONTAORI AS CONTARAT, R.APLICACAOORI AS APLICACAOORI, ") +
        "R.CODIGOUNIDADE AS UNIDADE, R.CODIGOCENTRO AS CENTRO, R.APLICACAO AS APLICACAO, "
        "R.CODIGOHISTORICO AS HISTORICO, R.PERCRATEIO AS PERCRATEIO, H.NOME AS NOMEHIST FROM CONTARATEIO R "
        "LEFT JOIN HISTORICO H ON H.CODIGOEMP = R.CODIGOEMP AND H.CODIGO = R.CODIGOHISTORICO "
        "WHERE R.CODIGOEMP = ? AND R.CODIGOPLANO = ? AND " +
        (aRatear ? "R.CODIGOCONTAORI" : "R.CODIGOCONTARAT") + " = ? ORDER BY 1, 2";
    db::Recordset rs = banco.snapshot(sql, {c.empresa, c.plano, codigo});
    if (rs.eof()) return;
    detalhe({{3, QString::fromUtf8(aRatear ? "APLICAÇÃO ORIG. CONTA DE RATEIO UNIDADE  C.CONTÁBIL APLICAÇÃO DEST. "
                                             "HISTÓRICO                             %RATEIO"
                                           : "CONTA A RATEAR  APLICAÇÃO ORIG. UNIDADE  C.CONTÁBIL APLICAÇÃO DEST. "
                                             "HISTÓRICO                             %RATEIO")}});
    for (; !rs.eof(); rs.moveNext()) {
        const QString aplicacaoOri = texto(rs["APLICACAOORI"]), contaRat = conta(rs["CONTARAT"]);
        detalhe({{3, aRatear ? aplicacaoOri : contaRat},
                 {19, aRatear ? contaRat : aplicacaoOri},
                 {35, texto(rs["UNIDADE"])},
                 {44, texto(rs["CENTRO"])},
                 {55, texto(rs["APLICACAO"])},
                 {71, texto(rs["HISTORICO"])},
                 {75, "-"},
                 {77, texto(rs["NOMEHIST"]).left(30)},
                 {109, rs["PERCRATEIO"].toMoney().toBr(2, false).rightJustified(7)}});
    }
}

void detalhes(QuadroRelatorio& q, db::Database& banco, const CriteriosConferenciaPlano& c, const db::Recordset& rs,
              const QString& contaLinha) {
    Detalhe detalhe(q, contaLinha);
    const QString codigo = rs["PCODCONTA"].toString();
    detalhe({{3, conta(rs["CONTARESULTADO"])}, {20, atributos(rs)}});
    // A classification whose unit, centre or application left its register
    // is still printed, its name blank.
    const QString sql =
        "SELECT K.CODIGOUNIDADE AS CUNIDADE, K.CODIGOCENTRO AS CCENTRO, C.DESCRICAO AS CDESCCENTRO, "
        "K.APLICACAO AS CAPLICACAO, A.AAPLC_DESCRICAO AS CDESCAPLICACAO, U.NOME AS CNOMEUNIDADE FROM CONTACONTABIL K "
        "LEFT JOIN CENTRODECUSTO C ON C.CODIGOEMP = K.CODIGOEMP AND C.CODIGOUNIDADE = K.CODIGOUNIDADE "
        "AND C.CODIGOCENTRO = K.CODIGOCENTRO "
        "LEFT JOIN GRLAAPLC A ON A.AAPLC_CODIGO = K.APLICACAO "
        "LEFT JOIN UNIDADE U ON U.CODIGOEMP = K.CODIGOEMP AND U.CODIGO = K.CODIGOUNIDADE "
        "WHERE K.CODIGOEMP = ? AND K.CODIGOPLANO = ? AND K.CODIGOCONTA = ? ORDER BY ";
    // Units, centres and applications in the reader's order.
    db::Params p{c.empresa, c.plano, codigo};
    const QString ordem = OrdemSql("K.CODIGOUNIDADE", p) + ", " + OrdemSql("K.CODIGOCENTRO", p) + ", " +
                          OrdemSql("K.APLICACAO", p);
    for (db::Recordset k = banco.snapshot(sql + ordem, p); !k.eof(); k.moveNext())
        detalhe({{3, texto(k["CUNIDADE"])},
                 {12, texto(k["CNOMEUNIDADE"]).left(25)},
                 {38, texto(k["CAPLICACAO"])},
                 {54, texto(k["CDESCAPLICACAO"]).left(25)},
                 {80, texto(k["CCENTRO"])},
                 {91, texto(k["CDESCCENTRO"]).left(25)}});
    equivalencias(detalhe, banco, c, codigo, true);
    equivalencias(detalhe, banco, c, codigo, false);
    rateios(detalhe, banco, c, codigo, true);
    rateios(detalhe, banco, c, codigo, false);
}

} // namespace

QString MarcadoresAtributos(const std::array<bool, 9>& atributos) {
    QString m;
    for (const Filtro& f : Filtros)
        if (atributos[size_t(f.caixa)]) m += QString::fromUtf8(f.marcador);
    return m.isEmpty() ? QStringLiteral("-TODAS") : m;
}

reports::ParametrosRelatorio ParametrosConferenciaPlano(int paginaInicial) {
    return reports::ParametrosDaJanela("frmRelCTBPla", paginaInicial);
}

QuadroRelatorio::Cabecalho CabecalhoConferenciaPlano(const CriteriosConferenciaPlano& c) {
    return [c](QuadroRelatorio& q) {
        q.ImprimeCabecalhoRelatorio(c.detalhado ? QStringLiteral("LISTAGEM DO PLANO DE CONTAS DETALHADO")
                                                : QStringLiteral("LISTAGEM DO PLANO DE CONTAS RESUMIDO "));
        q.imprime(1, "TIPO DE CONTAS " + MarcadoresAtributos(c.atributos), true);
        q.imprime(1, "PLANO: " + c.plano + "-" + SemBrancosFinais(c.descricaoPlano) + "  MOEDA: " + c.moeda, true);
        q.TracaLinhaRelatorio();
        q.imprime(1,
                  QString::fromUtf8("CÓDIGO DE CONTA  DESCRIÇÃO                                          GRAU  CÓD.RED. "
                                    "GRUPO       STATUS   CÓDIGO ALTERNATIVO"),
                  true);
        if (c.detalhado) {
            q.imprime(1, "  CONTA RESULTADO ATRIBUTOS", true);
            q.imprime(1,
                      QString::fromUtf8("  UNIDADE                            APLICAÇÃO                                 "
                                        "CENTRO CONTÁBIL"),
                      true);
        }
        q.TracaLinhaRelatorio();
    };
}

void ImprimeConferenciaPlano(QuadroRelatorio& q, db::Database& banco, const CriteriosConferenciaPlano& c) {
    QString sql = "SELECT P.CODIGOCONTA AS PCODCONTA, P.DESCRICAO AS PDESCCONTA, P.GRAU AS PGRAUCONTA, "
                  "P.CODIGOREDUZIDO AS PCODREDUZ, P.SINAL AS SINAL, P.PADMONETARIO AS PADMONETARIO, "
                  "P.ENCERRAMENTO AS ENCERRAMENTO, P.RESULTADO AS RESULTADO, P.INCIDEIRRF AS IRRF, "
                  "P.EXIGEAPLICACAO AS EXAPLC, P.EXIGECCUSTO AS EXCCUSTO, P.CONTARESULTADO AS CONTARESULTADO, "
                  "P.GRUPO AS GRUPO, P.INATIVA AS INATIVA, P.CODIGOALTERNA AS CODIGOALTERNA FROM PLANODETALHE P "
                  "WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? AND P.CODIGOCONTA >= ? AND P.CODIGOCONTA <= ? ";
    for (const Filtro& f : Filtros)
        if (c.atributos[size_t(f.caixa)]) sql += f.condicao;
    sql += "ORDER BY P.CODIGOPLANO, P.CODIGOCONTA, P.GRAU";
    for (db::Recordset rs = banco.snapshot(sql, {c.empresa, c.plano, c.contaInicial, c.contaFinal}); !rs.eof();
         rs.moveNext()) {
        const QString grau = texto(rs["PGRAUCONTA"]);
        // The account's line as one text, so that a page of its details can repeat it.
        QString contaLinha = conta(rs["PCODCONTA"]).leftJustified(17, ' ') + texto(rs["PDESCCONTA"]);
        auto coluna = [&contaLinha](int col, const QString& t) {
            contaLinha = contaLinha.leftJustified(col - 1, ' ') + (contaLinha.size() >= col ? " " : "") + t;
        };
        coluna(71, grau);
        coluna(75, texto(rs["PCODREDUZ"]));
        coluna(84, texto(rs["GRUPO"]));
        coluna(96, texto(rs["INATIVA"]) == "N" ? "Ativa" : "Inativa");
        coluna(105, texto(rs["CODIGOALTERNA"]));
        q.VerificaFimPagina(1);
        q.terminaLinha();
        q.conta();
        q.VerificaFimPagina(1);
        q.imprime(1, SemBrancosFinais(contaLinha), true);
        q.conta();
        if (c.detalhado && grau == "5") detalhes(q, banco, c, rs, SemBrancosFinais(contaLinha));
    }
}

} // namespace zeko::accounting
