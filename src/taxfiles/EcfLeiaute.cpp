#include "taxfiles/EcfLeiaute.h"

#include <algorithm>

namespace zeko::taxfiles {

namespace {

QStringList u(std::initializer_list<const char*> textos) {
    QStringList l;
    for (const char* t : textos) l << QString::fromUtf8(t);
    return l;
}

// Layout 9, from which the older layouts differ.
LeiauteEcf monta9() {
    LeiauteEcf l;
    l.numero = 9;
    l.versao = "0009";
    l.janela = "frmArqFSpdCF9";
    l.titulo = "Gerador de Arquivo Digital Sped-Contábil Fiscal - Layout 9 (em validação)";
    l.grupos = {
        {"OptTipoRel", "frmTipoRel", "Selecione a Forma de Tributação", "FormaTributacao", 1, false, 0, 0, 2, 2, {{1, "Lucro Real", "1"}, {2, "Lucro Real/Arbitrado", "2"}, {3, "Lucro Presumido/Real", "3"}, {4, "Lucro Presumido/Real/Arbitrado", "4"}, {5, "Lucro Presumido", "5"}, {6, "Lucro Arbitrado", "6"}, {7, "Lucro Presumido/Arbitrado", "7"}, {8, "Imune do IRPJ", "8", false}, {9, "Isenta do IRPJ", "9", false}}},
        {"OptTipoSit", "Frame2", "Indicador de Situação Especial", "SituacaoEspecial", 0, false, 0, 2, 2, 2, {{0, "0 - Normal", "0"}, {1, "1 - Extinção", "1"}, {2, "2 - Fusão", "2"}, {3, "3 - Incorporação/Incorporada", "3"}, {4, "4 - Incorporação/Incorporadora", "4"}, {5, "5 - Cisão Total", "5"}, {6, "6 - Cisão Parcial", "6"}, {7, "7 - Mudança de Qual. da PJ", "7"}, {8, "8 - Desenq. de Imune/Isenta", "8"}, {9, "9 - Incl. no Simples Nacional", "9"}}},
        {"OptTipoInicio", "Frame3", "Situação no Início do Período", "SituacaoInicio", 0, false, 1, 0, 4, 2, {{0, "0 - Regular (Início no primeiro dia do ano)", "0"}, {1, "1 - Abertura", "1"}, {2, "2 - Resul. de cisão/fusão ou remanescente de cisão, ou incorporação", "2"}, {3, "3 - Resultante de Mudança de Qualificação da Pessoa Jurídica", "3"}, {4, "4 - Início de obrigatoriedade da entrega no curso do ano calendário", "4"}}},
        {"OptTipoPJ", "Frame6", "Qualificação da Pessoa Jurídica", "QualificacaoPJ", 1, false, 2, 0, 4, 3, {{1, "PJ em Geral", "01"}, {2, "PJ Componente do Sistema Financeiro", "02"}, {3, "Sociedades Seguradoras, de Capitalização ou Entidade Aberta de Previdência Compl.", "03"}}},
        {"OptFinalidade", "Frame4", "Escrituração Retificadora", "IndFinalidade", 0, false, 3, 0, 1, 1, {{0, "Original", "N"}, {1, "Retificadora", "S"}, {2, "Original com mudança de forma de tributação", "F"}}},
        {"OptTipoEsc", "Frame9", "Tipo de Escrituração", "TipoEscrituracao", 0, true, 3, 1, 1, 1, {{0, "Contábil", "C"}, {1, "Livro Caixa/Outros", "L"}}},
        {"OptIndPerApur", "Frame5", "Apuração do IRPJ e da CSLL", "PeriodoApuracao", 0, false, 3, 2, 1, 1, {{0, "Anual", "A"}, {1, "Trimestral", "T"}}},
        {"OptTipoTribPer", "Frame7", "Forma de Tributação no Período", "TributacaoPeriodo", 0, false, 4, 0, 2, 5, {{0, "Não informado", "0"}, {1, "Real", "R"}, {2, "Presumido", "P"}, {3, "Arbitrado", "A"}, {4, "Real Estimativa", "E"}}},
        {"OptIndRegLucroP", "Frame12", "Regime para Lucro Presumido", "RegimeLucroPresumido", 0, true, 3, 3, 1, 1, {{0, "Caixa", "1"}, {1, "Competência", "2"}}},
        {"OptApurMensal", "Frame8", "Forma de Apuração da Estimativa Mensal", "ApuracaoEstimativa", 0, false, 4, 2, 1, 2, {{0, "Fora do Período", "0"}, {1, "Receita Bruta", "E"}, {2, "Balanço ou Balancete", "B"}, {3, "Sem Informação", ""}}},
        {"OptIndAliqCSLL", "Frame11", "Alíquota da CSLL", "AliquotaCsll", 1, false, 4, 3, 1, 3, {{1, "9%", "1"}, {2, "17%", "2"}, {3, "20%", "3"}}},
    };
    l.optantes = {{"ChkRefis", "Refis"}};
    l.marcas = {{"Chk205", "Participações em Consórcios de Empresas"},
                {"Chk206", "Operações com o Exterior"},
                {"Chk207", "Operações com Pessoa Vinc./Inter. Pessoa/País com Trib. Fav."},
                {"Chk208", "PJ Enquadrada nos artigos 48 ou 49 da IN RFB no 1.312/2012"},
                {"Chk209", "Participações no Exterior"},
                {"Chk2011", "Existência de Lucro da Exploração"},
                {"Chk2012", "Isenção e Redução do Imposto para Lucro Presumido"},
                {"Chk2013", "FINOR/FINAM"},
                {"Chk2015", "Participação Avaliada pelo Método de Equivalência Patrimonial"},
                {"Chk2017", "Recebimentos do Exterior ou de Não Residentes"},
                {"Chk2018", "Ativos no Exterior"},
                {"Chk2020", "Pagamentos ao Exterior ou a Não Residentes"},
                {"Chk2021", "Comércio Eletrônico e Tecnologia da Informação"},
                {"Chk2022", "Royalties Recebidos do Brasil e do Exterior"},
                {"Chk2023", "Royalties Pagos a Benef. do Brasil e do Exterior"},
                {"Chk2024", "Rend. de Serv., Juros e Divid. Recebidos do Brasil e do Exterior"},
                {"Chk2025", "Pag. a Título de Serv., Juros e Divid. a Benef. do Brasil/Exterior"},
                {"Chk2026", "Inovação Tecnológica e Desenvolvimento Tecnológico"},
                {"Chk2027", "Capacitação de Informática e Inclusão Digital"},
                {"Chk2028", "Habilitada no Regime Especial de Tributação", false},
                {"Chk2030", "Zonas de Processamento de Exportação"},
                {"Chk2031", "Áreas de Livre Comércio"},
                {"Chk2032", "Integrante de Grupo Multinacional"},
                {"Chk2033", "Usou recursos do DEREX"}};
    l.estoques = u({"0-Não informar ", "1-Custo Médio Ponderado", "2-PEPS (Primeiro que entra, primeiro que sai)",
                    "3-Arbitramento - art. 296, Inc. I e II, do RIR/99", "4-Custo Específico",
                    "5-Valor Realizável Líquido", "6-Inventário Periódico", "7-Outros", "8-Não há"});
    l.r0000 = {"=LECF", "Versao", "CNPJ", "Nome", "SituacaoInicio", "SituacaoEspecial", "", "", "Inicio", "Fim",
               "IndFinalidade", "ReciboRetifica", "=0", ""};
    l.r0010 = {"ReciboAnterior", "ChkRefis", "FormaTributacao", "PeriodoApuracao", "QualificacaoPJ",
               "TributacaoPeriodo*4", "ApuracaoEstimativa*12", "TipoEscrituracao", "", "", "", "RegimeLucroPresumido"};
    // Field 3, the number of joint ventures the company runs as their ostensive
    // partner: none, as 0000 field 14 declares it ("0").
    l.r0020 = {"AliquotaCsll", "=0", "=N", "Chk205", "Chk206", "Chk207", "Chk208", "Chk209", "=N",
               "Chk2011", "Chk2012", "Chk2013", "Chk2015", "Chk2017", "Chk2018", "Chk2020", "Chk2021",
               "Chk2022", "Chk2023", "Chk2024", "Chk2025", "Chk2026", "Chk2027", "=N", "=N",
               "Chk2030", "Chk2031", "Chk2032", "Chk2033"};
    l.r0930Contador = {"Nome", "Cpf", "Qualificacao", "Crc", "Email", "Telefone"};
    l.r0930Titular = {"Nome", "Cpf", "Qualificacao", "", "Email", "Telefone"};
    l.registros = QStringLiteral(
                      "0000 0001 0010 0020 0030 0035 0930 0990 "
                      "C001 C040 C050 C051 C053 C100 C150 C155 C157 C350 C355 C990 "
                      "E001 E010 E015 E020 E030 E155 E355 E990 "
                      "J001 J050 J051 J053 J100 J990 "
                      "K001 K030 K155 K156 K355 K356 K915 K935 K990 "
                      "L001 L030 L100 L200 L210 L300 L990 "
                      "M001 M010 M030 M300 M305 M310 M312 M315 M350 M355 M360 M362 M365 M410 M415 M500 M510 M990 "
                      "N001 N030 N500 N600 N610 N615 N620 N630 N650 N660 N670 N990 "
                      "P001 P030 P100 P130 P150 P200 P230 P300 P400 P500 P990 "
                      "Q001 Q100 Q990 "
                      "T001 T030 T120 T150 T170 T181 T990 "
                      "U001 U030 U100 U150 U180 U182 U990 "
                      "V001 V010 V020 V030 V990 "
                      "W001 W100 W200 W300 W990 "
                      "X001 X280 X291 X292 X300 X305 X310 X320 X325 X330 X340 X350 X351 X352 X353 X354 X355 X356 "
                      "X357 X390 X400 X410 X420 X430 X450 X460 X470 X480 X490 X500 X510 X990 "
                      "Y001 Y520 Y570 Y590 Y600 Y612 Y620 Y630 Y640 Y650 Y660 Y672 Y680 Y681 Y682 Y700 Y720 Y750 "
                      "Y800 Y990")
                      .split(' ');
    return l;
}

// An older layout from the next newer one: its number, version, window and caption.
LeiauteEcf maisAntigo(LeiauteEcf l, int numero, const char* versao, const char* janela, const char* titulo) {
    l.numero = numero;
    l.versao = versao;
    l.janela = janela;
    l.titulo = titulo;
    return l;
}

// A box the layout does not have.
void semMarca(LeiauteEcf& l, const char* nome) {
    l.marcas.erase(std::remove_if(l.marcas.begin(), l.marcas.end(),
                                  [nome](const MarcaEcf& m) { return QString(m.nome) == nome; }),
                   l.marcas.end());
}

// Layout 8: Chk2028 is ticked like the other boxes and fills 0020 field 25;
// no Y750 record.
LeiauteEcf monta8() {
    LeiauteEcf l = maisAntigo(monta9(), 8, "0008", "frmArqFSpdCF8", "Gerador de Arquivo Digital Sped-Contábil Fiscal - Layout 8");
    for (MarcaEcf& m : l.marcas) {
        if (QString(m.nome) == "Chk2013") m.legenda = "FINOR/FINAM/FUNRES";
        if (QString(m.nome) == "Chk2028") m.habilitada = true;
    }
    l.r0020[23] = "Chk2028"; // field 25
    l.registros.removeAll("Y750");
    return l;
}

// Layout 7: layout 8 under its own version.
LeiauteEcf monta7() {
    return maisAntigo(monta8(), 7, "0007", "frmArqFSpdCF7", "Gerador de Arquivo Digital Sped-Contábil Fiscal - Layout 7");
}

// The option of a group at that index taken out.
void semOpcao(LeiauteEcf& l, const char* grupo, int indice) {
    for (GrupoEcf& g : l.grupos)
        if (QString(g.nome) == grupo)
            g.opcoes.erase(std::remove_if(g.opcoes.begin(), g.opcoes.end(),
                                          [indice](const OpcaoEcf& o) { return o.indice == indice; }),
                           g.opcoes.end());
}

// A box placed after another one.
void marcaApos(std::vector<MarcaEcf>& marcas, const char* anterior, const MarcaEcf& nova) {
    auto it = std::find_if(marcas.begin(), marcas.end(), [anterior](const MarcaEcf& m) { return QString(m.nome) == anterior; });
    marcas.insert(it == marcas.end() ? it : it + 1, nova);
}

// A code placed after another one.
void codigoApos(QStringList& codigos, const char* anterior, const char* novo) {
    codigos.insert(codigos.indexOf(anterior) + 1, novo);
}

// Layout 6: the Paes option in 0010, three more boxes in 0020 (each box feeds
// the field its name ends in), no start situation 3 nor special situation 7,
// and its own record codes.
LeiauteEcf monta6() {
    LeiauteEcf l = maisAntigo(monta7(), 6, "0006", "frmArqFSpdCF6", "Gerador de Arquivo Digital Sped-Contábil Fiscal - Layout 6");
    semOpcao(l, "OptTipoInicio", 3);
    semOpcao(l, "OptTipoSit", 7);
    l.optantes.push_back({"ChkPaes", "Paes"});
    marcaApos(l.marcas, "Chk208", {"Chk2016", "Vendas a Emp. Comercial Export. com Fim Espec. de Export."});
    marcaApos(l.marcas, "Chk2024", {"Chk2014", "Doações a Campanhas Eleitorais"});
    marcaApos(l.marcas, "Chk2033", {"Chk2019", "PJ Comercial Exportadora"});
    l.r0010.insert(2, "ChkPaes");
    l.r0020 = {"AliquotaCsll", "=0", "=N"};
    for (int campo = 5; campo <= 33; ++campo)
        l.r0020 << (campo == 10 || campo == 29 ? QString("=N") : QString("Chk20%1").arg(campo));
    for (const char* c : {"X305", "X325"}) l.registros.removeAll(c);
    codigoApos(l.registros, "Y520", "Y540");
    codigoApos(l.registros, "Y540", "Y550");
    codigoApos(l.registros, "Y550", "Y560");
    codigoApos(l.registros, "Y570", "Y580");
    codigoApos(l.registros, "Y660", "Y671");
    codigoApos(l.registros, "Y682", "Y690");
    return l;
}

// Layout 3: no DEREX indicator (0020 ends at field 32), no "8-Não há" stock
// method, its own record codes.
LeiauteEcf monta3() {
    LeiauteEcf l = maisAntigo(monta6(), 3, "0003", "frmArqFSpdCF2", "Gerador de Arquivo Digital Sped-Contábil Fiscal - Layout 3");
    semMarca(l, "Chk2033");
    l.estoques.removeLast();
    l.r0020.removeLast();
    for (const char* c : {"K915", "K935", "M510", "Q001", "Q100", "Q990", "V001", "V010", "V020", "V030", "V990",
                          "W001", "W100", "W200", "W300", "W990", "X357"})
        l.registros.removeAll(c);
    codigoApos(l.registros, "P001", "P020");
    codigoApos(l.registros, "Y660", "Y665");
    codigoApos(l.registros, "Y700", "Y710");
    return l;
}

// A group taken out of the window: it neither sets a value nor is checked.
void semGrupo(LeiauteEcf& l, const char* grupo) {
    l.grupos.erase(std::remove_if(l.grupos.begin(), l.grupos.end(), [grupo](const GrupoEcf& g) { return QString(g.nome) == grupo; }),
                   l.grupos.end());
}

GrupoEcf& grupo(LeiauteEcf& l, const char* nome) {
    return *std::find_if(l.grupos.begin(), l.grupos.end(), [nome](const GrupoEcf& g) { return QString(g.nome) == nome; });
}

// An option put back in its group, in the order of the indices.
void comOpcao(LeiauteEcf& l, const char* nome, const OpcaoEcf& opcao) {
    std::vector<OpcaoEcf>& o = grupo(l, nome).opcoes;
    o.insert(std::find_if(o.begin(), o.end(), [&opcao](const OpcaoEcf& x) { return x.indice > opcao.indice; }), opcao);
}

// Layout 2: no revenue regime nor multinational-group box; the end of the RTT
// beside Paes and the FCONT differences where the regime stood, both closing
// 0010; the bookkeeping type for every taxation form; each period indicator
// written once; 0020 field 3 "N"; 0930 with the qualification's description.
LeiauteEcf monta2() {
    LeiauteEcf l = maisAntigo(monta3(), 2, "0002", "frmArqFSpdCF1", "Gerador de Arquivo Digital Sped-Contábil Fiscal - Layout 2");
    semGrupo(l, "OptIndRegLucroP");
    grupo(l, "OptTipoEsc").soPresumido = false;
    semMarca(l, "Chk2032");
    l.optantes.push_back({"ChkRTT", "Extinção do RTT"});
    l.soltas.push_back({{"ChkDifFCONT", "Existe diferenças entre a contabilidade societária e Fcont"}, "OptTipoTribPer", 5, 0, 4});
    l.r0010 = {"ReciboAnterior", "ChkRefis", "ChkPaes", "FormaTributacao", "PeriodoApuracao", "QualificacaoPJ",
               "TributacaoPeriodo", "ApuracaoEstimativa", "TipoEscrituracao", "", "", "", "ChkRTT", "ChkDifFCONT"};
    l.r0020[1] = "=N";
    l.r0020.removeLast();
    l.r0930Contador = {"Nome", "Cpf", "QualificacaoDescricao", "Qualificacao", "Crc", "Email", "Telefone"};
    l.r0930Titular = {"Nome", "Cpf", "QualificacaoDescricao", "Qualificacao", "", "Email", "Telefone"};
    return l;
}

// Layout 1: no CSLL-rate group, its place in 0020 field 2 taken by the 15%
// box; the "Transformação" options 3 and 7; record 0000 of 18 fields; its own
// record codes.
LeiauteEcf monta1() {
    LeiauteEcf l = maisAntigo(monta2(), 1, "0001", "frmArqFSpdCF", "Gerador de Arquivo Digital Sped-Contábil Fiscal - Layout 1");
    semGrupo(l, "OptIndAliqCSLL");
    comOpcao(l, "OptTipoInicio", {3, "3 - Resultante de Transformação", "3"});
    comOpcao(l, "OptTipoSit", {7, "7 - Transformação", "7"});
    l.marcas.insert(l.marcas.begin(), {"Chk202", "PJ Sujeita à Alíquota da CSLL de 15%"});
    l.r0000 = {"=LECF", "Versao", "CNPJ", "Nome", "SituacaoInicio", "SituacaoEspecial", "", "", "", "", "Inicio", "Fim",
               "IndFinalidade", "ReciboRetifica", "=0", "", ""};
    l.r0020[0] = "Chk202";
    for (const char* c : {"P020", "Y700", "Y710", "Y720"}) l.registros.removeAll(c);
    codigoApos(l.registros, "Y600", "Y611");
    return l;
}

} // namespace

bool FormaPresumido(int forma) { return forma == 3 || forma == 4 || forma == 5 || forma == 7; }

namespace {

// Every layout, the newest first.
const std::vector<LeiauteEcf>& todos() {
    static const std::vector<LeiauteEcf> t = {monta9(), monta8(), monta7(), monta6(), monta3(), monta2(), monta1()};
    return t;
}

} // namespace

const LeiauteEcf& LeiauteEcf9() { return todos()[0]; }
const LeiauteEcf& LeiauteEcf8() { return todos()[1]; }
const LeiauteEcf& LeiauteEcf7() { return todos()[2]; }
const LeiauteEcf& LeiauteEcf6() { return todos()[3]; }
const LeiauteEcf& LeiauteEcf3() { return todos()[4]; }
const LeiauteEcf& LeiauteEcf2() { return todos()[5]; }
const LeiauteEcf& LeiauteEcf1() { return todos()[6]; }

const std::vector<const LeiauteEcf*>& LeiautesEcf() {
    static const std::vector<const LeiauteEcf*> l = [] {
        std::vector<const LeiauteEcf*> r;
        for (const LeiauteEcf& x : todos()) r.push_back(&x);
        return r;
    }();
    return l;
}

const LeiauteEcf* LeiauteEcfDaJanela(const QString& janela) {
    for (const LeiauteEcf* l : LeiautesEcf())
        if (QString::fromUtf8(l->janela) == janela) return l;
    return nullptr;
}

} // namespace zeko::taxfiles
