#!/usr/bin/env python3
"""Writes N records for the benchmark: NOME, CIDADE and CODIGO, comma-separated, with a header."""
import sys

def main():
    count, path = int(sys.argv[1]), sys.argv[2]
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("NOME,CIDADE,CODIGO\n")
        for i in range(1, count + 1):
            out.write(f"Pessoa {i},Cidade {i % 97},C{i:07d}\n")

if __name__ == "__main__":
    main()
