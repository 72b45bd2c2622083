#pragma once

#include <QString>

// This workstation's list of counted products ("ajuste" + machine code, local database).
QString NomeTabelaAjuste();

// Where the code and the quantity stand in a line of the collector file (positions from 1).
struct LayoutColetor
{
    int codigoPosicao = 1;
    int codigoComprimento = 14;
    int qtdePosicao = 15;
    int qtdeComprimento = 6;
};
// The layout of `configgeral`; a value that is not a positive whole number takes its default.
LayoutColetor LerLayoutColetor();

struct LeituraColetor
{
    QString codigo; // as it stands in the line, blanks kept
    qint64 qtde = 0;
};
LeituraColetor LerLinhaColetor(const QString& linha, const LayoutColetor& layout);

// The collector file of the installation: txt/contagem.txt in the program folder.
QString CaminhoContagem();

// Adds the readings of the collector file to the company's counted rows, all in one unit: a
// product already listed adds to its desired balance, a new one gets its row. A code that is
// neither a product code nor a supplier code is reported and skipped. False after a message when
// the file is missing or the writing failed (then no row changed).
bool ImportarContagem(const QString& caminho, const QString& empresa);

// The product of a counted row, by its code in the company, with the refusals of the count.
// `recusa` receives the message; a found row gives description, balance, supplier code and unit.
struct ProdutoContagem
{
    QString codigo, descricao, codigoFornecedor, unidade;
    double saldo = 0, precoVenda = 0;
};
bool ValidarLinhaAjuste(const QString& empresa, const QString& codigo, const QString& recno,
                        ProdutoContagem& produto, QString& recusa);
