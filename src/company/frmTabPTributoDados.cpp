// The checks, the writes and the grid of the company's tax parameters.
#include "company/frmTabPTributo.h"

#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Grade.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::company {

using namespace zeko::ui;

namespace {

// The position gives the stored code: verificaClasse saves the index plus one, so "III" at index 2
// is kept as "3". Reordering the list would change what existing rows mean.
const QStringList Classes = {"I", "II", "III", "IV", "V"};
// Column names of each tax: flag, rate, due day, collection code.
const char* const Colunas[4][4] = {{"PIS", "PisPerc", "PISDia", "PISCodRec"},
                                   {"COFINS", "COFINSPerc", "COFINSDia", "COFINSCodRec"},
                                   {"CSLL", "CSLLPerc", "CSLLDia", "CSLLCodRec"},
                                   {"IRFP", "IRFPPerc", "IRFPDia", "IRPJCodRec"}};
const Money Cem = Money::fromInteger(100);
// Money counts in ten-thousandths here: 99999999999900 / 10000 gives 9999999999.99.
const Money MaiorLimite = Money::fromUnits(99999999999900LL); // 9.999.999.999,99

QString percentual(Money v) { return v.toBr(2, false); }
QString valor(Money v) { return v.toBr(2, true); }

// A typed amount; blank reads as zero, anything that is no number fails.
std::optional<Money> lerValor(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return Money();
    // Letters, currency signs and inner blanks are refused before the conversion. The minus sign
    // is let through, so a negative amount reads as a number and is turned down by the range
    // checks of the callers.
    for (QChar c : t)
        if (!c.isDigit() && c != ',' && c != '.' && c != '-') return std::nullopt;
    try {
        return TextoParaValor(t);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Returns normally after showing the error, so a caller that has more to do must leave by itself,
// as verificaVigencia does by returning false.
void falhaBanco(const std::exception& e) {
    MostraErro(e);
    DescarregaJanelaPrincipal();
}

} // namespace

// Shows the newest row: the descending order puts it first and mostraTributos reads just the
// current one. The buttons go off before the query, so a failed read enables none of them.
void frmTabPTributo::carregaTributos() {
    ui::DefineCorTexto(lblVigencia, palette().color(QPalette::ButtonText));
    ui::DesabilitaBotoesCadastro(this);
    try {
        db::Recordset rs = banco().snapshot("SELECT * FROM PARAMTRIBEMP WHERE CodigoEmp = ? ORDER BY VIGENCIA DESC",
                                            {txtCodigo->text()});
        if (rs.eof()) {
            // Without a row there is nothing to change or delete, so just the insert is offered.
            // The blanks in regime_ and classe_ last until verificaRegime and verificaClasse read
            // the combos.
            txtVigencia->clear();
            regime_ = " ";
            classe_ = " ";
            for (Tributo& t : tributos_) {
                t.dia->clear();
                t.codigo->clear();
                t.chk->setChecked(false);
                t.aliquota->setText("0");
            }
            for (QLineEdit* e : {txtPercBCCSLL, txtPercBCIRPJ, txtValorExcedente, txtPercExcedente}) e->setText("0");
            cmdIncluir->setEnabled(true);
        } else {
            mostraTributos(rs);
            cmdAlterar->setEnabled(true);
            cmdExcluir->setEnabled(true);
        }
    } catch (const std::exception& e) {
        falhaBanco(e);
    }
}

// Fills the fields from the current row without moving the recordset, so the caller must have
// ruled out eof() first.
void frmTabPTributo::mostraTributos(const db::Recordset& rs) {
    txtVigencia->setText(rs["VIGENCIA"].toDate().toString("ddMMyyyy"));
    regime_ = rs["Tipo"].toString() == "R" ? "R" : "P";
    txtRegime->setCurrentIndex(regime_ == "R" ? 1 : 0);
    const QString ativ = rs["CodigoAtiv"].toString().trimmed();
    // A code outside "1" to "5" falls back to the first class: index -1 selects entry 0 and sets
    // classe_ to "1", while "4" gives entry 3 and classe_ "4".
    const int classe = QStringList{"1", "2", "3", "4", "5"}.indexOf(ativ);
    txtClasse->setCurrentIndex(classe < 0 ? 0 : classe);
    classe_ = QString::number(classe < 0 ? 1 : classe + 1);
    for (int i = 0; i < 4; ++i) {
        Tributo& t = tributos_[i];
        t.chk->setChecked(rs[Colunas[i][0]].toString() == "S");
        t.aliquota->setText(percentual(rs[Colunas[i][1]].toMoney()));
        t.dia->setText(rs[Colunas[i][2]].toString());
        t.codigo->setText(rs[Colunas[i][3]].toString());
    }
    txtPercBCCSLL->setText(percentual(rs["CSLLPercBCPres"].toMoney()));
    txtPercBCIRPJ->setText(percentual(rs["IRFPPercBCPres"].toMoney()));
    txtValorExcedente->setText(valor(rs["IRFPValParcExc"].toMoney()));
    txtPercExcedente->setText(percentual(rs["IRFPPercParcExc"].toMoney()));
    guardaCarregada();
}

// Decides by the validity date which operations are open. With gravando false an existing row is
// loaded over the fields and the focus moves on; with true, as valida calls it, the typed values
// stay, since reloading would discard what is about to be saved.
bool frmTabPTributo::verificaVigencia(bool gravando) {
    QString texto = DigitosCampo(txtVigencia);
    if (texto.isEmpty()) return Aviso(QString::fromUtf8("Data inválida. Verifique e corrija."), txtVigencia);
    ExpandeAnoData(texto);
    const QDate data = QDate::fromString(texto, "ddMMyyyy");
    // The length is tested after the year has been expanded, so eight digits are required here.
    // 31022024 has them and is still refused, because isValid() knows no 31 February.
    if (texto.size() != 8 || !data.isValid())
        return Aviso(QString::fromUtf8("Data de Vigência inválida. Verifique e corrija."), txtVigencia);
    txtVigencia->setText(texto);
    try {
        db::Recordset rs = banco().snapshot("SELECT * FROM PARAMTRIBEMP WHERE CodigoEmp = ? AND VIGENCIA = ?",
                                            {txtCodigo->text(), data});
        const bool existe = !rs.eof();
        if (existe && !gravando) mostraTributos(rs);
        // Company and date together identify a row, so a date already on file can be changed or
        // deleted and a new one can just be inserted.
        cmdIncluir->setEnabled(!existe);
        cmdAlterar->setEnabled(existe);
        cmdExcluir->setEnabled(existe);
    } catch (const std::exception& e) {
        falhaBanco(e);
        return false;
    }
    ui::DefineCorTexto(lblVigencia, QColor(Qt::red));
    if (!gravando) txtRegime->setFocus();
    return true;
}

bool frmTabPTributo::verificaRegime() {
    const QString t = txtRegime->currentText().trimmed();
    if (t == "Presumido") regime_ = "P";
    else if (t == "Real") regime_ = "R";
    else return Aviso(QString::fromUtf8("Regime inválido, verifique e corrija"), txtRegime);
    return true;
}

bool frmTabPTributo::verificaClasse() {
    const int i = Classes.indexOf(txtClasse->currentText().trimmed());
    if (i < 0) return Aviso(QString::fromUtf8("Classe inválida, verifique e corrija"), txtClasse);
    classe_ = QString::number(i + 1);
    return true;
}

bool frmTabPTributo::verificaPercentual(QLineEdit* campo) {
    const std::optional<Money> v = lerValor(campo->text());
    // Both ends are allowed: 0 and 100 pass, 100,01 and -1 do not. A blank passes as zero and is
    // rewritten as a formatted number.
    if (!v || *v < Money() || *v > Cem) return Aviso(QString::fromUtf8("Percentual inválido."), campo);
    campo->setText(percentual(*v));
    return true;
}

bool frmTabPTributo::verificaDia(QLineEdit* campo) {
    const QString t = campo->text().trimmed();
    // A blank day is accepted and counts as 0 in the range test. Other text must convert to a
    // whole number from 0 to 30, so "31" and "5a" are both refused.
    bool ok = t.isEmpty();
    const int dia = ok ? 0 : t.toInt(&ok);
    if (!ok || dia < 0 || dia > 30) return Aviso(QString::fromUtf8("Dia do mês inválido."), campo);
    return true;
}

bool frmTabPTributo::verificaValorLimite() {
    const std::optional<Money> v = lerValor(txtValorExcedente->text());
    if (!v || *v < Money() || *v > MaiorLimite) return Aviso(QString::fromUtf8("Valor inválido."), txtValorExcedente);
    txtValorExcedente->setText(valor(*v));
    return true;
}

bool frmTabPTributo::valida() {
    // The chain stops at the first failure, so one warning appears at a time. Besides checking,
    // these calls refresh regime_ and classe_ from the combos, and escreve writes those members,
    // not the combo texts.
    if (!verificaVigencia(true) || !verificaRegime() || !verificaClasse()) return false;
    for (const Tributo& t : tributos_)
        if (!verificaPercentual(t.aliquota) || !verificaDia(t.dia)) return false;
    return verificaPercentual(txtPercBCCSLL) && verificaPercentual(txtPercBCIRPJ) && verificaValorLimite() &&
           verificaPercentual(txtPercExcedente);
}

void frmTabPTributo::escreve(Operacao op) {
    const QString empresa = txtCodigo->text();
    const QDate vigencia = QDate::fromString(DigitosCampo(txtVigencia), "ddMMyyyy");
    if (op == Operacao::Exclusao) {
        banco().execute("DELETE FROM PARAMTRIBEMP WHERE CodigoEmp = ? AND VIGENCIA = ?", {empresa, vigencia});
        return;
    }
    // Values in the order of the columns after CodigoEmp and VIGENCIA.
    db::Params v{regime_, AjustaLargura(classe_, 2)};
    // Reads the formatted text back into an amount. A text that is no number would be written as
    // zero here, so refusing it is left to valida.
    auto quantia = [](QLineEdit* e) { return ValorParaParametro(lerValor(e->text()).value_or(Money())); };
    for (int i = 0; i < 4; ++i) {
        const Tributo& t = tributos_[i];
        // A local copy, so that stripping the quotes does not alter the text in the field.
        QString codigo = t.codigo->text();
        v.push_back(t.chk->isChecked() ? "S" : "N");
        v.push_back(quantia(t.aliquota));
        v.push_back(ZerosEsquerda(t.dia->text().trimmed(), 2));
        v.push_back(AjustaLargura(TiraAspas(codigo), 5));
        // The CSLL base stands between the CSLL collection code and the IRFP flag in the column
        // list, so it has to be pushed inside the loop. Added after it, the IRFP values would each
        // land one column too early.
        if (i == 2) v.push_back(quantia(txtPercBCCSLL));
    }
    v.push_back(quantia(txtPercBCIRPJ));
    v.push_back(quantia(txtValorExcedente));
    v.push_back(quantia(txtPercExcedente));
    v.push_back(ObtemDataHoraServidor().date());
    v.push_back(sessao().UsuarioMatricula.leftJustified(15));
    // These 24 names must keep the order in which v was filled: 2 for regime and class, 16 for the
    // four taxes, 4 for bases and additional, 2 for date and user. The insert puts company and
    // date in front, making 26 placeholders.
    const QString colunas = "Tipo, CodigoAtiv, PIS, PisPerc, PISDia, PISCodRec, COFINS, COFINSPerc, COFINSDia, "
                            "COFINSCodRec, CSLL, CSLLPerc, CSLLDia, CSLLCodRec, CSLLPercBCPres, IRFP, IRFPPerc, "
                            "IRFPDia, IRPJCodRec, IRFPPercBCPres, IRFPValParcExc, IRFPPercParcExc, DataAtual, "
                            "CodigoMatricula";
    if (op == Operacao::Inclusao) {
        db::Params p{empresa, vigencia};
        p.insert(p.end(), v.begin(), v.end());
        banco().execute("INSERT INTO PARAMTRIBEMP (CodigoEmp, VIGENCIA, " + colunas + ") VALUES (?, ?" +
                            QString(", ?").repeated(int(v.size())) + ")",
                        p);
    } else {
        // The WHERE clause comes last in the statement, so its two values follow the 24 column
        // values. Joining the names with " = ?, " leaves the last one bare, which is why the text
        // after it starts with " = ?".
        v.push_back(empresa);
        v.push_back(vigencia);
        banco().execute("UPDATE PARAMTRIBEMP SET " + colunas.split(", ").join(" = ?, ") +
                            " = ? WHERE CodigoEmp = ? AND VIGENCIA = ?",
                        v);
    }
}

} // namespace zeko::company
