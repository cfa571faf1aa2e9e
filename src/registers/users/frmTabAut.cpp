// "Cadastro de Autorizações": the menu functions one user may use in the
// current company, row by row, with the user's rows in the grid, the deletion
// of all of them and the two satellites that write in bulk (the copy and the
// grant of a whole module). A user without rows may use every item: a write
// that would leave the user so says it first.
#include "common/Consultas.h"
#include "common/Permissao.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Foco.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/users/Autorizacoes.h"
#include "registers/users/GradeUsuarios.h"
#include "registers/users/Matriculas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

const QColor Vermelho(Qt::red);

const char* const Modulos[] = {"Tabelas (1.) = 1",
                               "Contas a Receber (2.) = 2",
                               "Contas a Pagar (3.) = 3",
                               "Bancos (4.) = 4",
                               "Comissões (5.) = 5",
                               "Fluxo de Caixa (6.) = 6",
                               "Contabilidade (7.) = 7",
                               "Consultas e Relatórios (8.) = 8",
                               "Ativo Fixo (9.) = 9",
                               "Orçamento (10.) = A",
                               "Gestão de Projetos (11.) = B",
                               "Gestão de Serviços (10.) = C",
                               "Gestão Comercial (10.) = D",
                               "Contas a Pagar(DUF) (10.) = E",
                               "Gestaõ de Resultados (10.) = F"};

// Said before a write that leaves the user without rows in the company.
const char* const SemLinhas =
    "Sem autorizações na empresa, a matrícula poderá utilizar todas as opções do sistema.";

class frmTabAut : public FrmCadastro {
public:
    explicit frmTabAut(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabAut");
        setCodigoAjuda("124");
        setWindowTitle(LegendaJanela(u("Cadastro de Autorizações")));
        defineRegistro({.tabela = "AutorizaMatr",
                        .chaves = {"CodigoEmp", "Matricula", "Funcao"},
                        .chave = [this] { return db::Params{sessao().EmpresaCodigo, PreencheChave(SemAspas(txtMatricula->text()), LarguraMatricula),
                                                            PreencheChave(txtFuncao->text(), LarguraFuncao)}; },
                        .mostraAtual = [this] { verificaFuncao(); },
                        .aposGravar = [this](Operacao, bool) { voltaAoUsuario(); },
                        .msgExclusao = u("Registro não pode ser excluído, há registros associados a ele")});
        auto* lay = new QGridLayout(this);
        const CamposMontados mc = MontaCampos(
            this, lay, 0,
            {{.nome = "txtMatricula", .rotulo = "Matrícula", .largura = LarguraMatricula, .dica = "Sigla do Usuário (até 15 caracteres). F2 - Consulta Usuários. F3 - Usuários com autorizações "
                                                                                                  "previamente cadastradas",
              .nomeRotulo = "lblMatricula"},
             {.nome = "txtFunção", .rotulo = "Função", .largura = LarguraFuncao, .dica = "Código da Função do Sistema (Seqüência Numérica no Seletor). F2 - Consulta Funções do aplicativo. "
                                                                                         "F3 - Funções previamente cadastradas para usuários",
              .nomeRotulo = "lblFunção"},
             {.nome = "txtDescrição", .rotulo = "Observação", .largura = LarguraObservacao, .dica = "Registre alguma observação se necessário.", .colunas = 2}});
        Liga(mc, &txtMatricula, "txtMatricula", &txtFuncao, "txtFunção", &txtDescricao, "txtDescrição",
             &lblMatricula, "lblMatricula", &lblFuncao, "lblFunção");
        lblNomeUsuario = CriaRotulo(this, "lblNomeUsuario");
        lay->addWidget(lblNomeUsuario, 0, 2);
        int linha = mc.linha;

        auto* Frame1 = new QGroupBox(u("Módulos"), this);
        Frame1->setObjectName("Frame1");
        auto* legenda = new QGridLayout(Frame1);
        legenda->setVerticalSpacing(0);
        for (int i = 0; i < 15; ++i) legenda->addWidget(new QLabel(u(Modulos[i]), Frame1), i % 5, i / 5);
        lay->addWidget(Frame1, linha++, 0, 1, 4);
        auto* nota = CriaRotulo(this, "lblNota", "Usuários com autorização plena ao sistema não deverão ser cadastrados");
        lay->addWidget(nota, linha++, 0, 1, 4);

        grdconsulta = criaGrade(lay, linha++, 4,
                                u("Selecione o registro para alteração, selecione a coluna para ordenação. "
                                  "F2-Copia seleção"));
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtFuncao}, {.coluna = 2, .controle = txtDescricao}});
        grdconsulta->setMinimumSize(760, 200);

        auto* extras = new QHBoxLayout;
        BarraBotoes barra(this, extras, 0, true);
        cmdExcluirT = barra("cmdExcluirT", "&Excluir Todas", "Excluir todas as Autorizações da matrícula/empresa");
        cmdCopia = barra("cmdCopia", "&Copiar Autorizações");
        cmdAutoMod = barra("cmdAutoMod", "Autorização por &Módulo");
        lay->addLayout(extras, linha++, 0, 1, 4);
        const int fim = criaBotoes(lay, linha,
                                   {.dicaIncluir = "Incluir uma nova Autorização no cadastro",
                                    .dicaAlterar = "Alterar os dados de uma Autorização para a matrícula",
                                    .dicaExcluir = "Excluir a Autorização para a matrícula",
                                    .porLinha = 5});
        criaComentario(lay, fim, 4);
        exclusaoPropria([this] { excluiUma(); });

        aoEnter(txtMatricula, [this] { return verificaMatricula(); });
        aoEnter(txtFuncao, [this] { return verificaFuncao(); });
        aoEnter(txtDescricao, [this] {
            avancaParaGravar();
            return true;
        });
        AoEntrar(this, txtMatricula, [this] { entraMatricula(); });
        AoEntrar(this, txtFuncao, [this] {
            DesabilitaBotoesCadastro(this);
            DefineCorTexto(lblFuncao, palette().color(QPalette::ButtonText));
        });
        connect(txtMatricula, &QLineEdit::textChanged, this, [this] {
            if (pulaCarga_) pulaCarga_ = false;
            else carregaGrade();
        });
        aoF2(txtMatricula, [this] { abrePickerMatricula(u("Selecione uma Matrícula"), false); });
        aoF2(txtFuncao, [this] {
            AbrePicker(txtFuncao, "frmGridAll", {.titulo = u("Selecione uma Função"), .sql = "SELECT Funcao AS Codigo, Descricao AS Nome FROM ZekoMenuSel ORDER BY Funcao", .ordemTexto = true});
        });
        LigaGrade(
            grdconsulta, this, [this](int c) { ordena(c); }, [this](int r) { escolhe(r); });
        connect(cmdExcluirT, &QPushButton::clicked, this, [this] { excluiTodas(); });
        connect(cmdCopia, &QPushButton::clicked, this, [this] { abreSatelite("frmTabAutCop"); });
        connect(cmdAutoMod, &QPushButton::clicked, this, [this] { abreSatelite("frmTabAutMod"); });

        DesabilitaBotoesCadastro(this);
        cmdAutoMod->setEnabled(false);
        carregaGrade();
    }

protected:
    bool teclaPrevia(QKeyEvent* evento, QWidget* controle) override {
        if (evento->key() != Qt::Key_F3) return FrmCadastro::teclaPrevia(evento, controle);
        if (controle == txtMatricula) abrePickerMatricula(u("Selecione uma Matrícula com autorizações"), true);
        else if (controle == txtFuncao)
            AbrePicker(txtFuncao, "frmGridAll", {.titulo = u("Selecione uma Função previamente usada em autorizações"), .sql = "SELECT Funcao AS Codigo, Descricao AS Nome FROM ZekoMenuSel WHERE EXISTS (SELECT 1 FROM "
                                                                                                                               "AutorizaMatr WHERE AutorizaMatr.CodigoEmp = ? AND AutorizaMatr.Funcao = ZekoMenuSel.Funcao) "
                                                                                                                               "ORDER BY Funcao",
                                                 .parametros = {sessao().EmpresaCodigo},
                                                 .ordemTexto = true});
        return true;
    }

    // The user as the users register holds the id (the casing the rows are
    // written under), with access to the current company.
    bool verificaMatricula() {
        lblNomeUsuario->clear();
        if (txtMatricula->text().trimmed().isEmpty())
            return Aviso(u("Matrícula inválida, não pode estar em branco"), txtMatricula);
        UsuarioAutorizado usuario;
        try {
            const QString id = MatriculaGuardada(banco(), txtMatricula->text());
            if (txtMatricula->text() != id) txtMatricula->setText(id);
            usuario = UsuarioComAcesso(banco(), sessao().EmpresaCodigo, id);
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        if (usuario.matricula.isEmpty()) {
            msgBox(u("Usuário não possui permissão para acessar o sistema, verifique e corrija"));
            txtMatricula->setFocus();
            return false;
        }
        lblNomeUsuario->setText(usuario.nome);
        DefineCorTexto(lblMatricula, Vermelho);
        cmdAutoMod->setEnabled(true);
        avanca(txtFuncao);
        return true;
    }

    bool verificaFuncao() {
        if (txtFuncao->text().trimmed().isEmpty())
            return Aviso(u("Função inválida, não pode estar em branco"), txtFuncao);
        txtFuncao->setText(PreencheChave(SemAspas(txtFuncao->text()), LarguraFuncao));
        // The function held under any casing of the id is the user's.
        QString sql;
        db::Params p{sessao().EmpresaCodigo, txtFuncao->text()};
        try {
            sql = "SELECT Funcao, Descricao FROM AutorizaMatr WHERE CodigoEmp = ? AND Funcao = ? AND " +
                  DireitosDoUsuario(banco(), sessao().EmpresaCodigo, txtMatricula->text()).condicao("Matricula", p);
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return false;
        }
        if (!leChave(sql, p)) return false;
        DefineCorTexto(lblFuncao, Vermelho);
        avanca(txtDescricao);
        return true;
    }

    void mostraLinha(const db::Recordset& rs) override {
        txtFuncao->setText(PreencheChave(rs["Funcao"].toString(), LarguraFuncao));
        txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
    }

    bool valida() override {
        txtDescricao->setText(PreencheChave(SemAspas(txtDescricao->text()), LarguraObservacao));
        return verificaMatricula() && verificaFuncao();
    }

    void preparaGravacao(Operacao op) override {
        FrmCadastro::preparaGravacao(op);
        cmdCopia->setEnabled(false);
        cmdExcluirT->setEnabled(false);
    }

    void escreve(Operacao op) override {
        const db::Params k = chave();
        const Autorizacao a{k[0].value().toString(),
                            k[1].value().toString(),
                            k[2].value().toString(),
                            PreencheChave(txtDescricao->text(), LarguraObservacao),
                            HojeServidor(),
                            ChaveMatricula(sessao().UsuarioMatricula)};
        switch (op) {
        case Operacao::Inclusao: IncluiAutorizacao(banco(), a); break;
        case Operacao::Alteracao: AlteraAutorizacao(banco(), a); break;
        case Operacao::Exclusao: ExcluiAutorizacao(banco(), a.empresa, a.matricula, a.funcao); break;
        }
    }

    void limpa() override {
        DesabilitaBotoesCadastro(this);
        cmdCopia->setEnabled(false);
        cmdExcluirT->setEnabled(false);
        DefineCorTexto(lblMatricula, palette().color(QPalette::ButtonText));
        DefineCorTexto(lblFuncao, palette().color(QPalette::ButtonText));
        txtMatricula->clear();
        lblNomeUsuario->clear();
        txtFuncao->clear();
        txtDescricao->clear();
        voltaAoUsuario();
    }

private:
    void entraMatricula() {
        DesabilitaBotoesCadastro(this);
        cmdAutoMod->setEnabled(false);
        carregaGrade();
        DefineCorTexto(lblMatricula, palette().color(QPalette::ButtonText));
    }

    void voltaAoUsuario() {
        VoltaAoCampo(txtMatricula, [this] { entraMatricula(); });
    }

    // The users with access to the company (with authorisations there, for
    // F3); the picker's choice lands in the field without reloading the grid twice.
    void abrePickerMatricula(const QString& titulo, bool comAutorizacoes) {
        db::Params p;
        QString sql;
        try {
            sql = SqlUsuarios(UsuariosComAcesso(banco(), sessao().EmpresaCodigo, comAutorizacoes), p);
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return;
        }
        const QString antes = txtMatricula->text();
        pulaCarga_ = true;
        AbrePicker(txtMatricula, "frmGridAll", titulo, sql, p);
        if (txtMatricula->text() == antes) pulaCarga_ = false;
    }

    void carregaGrade() {
        std::vector<int> sublinhadas;
        int n = 0;
        // Every row of the user under any casing of the id: the rights that apply.
        db::Params p{sessao().EmpresaCodigo};
        QString doUsuario;
        try {
            doUsuario = DireitosDoUsuario(banco(), sessao().EmpresaCodigo, txtMatricula->text())
                            .condicao("AutorizaMatr.Matricula", p);
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return;
        }
        const bool falhou = CarregaGradeUsuarios(
            this,
            {{u("Função"), u("Descrição"), u("Observação"), u("Data Atual."), u("Matr. Atual."), u("Módulo"), QString()},
             {1, 1, 1, 4, 1, 1, 1},
             5},
            "SELECT AutorizaMatr.Funcao AS CFUNCAO, ZekoMenuSel.Descricao AS DESCFUNCAO, AutorizaMatr.Descricao AS "
            "OBSERVACAO, AutorizaMatr.DataAtual AS DATAATUAL, AutorizaMatr.MatrAtual AS MATRATUAL, ZekoMenuSel.Modulo "
            "AS MODULO FROM AutorizaMatr LEFT JOIN ZekoMenuSel ON AutorizaMatr.Funcao = ZekoMenuSel.Funcao "
            "WHERE AutorizaMatr.CodigoEmp = ? AND " +
                doUsuario + " ORDER BY 1",
            p, [&](const db::Recordset& rs) {
                QString descricao = SemBrancosFinais(rs["DESCFUNCAO"].toString());
                if (descricao.contains('&')) {
                    TiraEComercial(descricao);
                    sublinhadas.push_back(n + 1);
                }
                ++n;
                const QDate data = rs["DATAATUAL"].isNull() ? QDate() : rs["DATAATUAL"].toDate();
                return QStringList{rs["CFUNCAO"].toString(),
                                   descricao,
                                   rs["OBSERVACAO"].toString(),
                                   data.isValid() ? data.toString("dd/MM/yyyy") : QString(),
                                   rs["MATRATUAL"].toString(),
                                   SemBrancosFinais(rs["MODULO"].toString()),
                                   data.isValid() ? data.toString("yyyyMMdd") : QString()};
            });
        if (falhou) return;
        // The hidden sort key takes no room: the module column fills the grid.
        grdconsulta->setColWidth(6, 0);
        int soma = 0;
        for (int c = 0; c < 6; ++c) soma += grdconsulta->colWidth(c);
        const int largura = int(grdconsulta->width() * FlexGrid::twipsPerPixel()) - 400;
        if (soma < largura) grdconsulta->setColWidth(5, grdconsulta->colWidth(5) + largura - soma);
        for (int r : sublinhadas)
            if (QTableWidgetItem* it = grdconsulta->item(r, 1)) {
                QFont f = it->font();
                f.setUnderline(true);
                it->setFont(f);
            }
        cmdCopia->setEnabled(n > 0);
        cmdExcluirT->setEnabled(n > 0);
    }

    // One turn shared by every column: text descending and the date ascending
    // first, then the other way.
    void ordena(int coluna) {
        if (coluna == 3) OrdenaGrade(*grdconsulta, 6, OrdemPor::Numero, !crescente_);
        else if (coluna >= 0 && coluna <= 5) OrdenaGrade(*grdconsulta, coluna, OrdemPor::Texto, crescente_);
        crescente_ = !crescente_;
    }

    void escolhe(int r) {
        if (mostraLinhaGrade(r) && txtFuncao->isEnabled()) verificaFuncao();
    }

    // The user's last row asks first: without rows the user may use everything.
    void excluiUma() {
        GuardaJanela guarda(this);
        int linhas = 0;
        try {
            linhas = ContaAutorizacoes(banco(), sessao().EmpresaCodigo, txtMatricula->text());
        } catch (const std::exception& e) {
            FalhaLeitura(e);
            return;
        }
        if (linhas == 1 && msgBox(u("Esta é a última autorização da matrícula.\n") + u(SemLinhas) +
                                      u("\nConfirma a exclusão? "),
                                  MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!!!")) != MsgResult::Yes) {
            voltaAoUsuario();
            return;
        }
        if (guarda.fechada()) return;
        grava(Operacao::Exclusao);
    }

    void excluiTodas() {
        GuardaJanela guarda(this);
        if (msgBox(u("Todas as permissões da matrícula serão excluídas.\n") + u(SemLinhas) +
                       u("\nConfirma a exclusão? "),
                   MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!!!")) != MsgResult::Yes) {
            voltaAoUsuario();
            return;
        }
        DesabilitaBotoesCadastro(this);
        cmdCopia->setEnabled(false);
        cmdExcluirT->setEnabled(false);
        try {
            Ampulheta a;
            db::Transaction tr(banco());
            ExcluiAutorizacoes(banco(), sessao().EmpresaCodigo, txtMatricula->text());
            tr.commit();
        } catch (const std::exception& e) {
            switch (ClassificaFalha(e, true)) {
            case FalhaBanco::Vazia: break;
            case FalhaBanco::Bloqueado: msgBox(MsgRegistroBloqueado, MsgButtons::Ok, MsgIcon::Exclamation); break;
            case FalhaBanco::Associado: msgBox(msgExclusaoRecusada(), MsgButtons::Ok, MsgIcon::Exclamation); break;
            default:
                MostraErro(e);
                DescarregaJanelaPrincipal();
                return;
            }
        }
        if (guarda.fechada()) return;
        voltaAoUsuario();
    }

    // The satellite works on the user shown; its rows are read again when it closes.
    void abreSatelite(const char* nome) {
        QWidget* w = Satelite::abre(nome, this);
        if (!w) return;
        QPointer<frmTabAut> eu(this);
        connect(w, &QObject::destroyed, this, [eu] {
            if (eu) eu->carregaGrade();
        });
    }

    QLineEdit *txtMatricula, *txtFuncao, *txtDescricao;
    QLabel *lblMatricula, *lblFuncao, *lblNomeUsuario;
    FlexGrid* grdconsulta;
    QPushButton *cmdExcluirT, *cmdCopia, *cmdAutoMod;
    bool pulaCarga_ = false;
    bool crescente_ = false;
};

const RegisterForm<frmTabAut> registro("frmTabAut");

} // namespace

} // namespace zeko::registers
