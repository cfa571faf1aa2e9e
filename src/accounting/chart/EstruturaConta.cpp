#include "accounting/chart/EstruturaConta.h"

#include "accounting/chart/GravacaoConta.h"
#include "accounting/common/ModCTB.h"
#include "common/Consultas.h"
#include "common/Conversoes.h"
#include "common/Dialeto.h"
#include "common/MostraErro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

namespace zeko::accounting {

namespace {

QString ajusta(const QString& texto, int largura) { return PreencheChave(texto, largura); }

// The masked date field's digits, a two-digit year expanded; invalid: a null date.
QDate lerDataDigitada(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
        else if (!c.isSpace() && c != '/' && c != '-' && c != '.') return {};
    ExpandeAnoData(d);
    if (d.size() != 8) return {};
    return QDate::fromString(d, "ddMMyyyy");
}

const QString TituloAtencao = QString::fromUtf8("ATENÇÃO!!!");
const QString MsgLimiteReduzido = QString::fromUtf8("Código Reduzido inválido, limite de 999999 atingido.");

Verificacao recusa(const QString& texto) {
    ui::msgBox(texto, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
    return Verificacao::Recusado;
}

bool pergunta(const QString& texto) {
    return ui::msgBox(texto, ui::MsgButtons::YesNo, ui::MsgIcon::Question, TituloAtencao) == ui::MsgResult::Yes;
}

// A database error of the code checks ends the program.
Verificacao erroFatal(const std::exception& e) {
    MostraErro(e);
    DescarregaJanelaPrincipal();
    return Verificacao::Erro;
}

bool ignorado(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    return d && (d->number() == db::ErrNoCurrentRecord || d->number() == 32002);
}

long contagem(const QString& sql, const db::Params& p) {
    db::Recordset rs = banco().snapshot(sql, p);
    return rs.eof() ? 0 : long(rs.field(0).toInt());
}

} // namespace

Verificacao EstruturaConta::ValidaCodigoConta(const QString& digitado, bool completa) {
    codigoAceito_ = false;
    falhaCodigo = true;
    const QString limpo = SemAspas(digitado).trimmed();
    if (!SoNumeros(limpo) || limpo.toLongLong() <= 0)
        return recusa(QString::fromUtf8("Código inválido, não pode estar em branco e deve ser numérico."));
    for (int g = 1; g <= 4; ++g) l_[size_t(g)] = Mostrado(ObtemTamanhoGrau(plano_, QString::number(g)));
    const int t = int(limpo.size());
    int& l1 = l_[1];
    int& l2 = l_[2];
    int& l3 = l_[3];
    int& l4 = l_[4];
    int grau = 0, prefixo = 0;
    if (t == 10 && l1 && l2 && l3 && l4) {
        grau = 5, prefixo = l4;
    } else if (t == l4 || (l4 == 0 && l1 && l2 && l3 && t > l3)) {
        grau = 4, prefixo = l3;
    } else if (t == l3 || (l3 == 0 && l1 && l2 && t > l2)) {
        grau = 3, prefixo = l2;
    } else if (t == l2 || (l2 == 0 && l1 && t > l1)) {
        grau = 2, prefixo = l1;
    } else if (t == l1 || (l1 == 0 && t == 1)) {
        grau = 1;
    }
    // A code longer than the column is refused, never cut.
    if (grau == 0 || t > 10) return recusa(QString::fromUtf8("Código da conta inválido. Verifique e corrija."));
    if (grau < 5 && l_[size_t(grau)] == 0) l_[size_t(grau)] = t;
    grau_ = grau;
    codigo_ = ajusta(limpo, 10);
    superior_ = prefixo ? ajusta(limpo.left(prefixo), 10) : QString();
    const QString empresa = sessao().EmpresaCodigo;
    try {
        if (prefixo && contagem("SELECT COUNT(*) FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                "AND CODIGOCONTA = ? ",
                                {empresa, plano_, superior_}) == 0)
            return recusa(QString::fromUtf8("Conta sem nível superior. Não pode ser incluída."));
        conta_ = banco().snapshot("SELECT * FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                  "AND CODIGOCONTA = ? ",
                                  {empresa, plano_, codigo_});
        existe_ = !conta_.eof();
        if (existe_) reduzidoArmazenado_ = conta_["CODIGOREDUZIDO"].toString();
        else if (!completa) dataServidor_ = ObtemDataHoraServidor().toString("ddMMyyyy");
    } catch (const std::exception& e) {
        if (!ignorado(e)) return erroFatal(e);
    }
    falhaCodigo = false;
    codigoAceito_ = true;
    return Verificacao::Aceito;
}

Verificacao EstruturaConta::ValidaGrau(const QString& grau) const {
    const int t = int(codigo_.trimmed().size());
    const int g = grau.trimmed().size() == 1 ? grau.trimmed().toInt() : 0;
    // Only the five grades exist; any other text is refused with the grade message.
    if (g < 1 || g > 5 || t != tamanhoGrau(g)) return recusa(QString::fromUtf8("Grau inválido, verifique e corrija."));
    return Verificacao::Aceito;
}

Verificacao EstruturaConta::ValidaDescricao(QString& descricao) const {
    if (descricao.trimmed().isEmpty())
        return recusa(QString::fromUtf8("Descrição inválida, não pode estar em branco"));
    QString t = descricao;
    descricao = ajusta(SemAspas(t.replace('|', '/')), 50);
    return Verificacao::Aceito;
}

Verificacao EstruturaConta::ValidaCodigoReduzido(QString& reduzido, bool incluindo, bool alterando) {
    falhaReduzido = true;
    const QString limpo = SemAspas(reduzido).trimmed();
    const QString r = QString("000000" + limpo).right(6);
    const QString empresa = sessao().EmpresaCodigo;
    try {
        if (limpo.size() <= 6 && r != "000000" && SoNumeros(r)) {
            const bool usado = contagem("SELECT COUNT(*) FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                        "AND CODIGOREDUZIDO = ? ",
                                        {empresa, plano_, r}) > 0;
            reduzido = r;
            if (usado && incluindo && r == reduzidoProposto_) {
                reduzido = PropoeOutroReduzido();
                return Verificacao::Recusado;
            }
            if (usado && (incluindo || (alterando && r != reduzidoArmazenado_.trimmed())))
                return recusa(QString::fromUtf8("Código Reduzido já cadastrado, Conta não pode ser incluída."));
        } else {
            const std::optional<QString> proximo = ProximoReduzido();
            // Six digits are all the column holds: the next code is never cut.
            if (!proximo) return recusa(MsgLimiteReduzido);
            reduzido = reduzidoProposto_ = *proximo;
        }
    } catch (const std::exception& e) {
        if (!ignorado(e)) return erroFatal(e);
    }
    falhaReduzido = false;
    return Verificacao::Aceito;
}

std::optional<QString> EstruturaConta::ProximoReduzido() const {
    db::Recordset rs = banco().snapshot("SELECT MAX(CODIGOREDUZIDO) AS Maior FROM PLANODETALHE "
                                        "WHERE CODIGOEMP = ? AND CODIGOPLANO = ? ",
                                        {sessao().EmpresaCodigo, plano_});
    const qint64 maior = rs.eof() ? 0 : rs.field(0).toString().trimmed().toLongLong();
    if (maior >= 999999) return std::nullopt;
    return QString::number(maior + 1).rightJustified(6, '0');
}

QString EstruturaConta::PropoeOutroReduzido() {
    const std::optional<QString> proximo = ProximoReduzido();
    if (!proximo) {
        recusa(MsgLimiteReduzido);
        return {};
    }
    reduzidoProposto_ = *proximo;
    recusa(QString::fromUtf8("Código Reduzido já cadastrado por outro usuário, verifique e corrija.") + "\r\n" +
           QString::fromUtf8("Próximo código disponível: ") + *proximo);
    return *proximo;
}

QString EstruturaConta::ValidaCodigoAlterna(const QString& alterna) { return ajusta(SemAspas(alterna), 20); }

Verificacao EstruturaConta::ValidaContaResultado(QString& conta) {
    falhaResultado = true;
    const QString limpo = SemAspas(conta);
    const QString msg = QString::fromUtf8("Conta Analítica não cadastrada no Plano. Não pode ser incluída.");
    if (limpo.trimmed().isEmpty()) {
        conta = QString(10, ' ');
    } else {
        if (limpo.trimmed().size() > 10) return recusa(msg);
        conta = ajusta(limpo, 10);
        try {
            if (contagem("SELECT COUNT(*) FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                         "AND CODIGOCONTA = ? AND GRAU = '5' ",
                         {sessao().EmpresaCodigo, plano_, conta}) == 0)
                return recusa(msg);
        } catch (const std::exception& e) {
            if (!ignorado(e)) return erroFatal(e);
        }
    }
    falhaResultado = false;
    return Verificacao::Aceito;
}

Verificacao EstruturaConta::ValidaGrupo(QString& grupo) const {
    grupo = ajusta(grupo, 10);
    if (grupo.trimmed().isEmpty())
        return recusa(QString::fromUtf8("Grupo de Classificação inválido, selecione uma opção."));
    return Verificacao::Aceito;
}

Verificacao EstruturaConta::ValidaData(QString& data, const QString& grau, bool incluindo) {
    falhaData = true;
    elevaSubContas_ = false;
    QString digitos;
    for (QChar c : data)
        if (c.isDigit()) digitos += c;
    if (digitos.isEmpty()) return recusa(QString::fromUtf8("Data inválida, não pode estar em branco"));
    const QDate d = lerDataDigitada(data);
    if (!d.isValid()) return recusa(QString::fromUtf8("Data inválida, formato incorreto"));
    data = d.toString("ddMMyyyy");
    const QString empresa = sessao().EmpresaCodigo;
    try {
        const QString g = grau.trimmed();
        if (g != "1") {
            // The upper level is the prefix of the previous grade's learned length.
            QString sql = "SELECT COUNT(*) FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                          "AND CODIGOCONTA <> ? AND DATAATUAL > ? ";
            db::Params p{empresa, plano_, codigo_, d};
            const int n = g.size() == 1 ? g.toInt() : 0;
            if (n >= 2 && n <= 5) {
                sql += "AND CODIGOCONTA = ? ";
                p.push_back(ajusta(codigo_.left(tamanhoGrau(n - 1)), 10));
            }
            if (contagem(sql, p) > 0)
                return recusa(QString::fromUtf8(
                    "Data informada é inferior a data em conta de nível superior, verifique e corrija."));
        }
        if (incluindo) {
            // A closing date that was never recorded closes nothing.
            const auto fechamentoImp = Mostrado(FechamentoImportacaoRegistrado(empresa));
            const auto mesAtual = Mostrado(MesAtualContabilRegistrado(empresa));
            const bool fechado = (fechamentoImp && d <= fechamentoImp->date()) || (mesAtual && d < mesAtual->date());
            if (fechado &&
                !pergunta(QString::fromUtf8("Data informada é anterior a ultimo Período Fechado.\n\rDeseja prosseguir? ")))
                return Verificacao::Recusado;
        }
        const FaixaSubContas faixa(codigo_);
        if (contagem("SELECT COUNT(*) FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                     "AND CODIGOCONTA BETWEEN ? AND ? AND CODIGOCONTA LIKE ? AND CODIGOCONTA <> ? "
                     "AND DATAATUAL < ? ",
                     {empresa, plano_, faixa.inicio, faixa.fim, codigo_.trimmed() + "%", codigo_, d}) > 0) {
            if (!pergunta(QString::fromUtf8("Existem sub-contas com data inferior a informada.\n\r"
                                            "A data das sub-contas serão alteradas para a informada.\n\r"
                                            "Deseja prosseguir? ")))
                return Verificacao::Recusado;
            elevaSubContas_ = true;
        }
    } catch (const std::exception& e) {
        if (!ignorado(e)) {
            MostraErro(e);
            return Verificacao::Erro;
        }
    }
    falhaData = false;
    return Verificacao::Aceito;
}

EstruturaConta::Campo EstruturaConta::ValidacaoCompleta(CamposConta& c, bool incluindo, bool alterando, bool* erro) {
    if (erro) *erro = false;
    auto parou = [&](Verificacao v) {
        if (v == Verificacao::Erro && erro) *erro = true;
        return v != Verificacao::Aceito;
    };
    c.alterna = ValidaCodigoAlterna(c.alterna);
    if (parou(ValidaCodigoConta(c.codigo, true))) return Campo::Codigo;
    c.codigo = codigo_;
    if (parou(ValidaDescricao(c.descricao))) return Campo::Descricao;
    if (parou(ValidaGrau(c.grau))) return Campo::Grau;
    if (parou(ValidaCodigoReduzido(c.reduzido, incluindo, alterando))) return Campo::Reduzido;
    if (parou(ValidaContaResultado(c.contaResultado))) return Campo::ContaResultado;
    if (parou(ValidaGrupo(c.grupo))) return Campo::Grupo;
    if (parou(ValidaData(c.data, c.grau, incluindo))) return Campo::Data;
    return Campo::Nenhum;
}

} // namespace zeko::accounting
