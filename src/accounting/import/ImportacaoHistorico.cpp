/*
 * Composes the history text of an imported batch line and stores it as numbered rows.
 * ComposicaoHistoricoImportacao first settles the two single-row options, then builds blocks
 * according to the grouping, fetching names and document references as it goes. FechaBloco pads
 * the text to a multiple of the row width after each block, and GravaHistoricoImportado later cuts
 * at those same multiples, which is what puts a block at the start of a row. Both sides must
 * therefore use the same width and count characters in the same way.
 */
#include "accounting/import/ImportacaoHistorico.h"
#include "common/Recolhe.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace zeko::accounting {

namespace {

constexpr int LarguraLinha = 50;
// The row number is written with three digits, so 999 is the last one that fits.
constexpr int MaximoLinhas = 999;

bool referenciaPagar(const QString& origem) { return origem == "PM" || origem == "PV" || origem == "CP"; }
bool referenciaReceber(const QString& origem) { return origem == "RM" || origem == "RV" || origem == "CR"; }

// The lines are joined with no separator, so words at a border stay apart only by the blanks the
// lines carry. Each line is compacted alone: two blanks ending one and two starting the next
// remain four. An entry without lines adds nothing.
void anexaEntrada(QString& texto, const EntradaImportada& e) {
    for (const QString& l : e.historico) texto += CompactaBrancos(l);
    FechaBloco(texto);
}

void anexaReferencia(QString& texto, const PedidoImportacao& p, const EntradaImportada& e) {
    const QString& origem = p.selecao.origem;
    if (!p.historico.docReferencia || !(referenciaPagar(origem) || referenciaReceber(origem))) return;
    texto += ObtemDocReferencia(origem, p.selecao.empresa, e.unidade, e.numero);
    FechaBloco(texto);
}

void anexaNome(QString& texto, const PedidoImportacao& p, const EntradaImportada& e) {
    if (!p.historico.nomeEmpresa) return;
    texto += ObtemRazaoSocialLancamento(p.selecao.empresa, e.unidade, e.numero);
    FechaBloco(texto);
}

// The default text comes back unpadded; it is shorter than a row and GravaHistoricoImportado
// brings it to the width.
QString ouPadrao(const QString& texto) {
    return texto.trimmed().isEmpty() ? HistoricoVazioImportacao : texto;
}

// Looks only at the first column of the first row; both a missing row and a NULL give `nenhum`.
QString primeiro(const QString& sql, const db::Params& params, const QString& nenhum) {
    db::Recordset rs = banco().snapshot(sql, params);
    return rs.eof() || rs.field(0).isNull() ? nenhum : rs.field(0).toString();
}

} // namespace

QString CompactaBrancos(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size();) {
        if (texto[i] != ' ') {
            r += texto[i++];
            continue;
        }
        qsizetype fim = i;
        while (fim < texto.size() && texto[fim] == ' ') ++fim;
        const qsizetype n = fim - i;
        // Runs of one or two blanks stay as they are; 3 or 5 become 1, and 4 or 10 become 2. Only
        // the plain space counts, so tabs are copied.
        r += QString(n < 3 ? n : (n % 2 ? 1 : 2), ' ');
        i = fim;
    }
    return r;
}

// Trims the whole text, not just the last block. A lookup that found nothing adds one blank: 50
// characters become 51, are trimmed and filled to 50 again, so no empty row appears. A text of 62
// characters leaves 12 over and gets 38 blanks, giving 100; an all-blank text ends up empty.
void FechaBloco(QString& texto) {
    texto = SemBrancosFinais(texto);
    const int resto = ContaCaracteres(texto) % LarguraLinha;
    if (resto) texto += QString(LarguraLinha - resto, ' ');
}

// The options have a precedence: no history wins over standard history, and either one makes the
// grouping irrelevant.
HistoricoImportado ComposicaoHistoricoImportacao(const PedidoImportacao& p, const LinhaImportada& l, Avisos& avisos) {
    if (p.historico.semHistorico) return {QString(LarguraLinha, ' '), true};
    if (p.historico.historicoPadrao) {
        // If the standard history is blank, its trimmed part is empty and the row starts with the
        // separating blank, followed by document and number.
        const QString t = SemBrancosFinais(Recolhe(ObtemHistoricoPadraoDocumento(p.selecao.empresa, l.documento), avisos)) + " " +
                          SemBrancosFinais(l.documento) + " " + SemBrancosFinais(l.numero);
        return {PreencheChave(t, LarguraLinha), true};
    }
    QString texto;
    switch (p.agrupamento) {
    // Here the name comes before the reference, while the grouping by document and number puts the
    // reference first. An entry without history lines still gets its name and reference.
    case Agrupamento::Nenhum:
        for (const EntradaImportada* e : l.entradas) {
            anexaEntrada(texto, *e);
            anexaNome(texto, p, *e);
            anexaReferencia(texto, p, *e);
        }
        break;
    case Agrupamento::DocumentoNumero: {
        // Entries without history lines are left out entirely, with their name and reference, and
        // are not counted: three entries of which one has none give "DIVERSOS (2 LANÇAMENTOS)".
        QList<const EntradaImportada*> comHistorico;
        for (const EntradaImportada* e : l.entradas)
            if (!e->historico.isEmpty()) comHistorico << e;
        if (comHistorico.size() > 1) {
            texto = PreencheChave(QString::fromUtf8("DIVERSOS (") + QString::number(comHistorico.size()) +
                                      QString::fromUtf8(" LANÇAMENTOS)"),
                                  LarguraLinha);
        }
        for (const EntradaImportada* e : comHistorico) {
            anexaEntrada(texto, *e);
            anexaReferencia(texto, p, *e);
            anexaNome(texto, p, *e);
        }
        break;
    }
    case Agrupamento::DataDocumento: {
        // Distinct first lines with their party, ordered by text, then party.
        struct Linha {
            QString texto, chave, tipo, codigo;
        };
        QList<Linha> linhas;
        for (const EntradaImportada* e : l.entradas) {
            if (e->historico.isEmpty()) continue;
            // Only the first history line of an entry is used. The trimmed copy serves comparison
            // and sorting, while the raw text is kept because its trailing blanks separate it from
            // the next text in the block.
            Linha n{e->historico.first(), SemBrancosFinais(e->historico.first()), SemBrancosFinais(e->tipoEmpresa),
                    SemBrancosFinais(e->codigoEmpresa)};
            const bool repetida = std::any_of(linhas.cbegin(), linhas.cend(), [&](const Linha& x) {
                return x.chave == n.chave && x.tipo == n.tipo && x.codigo == n.codigo;
            });
            if (!repetida) linhas << n;
        }
        std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
            if (a.chave != b.chave) return a.chave < b.chave;
            if (a.tipo != b.tipo) return a.tipo < b.tipo;
            return a.codigo < b.codigo;
        });
        // Neighbours of the same party share one block followed by one name. As the text sorts
        // before the party, a party can come back: A of party 1, B of party 2 and C of party 1
        // give three blocks, with the name of party 1 twice.
        for (qsizetype i = 0; i < linhas.size();) {
            qsizetype fim = i;
            while (fim < linhas.size() && linhas[fim].tipo == linhas[i].tipo && linhas[fim].codigo == linhas[i].codigo) {
                texto += CompactaBrancos(linhas[fim].texto);
                ++fim;
            }
            FechaBloco(texto);
            if (p.historico.nomeEmpresa) {
                texto += ObtemRazaoSocialCFT(linhas[i].tipo, linhas[i].codigo);
                FechaBloco(texto);
            }
            i = fim;
        }
        break;
    }
    // The group is defined by its first history line, so that line stands for all its entries;
    // names and references are not added.
    case Agrupamento::Historico:
        texto = SemBrancosFinais(CompactaBrancos(l.historicoGrupo));
        if (!texto.trimmed().isEmpty()) FechaBloco(texto);
        break;
    }
    return {ouPadrao(texto), false};
}

void GravaHistoricoImportado(const PedidoImportacao& p, const QString& linha, const HistoricoImportado& h) {
    const QString sql = "INSERT INTO LOTEHISTORICO (CodigoEmp, CodigoPlano, CodigoLote, LinhaLote, LinhaHistorico, "
                        "Historico) VALUES (?, ?, ?, ?, ?, ?)";
    const db::Params chave{p.selecao.empresa, p.selecao.plano, p.lote, linha};
    // Copies the four fixed key values and appends row number and text, in the order of the
    // columns in the statement.
    auto grava = [&](int n, const QString& texto) {
        db::Params params = chave;
        params.push_back(QString::number(n).rightJustified(3, '0'));
        params.push_back(texto);
        banco().execute(sql, params);
    };
    if (h.unico) {
        grava(1, h.texto);
        return;
    }
    // Done before the cut, on the whole text. Blanking instead of removing keeps the length, so
    // the blocks stay at multiples of 50.
    QString texto = h.texto;
    TiraAspas(texto);
    TiraCaracteresControle(texto);
    // Counted in characters, so that a character outside the basic plane is never split.
    const QList<uint> codigos = texto.toUcs4();
    // A text of 120 characters gives rows starting at 0, 50 and 100, the last with 20 characters
    // and padding. Whatever lies beyond 999 rows, that is 49,950 characters, is dropped.
    for (int n = 0; n < MaximoLinhas && qsizetype(n) * LarguraLinha < codigos.size(); ++n) {
        const QList<uint> parte = codigos.mid(qsizetype(n) * LarguraLinha, LarguraLinha);
        const QString pedaco = QString::fromUcs4(reinterpret_cast<const char32_t*>(parte.constData()), parte.size());
        grava(n + 1, AjustaLargura(pedaco, LarguraLinha));
    }
}

// Finds the party through the entry itself and cuts the name to one row. ObtemRazaoSocialCFT does
// the same where the party is already known.
QString ObtemRazaoSocialLancamento(const QString& empresa, const QString& unidade, const QString& numero) {
    const QString nome = primeiro("SELECT S.AEMPR_RAZAO_SOCIAL FROM CTBALCON C INNER JOIN SUPAEMPR S "
                                  "ON S.AEMPR_TIPO = C.TIPO_EMPRESA AND S.AEMPR_CODIGO = C.COD_EMPRESA "
                                  "WHERE C.CODIGOEMP = ? AND C.CODIGOUNIDADE = ? AND C.NRO_LANC_CONTABIL = ? ",
                                  {empresa, unidade, numero}, " ");
    return PrimeirosCaracteres(nome, LarguraLinha);
}

QString ObtemRazaoSocialCFT(const QString& tipo, const QString& codigo) {
    return PrimeirosCaracteres(primeiro("SELECT AEMPR_RAZAO_SOCIAL FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ? ",
                                        {tipo, codigo}, " "),
                               LarguraLinha);
}

// Unlike the other lookups here, which let a database error through, this one turns it into 30
// blanks and a warning, so the import goes on.
ComAvisos<QString> ObtemHistoricoPadraoDocumento(const QString& empresa, const QString& documento) {
    try {
        return primeiro("SELECT H.NOME FROM DOCUMENTO D INNER JOIN HISTORICO H ON H.CODIGOEMP = D.CODIGOEMP "
                        "AND H.CODIGO = D.CODIGOHIST WHERE D.CODIGOEMP = ? AND D.CODIGO = ? ",
                        {empresa, documento}, QString(30, ' '));
    } catch (const std::exception&) {
        // Only the text suffers: the line keeps the document and number.
        return {QString(30, ' '), falhaConsulta(QString::fromUtf8("Erro na obtenção do histórico padrão do Documento: ") +
                                                empresa + "/" + documento)};
    }
}

QString ObtemDocReferencia(const QString& origem, const QString& empresa, const QString& unidade,
                           const QString& numero) {
    QString marcador, historico = "' '", juncao;
    // The origin picks the table that ties the ledger entry to its document; the last branch of
    // each chain is the parcel origin, CP or CR, and only there is the document's own history
    // read. The payables join also matches the party, the receivables join does not. Only fixed
    // text is concatenated; the values are bound.
    if (referenciaPagar(origem)) {
        marcador = origem == "PM" ? "CTBDOCUMENTOP" : origem == "PV" ? "CTBDOCUMENTOPVM"
                                                                     : "CTBPARCELAP";
        if (origem == "CP") historico = "D.HISTORICO";
        juncao = "DOCUMENTOP D ON D.CODIGOEMP = M.CODIGOEMP AND D.CODIGOUNIDADE = M.CODIGOUNIDADE "
                 "AND D.TIPOEMPRESA = M.TIPOEMPRESA AND D.CODIGOEMPRESA = M.CODIGOEMPRESA ";
    } else if (referenciaReceber(origem)) {
        marcador = origem == "RM" ? "CTBDOCUMENTOR" : origem == "RV" ? "CTBDOCUMENTORVM"
                                                                     : "CTBPARCELAR";
        if (origem == "CR") historico = "D.HISTORICO";
        juncao = "DOCUMENTOR D ON D.CODIGOEMP = M.CODIGOEMP AND D.CODIGOUNIDADE = M.CODIGOUNIDADE ";
    } else {
        return " ";
    }
    db::Recordset rs = banco().snapshot(
        "SELECT D.DOCREF, D.NUMREF, " + historico + " AS HIST FROM " + marcador + " M INNER JOIN " + juncao +
            "AND D.CODIGODOCUMENTO = M.CODIGODOCUMENTO AND D.SERIE = M.SERIE AND D.NUMERO = M.NUMERO "
            "WHERE M.CTBCODIGOEMP = ? AND M.CTBCODIGOUNIDADE = ? AND M.NRO_LANC_CONTABIL = ? ",
        {empresa, unidade, numero});
    if (rs.eof()) return " ";
    // An empty third part leaves a trailing blank, which the caller's FechaBloco trims.
    return SemBrancosFinais(rs.field(0).toString()) + " " + SemBrancosFinais(rs.field(1).toString()) + " " +
           SemBrancosFinais(rs.field(2).toString());
}

} // namespace zeko::accounting
