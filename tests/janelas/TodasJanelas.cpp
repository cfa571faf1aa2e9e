// Every registered window, opened as the programs open it on the screen this
// process runs on (the offscreen screen's size comes from the test's platform
// configuration): the main window and every window fit the screen, every
// visible control lies inside its parent, and every field is wide enough for
// its widest value, also after every value label got a long text (as when a
// code typed into the window brings its description).
#include "common/Sessao.h"
#include "common/ui/FormBase.h"
#include "common/ui/Resolucao.h"
#include "platform/db/Database.h"
#include "platform/sys/System.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/geography/BancoInicial.h"
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/Programas.h"
#include "shell/mdiMain.h"
#include "support/TestDb.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTimer>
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
        // What the callers of the pickers and viewers hand them.
        s.ConsultaTitulo = "Selecione";
        s.ConsultaSql = "SELECT CodigoEmp, MASCARA FROM PARAMCONTABIL WHERE CodigoEmp = ?";
        s.ConsultaParametros = {"01"};
        sys::setProcessService(&procs_);
    }
    void TearDown() override {
        sys::setProcessService(nullptr);
        ui::setMessageService(nullptr);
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
    sys::RecordingProcesses procs_;
};

// A window in the work area: its frame inside the area, its controls inside
// the window.
QStringList verificaNaArea(shell::mdiMain& m, const QString& n) {
    QStringList f;
    QWidget* janela = m.abreJanela(n);
    if (!janela) return {n + ": não abriu"};
    const QSet<QLabel*> vazios = rotulosVazios(janela);
    processa();
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    const QRect area = m.area()->viewport()->rect();
    if (sub && !area.contains(sub->geometry()))
        f << QString("moldura %1x%2 em %3,%4 fora da área %5x%6")
                 .arg(sub->width())
                 .arg(sub->height())
                 .arg(sub->x())
                 .arg(sub->y())
                 .arg(area.width())
                 .arg(area.height());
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
    preencheRotulos(janela, vazios);
    processa();
    for (const QString& x : faltas(sub ? static_cast<QWidget*>(sub) : janela))
        if (!f.contains(x)) f << x + " (com descrições longas)";
    if (sub) sub->close();
    else janela->close();
    processa();
    return f;
}

// A window of its own (pickers, satellites, the login): inside the screen.
QStringList verificaSozinha(const QString& n) {
    QStringList f;
    QWidget* janela = ui::FormRegistry::create(n);
    if (!janela) return {n + ": não abriu"};
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> viva(janela);
    janela->show();
    QApplication::setActiveWindow(janela);
    processa();
    if (!viva) return {};
    const QSet<QLabel*> vazios = rotulosVazios(janela);
    const QRect tela = janela->screen()->availableGeometry();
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
                for (const QString& x : verificaNaArea(m, n)) faltando << n + ": " + x;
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
                    for (const QString& x : verificaSozinha(n)) faltando << n + ": " + x;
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
