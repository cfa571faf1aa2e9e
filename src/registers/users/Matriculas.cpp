/*
 * Keeps the user records of GRLAMATR and what hangs on them: passwords, company permissions, the
 * change log and the list of active connections. Typed ids are first resolved to the form a table
 * holds, and the writes then use that id at its fixed width. Each change that touches several rows
 * runs in one transaction, with its log row inside, so an exception before the commit leaves
 * neither part written. Related rows are found through DoUsuario, which covers the casings of an
 * id, while GRLAMATR itself is matched by the exact key. The connection list is read once, given
 * to its owners and then laid out for grid and print.
 */
#include "registers/users/Matriculas.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MatriculaGuardada.h"
#include "common/OrdemTexto.h"
#include "common/Textos.h"
#include "common/ui/ConsultaBase.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "registers/users/GradeUsuarios.h"
#include "shell/Senha.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace zeko::registers {
namespace {

// In the order of `direitos` and of the columns AMATR_EMPRESA_C, F, R, T and O. AlteraMatricula
// picks the log text by the index of the right, so a change of order here must be made there too.
const char* const OperacoesDireito[5] = {"ALTERA ATRIB. DE CLIENTE", "ALTERA ATRIB. DE FORNECEDOR",
                                         "ALTERA ATRIB. DE REPRESENTANTE", "ALTERA ATRIB. DE TRANSPORTADORA",
                                         "ALTERA ATRIB. DE OUTROS"};

// Only brings the id to its width: unlike ChaveMatricula it does not call for upper case or
// replace apostrophes, so callers pass an id already in the register's form.
QString chave(const QString& matricula) { return PreencheChave(matricula, LarguraMatricula); }

// A random password the login accepts on this server, scrambled for the table.
QString novaSenha(QString& guardada) {
    QString senha;
    do {
        // Drawn again until RegraSenhaRecusada has no objection, which it tells by an empty text.
        // The plain password is returned for the caller to hand over; the scrambled one leaves
        // through `guardada` for the table.
        senha = shell::GeraSenhaInicial();
    } while (!shell::RegraSenhaRecusada(senha, shell::ExigePrimeiraLetra()).isEmpty());
    guardada = shell::EmbaralhaSenha(senha, "1");
    return senha;
}

// The user's rows of a table, within the company when one is given.
void apaga(db::Database& db, const QString& tabela, const QString& coluna, const QString& matricula,
           const QString& empresa = {}) {
    // DoUsuario returns the condition and its bound values as a pair, and both must go to the same
    // statement. Table and column names are joined into the text, so they have to be names fixed
    // in the program.
    const LinhasDoUsuario d = empresa.isEmpty() ? DoUsuario(db, tabela, coluna, matricula)
                                                : DoUsuario(db, tabela, coluna, matricula, "CodigoEmp = ?", {empresa});
    db.execute("DELETE FROM " + tabela + d.onde, d.valores);
}

long conta(db::Database& db, const QString& visao, const QString& matricula) {
    const LinhasDoUsuario d = DoUsuario(db, visao, "MATRICULA", matricula);
    const db::Recordset rs = db.snapshot("SELECT count(*) AS TITULOS FROM " + visao + d.onde, d.valores);
    return rs.eof() || rs["TITULOS"].isNull() ? 0 : rs["TITULOS"].toInt();
}

} // namespace

QString MatriculaGuardada(db::Database& db, const QString& texto) {
    // An id already in the register wins, in the casing it has there; only when none matches is
    // the typed text turned into a new key.
    const MatriculaAchada m = ProcuraMatricula(db, "SELECT AMATR_MATRICULA FROM GRLAMATR", {}, SemAspas(texto));
    return m.achada() ? m.id : ChaveMatricula(texto);
}

QString MatriculaAssinatura(db::Database& db, const QString& empresa, const QString& texto) {
    // USUARIO is searched before Permissao and the first match ends the search, so the casing of
    // the signature row is preferred when the two tables differ.
    for (const char* sql : {"SELECT Matricula FROM USUARIO WHERE CodigoEmp = ?",
                            "SELECT Matricula FROM Permissao WHERE CodigoEmp = ?"}) {
        const MatriculaAchada m = ProcuraMatricula(db, sql, {empresa}, SemAspas(texto));
        if (m.achada()) return m.id;
    }
    return ChaveMatricula(texto);
}

QString IncluiMatricula(db::Database& db, const Matricula& m, const QString& usuarioAtual) {
    db::Transaction t(db);
    // The new user works in the acting user's selector, unit and group.
    const db::Recordset atual = db.snapshot(
        "SELECT AMATR_SELETOR, AMATR_ORGAO, AMATR_GRUPO FROM GRLAMATR WHERE AMATR_MATRICULA = ?", {chave(usuarioAtual)});
    // When the acting user has no row, the three copied columns are written as null instead of
    // stopping the inclusion.
    auto copiada = [&atual](const char* coluna) {
        return atual.eof() ? db::Param(nullptr) : db::Param::fromVariant(atual[coluna].raw());
    };
    QString guardada;
    const QString senha = novaSenha(guardada);
    const QString branco = " ", oito = QString(8, ' '), dois = QString(2, ' ');
    // The values are bound by position, so the pushes must follow the column list of the INSERT: 6
    // here, 3 copied, 10 texts, 5 rights, 5 programs, the e-mail, 4 codes and the active flag, 35
    // in all.
    db::Params p{chave(m.matricula), AjustaLargura(m.nome, 80), AjustaLargura(m.abreviada, 20), guardada, "00000000",
                 "0"};
    p.push_back(copiada("AMATR_SELETOR"));
    p.push_back(copiada("AMATR_ORGAO"));
    p.push_back(copiada("AMATR_GRUPO"));
    for (int i = 0; i < 10; ++i) p.push_back(branco);
    for (const QString& d : m.direitos) p.push_back(d);
    for (int i = 0; i < 5; ++i) p.push_back(oito);
    p.push_back(AjustaLargura(m.email, 50));
    for (int i = 0; i < 4; ++i) p.push_back(dois);
    p.push_back("S");
    db.execute("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_ABREVIADA, AMATR_SENHA, AMATR_RENOVA, "
               "AMATR_PRIORIDADE, AMATR_SELETOR, AMATR_ORGAO, AMATR_GRUPO, AMATR_TEXTO_01, AMATR_TEXTO_02, "
               "AMATR_TEXTO_03, AMATR_TEXTO_04, AMATR_TEXTO_05, AMATR_TEXTO_06, AMATR_TEXTO_07, AMATR_TEXTO_08, "
               "AMATR_TEXTO_09, AMATR_TEXTO_10, AMATR_EMPRESA_C, AMATR_EMPRESA_F, AMATR_EMPRESA_R, AMATR_EMPRESA_T, "
               "AMATR_EMPRESA_O, AMATR_PROGRAMA1, AMATR_PROGRAMA2, AMATR_PROGRAMA3, AMATR_PROGRAMA4, "
               "AMATR_PROGRAMA5, AMATR_EMAIL, AMATR_DILI, AMATR_PRGR, AMATR_COOR, AMATR_CMPR, AMATR_STS_ATIVA) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
               "?, ?, ?)",
               p);
    // The plain password is returned only after the commit, so a caller never gets one for a user
    // who was not written.
    t.commit();
    return senha;
}

void GravaLogMatricula(db::Database& db, const QString& empresa, const QString& matricula, const QString& operacao,
                       const QString& original, const QString& novo, const QString& usuarioAtual) {
    // Opens no transaction of its own: AlteraMatricula and LiberaSenha call it inside theirs, so a
    // change and its log row are kept or lost together. The time is the server's, not the
    // station's.
    db.execute("INSERT INTO LOGTABZEKO (CodigoEmp, Tabela, Codigo, Datalog, Operacao, Original, Novo, CodigoMatricula) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {empresa, AjustaLargura("GRLAMATR", 20), chave(matricula), ObtemDataHoraServidor(),
                AjustaLargura(operacao, 50), AjustaLargura(original, 30), AjustaLargura(novo, 30), usuarioAtual});
}

int AlteraMatricula(db::Database& db, const Matricula& m, const std::array<QString, 5>& carregados,
                    const QString& empresa, const QString& usuarioAtual) {
    db::Transaction t(db);
    // All five rights are written whether changed or not; `carregados` serves only to decide what
    // is logged.
    db.execute("UPDATE GRLAMATR SET AMATR_NOME = ?, AMATR_ABREVIADA = ?, AMATR_EMPRESA_C = ?, AMATR_EMPRESA_F = ?, "
               "AMATR_EMPRESA_R = ?, AMATR_EMPRESA_T = ?, AMATR_EMPRESA_O = ?, AMATR_EMAIL = ? "
               "WHERE AMATR_MATRICULA = ?",
               {AjustaLargura(m.nome, 80), AjustaLargura(m.abreviada, 20), m.direitos[0], m.direitos[1],
                m.direitos[2], m.direitos[3], m.direitos[4], AjustaLargura(m.email, 50), chave(m.matricula)});
    int linhas = 0;
    for (size_t i = 0; i < TiposEmpresa.size(); ++i) {
        // A stored value other than "1" or "0" is not a change anyone made here.
        const QString antes = carregados[i], depois = m.direitos[i];
        // A right loaded as "1" and now "0" is logged from "S" to "N". One loaded as a blank is
        // updated above but adds no log row.
        if ((antes != "1" && antes != "0") || antes == depois) continue;
        GravaLogMatricula(db, empresa, m.matricula, OperacoesDireito[i], antes == "1" ? "S" : "N",
                          antes == "1" ? "N" : "S", usuarioAtual);
        ++linhas;
    }
    // The number returned counts log rows, not updated users: it is 0 when only the name or the
    // e-mail changed.
    t.commit();
    return linhas;
}

QString LiberaSenha(db::Database& db, const QString& matricula, const QString& empresa, const QString& usuarioAtual) {
    db::Transaction t(db);
    QString guardada;
    const QString senha = novaSenha(guardada);
    // No row updated means the user does not exist, and the throw comes before the log row and the
    // commit. AMATR_RENOVA gets the same value as in a new user's row.
    if (db.execute("UPDATE GRLAMATR SET AMATR_SENHA = ?, AMATR_RENOVA = ? WHERE AMATR_MATRICULA = ?",
                   {guardada, "00000000", chave(matricula)}) == 0)
        throw db::DbError(db::ErrNoCurrentRecord, QString::fromUtf8("Matrícula não cadastrada."), "LiberaSenha");
    GravaLogMatricula(db, empresa, matricula, "LIBERA MATRICULA", "", "", usuarioAtual);
    t.commit();
    return senha;
}

long ReferenciasMatricula(db::Database& db, const QString& matricula, bool usaIntegrado) {
    // A record that names the user under any casing of the id holds him.
    long total = conta(db, "VIEWDELMATR", chave(matricula));
    // DELVMATR is read only when `usaIntegrado` is set. The sum may count one user in both views,
    // so callers should test it for zero and not read it as a number of distinct records.
    if (usaIntegrado) total += conta(db, "DELVMATR", chave(matricula));
    return total;
}

void ExcluiMatricula(db::Database& db, const QString& matricula, bool usaIntegrado) {
    db::Transaction t(db);
    const QString id = chave(matricula);
    // Tested before the first DELETE and inside the same transaction; a user with references is
    // refused with nothing removed.
    if (ReferenciasMatricula(db, id, usaIntegrado) > 0)
        throw db::DbError(db::ErrReferential,
                          QString::fromUtf8("Matrícula não pode ser excluída, há registros associados a ela."),
                          "ExcluiMatricula");
    // The user's rows go under every casing of the id (earlier builds and the
    // other modules kept it in lower case); another user's own id stays his.
    // The user row goes last: until then it tells which user the id names.
    for (const TabelaDoUsuario& t : TabelasDoUsuario()) apaga(db, t.tabela, t.coluna, id);
    db.execute("DELETE FROM GRLAMATR WHERE AMATR_MATRICULA = ?", {id});
    // Inside the loop above `t` names a table entry; here it is the transaction again.
    t.commit();
}

void IncluiPermissaoEmpresa(db::Database& db, const QString& empresa, const QString& matricula,
                            const QString& prioridade) {
    // The permission and the screen option are written together, so a failure in the second leaves
    // no permission behind.
    db::Transaction t(db);
    const QString id = chave(matricula);
    db.execute("INSERT INTO Permissao (CodigoEmp, Matricula, Prioridade) VALUES (?, ?, ?)", {empresa, id, prioridade});
    // Windows cascade by default for a user who has no screen option yet, under any casing.
    const LinhasDoUsuario opcoes = DoUsuario(db, "PARAMAMB", "USUARIO", id);
    // A user who is given a second company keeps the option he already has, and no second PARAMAMB
    // row is added for him.
    if (db.snapshot("SELECT USUARIO FROM PARAMAMB" + opcoes.onde, opcoes.valores).eof())
        db.execute("INSERT INTO PARAMAMB (USUARIO, AMBTELAS) VALUES (?, ?)", {id, "S"});
    t.commit();
}

void ExcluiPermissaoEmpresa(db::Database& db, const QString& empresa, const QString& matricula) {
    db::Transaction t(db);
    const QString id = chave(matricula);
    apaga(db, "USUARIO", "Matricula", id, empresa);
    apaga(db, "Permissao", "Matricula", id, empresa);
    // No company is passed from here on, so these two tables lose the user's rows whatever the
    // company, while the two calls above stop at the given one.
    apaga(db, "PARAMAMB", "USUARIO", id);
    apaga(db, "PARAMAMBMR", "USUARIO", id);
    t.commit();
}

// Gives either a refusal text or a value. The tests go from form to sign to size: "abc" fails the
// first, "0" the second, and an amount too large for the column the third, whose message includes
// the amount. The later tests need the parsed value, so the order must stay.
LimiteLido LeLimite(const QString& texto) {
    LimiteLido r;
    const std::optional<Money> v = Money::parseBr(texto.trimmed());
    if (!v) {
        r.recusa = QString::fromUtf8("Limite inválido, deverá ser informado");
    } else if (*v <= Money()) {
        r.recusa = QString::fromUtf8("Limite inválido, deve ser maior que 0");
    } else if (!CabeNaColuna(*v)) {
        r.recusa = MsgValorExcedeColuna("Limite", *v);
    } else {
        r.valor = *v;
    }
    return r;
}

namespace {

// A row of the ranges with the user whose row its id holds.
struct Estacao {
    // `dono` is the id from the users register, which may differ in casing from the one stored in
    // the connection row.
    QString dono, aplicativo, conexao;
    QDateTime data;
};

// The stations of the ranges, by user (as the users register holds the id,
// his rows under every casing of it) and the latest first.
std::vector<Estacao> estacoes(db::Database& db, const FaixasConexao& f) {
    // The SQL filters by application only. The user range is tested on the owner after the read,
    // because a stored id in another casing could sort outside the range. A row gives one entry
    // for each owner found in the range, and none when there is no such owner.
    const QStringList usuarios = MatriculasCadastradas(db);
    std::vector<Estacao> r;
    db::Params valores;
    const QString aplicacoes = FaixaSql("Aplicacao", f.aplicativoInicial, f.aplicativoFinal, valores);
    for (db::Recordset rs = db.snapshot("SELECT CodigoMatricula, Aplicacao, Conexao, DataAtual FROM InfoConex WHERE " +
                                            aplicacoes + " ORDER BY DataAtual DESC",
                                        valores);
         !rs.eof(); rs.moveNext())
        for (const QString& d : DonosDaMatricula(rs.field(0).toString(), usuarios))
            if (NaFaixa(d, f.matriculaInicial, f.matriculaFinal))
                r.push_back({d, SemBrancosFinais(rs.field(1).toString()), SemBrancosFinais(rs.field(2).toString()),
                             rs.field(3).isNull() ? QDateTime() : rs.field(3).toDateTime()});
    // The sort must be stable: the query's order, latest first, then survives within each user.
    // Rows read as B 10:00, A 09:00, B 08:00 end as A 09:00, B 10:00, B 08:00.
    std::stable_sort(r.begin(), r.end(), [](const Estacao& a, const Estacao& b) { return AntesNaOrdem(a.dono, b.dono); });
    return r;
}

} // namespace

bool ExisteConexao(db::Database& db, const FaixasConexao& f) {
    db::Params valores;
    // One at a time: each appends its values in the order of the statement.
    const QString matriculas = FaixaSql("CodigoMatricula", f.matriculaInicial, f.matriculaFinal, valores);
    const QString onde = matriculas + " AND " + FaixaSql("Aplicacao", f.aplicativoInicial, f.aplicativoFinal, valores);
    // The cheap test on the stored ids runs first; the full read by owner is made only when it
    // finds nothing, to catch rows whose own casing falls outside the range.
    return !db.snapshot("SELECT DISTINCT CodigoMatricula FROM InfoConex WHERE " + onde, valores).eof() ||
           !estacoes(db, f).empty();
}

Conexoes LeConexoes(db::Database& db, const FaixasConexao& f) {
    Conexoes c;
    // Names by id at full width, loaded in one query to spare a read per user. An owner without an
    // entry gets an empty name.
    QHash<QString, QString> nomes;
    for (db::Recordset rs = db.snapshot("SELECT AMATR_MATRICULA, AMATR_NOME FROM GRLAMATR"); !rs.eof(); rs.moveNext())
        nomes.insert(chave(rs.field(0).toString()), SemBrancosFinais(rs.field(1).toString()));
    QString anterior;
    for (const Estacao& e : estacoes(db, f)) {
        QStringList l;
        // Relies on the entries being sorted by owner. For owners A, A, B the second line has two
        // empty cells, and the totals are 2 users and 3 connections. The test for the first entry
        // makes it open a group whatever its id.
        if (c.conexoes == 0 || e.dono != anterior) {
            l << SemBrancosFinais(e.dono) << nomes.value(e.dono);
            ++c.usuarios;
        } else {
            l << QString() << QString();
        }
        anterior = e.dono;
        // A null or invalid date gives an empty cell, so a line keeps its five cells and
        // LinhaConexao can read them by position.
        l << e.aplicativo << e.conexao << (e.data.isValid() ? e.data.toString("dd/MM/yyyy HH:mm") : QString());
        c.linhas.push_back(l);
        ++c.conexoes;
    }
    return c;
}

QString LinhaConexao(const QStringList& l) {
    std::vector<ui::CampoImpresso> campos;
    // Lines that continue a user have no id, so only the last three cells are printed, at the same
    // columns as on the user's first line.
    if (!l.value(0).trimmed().isEmpty()) {
        campos.push_back({1, l.value(0)});
        campos.push_back({17, l.value(1), 0, false, 80});
    }
    campos.push_back({98, l.value(2)});
    campos.push_back({114, l.value(3)});
    campos.push_back({130, l.value(4)});
    return ui::ComporLinha(campos);
}

// The headings must stay in step with LinhaConexao: the padding puts NOME at column 17, APLICATIVO
// at 98, IP DA CONEXÃO at 114 and DATA ATUAL. at 130. The last heading line ends at column 155, as
// does the 16-character date that starts at 140.
QStringList CabecalhoConexoes(const FaixasConexao& f, const QDateTime& agora) {
    return {ui::ComporLinha({{1, QString::fromUtf8("RELAÇÃO DE CONEXÕES ATIVAS POR MATRÍCULA")},
                             {133, "DATA :"},
                             {140, agora.toString("dd/MM/yyyy HH:mm")}}),
            QString(),
            ui::ComporLinha({{1, QString::fromUtf8("MATRÍCULA DE: ") + f.matriculaInicial + QString::fromUtf8(" ATÉ ") +
                                     f.matriculaFinal},
                             {53, QString::fromUtf8("APLICATIVO DE: ") + f.aplicativoInicial +
                                      QString::fromUtf8(" ATÉ ") + f.aplicativoFinal}}),
            QString(),
            QString::fromUtf8("MATRÍCULA       NOME") + QString(77, ' ') +
                QString::fromUtf8("APLICATIVO      IP DA CONEXÃO   DATA ATUAL.") + QString(15, ' ')};
}

} // namespace zeko::registers
