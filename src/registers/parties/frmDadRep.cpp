// "Comissão da Empresa": the zone, market, commission type and percentage of the
// party shown in the party register (one row per party, for every company).
#include "registers/parties/ComissaoCFT.h"
#include "registers/parties/SateliteCFT.h"

#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmParametro.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "common/MostraErro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Edits the single SUPADREP row keyed by the type and code in empresa_, which the constructor
// obtains through the parent window. leParametros brings the stored row and its descriptions to
// the screen. For a save, valida turns the screen into a ComissaoCFT kept in comissao_, escreve
// passes that on to be stored, and aposGravar reports a refused deletion and loads again. The
// order matters: escreve takes comissao_ as valida left it, and aposGravar reads the flag that
// escreve set. Enter in a field checks that field alone and moves the focus forward.
class frmDadRep : public FrmParametro {
public:
    explicit frmDadRep(QWidget* parent = nullptr) : FrmParametro(parent) {
        setObjectName("frmDadRep");
        Ampulheta ocupado;
        setWindowTitle(LegendaJanela(u("Dados para Comissão da Empresa")));
        // The key is given as a lambda because empresa_ is filled only a few lines below; type and
        // code are read when the key is asked for, not now.
        defineRegistro({.tabela = "SUPADREP",
                        .chaves = {"ADREP_TIPO", "ADREP_CODIGO"},
                        .chave = [this] { return db::Params{empresa_.tipo, empresa_.codigo}; },
                        .msgExclusao = u(MsgEmpresaAssociada)});
        auto* lay = new QGridLayout(this);
        empresa_ = AbreSateliteCFT(this, parent, lay, 0, 2, true, "cmdDadosRep");
        const CamposMontados c = MontaCampos(
            this, lay, 1,
            {{.nome = "txtZonaAtuação", .rotulo = "Zona  Atuação", .largura = 2, .dica = "Informe a Zona de Atuação, se houver. F2 - Consulta Zonas de Atuação"},
             {.nome = "txtMercado", .rotulo = "Mercado", .largura = 10, .dica = "Informe o Mercado, se houver. F2 - Consulta Mercados"},
             {.nome = "txtTipoComissão", .rotulo = "Tipo Comissão", .largura = 1, .dica = "Informe o Tipo de Comissão para representantes. F2 - Consulta Tipos de Comissão"},
             {.nome = "txtPercComissão", .rotulo = "% Comissão", .largura = 6, .dica = "Informe o percentual de Comissão, se houver.", .tipo = TipoCampo::Valor}});
        // The field pointers have no value until this call sets them, so the handlers and the load
        // further down must stay after it.
        Liga(c, &txtZona, "txtZonaAtuação", &txtMercado, "txtMercado", &txtTipoComissao, "txtTipoComissão",
             &txtPerc, "txtPercComissão");
        const char* nomes[] = {"lblDescZona", "lblDescMercado", "lblDescTipoComissao"};
        // Descriptions go in grid rows 1 to 3, column 2, beside the zone, market and commission
        // type; the percentage in the fourth row has none.
        for (int i = 0; i < 3; ++i) {
            descricao_[i] = CriaRotulo(this, nomes[i]);
            lay->addWidget(descricao_[i], 1 + i, 2, 1, 2);
        }
        const int fim = criaBotoes(lay, c.linha,
                                   {.dicaIncluir = "Incluir novos dados da Empresa no cadastro",
                                    .dicaAlterar = "Alterar os dados de uma Empresa no cadastro",
                                    .dicaExcluir = "Excluir os dados de uma Empresa do cadastro",
                                    .porLinha = 5});
        criaComentario(lay, fim, 4);

        aoEnter(txtZona, [this] { return verificaCodigo(0); });
        aoEnter(txtMercado, [this] { return verificaCodigo(1); });
        aoEnter(txtTipoComissao, [this] { return verificaCodigo(2); });
        aoEnter(txtPerc, [this] { return verificaPercentual(); });
        // Rewrites a readable amount in the one format that loading and validation also use. Text
        // that does not parse stays as typed, for the checks to refuse. setText does not emit
        // editingFinished, so this cannot call itself again.
        connect(txtPerc, &QLineEdit::editingFinished, this, [this] {
            if (const std::optional<Money> v = Money::parseBr(txtPerc->text().trimmed())) txtPerc->setText(ValorParaSql(*v));
        });
        aoF2(txtZona, [this] {
            AbrePicker(txtZona, "frmGridAll", {.titulo = u("Selecione uma Zona de Atuação"), .sql = "SELECT AZONA_CODIGO AS CODIGO, AZONA_DESCRICAO AS NOME FROM GRLAZONA ORDER BY AZONA_CODIGO ", .ordemTexto = true});
        });
        aoF2(txtMercado, [this] {
            AbrePicker(txtMercado, "frmGridAll", {.titulo = "Selecione um Mercado", .sql = "SELECT AMERC_CODIGO AS CODIGO, AMERC_DESCRICAO AS NOME FROM GRLAMERC ORDER BY 1 ", .ordemTexto = true});
        });
        aoF2(txtTipoComissao, [this] {
            AbrePicker(txtTipoComissao, "frmGridAll", {.titulo = u("Selecione um Tipo de Comissão"), .sql = "SELECT ATICO_CODIGO AS CODIGO, ATICO_DESCRICAO AS NOME FROM GRLATICO ORDER BY 1 ", .ordemTexto = true});
        });
        // The percentage has no list to choose from, so its F2 handler does nothing.
        aoF2(txtPerc, [] {});
        CarregaParametros();
        txtZona->setFocus();
    }

private:
    // Zone (0), market (1) or commission type (2): its description, or the refusal.
    bool verificaCodigo(int i) {
        // The index i picks the field, the next field and the description label together, so these
        // arrays and descricao_ must keep the same order. With i = 1 the market is checked, its
        // text goes to descricao_[1] and the focus moves to the commission type.
        QLineEdit* campos[] = {txtZona, txtMercado, txtTipoComissao};
        QWidget* proximos[] = {txtMercado, txtTipoComissao, txtPerc};
        QString valor = campos[i]->text(), descricao;
        const bool passou = PassaCFT(this, [&] {
            const FalhaCFT f = i == 0   ? VerificaZonaComissao(valor, &descricao)
                               : i == 1 ? VerificaMercadoComissao(valor, &descricao)
                                        : VerificaTipoComissao(valor, empresa_.tipo, &descricao);
            // Set before the result is looked at, so a refused code also replaces the old
            // description instead of leaving one that belongs to another code.
            descricao_[i]->setText(descricao);
            return f;
        });
        if (!passou) return false;
        // Reached only when the code passed; a refused one stays in the field as typed.
        campos[i]->setText(SemBrancosFinais(valor));
        avanca(proximos[i]);
        return true;
    }

    // Checks the text against the party type and asks for no converted value, hence the nullptr;
    // the amount to be stored is worked out in valida. As the last field, it leads on to saving.
    bool verificaPercentual() {
        if (FalhaCFT f = VerificaPercentualComissao(txtPerc->text(), empresa_.tipo, nullptr)) return RecusaCFT(this, f);
        avancaParaGravar();
        return true;
    }

    // Returns false when the party has no row yet, which tells that case apart from a row that was
    // shown.
    bool leParametros() override {
        db::Recordset rs = banco().snapshot("SELECT * FROM SUPADREP WHERE ADREP_TIPO = ? AND ADREP_CODIGO = ?", chave());
        if (rs.eof()) return false; // what the fields show stays
        mostraCarregada([&] {
            txtZona->setText(SemBrancosFinais(rs["ADREP_ZONA_ATUA"].toString()));
            txtMercado->setText(SemBrancosFinais(rs["ADREP_MERCADO"].toString()));
            txtTipoComissao->setText(SemBrancosFinais(rs["ADREP_TIPO_COMI"].toString()));
            txtPerc->setText(ValorParaSql(rs["ADREP_PERC_COMI"].toMoney()));
            const char* tabelas[] = {"ZONA", "MERC", "TICO"};
            const char* colunas[] = {"ADREP_ZONA_ATUA", "ADREP_MERCADO", "ADREP_TIPO_COMI"};
            // The descriptions are not in SUPADREP, so each is looked up by its code in the
            // matching table; tabelas, colunas and descricao_ run in parallel. A lookup that
            // yields nothing empties the label.
            for (int i = 0; i < 3; ++i)
                descricao_[i]->setText(
                    Mostrado(ObtemDescricaoTabelaGeral(tabelas[i], rs[colunas[i]].toString(), "N")).value_or(QString()));
        });
        return true;
    }
    QWidget* primeiroCampo() const override { return txtZona; }

    // Builds the record in a local variable and copies it to comissao_ only after ValidaComissao
    // accepts it, so a refused screen never replaces the last accepted record. The percentage
    // travels as text and comes back as c.percentual, which is then shown in its stored format.
    bool valida() override {
        ComissaoCFT c;
        c.tipo = empresa_.tipo;
        c.codigo = empresa_.codigo;
        c.zona = txtZona->text();
        c.mercado = txtMercado->text();
        c.tipoComissao = txtTipoComissao->text();
        if (!ValidaCFT(this, [&] { return ValidaComissao(c, txtPerc->text()); })) return false;
        txtPerc->setText(ValorParaSql(c.percentual));
        comissao_ = c;
        return true;
    }

    // Insertion and change store comissao_ with the server's date and the user's registration;
    // deletion needs only the key and takes it from empresa_.
    void escreve(Operacao op) override {
        // Cleared first, so that a refusal from an earlier deletion is not reported after another
        // operation.
        recusada_ = false;
        switch (op) {
        case Operacao::Inclusao:
            IncluiComissao(comissao_, HojeServidor(), sessao().UsuarioMatricula);
            break;
        case Operacao::Alteracao:
            AlteraComissao(comissao_, HojeServidor(), sessao().UsuarioMatricula);
            break;
        case Operacao::Exclusao:
            // A refused deletion comes back as false, not as an error, and is kept until
            // aposGravar can tell the user.
            recusada_ = !ExcluiDadosComissao(sessao().EmpresaCodigo, empresa_.tipo, empresa_.codigo);
            break;
        }
    }

    // The parameter frame's own step after a save, which the description does not reach.
    void aposGravar(Operacao, bool) override {
        // The flag is dropped once the message has been shown, so one refusal gives one message.
        if (recusada_) msgBox(u(MsgComissaoAssociada), MsgButtons::Ok, MsgIcon::Exclamation);
        recusada_ = false;
        CarregaParametros();
        txtZona->setFocus();
    }

    // "&Limpar": the fields and descriptions emptied; the buttons stay.
    void limpa() override {
        for (QLineEdit* e : {txtZona, txtMercado, txtTipoComissao, txtPerc}) e->clear();
        for (QLabel* l : descricao_) l->clear();
        txtZona->setFocus();
    }

    EmpresaSateliteCFT empresa_;
    QLineEdit *txtZona, *txtMercado, *txtTipoComissao, *txtPerc;
    // Same order as the index of verificaCodigo: zone, market, commission type.
    QLabel* descricao_[3];
    // Last record accepted by valida, and the source of what escreve inserts or changes.
    ComissaoCFT comissao_;
    bool recusada_ = false;
};

// Constructed at static initialization, which registers the form under this name without a call
// from elsewhere.
const RegisterForm<frmDadRep> registraDadRep("frmDadRep");

} // namespace
} // namespace zeko::registers
