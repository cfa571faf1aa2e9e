#include "support/SessaoTeste.h"

#include "common/Sessao.h"

namespace zeko::test {

void SessaoTeste::SetUp() {
    db_.installAsSession();
    ui::setMessageService(&msgs_);
}

QStringList SessaoTeste::textos() {
    QStringList t;
    for (const auto& m : msgs_.shown) t << m.text;
    msgs_.shown.clear();
    return t;
}

void SessaoTeste::TearDown() {
    ui::setMessageService(nullptr);
    sessao().reset();
}

} // namespace zeko::test
