/*
 * Turns the pending entries of CTBALCON that match a selection into a batch with header, lines,
 * histories and links, and marks the entries as taken. The selection is read twice, once as the
 * grouped rows that become lines and once entry by entry; a text key built the same way on both
 * sides ties them together, and any difference in count or value refuses the run. The order is
 * header, lines, completeness check, links and marks, totals, log, commit. Leaving earlier, by a
 * refusal or an early return, means no commit. The remaining functions give figures and dates
 * about pending entries without changing anything.
 */
#include "accounting/import/ImportacaoLancamentos.h"

#include "accounting/common/GravaLote.h"

#include "accounting/batches/CabecalhoLote.h"
#include "accounting/batches/LinhaLote.h"
#include "accounting/common/ModCTB.h"
#include "accounting/import/ImportacaoHistorico.h"
#include "accounting/posting/Pendentes.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Moedas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "common/Recolhe.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace zeko::accounting {

// The position in this list is the row index into the table of ClausulaOrdenacao, so both must be
// reordered together.
const QStringList OrdenacoesImportacao = {
    "Conta, Documento, Data", "Conta, Data, Documento", "Documento, Conta, Data",
    "Documento, Data, Conta", "Data, Conta, Documento", "Data, Documento, Conta"};

// The same codes stand as literals in the statement of DatasPendentes; a new one has to be added
// in both places.
const QStringList OrigensComData = {"PM", "CP", "RM", "CR", "PV", "RV", "MB", "AT", "RE", "NF", "TR"};

namespace {

constexpr int LarguraConta = 10;
// Limits the placeholders of one statement: with the seven fixed values of the link, at most 207
// parameters.
constexpr int NumerosPorComando = 200;

// Every statement of the run filters the entries of the selection through these.
const QString Condicao = "C.CODIGOEMP = ? AND C.PLANO_CONTAS = ? AND C.FLAG_CONT_LOTE = ' ' "
                         "AND C.ORIGEM_LANC_CONT = ? AND C.DATA_CAD_LANC >= ? AND C.DATA_CAD_LANC <= ? ";

// The values follow the five question marks of Condicao. The plan is compared as three characters
// plus two blanks, and the dates as yyyyMMdd text, where text order is date order.
db::Params parametros(const SelecaoImportacao& s) {
    return {s.empresa, PreencheChave(s.plano, 3) + "  ", s.origem, s.inicio.toString("yyyyMMdd"),
            s.fim.toString("yyyyMMdd")};
}

// ClausulaOrdenacao sorts by column position, so inserting or moving a column here changes the
// sort without any error. Every variant must deliver VALOR_LANC_CONT and QTDE, which gravaLinhas
// reads by name.
QString leitura(const PedidoImportacao& p) {
    const QString aplic = p.usaAplicacao ? ", C.APLICACAO" : "";
    const QString soma = "SUM(C.VALOR_LANC_CONT) AS VALOR_LANC_CONT";
    switch (p.agrupamento) {
    case Agrupamento::Nenhum:
        return "SELECT C.CODIGOUNIDADE, C.CONTA_CONTABIL, C.DOCUMENTO_CONTABIL, C.NRO_DOC_CONTABIL, C.APLICACAO, "
               "C.DATA_CAD_LANC, C.FLAG_DEB_CRED, C.VALOR_LANC_CONT, C.NRO_LANC_CONTABIL, C.MOEDA, 1 AS QTDE "
               "FROM CTBALCON C WHERE " +
               Condicao;
    case Agrupamento::DocumentoNumero:
        return "SELECT C.CODIGOUNIDADE, C.DOCUMENTO_CONTABIL, C.NRO_DOC_CONTABIL, C.CONTA_CONTABIL, C.DATA_CAD_LANC, "
               "C.FLAG_DEB_CRED, " +
               soma + ", C.MOEDA" + aplic + ", COUNT(*) AS QTDE FROM CTBALCON C WHERE " +
               Condicao +
               "GROUP BY C.CODIGOUNIDADE, C.DOCUMENTO_CONTABIL, C.NRO_DOC_CONTABIL, C.CONTA_CONTABIL, "
               "C.DATA_CAD_LANC, C.FLAG_DEB_CRED, C.MOEDA" +
               aplic;
    // Entries with different numbers fall into one row, so the number is a constant of blanks and
    // stays out of the GROUP BY.
    case Agrupamento::DataDocumento:
        return "SELECT C.CODIGOUNIDADE, C.DATA_CAD_LANC, C.CONTA_CONTABIL, C.FLAG_DEB_CRED, C.DOCUMENTO_CONTABIL, "
               "'          ' AS NRO_DOC_CONTABIL, " +
               soma + ", C.MOEDA" + aplic +
               ", COUNT(*) AS QTDE FROM CTBALCON C WHERE " + Condicao +
               "GROUP BY C.CODIGOUNIDADE, C.DATA_CAD_LANC, C.CONTA_CONTABIL, C.FLAG_DEB_CRED, "
               "C.DOCUMENTO_CONTABIL, C.MOEDA" +
               aplic;
    // The filter on line '01' joins one history line to each entry; without it an entry with three
    // lines would be counted and summed three times. Entries lacking that line do not appear, and
    // agrupaEntradas leaves them out likewise.
    case Agrupamento::Historico:
        return "SELECT C.CODIGOUNIDADE, H.HIST_LANC_CONTABIL, C.CONTA_CONTABIL, C.DATA_CAD_LANC, C.FLAG_DEB_CRED, " +
               soma + ", C.MOEDA" + aplic +
               ", COUNT(*) AS QTDE FROM CTBALCHI H INNER JOIN CTBALCON C ON H.EMPRESA = C.CODIGOEMP "
               "AND H.UNIDADE = C.CODIGOUNIDADE AND H.NRO_LANC_CONTABIL = C.NRO_LANC_CONTABIL WHERE " +
               Condicao +
               "AND H.LN_LANC_CONTABIL = '01' GROUP BY C.CODIGOUNIDADE, H.HIST_LANC_CONTABIL, C.CONTA_CONTABIL, "
               "C.DATA_CAD_LANC, C.FLAG_DEB_CRED, C.MOEDA" +
               aplic;
    }
    return {};
}

// A value as the grouping compares it: trailing blanks do not count, NULL is apart.
QString parte(const db::Value& v) { return v.isNull() ? QString(QChar(0)) : SemBrancosFinais(v.toString()); }

// The fields from conta to aplicacao, contaBruta aside, hold the form given by parte, ready for
// the key. The inherited unidade and numero stay as read, because vinculaEMarca sends them back to
// the database.
struct Entrada : EntradaImportada {
    QString conta, documento, numeroDocumento, data, sinal, moeda, aplicacao;
    db::Value contaBruta;
    Money valor;
    // An entry may stand behind one batch line only; tomaEntradas refuses a second claim.
    bool usada = false;
    bool temLinha01 = false;
};

// The sign of a pending entry; no other is written into a batch.
Sinal sinalLido(const QString& sinal) {
    const QString t = SemBrancosFinais(sinal);
    if (t != "D" && t != "C")
        throw RecusaImportacao(QString::fromUtf8("Sinal inválido no lançamento pendente: ") + t +
                               QString::fromUtf8(". Verifique e corrija."));
    return SinalDoTexto(t);
}

// The key of a grouped row or of an entry: the grouping's columns.
QString chaveGrupo(const PedidoImportacao& p, const QStringList& colunas) {
    // The application must be the last column passed, even when empty, since that is the one
    // dropped when it is not in use. The separator keeps neighbouring columns apart: "AB" with "C"
    // differs from "A" with "BC".
    QStringList c = colunas;
    if (!p.usaAplicacao && p.agrupamento != Agrupamento::Nenhum) c.removeLast();
    return c.join(QChar(0x1f));
}

// Tries the application in the entry's own unit first. If that has no centre, it takes the first
// row of the application in unit order, and if that one is blank too the result is ten blanks,
// meaning no centre.
QString centroAplicacao(const QString& empresa, const QString& unidade, const QString& aplicacao) {
    db::Recordset rs = banco().snapshot("SELECT AAPDT_CENTRO FROM GRLAAPDT WHERE AAPDT_EMPRESA = ? "
                                        "AND AAPDT_UNIDADE = ? AND AAPDT_APLICACAO = ? ",
                                        {empresa, unidade, aplicacao});
    QString centro = rs.eof() ? QString() : rs.field(0).toString();
    if (centro.trimmed().isEmpty()) {
        rs = banco().snapshot("SELECT AAPDT_CENTRO FROM GRLAAPDT WHERE AAPDT_EMPRESA = ? AND AAPDT_APLICACAO = ? "
                              "ORDER BY AAPDT_UNIDADE",
                              {empresa, aplicacao});
        centro = rs.eof() ? QString() : rs.field(0).toString();
    }
    if (centro.trimmed().isEmpty()) return QString(10, ' ');
    // A centre longer than the line's column would name another centre: refused, never cut.
    if (SemBrancosFinais(centro).size() > 10)
        throw RecusaImportacao(QString::fromUtf8("Centro contábil ") + SemBrancosFinais(centro) +
                               QString::fromUtf8(" da aplicação ") + SemBrancosFinais(aplicacao) +
                               QString::fromUtf8(" excede 10 caracteres. Verifique e corrija."));
    return PreencheChave(centro, 10);
}

// Drops the seconds of the server time: 14:35:48 becomes 14:35:00.
QDateTime agoraMinuto() {
    const QDateTime t = ObtemDataHoraServidor();
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), 0));
}

QString descricaoLog(const PedidoImportacao& p) {
    const SelecaoImportacao& s = p.selecao;
    QString d = "ORIGEM " + s.origem + " DE " + s.inicio.toString("dd/MM/yyyy") + " ATE " +
                s.fim.toString("dd/MM/yyyy") + " ";
    if (p.usaAplicacao) d += " COM APLICACAO ";
    d += LegendaAgrupamento(p.agrupamento).trimmed().toUpper();
    if (p.historico.semHistorico) d += " SEM HISTORICO";
    if (p.historico.historicoPadrao) d += QString::fromUtf8(" HISTORICO PADRÃO");
    return d;
}

} // namespace

// The legend also goes into the log text in capitals, so a change here shows there.
QString LegendaAgrupamento(Agrupamento a) {
    switch (a) {
    case Agrupamento::Nenhum: return "Sem agrupamento";
    case Agrupamento::DocumentoNumero: return "Documento/Nro.";
    case Agrupamento::DataDocumento: return "Data/Documento";
    case Agrupamento::Historico: return QString::fromUtf8("Histórico");
    }
    return {};
}

// Rows follow OrdenacoesImportacao, columns the numeric values of Agrupamento, and the figures are
// column positions in the SELECT of leitura. "Data, Conta, Documento" without grouping gives
// 1,6,2,3,4: unit, date, account, document, number. The unit leads in every combination, and under
// the history grouping the history itself is not a sort column.
QString ClausulaOrdenacao(Agrupamento a, const QString& ordenacao) {
    static const char* const ordens[6][4] = {
        {"1,2,3,4,6", "1,4,2,3,5", "1,3,5,2", "1,3,4"}, {"1,2,6,3,4", "1,4,5,2,3", "1,3,2,5", "1,3,4"}, {"1,3,4,2,6", "1,2,3,4,5", "1,5,3,2", "1,3,4"}, {"1,3,4,6,2", "1,2,3,5,4", "1,5,2,3", "1,4,3"}, {"1,6,2,3,4", "1,5,4,2,3", "1,2,3,5", "1,4,3"}, {"1,6,3,4,2", "1,5,2,3,4", "1,2,5,3", "1,4,3"}};
    const int i = int(OrdenacoesImportacao.indexOf(ordenacao.trimmed()));
    // A text that is not in the list is not refused; the read is sorted by its first two columns.
    if (i < 0) return " ORDER BY 1,2 ";
    return QString(" ORDER BY ") + ordens[i][int(a)] + " ";
}

DeclaracaoImportacao LeDeclaracaoImportacao(const SelecaoImportacao& s) {
    DeclaracaoImportacao d;
    db::Recordset rs = banco().snapshot(
        "SELECT COUNT(*) AS Linhas, SUM(C.VALOR_LANC_CONT) AS Totallote FROM CTBALCON C WHERE " + Condicao +
            "AND C.FLAG_DEB_CRED = 'C' ",
        parametros(s));
    if (!rs.eof()) {
        d.creditos = rs["Linhas"].toInt();
        // SUM over no rows is NULL, so without credits the amount keeps its initial value.
        if (!rs["Totallote"].isNull()) d.credito = rs["Totallote"].toMoney();
    }
    rs = banco().snapshot("SELECT COUNT(*) AS Linhas FROM CTBALCON C WHERE " + Condicao, parametros(s));
    if (!rs.eof()) d.linhas = rs["Linhas"].toInt();
    return d;
}

ContasInvalidas VerificaContasImportacao(const SelecaoImportacao& s) {
    db::Params params = parametros(s);
    // Goes after the five values of Condicao because its question mark comes later in the
    // statement. PLANODETALHE is compared with the plan at three characters, without the two extra
    // blanks used for CTBALCON.
    params.push_back(PreencheChave(s.plano, 3));
    ContasInvalidas c;
    // An account with an eleventh character would be imported as another account: it counts as invalid.
    for (db::Recordset rs = banco().snapshot(
             "SELECT C.CONTA_CONTABIL, COUNT(*) AS QTDE FROM CTBALCON C WHERE " + Condicao + "AND (" +
                 TamanhoSql("RTRIM(C.CONTA_CONTABIL)") +
                 " > 10 OR NOT EXISTS (SELECT 1 FROM PLANODETALHE P "
                 "WHERE P.CODIGOEMP = C.CODIGOEMP AND P.CODIGOPLANO = ? AND P.CODIGOCONTA = " +
                 SubstrSql("C.CONTA_CONTABIL", "1", "10") + ")) GROUP BY C.CONTA_CONTABIL ORDER BY C.CONTA_CONTABIL",
             params);
         !rs.eof(); rs.moveNext()) {
        // Counts entries while the list names accounts: account X with 4 entries and Y with 2 give
        // 6 and " - X - Y".
        c.quantidade += long(rs["QTDE"].toInt());
        c.lista += " - " + rs["CONTA_CONTABIL"].toString().trimmed();
    }
    return c;
}

QString MensagemContasInvalidas(const ContasInvalidas& c) {
    return "A seleção possui " + QString::number(c.quantidade) +
           QString::fromUtf8(" lançamentos com conta contábil invalida. Verifique e corrija. Contas ") + c.lista;
}

namespace {

// One run inside the caller's transaction: the selection's entries, how they
// group, and the batch written from the read.
class Importacao {
public:
    // The request is kept by reference and must outlive this object. Members are initialised in
    // declaration order, so s has to stay declared before plano and lote, which are built from it.
    explicit Importacao(const PedidoImportacao& pedido)
        : p(pedido), s(pedido.selecao), plano(PreencheChave(s.plano, 3)),
          lote{codigo::Empresa(s.empresa), codigo::Plano(s.plano), codigo::Lote(p.lote)},
          usuario(PreencheChave(sessao().UsuarioMatricula, 15)), db(banco()) {}

    // False: another station took the code (the result says the next one).
    bool gravaCabecalho();
    void leEntradas();
    void agrupaEntradas();
    void gravaLinhas(db::Recordset& lido);
    void confereEntradas();
    void vinculaEMarca();
    // False: the lines hold no credit.
    bool totalizaCabecalho();

    const PedidoImportacao& p;
    const SelecaoImportacao& s;
    const QString plano;
    const ContextoLote lote;
    const QString usuario;
    db::Database& db;
    ResultadoImportacao r;

private:
    // The field order is part of the contract: leLinha fills the struct by position and
    // gravaLinhas unpacks it by position. Swapping two text fields still compiles and exchanges
    // their values.
    struct LinhaLida {
        QString unidade;
        db::Value contaLida;
        QString data, sinal, moeda, aplicacao, documento, numero, historicoGrupo, chave;
    };
    LinhaLida leLinha(const db::Recordset& lido) const;
    LinhaImportada tomaEntradas(const QString& chave, qint64 quantidade, const Money& valorLido, LinhaImportada linha);

    // Filled by leEntradas and not resized or reordered afterwards: the three containers below
    // hold indexes into it, and each LinhaImportada holds pointers to its elements.
    std::vector<Entrada> entradas;
    QHash<QString, qsizetype> porNumero;
    // From the grouping key to the entries behind it; confereEntradas sums the sizes to know how
    // many entries must be imported.
    QHash<QString, std::vector<size_t>> grupos;
    std::vector<size_t> importadas;
};

bool Importacao::gravaCabecalho() {
    // The header first: its key takes the code, so a second station gets the
    // duplicate key here and nothing else is written.
    try {
        // Writes the declared count and value for now; totalizaCabecalho replaces them with the
        // figures of the lines actually stored.
        InsereCabecalhoLote(db, {.lote = lote,
                                 .descricao = ChaveDaColuna(p.descricao, 50),
                                 .linhas = p.linhasDeclaradas,
                                 .valor = p.valorDeclarado,
                                 .rateio = false,
                                 .encerramentoAnual = false,
                                 .cadastro = agoraMinuto(),
                                 .usuario = codigo::Usuario(usuario)});
    } catch (const db::DbError& e) {
        // Only the duplicate key means that the code is taken; any other database error goes on to
        // the caller.
        if (e.number() != db::ErrDuplicateKey) throw;
        r.desfecho = DesfechoImportacao::CodigoEmUso;
        r.proximoCodigo = ProximoCodigoLote(s.empresa, plano).value_or(QString());
        return false;
    }
    return true;
}

void Importacao::leEntradas() {
    // The entries behind the read, with their history lines: what is marked and
    // linked below is exactly this list, and each read row must stand for its part of it.
    for (db::Recordset rs = db.snapshot("SELECT C.CODIGOUNIDADE, C.NRO_LANC_CONTABIL, C.CONTA_CONTABIL, "
                                        "C.DOCUMENTO_CONTABIL, C.NRO_DOC_CONTABIL, C.DATA_CAD_LANC, C.FLAG_DEB_CRED, "
                                        "C.MOEDA, C.APLICACAO, C.VALOR_LANC_CONT, C.TIPO_EMPRESA, C.COD_EMPRESA "
                                        "FROM CTBALCON C WHERE " +
                                            Condicao +
                                            "ORDER BY C.NRO_LANC_CONTABIL, C.CODIGOUNIDADE",
                                        parametros(s));
         !rs.eof(); rs.moveNext()) {
        Entrada e;
        e.unidade = rs.field(0).toString();
        e.numero = rs.field(1).toString();
        e.contaBruta = rs.field(2);
        e.conta = parte(rs.field(2));
        e.documento = parte(rs.field(3));
        e.numeroDocumento = parte(rs.field(4));
        e.data = parte(rs.field(5));
        e.sinal = parte(rs.field(6));
        e.moeda = parte(rs.field(7));
        e.aplicacao = parte(rs.field(8));
        e.valor = rs.field(9).toMoney();
        e.tipoEmpresa = rs.field(10).toString();
        e.codigoEmpresa = rs.field(11).toString();
        // The current size is the index the entry gets by the push_back that follows. Trailing
        // blanks are removed here and in the history lookup below, so different padding in the two
        // tables does not matter.
        porNumero.insert(SemBrancosFinais(e.unidade) + QChar(0x1f) + SemBrancosFinais(e.numero), qsizetype(entradas.size()));
        entradas.push_back(std::move(e));
    }
    for (db::Recordset rs = db.snapshot("SELECT H.UNIDADE, H.NRO_LANC_CONTABIL, H.LN_LANC_CONTABIL, "
                                        "H.HIST_LANC_CONTABIL FROM CTBALCHI H INNER JOIN CTBALCON C "
                                        "ON H.EMPRESA = C.CODIGOEMP AND H.UNIDADE = C.CODIGOUNIDADE "
                                        "AND H.NRO_LANC_CONTABIL = C.NRO_LANC_CONTABIL WHERE " +
                                            Condicao +
                                            "ORDER BY H.NRO_LANC_CONTABIL, H.UNIDADE, H.LN_LANC_CONTABIL",
                                        parametros(s));
         !rs.eof(); rs.moveNext()) {
        const auto it = porNumero.constFind(SemBrancosFinais(rs.field(0).toString()) + QChar(0x1f) +
                                            SemBrancosFinais(rs.field(1).toString()));
        // An entry that turned up between the two reads is not in the list, so its history is
        // passed over.
        if (it == porNumero.cend()) continue;
        Entrada& e = entradas[size_t(*it)];
        if (rs.field(2).toString().trimmed() == "01") e.temLinha01 = true;
        e.historico << rs.field(3).toString();
    }
}

// Builds for each entry the key that leLinha builds for a row. Columns, their order and the
// trimming must be the same in both, or no group is found and the run is refused.
void Importacao::agrupaEntradas() {
    for (size_t i = 0; i < entradas.size(); ++i) {
        const Entrada& e = entradas[i];
        QString chave;
        switch (p.agrupamento) {
        // Unit and number identify one entry, so each group has one member, matching the fixed
        // QTDE of 1.
        case Agrupamento::Nenhum:
            chave = SemBrancosFinais(e.unidade) + QChar(0x1f) + SemBrancosFinais(e.numero);
            break;
        case Agrupamento::DocumentoNumero:
            chave = chaveGrupo(p, {SemBrancosFinais(e.unidade), e.documento, e.numeroDocumento, e.conta, e.data,
                                   e.sinal, e.moeda, e.aplicacao});
            break;
        case Agrupamento::DataDocumento:
            chave = chaveGrupo(p, {SemBrancosFinais(e.unidade), e.data, e.conta, e.sinal, e.documento, e.moeda,
                                   e.aplicacao});
            break;
        case Agrupamento::Historico:
            // Without a first history line the entry is not read: it stays pending.
            if (!e.temLinha01) continue;
            chave = chaveGrupo(p, {SemBrancosFinais(e.unidade), SemBrancosFinais(e.historico.first()), e.conta,
                                   e.data, e.sinal, e.moeda, e.aplicacao});
            break;
        }
        grupos[chave].push_back(i);
    }
}

// The row's own columns and the key of the entries it stands for.
Importacao::LinhaLida Importacao::leLinha(const db::Recordset& lido) const {
    const QString unidade = lido["CODIGOUNIDADE"].toString();
    const db::Value contaLida = lido["CONTA_CONTABIL"];
    // Trimmed for the date conversion only. The keys below go back to the column through parte,
    // because a NULL must stay distinct from a blank there.
    const QString data = lido["DATA_CAD_LANC"].toString().trimmed();
    const QString sinal = lido["FLAG_DEB_CRED"].toString();
    const QString moeda = lido["MOEDA"].toString();
    // The column is in the result only in these two cases; leitura does not select it otherwise.
    const QString aplicacao = p.usaAplicacao || p.agrupamento == Agrupamento::Nenhum
                                  ? lido["APLICACAO"].toString()
                                  : QString();
    QString documento, numero, historicoGrupo, chave;
    switch (p.agrupamento) {
    case Agrupamento::Nenhum:
        documento = lido["DOCUMENTO_CONTABIL"].toString();
        numero = lido["NRO_DOC_CONTABIL"].toString();
        chave = SemBrancosFinais(unidade) + QChar(0x1f) + SemBrancosFinais(lido["NRO_LANC_CONTABIL"].toString());
        break;
    case Agrupamento::DocumentoNumero:
        documento = lido["DOCUMENTO_CONTABIL"].toString();
        numero = lido["NRO_DOC_CONTABIL"].toString();
        chave = chaveGrupo(p, {SemBrancosFinais(unidade), parte(lido["DOCUMENTO_CONTABIL"]),
                               parte(lido["NRO_DOC_CONTABIL"]), parte(contaLida), parte(lido["DATA_CAD_LANC"]),
                               parte(lido["FLAG_DEB_CRED"]), parte(lido["MOEDA"]),
                               p.usaAplicacao ? parte(lido["APLICACAO"]) : QString()});
        break;
    case Agrupamento::DataDocumento:
        documento = lido["DOCUMENTO_CONTABIL"].toString();
        numero = QString(10, ' ');
        chave = chaveGrupo(p, {SemBrancosFinais(unidade), parte(lido["DATA_CAD_LANC"]), parte(contaLida),
                               parte(lido["FLAG_DEB_CRED"]), parte(lido["DOCUMENTO_CONTABIL"]),
                               parte(lido["MOEDA"]), p.usaAplicacao ? parte(lido["APLICACAO"]) : QString()});
        break;
    case Agrupamento::Historico:
        // Entries with the same history can come from different documents, so the line carries ten
        // blanks for both.
        documento = numero = QString(10, ' ');
        historicoGrupo = lido["HIST_LANC_CONTABIL"].toString();
        chave = chaveGrupo(p, {SemBrancosFinais(unidade), SemBrancosFinais(historicoGrupo), parte(contaLida),
                               parte(lido["DATA_CAD_LANC"]), parte(lido["FLAG_DEB_CRED"]), parte(lido["MOEDA"]),
                               p.usaAplicacao ? parte(lido["APLICACAO"]) : QString()});
        break;
    }
    return {unidade, contaLida, data, sinal, moeda, aplicacao, documento, numero, historicoGrupo, chave};
}

// The entries of the row's key, marked as used.
LinhaImportada Importacao::tomaEntradas(const QString& chave, qint64 quantidade, const Money& valorLido,
                                        LinhaImportada linha) {
    // The row must stand for exactly the entries read with its keys.
    const auto grupo = grupos.constFind(chave);
    // Fewer or more entries than the row counted means that the data changed between the two
    // reads.
    if (grupo == grupos.cend() || qint64(grupo->size()) != quantidade)
        throw RecusaImportacao(MsgLancamentosAlterados);
    Money soma;
    for (const size_t i : *grupo) {
        // Stops two rows that lead to the same key from importing the same entries twice.
        if (entradas[i].usada) throw RecusaImportacao(MsgLancamentosAlterados);
        entradas[i].usada = true;
        soma += entradas[i].valor;
        importadas.push_back(i);
        linha.entradas << &entradas[i];
    }
    // Catches a changed amount when the count still agrees: a row of 2 entries and 150.00 against
    // entries of 100.00 and 60.00 is refused. The comparison is made before any currency
    // conversion.
    if (soma != valorLido) throw RecusaImportacao(MsgLancamentosAlterados);
    return linha;
}

// Each row is matched to its entries, checked, converted and put in a buffer that is written in
// blocks. Its history is written at once, so inside the transaction history rows can precede their
// line.
void Importacao::gravaLinhas(db::Recordset& lido) {
    const QDateTime agora = agoraMinuto();
    // Remembers the centre for each unit and application, blank results included, so a repeated
    // pair costs no further query.
    QHash<QString, QString> centros;
    QDate primeira;
    int n = 0;
    std::vector<NovaLinhaLote> linhas;
    for (; !lido.eof(); lido.moveNext()) {
        const auto [unidade, contaLida, data, sinal, moeda, aplicacao, documento, numero, historicoGrupo, chave] =
            leLinha(lido);
        const Money valorLido = lido["VALOR_LANC_CONT"].toMoney();
        const LinhaImportada linha =
            tomaEntradas(chave, lido["QTDE"].toInt(), valorLido, {documento, numero, historicoGrupo, {}});

        const QString conta = contaLida.toString();
        // An account of eleven characters is refused here as well, whether or not
        // VerificaContasImportacao was called before; trailing blanks do not count.
        if (SemBrancosFinais(conta).size() > LarguraConta)
            throw RecusaImportacao(QString::fromUtf8("Conta contábil inválida: ") + SemBrancosFinais(conta) +
                                   QString::fromUtf8(". Verifique e corrija."));
        // The conversion accepts real calendar dates only, so a NULL, a blank or a month 13 ends
        // up in this refusal.
        const QDate dia = QDate::fromString(data, "yyyyMMdd");
        if (!dia.isValid())
            throw RecusaImportacao(QString::fromUtf8("Data inválida no lançamento pendente: ") + data +
                                   QString::fromUtf8(". Verifique e corrija."));
        if (!primeira.isValid() || dia < primeira) primeira = dia;
        QString centro(10, ' ');
        if (p.usaAplicacao) {
            const QString k = unidade + QChar(0x1f) + aplicacao;
            if (!centros.contains(k)) centros.insert(k, centroAplicacao(s.empresa, PreencheChave(unidade, 8), aplicacao));
            centro = centros.value(k);
        }
        // A value that cannot be converted is not written in the wrong currency;
        // the conversion says why.
        const std::optional<Money> valor = Recolhe(ConverteMoeda(p.moedaPlano, moeda, valorLido, data), r.avisos);
        // Carries no text of its own: the reason is among the warnings collected in r.avisos,
        // which importa moves into the exception.
        if (!valor) throw RecusaImportacao(QString());

        // Numbers follow the order of the read, so the chosen ordering decides them; the seventh
        // row becomes "00007".
        const QString numeroLinha = QString::number(++n).rightJustified(5, '0');
        // Checked after the conversion, since the converted amount is the one stored and may be
        // larger than the one read.
        if (!CabeNaColuna(*valor))
            throw RecusaImportacao(MsgValorExcedeColuna(
                QString::fromUtf8("O valor da linha %1 (conta %2)").arg(numeroLinha, SemBrancosFinais(conta)), *valor));
        linhas.push_back({.lote = lote,
                          .linha = codigo::LinhaLote(numeroLinha),
                          .conta = codigo::Conta(conta),
                          .documento = codigo::Documento(documento),
                          .numero = codigo::NumeroDocumento(numero),
                          .unidade = codigo::Unidade(unidade),
                          .centro = codigo::Centro(centro),
                          .aplicacao = p.usaAplicacao ? codigo::Aplicacao(aplicacao) : codigo::Aplicacao(),
                          .lancamento = dia,
                          .referencia = dia,
                          .valor = *valor,
                          .sinal = sinalLido(sinal),
                          .origem = OrigemLinha::Importada,
                          .cadastro = agora,
                          .usuario = codigo::Usuario(usuario)});
        GravaHistoricoImportado(p, numeroLinha, ComposicaoHistoricoImportacao(p, linha, r.avisos));
        if (linhas.size() == LinhasPorComando) {
            InsereLinhasLote(db, linhas);
            linhas.clear();
        }
    }
    // Writes what remains in the buffer; the list is empty here when the number of lines is an
    // exact multiple of LinhasPorComando.
    InsereLinhasLote(db, linhas);
    // The window checked the period before the run; a closing since then
    // refuses the lines here, inside the write. The earliest date decides:
    // every period rule closes a month up to a date.
    if (!primeira.isValid()) return;
    // Inside this statement r is the period refusal and hides the member of the same name.
    if (const RecusaPeriodo r = PeriodoRecusadoNaGravacao(s.empresa, primeira); r != RecusaPeriodo::Nenhuma)
        throw RecusaImportacao(MensagemRecusaPeriodo(r));
}

// tomaEntradas proves that each row has its entries; this proves that each group had a row. With
// groups totalling 5 entries and rows that took 4, the run is refused.
void Importacao::confereEntradas() {
    qsizetype esperadas = 0;
    for (const auto& g : grupos) esperadas += qsizetype(g.size());
    if (qsizetype(importadas.size()) != esperadas) throw RecusaImportacao(MsgLancamentosAlterados);
}

void Importacao::vinculaEMarca() {
    // Links and marks of exactly the entries imported, a unit's numbers at a time;
    // an entry taken by another import meanwhile undoes the run.
    std::sort(importadas.begin(), importadas.end(), [&](size_t a, size_t b) {
        // Sorts the indexes, not the entries, so that the numbers of one unit lie together and the
        // loop below can cut the list where the unit changes.
        return std::tie(entradas[a].unidade, entradas[a].numero) < std::tie(entradas[b].unidade, entradas[b].numero);
    });
    const QDate hoje = ObtemDataHoraServidor().date();
    for (size_t i = 0; i < importadas.size();) {
        const QString unidade = entradas[importadas[i]].unidade;
        db::Params numeros;
        QStringList marcas;
        // Stops at a change of unit or at the limit: 450 entries of one unit go out as 200, 200
        // and 50.
        for (; i < importadas.size() && entradas[importadas[i]].unidade == unidade && marcas.size() < NumerosPorComando;
             ++i) {
            numeros.push_back(entradas[importadas[i]].numero);
            marcas << "?";
        }
        // Shared by the link and the mark, so both address the same entries. Company and unit come
        // before the numbers in either parameter list.
        const QString quais = "WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND FLAG_CONT_LOTE = ' ' "
                              "AND NRO_LANC_CONTABIL IN (" +
                              marcas.join(", ") + ")";
        db::Params vinculo{s.empresa, plano, p.lote, usuario, hoje, s.empresa, unidade};
        vinculo.insert(vinculo.end(), numeros.begin(), numeros.end());
        // The link has to come before the mark: its SELECT looks for a blank flag, which the
        // UPDATE below changes to 'C'. A row count other than the number of entries sent means
        // that one of them is no longer pending.
        if (db.execute("INSERT INTO LOTEIMPORTADO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, CTBCODIGOEMP, CTBCODIGOUNIDADE, "
                       "NRO_LANC_CONTABIL, MATRIMP, DATAIMP) SELECT ?, ?, ?, CODIGOEMP, CODIGOUNIDADE, "
                       "NRO_LANC_CONTABIL, ?, ? FROM CTBALCON " +
                           quais,
                       vinculo) != long(numeros.size()))
            throw RecusaImportacao(MsgLancamentosAlterados);
        db::Params marca{s.empresa, unidade};
        marca.insert(marca.end(), numeros.begin(), numeros.end());
        if (db.execute("UPDATE CTBALCON SET FLAG_CONT_LOTE = 'C' " + quais, marca) != long(numeros.size()))
            throw RecusaImportacao(MsgLancamentosAlterados);
    }
}

bool Importacao::totalizaCabecalho() {
    // The header's figures as written.
    db::Recordset tot = db.snapshot("SELECT COUNT(LINHALOTE) AS LINHAS, SUM(CASE WHEN SINAL = 'C' THEN VALOR END) "
                                    "AS CREDITO FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                    "AND CODIGOLOTE = ? ",
                                    {s.empresa, plano, p.lote});
    // The CASE yields NULL for debits, so the sum is NULL when no line is a credit. The caller
    // then returns without a commit, which leaves nothing of the batch.
    if (tot.eof() || tot["CREDITO"].isNull()) {
        r.desfecho = DesfechoImportacao::SemCredito;
        return false;
    }
    // The count covers debits and credits, the value credits only: lines of 100 D, 60 C and 40 C
    // give 3 lines and a value of 100.
    r.linhas = int(tot["LINHAS"].toInt());
    r.valor = tot["CREDITO"].toMoney();
    // The total can exceed the column even though gravaLinhas accepted every single line.
    if (!CabeNaColuna(r.valor)) throw RecusaImportacao(MsgValorExcedeColuna("O total do lote", r.valor));
    GravaTotaisLote(db, lote, r.linhas, r.valor);
    return true;
}

// Owns the transaction and the order of the steps. The declared total is checked before it opens
// because gravaCabecalho writes that figure.
ResultadoImportacao importa(const PedidoImportacao& p) {
    Importacao x(p);
    if (!CabeNaColuna(p.valorDeclarado))
        throw RecusaImportacao(MsgValorExcedeColuna("O total do lote", p.valorDeclarado));
    db::Transaction t(x.db);
    if (!x.gravaCabecalho()) return x.r;
    db::Recordset lido = x.db.snapshot(leitura(p) + p.ordenacao, parametros(x.s));
    // Nothing matched the selection: the header just inserted is not committed, and the outcome
    // keeps its initial value.
    if (lido.eof()) return x.r;
    x.leEntradas();
    x.agrupaEntradas();
    try {
        x.gravaLinhas(lido);
        x.confereEntradas();
        x.vinculaEMarca();
    } catch (RecusaImportacao& e) {
        // The lines' lookups spoke before the refusal.
        x.r.avisos.junta(e.avisos);
        e.avisos = std::move(x.r.avisos);
        throw;
    }
    if (!x.totalizaCabecalho()) return x.r;
    InsereLogContabil("1", "IMPORTACAO DE PLANO/LOTE " + x.plano + "/" + p.lote, descricaoLog(p));
    t.commit();
    // Set after the commit, so a commit that throws cannot be reported as imported.
    x.r.desfecho = DesfechoImportacao::Importado;
    return x.r;
}

} // namespace

ResultadoImportacao ImportaLancamentos(const PedidoImportacao& p) {
    // The posting lock keeps postings, undos and auxiliary entries of every
    // station out while the import reads and marks the entries.
    if (const std::optional<ResultadoImportacao> r = SobTravaContabilizacao(ProgramaImportacao, [&] { return importa(p); }))
        return *r;
    // Reached when SobTravaContabilizacao returned no result, in which case the import did not
    // take place.
    ResultadoImportacao r;
    r.desfecho = DesfechoImportacao::Ocupada;
    return r;
}

// Gives the earliest pending date after the closing date for each origin. The plan must arrive
// with its three characters, as only the two extra blanks are added here. An origin with nothing
// pending, or whose earliest date is not valid, has no entry in the result, so callers must allow
// for a missing key.
QHash<QString, QDate> DatasPendentes(const QString& empresa, const QString& plano, const QDate& fechamento) {
    QHash<QString, QDate> datas;
    for (db::Recordset rs = banco().snapshot(
             "SELECT ORIGEM_LANC_CONT, MIN(DATA_CAD_LANC) AS DATA FROM CTBALCON WHERE CODIGOEMP = ? "
             "AND PLANO_CONTAS = ? AND FLAG_CONT_LOTE = ' ' AND DATA_CAD_LANC > ? AND ORIGEM_LANC_CONT IN "
             "('PM', 'CP', 'RM', 'CR', 'PV', 'RV', 'MB', 'AT', 'RE', 'NF', 'TR') GROUP BY ORIGEM_LANC_CONT",
             {empresa, plano + "  ", fechamento.toString("yyyyMMdd")});
         !rs.eof(); rs.moveNext()) {
        const QDate d = QDate::fromString(rs["DATA"].toString().trimmed(), "yyyyMMdd");
        if (d.isValid()) datas.insert(rs["ORIGEM_LANC_CONT"].toString().trimmed(), d);
    }
    return datas;
}

} // namespace zeko::accounting
