#include "pickers/ExportaGrade.h"

#include "common/Textos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ModeloGrade.h"
#include "common/ui/PaginasConsulta.h"
#include "platform/sys/Ansi.h"
#include "platform/sys/ArquivoInteiro.h"

#include <cerrno>
#include <optional>

namespace zeko::pickers {
namespace {

QString justificaDireita(int n, const QString& x) {
    if (n <= 0) return {};
    return (QString(n, ' ') + x).right(n);
}

QString justificaEsquerda(int n, const QString& x) {
    if (n <= 0) return {};
    return (x + QString(n, ' ')).left(n);
}

bool cabecalhoDeValor(const QString& t) {
    static const QStringList nomes = {
        "Receitas", "Despesas", "Saldo", "Val. Saldo", "Val. Receitas", "Val. Despesas",
        QString::fromUtf8("% Variação"), QString::fromUtf8("Valor Variação"), "Saldo Anterior"};
    return nomes.contains(t);
}

// A delimited cell holding the delimiter, a quote or a line break is quoted, so
// that the columns do not shift.
QString protegeCelula(const QString& t, const QString& delimitador) {
    if (!t.contains(delimitador) && !t.contains('"') && !t.contains('\n') && !t.contains('\r')) return t;
    return '"' + QString(t).replace("\"", "\"\"") + '"';
}

class Linha {
public:
    Linha(const OpcoesExportacao& o) : o_(o) {}
    QString sa(const QString& t) const {
        if (!o_.semAcentos) return t;
        QString c = t;
        return TiraAcentos(c);
    }
    // fixed: the fixed-width piece; plain: the delimited piece.
    void acrescenta(const QString& fixed, const QString& plain) {
        if (o_.delimitado) texto_ += protegeCelula(plain, o_.delimitador) + o_.delimitador;
        else texto_ += fixed;
    }
    const QString& texto() const { return texto_; }

private:
    const OpcoesExportacao& o_;
    QString texto_;
};

void celulaGeral(Linha& l, int row, int col, const QString& t, int a, int w) {
    auto centro = [&](const QString& x) { return " " + justificaEsquerda(w - 1, x); };
    const QString s = l.sa(t);
    if (a == 1) return l.acrescenta(justificaEsquerda(w, s), s);
    if (row == 0 && col <= 3) {
        if (cabecalhoDeValor(t)) return l.acrescenta(justificaDireita(w, s), s);
        if (a == 6) return l.acrescenta(justificaDireita(w, t), t);
        return l.acrescenta(justificaEsquerda(w, s), s);
    }
    if (row == 0) {
        if (t == QString::fromUtf8("Histórico") || t == "Nome") return l.acrescenta(justificaEsquerda(w, s), s);
        if (a == 4) return l.acrescenta(centro(s), s);
        return l.acrescenta(justificaDireita(w, s), s);
    }
    if (a == 4) return l.acrescenta(centro(s), s);
    l.acrescenta(justificaDireita(w, s), s);
}

// The monthly summaries of the group queries head their value columns by the
// debit/credit choice of the caller.
void cabecalhoResumo(Linha& l, int col, int ultima, const QString& t, int a, int w, const OpcoesExportacao& o) {
    const bool fixa = col <= 2 || col == ultima;
    if (!fixa) {
        const bool impar = col % 2 == 1;
        if (o.soDebito ? !impar : impar) return;
    }
    const QString s = l.sa(t);
    if (a > 5) {
        const bool tresBrancos = !fixa && !o.soDebito && !o.soCredito;
        l.acrescenta((tresBrancos ? QString("   ") : QString()) + justificaDireita(w, t), t);
    } else {
        l.acrescenta(justificaEsquerda(w, s), s);
    }
}

} // namespace

void PercorreExportacao(ui::FlexGrid& grade, const OpcoesExportacao& o, const QString& arquivo,
                        const std::function<void(const QString&)>& f) {
    if (arquivo.toUpper().contains(".CSV") && o.delimitado) f("sep=" + o.delimitador);
    const bool resumo = o.janelaChamadora == "frmConCTBGai" || o.janelaChamadora == "frmConCTBGal";
    const int ultima = grade.cols() - 1;
    // A long result still being read keeps its current cell: moving it would
    // scroll the view to the end and read more rows into the grid.
    const auto* modelo = qobject_cast<const ui::ModeloGrade*>(grade.model());
    const bool moveCelula = !modelo || !modelo->temPendentes();
    ui::PercorreLinhas(grade, 0, [&](int row) {
        Linha l(o);
        for (int col = 0; col < grade.cols(); ++col) {
            if (moveCelula) {
                grade.setCol(col);
                grade.setRow(row);
            }
            const int largura = grade.colWidth(col);
            if (largura <= 0) continue;
            const QString t = grade.textMatrix(row, col);
            const int a = grade.cellAlignment(row, col);
            const int w = largura / 100 + 4;
            if (row == 0 && resumo) cabecalhoResumo(l, col, ultima, t, a, w, o);
            else celulaGeral(l, row, col, t, a, w);
        }
        f(l.texto());
    });
}

QStringList LinhasExportacao(ui::FlexGrid& grade, const OpcoesExportacao& o, const QString& arquivo) {
    QStringList linhas;
    PercorreExportacao(grade, o, arquivo, [&linhas](const QString& l) { linhas << l; });
    return linhas;
}

namespace {

// Writes the lines `escreve` hands to its sink in the Western code page with CR LF.
ResultadoGravacao grava(const QString& arquivo,
                        const std::function<void(const std::function<void(const QString&)>&)>& escreve) {
    std::optional<sys::ArquivoInteiro> f;
    try {
        f.emplace(arquivo);
    } catch (const sys::ErroGravacao& e) {
        // Only a refusal of the folder or the file itself is told as the
        // folder's permission; any other (a name too long, the database's
        // file, a read-only disk) names its own cause.
        if (e.codigo() == EACCES || e.codigo() == EPERM || e.codigo() == EISDIR) return ResultadoGravacao::SemAcesso;
        throw;
    }
    escreve([&](const QString& l) { f->escreve(sys::paraAnsi(l) + "\r\n"); });
    f->conclui();
    return ResultadoGravacao::Ok;
}

} // namespace

ResultadoGravacao GravaArquivoExportacao(const QString& arquivo, const QStringList& linhas) {
    return grava(arquivo, [&linhas](const std::function<void(const QString&)>& f) {
        for (const QString& l : linhas) f(l);
    });
}

ResultadoGravacao GravaExportacao(const QString& arquivo, ui::FlexGrid& grade, const OpcoesExportacao& o) {
    return grava(arquivo, [&](const std::function<void(const QString&)>& f) { PercorreExportacao(grade, o, arquivo, f); });
}

} // namespace zeko::pickers
