/*
 * Checks the typed values of the service-invoice parameters and copies a company's parameters to
 * another company. The copy fills in what the destination lacks: rows it already has are left
 * alone, so running it again does not overwrite them.
 */
#include "registers/finance/ParametrosNfse.h"

#include "common/Conversoes.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <exception>

namespace zeko::registers::nfse {

// With 3 digits, "7" gives "007" and "0007" is refused, since leading zeros count towards the
// length. The comparison with '0' and '9' admits plain ASCII digits only.
std::optional<QString> Contagem(const QString& texto, int digitos) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > digitos) return std::nullopt;
    for (const QChar c : t)
        if (c < '0' || c > '9') return std::nullopt;
    return t.rightJustified(digitos, '0');
}

// An empty text and one that TextoParaValor rejects by throwing both give no value, so callers
// need no exception handling for bad input.
std::optional<Money> Percentual(const QString& texto) {
    if (texto.trimmed().isEmpty()) return std::nullopt;
    try {
        const Money v = TextoParaValor(texto);
        // The column keeps two decimals: a third is refused, not rounded away.
        if (v.rounded(2) != v) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Zero is accepted and 100 is not; with two decimals the highest rate is 99.99.
bool AliquotaIssValida(Money valor) { return !valor.isNegative() && valor < Money::fromInteger(100); }

// The reverse at both ends: a base of zero is refused and 100, the full amount, is accepted.
bool BaseIssValida(Money valor) { return valor > Money() && valor <= Money::fromInteger(100); }

namespace {
// The lowest unit code of the company; empty when it has none.
QString primeiraUnidade(db::Database& db, const QString& empresa) {
    // MIN over no rows still returns one row, holding null, so the null test is what detects a
    // company without units.
    const db::Recordset rs = db.snapshot("SELECT MIN(Codigo) AS Codigo FROM Unidade WHERE CodigoEmp = ?", {empresa});
    return rs.eof() || rs["Codigo"].isNull() ? QString() : rs["Codigo"].toString();
}
} // namespace

void CopiaParametros(db::Database& db, const QString& origem, const QString& destino, const QString& usuario,
                     const QDate& hoje) {
    // The inserts share one transaction, so a failure midway does not leave the destination with
    // part of the parameters committed.
    db::Transaction tr(db);
    db.execute("INSERT INTO PARAMCRB (CodigoEmp, PREIMPRESSO, LINHACORPO, PERCISS, PERCBCISS, VENCIMENTO, NUMCOLOBS, "
               "OBSPADRAO, CodigoCNAE, IMPOBSPADRAO, IMPNROCONTRATO, EnderecoT, EnderecoP, DataAtual, CodigoMatricula) "
               "SELECT ?, PREIMPRESSO, LINHACORPO, PERCISS, PERCBCISS, VENCIMENTO, NUMCOLOBS, OBSPADRAO, CodigoCNAE, "
               "IMPOBSPADRAO, IMPNROCONTRATO, EnderecoT, EnderecoP, ?, ? FROM PARAMCRB WHERE CodigoEmp = ? "
               "AND NOT EXISTS (SELECT 1 FROM PARAMCRB D WHERE D.CodigoEmp = ?)",
               {destino, hoje, usuario, origem, destino});
    // A note type is copied only if the destination has a document of the same code.
    db.execute("INSERT INTO TipoNotaF (CodigoEmp, CodigoDocumento, CodigoFiscal, TipoRPS, Descricao) "
               "SELECT ?, T.CodigoDocumento, T.CodigoFiscal, T.TipoRPS, T.Descricao FROM TipoNotaF T "
               "WHERE T.CodigoEmp = ? "
               "AND EXISTS (SELECT 1 FROM Documento D WHERE D.CodigoEmp = ? AND D.Codigo = T.CodigoDocumento) "
               "AND NOT EXISTS (SELECT 1 FROM TipoNotaF X WHERE X.CodigoEmp = ? AND X.CodigoDocumento = T.CodigoDocumento)",
               {destino, origem, destino, destino});
    // Unit tables are copied from the lowest unit of one company to the lowest of the other, and
    // skipped when either has none.
    const QString de = primeiraUnidade(db, origem), para = primeiraUnidade(db, destino);
    if (!de.isEmpty() && !para.isEmpty()) {
        const struct {
            const char* tabela;
            const char* colunas;
            bool carimbo;
        } tabelas[] = {{"ParamCRBObs", "Observacao1, Observacao2, Observacao3, Observacao4, Observacao5, Observacao6", false},
                       {"ParamEmailNFS", "LocalAnexo, SitioPref", false},
                       {"ParamCRBXML", "SEQLOTERPS, LOCALXML, VERSAO", false},
                       {"ParamCRBAPI", "Responsavel, UrlPref, APIKey, Token", true}};
        for (const auto& t : tabelas) {
            const QString carimbo = t.carimbo ? ", DataAtual, CodigoMatricula" : "";
            db::Params p{destino, para};
            if (t.carimbo) {
                p.push_back(hoje);
                p.push_back(usuario);
            }
            // The values must follow the marks of the statement below: destination and its unit,
            // then date and user for a stamped table, then the source pair and the destination
            // pair. That makes eight values for ParamCRBAPI and six for the others.
            for (const QString& v : {origem, de, destino, para}) p.push_back(v);
            db.execute(QString("INSERT INTO %1 (CodigoEmp, CodigoUnidade, %2%3) SELECT ?, ?, %2%4 FROM %1 "
                               "WHERE CodigoEmp = ? AND CodigoUnidade = ? "
                               "AND NOT EXISTS (SELECT 1 FROM %1 D WHERE D.CodigoEmp = ? AND D.CodigoUnidade = ?)")
                           .arg(t.tabela, t.colunas, carimbo, t.carimbo ? ", ?, ?" : ""),
                       p);
        }
    }
    tr.commit();
}

} // namespace zeko::registers::nfse
