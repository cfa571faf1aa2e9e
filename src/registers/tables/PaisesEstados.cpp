// Countries (with their Central Bank code) and states (with their IBGE and
// SINIEF codes and their region).
#include "common/ui/CadastroTabela.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/CodigoCadastrado.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "common/ui/Formulario.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using ui::CadastroTabela;
using ui::DefTabela;

namespace {

// Keeps the countries and the states, two tables whose codes must have a fixed number of digits.
// Each form gives its definition to CadastroTabela, then picks up the fields it must check and
// ties the checks to the Enter key. The same checks run again from validaProprios, so a value
// changed without pressing Enter is still tested. A check also rewrites the field with leading
// zeros, which means that what is saved is the padded text. The state form further looks up the
// region and shows its description beside the code.
const DefTabela DefPai{
    .nome = "frmtabPai",
    .titulo = "Cadastro de País",
    .funcao = "1151",
    .tabela = "GRLAPAIS",
    .colunaChave = "PAIS",
    .largura = 2,
    .rotuloChave = "País",
    .dicaChave = "Sigla do País, F2 - Consulta Paises.",
    .msgChaveInvalida = "Código de Pais inválido, não pode ser brancos.",
    .tituloPicker = "Selecione um País",
    .colunaNomePicker = "DESCRICAO_PAIS",
    .dicaIncluir = "Incluir um novo País",
    .dicaAlterar = "Alterar os dados de um País",
    .dicaExcluir = "Excluir um País",
    .campos = {
        {"txtDescrição", "Descrição", "DESCRICAO_PAIS", 80, "Descrição do País"},
        {"txtDescriçãoAbrev", "Descrição Abreviada", "ABREVIADA_PAIS", 20, "Descrição Abreviada do País"},
        {"txtCodIBGE", "Código Banco Central", "COD_PAIS_IBGE", 5, "Informe o Código do Banco Central para o País"},
    },
    .grade = {
        {"País", "PAIS"},
        {"Descrição", "DESCRICAO_PAIS"},
        {"Desc. Abrev.", "ABREVIADA_PAIS"},
        {"Cod. Banco Central", "COD_PAIS_IBGE"},
    },
    .guardas = {
        {"SUPAEMPR", "AEMPR_PAIS"},
        {"SUPAENDR", "AENDR_PAIS"},
    },
    .msgExclusao = "País não pode ser excluído, há registros associados a ele.",
    .colunaFolga = 2,
};

// The Central Bank code: five digits, used by no other country.
class frmtabPai : public CadastroTabela {
public:
    // campo() finds the field by its name in DefPai, so the pointer can be taken only after the
    // base constructor has run. The check's result goes back to the Enter handler.
    explicit frmtabPai(QWidget* p = nullptr) : CadastroTabela(DefPai, p) {
        txtCodIBGE = campo("txtCodIBGE");
        aoEnter(txtCodIBGE, [this] { return verificaCodigoBC(); });
    }

    // Tests run from the cheapest to the database query: blank, not numeric, already taken. The
    // field is rewritten between the last two, so that the search compares padded text with the
    // padded codes this form saves. Each refusal passes on the result of Aviso.
    bool verificaCodigoBC() {
        const QString t = SemAspas(txtCodIBGE->text()).trimmed();
        if (t.isEmpty()) return ui::Aviso(u("Código do Banco Central inválido, deverá ser informado."), txtCodIBGE);
        if (!SoNumeros(t)) return ui::Aviso(u("Código do Banco Central deverá ser numérico."), txtCodIBGE);
        // Pads to five positions: "45" becomes "0000045", whose last five characters are "00045".
        txtCodIBGE->setText(("00000" + t).right(5));
        try {
            // The country being edited is left out by its key; without that, saving it again with
            // its own code would be refused as a duplicate.
            db::Recordset rs = banco().snapshot("SELECT PAIS FROM GRLAPAIS WHERE COD_PAIS_IBGE = ? AND PAIS <> ? "
                                                "ORDER BY PAIS",
                                                {txtCodIBGE->text(), chaveAtual()});
            if (!rs.eof())
                return ui::Aviso(u("Código do Banco Central já cadastrado para outro país, verifique e corrija."),
                                 txtCodIBGE);
        } catch (const std::exception& e) {
            // A failed read counts as a refusal, since nobody knows then whether the code is
            // taken.
            ui::FalhaLeitura(e);
            return false;
        }
        avancaParaGravar();
        return true;
    }

protected:
    bool validaProprios() override { return verificaCodigoBC(); }

private:
    QLineEdit* txtCodIBGE;
};

// The region is the last entry of .campos, and the constructor of the form relies on that to place
// the region's description. guardas lists seven places that store a state, under differing column
// names, so each pair has to be given in full.
const DefTabela DefAux{
    .nome = "frmTabAux",
    .titulo = "Unidades de Federação",
    .funcao = "1153",
    .tabela = "GRLAUFED",
    .colunaChave = "UNIDADE_FEDERACAO",
    .largura = 2,
    .rotuloChave = "UF",
    .dicaChave = "Sigla da Unidade da Federação. F2 - Consulta Unidades da Federação",
    .msgChaveInvalida = "Código de Unidade de Federação inválido, verifique e corrija",
    .tituloPicker = "Selecione uma UF",
    .colunaNomePicker = "DESCRICAO_UF",
    .dicaIncluir = "Incluir uma nova Unidade de Federação no cadastro",
    .dicaAlterar = "Alterar os dados de uma Unidade de Federação no cadastro",
    .dicaExcluir = "Excluir a Unidade de Federação",
    .campos = {
        {"txtDescrição", "Descrição", "DESCRICAO_UF", 80, "Descrição da Unidade de Federação"},
        {"txtDescriçãoAbrev", "Descrição Abreviada", "ABREVIADA_UF", 20, "Descrição Abreviada da Unidade de Federação"},
        {"txtCodigoIBGE", "Código do IBGE", "COD_UF_IBGE", 2, "Informe o código do IBGE para a Unidade de Federação"},
        {"txtCodigoSINIEF", "Código SINIEF", "COD_SINIEF_UF", 2, "Informe o código SINIEF para a Unidade de Federação"},
        {"txtRegiao", "Região", "REGIAO_UF", 15, "Informe o código da região para a Unidade de Federação. F2 - Consulta Regiões"},
    },
    .grade = {
        {"UF", "UNIDADE_FEDERACAO"},
        {"Descrição", "DESCRICAO_UF"},
        {"Desc. Abrev.", "ABREVIADA_UF"},
        {"Cod. IBGE", "COD_UF_IBGE"},
        {"Cod. SINIEF", "COD_SINIEF_UF"},
        {"Região", "REGIAO_UF"},
    },
    .guardas = {
        {"SUPAEMPR", "AEMPR_ESTADO"},
        {"SUPAENDR", "AENDR_ESTADO"},
        {"Empresa", "Estado"},
        {"Unidade", "Estado"},
        {"PARAMCONTABIL", "CRCUF"},
        {"GRLAMUNI", "UNIDADE_FEDERACAO"},
        {"CEP", "UF"},
    },
    .msgExclusao = "Unidade da Federação não pode ser excluída, há registros associados a ela.",
    .colunaFolga = 5,
    .dicaGrade = "Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção",
};

// A state names its region, which must be registered; its IBGE and SINIEF codes
// are two digits.
class frmTabAux : public CadastroTabela {
public:
    explicit frmTabAux(QWidget* p = nullptr) : CadastroTabela(DefAux, p) {
        txtCodigoIBGE = campo("txtCodigoIBGE");
        txtCodigoSINIEF = campo("txtCodigoSINIEF");
        txtRegiao = campo("txtRegiao");
        // "00" is what verificaDoisDigitos makes of an empty field, so a blank form starts with
        // the value it would save. limpaProprios restores the same text.
        txtCodigoIBGE->setText("00");
        txtCodigoSINIEF->setText("00");
        lblDescRegiao = new ui::RotuloValor(this);
        lblDescRegiao->setObjectName("lblDescRegiao");
        // The label goes on the row just above the first free one, which is the region's row as
        // long as txtRegiao stays the last field of DefAux.
        layout_->addWidget(lblDescRegiao, linhaLivre_ - 1, 2, 1, 2);
        aoEnter(txtCodigoIBGE, [this] {
            return verificaDoisDigitos(txtCodigoIBGE, "Código do IBGE invalido, verifique e corrija", txtCodigoSINIEF);
        });
        aoEnter(txtCodigoSINIEF, [this] {
            return verificaDoisDigitos(txtCodigoSINIEF, "Código do SINIEF invalido, verifique e corrija", txtRegiao);
        });
        aoEnter(txtRegiao, [this] { return verificaRegiao(); });
        aoF2(txtRegiao, [this] {
            ui::AbrePicker(txtRegiao, "frmGridAll", {.titulo = u("Selecione uma Região"), .sql = "SELECT REGIAO_UF AS Codigo, DESCRICAO_REGIAO AS Nome FROM GRLAREGI ORDER BY REGIAO_UF", .ordemTexto = true});
        });
    }

    // "5" becomes "05" and an empty field becomes "00", which passes. "123" keeps its three digits
    // and fails the size test. On success the focus goes to the given next field, so the caller
    // decides the order of entry.
    bool verificaDoisDigitos(QLineEdit* e, const char* mensagem, QWidget* proximo) {
        const QString t = SemAspas(e->text()).trimmed();
        // Two positions at most: a longer code is refused, never cut.
        const QString v = t.size() > 2 ? t : ("00" + t).right(2);
        e->setText(v);
        if (!SoNumeros(v) || v.size() != 2) return ui::Aviso(u(mensagem), e);
        avanca(proximo);
        return true;
    }

    // A blank code and an unregistered one get the same message. The lookup also receives the
    // label, so a successful check leaves the region's description on screen.
    bool verificaRegiao() {
        const QString msg = u("Código da Região não cadastrado, verifique e corrija");
        if (!ui::LeCodigoCadastrado({.campo = txtRegiao,
                                     .descricao = lblDescRegiao,
                                     .largura = 15,
                                     .msgBranco = msg,
                                     .msgAusente = msg,
                                     .sql = "SELECT DESCRICAO_REGIAO FROM GRLAREGI WHERE REGIAO_UF = ?",
                                     .valores = [](const QString& codigo) { return db::Params{codigo}; },
                                     .coluna = "DESCRICAO_REGIAO"}))
            return false;
        avancaParaGravar();
        return true;
    }

protected:
    // Runs in the order of the fields and stops at the first refusal, so the user gets one warning
    // at a time.
    bool validaProprios() override {
        return verificaDoisDigitos(txtCodigoIBGE, "Código do IBGE invalido, verifique e corrija", txtCodigoSINIEF) &&
               verificaDoisDigitos(txtCodigoSINIEF, "Código do SINIEF invalido, verifique e corrija", txtRegiao) &&
               verificaRegiao();
    }
    // Showing a row has to fill in the region's description, and the region check does that. The
    // check ends in avancaParaGravar, a step meant for typing, so the EmValidacao object is kept
    // alive around the call.
    void mostraProprios(const db::Recordset&) override {
        EmValidacao v(this);
        verificaRegiao();
    }
    void limpaProprios() override {
        txtCodigoIBGE->setText("00");
        txtCodigoSINIEF->setText("00");
        lblDescRegiao->clear();
    }
    // BASE_DIF_UF has no field on this form; it is supplied with the fixed text "0". Names here
    // and values in valoresExtras pair up by position, so add to both together.
    QStringList colunasExtras() const override { return {"BASE_DIF_UF"}; }
    db::Params valoresExtras() const override { return {QString("0")}; }

private:
    QLineEdit *txtCodigoIBGE, *txtCodigoSINIEF, *txtRegiao;
    QLabel* lblDescRegiao;
};

const ui::RegisterForm<frmtabPai> registraPai("frmtabPai");
const ui::RegisterForm<frmTabAux> registraAux("frmTabAux");

} // namespace

} // namespace zeko::registers
