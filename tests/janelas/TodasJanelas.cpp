// Every registered window, opened as the programs open it on the screen this
// process runs on (the offscreen screen's size comes from the test's platform
// configuration): the main window and every window fit the screen, every
// visible control lies inside its parent, and every field is wide enough for
// its widest value, also after every value label got a long text (as when a
// code typed into the window brings its description).
#include "common/Sessao.h"
#include "common/ui/FormBase.h"
#include "common/ui/Picker.h"
#include "common/ui/Resolucao.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/sys/System.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/initial/BancoInicial.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/ContextoPrograma.h"
#include "shell/Programas.h"
#include "shell/mdiMain.h"
#include "support/TestDb.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace zeko;

namespace {

void processa() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The widest value a line edit must show whole: its mask with digits, or as
// many digits as it takes characters when it holds a code (digits only, or ten
// characters at most); a longer free text scrolls and is not judged.
QString valorMaisLargo(const QLineEdit* e) {
    const QString mascara = e->inputMask().section(';', 0, 0);
    if (!mascara.isEmpty()) {
        QString v;
        for (qsizetype i = 0; i < mascara.size(); ++i) {
            const QChar c = mascara[i];
            if (c == '\\' && i + 1 < mascara.size()) v += mascara[++i];
            else if (QString("90Dd#HhBb").contains(c)) v += '0';
            else if (QString("AaNnXx").contains(c)) v += 'M';
            else if (!QString("<>!").contains(c)) v += c;
        }
        return v;
    }
    const QVariant propria = e->property("caracteres");
    const int n = propria.isValid() ? propria.toInt() : e->maxLength();
    const auto* validador = qobject_cast<const QRegularExpressionValidator*>(e->validator());
    const bool digitos = validador && validador->regularExpression().pattern() == "[0-9]*";
    if (n <= 0 || n >= 32767 || (!digitos && n > 10)) return {};
    return QString(n, '0');
}

// The room a line edit has for its text.
int larguraTexto(const QLineEdit* e) {
    QStyleOptionFrame op;
    op.initFrom(e);
    op.rect = e->rect();
    op.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &op, e);
    const QMargins m = e->textMargins();
    return r.width() - m.left() - m.right() - 2 * 2; // the box's own margin each side
}

// A control inside a grid, a list or a scroll area moves with its contents.
bool dentroDeRolagem(const QWidget* w, const QWidget* janela) {
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) && w != p) return true;
    return false;
}

QString nome(const QWidget* w) {
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

// The faults of one window: controls outside their parent, fields too narrow.
QStringList faltas(QWidget* janela) {
    QStringList f;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(janela) || w->isWindow() || qobject_cast<QMenu*>(w)) continue;
        if (dentroDeRolagem(w, janela)) continue;
        const QWidget* pai = w->parentWidget();
        if (w->width() > 0 && w->height() > 0 && !pai->rect().contains(w->geometry()))
            f << QString("%1 fora de %2 (%3,%4 %5x%6 em %7x%8)")
                     .arg(nome(w), nome(pai))
                     .arg(w->x())
                     .arg(w->y())
                     .arg(w->width())
                     .arg(w->height())
                     .arg(pai->width())
                     .arg(pai->height());
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // An amount field holds the widest amount of its column whole.
            if (e->property("valorColuna").toBool()) {
                const QString antes = e->text(), maior = "-9.999.999.999.999,99";
                e->setText(maior);
                if (e->text() != maior) f << QString("%1 corta \"%2\" em \"%3\"").arg(nome(e), maior, e->text());
                e->setText(antes);
            }
            const QString v = valorMaisLargo(e);
            const int precisa = e->fontMetrics().horizontalAdvance(v);
            if (!v.isEmpty() && precisa > larguraTexto(e))
                f << QString("%1 corta \"%2\" (%3 px de %4)").arg(nome(e), v).arg(precisa).arg(larguraTexto(e));
        } else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable()) {
            QStyleOptionComboBox op;
            op.initFrom(c);
            op.rect = c->rect();
            const int livre = c->style()->subControlRect(QStyle::CC_ComboBox, &op, QStyle::SC_ComboBoxEditField, c).width();
            for (int i = 0; i < c->count(); ++i)
                if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > livre) {
                    f << QString("%1 corta \"%2\"").arg(nome(c), c->itemText(i));
                    break;
                }
        }
    }
    return f;
}

// Chooses what a user chooses in the window: every option and check box
// clicked (a check box twice, as it was), every entry of its lists picked,
// every tab shown. A modal window a choice opens is closed at once. An error
// that escapes a handler, or the standard box of one that reached the event
// loop, is a fault.
QStringList escolheTudo(QWidget* janela, ui::ScriptedMessages& msgs) {
    QStringList f;
    QPointer<QWidget> viva(janela);
    const qsizetype antes = msgs.shown.size();
    QTimer fechaModais;
    fechaModais.setInterval(10);
    QObject::connect(&fechaModais, &QTimer::timeout, [] {
        QWidget* m = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else if (m) m->close();
    });
    fechaModais.start();
    auto tenta = [&](QWidget* w, const QString& escolha, const std::function<void()>& acao) {
        try {
            acao();
            processa();
        } catch (const std::exception& e) {
            f << QString("%1 (%2): %3").arg(nome(w), escolha, QString::fromUtf8(e.what()));
        }
    };
    QList<QPointer<QWidget>> controles;
    for (QWidget* w : janela->findChildren<QWidget*>()) controles << w;
    for (const QPointer<QWidget>& w : controles) {
        if (!viva) break;
        if (!w || !w->isVisibleTo(janela) || !w->isEnabled()) continue;
        if (auto* b = qobject_cast<QRadioButton*>(w.data())) {
            tenta(b, b->text(), [b] { b->click(); });
        } else if (auto* c = qobject_cast<QCheckBox*>(w.data())) {
            QPointer<QCheckBox> v(c);
            tenta(c, c->text(), [v] { v->click(); });
            if (v && v->isEnabled()) tenta(v, v->text(), [v] { v->click(); });
        } else if (auto* c = qobject_cast<QComboBox*>(w.data())) {
            QPointer<QComboBox> v(c);
            for (int i = 0; v && i < v->count(); ++i)
                if (v->isEnabled()) tenta(v, v->itemText(i), [v, i] {
                    v->setCurrentIndex(i);
                    emit v->activated(i);
                });
        } else if (auto* l = qobject_cast<QListWidget*>(w.data())) {
            QPointer<QListWidget> v(l);
            for (int i = 0; v && i < v->count(); ++i)
                tenta(v, v->item(i)->text(), [v, i] {
                    v->setCurrentRow(i);
                    emit v->itemClicked(v->item(i));
                });
        } else if (auto* t = qobject_cast<QTabWidget*>(w.data())) {
            QPointer<QTabWidget> v(t);
            for (int i = 0; v && i < v->count(); ++i)
                if (v->isTabEnabled(i)) tenta(v, v->tabText(i), [v, i] { v->setCurrentIndex(i); });
        }
    }
    for (qsizetype i = antes; i < msgs.shown.size(); ++i)
        if (msgs.shown[i].text.startsWith("Error #")) f << "caixa de erro: " + msgs.shown[i].text.simplified();
    return f;
}

// Every label the window fills (empty when it opens) gets a long text, as a
// description brought by a typed code would.
void preencheRotulos(QWidget* janela, const QSet<QLabel*>& vazios) {
    for (QLabel* l : janela->findChildren<QLabel*>())
        if (vazios.contains(l) && l->pixmap().isNull() &&
            l->objectName() != QString::fromUtf8("lblComentário"))
            l->setText(QString::fromUtf8("DESCRIÇÃO MUITO LONGA DE UMA CONTA ") + QString(150, 'M'));
}

QSet<QLabel*> rotulosVazios(QWidget* janela) {
    QSet<QLabel*> v;
    for (QLabel* l : janela->findChildren<QLabel*>())
        if (l->text().isEmpty()) v << l;
    return v;
}

class TodasJanelas : public ::testing::Test {
protected:
    void SetUp() override {
        db_.installAsSession();
        ui::setMessageService(&msgs_);
        ui::setDialogService(&dlgs_);
        registers::CriaBancoInicial();
        Sessao& s = sessao();
        s.UsuarioMatricula = "ADMIN";
        s.EmpresaCodigo = "01";
        s.EmpresaNome = "EMPRESA UM LTDA";
        s.ConexaoString = "DATABASE=zeko.db;";
        s.ConexaoArquivo = "ZEKO.INI";
        s.ConexaoMarcaChamada = "        ";
        s.UsuarioOpcaoCascata = "N";
        s.UsuarioOpcaoReajuste = "S";
        s.EmpresaUsaVxi = "S";
        banco().execute("DELETE FROM PARAMCONTABIL WHERE CodigoEmp = '01'");
        banco().execute("INSERT INTO PARAMCONTABIL (CodigoEmp, MASCARA) VALUES ('01', '9.9.99')");
        sys::setProcessService(&procs_);
        // The login lists the connection files of this folder (none), not of
        // the build's: choosing one would open another database.
        shell::contextoPrograma().pasta = db_.folder();
    }
    void TearDown() override {
        shell::contextoPrograma().pasta.clear();
        sys::setProcessService(nullptr);
        ui::setMessageService(nullptr);
        ui::setDialogService(nullptr);
        sessao().reset();
    }

    // The windows of the program's menus.
    static QStringList janelasDoMenu(const QString& modulo) {
        QStringList n;
        for (const shell::ItemMenu& i : shell::DefinicaoDoPrograma(modulo).itens())
            if (i.tipo == shell::ItemMenu::Tipo::Janela && *i.janela) n << QString::fromUtf8(i.janela);
        n.removeDuplicates();
        return n;
    }

    test::TestDb db_;
    ui::ScriptedMessages msgs_;
    ui::ScriptedDialogs dlgs_;
    sys::RecordingProcesses procs_;
};

// A frame outside the work area, said with its size and place; empty when inside.
QString foraDaArea(const QWidget* moldura, const QRect& area) {
    if (!moldura || area.contains(moldura->geometry())) return {};
    return QString("moldura %1x%2 em %3,%4 fora da área %5x%6")
        .arg(moldura->width())
        .arg(moldura->height())
        .arg(moldura->x())
        .arg(moldura->y())
        .arg(area.width())
        .arg(area.height());
}

// A window in the work area: its frame inside the area, its controls inside
// the window.
QStringList verificaNaArea(shell::mdiMain& m, const QString& n, ui::ScriptedMessages& msgs) {
    QStringList f;
    QWidget* janela = m.abreJanela(n);
    if (!janela) return {n + ": não abriu"};
    const QSet<QLabel*> vazios = rotulosVazios(janela);
    processa();
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    const QRect area = m.area()->viewport()->rect();
    if (const QString x = foraDaArea(sub, area); !x.isEmpty()) f << x;
    // A window the area cannot hold is shrunk to it by the area and its layout
    // then squeezes or clips controls: what it needs is its minimum size.
    if (sub) {
        const QSize precisa = janela->minimumSizeHint().expandedTo(janela->minimumSize()) +
                              (sub->size() - janela->size());
        if (precisa.width() > area.width() || precisa.height() > area.height())
            f << QString("precisa de %1x%2, a área tem %3x%4")
                     .arg(precisa.width())
                     .arg(precisa.height())
                     .arg(area.width())
                     .arg(area.height());
    }
    f << faltas(sub ? static_cast<QWidget*>(sub) : janela);
    QPointer<QWidget> viva(janela);
    QPointer<QMdiSubWindow> moldura(sub);
    f << escolheTudo(janela, msgs);
    if (!viva) return f;
    if (const QString x = foraDaArea(moldura, area); !x.isEmpty()) f << x + " depois das escolhas";
    for (const QString& x : faltas(moldura ? static_cast<QWidget*>(moldura) : janela))
        if (!f.contains(x)) f << x + " (depois das escolhas)";
    preencheRotulos(janela, vazios);
    processa();
    if (!viva) return f;
    for (const QString& x : faltas(moldura ? static_cast<QWidget*>(moldura) : janela))
        if (!f.contains(x)) f << x + " (com descrições longas)";
    if (moldura) moldura->close();
    else if (viva) viva->close();
    processa();
    return f;
}

// A window of its own, shown and activated as its caller shows it (deleted on close).
QWidget* mostraSozinha(const QString& n) {
    QWidget* janela = ui::FormRegistry::create(n);
    if (!janela) return nullptr;
    // What the callers of the pickers and viewers hand them.
    if (auto* picker = dynamic_cast<ui::Picker*>(janela))
        picker->definePedido({.titulo = "Selecione",
                              .sql = "SELECT CodigoEmp, MASCARA FROM PARAMCONTABIL WHERE CodigoEmp = ?",
                              .parametros = {"01"}});
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    QApplication::setActiveWindow(janela);
    return janela;
}

// A window of its own (pickers, satellites, the login): inside the screen.
QStringList verificaSozinha(const QString& n, ui::ScriptedMessages& msgs) {
    QStringList f;
    QWidget* janela = mostraSozinha(n);
    if (!janela) return {n + ": não abriu"};
    QPointer<QWidget> viva(janela);
    processa();
    if (!viva) return {};
    const QSet<QLabel*> vazios = rotulosVazios(janela);
    const QRect tela = janela->screen()->availableGeometry();
    f << escolheTudo(janela, msgs);
    for (const bool longas : {false, true}) {
        if (!viva) break;
        if (longas) {
            preencheRotulos(viva, vazios);
            processa();
        }
        const QString quando = longas ? " (com descrições longas)" : "";
        QStringList achadas;
        if (viva->isVisible() && !tela.contains(viva->frameGeometry()))
            achadas << QString("janela %1x%2 em %3,%4 fora da tela %5x%6")
                           .arg(viva->frameGeometry().width())
                           .arg(viva->frameGeometry().height())
                           .arg(viva->frameGeometry().x())
                           .arg(viva->frameGeometry().y())
                           .arg(tela.width())
                           .arg(tela.height());
        achadas << faltas(viva);
        for (const QString& x : achadas)
            if (!f.contains(x)) f << x + quando;
    }
    if (viva) viva->close();
    processa();
    return f;
}

} // namespace

TEST_F(TodasJanelas, CabemNaTelaEMostramSeusValores) {
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList faltando;
    // The test windows of the other tests are not the programs'.
    QStringList vistas = {"frmTabChamador", "frmMovCTBLotRedChamador", "frmConChamador", "frmTabChamadorCad",
                          "frmMovChamadorCad", "frmConsultaTeste", "frmConvencoes", "frmTeste"};
    const int deTeste = int(vistas.size());
    for (const QString& modulo : {shell::ModuloCtb, shell::ModuloTab}) {
        shell::mdiMain m(modulo, db_.folder());
        m.show();
        QApplication::setActiveWindow(&m);
        processa();
        if (!tela.contains(m.frameGeometry()))
            faltando << QString("%1: janela principal %2x%3 fora da tela %4x%5")
                            .arg(modulo)
                            .arg(m.frameGeometry().width())
                            .arg(m.frameGeometry().height())
                            .arg(tela.width())
                            .arg(tela.height());
        for (const QString& n : janelasDoMenu(modulo)) {
            if (vistas.contains(n) || n == "frmSobre" || !ui::FormRegistry::has(n)) continue;
            vistas << n;
            try {
                for (const QString& x : verificaNaArea(m, n, msgs_)) faltando << n + ": " + x;
            } catch (const std::exception& e) {
                faltando << n + ": " + QString::fromUtf8(e.what());
            }
        }
        // The windows opened from other windows, with this main window behind them.
        if (modulo == shell::ModuloCtb)
            for (const QString& n : ui::FormRegistry::names()) {
                if (vistas.contains(n) || n == "frmSplash") continue;
                vistas << n;
                try {
                    for (const QString& x : verificaSozinha(n, msgs_)) faltando << n + ": " + x;
                } catch (const std::exception& e) {
                    faltando << n + ": " + QString::fromUtf8(e.what());
                }
            }
        m.close();
        processa();
    }
    EXPECT_GT(vistas.size() - deTeste, 80);
    EXPECT_TRUE(faltando.isEmpty()) << faltando.join('\n').toStdString();
}

// Windows opened while others are open (the user's cascade option on and
// off): every frame stays inside the work area, whatever was open before.
TEST_F(TodasJanelas, AbertasUmaSobreAOutraCabemNaArea) {
    QStringList faltando;
    for (const char* cascata : {"S", "N"}) {
        sessao().UsuarioOpcaoCascata = cascata;
        for (const QString& modulo : {shell::ModuloCtb, shell::ModuloTab}) {
            shell::mdiMain m(modulo, db_.folder());
            m.show();
            QApplication::setActiveWindow(&m);
            processa();
            const QRect area = m.area()->viewport()->rect();
            QStringList abertas;
            for (const QString& n : janelasDoMenu(modulo)) {
                if (n == "frmSobre" || !ui::FormRegistry::has(n)) continue;
                try {
                    if (!m.abreJanela(n)) continue;
                } catch (const std::exception&) {
                    continue; // a window that does not open alone is the other test's fault
                }
                processa();
                abertas << n;
                // Three open at a time: the one before stays while the next opens.
                while (m.area()->subWindowList().size() > 3) {
                    m.area()->subWindowList(QMdiArea::CreationOrder).first()->close();
                    processa();
                }
                for (QMdiSubWindow* sub : m.area()->subWindowList())
                    if (const QString x = foraDaArea(sub, area); !x.isEmpty())
                        faltando << QString("%1 (cascata %2, depois de %3): %4 %5")
                                        .arg(modulo, QString::fromLatin1(cascata),
                                             abertas.mid(std::max<qsizetype>(0, abertas.size() - 3)).join(", "),
                                             sub->widget() ? sub->widget()->objectName() : QString(), x);
            }
            m.close();
            processa();
        }
    }
    faltando.removeDuplicates();
    EXPECT_TRUE(faltando.isEmpty()) << faltando.mid(0, 40).join('\n').toStdString();
}

// A satellite opens over the window that opened it (its frame in the work
// area), never at the main window's corner over the menu bar.
TEST_F(TodasJanelas, SateliteSobreQuemAbriu) {
    sessao().UsuarioOpcaoCascata = "N";
    shell::mdiMain m(shell::ModuloTab, db_.folder());
    m.show();
    QApplication::setActiveWindow(&m);
    processa();
    auto* mat = qobject_cast<ui::FormBase*>(m.abreJanela("frmTabMat"));
    ASSERT_TRUE(mat);
    auto* sub = qobject_cast<QMdiSubWindow*>(mat->parentWidget());
    ASSERT_TRUE(sub);
    sub->move(60, 40);
    processa();
    QPointer<QWidget> sat(ui::Satelite::abre("frmTabPerEmp", mat));
    ASSERT_TRUE(sat);
    processa();
    const QPoint canto = sub->mapToGlobal(QPoint(0, 0));
    const QRect tela = sat->screen()->availableGeometry();
    EXPECT_GT(sat->frameGeometry().top(), canto.y()) << sat->frameGeometry().top() << " " << canto.y();
    EXPECT_GT(sat->frameGeometry().left(), canto.x()) << sat->frameGeometry().left() << " " << canto.x();
    EXPECT_TRUE(tela.contains(sat->frameGeometry()));
    if (sat) sat->close();
    processa();
    m.close();
    processa();
}

// The menus' font grows with the windows' on a larger screen, not on the
// screen the windows were drawn for.
TEST_F(TodasJanelas, MenuAcompanhaAsJanelas) {
    shell::mdiMain m(shell::ModuloCtb, db_.folder());
    const double base = QApplication::font().pointSizeF();
    if (ui::TamanhoTela().width() > ui::TelaProjetoLargura)
        EXPECT_GT(m.menuBar()->font().pointSizeF(), base * 1.3);
    else
        EXPECT_EQ(m.menuBar()->font().pointSizeF(), base);
}

namespace {

// Where the focus is once a window is shown: on a control of the window that
// takes it (its first field, when the window names one), never left on the
// main window's menu bar or outside.
QString focoDe(QWidget* janela) {
    QWidget* f = QApplication::focusWidget();
    if (!f) return "sem foco";
    if (f != janela && !janela->isAncestorOf(f))
        return QString("foco fora da janela, em %1 (%2)").arg(nome(f), f->metaObject()->className());
    if (f == janela || !(f->focusPolicy() & Qt::TabFocus) || !f->isEnabled() || !f->isVisible())
        return QString("foco em %1, que não recebe foco").arg(nome(f));
    const auto* base = qobject_cast<ui::FormBase*>(janela);
    const QWidget* primeiro = base ? base->campoInicial() : nullptr;
    if (primeiro && primeiro->isEnabled() && primeiro->isVisible() && f != primeiro && !primeiro->isAncestorOf(f))
        return QString("foco em %1, não no primeiro campo %2").arg(nome(f), nome(primeiro));
    return {};
}

} // namespace

// Every window opens with the keyboard on its first field, as the menu opens
// it (in the main window) or as a caller opens it (a window of its own).
TEST_F(TodasJanelas, AbremComOFocoNoPrimeiroCampo) {
    QStringList faltando;
    QStringList vistas = {"frmTabChamador", "frmMovCTBLotRedChamador", "frmConChamador", "frmTabChamadorCad",
                          "frmMovChamadorCad", "frmConsultaTeste", "frmConvencoes", "frmTeste", "frmSobre", "frmSplash"};
    for (const QString& modulo : {shell::ModuloCtb, shell::ModuloTab}) {
        shell::mdiMain m(modulo, db_.folder());
        m.show();
        QApplication::setActiveWindow(&m);
        processa();
        for (const QString& n : janelasDoMenu(modulo)) {
            if (vistas.contains(n) || !ui::FormRegistry::has(n)) continue;
            vistas << n;
            try {
                QPointer<QWidget> janela(m.abreJanela(n));
                processa();
                if (!janela) continue;
                if (const QString x = focoDe(janela); !x.isEmpty()) faltando << n + ": " + x;
                if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) sub->close();
                processa();
            } catch (const std::exception& e) {
                faltando << n + ": " + QString::fromUtf8(e.what());
            }
        }
        // The windows opened from other windows, with this main window behind them.
        if (modulo == shell::ModuloCtb)
            for (const QString& n : ui::FormRegistry::names()) {
                if (vistas.contains(n)) continue;
                vistas << n;
                try {
                    QPointer<QWidget> janela(mostraSozinha(n));
                    processa();
                    if (!janela || !janela->isVisible()) continue;
                    if (const QString x = focoDe(janela); !x.isEmpty()) faltando << n + ": " + x;
                    janela->close();
                    processa();
                } catch (const std::exception& e) {
                    faltando << n + ": " + QString::fromUtf8(e.what());
                }
            }
        m.close();
        processa();
    }
    EXPECT_GT(vistas.size(), 100);
    EXPECT_TRUE(faltando.isEmpty()) << faltando.join('\n').toStdString();
}
