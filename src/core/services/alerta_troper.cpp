#include "core/services/alerta_troper.h"

#include "core/services/funcao_indisponivel.h"

JanelaAlertaTroper& AlertaTroperRegistrado()
{
    static JanelaAlertaTroper janela;
    return janela;
}

void MostrarAlertaTroper(const QString& texto, const QString& titulo, const QString& dados,
                         const QColor& fundo, const QColor& fonte, int tag)
{
    if (const auto& janela = AlertaTroperRegistrado()) {
        janela(texto, titulo, dados, fundo, fonte, tag);
        return;
    }
    FuncaoIndisponivel("Alerta do Tropper");
}
