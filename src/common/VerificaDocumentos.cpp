/*
 * Answers questions about payable and receivable documents by running snapshots on the connection
 * that banco() gives. Functions build the SQL text and its parameter list side by side, and the
 * markers are positional, so both must grow in the same order. The finished query goes to a shared
 * reader such as existeLinha, or runs inside protegido, which turns an exception into a missing
 * value plus warnings. For yes/no questions comoResposta then folds that into Sim, Nao or Falha,
 * so callers must treat Falha apart from Nao. Nothing is kept between calls; the company is an
 * argument, except where it is read from sessao().
 */
#include "common/VerificaDocumentos.h"

#include "common/Bancos.h"
#include "common/Dialeto.h"
#include "common/Erro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <limits>

namespace zeko {
namespace {

// Runs the read and turns a failure into no value and the failure.
template <class F>
auto protegido(const QString& linhaErro, F&& leitura) -> ComAvisos<std::optional<decltype(leitura())>> {
    // The lambda's return type decides the value type, so a lambda with several returns must give
    // the same type in each. Whatever it throws as std::exception, including the ErroExecucao of a
    // parameter check, ends in the handler below.
    try {
        return std::optional(leitura());
    } catch (const std::exception&) {
        // Only the heading text is passed on, not the exception. The call has to stay inside the
        // handler, the one place where the current exception can still be inspected.
        return {std::nullopt, falhaConsulta(linhaErro)};
    }
}

// The missing value has to be tested first, because dereferencing an empty optional is undefined.
// Warnings travel with Falha only.
RespostaLida comoResposta(const ComAvisos<std::optional<bool>>& r) {
    if (!r.valor) return {Resposta::Falha, r.avisos};
    return *r.valor ? Resposta::Sim : Resposta::Nao;
}

// The whole part of a day count as the 16-bit number the parameter screens keep.
int diasDoParametro(const db::Value& v, const QString& origem) {
    // A null is refused here instead of being taken as some number of days. The callers run inside
    // protegido, so the throw becomes Falha.
    if (v.isNull()) throw ErroExecucao(94, origem);
    const double d = v.toDouble();
    // The range is tested on the double, before the conversion, because converting a double that
    // does not fit an int is undefined. The limits are -32768 and 32767, so 40000 is refused, and
    // so is 32767.5 although its whole part would fit.
    if (d < std::numeric_limits<qint16>::min() || d > std::numeric_limits<qint16>::max())
        throw ErroExecucao(6, origem);
    // The conversion cuts toward zero: 10.9 gives 10 and -1.5 gives -1.
    return int(d);
}

// Counts the rows of one accounting table for the session's company and the given document code.
// The table name is placed in the text because an identifier cannot be bound, so it must stay a
// literal chosen by the code; the two values are bound.
RespostaLida existeImportado(const char* tabela, const QString& documento, const char* texto) {
    return comoResposta(protegido(QString::fromUtf8(texto), [&] {
        db::Recordset rs = banco().snapshot(QString("SELECT COUNT(*) as REG FROM %1 WHERE CodigoEmp = ? "
                                                    "AND CodigoDocumento =  ? ")
                                                .arg(QLatin1String(tabela)),
                                            {sessao().EmpresaCodigo, documento});
        // A missing row or a null count reads as no rows, so neither reaches toInt.
        return !rs.eof() && !rs["REG"].isNull() && rs["REG"].toInt() != 0;
    }));
}

// The conditions of the instalment checks: company, unit, the party when
// asked, document type, series and number.
void condicoesParcela(QString& sql, db::Params& p, bool comEmpresa, const QString& empresa, const QString& unidade,
                      const QString& tipo, const QString& codigo, const QString& documento, const QString& serie,
                      const QString& numero) {
    // Appends to both arguments instead of returning them, so callers can put their own conditions
    // after these. Each extra marker needs its value pushed after the ones added here.
    sql += " WHERE CodigoEmp       = ?   AND  CodigoUnidade   = ? ";
    p.insert(p.end(), {empresa, unidade});
    // With the party there are seven values, without it five. Text and values sit under the same
    // test, which keeps the markers aligned.
    if (comEmpresa) {
        sql += "  AND  TipoEmpresa = ?   AND  CodigoEmpresa = ? ";
        p.insert(p.end(), {tipo, codigo});
    }
    // Series comes before number here, while the queries that write their own conditions below
    // bind number before series. Moving a list from one to the other would swap the two values
    // without an error.
    sql += "  AND  CodigoDocumento = ?   AND  Serie           = ?   AND  Numero          = ? ";
    p.insert(p.end(), {documento, serie, numero});
}

} // namespace

// Codes are compared with their trailing blank, so "A " is known but "A" is not. An unmatched code
// under "PAGAR" leaves the block and reaches the final text like one from any other module.
QString DescricaoStatusDocumento(const QString& modulo, const QString& status) {
    if (status == "A ") return "Aberto";
    if (modulo == "PAGAR") {
        if (status == "B ") return "Confirmado parcialmente";
        if (status == "C ") return "Confirmado Total";
        if (status == "D ") return QString::fromUtf8("Devolução total");
        if (status == "P ") return QString::fromUtf8("Confirmado com devolução parcial");
        if (status == "Q ") return "Em analise no CQ";
        if (status == "T ") return "Transferido a outro documento";
    } else if (status == "C ") {
        return "Cancelado";
    }
    return "Status Desconhecido";
}

RespostaLida ParametroRecebimentoAtivo(const QString& empresa, const QString& coluna) {
    return comoResposta(protegido(QString::fromUtf8("Erro obtendo parâmetros para o Contas a Receber"), [&] {
        QString nome;
        // The comparison ignores case and outer blanks, but the name kept is the one from the
        // list. Given " permbaixafut ", the query uses "PermBaixaFut", so the caller's text never
        // becomes part of the SQL.
        for (const QString& c : ColunasPermissaoReceber)
            if (c.compare(coluna.trimmed(), Qt::CaseInsensitive) == 0) nome = c;
        // Thrown inside the guarded lambda, so an unlisted column answers Falha without any query
        // being run.
        if (nome.isEmpty())
            throw ErroExecucao(5, DescricaoErro(5) + ": " + coluna, "ParametroRecebimentoAtivo");
        db::Recordset rs = banco().snapshot(
            "SELECT " + nome + " AS PARAM FROM PARAMRECR WHERE CodigoEmp = ? ORDER BY CodigoEmp ", {empresa});
        // Only an exact "N" switches the flag off; any other content of an existing row counts as
        // active.
        return !rs.eof() && rs["PARAM"].toString() != "N";
    }));
}

// This check and the next three differ only in table and heading. They look at the document code
// within the session's company, with no unit, series or number, so one posted row of that code is
// enough for Sim.
RespostaLida ExistePagamentoImportado(const QString& documento) {
    return existeImportado("CtbParcelaP", documento, "Erro verificando pagamentos importados na contabilização");
}

RespostaLida ExisteRecebimentoImportado(const QString& documento) {
    return existeImportado("CtbParcelaR", documento, "Erro verificando recebimentos importados na contabilização");
}

RespostaLida ExisteDocumentoPagarImportado(const QString& documento) {
    return existeImportado("CtbDocumentoP", documento,
                           "Erro verificando documentos a pagar importados na contabilização");
}

RespostaLida ExisteDocumentoReceberImportado(const QString& documento) {
    return existeImportado("CtbDocumentoR", documento,
                           "Erro verificando documentos a receber importados na contabilização");
}

RespostaLida VencimentoForaDoPrazo(const QString& modulo, const QString& empresa, const QDate& testada,
                                   const QDate& referencia) {
    const bool receber = modulo == "REC";
    const QString linhaErro = QString::fromUtf8("Erro obtendo parâmetros para critica de data de vencimento do ") +
                              (receber ? "Contas a Receber" : "Contas a Pagar");
    return comoResposta(protegido(linhaErro, [&] {
        db::Recordset rs = banco().snapshot(QString("SELECT CRITDIASVENC AS PARAM FROM ") +
                                                (receber ? "PARAMRECR" : "PARAMPAGP") +
                                                " WHERE CodigoEmp = ? ORDER BY CodigoEmp ",
                                            {empresa});
        // A company without a parameter row has no limit, so every date is accepted. A row whose
        // limit is null is different: diasDoParametro throws and the answer is Falha.
        if (rs.eof()) return false;
        const int dias = diasDoParametro(rs["PARAM"], "VencimentoForaDoPrazo");
        // Zero or a negative limit switches the check off. With 30 days and a reference of 1
        // March, the last accepted date is 31 March and 1 April answers Sim.
        return dias > 0 && testada > referencia.addDays(dias);
    }));
}

RespostaLida DataBaixaForaDoPrazo(const QString& empresa, const QDate& movimento) {
    return comoResposta(protegido(
        QString::fromUtf8("Erro obtendo parâmetros para critica de data de movimento na baixa do Contas a Receber"),
        [&] {
            // Read inside the guarded lambda, so an exception while getting the time also ends as
            // Falha.
            const QDateTime agora = ObtemDataHoraServidor();
            // The settlement date is taken at midnight and compared with a moment that has a time
            // of day. Today's date is therefore not later than now, while tomorrow's is.
            const QDateTime data(movimento, QTime(0, 0));
            db::Recordset rs = banco().snapshot("SELECT PERMBAIXAFUT PARAM1, CRITDIASBAIX AS PARAM FROM PARAMRECR "
                                                "WHERE CodigoEmp = ? ORDER BY CodigoEmp ",
                                                {empresa});
            // Without a row or without "S" no future date is accepted, and the day limit is not
            // even read. A null limit thus matters only when future settlement is permitted.
            if (rs.eof() || rs["PARAM1"].toString() != "S") return data > agora;
            // Zero days here allows nothing beyond today, unlike in VencimentoForaDoPrazo, where
            // zero turns the check off. With 5 days and a current time of 10 May 14:00 the bound
            // is 15 May 14:00, so 15 May passes and 16 May answers Sim.
            return data > agora.addDays(diasDoParametro(rs["PARAM"], "DataBaixaForaDoPrazo"));
        }));
}

RespostaLida ExisteRetornoBancario(const QString& nivel, const QString& empresa, const QString& unidade,
                                   const QString& tipo, const QString& codigo, const QString& documento,
                                   const QString& serie, const QString& numero, const QString& parcela) {
    QString sql = "SELECT * FROM RETORNOD  WHERE RETORNOD.CODIGOEMP     = ? "
                  "  AND  RETORNOD.ECODIGOUNIDADE = ?   AND  RETORNOD.ETIPOEMPRESA   = ? "
                  "  AND  RETORNOD.ECODIGOEMPRESA = ?   AND  RETORNOD.ECODIGODOCUMENTO = ? "
                  "  AND  RETORNOD.ENUMERO        = ?   AND  RETORNOD.ESERIE         = ? ";
    db::Params p{empresa, unidade, tipo, codigo, documento, numero, serie};
    // Any other level asks about the document as a whole and ignores the instalment argument.
    if (nivel == "PAR") {
        sql += "  AND  RETORNOD.EPARCELA    = ? ";
        p.push_back(parcela);
    }
    return existeLinha(sql, p, {});
}

RespostaLida ParcelaBaixada(const QString& modulo, const QString& empresa, const QString& unidade, const QString& tipo,
                            const QString& codigo, const QString& documento, const QString& serie, const QString& numero,
                            const QString& parcela) {
    // Table and party are chosen by separate tests: "REC" picks the receivables table, and only
    // "PAG" adds the party conditions.
    QString sql = modulo == "REC" ? "SELECT * FROM PARCELAR" : "SELECT * FROM PARCELAP";
    db::Params p;
    condicoesParcela(sql, p, modulo == "PAG", empresa, unidade, tipo, codigo, documento, serie, numero);
    // An instalment counts as settled when Recebimento is filled, in both tables. Nao therefore
    // covers an instalment that is still open and one that does not exist.
    sql += "  AND  Parcela         = ?   AND  Recebimento IS NOT NULL ";
    p.push_back(parcela);
    return existeLinha(sql, p, QString::fromUtf8("Erro verificando status da parcela"));
}

RespostaLida ExisteAgrupamentoReceber(const QString& nivel, const QString& empresa, const QString& unidade,
                                      const QString& documento, const QString& serie, const QString& numero,
                                      const QString& parcela) {
    // The generated side is identified by the document alone, so the instalment argument plays no
    // part in this branch.
    if (nivel == "GER")
        return existeLinha("SELECT * FROM DOCAGRUPADOR  WHERE DOCAGRUPADOR.CODIGOEMP     = ? "
                           "  AND  DOCAGRUPADOR.CODIGOUNIDADE = ?   AND  DOCAGRUPADOR.CODIGODOCUMENTO = ? "
                           "  AND  DOCAGRUPADOR.NUMERO        = ?   AND  DOCAGRUPADOR.SERIE         = ? ",
                           {empresa, unidade, documento, numero, serie}, {});
    // Every other level searches the columns ending in R, where the grouped instalment itself is
    // stored, and needs the instalment as sixth value.
    return existeLinha("SELECT * FROM DOCAGRUPADOR  WHERE DOCAGRUPADOR.CODIGOEMP      = ? "
                       "  AND  DOCAGRUPADOR.CODIGOUNIDADER = ?   AND  DOCAGRUPADOR.CODIGODOCUMENTOR = ? "
                       "  AND  DOCAGRUPADOR.NUMEROR        = ?   AND  DOCAGRUPADOR.SERIER         = ? "
                       "  AND  DOCAGRUPADOR.PARCELAR       = ? ",
                       {empresa, unidade, documento, numero, serie, parcela}, {});
}

RespostaLida ExisteAgrupamentoPagar(const QString& nivel, const QString& empresa, const QString& unidade,
                                    const QString& tipo, const QString& codigo, const QString& documento,
                                    const QString& serie, const QString& numero, const QString& parcela) {
    // Same two sides as in ExisteAgrupamentoReceber, with the party added after the unit: seven
    // values for the generated side, eight for the other.
    if (nivel == "GER")
        return existeLinha("SELECT * FROM DOCAGRUPADOP  WHERE DOCAGRUPADOP.CODIGOEMP     = ? "
                           "  AND  DOCAGRUPADOP.CODIGOUNIDADE = ?   AND  DOCAGRUPADOP.TIPOEMPRESA   = ? "
                           "  AND  DOCAGRUPADOP.CODIGOEMPRESA = ?   AND  DOCAGRUPADOP.CODIGODOCUMENTO = ? "
                           "  AND  DOCAGRUPADOP.NUMERO        = ?   AND  DOCAGRUPADOP.SERIE         = ? ",
                           {empresa, unidade, tipo, codigo, documento, numero, serie}, {});
    return existeLinha("SELECT * FROM DOCAGRUPADOP  WHERE DOCAGRUPADOP.CODIGOEMP      = ? "
                       "  AND  DOCAGRUPADOP.CODIGOUNIDADER = ?   AND  DOCAGRUPADOP.TIPOEMPRESAR   = ? "
                       "  AND  DOCAGRUPADOP.CODIGOEMPRESAR = ?   AND  DOCAGRUPADOP.CODIGODOCUMENTOR = ? "
                       "  AND  DOCAGRUPADOP.NUMEROR        = ?   AND  DOCAGRUPADOP.SERIER         = ? "
                       "  AND  DOCAGRUPADOP.PARCELAR       = ? ",
                       {empresa, unidade, tipo, codigo, documento, numero, serie, parcela}, {});
}

RespostaLida ParcelaComAdiantamento(const QString& modulo, const QString& nivel, const QString& empresa,
                                    const QString& unidade, const QString& tipo, const QString& codigo,
                                    const QString& documento, const QString& serie, const QString& numero,
                                    const QString& parcela) {
    const bool receber = modulo == "REC";
    const QString t = receber ? "PARCBANCOADT" : "PAPCBANCOADT";
    QString sql = "SELECT * FROM " + t + "  WHERE " + t + ".CODIGOEMP     = ?   AND  " + t + ".CODIGOUNIDADE = ? ";
    db::Params p{empresa, unidade};
    // Here the party is added for every module other than "REC", not just for "PAG" as in
    // ParcelaBaixada.
    if (!receber) {
        sql += "  AND  " + t + ".TIPOEMPRESA   = ?   AND  " + t + ".CODIGOEMPRESA = ? ";
        p.insert(p.end(), {tipo, codigo});
    }
    sql += "  AND  " + t + ".CODIGODOCUMENTO = ?   AND  " + t + ".NUMERO        = ?   AND  " + t +
           ".SERIE         = ? ";
    p.insert(p.end(), {documento, numero, serie});
    if (nivel == "PAR") {
        sql += "  AND  " + t + ".PARCELA    = ? ";
        p.push_back(parcela);
    }
    return existeLinha(sql, p, QString::fromUtf8("Erro verificando parcelas associadas a adiantamentos"));
}

DescricaoLida ObtemUltimaSerie(const QString& aplicacao, const QString& documento) {
    const QString& empresa = sessao().EmpresaCodigo;
    // The latest series is the one on the row with the most recent EMISSAO, not the highest
    // series. Both queries pass three blanks as the default and differ in the table and the extra
    // application condition.
    if (aplicacao.trimmed().isEmpty())
        return primeiroValor("SELECT SERIE FROM DOCUMENTOR WHERE CODIGOEMP       = ?  "
                             " AND  CODIGODOCUMENTO = ?   ORDER BY EMISSAO DESC ",
                             {empresa, documento}, "Serie", "   ",
                             QString::fromUtf8("Erro obtendo ult. série para: ") + documento);
    return primeiroValor("SELECT SERIE FROM APLICACAOR WHERE CODIGOEMP       = ?  "
                         " AND  CODIGODOCUMENTO = ?   AND  CODIGOAPLICACAO = ?   ORDER BY EMISSAO DESC ",
                         {empresa, documento, aplicacao}, "Serie", "   ",
                         QString::fromUtf8("Erro obtendo ult. série para: ") + documento);
}

ComAvisos<std::optional<Money>> ObtemValorParcela99(const QString& modulo, const QString& empresa,
                                                    const QString& unidade, const QString& tipo,
                                                    const QString& codigo, const QString& documento,
                                                    const QString& serie, const QString& numero,
                                                    const QString& parcela) {
    return protegido(QString::fromUtf8("Erro verificando número da parcela"), [&] {
        const QString tabela = modulo == "REC" ? "PARCELAR" : "PARCELAP";
        // The conditions are kept apart from the SELECT so that both queries below search exactly
        // the same document.
        QString condicoes;
        db::Params p;
        condicoesParcela(condicoes, p, modulo == "PAG", empresa, unidade, tipo, codigo, documento, serie, numero);
        db::Recordset maior = banco().snapshot("SELECT PARCELA FROM " + tabela + condicoes + " ORDER BY Parcela DESC ", p);
        // An exact "99" on the first row of the descending order is required. A zero result can
        // mean no instalments, another highest instalment, or a named one that is missing or has
        // no value.
        if (maior.eof() || maior["Parcela"].toString() != "99") return Money();
        // The instalment may be added only now, because the first query has no marker for it. The
        // second query puts its condition last to match.
        p.push_back(parcela.isEmpty() ? QString("99") : parcela);
        db::Recordset rs = banco().snapshot("SELECT VALOR FROM " + tabela + condicoes + "  AND  Parcela      = ? ", p);
        if (rs.eof() || rs["VALOR"].isNull()) return Money();
        return rs["VALOR"].toMoney();
    });
}

DescricaoLida ObtemContaAdiantamentoCFT(const QString& empresa, const QString& tipo, const QString& codigo) {
    DescricaoLida padrao = ObtemContaPadrao(empresa, "AD");
    // No value means the lookup failed; its warnings go back unchanged.
    if (!padrao.valor) return padrao;
    // This marker must be recognised before the text is cut into bank and agency below. The value
    // then becomes an empty text instead of none, so callers can tell a missing registration from
    // a database failure.
    if (*padrao.valor == SemContaPadrao) {
        padrao.avisos.avisa(
            QString::fromUtf8("Agência padrão de adiantamento não foi cadastrada, verifique e corrija."));
        padrao.valor = QString();
        return padrao;
    }
    const QString bancoPadrao = padrao.valor->mid(0, 3);
    // The text has fixed positions: characters 0 to 2 are the bank and 3 to 12 the agency, blanks
    // included.
    const QString agencia = padrao.valor->mid(3, 10);
    return protegido(QString::fromUtf8("Erro obtendo conta de adiantamento para empresa ") + tipo + "-" + codigo, [&] {
        // The account code is built from the party: type, code, then six blanks. A one-character
        // type and a five-character code give 12 characters, the width used for the account in the
        // result.
        db::Recordset rs = banco().snapshot("SELECT * FROM Conta  WHERE CodigoEmp     = ?   AND  CodigoBanco   = ? "
                                            "  AND  CodigoAgencia = ?   AND  Codigo        = ? ",
                                            {empresa, bancoPadrao, agencia, tipo + codigo + QString(6, ' ')});
        if (rs.eof()) return QString();
        // Padding keeps the positions fixed even when the columns come back shorter: bank at 0,
        // agency at 3, account at 13. leftJustified does not cut longer values.
        return rs["CodigoBanco"].toString().leftJustified(3) + rs["CodigoAgencia"].toString().leftJustified(10) +
               rs["Codigo"].toString().leftJustified(12);
    });
}

ComAvisos<std::optional<Money>> ObtemSaldoAdiantamento(const QString& modulo, const QString& empresa,
                                                       const QString& banco, const QString& agencia,
                                                       const QString& conta, const QString& data, Money,
                                                       const QString&) {
    return protegido(QString::fromUtf8("Erro verificando saldo em adiantamento"), [&] {
        QString sql = " SELECT Sinal, SUM(Valor) as ValorMov FROM MovimentoBanco  WHERE CodigoEmp        = ? "
                      "  AND  CodigoBanco      = ?   AND  CodigoAgencia    = ?   AND  CodigoConta      = ? ";
        db::Params p{empresa, banco, agencia, conta};
        // A blank date means the balance over all movements; otherwise the given day is included.
        if (!data.trimmed().isEmpty()) {
            sql += "  AND  DATA  <=  ? ";
            p.push_back(DataParaParametro(data));
        }
        sql += " GROUP BY Sinal ";
        Money saldo;
        // The qualified name is needed because the parameter `banco` hides the function. Grouping
        // gives one row for each Sinal, and the loop nets them.
        for (db::Recordset rs = zeko::banco().snapshot(sql, p); !rs.eof(); rs.moveNext()) {
            const Money v = rs["ValorMov"].isNull() ? Money() : rs["ValorMov"].toMoney();
            const QString sinal = rs["Sinal"].toString();
            // "1" adds and "2" subtracts; a row with any other sign leaves the balance unchanged.
            if (sinal == "1") saldo = saldo + v;
            else if (sinal == "2") saldo = saldo - v;
        }
        // Sums of 500 for "1" and 120 for "2" give 380 for "PAGAR" and -380 otherwise. The
        // selector is the full word here, so "PAG" gets the reversed sign.
        return modulo == "PAGAR" ? saldo : Money() - saldo;
    });
}

} // namespace zeko
