/*
 * Checks, reads and writes the history entries of a company in HISTCOBRANCA, each addressed by
 * company type, code, day and a four-digit hour text. The Confere functions answer a message,
 * empty when the value passes, and most of them also bring their argument to its stored form.
 * IncluiHistorico and AlteraHistorico do not repeat those checks, so the caller runs them first.
 * No transaction is opened here, and the current time comes from the caller. LeHistorico gives one
 * entry as a structure, while LeGradeHistorico and LinhaHistorico produce the rows of the list.
 */
#include "registers/parties/HistoricoCobranca.h"

#include "common/Barras.h"
#include "common/Conversoes.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFileInfo>

namespace zeko::registers {

namespace {

QString textoDe(const db::Recordset& rs, const char* coluna) {
    const db::Value v = rs.field(QString::fromLatin1(coluna));
    return v.isNull() ? QString() : v.toString();
}

// The caller chooses the text for a null date: LinhaHistorico passes blanks for the cells to be
// shown and zeros for the yyyyMMdd ones.
QString dataOuBrancos(const db::Recordset& rs, const char* coluna, const char* formato, const QString& nulo) {
    const db::Value v = rs.field(QString::fromLatin1(coluna));
    return v.isNull() ? nulo : v.toDate().toString(QString::fromLatin1(formato));
}

// IncluiHistorico binds its first eleven values in this order, so a column added or moved here
// must be matched there. LeHistorico reads by name and does not depend on the order.
const char* const ColunasEntrada =
    "TipoEmpresa, CodigoEmpresa, REGISTRO, HORA, STATUS, ContaTO, ASSUNTO, HISTORICO, Documento, CONCLUIDO, "
    "Matricula";

} // namespace

QString ConfereDataHistorico(QString& digitos, const QDate& hoje, QDate* data) {
    if (digitos.trimmed().isEmpty()) return u("Data inválida, não pode estar em branco");
    // The caller's text may change here even if the date is then refused. Afterwards exactly eight
    // digits are expected: "05032024" is 5 March 2024, and "31022024" fails because that day does
    // not exist.
    ExpandeAnoData(digitos);
    const QDate d = QDate::fromString(digitos, "ddMMyyyy");
    if (digitos.size() != 8 || !d.isValid()) return u("Data inválida, formato incorreto");
    // Today itself is accepted; only later days are refused.
    if (d > hoje) return u("Data futura. Corrija e tente novamente.");
    if (data) *data = d;
    return {};
}

QString ConfereHoraHistorico(QString& hora) {
    const QString t = hora.trimmed();
    if (t.isEmpty() || t.size() > 4) return MsgHoraInvalidaHistorico;
    // Digits are checked before toInt, which accepts a sign: "-100" would otherwise give the hour
    // -1 and slip past the upper limits below.
    for (QChar c : t)
        if (c < '0' || c > '9') return MsgHoraInvalidaHistorico;
    // Short input is filled from the left, so "930" means 09:30 and "9" means 00:09. The caller's
    // text is replaced only once the limits have passed.
    const QString quatro = t.rightJustified(4, '0');
    if (quatro.left(2).toInt() > 23 || quatro.mid(2).toInt() > 59) return MsgHoraInvalidaHistorico;
    hora = quatro;
    return {};
}

QString ConfereStatusHistorico(db::Database& banco, QString& status, QString* descricao) {
    status = AjustaLargura(SemAspas(status), 2);
    if (status.trimmed().isEmpty()) return u("Código inválido, não pode ser brancos.");
    // Only an active status can be given to an entry. LeGradeHistorico does not test ATIVO, so
    // entries saved before a status was switched off are still listed with its description.
    db::Recordset rs = banco.snapshot("SELECT Descricao FROM STATUSHCOB WHERE RTRIM(Codigo) = RTRIM(?) AND ATIVO = 'S'",
                                      {status});
    if (rs.eof()) return u("Status inválido ou inativo, verifique e corrija.");
    if (descricao) *descricao = SemBrancosFinais(textoDe(rs, "Descricao"));
    return {};
}

QString ConfereResponsavelHistorico(db::Database& banco, QString& matricula) {
    if (matricula.trimmed().isEmpty()) return u("Matrícula inválida. Verifique e corrija ");
    const QString limpa = SemAspas(matricula);
    // The length is tested before the text is fitted to 15, because cutting a longer id could make
    // it match somebody else's.
    if (limpa.size() > 15) return u("Matrícula não cadastrada ou inativa. Verifique e corrija");
    matricula = AjustaLargura(limpa, 15);
    db::Recordset rs = banco.snapshot(
        "SELECT AMATR_MATRICULA FROM GRLAMATR WHERE RTRIM(AMATR_MATRICULA) = RTRIM(?) AND AMATR_STS_ATIVA = 'S'",
        {matricula});
    if (rs.eof()) return u("Matrícula não cadastrada ou inativa. Verifique e corrija");
    return {};
}

QString DocumentoHistorico(const QString& caminho, bool dobraBarras) {
    QString t = caminho.trimmed();
    if (t.isEmpty()) return QString(80, ' ');
    if (dobraBarras) DobraBarras(t);
    // leftJustified pads but does not cut, so a path that is too long comes back longer than 80.
    // ConfereAnexoHistorico relies on this to detect it.
    return t.leftJustified(80, ' ');
}

QString ConfereAnexoHistorico(const QString& caminho, bool dobraBarras) {
    const QString t = caminho.trimmed();
    if (t.isEmpty()) return {};
    // The stored form is measured, not the typed one: a path of 80 characters or fewer can still
    // be refused if doubling lengthens it. The same dobraBarras must therefore be passed here and
    // to the write.
    if (DocumentoHistorico(t, dobraBarras).size() > 80)
        return u("Tamanho do caminho do anexo excede o permitido. Verifique e corrija");
    // The disk is asked for the path as typed, before any doubling. A folder is refused as well,
    // since isFile is true only for files.
    if (!QFileInfo(t).isFile()) return u("Anexo inválido. Verifique e corrija");
    return {};
}

std::optional<EntradaHistorico> LeHistorico(db::Database& banco, const QString& tipo, const QString& codigo,
                                            const QDate& registro, const QString& hora) {
    db::Recordset rs = banco.snapshot(QString("SELECT ") + ColunasEntrada +
                                          " FROM HISTCOBRANCA WHERE TipoEmpresa = ? AND CodigoEmpresa = ? AND "
                                          "REGISTRO = ? AND HORA = ?",
                                      {tipo, codigo, registro, hora});
    if (rs.eof()) return std::nullopt;
    EntradaHistorico e;
    e.tipo = textoDe(rs, "TipoEmpresa");
    e.codigo = textoDe(rs, "CodigoEmpresa");
    e.registro = rs.field("REGISTRO").toDate();
    e.hora = textoDe(rs, "HORA");
    e.status = textoDe(rs, "STATUS");
    e.contato = SemBrancosFinais(textoDe(rs, "ContaTO"));
    e.assunto = SemBrancosFinais(textoDe(rs, "ASSUNTO"));
    e.historico = SemBrancosFinais(textoDe(rs, "HISTORICO"));
    QString doc = textoDe(rs, "Documento");
    // The 80 blanks stored for an entry without an attachment are read back as an empty text.
    e.documento = doc.trimmed().isEmpty() ? QString() : SemBrancosFinais(SimplificaBarras(doc));
    // Anything but exactly "S", a null included, counts as not concluded.
    e.concluido = textoDe(rs, "CONCLUIDO") == "S";
    e.responsavel = textoDe(rs, "Matricula");
    return e;
}

void IncluiHistorico(db::Database& banco, const EntradaHistorico& e, const QString& usuario, bool dobraBarras,
                     const QDateTime& agora) {
    // DATACON is null until the entry is concluded, while MATRCON gets 15 blanks in that case.
    const db::Param conclusao = e.concluido ? db::Param(agora) : db::Param(nullptr);
    // Seventeen columns take sixteen values, because DATAALT is a literal NULL. The user and time
    // fill the creation columns, the change columns start out unset, and the conclusion columns
    // are filled at once when the entry is already concluded.
    banco.execute(QString("INSERT INTO HISTCOBRANCA (") + ColunasEntrada +
                      ", MATRCAD, DATACAD, MATRALT, DATAALT, MATRCON, DATACON) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?)",
                  {e.tipo, e.codigo, e.registro, e.hora, e.status, AjustaLargura(e.contato, 55),
                   AjustaLargura(e.assunto, 55), AjustaLargura(e.historico, 250),
                   DocumentoHistorico(e.documento, dobraBarras), QString(e.concluido ? "S" : "N"), e.responsavel,
                   usuario, agora, QString(15, ' '), e.concluido ? usuario : QString(15, ' '), conclusao});
}

int AlteraHistorico(db::Database& banco, const EntradaHistorico& e, const QString& usuario, bool dobraBarras,
                    const QDateTime& agora) {
    // MATRCAD and DATACAD are left out, so the record of who created the entry and when survives
    // each change.
    QString sql = "UPDATE HISTCOBRANCA SET HISTORICO = ?, ASSUNTO = ?, ContaTO = ?, STATUS = ?, Documento = ?, "
                  "CONCLUIDO = ?, Matricula = ?, MATRALT = ?, DATAALT = ? ";
    db::Params p{AjustaLargura(e.historico, 250), AjustaLargura(e.assunto, 55), AjustaLargura(e.contato, 55),
                 e.status, DocumentoHistorico(e.documento, dobraBarras), QString(e.concluido ? "S" : "N"),
                 e.responsavel, usuario, agora};
    // The conclusion's user and time are rewritten on every save of a concluded entry. A save as
    // not concluded leaves both columns as they are.
    if (e.concluido) {
        sql += ", MATRCON = ?, DATACON = ? ";
        p.emplace_back(usuario);
        p.emplace_back(agora);
    }
    sql += "WHERE TipoEmpresa = ? AND CodigoEmpresa = ? AND REGISTRO = ? AND HORA = ?";
    // The key values come last because their markers follow the optional conclusion pair. The key
    // itself is not updated, so an entry cannot be moved to another day or hour here.
    for (const db::Param& k : db::Params{e.tipo, e.codigo, e.registro, e.hora}) p.push_back(k);
    return banco.execute(sql, p);
}

int ExcluiHistorico(db::Database& banco, const QString& tipo, const QString& codigo, const QDate& registro,
                    const QString& hora) {
    return banco.execute(
        "DELETE FROM HISTCOBRANCA WHERE TipoEmpresa = ? AND CodigoEmpresa = ? AND REGISTRO = ? AND HORA = ?",
        {tipo, codigo, registro, hora});
}

db::Recordset LeGradeHistorico(db::Database& banco, const QString& tipo, const QString& codigo) {
    // The join leaves out an entry whose status has no row in STATUSHCOB, although LeHistorico can
    // still read it. Newest entries come first; the hour sorts correctly as text because it has
    // four digits.
    return banco.snapshot("SELECT H.REGISTRO, H.HORA, H.STATUS, S.Descricao, H.ContaTO, H.ASSUNTO, H.HISTORICO, "
                          "H.Documento, H.CONCLUIDO, H.Matricula, H.MATRCAD, H.DATACAD, H.MATRALT, H.DATAALT, "
                          "H.MATRCON, H.DATACON FROM HISTCOBRANCA H, STATUSHCOB S WHERE H.STATUS = S.Codigo AND "
                          "H.TipoEmpresa = ? AND H.CodigoEmpresa = ? ORDER BY H.REGISTRO DESC, H.HORA DESC",
                          {tipo, codigo});
}

// Builds 21 cells: sixteen to be shown, then five that repeat the entry's day and hour and the
// three other dates in a form that sorts as text. For example, 05/03/2024 appears again as
// "20240305", and "09:30" as "0930".
QStringList LinhaHistorico(const db::Recordset& rs) {
    const QString hora = textoDe(rs, "HORA");
    QString doc = textoDe(rs, "Documento");
    // Eight zeros stand for a null date in the sortable cells and so come before any real date.
    const QString brancos(10, ' '), zeros(8, '0');
    return {dataOuBrancos(rs, "REGISTRO", "dd/MM/yyyy", brancos),
            hora.left(2) + ":" + hora.mid(2, 2),
            textoDe(rs, "STATUS"),
            SemBrancosFinais(textoDe(rs, "Descricao")),
            SemBrancosFinais(textoDe(rs, "ContaTO")),
            SemBrancosFinais(textoDe(rs, "ASSUNTO")),
            SemBrancosFinais(textoDe(rs, "HISTORICO")),
            SemBrancosFinais(SimplificaBarras(doc)),
            textoDe(rs, "CONCLUIDO"),
            SemBrancosFinais(textoDe(rs, "Matricula")),
            SemBrancosFinais(textoDe(rs, "MATRCAD")),
            dataOuBrancos(rs, "DATACAD", "dd/MM/yyyy", brancos),
            SemBrancosFinais(textoDe(rs, "MATRALT")),
            dataOuBrancos(rs, "DATAALT", "dd/MM/yyyy", brancos),
            SemBrancosFinais(textoDe(rs, "MATRCON")),
            dataOuBrancos(rs, "DATACON", "dd/MM/yyyy", brancos),
            dataOuBrancos(rs, "REGISTRO", "yyyyMMdd", zeros),
            hora,
            dataOuBrancos(rs, "DATACAD", "yyyyMMdd", zeros),
            dataOuBrancos(rs, "DATAALT", "yyyyMMdd", zeros),
            dataOuBrancos(rs, "DATACON", "yyyyMMdd", zeros)};
}

} // namespace zeko::registers
