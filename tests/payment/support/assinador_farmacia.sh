#!/bin/sh
# Stands in for the programme's station-signature program: records each argument on a line of
# the file named by ZEFRA_ASSINADOR_LOG and prints the signature.
for a in "$@"; do printf '%s\n' "$a" >> "$ZEFRA_ASSINADOR_LOG"; done
printf 'DNA-ESTACAO-1\nLINHA-2\n'
