#include "common/ui/Cadastro.h"

#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "common/ui/Eventos.h"
#include "common/ui/FormBase.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace zeko::ui {

namespace {
EscolhaData& escolhaData() {
    static EscolhaData e = nullptr;
    return e;
}
} // namespace

Ampulheta::Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Ampulheta::~Ampulheta() { QApplication::restoreOverrideCursor(); }

QString LegendaJanela(const QString& titulo) {
    return titulo + " - " + sessao().UsuarioMatricula.trimmed() + " (" + sessao().EmpresaNomeAbrev + ") - " +
           ObtemDataHoraServidor().toString("dd/MM/yyyy HH:mm:ss");
}

bool Aviso(const QString& texto, QWidget* campo) {
    msgBox(texto, MsgButtons::Ok, MsgIcon::Exclamation);
    if (campo) campo->setFocus();
    return false;
}

void FocaPrimeiroHabilitado(QWidget* janela, const QStringList& botoes) {
    for (const QString& nome : botoes) {
        auto* b = janela->findChild<QAbstractButton*>(nome);
        if (b && b->isEnabled()) {
            b->setFocus();
            return;
        }
    }
}

void FocaPrimeiroHabilitado(std::initializer_list<QAbstractButton*> botoes) {
    for (QAbstractButton* b : botoes)
        if (b->isEnabled()) {
            b->setFocus();
            return;
        }
}

QString DigitosCampo(const QLineEdit* campo) { return SoDigitos(campo->text()); }

namespace {

// Watched on the focus leaving, however it leaves (Tab, a click, another
// window): Qt sends no editingFinished for a mask filled short of its end, as
// a date or a month typed with a two-digit year is.
void ExpandeAnoAoSair(QLineEdit* campo, int digitos, QString (*expande)(QString&)) {
    AoEvento(campo, QEvent::FocusOut, [campo, digitos, expande] {
        QString d = DigitosCampo(campo);
        if (d.size() == digitos) campo->setText(expande(d));
        return false;
    });
}

} // namespace

void ExpandeMesAoSair(QLineEdit* campo) { ExpandeAnoAoSair(campo, 4, ExpandeAnoMes); }

void ExpandeDataAoSair(QLineEdit* campo) { ExpandeAnoAoSair(campo, 6, ExpandeAnoData); }

QDate LeDataDigitada(const QString& digitos) {
    QString d = digitos.trimmed();
    ExpandeAnoData(d);
    if (d.size() != 8 || !SoNumeros(d)) return {};
    return QDate(d.mid(4, 4).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
}

QString DataDigitos(const QDate& data) { return data.isValid() ? data.toString("ddMMyyyy") : QString(); }

QString DataBarras(const QDate& data) { return data.isValid() ? data.toString("dd/MM/yyyy") : QString(); }

QDate HojeServidor() { return ObtemDataHoraServidor().date(); }

void DefineEscolhaData(EscolhaData escolha) { escolhaData() = escolha; }

void EscolheData(QLineEdit* campo) {
    if (DigitosCampo(campo).isEmpty()) campo->setText(DataDigitos(HojeServidor()));
    const QDate inicial = LeDataDigitada(DigitosCampo(campo));
    const DataEscolhida fim = inicial.isValid() && escolhaData() ? escolhaData()(inicial, campo) : DataEscolhida{};
    if (fim.data) campo->setText(DataDigitos(*fim.data));
    if (fim.enter) EntregaEscolha(campo, {});
    else campo->setFocus();
}

FalhaBanco ClassificaFalha(const std::exception& e, bool exclusao) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    if (!d) return FalhaBanco::Grave;
    switch (d->number()) {
    case db::ErrNoCurrentRecord: return FalhaBanco::Vazia;
    case db::ErrRecordLocked: return FalhaBanco::Bloqueado;
    case db::ErrDuplicateKey: return FalhaBanco::Duplicado;
    case db::ErrReferential:
    case db::ErrOdbcCallFailed:
    case db::ErrDeleteFailed: return exclusao ? FalhaBanco::Associado : FalhaBanco::Grave;
    default: return FalhaBanco::Grave;
    }
}

bool FalhaLeitura(const std::exception& e) {
    if (ClassificaFalha(e) == FalhaBanco::Vazia) return false;
    MostraErro(e);
    DescarregaJanelaPrincipal();
    return true;
}

bool FalhaGravacao(const std::exception& e) {
    if (ClassificaFalha(e) == FalhaBanco::Duplicado) {
        msgBox(MsgRegistroJaCadastrado, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    MostraErroGravacao(e);
    if (ClassificaFalha(e) == FalhaBanco::Bloqueado) return false;
    DescarregaJanelaPrincipal();
    return true;
}

void AbreLogAlteracoes(const QString& titulo, const QString& sql, const db::Params& valores, bool comEmpresa) {
    Escolhe("frmGridLog", PedidoPicker{.titulo = titulo, .sql = sql, .parametros = valores, .comEmpresa = comEmpresa});
}

void LigaConsultasEndereco(FormBase* janela, QLineEdit* cep, QComboBox* estado, QLineEdit* cidade) {
    janela->aoF2(cep, [cep] { AbrePicker(cep, "frmBuscaCEP"); });
    janela->aoF2(cidade, [estado, cidade] {
        db::Params valores;
        const QString uf = estado->currentText();
        AbrePicker(cidade, "frmGridAll", "Selecione uma Cidade",
                   ListaCidades(uf.trimmed().isEmpty() ? std::nullopt : std::optional(uf), valores), valores);
    });
}

bool VerificaEstadoCidade(QComboBox* estado, QLineEdit* cidade, const QString& msgEstado, const QString& msgCidade,
                          const std::function<void(const std::exception&)>& falha) {
    std::optional<Ampulheta> ocupado(std::in_place);
    const QString uf = AjustaLargura(SemAspas(estado->currentText()), 2);
    QWidget* falhou = nullptr;
    try {
        if (banco().snapshot("SELECT UNIDADE_FEDERACAO FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ?", {uf}).eof())
            falhou = estado;
        else if (banco()
                     .snapshot("SELECT MUNICIPIO FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? AND MUNICIPIO = ?",
                               {uf, AjustaLargura(SemAspas(cidade->text()), 30)})
                     .eof())
            falhou = cidade;
    } catch (const std::exception& e) {
        ocupado.reset();
        falha(e);
        return false;
    }
    ocupado.reset();
    if (falhou) return Aviso(falhou == estado ? msgEstado : msgCidade, falhou);
    return true;
}

bool ConferePessoa(const QString& tipo, const QString& codigo, QWidget* campo, QLabel* nome) {
    try {
        db::Recordset rs = banco().snapshot("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS FROM "
                                            "SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?",
                                            {tipo, codigo});
        if (rs.eof()) return Aviso(QString::fromUtf8("Empresa não cadastrada. Verifique e corrija"), campo);
        if (Mostrado(StatusCFTInativo(rs["AEMPR_STATUS"].toString())) == Resposta::Sim)
            msgBox(QString::fromUtf8("Atenção, Empresa Inativa."), MsgButtons::Ok, MsgIcon::Exclamation);
        nome->setText(SemBrancosFinais(rs["AEMPR_RAZAO_SOCIAL"].toString()));
    } catch (const std::exception& e) {
        FalhaLeitura(e);
        return false;
    }
    return true;
}

} // namespace zeko::ui
