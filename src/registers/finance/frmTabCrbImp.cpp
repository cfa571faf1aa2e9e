// "Parâmetros para critica e cálculo de valores Impostos retidos": per
// withheld tax of the company's receivables, the smallest tax amount accepted,
// the monthly income above which it is computed and the date ('E' issue, 'V'
// due) that places a title in the month (one PARAMCRBIMP row per company).
#include "common/Conversoes.h"
#include "common/Sessao.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmParametro.h"
#include "common/ui/Quadros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/finance/OpcoesComissao.h"
#include "registers/finance/ParametrosNfse.h"
#include "registers/finance/ParametrosPagarCampos.h"
#include "common/Textos.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <vector>

namespace zeko::registers {
namespace {

QString empresa() { return sessao().EmpresaCodigo; }

// The taxes in the window's order: the suffix of their columns and controls,
// the caption and the name in the hints.
struct Imposto {
    const char* sufixo;
    const char* legenda;
};
const Imposto Impostos[] = {{"IRRF", "IRRF"}, {"INSS", "INSS"}, {"CSLL", "CSLL"}, {"COFINS", "COFINS"}, {"PIS", "PIS/PASEP"}, {"ISS", "ISS"}};

// A typed amount: a number with at most two decimals, not negative, that fits
// its column; nothing otherwise.
std::optional<Money> LeValor(const QString& texto) {
    const std::optional<Money> v = nfse::Percentual(texto);
    if (!v || v->isNegative() || !CabeNaColuna(*v)) return std::nullopt;
    return v;
}

class frmTabCrbImp : public ui::FrmParametro {
public:
    explicit frmTabCrbImp(QWidget* parent = nullptr) : FrmParametro(parent) {
        setObjectName("frmTabCrbImp");
        setCodigoAjuda("114126");
        setWindowTitle(ui::LegendaJanela(u("Parâmetros para critica e cálculo de valores Impostos retidos")));
        defineRegistro({.tabela = "PARAMCRBIMP", .chaves = {"CodigoEmp"}, .chave = [] { return db::Params{empresa()}; }});
        auto* lay = new QGridLayout(this);
        lay->addWidget(ui::CriaRotulo(this, "lblMinimo", "Valor mínimo de Imposto"), 0, 1);
        lay->addWidget(ui::CriaRotulo(this, "lblRendimento", "Rendimento no mês acima de:"), 0, 2);
        lay->addWidget(ui::CriaRotulo(this, "lblData", "Data para calculo"), 0, 3);
        int linha = 1;
        for (const Imposto& i : Impostos) {
            const QString s = u(i.sufixo), nome = u(i.legenda);
            Linha l;
            lay->addWidget(ui::CriaRotulo(this, ("lblValor" + s).toUtf8().constData(), i.legenda), linha, 0);
            auto campo = [&](const QString& objeto, const QString& dica) {
                const QByteArray n = objeto.toUtf8(), d = dica.toUtf8();
                auto* e = static_cast<QLineEdit*>(ui::CriaCampo(this, {.nome = n.constData(), .rotulo = nullptr, .largura = 13, .dica = d.constData(), .tipo = ui::TipoCampo::Valor}));
                e->setAlignment(Qt::AlignRight);
                return e;
            };
            l.minimo = campo("txtValor" + s, u("Informe o valor mínimo aceito do ") + nome + u(", se houver."));
            l.maximo = campo("txtValMax" + s,
                             u("Informe o valor de rendimento mínimo no mês para calculo do ") + nome + u(", se houver."));
            l.data = std::make_shared<GrupoOpcoes>(this, QString(), "optDataPer" + s, 0,
                                                   QStringList{u("Emissão"), u("Vencimento")},
                                                   u("Selecione a data para calculo do rendimento no mês."));
            lay->addWidget(l.minimo, linha, 1);
            lay->addWidget(l.maximo, linha, 2);
            lay->addWidget(l.data->quadro(), linha, 3);
            linhas_.push_back(l);
            ++linha;
        }
        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, linha++, 0, 1, 4);
        const int fim = criaBotoes(botoes, 0,
                                   {.dicaIncluir = "Incluir informações relativas a critica e cálculo de Impostos retidos",
                                    .dicaAlterar = "Alterar informações relativas a critica e cálculo de Impostos retidos",
                                    .dicaExcluir = "Excluir informações relativas a critica e cálculo de Impostos retidos"});
        cmdCopia = BotaoCopia(this, botoes, fim - 1, 2, "PARAMCRBIMP",
                              "PARÂMETROS PARA CRITICA E CALCULO DE IMPOSTOS RETIDOS");
        criaComentario(lay, linha, 4);

        for (size_t n = 0; n < linhas_.size(); ++n) {
            const Linha& l = linhas_[n];
            aoEnterFoca(l.minimo, [l] { l.maximo->setFocus(); });
            aoEnterFoca(l.maximo, [this, n] {
                if (linhas_[n].data->escolhida() < 0) linhas_[n].data->opcoes().first()->setFocus();
                else avancaImposto(n);
            });
            for (QRadioButton* o : l.data->opcoes()) {
                connect(o, &QRadioButton::clicked, this, [this, n] { verificaData(n); });
                aoEnterFoca(o, [this, n] { verificaData(n); });
            }
        }
        // Leaving an amount field checks it, however the focus leaves.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget*) {
            for (const Linha& l : linhas_)
                if (antes == l.minimo || antes == l.maximo) verificaValor(static_cast<QLineEdit*>(antes));
        });

        QList<QWidget*> tab;
        for (const Linha& l : linhas_) tab << l.minimo << l.maximo;
        ui::OrdemTab(tab + QList<QWidget*>{cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim, cmdCopia});
        CarregaParametros();
        linhas_.front().minimo->setFocus();
    }

protected:
    bool leParametros() override {
        const db::Recordset rs = banco().snapshot("SELECT * FROM PARAMCRBIMP WHERE CodigoEmp = ? ", {empresa()});
        const bool existe = !rs.eof();
        EmValidacao v(this);
        for (size_t n = 0; n < linhas_.size(); ++n) {
            const Linha& l = linhas_[n];
            const QString s = u(Impostos[n].sufixo);
            if (!existe) {
                l.minimo->setText(ValorParaSql(Money()));
                l.maximo->setText(ValorParaSql(Money()));
                l.data->escolhe(0);
                continue;
            }
            auto valor = [&](const QString& coluna) {
                const db::Value c = rs[coluna];
                return (c.isNull() ? Money() : c.toMoney()).toBr(2, true);
            };
            l.minimo->setText(valor("Valor" + s));
            l.maximo->setText(valor("ValMax" + s));
            l.data->escolhe(rs["Period" + s].toString() == "E" ? 0 : 1);
        }
        if (existe) guardaCarregada();
        else esqueceCarregada();
        return existe;
    }
    QWidget* primeiroCampo() const override { return linhas_.front().minimo; }

    bool valida() override {
        for (const Linha& l : linhas_)
            for (QLineEdit* e : {l.minimo, l.maximo}) {
                if (e->text().trimmed().isEmpty()) e->setText("0");
                // A text typed and not left yet is checked here: no amount is
                // stored that the field did not show as valid.
                if (!LeValor(e->text()))
                    return ui::Aviso(u("Valor inválido, verifique."), e);
            }
        for (size_t n = 0; n < linhas_.size(); ++n)
            if (!verificaData(n)) return false;
        return true;
    }

    void preparaGravacao(ui::Operacao op) override {
        FrmParametro::preparaGravacao(op);
        cmdCopia->setEnabled(false);
    }
    void aposGravar(ui::Operacao op, bool gravou) override {
        cmdCopia->setEnabled(true);
        FrmParametro::aposGravar(op, gravou);
    }

    void escreve(ui::Operacao op) override {
        db::Database& db = banco();
        if (op == ui::Operacao::Exclusao) {
            db.execute("DELETE FROM PARAMCRBIMP WHERE CodigoEmp = ?", {empresa()});
            return;
        }
        db::Params valores;
        QStringList colunas;
        for (const char* prefixo : {"Valor", "ValMax"})
            for (size_t n = 0; n < linhas_.size(); ++n) {
                const Linha& l = linhas_[n];
                colunas << u(prefixo) + u(Impostos[n].sufixo);
                valores.emplace_back(*LeValor((u(prefixo) == "Valor" ? l.minimo : l.maximo)->text()));
            }
        for (size_t n = 0; n < linhas_.size(); ++n) {
            colunas << "Period" + u(Impostos[n].sufixo);
            valores.emplace_back(QString(linhas_[n].data->escolhida() == 0 ? "E" : "V"));
        }
        colunas << "DataAtual"
                << "CodigoMatricula";
        valores.emplace_back(ui::HojeServidor());
        valores.emplace_back(sessao().UsuarioMatricula);
        valores.emplace_back(empresa());
        if (op == ui::Operacao::Inclusao) {
            db.execute("INSERT INTO PARAMCRBIMP (" + colunas.join(", ") + ", CodigoEmp) VALUES (" +
                           QStringList(colunas.size() + 1, "?").join(", ") + ")",
                       valores);
            return;
        }
        db.execute("UPDATE PARAMCRBIMP SET " + colunas.join(" = ?, ") + " = ? WHERE CodigoEmp = ?", valores);
    }

private:
    struct Linha {
        QLineEdit* minimo = nullptr;
        QLineEdit* maximo = nullptr;
        std::shared_ptr<GrupoOpcoes> data;
    };

    // Leaving an amount: written back with two decimals and the database's
    // mark; anything else (letters, a sign, a third decimal, nothing) is
    // refused and the field shows zero.
    void verificaValor(QLineEdit* e) {
        if (validando()) return;
        const std::optional<Money> v = LeValor(e->text());
        if (!v) ui::msgBox(u("Valor inválido, verifique."), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        e->setText(ValorParaSql(v.value_or(Money())));
    }

    bool verificaData(size_t n) {
        if (linhas_[n].data->escolhida() < 0) {
            ui::msgBox(u("Uma data deverá ser selecionada"), ui::MsgButtons::Ok, ui::MsgIcon::None);
            linhas_[n].data->opcoes().first()->setFocus();
            return false;
        }
        if (!validando()) avancaImposto(n);
        return true;
    }

    void avancaImposto(size_t n) {
        if (n + 1 < linhas_.size()) avanca(linhas_[n + 1].minimo);
        else avancaParaGravar();
    }

    std::vector<Linha> linhas_;
    QPushButton* cmdCopia;
};

const ui::RegisterForm<frmTabCrbImp> registro("frmTabCrbImp");

} // namespace
} // namespace zeko::registers
