// "Parâmetros para anexos de Emails": the two default folders of the files
// attached to queued e-mails (PARAMIMPEMAIL, one row for the whole database).
// The composing window opens its attachment dialogs there; the delivery
// program must be able to read them.
#include "common/Barras.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmParametro.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/documents/PastaParametro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zeko::registers {
namespace {

const char* const DicaPasta = "Informe o caminho 'default' onde deverá ser guardado o anexo do email.";

class frmTabImpEmail : public ui::FrmParametro {
public:
    explicit frmTabImpEmail(QWidget* parent = nullptr) : FrmParametro(parent) {
        setObjectName("frmTabImpEmail");
        setCodigoAjuda("11415");
        setWindowTitle(ui::LegendaJanela(u("Parâmetros para anexos de Emails")));
        auto* lay = new QGridLayout(this);
        auto pasta = [&](int linha, const char* nomeRotulo, const char* rotulo, const char* nome) {
            lay->addWidget(ui::CriaRotulo(this, nomeRotulo, rotulo), linha, 0, 1, 3);
            auto* campo = new QLineEdit(this);
            campo->setObjectName(nome);
            setDica(campo, u(DicaPasta));
            lay->addWidget(campo, linha + 1, 0, 1, 3);
            ui::TiraAspasAoSair({campo});
            return campo;
        };
        txtLocalEmails = pasta(0, "Label2", "Diretório padrão para primeira opção de Anexo", "txtLocalEmails");
        txtLocalAnexos = pasta(2, "lblDirDef", "Diretório padrão para segunda opção de Anexo", "txtLocalAnexos");
        ui::DimensionaCampo(txtLocalEmails, LarguraPastaParametro / 2, false);
        auto* lembretes = new QGroupBox("Lembretes", this);
        lembretes->setObjectName("Frame1");
        auto* ll = new QVBoxLayout(lembretes);
        const char* textos[][2] = {
            {"Label1", "A utilização dos diretórios para anexos é um facilitador para utilização do envio de Email "
                       "fora da rede da Empresa."},
            {"Label3", "O aplicativo de envio deverá ter acesso de leitura nos diretórios para efetuar o envio do "
                       "email."}};
        for (const auto& t : textos) {
            QLabel* l = ui::CriaRotulo(this, t[0], t[1]);
            l->setWordWrap(true);
            ll->addWidget(l);
        }
        lay->addWidget(lembretes, 4, 0, 1, 3);
        const int linha = criaBotoes(lay, 5,
                                     {.dicaIncluir = "Incluir os Diretórios padrão para anexos de Emails",
                                      .dicaAlterar = "Alterar o Diretório padrão para anexos de Emails",
                                      .dicaExcluir = "Excluir os Diretórios padrão para anexos de Emails"});
        criaComentario(lay, linha, 3);
        aoEnterFoca(txtLocalEmails, [this] {
            if (verificaPasta(txtLocalEmails)) avanca(txtLocalAnexos);
        });
        aoEnterFoca(txtLocalAnexos, [this] {
            if (verificaPasta(txtLocalAnexos)) avancaParaGravar();
        });
        CarregaParametros();
    }

protected:
    bool leParametros() override {
        db::Recordset rs = banco().snapshot("SELECT LOCALEMAIL, LOCALANEXO FROM PARAMIMPEMAIL");
        if (rs.eof()) {
            txtLocalEmails->clear();
            txtLocalAnexos->clear();
            return false;
        }
        QString email = rs["LOCALEMAIL"].toString(), anexo = rs["LOCALANEXO"].toString();
        txtLocalEmails->setText(SemBrancosFinais(SimplificaBarras(email)));
        txtLocalAnexos->setText(SemBrancosFinais(SimplificaBarras(anexo)));
        return true;
    }
    QWidget* primeiroCampo() const override { return txtLocalEmails; }

    bool valida() override { return verificaPasta(txtLocalEmails) && verificaPasta(txtLocalAnexos); }

    void escreve(ui::Operacao op) override {
        db::Database& db = banco();
        if (op == ui::Operacao::Exclusao) {
            db.execute("DELETE FROM PARAMIMPEMAIL");
            return;
        }
        const db::Params valores = {guardada(txtLocalEmails), guardada(txtLocalAnexos)};
        if (op == ui::Operacao::Inclusao) db.execute("INSERT INTO PARAMIMPEMAIL (LOCALEMAIL, LOCALANEXO) VALUES (?, ?)", valores);
        else db.execute("UPDATE PARAMIMPEMAIL SET LOCALEMAIL = ?, LOCALANEXO = ?", valores);
    }

private:
    static QString guardada(const QLineEdit* campo) { return PastaParaGravar(campo); }
    static bool verificaPasta(QLineEdit* campo) { return VerificaPastaParametro(campo); }

    QLineEdit *txtLocalEmails, *txtLocalAnexos;
};

const ui::RegisterForm<frmTabImpEmail> registro("frmTabImpEmail");

} // namespace
} // namespace zeko::registers
