// "Cadastro de Aplicação": the applications (projects, contracts) shared by
// every company, with the current company's unit rows (accounting centre and
// module permissions), closing and reopening, and the change log.
#include "common/Consultas.h"
#include "common/Dialeto.h"
#include "common/Formatacao.h"
#include "common/MostraErro.h"
#include "common/OrdemTexto.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Picker.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/units/LogContrato.h"
#include "registers/units/ReferenciasAplicacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Read from the session at each call and not kept in the form, so a statement uses the company
// that is current when it runs.
QString empresa() { return sessao().EmpresaCodigo; }
QString usuario() { return sessao().UsuarioMatricula; }

// "DDMMYYYY" as typed back to the stored "YYYYMMDD" (zeros for none).
QString ParaGravar(const QString& ddmmyyyy) {
    // The text must have eight digits, because it is cut by position: "05032024" gives "2024",
    // "03" and "05", stored as "20240305". dataDe() brings a typed date to that shape first.
    if (ddmmyyyy.isEmpty()) return "00000000";
    return ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2);
}
// Turns a stored "YYYYMMDD" into text for display: "20240305" gives "05/03/2024". A blank date
// gives ten spaces, so the text keeps the width of a date. A date stored as zeros is not blank and
// comes out as "00/00/0000".
QString Barras(const QString& yyyymmdd) {
    const QString t = yyyymmdd.trimmed();
    if (t.isEmpty()) return QString(10, ' ');
    return t.mid(6, 2) + "/" + t.mid(4, 2) + "/" + t.left(4);
}

const char* const DicaGrades = "Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção";

// Two records live side by side here. The application itself goes through the FrmCadastro
// overrides (valida, escreve, aposGravar, mostraLinha), while its unit rows for the current
// company have three buttons of their own, with their own transactions in gravaUnidade and
// excluiUnidade. The two meet when an application is included, since escreve then writes its first
// unit row too.
class frmTabApl : public FrmCadastro {
public:
    explicit frmTabApl(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabApl");
        setCodigoAjuda("1143");
        Ampulheta ocupado;
        setWindowTitle(LegendaJanela(u("Cadastro de Aplicação")));
        defineTabela("GRLAAPLC", {"AAPLC_CODIGO"});
        // Decides whether closing is handled on this form. When false, the closing date is hidden,
        // not checked and not written, and the start date of a recorded application is locked.
        comEncerramento_ = sessao().EmpresaUsaVxi != "S";
        auto* lay = new QGridLayout(this);
        auto* cima = new QGridLayout;
        lay->addLayout(cima, 0, 0, 1, 2);
        const CamposMontados a = MontaCampos(
            this, cima, 0,
            {{.nome = "txtAplicação", .rotulo = "Aplicação", .largura = 15, .dica = "Código da Aplicação. F2 - Consulta Aplicações.", .nomeRotulo = "lblAplicação"},
             {.nome = "txtDescrição", .rotulo = "Descrição", .largura = 55, .dica = "Descrição da Aplicação", .colunas = 3},
             {.nome = "txtAbreviação", .rotulo = "Abreviação", .largura = 20, .dica = "Descrição Abreviada da Aplicação"},
             {.nome = "txtStatus", .rotulo = "Status", .largura = 1, .dica = "Selecione o Status da Aplicação", .tipo = TipoCampo::Combo},
             {.nome = "txtInicio", .rotulo = "Data de Início", .largura = 10, .dica = "Informe a Data de início da Aplicação, F2 - Consulta Calendário.", .tipo = TipoCampo::Data},
             {.nome = "txtEncerramento", .rotulo = "Data de Encerramento", .largura = 10, .dica = "Informe a Data de Encerramento, F2 - Consulta Calendário.", .tipo = TipoCampo::Data, .nomeRotulo = "lblEncerramento"}});
        Liga(a, &txtAplicacao, "txtAplicação", &lblAplicacao, "lblAplicação", &txtDescricao, "txtDescrição",
             &txtAbreviacao, "txtAbreviação", &txtStatus, "txtStatus", &txtInicio, "txtInicio",
             &txtEncerramento, "txtEncerramento", &lblEncerramento, "lblEncerramento");
        lblSituacao = CriaRotulo(this, "lblSituação");
        cima->addWidget(lblSituacao, 0, 2, 1, 2);
        lblDescStatus = CriaRotulo(this, "lblDescStatus");
        cima->addWidget(lblDescStatus, 3, 2, 1, 2);
        // linha carries the next free row of the field grid from one block to the next. The labels
        // placed on "linha - 1" of a block therefore sit beside the last row that block filled.
        int linha = a.linha;
        auto* origem = new QGroupBox(u("Origem/Empresa"), this);
        auto* lo = new QHBoxLayout(origem);
        optOrigem[0] = new QRadioButton(u("Interna"), origem);
        optOrigem[0]->setObjectName("optOrigem(0)");
        optOrigem[1] = new QRadioButton(u("Outra"), origem);
        optOrigem[1]->setObjectName("optOrigem(1)");
        lo->addWidget(optOrigem[0]);
        lo->addWidget(optOrigem[1]);
        cima->addWidget(origem, linha++, 0, 1, 2);
        const CamposMontados p = MontaCampos(
            this, cima, linha,
            {{.nome = "txtTipoEmpresaInicial", .rotulo = "Tipo", .largura = 1, .dica = "Informe o Tipo C-Cliente, F-Fornecedor, T-Transportadora ou R-Representante. ", .tipo = TipoCampo::Combo},
             {.nome = "txtCódigoEmpresaInicial", .rotulo = nullptr, .largura = 5, .dica = "Informe o Código da Empresa. F2 - Consulta Empresas.", .coluna = 2}});
        txtTipoEmpresaInicial = p.lista("txtTipoEmpresaInicial");
        txtTipoEmpresaInicial->addItems({"C", "F", "T", "R"});
        // Adding items to an empty combo selects the first one, so the text is emptied to keep "C"
        // from looking like a choice the user made.
        txtTipoEmpresaInicial->setEditText(QString());
        txtCodigoEmpresaInicial = p.texto("txtCódigoEmpresaInicial");
        lblNomeEmpresa = CriaRotulo(this, "lblNomeEmpresa");
        cima->addWidget(lblNomeEmpresa, p.linha - 1, 3);
        linha = p.linha;
        const CamposMontados un = MontaCampos(
            this, cima, linha,
            {{.nome = "txtUnidade", .rotulo = "Unidade", .largura = 8, .dica = "Informe o Código da Unidade. F2 - Consulta Unidades"},
             {.nome = "txtDescriçãoUnidade", .rotulo = nullptr, .largura = 50, .tipo = TipoCampo::Leitura, .coluna = 2, .colunas = 2},
             {.nome = "txtCentroCusto", .rotulo = "Centro Contábil", .largura = 10, .dica = "Código do Centro Contábil da Aplicação. F2 - Consulta Centro Contábil"}});
        Liga(un, &txtUnidade, "txtUnidade", &txtDescricaoUnidade, "txtDescriçãoUnidade",
             &txtCentroCusto, "txtCentroCusto");
        lblDescCentro = CriaRotulo(this, "lblDescCentro");
        cima->addWidget(lblDescCentro, un.linha - 1, 2, 1, 2);
        linha = un.linha;
        auto* perm = new QGroupBox(u("Permissões de Uso"), this);
        auto* lp = new QGridLayout(perm);
        // The order payable, receivable, accounting, budget, fixed assets is shared by index.
        // consisteUnidade, mostraUnidade and columns 2 to 6 of the unit grid rely on it, so a box
        // moved here must be moved there as well.
        const char* nomes[5] = {"chkAplCpg", "chkAplCrb", "chkAplCtb", "chkAplOrc", "chkAplAtv"};
        const char* textos[5] = {"Permite registro no Contas a Pagar", "Permite registro no Contas a Receber",
                                 "Permite registro na Contabilidade", "Permite registro de Orçamento",
                                 "Permite registro no Ativo Fixo"};
        for (int i = 0; i < 5; ++i) {
            chk[i] = new QCheckBox(u(textos[i]), perm);
            chk[i]->setObjectName(nomes[i]);
            // Three boxes to a row: i = 2 falls on row 0, column 2, and i = 4 on row 1, column 1.
            lp->addWidget(chk[i], i / 3, i % 3);
        }
        cima->addWidget(perm, linha++, 0, 1, 4);

        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, 1, 0, 1, 2);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir uma nova Aplicação no cadastro",
                    .dicaAlterar = "Alterar os dados de uma Aplicação no cadastro",
                    .dicaExcluir = "Excluir os dados de uma Aplicação do cadastro",
                    .navegacao = true,
                    .porLinha = 7});
        const int fim = 2;
        cmdLog = CriaBotao(this, "cmdLog", "&Reg. de Alteração", "Consulta histórico de alterações da Aplicação.");
        auto* botoesU = new QHBoxLayout;
        cmdIncluirU = CriaBotao(this, "cmdIncluirU", "&Incluir", "Incluir informações da Aplicação para a Unidade");
        cmdExcluirU = CriaBotao(this, "cmdExcluirU", "&Excluir", "Excluir informações da Aplicação para a Unidade");
        cmdAlterarU = CriaBotao(this, "cmdAlterarU", "&Alterar", "Alterar informações da Aplicação para a Unidade");
        botoesU->addWidget(cmdLog);
        botoesU->addStretch();
        for (QPushButton* b : {cmdIncluirU, cmdExcluirU, cmdAlterarU}) botoesU->addWidget(b);
        lay->addLayout(botoesU, fim, 0, 1, 2);
        grdconsultaT = new FlexGrid(this);
        grdconsultaT->setObjectName("grdconsultaT");
        grdconsulta = new FlexGrid(this);
        grdconsulta->setObjectName("grdconsulta");
        auto* titulo = new QLabel(u("Aplicações em aberto"), this);
        lay->addWidget(titulo, fim + 1, 0);
        lay->addWidget(grdconsultaT, fim + 2, 0);
        lay->addWidget(grdconsulta, fim + 2, 1);
        // Only the code is taken from a clicked row. The remaining fields come from the database
        // when verificaCodigo reads the record, so an old grid row can't put outdated values into
        // them.
        defineGradeCampos(grdconsultaT, {{.coluna = 0, .controle = txtAplicacao}});
        // The unit grid maps its whole row: column 0 to the unit, column 1 to the centre, and
        // columns 2 to 6 to the five boxes as marks.
        QList<CampoGrade> unidade{{.coluna = 0, .controle = txtUnidade}, {.coluna = 1, .controle = txtCentroCusto}};
        for (int i = 0; i < 5; ++i) unidade.append({.coluna = 2 + i, .controle = chk[i], .como = Celula::Marca});
        defineGradeCampos(grdconsulta, unidade);
        for (FlexGrid* g : {grdconsultaT, grdconsulta}) g->setMinimumHeight(120);
        setDica(grdconsultaT, u(DicaGrades));
        setDica(grdconsulta, u(DicaGrades));
        criaComentario(lay, fim + 3, 2);
        // Previous and next are replaced by navegaAplicacao; true asks for the code before the
        // current one, false for the one after it.
        navegacaoPropria([this] { navegaAplicacao(true); }, [this] { navegaAplicacao(false); });

        // The unit buttons start disabled, as it is verificaUnidade that finds out whether the
        // typed unit calls for an insert or for an alteration or exclusion.
        for (QPushButton* b : {cmdIncluirU, cmdExcluirU, cmdAlterarU}) b->setEnabled(false);
        try {
            db::Params p;
            db::Recordset rs =
                banco().snapshot(ListaPorTexto("SELECT ASTAP_CODIGO FROM GRLASTAP", "ASTAP_CODIGO", p), p);
            for (; !rs.eof(); rs.moveNext()) txtStatus->addItem(rs["ASTAP_CODIGO"].toString());
        } catch (const std::exception& e) {
            // A failed read does not stop the constructor. The list just lacks the codes that
            // weren't read, and verificaStatus queries the table itself, so a typed status can
            // still be accepted.
            FalhaLeitura(e);
        }
        txtStatus->setEditText(QString());
        lblEncerramento->setVisible(comEncerramento_);
        txtEncerramento->setVisible(comEncerramento_);

        // The checks run here on Enter are the same ones valida() runs before a save. Inside them
        // validando() tells the two uses apart: on Enter a check may load or clear fields, during
        // a validation it must keep what was typed.
        aoEnter(txtAplicacao, [this] { return verificaCodigo(); });
        aoEnter(txtDescricao, [this] { return verificaDescricao(); });
        aoEnter(txtAbreviacao, [this] { avanca(txtStatus); return true; });
        aoEnter(txtStatus, [this] { return verificaStatus(); });
        // activated is emitted for a choice made by the user and not for setEditText, so showing a
        // record does not start this check.
        connect(txtStatus, qOverload<int>(&QComboBox::activated), this, [this](int) { verificaStatus(); });
        aoEnter(txtInicio, [this] { return verificaInicio(); });
        aoEnter(txtEncerramento, [this] { return verificaEncerramento(); });
        for (QRadioButton* o : optOrigem) {
            aoEnter(o, [this] { escolheOrigem(); return true; });
            // clicked is used because setChecked does not emit it. mostraLinha and limpa can then
            // set the buttons without escolheOrigem filling in the company or moving the focus.
            connect(o, &QRadioButton::clicked, this, [this] { escolheOrigem(); });
        }
        aoEnter(txtTipoEmpresaInicial, [this] { return verificaTipo(); });
        aoEnter(txtCodigoEmpresaInicial, [this] { return verificaParte(); });
        aoEnter(txtUnidade, [this] { return verificaUnidade(); });
        aoEnter(txtCentroCusto, [this] { return verificaCentro(); });
        TiraAspasAoSair({txtDescricao, txtAbreviacao});

        aoF2(txtAplicacao, [this] { AbrePicker(txtAplicacao, "frmGridAplicação", u("Selecione uma Aplicação")); });
        aoF2(txtCodigoEmpresaInicial, [this] { AbrePicker(txtCodigoEmpresaInicial, "frmBuscaCFT"); });
        aoF2(txtInicio, [this] { EscolheData(txtInicio); });
        aoF2(txtEncerramento, [this] { EscolheData(txtEncerramento); });
        // The list is built when F2 is pressed, not when the form opens, so it follows the company
        // of that moment.
        aoF2(txtUnidade, [this] {
            db::Params p;
            AbrePicker(txtUnidade, "frmGridAll", "Selecione uma Unidade", ui::ListaUnidades(empresa(), p), p);
        });
        aoF2(txtCentroCusto, [this] {
            db::Params p;
            // Centres belong to a unit, so the list depends on the unit typed so far, padded to
            // eight as verificaCentro does in its own query.
            AbrePicker(txtCentroCusto, "frmGridAll", u("Selecione um Centro Contábil"),
                       ui::ListaCentros(empresa(), AjustaLargura(txtUnidade->text(), 8), p), p);
        });
        connect(cmdIncluirU, &QPushButton::clicked, this, [this] { gravaUnidade(true); });
        connect(cmdAlterarU, &QPushButton::clicked, this, [this] { gravaUnidade(false); });
        connect(cmdExcluirU, &QPushButton::clicked, this, [this] { excluiUnidade(); });
        connect(cmdLog, &QPushButton::clicked, this, [this] { abreLog(); });
        // One turn for both grids.
        static const QList<ColunaOrdem> ordemAplicacoes = OrdemGrade::ComGemeas(11, 2, 5, 9);
        LigaGrade(grdconsultaT, this, [this](int c) { ordem_.ordena(*grdconsultaT, c, ordemAplicacoes); }, {});
        LigaGrade(grdconsultaT, this, {}, [this](int r) {
            // The code is looked up only if the click really filled the field and the field is
            // open for input; otherwise the click changes nothing more.
            if (mostraLinhaGrade(r, grdconsultaT) && txtAplicacao->isEnabled()) verificaCodigo();
        });
        LigaGrade(
            grdconsulta, this,
            [this](int c) { ordem_.ordena(*grdconsulta, c, OrdemGrade::Textos(grdconsulta->cols())); },
            [this](int r) { escolheUnidadeGrade(r); });
        // Coming back to the code field starts a new lookup: the open applications are read again
        // and the record buttons go off until verificaCodigo has run. It also undoes the red label
        // that verificaCodigo sets. Methods that end with txtAplicacao->setFocus() count on this
        // refresh.
        AoEntrar(this, txtAplicacao, [this] {
            carregaAbertas();
            desabilitaRegistro();
            DefineCorTexto(lblAplicacao, palette().color(QPalette::ButtonText));
        });
        // The same idea for the unit: the grid is reloaded and the three buttons stay off until
        // verificaUnidade has looked the unit up. This keeps a button enabled for one unit from
        // acting on another typed afterwards.
        AoEntrar(this, txtUnidade, [this] {
            carregaUnidades();
            for (QPushButton* b : {cmdIncluirU, cmdAlterarU, cmdExcluirU}) b->setEnabled(false);
        });
        DesabilitaBotoesCadastro(this);
    }

    // --- the application's fields ---

    bool verificaCodigo() {
        if (txtAplicacao->text().trimmed().isEmpty()) {
            lblSituacao->clear();
            return Aviso(u("Aplicação inválida, não pode ser brancos."), txtAplicacao);
        }
        // The key is brought to 15 characters and written back to the field, so the lookup,
        // chave() and later statements compare the same text.
        txtAplicacao->setText(AjustaLargura(SemAspas(txtAplicacao->text()), 15));
        const std::optional<bool> lida =
            leChave("SELECT * FROM GRLAAPLC WHERE AAPLC_CODIGO = ? ORDER BY AAPLC_CODIGO", {txtAplicacao->text()});
        // Three outcomes: no value means the read failed and the check ends here, false means the
        // code is not recorded yet, and true means it exists.
        if (!lida) return false;
        if (!*lida) {
            lblSituacao->clear();
            // For a new code the "before" values of the application shown earlier must go, or the
            // new one would be compared with them. During a validation they stay, because the save
            // still needs them.
            if (!validando()) {
                dataReferencia_.clear();
                centroCarregado_.clear();
                tipoAntes_.clear();
                codigoAntes_.clear();
                encerramentoAntes_.clear();
                inicioAntes_.clear();
                statusAntes_.clear();
            }
            txtInicio->setEnabled(true);
            // Today's date on the database server is offered as the start, but a date already
            // typed is respected. This matters because valida() calls this method again just
            // before the insert.
            if (DigitosCampo(txtInicio).isEmpty()) txtInicio->setText(DataDigitos(HojeServidor()));
            if (comEncerramento_) {
                // An application can't be born closed. The field is emptied and locked here, and
                // the INSERT in escreve writes a zero date and 'N' regardless of it.
                txtEncerramento->clear();
                txtEncerramento->setEnabled(false);
            }
        } else {
            if (comEncerramento_) txtEncerramento->setEnabled(true);
            // escreve looks at this enabled state to decide whether the start date enters the
            // UPDATE, so locking the field also protects the stored value.
            txtInicio->setEnabled(comEncerramento_);
        }
        DefineCorTexto(lblAplicacao, Qt::red);
        avanca(txtDescricao);
        return true;
    }

    bool verificaDescricao() {
        if (txtDescricao->text().trimmed().isEmpty())
            return Aviso(u("Descrição inválida, não pode estar em branco"), txtDescricao);
        avanca(txtAbreviacao);
        return true;
    }

    bool verificaStatus() {
        // The combo accepts typed text, so the status is checked against GRLASTAP and not against
        // the list loaded when the form opened. A status added since then is accepted, and one
        // removed is refused.
        const QString s = SemAspas(txtStatus->currentText());
        try {
            db::Recordset rs = banco().snapshot(
                "SELECT ASTAP_CODIGO, ASTAP_DESCRICAO FROM GRLASTAP WHERE ASTAP_CODIGO = ? ORDER BY ASTAP_CODIGO", {s});
            if (rs.eof()) return Aviso(u("Status inválido, verifique e corrija."), txtStatus);
            lblDescStatus->setText(SemBrancosFinais(rs["ASTAP_DESCRICAO"].toString()));
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        // The focus skips the start date when verificaCodigo has locked it.
        avanca(txtInicio->isEnabled() ? static_cast<QWidget*>(txtInicio) : optOrigem[0]);
        return true;
    }

    // A typed date as "DDMMYYYY"; empty when nothing is typed; nullopt when invalid.
    std::optional<QString> dataDe(QLineEdit* campo) {
        const QString d = DigitosCampo(campo);
        if (d.isEmpty()) return QString();
        const QDate data = LeDataDigitada(d);
        if (!data.isValid()) return std::nullopt;
        // The accepted date is written back in its full form. escreve takes the digits straight
        // from the field and ParaGravar cuts them by position, so a date left in another shape
        // would be stored wrongly.
        campo->setText(DataDigitos(data));
        return DataDigitos(data);
    }

    bool verificaInicio() {
        // Only an invalid date is refused. An empty one is a valid result of dataDe and passes, to
        // be stored as zeros.
        if (!dataDe(txtInicio)) return Aviso(u("Data Inválida. Verifique e corrija."), txtInicio);
        avanca(optOrigem[0]);
        return true;
    }

    bool verificaEncerramento() {
        const std::optional<QString> d = dataDe(txtEncerramento);
        if (!d) return Aviso(u("Data Inválida. Verifique e corrija."), txtEncerramento);
        // An empty closing date is accepted without comparison, which is how a closed application
        // is reopened.
        if (!d->isEmpty()) {
            const QDate ref = LeDataDigitada(dataReferencia_);
            // The closing date may equal the reference date but not precede it: with a reference
            // of 10/03/2024, 09/03/2024 is refused and 10/03/2024 passes. Without a valid
            // reference there is nothing to compare.
            if (ref.isValid() && ref > LeDataDigitada(*d))
                return Aviso(u("Data de Encerramento incompatível com as datas de cadastro e início da Aplicação"),
                             txtEncerramento);
        }
        if (!validando()) FocaPrimeiroHabilitado({cmdAlterar, cmdFim});
        return true;
    }

    void escolheOrigem() {
        // Choosing "Interna" proposes the company's own type and code when either field is blank,
        // and then replaces both, so that half of one pair is not joined to half of another. A
        // complete pair is left alone, and "Outra" fills nothing.
        if (optOrigem[0]->isChecked() &&
            (txtTipoEmpresaInicial->currentText().trimmed().isEmpty() || txtCodigoEmpresaInicial->text().trimmed().isEmpty())) {
            txtTipoEmpresaInicial->setEditText(sessao().EmpresaTipoCFT);
            txtCodigoEmpresaInicial->setText(sessao().EmpresaCodigoCFT);
        }
        txtTipoEmpresaInicial->setFocus();
    }

    bool verificaTipo() {
        const QString t = txtTipoEmpresaInicial->currentText();
        if (t.trimmed().isEmpty())
            return Aviso(u("Tipo da Empresa inválido, não pode estar em branco"), txtTipoEmpresaInicial);
        // The comparison is exact, so "C " with a trailing space or a lower-case "c" is refused.
        if (t != "C" && t != "F" && t != "T" && t != "R")
            return Aviso(u("Tipo da Empresa inválido, deve ser C-Cliente, F-Fornecedor, T-Transportadora ou "
                           "R-Representante "),
                         txtTipoEmpresaInicial);
        if (!Mostrado(PermiteTipoEmpresa(usuario(), t))) {
            // The refusal blocks the save, the focus still moves on.
            msgBox(u("Não possui permissão para efetuar operações para este tipo de empresa"), MsgButtons::Ok,
                   MsgIcon::Exclamation);
            avanca(txtCodigoEmpresaInicial);
            return false;
        }
        avanca(txtCodigoEmpresaInicial);
        return true;
    }

    bool verificaParte() {
        lblNomeEmpresa->clear();
        const QString texto = SemAspas(txtCodigoEmpresaInicial->text()).trimmed();
        // The length is tested before the conversion, so toInt gets at most five digits and can't
        // overflow. An empty text ends up as 0 and is refused by the lower limit.
        bool ok = SoNumeros(texto) && texto.size() <= 5;
        const int n = ok ? texto.toInt() : 0;
        if (!ok || n < 1 || n > 99999)
            return Aviso(u("Código inválido, deve ser numérico e entre 1 e 99999, inclusive."), txtCodigoEmpresaInicial);
        const QString tipo = SemAspas(txtTipoEmpresaInicial->currentText()).left(1);
        // The code is kept with leading zeros: "42" becomes "00042". The padded code and the
        // one-letter type go back to the fields because escreve saves what the fields contain.
        const QString codigo = ZerosEsquerda(texto, 5);
        txtTipoEmpresaInicial->setEditText(tipo);
        txtCodigoEmpresaInicial->setText(codigo);
        if (!ConferePessoa(tipo, codigo, txtCodigoEmpresaInicial, lblNomeEmpresa)) return false;
        avanca(txtUnidade);
        return true;
    }

    // --- the unit row ---

    bool verificaUnidade() {
        txtDescricaoUnidade->clear();
        if (txtUnidade->text().trimmed().isEmpty())
            return Aviso(u("Unidade inválida. Não pode estar em branco"), txtUnidade);
        // The unit is part of the GRLAAPDT key and is compared in its eight-character form, so it
        // is padded before the lookups below.
        txtUnidade->setText(AjustaLargura(SemAspas(txtUnidade->text()), 8));
        const Resposta existe = Mostrado(ExisteUnidade(empresa(), txtUnidade->text()));
        // A failed query is kept apart from a plain "no": the user must not be told that the unit
        // is unregistered when the database simply didn't answer.
        if (existe == Resposta::Falha) return false;
        if (existe == Resposta::Nao) return Aviso(u("Unidade não cadastrada. Verifique e corrija"), txtUnidade);
        // The description is for display only; failing to get it does not refuse the unit.
        if (const Descricao d = Mostrado(ObtemDescricaoUnidade(empresa(), txtUnidade->text(), "E")))
            txtDescricaoUnidade->setText(SemBrancosFinais(*d));
        try {
            db::Recordset rs = banco().snapshot(
                "SELECT * FROM GRLAAPDT WHERE AAPDT_EMPRESA = ? AND AAPDT_UNIDADE = ? AND AAPDT_APLICACAO = ?",
                {empresa(), txtUnidade->text(), AjustaLargura(SemAspas(txtAplicacao->text()), 15)});
            if (!rs.eof()) {
                // On Enter the stored row replaces the fields. During a validation it must not, or
                // the centre and the boxes just edited would be overwritten right before being
                // saved.
                if (!validando()) mostraUnidade(rs);
                cmdIncluirU->setEnabled(false);
                cmdAlterarU->setEnabled(true);
                cmdExcluirU->setEnabled(true);
            } else {
                if (!validando()) {
                    txtCentroCusto->clear();
                    centroCarregado_.clear();
                    for (QCheckBox* c : chk) c->setChecked(false);
                }
                // Follows the application's own alter button, so a unit can't be added on its own
                // to an application that is still being typed. The first unit of a new application
                // is written by escreve, together with the application.
                cmdIncluirU->setEnabled(cmdAlterar->isEnabled());
                cmdAlterarU->setEnabled(false);
                cmdExcluirU->setEnabled(false);
            }
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        avanca(txtCentroCusto);
        return true;
    }

    bool verificaCentro() {
        lblDescCentro->clear();
        if (txtCentroCusto->text().trimmed().isEmpty())
            return Aviso(u("Centro Contábil inválido. Verifique e corrija."), txtCentroCusto);
        txtCentroCusto->setText(AjustaLargura(SemAspas(txtCentroCusto->text()), 10));
        try {
            // A centre is looked up under company and unit, so the same code may be valid for one
            // unit and refused for another. For this reason the unit has to be checked before the
            // centre.
            db::Recordset rs = banco().snapshot(
                "SELECT Descricao FROM CENTRODECUSTO WHERE CodigoEmp = ? AND CodigoUnidade = ? AND CodigoCENTRO = ?",
                {empresa(), AjustaLargura(txtUnidade->text(), 8), txtCentroCusto->text()});
            if (rs.eof())
                return Aviso(u("Centro Contábil não cadastrado para Unidade informada. Verifique e corrija."),
                             txtCentroCusto);
            lblDescCentro->setText(SemBrancosFinais(rs["Descricao"].toString()));
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        // After Enter the focus goes to the first button that applies: include for a new
        // application, then the unit buttons. During a validation it stays out of the way.
        if (!validando()) FocaPrimeiroHabilitado({cmdIncluir, cmdIncluirU, cmdAlterarU, cmdFim});
        return true;
    }

    // The whole unit row; on success the five flags are captured.
    bool consisteUnidade() {
        // While this object lives validando() is true, so verificaUnidade checks the typed row
        // without loading the stored one over it.
        EmValidacao silencio(this);
        if (!verificaUnidade() || !verificaCentro()) return false;
        auto f = [&](int i) { return chk[i]->isChecked() ? QString("S") : QString("N"); };
        // Filled by position, in the order of the boxes: payable, receivable, accounting, budget,
        // fixed assets. Changing either order alone would store permissions under the wrong
        // module.
        flags_ = {f(0), f(1), f(2), f(3), f(4)};
        return true;
    }

    void mostraUnidade(const db::Recordset& rs) {
        // The column is written with 15 characters and the field holds 10. Taking the first ten
        // gives the same width verificaCentro produces, so an untouched centre compares equal in
        // gravaUnidade and no false change is logged.
        txtCentroCusto->setText(rs["AAPDT_CENTRO"].toString().left(10));
        centroCarregado_ = txtCentroCusto->text();
        const char* colunas[5] = {"AAPDT_PERMITE_CPG", "AAPDT_PERMITE_CRB", "AAPDT_PERMITE_CTB", "AAPDT_PERMITE_ORC",
                                  "AAPDT_PERMITE_ATV"};
        // Just "S" ticks a box; "N", blank or another value leaves it clear.
        for (int i = 0; i < 5; ++i) chk[i]->setChecked(rs[colunas[i]].toString() == "S");
    }

    // The application's units in the reader's order: the grid, and the first
    // one shown with the application.
    db::Recordset leUnidades(const QString& aplicacao) {
        // The application must come padded to 15, as both callers pass it. The two values follow
        // the order of the placeholders.
        db::Params p{empresa(), aplicacao};
        return banco().snapshot(
            ListaPorTexto("SELECT * FROM GRLAAPDT WHERE AAPDT_EMPRESA = ? AND AAPDT_APLICACAO = ?", "AAPDT_UNIDADE", p), p);
    }

    void carregaPrimeiraUnidade() {
        try {
            db::Recordset rs = leUnidades(AjustaLargura(txtAplicacao->text(), 15));
            // An application without units in this company is a normal case: the unit fields are
            // emptied so that nothing of the application shown before remains.
            if (rs.eof()) {
                txtUnidade->clear();
                txtCentroCusto->clear();
                centroCarregado_.clear();
                for (QCheckBox* c : chk) c->setChecked(false);
                return;
            }
            txtUnidade->setText(rs["AAPDT_UNIDADE"].toString());
            mostraUnidade(rs);
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return;
        }
        {
            // The row is already on the screen; the checks are repeated in validation mode to get
            // the unit and centre descriptions and the state of the unit buttons without reading
            // the fields in again.
            EmValidacao silencio(this);
            if (verificaUnidade()) verificaCentro();
        }
        carregaUnidades();
    }

    // Insert or alter the unit row: each with its own transaction; the
    // alteration logs a changed centre with it.
    void gravaUnidade(bool inclui) {
        DesabilitaBotoesNavegacao(this, "S");
        // Must come first: besides checking the row, it captures flags_, from which both the
        // insert and the update take the permissions.
        const bool ok = consisteUnidade();
        if (ok) {
            for (QPushButton* b : {cmdIncluirU, cmdAlterarU, cmdExcluirU}) b->setEnabled(false);
            Ampulheta ocupado;
            const QString apl = AjustaLargura(txtAplicacao->text(), 15);
            const QString uni = AjustaLargura(txtUnidade->text(), 8);
            const QString centro = AjustaLargura(txtCentroCusto->text(), 15);
            try {
                // Set when the UPDATE matches no row, which means that someone deleted the unit
                // row after it was shown. An insert leaves it false.
                bool removida = false;
                {
                    db::Transaction t(banco());
                    if (inclui) {
                        insereUnidade(apl, uni, centro);
                    } else {
                        removida = banco().execute(
                                       "UPDATE GRLAAPDT SET AAPDT_CENTRO = ?, AAPDT_PERMITE_CPG = ?, AAPDT_PERMITE_CRB = ?, "
                                       "AAPDT_PERMITE_CTB = ?, AAPDT_PERMITE_ORC = ?, AAPDT_PERMITE_ATV = ? "
                                       "WHERE AAPDT_EMPRESA = ? AND AAPDT_UNIDADE = ? AND AAPDT_APLICACAO = ?",
                                       {centro, flags_.pagar, flags_.receber, flags_.contabilidade, flags_.orcamento,
                                        flags_.ativo, empresa(), uni, apl}) == 0;
                        // The centre is logged only if it differs from the one last loaded or
                        // saved, and inside the same transaction, so the change and its log line
                        // are kept or lost together.
                        if (!removida && txtCentroCusto->text() != centroCarregado_)
                            GravaLogContrato(banco(), empresa(), apl,
                                             LinhaLogCentro(centroCarregado_, txtCentroCusto->text()),
                                             ObtemDataHoraServidor(), usuario());
                    }
                    // With no row updated there is nothing to keep and the transaction ends
                    // without a commit. The message waits until after this block, so no
                    // transaction stays open while the user reads it.
                    if (!removida) t.commit();
                }
                if (removida)
                    msgBox(u("Registro alterado por outro usuário. A unidade não tem mais esta Aplicação."),
                           MsgButtons::Ok, MsgIcon::Exclamation);
                else if (!inclui)
                    centroCarregado_ = txtCentroCusto->text();
                carregaUnidades();
            } catch (const std::exception& e) {
                if (FalhaGravacao(e)) return;
            }
        }
        HabilitaBotoesNavegacao(this, "S");
        txtUnidade->setFocus();
    }

    // Opens no transaction, because its callers differ: gravaUnidade wraps it in its own, and
    // escreve calls it as part of including an application. flags_ must have been captured by
    // consisteUnidade beforehand. The permissions without a box on this form start as 'N'.
    void insereUnidade(const QString& apl, const QString& uni, const QString& centro) {
        banco().execute(
            "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_TIPO, AAPDT_TOPICO, "
            "AAPDT_CENTRO, AAPDT_LIMITE_CONS, AAPDT_PERMITE_TRN, AAPDT_PERMITE_OC, AAPDT_PERMITE_OP, "
            "AAPDT_PERMITE_MSV, AAPDT_PERMITE_RC, AAPDT_PERMITE_TS, AAPDT_PERMITE_SM, AAPDT_PERMITE_PED, "
            "AAPDT_PERMITE_NFF, AAPDT_PERMITE_CST, AAPDT_PERMITE_ENT, AAPDT_PERMITE_VXI, AAPDT_PERMITE_CPG, "
            "AAPDT_PERMITE_CRB, AAPDT_PERMITE_CTB, AAPDT_PERMITE_ORC, AAPDT_PERMITE_ATV) "
            "VALUES (?, ?, ?, ' ', '   ', ?, ' ', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', "
            "?, ?, ?, ?, ?)",
            {empresa(), uni, apl, centro, flags_.pagar, flags_.receber, flags_.contabilidade, flags_.orcamento,
             flags_.ativo});
    }

    void excluiUnidade() {
        DesabilitaBotoesNavegacao(this, "S");
        for (QPushButton* b : {cmdIncluirU, cmdAlterarU, cmdExcluirU}) b->setEnabled(false);
        {
            // Held in an optional so that it can be ended before a message is shown, not just at
            // the end of the block.
            std::optional<Ampulheta> ocupado(std::in_place);
            const QString apl = AjustaLargura(txtAplicacao->text(), 15);
            const QString uni = AjustaLargura(txtUnidade->text(), 8);
            try {
                const Descricao primeira = Mostrado(ObtemPrimeiraUnidade());
                if (!primeira) return;
                // One associated record is enough to refuse the exclusion; the count is tested
                // before the transaction is opened, so a refusal writes nothing.
                if (UsosUnidadeAplicacao(banco(), empresa(), uni, apl, AjustaLargura(*primeira, 8)) > 0) {
                    ocupado.reset();
                    msgBox(u("Informação da Aplicação para a Unidade não pode ser excluída, há registros associados a ela"),
                           MsgButtons::Ok, MsgIcon::Exclamation);
                } else {
                    db::Transaction t(banco());
                    banco().execute("DELETE FROM GRLAAPDT WHERE AAPDT_EMPRESA = ? AND AAPDT_UNIDADE = ? AND "
                                    "AAPDT_APLICACAO = ?",
                                    {empresa(), uni, apl});
                    t.commit();
                }
            } catch (const std::exception& e) {
                ocupado.reset();
                if (FalhaGravacao(e)) return;
            }
        }
        HabilitaBotoesNavegacao(this, "S");
        // Entering the unit field reloads the grid, which is how the deleted row disappears from
        // it.
        txtUnidade->setFocus();
    }

    void escolheUnidadeGrade(int r) {
        // The order of the conditions matters: the click must fill the fields, the unit must be
        // open for input and pass its check, and only then is the centre checked, as it depends on
        // the unit.
        if (mostraLinhaGrade(r, grdconsulta) && txtUnidade->isEnabled() && verificaUnidade()) verificaCentro();
    }

    // --- grids ---

    // Fills a grid from rows of texts: each column as wide as its widest text.
    void preencheGrade(FlexGrid* g, const QStringList& titulos, const QList<int>& alinhamentos,
                       const QList<QStringList>& linhas, int colunas) {
        // The grid is hidden and disabled while it is filled, so half-built rows are neither seen
        // nor clicked.
        g->setEnabled(false);
        g->setVisible(false);
        g->setCols(colunas);
        // One heading row plus at least one data row: three records give 4 rows and none gives 2.
        // Row 1 therefore exists even for an empty list, and setRow(1) below is valid.
        g->setRows(1 + std::max<qsizetype>(1, linhas.size()));
        g->setFixedRows(1);
        g->setFixedCols(0);
        for (int c = 0; c < colunas; ++c) {
            g->setTextMatrix(0, c, titulos.value(c));
            int largura = titulos.value(c).isEmpty() ? 0 : LarguraTextoCelula(this, titulos.value(c));
            for (int r = 0; r < linhas.size(); ++r) {
                g->setTextMatrix(r + 1, c, linhas[r].value(c));
                if (c < alinhamentos.size()) largura = std::max(largura, LarguraTextoCelula(this, linhas[r].value(c)));
            }
            // A column without an alignment is a hidden one: it gets its text but width 0. With 15
            // columns and 11 alignments, columns 11 to 14 carry data for sorting without being
            // seen.
            g->setColWidth(c, c < alinhamentos.size() ? largura : 0);
            if (c < alinhamentos.size()) g->setColAlignment(c, alinhamentos[c]);
        }
        // The spare row of an empty list is blanked, since it may still show a record from the
        // previous filling.
        if (linhas.isEmpty())
            for (int c = 0; c < colunas; ++c) g->setTextMatrix(1, c, QString());
        g->setRow(1);
        g->setCol(0);
        g->setEnabled(true);
        g->setVisible(true);
    }

    void carregaAbertas() {
        Ampulheta ocupado;
        QList<QStringList> linhas;
        try {
            db::Params p;
            // The join leaves out an application whose company is missing from SUPAEMPR, and "<>
            // 'S'" also leaves out a null. The newest start comes first; as the dates are
            // "YYYYMMDD" text, their text order is their date order and zero dates come last.
            db::Recordset rs = banco().snapshot(
                "SELECT AAPLC_CODIGO AS CODIGO, AAPLC_DESCRICAO AS DESCRICAO, AAPLC_DATA_CAD AS DATA_CAD, "
                "AAPLC_DATA_INI AS DATA_INI, AAPLC_DATA_ATU AS DATA_ATU, AAPLC_DATA_ENC AS DATA_ENC, "
                "AAPLC_MATR_ENC AS MATR_ENC, AAPLC_STATUS AS STATUS, AAPLC_TIPO_EMPR AS TIPO_EMPR, "
                "AAPLC_COD_EMPR AS COD_EMPR, AEMPR_RAZAO_SOCIAL AS RAZAO_SOCIAL FROM GRLAAPLC, SUPAEMPR "
                "WHERE AAPLC_TIPO_EMPR = AEMPR_TIPO AND AAPLC_COD_EMPR = AEMPR_CODIGO AND AAPLC_ENCERRADA <> 'S' "
                "ORDER BY AAPLC_DATA_INI DESC, " +
                    OrdemSql("AAPLC_CODIGO", p),
                p);
            for (; !rs.eof(); rs.moveNext()) {
                auto t = [&](const char* c) { return rs[c].toString(); };
                // The four dates enter twice: with slashes for reading in columns 2 to 5, and as
                // stored in columns 11 to 14 for sorting.
                linhas.append({t("CODIGO"), SemBrancosFinais(t("DESCRICAO")), Barras(t("DATA_CAD")),
                               Barras(t("DATA_INI")), Barras(t("DATA_ATU")), Barras(t("DATA_ENC")),
                               SemBrancosFinais(t("MATR_ENC")), t("STATUS"), t("TIPO_EMPR"), t("COD_EMPR"),
                               SemBrancosFinais(t("RAZAO_SOCIAL")), t("DATA_CAD"), t("DATA_INI"), t("DATA_ATU"),
                               t("DATA_ENC")});
            }
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return;
        }
        preencheGrade(grdconsultaT,
                      {u("Código"), u("Descrição"), "Cadastro", u("Início"), "Ult.Atual.", "Encerramento",
                       "Matr. Enc.", "Status", "Tipo", u("Código"), u("Razão Social")},
                      {1, 1, 4, 4, 4, 4, 1, 4, 4, 1, 1}, linhas, 15);
        // Closing date and who closed it are hidden, since the query returns open applications. It
        // has to be done after preencheGrade, which sets the widths of these columns from their
        // texts.
        grdconsultaT->setColWidth(5, 0);
        grdconsultaT->setColWidth(6, 0);
    }

    void carregaUnidades() {
        Ampulheta ocupado;
        QList<QStringList> linhas;
        try {
            // Uses the code in the field as it stands. After limpa that is 15 spaces, a code
            // verificaCodigo refuses, so the grid comes out empty.
            db::Recordset rs = leUnidades(AjustaLargura(SemAspas(txtAplicacao->text()), 15));
            for (; !rs.eof(); rs.moveNext()) {
                auto t = [&](const char* c) { return rs[c].toString(); };
                linhas.append({t("AAPDT_UNIDADE"), SemBrancosFinais(t("AAPDT_CENTRO")), t("AAPDT_PERMITE_CPG"),
                               t("AAPDT_PERMITE_CRB"), t("AAPDT_PERMITE_CTB"), t("AAPDT_PERMITE_ORC"),
                               t("AAPDT_PERMITE_ATV")});
            }
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return;
        }
        preencheGrade(grdconsulta,
                      {"Unidade", u("Centro Contábil"), "Contas a Pagar", "Contas a Receber", "Contabilidade",
                       u("Orçamento"), "Ativo Fixo"},
                      {1, 1, 4, 4, 4, 4, 4}, linhas, 7);
    }

    void abreLog() {
        // The ten blanks select the log lines that carry no event. The company is not filtered but
        // returned as a column, because the application is shared and its history may come from
        // several companies.
        AbreLogAlteracoes(u("Log de Alterações na Aplicação"),
                          "SELECT CodigoEmp as Param, Datalog, Operacao, Original, Novo, CodigoMatricula FROM "
                          "LOGCONTRATO where Contrato = ? AND Evento = ?",
                          {txtAplicacao->text(), QString(10, ' ')}, true);
    }

protected:
    // The whole application before a save (and, for a new one, its first unit
    // row), then the question when modules that may not use it still do.
    bool valida() override {
        // The texts are stripped of quotes and padded before the checks, so what is checked is
        // exactly what escreve saves.
        txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 55));
        txtAbreviacao->setText(AjustaLargura(SemAspas(txtAbreviacao->text()), 20));
        // The code goes first, since its check sets which date fields are enabled, and the date
        // checks below depend on that. The first refusal ends the validation.
        if (!verificaCodigo() || !verificaDescricao() || !verificaStatus()) return false;
        if (!optOrigem[0]->isChecked() && !optOrigem[1]->isChecked())
            return Aviso(u("Favor classificar a Aplicação."), optOrigem[0]);
        if (!verificaTipo()) {
            // verificaTipo may have moved the focus on to the code when it refused for lack of
            // permission, so the focus is brought back to the field at fault.
            txtTipoEmpresaInicial->setFocus();
            return false;
        }
        if (!verificaParte()) return false;
        bool datas = true;
        // The call stands to the left of && so that it is made even when datas is already false.
        // With both dates wrong, both are reported in one attempt.
        if (txtInicio->isEnabled()) datas = verificaInicio() && datas;
        if (comEncerramento_) datas = verificaEncerramento() && datas;
        if (!datas) return false;
        // "I" for an internal application, "E" for another company's; mostraLinha reads "I" back
        // as the first button.
        origem_ = optOrigem[0]->isChecked() ? "I" : "E";
        // A new application needs a complete first unit row, because escreve inserts the two
        // together. This call also captures the flags for that insert.
        if (operacao() == Operacao::Inclusao && !consisteUnidade()) return false;
        const QString resumo =
            ResumoUsoAplicacao(banco(), txtAplicacao->text(), flags_, DataDigitos(HojeServidor()));
        // The summary is a question and not a refusal: with an empty one nothing is asked, and
        // "Yes" lets the save go on.
        if (!resumo.trimmed().isEmpty() &&
            msgBox(u("Atenção! ") + resumo + "Confirma?", MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!")) !=
                MsgResult::Yes)
            return false;
        return true;
    }

    db::Params chave() const override { return {AjustaLargura(txtAplicacao->text(), 15)}; }

    void desabilitaRegistro() {
        DesabilitaBotoesCadastro(this);
        for (QPushButton* b : {cmdIncluirU, cmdAlterarU, cmdExcluirU}) b->setEnabled(false);
    }

    void preparaGravacao(Operacao) override { desabilitaRegistro(); }

    void escreve(Operacao op) override {
        const QString apl = AjustaLargura(txtAplicacao->text(), 15);
        // Today goes through the same two conversions as a typed date, so the registration date is
        // stored in the same "YYYYMMDD" form.
        const QString hoje = ParaGravar(DataDigitos(HojeServidor()));
        const QString inicio = DigitosCampo(txtInicio);
        const QString encerramento = DigitosCampo(txtEncerramento);
        const QString status = txtStatus->currentText().left(1);
        const QString tipo = txtTipoEmpresaInicial->currentText();
        const QString codigo = txtCodigoEmpresaInicial->text();
        switch (op) {
        case Operacao::Inclusao:
            // Registration and last update both receive today. The closing columns start as zeros,
            // 15 blanks and 'N', which is the state written again when an application is reopened.
            banco().execute("INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_DESTINO, AAPLC_DATA_CAD, "
                            "AAPLC_DATA_INI, AAPLC_DATA_ATU, AAPLC_DATA_ENC, AAPLC_MATR_ENC, AAPLC_STATUS, "
                            "AAPLC_ENCERRADA, AAPLC_ORIGEM, AAPLC_TIPO_EMPR, AAPLC_COD_EMPR, AAPLC_END_ENTR, "
                            "AAPLC_END_COBR, AAPLC_ABREVIADA) VALUES (?, ?, '  ', ?, ?, ?, '00000000', ?, ?, 'N', ?, "
                            "?, ?, '00', '00', ?)",
                            {apl, txtDescricao->text(), hoje, ParaGravar(inicio), hoje, QString(15, ' '), status,
                             origem_, tipo, codigo, txtAbreviacao->text()});
            insereUnidade(apl, AjustaLargura(txtUnidade->text(), 8), AjustaLargura(txtCentroCusto->text(), 15));
            break;
        case Operacao::Alteracao: {
            // The statement grows with the fields that may change. Each column added to the text
            // needs its value added to v at the same step, because the placeholders are matched by
            // position.
            QString sql = "UPDATE GRLAAPLC SET AAPLC_DESCRICAO = ?, AAPLC_ABREVIADA = ?, AAPLC_STATUS = ?, "
                          "AAPLC_ORIGEM = ?";
            db::Params v{txtDescricao->text(), txtAbreviacao->text(), status, origem_};
            if (txtInicio->isEnabled()) {
                sql += ", AAPLC_DATA_INI = ?";
                v.emplace_back(ParaGravar(inicio));
            }
            // Who closed it is written only when it is closed or re-dated now.
            const bool fecha = comEncerramento_ && encerramentoAntes_.isEmpty() && !encerramento.isEmpty();
            // An emptied date reopens the application: from "31122024" to nothing, the columns
            // receive zeros, 15 blanks and "N". An unchanged date leaves them out of the UPDATE,
            // so the user who closed it is preserved.
            if (comEncerramento_ && encerramento != encerramentoAntes_) {
                sql += ", AAPLC_DATA_ENC = ?, AAPLC_MATR_ENC = ?, AAPLC_ENCERRADA = ?";
                v.emplace_back(ParaGravar(encerramento));
                v.emplace_back(encerramento.isEmpty() ? QString(15, ' ') : usuario());
                v.emplace_back(encerramento.isEmpty() ? "N" : "S");
            }
            sql += ", AAPLC_TIPO_EMPR = ?, AAPLC_COD_EMPR = ? WHERE AAPLC_CODIGO = ?";
            // The code goes last, as the WHERE clause closes the statement.
            v.insert(v.end(), {tipo, codigo, apl});
            banco().execute(sql, v);
            if (fecha) {
                // Closing also settles the application's events, for the current company alone:
                // first the rows of EVENTOEMCOB with a blank instalment are removed.
                banco().execute("DELETE FROM EVENTOEMCOB WHERE CodigoEmp = ? AND Aplicacao = ? AND PARCELA = '  '",
                                {empresa(), apl});
                // Must run before the next statement. It picks events with no CONCLUSAO, and the
                // next one fills CONCLUSAO in; in the opposite order no event would be left here
                // to lose its release.
                banco().execute("UPDATE CADEVENTOS SET LIBCOB = NULL, MatrLib = ? WHERE CodigoEmp = ? AND "
                                "Aplicacao = ? AND GERACAOCOB IS NULL AND CONCLUSAO IS NULL",
                                {QString(15, ' '), empresa(), apl});
                // Events still pending are concluded on the closing date typed by the user, not on
                // today's date, which goes to DataAtual.
                banco().execute("UPDATE CADEVENTOS SET CONCLUSAO = ?, MatrConc = ?, DataAtual = ?, "
                                "CodigoMatricula = ? WHERE CodigoEmp = ? AND Aplicacao = ? AND CONCLUSAO IS NULL",
                                {DataParaParametro(encerramento), usuario(), HojeServidor(), usuario(), empresa(),
                                 apl});
            }
            // Old and new values go in pairs to LinhasLogAplicacao, which returns the lines to be
            // logged. The old ones are those mostraLinha or the last save left in the form.
            AlteracaoAplicacao a;
            a.comEncerramento = comEncerramento_;
            a.encerramentoAntes = encerramentoAntes_;
            a.encerramento = encerramento;
            a.tipoAntes = tipoAntes_;
            a.codigoAntes = codigoAntes_;
            a.tipo = tipo;
            a.codigo = codigo;
            a.statusAntes = statusAntes_;
            a.status = status;
            a.inicioAntes = inicioAntes_;
            a.inicio = inicio;
            // Read once before the loop, so the lines of one alteration share the same date and
            // time.
            const QDateTime agora = ObtemDataHoraServidor();
            for (const LinhaLogContrato& l : LinhasLogAplicacao(a))
                GravaLogContrato(banco(), empresa(), apl, l, agora, usuario());
            break;
        }
        case Operacao::Exclusao: {
            const QString recusa = RecusaExclusaoAplicacao(banco(), apl);
            // A non-empty text is the reason for refusing: it is shown and neither table is
            // touched.
            if (!recusa.isEmpty()) {
                msgBox(recusa, MsgButtons::Ok, MsgIcon::Exclamation);
                return;
            }
            banco().execute("DELETE FROM GRLAAPLC WHERE AAPLC_CODIGO = ?", {apl});
            // No company in the condition: the application is shared, so its unit rows go for
            // every company, not just the current one.
            banco().execute("DELETE FROM GRLAAPDT WHERE AAPDT_APLICACAO = ?", {apl});
            break;
        }
        }
    }

    void aposGravar(Operacao op, bool gravou) override {
        if (gravou && op == Operacao::Alteracao) {
            // What is stored now is what the next alteration compares with.
            statusAntes_ = txtStatus->currentText().left(1);
            tipoAntes_ = txtTipoEmpresaInicial->currentText();
            codigoAntes_ = txtCodigoEmpresaInicial->text();
            // Same conditions as in escreve: a date that was not part of the UPDATE must not
            // replace its "before" value either.
            if (txtInicio->isEnabled()) inicioAntes_ = DigitosCampo(txtInicio);
            if (comEncerramento_) encerramentoAntes_ = DigitosCampo(txtEncerramento);
        }
        carregaUnidades();
        // Entering the code field reloads the open applications, so the grid reflects what was
        // just saved or deleted.
        txtAplicacao->setFocus();
    }

    void mostraLinha(const db::Recordset& rs) override {
        auto t = [&](const char* c) { return rs[c].toString(); };
        // Has to be set before carregaPrimeiraUnidade runs at the end, because that method takes
        // the application from this field.
        txtAplicacao->setText(t("AAPLC_CODIGO"));
        txtDescricao->setText(SemBrancosFinais(t("AAPLC_DESCRICAO")));
        txtAbreviacao->setText(SemBrancosFinais(t("AAPLC_ABREVIADA")));
        txtStatus->setEditText(t("AAPLC_STATUS"));
        txtTipoEmpresaInicial->setEditText(t("AAPLC_TIPO_EMPR"));
        txtCodigoEmpresaInicial->setText(t("AAPLC_COD_EMPR"));
        statusAntes_ = t("AAPLC_STATUS");
        tipoAntes_ = t("AAPLC_TIPO_EMPR");
        codigoAntes_ = t("AAPLC_COD_EMPR");
        // A value other than "I" is shown as "Outra".
        optOrigem[t("AAPLC_ORIGEM") == "I" ? 0 : 1]->setChecked(true);
        // Empty means "was open" to escreve. It also stays empty for a closed application when
        // this form does not handle closing.
        encerramentoAntes_.clear();
        if (t("AAPLC_ENCERRADA") == "S") {
            lblSituacao->setText(u("Situação: Encerrada na data ") + Barras(t("AAPLC_DATA_ENC")) + ".");
            if (comEncerramento_) {
                encerramentoAntes_ = DataGravadaMostrada(t("AAPLC_DATA_ENC"));
                // Field and "before" value receive the same text, so a date nobody touches is not
                // taken for a change.
                txtEncerramento->setText(encerramentoAntes_);
            }
        } else {
            lblSituacao->setText(u("Situação: Em Aberto. "));
            if (comEncerramento_) txtEncerramento->clear();
        }
        inicioAntes_ = DataGravadaMostrada(t("AAPLC_DATA_INI"));
        txtInicio->setText(inicioAntes_);
        dataReferencia_.clear();
        // The first date present wins, in the order last update, start, registration. With an
        // update on 10/03/2024 and a start on 01/02/2024, a closing date before 10/03/2024 is
        // refused, even if it is after the start.
        for (const char* c : {"AAPLC_DATA_ATU", "AAPLC_DATA_INI", "AAPLC_DATA_CAD"}) {
            const QString d = DataGravadaMostrada(t(c));
            if (!d.isEmpty()) {
                dataReferencia_ = d;
                break;
            }
        }
        // With none of the three dates recorded, today on the server is the earliest closing date
        // accepted.
        if (dataReferencia_.isEmpty()) dataReferencia_ = DataDigitos(HojeServidor());
        if (const Descricao n = Mostrado(ObtemNomeCFT(tipoAntes_, codigoAntes_, "R"))) lblNomeEmpresa->setText(SemBrancosFinais(*n));
        if (const Descricao d = Mostrado(ObtemDescricaoTabelaGeral("STAP", statusAntes_, "N")))
            lblDescStatus->setText(SemBrancosFinais(*d));
        carregaPrimeiraUnidade();
    }

    // Takes the same path as Enter on the code, so the record is read again from the table.
    void mostraAtual() override { verificaCodigo(); }

    void limpa() override {
        Ampulheta ocupado;
        desabilitaRegistro();
        DefineCorTexto(lblAplicacao, palette().color(QPalette::ButtonText));
        for (QLineEdit* e : {txtAplicacao, txtDescricao, txtAbreviacao, txtInicio, txtUnidade, txtDescricaoUnidade,
                             txtCentroCusto, txtCodigoEmpresaInicial})
            e->clear();
        if (comEncerramento_) txtEncerramento->clear();
        for (QLabel* l : {lblSituacao, lblDescCentro, lblDescStatus, lblNomeEmpresa}) l->clear();
        txtStatus->setEditText(QString());
        txtTipoEmpresaInicial->setEditText(QString());
        dataReferencia_.clear();
        for (QRadioButton* o : optOrigem) {
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusivity is lifted for a moment. Without it one of the two would remain chosen
            // and valida() would take it for the user's answer.
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
        for (QCheckBox* c : chk) c->setChecked(false);
        // The code has just been cleared, so this empties the unit grid.
        carregaUnidades();
        txtAplicacao->setFocus();
    }

private:
    void navegaAplicacao(bool anterior) {
        txtAplicacao->setText(AjustaLargura(SemAspas(txtAplicacao->text()), 15));
        const QString sql = anterior ? "SELECT * FROM GRLAAPLC WHERE AAPLC_CODIGO < ? ORDER BY AAPLC_CODIGO DESC"
                                     : "SELECT * FROM GRLAAPLC WHERE AAPLC_CODIGO > ? ORDER BY AAPLC_CODIGO";
        try {
            db::Recordset rs = banco().snapshot(sql, {txtAplicacao->text()});
            // Nothing beyond the current code means wrapping round. With codes A, B and C, next on
            // C starts again from blanks and finds A; previous on A starts again from fifteen "Z"
            // and finds C. If the second read is empty too, no record is shown.
            if (rs.eof()) {
                txtAplicacao->setText(anterior ? QString(15, 'Z') : QString(15, ' '));
                rs = banco().snapshot(sql, {txtAplicacao->text()});
            }
            if (!rs.eof()) mostraCarregada([&] { mostraLinha(rs); });
        } catch (const std::exception& e) {
            if (FalhaLeitura(e)) return;
        }
        // Browsing only displays. The buttons stay off until Enter on the code runs
        // verificaCodigo, which reads the record again before it can be altered or deleted.
        desabilitaRegistro();
        txtAplicacao->setFocus();
    }

    QLineEdit *txtAplicacao, *txtDescricao, *txtAbreviacao, *txtInicio, *txtEncerramento, *txtCodigoEmpresaInicial,
        *txtUnidade, *txtDescricaoUnidade, *txtCentroCusto;
    QComboBox *txtStatus, *txtTipoEmpresaInicial;
    QLabel *lblAplicacao, *lblEncerramento, *lblSituacao, *lblDescStatus, *lblNomeEmpresa, *lblDescCentro;
    QRadioButton* optOrigem[2];
    QCheckBox* chk[5];
    QPushButton *cmdLog, *cmdIncluirU, *cmdExcluirU, *cmdAlterarU;
    FlexGrid *grdconsultaT, *grdconsulta;
    bool comEncerramento_ = true;
    // Shared by the two grids, so the sorting state is kept in one place for both.
    OrdemGrade ordem_;
    // The "Antes_" values are what the database held when last read or saved, and escreve compares
    // the fields with them. dataReferencia_ is the earliest closing date accepted,
    // centroCarregado_ the stored centre of the unit shown, and origem_ passes the chosen origin
    // from valida() to escreve.
    QString statusAntes_, tipoAntes_, codigoAntes_, inicioAntes_, encerramentoAntes_, dataReferencia_,
        centroCarregado_, origem_;
    // Set only by consisteUnidade, from the boxes. It must run before a unit row is inserted or
    // updated.
    FlagsUsoAplicacao flags_;
};

// Being a namespace-scope object, it makes the form known under this name when the program starts,
// with no explicit call.
const RegisterForm<frmTabApl> registraApl("frmTabApl");

} // namespace

} // namespace zeko::registers
