#include "taxfiles/VerificadorLeiaute.h"

#include "common/Formatacao.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <array>

namespace zeko::taxfiles {

int RegistroLeiaute::indice(const QString& nome) const {
    for (size_t i = 1; i < campos.size(); ++i)
        if (campos[i].nome == nome) return int(i);
    return -1;
}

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
    indexa();
}

VerificadorLeiaute VerificadorLeiaute::Ecd(const QString& leiaute) {
    VerificadorLeiaute v(":/leiautes/ecd-layouts.tsv", leiaute);
    if (!v.carregado()) return v;
    // The table lends layout 9's finality list to the older layouts; up to layout 4
    // a substitute book carries its kind, 1 to 3.
    if (leiaute.toInt() >= 1 && leiaute.toInt() <= 4 && v.registros_.contains("0000"))
        for (CampoLeiaute& c : v.registros_["0000"].campos)
            if (c.nome == "IND_FIN_ESC") c.validos = QStringList{"0", "1", "2", "3"};
    v.regras_ = Regras::Ecd;
    v.indexa();
    return v;
}

VerificadorLeiaute VerificadorLeiaute::Fcont() {
    VerificadorLeiaute v(":/leiautes/fcont.tsv", "FCONT");
    v.regras_ = Regras::Fcont;
    return v;
}

VerificadorLeiaute VerificadorLeiaute::Ecf(const QString& leiaute) {
    const QString tsv = ":/leiautes/ecf.tsv";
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
    v.indexa();
    return v;
}

namespace {

// The records the rules single out.
enum Papel {
    Outro,
    P0000,
    I050,
    I150,
    I155,
    I200,
    I250,
    I300,
    I310,
    I350,
    I355,
    I510,
    I550,
    Lista9900,
    Fecho990,
    Fecho9990,
    Fecho9999,
    Cabeca, // I030, J900: the file's line count
};

int PapelDe(const QString& c) {
    static const QHash<QString, int> papeis{{"0000", P0000}, {"I050", I050}, {"I150", I150}, {"I155", I155}, {"I200", I200}, {"I250", I250}, {"I300", I300}, {"I310", I310}, {"I350", I350}, {"I355", I355}, {"I510", I510}, {"I550", I550}, {"I555", I550}, {"9900", Lista9900}, {"9990", Fecho9990}, {"9999", Fecho9999}, {"I030", Cabeca}, {"J900", Cabeca}};
    if (const auto it = papeis.constFind(c); it != papeis.constEnd()) return it.value();
    return c.endsWith("990") ? Fecho990 : Outro;
}

// The records the rules across records read after the file's end: few in any book.
const QStringList& Guardados() {
    static const QStringList s{"0000", "0020", "I010", "I030", "I350", "J005", "J150", "J930"};
    return s;
}

int maximoOcorrencias(const QString& o) {
    if (o == "1" || o == "0:1") return 1;
    if (o.endsWith(":12")) return 12;
    return 0;
}

} // namespace

void VerificadorLeiaute::indexa() {
    static const QStringList documentos{"IDENT_CPF", "IDENT_CPF_CNPJ", "IDENT_CPF_CNPJ_T", "NI_CPF_CNPJ"};
    porBytes_.clear();
    for (RegistroLeiaute& r : registros_) {
        r.maximo = maximoOcorrencias(r.ocorrencia);
        r.livre = r.campos.size() == 2 && r.campos[1].nome.startsWith("RZ_CONT");
        r.papel = PapelDe(r.codigo);
        r.guardado = Guardados().contains(r.codigo);
        for (CampoLeiaute& c : r.campos) {
            c.documento = documentos.contains(c.nome);
            c.validosBytes.clear();
            for (const QString& x : c.validos) c.validosBytes.push_back(x.toLatin1());
        }
    }
    for (auto it = registros_.cbegin(); it != registros_.cend(); ++it) porBytes_.insert(it.key().toLatin1(), &it.value());
}

const RegistroLeiaute* VerificadorLeiaute::registro(const QString& codigo) const {
    auto it = registros_.constFind(codigo);
    return it == registros_.constEnd() ? nullptr : &it.value();
}

QStringList VerificadorLeiaute::verifica(const QByteArray& arquivo) const {
    ConferenciaLeiaute c(*this);
    c.acrescenta(arquivo);
    return c.conclui();
}

namespace {

// A signer or an auditor is named by a CPF or a CNPJ (alphanumeric too) with its
// check digits; zeros name nobody.
bool DocumentoDePessoa(const QString& v) {
    static const QRegularExpression cpf("^\\d{11}$");
    if (cpf.match(v).hasMatch()) return v.count('0') != 11 && ValidaCPF(v);
    return v.count('0') != 14 && CnpjConfere(v);
}

bool ehDigito(char c) { return c >= '0' && c <= '9'; }

bool contem(const std::vector<QByteArray>& lista, QByteArrayView v) {
    for (const QByteArray& x : lista)
        if (QByteArrayView(x) == v) return true;
    return false;
}

QString faltaNoCampo(const CampoLeiaute& c, QByteArrayView v) {
    if (v.isEmpty()) return c.obrigatorio ? "obrigatório e vazio" : QString();
    if (c.documento && !DocumentoDePessoa(QString::fromLatin1(v))) return "CPF ou CNPJ inválido";
    if (!c.validosBytes.empty() && !contem(c.validosBytes, v)) {
        // A field of one letter per period ("0000", "RRPA") takes its values letter by letter.
        bool porLetra = c.tamanho > 1;
        for (const QByteArray& x : c.validosBytes) porLetra = porLetra && x.size() == 1;
        for (const char ch : v) porLetra = porLetra && contem(c.validosBytes, QByteArrayView(&ch, 1));
        if (!porLetra) return "valor fora da lista";
    }
    qsizetype tamanho = v.size();
    if (c.numerico) {
        // -?digits(,digits)?
        qsizetype i = v.front() == '-' ? 1 : 0, digitos = 0, virgula = -1;
        for (; i < v.size(); ++i) {
            if (ehDigito(v[i])) ++digitos;
            else if (v[i] == ',' && virgula < 0 && digitos > 0) virgula = i;
            else return "não numérico";
        }
        if (digitos == 0 || virgula == v.size() - 1) return "não numérico";
        if (virgula >= 0 && v.size() - virgula - 1 > c.decimais) return "decimais demais";
        if (c.decimais == 0 && virgula >= 0) return "decimais num inteiro";
        tamanho = digitos;
    }
    if (c.tamanho > 0) {
        if (c.exato && tamanho != c.tamanho && c.validos.isEmpty())
            return QString("tamanho %1, deve ser %2").arg(tamanho).arg(c.tamanho);
        if (tamanho > c.tamanho) return QString("tamanho %1, máximo %2").arg(tamanho).arg(c.tamanho);
    }
    return {};
}

struct Nivel {
    int nivel;
    int ordem;
    QHash<const RegistroLeiaute*, int> filhos;
};

struct Lida {
    int linha;
    QStringList campos; // the code first
};

// A ddmmyyyy date read by hand: the entries carry one each.
QDate Data(QByteArrayView t) {
    if (t.size() != 8) return {};
    int v[8];
    for (int i = 0; i < 8; ++i) {
        if (!ehDigito(t[i])) return {};
        v[i] = t[i] - '0';
    }
    return QDate(v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7], v[2] * 10 + v[3], v[0] * 10 + v[1]);
}
QDate Data(const QString& t) { return Data(QByteArrayView(t.toLatin1())); }
QString Dma(const QDate& d) { return d.toString("dd/MM/yyyy"); }

bool Zero(QByteArrayView v) {
    for (const char c : v)
        if (c != '0' && c != ',' && c != '-') return false;
    return true;
}

} // namespace

struct ConferenciaLeiaute::Estado {
    explicit Estado(const VerificadorLeiaute& v) : v(v) {}
    const VerificadorLeiaute& v;
    QByteArray resto;
    bool vazio = true;
    int n = 0;
    QStringList faltas;
    QHash<const RegistroLeiaute*, int> porCodigo;
    std::array<int, 256> porBloco{};
    QHash<QString, int> listados;  // 9900
    QHash<QString, int> contagens; // x990, 9990, 9999, I030, J900
    QString ordemBlocos;
    std::vector<Nivel> pilha{{-1, -1, {}}};
    int colunasRazao = 0;
    std::vector<QByteArrayView> campos;
    QHash<QString, std::vector<Lida>> guardadas;
    // What the rules across records gather as the lines go by.
    QSet<QByteArray> contas, resultado;
    bool lancamentoEncerramento = false;
    std::vector<int> tamanhos; // of the ledger's declared columns
    QDate inicio, fim;
    bool primeiroI150 = true;
    QByteArray fimI150;
    struct Resultado {
        int linha;
        QString conta, saldo;
        int quantas = 0;
    };
    QHash<QByteArray, Resultado> resultadoNoFim; // I150 end -> result accounts not at zero

    void falta(const QString& onde, const QString& t) { faltas << onde + ": " + t; }
    void linha(QByteArrayView b, bool comLf);
    void regrasDaLinha(const RegistroLeiaute& r);
    void fim_();
    void regrasDosLivros();
    // Field positions by record and name (a literal), found once.
    QHash<std::pair<const void*, const void*>, int> indices;
    int indice(const RegistroLeiaute& r, const char* nome) {
        const auto chave = std::pair<const void*, const void*>(&r, nome);
        auto it = indices.constFind(chave);
        if (it == indices.constEnd()) it = indices.insert(chave, r.indice(QString::fromLatin1(nome)));
        return it.value();
    }
    QByteArrayView campo(const RegistroLeiaute& r, const char* nome) {
        const int i = indice(r, nome);
        return i > 0 && i < qsizetype(campos.size()) ? campos[size_t(i)] : QByteArrayView();
    }
    QString valor(const Lida& l, const char* nome) const {
        const RegistroLeiaute* r = v.registro(l.campos.value(0));
        return r ? l.campos.value(r->indice(QString::fromLatin1(nome))) : QString();
    }
    int quantos(const char* codigo) const {
        const RegistroLeiaute* r = v.registro(codigo);
        return r ? porCodigo.value(r) : 0;
    }
};

ConferenciaLeiaute::ConferenciaLeiaute(const VerificadorLeiaute& verificador) : e_(std::make_unique<Estado>(verificador)) {}
ConferenciaLeiaute::~ConferenciaLeiaute() = default;

void ConferenciaLeiaute::acrescenta(QByteArrayView bytes) {
    if (bytes.isEmpty()) return;
    e_->vazio = false;
    if (!e_->resto.isEmpty()) {
        const qsizetype lf = bytes.indexOf('\n');
        if (lf < 0) {
            e_->resto += bytes;
            return;
        }
        e_->resto += bytes.first(lf);
        const QByteArray l = std::move(e_->resto);
        e_->resto.clear();
        e_->linha(l, true);
        bytes = bytes.sliced(lf + 1);
    }
    for (qsizetype lf; (lf = bytes.indexOf('\n')) >= 0; bytes = bytes.sliced(lf + 1)) e_->linha(bytes.first(lf), true);
    e_->resto = bytes.toByteArray();
}

QStringList ConferenciaLeiaute::conclui() {
    if (!e_->v.carregado()) return {e_->v.erro()};
    if (e_->vazio || !e_->resto.isEmpty()) e_->faltas.prepend("o arquivo não termina em CR LF");
    if (!e_->resto.isEmpty()) e_->linha(e_->resto, false);
    e_->fim_();
    return e_->faltas;
}

void ConferenciaLeiaute::Estado::linha(QByteArrayView b, bool comLf) {
    (void)comLf;
    ++n;
    if (!v.carregado()) return;
    const auto onde = [this] { return QString("linha %1").arg(n); };
    if (!b.endsWith('\r')) falta(onde(), "sem CR LF");
    else b.chop(1);
    bool controle = false, c1 = false;
    for (const char ch : b) {
        const auto u = static_cast<unsigned char>(ch);
        controle = controle || u < 0x20 || u == 0x7F;
        c1 = c1 || (u >= 0x80 && u <= 0x9F);
    }
    if (controle) falta(onde(), "caractere de controle (CARACTERE_CONTROLE)");
    if (c1) falta(onde(), "caractere fora dos imprimíveis do ISO 8859-1 (CONJUNTO_CARACTERES)");
    if (b.size() < 6 || !b.startsWith('|') || !b.endsWith('|')) {
        falta(onde(), "não começa e termina em |");
        return;
    }
    campos.clear();
    QByteArrayView resto = b.sliced(1, b.size() - 2);
    for (qsizetype bar; (bar = resto.indexOf('|')) >= 0; resto = resto.sliced(bar + 1)) campos.push_back(resto.first(bar));
    campos.push_back(resto);
    const QByteArrayView codigo = campos[0];
    const RegistroLeiaute* r = v.porBytes_.value(QByteArray::fromRawData(codigo.data(), codigo.size()), nullptr);
    if (!r) {
        falta(QString("linha %1 (%2)").arg(n).arg(QString::fromLatin1(codigo)), "registro desconhecido");
        return;
    }
    const auto ondeReg = [this, r] { return QString("linha %1 (%2)").arg(n).arg(r->codigo); };
    ++porCodigo[r];
    const char bloco = codigo.front();
    ++porBloco[static_cast<unsigned char>(bloco)];
    if (ordemBlocos.isEmpty() || ordemBlocos.back() != QChar(bloco)) ordemBlocos += QChar(bloco);
    if (r->guardado) {
        QStringList t;
        t.reserve(qsizetype(campos.size()));
        for (const QByteArrayView c : campos) t << QString::fromLatin1(c);
        guardadas[r->codigo].push_back({n, t});
    }

    if (r->papel == I510) ++colunasRazao;
    const qsizetype lidos = qsizetype(campos.size());
    // The ledger lines carry one field per column their file declares.
    if (r->livre) {
        if (lidos != colunasRazao + 1)
            falta(ondeReg(), QString("%1 colunas, o arquivo declara %2").arg(lidos - 1).arg(colunasRazao));
    } else if (lidos != qsizetype(r->campos.size())) {
        falta(ondeReg(), QString("%1 campos, o registro tem %2").arg(lidos).arg(r->campos.size()));
    }
    for (size_t i = 1; !r->livre && i < r->campos.size() && i < campos.size(); ++i) {
        const QString f = faltaNoCampo(r->campos[i], campos[i]);
        if (!f.isEmpty()) falta(ondeReg(), QString("%1 \"%2\": %3").arg(r->campos[i].nome, QString::fromLatin1(campos[i]), f));
    }

    // Hierarchy: a record sits under the nearest record one level up; its
    // siblings come in the table's order.
    int ordemIrmao = -1;
    while (pilha.back().nivel >= r->nivel) {
        if (pilha.back().nivel == r->nivel) ordemIrmao = pilha.back().ordem;
        pilha.pop_back();
    }
    if (r->nivel >= 2 && pilha.back().nivel != r->nivel - 1) falta(ondeReg(), "fora da hierarquia (sem registro pai)");
    if (ordemIrmao > r->ordem) falta(ondeReg(), "fora de ordem");
    if (r->maximo > 0 && ++pilha.back().filhos[r] == r->maximo + 1)
        falta(ondeReg(), QString("mais de %1 ocorrência(s)").arg(r->maximo));
    pilha.push_back({r->nivel, r->ordem, {}});

    if (r->papel == Lista9900) {
        const QString listado = QString::fromLatin1(campos.size() > 1 ? campos[1] : QByteArrayView());
        if (listados.contains(listado)) falta(ondeReg(), "código listado duas vezes");
        listados[listado] = campos.size() > 2 ? campos[2].toByteArray().toInt() : 0;
    } else if (r->papel == Fecho990 || r->papel == Fecho9990 || r->papel == Fecho9999) {
        const int conta = campos.size() > 1 ? campos[1].toByteArray().toInt() : 0;
        contagens[r->codigo] = conta;
        const int esperado = r->papel == Fecho9999 ? n : r->papel == Fecho9990 ? -1
                                                                               : porBloco[static_cast<unsigned char>(bloco)];
        if (esperado >= 0 && conta != esperado)
            falta(ondeReg(), QString("conta %1 linhas, são %2").arg(QString::fromLatin1(campos[1])).arg(esperado));
        if (r->papel == Fecho9999) contagens["linha9999"] = n;
    } else if (r->papel == Cabeca) {
        const size_t i = r->codigo == "I030" ? 4 : 5;
        contagens[r->codigo] = campos.size() > i ? campos[i].toByteArray().toInt() : 0;
    }
    if (v.regras_ != VerificadorLeiaute::Regras::Nenhuma) regrasDaLinha(*r);
}

void ConferenciaLeiaute::Estado::regrasDaLinha(const RegistroLeiaute& r) {
    const QString& codigo = r.codigo;
    const auto ondeDe = [&] { return QString("linha %1 (%2)").arg(n).arg(codigo); };
    const auto dentro = [&](const char* nome) {
        const QByteArrayView t = campo(r, nome);
        const QDate d = Data(t);
        if (d.isValid() && inicio.isValid() && fim.isValid() && (d < inicio || d > fim))
            falta(ondeDe(), QString("REGRA_DATA_INTERVALO_DO_ARQUIVO: %1 %2 fora do período do arquivo, %3 a %4")
                                .arg(QString::fromLatin1(nome), Dma(d), Dma(inicio), Dma(fim)));
        return d;
    };
    if (r.papel == P0000) {
        inicio = Data(campo(r, "DT_INI"));
        fim = Data(campo(r, "DT_FIN"));
        const QByteArrayView especial = campo(r, "IND_SIT_ESP");
        const bool situacaoEspecial = especial.size() == 1 && especial[0] >= '1' && especial[0] <= '4';
        // The ECD's period ends with a month unless a special situation says why not.
        if (v.regras_ == VerificadorLeiaute::Regras::Ecd && fim.isValid() && !situacaoEspecial && fim.day() != fim.daysInMonth())
            falta(ondeDe(), QString("REGRA_FIM_PERIODO: DT_FIN %1 não é o último dia do mês").arg(Dma(fim)));
    } else if (r.papel == I050) {
        const QByteArray conta = campo(r, "COD_CTA").toByteArray();
        contas << conta;
        if (campo(r, "COD_NAT") == "04") resultado << conta;
    } else if (r.papel == I150) {
        const QDate de = dentro("DT_INI"), ate = dentro("DT_FIN");
        fimI150 = campo(r, "DT_FIN").toByteArray();
        // The book's balances are monthly (FCONT's span its year).
        if (v.regras_ == VerificadorLeiaute::Regras::Ecd && de.isValid() && ate.isValid()) {
            if (de.year() != ate.year() || de.month() != ate.month() || de > ate)
                falta(ondeDe(), QString("REGRA_DATA_MES: %1 a %2 não é um período de um mês").arg(Dma(de), Dma(ate)));
            if (!primeiroI150 && de.day() != 1)
                falta(ondeDe(), QString("REGRA_DT_INI_INICIO_MES: DT_INI %1 não é o primeiro dia do mês").arg(Dma(de)));
        }
        primeiroI150 = false;
    } else if (r.papel == I200) {
        dentro("DT_LCTO");
        lancamentoEncerramento = lancamentoEncerramento || campo(r, "IND_LCTO") == "E";
    } else if (r.papel == I300) {
        dentro("DT_BCTE");
    } else if (r.papel == I350) {
        dentro("DT_RES");
    } else if (r.papel == I510) {
        tamanhos.push_back(campo(r, "TAM_CAMPO").toByteArray().toInt());
    } else if (r.papel == I550) {
        // The ledger's columns are no wider than their declarations.
        for (size_t i = 0; i < tamanhos.size() && i + 1 < campos.size(); ++i)
            if (campos[i + 1].size() > tamanhos[i])
                falta(ondeDe(), QString("coluna %1 com %2 posições, declarada com %3").arg(i + 1).arg(campos[i + 1].size()).arg(tamanhos[i]));
    }
    // Every account the figures name is in the chart.
    if (r.papel == I155 || r.papel == I250 || r.papel == I310 || r.papel == I355) {
        const QByteArrayView conta = campo(r, "COD_CTA");
        if (!contas.contains(QByteArray::fromRawData(conta.data(), conta.size())))
            falta(ondeDe(), QString("conta \"%1\" sem I050").arg(QString::fromLatin1(conta)));
        // A result account's balance at each month's end, for the closing's check.
        if (r.papel == I155 && resultado.contains(QByteArray::fromRawData(conta.data(), conta.size())) &&
            !Zero(campo(r, "VL_SLD_FIN"))) {
            Resultado& d = resultadoNoFim[fimI150];
            if (d.quantas++ == 0) {
                d.linha = n;
                d.conta = QString::fromLatin1(conta);
                d.saldo = QString::fromLatin1(campo(r, "VL_SLD_FIN")) + " " + QString::fromLatin1(campo(r, "IND_DC_FIN"));
            }
        }
    }
}

void ConferenciaLeiaute::Estado::fim_() {
    if (!v.carregado()) return;
    // Blocks in the table's order, each opened by x001 and closed by x990 where
    // the layout has them (a layout without 0001 has a block 0 of one line).
    int anterior = -1;
    for (const QChar c : ordemBlocos) {
        const QString bl(c);
        const int i = int(v.blocos_.indexOf(bl));
        if (i <= anterior) faltas << QString("bloco %1 fora de ordem ou repetido").arg(bl);
        anterior = i;
        const QString abre = bl == "0" ? "0001" : bl + "001";
        if (v.registro(abre) && !quantos(abre.toLatin1())) faltas << QString("bloco %1 sem %2").arg(bl, abre);
        if (v.registro(bl + "990") && !quantos((bl + "990").toLatin1())) faltas << QString("bloco %1 sem %2990").arg(bl, bl);
    }
    const QStringList obrigatorios = !v.obrigatorios_.isEmpty() ? v.obrigatorios_
                                                                : QStringList{"0000", "0001", "0990", "I001", "I990", "J001", "J990", "9001", "9990", "9999"};
    for (const QString& obrigatorio : obrigatorios)
        if (v.registro(obrigatorio) && !quantos(obrigatorio.toLatin1())) faltas << QString("falta o registro %1").arg(obrigatorio);
    if (contagens.contains("9990") && contagens["9990"] != porBloco['9'])
        faltas << QString("9990 conta %1 linhas, são %2").arg(contagens["9990"]).arg(porBloco['9']);
    if (contagens.contains("linha9999") && contagens["linha9999"] != n) faltas << QString("linha %1 (9999): linhas depois do 9999").arg(contagens["linha9999"]);

    // Block 9 lists every code present, once, with its count, and none absent.
    for (auto it = porCodigo.constBegin(); it != porCodigo.constEnd(); ++it)
        if (!listados.contains(it.key()->codigo)) faltas << QString("9900 não lista %1").arg(it.key()->codigo);
    for (auto it = listados.constBegin(); it != listados.constEnd(); ++it) {
        const RegistroLeiaute* r = v.registro(it.key());
        const int sao = r ? porCodigo.value(r) : 0;
        if (it.value() != sao) faltas << QString("9900 de %1 diz %2, são %3").arg(it.key()).arg(it.value()).arg(sao);
    }
    for (const char* cabeca : {"I030", "J900"})
        if (contagens.contains(cabeca) && contagens[cabeca] != n)
            faltas << QString("%1 diz %2 linhas, o arquivo tem %3").arg(cabeca).arg(contagens[cabeca]).arg(n);
    if (v.regras_ != VerificadorLeiaute::Regras::Nenhuma) regrasDosLivros();
}

void ConferenciaLeiaute::Estado::regrasDosLivros() {
    auto tem = [&](const char* codigo) { return quantos(codigo) > 0; };
    auto campoExiste = [&](const char* codigo, const char* nome) {
        const RegistroLeiaute* r = v.registro(codigo);
        return r && r->indice(nome) > 0;
    };
    auto de = [&](const char* codigo) -> const std::vector<Lida>& {
        static const std::vector<Lida> nenhuma;
        auto it = guardadas.constFind(codigo);
        return it == guardadas.constEnd() ? nenhuma : it.value();
    };

    if (v.regras_ == VerificadorLeiaute::Regras::Fcont) {
        // Block M: the transition bookkeeping's identification once, the period's profit.
        if (quantos("M020") != 1) faltas << QString("M020 deve ocorrer uma vez, são %1").arg(quantos("M020"));
        if (!tem("M030")) faltas << "falta o registro M030";
        return;
    }

    // The records each book kind carries (the manual's table of records).
    const QString livro = !de("I010").empty() ? valor(de("I010").front(), "IND_ESC") : QString();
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
            if (!v.registro(p.registro)) continue;
            if (tem(p.registro) && !QString(p.livros).contains(livro))
                faltas << QString("livro %1 não leva o registro %2").arg(livro, p.registro);
            if (!tem(p.registro) && QString(p.exigidoEm).contains(livro))
                faltas << QString("livro %1 sem o registro %2").arg(livro, p.registro);
        }
    // The fiscal year's end: the closing entries bring the result before the
    // closing and the statements, which come together.
    if (lancamentoEncerramento && QString("GR").contains(livro) && !tem("I350"))
        faltas << "lançamentos de encerramento sem I350";
    if (tem("I350"))
        for (const char* r : {"I355", "J005", "J100", "J150"})
            if (v.registro(r) && !tem(r)) faltas << QString("I350 sem o registro %1 do fim do exercício").arg(r);
    // A fiscal year that ends within the book's period ends in it: the result
    // before the closing of that day and the statements ending that day.
    if (!de("I030").empty() && !livro.isEmpty() && QString("GRB").contains(livro) && inicio.isValid() && fim.isValid()) {
        const Lida& i030 = de("I030").front();
        const QDate exercicio = Data(valor(i030, "DT_EX_SOCIAL"));
        if (exercicio.isValid() && exercicio >= inicio && exercicio <= fim) {
            const QString onde = QString("linha %1 (I030)").arg(i030.linha);
            bool i350 = false, j005 = false;
            for (const Lida& l : de("I350")) i350 = i350 || Data(valor(l, "DT_RES")) == exercicio;
            for (const Lida& l : de("J005")) j005 = j005 || Data(valor(l, "DT_FIN")) == exercicio;
            if (v.registro("I350") && !i350)
                falta(onde, QString("REGRA_ENCERRAMENTO_EXERCICIO: o exercício termina em %1, dentro do período do "
                                    "livro, sem o I350 (saldos antes do encerramento) desse dia")
                                .arg(Dma(exercicio)));
            if (v.registro("J005") && (!j005 || !tem("J100") || !tem("J150")))
                falta(onde, QString("REGRA_REGISTRO_OBRIGATORIO_J005_FIM_EXERCICIO: o exercício termina em %1, "
                                    "dentro do período do livro, sem o J005 desse dia com J100 e J150")
                                .arg(Dma(exercicio)));
        }
    }
    // After the closing entries of an I350's day, every result account is at zero.
    for (const Lida& l : de("I350")) {
        const QString dia = valor(l, "DT_RES");
        auto it = resultadoNoFim.constFind(dia.toLatin1());
        if (it == resultadoNoFim.constEnd()) continue;
        faltas << QString("linha %1 (I155): REGRA_VALIDACAO_CONTA_RESULTADO: a conta de resultado \"%2\" termina "
                          "%3 com saldo %4 depois do encerramento (I350 da linha %5)%6")
                      .arg(it->linha)
                      .arg(it->conta, Dma(Data(dia)), it->saldo)
                      .arg(l.linha)
                      .arg(it->quantas > 1 ? QString(", e outras %1 contas de resultado").arg(it->quantas - 1) : QString());
    }

    // The income statement has one line of level 1 in layouts 7 to 9
    // (REGRA_OCO_UNICA_NIVEL_1).
    if (tem("J150") && v.leiaute_.toInt() >= 7) {
        int raizes = 0;
        for (const Lida& l : de("J150")) raizes += valor(l, "NIVEL_AGL") == "1";
        if (raizes != 1) faltas << QString("J150 com NIVEL_AGL = 1: %1, deve ser exatamente um").arg(raizes);
    }

    // Signers: exactly one legal responsible where J930 has the mark.
    if (campoExiste("J930", "IND_RESP_LEGAL")) {
        int responsaveis = 0;
        for (const Lida& l : de("J930")) responsaveis += valor(l, "IND_RESP_LEGAL") == "S";
        if (responsaveis != 1) faltas << QString("J930 com IND_RESP_LEGAL = S: %1, deve ser exatamente um").arg(responsaveis);
    }
    // The accountant (900) signs with the CRC and its state, an e-mail and a
    // telephone where J930 has the fields.
    for (const char* campo : {"IND_CRC", "UF_CRC", "EMAIL", "FONE"})
        if (campoExiste("J930", campo))
            for (const Lida& l : de("J930"))
                if (valor(l, "COD_ASSIN") == "900" && valor(l, campo).isEmpty())
                    faltas << QString("linha %1 (J930): contador (900) sem %2").arg(l.linha).arg(campo);

    const Lida* abertura = !de("0000").empty() ? &de("0000").front() : nullptr;
    // A substitute book carries its verification term and its signers.
    if (abertura && valor(*abertura, "IND_FIN_ESC") == "1") {
        if (v.registro("J801") && quantos("J801") != 1) faltas << "livro substituto sem um J801";
        if (v.registro("J932") && !tem("J932")) faltas << "livro substituto sem J932";
    }
    // A decentralised book names its other establishments, never the 0000's own CNPJ.
    if (abertura) {
        if (valor(*abertura, "IND_CENTRALIZADA") == "1" && !tem("0020")) faltas << "escrituração descentralizada sem 0020";
        for (const Lida& l : de("0020"))
            if (valor(l, "CNPJ") == valor(*abertura, "CNPJ")) faltas << QString("linha %1 (0020): CNPJ do próprio 0000").arg(l.linha);
    }
}

} // namespace zeko::taxfiles
