#include "accounting/reports/RazaoAuxiliarImpresso.h"

#include "accounting/reports/CriteriosImpressos.h"
#include "common/Formatacao.h"
#include "common/Textos.h"
#include "common/reports/ParametrosRelatorios.h"
#include "platform/db/Database.h"

namespace zeko::accounting {
namespace {

using reports::QuadroRelatorio;

ui::CampoImpresso valor(int coluna, const Money& m) { return ValorCampo(coluna, m, 17); }
// A date field's digits "DDMMYYYY" laid out; nothing for an empty date.
QString data(const QDate& d) { return d.isValid() ? d.toString("dd/MM/yyyy") : QString(); }

QString situacao(const EstadoImportacao& e) {
    if (e.aImportar && !e.importados) return QString::fromUtf8("LANÇAMENTOS A IMPORTAR");
    if (e.importados && !e.aImportar) return QString::fromUtf8("LANÇAMENTOS IMPORTADOS");
    return QString::fromUtf8("LANÇAMENTOS A IMPORTAR E IMPORTADOS");
}

QString partida(const QString& p) { return p.left(1) + "-" + p.mid(1); }

class Impressao {
public:
    Impressao(QuadroRelatorio& q, const CriteriosRazaoAuxiliarImpresso& c) : q_(q), c_(c) {}

    void operator()(const LancamentoAuxiliar& l) {
        if (l.novaConta) {
            fechaConta();
            abreConta(l);
        }
        const Money d = l.debito ? l.valor : Money(), cr = l.debito ? Money() : l.valor;
        saldo_ = saldo_ + d - cr;
        debitos_ += d;
        creditos_ += cr;
        if (c_.sintetico) {
            q_.VerificaFimPagina(1);
            ImprimeCampos(q_, {valor(l.debito ? 82 : 100, l.valor), valor(118, saldo_)});
            q_.conta();
            return;
        }
        q_.VerificaFimPagina(2);
        ImprimeCampos(q_, {{1, data(l.data)},
                           {12, l.aplicacao},
                           {28, l.partida},
                           {36, l.nomeAbrev},
                           {57, l.documento},
                           {68, l.numero},
                           {79, l.origem},
                           valor(l.debito ? 82 : 100, l.valor),
                           valor(118, saldo_)});
        q_.conta();
        for (const QString& h : l.historicos) {
            q_.VerificaFimPagina(1);
            ImprimeColunas(q_, {{12, h}});
            q_.conta();
        }
    }

    void fechaConta() {
        if (!emConta_ || c_.sintetico) return;
        q_.VerificaFimPagina(2);
        q_.terminaLinha();
        ImprimeCampos(q_, {{48, "TOTAL NA CONTA"}, {63, conta_}, valor(82, debitos_), valor(100, creditos_), valor(118, saldo_)});
        q_.conta(2);
    }

private:
    void abreConta(const LancamentoAuxiliar& l) {
        emConta_ = true;
        conta_ = FormataContaMascara(l.conta).trimmed();
        saldo_ = l.abertura;
        debitos_ = creditos_ = Money();
        q_.VerificaFimPagina(3);
        q_.terminaLinha();
        ImprimeCampos(q_, {{1, "CONTA :"}, {9, conta_}, {26, "-"}, {28, l.descricao}, {102, "SALDO ANTERIOR"}, valor(118, l.abertura)});
        if (!c_.sintetico) q_.terminaLinha();
        q_.conta(c_.sintetico ? 2 : 3);
    }

    QuadroRelatorio& q_;
    const CriteriosRazaoAuxiliarImpresso& c_;
    bool emConta_ = false;
    QString conta_;
    Money saldo_, debitos_, creditos_;
};

} // namespace

reports::ParametrosRelatorio ParametrosRazaoAuxiliarImpresso() { return reports::ParametrosDaJanela("frmRelCTBRau"); }

QuadroRelatorio::Cabecalho CabecalhoRazaoAuxiliarImpresso(const CriteriosRazaoAuxiliarImpressao& ci) {
    return [ci](QuadroRelatorio& q) {
        const CriteriosRazaoAuxiliarImpresso& c = ci.leitura;
        q.ImprimeCabecalhoRelatorio(QString::fromUtf8("RAZÃO AUXILIAR (IMP.)").leftJustified(22) +
                                    QString::fromUtf8(c.sintetico ? "SINTÉTICO" : "ANALÍTICO").leftJustified(10) +
                                    situacao(c.lancamentos));
        q.terminaLinha();
        ImprimeColunas(q, {{2, "PLANO: " + c.plano + " - " + ci.descricaoPlano.trimmed() + " MOEDA: " + ci.moeda},
                           {89, "CONTA   DE :"},
                           {102, c.contaInicial},
                           {115, QString::fromUtf8("ATÉ")},
                           {119, c.contaFinal}});
        ImprimeColunas(q, {{2, QString::fromUtf8("PERÍODO :")},
                           {12, data(c.inicio)},
                           {23, "A"},
                           {25, data(c.fim)},
                           {36, QString::fromUtf8("APLICAÇÃO DE :")},
                           {51, c.aplicacaoInicial},
                           {67, QString::fromUtf8("ATÉ")},
                           {71, c.aplicacaoFinal},
                           {89, "EMPRESA DE :"},
                           {102, partida(c.partidaInicial)},
                           {110, QString::fromUtf8("ATÉ")},
                           {114, partida(c.partidaFinal)}});
        ImprimeColunas(q, {{2, "DOCUMENTO DE:"},
                           {17, c.documentoInicial},
                           {28, QString::fromUtf8("ATÉ")},
                           {32, c.documentoFinal},
                           {45, QString::fromUtf8("NÚMERO DE :")},
                           {57, c.numeroInicial},
                           {68, QString::fromUtf8("ATÉ")},
                           {72, c.numeroComo ? QString() : c.numeroFinal},
                           {89, "ORIGEM DE  :"},
                           {102, c.origemInicial},
                           {105, QString::fromUtf8("ATÉ")},
                           {109, c.origemFinal}});
        q.terminaLinha();
        q.imprime(1,
                  QString::fromUtf8("DATA       APLICAÇÃO       EMPRESA                      DOCUMENTO  NÚMERO   "
                                    "ORIGEM          DÉBITO           CRÉDITO       SALDO ATUAL"),
                  true);
        q.TracaLinhaRelatorio();
    };
}

void ImprimeRazaoAuxiliar(QuadroRelatorio& q, db::Database& banco, const CriteriosRazaoAuxiliarImpresso& c) {
    // Counted before the listing: a failed count prints nothing.
    const int semLote = ImportadosSemLoteImpresso(banco, c);
    Impressao impressao(q, c);
    LeRazaoAuxiliarImpresso(banco, c, [&impressao](const LancamentoAuxiliar& l) { impressao(l); });
    impressao.fechaConta();
    if (semLote > 0) {
        q.VerificaFimPagina(2);
        q.terminaLinha();
        q.imprime(1, LinhaImportadosSemLote(semLote, 2).value(1), true);
        q.conta(2);
    }
}

} // namespace zeko::accounting
