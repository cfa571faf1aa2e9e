// "Parametros para Cheques": where the cheque printers of the suite put each
// item on a cheque of the bank shown in the bank window, in text lines and
// character columns of a fixed-pitch printout, for single sheets ("Av") and
// continuous forms ("Fr"), and what the back of a single sheet carries. One
// PARAMCHEQUE row per company and bank; 0 means not set.
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Cadastro.h"
#include "common/ui/Campos.h"
#include "common/ui/Formulario.h"
#include "common/ui/FrmParametro.h"
#include "common/ui/Satelite.h"
#include "common/ui/Quadros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"
#include "registers/finance/RegrasBanco.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zeko::registers {
namespace {

// The printed items: their row label and the part of their columns' names.
struct Item {
    const char* rotulo;
    const char* parte;
    const char* dicaLinha;
    const char* dicaColuna;
};
const Item Itens[] = {
    {"Valor do Cheque", "Val", "Informe o número da linha onde será impresso o valor do cheque.",
     "Informe o número da coluna a partir da qual será impresso o valor do cheque."},
    {"1º Linha Extenso", "1Ex", "Informe o número da linha onde será impresso o valor extenso do cheque.",
     "Informe o número da coluna a partir da qual será impresso o valor por extenso do cheque."},
    {"2º Linha Extenso", "2Ex", "Informe o número da linha onde será impresso o resto do valor por extenso.",
     "Informe o número da coluna a partir da qual será impresso o resto do valor por extenso do cheque."},
    {"Portador", "Por", "Informe o número da linha onde será impresso o portador do cheque",
     "Informe o número da coluna a partir da qual será impresso o portador do cheque."},
    {"Cidade", "Cid", "Informe o número da linha onde será impresso o nome da Cidade",
     "Informe o número da coluna a partir da qual será impresso o nome da Cidade."},
    {"Dia (DD)", "Dia", "Informe o número da linha onde será impresso o dia da emissão do cheque.",
     "Informe o número da coluna a partir da qual será impresso o dia da emissão do cheque."},
    {"Mês (Extenso)", "Mes", "Informe o número da linha onde será impresso o mês por extenso da emissão do cheque.",
     "Informe o número da coluna a partir da qual será impresso o mês por extenso da emissão do cheque."},
    {"Ano (AAAA)", "Ano", "Informe o número da linha onde será impresso o ano da emissão do cheque.",
     "Informe o número da coluna a partir da qual será impresso o ano da emissão do cheque."},
};

// The continuous form's hints where they differ from the single sheet's.
QString DicaFormulario(const QString& campo, const QString& avulso) {
    static const QHash<QString, QString> proprias = {
        {"txtLin2ExFr", u("Informe o número da linha onde será impresso o resto do valor extenso do cheque.")},
        {"txtLinPorFr", u("Informe o número da linha onde será impresso o portador do cheque.")},
        {"txtLinCidFr", u("Informe o número da linha onde será impresso o nome da Cidade.")},
        {"txtColICidFr", u("Informe o número da coluna a partir da qual será impresso o nome da cidade.")},
        {"txtColIDiaFr", u("Informe o número da coluna a partir da qual será impresso o dia de emissão do cheque.")},
        {"txtColIMesFr",
         u("Informe o número da coluna a partir da qual será impresso o mês por extenso de emissão do cheque.")},
        {"txtColIAnoFr", u("Informe o número da coluna a partir da qual será impresso o ano de emissão do cheque.")},
    };
    return proprias.value(campo, avulso);
}

const char* const DicaLargura = "Informe o tamanho em número de colunas para a informação.";
const char* const DicaLarguraValor = "Informe o tamanho em número de colunas para o valor. O tamanho considera "
                                     "parentesis, pontos e virgulas.Ex:(99.999,99) = 11";

// The columns in the table's order after the key; the copier inserts by position.
const char* const Colunas[] = {
    "TotalChequeAv", "TotalVersoAv", "ColICidAv", "ColI1ExAv", "ColI2ExAv", "ColIAnoAv", "ColIDiaAv", "ColIMesAv",
    "ColIPorAv", "ColIValAv", "ColT1ExAv", "ColT2ExAv", "ColTAnoAv", "ColTCidAv", "ColTDiaAv", "ColTMesAv",
    "ColTPorAv", "ColTValAv", "Lin1ExAv", "Lin2ExAv", "LinAnoAv", "LinCidAv", "LinDiaAv", "LinMesAv",
    "LinPorAv", "LinValAv", "TotalChequeFr", "TotalMargemFr", "ColICidFr", "ColI1ExFr", "ColI2ExFr",
    "ColIAnoFr", "ColIDiaFr", "ColIMesFr", "ColIPorFr", "ColIValFr", "ColT1ExFr", "ColT2ExFr", "ColTAnoFr",
    "ColTCidFr", "ColTDiaFr", "ColTMesFr", "ColTPorFr", "ColTValFr", "Lin1ExFr", "Lin2ExFr", "LinAnoFr",
    "LinCidFr", "LinDiaFr", "LinMesFr", "LinPorFr", "LinValFr", "MaxColVerso", "PriColVerso"};
constexpr int NumPosicoes = sizeof(Colunas) / sizeof(Colunas[0]);
static_assert(NumPosicoes == 54);

const QString MsgNumeroInvalido = u("Número inválido. Corrija e tente novamente.");

class frmTabCheque : public ui::FrmParametro {
public:
    explicit frmTabCheque(QWidget* parent = nullptr) : FrmParametro(parent), satelite_(this, parent) {
        setObjectName("frmTabCheque");
        setCodigoAjuda("1131");
        setWindowTitle(u("Parametros para Cheques"));
        auto* lay = new QGridLayout(this);
        auto* avulso = new QGroupBox(u("Cheque Avulso"), this);
        avulso->setObjectName("fraAvulso");
        auto* formulario = new QGroupBox(u("Formulario"), this);
        formulario->setObjectName("fraFormulario");
        lay->addWidget(avulso, 0, 0);
        lay->addWidget(formulario, 0, 1);

        // The front of the cheque, in the order Enter walks it.
        QList<QLineEdit*> frente;
        auto* la = new QGridLayout(avulso);
        int linha = 0;
        frente << total(la, linha++, "txtTotalChequeAv", "Nº Total de linhas no Cheque (Sem Margem)",
                        "Informe o número de linhas no Cheque avulso desconsiderando as linhas da margem da impressora.");
        frente << grade(la, linha, "Av");
        auto* lf = new QGridLayout(formulario);
        linha = 0;
        frente << total(lf, linha++, "txtTotalMargemFr", "Nº de linhas na Margem Inicial da Impressora",
                        "Informe o número de linhas da margem inicial da impressora.");
        frente << total(lf, linha++, "txtTotalChequeFr", "Nº Total de linhas no Cheque (Incl. Margem)",
                        "Informe o número de linhas no Cheque de formulario considerando as linhas da margem da "
                        "impressora.");
        frente << grade(lf, linha, "Fr");

        auto* verso = new QGroupBox(u("Verso do Cheque Avulso"), this);
        verso->setObjectName("fraVerso");
        lay->addWidget(verso, 1, 0, 1, 2);
        auto* lv = new QGridLayout(verso);
        QList<QLineEdit*> costas;
        costas << total(lv, 0, "txtTotalVersoAv", "Linha Inicial para Imp. do Verso do Cheque",
                        "Informe o número da linha para início da impressão do verso do Cheque.");
        costas << total(lv, 1, "txtPriColVerso", "Coluna Inicial para Imp. do Verso do Cheque",
                        "Informe o número da coluna para início da impressão da linha do verso do Cheque.");
        costas << total(lv, 2, "txtMaxColVerso", "Nº máximo de colunas na linha",
                        "Informe o número máximo de colunas a imprimir na linha do verso do Cheque.");
        auto* opcao = new QGroupBox(u("Opção de impressão"), verso);
        opcao->setObjectName(u("fraOpção"));
        auto* lo = new QVBoxLayout(opcao);
        optPortador = new QRadioButton(u("Imprime a informação do Portador do Compromisso"), opcao);
        optPortador->setObjectName(u("OpçãoImp(0)"));
        optHistorico = new QRadioButton(u("Imprime o Histórico do Compromisso"), opcao);
        optHistorico->setObjectName(u("OpçãoImp(1)"));
        lo->addWidget(optPortador);
        lo->addWidget(optHistorico);
        lv->addWidget(opcao, 0, 2, 3, 1);
        lv->setColumnStretch(3, 1);

        auto* botoes = new QGridLayout;
        lay->addLayout(botoes, 3, 0, 1, 2);
        criaComentario(lay, 2, 2);
        criaBotoes(botoes, 0,
                   {.dicaIncluir = "Incluir dados de impressão de Cheques",
                    .dicaAlterar = "Alterar os dados de impressão de Cheque",
                    .dicaExcluir = "Excluir os dados de impressão de Cheques",
                    .porLinha = 5});

        for (int i = 0; i < frente.size(); ++i) {
            QLineEdit* campo = frente[i];
            QLineEdit* seguinte = i + 1 < frente.size() ? frente[i + 1] : nullptr;
            aoEnterFoca(campo, [this, campo, seguinte] {
                if (!confirma(campo)) return;
                if (seguinte) seguinte->setFocus();
                else avancaParaGravar();
            });
        }
        for (int i = 0; i < costas.size(); ++i) {
            QLineEdit* campo = costas[i];
            QWidget* seguinte = i + 1 < costas.size() ? static_cast<QWidget*>(costas[i + 1]) : optPortador;
            aoEnterFoca(campo, [this, campo, seguinte] {
                if (confirma(campo)) seguinte->setFocus();
            });
        }
        ui::OrdemTab(QList<QWidget*>(frente.begin(), frente.end()) + QList<QWidget*>(costas.begin(), costas.end()) +
                     QList<QWidget*>{optPortador, optHistorico, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim});
        CarregaParametros();
        frente.first()->setFocus();
    }

protected:
    QString codBanco() const { return satelite_.textoDoChamador({u("txtCódigo")}); }

    QLineEdit* posicao(const QString& nome, const QString& dica) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setAlignment(Qt::AlignRight);
        ui::LimitaCaracteres(e, 3);
        ui::DimensionaCampo(e, 3, true);
        setDica(e, dica);
        campos_.insert(nome.mid(3), e);
        return e;
    }

    QLineEdit* total(QGridLayout* lay, int linha, const char* nome, const char* rotulo, const char* dica) {
        lay->addWidget(ui::CriaRotulo(this, "", rotulo), linha, 0, 1, 3);
        QLineEdit* e = posicao(u(nome), u(dica));
        lay->addWidget(e, linha, 3);
        return e;
    }

    // The eight items of one form: line, first column and width of each.
    QList<QLineEdit*> grade(QGridLayout* lay, int linha, const QString& forma) {
        const char* titulos[] = {"Informação", "Linha", "Coluna Inicial", "Nº de Colunas"};
        for (int c = 0; c < 4; ++c) lay->addWidget(ui::CriaRotulo(this, "", titulos[c]), linha, c);
        QList<QLineEdit*> campos;
        for (const Item& it : Itens) {
            ++linha;
            lay->addWidget(ui::CriaRotulo(this, "", it.rotulo), linha, 0);
            const QString parte = u(it.parte) + forma;
            const QString lin = "txtLin" + parte, colI = "txtColI" + parte, colT = "txtColT" + parte;
            const bool fr = forma == "Fr";
            const QString largura = u(QString(it.parte) == "Val" ? DicaLarguraValor : DicaLargura);
            campos << posicao(lin, fr ? DicaFormulario(lin, u(it.dicaLinha)) : u(it.dicaLinha));
            campos << posicao(colI, fr ? DicaFormulario(colI, u(it.dicaColuna)) : u(it.dicaColuna));
            campos << posicao(colT, largura);
            for (int c = 0; c < 3; ++c) lay->addWidget(campos[campos.size() - 3 + c], linha, c + 1);
        }
        return campos;
    }

    // Enter on a position: three digits ("7" shows "007"), else the warning.
    bool confirma(QLineEdit* campo) { return confirma(campo, campo->text()); }
    bool confirma(QLineEdit* campo, const QString& texto) {
        const std::optional<int> n = bancos::PosicaoCheque(texto);
        if (!n) {
            ui::msgBox(MsgNumeroInvalido, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            campo->setFocus();
            return false;
        }
        campo->setText(QString::number(*n).rightJustified(3, '0'));
        return true;
    }

    bool leParametros() override {
        const db::Recordset rs = banco().snapshot("SELECT * FROM PARAMCHEQUE WHERE CodigoEmp = ? AND CodigoBanco = ?",
                                                  {sessao().EmpresaCodigo, codBanco()});
        if (rs.eof()) {
            for (QLineEdit* e : campos_) e->setText("0");
            optPortador->setChecked(true);
            return false;
        }
        for (auto it = campos_.cbegin(); it != campos_.cend(); ++it) {
            const db::Value v = rs[it.key()];
            it.value()->setText(v.isNull() ? QString("0") : v.toString());
        }
        (rs["ImpPortador"].toString() == "S" ? optPortador : optHistorico)->setChecked(true);
        return true;
    }
    QWidget* primeiroCampo() const override { return campos_.value("TotalChequeAv"); }

    // Every position, confirmed by Enter or not, as three digits; a position that
    // is not one is refused rather than sent to the server.
    bool valida() override {
        for (const char* coluna : Colunas) {
            QLineEdit* campo = campos_.value(coluna);
            if (!confirma(campo, SemAspas(campo->text()))) return false;
        }
        return true;
    }

    void escreve(ui::Operacao op) override {
        const QString emp = sessao().EmpresaCodigo, bco = codBanco();
        if (op == ui::Operacao::Exclusao) {
            banco().execute("DELETE FROM PARAMCHEQUE WHERE CodigoEmp = ? AND CodigoBanco = ?", {emp, bco});
            return;
        }
        QStringList colunas;
        db::Params valores;
        for (const char* coluna : Colunas) {
            colunas << coluna;
            valores.push_back(campos_.value(coluna)->text().toInt());
        }
        colunas << "ImpPortador";
        valores.push_back(optPortador->isChecked() ? QString("S") : QString("N"));
        if (op == ui::Operacao::Inclusao) {
            db::Params todos = {emp, bco};
            for (const db::Param& v : valores) todos.push_back(v);
            banco().execute("INSERT INTO PARAMCHEQUE (CodigoEmp, CodigoBanco, " + colunas.join(", ") + ") VALUES (" +
                                QString("?, ").repeated(int(todos.size())).chopped(2) + ")",
                            todos);
            return;
        }
        valores.push_back(emp);
        valores.push_back(bco);
        banco().execute("UPDATE PARAMCHEQUE SET " + colunas.join(" = ?, ") +
                            " = ? WHERE CodigoEmp = ? AND CodigoBanco = ?",
                        valores);
    }

private:
    ui::Satelite satelite_;
    QHash<QString, QLineEdit*> campos_; // by column
    QRadioButton *optPortador, *optHistorico;
};

const ui::RegisterForm<frmTabCheque> registro("frmTabCheque");

} // namespace
} // namespace zeko::registers
