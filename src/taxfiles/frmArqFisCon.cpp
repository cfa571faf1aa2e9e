/*
 * Supplies the ledger window's texts and its preparation step; the window itself and its flow come
 * from JanelaIn86. prepara receives the parameters already gathered in a Geracao, has
 * PreparaArquivosIn86 stage the ledger, and returns the resulting files to its caller. Empty
 * results are only reported to the user: they neither stop the run nor change the list returned.
 */
#include "taxfiles/frmArqFisCon.h"

#include "common/ui/Cadastro.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "taxfiles/JanelaArquivoFiscal.h"
#include "taxfiles/PreparacaoRazao.h"
#include "common/Textos.h"

namespace zeko::taxfiles {

static const ui::RegisterForm<frmArqFisCon> registerFrmArqFisCon("frmArqFisCon");

// The descriptor is filled by position, so a text added or moved here must follow its member
// order. The closing true has no counterpart in frmArqFisFin, which leaves that member at its
// default.
frmArqFisCon::frmArqFisCon(QWidget* parent)
    : JanelaIn86(parent, {"frmArqFisCon", "7611", "Gera Arquivo da Receita de Lançamentos Contábeis",
                          "Data do Lançamento  Inicial",
                          "Informe a data inicial dos lançamentos, F2 - Consulta o Calendário.",
                          "Informe a data final dos lançamentos, F2 - Consulta o Calendário.",
                          "Gera Arquivo da Receita de Lançamentos Contábeis conforme parâmetros informados",
                          "Informe a data inicial dos lançamentos.", "Informe a data final do lançamentos.",
                          MsgDataInicialMaior, "ARQFISCON ", true}) {}

std::vector<ArquivoIn86> frmArqFisCon::prepara(const Geracao& g) {
    ContagemPreparacao n;
    std::vector<ArquivoIn86> arquivos;
    {
        // The boxes after the run, with the database free again.
        ui::Ampulheta a;
        arquivos = PreparaArquivosIn86(g.db, {g.empresa, g.plano, g.inicio, g.fim, g.hoje}, n,
                                       [this](const QString& t) { progresso(t); });
    }
    // Read only after the staging call has filled n. With every count but n.centros above zero,
    // just the last box appears.
    const struct {
        int quantidade;
        const char* texto;
    } vazios[] = {{n.lancamentos, "Não existem lançamentos a importar no Período informado"},
                  {n.saldos, "Não existem Saldos a importar no Período informado"},
                  {n.contas, "Não existem Contas Contábeis a importar no parâmetro informado"},
                  {n.centros, "Não existem Centros de Custo a importar"}};
    for (const auto& v : vazios)
        if (v.quantidade == 0) ui::msgBox(u(v.texto));
    AvisaSemArquivo(arquivos, {{"Lanc", "Não existem lançamentos a exportar no Período informado"},
                               {"Sald", "Não existem Saldos a exportar no Período informado"},
                               {"Plan", "Não existem Contas Contábeis a exportar no Período informado"},
                               {"Cust", "Não existem Centros de Custo a exportar no Período informado"}});
    return arquivos;
}

} // namespace zeko::taxfiles
