#pragma once

#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"

#include <QString>
#include <QStringList>
#include <functional>

class Connection;
class TZEDiDFeDANFeReport;
struct DocumentoNFCe;
namespace nfe {
class TNFe;
}

// Sending the NFC-e of a loaded movement (documento_nfce.h), what the NFC-e form's "Gera e envia
// a Nota Fiscal" and "Gerar prévia" call, and the contingency send and the re-send run again:
// the SEFAZ status check with the automatic switch into and out of offline contingency, a pending
// note consulted first, a note already issued reprinted from its stored XML, the preview, the
// offline and security-form contingencies, the normal synchronous send, and the results recorded.
//
// Before the send the signed note is stored as the pending row; after it, the row's state and XML,
// the movement's emission date, kind and ICMS figures and the backup copy are written in one unit
// of work: when the server refuses any of it, its error passes to the caller and the row stays
// pending with the signed note, which the next run consults first. Questions and messages go
// through the message service, so the form or the unattended
// mode ("orientada") answers them.

struct PedidoEnvioNFCe
{
    bool Previa = false;    // "Gerar prévia": built and shown, nothing signed, sent nor recorded
    bool NotaNormal = true; // a normal note; off for a note referencing another
    // Unattended: no final print (an offline note's two receipts still print), work folder nfe/autotemp.
    bool Orientada = false;
    bool EnvioLote = false; // the contingency send's batch: an offline note is not printed
    // A note SEFAZ refused (not a lost reply nor a duplicate) is dropped from its pending row, so
    // the next issue builds it again under the same number (the checkout corrects an item and
    // issues again); off, the signed note stays in the row for the next run to consult and send.
    bool RefazerNotaRecusada = false;
    // The sale's note built anew even when its pending row holds a signed one (the contingency
    // send rebuilds a note SEFAZ refused for its CFOP and CST, under the same number).
    bool Remontar = false;
    // A denied note is cancelled, the user asked whether to keep the sale (the form's send); off,
    // it is only recorded, told and logged (the cash desk's issue).
    bool CancelarDenegada = true;
    // The cash desk's issue of a paid sale (gerar_nfce.h): its own words on entering contingency.
    bool EmissaoDoCaixa = false;
    // SEFAZ out of reach switches to offline emission by itself. The form's own send follows its
    // "Contingência automática": off, the user is told and nothing is numbered nor sent (the
    // contingency is entered by hand on the settings page). The cash desk, the batch and the
    // re-send always switch: a paid sale's customer leaves with a note.
    bool ContingenciaAutomatica = true;
    FormularioFechamentoNFCe Fechamento;
    // The building of the note after its preparation; empty: the NFC-e's own building.
    std::function<bool(DocumentoNFCe&, nfe::TNFe&, bool previa)> Montar;
};

enum class DesfechoEnvioNFCe {
    Parado,       // a check or the building stopped it (the user was told)
    Previa,       // shown, nothing recorded
    Reimpressa,   // already issued: its stored receipt printed again
    JaEmitida,    // already issued, and the sales' batch: left as it is, nothing printed
    JaAutorizada, // the pending note was found authorised
    Registrada,   // sent (or issued in contingency) and its state recorded
    Falhou,       // the send failed and the consultation did not tell its state
};

struct ResultadoEnvioNFCe
{
    DesfechoEnvioNFCe Desfecho = DesfechoEnvioNFCe::Parado;
    QString Situacao; // the state written to `danfe` ("Autorizado", "NFCEOFFLINE", ...)
    QString Resposta; // the last reply, as indented XML text
    int Impressoes = 0;
    QString Erro;           // the send's failure text (a rejection's reason), empty when none
    bool Reenviada = false; // the pending note was sent again as it had been stored
};

// True when the SEFAZ status service answers in service (cStat 107). Up to `tentativas` attempts,
// 3 seconds apart, while an attempt raises an error; when the last one does, the user is told.
bool AvisarFalhaSefazNFCe(int tentativas);

// The product code of the item a rejection names ("Rejeicao: ... [nItem:2]") in the component's
// note; empty when it names none.
QString CodigoItemRejeitadoNFCe(const QString& erro);

// A cashier's send (not the preview, not unattended, not the contingency batch) whose note is left
// pending (its reply lost or late, SEFAZ out of reach) owes the customer a receipt: the note's
// receipt is printed once it is authorised, never before (a normal note's receipt without its
// authorisation is worth nothing to the customer). A later send of the same sale that finds it
// authorised prints it at once; otherwise `ImprimirRecibosDevidosNFCe` does.
ResultadoEnvioNFCe EnviarNFCe(DocumentoNFCe& doc, const PedidoEnvioNFCe& pedido);

// The receipts still owed, as "company|sale number", oldest first.
QStringList RecibosDevidosNFCe();

// On the main thread (the background re-send's end and its timer call it): the owed receipts of
// the notes authorised meanwhile, or issued offline by a worker thread (two receipts), printed,
// each once, and logged; a note refused, cancelled or
// denied meanwhile owes none. Nothing while a send is under way. The number printed.
int ImprimirRecibosDevidosNFCe();

// The receipt the cash desk's notes print on when no form has linked its own to the shared
// component: installed by the program (the NFC-e windows' registration).
std::function<TZEDiDFeDANFeReport*()>& ReciboCaixaNFCe();

// After an authorisation the movement keeps the ICMS the note declared: the header the totals,
// each item (in the note's order) its own by its tax situation (on the caller's connection, inside
// its unit of work).
void GravarIcmsMovimentoNFCe(Connection& rede, const DocumentoNFCe& doc, const nfe::TNFe& nota);

// The NFC-e's own building: the document model's parts and the closing after the items. `escolhas`:
// the NFC-e form's choices for the build (short descriptions, the order number, the shipping
// place...); the approximate-tax table and what the loader read a moment before are added here.
bool ConstruirNFCe(DocumentoNFCe& doc, nfe::TNFe& nota, bool previa, const FormularioFechamentoNFCe& form,
                   const FormularioMontagemNFCe& escolhas = {});

// The company's choices for the build in the program's settings file ("descricaoresumidananota",
// "envianumpedido", "usarcamposespecificosveiculos"): what the cash desk's note follows, as the form's note follows its boxes.
FormularioMontagemNFCe EscolhasMontagemNFCe(const QString& empresa);

// Prints the component's notes through its linked receipt `vezes` times (shown in the preview with
// `previa`, the receipt's own choice put back after; marked cancelled with `cancelada`, the stored
// XML of a cancelled note being its authorised one); a print failure only ends the printing. The
// number of receipts printed.
int ImprimirReciboNFCe(int vezes, bool previa = false, bool cancelada = false);
