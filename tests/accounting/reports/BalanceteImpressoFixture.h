#pragma once
// A small chart for the printed trial balances and balance sheets: a code
// "01" (which must not sum the "1" accounts), a grade-1 code "11", an account
// without the "Resultado" attribute under a synthetic one, the entries and
// stored balances of March 2024 (stored openings differ from the calculated
// ones), and December balances whose asset result passes a billion.
#include "accounting/reports/BalanceteImpresso.h"
#include "common/Sessao.h"
#include "platform/print/Printer.h"
#include "support/EmpresaContabilTeste.h"

#include <QDateTime>

namespace zeko::accounting {

class BalanceteImpressoFixture : public test::EmpresaContabilTeste {
protected:
    void SetUp() override {
        abre("PLANO");
        executaSql({
            "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, RESULTADO) VALUES"
            " ('01', '001', '01', 'CONTAS ZERO', '1', 'S'), ('01', '001', '0101000001', 'ZERO A', '5', 'S'),"
            " ('01', '001', '11', 'ATIVO', '1', 'S'), ('01', '001', '1101', 'CIRCULANTE', '2', 'S'),"
            " ('01', '001', '1101000001', 'CAIXA', '5', 'S'), ('01', '001', '1101000002', 'BANCO', '5', 'N'),"
            " ('01', '001', '2', 'PASSIVO', '1', 'N'), ('01', '001', '2101000001', 'FORNECEDOR', '5', 'N')",
            "INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, NUMERODOCUMENTO,"
            " DATALANCAMENTO, VALOR, SINAL) VALUES"
            " ('01', '001', 'L0', '00001', '1101000001', '1', '2024-02-10 00:00:00', 1000, 'D'),"
            " ('01', '001', 'L0', '00002', '2101000001', '1', '2024-02-10 00:00:00', 1000, 'C'),"
            " ('01', '001', 'L1', '00001', '1101000001', '2', '2024-03-05 00:00:00', 100, 'D'),"
            " ('01', '001', 'L1', '00002', '1101000002', '2', '2024-03-05 00:00:00', 50, 'D'),"
            " ('01', '001', 'L1', '00003', '0101000001', '2', '2024-03-06 00:00:00', 10, 'D'),"
            " ('01', '001', 'L1', '00004', '2101000001', '2', '2024-03-31 00:00:00', 160, 'C')",
            "INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, MES, SALDOANTERIOR, DEBITO, CREDITO)"
            " VALUES ('01', '001', '1101000001', '2024-03-01 00:00:00', 900, 100, 0),"
            " ('01', '001', '1101000002', '2024-03-01 00:00:00', 0, 50, 0),"
            " ('01', '001', '0101000001', '2024-03-01 00:00:00', 0, 10, 0),"
            " ('01', '001', '2101000001', '2024-03-01 00:00:00', -1000, 0, 160),"
            " ('01', '001', '1101000001', '2024-12-01 00:00:00', 1499999000, 1000, 0),"
            " ('01', '001', '2101000001', '2024-12-01 00:00:00', -1500000050, 0, 0)",
        });
    }

    static CriteriosBalancete criterios() {
        CriteriosBalancete c;
        c.empresa = "01";
        c.plano = "001";
        c.inicio = QDate(2024, 3, 1);
        return c;
    }

    // The lines printed on the recording printer under `cabecalho`; `fonte`
    // makes pages short.
    static void imprime(print::RecordingPrinter& p, const reports::ParametrosRelatorio& par, const QString& legenda,
                        const reports::QuadroRelatorio::Cabecalho& cabecalho,
                        const std::function<void(reports::QuadroRelatorio&)>& corpo) {
        p.setOrientation(print::Orientation::Portrait);
        reports::QuadroRelatorio q(p, par, legenda, "EMPRESA TESTE", QDateTime(QDate(2025, 2, 3), QTime(9, 0)),
                                   cabecalho);
        q.inicia();
        corpo(q);
    }

    // A list as one text, for readable failures.
    static std::string j(const QStringList& l) { return l.join('\n').toStdString(); }

    // Every page's lines, each page after a line "== n".
    static QStringList paginas(const print::RecordingPrinter& p) {
        QStringList r;
        for (int i = 1; i <= p.pageCount(); ++i) r << QString("== %1").arg(i) << p.pageLines(i);
        return r;
    }
};

} // namespace zeko::accounting
