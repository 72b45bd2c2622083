#pragma once

#include <QString>

// The generic backup of the administration: by hand through the "Backup / Restaura" screen, or
// unattended on leaving the program and from the clock, one archive per table in the day's folder.

// Makes the folder (and the folders above it) when missing, the folder itself owner-only from its
// creation; one already there keeps its mode. False when it cannot be made.
bool CriarPastaPrivada(const QString& pasta);

// Mode 1 ("Backup de Arquivos") opens the screen to save, mode 2 to restore; modes 3 (automatic
// on leaving) and 6 (scheduled by the clock) save every offered table into today's folder under
// `pasta` without a question, and tell the user only a failure.
void BackupGenerico(int modo, const QString& titulo, const QString& pasta);

// Makes the log-off routines and the clock run this backup. Start-up calls it once.
void RegistrarBackup();
