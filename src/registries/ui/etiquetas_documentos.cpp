/*
 * Previews labels from ready-made texts: the settings are read and checked, the last row is filled
 * up, then the work table is rewritten and shown.
 */
#include "registries/ui/etiquetas_documentos.h"

#include "registries/ui/mala_direta.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"

QString RecusaColunasEtiqueta(int colunas)
{
    if (colunas >= 1 && colunas <= MaximoEtiquetasLinha)
        return {};
    return NomeUsuario + ", a quantidade de etiquetas por linha [" + QString::number(colunas) +
           "] deve ser de 1 a 6, corrija a configuração das etiquetas !!!";
}

QStringList CompletarLinhaEtiquetas(QStringList textos, int colunas)
{
    // Five texts at three across become six, the fifth repeated. The first test also keeps the
    // modulo from dividing by zero.
    if (colunas > 0 && !textos.isEmpty())
        while (textos.size() % colunas != 0)
            textos << textos.last();
    return textos;
}

bool MostrarEtiquetasDocumentos(const QStringList& textos, QWidget* janela)
{
    const std::optional<ConfigEtiqueta> config = LerConfigEtiqueta();
    if (!config)
        return false;
    // Refused before the write, so the work table keeps its rows.
    if (const QString recusa = RecusaColunasEtiqueta(config->colunas); !recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    GravarEtiquetas(CompletarLinhaEtiquetas(textos, config->colunas), config->colunas);
    return MostrarEtiquetas(janela);
}
