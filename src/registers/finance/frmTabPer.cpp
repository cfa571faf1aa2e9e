// "Cadastro de Períodos": the company's numbered commission periods. No two
// periods of a company share a day; a new period is open with no movement, and
// only such a period is changed or deleted here. The company's first period
// may become its current one, written with the period or not at all; the
// current period is never deleted.
#include "common/MostraErro.h"
#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmCadastro.h"
#include "common/ui/Grade.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/finance/Comissoes.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

using namespace comissoes;

class frmTabPer : public ui::FrmCadastro {
public:
    explicit frmTabPer(QWidget* parent = nullptr) : FrmCadastro(parent) {
        setObjectName("frmTabPer");
        setCodigoAjuda("1148");
        setWindowTitle(ui::LegendaJanela(u("Cadastro de Períodos")));
        defineRegistro({.tabela = "PERIODO",
                        .chaves = {"CodigoEmp", "Periodo"},
                        .chave = [this] { return db::Params{sessao().EmpresaCodigo, periodo()}; },
                        .mostraAtual = [this] { PesquisaCodigo(); },
                        .aposGravar =
                            [this](ui::Operacao, bool) {
                                txtPeriodo->setFocus();
                                entraPeriodo();
                            },
                        .msgExclusao = u("Período não pode ser excluído, há registros associados a ela")});
        auto* lay = new QGridLayout(this);
        const ui::CamposMontados c = ui::MontaCampos(
            this, lay, 0,
            {{.nome = "txtPeriodo", .rotulo = "Período", .largura = 6, .dica = "Número do Período (de 000001 a 999999)", .nomeRotulo = "lblPeriodo"},
             {.nome = "txtDescrição", .rotulo = "Descrição", .largura = 30, .dica = "Descrição do Período"},
             {.nome = "txtInício", .rotulo = "Início", .dica = "Informe a data de início do Período. F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data},
             {.nome = "txtTérmino", .rotulo = "Término", .dica = "Informe a data de término do Período. F2 - Consulta o Calendário.", .tipo = ui::TipoCampo::Data},
             {.nome = "txtStatus", .rotulo = "Status", .largura = 24, .tipo = ui::TipoCampo::Leitura}});
        ui::Liga(c, &txtPeriodo, "txtPeriodo", &txtDescricao, "txtDescrição", &txtInicio, "txtInício",
                 &txtTermino, "txtTérmino", &txtStatus, "txtStatus", &lblPeriodo, "lblPeriodo");
        grdconsulta = criaGrade(lay, c.linha, 4,
                                u("Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"));
        defineGradeCampos(grdconsulta, {{.coluna = 0, .controle = txtPeriodo},
                                        {.coluna = 1, .controle = txtInicio, .como = ui::Celula::Digitos},
                                        {.coluna = 2, .controle = txtTermino, .como = ui::Celula::Digitos},
                                        {.coluna = 3, .controle = txtStatus},
                                        {.coluna = 4, .controle = txtDescricao}});
        const int fim = criaBotoes(lay, c.linha + 1,
                                   {.dicaIncluir = "Incluir um novo Período no cadastro",
                                    .dicaAlterar = "Alterar os dados de um Período no cadastro",
                                    .dicaExcluir = "Excluir um Período do cadastro",
                                    .navegacao = true,
                                    .porLinha = 4});
        criaComentario(lay, fim, 4);
        navegacaoPropria([this] { navegaPeriodo(true); }, [this] { navegaPeriodo(false); });

        aoEnter(txtPeriodo, [this] { return PesquisaCodigo(); });
        aoEnterFoca(txtDescricao, [this] { txtInicio->setFocus(); });
        aoEnterFoca(txtInicio, [this] {
            if (verificaInicio()) txtTermino->setFocus();
        });
        aoEnterFoca(txtTermino, [this] {
            if (verificaTermino()) avancaParaGravar();
        });
        ui::TiraAspasAoSair({txtDescricao});
        aoF2(txtPeriodo, [this] {
            ui::AbrePicker(txtPeriodo, "frmGridAll", u("Selecione um Período"),
                           "SELECT Periodo as Codigo, Descricao as Nome FROM PERIODO WHERE CodigoEmp = ? ORDER BY Periodo",
                           {sessao().EmpresaCodigo});
        });
        aoF2(txtInicio, [this] { ui::EscolheData(txtInicio); });
        aoF2(txtTermino, [this] { ui::EscolheData(txtTermino); });
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (agora == txtPeriodo) entraPeriodo();
        });
        QList<ui::ColunaOrdem> ordem = ui::OrdemGrade::Textos(5);
        // Dates sort by their hidden "YYYYMMDD" twins, ascending first.
        ordem[1] = {ui::OrdemPor::Numero, 5, true};
        ordem[2] = {ui::OrdemPor::Numero, 6, true};
        ordem_.defineColunas(ordem);
        ui::LigaGrade(
            grdconsulta, this, [this](int col) { ordem_.ordena(*grdconsulta, col); },
            [this](int r) { escolheLinha(r); });
        ui::DesabilitaBotoesCadastro(this);
        CarregaGradePeriodos();
    }

protected:
    void limpa() override {
        ui::DesabilitaBotoesCadastro(this);
        ui::DefineCorTexto(lblPeriodo, palette().color(QPalette::ButtonText));
        for (QLineEdit* e : {txtPeriodo, txtDescricao, txtInicio, txtTermino, txtStatus}) e->clear();
        txtPeriodo->setFocus();
    }

    bool valida() override {
        if (!PesquisaCodigo()) return false;
        txtDescricao->setText(AjustaLargura(SemAspas(txtDescricao->text()), 30));
        if (txtDescricao->text().trimmed().isEmpty())
            return ui::Aviso(u("Descrição inválida, não pode estar em branco"), txtDescricao);
        if (!verificaInicio() || !verificaTermino()) return false;
        // The first period's question comes before anything is written.
        tornaAtual_ = false;
        if (operacao() == ui::Operacao::Inclusao) {
            db::Recordset rs;
            try {
                rs = banco().snapshot("SELECT Periodo FROM PERIODOATUAL WHERE CodigoEmp = ?", {sessao().EmpresaCodigo});
            } catch (const std::exception& e) {
                ui::FalhaLeitura(e);
                return false;
            }
            if (rs.eof())
                tornaAtual_ = ui::msgBox(u("Este será seu primeiro período de processamento.\nConfirma?"),
                                         ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, u("ATENÇÃO"),
                                         2) == ui::MsgResult::Yes;
        }
        return true;
    }

    void escreve(ui::Operacao op) override {
        const QString empresa = sessao().EmpresaCodigo;
        // Another station may have stored a period over these days since the check.
        if (op != ui::Operacao::Exclusao)
            if (const auto conflito = ConflitoPeriodo(empresa, periodo(), inicio(), termino())) {
                ui::Aviso(*conflito, txtTermino);
                return;
            }
        switch (op) {
        case ui::Operacao::Inclusao:
            banco().execute("INSERT INTO PERIODO (CodigoEmp, Periodo, Descricao, Inicio, Termino, Status) "
                            "VALUES (?, ?, ?, ?, ?, '1')",
                            {empresa, periodo(), txtDescricao->text(), inicio(), termino()});
            if (tornaAtual_)
                banco().execute("INSERT INTO PERIODOATUAL (CodigoEmp, Periodo) VALUES (?, ?)", {empresa, periodo()});
            break;
        case ui::Operacao::Alteracao:
            banco().execute(
                "UPDATE PERIODO SET Descricao = ?, Inicio = ?, Termino = ? WHERE CodigoEmp = ? AND Periodo = ?",
                {txtDescricao->text(), inicio(), termino(), empresa, periodo()});
            break;
        case ui::Operacao::Exclusao:
            banco().execute("DELETE FROM PERIODO WHERE CodigoEmp = ? AND Periodo = ?", {empresa, periodo()});
            break;
        }
    }

    void mostraLinha(const db::Recordset& rs) override {
        txtPeriodo->setText(rs["Periodo"].toString());
        txtDescricao->setText(SemBrancosFinais(rs["Descricao"].toString()));
        txtInicio->setText(ui::DataDigitos(rs["Inicio"].toDate()));
        txtTermino->setText(ui::DataDigitos(rs["Termino"].toDate()));
        txtStatus->setText(NomeStatusPeriodo(rs["Status"].toString()));
    }

private:
    QString periodo() const { return NumeroPeriodo(SemAspas(txtPeriodo->text())).value_or(txtPeriodo->text()); }
    QDate inicio() const { return ui::LeDataDigitada(ui::DigitosCampo(txtInicio)); }
    QDate termino() const { return ui::LeDataDigitada(ui::DigitosCampo(txtTermino)); }

    void entraPeriodo() {
        ui::DesabilitaBotoesCadastro(this);
        ui::DefineCorTexto(lblPeriodo, palette().color(QPalette::ButtonText));
        CarregaGradePeriodos();
    }

    bool PesquisaCodigo() {
        const auto n = NumeroPeriodo(SemAspas(txtPeriodo->text()));
        if (!n) return ui::Aviso(u("Número inválido, deve ser maior que 0 e menor que 1.000.000"), txtPeriodo);
        txtPeriodo->setText(*n);
        db::Recordset rs;
        try {
            rs = banco().snapshot("SELECT * FROM PERIODO WHERE CodigoEmp = ? AND Periodo = ?",
                                  {sessao().EmpresaCodigo, *n});
        } catch (const std::exception& e) {
            if (ui::FalhaLeitura(e)) return false;
        }
        const bool existe = chaveLida(rs);
        ui::DefineCorTexto(lblPeriodo, Qt::red);
        if (!existe) {
            txtStatus->setText(NomeStatusPeriodo("1"));
        } else if (rs["Status"].toString().trimmed() != "1") {
            // Looked at only: the commission processing has moved it on.
            ui::DesabilitaBotoesCadastro(this);
            return ui::Aviso(u("Status atual do período não permite alterações ou exclusão."), txtPeriodo);
        }
        avanca(txtDescricao);
        return true;
    }

    // A typed date, written back as "DDMMYYYY"; nothing when blank or no date.
    std::optional<QDate> leData(QLineEdit* campo, const char* vazia, const char* invalida) {
        const QString digitos = ui::DigitosCampo(campo);
        if (digitos.trimmed().isEmpty()) {
            ui::Aviso(u(vazia), campo);
            return std::nullopt;
        }
        const QDate d = ui::LeDataDigitada(digitos);
        if (!d.isValid()) {
            ui::Aviso(u(invalida), campo);
            return std::nullopt;
        }
        campo->setText(ui::DataDigitos(d));
        return d;
    }

    bool verificaInicio() {
        const auto d = leData(txtInicio, "Data de início deverá ser informada. Verifique e corrija",
                              "Data de início inválida. Verifique e corrija");
        if (!d) return false;
        return semConflito([&] { return ConflitoInicio(sessao().EmpresaCodigo, periodo(), *d); }, txtInicio);
    }

    bool verificaTermino() {
        const auto d = leData(txtTermino, "Data de término deverá ser informada. Verifique e corrija",
                              "Data de término inválida. Verifique e corrija");
        if (!d) return false;
        const auto i = leData(txtInicio, "Data de início deverá ser informada. Verifique e corrija",
                              "Data de início inválida. Verifique e corrija");
        if (!i) return false;
        return semConflito([&] { return ConflitoPeriodo(sessao().EmpresaCodigo, periodo(), *i, *d); }, txtTermino);
    }

    // The dates against the company's other periods; a refusal names where.
    bool semConflito(const std::function<std::optional<QString>()>& confere, QLineEdit* campo) {
        std::optional<QString> conflito;
        try {
            conflito = confere();
        } catch (const std::exception& e) {
            MostraErro(e, u("Erro obtendo datas do período de comissões"));
            return ui::Aviso(u("Datas inválidas, há sobreposição de períodos. Verifique e corrija."), campo);
        }
        if (!conflito) return true;
        // The start's own refusals point at the start field.
        QLineEdit* onde = conflito->startsWith(u("Data de início inválida")) ? txtInicio : campo;
        return ui::Aviso(*conflito, onde);
    }

    // The text typed is the walk's start, as it stands.
    void navegaPeriodo(bool anterior) {
        const QString sql = anterior ? "SELECT * FROM PERIODO WHERE CodigoEmp = ? AND Periodo < ? "
                                       "ORDER BY CodigoEmp DESC, Periodo DESC"
                                     : "SELECT * FROM PERIODO WHERE CodigoEmp = ? AND Periodo > ? "
                                       "ORDER BY CodigoEmp, Periodo";
        try {
            db::Recordset rs = banco().snapshot(sql, {sessao().EmpresaCodigo, txtPeriodo->text()});
            if (rs.eof()) {
                txtPeriodo->setText(anterior ? "ZZZZZZ" : "000000");
                rs = banco().snapshot(sql, {sessao().EmpresaCodigo, txtPeriodo->text()});
            }
            if (!rs.eof()) mostraLinha(rs);
        } catch (const std::exception& e) {
            MostraErro(e);
            DescarregaJanelaPrincipal();
            return;
        }
        // Confirmed with Enter before anything is done to it.
        ui::DesabilitaBotoesCadastro(this);
        txtPeriodo->setFocus();
    }

    void CarregaGradePeriodos() {
        const QList<ui::TituloGrade> titulos{{u("Período"), 1}, {u("Início"), 4}, {u("Término"), 4}, {"Status", 1}, {u("Descrição"), 1}, {"", 1}, {"", 1}};
        const bool seguiu = ui::CarregaGrade(this, 7, titulos, [&](ui::LoteLinhas& lote) {
            db::Recordset rs = banco().snapshot(
                "SELECT PERIODO, Descricao, INICIO, TERMINO, STATUS FROM PERIODO WHERE CodigoEmp = ? "
                "ORDER BY TERMINO DESC",
                {sessao().EmpresaCodigo});
            lote.reserva(rs.recordCount());
            for (; !rs.eof(); rs.moveNext()) {
                const QDate i = rs["INICIO"].toDate(), t = rs["TERMINO"].toDate();
                lote.novaLinha();
                lote.celula(0, 1, rs["PERIODO"].toString());
                lote.celula(1, 4, ui::DataBarras(i));
                lote.celula(2, 4, ui::DataBarras(t));
                lote.celula(3, 1, NomeStatusPeriodo(rs["STATUS"].toString()), NomeStatusPeriodo("1"));
                lote.celula(4, 1, SemBrancosFinais(rs["Descricao"].toString()));
                lote.texto(5, i.toString("yyyyMMdd"));
                lote.texto(6, t.toString("yyyyMMdd"));
            }
        });
        if (!seguiu) return;
        ui::TerminaGrade(*grdconsulta, 5, 4);
    }

    void escolheLinha(int r) {
        if (mostraLinhaGrade(r) && txtPeriodo->isEnabled()) PesquisaCodigo();
    }

    QLineEdit *txtPeriodo = nullptr, *txtDescricao = nullptr, *txtInicio = nullptr, *txtTermino = nullptr,
              *txtStatus = nullptr;
    QLabel* lblPeriodo = nullptr;
    ui::FlexGrid* grdconsulta = nullptr;
    ui::OrdemGrade ordem_;
    bool tornaAtual_ = false;
};

const ui::RegisterForm<frmTabPer> registraPer("frmTabPer");

} // namespace
} // namespace zeko::registers
