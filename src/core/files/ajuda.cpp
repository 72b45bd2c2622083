#include "core/files/ajuda.h"

#include "core/files/file_routines.h"
#include "core/net/download.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
bool AbrirNoVisualizador(const QString& caminho, int topico)
{
    QUrl url = QUrl::fromLocalFile(caminho);
    // An HTML help opens at the topic's anchor; other viewers open a file at its start.
    const QString sufixo = QFileInfo(caminho).suffix().toLower();
    if (topico > 0 && (sufixo == "html" || sufixo == "htm"))
        url.setFragment(QString::number(topico));
    return QDesktopServices::openUrl(url);
}

// Where a missing help file is fetched to.
QString PastaAjudaPrograma()
{
    return UnidadeSistema + PastaSistema + "/help/";
}
} // namespace

std::function<bool(const QString&, int)> AbridorAjuda = AbrirNoVisualizador;

void AbrirAjuda(const QString& topico, const QString& arquivo)
{
    const QString nome = arquivo.trimmed().isEmpty() ? QString(ArquivoAjudaPadrao) : arquivo.trimmed();
    const QString caminho = CaminhoSistema("help/" + nome);
    bool numero = false;
    const int n = topico.trimmed().toInt(&numero);
    const int contexto = numero && n > 0 ? n : 0;
    if (!QFileInfo::exists(caminho)) {
        if (HostDownload.trimmed().isEmpty()) {
            // What is missing and why it cannot be fetched, once; the help is the maker's file.
            MostrarMensagem(NomeUsuario + ", o arquivo de ajuda (" + nome +
                                ") não foi encontrado e não existe servidor de download definido para "
                                "obtê-lo !!!",
                            "Atenção", "OK", {.cor = Amarelo});
            return;
        }
        CriarPasta(PastaAjudaPrograma());
        // A failed download has told the user why.
        if (!BaixarArquivo(PastaAjudaPrograma(), "/public/basearq/help/" + nome, nome))
            return;
    }
    if (!AbridorAjuda || !AbridorAjuda(caminho, contexto))
        MostrarMensagem(NomeUsuario + ", não consegui abrir o arquivo de ajuda (" + caminho +
                            "), verifique se existe um programa para ler esse tipo de arquivo !!!",
                        "Atenção", "OK", {.cor = Vermelho});
}
