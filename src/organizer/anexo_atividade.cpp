/*
 * Moves files between an activity and the shop's FTP folder, with a row of the view's attachment
 * table for each file sent. Sending inserts the row first, because the generated key is part of
 * the archive's name, then copies, zips and uploads, and commits once the transfer reports
 * success. Fetching and removing find the archive again by the name kept in the row. The transfers
 * share the global ResultadoTransferencia, which is cleared before a transfer starts and read
 * right after it by sending and removing.
 */
#include "organizer/anexo_atividade.h"

#include "organizer/sql_organizador.h"

#include "core/config/settings.h"
#include "core/files/file_routines.h"
#include "core/net/download.h"
#include "core/net/ftp_routines.h"
#include "core/net/transferencia_ftp.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/sql/transaction.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool FtpAnexos::completo() const
{
    // One empty text is enough to make EnviarAnexo answer with the notice and TrazerAnexo return
    // empty. Nothing is trimmed, so a setting holding just blanks counts as filled.
    return !endereco.isEmpty() && !pasta.isEmpty() && !usuario.isEmpty() && !senha.isEmpty();
}

FtpAnexos FtpAnexos::Configurado()
{
    // Filled by position, so the order must stay that of the declaration: address, folder, user,
    // password. The four are QString, and a swapped pair would still compile.
    return {Settings().text("FtpEndereco"), Settings().text("FtpPasta"), Settings().text("FtpUsuario"),
            Settings().text("FTPSenha")};
}

QString AvisoFtpAnexos()
{
    return QString(", defina primeiro na configuração ") +
           "de FTP do dolmex qual o endereço,pasta,usuário e sena " + " na web para " +
           "armazenar os arquivos !!!";
}

QList<AnexoAtividade> ListarAnexos(Connection& conexao, const TabelasAtividade& tabelas, qint64 idAtividade)
{
    QList<AnexoAtividade> lista;
    // The positions l[0] to l[5] below follow this column order. `arquivotipo` is what fills
    // `nome`: it holds the archive's name, not a kind of file.
    const ResultSet r = conexao.query(
        "select recno,atendente,arquivocaminho,arquivotipo,arquivoatualizado,obs from " + tabelas.anexo +
        " where id_atendimento=" + ColocarAspas(QString::number(idAtividade)) + " order by recno");
    // A null column becomes an empty text and a null key 0. The time is cut to 19 characters, the
    // length of "yyyy-MM-dd hh:mm:ss", so a fraction of a second after it does not spoil the
    // parse.
    for (const auto& l : r.rows)
        lista << AnexoAtividade{
            l[0].value_or("0").toLongLong(),
            l[1].value_or(QString()),
            l[2].value_or(QString()),
            l[3].value_or(QString()),
            QDateTime::fromString(l[4].value_or(QString()).left(19), "yyyy-MM-dd hh:mm:ss"),
            TextoBlobOrganizador(l[5])};
    return lista;
}

QString NomeAnexo(const QString& numero, qint64 recnoAnexo)
{
    // With the number "AT-00000123/25" and the row 57 the name is "AT000001232557".
    return "AT" + SomenteNumeros(numero, 15).trimmed() + QString::number(recnoAnexo);
}

QString PastaAnexos()
{
    return CaminhoSistema("parlenk/anexo/");
}

QString PastaAnexosEnviados()
{
    return PastaAnexos() + "enviado/";
}

namespace {
// A part of a folder name taken from typed data: a separator or a leading dot would move the
// folder elsewhere ("A/B", "..").
QString ParteDePastaAnexo(QString parte)
{
    // Separators go first, then the leading dots: "../x" turns into ".._x" and then "_x". A part
    // made of dots alone ends up empty.
    parte.replace('/', '_').replace('\\', '_');
    while (parte.startsWith('.'))
        parte.remove(0, 1);
    return parte;
}

bool TransferenciaFeita()
{
    // Holds for the last transfer made, so it must be read right after it. Without the clearing
    // beforehand, an "S" left by an earlier transfer would pass for success.
    return ResultadoTransferencia == "S";
}
} // namespace

QString PastaAnexosRecebidos(const QString& cliente, const QString& numero, const QString& remetente)
{
    // The number loses its "/" before ParteDePastaAnexo could turn it into "_", so
    // "AT-00000123/25" gives "AT-0000012325". Customer, number and sender form a single folder
    // name, cleaned as a whole.
    return PastaMinuscula(
        PastaAnexos() + "recebido/" +
        ParteDePastaAnexo(TirarAcentos(cliente) + "_" + RemoverTexto(numero, "/") + "_" + remetente) + "/");
}

QString EnviarAnexo(Connection& conexao, const TabelasAtividade& tabelas, const Atividade& atividade,
                    const QString& arquivo, const QString& usuario, const QDateTime& agora,
                    const FtpAnexos& ftp)
{
    if (!ftp.completo())
        return AvisoFtpAnexos();
    const QString naoEnviado = ", transferência não foi efetivada !!!";
    // The returns before the commit leave this unit of work unfinished, and the row inserted below
    // goes away with it.
    Transaction unidade(conexao);
    conexao.execute("insert into " + tabelas.anexo +
                    " (id_atendimento,atendente,arquivocaminho,arquivotipo,arquivoatualizado) values (" +
                    ColocarAspas(QString::number(atividade.recno)) + "," + ColocarAspas(usuario) + "," +
                    ColocarAspas(PastaAnexos()) + ",''," + DataHoraSqlOrganizador(agora) + ")");
    // Read straight after the insert: another insert on this connection would replace the value,
    // and the name is built from it.
    const qint64 recno = qint64(conexao.lastInsertId());
    const QString nome = NomeAnexo(atividade.numero, recno);
    const QString pasta = PastaAnexosEnviados();
    QDir().mkpath(pasta);
    const QString sufixo = QFileInfo(arquivo).suffix();
    // Files under the program folder are kept in lower case (the transfer looks for them so); the
    // archive keeps the attachment's name on the server.
    const QString copia = PastaMinuscula(pasta + nome + (sufixo.isEmpty() ? QString() : "." + sufixo));
    const QString zip = PastaMinuscula(pasta + nome + ".zip");
    // QFile::copy does not overwrite, so a copy left under the same name by an earlier attempt
    // would make this one fail.
    QFile::remove(copia);
    QFile::remove(zip);
    if (!QFile::copy(arquivo, copia))
        return naoEnviado;
    // The shop's copy is the user's alone, whatever the chosen file allowed.
    QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        CompactarArquivo(copia, zip);
    } catch (const ZipError&) {
        return naoEnviado;
    }
    ResultadoTransferencia.clear();
    // Both answers must agree: the call's own result and the flag it leaves in
    // ResultadoTransferencia.
    if (!EnviarArquivoFtp(pasta, ftp.pasta, nome + ".zip", ftp.endereco, ftp.usuario, ftp.senha) ||
        !TransferenciaFeita())
        return naoEnviado;
    // The row gets its name here, after the upload. TrazerAnexo depends on that name and gives up
    // at once when it is empty.
    conexao.execute("update " + tabelas.anexo + " set arquivotipo=" + ColocarAspas(nome) +
                    ",arquivoatualizado=" + DataHoraSqlOrganizador(agora) +
                    " where recno=" + ColocarAspas(QString::number(recno)));
    unidade.commit();
    return {};
}

QString TrazerAnexo(const Atividade& atividade, const AnexoAtividade& anexo, const FtpAnexos& ftp)
{
    if (anexo.nome.isEmpty() || !ftp.completo())
        return {};
    const QString pasta = PastaAnexosRecebidos(atividade.cliente, atividade.numero, anexo.atendente);
    CriarPasta(pasta);
    const QString zip = anexo.nome + ".zip";
    // The existence test after the transfer is the sole sign of success here, so an archive from
    // an earlier fetch has to go first or it would pass for the new one.
    QFile::remove(pasta + zip);
    ResultadoTransferencia.clear();
    // A folder set as "anexos" becomes "anexos/"; one that already ends in a slash is kept as it
    // is.
    const QString remota = ftp.pasta.endsWith('/') ? ftp.pasta : ftp.pasta + "/";
    ReceberArquivoFtp(pasta, remota, zip, ftp.endereco, ftp.usuario, ftp.senha);
    if (!QFileInfo::exists(pasta + zip))
        return {};
    // The archive's entries are refused when they point outside the folder.
    if (!DescompactarArquivo(pasta, zip, pasta))
        return {};
    return pasta;
}

QString RecusaRemoverAnexo(const Atividade& atividade, const AnexoAtividade& anexo, const QString& usuario)
{
    const QString u = MaiusculasSql(usuario);
    if (u == MaiusculasSql(anexo.atendente) || u == MaiusculasSql(atividade.atendente))
        return {};
    return " só quem pode remover esse arquivo é [" + anexo.atendente + "] ou [" + atividade.atendente +
           "] que é o responsável pelo atendimento !!!";
}

bool RemoverAnexo(Connection& conexao, const TabelasAtividade& tabelas, const AnexoAtividade& anexo,
                  const FtpAnexos& ftp)
{
    ResultadoTransferencia.clear();
    RemoverArquivoFtp(ftp.pasta, anexo.nome + ".zip", ftp.endereco, ftp.usuario, ftp.senha);
    // The flag alone decides. While the row stays, the attachment is still listed and its removal
    // can be tried again.
    if (!TransferenciaFeita())
        return false;
    conexao.execute("delete from " + tabelas.anexo +
                    " where recno=" + ColocarAspas(QString::number(anexo.recno)));
    return true;
}

void GravarObsAnexo(Connection& conexao, const TabelasAtividade& tabelas, qint64 recnoAnexo,
                    const QString& obs)
{
    // Replaces the whole note; nothing of the previous text is kept.
    conexao.execute("update " + tabelas.anexo + " set obs=" + ColocarAspas(obs) +
                    " where recno=" + ColocarAspas(QString::number(recnoAnexo)));
}
