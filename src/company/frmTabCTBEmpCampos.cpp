// The field checks of the company register and the showing of a company row.
#include "company/frmTabCTBEmp.h"

#include "common/Consultas.h"
#include "common/ui/Formulario.h"
#include "common/Formatacao.h"
#include "common/Moedas.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "common/MostraErro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace zeko::company {

using namespace zeko::ui;

namespace {

} // namespace

bool frmTabCTBEmp::verificaCodigo() {
    if (txtCodigo->text().trimmed().isEmpty()) {
        return Aviso(QString::fromUtf8("Código inválido, deve ser > 0 e < 100"), txtCodigo);
    }
    try {
        const codigo::Empresa codigo = ui::CodigoDoCampo<codigo::Empresa>(txtCodigo);
        db::Recordset rs = banco().snapshot("SELECT * FROM Empresa WHERE Codigo = ?", {codigo});
        if (!rs.eof()) {
            mostraCarregada([&] { mostraEmpresa(rs); });
            acoes(false, true);
        } else {
            acoes(true, false);
        }
    } catch (const std::exception& e) {
        falhaBanco(e);
        return false;
    }
    marcaRotuloCodigo(true);
    avanca(txtNome);
    return true;
}

bool frmTabCTBEmp::verificaCep() {
    QString cep = DigitosCampo(txtCEP);
    if (!SoNumeros(cep) || cep.size() > 8) {
        return Aviso(QString::fromUtf8("CEP inválido, verifique"), txtCEP);
    }
    cep = ZerosEsquerda(cep, 8);
    txtCEP->setText(cep);
    try {
        db::Recordset rs = banco().snapshot("SELECT ENDERECO, CIDADE, BAIRRO, UF FROM CEP WHERE CEP = ?", {cep});
        if (rs.eof()) {
            return Aviso(QString::fromUtf8("CEP inválido, verifique"), txtCEP);
        }
        if (validando()) return true;
        if (cmdIncluir->isEnabled()) {
            txtEndereco->setText(SemBrancosFinais(rs["ENDERECO"].toString()));
            txtCidade->setText(SemBrancosFinais(rs["CIDADE"].toString()));
            txtBairro->setText(SemBrancosFinais(rs["BAIRRO"].toString()));
            txtEstado->setEditText(rs["UF"].toString().trimmed());
        }
    } catch (const std::exception& e) {
        falhaBanco(e);
        return false;
    }
    txtEndereco->setFocus();
    return true;
}

bool frmTabCTBEmp::verificaEstadoCidade() {
    if (!VerificaEstadoCidade(txtEstado, txtCidade, QString::fromUtf8("Estado inválido"),
                              QString::fromUtf8("Cidade inválida, verifique e corrija."),
                              [this](const std::exception& e) { falhaBanco(e); }))
        return false;
    avanca(txtTelefone_1);
    return true;
}

bool frmTabCTBEmp::verificaCgc() {
    const QString cgc = DocumentoDigitado(txtCGC->text(), 15);
    txtCGC->setText(cgc);
    // The column keeps 14 characters: a leading one other than zero would be lost.
    bool valido = cgc.size() == 15 && cgc.startsWith('0');
    if (valido && pais_.trimmed() == "BR") valido = CnpjConfere(cgc.mid(1)) && cgc != QString(15, '0');
    if (!valido) {
        return Aviso(QString::fromUtf8("CNPJ inválido"), txtCGC);
    }
    avanca(txtIES);
    return true;
}

bool frmTabCTBEmp::verificaMoeda() {
    if (txtMoeda->text().trimmed().isEmpty()) {
        return Aviso(QString::fromUtf8("Moeda inválida. Não pode estar em branco."), txtMoeda);
    }
    const QString moeda = (SemAspas(txtMoeda->text()) + "     ").left(5);
    txtMoeda->setText(moeda);
    const Resposta r = Mostrado(ExisteMoeda(moeda));
    if (r == Resposta::Falha) {
        return false;
    }
    if (r == Resposta::Nao) {
        return Aviso(QString::fromUtf8("Moeda não cadastrada. Verifique e corrija"), txtMoeda);
    }
    avanca(txtEndCobranca);
    return true;
}

bool frmTabCTBEmp::verificaEndereco(QLineEdit* campo, QWidget* proximo) {
    if (campo->text().trimmed().isEmpty()) {
        return Aviso(QString::fromUtf8("Código não pode ser brancos, informe um código ou 00 para endereço principal"), campo);
    }
    campo->setText((SemAspas(campo->text()) + "  ").left(2));
    avanca(proximo);
    return true;
}

bool frmTabCTBEmp::verificaTipo() {
    const QString tipo = txtTipoEmpresaInicial->currentText();
    if (tipo.isEmpty()) {
        return Aviso(QString::fromUtf8("Tipo da Empresa inválido, não pode estar em branco"), txtTipoEmpresaInicial);
    }
    if (!QStringList{"C", "F", "T", "R", "O"}.contains(tipo)) {
        return Aviso(QString::fromUtf8("Tipo da Empresa inválido, deve ser C-Cliente, F-Fornecedor, T-Transportadora, "
                                       "R-Representante ou O-Outros "),
                     txtTipoEmpresaInicial);
    }
    const bool permitido = Mostrado(PermiteTipoEmpresa(sessao().UsuarioMatricula, tipo));
    // Refused, but the focus moves on as after a pass.
    if (!permitido)
        Aviso(QString::fromUtf8("Não possui permissão para efetuar operações para este tipo de empresa"), nullptr);
    avanca(txtCodigoEmpresaInicial);
    return permitido || !validando();
}

bool frmTabCTBEmp::verificaCadastro() {
    lblNomeCadastro->clear();
    pais_.clear();
    const QString digitado = txtCodigoEmpresaInicial->text().trimmed();
    if (!SoNumeros(digitado) || digitado.size() > 5) {
        return Aviso(QString::fromUtf8("Código inválido, deve ser numérico e entre 1 e 99999, inclusive."), txtCodigoEmpresaInicial);
    }
    const QString tipo = (SemAspas(txtTipoEmpresaInicial->currentText()) + " ").left(1);
    const QString codigo = ZerosEsquerda(digitado, 5);
    txtCodigoEmpresaInicial->setText(codigo);
    try {
        db::Recordset rs = banco().snapshot("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, "
                                            "AEMPR_PAIS FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?",
                                            {tipo, codigo});
        if (rs.eof()) {
            return Aviso(QString::fromUtf8("Empresa não cadastrada. Verifique e corrija"), txtCodigoEmpresaInicial);
        }
        lblNomeCadastro->setText(rs["AEMPR_RAZAO_SOCIAL"].toString());
        pais_ = rs["AEMPR_PAIS"].toString();
        const Resposta inativo = Mostrado(StatusCFTInativo(rs["AEMPR_STATUS"].toString()));
        if (inativo == Resposta::Sim) Aviso(QString::fromUtf8("Atenção, Empresa Inativa."), nullptr);
    } catch (const std::exception& e) {
        falhaBanco(e);
        return false;
    }
    avancaParaGravar();
    return true;
}

// The country of the own party as typed, read without messages, so that the
// CNPJ of a Brazilian company is tested even when its party code was not
// confirmed with Enter; the party check that follows reports what is wrong.
void frmTabCTBEmp::aprendePaisCadastro() {
    const QString digitado = txtCodigoEmpresaInicial->text().trimmed();
    pais_.clear();
    if (!SoNumeros(digitado) || digitado.size() > 5) return;
    const QString tipo = (SemAspas(txtTipoEmpresaInicial->currentText()) + " ").left(1);
    db::Recordset rs = banco().snapshot("SELECT AEMPR_PAIS FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?",
                                        {tipo, ZerosEsquerda(digitado, 5)});
    if (!rs.eof()) pais_ = rs["AEMPR_PAIS"].toString();
}

bool frmTabCTBEmp::valida() {
    for (QLineEdit* e : {txtTelefone_1, txtTelefone_2, txtFax_1, txtFax_2}) e->setText(ZerosEsquerda(DigitosCampo(e), 10));
    for (QLineEdit* e : {txtRamal_1, txtRamal_2, txtRamal_Fax_1, txtRamal_Fax_2})
        e->setText(ZerosEsquerda(SemAspas(e->text()), 4));
    txtMuni->setText(AjustaLargura(SemAspas(txtMuni->text()), 20));
    txtEMail->setText(AjustaLargura(SemAspas(txtEMail->text()), 60));

    if (!verificaCodigo()) return false;
    auto preenchido = [this](QLineEdit* e, int largura, const char* mensagem) {
        e->setText(AjustaLargura(SemAspas(e->text()), largura));
        if (!e->text().trimmed().isEmpty()) return true;
        return Aviso(QString::fromUtf8(mensagem), e);
    };
    if (!preenchido(txtNome, 55, "Nome inválido, não pode estar em branco")) return false;
    if (!preenchido(txtNomeAbrev, 20, "Nome abreviado inválido, não pode estar em branco")) return false;
    if (!verificaCep()) return false;
    if (!preenchido(txtEndereco, 50, "Endereço inválido, não pode estar em branco")) return false;
    if (!preenchido(txtBairro, 30, "Bairro inválido, não pode estar em branco")) return false;
    if (!preenchido(txtCidade, 30, "Cidade inválida, não pode estar em branco")) return false;
    if (!verificaEstadoCidade()) return false;
    try {
        aprendePaisCadastro();
    } catch (const std::exception& e) {
        falhaBanco(e);
        return false;
    }
    if (!verificaCgc()) return false;
    if (txtIES->text().trimmed().isEmpty() && txtMuni->text().trimmed().isEmpty())
        return Aviso(QString::fromUtf8("Inscrição Estadual e Inscrição Municipal da Empresa não podem estar em branco ao mesmo "
                                       "tempo. Uma das duas deve estar preenchida."),
                     txtIES);
    txtIES->setText(AjustaLargura(SemAspas(txtIES->text()), 20));
    txtMuni->setText(AjustaLargura(SemAspas(txtMuni->text()), 20));
    return verificaMoeda() && verificaEndereco(txtEndCobranca, txtEndPgto) &&
           verificaEndereco(txtEndPgto, txtTipoEmpresaInicial) && verificaTipo() && verificaCadastro();
}

void frmTabCTBEmp::mostraEmpresa(const db::Recordset& rs) {
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    txtEndCobranca->setText("00");
    txtEndPgto->setText("00");
    txtCodigoEmpresaInicial->setText("00000");
    lblNomeCadastro->clear();
    pais_.clear();
    auto texto = [&rs](const char* coluna) { return rs[coluna].toString(); };
    txtCodigo->setText(texto("Codigo"));
    txtNome->setText(SemBrancosFinais(texto("Nome")));
    txtNomeAbrev->setText(SemBrancosFinais(texto("NomeAbrev")));
    txtEndereco->setText(SemBrancosFinais(texto("Endereco")));
    txtCidade->setText(SemBrancosFinais(texto("Cidade")));
    txtBairro->setText(SemBrancosFinais(texto("Bairro")));
    txtEstado->setEditText(texto("Estado"));
    txtCEP->setText(texto("CEP"));
    txtTelefone_1->setText(texto("TELEFONE1"));
    txtTelefone_2->setText(texto("TELEFONE2"));
    txtRamal_1->setText(texto("RAMAL1"));
    txtRamal_2->setText(texto("RAMAL2"));
    txtFax_1->setText(texto("FAX1"));
    txtFax_2->setText(texto("FAX2"));
    txtRamal_Fax_1->setText(texto("RAMALFAX1"));
    txtRamal_Fax_2->setText(texto("RAMALFAX2"));
    txtCGC->setText(ZerosEsquerda(texto("CGC"), 15));
    txtIES->setText(texto("IES"));
    txtMuni->setText(texto("INSCMUNI"));
    txtEMail->setText(texto("EMAIL"));
    txtTipoEmpresaInicial->setEditText(texto("TipoEmpresa"));
    txtCodigoEmpresaInicial->setText(texto("CodigoEmpresa"));
    txtMoeda->setText(texto("MOEDAPADRAO"));
    txtEndCobranca->setText(texto("ENDCOBRANCA"));
    txtEndPgto->setText(texto("ENDPAGAMENTO"));
    chkUsaVxi->setChecked(texto("USAVXI") == "S");

    antigos_ = {DocumentoDigitado(txtCGC->text(), 15), txtIES->text(), txtMuni->text(), txtTipoEmpresaInicial->currentText(),
                txtCodigoEmpresaInicial->text(), txtMoeda->text(), txtEndCobranca->text(), txtEndPgto->text(),
                chkUsaVxi->isChecked() ? "S" : "N"};
    const Descricao nome = Mostrado(ObtemNomeCFT(txtTipoEmpresaInicial->currentText(), txtCodigoEmpresaInicial->text(), "R"));
    lblNomeCadastro->setText(nome.value_or(QString()));
    EmValidacao v(this);
    verificaCadastro();
}

DadosEmpresa frmTabCTBEmp::dadosDaTela() const {
    DadosEmpresa d;
    d.codigo = txtCodigo->text();
    d.nome = txtNome->text();
    d.nomeAbrev = txtNomeAbrev->text();
    d.endereco = txtEndereco->text();
    d.bairro = txtBairro->text();
    d.cidade = txtCidade->text();
    d.estado = SemAspas(txtEstado->currentText()).left(2);
    d.cep = DigitosCampo(txtCEP);
    d.telefone1 = DigitosCampo(txtTelefone_1);
    d.telefone2 = DigitosCampo(txtTelefone_2);
    d.ramal1 = txtRamal_1->text();
    d.ramal2 = txtRamal_2->text();
    d.fax1 = DigitosCampo(txtFax_1);
    d.fax2 = DigitosCampo(txtFax_2);
    d.ramalFax1 = txtRamal_Fax_1->text();
    d.ramalFax2 = txtRamal_Fax_2->text();
    d.email = txtEMail->text();
    d.logados = {DocumentoDigitado(txtCGC->text(), 15), txtIES->text(), txtMuni->text(), txtTipoEmpresaInicial->currentText(),
                 txtCodigoEmpresaInicial->text(), txtMoeda->text(), txtEndCobranca->text(), txtEndPgto->text(),
                 chkUsaVxi->isChecked() ? "S" : "N"};
    return d;
}

} // namespace zeko::company
