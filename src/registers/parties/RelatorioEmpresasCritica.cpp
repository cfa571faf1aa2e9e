/*
 * Picks out of the selected parties those whose state registration fails the register's check and
 * lays each out as a block of printed lines. LeituraCritica opens the selection's cursor once;
 * proxima walks it, asks EmpresaCriticada about each row and stops at the first party to print.
 * The ordering decides the columns of a block's first line both in proxima and in
 * CabecalhoCriticaInscricao, so the two switches have to change together.
 */
#include "registers/parties/RelatorioEmpresasCritica.h"

#include "common/InscricaoEstadual.h"
#include "common/Textos.h"
#include "registers/parties/CadastroCFT.h"

namespace zeko::registers {

namespace {

QString texto(const db::Cursor& c, const QString& coluna) { return c[coluna].toString(); }
QString limpo(const db::Cursor& c, const QString& coluna) { return SemBrancosFinais(texto(c, coluna)); }

} // namespace

// The tests ignore surrounding blanks, so a country stored as "BR " counts as Brazilian; the
// registration itself goes to the check untrimmed.
bool EmpresaCriticada(const QString& pais, const QString& inscricao, const QString& estado, bool semInscricao) {
    const bool brasil = pais.trimmed() == "BR";
    if (brasil && !inscricao.trimmed().isEmpty() && !estado.trimmed().isEmpty())
        // Invalid and "cannot be checked" alike.
        return ConsisteInscricaoCFT(inscricao, estado.trimmed(), true) != InscricaoValida;
    // Reached by foreign parties and by Brazilian ones lacking the registration or the state. A
    // registration without a state is not printed even with `semInscricao`: "BR", "123" and a
    // blank state give false.
    return semInscricao && brasil && inscricao.trimmed().isEmpty();
}

LeituraCritica::LeituraCritica(db::Database& db, const SelecaoEmpresas& s, bool semInscricao)
    : empresas_(LeEmpresasSelecionadas(db, s)), ordem_(s.ordem), semInscricao_(semInscricao) {}

// Fills `bloco` with one party and leaves the cursor on the row after it; on false the block is
// empty.
bool LeituraCritica::proxima(BlocoEmpresa& bloco) {
    bloco.clear();
    db::Cursor& e = empresas_;
    // The break skips the loop's own advance, so the cursor still stands on the chosen party while
    // its fields are read below.
    for (; !e.eof(); e.moveNext()) {
        if (EmpresaCriticada(texto(e, "AEMPR_PAIS"), texto(e, "AEMPR_INSC_EST"), texto(e, "AEMPR_ESTADO"),
                             semInscricao_))
            break;
    }
    if (e.eof()) return false;
    const QString tipo = texto(e, "AEMPR_TIPO"), codigo = texto(e, "AEMPR_CODIGO");
    const QString documento =
        DocumentoImpresso(texto(e, "AEMPR_CGC_CPF"), texto(e, "AEMPR_CGC"), texto(e, "AEMPR_CPF"));
    const QString razao = limpo(e, "AEMPR_RAZAO_SOCIAL"), abrev = limpo(e, "AEMPR_NOME_ABREV");

    // The block is kept on one page: six lines must fit before it.
    LinhaBloco l1{6, {{1, tipo}}};
    // Code and name lead the line in their own orderings; the other orderings, and none at all,
    // share the default layout. From column 106 on the line is the same for all.
    switch (ordem_) {
    case OrdemCodigo: l1.itens.insert(l1.itens.end(), {{3, codigo}, {9, razao}, {65, abrev}, {86, documento}}); break;
    case OrdemRazaoSocial:
        l1.itens.insert(l1.itens.end(), {{3, razao}, {59, abrev}, {80, codigo}, {86, documento}});
        break;
    default: l1.itens.insert(l1.itens.end(), {{3, documento}, {23, codigo}, {29, razao}, {85, abrev}}); break;
    }
    const db::Value desc = e["DESCSTATUS"];
    l1.itens.insert(l1.itens.end(), {{106, limpo(e, "AEMPR_INSC_EST")},
                                     {122, AjustaLargura(texto(e, "AEMPR_INSC_MUN"), 15)},
                                     {138, AjustaLargura(desc.isNull() ? QString(" ") : desc.toString(), 18)}});
    bloco.push_back(std::move(l1));

    // Party line, address, up to three contacts and the closing blank line make up the six lines
    // the first one reserves. The lines after it carry no page check, so one more line here needs
    // a larger reserve there.
    LinhaBloco endereco{0, {}};
    ItensEnderecoEmpresa(endereco.itens, texto(e, "AEMPR_RUA_AV"), texto(e, "AEMPR_NRO"), texto(e, "AEMPR_COMPL"),
                         texto(e, "AEMPR_BAIRRO_DIST"), texto(e, "AEMPR_CIDADE"), texto(e, "AEMPR_CEP"),
                         texto(e, "AEMPR_ESTADO"), texto(e, "AEMPR_PAIS"));
    bloco.push_back(std::move(endereco));

    for (int k = 1; k <= 3; ++k) {
        const QString n = QString::number(k);
        const QString nome = texto(e, "AEMPR_NOME_CONT" + n);
        LinhaBloco l{0, {}};
        if (!nome.trimmed().isEmpty()) {
            l.itens = {{9, SemBrancosFinais(nome)},
                       {30, FoneImpresso(texto(e, "AEMPR_FONE_CONT" + n))},
                       {51, FoneImpresso(texto(e, "AEMPR_TELEX_CONT" + n))}};
            if (k < 3) l.itens.push_back({72, FoneImpresso(texto(e, "AEMPR_FAX_CONT" + n))});
        }
        // The first contact line also carries the observations and the postal box.
        if (k == 1)
            l.itens.insert(l.itens.end(), {{93, SemBrancosFinais(texto(e, "AEMPR_OBSERVACOES").left(40))},
                                           {134, CepImpresso(texto(e, "AEMPR_CEP_POSTAL"))},
                                           {145, limpo(e, "AEMPR_CAIXA_POSTAL")}});
        // A contact without a name gives no items, its phones included. Contact 1 still prints its
        // line for the observations and postal box, while 2 and 3 drop theirs, so a block has four
        // to six lines.
        if (!l.itens.empty()) bloco.push_back(std::move(l));
    }
    bloco.push_back(LinhaBloco{0, {}});
    // The block already holds its own texts; without this step the next call would give the same
    // party again.
    e.moveNext();
    return true;
}

reports::ParametrosRelatorio ParametrosCriticaInscricao() {
    reports::ParametrosRelatorio p;
    p.orientacao = 2;
    // Has to agree with the lines CabecalhoCriticaInscricao takes up on the page.
    p.cargaCabecalho = 11;
    p.linhaInterrupcao = true;
    return p;
}

void CabecalhoCriticaInscricao(reports::QuadroRelatorio& q, const SelecaoEmpresas& s, const QDateTime& agora) {
    const auto titulos = [&q](std::initializer_list<std::pair<int, const char*>> t) {
        for (const auto& [coluna, texto] : t) q.imprime(coluna, u(texto));
        q.terminaLinha();
    };
    q.ImprimeTopoPagina();
    q.imprime(1, u("RELATÓRIO DE EMPRESAS - INSCRIÇÕES ESTADUAIS INVÁLIDAS"));
    q.imprime(56, TextoStatusSelecao(s, "EMPRESAS "));
    q.imprime(133, "DATA :");
    q.imprime(140, agora.toString("dd/MM/yyyy HH:mm"), true);
    q.terminaLinha();
    q.imprime(1, "EMPRESA DE :");
    q.imprime(13, s.inicial);
    q.imprime(19, u("ATÉ"));
    q.imprime(23, s.final);
    q.imprime(54, "TIPO :");
    q.imprime(61, TextoTiposSelecao(s) + TextoOrdemSelecao(s.ordem), true);
    q.terminaLinha();
    switch (s.ordem) {
    case OrdemCodigo:
        titulos({{2, "CÓDIGO"}, {9, "RAZÃO SOCIAL"}, {65, "NOME FANTASIA"}, {86, "CNPJ/CPF"}, {106, "INSC. ESTADUAL"}, {122, "INSC. MUNICIPAL"}, {138, "STATUS"}});
        break;
    case OrdemRazaoSocial:
        titulos({{3, "RAZÃO SOCIAL"}, {59, "NOME FANTASIA"}, {79, "CÓDIGO"}, {86, "CNPJ/CPF"}, {106, "INSC. ESTADUAL"}, {122, "INSC. MUNICIPAL"}, {138, "STATUS"}});
        break;
    default:
        titulos({{3, "CNPJ/CPF"}, {22, "CÓDIGO"}, {29, "RAZÃO SOCIAL"}, {85, "NOME FANTASIA"}, {106, "INSC. ESTADUAL"}, {122, "INSC. MUNICIPAL"}, {138, "STATUS"}});
        break;
    }
    titulos({{9, "ENDEREÇO"}, {100, "CIDADE"}, {131, "CEP"}, {141, "UF"}, {144, "PAÍS"}});
    titulos({{9, "NOME CONTATO"}, {30, "TELEFONE"}, {51, "CELULAR"}, {72, "FAX"}, {93, "OBSERVAÇÕES"}, {134, "CEP POSTAL"}, {145, "CX POSTAL"}});
    q.TracaLinhaRelatorio();
}

} // namespace zeko::registers
