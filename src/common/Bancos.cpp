/*
 * Answers whether a company's bank, agency, account, carteira or form of payment exists, and reads
 * single descriptions and default codes for them. Most functions build a SELECT with the caller's
 * codes bound to its ? marks and hand it to existeLinha or primeiroValor, along with the text that
 * names the failed lookup. ObtemDadoContaBancaria and ObtemContaPadrao run their query themselves
 * and catch what it throws. In those two a missing row is an ordinary answer with a value, while a
 * failure comes back without a value and with the warning beside it.
 */
#include "common/Bancos.h"

#include "common/Conversoes.h"
#include "common/Erro.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko {
namespace {

// Serves the error texts only: company "01" and bank "237" read "01/237". The SQL gets its keys as
// separate parameters.
QString junta(std::initializer_list<QString> valores) { return QStringList(valores).join('/'); }

// The key widths kept in one place: company 2, agency 10, account 12. The existence checks pass
// these keys through here, but several of the Obtem functions bind the caller's text as it comes,
// so check which kind you are calling before changing how a code is prepared.
QString emp(const QString& empresa) { return ChaveDaColuna(empresa, 2); }
QString ag(const QString& agencia) { return ChaveDaColuna(agencia, 10); }
QString cc(const QString& conta) { return ChaveDaColuna(conta, 12); }

// With desconto set, the row must also carry Desconto = 'S', so a carteira that exists without it
// is answered like one that doesn't exist. The blank ending the first piece of SQL keeps the added
// AND apart from the ? mark.
RespostaLida existeCarteira(const QString& empresa, const QString& banco, const QString& carteira, bool desconto) {
    return existeLinha(QString("SELECT Codigo FROM Carteira WHERE CodigoEmp = ?  AND CodigoBanco = ?  AND Codigo = ? ") +
                           (desconto ? " AND Desconto = 'S' " : ""),
                       {emp(empresa), banco, ChaveDaColuna(carteira, 2)},
                       QString::fromUtf8("Erro na verificação da Empresa/Banco/Carteira de Cobrança: ") +
                           junta({empresa, banco, carteira}));
}

} // namespace

// The bank code is bound exactly as given; only the company is brought to its key width.
RespostaLida ExisteBanco(const QString& empresa, const QString& banco) {
    return existeLinha("SELECT Codigo FROM Banco WHERE CodigoEmp = ?  AND Codigo = ? ", {emp(empresa), banco},
                       QString::fromUtf8("Erro na Verificação da Empresa/Banco: ") + junta({empresa, banco}));
}

RespostaLida ExisteAgencia(const QString& empresa, const QString& banco, const QString& agencia) {
    return existeLinha("SELECT Codigo FROM Agencia WHERE CodigoEmp = ?  AND CodigoBanco = ?  AND Codigo = ? ",
                       {emp(empresa), banco, ag(agencia)},
                       QString::fromUtf8("Erro na verificação da Empresa/Banco/Agência bancária: ") +
                           junta({empresa, banco, agencia}));
}

RespostaLida ExisteCarteira(const QString& empresa, const QString& banco, const QString& carteira) {
    return existeCarteira(empresa, banco, carteira, false);
}

RespostaLida ExisteCarteiraDesconto(const QString& empresa, const QString& banco, const QString& carteira) {
    return existeCarteira(empresa, banco, carteira, true);
}

// The form's code is compared at width 2, like a carteira's.
RespostaLida ExisteFormaPagamento(const QString& empresa, const QString& banco, const QString& forma) {
    return existeLinha("SELECT Codigo FROM FormaPagamento WHERE CodigoEmp = ?  AND CodigoBanco = ?  AND Codigo = ? ",
                       {emp(empresa), banco, ChaveDaColuna(forma, 2)},
                       QString::fromUtf8("Erro na verificação da da Empresa/Banco/Forma de Pagamento: ") +
                           junta({empresa, banco, forma}));
}

// tipo and condicao each add a filter of their own, and both may apply at once. No row therefore
// means either that the account is missing or that it fails a filter, and the answer doesn't say
// which.
RespostaLida ExisteContaBancaria(const QString& empresa, const QString& banco, const QString& agencia,
                                 const QString& conta, const QString& tipo, CondicaoConta condicao) {
    QString sql = "SELECT Codigo FROM Conta WHERE CodigoEmp = ?  AND CodigoBanco   = ?  AND CodigoAgencia = ? "
                  " AND Codigo        = ? ";
    // Only "E" narrows the search; other values of tipo are ignored without an error.
    if (tipo == "E") sql += " AND GeraEDI    = 'S' ";
    // A null Investimento doesn't equal 'N' in SQL, so such an account is left out as well.
    if (condicao == CondicaoConta::SemInvestimento) sql += " AND Investimento = 'N' ";
    return existeLinha(sql, {emp(empresa), banco, ag(agencia), cc(conta)},
                       QString::fromUtf8("Erro na verificação da Empresa/Banco/Agência/Conta bancária: ") +
                           junta({empresa, banco, agencia, conta}));
}

// A row found means the account is inactive. No row covers both an active account and one that
// doesn't exist, so this can't stand in for ExisteContaBancaria.
RespostaLida ContaBancariaInativa(const QString& empresa, const QString& banco, const QString& agencia,
                                  const QString& conta) {
    return existeLinha("SELECT Codigo FROM Conta WHERE CodigoEmp = ?  AND CodigoBanco   = ?  AND CodigoAgencia = ? "
                       " AND Codigo        = ?  AND Inativa       = '1' ",
                       {emp(empresa), banco, ag(agencia), cc(conta)},
                       QString::fromUtf8("Erro na verificação do status da Conta bancária: ") +
                           junta({banco, agencia, conta}));
}

// modo "M" reads the bank's currency and any other value its name. Both columns are renamed
// Descricao so that the same read serves either.
DescricaoLida ObtemDescricaoBanco(const QString& empresa, const QString& banco, const QString& modo) {
    const bool moeda = modo == "M";
    QString sql = moeda ? "SELECT MOEDA AS Descricao " : "SELECT Nome AS Descricao ";
    sql += " FROM Banco WHERE ";
    db::Params p;
    // SemEmpresa drops the company condition, and the bank code alone then picks the row,
    // whichever company it belongs to. The parameters are pushed in the order of the ? marks, so a
    // new condition must add its text and its value at the same point.
    if (empresa != SemEmpresa) {
        sql += " CodigoEmp = ? AND ";
        p.push_back(empresa);
    }
    sql += " Codigo = ? ";
    p.push_back(banco);
    return primeiroValor(sql, p, "Descricao", moeda ? sessao().EmpresaMoeda : QString(30, ' '),
                         QString::fromUtf8("Erro na obtenção do Banco: ") + banco);
}

DescricaoLida ObtemAgenciaBanco(const QString& empresa, const QString& banco) {
    DescricaoLida d = primeiroValor("SELECT AgenciaBanco FROM Banco WHERE CodigoEmp = ? AND Codigo = ? ", {empresa, banco},
                                    "AgenciaBanco", "", QString::fromUtf8("Erro obtendo a Agência padrão do Banco"));
    // At the agency's width, as the key is stored: a server gives it back without its blanks.
    if (d.valor && !d.valor->isEmpty()) d.valor = d.valor->leftJustified(10);
    return d;
}

// The agency is bound as given, without ag(); the text ObtemAgenciaBanco answers already has the
// width of 10.
DescricaoLida ObtemContaAgencia(const QString& empresa, const QString& banco, const QString& agencia) {
    return primeiroValor("SELECT ContaAgencia FROM Agencia WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ? ",
                         {empresa, banco, agencia}, "ContaAgencia", "",
                         QString::fromUtf8("Erro obtendo a Conta padrão do Banco/Agência"));
}

DescricaoLida ObtemDescricaoAgencia(const QString& empresa, const QString& banco, const QString& agencia,
                                    const QString& modo) {
    // The column name is joined into the SQL because a ? mark can't stand for one. It is one of
    // two fixed names, never the caller's text.
    const QString coluna = modo == "G" ? "GERENTE" : "Nome";
    return primeiroValor("SELECT " + coluna +
                             " AS Descricao FROM Agencia WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ? ",
                         {empresa, banco, ag(agencia)}, "Descricao", QString(30, ' '),
                         QString::fromUtf8("Erro na obtenção da Empresa/Banco/Agência Bancária: ") +
                             junta({empresa, banco, agencia}));
}

// modo picks a row of the table below, which gives the column to read and the shape of the answer:
// plain text, or an amount written with two decimals.
DescricaoLida ObtemDadoContaBancaria(const QString& empresa, const QString& banco, const QString& agencia,
                                     const QString& conta, const QString& modo) {
    // Built ahead of the try block because the catch needs it too.
    const QString linhaErro = QString::fromUtf8("Erro na obtenção da Empresa/Banco/Agência/Conta Bancária: ") +
                              junta({empresa, banco, agencia, conta});
    struct Modo {
        const char* nome;
        const char* coluna;
        int brancos; // -1: an amount
    };
    // For a text column the number is how many blanks are answered when the account isn't found. A
    // new mode needs only a new row here.
    static const Modo modos[] = {{"I", "Identificacao", 20},
                                 {"N", "Descricao", 30},
                                 {"VALMAX", "ValorMaximoBol", -1},
                                 {"VALMIN", "ValorMinimoBol", -1}};
    const Modo* escolhido = nullptr;
    for (const Modo& m : modos)
        if (modo == QLatin1String(m.nome)) escolhido = &m;
    try {
        // Thrown inside the try on purpose: an unknown modo ends in the catch below and reaches
        // the caller as a failed lookup, not as an exception.
        if (!escolhido)
            throw ErroExecucao(5, DescricaoErro(5) + ": " + modo, "ObtemDadoContaBancaria");
        db::Recordset rs = zeko::banco().snapshot(QString("SELECT %1 AS PARAM FROM Conta WHERE CodigoEmp = ? "
                                                          " AND  CodigoBanco = ?  AND  CodigoAgencia = ?  AND  Codigo = ? ")
                                                      .arg(QLatin1String(escolhido->coluna)),
                                                  {empresa, banco, ag(agencia), cc(conta)});
        const bool valor = escolhido->brancos < 0;
        // A missing account is no failure: "I" answers 20 blanks, "N" 30, and the two limits a
        // default Money with two decimals.
        if (rs.eof()) return valor ? Money().toPlain(2) : QString(escolhido->brancos, ' ');
        const db::Value v = rs["PARAM"];
        if (!valor) return v.toString();
        // A null limit reads the same as a missing account, so the caller can't tell the two
        // apart.
        return (v.isNull() ? Money() : v.toMoney()).toPlain(2);
    } catch (const std::exception&) {
        return {std::nullopt, falhaConsulta(linhaErro)};
    }
}

// Answers bank, agency and account as one text: the bank at positions 0 to 2, the agency at 3 to
// 12, the account from 13 on. Bank "237", agency "1234" and account "567" give "237", then "1234"
// with six blanks, then "567". leftJustified pads but doesn't cut, so a longer code would shift
// what follows it.
DescricaoLida ObtemContaPadrao(const QString& empresa, const QString& tipo) {
    try {
        db::Recordset rs =
            zeko::banco().snapshot("SELECT * FROM ContaPadrao WHERE CodigoEmp = ? AND Tipo =  ? ", {empresa, tipo});
        // Without a default account the answer still has a value, this marker, which the caller
        // must compare before cutting the text.
        if (rs.eof()) return SemContaPadrao;
        // Bank and agency at their widths: the callers cut the text by position.
        return rs["CodigoBanco"].toString().leftJustified(3) + rs["CodigoAgencia"].toString().leftJustified(10) +
               rs["CodigoConta"].toString();
    } catch (const std::exception&) {
        return {std::nullopt, falhaConsulta(QString::fromUtf8("Erro obtendo a Conta Bancária padrão da Empresa"))};
    }
}

// All three codes are bound as they come, and the text handed over as the default is a single
// blank, not the 30 used for bank and agency names.
DescricaoLida ObtemDescricaoInstrucao(const QString& empresa, const QString& banco, const QString& codigo) {
    return primeiroValor("SELECT Descricao FROM INSTRUCAO WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ? ",
                         {empresa, banco, codigo}, "Descricao", " ",
                         QString::fromUtf8("Erro na obtenção da Empresa/Banco/Instrução bancária: ") +
                             junta({empresa, banco, codigo}));
}

// Unlike ExisteFormaPagamento, this doesn't pass company and code through ChaveDaColuna; they are
// compared as the caller gives them.
DescricaoLida ObtemDescricaoFormaPagamento(const QString& empresa, const QString& banco, const QString& codigo) {
    return primeiroValor(
        "SELECT Descricao FROM FormaPagamento WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ? ",
        {empresa, banco, codigo}, "Descricao", " ",
        QString::fromUtf8("Erro na obtenção da Empresa/Banco/Forma de Pagamento: ") + junta({empresa, banco, codigo}));
}

// Looks at the code alone, whatever the carteira's Desconto says, so it also describes one that
// ExisteCarteiraDesconto turns down.
DescricaoLida ObtemDescricaoCarteira(const QString& empresa, const QString& banco, const QString& codigo) {
    return primeiroValor("SELECT Descricao FROM Carteira WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ? ",
                         {empresa, banco, codigo}, "Descricao", " ",
                         QString::fromUtf8("Erro na obtenção da Empresa/Banco/Carteira de Cobrança: ") +
                             junta({empresa, banco, codigo}));
}

} // namespace zeko
