#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The windows of other areas that the shell's menus open (the time clock, the phone agenda,
// the organizer, the registries, ...). Each area registers its window's opener under the
// window's class name at start-up; a menu button asks for it by that name. A window no area
// has registered yet shows the system's notice that the function is not available.
using AbridorJanela = std::function<void()>;
void RegistrarJanela(const QString& nome, AbridorJanela abridor);
bool JanelaRegistrada(const QString& nome);
// The names registered, in no particular order.
QStringList JanelasRegistradas();
// Forgets every opener, as a program that has registered none yet.
void LimparJanelasRegistradas();
// Runs the opener registered under the name; without one, the notice naming `funcao`.
void AbrirJanela(const QString& nome, const QString& funcao);

// A document opened by its kind ("Financeiro", ...): the record key (a row's recno, or a result
// centre for a period), the form that asked (brought back maximised afterwards), and the mode
// of a period with its first and last dates.
struct PedidoDocumento
{
    QString registro;
    QWidget* formulario = nullptr;
    QString periodo;
    QString dataInicial;
    QString dataFinal;
    // A movement's document (the service invoice): its company, its taker's trade name and the
    // column its items are shown in order of (empty: the document's own order).
    QString empresa{};
    QString cliente{};
    QString ordem{};
    // A sale's fiscal receipt: the consumer's tax number typed at the cash desk, which the
    // payment's reset has already cleared from the checkout record.
    QString cpf{};
    // A result centre's period (the income statement's drill-down): the companies ticked on the
    // row's side, which the payables and receivables screen ticks in its company list.
    QStringList empresas{};
    // The page a registry opens on (the product registry's price formation for a purchase).
    QString pagina{};
    // The salesperson a payment plan's receivables are written for (an activity's creator).
    QString vendedor{};
    // The text that follows an auxiliary table's caption (the IBPT table's, by its table name).
    QString sufixoTitulo{};
};
// The area that owns a document's screen registers its opener under the kind at start-up, so
// the document opener reaches it without knowing the windows involved.
using AbridorDocumento = std::function<void(const PedidoDocumento&)>;
void RegistrarAbridorDocumento(const QString& tipo, AbridorDocumento abridor);
// Runs the opener of the kind; false when no area registered one.
bool AbrirDocumentoRegistrado(const QString& tipo, const PedidoDocumento& pedido);
