#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

struct DocumentoNFCe;
namespace nfe {
class TNFe;
}

// Sending the NFC-e issued in contingency from the NFC-e list ("Enviar contingência"): the note
// of the selected row, the counter sales of a date that carry an NFC-e number but no `danfe` row
// (their note built again from the sale, issued offline and sent), or every "NFCEOFFLINE" note of
// a company and date. Each note sent is recorded as confirmed; each one that fails gives two
// lines of the failure list ("evento: company|machine|sale", "Erro: message") and the walk goes
// on. The company's emission form is put back as it was when the run ends, however it ends.

enum class FormaContingenciaNFCe {
    Focada,   // "Enviar contingência focada": the selected row's note
    Remontar, // "Tentar remontar o XML pelo movimento"
    Periodo,  // "Enviar por período"
};

struct PedidoContingenciaNFCe
{
    FormaContingenciaNFCe Forma = FormaContingenciaNFCe::Focada;
    QString Empresa, Numero; // the company; the selected row's movement in the focused way
    QString Recno;           // the selected row itself in the focused way (empty: the movement's row)
    QDate Data;              // the date of the other two ways
    bool Sincrono = true;    // "CkSicrono" of the period way
    // The stop button ("Parar processo após ser iniciado"): asked before each note.
    std::function<bool()> Continuar;
    // The gauge: notes done and their total.
    std::function<void(int, int)> Progresso;
    // The rebuild's building of a note (empty: the NFC-e's own).
    std::function<bool(DocumentoNFCe&, nfe::TNFe&, bool)> Montar;
};

struct ResultadoContingenciaNFCe
{
    int Enviadas = 0;
    QStringList Falhas;
    bool Interrompido = false;
    bool Recusado = false; // a check stopped it before any note (the user was told)
    bool FormaNaoNormal = false; // refused because the form is in a contingency form (not offline)
};

ResultadoContingenciaNFCe EnviarContingenciaNFCe(const PedidoContingenciaNFCe& pedido);
