/*
 * Works out which stored user ids a typed id stands for, by comparing blank-padded keys in memory.
 * EscolheMatricula is the core rule. DonoDaMatricula applies it to the users register, and
 * IdsDoUsuario then gathers the casings that belong to that user, while DonosDaMatricula answers
 * the reverse question for one stored id. MatriculasDoUsuario reads a table's ids and the register
 * and keeps the result, which DoUsuario turns into a WHERE clause with its bound values in
 * matching order.
 */
#include "common/MatriculaGuardada.h"

#include "common/Consultas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko {
namespace {

QString chave(const QString& id) { return PreencheChave(id, 15); }

} // namespace

MatriculaAchada EscolheMatricula(const QString& texto, const QStringList& guardadas) {
    QStringList ids;
    for (const QString& g : guardadas) ids << chave(g);
    const QString comoEsta = chave(texto), maiuscula = chave(texto.toUpper());
    MatriculaAchada m;
    // Filled before the exact match is tried, so the caller gets the look-alikes even when an id
    // is found. Repeats are dropped because the size is tested below: "ana" read from two rows
    // must still count as one id.
    for (const QString& id : ids)
        if (id.toUpper() == maiuscula && !m.iguais.contains(id)) m.iguais << id;
    // The text as typed wins over its upper case. With "ana" and "ANA" stored, "ana" finds "ana"
    // and "Ana" finds "ANA"; with "ana" and "aNA" stored, "Ana" finds neither, and the id stays
    // empty with both in iguais.
    for (const QString& id : {comoEsta, maiuscula})
        if (ids.contains(id)) {
            m.id = id;
            return m;
        }
    if (m.iguais.size() == 1) m.id = m.iguais.first();
    return m;
}

MatriculaAchada ProcuraMatricula(db::Database& db, const QString& sqlIds, const db::Params& valores,
                                 const QString& texto) {
    QStringList guardadas;
    for (db::Recordset rs = db.snapshot(sqlIds, valores); !rs.eof(); rs.moveNext()) guardadas << rs.field(0).toString();
    return EscolheMatricula(texto, guardadas);
}

QString DonoDaMatricula(const QString& matricula, const QStringList& usuarios) {
    const MatriculaAchada m = EscolheMatricula(matricula, usuarios);
    // No match and an ambiguous one both fall back to the typed text in its own casing, so the
    // result is not proof that the user exists.
    return m.achada() ? m.id : chave(matricula);
}

QStringList IdsDoUsuario(const QString& matricula, const QStringList& guardadas, const QStringList& usuarios) {
    const QString proprio = DonoDaMatricula(matricula, usuarios), maiuscula = proprio.toUpper();
    QStringList outros;
    // Ids registered to someone else are set aside first. With users "ANA" and "ana" and rows
    // under "ANA", "ana" and "Ana", the user "ANA" gets "ANA" and "Ana"; the unregistered "Ana" is
    // shared with the user "ana".
    for (const QString& u : usuarios)
        if (chave(u) != proprio) outros << chave(u);
    QStringList ids;
    for (const QString& g : guardadas) {
        const QString id = chave(g);
        if (id.toUpper() == maiuscula && !outros.contains(id) && !ids.contains(id)) ids << id;
    }
    return ids;
}

QStringList DonosDaMatricula(const QString& guardada, const QStringList& usuarios) {
    const QString id = chave(guardada), maiuscula = id.toUpper();
    QStringList donos;
    for (const QString& u : usuarios) {
        const QString usuario = chave(u);
        // An exact owner ends the search and discards look-alikes gathered earlier in the loop, so
        // the order of the register does not matter.
        if (usuario == id) return {usuario};
        if (usuario.toUpper() == maiuscula && !donos.contains(usuario)) donos << usuario;
    }
    return donos;
}

std::span<const TabelaDoUsuario> TabelasDoUsuario() {
    // Static, because the returned span points into this array and must outlive the call.
    static const TabelaDoUsuario tabelas[] = {
        {"GRLAMADT", "AMADT_MATRICULA"},      // the integrated application's
        {"USUARIO", "Matricula"},             // signatures
        {"Permissao", "Matricula"},           // company access
        {"PARAMAMB", "USUARIO"},              // screen options
        {"PARAMAMBMR", "USUARIO"},            // screen options per module
        {"AutorizaMatr", "Matricula"},        // authorisations
        {"GRLAMRAP", "AMRAP_MATRICULA"},      // application access
        {"PARAMIMPINT", "CodigoMatricula"},   // remembered folders
        {"AuxEmailGEmpr", "CodigoMatricula"}, // mass e-mail selection
        {"InfoConex", "CodigoMatricula"},     // stations
        {"NOTIFICACOES", "Matricula"},        // notifications
    };
    return tabelas;
}

QStringList MatriculasCadastradas(db::Database& db) {
    QStringList usuarios;
    for (db::Recordset rs = db.snapshot("SELECT AMATR_MATRICULA FROM GRLAMATR"); !rs.eof(); rs.moveNext())
        usuarios << chave(rs.field(0).toString());
    return usuarios;
}

QStringList UsuariosComLinhas(db::Database& db, const QString& sqlIds, const db::Params& valores) {
    // The register is read once, before the rows, and serves for every row's lookup.
    const QStringList usuarios = MatriculasCadastradas(db);
    QStringList donos;
    for (db::Recordset rs = db.snapshot(sqlIds, valores); !rs.eof(); rs.moveNext())
        for (const QString& d : DonosDaMatricula(rs.field(0).toString(), usuarios))
            if (!donos.contains(d)) donos << d;
    donos.sort();
    return donos;
}

QString CondicaoEm(const QString& coluna, const QStringList& textos, db::Params& valores) {
    // An empty IN list is not standard SQL, and dropping the condition would widen the statement
    // to other users' rows.
    if (textos.isEmpty()) return QStringLiteral("1 = 0");
    QStringList marcas;
    for (const QString& t : textos) {
        marcas << QStringLiteral("?");
        // Values go after those already in the list, so the condition must stand in the statement
        // after the placeholders they fill.
        valores.push_back(t);
    }
    return coluna + " IN (" + marcas.join(", ") + ")";
}

MatriculasDoUsuario::MatriculasDoUsuario(db::Database& db, const QString& sqlIds, const db::Params& valores,
                                         const QString& matricula) {
    QStringList guardadas;
    for (db::Recordset rs = db.snapshot(sqlIds, valores); !rs.eof(); rs.moveNext()) guardadas << rs.field(0).toString();
    const QStringList usuarios = MatriculasCadastradas(db);
    usuario_ = DonoDaMatricula(matricula, usuarios);
    ids_ = IdsDoUsuario(matricula, guardadas, usuarios);
}

QString MatriculasDoUsuario::condicao(const QString& coluna, db::Params& valores) const {
    return CondicaoEm(coluna, ids_, valores);
}

LinhasDoUsuario DoUsuario(db::Database& db, const QString& tabela, const QString& coluna, const QString& matricula,
                          const QString& filtro, const db::Params& valoresFiltro) {
    LinhasDoUsuario l;
    l.valores = valoresFiltro;
    const QString antes = filtro.isEmpty() ? QString() : filtro + " AND ";
    // The ids are read under the same filter as the final statement, so a casing found only in
    // rows outside the filter is not among them.
    const MatriculasDoUsuario m(db, "SELECT DISTINCT " + coluna + " FROM " + tabela + (filtro.isEmpty() ? QString() : " WHERE " + filtro),
                                valoresFiltro, matricula);
    l.onde = " WHERE " + antes + m.condicao(coluna, l.valores);
    // Set even when the user has no rows yet, so a first row can be written under it.
    l.dono = m.usuario();
    return l;
}

} // namespace zeko
