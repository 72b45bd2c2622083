/*
 * Looks up, confirms and logs the reprint of a sale or service order, and finds the layout set for
 * this workstation's cash-desk paper. The number offered is what the search expects, without its
 * prefix; the document found feeds the question and then the log line. The functions keep no state
 * of their own and leave that order to the caller.
 */
#include "till/reimpressao_caixa.h"

#include "till/sql_caixa.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/documents/document_counters.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

QString NumeroReimpressaoPadrao(int ano)
{
    // Skips the three-character prefix and takes the eleven characters after it: "VN-00000012/25"
    // gives "00000012/25".
    if (NumeroDocumentoGerado.size() > 3)
        return NumeroDocumentoGerado.mid(3, 11);
    // For 2007 the remainder is 7, padded to "07".
    return "00000000/" + QString::number(ano % 100).rightJustified(2, '0');
}

std::optional<DocumentoReimpressao> BuscarDocumentoReimpressao(bool os, const QString& numero)
{
    const QString tabela = os ? "os" : "venda";
    const QString completo = (os ? "OS-" : "VN-") + numero.trimmed();
    const auto r =
        LinhasTill("select numero,cliente from " + tabela + " where Empresa=" + ColocarAspas(EmpresaPadrao) +
                   " and numero=" + ColocarAspas(completo) + " limit 0,1");
    if (r.empty()) {
        MostrarMensagem(NomeUsuario + (os ? ", a Ordem de serviço de número " : ", a venda de número ") +
                            completo + " não foi encontrada no movimento de estoque+venda.",
                        "Atenção", "OK");
        return std::nullopt;
    }
    return DocumentoReimpressao{tabela, r.front().at(0), r.front().at(1)};
}

bool ConfirmarReimpressao(const DocumentoReimpressao& d)
{
    return MostrarMensagem(NomeUsuario + ", deseja realmente re-imprimir " + d.numero + ", " + "Cliente [ " +
                               d.cliente + " ]",
                           "Responda-me", "?", {.cor = Amarelo}) == "SIM";
}

void RegistrarReimpressao(const DocumentoReimpressao& d)
{
    GravarLog("Reimpressão", "Reimpressão de Venda [" + d.numero + "]");
}

QString LayoutExtraCaixa()
{
    const QString papel = Settings().text("CaixaPapel").trimmed();
    if (papel.isEmpty())
        return {};
    // Of several active rows for this paper the one with the lowest recno wins; rows without a
    // form name are passed over.
    return ValorTill(
               "select nomeformulario from impressaotipo where tituloformulario=" + ColocarAspas(papel) +
               " and upper(ativo)='S' and nomeformulario<>'' order by recno limit 0,1")
        .trimmed();
}
