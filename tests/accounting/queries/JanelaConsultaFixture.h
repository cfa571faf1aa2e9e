#pragma once
// A query window's test over any data fixture: scripted boxes, recorded
// printers, landscape print options and the accounting program's name, all put
// back afterwards.
#include "common/ui/Impressora.h"
#include "platform/print/Printer.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QString>

namespace zeko::test {

template <class Dados>
class JanelaConsulta : public Dados {
protected:
    void SetUp() override {
        Dados::SetUp();
        ui::setDialogService(&dialogos_);
        print::setPrinterProvider(&impressoras_);
        opcoes_.defineOrientacao(print::Orientation::Landscape);
        ui::DefineTelaOptImp(&opcoes_);
        nomePrograma_ = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("ZekoCtb");
    }
    void TearDown() override {
        QCoreApplication::setApplicationName(nomePrograma_);
        ui::DefineTelaOptImp(nullptr);
        print::setPrinterProvider(nullptr);
        ui::setDialogService(nullptr);
        Dados::TearDown();
    }

    ui::ScriptedDialogs dialogos_;
    print::RecordingPrinters impressoras_;
    ui::OpcoesImpressaoPadrao opcoes_;
    QString nomePrograma_;
};

} // namespace zeko::test
