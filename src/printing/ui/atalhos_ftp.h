#pragma once

#include <QString>
#include <QStringList>

class QProgressBar;

// The FTP shortcuts of the report entry onto the transfer window: send one file (silently
// with `mostrar` "N"), always answering true, or fetch several files.
bool EnviarArquivoInternet(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo,
                           const QString& mostrar);
void ReceberVariosFtp(const QStringList& remotos, const QStringList& locais,
                      QProgressBar* progresso = nullptr);
