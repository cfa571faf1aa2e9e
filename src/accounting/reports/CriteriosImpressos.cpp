#include "accounting/reports/CriteriosImpressos.h"

#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/Formulario.h"

#include "common/ui/FormBase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace zeko::accounting {

bool ConferePaginaInicial(QLineEdit* campo) {
    const QString t = SemAspas(campo->text()).trimmed();
    const QString cinco = ("00000" + t).right(5);
    if (t.size() > 5 || !reports::PaginaInicial(cinco))
        return ui::Aviso(QString::fromUtf8("Numero de pagina inválido."), campo);
    campo->setText(cinco == "00000" ? "00001" : cinco);
    return true;
}

QLineEdit* CampoPaginaInicial(ui::FormBase* janela, QGridLayout* lay, int& linha, const char* dica,
                              const char* nomeRotulo) {
    const ui::CamposMontados pagina = ui::MontaCampos(
        janela, lay, linha,
        {{.nome = "TxtNumeroPagina", .rotulo = "Nº Pagina Inicial", .largura = 5, .dica = dica, .nomeRotulo = nomeRotulo}});
    linha = pagina;
    return pagina.texto("TxtNumeroPagina");
}

QGroupBox* CaixaAtributosConta(ui::FormBase* janela, const char* nome, QCheckBox** botoes) {
    QGroupBox* caixa = ui::CaixaOpcoes(janela, nome, "Atributos das Contas");
    const char* legendas[5] = {"Resultado", "Incide IR", "Exige C. Contábil", "Exige Aplicação", "Encerramento"};
    for (int i = 0; i < 5; ++i) {
        botoes[i] = ui::MarcaOpcao(caixa, QString("OptAtributo(%1)").arg(i).toUtf8().constData(), legendas[i]);
        janela->setDica(botoes[i], QString::fromUtf8("Escolha um ou mais Atributos"));
    }
    return caixa;
}

std::unique_ptr<reports::ExecucaoRelatorio> MontaBotoesRelatorio(ui::FormBase* janela, QGridLayout* lay, int linha,
                                                                 QPushButton*& imprimir, QPushButton*& limpar,
                                                                 QPushButton*& fim) {
    ui::BarraBotoes botao(janela, lay, linha);
    imprimir = botao("cmdImprimir", "&Imprimir", "Inicia a impressão com os parâmetros solicitados");
    limpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    fim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    lay->addWidget(new ui::RotuloComentario(janela), linha + 1, 0, 1, 5);
    return std::make_unique<reports::ExecucaoRelatorio>(janela, imprimir, fim);
}

void CriaOpcoes(ui::FormBase* janela, QGroupBox* caixa, QButtonGroup*& grupo, QRadioButton** botoes,
                const char* prefixo, std::initializer_list<std::pair<int, const char*>> legendas, const QString& dica,
                const std::function<void(int)>& clique) {
    grupo = new QButtonGroup(caixa);
    for (const auto& [i, legenda] : legendas) {
        QRadioButton* b = botoes[i] = new QRadioButton(QString::fromUtf8(legenda), caixa);
        b->setObjectName(QString("%1(%2)").arg(prefixo).arg(i));
        caixa->layout()->addWidget(b);
        grupo->addButton(b, i);
        janela->setDica(b, dica);
        janela->aoEnterFoca(b, [b] { b->click(); });
        QObject::connect(b, &QRadioButton::clicked, janela, [clique, i = i] { clique(i); });
    }
}

void DesmarcaOpcoes(QButtonGroup* grupo) {
    if (!grupo) return;
    grupo->setExclusive(false);
    for (QAbstractButton* b : grupo->buttons()) b->setChecked(false);
    grupo->setExclusive(true);
}

void ImprimeColunas(reports::QuadroRelatorio& q, std::initializer_list<std::pair<int, QString>> campos) {
    for (const auto& [coluna, t] : campos)
        if (!t.isEmpty()) q.imprime(coluna, t);
    q.terminaLinha();
}

void ImprimeCampos(reports::QuadroRelatorio& q, const std::vector<ui::CampoImpresso>& campos, bool noCabecalho) {
    const QStringList linhas = ui::ComporLinhas(campos);
    if (linhas.size() > 1 && !noCabecalho) q.VerificaFimPagina(int(linhas.size()));
    for (const QString& l : linhas) q.imprime(1, l, true);
    q.conta(int(linhas.size()) - 1);
}

ui::CampoImpresso ValorCampo(int coluna, const Money& valor, int largura) {
    return {coluna, valor.toBr(2, true), largura, true};
}

} // namespace zeko::accounting
