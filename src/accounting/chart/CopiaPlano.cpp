/*
 * Copies the accounts of one plan into another inside a single transaction, then, on request, its
 * apportionment rules and its equivalences. CopiaPlano checks the request and runs the three steps
 * in that order, because rules and equivalences name accounts that copiaContas has to put in place
 * first. Accounts go row by row, since each reduced code depends on those already given out, and
 * ReduzidosDestino carries that state from one row to the next. The other two steps are plain SQL
 * over whole sets. A refusal is thrown as RecusaCopiaPlano and leaves before the commit.
 */
#include "accounting/chart/CopiaPlano.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"

#include <map>

namespace zeko::accounting {

namespace {

// The highest number that fits the six digits escolhe pads to; one more would need a seventh.
const int MaiorReduzido = 999999;

// The destination plan's reduced codes, kept as the copy changes them: the
// code a copied account takes is chosen against what the plan holds by then.
class ReduzidosDestino {
public:
    // Loads the whole destination plan once, so the choice of a code needs no query per account.
    // An account without a reduced code enters contas_ but not donos_: it exists, yet holds no
    // code.
    ReduzidosDestino(const QString& empresa, const QString& plano) {
        db::Recordset rs = banco().snapshot(
            "SELECT CODIGOCONTA, CODIGOREDUZIDO FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ?",
            {empresa, plano});
        for (; !rs.eof(); rs.moveNext()) {
            // Keys are kept without trailing blanks, and the other methods strip theirs too, so
            // "11   " and "11" are the same account.
            const QString conta = SemBrancosFinais(rs["CODIGOCONTA"].toString());
            const QString reduzido = rs["CODIGOREDUZIDO"].toString().trimmed();
            contas_[conta] = reduzido;
            if (!reduzido.isEmpty()) donos_[reduzido] = conta;
        }
    }

    // True also for an account whose reduced code is blank, as the lookup goes by account and not
    // by code.
    bool existe(const QString& conta) const { return contas_.count(SemBrancosFinais(conta)) > 0; }

    // The origin's code when no other account holds it, else the highest
    // numeric code plus one ("000001" in a plan without any).
    QString escolhe(const QString& conta, const QString& reduzidoOrigem) const {
        const QString r = reduzidoOrigem.trimmed();
        const auto dono = donos_.find(r);
        // An account may keep a code it already holds itself. With "000007" held by account 11,
        // account 11 gets "000007" again, while account 12 falls through to a new number. A blank
        // origin code falls through as well.
        if (!r.isEmpty() && (dono == donos_.end() || dono->second == SemBrancosFinais(conta))) return r;
        qint64 maior = 0;
        // The whole map is walked because its keys sort as text, where "99" comes after "000100";
        // the last key need not be the highest number. Codes that are not numbers are passed over.
        for (const auto& [codigo, contaDona] : donos_) {
            bool ok = false;
            const qint64 n = codigo.toLongLong(&ok);
            if (ok && n > maior) maior = n;
        }
        if (maior >= MaiorReduzido)
            throw RecusaCopiaPlano(QString::fromUtf8(
                "Códigos reduzidos esgotados no Plano de Contas destino, a copia não foi efetuada."));
        // A highest code of 120 gives "000121"; with no numeric code the highest stays 0 and the
        // result is "000001".
        return QString::number(maior + 1).rightJustified(6, '0');
    }

    // Must follow each write of an account, so both maps match the table before the next choice.
    void atribui(const QString& conta, const QString& reduzido) {
        const QString c = SemBrancosFinais(conta);
        const auto antes = contas_.find(c);
        // The old code is released before the new one is entered, which lets a later account take
        // it. In the reverse order, an account keeping its code would lose its own entry in
        // donos_.
        if (antes != contas_.end() && !antes->second.isEmpty()) donos_.erase(antes->second);
        contas_[c] = reduzido;
        donos_[reduzido] = c;
    }

private:
    std::map<QString, QString> contas_; // account -> reduced code
    std::map<QString, QString> donos_;  // reduced code -> account
};

// Looks at PLANO only, so a plan that has no accounts yet still counts as existing.
bool planoExiste(const QString& empresa, const QString& plano) {
    return !banco().snapshot("SELECT 1 FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ?", {empresa, plano}).eof();
}

// For each origin account in code order: decide whether it is written, choose its reduced code,
// write it, then record the code in destino.
void copiaContas(const CopiaDePlano& c) {
    ReduzidosDestino destino(c.empresaDestino, c.planoDestino);
    db::Recordset rs = banco().snapshot(
        "SELECT CODIGOCONTA, DESCRICAO, SINAL, GRAU, PADMONETARIO, ENCERRAMENTO, CODIGOREDUZIDO, RESULTADO, "
        "INCIDEIRRF, EXIGEAPLICACAO, EXIGECCUSTO, CONTARESULTADO, INATIVA, GRUPO, CODIGOALTERNA, DATAATUAL, "
        "CODIGOMATRICULA FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
        "ORDER BY CODIGOEMP, CODIGOPLANO, CODIGOCONTA",
        {c.empresaOrigem, c.planoOrigem});
    // Holds rs by reference and so reads the row the loop stands on; it has to be called before
    // moveNext.
    auto v = [&rs](const char* coluna) { return db::Param::fromVariant(rs[coluna].raw()); };
    for (; !rs.eof(); rs.moveNext()) {
        const QString conta = rs["CODIGOCONTA"].toString();
        const bool existe = destino.existe(conta);
        // Without atualiza an existing account is left whole, its reduced code included, and that
        // code stays taken for the accounts that follow.
        if (existe && !c.atualiza) continue;
        // The choice also applies to updates. If the origin's code is "000007", another
        // destination account holds it and the highest is 120, the updated account moves to
        // "000121" whatever code it had.
        const QString reduzido = destino.escolhe(conta, rs["CODIGOREDUZIDO"].toString());
        if (!existe) {
            banco().execute(
                "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, SINAL, GRAU, PADMONETARIO, "
                "ENCERRAMENTO, CODIGOREDUZIDO, RESULTADO, INCIDEIRRF, EXIGEAPLICACAO, EXIGECCUSTO, CONTARESULTADO, "
                "INATIVA, GRUPO, CODIGOALTERNA, DATAATUAL, CODIGOMATRICULA) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {c.empresaDestino, c.planoDestino, conta, v("DESCRICAO"), v("SINAL"), v("GRAU"), v("PADMONETARIO"),
                 v("ENCERRAMENTO"), reduzido, v("RESULTADO"), v("INCIDEIRRF"), v("EXIGEAPLICACAO"),
                 v("EXIGECCUSTO"), v("CONTARESULTADO"), v("INATIVA"), v("GRUPO"), v("CODIGOALTERNA"),
                 v("DATAATUAL"), v("CODIGOMATRICULA")});
        } else {
            // The values follow the order of the placeholders: the SET columns first, then the
            // destination key. The key columns themselves are not changed.
            banco().execute(
                "UPDATE PLANODETALHE SET DESCRICAO = ?, SINAL = ?, GRAU = ?, PADMONETARIO = ?, ENCERRAMENTO = ?, "
                "CODIGOREDUZIDO = ?, RESULTADO = ?, INCIDEIRRF = ?, EXIGEAPLICACAO = ?, EXIGECCUSTO = ?, "
                "CONTARESULTADO = ?, INATIVA = ?, GRUPO = ?, CODIGOALTERNA = ?, DATAATUAL = ?, CODIGOMATRICULA = ? "
                "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTA = ?",
                {v("DESCRICAO"), v("SINAL"), v("GRAU"), v("PADMONETARIO"), v("ENCERRAMENTO"), reduzido,
                 v("RESULTADO"), v("INCIDEIRRF"), v("EXIGEAPLICACAO"), v("EXIGECCUSTO"), v("CONTARESULTADO"),
                 v("INATIVA"), v("GRUPO"), v("CODIGOALTERNA"), v("DATAATUAL"), v("CODIGOMATRICULA"),
                 c.empresaDestino, c.planoDestino, conta});
        }
        // Without this, two origin accounts that both need a new number would get the same one.
        destino.atribui(conta, reduzido);
    }
}

// Set-based: each apportioned account of the origin loses every destination
// rule and gets the origin's; the units, centres and histories the rules name
// are added where the destination company lacks them (existing ones stay).
void copiaRateios(const CopiaDePlano& c) {
    const QString ori = c.empresaOrigem, pOri = c.planoOrigem, des = c.empresaDestino, pDes = c.planoDestino;
    // Takes two parameters, origin company and plan, at each place it is inserted. The text ends
    // inside the WHERE, so callers can add conditions before closing the parenthesis themselves.
    const QString regrasOrigem = "SELECT %1 FROM CONTARATEIO R WHERE R.CODIGOEMP = ? AND R.CODIGOPLANO = ?";
    // Has to run before the rules are inserted, or it would delete the copied ones. Accounts
    // without rules in the origin are not touched: if the destination has rules for 11 and 12 and
    // the origin only for 11, those of 12 stay.
    banco().execute("DELETE FROM CONTARATEIO WHERE CODIGOEMP = ? AND CODIGOPLANO = ? AND CODIGOCONTAORI IN (" +
                        regrasOrigem.arg("R.CODIGOCONTAORI") + ")",
                    {des, pDes, ori, pOri});
    // No column list is given for Unidade, so values land by position and the SELECT must follow
    // the table's column order. Rules with a blank unit bring none.
    banco().execute(
        "INSERT INTO Unidade SELECT ?, Codigo, Nome, NomeAbrev, Endereco, Bairro, Cidade, Estado, CEP, Telefone1, "
        "Telefone2, Ramal1, Ramal2, Fax1, Fax2, RamalFax1, RamalFax2, CGC, IES, InscMuni, RespEst, RespBan, "
        "RegEspTrib, Simples, IncCult, Email, CodigoLY FROM Unidade U WHERE U.CodigoEmp = ? "
        "AND U.Codigo IN (" +
            regrasOrigem.arg("R.CODIGOUNIDADE") + " AND R.CODIGOUNIDADE <> ' ') "
                                                  "AND NOT EXISTS (SELECT 1 FROM Unidade D WHERE D.CodigoEmp = ? AND D.Codigo = U.Codigo)",
        {des, ori, ori, pOri, des});
    // A centre is matched by unit and code together, so the same centre code under two units is
    // two centres, each added only if a rule names that pair.
    banco().execute(
        "INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCentro, Descricao) "
        "SELECT ?, C.CodigoUnidade, C.CodigoCentro, C.Descricao FROM CENTRODECUSTO C WHERE C.CodigoEmp = ? "
        "AND EXISTS (" +
            regrasOrigem.arg("1") + " AND R.CODIGOCENTRO <> ' ' AND R.CODIGOUNIDADE = C.CodigoUnidade "
                                    "AND R.CODIGOCENTRO = C.CodigoCentro) "
                                    "AND NOT EXISTS (SELECT 1 FROM CENTRODECUSTO D WHERE D.CodigoEmp = ? AND D.CodigoUnidade = C.CodigoUnidade "
                                    "AND D.CodigoCentro = C.CodigoCentro)",
        {des, ori, ori, pOri, des});
    // Rules with history '000' bring no row here, though the rule itself is still copied with that
    // value.
    banco().execute(
        "INSERT INTO HISTORICO (CodigoEmp, Codigo, Nome) SELECT ?, H.Codigo, H.Nome FROM HISTORICO H "
        "WHERE H.CodigoEmp = ? AND H.Codigo IN (" +
            regrasOrigem.arg("R.CODIGOHISTORICO") +
            " AND R.CODIGOHISTORICO <> '000') "
            "AND NOT EXISTS (SELECT 1 FROM HISTORICO D WHERE D.CodigoEmp = ? AND D.Codigo = H.Codigo)",
        {des, ori, ori, pOri, des});
    // Needs no test for existing rules, as the DELETE above cleared these accounts. The date and
    // user come from the request, not from the origin's rows.
    banco().execute(
        "INSERT INTO CONTARATEIO (CODIGOEMP, CODIGOPLANO, CODIGOCONTAORI, APLICACAOORI, CODIGOCONTARAT, CODIGOUNIDADE, "
        "APLICACAO, CODIGOCENTRO, CODIGOHISTORICO, PERCRATEIO, DATAATUAL, CODIGOMATRICULA) "
        "SELECT ?, ?, R.CODIGOCONTAORI, R.APLICACAOORI, R.CODIGOCONTARAT, R.CODIGOUNIDADE, R.APLICACAO, "
        "R.CODIGOCENTRO, R.CODIGOHISTORICO, R.PERCRATEIO, ?, ? FROM CONTARATEIO R "
        "WHERE R.CODIGOEMP = ? AND R.CODIGOPLANO = ?",
        {des, pDes, c.dia, c.usuario, ori, pOri});
}

// The origin plan's equivalences whose equivalent account exists under the
// same plan code in the destination company, unless already there.
void copiaEquivalencias(const CopiaDePlano& c) {
    // An equivalence to account 11 of plan 002 is copied only if the destination company has 11 in
    // its own plan 002. One already there keeps its observation. The destination company appears
    // three times among the parameters: for the new row, for the account test and for the
    // duplicate test.
    banco().execute(
        "INSERT INTO CONTAEQUIVALENTE (CODIGOEMP, CODIGOPLANOORI, CODIGOCONTAORI, CODIGOPLANOEQU, CODIGOCONTAEQU, "
        "OBSERVACAO) SELECT ?, ?, E.CODIGOCONTAORI, E.CODIGOPLANOEQU, E.CODIGOCONTAEQU, E.OBSERVACAO "
        "FROM CONTAEQUIVALENTE E WHERE E.CODIGOEMP = ? AND E.CODIGOPLANOORI = ? "
        "AND EXISTS (SELECT 1 FROM PLANODETALHE P WHERE P.CODIGOEMP = ? AND P.CODIGOPLANO = E.CODIGOPLANOEQU "
        "AND P.CODIGOCONTA = E.CODIGOCONTAEQU) "
        "AND NOT EXISTS (SELECT 1 FROM CONTAEQUIVALENTE D WHERE D.CODIGOEMP = ? AND D.CODIGOPLANOORI = ? "
        "AND D.CODIGOCONTAORI = E.CODIGOCONTAORI AND D.CODIGOPLANOEQU = E.CODIGOPLANOEQU "
        "AND D.CODIGOCONTAEQU = E.CODIGOCONTAEQU)",
        {c.empresaDestino, c.planoDestino, c.empresaOrigem, c.planoOrigem, c.empresaDestino, c.empresaDestino,
         c.planoDestino});
}

} // namespace

// The user code is padded with blanks to 15 characters before it is compared with MATRICULA. A
// missing company and a missing permission both give false, which is why the caller's message
// names both.
bool EmpresaPermitida(const QString& empresa, const QString& usuario) {
    return !banco()
                .snapshot("SELECT E.Codigo FROM Empresa E INNER JOIN Permissao P ON P.CODIGOEMP = E.CODIGO "
                          "WHERE E.CODIGO = ? AND P.MATRICULA = ?",
                          {empresa, usuario.leftJustified(15, ' ')})
                .eof();
}

void CopiaPlano(const CopiaDePlano& c) {
    if (!EmpresaPermitida(c.empresaDestino, c.usuario))
        throw RecusaCopiaPlano(
            QString::fromUtf8("Empresa de destino não cadastrada ou sem usuário sem permissão de acesso."));
    if (c.empresaOrigem == c.empresaDestino && c.planoOrigem == c.planoDestino)
        throw RecusaCopiaPlano(
            QString::fromUtf8("Plano de Contas origem e destino são os mesmos, verifique e corrija."));
    // Opened before the plans are checked, so checks and writes share one transaction. When
    // escolhe refuses halfway through the accounts, the exception passes t uncommitted and the
    // rows written so far go with it.
    db::Transaction t(banco());
    // The copy creates no PLANO row, so the destination plan has to be registered beforehand.
    if (!planoExiste(c.empresaOrigem, c.planoOrigem) || !planoExiste(c.empresaDestino, c.planoDestino))
        throw RecusaCopiaPlano(QString::fromUtf8("Plano de Contas não cadastrado"));
    copiaContas(c);
    if (c.rateio) copiaRateios(c);
    if (c.equivalencia) copiaEquivalencias(c);
    t.commit();
}

} // namespace zeko::accounting
