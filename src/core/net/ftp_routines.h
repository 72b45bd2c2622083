#pragma once

#include <QString>

// Transfers to and from the company's own FTP area (the cloud page of the global settings).
// Sending and receiving refuse to start while the address, the remote folder, the login or the
// password is empty, with one message for each that is missing; otherwise the transfer window
// does the work and the answer is true (the outcome is left in `ResultadoTransferencia`).
bool EnviarArquivoFtp(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo,
                      const QString& endereco, const QString& login, const QString& senha);
bool ReceberArquivoFtp(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo,
                       const QString& endereco, const QString& login, const QString& senha);
// Removes the remote file, without checks; true.
bool RemoverArquivoFtp(const QString& pastaRemota, const QString& arquivo, const QString& endereco,
                       const QString& login, const QString& senha);
