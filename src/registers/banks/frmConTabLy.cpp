// The layout listings: the payments and collection layout of a bank with its
// gaps and overlaps marked, and the statement, service-invoice and DDA layouts.
// One window class; what differs is the listing's kind.
#include "common/Bancos.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/ConsultaBase.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/banks/ListagemLeiaute.h"
#include "registers/finance/BancoDigitado.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetItem>

namespace zeko::registers {
namespace {

using namespace zeko::ui;
namespace lay = leiautes;
using lay::Listagem;

// The fixed texts and the kind that set one listing window apart from the others. The windows hold
// a reference to their row and the rows serve as template arguments below, so a row must be a
// namespace-scope constant and not a temporary.
struct DefLista {
    const char* nome;
    const char* titulo;
    const char* item;
    const char* legenda;
    const char* ajuda;
    // The code branches on this value: the fields built, the table read, the codes the texts turn
    // into, the columns and the printed heading all follow from it. A new kind needs a case in
    // codigos, tabela and the F2 handler.
    Listagem tipo;
    const char* tituloImpresso;
};

const DefLista Ly{"frmConTabLy", "Consulta Layout Transferência EDI", "mnuConTabLy", "1.3.4- Layout Transferência EDI ",
                  "134", Listagem::Edi, "LAYOUT EDI DE TRANSFERÊNCIA"};
const DefLista Lx{"frmConTabLx", "Consulta Layout Importação Extrato", "mnuConTabLx", "1.3.5- Layout Importação Extrato",
                  "135", Listagem::Extrato, "LAYOUT IMPORTAÇÃO DE EXTRATO"};
const DefLista Ln{"frmConTabLn",
                  "Consulta Layout para EDI de Notas Fiscais de Serviço",
                  "mnuConTabLn",
                  "1.3.6- Layout EDI de Notas Fiscais de Serviço",
                  "136",
                  Listagem::Nfs,
                  "LAYOUT EDI DE TRANSFERÊNCIA PARA NOTAS FISCAIS DE SERVIÇO"};
const DefLista Ldda{"frmConTabLDDA", "Consulta Layout Importação DDA", "mnuConTabLDDA", "1.3.7- Layout Importação DDA",
                    "137", Listagem::Dda, "LAYOUT IMPORTAÇÃO DE ARQUIVO DDA"};

// Turns a row into the settings of ConsultaBase. It is a free function because its result is an
// argument of the base constructor, which runs before any member of ListaLeiaute exists.
ConsultaBase::Definicao DefinicaoLista(const DefLista& d) {
    ConsultaBase::Definicao r;
    r.nome = d.nome;
    r.titulo = u(d.titulo);
    r.itemMenu = d.item;
    r.legendaMenu = u(d.legenda);
    r.codigoAjuda = d.ajuda;
    r.camposConta = false;
    r.planoVisivel = false;
    r.periodo = ConsultaBase::Definicao::Periodo::Nenhum;
    // The Edi heading built by cabecalhoImpressao has six lines and the others have five, the same
    // difference of one as between these two values. Adding or dropping a heading line there calls
    // for a look at this figure.
    r.cargaCabecalho = d.tipo == Listagem::Edi ? 10 : 9;
    r.dicaConsultar = u("Inicia a consulta com os parâmetros solicitados");
    r.dicaGrade = u("Consultando layout conforme parâmetros solicitados. F2-Copia seleção");
    r.linhasJuntas = true;
    return r;
}

// A query runs in two steps that share state. validaOpcoes turns the texts of the fields into
// servico_ and linha_ and makes sure rows exist; executaConsulta builds the same WHERE from them,
// reads the rows and keeps the laid out result in linhas_. The colouring and the printing
// afterwards read linhas_ and not the database.
class ListaLeiaute : public ConsultaBase {
public:
    // Builds the fields the kind needs and leaves the pointers of the others null. Code that runs
    // for more than one kind therefore tests txtServico and lblNomeBanco, or reaches them in a
    // branch where they are known to exist.
    ListaLeiaute(const DefLista& d, QWidget* parent) : ConsultaBase(parent, DefinicaoLista(d)), d_(d) {
        const bool nfs = d.tipo == Listagem::Nfs, edi = d.tipo == Listagem::Edi;
        QList<Campo> campos;
        // Service-invoice layouts are keyed by a two-character layout code, the other kinds by a
        // three-character bank code. Both end up in txtChave, so later code asks for the kind and
        // not for the field's name.
        if (nfs)
            campos.push_back({.nome = "txtCodigoLY", .rotulo = "Código do Layout", .largura = 2, .dica = "Informe o código do layout. F2 - Consulta Códigos", .nomeRotulo = "lblCodigoLY"});
        else
            campos.push_back({.nome = "txtBanco", .rotulo = "Banco", .largura = 3, .dica = edi ? "Informe o Código do Banco. F2 - Consulta Bancos. F3 - Consulta Bancos com layout "
                                                                                                 "cadastrado "
                                                                                               : "Informe o Código do Banco. F2 - Consulta Bancos ",
                              .nomeRotulo = "lblCódigo"});
        // Only these two kinds have a file type. For Extrato and Dda txtServico stays null and
        // servico_ stays empty.
        if (edi || nfs)
            campos.push_back({.nome = "txtServiço", .rotulo = "Tipo de Arquivo", .largura = 20, .dica = "Informe o Tipo do Arquivo", .tipo = TipoCampo::Combo, .colunas = 2, .nomeRotulo = "lblServiço"});
        campos.push_back({.nome = "txtTipoLinha", .rotulo = "Tipo de Linha", .largura = 30, .dica = "Informe o Tipo de Linha", .tipo = TipoCampo::Combo, .colunas = 2, .nomeRotulo = edi || nfs ? "lblTipoLinha" : "lblTipoLinhaImpEx"});
        const CamposMontados c = MontaCampos(this, painel(), 0, campos);
        txtChave = c.texto(nfs ? "txtCodigoLY" : "txtBanco");
        txtTipoLinha = c.lista("txtTipoLinha");
        // The entries are the texts that codigos later decodes by first letter or leading word, so
        // rewording an entry can change the filter it yields.
        txtTipoLinha->addItems(edi ? lay::LinhasEDI() : nfs                   ? lay::LinhasNFS()
                                                    : d.tipo == Listagem::Dda ? lay::LinhasDDA()
                                                                              : lay::LinhasExtrato());
        if (edi || nfs) {
            txtServico = c.lista("txtServiço");
            txtServico->addItems(edi ? lay::ServicosEDI() : lay::ServicosNFS());
        }
        // The Nfs key is not a bank, so there is no name to show and lblNomeBanco stays null for
        // that kind.
        if (!nfs) {
            painel()->addWidget(new QLabel("Nome", this), 0, 3);
            lblNomeBanco = CriaRotulo(this, "lblNomeBanco");
            painel()->addWidget(lblNomeBanco, 0, 4);
        }
        if (edi) {
            // The legend of the marks.
            auto* legenda = new QGridLayout;
            painel()->addLayout(legenda, c.linha, 0, 1, 5);
            legenda->addWidget(CriaRotulo(this, "Label2", "Erro na seqüência de posição x tamanho informado"), 0, 0, 1, 4);
            QLabel* vermelho = CriaRotulo(this, "xDescritivo", "  ");
            vermelho->setStyleSheet("background-color: #FF0000;");
            QLabel* verde = CriaRotulo(this, "Shape1", "  ");
            verde->setStyleSheet("background-color: #00C000;");
            legenda->addWidget(vermelho, 1, 0);
            legenda->addWidget(CriaRotulo(this, "Label4", "Existe superposição de informação"), 1, 1);
            legenda->addWidget(verde, 1, 2);
            legenda->addWidget(CriaRotulo(this, "Label1", "Existe espaços não preenchidos no layout"), 1, 3);
        }
        cmdGeraArq->hide();
        setDica(cmdFim, u("Termina o programa"));
        aoEnter(txtChave, [this] {
            verificaChave();
            return false;
        });
        // Shared by Enter and by a choice from a list. With a file type present the focus goes to
        // the line type first and stays there while that is blank. Once a line type is filled in
        // and codigos accepts it, the focus moves on to the query button, or to the end button if
        // the first is disabled.
        const auto par = [this] {
            if (txtServico) {
                // The codes are worked out before the line type is looked at, because for Nfs
                // codigos blanks the line type when the file type is neither REM... nor RET...;
                // the test below then sees the blank text.
                codigos();
                txtTipoLinha->setFocus();
            }
            if (txtTipoLinha->currentText().trimmed().isEmpty()) return;
            if (!codigos()) return;
            FocaPrimeiroHabilitado({cmdConsultar, cmdFim});
        };
        for (QComboBox* cb : {txtServico, txtTipoLinha}) {
            if (!cb) continue;
            aoEnter(cb, [par] {
                par();
                return false;
            });
            // QComboBox emits activated for a choice made by the user and not for setCurrentIndex,
            // so the clearing done by limpaOpcoes does not set off par.
            connect(cb, &QComboBox::activated, this, par);
        }
        aoF2(txtChave, [this] {
            // The queries for Extrato, Dda and Nfs have one placeholder, the company. ListaBancos
            // is given an empty list instead, hence the clear in the Edi case.
            db::Params p{empresa()};
            switch (d_.tipo) {
            case Listagem::Edi:
                p.clear();
                AbrePicker(txtChave, "frmGridAll", "Selecione um Banco", ui::ListaBancos(empresa(), p), p);
                break;
            case Listagem::Extrato:
                // LayoutEx holds many rows for a bank, one per field. EXISTS lists the bank once,
                // where a join would repeat it for each of those rows.
                AbrePicker(txtChave, "frmGridAll", "Selecione um Banco",
                           ui::ListaPorTexto("SELECT Banco.Codigo AS CODIGO, Banco.Nome AS NOME FROM Banco WHERE "
                                             "Banco.CodigoEmp = ? AND EXISTS (SELECT 1 FROM LayoutEx WHERE Banco.CodigoEmp "
                                             "= LayoutEx.CodigoEmp AND Banco.Codigo = LayoutEx.CodigoBanco)",
                                             "Banco.Codigo", p),
                           p);
                break;
            case Listagem::Dda:
                // The banks offered are those with a row in BancoDDA, not those with rows in
                // LayoutDDA. A bank picked here can still have no layout, and validaOpcoes then
                // says so.
                AbrePicker(txtChave, "frmGridAll", "Selecione um Banco",
                           ui::ListaPorTexto("SELECT Banco.Codigo AS Codigo, Banco.Nome AS NOME FROM Banco, BancoDDA "
                                             "WHERE Banco.CodigoEmp = ? AND Banco.CodigoEmp = BancoDDA.CodigoEmp AND "
                                             "Banco.Codigo = BancoDDA.CodigoBanco",
                                             "Banco.Codigo", p),
                           p);
                break;
            case Listagem::Nfs:
                // The table has one row per field, so DISTINCT brings each code down to one entry.
                // These layouts are listed without a name, and a blank fills the second column of
                // the picker.
                AbrePicker(txtChave, "frmGridAll", {.titulo = u("Selecione um Código de Layout"), .sql = "SELECT DISTINCT CodigoLY AS Codigo, ' ' AS Nome FROM LayoutNFS WHERE CodigoEmp = ? ORDER BY 1", .parametros = {empresa()}, .ordemTexto = true});
                break;
            }
        });
        aoF2(grade(), [this] { CopiaGradeAreaTransferencia(*grade()); });
        // Comes last because it touches the key field and both lists. Filling an empty QComboBox
        // selects its first entry, so without this call the window would open with a filter
        // already chosen.
        limpaOpcoes();
    }

protected:
    QString empresa() const { return sessao().EmpresaCodigo; }

    // F3 is answered with true in any field, so ConsultaBase never sees the key. The picker opens
    // just from the bank field of the Edi listing, and offers banks that already have rows in
    // LayOut.
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override {
        if (evento->key() == Qt::Key_F3) {
            if (controle == txtChave && d_.tipo == Listagem::Edi)
                AbrePicker(controle, "frmGridAll",
                           {.titulo = "Selecione um Banco",
                            .sql = "SELECT DISTINCT LayOut.CodigoBanco AS CODIGO, Banco.Nome AS NOME FROM LayOut, Banco "
                                   "WHERE LayOut.CodigoEmp = ? AND LayOut.CodigoEmp = Banco.CodigoEmp AND "
                                   "LayOut.CodigoBanco = Banco.Codigo ORDER BY LayOut.CodigoBanco",
                            .parametros = {empresa()},
                            .ordemTexto = true});
            return true;
        }
        return ConsultaBase::teclaPrevia(evento, controle);
    }

    // Checks the key field, brings it to its stored form and moves the focus on. While validando()
    // holds the focus stays where it is, so validaOpcoes can run the same check without the cursor
    // jumping.
    bool verificaChave() {
        if (d_.tipo == Listagem::Nfs) {
            if (txtChave->text().trimmed().isEmpty())
                return Aviso(u("Código inválido, informe a Unidade da Federação."), txtChave);
            // leftJustified with truncation makes the code exactly two characters long: "7"
            // becomes "7 " and "123" becomes "12". filtro later compares this padded text with
            // CodigoLY.
            txtChave->setText(SemAspas(txtChave->text()).leftJustified(2, ' ', true));
            if (!validando()) txtServico->setFocus();
            return true;
        }
        if (!VerificaBancoDigitado(txtChave, lblNomeBanco, u("Banco inválido. Não pode estar em branco.")))
            return false;
        if (!validando()) (txtServico ? static_cast<QWidget*>(txtServico) : txtTipoLinha)->setFocus();
        return true;
    }

    // The file kind and line filters of the texts as they stand; only the
    // payments and collection listing refuses a line type.
    bool codigos() {
        const QString t = txtTipoLinha->currentText();
        // An empty text gives a null QChar, which matches none of the letters tested below. For
        // Extrato, Dda and Nfs linha_ then stays empty and all line types are listed.
        const QChar l = t.isEmpty() ? QChar() : t.at(0).toUpper();
        // Both filters are emptied first, so a text that yields no code removes the earlier filter
        // instead of leaving it in force.
        servico_.clear();
        linha_.clear();
        switch (d_.tipo) {
        case Listagem::Edi: {
            servico_ = lay::CodificaServicoEDI(txtServico->currentText()).codigo;
            // The line code depends on the file type as well, so both texts go in. The result
            // carries either a code or the message to show, and a refusal leaves linha_ empty.
            const lay::Codificado c = lay::FiltroLinhaEDI(txtServico->currentText(), t);
            if (!c.aceito()) return Aviso(c.erro, txtTipoLinha);
            linha_ = c.codigo;
            return true;
        }
        case Listagem::Extrato:
            // The order matters: "Detalhe" also begins with D, so it has to be caught before the
            // test for D or T, or it would get "9" instead of "1". Texts with another first letter
            // set no filter.
            if (l == 'H') linha_ = "0";
            else if (t.toUpper().startsWith("DETALHE")) linha_ = "1";
            else if (l == 'D' || l == 'T') linha_ = "9";
            return true;
        case Listagem::Dda:
            if (l == 'H' || l == 'D' || l == 'T') linha_ = lay::CodificaLinhaDDA(t).codigo;
            // Used when CodificaLinhaDDA gives no code for the text. The first letter and the word
            // "Lote" then decide: "Header Lote" gives "1", "Header" gives "0", "Trailer Lote"
            // gives "5" and "Trailer" gives "9".
            if (linha_.isEmpty() && (l == 'H' || l == 'D' || l == 'T'))
                linha_ = t.contains("Lote", Qt::CaseInsensitive) ? (l == 'H' ? "1" : "5") : (l == 'H' ? "0" : "9");
            return true;
        case Listagem::Nfs: {
            const QString s = txtServico->currentText().toUpper();
            // The whole word must match, in either case. Any other text leaves servico_ empty, and
            // filtro then adds no condition on the file type.
            servico_ = s == "REMESSA" ? "1" : s == "RETORNO" ? "2"
                                                             : "";
            // Without a file type the line type cannot be decoded, since "Notas" has its own code
            // for REM... alone. The line type is blanked on screen too, so the window shows what
            // will be listed.
            if (!s.startsWith("REM") && !s.startsWith("RET")) {
                txtTipoLinha->setCurrentIndex(-1);
                txtTipoLinha->setEditText(QString());
                return true;
            }
            if (l != 'H' && l != 'D' && l != 'N' && l != 'T') return true;
            const QString n = t.toUpper();
            // Worked through: "Header" gives "1", "Detalhe" gives "2", and "Notas" gives "3" when
            // the file type begins with REM. What is left, such as "Trailer", or "Notas" with
            // RET..., gives "9".
            linha_ = l == 'H' ? "1" : n.startsWith("DETALHE")                    ? "2"
                                  : s.startsWith("REM") && n.startsWith("NOTAS") ? "3"
                                                                                 : "9";
            return true;
        }
        }
        return true;
    }

    // The name is joined into the SQL text, where a placeholder cannot stand, so it has to come
    // from this fixed list. What the user types goes in as parameters.
    QString tabela() const {
        switch (d_.tipo) {
        case Listagem::Edi: return "LayOut";
        case Listagem::Extrato: return "LayoutEx";
        case Listagem::Nfs: return "LayoutNFS";
        case Listagem::Dda: return "LayoutDDA";
        }
        return {};
    }

    // Builds the WHERE text and refills p from scratch, so conditions and values stay in step:
    // company, key, file type, line type. With servico_ "1" and linha_ "3" there are four
    // placeholders and four values; with both empty there are two. codigos sets servico_ for Edi
    // and Nfs only, so CodigoServico is not asked of the other tables.
    QString filtro(db::Params& p) const {
        QString w = QString(" WHERE CodigoEmp = ? AND ") + (d_.tipo == Listagem::Nfs ? "CodigoLY" : "CodigoBanco") + " = ?";
        p = {empresa(), txtChave->text()};
        if (!servico_.isEmpty()) {
            w += " AND CodigoServico = ?";
            p.push_back(servico_);
        }
        if (!linha_.isEmpty()) {
            w += " AND CodigoLinha = ?";
            p.push_back(linha_);
        }
        return w;
    }

    bool validaOpcoes() override {
        // The key goes first, because a refused key makes the codes pointless. codigos must run
        // before filtro, which reads the servico_ and linha_ it sets.
        if (!verificaChave() || !codigos()) return false;
        db::Params p;
        const QString w = filtro(p);
        bool existe = false;
        try {
            // Only the presence of a row counts here. The condition is the one executaConsulta
            // uses, so the answer holds for the real query.
            existe = !banco().snapshot("SELECT DISTINCT CodigoEmp AS EMPRESA FROM " + tabela() + w, p).eof();
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        if (!existe) {
            // An earlier result may still be on screen. It is hidden and its printing blocked, so
            // it cannot pass for the answer to the new parameters.
            grade()->hide();
            cmdImprimir->setEnabled(false);
            return Aviso(u("Não existe informação para os parâmetros informados."), txtChave);
        }
        return true;
    }

    ResultadoConsulta executaConsulta() override {
        db::Params p;
        const QString w = filtro(p);
        const bool porServico = d_.tipo == Listagem::Edi || d_.tipo == Listagem::Nfs;
        // LayoutNFS is read without Descricao. The empty string drops the column from the SELECT
        // and also tells the loop below not to ask the recordset for it.
        const QString descricao = d_.tipo == Listagem::Nfs ? "" : ", Descricao";
        // The sort brings the fields of one line type together in order of position, which is how
        // MontaListagem receives them. Changing it changes which fields stand next to each other
        // when gaps and overlaps are looked for.
        db::Recordset rs = banco().snapshot(
            QString("SELECT ") + (porServico ? "CodigoServico, " : "") +
                "CodigoLinha, Codigo, Nome, Posicao, TAMANHO, NATUREZA, Tipo, CONTEUDO" + descricao + " FROM " + tabela() +
                w + (porServico ? " ORDER BY CodigoServico, CodigoLinha, Posicao" : " ORDER BY CodigoLinha, Posicao"),
            p);
        std::vector<lay::CampoListado> campos;
        for (; !rs.eof(); rs.moveNext())
            campos.push_back({porServico ? rs["CodigoServico"].toString() : QString(), rs["CodigoLinha"].toString(),
                              rs["Codigo"].toString(), rs["Nome"].toString(), int(rs["Posicao"].toInt()),
                              int(rs["TAMANHO"].toInt()), rs["NATUREZA"].toString(), rs["Tipo"].toString(),
                              rs["CONTEUDO"].toString(), descricao.isEmpty() ? QString() : rs["Descricao"].toString()});
        linhas_ = lay::MontaListagem(d_.tipo, campos);
        ResultadoConsulta r;
        const int D = 7; // right-aligned
        // The headings must follow the order of the cells in LinhaListada. aposConsulta also
        // counts on "Posição Real" being the sixth column here, index 5.
        if (d_.tipo == Listagem::Edi)
            r.colunas = {{"ID"}, {"Nome"}, {"Pos. Inicial", D, D}, {"Tamanho", D, D}, {"Pos. Final", D, D}, {u("Posição Real"), D, D}, {"Natureza"}, {"Tipo"}, {u("Conteúdo")}, {u("Descrição")}};
        else {
            r.colunas = {{"ID"}, {"Nome"}, {u("Posição"), D, D}, {"Tamanho", D, D}, {"Natureza"}, {"Tipo"}, {u("Conteúdo")}};
            if (d_.tipo != Listagem::Nfs) r.colunas.push_back({u("Descrição")});
        }
        for (const lay::LinhaListada& l : linhas_) r.linhas.push_back(l.celulas);
        r.habilitaSaida = !linhas_.empty();
        return r;
    }

    // The marks of "Posição Real".
    void aposConsulta() override {
        if (d_.tipo != Listagem::Edi) return;
        for (size_t i = 0; i < linhas_.size(); ++i) {
            const lay::Marca m = linhas_[i].marca;
            if (m == lay::Marca::Nenhuma) continue;
            // Row i of linhas_ stands in grid row i + 1, and column 5 is "Posição Real" counted
            // from zero. QTableWidget returns null for a cell without an item, hence the test.
            if (QTableWidgetItem* it = grade()->item(int(i) + 1, 5))
                it->setForeground(m == lay::Marca::Sobreposicao ? QColor(0xFF, 0, 0) : QColor(0, 0xFF, 0));
        }
    }

    void limpaOpcoes() override {
        txtChave->clear();
        if (lblNomeBanco) lblNomeBanco->clear();
        for (QComboBox* cb : {txtServico, txtTipoLinha})
            if (cb) {
                cb->setCurrentIndex(-1);
                // codigos reads the text of the list and not its index, so the text has to be
                // blank for the filter to go.
                cb->setEditText(QString());
            }
        servico_.clear();
        linha_.clear();
        // With no rows kept, linhasImpressas has nothing to hand out until the next query.
        linhas_.clear();
        txtChave->setFocus();
    }

    QStringList cabecalhoImpressao() override {
        const QString linhaTipo = txtTipoLinha->currentText();
        QString criterios;
        // Nfs needs a branch of its own: it has a file type but no bank name, and lblNomeBanco is
        // null there. The last branch serves Extrato and Dda, which have no txtServico to read.
        if (d_.tipo == Listagem::Nfs)
            criterios = ComporLinha({{1, u("CÓDIGO DO LAYOUT DE NFS-e: ") + txtChave->text() + "     TIPO DE ARQUIVO: " +
                                             txtServico->currentText() + "     TIPO DE LINHA: " + linhaTipo}});
        else if (d_.tipo == Listagem::Edi)
            criterios = ComporLinha({{1, "BANCO : " + txtChave->text() + " - " + lblNomeBanco->text()},
                                     {47, "TIPO DE ARQUIVO: " + txtServico->currentText()},
                                     {97, "TIPO DE LINHA: " + linhaTipo}});
        else
            criterios = ComporLinha(
                {{1, "BANCO : " + txtChave->text() + " - " + lblNomeBanco->text()}, {47, "TIPO DE LINHA: " + linhaTipo}});
        QStringList r{linhaComData(u(d_.tituloImpresso)), QString(), criterios, QString()};
        // Edi has three more columns than the Nfs listing, so its heading runs to a second line
        // that holds the contents and description.
        if (d_.tipo == Listagem::Edi)
            r << u("ID                 NOME           POS. INICIAL TAMANHO POS. FINAL POSIÇÃO REAL NATUREZA TIPO")
              << ComporLinha({{35, u("CONTEÚDO/DESCRIÇÃO")}});
        else
            r << (d_.tipo == Listagem::Nfs
                      ? u("ID                 NOME           POSIÇÃO TAMANHO NATUREZA TIPO         CONTEÚDO")
                      : u("ID                 NOME           POSIÇÃO TAMANHO NATUREZA TIPO         CONTEÚDO/DESCRIÇÃO"));
        return r;
    }

    // Gives the first of the printed lines; value(0) yields an empty string when the row number is
    // out of range.
    QString linhaImpressa(int linha) override { return linhasImpressas(linha).value(0); }

    QStringList linhasImpressas(int linha) override {
        // Rows count from 1, as in the grid. Zero, negative numbers and numbers past the end give
        // an empty list, and testing for less than 1 first keeps a negative number from turning
        // into a huge size_t.
        if (linha < 1 || size_t(linha) > linhas_.size()) return {};
        return lay::LinhasImpressas(d_.tipo, linhas_[size_t(linha) - 1]);
    }

private:
    const DefLista& d_;
    QLineEdit* txtChave = nullptr;
    QComboBox *txtServico = nullptr, *txtTipoLinha = nullptr;
    QLabel* lblNomeBanco = nullptr;
    // The codes behind the two lists, set by codigos and emptied by limpaOpcoes. Empty means that
    // filtro adds no condition for them.
    QString servico_, linha_;
    // The result of the last query, with element n - 1 belonging to grid row n. The colours and
    // the printed lines both rely on that match.
    std::vector<lay::LinhaListada> linhas_;
};

// Gives each row of the table a class of its own that is built from a parent alone, so that
// RegisterForm, which takes a type, can tell the windows apart.
template <const DefLista& D>
class Janela : public ListaLeiaute {
public:
    explicit Janela(QWidget* parent = nullptr) : ListaLeiaute(D, parent) {}
};

// These objects register the windows while the program's static data is set up. The name repeats
// the nome of the matching row, so a rename has to be made in both places.
const RegisterForm<Janela<Ly>> registraLy("frmConTabLy");
const RegisterForm<Janela<Lx>> registraLx("frmConTabLx");
const RegisterForm<Janela<Ln>> registraLn("frmConTabLn");
const RegisterForm<Janela<Ldda>> registraLdda("frmConTabLDDA");

} // namespace
} // namespace zeko::registers
