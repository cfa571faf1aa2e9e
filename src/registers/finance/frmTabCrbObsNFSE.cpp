// Per unit: the six observation lines printed on the RPS/NFS-e (ParamCRBObs);
// blank lines are allowed.
#include "common/Textos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/ParametrosNfseUnidade.h"

#include <QGridLayout>
#include <QLineEdit>

namespace zeko::registers {
namespace {

constexpr int Largura = 150;
constexpr int Linhas = 6;

const ParametrosNfseUnidade::Def DefObs{
    "frmTabCrbObsNFSE",
    "Observação para RPS/NFS-e",
    "ParamCRBObs",
    "Informe o Código da Unidade da Empresa. F2- Consulta Unidades. F3- Consulta Unidades com observação.",
    "Incluir a observação do RPS/NFS-e",
    "Alterar a observação do RPS/NFS-e",
    "Excluir a observação do RPS/NFS-e"};

class frmTabCrbObsNFSE : public ParametrosNfseUnidade {
public:
    explicit frmTabCrbObsNFSE(QWidget* parent = nullptr) : ParametrosNfseUnidade(DefObs, parent) {
        QList<ui::Campo> campos;
        QList<QByteArray> nomes;
        for (int i = 1; i <= Linhas; ++i) nomes << QString::fromUtf8("txtObservação%1").arg(i).toUtf8();
        // One label over the six lines.
        for (int i = 0; i < Linhas; ++i)
            campos.append({nomes[i].constData(), i == 0 ? "Observação" : "", Largura, "Informe a observação",
                           ui::TipoCampo::Texto, nullptr, 1, 3});
        const ui::CamposMontados c = ui::MontaCampos(this, lay_, linhaCampos(), campos);
        for (const QByteArray& n : nomes) linhas_ << c.texto(n.constData());
        termina(c.linha);
        for (int i = 0; i < Linhas; ++i) {
            QLineEdit* e = linhas_[i];
            aoEnterFoca(e, [this, i] {
                if (i + 1 < Linhas) avanca(linhas_[i + 1]);
                else avancaParaGravar();
            });
            connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(SemAspas(e->text())); });
        }
    }

protected:
    QStringList colunas() const override {
        QStringList c;
        for (int i = 1; i <= Linhas; ++i) c << QString("Observacao%1").arg(i);
        return c;
    }
    db::Params valores() const override {
        db::Params v;
        for (QLineEdit* e : linhas_) v.push_back(e->text());
        return v;
    }
    void mostra(const db::Recordset& rs) override {
        for (int i = 0; i < Linhas; ++i)
            linhas_[i]->setText(SemBrancosFinais(rs[QString("Observacao%1").arg(i + 1)].toString()));
    }
    void preparaCampos() override {
        for (QLineEdit* e : linhas_) e->setText(AjustaLargura(SemAspas(e->text()), Largura));
    }
    void limpaCampos() override {
        for (QLineEdit* e : linhas_) e->clear();
    }
    QWidget* primeiroCampo() const override { return linhas_.first(); }

private:
    QList<QLineEdit*> linhas_;
};

const ui::RegisterForm<frmTabCrbObsNFSE> registro("frmTabCrbObsNFSE");

} // namespace
} // namespace zeko::registers
