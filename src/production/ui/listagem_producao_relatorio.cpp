/*
 * Describes the printed listings of production orders as data for the generic A4 listing: titles,
 * logo, columns and sums. The listing type picks one column set in the switch, and Montar then
 * builds the report over the lines it was constructed with. Nothing is queried here, so the lines
 * must already carry the fields that the chosen columns name.
 */
#include "production/ui/listagem_producao_relatorio.h"

#include "core/session/variaveis_estado.h"
#include "printing/generico01.h"

report::Report RelatorioListagemProducao(const Dataset& linhas, ListagemProducao tipo,
                                         const ListaProducao& lista)
{
    TGenerico01 g(linhas);
    g.Imagem = EstadoVariaveis().EmpresaLogo;
    g.TituloPrincipal = TituloListagemProducao(tipo);
    g.TituloSecundario.clear();
    g.TituloTerciario = TerceiroTituloListagemProducao(lista);
    const int centro = Qt::AlignHCenter, direita = Qt::AlignRight;
    // Blank labels are the starting point; the listings without a sum keep them, and the two that
    // add amounts replace them in their case below.
    g.SomaLabel = {"", "", "", ""};
    switch (tipo) {
    case ListagemProducao::Simples:
        // The widths share one printed line. They add up to 700 here and to 718, 686 and 690 in
        // the cases below, so a wider column has to take its room from a neighbour.
        g.Colunas = {{.cabecalho = "Entrega", .largura = 52, .alinhamento = centro, .campo = "Data"},
                     {.cabecalho = "Número", .largura = 84, .campo = "Numero"},
                     {.cabecalho = "Qtde", .largura = 38, .alinhamento = direita, .campo = "Qtde"},
                     {.cabecalho = "Cliente", .largura = 186, .campo = "Cliente"},
                     {.cabecalho = "Titulo", .largura = 150, .campo = "Titulo"},
                     {.cabecalho = "Situação", .largura = 100, .campo = "situacao"},
                     {.cabecalho = "Telefone", .largura = 90, .campo = "Telefone"}};
        break;
    case ListagemProducao::ComNotaFiscal:
        g.Colunas = {{.cabecalho = "Entrega", .largura = 50, .alinhamento = centro, .campo = "Data"},
                     {.cabecalho = "Número", .largura = 84, .campo = "Numero"},
                     {.cabecalho = "Nota Fiscal", .largura = 54, .campo = "Lote"},
                     {.cabecalho = "Cliente", .largura = 246, .campo = "Cliente"},
                     {.cabecalho = "Titulo", .largura = 140, .campo = "Titulo"},
                     {.cabecalho = "Qtde", .largura = 60, .alinhamento = direita, .campo = "Qtde"},
                     {.cabecalho = "R$ Total",
                      .largura = 84,
                      .alinhamento = direita,
                      .campo = "total",
                      .marcador = "#,##0.00"}};
        // Soma names fields, not column positions: quantity and value are both added up, under the
        // single label set on the next line.
        g.Soma = {"qtde", "total", "", "", ""};
        g.SomaLabel = {"Total:", "", "", ""};
        break;
    case ListagemProducao::Produtos:
        g.Colunas = {{.cabecalho = "Entrega", .largura = 70, .alinhamento = centro, .campo = "Data"},
                     {.cabecalho = "Número", .largura = 86, .campo = "Numero"},
                     {.cabecalho = "Cliente", .largura = 240, .campo = "Cliente"},
                     {.cabecalho = "Codigo + Descricao", .largura = 250, .campo = "Titulo"},
                     {.cabecalho = "Qtde", .largura = 40, .alinhamento = direita, .campo = "Qtde"}};
        break;
    case ListagemProducao::ComValor:
        g.Colunas = {{.cabecalho = "Entrega", .largura = 70, .alinhamento = centro, .campo = "Data"},
                     {.cabecalho = "Número", .largura = 80, .campo = "Numero"},
                     {.cabecalho = "Qtde", .largura = 40, .alinhamento = direita, .campo = "Qtde"},
                     {.cabecalho = "Cliente", .largura = 200, .campo = "Cliente"},
                     {.cabecalho = "Telefone", .largura = 100, .campo = "Telefone"},
                     {.cabecalho = "Situação", .largura = 100, .campo = "Situacao"},
                     {.cabecalho = "Total",
                      .largura = 100,
                      .alinhamento = direita,
                      .campo = "Total",
                      .marcador = "#,##0.00"}};
        g.Soma = {"total", "", "", "", ""};
        g.SomaLabel = {"Total:", "", "", ""};
        break;
    }
    return g.Montar();
}
