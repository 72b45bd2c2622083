/*
 * Replaces the listing's columns with a fixed set, each tying a caption and a width to a dataset
 * field, and puts the salary between the bank details and the telephone for a supervisor.
 */
#include "registries/staff/listagens_vendedor.h"

#include "printing/listagem_plana.h"

void ColunasListagemSintetica(ListagemPlana& lista, bool supervisor)
{
    lista.Colunas = {
        {.cabecalho = "Nome", .largura = 150, .campo = "nome"},
        {.cabecalho = "Admissão", .largura = 54, .campo = "admissao"},
        {.cabecalho = "Função", .largura = 80, .campo = "tipo"},
        {.cabecalho = "Nascimento", .largura = 58, .alinhamento = Qt::AlignHCenter, .campo = "aniversario"},
        {.cabecalho = "Dados Bancários", .largura = 84, .campo = "dadosbancarios"}};
    if (supervisor)
        lista.Colunas.push_back({.cabecalho = "Salário",
                                 .largura = 60,
                                 .alinhamento = Qt::AlignRight,
                                 .campo = "salario",
                                 .marcador = "#,##0.00"});
    lista.Colunas.push_back({.cabecalho = "Telefone", .largura = 90, .campo = "foneresidencial"});
    // The address gives up 10 of its width to the salary's 60, so the supervisor's columns add up
    // to 696 instead of 646.
    lista.Colunas.push_back(
        {.cabecalho = "Endereco", .largura = supervisor ? 120 : 130, .campo = "endereco"});
}
