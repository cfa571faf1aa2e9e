#include "company/DadosEmpresa.h"
#include "common/Textos.h"

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "company/DependentesEmpresa.h"
#include "company/LogEmpresa.h"

namespace zeko::company {

QList<Alteracao> AlteracoesLogadas(const ValoresLogados& a, const ValoresLogados& n) {
    const struct {
        const char* operacao;
        QString ValoresLogados::*campo;
    } logados[] = {
        {"ALTCGC", &ValoresLogados::cgc},
        {"ALTIES", &ValoresLogados::ies},
        {"ALTMUNI", &ValoresLogados::muni},
        {"ALTTIPOEMP", &ValoresLogados::tipo},
        {"ALTCodigoEmp", &ValoresLogados::codigoCft},
        {"ALTMOEDA", &ValoresLogados::moeda},
        {"ALTENDCOB", &ValoresLogados::endCobranca},
        {"ALTENDPGTO", &ValoresLogados::endPagamento},
        {"ALTUSAVXI", &ValoresLogados::usaVxi},
    };
    QList<Alteracao> mudancas;
    for (const auto& l : logados) {
        const QString& antes = a.*l.campo;
        const QString& depois = n.*l.campo;
        if (SemBrancosFinais(antes) != SemBrancosFinais(depois))
            mudancas.append({QString::fromLatin1(l.operacao), depois, antes});
    }
    return mudancas;
}

namespace {

db::Params valores(const DadosEmpresa& d) {
    const ValoresLogados& l = d.logados;
    return {d.nome, d.nomeAbrev, d.endereco, d.bairro, d.cidade, d.estado, d.cep,
            d.telefone1, d.telefone2, d.ramal1, d.ramal2, d.fax1, d.fax2, d.ramalFax1, d.ramalFax2,
            l.cgc.mid(1), l.ies, l.muni, d.email, l.tipo, l.codigoCft, l.moeda, l.endCobranca,
            l.endPagamento, l.usaVxi};
}

} // namespace

void IncluiEmpresa(const DadosEmpresa& d) {
    db::Params p{d.codigo};
    for (const db::Param& v : valores(d)) p.push_back(v);
    db::Transaction tr(banco());
    banco().execute("INSERT INTO Empresa (Codigo, Nome, NomeAbrev, Endereco, Bairro, Cidade, Estado, CEP, "
                    "TELEFONE1, TELEFONE2, RAMAL1, RAMAL2, FAX1, FAX2, RAMALFAX1, RAMALFAX2, CGC, IES, "
                    "INSCMUNI, EMAIL, TipoEmpresa, CodigoEmpresa, MOEDAPADRAO, ENDCOBRANCA, ENDPAGAMENTO, "
                    "USAVXI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    p);
    tr.commit();
}

QList<Alteracao> AlteraEmpresa(const DadosEmpresa& d, const ValoresLogados& antigos) {
    db::Params p = valores(d);
    p.push_back(d.codigo);
    const QList<Alteracao> mudancas = AlteracoesLogadas(antigos, d.logados);
    db::Transaction tr(banco());
    banco().execute("UPDATE Empresa SET Nome = ?, NomeAbrev = ?, Endereco = ?, Bairro = ?, Cidade = ?, "
                    "Estado = ?, CEP = ?, TELEFONE1 = ?, TELEFONE2 = ?, RAMAL1 = ?, RAMAL2 = ?, FAX1 = ?, "
                    "FAX2 = ?, RAMALFAX1 = ?, RAMALFAX2 = ?, CGC = ?, IES = ?, INSCMUNI = ?, EMAIL = ?, "
                    "TipoEmpresa = ?, CodigoEmpresa = ?, MOEDAPADRAO = ?, ENDCOBRANCA = ?, ENDPAGAMENTO = ?, "
                    "USAVXI = ? WHERE Codigo = ?",
                    p);
    for (const Alteracao& m : mudancas) GravaLogEmpresa(d.codigo, m.operacao, m.novo, m.original);
    tr.commit();
    return mudancas;
}

void ExcluiEmpresa(const QString& codigo) {
    db::Transaction tr(banco());
    // What belongs only to the company goes with it: a company registered again
    // under the code must not inherit its users' access, limits or settings.
    for (const TabelaEmpresa& t : TabelasExcluidasComEmpresa())
        banco().execute(QString("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t.tabela), QLatin1String(t.coluna)),
                        {codigo});
    banco().execute("DELETE FROM Empresa WHERE Codigo = ?", {codigo});
    tr.commit();
}

void AtualizaSessaoEmpresa(const DadosEmpresa& d, const QList<Alteracao>& alteracoes) {
    Sessao& s = sessao();
    s.EmpresaNome = d.nome;
    s.EmpresaNomeAbrev = d.nomeAbrev.trimmed();
    for (const Alteracao& m : alteracoes) {
        if (m.operacao == "ALTTIPOEMP") s.EmpresaTipoCFT = m.novo;
        else if (m.operacao == "ALTCodigoEmp") s.EmpresaCodigoCFT = m.novo;
        else if (m.operacao == "ALTMOEDA") s.EmpresaMoeda = m.novo;
        else if (m.operacao == "ALTENDCOB") s.EmpresaEndCobranca = m.novo;
        else if (m.operacao == "ALTENDPGTO") s.EmpresaEndPagamento = m.novo;
        else if (m.operacao == "ALTUSAVXI") s.EmpresaUsaVxi = m.novo;
    }
}

} // namespace zeko::company
