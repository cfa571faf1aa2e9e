// The field checks of the company register and the showing of a company row.
#include "company/frmTabCTBEmp.h"

#include "common/Consultas.h"
#include "common/Formatacao.h"
#include "common/Moedas.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "common/Textos.h"
#include "company/CamposParametros.h"
#include "platform/db/Recordset.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::company {

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QString semAspas(QString s) { return TiraAspas(s); }

// Blank-padded or cut to the column, as the register writes its texts.
QString ajusta(const QString& s, int largura) { return s.leftJustified(largura, ' ', true); }

// The last n characters of n zeros followed by the text.
QString comZeros(const QString& s, int n) { return (QString(n, '0') + s).right(n); }

bool soDigitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

bool frmTabCTBEmp::verificaCodigo() {
    falhaCodigo_ = false;
    if (txtCodigo->text().trimmed().isEmpty()) {
        falhaCodigo_ = true;
        return Aviso(U("Código inválido, deve ser > 0 e < 100"), txtCodigo);
    }
    const QString codigo = comZeros(semAspas(txtCodigo->text()), 2);
    txtCodigo->setText(codigo);
    try {
        db::Recordset rs = banco().snapshot("SELECT * FROM Empresa WHERE Codigo = ?", {codigo});
        if (!rs.eof()) {
            if (!validando_) mostraEmpresa(rs);
            acoes(false, true);
        } else {
            acoes(true, false);
        }
    } catch (const std::exception& e) {
        falhaCodigo_ = true;
        falhaBanco(e);
        return false;
    }
    marcaRotuloCodigo(true);
    if (!validando_) txtNome->setFocus();
    return true;
}

bool frmTabCTBEmp::verificaCep() {
    falhaCep_ = false;
    QString cep = semAspas(txtCEP->text()).trimmed();
    if (!soDigitos(cep) || cep.size() > 8) {
        falhaCep_ = true;
        return Aviso(U("CEP inválido, verifique"), txtCEP);
    }
    cep = comZeros(cep, 8);
    txtCEP->setText(cep);
    try {
        db::Recordset rs = banco().snapshot("SELECT ENDERECO, CIDADE, BAIRRO, UF FROM CEP WHERE CEP = ?", {cep});
        if (rs.eof()) {
            falhaCep_ = true;
            return Aviso(U("CEP inválido, verifique"), txtCEP);
        }
        if (validando_) return true;
        if (cmdIncluir->isEnabled()) {
            txtEndereco->setText(SemBrancosFinais(rs["ENDERECO"].toString()));
            txtCidade->setText(SemBrancosFinais(rs["CIDADE"].toString()));
            txtBairro->setText(SemBrancosFinais(rs["BAIRRO"].toString()));
            txtEstado->setEditText(rs["UF"].toString().trimmed());
        }
    } catch (const std::exception& e) {
        falhaCep_ = true;
        falhaBanco(e);
        return false;
    }
    txtEndereco->setFocus();
    return true;
}

bool frmTabCTBEmp::verificaEstadoCidade() {
    falhaEstado_ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString uf = ajusta(semAspas(txtEstado->currentText()), 2);
    const QString cidade = ajusta(semAspas(txtCidade->text()), 30);
    QWidget* falhou = nullptr;
    QString mensagem;
    try {
        if (banco().snapshot("SELECT UNIDADE_FEDERACAO FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ?", {uf}).eof()) {
            falhou = txtEstado;
            mensagem = U("Estado inválido");
        } else if (banco()
                       .snapshot("SELECT MUNICIPIO FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? AND MUNICIPIO = ?",
                                 {uf, cidade})
                       .eof()) {
            falhou = txtCidade;
            mensagem = U("Cidade inválida, verifique e corrija.");
        }
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        falhaEstado_ = true;
        falhaBanco(e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    if (falhou) {
        falhaEstado_ = true;
        return Aviso(mensagem, falhou);
    }
    if (!validando_) txtTelefone_1->setFocus();
    return true;
}

bool frmTabCTBEmp::verificaCgc() {
    falhaCgc_ = false;
    const QString cgc = comZeros(semAspas(txtCGC->text()).trimmed(), 15);
    txtCGC->setText(cgc);
    // The column keeps 14 digits: a leading digit other than zero would be lost.
    bool valido = cgc.startsWith('0');
    if (valido && pais_.trimmed() == "BR") {
        try {
            valido = ValidaCNPJ(cgc) && cgc != QString(15, '0');
        } catch (const std::exception&) {
            valido = false;
        }
    }
    if (!valido) {
        falhaCgc_ = true;
        return Aviso(U("CNPJ inválido"), txtCGC);
    }
    if (!validando_) txtIES->setFocus();
    return true;
}

bool frmTabCTBEmp::verificaMoeda() {
    falhaMoeda_ = false;
    if (txtMoeda->text().trimmed().isEmpty()) {
        falhaMoeda_ = true;
        return Aviso(U("Moeda inválida. Não pode estar em branco."), txtMoeda);
    }
    const QString moeda = (semAspas(txtMoeda->text()) + "     ").left(5);
    txtMoeda->setText(moeda);
    const Resposta r = ExisteMoeda(moeda);
    if (r == Resposta::Falha) {
        falhaMoeda_ = true;
        return false;
    }
    if (r == Resposta::Nao) {
        falhaMoeda_ = true;
        return Aviso(U("Moeda não cadastrada. Verifique e corrija"), txtMoeda);
    }
    if (!validando_) txtEndCobranca->setFocus();
    return true;
}

bool frmTabCTBEmp::verificaEndereco(QLineEdit* campo, bool& falha, QWidget* proximo) {
    falha = false;
    if (campo->text().trimmed().isEmpty()) {
        falha = true;
        return Aviso(U("Código não pode ser brancos, informe um código ou 00 para endereço principal"), campo);
    }
    campo->setText((semAspas(campo->text()) + "  ").left(2));
    if (!validando_) proximo->setFocus();
    return true;
}

bool frmTabCTBEmp::verificaTipo() {
    falhaTipo_ = false;
    const QString tipo = txtTipoEmpresaInicial->currentText();
    if (tipo.isEmpty()) {
        falhaTipo_ = true;
        return Aviso(U("Tipo da Empresa inválido, não pode estar em branco"), txtTipoEmpresaInicial);
    }
    if (!QStringList{"C", "F", "T", "R", "O"}.contains(tipo)) {
        falhaTipo_ = true;
        return Aviso(U("Tipo da Empresa inválido, deve ser C-Cliente, F-Fornecedor, T-Transportadora, "
                       "R-Representante ou O-Outros "),
                     txtTipoEmpresaInicial);
    }
    if (!PermiteTipoEmpresa(sessao().UsuarioMatricula, tipo)) {
        // Refused, but the focus moves on as after a pass.
        falhaTipo_ = true;
        Aviso(U("Não possui permissão para efetuar operações para este tipo de empresa"), nullptr);
    }
    if (!validando_) txtCodigoEmpresaInicial->setFocus();
    return !falhaTipo_ || !validando_;
}

bool frmTabCTBEmp::verificaCadastro() {
    falhaCadastro_ = false;
    lblNomeCadastro->clear();
    pais_.clear();
    const QString digitado = txtCodigoEmpresaInicial->text().trimmed();
    if (!soDigitos(digitado) || digitado.size() > 5) {
        falhaCadastro_ = true;
        return Aviso(U("Código inválido, deve ser numérico e entre 1 e 99999, inclusive."), txtCodigoEmpresaInicial);
    }
    const QString tipo = (semAspas(txtTipoEmpresaInicial->currentText()) + " ").left(1);
    const QString codigo = comZeros(digitado, 5);
    txtCodigoEmpresaInicial->setText(codigo);
    try {
        db::Recordset rs = banco().snapshot("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, "
                                            "AEMPR_PAIS FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?",
                                            {tipo, codigo});
        if (rs.eof()) {
            falhaCadastro_ = true;
            return Aviso(U("Empresa não cadastrada. Verifique e corrija"), txtCodigoEmpresaInicial);
        }
        lblNomeCadastro->setText(rs["AEMPR_RAZAO_SOCIAL"].toString());
        pais_ = rs["AEMPR_PAIS"].toString();
        const Resposta inativo = StatusCFTInativo(rs["AEMPR_STATUS"].toString());
        if (inativo == Resposta::Sim) Aviso(U("Atenção, Empresa Inativa."), nullptr);
    } catch (const std::exception& e) {
        falhaCadastro_ = true;
        falhaBanco(e);
        return false;
    }
    if (!validando_) focoProximoBotao();
    return true;
}

// The country of the own party as typed, read without messages, so that the
// CNPJ of a Brazilian company is tested even when its party code was not
// confirmed with Enter; the party check that follows reports what is wrong.
void frmTabCTBEmp::aprendePaisCadastro() {
    const QString digitado = txtCodigoEmpresaInicial->text().trimmed();
    pais_.clear();
    if (!soDigitos(digitado) || digitado.size() > 5) return;
    const QString tipo = (semAspas(txtTipoEmpresaInicial->currentText()) + " ").left(1);
    db::Recordset rs = banco().snapshot("SELECT AEMPR_PAIS FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?",
                                        {tipo, comZeros(digitado, 5)});
    if (!rs.eof()) pais_ = rs["AEMPR_PAIS"].toString();
}

bool frmTabCTBEmp::validaCamposEmpresa() {
    for (QLineEdit* e : {txtTelefone_1, txtTelefone_2, txtFax_1, txtFax_2})
        e->setText(comZeros(semAspas(e->text()), 10));
    for (QLineEdit* e : {txtRamal_1, txtRamal_2, txtRamal_Fax_1, txtRamal_Fax_2})
        e->setText(comZeros(semAspas(e->text()), 4));
    txtMuni->setText(ajusta(semAspas(txtMuni->text()), 20));
    txtEMail->setText(ajusta(semAspas(txtEMail->text()), 60));

    struct Modo {
        bool& v;
        explicit Modo(bool& b) : v(b) { v = true; }
        ~Modo() { v = false; }
    } modo(validando_);

    if (!verificaCodigo()) return false;
    auto preenchido = [this](QLineEdit* e, int largura, const char* mensagem) {
        e->setText(ajusta(semAspas(e->text()), largura));
        if (!e->text().trimmed().isEmpty()) return true;
        return Aviso(U(mensagem), e);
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
        return Aviso(U("Inscrição Estadual e Inscrição Municipal da Empresa não podem estar em branco ao mesmo "
                       "tempo. Uma das duas deve estar preenchida."),
                     txtIES);
    txtIES->setText(ajusta(semAspas(txtIES->text()), 20));
    txtMuni->setText(ajusta(semAspas(txtMuni->text()), 20));
    return verificaMoeda() && verificaEndereco(txtEndCobranca, falhaEndCob_, txtEndPgto) &&
           verificaEndereco(txtEndPgto, falhaEndPgto_, txtTipoEmpresaInicial) && verificaTipo() && verificaCadastro();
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
    txtCGC->setText(comZeros(texto("CGC"), 15));
    txtIES->setText(texto("IES"));
    txtMuni->setText(texto("INSCMUNI"));
    txtEMail->setText(texto("EMAIL"));
    txtTipoEmpresaInicial->setEditText(texto("TipoEmpresa"));
    txtCodigoEmpresaInicial->setText(texto("CodigoEmpresa"));
    txtMoeda->setText(texto("MOEDAPADRAO"));
    txtEndCobranca->setText(texto("ENDCOBRANCA"));
    txtEndPgto->setText(texto("ENDPAGAMENTO"));
    chkUsaVxi->setChecked(texto("USAVXI") == "S");

    antigos_ = {txtCGC->text(), txtIES->text(), txtMuni->text(), txtTipoEmpresaInicial->currentText(),
                txtCodigoEmpresaInicial->text(), txtMoeda->text(), txtEndCobranca->text(), txtEndPgto->text(),
                chkUsaVxi->isChecked() ? "S" : "N"};
    const Descricao nome = ObtemNomeCFT(txtTipoEmpresaInicial->currentText(), txtCodigoEmpresaInicial->text(), "R");
    lblNomeCadastro->setText(nome.value_or(QString()));
    const bool modo = validando_;
    validando_ = true;
    verificaCadastro();
    validando_ = modo;
}

DadosEmpresa frmTabCTBEmp::dadosDaTela() const {
    DadosEmpresa d;
    d.codigo = txtCodigo->text();
    d.nome = txtNome->text();
    d.nomeAbrev = txtNomeAbrev->text();
    d.endereco = txtEndereco->text();
    d.bairro = txtBairro->text();
    d.cidade = txtCidade->text();
    d.estado = semAspas(txtEstado->currentText()).left(2);
    d.cep = txtCEP->text();
    d.telefone1 = txtTelefone_1->text();
    d.telefone2 = txtTelefone_2->text();
    d.ramal1 = txtRamal_1->text();
    d.ramal2 = txtRamal_2->text();
    d.fax1 = txtFax_1->text();
    d.fax2 = txtFax_2->text();
    d.ramalFax1 = txtRamal_Fax_1->text();
    d.ramalFax2 = txtRamal_Fax_2->text();
    d.email = txtEMail->text();
    d.logados = {txtCGC->text(), txtIES->text(), txtMuni->text(), txtTipoEmpresaInicial->currentText(),
                 txtCodigoEmpresaInicial->text(), txtMoeda->text(), txtEndCobranca->text(), txtEndPgto->text(),
                 chkUsaVxi->isChecked() ? "S" : "N"};
    return d;
}

} // namespace zeko::company
