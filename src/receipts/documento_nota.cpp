/*
 * Gathers everything a note prints about one document into a DocumentoNota: header, items,
 * customer, receivables and the workstation's checkout record. CarregarDocumentoNota runs the
 * queries in sequence, and the customer name found in the header drives the later customer and
 * receivables lookups, so the header has to be read first. Texts pass through TextoDe, which
 * strips control characters, while amounts are read as numbers. LerLocalizacoesItens is a separate
 * step for notes that show stock locations and needs a document whose items are already loaded.
 */
#include "receipts/documento_nota.h"

#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "receipts/texto_nota.h"

#include <QHash>

namespace {

QString TextoDe(Dataset& d, const QString& campo)
{
    return SemControles(d.fieldByName(campo).asString());
}

QString CodigoClientePorNome(const QString& fantasia)
{
    // A blank name returns an empty code without a query, so a document with no customer cannot
    // pick up a registry row whose trade name is blank.
    if (fantasia.trimmed().isEmpty())
        return {};
    Dataset c(&QvDbGlobal().Rede);
    AbrirSql(c, &QvDbGlobal().Rede, "select codigo from cliente where fantasia=" + ColocarAspas(fantasia));
    return c.active() && !c.isEmpty() ? TextoDe(c, "codigo").trimmed() : QString();
}

} // namespace

// Table names are joined into the SQL text and cannot be quoted like values, so they must come
// from this fixed list. The match is case-sensitive: "venda" passes and "Venda" does not, which is
// why the loader lowercases both names first.
bool TabelaNotaValida(const QString& tabela)
{
    static const QStringList validas{"venda", "vendadet", "os", "osdet", "transito", "ittrans"};
    return validas.contains(tabela);
}

// Gives the leading sort column for the items query. Only `ittrans` follows the workstation's
// OrdemImpressao setting; the other tables keep the order of entry. The result goes straight into
// SQL, so the setting's text is mapped to fixed column names and never passed on itself.
QString OrdemItensNota(const QString& tabelaItens)
{
    if (tabelaItens.toLower() != "ittrans")
        return QStringLiteral("recno");
    QString ordem;
    try {
        const ResultSet r =
            QvDbGlobal().Local.query("select OrdemImpressao from " + NomeTabelaConfigGrl + " limit 0,1");
        // A null column counts as an empty text and, like any unknown setting, ends in the order
        // of entry.
        if (!r.rows.empty() && !r.rows.front().empty())
            ordem = r.rows.front().front().value_or(QString()).trimmed().toUpper();
    } catch (const SqlError&) {
        // A workstation without its settings row lists the items as entered.
    }
    if (ordem == QStringLiteral("CÓDIGO INTERNO"))
        return QStringLiteral("codigo");
    if (ordem == QStringLiteral("DESCRIÇÃO"))
        return QStringLiteral("descricao");
    if (ordem == QStringLiteral("CÓDIGO DE FÁBRICA"))
        return QStringLiteral("codigofornecedor");
    return QStringLiteral("recno");
}

DocumentoNota CarregarDocumentoNota(const QString& tabelaCabecalho, const QString& tabelaItens,
                                    const QString& empresa, const QString& numero)
{
    DocumentoNota doc;
    doc.tabelaCabecalho = tabelaCabecalho.toLower();
    doc.tabelaItens = tabelaItens.toLower();
    doc.empresa = empresa;
    doc.numero = numero;
    // An unknown table stops here before any query, leaving just the names, company and number
    // filled in.
    if (!TabelaNotaValida(doc.tabelaCabecalho) || !TabelaNotaValida(doc.tabelaItens))
        return doc;
    Connection* rede = &QvDbGlobal().Rede;
    const QString chave = " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);

    Dataset cab(rede);
    AbrirSql(cab, rede, "select * from " + doc.tabelaCabecalho + chave);
    if (cab.active() && !cab.isEmpty()) {
        // Set from the header alone; the items below are queried whether or not a header row was
        // found.
        doc.encontrado = true;
        doc.cliente = TextoDe(cab, "cliente");
        doc.vendedor = TextoDe(cab, "vendedor");
        // The header is read with `select *` and this column is checked first, because a header
        // table may lack it.
        doc.nf = cab.findField("nf") ? TextoDe(cab, "nf") : QString();
        doc.descontoTotal = cab.fieldByName("descontototal").asFloat();
        doc.total = cab.fieldByName("total").asFloat();
    }
    Dataset it(rede);
    // These flags decide both which columns the query asks for and which fields the loop reads.
    // The two uses must stay in step, or the loop would read a column that was not selected.
    const bool venda = doc.tabelaItens == "vendadet";
    const bool temFornecedor = venda || doc.tabelaItens == "osdet"; // supplier code and type
    const bool temData = doc.tabelaItens != "ittrans";              // a counter sale's items carry no date
    // For `ittrans` sorted by description this ends in "order by descricao,recno", where recno
    // keeps items with equal descriptions in the order of entry. For `vendadet` the list gains
    // data, codigofornecedor, tipo and ipi.
    AbrirSql(it, rede,
             "select qtde,codigo,descricao,detalhada,unidade,vldesconto,precovenda,total" +
                 QString(temData ? ",data" : "") + QString(temFornecedor ? ",codigofornecedor,tipo" : "") +
                 QString(venda ? ",ipi" : "") + " from " + doc.tabelaItens + chave + " order by " +
                 OrdemItensNota(doc.tabelaItens) + ",recno");
    if (it.active())
        for (it.first(); !it.eof(); it.next()) {
            ItemNota item;
            item.codigo = TextoDe(it, "codigo");
            item.codigoFornecedor = temFornecedor ? TextoDe(it, "codigofornecedor") : QString();
            item.descricao = TextoDe(it, "descricao");
            item.detalhada = TextoDe(it, "detalhada");
            item.unidade = TextoDe(it, "unidade");
            item.qtde = it.fieldByName("qtde").asFloat();
            // The printed quantity is formatted from the number just read, not taken from the
            // database text, so both fields describe the same value.
            item.qtdeTexto = TextoGeral(item.qtde);
            item.precoVenda = it.fieldByName("precovenda").asFloat();
            item.vlDesconto = it.fieldByName("vldesconto").asFloat();
            item.total = it.fieldByName("total").asFloat();
            item.data = temData ? TextoDe(it, "data") : QString();
            item.ipi = venda ? it.fieldByName("ipi").asFloat() : 0;
            item.tipo = temFornecedor ? TextoDe(it, "tipo") : QString();
            doc.itens << item;
        }
    doc.codigoCliente = CodigoClientePorNome(doc.cliente);
    Dataset cli(rede);
    AbrirSql(
        cli, rede,
        "select endereco,numero,bairro,cidade,foneresidencial,fonecomercial,referencia,uf,cep,estado,apelido,"
        "nome,fantasia,cpf,cgc,inscricaoestadual "
        "from cliente "
        "where fantasia=" +
            ColocarAspas(doc.cliente));
    // When no registry row matches the trade name, the customer fields and clienteEncontrado keep
    // their initial values.
    if (cli.active() && !cli.isEmpty()) {
        doc.clienteEndereco = TextoDe(cli, "endereco");
        doc.clienteNumero = TextoDe(cli, "numero");
        doc.clienteBairro = TextoDe(cli, "bairro");
        doc.clienteCidade = TextoDe(cli, "cidade");
        doc.clienteFoneResidencial = TextoDe(cli, "foneresidencial");
        doc.clienteFoneComercial = TextoDe(cli, "fonecomercial");
        doc.clienteReferencia = TextoDe(cli, "referencia");
        doc.clienteUf = TextoDe(cli, "uf");
        doc.clienteCep = TextoDe(cli, "cep");
        doc.clienteEstado = TextoDe(cli, "estado");
        doc.clienteApelido = TextoDe(cli, "apelido");
        doc.clienteEncontrado = true;
        doc.clienteNome = TextoDe(cli, "nome");
        doc.clienteFantasia = TextoDe(cli, "fantasia");
        doc.clienteCpf = TextoDe(cli, "cpf");
        doc.clienteCgc = TextoDe(cli, "cgc");
        doc.clienteInscricao = TextoDe(cli, "inscricaoestadual");
    }

    // First view of the receivables: those of this customer, by due date and then by order of
    // entry. An entry counts as settled here when its received amount is above zero.
    Dataset rec(rede);
    AbrirSql(rec, rede,
             "select valorreal,formapagamento,valorprevisto,datavencimento,valororiginal,tipolancamento from "
             "recpag "
             "where documento like " +
                 ColocarAspas(numero + "%") + " and cliente=" + ColocarAspas(doc.cliente) +
                 " order by datavencimento,recno");
    if (rec.active())
        for (rec.first(); !rec.eof(); rec.next()) {
            PagamentoNota p;
            p.forma = TextoDe(rec, "formapagamento");
            p.vencimento = TextoDe(rec, "datavencimento");
            p.valorPrevisto = rec.fieldByName("valorprevisto").asFloat();
            p.valorOriginal = rec.fieldByName("valororiginal").asFloat();
            p.distribuido = rec.fieldByName("tipolancamento").asString() == "DISTRIBUIDO";
            p.quitado = rec.fieldByName("valorreal").asFloat() > 0;
            doc.recebimentos << p;
        }

    // Second view, sorted by document and not limited to the customer, which also carries the
    // payment date and the amount received. Here an entry is settled when it has a payment date,
    // so the two lists can disagree on the same row.
    Dataset porDoc(rede);
    AbrirSql(
        porDoc, rede,
        "select documento,datavencimento,valorprevisto,formapagamento,datapagamento,valorreal from recpag "
        "where documento like " +
            ColocarAspas(numero + "%") + " order by documento");
    if (porDoc.active())
        for (porDoc.first(); !porDoc.eof(); porDoc.next()) {
            PagamentoNota p;
            p.documento = TextoDe(porDoc, "documento");
            p.vencimento = TextoDe(porDoc, "datavencimento");
            p.valorPrevisto = porDoc.fieldByName("valorprevisto").asFloat();
            p.forma = TextoDe(porDoc, "formapagamento");
            p.dataPagamento = TextoDe(porDoc, "datapagamento");
            p.valorReal = porDoc.fieldByName("valorreal").asFloat();
            p.quitado = !p.dataPagamento.trimmed().isEmpty();
            doc.recebimentosDocumento << p;
        }

    Connection* local = &QvDbGlobal().Local;
    Dataset cfg(local);
    // The checkout record is a table of this workstation, named with the machine code, and is read
    // over the local connection. It is not selected by document number, so it describes whatever
    // sale the checkout holds at the moment of the call.
    AbrirSql(cfg, local,
             "select cpf,cliente,endereco,pagamento1,pagamento2,pagamento3,pagamento4,forma2,forma3,forma4 "
             "from cfbalcao" +
                 CodigoMaquina + " limit 1");
    if (cfg.active() && !cfg.isEmpty()) {
        doc.consumidorCpf = TextoDe(cfg, "cpf").trimmed();
        doc.consumidorNome = TextoDe(cfg, "cliente");
        doc.consumidorEndereco = TextoDe(cfg, "endereco");
        for (int i = 0; i < 4; ++i)
            doc.pagamentos[i] = cfg.fieldByName(QString("pagamento%1").arg(i + 1)).asFloat();
        // The row is asked for forma2 to forma4 only, so the loop starts at 1 and formas[0] is
        // left as it was; i = 1 reads forma2, the form that belongs to pagamento2 in
        // pagamentos[1].
        for (int i = 1; i < 4; ++i)
            doc.formas[i] = TextoDe(cfg, QString("forma%1").arg(i + 1));
        doc.codigoConsumidor = CodigoClientePorNome(doc.consumidorNome);
    }
    return doc;
}

void LerLocalizacoesItens(DocumentoNota& doc, bool daEmpresa)
{
    // With no items the query would end in "in ()", which is not valid SQL.
    if (doc.itens.isEmpty())
        return;
    QStringList codigos;
    for (const ItemNota& item : doc.itens)
        codigos << ColocarAspas(item.codigo);
    Connection* rede = &QvDbGlobal().Rede;
    Dataset e(rede);
    // One query covers all the items. With `daEmpresa` off, the stock rows of every company
    // holding these codes are read.
    AbrirSql(e, rede,
             "select codigo,localizacao from estoque where " +
                 (daEmpresa ? "empresa=" + ColocarAspas(doc.empresa) + " and " : QString()) + "codigo in (" +
                 codigos.join(',') + ")");
    QHash<QString, QString> porCodigo;
    if (e.active())
        for (e.first(); !e.eof(); e.next())
            porCodigo.insert(TextoDe(e, "codigo"), TextoDe(e, "localizacao"));
    for (ItemNota& item : doc.itens)
        item.localizacao = porCodigo.value(item.codigo);
}
