// "Parâmetros para Impressão": the one print and attachments folder of the
// whole database (PARAMIMP), where the suite's modules find their print files.
// The session's folder follows every committed write. "&Diretórios por
// Matrícula" opens the list of the output folders users' file windows remember.
#include "common/Barras.h"
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmParametro.h"
#include "common/ui/Satelite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/documents/PastaParametro.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace zeko::registers {
namespace {

// The files and subfolders the modules expect in the folder, left column then
// right column.
const char* const ArquivosEsquerda[][2] = {
    {"Label1", "ZEKOCOPY.BAT - Orientador das impressões de pre-impressos (NFS, etc)   "},
    {"Label10", "ZEKOCHPY.BAT - Orientador das impressões de Cheques Avulsos"},
    {"Label11", "ZEKOCLPY.BAT - Orientador das impressões de pre-impressos de Formulario de Cheques"},
    {"Label2", "\\BMP\\'Código da Empresa'\\LOGO.BMP  - Arquivo contendo o Logotipo da Empresa. "
               "---------------------------------->"},
    {"Label17", "\\BMP\\'Código do Banco'\\LOGO.BMP  - Arquivo contendo o Logotipo do Banco para Impressão da "
                "Boleta. "},
    {"Label16", "\\BMP\\'Código da Empresa'\\LOGONFE.BMP  - Arquivo contendo o Logotipo da Empresa para impressão "
                "de Rps. "},
    {"Label3", "CRBCARCH.TXT - Arquivo contendo informações para a Carta de Cobrança a serem impressas no topo da "
               "carta"},
    {"Label4", "CRBCARCT.TXT - Arquivo contendo informações para a Carta de Cobrança a serem impressas no fim da "
               "carta"},
    {"Label5", "PAGRECIH.TXT - Arquivo contendo informações para Recibo de Pagamento a serem impressas no topo do "
               "recibo"},
    {"Label6", "PAGRECIT.TXT - Arquivo contendo informações para Recibo de Pagamento a serem impressas no fim do "
               "recibo"},
    {"Label9", "RPIMPLP.EXE/MFRTS32.DLL - Impressor de Boleto Pre-Impresso"},
    {"Label8", "CRBBORDH.TXT - Arquivo contendo informações para Bordero de Cobrança a serem impressas no topo"},
    {"Label7", "CRBBORDT.TXT - Arquivo contendo informações para Bordero de Cobrança a serem impressas no fim"},
    {"Label12", "BANTRNFH.TXT - Arquivo contendo informações para Transferencia Bancaria a serem impressas no topo"},
    {"Label13", "BANTRNFT.TXT - Arquivo contendo informações para Transferencia Bancaria a serem impressas no fim"},
    {"Label14", "PAGADTIH.TXT - Arquivo contendo informações para Recibo de Adiantamento a serem impressas no topo "
                "do recibo"},
    {"Label15", "PAGADTIT.TXT - Arquivo contendo informações para Recibo de Adiantamento a serem impressas no fim "
                "do recibo"}};
const char* const ArquivosDireita[][2] = {
    {"Label26", "Logotipo da Empresa especifico por tipo de documento:"},
    {"Label22", "LOGOTRANFB.BMP - Carta de Tranferência Bancária"},
    {"Label21", "LOGOADTP.BMP - Recibo de Adiantamento do Contas a Pagar"},
    {"Label20", "LOGOPAGP.BMP - Recibo de Pagamento"},
    {"Label23", "LOGOBOLR.BMP - Recibo do Boleto Bancário"},
    {"Label18", "LOGOBORR.BMP - Bordero de Cobrança"},
    {"Label19", "LOGOCARR.BMP - Carta de Cobrança"},
    {"Label24", "LOGORECR.BMP - Recibo de Confirmação de Recebimento"},
    {"Label25", "LOGORBCR.BMP - Recibo de Cobrança"}};

QAction* itemMenu(const char* nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = w->findChild<QAction*>(nome)) return a;
    return nullptr;
}

class frmTabImp : public ui::FrmParametro {
public:
    explicit frmTabImp(QWidget* parent = nullptr) : FrmParametro(parent) {
        setObjectName("frmTabImp");
        setCodigoAjuda("1149");
        setWindowTitle(ui::LegendaJanela(u("Parâmetros para Impressão")));
        auto* lay = new QGridLayout(this);
        lay->addWidget(ui::CriaRotulo(this, "lblDirDef", "Diretório padrão para Anexos"), 0, 0, 1, 3);
        txtLocalAnexos = new QLineEdit(this);
        txtLocalAnexos->setObjectName("txtLocalAnexos");
        setDica(txtLocalAnexos, u("Informe o caminho 'default' dos arquivos a utilizar para impressão."));
        lay->addWidget(txtLocalAnexos, 1, 0, 1, 3);
        ui::TiraAspasAoSair({txtLocalAnexos});

        auto* quadro = new QGroupBox(u("Arquivos e Subdirectórios que deverão se encontrar no diretório"), this);
        quadro->setObjectName("Frame1");
        auto* lq = new QGridLayout(quadro);
        int linha = 0;
        // One line per file, the logos under the files: wrapped or side by
        // side, the list would not fit a 1024x768 screen.
        lq->setVerticalSpacing(2);
        for (const auto& t : ArquivosEsquerda) lq->addWidget(ui::CriaRotulo(this, t[0], t[1]), linha++, 0);
        for (const auto& t : ArquivosDireita) lq->addWidget(ui::CriaRotulo(this, t[0], t[1]), linha++, 0);
        lay->addWidget(quadro, 2, 0, 1, 3);

        const int fim = criaBotoes(lay, 3,
                                   {.dicaIncluir = "Incluir o Diretório padrão para Anexos",
                                    .dicaAlterar = "Alterar o Diretório padrão para Anexos",
                                    .dicaExcluir = "Excluir o Diretório padrão para Anexos"});
        cmdParamInt = ui::CriaBotao(this, "cmdParamInt", "&Diretórios por Matrícula");
        lay->addWidget(cmdParamInt, fim, 0);
        criaComentario(lay, fim + 1, 3);
        connect(cmdParamInt, &QPushButton::clicked, this, [this] { diretoriosPorMatricula(); });
        aoEnterFoca(txtLocalAnexos, [this] {
            if (verificaPasta()) avancaParaGravar();
        });
        CarregaParametros();
    }

protected:
    bool leParametros() override {
        db::Recordset rs = banco().snapshot("SELECT LOCALANEXO FROM PARAMIMP");
        if (rs.eof()) {
            txtLocalAnexos->clear();
            return false;
        }
        QString pasta = rs["LOCALANEXO"].toString();
        txtLocalAnexos->setText(SemBrancosFinais(SimplificaBarras(pasta)));
        return true;
    }
    QWidget* primeiroCampo() const override { return txtLocalAnexos; }

    bool valida() override { return verificaPasta(); }

    void escreve(ui::Operacao op) override {
        db::Database& db = banco();
        if (op == ui::Operacao::Exclusao) db.execute("DELETE FROM PARAMIMP");
        else if (op == ui::Operacao::Inclusao) db.execute("INSERT INTO PARAMIMP (LOCALANEXO) VALUES (?)", {guardada()});
        else db.execute("UPDATE PARAMIMP SET LOCALANEXO = ?", {guardada()});
    }

    void aposGravar(ui::Operacao op, bool gravou) override {
        // The session keeps the folder the database now holds.
        if (gravou)
            sessao().PastaAnexos = op == ui::Operacao::Exclusao ? QString() : SemAspas(txtLocalAnexos->text()).trimmed();
        FrmParametro::aposGravar(op, gravou);
    }

private:
    QString guardada() const { return PastaParaGravar(txtLocalAnexos); }
    bool verificaPasta() { return VerificaPastaParametro(txtLocalAnexos); }

    // The list of remembered folders; this window and its menu item wait
    // until it closes.
    void diretoriosPorMatricula() {
        QWidget* w = ui::Satelite::abre("frmTabImpInt", this);
        if (!w) return;
        QPointer<QAction> item = itemMenu("mnuTabImp");
        if (item) item->setEnabled(false);
        connect(w, &QObject::destroyed, this, [item] {
            if (item) item->setEnabled(true);
        });
    }

    QLineEdit* txtLocalAnexos;
    QPushButton* cmdParamInt;
};

const ui::RegisterForm<frmTabImp> registro("frmTabImp");

} // namespace
} // namespace zeko::registers
