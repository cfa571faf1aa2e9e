#include "common/PastaPadrao.h"

#include "common/Consultas.h"
#include "common/MatriculaGuardada.h"

#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/Barras.h"
#include "common/Dialeto.h"
#include "platform/sys/System.h"

#include <QDir>

namespace zeko {
namespace {

constexpr int LarguraPasta = 150;

// The user's rows of the option in the current company, under every casing
// of the id; the one under the users register's id first.
LinhasDoUsuario doUsuario(db::Database& db, const QString& matricula, const QString& opcao) {
    return DoUsuario(db, "PARAMIMPINT", "CodigoMatricula", matricula, "CodigoEmp = ? AND OPCAO = ?",
                     {sessao().EmpresaCodigo, opcao});
}

// The row under the users register's id first (its value bound last).
const char* const PrimeiroDoDono = " ORDER BY CASE WHEN CodigoMatricula = ? THEN 0 ELSE 1 END, CodigoMatricula";

} // namespace

QString ParteDaPasta(const QString& caminho) {
    const QString p = caminho.trimmed();
    if (p.isEmpty()) return {};
    const int barra = std::max(p.lastIndexOf('/'), p.lastIndexOf('\\'));
    if (barra < 0) return p.left(1) + ":";
    if (barra == 0) return p.left(1); // a file of the root folder
    return p.left(barra);
}

QString ObtemPastaArquivo(const QString& caminho) {
    const QString pasta = ParteDaPasta(caminho);
    if (pasta.isEmpty() || ExisteCaminho(pasta)) return pasta;
    return sys::programFolder();
}

bool PastaArquivoInvalida(const QString& caminho) {
    try {
        const QString pasta = ParteDaPasta(caminho);
        return !pasta.isEmpty() && !ExisteCaminho(pasta);
    } catch (...) {
        return true;
    }
}

bool PastaUtilizavel(const QString& pasta) {
    if (pasta.isEmpty()) return false;
    const bool absoluta = QDir::isAbsolutePath(pasta) || pasta.indexOf(':') == 1;
    return absoluta && ExisteCaminho(pasta);
}

ComAvisos<QString> LePastaPadrao(const QString& matricula, const QString& opcao) {
    try {
        LinhasDoUsuario l = doUsuario(banco(), matricula, opcao);
        l.valores.push_back(l.dono);
        db::Recordset rs = banco().snapshot("SELECT LocalAnexo FROM PARAMIMPINT" + l.onde + PrimeiroDoDono, l.valores);
        if (rs.eof()) return {};
        QString pasta = rs["LocalAnexo"].toString();
        return SimplificaBarras(pasta);
    } catch (const std::exception&) {
        return {QString(), falhaConsulta(QString::fromUtf8("Erro na obtenção do Diretório padrão do usuário"))};
    }
}

ComAvisos<bool> GravaPastaPadrao(const QString& matricula, const QString& opcao, const QString& pastaInformada) {
    db::Database& db = banco();
    try {
        QString pasta = pastaInformada;
        if (ServidorDobraBarras()) DobraBarras(pasta);
        // A folder that does not fit is not remembered: a cut one would be offered wrong.
        if (pasta.size() > LarguraPasta) return false;
        pasta = pasta.leftJustified(LarguraPasta);
        // Read where it is written: the same user's other program does not insert it in between.
        db::Transaction t(db);
        const LinhasDoUsuario l = doUsuario(db, matricula, opcao);
        db::Params p{pasta};
        p.insert(p.end(), l.valores.begin(), l.valores.end());
        // The user's rows under every casing say the same folder; none: one under his id.
        if (db.execute("UPDATE PARAMIMPINT SET LOCALANEXO = ?" + l.onde, p) == 0)
            db.execute("INSERT INTO PARAMIMPINT ( CodigoEmp, CodigoMatricula, OPCAO, LOCALANEXO ) VALUES (?, ?, ?, ?)",
                       {sessao().EmpresaCodigo, l.dono, opcao, pasta});
        t.commit();
        return true;
    } catch (const db::DbError& e) {
        if (e.number() == db::ErrOdbcCallFailed || e.number() == db::ErrDeleteFailed || e.number() == db::ErrRecordLocked)
            return false;
        return {false, falhaConsulta({})};
    } catch (const std::exception&) {
        return {false, falhaConsulta({})};
    }
}

} // namespace zeko
