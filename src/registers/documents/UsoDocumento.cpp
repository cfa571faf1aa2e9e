#include "registers/documents/UsoDocumento.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace zeko::registers {
namespace {

using Referencias = std::vector<std::pair<const char*, const char*>>; // table, column

const Referencias& Uso() {
    static const Referencias r{
        {"ParcelaP", "CodigoDocumento"}, {"ParcelaP", "DoctoRecebimento"}, {"ParcelaR", "CodigoDocumento"}, {"ParcelaR", "DoctoRecebimento"}, {"MovimentoBanco", "CodigoDocumento"}, {"DIVERGEP", "CodigoDocumento"}, {"DIVERGEP", "DOCREF"}, {"DIVERGER", "CodigoDocumento"}, {"DIVERGER", "DOCREF"}, {"DocCanceladoP", "CodigoDocumento"}};
    return r;
}

const Referencias& SoExclusao() {
    static const Referencias r{{"DocumentoP", "CodigoDocumento"}, {"DocumentoR", "CodigoDocumento"}, {"MOVIMENTOCOMIS", "CodigoDocumento"}, {"LoteDetalhe", "CodigoDocumento"}, {"CTBALCON", "DOCUMENTO_CONTABIL"}, {"HISTORICOEXT", "CodigoDocumento"}, {"DocPNFSE", "Documento"}};
    return r;
}

// One row saying whether any of the tests finds a row.
bool Existe(const QStringList& testes, const db::Params& valores) {
    const db::Recordset rs = banco().snapshot(
        "SELECT CASE WHEN " + testes.join(" OR ") + " THEN 1 ELSE 0 END AS NUMREG FROM DUAL", valores);
    return !rs.eof() && rs["NUMREG"].toInt() > 0;
}

bool Nomeado(const std::vector<const Referencias*>& listas, const QString& empresa, const QString& codigo) {
    QStringList testes;
    db::Params valores;
    for (const Referencias* l : listas)
        for (const auto& [tabela, coluna] : *l) {
            testes << QString("EXISTS (SELECT 1 FROM %1 WHERE CodigoEmp = ? AND %2 = ?)").arg(tabela, coluna);
            valores.push_back(empresa);
            valores.push_back(codigo);
        }
    return Existe(testes, valores);
}

} // namespace

bool DocumentoEmUso(const QString& empresa, const QString& codigo) { return Nomeado({&Uso()}, empresa, codigo); }

bool DocumentoContabilizado(const QString& empresa, const QString& codigo) {
    return Existe({"EXISTS (SELECT 1 FROM CTBALCON WHERE CODIGOEMP = ? AND DOCUMENTO_CONTABIL = ? "
                   "AND ORIGEM_LANC_CONT IN ('PM', 'RM', 'CR', 'CP', 'MB'))"},
                  {empresa, codigo});
}

bool DocumentoReferenciado(const QString& empresa, const QString& codigo) {
    return Nomeado({&Uso(), &SoExclusao()}, empresa, codigo);
}

} // namespace zeko::registers
