#include "printing/transferencia_ftp.h"

#include "core/services/funcao_indisponivel.h"

// The transfer window comes with the FTP transfers; until then the user is told.
bool EnviarArquivoInternet(const QString&, const QString&, const QString&, const QString&)
{
    FuncaoIndisponivel("Transferência de arquivos (FTP)");
    return true;
}

void ReceberVariosFtp(const QStringList&, const QStringList&, QProgressBar*)
{
    FuncaoIndisponivel("Transferência de arquivos (FTP)");
}
