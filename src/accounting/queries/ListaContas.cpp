/*
 * Handles the code of an account list where a query asks for one: it builds the input row, opens
 * the picker, puts typed text into stored form and checks it against the database.
 * CriaCampoListaContas only wires the keys, leaving the check to the caller's callback;
 * ConfereListaContas is the check made for such a field. It rewrites the field before reading, so
 * the text checked is the text that stays on screen. The company comes from the session and the
 * plan from the caller.
 */
#include "accounting/queries/ListaContas.h"

#include "common/Dialeto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "accounting/common/ModCTB.h"
#include "common/MostraErro.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zeko::accounting {

// The result has ten characters whatever comes in: "12" gains eight blanks, a twelve-character
// text loses its last two.
QString CodigoListaContas(const QString& texto) {
    return SemAspas(texto).leftJustified(10, ' ', true);
}

// The first test that fails decides the message. A list whose accounts all belong to another plan
// passes the second test and is refused by the third.
QString RecusaListaContas(db::Database& banco, const QString& empresa, const QString& plano, const QString& codigo) {
    if (codigo.trimmed().isEmpty())
        return QString::fromUtf8("Código de Consulta/Relatório inválido, não pode estar em branco.");
    if (banco.snapshot("SELECT RELATORIO FROM CCRELATORIO WHERE CODIGOEMP = ? AND RELATORIO = ?", {empresa, codigo})
            .eof())
        return QString::fromUtf8("Código de Consulta/Relatório não cadastrado, verifique e corrija.");
    if (banco.snapshot("SELECT CODIGOCONTA FROM CCRELATORIODET WHERE CODIGOEMP = ? AND RELATORIO = ? "
                       "AND CODIGOPLANO = ? ORDER BY 1",
                       {empresa, codigo, plano})
            .eof())
        return QString::fromUtf8("Código de Consulta/Relatório não possui Contas associadas para o plano de contas "
                                 "informado, verifique e corrija.");
    return {};
}

void AbrePickerListas(QWidget* campo) {
    ui::AbrePicker(campo, "frmGridAll",
                   {.titulo = QString::fromUtf8("Selecione um Código de Consulta/Relatório"),
                    .sql = SqlPickerListas,
                    .parametros = {sessao().EmpresaCodigo},
                    .ordemTexto = true});
}

QString LegendaConsulta(const QString& titulo) {
    return titulo + " - " + sessao().UsuarioMatricula.trimmed() + " (" + sessao().EmpresaNomeAbrev + ") - " +
           ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss");
}

QLineEdit* CriaCampoListaContas(ui::FormBase* janela, QGridLayout* painel, std::function<void()> verifica) {
    auto* campo = new QLineEdit(janela);
    campo->setObjectName("txtCodRelatorio");
    campo->setMaxLength(10);
    ui::DimensionaCampo(campo, 10, false);
    // Taken once, before anything is added: adding the label can raise rowCount(), and a second
    // call would then put the field one row below its label.
    const int linha = painel->rowCount();
    painel->addWidget(new QLabel(QString::fromUtf8("Código da Consulta"), janela), linha, 0);
    painel->addWidget(campo, linha, 1);
    janela->setDica(campo, QString::fromUtf8("Código da Consulta/Relatório. F2 - Consulta Códigos"));
    janela->aoEnter(campo, [verifica = std::move(verifica)] {
        verifica();
        return false;
    });
    janela->aoF2(campo, [campo] { AbrePickerListas(campo); });
    return campo;
}

// There are three outcomes, so the caller has to look at `falhou` before it reads an empty answer
// as acceptance: a text is a refusal, empty with `falhou` false is accepted, empty with `falhou`
// true means the read failed and the error was already shown.
QString ConfereListaContas(ui::FormBase* janela, QLineEdit* campo, const QString& plano, bool& falhou) {
    falhou = false;
    // Tested before the padding, so a blank field is left as it is instead of being filled with
    // ten blanks.
    if (campo->text().trimmed().isEmpty())
        return QString::fromUtf8("Código de Consulta/Relatório inválido, não pode estar em branco.");
    campo->setText(CodigoListaContas(campo->text()));
    QString recusa;
    try {
        recusa = RecusaListaContas(banco(), sessao().EmpresaCodigo, plano, campo->text());
    } catch (const std::exception& e) {
        MostraErro(e);
        falhou = true;
        campo->setFocus();
        return QString();
    }
    // A refused code leaves the caption as it was, still naming the last accepted list.
    if (recusa.isEmpty())
        janela->setWindowTitle(LegendaConsulta(Mostrado(ObtemTituloRelatorio(sessao().EmpresaCodigo, campo->text()))));
    return recusa;
}

} // namespace zeko::accounting
