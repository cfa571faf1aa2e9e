// "Parâmetros para Transferência de Títulos": for each other company of the
// group that may receive the current company's titles (one PARAMCRBTRN row
// per pair), how the title is written off here (bank, agency, account, wallet
// and document of the current company) and created there (unit, document,
// application, revenue category and the collection bank chain of the
// destination), and which of its amounts go along.
#include "common/Consultas.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Quadros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/finance/ParametrosPagarCampos.h"
#include "registers/finance/ParametrosReceber.h"
#include "registers/units/PickerMarcado.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <functional>

namespace zeko::registers {
namespace {

QString empresa() { return sessao().EmpresaCodigo; }

// The columns in the order of the text fields, after the key.
const char* const Colunas[] = {"CodigoUnidade", "CodigoDocumento", "CodigoAplicacao", "CodigoCategoria",
                               "CodigoBancoC", "CodigoAgenciaC", "CodigoContaC", "CodigoCarteiraC",
                               "CodigoBanco", "CodigoAgencia", "CodigoConta", "CodigoCarteira",
                               "DoctoRecebimento"};
const char* const ColunasFlags[] = {"TransDesconto", "TransJuros", "TransMulta", "TransComissao"};

class frmTabCrbTrn : public ui::FrmCadastro {
public:
    explicit frmTabCrbTrn(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabCrbTrn");
        setCodigoAjuda("114122");
        setWindowTitle(ui::LegendaJanela(u("Parâmetros para Transferência de Títulos")));
        defineRegistro({.tabela = "PARAMCRBTRN",
                        .chaves = {"CodigoEmp", "CodigoEmpDest"},
                        .chave = [this] { return db::Params{empresa(), txtEmpresaDestino->text()}; },
                        .mostraAtual = [this] { verificaEmpresa(); },
                        .msgExclusao = u("Informações não podem ser excluídas, há registros associados a elas."),
                        .pontoBloqueioExclusao = true});
        auto* lay = new QGridLayout(this);
        auto quadro = [&](const char* nome, const char* titulo, int linha, int coluna, int colunas) {
            auto* q = new QGroupBox(u(titulo), this);
            q->setObjectName(nome);
            lay->addWidget(q, linha, coluna, 1, colunas);
            auto* l = new QGridLayout(q);
            l->setColumnStretch(2, 1);
            l->setColumnMinimumWidth(2, fontMetrics().averageCharWidth() * 30);
            return l;
        };
        // A field with its caption and the label of its description.
        auto campo = [&](QGridLayout* l, int linha, const char* nome, const char* legenda, int largura,
                         const char* dica, const char* rotulo, QLabel** descricao) {
            auto* legendaRotulo = ui::CriaRotulo(this, "", legenda);
            l->addWidget(legendaRotulo, linha, 0);
            auto* e = static_cast<QLineEdit*>(ui::CriaCampo(this, {.nome = nome, .rotulo = nullptr, .largura = largura, .dica = dica}));
            l->addWidget(e, linha, 1, Qt::AlignLeft);
            *descricao = ui::CriaRotulo(this, rotulo);
            l->addWidget(*descricao, linha, 2);
            return e;
        };
        // The bank, agency, account and wallet of a bank chain on four rows
        // from `linha`, their names ending in `sufixo`.
        auto camposBanco = [&](CamposBanco& c, QGridLayout* l, int linha, const char* sufixo,
                               const std::array<const char*, 4>& dicas) {
            const struct {
                const char* nome;
                const char* legenda;
                int largura;
                QLineEdit* CamposBanco::*campo;
                QLabel* CamposBanco::*descricao;
            } itens[] = {{"Banco", "Banco", 3, &CamposBanco::banco, &CamposBanco::nomeBanco},
                         {"Agencia", "Agência", 10, &CamposBanco::agencia, &CamposBanco::nomeAgencia},
                         {"Conta", "Conta", 12, &CamposBanco::conta, &CamposBanco::nomeConta},
                         {"Carteira", "Carteira", 2, &CamposBanco::carteira, &CamposBanco::nomeCarteira}};
            for (int i = 0; i < 4; ++i) {
                const QByteArray nome = QByteArray("txt") + itens[i].nome + sufixo;
                const QByteArray rotulo = QByteArray("lbl") + itens[i].nome + sufixo;
                c.*itens[i].campo = campo(l, linha + i, nome.constData(), itens[i].legenda, itens[i].largura, dicas[i],
                                          rotulo.constData(), &(c.*itens[i].descricao));
            }
        };

        QGridLayout* destino = quadro("fraDestino", "Informações para criação do titulo no Destino", 0, 0, 2);
        lblEmpresa = ui::CriaRotulo(this, "lblEmpresa", "Empresa");
        destino->addWidget(lblEmpresa, 0, 0);
        txtEmpresaDestino = static_cast<QLineEdit*>(ui::CriaCampo(
            this, {.nome = "txtEmpresaDestino", .rotulo = nullptr, .largura = 2, .dica = "Código da Empresa de Destino, o usuário deverá possuir permissão para seleção. F2 - Consulta "
                                                                                         "Empresas."}));
        destino->addWidget(txtEmpresaDestino, 0, 1, Qt::AlignLeft);
        lblEmpresaDestino = ui::CriaRotulo(this, "lblEmpresaDestino");
        destino->addWidget(lblEmpresaDestino, 0, 2);
        txtUnidadeDestino = campo(destino, 1, "txtUnidadeDestino", "Unidade", 8,
                                  "Informe o Código da Unidade da Empresa Destino. F2- Consulta Unidades ",
                                  "lblUnidadeDestino", &lblUnidadeDestino);
        txtDocumentoDestino =
            campo(destino, 2, "txtDocumentoDestino", "Documento", 10,
                  "Informe o Tipo do Documento para criação do titulo no destino, deverá ser de seqüência "
                  "automática. F2 - Consulta Documentos",
                  "lblDocumentoDestino", &lblDocumentoDestino);
        txtAplicacaoDestino =
            campo(destino, 3, "txtAplicacaoDestino", "Aplicação", 15,
                  "Informe o Código da Aplicação para classificação do titulo no destino. F2 - Consulta Aplicações",
                  "lblAplicacaoDestino", &lblAplicacaoDestino);
        txtCategoriaDestino = campo(destino, 4, "txtCategoriaDestino", "Categoria", 2,
                                    "Informe uma categoria especifica para receita para classificar o titulo no "
                                    "destino. F2 - Consulta Categorias",
                                    "lblCategoriaDestino", &lblCategoriaDestino);
        cobranca_.empresa.clear();
        camposBanco(cobranca_, destino, 5, "C",
                    {"Informe o Número do Banco para Cobrança do titulo na origem. F2 - Consulta Bancos",
                     "Informe o Número da Agência para Cobrança do titulo na origem. F2 - Consulta Agências",
                     "Informe o Número da Conta para Cobrança do titulo na origem. F2 - Consulta Contas",
                     "Informe o Código da Carteira de Cobrança do titulo na origem. F2 - Consulta Carteiras de "
                     "Cobrança"});

        QGridLayout* origem = quadro("fraOrigem", "Informações para Baixa na Origem", 1, 0, 1);
        camposBanco(baixa_, origem, 0, "Baixa",
                    {"Informe o Número do Banco para baixa do titulo na origem. F2 - Consulta Bancos",
                     "Informe o Número da Agência para baixa do titulo na origem. F2 - Consulta Agências",
                     "Informe o Número da Conta para Baixa do titulo na origem. F2 - Consulta Contas",
                     "Informe o Código da Carteira de Cobrança para baixa do titulo na origem. F2 - Consulta "
                     "Carteiras de Cobrança"});
        txtDocumentoBaixa = campo(origem, 4, "txtDocumentoBaixa", "Documento", 10,
                                  "Informe o Tipo do Documento para registro bancário da baixa do titulo na origem, "
                                  "deverá ser de seqüência automática. F2 - Consulta Documentos",
                                  "lblDocumentoBaixa", &lblDocumentoBaixa);

        auto* transfere = new QGroupBox(u("Transfere"), this);
        transfere->setObjectName("fraTransfere");
        auto* lt = new QGridLayout(transfere);
        auto caixa = [&](QGridLayout* l, int linha, const char* nome, const char* legenda, const char* dica) {
            auto* c = new QCheckBox(u(legenda), this);
            c->setObjectName(nome);
            setDica(c, u(dica));
            l->addWidget(c, linha, 0);
            return c;
        };
        chkMulta = caixa(lt, 0, "chkMulta", "Multa", "Transfere a Multa prevista no titulo.");
        chkJuros = caixa(lt, 1, "chkJuros", "Juros", "Transfere o percentual de Juros no titulo.");
        chkDesconto = caixa(lt, 2, "chkDesconto", "Desconto", "Transfere o desconto previsto no titulo.");
        auto* lateral = new QVBoxLayout;
        lateral->addWidget(transfere);
        auto* comissao = new QGroupBox(u("Informações sobre Comissão"), this);
        comissao->setObjectName("fraComissao");
        auto* lc = new QGridLayout(comissao);
        auto* venda = new QGroupBox(u("Comissão sobre Venda"), this);
        venda->setObjectName("fraComissaoVenda");
        auto* lv = new QGridLayout(venda);
        lc->addWidget(venda, 0, 0);
        chkComissao = caixa(lv, 0, "chkComissao", "Tranfere Compromisso de pagamento da Comissão",
                            "Transfere o Compromisso. No caso de não transferir o crédito ao representante na "
                            "origem se dara na transferência.");
        lateral->addWidget(comissao);
        lateral->addStretch();
        lay->addLayout(lateral, 1, 1);

        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, 2, 0, 1, 2);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir os Parâmetros para Transferência de Títulos",
                    .dicaAlterar = "Alterar os Parâmetros para Transferência de Títulos",
                    .dicaExcluir = "Excluir os Parâmetros para Transferência de Títulos para a Empresa Destino Informada",
                    .navegacao = true,
                    .porLinha = 7});
        criaComentario(lay, 3, 2);
        navegacaoPropria([this] { navegaDestinos(true); }, [this] { navegaDestinos(false); });
        exclusaoPropria([this] { grava(ui::Operacao::Exclusao); });

        aoEnterFoca(txtEmpresaDestino, [this] { verificaEmpresa(); });
        const QList<QLineEdit*> ordem = campos();
        for (int i = 1; i < ordem.size(); ++i)
            aoEnterFoca(ordem[i], [this, i] {
                if (!verifica(i)) return;
                if (i + 1 < campos().size()) avanca(campos()[i + 1]);
                else avancaParaGravar();
            });
        for (QCheckBox* c : {chkDesconto, chkJuros, chkMulta}) {
            connect(c, &QCheckBox::clicked, this, [this] { txtUnidadeDestino->setFocus(); });
            aoEnterFoca(c, [this] { txtUnidadeDestino->setFocus(); });
        }
        connect(chkComissao, &QCheckBox::clicked, this, [this] { avancaParaGravar(); });
        aoEnterFoca(chkComissao, [this] { avancaParaGravar(); });
        ligaConsultas();
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (agora != txtEmpresaDestino) return;
            ui::DefineCorTexto(lblEmpresa, palette().color(QPalette::ButtonText));
            ui::DesabilitaBotoesCadastro(this);
        });

        QList<QWidget*> tab{txtEmpresaDestino, chkDesconto, chkJuros, chkMulta};
        for (int i = 1; i < ordem.size(); ++i) tab << ordem[i];
        tab << chkComissao << cmdIncluir << cmdExcluir << cmdAlterar << cmdLimpar << cmdFim << cmdAnterior
            << cmdProximo;
        ui::OrdemTab(tab);
        marcaCaixas();
        ui::DesabilitaBotoesCadastro(this);
        txtEmpresaDestino->setFocus();
    }

protected:
    void limpa() override {
        ui::DesabilitaBotoesCadastro(this);
        ui::DefineCorTexto(lblEmpresa, palette().color(QPalette::ButtonText));
        for (QLineEdit* e : campos()) e->clear();
        for (QLabel* l : rotulos()) l->clear();
        marcaCaixas();
        txtEmpresaDestino->setFocus();
    }

    bool valida() override {
        for (int i = 0; i < campos().size(); ++i)
            if (!verifica(i)) return false;
        return true;
    }

    void escreve(ui::Operacao op) override {
        db::Database& db = banco();
        const db::Params chave{empresa(), txtEmpresaDestino->text()};
        if (op == ui::Operacao::Exclusao) {
            db.execute("DELETE FROM PARAMCRBTRN WHERE CodigoEmp = ? AND CodigoEmpDest = ?", chave);
            return;
        }
        QStringList colunas;
        db::Params v;
        const QList<QLineEdit*> ordem = campos();
        for (int i = 1; i < ordem.size(); ++i) {
            colunas << Colunas[i - 1];
            v.emplace_back(ordem[i]->text());
        }
        const QCheckBox* caixas[] = {chkDesconto, chkJuros, chkMulta, chkComissao};
        for (int i = 0; i < 4; ++i) {
            colunas << ColunasFlags[i];
            v.emplace_back(QString(caixas[i]->isChecked() ? "S" : "N"));
        }
        colunas << "DataAtual"
                << "CodigoMatricula";
        v.emplace_back(ui::HojeServidor());
        v.emplace_back(sessao().UsuarioMatricula);
        v.insert(v.end(), chave.begin(), chave.end());
        if (op == ui::Operacao::Inclusao)
            db.execute("INSERT INTO PARAMCRBTRN (" + colunas.join(", ") + ", CodigoEmp, CodigoEmpDest) VALUES (" +
                           QStringList(colunas.size() + 2, "?").join(", ") + ")",
                       v);
        else
            db.execute("UPDATE PARAMCRBTRN SET " + colunas.join(" = ?, ") +
                           " = ? WHERE CodigoEmp = ? AND CodigoEmpDest = ?",
                       v);
    }

    // The fields keep what was written (or deleted); the actions wait for the
    // next destination looked up.
    void aposGravar(ui::Operacao, bool) override {
        ui::DesabilitaBotoesCadastro(this);
        txtEmpresaDestino->setFocus();
    }

    void mostraLinha(const db::Recordset& rs) override {
        txtEmpresaDestino->setText(rs["CodigoEmpDest"].toString());
        const QList<QLineEdit*> ordem = campos();
        for (int i = 1; i < ordem.size(); ++i) ordem[i]->setText(rs[Colunas[i - 1]].toString());
        QCheckBox* caixas[] = {chkDesconto, chkJuros, chkMulta, chkComissao};
        for (int i = 0; i < 4; ++i) caixas[i]->setChecked(rs[ColunasFlags[i]].toString() == "S");
        const QString destino = txtEmpresaDestino->text();
        auto mostra = [](QLabel* l, const Descricao& d) { l->setText(d ? SemBrancosFinais(*d) : QString()); };
        mostra(lblEmpresaDestino, Mostrado(ObtemNomeEmpresa(destino, "N")));
        mostra(lblUnidadeDestino, Mostrado(ObtemDescricaoUnidade(destino, txtUnidadeDestino->text(), "E")));
        mostra(lblDocumentoDestino, Mostrado(ObtemDescricaoDocumento(destino, txtDocumentoDestino->text())));
        mostra(lblAplicacaoDestino, Mostrado(ObtemDescricaoAplicacao(txtAplicacaoDestino->text(), "N")));
        mostra(lblCategoriaDestino, Mostrado(ObtemDescricaoCategoria(txtCategoriaDestino->text())));
        cobranca_.empresa = destino;
        cobranca_.mostraNomes();
        baixa_.empresa = empresa();
        baixa_.mostraNomes();
        mostra(lblDocumentoBaixa, Mostrado(ObtemDescricaoDocumento(empresa(), txtDocumentoBaixa->text())));
    }

private:
    QList<QLineEdit*> campos() const {
        return {txtEmpresaDestino, txtUnidadeDestino, txtDocumentoDestino, txtAplicacaoDestino, txtCategoriaDestino,
                cobranca_.banco, cobranca_.agencia, cobranca_.conta, cobranca_.carteira, baixa_.banco,
                baixa_.agencia, baixa_.conta, baixa_.carteira, txtDocumentoBaixa};
    }
    QList<QLabel*> rotulos() const {
        return {lblEmpresaDestino, lblUnidadeDestino, lblDocumentoDestino, lblAplicacaoDestino,
                lblCategoriaDestino, cobranca_.nomeBanco, cobranca_.nomeAgencia, cobranca_.nomeConta,
                cobranca_.nomeCarteira, baixa_.nomeBanco, baixa_.nomeAgencia, baixa_.nomeConta,
                baixa_.nomeCarteira, lblDocumentoBaixa};
    }

    void marcaCaixas() {
        for (QCheckBox* c : {chkDesconto, chkJuros, chkMulta, chkComissao}) c->setChecked(true);
    }

    QString destino() const { return txtEmpresaDestino->text(); }

    // The checks of the fields in their order (0 the destination).
    bool verifica(int i) {
        cobranca_.empresa = destino();
        baixa_.empresa = empresa();
        switch (i) {
        case 0: return verificaEmpresa();
        case 1:
            return ConfereUnidadePagar(txtUnidadeDestino, lblUnidadeDestino,
                                       u("Unidade não cadastrada no destino. Verifique e corrija"), destino());
        case 2:
            return ConfereDocumentoAutomatico(txtDocumentoDestino, lblDocumentoDestino, destino(), "1", {"1", "2"},
                                              u("Documento inválido. Não pode estar em branco"),
                                              u("Documento não cadastrado no destino. Verifique e corrija"));
        case 3:
            return ConfereAplicacaoReceber(txtAplicacaoDestino, lblAplicacaoDestino, destino(),
                                           txtUnidadeDestino->text());
        case 4: return ConfereCategoriaGrupo(txtCategoriaDestino, lblCategoriaDestino, 'R');
        case 5: return cobranca_.confereBanco();
        case 6: return cobranca_.confereAgencia();
        case 7: return cobranca_.confereConta();
        case 8: return cobranca_.confereCarteira();
        case 9: return baixa_.confereBanco();
        case 10: return baixa_.confereAgencia();
        case 11: return baixa_.confereConta();
        case 12: return baixa_.confereCarteira();
        default:
            return ConfereDocumentoAutomatico(txtDocumentoBaixa, lblDocumentoBaixa, empresa(), "1", {"1", "3"},
                                              u("Documento de Recebimento inválido. Não pode estar em branco."),
                                              u("Documento de Recebimento não cadastrado. Verifique e corrija."));
        }
    }

    // The destination: another company, one the user may work in; its row,
    // when there is one, is shown; otherwise the fields stay, so that what is
    // shown can be stored for this destination too.
    bool verificaEmpresa() {
        lblEmpresaDestino->clear();
        if (txtEmpresaDestino->text() == empresa()) {
            ui::msgBox(u("Código da Empresa origem e destino são os mesmos, verifique e corrija."), ui::MsgButtons::Ok,
                       ui::MsgIcon::None);
            txtEmpresaDestino->setFocus();
            return false;
        }
        if (txtEmpresaDestino->text().trimmed().isEmpty())
            return ui::Aviso(u("Código de Empresa inválido, não pode estar em branco"), txtEmpresaDestino);
        txtEmpresaDestino->setText(AjustaLargura(SemAspas(txtEmpresaDestino->text()), 2));
        db::Recordset rs, linha;
        try {
            rs = banco().snapshot("SELECT Empresa.Nome FROM Empresa, Permissao WHERE Empresa.Codigo = ? "
                                  "AND Permissao.CodigoEmp = Empresa.Codigo AND RTRIM(Permissao.Matricula) = RTRIM(?) ",
                                  {destino(), sessao().UsuarioMatricula});
            if (!rs.eof())
                linha = banco().snapshot("SELECT * FROM PARAMCRBTRN WHERE CodigoEmp = ? AND CodigoEmpDest = ? ",
                                         {empresa(), destino()});
        } catch (const std::exception& e) {
            if (ui::FalhaLeitura(e)) return false;
        }
        if (rs.eof())
            return ui::Aviso(u("Empresa de destino não cadastrada ou sem usuário sem permissão de acesso."),
                             txtEmpresaDestino);
        lblEmpresaDestino->setText(SemBrancosFinais(rs["Nome"].toString()));
        chaveLida(linha);
        ui::DefineCorTexto(lblEmpresa, Qt::red);
        avanca(txtUnidadeDestino);
        return true;
    }

    // The current company's destinations in code order, wrapping around; in a
    // company without rows the filler stays in the field.
    void navegaDestinos(bool anterior) {
        GuardaJanela guarda(this);
        txtEmpresaDestino->setText(ZerosEsquerda(txtEmpresaDestino->text(), 2));
        const QString sql = QString("SELECT * FROM PARAMCRBTRN WHERE CodigoEmp = ? AND CodigoEmpDest %1 ? "
                                    "ORDER BY CodigoEmp %2, CodigoEmpDest %2")
                                .arg(anterior ? "<" : ">", anterior ? "DESC" : "ASC");
        try {
            db::Recordset rs = banco().snapshot(sql, {empresa(), destino()});
            if (rs.eof()) {
                txtEmpresaDestino->setText(anterior ? "ZZ" : "  ");
                rs = banco().snapshot(sql, {empresa(), destino()});
            }
            if (!rs.eof()) mostraCarregada([&] { mostraLinha(rs); });
        } catch (const std::exception& e) {
            if (ui::FalhaLeitura(e) || guarda.fechada()) return;
        }
        if (guarda.fechada()) return;
        ui::DesabilitaBotoesCadastro(this);
        txtEmpresaDestino->setFocus();
    }

    void ligaConsultas() {
        aoF2(txtEmpresaDestino, [this] {
            ui::AbrePicker(txtEmpresaDestino, "frmGridAll", u("Selecione uma Empresa no Destino"),
                           "SELECT Codigo AS Codigo, Nome AS Nome FROM Empresa ORDER BY Codigo");
        });
        aoF2(txtUnidadeDestino, [this] {
            db::Params p;
            ui::AbrePicker(txtUnidadeDestino, "frmGridAll", u("Selecione uma Unidade no Destino"), ui::ListaUnidades(destino(), p), p);
        });
        aoF2(txtDocumentoDestino, [this] {
            AbreDocumentosParametro(txtDocumentoDestino, "CheckTipo(1)", {8, 9}, destino());
        });
        aoF2(txtAplicacaoDestino, [this] { AbrePickerMarcado(txtAplicacaoDestino, u("frmGridAplicação"), {"CheckTipo(2)"}); });
        aoF2(txtCategoriaDestino, [this] {
            AbrePickerMarcado(txtCategoriaDestino, "frmGridCategoria", {"CheckTipo(2)"}, u("Selecione uma Categoria para o Registro"));
        });
        aoF2(txtDocumentoBaixa, [this] { AbreDocumentosParametro(txtDocumentoBaixa, "CheckTipo(1)", {8, 10}); });
        ligaBancos(
            cobranca_, [this] { return destino(); }, "Selecione um Banco de Cobrança",
            "Selecione uma Agência de Cobrança", "Selecione uma Conta de Cobrança");
        ligaBancos(
            baixa_, [] { return empresa(); }, "Selecione um Banco (Recebimento)",
            "Selecione uma Agência (Recebimento)", "Selecione uma Conta (Recebimento)");
    }

    // The pickers of a bank chain; every code typed so far travels bound.
    void ligaBancos(const CamposBanco& c, std::function<QString()> emp, const char* tBanco, const char* tAgencia,
                    const char* tConta) {
        aoF2(c.banco, [emp, tBanco, campo = c.banco] {
            db::Params p;
            ui::AbrePicker(campo, "frmGridAll", u(tBanco), ui::ListaBancos(emp(), p), p);
        });
        aoF2(c.agencia, [emp, tAgencia, c, campo = c.agencia] {
            db::Params p;
            ui::AbrePicker(campo, "frmGridAll", u(tAgencia), ui::ListaAgencias(emp(), c.banco->text(), p), p);
        });
        aoF2(c.conta, [emp, tConta, c, campo = c.conta] {
            db::Params p;
            ui::AbrePicker(campo, "frmGridAll", u(tConta),
                           ui::ListaContasCorrentes(emp(), c.banco->text(), c.agencia->text(), p), p);
        });
        aoF2(c.carteira, [emp, c, campo = c.carteira] {
            db::Params p;
            ui::AbrePicker(campo, "frmGridAll", u("Selecione uma Carteira de Cobrança"),
                           ui::ListaCarteiras(emp(), c.banco->text(), p), p);
        });
    }

    QLineEdit *txtEmpresaDestino, *txtUnidadeDestino, *txtDocumentoDestino, *txtAplicacaoDestino,
        *txtCategoriaDestino, *txtDocumentoBaixa;
    QLabel *lblEmpresa, *lblEmpresaDestino, *lblUnidadeDestino, *lblDocumentoDestino, *lblAplicacaoDestino,
        *lblCategoriaDestino, *lblDocumentoBaixa;
    QCheckBox *chkDesconto, *chkJuros, *chkMulta, *chkComissao;
    CamposBanco cobranca_{}, baixa_{};
};

const ui::RegisterForm<frmTabCrbTrn> registro("frmTabCrbTrn");

} // namespace
} // namespace zeko::registers
