#pragma once

#include <QString>

class QWidget;
class OperacaoTef;

// The card part of a sale at the cash desk, paid through the machine's gateway (`TipoTef`)
// before the payment screen records the sale. Each card slot of this machine's checkout record
// whose form of payment is a card form is one card payment; each confirmed transaction leaves a
// row in `teftemp`, tied at the end to its slot's form of payment. True when there was nothing
// to pay by card or every card was paid; false when the operator abandoned or something is left
// to pay. `chamador` steps down from the top while the TEF form works.
bool PagarVendaComTef(const QString& empresa, const QString& numero, const QString& origem, double valor,
                      QWidget* chamador, const QString& formaPagamento1);

// The same road on an operation the caller made (tests and callers without a window).
bool PagarCartoesDaVenda(OperacaoTef& operacao, const QString& empresa, const QString& numero,
                         const QString& origem, const QString& formaPagamento1, bool& formularioExibido);

// The gateway's administrative functions ("TEF administração" of the cash desk's utilities).
void ExecutarAdministrativoTef(QWidget* chamador);
bool ExecutarAdministrativo(OperacaoTef& operacao);

// The windows of the card payments, registered at the program's start.
void RegistrarJanelasTef();
