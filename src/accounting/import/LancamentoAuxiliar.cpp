/*
 * Keeps the hand-typed pending entries of CTBALCON: looks them up, browses and lists them, checks
 * the typed fields, and inserts, changes or deletes rows. The checks share one CamposAuxiliar that
 * they test and also normalise, so later checks and the writes use the padded codes, plan currency
 * and parsed amount left there by earlier ones. The write functions do not repeat those checks.
 * Insertion and deletion hold the posting lock around one transaction, while a change relies on a
 * conditional UPDATE in its own transaction. Deletion finds a generated counterpart through the
 * log row its insertion wrote, so the log texts are also data.
 */
#include "accounting/import/LancamentoAuxiliar.h"

#include "accounting/common/ContaLancavel.h"
#include "accounting/common/ModCTB.h"
#include "accounting/posting/Pendentes.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "common/Recolhe.h"

#include <QDate>

namespace zeko::accounting {

namespace {

// Origins that cannot be typed, changed or listed here. The SQL filter and OrigemExclusivaAuxiliar
// both read this list, so a code added here takes effect in both.
const QStringList Exclusivas = {"CP", "CR", "TR", "RE", "PM", "RM", "NF", "MB", "AT", "PV", "RV"};

// The reserved codes as a fixed SQL list.
QString listaExclusivas() {
    // The codes are constants of this file, so they are quoted into the SQL text instead of being
    // bound; typed text must not take this path.
    QStringList l;
    for (const QString& o : Exclusivas) l << "'" + o + "'";
    return "(" + l.join(", ") + ")";
}

// What makes an entry listable here (the grid and the browsing).
QString condicaoListavel(const QString& alias = {}) {
    // With "L" the columns become L.ORIGEM_LANC_CONT and so on; without an alias they stay bare.
    // The text starts with AND, so the caller's WHERE must already hold a condition.
    const QString a = alias.isEmpty() ? QString() : alias + ".";
    return " AND " + a + "ORIGEM_LANC_CONT NOT IN " + listaExclusivas() + " AND " + a + "FLAG_CONT_LOTE = ' ' AND " +
           a + "CONTROLE_LANC_CONT <> 'G' ";
}

// The trailing blank lets the callers append FROM directly. leLinha reads these columns by name,
// so the two must change together.
const QString ColunasLancamento =
    "NRO_LANC_CONTABIL, CODIGOEMP, PLANO_CONTAS, ORIGEM_LANC_CONT, CONTROLE_LANC_CONT, FLAG_CONT_LOTE, "
    "DATA_CONT_LOTE, DATA_CAD_LANC, DATA_LANC_CONT, CONTA_CONTABIL, CT_CONTRA_PARTIDA, CODIGOUNIDADE, APLICACAO, "
    "TIPO_EMPRESA, COD_EMPRESA, DOCUMENTO_CONTABIL, NRO_DOC_CONTABIL, FLAG_DEB_CRED, MOEDA, VALOR_LANC_CONT ";

// The flag simples is passed on as given; only the amount and sign checks set it.
RecusaAuxiliar recusa(CampoAuxiliar campo, const char* mensagem, bool simples = false) {
    return {campo, QString::fromUtf8(mensagem), simples};
}

bool branco(const QString& t) { return t.trimmed().isEmpty(); }

// A typed code in its fixed-width column: a longer text stays whole so that
// its lookup finds nothing (never another code's row).
QString codigo(const QString& t, int largura) { return ChaveDaColuna(SemAspas(t), largura); }

// A null column reads as empty text, so callers need no null test. Trailing blanks are not cut
// here; callers that show or log the text cut them.
QString texto(const db::Recordset& rs, const char* coluna) {
    const db::Value v = rs[coluna];
    return v.isNull() ? QString() : v.toString();
}

// Texts are kept as the columns hold them. A null or unreadable amount leaves valor at zero
// instead of failing the read.
LancamentoAuxiliarLido leLinha(const db::Recordset& rs) {
    LancamentoAuxiliarLido l;
    l.numero = texto(rs, "NRO_LANC_CONTABIL");
    l.empresa = texto(rs, "CODIGOEMP");
    l.plano = texto(rs, "PLANO_CONTAS");
    l.origem = texto(rs, "ORIGEM_LANC_CONT");
    l.controle = texto(rs, "CONTROLE_LANC_CONT");
    l.flagLote = texto(rs, "FLAG_CONT_LOTE");
    l.dataLote = texto(rs, "DATA_CONT_LOTE");
    l.dataCadastro = texto(rs, "DATA_CAD_LANC");
    l.dataLancamento = texto(rs, "DATA_LANC_CONT");
    l.conta = texto(rs, "CONTA_CONTABIL");
    l.contraPartida = texto(rs, "CT_CONTRA_PARTIDA");
    l.unidade = texto(rs, "CODIGOUNIDADE");
    l.aplicacao = texto(rs, "APLICACAO");
    l.tipoEmpresa = texto(rs, "TIPO_EMPRESA");
    l.codigoEmpresa = texto(rs, "COD_EMPRESA");
    l.documento = texto(rs, "DOCUMENTO_CONTABIL");
    l.numeroDocumento = texto(rs, "NRO_DOC_CONTABIL");
    l.sinal = texto(rs, "FLAG_DEB_CRED");
    l.moeda = texto(rs, "MOEDA");
    const db::Value v = rs["VALOR_LANC_CONT"];
    if (!v.isNull()) l.valor = Money::parse(v.toString()).value_or(Money());
    return l;
}

// "YYYYMMDD" <-> "DDMMYYYY".
QString paraDigitos(const QString& aaaammdd) { return aaaammdd.mid(6, 2) + aaaammdd.mid(4, 2) + aaaammdd.left(4); }
// For example "05032024" gives "2024" + "03" + "05" = "20240305". With the year first, text order
// is date order, which the MAX over DATA_CAD_LANC in the origin check needs.
QString paraBanco(const QString& ddmmaaaa) { return ddmmaaaa.mid(4, 4) + ddmmaaaa.mid(2, 2) + ddmmaaaa.left(2); }
// "05032024" becomes "05/03/2024"; an empty date gives just the two slashes.
QString comBarras(const QString& ddmmaaaa) {
    return ddmmaaaa.left(2) + "/" + ddmmaaaa.mid(2, 2) + "/" + ddmmaaaa.mid(4, 4);
}

// Ten digits, not all zeros.
bool codigoConta(const QString& t) {
    // conta treats a failure here as a refusal, while contraPartida takes it to mean that no
    // counterpart was asked for.
    const QString s = t.trimmed();
    return s.size() == 10 && SoDigitos(s) == s && s != QString(10, '0');
}

QString descricao(const Descricao& d) { return d ? SemBrancosFinais(*d) : QString(); }

// Ten integer digits and two decimals. The limit itself is accepted, because valor refuses only
// what is greater.
const Money ValorMaximo = *Money::parse("9999999999.99");

} // namespace

// Trimmed and upper-cased before the search, so " cp" counts as the reserved CP.
bool OrigemExclusivaAuxiliar(const QString& origem) { return Exclusivas.contains(origem.trimmed().toUpper()); }

// The search is by number alone, without a company filter. That lets numero tell an unknown number
// from another company's entry, and it obliges callers to compare the company themselves. The
// number must already be padded to ten digits.
std::optional<LancamentoAuxiliarLido> LeLancamentoAuxiliar(const QString& numero) {
    db::Recordset rs =
        banco().snapshot("SELECT " + ColunasLancamento + "FROM CTBALCON WHERE NRO_LANC_CONTABIL = ? ", {numero});
    if (rs.eof()) return std::nullopt;
    return leLinha(rs);
}

// Only history line '01' is read. No value means that the row does not exist, while a blank row
// gives an empty text; AlteraLancamentoAuxiliar chooses between INSERT and UPDATE on that
// difference.
std::optional<QString> ObtemHistoricoAuxiliar(const QString& empresa, const QString& unidade,
                                              const QString& numero) {
    db::Recordset rs = banco().snapshot("SELECT HIST_LANC_CONTABIL FROM CTBALCHI WHERE EMPRESA = ? AND UNIDADE = ? "
                                        "AND LN_LANC_CONTABIL = '01' AND NRO_LANC_CONTABIL = ? ",
                                        {empresa, ChaveDaColuna(unidade, 8), numero});
    if (rs.eof()) return std::nullopt;
    return SemBrancosFinais(texto(rs, "HIST_LANC_CONTABIL"));
}

std::optional<LancamentoAuxiliarLido> NavegaLancamentoAuxiliar(const QString& empresa, const QString& numero,
                                                               bool anterior) {
    // The inner SELECT finds the nearest listable number, the greatest below or the smallest above
    // the start, and the outer one reads that row. The listable condition sits in the inner SELECT
    // so that reserved or imported entries are stepped over instead of ending the browsing.
    auto busca = [&](const QString& a_partir) -> std::optional<LancamentoAuxiliarLido> {
        const QString sql = "SELECT " + ColunasLancamento + "FROM CTBALCON WHERE CODIGOEMP = ? AND NRO_LANC_CONTABIL = "
                                                            "(SELECT " +
                            (anterior ? "MAX" : "MIN") +
                            "(NRO_LANC_CONTABIL) FROM CTBALCON WHERE CODIGOEMP = ? AND NRO_LANC_CONTABIL " +
                            (anterior ? "<" : ">") + " ? " + condicaoListavel() + ")";
        db::Recordset rs = banco().snapshot(sql, {empresa, empresa, a_partir});
        if (rs.eof()) return std::nullopt;
        return leLinha(rs);
    };
    // Browsing wraps around. With entries 0000000005 and 0000000009, going forward from 9 finds
    // nothing, so the second search starts above 0000000000 and returns 5. No value comes back
    // only when the second search is empty too.
    if (auto l = busca(numero)) return l;
    return busca(anterior ? "9999999999" : "0000000000");
}

QStringList CabecalhoGradeAuxiliares() {
    // Seventeen headings, padded with blank ones to 22, the number of values LeGradeAuxiliares
    // puts in each line. A column added to one must be added to the other at the same position.
    QStringList h = {QString::fromUtf8("Nº Lanc."), "Plano", "Origem", "Data", "Data Lanc.", "Cod. Conta", "",
                     "Contrapartida", "", "Unidade", QString::fromUtf8("Aplicação"), "Empresa", "Documento",
                     QString::fromUtf8("Número"), "Sinal", "Valor", QString::fromUtf8("Histórico")};
    while (h.size() < 22) h << QString();
    return h;
}

// The entry's plan and account columns are wider than the keys of PLANODETALHE (the writes here
// pad the plan to 3 + 2 and the account to 10 + 1 characters), so the joins compare only the first
// 3 and 10. Joining history line '01' alone keeps further history lines from repeating an entry.
QList<LinhaGradeAuxiliar> LeGradeAuxiliares(const QString& empresa) {
    // One read: the party, the two account names and the history line joined,
    // each outer so that an entry missing any of them is still listed.
    db::Recordset rs = banco().snapshot(
        "SELECT L.NRO_LANC_CONTABIL, L.DOCUMENTO_CONTABIL, L.NRO_DOC_CONTABIL, L.PLANO_CONTAS, L.CONTA_CONTABIL, "
        "L.CT_CONTRA_PARTIDA, L.FLAG_DEB_CRED, L.ORIGEM_LANC_CONT, L.APLICACAO, L.MOEDA, L.VALOR_LANC_CONT, "
        "L.DATA_LANC_CONT, L.DATA_CAD_LANC, L.TIPO_EMPRESA, L.COD_EMPRESA, E.AEMPR_RAZAO_SOCIAL, L.CODIGOUNIDADE, "
        "C.DESCRICAO AS DESCRICAOCONTA, K.DESCRICAO AS DESCRICAOCONTRA, H.HIST_LANC_CONTABIL "
        "FROM CTBALCON L "
        "LEFT JOIN SUPAEMPR E ON E.AEMPR_TIPO = L.TIPO_EMPRESA AND E.AEMPR_CODIGO = L.COD_EMPRESA "
        "LEFT JOIN PLANODETALHE C ON C.CODIGOEMP = L.CODIGOEMP AND C.CODIGOPLANO = SUBSTR(L.PLANO_CONTAS, 1, 3) "
        "AND C.CODIGOCONTA = SUBSTR(L.CONTA_CONTABIL, 1, 10) "
        "LEFT JOIN PLANODETALHE K ON K.CODIGOEMP = L.CODIGOEMP AND K.CODIGOPLANO = SUBSTR(L.PLANO_CONTAS, 1, 3) "
        "AND K.CODIGOCONTA = SUBSTR(L.CT_CONTRA_PARTIDA, 1, 10) "
        "LEFT JOIN CTBALCHI H ON H.EMPRESA = L.CODIGOEMP AND H.UNIDADE = L.CODIGOUNIDADE "
        "AND H.NRO_LANC_CONTABIL = L.NRO_LANC_CONTABIL AND H.LN_LANC_CONTABIL = '01' "
        "WHERE L.CODIGOEMP = ? " +
            condicaoListavel("L") + "ORDER BY L.CODIGOEMP, L.NRO_LANC_CONTABIL",
        {empresa});
    QList<LinhaGradeAuxiliar> linhas;
    linhas.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        const QString conta = texto(rs, "CONTA_CONTABIL").left(10);
        // A missing counterpart becomes ten blanks, which go unmasked into both its shown and its
        // raw column.
        const QString contra = texto(rs, "CT_CONTRA_PARTIDA").left(10).leftJustified(10, ' ');
        const bool temContra = !branco(contra);
        const QString cad = texto(rs, "DATA_CAD_LANC"), lanc = texto(rs, "DATA_LANC_CONT");
        const db::Value v = rs["VALOR_LANC_CONT"];
        // An unreadable amount is listed as zero, so the entry does not vanish from the grid.
        const Money valor = v.isNull() ? Money() : Money::parse(v.toString()).value_or(Money());
        QString empresaTexto = texto(rs, "TIPO_EMPRESA") + " " + texto(rs, "COD_EMPRESA") + "-" +
                               SemBrancosFinais(texto(rs, "AEMPR_RAZAO_SOCIAL"));
        LinhaGradeAuxiliar l;
        // The order is that of CabecalhoGradeAuxiliares. The last five values, under the blank
        // headings, repeat the two dates as YYYYMMDD, the two accounts without mask and the amount
        // formatted with the other toBr flag.
        l.colunas = {texto(rs, "NRO_LANC_CONTABIL"),
                     texto(rs, "PLANO_CONTAS").left(3),
                     texto(rs, "ORIGEM_LANC_CONT"),
                     comBarras(paraDigitos(cad)),
                     comBarras(paraDigitos(lanc)),
                     SemBrancosFinais(FormataContaMascara(conta)),
                     SemBrancosFinais(texto(rs, "DESCRICAOCONTA")),
                     temContra ? SemBrancosFinais(FormataContaMascara(contra)) : contra,
                     temContra ? SemBrancosFinais(texto(rs, "DESCRICAOCONTRA")) : QString(),
                     SemBrancosFinais(texto(rs, "CODIGOUNIDADE")),
                     SemBrancosFinais(texto(rs, "APLICACAO")),
                     empresaTexto,
                     SemBrancosFinais(texto(rs, "DOCUMENTO_CONTABIL")),
                     SemBrancosFinais(texto(rs, "NRO_DOC_CONTABIL")),
                     texto(rs, "FLAG_DEB_CRED"),
                     valor.toBr(2, true),
                     SemBrancosFinais(texto(rs, "HIST_LANC_CONTABIL")),
                     cad,
                     lanc,
                     conta,
                     contra,
                     valor.toBr(2, false)};
        linhas << l;
    }
    return linhas;
}

QString ResumoLogAuxiliar(const CamposAuxiliar& c) {
    // Uses valorLido, not the typed amount, and expects data as DDMMYYYY, so both must have been
    // checked or filled first. Unit 01, application OBRA, party C 00012 and date 05032024 start
    // the text with "01/OBRA/C-0001205/03/2024/"; nothing separates the party code from the date.
    return SemBrancosFinais(c.unidade) + "/" + SemBrancosFinais(c.aplicacao) + "/" + SemBrancosFinais(c.tipoEmpresa) +
           "-" + SemBrancosFinais(c.codigoEmpresa) + comBarras(c.data) + "/" + c.valorLido.toBr(2, true) + " " +
           c.sinal;
}

// ---- Checks ----------------------------------------------------------------------

VerificacaoAuxiliar::VerificacaoAuxiliar(QString empresa) : empresa_(std::move(empresa)) {}

RecusaAux VerificacaoAuxiliar::numero(CamposAuxiliar& c, std::optional<LancamentoAuxiliarLido>* lido) const {
    // Reset first and set again only after the last test, so a refused number never counts as an
    // existing entry.
    c.existente = false;
    const QString t = SemAspas(c.linha.trimmed());
    // A blank number means a new entry. Its reference date is the server's day, not the station's,
    // and estadoAuxiliar later passes it on as the execution date.
    if (t.isEmpty()) {
        c.linha.clear();
        c.dataReferencia = ObtemDataHoraServidor().date().toString("ddMMyyyy");
        return std::nullopt;
    }
    // A number wider than the column names no entry: never cut to another one.
    if (t.size() > 10) return recusa(CampoAuxiliar::Linha, "Lançamento não cadastrado. Verifique e corrija.");
    // "125" becomes "0000000125", the form in which the lookup and the later UPDATE or DELETE
    // compare it.
    c.linha = t.rightJustified(10, '0');
    const std::optional<LancamentoAuxiliarLido> l = LeLancamentoAuxiliar(c.linha);
    if (!l) return recusa(CampoAuxiliar::Linha, "Lançamento não cadastrado. Verifique e corrija.");
    if (l->empresa != empresa_)
        return recusa(CampoAuxiliar::Linha, "Número de Lançamento referente a outra empresa. Verifique e corrija.");
    if (OrigemExclusivaAuxiliar(l->origem))
        return recusa(CampoAuxiliar::Linha, "Origem do Lançamento informado é exclusiva. Verifique e corrija.");
    if (l->controle == "G")
        return recusa(CampoAuxiliar::Linha, "Origem do Lançamento não permite alteração. Verifique e corrija.");
    // An entry is free only when both marks are clear: the batch flag blank or empty here, and the
    // batch date all zeros in the next test. The writes repeat both conditions in their SQL, since
    // an import may come in between.
    if (l->flagLote != " " && !l->flagLote.isEmpty()) return RecusaAuxiliar{CampoAuxiliar::Linha, MsgLancamentoImportado};
    if (l->dataLote != "00000000") return RecusaAuxiliar{CampoAuxiliar::Linha, MsgLancamentoImportado};
    c.existente = true;
    // The row is handed over only on success and only if the caller asked for it; valida does not.
    if (lido) *lido = l;
    return std::nullopt;
}

RecusaAux VerificacaoAuxiliar::plano(CamposAuxiliar& c) const {
    // Cleared before any test, so a refused plan does not keep the description and currency of the
    // one before it.
    c.descricaoPlano.clear();
    c.moedaPlano.clear();
    if (branco(c.plano)) return recusa(CampoAuxiliar::Plano, "Código inválido, não pode estar em branco.");
    c.plano = codigo(c.plano, 3);
    db::Recordset rs = banco().snapshot("SELECT Descricao, Moeda FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? ",
                                        {empresa_, c.plano});
    if (rs.eof()) return recusa(CampoAuxiliar::Plano, "Plano de Contas não cadastrado. Verifique e corrija.");
    c.descricaoPlano = SemBrancosFinais(texto(rs, "Descricao"));
    // Kept untrimmed, because the writes store it as the entry's currency. The plan check must
    // therefore have run before any write.
    c.moedaPlano = texto(rs, "Moeda");
    return std::nullopt;
}

RecusaAux VerificacaoAuxiliar::origem(CamposAuxiliar& c) const {
    if (c.origem.trimmed().size() < 2)
        return recusa(CampoAuxiliar::Origem, "Código inválido, informa uma sigla com duas posições.");
    // Upper-cased before the reserved test and before the query, so the stored origin has one
    // spelling.
    c.origem = codigo(c.origem, 2).toUpper();
    if (OrigemExclusivaAuxiliar(c.origem))
        return recusa(CampoAuxiliar::Origem, "Origem informada é exclusiva. Verifique e corrija.");
    // Takes the latest date among this origin's entries that already carry a batch flag. The plan
    // is compared as 3 characters plus two blanks, the form the writes store, so plano must have
    // run before.
    db::Recordset rs = banco().snapshot(
        "SELECT MAX(DATA_CAD_LANC) FROM CTBALCON WHERE ORIGEM_LANC_CONT = ? AND CODIGOEMP = ? AND PLANO_CONTAS = ? "
        "AND FLAG_CONT_LOTE <> ' ' ",
        {c.origem, empresa_, PreencheChave(c.plano, 3) + "  "});
    const QString ultima = rs.eof() || rs.field(0).isNull() ? QString() : rs.field(0).toString().trimmed();
    // "20240131" becomes "31012024235959". When this origin has no taken entry yet, the import
    // closing date takes its place. The date check reads only the first eight characters.
    c.ultimaDataImportada =
        (ultima.size() == 8 ? paraDigitos(ultima)
                            : Recolhe(ObtemFechamentoImportacao(empresa_), c.avisos).date().toString("ddMMyyyy")) +
        "235959";
    return std::nullopt;
}

RecusaAux VerificacaoAuxiliar::data(CamposAuxiliar& c) const {
    // Separators are dropped, so "05/03/2024" and "05032024" are the same input.
    QString t = SoDigitos(c.data);
    if (t.isEmpty()) return recusa(CampoAuxiliar::Data, "Data inválida, não pode estar em branco");
    ExpandeAnoData(t);
    const QDate d = t.size() == 8 ? QDate::fromString(t, "ddMMyyyy") : QDate();
    if (!d.isValid()) return recusa(CampoAuxiliar::Data, "Data inválida, formato incorreto");
    // Stored before the period tests, so the field holds the normalised digits even when the
    // period is refused.
    c.data = t;
    // The two limits differ at the edge: the current accounting month's date is itself accepted,
    // but the closing date is refused. With closing on 31/01/2024, 31/01 fails and 01/02 passes
    // this second test.
    if (d < Recolhe(ObtemMesAtualContabil(empresa_), c.avisos).date() ||
        d <= Recolhe(ObtemFechamentoImportacao(empresa_), c.avisos).date())
        return recusa(CampoAuxiliar::Data, "Data inválida, período Fechado. Verifique e corrija.");
    // The last imported day is refused too, so new entries must be dated after it. The limit comes
    // from origem, which has to run first for the same origin and plan.
    if (!c.ultimaDataImportada.isEmpty()) {
        const QDate ultima = QDate::fromString(c.ultimaDataImportada.left(8), "ddMMyyyy");
        if (ultima.isValid() && d <= ultima)
            return RecusaAuxiliar{CampoAuxiliar::Data,
                                  ultima.toString("dd/MM/yyyy") +
                                      QString::fromUtf8(" foi a ultima data importada. Verifique e corrija.")};
    }
    return std::nullopt;
}

RecusaAux VerificacaoAuxiliar::conta(CamposAuxiliar& c, bool interativo) const {
    c.descricaoConta.clear();
    if (!codigoConta(c.conta))
        return recusa(CampoAuxiliar::Conta,
                      "Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições.");
    c.conta = codigo(c.conta.trimmed(), 10);
    const ContaLancavel a = LeContaLancavel(banco(), empresa_, PreencheChave(c.plano, 3), c.conta);
    if (!a.achou())
        return recusa(CampoAuxiliar::Conta, "Conta Contábil não cadastrada ou esta inativa. Verifique e corrija.");
    if (!a.lancavel()) return recusa(CampoAuxiliar::Conta, "Grau da Conta é inválido. Verifique e corrija.");
    c.descricaoConta = a.descricao;
    // A blank sign is filled from the account only while the user is typing. valida passes false,
    // so on saving a missing sign reaches the sign check and is refused instead of being chosen
    // for the user.
    if (interativo && branco(c.sinal) && (a.sinal == "C" || a.sinal == "D")) c.sinal = a.sinal;
    return std::nullopt;
}

RecusaAux VerificacaoAuxiliar::unidade(CamposAuxiliar& c) const {
    c.descricaoUnidade.clear();
    if (branco(c.unidade)) return recusa(CampoAuxiliar::Unidade, "Unidade inválida. Verifique e corrija");
    c.unidade = codigo(c.unidade, 8);
    // A failed lookup is kept apart from "not registered": it refuses with an empty message, and
    // what the lookup said is collected into c.avisos.
    switch (Recolhe(ExisteUnidade(empresa_, c.unidade), c.avisos)) {
    case Resposta::Sim: break;
    case Resposta::Nao: return recusa(CampoAuxiliar::Unidade, "Unidade não cadastrada. Verifique e corrija.");
    case Resposta::Falha: return RecusaAuxiliar{CampoAuxiliar::Unidade, {}};
    }
    c.descricaoUnidade = descricao(Recolhe(ObtemDescricaoUnidade(empresa_, c.unidade, "N"), c.avisos));
    return std::nullopt;
}

RecusaAux VerificacaoAuxiliar::aplicacao(CamposAuxiliar& c) const {
    c.descricaoAplicacao.clear();
    if (branco(c.aplicacao)) return recusa(CampoAuxiliar::Aplicacao, "Aplicação inválida. Verifique e corrija");
    // The permission depends on the unit and the closure test on the entry's date, so unidade and
    // data must have run before this check.
    c.aplicacao = codigo(c.aplicacao, 15);
    // Allowed in accounting for the company and the entry's unit.
    if (!AplicacaoPermitida(c.aplicacao, empresa_, {PreencheChave(c.unidade, 8), UsoAplicacao::Contabilidade}))
        return recusa(CampoAuxiliar::Aplicacao, "Aplicação não cadastrada ou sem permissão. Verifique e corrija");
    c.descricaoAplicacao = descricao(Recolhe(ObtemDescricaoAplicacao(c.aplicacao, "N"), c.avisos));
    const std::optional<EncerramentoAplicacao> encerramento = Recolhe(LeEncerramentoAplicacao(c.aplicacao), c.avisos);
    // Without the closure data the entry is refused with an empty message, not accepted as if the
    // application were open.
    if (!encerramento) return RecusaAuxiliar{CampoAuxiliar::Aplicacao, {}};
    const QString r = encerramento->recusaNoDia(QDate::fromString(c.data, "ddMMyyyy"));
    if (!r.isEmpty()) return RecusaAuxiliar{CampoAuxiliar::Aplicacao, r};
    return std::nullopt;
}

RecusaAux VerificacaoAuxiliar::tipoEmpresa(CamposAuxiliar& c) const {
    if (branco(c.tipoEmpresa))
        return recusa(CampoAuxiliar::TipoEmpresa, "Tipo da Empresa inválido, não pode estar em branco");
    // Compared as typed, without trimming or upper-casing, so a lower-case c is refused.
    static const QStringList tipos = {"C", "F", "T", "R", "O"};
    if (!tipos.contains(c.tipoEmpresa))
        return recusa(CampoAuxiliar::TipoEmpresa,
                      "Tipo da Empresa inválido, deve ser C-Cliente, F-Fornecedor, T-Transportadora, "
                      "R-Representante ou O-Outros ");
    return std::nullopt;
}

RecusaAux VerificacaoAuxiliar::codigoEmpresa(CamposAuxiliar& c, const AvisoAuxiliar& aviso) const {
    c.nomeEmpresa.clear();
    const QString t = SemAspas(c.codigoEmpresa).trimmed();
    if (t.isEmpty() || SoDigitos(t) != t)
        return recusa(CampoAuxiliar::CodigoEmpresa, "Empresa inválida. Código deverá ser numérico");
    // A code of more than five significant digits names no party: never cut.
    QString significativo = t;
    while (significativo.size() > 5 && significativo.startsWith('0')) significativo.remove(0, 1);
    // Leading zeros are removed only down to five characters: "0000123" becomes "00123" and
    // passes, while "1234567" keeps seven and is refused. A short code such as "12" is then padded
    // to "00012".
    if (significativo.size() > 5)
        return recusa(CampoAuxiliar::CodigoEmpresa, "Empresa não cadastrada. Verifique e corrija");
    c.codigoEmpresa = significativo.rightJustified(5, '0');
    db::Recordset rs = banco().snapshot(
        "SELECT AEMPR_RAZAO_SOCIAL, AEMPR_STATUS FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ? ",
        {PreencheChave(SemAspas(c.tipoEmpresa), 1), c.codigoEmpresa});
    if (rs.eof()) return recusa(CampoAuxiliar::CodigoEmpresa, "Empresa não cadastrada. Verifique e corrija");
    const QString status = texto(rs, "AEMPR_STATUS");
    const QString nome = SemBrancosFinais(texto(rs, "AEMPR_RAZAO_SOCIAL"));
    // An inactive party only raises a warning and the entry goes on. Only a failed status lookup
    // refuses.
    switch (Recolhe(StatusCFTInativo(status), c.avisos)) {
    case Resposta::Sim:
        if (aviso) aviso(QString::fromUtf8("Atenção, Empresa Inativa."));
        break;
    case Resposta::Nao: break;
    case Resposta::Falha: return RecusaAuxiliar{CampoAuxiliar::CodigoEmpresa, {}};
    }
    c.nomeEmpresa = nome;
    return std::nullopt;
}

RecusaAux VerificacaoAuxiliar::documento(CamposAuxiliar& c, bool novo, const AvisoAuxiliar& aviso) const {
    c.descricaoDocumento.clear();
    if (branco(c.documento)) return recusa(CampoAuxiliar::Documento, "Documento inválido. Verifique e corrija.");
    c.documento = codigo(c.documento, 10);
    db::Recordset rs = banco().snapshot(
        "SELECT Nome, Sinal, Tipo, Codigohist FROM DOCUMENTO WHERE CODIGOEMP = ? AND CODIGO = ? ",
        {empresa_, c.documento});
    if (rs.eof()) return recusa(CampoAuxiliar::Documento, "Documento não cadastrado. Verifique e corrija.");
    c.descricaoDocumento = SemBrancosFinais(texto(rs, "Nome"));
    // These findings warn without refusing, and without a callback they are skipped.
    if (aviso) {
        if (texto(rs, "Sinal").trimmed() == "3") aviso(QString::fromUtf8("Sinal do Documento não define movimentações."));
        const QString tipo = texto(rs, "Tipo").trimmed();
        if (tipo != "1" && tipo != "5") aviso(QString::fromUtf8("Tipo do Documento específico para Registros."));
    }
    // The document proposes its history code only when the caller passes novo. valida passes
    // false, so saving does not replace the code already in the fields.
    if (novo) c.codigoHistorico = texto(rs, "Codigohist");
    return std::nullopt;
}

RecusaAux VerificacaoAuxiliar::valor(CamposAuxiliar& c) const {
    // Stays empty when the text is blank or the conversion throws, so both end in the same refusal
    // as zero or a negative amount. An amount such as 10,005 is refused as well, since rounding it
    // to cents changes it.
    std::optional<Money> v;
    try {
        if (!branco(c.valor)) v = TextoParaValor(c.valor);
    } catch (const std::exception&) {
    }
    // Fractions of a cent are refused: the entry is never written as another amount.
    if (!v || *v <= Money() || v->rounded(2) != *v)
        return recusa(CampoAuxiliar::Valor, "Valor inválido, verifique e corrija", true);
    if (*v > ValorMaximo) return recusa(CampoAuxiliar::Valor, "Valor excede o permitido, verifique e corrija", true);
    // The parsed amount is what the writes and the log use; the text is only rewritten in its
    // display form.
    c.valorLido = *v;
    c.valor = v->toBr(2, true);
    return std::nullopt;
}

RecusaAux VerificacaoAuxiliar::sinal(CamposAuxiliar& c) const {
    // Only a truly empty sign gets this message; a single blank goes on to the next test and is
    // refused there as invalid.
    if (c.sinal.isEmpty())
        return recusa(CampoAuxiliar::Sinal, "Sinal do valor do lançamento deverá ser informado, verifique e corrija",
                      true);
    c.sinal = SemAspas(c.sinal).toUpper();
    if (c.sinal != "D" && c.sinal != "C")
        return recusa(CampoAuxiliar::Sinal, "Sinal do valor do lançamento inválido, verifique e corrija", true);
    return std::nullopt;
}

RecusaAux VerificacaoAuxiliar::contraPartida(CamposAuxiliar& c) const {
    c.contraPartidaPedida = false;
    c.descricaoContraPartida.clear();
    // The counterpart is optional: a text that is not a ten-digit account, such as blank or "123",
    // is cleared and accepted as no counterpart. The flag contraPartidaPedida then stays false,
    // and a change writes blanks to the column.
    if (!codigoConta(c.contraPartida)) {
        c.contraPartida.clear();
        return std::nullopt;
    }
    c.contraPartida = codigo(c.contraPartida.trimmed(), 10);
    const ContaLancavel a = LeContaLancavel(banco(), empresa_, PreencheChave(c.plano, 3), c.contraPartida);
    if (!a.achou())
        return recusa(CampoAuxiliar::ContraPartida,
                      "Conta Contábil para contrapartida não cadastrada ou esta inativa. Verifique e corrija.");
    if (!a.lancavel())
        return recusa(CampoAuxiliar::ContraPartida,
                      "Grau da Conta para contrapartida é inválido. Verifique e corrija.");
    c.descricaoContraPartida = a.descricao;
    c.contraPartidaPedida = true;
    return std::nullopt;
}

std::optional<QString> VerificacaoAuxiliar::historicoPadrao(QString& codigoHistorico, RecusaAux& r) const {
    // The caller must read both results. A text means found; no text with r empty means that there
    // was no code to look up; no text with r set means that the code is not registered.
    r.reset();
    const QString t = codigoHistorico.trimmed();
    // "abc" and "000" end here without a refusal, while "1234", too wide for the three-digit
    // column, is refused.
    if (t.isEmpty() || SoDigitos(t) != t || t.toLongLong() <= 0 || t.size() > 3) {
        // Wider than the code: no history has it.
        if (!t.isEmpty() && SoDigitos(t) == t && t.toLongLong() > 0)
            r = recusa(CampoAuxiliar::Nenhum, "Código de Histórico não cadastrado");
        return std::nullopt;
    }
    // "7" becomes "007".
    codigoHistorico = ("000" + t).right(3);
    db::Recordset rs = banco().snapshot("SELECT Nome FROM HISTORICO WHERE CODIGOEMP = ? AND CODIGO = ? ",
                                        {empresa_, codigoHistorico});
    if (rs.eof()) {
        r = recusa(CampoAuxiliar::Nenhum, "Código de Histórico não cadastrado");
        return std::nullopt;
    }
    return SemBrancosFinais(texto(rs, "Nome"));
}

RecusaAux VerificacaoAuxiliar::valida(CamposAuxiliar& c, const AvisoAuxiliar& aviso) const {
    // The document number and the history have no check of their own, so they are only cleaned and
    // brought to their column widths here, before the first check can return.
    c.numeroDocumento = codigo(c.numeroDocumento, 10);
    QString h = c.historico;
    TiraCaracteresControle(h);
    TrocaBarraVertical(h);
    TiraAspas(h);
    c.historico = AjustaLargura(h, 55);

    // The order matters, because checks read what earlier ones left: origem needs the plan, data
    // needs the last date from origem, aplicacao needs unit and date, codigoEmpresa needs the
    // party type, and both accounts need the plan. The first refusal ends the run, leaving the
    // later fields unchecked.
    if (RecusaAux r = numero(c)) return r;
    if (RecusaAux r = plano(c)) return r;
    if (RecusaAux r = origem(c)) return r;
    if (RecusaAux r = data(c)) return r;
    if (RecusaAux r = conta(c, false)) return r;
    if (RecusaAux r = unidade(c)) return r;
    if (RecusaAux r = aplicacao(c)) return r;
    if (RecusaAux r = tipoEmpresa(c)) return r;
    if (RecusaAux r = codigoEmpresa(c, aviso)) return r;
    if (RecusaAux r = documento(c, false, aviso)) return r;
    if (RecusaAux r = valor(c)) return r;
    if (RecusaAux r = sinal(c)) return r;
    return contraPartida(c);
}

// ---- Writes ----------------------------------------------------------------------

namespace {

// The number must stay last, after a slash: contraPartidaGerada recovers it from the stored text
// by cutting at the last one.
QString operacaoLog(const char* acao, const QString& empresa, const QString& numero) {
    return QString::fromUtf8(acao) + empresa + "/" + numero;
}

// The posting state of one typed entry: the session's company, the typed plan
// and origin, the plan's currency and the typing day.
EstadoContabilizacao estadoAuxiliar(const CamposAuxiliar& c) {
    EstadoContabilizacao e;
    e.empresa = sessao().EmpresaCodigo;
    e.plano = PreencheChave(c.plano, 3);
    e.moedaPlano = c.moedaPlano;
    e.origem = c.origem;
    // numero fills dataReferencia only for a blank number, so this state fits new entries only.
    e.dataExecucao = paraBanco(c.dataReferencia);
    return e;
}

LancamentoPendente pendente(const CamposAuxiliar& c, const QString& conta, const QString& contraPartida,
                            const QString& sinal) {
    LancamentoPendente l;
    l.documento = c.documento;
    l.numeroDocumento = c.numeroDocumento;
    // Ten digits plus a blank, the same eleven-character form that AlteraLancamentoAuxiliar
    // writes.
    l.conta = conta.trimmed() + " ";
    l.contraPartida = contraPartida.trimmed().isEmpty() ? QString() : contraPartida.trimmed() + " ";
    l.debitoCredito = sinal.isEmpty() ? QChar(' ') : sinal.at(0);
    l.controle = 'I';
    l.aplicacao = c.aplicacao;
    l.valor = c.valorLido;
    // The date the user typed goes into dataCadastro; the day of typing travels separately in the
    // posting state.
    l.dataCadastro = paraBanco(c.data);
    l.tipoEmpresa = c.tipoEmpresa;
    l.codigoEmpresa = c.codigoEmpresa;
    l.unidade = c.unidade;
    return l;
}

// Runs the write holding the posting lock; the lock goes whatever happened.
template <class F>
GravacaoAuxiliar comTrava(F escreve) {
    // A busy lock is an ordinary result, not an exception: the write is never called and both
    // numbers come back empty.
    if (TomaTravaContabilizacao(ProgramaLancamentoAuxiliar) == Trava::Ocupada)
        return {ResultadoAuxiliar::TravaOcupada, {}, {}};
    GravacaoAuxiliar g;
    try {
        // The transaction lives inside the try block, so it has ended before either release of the
        // lock below runs. Moving it out would let another station in while this write is still
        // open.
        db::Transaction t(banco());
        g = escreve();
        t.commit();
    } catch (...) {
        // Nothing was written: the lock goes too, and the write's own failure is
        // what the caller reports.
        try {
            LiberaTravaContabilizacao();
        } catch (const std::exception&) {
        }
        throw;
    }
    try {
        LiberaTravaContabilizacao();
    } catch (const std::exception&) {
        // The commit already stands here. The exception reports only the failed release, so the
        // caller must not take it as a sign that nothing was written.
        throw ErroControleAcesso();
    }
    return g;
}

} // namespace

GravacaoAuxiliar IncluiLancamentoAuxiliar(const CamposAuxiliar& c, bool gerarContraPartida) {
    return comTrava([&] {
        GravacaoAuxiliar g;
        EstadoContabilizacao e = estadoAuxiliar(c);
        // Read while the lock is held, so another insertion through this path cannot take the same
        // number in between.
        e.proximoNumero = ProximoNumeroLancamento();
        // Without the counterpart request the entry is written with an empty counterpart account,
        // even if one was typed.
        const QString contra = gerarContraPartida ? c.contraPartida : QString();
        g.numero = InsereLancamentoPendente(e, pendente(c, c.conta, contra, c.sinal));
        GravaLinhasHistorico(e.empresa, c.unidade, g.numero, c.historico);
        const QString resumo = ResumoLogAuxiliar(c);
        InsereLogContabil("5", operacaoLog("INCLUSÃO DE LANC. AUXILIAR ", e.empresa, g.numero), resumo);
        if (gerarContraPartida) {
            // The counterpart mirrors the entry under the next number: the accounts change places
            // and the sign is reversed. An entry D on account A against B is followed by C on B
            // against A with the same amount and history.
            ++e.proximoNumero;
            g.numeroContraPartida =
                InsereLancamentoPendente(e, pendente(c, c.contraPartida, c.conta, c.sinal == "D" ? "C" : "D"));
            GravaLinhasHistorico(e.empresa, c.unidade, g.numeroContraPartida, c.historico);
            // Type 6 and the text "Lançamento: " with the first entry's number are the only link
            // between the two entries that deletion looks for. Changing this wording would leave
            // counterparts behind.
            InsereLogContabil("6", operacaoLog("INCLUSÃO DE CONTRAPARTIDA  ", e.empresa, g.numeroContraPartida),
                              QString::fromUtf8("Lançamento: ") + g.numero + " " + resumo);
        }
        return g;
    });
}

void AlteraLancamentoAuxiliar(const CamposAuxiliar& c) {
    db::Database& db = banco();
    const QString empresa = sessao().EmpresaCodigo;
    db::Transaction t(db);
    // Eleven blanks match the width of an account with its trailing blank.
    const QString contra = c.contraPartidaPedida ? c.contraPartida.trimmed() + " " : QString(11, ' ');
    // Only while still pending: an import since the check refuses the change.
    const int n = db.execute(
        "UPDATE CTBALCON SET DOCUMENTO_CONTABIL = ?, NRO_DOC_CONTABIL = ?, PLANO_CONTAS = ?, CONTA_CONTABIL = ?, "
        "CT_CONTRA_PARTIDA = ?, FLAG_DEB_CRED = ?, ORIGEM_LANC_CONT = ?, APLICACAO = ?, MOEDA = ?, "
        "VALOR_LANC_CONT = ?, DATA_CAD_LANC = ?, TIPO_EMPRESA = ?, COD_EMPRESA = ?, CODIGOUNIDADE = ? "
        "WHERE CODIGOEMP = ? AND NRO_LANC_CONTABIL = ? AND FLAG_CONT_LOTE = ' ' AND DATA_CONT_LOTE = '00000000' "
        "AND CONTROLE_LANC_CONT <> 'G' ",
        {c.documento, c.numeroDocumento, PreencheChave(c.plano, 3) + "  ", c.conta.trimmed() + " ", contra, c.sinal,
         c.origem, c.aplicacao, c.moedaPlano, c.valorLido.rounded(2), paraBanco(c.data), c.tipoEmpresa,
         c.codigoEmpresa, c.unidade, empresa, c.linha});
    // Leaves before the commit, so neither the history nor the log row is written for an entry
    // that has been taken.
    if (n == 0) throw RecusaGravacaoAuxiliar(MsgLancamentoImportado);
    // The history row is keyed by unit. When the change moved the entry to another unit, no row
    // exists there and one is inserted; the row under the former unit stays until the entry is
    // deleted.
    if (!ObtemHistoricoAuxiliar(empresa, c.unidade, c.linha))
        db.execute("INSERT INTO CTBALCHI (EMPRESA, UNIDADE, NRO_LANC_CONTABIL, LN_LANC_CONTABIL, HIST_LANC_CONTABIL) "
                   "VALUES (?, ?, ?, '01', ?)",
                   {empresa, c.unidade, c.linha, c.historico});
    else
        db.execute("UPDATE CTBALCHI SET HIST_LANC_CONTABIL = ? WHERE EMPRESA = ? AND UNIDADE = ? "
                   "AND NRO_LANC_CONTABIL = ? AND LN_LANC_CONTABIL = '01' ",
                   {c.historico, empresa, c.unidade, c.linha});
    InsereLogContabil("7", operacaoLog("ALTERAÇÃO DE LANC. AUXILIAR ", empresa, c.linha), ResumoLogAuxiliar(c));
    t.commit();
}

namespace {

// The counterpart generated with the entry, as its insertion logged it.
QString contraPartidaGerada(const QString& empresa, const QString& numero) {
    // The blank before the percent sign closes the number, so only a description holding exactly
    // this number matches.
    db::Recordset rs = banco().snapshot(
        "SELECT Operacao FROM LOGCONTABIL WHERE CodigoEmp = ? AND TipoOperacao = '6' AND Descricao LIKE ? ",
        {empresa, QString::fromUtf8("Lançamento: ") + numero + " %"});
    if (rs.eof()) return {};
    const QString op = SemBrancosFinais(rs.field(0).toString());
    // "INCLUSÃO DE CONTRAPARTIDA  01/0000000126" gives "0000000126".
    return op.mid(op.lastIndexOf('/') + 1);
}

// Deletes a pending entry of the company with its history lines; false when
// it is no longer there or no longer pending.
bool excluiPendente(const QString& empresa, const QString& numero) {
    // The pending conditions are part of the DELETE itself, so there is no gap between testing and
    // deleting in which an import could take the entry.
    const int n = banco().execute(
        "DELETE FROM CTBALCON WHERE CODIGOEMP = ? AND NRO_LANC_CONTABIL = ? AND FLAG_CONT_LOTE = ' ' "
        "AND DATA_CONT_LOTE = '00000000' AND CONTROLE_LANC_CONT <> 'G' ",
        {empresa, numero});
    if (n == 0) return false;
    // Every line of the number, also those left under a former unit.
    banco().execute("DELETE FROM CTBALCHI WHERE EMPRESA = ? AND NRO_LANC_CONTABIL = ? ", {empresa, numero});
    return true;
}

// Fills just the fields that ResumoLogAuxiliar reads, with the date turned back to DDMMYYYY. The
// result is not fit for the checks or the writes.
CamposAuxiliar camposDe(const LancamentoAuxiliarLido& l) {
    CamposAuxiliar c;
    c.unidade = l.unidade;
    c.aplicacao = l.aplicacao;
    c.tipoEmpresa = l.tipoEmpresa;
    c.codigoEmpresa = l.codigoEmpresa;
    c.data = paraDigitos(l.dataCadastro);
    c.valorLido = l.valor;
    c.sinal = l.sinal;
    return c;
}

} // namespace

GravacaoAuxiliar ExcluiLancamentoAuxiliar(const CamposAuxiliar& c) {
    return comTrava([&] {
        GravacaoAuxiliar g;
        const QString empresa = sessao().EmpresaCodigo;
        g.numero = c.linha;
        // Throwing, not returning, matters here: comTrava commits on a normal return.
        if (!excluiPendente(empresa, c.linha)) throw RecusaGravacaoAuxiliar(MsgLancamentoImportado);
        InsereLogContabil("8", operacaoLog("EXCLUSÃO DE LANC. AUXILIAR ", empresa, c.linha), ResumoLogAuxiliar(c));
        const QString contra = contraPartidaGerada(empresa, c.linha);
        // An entry without a logged counterpart is complete at this point; returning lets comTrava
        // commit, and numeroContraPartida stays empty.
        if (contra.isEmpty()) return g;
        // Read before the deletion, because the counterpart's log text is built from the row about
        // to disappear.
        const std::optional<LancamentoAuxiliarLido> l = LeLancamentoAuxiliar(contra);
        // Already deleted on its own: nothing more to remove.
        if (!l || l->empresa != empresa) return g;
        // Both deletions share one transaction, so this refusal also keeps the first entry: the
        // pair goes together or stays.
        if (!excluiPendente(empresa, contra))
            throw RecusaGravacaoAuxiliar(
                QString::fromUtf8("Contrapartida %1 do lançamento já foi importada, exclusão não efetuada. "
                                  "Verifique e corrija.")
                    .arg(contra));
        InsereLogContabil("8", operacaoLog("EXCLUSÃO DE LANC. AUXILIAR ", empresa, contra),
                          ResumoLogAuxiliar(camposDe(*l)));
        g.numeroContraPartida = contra;
        return g;
    });
}

} // namespace zeko::accounting
