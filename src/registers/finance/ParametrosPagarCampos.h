#pragma once
// What the payables and receivables parameter windows share: their "&Copiar"
// and the field checks: the unit, the application permitted in the module for
// that unit and still open, the document type of a sign, kinds and automatic
// sequence, and the category registered, active and of a group. Each check
// blank-pads the typed code (apostrophes made blanks) and writes it back, shows
// the description beside it, and on a refusal shows the message and puts the
// focus back (false); a failed read shows the standard box and answers false
// too.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zeko::db {
class Recordset;
}
namespace zeko::ui {
class FormBase;
}

namespace zeko::registers {

// A limit in whole days at row `linha` of `quadro`: its caption, then the
// field, five wide, right-aligned, showing 0.
QLineEdit* CampoDias(ui::FormBase* janela, QGridLayout* quadro, int linha, const char* rotulo, const char* legenda,
                     const char* nome, const char* dica);
// The stored limit of `coluna` (0 without a row or a value).
void MostraDias(QLineEdit* campo, const db::Recordset& rs, bool existe, const char* coluna);
// Whole days from 0 to 9999 as the program writes them ("1.234"); a fraction,
// a sign or letters are refused, never cut; a number past the limit sets the
// field back to 0.
bool ConfereDias(QLineEdit* campo);

// The frames of a parameters window, one a row across three columns from the
// top, and the switches in them.
struct QuadrosParametros {
    ui::FormBase* janela;
    QGridLayout* lay;
    int linha = 0; // the row after the last frame
    QGridLayout* quadro(const char* nome, const char* titulo);
    QCheckBox* caixa(QGridLayout* quadro, int linha, const char* nome, const char* legenda) const;
};

// The labels of the typed codes' descriptions, each `nome` on its `linha` in
// column 2 of `lay`; that column stretches, with room for 40 characters.
struct RotuloDescricao {
    QLabel** rotulo;
    const char* nome;
    int linha;
};
void RotulosDescricao(ui::FormBase* janela, QGridLayout* lay, std::initializer_list<RotuloDescricao> rotulos);

// "&Copiar" of a parameters window at row `linha`, column `coluna` of `lay`:
// the copier with the rows' copy key and title.
QPushButton* BotaoCopia(ui::FormBase* janela, QGridLayout* lay, int linha, int coluna, const char* chave,
                        const char* titulo);

// The company is the current one unless another is named.
bool ConfereUnidadePagar(QLineEdit* campo, QLabel* nome, const QString& msgNaoCadastrada,
                         const QString& empresa = {});
bool ConfereAplicacaoPagar(QLineEdit* campo, QLabel* descricao, const QString& unidade);
// The same where receivables use it (blank unit: any unit of the company).
bool ConfereAplicacaoReceber(QLineEdit* campo, QLabel* descricao, const QString& empresa, const QString& unidade);
// A document type of the company with the sign ('1' positive, '2' negative),
// one of the kinds and automatic sequence; blank-padded to 10.
bool ConfereDocumentoAutomatico(QLineEdit* campo, QLabel* nome, const QString& empresa, const QString& sinal,
                                const QStringList& tipos, const QString& msgBranco, const QString& msgNaoCadastrado);
// The category's situation (inactive flag, then group) once it is registered
// and active; no value after a refusal.
std::optional<QString> ConfereCategoriaPagar(QLineEdit* campo, QLabel* nome);
// A registered, active category of the group ('R' revenue, 'D' expense); the
// other group is refused with its message, the name staying shown.
bool ConfereCategoriaGrupo(QLineEdit* campo, QLabel* nome, QChar grupo);

} // namespace zeko::registers
