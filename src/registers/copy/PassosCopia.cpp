/*
 * Holds, as data, which tables and columns each copy key carries to another company, and turns one
 * step of that data into a single SQL statement with its bound values. Small helpers fill in a
 * PassoCopia, Monta gathers the steps into passes and keys, and ChavesCopia builds the table once
 * and shares it. A caller finds its key with ProcuraChaveCopia, walks the passes and hands each
 * step to MontaComandoCopia with source and target filled in. Nothing here touches the database:
 * running the statements, and the transactions around them, belong to the caller.
 */
#include "registers/copy/PassosCopia.h"

namespace zeko::registers {
namespace {

using Pares = std::vector<std::pair<const char*, const char*>>;

// Limits a step to source rows whose CodigoBanco is already a bank of the target. A row of a bank
// the target lacks is left out without an error, and a later run picks it up once the bank is
// there.
const LinhaExigida BancoNoAlvo{"Banco", Pares{{"Codigo", "CodigoBanco"}}};
// The same test by document: the row's CodigoDocumento must be a Documento.Codigo of the target.
const LinhaExigida DocumentoNoAlvo{"Documento", Pares{{"Codigo", "CodigoDocumento"}}};

// A step of one table whose rows carry only the columns named and, where given,
// the date and user stamps.
PassoCopia Simples(const char* tabela, std::vector<const char*> colunas, std::vector<const char*> chave,
                   const char* data = nullptr, const char* usuario = nullptr, std::vector<LinhaExigida> exigidas = {}) {
    // The members not set here keep their defaults: CodigoEmp as the company column, no fixed
    // values and no filter by party type. The step stores bare char pointers and copies no text,
    // so the names passed in must be string literals or live as long as the step.
    PassoCopia p{};
    p.tabela = tabela;
    p.colunas = std::move(colunas);
    p.colunaData = data;
    p.colunaUsuario = usuario;
    p.chave = std::move(chave);
    p.exigidas = std::move(exigidas);
    return p;
}

// The columns that the three bank layout tables (LayOut, LayoutEx, LayoutDDA) have in common;
// Monta puts each table's own leading columns before them. A name added here enters the INSERT and
// the SELECT of all three, so it must exist in each.
const std::vector<const char*> LinhaLeiaute{"CodigoLinha", "Codigo", "Nome", "Posicao", "TAMANHO",
                                            "NATUREZA", "Tipo", "Descricao", "CONTEUDO"};

// The first list is taken by value and grown, so the shared second list stays as it was for the
// next step that uses it.
std::vector<const char*> Mais(std::vector<const char*> antes, const std::vector<const char*>& depois) {
    antes.insert(antes.end(), depois.begin(), depois.end());
    return antes;
}

// A copied account starts without sequences and without a ledger account.
PassoCopia PassoConta() {
    PassoCopia p = Simples("Conta",
                           {"CodigoBanco", "CodigoAgencia", "Codigo", "Descricao", "Identificacao",
                            "Inativa", "CriticaSaldoReg", "CriticaSaldoBai", "Interna", "Limite",
                            "IdentificacaoSR", "CarteiraSR", "DescontoBol", "JurosBol", "MultaBol",
                            "DespBancBol", "AgrupaVencBol", "GeraRemessaBol", "GeraRemessaBolSR", "Instrucao1Bol",
                            "Instrucao2Bol", "AntecipaBol", "DataAnteBol", "AltDataAnteBol", "ValorMinimoBol",
                            "ValorMaximoBol", "CarteiraPreImp", "EmiteBoletaBB", "FluxoCaixa", "GeraEDI",
                            "BloqueiaArqRet", "ContaCreditoCC", "Investimento"},
                           {"CodigoBanco", "CodigoAgencia", "Codigo"}, "DataAtual", "CodigoMatricula");
    // These columns must stay out of the copied list above, or the INSERT would name them twice.
    // The four numeric sequences restart at 0, the ledger account becomes ten blanks and
    // SeqBolBancar a text of ten zeros. They apply only to accounts being inserted: one the target
    // already has keeps its own sequences.
    p.fixos = {{"SeqRemessa", 0}, {"SeqRetorno", 0}, {"ContaContabil", QString(10, ' ')}, {"SeqRemessaCPA", 0}, {"SeqRetornoCPA", 0}, {"SeqBolBancar", "0000000000"}};
    return p;
}

PassoCopia PassoCheque() {
    // The bank code leads the list and is also the whole duplicate key, so a target with a row for
    // that bank keeps its own cheque layout, even where its positions differ from the source's.
    std::vector<const char*> c{"CodigoBanco"};
    static const char* const layout[] = {
        "TotalChequeAv", "TotalVersoAv", "ColICidAv", "ColI1ExAv", "ColI2ExAv", "ColIAnoAv", "ColIDiaAv",
        "ColIMesAv", "ColIPorAv", "ColIValAv", "ColT1ExAv", "ColT2ExAv", "ColTAnoAv", "ColTCidAv",
        "ColTDiaAv", "ColTMesAv", "ColTPorAv", "ColTValAv", "Lin1ExAv", "Lin2ExAv", "LinAnoAv",
        "LinCidAv", "LinDiaAv", "LinMesAv", "LinPorAv", "LinValAv", "TotalChequeFr", "TotalMargemFr",
        "ColICidFr", "ColI1ExFr", "ColI2ExFr", "ColIAnoFr", "ColIDiaFr", "ColIMesFr", "ColIPorFr",
        "ColIValFr", "ColT1ExFr", "ColT2ExFr", "ColTAnoFr", "ColTCidFr", "ColTDiaFr", "ColTMesFr",
        "ColTPorFr", "ColTValFr", "Lin1ExFr", "Lin2ExFr", "LinAnoFr", "LinCidFr", "LinDiaFr",
        "LinMesFr", "LinPorFr", "LinValFr", "MaxColVerso", "PriColVerso", "ImpPortador"};
    c.insert(c.end(), std::begin(layout), std::end(layout));
    return Simples("PARAMCHEQUE", c, {"CodigoBanco"});
}

// The Banco step runs first and leaves the target with each bank code of the source, which is why
// the later steps carry no BancoNoAlvo. DocEsp still depends on another key: its rows need their
// document in the target, so they stay out until DOCUMENTO has been copied there, and a new run of
// BANCO then brings them.
std::vector<PassoCopia> PassosBanco() {
    const std::vector<const char*> remessa{"CodigoBanco", "Codigo", "Descricao", "PRIINSTRUCAO", "SEGINSTRUCAO", "ROTINA"};
    const std::vector<const char*> rejeicao{"CodigoBanco", "CodigoOCORRENCIA", "Codigo", "Descricao"};
    // A rejection or reason code is unique only within its occurrence, so the occurrence is part
    // of the key. With bank and code alone, code 01 under a second occurrence would count as
    // already present and be left out.
    const std::vector<const char*> chaveOcorrencia{"CodigoBanco", "CodigoOCORRENCIA", "Codigo"};
    const std::vector<const char*> bancoCodigo{"CodigoBanco", "Codigo"};
    return {
        Simples("Banco", {"Codigo", "Nome", "PERCIMPOSTO", "VALDESPCOB", "MOEDA", "AGENCIABANCO"}, {"Codigo"}),
        Simples("Agencia",
                {"CodigoBanco", "Codigo", "Nome", "GERENTE", "TELEFONE", "RAMAL", "CELULAR", "RAMALC", "FAX",
                 "RAMALFAX", "CONTAAGENCIA"},
                bancoCodigo),
        PassoConta(),
        Simples("Carteira",
                {"CodigoBanco", "Codigo", "Descricao", "CarteiraExt", "Desconto", "Caucao", "Garantia", "DiasRegMov"},
                bancoCodigo, "DataAtual", "CodigoMatricula"),
        Simples("EspDocto", {"CodigoBanco", "Codigo", "Descricao"}, bancoCodigo),
        Simples("DocEsp", {"CodigoDocumento", "CodigoBanco", "CodigoEspecie", "Observacao", "CodigoEspecieB"},
                {"CodigoDocumento", "CodigoBanco", "CodigoEspecie"}, nullptr, nullptr, {DocumentoNoAlvo}),
        // The PIX kind and the clearing code go with the form they belong to.
        Simples("FormaPagamento",
                {"CodigoBanco", "Codigo", "Descricao", "CodigoBarras", "CodBarrasBanco", "SEGMENTOB", "TipoOperacao",
                 "TipoPagamento", "TipoPIX", "CodigoCamComp"},
                bancoCodigo, "DataAtual", "Matricula"),
        Simples("HISTORICOEXT", {"CodigoBanco", "Codigo", "Nome", "CodigoDocumento", "TipoTrans"}, bancoCodigo,
                "DataAtual", "CodigoMatricula"),
        Simples("INSTRUCAO", {"CodigoBanco", "Codigo", "Descricao"}, bancoCodigo),
        Simples("OCORRETORNO", {"CodigoBanco", "Codigo", "Descricao", "ROTINA"}, bancoCodigo),
        Simples("MOTIVO", rejeicao, chaveOcorrencia),
        Simples("OCORREMESSA", remessa, bancoCodigo),
        Simples("OCORREMESSAP", remessa, bancoCodigo),
        PassoCheque(),
        Simples("REJEICAO", rejeicao, chaveOcorrencia),
        Simples("REJEICAOP", rejeicao, chaveOcorrencia),
        Simples("TipoPagamento", {"CodigoBanco", "TipoOperacao", "TipoPagamento", "Descricao"},
                {"CodigoBanco", "TipoOperacao", "TipoPagamento"}),
        Simples("PARAMBANBOL", {"CodigoBanco", "DescricaoBanco", "DescricaoBol1"}, {"CodigoBanco"}, "DataAtual",
                "CodigoMatricula"),
    };
}

// One company-wide pass: for a given target all these steps are committed together or not at all,
// and a step sees the rows that the steps before it have just inserted.
PassagemCopia Uma(std::vector<PassoCopia> passos) { return {false, std::move(passos)}; }
// A pass of a single step, so several of these in one key are committed one by one. A failure in
// the third leaves the first two in place for that target.
PassagemCopia PorUnidade(PassoCopia passo) { return {true, {std::move(passo)}}; }

// One row per company: copied only into a target without one.
PassoCopia Parametro(const char* tabela, std::vector<const char*> colunas) {
    // The empty key leaves only the company in the duplicate test, plus the unit when the step is
    // wrapped in PorUnidade. Values that differ between source and target are therefore not
    // brought into line: the target's existing row wins.
    return Simples(tabela, std::move(colunas), {}, "DataAtual", "CodigoMatricula");
}

// Only for tables with a TipoEmpresa column, since the generated filter names it on the source
// row.
PassoCopia SoTipos(PassoCopia p) {
    p.soTiposPermitidos = true;
    return p;
}

// Builds the whole table of keys. A duplicate key may be shorter than what tells rows apart:
// AplicacaoCatDoc is tested by document alone, so a document with one category row in the target
// gets none of the source's, while a document without rows gets them all. INFOCOBCFT needs both
// the account and the wallet in the target, so a row with either code null is not copied.
// TIPONOTAF mixes both kinds of pass, so a target without units still gets the company-wide part.
std::vector<ChaveCopia> Monta() {
    const std::vector<const char*> bancoCodigo{"CodigoBanco", "Codigo"};
    const std::vector<const char*> codigoDda{"CodigoBanco", "Codigo", "Descricao"};
    const PassoCopia historicos = Simples("HISTORICO", {"Codigo", "Nome"}, {"Codigo"});
    PassoCopia historicosUsados = historicos;
    // Under DOCUMENTO only the histories that some document of the source names are copied; the
    // HISTORICO key takes them all. The trailing true makes the test look in the source company,
    // because this step runs before the Documento step and the target may not have those documents
    // yet.
    historicosUsados.exigidas = {{"Documento", Pares{{"Codigohist", "Codigo"}}, true}};
    const std::vector<const char*> categoria{"CodigoCategoria", "Observacao"};
    return {
        {"BANCO", "frmTabBan", "TABELA DE BANCOS E DEPENDENCIAS", {Uma(PassosBanco())}},
        {"FERIADO", "frmTabFer", "TABELA DE FERIADOS", {Uma({Simples("Feriado", {"Feriado", "Descricao"}, {"Feriado"})})}},
        {"LAYOUT",
         "frmTabLayEDI",
         "LAYOUT DE EDI BANCOS",
         {Uma({Simples("LayOut", Mais({"CodigoBanco", "CodigoServico"}, LinhaLeiaute),
                       {"CodigoBanco", "CodigoServico", "CodigoLinha", "Codigo"}, nullptr, nullptr, {BancoNoAlvo})})}},
        {"LAYOUTEX",
         "frmTabLayEXT",
         "LAYOUT DE IMPORTAÇÃO DE EXTRATO",
         {Uma({Simples("LayoutEx", Mais({"CodigoBanco"}, LinhaLeiaute), {"CodigoBanco", "CodigoLinha", "Codigo"},
                       nullptr, nullptr, {BancoNoAlvo})})}},
        {"LAYOUTDDA",
         "frmTabLayDDA",
         "LAYOUT DE IMPORTAÇÃO DE DDA",
         {Uma({Simples("LayoutDDA", Mais({"CodigoBanco"}, LinhaLeiaute), {"CodigoBanco", "CodigoLinha", "Codigo"},
                       nullptr, nullptr, {BancoNoAlvo})})}},
        {"LAYOUTNFS",
         "frmTabLayNF",
         "LAYOUT DE REMESSA DE NFS-e",
         {Uma({Simples("LayoutNFS",
                       {"CodigoLY", "CodigoServico", "CodigoLinha", "Codigo", "Nome", "Posicao", "TAMANHO", "NATUREZA",
                        "Tipo", "CONTEUDO"},
                       {"CodigoLY", "CodigoServico", "CodigoLinha", "Codigo"})})}},
        {"CARTEIRADDA",
         "frmTabCarDDA",
         "CARTEIRA PARA DDA",
         {Uma({Simples("CarteiraDDA", codigoDda, bancoCodigo, "DataAtual", "CodigoMatricula", {BancoNoAlvo})})}},
        {"CODMOVDDA",
         "frmTabMovDDA",
         "COD. DE MOVIMENTO PARA DDA",
         {Uma({Simples("CODMOVDDA", codigoDda, bancoCodigo, "DataAtual", "CodigoMatricula", {BancoNoAlvo})})}},
        {"CODSITDDA",
         "frmTabSitDDA",
         "COD. DE SITUAÇÃO PARA DDA",
         {Uma({Simples("CODSITDDA", codigoDda, bancoCodigo, "DataAtual", "CodigoMatricula", {BancoNoAlvo})})}},
        {"DOCUMENTO",
         "frmTabDoc",
         "TABELA DE DOCUMENTO",
         {Uma({historicosUsados,
               Simples("Documento",
                       {"Codigo", "Nome", "Sinal", "Aplicacao", "Codigohist", "Tipo", "Contabiliza", "IncideImp",
                        "SeqAutomatica", "Compensa", "CalculaSC"},
                       {"Codigo"}),
               Simples("AplicacaoCatDoc", {"CodigoDocumento", "CodigoAplicacao", "CodigoCategoria", "Observacao"},
                       {"CodigoDocumento"}, "DataAtual", "Matricula")})}},
        {"HISTORICO", "frmTabHis", "TABELA DE HISTÓRICO PADRÃO", {Uma({historicos})}},
        {"TEMPRESACATEGORIA",
         "frmTabPerTEmpCat",
         "TABELA DE PERMISSÃO PARA TIPO DE EMPRESA/CATEGORIA",
         {Uma({Simples("TEMPRESACategoria", Mais({"TipoEmpresa"}, categoria), {"TipoEmpresa", "CodigoCategoria"},
                       "DataAtual", "Matricula")})}},
        {"APLICACAOCATEGORIA",
         "frmTabPerAplCat",
         "TABELA DE PERMISSÃO PARA APLICAÇÃO/CATEGORIA",
         {Uma({Simples("AplicacaoCategoria", Mais({"CodigoAplicacao"}, categoria),
                       {"CodigoAplicacao", "CodigoCategoria"}, "DataAtual", "Matricula")})}},
        {"INFOCOBCFT",
         "frmDadCob",
         "INFORMAÇÕES DE COBRANÇA DE CLIENTES",
         {Uma({SoTipos(Simples("InfoCobCFT",
                               {"TipoEmpresa", "CodigoEmpresa", "CodigoBanco", "CodigoAgencia", "CodigoConta",
                                "CodigoCarteira", "PercentualJuros", "PercentualDescF", "PercentualDescC"},
                               {"TipoEmpresa", "CodigoEmpresa"}, "DataAtual", "CodigoMatricula",
                               {{"Conta",
                                 Pares{{"CodigoBanco", "CodigoBanco"},
                                       {"CodigoAgencia", "CodigoAgencia"},
                                       {"Codigo", "CodigoConta"}}},
                                {"Carteira", Pares{{"CodigoBanco", "CodigoBanco"}, {"Codigo", "CodigoCarteira"}}}}))})}},
        {"PARAMDIRFEMP",
         "frmTabEmpresaDirf",
         "INFORMAÇÕES PARA GERAÇÃO DA DIRF ",
         {Uma({SoTipos(Simples("PARAMDIRFEMP",
                               {"TipoEmpresa", "CodigoEmpresa", "CRIRRF", "CRINSS", "CRCSLL", "CRCOFINS", "CRPIS", "CRISS"},
                               {"TipoEmpresa", "CodigoEmpresa"}, "DataAtu", "CodigoMatricula"))})}},
        {"TIPONOTAF",
         "frmTabCrb",
         "PARÂMETROS PARA NFS ",
         {Uma({Parametro("PARAMCRB",
                         {"PREIMPRESSO", "LINHACORPO", "PERCISS", "PERCBCISS", "VENCIMENTO", "NUMCOLOBS", "OBSPADRAO",
                          "CodigoCNAE", "IMPOBSPADRAO", "IMPNROCONTRATO", "EnderecoT", "EnderecoP"}),
               Simples("TipoNotaF", {"CodigoDocumento", "CodigoFiscal", "TipoRPS", "Descricao"}, {"CodigoDocumento"},
                       nullptr, nullptr, {DocumentoNoAlvo})}),
          PorUnidade(Simples("ParamCRBObs",
                             {"Observacao1", "Observacao2", "Observacao3", "Observacao4", "Observacao5", "Observacao6"},
                             {})),
          PorUnidade(Simples("ParamEmailNFS", {"LocalAnexo", "SitioPref"}, {})),
          PorUnidade(Simples("ParamCRBXML", {"SEQLOTERPS", "LOCALXML", "VERSAO"}, {})),
          // The web-service key and token go as stored, which is how the invoice module reads them.
          PorUnidade(Parametro("ParamCRBAPI", {"Responsavel", "UrlPref", "ApiKey", "Token"}))}},
        {"PARAMCRBIMP",
         "frmTabCrbImp",
         "PARÂMETROS PARA CRITICA E CALCULO DE IMPOSTOS RETIDOS",
         {Uma({Parametro("PARAMCRBIMP",
                         {"ValorIRRF", "ValorINSS", "ValorCSLL", "ValorCOFINS", "ValorPIS", "ValorISS", "ValMaxIRRF",
                          "ValMaxINSS", "ValMaxCSLL", "ValMaxCOFINS", "ValMaxPIS", "ValMaxISS", "PeriodIRRF",
                          "PeriodINSS", "PeriodCSLL", "PeriodCOFINS", "PeriodPIS", "PeriodISS"})})}},
        {"PARAMCRBREC",
         "frmTabCrbRec",
         "PARÂMETROS PARA RECIBO DE COBRANÇA ",
         {Uma({Parametro("PARAMCRBREC", {"NUMCOLOBS", "OBSPADRAO", "IMPOBSPADRAO", "IMPNROCONTRATO"})})}},
        {"PARAMRECR",
         "frmTabParamRec",
         "PARÂMETROS DO CONTAS A RECEBER",
         {Uma({Parametro("PARAMRECR",
                         {"PermEmissaoFut", "PermVencNUtil", "CritDiasVenc", "PermBaixaFut", "CritDiasBaix"})})}},
        {"PARAMPAGIMP",
         "frmTabPagImp",
         "INFORMAÇÃO PADRÃO PARA GERAÇÃO DE COMPROMISSOS PARA PAGAMENTO DE IMPOSTOS",
         {PorUnidade(Simples("PARAMPAGIMP",
                             {"CodigoImposto", "TipoEmpresa", "CodigoEmpresa", "CodigoAplicacao", "CodigoCategoria"},
                             {"CodigoImposto"}, "DataAtual", "CodigoMatricula"))}},
        {"PARAMPAGP",
         "frmTabParamPag",
         "PARÂMETROS DO CONTAS A PAGAR",
         {Uma({Parametro("PARAMPAGP",
                         {"CRITINCLVENC", "CRITALTBAIXA", "CRITPERAPLCAT", "CRITPERTEMPCAT", "CRITDIASVENC",
                          "CRITVENCCONS", "VENCCONS", "CRITDATABAIXA", "DATABAIXA", "CritMatrAut"})})}},
        {"PARAMPAGPAUT",
         "frmTabParamPagAut",
         "BLOQUEIO DE STATUS DO CONTAS A PAGAR",
         {Uma({Parametro("PARAMPAGPAUT", {"CodigoSTATUS"})})}},
        {"PARAMGEC",
         "frmTabParamGec",
         "PARÂMETROS DE CONTRATOS/PROJETOS",
         {Uma({Parametro("PARAMGEC", {"PermVencNUtil", "DataCalcPos"})})}},
        {"TABELAIR",
         "frmTabTir",
         "TABELA DE IMPOSTOS SOBRE COMISSÃO",
         {Uma({Simples("TABELAIR", {"TipoComissao", "Faixa", "LimiteInferior", "LimiteSuperior", "Deducao", "Percentual"},
                       {"TipoComissao", "Faixa"})})}},
        {"TRANSCOMIS",
         "frmTabTrC",
         "TABELA DE DOCUMENTOS DE COMISSÕES",
         {Uma({Simples("TransComis", {"Codigo", "Nome", "Sinal", "Aplicacao", "BaseIR"}, {"Codigo"})})}},
    };
}

} // namespace

const std::vector<ChaveCopia>& ChavesCopia() {
    // Built on the first call and kept until the program ends, so the pointers that
    // ProcuraChaveCopia returns into it stay valid. C++ runs this initialisation once even when
    // several threads arrive together.
    static const std::vector<ChaveCopia> chaves = Monta();
    return chaves;
}

const ChaveCopia* ProcuraChaveCopia(const QString& chave) {
    // The loop must go over the shared vector by reference: the address returned has to be that of
    // the stored key, not of a local copy.
    for (const ChaveCopia& c : ChavesCopia())
        if (chave == QString::fromUtf8(c.chave)) return &c;
    return nullptr;
}

// The placeholders are positional, so each value must be appended in the order its question mark
// appears in the finished text: target, target unit, fixed values, date and user in the SELECT
// list; then source, source unit, party types, one company for each required row, and again target
// and target unit. A new condition has to push its value at the same point where it adds its text.
ComandoCopia MontaComandoCopia(const PassoCopia& passo, bool porUnidade, const ValoresCopia& v) {
    // Table and column names cannot be bound, so they are joined into the text. They come from the
    // literals above; whatever varies from run to run goes through the values instead.
    const QString tabela = QString::fromLatin1(passo.tabela), empresa = QString::fromLatin1(passo.colunaEmpresa);
    ComandoCopia c;
    // The two lists grow in step: entry n of origem supplies column n of destino. Adding to one
    // without the other would shift the columns after it or make the INSERT invalid.
    QStringList destino{empresa}, origem{"?"};
    c.valores.emplace_back(v.alvo);
    if (porUnidade) {
        destino << "CodigoUnidade";
        origem << "?";
        c.valores.emplace_back(v.unidadeAlvo);
    }
    for (const char* col : passo.colunas) {
        destino << QString::fromLatin1(col);
        origem << "O." + QString::fromLatin1(col);
    }
    for (const ValorFixo& f : passo.fixos) {
        destino << QString::fromLatin1(f.coluna);
        origem << "?";
        c.valores.push_back(f.valor);
    }
    // A null name means that the table has no such column, or that the step does not stamp it;
    // then neither a column nor a value is added.
    if (passo.colunaData) {
        destino << QString::fromLatin1(passo.colunaData);
        origem << "?";
        c.valores.emplace_back(v.data);
    }
    if (passo.colunaUsuario) {
        destino << QString::fromLatin1(passo.colunaUsuario);
        origem << "?";
        c.valores.emplace_back(v.usuario);
    }
    // A unit code is compared without its filling blanks, as every server stores it.
    const QString unidade = " AND RTRIM(%1.CodigoUnidade) = RTRIM(?)";
    // For FERIADO the finished text is INSERT INTO Feriado (CodigoEmp, Feriado, Descricao) SELECT
    // ?, O.Feriado, O.Descricao FROM Feriado O WHERE O.CodigoEmp = ? AND NOT EXISTS (SELECT 1 FROM
    // Feriado D WHERE D.CodigoEmp = ? AND D.Feriado = O.Feriado), bound with target, source,
    // target. O is the source row and D the possible duplicate in the target.
    QString sql = "INSERT INTO " + tabela + " (" + destino.join(", ") + ") SELECT " + origem.join(", ") + " FROM " +
                  tabela + " O WHERE O." + empresa + " = ?";
    c.valores.emplace_back(v.origem);
    if (porUnidade) {
        sql += unidade.arg("O");
        c.valores.emplace_back(v.unidadeOrigem);
    }
    if (passo.soTiposPermitidos) {
        // An empty IN () is not valid SQL, so a user without any permitted type gets a condition
        // that is false for each row: the statement runs and copies nothing.
        if (v.tipos.isEmpty()) sql += " AND 1 = 0";
        else {
            // One placeholder for each type: C, F and T give IN (?, ?, ?) and three values.
            sql += " AND O.TipoEmpresa IN (" + QStringList(v.tipos.size(), "?").join(", ") + ")";
            for (const QString& t : v.tipos) c.valores.emplace_back(t);
        }
    }
    int n = 0;
    for (const LinhaExigida& e : passo.exigidas) {
        // The counter gives each required row its own alias. In INFOCOBCFT the account is E1 and
        // the wallet E2.
        const QString a = QString("E%1").arg(++n);
        sql += " AND EXISTS (SELECT 1 FROM " + QString::fromLatin1(e.tabela) + " " + a + " WHERE " + a + ".CodigoEmp = ?";
        // The company column of the required table is always CodigoEmp, whatever colunaEmpresa the
        // copied table uses. Each pair then ties a column of that table to one of the source row.
        c.valores.emplace_back(e.naOrigem ? v.origem : v.alvo);
        for (const auto& [deles, nosso] : e.pares)
            sql += " AND " + a + "." + QString::fromLatin1(deles) + " = O." + QString::fromLatin1(nosso);
        sql += ")";
    }
    // This test is what makes a repeated run harmless: rows inserted before are found as D and
    // skipped. It must look at the target, company and unit alike, while the outer WHERE looks at
    // the source.
    sql += " AND NOT EXISTS (SELECT 1 FROM " + tabela + " D WHERE D." + empresa + " = ?";
    c.valores.emplace_back(v.alvo);
    if (porUnidade) {
        sql += unidade.arg("D");
        c.valores.emplace_back(v.unidadeAlvo);
    }
    // With an empty key the loop adds nothing, and any row of the target company, or of its unit,
    // blocks the copy.
    for (const char* col : passo.chave) sql += " AND D." + QString::fromLatin1(col) + " = O." + QString::fromLatin1(col);
    sql += ")";
    c.sql = sql;
    return c;
}

} // namespace zeko::registers
