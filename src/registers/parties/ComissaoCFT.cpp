/*
 * Checks, writes and deletes the commission row of a party. Zone, market and type share one table
 * lookup, which also rewrites the typed code to the width that is stored; the percentage is parsed
 * and range-checked apart. `ValidaComissao` runs these checks and leaves the record ready for the
 * insert or the update, which bind the same list of values. The deletion counts documents first
 * and runs in its own transaction.
 */
#include "registers/parties/ComissaoCFT.h"

#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDate>

namespace zeko::registers {
namespace {

// A blank code becomes blanks; another must be in its table.
FalhaCFT codigo(QString& valor, int largura, const char* sql, const char* campo, const char* mensagem,
                QString* descricao) {
    // Cleared before the lookup, so a blank or refused code leaves no description of an earlier
    // one on show.
    if (descricao) descricao->clear();
    const QString t = SemAspas(valor);
    // The caller's text is replaced even when the lookup then fails. The code is looked up in its
    // adjusted form, the same one that is later stored.
    valor = AjustaLargura(t.trimmed().isEmpty() ? QString() : t, largura);
    if (t.trimmed().isEmpty()) return {};
    db::Recordset rs = banco().snapshot(u(sql), {valor});
    if (rs.eof()) return {u(campo), u(mensagem)};
    if (descricao) *descricao = SemBrancosFinais(rs.field(0).toString());
    return {};
}

// One order serves both statements: the changed columns first and the key (type, code) last,
// because the WHERE of the update comes after its SET. A new column has to be added here and in
// both statements at the same position.
db::Params valores(const ComissaoCFT& c, const QDate& data, const QString& matricula) {
    return {c.zona, c.percentual, c.tipoComissao, c.mercado, data.toString("yyyyMMdd"), AjustaLargura(matricula, 15),
            c.tipo, c.codigo};
}

} // namespace

const char* const MsgComissaoAssociada = "Informação não pode ser excluída, há registros associados a ela";

FalhaCFT VerificaZonaComissao(QString& zona, QString* descricao) {
    return codigo(zona, 2, "SELECT AZONA_DESCRICAO FROM GRLAZONA WHERE AZONA_CODIGO = ?", "txtZonaAtuação",
                  "Zona de Atuação não cadastrada. Verifique e corrija", descricao);
}

FalhaCFT VerificaMercadoComissao(QString& mercado, QString* descricao) {
    return codigo(mercado, 10, "SELECT AMERC_DESCRICAO FROM GRLAMERC WHERE RTRIM(AMERC_CODIGO) = RTRIM(?)", "txtMercado",
                  "Mercado não cadastrado. Verifique e corrija", descricao);
}

FalhaCFT VerificaTipoComissao(QString& tipoComissao, const QString& tipoEmpresa, QString* descricao) {
    // Tested ahead of the common lookup, which would accept a blank code for a representative too.
    if (SemAspas(tipoComissao).trimmed().isEmpty() && tipoEmpresa == "R") {
        if (descricao) descricao->clear();
        return {u("txtTipoComissão"), u("Tipo de Comissão inválida para o representante. Verifique e corrija")};
    }
    // The first character alone is kept: "AB" is looked up, and stored, as "A".
    tipoComissao = SemAspas(tipoComissao).trimmed().left(1);
    return codigo(tipoComissao, 1, "SELECT ATICO_DESCRICAO FROM GRLATICO WHERE ATICO_CODIGO = ?", "txtTipoComissão",
                  "Tipo de Comissão inválida. Verifique e corrija", descricao);
}

// `valor` is written only on success. For 12,34 the units divide evenly by one hundredth and it
// passes; 12,345 leaves a remainder and is refused, as is 100,01, while 0 and 100 themselves pass.
FalhaCFT VerificaPercentualComissao(const QString& texto, const QString& tipoEmpresa, Money* valor) {
    const std::optional<Money> v = Money::parseBr(texto.trimmed());
    const FalhaCFT invalido{u("txtPercComissão"), u("Percentual de Comissão inválido.")};
    if (!v) {
        if (tipoEmpresa == "R") return invalido;
        if (valor) *valor = Money();
        return {};
    }
    // Two decimals are stored: a third one is refused, never rounded away.
    if (*v < Money() || *v > Money::fromInteger(100) || v->units() % (Money::Scale / 100) != 0) return invalido;
    if (valor) *valor = *v;
    return {};
}

// Stops at the first refusal, so the codes checked before it are already adjusted in `c` while the
// later fields and the percentage are still as they came.
FalhaCFT ValidaComissao(ComissaoCFT& c, const QString& percentual) {
    if (FalhaCFT f = VerificaZonaComissao(c.zona, nullptr)) return f;
    if (FalhaCFT f = VerificaMercadoComissao(c.mercado, nullptr)) return f;
    if (FalhaCFT f = VerificaTipoComissao(c.tipoComissao, c.tipo, nullptr)) return f;
    return VerificaPercentualComissao(percentual, c.tipo, &c.percentual);
}

void IncluiComissao(const ComissaoCFT& c, const QDate& data, const QString& matricula) {
    banco().execute("INSERT INTO SUPADREP (ADREP_ZONA_ATUA, ADREP_PERC_COMI, ADREP_TIPO_COMI, ADREP_MERCADO, "
                    "ADREP_DATA_ULT_ATU, ADREP_MATRICULA, ADREP_TIPO, ADREP_CODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    valores(c, data, matricula));
}

void AlteraComissao(const ComissaoCFT& c, const QDate& data, const QString& matricula) {
    banco().execute("UPDATE SUPADREP SET ADREP_ZONA_ATUA = ?, ADREP_PERC_COMI = ?, ADREP_TIPO_COMI = ?, "
                    "ADREP_MERCADO = ?, ADREP_DATA_ULT_ATU = ?, ADREP_MATRICULA = ? WHERE ADREP_TIPO = ? AND "
                    "ADREP_CODIGO = ?",
                    valores(c, data, matricula));
}

bool ExcluiDadosComissao(const QString& empresa, const QString& tipo, const QString& codigo) {
    db::Transaction t(banco());
    const db::Params p{empresa, tipo, codigo};
    long long documentos = 0;
    // A table name cannot be a bound value, so it comes from this fixed list. The counts are added
    // up: one document in either table is enough to refuse.
    for (const char* tabela : {"DocumentoP", "DocumentoR"})
        documentos += banco()
                          .snapshot(u("SELECT COUNT(*) AS TITULOS FROM %1 WHERE CodigoEmp = ? AND TipoEmpresa = ? AND "
                                      "CodigoEmpresa = ?")
                                        .arg(u(tabela)),
                                    p)
                          .field(0)
                          .toInt();
    // Leaves before the commit, with no delete issued.
    if (documentos > 0) return false;
    banco().execute("DELETE FROM SUPADREP WHERE ADREP_CODIGO = ? AND ADREP_TIPO = ?", {codigo, tipo});
    t.commit();
    return true;
}

} // namespace zeko::registers
