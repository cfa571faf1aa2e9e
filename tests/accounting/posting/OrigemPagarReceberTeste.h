#pragma once
// The registers that the payables and receivables postings read, and a look at
// what a posting wrote.
#include "accounting/common/ContabilFixture.h"

#include "accounting/posting/OrigensContabilizacao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::test {

class OrigemPagarReceberFixture : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        // Document codes are stored at their width, as the modules write them.
        sql("INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) VALUES ('01', '010', 'COMPRA DE MATERIAL'), "
            "('01', '012', 'PAGAMENTO'), ('01', '020', 'IRRF RETIDO'), ('01', '030', 'DESCONTO OBTIDO'), "
            "('01', '040', 'VARIACAO CAMBIAL')");
        sql("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Codigohist, Contabiliza) VALUES "
            "('01', 'NF        ', 'NOTA', '010', 'S'), ('01', 'DP        ', 'DUPLICATA', '010', 'S'), "
            "('01', 'CH        ', 'CHEQUE', '012', 'S'), ('01', 'XX        ', 'OUTRO', '010', 'N')");
        sql("INSERT INTO Categoria (Codigo, Nome, ContaContabil, PermAdiant) VALUES "
            "('01', 'MATERIAL', '4110100001', 'N'), ('02', 'ADIANTAMENTO', '1130900001', 'S')");
        sql("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CONTA) VALUES ('F', '00001', '2110100001'), "
            "('C', '00002', '1120100002')");
        estado.empresa = "01";
        estado.plano = "001";
        estado.moedaPlano = "R$";
        estado.dataExecucao = "20240401";
        estado.fimJanela = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
        estado.proximoNumero = 1;
    }

    // Quotations of a currency: "YYYYMMDD" and value.
    void cotacao(const QString& moeda, const QString& data, const char* valor) {
        sql("INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES (?, ?, ?)",
            {moeda, data, *Money::parse(valor)});
    }

    // The rows of a query, fields joined by "|" and rows by newlines.
    QString consulta(const QString& q, const db::Params& p = {}) {
        QStringList rows;
        for (db::Recordset rs = banco().snapshot(q, p); !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < rs.fieldCount(); ++i) f << rs.field(i).toString();
            rows << f.join("|");
        }
        return rows.join("\n");
    }
    // The entries written, one a line: number, account, side, amount, document,
    // number, entry date, party, unit, application.
    QString lancamentos(const QString& de = "0000000001") {
        return consulta("SELECT NRO_LANC_CONTABIL, RTRIM(CONTA_CONTABIL), FLAG_DEB_CRED, " +
                            test::DuasCasasSql(banco(), "VALOR_LANC_CONT") + ", RTRIM(DOCUMENTO_CONTABIL), RTRIM(NRO_DOC_CONTABIL), "
                                                                             "DATA_CAD_LANC, TIPO_EMPRESA || COD_EMPRESA, RTRIM(CODIGOUNIDADE), RTRIM(APLICACAO) "
                                                                             "FROM CTBALCON WHERE NRO_LANC_CONTABIL >= ? ORDER BY NRO_LANC_CONTABIL",
                        {de});
    }
    // Debits less credits per source document, through the entries' markers.
    QString saldos(const QString& marcadores) {
        return consulta("SELECT RTRIM(M.NUMERO) || ' ' || " +
                        test::DuasCasasSql(banco(), "SUM(CASE C.FLAG_DEB_CRED WHEN 'D' THEN C.VALOR_LANC_CONT ELSE "
                                                    "-C.VALOR_LANC_CONT END)") +
                        " FROM CTBALCON C, " +
                        marcadores + " M WHERE M.NRO_LANC_CONTABIL = C.NRO_LANC_CONTABIL "
                                     "GROUP BY RTRIM(M.NUMERO) ORDER BY 1");
    }
    QString historico(const QString& numero) {
        return consulta("SELECT LN_LANC_CONTABIL || '[' || HIST_LANC_CONTABIL || ']' FROM CTBALCHI "
                        "WHERE NRO_LANC_CONTABIL = ? ORDER BY LN_LANC_CONTABIL",
                        {numero});
    }
    int linhasDe(const QString& tabela) { return um("SELECT COUNT(*) FROM " + tabela).toInt(); }

    accounting::EstadoContabilizacao estado;
};

} // namespace zeko::test
