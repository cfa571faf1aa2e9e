// Every window's "initial after final" check over a range of text files as
// its reader does: an accented letter with its base letter, and a final of
// Z's alone takes every text, whatever the initial. Each window is driven as
// its user drives it: the two fields typed, its button clicked.
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "accounting/queries/JanelaConsultaFixture.h"
#include "support/EmpresaPlanoTeste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace zeko;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Printed listings go to recorded printers, their options and dialogs scripted.
class FaixasEmOrdemJanelas : public test::JanelaConsulta<test::EmpresaPlanoTeste> {
protected:
    void SetUp() override {
        JanelaConsulta::SetUp();
        sessao().UsuarioMatricula = "ADMIN";
        sessao().EmpresaMoeda = "R$";
        for (const char* t : {"CCFamiliaV", "CCFamiliaM"})
            db_.db().execute(QString("INSERT INTO %1 (CODIGOEMP, CODIGOPLANO, CODIGOFAM) VALUES ('01', '001', 'F1')").arg(t));
    }
};

struct Janela {
    const char* nome;
    const char* inicial;
    const char* final;
    const char* mensagem;
    const char* botao = "cmdConsultar";
    // Fields typed before the range (name, text), for the checks before it.
    std::vector<std::pair<const char*, const char*>> antes = {};
    // Options and boxes ticked first: those under which the check runs.
    std::vector<const char*> marcadas = {};
};

TEST_F(FaixasEmOrdemJanelas, CadaJanelaNaOrdemDoLeitor) {
    const std::vector<std::pair<const char*, const char*>> Periodo = {
        {"txtCódigoPlano", "001"}, {"txtPeriodoIni", "012024"}, {"txtPeriodoFin", "022024"}};
    const std::vector<std::pair<const char*, const char*>> Mes = {{"txtCódigoPlano", "001"}, {"txtInicial", "0324"}};
    const Janela janelas[] = {
        {"frmConTabAut", "txtMatriculaInicial", "txtMatriculaFinal",
         "Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."},
        {"frmConTabAut", "txtFuncaoInicial", "txtFuncaoFinal",
         "Função inicial deverá ser menor ou igual a final. Verifique e corrija."},
        {"frmConTabCon", "txtMatriculaInicial", "txtMatriculaFinal",
         "Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."},
        {"frmConTabCon", "txtFuncaoInicial", "txtFuncaoFinal",
         "Aplicativo inicial deverá ser menor ou igual a final. Verifique e corrija."},
        {"frmTabRelCat", "txtCategoriaIni", "txtCategoriaFin",
         "Categoria Final deve ser maior ou igual a Categoria Inicial", "cmdImprimir"},
        {"frmTabRelCat", "txtClasseIni", "txtClasseFin",
         "Grupo de Categorias Final deve ser maior ou igual ao Grupo de Categorias inicial", "cmdImprimir"},
        {"frmTabImpInt", "txtMatriculaInicial", "txtMatriculaFinal",
         "Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."},
        {"frmConGecCC", "txtUnidadeInicial", "txtUnidadeFinal", "Unidade inicial maior que a Unidade final",
         "cmdConsultar", Periodo},
        {"frmConGecCC", "txtCContabilInicial", "txtCContabilFinal",
         "Centro Contábil inicial maior que o Centro Contábil final", "cmdConsultar", Periodo},
        {"frmConGecApl", "txtAplicaçãoInicial", "txtAplicaçãoFinal", "Aplicação inicial maior que a Aplicação final",
         "cmdConsultar", Periodo},
        {"frmConCTBLah", "txtHistoricoInicial", "txtHistoricoFinal", "Histórico inicial maior que o Histórico final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBPla", "txtHistoricoInicial", "txtHistoricoFinal", "Histórico inicial maior que o Histórico final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBLad", "txtMatriculaInicial", "txtMatriculaFinal", "Matrícula inicial não pode ser maior que a final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBPlaCla", "txtAplicacaoInicial", "txtAplicacaoFinal", "Aplicação inicial maior que a Aplicação final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBPlaCla", "txtUnidadeInicial", "txtUnidadeFinal", "Unidade inicial maior que a Unidade final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBPlaRat", "txtCContabilInicial", "txtCContabilFinal", "Centro Contábil inicial maior que Centro Contábil final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConGecEsf", "txtFamiliaInicial", "txtFamiliaFinal", "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija", "cmdConsultar", {{"txtCódigoPlano", "001"}, {"txtInicial", "31032024"}}},
        {"frmConGecEsf", "txtProdutoInicial", "txtProdutoFinal", "Código do Item inicial deverá ser menor que o final. Verifique e corrija", "cmdConsultar", {{"txtCódigoPlano", "001"}, {"txtInicial", "31032024"}}},
        {"frmConGecCCT", "txtCompCustoInicial", "txtCompCustoFinal",
         "Componente de Custo inicial maior que o Componente de Custo final", "cmdConsultar", Mes},
        {"frmConGecCCT", "txtSubCentroInicial", "txtSubCentroFinal",
         "Subcentro inicial deverá ser menor ou igual ao final. Verifique e corrija", "cmdConsultar", Mes},
        {"frmConGecCCC", "txtCompCustoInicial", "txtCompCustoFinal",
         "Componente de Custo inicial maior que o Componente de Custo final", "cmdConsultar", Mes},
        {"frmConCTBLai", "txtAplicacaoInicial", "txtAplicacaoFinal", "Aplicação inicial maior que a Aplicação final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBDoc", "txtDocumentoInicial", "txtDocumentoFinal", "Documento inicial maior que o Documento final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBDoi", "txtDocumentoInicial", "txtDocumentoFinal", "Documento inicial maior que o Documento final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBRauEmp", "txtOrigemInicial", "txtOrigemFinal", "Código de Origem inicial maior que o Código de Origem final", "cmdConsultar", {{"txtCódigoPlano", "001"}, {"txtInicial", "01012024"}, {"txtFinal", "31032024"}}},
        {"frmRelCTBRau", "txtOrigemInicial", "txtOrigemFinal", "Código de Origem inicial maior que Código de Origem final", "cmdImprimir", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBDoc", "txtNumeroInicial", "txtNumeroFinal", "Número inicial maior que a Número final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBDoi", "txtNumeroInicial", "txtNumeroFinal", "Número inicial maior que a Número final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBLai", "txtOrigemInicial", "txtOrigemFinal", "Código de Origem inicial maior que o Código de Origem final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBLdi", "txtNumeroInicial", "txtNumeroFinal", "Número inicial maior que a Número final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBGal", "txtDocumentoInicial", "txtDocumentoFinal", "Documento inicial maior que Documento final", "cmdConsultar", {{"txtCódigoPlano", "001"}, {"txtInicial", "01012024"}, {"txtFinal", "31032024"}}},
        {"frmConCTBGai", "txtOrigemInicial", "txtOrigemFinal", "Código de Origem inicial maior que o Código de Origem final", "cmdConsultar", {{"txtCódigoPlano", "001"}, {"txtInicial", "01012024"}, {"txtFinal", "31032024"}}},
        {"frmConCTBLap", "txtAplicacaoInicial", "txtAplicacaoFinal", "Aplicação Inicial não pode ser maior que o Aplicação Final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmConCTBRap", "txtLoteInicial", "txtLoteFinal", "Aplicação inicial não pode ser maior que o Aplicação final", "cmdConsultar", {{"txtCódigoPlano", "001"}}},
        {"frmRelCTBRap", "txtLoteInicial", "txtLoteFinal", "Aplicação inicial não pode ser maior que o Aplicação final", "cmdImprimir", {{"txtCódigoPlano", "001"}}},
        {"frmRelCTBRau", "txtAplicacaoInicial", "txtAplicacaoFinal", "Aplicação inicial maior que a Aplicação final", "cmdImprimir", {{"txtCódigoPlano", "001"}}},
        {"frmRelCTBRau", "txtDocumentoInicial", "txtDocumentoFinal", "Documento inicial maior que o Documento final", "cmdImprimir", {{"txtCódigoPlano", "001"}}},
        {"frmRelCTBRau", "txtNumeroInicial", "txtNumeroFinal", "Número inicial maior que a Número final", "cmdImprimir", {{"txtCódigoPlano", "001"}}, {"OptEntre(0)"}},
        {"frmTabAutCop", "txtMatriculaInicial", "txtMatriculaFinal",
         "Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.", "cmdIncluir"},
        {"frmTabCtbCaAC", "txtAplicacaoInicial", "txtAplicacaoFinal",
         "O Código da Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija", "cmdIncluir"},
        {"frmTabCtbCaAC", "txtCategoriaInicial", "txtCategoriaFinal", "O Código da Categoria inicial deverá ser menor ou igual a final. Verifique e corrija", "cmdIncluir", {}, {"optTipoConta(1)", "chkCatReceita"}},
        {"frmTabCtbCaAC", "txtAplicacaoSInicial", "txtAplicacaoSFinal", "O Código do Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija", "cmdIncluir", {}, {"optTipoConta(1)", "chkCatReceita"}},
        {"frmTabCtbCaAC", "txtCContabilInicial", "txtCContabilFinal", "O Código do Centro Contábil inicial deverá ser menor ou igual a final. Verifique e corrija", "cmdIncluir", {}, {"OptCContabil"}},
        {"frmTabCtbCCFamC", "txtFamiliaInicial", "txtFamiliaFinal", "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija", "cmdIncluir", {{"txtCódigoPlano", "001"}}},
        {"frmTabCtbCCFamC", "txtProdutoInicial", "txtProdutoFinal", "O Código do item inicial deverá ser menor ou igual a final. Verifique e corrija", "cmdIncluir", {{"txtCódigoPlano", "001"}}},
        {"frmTabRelDoc", "txtDocumentoIni", "txtDocumentoFin",
         "Documento Final deve ser maior ou igual a Documento Inicial", "cmdImprimir"},
    };
    // The two ends' texts, cut to the field's width; whether the window takes them.
    const struct {
        const char *inicial, *final;
        bool aceita;
    } faixas[] = {
        {"ÉDI", "FAB", true},
        {"FAB", "ÉDI", false},
        {"ídolo", "J", true},
        {"ZZA", "Z", true},
        {"ZZA", "ZY", false},
    };
    for (const Janela& j : janelas) {
        for (const auto& f : faixas) {
            SCOPED_TRACE(std::string(j.nome) + " " + j.inicial + ": " + f.inicial + ".." + f.final);
            std::unique_ptr<QWidget> w(ui::FormRegistry::create(j.nome));
            ASSERT_TRUE(w);
            w->show();
            QApplication::processEvents();
            textos();
            for (const auto& [nome, texto] : j.antes) {
                auto* c = w->findChild<QLineEdit*>(u(nome));
                EXPECT_TRUE(c) << nome;
                if (c) c->setText(u(texto));
            }
            for (const char* nome : j.marcadas) {
                auto* b = w->findChild<QAbstractButton*>(u(nome));
                EXPECT_TRUE(b) << nome;
                if (b) b->setChecked(true);
            }
            auto* ini = w->findChild<QLineEdit*>(u(j.inicial));
            auto* fim = w->findChild<QLineEdit*>(u(j.final));
            if (!ini || !fim || !w->findChild<QAbstractButton*>(u(j.botao))) {
                ADD_FAILURE() << "no fields or button";
                break;
            }
            ini->setText(u(f.inicial));
            fim->setText(u(f.final));
            auto* botao = w->findChild<QAbstractButton*>(u(j.botao));
            botao->setEnabled(true);
            botao->click();
            QApplication::processEvents();
            const QStringList vistos = textos();
            EXPECT_EQ(vistos.contains(u(j.mensagem)), !f.aceita) << vistos.join(" | ").toStdString();
        }
    }
}

} // namespace
