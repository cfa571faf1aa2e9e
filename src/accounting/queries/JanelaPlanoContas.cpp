/*
 * Builds the criteria ranges, the sortable grid definition and the printed header that
 * chart-of-accounts windows use. A range is created once as a Faixa, which keeps its two fields
 * with their width and default texts, so that it can later be normalised, checked and restored
 * without repeating those values. The three classification ranges are handled together and must be
 * created by criaFaixasClassificacao() before the other group methods touch them, as their field
 * pointers start as null. Normalising comes before the order check and before the texts are copied
 * into criteria, so that both see the padded form.
 */
#include "accounting/queries/JanelaPlanoContas.h"
#include "common/OrdemTexto.h"
#include "accounting/queries/DefinicaoConsulta.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Formulario.h"
#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::accounting {

JanelaPlanoContas::JanelaPlanoContas(QWidget* parent, Definicao definicao)
    : ui::ConsultaBase(parent, std::move(definicao)) {
    // The ranges stay beside their captions; the room left goes to the right.
    painel()->setColumnStretch(3, 1);
}

// definicaoOrdenada() starts from this definition and then replaces the grid hint, so a change
// here reaches the sortable listings too.
ui::ConsultaBase::Definicao JanelaPlanoContas::definicaoPlano(const char* nome, const char* titulo,
                                                              const char* item, const char* legenda,
                                                              const char* codigo) {
    Definicao d = DefinicaoConsulta(nome, titulo, item, legenda, codigo, true);
    d.periodo = Definicao::Periodo::Nenhum;
    d.rotuloContas = QString::fromUtf8("Conta Contábil");
    d.contasForaDeOrdem = QString::fromUtf8("Conta Contábil inicial maior que o Conta Contábil final");
    d.dicaGrade = QString::fromUtf8("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    return d;
}

ui::ConsultaBase::Definicao JanelaPlanoContas::definicaoOrdenada(const char* nome, const char* titulo,
                                                                 const char* item, const char* legenda,
                                                                 const char* codigo, int colunas,
                                                                 std::initializer_list<std::pair<int, int>> porChave,
                                                                 std::pair<int, int> porNumero) {
    Definicao d = definicaoPlano(nome, titulo, item, legenda, codigo);
    d.dicaGrade = QString::fromUtf8("Consultando informações conforme parâmetros solicitados. Selecione a coluna "
                                    "para ordenação. F2-Copia seleção");
    // One entry per grid column, hidden ones included, so each index passed in must be below
    // colunas. Columns not named by the caller keep the default of ColunaOrdem.
    QList<ui::ColunaOrdem> o(colunas);
    for (const auto& [coluna, chave] : porChave) {
        // A pair {1, 6} makes a click on column 1 sort by the content of column 6, and stops
        // column 6 from sorting by itself.
        o[coluna].chave = chave;
        o[chave].por = ui::OrdemPor::Nada;
    }
    o[porNumero.first] = {ui::OrdemPor::Numero, porNumero.second, true};
    o[porNumero.second].por = ui::OrdemPor::Nada;
    d.ordem = o;
    d.cargaCabecalho = 11;
    d.linhasJuntas = true;
    return d;
}

JanelaPlanoContas::Faixa JanelaPlanoContas::criaFaixa(int linha, const char* rotulo, const char* prefixo,
                                                      int largura, const QString& inicial, const QString& final,
                                                      const char* dicaInicial, const char* dicaFinal,
                                                      std::function<void(QWidget*)> picker) {
    Faixa f;
    // The width and the defaults are kept because normaliza() and restaura() need them long after
    // the fields were created.
    f.largura = largura;
    f.padraoInicial = inicial;
    f.padraoFinal = final;
    painel()->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, 0);
    int coluna = 1;
    // The loop fills the two members of f through their addresses. coluna is both the layout
    // column and the mark of which end is being built, 1 for the initial field and 2 for the final
    // one, so it may advance only in the last statement.
    for (QLineEdit** campo : {&f.inicial, &f.final}) {
        *campo = new QLineEdit(coluna == 1 ? inicial : final, this);
        (*campo)->setObjectName(QString::fromLatin1(prefixo) + (coluna == 1 ? "Inicial" : "Final"));
        (*campo)->setMaxLength(largura);
        ui::DimensionaCampo(*campo, largura, false);
        setDica(*campo, QString::fromUtf8(coluna == 1 ? dicaInicial : dicaFinal));
        // The handler copies the field pointer itself, since campo points into the local f, which
        // is gone when F2 is pressed. An empty picker tests as false and leaves the field without
        // F2.
        if (picker) aoF2(*campo, [picker, e = *campo] { picker(e); });
        painel()->addWidget(*campo, linha, coluna++);
    }
    return f;
}

// Static like the other pickers, so that criaFaixa() can take it as a plain function with no
// window bound to it.
void JanelaPlanoContas::escolheAplicacao(QWidget* campo) { ui::AbrePicker(campo, QString::fromUtf8("frmGridAplicação")); }

void JanelaPlanoContas::escolheUnidade(QWidget* campo) {
    db::Params p;
    ui::AbrePicker(campo, "frmGridAll", "Selecione uma Unidade", ui::ListaUnidades(sessao().EmpresaCodigo, p), p);
}

void JanelaPlanoContas::escolheCentro(QWidget* campo) {
    db::Params p;
    ui::AbrePicker(campo, "frmGridAll", QString::fromUtf8("Selecione um Centro Contábil"),
                   ui::ListaCentros(sessao().EmpresaCodigo, std::nullopt, p), p);
}

// The one picker here that writes its own SQL; the company of the session is bound to the
// placeholder.
void JanelaPlanoContas::escolheHistorico(QWidget* campo) {
    ui::AbrePicker(campo, "frmGridAll", QString::fromUtf8("Selecione um Histórico"),
                   "SELECT Codigo, Nome FROM HISTORICO WHERE CODIGOEMP = ? ORDER BY CodigoEmp, Codigo",
                   {sessao().EmpresaCodigo});
}

// With width 5, "AB" becomes "AB" and three blanks, and "ABCDEFG" is cut to "ABCDE". An empty
// field becomes all blanks. The field itself is changed, so the user sees the same text that the
// query gets.
QString JanelaPlanoContas::normaliza(QLineEdit* campo, int largura) {
    campo->setText(SemAspas(campo->text()).leftJustified(largura, ' ', true));
    return campo->text();
}

bool JanelaPlanoContas::faixaEmOrdem(const Faixa& f, const char* mensagem) {
    if (FaixaEmOrdem(f.inicial->text(), f.final->text())) return true;
    ui::msgBox(QString::fromUtf8(mensagem), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    activateWindow();
    f.inicial->setFocus();
    return false;
}

// The defaults return as they were given at creation, without padding; the next normaliza() adds
// it again.
void JanelaPlanoContas::restaura(const Faixa& f) {
    f.inicial->setText(f.padraoInicial);
    f.final->setText(f.padraoFinal);
}

// The last widget only receives the focus and gets no handler of its own. Writing the limit as i +
// 1 keeps an empty list from wrapping the unsigned size around.
void JanelaPlanoContas::encadeia(std::initializer_list<QWidget*> campos) {
    const std::vector<QWidget*> v(campos);
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        QWidget* proximo = v[i + 1];
        aoEnter(v[i], [this, proximo] {
            // Tested when Enter is pressed, not when the chain is built. While the query button is
            // disabled the focus stays on the current field.
            if (proximo != cmdConsultar || cmdConsultar->isEnabled()) proximo->setFocus();
            return false;
        });
    }
}

// Takes three consecutive layout rows starting at linha. The initial fields start empty and the
// final ones are filled with Z to their full width, so the untouched ranges are as wide as
// possible.
void JanelaPlanoContas::criaFaixasClassificacao(int linha) {
    aplicacao_ = criaFaixa(linha, "Aplicação", "txtAplicacao", 15, QString(), QString(15, 'Z'),
                           "Informe a Aplicação inicial. F2 - Consulta Aplicação",
                           "Informe a Aplicação final. F2 - Consulta Aplicação", escolheAplicacao);
    unidade_ = criaFaixa(linha + 1, "Unidade", "txtUnidade", 8, QString(), QString(8, 'Z'),
                         "Informe o Código da Unidade inicial. F2 - Consulta Unidades",
                         "Informe a Unidade final. F2 - Consulta Unidades", escolheUnidade);
    centro_ = criaFaixa(linha + 2, "Centro Contábil", "txtCContabil", 10, QString(), QString(10, 'Z'),
                        "Informe o Código do Centro Contábil inicial. F2 - Consulta Centro Contábil",
                        "Informe o código do Centro Contábil final. F2 - Consulta Centro Contábil", escolheCentro);
    encadeia({aplicacao_.inicial, aplicacao_.final, unidade_.inicial, unidade_.final, centro_.inicial, centro_.final,
              cmdConsultar});
}

// Can be const because only the widgets change; the pointers and widths held in the ranges stay as
// they are.
void JanelaPlanoContas::normalizaFaixas() const {
    for (const Faixa* f : {&aplicacao_, &unidade_, &centro_}) normaliza(*f);
}

// The && stops at the first range out of order, so the user gets one message and the focus stays
// on that range.
bool JanelaPlanoContas::faixasEmOrdem() {
    return faixaEmOrdem(aplicacao_, "Aplicação inicial maior que a Aplicação final") &&
           faixaEmOrdem(unidade_, "Unidade inicial maior que a Unidade final") &&
           faixaEmOrdem(centro_, "Centro Contábil inicial maior que Centro Contábil final");
}

void JanelaPlanoContas::restauraFaixas() const {
    for (const Faixa* f : {&aplicacao_, &unidade_, &centro_}) restaura(*f);
}

QStringList JanelaPlanoContas::cabecalhoPlano(const QString& titulo, const QStringList& criterios,
                                              const QStringList& titulos) const {
    // The plan is appended directly to the title, so any space between them must come with titulo.
    // Two criteria lines and one heading line give six lines: title, blank, two criteria, blank,
    // heading.
    QStringList l{linhaComData(titulo + planoConsultado_), QString()};
    l << criterios << QString() << titulos;
    return l;
}

} // namespace zeko::accounting
