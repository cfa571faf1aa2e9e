/*
 * Builds the MANAD file from the company's register and ledger, then writes it to disk. GeraManad
 * stages the ledger in work tables and reads the result accounts' balances in one transaction;
 * after the commit, Monta lays the blocks in file order into an ArquivoRegistros. MontaManad does
 * the same without staging, from the tables as it finds them. Data that cannot go into a record is
 * refused with ErroRegistro, mostly with the field or the missing register named. GravaManad takes
 * the finished object and puts it on disk only when the check finds no fault.
 */
#include "taxfiles/Manad.h"

#include "common/MunicipiosIbge.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Recordset.h"
#include "platform/sys/ArquivoInteiro.h"
#include "taxfiles/CamposSped.h"
#include "taxfiles/PreparacaoRazao.h"
#include "taxfiles/TrabalhosAbandonados.h"
#include "taxfiles/VerificaManad.h"

namespace zeko::taxfiles {
namespace {

// A null date, such as a party's end date left untyped, becomes an empty field.
QString Ddmmaaaa(const QDate& d) { return d.isNull() ? QString() : d.toString("ddMMyyyy"); }
// The first of the date's month as sortable text: 17/03/2024 gives "20240301".
QString Aaaamm01(const QDate& d) { return d.toString("yyyyMM") + "01"; }

// Texts of the file: no "|" inside a field.
QString T(const db::Value& v) {
    // Trims both ends; Td below cuts only the blanks at the end, so leading blanks of a code or
    // description survive there.
    QString s = v.toString().trimmed();
    return TrocaBarraVertical(s);
}
QString Td(const db::Value& v) {
    QString s = v.toString();
    while (s.endsWith(' ')) s.chop(1);
    return TrocaBarraVertical(s);
}

// A numeric code zero-filled on the left to its width; a longer one is refused.
QString Zeros(const QString& valor, int largura, const QString& campo) {
    const QString s = valor.trimmed();
    // With a width of 8, "1310100" becomes "01310100", and a blank value becomes eight zeros.
    const QString cheio = (QString(largura, '0') + s).right(largura);
    // Surplus characters on the left are accepted when they are zeros: at width 8, "0012345678"
    // gives "12345678", while "912345678" is refused instead of losing its 9.
    if (s.size() > largura && s.left(s.size() - largura) != QString(s.size() - largura, '0'))
        throw ErroRegistro(u("%1 \"%2\" excede %3 posições").arg(campo, s).arg(largura));
    return cheio;
}

// The party's CNPJ, or empty when the column is blank or fifteen zeros. BlocoZero takes the empty
// result as the sign to write the CPF instead, so a record never carries both.
QString CnpjParticipante(const db::Recordset& r) {
    const QString cgc = r["AEMPR_CGC"].toString().trimmed();
    if (cgc.isEmpty() || cgc == "000000000000000") return {};
    // The column is one character wider than the CNPJ: the first is skipped and the next 14 are
    // taken. The text is not trimmed here, which would shift the positions.
    return r["AEMPR_CGC"].toString().mid(1, 14);
}

QString Crc(const QString& crc) {
    const QString s = crc.trimmed();
    // Refused rather than cut, since a shortened registration would still look like a valid one.
    // Shorter ones are filled with blanks on the right.
    if (s.size() > 11) throw ErroRegistro(u("CRC do contador \"%1\" excede 11 posições").arg(s));
    return s.leftJustified(11);
}

// No row is a normal result here: BlocoZero tests eof() and writes a reduced or empty record for
// that party.
db::Recordset LeParticipante(db::Database& db, const ParticipanteManad& p) {
    return db.snapshot("SELECT AEMPR_RAZAO_SOCIAL, AEMPR_CGC, AEMPR_CPF, AEMPR_RUA_AV, AEMPR_NRO, AEMPR_COMPL, "
                       "AEMPR_BAIRRO_DIST, AEMPR_CEP, AEMPR_ESTADO, AEMPR_CAIXA_POSTAL, AEMPR_CEP_POSTAL, "
                       "AEMPR_FONE_CONT1, AEMPR_FAX_CONT1 FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ? ",
                       {p.tipo, p.codigo});
}

// BlocoZero reads these columns by position (4 is the municipality's code, 6 to 8 the accountant's
// name, CRC and CPF), so a change of order here must be made there too. The inner joins return no
// row when any one of the registers is missing.
const char* const ConsultaEmpresa =
    "SELECT E.Nome, E.CGC, E.Estado, E.IES, M.COD_MUNIC_IBGE, E.INSCMUNI, P.NomeContador, P.CRCContador, "
    "P.CPFContador FROM Empresa E INNER JOIN PARAMCONTABIL P ON P.CodigoEmp = E.Codigo INNER JOIN GRLAMUNI M "
    "ON M.UNIDADE_FEDERACAO = E.Estado AND M.MUNICIPIO = E.Cidade INNER JOIN QUALASSINANTE Q ON Q.Codigo = "
    "P.QUALASSINANTE WHERE E.Codigo = ? ";

void BlocoZero(db::Database& db, const ParametrosManad& p, ArquivoRegistros& a) {
    db::Recordset e = db.snapshot(ConsultaEmpresa, {p.empresa});
    // The run's start and block 0 ask the same: the register's row and its code in the IBGE list.
    if (e.eof() || !CodigoMunicipioIbge(e.field(4).toString().trimmed())) {
        // The joined query tells only that something is missing; this repeats the lookups one by
        // one to name it. Should it find nothing to name, the general text is thrown, so the block
        // is never written without its company row.
        const QString falta = FaltaParaManad(db, p.empresa);
        throw ErroRegistro(falta.isEmpty() ? u("Dados da empresa %1 incompletos para o MANAD.").arg(p.empresa) : falta);
    }
    // Blank, all-zero or non-numeric text converts to 0, and the field then goes out empty instead
    // of filled with zeros.
    const bool cei = p.cei.toLongLong() > 0, nit = p.nit.toLongLong() > 0;
    a.registro("0000", {T(e.field(0)), e.field(1).toString(), "", cei ? Zeros(p.cei, 12, "CEI") : "", nit ? Zeros(p.nit, 11, "NIT") : "", e.field(2).toString(), T(e.field(3)), e.field(4).toString(), T(e.field(5)), "", QString::number(p.centralizacao), Ddmmaaaa(p.inicio), Ddmmaaaa(p.fim), "003", QString::number(p.finalidade), "1"},
               u("empresa ") + p.empresa);
    a.registro("0001", {"0"});
    // Taken from the accounting parameters, not from the party's row, because both forms of record
    // 0050 below need it.
    const QString crc = Crc(e.field(7).toString());
    db::Recordset c = LeParticipante(db, p.contador);
    if (c.eof()) {
        // Without a registered party, the name and CPF come from the accounting parameters. The
        // blanks keep the record at the same 17 fields as the full form below; a field added to
        // one must be added to the other.
        a.registro("0050", {Td(e.field(6)), "", e.field(8).toString().trimmed(), crc, "", "", "", "", "", "", "", "", "", "",
                            "", "", ""});
    } else {
        const QString cnpj = CnpjParticipante(c);
        a.registro("0050", {Td(c["AEMPR_RAZAO_SOCIAL"]), cnpj, cnpj.isEmpty() ? c["AEMPR_CPF"].toString() : "", crc, Ddmmaaaa(p.contador.inicio), Ddmmaaaa(p.contador.fim), Td(c["AEMPR_RUA_AV"]), c["AEMPR_NRO"].toString(), Td(c["AEMPR_COMPL"]), Td(c["AEMPR_BAIRRO_DIST"]), Zeros(c["AEMPR_CEP"].toString(), 8, "CEP"), c["AEMPR_ESTADO"].toString(), Td(c["AEMPR_CAIXA_POSTAL"]), Zeros(c["AEMPR_CEP_POSTAL"].toString(), 8, "CEP"), Td(c["AEMPR_FONE_CONT1"]), Td(c["AEMPR_FAX_CONT1"]), ""},
                   u("contabilista ") + p.contador.tipo + p.contador.codigo);
    }
    db::Recordset t = LeParticipante(db, p.tecnico);
    if (t.eof()) {
        // Nine empty fields, as many as the filled record below has: the record is written even
        // when there is no technician.
        a.registro("0100", QStringList(9, QString()));
    } else {
        const QString cnpj = CnpjParticipante(t);
        a.registro("0100", {Td(t["AEMPR_RAZAO_SOCIAL"]), "", Ddmmaaaa(p.tecnico.inicio), Ddmmaaaa(p.tecnico.fim), cnpj, cnpj.isEmpty() ? t["AEMPR_CPF"].toString() : "", Td(t["AEMPR_FONE_CONT1"]), Td(t["AEMPR_FAX_CONT1"]), ""},
                   u("técnico ") + p.tecnico.tipo + p.tecnico.codigo);
    }
    a.fechaBloco("0990");
}

// The group's place in the list plus one: "Passivo" is second and gives "2". The match is exact
// after trimming, so the order and spelling of the list matter; any other text gives "9".
QString Natureza(const QString& grupo) {
    static const QStringList ordem{"Ativo", "Passivo", "Patrimonio Liquido", "Despesa", "Receita"};
    const int i = int(ordem.indexOf(grupo.trimmed()));
    return i < 0 ? "9" : QString::number(i + 1);
}

QString V(const db::Value& v) { return ValorManad(v.toMoney()); }

// Writes the accounts, cost centres, monthly balances, entries and result balances, in that order.
// `resultado` is handed in already read, because GeraManad must take it at the same moment as the
// staging.
void BlocoI(db::Database& db, const ParametrosManad& p, const std::vector<SaldoAntesEncerramento>& resultado,
            ArquivoRegistros& a) {
    const QString fim = Ddmmaaaa(p.fim);
    // Entry dates are compared as yyyyMMdd text, whose alphabetical order is also the order of the
    // dates.
    const QString ini8 = p.inicio.toString("yyyyMMdd"), fim8 = p.fim.toString("yyyyMMdd");
    a.registro("I001", {"0"});
    a.registro("I005", {"G", ""});
    for (db::Cursor c = db.cursor("SELECT GRUPO, TIPOCONTA, GRAU, CODIGOCONTA, CONTATOTALIZA, DESCRICAO FROM "
                                  "TFPlanoContas WHERE CODIGOEMP = ? ORDER BY CODIGOCONTA ",
                                  {p.empresa});
         c.next();) {
        // An account of the first degree has no account above it to total into, so that field
        // stays empty.
        const QString grau = c.field(2).toString().trimmed();
        a.registro("I050", {fim, Natureza(c.field(0).toString()), c.field(1).toString().trimmed(), grau, Td(c.field(3)), grau == "1" ? QString() : Td(c.field(4)), Td(c.field(5))},
                   u("conta ") + c.field(3).toString().trimmed());
    }
    // Only centres used by an entry of the period are listed; the dates are the same bounds that
    // select the I200 entries.
    for (db::Cursor c = db.cursor("SELECT C.CENTROCUSTO, C.DESCRICAO FROM TFCentroCusto C WHERE C.CODIGOEMP = ? AND "
                                  "EXISTS (SELECT 1 FROM TFCtbLanc L WHERE L.CODIGOEMP = C.CODIGOEMP AND "
                                  "L.CENTROCUSTO = C.CENTROCUSTO AND L.DATALANCAMENTO >= ? AND L.DATALANCAMENTO "
                                  "<= ?) ORDER BY C.CENTROCUSTO ",
                                  {p.empresa, ini8, fim8});
         c.next();)
        a.registro("I100", {fim, Td(c.field(0)), Td(c.field(1))}, u("centro ") + c.field(0).toString().trimmed());
    // Both bounds are brought to the first of their month, as the balances are dated: a period
    // from 15/03/2024 still takes the balance of "20240301".
    for (db::Cursor c = db.cursor("SELECT CODIGOCONTA, DATASALDOINI, VALORSALDOINI, SINALSALDOINI, VALORDEBITO, "
                                  "VALORCREDITO, VALORSALDOFIN, SINALSALDOFIN FROM TFCtbSaldo WHERE CODIGOEMP = ? AND "
                                  "DATASALDOINI >= ? AND DATASALDOINI <= ? ORDER BY DATASALDOINI, CODIGOCONTA ",
                                  {p.empresa, Aaaamm01(p.inicio), Aaaamm01(p.fim)});
         c.next();) {
        // The year and month are swapped for the file: "20240301" gives "03" and "2024", hence
        // "032024".
        const QString mes = c.field(1).toString();
        a.registro("I150", {Td(c.field(0)), mes.mid(4, 2) + mes.left(4), V(c.field(2)), T(c.field(3)), V(c.field(4)), V(c.field(5)), V(c.field(6)), T(c.field(7))},
                   u("conta ") + c.field(0).toString().trimmed());
    }
    for (db::Cursor c = db.cursor("SELECT DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, SINAL, "
                                  "NUMEROARQUIVO, NUMEROLANC, HISTORICO, INDLANCAMENTO FROM TFCtbLanc WHERE CODIGOEMP = ? AND "
                                  "DATALANCAMENTO >= ? AND DATALANCAMENTO <= ? ORDER BY DATALANCAMENTO, CODIGOCONTA, "
                                  "NUMEROARQUIVO, NUMEROLANC ",
                                  {p.empresa, ini8, fim8});
         c.next();)
        a.registro("I200", {DataArquivo(c.field(0).toString()), Td(c.field(1)), Td(c.field(2)), Td(c.field(3)), V(c.field(4)), T(c.field(5)), Td(c.field(6)), Td(c.field(7)), T(c.field(9)) == "E" ? "E" : "N", Td(c.field(8))},
                   u("lote ") + c.field(6).toString().trimmed() + u(" linha ") + c.field(7).toString().trimmed());
    // The result accounts at the end month's close with its movement, before
    // the annual closing brings them to zero (the book's I355 reads the same).
    for (const SaldoAntesEncerramento& s : resultado) {
        QString codigo = s.codigo;
        // The amount goes without its sign, which the indicator beside it carries.
        a.registro("I250", {fim, TrocaBarraVertical(codigo), ValorManad(s.saldo.abs()), IndicadorDc(s.saldo)},
                   u("conta ") + s.codigo);
    }
    a.fechaBloco("I990");
}

} // namespace

// Cuts the zeros at the end of the two decimals, then a dot left bare: "10.50" gives "10,5" and
// "0.00" gives "0". The test for a dot protects whole numbers, since without it "100" would shrink
// to "1".
QString ValorManad(Money valor) {
    QString s = valor.toPlain(2);
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    return s.replace('.', ',');
}

// Checks in the order in which each step needs the one before and returns at the first lack, so a
// company with several is told of one at a time.
QString FaltaParaManad(db::Database& db, const QString& empresa) {
    db::Recordset e = db.snapshot("SELECT Estado, Cidade FROM Empresa WHERE Codigo = ? ", {empresa});
    if (e.eof()) return u("Empresa %1 não cadastrada.").arg(empresa);
    db::Recordset p = db.snapshot("SELECT QUALASSINANTE FROM PARAMCONTABIL WHERE CodigoEmp = ? ", {empresa});
    if (p.eof()) return u("Parâmetros contábeis da empresa %1 não cadastrados.").arg(empresa);
    // Trailing blanks are dropped on both sides, so state and city match whatever padding either
    // table stores.
    db::Recordset m = db.snapshot("SELECT COD_MUNIC_IBGE FROM GRLAMUNI WHERE RTRIM(UNIDADE_FEDERACAO) = RTRIM(?) AND "
                                  "RTRIM(MUNICIPIO) = RTRIM(?) ",
                                  {e.field(0).toString(), e.field(1).toString()});
    if (m.eof())
        return u("Município %1 - %2 da empresa não cadastrado.")
            .arg(e.field(1).toString().trimmed(), e.field(0).toString().trimmed());
    // The register takes any seven digits; the file only a code of the IBGE list.
    if (const QString codigo = m.field(0).toString().trimmed(); !CodigoMunicipioIbge(codigo))
        return u("Município %1 - %2 da empresa: %3.")
            .arg(e.field(1).toString().trimmed(), e.field(0).toString().trimmed(), TextoMunicipioForaIbge(codigo));
    if (db.snapshot("SELECT Codigo FROM QUALASSINANTE WHERE RTRIM(Codigo) = RTRIM(?) ", {p.field(0).toString()}).eof())
        return u("Qualificação do assinante \"%1\" dos parâmetros contábeis não cadastrada.")
            .arg(p.field(0).toString().trimmed());
    return {};
}

namespace {

// The calls follow the order of the file. fechaArquivo() must come after the last block, because
// the closing block counts the records written before it.
std::unique_ptr<ArquivoRegistros> Monta(db::Database& db, const ParametrosManad& p,
                                        const std::vector<SaldoAntesEncerramento>& resultado) {
    auto a = std::make_unique<ArquivoRegistros>(Barras::Separadoras, Destino::ArquivoTrabalho);
    BlocoZero(db, p, *a);
    BlocoI(db, p, resultado, *a);
    // "1" marks the block as having no data, where 0001 and I001 carry "0" for blocks that have
    // some.
    a->registro("K001", {"1"});
    a->fechaBloco("K990");
    a->fechaArquivo();
    // Refused here, before the window asks about the file.
    a->confereTextos();
    return a;
}

} // namespace

// Reads the result balances itself and stages nothing, so the ledger tables must already hold the
// period's rows.
std::unique_ptr<ArquivoRegistros> MontaManad(db::Database& db, const ParametrosManad& p) {
    return Monta(db, p, SaldosAntesDoEncerramentoSped(db, p.empresa, p.plano, p.fim));
}

std::unique_ptr<ArquivoRegistros> GeraManad(db::Database& db, const ParametrosManad& p, const QDate& hoje,
                                            const std::function<void(const QString&)>& progresso) {
    // The staged balances and entries (I150, I200) and the result accounts'
    // balances read live (I250) are of one moment: a batch another station
    // undoes meanwhile is wholly in the file or wholly out. The staging goes
    // to this run's own work tables, so no other station waits for it; the
    // rest reads only them once the moment is over.
    RemoveTrabalhosAbandonados(); // what a killed run left in the temporary folder
    // Declared outside the inner block because Monta still reads the staged rows after the
    // transaction has ended.
    db::TabelasTrabalho trabalho(db, TabelasRazao);
    std::vector<SaldoAntesEncerramento> resultado;
    {
        db::SnapshotTransaction t(db, trabalho);
        // The callback is optional, and calling an empty std::function throws, hence the test.
        if (progresso) progresso(u("Importando Lançamentos Contábeis conforme parâmetros informados"));
        PreparaRazao(db, {p.empresa, p.plano, p.inicio, p.fim, hoje});
        // Must stay before the commit: read later, these balances could include changes that the
        // staged rows lack.
        resultado = SaldosAntesDoEncerramentoSped(db, p.empresa, p.plano, p.fim);
        t.commit();
    }
    if (progresso) progresso(u("Gerando Bloco I - Informações contábeis conforme parâmetros informados"));
    return Monta(db, p, resultado);
}

void GravaManad(const ArquivoRegistros& arquivo, const QString& caminho) {
    try {
        sys::ArquivoInteiro saida(caminho);
        // The check reads the bytes as they go to the disk: the file is read once.
        ConferenciaManad conferencia;
        arquivo.grava(saida, [&](QByteArrayView b) { conferencia.acrescenta(b); });
        // Faults are known only after the last byte has passed. Throwing here skips
        // saida.conclui(), the step that completes the file at `caminho`.
        if (const QStringList faltas = conferencia.conclui(); !faltas.isEmpty())
            throw ErroRegistro(TextoRecusaVerificacao(caminho, faltas));
        saida.conclui();
    } catch (const sys::ErroGravacao& e) {
        // Disk errors are turned into the type used for refused records, so a caller has one kind
        // of failure to handle.
        throw ErroRegistro(e.texto());
    }
}

} // namespace zeko::taxfiles
