// "Pesquisa de Empresas": finds parties by type, code, names, CNPJ, CPF and
// active or inactive status, lists them with their first contact, documents
// and address, sorts the list by any column and copies it. It only reads.
#include "registers/parties/ConsultaEmpresas.h"

#include "common/Sessao.h"
#include "common/ui/Formulario.h"
#include "common/ui/Cadastro.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/PaginasConsulta.h"
#include "pickers/Escolha.h"
#include "pickers/PickerEmpresas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextReader.h"
#include "platform/ui/FormRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {

namespace {

using pickers::Centro;
using pickers::Esquerda;

const QString Formato = QString::fromUtf8("<Tipo|<Código|<Nome Abreviado|<Razão Social|^Status|<Contato|<Telefone|"
                                          "<Celular|<FAX|<CNPJ|<CPF|<Rua|<Número|<Complemento|<Bairro|<Cidade|<UF|"
                                          "<CEP|<Pais");
constexpr int ColunaCnpj = 9, ColunaCpf = 10, ColunaCep = 17, ColunaRazao = 3, UltimaVisivel = 18;

class frmTabCli : public pickers::PickerEmpresas {
public:
    explicit frmTabCli(QWidget* parent = nullptr)
        : PickerEmpresas(parent, "frmTabCli", ui::LegendaJanela("Pesquisa de Empresas"), 11370, 7665) {
        setCodigoAjuda("1164");
        cmdConsultar->setText("&Consultar");
        setDica(cmdConsultar, "Consultar os dados das Empresas");
        cmdLimpar = ui::CriaBotao(this, "cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
        cmdFim->setText("&Fim");
        setDica(cmdFim, QString::fromUtf8("Terminar a execução do programa"));
        montaFiltros({cmdConsultar, cmdLimpar, cmdFim},
                     QString::fromUtf8("Consultando Empresas. Para ordenar selecione a coluna. F2-Copia seleção"));
        ultimaOrdenavel_ = UltimaVisivel;
        // The whole list sorts, whatever rows are selected.
        ordem_ = ui::OrdemGrade({}, true, false);
        connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    }

protected:
    void pesquisa() override {
        pickers::Ampulheta ampulheta;
        CriteriosEmpresas c;
        c.codigo = txtCodigo->text();
        c.nome = txtNome->text();
        c.razao = txtRazao->text();
        c.cnpj = txtCGC->text();
        c.cpf = txtCPF->text();
        bool algum = false;
        for (int i = 1; i <= 5; ++i) algum = algum || CheckTipo[i]->isChecked();
        for (int i = 1; i <= 5; ++i) {
            // None ticked is every type, and the boxes show it.
            if (!algum) CheckTipo[i]->setChecked(true);
            c.tipos[i - 1] = CheckTipo[i]->isChecked();
        }
        c.ativas = chkStatus[0]->isChecked();
        c.inativas = chkStatus[1]->isChecked();
        const SqlConsulta s = SqlConsultaEmpresas(c);
        QList<int> alinhamentos;
        for (int col = 0; col < ColunasConsultaEmpresas; ++col)
            alinhamentos << (col > UltimaVisivel ? -1 : col == 4 ? Centro
                                                                 : Esquerda);
        grdconsulta->setFixedCols(0);
        // Only the first screens are read; the rest as the list is scrolled or sorted.
        preencheGradePaginas(
            s.sql, s.valores, Formato, alinhamentos,
            [](const db::TextReader& rs) { return LinhaConsultaEmpresas(rs); },
            pickers::MsgCapacidadeMostraParte);
        // The postal code column fits its mask even when no row has one.
        const int larguraCep = ui::LarguraTextoCelula(this, "99999-999");
        if (grdconsulta->colWidth(ColunaCep) < larguraCep) grdconsulta->setColWidth(ColunaCep, larguraCep);
        if (ui::LinhasLidas(*grdconsulta) <= 1) grdconsulta->setRows(2);
        esticaRazao();
        mostraGrade(3);
    }

    void ordenaColuna(int c) override {
        if (c == ColunaCnpj) ordena(c + 10, ui::OrdemPor::Texto, true);
        else if (c == ColunaCpf) ordena(c + 10, ui::OrdemPor::Numero, true);
        else if (c == ColunaCep) ordena(c + 4, ui::OrdemPor::Numero, true);
        else if (c <= 8) ordena(c, ui::OrdemPor::Texto, true);
        else ordena(c, ui::OrdemPor::Generica, true);
    }

    // Nothing is handed back: the list is only looked at.
    void escolheLinha(int) override {}

private:
    // "Razão Social" takes the width the other columns leave in the grid.
    void esticaRazao() {
        int soma = 0;
        for (int c = 0; c <= UltimaVisivel; ++c)
            if (c != ColunaRazao) soma += grdconsulta->colWidth(c);
        const int resto = pickers::LarguraGradeTwips(*grdconsulta) - 400 - soma;
        if (resto > grdconsulta->colWidth(ColunaRazao)) grdconsulta->setColWidth(ColunaRazao, resto);
    }

    void limpa() {
        grdconsulta->setVisible(false);
        for (QLineEdit* e : {txtCodigo, txtNome, txtRazao, txtCGC, txtCPF}) e->clear();
        for (int i = 1; i <= 5; ++i) CheckTipo[i]->setChecked(false);
        for (QCheckBox* s : chkStatus) s->setChecked(true);
        CheckTipo[1]->setFocus();
    }

    QPushButton* cmdLimpar;
};

const ui::RegisterForm<frmTabCli> registraCli("frmTabCli");

} // namespace
} // namespace zeko::registers
