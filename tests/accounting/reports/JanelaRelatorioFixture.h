#pragma once
// A printed report's criteria window under test: scripted boxes and print
// dialog, the recording printers, a session of company 01 with plan 001.
#include "common/Sessao.h"
#include "common/ui/Impressora.h"
#include "platform/print/Printer.h"
#include "platform/ui/Dialogs.h"
#include "support/EmpresaContabilTeste.h"

#include <QLineEdit>
#include <memory>

namespace zeko::test {

template <class Janela>
class JanelaRelatorio : public EmpresaContabilTeste {
public:
    void SetUp() override {
        // Its plan 001 comes with 002 of another company.
        abre(nullptr);
        ui::setDialogService(&dialogos_);
        print::setPrinterProvider(&impressoras_);
        ui::DefineTelaOptImp(&opcoes_);
        sessao().UsuarioMatricula = "ANA";
        db_.db().execute("INSERT INTO PLANO (CODIGOEMP, CODIGOPLANO, DESCRICAO, MOEDA) VALUES ('01', '001', 'PLANO', "
                         "'R$'), ('02', '002', 'OUTRO', 'R$')");
        janela_ = std::make_unique<Janela>();
    }
    void TearDown() override {
        janela_.reset();
        ui::setDialogService(nullptr);
        print::setPrinterProvider(nullptr);
        ui::DefineTelaOptImp(nullptr);
        SessaoTeste::TearDown();
    }
    template <class T = QLineEdit>
    T* c(const char* nome) {
        T* w = janela_->template findChild<T*>(QString::fromUtf8(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // One run answered Yes in the print dialog: the lines of the documents it ended.
    std::vector<QStringList> executa() {
        const size_t antes = impressoras_.finished.size();
        dialogos_.printAnswers.enqueue(true);
        janela_->imprimir();
        return {impressoras_.finished.begin() + long(antes), impressoras_.finished.end()};
    }

    ui::ScriptedDialogs dialogos_;
    print::RecordingPrinters impressoras_;
    ui::OpcoesImpressaoPadrao opcoes_;
    std::unique_ptr<Janela> janela_;
};

} // namespace zeko::test
