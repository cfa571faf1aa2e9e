#include "accounting/queries/LeitorDiario.h"

#include "accounting/queries/FormatoConsulta.h"
#include "common/Formatacao.h"
#include "platform/db/Database.h"

namespace zeko::accounting {

QStringList TitulosDiario() {
    return {"Data", "Cod. Conta", "Documento", QString::fromUtf8("Número"), QString::fromUtf8("Histórico"),
            QString::fromUtf8("Débito"), QString::fromUtf8("Crédito")};
}

std::vector<QStringList> LeDiario(db::Database& banco, const CriteriosDiario& c) {
    QString sql = "SELECT D.DATALANCAMENTO AS DATALAN, D.CODIGOCONTA AS CODCONTA, D.CODIGODOCUMENTO AS CODDOC, "
                  "D.NUMERODOCUMENTO AS DOCUMENTO, H.HISTORICO AS HISTORICO, D.VALOR AS VALORLAN, "
                  "D.CODIGOLOTE AS CODLOTE, D.LINHALOTE AS LINLOTE, D.SINAL AS SINAL "
                  "FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP "
                  "AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE "
                  "WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? ";
    db::Params p{c.empresa, c.plano};
    if (c.inicio.isValid()) {
        sql += "AND D.DATALANCAMENTO >= ? ";
        p.push_back(c.inicio);
    }
    if (c.fim.isValid()) {
        sql += "AND D.DATALANCAMENTO < ? ";
        p.push_back(c.fim.addDays(1));
    }
    sql += "ORDER BY D.CODIGOEMP, D.CODIGOPLANO, D.DATALANCAMENTO, D.CODIGOCONTA, D.CODIGOLOTE, D.LINHALOTE, "
           "H.LINHAHISTORICO";
    db::Recordset rs = banco.snapshot(sql, p);

    std::vector<QStringList> linhas;
    linhas.reserve(size_t(rs.recordCount()) * 2);
    Money diaD, diaC, mesD, mesC;
    QString loteLinha;
    bool primeiro = true;
    // Each row's date is read once.
    auto dataDaLinha = [&rs] { return rs.eof() ? QDate() : rs["DATALAN"].toDate(); };
    QDate data = dataDaLinha();
    while (!rs.eof()) {
        const QDate dia = data;
        const QString diaTexto = FormataData(dia);
        while (!rs.eof() && data == dia) {
            const QString chave = rs["CODLOTE"].toString() + '|' + rs["LINLOTE"].toString();
            const QString historico = rs["HISTORICO"].isNull() ? SemHistorico : rs["HISTORICO"].toString();
            if (primeiro || chave != loteLinha) {
                primeiro = false;
                loteLinha = chave;
                const Money v = rs["VALORLAN"].toMoney();
                const bool debito = EhDebito(rs["SINAL"].toString());
                const Money d = debito ? v : Money(), cr = debito ? Money() : v;
                diaD += d, diaC += cr, mesD += d, mesC += cr;
                linhas.push_back({diaTexto, FormataContaMascara(rs["CODCONTA"].toString()), rs["CODDOC"].toString(),
                                  rs["DOCUMENTO"].toString(), historico, FormataValor(d), FormataValor(cr)});
            } else {
                linhas.push_back({"", "", "", "", historico, "", ""});
            }
            rs.moveNext();
            data = dataDaLinha();
        }
        linhas.push_back({"", "", "", "", "Total do Dia " + diaTexto, FormataValor(diaD), FormataValor(diaC)});
        diaD = diaC = Money();
        const bool fimDoMes = rs.eof() || data.month() != dia.month() || data.year() != dia.year();
        if (fimDoMes) {
            linhas.push_back({"", "", "", "", QString::fromUtf8("Total do Mês de ") + MesAno(dia), FormataValor(mesD),
                              FormataValor(mesC)});
            mesD = mesC = Money();
        }
        linhas.push_back({"", "", "", "", "", "", ""});
    }
    return linhas;
}

} // namespace zeko::accounting
