#pragma once
// A fixture whose session holds a fresh test database and whose message boxes
// are scripted; both are undone after each test.
#include "platform/ui/Messages.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace zeko::test {

class SessaoTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The texts of the boxes shown since the last call.
    QStringList textos();

    TestDb db_;
    ui::ScriptedMessages msgs_;
};

} // namespace zeko::test
