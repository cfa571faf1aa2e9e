/*
 * Checks codes typed into a field against the database and shows the name that belongs to them.
 * For a bank, VerificaBancoDigitado normalises the text with CodigoBancoDigitado, writes it back,
 * asks whether the bank exists and then fetches its name. The ledger account goes through the
 * general LeCodigoCadastrado with its own query.
 */
#include "registers/finance/BancoDigitado.h"

#include "common/Bancos.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/CodigoCadastrado.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QLabel>
#include <QLineEdit>

namespace zeko::registers {

// "33" becomes "033" and "0341" stays as it is. Empty text would become "000", which is why
// VerificaBancoDigitado refuses a blank field before calling this.
QString CodigoBancoDigitado(const QString& texto) {
    const QString t = SemAspas(texto).trimmed();
    return t.size() <= 3 ? t.rightJustified(3, '0') : t;
}

bool VerificaBancoDigitado(QLineEdit* campo, QLabel* nome, const QString& msgBranco, const QString& empresaNomeada) {
    nome->clear();
    if (campo->text().trimmed().isEmpty()) return ui::Aviso(msgBranco, campo);
    campo->setText(CodigoBancoDigitado(campo->text()));
    const QString empresa = empresaNomeada.isEmpty() ? sessao().EmpresaCodigo : empresaNomeada;
    switch (Mostrado(ExisteBanco(empresa, campo->text()))) {
    // A failed read ends here without a second message; only a bank that is really absent gets the
    // notice.
    case Resposta::Falha: return false;
    case Resposta::Nao: return ui::Aviso(QString::fromUtf8("Banco não cadastrado. Verifique e corrija."), campo);
    case Resposta::Sim: break;
    }
    const Descricao d = Mostrado(ObtemDescricaoBanco(empresa, campo->text(), "N"));
    if (!d) return false;
    nome->setText(SemBrancosFinais(*d));
    return true;
}

std::optional<QString> ConfereContaContabil(QLineEdit* campo, QLabel* nome, const QString& empresa,
                                            const QString& plano, const QString& msgBranco,
                                            const QString& msgAusente) {
    const std::optional<db::Recordset> rs =
        ui::LeCodigoCadastrado({.campo = campo,
                                .descricao = nome,
                                .largura = 10,
                                .msgBranco = msgBranco,
                                .msgAusente = msgAusente,
                                .sql = "SELECT CodigoConta, Descricao, Grupo FROM PlanoDetalhe WHERE CodigoEmp = ? "
                                       "AND CodigoPlano = ? AND CodigoConta = ? AND Grau = '5' AND Inativa = 'N'",
                                .valores = [&](const QString& codigo) { return db::Params{empresa, plano, codigo}; },
                                .coluna = "Descricao"});
    // An account whose group is empty still gives a filled optional, so callers must test the
    // optional and not the text.
    if (!rs) return std::nullopt;
    return (*rs)["Grupo"].toString();
}

void ConsultaBancos(QWidget* campo, const QString& titulo, const QString& tabela) {
    db::Params p;
    if (tabela.isEmpty()) {
        ui::AbrePicker(campo, "frmGridAll", titulo, ui::ListaBancos(sessao().EmpresaCodigo, p), p);
        return;
    }
    // The company answers the only ? of the query. The table name cannot be bound that way and is
    // joined into the text, so it has to be a name fixed in code.
    p.push_back(sessao().EmpresaCodigo);
    ui::AbrePicker(campo, "frmGridAll", titulo,
                   ui::ListaPorTexto("SELECT Banco.Codigo AS CODIGO, Banco.Nome AS NOME FROM Banco, " + tabela +
                                         " T WHERE Banco.CodigoEmp = ? AND Banco.CodigoEmp = T.CodigoEmp "
                                         "AND Banco.Codigo = T.CodigoBanco",
                                     "Banco.Codigo", p),
                   p);
}

} // namespace zeko::registers
