#pragma once

#include "platform/net/file_transfer.h"
#include "platform/ui/control_ref.h"

#include <QString>

class QObject;

// Fetching support files from the maker's download server and unpacking zip archives.

// Makes sure `Pasta` + `Arquivo` is present, downloading `CaminhoRemoto` when it is missing.
// `Avisar` "S" is the standard mode (transfer errors shown, the installation folder made current,
// a download only when `Baixar` is "S"); any other value the quiet mode (download always, the
// window off the screen when not `Visivel`). `ApagarAntes` "S" deletes the local copy first. A
// failure shows the four-reason message (with `ControleFoco` it then ends the caller). `Finalidade`
// bounds the file's size and the transfer's time.
bool BaixarArquivo(const QString& Pasta, const QString& CaminhoRemoto, const QString& Arquivo,
                   const QString& Baixar = "S", const QString& Avisar = "S", bool Visivel = true,
                   QObject* Progresso = nullptr, QObject* Rotulo = nullptr, const QString& ApagarAntes = "N",
                   const ControlRef& ControleFoco = nullptr,
                   TransferPurpose Finalidade = TransferPurpose::SupportFile);

// Extracts every file of `Pasta` + `Arquivo` directly into `Destino`, replacing files of the same
// names; an archive entry that names a parent folder or an absolute path refuses the archive. A
// failure shows the three-reason message and answers false; the clock and messenger timers are
// paused meanwhile and put back as they were.
bool DescompactarArquivo(const QString& Pasta, const QString& Arquivo, const QString& Destino,
                         QObject* ControleFoco = nullptr);

// What a downloaded file's digest check found.
enum class ResultadoDigest { Confere, Diferente, SemDigest, SemCanalSeguro };
// Downloads the SHA-256 digest published beside `CaminhoRemoto` (the same path + ".sha256", in the
// form of sha256sum: hex digest, then anything) and compares it with the local file
// `Pasta` + `Arquivo`. A file that does not match, or has no digest, is deleted. A digest read
// from the same server as the file over plain FTP or HTTP proves nothing (whoever can change the
// file on the way can change its digest too): such a file is SemCanalSeguro and deleted as well.
ResultadoDigest ConferirDigest(const QString& Pasta, const QString& CaminhoRemoto, const QString& Arquivo);
// The SHA-256 of a file in lower-case hex; empty when it cannot be read.
QString Sha256Arquivo(const QString& arquivo);
// The message that a downloaded file was refused for its digest.
void AvisarDigestRecusado(const QString& arquivo, ResultadoDigest resultado);
