#!/bin/sh
# Stands in for the programme's station-signature program: records each argument on a line of
# the file named by ZEFRA_ASSINADOR_LOG and prints the signature: the text of assinatura.txt
# beside that file when a test wrote one, else two lines of its own.
for a in "$@"; do printf '%s\n' "$a" >> "$ZEFRA_ASSINADOR_LOG"; done
saida="$(dirname "$ZEFRA_ASSINADOR_LOG")/assinatura.txt"
if [ -f "$saida" ]; then cat "$saida"; else printf 'DNA-ESTACAO-1\nLINHA-2\n'; fi
