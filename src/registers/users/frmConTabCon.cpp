// "Consulta Conexões Ativas": who is connected where, from the station rows
// every running program keeps (InfoConex), for a range of users and of
// programs, with the number of users and of connections; printed and exported
// as every query. It writes nothing.
#include "common/OrdemTexto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/users/ConsultaFaixas.h"
#include "registers/users/Matriculas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

const QString Ultimo(LarguraMatricula, 'Z');

ConsultaBase::Definicao definicaoJanela() {
    return ConsultaFaixas::definicao("frmConTabCon", "Consulta Conexões Ativas", "mnuConTabCon",
                                     "1.2.6- Consulta conexões ativas", "126", 9);
}

class frmConTabCon : public ConsultaFaixas {
public:
    explicit frmConTabCon(QWidget* parent = nullptr) : ConsultaFaixas(parent, definicaoJanela()) {
        const CamposMontados mc = MontaCampos(
            this, painel(), 0,
            {{.nome = "txtMatriculaInicial", .rotulo = "Matrícula", .largura = LarguraMatricula, .dica = "Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas conectadas"},
             {.nome = "txtMatriculaFinal", .rotulo = nullptr, .largura = LarguraMatricula, .dica = "Informe a Sigla do Usuário final. F2 - Consulta Matrículas conectadas", .coluna = 2},
             {.nome = "txtFuncaoInicial", .rotulo = "Aplicativo", .largura = LarguraMatricula, .dica = "Informe o aplicativo inicial. F2 - Consulta Aplicativos em uso"},
             {.nome = "txtFuncaoFinal", .rotulo = nullptr, .largura = LarguraMatricula, .dica = "Informe o aplicativo final. F2 - Consulta Aplicativos em uso", .coluna = 2}});
        campos_ = {mc.texto("txtMatriculaInicial"), mc.texto("txtMatriculaFinal"), mc.texto("txtFuncaoInicial"),
                   mc.texto("txtFuncaoFinal")};
        lblTotalUsuario = CriaRotulo(this, "lblTotalUsuario");
        lblTotalConexao = CriaRotulo(this, "lblTotalConexao");
        painel()->addWidget(new QLabel(u("Nº de usuários"), this), 0, 3);
        painel()->addWidget(lblTotalUsuario, 0, 4);
        painel()->addWidget(new QLabel(u("Nº de conexões"), this), 1, 3);
        painel()->addWidget(lblTotalConexao, 1, 4);
        setDica(grade(), u("Consultando conforme parâmetros solicitados. F2-Copia seleção"));
        setDica(cmdFim, u("Termina o programa"));
        // In the reader's order (grouped, since an order by the key may name
        // only grouped columns).
        db::Params matriculas, aplicativos;
        const Busca buscas[2] = {
            {u("Selecione uma Matrícula conectada"),
             "SELECT CodigoMatricula AS CODIGO, GRLAMATR.AMATR_NOME AS NOME FROM InfoConex, GRLAMATR "
             "WHERE InfoConex.CodigoMatricula = GRLAMATR.AMATR_MATRICULA GROUP BY CodigoMatricula, "
             "GRLAMATR.AMATR_NOME ORDER BY " +
                 OrdemSql("CodigoMatricula", matriculas),
             matriculas},
            {u("Selecione um Aplicativo em uso"),
             "SELECT Aplicacao AS CODIGO, ' ' AS NOME FROM InfoConex GROUP BY Aplicacao ORDER BY " +
                 OrdemSql("Aplicacao", aplicativos),
             aplicativos}};
        ligaFaixas(campos_, buscas, 0);
        limpaOpcoes();
    }

protected:
    // The ranges in order, then whether anything falls in them.
    bool validaOpcoes() override {
        for (QLineEdit* c : campos_) c->setText(AjustaLargura(SemAspas(c->text()), LarguraMatricula));
        const FaixasConexao f = faixas();
        if (!FaixaEmOrdem(f.matriculaInicial, f.matriculaFinal))
            return Aviso(u("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."), campos_[1]);
        if (!FaixaEmOrdem(f.aplicativoInicial, f.aplicativoFinal))
            return Aviso(u("Aplicativo inicial deverá ser menor ou igual a final. Verifique e corrija."), campos_[3]);
        lblTotalUsuario->clear();
        lblTotalConexao->clear();
        return existeNasFaixas([&] { return ExisteConexao(banco(), f); }, campos_[0]);
    }

    ResultadoConsulta executaConsulta() override {
        const Conexoes c = LeConexoes(banco(), faixas());
        ResultadoConsulta r;
        r.colunas = {{u("Matrícula")}, {QString()}, {"Aplicativo"}, {u("IP de Conexão")}, {"Data", 4, 1}};
        r.linhas = c.linhas;
        r.habilitaSaida = !c.linhas.empty();
        usuarios_ = c.usuarios;
        conexoes_ = c.conexoes;
        return r;
    }

    void aposConsulta() override {
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        lblTotalUsuario->setText(br.toString(usuarios_));
        lblTotalConexao->setText(br.toString(conexoes_));
    }

    void limpaOpcoes() override {
        campos_[0]->clear();
        campos_[1]->setText(Ultimo);
        campos_[2]->clear();
        campos_[3]->setText(Ultimo);
        lblTotalUsuario->clear();
        lblTotalConexao->clear();
        campos_[0]->setFocus();
    }

    QStringList cabecalhoImpressao() override { return CabecalhoConexoes(faixas(), QDateTime::currentDateTime()); }

    QString linhaImpressa(int linha) override {
        QStringList l;
        for (int c = 0; c < 5; ++c) l << grade()->textMatrix(linha, c);
        return LinhaConexao(l);
    }

private:
    FaixasConexao faixas() const {
        return {campos_[0]->text().leftJustified(LarguraMatricula, ' ', true),
                campos_[1]->text().leftJustified(LarguraMatricula, ' ', true),
                campos_[2]->text().leftJustified(LarguraMatricula, ' ', true),
                campos_[3]->text().leftJustified(LarguraMatricula, ' ', true)};
    }

    std::array<QLineEdit*, 4> campos_{};
    QLabel *lblTotalUsuario, *lblTotalConexao;
    int usuarios_ = 0, conexoes_ = 0;
};

const RegisterForm<frmConTabCon> registro("frmConTabCon");

} // namespace

} // namespace zeko::registers
