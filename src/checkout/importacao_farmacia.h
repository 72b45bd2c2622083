#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// The import of the pharmacies' fixed-width price list (ABCFarma): for one company, every
// product whose barcode is in the file takes the list's sale price (and, when asked, its cost);
// the missing ones are created. The whole file is one unit of work: a failure leaves the prices
// as they were. Lines with a blank barcode are skipped.

// The tax rate whose price columns are read: 12, 17, 18 or 19 (%).
struct OpcoesImportacaoFarmacia
{
    QString empresa;
    int aliquota = 19;
    bool atualizarCusto = false;
    // Told each line read (line, lines in all); may be empty.
    std::function<void(int linha, int total)> progresso;
};

struct ResultadoImportacaoFarmacia
{
    bool ok = false;
    int atualizados = 0;
    int incluidos = 0;
    int ignorados = 0; // lines without a barcode
    QString erro;
};

// The longest file taken for a list: the lists hold under a hundred thousand lines of 432
// characters; a longer file is no list and is refused before it is read.
inline constexpr qint64 MaximoBytesListaFarmacia = 128LL << 20;

// One product of the list as the import reads it (its line number counts from 1).
struct ProdutoListaFarmacia
{
    int linha = 0;
    QString barras, codigoLista, detalhada;
    double a = 0, b = 0, c = 0;
};

struct ListaFarmacia
{
    QString erro; // empty when every line was read
    int linhas = 0;
    int ignorados = 0;
    std::vector<ProdutoListaFarmacia> produtos;
};

// Reads the list's lines for a tax rate without touching the database. A price must be eleven
// digits (blank where the list leaves it out) and a barcode digits only: a damaged line would
// otherwise set a price read from part of its field, or create a product under a broken code, so
// it refuses the whole list, named by its line.
ListaFarmacia LerListaFarmacia(const QByteArray& bytes, int aliquota);

ResultadoImportacaoFarmacia ImportarArquivoFarmacia(const QString& arquivo,
                                                    const OpcoesImportacaoFarmacia& opcoes);

// The code of the next product created in the company: the last all-digit code plus 1, padded
// with zeros to at least 5 digits.
QString ProximoCodigoProduto(const QString& empresa);
