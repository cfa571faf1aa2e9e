/*
 * Reads and writes user-defined statements, whose lines are rows of CCRegDemostra and whose
 * accounts per line are rows of CCRegDemostraD. A statement has no header row: its title is
 * repeated on its lines, and it exists as long as it has one. ChaveDemonstrativo, with a sequence
 * where one line is meant, supplies the parameters for shared WHERE fragments. Texts are fitted to
 * their column widths on writing and stripped of trailing blanks on reading. Changes that take
 * several statements run in a transaction, so lines and accounts move together.
 */
#include "accounting/chart/DemonstrativoGravacao.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

namespace {
// The placeholders match, in number and order, what the Chave overload with a sequence returns.
// The closing blank lets further SQL be appended directly.
const QString DaLinha = "CODIGOEMP = ? AND CodigoPlano = ? AND Codigo = ? AND Sequencia = ? ";
// The same for the Chave overload without a sequence: it reaches every line of the statement.
const QString DoDemonstrativo = "CODIGOEMP = ? AND CodigoPlano = ? AND Codigo = ? ";
// Linha reads these by position, so a column added or moved here must be followed there. Titulo
// stands last and is not read by Linha.
const QString ColunasLinha =
    "Sequencia, TituloDet, Grau, CODIGOGRUPO, TotalGrupo, TotalGeral, TipoValor, Sinal, Titulo ";

db::Params Chave(const ChaveDemonstrativo& d) { return {d.empresa, d.plano, d.codigo}; }
db::Params Chave(const ChaveDemonstrativo& d, const QString& sequencia) {
    return {d.empresa, d.plano, d.codigo, sequencia};
}

// Expects a recordset selected with ColunasLinha; r is the row, counted from 0.
LinhaDemonstrativo Linha(const db::Recordset& rs, int r) {
    LinhaDemonstrativo l;
    l.sequencia = rs.at(r, 0).toString();
    l.tituloDet = SemBrancosFinais(rs.at(r, 1).toString());
    l.grau = rs.at(r, 2).toString().trimmed();
    l.grupo = SemBrancosFinais(rs.at(r, 3).toString());
    // Only an exact "S" is true; any other stored value reads as false.
    l.totalGrupo = rs.at(r, 4).toString() == "S";
    l.totalGeral = rs.at(r, 5).toString() == "S";
    l.tipoValor = rs.at(r, 6).toString().trimmed();
    l.sinal = rs.at(r, 7).toString().trimmed();
    return l;
}

// The counterpart of the "S" test in Linha; both have to change together.
QString Flag(bool b) { return b ? "S" : "N"; }

// The code stands for itself in LIKE: its wildcard characters are escaped.
QString Prefixo(const QString& conta) {
    // Trailing blanks go first, otherwise a padded "11   " would ask for codes that have those
    // blanks in the middle. A blank code ends up as "%", which matches every account.
    QString p = SemBrancosFinais(conta);
    // The backslash is escaped before the others; done later, it would double the backslashes just
    // added. "1_1" becomes "1\_1%", which fits only with the ESCAPE clause the callers write.
    p.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return p + "%";
}
} // namespace

std::optional<QString> SequenciaDemonstrativo(const QString& texto) {
    const QString t = texto.trimmed();
    // "7" gives "0007". "0000" is refused for its value, "12345" for its length, and an empty text
    // because it converts to 0.
    if (!SoNumeros(t) || t.size() > 4 || t.toInt() <= 0) return std::nullopt;
    return ZerosEsquerda(t, 4);
}

std::optional<CabecaDemonstrativo> CabecaDe(const ChaveDemonstrativo& d) {
    // Sequences are compared as text, which follows their numeric order because they are
    // zero-filled: "0009" comes before "0010". The first row is therefore the lowest line.
    const db::Recordset rs = banco().snapshot(
        "SELECT Titulo, Sequencia FROM CCRegDemostra WHERE " + DoDemonstrativo + "ORDER BY Sequencia", Chave(d));
    if (rs.eof()) return std::nullopt;
    return CabecaDemonstrativo{SemBrancosFinais(rs.field(0).toString()), rs.field(1).toString()};
}

std::optional<LinhaDemonstrativo> LeLinha(const ChaveDemonstrativo& d, const QString& sequencia) {
    const db::Recordset rs =
        banco().snapshot("SELECT " + ColunasLinha + "FROM CCRegDemostra WHERE " + DaLinha, Chave(d, sequencia));
    if (rs.eof()) return std::nullopt;
    return Linha(rs, 0);
}

QList<LinhaDemonstrativo> LinhasDe(const ChaveDemonstrativo& d) {
    const db::Recordset rs = banco().snapshot(
        "SELECT " + ColunasLinha + "FROM CCRegDemostra WHERE " + DoDemonstrativo + "ORDER BY Sequencia", Chave(d));
    QList<LinhaDemonstrativo> linhas;
    for (int r = 0; r < rs.recordCount(); ++r) linhas.append(Linha(rs, r));
    return linhas;
}

// The title goes on the new row only; the statement's other lines keep theirs until AlteraLinha
// writes one title to all. Sequence, grade, value type and sign are stored as given, with no
// padding.
void IncluiLinha(const ChaveDemonstrativo& d, const QString& titulo, const LinhaDemonstrativo& l) {
    banco().execute("INSERT INTO CCRegDemostra (CODIGOEMP, CodigoPlano, Codigo, Titulo, Sequencia, TituloDet, Grau, "
                    "CODIGOGRUPO, TotalGrupo, TotalGeral, TipoValor, Sinal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {d.empresa, d.plano, d.codigo, AjustaLargura(titulo, 80), l.sequencia,
                     AjustaLargura(l.tituloDet, 80), l.grau, AjustaLargura(l.grupo, 4), Flag(l.totalGrupo),
                     Flag(l.totalGeral), l.tipoValor, l.sinal});
}

// The sequence in l finds the row and is not itself written, so a line cannot be renumbered
// through here.
void AlteraLinha(const ChaveDemonstrativo& d, const QString& titulo, const LinhaDemonstrativo& l) {
    db::Transaction t(banco());
    // Parameters are bound by position: the new title first, then the statement's key for the
    // WHERE.
    db::Params p{AjustaLargura(titulo, 80)};
    for (const db::Param& v : Chave(d)) p.push_back(v);
    banco().execute("UPDATE CCRegDemostra SET Titulo = ? WHERE " + DoDemonstrativo, p);
    db::Params q{AjustaLargura(l.tituloDet, 80), l.grau, AjustaLargura(l.grupo, 4), Flag(l.totalGrupo),
                 Flag(l.totalGeral), l.tipoValor, l.sinal};
    // The key follows the seven SET values, as DaLinha stands at the end of the statement.
    for (const db::Param& v : Chave(d, l.sequencia)) q.push_back(v);
    banco().execute("UPDATE CCRegDemostra SET TituloDet = ?, Grau = ?, CODIGOGRUPO = ?, TotalGrupo = ?, "
                    "TotalGeral = ?, TipoValor = ?, Sinal = ? WHERE " +
                        DaLinha,
                    q);
    t.commit();
}

// Counts the stored rows alone, so it can exceed the size of ContasAtribuidas, which leaves out
// accounts the plan no longer has.
long ContasDaLinha(const ChaveDemonstrativo& d, const QString& sequencia) {
    const db::Recordset rs =
        banco().snapshot("SELECT COUNT(*) FROM CCRegDemostraD WHERE " + DaLinha, Chave(d, sequencia));
    return rs.eof() ? 0 : long(rs.field(0).toInt());
}

// Removes the line's accounts without asking how many there are; a caller that wants to warn first
// has ContasDaLinha.
void ExcluiLinha(const ChaveDemonstrativo& d, const QString& sequencia) {
    db::Transaction t(banco());
    banco().execute("DELETE FROM CCRegDemostraD WHERE " + DaLinha, Chave(d, sequencia));
    banco().execute("DELETE FROM CCRegDemostra WHERE " + DaLinha, Chave(d, sequencia));
    t.commit();
}

std::optional<PassoDemonstrativo> PassaDemonstrativo(const QString& empresa, const QString& plano,
                                                     const QString& codigo, bool anterior) {
    // The pair (plan, code) compared column by column: no text joined in SQL.
    const QString op = anterior ? "<" : ">";
    // Only plan and code turn round for the previous statement. Sequencia stays ascending both
    // ways, so the first row is the first line of the statement reached.
    const QString ordem = anterior ? "ORDER BY CodigoPlano DESC, Codigo DESC, Sequencia"
                                   : "ORDER BY CodigoPlano, Codigo, Sequencia";
    const QString base = "SELECT CodigoPlano, Codigo, Titulo, Sequencia FROM CCRegDemostra WHERE CODIGOEMP = ? ";
    // Going forward from plan 001, code B, this takes the later codes of plan 001 and every code
    // of the plans after it. The plan is bound twice, once for each side of the OR.
    db::Recordset rs = banco().snapshot(
        base + "AND (CodigoPlano " + op + " ? OR (CodigoPlano = ? AND Codigo " + op + " ?)) " + ordem,
        {empresa, plano, plano, codigo});
    // Nothing lies beyond the current statement, so the same order without the limit gives the
    // first one, or the last one when going back. A company with a single statement gets that one
    // again.
    if (rs.eof()) rs = banco().snapshot(base + ordem, {empresa});
    if (rs.eof()) return std::nullopt;
    return PassoDemonstrativo{rs.field(0).toString(), rs.field(1).toString(), SemBrancosFinais(rs.field(2).toString()),
                              rs.field(3).toString()};
}

// The join with the plan supplies the description and drops assigned accounts that have no row in
// PLANODETALHE.
QList<ContaDaLinha> ContasAtribuidas(const ChaveDemonstrativo& d, const QString& sequencia) {
    const db::Recordset rs = banco().snapshot(
        "SELECT D.CodigoConta, P.DESCRICAO, D.CodigoMatricula, D.DataAtual FROM CCRegDemostraD D, PLANODETALHE P "
        "WHERE P.CODIGOEMP = D.CODIGOEMP AND P.CODIGOPLANO = D.CodigoPlano AND P.CODIGOCONTA = D.CodigoConta "
        "AND D.CODIGOEMP = ? AND D.CodigoPlano = ? AND D.CODIGO = ? AND D.Sequencia = ? ORDER BY D.CodigoConta",
        Chave(d, sequencia));
    QList<ContaDaLinha> contas;
    for (int r = 0; r < rs.recordCount(); ++r)
        contas.append({SemBrancosFinais(rs.at(r, 0).toString()), SemBrancosFinais(rs.at(r, 1).toString()),
                       SemBrancosFinais(rs.at(r, 2).toString()), rs.at(r, 3).toDateTime()});
    return contas;
}

// The grade is returned trimmed, so it can be compared directly with values such as "5".
std::optional<ContaDoPlano> LeContaDoPlano(const QString& empresa, const QString& plano, const QString& conta) {
    const db::Recordset rs = banco().snapshot(
        "SELECT Descricao, Grau FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ?",
        {empresa, plano, conta});
    if (rs.eof()) return std::nullopt;
    return ContaDoPlano{SemBrancosFinais(rs.field(0).toString()), rs.field(1).toString().trimmed()};
}

// The value and the SQL clause are chosen by the same flag and must stay paired: a prefix pattern
// needs LIKE with ESCAPE, a plain code needs equality. Synthetic "11" finds "1101", and also "11"
// itself.
bool LinhaTemConta(const ChaveDemonstrativo& d, const QString& sequencia, const QString& conta, bool sintetica) {
    db::Params p = Chave(d, sequencia);
    p.push_back(sintetica ? Prefixo(conta) : conta);
    return !banco()
                .snapshot("SELECT CodigoConta FROM CCRegDemostraD WHERE " + DaLinha +
                              (sintetica ? "AND CodigoConta LIKE ? ESCAPE '\\'" : "AND CodigoConta = ?"),
                          p)
                .eof();
}

// Inserts directly, without looking at the plan or at the statement's other lines; those
// conditions belong to IncluiContasSinteticas.
void IncluiContaLinha(const ChaveDemonstrativo& d, const QString& sequencia, const QString& conta,
                      const QDateTime& data, const QString& usuario) {
    banco().execute("INSERT INTO CCRegDemostraD (CODIGOEMP, CodigoPlano, CODIGO, Sequencia, CodigoConta, DataAtual, "
                    "CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {d.empresa, d.plano, d.codigo, sequencia, conta, data, AjustaLargura(usuario, 15)});
}

long IncluiContasSinteticas(const ChaveDemonstrativo& d, const QString& sequencia, const QString& conta,
                            const QDateTime& data, const QString& usuario) {
    db::Transaction t(banco());
    const long n = banco().execute(
        "INSERT INTO CCRegDemostraD (CODIGOEMP, CodigoPlano, CODIGO, Sequencia, CodigoConta, DataAtual, "
        "CodigoMatricula) SELECT P.CODIGOEMP, P.CODIGOPLANO, ?, ?, P.CODIGOCONTA, ?, ? FROM PLANODETALHE P "
        "WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = ? AND P.CODIGOCONTA LIKE ? ESCAPE '\\' AND P.GRAU = '5' "
        "AND NOT EXISTS (SELECT 1 FROM CCRegDemostraD E WHERE E.CODIGOEMP = P.CODIGOEMP "
        "AND E.CodigoPlano = P.CODIGOPLANO AND E.CODIGO = ? AND E.CodigoConta = P.CODIGOCONTA)",
        {d.codigo, sequencia, data, AjustaLargura(usuario, 15), d.empresa, d.plano, Prefixo(conta), d.codigo});
    t.commit();
    return n;
}

// Uses the same choice of pattern or plain code as LinhaTemConta, so it removes what that one
// finds. The result is the number of rows deleted, 0 when the line held none.
long ExcluiContasLinha(const ChaveDemonstrativo& d, const QString& sequencia, const QString& conta,
                       bool sintetica) {
    db::Params p = Chave(d, sequencia);
    p.push_back(sintetica ? Prefixo(conta) : conta);
    return banco().execute("DELETE FROM CCRegDemostraD WHERE " + DaLinha +
                               (sintetica ? "AND CodigoConta LIKE ? ESCAPE '\\'" : "AND CodigoConta = ?"),
                           p);
}

void CopiaDemonstrativo(const ChaveDemonstrativo& origem, const QString& planoDestino, const QString& codigoDestino,
                        bool substitui, bool copiaContas, const QDateTime& data, const QString& usuario) {
    // Compared without trailing blanks, so a padded and an unpadded form of one code count as the
    // same statement.
    if (substitui && SemBrancosFinais(planoDestino) == SemBrancosFinais(origem.plano) &&
        SemBrancosFinais(codigoDestino) == SemBrancosFinais(origem.codigo))
        throw CopiaSobreSi{};
    const ChaveDemonstrativo destino{origem.empresa, planoDestino, codigoDestino};
    db::Transaction t(banco());
    if (substitui) {
        banco().execute("DELETE FROM CCRegDemostraD WHERE " + DoDemonstrativo, Chave(destino));
        banco().execute("DELETE FROM CCRegDemostra WHERE " + DoDemonstrativo, Chave(destino));
    }
    // The test is made per sequence: if the target has 0010 and the source 0010 and 0020, only
    // 0020 is added. After substitui the target is empty and every source line goes in.
    banco().execute(
        "INSERT INTO CCRegDemostra (CODIGOEMP, CodigoPlano, Codigo, Titulo, Sequencia, TituloDet, Grau, CODIGOGRUPO, "
        "TotalGrupo, TotalGeral, TipoValor, Sinal) SELECT O.CODIGOEMP, ?, ?, O.Titulo, O.Sequencia, O.TituloDet, "
        "O.Grau, O.CODIGOGRUPO, O.TotalGrupo, O.TotalGeral, O.TipoValor, O.Sinal FROM CCRegDemostra O "
        "WHERE O.CODIGOEMP = ? AND O.CodigoPlano = ? AND O.Codigo = ? AND NOT EXISTS (SELECT 1 FROM CCRegDemostra "
        "NOVODOC WHERE NOVODOC.CODIGOEMP = O.CODIGOEMP AND NOVODOC.CodigoPlano = ? AND NOVODOC.Codigo = ? "
        "AND NOVODOC.Sequencia = O.Sequencia)",
        {planoDestino, codigoDestino, origem.empresa, origem.plano, origem.codigo, planoDestino, codigoDestino});
    // When this is off, accounts of a target that is not replaced remain as they were.
    if (copiaContas) {
        // Clears the accounts of all target lines, including lines that were kept above, so the
        // insert meets none of the old rows.
        banco().execute("DELETE FROM CCRegDemostraD WHERE " + DoDemonstrativo, Chave(destino));
        // The new rows carry the given date and user in place of the source's. Accounts are looked
        // up in the target plan: a source line with 1101 and 1102 yields only 1101 if that plan
        // lacks 1102.
        banco().execute(
            "INSERT INTO CCRegDemostraD (CODIGOEMP, CodigoPlano, CODIGO, Sequencia, CodigoConta, DataAtual, "
            "CodigoMatricula) SELECT O.CODIGOEMP, ?, ?, O.Sequencia, O.CodigoConta, ?, ? FROM CCRegDemostraD O "
            "WHERE O.CODIGOEMP = ? AND O.CodigoPlano = ? AND O.CODIGO = ? AND EXISTS (SELECT 1 FROM PLANODETALHE P "
            "WHERE P.CODIGOEMP = O.CODIGOEMP AND P.CODIGOPLANO = ? AND P.CODIGOCONTA = O.CodigoConta)",
            {planoDestino, codigoDestino, data, AjustaLargura(usuario, 15), origem.empresa, origem.plano,
             origem.codigo, planoDestino});
    }
    t.commit();
}

} // namespace zeko::accounting
