// "Informações do Banco para Operações por Web Service": per bank of the
// company, the account at the bank's interface, the person responsible, the
// interface's address and its access key and token (ParamBanWS). Only stored
// here; the suite's modules read them. Key and token are masked and cannot be
// copied out of their fields.
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "registers/finance/CadastroPorBanco.h"
#include "registers/finance/ParamBanWS.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace zeko::ui;

class frmTabBanWs : public CadastroPorBanco {
public:
    explicit frmTabBanWs(QWidget* parent = nullptr)
        : CadastroPorBanco(parent, "frmTabBanWs", "1137", u("Informações do Banco para Operações por Web Service"),
                           "ParamBanWS") {
        auto* lay = new QGridLayout(this);
        const CamposMontados c = MontaCampos(
            this, lay, 0,
            {{.nome = "txtBanco", .rotulo = "Banco", .largura = 3, .dica = "Informe o Código do Banco. F2 - Consulta Bancos. F3 - Consulta Bancos com informação para WS.", .nomeRotulo = "lblBanco"},
             {.nome = "txtIdConta", .rotulo = "Id. Conta", .largura = LarguraTextoWS, .dica = "Código da Conta.(Para o Itau informar Produto (6 digitos) e Subproduto (6 digitos) na sequencia.)", .colunas = 2},
             {.nome = "txtResponsavel", .rotulo = "Responsável", .largura = LarguraTextoWS, .dica = "Nome do Responsável.", .colunas = 2},
             {.nome = "txtUrlApi", .rotulo = "Url Api", .largura = LarguraTextoWS, .dica = "Url da API do serviço.", .colunas = 2},
             {.nome = "txtApiKey", .rotulo = "ApiKey", .largura = LarguraTextoWS, .dica = "Chave de acesso a API.", .colunas = 2},
             {.nome = "txtToken", .rotulo = "Token", .largura = LarguraTextoWS, .dica = "Token de acesso a API.", .colunas = 2}});
        QLineEdit* banco;
        QLabel* rotulo;
        Liga(c, &banco, "txtBanco", &rotulo, "lblBanco");
        const char* nomes[] = {"txtIdConta", "txtResponsavel", "txtUrlApi", "txtApiKey", "txtToken"};
        for (int i = 0; i < 5; ++i) textos_[i] = c.texto(nomes[i]);
        // Secrets: masked, and a masked field gives nothing to copy or drag.
        for (QLineEdit* e : {textos_[3], textos_[4]}) e->setEchoMode(QLineEdit::Password);
        QLabel* nome = CriaRotulo(this, "lblNomeBanco");
        lay->addWidget(nome, 0, 2);
        lay->setColumnStretch(2, 1);
        criaComentario(lay, c.linha, 3);
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, c.linha + 1, 0, 1, 3);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir informações do Banco para WS",
                    .dicaAlterar = "Alterar os dados do Banco para WS",
                    .dicaExcluir = "Excluir os dados WS para o Banco",
                    .porLinha = 5});
        ligaBanco(banco, rotulo, nome, textos_[0]);
        for (int i = 0; i < 5; ++i) aoEnter(textos_[i], [this, i] { return verificaTexto(i); });
        txtBanco->setFocus();
    }

protected:
    // F2 and F3 do nothing outside the bank.
    bool teclaPrevia(QKeyEvent* e, QWidget* controle) override {
        if ((e->key() == Qt::Key_F2 || e->key() == Qt::Key_F3) && controle != txtBanco) return true;
        return CadastroPorBanco::teclaPrevia(e, controle);
    }

    bool verificaTexto(int i) {
        const std::optional<QString> t = TextoWS(static_cast<CampoWS>(i), textos_[i]->text());
        if (!t) return Aviso(MensagemCampoWS(static_cast<CampoWS>(i)), textos_[i]);
        textos_[i]->setText(*t);
        if (i < 4) avanca(textos_[i + 1]);
        else avancaParaGravar();
        return true;
    }

    void mostraLinha(const db::Recordset& rs) override {
        const char* colunas[] = {"IdConta", "Responsavel", "UrlApi", "ApiKey", "Token"};
        for (int i = 0; i < 5; ++i) textos_[i]->setText(SemBrancosFinais(rs[colunas[i]].toString()));
    }

    bool valida() override {
        if (!verificaBanco()) return false;
        for (int i = 0; i < 5; ++i)
            if (!verificaTexto(i)) return false;
        return true;
    }

    void escreve(Operacao op) override {
        const db::Params k = chave();
        if (op == Operacao::Exclusao) {
            banco().execute("DELETE FROM ParamBanWS WHERE CodigoEmp = ? AND CodigoBanco = ?", k);
            return;
        }
        db::Params v;
        for (QLineEdit* e : textos_) v.emplace_back(e->text().leftJustified(LarguraTextoWS));
        v.emplace_back(HojeServidor());
        v.emplace_back(sessao().UsuarioMatricula);
        if (op == Operacao::Inclusao) {
            v.insert(v.begin(), k.begin(), k.end());
            banco().execute("INSERT INTO ParamBanWS (CodigoEmp, CodigoBanco, IdConta, Responsavel, UrlApi, ApiKey, Token, "
                            "DataAtual, CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            v);
        } else {
            v.insert(v.end(), k.begin(), k.end());
            banco().execute("UPDATE ParamBanWS SET IdConta = ?, Responsavel = ?, UrlApi = ?, ApiKey = ?, Token = ?, "
                            "DataAtual = ?, CodigoMatricula = ? WHERE CodigoEmp = ? AND CodigoBanco = ?",
                            v);
        }
    }

    void limpa() override {
        for (QLineEdit* e : textos_) e->clear();
        limpaBanco();
    }

private:
    QLineEdit* textos_[5];
};

const RegisterForm<frmTabBanWs> registro("frmTabBanWs");

} // namespace
} // namespace zeko::registers
