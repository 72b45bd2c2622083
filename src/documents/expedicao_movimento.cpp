/*
 * Copies a document's header and its items not marked as removed into `venda` and `vendadet` as a
 * new document of type "E", then marks the source with the new number. RecusaExpedicao answers
 * from the data its caller holds; EnviarExpedicao repeats only the `placa` test, on the row it has
 * locked. The number is obtained before the transaction opens, and everything from the locking
 * read to the commit runs inside it. Refusals come back as text in `mensagem` with `enviado` still
 * false.
 */
#include "documents/expedicao_movimento.h"

#include "core/config/config_flags.h"
#include "core/documents/document_counters.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "documents/linhas_documento.h"
#include "platform/sql/transaction.h"

namespace {

QString JaEnviadoExpedicao()
{
    return NomeUsuario + " este evento já foi enviado para a expedição !!!";
}

// The header columns the expedition copies, and the item columns.
const QStringList ColunasCabecalhoExpedicao = {"data",     "total",    "nf",        "serie",
                                               "modelo",   "natureza", "empresa",   "cliente",
                                               "vendedor", "operador", "observacao"};
// `numero` and `tipo` are absent from both lists, and `placa` from the header's, because the copy
// gets its own values for them.
const QStringList ColunasItemExpedicao = {
    "data", "total", "qtde", "codigo", "empresa", "descricao", "codigofornecedor", "unidade"};

// Inserts every listed column, whether or not the row has it; columns outside the list are
// dropped, `recno` among them.
LinhaDocumento SoColunasExpedicao(const LinhaDocumento& linha, const QStringList& colunas)
{
    LinhaDocumento l;
    for (const QString& c : colunas)
        l.insert(c, linha.value(c));
    return l;
}

} // namespace

QString RecusaExpedicao(const DocumentoExpedicao& d)
{
    if (d.placa.contains("EX"))
        return JaEnviadoExpedicao();
    if (!d.temPagamento && ConfigAtiva("expedicaopagamentoassociado"))
        return NomeUsuario + ", foi definido na configuração para somente permitir o envio para expedição "
                             "movimento com pagamento associado!";
    return {};
}

ResultadoExpedicao EnviarExpedicao(Connection& c, const DocumentoExpedicao& d)
{
    ResultadoExpedicao r;
    QString numero;
    ProximoNumeroDocumento(d.empresa, "EX", "Venda", {}, numero);
    if (numero.isEmpty()) {
        r.mensagem = NomeUsuario + ", não foi possível numerar a expedição !!!";
        return r;
    }
    const QString onde =
        " where numero=" + ColocarAspas(d.numero) + " and empresa=" + ColocarAspas(d.empresa);
    Transaction unidade(c);
    const auto cabecalho =
        LinhasDocumento(c, "select * from " + d.tabelaCabecalho + onde + " limit 1 for update");
    if (cabecalho.empty()) {
        r.mensagem = NomeUsuario + ", o movimento [" + d.numero + "] não foi encontrado !!!";
        return r;
    }
    // Tests the row just read and not `d.placa`, which may date from before another workstation
    // sent the document.
    if (cabecalho.front().value("placa").contains("EX")) {
        r.mensagem = JaEnviadoExpedicao();
        return r;
    }
    LinhaDocumento novo = SoColunasExpedicao(cabecalho.front(), ColunasCabecalhoExpedicao);
    novo.insert("numero", numero);
    novo.insert("tipo", "E");
    novo.insert("placa", d.numero);
    InserirLinha(c, "venda", ColunasTabela(c, "venda"), novo);
    c.execute("update " + d.tabelaCabecalho + " set placa=" + ColocarAspas(numero) + onde);
    const QStringList colunasItens = ColunasTabela(c, "vendadet");
    // An item removed from the document (kind "R") is not sold: the expedition does not ship it,
    // and its copy of kind "E" would lose the mark that it was removed.
    for (const auto& item : LinhasDocumento(c, "select * from " + d.tabelaItens + onde +
                                                   " and coalesce(tipo,'')<>'R' order by recno")) {
        LinhaDocumento copia = SoColunasExpedicao(item, ColunasItemExpedicao);
        copia.insert("numero", numero);
        copia.insert("tipo", "E");
        InserirLinha(c, "vendadet", colunasItens, copia);
    }
    // The refusals above return without a commit; `enviado` and `numero` are filled only after it,
    // so a refused send hands back no number.
    unidade.commit();
    r.enviado = true;
    r.numero = numero;
    r.mensagem = NomeUsuario + " o evento foi enviada para expedição com sucesso !!!";
    return r;
}
