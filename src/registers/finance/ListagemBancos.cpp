/*
 * Builds the printed listing of banks, agencies and accounts and sends it to the page frame.
 * LeListagemBancos lets the accounts in the chosen range drive the listing; wallets, payment
 * forms, wallet ledger accounts and default roles are read once for the company and joined in
 * memory through the keys made by Chave. The result is a flat sequence of units, in which a change
 * of bank or agency opens a new heading. ImprimeUnidades then walks that sequence and handles page
 * breaks. CabecalhoListagemBancos prints titles whose columns must agree with those given to the
 * units.
 */
#include "registers/finance/ListagemBancos.h"

#include "common/Conversoes.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <QMap>

namespace zeko::registers {

namespace {

// Refuses an empty text, a text with a non-digit, and a run of zeros: "0000000000" passes the
// digit test but converts to 0. A number too large for 64 bits is refused as well, because
// toLongLong gives 0 on overflow.
bool SoDigitosNaoZero(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return t.toLongLong() > 0;
}

// Right-aligned in `largura`; a longer text is printed whole, never cut.
QString ADireita(const QString& t, int largura) { return t.rightJustified(largura, ' '); }

// An empty or null amount counts as zero.
Money Valor(const QString& texto) { return texto.trimmed().isEmpty() ? Money() : TextoParaValor(texto); }

// A text such as "0,38" is shortened to ",38" and "-0,38" to "-,38", while "10,00" stays whole
// because the start of the text is what is tested. An empty percentage goes through Valor and
// counts as zero.
QString Percentual(const QString& texto) {
    QString t = Valor(texto).toBr(2, false);
    // No leading zero below one.
    if (t.startsWith("0,")) t.remove(0, 1);
    else if (t.startsWith("-0,")) t.remove(1, 1);
    return t;
}

// The account mask is applied when the trimmed text is digits alone. An empty account, or one with
// letters or punctuation, comes back exactly as given, outer blanks included.
QString ContaFormatada(const QString& conta) {
    const QString t = conta.trimmed();
    bool numerica = !t.isEmpty();
    for (QChar c : t)
        if (!c.isDigit()) numerica = false;
    return numerica ? FormataContaMascara(conta) : conta;
}

// The key of a bank, agency and account as the listing groups them.
QString Chave(const QString& banco, const QString& agencia = {}, const QString& conta = {}) {
    // The separator keeps codes from running together: "1" with "23" and "12" with "3" give
    // different keys. Trailing blanks are dropped so that codes padded to different widths in two
    // tables still match. Both separators are present even when agency and account are left out,
    // so a bank key matches another bank key and not an account's.
    return SemBrancosFinais(banco) + '\x1f' + SemBrancosFinais(agencia) + '\x1f' + SemBrancosFinais(conta);
}

// The heading is 22 characters wide and later lines start with 22 blanks instead, so the codes of
// a bank's wallets line up under one another.
QString LinhaCarteira(const db::Recordset& rs, bool primeira) {
    auto t = [&](const char* n) { return rs[n].toString(); };
    // Each flag adds a text with its own leading blank, which is why " ATRIB.:" ends without one.
    // A wallet with Desconto and Garantia at "S" prints " ATRIB.: Desconto Bancário Cart. de
    // Garantia"; one with no flag prints "Disponível".
    QString atributos;
    if (t("Desconto") == "S") atributos = u(" Desconto Bancário");
    if (t("Caucao") == "S") atributos += u(" Cobrança Caução");
    if (t("Garantia") == "S") atributos += u(" Cart. de Garantia");
    return (primeira ? u("CARTEIRAS DE COBRANÇA ") : QString(22, ' ')) + t("Codigo") + " " + t("Descricao") +
           u(" CÓD. EXT.: ") + t("CarteiraExt") + u(" DIAS P/REG. MOV.: ") +
           Valor(t("DiasRegMov")).toBr(0, false) +
           (atributos.trimmed().isEmpty() ? u(" ATRIB.: Disponível") : u(" ATRIB.:") + atributos);
}

// The heading is padded to the same 22 characters as the wallet heading, so both sections align.
QString LinhaFormaPagamento(const db::Recordset& rs, bool primeira) {
    auto t = [&](const char* n) { return rs[n].toString(); };
    QString l = (primeira ? u("FORMAS DE PAGAMENTO   ") : QString(22, ' ')) + t("Codigo") + " " + t("Descricao") +
                u(" COMPENSAÇÃO: ") + t("CodigoCamComp");
    // CodBarrasBanco counts only when CodigoBarras is "1"; a value other than "B" or "O" then
    // reads as all banks.
    if (t("CodigoBarras") != "1") l += " -Cod.Barras: N";
    else if (t("CodBarrasBanco") == "B") l += " -Cod.Barras: S (Do Banco)";
    else if (t("CodBarrasBanco") == "O") l += " -Cod.Barras: S (Outros Bancos)";
    else l += " -Cod.Barras: S (Todos os Bancos)";
    // Empty and a single blank both mean no PIX. A value other than "T" or "Q" still prints "S",
    // without naming the kind.
    const QString pix = t("TipoPIX");
    if (pix == " " || pix.isEmpty()) l += " -PIX: N";
    else if (pix == "T") l += u(" -PIX: Transferência");
    else if (pix == "Q") l += " -PIX: QR-CODE";
    else l += " -PIX: S";
    l += t("SEGMENTOB") == "1" ? " -SegmentoB: S -Tipo Pag.: " : " -SegmentoB: N -Tipo Pag.: ";
    return l + t("TipoOperacao") + "-" + t("TipoPagamento");
}

// Rows of one kind grouped by their key, in the order read.
using Grupos = QHash<QString, QList<QString>>;

// `sql` must have exactly one parameter, the company, and its ORDER BY decides the order of the
// lines inside each group.
Grupos LeGrupos(db::Database& db, const QString& sql, const QString& empresa,
                const std::function<QString(const db::Recordset&)>& chave,
                const std::function<QString(const db::Recordset&, bool)>& linha) {
    Grupos g;
    db::Recordset rs = db.snapshot(sql, {empresa});
    for (; !rs.eof(); rs.moveNext()) {
        // Indexing creates an empty list for a key not seen before, so l.isEmpty() is true just
        // for the group's first row, the one that carries the heading. The argument is worked out
        // before the append, so the test sees the list without the new line.
        QList<QString>& l = g[chave(rs)];
        l.append(linha(rs, l.isEmpty()));
    }
    return g;
}

// A section of lines at column 7 (or the given one) after its first line,
// each further line a unit of its own.
void Secao(std::vector<UnidadeListagem>& u, const QList<QString>& linhas, int coluna, const QString& vazia,
           const QString& titulo = {}) {
    // With no lines, the `vazia` text takes the section's place, and an empty `vazia` leaves the
    // section out altogether.
    if (linhas.isEmpty()) {
        if (!vazia.isEmpty()) u.push_back({0, {{{coluna, vazia}}}});
        return;
    }
    // A reserve of 0 means no page check here, so the first line follows directly on what was
    // printed before it.
    UnidadeListagem primeira{0, {}};
    if (!titulo.isEmpty()) primeira.linhas.append({{31, titulo}});
    primeira.linhas.append({{coluna, linhas[0]}});
    u.push_back(primeira);
    // Further lines ask for one line each, so a long section may continue on the next page.
    for (int i = 1; i < linhas.size(); ++i) u.push_back({1, {{{coluna, linhas[i]}}}});
}

} // namespace

// An empty sequence still prints one line, the notice that there is nothing to print, so the
// report does not come out blank.
void ImprimeUnidades(reports::QuadroRelatorio& q, const std::vector<UnidadeListagem>& unidades) {
    if (unidades.empty()) {
        q.VerificaFimPagina(1);
        q.imprime(2, "Sem registros a imprimir", true);
        q.conta();
        return;
    }
    for (const UnidadeListagem& un : unidades) {
        // The check comes before the unit's first line; nothing is checked between the lines of a
        // unit, so `reserva` has to be chosen with the unit's height in mind.
        if (un.reserva > 0) q.VerificaFimPagina(un.reserva);
        for (const LinhaColunas& l : un.linhas) {
            for (const auto& [coluna, texto] : l) q.imprime(coluna, texto);
            // A line without texts skips the inner loop but is still ended and counted, which is
            // how blank lines are made.
            q.terminaLinha();
            q.conta();
        }
    }
}

reports::ParametrosRelatorio ParametrosListagem(int carga) {
    reports::ParametrosRelatorio p;
    p.orientacao = 2;
    p.tamanhoFonte = 8;
    p.larguraBloco = 155;
    p.cargaCabecalho = carga;
    p.linhaInterrupcao = true;
    return p;
}

QString FiltroBancos(const std::array<bool, 8>& a) {
    bool algum = false;
    for (bool b : a) algum = algum || b;
    if (!algum) return "- TODAS";
    // Header order: Ativas, Inativas, Internas, Externas, then the rest.
    const struct {
        // The index into the boxes is kept beside its text because the print order differs from
        // the array order. With boxes 1 and 2 ticked the result is "- INATIVAS - INTERNAS ", box 2
        // first.
        int caixa;
        const char* texto;
    } palavras[] = {{0, "- ATIVAS "}, {2, "- INATIVAS "}, {1, "- INTERNAS "}, {3, "- EXTERNAS "}, {4, "- FLUXO DE CAIXA "}, {5, "- INVESTIMENTO "}, {6, "- EDI "}, {7, "- CC x CARTEIRA"}};
    QString t;
    for (const auto& p : palavras)
        if (a[size_t(p.caixa)]) t += u(p.texto);
    return t;
}

// "12" becomes "00012" and then "012"; an empty text gives "000", and "1234" loses its first
// character and gives "234".
QString NormalizaBanco(const QString& texto) { return ("000" + texto).right(3); }

// Splits the ten digits 2, 4 and 4: "1133334444" gives "(11)3333-4444". Outer blanks are ignored,
// and a text that does not fit gives an empty column rather than the raw value.
QString FormataTelefone(const QString& telefone) {
    const QString t = telefone.trimmed();
    if (t.size() != 10 || !SoDigitosNaoZero(t)) return {};
    return "(" + t.left(2) + ")" + t.mid(2, 4) + "-" + t.mid(6);
}

QString FormataCelular(const QString& celular) {
    const QString t = celular.trimmed();
    if (celular.size() != 11 || !SoDigitosNaoZero(t)) return {};
    return "(" + t.left(2) + ")" + t.mid(2, 5) + "-" + t.mid(7);
}

// The inner joins start from accounts, so a bank or agency with no account in the range does not
// appear. The plan is joined with LEFT JOIN so that an account whose ledger code is not in `plano`
// is still listed. A range from 001/0010/5 to 002/0001/9 takes agency 0010 of bank 001 from
// account 5 on, the later agencies of 001, and bank 002 up to account 9 of agency 0001.
std::vector<UnidadeListagem> LeListagemBancos(db::Database& db, const CriteriosBancos& c, const QString& empresa,
                                              const QString& plano) {
    // The range over bank, agency and account taken together, column by column.
    QString sql =
        "SELECT Banco.Codigo AS CODIGOBANCO, Banco.Nome AS DESCBANCO, Banco.PercImposto AS PERCIMPOSTO, "
        "Banco.VALDESPCOB AS VALDESPCOB, Banco.Moeda AS MOEDA, Banco.AGENCIABANCO AS AGENCIABANCO, "
        "Agencia.Codigo AS CODIGOAGENCIA, Agencia.Nome AS DESCAGENCIA, Agencia.Gerente AS GERENTE, "
        "Agencia.Telefone AS TELEFONE, Agencia.Ramal AS RAMAL, Agencia.Celular AS CELULAR, Agencia.RamalC AS RAMALC, "
        "Agencia.Fax AS FAX, Agencia.RamalFax AS RAMALFAX, Agencia.CONTAAGENCIA AS CONTAAGENCIA, "
        "Conta.Codigo AS CodigoConta, Conta.Descricao AS DESCCONTA, Conta.ContaContabil AS CONTACONTABIL, "
        "Conta.Inativa AS Inativa, Conta.FluxoCaixa AS FLUXOCAIXA, Conta.CriticaSaldoReg AS CRITICASALDOREG, "
        "Conta.CriticaSaldoBai AS CRITICASALDOBAI, Conta.Interna AS INTERNA, Conta.Limite AS LIMITE, "
        "Conta.Investimento AS INVESTIMENTO, PlanoDetalhe.Descricao AS DESCRICAOCONTABIL "
        "FROM Banco JOIN Agencia ON Agencia.CodigoEmp = Banco.CodigoEmp AND Agencia.CodigoBanco = Banco.Codigo "
        "JOIN Conta ON Conta.CodigoEmp = Banco.CodigoEmp AND Conta.CodigoBanco = Banco.Codigo "
        "AND Conta.CodigoAgencia = Agencia.Codigo "
        "LEFT JOIN PlanoDetalhe ON PlanoDetalhe.CodigoEmp = Conta.CodigoEmp AND PlanoDetalhe.CodigoPlano = ? "
        "AND PlanoDetalhe.CodigoConta = Conta.ContaContabil "
        "WHERE Banco.CodigoEmp = ? "
        "AND (RTRIM(Conta.CodigoBanco) > RTRIM(?) OR (RTRIM(Conta.CodigoBanco) = RTRIM(?) AND "
        "(RTRIM(Conta.CodigoAgencia) > RTRIM(?) OR (RTRIM(Conta.CodigoAgencia) = RTRIM(?) AND "
        "RTRIM(Conta.Codigo) >= RTRIM(?))))) "
        "AND (RTRIM(Conta.CodigoBanco) < RTRIM(?) OR (RTRIM(Conta.CodigoBanco) = RTRIM(?) AND "
        "(RTRIM(Conta.CodigoAgencia) < RTRIM(?) OR (RTRIM(Conta.CodigoAgencia) = RTRIM(?) AND "
        "RTRIM(Conta.Codigo) <= RTRIM(?)))))";
    // Boxes 0 and 2, and boxes 1 and 3, are opposites: ticking both or neither of a pair adds no
    // condition, and ticking one narrows the list to it. Boxes 4 to 7 each add a condition of
    // their own, and all conditions must hold together.
    const auto& a = c.atributos;
    if (a[0] && !a[2]) sql += " AND Conta.Inativa = '0'";
    if (a[2] && !a[0]) sql += " AND Conta.Inativa = '1'";
    if (a[1] && !a[3]) sql += " AND Conta.Interna = '1'";
    if (a[3] && !a[1]) sql += " AND Conta.Interna = '0'";
    if (a[4]) sql += " AND Conta.FluxoCaixa = '1'";
    if (a[5]) sql += " AND Conta.Investimento = 'S'";
    if (a[6]) sql += " AND Conta.GeraEDI = 'S'";
    // EXISTS is used rather than a join so that an account with several wallets still yields one
    // row.
    if (a[7])
        sql += " AND EXISTS (SELECT * FROM ContaCCarteira WHERE ContaCCarteira.CodigoEmp = Conta.CodigoEmp AND "
               "ContaCCarteira.CodigoBanco = Conta.CodigoBanco AND ContaCCarteira.CodigoAgencia = "
               "Conta.CodigoAgencia AND ContaCCarteira.CodigoConta = Conta.Codigo)";
    // The loop below detects a new bank or agency by comparing with the row before, so rows of the
    // same bank and agency must come together.
    sql += " ORDER BY Conta.CodigoBanco, Conta.CodigoAgencia, Conta.Codigo";
    // Twelve values in the order of the question marks: the plan comes first because its mark is
    // in the join, ahead of WHERE. Within each limit the bank and agency appear twice, once for
    // the strict comparison and once for equality, and the account once.
    db::Recordset rs = db.snapshot(sql, {plano, empresa, c.bancoInicial, c.bancoInicial, c.agenciaInicial,
                                         c.agenciaInicial, c.contaInicial, c.bancoFinal, c.bancoFinal,
                                         c.agenciaFinal, c.agenciaFinal, c.contaFinal});
    std::vector<UnidadeListagem> un;
    // With no account found the other statements are not run, and the empty result makes
    // ImprimeUnidades print its notice.
    if (rs.eof()) return un;

    // Each other kind of row is read once for the company and merged by key.
    const Grupos carteiras = LeGrupos(
        db, "SELECT * FROM Carteira WHERE CodigoEmp = ? ORDER BY CodigoBanco, Codigo", empresa,
        [](const db::Recordset& r) { return Chave(r["CodigoBanco"].toString()); }, LinhaCarteira);
    const Grupos formas = LeGrupos(
        db, "SELECT * FROM FormaPagamento WHERE CodigoEmp = ? ORDER BY CodigoBanco, Codigo", empresa,
        [](const db::Recordset& r) { return Chave(r["CodigoBanco"].toString()); }, LinhaFormaPagamento);
    const Grupos carteirasConta = LeGrupos(
        db,
        "SELECT * FROM ContaCCarteira WHERE CodigoEmp = ? ORDER BY CodigoBanco, CodigoAgencia, CodigoConta, "
        "Carteira",
        empresa,
        [](const db::Recordset& r) {
            // Keyed by all three codes, unlike wallets and payment forms, because these lines are
            // looked up per account.
            return Chave(r["CodigoBanco"].toString(), r["CodigoAgencia"].toString(), r["CodigoConta"].toString());
        },
        [](const db::Recordset& r, bool) {
            // Only the two texts; the columns are placed when the line is built.
            return u("CART.: ") + r["Carteira"].toString() + u(" PLANO/CONTA: ") + r["CodigoPlano"].toString() +
                   "-" + QChar('\x1f') + ContaFormatada(r["ContaContabil"].toString()) + " - " +
                   r["Descricao"].toString();
        });
    // Default roles: agency "AD" rows and the account rows, by key.
    QHash<QString, QString> papeisConta;
    QSet<QString> agenciasAdt;
    {
        // The order by Tipo fixes the order in which roles are appended: an account with all four
        // prints CANCELAR, CPA, CRB, BANC, following the codes CN, CP, CR, MB.
        db::Recordset p = db.snapshot(
            "SELECT CodigoBanco, CodigoAgencia, CodigoConta, Tipo FROM ContaPadrao WHERE CodigoEmp = ? ORDER BY Tipo",
            {empresa});
        for (; !p.eof(); p.moveNext()) {
            const QString tipo = p["Tipo"].toString();
            // The account is left out of this key because the role belongs to the agency and is
            // looked up by bank and agency.
            if (tipo == "AD") agenciasAdt.insert(Chave(p["CodigoBanco"].toString(), p["CodigoAgencia"].toString()));
            const QString k =
                Chave(p["CodigoBanco"].toString(), p["CodigoAgencia"].toString(), p["CodigoConta"].toString());
            if (tipo == "CR") papeisConta[k] += " CRB";
            else if (tipo == "CP") papeisConta[k] += " CPA";
            else if (tipo == "MB") papeisConta[k] += " BANC";
            else if (tipo == "CN") papeisConta[k] += " CANCELAR";
        }
    }

    QString bancoAberto, agenciaAberta;
    bool primeira = true;
    for (; !rs.eof(); rs.moveNext()) {
        auto t = [&](const char* n) { return rs[n].toString(); };
        const QString banco = t("CODIGOBANCO"), agencia = t("CODIGOAGENCIA"), conta = t("CodigoConta");
        const bool novoBanco = primeira || Chave(banco) != bancoAberto;
        // The agency key contains the bank, so the same agency code under another bank opens a new
        // block.
        const bool novaAgencia = novoBanco || Chave(banco, agencia) != agenciaAberta;
        primeira = false;
        if (novoBanco) {
            bancoAberto = Chave(banco);
            // The tax is right-aligned in 5 columns from 62 and ends at 66; the tariff, in 10
            // columns from 77, ends at 86.
            un.push_back({2,
                          {{},
                           {{2, banco},
                            {7, t("DESCBANCO")},
                            {38, t("MOEDA")},
                            {62, ADireita(Percentual(t("PERCIMPOSTO")), 5)},
                            {77, ADireita(Valor(t("VALDESPCOB")).toBr(2, true), 10)}},
                           {}}});
            // value() returns an empty list for a bank without wallets, which makes Secao print
            // the notice instead.
            Secao(un, carteiras.value(bancoAberto), 7, u("NÃO EXISTEM CARTEIRAS DE COBRANÇA CADASTRADAS"));
            un.push_back({1, {{}}});
            Secao(un, formas.value(bancoAberto), 7, u("NÃO EXISTEM FORMAS DE PAGAMENTO CADASTRADAS"));
        }
        if (novaAgencia) {
            agenciaAberta = Chave(banco, agencia);
            QString papeis = agenciasAdt.contains(agenciaAberta) ? "ADT" : "";
            // Both marks may apply: the agency holding the "AD" role that is also the one named in
            // the bank's own row shows "ADT DO BANCO".
            if (SemBrancosFinais(t("AGENCIABANCO")) == SemBrancosFinais(agencia)) papeis += " DO BANCO";
            // The roles share a text with the fax extension: an extension of four characters puts
            // them at column 138, under their title.
            un.push_back({2,
                          {{},
                           {{7, agencia},
                            {18, t("DESCAGENCIA")},
                            {49, t("GERENTE")},
                            {80, FormataTelefone(t("TELEFONE"))},
                            {94, t("RAMAL")},
                            {99, FormataCelular(t("CELULAR"))},
                            {114, t("RAMALC")},
                            {119, FormataTelefone(t("FAX"))},
                            {133, t("RAMALFAX") + " " + papeis}}}});
        }
        // Null here means that the LEFT JOIN found no plan row; 50 blanks take the place of the
        // description.
        const QString descricao = rs["DESCRICAOCONTABIL"].isNull() ? QString(50, ' ') : t("DESCRICAOCONTABIL");
        // Cash flow and investment are mentioned only when set, while the other four flags print
        // one of two opposite texts.
        QString atributos;
        if (t("FLUXOCAIXA") != "0") atributos += " FLX.CX.";
        if (t("INVESTIMENTO") != "N") atributos += " INVEST.";
        atributos += t("Inativa") == "0" ? " ATIVA" : " INATIVA";
        atributos += t("INTERNA") == "0" ? " EXTERNA" : " INTERNA";
        atributos += t("CRITICASALDOREG") == "0" ? u(" NÃO CRIT.SALDO NO REGISTRO") : u(" CRITICA SALDO NO REGISTRO");
        atributos += t("CRITICASALDOBAI") == "0" ? u(" NÃO CRIT.SALDO NA BAIXA") : u(" CRITICA SALDO NA BAIXA");
        QString papeis = papeisConta.value(Chave(banco, agencia, conta));
        if (SemBrancosFinais(t("CONTAAGENCIA")) == SemBrancosFinais(conta)) papeis += u(" DA AGÊNCIA");
        // The reserve of 3 covers the blank line, the account line and the attribute line, so an
        // account is not split across pages. The limit fills columns 114 to 129 and leaves 130
        // free before the roles.
        un.push_back({3,
                      {{},
                       {{18, conta}, {31, t("DESCCONTA")}, {62, ContaFormatada(t("CONTACONTABIL"))}, {78, descricao}},
                       {{31, atributos.trimmed()},
                        {114, ADireita(Valor(t("LIMITE")).toBr(2, true), 16)},
                        {131, papeis.trimmed()}}}});
        const QList<QString> ledger = carteirasConta.value(Chave(banco, agencia, conta));
        // The first ledger line shares a unit with its title and asks for no page check, so it
        // follows the account; the later ones may move to a new page.
        for (int i = 0; i < ledger.size(); ++i) {
            // Undoes the joining made when the rows were read: wallet and plan go to column 34,
            // ledger account and description to column 62.
            const QStringList partes = ledger[i].split(QChar('\x1f'));
            UnidadeListagem l{i == 0 ? 0 : 1, {}};
            if (i == 0) l.linhas.append({{31, u("CARTEIRAS DE COBRANÇA X CONTA CONTABIL")}});
            l.linhas.append({{34, partes.value(0)}, {62, partes.value(1)}});
            un.push_back(l);
        }
    }
    return un;
}

// The chosen boxes and the range limits are printed as received in the criteria, so the page
// states what was selected.
void CabecalhoListagemBancos(reports::QuadroRelatorio& q, const CriteriosBancos& c) {
    q.ImprimeCabecalhoRelatorio(u("RELAÇÃO DE BANCOS - CONTAS ") + FiltroBancos(c.atributos));
    q.terminaLinha();
    q.imprime(1, u("BANCO DE : ") + c.bancoInicial + u(" ATÉ ") + c.bancoFinal);
    q.imprime(26, u("AGÊNCIA DE : ") + c.agenciaInicial + u(" ATÉ ") + c.agenciaFinal);
    q.imprime(67, u("CONTA DE : ") + c.contaInicial + u(" ATÉ ") + c.contaFinal, true);
    q.terminaLinha();
    auto titulos = [&](std::initializer_list<QPair<int, const char*>> l) {
        for (const auto& [coluna, texto] : l) q.imprime(coluna, u(texto));
        q.terminaLinha();
    };
    // Four title lines mirror the bank, agency, account and attribute lines of the units. A column
    // moved in LeListagemBancos has to move here too: "LIMITE" at 124, for example, ends at 129,
    // where the right-aligned amount ends.
    titulos({{1, "BANCO"}, {7, "NOME"}, {38, "MOEDA"}, {44, "IMPOSTO SOBRE TRANSAÇÕES"}, {69, "TARIFA DESP. COBR."}});
    titulos({{7, "AGÊNCIA"},
             {18, "NOME"},
             {49, "GERENTE"},
             {80, "TELEFONE"},
             {93, "RAMAL"},
             {99, "CELULAR"},
             {113, "RAMAL"},
             {119, "FAX"},
             {132, "RAMAL"},
             {138, "AGÊNCIA PADRÃO"}});
    titulos({{18, "CONTA"}, {31, "NOME"}, {62, "CONTA CONTÁBIL"}});
    titulos({{31, "ATRIBUTOS"}, {124, "LIMITE"}, {131, "CONTA PADRÃO"}});
    q.TracaLinhaRelatorio();
}

} // namespace zeko::registers
