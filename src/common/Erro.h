#pragma once
// Run-time errors outside the database: a number, a description and a source,
// as the standard error box shows them (13 is a conversion error).
#include <QString>
#include <stdexcept>

namespace zeko {

// The description the workstations show for one of the platform's own error
// numbers (53 "Arquivo não encontrado"); empty for a number it does not know.
QString DescricaoErro(long numero);

class ErroExecucao : public std::runtime_error {
public:
    // A platform error described as the workstations describe its number.
    ErroExecucao(long numero, const QString& origem) : ErroExecucao(numero, DescricaoErro(numero), origem) {}
    ErroExecucao(long numero, QString descricao, QString origem)
        : std::runtime_error(descricao.toStdString()), numero_(numero), descricao_(std::move(descricao)),
          origem_(std::move(origem)) {}
    long numero() const { return numero_; }
    const QString& descricao() const { return descricao_; }
    const QString& origem() const { return origem_; }

private:
    long numero_;
    QString descricao_;
    QString origem_;
};

inline constexpr long ErroTipoIncompativel = 13;

// The "Tipos incompatíveis" a conversion of a bad date or number raises.
inline ErroExecucao erroConversao(const QString& origem) { return ErroExecucao(ErroTipoIncompativel, origem); }

} // namespace zeko
