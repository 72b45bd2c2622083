#pragma once

#include <QString>
#include <QStringList>
#include <functional>

struct EmissaoNFe;
namespace nfe {
class TNFe;
}

// Building and sending the NF-e of the loaded movement: what the NF-e form's "Gera e envia a Nota
// Fiscal", "Gerar prévia" and its complementary note call. The checks before anything is built
// (a return CFOP without its purpose or references, the SEFAZ status with the switch into and out
// of the SVC-RS contingency, the SCAN series, a note already issued reprinted from its row, the
// movement's model, items' ICMS all typed or all computed, PIS/COFINS codes the shop demands),
// the note number, the contingency confirmation, the building of the note (montar_nfe.h), then
// the preview, the contingency issue or the signed synchronous send, the reply read and recorded,
// the DANFE printed and a denied note cancelled. Questions and messages go through the message
// service, so the form or a test answers them.
//
// The number is drawn from the company's "NFE" counter in the unit of work that stores it on the
// movement and its receivables and writes the signed note as the pending row; a failed build or
// signature draws none. The reply, the row, the movement's emission and its tax figures are
// written in one unit of work.

enum class DesfechoEnvioNFe {
    Parado,       // a check, a question or the building stopped it (the user was told)
    Previa,       // built and shown, nothing recorded
    Reimpressa,   // already issued: its stored DANFE printed again
    Contingencia, // issued in a contingency form without sending (FS, DPEC, FS-DA, SCAN not ready)
    Registrada,   // sent and its reply recorded
    Denegada,     // SEFAZ denied it: recorded "Denegada" and the movement cancelled
    Falhou,       // the send failed (the message shown); the row keeps the state recorded before
};

// Where a return CFOP's check stopped the run, so the form shows the page to complete first.
enum class ParadaDevolucaoNFe {
    Nenhuma,
    Referencias, // "Devolução/Retorno" with no referenced document: the references' page
    Finalidade,  // a return CFOP under another purpose: the purpose is to be changed
};

struct PedidoEnvioNFe
{
    bool Previa = false;       // "Gerar prévia"
    bool Complementar = false; // the complementary-note button
    bool Imprimir = true;      // print the DANFE after issuing (through the component's linked DANFE)
    // The cancellation of a denied note (the movement kept, `manter`, or undone), after its row
    // was recorded "Denegada"; none: the row alone records it.
    std::function<void(EmissaoNFe&, bool manter)> CancelarDenegada;
};

struct ResultadoEnvioNFe
{
    DesfechoEnvioNFe Desfecho = DesfechoEnvioNFe::Parado;
    QString Situacao;    // the row's state after the run
    QString Resposta;    // SEFAZ's last reply, as indented XML text
    QString Erro;        // the send's failure text, empty when none
    QString ErrosRegras; // a preview's business-rule errors
    int Impressoes = 0;  // DANFEs printed
    // The files the next e-mail of the note takes: the sent note and, when this machine marked
    // receivables, their boletos as one PDF. On the main thread they are also offered to the
    // e-mail window (the session's attachment list); an issue on another thread leaves that list
    // to the windows' thread.
    QStringList Anexos;
    // SEFAZ refused a return CFOP under another purpose and the user chose the purpose
    // "Devolução/Retorno": the form shows it and the page of the referenced documents.
    bool DevolucaoHabilitada = false;
    ParadaDevolucaoNFe ParadaDevolucao = ParadaDevolucaoNFe::Nenhuma;
};

// The whole run.
ResultadoEnvioNFe EnviarNFe(EmissaoNFe& emissao, const PedidoEnvioNFe& pedido);

// The return-CFOP check: true when the run may go on (the CFOP is not a return one, the purpose is
// the correction letter, or the user chose to go on); false when the user chose to stop and
// complete the purpose or the references first (`parada`, when given, says which).
bool VerificarCfopDevolucaoNFe(EmissaoNFe& emissao, ParadaDevolucaoNFe* parada = nullptr);
