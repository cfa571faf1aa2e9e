#pragma once
// The frame of every register window. It owns the standard buttons ("&Incluir",
// "&Alterar", "&Excluir", "&Limpar", "&Fim" and, with navigation, "A&nterior"
// and "&Próximo") and the comment line, and runs the register cycle once:
// - a key check hands the rows it read to the frame, which shows them and keeps
//   them as loaded; only outside a save;
// - a save disables the navigation group, runs the window's full check in
//   validation mode (`validando()`: the key checks run again but show nothing,
//   keep the rows as loaded and move no focus), writes in one transaction and
//   enables the navigation group again, whatever the outcome;
// - "&Alterar" writes only when the register's rows still hold what the window
//   loaded (read again in the same transaction, held against other stations'
//   writes until it ends: a change another station has written but not yet
//   committed is waited for and compared); otherwise it says the record was
//   changed by another user and shows the rows as they are now;
// - the database errors map to the standard messages here: a locked record, a
//   key another station stored first, a delete refused by related rows; any
//   other error shows the error box and closes the main window;
// - "A&nterior" and "&Próximo" show the neighbouring key, wrapping around, over
//   one key column or several (`Registro::navegacao`).
// The window supplies the hooks: clear, full check, write, delete, the key, show
// a row.
#include "common/ui/FormBase.h"
#include "common/ui/GradeCampos.h"
#include "platform/db/Value.h"

#include <exception>
#include <functional>
#include <optional>
#include <QStringList>
#include "common/ui/Controles.h"

namespace zeko::db {
class Recordset;
}

namespace zeko::ui {

enum class Operacao {
    Inclusao,
    Alteracao,
    Exclusao
};

class FrmCadastro : public FormBase {
    Q_OBJECT
public:
    explicit FrmCadastro(QWidget* parent = nullptr);

    // True while the full check before a save runs.
    bool validando() const { return validando_; }
    // The save in progress (or the last one): what valida, escreve and
    // aposGravar are running for.
    Operacao operacao() const { return operacao_; }

    // The actions of the standard buttons, also for the window's own callers.
    void grava(Operacao op);
    void navega(bool anterior);

protected:
    // Validation mode for a scope (a silent check outside a save).
    class EmValidacao {
    public:
        explicit EmValidacao(FrmCadastro* f) : f_(f), antes_(f->validando_) { f_->validando_ = true; }
        ~EmValidacao() { f_->validando_ = antes_; }
        EmValidacao(const EmValidacao&) = delete;
        EmValidacao& operator=(const EmValidacao&) = delete;

    private:
        FrmCadastro* f_;
        bool antes_;
    };

    struct Botoes {
        const char* dicaIncluir;
        const char* dicaAlterar;
        const char* dicaExcluir; // nullptr: the register has no "&Excluir"
        bool navegacao = false;  // "A&nterior" and "&Próximo"
        int porLinha = 3;        // buttons per grid row
        // Appended to the buttons' names: a window that holds several registers
        // ("cmdIncluirAgência") names each register's buttons apart.
        const char* sufixo = "";
    };
    // The standard buttons from row `linha` on; returns the row after them.
    int criaBotoes(QGridLayout* lay, int linha, const Botoes& botoes);
    // The comment line on row `linha`, across `colunas` columns.
    void criaComentario(QGridLayout* lay, int linha, int colunas);
    // The register's grid "grdconsulta" with its hint on row `linha`, across
    // `colunas` columns.
    FlexGrid* criaGrade(QGridLayout* lay, int linha, int colunas, const QString& dica);
    // A grid's column -> control map, given once beside the field table:
    // `mostraLinhaGrade` puts a chosen row's cells in their fields.
    // `colunaChave`: a row with that cell blank is not a listed row. A window
    // of two registers maps each one's grid.
    void defineGradeCampos(FlexGrid* grade, QList<CampoGrade> campos, int colunaChave = 0);
    // Row `linha` of a mapped grid (nullptr: the first one) in its fields;
    // false, nothing changed, for a row that is not listed.
    bool mostraLinhaGrade(int linha, const FlexGrid* grade = nullptr);
    // For a walk the frame's `Registro` does not describe: "A&nterior" and
    // "&Próximo" run the window's own walk instead.
    void navegacaoPropria(std::function<void()> anterior, std::function<void()> proximo);
    // "&Excluir" runs the window's own deletion instead of the frame's.
    void exclusaoPropria(std::function<void()> exclui);

    // What the register is, given once by the window (designated initialisers);
    // the frame's default steps read it, so a window overrides only the steps
    // that are its own.
    struct Registro {
        // The table the register keeps and its key columns: the rows of the key
        // are what the window loaded, and navigation walks the first key column
        // between the two limits ("00" and "ZZ": every code).
        QString tabela{};
        QStringList chaves{};
        // The columns compared; empty: every column. A register whose row
        // carries stamps that other writes change (a batch's header) names
        // what the window shows.
        QStringList colunas{};
        // Other tables whose rows of the same key columns belong to the record
        // (an entry line's history pieces): compared whole with it.
        QStringList juntas{};
        // The values of the key columns, in their order (the step `chave`).
        std::function<db::Params()> chave{};
        // Shows the rows as they are now after a refused save (the step
        // `mostraAtual`); usually the key check run again.
        std::function<void()> mostraAtual{};
        // After every save, written or not (the step `aposGravar`).
        std::function<void(Operacao, bool)> aposGravar{};
        // A delete refused by related rows; empty: the standard message.
        QString msgExclusao{};
        // The lock message of a refused delete ends with a full stop.
        bool pontoBloqueioExclusao = false;
        QString limiteInferior = "00", limiteSuperior = "ZZ";
        // A walk over several columns (the plan and a code, the unit and the
        // centre): the company's rows (`colunaEmpresa` holds the session's
        // company) in the order of `navegacao`, compared column by column,
        // never as one joined text (the server drops the blanks that fill a
        // column, and the order changes with it); past either end, around to
        // the first or the last row. `valoresNavegacao` gives the values to
        // walk from, one per column, and writes them back normalised.
        QStringList navegacao{};
        QString colunaEmpresa{};
        std::function<QStringList()> valoresNavegacao{};
    };
    void defineRegistro(Registro registro);
    // Only the table and its key columns, or only the walk's limits.
    void defineTabela(const QString& tabela, const QStringList& chaves);
    void defineNavegacao(const QString& limiteInferior, const QString& limiteSuperior);

    // The cycle's steps. A key check only checks the key and reads its rows; it
    // hands them to `chaveLida(rs)` (rs at the key's row, or at its end for a new
    // key), which enables "&Incluir" or "&Alterar"/"&Excluir" and, outside a save,
    // shows the row (`mostraLinha`) and takes the snapshot. During a save's check
    // the typed text and the snapshot stay as they are, so a row another station
    // changed (or removed) since it was shown is caught by "&Alterar". Returns
    // whether the key is registered.
    bool chaveLida(const db::Recordset& rs);
    // The same for a key read without a recordset: `mostra` shows the row.
    bool chaveLida(bool existe, const std::function<void()>& mostra);
    // The key's rows read by `sql` and handed to `chaveLida(rs)`: whether the key
    // is registered, or nothing after a failed read (its box shown; a read the
    // database answers as empty counts as a new key).
    std::optional<bool> leChave(const QString& sql, const db::Params& params);
    // The same for a window that shows a row its own way: outside a save, runs
    // `mostra` and takes the snapshot (`mostra` empty: the key is new, the
    // snapshot is dropped).
    void mostraCarregada(const std::function<void()>& mostra);
    // The same for a row read by `le` (an optional; empty: no row, nothing
    // shown) and shown by `mostra`; a failed read shows the standard box.
    template <class Le, class Mostra>
    void mostraLido(Le le, Mostra mostra) {
        try {
            if (auto r = le()) mostraCarregada([&] { mostra(*r); });
        } catch (const std::exception& e) {
            falhaLeitura(e);
        }
    }
    // The focus moves on after a passing check, never during a save's check.
    void avanca(QWidget* proximo);
    void avancaParaGravar(); // the first enabled of "&Incluir", "&Alterar", "&Fim"

    // Reads the rows of the current key as the window shows them: an alteration
    // writes only while they are unchanged. A call during a save's check keeps the
    // snapshot taken when the row was shown.
    void guardaCarregada();
    void esqueceCarregada();

    // Hooks; those with a default read the window's `Registro`.
    virtual void limpa() = 0;                  // "&Limpar"
    virtual void fim() { close(); }            // "&Fim"
    virtual bool valida() { return true; }     // the full check
    virtual void escreve(Operacao op) = 0;     // inside the frame's transaction
    virtual void preparaGravacao(Operacao op); // after the check, before writing
    virtual void aposGravar(Operacao op, bool gravou);
    virtual db::Params chave() const; // values of the key columns
    // Navigation: the key to walk from (written back normalized), then the row
    // read; `aposNavegar` runs whether a row was found or not.
    virtual QString chaveNavegacao() { return {}; }
    virtual void mostraLinha(const db::Recordset& rs) { Q_UNUSED(rs) }
    virtual void aposNavegar() {}
    // After a refused alteration: show the rows as they are now.
    virtual void mostraAtual();
    // Inside an alteration's transaction, before the rows are compared: the
    // locks every writer of the register takes before its rows, in that order
    // (an entry line's batch header first).
    virtual void travaAntes() {}
    virtual QString msgExclusaoRecusada() const;
    virtual QString msgBloqueado(Operacao op) const;
    // A write refused because its key is already stored.
    virtual QString msgJaCadastrado() const;
    // The same when the key was looked up as new and another station stored it
    // before "&Incluir": the row is then shown as it is now (`mostraAtual`).
    virtual QString msgJaCadastradoPorOutro() const;

    QPushButton *cmdIncluir = nullptr, *cmdAlterar = nullptr, *cmdExcluir = nullptr, *cmdLimpar = nullptr,
                *cmdFim = nullptr, *cmdAnterior = nullptr, *cmdProximo = nullptr;

private:
    static void falhaLeitura(const std::exception& e);
    void navegaColunas(bool anterior);
    // The navigation group and the three actions of this register, by its own buttons.
    void habilitaNavegacao(bool habilita);
    // `trava`: inside the save's transaction, held until it ends.
    QStringList linhasAtuais(bool trava = false) const;
    QStringList textoChave() const;
    // True when the rows still hold what was loaded; they stay held to the end
    // of the save's transaction.
    bool conferidas();

    bool validando_ = false;
    struct MapaGrade {
        FlexGrid* grade;
        QList<CampoGrade> campos;
        int colunaChave;
    };
    QList<MapaGrade> mapasGrade_;
    Operacao operacao_ = Operacao::Inclusao;
    Registro registro_;
    bool temCarregada_ = false;
    // The key last looked up (outside a save) and found new (`esqueceCarregada`);
    // empty once a row is shown.
    QStringList chaveNova_;
    QStringList chaveCarregada_;
    QStringList carregada_;
};

} // namespace zeko::ui
