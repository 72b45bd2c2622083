#pragma once

#include <QDate>
#include <QString>
#include <functional>

class TCaixaDb;

// The rules of the checkout record, the payment lines and the sale header and items that the
// payment screen and the posting write through the checkout module.

// A payment amount typed in the checkout record (DESCONTO, PAGAMENTO1..4). False (after the
// message) when refused: a negative amount, or a change of a counter sale's plan the cashier
// did not confirm. On true `guardar` is the text to store ("0,00" for a blank one); when the plan
// came from the counter, its `tipovenda` has been cleared first.
bool PagamentoVindoBalcao(const QString& texto, QString& guardar);

// A payment line's due date against its payment form's longest term (`formapag.MaxDias`). False
// (after the message) when it is further away; "DINHEIRO" and forms without a term pass.
bool VerificarPrazoFormaPagamento(const QString& forma, const QDate& vencimento, const QDate& hoje);

// The number of a sale header of the cash desk by its type ("7" DV, "E" EX, "1" VN, "0" OS, "3"
// OR), from the atomic document counters; a header that has one keeps it. `numeroVenda` takes it
// for the types the current sale is numbered by ("1", "0", "3").
QString NumerarVendaCaixa(const QString& tipo, const QString& empresa, const QString& numeroAtual,
                          QString& numeroVenda);

// The machine's default customer of the cash desk (`CaixaCliente` of its configuration). One that
// is not in the customer registry is said, cleared from the configuration and not used: empty.
QString ClientePadraoCaixa();
// The salesperson the logged user sells as: the name of the user's row in the salespeople, found
// by the user's code (the login keeps the nickname, which is the name only when both were typed
// the same, and which two rows may share); the full name read at login when the row is gone; else
// the nickname itself.
QString VendedorDoUsuario();

// The size/colour movements this machine wrote for a sale that never finished (no document
// number yet): discarded when the cash desk opens on an empty sale, so they hold no stock.
void DescartarGradeVendaInacabada(const QString& empresa);
