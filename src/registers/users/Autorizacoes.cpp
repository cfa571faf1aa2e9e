#include "registers/users/Autorizacoes.h"

#include "common/Consultas.h"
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

#include <QLocale>

namespace zeko::registers {

namespace {

const QString Insercao =
    QStringLiteral("INSERT INTO AutorizaMatr (CodigoEmp, Matricula, Funcao, Descricao, DataAtual, MatrAtual) ");

// The users register keeps the typed case: an access row is found by the id
// upper-cased, its trailing blanks left out of the comparison.
const QString MatriculaPermissao = QStringLiteral("UPPER(RTRIM(Permissao.Matricula))");

// The user's rows of the company under every casing of the id, folded under
// `matricula` as given (the windows give the id as the users register holds
// it), which it answers at its width: a function held there already keeps its
// own row. Inside the caller's transaction.
QString unifica(db::Database& db, const QString& empresa, const QString& matricula) {
    const QString destino = PreencheChave(matricula, LarguraMatricula);
    const MatriculasDoUsuario ids = DireitosDoUsuario(db, empresa, destino);
    for (const QString& id : ids.ids()) {
        if (id == destino) continue;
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
    db::Transaction tr(db);
    const QString destino = unifica(db, empresa, matricula);
    if (c.substitui)
        db.execute("DELETE FROM AutorizaMatr WHERE CodigoEmp = ? AND Matricula = ?", {empresa, destino});
    QString sql = Insercao +
                  "SELECT ?, ?, Origem.Funcao, Origem.Descricao, ?, ? FROM AutorizaMatr Origem "
                  "WHERE Origem.CodigoEmp = ? AND Origem.Matricula = ?";
    db::Params p{empresa, destino, c.data, c.escritor, c.empresaAtual, c.matricula};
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

void IncluiAutorizacao(db::Database& db, const Autorizacao& a) {
    const QString dono = unifica(db, a.empresa, a.matricula);
    db.execute(Insercao + "VALUES (?, ?, ?, ?, ?, ?)", {a.empresa, dono, a.funcao, a.observacao, a.data, a.escritor});
}

void AlteraAutorizacao(db::Database& db, const Autorizacao& a) {
    const QString dono = unifica(db, a.empresa, a.matricula);
    db.execute("UPDATE AutorizaMatr SET Descricao = ?, DataAtual = ?, MatrAtual = ? "
               "WHERE CodigoEmp = ? AND Matricula = ? AND Funcao = ?",
               {a.observacao, a.data, a.escritor, a.empresa, dono, a.funcao});
}

void ExcluiAutorizacao(db::Database& db, const QString& empresa, const QString& matricula, const QString& funcao) {
    db::Params p{empresa, funcao};
    const QString sql = "DELETE FROM AutorizaMatr WHERE CodigoEmp = ? AND Funcao = ? AND " +
                        DireitosDoUsuario(db, empresa, matricula).condicao("Matricula", p);
    db.execute(sql, p);
}

void ExcluiAutorizacoes(db::Database& db, const QString& empresa, const QString& matricula) {
    db::Params p{empresa};
    const QString sql =
        "DELETE FROM AutorizaMatr WHERE CodigoEmp = ? AND " + DireitosDoUsuario(db, empresa, matricula).condicao("Matricula", p);
    db.execute(sql, p);
}

int ContaAutorizacoes(db::Database& db, const QString& empresa, const QString& matricula) {
    db::Params p{empresa};
    const QString sql = "SELECT COUNT(DISTINCT Funcao) AS TOTAL FROM AutorizaMatr WHERE CodigoEmp = ? AND " +
                        DireitosDoUsuario(db, empresa, matricula).condicao("Matricula", p);
    const db::Recordset rs = db.snapshot(sql, p);
    return rs.eof() ? 0 : rs["TOTAL"].toInt();
}

ResultadoCopia CopiaAutorizacoes(db::Database& db, const CopiaAutorizacao& c) {
    ResultadoCopia r;
    QString empresas = "SELECT DISTINCT Permissao.CodigoEmp AS CODIGO FROM Permissao, GRLAMATR WHERE " +
                       MatriculaPermissao +
                       " = ? AND Permissao.Matricula = GRLAMATR.AMATR_MATRICULA "
                       "AND Permissao.CodigoEmp >= ? AND Permissao.CodigoEmp <= ? ";
    db::Params p{SemBrancosFinais(c.matricula).toUpper(), c.empresaInicial, c.empresaFinal};
    if (!c.paraMatriculas) {
        empresas += "AND Permissao.CodigoEmp <> ? ";
        p.push_back(c.empresaAtual);
    }
    QStringList codigos;
    for (db::Recordset rs = db.snapshot(empresas + "ORDER BY 1", p); !rs.eof(); rs.moveNext())
        codigos << rs["CODIGO"].toString();
    if (codigos.isEmpty()) {
        r.situacao = ResultadoCopia::Situacao::SemEmpresas;
        return r;
    }
    try {
        // The source's rows are read under the one casing they are kept in.
        CopiaAutorizacao origem = c;
        {
            db::Transaction tr(db);
            origem.matricula = unifica(db, c.empresaAtual, c.matricula);
            tr.commit();
        }
        for (const QString& empresa : codigos) {
            if (!c.paraMatriculas) {
                copiaPara(db, origem, empresa, origem.matricula);
                ++r.destinos;
                continue;
            }
            QStringList usuarios;
            for (db::Recordset rs = db.snapshot(
                     "SELECT DISTINCT GRLAMATR.AMATR_MATRICULA AS MATRICULA FROM Permissao, GRLAMATR WHERE "
                     "Permissao.CodigoEmp = ? "
                     "AND Permissao.Matricula = GRLAMATR.AMATR_MATRICULA AND " +
                         MatriculaPermissao + " >= ? AND " + MatriculaPermissao + " <= ? AND " + MatriculaPermissao +
                         " <> ? ORDER BY 1",
                     {empresa, SemBrancosFinais(c.matriculaInicial), SemBrancosFinais(c.matriculaFinal),
                      SemBrancosFinais(c.matricula).toUpper()});
                 !rs.eof(); rs.moveNext())
                usuarios << PreencheChave(rs["MATRICULA"].toString(), LarguraMatricula);
            for (const QString& usuario : usuarios) {
                copiaPara(db, origem, empresa, usuario);
                ++r.destinos;
            }
        }
    } catch (const db::DbError& e) {
        if (e.number() != db::ErrRecordLocked) throw;
        r.situacao = ResultadoCopia::Situacao::Bloqueada;
    }
    return r;
}

const QString ObservacaoModulo = QString::fromUtf8("Função incluída opção Módulo. ");

QString PrimeiroCaractere() {
    return SubstrSql("Funcao", "1", "1");
}

int AutorizaModulo(db::Database& db, const QString& empresa, const QString& matricula, const QString& modulo,
                   const QDate& data, const QString& escritor) {
    const QString primeiro = PrimeiroCaractere();
    db::Transaction tr(db);
    const QString dono = unifica(db, empresa, matricula);
    db.execute("DELETE FROM AutorizaMatr WHERE CodigoEmp = ? AND Matricula = ? AND " + primeiro + " = ?",
               {empresa, dono, modulo});
    const long n = db.execute(Insercao + "SELECT ?, ?, Funcao, ?, ?, ? FROM ZekoMenuSel WHERE " + primeiro + " = ?",
                              {empresa, dono, ObservacaoModulo, data, escritor, modulo});
    tr.commit();
    return int(n);
}

namespace {

// The user range is typed upper case; ids an earlier build kept in lower
// case fall within it as their user's.
const QString CondicoesFaixas = QStringLiteral(
    "AutorizaMatr.CodigoEmp >= ? AND AutorizaMatr.CodigoEmp <= ? AND UPPER(AutorizaMatr.Matricula) >= ? "
    "AND UPPER(AutorizaMatr.Matricula) <= ? AND AutorizaMatr.Funcao >= ? AND AutorizaMatr.Funcao <= ? ");

db::Params faixas(const FaixasAutorizacao& f) {
    return {f.empresaInicial, f.empresaFinal, f.matriculaInicial, f.matriculaFinal, f.funcaoInicial, f.funcaoFinal};
}

QStringList linha(const QString& c0, const QString& c2) { return {c0, QString(), c2, QString(), QString(), QString(), QString()}; }

} // namespace

bool ExisteAutorizacao(db::Database& db, const FaixasAutorizacao& f) {
    return !db.snapshot("SELECT DISTINCT CodigoEmp AS Empresa FROM AutorizaMatr WHERE " + CondicoesFaixas, faixas(f))
                .eof();
}

std::vector<LinhaAutorizacao> LeAutorizacoes(db::Database& db, const FaixasAutorizacao& f) {
    using Tipo = LinhaAutorizacao::Tipo;
    // A function absent from the functions table is listed without description and
    // module; the users register keeps the typed case of the ids.
    db::Recordset rs = db.snapshot(
        "SELECT AutorizaMatr.Matricula AS MATRICULA, GRLAMATR.AMATR_NOME AS NOMEMATR, AutorizaMatr.CodigoEmp AS "
        "EMPRESA, AutorizaMatr.Funcao AS FUNCAO, ZekoMenuSel.Descricao AS DescricaoF, ZekoMenuSel.Modulo AS MODULO, "
        "AutorizaMatr.Descricao AS OBSERVACAO, AutorizaMatr.DataAtual AS DATAATUAL, AutorizaMatr.MatrAtual AS "
        "MATRATUAL, Empresa.NomeAbrev AS NomeEmp FROM AutorizaMatr INNER JOIN GRLAMATR ON UPPER(RTRIM(AutorizaMatr.Matricula)) = "
        "UPPER(RTRIM(GRLAMATR.AMATR_MATRICULA)) INNER JOIN Empresa ON AutorizaMatr.CodigoEmp = Empresa.Codigo LEFT JOIN ZekoMenuSel "
        "ON AutorizaMatr.Funcao = ZekoMenuSel.Funcao WHERE " +
            CondicoesFaixas + "ORDER BY UPPER(AutorizaMatr.Matricula), 3, 4",
        faixas(f));
    std::vector<LinhaAutorizacao> linhas;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString usuario, empresa;
    int contador = 0;
    bool primeira = true;
    auto conta = [&] {
        linhas.push_back({Tipo::Contagem, linha(QString(), u("Nº de Funções: ") + br.toString(contador))});
        contador = 0;
    };
    for (; !rs.eof(); rs.moveNext()) {
        const QString m = rs["MATRICULA"].toString(), e = rs["EMPRESA"].toString();
        // Rows of one user under two casings of the id are listed together.
        const bool novoUsuario = primeira || SemBrancosFinais(m).toUpper() != SemBrancosFinais(usuario).toUpper();
        const bool novaEmpresa = novoUsuario || e != empresa;
        if (!primeira && novaEmpresa) conta();
        if (!primeira && novoUsuario) linhas.push_back({Tipo::Separador, QStringList(7, QString())});
        if (novoUsuario) linhas.push_back({Tipo::Usuario, linha(m, SemBrancosFinais(rs["NOMEMATR"].toString()))});
        if (novaEmpresa) linhas.push_back({Tipo::Empresa, linha(e, SemBrancosFinais(rs["NomeEmp"].toString()))});
        primeira = false;
        usuario = m;
        empresa = e;
        QString descricao = SemBrancosFinais(rs["DescricaoF"].toString());
        const bool sublinhada = descricao.contains('&');
        if (sublinhada) TiraEComercial(descricao);
        const QVariant data = rs["DATAATUAL"].isNull() ? QVariant() : QVariant(rs["DATAATUAL"].toDate());
        linhas.push_back({Tipo::Autorizacao,
                          {QString(), rs["FUNCAO"].toString().trimmed(), descricao, rs["MODULO"].toString().trimmed(),
                           rs["OBSERVACAO"].toString().trimmed(),
                           data.isValid() ? data.toDate().toString("dd/MM/yyyy") : QString(),
                           rs["MATRATUAL"].toString().trimmed()},
                          sublinhada});
        ++contador;
    }
    if (!primeira) conta();
    return linhas;
}

QStringList LinhasImpressasAutorizacao(const QStringList& l, bool sublinhada) {
    if (!l.value(0).trimmed().isEmpty()) return {ui::ComporLinha({{1, l.value(0)}, {17, l.value(2)}})};
    const QString descricao = (sublinhada ? u("* ") : QString()) + l.value(2).trimmed();
    QStringList linhas{ui::ComporLinha({{17, l.value(1)},
                                        {26, descricao, 0, false, 65},
                                        {92, l.value(3).trimmed(), 0, false, 37},
                                        {130, l.value(5)},
                                        {141, l.value(6)}})};
    if (!l.value(4).trimmed().isEmpty()) linhas << ui::ComporLinha({{26, l.value(4)}});
    return linhas;
}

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
