// "Parâmetros para Geração de Compromisso a Pagar - Impostos": per company,
// unit and tax, the payee, application and category of the payable the
// payables module generates to settle a withheld tax (PARAMPAGIMP). The
// withheld-tax documents still to be effected (DOCIMPOSTOP) protect the
// parameters of their unit, payee and tax.
#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Quadros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/finance/ParametrosPagar.h"
#include "registers/finance/ParametrosPagarCampos.h"
#include "common/ui/Copiador.h"
#include "registers/units/PickerMarcado.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <utility>

namespace zeko::registers {
namespace {

QString empresa() { return sessao().EmpresaCodigo; }

const QString MsgPendentes = u("Existem documentos a efetivar para estes parâmetros.");

class frmTabPagImp : public ui::FrmCadastro {
public:
    explicit frmTabPagImp(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabPagImp");
        setCodigoAjuda("114114");
        setWindowTitle(ui::LegendaJanela(u("Parâmetros para Geração de Compromisso a Pagar - Impostos")));
        defineRegistro({.tabela = "PARAMPAGIMP",
                        .chaves = {"CodigoEmp", "CodigoUnidade", "CodigoImposto"},
                        .chave = [this] { return db::Params{empresa(), txtUnidade->text(), codigoImposto_}; },
                        .mostraAtual = [this] { verificaImposto(); },
                        .msgExclusao = u("Informações não podem ser excluídas, há registros associados a elas."),
                        .pontoBloqueioExclusao = true});
        auto* lay = new QGridLayout(this);
        const ui::CamposMontados c = ui::MontaCampos(
            this, lay, 0,
            {{.nome = "txtUnidade", .rotulo = "Unidade", .largura = 8, .dica = "Informe o Código da Unidade. F2- Consulta Unidades ", .nomeRotulo = "lblUnidade"},
             {.nome = "txtTipoImposto", .rotulo = "Tipo de Imposto", .largura = 15, .dica = "Selecione um tipo de imposto", .tipo = ui::TipoCampo::Combo, .nomeRotulo = "lblServiço"},
             {.nome = "txtTipoEmpresaInicial", .rotulo = "Tipo", .largura = 1, .dica = "Escolha um dos tipos de Empresa", .tipo = ui::TipoCampo::Combo},
             {.nome = "txtCódigoEmpresaInicial", .rotulo = "Empresa", .largura = 5, .dica = "Informe o Código da Empresa. F2- Consulta Empresa."},
             {.nome = "txtAplicacao", .rotulo = "Aplicação", .largura = 15, .dica = "Informe o Código da Aplicação. F2 - Consulta Aplicações"},
             {.nome = "txtCategoria", .rotulo = "Categoria", .largura = 2, .dica = "Informe uma categoria. F2 - Consulta Categorias"}});
        ui::Liga(c, &txtUnidade, "txtUnidade", &txtTipoImposto, "txtTipoImposto", &txtTipoEmpresaInicial,
                 "txtTipoEmpresaInicial", &txtCodigoEmpresaInicial, "txtCódigoEmpresaInicial", &txtAplicacao,
                 "txtAplicacao", &txtCategoria, "txtCategoria", &lblUnidade, "lblUnidade", &lblServico, "lblServiço");
        for (const ImpostoRetido& i : ImpostosRetidos) txtTipoImposto->addItem(u(i.texto));
        txtTipoImposto->setEditText(QString());
        txtTipoEmpresaInicial->addItems({"C", "F", "T", "R", "O"});
        txtTipoEmpresaInicial->setEditText(QString());
        txtCodigoEmpresaInicial->setText("00000");
        const char* rotulos[] = {"lblUnidadeDesc", "lblEmpresa", "lblAplicacaoDesc", "lblCategoriaDesc"};
        QLabel** destinos[] = {&lblUnidadeDesc, &lblEmpresa, &lblAplicacaoDesc, &lblCategoriaDesc};
        const int linhas[] = {0, 3, 4, 5};
        for (int i = 0; i < 4; ++i) {
            *destinos[i] = ui::CriaRotulo(this, rotulos[i]);
            lay->addWidget(*destinos[i], linhas[i], 2);
        }
        lay->setColumnStretch(2, 1);
        // Room for the descriptions beside the codes.
        lay->setColumnMinimumWidth(2, fontMetrics().averageCharWidth() * 40);
        // The buttons in a grid of their own, clear of the descriptions' column.
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, c.linha, 0, 1, 3);
        const int fim = criaBotoes(botoes, 0,
                                   {.dicaIncluir = "Incluir os Parâmetros", .dicaAlterar = "Alterar os Parâmetros.", .dicaExcluir = "Excluir os Parâmetros", .navegacao = true, .porLinha = 4});
        cmdCopia = ui::CriaBotao(this, "cmdCopia", "&Copiar");
        botoes->addWidget(cmdCopia, fim - 1, 3);
        criaComentario(lay, c.linha + 1, 3);
        navegacaoPropria([this] { navegaImpostos(true); }, [this] { navegaImpostos(false); });
        exclusaoPropria([this] { exclui(); });

        aoEnter(txtUnidade, [this] { return verificaUnidade(); });
        aoEnter(txtTipoImposto, [this] { return verificaImposto(); });
        connect(txtTipoImposto, &QComboBox::activated, this, [this] { verificaImposto(); });
        aoEnterFoca(txtTipoEmpresaInicial, [this] { verificaTipo(); });
        aoEnter(txtCodigoEmpresaInicial, [this] { return verificaParte(); });
        aoEnter(txtAplicacao, [this] { return verificaAplicacao(); });
        aoEnterFoca(txtCategoria, [this] {
            if (verificaCategoria()) avancaParaGravar();
        });
        aoF2(txtUnidade, [this] {
            db::Params p;
            ui::AbrePicker(txtUnidade, "frmGridAll", u("Selecione uma Unidade"), ui::ListaUnidades(empresa(), p), p);
        });
        aoF2(txtCodigoEmpresaInicial, [this] { ui::AbrePicker(txtCodigoEmpresaInicial, "frmBuscaCFT"); });
        aoF2(txtAplicacao, [this] { AbrePickerMarcado(txtAplicacao, u("frmGridAplicação"), {"CheckTipo(1)"}); });
        aoF2(txtCategoria, [this] { AbrePickerMarcado(txtCategoria, "frmGridCategoria", {"CheckTipo(1)"}); });
        connect(cmdCopia, &QPushButton::clicked, this, [this] { copia(); });
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) { entrou(agora); });

        ui::OrdemTab({txtUnidade, txtTipoImposto, txtTipoEmpresaInicial, txtCodigoEmpresaInicial,
                      txtAplicacao, txtCategoria, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar,
                      cmdFim, cmdAnterior, cmdProximo, cmdCopia});
        ui::DesabilitaBotoesCadastro(this);
        txtUnidade->setFocus();
    }

protected:
    void limpa() override {
        ui::DesabilitaBotoesCadastro(this);
        coresNormais(true);
        txtUnidade->clear();
        lblUnidadeDesc->clear();
        txtTipoImposto->setEditText("IRRF");
        txtTipoEmpresaInicial->setEditText(QString());
        txtCodigoEmpresaInicial->setText("00000");
        for (QLabel* l : {lblEmpresa, lblAplicacaoDesc, lblCategoriaDesc}) l->clear();
        txtAplicacao->clear();
        txtCategoria->clear();
        txtUnidade->setFocus();
    }

    bool valida() override {
        if (!(verificaUnidade() && verificaImposto() && verificaTipo() && verificaParte() && verificaAplicacao() &&
              verificaCategoria()))
            return false;
        if (operacao() != ui::Operacao::Alteracao) return true;
        const Resposta pendentes = documentosPendentes();
        if (pendentes == Resposta::Nao) return true;
        if (pendentes == Resposta::Sim &&
            ui::msgBox(MsgPendentes + "\n" + u("Deseja prosseguir? "), ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation,
                       u("ATENÇÃO!!!"), 2) == ui::MsgResult::Yes)
            return true;
        txtUnidade->setFocus();
        return false;
    }

    void escreve(ui::Operacao op) override {
        db::Database& db = banco();
        const db::Params chave = {empresa(), txtUnidade->text(), codigoImposto_};
        if (op == ui::Operacao::Exclusao) {
            db.execute("DELETE FROM PARAMPAGIMP WHERE CodigoEmp = ? AND RTRIM(CodigoUnidade) = RTRIM(?) "
                       "AND RTRIM(CodigoImposto) = RTRIM(?)",
                       chave);
            return;
        }
        db::Params v{AjustaLargura(txtTipoEmpresaInicial->currentText(), 1), txtCodigoEmpresaInicial->text(),
                     txtAplicacao->text(), txtCategoria->text(), ui::HojeServidor(), sessao().UsuarioMatricula};
        if (op == ui::Operacao::Inclusao) {
            v.insert(v.begin(), chave.begin(), chave.end());
            db.execute("INSERT INTO PARAMPAGIMP (CodigoEmp, CodigoUnidade, CodigoImposto, TipoEmpresa, CodigoEmpresa, "
                       "CodigoAplicacao, CodigoCategoria, DataAtual, CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       v);
        } else {
            v.insert(v.end(), chave.begin(), chave.end());
            db.execute("UPDATE PARAMPAGIMP SET TipoEmpresa = ?, CodigoEmpresa = ?, CodigoAplicacao = ?, "
                       "CodigoCategoria = ?, DataAtual = ?, CodigoMatricula = ? WHERE CodigoEmp = ? "
                       "AND RTRIM(CodigoUnidade) = RTRIM(?) AND RTRIM(CodigoImposto) = RTRIM(?)",
                       v);
        }
    }

    // The fields keep what was written; the actions wait for the next key lookup.
    void aposGravar(ui::Operacao, bool) override {
        ui::DesabilitaBotoesCadastro(this);
        txtUnidade->setFocus();
    }

    void mostraLinha(const db::Recordset& rs) override {
        txtUnidade->setText(rs["CodigoUnidade"].toString());
        codigoImposto_ = ChaveDaColuna(rs["CodigoImposto"].toString(), 4);
        const ImpostoRetido* imposto = ImpostoDoCodigo(codigoImposto_);
        txtTipoImposto->setEditText(imposto ? u(imposto->texto) : QString());
        txtTipoEmpresaInicial->setEditText(rs["TipoEmpresa"].toString());
        txtCodigoEmpresaInicial->setText(rs["CodigoEmpresa"].toString());
        txtAplicacao->setText(rs["CodigoAplicacao"].toString());
        txtCategoria->setText(rs["CodigoCategoria"].toString());
        auto mostra = [](QLabel* l, const Descricao& d) { l->setText(d ? SemBrancosFinais(*d) : QString()); };
        mostra(lblUnidadeDesc, Mostrado(ObtemDescricaoUnidade(empresa(), txtUnidade->text(), "N")));
        mostra(lblEmpresa, Mostrado(ObtemNomeCFT(txtTipoEmpresaInicial->currentText(), txtCodigoEmpresaInicial->text(), "R")));
        mostra(lblAplicacaoDesc, Mostrado(ObtemDescricaoAplicacao(txtAplicacao->text(), "N")));
        mostra(lblCategoriaDesc, Mostrado(ObtemDescricaoCategoria(txtCategoria->text())));
    }

private:
    void coresNormais(bool unidade) {
        const QColor normal = palette().color(QPalette::ButtonText);
        if (unidade) ui::DefineCorTexto(lblUnidade, normal);
        ui::DefineCorTexto(lblServico, normal);
    }

    void entrou(QWidget* agora) {
        if (!agora) return;
        if (agora == txtUnidade) {
            ui::DesabilitaBotoesCadastro(this);
            coresNormais(true);
        } else if (agora == txtTipoImposto || agora == txtTipoImposto->lineEdit()) {
            ui::DesabilitaBotoesCadastro(this);
            coresNormais(false);
        }
    }

    bool verificaUnidade() {
        if (!ConfereUnidadePagar(txtUnidade, lblUnidadeDesc, u("Unidade não cadastrada. Verifique e corrija")))
            return false;
        ui::DefineCorTexto(lblUnidade, Qt::red);
        avanca(txtTipoImposto);
        return true;
    }

    // The key lookup: the tax of the list text, then the unit and tax's row.
    bool verificaImposto() {
        const ImpostoRetido* imposto = ImpostoDoTexto(txtTipoImposto->currentText());
        if (!imposto) {
            codigoImposto_.clear();
            return ui::Aviso(u("Tipo de Imposto inválido. Não pode estar em branco"), txtTipoImposto);
        }
        codigoImposto_ = u(imposto->codigo);
        if (!leChave("SELECT * FROM PARAMPAGIMP WHERE CodigoEmp = ? AND RTRIM(CodigoUnidade) = RTRIM(?) "
                     "AND RTRIM(CodigoImposto) = RTRIM(?) ",
                     {empresa(), txtUnidade->text(), codigoImposto_}))
            return false;
        ui::DefineCorTexto(lblServico, Qt::red);
        avanca(txtTipoEmpresaInicial);
        return true;
    }

    // A type the user may not work with is refused, yet the focus moves on.
    bool verificaTipo() {
        const QString tipo = txtTipoEmpresaInicial->currentText();
        if (tipo.trimmed().isEmpty())
            return ui::Aviso(u("Tipo da Empresa inválido, não pode estar em branco"), txtTipoEmpresaInicial);
        if (!QStringList{"C", "F", "T", "R", "O"}.contains(tipo))
            return ui::Aviso(u("Tipo da Empresa inválido, deve ser C-Cliente, F-Fornecedor, T-Transportadora, "
                               "R-Representante ou O-Outros "),
                             txtTipoEmpresaInicial);
        const bool permitido = Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, tipo));
        if (!permitido)
            ui::msgBox(u("Não possui permissão para efetuar operações para este tipo de empresa"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Exclamation);
        avanca(txtCodigoEmpresaInicial);
        return permitido;
    }

    // Digits only, 1 to 99999, stored zero-padded.
    bool verificaParte() {
        lblEmpresa->clear();
        const QString texto = SemAspas(txtCodigoEmpresaInicial->text()).trimmed();
        const int n = SoNumeros(texto) && texto.size() <= 5 ? texto.toInt() : 0;
        if (n < 1 || n > 99999)
            return ui::Aviso(u("Código inválido, deve ser numérico e entre 1 e 99999, inclusive."),
                             txtCodigoEmpresaInicial);
        txtTipoEmpresaInicial->setEditText(AjustaLargura(SemAspas(txtTipoEmpresaInicial->currentText()), 1));
        txtCodigoEmpresaInicial->setText(ZerosEsquerda(QString::number(n), 5));
        if (!ui::ConferePessoa(txtTipoEmpresaInicial->currentText(), txtCodigoEmpresaInicial->text(),
                               txtCodigoEmpresaInicial, lblEmpresa))
            return false;
        avanca(txtAplicacao);
        return true;
    }

    bool verificaAplicacao() {
        if (!ConfereAplicacaoPagar(txtAplicacao, lblAplicacaoDesc, txtUnidade->text())) return false;
        avanca(txtCategoria);
        return true;
    }

    // An expense category the payee's type, the payee and the application may use.
    bool verificaCategoria() {
        if (!ConfereCategoriaGrupo(txtCategoria, lblCategoriaDesc, 'D')) return false;
        const QString tipo = txtTipoEmpresaInicial->currentText(), categoria = txtCategoria->text();
        // In this order; the first refusal is the only message.
        const std::pair<std::function<Resposta()>, const char*> regras[] = {
            {[&] { return Mostrado(PermiteCategoriaTipoEmpresa(empresa(), tipo, categoria)); },
             "Categoria não possui permissão para Tipo de Empresa informado, verifique e corrija."},
            {[&] { return Mostrado(CategoriaPermitidaCFT(tipo, txtCodigoEmpresaInicial->text(), categoria)); },
             "Categoria não possui permissão para Empresa informada, verifique e corrija."},
            {[&] { return Mostrado(PermiteCategoriaAplicacao(empresa(), txtAplicacao->text(), categoria)); },
             "Categoria não possui permissão para Aplicação informada, verifique e corrija."}};
        for (const auto& [regra, mensagem] : regras) {
            const Resposta r = regra();
            if (r == Resposta::Falha) return false;
            if (r == Resposta::Nao) return ui::Aviso(u(mensagem), txtCategoria);
        }
        return true;
    }

    // The documents of the unit, payee and tax on the screen that still await
    // their payable.
    Resposta documentosPendentes() {
        const ImpostoRetido* imposto = ImpostoDoCodigo(codigoImposto_);
        if (!imposto) return Resposta::Nao;
        return Mostrado(ExistemDocumentosImposto(empresa(), txtUnidade->text(),
                                                 AjustaLargura(txtTipoEmpresaInicial->currentText(), 1),
                                                 txtCodigoEmpresaInicial->text(), *imposto));
    }

    void exclui() {
        GuardaJanela guarda(this);
        const Resposta pendentes = documentosPendentes();
        if (guarda.fechada()) return;
        if (pendentes != Resposta::Nao) {
            if (pendentes == Resposta::Sim)
                ui::msgBox(MsgPendentes + u(" Verifique e corrija."), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            txtUnidade->setFocus();
            return;
        }
        grava(ui::Operacao::Exclusao);
    }

    // Unit and tax code as a pair, within the company, wrapping around; in a
    // company without rows the fillers stay in the fields.
    void navegaImpostos(bool anterior) {
        GuardaJanela guarda(this);
        txtUnidade->setText(AjustaLargura(SemAspas(txtUnidade->text()), 8));
        const QString sql =
            QString("SELECT * FROM PARAMPAGIMP WHERE CodigoEmp = ? AND (RTRIM(CodigoUnidade) %1 RTRIM(?) OR "
                    "(RTRIM(CodigoUnidade) = RTRIM(?) AND RTRIM(CodigoImposto) %1 RTRIM(?))) "
                    "ORDER BY CodigoEmp %2, CodigoUnidade %2, CodigoImposto %2")
                .arg(anterior ? "<" : ">", anterior ? "DESC" : "ASC");
        auto le = [&](const QString& imposto) {
            return banco().snapshot(sql, {empresa(), txtUnidade->text(), txtUnidade->text(), imposto});
        };
        try {
            db::Recordset rs = le(codigoImposto_);
            if (rs.eof()) {
                txtUnidade->setText(anterior ? "ZZZZZZZZ" : QString(8, ' '));
                txtTipoImposto->setEditText(anterior ? "PCC" : QString(4, ' '));
                rs = le(anterior ? "PCC" : QString(4, ' '));
            }
            if (!rs.eof()) mostraCarregada([&] { mostraLinha(rs); });
        } catch (const std::exception& e) {
            if (ui::FalhaLeitura(e) || guarda.fechada()) return;
        }
        if (guarda.fechada()) return;
        ui::DesabilitaBotoesCadastro(this);
        txtUnidade->setFocus();
    }

    void copia() {
        if (ui::msgBox(u("A copia esta limitada a registros na Unidade padrão da Empresa atual \n"
                         "para a Unidade padrão da Empresa destino. \nDeseja prosseguir com a copia? "),
                       ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, u("ATENÇÃO!!!"), 1) != ui::MsgResult::Yes)
            return;
        ui::AbreCopiador(this, "PARAMPAGIMP",
                         u("INFORMAÇÃO PADRÃO PARA GERAÇÃO DE COMPROMISSOS PARA PAGAMENTO DE IMPOSTOS"));
    }

    QLineEdit *txtUnidade, *txtCodigoEmpresaInicial, *txtAplicacao, *txtCategoria;
    QComboBox *txtTipoImposto, *txtTipoEmpresaInicial;
    QLabel *lblUnidade, *lblServico, *lblUnidadeDesc, *lblEmpresa, *lblAplicacaoDesc, *lblCategoriaDesc;
    QPushButton* cmdCopia;
    // The tax code of the last lookup or row shown; every statement uses it.
    QString codigoImposto_;
};

const ui::RegisterForm<frmTabPagImp> registro("frmTabPagImp");

} // namespace
} // namespace zeko::registers
