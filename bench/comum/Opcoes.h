#pragma once
// The command line of the bench programs: "--nome valor" pairs.
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace zeko::bench {

using Opcoes = QMap<QString, QString>;

// The pairs after the program's name; empty (the usage `uso` written to stderr
// after the program's name) when one of `obrigatorias` is missing.
std::optional<Opcoes> LeOpcoes(const QStringList& argumentos, const QStringList& obrigatorias, const char* uso);

// "programa subcomando --nome valor ...": the subcommand and its pairs; empty
// (the usage `uso` written to stderr after the program's name) without one.
struct Subcomando {
    QString nome;
    Opcoes opcoes;
};
std::optional<Subcomando> LeSubcomando(const QStringList& argumentos, const char* uso);

// "--rodadas": how many rounds, `padrao` unless given, at least one.
int Rodadas(const Opcoes& o, int padrao = 5);

} // namespace zeko::bench
