// Per unit: the six observation lines printed on the RPS/NFS-e (ParamCRBObs);
// blank lines are allowed.
#include "common/Textos.h"
#include "common/ui/Campos.h"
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
        // One label over the six lines.
        const int linha = linhaCampos();
        lay_->addWidget(ui::CriaRotulo(this, "lblObservação", "Observação"), linha, 1, 1, 3);
        for (int i = 0; i < Linhas; ++i) {
            const QByteArray nome = QString::fromUtf8("txtObservação%1").arg(i + 1).toUtf8();
            auto* e = static_cast<QLineEdit*>(ui::CriaCampo(
                this, {.nome = nome.constData(), .rotulo = "", .largura = Largura, .dica = "Informe a observação", .colunas = 3}));
            lay_->addWidget(e, linha + 1 + i, 1, 1, 3);
            linhas_ << e;
        }
        termina(linha + 1 + Linhas);
        for (int i = 0; i < Linhas; ++i) {
            QLineEdit* e = linhas_[i];
            aoEnterFoca(e, [this, i] {
                if (i + 1 < Linhas) avanca(linhas_[i + 1]);
                else avancaParaGravar();
            });
            ui::TiraAspasAoSair({e});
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
