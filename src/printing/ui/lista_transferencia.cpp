/*
 * Turns the caller's dataset into a column listing, builds a report from it and passes that to the
 * print dispatcher with `modo`. The column and sum settings have to be in place before `Montar`,
 * since that call produces the report from them.
 */
#include "printing/ui/lista_transferencia.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/wait_cursor.h"
#include "printing/generico01.h"
#include "printing/ui/report_dispatch.h"

#include <QApplication>

void ImprimirListaTransferencia(Dataset& lista, const QString& origem, const QString& destino,
                                const QString& modo)
{
    WaitCursor espera;
    TGenerico01 listagem(lista);
    listagem.TituloPrincipal = "Ajuste de Estoque";
    listagem.TituloSecundario = "Origem: " + origem + " Destino: " + destino;
    listagem.Imagem = EstadoVariaveis().EmpresaLogo;
    const int direita = Qt::AlignRight;
    listagem.Colunas = {
        {.cabecalho = "Descrição do Produto", .largura = 270, .campo = "Descricao"},
        {.cabecalho = "Código", .largura = 60, .campo = "Codigo"},
        {.cabecalho = "Código Fab", .largura = 90, .campo = "CodigoFornecedor"},
        {.cabecalho = "Saldo Atual", .largura = 70, .alinhamento = direita, .campo = "saldodestino"},
        {.cabecalho = "Saldo Desejado", .largura = 80, .alinhamento = direita, .campo = "sugestao"},
        {.cabecalho = "Valor " + SimboloMoeda,
         .largura = 71,
         .alinhamento = direita,
         .campo = "precocusto",
         .mascara = "##,##0.00"},
        {.cabecalho = "Total " + SimboloMoeda,
         .largura = 80,
         .alinhamento = direita,
         .campo = "minimoorigem",
         .mascara = "##,##0.00"},
    };
    // The summed field is the one shown in the last column, so the figure beside "Total...:" adds
    // up the line amounts. The other sum and label slots stay empty.
    listagem.Soma = {"minimoorigem", {}, {}, {}, {}};
    listagem.SomaLabel = {"Total...:", {}, {}, {}};
    report::Report relatorio = listagem.Montar();
    // Released before dispatch, so a preview opened by the next call does not sit under a busy
    // cursor.
    espera.release();
    ImprimirRelatorioFortes(nullptr, relatorio, {}, modo);
}
