#include "mail/ConsultaEmail.h"

#include "common/Barras.h"
#include "mail/FilaEmail.h"
#include "common/Textos.h"
#include "common/ui/ConsultaBase.h"
#include "platform/db/Recordset.h"

namespace zeko::mail {
namespace {

// A LIKE value that matches the text itself: its wildcards and the escape taken literally.
QString Literal(const QString& t) {
    QString r;
    for (const QChar c : t) {
        if (c == '!' || c == '%' || c == '_') r += '!';
        r += c;
    }
    return r;
}

// One of the list's ";"-separated addresses, case and blanks aside. The plain
// containment test first spares most rows the rebuilt list.
QString NaLista(const QString& coluna) {
    return "(UPPER(" + coluna + ") LIKE ? ESCAPE '!' AND (';' || REPLACE(UPPER(" + coluna +
           "), ' ', '') || ';') LIKE ? ESCAPE '!')";
}

// A fixed-width column with its filling blanks, which a server drops when it
// reads the value as text: a typed pattern without a final "%" then matches
// only what fills the column, on every database.
QString Preenchida(const QString& coluna) {
    const int largura = coluna == "DE" ? 50 : coluna == "ASSUNTO" ? 80
                                                                  : 250;
    return QString("RPAD(%1, %2)").arg(coluna).arg(largura);
}

QTime HoraDe(const QString& hhmm, int segundos) {
    return QTime(hhmm.left(2).toInt(), hhmm.mid(2, 2).toInt(), segundos);
}

QString Colunas(const char* tipo) {
    return QString("SELECT '") + tipo +
           "' AS TIPO, DE, DENOME, PARA, PARANOME, COPIA, COPIAESC, ASSUNTO, COALESCE(DATAEFE, DATAENVIO) AS DATA, "
           "Documento AS DOCUMENTO, NUMERO, ANEXO1, ANEXO2, DATAEFE FROM GRLAEVML WHERE ";
}

} // namespace

QDateTime InicioPeriodo(const QDate& data, const QString& hhmm) {
    return QDateTime(data, hhmm.trimmed().isEmpty() ? QTime(0, 0, 0) : HoraDe(hhmm, 0));
}

QDateTime FimPeriodo(const QDate& data, const QString& hhmm) {
    return QDateTime(data, hhmm.trimmed().isEmpty() ? QTime(23, 59, 59) : HoraDe(hhmm, 59));
}

ComandoSql SqlConsultaEmail(const CriteriosEmail& c) {
    ComandoSql r;
    const QString A = c.endereco.trimmed().toUpper();
    const QString X = c.endereco.trimmed().toUpper().remove(' ');
    // Delivered rows are dated by their delivery, pending ones by their queueing.
    auto comuns = [&](QString& sql, const QString& padraoPessoa, const QStringList& colunasPessoa) {
        if (c.inicio.isValid()) {
            sql += " AND COALESCE(DATAEFE, DATAENVIO) >= ?";
            r.valores.push_back(c.inicio);
        }
        if (c.fim.isValid()) {
            sql += " AND COALESCE(DATAEFE, DATAENVIO) <= ?";
            r.valores.push_back(c.fim);
        }
        if (!padraoPessoa.trimmed().isEmpty()) {
            QStringList ou;
            for (const QString& col : colunasPessoa) {
                ou << "UPPER(" + Preenchida(col) + ") LIKE ?";
                r.valores.push_back(padraoPessoa.toUpper());
            }
            sql += " AND (" + ou.join(" OR ") + ")";
        }
        if (!c.assunto.trimmed().isEmpty()) {
            sql += " AND UPPER(" + Preenchida("ASSUNTO") + ") LIKE ?";
            r.valores.push_back(c.assunto.toUpper());
        }
        if (!c.mensagem.trimmed().isEmpty()) {
            sql += " AND UPPER(MENSAGEM) LIKE ?";
            r.valores.push_back(c.mensagem.toUpper());
        }
    };
    QStringList partes;
    if (c.enviadas) {
        QString sql = Colunas("EN") + "UPPER(RTRIM(DE)) = ?";
        r.valores.push_back(A);
        comuns(sql, c.para, {"PARA", "COPIA", "COPIAESC"});
        partes << sql;
    }
    if (c.recebidas) {
        QString sql = Colunas("RE") + "(" + NaLista("PARA") + " OR " + NaLista("COPIA") + " OR " +
                      NaLista("COPIAESC") + ")";
        const QString contem = "%" + Literal(X) + "%", na = "%;" + Literal(X) + ";%";
        r.valores.insert(r.valores.end(), {contem, na, contem, na, contem, na});
        comuns(sql, c.de, {"DE"});
        partes << sql;
    }
    r.sql = partes.join(" UNION ALL ") + " ORDER BY 9 DESC";
    return r;
}

QStringList LinhaGradeEmail(const db::Recordset& rs) {
    QStringList l;
    for (int i = 0; i < ColunasGradeEmail; ++i) l << QString();
    const bool enviada = rs["TIPO"].toString().trimmed() == "EN";
    const QDateTime data = rs["DATA"].toDateTime();
    auto anexo = [&](const char* col) {
        QString t = rs[col].toString();
        return SemBrancosFinais(SimplificaBarras(t));
    };
    l[0] = rs["TIPO"].toString().trimmed();
    l[1] = SemBrancosFinais(rs[enviada ? "PARA" : "DE"].toString());
    l[2] = SemBrancosFinais(rs["ASSUNTO"].toString());
    l[3] = data.isValid() ? data.toString("dd/MM/yyyy HH:mm") : QString();
    l[4] = SemBrancosFinais(rs["DOCUMENTO"].toString());
    l[5] = SemBrancosFinais(rs["NUMERO"].toString());
    l[6] = SemBrancosFinais(rs[enviada ? "COPIAESC" : "PARA"].toString());
    l[7] = SemBrancosFinais(rs["COPIA"].toString());
    l[8] = anexo("ANEXO1");
    l[9] = anexo("ANEXO2");
    l[10] = data.isValid() ? data.toString("yyyyMMddHHmm") : QString();
    const char* guardadas[] = {"DE", "DENOME", "ASSUNTO", "DOCUMENTO", "NUMERO", "PARA",
                               "PARANOME", "COPIA", "COPIAESC", "ANEXO1", "ANEXO2"};
    for (int i = 0; i < 11; ++i) l[11 + i] = rs[guardadas[i]].toString();
    const db::Value efe = rs["DATAEFE"];
    l[22] = efe.isNull() ? QString("00000000000000") : efe.toDateTime().toString("ddMMyyyyHHmmss");
    return l;
}

ComandoSql SqlCorpoEmail(const QStringList& l) {
    ComandoSql r;
    r.sql = "SELECT RTRIM(MENSAGEM) AS OBSERVACAO FROM GRLAEVML WHERE DE = ? AND DENOME = ? AND ASSUNTO = ? AND "
            "DOCUMENTO = ? AND NUMERO = ? AND ";
    r.valores = {l.value(11), l.value(12), l.value(13), l.value(14), l.value(15)};
    if (l.value(22) == "00000000000000") {
        r.sql += "DATAEFE IS NULL";
    } else {
        r.sql += "DATAEFE = ?";
        r.valores.push_back(QDateTime::fromString(l.value(22), "ddMMyyyyHHmmss"));
    }
    r.sql += " AND PARA = ? AND PARANOME = ? AND COPIA = ? AND COPIAESC = ? AND ANEXO1 = ? AND ANEXO2 = ?";
    for (int i = 16; i <= 21; ++i) r.valores.push_back(l.value(i));
    return r;
}

QStringList TitulosGradeEmail(bool enviadas, bool recebidas) {
    if (enviadas && recebidas)
        return {"", "De/Para", "Assunto", "Enviado/Recebido em", "Documento", u("Número"), "Copia Oculta/Para",
                "Copia", "Anexo", "Anexo"};
    if (enviadas)
        return {"", "Para", "Assunto", "Enviado em", "Documento", u("Número"), "Copia Oculta", "Copia", "Anexo",
                "Anexo"};
    return {"", "De", "Assunto", "Recebido em", "Documento", u("Número"), "Para", "Copia", "Anexo", "Anexo"};
}

std::vector<reports::LinhaRelatorio> LinhasImpressasEmail(const QStringList& l) {
    std::vector<reports::LinhaRelatorio> linhas;
    bool vazia = true;
    for (int i = 0; i <= 7; ++i)
        if (!l.value(i).trimmed().isEmpty()) vazia = false;
    if (vazia) return linhas;
    auto linha = [&](const QString& texto, int reserva = 1) { linhas.push_back({texto, reserva, false}); };
    auto em = [](int coluna, const QString& texto) { return QString(coluna - 1, ' ') + texto; };
    const QString pessoa = l.value(1);
    linha(ui::ComporLinha({{1, l.value(0).left(2)}, {4, pessoa.left(70)}, {75, l.value(2).left(80)}}), 7);
    for (int i = 70; i < pessoa.size(); i += 70) linha(em(4, pessoa.mid(i, 70)));
    const QString segunda = l.value(6);
    linha(ui::ComporLinha({{12, segunda.left(125)}, {138, l.value(3)}}));
    if (segunda.size() > 125) linha(em(12, segunda.mid(125, 125)));
    const QString copia = l.value(7);
    if (!copia.trimmed().isEmpty()) {
        linha(em(1, "    COPIA  ") + copia.left(125));
        if (copia.size() > 125) linha(em(12, copia.mid(125, 125)));
    }
    if (!l.value(4).trimmed().isEmpty() || !l.value(5).trimmed().isEmpty())
        linha(em(12, "DOCUMENTO: " + l.value(4) + u(" NÚMERO: ") + l.value(5)));
    for (int i : {8, 9})
        if (!l.value(i).trimmed().isEmpty()) linha("    ANEXO  " + l.value(i).left(144));
    linha(QString());
    return linhas;
}

} // namespace zeko::mail
