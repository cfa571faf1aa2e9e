#!/usr/bin/env python3
"""No statement folds the case of a user id column (docs/ARCHITECTURE.md,
"User ids"): a user's rows are found by his stored id through
common/MatriculaGuardada, never by the database's UPPER or LOWER, which on the
embedded database leaves accented letters alone (UPPER('joão') is 'JOãO').

Scans the string literals of the C++ sources (adjacent literals joined) and the
SQL files for UPPER, LOWER, UCASE, LCASE or INITCAP whose argument is, maybe
inside RTRIM, LTRIM or TRIM, a column holding a user id (a name with MATRICULA,
MATR or USUARIO in it).

Usage: matriculas-sem-caixa.py <folder>...   Prints each one found; exit 1 then."""
import os
import re
import sys

CAIXA = re.compile(r'\b(?:UPPER|LOWER|UCASE|LCASE|INITCAP)\s*\(\s*(?:(?:RTRIM|LTRIM|TRIM)\s*\(\s*)*'
                   r'((?:\w+\.)?\w*(?:MATRICULA|MATR|USUARIO)\w*)\b', re.I)
LITERAL = re.compile(r'"((?:\\.|[^"\\\n])*)"')


def literais(texto):
    """The file's string literals, adjacent ones (across lines and `+`-free
    gaps) joined, each with the line it begins on."""
    texto = re.sub(r'//[^\n]*', lambda m: ' ' * len(m.group(0)), texto)
    texto = re.sub(r'/\*.*?\*/', lambda m: re.sub(r'[^\n]', ' ', m.group(0)), texto, flags=re.S)
    partes, atual, inicio, fim = [], None, 0, -1
    for m in LITERAL.finditer(texto):
        junto = atual is not None and texto[fim:m.start()].strip() == ''
        if junto:
            atual += m.group(1)
        else:
            if atual is not None: partes.append((inicio, atual))
            atual, inicio = m.group(1), texto.count('\n', 0, m.start()) + 1
        fim = m.end()
    if atual is not None: partes.append((inicio, atual))
    return partes


def achados(caminho):
    with open(caminho, encoding='utf-8', errors='replace') as f:
        texto = f.read()
    if caminho.endswith('.sql'):
        texto = re.sub(r'--[^\n]*', '', texto)
        for m in CAIXA.finditer(texto):
            yield texto.count('\n', 0, m.start()) + 1, m.group(0)
        return
    for linha, literal in literais(texto):
        for m in CAIXA.finditer(literal):
            yield linha, m.group(0)


def main(pastas):
    falhas = 0
    for pasta in pastas:
        for raiz, _, arquivos in os.walk(pasta):
            for nome in sorted(arquivos):
                if not nome.endswith(('.cpp', '.h', '.sql')): continue
                caminho = os.path.join(raiz, nome)
                for linha, trecho in achados(caminho):
                    print(f'{caminho}:{linha}: {trecho}: an id found by the database\'s case folding; '
                          'resolve the stored user and find his rows through common/MatriculaGuardada')
                    falhas += 1
    return 1 if falhas else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
