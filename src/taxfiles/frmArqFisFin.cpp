/*
 * Supplies the texts and the preparation step of the payables and receivables window, on top of
 * the flow in JanelaIn86. prepara takes the period and company from the Geracao it is given, adds
 * the currency from the session, and has PreparaArquivosFinanceiro stage the data. It then tells
 * the user which parts came out empty and returns the files to its caller whatever those messages
 * were.
 */
#include "taxfiles/frmArqFisFin.h"

#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "taxfiles/PreparacaoFinanceiro.h"
#include "common/Textos.h"

namespace zeko::taxfiles {

static const ui::RegisterForm<frmArqFisFin> registerFrmArqFisFin("frmArqFisFin");

frmArqFisFin::frmArqFisFin(QWidget* parent)
    : JanelaIn86(parent,
                 {"frmArqFisFin", "7612", "Gera Arquivos da Receita de Registro do Contas a Pagar e Receber",
                  "Data das Operações  Inicial", "Informe a data inicial dos registros, F2 - Consulta o Calendário.",
                  "Informe a data final dos registros, F2 - Consulta o Calendário.",
                  "Gera Arquivos da Receita de Registro do Contas a Pagar e Receber conforme parâmetros informados",
                  "Informe a data inicial dos registros", "Informe a data final dos registros.",
                  "Data inicial não pode ser amior a final. Verifique e corrija.", "ARQFISFIN "}) {}

std::vector<ArquivoIn86> frmArqFisFin::prepara(const Geracao& g) {
    auto etapa = [this](const QString& texto) { progresso(texto); };
    ContagemFinanceiro n;
    std::vector<ArquivoIn86> arquivos;
    {
        // The boxes after the run, with the database free again.
        ui::Ampulheta a;
        arquivos = PreparaArquivosFinanceiro(
            g.db, {g.empresa, g.plano, sessao().EmpresaMoeda, g.inicio, g.fim, g.hoje}, n, etapa);
    }
    // Payables and receivables share these two texts, so one box can appear twice in a run. With
    // nothing on either side the user sees cadastro, pagamento, cadastro, pagamento, in that
    // order: payables first, then receivables.
    const char* const cadastro = "Não existem registros de cadastramento a importar no Período informado";
    const char* const pagamento = "Não existem registros de pagamento a importar no Período informado";
    const struct {
        int quantidade;
        const char* texto;
    } vazios[] = {{n.cadastrosPagar, cadastro},
                  {n.pagamentos, pagamento},
                  {n.cadastrosReceber, cadastro},
                  {n.recebimentos, pagamento},
                  {n.pessoas, "Não existem Empresas a importar nos parâmetros informados"},
                  {n.contas, "Não existem Contas Contábeis a importar no parâmetro informado"}};
    for (const auto& v : vazios)
        if (v.quantidade == 0) ui::msgBox(u(v.texto));
    // This second round is given the files, not the counts. Its four keys name files, while the
    // six counts above split each side into registrations and payments.
    AvisaSemArquivo(arquivos,
                    {{"Forn", "Não existem Operações em Títulos no Contas a Pagar no Período informado"},
                     {"Clie", "Não existem Operações em Títulos no Contas a Receber no Período informado"},
                     {"PJPF", "Não existem Empresas a exportar nos parâmetros informados"},
                     {"PlaF", "Não existem Contas Contábeis a exportar no Período informado"}});
    return arquivos;
}

} // namespace zeko::taxfiles
