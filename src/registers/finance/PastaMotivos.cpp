// The reasons a bank reports under a return occurrence, one tab each: the
// rejection reasons (of collection or of payments) and the occurrence reasons.
// A reason is keyed by its occurrence and its code; the occurrence must be one
// of the bank's return occurrences when the reason is saved.
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/finance/RegrasBanco.h"
#include "registers/finance/frmTabBan.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;
using bancos::Preenchimento;

namespace {

// The two tabs' fields differ in the ending of their names, the code's width
// and the hints.
struct CamposMotivo {
    // Appended to the base names in the constructor, so it becomes part of the widgets' object
    // names.
    const char* sufixo;
    int larguraCodigo;
    const char* dicaOcorrencia;
    const char* dicaCodigo;
    const char* dicaDescricao;
};
// The code field takes 3 characters because payment reasons use three. Collection reasons are kept
// at two by verificaCodigo, although the field would accept one more.
const CamposMotivo DeRejeicao{"Rejeição", 3,
                              "Informe o Número da Ocorrência de Retorno. F2 - Consulta Ocorrências de Retorno",
                              "Informe o Código do Motivo de Rejeição. F2 - Consulta Motivos de Rejeição",
                              "Descrição do Motivo de Rejeição (até 30 caracteres)"};
const CamposMotivo DeMotivo{"Motivo", 2,
                            "Informe o Número da Ocorrência de Retorno. F2 - Consulta Ocorrências de Retorno ",
                            "Informe o Código do Motivo para a Ocorrência. F2 - Consulta Códigos de Motivos.",
                            "Descrição do Motivo da Ocorrência (até 30 caracteres)"};

// One class serves both tabs, and rejeicao_ picks the differences. On the rejection tab the kind
// of movement has to be chosen first, because it decides the table, the width of the code and its
// padding. After that the path is the same for both: occurrence, code, description, with
// verificaCodigo reading the record and valida repeating the whole chain before a save.
class PastaMotivos : public PastaBanco {
public:
    PastaMotivos(frmTabBan* ban, bool rejeicao)
        : PastaBanco(ban, rejeicao ? "fraRejeicao" : "fraMotivo"), rejeicao_(rejeicao) {
        // A rejection's table follows the kind of movement chosen (escolheServico).
        defineRegistro({.tabela = rejeicao_ ? QString() : QString("MOTIVO"),
                        .chaves = {"CodigoEmp", "CodigoBanco", "CodigoOCORRENCIA", "Codigo"},
                        .chave =
                            [this] {
                                return db::Params{empresa(), codBanco(), txtOcorrencia->text(), txtCodigo->text()};
                            },
                        .mostraAtual = [this] { verificaCodigo(); }});
        int linha = 0;
        if (rejeicao_) {
            cboServico =
                campoServico(linha, "TxtServiçoRejeicao", {u("Retorno Cobrança"), u("Retorno Pagamentos")});
        }
        const CamposMotivo& d = rejeicao_ ? DeRejeicao : DeMotivo;
        // Joins the beginning of a name with the tab's ending: "txtCódigo" and "Rejeição" give
        // "txtCódigoRejeição".
        const auto nome = [&d](const char* inicio) { return QByteArray(inicio) + d.sufixo; };
        // These arrays are kept in named variables because constData() only points into them. They
        // have to outlive both MontaCampos and Liga, which receive the bare pointers.
        const QByteArray txtOc = nome("txtOcorrência"), lblOc = nome("lblOcorrência"), txtCod = nome("txtCódigo"),
                         lblCod = nome("lblCódigo"), txtDesc = nome("txtDescrição");
        const CamposMontados c = MontaCampos(
            this, lay_, linha,
            {{.nome = txtOc.constData(), .rotulo = "Ocorrência", .largura = 2, .dica = d.dicaOcorrencia, .nomeRotulo = lblOc.constData()},
             {.nome = txtCod.constData(), .rotulo = "Código do Motivo", .largura = d.larguraCodigo, .dica = d.dicaCodigo, .nomeRotulo = lblCod.constData()},
             {.nome = txtDesc.constData(), .rotulo = "Descrição", .largura = 30, .dica = d.dicaDescricao}});
        Liga(c, &txtOcorrencia, txtOc.constData(), &lblOcorrencia, lblOc.constData(), &txtCodigo, txtCod.constData(),
             &lblCodigo, lblCod.constData(), &txtDescricao, txtDesc.constData());
        lblDescOcorrencia = new RotuloValor(this);
        lblDescOcorrencia->setObjectName(rejeicao_ ? "lblDescOcorrenciaR" : "lblDescOcorrencia");
        // linha is still the row where the fields begin, so the description stands beside the
        // occurrence code, which is the first of them.
        lay_->addWidget(lblDescOcorrencia, linha, 2);
        auto* botoes = new QGridLayout;
        lay_->addLayout(botoes, c.linha, 0, 1, 3);
        if (rejeicao_)
            criaBotoes(botoes, 0,
                       {.dicaIncluir = "Incluir um novo Motivo de Rejeição no cadastro",
                        .dicaAlterar = "Alterar os dados de um Motivo de Rejeição no cadastro",
                        .dicaExcluir = "Excluir os dados de um Motivo de Rejeição do cadastro",
                        .navegacao = true,
                        .porLinha = 7,
                        .sufixo = "Rejeição"});
        else
            criaBotoes(botoes, 0,
                       {.dicaIncluir = "Incluir um novo Motivo de Ocorrência no cadastro",
                        .dicaAlterar = "Alterar os dados de um Motivo de Ocorrência no cadastro",
                        .dicaExcluir = "Excluir os dados de um Motivo de Ocorrência do cadastro",
                        .navegacao = true,
                        .porLinha = 7,
                        .sufixo = "Motivo"});
        if (!rejeicao_) setDica(cmdProximo, u("Exibir o próximo registro "));
        setDica(cmdFim, QString());
        lay_->setRowStretch(c.linha + 1, 1);
        lay_->setColumnStretch(2, 1);
        navegacaoPropria([this] { navega(true); }, [this] { navega(false); });

        aoEnter(txtOcorrencia, [this] { return verificaOcorrencia(); });
        aoEnter(txtCodigo, [this] { return verificaCodigo(); });
        // Enter in the last field goes to the first enabled button, unless the occurrence has not
        // been confirmed yet: verificaOcorrencia marks its label, and without that mark the user
        // is sent back there.
        aoEnter(txtDescricao, [this] {
            if (!marcado(lblOcorrencia)) txtOcorrencia->setFocus();
            else FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
            return false;
        });
        ui::TiraAspasAoSair({txtDescricao});
        // The combo exists only on the rejection tab. Its activated signal comes from a choice
        // made by the user, not from a selection made in code, and Enter confirms a choice already
        // on display.
        if (rejeicao_) {
            aoEnter(cboServico, [this] { return escolheServico(); });
            connect(cboServico, &QComboBox::activated, this, [this] { escolheServico(); });
        }
        aoF2(txtOcorrencia, [this] {
            AbrePicker(txtOcorrencia, "frmGridAll", u("Selecione uma Ocorrência"),
                       "SELECT Codigo, Descricao FROM OCORRETORNO WHERE CodigoEmp = ? AND CodigoBanco = ? "
                       "ORDER BY CodigoEmp, CodigoBanco, Codigo",
                       {empresa(), codBanco()});
        });
        aoF2(txtCodigo, [this] {
            // Without a kind of movement tabela() would fall back to the collection table, and the
            // list would offer reasons the user did not ask for.
            if (rejeicao_ && servico_.isEmpty()) {
                Aviso(u("Tipo de Movimento Inválido"), cboServico);
                return;
            }
            const QString titulo = !rejeicao_        ? u("Selecione uma Motivo")
                                   : servico_ == "1" ? u("Selecione um Motivo de Rejeição para Cobrança")
                                                     : u("Selecione um Motivo de Rejeição para Pagamentos");
            // The list is limited to the occurrence typed, since the same code can exist under
            // several occurrences. The table name is joined to the text because SQL has no
            // placeholder for it; it is one of the fixed names in tabela(), and the values are
            // bound.
            AbrePicker(txtCodigo, "frmGridAll", titulo,
                       "SELECT Codigo, Descricao FROM " + tabela() +
                           " WHERE CodigoEmp = ? AND CodigoBanco = ? AND CodigoOCORRENCIA = ? "
                           "ORDER BY CodigoEmp, CodigoBanco, CodigoOCORRENCIA, Codigo",
                       {empresa(), codBanco(), txtOcorrencia->text()});
        });
    }

protected:
    // An empty servico_ gives REJEICAO, the same as "1". Methods that use the table therefore test
    // for an unchosen kind before they get here.
    QString tabela() const {
        if (!rejeicao_) return "MOTIVO";
        return servico_ == "2" ? "REJEICAOP" : "REJEICAO";
    }
    // True for payment rejections alone, whose codes have 3 positions and are filled with blanks.
    // Collection rejections and occurrence reasons use 2 positions.
    bool pagamentos() const { return rejeicao_ && servico_ == "2"; }

    // servico_ is set before tabela() is called, because the table depends on it. The registered
    // table changes together with it, so that the base class and the queries here work on the same
    // one. A refused choice leaves both as they were.
    bool escolheServico() {
        const std::optional<QString> s = servicoEscolhido(cboServico, u("RETORNO COBRANÇA"), u("RETORNO PAGAMENTOS"),
                                                          u("Tipo de Arquivo inválido, deve ser Retorno."));
        if (!s) return false;
        servico_ = *s;
        defineTabela(tabela(), {"CodigoEmp", "CodigoBanco", "CodigoOCORRENCIA", "Codigo"});
        avanca(txtOcorrencia);
        return true;
    }

    // The description is cleared before any check, so a refused code is not left beside the text
    // of the previous occurrence. The code must exist in the bank's OCORRETORNO, whichever of the
    // two tabs is in use.
    bool verificaOcorrencia() {
        lblDescOcorrencia->clear();
        if (rejeicao_ && servico_.isEmpty()) return Aviso(u("Tipo de movimento inválido"), cboServico);
        if (!codigoDaTabela(txtOcorrencia, "OCORRETORNO", lblDescOcorrencia,
                            rejeicao_ ? u("Código de Ocorrência de Retorno inválido")
                                      : u("Código inválido, verifique e corrija"),
                            rejeicao_ ? u("Ocorrência não cadastrada") : u("Ocorrência não cadastrada. Verifique e corrija")))
            return false;
        marca(lblOcorrencia);
        avanca(txtCodigo);
        return true;
    }

    // Reads the reason of the occurrence as the field holds it (checked only by the save).
    bool verificaCodigo() {
        if (rejeicao_ && servico_.isEmpty()) return Aviso(u("Tipo de Movimento Inválido"), cboServico);
        // The code is completed to its stored form before the read: blanks to 3 positions for
        // payments, zeros to 2 otherwise. The result goes back into the field, because chave()
        // takes the key from there for the read and for the later write.
        const std::optional<QString> codigo = bancos::CodigoTabela(
            txtCodigo->text(), pagamentos() ? Preenchimento::Brancos : Preenchimento::Zeros, pagamentos() ? 3 : 2);
        if (!codigo)
            return Aviso(rejeicao_ ? u("Código de Motivo de Rejeição inválido")
                                   : u("Código de Motivo inválido, não pode ser branco"),
                         txtCodigo);
        txtCodigo->setText(*codigo);
        // existe_ is handed over to receive whether the reason was found, and valida uses it
        // afterwards. A code that is not registered is no error here, as it may be a new one.
        return leChave("SELECT * FROM " + tabela() +
                           " WHERE CodigoEmp = ? AND CodigoBanco = ? AND CodigoOCORRENCIA = ? AND Codigo = ?",
                       existe_, lblCodigo, txtDescricao);
    }

    void mostraLinha(const db::Recordset& rs) override {
        txtOcorrencia->setText(rs["CodigoOCORRENCIA"].toString());
        txtCodigo->setText(rs["Codigo"].toString());
        txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
    }

    // The kind of movement is confirmed again first, since it fixes the table and code width on
    // which the next checks depend. The occurrence comes before the code because the code is
    // looked up under it. existe_ is tested last, once verificaCodigo has refreshed it.
    bool valida() override {
        bool ok = bancoAceito();
        if (ok && rejeicao_) ok = escolheServico();
        ok = ok && verificaOcorrencia() && verificaCodigo();
        if (ok && txtDescricao->text().trimmed().isEmpty())
            ok = Aviso(u("Descrição inválida, não pode estar em branco"), txtDescricao);
        // Runs after a refusal too, so the field shows the description in its stored form: no
        // quotes, 30 positions.
        txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 30));
        return ok && alteraExistente(existe_, txtCodigo);
    }

    void escreve(Operacao op) override {
        // The key is read once, in the order company, bank, occurrence, code. The update binds the
        // description first and then k[0] to k[3], because SET stands before WHERE in the
        // statement; the deletion can bind k as it is.
        const db::Params k = chave();
        const QString onde = " WHERE CodigoEmp = ? AND CodigoBanco = ? AND CodigoOCORRENCIA = ? AND Codigo = ?";
        if (op == Operacao::Exclusao)
            banco().execute("DELETE FROM " + tabela() + onde, k);
        else if (op == Operacao::Inclusao)
            banco().execute("INSERT INTO " + tabela() +
                                " (CodigoEmp, CodigoBanco, CodigoOCORRENCIA, Codigo, Descricao) VALUES (?, ?, ?, ?, ?)",
                            {k[0], k[1], k[2], k[3], txtDescricao->text()});
        else
            banco().execute("UPDATE " + tabela() + " SET Descricao = ?" + onde,
                            {txtDescricao->text(), k[0], k[1], k[2], k[3]});
    }

    // The chosen kind of movement is not reset, neither in servico_ nor in the combo. Several
    // rejection reasons can so be entered one after another in the same table.
    void limpa() override {
        desabilitaAcoes();
        desmarca(lblOcorrencia);
        desmarca(lblCodigo);
        for (QLineEdit* e : {txtOcorrencia, txtCodigo, txtDescricao}) e->clear();
        lblDescOcorrencia->clear();
        esqueceCarregada();
        txtOcorrencia->setFocus();
        mostraBotoesBanco();
    }

    // In the order of occurrence and code, around from the other end.
    void navega(bool anterior) {
        if (rejeicao_ && servico_.isEmpty()) {
            Aviso(u("Escolha o tipo de Retorno, não pode estar em branco"), cboServico);
            return;
        }
        const QString t = SemAspas(txtCodigo->text());
        QString ocorrencia = txtOcorrencia->text(), codigo;
        if (!rejeicao_) codigo = (t + "00").left(2);
        else {
            // The comparison in SQL is on text, so partial entries are completed first. Occurrence
            // "7" becomes "07"; a collection code "5" becomes "05", while a payment code "A1"
            // becomes "A1" with one blank behind it.
            ocorrencia = ("00" + SemAspas(ocorrencia)).right(2);
            codigo = pagamentos() ? (t + "   ").left(3) : ("00" + t).right(2);
        }
        txtOcorrencia->setText(ocorrencia);
        txtCodigo->setText(codigo);
        const QString sql = "SELECT * FROM " + tabela() + " WHERE CodigoEmp = ? AND CodigoBanco = ? AND " +
                            (anterior ? "(CodigoOCORRENCIA < ? OR (CodigoOCORRENCIA = ? AND Codigo < ?)) "
                                        "ORDER BY CodigoOCORRENCIA DESC, Codigo DESC"
                                      : "(CodigoOCORRENCIA > ? OR (CodigoOCORRENCIA = ? AND Codigo > ?)) "
                                        "ORDER BY CodigoOCORRENCIA, Codigo");
        // The occurrence goes in twice because the condition compares it twice: once for being
        // beyond it and once for being equal with a further code.
        auto de = [this](const QString& o, const QString& c) { return db::Params{empresa(), codBanco(), o, o, c}; };
        if (rejeicao_) {
            // Past either end: around from the other end of the bank's reasons.
            const db::Params volta =
                anterior ? de("99", pagamentos() ? "ZZZ" : "99") : de(QString(), QString());
            caminha(
                sql, de(ocorrencia, codigo), volta,
                [this] {
                    txtOcorrencia->clear();
                    txtCodigo->clear();
                },
                txtOcorrencia);
            return;
        }
        // Past either end: around within the occurrence shown.
        caminha(
            sql, de(ocorrencia, codigo), de(ocorrencia, anterior ? "99" : "00"),
            [this, anterior] {
                if (anterior) txtCodigo->clear();
                else txtCodigo->setText("00");
            },
            txtCodigo);
    }

private:
    // Fixed when the tab is created; the layout, the messages and the padding of codes all depend
    // on it.
    const bool rejeicao_;
    QString servico_; // "1" collection, "2" payments; empty until chosen
    // Set by the read in verificaCodigo and valid only for the code checked last, which is why
    // valida repeats that read before using it.
    bool existe_ = false;
    // Stays null on the occurrence reasons tab, so uses of it are kept behind a test of rejeicao_.
    QComboBox* cboServico = nullptr;
    QLineEdit *txtOcorrencia, *txtCodigo, *txtDescricao;
    QLabel *lblOcorrencia, *lblCodigo, *lblDescOcorrencia;
};

} // namespace

// Both tabs come from the same class; true gives the rejection reasons with their choice of
// movement, false the occurrence reasons, which have the single table MOTIVO.
PastaBanco* CriaPastaRejeicoes(frmTabBan* ban) { return new PastaMotivos(ban, true); }
PastaBanco* CriaPastaMotivos(frmTabBan* ban) { return new PastaMotivos(ban, false); }

} // namespace zeko::registers
