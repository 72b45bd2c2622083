/*
 * Links the items of a supplier's note to the company's own product codes through the table
 * codorigfornec. PrepararAssociacao matches or creates one row per item and marks it with the
 * item's number in nitem. ItensSemAssociacao then counts the marked rows that still lack a code,
 * and LimparAssociacoesVazias removes rows without one. CestPorNcm is a separate lookup of the
 * CEST for an NCM.
 */
#include "fiscal/nfe_captura/associacao_codigos.h"

#include "core/db/linhas_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfe_captura/nota_compra.h"
#include "platform/sql/transaction.h"

namespace {

QString CodigoDoEstoque(const QString& empresa, const QString& valor)
{
    // SEM GTIN is what an NF-e carries in place of a missing barcode. Searching for it could tie
    // unrelated products to one stock row.
    if (valor.trimmed().isEmpty() || valor == "SEM GTIN")
        return {};
    return PrimeiroCampoSql("select codigo from estoque where empresa=" + ColocarAspas(empresa) +
                                " and (codigo=" + ColocarAspas(valor) +
                                " or codigofornecedor=" + ColocarAspas(valor) + ") limit 1",
                            ConexaoRede());
}

} // namespace

QString CestPorNcm(const QString& ncm)
{
    Connection* rede = ConexaoRede();
    if (ncm.trimmed().isEmpty())
        return {};
    // The NCM may stand anywhere in the column, so a row listing several codes is found too. The
    // order is not fixed when more than one row matches.
    const QString cest = PrimeiroCampoSql(
        "select cest from tabcest where ncm like " + ColocarAspas("%" + ncm.trimmed() + "%"), rede);
    if (!cest.isEmpty())
        return cest;
    // Rows stored with dots, such as 8471.30.12, do not match 84713012. When any exist, the whole
    // table is rewritten without dots; this call still returns empty, and the next lookup reads
    // the changed rows.
    if (!PrimeiroCampoSql("select cest from tabcest where ncm like " + ColocarAspas("%.%") + " limit 1", rede)
             .isEmpty())
        ExecutaSql("update tabcest set ncm=replace(ncm,'.','')", rede);
    return {};
}

void PrepararAssociacao(const nfe::TNFe& nota, const QString& empresa, const QString& fornecedor,
                        const QString& crt)
{
    Connection& rede = QvDbGlobal().Rede;
    // Releasing and claiming form one transaction, so a failure midway does not leave the
    // supplier's rows half claimed.
    RunInTransaction(rede, [&] {
        // The rows of this supplier give up their claims: the items of this note claim them again.
        ExecutaSql("update codorigfornec set nitem=null where fornecedor=" + ColocarAspas(fornecedor) +
                       " and empresa=" + ColocarAspas(empresa),
                   &rede, true);
        int nItem = 0;
        for (const nfe::TDetCollectionItem& det : nota.Det) {
            ++nItem;
            const nfe::TProd& p = det.Prod;
            const nfe::TICMS& icms = det.Imposto.ICMS;
            // The origin comes before the tax code, and a filled CSOSN wins over the CST: origin 0
            // with CSOSN 102 gives 0102.
            const QString cst = OrigToStr(icms.orig) + (icms.CSOSN != csosnVazio ? CSOSNIcmsToStr(icms.CSOSN)
                                                                                 : CSTICMSToStr(icms.CST));
            const QString cfopXml = Texto(p.CFOP);
            const auto relacao = LinhasSql(
                rede, "select cfopmovimento from tabelarelacaoxmlentrada where crt=" + ColocarAspas(crt) +
                          " and cfopxml=" + ColocarAspas(cfopXml) + " and sittribxml=" + ColocarAspas(cst));
            // Without a mapping for this regime, CFOP and tax code, the note's own CFOP is kept
            // and relacao is stored as 0.
            const QString cfopRelacao = relacao.empty() ? QString() : relacao.front().value("cfopmovimento");
            const QString cfop = cfopRelacao.isEmpty() ? cfopXml : cfopRelacao;
            const QString cProd = Texto(p.cProd);
            // Only unclaimed rows qualify. If a note lists the same product twice, item 1 marks
            // the row with the lowest recno, and item 2 gets the next free row or a new one.
            const auto linhas = LinhasSql(
                rede, "select recno,codigo from codorigfornec where codigobarra=" + ColocarAspas(cProd) +
                          " and fornecedor=" + ColocarAspas(fornecedor) + " and empresa=" +
                          ColocarAspas(empresa) + " and nitem is null order by recno limit 1");
            // A code already linked to the supplier's product comes first, then stock searched by
            // the supplier's code, then by barcode. If all fail, the row is stored with an empty
            // code and counted as pending.
            QString codigo = linhas.empty() ? QString() : linhas.front().value("codigo");
            if (codigo.trimmed().isEmpty())
                codigo = CodigoDoEstoque(empresa, cProd);
            if (codigo.trimmed().isEmpty())
                codigo = CodigoDoEstoque(empresa, Texto(p.cEAN));
            const QString valores =
                "codigo=" + ColocarAspas(codigo) +
                ",descricaofornec=" + ColocarAspas(TirarCaracteresSql(Texto(p.xProd)).left(80).trimmed()) +
                ",cst=" + ColocarAspas(cst) + ",cfop=" + ColocarAspas(cfop) +
                ",cfopfornec=" + ColocarAspas(cfopXml) +
                ",unidadexml=" + ColocarAspas(Texto(p.uCom).left(4)) +
                ",qtdexml=" + ColocarAspas(ValorSql(ValorNota(p.qCom))) +
                ",vuncom=" + ColocarAspas(ValorSql(ValorNota(p.vUnCom))) +
                ",precocompra=" + ColocarAspas(ValorSql(ValorNota(p.vUnCom))) +
                ",relacao=" + (cfopRelacao.isEmpty() ? "0" : "1") + ",cean=" + ColocarAspas(Texto(p.cEAN)) +
                ",ncm=" + ColocarAspas(Texto(p.NCM)) + ",nitem=" + ColocarAspas(QString::number(nItem));
            if (linhas.empty())
                ExecutaSql("insert into codorigfornec set empresa=" + ColocarAspas(empresa) +
                               ",fornecedor=" + ColocarAspas(fornecedor) +
                               ",codigobarra=" + ColocarAspas(cProd) + "," + valores,
                           &rede, true);
            else
                ExecutaSql("update codorigfornec set " + valores +
                               " where recno=" + ColocarAspas(linhas.front().value("recno")),
                           &rede, true);
        }
    });
}

// Relies on PrepararAssociacao having run: nitem is set only on rows claimed by the supplier's
// latest prepared note.
int ItensSemAssociacao(const QString& empresa, const QString& fornecedor)
{
    return PrimeiroCampoSql("select count(*) from codorigfornec where fornecedor=" +
                                ColocarAspas(fornecedor) + " and empresa=" + ColocarAspas(empresa) +
                                " and nitem is not null and (codigo is null or codigo='')",
                            ConexaoRede())
        .toInt();
}

void LimparAssociacoesVazias()
{
    // No company or supplier filter applies, so rows of a note still waiting for its codes are
    // deleted too.
    ExecutaSql("delete from codorigfornec where codigo is null or codigo=''", ConexaoRede(), true);
}
