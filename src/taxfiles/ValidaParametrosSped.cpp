/*
 * Checks what the user typed in the accounting book window, one step per call. ConfereSped takes
 * the typed values and a step, runs that step's branch and either leaves early with `ok` still
 * false or falls out of the switch, where `ok` becomes true. The period functions keep no state
 * and show nothing: they return a refusal text, empty when there is nothing to refuse, so
 * ConfereSped and FaltasPeriodoSped share the same rules. What a step reads on the way, such as
 * the plan's description, the NIRE or the opening term's number, travels back in the result.
 */
#include "taxfiles/ValidaParametrosSped.h"

#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Formatacao.h"
#include "common/PastaPadrao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"
#include "taxfiles/CamposSped.h"
#include "taxfiles/Ecd.h"
#include "common/MostraErro.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace zeko::taxfiles {

namespace {

// Gives the object name of the widget a step belongs to; ConfereSped looks it up under the window
// to know where the focus goes. The names must match the widgets' object names exactly, accents
// included, or findChild returns null.
const char* campoDo(PassoSped p) {
    switch (p) {
    case PassoSped::Plano: return "txtCódigoPlano";
    case PassoSped::Inicial: return "txtInicial";
    case PassoSped::Final: return "txtFinal";
    case PassoSped::PlanoRef: return "txtPlanoRef";
    case PassoSped::Finalidade: return "OptFinalidade(0)";
    case PassoSped::Recibo: return "txtReciboRetifica";
    case PassoSped::ValidadeCrc: return "txtDataValCRC";
    case PassoSped::Auditor: return "txtCGCCPF";
    case PassoSped::Arquivo: return "txtArqLog";
    case PassoSped::NovoNire: return "txtNovoNIRE";
    case PassoSped::AuditorNome: return "txtAuditorNome";
    case PassoSped::TermoSubst: return "txtMotivoSubst";
    }
    return "";
}

// Yields 11 characters whatever the table holds: no row and a null NIRE both give eleven zeros,
// which the Finalidade step reads as a company without NIRE.
QString nireDaEmpresa(db::Database& b, const QString& empresa) {
    db::Cursor c = b.cursor("SELECT NIRE FROM PARAMCONTABIL WHERE CODIGOEMP = ?", {empresa});
    if (!c.next()) return "00000000000";
    // Zeros are put in front and the last 11 characters kept: "1234" becomes "000000000001234",
    // then "00000001234".
    return ("00000000000" + (c.field(0).isNull() ? QString() : c.field(0).toString().trimmed())).right(11);
}

// A date field: blank, invalid or in the future refused with its messages.
bool confereData(const QString& digitos, const QString& vazio, QWidget* campo) {
    // The order matters: the blank test gives its own message, and only a valid date is compared
    // with today. Today is the server's date, so a wrong clock on the workstation does not change
    // the answer.
    if (digitos.trimmed().isEmpty()) return ui::Aviso(vazio, campo);
    const QDate d = ui::LeDataDigitada(digitos);
    if (!d.isValid()) return ui::Aviso(u("Data inválida. Verifique e corrija."), campo);
    if (d > ObtemDataHoraServidor().date()) return ui::Aviso(u("Data não pode ser a futuro. Verifique e corrija."), campo);
    return true;
}

} // namespace

// Returns nothing for an invalid date, so the caller has to check validity by itself. For
// 27/02/2023 without a special situation the text names 28/02/2023; with situation 1 to 4 in a
// layout that has them, the 27th is accepted.
QString FimDeMesSped(const QDate& fim, int situacaoEspecial, bool comSituacoes) {
    if (!fim.isValid() || fim.day() == fim.daysInMonth() || (comSituacoes && situacaoEspecial >= 1 && situacaoEspecial <= 4))
        return {};
    // The day is built from the month's own length, so February of a leap year gives 29.
    const QString dia = QDate(fim.year(), fim.month(), fim.daysInMonth()).toString("dd/MM/yyyy");
    // Layout 1 writes no special situation: a book ended by one goes in a later layout.
    if (!comSituacoes)
        return u("Data final deverá ser o último dia do mês (%1): este leiaute não tem situação especial; em cisão, "
                 "fusão, incorporação ou extinção gere o arquivo num leiaute a partir do 2. Verifique e corrija.")
            .arg(dia);
    return u("Data final deverá ser o último dia do mês (%1), exceto em situação especial de cisão, fusão, "
             "incorporação ou extinção. Verifique e corrija.")
        .arg(dia);
}

// Mirror of FimDeMesSped for the first day, but here the situations that allow another day run
// from 1 to 3, not to 4. An invalid date again returns nothing.
QString InicioDeMesSped(const QDate& inicio, int situacaoInicio, bool comSituacoes) {
    if (!inicio.isValid() || inicio.day() == 1 || (comSituacoes && situacaoInicio >= 1 && situacaoInicio <= 3)) return {};
    const QString dia = QDate(inicio.year(), inicio.month(), 1).toString("dd/MM/yyyy");
    if (!comSituacoes)
        return u("Data inicial deverá ser o primeiro dia do mês (%1): este leiaute não tem situação no início do "
                 "período; em abertura, cisão, fusão, incorporação ou início de obrigatoriedade gere o arquivo num "
                 "leiaute a partir do 2. Verifique e corrija.")
            .arg(dia);
    return u("Data inicial deverá ser o primeiro dia do mês (%1), exceto em situação no início do período de "
             "abertura, cisão, fusão, incorporação ou início de obrigatoriedade. Verifique e corrija.")
        .arg(dia);
}

// Compares only the years, and only when both dates are valid: 01/12/2022 to 31/01/2023 is refused
// with "2022 a 2023".
QString MesmoAnoSped(const QDate& inicio, const QDate& fim) {
    if (!inicio.isValid() || !fim.isValid() || inicio.year() == fim.year()) return {};
    return u("Data inicial e data final deverão ser do mesmo ano: o arquivo é de um só ano-calendário (%1 a %2). "
             "Verifique e corrija.")
        .arg(inicio.year())
        .arg(fim.year());
}

// Gathers the refusals instead of stopping at the first, and shows no message. Since the three
// functions ignore invalid dates, an empty list does not prove that the dates are valid.
QStringList FaltasPeriodoSped(const QDate& inicio, const QDate& fim, int situacaoInicio, int situacaoEspecial,
                              bool comSituacoes) {
    QStringList faltas;
    for (const QString& f : {InicioDeMesSped(inicio, situacaoInicio, comSituacoes),
                             FimDeMesSped(fim, situacaoEspecial, comSituacoes), MesmoAnoSped(inicio, fim)})
        if (!f.isEmpty()) faltas << f;
    return faltas;
}

// "12345" gives "123" and "1" gives "1" followed by two blanks. The padding is why the query on
// PLANO trims both sides before comparing.
QString PlanoSped(const QString& texto) { return SemAspas(texto).left(3).leftJustified(3); }

// The kind of auditor chosen sets the expected length. Both the Auditor and the AuditorNome steps
// go through here, so they judge the same text.
QString DocumentoAuditor(const EntradaSped& e) {
    return DocumentoDigitado(SemAspas(e.auditorDocumento), e.auditorJuridica ? 14 : 11);
}

// Works on text alone, without window or database. On refusal `valor` carries the text as typed;
// on success it carries the 11 digits, so "123" comes back as "00000000123".
NovoNireSped ConfereNovoNire(int finalidade, const QString& texto, const QString& nireAtual) {
    const QString zeros = "00000000000";
    // Only finality 3 changes the NIRE; for the others the typed text is not even looked at.
    if (finalidade != 3) return {zeros, {}};
    const QString t = SemAspas(texto).trimmed();
    // The length is tested before the zeros are added, because keeping the last 11 characters
    // would otherwise cut a longer number silently.
    if (t.isEmpty() || t.size() > 11 || !SoNumeros(t)) return {texto, u("NIRE inválido, registro deverá ser númerico")};
    const QString valor = (zeros + t).right(11);
    // Both numbers are brought to 11 digits before they are compared, so a current "123" and a
    // typed "00000000123" count as the same number and are refused.
    if (valor == zeros || valor == (zeros + nireAtual.trimmed()).right(11))
        return {texto, u("NIRE inválido a opção requer o novo número, verifique e corrija")};
    return {valor, {}};
}

// Refusals use the comma operator: the message is shown first, then `r` is returned with `ok`
// still false. Values already put in `r` go back even on a refusal, so a caller must look at `ok`
// before using them.
ConferenciaSped ConfereSped(const EntradaSped& e, PassoSped passo, const QString& empresa, QWidget* janela) {
    ConferenciaSped r;
    // Without a window there is no field to focus, and the messages get a null widget.
    QWidget* campo = janela ? janela->findChild<QWidget*>(u(campoDo(passo))) : nullptr;
    // The session's database is dereferenced for all steps, including those that query nothing, so
    // a session with its database set is a precondition of the whole function.
    db::Database& b = *sessao().BancoDados;
    switch (passo) {
    case PassoSped::Plano: {
        if (e.plano.trimmed().isEmpty())
            return ui::Aviso(u("Plano de Contas inválido. Corrija e tente novamente."), campo), r;
        db::Cursor c = b.cursor("SELECT DESCRICAO FROM PLANO WHERE CODIGOEMP = ? AND RTRIM(CODIGOPLANO) = RTRIM(?)",
                                {empresa, PlanoSped(e.plano)});
        if (!c.next()) return ui::Aviso(u("Plano de Contas não cadastrado, verifique e corrija"), campo), r;
        // A null description becomes an empty string that is not null, which keeps "read but
        // blank" apart from "not read".
        r.descricaoPlano = c.field(0).isNull() ? QString("") : c.field(0).toString();
        r.nire = nireDaEmpresa(b, empresa);
        break;
    }
    case PassoSped::Inicial:
        // The validity check comes first because InicioDeMesSped is silent about an invalid date.
        if (!confereData(e.inicial, u("Informe a data inicial dos lançamentos."), campo)) return r;
        if (const QString mes = e.fimDeMes ? InicioDeMesSped(ui::LeDataDigitada(e.inicial), e.situacaoInicio,
                                                             e.comSituacoes)
                                           : QString();
            !mes.isEmpty())
            return ui::Aviso(mes, campo), r;
        break;
    // This step depends on the start date and the plan as well as on the end date, since it
    // searches for entries and for the term by the whole period. It therefore checks the start
    // again instead of relying on the Inicial step having run.
    case PassoSped::Final: {
        if (!confereData(e.final, u("Informe a data final dos lançamentos."), campo)) return r;
        // The start passes its own check first, with its messages; the focus stays here.
        if (!confereData(e.inicial, u("Informe a data inicial dos lançamentos."), campo)) return r;
        // Both texts have passed confereData by now, so the comparisons and queries below work
        // with valid dates. A period of a single day is accepted, as only a start after the end is
        // refused.
        const QDate ini = ui::LeDataDigitada(e.inicial), fim = ui::LeDataDigitada(e.final);
        if (ini > fim) return ui::Aviso(u("Data inicial não pode ser maior a final. Verifique e corrija."), campo), r;
        if (e.fimDeMes) {
            // The start typed and left without Enter is refused here, at its own field.
            if (const QString mes = InicioDeMesSped(ini, e.situacaoInicio, e.comSituacoes); !mes.isEmpty())
                return ui::Aviso(mes, janela ? janela->findChild<QWidget*>("txtInicial") : nullptr), r;
            // Start, end and year are tested in the same order as in FaltasPeriodoSped, but here
            // the first refusal ends the step.
            if (const QString mes = FimDeMesSped(fim, e.situacaoEspecial, e.comSituacoes); !mes.isEmpty())
                return ui::Aviso(mes, campo), r;
            if (const QString ano = MesmoAnoSped(ini, fim); !ano.isEmpty()) return ui::Aviso(ano, campo), r;
        }
        // A book carries the lines of effectuated batches only: a period whose
        // batches are all open has nothing to write.
        if (!TemLancamentosSped(b, empresa, PlanoSped(e.plano), ini, fim, e.soEfetivados))
            return ui::Aviso(u(MsgSemLancamentosSped), campo), r;
        // Without the term lookup the step succeeds here, leaving `numeroTermo` and `hashTermo`
        // null.
        if (!e.comTermo) break;
        // The term must match the period's two dates exactly; one that merely covers the period is
        // not found. If several match, only the one with the lowest NUMERO in the query's order is
        // read.
        db::Cursor t = b.cursor("SELECT NUMERO, AUTENTICADO, ENVIADOSPED, NOMEARQUIVO FROM TERMOABERTURA WHERE "
                                "CODIGOEMP = ? AND "
                                "TIPOARQUIVO = ? AND INICIO = ? AND TERMINO = ? ORDER BY NUMERO",
                                {empresa, QString::number(e.livro), ini, fim});
        if (!t.next())
            return ui::Aviso(u("Não existe Termo de Abertura cadastrado para o período informado. Verifique e corrija."),
                             campo),
                   r;
        // Set before the two tests below, so the hash also reaches the caller when the term turns
        // out to be authenticated or the user declines to generate again.
        r.hashTermo = SemBrancosFinais(t.field(3).isNull() ? QString("") : t.field(3).toString());
        if (t.field(1).toString().trimmed() == "S")
            return ui::Aviso(u("Termo de Abertura já foi autenticado para o período informado. Verifique e corrija."),
                             campo),
                   r;
        // A file already sent is no error, only a question: an answer other than Yes leaves with
        // `ok` false, and `numeroTermo` is not filled.
        if (t.field(2).toString().trimmed() == "S" &&
            ui::msgBox(u("Arquivo já foi gerado para o período informado.\nDeseja regerar o arquivo? "),
                       ui::MsgButtons::YesNo, ui::MsgIcon::Question, u("ATENÇÃO!!!"), 2) != ui::MsgResult::Yes)
            return r;
        r.numeroTermo = t.field(0).toString().trimmed();
        break;
    }
    case PassoSped::PlanoRef:
        // The index -1, nothing chosen, falls below the range and is refused with the same message
        // as one above 10.
        if (e.planoRef < 0 || e.planoRef > 10)
            return ui::Aviso(u("Plano de Contas referêncial inválido, verifique e corrija"), campo), r;
        break;
    case PassoSped::Finalidade:
        // Finalities 1 and 3 need a registered NIRE. It is read again from the database, not taken
        // from the typed values, so this step does not depend on Plano having run.
        if ((e.finalidade == 1 || e.finalidade == 3) && nireDaEmpresa(b, empresa) == "00000000000")
            return ui::Aviso(u("Opção só é permitida para empresa com NIRE"), campo), r;
        break;
    case PassoSped::Recibo:
        // Finality 0 may leave the receipt blank, but the length limit below applies to it too.
        if (e.finalidade != 0 && e.hash.trimmed().isEmpty())
            return ui::Aviso(u("Número do Recibo da Escrituração inválido, deverá ser informado"), campo), r;
        // The book's field takes 41 characters; a longer hash (the term's) is not cut.
        if (SemBrancosFinais(e.hash).size() > 41)
            return ui::Aviso(u("Número do Recibo da Escrituração inválido, deverá ter até 41 caracteres"), campo), r;
        break;
    case PassoSped::ValidadeCrc:
        // confereData does not fit here: it would refuse a future date, and a validity date
        // normally lies in the future.
        if (e.validadeCrc.trimmed().isEmpty() || !ui::LeDataDigitada(e.validadeCrc).isValid())
            return ui::Aviso(u("Data de validade inválida. Verifique e corrija."), campo), r;
        break;
    case PassoSped::Auditor: {
        const QString d = DocumentoAuditor(e);
        // A document made only of zeros counts as not given and passes. Whether it may be missing
        // is decided in AuditorNome, which knows if an auditor was named.
        if (d == QString(d.size(), '0')) break;
        // The CPF branch tests length and digits before ValidaCPF because DocumentoAuditor leaves
        // a text that is too long uncut.
        if (e.auditorJuridica ? !CnpjConfere(d) : (d.size() != 11 || !SoNumeros(d) || !ValidaCPF(d)))
            return ui::Aviso(e.auditorJuridica ? u("CNPJ inválido") : u("CPF inválido"), campo), r;
        break;
    }
    case PassoSped::AuditorNome: {
        // An auditor given by any of its fields is named and identified.
        if (e.auditorNome.trimmed().isEmpty() && e.auditorRegistro.trimmed().isEmpty()) break;
        // Reached when at least one of name and registration is filled, so a missing name means
        // that only the registration was typed.
        if (e.auditorNome.trimmed().isEmpty())
            return ui::Aviso(u("Nome do auditor independente deverá ser informado."), campo), r;
        const QString d = DocumentoAuditor(e);
        // Only layouts that identify the auditor by document demand it, and the focus goes to the
        // document's field instead of the name's.
        if (e.auditorComDocumento && d == QString(d.size(), '0'))
            return ui::Aviso(u("CPF/CNPJ do auditor independente deverá ser informado."),
                             janela ? janela->findChild<QWidget*>("txtCGCCPF") : nullptr),
                   r;
        break;
    }
    case PassoSped::TermoSubst: {
        // Finality 0 has neither reason nor verification term, so nothing below applies to it.
        if (e.finalidade == 0) break;
        if (e.comMotivo && !MotivosSubstituicaoEcd().contains(e.motivo.trimmed()))
            return ui::Aviso(u("Motivo da substituição inválido, informe 001 a 005 ou 099."), campo), r;
        try {
            // Called only for its refusal: the result is dropped, and an ErroRegistro becomes a
            // message at the RTF file's field.
            TermoVerificacaoRtf(e.termoRtf);
        } catch (const ErroRegistro& erro) {
            return ui::Aviso(erro.texto(), janela ? janela->findChild<QWidget*>("txtArqRTF") : nullptr), r;
        }
        break;
    }
    case PassoSped::NovoNire: {
        // `e.nire` is the current number as the window holds it; it is not read from the database
        // here.
        const NovoNireSped n = ConfereNovoNire(e.finalidade, e.novoNire, e.nire);
        if (!n.mensagem.isEmpty()) return ui::Aviso(n.mensagem, campo), r;
        r.novoNire = n.valor;
        break;
    }
    case PassoSped::Arquivo: {
        // With the separators turned into "/", the test for a trailing slash also recognises a
        // Windows path that ends in a backslash, which names a folder and no file.
        const QString caminho = QDir::fromNativeSeparators(e.arquivo);
        const QString pasta = QFileInfo(caminho).absolutePath();
        if (caminho.isEmpty() || caminho.endsWith('/') || !ExisteCaminho(pasta)) {
            ui::msgBox(u("Diretório ou Arquivo inválido"));
            return r;
        }
        if (ui::NomeArquivoComCuringa(caminho)) return ui::Aviso(ui::TextoNomeArquivoComCuringa(caminho), campo), r;
        // Only a folder that exists becomes the user's next proposal.
        Mostrado(GravaPastaPadrao(sessao().UsuarioMatricula, "ARQFISSPR ", QDir::toNativeSeparators(pasta)));
        break;
    }
    }
    // Reached only by a `break`; the refusals above have all returned before it.
    r.ok = true;
    return r;
}

} // namespace zeko::taxfiles
