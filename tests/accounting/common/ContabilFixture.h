#pragma once
// The session fixture with company "01" and user "ANA", and builders of
// accounting rows.
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/SessaoTeste.h"

namespace zeko::test {

class ContabilFixture : public SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        sessao().UsuarioMatricula = "ANA";
    }
    void sql(const QString& s, const db::Params& p = {}) { banco().execute(s, p); }
    // A trigger written as the embedded database takes it (a failure injected
    // with RAISE), created in the database's own form.
    void gatilho(const QString& ddl) { banco().executeScript(ddl); }
    QString um(const QString& s, const db::Params& p = {}) {
        db::Recordset rs = banco().snapshot(s, p);
        return rs.eof() ? QString("<none>") : rs.field(0).toString();
    }
    void conta(const QString& codigo, const QString& grau, const QString& reduzido, const QDate& data = {2024, 1, 1}) {
        sql("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, CODIGOREDUZIDO, "
            "DATAATUAL) VALUES ('01', '001', ?, 'CONTA', ?, ?, ?)",
            {codigo, grau, reduzido, data});
    }
    void lote(const QString& lote, const QString& processado, const QString& empresa = "01") {
        sql("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO) VALUES (?, '001', ?, ?)",
            {empresa, lote, processado});
    }
    void linha(const QString& lote, int n, const QDate& data, const QString& conta, const char* valor,
               const QString& sinal, const QString& empresa = "01") {
        sql("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, DATALANCAMENTO, "
            "VALOR, SINAL) VALUES (?, '001', ?, ?, ?, ?, ?, ?)",
            {empresa, lote, QString::number(n).rightJustified(5, '0'), conta, data, *Money::parse(valor), sinal});
    }

    // The names the accounting tests use for the fixture's database and boxes.
    TestDb& tdb = db_;
    ui::ScriptedMessages& msgs = msgs_;
};

} // namespace zeko::test
