#pragma once

#include <QString>

// How the purchase entry finds the shop's product of each item of a supplier's NF-e.
enum class BuscaProduto {
    CodigoInterno,  // cProd in estoque.codigo
    CodigoFabrica,  // cProd in estoque.codigofornecedor
    EanInterno,     // cEAN in estoque.codigo
    EanFabrica,     // cEAN in estoque.codigofornecedor
    Relacionamento, // the supplier's association rows (codorigfornec)
};

// The purchase entry's options, kept in the program's INI file, section "nfecaptura", one key per
// option written as 1 or 0.
struct OpcoesCaptura
{
    BuscaProduto busca = BuscaProduto::CodigoInterno;
    bool usarDetalhadaExistente = false;
    // The note's margin is a percentage by the layout, and the item keeps it as the fraction the
    // taxes and the cost multiply by: it is divided unless the user unticks the option, for a
    // supplier whose tag already holds the fraction. Ticked when the file has no choice yet.
    bool dividirMVA = true;
    bool extra1ComCprod = false;
};

// Reads the options; a file that cannot be read, or a missing key, gives the defaults.
OpcoesCaptura LerOpcoesCaptura(const QString& arquivoIni);
// Writes the options over the file's others; false when the file could not be written.
bool GravarOpcoesCaptura(const QString& arquivoIni, const OpcoesCaptura& opcoes);

// The `estoque` column searched and the XML value used by a lookup mode.
QString ColunaBuscaProduto(BuscaProduto busca);
