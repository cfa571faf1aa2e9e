// "Cadastro de Clientes, Fornecedores, Transportadoras e Representantes": the
// parties (SUPAEMPR) by type and code, with their documents, address, contacts,
// ledger account and (clients) representative, and the buttons that open the
// party's satellite windows.
#include "registers/parties/CadastroCFT.h"
#include "registers/parties/CamposEndereco.h"
#include "registers/parties/SateliteCFT.h"

#include "common/Formatacao.h"
#include "common/InscricaoEstadual.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/geography/JanelaCep.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Brings the CNPJ field to its 14-position form. The comparison with ZerosCnpj and the record
// built by daTela both go through here, so they see the same value.
QString CnpjCampo(const QLineEdit* campo) { return DocumentoDigitadoCFT(campo->text(), 14); }
// 05032024 becomes 20240305. A text that has not exactly 8 characters, such as an empty field,
// gives an empty result.
QString ParaAaaaMmDd(const QString& ddmmaaaa) {
    return ddmmaaaa.size() == 8 ? ddmmaaaa.mid(4, 4) + ddmmaaaa.mid(2, 2) + ddmmaaaa.left(2) : QString();
}
// The way back, 20240305 to 05032024, except that a blank or invalid stored date is shown as the
// server's current date.
QString ParaDdMmAaaa(const QString& aaaammdd) {
    const QDate d = QDate::fromString(aaaammdd, "yyyyMMdd");
    return d.isValid() ? DataDigitos(d) : DataDigitos(HojeServidor());
}

// Registers the parties of SUPAEMPR, identified by type and code. Enter on the code runs
// verificaCodigo, which looks the party up and decides which buttons are open; each later field
// has its own check, which moves the focus on. On saving, valida builds a record with daTela, has
// it checked, asks the remaining questions and leaves it in empresa_ for escreve. The members
// ending in Lido_ keep the values last read or stored, against which changes are noticed, and
// validando() silences messages and defaults that belong to typing only.
class frmTabCFT : public CadastroComEndereco {
public:
    explicit frmTabCFT(QWidget* parent = nullptr) : CadastroComEndereco(parent) {
        setObjectName("frmTabCFT");
        setCodigoAjuda("1161");
        Ampulheta ocupado;
        setWindowTitle(LegendaJanela(u("Cadastro de Clientes, Fornecedores, Transportadoras e Representantes")));
        // The key is put together from the screen at each call: the first letter of the type, and
        // the code filled with zeros on the left, so 42 is searched as 00042. The order of the two
        // values has to match .chaves.
        defineRegistro({.tabela = "SUPAEMPR",
                        .chaves = {"AEMPR_TIPO", "AEMPR_CODIGO"},
                        .chave = [this] { return db::Params{txtTipo->currentText().left(1), ZerosEsquerda(txtCodigo->text().trimmed(), 5)}; },
                        .mostraAtual = [this] { verificaCodigo(); },
                        .msgExclusao = u("Empresa não pode ser excluída, há registros associados a ela.")});
        auto* lay = new QGridLayout(this);
        const auto [esquerda, direita] = ColunasDeCampos(lay, 0);
        const CamposMontados a = MontaCampos(
            this, esquerda, 0,
            {{.nome = "txtTipoEmpresa", .rotulo = "Tipo", .largura = 1, .dica = "Informe o Tipo C-Cliente, F-Fornecedor, T-Transportadora, R-Representante ou O-Outros", .tipo = TipoCampo::Combo, .nomeRotulo = "lblTipo"},
             {.nome = "txtCódigoEmpresa", .rotulo = "Código", .largura = 5, .dica = "Informe o Código da Empresa, F2 - Consulta Empresas.", .nomeRotulo = "lblCódigo"},
             {.nome = "txtStatus", .rotulo = "Status", .largura = 2, .dica = "Informe o Status da Empresa", .tipo = TipoCampo::Combo},
             {.nome = "txtRazaoSocial", .rotulo = "Nome", .largura = 55, .dica = "Informe a Razão Social da Empresa"},
             {.nome = "txtNomeAbrev", .rotulo = "Nome Fantasia", .largura = 20, .dica = "Informe o Nome Abreviado da Empresa"},
             {.nome = "txtCEP", .rotulo = "CEP", .largura = 8, .dica = "Informe o CEP da Empresa, F2 - Consulta CEPs", .tipo = TipoCampo::Cep},
             {.nome = "txtEndereço", .rotulo = "Endereço", .largura = 40, .dica = "Informe o Endereço da Empresa "},
             {.nome = "txtNro", .rotulo = "Número", .largura = 5, .dica = "Informe o número no endereço da Empresa"},
             {.nome = "txtComplemento", .rotulo = "Complemento", .largura = 10, .dica = "Informe o complemento do Endereço da Empresa "},
             {.nome = "txtBairro", .rotulo = "Bairro", .largura = 30, .dica = "Informe o Bairro"},
             {.nome = "txtCidade", .rotulo = "Cidade", .largura = 30, .dica = "Informe a Cidade da Empresa, F2 - Consulta Cidades"},
             {.nome = "txtEstado", .rotulo = "Estado", .largura = 2, .dica = "Informe o Estado da Empresa", .tipo = TipoCampo::Combo},
             {.nome = "txtPais", .rotulo = "País", .largura = 2, .dica = "Informe a sigla do País da Empresa", .tipo = TipoCampo::Combo},
             {.nome = "txtCGC", .rotulo = "CNPJ", .largura = 14, .dica = "Informe o CNPJ da Empresa", .tipo = TipoCampo::Cnpj, .mascara = "@@.@@@.@@@/@@@@-##"},
             {.nome = "txtCPF", .rotulo = "CPF", .largura = 11, .dica = "Informe o CPF do Cliente, Fornecedor, transportador, representante", .tipo = TipoCampo::Cpf},
             {.nome = "txtInscriçãoEstadual", .rotulo = "Inscrição Estadual", .largura = 15, .dica = "Informe a Inscrição Estadual da Empresa"},
             {.nome = "txtInscriçãoMunicipal", .rotulo = "Inscrição Municipal", .largura = 15, .dica = "Informe a Inscrição Municipal da Empresa"},
             {.nome = "txtObservação", .rotulo = "Observação", .largura = 55, .dica = "Informe a Observação "}});
        const CamposMontados b = MontaCampos(
            this, direita, 0,
            {{.nome = "txtContato1", .rotulo = "Contato (1)", .largura = 20, .dica = "Informe o nome do primeiro Contato"},
             {.nome = "txtTelefone1", .rotulo = "Telefone (1)", .largura = 20, .dica = "Informe o Telefone do Contato"},
             {.nome = "txtFax1", .rotulo = "Fax (1)", .largura = 20, .dica = "Informe o número do Fax do Contato "},
             {.nome = "txtTelex1", .rotulo = "Celular (1)", .largura = 20, .dica = "Informe o Celular do contato"},
             {.nome = "txtContato2", .rotulo = "Contato (2)", .largura = 20, .dica = "Informe o nome do segundo Contato"},
             {.nome = "txtTelefone2", .rotulo = "Telefone (2)", .largura = 20, .dica = "Informe o Telefone do Contato"},
             {.nome = "txtFax2", .rotulo = "Fax (2)", .largura = 20, .dica = "Informe o número do Fax do Contato "},
             {.nome = "txtTelex2", .rotulo = "Celular (2)", .largura = 20, .dica = "Informe o Celular do contato"},
             {.nome = "txtContato3", .rotulo = "Contato (3)", .largura = 20, .dica = "Informe o nome do terceiro Contato"},
             {.nome = "txtTelefone3", .rotulo = "Telefone (3)", .largura = 20, .dica = "Informe o Telefone do Contato"},
             {.nome = "txtTelex3", .rotulo = "Celular (3)", .largura = 20, .dica = "Informe o Celular do contato"},
             {.nome = "txtCepPostal", .rotulo = "CEP Postal", .largura = 8, .dica = "Informe o CEP Postal da Empresa", .tipo = TipoCampo::Cep},
             {.nome = "txtCaixaPostal", .rotulo = "Caixa Postal", .largura = 10, .dica = "Informe a Caixa Postal da Empresa"},
             {.nome = "txtContaContabil", .rotulo = "Conta Contábil", .largura = 10, .dica = "Informe a Conta Contábil da Empresa, F2 - Consulta Conta Contábil"},
             {.nome = "txtCódigoRep", .rotulo = "Representante", .largura = 5, .dica = "Informe o código do Representante do Cliente. F2 - Consulta Representantes", .nomeRotulo = "lblRepresentante"},
             {.nome = "txtCadastro", .rotulo = "Cadastro", .largura = 8, .tipo = TipoCampo::Data},
             {.nome = "txtDataAtual", .rotulo = "Ult. Atualização", .largura = 8, .tipo = TipoCampo::Data}});
        // Liga ties each pointer to the field of that name, so a name changed in the list above
        // must change here too. The address fields, such as txtCEP and txtEndereco, are not
        // declared in this class but inherited, and they need their widgets before ligaEndereco
        // runs.
        Liga(a, &txtTipo, "txtTipoEmpresa", &txtCodigo, "txtCódigoEmpresa", &lblTipo, "lblTipo",
             &lblCodigo, "lblCódigo", &txtStatus, "txtStatus", &txtRazao, "txtRazaoSocial",
             &txtNomeAbrev, "txtNomeAbrev", &txtCEP, "txtCEP", &txtEndereco, "txtEndereço", &txtNro, "txtNro",
             &txtComplemento, "txtComplemento", &txtBairro, "txtBairro", &txtCidade, "txtCidade",
             &txtEstado, "txtEstado", &txtPais, "txtPais", &txtCGC, "txtCGC", &txtCPF, "txtCPF",
             &txtInscEst, "txtInscriçãoEstadual", &txtInscMun, "txtInscriçãoMunicipal", &txtObs, "txtObservação");
        const char* contatos[] = {"txtContato1", "txtContato2", "txtContato3"};
        const char* fones[] = {"txtTelefone1", "txtTelefone2", "txtTelefone3"};
        const char* celulares[] = {"txtTelex1", "txtTelex2", "txtTelex3"};
        // The three contacts share one index across these arrays. The third has no fax field, so
        // txtFax has just two positions and is filled apart.
        for (int i = 0; i < 3; ++i) {
            txtContato[i] = b.texto(contatos[i]);
            txtFone[i] = b.texto(fones[i]);
            txtCelular[i] = b.texto(celulares[i]);
        }
        txtFax[0] = b.texto("txtFax1");
        txtFax[1] = b.texto("txtFax2");
        Liga(b, &txtCepPostal, "txtCepPostal", &txtCaixaPostal, "txtCaixaPostal", &txtConta, "txtContaContabil",
             &txtRepr, "txtCódigoRep", &lblRepresentante, "lblRepresentante", &txtCadastro, "txtCadastro",
             &txtDataAtual, "txtDataAtual");
        // Shown, not typed: the dates follow the lookup and the saves.
        txtCadastro->setReadOnly(true);
        txtDataAtual->setReadOnly(true);
        // A hidden field that carries the current account plan to the checks of the ledger
        // account. Being a QLineEdit, it is emptied by limpa together with the others, and
        // carregaListas fills it again.
        txtCodigoPlano = new QLineEdit(this);
        txtCodigoPlano->setObjectName(u("txtCódigoPlano"));
        txtCodigoPlano->hide();
        lblDescStatus = CriaRotulo(this, "lblDescStatus");
        // The row numbers of these description labels follow the position of their fields in the
        // lists above: status is row 2 on the left, account and representative are rows 13 and 14
        // on the right. Inserting a field before them shifts these numbers.
        esquerda->addWidget(lblDescStatus, 2, 2);
        lblNomeCContabil = CriaRotulo(this, "lblNomeCContabil");
        direita->addWidget(lblNomeCContabil, 13, 2);
        lblNomeRepre = CriaRotulo(this, "lblNomeRepre");
        direita->addWidget(lblNomeRepre, 14, 2);
        for (const char* t : {"C", "F", "T", "R", "O"}) txtTipo->addItem(t);

        auto* satelites = new QGridLayout;
        lay->addLayout(satelites, 1, 0, 1, 2);
        BarraBotoes s(this, satelites);
        cmdNovaEmp = s("cmdNovaEmp", "No&va Empresa");
        cmdDadosCobranca = s("cmdDadosCobrança", "Dados Co&brança", "Atualizar Dados de Cobrança da Empresa");
        cmdDadosFat = s("cmdDadosFat", "Inf. Pa&gamentos", "Atualizar Dados de Faturamento da Empresa");
        cmdDadosRep = s("cmdDadosRep", "Inf. &Comissão", "Atualizar Dados de Comissão da Empresa");
        cmdOutrosDados = s("cmdOutrosDados", "&Dados Compl.", "Atualizar Outros Dados da Empresa");
        cmdOutrosEnderecos = s("cmdOutrosEndereços", "&Outros Endereços", "Atualizar outros Endereços da Empresa");
        cmdOutrosSocios = s("cmdOutrosSocios", "&Sócios", "Atualizar Sócios da Empresa");
        cmdHistorico = s("cmdHistorico", "&Histórico", "Atualizar Histórico de Acompanhamento da Empresa");
        cmdLog = s("cmdLog", "&Reg. de Alteração");
        criaBotoesEmpresa(lay, 2);
        navegacaoPropria([this] { navegaEmpresa(true); }, [this] { navegaEmpresa(false); });
        // Deletion goes straight to grava with its own operation; escreve then reports a party
        // that could not be removed.
        exclusaoPropria([this] { grava(Operacao::Exclusao); });

        // The handlers need the fields and buttons created above. limpa comes last, so that when
        // it sets the focus on the type the focusChanged handler is already connected.
        liga();
        carregaListas();
        limpa();
    }

private:
    void liga() {
        aoEnterEEscolha(txtTipo, [this] { return verificaTipo(); });
        aoEnter(txtCodigo, [this] { return verificaCodigo(); });
        // textEdited fires for typing and not for setText, so the code that the new-party button
        // fills in does not switch that button off.
        connect(txtCodigo, &QLineEdit::textEdited, this, [this] { cmdNovaEmp->setEnabled(false); });
        aoEnterEEscolha(txtStatus, [this] { return verificaStatus(); });
        aoEnter(txtRazao, [this] {
            if (txtRazao->text().isEmpty()) return Aviso(u("Razão Social não pode ser brancos"), txtRazao);
            avanca(txtNomeAbrev);
            return true;
        });
        aoEnter(txtNomeAbrev, [this] {
            if (txtNomeAbrev->text().isEmpty()) return Aviso(u("Nome Fantasia não pode ser brancos"), txtNomeAbrev);
            avanca(txtCEP);
            return true;
        });
        aoEnter(txtCEP, [this] { return verificaCep(); });
        // nro_ is a member so that the check and the lambda work on the same variable. The check
        // runs first, as an argument of confere, and the lambda then writes back whatever it left
        // in nro_.
        aoEnter(txtNro, [this] { return confere(VerificaNumeroCFT(nro_ = txtNro->text()), txtComplemento, [this] {
                                     txtNro->setText(nro_);
                                 }); });
        ligaEndereco();
        aoEnter(txtCGC, [this] { return verificaCnpj(); });
        aoEnter(txtCPF, [this] { return verificaCpf(); });
        aoEnter(txtInscEst, [this] { return verificaInscricao(); });
        aoEnter(txtInscMun, [this] { avanca(txtContato[0]); return true; });
        // The fields without a check of their own, in the order Enter walks through them. txtConta
        // closes the chain as a destination only, because its Enter has a check, wired below.
        QWidget* ordem[] = {txtContato[0], txtFone[0], txtFax[0], txtCelular[0], txtContato[1], txtFone[1], txtFax[1],
                            txtCelular[1], txtContato[2], txtFone[2], txtCelular[2], txtCepPostal, txtCaixaPostal,
                            txtConta};
        // The loop stops one short of the end, so the 14 fields give 13 links. The next field is
        // captured by value, since the array is gone once liga returns.
        for (int i = 0; i + 1 < int(std::size(ordem)); ++i)
            aoEnter(ordem[i], [this, proximo = ordem[i + 1]] { avanca(proximo); return true; });
        aoEnter(txtConta, [this] { return verificaConta(); });
        aoEnter(txtRepr, [this] { return verificaRepresentante(); });
        aoEnter(txtObs, [this] { avancaParaGravar(); return true; });
        TiraAspasAoSair({txtEndereco, txtCidade, txtBairro, txtObs, txtRazao, txtNomeAbrev, txtContato[0],
                         txtContato[1], txtContato[2]});

        connect(cmdNovaEmp, &QPushButton::clicked, this, [this] {
            QString tipo = txtTipo->currentText();
            QString codigo;
            try {
                // The type and the code reach the screen only after this read succeeds; when it
                // fails, the fields keep what they had. The focus then rests on the code, and
                // Enter there runs the lookup as for a typed one.
                codigo = ProximoCodigoCFT(tipo);
            } catch (const std::exception& e) {
                FalhaLeitura(e);
                return;
            }
            txtTipo->setEditText(tipo);
            txtCodigo->setText(codigo);
            txtCodigo->setFocus();
        });
        const struct {
            QPushButton* botao;
            const char* janela;
        } sats[] = {{cmdDadosCobranca, "frmDadCob"}, {cmdDadosFat, "frmDadFat"}, {cmdDadosRep, "frmDadRep"}, {cmdOutrosDados, "frmOutDad"}, {cmdOutrosEnderecos, "frmOutEnd"}, {cmdOutrosSocios, "frmOutSocios"}, {cmdHistorico, "frmTabCliAco"}};
        // The window name is copied into the lambda, as both the table and the loop variable end
        // with this function. The names must be the ones the satellite windows are registered
        // under.
        for (const auto& s : sats)
            connect(s.botao, &QPushButton::clicked, this, [this, j = s.janela] { Satelite::abre(u(j), this); });
        // chave() is evaluated at the click, so the log is that of the party on screen at that
        // moment. This button is not among those desabilitaBotoesCFT closes.
        connect(cmdLog, &QPushButton::clicked, this, [this] {
            Escolhe("frmGridLogSUP",
                    {.titulo = u("Log de Alterações no Cadastro da Empresa"),
                     .sql = "SELECT DataAtu, Operacao, ValorAnt, ValorPos, CodigoEmp, RazaoSocial, "
                            "DataCadastro, Usuario FROM AUDAEMPR WHERE TipoEmpresa = ? AND CodigoEmpresa = ? ",
                     .parametros = chave()});
        });

        aoF2(txtCodigo, [this] {
            AbrePicker(txtCodigo, "frmBuscaCFT");
        });
        aoF2(txtRepr, [this] { AbrePicker(txtRepr, "frmBuscaCFT"); });
        aoF2(txtConta, [this] { AbrePicker(txtConta, "frmBuscaCC"); });
        // Returning to the type or the code means that another party may be chosen, so the buttons
        // that act on the current one close until verificaCodigo runs again. The type is an
        // editable combo, whose inner line edit is what receives the focus, hence the third
        // comparison. The labels lose their red only on the type: on the code, the type already
        // confirmed keeps its colour.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (agora != txtCodigo && agora != txtTipo && agora != txtTipo->lineEdit()) return;
            desabilitaBotoesCFT();
            if (agora != txtCodigo) {
                DefineCorTexto(lblTipo, palette().color(QPalette::ButtonText));
                DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
            }
        });
    }

    // A check's failure: the message and the focus to its field; else the focus
    // moves on and `aplica` writes the normalized value back.
    bool confere(const FalhaCFT& f, QWidget* proximo, const std::function<void()>& aplica = {}) {
        // The failure carries the object name of its field, and findChild turns it into the
        // widget. Renaming a field in the constructor would leave the message without its focus
        // target.
        if (f) return Aviso(f.mensagem, findChild<QWidget*>(f.campo));
        if (aplica) aplica();
        avanca(proximo);
        return true;
    }

    // Runs at the opening and again in every limpa. Besides filling the lists it restores the
    // hidden account plan and reads the home country on which nacional() depends.
    void carregaListas() {
        Ampulheta ocupado;
        LeituraCFT([this] {
            txtCodigoPlano->setText(Mostrado(ObtemPlanoAtual()).value_or(QString()));
            encheListasEndereco();
            db::Params p;
            EncheListaCFT(txtStatus, ListaPorTexto("SELECT ASTEM_CODIGO FROM GRLASTEM", "ASTEM_CODIGO", p), p);
            paisNacional_ = PaisNacionalCFT();
            return true;
        });
    }

    // The new-party button and the log are left out on purpose, as neither needs a confirmed
    // party.
    void desabilitaBotoesCFT() {
        for (QPushButton* b : satelites()) b->setEnabled(false);
        for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
    }
    QList<QPushButton*> satelites() const {
        return {cmdDadosCobranca, cmdOutrosDados, cmdDadosFat, cmdDadosRep, cmdHistorico, cmdOutrosEnderecos,
                cmdOutrosSocios};
    }
    // Both sides are brought to two positions, so a code padded with blanks equals the same code
    // without them.
    bool nacional() const { return AjustaLargura(txtPais->currentText(), 2) == AjustaLargura(paisNacional_, 2); }
    // The three widgets are disabled as well as hidden, because daTela looks at isEnabled to
    // decide how to read the representative.
    void mostraRepresentante(bool cliente) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblRepresentante, txtRepr, lblNomeRepre}) {
            w->setVisible(cliente);
            w->setEnabled(cliente);
        }
    }

    // Lack of permission is announced but does not refuse the type: the party can still be
    // consulted. What it blocks is done in verificaCodigo, through permite_.
    bool verificaTipo() {
        QString tipo = txtTipo->currentText();
        if (FalhaCFT f = VerificaTipoCFT(tipo)) return Aviso(f.mensagem, txtTipo);
        txtTipo->setEditText(tipo);
        permite_ = Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, tipo));
        if (!permite_ && !validando())
            msgBox(u("Não possui permissão para efetuar operações para este tipo de empresa"), MsgButtons::Ok,
                   MsgIcon::Exclamation);
        DefineCorTexto(lblTipo, Qt::red);
        mostraRepresentante(tipo == "C");
        avanca(txtCodigo);
        return true;
    }

    // The central lookup, called by Enter, by the record's mostraAtual and by valida. The type is
    // checked again here because the key is made of both fields and the user may have come to the
    // code without confirming the type.
    bool verificaCodigo() {
        QString codigo = txtCodigo->text();
        if (FalhaCFT f = VerificaCodigoCFT(codigo)) return Aviso(f.mensagem, txtCodigo);
        txtCodigo->setText(codigo);
        QString tipo = txtTipo->currentText();
        if (FalhaCFT f = VerificaTipoCFT(tipo)) return Aviso(f.mensagem, txtTipo);
        txtTipo->setEditText(tipo);
        permite_ = Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, tipo));
        // Three outcomes: no value means the read did not succeed and the check fails, false means
        // a new party, true an existing one.
        const std::optional<bool> lida = leChave("SELECT * FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?", chave());
        if (!lida) return false;
        const bool existe = *lida;
        // Defaults for a new party. They are skipped during validation, as valida calls this
        // method again and the documents just typed would turn to zeros.
        if (!existe && !validando()) {
            txtCGC->setText(ZerosCnpj);
            txtCPF->setText(ZerosCpf);
            txtCadastro->setText(DataDigitos(HojeServidor()));
            txtDataAtual->setText(txtCadastro->text());
        }
        // Placed after the lookup, so that any button the lookup opened is closed again for a user
        // without permission.
        if (!permite_) desabilitaBotoesCFT();
        // A satellite window needs a party that is already stored, so for a new one these stay
        // closed until aposGravar opens them.
        for (QPushButton* b : satelites()) b->setEnabled(existe && permite_);
        DefineCorTexto(lblTipo, Qt::red);
        DefineCorTexto(lblCodigo, Qt::red);
        cmdNovaEmp->setEnabled(false);
        avanca(txtStatus);
        return true;
    }

    // The check is evaluated before confere starts, so the lambda, which captures by reference,
    // finds status and descricao already filled.
    bool verificaStatus() {
        QString status = txtStatus->currentText(), descricao;
        return LeituraCFT([&] {
            return confere(VerificaStatusCFT(status, &descricao), txtRazao, [&] {
                txtStatus->setEditText(status);
                lblDescStatus->setText(descricao);
            });
        });
    }

    // An unknown postal code fails the check in either case; only for a new party, with digits
    // typed and outside validation, is the lookup window opened as well.
    bool verificaCep() {
        QString cep = DigitosCampo(txtCEP);
        QStringList endereco;
        return LeituraCFT([&] {
            if (FalhaCFT f = VerificaCepCFT(cep, &endereco)) {
                Aviso(f.mensagem, txtCEP);
                // A new party's unknown postal code goes to the web lookup.
                // It gives the code back into txtCEP and enables this window when it closes.
                if (cmdIncluir->isEnabled() && !validando() && SoNumeros(cep)) AbreCepParaCadastro(this, "frmTabCepHt");
                return false;
            }
            txtCEP->setText(cep);
            // An open cmdIncluir marks a new party, whose address is filled without asking. For an
            // existing one, retyping the stored code brings no question; a different code asks
            // first, and on No the new code stays with the old address.
            const bool preenche =
                cmdIncluir->isEnabled() ||
                (cep != cepLido_ && msgBox(u("O CEP foi alterado.\nDeseja alterar o endereço pelo CEP? "),
                                           MsgButtons::YesNo, MsgIcon::Exclamation, u("ATENÇÃO!!!")) == MsgResult::Yes);
            if (preenche) preencheDoCep(endereco);
            avanca(txtEndereco);
            return true;
        });
    }

    // The state is checked together with the city on screen, so the city has to be filled in
    // before it.
    bool verificaEstado() override {
        QString uf = txtEstado->currentText();
        return LeituraCFT([&] {
            return confere(VerificaEstadoCidadeCFT(uf, txtCidade->text()), txtPais, [&] { txtEstado->setEditText(uf); });
        });
    }

    bool verificaPais() override {
        QString pais = txtPais->currentText();
        return LeituraCFT([&] { return confere(VerificaPaisCFT(pais), txtCGC, [&] { txtPais->setEditText(pais); }); });
    }

    // Changing the document of a party other records name asks first.
    bool confirmaTroca(const QString& atual, const QString& lido, QWidget* campo) {
        // cmdAlterar is open only for a party already registered. A new one has no records naming
        // it, so there is nothing to ask, and neither is there when the document is the one last
        // read.
        if (!cmdAlterar->isEnabled() || atual == lido) return true;
        // The lambda compares the count with zero, so n is just a yes or no and does not hold the
        // number of records.
        const long long n = LeituraCFT([this] { return ExisteMovimentoCFT(txtTipo->currentText(), txtCodigo->text()) > 0; });
        if (!n) return true;
        if (msgBox(u(MsgDadosAssociadosCFT) + "\n\r" + u("Confirma a alteração? "), MsgButtons::YesNo,
                   MsgIcon::Exclamation, u("ATENÇÃO!!!"), 2) == MsgResult::Yes)
            return true;
        // After a No the focus returns to the type, which also closes the buttons; during
        // validation it is left to the caller.
        if (!validando()) txtTipo->setFocus();
        Q_UNUSED(campo)
        return false;
    }

    // A document the party has not (`zeros`) hands the focus to `semDocumento`;
    // one the routine accepts asks first when it changes (`lido`).
    bool verificaDocumento(QLineEdit* campo, const QString& documento, const QString& zeros, const QString& lido,
                           QWidget* semDocumento,
                           FalhaCFT (*verifica)(const QString&, const QString&, const QString&)) {
        // The normalized document is shown before the check, so a refused one stays in the field
        // for correction. The order then matters: refusal first, zeros next, and the question
        // about the change only for a document that was accepted and is not zeros.
        campo->setText(documento);
        if (!LeituraCFT([&] {
                if (FalhaCFT f = verifica(txtTipo->currentText(), txtCodigo->text(), documento))
                    return Aviso(f.mensagem, campo);
                return true;
            }))
            return false;
        if (documento == zeros) {
            avanca(semDocumento);
            return true;
        }
        if (!confirmaTroca(documento, lido, campo)) return false;
        avanca(txtInscEst);
        return true;
    }

    // A party from abroad has no CNPJ: zeros are put in the field and no check is made. The CPF
    // does the same in its turn, so Enter goes on to the state registration.
    bool verificaCnpj() {
        if (!nacional()) {
            txtCGC->setText(ZerosCnpj);
            avanca(txtCPF);
            return true;
        }
        return verificaDocumento(txtCGC, CnpjCampo(txtCGC), ZerosCnpj, cgcLido_, txtCPF, VerificaCnpjCFT);
    }

    // The CPF counts only for a national party without a CNPJ; in the other cases it is set to
    // zeros, so a typed CPF does not survive beside a CNPJ. With neither informed, an accepted CPF
    // of zeros sends the focus back to the CNPJ.
    bool verificaCpf() {
        if (!nacional() || CnpjCampo(txtCGC) != ZerosCnpj) {
            txtCPF->setText(ZerosCpf);
            avanca(txtInscEst);
            return true;
        }
        return verificaDocumento(txtCPF, ZerosEsquerda(SoDigitos(txtCPF->text()), 11), ZerosCpf, cpfLido_, txtCGC,
                                 VerificaCpfCFT);
    }

    bool verificaInscricao() {
        // Without quotes and at 15 positions, the same form valida uses when it compares with
        // inscricaoAvisada_.
        txtInscEst->setText(AjustaLargura(SemAspas(txtInscEst->text()), 15));
        const QString uf = txtEstado->currentText().trimmed();
        // The result has three paths: valid goes on, invalid warns and goes on, and a code other
        // than these two is shown as an error and refuses the field.
        const int r = ConsisteInscricaoCFT(txtInscEst->text(), uf, nacional());
        // A warning, not a refusal: given once for the registration and state typed.
        if (r == InscricaoInvalida && !validando() && inscricaoAvisada_ != txtInscEst->text() + uf) {
            msgBox(u("Inscrição Estadual inválida para ") + uf + ".", MsgButtons::Ok, MsgIcon::Exclamation);
            inscricaoAvisada_ = txtInscEst->text() + uf;
        }
        if (r != InscricaoValida && r != InscricaoInvalida) {
            msgBox("Error code is :" + QString::number(r), MsgButtons::Ok, MsgIcon::Exclamation);
            if (!validando()) txtInscEst->setFocus();
            return false;
        }
        avanca(txtInscMun);
        return true;
    }

    // The description is cleared first, so a refused account does not keep the name of the
    // previous one beside it.
    bool verificaConta() {
        lblNomeCContabil->clear();
        QString conta = txtConta->text(), descricao, grupo;
        if (!LeituraCFT([&] {
                if (FalhaCFT f = VerificaContaCFT(conta, txtCodigoPlano->text(), &descricao, &grupo))
                    return Aviso(f.mensagem, txtConta);
                return true;
            }))
            return false;
        txtConta->setText(conta);
        lblNomeCContabil->setText(descricao);
        const QString tipo = txtTipo->currentText();
        // The group word is stored blank-padded; the server gives it back without the blanks.
        const QString palavra = SemBrancosFinais(grupo);
        const bool ativo = palavra == "Ativo", passivo = palavra == "Passivo";
        // The group expected depends on the type: Ativo for C, Passivo for F and T, either of them
        // for R and O. A client with a Passivo account gets the message, but the account is kept
        // and the focus moves on.
        if (!validando() && ((tipo == "C" && !ativo) || ((tipo == "F" || tipo == "T") && !passivo) ||
                             ((tipo == "R" || tipo == "O") && !ativo && !passivo)))
            msgBox("Conta pertence ao grupo " + grupo + u(". Verifique."), MsgButtons::Ok, MsgIcon::Exclamation);
        mostraRepresentante(tipo == "C");
        // Only a client has a representative to inform; the other types go directly to the
        // observation.
        avanca(tipo == "C" ? static_cast<QWidget*>(txtRepr) : txtObs);
        return true;
    }

    bool verificaRepresentante() {
        QString repr = txtRepr->text(), nome;
        return LeituraCFT([&] {
            const FalhaCFT f = VerificaRepresentanteCFT(repr, &nome);
            // Set before the result is judged, so that after a refusal the label does not go on
            // showing the previous representative's name.
            lblNomeRepre->setText(nome);
            return confere(f, txtObs, [&] { txtRepr->setText(repr); });
        });
    }

    // Takes the screen as it stands, with the documents brought to full width and the dates to
    // yyyyMMdd. It checks nothing: valida passes the result on for that.
    EmpresaCFT daTela() const {
        EmpresaCFT e;
        e.tipo = txtTipo->currentText();
        e.codigo = txtCodigo->text();
        e.cgc = CnpjCampo(txtCGC);
        e.cpf = ZerosEsquerda(SoDigitos(txtCPF->text()), 11);
        e.razaoSocial = txtRazao->text();
        e.nomeAbrev = txtNomeAbrev->text();
        // For types other than client the field is hidden and disabled, and an empty one becomes
        // 00000, the same value mostra and limpa put there.
        e.repr = txtRepr->isEnabled() ? txtRepr->text() : ZerosEsquerda(txtRepr->text().trimmed(), 5);
        e.conta = txtConta->text();
        e.status = txtStatus->currentText();
        e.inscEst = txtInscEst->text();
        e.inscMun = txtInscMun->text();
        leEndereco(e);
        for (int i = 0; i < 3; ++i) {
            e.contato[i] = txtContato[i]->text();
            e.fone[i] = txtFone[i]->text();
            e.celular[i] = txtCelular[i]->text();
        }
        e.fax[0] = txtFax[0]->text();
        e.fax[1] = txtFax[1]->text();
        e.dtCadastro = ParaAaaaMmDd(DigitosCampo(txtCadastro));
        e.dtUltAtual = ParaAaaaMmDd(DigitosCampo(txtDataAtual));
        e.cepPostal = DigitosCampo(txtCepPostal);
        e.caixaPostal = txtCaixaPostal->text();
        e.observacoes = txtObs->text();
        return e;
    }

    // Shows a stored party and at the same time records it as the point of comparison for later
    // changes.
    void mostra(const EmpresaCFT& e) {
        // The warning belongs to the party shown before; clearing it lets this one have its own.
        inscricaoAvisada_.clear();
        txtTipo->setEditText(e.tipo);
        txtCodigo->setText(e.codigo);
        txtDataAtual->setText(ParaDdMmAaaa(e.dtUltAtual));
        txtCadastro->setText(ParaDdMmAaaa(e.dtCadastro));
        txtCGC->setText(e.cgc);
        txtCPF->setText(e.cpf);
        // confirmaTroca compares with these two. Without them, saving an unchanged party with
        // records associated would ask about a change.
        cgcLido_ = e.cgc;
        cpfLido_ = e.cpf;
        txtRazao->setText(e.razaoSocial);
        txtNomeAbrev->setText(e.nomeAbrev);
        txtConta->setText(e.conta);
        txtStatus->setEditText(e.status);
        lblDescStatus->setText(Mostrado(ObtemDescricaoTabelaGeral("STEM", e.status, "N")).value_or(QString()));
        txtInscEst->setText(e.inscEst);
        txtInscMun->setText(e.inscMun);
        mostraEndereco(e);
        // verificaCep compares with this to know whether the postal code was altered.
        cepLido_ = e.cep;
        for (int i = 0; i < 3; ++i) {
            txtContato[i]->setText(e.contato[i]);
            txtFone[i]->setText(e.fone[i]);
            txtCelular[i]->setText(e.celular[i]);
        }
        txtFax[0]->setText(e.fax[0]);
        txtFax[1]->setText(e.fax[1]);
        txtObs->setText(e.observacoes);
        txtCaixaPostal->setText(e.caixaPostal);
        txtCepPostal->setText(e.cepPostal);
        lblNomeCContabil->setText(
            Mostrado(ObtemDescricaoConta(sessao().EmpresaCodigo, txtCodigoPlano->text(), AjustaLargura(e.conta, 10))).value_or(QString()));
        const bool cliente = e.tipo == "C";
        mostraRepresentante(cliente);
        // Whatever representative the row of another type may hold, 00000 is shown and no name is
        // looked up.
        txtRepr->setText(cliente ? e.repr : QString("00000"));
        lblNomeRepre->setText(cliente ? Mostrado(ObtemNomeCFT("R", e.repr, " ")).value_or(QString()) : QString());
    }

    void mostraLinha(const db::Recordset& rs) override { mostra(EmpresaDaLinhaCFT(rs)); }

    // Repeats the lookup, has the whole record checked, and then puts the questions. The record
    // stays in the local e until every answer allows it, so giving up halfway leaves empresa_
    // unchanged.
    bool valida() override {
        if (!verificaCodigo()) return false;
        EmpresaCFT e = daTela();
        QString aviso;
        if (!ValidaCFT(this, [&] { return ValidaCadastroCFT(e, paisNacional_, txtCodigoPlano->text(), &aviso); })) return false;
        // The text compared is built as in verificaInscricao, registration at 15 positions plus
        // state. If the user has already been warned when leaving the field, saving does not
        // repeat the message.
        if (!aviso.isEmpty() && inscricaoAvisada_ != AjustaLargura(SemAspas(txtInscEst->text()), 15) + e.estado.trimmed()) {
            msgBox(aviso, MsgButtons::Ok, MsgIcon::Exclamation);
            inscricaoAvisada_ = AjustaLargura(SemAspas(txtInscEst->text()), 15) + e.estado.trimmed();
        }
        // A party from abroad gets the reminder and skips the questions about changed documents.
        // For a national one, a No for the CNPJ ends the save at once and the CPF is not asked
        // about.
        if (e.pais != AjustaLargura(paisNacional_, 2)) {
            msgBox(u("Caso a empresa possua código NIF \ninforme o mesmo em dados adicionais \ncom o código NIF"),
                   MsgButtons::Ok, MsgIcon::Information);
        } else if (!confirmaTroca(e.cgc, cgcLido_, txtCGC) || !confirmaTroca(e.cpf, cpfLido_, txtCPF)) {
            return false;
        }
        // Both questions are put even if the first is answered No; segue gathers the answers and
        // the save stops after the second.
        bool segue = true;
        if (e.contato[0].trimmed().isEmpty() && e.contato[1].trimmed().isEmpty() && e.contato[2].trimmed().isEmpty())
            segue = msgBox(u("Não foi informado nenhum contato.\nDeseja prosseguir? "), MsgButtons::YesNo,
                           MsgIcon::Exclamation, u("ATENÇÃO!!!")) == MsgResult::Yes;
        // A fax or a mobile number is enough to count as a telephone; the question comes up only
        // when all eight fields are blank.
        bool semFone = e.fax[0].trimmed().isEmpty() && e.fax[1].trimmed().isEmpty();
        for (int i = 0; i < 3; ++i) semFone = semFone && e.fone[i].trimmed().isEmpty() && e.celular[i].trimmed().isEmpty();
        if (semFone && msgBox(u("Não foi informado nenhum nº de telefone.\nDeseja prosseguir? "), MsgButtons::YesNo,
                              MsgIcon::Exclamation, u("ATENÇÃO!!!")) != MsgResult::Yes)
            segue = false;
        if (!segue) return false;
        empresa_ = e;
        mostraNormalizada(e);
        return true;
    }
    // The window shows what is stored.
    void mostraNormalizada(const EmpresaCFT& e) {
        txtCodigo->setText(e.codigo);
        txtCGC->setText(e.cgc);
        txtCPF->setText(e.cpf);
        txtCEP->setText(e.cep);
        txtNro->setText(e.nro);
        txtCepPostal->setText(e.cepPostal);
        txtRepr->setText(e.repr);
    }

    // Inclusion and alteration store the record valida left in empresa_, while exclusion takes
    // type and code from the screen.
    void escreve(Operacao op) override {
        switch (op) {
        case Operacao::Inclusao:
            IncluiEmpresaCFT(empresa_);
            break;
        case Operacao::Alteracao:
            // The update date is put on the screen first and read back into the record, so both
            // show the same day. It happens after valida, which had read the earlier date.
            txtDataAtual->setText(DataDigitos(HojeServidor()));
            empresa_.dtUltAtual = ParaAaaaMmDd(DigitosCampo(txtDataAtual));
            AlteraEmpresaCFT(empresa_);
            cepLido_ = empresa_.cep;
            break;
        case Operacao::Exclusao:
            // A false result is an answer, not an exception: the party has associated records and
            // remains.
            if (!ExcluiEmpresaCFT(txtTipo->currentText(), txtCodigo->text()))
                msgBox(u("Empresa não pode ser excluída, há registros associados a ela."), MsgButtons::Ok,
                       MsgIcon::Exclamation);
            break;
        }
    }

    // The base class prepares first and the buttons are closed afterwards, so nothing it may open
    // stays open while the write goes on.
    void preparaGravacao(Operacao op) override {
        FrmCadastro::preparaGravacao(op);
        desabilitaBotoesCFT();
    }

    void aposGravar(Operacao op, bool gravou) override {
        // After an alteration or exclusion the window is cleared, but only if the write succeeded;
        // otherwise the data stay for another try. A successful inclusion keeps the party on
        // screen.
        if (op != Operacao::Inclusao) {
            if (gravou) limpa();
            return;
        }
        if (!gravou) return;
        for (QPushButton* b : satelites()) b->setEnabled(true);
        // The party has just become an existing one, so the buttons change from inclusion to
        // alteration and exclusion without another lookup.
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
        cmdNovaEmp->setEnabled(true);
        // limpa had left zeros here. Without the stored values, the first alteration would take
        // the party's own documents for a change.
        cgcLido_ = empresa_.cgc;
        cpfLido_ = empresa_.cpf;
        cepLido_ = empresa_.cep;
        // The satellite a new party needs first.
        const QString t = empresa_.tipo;
        (t == "C" || t == "O" ? cmdDadosCobranca : t == "R" ? cmdDadosRep
                                                            : cmdDadosFat)
            ->click();
    }

    // The order counts. Every QLineEdit is emptied, including the ones inside the editable combos
    // and the hidden account plan, so the defaults can only be set afterwards.
    void limpa() override {
        DefineCorTexto(lblTipo, palette().color(QPalette::ButtonText));
        DefineCorTexto(lblCodigo, palette().color(QPalette::ButtonText));
        for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
        txtTipo->setEditText("C");
        txtCodigo->setText("00000");
        txtCGC->setText(ZerosCnpj);
        txtCPF->setText(ZerosCpf);
        cgcLido_ = ZerosCnpj;
        cpfLido_ = ZerosCpf;
        inscricaoAvisada_.clear();
        txtCEP->setText("00000000");
        txtCepPostal->setText("00000000");
        cepLido_ = "00000000";
        txtRepr->setText("00000");
        // Hidden although the type starts as C; the representative appears once the type is
        // confirmed or a client is shown.
        mostraRepresentante(false);
        for (QLabel* l : {lblDescStatus, lblNomeCContabil, lblNomeRepre}) l->clear();
        // Must come after the fields are emptied, to restore the account plan, and before the
        // country is shown, as paisNacional_ is read here. The status is blanked after its list
        // has been filled.
        carregaListas();
        txtPais->setEditText(paisNacional_.trimmed());
        txtEstado->setEditText(Mostrado(ObtemUfEmpresa()).value_or(QString()).trimmed());
        txtStatus->setEditText(QString());
        desabilitaBotoesCFT();
        cmdNovaEmp->setEnabled(true);
        txtTipo->setFocus();
    }

    // The previous or next code of the type, wrapping round once.
    void navegaEmpresa(bool anterior) {
        Ampulheta ocupado;
        desabilitaBotoesCFT();
        const QString tipo = txtTipo->currentText().left(1);
        const QString codigo = ZerosEsquerda(txtCodigo->text().trimmed(), 5);
        const QString sql = anterior
                                ? "SELECT * FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO < ? ORDER BY AEMPR_CODIGO DESC"
                                : "SELECT * FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO > ? ORDER BY AEMPR_CODIGO";
        LeituraCFT([&] {
            db::Recordset rs = banco().snapshot(sql, {tipo, codigo});
            if (rs.eof()) rs = banco().snapshot(sql, {tipo, QString(anterior ? "99999" : "00000")});
            // The type has no party to show: the code goes to the limit used in the search and the
            // other fields stay as they were.
            if (rs.eof()) txtCodigo->setText(anterior ? "99999" : "00000");
            else mostra(EmpresaDaLinhaCFT(rs));
            return true;
        });
        txtTipo->setEditText(tipo);
        // The focus stops on the code with the buttons closed. The party found is only displayed;
        // Enter runs verificaCodigo, which checks permission and opens what applies.
        txtCodigo->setFocus();
        desabilitaBotoesCFT();
    }

    QComboBox *txtTipo, *txtStatus;
    QLineEdit *txtCodigo, *txtRazao, *txtNomeAbrev, *txtCGC, *txtCPF, *txtInscEst, *txtInscMun, *txtObs, *txtCepPostal,
        *txtCaixaPostal, *txtConta, *txtRepr, *txtCadastro, *txtDataAtual, *txtCodigoPlano;
    QLineEdit *txtContato[3], *txtFone[3], *txtCelular[3], *txtFax[2];
    QLabel *lblTipo, *lblCodigo, *lblRepresentante, *lblDescStatus, *lblNomeCContabil, *lblNomeRepre;
    QPushButton *cmdNovaEmp, *cmdDadosCobranca, *cmdDadosFat, *cmdDadosRep, *cmdOutrosDados, *cmdOutrosEnderecos,
        *cmdOutrosSocios, *cmdHistorico, *cmdLog;
    // paisNacional_ holds BR until carregaListas reads the real one. The Lido_ values are what the
    // party had when last shown or included, and limpa returns them to zeros.
    QString paisNacional_ = "BR", cgcLido_, cpfLido_, cepLido_, nro_;
    QString inscricaoAvisada_; // the registration and state already warned of
    // Permission of the current user for the type on screen, renewed by verificaTipo and
    // verificaCodigo. It starts as false, so the satellites stay closed before a type is checked.
    bool permite_ = false;
    // The last record approved by valida, which escreve and aposGravar rely on. It is not the
    // screen: fields typed later are not in it until valida runs again.
    EmpresaCFT empresa_;
};

const RegisterForm<frmTabCFT> registraCFT("frmTabCFT");

} // namespace
} // namespace zeko::registers
