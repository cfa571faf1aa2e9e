// The pickers and register grids list codes with letters in the reader's
// order on either database: "Ângela" with A, "ÉVORA" beside "EVORA", "ítalo"
// with I, "zé" with Z. Each case opens its list the way its user does (F2 in
// the window's field, or the picker with the window's request) and reads the
// codes as the grid shows them.
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Picker.h"
#include "pickers/PickerCodigo.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "support/SessaoTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// Stored in this order; listed in the reader's.
const char* const Codigos[] = {"ÉVORA", "EVORA", "zé", "Ângela", "ítalo"};
const QStringList EmOrdem{t("Ângela"), t("EVORA"), t("ÉVORA"), t("ítalo"), t("zé")};

// The codes of the picker that opens while `abre` runs: the column of the
// code (1 in the list of centres with their unit), after "&Processar" where
// the picker has one; then it closes without a choice.
QStringList Listados(const std::function<void()>& abre, const QStringList& marcar = {}) {
    // Shared with the timers: one still pending when no picker opened finds
    // the list over and does nothing.
    struct Estado {
        QStringList codigos;
        int tentativas = 500;
        bool terminado = false;
        std::function<void()> age;
    };
    auto e = std::make_shared<Estado>();
    std::weak_ptr<Estado> fraco = e;
    e->age = [fraco, marcar] {
        const auto st = fraco.lock();
        if (!st || st->terminado) return;
        auto* p = qobject_cast<ui::FormBase*>(QApplication::activeModalWidget());
        if (!p || !p->isVisible()) {
            if (--st->tentativas > 0) QTimer::singleShot(5, st->age);
            return;
        }
        for (const QString& nome : marcar)
            if (auto* c = p->findChild<QCheckBox*>(nome)) c->setChecked(true);
        if (auto* processa = p->findChild<QPushButton*>("cmdConsultar")) processa->click();
        else if (auto* lista = dynamic_cast<pickers::PickerCodigo*>(p)) lista->carregaLista();
        auto* g = p->findChild<ui::FlexGrid*>("grdconsulta");
        const int coluna = p->objectName() == "frmGridallCC" ? 1 : 0;
        for (int r = 1; g && r < g->rows(); ++r) st->codigos << g->textMatrix(r, coluna).trimmed();
        st->terminado = true;
        p->findChild<QPushButton*>("cmdFim")->click();
    };
    QTimer::singleShot(0, e->age);
    abre();
    e->terminado = true;
    e->age = nullptr;
    return e->codigos;
}

// F2 (or another key) in the field of the window, as its user presses it.
void F2(QWidget* janela, const QString& campo, Qt::Key tecla = Qt::Key_F2) {
    auto* e = janela->findChild<QLineEdit*>(campo);
    if (!e) {
        ADD_FAILURE() << "no field " << campo.toStdString();
        return;
    }
    e->setFocus();
    QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(e, &evento);
}

class OrdemPickers : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        sessao().EmpresaCodigo = "01";
        banco().execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA UM', 'UM')");
        banco().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO) VALUES ('F', '00001')");
        for (const char* c : Codigos) {
            const QString codigo = t(c);
            banco().execute("INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES ('01', ?, 'UNIDADE')", {codigo});
            banco().execute("INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCentro, Descricao) "
                            "VALUES ('01', ?, ?, 'CENTRO')",
                            {t("ÉVORA"), codigo});
            banco().execute("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Sinal, Aplicacao, Tipo, Contabiliza, SeqAutomatica) "
                            "VALUES ('01', ?, 'DOC', '1', '1', '1', 'S', 'N')",
                            {codigo});
            banco().execute("INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_ENCERRADA, AAPLC_TIPO_EMPR, "
                            "AAPLC_COD_EMPR) VALUES (?, 'APL', 'N', 'F', '00001')",
                            {codigo});
            banco().execute("INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_PERMITE_CTB) "
                            "VALUES ('01', ?, ?, 'S')",
                            {t("ÉVORA"), codigo});
            banco().execute("INSERT INTO CCategoriaAplicacao (CodigoEmp, Categoria, Aplicacao) VALUES ('01', 'C1', ?)",
                            {codigo});
        }
    }

public:
    std::unique_ptr<QWidget> abreJanela(const char* nome) {
        std::unique_ptr<QWidget> w(ui::FormRegistry::create(t(nome)));
        EXPECT_TRUE(w) << nome;
        if (!w) return w;
        w->show();
        QApplication::setActiveWindow(w.get());
        QApplication::processEvents();
        return w;
    }
};

TEST_F(OrdemPickers, ListasNaOrdemDoLeitor) {
    struct Caso {
        const char* nome;
        std::function<QStringList(OrdemPickers&)> lista;
    };
    const Caso casos[] = {
        {"frmTabUni: F2 em Código (unidades)",
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabUni");
             return Listados([&] { F2(w.get(), t("txtCódigo")); });
         }},
        {"frmTabCTBCus: F2 em Código (centros da unidade)",
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabCTBCus");
             w->findChild<QLineEdit*>("txtUnidade")->setText(t("ÉVORA").leftJustified(8));
             return Listados([&] { F2(w.get(), t("txtCódigo")); });
         }},
        {"frmConGecCC: F2 na unidade inicial",
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmConGecCC");
             return Listados([&] { F2(w.get(), "txtUnidadeInicial"); });
         }},
        {"frmConGecCC: F2 no centro inicial (frmGridallCC)",
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmConGecCC");
             return Listados([&] { F2(w.get(), "txtCContabilInicial"); });
         }},
        {"frmTabDoc: F2 em Código (frmGridDocumento)",
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabDoc");
             return Listados([&] { F2(w.get(), t("txtCódigo")); });
         }},
        {"frmTabDoc: a grade do cadastro",
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabDoc");
             QApplication::processEvents();
             QStringList l;
             auto* g = w->findChild<ui::FlexGrid*>("grdconsulta");
             for (int r = 1; g && r < g->rows(); ++r) l << g->textMatrix(r, 0).trimmed();
             return l;
         }},
        {"frmTabCtbCaA: F3 em Aplicação (as já informadas, lidas com DISTINCT)",
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabCtbCaA");
             return Listados([&] { F2(w.get(), t("txtAplicação"), Qt::Key_F3); });
         }},
        {"frmGridAplicação (aplicações da empresa)",
         [](OrdemPickers&) {
             return Listados([] { ui::Escolhe(t("frmGridAplicação"), {.marcadas = {"CheckTipo(3)"}}); });
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList l = c.lista(*this);
        l.removeAll(QString());
        EXPECT_EQ(l, EmOrdem);
    }
}

} // namespace
