#pragma once

#include <QString>

// Voiding a range of NFC-e numbers that will never be used ("Inutilizar Nota Fiscal"): the
// panel's values checked, a range holding a number already recorded in `danfe` (issued, pending,
// offline or voided before) refused, the request sent to SEFAZ, and the voided range recorded as a
// `danfe` row reading "Inutilizada" (its first number, the range in `cliente`, the processed
// request in `xmlx`), so the list shows it and it is never voided or issued twice.

class TZEDiNFe;

struct PedidoInutilizacaoNFCe
{
    QString Empresa;
    QString Ano, Modelo = QStringLiteral("65"), Serie = QStringLiteral("1"), Inicio, Fim;
    QString Motivo;
    // The NF-e form voids its ranges by the same rules, on its own component and row kind.
    QString Tipo = QStringLiteral("NFC"); // the `danfe` rows' kind: "NFC" or "NFE"
    TZEDiNFe* Componente = nullptr;       // null: the shared NFC-e component
    QString CnpjEmitente;                 // empty: the company's (`Empresa`)
    QString Ambiente;                     // empty: the NFC-e context's
    // The caller lists the refusals itself (a run over many sales tells them once, at its end):
    // no message box for this range.
    bool Calado = false;
};

struct ResultadoInutilizacaoNFCe
{
    bool Inutilizada = false;
    QString Campo;    // the panel's field a failed check points at ("EdInutilizaAno", ...)
    QString Resposta; // SEFAZ's reply, as indented XML text
    QString Erro;     // what the user was told when it was not voided
};

ResultadoInutilizacaoNFCe InutilizarNumeracaoNFCe(const PedidoInutilizacaoNFCe& pedido);

// The counter under the reason: "Caracteres digitados: <n>, ..." with whether 15 is reached.
QString ContadorMotivoInutilizacao(const QString& motivo);
