/*
 * Checks a cancellation request in order, asks the user to confirm it, and hands the work to the
 * NFC-e routine CancelarNFCe with the type set to "NFE". Each failed check returns early, usually
 * naming the form control that should take the focus. A denied note enters by a second path,
 * without checks or questions here, and writes the movement's resulting number back into the
 * emission.
 */
#include "fiscal/nfe/issuing/operations/cancelamento_nfe.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/inutilizacao_nfce.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"

// Looks only in `venda`, for a row of kind "C" with this number and company; a non-empty recno is
// the proof that one exists.
bool MovimentoJaCanceladoNFe(const QString& empresa, const QString& numero)
{
    return !PrimeiroCampoSql("select recno from venda where numero=" + ColocarAspas(numero) +
                                 " and empresa=" + ColocarAspas(empresa) + " and tipo='C' limit 1",
                             &QvDbGlobal().Rede)
                .isEmpty();
}

ResultadoCancelamentoNFe CancelarNFe(TZEDiNFe& componente, const PedidoCancelamentoNFe& p)
{
    ResultadoCancelamentoNFe r;
    // Tests whether a choice was made, not which one: an explicit false passes. The dereference of
    // ManterVenda further down relies on this check.
    if (!p.ManterVenda) {
        MostrarMensagem("Defina se a venda deve ser mantida ou não !!!", "Atenção", "?", {.cor = Vermelho});
        r.Campo = QStringLiteral("CkManterNota");
        return r;
    }
    if (p.Motivo.trimmed().isEmpty()) {
        MostrarMensagem("Motivo do concelamento não pode ficar em branco !!!", "Atenção", "ERRO",
                        {.cor = Vermelho});
        r.Campo = QStringLiteral("EdMotivoCancelamento");
        return r;
    }
    if (p.Empresa.trimmed().isEmpty() || p.Numero.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario +
                            ", para o cancelamento é necessário ter a empresa e o número do documento, verifique!",
                        "Cancelamento", "OK", {.cor = Vermelho});
        return r;
    }
    // A movement this shop already cancelled is a cancelled sale: SEFAZ would answer it holds the
    // note as cancelled, and going on would return its stock and renumber it a second time.
    if (MovimentoJaCanceladoNFe(p.Empresa, p.Numero)) {
        MostrarMensagem(NomeUsuario + ", o movimento [" + p.Numero +
                            "] já está cancelado; a nota fiscal não pode ser cancelada de novo.",
                        "Atenção", "OK", {.cor = Vermelho});
        r.Campo = QStringLiteral("DbgNFE");
        return r;
    }
    // Any answer but "SIM" leaves with the default result and an empty Campo, before CancelarNFCe
    // is reached.
    if (MostrarMensagem(NomeUsuario + ", tem certeza que deseja cancelar a nota fiscal [ " + p.NotaFiscal +
                            " ] associado ao movimento de número [ " + p.Numero + " ] ? ",
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return r;
    PedidoCancelamentoNFCe c;
    c.Empresa = p.Empresa;
    c.Numero = p.Numero;
    c.Motivo = p.Motivo;
    c.ManterVenda = *p.ManterVenda;
    c.RecnoMovimento = p.RecnoMovimento;
    c.RecnoDanfe = p.RecnoDanfe;
    c.Tipo = QStringLiteral("NFE");
    c.Componente = &componente;
    c.CnpjEmitente = p.CnpjEmitente;
    c.UfEmitente = p.UfEmitente;
    c.PerguntarJaCancelada = true;
    r.Cancelamento = CancelarNFCe(c);
    // The length counts untrimmed characters. A reason of 10 characters passes the blank check
    // above, and if the routine then refuses, the focus returns to the reason; a refusal with 15
    // or more leaves Campo empty.
    if (r.Cancelamento.Desfecho == DesfechoCancelamentoNFCe::Recusado && p.Motivo.size() < 15)
        r.Campo = QStringLiteral("EdMotivoCancelamento");
    // The user stopped at a note SEFAZ already holds as cancelled: back to the list of notes.
    if (r.Cancelamento.MovimentoMantidoJaCancelada)
        r.Campo = QStringLiteral("DbgNFE");
    return r;
}

ResultadoCancelamentoNFCe CancelarNFeDenegada(EmissaoNFe& e, bool manter)
{
    // A reference, so the number assigned at the end reaches the caller's emission.
    DocumentoNFCe& doc = e.Documento;
    PedidoCancelamentoNFCe c;
    c.Empresa = doc.Empresa;
    c.Numero = doc.Numero;
    c.ManterVenda = manter;
    c.RecnoMovimento = QString::number(doc.Recno);
    c.Tipo = QStringLiteral("NFE");
    c.Componente = &e.Componente();
    c.CnpjEmitente = doc.Partes.CnpjEmitente;
    c.UfEmitente = doc.Partes.UfEmitente;
    const ResultadoCancelamentoNFCe r = CancelarNFCe(c);
    // The number changes only after a completed cancellation that reports a new one; otherwise the
    // emission keeps naming the movement as before.
    if (r.Desfecho == DesfechoCancelamentoNFCe::Cancelada && !r.NumeroCancelado.isEmpty())
        doc.Numero = r.NumeroCancelado;
    return r;
}

QString ContadorMotivoCancelamento(const QString& motivo)
{
    return ContadorMotivoInutilizacao(motivo);
}
