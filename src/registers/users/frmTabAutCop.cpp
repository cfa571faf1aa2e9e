// "Copiar Autorizações": the authorisations of the user shown in the
// authorisations register, in the current company, copied to the same user in
// the other companies of a range or to the other users of a range, adding the
// missing functions or replacing the target's. Only companies where the source
// user has access are written; each target whole or not at all.
#include "common/OrdemTexto.h"
#include "common/Consultas.h"
#include "common/MatriculaGuardada.h"
#include "common/MostraErro.h"
#include "common/Permissao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Picker.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/users/Autorizacoes.h"
#include "registers/users/GradeUsuarios.h"
#include "registers/users/Matriculas.h"
#include "registers/users/SateliteAutorizacao.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// The default upper end of the user range: 'Z' repeated to the full width of an id. padroes()
// pairs it with an empty lower end.
const QString UltimaMatricula(LarguraMatricula, 'Z');

// The base class supplies the source user in txtCodigo, the layout and the buttons; this class
// adds the kind of copy, the two ranges and the replace option. inclui() checks the ranges, packs
// everything into one CopiaAutorizacao and leaves the reading and writing of authorisations to
// CopiaAutorizacoes().
class frmTabAutCop : public SateliteAutorizacao {
public:
    explicit frmTabAutCop(QWidget* parent = nullptr)
        : SateliteAutorizacao(parent, "frmTabAutCop", "Copiar Autorizações", "Matrícula Origem") {
        // The order of the legends is the order of OptCopia. inclui() reads index 1 as "to other
        // users", so swapping the two texts would swap the kinds of copy.
        caixaOpcoes("fraSinal", "Tipo de Copia",
                    {u("Matrícula Origem para outra(s) Empresa(s)"), u("Matrícula Origem para outra(s) Matrícula(s)")},
                    OptCopia, 0, 1);
        auto* lay = lay_;
        int linha = linha_;

        // The names given here are the keys by which the four fields are fetched just below, so a
        // renamed field must change in both places.
        const CamposMontados faixas = MontaCampos(
            this, lay, linha,
            {{.nome = "txtEmpresaInicial", .rotulo = "Empresa", .largura = 2, .dica = "Informe o código da empresa Inicial. F2 - Consulta códigos de Empresas."},
             {.nome = "txtEmpresaFinal", .rotulo = nullptr, .largura = 2, .dica = "Informe o código da empresa Final. F2 - Consulta códigos de Empresas.", .coluna = 2},
             {.nome = "txtMatriculaInicial", .rotulo = "Matrícula(s) Destino", .largura = LarguraMatricula, .dica = "Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas"},
             {.nome = "txtMatriculaFinal", .rotulo = nullptr, .largura = LarguraMatricula, .dica = "Informe a Sigla do Usuário final. F2 - Consulta Matrículas", .coluna = 2}});
        // The positions carry meaning: 0 and 1 are the company range, 2 and 3 the user range. The
        // loops here and in validaFaixas() choose width, picker and case from the index alone.
        campos_ = {faixas.texto("txtEmpresaInicial"), faixas.texto("txtEmpresaFinal"),
                   faixas.texto("txtMatriculaInicial"), faixas.texto("txtMatriculaFinal")};
        linha = faixas.linha;
        chkSubstituir = new QCheckBox(u("Substitui as permissões na(s) Empresa/Matrícula(s) destino"), this);
        chkSubstituir->setObjectName("chkSubstituir");
        lay->addWidget(chkSubstituir, linha++, 0, 1, 4);

        // The next free row goes back to linha_ before criaBotoes(), which is given no row of its
        // own.
        linha_ = linha;
        criaBotoes("Copiar permissões de acesso a funções do sistema.");

        for (int i = 0; i < 3; ++i) aoEnter(campos_[size_t(i)]);
        aoEnter(campos_[3], [this] {
            FocaPrimeiroHabilitado({cmdIncluir, cmdFim});
            return true;
        });
        TiraAspasAoSair({campos_[2], campos_[3]});
        // The field pointer is copied into the lambda, since the handler runs long after the loop
        // variable has gone.
        for (int i = 0; i < 2; ++i)
            aoF2(campos_[size_t(i)], [this, campo = campos_[size_t(i)]] { abrePicker(campo, true); });
        for (int i = 2; i < 4; ++i)
            aoF2(campos_[size_t(i)], [this, campo = campos_[size_t(i)]] { abrePicker(campo, false); });

        padroes();
    }

private:
    // The companies where the source user has access, or the users with
    // access to the current company, as the users register holds the ids.
    void abrePicker(QLineEdit* campo, bool empresas) {
        // Building the SQL also fills p with the values for its placeholders, so text and
        // parameters must reach AbrePicker() together. Both branches first read the accesses from
        // the database; if that fails, the error is reported and no picker opens.
        db::Params p;
        QString sql;
        try {
            if (empresas)
                sql = "SELECT Codigo AS CODIGO, NomeAbrev AS NOME FROM Empresa WHERE " +
                      CondicaoEm("Codigo", EmpresasDoUsuario(banco(), txtCodigo->text()), p) +
                      " ORDER BY 1";
            else sql = SqlUsuarios(UsuariosComAcesso(banco(), sessao().EmpresaCodigo), p);
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return;
        }
        AbrePicker(campo, "frmGridAll", empresas ? u("Selecione uma Empresa") : u("Selecione uma Matrícula"), sql, p);
    }

    // "00" to "99" takes in every company with a two-digit code, and the user range starts equally
    // wide, so the user narrows it rather than fills it in. The replace option starts off, which
    // leaves adding the missing functions as the default.
    void padroes() {
        campos_[0]->setText("00");
        campos_[1]->setText("99");
        campos_[2]->clear();
        campos_[3]->setText(UltimaMatricula);
        chkSubstituir->setChecked(false);
    }

    void limpa() override {
        cmdIncluir->setEnabled(false);
        cmdIncluir->setEnabled(true);
        // Only the ranges and the replace option return to their defaults; the source user and the
        // kind of copy stay as they are.
        padroes();
        campos_[0]->setFocus();
    }

    // The ranges at their widths and in order; the user range upper case, as
    // the authorisations hold the ids.
    bool validaFaixas() {
        // The normalised text is written back into the fields, so the comparisons below, the
        // screen and inclui() all work on the same values.
        for (int i = 0; i < 4; ++i) {
            QLineEdit* c = campos_[size_t(i)];
            const QString t = SemAspas(c->text());
            c->setText(i < 2 ? PreencheChave(t, 2) : PreencheChave(t, LarguraMatricula).toUpper());
        }
        // A plain text comparison is enough only because both codes have been brought to two
        // characters: "09" comes before "10", while an unpadded "9" would come after it.
        if (campos_[0]->text() > campos_[1]->text())
            return Aviso(u("O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija."),
                         campos_[1]);
        // User ids go through FaixaEmOrdem() instead of QString's own operator, which compares
        // character codes.
        if (!FaixaEmOrdem(campos_[2]->text(), campos_[3]->text()))
            return Aviso(u("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."), campos_[3]);
        return true;
    }

    void inclui() override {
        GuardaJanela guarda(this);
        DesabilitaBotoesNavegacao(this, "N");
        if (!validaFaixas()) {
            termina(cmdFim);
            return;
        }
        // Disabled before the work starts, so that the copy cannot be asked for again while it
        // runs.
        cmdIncluir->setEnabled(false);
        CopiaAutorizacao c;
        c.empresaAtual = sessao().EmpresaCodigo;
        // The source id is brought to width but keeps its case, unlike the target range, which
        // validaFaixas() has put in upper case.
        c.matricula = PreencheChave(txtCodigo->text(), LarguraMatricula);
        c.empresaInicial = campos_[0]->text();
        c.empresaFinal = campos_[1]->text();
        c.matriculaInicial = campos_[2]->text();
        c.matriculaFinal = campos_[3]->text();
        c.paraMatriculas = OptCopia[1]->isChecked();
        c.substitui = chkSubstituir->isChecked();
        // The signed-in user is passed as the writer, apart from c.matricula, whose authorisations
        // are being copied.
        c.escritor = ChaveMatricula(sessao().UsuarioMatricula);
        ResultadoCopia r;
        // The date is read from the server inside the same try, so its failure ends the copy
        // before anything is written. The hourglass belongs to the try block and is destroyed
        // before the handler shows the error.
        try {
            Ampulheta a;
            c.data = HojeServidor();
            r = CopiaAutorizacoes(banco(), c);
        } catch (const std::exception& e) {
            MostraErro(e);
            DescarregaJanelaPrincipal();
            // Leaves without termina(): once the main window has been told to unload, nothing more
            // of this form is touched.
            return;
        }
        // Two outcomes get a message, no company in the range and a locked record; any other ends
        // without one. The first has two wordings because a copy to other companies needs a
        // company besides the current one.
        if (r.situacao == ResultadoCopia::Situacao::SemEmpresas)
            Aviso(c.paraMatriculas ? u("Não existe(m) Empresa(s) onde o usuário origem possua permissão de acesso ao "
                                       "sistema no intervalo informado.")
                                   : u("Não existe(m) outra(s) Empresa(s) onde o usuário possua permissão de acesso "
                                       "ao sistema no intervalo informado."),
                  nullptr);
        else if (r.situacao == ResultadoCopia::Situacao::Bloqueada)
            msgBox(MsgRegistroBloqueado, MsgButtons::Ok, MsgIcon::Exclamation);
        // The form may have been closed while a message was open, so this is asked before
        // termina() touches its widgets.
        if (guarda.fechada()) return;
        termina(cmdFim);
    }

    QRadioButton* OptCopia[2];
    std::array<QLineEdit*, 4> campos_{};
    QCheckBox* chkSubstituir;
};

// Constructing this static object registers the form under its name; nothing else here refers to
// the class.
const RegisterForm<frmTabAutCop> registro("frmTabAutCop");

} // namespace

} // namespace zeko::registers
