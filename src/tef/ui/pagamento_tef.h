#pragma once

#include <QString>
#include <memory>

class QWidget;
class OperacaoTef;
class TTefNaoFiscal;

// The card part of a sale at the cash desk, paid and confirmed at once through the machine's
// gateway (`TipoTef`); the payment screen holds its cards instead (CartoesVendaTef). Each card
// slot of this machine's checkout record whose form of payment is a card form is one card
// payment; each confirmed transaction leaves a row in `teftemp`, tied at the end to its slot's
// form of payment. True when there was nothing to pay by card or every card was paid; false
// when the operator abandoned or something is left to pay. `chamador` steps down from the top
// while the TEF form works.
bool PagarVendaComTef(const QString& empresa, const QString& numero, const QString& origem, double valor,
                      QWidget* chamador, const QString& formaPagamento1);

// The same road on an operation the caller made (tests and callers without a window).
bool PagarCartoesDaVenda(OperacaoTef& operacao, const QString& empresa, const QString& numero,
                         const QString& origem, const QString& formaPagamento1, bool& formularioExibido);

// The card part of a sale held open across the sale's posting, so that a sale that does not post
// leaves no charged card. `Aprovar` passes the cards: each approved transaction stays pending at
// the gateway and is written to `teftemp` (its NSU for the receivables). The posted sale then
// `Confirmar`s them, which confirms and prints their receipts; a sale that does not post
// `Desfazer`s them: the gateway undoes the pending ones and cancels those it had already taken as
// confirmed, and the operator is told what could not be undone. Left undecided, the cards are
// undone when the object goes.
class CartoesVendaTef
{
public:
    explicit CartoesVendaTef(QWidget* chamador = nullptr);
    ~CartoesVendaTef();
    CartoesVendaTef(const CartoesVendaTef&) = delete;
    CartoesVendaTef& operator=(const CartoesVendaTef&) = delete;

    // True when there was nothing to pay by card or every card was approved; false when the
    // operator abandoned (what was approved is undone) or an error was shown.
    bool Aprovar(const QString& empresa, const QString& numero, const QString& origem,
                 const QString& formaPagamento1);
    // The sale posted. False when the gateway refused the confirmation (the operator was told).
    bool Confirmar();
    // The sale did not post; `motivo` heads the operator's notice.
    void Desfazer(const QString& motivo);
    // Whether approved cards wait for the sale.
    bool Pendente() const { return pendente_; }
    OperacaoTef& Operacao();

private:
    void encerrar();
    std::unique_ptr<TTefNaoFiscal> formulario_;
    bool pendente_ = false;
};

// The gateway's administrative functions ("TEF administração" of the cash desk's utilities).
void ExecutarAdministrativoTef(QWidget* chamador);
bool ExecutarAdministrativo(OperacaoTef& operacao);

// The windows of the card payments, registered at the program's start.
void RegistrarJanelasTef();
