#include "accounting/chart/LogOperacoes.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/ConsultaBase.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

namespace {

QString padrao(QString texto) {
    TiraAspas(texto);
    return SemBrancosFinais(texto);
}

QString dataBarras(const QDate& d) { return d.toString("dd/MM/yyyy"); }

} // namespace

QList<LinhaLog> LeLogContabil(const QString& empresa, const FiltroLog& f) {
    QString sql = "SELECT DATALOG AS REGISTRO, OPERACAO, DESCRICAO, CODIGOMATRICULA AS MATRICULA FROM LOGCONTABIL "
                  "WHERE CODIGOEMP = ?";
    db::Params p{empresa};
    QStringList fora;
    if (!f.importado) fora << "'1'";
    if (!f.desfaz) fora << "'2'";
    if (!f.contabiliza) fora << "'3'";
    if (!f.exclusaoLote) fora << "'4'";
    if (!f.auxiliar) fora << "'5'"
                          << "'6'"
                          << "'7'"
                          << "'8'";
    if (!fora.isEmpty()) sql += " AND TIPOOPERACAO NOT IN (" + fora.join(", ") + ")";
    if (f.inicial.isValid()) {
        sql += " AND DATALOG >= ?";
        p.push_back(QDateTime(f.inicial, QTime(0, 0, 0)));
    }
    if (f.final.isValid()) {
        sql += " AND DATALOG <= ?";
        p.push_back(QDateTime(f.final, QTime(23, 59, 59)));
    }
    // Stored texts may be blank-padded to their column: the match is on the text itself.
    if (!f.assunto.trimmed().isEmpty()) {
        sql += " AND RTRIM(OPERACAO) LIKE ?";
        p.push_back(padrao(f.assunto));
    }
    if (!f.historico.trimmed().isEmpty()) {
        sql += " AND RTRIM(DESCRICAO) LIKE ?";
        p.push_back(padrao(f.historico));
    }
    sql += " ORDER BY DATALOG DESC";
    db::Recordset rs = banco().snapshot(sql, p);
    QList<LinhaLog> l;
    l.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        l.push_back({rs["REGISTRO"].toDateTime(), rs["OPERACAO"].toString().trimmed(),
                     rs["DESCRICAO"].toString().trimmed(), rs["MATRICULA"].toString().trimmed()});
    return l;
}

QStringList CabecalhoLog(const FiltroLog& f, const QDateTime& agora) {
    using ui::CampoImpresso;
    using ui::ComporLinha;
    QStringList l;
    l << ComporLinha({{1, QString::fromUtf8("HISTÓRICO DE OPERAÇÕES COM LANÇAMENTOS DE CONTABILIZAÇÃO E LOTES IMPORTADOS")},
                      {133, "DATA :"},
                      {140, agora.toString("dd/MM/yyyy HH:mm")}});
    l << QString();
    QString periodo;
    if (f.inicial.isValid() && f.final.isValid())
        periodo = "REGISTRO DE: " + dataBarras(f.inicial) + QString::fromUtf8(" ATÉ ") + dataBarras(f.final);
    else if (f.inicial.isValid())
        periodo = "REGISTRO A PARTIR DE: " + dataBarras(f.inicial);
    else if (f.final.isValid())
        periodo = QString::fromUtf8("REGISTRO ATÉ: ") + dataBarras(f.final);
    else
        periodo = "TODOS OS REGISTRO";
    QString tipos;
    if (f.importado) tipos += QString::fromUtf8("- IMPORTAÇÃO DE LOTES");
    if (f.desfaz) tipos += "- DESFAZ CONT.";
    if (f.contabiliza) tipos += QString::fromUtf8("- CONTABILIZAÇÃO");
    if (f.exclusaoLote) tipos += "- EXC. DE LOTE IMPORTADO";
    if (f.auxiliar) tipos += "- LANC. AUXILIAR";
    l << ComporLinha({{1, periodo}, {40, tipos.isEmpty() ? QString() : QString::fromUtf8("OPERAÇÕES ") + tipos}});
    const bool porAssunto = !f.assunto.trimmed().isEmpty(), porHistorico = !f.historico.trimmed().isEmpty();
    if (porAssunto || porHistorico)
        l << "SELECIONADO POR" + QString(porAssunto ? QString::fromUtf8(" OPERAÇÃO ") : QString()) +
                 QString(porHistorico ? QString::fromUtf8(" DESCRIÇÃO ") : QString());
    l << QString();
    l << QString::fromUtf8("REGISTRO            REGISTRADO POR  OPERAÇÃO");
    l << QString::fromUtf8("                                    DESCRIÇÃO ");
    return l;
}

std::vector<reports::LinhaRelatorio> LinhasLog(const QList<LinhaLog>& linhas) {
    std::vector<reports::LinhaRelatorio> r;
    r.reserve(size_t(linhas.size()) * 2);
    for (const LinhaLog& l : linhas) {
        // Both lines of a row on one page.
        r.push_back({ui::ComporLinha({{1, l.data.toString("dd/MM/yyyy HH:mm:ss")}, {21, l.matricula}, {37, l.operacao}}),
                     2});
        r.push_back({ui::ComporLinha({{37, l.descricao}}), 1});
    }
    return r;
}

} // namespace zeko::accounting
