#pragma once

#include <QHash>
#include <QString>
#include <cstddef>
#include <span>

// A rule of a payment-code table: how the kind is tested, the words, the code, and whether the
// note's xPag carries the method's own text. The NFC-e's and the NF-e's tables are walked alike;
// the first rule that matches wins.
enum class TestePagamento {
    Igual,   // the whole kind
    Contem,  // a word inside the kind
    ParteDe, // the whole kind inside the list
};

struct RegraPagamento
{
    TestePagamento teste;
    const char* texto;
    const char* codigo;
    bool textoLivre = false;
};

// The first rule of the table the kind (trimmed, upper case) matches; null when none does.
const RegraPagamento* RegraDoPagamento(std::span<const RegraPagamento> regras, const QString& tipoPagamento);

struct ContextoNFCe;
struct DocumentoNFCe;
namespace nfe {
class TNFe;
}

// The payments of an NFC-e: the movement's receivables, each one detPag entry typed by its
// payment method's kind (with the card group for a card paid through a network), the till's rows
// of a cash-desk sale for what the receivables lack, and the exchange credit of the goods brought
// back; the change handed back goes in the note's vTroco (the closing, totais_nfce.h).

// The tPag code of a payment method's kind (upper-cased `tipopagamento`); `semCodigo` tells that
// the method's own text goes as xPag. A kind none of the rules knows is "99" without a card
// network, "01" with one.
QString CodigoPagamentoNFCe(const QString& tipoPagamento, bool temRedeCartao, bool* semCodigo = nullptr);

// The tBand code of a card network, empty for a network the table does not know.
QString BandeiraCartaoNFCe(const QString& redeCartao);

// The reading of a movement's receivables with their methods, by the recipient's key (the customer
// they are under) and the header's plate.
QString SqlPagamentosNFCe(const QString& empresa, const QString& numero, const QString& cliente,
                          const QString& placa);
// The customer a note's receivables are under: the recipient's key, else its trade name.
QString ClientePagamentosNFCe(const ContextoNFCe& partes);

// The till's rows of a cash-desk sale's payment, with their methods.
QString SqlCaixaPagamentosNFCe(const QString& empresa, const QString& numero);

// Fills the note's payments from the movement's receivables (`placa`: the header's vehicle
// plate, whose receivables count too); when they and the exchange credit (`totaltroca`) fall short
// of the note's value (vNF, already totalled), the forms they lack from the till's rows of the
// sale; then the exchange credit as a payment "99" of its own. False, with the user told, for a
// receivable without value. `tefIntegrado`: this machine pays cards through its TEF.
// A till's card row carries its authorisation (`AutorizacaoCartao`); `autorizacoesCartao`, the
// authorisation of each form as the payment screen handed it over (form in capitals), stands in
// for a row posted without one. Each payment carries the cash-or-credit indicator the last
// receivable gives (none without a receivable). `recebiveis`: how many of the payments are the
// movement's receivables.
bool PagamentosNFCe(const DocumentoNFCe& doc, const QString& placa, bool tefIntegrado, nfe::TNFe& nota,
                    const QHash<QString, QString>& autorizacoesCartao = {},
                    std::size_t* recebiveis = nullptr);
