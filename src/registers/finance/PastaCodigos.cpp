// The code tables of a bank's remittance and return files, one tab each:
// document species, collection instructions, remittance occurrences (of
// collection or of payments, with two default instructions and a routine) and
// return occurrences (with a routine). The file modules act by the codes and
// routines stored here.
#include "common/Bancos.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/finance/RegrasBanco.h"
#include "registers/finance/frmTabBan.h"
#include "common/MostraErro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;
using bancos::Preenchimento;

namespace {

// What tells one code tab from another.
struct DefCodigos {
    const char* nome;   // the tab's frame
    // nullptr does more than delay the choice of table: the constructor turns it into remessa_,
    // which adds the service combo, the two instruction fields and their checks.
    const char* tabela; // nullptr: chosen by the service
    const char* sufixo; // the part of its buttons' names
    const char* campoCodigo;
    const char* legendaCodigo;
    const char* rotuloCodigo;
    int larguraCodigo;
    // Used through preenche(), which ignores this value on the remittance tab and goes by the
    // service instead.
    Preenchimento preenche;
    const char* msgCodigoBranco;
    const char* dicaCodigo;
    const char* campoDescricao;
    const char* legendaDescricao;
    int larguraDescricao;
    const char* dicaDescricao;
    const char* dicas[3]; // Incluir, Alterar, Excluir
    // nullptr leaves the next button with whatever hint criaBotoes gave it.
    const char* dicaProximo;
    // nullptr makes the F2 handler pick the title from the service, since the remittance tab has
    // one list for collection and another for payments.
    const char* tituloPicker;
    // The constructor reads this many entries of RotinasRemessa or RotinasRetorno, so it must not
    // exceed the length of the list. It is also the limit handed to RotinaOcorrencia in valida.
    int rotinas; // 0: no routine; else the last listed ("009", "005")
};

// The first three characters of an entry are what gets stored: choosing "003 - Protestar" saves
// "003". A new entry therefore needs a three-digit number in front, and Remessas.rotinas raised to
// match.
const char* const RotinasRemessa[] = {"001 - Remessa",
                                      "002 - Baixa / Exclusão",
                                      "003 - Protestar",
                                      "004 - Cancelar Protesto",
                                      "005 - Dispensar Juros",
                                      "006 - Canc. Protesto com Baixa",
                                      "007 - Canc. Protesto sem Baixa",
                                      "008 - Prorrogação",
                                      "009 - Desconto Conc. / Canc./ Alteração Pgto."};
// The numbers have their own meaning here: "003" is a settlement in this list and a protest in the
// remittance one, so a stored routine can only be read together with the kind of table it came
// from.
const char* const RotinasRetorno[] = {"001 - Entrada Aceita", "002 - Entrada Rejeitada", "003 - Liquidação",
                                      "004 - Baixa Automatica", "005 - Informativo"};

// The one definition with a fixed table that fills codes with blanks. With no routine and no
// instructions, Enter on the description goes straight on to the buttons through passoFoco.
const DefCodigos Especies = {
    "fraEspecie",
    "EspDocto",
    "Espécie",
    "txtCódigoEspécie",
    "Espécie do Documento",
    "lblCódigoEspécie",
    2,
    Preenchimento::Brancos,
    "Código de Espécie de documento inválido",
    "Informe o código da Espécie, de acordo com as normas do banco selecionado. F2 - Consulta Espécies",
    "txtDescriçãoEspécie",
    "Descrição do Documento",
    30,
    "Informe a descrição da Espécie, de acordo com as normas do banco selecionado",
    {"Incluir uma nova Espécie de Documento no cadastro", "Alterar os dados de uma Espécie de Documento no cadastro",
     "Excluir os dados de uma Espécie de Documento do cadastro"},
    "Exibir o registro posterior",
    "Selecione uma Espécie",
    0,
};

// The rows kept by this tab are the ones the remittance tab checks its two default instructions
// against (verificaInstrucao), so renaming the table or its columns affects both.
const DefCodigos Instrucoes = {
    "fraInstrucao",
    "INSTRUCAO",
    "Instrução",
    "txtCódigoInstrução",
    "Código da Instrução",
    "lblCódigoInstrução",
    2,
    Preenchimento::Zeros,
    "Código de Instrução inválido",
    "Informe o código da Instrução, de acordo com as normas do banco selecionado. F2 - Consulta Intruções",
    "txtDescriçãoInstrução",
    "Descrição da Instrução",
    100,
    "Informe a descrição da Instrução, de acordo com as normas do banco selecionado",
    {"Incluir uma nova Instrução de Cobrança no cadastro", "Alterar os dados de uma Instrução de Cobrança no cadastro",
     "Excluir os dados de uma Instrução de Cobrança do cadastro"},
    nullptr,
    "Selecione uma Instrução",
    0,
};

// The five routines make the constructor build the combo under the name txtRotinaRetorno, and
// Enter on the description then leads to it.
const DefCodigos Retornos = {
    "fraOcorRetorno",
    "OCORRETORNO",
    "OcorRetorno",
    "txtCódigoOcorRetorno",
    "Código da Ocorrência",
    "lblCódigoOcorRetorno",
    2,
    Preenchimento::Zeros,
    "Código de Retorno inválido",
    "Informe o código da Ocorrência de Retorno, de acordo com as normas do banco selecionado. F2 - Consulta "
    "Ocorrências de Retorno",
    "txtDescriçãoOcorRetorno",
    "Descrição",
    30,
    "Informe a descrição da Ocorrência de Retorno, de acordo com as normas do banco selecionado",
    {"Incluir uma nova Ocorrência de Retorno no cadastro", "Alterar os dados de uma Ocorrência de Retorno no cadastro",
     "Excluir os dados de uma Ocorrência de Retorno do cadastro"},
    nullptr,
    "Selecione uma Ocorrência de Retorno",
    5,
};

// The null table makes this the remittance tab. Its code width of 3 sizes the text box for the
// wider of the two services; when a code is checked, larguraCodigo() and preenche() take over and
// the width and filling given here are not used.
const DefCodigos Remessas = {
    "fraOcorRemessa",
    nullptr,
    "OcorRemessa",
    "txtCódigoOcorRemessa",
    "Ocorrência",
    "lblCódigoOcorRemessa",
    3,
    Preenchimento::Zeros,
    "Código de Ocorrência de Remessa inválido",
    "Informe o código da Ocorrência de Remessa, de acordo com as normas do banco selecionado. F2 - Consulta "
    "Ocorrência de Remessa",
    "txtDescriçãoOcorRemessa",
    "Descrição",
    30,
    "Informe a descrição da Ocorrência de Remessa, de acordo com as normas do banco selecionado",
    {"Incluir uma nova Ocorrência de Remessa no cadastro", "Alterar os dados de uma Ocorrência de Remessa no cadastro",
     "Excluir os dados de uma Ocorrência de Remessa do cadastro"},
    nullptr,
    nullptr,
    9,
};

// One class serves the four tabs, and the differences come from a DefCodigos. Controls that a tab
// lacks stay null, so code shared by the tabs has to test remessa_ or the pointer first. On the
// remittance tab servico_ must be set before a table is read or written, because it decides the
// table, the code width and the filling.
class PastaCodigos : public PastaBanco {
public:
    // The controls are laid out from the top down, with linha carrying the next free grid row from
    // one block to the next. Handlers are connected at the end, once the controls they use exist.
    PastaCodigos(frmTabBan* ban, const DefCodigos& d) : PastaBanco(ban, d.nome), d_(d), remessa_(!d.tabela) {
        // Without a table of its own the table follows the kind of movement (escolheServico).
        defineRegistro({.tabela = d_.tabela ? QString::fromUtf8(d_.tabela) : QString(),
                        .chaves = {"CodigoEmp", "CodigoBanco", "Codigo"},
                        .chave = [this] { return db::Params{empresa(), codBanco(), txtCodigo->text()}; },
                        .mostraAtual = [this] { verificaCodigo(); }});
        int linha = 0;
        if (remessa_) {
            cboServico = campoServico(linha, "TxtServiçoOcor", {u("Remessa Cobrança"), u("Remessa Pagamentos")});
        }
        const CamposMontados c = MontaCampos(
            this, lay_, linha,
            {{.nome = d_.campoCodigo, .rotulo = d_.legendaCodigo, .largura = d_.larguraCodigo, .dica = d_.dicaCodigo, .nomeRotulo = d_.rotuloCodigo},
             {.nome = d_.campoDescricao, .rotulo = d_.legendaDescricao, .largura = d_.larguraDescricao, .dica = d_.dicaDescricao}});
        txtCodigo = c.texto(d_.campoCodigo);
        lblCodigo = c.rotulo(d_.rotuloCodigo);
        txtDescricao = c.texto(d_.campoDescricao);
        linha = c;
        if (remessa_) {
            lay_->addWidget(CriaRotulo(this, "lblInstruções", "Instruções de Cobrança :"), linha++, 0);
            const CamposMontados i = MontaCampos(
                this, lay_, linha,
                {{.nome = "txtPriInstrução", .rotulo = "Primeira", .largura = 2, .dica = "Informe o código da Primeira Instrução de Cobrança, de acordo com as normas do banco selecionado. "
                                                                                         "F2 - Consulta Instruções"},
                 {.nome = "txtSegInstrução", .rotulo = "Segunda ", .largura = 2, .dica = "Informe o código da Segunda Instrução de Cobrança, de acordo com as normas do banco selecionado. "
                                                                                         "F2 - Consulta Instruções"}});
            txtPri = i.texto("txtPriInstrução");
            txtSeg = i.texto("txtSegInstrução");
            lblPri = new RotuloValor(this);
            lblPri->setObjectName("lblDescInstPri");
            lblSeg = new RotuloValor(this);
            lblSeg->setObjectName("lblDescInstSeg");
            // The description labels go beside the two instruction fields, so linha must still
            // hold the row of the first one here. It moves on only after both are placed.
            lay_->addWidget(lblPri, linha, 2);
            lay_->addWidget(lblSeg, linha + 1, 2);
            linha = i;
        }
        if (d_.rotinas) {
            const char* nome = remessa_ ? "txtRotinaRemessa" : "txtRotinaRetorno";
            const CamposMontados r =
                MontaCampos(this, lay_, linha,
                            {{.nome = nome, .rotulo = "Rotina de Processamento", .largura = 45, .dica = remessa_ ? "" : "Informe o número da Rotina para processamento da ocorrência de Retorno", .tipo = TipoCampo::Combo}});
            cboRotina = r.lista(nome);
            // The items are added in list order, so index k holds routine k + 1: index 0 is "001",
            // and index 8 on the remittance tab is "009".
            for (int k = 0; k < d_.rotinas; ++k) cboRotina->addItem(u(remessa_ ? RotinasRemessa[k] : RotinasRetorno[k]));
            // Qt selects the first item added to an empty combo. Without this reset a new record
            // would start with routine "001" already chosen.
            cboRotina->setCurrentIndex(-1);
            linha = r;
        }
        auto* botoes = new QGridLayout;
        lay_->addLayout(botoes, linha, 0, 1, 3);
        criaBotoes(botoes, 0, {.dicaIncluir = d_.dicas[0], .dicaAlterar = d_.dicas[1], .dicaExcluir = d_.dicas[2], .navegacao = true, .porLinha = 7, .sufixo = d_.sufixo});
        // This has to follow criaBotoes, which sets up the buttons and their hints.
        if (d_.dicaProximo) setDica(cmdProximo, u(d_.dicaProximo));
        setDica(cmdFim, QString());
        // The empty row below the buttons takes the spare height and column 2 the spare width, so
        // the fields stay together at the top left when the window grows.
        lay_->setRowStretch(linha + 1, 1);
        lay_->setColumnStretch(2, 1);
        navegacaoPropria([this] { navega(true); }, [this] { navega(false); });

        aoEnter(txtCodigo, [this] { return verificaCodigo(); });
        // Enter follows the fields the tab really has: the first instruction on remittances, the
        // routine on returns, and the buttons on species and instructions.
        aoEnter(txtDescricao, [this] {
            if (remessa_) txtPri->setFocus();
            else if (cboRotina) cboRotina->setFocus();
            else passoFoco(cmdFim);
            return false;
        });
        ui::TiraAspasAoSair({txtDescricao});
        aoF2(txtCodigo, [this] {
            // With no service chosen tabela() would answer OCORREMESSA, and the picker would list
            // collection codes to a user who may want payments. The same test guards
            // verificaCodigo and navega.
            if (remessa_ && servico_.isEmpty()) {
                Aviso(u("Tipo de Movimento Inválido"), cboServico);
                return;
            }
            const QString titulo = d_.tituloPicker ? u(d_.tituloPicker)
                                   : servico_ == "1"
                                       ? u("Selecione uma Ocorrência de Remessa de Cobrança")
                                       : u("Selecione uma Ocorrência de Remessa de Pagamentos");
            AbrePicker(txtCodigo, "frmGridAll", titulo,
                       "SELECT Codigo, Descricao FROM " + tabela() +
                           " WHERE CodigoEmp = ? AND CodigoBanco = ? ORDER BY CodigoEmp, CodigoBanco, Codigo",
                       {empresa(), codBanco()});
        });
        if (remessa_) {
            aoEnter(cboServico, [this] { return escolheServico(); });
            // activated fires when the user picks an item, so a choice by mouse sets the service
            // just as Enter does. Text typed without Enter does not reach this handler, which is
            // one reason valida calls escolheServico again.
            connect(cboServico, &QComboBox::activated, this, [this] { escolheServico(); });
            aoEnter(txtPri, [this] { return verificaInstrucao(txtPri, lblPri, true); });
            aoEnter(txtSeg, [this] { return verificaInstrucao(txtSeg, lblSeg, false); });
            for (QLineEdit* e : {txtPri, txtSeg}) aoF2(e, [this, e] { pickerInstrucao(e); });
            // The routine's hint follows the service.
            connect(cboServico, &QComboBox::currentTextChanged, this, [this] { dicaRotina(); });
            // The signal reports later changes only, so the hint for the text already in the combo
            // is set once by hand.
            dicaRotina();
        }
        if (cboRotina) {
            aoEnter(cboRotina, [this] {
                passoFoco(cmdLimpar);
                return false;
            });
            if (remessa_) connect(cboRotina, &QComboBox::activated, this, [this] { passoFoco(cmdLimpar); });
        }
    }

protected:
    // An empty servico_ falls into the collection branch, so callers must make sure that a service
    // is chosen before they use the name in SQL.
    QString tabela() const {
        if (!remessa_) return d_.tabela;
        return servico_ == "2" ? "OCORREMESSAP" : "OCORREMESSA";
    }
    // Payment codes take 3 characters and collection codes 2. A change here must go along with
    // preenche(), with the padding in navega and with the width in Remessas.
    int larguraCodigo() const { return remessa_ ? (servico_ == "2" ? 3 : 2) : d_.larguraCodigo; }
    Preenchimento preenche() const {
        return remessa_ ? (servico_ == "2" ? Preenchimento::Brancos : Preenchimento::Zeros) : d_.preenche;
    }

    // The text is compared in upper case, so typing "remessa pagamentos" also finds its hint, and
    // other text leaves the combo without one. It uses cboServico unchecked and is therefore for
    // the remittance tab alone.
    void dicaRotina() {
        const QString s = cboServico->currentText().toUpper();
        QString dica;
        if (s == u("REMESSA COBRANÇA")) dica = u("Informe o número da Rotina para processamento da ocorrência de Remessa");
        else if (s == u("REMESSA PAGAMENTOS"))
            dica = u("Informe o número da Rotina para processamento da ocorrência de Remessa, 001, 002 ou 009");
        setDica(cboRotina, dica);
    }

    // The one place that changes servico_. When the choice is refused, the former service and
    // table stay in force. When it is accepted, servico_ has to be set before defineTabela,
    // because tabela() reads it and the base class must work on the same table as the SQL built
    // here.
    bool escolheServico() {
        const std::optional<QString> s = servicoEscolhido(cboServico, u("REMESSA COBRANÇA"), u("REMESSA PAGAMENTOS"),
                                                          u("Tipo de Arquivo inválido, deve ser Remessa."));
        if (!s) return false;
        servico_ = *s;
        defineTabela(tabela(), {"CodigoEmp", "CodigoBanco", "Codigo"});
        avanca(txtCodigo);
        return true;
    }

    // The code returned by CodigoTabela goes back into the field before the row is read, because
    // the registered key takes the field's text. Searching and saving thus use the same form of
    // the code. existe_ is passed along here and consulted by valida at the end.
    bool verificaCodigo() {
        if (remessa_ && servico_.isEmpty()) return Aviso(u("Tipo de Movimento Inválido"), cboServico);
        const std::optional<QString> codigo = bancos::CodigoTabela(txtCodigo->text(), preenche(), larguraCodigo());
        if (!codigo) return Aviso(u(d_.msgCodigoBranco), txtCodigo);
        txtCodigo->setText(*codigo);
        return leChave("SELECT * FROM " + tabela() + " WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?", existe_,
                       lblCodigo, txtDescricao);
    }

    bool verificaInstrucao(QLineEdit* campo, QLabel* descricao, bool primeira) {
        // Cleared before the check, so that a refused code is not left beside the description of
        // the previous one.
        descricao->clear();
        if (!codigoDaTabela(campo, "INSTRUCAO", descricao, u("Instrução de Cobrança inválida"),
                            primeira ? u("Instrução de Cobrança não cadastrada, verifique e corrija")
                                     : u("Instrução de Cobrança não cadastrada")))
            return false;
        // The cast gives both branches a common type, since a QLineEdit pointer and a QComboBox
        // pointer do not convert to each other. cboRotina is not null here because the remittance
        // tab has routines.
        avanca(primeira ? static_cast<QWidget*>(txtSeg) : cboRotina);
        return true;
    }

    // The list is limited to the current company and bank, like the codes that verificaInstrucao
    // accepts, and it reads INSTRUCAO whichever service is chosen.
    void pickerInstrucao(QWidget* campo) {
        AbrePicker(campo, "frmGridAll", u("Selecione uma Instrução"),
                   "SELECT Codigo, Descricao FROM INSTRUCAO WHERE CodigoEmp = ? AND CodigoBanco = ? "
                   "ORDER BY CodigoEmp, CodigoBanco, Codigo",
                   {empresa(), codBanco()});
    }

    // Enter at the end of the tab: the code again until it is accepted, else the save.
    void passoFoco(QPushButton* ultimo) {
        if (!marcado(lblCodigo)) txtCodigo->setFocus();
        else FocaPrimeiroHabilitado({cmdIncluir, cmdAlterar, ultimo});
    }

    // Fills the codes of the two instructions but not their descriptions, which navega looks up
    // after it has moved. Columns read under remessa_ or cboRotina are the ones escreve writes
    // under the same conditions, so the two methods must change together.
    void mostraLinha(const db::Recordset& rs) override {
        txtCodigo->setText(rs["Codigo"].toString());
        txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
        if (remessa_) {
            txtPri->setText(rs["PRIINSTRUCAO"].toString());
            txtSeg->setText(rs["SEGINSTRUCAO"].toString());
        }
        // The table holds just the number, so after a read the combo shows "005" and not the full
        // list entry. valida accepts both forms.
        if (cboRotina) cboRotina->setEditText(rs["ROTINA"].toString());
    }

    // The checks run from the bank down to the routine, and each waits for the earlier ones to
    // pass, so the user is sent to one field at a time. The service comes before the code because
    // it decides which table the code is looked up in.
    bool valida() override {
        bool ok = bancoAceito();
        if (ok && remessa_) ok = escolheServico();
        ok = ok && verificaCodigo();
        if (ok && txtDescricao->text().trimmed().isEmpty())
            ok = Aviso(u("Descrição inválida, não pode estar em branco"), txtDescricao);
        if (ok && remessa_) ok = verificaInstrucao(txtPri, lblPri, true) && verificaInstrucao(txtSeg, lblSeg, false);
        // This and the routine's adjustment below run even after a failed check. The width is 100
        // for instructions and 30 on the other tabs, and escreve later takes the text from the
        // field as it was left here.
        txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), d_.larguraDescricao));
        if (cboRotina) {
            // Cuts a list entry down to its number before it is checked: "005 - Dispensar Juros"
            // becomes "005", and a bare "005" stays as it is.
            cboRotina->setEditText(AjustaLargura(PrimeirosCaracteres(SemAspas(cboRotina->currentText()), 3), 3));
            if (ok && !bancos::RotinaOcorrencia(cboRotina->currentText(), d_.rotinas))
                ok = Aviso(u("Rotina de Processamento inválida, verifique e corrija"), cboRotina);
        }
        // Comes last, so that the question of an existing record is raised only for data that
        // passed the other checks.
        return ok && alteraExistente(existe_, txtCodigo);
    }

    // Column names and values are collected in step, so each added column needs its value pushed
    // at the same position. Values are bound as parameters; only names fixed in the code are
    // joined into the SQL.
    void escreve(Operacao op) override {
        const db::Params k = chave();
        const QString onde = " WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo = ?";
        if (op == Operacao::Exclusao) {
            banco().execute("DELETE FROM " + tabela() + onde, k);
            return;
        }
        const QString rotina = cboRotina ? AjustaLargura(cboRotina->currentText(), 3) : QString();
        QStringList colunas = {"Descricao"};
        db::Params valores = {txtDescricao->text()};
        if (remessa_) {
            colunas << "PRIINSTRUCAO"
                    << "SEGINSTRUCAO";
            valores.push_back(txtPri->text());
            valores.push_back(txtSeg->text());
        }
        if (cboRotina) {
            colunas << "ROTINA";
            valores.push_back(rotina);
        }
        if (op == Operacao::Inclusao) {
            db::Params todos = k;
            for (const db::Param& v : valores) todos.push_back(v);
            // One mark for each value, with the last comma and space cut off. A species has 3 key
            // values and 1 column, giving "?, ?, ?, ?"; a remittance occurrence has 3 and 4,
            // giving seven marks.
            const QString marcas = QString("?, ").repeated(todos.size()).chopped(2);
            banco().execute("INSERT INTO " + tabela() + " (CodigoEmp, CodigoBanco, Codigo, " + colunas.join(", ") +
                                ") VALUES (" + marcas + ")",
                            todos);
            return;
        }
        // The key goes after the column values because the WHERE marks follow the SET marks. For a
        // return occurrence the SET part reads "Descricao = ?, ROTINA = ?", so five values are
        // bound: two for the columns and three for the key.
        for (const db::Param& v : k) valores.push_back(v);
        banco().execute("UPDATE " + tabela() + " SET " + colunas.join(" = ?, ") + " = ?" + onde, valores);
    }

    // The chosen service is kept, so on the remittance tab the next code goes to the same table.
    // The null tests are needed because the instruction fields and labels exist on that tab only.
    void limpa() override {
        desabilitaAcoes();
        desmarca(lblCodigo);
        for (QLineEdit* e : {txtCodigo, txtDescricao, txtPri, txtSeg})
            if (e) e->clear();
        for (QLabel* l : {lblPri, lblSeg})
            if (l) l->clear();
        if (cboRotina) cboRotina->setEditText(QString());
        esqueceCarregada();
        txtCodigo->setFocus();
        mostraBotoesBanco();
    }

    // In code order, around from the other end.
    void navega(bool anterior) {
        if (remessa_ && servico_.isEmpty()) {
            Aviso(u("Escolha o tipo de Remessa, não pode estar em branco"), cboServico);
            return;
        }
        // The starting code is brought to the table's width so that it compares as text with the
        // stored ones. On remittances "5" becomes "05" for collection and "5" with two blanks
        // after it for payments. An empty field gives "00", or three blanks for payments.
        QString de;
        const QString t = SemAspas(txtCodigo->text());
        if (!remessa_) de = (t + "00").left(2);
        else if (servico_ == "1") de = ("00" + t).right(2);
        else de = (t + "   ").left(3);
        txtCodigo->setText(de);
        // The comparison is strict, so the code now shown is not found again.
        const QString sql = "SELECT * FROM " + tabela() + " WHERE CodigoEmp = ? AND CodigoBanco = ? AND Codigo " +
                            (anterior ? "< ? ORDER BY Codigo DESC" : "> ? ORDER BY Codigo");
        // Going backwards, the search starts over from the top of the range: "ZZZ" for payments,
        // whose codes may hold letters, and "99" for the others. Going forwards it starts over
        // from the empty text, which sorts before the codes.
        const QString volta = !anterior ? QString() : remessa_ && servico_ == "2" ? "ZZZ"
                                                                                  : "99";
        GuardaJanela guarda(this);
        caminha(
            sql, {empresa(), codBanco(), de}, {empresa(), codBanco(), volta}, [this] { txtCodigo->clear(); },
            txtCodigo);
        // The tab may have been closed while caminha ran, so the guard is asked before any member
        // is touched. The other tabs have no instruction labels to fill and stop here as well.
        if (guarda.fechada() || !remessa_) return;
        lblPri->setText(Mostrado(ObtemDescricaoInstrucao(empresa(), codBanco(), txtPri->text())).value_or(QString()));
        lblSeg->setText(Mostrado(ObtemDescricaoInstrucao(empresa(), codBanco(), txtSeg->text())).value_or(QString()));
    }

private:
    // A reference, not a copy: the definition must outlive the tab. The four used here are
    // constants at namespace scope and do.
    const DefCodigos& d_;
    // Fixed for the life of the tab. cboServico, txtPri, txtSeg and their two labels are non-null
    // exactly when this is true.
    const bool remessa_;
    QString servico_; // "1" collection, "2" payments; empty until chosen
    bool existe_ = false;
    // cboRotina depends on d_.rotinas and not on remessa_, so it exists on the return tab too and
    // is tested by itself.
    QComboBox *cboServico = nullptr, *cboRotina = nullptr;
    // txtCodigo and txtDescricao, like lblCodigo, have no initial value because the constructor
    // sets them on every tab; they must not be read before that.
    QLineEdit *txtCodigo, *txtDescricao, *txtPri = nullptr, *txtSeg = nullptr;
    QLabel *lblCodigo, *lblPri = nullptr, *lblSeg = nullptr;
};

} // namespace

// The class and its definitions are local to this unit, so other code gets a tab through these
// four functions and sees it as a PastaBanco.
PastaBanco* CriaPastaEspecies(frmTabBan* ban) { return new PastaCodigos(ban, Especies); }
PastaBanco* CriaPastaInstrucoes(frmTabBan* ban) { return new PastaCodigos(ban, Instrucoes); }
PastaBanco* CriaPastaOcorRemessa(frmTabBan* ban) { return new PastaCodigos(ban, Remessas); }
PastaBanco* CriaPastaOcorRetorno(frmTabBan* ban) { return new PastaCodigos(ban, Retornos); }

} // namespace zeko::registers
