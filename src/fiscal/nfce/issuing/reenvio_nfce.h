#pragma once

#include <QString>

// The background re-send of this workstation's NFC-e: every 30 seconds the timer step looks for a
// note left offline ("NFCEOFFLINE") or pending ("Pendente Autorização", below 5 attempts) and, when
// there is one and no pass is running, starts one pass on a thread of its own. The pass works on a
// database connection and an NFC-e component of its own (never the checkout's), through the
// unattended routines (no window: its messages go to the activity log). It sends the offline notes
// as they were signed, asks SEFAZ about each pending note and sends it again as stored when SEFAZ
// does not know it, counting one attempt per row it takes; at most 5 of each, newest first. Rows
// of another machine, company or environment are never touched.

// What one pass did.
struct ResultadoReenvioNFCe
{
    bool SefazRespondeu = false;
    int Offline = 0;     // offline rows taken
    int Pendentes = 0;   // pending rows taken
    int Autorizadas = 0; // rows that came out authorised
    int Recibos = 0;     // owed receipts printed once the pass had ended (envio_nfce.h)
};

// One pass for the company and machine, on the calling thread's connection and component.
ResultadoReenvioNFCe EnviarNFCeContingencia(const QString& empresa, const QString& maquina);

// A note issued offline sent to SEFAZ as it was signed (`xml`, its row's), in normal emission;
// true when SEFAZ confirmed it and the movement's row was recorded so. SEFAZ's refusal is raised.
bool EnviarNFCeOfflineGuardada(const QString& empresa, const QString& maquina, const QString& ambiente,
                               const QString& numero, const QString& cliente, const QString& xml);

// Whether this workstation has a row the pass would take (the timer step's question).
bool HaNFCeParaReenviar(const QString& empresa, const QString& maquina);

// The timer step: prints the receipts owed to customers whose pending note is authorised by now
// (by the last pass or otherwise) or was issued offline by a pass, then starts a pass for the
// current company and machine when one is due and none is running. Main thread.
void VerificarReenvioNFCe();

// True while a pass started by the timer step runs.
bool ReenvioNFCeEmAndamento();
// Waits for the running pass to end (the program's close, the tests); what it did. On the main
// thread it then prints the receipts owed for the notes authorised meanwhile.
ResultadoReenvioNFCe AguardarReenvioNFCe();
// Only waits for the running pass to end; what it did. The program's end waits so, before the
// state the pass works with goes with the program's statics; its receipts print at the next start.
ResultadoReenvioNFCe EsperarReenvioNFCe();
