// The party listing of every client and supplier with both address options and
// its six sections: the blocks read and laid out party by party, against the
// same statements run on the bare database. The peak memory of the run is
// printed too: the reading keeps one party at a time.
#include "comum/GeradorPlano.h"
#include "comum/Medicao.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/Messages.h"
#include "registers/parties/RelatorioEmpresas.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <stdexcept>
#include <sys/resource.h>

using namespace zeko;
using namespace zeko::bench;

namespace {

// Company "01"; `partes` parties, half clients and half suppliers, each with a
// billing address, credit and collection rows, two payment rows, commission
// data, holders, an advance account and two partners.
void geraPartes(const QString& arquivo, int partes) {
    // Creating the file comes before opening it as the session's, since the transaction and the
    // inserts below go through banco(), the session's database.
    db::createEmbeddedDatabase(arquivo);
    abreComoSessao(arquivo);
    db::Database& b = banco();
    // One transaction holds the whole load, so an exception before the commit keeps a half-filled
    // set from being stored.
    db::Transaction t(b);
    for (const char* s : {
             "INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA DE MEDIDA', 'BENCH')",
             "INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_INATIVO) VALUES ('01', 'ATIVO', 'N')",
             "INSERT INTO GRLACANL (ACANL_CODIGO, ACANL_ABREVIADA) VALUES ('V1', 'VAREJO')",
             "INSERT INTO GRLAMERC (AMERC_CODIGO, AMERC_ABREVIADA) VALUES ('M1', 'INTERNO')",
             "INSERT INTO GRLAZONA (AZONA_CODIGO, AZONA_ABREVIADA) VALUES ('Z1', 'SUL')",
             "INSERT INTO GRLATICO (ATICO_CODIGO, ATICO_ABREVIADA) VALUES ('V', 'VENDA')",
             "INSERT INTO Carteira (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('01', '341', '09', 'SIMPLES')",
             "INSERT INTO SITUACAOCRED (Codigo, NOME, DiasAtraso) VALUES ('A', 'LIBERADO', 10)",
             "INSERT INTO FormaPagamento (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('01', '001', '01', 'DOC')",
             "INSERT INTO ContaPadrao (CodigoEmp, Tipo, CodigoBanco, CodigoAgencia) VALUES ('01', 'AD', '001', "
             "'1234      ')",
             "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO) VALUES ('01', '001', "
             "'1101000009', 'ADIANTAMENTOS')",
         })
        b.execute(QString::fromUtf8(s));
    // The sequence yields i from 0 to partes - 1, and its one placeholder is the party count: for
    // 5000 it stops after i = 4999. The first SELECT gives its row unconditionally, so a count of
    // 0 still produces one party.
    const QString n = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) ";
    // Even i are clients and odd i suppliers, and integer division gives both halves the same
    // codes: i = 0 is C 00001, i = 1 is F 00001, i = 2 is C 00002. The pair of type and code is
    // therefore unique, while the code alone is not. Five digits are enough for 99999 parties of a
    // type.
    const QString tipo = "CASE WHEN i % 2 = 0 THEN 'C' ELSE 'F' END", codigo = "printf('%05d', i / 2 + 1)";
    // `valores` is SQL text, not bound data: its expressions may use i and must follow the column
    // order given in `tabela`. One call fills a table for the whole set with a single statement.
    const auto insere = [&](const QString& tabela, const QString& valores) {
        b.execute("INSERT INTO " + tabela + " " + n + "SELECT " + valores + " FROM n", {partes});
    };
    insere("SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_CGC, AEMPR_CPF, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, "
           "AEMPR_CONTA, AEMPR_STATUS, AEMPR_CGC_CPF, AEMPR_INSC_EST, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_BAIRRO_DIST, "
           "AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO, AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_DT_CADASTRO, "
           "AEMPR_DT_ULT_ATUAL, AEMPR_CEP_POSTAL, AEMPR_OBSERVACOES, AEMPR_PAIS)",
           tipo + ", " + codigo +
               ", '012345678000195', '00000000000', 'PARTE ' || i, 'P' || i, '1101000001', '01', ' ', "
               "'110042490114', 'RUA DAS FLORES', i % 1000, 'CENTRO', 1310100, 'SAO PAULO', 'SP', 'CONTATO', "
               "'1133334444', '20240115', '20250201', 0, 'OBSERVACAO', 'BR'");
    insere("SUPAENDR (AENDR_TIPO_EMPR, AENDR_CODIGO, AENDR_NUM_ENDER, AENDR_RUA_AV, AENDR_CEP, AENDR_PAIS)",
           tipo + ", " + codigo + ", '01', 'AV PAULISTA', 1311000, 'BR'");
    insere("InfoCredCFT (TipoEmpresa, CodigoEmpresa, SituacaoCred, LimiteCred, CanalVendas, Mercado)",
           tipo + ", " + codigo + ", 'A', 15000.5, 'V1', 'M1'");
    insere("InfoCobCFT (CodigoEmp, TipoEmpresa, CodigoEmpresa, CodigoBanco, CodigoAgencia, CodigoConta, "
           "CodigoCarteira, PercentualJuros, PercentualDescF, PercentualDescC)",
           "'01', " + tipo + ", " + codigo + ", '341', '0009', '12345-6', '09', 2.5, 1.25, 0");
    // The two rows of a party differ in the unit alone, so the inner statement runs once per unit
    // over the whole sequence.
    for (const char* unidade : {"U1", "U2"})
        insere("CPAAEMDF (AEMDF_EMPRESA, AEMDF_UNIDADE, AEMDF_TIPO, AEMDF_CODIGO, AEMDF_BANCO, AEMDF_AGENCIA, "
               "AEMDF_CONTA_CORR, AEMDF_FORMA_PGTO)",
               QString("'01', '%1', ").arg(unidade) + tipo + ", " + codigo + ", '001', '1234', '5555', '01'");
    insere("SUPADREP (ADREP_TIPO, ADREP_CODIGO, ADREP_ZONA_ATUA, ADREP_MERCADO, ADREP_TIPO_COMI, ADREP_PERC_COMI)",
           tipo + ", " + codigo + ", 'Z1', 'M1', 'V', 2.5");
    insere("InfoExtCFT (TipoEmpresa, CodigoEmpresa, LOCREG, NUMREG, NomeTITULAR1, CGCTITULAR1, CPFTITULAR1, "
           "TELEFONE1, EMAIL1)",
           tipo + ", " + codigo + ", 'JUCESP', '35200000001', 'TITULAR', '00000000000000', '12345678909', "
                                  "'1144445555 ', 't@x.com'");
    // The account code is the type, the party code and six blanks, such as 'C00001      '. Bank
    // '001' and the blank-padded agency repeat the ContaPadrao row of type 'AD' inserted above,
    // and the ledger account is the one in PLANODETALHE; change these values together.
    insere("CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo, Inativa, ContaContabil)",
           "'01', '001', '1234      ', " + tipo + " || " + codigo + " || '      ', '0', '1101000009'");
    // One partner carries a 14-digit document and the other an 11-digit one, so both lengths occur
    // under each party.
    for (const char* socio : {"11222333000181", "98765432100"})
        insere("InfoSocioCFT (TipoEmpresa, CodigoEmpresa, CNPJCPF, NOME, TELEFONE, EMAIL, ANALISACREDITO)",
               tipo + ", " + codigo + QString(", '%1', 'SOCIO', '1155556666', 's@x.com', 'S'").arg(socio));
    // ANALYZE follows the load so that the planner's statistics describe the filled tables rather
    // than empty ones.
    t.commit();
    b.execute("ANALYZE");
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark for the whole process: it does not
// fall again, so the figure after 50000 parties also covers the generation and the 5000 run before
// it.
long picoMemoriaKb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    return ExecutaBench(argc, argv, 5, 0, [](const OpcoesBench& o, ui::ScriptedMessages&) {
        // The company must be the '01' under which the generator stored the collection, payment
        // and account rows.
        sessao().EmpresaCodigo = "01";
        // The mask has ten digit positions, as many as the generated account codes, such as
        // 1101000009.
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        for (int n : {5000, 50000}) {
            const auto [arquivo, copia] = GeraBancos(o.pasta, QString("listagem-%1").arg(n), [n](const QString& f) { geraPartes(f, n); });
            SqliteDireto direto(copia);
            // Created after the generation, so the inserts stay out of the statements replayed
            // later.
            Captura captura(banco());
            registers::SelecaoEmpresas s;
            // Both types are needed for the count check below: 5000 parties are 2500 clients plus
            // 2500 suppliers.
            s.cliente = s.fornecedor = true;
            s.ordem = registers::OrdemRazaoSocial;
            registers::OpcoesListagem op;
            op.enderecoCobranca = op.enderecoPagamento = true;
            op.secoes.fill(true);
            std::vector<double> tempos;
            for (int r = 0; r < o.repeticoes; ++r) {
                // Opens a new group of statements, so that the replay further down has one entry
                // for each round.
                captura.novaOperacao();
                const Cronometro c;
                registers::LeituraListagem l(banco(), s, op, {"01", "001", "01", "02"});
                // One block is reused for the whole reading, which is what lets the peak memory
                // show the cost of a party rather than of the full listing.
                registers::BlocoEmpresa bloco;
                long linhas = 0, partes = 0;
                while (l.proxima(bloco)) {
                    linhas += long(bloco.size());
                    ++partes;
                }
                // The clock is read before the check, and it started before the reader was built,
                // so any work in the constructor counts as part of the listing.
                tempos.push_back(c.ms());
                // A reading that stops early would look fast; the run fails instead of reporting
                // it.
                if (partes != n) throw std::runtime_error("wrong number of parties");
                (void)linhas;
            }
            // The bare runs come after all the timed rounds, on the copy, so they cannot warm up
            // or delay the listing's own rounds.
            std::vector<double> nus;
            for (const auto& operacao : captura.operacoes) nus.push_back(direto.executa(operacao));
            linhaRelatorio("listagem de empresas (todas as secoes)", n, mediana(tempos), mediana(nus));
            std::printf("  pico de memoria apos %d partes: %ld kB\n", n, picoMemoriaKb());
        }
    });
}
