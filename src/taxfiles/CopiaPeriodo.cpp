/*
 * Copies a period's statement lines, and on request their accounts, with INSERT ... SELECT
 * statements, so the rows are not read into the program. The SQL is put together from the table
 * and column names of the Demonstrativo that `origem` points to, which lets one routine serve
 * different statements. Bound values must be added in the order their marks appear in the text:
 * select list, source condition, then the rest.
 */
#include "taxfiles/CopiaPeriodo.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zeko::taxfiles {
namespace {

bool TemLinhas(db::Database& banco, const QString& tabela, const PeriodoLinhas& p) {
    return banco.snapshot("SELECT COUNT(*) AS N FROM " + tabela + " WHERE " + p.condicao(), p.valores())["N"]
               .toInt() > 0;
}

// The key columns of the table but the period: what names the same line (or
// account) in another period.
QString MesmaChave(const QStringList& colunas) {
    // N is the row in the new period and O the source row: key columns A, Periodo and B give "N.A
    // = O.A AND N.B = O.B".
    QStringList c;
    for (const QString& k : colunas)
        if (k != "Periodo") c << "N." + k + " = O." + k;
    return c.join(" AND ");
}

} // namespace

// With `anual`, "002023" is checked as a year and "122023" as a month; without it, both go to
// ConfereMes.
Conferido ConferePeriodoCopia(const QString& digitos, bool anual) {
    const QString d = digitos.trimmed();
    return anual && d.left(2) == "00" ? ConfereAno(d) : ConfereMes(d);
}

bool PeriodoTemLinhas(db::Database& banco, const PeriodoLinhas& p) { return TemLinhas(banco, p.d->linhas, p); }
bool PeriodoTemContas(db::Database& banco, const PeriodoLinhas& p) { return TemLinhas(banco, p.d->contas, p); }

// The new period must differ from the source's, because the deletes would otherwise remove the
// very rows to be copied.
void CopiaPeriodo(db::Database& banco, const PeriodoLinhas& origem, const QString& novoPeriodo,
                  const OpcoesCopia& opcoes, const QString& usuario, const QDateTime& agora) {
    const Demonstrativo& d = *origem.d;
    PeriodoLinhas novo = origem;
    novo.periodo = novoPeriodo;
    // The previous-period columns of the income statement, from the source values or empty.
    const QStringList anteriores{"ValorAnt", "TipoValorAnt", "SinalAnt"};
    // Paired by position with `anteriores`, as `vazios` is; a change to one list must be made in
    // all three.
    const QStringList atuais{"Valor", "TipoValor", "Sinal"};
    const db::Params vazios{Money(), QString(" "), QString(" ")};

    db::Transaction t(banco);
    if (opcoes.substitui) banco.execute("DELETE FROM " + d.linhas + " WHERE " + novo.condicao(), novo.valores());

    QStringList escolha;
    db::Params valores;
    for (const QString& c : d.colunas) {
        const int ant = anteriores.indexOf(c);
        if (c == "Periodo") {
            escolha << "?";
            valores.push_back(novoPeriodo);
        } else if (ant >= 0 && !opcoes.valores) {
            escolha << "?";
            valores.push_back(vazios[ant]);
        } else {
            escolha << "O." + (ant >= 0 ? atuais[ant] : c);
        }
    }
    origem.acrescenta(valores);
    // The period is bound a second time for the N.Periodo mark at the end of the statement.
    valores.push_back(novoPeriodo);
    banco.execute("INSERT INTO " + d.linhas + " (" + d.colunas.join(", ") + ") SELECT " + escolha.join(", ") +
                      " FROM " + d.linhas + " O WHERE " + origem.condicao("O") + " AND NOT EXISTS (SELECT 1 FROM " +
                      d.linhas + " N WHERE " + MesmaChave(novo.colunasChave()) + " AND N.Periodo = ?)",
                  valores);

    if (opcoes.contas) {
        // The new period's accounts give way to the copied ones, also those of lines kept.
        banco.execute("DELETE FROM " + d.contas + " WHERE " + novo.condicao(), novo.valores());
        QStringList colunas = novo.colunasChave() << "CodigoConta";
        QStringList escolhaContas;
        for (const QString& c : colunas) escolhaContas << (c == "Periodo" ? QString("?") : "O." + c);
        // Periodo has the only mark among the key columns, so its value comes first, then the
        // stamp and the user, then the source condition. The stamp drops its seconds: 14:35:42 is
        // stored as 14:35.
        db::Params v{novoPeriodo, QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute())), usuario};
        origem.acrescenta(v);
        banco.execute("INSERT INTO " + d.contas + " (" + colunas.join(", ") +
                          ", DataAtual, CodigoMatricula) SELECT " + escolhaContas.join(", ") + ", ?, ? FROM " +
                          d.contas + " O WHERE " + origem.condicao("O"),
                      v);
    }
    t.commit();
}

} // namespace zeko::taxfiles
