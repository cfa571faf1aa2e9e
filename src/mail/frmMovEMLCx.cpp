// "Catalogo de Endereços": the users with an e-mail address, from which the
// composing window's To, Cc and Bcc lists are built. Opened by the composing
// window, which stays disabled until this one closes and then receives the
// three lists, replacing its own.
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Grade.h"
#include "common/ui/Satelite.h"
#include "mail/FilaEmail.h"
#include "mail/frmMovEMLEn.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zeko::mail {
namespace {

// The constructor builds the window and loads the catalogue, after which each destination button
// appends the selected row's address to its own list. The lists live only in the three line
// fields, where they can also be typed, and closeEvent reads them from there, whatever way the
// window is closed.
class frmMovEMLCx : public ui::FormBase {
public:
    explicit frmMovEMLCx(QWidget* parent = nullptr) : ui::FormBase(parent), satelite_(this, parent) {
        setObjectName("frmMovEMLCx");
        setWindowTitle(u("Catalogo de Endereços"));
        auto* lay = new QGridLayout(this);
        grdconsulta = new ui::FlexGrid(this);
        grdconsulta->setObjectName("grdconsulta");
        setDica(grdconsulta, u("E-mails de usuários, selecione a coluna para ordenação. F2-Copia seleção"));
        lay->addWidget(grdconsulta, 0, 0, 1, 3);
        lay->setRowStretch(0, 1);
        ui::BarraBotoes destinos(this, lay, 1, true);
        // Holds the addresses of the member pointers, so that one loop can create the three fields
        // and store them; names and buttons follow the same order.
        QLineEdit** listas[] = {&txtPara, &txtCC, &txtCCo};
        const char* nomes[] = {"txtPara", "txtCC", "txtCCo"};
        const char* botoes[][2] = {{"cmdPara", "&Para >"}, {"cmdCC", "&Cc >"}, {"cmdCCo", "Cc&o >"}};
        for (int i = 0; i < 3; ++i) {
            QPushButton* b = destinos(botoes[i][0], botoes[i][1], "", 1 + i, 0);
            cmdDestino[i] = b;
            *listas[i] = new QLineEdit(this);
            (*listas[i])->setObjectName(nomes[i]);
            // Limits typing to the same width that acrescenta checks for chosen addresses.
            ui::LimitaCaracteres(*listas[i], LarguraLista);
            lay->addWidget(*listas[i], 1 + i, 1, 1, 2);
            // A copy for the lambda: it is captured by value, as listas and i are gone when the
            // button is clicked.
            QLineEdit* campo = *listas[i];
            connect(b, &QPushButton::clicked, this, [this, campo] { acrescenta(campo); });
        }
        auto* fim = new QGridLayout;
        lay->addLayout(fim, 4, 0, 1, 3);
        ui::BarraBotoes barra(this, fim, 0);
        QPushButton* cmdLimpar = barra("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
        QPushButton* cmdFim = barra("cmdFim", "&Voltar", "Terminar a execução do programa");
        lay->addWidget(new ui::RotuloComentario(this), 5, 0, 1, 3);
        connect(cmdLimpar, &QPushButton::clicked, this, [this] {
            for (QLineEdit* c : {txtPara, txtCC, txtCCo}) c->clear();
        });
        connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
        // The first title click passes true and the next false. The flag is shared by both
        // columns, so a click on the other column goes on alternating instead of starting over.
        ui::LigaGrade(grdconsulta, this, [this](int coluna) {
            ui::OrdenaGrade(*grdconsulta, coluna, ui::OrdemPor::Generica, !decrescente_);
            decrescente_ = !decrescente_;
        },
                      {});
        // Disabled before the load, which enables them only when at least one address was listed.
        DesabilitaDestinos();
        CarregaCatalogo();
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        // The lists go back to the composing window, also when empty.
        if (auto* envio = qobject_cast<frmMovEMLEn*>(satelite_.chamador())) {
            envio->setEnabled(true);
            envio->recebeEnderecos(txtPara->text(), txtCC->text(), txtCCo->text());
        }
        ui::FormBase::closeEvent(e);
    }

private:
    void DesabilitaDestinos() {
        for (QPushButton* b : cmdDestino) b->setEnabled(false);
    }

    void CarregaCatalogo() {
        grdconsulta->setEnabled(false);
        grdconsulta->hide();
        grdconsulta->setRows(1);
        grdconsulta->setCols(2);
        ui::ZeraLargurasGradeDoForm(1, this, 2);
        const QString titulos[] = {"Nome", u("Endereço")};
        for (int c = 0; c < 2; ++c) {
            ui::AjustaCelulaGradeDoForm(1, this, 0, c, 1, titulos[c]);
            grdconsulta->setTextMatrix(0, c, titulos[c]);
        }
        ui::LoteLinhas lote(1, this);
        bool algum = false;
        // Without text in the caller's xUsuario field the database is not read, and the catalogue
        // shows the same line as an empty one.
        if (!satelite_.textoDoChamador({"xUsuario"}).trimmed().isEmpty()) {
            try {
                // NULL and blank addresses are left out by the query, so each listed user has
                // something to append.
                db::Recordset rs = banco().snapshot("SELECT AMATR_NOME, AMATR_EMAIL FROM GRLAMATR WHERE "
                                                    "AMATR_EMAIL IS NOT NULL AND TRIM(AMATR_EMAIL) <> ''");
                for (; !rs.eof(); rs.moveNext()) {
                    lote.novaLinha();
                    lote.celula(0, 1, SemBrancosFinais(rs["AMATR_NOME"].toString()));
                    lote.celula(1, 1, rs["AMATR_EMAIL"].toString().trimmed());
                    algum = true;
                }
            } catch (const std::exception& e) {
                // Leaving here keeps the grid hidden and the destination buttons disabled.
                if (ui::FalhaLeitura(e)) return;
            }
        }
        // The placeholder fills the name column only. Its address is empty, so acrescenta would
        // ignore the line.
        if (!algum) {
            lote.novaLinha();
            lote.celula(0, 1, "Sem Contatos");
        }
        lote.grava();
        grdconsulta->setFixedCols(1);
        ui::FinalizaGradeSatelite(*grdconsulta, 2);
        if (algum)
            for (QPushButton* b : cmdDestino) b->setEnabled(true);
    }

    // Appends the selected address to campo, separated by a semicolon unless the list is blank.
    // The title row and rows without an address are ignored; an address chosen twice is listed
    // twice.
    void acrescenta(QLineEdit* campo) {
        const int r = grdconsulta->row();
        if (r < 1) return;
        const QString endereco = grdconsulta->textMatrix(r, 1).trimmed();
        if (endereco.isEmpty()) return;
        const QString atual = campo->text();
        const QString novo = atual.trimmed().isEmpty() ? endereco : atual + ";" + endereco;
        // A list that would pass its column is left as it is: an address is never cut.
        if (ContaCaracteres(novo) > LarguraLista) {
            ui::Aviso(u("Lista de e-mails excede 250 caracteres. Verifique e corrija."), campo);
            return;
        }
        campo->setText(novo);
    }

    ui::Satelite satelite_;
    ui::FlexGrid* grdconsulta;
    QLineEdit *txtPara, *txtCC, *txtCCo;
    QPushButton* cmdDestino[3];
    // Direction for the next title click, flipped after each sort.
    bool decrescente_ = false;
};

const ui::RegisterForm<frmMovEMLCx> registro("frmMovEMLCx");

} // namespace
} // namespace zeko::mail
