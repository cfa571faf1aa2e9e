/*
 * Turns what is typed about banks, agencies and accounts into the form the tables store, and keeps
 * the default agency and default accounts consistent. The converters touch no database and report
 * refused input as an empty optional, or as a message in the case of the payment form. The writers
 * run on the Database they are given and open no transaction, so a caller that needs several
 * statements to stand or fall together must provide one. An agency or account of blanks stands for
 * "no default", and clearing statements name the expected old value so that they leave another
 * default alone.
 */
#include "registers/finance/RegrasBanco.h"

#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::registers::bancos {
namespace {

// These are compared as whole strings, so the number of blanks matters: 10 for an agency and 12
// for an account.
const QString AgenciaVazia(10, ' ');
const QString ContaVazia(12, ' ');

} // namespace

// The limit of nine digits keeps toInt within range before the real limits, 1 to 999, are tested.
// "1" gives "001" and "0033" gives "033", while "0" and blank input are refused.
std::optional<QString> CodigoBanco(const QString& digitado) {
    const QString t = digitado.trimmed();
    if (!SoNumeros(t) || t.size() > 9) return std::nullopt;
    const int n = t.toInt();
    if (n < 1 || n > 999) return std::nullopt;
    return QString::number(n).rightJustified(3, '0');
}

// Zeros are put in front and the rightmost characters kept: with width 8, "1234" gives "00001234"
// and an empty text gives eight zeros. A longer number loses its leading digits, so "123456789"
// becomes "23456789".
QString NumeroFone(const QString& digitos, int largura) {
    return (QString(largura, '0') + SemAspas(digitos).trimmed()).right(largura);
}

// For collection the code is filled with zeros and cut from the left: "7" gives "07", "123" gives
// "23" and blank gives "00". Otherwise the text is not trimmed, so leading blanks stay part of the
// code.
QString CodigoCarteira(const QString& digitado, bool cobranca) {
    const QString t = SemAspas(digitado);
    if (cobranca) return ("00" + t.trimmed()).right(2);
    return AjustaLargura(t, 2);
}

// A code that is too long is refused rather than cut, since cutting could turn it into another
// valid code. With zero filling and width 3, "7" gives "007".
std::optional<QString> CodigoTabela(const QString& digitado, Preenchimento p, int largura) {
    const QString t = SemAspas(digitado).trimmed();
    if (t.isEmpty() || ContaCaracteres(t) > largura) return std::nullopt;
    if (p == Preenchimento::Zeros) return t.rightJustified(largura, '0');
    return AjustaLargura(t, largura);
}

// Blank is a valid answer and comes back as blanks, unlike an empty optional, which means refused.
// With `ultima` 20, "005" is kept as text and both "000" and "021" are refused.
std::optional<QString> RotinaOcorrencia(const QString& texto, int ultima) {
    const QString r = AjustaLargura(PrimeirosCaracteres(SemAspas(texto), 3), 3);
    if (r.trimmed().isEmpty()) return r;
    bool ok = false;
    const int n = r.toInt(&ok);
    // SoNumeros is needed besides toInt, which would also accept a sign or surrounding blanks.
    if (!ok || !SoNumeros(r) || n < 1 || n > ultima) return std::nullopt;
    return r;
}

namespace {
// Digits only (blanks around them ignored), up to `maior`.
std::optional<qint64> Inteiro(const QString& digitado, qint64 maior) {
    const QString t = digitado.trimmed();
    // Eighteen digits always fit in a qint64, so the conversion cannot overflow. Leading zeros
    // count towards that limit, and zero itself is accepted.
    if (t.isEmpty() || t.size() > 18 || !SoNumeros(t)) return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n > maior) return std::nullopt;
    return n;
}
} // namespace

std::optional<int> PosicaoCheque(const QString& digitado) {
    const auto n = Inteiro(digitado, 999);
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

std::optional<qint64> SequenciaEDI(const QString& digitado) { return Inteiro(digitado, 9999999); }

// The limit is the largest int, which makes the narrowing below lossless.
std::optional<int> DiasAntecipacao(const QString& digitado) {
    const auto n = Inteiro(digitado, 2147483647);
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

// Zero is accepted; text that does not parse, a negative value or one too large for the column is
// refused.
std::optional<Money> ValorBoleta(const QString& digitado) {
    const std::optional<Money> v = Money::parseBr(digitado.trimmed());
    if (!v || v->isNegative() || !CabeNaColuna(*v)) return std::nullopt;
    return v;
}

// Only the first conflict found is reported. The column values are filled in even then, so the
// caller must look at `recusa` before storing them.
ValoresFormaPagamento ValoresForma(const FormaPagamentoMarcada& m) {
    ValoresFormaPagamento v;
    if (m.codigoBarras && m.pix)
        v.recusa = u("Não existem tipos de pagamentos para as duas modalidades (Código de Barras e PIX), verifique e "
                     "corrija.");
    else if (m.codigoBarras && m.segmentoB)
        v.recusa = u("Os pagamentos através de Boleta Bancária não usam o segmento B, verifique.");
    // Stored as a blank the kind would be lost: the box would come back unticked.
    else if (m.pix && m.opcaoPix < 0)
        v.recusa = u("Informe o tipo de PIX (QR-CODE ou Transferência), verifique e corrija.");
    v.codigoBarras = m.codigoBarras ? "1" : "0";
    // The option counts only while its box is ticked; otherwise a blank is stored. The letter T
    // occurs here and in tipoPix as separate codes: PIX with option 1 gives codigoBarras "0",
    // codBarrasBanco " " and tipoPix "T".
    v.codBarrasBanco = !m.codigoBarras ? " " : m.opcaoBarras == 0 ? "B"
                                           : m.opcaoBarras == 1   ? "O"
                                                                  : "T";
    v.tipoPix = !m.pix ? " " : m.opcaoPix == 0 ? "Q"
                           : m.opcaoPix == 1   ? "T"
                                               : " ";
    v.segmentoB = m.segmentoB ? "1" : "0";
    return v;
}

// The widths add up to 12 (1 + 5 + 6), the same length as ContaVazia.
QString ContaPropria(const QString& tipoCFT, const QString& codigoCFT) {
    return AjustaLargura(tipoCFT, 1) + AjustaLargura(codigoCFT, 5) + QString(6, ' ');
}

// Unmarking deletes the row only if it names this very account, so it cannot remove a default that
// has since moved to another one.
void GravaContaPadrao(db::Database& db, const QString& tipo, const ContaBancaria& c, bool marcada) {
    if (!marcada) {
        db.execute("DELETE FROM ContaPadrao WHERE CodigoEmp = ? AND Tipo = ? AND CodigoBanco = ? "
                   "AND CodigoAgencia = ? AND CodigoConta = ?",
                   {c.empresa, tipo, c.banco, c.agencia, c.conta});
        return;
    }
    // The search is by company and type alone, so marking an account replaces the earlier default
    // of that type. The insert runs only when no row was updated, which keeps it from adding a
    // second default.
    if (db.execute("UPDATE ContaPadrao SET CodigoBanco = ?, CodigoAgencia = ?, CodigoConta = ? "
                   "WHERE CodigoEmp = ? AND Tipo = ?",
                   {c.banco, c.agencia, c.conta, c.empresa, tipo}) == 0)
        db.execute("INSERT INTO ContaPadrao (CodigoEmp, Tipo, CodigoBanco, CodigoAgencia, CodigoConta) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {c.empresa, tipo, c.banco, c.agencia, c.conta});
}

void IncluiConta(db::Database& db, const ContaBancaria& c, const NovaConta& n) {
    // `boleto` fills five columns from the one flag: DescontoBol, JurosBol, MultaBol, DespBancBol
    // and EmiteBoletaBB.
    const QString b20(20, ' '), b2(2, ' '), boleto = n.boletoCompleto ? "S" : "N";
    // Fixed values stand among the placeholders, so parameters match the question marks and not
    // the column positions. A new column needs its value at the same place in the list, and its
    // parameter, if it has one, at the matching point below.
    db.execute(
        "INSERT INTO CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo, Descricao, Identificacao, SeqRemessa, "
        "SeqRetorno, ContaContabil, SeqRemessaCPA, SeqRetornoCPA, Inativa, CriticaSaldoReg, CriticaSaldoBai, "
        "Interna, Limite, IdentificacaoSR, CarteiraSR, DescontoBol, JurosBol, MultaBol, DespBancBol, AgrupaVencBol, "
        "GeraRemessaBol, GeraRemessaBolSR, Instrucao1Bol, Instrucao2Bol, AntecipaBol, DataAnteBol, AltDataAnteBol, "
        "ValorMinimoBol, ValorMaximoBol, SeqBolBancar, CarteiraPreImp, EmiteBoletaBB, FluxoCaixa, GeraEDI, "
        "BloqueiaArqRet, ContaCreditoCC, Investimento, DataAtual, CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?, 0, 0, "
        "?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'N', 'N', ?, ?, 0, 'E', 'N', ?, ?, '0000000000', '00', ?, "
        "?, ?, 'S', 'S', ?, ?, ?)",
        {c.empresa, c.banco, c.agencia, c.conta, AjustaLargura(n.descricao, 30), b20,
         AjustaLargura(n.contaContabil, 10), n.inativa, n.criticaSaldoReg, n.criticaSaldoBai, n.interna,
         ValorExatoParaColuna(n.limite), b20, b2, boleto, boleto, boleto, boleto, b2, b2, Money(), Money(), boleto,
         n.fluxoCaixa, n.geraEDI, n.investimento, ObtemDataHoraServidor().date(), AjustaLargura(n.usuario, 15)});
}

// True means the account exists afterwards, whether it was found or just created; a found account
// is left unchanged. The account code in `c` is used as given, and tipoCFT and codigoCFT serve
// only to find the party that supplies the description and the ledger account.
bool CriaContaPropria(db::Database& db, const ContaBancaria& c, const QString& tipoCFT, const QString& codigoCFT,
                      const QString& usuario) {
    if (!db.snapshot("SELECT 1 FROM CONTA WHERE CODIGOEMP = ? AND CodigoBanco = ? AND CodigoAgencia = ? "
                     "AND Codigo = ?",
                     {c.empresa, c.banco, c.agencia, c.conta})
             .eof())
        return true;
    const db::Recordset parte = db.snapshot("SELECT AEMPR_NOME_ABREV, AEMPR_CONTA FROM SUPAEMPR "
                                            "WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?",
                                            {tipoCFT, codigoCFT});
    // Without the party there is nothing to name the account after, so nothing is inserted.
    if (parte.eof()) return false;
    NovaConta n;
    n.descricao = parte["AEMPR_NOME_ABREV"].toString() + QString(10, ' ');
    n.contaContabil = parte["AEMPR_CONTA"].toString().left(10);
    n.boletoCompleto = false;
    n.usuario = usuario;
    IncluiConta(db, c, n);
    return true;
}

// The previous default is read before the update overwrites it, because its account has to be
// cleared afterwards. If the default moves from agency 0001 to 0002, the bank points to 0002 and
// 0001 loses its CONTAAGENCIA. Marking the current default again leaves its account in place.
void GravaAgenciaPadrao(db::Database& db, const QString& empresa, const QString& banco, const QString& agencia,
                        bool padrao) {
    const db::Recordset rs =
        db.snapshot("SELECT AGENCIABANCO FROM Banco WHERE CodigoEmp = ? AND Codigo = ?", {empresa, banco});
    // Brought to 10 characters to be comparable with `agencia`, which must arrive at that same
    // width. A bank without a row counts as having no default.
    const QString anterior = rs.eof() ? AgenciaVazia : AjustaLargura(rs["AGENCIABANCO"].toString(), 10);
    if (padrao) {
        db.execute("UPDATE Banco SET AGENCIABANCO = ? WHERE CodigoEmp = ? AND Codigo = ?", {agencia, empresa, banco});
        // Only the bank's default agency keeps a default account.
        if (anterior != agencia && anterior != AgenciaVazia)
            db.execute("UPDATE Agencia SET CONTAAGENCIA = ? WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?",
                       {ContaVazia, empresa, banco, anterior});
        return;
    }
    // The condition on the old value means that unmarking an agency that is not the default
    // changes nothing; the test below protects the agency's account in the same way.
    db.execute("UPDATE Banco SET AGENCIABANCO = ? WHERE CodigoEmp = ? AND Codigo = ? AND AGENCIABANCO = ?",
               {AgenciaVazia, empresa, banco, agencia});
    if (anterior == agencia)
        db.execute("UPDATE Agencia SET CONTAAGENCIA = ? WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?",
                   {ContaVazia, empresa, banco, agencia});
}

// Removes the default accounts of every type that lie in this agency, then blanks the bank's
// default if it points here. The agency's own row is not touched.
void ExcluiPadroesAgencia(db::Database& db, const QString& empresa, const QString& banco, const QString& agencia) {
    db.execute("DELETE FROM ContaPadrao WHERE CodigoEmp = ? AND CodigoBanco = ? AND CodigoAgencia = ?",
               {empresa, banco, agencia});
    db.execute("UPDATE Banco SET AGENCIABANCO = ? WHERE CodigoEmp = ? AND Codigo = ? AND AGENCIABANCO = ?",
               {AgenciaVazia, empresa, banco, agencia});
}

// Marking overwrites whichever account the agency had, while unmarking clears it only if it is
// still this one.
void GravaContaAgencia(db::Database& db, const ContaBancaria& c, bool marcada) {
    if (marcada)
        db.execute("UPDATE Agencia SET CONTAAGENCIA = ? WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?",
                   {c.conta, c.empresa, c.banco, c.agencia});
    else
        db.execute("UPDATE Agencia SET CONTAAGENCIA = ? WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ? "
                   "AND CONTAAGENCIA = ?",
                   {ContaVazia, c.empresa, c.banco, c.agencia, c.conta});
}

// No type is given in the condition, so the account stops being the default for all types at once.
void ExcluiPadroesConta(db::Database& db, const ContaBancaria& c) {
    db.execute("DELETE FROM ContaPadrao WHERE CodigoEmp = ? AND CodigoBanco = ? AND CodigoAgencia = ? "
               "AND CodigoConta = ?",
               {c.empresa, c.banco, c.agencia, c.conta});
    GravaContaAgencia(db, c, false);
}

// Selecting from DUAL gives one row whether or not there are movements, so the answer lies in the
// column and not in eof.
bool ExisteMovimento(db::Database& db, const QString& empresa, const QString& banco) {
    const db::Recordset rs =
        db.snapshot("SELECT CASE WHEN EXISTS (SELECT 1 FROM MovimentoBanco WHERE CodigoEmp = ? AND CodigoBanco = ?) "
                    "THEN 1 ELSE 0 END AS EXISTE FROM DUAL",
                    {empresa, banco});
    return !rs.eof() && rs["EXISTE"].toInt() == 1;
}

// An empty result means the default agency may be changed; otherwise the result is the message to
// show. Movements are tested first and win over accounts. The account test needs two different
// codes in the agency, so a single account does not block the change.
QString RecusaAgenciaAdiantamento(db::Database& db, const QString& empresa, const QString& banco,
                                  const QString& agencia) {
    const db::Recordset rs = db.snapshot(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM MovimentoBanco M WHERE M.CodigoEmp = ? AND M.CodigoBanco = ? "
        "AND M.CodigoAgencia = ?) THEN 2 WHEN EXISTS (SELECT 1 FROM CONTA A WHERE A.CODIGOEMP = ? "
        "AND A.CodigoBanco = ? AND A.CodigoAgencia = ? AND EXISTS (SELECT 1 FROM CONTA B WHERE B.CODIGOEMP = "
        "A.CODIGOEMP AND B.CodigoBanco = A.CodigoBanco AND B.CodigoAgencia = A.CodigoAgencia AND B.Codigo <> "
        "A.Codigo)) THEN 1 ELSE 0 END AS USO FROM DUAL",
        {empresa, banco, agencia, empresa, banco, agencia});
    const int uso = rs.eof() ? 0 : rs["USO"].toInt();
    const QString onde = banco + "/" + SemBrancosFinais(agencia);
    if (uso == 2)
        return u("Já existem lançamentos para o Banco/Agência de adiantamento: ") + onde +
               u(". Agência padrão não poderá ser alterada.");
    if (uso == 1)
        return u("Já existem contas para o Banco/Agência de adiantamento: ") + onde +
               u(". Agência padrão não poderá ser alterada.");
    return {};
}

} // namespace zeko::registers::bancos
