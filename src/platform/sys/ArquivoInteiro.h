#pragma once
// Every file the programs write appears whole or not at all. The bytes go to a
// working file beside it, each write checked; only once all are on the disk
// (flushed and synced) does the working file take the name, so an earlier
// file of that name stays whole until then and no cut or empty file is left.
// The working file's name (and that of an earlier file kept for a set) is
// never longer than the final one: wherever the final name fits, it fits.
// A device named as the output (a printer's port) is written straight and
// never removed. A database's file (its first bytes or its name beside one
// say so, whatever link leads to it, whichever process has it open) is never
// replaced, cut, added to nor renamed over: nothing is written. The working
// file is locked while it is written: a later write of the same name removes
// those whose writer was killed.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class QFileDevice;

namespace zeko::sys {

// A file that could not be written: the text names the file and the cause in
// the system's words ("O disco está cheio: ..."); the code is the system's
// error number behind it (errno), 0 for a refusal of the writer's own (a
// file of the database in use).
class ErroGravacao : public std::runtime_error {
public:
    explicit ErroGravacao(const QString& texto, int codigo = 0)
        : std::runtime_error(texto.toStdString()), texto_(texto), codigo_(codigo) {}
    const QString& texto() const { return texto_; }
    int codigo() const { return codigo_; }

private:
    QString texto_;
    int codigo_;
};

// The text of a failure (the system's error number `codigo`, errno) to create
// or to write `caminho`.
QString TextoFalhaCriacao(const QString& caminho, int codigo);
QString TextoFalhaGravacao(const QString& caminho, int codigo);
// The name was taken by another program between the writer's last look at it
// and its taking the name: the file there is not replaced.
QString TextoArquivoTrocado(const QString& caminho);

class ArquivoInteiro {
public:
    // Throws ErroGravacao when `caminho` cannot be a file's name: its folder
    // missing, or the name or the path longer than the folder takes. Creates
    // nothing: files that appear together check every name before writing.
    static void ConfereNome(const QString& caminho);

    // The whole of `bytes` as the file `caminho`, in one call; throws ErroGravacao.
    static void Grava(const QString& caminho, QByteArrayView bytes);
    // For files that appear together, once no run of them is alive (the set
    // holds its own lock): removes the earlier files kept for `caminho` by
    // concluiGuardando() in a run that was killed.
    static void RemoveGuardados(const QString& caminho);
    // A set's record of its renames beside `caminho`: a new name for it, and
    // those of such records there (a killed run's, or a live run's).
    static QString NomeRegistro(const QString& caminho);
    static QStringList Registros(const QString& caminho);

    // For the tests: run with the final name after the writer's last look at
    // it, before it takes the name (another station acting in between).
    inline static void (*antesDeTomarNome)(const QString& final) = nullptr;

    // Checks the name, opens the working file, readable by its user only;
    // throws ErroGravacao.
    explicit ArquivoInteiro(const QString& caminho);
    // Not concluded: the working file is removed.
    ~ArquivoInteiro();
    ArquivoInteiro(const ArquivoInteiro&) = delete;
    ArquivoInteiro& operator=(const ArquivoInteiro&) = delete;

    // Each throws ErroGravacao, and the working file is gone then.
    void escreve(QByteArrayView bytes);
    // The bytes written so far.
    qint64 tamanho() const { return tamanho_; }
    // The working file ("" for a device or once it took its name) and the
    // name it takes.
    const QString& trabalho() const { return trabalho_; }
    const QString& final() const { return final_; }
    // Writes what is held and syncs it to the disk, the name not yet given:
    // files that appear together are all synced before any takes its name.
    void sincroniza();
    // sincroniza(), then the file takes its name.
    void conclui();
    // Removes what was written (never a device).
    void descarta();

    // For files that appear together: conclui(), an earlier file of the name
    // kept aside until desfaz() puts it back (or removes the new file where
    // there was none) or aceita() lets it go. A failure leaves it as it was.
    void concluiGuardando();
    void desfaz();
    void aceita();

private:
    // A file by its device and inode; `existe` false for a name nothing stood under.
    struct Identidade {
        bool existe = false;
        bool pasta = false;
        quint64 dispositivo = 0, inode = 0;
        bool operator==(const Identidade&) const = default;
    };
    static Identidade IdentidadeDe(const QString& nome);
    static int TomaNome(const QString& de, const QString& para, const Identidade& visto);

    void confereAlvo();
    // Refuses the write: `codigo` from TomaNome (a name taken meanwhile, or errno).
    [[noreturn]] void recusaNome(int codigo);
    void descarrega();
    void grava(QByteArrayView bytes);
    void fecha();
    // Removes what was written; throws the failure to write (errno `codigo`).
    [[noreturn]] void falha(int codigo);

    QString caminho_;    // as given: the messages name it
    QString final_;      // the name taken, a link followed to its file
    QString trabalho_;   // the working file; empty for a device or once it took its name
    QString guardado_;   // the earlier file kept by concluiGuardando()
    Identidade visto_;   // what stood under the name at the last look
    Identidade escrito_; // the file written, once it took the name in a set
    bool tomou_ = false;
    std::unique_ptr<QFileDevice> arquivo_;
    QByteArray retido_;
    qint64 tamanho_ = 0;
};

} // namespace zeko::sys
