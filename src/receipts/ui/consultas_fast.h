#pragma once

#include "receipts/bobina_texto.h"
#include "receipts/nota_fast_food.h"

#include "platform/sql/connection.h"

#include <QString>
#include <initializer_list>
#include <utility>

// The feed of the cash desk's templates: the numbered queries of the report data module opened
// with statements of constant texts (every value quoted) or over the shop's tables.

// "select ('value') name, ..." with every value quoted.
QString SelectValores(const std::initializer_list<std::pair<const char*, QString>>& valores);
// Opens query `zq` of the data module on the shop's connection (or the one given).
void AbrirZq(int zq, const QString& sql, Connection* conexao = nullptr);
// Opens query `zq` over rows already read, its posts bound to the shop's connection (or the one
// given).
void AbrirZq(int zq, ResultSet lido, Connection* conexao = nullptr);
// The company's logo and name into `zq`, else the installation's.
void AbrirLogoFast(int zq, const QString& empresa);
// An amount as the templates receive it: two decimals, at most nine significant digits.
QString ValorFast(double valor);
// Prints the template over the queries already open, or tells that the document was not found
// (an empty first query); the data module is freed either way.
bool ImprimirModeloFast(const QString& modelo, const QString& titulo, const QString& subtitulo, int copias,
                        const QString& modo = "P");
// The checkout's four payment pairs, the three fiscal lines, the totals (empty discount and
// total without a discount) and an amount that is left empty when it is zero.
QString SelectPagamentosFast(const PedidoFastFood& p);
QString SelectPromocoesFast(const ContextoNota& ctx);
QString SelectTotaisFast(double total, double desconto);
QString SelectOpcionalFast(const char* nome, double valor);
