#pragma once
// A fixture whose session holds a fresh test database and whose message boxes
// are scripted; both are undone after each test. A test fails when the
// program ran a statement that folds the case of a user id column
// (CaixaDeMatricula).
#include "platform/ui/Messages.h"
#include "support/CaixaDeMatricula.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <memory>

namespace zeko::test {

class SessaoTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The texts of the boxes shown since the last call.
    QStringList textos();

    TestDb db_;
    ui::ScriptedMessages msgs_;
    std::unique_ptr<CaixaDeMatricula> caixa_;
};

} // namespace zeko::test
