#include "accounting/posting/OrigensContabilizacao.h"

namespace zeko::accounting {

SelecaoContabilizacao SelecaoOrigem(const EstadoContabilizacao& e) {
    const QString& o = e.origem;
    if (o == "PM" || o == "RM") return SelecaoRegistros(e);
    if (o == "CP" || o == "CR") return SelecaoLiquidacoes(e);
    if (o == "PV" || o == "RV") return SelecaoVariacaoDocumentos(e);
    if (o == "MB") return SelecaoMovimentosBanco(e);
    if (o == "MV") return SelecaoVariacaoBanco(e);
    if (o == "AT") return SelecaoAtivoFixo(e);
    return {};
}

ResultadoOrigem ContabilizaOrigem(EstadoContabilizacao& e, db::Recordset& selecao) {
    const QString& o = e.origem;
    if (o == "PM") return e.pagarNoRegistro ? ContabilizaRegistrosImpostos(e, selecao) : ContabilizaRegistros(e, selecao);
    if (o == "RM")
        return e.receberNoRegistro ? ContabilizaRegistrosImpostos(e, selecao) : ContabilizaRegistros(e, selecao);
    if (o == "CP") return ContabilizaLiquidacoes(e, selecao, e.pagarNoPagamento);
    if (o == "CR") return ContabilizaLiquidacoes(e, selecao, e.receberNoRecebimento);
    if (o == "PV" || o == "RV") return ContabilizaVariacaoDocumentos(e, selecao);
    if (o == "MB") return ContabilizaMovimentosBanco(e, selecao);
    if (o == "MV") return ContabilizaVariacaoBanco(e, selecao);
    if (o == "AT") return ContabilizaAtivoFixo(e, selecao);
    return ContabilizaArquivoOutros(e);
}

} // namespace zeko::accounting
