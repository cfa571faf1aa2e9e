// "Listagem de Documentos": the document types of the current company in a
// code range whose sign, application, type and attributes match the boxes,
// each with its optional sections.
#include "common/Consultas.h"
#include "common/OrdemTexto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/reports/ListagemCadastro.h"
#include "common/reports/QuadroRelatorio.h"
#include "common/ui/AberturaJanela.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Impressora.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "registers/documents/ListagemDocumentos.h"
#include "registers/units/PickerMarcado.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

const QString LegendaMenu = QStringLiteral("1.3.3- Documento");

// The constructor lays out the range, the groups of boxes and the print options; nothing is read
// from the database until imprimir runs. There ValidaParametrosDocumentos turns the controls into
// a CriteriosDocumentos, and the query, the page header and the report parameters work from that
// object and not from the controls.
class frmTabRelDoc : public reports::JanelaListagem {
public:
    explicit frmTabRelDoc(QWidget* parent = nullptr) : JanelaListagem(parent) {
        auto* lay = AbreJanela(this, "frmTabRelDoc", "133", "Listagem de Documentos");
        const CamposMontados c =
            MontaCampos(this, lay, 0,
                        {{.nome = "txtDocumentoIni", .rotulo = "Documento", .largura = 10, .dica = "Código da Documento", .nomeRotulo = "Label1"},
                         {.nome = "txtDocumentoFin", .rotulo = nullptr, .largura = 10, .dica = "Código da Documento", .coluna = 2}});
        Liga(c, &txtDocumentoIni, "txtDocumentoIni", &txtDocumentoFin, "txtDocumentoFin");
        int linha = c.linha;
        // linha is captured by reference, so the groups added between two increments share a row.
        // A group in column 0 takes one grid column and a group in column 1 takes two: Sinal sits
        // in column 0 and Aplicação spans columns 1 and 2.
        auto grupo = [&](const char* titulo, const char* nome, QList<const char*> legendas, QCheckBox** caixas,
                         const char* dica, int coluna, int colunas) {
            auto* g = MontaCaixas(u(titulo), nome, legendas, caixas, dica, colunas);
            lay->addWidget(g, linha, coluna, 1, coluna == 0 ? 1 : 2);
            return g;
        };
        grupo("Sinal", "OptSinal", {"Positivo", "Negativo", "Nenhum"}, OptSinal, "Selecione o sinal do Documento.", 0,
              1);
        grupo("Aplicação", "OptAplicacao", {"Automático", "Manual", "Ambos"}, OptAplicacao,
              "Selecione a aplicação do Documento.", 1, 1);
        ++linha;
        // Captions and array go by position: Genérico is OptTipo[0] and Previsão is OptTipo[5].
        // The array is passed as a bare pointer without its length, so the number of captions has
        // to equal the declared size, here 6; a missing one would leave a pointer unset for
        // todasAsCaixas to read.
        grupo("Tipo", "OptTipo", {"Genérico", "Registro", "Baixa/Pgto", "Mov. Banco", "Mov.Contábil", "Previsão"},
              OptTipo, nullptr, 0, 2);
        grupo("Atributos", "OptAtributo",
              {"Gera Imposto sobre Transações de Pagamento / Gera Tarifa de Despesas de Cobrança",
               "Sugerir Sequência Automática", "Compensação Bancária Automática", "Contabiliza ", "Todos"},
              OptAtributo, "Selecione o atributo do Documento.", 1, 1);
        ++linha;
        auto* opcoes = new QGroupBox(u("Opção de Impressão"), this);
        auto* lo = new QVBoxLayout(opcoes);
        const std::pair<QCheckBox**, std::pair<const char*, const char*>> impressoes[] = {
            {&ImprimeEspecie, {"ImprimeEspecie", "Imprime Espécie"}},
            {&ImprimeCodFiscal, {"ImprimeCodFiscal", "Imprime Tipo Nota x Cod. Fiscal"}},
            {&ImprimeDadosRegistro, {"ImprimeDadosRegistro", "Imprime Dados p/ Registro de Transações de Pag/Tarifas"}}};
        for (const auto& [caixa, textos] : impressoes) {
            *caixa = new QCheckBox(u(textos.second), opcoes);
            (*caixa)->setObjectName(textos.first);
            lo->addWidget(*caixa);
        }
        lay->addWidget(opcoes, linha++, 0, 1, 3);
        MontaBotoes(lay, linha);
        aoEnter(txtDocumentoIni, [this] {
            txtDocumentoFin->setFocus();
            return true;
        });
        aoEnter(txtDocumentoFin, [this] {
            FocaPrimeiroHabilitado({cmdImprimir, cmdFim});
            return true;
        });
        for (QLineEdit* e : {txtDocumentoIni, txtDocumentoFin})
            aoF2(e, [e] {
                AbrePickerMarcado(e, "frmGridDocumento", {"CheckTipo(1)", "CheckTipo(2)", "CheckTipo(3)"},
                                  u("Selecione um Documento"));
            });
        // Ticked once, here. limpar resets only the range, so the user's choice of boxes survives
        // it.
        for (QCheckBox* b : todasAsCaixas()) b->setChecked(true);
        limpar();
    }

private:
    // The 20 boxes of the window: 3 print options, 3 signs, 3 applications, 6 types and 5
    // attributes.
    QList<QCheckBox*> todasAsCaixas() const {
        QList<QCheckBox*> l{ImprimeEspecie, ImprimeCodFiscal, ImprimeDadosRegistro};
        for (QCheckBox* b : OptSinal) l << b;
        for (QCheckBox* b : OptAplicacao) l << b;
        for (QCheckBox* b : OptTipo) l << b;
        for (QCheckBox* b : OptAtributo) l << b;
        return l;
    }

    void limpar() override {
        cmdImprimir->setEnabled(true);
        txtDocumentoIni->clear();
        txtDocumentoFin->setText("ZZZZZZZZZZ");
        txtDocumentoIni->setFocus();
    }

    // Copies the state of each box into marcas and tells whether at least one is ticked. The
    // assignment stands to the left of || so that it runs for every box: off, on, off gives
    // {false, true, false} and true. With r on the left, the marks after the first ticked box
    // would never be written. N is deduced from both arrays, so a difference in length does not
    // compile.
    template <size_t N>
    static bool algum(QCheckBox* const (&caixas)[N], std::array<bool, N>& marcas) {
        bool r = false;
        for (size_t i = 0; i < N; ++i) r = (marcas[i] = caixas[i]->isChecked()) || r;
        return r;
    }

    // The checks stop at the first refusal and the range is copied only after them, so c is
    // complete only when the result is true.
    bool ValidaParametrosDocumentos(CriteriosDocumentos& c) {
        // The adjusted codes are written back to the fields, so the comparison and the criteria
        // below both use the ten-character form.
        for (QLineEdit* e : {txtDocumentoIni, txtDocumentoFin}) e->setText(AjustaLargura(SemAspas(e->text()), 10));
        if (!FaixaEmOrdem(txtDocumentoIni->text(), txtDocumentoFin->text()))
            return Aviso(u("Documento Final deve ser maior ou igual a Documento Inicial"), txtDocumentoFin);
        if (!algum(OptSinal, c.sinais)) return Aviso(u("Pelo menos um sinal deverá ser escolhido."), OptSinal[0]);
        if (!algum(OptAplicacao, c.aplicacoes))
            return Aviso(u("Pelo menos uma Aplicação deverá ser escolhida."), OptAplicacao[0]);
        if (!algum(OptTipo, c.tipos))
            return Aviso(u("Pelo menos um Tipo de Documento deverá ser escolhido."), OptTipo[0]);
        // The result is ignored on purpose of the rule: unlike sign, application and type, the
        // attributes may all be unticked.
        algum(OptAtributo, c.atributos);
        c.documentoInicial = txtDocumentoIni->text();
        c.documentoFinal = txtDocumentoFin->text();
        c.especie = ImprimeEspecie->isChecked();
        c.codigoFiscal = ImprimeCodFiscal->isChecked();
        c.dadosRegistro = ImprimeDadosRegistro->isChecked();
        return true;
    }

    // Both callbacks work on the same local c by reference: the first fills it and the second
    // reads it, so the query depends on the validation having run before.
    void imprimir() override {
        CriteriosDocumentos c;
        ImprimeListagem(
            LegendaMenu, [&] { return ValidaParametrosDocumentos(c); },
            [&] {
                // The rows are read once and held by a shared pointer, so copies of the drawing
                // callback share one list. That callback and the header's, which has its own copy
                // of c, use no local of imprimir and stay valid after it returns.
                auto unidades = std::make_shared<const std::vector<UnidadeListagem>>(
                    LeListagemDocumentos(banco(), c, sessao().EmpresaCodigo));
                return reports::Listagem{ParametrosListagem(CargaCabecalhoDocumentos(c)),
                                         [c](reports::QuadroRelatorio& q) { CabecalhoListagemDocumentos(q, c); },
                                         [unidades](reports::QuadroRelatorio& q) { ImprimeUnidades(q, *unidades); }};
            });
    }

    QLineEdit *txtDocumentoIni, *txtDocumentoFin;
    // The sizes must match the arrays of CriteriosDocumentos, where position i receives the state
    // of box i.
    QCheckBox *OptSinal[3], *OptAplicacao[3], *OptTipo[6], *OptAtributo[5];
    QCheckBox *ImprimeEspecie, *ImprimeCodFiscal, *ImprimeDadosRegistro;
};

const RegisterForm<frmTabRelDoc> registro("frmTabRelDoc");

} // namespace

} // namespace zeko::registers
