#pragma once

#include <QString>
#include <functional>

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

ResultadoImportacaoFarmacia ImportarArquivoFarmacia(const QString& arquivo,
                                                    const OpcoesImportacaoFarmacia& opcoes);

// The code of the next product created in the company: the last all-digit code plus 1, padded
// with zeros to at least 5 digits.
QString ProximoCodigoProduto(const QString& empresa);
