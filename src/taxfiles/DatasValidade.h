#pragma once
// The validity dates of the registers shared by every company (referential
// accounts, cost codes): each blank or a valid date, written back "DDMMYYYY";
// the end not later than the server's today nor before the start.
#include "common/ui/FrmCadastro.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace zeko::taxfiles {

// A refusal and the field it concerns (none: the date passed).
struct RecusaData {
    QString texto;
    QLineEdit* campo = nullptr;
};
RecusaData ConfereDataInicial(QLineEdit* inicial);
RecusaData ConfereDataFinal(QLineEdit* inicial, QLineEdit* final);
// The field's date; empty when blank, invalid when it is no date.
std::optional<QDate> DataDoCampo(const QLineEdit* campo);

// A register with a validity: Enter on the dates checks them and moves on to
// the description; after a save the buttons follow what was written.
class CadastroValidade : public ui::FrmCadastro {
public:
    using ui::FrmCadastro::FrmCadastro;

protected:
    // The code field and its label. Enter on the dates checks them, F2 picks
    // them; entering the code runs `entraCodigo`, which reloads the grid
    // through `carregaGrade`.
    void ligaCodigo(QLineEdit* codigo, QLabel* rotulo, std::function<void()> carregaGrade);
    // The buttons off, the code's mark cleared (and the grid again).
    void desmarcaCodigo();
    virtual void entraCodigo();
    // The code: blank refused, else written back padded to `largura` and its
    // row read by `sql` with the register's key; then its mark and on to the
    // start date. Whether it exists; nothing when refused or the read failed.
    std::optional<bool> leCodigo(int largura, const QString& sql);
    bool verificaInicial();
    bool verificaFinal();
    std::optional<QDate> data(QLineEdit* campo) const { return DataDoCampo(campo); }
    // The dates of the row read ("VALIDADEINI", "VALIDADEFIN") into the fields.
    void mostraDatas(const db::Recordset& rs);
    // After a write that went through: a deleted row keeps its fields, ready
    // to be included again; the grid again.
    void aposGravar(ui::Operacao op, bool gravou) override;
    // A date of the row for the grid: `formato` "dd/MM/yyyy" or the sort key "yyyyMMdd".
    static QString DataGrade(const db::Recordset& rs, const char* coluna, const char* formato);

    QLineEdit *txtInicial = nullptr, *txtFinal = nullptr, *txtDescConta = nullptr;

private:
    QLineEdit* codigo_ = nullptr;
    QLabel* rotuloCodigo_ = nullptr;
    std::function<void()> carregaGrade_;
};

} // namespace zeko::taxfiles
