#include "accounting/queries/LeitorConciliacao.h"

#include "accounting/queries/LeitorPendentes.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

namespace zeko::accounting {
namespace {

// A bound text without its trailing blanks; an empty one stays a text, never a null.
QString semBrancos(const QString& s) {
    const QString r = SemBrancosFinais(s);
    return r.isNull() ? QStringLiteral("") : r;
}

// A key column of the result and its name.
struct Chave {
    QString expressao, nome;
};

// A range of key columns compared as row values: for these fixed widths that
// orders as their texts run together.
struct Faixa {
    QStringList colunas;
    QStringList inicial, final;
};

// One SELECT of the union: its columns, tables, joins and own conditions.
struct Bloco {
    std::vector<Chave> chaves;
    QString conta; // the ledger account column; a constant is left out of the grouping
    bool contaConstante = false;
    QString data, documento, moeda, valor;
    QString tabelas; // the FROM list, the first table the company's
    QString juncoes; // " AND ..." joins and flags
    db::Params valoresJuncoes;
    QString faixaContas;  // the column the account range applies to; empty: none
    bool comFaixa = true; // the party or bank-account range applies
};

// `numero` names the block in its rows: a month nets the sums of one block only.
QString bloco(const Bloco& b, int numero, const CriteriosConciliacao& c, const Faixa& faixa, bool abertura,
              db::Params& p) {
    const bool porDocumento = !abertura && c.agrupamento == AgrupamentoConciliacao::DataDocumento;
    QString sql = "SELECT ";
    QStringList grupo;
    for (const Chave& k : b.chaves) {
        sql += k.expressao + " AS " + k.nome + ", ";
        grupo << k.expressao;
    }
    sql += b.conta + " AS Conta, " + b.data + " AS DataVer, ";
    if (!b.contaConstante) grupo << b.conta;
    grupo << b.data;
    if (porDocumento) {
        sql += b.documento + " AS CodDocumento, ";
        grupo << b.documento;
    }
    grupo << b.moeda;
    sql += b.moeda + " AS Moeda, " + b.valor + " AS Valor, " + QString::number(numero) + " AS Bloco FROM " +
           b.tabelas + " WHERE " +
           b.tabelas.section(',', 0, 0).trimmed() + ".CODIGOEMP = ? ";
    p.push_back(c.empresa);
    // Whole days: the end bound is the next day, whatever time a date carries.
    if (abertura) {
        sql += "AND " + b.data + " < ? ";
        p.push_back(c.inicio);
    } else {
        sql += "AND " + b.data + " >= ? AND " + b.data + " < ? ";
        p.push_back(c.inicio);
        p.push_back(c.fim.addDays(1));
    }
    if (b.comFaixa && !faixa.colunas.isEmpty()) {
        const QString linha = "(" + faixa.colunas.join(", ") + ")";
        const QString marcas = "(" + QStringList(faixa.colunas.size(), "?").join(", ") + ")";
        sql += "AND " + linha + " >= " + marcas + " AND " + linha + " <= " + marcas + " ";
        for (const QString& v : faixa.inicial) p.push_back(v);
        for (const QString& v : faixa.final) p.push_back(v);
    }
    if (!b.faixaContas.isEmpty()) {
        sql += "AND RTRIM(" + b.faixaContas + ") >= ? AND RTRIM(" + b.faixaContas + ") <= ? ";
        p.push_back(semBrancos(c.contaInicial));
        p.push_back(semBrancos(c.contaFinal));
    }
    sql += b.juncoes;
    p.insert(p.end(), b.valoresJuncoes.begin(), b.valoresJuncoes.end());
    return sql + "GROUP BY " + grupo.join(", ") + " ";
}

QString uniao(const std::vector<Bloco>& blocos, const CriteriosConciliacao& c, const Faixa& faixa, bool abertura,
              db::Params& p) {
    QStringList partes;
    for (size_t i = 0; i < blocos.size(); ++i) partes << bloco(blocos[i], int(i) + 1, c, faixa, abertura, p);
    return partes.join("UNION ALL ");
}

// ---- Payables and receivables ------------------------------------------------

std::vector<Bloco> blocosEmpresas(const CriteriosEmpresasConciliacao& c) {
    const bool pagar = c.modulo == ModuloConciliacao::Pagar;
    const QString d = pagar ? "DOCUMENTOP" : "DOCUMENTOR";
    const QString pa = pagar ? "PARCELAP" : "PARCELAR";
    const QString ap = pagar ? "APLICACAOP" : "APLICACAOR";
    QStringList chaveDocumento = {"CODIGOEMP", "CODIGOUNIDADE", "CODIGODOCUMENTO", "SERIE", "NUMERO"};
    if (pagar) chaveDocumento = {"CODIGOEMP", "CODIGOUNIDADE", "TIPOEMPRESA", "CODIGOEMPRESA",
                                 "CODIGODOCUMENTO", "SERIE", "NUMERO"};
    QString comuns = "AND SUPAEMPR.AEMPR_TIPO = " + d + ".TIPOEMPRESA AND SUPAEMPR.AEMPR_CODIGO = " + d +
                     ".CODIGOEMPRESA AND " + ap + ".CODIGOCATEGORIA = CATEGORIA.CODIGO ";
    for (const QString& k : chaveDocumento) comuns += "AND " + ap + "." + k + " = " + d + "." + k + " ";
    for (const QString& k : chaveDocumento + QStringList{"PARCELA"})
        comuns += "AND " + pa + "." + k + " = " + ap + "." + k + " ";
    const QString liquidada = "AND " + pa + ".RECEBIMENTO IS NOT NULL AND DOCUMENTO.CODIGOEMP = " + pa +
                              ".CODIGOEMP AND DOCUMENTO.CODIGO = " + pa +
                              ".DOCTORECEBIMENTO AND DOCUMENTO.CONTABILIZA = 'S' ";
    // The party's advance account: its type and code, then blanks, in the advance bank and agency.
    const QString adiantamento = "CONTA.CODIGOEMP = " + d + ".CODIGOEMP AND RTRIM(CONTA.CODIGOBANCO) = RTRIM(?) "
                                                            "AND RTRIM(CONTA.CODIGOAGENCIA) = RTRIM(?) AND RTRIM(CONTA.CODIGO) = " +
                                 d + ".TIPOEMPRESA || " + d + ".CODIGOEMPRESA ";
    const db::Params contaAdiantamento{c.bancoAdiantamento, c.agenciaAdiantamento};

    Bloco base;
    base.chaves = {{d + ".TIPOEMPRESA", "TipoEmpresa"},
                   {d + ".CODIGOEMPRESA", "CodigoEmpresa"},
                   {"SUPAEMPR.AEMPR_RAZAO_SOCIAL", "Nome"}};
    base.documento = d + ".CODIGODOCUMENTO";
    base.moeda = d + ".MOEDA";

    Bloco faturado = base;
    faturado.conta = faturado.faixaContas = "SUPAEMPR.AEMPR_CONTA";
    faturado.data = d + (pagar ? ".CHEGADA" : ".EMISSAO");
    faturado.valor = "SUM(" + ap + ".VALOR)";
    faturado.tabelas = d + ", " + ap + ", " + pa + ", SUPAEMPR, CATEGORIA";
    faturado.juncoes = comuns + "AND CATEGORIA.PERMADIANT = 'N' ";

    Bloco pago = base;
    pago.conta = pago.faixaContas = "SUPAEMPR.AEMPR_CONTA";
    pago.data = pa + ".RECEBIMENTO";
    pago.valor = "SUM(" + ap + ".VALOR) * (-1)";
    pago.tabelas = d + ", " + ap + ", " + pa + ", SUPAEMPR, DOCUMENTO, CATEGORIA";
    pago.juncoes = comuns + liquidada + "AND CATEGORIA.PERMADIANT = 'N' ";

    Bloco comConta = pago;
    comConta.conta = comConta.faixaContas = "CONTA.CONTACONTABIL";
    comConta.tabelas = d + ", " + ap + ", " + pa + ", SUPAEMPR, CONTA, DOCUMENTO, CATEGORIA";
    comConta.juncoes = comuns + liquidada + "AND CATEGORIA.PERMADIANT = 'S' AND " + adiantamento;
    comConta.valoresJuncoes = contaAdiantamento;

    Bloco semConta = pago;
    semConta.conta = "'          '";
    semConta.contaConstante = true;
    semConta.faixaContas.clear();
    semConta.juncoes = comuns + liquidada + "AND CATEGORIA.PERMADIANT = 'S' AND NOT EXISTS (SELECT 1 FROM CONTA WHERE " +
                       adiantamento + ") ";
    semConta.valoresJuncoes = contaAdiantamento;
    return {faturado, pago, comConta, semConta};
}

Faixa faixaEmpresas(const CriteriosEmpresasConciliacao& c, const QString& documento) {
    if (c.partidaInicial == "C00000" && c.partidaFinal == "T99999") return {};
    return {{documento + ".TIPOEMPRESA", documento + ".CODIGOEMPRESA"},
            {c.partidaInicial.left(1), c.partidaInicial.mid(1)},
            {c.partidaFinal.left(1), c.partidaFinal.mid(1)}};
}

// ---- Banks ------------------------------------------------------------------

QString liquido(const QString& t, bool pagar) {
    // A missing term counts as zero: it never drops the instalment.
    auto z = [&t](const char* coluna) { return "COALESCE(" + t + "." + coluna + ", 0)"; };
    QString e = z("VALOR") + " - " + z("VALORDESCONTO") + " + " + z("VALORJUROS") + " + " + z("VALORMULTA") + " - " +
                z("VALOROUTROD") + " + " + z("VALOROUTROC");
    for (const char* retido : {"VALORIRRF", "VALORINSS", "VALORCSLL", "VALORCOFINS", "VALORPIS", "VALORISS"})
        e += " - " + z(retido);
    if (pagar)
        for (const char* retido : {"VALORRURAL", "VALORRAT", "VALORSENAR"}) e += " - " + z(retido);
    return e;
}

std::vector<Bloco> blocosBancos() {
    const QString mb = "MOVIMENTOBANCO";
    Bloco movimento;
    movimento.chaves = {{mb + ".CODIGOBANCO", "CodigoBanco"},
                        {mb + ".CODIGOAGENCIA", "CodigoAgencia"},
                        {mb + ".CODIGOCONTA", "CodigoConta"}};
    movimento.conta = movimento.faixaContas = "CONTA.CONTACONTABIL";
    movimento.data = mb + ".DATA";
    movimento.documento = mb + ".CODIGODOCUMENTO";
    movimento.moeda = "BANCO.MOEDA";
    movimento.tabelas = mb + ", CONTA, DOCUMENTO, BANCO";
    const QString juncoes = "AND CONTA.CODIGOEMP = MOVIMENTOBANCO.CODIGOEMP AND CONTA.CODIGOBANCO = "
                            "MOVIMENTOBANCO.CODIGOBANCO AND CONTA.CODIGOAGENCIA = MOVIMENTOBANCO.CODIGOAGENCIA AND "
                            "CONTA.CODIGO = MOVIMENTOBANCO.CODIGOCONTA AND DOCUMENTO.CODIGOEMP = "
                            "MOVIMENTOBANCO.CODIGOEMP AND DOCUMENTO.CODIGO = MOVIMENTOBANCO.CODIGODOCUMENTO AND "
                            "DOCUMENTO.CONTABILIZA = 'S' AND BANCO.CODIGOEMP = MOVIMENTOBANCO.CODIGOEMP AND "
                            "BANCO.CODIGO = MOVIMENTOBANCO.CODIGOBANCO ";
    Bloco saida = movimento;
    saida.valor = "SUM(MOVIMENTOBANCO.VALOR) * (-1)";
    saida.juncoes = juncoes + "AND MOVIMENTOBANCO.MANUAL = 'S' AND MOVIMENTOBANCO.SINAL = '2' ";
    Bloco entrada = movimento;
    entrada.valor = "SUM(MOVIMENTOBANCO.VALOR)";
    entrada.juncoes = juncoes + "AND MOVIMENTOBANCO.MANUAL = 'S' AND MOVIMENTOBANCO.SINAL = '1' ";
    Bloco cpmf = saida;
    cpmf.juncoes = juncoes + "AND RTRIM(MOVIMENTOBANCO.CODIGODOCUMENTO) = 'CPMF' AND MOVIMENTOBANCO.MANUAL = 'N' "
                             "AND MOVIMENTOBANCO.SINAL = '2' ";

    auto parcela = [](const QString& pa, const QString& d, const QStringList& chave) {
        Bloco b;
        b.chaves = {{pa + ".BANCORECEBIMENTO", "CodigoBanco"},
                    {pa + ".AGENCIARECEBIMENTO", "CodigoAgencia"},
                    {pa + ".CONTARECEBIMENTO", "CodigoConta"}};
        b.documento = pa + ".DOCTORECEBIMENTO";
        b.moeda = d + ".MOEDA";
        for (const QString& k : chave) b.juncoes += "AND " + d + "." + k + " = " + pa + "." + k + " ";
        b.juncoes += "AND DOCUMENTO.CODIGOEMP = " + pa + ".CODIGOEMP AND DOCUMENTO.CODIGO = " + pa +
                     ".DOCTORECEBIMENTO AND DOCUMENTO.CONTABILIZA = 'S' ";
        return b;
    };
    const QString contaParcela = "AND CONTA.CODIGOEMP = %1.CODIGOEMP AND CONTA.CODIGOBANCO = %1.BANCORECEBIMENTO "
                                 "AND CONTA.CODIGOAGENCIA = %1.AGENCIARECEBIMENTO AND CONTA.CODIGO = "
                                 "%1.CONTARECEBIMENTO ";
    Bloco pagas = parcela("PARCELAP", "DOCUMENTOP",
                          {"CODIGOEMP", "CODIGOUNIDADE", "TIPOEMPRESA", "CODIGOEMPRESA", "CODIGODOCUMENTO", "SERIE",
                           "NUMERO"});
    pagas.conta = pagas.faixaContas = "CONTA.CONTACONTABIL";
    pagas.data = "PARCELAP.RECEBIMENTO";
    pagas.valor = "SUM(" + liquido("PARCELAP", true) + ") * (-1)";
    pagas.tabelas = "PARCELAP, DOCUMENTOP, CONTA, DOCUMENTO";
    pagas.juncoes += contaParcela.arg("PARCELAP") + "AND PARCELAP.RECEBIMENTO IS NOT NULL ";

    const QStringList chaveReceber = {"CODIGOEMP", "CODIGOUNIDADE", "CODIGODOCUMENTO", "SERIE", "NUMERO"};
    const QString carteira = "CONTACCARTEIRA.CODIGOEMP = PARCELAR.CODIGOEMP AND CONTACCARTEIRA.CODIGOBANCO = "
                             "PARCELAR.BANCORECEBIMENTO AND CONTACCARTEIRA.CODIGOAGENCIA = "
                             "PARCELAR.AGENCIARECEBIMENTO AND CONTACCARTEIRA.CODIGOCONTA = PARCELAR.CONTARECEBIMENTO "
                             "AND CONTACCARTEIRA.CARTEIRA = PARCELAR.CODIGOCARTEIRA ";
    Bloco recebidas = parcela("PARCELAR", "DOCUMENTOR", chaveReceber);
    recebidas.conta = recebidas.faixaContas = "CONTA.CONTACONTABIL";
    recebidas.data = "PARCELAR.MOVIMENTO";
    recebidas.valor = "SUM(" + liquido("PARCELAR", false) + ")";
    recebidas.tabelas = "PARCELAR, DOCUMENTOR, CONTA, DOCUMENTO";
    recebidas.juncoes += contaParcela.arg("PARCELAR") + "AND PARCELAR.MOVIMENTO IS NOT NULL AND NOT EXISTS "
                                                        "(SELECT 1 FROM CONTACCARTEIRA WHERE " +
                         carteira + ") ";
    Bloco naCarteira = parcela("PARCELAR", "DOCUMENTOR", chaveReceber);
    naCarteira.conta = naCarteira.faixaContas = "CONTACCARTEIRA.CONTACONTABIL";
    naCarteira.data = "PARCELAR.MOVIMENTO";
    naCarteira.valor = recebidas.valor;
    naCarteira.tabelas = "PARCELAR, DOCUMENTOR, CONTACCARTEIRA, DOCUMENTO";
    naCarteira.juncoes += "AND " + carteira + "AND PARCELAR.MOVIMENTO IS NOT NULL ";
    return {saida, entrada, cpmf, pagas, recebidas, naCarteira};
}

Faixa faixaBancos(const CriteriosBancosConciliacao& c, const Bloco& b) {
    Faixa f;
    for (const Chave& k : b.chaves) f.colunas << "RTRIM(" + k.expressao + ")";
    f.inicial = {semBrancos(c.bancoInicial), semBrancos(c.agenciaInicial),
                 semBrancos(c.contaBancoInicial)};
    f.final = {semBrancos(c.bancoFinal), semBrancos(c.agenciaFinal), semBrancos(c.contaBancoFinal)};
    return f;
}

// ---- Reading ----------------------------------------------------------------

std::map<QString, Money> leCotacoes(db::Database& banco, const QString& moeda) {
    std::map<QString, Money> r;
    db::Cursor rs = banco.cursor("SELECT ACOTA_DATA_COTA, MAX(ACOTA_VALOR_COTA) AS COTACAO FROM GRLACOTA "
                                 "WHERE RTRIM(ACOTA_MOEDA_COTA) = RTRIM(?) GROUP BY ACOTA_DATA_COTA",
                                 {moeda});
    while (rs.next())
        if (!rs["COTACAO"].isNull()) r[rs["ACOTA_DATA_COTA"].toString().trimmed()] = rs["COTACAO"].toMoney();
    return r;
}

// The key and label of a row: a party, or a bank account.
using Identifica = std::function<std::pair<QString, QString>(db::Cursor&)>;

struct Lidos {
    std::vector<MovimentoConciliacao> movimentos;
    SaldosAnteriores anteriores;
};

// The statement of the movement (false) or of the openings (true), its values bound into the params.
using SqlConciliacao = std::function<QString(bool abertura, db::Params&)>;

// The openings, then the movement, converted to the query's currency and laid into rows.
std::vector<LinhaConciliacao> le(db::Database& banco, const CriteriosConciliacao& c, const SqlConciliacao& sql,
                                 const Identifica& identifica, const DescreveConta& descreve) {
    db::Params pm, pa;
    const QString sqlMovimento = sql(false, pm);
    const QString sqlAbertura = sql(true, pa);
    CotacoesConciliacao cotacoes(c.moeda, c.moedaEmpresa, [&banco](const QString& m) { return leCotacoes(banco, m); });
    Lidos r;
    {
        db::Cursor rs = banco.cursor(sqlAbertura, pa);
        while (rs.next()) {
            const auto [chave, rotulo] = identifica(rs);
            SaldoAnterior& s = r.anteriores[{SemBrancosFinais(rs["Conta"].toString()), chave}];
            s.rotulo = rotulo;
            s.valor += cotacoes.converte(rs["Moeda"].toString(), rs["Valor"].toMoney(), rs["DataVer"].toDate());
        }
    }
    const bool porDocumento = c.agrupamento == AgrupamentoConciliacao::DataDocumento;
    db::Cursor rs = banco.cursor(sqlMovimento, pm);
    while (rs.next()) {
        MovimentoConciliacao m;
        std::tie(m.chave, m.rotulo) = identifica(rs);
        m.conta = SemBrancosFinais(rs["Conta"].toString());
        m.data = rs["DataVer"].toDate();
        if (porDocumento) m.documento = SemBrancosFinais(rs["CodDocumento"].toString());
        m.origem = rs["Bloco"].toString() + "|" + SemBrancosFinais(rs["Moeda"].toString());
        m.valor = cotacoes.converte(rs["Moeda"].toString(), rs["Valor"].toMoney(), m.data);
        r.movimentos.push_back(std::move(m));
    }
    return MontaConciliacao(std::move(r.movimentos), r.anteriores, c.agrupamento, descreve);
}

} // namespace

QString SqlConciliacaoEmpresas(const CriteriosEmpresasConciliacao& c, bool abertura, db::Params& p) {
    const QString d = c.modulo == ModuloConciliacao::Pagar ? "DOCUMENTOP" : "DOCUMENTOR";
    return uniao(blocosEmpresas(c), c, faixaEmpresas(c, d), abertura, p);
}

QString SqlConciliacaoBancos(const CriteriosBancosConciliacao& c, bool abertura, db::Params& p) {
    const std::vector<Bloco> blocos = blocosBancos();
    QStringList partes;
    for (size_t i = 0; i < blocos.size(); ++i)
        partes << bloco(blocos[i], int(i) + 1, c, faixaBancos(c, blocos[i]), abertura, p);
    return partes.join("UNION ALL ");
}

std::vector<LinhaConciliacao> LeConciliacaoEmpresas(db::Database& banco, const CriteriosEmpresasConciliacao& c,
                                                    const DescreveConta& descreve) {
    const auto sql = [&c](bool abertura, db::Params& p) { return SqlConciliacaoEmpresas(c, abertura, p); };
    const auto empresa = [](db::Cursor& rs) {
        const QString tipo = rs["TipoEmpresa"].toString().trimmed();
        const QString codigo = rs["CodigoEmpresa"].toString().trimmed();
        return std::pair{tipo + codigo, tipo + "-" + codigo + " " + rs["Nome"].toString().trimmed()};
    };
    return le(banco, c, sql, empresa, descreve);
}

std::vector<LinhaConciliacao> LeConciliacaoBancos(db::Database& banco, const CriteriosBancosConciliacao& c,
                                                  const DescreveConta& descreve) {
    const auto sql = [&c](bool abertura, db::Params& p) { return SqlConciliacaoBancos(c, abertura, p); };
    const auto contaBancaria = [](db::Cursor& rs) {
        const QString b = SemBrancosFinais(rs["CodigoBanco"].toString());
        const QString a = SemBrancosFinais(rs["CodigoAgencia"].toString());
        const QString k = SemBrancosFinais(rs["CodigoConta"].toString());
        // Padded, so that the bank accounts order as bank, agency and account.
        return std::pair{b.leftJustified(3) + a.leftJustified(10) + k.leftJustified(12), b + "/" + a + "/" + k};
    };
    return le(banco, c, sql, contaBancaria, descreve);
}

DescreveConta DescreveContasPlano(db::Database& banco, const QString& empresa, const QString& plano) {
    QHash<QString, QString> descricoes = LeDescricoesPlano(banco, empresa, plano);
    return [descricoes = std::move(descricoes)](const QString& conta) {
        const QString codigo = conta.left(10);
        return ContaDescrita{SemBrancosFinais(FormataContaMascara(codigo)), descricoes.value(codigo.trimmed())};
    };
}

} // namespace zeko::accounting
