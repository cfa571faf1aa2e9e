#include "comum/EmpresaArquivos.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::bench {

void PreparaEmpresaArquivos(db::Database& b) {
    if (b.snapshot("SELECT CODIGO FROM Empresa WHERE CODIGO = '01'").eof())
        b.execute("INSERT INTO Empresa (Codigo, Nome) VALUES ('01', 'EMPRESA BENCH')");
    b.execute("UPDATE Empresa SET Nome = 'EMPRESA BENCH', Cidade = 'SAO PAULO', Estado = 'SP', "
              "CGC = '12345678000195' WHERE CODIGO = '01'");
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
