#pragma once

#include <QString>

// Opens the subjects' table ("EditarAssunto") without waiting; with a subject, on the rows of that
// subject through the screen's filter.
void AbrirEditorAssunto(const QString& assunto);
