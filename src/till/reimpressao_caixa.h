#pragma once

#include <QString>
#include <optional>

// The reprint of a sale ("VN-") or service order ("OS-") of the current company.

struct DocumentoReimpressao
{
    QString tabela; // "venda" or "os"
    QString numero; // the full number
    QString cliente;
};

// The number offered: the last one numbered on this workstation without its prefix, or
// "00000000/" and the year's last two digits.
QString NumeroReimpressaoPadrao(int ano);
// Finds the document (the number typed without its prefix); when it is missing the user is told.
std::optional<DocumentoReimpressao> BuscarDocumentoReimpressao(bool ordemServico, const QString& numero);
// Asks whether to reprint it.
bool ConfirmarReimpressao(const DocumentoReimpressao& documento);
// The activity log's line for a reprint done.
void RegistrarReimpressao(const DocumentoReimpressao& documento);
// The shop's own cash-desk layout: the `nomeformulario` of the active `impressaotipo` row titled as
// this workstation's cash-desk paper (`CaixaPapel`); empty when none is registered.
QString LayoutExtraCaixa();
