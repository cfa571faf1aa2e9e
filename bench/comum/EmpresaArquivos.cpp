/*
 * Opens an existing embedded database as company 01's session and gives that company fixed
 * registration data. AbreSessaoEmpresa supplies the connection that PreparaEmpresaArquivos then
 * writes through. The preparation may be repeated on the same database, since it ends in the same
 * values each time.
 */
#include "comum/EmpresaArquivos.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFileInfo>
#include <cstdio>

namespace zeko::bench {

bool OpcoesBancoArquivo(int argc, char** argv, QMap<QString, QString>& o) {
    // Takes arguments in pairs and drops the first two characters of the name: "--banco a.db" sets
    // o["banco"] to "a.db". A last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) o[QString(argv[i]).mid(2)] = argv[i + 1];
    if (o.contains("banco") && o.contains("arquivo")) return true;
    std::fprintf(stderr, "uso: %s --banco F --arquivo saida.txt\n", argv[0]);
    return false;
}

db::Database& AbreSessaoEmpresa(const QString& banco) {
    sessao().BancoDados = db::Database::open("SQLITE", "DATABASE=" + banco + ";", QFileInfo(banco).absolutePath());
    sessao().EmpresaCodigo = "01";
    // The session keeps the connection; the caller only borrows it.
    return *sessao().BancoDados;
}

void PreparaEmpresaArquivos(db::Database& b) {
    // Inserted only when missing, then updated, so an existing row keeps its other columns.
    if (b.snapshot("SELECT CODIGO FROM Empresa WHERE CODIGO = '01'").eof())
        b.execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('01', 'EMPRESA BENCH')");
    b.execute("UPDATE Empresa SET Nome = 'EMPRESA BENCH', Cidade = 'SAO PAULO', Estado = 'SP', "
              "CGC = '12345678000195' WHERE CODIGO = '01'");
    // Deleting first leaves one row for the city, whose name and state must match the company's
    // above.
    b.execute("DELETE FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = 'SP' AND MUNICIPIO = 'SAO PAULO'");
    b.execute("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, COD_MUNIC_IBGE) VALUES ('SP', 'SAO PAULO', "
              "'3550308')");
    if (b.snapshot("SELECT Codigo FROM QUALASSINANTE WHERE Codigo = '900'").eof())
        b.execute("INSERT INTO QUALASSINANTE (Codigo, Descricao) VALUES ('900', 'Contador')");
    if (b.snapshot("SELECT CodigoEmp FROM PARAMCONTABIL WHERE CodigoEmp = '01'").eof())
        b.execute("INSERT INTO PARAMCONTABIL (CodigoEmp) VALUES ('01')");
    b.execute("UPDATE PARAMCONTABIL SET QUALASSINANTE = '900', NomeContador = 'CONTADOR', CPFContador = "
              "'11144477735', CRCContador = 'SP1', CRCUF = 'SP', EmailContador = 'c@x.com', "
              "TelContador = '1133334444' WHERE CodigoEmp = '01'");
}

} // namespace zeko::bench
