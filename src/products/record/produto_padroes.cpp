/*
 * Fills the starting values of a product row and derives the short texts shown about it. The
 * legend, the warning and the caption depend on their arguments alone, while the tax description
 * is looked up in the tributo table. The defaults go into the row map that the caller passes in,
 * and nothing is written to the database here.
 */
#include "products/record/produto_padroes.h"

#include "core/db/query_routines.h"
#include "core/text/conversoes.h"

void PadroesNovoProduto(RegistroProduto& p, const QString& dataHoraServidor)
{
    p["tipoproduto"] = "Produto";
    p["imfast"] = "0";
    p["pesavel"] = "N";
    p["ativo"] = "S";
    for (const char* coluna : {"cobraricms", "cobraricmssn", "cobraricmssubstituicao", "dificmscusto"})
        p[coluna] = "F";
    p["atualizadodatahora"] = dataHoraServidor;
}

QString LegendaProduto(const QString& tipo, const QString& ativo, double saldo)
{
    // The kind is tested before state and balance, so a "Serviço" with ativo "N" and a balance of
    // -3 still shows the service legend.
    if (tipo == "Serviço")
        return "Azul = Serviço";
    if (tipo == "Locação")
        return "Laranja = Locação";
    if (tipo == "Matéria Prima")
        return "Verde = Mat Prima";
    // Any value but exactly "S", blank included, counts as inactive.
    if (ativo != "S")
        return "Amarelo = Inativo";
    if (saldo < 0)
        return "Vermelho = Negativo";
    return "Produto";
}

QString AvisoProduto(const QString& empresa, const QString& empresaPadrao, double minimo, double saldo)
{
    // With minimo 5 and saldo 3 this text wins even for another company's row; equal values do not
    // trigger it.
    if (minimo > saldo)
        return " Saldo Abaixo do Mínimo !!!";
    if (empresa != empresaPadrao)
        return " Ítem de Empresa diferente da Empresa Padrão !!!";
    return {};
}

QString TituloCadastroEstoque(qint64 quantidade, bool listaLimitada)
{
    const QString inicio =
        "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  " + QString::number(quantidade);
    return listaLimitada ? inicio + " Registro(s) Mostrado últimos 100 - Use Filtro" : inicio + " Itens";
}

QString DescricaoTributo(const QString& empresa, const QString& codigo)
{
    if (TirarEspacos(codigo).isEmpty())
        return {};
    const QString daEmpresa =
        PrimeiroCampoSql("select descricao from tributo where empresa=" + ColocarAspas(empresa) +
                             " and codigo=" + ColocarAspas(codigo) + " limit 0,1",
                         nullptr);
    // An empty result, whatever its cause, falls through to the search without the company.
    if (!daEmpresa.isEmpty())
        return daEmpresa;
    return PrimeiroCampoSql(
        "select descricao from tributo where codigo=" + ColocarAspas(codigo) + " limit 0,1", nullptr);
}
