// The pickers and register grids list codes with letters in the reader's
// order on either database: "Ângela" with A, "ÉVORA" beside "EVORA", "ítalo"
// with I, "zé" with Z. Each case opens its list the way its user does (F2 in
// the window's field, or the picker with the window's request) and reads the
// codes as the grid shows them; the reports' case reads each grouped
// reader's groups.
#include "accounting/closing/FechamentoPeriodo.h"
#include "accounting/costs/CustosCentroDados.h"
#include "accounting/costs/GraficoGestao.h"
#include "accounting/reports/ConferenciaPlano.h"
#include "common/Sessao.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Picker.h"
#include "pickers/PickerCodigo.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "platform/ui/FormRegistry.h"
#include "registers/units/ListaCategorias.h"
#include "support/SessaoTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

// Accented literals go through this one UTF-8 decode, whether they are codes to store, names of
// windows or names of fields such as "txtCódigo", so stored values, lookups and expected lists are
// built alike.
QString t(const char* s) { return QString::fromUtf8(s); }

// Stored in this order; listed in the reader's.
const char* const Codigos[] = {"ÉVORA", "EVORA", "zé", "Ângela", "ítalo"};
// The accent counts only once the letters tie, which puts EVORA just before ÉVORA. Since ÉVORA is
// stored first, a sort that called the two equal and kept storage order would give the wrong pair.
const QStringList EmOrdem{t("Ângela"), t("EVORA"), t("ÉVORA"), t("ítalo"), t("zé")};

// Names stored in this order, cut to a column's width; by bytes "Zeca" would
// come first and the accented ones last.
const char* const Nomes[] = {"ÉRICA", "ítalo", "Ângela", "Zeca", "abel"};
// The cut counts characters, not UTF-8 bytes: Nome(0, 3) is "ÉRI" and Nome(2, 2) is "Ân". A width
// beyond the name leaves it whole. The index must be 0 to 4.
QString Nome(int i, int largura) { return t(Nomes[i]).left(largura); }
// The names are sorted first and cut afterwards, and the order holds at each width the cases use.
// At 2, "ab" comes before "Ân" by the second letter; at 1, "a" comes before "Â", where only the
// accent is left to decide.
QStringList NomesEmOrdem(int largura) {
    QStringList l;
    for (const char* n : {"abel", "Ângela", "ÉRICA", "ítalo", "Zeca"}) l << t(n).left(largura);
    return l;
}
// The bank and the agency the others hang under.
const QString Banco = t("ÉRI"), Agencia = t("ÉRICA");

// The codes of the picker that opens while `abre` runs: the column of the
// code (1 in the list of centres with their unit) or `coluna`, after
// "&Processar" where the picker has one; then it closes without a choice.
QStringList Listados(const std::function<void()>& abre, const QStringList& marcar = {}, int coluna = -1) {
    // Shared with the timers: one still pending when no picker opened finds
    // the list over and does nothing.
    struct Estado {
        QStringList codigos;
        // Looks for the picker are 5 ms apart, so this allows roughly two and a half seconds. When
        // the count runs out the timer is no longer armed again, and the list stays empty if no
        // picker was found.
        int tentativas = 500;
        bool terminado = false;
        // The step lives in the state it works on so that it can hand a copy of itself to the next
        // timer.
        std::function<void()> age;
    };
    auto e = std::make_shared<Estado>();
    // The step is stored inside the state, so capturing the shared pointer would make the state
    // own itself and never be freed. With a weak pointer, a timer that fires after Listados has
    // returned finds nothing to lock.
    std::weak_ptr<Estado> fraco = e;
    e->age = [fraco, marcar, coluna] {
        const auto st = fraco.lock();
        // A leftover timer from one case must not act on the picker of the next, so both an
        // expired state and a finished one end the step here. The locked pointer also keeps the
        // state alive while the step runs.
        if (!st || st->terminado) return;
        // The picker holds control inside `abre` while it is open, so it can be reached only from
        // a timer running in its event loop. A modal widget that is not a FormBase counts as not
        // found, and the step tries again.
        auto* p = qobject_cast<ui::FormBase*>(QApplication::activeModalWidget());
        if (!p || !p->isVisible()) {
            if (--st->tentativas > 0) QTimer::singleShot(5, st->age);
            return;
        }
        // Boxes are ticked before the list is loaded so that the load sees them. A name the picker
        // does not have is passed over.
        for (const QString& nome : marcar)
            if (auto* c = p->findChild<QCheckBox*>(nome)) c->setChecked(true);
        // The grid is read straight after this, in the same step, so the load has to be complete
        // when click() or carregaLista() returns. A picker of neither kind is read as it opened.
        if (auto* processa = p->findChild<QPushButton*>("cmdConsultar")) processa->click();
        else if (auto* lista = dynamic_cast<pickers::PickerCodigo*>(p)) lista->carregaLista();
        auto* g = p->findChild<ui::FlexGrid*>("grdconsulta");
        // Column 0 is a valid request, so -1 is what stands for "not given". An explicit column
        // wins even over the rule for frmGridallCC.
        const int c = coluna >= 0 ? coluna : p->objectName() == "frmGridallCC" ? 1
                                                                               : 0;
        // Row 0 is left out because the codes start at row 1. Trimming removes the padding of
        // fixed-width columns, which would otherwise make equal codes compare as different.
        // Without a grid the loop does not run and the list stays empty.
        for (int r = 1; g && r < g->rows(); ++r) st->codigos << g->textMatrix(r, c).trimmed();
        // Marked before the button is clicked, because closing the picker lets `abre` return and
        // the step must not run again after that.
        st->terminado = true;
        p->findChild<QPushButton*>("cmdFim")->click();
    };
    // The timer has to be armed before `abre` runs: once the picker is open, `abre` does not
    // return until something closes it.
    QTimer::singleShot(0, e->age);
    abre();
    // This covers the path where no picker opened. A pending timer holds its own copy of the step,
    // so emptying `age` does not cancel it; this flag is what stops it while the state is still
    // alive.
    e->terminado = true;
    e->age = nullptr;
    return e->codigos;
}

// F2 (or another key) in the field of the window, as its user presses it.
void F2(QWidget* janela, const QString& campo, Qt::Key tecla = Qt::Key_F2, const QString& texto = {}) {
    auto* e = janela->findChild<QLineEdit*>(campo);
    // The failure is recorded without ending the test. Returning here means no picker opens, so
    // Listados gives back an empty list and the case's own comparison fails as well.
    if (!e) {
        ADD_FAILURE() << "no field " << campo.toStdString();
        return;
    }
    e->setFocus();
    // A null text, the default, leaves the field as the window filled it, while an empty but
    // non-null "" clears it. The test tells the two apart with isNull, so isEmpty would not do
    // here.
    if (!texto.isNull()) e->setText(texto);
    // sendEvent delivers the key before it returns and does not take ownership, so the event can
    // live on the stack. A picker opened by the key therefore runs inside this call, which is what
    // Listados relies on.
    QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(e, &evento);
}

// A column of the window's grid, as it shows it.
QStringList Coluna(QWidget* janela, int coluna) {
    QStringList l;
    // The windows' own grids carry the same object name as the pickers' grids. This reads the
    // window's, with no picker open, and a window without one gives an empty list.
    auto* g = janela->findChild<ui::FlexGrid*>("grdconsulta");
    for (int r = 1; g && r < g->rows(); ++r) l << g->textMatrix(r, coluna).trimmed();
    return l;
}

// The session and the rows that the window cases read. The first loop stores the five codes, the
// second the five names cut to each column's width, so a list that follows storage order never
// matches the expected one.
class OrdemPickers : public test::SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // The rows below that carry a company are stored under "01", so the session has to be in
        // that company for the windows to find them.
        sessao().EmpresaCodigo = "01";
        banco().execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev) VALUES ('01', 'EMPRESA UM', 'UM')");
        // The applications stored below point to this record by type 'F' and code '00001'.
        banco().execute("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO) VALUES ('F', '00001')");
        for (int i = 0; i < 5; ++i) {
            const QString codigo = t(Codigos[i]);
            banco().execute("INSERT INTO Unidade (CodigoEmp, Codigo, Nome) VALUES ('01', ?, 'UNIDADE')", {codigo});
            // All the centres hang under unit ÉVORA, and their codes and descriptions come from
            // different arrays, so the two orders differ. Code ítalo is described as abel and
            // Ângela as Zeca: by description ítalo comes first and Ângela last, by code Ângela
            // comes first.
            banco().execute("INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCentro, Descricao) "
                            "VALUES ('01', ?, ?, ?)",
                            {t("ÉVORA"), codigo, Nome(i, 30)});
            banco().execute("INSERT INTO Documento (CodigoEmp, Codigo, Nome, Sinal, Aplicacao, Tipo, Contabiliza, SeqAutomatica) "
                            "VALUES ('01', ?, 'DOC', '1', '1', '1', 'S', 'N')",
                            {codigo});
            banco().execute("INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_ENCERRADA, AAPLC_TIPO_EMPR, "
                            "AAPLC_COD_EMPR) VALUES (?, 'APL', 'N', 'F', '00001')",
                            {codigo});
            // Unit ÉVORA gets all five applications, EVORA among them. The next insert into this
            // table skips that unit because the pair is already here. The table ends with nine
            // rows: five for ÉVORA and one for each of the other four units.
            banco().execute("INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_PERMITE_CTB) "
                            "VALUES ('01', ?, ?, 'S')",
                            {t("ÉVORA"), codigo});
            banco().execute("INSERT INTO CCategoriaAplicacao (CodigoEmp, Categoria, Aplicacao) VALUES ('01', 'C1', ?)",
                            {codigo});
            // Application EVORA in every unit; NFS-e parameters of every unit.
            if (codigo != t("ÉVORA"))
                banco().execute("INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, "
                                "AAPDT_PERMITE_CTB) VALUES ('01', ?, 'EVORA', 'S')",
                                {codigo});
            banco().execute("INSERT INTO ParamCRBXML (CodigoEmp, CodigoUnidade) VALUES ('01', ?)", {codigo});
        }
        // Here the names themselves serve as codes. The width given to Nome must equal the
        // `largura` of the case that reads the table, or the expected list is cut differently from
        // the stored one.
        for (int i = 0; i < 5; ++i) {
            const auto grava = [](const char* sql, const db::Params& v) { banco().execute(sql, v); };
            grava("INSERT INTO Banco (CodigoEmp, Codigo, Nome) VALUES ('01', ?, 'BANCO')", {Nome(i, 3)});
            // Banco is Nome(0, 3), the bank stored by the first pass, and Agencia is Nome(0, 10),
            // which five letters leave whole. Each parent is therefore in place before the first
            // row that hangs under it.
            grava("INSERT INTO Agencia (CodigoEmp, CodigoBanco, Codigo, Nome) VALUES ('01', ?, ?, 'AGENCIA')",
                  {Banco, Nome(i, 10)});
            grava("INSERT INTO CONTA (CODIGOEMP, CodigoBanco, CodigoAgencia, Codigo, Descricao) "
                  "VALUES ('01', ?, ?, ?, 'CONTA')",
                  {Banco, Agencia, Nome(i, 12)});
            grava("INSERT INTO Carteira (CodigoEmp, CodigoBanco, Codigo, Descricao) VALUES ('01', ?, ?, 'CARTEIRA')",
                  {Banco, Nome(i, 2)});
            grava("INSERT INTO GRLASTAP (ASTAP_CODIGO, ASTAP_DESCRICAO) VALUES (?, 'STATUS')", {Nome(i, 10)});
            grava("INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO) VALUES (?, 'STATUS')", {Nome(i, 2)});
            grava("INSERT INTO STATUSHCOB (Codigo, Descricao, ATIVO) VALUES (?, 'STATUS', 'S')", {Nome(i, 2)});
            grava("INSERT INTO SITUACAOCRED (Codigo, NOME) VALUES (?, 'SITUACAO')", {Nome(i, 1)});
            grava("INSERT INTO CCRegDemostra (CODIGOEMP, CodigoPlano, Codigo, Sequencia, Titulo) VALUES ('01', '001', ?, "
                  "'0001', 'DEMONSTRATIVO')",
                  {Nome(i, 10)});
            grava("INSERT INTO CCRELATORIO (CODIGOEMP, RELATORIO, TITULO) VALUES ('01', ?, 'LISTA')", {Nome(i, 10)});
            grava("INSERT INTO GRLAFAVE (AFAVE_CODIGO, AFAVE_DESCRICAO) VALUES (?, 'FAMILIA')", {Nome(i, 10)});
            grava("INSERT INTO TabLimCred (Codigo, Descricao) VALUES (?, 'LIMITE')", {Nome(i, 1)});
            grava("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, DESC_MUNICIPIO) VALUES ('ZZ', ?, 'CIDADE')",
                  {Nome(i, 30)});
        }
        // The category that the first loop tied the applications to, and the one typed into
        // frmTabCtbCaA to fill its grid.
        banco().execute("INSERT INTO Categoria (Codigo, Nome, Grupo, Classe) VALUES ('C1', 'CATEGORIA', 'D', '01')");
        // A state of its own, whose cities are those names alone.
        banco().execute("INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, DESCRICAO_UF) VALUES ('ZZ', 'ESTADO')");
    }

public:
    // The caller owns the window and has to keep it alive while its picker or grid is being read.
    // This is public because the cases call it through an OrdemPickers reference from a class
    // derived from it, where C++ refuses a protected member. If nothing is created, the failure is
    // recorded and null is returned.
    std::unique_ptr<QWidget> abreJanela(const char* nome) {
        std::unique_ptr<QWidget> w(ui::FormRegistry::create(t(nome)));
        EXPECT_TRUE(w) << nome;
        if (!w) return w;
        w->show();
        // Qt gives a field the keyboard focus only in an active window, and F2 and some of the
        // cases depend on setFocus taking effect.
        QApplication::setActiveWindow(w.get());
        // Lets the events of showing and activating the window run before the case touches its
        // fields.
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
             // The centres were stored under this unit, so it has to be filled in before the key
             // is pressed. The text is padded to eight characters, "ÉVORA" and three spaces.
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
             // This key opens frmGridallCC, whose centre code is in column 1, so Listados picks
             // the column by the picker's name and none is passed.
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
             return Coluna(w.get(), 0);
         }},
        {"frmTabCtbCaA: F3 em Aplicação (as já informadas, lidas com DISTINCT)",
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabCtbCaA");
             return Listados([&] { F2(w.get(), t("txtAplicação"), Qt::Key_F3); });
         }},
        {"frmGridAplicação (aplicações da empresa)",
         [](OrdemPickers&) {
             // No window is involved here: the picker is opened directly with its request. The
             // answer is ignored because Listados closes the picker without choosing.
             return Listados([] { ui::Escolhe(t("frmGridAplicação"), {.marcadas = {"CheckTipo(3)"}}); });
         }},
        {"frmTabApl: a primeira unidade da aplicação e a grade das suas unidades",
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabApl");
             // EVORA is the one application stored in all five units, so its grid shows the
             // complete set of codes.
             F2(w.get(), t("txtAplicação"), Qt::Key_Return, "EVORA");
             QApplication::processEvents();
             // The unit in the field goes in front of the grid's five rows, which makes six
             // entries. The field must show the same unit as the grid's first row, Ângela, and
             // that extra entry is dropped before the list is compared.
             QStringList l = QStringList{w->findChild<QLineEdit*>("txtUnidade")->text().trimmed()} + Coluna(w.get(), 0);
             EXPECT_EQ(l.size(), 6) << l.join(" ").toStdString();
             EXPECT_EQ(l.value(0), l.value(1));
             return l.mid(1);
         }},
        {"frmTabCTBCus: a grade dos centros",
         [](OrdemPickers& f) { return Coluna(f.abreJanela("frmTabCTBCus").get(), 2); }},
        {"frmTabCtbCaA: a grade das aplicações da categoria",
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabCtbCaA");
             auto* categoria = w->findChild<QLineEdit*>("txtCategoria");
             categoria->setText("C1");
             // Setting the text from code emits neither textEdited nor editingFinished. Moving the
             // focus to the other field and back gives the window the focus changes that a user
             // would cause, and the grid is read after that.
             w->findChild<QLineEdit*>(t("txtAplicação"))->setFocus();
             categoria->setFocus();
             QApplication::processEvents();
             return Coluna(w.get(), 2);
         }},
        {"frmTabCrbEnvXML: F2 em Unidade",
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabCrbEnvXML");
             return Listados([&] { F2(w.get(), "txtUnidade", Qt::Key_F2, ""); });
         }},
        {"frmTabCrbEnvXML: F3 em Unidade (as com parâmetros)",
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabCrbEnvXML");
             // F3 lists the units with parameters. The fixture stores parameters for every unit,
             // so the expected list is the same as for F2.
             return Listados([&] { F2(w.get(), "txtUnidade", Qt::Key_F3, ""); });
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList l = c.lista(*this);
        // Blank rows are dropped, since a null QString equals an empty one. The rest must match in
        // full, so a missing, extra or repeated code fails the case just as a wrong order does.
        l.removeAll(QString());
        EXPECT_EQ(l, EmOrdem);
    }
}

// Names, banks' codes and statuses cut to their columns' widths.
TEST_F(OrdemPickers, NomesEBancosNaOrdemDoLeitor) {
    // Reads a combo's entries in the order shown, without the blank ones. A combo that is not
    // found gives an empty list, which then fails the comparison.
    const auto itens = [](QWidget* w, const char* combo) {
        QStringList l;
        if (auto* c = w->findChild<QComboBox*>(combo))
            for (int i = 0; i < c->count(); ++i) l << c->itemText(i).trimmed();
        l.removeAll(QString());
        return l;
    };
    struct Caso {
        const char* nome;
        int largura;
        std::function<QStringList(OrdemPickers&)> lista;
    };
    const Caso casos[] = {
        {"frmTabCtbCaAC: F2 no centro inicial, por descrição", 30,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabCtbCaAC");
             // The explicit column 1 reads the descriptions, since this picker is checked by the
             // order of names and not of codes.
             return Listados([&] { F2(w.get(), "txtCContabilInicial"); }, {}, 1);
         }},
        {"frmTabRelBan: F2 no banco inicial", 3,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabRelBan");
             return Listados([&] { F2(w.get(), "txtBancoIni"); });
         }},
        {"frmTabRelBan: F2 na agência inicial", 10,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabRelBan");
             // The agencies are all stored under this bank, so it is filled in before the picker
             // is asked for them.
             w->findChild<QLineEdit*>("txtBancoIni")->setText(Banco);
             return Listados([&] { F2(w.get(), t("txtAgênciaIni")); });
         }},
        {"frmTabRelBan: F2 na conta inicial", 12,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabRelBan");
             w->findChild<QLineEdit*>("txtBancoIni")->setText(Banco);
             // The accounts hang under both the bank and the agency, so both fields are set before
             // the key is pressed.
             w->findChild<QLineEdit*>(t("txtAgênciaIni"))->setText(Agencia);
             return Listados([&] { F2(w.get(), "txtContaIni"); });
         }},
        {"frmTabBan: F2 em Código (bancos)", 3,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabBan");
             return Listados([&] { F2(w.get(), t("txtCódigo")); });
         }},
        {"frmDocEsp: F2 em Banco", 3,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmDocEsp");
             return Listados([&] { F2(w.get(), t("txtCódigoBanco")); });
         }},
        {"frmConBanPCoB: F2 na agência inicial", 10,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmConBanPCoB");
             w->findChild<QLineEdit*>("txtBancoIni")->setText(Banco);
             return Listados([&] { F2(w.get(), t("txtAgênciaIni")); });
         }},
        {"frmTabBanCCart: F2 em Carteira de Cobrança", 2,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabBanCCart");
             w->findChild<QLineEdit*>("txtBanco")->setText(Banco);
             return Listados([&] { F2(w.get(), t("txtCobrança")); });
         }},
        {"frmDadCob: F2 em Carteira", 2,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmDadCob");
             w->findChild<QLineEdit*>("txtBanco")->setText(Banco);
             return Listados([&] { F2(w.get(), t("txtCobrança")); });
         }},
        {"frmDadCob: a lista de situações", 1, [itens](OrdemPickers& f) { return itens(f.abreJanela("frmDadCob").get(), "txtSituação"); }},
        {"frmTabApl: a lista de status", 10, [itens](OrdemPickers& f) { return itens(f.abreJanela("frmTabApl").get(), "txtStatus"); }},
        {"frmTabCFT: a lista de status", 2, [itens](OrdemPickers& f) { return itens(f.abreJanela("frmTabCFT").get(), "txtStatus"); }},
        {"frmTabMunicipio: F2 no município da UF", 30,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabMunicipio");
             w->findChild<QLineEdit*>(t("txtCódigo"))->setText("ZZ");
             return Listados([&] { F2(w.get(), t("txtDescriçãoAbrev")); });
         }},
        {"frmTabCep: F2 em Cidade, no estado escolhido", 30,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabCep");
             // On a combo that is not editable, setCurrentText changes the selection only if an
             // entry has that text. The state ZZ stored by the fixture is what gives it one, and
             // its cities are the five names alone.
             w->findChild<QComboBox*>("txtEstado")->setCurrentText("ZZ");
             return Listados([&] { F2(w.get(), "txtCidade"); });
         }},
        {"frmTabUni: F2 em Cidade, no estado escolhido", 30,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabUni");
             w->findChild<QComboBox*>("txtEstado")->setCurrentText("ZZ");
             return Listados([&] { F2(w.get(), "txtCidade"); });
         }},
        {"frmTabCtbDem: F2 no código do demonstrativo", 10,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabCtbDem");
             // The five statements are stored under plan 001, so the plan has to be given before
             // the code is looked up.
             w->findChild<QLineEdit*>(t("txtCódigoPlano"))->setText("001");
             return Listados([&] { F2(w.get(), "txtCodRelatorio"); });
         }},
        {"frmTabCtbDemC: F2 no novo código do demonstrativo", 10,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabCtbDemC");
             w->findChild<QLineEdit*>(t("txtCódigoPlanoN"))->setText("001");
             return Listados([&] { F2(w.get(), "txtCodRelatorioN"); });
         }},
        {"frmConCTBDem: F2 no código do demonstrativo", 10,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmConCTBDem");
             w->findChild<QLineEdit*>(t("txtCódigoPlano"))->setText("001");
             return Listados([&] { F2(w.get(), "txtCodRelatorio"); });
         }},
        {"frmTabCtbRel: F2 no código da lista de contas", 10,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabCtbRel");
             return Listados([&] { F2(w.get(), "txtCodRelatorio"); });
         }},
        {"frmTabCtbCCFav: F2 na família de vendas", 10,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabCtbCCFav");
             return Listados([&] { F2(w.get(), "txtFamiliaVendas"); });
         }},
        {"frmTabLim: F2 em Código (limites de crédito)", 1,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabLim");
             return Listados([&] { F2(w.get(), t("txtCódigo")); });
         }},
        {"frmTabCliAco: F2 em Status", 2,
         [](OrdemPickers& f) {
             auto w = f.abreJanela("frmTabCliAco");
             return Listados([&] { F2(w.get(), "txtStatus"); });
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // No blank rows are removed here, so the picker must list exactly the five values. At
        // width 1 the expected list is "a", "Â", "É", "í", "Z".
        EXPECT_EQ(c.lista(*this), NomesEmOrdem(c.largura));
    }
}

} // namespace

namespace {

// The reports' groups: categories' groups, costs by unit, centre and
// application, the chart of each, the pending entries by origin.
class OrdemRelatorios : public test::CustosCentroDados {
protected:
    void SetUp() override {
        // The base fixture comes first because the rows below add to its data. Its own units,
        // centres and applications stay in the reports, and the cases filter them out by their
        // first letter.
        CustosCentroDados::SetUp();
        for (int i = 0; i < 5; ++i) {
            // One name cut to four widths: 8 for the unit, 10 for the centre, 15 for the
            // application and 2 for the group. The cases below repeat these widths as their
            // `largura`.
            const QString u = Nome(i, 8), c = Nome(i, 10), a = Nome(i, 15), g = Nome(i, 2);
            const auto grava = [](const char* sql, const db::Params& v) { banco().execute(sql, v); };
            grava("INSERT INTO Unidade (CodigoEmp, Codigo, Nome, NomeAbrev) VALUES ('01', ?, 'UNIDADE', 'UN')", {u});
            grava("INSERT INTO CENTRODECUSTO (CodigoEmp, CodigoUnidade, CodigoCENTRO, Descricao) VALUES ('01', ?, ?, "
                  "'CENTRO')",
                  {u, c});
            // Each centre gets a debit in 202402, and the applications get the same below, so that
            // each has an amount to be totalled and drawn.
            grava("INSERT INTO SALDOCENTROC (CodigoEmp, CodigoUnidade, CodigoCentro, CODIGOPLANO, MES, DEBITO, CREDITO) "
                  "VALUES ('01', ?, ?, '001', '202402', 10, 0)",
                  {u, c});
            grava("INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO) VALUES (?, 'OBRA')", {a});
            grava("INSERT INTO SALDOAPLICACAO (CodigoEmp, CODIGOPLANO, Aplicacao, MES, DEBITO, CREDITO) VALUES "
                  "('01', '001', ?, '202402', 10, 0)",
                  {a});
            grava("INSERT INTO ClasseCategoria (Codigo, Nome) VALUES (?, 'GRUPO')", {g});
            // The categories are numbered "10" to "14", one for each group. Their numbers follow
            // storage order, so a listing sorted by category code would show the groups in the
            // wrong order.
            grava("INSERT INTO Categoria (Codigo, Nome, Grupo, Inativa, ContaContabil, Classe) VALUES (?, 'CAT', 'D', "
                  "'0', '4101000001', ?)",
                  {QString("1%1").arg(i), g});
            // Each entry has its own origin, so each origin should appear once. The number is
            // filled with zeros to ten digits, "0000000001" for the first, and the date falls in
            // the February 2024 that the closing case asks for.
            grava("INSERT INTO CTBALCON (NRO_LANC_CONTABIL, PLANO_CONTAS, ORIGEM_LANC_CONT, DATA_CAD_LANC, CODIGOEMP, "
                  "CODIGOUNIDADE, FLAG_CONT_LOTE) VALUES (?, '001', ?, '20240215', '01', 'U1', ' ')",
                  {QString("%1").arg(i + 1, 10, 10, QChar('0')), g});
            // The same account is stored five times, with sequences 00001 to 00005, and only the
            // unit changes. The order of the units under that account is what the plan check case
            // reads.
            grava("INSERT INTO CONTACONTABIL (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, SEQUENCIA, CODIGOUNIDADE, "
                  "CODIGOCENTRO, APLICACAO) VALUES ('01', '001', '1101000001', ?, ?, 'C1', 'A1')",
                  {QString("0000%1").arg(i + 1), u});
        }
        // The mask's groups hold 1, 1, 2 and 6 digits, ten in all, the length of the accounts used
        // here: 1101000001 reads as 1.1.01.000001.
        sessao().EmpresaMascaraConta = "9.9.99.999999";
        banco().execute("INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, DESCRICAO, GRAU, CODIGOREDUZIDO, "
                        "SINAL, PADMONETARIO, ENCERRAMENTO, RESULTADO, INCIDEIRRF, EXIGEAPLICACAO, EXIGECCUSTO, INATIVA, "
                        "GRUPO) VALUES ('01', '001', '1101000001', 'CAIXA', '5', '11', 'D', 'H', 'N', 'N', 'N', 'N', "
                        "'N', 'N', 'Ativo')");
    }
};

// The first column of each total's line ("Total no C.Contábil X"), its code.
QStringList Totais(const std::vector<QStringList>& grade, int coluna, const QString& rotulo) {
    // A line shorter than the wanted column gives an empty string from value() and is skipped.
    // From "Total no C.Contábil ÉRICA" the label is cut off and "ÉRICA" is kept.
    QStringList l;
    for (const QStringList& linha : grade)
        if (linha.value(coluna).startsWith(rotulo)) l << linha.value(coluna).mid(rotulo.size()).trimmed();
    return l;
}

TEST_F(OrdemRelatorios, GruposNaOrdemDoLeitor) {
    using accounting::PosicaoCustos;
    // Drops the base fixture's codes, which begin with a plain capital U, C or A. The match is
    // exact on case and accent, so "abel" and "Ângela" stay in the list.
    const auto semLetras = [](QStringList l) {
        l.removeIf([](const QString& s) { return s.isEmpty() || s.startsWith('U') || s.startsWith('C') || s.startsWith('A'); });
        return l;
    };
    struct Caso {
        const char* nome;
        int largura;
        std::function<QStringList()> lista;
    };
    const Caso casos[] = {
        {"Custos por centro: os totais", 10,
         [&] {
             return semLetras(Totais(accounting::LinhasCustosCentro(db_.db(), criterios(PosicaoCustos::Empresa, false)),
                                     1, t("Total no C.Contábil ")));
         }},
        {"Custos por unidade: os totais das unidades", 8,
         [&] {
             return semLetras(Totais(accounting::LinhasCustosCentro(db_.db(), criterios(PosicaoCustos::Unidade, false)),
                                     3, "Total na Unidade "));
         }},
        {"Custos por aplicação: os totais", 15,
         [&] {
             return semLetras(Totais(accounting::LinhasCustosAplicacao(db_.db(), criterios(PosicaoCustos::Empresa, false)),
                                     1, t("Total na Aplicação ")));
         }},
        {"Gráfico por centro: os pontos", 10,
         [&] {
             accounting::PedidoGrafico p;
             p.modo = accounting::PedidoGrafico::Modo::BotaoCC;
             p.criterios = criterios(PosicaoCustos::Empresa);
             // The range of units is opened to run from empty to eight Zs. In the reader's order
             // even Zeca falls before that end, while by bytes the accented names would fall after
             // it.
             p.criterios.unidadeInicial = QString();
             p.criterios.unidadeFinal = QString(8, 'Z');
             QStringList l;
             for (const accounting::PontoGrafico& ponto : accounting::PontosGrafico(db_.db(), p)) l << ponto.rotulo;
             return semLetras(l);
         }},
        {"Gráfico por aplicação: os pontos", 15,
         [&] {
             accounting::PedidoGrafico p;
             p.modo = accounting::PedidoGrafico::Modo::BotaoApl;
             p.criterios = criterios(PosicaoCustos::Empresa);
             QStringList l;
             for (const accounting::PontoGrafico& ponto : accounting::PontosGrafico(db_.db(), p)) l << ponto.rotulo;
             return semLetras(l);
         }},
        {"Relação de categorias: os grupos", 2,
         [&] {
             registers::CriteriosCategorias c{"  ", "ZZ", "  ", "ZZ", {}};
             QStringList l;
             // One group is taken from each category read. The fixture gives each group a single
             // category, so no group should repeat.
             for (const registers::LinhaCategoria& linha : registers::LeCategorias(db_.db(), c, "01", "001"))
                 l << linha.grupo.trimmed();
             return l;
         }},
        {"Conferência do plano: as unidades de uma conta", 8,
         [&] {
             accounting::CriteriosConferenciaPlano c;
             c.empresa = "01";
             c.plano = "001";
             // The range starts and ends at the same account, the one stored under five units, so
             // the report has only that account's units to put in order.
             c.contaInicial = "1101000001";
             c.contaFinal = "1101000001";
             // The report is printed to a recorder so that its lines can be read back page by
             // page. The date and time given to its frame are fixed, so the pages do not depend on
             // the clock.
             print::RecordingPrinter impressora;
             reports::QuadroRelatorio q(impressora, accounting::ParametrosConferenciaPlano(1), "7.4.1", "EMPRESA",
                                        QDateTime(QDate(2025, 2, 3), QTime(9, 5)),
                                        accounting::CabecalhoConferenciaPlano(c));
             q.inicia();
             accounting::ImprimeConferenciaPlano(q, db_.db(), c);
             // A printed line counts only if the eight characters from position 2 are one of the
             // five names. Headings and lines of other units fall out that way, and the names keep
             // the order in which they were printed.
             const QStringList nomes = NomesEmOrdem(8);
             QStringList l;
             for (int p = 1; p <= impressora.pageCount(); ++p)
                 for (const QString& linha : impressora.pageLines(p))
                     if (nomes.contains(linha.mid(2, 8).trimmed())) l << linha.mid(2, 8).trimmed();
             return l;
         }},
        {"Fechamento: os lançamentos não importados por origem", 2,
         [&] {
             QStringList l;
             for (const accounting::PendentesDaOrigem& p :
                  accounting::LancamentosNaoImportados("01", QDate(2024, 2, 1)).valor)
                 l << p.origem.trimmed();
             return l;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The whole list is compared, so a group that is split in two or left out of a report
        // fails the case even when the others are in order.
        EXPECT_EQ(c.lista(), NomesEmOrdem(c.largura));
    }
}

} // namespace
