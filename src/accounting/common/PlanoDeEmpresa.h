#pragma once
#include <QString>
#include <utility>

namespace zeko::accounting {

// The plan rows of another company, for the destination plan's register.
class PlanoDeEmpresa {
public:
    explicit PlanoDeEmpresa(QString empresa) : empresa_(std::move(empresa)) {}

    static inline const QString BuscaPlanos =
        "SELECT CODIGOPLANO AS Codigo, DESCRICAO AS Nome FROM PLANO WHERE CODIGOEMP = ? ORDER BY 1";

    // Description and currency of the plan, right-trimmed; false when none.
    bool le(const QString& plano, QString* descricao = nullptr, QString* moeda = nullptr) const;
    // One statement each, in its own transaction.
    void insere(const QString& plano, const QString& descricao, const QString& moeda) const;
    void altera(const QString& plano, const QString& descricao, const QString& moeda) const;
    // The plan row, only while the plan has no entry lines and no balances
    // (counted in the delete's transaction); false when refused for them.
    bool exclui(const QString& plano) const;

private:
    QString empresa_;
};

} // namespace zeko::accounting
