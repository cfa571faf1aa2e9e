#include "accounting/queries/frmConCTBLanComum.h"

#include "common/ui/Picker.h"
#include "accounting/queries/DefinicaoConsulta.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace zeko::accounting {

ui::ConsultaBase::Definicao DefinicaoLancamentos(const char* nome, const char* titulo, const char* itemMenu,
                                                 const char* legendaMenu, const char* codigoAjuda) {
    ui::ConsultaBase::Definicao d = DefinicaoConsulta(nome, titulo, itemMenu, legendaMenu, codigoAjuda, true);
    d.datasOpcionais = true;
    d.rotuloDatas = QString::fromUtf8("Lançamento");
    d.dataInicialInvalida = QString::fromUtf8("Data Inválida. Verifique e corrija.");
    d.dataFinalInvalida = QString::fromUtf8("Data final inválida. Verifique e corrija.");
    d.datasForaDeOrdem = QString::fromUtf8("Data final deve ser maior ou igual a data inicial. Verifique e corrija");
    d.contasForaDeOrdem = QString::fromUtf8("Conta Contábil inicial maior que a Conta Contábil final");
    d.cargaCabecalho = 11;
    return d;
}

QLineEdit* CampoLancamentos(QWidget* pai, const char* nome, int largura, const QString& texto) {
    auto* c = new QLineEdit(texto, pai);
    c->setObjectName(QString::fromUtf8(nome));
    c->setMaxLength(largura);
    return c;
}

QString NormalizaCampo(QLineEdit* campo, int largura) {
    const QString t = SemAspas(campo->text()).leftJustified(largura, ' ', true);
    campo->setText(t);
    return t;
}

QString NormalizaPadrao(QLineEdit* campo) {
    const QString t = SemBrancosFinais(SemAspas(campo->text()));
    campo->setText(t);
    return t;
}

QString PeriodoImpresso(const QDate& inicio, const QDate& fim, const QString& nenhum) {
    auto d = [](const QDate& x) { return x.toString("dd/MM/yyyy"); };
    if (inicio.isValid() && fim.isValid()) return QString::fromUtf8("PERÍODO DE: ") + d(inicio) + " A " + d(fim);
    if (inicio.isValid()) return QString::fromUtf8("PERÍODO A PARTIR DE: ") + d(inicio);
    if (fim.isValid()) return QString::fromUtf8("PERÍODO ATÉ: ") + d(fim);
    return nenhum;
}

bool RecusaLancamentos(QWidget* janela, const QString& texto, QWidget* foco) {
    ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    janela->activateWindow();
    if (foco) foco->setFocus();
    return false;
}

void AbrePickerLotes(QWidget* campo, const QString& plano) {
    ui::AbrePicker(campo, "frmGridAll", "Selecione um Lote",
                   "SELECT CodigoLote as Codigo, Descricao as Nome FROM LOTECONTABIL WHERE CODIGOEMP = ? "
                   "AND CodigoPlano = ? ORDER BY CodigoEmp, CodigoPlano, CodigoLote",
                   {sessao().EmpresaCodigo, plano});
}

void AbrePickerDocumento(QWidget* campo) {
    ui::AbrePicker(campo, "frmGridDocumento",
                   {.desmarcadas = {"chkSituacao(1)"}, .marcadas = {"CheckTipo(1)", "CheckTipo(2)"}});
}

OrigensLancamento OrigensMarcadas::valores() const {
    OrigensLancamento o{};
    for (size_t i = 0; i < 4; ++i) o[i] = chk[i]->isChecked();
    return o;
}

bool OrigensMarcadas::alguma() const {
    for (QCheckBox* c : chk)
        if (c->isChecked()) return true;
    return false;
}

void OrigensMarcadas::marcaTodas() {
    for (QCheckBox* c : chk) c->setChecked(true);
}

QString OrigensMarcadas::impressas(const char* alterados) const {
    const char* nomes[4] = {"- MANUAIS ", "- IMPORTADOS ", "- GERADOS ", alterados};
    QString s;
    for (size_t i = 0; i < 4; ++i)
        if (chk[i]->isChecked()) s += QString::fromUtf8(nomes[i]);
    return s;
}

OrigensMarcadas CaixaOrigens(ui::FormBase* janela) {
    OrigensMarcadas o;
    o.caixa = ui::CaixaOpcoes(janela, "FrmTipoLanc", "Lançamentos");
    const char* legendas[4] = {"Manuais", "Importados", "Gerados", "Alterados (I/G)"};
    const char* dicas[4] = {"Selecione para Consultar lançamentos cadastrados manualmente.",
                            "Selecione para Consultar lançamentos importados.",
                            "Selecione para Consultar lançamentos gerados (Lotes de Rateio/Fechamento/Equivalencia).",
                            "Selecione para Consultar lançamentos importados/gerados alterados manualmente."};
    for (size_t i = 0; i < 4; ++i) {
        o.chk[i] = ui::MarcaOpcao(o.caixa, QString("ChkManuais(%1)").arg(i).toUtf8().constData(), legendas[i]);
        o.chk[i]->setChecked(true);
        janela->setDica(o.chk[i], QString::fromUtf8(dicas[i]));
    }
    return o;
}

} // namespace zeko::accounting
