#pragma once
// The party listing: the selection of parties the two party reports and the
// mass e-mail share (types, code range, status, ordering), the blocks of the
// listing computed as data (a party's fixed lines, its billing and payment
// addresses and its six optional sections) and their printing on the common
// page frame. Every section is read by one statement for the whole selection,
// in the parties' order, and merged party by party while the rows are walked:
// memory does not grow with the number of parties.
#include "common/reports/QuadroRelatorio.h"
#include "platform/db/Database.h"
#include "registers/parties/CreditoCobranca.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace zeko::registers {

// The orderings of the reports, as their option buttons are numbered.
enum OrdemEmpresas {
    OrdemNenhuma = -1,
    OrdemCodigo = 0,
    OrdemRazaoSocial = 1,
    OrdemCnpj = 2,
    OrdemCpf = 3,
    OrdemNomeAbreviado = 4,
};

struct SelecaoEmpresas {
    // The boxes "Cliente", "Fornecedor", "Transportadora", "Representante", "Outros".
    bool cliente = false, fornecedor = false, transportadora = false, representante = false, outros = false;
    QString inicial = "00000", final = "99999";
    bool ativas = true, inativas = true;
    int ordem = OrdemNenhuma;

    // The ticked type letters in the order C, F, O, R, T.
    QStringList tipos() const;
};

// The criteria check: codes zero-padded to five (their last five characters),
// at least one type, the range's order when exactly one type is ticked, an
// ordering when `comOrdem`, at least one status. Answers the field to focus.
FalhaFaixa ValidaSelecaoEmpresas(SelecaoEmpresas& s, bool comOrdem);
// The condition on the parties (SUPAEMPR under the alias S) with its values.
QString CondicaoSelecaoEmpresas(const SelecaoEmpresas& s, db::Params& p);
// The ORDER BY list of an ordering, on the alias S: by type first; names in
// the reader's order (their key's values appended to `p`), codes as they are.
QString OrdemSelecaoEmpresas(int ordem, db::Params& p);
// Header texts: the ticked types ("CLIENTE FORNECEDOR "), the ordering
// (" ORDENADO POR: CÓDIGO") and the status (" - ATIVAS" with `prefixo` "").
QString TextoTiposSelecao(const SelecaoEmpresas& s);
QString TextoOrdemSelecao(int ordem);
QString TextoStatusSelecao(const SelecaoEmpresas& s, const QString& prefixo = {});
// The first two lines of a listing of the selection: `titulo` with the status
// at `colunaStatus` and the date and time; the code range and `tipos`.
void CabecalhoSelecao(reports::QuadroRelatorio& q, const QString& titulo, int colunaStatus, const SelecaoEmpresas& s,
                      const QString& tipos, const QDateTime& agora);

// Printed forms of the stored values.
QString CepImpresso(const QString& cep);            // "01310-100"
QString FoneImpresso(const QString& fone);          // "(11)3333-4444", as a number
QString DataTextoImpressa(const QString& yyyymmdd); // "DD/MM/YYYY"
QString ValorSimples(Money valor);                  // "2,5": no thousands mark, no trailing zeros
// Right-aligned in `largura`; a longer text is given whole, never cut.
QString AlinhaDireita(const QString& texto, int largura);
// The party's CNPJ (characters 2 to 15 of its field) or, flagged "F", its CPF.
QString DocumentoImpresso(const QString& cgcCpf, const QString& cgc, const QString& cpf);

// One item of a printed line: its text at a column of the block.
struct ItemLinha {
    int coluna;
    QString texto;
};
// A printed line: the lines that must still fit before it (0: printed without
// a page check) and its items.
struct LinhaBloco {
    int reserva = 1;
    std::vector<ItemLinha> itens;
};
using BlocoEmpresa = std::vector<LinhaBloco>;

// The selected parties (SUPAEMPR under S, with their status's description
// DESCSTATUS), read as they are walked, in the selection's order.
db::Cursor LeEmpresasSelecionadas(db::Database& db, const SelecaoEmpresas& s);
// The address line's items from column 9: street, number (zero-padded to
// five), complement and district as one text; city 100, postal code 131,
// state 141, country 145.
void ItensEnderecoEmpresa(std::vector<ItemLinha>& itens, const QString& rua, const QString& nro,
                          const QString& complemento, const QString& bairro, const QString& cidade, const QString& cep,
                          const QString& estado, const QString& pais);

// Prints a block: each line after its page check, one line charged per line.
void ImprimeBlocoEmpresa(reports::QuadroRelatorio& q, const BlocoEmpresa& bloco);

// The optional parts of the listing.
enum SecaoListagem {
    SecaoCobranca = 0,
    SecaoPagamento,
    SecaoComissao,
    SecaoTitulares,
    SecaoContaAdiantamento,
    SecaoSocios,
};
struct OpcoesListagem {
    bool enderecoCobranca = false, enderecoPagamento = false;
    std::array<bool, 6> secoes{}; // by SecaoListagem
};

// What the listing reads of the session: the company, its current plan and
// its default billing and payment address codes.
struct ContextoListagem {
    QString empresa, plano, enderecoCobranca, enderecoPagamento;
};

// The listing's blocks, one party at a time, in the selection's order.
class LeituraListagem {
public:
    LeituraListagem(db::Database& db, const SelecaoEmpresas& s, const OpcoesListagem& o, const ContextoListagem& c);
    ~LeituraListagem();
    // The next party's block; false after the last party.
    bool proxima(BlocoEmpresa& bloco);
    // The company has no default advance agency (the advance section was asked).
    bool semAgenciaAdiantamento() const;

private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

reports::ParametrosRelatorio ParametrosListagemEmpresas(const OpcoesListagem& o);
// The page header: 12 lines and one for each section heading line.
void CabecalhoListagemEmpresas(reports::QuadroRelatorio& q, const SelecaoEmpresas& s, const OpcoesListagem& o,
                               const QDateTime& agora);
// Lines the header counts.
int LinhasCabecalhoListagem(const OpcoesListagem& o);

} // namespace zeko::registers
