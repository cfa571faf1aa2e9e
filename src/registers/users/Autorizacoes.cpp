/*
 * Maintains and lists the functions a user is authorised for in a company, held in AutorizaMatr.
 * One user's rows may be stored under several casings of the id: adding, altering, copying and
 * module grants first fold them under one id with unifica, while deletions and the count match the
 * casings through autorizacoes. Copies and module grants insert straight from a SELECT inside a
 * transaction. For the report, lidas reads and orders the rows, LeAutorizacoes turns them into
 * headings, details and counts, and LinhasImpressasAutorizacao lays each line out for printing.
 */
#include "registers/users/Autorizacoes.h"

#include "common/Consultas.h"
#include "common/MatriculaGuardada.h"
#include "common/OrdemTexto.h"
#include "common/Permissao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/ConsultaBase.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "common/Dialeto.h"
#include "platform/db/Recordset.h"
#include "registers/users/GradeUsuarios.h"
#include "registers/users/Matriculas.h"

#include <QHash>
#include <QLocale>
#include <algorithm>

namespace zeko::registers {

namespace {

// The callers append a VALUES list or a SELECT that must give six values in this column order; the
// space at the end separates the two parts.
const QString Insercao =
    QStringLiteral("INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao, Descricao, DataAtual, MatrAtual) ");

// The user's rows of the company, under every casing of the id.
LinhasDoUsuario autorizacoes(db::Database& db, const QString& empresa, const QString& matricula) {
    // The result pairs a condition with its values. Callers join `onde` directly to the table name
    // and may add further conditions, with their values at the end of `valores`.
    return DoUsuario(db, "AutorizaMatr", "Matricula", matricula, "CodigoEmp = ?", {empresa});
}

// The user's rows of the company under every casing of the id, folded under
// `matricula` as given (the windows give the id as the users register holds
// it), which it answers at its width: a function held there already keeps its
// own row. Inside the caller's transaction.
QString unifica(db::Database& db, const QString& empresa, const QString& matricula) {
    const QString destino = PreencheChave(matricula, LarguraMatricula);
    const MatriculasDoUsuario ids = DireitosDoUsuario(db, empresa, destino);
    for (const QString& id : ids.ids()) {
        // Without this the DELETE below would compare the destination with itself and remove its
        // rows.
        if (id == destino) continue;
        // The DELETE must come before the UPDATE, or a function held under both ids would end up
        // twice under one. With F1 and F2 under `ana` and F2 under `ANA` as destination, F2 of
        // `ana` goes and F1 moves. The next casing is then compared with the enlarged set, so
        // repeats between two other casings are settled too.
        db.execute("DELETE FROM AutorizaMatr WHERE CodigoEmp = ? AND Matricula = ? AND Funcao IN "
                   "(SELECT Funcao FROM AutorizaMatr WHERE CodigoEmp = ? AND Matricula = ?)",
                   {empresa, id, empresa, destino});
        db.execute("UPDATE AutorizaMatr SET Matricula = ? WHERE CodigoEmp = ? AND Matricula = ?",
                   {destino, empresa, id});
    }
    return destino;
}

// One target written whole: its rows replaced, or the source's missing ones added.
void copiaPara(db::Database& db, const CopiaAutorizacao& c, const QString& empresa, const QString& matricula) {
    // One transaction per target: the folding, the deletion and the insertion are committed
    // together, and targets finished earlier are not affected by a later failure.
    db::Transaction tr(db);
    const QString destino = unifica(db, empresa, matricula);
    if (c.substitui)
        db.execute("DELETE FROM AutorizaMatr WHERE CodigoEmp = ? AND Matricula = ?", {empresa, destino});
    QString sql = Insercao +
                  "SELECT ?, ?, Origem.Funcao, Origem.Descricao, ?, ? FROM AutorizaMatr Origem "
                  "WHERE Origem.CodigoEmp = ? AND Origem.Matricula = ?";
    // The values follow the placeholders in the text: first the four of the select list, then the
    // source's company and id. The date and writer are those of the copy, not of the source's row.
    db::Params p{empresa, destino, c.data, c.escritor, c.empresaAtual, c.matricula};
    // When adding, functions the target holds keep their own note and date. With F1 and F2 at the
    // source and F2 at the target, just F1 is inserted. The two extra values go last because the
    // condition ends the statement.
    if (!c.substitui) {
        sql += " AND NOT EXISTS (SELECT 1 FROM AutorizaMatr Destino WHERE Destino.CodigoEmp = ? "
               "AND Destino.Matricula = ? AND Destino.Funcao = Origem.Funcao)";
        p.push_back(empresa);
        p.push_back(destino);
    }
    db.execute(sql, p);
    tr.commit();
}

} // namespace

QString MatriculaAutorizacao(const QString& texto) { return ChaveMatricula(texto); }

// Opens no transaction of its own, so the folding and the insertion stand or fall together only
// inside one opened by the caller.
void IncluiAutorizacao(db::Database& db, const Autorizacao& a) {
    const QString dono = unifica(db, a.empresa, a.matricula);
    db.execute(Insercao + "VALUES (?, ?, ?, ?, ?, ?)", {a.empresa, dono, a.funcao, a.observacao, a.data, a.escritor});
}

// The folding comes first because the UPDATE names a single id; a row still stored under another
// casing would not be reached. As in the insertion, the transaction is the caller's.
void AlteraAutorizacao(db::Database& db, const Autorizacao& a) {
    const QString dono = unifica(db, a.empresa, a.matricula);
    db.execute("UPDATE AutorizaMatr SET Descricao = ?, DataAtual = ?, MatrAtual = ? "
               "WHERE CodigoEmp = ? AND Matricula = ? AND Funcao = ?",
               {a.observacao, a.data, a.escritor, a.empresa, dono, a.funcao});
}

// No folding is needed here, since the condition already covers the casings; the function's value
// goes last, like its placeholder.
void ExcluiAutorizacao(db::Database& db, const QString& empresa, const QString& matricula, const QString& funcao) {
    LinhasDoUsuario l = autorizacoes(db, empresa, matricula);
    l.valores.push_back(funcao);
    db.execute("DELETE FROM AutorizaMatr" + l.onde + " AND Funcao = ?", l.valores);
}

void ExcluiAutorizacoes(db::Database& db, const QString& empresa, const QString& matricula) {
    const LinhasDoUsuario l = autorizacoes(db, empresa, matricula);
    db.execute("DELETE FROM AutorizaMatr" + l.onde, l.valores);
}

int ContaAutorizacoes(db::Database& db, const QString& empresa, const QString& matricula) {
    const LinhasDoUsuario l = autorizacoes(db, empresa, matricula);
    // DISTINCT counts once a function held under two casings of the same id, the number that would
    // remain after folding.
    const db::Recordset rs = db.snapshot("SELECT COUNT(DISTINCT Funcao) AS TOTAL FROM AutorizaMatr" + l.onde, l.valores);
    return rs.eof() ? 0 : rs["TOTAL"].toInt();
}

// Access is decided by Permissao: a user with rows in AutorizaMatr alone is not in the result. The
// flag narrows the list to those who have rows in both.
QStringList UsuariosComAcesso(db::Database& db, const QString& empresa, bool comAutorizacoes) {
    QStringList usuarios = UsuariosComLinhas(db, "SELECT DISTINCT Matricula FROM Permissao WHERE CodigoEmp = ?", {empresa});
    if (!comAutorizacoes) return usuarios;
    const QStringList com =
        UsuariosComLinhas(db, "SELECT DISTINCT Matricula FROM AutorizaMatr WHERE CodigoEmp = ?", {empresa});
    usuarios.removeIf([&com](const QString& u) { return !com.contains(u); });
    return usuarios;
}

QString SqlUsuarios(const QStringList& usuarios, db::Params& valores) {
    // The filter is built in a statement of its own, before the ordering, because both append to
    // `valores` and the values must follow the order of the placeholders.
    const QString sql = "SELECT AMATR_MATRICULA AS CODIGO, AMATR_NOME AS NOME FROM GRLAMATR WHERE " +
                        CondicaoEm("AMATR_MATRICULA", usuarios, valores);
    // In the reader's order, as every listing of users.
    return sql + " ORDER BY " + OrdemSql("AMATR_MATRICULA", valores);
}

// Resolves the typed text to the stored id before testing it. The answer is empty both when that
// user has no access to the company and when he is not in the users register.
UsuarioAutorizado UsuarioComAcesso(db::Database& db, const QString& empresa, const QString& texto) {
    const QString id = MatriculaGuardada(db, texto);
    if (!UsuariosComAcesso(db, empresa).contains(id)) return {};
    const db::Recordset rs = db.snapshot("SELECT AMATR_NOME AS NOME FROM GRLAMATR WHERE AMATR_MATRICULA = ?", {id});
    if (rs.eof()) return {};
    return {id, SemBrancosFinais(rs["NOME"].toString())};
}

ResultadoCopia CopiaAutorizacoes(db::Database& db, const CopiaAutorizacao& c) {
    ResultadoCopia r;
    // The source user's access under any casing of the id; his rows are folded
    // under the id given, as every write does.
    const QString fonte = MatriculaGuardada(db, c.matricula);
    QStringList codigos = EmpresasDoUsuario(db, c.matricula, c.empresaInicial, c.empresaFinal);
    // When the user's rows go to other companies, the current company is the source. Left in the
    // list, it would have its rows deleted by a replacing copy before they were read.
    if (!c.paraMatriculas) codigos.removeAll(c.empresaAtual);
    if (codigos.isEmpty()) {
        r.situacao = ResultadoCopia::Situacao::SemEmpresas;
        return r;
    }
    try {
        // The source's rows are read under the one casing they are kept in.
        CopiaAutorizacao origem = c;
        {
            // Committed separately before the first target, so each copy reads the source under a
            // single id, and the folding remains even if a target then stops the copy.
            db::Transaction tr(db);
            origem.matricula = unifica(db, c.empresaAtual, c.matricula);
            tr.commit();
        }
        for (const QString& empresa : codigos) {
            // Two kinds of copy share the loop: the same user in other companies, or other users
            // within each company.
            if (!c.paraMatriculas) {
                copiaPara(db, origem, empresa, origem.matricula);
                ++r.destinos;
                continue;
            }
            for (const QString& usuario : UsuariosComAcesso(db, empresa)) {
                // The source user is passed over in each company, which also keeps a replacing
                // copy from deleting the rows it reads from.
                if (usuario == fonte || !NaFaixa(usuario, c.matriculaInicial, c.matriculaFinal)) continue;
                copiaPara(db, origem, empresa, usuario);
                ++r.destinos;
            }
        }
    } catch (const db::DbError& e) {
        // A locked record ends the copy with a status instead of an exception. Targets already
        // committed stay, and `destinos` tells how many they were; other database errors go up to
        // the caller.
        if (e.number() != db::ErrRecordLocked) throw;
        r.situacao = ResultadoCopia::Situacao::Bloqueada;
    }
    return r;
}

const QString ObservacaoModulo = QString::fromUtf8("Função incluída opção Módulo. ");

QString PrimeiroCaractere() {
    // Gives an SQL expression, not a value: the function code's first character, written through
    // the dialect helper.
    return SubstrSql("Funcao", "1", "1");
}

// A module is recognised by the first character of the function code, not by the Modulo column.
// For module A, the user's rows starting with A are replaced by those ZekoMenuSel has under A,
// with a fixed note. The result is the number of rows inserted, including functions he already
// had.
int AutorizaModulo(db::Database& db, const QString& empresa, const QString& matricula, const QString& modulo,
                   const QDate& data, const QString& escritor) {
    const QString primeiro = PrimeiroCaractere();
    db::Transaction tr(db);
    const QString dono = unifica(db, empresa, matricula);
    // Clearing the module first avoids duplicates in the insertion below; notes written by hand on
    // those functions are lost with the rows.
    db.execute("DELETE FROM AutorizaMatr WHERE CodigoEmp = ? AND Matricula = ? AND " + primeiro + " = ?",
               {empresa, dono, modulo});
    const long n = db.execute(Insercao + "SELECT ?, ?, Funcao, ?, ?, ? FROM ZekoMenuSel WHERE " + primeiro + " = ?",
                              {empresa, dono, ObservacaoModulo, data, escritor, modulo});
    tr.commit();
    return int(n);
}

namespace {

// Headings and counts use the same seven cells as the detail lines, with text in the first and
// third alone.
QStringList linha(const QString& c0, const QString& c2) { return {c0, QString(), c2, QString(), QString(), QString(), QString()}; }

// A row of the ranges with the user whose rows its id holds.
struct Lida {
    // The order matters: lidas fills the structure by position, leaving the owner blank until it
    // is known.
    QString dono, empresa, nomeEmpresa, funcao, descricao, modulo, observacao, data, escritor;
};

std::vector<Lida> lidas(db::Database& db, const FaixasAutorizacao& f) {
    // The register is read once, so that the owner of each row can be worked out in memory.
    const QStringList usuarios = MatriculasCadastradas(db);
    std::vector<Lida> r;
    db::Params valores{f.empresaInicial, f.empresaFinal};
    // FaixaSql adds its values after the two company limits, matching the place of its text in the
    // WHERE clause.
    const QString funcoes = FaixaSql("AutorizaMatr.Funcao", f.funcaoInicial, f.funcaoFinal, valores);
    // A function absent from the functions table is listed without description
    // and module. The ids are given to their users here, not by the database's
    // UPPER, which leaves accented letters alone.
    for (db::Recordset rs = db.snapshot(
             "SELECT AutorizaMatr.Matricula AS MATRICULA, AutorizaMatr.CodigoEmp AS EMPRESA, AutorizaMatr.Funcao AS "
             "FUNCAO, ZekoMenuSel.Descricao AS DescricaoF, ZekoMenuSel.Modulo AS MODULO, AutorizaMatr.Descricao AS "
             "OBSERVACAO, AutorizaMatr.DataAtual AS DATAATUAL, AutorizaMatr.MatrAtual AS MATRATUAL, Empresa.NomeAbrev "
             "AS NomeEmp FROM AutorizaMatr INNER JOIN Empresa ON AutorizaMatr.CodigoEmp = Empresa.Codigo LEFT JOIN "
             "ZekoMenuSel ON AutorizaMatr.Funcao = ZekoMenuSel.Funcao WHERE AutorizaMatr.CodigoEmp >= ? AND "
             "AutorizaMatr.CodigoEmp <= ? AND " +
                 funcoes + " ORDER BY 2, 3",
             valores);
         !rs.eof(); rs.moveNext()) {
        // One stored id may answer to several registered users, and the range is applied to these
        // owners rather than to the id as stored. A row with no owner in the range is dropped.
        QStringList donos = DonosDaMatricula(rs["MATRICULA"].toString(), usuarios);
        donos.removeIf([&f](const QString& d) { return !NaFaixa(d, f.matriculaInicial, f.matriculaFinal); });
        if (donos.isEmpty()) continue;
        const QVariant data = rs["DATAATUAL"].isNull() ? QVariant() : QVariant(rs["DATAATUAL"].toDate());
        Lida l{QString(),
               rs["EMPRESA"].toString(),
               SemBrancosFinais(rs["NomeEmp"].toString()),
               rs["FUNCAO"].toString().trimmed(),
               SemBrancosFinais(rs["DescricaoF"].toString()),
               rs["MODULO"].toString().trimmed(),
               rs["OBSERVACAO"].toString().trimmed(),
               data.isValid() ? data.toDate().toString("dd/MM/yyyy") : QString(),
               rs["MATRATUAL"].toString().trimmed()};
        // The row is repeated for each owner, so users whose ids differ just in case are each
        // listed with it.
        for (const QString& d : donos) {
            l.dono = d;
            r.push_back(l);
        }
    }
    // By user (in the ranges' order, then as stored: two users differing only
    // in case stay apart), company and function.
    std::stable_sort(r.begin(), r.end(), [](const Lida& a, const Lida& b) { return AntesNaOrdem(a.dono, b.dono); });
    return r;
}

} // namespace

// Goes through the same reading as the report, so it answers true exactly when the report would
// have rows.
bool ExisteAutorizacao(db::Database& db, const FaixasAutorizacao& f) { return !lidas(db, f).empty(); }

std::vector<LinhaAutorizacao> LeAutorizacoes(db::Database& db, const FaixasAutorizacao& f) {
    using Tipo = LinhaAutorizacao::Tipo;
    QHash<QString, QString> nomes;
    // The ids are padded to the register's width because the names are looked up by the owner's
    // full id.
    for (db::Recordset rs = db.snapshot("SELECT AMATR_MATRICULA, AMATR_NOME FROM GRLAMATR"); !rs.eof(); rs.moveNext())
        nomes.insert(PreencheChave(rs.field(0).toString(), LarguraMatricula), SemBrancosFinais(rs.field(1).toString()));
    std::vector<LinhaAutorizacao> linhas;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString usuario, empresa;
    int contador = 0;
    bool primeira = true;
    // Closes a group: writes its total and sets the counter back for the next company.
    auto conta = [&] {
        linhas.push_back({Tipo::Contagem, linha(QString(), u("Nº de Funções: ") + br.toString(contador))});
        contador = 0;
    };
    for (const Lida& l : lidas(db, f)) {
        // The user's rows under every casing of the id are listed together, with his own name.
        const bool novoUsuario = primeira || l.dono != usuario;
        // A change of user also counts as a change of company, so two users in the same company
        // get separate totals and headings.
        const bool novaEmpresa = novoUsuario || l.empresa != empresa;
        // The previous total must come out before the new headings. Passing from one user to
        // another in company 01 gives the total, a blank line, the new user and company 01 again.
        if (!primeira && novaEmpresa) conta();
        if (!primeira && novoUsuario) linhas.push_back({Tipo::Separador, QStringList(7, QString())});
        if (novoUsuario) linhas.push_back({Tipo::Usuario, linha(l.dono, nomes.value(l.dono))});
        if (novaEmpresa) linhas.push_back({Tipo::Empresa, linha(l.empresa, l.nomeEmpresa)});
        primeira = false;
        usuario = l.dono;
        empresa = l.empresa;
        QString descricao = l.descricao;
        // Noted before the ampersand is removed, since the printed list marks these functions with
        // an asterisk.
        const bool sublinhada = descricao.contains('&');
        if (sublinhada) TiraEComercial(descricao);
        linhas.push_back({Tipo::Autorizacao,
                          {QString(), l.funcao, descricao, l.modulo, l.observacao, l.data, l.escritor},
                          sublinhada});
        ++contador;
    }
    // The loop writes a total when the next group starts, so the last group needs its own here; an
    // empty list produces no lines.
    if (!primeira) conta();
    return linhas;
}

QStringList LinhasImpressasAutorizacao(const QStringList& l, bool sublinhada) {
    // A filled first cell means a user or company heading. Counts and separators have it blank and
    // follow the detail path, where the count's text falls in the description column.
    if (!l.value(0).trimmed().isEmpty()) return {ui::ComporLinha({{1, l.value(0)}, {17, l.value(2)}})};
    const QString descricao = (sublinhada ? u("* ") : QString()) + l.value(2).trimmed();
    // The limits of 65 and 37 fit the space up to the next column: 92 - 26 = 66 and 130 - 92 = 38,
    // leaving one blank between them.
    QStringList linhas{ui::ComporLinha({{17, l.value(1)},
                                        {26, descricao, 0, false, 65},
                                        {92, l.value(3).trimmed(), 0, false, 37},
                                        {130, l.value(5)},
                                        {141, l.value(6)}})};
    // The note takes a second line under the description, and none is printed when it is blank.
    if (!l.value(4).trimmed().isEmpty()) linhas << ui::ComporLinha({{26, l.value(4)}});
    return linhas;
}

// The titles are spaced by hand to agree with the columns of LinhasImpressasAutorizacao: DESCRIÇÃO
// starts at 26 and has 9 letters, and 57 blanks bring MÓDULO to 26 + 9 + 57 = 92. Moving a column
// there means adjusting the blanks here.
QStringList CabecalhoAutorizacoes(const FaixasAutorizacao& f, const QDateTime& agora) {
    return {ui::ComporLinha({{1, u("RELAÇÃO DE AUTORIZAÇÕES POR MATRÍCULA/EMPRESA")},
                             {133, "DATA :"},
                             {140, agora.toString("dd/MM/yyyy HH:mm")}}),
            QString(),
            ui::ComporLinha({{1, u("EMPRESA DE: ") + f.empresaInicial + u(" ATÉ ") + f.empresaFinal},
                             {25, u("MATRÍCULA DE: ") + f.matriculaInicial + u(" ATÉ ") + f.matriculaFinal},
                             {77, u("FUNÇÃO DE: ") + f.funcaoInicial + u(" ATÉ ") + f.funcaoFinal}}),
            QString(),
            u("MATR./EMPRESA   FUNÇÃO   DESCRIÇÃO") + QString(57, ' ') + u("MÓDULO") + QString(31, ' ') +
                "DATA ATUAL. MATR. ATUAL.   ",
            QString(25, ' ') + u("OBSERVAÇÃO") + QString(120, ' ')};
}

} // namespace zeko::registers
