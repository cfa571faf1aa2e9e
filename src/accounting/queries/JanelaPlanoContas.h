#pragma once
// What the four chart queries share on the query frame: no date row, the
// account range captioned "Conta Contábil", the range fields of applications,
// units, centres and histories with their pickers, the normalising of a range
// field to its width, the range-order check, and the printed header of a
// chart listing (title with the plan, criteria lines, column headings).
#include "common/ui/ConsultaBase.h"

#include <QLineEdit>

namespace zeko::accounting {

class JanelaPlanoContas : public ui::ConsultaBase {
    Q_OBJECT
public:
    // The frame's definition of a chart query.
    static Definicao definicaoPlano(const char* nome, const char* titulo, const char* item, const char* legenda,
                                    const char* codigo);
    // The same for a listing of `colunas` columns that a heading click sorts:
    // the visible columns of `porChave` by the hidden raw key behind them,
    // `porNumero` by the hidden number behind it (descending first); the hidden
    // keys do not sort. Its rows print together.
    static Definicao definicaoOrdenada(const char* nome, const char* titulo, const char* item, const char* legenda,
                                       const char* codigo, int colunas,
                                       std::initializer_list<std::pair<int, int>> porChave,
                                       std::pair<int, int> porNumero);

protected:
    JanelaPlanoContas(QWidget* parent, Definicao definicao);

    // One range in the criteria panel at `linha`: caption, the two fields
    // "<prefixo>Inicial"/"<prefixo>Final" of `largura` characters, the final
    // one holding `final`; the picker on F2 when given.
    struct Faixa {
        QLineEdit* inicial = nullptr;
        QLineEdit* final = nullptr;
        int largura = 0;
        QString padraoInicial, padraoFinal;
    };
    Faixa criaFaixa(int linha, const char* rotulo, const char* prefixo, int largura, const QString& inicial,
                    const QString& final, const char* dicaInicial, const char* dicaFinal,
                    std::function<void(QWidget*)> picker = {});
    // The pickers of the ranges.
    static void escolheAplicacao(QWidget* campo);
    static void escolheUnidade(QWidget* campo);
    static void escolheCentro(QWidget* campo);
    static void escolheHistorico(QWidget* campo);

    // The field without apostrophes, padded or cut to `largura`.
    static QString normaliza(QLineEdit* campo, int largura);
    static void normaliza(const Faixa& f) {
        normaliza(f.inicial, f.largura);
        normaliza(f.final, f.largura);
    }
    // Initial above final: the message, the focus on the initial field, false.
    bool faixaEmOrdem(const Faixa& f, const char* mensagem);
    static void restaura(const Faixa& f);
    // Enter in each field moves to the next one.
    void encadeia(std::initializer_list<QWidget*> campos);

    // The application, unit and centre ranges from `linha` on, Enter moving
    // through them to "&Consulta"; normalised, checked in order and restored
    // together; copied into a reader's criteria.
    void criaFaixasClassificacao(int linha);
    void normalizaFaixas() const;
    bool faixasEmOrdem();
    void restauraFaixas() const;
    template <class Criterios>
    void faixasClassificacao(Criterios& c) const {
        c.aplicacaoInicial = aplicacao_.inicial->text();
        c.aplicacaoFinal = aplicacao_.final->text();
        c.unidadeInicial = unidade_.inicial->text();
        c.unidadeFinal = unidade_.final->text();
        c.centroInicial = centro_.inicial->text();
        c.centroFinal = centro_.final->text();
    }
    Faixa aplicacao_, unidade_, centro_;

    // Header lines of a chart listing: title (with the plan of the query) and
    // date, the criteria lines, the column headings.
    QStringList cabecalhoPlano(const QString& titulo, const QStringList& criterios, const QStringList& titulos) const;
    // The plan as "001 - PLANO GERAL MOEDA: R$" when the query ran.
    QString planoConsultado_;
};

} // namespace zeko::accounting
