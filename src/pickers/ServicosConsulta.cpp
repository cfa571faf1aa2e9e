// The query window frame sits below the pickers: it reaches the grid export and
// the calendar through these two services.
#include "common/ui/ConsultaBase.h"
#include "pickers/frmCalendar.h"
#include "pickers/frmTabExpGrid.h"

namespace zeko::pickers {
namespace {

const bool registrados = [] {
    ui::DefineExportacaoGrade([](ui::FormBase* chamador) { AbreExportacaoGrade(chamador); });
    ui::DefineEscolhaData([](const QDate& data, QWidget* campo) { return frmCalendar::Escolhe(data, campo); });
    return true;
}();

} // namespace
} // namespace zeko::pickers
