/*
 * Builds the fixed-width files of an accounting or financial period, each with a printable
 * listing, and gives the whole set its names together. A Prepara function stages rows in work
 * tables, and the matching Monta function reads them into ArquivoIn86 objects, which format each
 * record and sample the first and last ones. GravaArquivosIn86 then writes everything under
 * working names, checks each data file and lets ConjuntoArquivos do the renaming. The type string
 * ties a file's layout, name suffix and check together; table and subtype choose the listing's
 * texts. A set interrupted during the renaming is completed by recompoe from its record on disk.
 */
#include "taxfiles/In86.h"

#include "common/Conversoes.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Recordset.h"
#include "platform/money/Money.h"
#include "platform/sys/ArquivoAbandonado.h"
#include "platform/sys/ArquivoInteiro.h"
#include "taxfiles/PreparacaoRazao.h"
#include "taxfiles/TrabalhosAbandonados.h"
#include "taxfiles/VerificaIn86.h"
#include "taxfiles/VerificaManad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <fcntl.h>
#include <unistd.h>

namespace zeko::taxfiles {
namespace {

// Shared by several layouts below. Those are statics inside LeiauteIn86, built on its first call,
// so this constant must already exist then: do not call that function from another static
// initialiser.
const Campo Data8{u("Data"), 8, Formato::Numero};
// These three shorthands differ only in the format they give the column. The width also fixes
// where every later column starts, so changing one shifts the rest of the record.
Campo Cod(const char* nome, int largura) { return {u(nome), largura, Formato::Codigo}; }
Campo Txt(const char* nome, int largura) { return {u(nome), largura, Formato::Texto}; }
Campo Num(const char* nome, int largura) { return {u(nome), largura, Formato::Numero}; }

// An amount in cents, whole: Money keeps two decimals more than the cent, and
// a value past its range (a staged column holds 15 digits before the comma) is
// taken from its decimal text.
QString Centavos(const db::Value& v) {
    try {
        // With four decimals held, 12.34 is 123400 units and the division by 100 gives "1234".
        // Integer division drops whatever lies below the cent, without rounding.
        return QString::number(v.toMoney().units() / (Money::Scale / 100));
    } catch (const MoneyError&) {
        static const QRegularExpression decimal("^(\\d+)(?:\\.(\\d{1,2}))?$");
        const QString texto = v.toString().trimmed();
        const QRegularExpressionMatch m = decimal.match(texto);
        if (!m.hasMatch()) throw ErroRegistro(u("Valor \"%1\" fora do limite").arg(texto));
        // The fraction is filled on the right, not the left: "123456789012345.5" gives
        // "12345678901234550", and a value with no fraction gets "00". Fifteen digits plus two
        // make 17, the width of the value columns. The pattern takes no sign, so a negative value
        // that reaches this path is refused.
        return m.captured(1) + m.captured(2).leftJustified(2, '0');
    }
}
// Replaces the day with 01 whatever it was: 15 March 2023 gives "20230301". Monthly balances are
// selected by this form.
QString Aaaamm01(const QDate& d) { return d.toString("yyyyMM") + "01"; }

// One row of the layout table printed in the listing. Columns count from 1 and both ends are
// included, so the size is fim - ini + 1. `tipo` is printed as it stands.
struct LinhaLeiaute {
    const char* descricao;
    int ini, fim;
    char tipo;
};

// These positions must agree with the running sum of the widths in LeiauteIn86, which are kept
// separately. In TFCtbLanc the columns before the value take 8 + 28 + 28 + 28 = 92 places, so the
// value, 17 wide, runs from 93 to 109. A width changed there has to be carried into every later
// row here.
const std::vector<LinhaLeiaute>& LinhasLeiaute(const QString& tabela) {
    static const QHash<QString, std::vector<LinhaLeiaute>> t{
        {"TFCtbLanc",
         {{"Data do Lançamento", 1, 8, 'N'},
          {"Código da Conta Analítica", 9, 36, 'C'},
          {"Código do Centro de Custo Despesa", 37, 64, 'C'},
          {"Código da Contrapartida", 65, 92, 'C'},
          {"Valor", 93, 109, 'N'},
          {"Indicador de Débito ou Crédito", 110, 110, 'C'},
          {"Número de Arquivamento", 111, 122, 'C'},
          {"Número de Lançamento", 123, 134, 'C'},
          {"Histórico", 135, 284, 'C'}}},
        {"TFCtbSaldo",
         {{"Data do Saldo Inicial", 1, 8, 'N'},
          {"Código da Conta Analítica", 9, 36, 'C'},
          {"Valor do Saldo Inicial do Mês", 37, 53, 'N'},
          {"Indicador de Débito ou Crédito", 54, 54, 'C'},
          {"Valor Total dos Débitos", 55, 71, 'N'},
          {"Valor Total dos Créditos", 72, 88, 'N'},
          {"Valor do Saldo Final do mês", 89, 105, 'N'},
          {"Indicador de Débito ou Crédito", 106, 106, 'C'}}},
        {"TFPlanoContas",
         {{"Data de Atualização", 1, 8, 'N'},
          {"Código da Conta", 9, 36, 'C'},
          {"Tipo de Conta", 37, 37, 'C'},
          {"Código da Conta Totalizadora", 38, 65, 'C'},
          {"Descrição da Conta", 66, 110, 'C'}}},
        {"TFCentroCusto",
         {{"Data de Atualização", 1, 8, 'N'},
          {"Código do Centro de Custo/Despesa", 9, 36, 'C'},
          {"Descrição", 37, 81, 'C'}}},
        {"TFFinTitulo",
         {{"Código da Conta Analítica", 1, 28, 'C'},
          {"Código do Participante", 29, 42, 'C'},
          {"Data da Operação", 43, 50, 'N'},
          {"Histórico", 51, 100, 'C'},
          {"Valor da Operação", 101, 117, 'N'},
          {"Tipo de Operação", 118, 118, 'C'},
          {"Tipo de Documento", 119, 121, 'C'},
          {"Número do Documento", 122, 133, 'C'},
          {"Valor Original do Título", 134, 150, 'N'},
          {"Data de Emissão do Documento", 151, 158, 'N'},
          {"Data do Vencimento", 159, 166, 'N'},
          {"Número de Arquivamento", 167, 178, 'C'}}},
        {"TFCadastroPJPF",
         {{"Data de Atualização", 1, 8, 'N'},
          {"Código do Participante", 9, 22, 'C'},
          {"CNPJ / CPF", 23, 36, 'C'},
          {"Inscrição Estadual", 37, 50, 'C'},
          {"Inscrição Municipal", 51, 64, 'C'},
          {"Nome ou Razão Social", 65, 134, 'C'},
          {"Endereço", 135, 194, 'C'},
          {"Bairro", 195, 214, 'C'},
          {"Município", 215, 234, 'C'},
          {"Unidade da Federação", 235, 236, 'C'},
          {"País", 237, 256, 'C'},
          {"CEP", 257, 264, 'C'}}},
    };
    static const std::vector<LinhaLeiaute> nenhuma;
    const auto it = t.find(tabela);
    // An unknown table gets the static empty vector, so the reference returned stays valid and the
    // listing prints its heading with no rows.
    return it == t.end() ? nenhuma : *it;
}

// TFPlanoContas and TFFinTitulo each serve two different files, so the table alone cannot give the
// title: "4" marks the chart built for the financial set and "CP" the suppliers' titles. An
// unknown table gives an empty title, not an error.
QString Titulo(const QString& tabela, const QString& subtipo) {
    if (tabela == "TFCtbLanc") return u("LANÇAMENTOS CONTÁBEIS");
    if (tabela == "TFCtbSaldo") return u("SALDOS MENSAIS");
    if (tabela == "TFPlanoContas")
        return subtipo == "4" ? u("PLANO DE CONTAS - FORNECEDORES E CLIENTES")
                              : u("PLANO DE CONTAS - REGISTROS CONTÁBEIS");
    if (tabela == "TFCentroCusto") return u("CENTRO DE CUSTO/DESPESA");
    if (tabela == "TFFinTitulo") return subtipo == "CP" ? u("FORNECEDORES") : u("CLIENTES");
    if (tabela == "TFCadastroPJPF") return u("CADASTRO DE PESSOAS JURÍDICAS E FÍSICAS");
    return {};
}

// Codes that read as numbers compare as numbers, others as text.
bool CodigoAntes(const QString& a, const QString& b) {
    bool na = false, nb = false;
    const qulonglong x = a.trimmed().toULongLong(&na);
    const qulonglong y = b.trimmed().toULongLong(&nb);
    // As numbers "9" comes before "10", which text order would reverse. Codes of equal value but
    // different spelling, such as "7" and "007", fall through to the text comparison so that they
    // still get a definite order.
    if (na && nb && x != y) return x < y;
    return a < b;
}

// The files with records; a line left out for a character outside ISO 8859-1
// refuses the run, every place of every file named at once.
std::vector<ArquivoIn86> ComRegistros(std::vector<ArquivoIn86>& arquivos) {
    // The refused characters are gathered before empty files are dropped. A file whose only lines
    // were left out has a total of zero and would otherwise disappear from the set without a word.
    QStringList fora;
    for (const ArquivoIn86& a : arquivos) fora << a.registros->foraDoLatin1();
    if (!fora.isEmpty()) throw ErroRegistro(fora.join('\n'));
    std::vector<ArquivoIn86> comRegistros;
    // Each file owns its record store through a unique_ptr, so it is moved, not copied. The
    // caller's vector is left with emptied entries and must not be used afterwards.
    for (ArquivoIn86& a : arquivos)
        if (a.amostra.total > 0) comRegistros.push_back(std::move(a));
    return comRegistros;
}

// Starts a file with an empty record store. `tipo` has to be one that LeiauteIn86 knows, because
// it is looked up again for each record. The dates `inicio` and `fim` are not set here; a caller
// that needs them fills them in.
ArquivoIn86 Novo(const char* tipo, const char* tabela, const char* subtipo, const QString& periodo) {
    ArquivoIn86 a;
    a.tipo = tipo;
    a.tabela = tabela;
    a.subtipo = subtipo;
    a.periodo = periodo;
    a.registros = std::make_unique<ArquivoRegistros>(Barras::Separadoras, Destino::ArquivoTrabalho);
    return a;
}

// The dates are compared in "yyyyMMdd" form, where text order is also date order, and both limits
// are included. The values passed to `registro` must follow the layout's column order, since they
// are matched by position and not by name.
void Lanc(db::Database& db, const QString& empresa, const QString& ini, const QString& fim, ArquivoIn86& a) {
    db::Cursor c = db.cursor("SELECT DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, SINAL, "
                             "NUMEROARQUIVO, NUMEROLANC, HISTORICO FROM TFCtbLanc WHERE CODIGOEMP = ? AND "
                             "DATALANCAMENTO >= ? AND DATALANCAMENTO <= ? ORDER BY DATALANCAMENTO, CODIGOCONTA, "
                             "NUMEROARQUIVO, NUMEROLANC ",
                             {empresa, ini, fim});
    while (c.next()) {
        // Batch and line are taken out first because they are used twice: as columns of the record
        // and in the key that identifies it, such as "lote 12 linha 3".
        const QString lote = c.field(6).toString().trimmed(), linha = c.field(7).toString().trimmed();
        a.registro({DataArquivo(c.field(0).toString()), c.field(1).toString().trimmed(),
                    c.field(2).toString().trimmed(), c.field(3).toString().trimmed(), Centavos(c.field(4)),
                    c.field(5).toString().trimmed(), lote, linha, c.field(8).toString().trimmed()},
                   u("lote ") + lote + u(" linha ") + linha);
    }
}

// A balance row carries the first day of its month, so the limits are moved to that day. A period
// from 10 March to 20 May 2023 reads the rows from 20230301 to 20230501; with the real start day
// March would be lost.
void Sald(db::Database& db, const QString& empresa, const QDate& inicio, const QDate& fim, ArquivoIn86& a) {
    db::Cursor c = db.cursor("SELECT DATASALDOINI, CODIGOCONTA, VALORSALDOINI, SINALSALDOINI, VALORDEBITO, "
                             "VALORCREDITO, VALORSALDOFIN, SINALSALDOFIN FROM TFCtbSaldo WHERE CODIGOEMP = ? AND "
                             "DATASALDOINI >= ? AND DATASALDOINI <= ? ORDER BY DATASALDOINI, CODIGOCONTA ",
                             {empresa, Aaaamm01(inicio), Aaaamm01(fim)});
    while (c.next()) {
        const QString conta = c.field(1).toString().trimmed();
        a.registro({DataArquivo(c.field(0).toString()), conta, Centavos(c.field(2)), c.field(3).toString().trimmed(),
                    Centavos(c.field(4)), Centavos(c.field(5)), Centavos(c.field(6)), c.field(7).toString().trimmed()},
                   u("conta ") + conta);
    }
}

// A row of the chart as text. `totaliza` is the code of the account this one adds into, and a
// `grau` of "1" marks the top of the tree, where climbing stops.
struct ContaPlano {
    QString data, codigo, tipo, totaliza, grau, descricao;
};

// Trimming matters beyond the output: `codigo` becomes a hash key and `totaliza` is looked up
// against it, so a code padded with blanks in one column would not find its parent.
ContaPlano LeConta(const db::Value& data, const db::Value& codigo, const db::Value& tipo, const db::Value& totaliza,
                   const db::Value& grau, const db::Value& descricao) {
    return {data.toString().trimmed(), codigo.toString().trimmed(), tipo.toString().trimmed(),
            totaliza.toString().trimmed(), grau.toString().trimmed(), descricao.toString().trimmed()};
}

// A top-level account is written with a blank totalising code even when the row holds one. Both
// passes of Plan write through here, so the two groups of lines follow the same rule.
void EscreveConta(ArquivoIn86& a, const ContaPlano& c) {
    a.registro({DataArquivo(c.data), c.codigo, c.tipo, c.grau == "1" ? QString() : c.totaliza, c.descricao},
               u("conta ") + c.codigo);
}

// The accounts in use (`uso`: a condition on the staged account P, with its
// two month bounds) and the synthetic accounts they total into come first, in
// code order; the higher ancestors follow, sorted, each account written once.
void Plan(db::Database& db, const QString& empresa, const QDate& inicio, const QDate& fim, const QString& uso,
          ArquivoIn86& a) {
    // All synthetic accounts are loaded once so that the climb to the ancestors needs no query per
    // account. The inner block closes this cursor before the main one is opened.
    QHash<QString, ContaPlano> sinteticas;
    {
        db::Cursor c = db.cursor("SELECT DATAATUALIZACAO, CODIGOCONTA, TIPOCONTA, CONTATOTALIZA, GRAU, DESCRICAO "
                                 "FROM TFPlanoContas WHERE CODIGOEMP = ? AND TIPOCONTA = 'S' ",
                                 {empresa});
        while (c.next()) {
            const ContaPlano p = LeConta(c.field(0), c.field(1), c.field(2), c.field(3), c.field(4), c.field(5));
            sinteticas.insert(p.codigo, p);
        }
    }
    // Day 31 is used for every month, even February: "20230231" is only an upper limit for a text
    // comparison and sorts after each real day of that month, so it need not be a real date.
    const QString ini = Aaaamm01(inicio), fimMes = fim.toString("yyyyMM") + "31";
    const QString& movimento = uso;
    // `uso` is spliced in twice, for the analytic accounts and for their direct totalisers, and
    // each copy brings two placeholders. That is why the month limits are bound twice after the
    // company; a condition with another number of placeholders would no longer match the list.
    db::Cursor c = db.cursor(
        "SELECT T.DATAATUALIZACAO, T.CODIGOCONTA, T.TIPOCONTA, T.CONTATOTALIZA, T.GRAU, T.DESCRICAO FROM "
        "TFPlanoContas T WHERE T.CODIGOEMP = ? AND ((T.TIPOCONTA = 'A' AND EXISTS (SELECT 1 FROM TFPlanoContas P "
        "WHERE P.CODIGOEMP = T.CODIGOEMP AND P.CODIGOCONTA = T.CODIGOCONTA AND " +
            movimento +
            ")) OR (T.TIPOCONTA = 'S' AND EXISTS (SELECT 1 FROM TFPlanoContas P WHERE P.CODIGOEMP = T.CODIGOEMP AND "
            "P.CONTATOTALIZA = T.CODIGOCONTA AND " +
            movimento + "))) ORDER BY T.CODIGOCONTA ",
        {empresa, ini, fimMes, ini, fimMes});
    // `escritas` holds the codes the query has written and `acima` the ancestors met while
    // climbing. The two may overlap, since an ancestor can itself total an account in use, so the
    // difference is taken only after the cursor has ended.
    QSet<QString> escritas;
    QSet<QString> acima;
    while (c.next()) {
        const ContaPlano p = LeConta(c.field(0), c.field(1), c.field(2), c.field(3), c.field(4), c.field(5));
        EscreveConta(a, p);
        escritas.insert(p.codigo);
        if (p.tipo != "S" || p.grau == "1") continue;
        QString codigo = p.totaliza;
        while (!codigo.isEmpty()) {
            const auto it = sinteticas.constFind(codigo);
            // A parent code with no synthetic row ends the climb without an error; the ancestors
            // found up to that point are kept.
            if (it == sinteticas.constEnd()) break;
            acima.insert(codigo);
            // An account that totals into itself would keep the loop going forever, so it ends the
            // climb just as the top level does. The code is already in `acima` by now, so the last
            // ancestor is not lost.
            if (it->totaliza == codigo || it->grau == "1") break;
            codigo = it->totaliza;
        }
    }
    QStringList ordem;
    for (const QString& codigo : acima)
        if (!escritas.contains(codigo)) ordem << codigo;
    // A QSet gives its elements in no dependable order, so without this sort the same data could
    // produce files with lines in different places from one run to the next.
    std::sort(ordem.begin(), ordem.end(), CodigoAntes);
    for (const QString& codigo : ordem) EscreveConta(a, sinteticas.value(codigo));
}

// Takes the cost centres that at least one staged entry of the period uses. EXISTS tests for an
// entry without joining it, so a centre with a thousand entries still gives a single line.
void Cust(db::Database& db, const QString& empresa, const QString& ini, const QString& fim, ArquivoIn86& a) {
    db::Cursor c = db.cursor("SELECT C.DATAATUALIZACAO, C.CENTROCUSTO, C.DESCRICAO FROM TFCentroCusto C WHERE "
                             "C.CODIGOEMP = ? AND EXISTS (SELECT 1 FROM TFCtbLanc L WHERE L.CODIGOEMP = C.CODIGOEMP "
                             "AND L.CENTROCUSTO = C.CENTROCUSTO AND L.DATALANCAMENTO >= ? AND "
                             "L.DATALANCAMENTO <= ?) ORDER BY C.CENTROCUSTO ",
                             {empresa, ini, fim});
    while (c.next()) {
        const QString codigo = c.field(1).toString().trimmed();
        a.registro({DataArquivo(c.field(0).toString()), codigo, c.field(2).toString().trimmed()},
                   u("centro ") + codigo);
    }
}

// The financial files pass their texts through this and the accounting ones use trimmed(), so the
// two groups treat leading blanks differently. Pessoas, for instance, still trims the country
// before comparing it.
QString Dir(const db::Value& v) { return SemBrancosFinais(v.toString()); }

// Serves both title files: the type of `a` picks the rows marked "P" for "Forn" and those marked
// "R" for any other type. The file must therefore have been created with its type before it comes
// here.
void Titulos(db::Database& db, const QString& empresa, const QString& ini, const QString& fim, ArquivoIn86& a) {
    db::Cursor c = db.cursor("SELECT CODIGOCONTA, CODPARTICIPANTE, DATAOPERACAO, HISTORICO, VALOROPERACAO, "
                             "TIPOOPERACAO, TIPODOCUMENTO, NUMERODOCUMENTO, VALORORIGINAL, DATAEMISSAO, "
                             "DATAVENCIMENTO, NUMEROARQUIVO FROM TFFinTitulo WHERE CODIGOEMP = ? AND "
                             "DATAOPERACAO >= ? AND DATAOPERACAO <= ? AND TIPO = ? ORDER BY CODIGOCONTA, "
                             "CODPARTICIPANTE, DATAOPERACAO, TIPODOCUMENTO, NUMERODOCUMENTO, TIPOOPERACAO, "
                             "CODIGOUNIDADE, SERIE ",
                             {empresa, ini, fim, a.tipo == "Forn" ? "P" : "R"});
    while (c.next()) {
        // Eight zeros are not a calendar date, so that value goes into the record as it stands and
        // only other due dates pass through DataArquivo.
        const QString vencimento = c.field(10).toString().trimmed();
        const QString participante = Dir(c.field(1)), documento = Dir(c.field(6)), numero = Dir(c.field(7));
        a.registro({Dir(c.field(0)), participante, DataArquivo(c.field(2).toString()), Dir(c.field(3)),
                    Centavos(c.field(4)), Dir(c.field(5)), documento, numero, Centavos(c.field(8)),
                    DataArquivo(c.field(9).toString()),
                    vencimento == "00000000" ? vencimento : DataArquivo(vencimento), Dir(c.field(11))},
                   u("participante ") + participante + u(" documento ") + documento + " " + numero);
    }
}

// Takes the participants with an operation in the period. The condition does not look at TIPO, so
// someone who is both supplier and client is still written once per registry row, and this one
// file serves both title files.
void Pessoas(db::Database& db, const QString& empresa, const QString& ini, const QString& fim, ArquivoIn86& a) {
    db::Cursor c = db.cursor("SELECT C.DATAATUALIZACAO, C.CODPARTICIPANTE, C.CNPJCPF, C.INSCESTADUAL, "
                             "C.INSCMUNICIPAL, C.RAZAOSOCIAL, C.ENDERECO, C.BAIRRO, C.MUNICIPIO, C.UF, C.PAIS, C.CEP "
                             "FROM TFCadastroPJPF C WHERE C.CODIGOEMP = ? AND EXISTS (SELECT 1 FROM TFFinTitulo F "
                             "WHERE F.CODIGOEMP = C.CODIGOEMP AND F.CODPARTICIPANTE = C.CODPARTICIPANTE AND "
                             "F.DATAOPERACAO >= ? AND F.DATAOPERACAO <= ?) ORDER BY C.CODPARTICIPANTE ",
                             {empresa, ini, fim});
    while (c.next()) {
        const QString participante = Dir(c.field(1));
        // The home country is left blank.
        QString pais = Dir(c.field(10));
        if (pais.trimmed() == "BRASIL" || pais.trimmed() == "BR") pais.clear();
        a.registro({DataArquivo(c.field(0).toString()), participante, Dir(c.field(2)), Dir(c.field(3)),
                    Dir(c.field(4)), Dir(c.field(5)), Dir(c.field(6)), Dir(c.field(7)), Dir(c.field(8)),
                    Dir(c.field(9)), pais, Dir(c.field(11))},
                   u("participante ") + participante);
    }
}

// "DDMMYYYY" digits laid into a numeric pattern: the day's leading zero goes.
QString Padrao(const QString& digitos, int partes) {
    // Converting to a number drops the leading zero, so the pieces are counted from the right,
    // where positions do not move: "05032023" becomes 5032023 and then "5/03/2023". With two parts
    // "032023" becomes 32023 and then "3/2023". The month keeps its zero only when a day stands
    // before it.
    const QString n = QString::number(digitos.toLongLong());
    if (partes == 3) return n.chopped(6) + "/" + n.right(6).left(2) + "/" + n.right(4);
    return n.chopped(4) + "/" + n.right(4);
}

QString Regua(const QString& linha) { return linha; }

// Prints one dump page, with records cut into pieces of 120 columns under the ruler. `primeiro` is
// the position in the whole file of the first record given, so the closing block can show real
// record numbers.
void Bloco(QStringList& l, const QString& titulo, const char* qual, const QStringList& registros, int primeiro) {
    l << u("ARQUIVO : ") + titulo << u("                               - (30 %1 REGISTROS)").arg(u(qual)) << " ";
    l << Regua("    .    1    .    2    .    3    .    4    .    5    .    6    .    7    .    8    .    9    .   10 "
               "   .   11    .   12      NR. DO")
      << "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345"
         "678901234567890    REGISTRO"
      << QString(120, '-') + "    --------";
    int numero = primeiro;
    for (const QString& r : registros) {
        const QString n = QString::number(numero++).rightJustified(12);
        // The end is tested after the piece is cut, so an empty record still gets a line. An entry
        // record of 284 columns takes three lines, with 120, 120 and 44 characters. The last piece
        // is filled to 120 so that the number lands in the same column, and the earlier ones get
        // 12 blanks in its place.
        for (int i = 0;; i += 120) {
            const QString pedaco = r.mid(i, 120).leftJustified(120);
            if (i + 120 >= r.size()) {
                l << pedaco + n;
                break;
            }
            l << pedaco + QString(12, ' ');
        }
    }
    // Character 12 is the form feed, which starts a new page when the listing is printed.
    l << QString(QChar(12));
}

} // namespace

// Puts the type before the extension: "/dados/in86.txt" with "Lanc" gives "/dados/in86Lanc.txt". A
// dot counts only after the last separator, so "/dados.2023/in86" gives "/dados.2023/in86Lanc".
// With neither dot nor separator both positions are -1 and the type simply goes at the end.
QString NomeArquivoIn86(const QString& escolhido, const QString& tipo) {
    const QString nome = escolhido.trimmed();
    const int barra = int(std::max(nome.lastIndexOf('/'), nome.lastIndexOf('\\')));
    const int ponto = int(nome.lastIndexOf('.'));
    if (ponto <= barra) return nome + tipo;
    return nome.left(ponto) + tipo + nome.mid(ponto);
}

// Replaces the extension or adds one: "in86Lanc.txt" gives "in86Lanc.lst". It is applied to names
// that already hold the type; on the name as chosen, all listings of a set would share one file.
QString NomeListagem(const QString& arquivo) {
    const QString nome = arquivo.trimmed();
    const int barra = int(std::max(nome.lastIndexOf('/'), nome.lastIndexOf('\\')));
    const int ponto = int(nome.lastIndexOf('.'));
    return (ponto <= barra ? nome : nome.left(ponto)) + ".lst";
}

// Holds the column order and widths that the readers above must follow. The entry layout adds up
// to 8 + 3 x 28 + 17 + 1 + 12 + 12 + 150 = 284 columns. The layouts are static, so the reference
// returned can be kept.
const Leiaute& LeiauteIn86(const QString& tipo) {
    static const Leiaute lanc{Data8,
                              Cod("Código da Conta Analítica", 28),
                              Cod("Código do Centro de Custo Despesa", 28),
                              Cod("Código da Contrapartida", 28),
                              Num("Valor", 17),
                              Cod("Indicador de Débito ou Crédito", 1),
                              Cod("Número de Arquivamento", 12),
                              Cod("Número de Lançamento", 12),
                              Txt("Histórico", 150)};
    static const Leiaute sald{Data8,
                              Cod("Código da Conta Analítica", 28),
                              Num("Valor do Saldo Inicial do Mês", 17),
                              Cod("Indicador de Débito ou Crédito", 1),
                              Num("Valor Total dos Débitos", 17),
                              Num("Valor Total dos Créditos", 17),
                              Num("Valor do Saldo Final do mês", 17),
                              Cod("Indicador de Débito ou Crédito", 1)};
    static const Leiaute plan{Data8, Cod("Código da Conta", 28), Cod("Tipo de Conta", 1),
                              Cod("Código da Conta Totalizadora", 28), Txt("Descrição da Conta", 45)};
    static const Leiaute cust{Data8, Cod("Código do Centro de Custo/Despesa", 28), Txt("Descrição", 45)};
    static const Leiaute titulos{Cod("Código da Conta Analítica", 28),
                                 Cod("Código do Participante", 14),
                                 Data8,
                                 Txt("Histórico", 50),
                                 Num("Valor da Operação", 17),
                                 Cod("Tipo de Operação", 1),
                                 Cod("Tipo de Documento", 3),
                                 Cod("Número do Documento", 12),
                                 Num("Valor Original do Título", 17),
                                 Num("Data de Emissão do Documento", 8),
                                 Num("Data do Vencimento", 8),
                                 Cod("Número de Arquivamento", 12)};
    static const Leiaute pessoas{Data8,
                                 Cod("Código do Participante", 14),
                                 Cod("CNPJ / CPF", 14),
                                 Cod("Inscrição Estadual", 14),
                                 Cod("Inscrição Municipal", 14),
                                 Txt("Nome ou Razão Social", 70),
                                 Txt("Endereço", 60),
                                 Txt("Bairro", 20),
                                 Txt("Município", 20),
                                 Cod("Unidade da Federação", 2),
                                 Txt("País", 20),
                                 Num("CEP", 8)};
    // Suppliers and clients share one layout, as "Plan" and "PlaF" do below. The types stay
    // distinct because they also name the files and choose the rows.
    if (tipo == "Forn" || tipo == "Clie") return titulos;
    if (tipo == "PJPF") return pessoas;
    if (tipo == "PlaF") return plan;
    if (tipo == "Lanc") return lanc;
    if (tipo == "Sald") return sald;
    if (tipo == "Plan") return plan;
    if (tipo == "Cust") return cust;
    throw ErroRegistro(u("Tipo de arquivo desconhecido: ") + tipo);
}

// Keeps a window at each end, so memory does not grow with the file. With a window of 30 and 45
// records, `primeiros` holds 1 to 30 and `ultimos` 16 to 45; with 10 records both hold all ten.
// `total` counts every line and is what ComRegistros tests.
void AmostraRegistros::acrescenta(const QString& linha) {
    ++total;
    if (primeiros.size() < Tamanho) primeiros << linha;
    ultimos.push_back(linha);
    if (int(ultimos.size()) > Tamanho) ultimos.pop_front();
}

void ArquivoIn86::registro(const QStringList& dados, const QString& chave) {
    const Leiaute& l = LeiauteIn86(tipo);
    // A line break stored in a text would split the record: it goes as a
    // blank, as the other control characters do.
    QStringList valores = dados;
    for (QString& v : valores) v.replace('\r', ' ').replace('\n', ' ');
    // registroFixo can leave a line out without throwing, and the store's count is the sign of it.
    // Comparing before and after keeps the sample and its total in step with the lines really
    // stored.
    const int antes = registros->total();
    registros->registroFixo(tipo, l, valores, chave);
    // The listing shows the line as the file has it.
    if (registros->total() == antes) return;
    QStringList planos;
    for (const QString& v : valores) planos << PontuacaoPlana(v);
    amostra.acrescenta(LinhaFixa(l, planos));
}

// Reads the staged rows, so it has to run while the work tables exist. Each file is added to the
// vector first and filled in place through back(), and the empty ones are dropped at the end.
std::vector<ArquivoIn86> MontaArquivosIn86(db::Database& db, const QString& empresa, const QDate& inicio,
                                           const QDate& fim) {
    const QString ini = inicio.toString("yyyyMMdd"), fin = fim.toString("yyyyMMdd");
    const QString periodo = PeriodoListagem(inicio, fim);
    std::vector<ArquivoIn86> arquivos;
    arquivos.push_back(Novo("Lanc", "TFCtbLanc", "", periodo));
    Lanc(db, empresa, ini, fin, arquivos.back());
    arquivos.push_back(Novo("Sald", "TFCtbSaldo", "", PeriodoListagemMeses(inicio, fim)));
    // Only the balance file gets its period as dates as well as text; GravaArquivosIn86 hands them
    // to VerificaIn86.
    arquivos.back().inicio = inicio;
    arquivos.back().fim = fim;
    Sald(db, empresa, inicio, fim, arquivos.back());
    arquivos.push_back(Novo("Plan", "TFPlanoContas", "0", periodo));
    // An account is in use when a month of the period has a debit, a credit or a closing balance
    // other than zero. The two placeholders take the month limits bound inside Plan.
    Plan(db, empresa, inicio, fim,
         "EXISTS (SELECT 1 FROM TFCtbSaldo S WHERE S.CODIGOEMP = P.CODIGOEMP AND S.CODIGOCONTA = P.CODIGOCONTA AND "
         "S.DATASALDOINI >= ? AND S.DATASALDOINI <= ? AND (S.VALORDEBITO <> 0 OR S.VALORCREDITO <> 0 OR "
         "S.VALORSALDOFIN <> 0)) ",
         arquivos.back());
    arquivos.push_back(Novo("Cust", "TFCentroCusto", "", periodo));
    Cust(db, empresa, ini, fin, arquivos.back());
    return ComRegistros(arquivos);
}

std::vector<ArquivoIn86> MontaArquivosFinanceiro(db::Database& db, const QString& empresa, const QDate& inicio,
                                                 const QDate& fim,
                                                 const std::function<void(const QString&)>& etapa) {
    const QString ini = inicio.toString("yyyyMMdd"), fin = fim.toString("yyyyMMdd");
    const QString periodo = PeriodoListagem(inicio, fim);
    // `etapa` may be empty, and calling an empty std::function throws, so every message passes
    // through this test.
    auto avisa = [&](const char* texto) {
        if (etapa) etapa(u(texto));
    };
    std::vector<ArquivoIn86> arquivos;
    avisa("Gerando Arquivo de Operações em Títulos no Contas a Pagar (Fornecedores) conforme parâmetros informados");
    arquivos.push_back(Novo("Forn", "TFFinTitulo", "CP", periodo));
    Titulos(db, empresa, ini, fin, arquivos.back());
    avisa("Gerando Arquivo de Operações em Títulos no Contas a Receber (Clientes) conforme parâmetros informados");
    arquivos.push_back(Novo("Clie", "TFFinTitulo", "CR", periodo));
    Titulos(db, empresa, ini, fin, arquivos.back());
    avisa("Gerando Arquivo de Pessoas Físicas e Jurídicas conforme parâmetros informados");
    arquivos.push_back(Novo("PJPF", "TFCadastroPJPF", "0", periodo));
    Pessoas(db, empresa, ini, fin, arquivos.back());
    avisa("Gerando Arquivo de Plano de Contas conforme parâmetros informados");
    // "PlaF" has the same layout as "Plan" but gives the file its own name, so both charts can be
    // made from one chosen name. Subtype "4" only changes the title in the listing.
    arquivos.push_back(Novo("PlaF", "TFPlanoContas", "4", periodo));
    // The accounts of the operations of the period's whole months.
    Plan(db, empresa, inicio, fim,
         "EXISTS (SELECT 1 FROM TFFinTitulo F WHERE F.CODIGOEMP = P.CODIGOEMP AND F.CODIGOCONTA = P.CODIGOCONTA AND "
         "F.DATAOPERACAO >= ? AND F.DATAOPERACAO <= ?) ",
         arquivos.back());
    return ComRegistros(arquivos);
}

std::vector<ArquivoIn86> PreparaArquivosIn86(db::Database& db, const PeriodoRazao& periodo,
                                             ContagemPreparacao& contagem,
                                             const std::function<void(const QString&)>& etapa) {
    // The staging at one moment (a server's statements would each see their
    // own), into this run's own work tables on the embedded database (no
    // other station waits for it); the files read only the staged rows.
    RemoveTrabalhosAbandonados();
    // Declared outside the inner block because the tables must outlive the staging. The returned
    // vector is fully built before local objects are destroyed, so the files have been read by the
    // time this one goes.
    db::TabelasTrabalho trabalho(db, TabelasRazao);
    {
        // The block ends the transaction before the files are assembled, so the single moment
        // covers the staging alone and is not held while records are formatted.
        db::SnapshotTransaction t(db, trabalho);
        if (etapa) etapa(u("Importando Lançamentos Contábeis conforme parâmetros informados"));
        contagem = PreparaRazao(db, periodo);
        t.commit();
    }
    if (etapa) etapa(u("Gerando Arquivo de Lançamentos Contábeis conforme parâmetros informados"));
    return MontaArquivosIn86(db, periodo.empresa, periodo.inicio, periodo.fim);
}

// Follows the accounting run's order: clear abandoned work, create the tables, stage and commit,
// then read. Here `etapa` goes into the staging as well as the assembly, so both report their own
// steps.
std::vector<ArquivoIn86> PreparaArquivosFinanceiro(db::Database& db, const PeriodoFinanceiro& periodo,
                                                   ContagemFinanceiro& contagem,
                                                   const std::function<void(const QString&)>& etapa) {
    RemoveTrabalhosAbandonados();
    db::TabelasTrabalho trabalho(db, TabelasFinanceiro);
    {
        db::SnapshotTransaction t(db, trabalho);
        contagem = PreparaFinanceiro(db, periodo, etapa);
        t.commit();
    }
    return MontaArquivosFinanceiro(db, periodo.empresa, periodo.inicio, periodo.fim, etapa);
}

// Gives, for the year 2023, "1/01/2023 até 31/12/2023".
QString PeriodoListagem(const QDate& inicio, const QDate& fim) {
    return Padrao(inicio.toString("ddMMyyyy"), 3) + u(" até ") + Padrao(fim.toString("ddMMyyyy"), 3);
}

// The same for whole months, used by the balance file: "1/2023 até 12/2023".
QString PeriodoListagemMeses(const QDate& inicio, const QDate& fim) {
    return Padrao(inicio.toString("MMyyyy"), 2) + u(" até ") + Padrao(fim.toString("MMyyyy"), 2);
}

// Builds the complete listing in memory: two dumps, the layout table, the follow-up form and the
// volume label. Nothing is written here, which lets ListagensIn86 check every character before any
// file is touched.
QStringList LinhasListagem(const AmostraRegistros& amostra, const QString& tabela, const QString& subtipo,
                           const QString& periodo, const EmpresaListagem& dados, const QDate& hoje) {
    // The company's texts as the records write theirs: typographic punctuation made plain.
    const EmpresaListagem empresa{PontuacaoPlana(dados.cnpj), PontuacaoPlana(dados.nome), PontuacaoPlana(dados.cidade)};
    const QString titulo = Titulo(tabela, subtipo);
    QStringList l;
    Bloco(l, titulo, "PRIMEIROS", amostra.primeiros, 1);
    // The first number is worked back from the total: 45 records with 30 kept start at 45 - 30 + 1
    // = 16. When all records fit in the window it gives 1, and both blocks show the same records.
    Bloco(l, titulo, "ULTIMOS", QStringList(amostra.ultimos.begin(), amostra.ultimos.end()),
          amostra.total - int(amostra.ultimos.size()) + 1);
    const QString traco(80, '-');
    l << u("LAYOUT DO ARQUIVO ") + titulo << traco
      << u("| SEQ  | DESCRIÇÃO DO CAMPO               | INI | FIM | TAMANHO | TIPO         |") << traco;
    int seq = 1;
    // The size is derived from the two ends, both included: 93 to 109 prints 17. Every cell is
    // padded to a fixed width to stay under the heading above.
    for (const LinhaLeiaute& r : LinhasLeiaute(tabela))
        l << "|" + ("  " + QString::number(seq++)).leftJustified(6) + "|" + u(r.descricao).leftJustified(34) + "|" +
                 QString::number(r.ini).rightJustified(5) + "|" + QString::number(r.fim).rightJustified(5) + "|" +
                 QString::number(r.fim - r.ini + 1).rightJustified(9) + "|    " + QChar(r.tipo) + QString(9, ' ') +
                 "|";
    l << traco << QString(QChar(12));
    const QString b4 = "    ";
    // The Brazilian locale groups thousands with dots whatever the machine's settings: 1234567
    // prints as "1.234.567".
    const QString quantidade = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(amostra.total);
    l << u("                            RELATÓRIO DE ACOMPANHAMENTO") << b4 << u("CNPJ   : ") + empresa.cnpj << b4
      << u("Nome Empresarial: ") + empresa.nome << b4
      << u("Nome do Arquivo: ") + titulo + u("      Data da Geração: ") + periodo << b4
      << u("MEIO FÍSICO DE ENTREGA:") << b4 << "( ) CD" << b4 << "( ) Disquete" << b4
      << u("( ) Conexão em Rede Local (LAN)") << b4 << u("( ) Transmissão Direta") << b4
      << u("( )                      (outro meio físico aceito pela autoridade requisitante)") << b4
      << u("DUMP DOS 30 PRIMEIROS REGISTROS.: _______ (quantidade de páginas)") << b4
      << u("DUMP DOS 30 ÚLTIMOS REGISTROS...: _______ (quantidade de páginas)") << b4
      << u("DESCRIÇÃO DETALHADA DO ARQUIVO..: _______ (quantidade de páginas)") << b4
      << u("QUANTIDADE DE VOLUMES...........:") << b4
      << u("QUANTIDADE DE REGISTROS.........:") + quantidade.rightJustified(12) << b4
      << u("TAMANHO DO ARQUIVO (EM BYTES)...:") << "   " << u("OUTROS PARÂMETROS...............:") << b4 << b4
      << u("Local, data: ") + empresa.cidade.trimmed() + ", " + hoje.toString("dd/MM/yyyy") << b4
      << u("Contribuinte/Responsável ou Preposto:") << b4;
    // These blank fields are printed twice, once for the taxpayer and once for the technician
    // responsible.
    const QStringList pessoa{u("NOME..:                                                                    ASSINATURA:"),
                             b4, u("CPF...:                                  FONE:               FAX:"), b4,
                             u("E -MAIL:"), b4};
    l << pessoa << b4 << u("Responsável Técnico pela geração do arquivo:") << b4 << pessoa << QString(QChar(12));
    // The frame is 82 columns wide. In the name rows below the label takes 25, the text 55 and the
    // closing border 2; the `true` argument cuts a longer name at 55, without which it would push
    // the border out.
    const QString caixa = "+" + QString(80, '-') + "+";
    l << caixa << u("| CNPJ.................: ") + empresa.cnpj.rightJustified(15) + u("                     VOLUME:    /        |")
      << u("| RAZÃO SOCIAL.........: ") + empresa.nome.leftJustified(55, ' ', true) + " |"
      << u("| NOME DO ARQUIVO......: ") + titulo.leftJustified(55, ' ', true) + " |"
      << u("| EQUIPAMENTO..........:                                                         |")
      << u("| SISTEMA OPERACIONAL..: WIN32                                                   |")
      << u("| DENSIDADE DE GRAVAÇÃO:                                                         |") << caixa;
    return l;
}

// Constructors and destructor are defined where ArquivoInteiro is a complete type, as destroying
// the unique_ptrs in `arquivos_` requires.
ConjuntoArquivos::ConjuntoArquivos() = default;
// The anchor is the chosen name from which the set's record gets its own. With an empty one
// conclui writes no record, so recompoe would have nothing from which to complete an interrupted
// set.
ConjuntoArquivos::ConjuntoArquivos(const QString& ancora) : ancora_(ancora) {}
ConjuntoArquivos::~ConjuntoArquivos() = default;

// Tests the names before anything is written and stops at the first one refused. The storage
// exception is turned into ErroRegistro with the same text, as the other methods of this class do.
void ConjuntoArquivos::confereNomes(const QStringList& caminhos) {
    try {
        for (const QString& c : caminhos) sys::ArquivoInteiro::ConfereNome(c);
    } catch (const sys::ErroGravacao& e) {
        throw ErroRegistro(e.texto());
    }
}

namespace {

// The record of a set's names: a line "N <final> <working>" per member (each
// name percent-encoded), then "FIM" once all are written; only then does the
// first member take its name.
constexpr QByteArrayView FimRegistro = "FIM";

// Percent-encoding turns a blank into %20 and a line break into %0A, so `membros` can split on
// those characters whatever the file names hold. The paths are made absolute because the run that
// completes the set may start in another folder.
QByteArray LinhaRegistro(const QString& final, const QString& trabalho) {
    auto nome = [](const QString& c) { return QFile::encodeName(QFileInfo(c).absoluteFilePath()).toPercentEncoding(); };
    return "N " + nome(final) + ' ' + nome(trabalho) + '\n';
}

// A set's record, locked by its run while it lives; a killed run's, locked by
// the run that completes the set until it is gone.
class RegistroConjunto {
public:
    explicit RegistroConjunto(const QString& caminho) : caminho_(caminho) {}
    // Closing does not delete the file. A record that has to go must be taken away with `remove`
    // while the object still lives; one left behind is what recompoe looks for.
    ~RegistroConjunto() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time, by then perhaps belonging to another
    // file.
    RegistroConjunto(const RegistroConjunto&) = delete;
    RegistroConjunto& operator=(const RegistroConjunto&) = delete;

    // Creates the record, locked; false when it cannot.
    bool cria() {
        // O_EXCL makes the call fail when the name exists, so another run's record is not
        // overwritten. O_CLOEXEC keeps the descriptor, and whatever lock it holds, out of programs
        // started meanwhile.
        fd_ = ::open(QFile::encodeName(caminho_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return sys::TrancaNovo(fd_, caminho_);
    }
    bool escreve(QByteArrayView bytes) {
        // write may take fewer bytes than it is given, so the loop goes on from `feito`. A call
        // interrupted by a signal is repeated with the same bytes, and a result of zero counts as
        // a failure so that the loop cannot spin.
        for (qsizetype feito = 0; feito < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.data() + feito, size_t(bytes.size() - feito));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            feito += n;
        }
        return true;
    }
    // The record helps only if it reaches the disk before the first rename, so conclui treats a
    // failure here like a failed write.
    bool sincroniza() { return ::fsync(fd_) == 0; }
    // Opens one a killed run left: false while its run is alive.
    bool abandonado() {
        // The opened file is kept in the object because `membros` reads through its descriptor and
        // `remove` deletes through it. Call this first, and go on only when it returns true.
        abandonado_ = std::make_unique<sys::ArquivoAbandonado>(caminho_, false);
        return abandonado_->abandonado();
    }
    // Its members, final and working names; none when it was not whole.
    QList<std::pair<QString, QString>> membros() const {
        QFile f;
        QList<std::pair<QString, QString>> m;
        // The descriptor belongs to `abandonado_`. DontCloseHandle keeps QFile from closing it
        // here, since `remove` still has to work on the same open file.
        if (!f.open(abandonado_->fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return m;
        const QList<QByteArray> linhas = f.readAll().split('\n');
        // Without the closing line the run died while writing the record, before any member took
        // its name. The empty list makes recompoe rename nothing and just remove the record.
        if (!linhas.contains(FimRegistro.toByteArray())) return {};
        for (const QByteArray& l : linhas) {
            const QList<QByteArray> p = l.split(' ');
            // A member line has exactly three parts. The closing line and the empty piece after
            // the last line break do not, so they are passed over.
            if (p.size() == 3 && p[0] == "N")
                m.append({QFile::decodeName(QByteArray::fromPercentEncoding(p[1])),
                          QFile::decodeName(QByteArray::fromPercentEncoding(p[2]))});
        }
        return m;
    }
    // Only one this run created, or opened abandoned while the name still leads to it.
    void remove() {
        // An unopened descriptor means this run did not create the record. Without that test, a
        // creation refused because the name exists would end by deleting the other run's record.
        if (abandonado_) abandonado_->remove();
        else if (fd_ >= 0) ::unlink(QFile::encodeName(caminho_).constData());
    }

private:
    QString caminho_;
    int fd_ = -1;
    std::unique_ptr<sys::ArquivoAbandonado> abandonado_;
};

} // namespace

// Completes the sets that killed runs left under this anchor and returns the final names of their
// members. It goes forward, not back: a whole record proves that all the working files were
// already complete.
QStringList ConjuntoArquivos::recompoe(const QString& ancora) {
    QStringList membros;
    for (const QString& caminho : sys::ArquivoInteiro::Registros(ancora)) {
        RegistroConjunto r(caminho);
        // A record whose run is still alive is left alone, as that run will finish its own set.
        if (!r.abandonado()) continue;
        // Every member was on the disk before the first took its name: those
        // that had not yet take theirs now, and the earlier files kept go.
        for (const auto& [final, trabalho] : r.membros()) {
            // A missing working file means the member took its name before the interruption, so it
            // is skipped. This makes the whole loop repeatable if this run is stopped halfway too.
            // On one file system rename replaces the old file in a single step.
            if (QFileInfo::exists(trabalho))
                ::rename(QFile::encodeName(trabalho).constData(), QFile::encodeName(final).constData());
            sys::ArquivoInteiro::RemoveGuardados(final);
            membros << final;
        }
        // Removed only after all members are handled: taken away earlier, an interruption here
        // would leave a mixed set with nothing to complete it from.
        r.remove();
    }
    return membros;
}

// The file enters the set before `escreve` runs, so the set owns it even when the writing throws.
// The callback gets the object itself, which stays in place when the vector grows. An ErroRegistro
// thrown by the callback passes through unchanged.
void ConjuntoArquivos::acrescenta(const QString& caminho, const std::function<void(sys::ArquivoInteiro&)>& escreve) {
    try {
        arquivos_.push_back(std::make_unique<sys::ArquivoInteiro>(caminho));
        finais_ << caminho;
        escreve(*arquivos_.back());
    } catch (const sys::ErroGravacao& e) {
        throw ErroRegistro(e.texto());
    }
}

void ConjuntoArquivos::conclui(const std::function<void(int)>& tomou) {
    // Every member on the disk before the first takes its name: a disk that
    // fills at the last one leaves all the earlier files as they were. A
    // member that cannot take its name gives the names taken before it back.
    size_t tomados = 0;
    // Declared outside the try so that the catch can still remove the record after the names are
    // given back.
    std::unique_ptr<RegistroConjunto> registro;
    try {
        for (auto& a : arquivos_) a->sincroniza();
        if (!ancora_.isEmpty()) {
            const QString nome = sys::ArquivoInteiro::NomeRegistro(ancora_);
            registro = std::make_unique<RegistroConjunto>(nome);
            QByteArray texto;
            for (const auto& a : arquivos_) texto += LinhaRegistro(a->final(), a->trabalho());
            texto += FimRegistro.toByteArray() + '\n';
            // The record must be complete and on the disk before the loop below starts. From the
            // first rename on, it is the only list of which files belong together.
            if (!registro->cria() || !registro->escreve(texto) || !registro->sincroniza()) {
                // errno is read before `remove`, whose own system calls could change it. EIO takes
                // its place when the failure left no code, so that the error never carries zero.
                const int codigo = errno ? errno : EIO;
                registro->remove();
                throw sys::ErroGravacao(sys::TextoFalhaCriacao(nome, codigo), codigo);
            }
        }
        // Reports zero before the first name is taken and then the count after each one: a set of
        // eight files gives 0, 1, 2 and so on up to 8.
        if (tomou) tomou(0);
        for (; tomados < arquivos_.size(); ++tomados) {
            // The earlier file is kept aside so that `desfaz` can bring it back. The counter moves
            // only after success: if the third member fails it stands at 2, and the catch undoes
            // the second and then the first, leaving out the one that took no name.
            arquivos_[tomados]->concluiGuardando();
            if (tomou) tomou(int(tomados + 1));
        }
    } catch (const sys::ErroGravacao& e) {
        while (tomados > 0) arquivos_[--tomados]->desfaz();
        // The record goes after the names are given back. In the other order, a run killed during
        // the undoing would leave a mixed set that recompoe could not find.
        if (registro) registro->remove();
        throw ErroRegistro(e.texto());
    }
    // Past this point there is no way back: the earlier files kept aside are given up. The record
    // is still there, so if the run is killed here recompoe finds the working files gone and only
    // clears the kept ones.
    for (auto& a : arquivos_) a->aceita();
    if (registro) registro->remove();
}

// toLatin1 reports no error for a character it cannot represent, so the lines must be checked
// beforehand, as ListagensIn86 does. Each line ends in CR LF.
void EscreveLinhasLatin1(sys::ArquivoInteiro& saida, const QStringList& linhas) {
    for (const QString& linha : linhas) saida.escreve(linha.toLatin1() + "\r\n");
}

// Builds one listing per file, in the same order, and refuses them all together, so that one
// message names every line to be corrected across the set.
QList<Listagem> ListagensIn86(const std::vector<ArquivoIn86>& arquivos, const QString& escolhido,
                              const EmpresaListagem& empresa, const QDate& hoje) {
    QList<Listagem> listagens;
    QStringList fora;
    for (const ArquivoIn86& a : arquivos) {
        Listagem l{NomeListagem(NomeArquivoIn86(escolhido, a.tipo)),
                   LinhasListagem(a.amostra, a.tabela, a.subtipo, a.periodo, empresa, hoje)};
        // Only the first bad character of each line is reported, hence the break, but the search
        // goes on through the remaining lines and files. Line numbers are shown from 1.
        for (qsizetype n = 0; n < l.linhas.size(); ++n)
            for (qsizetype i = 0; i < l.linhas[n].size(); ++i)
                if (l.linhas[n].at(i).unicode() > 0xFF) {
                    // Path and description go in through a single arg call, which fills both
                    // places at once. Chained calls would take a "%3" inside a file name for a
                    // placeholder.
                    fora << u("Linha %1 de %2: caractere %3 fora do ISO 8859-1")
                                .arg(n + 1)
                                .arg(QDir::toNativeSeparators(l.caminho), DescreveCaractere(l.linhas[n], i));
                    break;
                }
        listagens << l;
    }
    if (!fora.isEmpty()) throw ErroRegistro(fora.join('\n'));
    return listagens;
}

// Gives each data file followed by its listing, named exactly as GravaArquivosIn86 writes them;
// the two must stay alike or the name check would test other names.
QStringList NomesArquivosIn86(const std::vector<ArquivoIn86>& arquivos, const QString& escolhido) {
    QStringList nomes;
    for (const ArquivoIn86& a : arquivos) {
        const QString nome = NomeArquivoIn86(escolhido, a.tipo);
        nomes << nome << NomeListagem(nome);
    }
    return nomes;
}

// The order runs from what costs nothing to undo to what does: listings in memory, names,
// completion of an older set, working files with their checks, and the final names last.
void GravaArquivosIn86(const std::vector<ArquivoIn86>& arquivos, const QString& escolhido,
                       const EmpresaListagem& empresa, const QDate& hoje, const std::function<void(int)>& tomou) {
    // Comes first because a bad character in a listing refuses the set, and here that happens
    // before the disk is touched.
    const QList<Listagem> listagens = ListagensIn86(arquivos, escolhido, empresa, hoje);
    // A name the folder cannot take refuses the set before any member is written.
    ConjuntoArquivos::confereNomes(NomesArquivosIn86(arquivos, escolhido));
    // Before this run's working files: a killed run's are its set's still.
    ConjuntoArquivos::recompoe(escolhido);
    // The same chosen name serves as anchor here and in recompoe above, which is how a later run
    // finds this set's record.
    ConjuntoArquivos conjunto(escolhido);
    for (size_t i = 0; i < arquivos.size(); ++i) {
        // Each data file is checked as it lies on the disk, before any member takes its name.
        const QString nome = NomeArquivoIn86(escolhido, arquivos[i].tipo);
        conjunto.acrescenta(nome, [&](sys::ArquivoInteiro& saida) {
            arquivos[i].registros->grava(saida);
            // The check below opens the working file by name, so what was written has to leave
            // this object's hands first. A file that fails throws here, before conclui, and no
            // member of the set takes its final name.
            saida.sincroniza();
            if (const QStringList faltas = VerificaIn86(saida.trabalho(), arquivos[i].tipo, arquivos[i].inicio, arquivos[i].fim);
                !faltas.isEmpty())
                throw ErroRegistro(TextoRecusaVerificacao(nome, faltas));
        });
        // Data files and listings are matched by index, which holds because ListagensIn86 adds
        // exactly one listing per file in the same order.
        conjunto.acrescenta(listagens[qsizetype(i)].caminho,
                            [&](sys::ArquivoInteiro& saida) { EscreveLinhasLatin1(saida, listagens[qsizetype(i)].linhas); });
    }
    // Until this call the files exist only under working names, so an exception anywhere above
    // leaves the earlier files of those names in place.
    conjunto.conclui(tomou);
}

} // namespace zeko::taxfiles
