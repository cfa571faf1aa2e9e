/*
 * Builds the party query from the typed criteria and turns each row read into the cells of the
 * grid. The SELECT's column order is a contract: the row conversion reads by position, so a column
 * added or moved there must be followed in `linhaEmpresas`. One template serves both kinds of
 * reader through the two `textoDe` overloads.
 */
#include "registers/parties/ConsultaEmpresas.h"

#include "common/Formatacao.h"
#include "common/Textos.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextReader.h"

namespace zeko::registers {

namespace {

// Adds a condition and its value together, which keeps markers and values in step. The length is
// tested before the prefix is added, so a lone "%" is no criterion even for the CNPJ, where "12%"
// is bound as "012%".
void filtro(SqlConsulta& s, const char* condicao, const QString& texto, const QString& prefixo = {}) {
    const QString limpo = SemAspas(texto);
    if (limpo.size() <= 1) return;
    s.sql += QString::fromLatin1(condicao);
    s.valores.emplace_back(prefixo + limpo);
}

QString textoDe(const db::Recordset& rs, int c) {
    const db::Value v = rs.field(c);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

SqlConsulta SqlConsultaEmpresas(const CriteriosEmpresas& c) {
    QStringList tipos;
    for (int i = 0; i < 5; ++i)
        if (c.tipos[i]) tipos << "'" + QString(QChar(TiposConsultaEmpresas[i])) + "'";
    // No box ticked means all five types; it also keeps the IN list from being empty, which would
    // be invalid SQL.
    if (tipos.isEmpty())
        for (int i = 0; i < 5; ++i) tipos << "'" + QString(QChar(TiposConsultaEmpresas[i])) + "'";
    SqlConsulta s;
    s.sql = "SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_NOME_CONT1, "
            "AEMPR_FONE_CONT1, AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1, AEMPR_CGC, AEMPR_CPF, AEMPR_RUA_AV, AEMPR_NRO, "
            "AEMPR_COMPL, AEMPR_BAIRRO_DIST, AEMPR_CIDADE, AEMPR_ESTADO, AEMPR_CEP, AEMPR_PAIS FROM SUPAEMPR "
            "WHERE AEMPR_TIPO IN (" +
            tipos.join(", ") + ") ";
    filtro(s, "AND AEMPR_CODIGO LIKE ? ", c.codigo);
    filtro(s, "AND AEMPR_NOME_ABREV LIKE ? ", c.nome);
    filtro(s, "AND AEMPR_RAZAO_SOCIAL LIKE ? ", c.razao);
    // The stored CNPJ has a zero before its fourteen characters.
    filtro(s, "AND AEMPR_CGC LIKE ? ", c.cnpj, "0");
    filtro(s, "AND AEMPR_CPF LIKE ? ", c.cpf);
    // When only one box is ticked, a party whose status is not in GRLASTEM drops out, since the
    // EXISTS finds no row for it.
    if (c.ativas != c.inativas)
        s.sql += QString("AND EXISTS (SELECT * FROM GRLASTEM WHERE ASTEM_CODIGO = AEMPR_STATUS "
                         " AND ASTEM_INATIVO = '%1' )")
                     .arg(c.ativas ? "N" : "S");
    s.sql += " ORDER BY AEMPR_TIPO, AEMPR_CODIGO";
    return s;
}

namespace {

QString textoDe(const db::TextReader& rs, int c) { return rs.string(c); }

template <class Linha>
QStringList linhaEmpresas(const Linha& rs) {
    QStringList t;
    t.reserve(ColunasConsultaEmpresas);
    // Type, code and status keep their blanks; the other texts are trimmed.
    for (int c = 0; c <= 8; ++c) t << (c <= 1 || c == 4 ? textoDe(rs, c) : textoDe(rs, c).trimmed());
    const QString cgc = textoDe(rs, 9), cpf = textoDe(rs, 10);
    t << FormataCNPJ(cgc) << FormataCPF(cpf);
    for (int c = 11; c <= 16; ++c) t << textoDe(rs, c).trimmed();
    const QString cep = textoDe(rs, 17);
    if (cep.isEmpty()) {
        t << QString();
    } else {
        // Leading zeros are restored before the split: "1234567" becomes "01234567" and is shown
        // as "01234-567".
        const QString oito = cep.rightJustified(8, QLatin1Char('0'));
        t << oito.left(5) + "-" + oito.mid(5, 3);
    }
    t << textoDe(rs, 18).trimmed();
    bool ok = false;
    // The two check digits are left out: "01234567890" gives 12345678. A blank or non-numeric CPF
    // sorts as 0.
    const qlonglong nCpf = cpf.left(9).trimmed().toLongLong(&ok);
    t << cgc << (ok ? QString::number(nCpf) : QString("0")) << cep;
    return t;
}

} // namespace

QStringList LinhaConsultaEmpresas(const db::Recordset& rs) { return linhaEmpresas(rs); }
QStringList LinhaConsultaEmpresas(const db::TextReader& rs) { return linhaEmpresas(rs); }

} // namespace zeko::registers
