/*
 * Builds the rows a digital-book test needs and reads the written files back. `abreEmpresa` comes
 * first, since the other pieces hang on company 01 and plan 001; the test then picks signers,
 * chart, terms and batches, and has the balances rebuilt once its entries are in. Files pass the
 * layout checker before their bytes or lines reach the test.
 */
#include "support/EmpresaSpedTeste.h"

#include "accounting/closing/FechamentoPeriodo.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "support/VerificadorLeiaute.h"

#include <QFile>
#include <QRegularExpression>

namespace zeko::test {

void EmpresaSpedTeste::abreEmpresa(const char* nome, const char* contador) {
    abre("GERAL");
    // Replaces the mask that `abre` set. The groups of 1, 1, 1, 2 and 5 digits match the chart's
    // codes: 1110100001 reads as 1.1.1.01.00001.
    sessao().EmpresaMascaraConta = "9.9.9.99.99999";
    db_.db().execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev, Cidade, Estado, CGC, IES, INSCMUNI) VALUES"
                     " ('01', ?, 'TESTE', 'SAO PAULO', 'SP', '11222333000181', '123', '456')",
                     {QString::fromUtf8(nome)});
    // Codes 900 and 203 are the ones the accountant's and the director's rows in `signatarios`
    // carry; change them together.
    db_.db().execute("INSERT INTO QUALASSINANTE (Codigo, Descricao, ABREVIADA) VALUES ('900', ?, 'CONT'),"
                     " ('203', 'Diretor', 'DIR')",
                     {QString::fromUtf8(contador)});
    executaSql({"INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, DESC_MUNICIPIO, COD_MUNIC_IBGE) VALUES"
                " ('SP', 'SAO PAULO', 'SAO PAULO', '3550308')"});
}

void EmpresaSpedTeste::signatarios() {
    executaSql({"INSERT INTO PARAMCONTABIL (CodigoEmp, DATAREG, NomeContador, CRCContador, CRCUF, CPFContador, NIRE,"
                " QUALASSINANTE, SeqCRCContador, EmailContador, TelContador) VALUES ('01', '2020-01-10 00:00:00', "
                "'JOSE CONTADOR', 'SP123456', 'SP', '11144477735', '35300000001', '900', 'SP/2024/001', "
                "'c@x.com', '1133334444')",
                "INSERT INTO TITULAR (CodigoEmp, SEQUENCIATITULAR, NomeTITULAR, CPFTITULAR, QUALASSINANTE, EMAIL,"
                " SIGNATARIO, RESPLEGAL) VALUES ('01', '01', 'MARIA DIRETORA', '52998224725', '203', 'm@x.com', 'S', 'S')"});
}

void EmpresaSpedTeste::planoCincoGraus() {
    // Each code begins with its parent's, one grade up: 1, 11, 111, 11101, 1110100001. Only the
    // accounts of group 3 are marked as results.
    executaSql(
        {"INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, GRUPO, RESULTADO)"
         " VALUES ('01', '001', '1', 'ATIVO', '1', 'Ativo', 'N'), ('01', '001', '11', 'CIRCULANTE', '2', 'Ativo', 'N'),"
         " ('01', '001', '111', 'DISPONIVEL', '3', 'Ativo', 'N'), ('01', '001', '11101', 'CAIXA E BANCOS', '4', 'Ativo', 'N'),"
         " ('01', '001', '1110100001', 'CAIXA', '5', 'Ativo', 'N'),"
         " ('01', '001', '2', 'PASSIVO', '1', 'Passivo', 'N'), ('01', '001', '21', 'CIRCULANTE', '2', 'Passivo', 'N'),"
         " ('01', '001', '211', 'FORNECEDORES', '3', 'Passivo', 'N'), ('01', '001', '21101', 'NACIONAIS', '4', 'Passivo', 'N'),"
         " ('01', '001', '2110100001', 'FORNECEDOR A', '5', 'Passivo', 'N'),"
         " ('01', '001', '3', 'RESULTADO', '1', 'Receita', 'S'), ('01', '001', '31', 'RECEITAS', '2', 'Receita', 'S'),"
         " ('01', '001', '311', 'VENDAS', '3', 'Receita', 'S'), ('01', '001', '31101', 'MERCADORIAS', '4', 'Receita', 'S'),"
         " ('01', '001', '3110100001', 'VENDAS A VISTA', '5', 'Receita', 'S')"});
}

void EmpresaSpedTeste::termoELotes() {
    executaSql({"INSERT INTO TERMOABERTURA (CodigoEmp, TipoArquivo, Numero, Descricao, Inicio, Termino, Autenticado,"
                " EnviadoSped) VALUES ('01', '0', '7', 'DIARIO 7', '2024-01-01 00:00:00', '2024-12-31 00:00:00', 'N', 'N')",
                "INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, PROCESSADO, LOTEENCANUAL) VALUES"
                " ('01', '001', 'L1', 'S', 'N'), ('01', '001', 'L2', 'S', 'N'), ('01', '001', 'LE', 'S', 'S')"});
}

void EmpresaSpedTeste::termosVinculados(const QDate& inicio, const QDate& fim) {
    // The counter rises before use, so the first call numbers its terms 81, 82 and 83 and a second
    // call goes on from 84; none meets the opening term 7.
    for (const char* tipo : {"1", "2", "3"})
        db_.db().execute("INSERT INTO TERMOABERTURA (CodigoEmp, TipoArquivo, Numero, Inicio, Termino, Autenticado,"
                         " EnviadoSped) VALUES ('01', ?, ?, ?, ?, 'N', 'N')",
                         {QString(tipo), QString::number(++termosVinculados_), inicio, fim});
}

void EmpresaSpedTeste::saldosPeloFechamento(const QDate& de, const QDate& ate) {
    // The rebuild is committed as a whole; if it throws, the commit is not reached.
    db::Transaction t(db_.db());
    accounting::ReconstroiSaldos(db_.db(), "01", de, ate);
    t.commit();
}

QByteArray EmpresaSpedTeste::verificado(const QString& caminho, const VerificadorLeiaute& verificador) {
    QFile f(caminho);
    // An expectation does not stop the test: a file that fails to open still goes on to the
    // checker, as empty bytes.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray bytes = f.readAll();
    // Comparing the joined findings with an empty text makes a failure print them, followed by the
    // whole file.
    EXPECT_EQ(verificador.verifica(bytes).join('\n').toStdString(), "") << bytes.toStdString();
    return bytes;
}

QStringList EmpresaSpedTeste::linhasVerificadas(const QString& caminho, const VerificadorLeiaute& verificador) {
    QStringList l = QString::fromLatin1(verificado(caminho, verificador)).split("\r\n");
    // Each line ends in CR LF, so the split leaves an empty last item: "a", CR LF, "b", CR LF
    // gives "a", "b" and "". Dropping it relies on that final line end.
    l.removeLast();
    return l;
}

taxfiles::ParametrosEcd EmpresaSpedTeste::parametrosEcd(taxfiles::LivroEcd livro) {
    taxfiles::ParametrosEcd p;
    p.empresa = "01";
    p.plano = "001";
    p.inicio = QDate(2024, 1, 1);
    p.fim = QDate(2024, 12, 31);
    p.livro = livro;
    p.nire = "35300000001";
    p.numeroTermo = "7";
    return p;
}

taxfiles::ParametrosEcd EmpresaSpedTeste::parametrosEcd(int leiaute, taxfiles::LivroEcd livro) {
    taxfiles::ParametrosEcd p = parametrosEcd(livro);
    p.leiaute = leiaute;
    p.novoNire = "00000000000";
    // Layout 2 gets chart 10, layout 3 gets 0.
    p.codPlanRef = leiaute <= 2 ? 10 : 0;
    return p;
}

QStringList LinhasDoRegistro(const QStringList& linhas, const QString& codigo) {
    // The bars on both sides keep the match to the whole first field: I050 finds "|I050|..." but
    // not "|I051|...". The code enters the pattern unescaped.
    return linhas.filter(QRegularExpression("^\\|" + codigo + "\\|"));
}

std::function<void(const QString&)> NaOutraEstacao(db::Database& outra, const QString& passo, QStringList sql,
                                                   bool& feito) {
    // `passo` and `sql` are copied into the hook, but `outra` and `feito` are held by reference
    // and must outlive it.
    return [&outra, passo, sql = std::move(sql), &feito](const QString& t) {
        if (feito || !t.startsWith(passo)) return;
        db::Transaction tr(outra);
        for (const QString& s : sql) outra.execute(s);
        tr.commit();
        // Set only after the commit, so a save that throws leaves the hook armed for the next
        // matching step.
        feito = true;
    };
}

} // namespace zeko::test
