/*
 * Each request gets its own transfer window, which is handed the paths; the true given back after
 * sending means only that the window was started, not that the file arrived.
 */
#include "printing/ui/atalhos_ftp.h"

#include "widgets/transferir.h"

bool EnviarArquivoInternet(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo,
                           const QString& mostrar)
{
    auto* janela = new TTransferir; // frees itself when the transfer ends
    if (mostrar == "N")
        janela->ShowPrint();
    else
        janela->show();
    janela->InternetEnviar(pastaLocal, pastaRemota, arquivo);
    return true;
}

void ReceberVariosFtp(const QStringList& remotos, const QStringList& locais, QProgressBar* progresso)
{
    auto* janela = new TTransferir;
    janela->InternetReceberVarios(remotos, locais, progresso);
}
