/*
 * Routes a backup request by its mode: 1 and 2 open the screen, any other value saves at once and
 * shows a message only on failure. RegistrarBackup hangs this routine on the session's hook, and
 * BackupEmAndamento, shared with the rest of the program, turns a second request away while one
 * runs.
 */
#include "admin/ui/backup_arq.h"

#include "admin/ui/backup_tabelas.h"
#include "admin/ui/tela_backup.h"

#include "core/db/activity_log.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/login_routines.h"
#include "core/session/qv_tempo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

// Clears the running mark however the backup ends.
struct MarcaAndamento
{
    MarcaAndamento() { BackupEmAndamento = true; }
    ~MarcaAndamento() { BackupEmAndamento = false; }
    MarcaAndamento(const MarcaAndamento&) = delete;
    MarcaAndamento& operator=(const MarcaAndamento&) = delete;
};

} // namespace

bool CriarPastaPrivada(const QString& pasta)
{
    if (QFileInfo(pasta).isDir())
        return true;
    const QString pai = QFileInfo(pasta).absolutePath();
    if (!QFileInfo(pai).isDir() && !QDir().mkpath(pai))
        return false;
    // The mode goes in with mkdir itself, so the folder is never open to others, not even briefly.
    // The second isDir accepts a folder that someone else created since the first test.
    return ::mkdir(QFile::encodeName(pasta).constData(), S_IRWXU) == 0 || QFileInfo(pasta).isDir();
}

void BackupGenerico(int modo, const QString& titulo, const QString& pasta)
{
    if (BackupEmAndamento)
        return;
    if (modo == 1 || modo == 2) {
        TBackupArq::Abrir(modo, pasta);
        return;
    }
    // Set after the screen branch, so opening the screen does not mark a backup here; it lasts
    // until the return, failure message included.
    MarcaAndamento marca;
    const ResultadoTabelas r = BackupAutomatico(pasta);
    if (!r.completo()) {
        GravarLog("BACKUP", titulo + " incompleto: " + r.falhas.join("; "));
        MostrarMensagem(NomeUsuario + ", o backup não foi concluído, estas tabelas não foram salvas:\r\n" +
                            r.falhas.join("\r\n"),
                        titulo, "OK", {.cor = Vermelho});
        return;
    }
    GravarLog("BACKUP", titulo + ": " + QString::number(r.feitas.size()) + " tabelas");
}

void RegistrarBackup()
{
    JanelasDaSessao().backupGenerico = [](int modo, const QString& titulo, const QString& pasta) {
        BackupGenerico(modo, titulo, pasta);
    };
}
