#include "registers/documents/UsoDocumento.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::registers {
namespace {

using Referencias = std::vector<TabelaDocumento>;

// The records that lock the document's sign: the first of the kept ones.
const Referencias& Uso() {
    static const Referencias r{
        {"ParcelaP", "CodigoEmp", "CodigoDocumento"}, {"ParcelaP", "CodigoEmp", "DoctoRecebimento"}, {"ParcelaR", "CodigoEmp", "CodigoDocumento"}, {"ParcelaR", "CodigoEmp", "DoctoRecebimento"}, {"MovimentoBanco", "CodigoEmp", "CodigoDocumento"}, {"DIVERGEP", "CodigoEmp", "CodigoDocumento"}, {"DIVERGEP", "CodigoEmp", "DOCREF"}, {"DIVERGER", "CodigoEmp", "CodigoDocumento"}, {"DIVERGER", "CodigoEmp", "DOCREF"}, {"DocCanceladoP", "CodigoEmp", "CodigoDocumento"}};
    return r;
}

// One row saying whether any of the tests finds a row.
bool Existe(const QStringList& testes, const db::Params& valores) {
    const db::Recordset rs = banco().snapshot(
        "SELECT CASE WHEN " + testes.join(" OR ") + " THEN 1 ELSE 0 END AS NUMREG FROM DUAL", valores);
    return !rs.eof() && rs["NUMREG"].toInt() > 0;
}

QString teste(const TabelaDocumento& t) {
    return QString("EXISTS (SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ?)").arg(t.tabela, t.empresa, t.coluna);
}

} // namespace

const std::vector<TabelaDocumento>& TabelasExcluidasComDocumento() {
    static const Referencias r{{"DocEsp", "CodigoEmp", "CodigoDocumento"},
                               {"AplicacaoCatDoc", "CodigoEmp", "CodigoDocumento"}};
    return r;
}

const std::vector<TabelaDocumento>& TabelasQueRetemDocumento() {
    static const Referencias r = [] {
        Referencias l = Uso();
        const Referencias mais{
            {"DocumentoP", "CodigoEmp", "CodigoDocumento"},
            {"DocumentoP", "CodigoEmp", "DOCREF"},
            {"DocumentoR", "CodigoEmp", "CodigoDocumento"},
            {"DocumentoR", "CodigoEmp", "DOCREF"},
            {"MOVIMENTOCOMIS", "CodigoEmp", "CodigoDocumento"},
            {"LoteDetalhe", "CodigoEmp", "CodigoDocumento"},
            {"CTBALCON", "CODIGOEMP", "DOCUMENTO_CONTABIL"},
            {"HISTORICOEXT", "CodigoEmp", "CodigoDocumento"},
            {"DocPNFSE", "CodigoEmp", "Documento"},
            {"APLICACAOP", "CodigoEmp", "CodigoDocumento"},
            {"APLICACAOR", "CodigoEmp", "CodigoDocumento"},
            {"BORDERO", "CodigoEmp", "CodigoDocumento"},
            {"CHEQUE", "CodigoEmp", "CodigoDocumento"},
            {"CREDITOCONTA", "CodigoEmp", "CodigoDocumento"},
            {"CTBDOCUMENTOP", "CODIGOEMP", "CODIGODOCUMENTO"},
            {"CTBDOCUMENTOPVM", "CODIGOEMP", "CODIGODOCUMENTO"},
            {"CTBDOCUMENTOR", "CODIGOEMP", "CODIGODOCUMENTO"},
            {"CTBDOCUMENTORVM", "CODIGOEMP", "CODIGODOCUMENTO"},
            {"CTBMOVIMENTOBANCO", "CODIGOEMP", "CODIGODOCUMENTO"},
            {"CTBPARCELAP", "CODIGOEMP", "CODIGODOCUMENTO"},
            {"CTBPARCELAR", "CODIGOEMP", "CODIGODOCUMENTO"},
            {"DOCAGRUPADOP", "CodigoEmp", "CodigoDocumento"},
            {"DOCAGRUPADOP", "CodigoEmp", "CodigoDocumentoR"},
            {"DOCAGRUPADOR", "CodigoEmp", "CodigoDocumento"},
            {"DOCAGRUPADOR", "CodigoEmp", "CodigoDocumentoR"},
            {"INFOCONTR", "CodigoEmp", "CodigoDocumento"},
            {"MOVBTRANSF", "CODIGOEMPORI", "DocumentoORI"},
            {"MOVBTRANSF", "CODIGOEMPDES", "DocumentoDES"},
            {"PAPCBANCOADT", "CodigoEmp", "CodigoDocumento"},
            {"PARCBANCOADT", "CodigoEmp", "CodigoDocumento"},
            {"REMESSAP", "CodigoEmp", "CodigoDocumento"},
            {"RETORNOD", "CodigoEmp", "ECodigoDocumento"},
            // The parameters that name the type for the other modules' documents.
            {"PARAMCRBDEV", "CodigoEmp", "CodigoDocumento"},
            {"PARAMCRBDEV", "CodigoEmp", "DoctoDevolucao"},
            {"ParamCRBIXML", "CodigoEmp", "CodigoDocumento"},
            {"ParamCRBIXML", "CodigoEmp", "CodigoDocumento1"},
            {"ParamCRBTrn", "CodigoEmp", "CodigoDocumento"},
            {"ParamCRBTrn", "CodigoEmp", "DoctoRecebimento"},
            {"PARAMPAGCHQ", "CodigoEmp", "CodigoDocumento"},
            {"ParamPAGIXML", "CodigoEmp", "CodigoDocumento"},
            {"ParamPAGIXML", "CodigoEmp", "CodigoDocumento1"},
            {"ParamPAGIXML", "CodigoEmp", "CodigoDocumento2"},
            {"ParamPAGIXML", "CodigoEmp", "CodigoDocumento3"},
            {"ParamPAGIXML", "CodigoEmp", "CodigoDocumento4"},
            {"TipoNotaF", "CodigoEmp", "CodigoDocumento"},
        };
        l.insert(l.end(), mais.begin(), mais.end());
        return l;
    }();
    return r;
}

const std::vector<TabelaDocumento>& TabelasQueSobrevivemDocumento() {
    // No company column: a queued e-mail's document and a party's follow-up note (a free text of 80).
    static const Referencias r{{"GRLAEVML", "", "Documento"}, {"HISTCOBRANCA", "", "Documento"}};
    return r;
}

bool DocumentoEmUso(const QString& empresa, const QString& codigo) {
    QStringList testes;
    db::Params valores;
    for (const TabelaDocumento& t : Uso()) {
        testes << teste(t);
        valores.push_back(empresa);
        valores.push_back(codigo);
    }
    return Existe(testes, valores);
}

bool DocumentoContabilizado(const QString& empresa, const QString& codigo) {
    return Existe({"EXISTS (SELECT 1 FROM CTBALCON WHERE CODIGOEMP = ? AND DOCUMENTO_CONTABIL = ? "
                   "AND ORIGEM_LANC_CONT IN ('PM', 'RM', 'CR', 'CP', 'MB'))"},
                  {empresa, codigo});
}

QStringList RegistrosQueRetemDocumento(const QString& empresa, const QString& codigo) {
    QStringList tabelas;
    for (const TabelaDocumento& t : TabelasQueRetemDocumento()) {
        const QString nome = QString::fromLatin1(t.tabela);
        if (!tabelas.contains(nome) && Existe({teste(t)}, {empresa, codigo})) tabelas << nome;
    }
    return tabelas;
}

bool DocumentoReferenciado(const QString& empresa, const QString& codigo) {
    return !RegistrosQueRetemDocumento(empresa, codigo).isEmpty();
}

void ExcluiDependentesDocumento(db::Database& db, const QString& empresa, const QString& codigo) {
    for (const TabelaDocumento& t : TabelasExcluidasComDocumento())
        db.execute(QString("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(t.tabela, t.empresa, t.coluna), {empresa, codigo});
}

} // namespace zeko::registers
