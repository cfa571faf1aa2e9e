/*
 * Checks the fields of an entry line against the batch and its registers before the line is
 * written; nothing is stored here. Each field method puts its text into column form inside the
 * shared CamposLancamento, fills in descriptions and returns a refusal or no value, while notices
 * from lookups gather in the same object's avisos. VerificacaoLancamento::valida runs them all in
 * an order that matters: the account sets which of unit, centre and application are required, and
 * the application check needs the unit and reference date already settled. Only after it returns
 * an empty list should paraGravar be used.
 */
#include "accounting/batches/ValidaLancamento.h"

#include "accounting/batches/HistoricoLinha.h"
#include "accounting/common/ContaLancavel.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "platform/db/Database.h"
#include "common/Recolhe.h"

namespace zeko::accounting {

namespace {

const QString MsgLoteEfetivado = QString::fromUtf8("Lote Efetivado, verifique e corrija.");
const QString MsgDataBranco = QString::fromUtf8("Data inválida, não pode estar em branco");
const QString MsgDataFormato = QString::fromUtf8("Data inválida, formato incorreto");

RecusaLancamento recusa(CampoLancamento campo, const char* mensagem) {
    return {campo, QString::fromUtf8(mensagem)};
}

// A code typed into a fixed-width column: apostrophes blanked, blank-padded;
// a longer text stays whole so that its lookup finds nothing.
QString codigo(const QString& t, int largura) { return ChaveDaColuna(SemAspas(t), largura); }

bool branco(const QString& t) { return t.trimmed().isEmpty(); }

// An account code as the line fields take it: ten digits (a reduced code six),
// not all zeros.
bool codigoContaValido(const QString& t, int tamanho = 10) {
    const QString s = t.trimmed();
    // Comparing with the digits alone refuses inner blanks and punctuation. "0000000001" passes
    // and "0000000000" fails on the last test.
    return s.size() == tamanho && SoDigitos(s) == s && s != QString(tamanho, '0');
}

// An account of the plan by its code or by its reduced code.
ContaLancavel leConta(const ContextoLote& l, const QString& codigo, bool reduzido = false) {
    return LeContaLancavel(banco(), l.empresa.texto(), l.plano.texto(), codigo,
                           reduzido ? CodigoConta::Reduzido : CodigoConta::Completo);
}

// "DDMMYYYY" (or "DDMMYY") -> the date; refusals for blank and bad dates.
Recusa leData(QString& texto, CampoLancamento campo, QDate& data) {
    // Separators are dropped first, so "01/02/2024" and "01022024" are the same entry.
    QString t = SoDigitos(texto);
    if (t.isEmpty()) return RecusaLancamento{campo, MsgDataBranco};
    ExpandeAnoData(t);
    // A length other than eight, or a day such as 31022024 that does not exist, ends as an invalid
    // date. The caller's text is replaced only on success, so a refused entry stays as typed.
    data = t.size() == 8 ? QDate::fromString(t, "ddMMyyyy") : QDate();
    if (!data.isValid()) return RecusaLancamento{campo, MsgDataFormato};
    texto = t;
    return std::nullopt;
}

QString descricao(const Descricao& d) { return d ? SemBrancosFinais(*d) : QString(); }

} // namespace

// Relies on the forms valida leaves behind: dates as eight digits and the amount in valorLido. A
// date in another form would become an invalid QDate without any error.
LinhaLote CamposLancamento::paraGravar() const {
    LinhaLote l;
    l.linha = linha;
    l.conta = conta;
    l.documento = documento;
    l.numero = numero;
    l.unidade = unidade;
    l.centro = centro;
    l.aplicacao = aplicacao;
    l.sinal = sinal;
    l.dataLancamento = QDate::fromString(dataLancamento, "ddMMyyyy");
    l.dataReferencia = QDate::fromString(dataReferencia, "ddMMyyyy");
    l.valor = valorLido;
    return l;
}

QString PerguntaClassificacao(const QString& conta) {
    return QString::fromUtf8("Combinação Unidade, Centro Contábil e Aplicação") + "\n\r" +
           QString::fromUtf8("não existem para a conta '") + conta + "'." + "\n\r" +
           QString::fromUtf8("Permitir lançamento ? ");
}

Recusa VerificacaoLancamento::linha(CamposLancamento& c) const {
    QString t = c.linha;
    t = TrocaPontuacaoPorBrancos(t).trimmed();
    const bool valido = !t.isEmpty() && t.size() <= 5 && SoDigitos(t) == t && t.toInt() > 0;
    if (!valido) {
        const std::optional<QString> proxima = ProximaLinhaLote(lote_);
        c.linhaExiste = false;
        if (!proxima)
            return RecusaLancamento{CampoLancamento::Linha, MsgLimiteLinhas};
        c.linha = *proxima;
        return std::nullopt;
    }
    c.linha = t.rightJustified(5, '0');
    // Existence is only recorded, since a change needs a stored number and an insert a free one;
    // valida decides which applies.
    c.linhaExiste = !banco()
                         .snapshot("SELECT LINHALOTE FROM LOTEDETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                   "AND CODIGOLOTE = ? AND LINHALOTE = ? ",
                                   {lote_.empresa, lote_.plano, lote_.lote, c.linha})
                         .eof();
    return std::nullopt;
}

Recusa VerificacaoLancamento::dataLancamento(CamposLancamento& c) const {
    QDate d;
    if (Recusa r = leData(c.dataLancamento, CampoLancamento::DataLancamento, d)) return r;
    // The two limits differ at their edge: a date equal to the first is accepted, one equal to the
    // import closing date is refused. This is an early answer for the window;
    // PeriodoRecusadoNaGravacao reads the period again inside the write's transaction.
    if (d < Recolhe(ObtemMesAtualContabil(lote_.empresa.texto()), c.avisos).date() ||
        d <= Recolhe(ObtemFechamentoImportacao(lote_.empresa.texto()), c.avisos).date())
        return RecusaLancamento{CampoLancamento::DataLancamento, MsgPeriodoFechado};
    if (Recolhe(VerificaMesLote(lote_, Periodo(d)), c.avisos))
        return recusa(CampoLancamento::DataLancamento,
                      "Data informada diverge no mês/ano do lote, verifique e corrija.");
    return std::nullopt;
}

Recusa VerificacaoLancamento::dataReferencia(CamposLancamento& c) const {
    // Only the form is checked, with no closed period or batch month. The parsed date is
    // discarded; what counts is the eight-digit text left in the field, which the application
    // check parses again.
    QDate d;
    return leData(c.dataReferencia, CampoLancamento::DataReferencia, d);
}

Recusa VerificacaoLancamento::conta(CamposLancamento& c) const {
    ContaLancavel a;
    // Both ways of typing the account meet after the lookup, where the full code found replaces
    // c.conta, so later checks and the write need not know which one was used.
    if (reduzido()) {
        c.descricaoConta.clear();
        if (!codigoContaValido(c.contaReduzida, 6))
            return recusa(CampoLancamento::Conta,
                          "Código inválido, não pode estar em branco, deve ser numérico e ter 6 posições.");
        c.contaReduzida = codigo(c.contaReduzida.trimmed(), 6);
        a = leConta(lote_, c.contaReduzida, true);
    } else {
        if (!codigoContaValido(c.conta))
            return recusa(CampoLancamento::Conta,
                          "Código inválido, não pode estar em branco, deve ser numérico e ter 10 posições.");
        c.conta = codigo(c.conta.trimmed(), 10);
        a = leConta(lote_, c.conta);
    }
    if (!a.achou())
        return recusa(CampoLancamento::Conta, "Conta Contábil não cadastrada ou esta inativa. Verifique e corrija.");
    if (!a.lancavel()) return recusa(CampoLancamento::Conta, "Grau da Conta é inválido. Verifique e corrija.");
    c.conta = a.conta;
    c.descricaoConta = a.descricao;
    // The account's own sign only fills a blank field; a typed sign is kept. If the account has
    // neither C nor D the field stays blank and valida refuses it later.
    if (branco(c.sinal) && (a.sinal == "C" || a.sinal == "D")) c.sinal = a.sinal;
    // A refused account returns before this point and leaves the previous account's requirements
    // in place, which is why valida stops at once on such a refusal.
    c.exigeAplicacao = a.exigeAplicacao;
    c.exigeCCusto = a.exigeCCusto;
    return std::nullopt;
}

Recusa VerificacaoLancamento::unidade(CamposLancamento& c) const {
    c.descricaoUnidade.clear();
    if (branco(c.unidade)) {
        if (c.exigeCCusto) return recusa(CampoLancamento::Unidade, "Conta Contábil exige Unidade. Verifique e corrija");
        // No unit is held as eight blanks, the full width of the column, and not as an empty text.
        c.unidade = QString(8, ' ');
        return std::nullopt;
    }
    c.unidade = codigo(c.unidade, 8);
    switch (Recolhe(ExisteUnidade(lote_.empresa.texto(), c.unidade), c.avisos)) {
    case Resposta::Sim: break;
    case Resposta::Nao: return recusa(CampoLancamento::Unidade, "Unidade não cadastrada. Verifique e corrija.");
    // A failed lookup refuses the field too, but without a text of its own, so that it is not
    // reported as an unregistered unit.
    case Resposta::Falha: return RecusaLancamento{CampoLancamento::Unidade, {}};
    }
    c.descricaoUnidade = descricao(Recolhe(ObtemDescricaoUnidade(lote_.empresa.texto(), c.unidade, "E"), c.avisos));
    return std::nullopt;
}

Recusa VerificacaoLancamento::aplicacao(CamposLancamento& c) const {
    c.descricaoAplicacao.clear();
    if (branco(c.aplicacao)) {
        if (c.exigeAplicacao)
            return recusa(CampoLancamento::Aplicacao, "Conta Contábil exige Aplicação. Verifique e corrija");
        c.aplicacao = QString(15, ' ');
        return std::nullopt;
    }
    // The permission depends on the unit, so c.unidade must already be in its padded or blank form
    // here.
    c.aplicacao = codigo(c.aplicacao, 15);
    // Allowed in accounting for the company and, when one is typed, the unit.
    if (!AplicacaoPermitida(c.aplicacao, lote_.empresa.texto(), {c.unidade, UsoAplicacao::Contabilidade}))
        return recusa(CampoLancamento::Aplicacao, "Aplicação não cadastrada ou sem permissão. Verifique e corrija");
    c.descricaoAplicacao = descricao(Recolhe(ObtemDescricaoAplicacao(c.aplicacao, "N"), c.avisos));
    const std::optional<EncerramentoAplicacao> encerramento = Recolhe(LeEncerramentoAplicacao(c.aplicacao), c.avisos);
    // If the closing data could not be read the application is refused, not taken as open.
    if (!encerramento) return RecusaLancamento{CampoLancamento::Aplicacao, {}};
    // The closing is judged on the reference date, not the entry date, and needs it as eight
    // digits.
    const QString r = encerramento->recusaNoDia(QDate::fromString(c.dataReferencia, "ddMMyyyy"));
    if (!r.isEmpty()) return RecusaLancamento{CampoLancamento::Aplicacao, r};
    return std::nullopt;
}

Recusa VerificacaoLancamento::centro(CamposLancamento& c) const {
    // By reduced code a refused centre leaves the name shown before.
    if (!reduzido()) c.descricaoCentro.clear();
    // A centre is looked up under its unit, so without a unit it is dropped: a typed "100" becomes
    // ten blanks, unless the account requires a centre.
    if (branco(c.centro) || branco(c.unidade)) {
        if (c.exigeCCusto)
            return recusa(CampoLancamento::Centro, "Conta Contábil exige Centro Contábil. Verifique e corrija");
        c.descricaoCentro.clear();
        c.centro = QString(10, ' ');
        return std::nullopt;
    }
    c.centro = codigo(c.centro, 10);
    db::Recordset rs = banco().snapshot("SELECT Descricao FROM CENTRODECUSTO WHERE CODIGOEMP = ? "
                                        "AND CODIGOUNIDADE = ? AND CODIGOCENTRO = ? ",
                                        {lote_.empresa, c.unidade, c.centro});
    if (rs.eof()) return recusa(CampoLancamento::Centro, "Centro Contábil não cadastrado. Verifique e corrija.");
    c.descricaoCentro = SemBrancosFinais(rs.field(0).toString());
    return std::nullopt;
}

// Only a blank or unregistered document is refused. An unsuitable sign or type adds a notice and
// lets the document through.
ResultadoDocumento VerificacaoLancamento::documento(CamposLancamento& c, bool linhaNova) const {
    ResultadoDocumento r;
    c.descricaoDocumento.clear();
    if (branco(c.documento)) {
        r.recusa = recusa(CampoLancamento::Documento, "Documento inválido. Verifique e corrija.");
        return r;
    }
    c.documento = codigo(c.documento, 10);
    db::Recordset rs = banco().snapshot(
        "SELECT Nome, Sinal, Tipo, Codigohist FROM DOCUMENTO WHERE CODIGOEMP = ? AND CODIGO = ? ",
        {lote_.empresa, c.documento});
    if (rs.eof()) {
        r.recusa = recusa(CampoLancamento::Documento, "Documento não cadastrado. Verifique e corrija.");
        return r;
    }
    if (rs["Sinal"].toString().trimmed() == "3")
        r.avisos << QString::fromUtf8("Sinal do Documento não define movimentações.");
    const QString tipo = rs["Tipo"].toString().trimmed();
    if (tipo != "1" && tipo != "5") r.avisos << QString::fromUtf8("Tipo do Documento específico para Registros.");
    // The document's standard history is offered only for a new line, so that editing a stored
    // line does not bring a replacement for its text.
    if (linhaNova) r.codigoHistorico = rs["Codigohist"].toString();
    c.descricaoDocumento = SemBrancosFinais(rs["Nome"].toString());
    return r;
}

// A blank or malformed code means that no counterpart is wanted: the field is cleared and nothing
// is refused. Only a well-formed code that is not found, or whose account takes no entries, is
// refused. The request flag is raised last, so each refusal leaves it false.
Recusa VerificacaoLancamento::contraPartida(CamposLancamento& c) const {
    c.contraPartidaPedida = false;
    c.descricaoContraPartida.clear();
    if (reduzido()) {
        c.contraPartida.clear();
        if (!codigoContaValido(c.contraPartidaReduzida, 6)) {
            c.contraPartidaReduzida.clear();
            return std::nullopt;
        }
        c.contraPartidaReduzida = codigo(c.contraPartidaReduzida.trimmed(), 6);
        const ContaLancavel a = leConta(lote_, c.contraPartidaReduzida, true);
        if (!a.achou())
            return recusa(CampoLancamento::ContraPartida,
                          "Conta para contrapartida não cadastrada ou esta inativa. Verifique e corrija.");
        if (!a.lancavel())
            return recusa(CampoLancamento::ContraPartida,
                          "Grau da Conta para contrapartida é inválido. Verifique e corrija.");
        c.contraPartida = a.conta;
        c.descricaoContraPartida = a.descricao;
        c.contraPartidaPedida = true;
        return std::nullopt;
    }
    if (!codigoContaValido(c.contraPartida)) {
        c.contraPartida.clear();
        return std::nullopt;
    }
    c.contraPartida = codigo(c.contraPartida.trimmed(), 10);
    const ContaLancavel a = leConta(lote_, c.contraPartida);
    if (!a.achou())
        return recusa(CampoLancamento::ContraPartida,
                      "Conta Contábil para contrapartida não cadastrada ou esta inativa. Verifique e corrija.");
    c.descricaoContraPartida = a.descricao;
    if (!a.lancavel())
        return recusa(CampoLancamento::ContraPartida,
                      "Grau da Conta para contrapartida é inválido. Verifique e corrija.");
    c.contraPartidaPedida = true;
    return std::nullopt;
}

std::optional<QString> VerificacaoLancamento::historicoPadrao(const QString& texto, Recusa& r) const {
    // Clearing the refusal first lets the caller tell two empty answers apart: with no refusal the
    // text is not a code, with one the code is not registered. A typed "7" is looked up as "007".
    r.reset();
    const QString t = texto.trimmed();
    if (t.isEmpty() || SoDigitos(t) != t || t.toInt() <= 0) return std::nullopt;
    const QString cod = ("000" + t).right(3);
    db::Recordset rs = banco().snapshot("SELECT Nome FROM HISTORICO WHERE CODIGOEMP = ? AND CODIGO = ? ",
                                        {lote_.empresa, cod});
    if (rs.eof()) {
        r = recusa(CampoLancamento::Nenhum, "Código de Histórico não cadastrado");
        return std::nullopt;
    }
    return SemBrancosFinais(rs.field(0).toString());
}

// Refusals on the batch, line, account and counterpart are gathered so that several can be shown
// together, though a refused account ends the check at once. From the dates onward the first
// refusal ends it. The fields are rewritten along the way, so even a refused call can leave them
// in column form.
QList<RecusaLancamento> VerificacaoLancamento::valida(CamposLancamento& c, const Pergunta& pergunta,
                                                      bool inclusao, const QString& linhaLivre) const {
    QList<RecusaLancamento> r;
    c.numero = codigo(c.numero, 10);
    c.documento = codigo(c.documento, 10);
    // A blank amount becomes zero and is then refused by the amount check with its message.
    if (branco(c.valor)) c.valor = "0";

    if (Recolhe(VerificaLoteEfetivado(lote_), c.avisos))
        r << RecusaLancamento{CampoLancamento::Nenhum, MsgLoteEfetivado};
    // On an insert, a stored number has two causes. If it differs from linhaLivre it was typed,
    // and is reported as registered. If it equals linhaLivre another station took it: with 00005
    // proposed and since stored, the next free number, say 00006, goes into the field. The call is
    // still refused, so the user sees the new number before trying again.
    if (Recusa x = linha(c)) r << *x;
    else if (inclusao && c.linhaExiste && c.linha != linhaLivre)
        r << RecusaLancamento{CampoLancamento::Linha, MsgLinhaCadastrada};
    else if (inclusao && c.linhaExiste) {
        const std::optional<QString> proxima = ProximaLinhaLote(lote_);
        r << RecusaLancamento{CampoLancamento::Linha, MensagemLinhaEmUso(proxima.value_or(QString()))};
        if (proxima) {
            c.linha = *proxima;
            c.linhaExiste = false;
        }
    }
    if (Recusa x = conta(c)) {
        r << *x;
        return r;
    }
    // A counterpart is created only along with a new line; for a stored one the request is
    // dropped, whatever the field holds.
    if (!c.linhaExiste) {
        if (Recusa x = contraPartida(c)) r << *x;
    } else {
        c.contraPartidaPedida = false;
    }
    if (!r.isEmpty()) return r;

    // The order is a dependency: the reference date and unit come before the application, and the
    // unit before the centre.
    for (auto verifica : {&VerificacaoLancamento::dataLancamento, &VerificacaoLancamento::dataReferencia,
                          &VerificacaoLancamento::unidade, &VerificacaoLancamento::aplicacao,
                          &VerificacaoLancamento::centro}) {
        if (Recusa x = (this->*verifica)(c)) {
            r << *x;
            return r;
        }
    }

    if (branco(c.documento)) {
        r << recusa(CampoLancamento::Documento, "Documento inválido, não pode ser brancos");
        return r;
    }
    // A code the field refuses at Enter is refused here too, with its message:
    // the line is never stored with a document that is not registered.
    if (Recusa x = documento(c, false).recusa) {
        r << *x;
        return r;
    }

    // A zero, negative or unreadable amount, or one with fractions of a cent
    // or wider than its column, is refused: never stored as another amount.
    std::optional<Money> valor;
    // A text that cannot be converted leaves the amount without a value, and so gets the same
    // refusal as a zero.
    try {
        valor = TextoParaValor(c.valor);
    } catch (const std::exception&) {
    }
    // Rounding to two places must change nothing, so 10.005 is refused. The upper limit is
    // exclusive: 9,999,999,999,999.99 is the largest amount accepted.
    if (!valor || *valor <= Money() || valor->rounded(2) != *valor ||
        *valor >= Money::fromInteger(10000000000000LL)) {
        r << recusa(CampoLancamento::Valor, "Valor de lançamento inválido");
        return r;
    }
    c.valorLido = *valor;
    c.valor = valor->toBr(2, false);

    // The sign may come from the user or from the account check; a lower-case "d" is accepted as
    // "D".
    c.sinal = SemAspas(c.sinal).toUpper();
    if (c.sinal != "D" && c.sinal != "C") {
        r << recusa(CampoLancamento::Sinal, "Sinal inválido, deve ser D ou C");
        return r;
    }

    // This must be decided before the cleaning below overwrites the text, because by reduced code
    // the raw text is tested and only a wholly empty one is refused. Otherwise a history that is
    // blank after cleaning is refused.
    const bool semHistorico = reduzido() ? c.historico.isEmpty() : branco(LimpaHistorico(c.historico));
    c.historico = LimpaHistorico(c.historico);
    if (semHistorico) {
        r << recusa(CampoLancamento::Historico, "Lançamento deve ter Histórico");
        return r;
    }

    // The question comes last, once all codes are settled and nothing else is refused, and only
    // for an account that requires an application or centre and has no such combination. A yes
    // adds no refusal and lets the line through. A no refuses it without a text, since the user
    // has just answered.
    if ((c.exigeAplicacao || c.exigeCCusto) &&
        !Recolhe(ExisteClassificacaoConta(lote_.empresa.texto(), lote_.plano.texto(), c.conta, c.unidade, c.centro, c.aplicacao),
                 c.avisos) &&
        !pergunta(PerguntaClassificacao(c.conta)))
        r << RecusaLancamento{CampoLancamento::Unidade, {}};
    return r;
}

} // namespace zeko::accounting
