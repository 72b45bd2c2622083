#pragma once

#include <QString>

// The state of a document's electronic invoice, shown as a glyph beside its fiscal number.
enum class SituacaoNota { Nenhuma, Autorizada, Pendente, Contingencia, Cancelada };

// From the status text of the invoice row (`SituacaoDanfe`): an empty status draws nothing.
SituacaoNota SituacaoPelaDanfe(const QString& status);
// The state of the document `numero` of `empresa` whose fiscal number is `nf`: a service order
// ("OS" in its number) by its own `nf` and `protocolo`, any other document by its invoice row.
SituacaoNota SituacaoNotaDocumento(const QString& empresa, const QString& numero, const QString& nf);
