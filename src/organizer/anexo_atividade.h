#pragma once

#include "organizer/atividade_regras.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The files attached to an activity: each one zipped, sent to the folder of the shop's FTP area
// (the cloud folder of the settings) and recorded in the attachment table of the view, fetched
// and unpacked by any workstation, removed by whoever sent it or the activity's creator.

// The cloud folder's settings ("FtpEndereco", "FtpPasta", "FtpUsuario", "FTPSenha").
struct FtpAnexos
{
    QString endereco, pasta, usuario, senha;
    bool completo() const;
    static FtpAnexos Configurado();
};
// The message (after the user's nickname) when a setting is missing.
QString AvisoFtpAnexos();

struct AnexoAtividade
{
    qint64 recno = 0;
    QString atendente{}; // who sent it
    QString caminho{};
    QString nome{}; // the archive's name without ".zip"
    QDateTime atualizado{};
    QString obs{};
};
// The activity's attachments in sending order.
QList<AnexoAtividade> ListarAnexos(Connection& conexao, const TabelasAtividade& tabelas, qint64 idAtividade);

// "AT", the digits of the activity's number, then the attachment row's own number: two files
// sent to one activity never share a name.
QString NomeAnexo(const QString& numero, qint64 recnoAnexo);

// The local folders under the program folder: the base, the sent copies, and the one a fetched
// attachment unpacks into (customer without accents, number without "/", sender), each part kept
// to one folder level.
QString PastaAnexos();
QString PastaAnexosEnviados();
QString PastaAnexosRecebidos(const QString& cliente, const QString& numero, const QString& remetente);

// Sends the file as the activity's new attachment. The row is written in the same unit of work as
// the sending: it exists only once the archive is on the server. Returns the refusal to follow the
// user's nickname, or empty.
QString EnviarAnexo(Connection& conexao, const TabelasAtividade& tabelas, const Atividade& atividade,
                    const QString& arquivo, const QString& usuario, const QDateTime& agora,
                    const FtpAnexos& ftp);

// Fetches and unpacks the attachment; the receiving folder, or empty when a step failed.
QString TrazerAnexo(const Atividade& atividade, const AnexoAtividade& anexo, const FtpAnexos& ftp);

// Who may remove the attachment: its sender or the activity's creator. Returns the refusal to
// follow the user's nickname, or empty.
QString RecusaRemoverAnexo(const Atividade& atividade, const AnexoAtividade& anexo, const QString& usuario);
// Asks the server to delete the archive and deletes the row only when the server did: a refusal
// (shown with the server's own answer by the transfer) keeps the row. True when removed.
bool RemoverAnexo(Connection& conexao, const TabelasAtividade& tabelas, const AnexoAtividade& anexo,
                  const FtpAnexos& ftp);

void GravarObsAnexo(Connection& conexao, const TabelasAtividade& tabelas, qint64 recnoAnexo,
                    const QString& obs);
