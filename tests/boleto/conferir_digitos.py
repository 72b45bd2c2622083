#!/usr/bin/env python3
"""Recomputes, independently of the program, the general digit and the digitable line of bar
codes read one per line from standard input ("<44 digits> <rule>"); prints "<digit> <line>".
Lines "mod10 <digits>", "mod11 <highest weight> <digits>" and "bradesco <digits>" print the
check digit of a nosso numero instead."""
import sys


def modulo11(digits, rule):
    weights = list(range(2, 10)) if rule == "padrao" else list(range(9, 1, -1))
    total = sum(int(d) * weights[i % len(weights)] for i, d in enumerate(reversed(digits)))
    r = total % 11
    if rule == "padrao":
        return "1" if r in (0, 1) else str(11 - r)
    return "1" if r in (0, 10) else str(r)  # remainder as the digit, 0 and 10 give 1


def modulo10(digits):
    total = 0
    for i, d in enumerate(reversed(digits)):
        p = int(d) * (2 if i % 2 == 0 else 1)
        total += p // 10 + p % 10
    return str((10 - total % 10) % 10)


def field(digits, cut):
    return digits[:cut] + "." + digits[cut:] + modulo10(digits)


def nosso_numero_mod11(digits, highest):
    weights = list(range(2, highest + 1))
    total = sum(int(d) * weights[i % len(weights)] for i, d in enumerate(reversed(digits)))
    r = total % 11
    return "0" if r in (0, 1) else str(11 - r)


def nosso_numero_bradesco(digits):
    weights = list(range(2, 8))
    r = sum(int(d) * weights[i % len(weights)] for i, d in enumerate(reversed(digits))) % 11
    return "P" if r == 1 else ("0" if r == 0 else str(11 - r))


for raw in sys.stdin:
    parts = raw.split()
    if parts[0] == "mod10":
        print(modulo10(parts[1]))
        continue
    if parts[0] == "mod11":
        print(nosso_numero_mod11(parts[2], int(parts[1])))
        continue
    if parts[0] == "bradesco":
        print(nosso_numero_bradesco(parts[1]))
        continue
    code, rule = parts
    digit = modulo11(code[:4] + code[5:], rule)
    line = " ".join([field(code[0:3] + "9" + code[19:24], 5), field(code[24:34], 5),
                     field(code[34:44], 5), code[4], code[5:19]])
    print(digit, line)
