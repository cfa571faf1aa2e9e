#include "support/SessaoTeste.h"

#include "common/Sessao.h"

namespace zeko::test {

void SessaoTeste::SetUp() {
    db_.installAsSession();
    ui::setMessageService(&msgs_);
    caixa_ = std::make_unique<CaixaDeMatricula>(banco());
}

QStringList SessaoTeste::textos() {
    QStringList t;
    for (const auto& m : msgs_.shown) t << m.text;
    msgs_.shown.clear();
    return t;
}

void SessaoTeste::TearDown() {
    if (caixa_)
        for (const QString& sql : caixa_->achadas())
            ADD_FAILURE() << "an id found by the database's case folding; resolve the stored user and find his rows "
                             "through common/MatriculaGuardada: "
                          << sql.toStdString();
    ui::setMessageService(nullptr);
    // The session's connection closes first: the watch ends with it.
    sessao().reset();
    caixa_.reset();
}

} // namespace zeko::test
