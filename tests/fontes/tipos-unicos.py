#!/usr/bin/env python3
"""Every class, struct, union or enum named at namespace scope (outside an
anonymous namespace) is defined once in the sources: two definitions of one
name in one namespace are one type to the linker, which then keeps one of them
for both (a silent wrong layout, a stack overflow under the sanitizers).

Usage: tipos-unicos.py <folder>...   Prints each name defined twice; exit 1 then."""
import collections
import os
import re
import sys


def sem_comentarios(texto):
    texto = re.sub(r'//[^\n]*', '', texto)
    texto = re.sub(r'/\*.*?\*/', '', texto, flags=re.S)
    texto = re.sub(r'R"(\w*)\((.*?)\)\1"', '""', texto, flags=re.S)
    texto = re.sub(r'"(\\.|[^"\\\n])*"', '""', texto)
    texto = re.sub(r"'(\\.|[^'\\\n])*'", "''", texto)
    return re.sub(r'^\s*#[^\n]*', '', texto, flags=re.M)


NAMESPACE = re.compile(r'\bnamespace\s*([\w:]*)\s*$')
TIPO = re.compile(r'(?:^|[\s;])(?:struct|class|union|enum(?:\s+(?:class|struct))?)\s+(?:\[\[[^\]]*\]\]\s*)?'
                  r'(\w+(?:\s*::\s*\w+)*)\s*(?:final\s*)?(?::(?!:)[^{]*)?$')


def definicoes(caminho):
    """(namespace, name) of each type the file defines at namespace scope."""
    with open(caminho, encoding='utf-8', errors='replace') as f:
        texto = sem_comentarios(f.read())
    pilha = []  # per open brace: the namespace name, or None for any other scope
    inicio = 0
    for m in re.finditer(r'[{};]', texto):
        cabeca = texto[inicio:m.start()].strip()
        inicio = m.end()
        if m.group() == '}':
            if pilha:
                pilha.pop()
        elif m.group() == '{':
            ns = NAMESPACE.search(cabeca)
            if ns:
                pilha.append(ns.group(1) or '(anônimo)')
                continue
            t = TIPO.search(cabeca)
            if (t and 'template' not in cabeca and None not in pilha and '(anônimo)' not in pilha):
                # A nested type defined out of its class counts under its full name.
                yield '::'.join(pilha), re.sub(r'\s+', '', t.group(1))
            pilha.append(None)


def main(pastas):
    onde = collections.defaultdict(set)
    for pasta in pastas:
        for raiz, _, arquivos in os.walk(pasta):
            for a in arquivos:
                if a.endswith(('.h', '.cpp')):
                    caminho = os.path.join(raiz, a)
                    for chave in definicoes(caminho):
                        onde[chave].add(os.path.relpath(caminho))
    repetidos = {k: v for k, v in onde.items() if len(v) > 1}
    for (ns, nome), arquivos in sorted(repetidos.items()):
        print(f"{ns}::{nome} definido em {', '.join(sorted(arquivos))}")
    print(f"{len(onde)} tipos, {len(repetidos)} com mais de uma definição")
    return 1 if repetidos else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
