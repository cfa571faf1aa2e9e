#include "common/ui/AberturaJanela.h"

#include "common/ui/Cadastro.h"
#include "common/ui/FormBase.h"
#include "common/ui/Formulario.h"

#include <QGridLayout>

namespace zeko::ui {

QGridLayout* AbreJanela(FormBase* janela, const char* nome, const char* ajuda, const QString& titulo) {
    janela->setObjectName(QString::fromUtf8(nome));
    janela->setCodigoAjuda(QString::fromUtf8(ajuda));
    janela->setWindowTitle(LegendaJanela(titulo));
    return new QGridLayout(janela);
}

QLabel* RotuloComValor(QWidget* pai, QGridLayout* lay, const char* nomeRotulo, const char* legenda,
                       const char* nomeValor, int linha, int coluna) {
    QLabel* valor = CriaRotulo(pai, nomeValor);
    lay->addWidget(CriaRotulo(pai, nomeRotulo, legenda), linha, coluna);
    lay->addWidget(valor, linha, coluna + 1);
    return valor;
}

} // namespace zeko::ui
