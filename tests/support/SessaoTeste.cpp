#include "support/SessaoTeste.h"

#include "common/Sessao.h"

namespace zeko::test {

void SessaoTeste::SetUp() {
    db_.installAsSession();
    ui::setMessageService(&msgs_);
}

void SessaoTeste::TearDown() {
    ui::setMessageService(nullptr);
    sessao().reset();
}

} // namespace zeko::test
