// Unit tests run with a QApplication on the offscreen platform.
#include "common/ui/Aplicacao.h"
#include "platform/sys/System.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    zeko::sys::fixLocalTimeZone();
    zeko::ui::Aplicacao app(argc, argv);
    QApplication::setApplicationName("ZekoCtb");
    zeko::sys::applyBrazilianLocale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
