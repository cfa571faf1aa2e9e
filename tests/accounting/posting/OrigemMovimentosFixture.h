#pragma once
// The posting state of a run and what the origin tests read back: the entries
// of a run as "number|account|side|amount|date|unit|party", their history
// lines and markers.
#include "accounting/common/ContabilFixture.h"

#include "accounting/posting/OrigensContabilizacao.h"
#include "platform/db/Recordset.h"

namespace zeko::test {

class OrigemMovimentosFixture : public ContabilFixture {
protected:
    void SetUp() override {
        ContabilFixture::SetUp();
        sessao().EmpresaMoeda = "R$";
        sessao().EmpresaTipoCFT = "O";
        sessao().EmpresaCodigoCFT = "00099";
        estado.empresa = "01";
        estado.plano = "001";
        estado.moedaPlano = "R$";
        estado.dataExecucao = "20240405";
        estado.proximoNumero = 1;
    }
    // One run of the origin up to the final date, as the posting run drives it.
    accounting::ResultadoOrigem executa(const QString& origem, const QDate& fim) {
        estado.origem = origem;
        estado.fimJanela = QDateTime(fim, QTime(23, 59, 59));
        const accounting::SelecaoContabilizacao sel = accounting::SelecaoOrigem(estado);
        db::Recordset rs = banco().snapshot(sel.sql, sel.params);
        db::Transaction t(banco());
        const accounting::ResultadoOrigem r = accounting::ContabilizaOrigem(estado, rs);
        t.commit();
        return r;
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
    QString lancamentos(const QString& origem) {
        return consulta("SELECT CAST(NRO_LANC_CONTABIL AS INTEGER), RTRIM(CONTA_CONTABIL), FLAG_DEB_CRED, " +
                            test::DuasCasasSql(banco(), "VALOR_LANC_CONT") + ", DATA_CAD_LANC, RTRIM(CODIGOUNIDADE), "
                                                                             "TIPO_EMPRESA || COD_EMPRESA FROM CTBALCON WHERE ORIGEM_LANC_CONT = ? ORDER BY 1",
                        {origem});
    }
    QString historico(int numero) {
        return consulta("SELECT HIST_LANC_CONTABIL FROM CTBALCHI WHERE NRO_LANC_CONTABIL = ? ORDER BY "
                        "LN_LANC_CONTABIL",
                        {accounting::NumeroLancamento(numero)});
    }
    // Debits less credits per document and number of the origin's entries;
    // empty when every source transaction balances.
    QString desequilibrios(const QString& origem) {
        const QString saldo = "SUM(CASE FLAG_DEB_CRED WHEN 'D' THEN VALOR_LANC_CONT ELSE -VALOR_LANC_CONT END)";
        return consulta("SELECT DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL, DATA_CAD_LANC, " + saldo +
                            " AS S FROM CTBALCON WHERE ORIGEM_LANC_CONT = ? GROUP BY 1, 2, 3 HAVING " + saldo + " <> 0",
                        {origem});
    }
    void cotacao(const QString& moeda, const QString& data, const char* valor) {
        sql("INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES (?, ?, ?)",
            {moeda, data, *Money::parse(valor)});
    }

    accounting::EstadoContabilizacao estado;
};

} // namespace zeko::test
