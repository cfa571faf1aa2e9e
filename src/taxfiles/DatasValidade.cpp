#include "taxfiles/DatasValidade.h"

#include "common/ui/Cadastro.h"

#include <QLineEdit>
#include <QPushButton>

namespace zeko::taxfiles {
namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

std::optional<QDate> DataDoCampo(const QLineEdit* campo) {
    if (ui::DigitosCampo(campo).isEmpty()) return std::nullopt;
    return ui::LeDataDigitada(ui::DigitosCampo(campo));
}

RecusaData ConfereDataInicial(QLineEdit* inicial) {
    if (const auto d = DataDoCampo(inicial)) {
        if (!d->isValid()) return {u("Data inválida. Verifique e corrija."), inicial};
        inicial->setText(ui::DataDigitos(*d));
    }
    return {};
}

RecusaData ConfereDataFinal(QLineEdit* inicial, QLineEdit* final) {
    if (const auto d = DataDoCampo(final)) {
        if (!d->isValid()) return {u("Data inválida. Verifique e corrija."), final};
        final->setText(ui::DataDigitos(*d));
        if (*d > ui::HojeServidor()) return {u("Data não pode ser a futuro. Verifique e corrija."), final};
        if (const auto i = DataDoCampo(inicial)) {
            if (const RecusaData r = ConfereDataInicial(inicial); r.campo) return r;
            if (*i > *d) return {u("Data de Validade inicial não pode ser maior a final. Verifique e corrija."), final};
        }
    }
    return {};
}

bool CadastroValidade::verificaInicial() {
    if (const RecusaData r = ConfereDataInicial(txtInicial); r.campo) return ui::Aviso(r.texto, r.campo);
    avanca(txtFinal);
    return true;
}

bool CadastroValidade::verificaFinal() {
    if (const RecusaData r = ConfereDataFinal(txtInicial, txtFinal); r.campo) return ui::Aviso(r.texto, r.campo);
    avanca(txtDescConta);
    return true;
}

void CadastroValidade::mostraDatas(const db::Recordset& rs) {
    auto data = [&](const char* c) { return rs[c].isNull() ? QString() : ui::DataDigitos(rs[c].toDate()); };
    txtInicial->setText(data("VALIDADEINI"));
    txtFinal->setText(data("VALIDADEFIN"));
}

void CadastroValidade::habilitaAposGravar(ui::Operacao op) {
    const bool excluida = op == ui::Operacao::Exclusao;
    cmdIncluir->setEnabled(excluida);
    cmdAlterar->setEnabled(!excluida);
    cmdExcluir->setEnabled(!excluida);
}

QString CadastroValidade::DataGrade(const db::Recordset& rs, const char* coluna, const char* formato) {
    return rs[coluna].isNull() ? QString(formato[0] == 'd' ? QString(10, ' ') : QString("00000000"))
                               : rs[coluna].toDate().toString(formato);
}

} // namespace zeko::taxfiles
