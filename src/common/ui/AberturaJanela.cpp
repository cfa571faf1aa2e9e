#include "common/ui/AberturaJanela.h"

#include "common/ui/Cadastro.h"
#include "common/ui/FormBase.h"

#include <QGridLayout>

namespace zeko::ui {

QGridLayout* AbreJanela(FormBase* janela, const char* nome, const char* ajuda, const QString& titulo) {
    janela->setObjectName(QString::fromUtf8(nome));
    janela->setCodigoAjuda(QString::fromUtf8(ajuda));
    janela->setWindowTitle(LegendaJanela(titulo));
    return new QGridLayout(janela);
}

} // namespace zeko::ui
