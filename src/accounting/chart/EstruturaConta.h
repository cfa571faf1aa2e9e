#pragma once
// The code structure of a plan and the checks of an account's fields. There is
// no table of masks: a synthetic grade's code length is that of the plan's
// lowest account of the grade, an account's upper level is its prefix of the
// previous grade's length and must exist, and an analytic code has 10
// characters. Each failed check shows its message and tells the window which
// field to give the focus back to.
#include "platform/db/Recordset.h"

#include <QString>
#include <array>
#include <optional>

namespace zeko::accounting {

enum class Verificacao {
    Aceito,
    Recusado,
    Erro
};

// The account window's fields as typed; the checks rewrite them to what is stored.
struct CamposConta {
    QString codigo, descricao, grau, reduzido, alterna, contaResultado, grupo, data;
};

class EstruturaConta {
public:
    enum class Campo {
        Nenhum,
        Codigo,
        Descricao,
        Grau,
        Reduzido,
        Alterna,
        ContaResultado,
        Grupo,
        Data
    };

    explicit EstruturaConta(QString plano) : plano_(std::move(plano)) {}

    // Enter in the code field; completa: part of the full validation (no reload).
    // A database error here closes the main window.
    Verificacao ValidaCodigoConta(const QString& digitado, bool completa = false);
    Verificacao ValidaGrau(const QString& grau) const;
    Verificacao ValidaDescricao(QString& descricao) const;
    // incluindo / alterando: which of "&Incluir" and "&Alterar" is enabled. An
    // empty code takes the plan's next free one; the code this check proposed,
    // stored since by another station, gives way to the next free one.
    Verificacao ValidaCodigoReduzido(QString& reduzido, bool incluindo, bool alterando);
    // The plan's greatest reduced code plus one; none past 999999.
    std::optional<QString> ProximoReduzido() const;
    // The reduced code of an account another station stored first: the next
    // free one is proposed with the message.
    QString PropoeOutroReduzido();
    static QString ValidaCodigoAlterna(const QString& alterna);
    Verificacao ValidaContaResultado(QString& conta);
    Verificacao ValidaGrupo(QString& grupo) const;
    // A database error in the date counts gives Erro: the window then closes.
    Verificacao ValidaData(QString& data, const QString& grau, bool incluindo);

    // "&Incluir" and "&Alterar": every check in order; the first field that failed,
    // or Nenhum. erro is set when a database error stopped it.
    Campo ValidacaoCompleta(CamposConta& campos, bool incluindo, bool alterando, bool* erro = nullptr);

    // What the last code check learned.
    const QString& codigo() const { return codigo_; }
    int grau() const { return grau_; }
    const QString& nivelSuperior() const { return superior_; }
    bool existe() const { return existe_; }
    const db::Recordset& conta() const { return conta_; }
    const QString& dataServidor() const { return dataServidor_; }
    const QString& reduzidoArmazenado() const { return reduzidoArmazenado_; }
    int tamanhoGrau(int grau) const { return grau == 5 ? 10 : (grau >= 1 && grau <= 4 ? l_[size_t(grau)] : 0); }
    bool codigoAceito() const { return codigoAceito_; }
    // Set when the user agreed that the sub-accounts' earlier dates be raised.
    bool elevaSubContas() const { return elevaSubContas_; }

    bool falhaCodigo = false, falhaReduzido = false, falhaResultado = false, falhaData = false;

private:
    QString plano_;
    QString codigo_, superior_, dataServidor_, reduzidoArmazenado_, reduzidoProposto_;
    std::array<int, 5> l_{0, 0, 0, 0, 0};
    int grau_ = 0;
    bool existe_ = false, codigoAceito_ = false, elevaSubContas_ = false;
    db::Recordset conta_;
};

} // namespace zeko::accounting
