#include "accounting/common/ModCTB.h"

#include "common/Consultas.h"
#include "common/DatasFechamento.h"
#include "common/Dialeto.h"
#include "common/Erro.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/FalhaDisco.h"
#include "platform/db/TextReader.h"

#include <QTime>

namespace zeko::accounting {

namespace {

QString ajusta(const QString& texto, int largura) { return PreencheChave(texto, largura); }

// Blank-padded to the 40 the log always kept; the one text of 41 (an auxiliary
// entry's alteration) stays whole rather than lose its number's last digit.
QString operacaoLog(const QString& texto) {
    const QString t = PrimeirosCaracteres(texto, LarguraOperacaoLog);
    return t + QString(std::max(0, 40 - ContaCaracteres(t)), ' ');
}

// Blank-padded; a longer value is left whole so that its column refuses it.
QString completa(const QString& texto, int largura) { return ChaveDaColuna(texto, largura); }

bool semLinhaCorrente(const std::exception& e) {
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    return d && d->number() == db::ErrNoCurrentRecord;
}

// Runs a read; "no current record" gives the empty value, any other failure
// gives the failure value and the failure, said with the routine's extra line.
template <class R, class F>
ComAvisos<R> consultaCtb(F corpo, R vazio, R falha, const QString& extra) {
    try {
        return corpo();
    } catch (const std::exception& e) {
        if (semLinhaCorrente(e)) return vazio;
        return {falha, falhaConsulta(extra)};
    }
}

QDateTime segundoInteiro(QDateTime t) {
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

// The recorded date of the company's parameters; none when the company has no
// row or the value is null. A failure gives the server clock, and the main
// window closes after its box.
ComAvisos<std::optional<QDateTime>> dataContabil(const QString& empresa, const char* coluna, const QString& extra) {
    try {
        db::Recordset rs = banco().snapshot(QString("SELECT %1 FROM PARAMCONTABIL WHERE CodigoEmp = ? ").arg(coluna),
                                            {empresa});
        if (!rs.eof() && !rs.field(0).isNull()) {
            const QDateTime d = rs.field(0).toDateTime();
            if (d.isValid()) return d;
        }
        return std::nullopt;
    } catch (const std::exception& e) {
        if (semLinhaCorrente(e)) return std::nullopt;
        Avisos a = falhaConsulta(extra + empresa, AposErro::FechaPrincipal);
        return {ObtemDataHoraServidor(), a};
    }
}

// No recorded date: nothing is closed.
ComAvisos<QDateTime> ouInicio(const ComAvisos<std::optional<QDateTime>>& d) {
    return {d.valor ? *d.valor : SemFechamentoRegistrado, d.avisos};
}

const QString ExtraMesAtual = QString::fromUtf8("Erro obtendo data de encerramento contábil da Empresa: ");
const QString ExtraFechamentoImp =
    QString::fromUtf8("Erro obtendo data de encerramento contábil para importação da Empresa: ");

} // namespace

bool BloqueiaProcesso(const QString& empresa, const QString& codigo, const QString& parametro, Avisos& avisos) {
    db::Database& db = banco();
    const QString processo = completa(codigo, 20);
    try {
        // Read as text: the server's driver then asks its catalogue nothing about the columns.
        if (db::TextReader(db, "SELECT CODIGOEMP, CODIGO FROM DOCBLOQUEIO WHERE CODIGOEMP = ? AND CODIGO = ? ORDER BY 1, 2 ",
                           {empresa, processo})
                .next())
            return true;
        db::Transaction t(db);
        db.execute("INSERT INTO DOCBLOQUEIO (CODIGOEMP, CODIGO, PARAMETRO, CODIGOMATRICULA) VALUES (?, ?, ?, ?)",
                   {empresa, processo, completa(parametro, 20), completa(sessao().UsuarioMatricula, 15)});
        t.commit();
        return false;
    } catch (const db::DbError& e) {
        // Another station took the lock between our read and our insert, or
        // another station's write kept the database past the busy time-out:
        // either way the process is in use, and the caller says so.
        if (e.number() == db::ErrDuplicateKey || e.number() == db::ErrRecordLocked) return true;
        avisos.falha({}, false, false);
    } catch (const std::exception&) {
        avisos.falha({}, false, false);
    }
    return true;
}

bool LiberaBloqueioProcesso(const QString& empresa, const QString& codigo, const QString&, Avisos& avisos) {
    db::Database& db = banco();
    // A lock left behind blocks the company until someone removes it by hand,
    // so a release that meets another station's write waits for it a few
    // busy time-outs before giving up.
    // On a full disk the embedded database's log gives its room back once,
    // which is enough for the release.
    constexpr int Tentativas = 6;
    bool espacoDevolvido = false;
    for (int tentativa = 1;; ++tentativa) {
        try {
            db::Transaction t(db);
            db.execute("DELETE FROM DOCBLOQUEIO WHERE CODIGOEMP = ? AND CODIGO = ? ",
                       {empresa, completa(codigo, 20)});
            t.commit();
            return false;
        } catch (const db::DbError& e) {
            if (e.number() == db::ErrRecordLocked && tentativa < Tentativas) continue;
            if (e.number() == db::ErrDiskFull && !espacoDevolvido && (espacoDevolvido = db::DevolveEspacoDoLog(db)))
                continue;
            avisos.falha({}, true, false);
        } catch (const std::exception&) {
            avisos.falha({}, false, false);
        }
        return true;
    }
}

void InsereLogContabil(const QString& tipo, const QString& operacao, const QString& descricao) {
    db::Database& db = banco();
    const QString empresa = sessao().EmpresaCodigo;
    for (int tentativa = 1;; ++tentativa) {
        // The read and the insert share the transaction, so no other station
        // takes the second in between; the key catches the servers where it could.
        db::Transaction t(db);
        const QDateTime agora = segundoInteiro(ObtemDataHoraServidor());
        db::Recordset rs = db.snapshot("SELECT MAX(DataLog) FROM LOGCONTABIL WHERE CodigoEmp = ? "
                                       "AND TipoOperacao = ? AND DataLog >= ? ",
                                       {empresa, tipo, agora});
        // A taken second gives the one after the latest row: no waiting for the clock.
        const QDateTime instante =
            rs.eof() || rs.field(0).isNull() ? agora : segundoInteiro(rs.field(0).toDateTime()).addSecs(1);
        try {
            db.execute("INSERT INTO LOGCONTABIL (CodigoEmp, DataLog, TipoOperacao, Operacao, Descricao, "
                       "CodigoMatricula) VALUES (?, ?, ?, ?, ?, ?)",
                       {empresa, instante, tipo, operacaoLog(operacao), ajusta(descricao, 100),
                        completa(sessao().UsuarioMatricula, 15)});
            t.commit();
            return;
        } catch (const db::DbError& e) {
            if (e.number() != db::ErrDuplicateKey || tentativa == 10) throw;
        }
    }
}

Avisos GravaLogContabil(const QString& tipo, const QString& operacao, const QString& descricao) {
    Avisos a;
    try {
        InsereLogContabil(tipo, operacao, descricao);
    } catch (const std::exception&) {
        a.falha({}, false, false);
    }
    return a;
}

ComAvisos<QDateTime> ObtemMesAtualContabil(const QString& empresa) {
    return ouInicio(dataContabil(empresa, "MESATUAL", ExtraMesAtual));
}

ComAvisos<QDateTime> ObtemFechamentoImportacao(const QString& empresa) {
    return ouInicio(dataContabil(empresa, "MESfechamentoImp", ExtraFechamentoImp));
}

ComAvisos<std::optional<QDateTime>> MesAtualContabilRegistrado(const QString& empresa) {
    return dataContabil(empresa, "MESATUAL", ExtraMesAtual);
}

ComAvisos<std::optional<QDateTime>> FechamentoImportacaoRegistrado(const QString& empresa) {
    return dataContabil(empresa, "MESfechamentoImp", ExtraFechamentoImp);
}

ComAvisos<bool> VerificaLoteEfetivado(const ContextoLote& l) {
    return consultaCtb(
        [&] {
            return !banco()
                        .snapshot("SELECT CodigoLote FROM LOTECONTABIL WHERE CodigoEmp = ? AND CodigoPlano = ? "
                                  "AND CodigoLote = ? AND Processado = 'S' ",
                                  l.chave())
                        .eof();
        },
        false, false, QString::fromUtf8("Erro na Verificação do Lote Contábil: ") + l.lote.texto());
}

ComAvisos<bool> VerificaMesLote(const ContextoLote& lote, const Periodo& mes) {
    return consultaCtb(
        [&] {
            // The batch's first and last days: any line outside the month is one of them.
            // Each is one probe of the index by batch and date, whose condition
            // (true of every line) the reads state; without it the planner walks
            // the plan's lines by date, every line of the company's other batches.
            const QString dia = QString("(SELECT %2(DATALANCAMENTO) FROM LOTEDETALHE WHERE %1AND LINHALOTE IS NOT NULL)")
                                    .arg(ChaveLote);
            const db::Params chave = lote.chave();
            db::Params p = chave;
            p.insert(p.end(), chave.begin(), chave.end());
            db::Recordset rs = banco().snapshot("SELECT " + dia.arg("MIN") + ", " + dia.arg("MAX") + " FROM DUAL", p);
            if (rs.eof() || rs.field(0).isNull()) return false;
            return Periodo(rs.field(0).toDate()) != mes || Periodo(rs.field(1).toDate()) != mes;
        },
        false, true, QString::fromUtf8("Erro na verificação do período do Lote Contábil: ") + lote.lote.texto());
}

ComAvisos<int> ObtemTamanhoGrau(const QString& plano, const QString& grau) {
    return consultaCtb(
        [&] {
            // One row: the lowest code, found through the grade index whatever the plan's size.
            db::Recordset rs = banco().snapshot("SELECT MIN(CODIGOCONTA) FROM PLANODETALHE WHERE CODIGOEMP = ? AND "
                                                "CODIGOPLANO = ? AND GRAU = ? ",
                                                {sessao().EmpresaCodigo, plano, grau});
            return rs.eof() || rs.field(0).isNull() ? 0 : int(rs.field(0).toString().trimmed().size());
        },
        0, 0, QString::fromUtf8("Erro obtendo nível ") + grau + " do plano de contas: ");
}

ComAvisos<bool> ExisteClassificacaoConta(const QString& empresa, const QString& plano, const QString& conta,
                                         const QString& unidade, const QString& centro, const QString& aplicacao) {
    return consultaCtb(
        [&] {
            return !banco()
                        .snapshot("SELECT CodigoConta FROM CONTACONTABIL WHERE CodigoEmp = ? AND CodigoPlano = ? "
                                  "AND CodigoConta = ? AND CodigoUnidade = ? AND CodigoCentro = ? AND Aplicacao = ? ",
                                  {empresa, plano, conta, unidade, centro, aplicacao})
                        .eof();
        },
        false, false, QString::fromUtf8("Erro na Verificação da Classificação da Conta Contábil"));
}

ComAvisos<QString> ObtemDescricaoCentro(const QString& empresa, const QString& unidade, const QString& centro) {
    const QString vazio(50, ' ');
    return consultaCtb(
        [&] {
            QString sql = "SELECT DESCRICAO FROM CENTRODECUSTO WHERE CODIGOEMP = ? ";
            db::Params p{empresa};
            if (!unidade.trimmed().isEmpty()) {
                sql += "AND CODIGOUNIDADE = ? ";
                p.push_back(unidade);
            }
            sql += "AND CODIGOCENTRO = ? ";
            p.push_back(centro);
            db::Recordset rs = banco().snapshot(sql, p);
            return rs.eof() ? vazio : rs.field(0).toString();
        },
        vazio, vazio,
        QString::fromUtf8("Erro obtendo Empresa/Unidade/Centro Contábil: ") + empresa + "/" + unidade + "/" + centro);
}

ComAvisos<QString> ObtemDescricaoComponenteCusto(const QString& codigo) {
    return consultaCtb(
        [&] {
            db::Recordset rs = banco().snapshot(
                "SELECT DESCRICAO FROM VIEWCOMPCUSTO WHERE CODIGOEMP = ? AND CODIGO = ? ORDER BY DESCRICAO ",
                {sessao().EmpresaCodigo, ajusta(codigo, 3)});
            return rs.eof() ? QString() : SemBrancosFinais(rs.field(0).toString());
        },
        QString(), QString(), QString::fromUtf8("Erro obtendo descrição do componente de custos: ") + codigo);
}

ComAvisos<QString> ObtemTituloRelatorio(const QString& empresa, const QString& relatorio) {
    return consultaCtb(
        [&] {
            db::Recordset rs = banco().snapshot(
                "SELECT TITULO FROM CCRELATORIO WHERE CODIGOEMP = ? AND RELATORIO = ? ORDER BY 1 ",
                {empresa, ajusta(relatorio, 10)});
            return rs.eof() ? QString() : SemBrancosFinais(rs.field(0).toString());
        },
        QString(), QString(), QString::fromUtf8("Erro obtendo titulo do relatório"));
}

ComAvisos<Money> ObtemResultadoPeriodo(const QString& tipo, const QString& plano, const QString& periodo,
                                       const QString& classe1, const QString& classe2) {
    return consultaCtb(
        [&] {
            QString sql = "SELECT LOTEDETALHE.SINAL, SUM(LOTEDETALHE.VALOR) AS Total FROM LOTEDETALHE "
                          "WHERE LOTEDETALHE.CODIGOEMP = ? AND LOTEDETALHE.CODIGOPLANO = ? ";
            db::Params p{sessao().EmpresaCodigo, plano};
            if (tipo == "P" || tipo == "A") {
                sql += "AND " + SubstrSql("LOTEDETALHE.CODIGOCONTA", "1", "1") + " IN (?, ?) ";
                p.push_back(classe1.isEmpty() ? QString(" ") : classe1.left(1));
                p.push_back(classe2.isEmpty() ? QString(" ") : classe2.left(1));
            }
            auto numero = [](const QString& t) {
                if (t.isEmpty() || SoDigitos(t) != t) throw erroConversao("ObtemResultadoPeriodo");
                return t.toInt();
            };
            // The period as a range of bound dates: the index on company, plan and
            // date serves it, and every server kind compares it alike.
            QDate inicio, fim;
            if (tipo == "A") {
                inicio = QDate(numero(periodo.left(4)), 1, 1);
                fim = inicio.addYears(1);
            } else {
                inicio = QDate(numero(periodo.mid(2, 4)), numero(periodo.left(2)), 1);
                fim = inicio.addMonths(1);
            }
            // A month that does not exist has no lines.
            if (!inicio.isValid()) return Money();
            sql += "AND LOTEDETALHE.DATALANCAMENTO >= ? AND LOTEDETALHE.DATALANCAMENTO < ? ";
            p.push_back(inicio);
            p.push_back(fim);
            sql += "GROUP BY LOTEDETALHE.SINAL ";
            Money debito, credito;
            for (db::Recordset rs = banco().snapshot(sql, p); !rs.eof(); rs.moveNext()) {
                const QString sinal = rs.field(0).toString().trimmed();
                if (sinal == "D") debito += rs.field(1).toMoney();
                else if (sinal == "C") credito += rs.field(1).toMoney();
            }
            return debito - credito;
        },
        Money(), Money(), QString());
}

} // namespace zeko::accounting
