#include "common/reports/ParametrosRelatorios.h"

#include <stdexcept>

namespace zeko::reports {
namespace {

struct Linha {
    const char* janela;
    const char* legenda;
    int orientacao;
    double fonte;
    int bloco;
    double divisor;
    const char* rotulo;
    int colRotulo, colNumero;
    bool paginaInicial;
    int colRotuloData, colData;
    const char* formatoData;
    int carga;
    bool interrupcao, semRegistros, sistema, tracos, negrito;
};

const char* const Pagina = "PÁGINA :";
const char* const Folha = "FOLHA :";
const char* const FolhaJunto = "FOLHA:";
const char* const ComHora = "dd/MM/yyyy HH:mm";
const char* const SemHora = "dd/MM/yyyy";

// The batch check charges 13 lines for its analytic header; its synthetic one
// changes the charge to 12 before printing.
const Linha Tabela[] = {
    {"frmRelCTBPla", "7.4.1- Conferência do Plano", 1, 7, 131, 1.2, Pagina, 115, 127, true, 109, 116, ComHora, 14,
     true, false, false, false, false},
    {"frmRelCTBLot", "7.4.2- Conferência do Lote", 2, 8, 155, 2, Pagina, 139, 151, false, 133, 140, ComHora, 13, true,
     true, false, false, true},
    {"frmRelCTBRau", "7.4.3.1- Razão Auxiliar (Imp.)", 2, 8, 134, 2, Pagina, 118, 130, false, 112, 119, ComHora, 11,
     false, false, false, false, false},
    {"frmRelCTBRap", "7.4.3.2- Razão (Param. Diversos)", 1, 7, 126, 2, Folha, 109, 121, false, 110, 117, SemHora, 13,
     true, true, true, true, false},
    {"frmRelCTBRaz", "7.4.3.3- Razão", 1, 7, 131, 1.2, Folha, 114, 126, true, 115, 122, SemHora, 6, true, false, true,
     false, false},
    {"frmRelCTBBaP", "7.4.3.4- Balancete de Verificação", 1, 7, 130, 2, Folha, 113, 125, true, 114, 121, SemHora, 9,
     true, false, true, false, false},
    {"frmRelCTBBal", "7.4.3.5- Balancete", 1, 7, 130, 2, Folha, 113, 125, true, 114, 121, SemHora, 8, true, false,
     true, false, false},
    {"frmRelCTBBalPa", "7.4.5- Balanço Patrimonial", 1, 7, 130, 2, Folha, 113, 125, true, 114, 121, SemHora, 8, true,
     false, true, false, false},
    {"frmRelCTBAnc", "7.4.4- Balanço", 1, 10, 85, 2, FolhaJunto, 71, 79, true, 69, 75, SemHora, 9, true, false, true,
     false, false},
    {"frmConCTBDem", "7.3.8- Consulta Demonstrativos  (Cons. Específica)", 2, 8, 155, 2, Pagina, 139, 151, false, 133,
     140, ComHora, 8, false, false, false, false, false},
    {"frmConCTBETr", "7.3.6- Consulta Tributação sobre Receitas", 2, 8, 155, 2, Pagina, 139, 151, false, 133, 140,
     ComHora, 10, false, false, false, false, false},
    {"frmConCTBOrc", "7.3.7- Consulta Orçamento Contábil", 2, 8, 155, 2, Pagina, 139, 151, false, 133, 140, ComHora,
     11, false, false, false, false, false},
};

std::vector<RelatorioImpresso> monta() {
    std::vector<RelatorioImpresso> r;
    for (const Linha& l : Tabela) {
        ParametrosRelatorio p;
        p.orientacao = l.orientacao;
        p.tamanhoFonte = l.fonte;
        p.larguraBloco = l.bloco;
        p.divisorDeslocamento = l.divisor;
        p.rotuloPagina = QString::fromUtf8(l.rotulo);
        p.colunaRotuloPagina = l.colRotulo;
        p.colunaNumeroPagina = l.colNumero;
        p.colunaRotuloData = l.colRotuloData;
        p.colunaData = l.colData;
        p.formatoData = l.formatoData;
        p.cargaCabecalho = l.carga;
        p.linhaInterrupcao = l.interrupcao;
        p.semRegistros = l.semRegistros;
        p.linhaSistema = l.sistema;
        p.tracosSeparadores = l.tracos;
        p.larguraEmNegrito = l.negrito;
        r.push_back({l.janela, l.legenda, l.paginaInicial, p});
    }
    return r;
}

} // namespace

const RelatorioImpresso& RelatorioDaJanela(const QString& janela) {
    static const std::vector<RelatorioImpresso> relatorios = monta();
    for (const RelatorioImpresso& r : relatorios)
        if (janela == QLatin1String(r.janela)) return r;
    throw std::invalid_argument("no printed report for window " + janela.toStdString());
}

ParametrosRelatorio ParametrosDaJanela(const QString& janela, int paginaInicial) {
    const RelatorioImpresso& r = RelatorioDaJanela(janela);
    ParametrosRelatorio p = r.parametros;
    if (r.paginaInicial) p.paginaInicial = paginaInicial;
    return p;
}

} // namespace zeko::reports
