#pragma once
// The journal-batch check on the page frame: each batch of a code range on
// pages of its own, its header data (registration, last change,
// effectuation, apportionment and closing marks, declared line count and
// value), its lines one by one with their history lines ("Analítico") or
// summed per date, account and sign ("Sintético"), its debit and credit
// totals and the verdict against the declared value. A line whose account is
// missing from the chart is printed and totalled all the same, and a batch
// without lines still prints its header, zero totals and verdict: a batch
// cannot read "CORRETO" while part of it goes unseen.
#include "common/reports/QuadroRelatorio.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zeko::db {
class Database;
}

namespace zeko::accounting {

struct CriteriosConferenciaLote {
    QString empresa;
    QString plano;                  // padded to 3
    QString descricaoPlano, moeda;  // as the window shows them
    QString loteInicial, loteFinal; // padded to 10
    bool sintetico = false;
};

struct LinhaConferenciaLote {
    QString linha; // the entry line; in "Sintético" the number of lines summed
    QString conta, descricaoConta;
    QDate data, referencia;
    QString unidade, aplicacao, centro, documento, numero, manual;
    QDate cadastro, alteracao;
    QString matrCad, matrAlt;
    Money debito, credito;
    QStringList historicos; // non-blank history lines in order
};

struct LoteConferido {
    QString codigo, descricao;
    QDate cadastro, ultAtual, efetivado;
    QString matrCad, matrEfe, rateio, encerramento;
    qint64 linhasDeclaradas = 0;
    Money valorDeclarado;
    std::vector<LinhaConferenciaLote> linhas;
    Money debitos() const;
    Money creditos() const;
    // Both totals equal the declared value; the declared count plays no part.
    bool correto() const { return debitos() == valorDeclarado && creditos() == valorDeclarado; }
};

// Every batch of the range with its lines (and, in "Analítico", their history
// lines), read before the first line is printed. Throws the database's errors.
std::vector<LoteConferido> LeConferenciaLote(db::Database& banco, const CriteriosConferenciaLote& c);

reports::ParametrosRelatorio ParametrosConferenciaLote(bool sintetico);

// The page header and the body share the batch being printed.
class ImpressaoConferenciaLote {
public:
    explicit ImpressaoConferenciaLote(CriteriosConferenciaLote c);
    reports::QuadroRelatorio::Cabecalho cabecalho();
    void imprime(reports::QuadroRelatorio& q, const std::vector<LoteConferido>& lotes);

private:
    struct Estado {
        const LoteConferido* lote = nullptr;
        bool comLinhaLote = false;
    };
    void linhaAnalitica(reports::QuadroRelatorio& q, const LinhaConferenciaLote& l);
    void linhaSintetica(reports::QuadroRelatorio& q, const LinhaConferenciaLote& l);
    void totais(reports::QuadroRelatorio& q, const LoteConferido& lote);

    CriteriosConferenciaLote c_;
    std::shared_ptr<Estado> estado_ = std::make_shared<Estado>();
};

} // namespace zeko::accounting
