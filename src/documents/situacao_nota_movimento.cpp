/*
 * Finds the state of a document's electronic invoice, choosing the source by the document number
 * and turning an invoice's status text into a state by looking for known words in it.
 */
#include "documents/situacao_nota_movimento.h"

#include "documents/consultas_movimento.h"

#include "core/files/report_helpers.h"
#include "core/text/conversoes.h"

#include <QStringList>

SituacaoNota SituacaoPelaDanfe(const QString& status)
{
    if (status.isEmpty())
        return SituacaoNota::Nenhuma;
    const QString s = status.toUpper();
    // The first match wins: a text holding both PENDENTE and DPEC is Pendente, not Contingencia.
    if (s.contains("AUTORIZADO"))
        return SituacaoNota::Autorizada;
    if (s.contains("PENDENTE"))
        return SituacaoNota::Pendente;
    if (s.contains("DPEC") || s.contains("FSDA") || s.contains("SVCRS"))
        return SituacaoNota::Contingencia;
    // Unrecognised text, such as "REJEITADA", counts as Pendente and not as cancelled.
    if (!s.contains("CANCELADA"))
        return SituacaoNota::Pendente;
    return SituacaoNota::Cancelada;
}

SituacaoNota SituacaoNotaDocumento(const QString& empresa, const QString& numero, const QString& nf)
{
    if (!numero.contains("OS")) {
        if (nf.trimmed().isEmpty())
            return SituacaoNota::Nenhuma;
        return SituacaoPelaDanfe(SituacaoDanfe(empresa, numero));
    }
    const QStringList os =
        LinhaMovimento("select nf,protocolo from os where empresa=" + ColocarAspas(empresa) +
                       " and numero=" + ColocarAspas(numero) + " limit 0,1");
    if (os.size() < 2)
        return SituacaoNota::Nenhuma;
    // Text that is no number converts to 0; a positive `nf` wins over `protocolo`.
    if (os[0].trimmed().toDouble() > 0)
        return SituacaoNota::Autorizada;
    if (os[1].trimmed().toDouble() > 0)
        return SituacaoNota::Pendente;
    return SituacaoNota::Nenhuma;
}
