// "Endereços Alternativos": the further addresses of the party shown in the
// party register, each under a two-character code, listed under the party's own
// address "00" (which only the party register writes).
#include "registers/geography/JanelaCep.h"
#include "registers/parties/CamposEndereco.h"
#include "registers/parties/EnderecoAlternativo.h"
#include "registers/parties/SateliteCFT.h"

#include "common/Consultas.h"
#include "common/Formatacao.h"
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
#include "common/MostraErro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

using namespace zeko::ui;

namespace {

// Keeps the SUPAENDR rows of one party, each under its address code, and lists them in a grid
// together with the address held in the party's own record. A code is checked and read by
// verificaCodEnd; the other fields each have a check that corrects the text, may show a warning
// and moves on. For a save, valida gathers the screen through daTela, checks it as a whole and
// leaves it in endereco_, which escreve stores. Shared address fields live in the base class,
// which calls back verificaEstado and verificaPais.
class frmOutEnd : public CadastroComEndereco {
public:
    explicit frmOutEnd(QWidget* parent = nullptr) : CadastroComEndereco(parent) {
        setObjectName("frmOutEnd");
        Ampulheta ocupado;
        setWindowTitle(LegendaJanela(u("Endereços Alternativos")));
        // The key is worked out when needed, as the party and the code field are set further down.
        // After a save, limpa empties the form and refreshes the grid.
        defineRegistro({.tabela = "SUPAENDR",
                        .chaves = {"AENDR_TIPO_EMPR", "AENDR_CODIGO", "AENDR_NUM_ENDER"},
                        .chave = [this] { return db::Params{empresa_.tipo, empresa_.codigo, codEnd()}; },
                        .mostraAtual = [this] { verificaCodEnd(); },
                        .aposGravar = [this](Operacao, bool) { limpa(); },
                        .msgExclusao = u(MsgEmpresaAssociada)});
        auto* lay = new QGridLayout(this);
        // The party goes across the top in a grid of its own, so its columns do not disturb the
        // two columns of fields beneath.
        auto* topo = new QGridLayout;
        lay->addLayout(topo, 0, 0, 1, 2);
        empresa_ = AbreSateliteCFT(this, parent, topo, 0, 3, false, "cmdOutrosEndereços");
        const auto [esquerda, direita] = ColunasDeCampos(lay, 1);
        const CamposMontados a = MontaCampos(
            this, esquerda, 0,
            {{.nome = "txtCodEnd", .rotulo = "Código de Endereço", .largura = 2, .dica = "Informe o Código do Endereço (00 é o endereço do cadastro principal)", .nomeRotulo = "lblCódigoEndereço"},
             {.nome = "txtCGC", .rotulo = "CNPJ", .largura = 14, .dica = "Informe o CNPJ da Empresa no endereço", .tipo = TipoCampo::Cnpj, .mascara = "@@.@@@.@@@/@@@@-##"},
             {.nome = "txtCPF", .rotulo = "CPF", .largura = 11, .dica = "Informe o CPF do Cliente, Fornecedor, transportador, representante no endereço.", .tipo = TipoCampo::Cpf},
             {.nome = "txtInscriçãoEstadual", .rotulo = "Inscrição Estadual", .largura = 15, .dica = "Informe a Inscrição Estadual da Empresa"},
             {.nome = "txtCEP", .rotulo = "CEP", .largura = 8, .dica = "Informe o CEP da Empresa, F2 para consultar", .tipo = TipoCampo::Cep},
             {.nome = "txtEndereço", .rotulo = "Endereço", .largura = 40, .dica = "Informe o Endereço da Empresa "}});
        const CamposMontados b = MontaCampos(
            this, direita, 0,
            {{.nome = "txtNro", .rotulo = "Nro", .largura = 5, .dica = "Informe o número no endereço da Empresa"},
             {.nome = "txtComplemento", .rotulo = "Complemento", .largura = 10, .dica = "Informe o complemento do Endereço da Empresa "},
             {.nome = "txtBairro", .rotulo = "Bairro", .largura = 30, .dica = "Informe o Bairro"},
             {.nome = "txtCidade", .rotulo = "Cidade", .largura = 30, .dica = "Informe a Cidade do Endereço, F2 - Consulta Cidades"},
             {.nome = "txtEstado", .rotulo = "Estado", .largura = 2, .dica = "Informe o Estado da Empresa", .tipo = TipoCampo::Combo},
             {.nome = "txtPais", .rotulo = "País", .largura = 2, .dica = "Informe o País da Empresa", .tipo = TipoCampo::Combo}});
        // These two calls give the field pointers their values, including those inherited from the
        // base class; liga and the starting values below depend on them.
        Liga(a, &txtCodEnd, "txtCodEnd", &lblCodEnd, "lblCódigoEndereço", &txtCGC, "txtCGC", &txtCPF, "txtCPF",
             &txtInscEst, "txtInscriçãoEstadual", &txtCEP, "txtCEP", &txtEndereco, "txtEndereço");
        Liga(b, &txtNro, "txtNro", &txtComplemento, "txtComplemento", &txtBairro, "txtBairro",
             &txtCidade, "txtCidade", &txtEstado, "txtEstado", &txtPais, "txtPais");
        grdconsulta =
            criaGrade(lay, 2, 2, u("Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção"));
        // Only the code is tied to the grid. The other columns hold trimmed or formatted texts, so
        // the remaining fields are filled by reading the row again from the database.
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtCodEnd}});
        criaBotoesEmpresa(lay, 3);
        navegacaoPropria([this] { navegaEndereco(true); }, [this] { navegaEndereco(false); });
        liga();
        // The lists are filled before the starting values are set, because filling an empty combo
        // box can change its current text.
        LeituraCFT([this] {
            encheListasEndereco();
            return true;
        });
        // New addresses start at 01, as 00 stands for the main address. CNPJ and CPF start as
        // zeros, which the checks treat as not informed, the country as BR and the state as that
        // of the user's company, or blank when it cannot be obtained.
        txtCodEnd->setText("01");
        txtCGC->setText(ZerosCnpj);
        txtCPF->setText(ZerosCpf);
        txtPais->setEditText("BR");
        txtEstado->setEditText(Mostrado(ObtemUfEmpresa()).value_or(QString()).trimmed());
        DesabilitaBotoesCadastro(this);
        carregaGrade();
    }

private:
    // Joins keys, focus and grid clicks to the checks below. It must run after the field pointers
    // have been set.
    void liga() {
        aoEnter(txtCodEnd, [this] { return verificaCodEnd(); });
        aoEnter(txtCGC, [this] { return verificaCnpj(); });
        aoEnter(txtCPF, [this] { return verificaCpf(); });
        aoEnter(txtInscEst, [this] { return verificaInscricao(); });
        aoEnter(txtCEP, [this] { return verificaCep(); });
        aoEnter(txtNro, [this] { return verificaNumero(); });
        ligaEndereco();
        // Lists the codes this party has in SUPAENDR, with the city as the name; the main address
        // comes from another table and is not added here.
        aoF2(txtCodEnd, [this] {
            AbrePicker(txtCodEnd, "frmGridAll", u("Selecione um endereço"),
                       "SELECT AENDR_NUM_ENDER AS Codigo, AENDR_CIDADE AS Nome FROM SUPAENDR WHERE AENDR_TIPO_EMPR = ? "
                       "AND AENDR_CODIGO = ? ORDER BY AENDR_NUM_ENDER",
                       {empresa_.tipo, empresa_.codigo});
        });
        // Returning to the code starts over: the buttons are disabled and the red mark is removed,
        // so the form cannot save under a code that was not checked again, and the grid is
        // refreshed.
        AoEntrar(this, txtCodEnd, [this] {
            DesabilitaBotoesCadastro(this);
            DefineCorTexto(lblCodEnd, palette().color(QPalette::ButtonText));
            carregaGrade();
        });
        LigaGrade(
            grdconsulta, this, [this](int c) { ordem_.ordena(*grdconsulta, c); },
            [this](int r) {
                // Column 0 supplies the code, and the check then reads the whole address. Nothing
                // is read while the code field is disabled.
                if (mostraLinhaGrade(r) && txtCodEnd->isEnabled()) verificaCodEnd();
            });
    }

    // Depends on the country shown at the moment of the call, not on the stored one.
    bool nacional() const { return EnderecoNacional(txtPais->currentText()); }
    // Two-character form of the code, used in the key for reads, navigation and deletion.
    QString codEnd() const { return AjustaLargura(SemAspas(txtCodEnd->text()).left(2), 2); }
    // An empty text shows nothing, so the checks can pass on their warning without testing it.
    void avisa(const QString& aviso) {
        if (!aviso.isEmpty()) msgBox(aviso, MsgButtons::Ok, MsgIcon::Exclamation);
    }

    // Snapshot of the screen as typed, for the checks that need more than their own field and for
    // the final validation. leEndereco adds the fields kept by the base class.
    EnderecoAlternativo daTela() const {
        EnderecoAlternativo e;
        e.tipo = empresa_.tipo;
        e.codigo = empresa_.codigo;
        e.numEnder = txtCodEnd->text();
        e.cgc = txtCGC->text();
        e.cpf = txtCPF->text();
        e.inscEst = txtInscEst->text();
        leEndereco(e);
        return e;
    }

    // The corrected code must be back in the field before the read, because chave takes it from
    // there. A refused code or a failed read returns false, and valida then stops the save.
    bool verificaCodEnd() {
        QString cod = txtCodEnd->text();
        if (FalhaCFT f = VerificaCodigoEndereco(cod)) return RecusaCFT(this, f);
        txtCodEnd->setText(cod);
        if (!leChave("SELECT * FROM SUPAENDR WHERE AENDR_TIPO_EMPR = ? AND AENDR_CODIGO = ? AND AENDR_NUM_ENDER = ?",
                     chave()))
            return false;
        DefineCorTexto(lblCodEnd, Qt::red);
        avanca(txtCGC);
        return true;
    }

    // A refusal blocks, while a warning is shown and the entry still goes on. The check may
    // correct cgc, which is why it is written back.
    bool verificaCnpj() {
        QString cgc = txtCGC->text(), aviso;
        if (!PassaCFT(this, [&] { return VerificaCnpjEndereco(daTela(), cgc, &aviso); })) return false;
        txtCGC->setText(cgc);
        avisa(aviso);
        // Zeros mean that no CNPJ was given, so the CPF is asked for; with a CNPJ the CPF is
        // passed over and the focus goes to the state registration.
        avanca(cgc == ZerosCnpj ? static_cast<QWidget*>(txtCPF) : txtInscEst);
        return true;
    }

    // Works as the CNPJ check does, but has one way forward, the state registration.
    bool verificaCpf() {
        QString cpf = txtCPF->text(), aviso;
        if (!PassaCFT(this, [&] { return VerificaCpfEndereco(daTela(), cpf, &aviso); })) return false;
        txtCPF->setText(cpf);
        avisa(aviso);
        avanca(txtInscEst);
        return true;
    }

    // The number is checked for the state and country on the screen. Unlike the checks above, the
    // corrected text goes back to the field even when it is refused. During a save the focus is
    // left alone.
    bool verificaInscricao() {
        QString insc = txtInscEst->text(), aviso;
        const FalhaCFT f = VerificaInscricaoEndereco(insc, txtEstado->currentText(), txtPais->currentText(), &aviso);
        txtInscEst->setText(insc);
        if (f) {
            msgBox(f.mensagem, MsgButtons::Ok, MsgIcon::Exclamation);
            if (!validando()) txtInscEst->setFocus();
            return false;
        }
        avisa(aviso);
        avanca(txtCEP);
        return true;
    }

    // Enter in the postal code: a new address takes the street, city, district
    // and state of a known code; a national code the table lacks opens the
    // postal-code register, which gives its code back here when it closes.
    bool verificaCep() {
        QString cep = DigitosCampo(txtCEP);
        QStringList endereco;
        FalhaCFT f;
        // The lambda returns true whatever the check found, so false here means that the read
        // itself failed. A refusal is kept in f and handled afterwards.
        if (!LeituraCFT([&] {
                f = ConsisteCepEndereco(cep, txtPais->currentText(), &endereco);
                return true;
            }))
            return false;
        if (f) {
            RecusaCFT(this, f);
            // An enabled insert button marks a new address. The register is opened only for a code
            // made of digits and a national address; the entry is refused either way, until the
            // code is checked again.
            if (cmdIncluir->isEnabled() && SoNumeros(cep) && nacional()) AbreCepParaCadastro(this, "frmTabCep");
            return false;
        }
        txtCEP->setText(cep);
        // The four parts come only with a code that was found; otherwise what was typed stays. An
        // existing address is not overwritten, since its insert button is disabled.
        if (cmdIncluir->isEnabled() && endereco.size() == 4) preencheDoCep(endereco);
        avanca(txtEndereco);
        return true;
    }

    // The check may rewrite the number, so the field is set from nro before moving on.
    bool verificaNumero() {
        QString nro = txtNro->text();
        if (FalhaCFT f = VerificaNumeroEndereco(nro)) return RecusaCFT(this, f);
        txtNro->setText(nro);
        avanca(txtComplemento);
        return true;
    }

    // The state is checked together with the city and the country, and is shown without outer
    // blanks.
    bool verificaEstado() override {
        QString uf = txtEstado->currentText();
        if (!PassaCFT(this, [&] { return VerificaEstadoEndereco(uf, txtCidade->text(), txtPais->currentText()); })) return false;
        txtEstado->setEditText(uf.trimmed());
        // A foreign address stays on its state.
        if (!nacional()) return false;
        // Reached for a national address only.
        avanca(txtPais);
        return true;
    }

    // Last field of the form, so a valid country leads on to saving.
    bool verificaPais() override {
        QString pais = txtPais->currentText();
        if (!PassaCFT(this, [&] { return VerificaPaisEndereco(pais); })) return false;
        txtPais->setEditText(pais.trimmed());
        avancaParaGravar();
        return true;
    }

    // Shared by the read of a code and by navigation, so both fill the same fields.
    void mostra(const EnderecoAlternativo& e) {
        txtCodEnd->setText(e.numEnder);
        txtCGC->setText(e.cgc);
        txtCPF->setText(e.cpf);
        txtInscEst->setText(e.inscEst);
        mostraEndereco(e);
    }
    void mostraLinha(const db::Recordset& rs) override { mostra(EnderecoDaLinha(rs)); }

    // The code is checked first because it settles which row will be written. The rest is then
    // checked as a whole, and endereco_ changes only when nothing was refused.
    bool valida() override {
        if (!verificaCodEnd()) return false;
        EnderecoAlternativo e = daTela();
        QStringList avisos;
        FalhaCFT f;
        if (!LeituraCFT([&] {
                f = ValidaEndereco(e, &avisos);
                return true;
            }))
            return false;
        // Warnings are shown even if a refusal follows. The refusal names its field, which is
        // found by object name; with no such field, findChild gives a null pointer.
        for (const QString& a : avisos) avisa(a);
        if (f) return Aviso(f.mensagem, findChild<QWidget*>(f.campo));
        endereco_ = e;
        return true;
    }

    // Insertion and change store the record accepted by valida; deletion uses the key alone, with
    // the code taken from the field.
    void escreve(Operacao op) override {
        switch (op) {
        case Operacao::Inclusao:
            IncluiEnderecoAlternativo(endereco_);
            break;
        case Operacao::Alteracao:
            AlteraEnderecoAlternativo(endereco_);
            break;
        case Operacao::Exclusao:
            ExcluiEnderecoAlternativo(empresa_.tipo, empresa_.codigo, codEnd());
            break;
        }
    }

    // Code, CNPJ and CPF go back to their starting values, but state and country are left blank
    // instead of returning to the defaults set at opening.
    void limpa() override {
        DesabilitaBotoesCadastro(this);
        txtCodEnd->setText("01");
        txtCGC->setText(ZerosCnpj);
        txtCPF->setText(ZerosCpf);
        for (QLineEdit* e : {txtInscEst, txtEndereco, txtNro, txtComplemento, txtCidade, txtBairro, txtCEP}) e->clear();
        txtEstado->setEditText(QString());
        txtPais->setEditText(QString());
        txtCodEnd->setFocus();
        carregaGrade();
    }

    // The previous or next code of the party, wrapping round once.
    void navegaEndereco(bool anterior) {
        Ampulheta ocupado;
        const QString sql =
            anterior ? "SELECT * FROM SUPAENDR WHERE AENDR_TIPO_EMPR = ? AND AENDR_CODIGO = ? AND AENDR_NUM_ENDER < ? "
                       "ORDER BY AENDR_NUM_ENDER DESC"
                     : "SELECT * FROM SUPAENDR WHERE AENDR_TIPO_EMPR = ? AND AENDR_CODIGO = ? AND AENDR_NUM_ENDER > ? "
                       "ORDER BY AENDR_NUM_ENDER";
        // The key is read from the code field at each query, so changing the field restarts the
        // search from the other end. With 01, 02 and 05 stored, next from 05 finds nothing, the
        // field becomes two blanks and the second query gives 01; previous from 01 goes through ZZ
        // to 05. Only SUPAENDR is searched, so the main address in SUPAEMPR is not visited.
        LeituraCFT([&] {
            db::Recordset rs = banco().snapshot(sql, chave());
            if (rs.eof()) {
                txtCodEnd->setText(anterior ? "ZZ" : "  ");
                rs = banco().snapshot(sql, chave());
            }
            if (!rs.eof()) mostraCarregada([&] { mostra(EnderecoDaLinha(rs)); });
            return true;
        });
        txtCodEnd->setFocus();
    }

    // The party's own address as "00", then its further addresses, in code order.
    void carregaGrade() {
        // Fifteen columns: twelve with headings, then three that hold the unformatted postal code,
        // CNPJ and CPF for sorting.
        const bool seguiu = CarregaGrade(
            this, 15,
            {{""}, {"Rua"}, {"Numero"}, {"Complemento"}, {"Bairro"}, {"Cidade"}, {"Cep", 2}, {"UF", 2}, {"Pais", 2}, {"CNPJ"}, {"CPF"}, {"Insc. Estadual"}},
            [&](LoteLinhas& lote) {
                // The column names of a UNION come from its first SELECT, and the second is
                // matched by position, so both lists must keep the same order. Type and code are
                // bound twice, once for each half.
                db::Recordset rs = banco().snapshot(
                    "SELECT '00' AS CODIGOENDE, AEMPR_RUA_AV AS ENDERECO, AEMPR_NRO AS NUMERO, AEMPR_COMPL AS "
                    "COMPLEMENTO, AEMPR_BAIRRO_DIST AS BAIRRO, AEMPR_CEP AS CEP, AEMPR_CIDADE AS CIDADE, AEMPR_ESTADO "
                    "AS ESTADO, AEMPR_PAIS AS PAIS, AEMPR_CGC AS CNPJ, AEMPR_CPF AS CPF, AEMPR_INSC_EST AS "
                    "INSCESTADUAL FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ? UNION ALL SELECT "
                    "AENDR_NUM_ENDER, AENDR_RUA_AV, AENDR_NRO, AENDR_COMPL, AENDR_BAIRRO_DIST, AENDR_CEP, "
                    "AENDR_CIDADE, AENDR_ESTADO, AENDR_PAIS, AENDR_CGC, AENDR_CPF, AENDR_INSC_EST FROM SUPAENDR "
                    "WHERE AENDR_TIPO_EMPR = ? AND AENDR_CODIGO = ? ORDER BY 1",
                    {empresa_.tipo, empresa_.codigo, empresa_.tipo, empresa_.codigo});
                lote.reserva(rs.recordCount());
                for (; !rs.eof(); rs.moveNext()) {
                    lote.novaLinha();
                    auto texto = [&](const char* c) { return rs[c].toString().trimmed(); };
                    // A null number gives an empty text instead of zeros. Others are filled on the
                    // left: 45 with width 5 becomes 00045, and a postal code stored as 1234567
                    // becomes 01234567.
                    auto numero = [&](const char* c, int largura) {
                        return rs[c].isNull() ? QString() : ZerosEsquerda(QString::number(rs[c].toInt()), largura);
                    };
                    const QString cep = numero("CEP", 8);
                    lote.celula(0, 1, rs["CODIGOENDE"].toString());
                    lote.celula(1, 1, texto("ENDERECO"));
                    lote.celula(2, 1, numero("NUMERO", 5));
                    lote.celula(3, 1, texto("COMPLEMENTO"));
                    lote.celula(4, 1, texto("BAIRRO"));
                    lote.celula(5, 1, texto("CIDADE"));
                    // 01234567 is shown as 01234-567. Without the test, a missing code would show
                    // a lone hyphen.
                    lote.celula(6, 2, cep.isEmpty() ? QString() : cep.left(5) + "-" + cep.mid(5));
                    lote.celula(7, 2, texto("ESTADO"));
                    lote.celula(8, 2, texto("PAIS"));
                    lote.celula(9, 1, FormataCNPJ(rs["CNPJ"].toString()));
                    lote.celula(10, 1, FormataCPF(rs["CPF"].toString()));
                    lote.celula(11, 1, rs["INSCESTADUAL"].toString());
                    // Columns 12 to 14 repeat columns 6, 9 and 10 without punctuation; ordem_
                    // refers to them by these numbers.
                    lote.texto(12, cep);
                    lote.texto(13, rs["CNPJ"].toString());
                    lote.texto(14, rs["CPF"].toString());
                }
            });
        // When the load did not go through, the grid is left without the finishing steps.
        if (!seguiu) return;
        // Zero width hides the sort columns while keeping their texts available.
        for (int c = 12; c < 15; ++c) grdconsulta->setColWidth(c, 0);
        TerminaGrade(*grdconsulta, 12, 1);
    }

    EmpresaSateliteCFT empresa_;
    QLineEdit *txtCodEnd, *txtCGC, *txtCPF, *txtInscEst;
    QLabel* lblCodEnd;
    FlexGrid* grdconsulta;
    // Postal code, CNPJ and CPF sort on their hidden digits, the other way round from the texts.
    OrdemGrade ordem_{{{},
                       {},
                       {},
                       {},
                       {},
                       {},
                       {OrdemPor::Texto, 12, true},
                       {},
                       {},
                       {OrdemPor::Texto, 13, true},
                       {OrdemPor::Texto, 14, true},
                       {}}};
    // Address accepted by valida, held until escreve stores it.
    EnderecoAlternativo endereco_;
};

// Registers the form at static initialization under this name.
const RegisterForm<frmOutEnd> registraOutEnd("frmOutEnd");

} // namespace
} // namespace zeko::registers
