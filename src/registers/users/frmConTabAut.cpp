// "Consulta Autorizações": the authorisations of a range of companies, users
// and functions, grouped by user and company with the number of functions of
// each group, printed and exported as every query. It writes nothing.
#include "common/OrdemTexto.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "registers/users/Autorizacoes.h"
#include "registers/users/ConsultaFaixas.h"
#include "registers/users/Matriculas.h"

#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Per field: width and the final value that takes in every code.
constexpr std::array<int, 6> Larguras = {2, 2, LarguraMatricula, LarguraMatricula, LarguraFuncao, LarguraFuncao};

ConsultaBase::Definicao definicaoJanela() {
    ConsultaBase::Definicao d = ConsultaFaixas::definicao("frmConTabAut", "Consulta Autorizações", "mnuConTabAut",
                                                          "1.2.5- Consulta Autorizações", "125", 10);
    d.dicaGrade = u("Consultando conforme parâmetros solicitados. F2-Copia seleção");
    return d;
}

class frmConTabAut : public ConsultaFaixas {
public:
    explicit frmConTabAut(QWidget* parent = nullptr) : ConsultaFaixas(parent, definicaoJanela()) {
        const CamposMontados mc = MontaCampos(
            this, painel(), 0,
            {{.nome = "txtEmpresaInicial", .rotulo = "Empresa", .largura = 2, .dica = "Informe o código da empresa Inicial. F2 - Consulta códigos de Empresas."},
             {.nome = "txtEmpresaFinal", .rotulo = nullptr, .largura = 2, .dica = "Informe o código da empresa Final. F2 - Consulta códigos de Empresas.", .coluna = 2},
             {.nome = "txtMatriculaInicial", .rotulo = "Matrícula", .largura = LarguraMatricula, .dica = "Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas"},
             {.nome = "txtMatriculaFinal", .rotulo = nullptr, .largura = LarguraMatricula, .dica = "Informe a Sigla do Usuário final. F2 - Consulta Matrículas", .coluna = 2},
             {.nome = "txtFuncaoInicial", .rotulo = "Função", .largura = LarguraFuncao, .dica = "Informe a função inicial. F2 - Consulta Funções"},
             {.nome = "txtFuncaoFinal", .rotulo = nullptr, .largura = LarguraFuncao, .dica = "Informe a função final. F2 - Consulta Funções", .coluna = 2}});
        const char* const nomes[6] = {"txtEmpresaInicial", "txtEmpresaFinal", "txtMatriculaInicial",
                                      "txtMatriculaFinal", "txtFuncaoInicial", "txtFuncaoFinal"};
        for (int i = 0; i < 6; ++i) campos_[size_t(i)] = mc.texto(nomes[i]);
        setDica(cmdFim, u("Termina o programa"));
        // Ids and functions in the reader's order (grouped, since an order by the
        // key may name only grouped columns); company codes as they are.
        db::Params matriculas, funcoes;
        const Busca buscas[3] = {
            {u("Selecione uma Empresa"),
             "SELECT DISTINCT Permissao.CodigoEmp AS CODIGO, Empresa.NomeAbrev AS NOME FROM Permissao, Empresa "
             "WHERE Permissao.CodigoEmp = Empresa.Codigo ORDER BY 1"},
            {u("Selecione uma Matrícula"),
             "SELECT Permissao.Matricula AS CODIGO, GRLAMATR.AMATR_NOME AS NOME FROM Permissao, GRLAMATR "
             "WHERE Permissao.Matricula = GRLAMATR.AMATR_MATRICULA GROUP BY Permissao.Matricula, GRLAMATR.AMATR_NOME "
             "ORDER BY " +
                 OrdemSql("Permissao.Matricula", matriculas),
             matriculas},
            {u("Selecione uma Função"),
             "SELECT Funcao AS CODIGO, ' ' AS NOME FROM AutorizaMatr GROUP BY Funcao ORDER BY " +
                 OrdemSql("Funcao", funcoes),
             funcoes}};
        ligaFaixas(campos_, buscas, 2);
        limpaOpcoes();
    }

protected:
    // Each range at its width and in order (the ids upper case, as they are
    // kept), then whether anything falls in them.
    bool validaOpcoes() override {
        for (int i = 0; i < 6; ++i) {
            QLineEdit* c = campos_[size_t(i)];
            QString t = PreencheChave(SemAspas(c->text()), Larguras[size_t(i)]);
            if (i == 2 || i == 3) t = t.toUpper();
            c->setText(t);
        }
        const FaixasAutorizacao f = faixas();
        if (f.empresaInicial > f.empresaFinal)
            return Aviso(u("O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija."),
                         campos_[1]);
        if (!FaixaEmOrdem(f.matriculaInicial, f.matriculaFinal))
            return Aviso(u("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."), campos_[3]);
        if (!FaixaEmOrdem(f.funcaoInicial, f.funcaoFinal))
            return Aviso(u("Função inicial deverá ser menor ou igual a final. Verifique e corrija."), campos_[5]);
        return existeNasFaixas([&] { return ExisteAutorizacao(banco(), f); }, campos_[0]);
    }

    ResultadoConsulta executaConsulta() override {
        const std::vector<LinhaAutorizacao> linhas = LeAutorizacoes(banco(), faixas());
        ResultadoConsulta r;
        r.colunas = {{u("Matr./Empresa")}, {u("Função")}, {u("Nome/Descrição")}, {u("Módulo")}, {u("Observação")}, {u("Data Atual."), 4, 4}, {u("Matr. Atual.")}};
        sublinhadas_.clear();
        for (size_t i = 0; i < linhas.size(); ++i) {
            r.linhas.push_back(linhas[i].celulas);
            if (linhas[i].sublinhada) sublinhadas_.push_back(int(i) + 1);
        }
        r.habilitaSaida = true;
        return r;
    }

    void aposConsulta() override {
        for (int linha : sublinhadas_)
            if (QTableWidgetItem* it = grade()->item(linha, 2)) {
                QFont f = it->font();
                f.setUnderline(true);
                it->setFont(f);
            }
    }

    void limpaOpcoes() override {
        const QString finais[3] = {"ZZ", QString(LarguraMatricula, 'Z'), QString(LarguraFuncao, 'Z')};
        for (int i = 0; i < 3; ++i) {
            campos_[size_t(2 * i)]->clear();
            campos_[size_t(2 * i + 1)]->setText(finais[i]);
        }
        campos_[0]->setFocus();
    }

    QStringList cabecalhoImpressao() override {
        return CabecalhoAutorizacoes(faixas(), QDateTime::currentDateTime());
    }

    QString linhaImpressa(int linha) override { return linhasImpressas(linha).value(0); }

    QStringList linhasImpressas(int linha) override {
        QStringList l;
        for (int c = 0; c < 7; ++c) l << grade()->textMatrix(linha, c);
        const QTableWidgetItem* it = grade()->item(linha, 2);
        return LinhasImpressasAutorizacao(l, it && it->font().underline());
    }

private:
    FaixasAutorizacao faixas() const {
        auto t = [this](int i) { return PreencheChave(campos_[size_t(i)]->text(), Larguras[size_t(i)]); };
        return {t(0), t(1), t(2), t(3), t(4), t(5)};
    }

    std::array<QLineEdit*, 6> campos_{};
    std::vector<int> sublinhadas_;
};

const RegisterForm<frmConTabAut> registro("frmConTabAut");

} // namespace

} // namespace zeko::registers
