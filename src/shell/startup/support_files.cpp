#include "shell/startup/support_files.h"

#include "core/session/globais.h"
#include "core/services/mensagem.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
bool AbrirNoVisualizador(const QString& caminho, int)
{
    // The desktop's viewers open a file at its start; they take no topic number.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}
} // namespace

std::function<bool(const QString&, int)> AbridorAjuda = AbrirNoVisualizador;

void GarantirUnzDll()
{
    // Nothing to fetch on this platform: archives are read by the zip library the program is
    // linked with, so the unzip support is always present.
}

void AbrirAjuda(const QString& topico, const QString& arquivo)
{
    const QString nome = arquivo.trimmed().isEmpty() ? QString(ArquivoAjudaPadrao) : arquivo.trimmed();
    const QString caminho = CaminhoSistema("help/" + nome);
    bool numero = false;
    const int n = topico.trimmed().toInt(&numero);
    const int contexto = numero && n > 0 ? n : 0;
    // The maker's download server is not part of this installation: help files come with it.
    if (!QFileInfo::exists(caminho)) {
        MostrarMensagem(NomeUsuario + ", o arquivo de ajuda (" + nome +
                            ") não foi encontrado na pasta help do sistema, copie-o para (" +
                            CaminhoSistema("help") + ") e tente de novo !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    if (!AbridorAjuda || !AbridorAjuda(caminho, contexto))
        MostrarMensagem(NomeUsuario + ", não consegui abrir o arquivo de ajuda (" + caminho +
                            "), verifique se existe um programa para ler esse tipo de arquivo !!!",
                        "Atenção", "OK", {.cor = Vermelho});
}
