/*
 * Keeps a batch's header row in LOTECONTABIL: it checks what was typed, proposes a code, then
 * inserts, changes or deletes the batch. The checks share one contract: they clear the message
 * first, and a refusal is an empty optional with the message filled. The writes each open their
 * own transaction and commit only on success, so every other answer leaves by a return before the
 * commit. Races between stations are settled by the write itself, through the duplicate key or the
 * affected row count, and a later read only tells which refusal to answer.
 */
#include "accounting/batches/CabecalhoLote.h"

#include "accounting/common/ChaveLote.h"
#include "accounting/common/GravaLote.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <QRegularExpression>

namespace zeko::accounting {

// A namespace-level const is private to its source file by default; the extern declaration in the
// header is what lets other files link to this one.
const QString MsgCodigosLoteEsgotados =
    QString::fromUtf8("Não há mais códigos de lote disponíveis neste plano (9999999999), verifique.");

namespace {

QString usuario() { return PreencheChave(sessao().UsuarioMatricula, 15); }

// Seconds are dropped from the server's clock: 14:37:52 is stored as 14:37:00.
QDateTime agoraMinuto() {
    const QDateTime t = ObtemDataHoraServidor();
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), 0));
}

long conta(const QString& sql, const db::Params& p) {
    db::Recordset rs = banco().snapshot(sql, p);
    return rs.eof() ? 0 : long(rs.field(0).toInt());
}

// Callers append "AND ..." straight after this text, so ChaveLote has to end in a blank. Its
// parameters are bound in the order company, plan, batch.
const QString DoLote = QString("WHERE ") + ChaveLote;

} // namespace

// The current plan only has to exist. Another plan must also appear in CONTAEQUIVALENTE as a
// target of the current one. Inside the subquery the unqualified CodigoEmp is CONTAEQUIVALENTE's
// own column, which is why the outer one is written PLANO.CodigoEmp.
std::optional<PlanoLote> VerificaPlanoLote(const QString& empresa, const QString& planoAtual, const QString& plano,
                                           QString& mensagem) {
    mensagem.clear();
    if (plano.trimmed().isEmpty()) {
        mensagem = QString::fromUtf8("Código inválido, não pode estar em branco.");
        return std::nullopt;
    }
    // The key form is used for the comparison, for the query and as the returned code, so callers
    // should go on with the returned code rather than the typed text.
    const QString p = ChaveDaColuna(SemAspas(plano), 3);
    db::Recordset rs =
        p == PreencheChave(planoAtual, 3)
            ? banco().snapshot("SELECT Descricao, Moeda FROM PLANO WHERE CodigoEmp = ? AND CodigoPlano = ? ",
                               {empresa, p})
            : banco().snapshot("SELECT Descricao, Moeda FROM PLANO WHERE CodigoEmp = ? AND CodigoPlano = ? "
                               "AND EXISTS (SELECT CodigoPlanoEqu FROM CONTAEQUIVALENTE "
                               "WHERE PLANO.CodigoEmp = CodigoEmp AND PLANO.CodigoPlano = CodigoPlanoEQU "
                               "AND CodigoPlanoOri = ?) ",
                               {empresa, p, PreencheChave(planoAtual, 3)});
    if (rs.eof()) {
        mensagem = QString::fromUtf8("Plano de Contas não cadastrado ou Inativo. Verifique e corrija.");
        return std::nullopt;
    }
    return PlanoLote{p, SemBrancosFinais(rs.field(0).toString()), SemBrancosFinais(rs.field(1).toString())};
}

// Nothing is reserved here: two stations can be given the same code, and IncluiLote's duplicate
// key decides between them. Gaps are not reused, since only the greatest code counts. Descending
// text order equals numeric order because the codes compared all have ten digits.
std::optional<QString> ProximoCodigoLote(const QString& empresa, const QString& plano) {
    // Walked from the greatest code down, the first all-digit one answers: the
    // embedded database reads no further (a snapshot read every batch of the plan).
    db::Cursor rs = banco().cursor(
        "SELECT CODIGOLote FROM LOTECONTABIL WHERE CODIGOEMP = ? AND CODIGOPlano = ? "
        "AND CODIGOLote >= '0000000001' AND CODIGOLote <= '9999999999' AND RTRIM(CODIGOLote) NOT LIKE '% %' "
        "AND " +
            TamanhoSql("RTRIM(CODIGOLote)") + " = 10 ORDER BY CODIGOLote DESC",
        {empresa, plano});
    for (; !rs.eof(); rs.moveNext()) {
        const QString codigo = rs.field(0).toString().trimmed();
        // The SQL range compares text, so a code such as 12A4567890 can pass it; the digit test
        // skips it and the walk goes on to the next lower code.
        if (codigo.size() != 10 || SoDigitos(codigo) != codigo || codigo == "0000000000") continue;
        // Tested before adding one, because 10000000000 would have eleven digits. Otherwise
        // 0000000041 gives 0000000042.
        if (codigo == "9999999999") return std::nullopt;
        return QString::number(codigo.toLongLong() + 1).rightJustified(10, '0');
    }
    return QString("0000000001");
}

std::optional<int> LeLinhasDeclaradas(const QString& texto, QString& mensagem) {
    mensagem.clear();
    static const QRegularExpression inteiro("^-?\\d+$");
    const QString t = SemAspas(texto).trimmed();
    // Five positions as the column takes them; a longer count is refused, never cut.
    const QString n = t.size() <= 5 ? ("00000" + t).right(5) : t;
    // Padding comes first, so "12" is read as "00012" and an empty text as "00000", a count of
    // zero. A short negative such as "-5" becomes "000-5" and fails here as not numeric, while
    // "-1234" matches and is refused below by its sign.
    if (!inteiro.match(n).hasMatch()) {
        mensagem = QString::fromUtf8("Número de linhas inválido, informação deverá ser númerica.");
        return std::nullopt;
    }
    // A run of digits too long for 64 bits matches the pattern but fails the conversion, so it
    // gets the range message.
    bool cabe = false;
    const qint64 v = n.toLongLong(&cabe);
    if (!cabe || v < 0 || v > MaximoLinhasLote) {
        mensagem = QString::fromUtf8("Número de linhas inválido, verifique e corrija.");
        return std::nullopt;
    }
    return int(v);
}

std::optional<Money> LeValorDeclarado(const QString& texto, QString& mensagem) {
    mensagem.clear();
    if (texto.trimmed().isEmpty()) return Money();
    std::optional<Money> v;
    try {
        v = TextoParaValor(texto);
    } catch (const std::exception&) {
    }
    // An exception from the conversion leaves v empty, so both kinds of unreadable text end in the
    // same message.
    if (!v) {
        mensagem = QString::fromUtf8("Valor inválido, informação deverá ser númerica.");
        return std::nullopt;
    }
    // 10.005 differs from its rounding to cents and is refused; the greatest value accepted is
    // 9999999999999.99.
    if (v->isNegative() || v->rounded(2) != *v || *v >= Money::fromInteger(10000000000000LL)) {
        mensagem = QString::fromUtf8("Valor inválido, verifique e corrija.");
        return std::nullopt;
    }
    return v;
}

std::optional<CabecalhoLote> LeCabecalhoLote(const ContextoLote& lote) {
    db::Recordset rs = banco().snapshot("SELECT * FROM LOTECONTABIL " + DoLote, lote.chave());
    if (rs.eof()) return std::nullopt;
    CabecalhoLote c;
    c.plano = lote.plano;
    c.lote = lote.lote;
    c.descricao = SemBrancosFinais(rs["Descricao"].toString());
    c.linhas = int(rs["QTDELINHAS"].toInt());
    c.valor = rs["Valor"].toMoney();
    c.processado = rs["Processado"].toString().trimmed();
    return c;
}

QString MensagemCodigoEmUso(const QString& proximoCodigo) {
    QString m = QString::fromUtf8("Lote já cadastrado por outro usuário, verifique e corrija.");
    if (!proximoCodigo.isEmpty()) m += "\r\n" + QString::fromUtf8("Próximo código disponível: ") + proximoCodigo;
    return m;
}

// The insert is itself the test for a taken code; a read beforehand would leave a gap for another
// station. Unwinding destroys the transaction before the handler runs, so the next code is looked
// up outside it. If the codes are exhausted, proximoCodigo comes back empty and
// MensagemCodigoEmUso leaves out its second line.
ResultadoCabecalho IncluiLote(const codigo::Empresa& empresa, const CabecalhoLote& c, QString* proximoCodigo) {
    try {
        db::Transaction t(banco());
        InsereCabecalhoLote(banco(), {.lote = {empresa, c.plano, c.lote},
                                      .descricao = ChaveDaColuna(SemAspas(c.descricao), 50),
                                      .linhas = c.linhas,
                                      .valor = c.valor,
                                      .rateio = false,
                                      .encerramentoAnual = false,
                                      .cadastro = agoraMinuto(),
                                      .usuario = codigo::Usuario(sessao().UsuarioMatricula)});
        t.commit();
        return ResultadoCabecalho::Gravado;
    } catch (const db::DbError& e) {
        // Only a duplicate key is an expected outcome; other database errors go on to the caller.
        if (e.number() != db::ErrDuplicateKey) throw;
    }
    if (proximoCodigo) *proximoCodigo = ProximoCodigoLote(empresa.texto(), c.plano.texto()).value_or(QString());
    return ResultadoCabecalho::CodigoEmUso;
}

// The open state is tested in the UPDATE's own condition, so no effectuation can slip in between a
// check and the write. When no row changes, reading the header back separates a batch that is no
// longer open from one that is gone.
ResultadoCabecalho AlteraLote(const codigo::Empresa& empresa, const CabecalhoLote& c) {
    const ContextoLote lote{empresa, c.plano, c.lote};
    db::Transaction t(banco());
    const long n = banco().execute(
        "UPDATE LOTECONTABIL SET DESCRICAO = ?, QTDELINHAS = ?, VALOR = ?, MATRMOV = ?, ULTATUAL = ? " + DoLote +
            "AND PROCESSADO = 'N' ",
        {PreencheChave(SemAspas(c.descricao), 50), c.linhas, c.valor, usuario(), agoraMinuto(), empresa, c.plano,
         c.lote});
    if (n == 1) {
        t.commit();
        return ResultadoCabecalho::Gravado;
    }
    return LeCabecalhoLote(lote) ? ResultadoCabecalho::LoteEfetivado : ResultadoCabecalho::LoteInexistente;
}

// The deletion below neither asks this nor answers RegistradoDiario, so the caller must ask before
// calling exclui.
bool ExclusaoLote::registradoEmDiario(const ContextoLote& l) {
    return conta("SELECT COUNT(*) AS NUMEROLANC FROM DIARIO " + DoLote, l.chave()) != 0;
}

long ExclusaoLote::importacoes(const ContextoLote& l) {
    return conta("SELECT COUNT(*) AS NUMEROLANC FROM LOTEIMPORTADO " + DoLote, l.chave());
}

QString ExclusaoLote::confirmacao(long importacoes) {
    if (importacoes == 0)
        return QString::fromUtf8("Atenção! As exclusões efetuadas não poderão ser desfeitas .") + "\n\r" +
               QString::fromUtf8("Confirma exclusão ?");
    return QString::fromUtf8("Atenção! As exclusões efetuadas não poderão ser desfeitas.") + "\n\r" +
           QString::fromUtf8("Este Lote foi gerado atraves de importação de lançamentos.") + "\n\r" +
           QString::fromUtf8("Confirma exclusão ?");
}

ComAvisos<ExclusaoLote::Resultado> ExclusaoLote::exclui(const ContextoLote& l, const QString& descricao,
                                                        const QString& linhas, const QString& valor) {
    db::Transaction t(banco());
    // The header first, as every writer of the batch's lines takes it (their
    // stamp): a line written meanwhile waits here instead of meeting this
    // deletion in the middle of its lines.
    TravaCabecalhoLote(l);
    // Counted before the links are deleted, because the same number later decides whether a log
    // row is required.
    const long n = importacoes(l);
    if (n > 0) {
        // The pending entries the batch took become pending again (only those of its plan still marked taken).
        banco().execute("UPDATE CTBALCON SET FLAG_CONT_LOTE = ' ' WHERE PLANO_CONTAS = ? AND FLAG_CONT_LOTE = 'C' "
                        "AND EXISTS (SELECT 1 FROM LOTEIMPORTADO I WHERE I.CODIGOEMP = ? AND I.CODIGOPLANO = ? "
                        "AND I.CODIGOLOTE = ? AND I.CTBCODIGOEMP = CTBALCON.CODIGOEMP "
                        "AND I.CTBCODIGOUNIDADE = CTBALCON.CODIGOUNIDADE "
                        "AND I.NRO_LANC_CONTABIL = CTBALCON.NRO_LANC_CONTABIL)",
                        {l.plano.texto() + "  ", l.empresa, l.plano, l.lote});
        // The links go only after the update above, whose EXISTS finds the pending entries through
        // them.
        banco().execute("DELETE FROM LOTEIMPORTADO " + DoLote, l.chave());
    }
    banco().execute("DELETE FROM LOTEHISTORICO " + DoLote, l.chave());
    {
        // The header goes in this transaction too, or nothing does: its mark of
        // line writes need not move for each line.
        db::GatilhosDesligados semGatilhos(banco());
        banco().execute("DELETE FROM LOTEDETALHE " + DoLote, l.chave());
    }
    Avisos avisos;
    // Effectuated meanwhile by another station: its lines are in the balances, so it stays.
    if (banco().execute("DELETE FROM LOTECONTABIL " + DoLote + "AND (PROCESSADO IS NULL OR PROCESSADO <> 'S') ",
                        l.chave()) != 1)
        return LeCabecalhoLote(l) ? Resultado::LoteEfetivado : Resultado::LoteInexistente;
    // The log row is proved by counting the company's type 4 rows before and after: with 7 before,
    // anything but 8 after abandons the deletion. The warnings are returned either way.
    if (n > 0) {
        const QString log = "SELECT COUNT(*) FROM LOGCONTABIL WHERE CodigoEmp = ? AND TipoOperacao = '4' ";
        const long antes = conta(log, {sessao().EmpresaCodigo});
        avisos = GravaLogContabil("4", "EXCLUSAO DE PLANO/LOTE " + l.plano.texto() + "/" + l.lote.texto(),
                                  "LOTE IMP. " + descricao.trimmed() + " Linhas: " + linhas + " Valor: " + valor);
        // The log routine answers its own failure; without its row nothing is deleted.
        if (conta(log, {sessao().EmpresaCodigo}) != antes + 1) return {Resultado::LogNaoGravado, std::move(avisos)};
    }
    t.commit();
    return {Resultado::Excluido, std::move(avisos)};
}

} // namespace zeko::accounting
