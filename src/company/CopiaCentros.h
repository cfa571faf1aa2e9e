#pragma once
// The copy of the current company's cost centres: the centres of its default
// unit go to the default unit of every other company of a code range that the
// user may open, only those the target lacks, one transaction per target.
#include "common/Permissao.h"

#include <QList>
#include <QPair>
#include <QString>

namespace zeko::company {

// A company's first unit in code order; 8 blanks when it has none.
QString UnidadePadrao(const QString& empresa);

using zeko::EmpresasPermitidas;

// Copies into each permitted company with a unit; returns the companies done, each
// with the number of centres it got. A failed target throws: the ones before it
// keep their centres.
QList<QPair<QString, long>> CopiaCentros(const QString& atual, const QString& inicial, const QString& final,
                                         const QString& matricula);

} // namespace zeko::company
