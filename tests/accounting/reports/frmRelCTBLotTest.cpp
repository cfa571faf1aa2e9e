// The batch check's window: its checks in their order, and a run that prints
// a batch per page.
#include "accounting/reports/frmRelCTBLot.h"

#include "accounting/reports/JanelaRelatorioFixture.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <functional>

namespace zeko::accounting {
namespace {

class RelLote : public test::JanelaRelatorio<frmRelCTBLot> {
public:
    void completos() {
        c("txtCódigoPlano")->setText("001");
        c<QRadioButton>("OptTipo(0)")->setChecked(true);
    }
};

TEST_F(RelLote, CriteriaChecksInTheirOrder) {
    const struct Caso {
        const char* nome;
        std::function<void(RelLote&)> muda;
        const char* mensagem;
    } casos[] = {
        {"nada escolhido", [](RelLote& t) { t.janela_->limpar(); }, "Código inválido, não pode estar em branco."},
        {"plano de outra empresa", [](RelLote& t) { t.c("txtCódigoPlano")->setText("002"); },
         "Plano de Contas não cadastrado. Verifique e corrija."},
        {"sem opção",
         [](RelLote& t) {
             t.c<QRadioButton>("OptTipo(0)")->group()->setExclusive(false);
             t.c<QRadioButton>("OptTipo(0)")->setChecked(false);
         },
         "Não foi escolhida nenhuma opção de impressão"},
        {"lotes invertidos",
         [](RelLote& t) {
             t.c("txtLoteInicial")->setText("B");
             t.c("txtLoteFinal")->setText("A");
         },
         "Lote inicial não pode ser maior que o Lote final"},
        {"tudo certo", [](RelLote&) {}, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        janela_ = std::make_unique<frmRelCTBLot>();
        completos();
        k.muda(*this);
        textos();
        EXPECT_EQ(janela_->ValidaParametrosLote(), k.mensagem == nullptr);
        EXPECT_EQ(textos(), k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList{});
    }
}

TEST_F(RelLote, ARunPrintsEachBatchWithItsVerdict) {
    db_.db().execute("INSERT INTO LOTECONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, DESCRICAO, QTDELINHAS, VALOR) "
                     "VALUES ('01', '001', 'A1', 'PRIMEIRO', 1, 10), ('01', '001', 'B1', 'SEGUNDO', 0, 0)");
    db_.db().execute("INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, CODIGOCONTA, "
                     "DATALANCAMENTO, VALOR, SINAL) VALUES ('01', '001', 'A1', '00001', '1101000001', '2025-01-02', "
                     "10, 'D')");
    opcoes_.defineOrientacao(print::Orientation::Landscape);
    completos();
    c("txtLoteInicial")->setText("A1");
    const std::vector<QStringList> docs = executa();
    EXPECT_EQ(textos(), QStringList{});
    ASSERT_EQ(docs.size(), 1u);
    const QString texto = docs[0].join('\n');
    EXPECT_TRUE(texto.contains("INCORRETO")) << "A1: credits short of the declared value";
    EXPECT_EQ(texto.count(QString::fromUtf8("CONFERÊNCIA DOS LOTES DE LANÇAMENTO ANALÍTICO")), 2) << "a page each";

    // Nothing in the range: the page that says so.
    c("txtLoteInicial")->setText("X");
    c("txtLoteFinal")->setText("Y");
    const std::vector<QStringList> vazio = executa();
    ASSERT_EQ(vazio.size(), 1u);
    EXPECT_TRUE(vazio[0].join('\n').contains(QString::fromUtf8("Não existem registros a imprimir")));
}

} // namespace
} // namespace zeko::accounting
