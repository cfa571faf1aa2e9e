#pragma once
// What the pending-entry query windows share: the party, origin, value,
// sign and status criteria with their checks and pickers, the query running
// again when a box changes while a result is shown, and the pieces of their
// printed headers and amount columns.
#include "accounting/queries/LeitorPendentes.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/Controles.h"

class QGroupBox;

namespace zeko::accounting {

// F2 on a party field of the pending-entry windows: the party picker with the
// four party types ticked.
void AbrePickerPartidasPendentes(QWidget* campo);
// F2 on an origin field: the origins of the current company's pending entries.
void AbrePickerOrigensPendentes(QWidget* campo);

// The "Tipo" and "Empresa" ranges and, when asked, the "Origem " range, in one
// row as the pending-entry windows lay them: Enter walks them, F2 opens their
// pickers, Enter on the last field runs `aposUltimo`.
struct CamposPartidas {
    QWidget* painel = nullptr;
    QLineEdit *tipoInicial = nullptr, *tipoFinal = nullptr, *empresaInicial = nullptr, *empresaFinal = nullptr;
    QLineEdit *origemInicial = nullptr, *origemFinal = nullptr;
};
CamposPartidas CriaCamposPartidas(ui::FormBase* janela, bool comOrigem, std::function<void()> aposUltimo);

// What a pending-entry window says of itself: its dates optional, headed
// `rotuloDatas`, with their messages.
ui::ConsultaBase::Definicao DefinicaoPendentes(const char* nome, const char* titulo, const char* itemMenu,
                                               const char* legendaMenu, const char* codigoAjuda,
                                               const QString& rotuloDatas);
// A range field of `largura` characters holding `padrao`.
QLineEdit* CampoFaixa(QWidget* pai, const char* nome, const QString& padrao, int largura);

class ConsultaPendentes : public ui::ConsultaBase {
public:
    ConsultaPendentes(QWidget* parent, const Definicao& definicao) : ui::ConsultaBase(parent, definicao) {}

protected:
    // "Opção": "Analítico" or "Sintético" (OptTipo), where the plan leads.
    QGroupBox* criaTipo(std::function<void(int)> escolhe);
    QWidget* focoAposPlano() override;
    // The dates lead to the party rows.
    QWidget* focoAposDatas() override;
    // The "Tipo", "Empresa" and (when `comOrigem`) "Origem " rows; Enter on the
    // final party code goes to `aposPartidas` (the origin when there is one).
    QWidget* criaPartidas(bool comOrigem, QWidget* aposOrigem);
    QGroupBox* criaValor(QWidget* aposValorEntre);
    QGroupBox* criaSinal();
    QGroupBox* criaStatus();
    // A captioned range on a row of its own, the room left to the right: two
    // fields of `largura`, the final one all "Z"; Enter hands each to
    // `normaliza`, then goes on to the final field or, from it, to the start date.
    struct LinhaFaixa {
        QWidget* painel = nullptr;
        QLineEdit *inicial = nullptr, *fim = nullptr;
    };
    LinhaFaixa criaFaixa(const QString& rotulo, const char* nomeInicial, const char* nomeFinal, int largura,
                         std::function<void(QLineEdit*)> normaliza);
    // An option group with none chosen after "&Limpar".
    static void desmarca(QRadioButton** botoes, int n);

    // Normalises the party and origin fields; a choice left empty takes its default.
    void normalizaPartidas();
    void completaMarcas();
    // Party type, party and origin order; then the value option and values.
    bool validaPartidas(const QString& origensForaDeOrdem);
    bool validaValores();
    bool verificaValorInicial();
    bool verificaValorFinal();
    void limpaPendentes();

    // The shared criteria as typed (after the checks).
    void filtro(FiltroPendentes& f) const;
    // A box changed while a result is shown: the query runs again.
    void consultaDeNovo();
    bool aviso(const QString& texto, QWidget* foco);

    // "- A IMPORTAR E IMPORTADOS", " - SÓ DÉBITOS": the status and sign of the last query.
    QString statusImpresso() const;
    QString sinalImpresso() const;
    // "PERÍODO DE: ..." of the last query; a single blank without dates.
    QString periodoImpresso() const;
    QString partidasImpressas() const;
    QString valorImpresso() const;
    // The amount heading from column 132 and the amounts of a printed row.
    QString tituloValores() const;
    void valores(std::vector<ui::CampoImpresso>& campos, const QString& debito, const QString& credito) const;

    // A reserve of three lines before each grid row (an entry and its first
    // history line never part) and, before the first row of each group, the
    // group's heading.
    std::vector<reports::LinhaRelatorio> corpoImpressao() override;
    // A row's group (blank: none) and its printed heading.
    virtual QString grupoImpresso(int) const { return {}; }
    virtual QString cabecalhoGrupo(int) const { return {}; }

    QRadioButton* OptTipo[2] = {};
    QLineEdit* txtTipoEmpresaInicial = nullptr;
    QLineEdit* txtTipoEmpresaFinal = nullptr;
    QLineEdit* txtCodigoEmpresaInicial = nullptr;
    QLineEdit* txtCodigoEmpresaFinal = nullptr;
    QLineEdit* txtOrigemInicial = nullptr;
    QLineEdit* txtOrigemFinal = nullptr;
    QRadioButton* OptEntre[2] = {};
    QLineEdit* txtValorInicial = nullptr;
    QLineEdit* txtValorFinal = nullptr;
    QCheckBox* ChkDebito = nullptr;
    QCheckBox* ChkCredito = nullptr;
    QCheckBox* ChkAImp = nullptr;
    QCheckBox* ChkImp = nullptr;

    // The criteria of the last query, which its printout follows.
    FiltroPendentes ultimo_;
    QString dataInicialUltima_, dataFinalUltima_, valorInicialUltimo_, valorFinalUltimo_;

private:
    void dicasValor();
};

QString t8(const char* s);

} // namespace zeko::accounting
