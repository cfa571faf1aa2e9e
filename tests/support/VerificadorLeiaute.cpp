#include "VerificadorLeiaute.h"

#include "common/Formatacao.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace zeko::test {

VerificadorLeiaute::VerificadorLeiaute(const QString& arquivoTsv, const QString& leiaute) : leiaute_(leiaute) {
    QFile f(arquivoTsv);
    if (!f.open(QIODevice::ReadOnly)) {
        erro_ = QString("tabela de leiautes não encontrada: %1 (%2)").arg(arquivoTsv, f.errorString());
        return;
    }
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    QHash<QString, int> colunas;
    const QStringList cab = linhas.value(0).trimmed().split('\t');
    for (int i = 0; i < cab.size(); ++i) colunas[cab[i]] = i;
    auto col = [&](const QStringList& c, const char* nome) { return c.value(colunas.value(nome, -1)).trimmed(); };
    int ordem = 0;
    for (int i = 1; i < linhas.size(); ++i) {
        const QStringList c = linhas[i].split('\t');
        if (c.size() < cab.size() - 1 || col(c, "layout") != leiaute) continue;
        const QString codigo = col(c, "record");
        RegistroLeiaute& r = registros_[codigo];
        if (r.codigo.isEmpty()) {
            r.codigo = codigo;
            r.nivel = col(c, "level").toInt();
            r.ocorrencia = col(c, "occurrence");
            r.ordem = ordem++;
            if (!blocos_.contains(codigo.left(1))) blocos_ << codigo.left(1);
        }
        CampoLeiaute campo;
        campo.nome = col(c, "field_name");
        campo.numerico = col(c, "type") == "N";
        campo.tamanho = col(c, "size").toInt();
        campo.decimais = col(c, "decimals").toInt();
        campo.obrigatorio = col(c, "required") == "S";
        campo.exato = col(c, "size_kind") == "E";
        const QString validos = col(c, "valid_values");
        if (!validos.isEmpty()) campo.validos = validos.split(',');
        r.campos.push_back(campo);
    }
    if (registros_.isEmpty()) erro_ = QString("tabela de leiautes sem o leiaute %1: %2").arg(leiaute, arquivoTsv);
}

VerificadorLeiaute VerificadorLeiaute::Ecd(const QString& leiaute) {
    VerificadorLeiaute v(QStringLiteral(ZEKO_LEIAUTES_DIR) + "/ecd-layouts.tsv", leiaute);
    if (!v.carregado()) return v;
    // The table lends layout 9's finality list to the older layouts; up to layout 4
    // a substitute book carries its kind, 1 to 3.
    if (leiaute.toInt() >= 1 && leiaute.toInt() <= 4 && v.registros_.contains("0000"))
        for (CampoLeiaute& c : v.registros_["0000"].campos)
            if (c.nome == "IND_FIN_ESC") c.validos = QStringList{"0", "1", "2", "3"};
    v.regras_ = Regras::Ecd;
    return v;
}

VerificadorLeiaute VerificadorLeiaute::Fcont() {
    VerificadorLeiaute v(QStringLiteral(ZEKO_LEIAUTES_DIR) + "/fcont.tsv", "FCONT");
    v.regras_ = Regras::Fcont;
    return v;
}

VerificadorLeiaute VerificadorLeiaute::Ecf(const QString& leiaute) {
    const QString tsv = QStringLiteral(ZEKO_LEIAUTES_DIR) + "/ecf.tsv";
    VerificadorLeiaute v(tsv, "old");
    if (!v.carregado()) return v;
    // Layouts 7 to 9 share their records' fields; layouts 6 and 3 are the earlier table.
    if (leiaute == "9" || leiaute == "8" || leiaute == "7") {
        const VerificadorLeiaute novo(tsv, "12");
        if (!novo.carregado()) return novo;
        for (auto it = novo.registros_.constBegin(); it != novo.registros_.constEnd(); ++it) {
            RegistroLeiaute r = it.value();
            if (const RegistroLeiaute* velho = v.registro(it.key())) r.ordem = velho->ordem;
            v.registros_[it.key()] = r;
        }
        // Record 0020 of these layouts ends at the DEREX indicator.
        v.registros_["0020"].campos.resize(30);
    } else if (leiaute == "6") {
        // Layout 6's record 0020 adds the DEREX indicator after the earlier table's last field.
        CampoLeiaute derex = v.registros_["0020"].campos.back();
        derex.nome = "IND_DEREX";
        v.registros_["0020"].campos.push_back(derex);
    } else if (leiaute == "2" || leiaute == "1") {
        // Layouts 2 and 1 as their own descriptions give them against the earlier table.
        auto simNao = [](const char* nome) {
            CampoLeiaute c;
            c.nome = nome;
            c.tamanho = 1;
            c.obrigatorio = c.exato = true;
            c.validos = {"S", "N"};
            return c;
        };
        // 0010 ends with the end of the RTT and the FCONT differences, not the revenue regime.
        std::vector<CampoLeiaute>& r0010 = v.registros_["0010"].campos;
        r0010.back() = simNao("OPT_EXT_RTT");
        r0010.push_back(simNao("DIF_FCONT"));
        // 0020 has no multinational-group indicator; field 3 is a yes/no
        // indicator, and in layout 1 so is field 2 (the 15% CSLL rate).
        std::vector<CampoLeiaute>& r0020 = v.registros_["0020"].campos;
        r0020.pop_back();
        r0020[2] = simNao("IND_QTE_SCP");
        if (leiaute == "1") r0020[1] = simNao("IND_ALIQ_CSLL");
        // 0930 carries the qualification's description before its code.
        std::vector<CampoLeiaute>& r0930 = v.registros_["0930"].campos;
        r0930[3].nome = "COD_ASSIN";
        CampoLeiaute qualificacao;
        qualificacao.nome = "IDENT_QUALIF";
        qualificacao.obrigatorio = true;
        r0930.insert(r0930.begin() + 3, qualificacao);
        // Layout 1's 0000 has two more empty fields before the start date and one at its end.
        if (leiaute == "1") {
            std::vector<CampoLeiaute>& r0000 = v.registros_["0000"].campos;
            CampoLeiaute vazio;
            vazio.nome = "RESERVADO";
            r0000.insert(r0000.begin() + 9, 2, vazio);
            r0000.push_back(vazio);
        }
    }
    // Block 9 closes the file, though the earlier table lists it after block 0.
    for (RegistroLeiaute& r : v.registros_)
        if (r.codigo.startsWith('9')) r.ordem += 100000;
    // Levels the table leaves blank, as the manual gives them.
    for (auto& [codigo, nivel] : std::initializer_list<std::pair<const char*, int>>{{"0010", 2}, {"0020", 2}, {"0030", 2}, {"0930", 2}, {"L030", 2}, {"L200", 3}, {"L210", 3}, {"9900", 2}})
        if (v.registros_.contains(codigo)) v.registros_[codigo].nivel = nivel;
    v.blocos_ = {"0", "C", "E", "J", "K", "L", "M", "N", "P", "Q", "T", "U", "V", "W", "X", "Y", "9"};
    v.obrigatorios_ = {"0000", "0001", "0990", "9001", "9990", "9999"};
    return v;
}

const RegistroLeiaute* VerificadorLeiaute::registro(const QString& codigo) const {
    auto it = registros_.constFind(codigo);
    return it == registros_.constEnd() ? nullptr : &it.value();
}

namespace {

// A signer or an auditor is named by a CPF or a CNPJ (alphanumeric too) with its
// check digits; zeros name nobody.
bool DocumentoDePessoa(const QString& v) {
    static const QRegularExpression cpf("^\\d{11}$");
    if (cpf.match(v).hasMatch()) return v.count('0') != 11 && ValidaCPF(v);
    return v.count('0') != 14 && CnpjConfere(v);
}

QString faltaNoCampo(const CampoLeiaute& c, const QString& v) {
    if (v.isEmpty()) return c.obrigatorio ? "obrigatório e vazio" : QString();
    static const QStringList documentos{"IDENT_CPF", "IDENT_CPF_CNPJ", "IDENT_CPF_CNPJ_T", "NI_CPF_CNPJ"};
    if (documentos.contains(c.nome) && !DocumentoDePessoa(v)) return "CPF ou CNPJ inválido";
    if (!c.validos.isEmpty() && !c.validos.contains(v)) {
        // A field of one letter per period ("0000", "RRPA") takes its values letter by letter.
        bool porLetra = c.tamanho > 1;
        for (const QString& x : c.validos) porLetra = porLetra && x.size() == 1;
        for (QChar ch : v) porLetra = porLetra && c.validos.contains(QString(ch));
        if (!porLetra) return "valor fora da lista";
    }
    QString conta = v;
    if (c.numerico) {
        static const QRegularExpression numero("^-?\\d+(,\\d+)?$");
        if (!numero.match(v).hasMatch()) return "não numérico";
        const qsizetype virgula = v.indexOf(',');
        if (virgula >= 0 && v.size() - virgula - 1 > c.decimais) return "decimais demais";
        if (c.decimais == 0 && virgula >= 0) return "decimais num inteiro";
        conta = v;
        conta.remove('-');
        conta.remove(',');
    }
    if (c.tamanho > 0) {
        if (c.exato && conta.size() != c.tamanho && c.validos.isEmpty())
            return QString("tamanho %1, deve ser %2").arg(conta.size()).arg(c.tamanho);
        if (conta.size() > c.tamanho) return QString("tamanho %1, máximo %2").arg(conta.size()).arg(c.tamanho);
    }
    return {};
}

int maximoOcorrencias(const QString& o) {
    if (o == "1" || o == "0:1") return 1;
    if (o.endsWith(":12")) return 12;
    return 0;
}

struct Nivel {
    int nivel;
    int ordem;
    QString codigo;
    QHash<QString, int> filhos;
};

} // namespace

QStringList VerificadorLeiaute::verifica(const QByteArray& arquivo) const {
    QStringList faltas;
    if (!carregado()) return {erro_};
    if (!arquivo.endsWith("\r\n")) faltas << "o arquivo não termina em CR LF";
    QList<QByteArray> brutas = arquivo.split('\n');
    if (!brutas.isEmpty() && brutas.back().isEmpty()) brutas.removeLast();

    QHash<QString, int> porCodigo;
    QHash<QChar, int> porBloco;
    QHash<QString, int> listados;  // 9900
    QHash<QString, int> contagens; // x990, 9990, 9999, I030, J900: line -> count
    QStringList ordemBlocos;
    std::vector<Nivel> pilha{{-1, -1, QString(), {}}};
    const int total = int(brutas.size());
    int colunasRazao = 0;
    std::vector<Lida> lidas;
    for (int n = 0; n < total; ++n) {
        QByteArray b = brutas[n];
        const QString onde = QString("linha %1").arg(n + 1);
        if (!b.endsWith('\r')) faltas << onde + ": sem CR LF";
        else b.chop(1);
        for (char ch : b)
            if (uchar(ch) < 0x20) faltas << onde + ": caractere de controle";
        const QString linha = QString::fromLatin1(b);
        if (!linha.startsWith('|') || !linha.endsWith('|') || linha.size() < 6) {
            faltas << onde + ": não começa e termina em |";
            continue;
        }
        QStringList campos = linha.mid(1, linha.size() - 2).split('|');
        const QString codigo = campos.value(0);
        const QString ondeReg = QString("linha %1 (%2)").arg(n + 1).arg(codigo);
        const RegistroLeiaute* r = registro(codigo);
        if (!r) {
            faltas << ondeReg + ": registro desconhecido";
            continue;
        }
        ++porCodigo[codigo];
        ++porBloco[codigo.at(0)];
        lidas.push_back({n + 1, campos});
        if (ordemBlocos.isEmpty() || ordemBlocos.back() != codigo.left(1)) ordemBlocos << codigo.left(1);

        if (codigo == "I510") ++colunasRazao;
        // The ledger lines carry one field per column their file declares.
        const bool livre = r->campos.size() == 2 && r->campos[1].nome.startsWith("RZ_CONT");
        if (livre) {
            if (campos.size() != colunasRazao + 1)
                faltas << ondeReg + QString(": %1 colunas, o arquivo declara %2").arg(campos.size() - 1).arg(colunasRazao);
        } else if (campos.size() != qsizetype(r->campos.size()))
            faltas << ondeReg + QString(": %1 campos, o registro tem %2").arg(campos.size()).arg(r->campos.size());
        for (size_t i = 1; !livre && i < r->campos.size() && qsizetype(i) < campos.size(); ++i) {
            const QString falta = faltaNoCampo(r->campos[i], campos[qsizetype(i)]);
            if (!falta.isEmpty())
                faltas << ondeReg + QString(": %1 \"%2\": %3").arg(r->campos[i].nome, campos[qsizetype(i)], falta);
        }

        // Hierarchy: a record sits under the nearest record one level up; its
        // siblings come in the table's order.
        int ordemIrmao = -1;
        while (pilha.back().nivel >= r->nivel) {
            if (pilha.back().nivel == r->nivel) ordemIrmao = pilha.back().ordem;
            pilha.pop_back();
        }
        if (r->nivel >= 2 && pilha.back().nivel != r->nivel - 1)
            faltas << ondeReg + ": fora da hierarquia (sem registro pai)";
        if (ordemIrmao > r->ordem) faltas << ondeReg + ": fora de ordem";
        const int vezes = ++pilha.back().filhos[codigo];
        const int maximo = maximoOcorrencias(r->ocorrencia);
        if (maximo > 0 && vezes == maximo + 1)
            faltas << ondeReg + QString(": mais de %1 ocorrência(s)").arg(maximo);
        pilha.push_back({r->nivel, r->ordem, codigo, {}});

        if (codigo == "9900") {
            if (listados.contains(campos.value(1))) faltas << ondeReg + ": código listado duas vezes";
            listados[campos.value(1)] = campos.value(2).toInt();
        } else if (codigo.endsWith("990") || codigo == "9999") {
            contagens[codigo] = campos.value(1).toInt();
            const int esperado = codigo == "9999" ? n + 1 : codigo == "9990" ? -1
                                                                             : porBloco[codigo.at(0)];
            if (esperado >= 0 && campos.value(1).toInt() != esperado)
                faltas << ondeReg + QString(": conta %1 linhas, são %2").arg(campos.value(1)).arg(esperado);
            if (codigo == "9999" && n + 1 != total) faltas << ondeReg + ": linhas depois do 9999";
        } else if (codigo == "I030" || codigo == "J900") {
            contagens[codigo] = campos.value(codigo == "I030" ? 4 : 5).toInt();
        }
    }

    // Blocks in the table's order, each opened by x001 and closed by x990 where
    // the layout has them (a layout without 0001 has a block 0 of one line).
    int anterior = -1;
    for (const QString& bl : ordemBlocos) {
        const int i = int(blocos_.indexOf(bl));
        if (i <= anterior) faltas << QString("bloco %1 fora de ordem ou repetido").arg(bl);
        anterior = i;
        const QString abre = bl == "0" ? "0001" : bl + "001";
        if (registro(abre) && !porCodigo.contains(abre)) faltas << QString("bloco %1 sem %2").arg(bl, abre);
        if (registro(bl + "990") && !porCodigo.contains(bl + "990")) faltas << QString("bloco %1 sem %2990").arg(bl, bl);
    }
    const QStringList obrigatorios = !obrigatorios_.isEmpty() ? obrigatorios_
                                                              : QStringList{"0000", "0001", "0990", "I001", "I990", "J001", "J990", "9001", "9990", "9999"};
    for (const QString& obrigatorio : obrigatorios)
        if (registro(obrigatorio) && !porCodigo.contains(obrigatorio))
            faltas << QString("falta o registro %1").arg(obrigatorio);
    if (contagens.contains("9990") && contagens["9990"] != porBloco['9'])
        faltas << QString("9990 conta %1 linhas, são %2").arg(contagens["9990"]).arg(porBloco['9']);

    // Block 9 lists every code present, once, with its count, and none absent.
    for (auto it = porCodigo.constBegin(); it != porCodigo.constEnd(); ++it)
        if (!listados.contains(it.key())) faltas << QString("9900 não lista %1").arg(it.key());
    for (auto it = listados.constBegin(); it != listados.constEnd(); ++it)
        if (it.value() != porCodigo.value(it.key()))
            faltas << QString("9900 de %1 diz %2, são %3").arg(it.key()).arg(it.value()).arg(porCodigo.value(it.key()));

    for (const char* cabeca : {"I030", "J900"})
        if (contagens.contains(cabeca) && contagens[cabeca] != total)
            faltas << QString("%1 diz %2 linhas, o arquivo tem %3").arg(cabeca).arg(contagens[cabeca]).arg(total);
    if (regras_ != Regras::Nenhuma) regrasDosLivros(lidas, faltas);
    return faltas;
}

QString VerificadorLeiaute::valor(const Lida& l, const QString& nome) const {
    const RegistroLeiaute* r = registro(l.campos.value(0));
    if (!r) return {};
    for (size_t i = 1; i < r->campos.size(); ++i)
        if (r->campos[i].nome == nome) return l.campos.value(qsizetype(i));
    return {};
}

void VerificadorLeiaute::regrasDosLivros(const std::vector<Lida>& lidas, QStringList& faltas) const {
    QHash<QString, std::vector<const Lida*>> por;
    for (const Lida& l : lidas) por[l.campos.value(0)].push_back(&l);
    auto tem = [&](const char* codigo) { return por.contains(codigo); };
    auto tem2 = [&](const QString& codigo) { return por.contains(codigo); };
    auto campoExiste = [&](const char* codigo, const char* nome) {
        const RegistroLeiaute* r = registro(codigo);
        if (!r) return false;
        for (const CampoLeiaute& c : r->campos)
            if (c.nome == nome) return true;
        return false;
    };

    // Every account the figures name is in the chart.
    QSet<QString> contas;
    for (const Lida* l : por.value("I050")) contas << valor(*l, "COD_CTA");
    for (const char* codigo : {"I155", "I250", "I310", "I355"})
        for (const Lida* l : por.value(codigo))
            if (!contas.contains(valor(*l, "COD_CTA")))
                faltas << QString("linha %1 (%2): conta \"%3\" sem I050").arg(l->linha).arg(codigo, valor(*l, "COD_CTA"));

    if (regras_ == Regras::Fcont) {
        // Block M: the transition bookkeeping's identification once, the period's profit.
        if (por.value("M020").size() != 1)
            faltas << QString("M020 deve ocorrer uma vez, são %1").arg(por.value("M020").size());
        if (!tem("M030")) faltas << "falta o registro M030";
        return;
    }

    // The records each book kind carries (the manual's table of records).
    const QString livro = por.contains("I010") ? valor(*por.value("I010").front(), "IND_ESC") : QString();
    struct Presenca {
        const char* registro;
        const char* livros;    // the kinds that may carry it
        const char* exigidoEm; // the kinds that must
    };
    const Presenca presencas[] = {
        {"C001", "GRB", "GRB"},
        {"C990", "GRB", "GRB"},
        {"I012", "RABZ", ""},
        {"I015", "RABZ", ""},
        {"I200", "GRA", ""},
        {"I250", "GRA", ""},
        {"I300", "B", ""},
        {"I310", "B", ""},
        {"I350", "GRB", ""},
        {"I355", "GRB", ""},
        {"I500", "Z", "Z"},
        {"I510", "Z", "Z"},
        {"I550", "Z", ""},
        {"I555", "Z", ""},
        {"J005", "GRB", ""},
        {"J100", "GRB", ""},
        {"J150", "GRB", ""},
    };
    if (!livro.isEmpty())
        for (const Presenca& p : presencas) {
            if (!registro(p.registro)) continue;
            if (tem(p.registro) && !QString(p.livros).contains(livro))
                faltas << QString("livro %1 não leva o registro %2").arg(livro, p.registro);
            if (!tem(p.registro) && QString(p.exigidoEm).contains(livro))
                faltas << QString("livro %1 sem o registro %2").arg(livro, p.registro);
        }
    // The fiscal year's end: the closing entries bring the result before the
    // closing and the statements, which come together.
    bool lancamentoEncerramento = false;
    for (const Lida* l : por.value("I200")) lancamentoEncerramento = lancamentoEncerramento || valor(*l, "IND_LCTO") == "E";
    if (lancamentoEncerramento && QString("GR").contains(livro) && !tem("I350"))
        faltas << "lançamentos de encerramento sem I350";
    if (tem("I350"))
        for (const char* r : {"I355", "J005", "J100", "J150"})
            if (registro(r) && !tem2(r)) faltas << QString("I350 sem o registro %1 do fim do exercício").arg(r);

    // The income statement has one line of level 1 in layouts 7 to 9
    // (REGRA_OCO_UNICA_NIVEL_1).
    if (tem("J150") && leiaute_.toInt() >= 7) {
        int raizes = 0;
        for (const Lida* l : por.value("J150")) raizes += valor(*l, "NIVEL_AGL") == "1";
        if (raizes != 1) faltas << QString("J150 com NIVEL_AGL = 1: %1, deve ser exatamente um").arg(raizes);
    }

    // Signers: exactly one legal responsible where J930 has the mark.
    if (campoExiste("J930", "IND_RESP_LEGAL")) {
        int responsaveis = 0;
        for (const Lida* l : por.value("J930")) responsaveis += valor(*l, "IND_RESP_LEGAL") == "S";
        if (responsaveis != 1) faltas << QString("J930 com IND_RESP_LEGAL = S: %1, deve ser exatamente um").arg(responsaveis);
    }
    // The accountant (900) signs with the CRC and its state, an e-mail and a
    // telephone where J930 has the fields.
    for (const char* campo : {"IND_CRC", "UF_CRC", "EMAIL", "FONE"})
        if (campoExiste("J930", campo))
            for (const Lida* l : por.value("J930"))
                if (valor(*l, "COD_ASSIN") == "900" && valor(*l, campo).isEmpty())
                    faltas << QString("linha %1 (J930): contador (900) sem %2").arg(l->linha).arg(campo);

    const Lida* abertura = por.contains("0000") ? por.value("0000").front() : nullptr;
    // A substitute book carries its verification term and its signers.
    if (abertura && valor(*abertura, "IND_FIN_ESC") == "1") {
        if (registro("J801") && por.value("J801").size() != 1) faltas << "livro substituto sem um J801";
        if (registro("J932") && !tem("J932")) faltas << "livro substituto sem J932";
    }
    // A decentralised book names its other establishments, never the 0000's own CNPJ.
    if (abertura) {
        if (valor(*abertura, "IND_CENTRALIZADA") == "1" && !tem("0020")) faltas << "escrituração descentralizada sem 0020";
        for (const Lida* l : por.value("0020"))
            if (valor(*l, "CNPJ") == valor(*abertura, "CNPJ"))
                faltas << QString("linha %1 (0020): CNPJ do próprio 0000").arg(l->linha);
    }
    // The ledger's columns are no wider than their declarations.
    std::vector<int> tamanhos;
    for (const Lida* l : por.value("I510")) tamanhos.push_back(valor(*l, "TAM_CAMPO").toInt());
    for (const char* codigo : {"I550", "I555"})
        for (const Lida* l : por.value(codigo))
            for (size_t i = 0; i < tamanhos.size() && qsizetype(i + 1) < l->campos.size(); ++i)
                if (l->campos[qsizetype(i + 1)].size() > tamanhos[i])
                    faltas << QString("linha %1 (%2): coluna %3 com %4 posições, declarada com %5")
                                  .arg(l->linha)
                                  .arg(codigo)
                                  .arg(i + 1)
                                  .arg(l->campos[qsizetype(i + 1)].size())
                                  .arg(tamanhos[i]);
}

QStringList VerificaArquivoEcf(const QString& caminho, const QString& leiaute) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {"arquivo não encontrado: " + caminho};
    return VerificadorLeiaute::Ecf(leiaute).verifica(f.readAll());
}

QStringList VerificaArquivoEcd(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {"arquivo não encontrado: " + caminho};
    return VerificadorLeiaute::Ecd().verifica(f.readAll());
}

} // namespace zeko::test
