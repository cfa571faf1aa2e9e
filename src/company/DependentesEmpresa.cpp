#include "company/DependentesEmpresa.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"

namespace zeko::company {

const std::vector<TabelaEmpresa>& TabelasExcluidasComEmpresa() {
    static const std::vector<TabelaEmpresa> t{
        {"PARAMMODDATAF", "CodigoEmp"}, {"TITULAR", "CodigoEmp"}, {"PARAMCONTABIL", "CodigoEmp"},
        {"Permissao", "CodigoEmp"}, {"USUARIO", "CodigoEmp"}, {"AutorizaMatr", "CodigoEmp"},
        {"PARAMIMPINT", "CodigoEmp"}, {"DocNumero", "CodigoEmp"}, {"TFCadastroPJPF", "CODIGOEMP"},
        {"TFCentroCusto", "CODIGOEMP"}, {"TFCtbLanc", "CODIGOEMP"}, {"TFCtbSaldo", "CODIGOEMP"},
        {"TFFinTitulo", "CODIGOEMP"}, {"TFPlanoContas", "CODIGOEMP"}};
    return t;
}

const std::vector<TabelaEmpresa>& TabelasQueRetemEmpresa() {
    static const std::vector<TabelaEmpresa> t{
        {"TransComis", "CodigoEmp"}, {"TABELAIR", "CodigoEmp"}, {"PERIODO", "CodigoEmp"},
        {"PERIODOATUAL", "CodigoEmp"}, {"PARAMGEC", "CodigoEmp"}, {"CCRegDemostra", "CODIGOEMP"},
        {"CCRegDemostraD", "CODIGOEMP"}, {"PLANO", "CODIGOEMP"}, {"PLANODETALHE", "CODIGOEMP"},
        {"CONTACONTABIL", "CODIGOEMP"}, {"CENTRODECUSTO", "CodigoEmp"}, {"CCRELATORIO", "CODIGOEMP"},
        {"CCRELATORIODET", "CODIGOEMP"}, {"CCORCAMENTO", "CODIGOEMP"}, {"CCSEGREGADA", "CODIGOEMP"},
        {"CONTAEQUIVALENTE", "CODIGOEMP"}, {"CONTARATEIO", "CODIGOEMP"}, {"Unidade", "CodigoEmp"},
        {"GRLAAPDT", "AAPDT_EMPRESA"}, {"LOTECONTABIL", "CODIGOEMP"}, {"LOTEDETALHE", "CODIGOEMP"},
        {"LOTEHISTORICO", "CODIGOEMP"}, {"SALDOCONTABIL", "CODIGOEMP"}, {"CONTA", "CODIGOEMP"},
        {"CTBALCON", "CODIGOEMP"}, {"HISTORICO", "CodigoEmp"}, {"Documento", "CodigoEmp"},
        {"PARAMTRIBEMP", "CodigoEmp"}, {"CCategoriaAplicacao", "CodigoEmp"}, {"CCTIPOEMPRESAVM", "CodigoEmp"},
        {"CCTIPOEMP", "CodigoEmp"}, {"CCFamiliaV", "CodigoEmp"}, {"CCFamiliaM", "CodigoEmp"},
        {"PARAMCONTAS", "CodigoEmp"}, {"PARAMCTBIMP", "CodigoEmp"}, {"CatEmpOrcamento", "CodigoEmp"},
        {"CategoriaOrcamento", "CodigoEmp"}, {"RateioDespesa", "CodigoEmp"}, {"RateioReceita", "CodigoEmp"},
        {"CategoriaGTR", "CodigoEmp"}, {"INFOCONTR", "CodigoEmp"}, {"InfoCobCFT", "CodigoEmp"},
        {"CPAAEMDF", "AEMDF_EMPRESA"}, {"GRLACPAG", "ACPAG_EMPRESA"}, {"Banco", "CodigoEmp"},
        {"Agencia", "CodigoEmp"}, {"ContaPadrao", "CodigoEmp"}, {"Carteira", "CodigoEmp"},
        {"FormaPagamento", "CodigoEmp"}, {"INSTRUCAO", "CodigoEmp"}, {"MovimentoBanco", "CodigoEmp"},
        {"PARAMRECR", "CodigoEmp"}, {"PARAMPAGP", "CodigoEmp"}, {"DocumentoP", "CodigoEmp"},
        {"ParcelaP", "CodigoEmp"}, {"DocumentoR", "CodigoEmp"}, {"ParcelaR", "CodigoEmp"},
        {"APLICACAOR", "CodigoEmp"}, {"CtbParcelaP", "CodigoEmp"}, {"CtbParcelaR", "CodigoEmp"},
        {"CtbDocumentoP", "CodigoEmp"}, {"CtbDocumentoR", "CodigoEmp"}, {"RETORNOD", "CodigoEmp"},
        {"DOCAGRUPADOR", "CodigoEmp"}, {"DOCAGRUPADOP", "CodigoEmp"}, {"PAPCBANCOADT", "CodigoEmp"},
        {"PARCBANCOADT", "CodigoEmp"}, {"ParamCRBIXML", "CodigoEmp"}, {"ParamPAGIXML", "CodigoEmp"},
        {"TipoNotaF", "CodigoEmp"}, {"CCOMPCUSTO", "CODIGOEMP"}, {"DocPNFSE", "CodigoEmp"},
        {"TERMOABERTURA", "CodigoEmp"}, {"TFRelPContasRef", "CODIGOEMP"}, {"TipoPagamento", "CodigoEmp"},
        {"EspDocto", "CodigoEmp"}, {"OCORREMESSA", "CodigoEmp"}, {"OCORREMESSAP", "CodigoEmp"},
        {"OCORRETORNO", "CodigoEmp"}, {"REJEICAO", "CodigoEmp"}, {"REJEICAOP", "CodigoEmp"}, {"MOTIVO", "CodigoEmp"},
        {"PARAMCHEQUE", "CodigoEmp"}, {"PARAMBANBOL", "CodigoEmp"}, {"CONTACCARTEIRA", "CODIGOEMP"},
        {"ParamCRBTrn", "CodigoEmp"}, {"BORDERO", "CodigoEmp"}, {"CREDITOCONTA", "CodigoEmp"},
        {"CHEQUE", "CodigoEmp"}, {"REMESSAP", "CodigoEmp"}, {"LayOut", "CodigoEmp"}, {"LayoutEx", "CodigoEmp"},
        {"LayoutDetEx", "CodigoEmp"}, {"LayoutDDA", "CodigoEmp"}, {"LayoutNFS", "CodigoEmp"},
        {"BancoDDA", "CodigoEmp"}, {"CarteiraDDA", "CodigoEmp"}, {"CODMOVDDA", "CodigoEmp"},
        {"CODSITDDA", "CodigoEmp"}, {"HISTORICOEXT", "CodigoEmp"}, {"Feriado", "CodigoEmp"},
        {"ParamBanWS", "CodigoEmp"}, {"BancoParticipante", "CodigoEmp"}, {"DocEsp", "CodigoEmp"},
        {"AplicacaoCatDoc", "CodigoEmp"}, {"AplicacaoCategoria", "CodigoEmp"}, {"TEMPRESACategoria", "CodigoEmp"},
        {"PARAMPAGPAUT", "CodigoEmp"}, {"PARAMPAGCHQ", "CodigoEmp"}, {"PARAMPAGIMP", "CodigoEmp"},
        {"DOCIMPOSTOP", "CodigoEmp"}, {"PARAMCRB", "CodigoEmp"}, {"ParamCRBXML", "CodigoEmp"},
        {"ParamCRBAPI", "CodigoEmp"}, {"ParamEmailNFS", "CodigoEmp"}, {"ParamCRBObs", "CodigoEmp"},
        {"ADMANRTR", "ANRTR_EMPRESA"}, {"APLICACAOP", "CodigoEmp"}, {"APONTAMENTO", "CodigoEmp"},
        {"AplicacaoORCAMENTO", "CodigoEmp"}, {"CADBENS", "CODIGOEMP"}, {"CADEVENTOS", "CodigoEmp"},
        {"CONTARATATV", "CODIGOEMP"}, {"CPRACCTR", "ACCTR_EMPRESA"}, {"CPRAPAAP", "APAAP_EMPRESA"},
        {"CREAEMDF", "AEMDF_EMPRESA"}, {"CSTADCIT", "ADCIT_EMPRESA"}, {"CSTATCTR", "ATCTR_EMPRESA"},
        {"CSTAplicacao", "CodigoEmp"}, {"CTBALCHI", "EMPRESA"}, {"CTBALCNF", "EMPRESA"}, {"CTBALCRE", "EMPRESA"},
        {"CTBALCTR", "EMPRESA"}, {"CTBDOCUMENTOPVM", "CODIGOEMP"}, {"CTBDOCUMENTORVM", "CODIGOEMP"},
        {"CTBMOVIMENTOBANCO", "CODIGOEMP"}, {"CTBMOVIMENTOBANCOVM", "CODIGOEMP"}, {"CTBMOVIMENTOBENS", "CODIGOEMP"},
        {"DIARIO", "CODIGOEMP"}, {"DIVERGEP", "CodigoEmp"}, {"DIVERGER", "CodigoEmp"},
        {"DocCanceladoP", "CodigoEmp"}, {"EVENTOEMCOB", "CodigoEmp"}, {"GRLAPCST", "EMPRESA"},
        {"GRLAPCTI", "EMPRESA"}, {"GRLASBCT", "EMPRESA"}, {"LOTEIMPORTADO", "CODIGOEMP"},
        {"LVFARICD", "ARICD_EMPRESA"}, {"MOVIMENTOBENS", "CODIGOEMP"}, {"MOVIMENTOCOMIS", "CodigoEmp"},
        {"PARAMATIVO", "CODIGOEMP"}, {"PARAMCRBDEV", "CodigoEmp"}, {"PARAMCRBIMP", "CodigoEmp"},
        {"PARAMCRBREC", "CodigoEmp"}, {"PARAMCTB", "CODIGOEMP"}, {"PARAMDIRFEMP", "CodigoEmp"},
        {"ParamCRBTrnAnterior", "CodigoEmp"}, {"SALDOAPLICACAO", "CodigoEmp"}, {"SALDOCENTROC", "CodigoEmp"},
        {"TRANSATIVO", "CODIGOEMP"}, {"TRANSFBENS", "CodigoEmp"}, {"VIEWCOMPCUSTO", "CODIGOEMP"},
        {"VNDANFTR", "ANFTR_EMPRESA"}, {"VNDAVITM", "AVITM_EMPRESA"}, {"TFRegEspecifico", "CODIGOEMP"},
        {"TFRegEspecificoD", "CODIGOEMP"}, {"TFRegEspCusto", "CODIGOEMP"}, {"TFRegEspCustoD", "CODIGOEMP"},
        {"MOVBTRANSF", "CODIGOEMPORI"}, {"MOVBTRANSF", "CODIGOEMPDES"}, {"ParamCRBTrn", "CodigoEmpDest"}};
    return t;
}

const std::vector<TabelaEmpresa>& TabelasQueSobrevivemEmpresa() {
    static const std::vector<TabelaEmpresa> t{
        {"LOGEMPRESA", "CodigoEmp"}, {"LOGCONTABIL", "CodigoEmp"}, {"LOGTABZEKO", "CodigoEmp"},
        {"LogContrato", "CodigoEmp"}, {"LogCredito", "CodigoEmp"}, {"LOGALOGI", "ALOGI_EMPRESA"},
        {"AUDAEMPR", "CodigoEmp"}, {"DOCBLOQUEIO", "CODIGOEMP"}};
    return t;
}

QStringList RegistrosQueRetemEmpresa(const QString& codigo) {
    QStringList tabelas;
    for (const TabelaEmpresa& t : TabelasQueRetemEmpresa()) {
        const QString nome = QString::fromLatin1(t.tabela);
        if (tabelas.contains(nome)) continue;
        if (!banco()
                 .snapshot(QString("SELECT 1 FROM %1 WHERE %2 = ?").arg(nome, QLatin1String(t.coluna)), {codigo})
                 .eof())
            tabelas << nome;
    }
    return tabelas;
}

} // namespace zeko::company
