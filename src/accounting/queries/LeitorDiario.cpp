/*
 * Turns one ordered read of the entry lines into the rows of the journal, through a small state
 * machine. The constructor sends the statement and loads the first row; proxima then repeats
 * passo, which opens a day, lists the row under the reader or closes the day with its totals.
 * Whatever must outlast a page (the row ahead, the open day, the running sums) lives in Estado, so
 * a page may end between two steps.
 */
#include "accounting/queries/LeitorDiario.h"

#include "accounting/queries/FormatoConsulta.h"
#include "accounting/queries/TextosLidos.h"
#include "platform/db/TextReader.h"
#include "platform/db/Value.h"

#include <string>

namespace zeko::accounting {

QStringList TitulosDiario() {
    return {"Data", "Cod. Conta", "Documento", QString::fromUtf8("Número"), QString::fromUtf8("Histórico"),
            QString::fromUtf8("Débito"), QString::fromUtf8("Crédito")};
}

struct PaginasDiario::Estado {
    // The columns of the read, by position.
    enum {
        // The order follows the SELECT list of the constructor: a column moved there must move
        // here too.
        Data,
        Conta,
        Documento,
        Numero,
        Historico,
        Valor,
        Lote,
        Linha,
        Sinal
    };
    std::unique_ptr<db::TextReader> rs;
    bool temLinha = false;
    QDate data; // of the row under the reader, read once

    bool emDia = false;
    QDate dia;
    QString diaTexto;
    Money diaD, diaC, mesD, mesC;
    std::string lote, linha; // of the entry line last shown
    bool primeiro = true;
    const QString zero = FormataValor(Money());
    QString valor(const Money& m) const { return m.isZero() ? zero : FormataValor(m); }

    void avanca() {
        temLinha = rs->next();
        data = temLinha ? DataLida(rs->text(Data)) : QDate();
    }
    bool passo(std::vector<QStringList>& linhas, const MascaraConta& mascara);
};

// One step. False means the read is over and the last day closed; true does not promise a row, as
// opening a day adds none.
bool PaginasDiario::Estado::passo(std::vector<QStringList>& linhas, const MascaraConta& mascara) {
    if (!emDia) {
        if (!temLinha) return false;
        dia = data;
        diaTexto = FormataData(dia);
        emDia = true;
        return true;
    }
    if (temLinha && data == dia) {
        const QByteArrayView loteAqui = rs->text(Lote), linhaAqui = rs->text(Linha);
        const QString historico = rs->isNull(Historico) ? SemHistorico : rs->string(Historico);
        // The join repeats an entry line for each of its history lines, so its value is summed
        // only when batch or line changes: a debit of 100 with three history lines gives one row
        // with the amount and two with text alone, and adds 100 once.
        if (primeiro || loteAqui != QByteArrayView(lote) || linhaAqui != QByteArrayView(linha)) {
            primeiro = false;
            // Copied, because a view does not own its text and the reader is about to move on.
            lote.assign(loteAqui.data(), size_t(loteAqui.size()));
            linha.assign(linhaAqui.data(), size_t(linhaAqui.size()));
            const Money v = ValorLido(rs->text(Valor));
            const bool debito = SinalLido(rs->text(Sinal)) == 'D';
            const Money d = debito ? v : Money(), cr = debito ? Money() : v;
            diaD += d, diaC += cr, mesD += d, mesC += cr;
            linhas.push_back({diaTexto, mascara.formata(rs->text(Conta)), rs->string(Documento),
                              rs->string(Numero), historico, valor(d), valor(cr)});
        } else {
            linhas.push_back({"", "", "", "", historico, "", ""});
        }
        avanca();
        return true;
    }
    linhas.push_back({"", "", "", "", "Total do Dia " + diaTexto, FormataValor(diaD), FormataValor(diaC)});
    diaD = diaC = Money();
    // The year counts too: January 2023 followed directly by January 2024 has the same month
    // number but still ends a month.
    const bool fimDoMes = !temLinha || data.month() != dia.month() || data.year() != dia.year();
    if (fimDoMes) {
        linhas.push_back({"", "", "", "", QString::fromUtf8("Total do Mês de ") + MesAno(dia), FormataValor(mesD),
                          FormataValor(mesC)});
        mesD = mesC = Money();
    }
    linhas.push_back({"", "", "", "", "", "", ""});
    emDia = false;
    return true;
}

PaginasDiario::PaginasDiario(db::Database& banco, const CriteriosConsultaDiario& c) : e_(std::make_unique<Estado>()) {
    QString sql = "SELECT D.DATALANCAMENTO AS DATALAN, D.CODIGOCONTA AS CODCONTA, D.CODIGODOCUMENTO AS CODDOC, "
                  "D.NUMERODOCUMENTO AS DOCUMENTO, H.HISTORICO AS HISTORICO, D.VALOR AS VALORLAN, "
                  "D.CODIGOLOTE AS CODLOTE, D.LINHALOTE AS LINLOTE, D.SINAL AS SINAL "
                  "FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP "
                  "AND H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE "
                  "WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? ";
    db::Params p{c.empresa, c.plano};
    if (c.inicio.isValid()) {
        sql += "AND D.DATALANCAMENTO >= ? ";
        p.push_back(c.inicio);
    }
    if (c.fim.isValid()) {
        sql += "AND D.DATALANCAMENTO < ? ";
        // Before the next day, so that times within the last day still count.
        p.push_back(c.fim.addDays(1));
    }
    sql += "ORDER BY D.CODIGOEMP, D.CODIGOPLANO, D.DATALANCAMENTO, D.CODIGOCONTA, D.CODIGOLOTE, D.LINHALOTE, "
           "H.LINHAHISTORICO";
    e_->rs = std::make_unique<db::TextReader>(banco, sql, p);
    e_->avanca();
}

PaginasDiario::~PaginasDiario() = default;

// Counts from what the page already holds. The step that closes a day adds up to three rows at
// once, so a page may run two over.
bool PaginasDiario::proxima(std::vector<QStringList>& pagina, size_t linhas) {
    const size_t alvo = pagina.size() + linhas;
    bool resta = true;
    const MascaraConta mascara;
    while (pagina.size() < alvo && (resta = e_->passo(pagina, mascara))) {
    }
    return resta;
}

std::vector<QStringList> LeDiario(db::Database& banco, const CriteriosConsultaDiario& c) {
    std::vector<QStringList> linhas;
    PaginasDiario paginas(banco, c);
    while (paginas.proxima(linhas, 4096)) {
    }
    return linhas;
}

} // namespace zeko::accounting
