#include "common/ui/Resolucao.h"

#include "common/Sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <map>
#include <algorithm>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

namespace zeko::ui {
namespace {

QSize& tamanhoSimulado() {
    static QSize s;
    return s;
}

enum class Tipo {
    Linha,
    Combo,
    SoGeometria,
    Grade,
    Comum
};

bool eLinha(const QWidget* w) {
    const auto* f = qobject_cast<const QFrame*>(w);
    return f && f->metaObject() == &QFrame::staticMetaObject &&
           (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine);
}

Tipo tipoDe(const QWidget* w) {
    if (eLinha(w)) return Tipo::Linha;
    if (qobject_cast<const QComboBox*>(w)) return Tipo::Combo;
    if (qobject_cast<const QTreeView*>(w)) return Tipo::SoGeometria;
    if (w->metaObject() == &QFrame::staticMetaObject) return Tipo::SoGeometria;                               // a shape
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->pixmap().isNull()) return Tipo::SoGeometria; // image
    if (qobject_cast<const QTableView*>(w)) return Tipo::Grade;
    return Tipo::Comum;
}

// A grid keeps its own font size: its columns are set in twips of the design.
bool temFonte(Tipo t) { return t == Tipo::Combo || t == Tipo::Comum; }

// The box of a check or option button grows with its caption's font.
class EstiloIndicador : public QProxyStyle {
public:
    explicit EstiloIndicador(double fator) : fator_(fator) {}
    int pixelMetric(PixelMetric metrica, const QStyleOption* opcao, const QWidget* w) const override {
        const int v = QProxyStyle::pixelMetric(metrica, opcao, w);
        switch (metrica) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return qRound(v * fator_);
        default: return v;
        }
    }

private:
    double fator_;
};

// One style per factor for the whole program (a widget does not own its style).
QStyle* estiloIndicador(double fator) {
    static std::map<qint64, QPointer<QStyle>> estilos;
    QPointer<QStyle>& e = estilos[qRound64(fator * 10000)];
    if (!e) {
        e = new EstiloIndicador(fator);
        e->setParent(qApp);
    }
    return e;
}

// Numbers written so that they read back exactly.
QString numero(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

bool noLayout(const QLayout* layout, const QWidget* w) {
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) return true;
        if (item->layout() && noLayout(item->layout(), w)) return true;
    }
    return false;
}

// Controls placed by a layout keep the layout's geometry; only their fonts scale.
bool posicaoLivre(const QWidget* w) {
    const QWidget* p = w->parentWidget();
    return p && !noLayout(p->layout(), w);
}

bool ignorado(const QWidget* w) {
    return qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QDialog*>(w);
}

void coleta(QWidget* pai, QList<QWidget*>& saida) {
    for (QObject* o : pai->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || ignorado(w)) continue;
        const bool nomeado = !w->objectName().isEmpty() && !w->objectName().startsWith("qt_");
        // A caption beside its field, or a frame's, is a control too, named or
        // not: its text must grow with the fields'.
        const bool legenda = w->objectName().isEmpty() && (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w));
        if (nomeado || legenda) saida << w;
        coleta(w, saida);
    }
}

// Half to even at four decimals, from exact integers.
float fatorX(int largura) {
    const qint64 num = qint64(largura) * 10000, den = TelaProjetoLargura;
    qint64 q = num / den;
    const qint64 r2 = (num % den) * 2;
    if (r2 > den || (r2 == den && (q % 2) != 0)) ++q;
    return float(double(q) / 10000.0);
}

// "#####0.00" then read back: two decimals, half away from zero.
float fatorY(int altura) {
    const qint64 num = qint64(altura) * 100, den = TelaProjetoAltura;
    qint64 q = num / den;
    if ((num % den) * 2 >= den) ++q;
    return float(double(q) / 100.0);
}

} // namespace

QSize TamanhoTela() {
    if (tamanhoSimulado().isValid()) return tamanhoSimulado();
    const QScreen* tela = QGuiApplication::primaryScreen();
    return tela ? tela->size() : QSize(TelaProjetoLargura, TelaProjetoAltura);
}

void SimulaTamanhoTela(QSize tamanho) { tamanhoSimulado() = tamanho; }

QList<QWidget*> ControlesDaJanela(QWidget* janela) {
    QList<QWidget*> saida;
    coleta(janela, saida);
    return saida;
}

QRect EspacoDaJanela(const QWidget* moldura) {
    if (!moldura->isWindow())
        for (QWidget* p = moldura->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QMdiArea*>(p)) return area->viewport()->rect();
    const QScreen* tela = moldura->screen() ? moldura->screen() : QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect(QPoint(0, 0), TamanhoTela());
}

void CabeNoEspaco(QWidget* moldura) {
    const QRect espaco = EspacoDaJanela(moldura);
    if (espaco.isEmpty()) return;
    // A top-level window's title bar and borders count too.
    const QRect dentro = moldura->geometry();
    const QRect fora = moldura->isWindow() ? moldura->frameGeometry() : dentro;
    const QMargins borda(dentro.left() - fora.left(), dentro.top() - fora.top(), fora.right() - dentro.right(),
                         fora.bottom() - dentro.bottom());
    const QSize cabe = espaco.size().shrunkBy(borda);
    if (moldura->width() > cabe.width() || moldura->height() > cabe.height())
        moldura->resize(moldura->size().boundedTo(cabe));
    const QRect agora = moldura->isWindow() ? moldura->frameGeometry() : moldura->geometry();
    QPoint canto = agora.topLeft();
    canto.setX(std::max(espaco.left(), std::min(canto.x(), espaco.right() + 1 - agora.width())));
    canto.setY(std::max(espaco.top(), std::min(canto.y(), espaco.bottom() + 1 - agora.height())));
    if (canto != agora.topLeft()) moldura->move(canto);
}

int CalculaFatoresTela() {
    const QSize t = TamanhoTela();
    if (t.width() == TelaProjetoLargura && t.height() == TelaProjetoAltura) return 0;
    sessao().TelaFatorX = fatorX(t.width());
    sessao().TelaFatorY = fatorY(t.height());
    return -1;
}

void GuardaGeometriaControles(QWidget* janela) {
    for (QWidget* w : ControlesDaJanela(janela)) {
        const QRect g = w->geometry();
        const double fonte = w->font().pointSizeF() > 0 ? w->font().pointSizeF() : 0;
        QStringList campos;
        switch (tipoDe(w)) {
        case Tipo::Linha:
            campos = {numero(g.left()), numero(g.left() + g.width()), numero(g.top()), numero(g.top() + g.height()), "0"};
            break;
        case Tipo::Combo:
            campos = {numero(g.width()), "0", numero(g.left()), numero(g.top()), numero(fonte)};
            break;
        case Tipo::SoGeometria:
            campos = {numero(g.width()), numero(g.height()), numero(g.left()), numero(g.top()), "0"};
            break;
        case Tipo::Grade:
        case Tipo::Comum:
            campos = {numero(g.width()), numero(g.height()), numero(g.left()), numero(g.top()), numero(fonte)};
            break;
        }
        w->setProperty("Tag", campos.join('|'));
    }
}

bool AjustaTelaResolucao(QWidget* janela) {
    if (sessao().UsuarioOpcaoReajuste == "N") return true;
    if (CalculaFatoresTela() == 0) return false;
    const double fx = sessao().TelaFatorX, fy = sessao().TelaFatorY;

    QWidget* moldura = janela;
    if (!janela->isWindow())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) moldura = sub;
    moldura->resize(qRound(moldura->width() * fx), qRound(moldura->height() * fy));
    CabeNoEspaco(moldura);

    GuardaGeometriaControles(janela);
    const double fatorFonte = (fx + fy) / 2;
    const QList<QWidget*> controles = ControlesDaJanela(janela);
    // Controls that keep their font must not inherit the scaled font of their container.
    for (QWidget* w : controles) {
        if (temFonte(tipoDe(w))) continue;
        QFont f = w->font();
        if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF());
        w->setFont(f);
    }
    for (QWidget* w : controles) {
        double v[5] = {0, 0, 0, 0, 0};
        const QStringList partes = DivideTextoCampos(w->property("Tag").toString(), "|");
        for (int i = 0; i < 5 && i < partes.size(); ++i) v[i] = partes[i].toDouble();
        const Tipo tipo = tipoDe(w);
        if (posicaoLivre(w)) {
            switch (tipo) {
            case Tipo::Linha: {
                const int x1 = qRound(v[0] * fx), x2 = qRound(v[1] * fx), y1 = qRound(v[2] * fy), y2 = qRound(v[3] * fy);
                w->setGeometry(x1, y1, x2 - x1, y2 - y1);
                break;
            }
            case Tipo::Combo:
                w->setGeometry(qRound(v[2] * fx), qRound(v[3] * fy), qRound(v[0] * fx), w->height());
                break;
            default:
                w->setGeometry(qRound(v[2] * fx), qRound(v[3] * fy), qRound(v[0] * fx), qRound(v[1] * fy));
                break;
            }
        }
        if (temFonte(tipo) && v[4] > 0) {
            QFont f = w->font();
            f.setPointSizeF(v[4] * fatorFonte);
            w->setFont(f);
            if ((qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) && fatorFonte > 1)
                w->setStyle(estiloIndicador(fatorFonte));
        }
        w->setProperty("Tag", QString());
    }
    return true;
}

QString ExtraiCampoTexto(QString& texto, const QString& separador, Qt::CaseSensitivity modo) {
    const qsizetype p = texto.indexOf(separador, 0, modo);
    if (p < 0) return {};
    const QString campo = texto.left(p);
    texto.remove(0, p + separador.size());
    return campo;
}

QStringList DivideTextoCampos(const QString& texto, const QString& separador, int maximo,
                              Qt::CaseSensitivity modo) {
    QString copia = texto;
    QStringList saida;
    QString campo = ExtraiCampoTexto(copia, separador, modo);
    do {
        saida << campo;
        if (maximo != -1 && saida.size() >= maximo) break;
        campo = ExtraiCampoTexto(copia, separador, modo);
    } while (!campo.isEmpty());
    saida << copia;
    return saida;
}

} // namespace zeko::ui
