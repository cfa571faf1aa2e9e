// "Informações para EDI Bancário": what the bank EDI of the suite needs of an
// account to exchange remittance and return files: the company's
// identification at the bank, the numbers of the last files of receivables and
// payables (0 while no file was exchanged), and the boleto and return options.
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Formulario.h"
#include "common/ui/Quadros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/finance/OpcoesConta.h"
#include "registers/finance/RegrasBanco.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <tuple>

namespace zeko::registers {
namespace {

class frmTabBanEDI : public OpcoesConta {
public:
    explicit frmTabBanEDI(QWidget* parent = nullptr)
        : OpcoesConta(parent, "frmTabBanEDI", "Informações para EDI Bancário") {
        auto* lay = new QGridLayout(this);
        int linha = criaCabecalho(lay);
        auto* edi = new QGroupBox(u("Informações para EDI "), this);
        edi->setObjectName("fraEDI");
        auto* le = new QGridLayout(edi);
        le->addWidget(ui::CriaRotulo(this, "", "Id. Bancária para EDI "), 0, 0);
        txtIdentificacao = new QLineEdit(this);
        txtIdentificacao->setObjectName(u("txtIdentificação"));
        ui::LimitaCaracteres(txtIdentificacao, 20);
        ui::DimensionaCampo(txtIdentificacao, 20, false);
        setDica(txtIdentificacao, u("Informe a Identificação da Empresa junto ao Banco, para efeito de Remessa e "
                                    "Retorno de Títulos"));
        le->addWidget(txtIdentificacao, 0, 1);
        const char* dicaCaixas = "Selecionar para opção mais usada na remessa de documentos.";
        chkBoletaBanco = ui::CriaCaixa(this, "chkBoletaBanco", "Banco Emite Boletas", dicaCaixas);
        chkContaCreditoCC = ui::CriaCaixa(this, "chkContaCreditoCC", "Conta de Crédito é Conta Corrente", dicaCaixas);
        le->addWidget(chkBoletaBanco, 0, 2);
        le->addWidget(chkContaCreditoCC, 0, 3);
        lay->addWidget(edi, linha++, 0, 1, 2);

        auto sequencias = [&](int coluna, const char* titulo, const char* remessa, const char* retorno,
                              const char* dicaRemessa, const char* dicaRetorno) {
            auto* g = new QGroupBox(u(titulo), this);
            auto* lg = new QGridLayout(g);
            QLineEdit* campos[2];
            const char* nomes[] = {remessa, retorno};
            const char* rotulos[] = {"Remessa", "Retorno"};
            const char* dicas[] = {dicaRemessa, dicaRetorno};
            for (int i = 0; i < 2; ++i) {
                campos[i] = new QLineEdit(this);
                campos[i]->setObjectName(u(nomes[i]));
                campos[i]->setAlignment(Qt::AlignRight);
                ui::LimitaCaracteres(campos[i], 7);
                ui::DimensionaCampo(campos[i], 7, true);
                setDica(campos[i], u(dicas[i]));
                lg->addWidget(ui::CriaRotulo(this, "", rotulos[i]), 0, i);
                lg->addWidget(campos[i], 1, i);
            }
            lay->addWidget(g, linha, coluna);
            return std::pair{campos[0], campos[1]};
        };
        std::tie(txtSeqRemessaCrb, txtSeqRetornoCrb) =
            sequencias(0, "Última Remessa e Retorno - Contas a Receber", "txtSeqRemessaCrb", "txtSeqRetornoCrb",
                       "Número da ultima remessa do Contas a Receber. Só altere se necessario.",
                       "Número da ultimo retorno do Contas a Receber. Só altere se necessario.");
        std::tie(txtSeqRemessaCpa, txtSeqRetornoCpa) =
            sequencias(1, "Última Remessa e Retorno - Contas a Pagar", "txtSeqRemessaCpa", "txtSeqRetornoCpa",
                       "Número da ultima remessa do Contas a Pagar. Só altere se necessario.",
                       "Número da ultimo retorno do Contas a Pagar. Só altere se necessario.");
        ++linha;

        const char* dicaRemessa = "Se selecionado será gerado o registro de remessa do titulo no ato da impressão da "
                                  "boleta (para Empresa utilizando EDI).";
        const char* legendaRemessa = "Remessa de registro no EDI na Impressão de Boletas";
        auto grupo = [&](const char* titulo, QCheckBox* caixa, int l, int c, int colunas) {
            auto* g = new QGroupBox(u(titulo), this);
            auto* lg = new QGridLayout(g);
            lg->addWidget(caixa, 0, 0);
            lay->addWidget(g, l, c, 1, colunas);
        };
        chkRegRemessa = ui::CriaCaixa(this, "chkRegRemessa", legendaRemessa, dicaRemessa);
        chkRegRemessaSR = ui::CriaCaixa(this, "chkRegRemessaSR", legendaRemessa, dicaRemessa);
        chkBloqueiaArqRet = ui::CriaCaixa(this, "chkBloqueiaArqRet",
                                          "Bloqueia processamento do Arquivo, para reabertura do período contabilizado. ",
                                          "Se não selecionado as liquidações com data contabilizada serão rejeitadas no "
                                          "processamento para posterior baixa manual.");
        grupo("Boleta Pre-Impressa", chkRegRemessa, linha, 0, 1);
        grupo("Boleta", chkRegRemessaSR, linha++, 1, 1);
        grupo("Retorno em Período Contabilizado do Contas a Receber ", chkBloqueiaArqRet, linha++, 0, 2);
        criaRodape(lay, linha, 2, "Alterar as informações sobre EDI Bancário.");

        // The focus walks the window in its order; a box moves on when clicked or
        // confirmed, without changing by the key.
        aoEnterFoca(txtIdentificacao, [this] { chkBoletaBanco->setFocus(); });
        const QList<QLineEdit*> seqs = {txtSeqRemessaCrb, txtSeqRetornoCrb, txtSeqRemessaCpa, txtSeqRetornoCpa};
        for (int i = 0; i < seqs.size(); ++i) {
            QLineEdit* campo = seqs[i];
            QWidget* seguinte = i + 1 < seqs.size() ? static_cast<QWidget*>(seqs[i + 1]) : chkRegRemessa;
            aoEnterFoca(campo, [this, campo, seguinte] {
                if (verificaSequencia(campo)) avanca(seguinte);
            });
        }
        const QList<QPair<QCheckBox*, std::function<void()>>> passos = {
            {chkBoletaBanco, [this] { chkContaCreditoCC->setFocus(); }},
            {chkContaCreditoCC, [this] { txtSeqRemessaCrb->setFocus(); }},
            {chkRegRemessa, [this] { chkRegRemessaSR->setFocus(); }},
            {chkRegRemessaSR, [this] { chkBloqueiaArqRet->setFocus(); }},
            {chkBloqueiaArqRet, [this] { ui::FocaPrimeiroHabilitado({cmdAlterar, cmdFim}); }}};
        for (const auto& [caixa, passo] : passos) {
            aoEnterFoca(caixa, passo);
            connect(caixa, &QCheckBox::clicked, this, passo);
        }
        CarregaParametros();
        txtIdentificacao->setFocus();
    }

protected:
    // A file number: 0 (none exchanged yet) to 9999999, digits only.
    bool verificaSequencia(QLineEdit* campo) {
        const std::optional<qint64> n = bancos::SequenciaEDI(campo->text());
        if (!n) {
            ui::msgBox(u("Número inválido. Corrija e tente novamente."), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            campo->setFocus();
            return false;
        }
        campo->setText(QString::number(*n));
        return true;
    }

    bool leParametros() override {
        const db::Recordset rs = leConta();
        if (rs.eof()) {
            txtIdentificacao->clear();
            for (QLineEdit* e : {txtSeqRemessaCrb, txtSeqRetornoCrb, txtSeqRemessaCpa, txtSeqRetornoCpa})
                e->setText("0");
            for (QCheckBox* c : {chkRegRemessa, chkRegRemessaSR, chkBloqueiaArqRet}) c->setChecked(false);
            for (QCheckBox* c : {chkBoletaBanco, chkContaCreditoCC}) c->setChecked(true);
            return false;
        }
        txtIdentificacao->setText(SemBrancosFinais(rs["Identificacao"].toString()));
        const QPair<QLineEdit*, const char*> seqs[] = {{txtSeqRemessaCpa, "SeqRemessaCPA"},
                                                       {txtSeqRetornoCpa, "SeqRetornoCPA"},
                                                       {txtSeqRemessaCrb, "SeqRemessa"},
                                                       {txtSeqRetornoCrb, "SeqRetorno"}};
        for (const auto& [campo, coluna] : seqs) {
            const db::Value v = rs[coluna];
            campo->setText(v.isNull() ? QString("0") : v.toString());
        }
        const QPair<QCheckBox*, const char*> caixas[] = {{chkBoletaBanco, "EmiteBoletaBB"},
                                                         {chkContaCreditoCC, "ContaCreditoCC"},
                                                         {chkRegRemessa, "GeraRemessaBol"},
                                                         {chkRegRemessaSR, "GeraRemessaBolSR"},
                                                         {chkBloqueiaArqRet, "BloqueiaArqRet"}};
        for (const auto& [caixa, coluna] : caixas) caixa->setChecked(rs[coluna].toString() == "S");
        guardaLida();
        return true;
    }
    QWidget* primeiroCampo() const override { return txtIdentificacao; }

    bool valida() override {
        txtIdentificacao->setText(AjustaLargura(SemAspas(txtIdentificacao->text()), 20));
        for (QLineEdit* e : {txtSeqRemessaCrb, txtSeqRetornoCrb, txtSeqRemessaCpa, txtSeqRetornoCpa})
            if (!verificaSequencia(e)) return false;
        return true;
    }

    void escreve(ui::Operacao) override {
        auto sn = [](const QCheckBox* c) { return c->isChecked() ? QString("S") : QString("N"); };
        auto seq = [](const QLineEdit* e) { return bancos::SequenciaEDI(e->text()).value_or(0); };
        // Printing boletos that write their remittance records cannot group instalments.
        const bool registra = chkRegRemessa->isChecked() || chkRegRemessaSR->isChecked();
        db::Params valores = {AjustaLargura(txtIdentificacao->text(), 20),
                              sn(chkRegRemessa),
                              sn(chkRegRemessaSR),
                              sn(chkBloqueiaArqRet),
                              seq(txtSeqRemessaCrb),
                              seq(txtSeqRetornoCrb),
                              seq(txtSeqRemessaCpa),
                              seq(txtSeqRetornoCpa),
                              sn(chkBoletaBanco),
                              sn(chkContaCreditoCC)};
        for (const db::Param& k : chave()) valores.push_back(k);
        banco().execute(QString("UPDATE CONTA SET Identificacao = ?, GeraRemessaBol = ?, GeraRemessaBolSR = ?, "
                                "BloqueiaArqRet = ?, SeqRemessa = ?, SeqRetorno = ?, SeqRemessaCPA = ?, "
                                "SeqRetornoCPA = ?, ") +
                            (registra ? "AgrupaVencBol = 'N', " : "") +
                            "EmiteBoletaBB = ?, ContaCreditoCC = ? WHERE CODIGOEMP = ? AND CodigoBanco = ? "
                            "AND CodigoAgencia = ? AND Codigo = ?",
                        valores);
    }

private:
    QLineEdit *txtIdentificacao, *txtSeqRemessaCrb, *txtSeqRetornoCrb, *txtSeqRemessaCpa, *txtSeqRetornoCpa;
    QCheckBox *chkBoletaBanco, *chkContaCreditoCC, *chkRegRemessa, *chkRegRemessaSR, *chkBloqueiaArqRet;
};

const ui::RegisterForm<frmTabBanEDI> registro("frmTabBanEDI");

} // namespace
} // namespace zeko::registers
