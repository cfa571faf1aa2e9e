// Per unit: the municipality's web service (ParamCRBAPI): the user registered
// in its application, its addresses and the token it issued. The token is the
// municipality's secret: its field echoes as a password and can be neither read
// on the screen nor copied; it is stored as the invoice module reads it.
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/ParametrosNfseUnidade.h"

#include <QGridLayout>
#include <QLineEdit>

namespace zeko::registers {
namespace {

constexpr int Largura = 100;

const ParametrosNfseUnidade::Def DefApi{
    "frmTabCrbEnvAPI",
    "Atualizar parâmetros para envio/importação de RPS/NFS-e  por Web Service",
    "ParamCRBAPI",
    "Informe o Código da Unidade da Empresa. F2- Consulta Unidades. F3- Consulta Unidades com informação.",
    "Incluir parâmetros para envio/importação de RPS/NFS-e por Web Service",
    "Alterar parâmetros para envio/importação de RPS/NFS-e por Web Service",
    "Excluir parâmetros para envio/importação de RPS/NFS-e por Web Service"};

// The fields in Enter order, their columns and the refusal of a blank one.
struct CampoApi {
    const char* nome;
    const char* coluna;
    const char* msgVazio;
};
const CampoApi Campos[] = {
    {"txtResponsavel", "Responsavel", "Responsável\\usuário deverá ser informado"},
    {"txtUrlPrefeitura", "UrlPref", "Url da Prefeitura deverá ser informada"},
    {"txtUrlApi", "APIKey", "Url da Api deverá ser informada"},
    {"txtToken", "Token", "Token deverá ser informado para ter acesso ao web service, verifique e corrija"},
};

class frmTabCrbEnvAPI : public ParametrosNfseUnidade {
public:
    explicit frmTabCrbEnvAPI(QWidget* parent = nullptr) : ParametrosNfseUnidade(DefApi, parent) {
        const ui::CamposMontados c = ui::MontaCampos(
            this, lay_, linhaCampos(),
            {{.nome = "txtResponsavel", .rotulo = "Responsável", .largura = Largura, .dica = "Informe o responsável\\usuário cadastrado no aplicativo da prefeitura", .colunas = 3},
             {.nome = "txtUrlPrefeitura", .rotulo = "Url Prefeitura", .largura = Largura, .dica = "Informe o local na web do aplicativo da prefeitura", .colunas = 3},
             {.nome = "txtUrlApi", .rotulo = "Url Api", .largura = Largura, .dica = "Informe a url da api ou EndPoint do aplicativo da prefeitura", .colunas = 3},
             {.nome = "txtToken", .rotulo = "Token", .largura = Largura, .dica = "Informe o token ou Security Key informado pela prefeitura", .colunas = 3}});
        for (const CampoApi& f : Campos) campos_ << c.texto(f.nome);
        QLineEdit* token = campos_.last();
        token->setEchoMode(QLineEdit::Password);
        token->setContextMenuPolicy(Qt::NoContextMenu);
        termina(c.linha);
        for (int i = 0; i < campos_.size(); ++i) {
            QLineEdit* e = campos_[i];
            aoEnterFoca(e, [this, i] {
                if (!verifica(i)) return;
                if (i + 1 < campos_.size()) avanca(campos_[i + 1]);
                else avancaParaGravar();
            });
            ui::TiraAspasAoSair({e});
        }
    }

protected:
    QStringList colunas() const override {
        QStringList c;
        for (const CampoApi& f : Campos) c << f.coluna;
        return c << "DataAtual"
                 << "CodigoMatricula";
    }
    db::Params valores() const override {
        db::Params v;
        for (QLineEdit* e : campos_) v.push_back(e->text());
        v.push_back(ui::HojeServidor());
        v.push_back(sessao().UsuarioMatricula);
        return v;
    }
    void mostra(const db::Recordset& rs) override {
        for (int i = 0; i < campos_.size(); ++i) campos_[i]->setText(SemBrancosFinais(rs[Campos[i].coluna].toString()));
    }
    void preparaCampos() override {
        for (QLineEdit* e : campos_) e->setText(AjustaLargura(SemAspas(e->text()), Largura));
    }
    bool validaCampos() override {
        for (int i = 0; i < campos_.size(); ++i)
            if (!verifica(i)) return false;
        return true;
    }
    void limpaCampos() override {
        for (QLineEdit* e : campos_) e->clear();
    }
    QWidget* primeiroCampo() const override { return campos_.first(); }

private:
    bool verifica(int i) {
        if (campos_[i]->text().trimmed().isEmpty()) return ui::Aviso(u(Campos[i].msgVazio), campos_[i]);
        return true;
    }

    QList<QLineEdit*> campos_;
};

const ui::RegisterForm<frmTabCrbEnvAPI> registro("frmTabCrbEnvAPI");

} // namespace
} // namespace zeko::registers
