/*
 * Checks an optional validity period typed into two fields and drives the shared part of a
 * register form around it. The check functions return a refusal whose null field means the date
 * passed; the form's Enter handlers show the refusal or move the focus on. A derived form must
 * create its date fields and then call `ligaCodigo` before anything else here, since the other
 * methods use the code field, label and grid callback stored there.
 */
#include "taxfiles/DatasValidade.h"

#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::taxfiles {

// Three outcomes: no value for a blank field, a valid date, or a present but invalid QDate, so
// callers test both the optional and `isValid()`.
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

// A blank end passes at once, leaving the start unchecked. Today and an end equal to the start are
// both accepted.
RecusaData ConfereDataFinal(QLineEdit* inicial, QLineEdit* final) {
    if (const auto d = DataDoCampo(final)) {
        if (!d->isValid()) return {u("Data inválida. Verifique e corrija."), final};
        final->setText(ui::DataDigitos(*d));
        if (*d > ui::HojeServidor()) return {u("Data não pode ser a futuro. Verifique e corrija."), final};
        if (const auto i = DataDoCampo(inicial)) {
            // The start may have been edited since its own check; an invalid one must be refused
            // here, before the comparison below gives it a meaning.
            if (const RecusaData r = ConfereDataInicial(inicial); r.campo) return r;
            if (*i > *d) return {u("Data de Validade inicial não pode ser maior a final. Verifique e corrija."), final};
        }
    }
    return {};
}

void CadastroValidade::ligaCodigo(QLineEdit* codigo, QLabel* rotulo, std::function<void()> carregaGrade) {
    codigo_ = codigo;
    rotuloCodigo_ = rotulo;
    carregaGrade_ = std::move(carregaGrade);
    aoEnter(txtInicial, [this] { return verificaInicial(); });
    aoEnter(txtFinal, [this] { return verificaFinal(); });
    aoF2(txtInicial, [this] { ui::EscolheData(txtInicial); });
    aoF2(txtFinal, [this] { ui::EscolheData(txtFinal); });
    // Passing `this` as context ends the connection with the form, though the signal belongs to
    // the whole application.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == codigo_) entraCodigo();
    });
}

void CadastroValidade::desmarcaCodigo() {
    ui::DesabilitaBotoesCadastro(this);
    ui::DefineCorTexto(rotuloCodigo_, palette().color(QPalette::ButtonText));
}

void CadastroValidade::entraCodigo() {
    desmarcaCodigo();
    carregaGrade_();
}

std::optional<bool> CadastroValidade::leCodigo(int largura, const QString& sql) {
    if (codigo_->text().trimmed().isEmpty()) {
        ui::Aviso(u("Código inválido, não pode ser brancos"), codigo_);
        return std::nullopt;
    }
    codigo_->setText(AjustaLargura(SemAspas(codigo_->text()), largura));
    const std::optional<bool> existe = leChave(sql, chave());
    // Tests the optional, not the bool: a code with no row (false) still gets its mark and moves
    // on, ready for inclusion.
    if (!existe) return existe;
    ui::DefineCorTexto(rotuloCodigo_, Qt::red);
    avanca(txtInicial);
    return existe;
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

void CadastroValidade::aposGravar(ui::Operacao op, bool gravou) {
    if (!gravou) return;
    const bool excluida = op == ui::Operacao::Exclusao;
    // After a deletion only include is enabled; after an inclusion or change, only alter and
    // delete.
    cmdIncluir->setEnabled(excluida);
    cmdAlterar->setEnabled(!excluida);
    cmdExcluir->setEnabled(!excluida);
    carregaGrade_();
}

QString CadastroValidade::DataGrade(const db::Recordset& rs, const char* coluna, const char* formato) {
    // A null date keeps the column's width: ten blanks for "dd/MM/yyyy", else eight zeros, which
    // as text sort before a key such as "20240131".
    return rs[coluna].isNull() ? QString(formato[0] == 'd' ? QString(10, ' ') : QString("00000000"))
                               : rs[coluna].toDate().toString(formato);
}

} // namespace zeko::taxfiles
