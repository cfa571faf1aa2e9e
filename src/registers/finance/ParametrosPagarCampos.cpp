/*
 * Builds and checks the fields that payables parameter windows have in common. The building
 * helpers put frames, labels, a copy button and a day field on a grid of the caller. The checks
 * bring a field's text to its stored or displayed form, fill in the description beside it where
 * there is one, and return whether the value can stand. A refused value is reported at its field,
 * while a failed lookup passes through Mostrado and simply stops the check.
 */
#include "registers/finance/ParametrosPagarCampos.h"

#include "common/Consultas.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/Verificacoes.h"
#include "common/ui/Cadastro.h"
#include "common/ui/CodigoCadastrado.h"
#include "common/ui/Copiador.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"
#include "common/ui/Quadros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/finance/ParametrosPagar.h"
#include "registers/units/AplicacaoPagar.h"
#include "common/MostraErro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zeko::registers {
namespace {

// The field holds at most its width, so padding never cuts a typed code.
void ajusta(QLineEdit* campo, int largura) { campo->setText(AjustaLargura(SemAspas(campo->text()), largura)); }

} // namespace

// Each frame takes the next row of the window, so the order of the calls is the order on the
// screen.
QGridLayout* QuadrosParametros::quadro(const char* nome, const char* titulo) {
    return ui::CriaQuadro(janela, lay, linha++, 0, 3, nome, titulo);
}

// The row here is the one inside the given frame; the parameter hides the member of the same name,
// which is not advanced.
QCheckBox* QuadrosParametros::caixa(QGridLayout* quadro, int linha, const char* nome, const char* legenda) const {
    return ui::CriaCaixa(janela, quadro, linha, nome, legenda, "", 2);
}

// Each entry carries the address of the caller's label pointer, which is filled in here and must
// stay valid during the call. The description column takes the spare width and keeps room for
// about 40 characters.
void RotulosDescricao(ui::FormBase* janela, QGridLayout* lay, std::initializer_list<RotuloDescricao> rotulos) {
    for (const RotuloDescricao& r : rotulos) {
        *r.rotulo = ui::CriaRotulo(janela, r.nome);
        lay->addWidget(*r.rotulo, r.linha, 2);
    }
    lay->setColumnStretch(2, 1);
    lay->setColumnMinimumWidth(2, janela->fontMetrics().averageCharWidth() * 40);
}

QPushButton* BotaoCopia(ui::FormBase* janela, QGridLayout* lay, int linha, int coluna, const char* chave,
                        const char* titulo) {
    QPushButton* b = ui::CriaBotao(janela, "cmdCopia", "&Copiar");
    lay->addWidget(b, linha, coluna);
    // The lambda keeps the two pointers and not the texts, so pass strings that outlive the
    // button, such as literals.
    QObject::connect(b, &QPushButton::clicked, janela, [janela, chave, titulo] { ui::AbreCopiador(janela, u(chave), u(titulo)); });
    return b;
}

QLineEdit* CampoDias(ui::FormBase* janela, QGridLayout* quadro, int linha, const char* rotulo, const char* legenda,
                     const char* nome, const char* dica) {
    quadro->addWidget(ui::CriaRotulo(janela, rotulo, legenda), linha, 0);
    // The label was made on its own above, so the field gets none. Five characters hold the
    // largest valid value as shown, "9.999". The cast relies on CriaCampo making a QLineEdit here.
    auto* e = static_cast<QLineEdit*>(ui::CriaCampo(janela, {.nome = nome, .rotulo = nullptr, .largura = 5, .dica = dica}));
    e->setAlignment(Qt::AlignRight);
    e->setText("0");
    quadro->addWidget(e, linha, 1, Qt::AlignLeft);
    return e;
}

void MostraDias(QLineEdit* campo, const db::Recordset& rs, bool existe, const char* coluna) {
    // The recordset is read only when a row exists; no row or a null column shows "0".
    campo->setText(FormataDias(existe && !rs[coluna].isNull() ? int(rs[coluna].toDouble()) : 0));
}

// A number that is too large resets the field to "0", while unreadable text stays for the user to
// correct. A valid "1234" is rewritten as "1.234", which passes again on the next check.
bool ConfereDias(QLineEdit* campo) {
    const DiasLimite d = LeDiasLimite(campo->text());
    if (d.estado == DiasLimite::Excede) {
        campo->setText("0");
        return ui::Aviso(u("Valor do limite excede o tamanho permitido, verifique"), campo);
    }
    if (d.estado == DiasLimite::Invalido) return ui::Aviso(u("Número de dias inválido, verifique"), campo);
    campo->setText(FormataDias(d.dias));
    return true;
}

// An empty company means the session's. The old name is cleared first, so a refused unit does not
// keep the name of the one before.
bool ConfereUnidadePagar(QLineEdit* campo, QLabel* nome, const QString& msgNaoCadastrada, const QString& empresa) {
    const QString emp = empresa.isEmpty() ? sessao().EmpresaCodigo : empresa;
    nome->clear();
    if (campo->text().trimmed().isEmpty()) return ui::Aviso(u("Unidade inválida. Não pode estar em branco"), campo);
    ajusta(campo, 8);
    const Resposta r = Mostrado(ExisteUnidade(emp, campo->text()));
    if (r == Resposta::Falha) return false;
    if (r == Resposta::Nao) return ui::Aviso(msgNaoCadastrada, campo);
    // The unit is already accepted at this point: if its name cannot be read, the label stays
    // blank and the check still passes.
    if (const Descricao d = Mostrado(ObtemDescricaoUnidade(emp, campo->text(), "N")))
        nome->setText(SemBrancosFinais(*d));
    return true;
}

bool ConfereAplicacaoPagar(QLineEdit* campo, QLabel* descricao, const QString& unidade) {
    return VerificaAplicacaoPagar(campo, descricao, sessao().EmpresaCodigo, unidade);
}

// Unlike the payables check, the company comes from the caller and not from the session.
bool ConfereAplicacaoReceber(QLineEdit* campo, QLabel* descricao, const QString& empresa, const QString& unidade) {
    return VerificaAplicacaoPagar(campo, descricao, empresa, unidade, UsoAplicacao::Receber);
}

bool ConfereDocumentoAutomatico(QLineEdit* campo, QLabel* nome, const QString& empresa, const QString& sinal,
                                const QStringList& tipos, const QString& msgBranco, const QString& msgNaoCadastrado) {
    QStringList marcas;
    // One placeholder per type: two types give "?, ?". At least one type is needed, since an empty
    // list would leave "IN ()".
    for (qsizetype i = 0; i < tipos.size(); ++i) marcas << "?";
    return ui::LeCodigoCadastrado({.campo = campo,
                                   .descricao = nome,
                                   .largura = 10,
                                   .msgBranco = msgBranco,
                                   .msgAusente = msgNaoCadastrado,
                                   .sql = "SELECT Nome FROM Documento WHERE CodigoEmp = ? AND RTRIM(Codigo) = RTRIM(?) "
                                          "AND Sinal = ? AND Tipo IN (" +
                                          marcas.join(", ") + ") AND SeqAutomatica = 'S' ",
                                   .valores =
                                       [&](const QString& codigo) {
                                           // The order follows the placeholders in the text:
                                           // company, code, sign, then the types.
                                           db::Params valores{empresa, codigo, sinal};
                                           for (const QString& t : tipos) valores.emplace_back(t);
                                           return valores;
                                       },
                                   .coluna = "Nome"})
        .has_value();
}

bool ConfereCategoriaGrupo(QLineEdit* campo, QLabel* nome, QChar grupo) {
    const std::optional<QString> situacao = ConfereCategoriaPagar(campo, nome);
    if (!situacao) return false;
    // The second character of the status is the group. For "0R", group 'R' passes, and 'D' is
    // refused with the message that the category is for revenue.
    if (situacao->mid(1, 1) == grupo) return true;
    return ui::Aviso(grupo == 'R' ? u("Categoria especifica para Despesas, verifique.")
                                  : u("Categoria especifica para Receitas, verifique."),
                     campo);
}

// Returns the status text so that callers can test more of it, as ConfereCategoriaGrupo does. No
// value covers both a refusal and a failed lookup.
std::optional<QString> ConfereCategoriaPagar(QLineEdit* campo, QLabel* nome) {
    nome->clear();
    if (campo->text().trimmed().isEmpty()) {
        ui::Aviso(u("Código de categoria inválido, não pode estar em branco."), campo);
        return std::nullopt;
    }
    ajusta(campo, 2);
    const Descricao situacao = Mostrado(ObtemSituacaoCategoria(campo->text()));
    if (!situacao) return std::nullopt;
    // The lookup answers an unknown category with the text "FALSE", which must be caught before
    // single characters are read as flags.
    if (*situacao == "FALSE") {
        ui::Aviso(u("Categoria não cadastrada. Verifique e corrija."), campo);
        return std::nullopt;
    }
    // The name is shown before the inactive test, so an inactive category is refused with its name
    // on view.
    if (const Descricao d = Mostrado(ObtemDescricaoCategoria(campo->text()))) nome->setText(SemBrancosFinais(*d));
    if (situacao->left(1) == "1") {
        ui::Aviso(u("Categoria inativa. Verifique e corrija."), campo);
        return std::nullopt;
    }
    return *situacao;
}

} // namespace zeko::registers
