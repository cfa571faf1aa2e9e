#include "mail/FilaEmail.h"

#include "common/Barras.h"
#include "common/Sessao.h"
#include "common/Textos.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QFileInfo>

namespace zeko::mail {
namespace {

bool TemControle(const QString& t) {
    for (const QChar c : t)
        if (c.unicode() < 32 || c.unicode() == 127) return true;
    return false;
}

QString Aspas(QString t) { return TiraAspas(t); }

// The list as it goes into the row: blanks at its ends dropped.
QString Lista(const QString& t) { return Aspas(t).trimmed(); }

} // namespace

db::Params LinhaFila::valores() const {
    return {de, deNome, para, paraNome, dataEnvio, copiaEsc, copia, assunto, mensagem, anexo1, anexo2, documento,
            numero};
}

bool EnderecoValido(const QString& endereco) {
    const int arroba = endereco.indexOf('@');
    if (arroba <= 0 || arroba != endereco.lastIndexOf('@') || arroba == endereco.size() - 1) return false;
    for (const QChar c : endereco)
        if (c.isSpace() || c == '"' || c == '\'' || c == '<' || c == '>' || c == ';' || c.unicode() < 32 ||
            c.unicode() == 127)
            return false;
    return true;
}

QString EnderecoInvalido(const QString& lista) {
    for (const QString& parte : lista.split(';')) {
        // Blanks and line ends around an address are no part of it; inside it they are.
        QString e = parte;
        while (!e.isEmpty() && e.front() == ' ') e.remove(0, 1);
        while (!e.isEmpty() && e.back() == ' ') e.chop(1);
        if (e.isEmpty()) continue;
        if (!EnderecoValido(e)) return e;
    }
    return {};
}

QString CaminhoAnexo(const QString& campo) {
    const QString t = campo.trimmed();
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return t.mid(1, t.size() - 2);
    return t;
}

ResultadoFila MontaLinhaEmail(const Mensagem& m, const QDateTime& agora) {
    ResultadoFila r;
    auto recusa = [&r](const QString& erro, CampoEmail campo) {
        r.erro = erro;
        r.campo = campo;
        return r;
    };
    const QString para = Lista(m.para), copiaDigitada = Lista(m.copia), copiaOculta = Lista(m.copiaOculta);
    const QString assunto = Aspas(m.assunto), corpo = Aspas(m.corpo);
    if (para.isEmpty() && copiaDigitada.isEmpty() && copiaOculta.isEmpty())
        return recusa(u("E-mail para envio inválido, favor informar alguma das opções (Para,Cc,Copia Oculta)"),
                      CampoEmail::Para);
    if (assunto.trimmed().isEmpty()) return recusa(u("Assunto inválido."), CampoEmail::Assunto);
    if (corpo.trimmed().isEmpty()) return recusa(u("Mensagem inválida"), CampoEmail::Mensagem);

    const QString de = m.de.trimmed();
    const QString nome = SemBrancosFinais(m.deNome);
    if (!EnderecoValido(de) || ContaCaracteres(de) > LarguraEndereco)
        return recusa(u("E-mail do remetente inválido: ") + de + u(". Verifique o cadastro do usuário."),
                      CampoEmail::Remetente);
    if (TemControle(nome))
        return recusa(u("Nome do remetente inválido. Verifique o cadastro do usuário."), CampoEmail::Remetente);
    if (TemControle(assunto)) return recusa(u("Assunto inválido."), CampoEmail::Assunto);

    struct ListaCampo {
        const QString* texto;
        CampoEmail campo;
    };
    for (const ListaCampo& l : {ListaCampo{&para, CampoEmail::Para}, ListaCampo{&copiaDigitada, CampoEmail::Copia},
                                ListaCampo{&copiaOculta, CampoEmail::CopiaOculta}}) {
        const QString ruim = EnderecoInvalido(*l.texto);
        if (!ruim.isEmpty()) return recusa(u("E-mail inválido: ") + ruim + u(". Verifique e corrija."), l.campo);
        if (ContaCaracteres(*l.texto) > LarguraLista)
            return recusa(u("Lista de e-mails excede 250 caracteres. Verifique e corrija."), l.campo);
    }
    QString copia = copiaDigitada;
    if (m.comCopia) copia = copia.isEmpty() ? de : copia + ";" + de;
    if (ContaCaracteres(copia) > LarguraLista)
        return recusa(u("Lista de Cópia excede 250 caracteres com a cópia ao remetente. Verifique e corrija."),
                      CampoEmail::Copia);

    QString anexos[2] = {Aspas(m.anexo1).trimmed(), Aspas(m.anexo2).trimmed()};
    const CampoEmail camposAnexo[2] = {CampoEmail::Anexo1, CampoEmail::Anexo2};
    for (int i = 0; i < 2; ++i) {
        if (anexos[i].isEmpty()) continue;
        const QFileInfo arquivo(CaminhoAnexo(anexos[i]));
        if (!arquivo.exists() || !arquivo.isFile() || !arquivo.isReadable())
            return recusa(u("Anexo inválido: ") + anexos[i] + u(". Verifique e corrija."), camposAnexo[i]);
        if (m.dobraBarras) DobraBarras(anexos[i]);
        if (ContaCaracteres(anexos[i]) > LarguraAnexo)
            return recusa(u("Caminho do anexo excede 150 caracteres. Verifique e corrija."), camposAnexo[i]);
    }

    LinhaFila& l = r.linha;
    l.de = AjustaLargura(de, LarguraEndereco);
    l.deNome = AjustaLargura(nome, LarguraNome);
    l.para = AjustaLargura(para, LarguraLista);
    l.paraNome = QString(LarguraNome, ' ');
    l.dataEnvio = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), 0));
    l.copiaEsc = AjustaLargura(copiaOculta, LarguraLista);
    l.copia = AjustaLargura(copia, LarguraLista);
    l.assunto = AjustaLargura(assunto, LarguraAssunto);
    l.mensagem = AjustaLargura(corpo, LarguraMensagem);
    l.anexo1 = AjustaLargura(anexos[0], LarguraAnexo);
    l.anexo2 = AjustaLargura(anexos[1], LarguraAnexo);
    l.documento = QString(LarguraDocumento, ' ');
    l.numero = QString(LarguraDocumento, ' ');
    return r;
}

void GravaLinhaEmail(db::Database& db, const LinhaFila& linha) {
    db.execute("INSERT INTO GRLAEVML (DE, DENOME, PARA, PARANOME, DATAENVIO, COPIAESC, COPIA, ASSUNTO, MENSAGEM, "
               "ANEXO1, ANEXO2, Documento, NUMERO, DATAEFE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)",
               linha.valores());
}

ComAvisos<QString> ObtemPastaEmail(const QString& tipo) {
    Avisos avisos;
    try {
        db::Recordset rs = banco().snapshot("SELECT LOCALEMAIL, LOCALANEXO FROM PARAMIMPEMAIL");
        if (rs.eof()) {
            avisos.avisa(u("Verifique os parâmetros de anexos de Email. Corrija e tente novamente."));
            return {QString(), avisos};
        }
        QString email = rs["LOCALEMAIL"].toString(), anexo = rs["LOCALANEXO"].toString();
        if (email.trimmed().isEmpty() && anexo.trimmed().isEmpty()) return {};
        QString& pasta = tipo == "1" ? email : anexo;
        return SimplificaBarras(pasta).trimmed();
    } catch (const db::DbError& e) {
        if (e.number() == db::ErrNoCurrentRecord) return QString();
        avisos.falha({}, false, false);
    } catch (const std::exception&) {
        avisos.falha({}, false, false);
    }
    return {QString(), avisos};
}

} // namespace zeko::mail
