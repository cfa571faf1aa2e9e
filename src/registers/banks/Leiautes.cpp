#include "registers/banks/Leiautes.h"

#include "common/Textos.h"

#include <QLocale>

namespace zeko::registers::leiautes {
namespace {

bool Contem(const QString& texto, const char* palavra) { return texto.contains(u(palavra), Qt::CaseInsensitive); }

bool ContemAlgum(const QString& texto, std::initializer_list<const char*> palavras) {
    for (const char* p : palavras)
        if (Contem(texto, p)) return true;
    return false;
}

bool Comeca(const QString& texto, const char* prefixo) { return texto.toUpper().startsWith(u(prefixo)); }

QChar PrimeiraLetra(const QString& texto) { return texto.isEmpty() ? QChar() : texto.at(0).toUpper(); }

bool EntreOsTextos(const QString& texto, const QStringList& lista) {
    const QString n = Normaliza(texto.trimmed());
    for (const QString& item : lista)
        if (Normaliza(item) == n) return true;
    return false;
}

// Digits only, as a number; -1 otherwise.
int Digitos(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 6 || !SoNumeros(t)) return -1;
    return t.toInt();
}

const QString MsgSegmentoRetornoCobranca = u("Tipo de Linha inválido, reservado para retorno de Cobrança.");
const QString MsgExclusivoRemessa = u("Tipo de Linha inválido, exclusivo para remessa.");
const QString MsgReservadoCobranca = u("Tipo de Linha inválido, reservado para remessa\\retorno de Cobrança.");
const QString MsgReservadoPagamentos = u("Tipo de Linha inválido, reservado para remessa\\retorno de Pagamentos.");
const QString MsgHeaderDetalheTrailler = u("Tipo de Linha inválido, deve ser Header, Detalhe ou Trailler.");
const QString MsgLinhaCobranca = u("Tipo de Linha inválido para layout de Cobrança.");

QString LoteOu(const QString& t, const char* lote, const char* outro) { return u(Contem(t, "Lote") ? lote : outro); }

// The payments rule; `remessa` for "3".
Codificado LinhaPagamentos(const QString& t, bool remessa) {
    if (ContemAlgum(t, {"SegmentoP", "SegmentoQ", "SegmentoR", "SegmentoS", "SegmentoY52", "SegmentoT", "SegmentoU", "NF-e"}))
        return {{}, MsgReservadoCobranca};
    const QChar l = PrimeiraLetra(t);
    if (l != 'H' && l != 'D' && l != 'T') return {{}, MsgHeaderDetalheTrailler};
    if (l == 'H') return {LoteOu(t, "1", "0"), {}};
    if (Comeca(t, "DETALHE (BLOQUE")) return {"4", {}};
    if (Comeca(t, "DETALHE (ITENS)")) return {"3", {}};
    if (remessa) {
        if (Comeca(t, "DETALHE (SEGMENTOB")) return {"B", {}};
        if (Comeca(t, "DETALHE (SEGMENTOJ")) return {"J", {}};
    } else if (Comeca(t, "DETALHE (SEGMEN")) {
        return {{}, MsgExclusivoRemessa};
    }
    return {LoteOu(t, "5", "9"), {}};
}

Codificado LinhaCobranca(const QString& t, bool remessa) {
    if (ContemAlgum(t, {"SegmentoB", "SegmentoJ52", "Bloqueto"})) return {{}, MsgReservadoPagamentos};
    const QChar l = PrimeiraLetra(t);
    if (l != 'H' && l != 'D' && l != 'T') return {{}, MsgLinhaCobranca};
    if (remessa && ContemAlgum(t, {"SegmentoT", "SegmentoU"})) return {{}, MsgSegmentoRetornoCobranca};
    if (l == 'H') return {LoteOu(t, "2", "0"), {}};
    if (l != 'D') return {LoteOu(t, "5", "9"), {}};
    if (remessa) {
        if (Contem(t, "NF-e")) return {"4", {}};
        if (Contem(t, "SegmentoP")) return {"P", {}};
        if (Contem(t, "SegmentoQ")) return {"Q", {}};
        if (Contem(t, "SegmentoR")) return {"R", {}};
        if (Contem(t, "SegmentoS")) return {"S", {}};
        if (Contem(t, "SegmentoY52")) return {"Y", {}};
        return {"1", {}};
    }
    if (ContemAlgum(t, {"SegmentoP", "SegmentoQ", "SegmentoR", "SegmentoS", "SegmentoY52", "NF-e"}))
        return {{}, MsgExclusivoRemessa};
    if (Contem(t, "SegmentoT")) return {"T", {}};
    if (Contem(t, "SegmentoU")) return {"U", {}};
    return {"1", {}};
}

} // namespace

QString Normaliza(const QString& texto) {
    QString t = texto.toUpper();
    return TiraAcentos(t);
}

const QStringList& ServicosEDI() {
    static const QStringList v{u("Remessa Cobrança"), u("Retorno Cobrança"), "Remessa Pagamentos", "Retorno Pagamentos"};
    return v;
}

const QStringList& LinhasEDI() {
    static const QStringList v{u("Header (Cabeçalho)"),
                               "Header Lote (Cab. do Lote)",
                               "Detalhe (Itens)",
                               "Detalhe (Chave NF-e)",
                               "Detalhe (SegmentoP)",
                               "Detalhe (SegmentoQ)",
                               "Detalhe (SegmentoR)",
                               "Detalhe (SegmentoS)",
                               "Detalhe (SegmentoY52)",
                               "Detalhe (SegmentoT)",
                               "Detalhe (SegmentoU)",
                               "Detalhe (Bloqueto)",
                               "Detalhe (SegmentoB)",
                               "Detalhe (SegmentoJ52)",
                               "Trailler Lote (Total do Lote)",
                               "Trailler (Total)"};
    return v;
}

Codificado CodificaServicoEDI(const QString& texto) {
    const QString n = texto.toUpper();
    const QStringList& s = ServicosEDI();
    for (int i = 0; i < s.size(); ++i)
        if (n == s[i].toUpper()) return {QString::number(i + 1), {}};
    return {{}, u("Tipo de Arquivo inválido, deve ser Remessa ou Retorno.")};
}

QString TextoServicoEDI(const QString& codigo) {
    const int i = codigo.toInt();
    return i >= 1 && i <= 4 && codigo.size() == 1 ? ServicosEDI()[i - 1] : QString();
}

Codificado CodificaLinhaEDI(const QString& servico, const QString& texto) {
    const bool pagamentos = servico == "3" || servico == "4";
    Codificado r = pagamentos ? LinhaPagamentos(texto, servico == "3") : LinhaCobranca(texto, servico == "1");
    // A text of no line type ("Detalhe" alone) is no line of the file.
    if (r.aceito() && !EntreOsTextos(texto, LinhasEDI()))
        r = {{}, pagamentos ? MsgHeaderDetalheTrailler : MsgLinhaCobranca};
    return r;
}

QString TextoLinhaEDI(const QString& servico, const QString& codigo) {
    const bool pagamentos = servico == "3" || servico == "4";
    for (const QString& t : LinhasEDI())
        for (bool remessa : {true, false}) {
            const Codificado c = pagamentos ? LinhaPagamentos(t, remessa) : LinhaCobranca(t, remessa);
            if (c.aceito() && c.codigo == codigo) return t;
        }
    return "Trailler (Total)";
}

Codificado FiltroLinhaEDI(const QString& servicoTexto, const QString& texto) {
    if (texto.trimmed().isEmpty()) return {};
    const QString s = servicoTexto.toUpper();
    const bool remessa = s.startsWith("REM");
    const QChar l = PrimeiraLetra(texto);
    const bool letra = l == 'H' || l == 'D' || l == 'T';
    if (s.mid(8, 10) == "PAGAMENTOS") {
        if (!letra || ContemAlgum(texto, {"SegmentoP", "SegmentoQ", "SegmentoR", "SegmentoS", "SegmentoY52", "SegmentoT",
                                          "SegmentoU", "NF-e"}))
            return {};
        return LinhaPagamentos(texto, remessa);
    }
    if (!letra || ContemAlgum(texto, {"SegmentoB", "SegmentoJ52", "Bloqueto"})) return {};
    return LinhaCobranca(texto, remessa);
}

QString TituloServicoEDI(const QString& codigo) { return TextoServicoEDI(codigo); }

QString TituloLinhaEDI(const QString& servico, const QString& codigo) {
    const bool cobranca = servico == "1" || servico == "2";
    if (codigo == "0") return "Header";
    if (codigo == "1") return cobranca ? "Detalhe" : "Header Lote";
    if (codigo == "2") return cobranca ? "Header Lote" : QString();
    if (codigo == "3") return "Detalhe";
    if (codigo == "4") return cobranca ? "Detalhe NF-e" : "Detalhe Bloqueto";
    if (codigo == "B") return "Detalhe SegmentoB";
    if (codigo == "J") return "Detalhe SegmentoJ52";
    if (codigo.size() == 1 && QString("PQRSTU").contains(codigo)) return "Detalhe Segmento" + codigo;
    if (codigo == "Y") return "Detalhe SegmentoY52";
    if (codigo == "5") return "Trailler Lote";
    if (codigo == "9") return "Trailler";
    return {};
}

const QStringList& LinhasDDA() {
    static const QStringList v{u("Header (Cabeçalho)"), "Header Lote (Cab. do Lote)", "Detalhe (Notas)", "Detalhe (G)",
                               "Detalhe (H)", "Trailler Lote (Total do Lote)", "Trailler (Total)"};
    return v;
}

Codificado CodificaLinhaDDA(const QString& texto) {
    const QChar l = PrimeiraLetra(texto);
    if ((l != 'H' && l != 'D' && l != 'T') || !EntreOsTextos(texto, LinhasDDA())) return {{}, MsgHeaderDetalheTrailler};
    if (l == 'H') return {LoteOu(texto, "1", "0"), {}};
    if (Comeca(texto, "DETALHE (NOTAS)")) return {"2", {}};
    if (Comeca(texto, "DETALHE (G)")) return {"3", {}};
    if (Comeca(texto, "DETALHE (H)")) return {"4", {}};
    return {LoteOu(texto, "5", "9"), {}};
}

QString TextoLinhaDDA(const QString& codigo) {
    static const char* codigos = "012345";
    const int i = QString(codigos).indexOf(codigo);
    return codigo.size() == 1 && i >= 0 && i < 6 ? LinhasDDA()[i] : LinhasDDA()[6];
}

const QStringList& LinhasExtrato() {
    static const QStringList v{u("Header (Cabeçalho)(opcional)"), u("Detalhe (Lançamentos)"), "Trailler (Final)(opcional)"};
    return v;
}

const QStringList& ServicosNFS() {
    static const QStringList v{"Remessa", "Retorno"};
    return v;
}

const QStringList& LinhasNFS() {
    static const QStringList v{u("Header (Cabeçalho)"), "Detalhe (Notas)", "Notas Recebidas", "Trailler (Total)"};
    return v;
}

Codificado CodificaServicoNFS(const QString& texto) {
    const QString n = texto.toUpper();
    if (n != "REMESSA" && n != "RETORNO") return {{}, u("Tipo de Arquivo inválido, deve ser Remessa ou Retorno.")};
    return {n.startsWith("REMESSA") ? "1" : "2", {}};
}

QString TextoServicoNFS(const QString& codigo) { return codigo == "1" ? "Remessa" : codigo == "2" ? "Retorno"
                                                                                                  : QString(); }

Codificado CodificaLinhaNFS(const QString& servico, const QString& texto) {
    const QChar l = PrimeiraLetra(texto);
    if ((l != 'H' && l != 'D' && l != 'N' && l != 'T') || !EntreOsTextos(texto, LinhasNFS()))
        return {{}, u("Tipo de Linha inválido, deve ser Header, Detalhe, Notas Recebidas ou Trailler.")};
    if (l == 'H') return {"1", {}};
    if (Comeca(texto, "DETALHE")) return {"2", {}};
    if (servico == "1" && Comeca(texto, "NOTAS")) return {"3", {}};
    return {"9", {}};
}

QString TextoLinhaNFS(const QString& codigo) {
    if (codigo == "1") return LinhasNFS()[0];
    if (codigo == "2") return LinhasNFS()[1];
    if (codigo == "3") return LinhasNFS()[2];
    return LinhasNFS()[3];
}

bool NaturezaFixa(const QString& texto) { return texto.toUpper() == "FIXO"; }
QString CodigoNatureza(const QString& texto) { return NaturezaFixa(texto) ? "F" : "V"; }
QString TextoNatureza(const QString& codigo) { return codigo == "F" ? "Fixo" : "Variavel"; }

QString CodigoTipo(const QString& texto, bool variavel) {
    const QString n = Normaliza(texto);
    if (n == "ALFABETICO") return "A";
    if (n == "ALFANUMERICO") return "X";
    if (variavel && n != "NUMERICO") return "V";
    return "9";
}

QString TextoTipo(const QString& codigo, bool variavel) {
    if (codigo == "A") return "Alfabetico";
    if (codigo == "X") return "Alfanumerico";
    if (variavel && codigo != "9") return "Variavel";
    return "Numerico";
}

QString NaturezaListada(const QString& codigo) { return codigo == "F" ? "Fixo" : u("Variável"); }

QString TipoListado(const QString& codigo, bool variavel) {
    if (codigo == "X") return u("Alfanumérico");
    if (codigo == "9") return u("Numérico");
    if (variavel && codigo == "V") return u("Variável");
    return u("Alfabético");
}

QString NumeroCampo(const QString& texto) {
    const int n = Digitos(texto);
    return n >= 1 && n <= 99 ? QString::number(n).rightJustified(2, '0') : QString();
}

std::optional<Falha> VerificaPosicao(const CampoDigitado& c, int limite) {
    if (NumeroCampo(c.numero).isEmpty())
        return Falha{u("Número do campo inválido, deve estar entre 01 e 99."), CampoLeiaute::Numero};
    const QString faixa = QString::number(limite) + ".";
    const int p = Digitos(c.posicao), t = Digitos(c.tamanho);
    if (p < 1 || p > limite)
        return Falha{u("Posição inicial inválida, deve estar entre 1 e ") + faixa, CampoLeiaute::Posicao};
    if (t < 1 || t > limite) return Falha{u("Tamanho inválido, deve estar entre 1 e ") + faixa, CampoLeiaute::Tamanho};
    if (p + t - 1 > limite)
        return Falha{u("Tamanho inválido, não há espaço disponível à partir da posição inicial."), CampoLeiaute::Tamanho};
    return std::nullopt;
}

std::optional<Falha> VerificaConteudo(const CampoDigitado& c, bool tipoVariavel) {
    const QString natureza = Normaliza(c.natureza);
    if (natureza != "FIXO" && natureza != "VARIAVEL")
        return Falha{u("Natureza do campo inválida, deve ser Fixo ou Variável."), CampoLeiaute::Natureza};
    const QString tipo = Normaliza(c.tipo);
    const bool tipoValido = tipo == "ALFABETICO" || tipo == "ALFANUMERICO" || tipo == "NUMERICO" ||
                            (tipoVariavel && tipo == "VARIAVEL");
    if (!tipoValido)
        return Falha{tipoVariavel ? u("Tipo do campo inválido, deve ser Alfabético, Alfanumérico, Numérico ou Variável.")
                                  : u("Tipo do campo inválido, deve ser Alfabético, Alfanumérico ou Numérico."),
                     CampoLeiaute::Tipo};
    const bool vazio = c.conteudo.trimmed().isEmpty();
    if (natureza == "FIXO" && vazio) return Falha{u("Campos FIXOS têm conteúdo obrigatório."), CampoLeiaute::Conteudo};
    if (natureza == "VARIAVEL" && !vazio)
        return Falha{u("Campos VARIÁVEIS não podem ter conteúdo."), CampoLeiaute::Conteudo};
    return std::nullopt;
}

std::optional<Falha> VerificaCampo(const CampoDigitado& c, int limite, bool tipoVariavel) {
    if (auto f = VerificaPosicao(c, limite)) return f;
    return VerificaConteudo(c, tipoVariavel);
}

bool Sobrepoe(const std::vector<PosicaoCampo>& linha, const QString& numero, int posicao, int tamanho, bool novo) {
    for (const PosicaoCampo& c : linha) {
        if (novo && c.posicao == posicao) return true;
        if (c.numero == numero) continue;
        if (c.posicao < posicao && c.posicao + c.tamanho > posicao) return true;
        if (c.posicao > posicao && c.posicao < posicao + tamanho) return true;
    }
    return false;
}

std::vector<Marcado> MarcaCampos(const std::vector<std::pair<int, int>>& campos) {
    std::vector<Marcado> r;
    int esperada = 1;
    for (const auto& [p, t] : campos) {
        Marcado m{esperada, Marca::Nenhuma};
        if (p < esperada) m.marca = Marca::Sobreposicao;
        else if (p > esperada) m.marca = Marca::Lacuna;
        r.push_back(m);
        esperada = p + t;
    }
    return r;
}

QStringList CortaLinha(const QString& linha, const std::vector<std::pair<int, int>>& campos) {
    QStringList r;
    for (const auto& [p, t] : campos) r << linha.mid(p - 1, t);
    return r;
}

QString TextoUltimoRetorno(qint64 sequencia, const QDate& data) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return (sequencia == 0 ? QString() : br.toString(sequencia)) + " Em: " + data.toString("dd/MM/yyyy");
}

const QStringList& VocabularioEDI() {
    static const QStringList v{
        "ABATIIMPT", "ABATIMENTO", "AGENCIA", "AGENCIACOB", "AGENCIAPAG", "BAIRSACADO", "BANCOCOB", "BANCOPAG",
        "CARTEIRA", "CARTEIRAEXT", "CAUCAO", "CBAGENCIA", "CBBANCO", "CBCAMPOLV", "CBCAMPOLVSF", "CBCARTEIRA",
        "CBCONTACC", "CBDIGVER", "CBFATORV", "CBMOEDA", "CBNOSSONUM", "CBVALOR", "CCREDITOCC", "CEPSACADO",
        "CHAVENFE", "CIDSACADO", "CODBARRAS", "CONTACONV", "CONTACSDV", "CONTAPAG", "DATACREDITO", "DATADESC",
        "DATAINSTRBAN", "DATARETORNO", "DATCRE(aammdd)", "DATINS(aammdd)", "DATRET(aammdd)", "DESC(aaaammdd)",
        "DESC(ddmmaaaa)", "DESCABAT", "DESCIMPABAT", "DESCONTO", "DESPESAS", "DESPESASPROT", "DISTBOLETO",
        "DVAGENCIA", "DVCCCONV", "DVCONTA", "EMIS(aaaammdd)", "EMIS(ddmmaaaa)", "EMISSAO", "EMITEBOLETO",
        "ENDESACADO", "ENDESACSGB", "ESPECIE", "HISTORICO", "HOJE", "HOJE(aaaammdd)", "HOJE(ddmmaaaa)", "HORAHOJE",
        "IDENTBANCO", "IDENTIFICACAO", "INSCAVALISTA", "INSCEMPRESA", "INSCSAC237", "INSCSACADO", "INSTRUCAO",
        "INSTRUEXT1", "INSTRUEXT2", "IOF", "JURMULTACRE", "JUROS", "MOTIVOREJ", "MULTA", "NOMEAVALISTA",
        "NOMEEMPRESA", "NOMESACADO", "NUMDOCREF", "NUMDOCUM", "NUMDOCUM9", "NUMDOCUMEXT", "NUMERONFE",
        "NUMREGISTAB", "NUMREGISTRO", "NUMREGLOTE", "NUMREGLOTEAB", "NUMTITULOSL", "OUTROSCRED", "PARCELA",
        "PREFIXO", "PRIINSTRUCAO", "PROG(aaaammdd)", "PROG(ddmmaaaa)", "PROGRAMADA", "REMESSA", "RETORNO",
        "SEGINSTRUCAO", "SEMCRITC", "SEMCRITN", "SEQLOTE", "TIPOAVALISTA", "TIPOEMPRESA", "TIPOSACADO", "TITULO",
        "TPOCORRENCIA", "TPOPERACAO", "TPPAGAMECRE", "TPPAGAMEDEB", "TPPAGAMENTO", "UFSACADO", "VALOR",
        "VALORAPAGAR", "VALORLOTE", "VALORNFE", "VALORPAGO", "VALORPAGOCD", "VALORTOTAL", "VENC(aaaammdd)",
        "VENC(ddmmaaaa)", "VENCIMENTO"};
    return v;
}

const QStringList& VocabularioExtrato() {
    static const QStringList v{
        "AGENCIAORIGEM", "BRANCOS", "DTB(aa/mm/dd)", "DTB(aa/mm/dd)", "DTB(aaaa/mm/dd)", "DTB(aaaammdd)",
        "DTB(aammdd)", "DTB(aammdd)", "DTB(dd/mm/aaaa)", "DTB(ddmmaaaa)", "DTM(aa/mm/dd)", "DTM(aa/mm/dd)",
        "DTM(aaaa/mm/dd)", "DTM(aaaammdd)", "DTM(aammdd)", "DTM(aammdd)", "DTM(dd/mm/aaaa)", "DTM(ddmmaaaa)",
        "HISTORICO", "LOTE", "NUMLANCAMENTO", "SEMCRITICA", "SINAL(C\\D)", "VALOR", "VALORCOMSINAL", "ZEROS"};
    return v;
}

const QStringList& VocabularioDDA() {
    static const QStringList v{
        "AGENCIA", "AGENCIACED", "BANCO", "BANCOCED", "BRANCOS", "CARTEIRA", "CBBANCO", "CBCAMPOLVSF", "CBDAC",
        "CBFATORV", "CBMOEDA", "CBVALOR", "CODBARRAS", "CODMOVIMENTO", "CONTA", "CONTACED", "DESC(aaaammdd)",
        "DESC(ddmmaaaa)", "DVAGENCIA", "DVCONTA", "EMIS(aaaammdd)", "EMIS(ddmmaaaa)", "ESPECIE", "IDREGISTRO",
        "INSCCED237", "INSCCEDENTE", "INSCEMP237", "INSCEMPRESA", "INSCSAC237", "INSCSACADO", "NOMECEDENTE",
        "NOMESACADO", "NOSSONUMERO", "NUMDOCEXT", "NUMDOCPAG", "NUMDOCUM", "NUMREGISTRO", "NUMREGLOTE ",
        "NUMREGLOTEGH ", "PGTO(aaaammdd)", "PGTO(ddmmaaaa)", "PROG(aaaammdd)", "PROG(ddmmaaaa)", "RETORNO ",
        "RETR(aaaammdd)", "RETR(ddmmaaaa)", "SEGMENTO", "SERIE", "SITUACAO", "TIPOCEDENTE", "TIPOEMPRESA",
        "TIPOSACADO", "VALACRESCIMO", "VALDESCONTO", "VALOR", "VALPAGAMENTO", "VENC(aaaammdd)", "VENC(ddmmaaaa)",
        "ZEROS "};
    return v;
}

const QStringList& VocabularioNFS() {
    static const QStringList v{
        "BAIRROCLIENTE", "BAIRROEMPRESA", "BAIRROPREST", "BAIRROPSERV", "CEPCLIENTE", "CEPEMPRESA", "CEPPREST",
        "CEPPSERV", "CIDADECLIENTE", "CIDADEEMPRESA", "CIDADEPREST", "CIDADEPSERP", "CIDADEPSERV",
        "CIDIBGECLIENTE", "CIDIBGEEMPRESA", "CIDIBGEPREST", "CIDIBGEPSERP", "CIDIBGEPSERV", "CODBENEFICIO",
        "CODBENEFICIOP", "CODFISCAL", "CODIGOCNAE", "CODIGOCNAEE", "CODIGOOBRA", "CODIGOOBRAP", "CODSERVFED",
        "CODSERVFEDE", "CODSERVFEDP", "CODSERVMUN", "CODSERVMUNE", "CODSERVMUNP", "COMPLCLIENTE", "COMPLPREST",
        "COMPLPSERV", "DATACOMP", "DATACOMPP", "DATACOMPP2", "DATAFINAL", "DATAFINAL(/)", "DATAINICIO",
        "DATAINICIO(/)", "DESCCODFISCAL", "DOCUMENTO", "EMAILCLI", "EMAILPRES", "EMIP(aaaammdd)", "EMIP(ddmmaaaa)",
        "EMIS(aaaammdd)", "EMIS(ddmmaaaa)", "EMISSAO", "EMISSAO(/)", "EMISSAOP", "ENDECLIENTE", "ENDEEMPRESA",
        "ENDEPREST", "ENDEPSERV", "FIMLINHA", "FONECONTCLI", "FONECONTPREST", "HOJE", "HOJE(aaaammdd)",
        "HOJE(ddmmaaaa)", "HORAHOJE", "INCCULTURAL", "INSCCLIENTE", "INSCEMPRESA", "INSCESTACLI", "INSCESTAPREST",
        "INSCMUNICLI", "INSCMUNIEMP", "INSCMUNIPREST", "INSCPREST", "ISENTO", "ISSRETIDO", "ISSRETIDO(E)",
        "ISSRETIDOP", "LOGRADCLI", "LOGRADPSERV", "NOMECLIENTE", "NOMEEMPRESA", "NOMEPREST", "NUMERO",
        "NUMEROCLIENTE", "NUMEROP", "NUMEROPREST", "NUMEROPSERV", "NUMREGISTRO", "OBSERVACAO", "OBSERVACAO2",
        "OBSERVACAOP", "OBSERVACAOSPV", "OBSERVACAOVAR", "OBSERVACAOVARP", "OBSIMPRET", "OBSIMPRET2", "PAISPSERV",
        "PERCISS", "PERCISSN", "PERCISSP", "PERCISSPP", "REGESPTRIB", "RESPTECNICA", "SERIE", "SERIEP", "SIMPLES",
        "SIMPLESP", "STATUSDOC ", "STATUSNR", "TIPOCLIENTE", "TIPONOTAREC", "TIPOPREST", "TIPORPS", "TIPOTRIB",
        "TIPOTRIBP", "UFCLIENTE", "UFEMPRESA", "UFPREST", "UFPSERP", "UFPSERV", "VALBASECAL", "VALBASECALC",
        "VALCOFINS", "VALCSLL", "VALDESCCOND", "VALDESCINCD", "VALINSS", "VALIRRF", "VALISSRET", "VALISSRETN",
        "VALORDEDU", "VALORDEDUN", "VALORDEDUP", "VALORISS", "VALORISSN", "VALORISSP", "VALORSERV", "VALORSERVN",
        "VALORSERVP", "VALORSERVPP", "VALORTBASE", "VALORTISRN", "VALORTISSN", "VALORTOTALD", "VALORTOTALS",
        "VALORTOTALSP", "VALORTOTDN", "VALORTOTISS", "VALORTOTSN", "VALOUTRRET", "VALPIS", "VALTOTDSCCND",
        "VALTOTDSCINC"};
    return v;
}

} // namespace zeko::registers::leiautes
