#pragma once
// The validity dates of the registers shared by every company (referential
// accounts, cost codes): each blank or a valid date, written back "DDMMYYYY";
// the end not later than the server's today nor before the start.
#include "common/ui/FrmCadastro.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <optional>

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
    bool verificaInicial();
    bool verificaFinal();
    std::optional<QDate> data(QLineEdit* campo) const { return DataDoCampo(campo); }
    // The dates of the row read ("VALIDADEINI", "VALIDADEFIN") into the fields.
    void mostraDatas(const db::Recordset& rs);
    // A deleted row keeps its fields, ready to be included again.
    void habilitaAposGravar(ui::Operacao op);
    // A date of the row for the grid: `formato` "dd/MM/yyyy" or the sort key "yyyyMMdd".
    static QString DataGrade(const db::Recordset& rs, const char* coluna, const char* formato);

    QLineEdit *txtInicial = nullptr, *txtFinal = nullptr, *txtDescConta = nullptr;
};

} // namespace zeko::taxfiles
