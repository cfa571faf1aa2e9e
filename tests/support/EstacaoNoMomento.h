#pragma once
// Another station at work while a writer reads its one moment: the writer is
// held as it begins each statement whose text contains one of `pontos` (each
// once, on the embedded database's own thread, through the statement watch of
// the fixture); there another connection saves `sql` in one transaction and
// the program (ZekoCtb) starts on the same database and leaves. Both must
// finish on their own: a writer that keeps the database's writer's lock has
// the save wait past its busy time-out and the program end with its lock box.
#include "support/CaixaDeMatricula.h"
#include "support/TestDb.h"

#include <QStringList>

namespace zeko::test {

class EstacaoNoMomento {
public:
    EstacaoNoMomento(TestDb& db, CaixaDeMatricula& caixa, QStringList pontos, QStringList sql);
    ~EstacaoNoMomento();
    EstacaoNoMomento(const EstacaoNoMomento&) = delete;
    EstacaoNoMomento& operator=(const EstacaoNoMomento&) = delete;

    // The points the writer reached, in order.
    const QStringList& vistos() const { return vistos_; }
    // What did not finish at each point ("" when all did).
    QString falhas() const { return falhas_.join('\n'); }

private:
    void segura(const QString& ponto);
    TestDb& db_;
    CaixaDeMatricula& caixa_;
    QStringList pontos_, sql_, vistos_, falhas_;
};

} // namespace zeko::test
