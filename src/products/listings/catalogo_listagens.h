#pragma once

#include <QString>
#include <QStringList>

// The captions the product listings print: the four price names, the purchase and cost names and
// the names of the three free fields.
struct NomesListagem
{
    QString NomePrecoVenda, NomePrecoPromocao, NomePrecoRevenda, NomePrecoPromocaoRevenda;
    QString NomeCompra, NomeCusto, NomeCustoMedio;
    QString NomeExtra1, NomeExtra2, NomeExtra3;
};
// The captions from the global settings (the currency symbol and the configured names).
NomesListagem CarregarNomesListagem();

// The 47 listing types in the order the screen offers them; the generator knows an item by its
// first seven characters ("Tipo 01" .. "Tipo 47").
QStringList CatalogoListagens(const NomesListagem& nomes);
// The number of a catalogue item (1 .. 47); 0 when the item is not one.
int NumeroListagem(const QString& item);

// The listing heading: "(Emp:" company ")" and the registry's filter description.
QString CabecalhoListagem(const QString& empresa, const QString& descricaoFiltro);

// The registry's query restricted to one company: " where empresa=" (or " and empresa=" when it
// has a condition) and the quoted company before its ordering, of which at most 50 characters are
// kept. The company goes through the quoting helper, so a name with a quote cannot change the
// statement.
QString ConsultaListagem(const QString& sqlCadastro, const QString& empresa);
