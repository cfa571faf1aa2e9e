// Settlements of payables (CP) and receivables (CR): per settled instalment and
// application, the bank against the party, the extra amounts of the
// settlement, the exchange variation realised since the last revaluation, the
// reclassification of what earlier revaluations left unrealised, and the taxes
// withheld at payment or receipt. The instalments posted are flagged at the end.
#include "accounting/posting/OrigemPagarReceberComum.h"
#include "accounting/posting/OrigensContabilizacao.h"

#include "common/Bancos.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "common/Recolhe.h"

#include <QSet>

#include <functional>

namespace zeko::accounting {

using namespace pagrec;

namespace {

// The advance SELECTs put this text in CCFornecedor where ordinary rows carry the party's ledger
// account. The posting loop compares that column with it, so the text must stay one shared
// constant.
const QString Adiantamento = "ADIANTAMENTO";

// Anything other than CP counts as receivables here; an unexpected origin code is not rejected but
// takes the PARCELAR branch throughout.
bool ehPagar(const EstadoContabilizacao& e) { return e.origem.trimmed().toUpper() == "CP"; }

// The extra amounts of a settlement: selection column, source column, whether
// the payables side debits it, and the PARAMCONTAS suffix of account and history.
struct Acessorio {
    const char* nome;   // column of the amounts ("Desconto")
    const char* origem; // instalment column ("ValorDesconto")
    const char* conta;  // "Desconto" -> CCDescontoP / HISTDescontoP
    bool debitaPagar;   // payables debit interest, fine and addition
};
// The selection, the proration and entries 3-7 all loop over this table, and its order is the
// posting order. The formula of `pago` in `valores` names each amount by hand, so a new row here
// must be added there too or the settlement will not balance.
const Acessorio Acessorios[] = {
    {"Desconto", "ValorDesconto", "Desconto", false},
    {"Abatimento", "ValorOutroD", "Abatimento", false},
    {"Juros", "ValorJuros", "Juros", true},
    {"Multa", "ValorMulta", "Multa", true},
    {"Acrescimo", "ValorOutroC", "Acrescimo", true},
};

// The amounts of one row, prorated to the application's share.
struct ValoresLiquidacao {
    // `liquido` is the application's share of the instalment, `forn` that share less its taxes,
    // `pago` what passes through the bank after discounts and charges.
    Money liquido, forn, pago;
    // Keyed by Acessorio::nome, the same text that follows "Soma" in the selection's column names.
    QHash<QString, Money> acessorios;
    // Keyed by the tax's column name. On receivables the taxes that exist for payables only have
    // no entry, and a lookup with value() then gives zero.
    QHash<QString, Money> impostos;
};

ValoresLiquidacao valores(const db::Recordset& linha, bool pagar) {
    const QString ref = ReferenciaDocumento(linha);
    const Money parte = linha.field("SomaAplicacao").toMoney();
    const Money parcelas = linha.field("SomaParcela").toMoney();
    // The share is SomaAplicacao over SomaParcela. With 600 of an instalment of 1000, interest of
    // 50 gives 30. If two lines of 400 and 200 carry the same application, the join repeats the
    // instalment: 600 over 2000, interest 100, still 30. Amount and divisor must therefore come
    // from sums over the same join.
    auto rateado = [&](const QString& soma) { return Rateia(linha.field(soma).toMoney(), parte, parcelas, ref); };
    ValoresLiquidacao v;
    v.liquido = rateado("SomaParcela");
    RecusaNegativo(v.liquido, "Valor", ref);
    Money impostos;
    for (const Imposto& i : Impostos()) {
        // `selecaoParte` skips the same taxes with the same test, so their Soma columns do not
        // exist in a receivables row. Both tests must change together.
        if (i.soPagar && !pagar) continue;
        const Money m = rateado(QString("Soma") + i.coluna);
        RecusaNegativo(m, i.coluna, ref);
        v.impostos[i.coluna] = m;
        impostos += m;
    }
    for (const Acessorio& a : Acessorios) {
        const Money m = rateado(QString("Soma") + a.nome);
        RecusaNegativo(m, a.nome, ref);
        v.acessorios[a.nome] = m;
    }
    // Every tax is taken out here, not only those withheld at settlement. With a share of 600 and
    // taxes of 30 the party's entry is for 570.
    v.forn = v.liquido - impostos;
    // Discount and rebate lower what passes through the bank; interest, fine and addition raise
    // it. Continuing with 570, a discount of 10 and interest of 5 leave 565.
    v.pago = v.forn - v.acessorios["Desconto"] + v.acessorios["Juros"] + v.acessorios["Multa"] -
             v.acessorios["Abatimento"] + v.acessorios["Acrescimo"];
    return v;
}

// The bank and agency of the parties' advance accounts.
struct ContaAdiantamento {
    QString banco, agencia;
    // False means the company has no default advance account. That is tolerated until a row
    // actually needs it.
    bool existe = false;
};

ContaAdiantamento contaAdiantamento(const EstadoContabilizacao& e) {
    const Descricao padrao = Recolhe(ObtemContaPadrao(e.empresa, "AD"), e.avisos);
    // A failed lookup and a missing account are different outcomes: the failure stops the run
    // here, while the missing account returns an empty result below, so that a run without
    // advances can go on.
    if (!padrao)
        throw RecusaContabilizacao(
            QString::fromUtf8("Erro obtendo a Conta Bancária padrão da Empresa, contabilização não efetuada."));
    if (*padrao == SemContaPadrao) return {};
    // The default account comes as one fixed-width text: three characters of bank, then ten of
    // agency. What follows is not used, because the account number is built from each party's own
    // code.
    return {padrao->left(3), padrao->mid(3, 10), true};
}

// The exchange-variation accounts of the party: its own, or the defaults.
QString contaVariacao(const EstadoContabilizacao& e, const QString& tipo, const QString& codigo,
                      const QString& genero, const QString& padrao, const QString& referencia) {
    // A blank own account counts as none. The default parameter is demanded only in that case, so
    // a party with its own account does not depend on it.
    const QString propria = ObtemContaVariacaoCFT(tipo, codigo, genero);
    if (!propria.trimmed().isEmpty()) return Conta11(propria);
    return ExigeContaParametro(e, padrao, QString::fromUtf8("Variação Cambial"), referencia);
}

// The key of one instalment, without the company. Its values stand in the order of the
// placeholders of the final UPDATE, which binds them by position.
struct Parcela {
    QStringList chave;
    bool operator==(const Parcela&) const = default;
};
// QSet needs this beside the equality operator. Both cover the whole key, so equal keys hash
// alike.
size_t qHash(const Parcela& p, size_t seed = 0) { return qHashRange(p.chave.begin(), p.chave.end(), seed); }

// The run's window over the instalments: payments are always placed by their
// settlement date, receipts by the column the window chose.
struct JanelaLiquidacoes {
    // `atual` supplies the posting date and the upper bound, `anterior` only the lower bound. They
    // can differ when the previous window was closed by another date column than the present one.
    QString atual = "PARCELAP.RECEBIMENTO", anterior = "PARCELAP.RECEBIMENTO";
    QDateTime inicio;  // invalid: no lower bound
    db::Params params; // company, start when there is one, end
};

JanelaLiquidacoes janela(const EstadoContabilizacao& e) {
    const bool pagar = ehPagar(e);
    JanelaLiquidacoes j;
    if (!pagar) {
        // These names go into the SQL as text and cannot be bound as parameters, so the configured
        // value is passed together with the two columns that can stand there.
        const QStringList colunas = {"PARCELAR.RECEBIMENTO", "PARCELAR.MOVIMENTO"};
        j.atual = ColunaData(e.colunaAtualCR, colunas);
        j.anterior = ColunaData(e.colunaAnteriorCR, colunas);
    }
    j.inicio = InicioJanela(e, pagar ? "CP" : "CR");
    // The order is fixed by the SQL: company, lower bound, upper bound. An invalid start drops
    // both the parameter here and its condition in the queries; dropping only one would shift the
    // remaining values onto the wrong placeholders.
    j.params = {e.empresa};
    if (j.inicio.isValid()) j.params.push_back(j.inicio);
    j.params.push_back(e.fimJanela);
    return j;
}

QString chaves(const QString& a, const QString& b, bool pagar) {
    // Parcela is not part of the key because documents have no such level; joins to the
    // application table add it themselves.
    QStringList chave = {"CodigoEmp", "CodigoUnidade", "CodigoDocumento", "Serie", "Numero"};
    // A payable is identified together with its party, so equal numbers from two suppliers stay
    // separate documents.
    if (pagar)
        chave = {"CodigoEmp", "CodigoUnidade", "TipoEmpresa", "CodigoEmpresa", "CodigoDocumento", "Serie", "Numero"};
    QString s;
    // Each condition starts with AND, so the result can only follow an existing condition; the
    // subqueries open with 1 = 1 for that reason.
    for (const QString& c : chave) s += QString(" AND %1.%3 = %2.%3").arg(a, b, c);
    return s;
}

// Settled instalments of the window that the selection's joins would leave out.
QList<ParcelaRecusada> parcelasRecusadas(const EstadoContabilizacao& e) {
    const bool pagar = ehPagar(e);
    // The selection uses inner joins, which would drop an incomplete instalment without a word.
    // The queries below reuse its window and look for each missing row separately, so the reason
    // can be reported. A join added to the selection needs its counterpart here.
    const JanelaLiquidacoes j = janela(e);
    const QString doc = pagar ? "DOCUMENTOP" : "DOCUMENTOR";
    const QString apl = pagar ? "APLICACAOP" : "APLICACAOR";
    const QString par = pagar ? "PARCELAP" : "PARCELAR";
    const QString base = QString("SELECT %1 AS Recebimento, %2.CodigoUnidade AS CodigoUnidade, "
                                 "%2.CodigoDocumento AS TipoDocumento, %2.Serie AS Serie, %2.Numero AS Numero, "
                                 "%2.Parcela AS Parcela, ")
                             .arg(j.atual, par);
    // The instalments as the selection takes them, settled by a posted document.
    QString onde = QString(" WHERE %1.CodigoEmp = ? AND %1.Recebimento IS NOT NULL AND %1.Valor <> 0").arg(par);
    if (j.inicio.isValid()) onde += QString(" AND %1 > ?").arg(j.anterior);
    // An instalment settled by a document type that is not posted is no refusal: it is left out
    // here just as in the selection.
    onde += QString(" AND %1 <= ? AND EXISTS (SELECT 1 FROM DOCUMENTO WHERE DOCUMENTO.CodigoEmp = %2.CodigoEmp "
                    "AND DOCUMENTO.Codigo = %2.DoctoRecebimento AND DOCUMENTO.Contabiliza = 'S')")
                .arg(j.atual, par);
    // Reasons without details fill the three columns with blanks, so that all the queries return
    // the same columns.
    const QString semDetalhe = "' ' AS Detalhe1, ' ' AS Detalhe2, ' ' AS Detalhe3";
    const QString daAplicacao = chaves(apl, par, pagar) + QString(" AND %1.Parcela = %2.Parcela").arg(apl, par);
    const QString naConta = QString("CONTA.CodigoEmp = %1.CodigoEmp AND CONTA.CodigoBanco = %1.BancoRecebimento "
                                    "AND CONTA.CodigoAgencia = %1.AgenciaRecebimento "
                                    "AND CONTA.Codigo = %1.ContaRecebimento")
                                .arg(par);
    // For receipts the wallet's account is an alternative to the bank account. An instalment is
    // refused for lack of an account only when neither exists.
    const QString naCarteira = QString("CONTACCARTEIRA.CodigoEmp = %1.CodigoEmp AND CONTACCARTEIRA.CodigoBanco = "
                                       "%1.BancoRecebimento AND CONTACCARTEIRA.CodigoAgencia = %1.AgenciaRecebimento "
                                       "AND CONTACCARTEIRA.CodigoConta = %1.ContaRecebimento "
                                       "AND CONTACCARTEIRA.Carteira = %1.CodigoCarteira")
                                   .arg(par);
    // Receivables take the party from the document.
    const QString parte = pagar ? par : doc;
    // Each query contains `onde` once, so all of them take the same parameters in the same order.
    // PermAdiant is tested for NULL explicitly because NOT IN gives unknown for NULL and would let
    // such a category through unreported.
    QStringList partes = {
        base + QString("%1 AS Motivo, %2 FROM %3").arg(SemDocumento).arg(semDetalhe, par) + onde +
            QString(" AND NOT EXISTS (SELECT 1 FROM %1 WHERE 1 = 1%2)").arg(doc, chaves(doc, par, pagar)),
        base +
            QString("%1 AS Motivo, %2.TipoEmpresa AS Detalhe1, %2.CodigoEmpresa AS Detalhe2, ' ' AS Detalhe3 FROM ")
                .arg(SemParticipante)
                .arg(parte) +
            (pagar ? par : par + ", " + doc) + onde + (pagar ? QString() : chaves(doc, par, pagar)) +
            QString(" AND NOT EXISTS (SELECT 1 FROM SUPAEMPR WHERE SUPAEMPR.AEMPR_TIPO = %1.TipoEmpresa "
                    "AND SUPAEMPR.AEMPR_CODIGO = %1.CodigoEmpresa)")
                .arg(parte),
        base + QString("%1 AS Motivo, %2 FROM %3").arg(SemAplicacao).arg(semDetalhe, par) + onde +
            QString(" AND NOT EXISTS (SELECT 1 FROM %1 WHERE 1 = 1").arg(apl) + daAplicacao + ")",
        base +
            QString("%1 AS Motivo, %2.CodigoCategoria AS Detalhe1, %2.CodigoAplicacao AS Detalhe2, ' ' AS Detalhe3 "
                    "FROM %3, %2")
                .arg(SemCategoria)
                .arg(apl, par) +
            onde + daAplicacao +
            QString(" AND NOT EXISTS (SELECT 1 FROM CATEGORIA WHERE CATEGORIA.Codigo = %1.CodigoCategoria)").arg(apl),
        base +
            QString("%1 AS Motivo, %2.CodigoCategoria AS Detalhe1, %2.CodigoAplicacao AS Detalhe2, ' ' AS Detalhe3 "
                    "FROM %3, %2, CATEGORIA")
                .arg(CategoriaSemTipo)
                .arg(apl, par) +
            onde + daAplicacao +
            QString(" AND CATEGORIA.Codigo = %1.CodigoCategoria AND (CATEGORIA.PermAdiant IS NULL "
                    "OR CATEGORIA.PermAdiant NOT IN ('S', 'N'))")
                .arg(apl),
        base +
            QString("%1 AS Motivo, %2.BancoRecebimento AS Detalhe1, %2.AgenciaRecebimento AS Detalhe2, "
                    "%2.ContaRecebimento AS Detalhe3 FROM %2")
                .arg(SemContaBancaria)
                .arg(par) +
            onde + " AND NOT EXISTS (SELECT 1 FROM CONTA WHERE " + naConta + ")" +
            (pagar ? QString() : " AND NOT EXISTS (SELECT 1 FROM CONTACCARTEIRA WHERE " + naCarteira + ")"),
    };
    return LeParcelasRecusadas(partes, j.params, 9);
}

// 8-11: the exchange variation of a document in another currency since its
// last variation (or its issue), posted through `lanca` in the plan's currency.
void lancaVariacao(EstadoContabilizacao& e, const DocumentoDaLinha& d, const db::Recordset& linha, Money liquido,
                   const QString& data, const QString& ref,
                   const std::function<void(const QString&, QChar, Money, const QString&)>& lanca) {
    const bool pagar = ehPagar(e);
    const QString genero = pagar ? "PV" : "RV";
    QString dataEmissao = ObtemEmissaoDocumento(genero, d.unidade, d.documento, d.tipoEmpresa, d.codigoEmpresa,
                                                d.numero, d.serie);
    // A document without an issue date is valued from its due date instead.
    if (dataEmissao == SemData) dataEmissao = DataTexto(linha, "Vencimento");
    QString dataAnterior = ObtemUltimaVariacaoDocumento(genero, d.unidade, d.documento, d.tipoEmpresa,
                                                        d.codigoEmpresa, d.numero, d.serie, d.aplicacao);
    // Before the first revaluation the document still stands at its issue value, so `anterior`
    // equals `emissao` and nothing is left to reclassify.
    if (dataAnterior == SemData) dataAnterior = dataEmissao;
    if (dataEmissao.isEmpty())
        throw RecusaContabilizacao(QString::fromUtf8("Documento %1 sem data de emissão nem de vencimento, "
                                                     "contabilização não efetuada.")
                                       .arg(ref));
    // The same foreign amount is valued at three dates. Take 100 units worth 500 at issue, 520 at
    // the last revaluation and 550 at settlement: 30 is realised now and 20 moves out of the
    // unrealised account, together the full 50 since issue.
    const Money novo = ConverteParaPlano(e, d.moeda, liquido, data, ref);
    const Money anterior = ConverteParaPlano(e, d.moeda, liquido, dataAnterior, ref);
    const Money emissao = ConverteParaPlano(e, d.moeda, liquido, dataEmissao, ref);
    const QString historicoVariacao = HistoricoParametro(e, pagar ? "HISTVMAtivReal" : "HISTVMPassReal");
    if (novo != anterior) {
        const QString contaPropria = ExigeContaParticipante(
            Conta11(ObtemContaContabilCFT(d.tipoEmpresa, d.codigoEmpresa)), d.tipoEmpresa, d.codigoEmpresa, ref);
        const QString realizada = contaVariacao(e, d.tipoEmpresa, d.codigoEmpresa, pagar ? "AR" : "PR",
                                                pagar ? "CCVMAtivReal" : "CCVMPassReal", ref);
        const Money diferenca = (novo - anterior).abs();
        // Payables: a dearer currency raises the debt; receivables: the credit.
        const bool subiu = novo > anterior;
        // In that example a payable credits the party 30 and debits the realised account. The debt
        // rises from 520 to 550, the value at which the settlement clears it. A receivable posts
        // the same 30 the other way round.
        const bool parteCredito = pagar ? subiu : !subiu;
        if (parteCredito) {
            lanca(contaPropria, 'C', diferenca, historicoVariacao);
            lanca(realizada, 'D', diferenca, historicoVariacao);
        } else {
            lanca(realizada, 'C', diferenca, historicoVariacao);
            lanca(contaPropria, 'D', diferenca, historicoVariacao);
        }
        if (anterior != emissao) {
            // What the revaluations left in the unrealised account moves
            // to the realised one.
            const Money reclassifica = (anterior - emissao).abs();
            const QString aRealizar = contaVariacao(e, d.tipoEmpresa, d.codigoEmpresa, pagar ? "AAR" : "PAR",
                                                    pagar ? "CCVMAtivAReal" : "CCVMPassAReal", ref);
            // Payables below the issue value credit the realised account,
            // receivables the unrealised one; above it the other way round.
            const bool abaixo = anterior < emissao;
            // Still with 520 against 500, `abaixo` is false: a payable debits the realised account
            // 20 and credits the unrealised one, a receivable credits the realised account and
            // debits the unrealised one.
            const bool creditaRealizada = pagar ? abaixo : !abaixo;
            const QString credito = creditaRealizada ? realizada : aRealizar;
            const QString debito = creditaRealizada ? aRealizar : realizada;
            lanca(credito, 'C', reclassifica, historicoVariacao);
            lanca(debito, 'D', reclassifica, historicoVariacao);
        }
    }
}

ResultadoOrigem contabiliza(EstadoContabilizacao& e, db::Recordset& selecao, bool comImpostos) {
    // The refused instalments are gathered before any row is posted. A false answer ends the run
    // as empty, with no entry and no flag set.
    if (!ComecaSelecao(parcelasRecusadas(e), selecao)) return {true, 0};
    const bool pagar = ehPagar(e);
    const QString lado = pagar ? "P" : "R";
    const std::vector<Imposto> naBaixa = ImpostosNoMomento(e, pagar, "B");
    // Read once for the whole run, since it depends on the company and not on the row.
    const ContaAdiantamento adiantamento = contaAdiantamento(e);
    const int inicio = e.lancamentos;
    QList<Parcela> postadas;
    // An instalment split over several applications comes as several rows. The set detects the
    // repeats, and the list keeps the order in which the instalments were first met.
    QSet<Parcela> vistas;

    for (; !selecao.eof(); selecao.moveNext()) {
        const db::Recordset& linha = selecao;
        const QString ref = ReferenciaDocumento(linha);
        const ValoresLiquidacao v = valores(linha, pagar);
        const DocumentoDaLinha d(linha);
        const QString doctoRec = linha.field("DoctoRecebimento").toString();
        const QString numeroRec = linha.field("NumeroRecebimento").toString();
        const QString data = DataTexto(linha, "Recebimento");

        // The party's side: its ledger account, or on an advance the ledger
        // account of its advance bank account.
        QString contaParte = Conta11(linha.field("CCFornecedor").toString());
        if (contaParte.trimmed() == Adiantamento) {
            if (!adiantamento.existe)
                throw RecusaContabilizacao(
                    QString::fromUtf8("Conta bancária padrão de adiantamentos da empresa não cadastrada, "
                                      "adiantamento do participante %1 %2 no documento %3 não contabilizado.")
                        .arg(d.tipoEmpresa.trimmed(), d.codigoEmpresa.trimmed(), ref));
            // Each party's advance account is numbered by its type and code joined, padded to
            // twelve characters, under the company's default bank and agency.
            const QString contaAdiant = (d.tipoEmpresa + d.codigoEmpresa).leftJustified(12, ' ');
            contaParte = ExigeConta(
                Conta11(ObtemContaContabilBanco(adiantamento.banco, adiantamento.agencia, contaAdiant)),
                QString::fromUtf8("da conta de adiantamento %1/%2/%3 do participante %4 %5")
                    .arg(adiantamento.banco.trimmed(), adiantamento.agencia.trimmed(), contaAdiant.trimmed(),
                         d.tipoEmpresa.trimmed(), d.codigoEmpresa.trimmed()),
                ref);
        } else {
            // Called for its check alone: the account is already known, and the returned value is
            // not needed.
            ExigeContaParticipante(contaParte, d.tipoEmpresa, d.codigoEmpresa, ref);
        }
        const QString contaBanco =
            ExigeConta(Conta11(linha.field("CCBanco").toString()),
                       QString::fromUtf8("da conta bancária do pagamento %1/%2")
                           .arg(SemBrancosFinais(doctoRec), SemBrancosFinais(numeroRec)),
                       ref);

        // History of the settlement entries: the payment document's standard
        // history, then payment document and number.
        const QString historicoPagamento = doctoRec.leftJustified(10, ' ');
        const QString complemento = SemBrancosFinais(doctoRec) + "/" + SemBrancosFinais(numeroRec);

        // Tells which document an entry shows: the one that paid, used for the bank side, or the
        // one that was settled, used for all the others.
        enum class Doc {
            Pagamento,
            Documento
        };
        // `converte` is false for amounts already in the plan's currency; converting those again
        // would apply the rate twice.
        auto lanca = [&](const QString& conta, QChar dc, Money valor, bool converte, Doc qual,
                         const QString& origemHistorico) {
            LancamentoPendente l =
                d.lancamento(conta, dc, converte ? ConverteParaPlano(e, d.moeda, valor, data, ref) : valor, data);
            if (qual == Doc::Pagamento) {
                l.documento = doctoRec;
                l.numeroDocumento = numeroRec;
            }
            // The settled document is passed even when the entry itself shows the payment
            // document, so a bank entry can still be traced to what it settled.
            Lanca(e, linha, l, d.documento, d.serie, d.numero, origemHistorico, complemento);
        };

        // 1-2: the bank bears what moved in it, the party what was settled with it.
        if (pagar) {
            // The two entries differ by the extra amounts, which entries 3-7 make good. With the
            // figures 570 and 565, a payable credits the bank 565 and the discount 10, and debits
            // the party 570 and the interest 5: 575 on each side.
            lanca(contaBanco, 'C', v.pago, true, Doc::Pagamento, historicoPagamento);
            lanca(contaParte, 'D', v.forn, true, Doc::Documento, historicoPagamento);
        } else {
            lanca(contaParte, 'C', v.forn, true, Doc::Documento, historicoPagamento);
            lanca(contaBanco, 'D', v.pago, true, Doc::Pagamento, historicoPagamento);
        }

        // 3-7: discount, rebate, interest, fine, addition.
        for (const Acessorio& a : Acessorios) {
            const Money valor = v.acessorios.value(a.nome);
            // Negative amounts were already put through the refusal check in `valores`, so this
            // mainly leaves out zeros. The accounts of unused extras then need not be configured.
            if (valor <= Money()) continue;
            // Interest has the flag set: debit on payables, credit on receivables. Discount has it
            // clear: credit on payables, debit on receivables.
            const QChar dc = (a.debitaPagar == pagar) ? 'D' : 'C';
            // The parameter name is composed from the table and the side: interest on a payable
            // reads CCJurosP and HISTJurosP.
            const QString conta = ExigeContaParametro(e, QString("CC") + a.conta + lado, a.nome, ref);
            lanca(conta, dc, valor, true, Doc::Documento, HistoricoParametro(e, QString("HIST") + a.conta + lado));
        }

        // 8-11: exchange variation of a document in another currency.
        if (ChaveDaColuna(d.moeda, 5) != ChaveDaColuna(e.moedaPlano, 5))
            lancaVariacao(e, d, linha, v.liquido, data, ref,
                          [&](const QString& conta, QChar dc, Money valor, const QString& historico) {
                              lanca(conta, dc, valor, false, Doc::Documento, historico);
                          });

        // 12-21: the taxes withheld at settlement.
        if (comImpostos) {
            Money soma;
            // Each tax is rounded before it is added, so the party's single entry follows the
            // individual tax amounts. Two taxes of 1.004 give 2.00, whereas their raw sum of 2.008
            // would round to 2.01.
            for (const Imposto& i : naBaixa) soma += v.impostos.value(i.coluna).rounded(2);
            // Entries 1-2 left the taxes out of the party's amount. This one settles the part
            // withheld now: after 570, a further 30 completes the 600. Taxes that do not belong to
            // this moment stay out.
            if (soma > Money()) lanca(contaParte, pagar ? 'D' : 'C', soma, true, Doc::Documento, historicoPagamento);
            for (const Imposto& i : naBaixa) {
                const QString c = i.coluna;
                const Money imposto = v.impostos.value(c);
                if (imposto <= Money()) continue;
                lanca(ExigeContaParametro(e, "CC" + c + lado, c, ref), pagar ? 'C' : 'D', imposto, true,
                      Doc::Documento, HistoricoParametro(e, "HIST" + c + lado));
            }
        }

        Parcela p;
        // The values must follow the WHERE clause of the UPDATE below: unit, party for payables
        // only, document, series, number, instalment.
        p.chave = QStringList{d.unidade};
        if (pagar) p.chave << d.tipoEmpresa << d.codigoEmpresa;
        p.chave << d.documento << d.serie << d.numero << linha.field("Parcela").toString();
        if (!vistas.contains(p)) {
            vistas.insert(p);
            postadas << p;
        }
    }

    // Only the instalments that were posted are flagged, by their own keys.
    const QString sql = pagar ? "UPDATE PARCELAP SET Contabilizado = 'S' WHERE CodigoEmp = ? AND CodigoUnidade = ? "
                                "AND TipoEmpresa = ? AND CodigoEmpresa = ? AND CodigoDocumento = ? AND Serie = ? "
                                "AND Numero = ? AND Parcela = ? "
                              : "UPDATE PARCELAR SET Contabilizado = 'S' WHERE CodigoEmp = ? AND CodigoUnidade = ? "
                                "AND CodigoDocumento = ? AND Serie = ? AND Numero = ? AND Parcela = ? ";
    // Flagging waits until the whole selection has been posted. A refusal thrown in the loop
    // leaves before this point, so no instalment is flagged by a run that did not finish.
    for (const Parcela& p : postadas) {
        db::Params params = {e.empresa};
        for (const QString& c : p.chave) params.push_back(c);
        banco().execute(sql, params);
    }
    return {false, e.lancamentos - inicio};
}

// One SELECT of the settlement selection: advances or not, and for receipts the
// bank account or the wallet's account.
QString selecaoParte(bool pagar, bool adiant, bool carteira, const QString& atual,
                     const QString& anterior, bool comInicio) {
    const QString doc = pagar ? "DOCUMENTOP" : "DOCUMENTOR";
    const QString apl = pagar ? "APLICACAOP" : "APLICACAOR";
    const QString par = pagar ? "PARCELAP" : "PARCELAR";
    // Receivables take unit and party from the document; both its currency.
    const QString fonte = pagar ? par : doc;
    const QString contaBanco = carteira ? "CONTACCARTEIRA.ContaContabil" : "CONTA.ContaContabil";

    // These aliases are the names `valores` reads. The instalment's columns are repeated for every
    // application line in the group, which is harmless only because SomaParcela is repeated
    // equally and serves as the divisor.
    QString somas = QString("SUM(%1.Valor) AS SomaAplicacao, SUM(%2.Valor) AS SomaParcela").arg(apl, par);
    for (const Acessorio& a : Acessorios) somas += QString(", SUM(%1.%2) AS Soma%3").arg(par, a.origem, a.nome);
    for (const Imposto& i : Impostos()) {
        if (i.soPagar && !pagar) continue;
        somas += QString(", SUM(%1.Valor%2) AS Soma%2").arg(par, i.coluna);
    }
    // Advances carry the marker instead of the party's account. Being a literal, it needs no place
    // in the GROUP BY, which is why `grupo` leaves the account column out for them.
    const QString fornecedor = adiant ? QString("'%1'").arg(Adiantamento) : QString("SUPAEMPR.AEMPR_CONTA");
    // One row results per instalment and application. The category is not in the list, so lines of
    // one application under different categories are added together, though ordinary lines and
    // advances stay in separate SELECTs.
    const QString grupo = QString("%1.CodigoUnidade, %1.TipoEmpresa, %1.CodigoEmpresa, %2%3, %4.CodigoDocumento, "
                                  "%4.Serie, %4.Numero, %4.Parcela, %4.DoctoRecebimento, %4.NumeroRecebimento, "
                                  "%5.CodigoAplicacao, %4.Vencimento, %6, %7.Moeda")
                              .arg(fonte, adiant ? QString() : QString("SUPAEMPR.AEMPR_CONTA, "), contaBanco, par,
                                   apl, atual, doc);

    const QString juncao =
        chaves(doc, par, pagar) + chaves(apl, par, pagar) + QString(" AND %1.Parcela = %2.Parcela").arg(apl, par);

    const QString contaTabela = carteira ? "CONTACCARTEIRA" : "CONTA";
    QString sql =
        QString("SELECT %1.CodigoUnidade AS CodigoUnidade, %1.TipoEmpresa AS TipoEmpresa, "
                "%1.CodigoEmpresa AS CodigoEmpresa, %2 AS CCFornecedor, %3 AS CCBanco, "
                "%4.CodigoDocumento AS TipoDocumento, %4.Serie AS Serie, %4.Numero AS Numero, "
                "%4.Parcela AS Parcela, %4.DoctoRecebimento AS DoctoRecebimento, "
                "%4.NumeroRecebimento AS NumeroRecebimento, %5.CodigoAplicacao AS Aplicacao, "
                "%4.Vencimento AS Vencimento, %6 AS Recebimento, %7.Moeda AS Moeda, ")
            .arg(fonte, fornecedor, contaBanco, par, apl, atual, doc) +
        somas +
        QString(" FROM %1, %2, %3, SUPAEMPR, %4, DOCUMENTO, CATEGORIA WHERE %2.CodigoEmp = ?").arg(apl, par, doc, contaTabela) +
        juncao +
        QString(" AND SUPAEMPR.AEMPR_TIPO = %1.TipoEmpresa AND SUPAEMPR.AEMPR_CODIGO = %1.CodigoEmpresa").arg(pagar ? par : doc);
    if (carteira)
        sql += QString(" AND CONTACCARTEIRA.CodigoEmp = %1.CodigoEmp AND CONTACCARTEIRA.CodigoBanco = "
                       "%1.BancoRecebimento AND CONTACCARTEIRA.CodigoAgencia = %1.AgenciaRecebimento AND "
                       "CONTACCARTEIRA.CodigoConta = %1.ContaRecebimento AND CONTACCARTEIRA.Carteira = "
                       "%1.CodigoCarteira")
                   .arg(par);
    else {
        sql += QString(" AND CONTA.CodigoEmp = %1.CodigoEmp AND CONTA.CodigoBanco = %1.BancoRecebimento "
                       "AND CONTA.CodigoAgencia = %1.AgenciaRecebimento AND CONTA.Codigo = %1.ContaRecebimento")
                   .arg(par);
        // When both accounts exist, the wallet's wins. Without this exclusion the receipt would
        // appear in both SELECTs and be posted twice.
        if (!pagar)
            sql += " AND NOT EXISTS (SELECT 1 FROM CONTACCARTEIRA WHERE CONTACCARTEIRA.CodigoEmp = PARCELAR.CodigoEmp "
                   "AND CONTACCARTEIRA.CodigoBanco = PARCELAR.BancoRecebimento AND CONTACCARTEIRA.CodigoAgencia = "
                   "PARCELAR.AgenciaRecebimento AND CONTACCARTEIRA.CodigoConta = PARCELAR.ContaRecebimento AND "
                   "CONTACCARTEIRA.Carteira = PARCELAR.CodigoCarteira)";
    }
    // The test for a nonzero value also protects the proration, which divides by the sum of that
    // column. PermAdiant separates ordinary lines from advances, so no line falls into both
    // SELECTs.
    sql += QString(" AND DOCUMENTO.CodigoEmp = %1.CodigoEmp AND DOCUMENTO.Codigo = %1.DoctoRecebimento "
                   "AND DOCUMENTO.Contabiliza = 'S' AND CATEGORIA.Codigo = %2.CodigoCategoria "
                   "AND CATEGORIA.PermAdiant = '%3' AND %1.Recebimento IS NOT NULL AND %1.Valor <> 0")
               .arg(par, apl, adiant ? "S" : "N");
    // The lower bound comes before the upper one, and both after the company, matching
    // JanelaLiquidacoes::params.
    if (comInicio) sql += QString(" AND %1 > ?").arg(anterior);
    sql += QString(" AND %1 <= ? GROUP BY %2").arg(atual, grupo);
    return sql;
}

} // namespace

SelecaoContabilizacao SelecaoLiquidacoes(const EstadoContabilizacao& e) {
    const bool pagar = ehPagar(e);
    const JanelaLiquidacoes j = janela(e);
    QStringList partes;
    db::Params p;
    // Payables need two SELECTs, ordinary and advance; receipts need four, since each also splits
    // into bank and wallet account.
    for (bool adiant : {false, true}) {
        for (bool carteira : pagar ? QList<bool>{false} : QList<bool>{false, true}) {
            partes << selecaoParte(pagar, adiant, carteira, j.atual, j.anterior, j.inicio.isValid());
            // Placeholders are positional, so every SELECT brings its own copy of the parameters:
            // receipts with a start date bind 4 times 3, twelve values in all.
            p.insert(p.end(), j.params.begin(), j.params.end());
        }
    }
    // The ORDER BY covers the whole union and therefore uses the aliases. Rows come by date and
    // document, and the rows of one instalment follow each other.
    const QString sql = partes.join(" UNION ALL ") +
                        " ORDER BY Recebimento, CodigoUnidade, TipoEmpresa, CodigoEmpresa, TipoDocumento, Serie, "
                        "Numero, Parcela, Aplicacao, CCFornecedor";
    return {sql, p};
}

// `comImpostos` governs only the withheld-tax entries. The others balance without them, because
// the party's amount already excludes the taxes.
ResultadoOrigem ContabilizaLiquidacoes(EstadoContabilizacao& e, db::Recordset& selecao, bool comImpostos) {
    return contabiliza(e, selecao, comImpostos);
}

} // namespace zeko::accounting
