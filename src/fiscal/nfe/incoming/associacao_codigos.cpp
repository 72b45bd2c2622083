#include "fiscal/nfe/incoming/associacao_codigos.h"

#include "core/config/config_flags.h"
#include "core/db/busca_sql.h"
#include "core/db/linhas_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/trava_codigo_produto.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfe/incoming/nota_compra.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"
#include "schema/declaracao_tabela.h"
#include "schema/table_registry.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

// "SEM GTIN" (or nothing, in older notes) says the item has no barcode.
bool TemGtin(const QString& cean)
{
    const QString t = cean.trimmed();
    return !t.isEmpty() && t != "SEM GTIN";
}

// The row an item stands for: its supplier code, its barcode when it has one, and a supplier's
// CFOP that is the item's or was never recorded.
QString TermoItem(const nfe::TProd& p)
{
    const QString cean = Texto(p.cEAN);
    return "(codigobarra=" + CodigoXmlAssociacao(Texto(p.cProd)) +
           (TemGtin(cean) ? " and cean=" + ColocarAspas(cean) : QString()) +
           " and (cfopfornec is null or cfopfornec=" + ColocarAspas(Texto(p.CFOP)) + "))";
}

// The rows of the note's items, of this supplier and company.
QString FiltroAssociacao(const nfe::TNFe& nota, const QString& empresa, const QString& fornecedor)
{
    QStringList termos;
    for (const nfe::TDetCollectionItem& det : nota.Det)
        termos << TermoItem(det.Prod);
    const QString dono = "fornecedor=" + ColocarAspas(fornecedor) + " and empresa=" + ColocarAspas(empresa);
    return termos.isEmpty() ? " where " + dono : " where (" + termos.join(" or ") + ") and " + dono;
}

// A database older than the program may lack the association's PIS/COFINS columns or the CFOP/CST
// relation table: their schema routines complete them before the rows are built (statements
// that change the schema end any unit of work, so this runs before one starts). A program started
// with a parameter structures the association's table whatever it holds, as it does the rest.
void GarantirTabelasAssociacao(Connection& rede)
{
    if (!ParametroPrograma.isEmpty() || !ExisteTabela(rede, "codorigfornec") ||
        rede.query("show columns from codorigfornec like 'cstpis'").rows.empty()) {
        (void)CriarTabelaRegistrada("CriaCodOrigFornec", &rede);
        ControlarProgresso({}, "fechar", {}, 0, 0);
    }
    // The relation table is completed whenever it cannot be read as the rows read it, also when it
    // is there without its key column.
    bool relacaoLida = true;
    try {
        (void)rede.query("select recno from tabelarelacaoxmlentrada limit 1");
    } catch (const SqlError&) {
        relacaoLida = false;
    }
    if (!relacaoLida) {
        (void)CriarTabelaRegistrada("CriaTabelaRelacaoXmlentrada", &rede);
        ControlarProgresso({}, "fechar", {}, 0, 0);
    }
}

} // namespace

QString CodigoXmlAssociacao(const QString& cProd)
{
    // The server cuts by characters, as the column counts them.
    return "left(" + ColocarAspas(cProd) + ",22)";
}

namespace {

// The CEST the table gives the NCM, empty when none. `semPontos` is known true when the table
// holds no NCM with points, so there is nothing to look for, and is set once it is found so or
// the points are taken out; `tirou` tells that this call took them out (its answer is then
// empty, as the table was read before).
QString LerCestPorNcm(const QString& ncm, bool& semPontos, bool& tirou)
{
    Connection* rede = ConexaoRede();
    tirou = false;
    if (ncm.trimmed().isEmpty())
        return {};
    // The NCM comes from the supplier's XML: its "%" or "_" are characters, never wildcards.
    const QString cest = PrimeiroCampoSql("select cest from tabcest where ncm like " +
                                              ColocarAspas("%" + EscaparCuringas(ncm.trimmed()) + "%"),
                                          rede);
    if (!cest.isEmpty() || semPontos)
        return cest;
    if (!PrimeiroCampoSql("select cest from tabcest where ncm like " + ColocarAspas("%.%") + " limit 1", rede)
             .isEmpty()) {
        ExecutaSql("update tabcest set ncm=replace(ncm,'.','')", rede);
        tirou = true;
    }
    semPontos = true;
    return {};
}

} // namespace

QString CestPorNcm(const QString& ncm)
{
    bool semPontos = false, tirou = false;
    return LerCestPorNcm(ncm, semPontos, tirou);
}

QString CestsPorNcm::operator()(const QString& ncm)
{
    const QString chave = ncm.trimmed();
    if (chave.isEmpty())
        return {};
    if (const auto lido = lidos_.constFind(chave); lido != lidos_.cend())
        return *lido;
    bool tirou = false;
    const QString cest = LerCestPorNcm(chave, semPontos_, tirou);
    // The points taken out change what the table answers: what was read before is read again.
    if (tirou)
        lidos_.clear();
    else
        lidos_.insert(chave, cest);
    return cest;
}

void PrepararAssociacao(const nfe::TNFe& nota, const QString& empresa, const QString& fornecedor,
                        const QString& crt)
{
    Connection& rede = QvDbGlobal().Rede;
    // With the setting on, the rows carry the PIS and COFINS codes the posting gives a product
    // without them: the item's own under the normal regime, "01" from a simple-regime issuer.
    const bool atualizaPisCofins = ConfigAtiva("xmlatualizepiscofins");
    GarantirTabelasAssociacao(rede);
    const QString filtro = FiltroAssociacao(nota, empresa, fornecedor);
    const int itens = int(nota.Det.Count());
    RunInTransaction(rede, [&] {
        // Every row of this supplier gives up its claim, not only the note's: the posting finds an
        // item's row by supplier code and item number, and a claim left from an earlier note
        // would stand beside this note's.
        ExecutaSql("update codorigfornec set nitem=null where fornecedor=" + ColocarAspas(fornecedor) +
                       " and empresa=" + ColocarAspas(empresa),
                   &rede, true);
        // More rows than items: the rows are rebuilt from the note.
        if (PrimeiroCampoSql("select count(*) from codorigfornec " + filtro, &rede).toInt() > itens) {
            AlertaAberto alerta("Ajustando registros!");
            ExecutaSql("delete from codorigfornec " + filtro, &rede, true);
        }
        int nItem = 0;
        for (const nfe::TDetCollectionItem& det : nota.Det) {
            ++nItem;
            const nfe::TProd& p = det.Prod;
            const nfe::TICMS& icms = det.Imposto.ICMS;
            const QString cst = OrigToStr(icms.orig) + (icms.CSOSN != csosnVazio ? CSOSNIcmsToStr(icms.CSOSN)
                                                                                 : CSTICMSToStr(icms.CST));
            const QString cfopXml = Texto(p.CFOP);
            const auto relacao = LinhasSql(
                rede, "select cfopmovimento from tabelarelacaoxmlentrada where crt=" + ColocarAspas(crt) +
                          " and cfopxml=" + ColocarAspas(cfopXml) + " and sittribxml=" + ColocarAspas(cst));
            const QString cfopRelacao = relacao.empty() ? QString() : relacao.front().value("cfopmovimento");
            const QString cfop = cfopRelacao.isEmpty() ? cfopXml : cfopRelacao;
            const QString cProd = Texto(p.cProd);
            const QString cean = Texto(p.cEAN);
            // The item claims a free row of its own term: a row of the same supplier code kept for
            // another barcode stands for another product.
            const auto linhas =
                LinhasSql(rede, "select recno,codigo from codorigfornec where " + TermoItem(p) +
                                    " and fornecedor=" + ColocarAspas(fornecedor) + " and empresa=" +
                                    ColocarAspas(empresa) + " and nitem is null order by recno limit 1");
            const QString codigoLinha = linhas.empty() ? QString() : linhas.front().value("codigo").trimmed();
            // The field's text has the decimal comma ("18,9"); a product missing has no price.
            const auto precoDe = [&](const QString& codigo) {
                return TextoParaValor(
                    PrimeiroCampoSql("select precovenda from estoque where empresa=" + ColocarAspas(empresa) +
                                         " and codigo=" + ColocarAspas(codigo),
                                     &rede));
            };
            double precoVenda = codigoLinha.isEmpty() ? 0 : precoDe(codigoLinha);
            // A product whose supplier code is the item's barcode is the item's.
            const QString codigoBarra =
                TemGtin(cean) ? PrimeiroCampoSql("select codigo from estoque where codigofornecedor=" +
                                                     ColocarAspas(cean) +
                                                     " and empresa=" + ColocarAspas(empresa) + " limit 1",
                                                 &rede)
                              : QString();
            if (!codigoBarra.isEmpty())
                precoVenda = precoDe(codigoBarra);
            QString pis, cofins;
            if (atualizaPisCofins && nota.Emit.CRT == nfe::crtRegimeNormal) {
                pis = CSTPISToStr(det.Imposto.PIS.CST);
                cofins = CSTCOFINSToStr(det.Imposto.COFINS.CST);
            } else if (atualizaPisCofins && nota.Emit.CRT == nfe::crtSimplesNacional) {
                pis = cofins = QStringLiteral("01");
            }
            const bool comPisCofins = !pis.isEmpty() || !cofins.isEmpty();
            // The description becomes the product's when the shop creates it from the row: the
            // symbols ("|", "º", "°", ...) that its fiscal files and labels cannot carry go.
            const QString descricao = TirarSimbolos(TirarCaracteresSql(Texto(p.xProd)).left(80).trimmed());
            const QString vUnCom = ColocarAspas(ValorSql(ValorNota(p.vUnCom)));
            QString recno;
            if (linhas.empty()) {
                QString colunas =
                    "empresa,codigobarra,descricaofornec,fornecedor,cst,cfopfornec,ncm,precovenda,"
                    "precocompra,vuncom,qtdexml,unidadexml,cfop,relacao,";
                QString valores =
                    ColocarAspas(empresa) + "," + CodigoXmlAssociacao(cProd) + "," + ColocarAspas(descricao) +
                    "," + ColocarAspas(fornecedor) + "," + ColocarAspas(cst) + "," + ColocarAspas(cfopXml) +
                    "," + ColocarAspas(Texto(p.NCM)) + "," + ColocarAspas(ValorSql(precoVenda)) + "," +
                    vUnCom + "," + vUnCom + "," + ColocarAspas(ValorSql(ValorNota(p.qCom))) + "," +
                    ColocarAspas(Texto(p.uCom).left(4)) + "," + ColocarAspas(cfop) + "," +
                    (cfopRelacao.isEmpty() ? "'0'" : "'1'") + ",";
                if (TemGtin(cean)) {
                    colunas += "cean,";
                    valores += ColocarAspas(cean) + ",";
                    if (!codigoBarra.isEmpty()) {
                        colunas += "codigo,";
                        valores += ColocarAspas(codigoBarra) + ",";
                    }
                }
                if (comPisCofins) {
                    colunas += "cstpis,cstcofins,";
                    valores += ColocarAspas(pis) + "," + ColocarAspas(cofins) + ",";
                }
                ExecutaSql("insert into codorigfornec (" + colunas + "nitem) VALUES (" + valores +
                               ColocarAspas(QString::number(nItem)) + ")",
                           &rede, true);
                recno = PrimeiroCampoSql("select last_insert_id()", &rede);
            } else {
                recno = linhas.front().value("recno");
                QString valores =
                    precoVenda > 0 ? "precovenda=" + ColocarAspas(ValorSql(precoVenda)) + "," : QString();
                if (comPisCofins)
                    valores += "cstpis=" + ColocarAspas(pis) + ",cstcofins=" + ColocarAspas(cofins) + ",";
                // A product found by barcode takes the row; a product without a sale price (or gone)
                // loses it, with the unit and related quantity that went with it.
                if (!codigoBarra.isEmpty())
                    valores += "codigo=" + ColocarAspas(codigoBarra) + ",";
                else if (precoVenda == 0)
                    valores += "codigo=null,unidade=null,qtderelacionada=null,";
                valores += "precocompra=" + vUnCom + ",vuncom=" + vUnCom +
                           ",qtdexml=" + ColocarAspas(ValorSql(ValorNota(p.qCom))) +
                           ",unidadexml=" + ColocarAspas(Texto(p.uCom).left(4)) +
                           ",cfop=" + ColocarAspas(cfop) + ",ncm=" + ColocarAspas(Texto(p.NCM)) +
                           ",cst=" + ColocarAspas(cst) + ",descricaofornec=" + ColocarAspas(descricao) +
                           ",relacao=" + (cfopRelacao.isEmpty() ? "'0'" : "'1'") + "," +
                           (TemGtin(cean) ? "cean=" + ColocarAspas(cean) + "," : QString()) +
                           "nitem=" + ColocarAspas(QString::number(nItem));
                ExecutaSql("update codorigfornec set " + valores + " where recno=" + ColocarAspas(recno),
                           &rede, true);
            }
            // A row counted in the shop's units keeps its purchase price per shop unit.
            ExecutaSql("update codorigfornec set precocompra=if(coalesce(qtderelacionada,0)>0,"
                       "vuncom/qtderelacionada,vuncom) where recno=" +
                           ColocarAspas(recno),
                       &rede, true);
        }
        // Rows of the note's codes no item claimed go.
        if (PrimeiroCampoSql("select count(*) from codorigfornec " + filtro, &rede).toInt() > itens) {
            AlertaAberto alerta("Ajustando registros!");
            ExecutaSql("delete from codorigfornec " + filtro + " and nitem is null", &rede, true);
        }
    });
}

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
    ExecutaSql("delete from codorigfornec where codigo is null or codigo=''", ConexaoRede(), true);
}

QStringList UnidadesAssociacao(bool ignorarUnidadeRelacionada)
{
    const QString sql =
        ignorarUnidadeRelacionada
            ? QStringLiteral("select unidade from ((select descricao unidade from unidade)  union "
                             "all (select unidade from estoqueunidade)) as x group by unidade")
            : QStringLiteral("select unidade from estoqueunidade group by unidade");
    QStringList unidades;
    for (const LinhaSql& l : LinhasSql(*ConexaoRede(), sql))
        unidades << l.value("unidade");
    if (unidades.isEmpty())
        unidades << QString();
    return unidades;
}

bool UnidadeAceita(const QString& digitada, const QStringList& unidades)
{
    const QString texto = digitada.trimmed().toUpper();
    if (texto.isEmpty())
        return true;
    return unidades.join('\n').toUpper().contains(texto);
}

QString AssociarPorCean(const QString& recno)
{
    Connection& rede = QvDbGlobal().Rede;
    const auto linhas =
        LinhasSql(rede, "select empresa,cean from codorigfornec where recno=" + ColocarAspas(recno));
    if (linhas.empty())
        return {};
    const QString cean = linhas.front().value("cean").trimmed();
    if (cean.isEmpty() || cean == "SEM GTIN")
        return {};
    const auto produto =
        LinhasSql(rede, "select codigo,descricao from estoque where codigofornecedor=" + ColocarAspas(cean) +
                            " and empresa=" + ColocarAspas(linhas.front().value("empresa")) + " limit 1");
    if (produto.empty())
        return {};
    const QString codigo = produto.front().value("codigo");
    ExecutaSql("update codorigfornec set codigo=" + ColocarAspas(codigo) +
                   ",descricaofornec=" + ColocarAspas(produto.front().value("descricao").left(80)) +
                   " where recno=" + ColocarAspas(recno),
               &rede, true);
    return codigo;
}

QString CadastrarProdutoAssociacao(const QString& recno, const std::function<QString()>& sugerirCodigo,
                                   const QString& unidadeDada, bool extra1, bool comPreco)
{
    Connection& rede = QvDbGlobal().Rede;
    const QString empresa =
        PrimeiroCampoSql("select empresa from codorigfornec where recno=" + ColocarAspas(recno), &rede);
    // The code is held locked from its check to the commit of the insert: a product of the same
    // code another workstation saved meanwhile is seen, and the next code is drawn.
    std::optional<TravaCodigosProduto> trava;
    QString codigo;
    for (int tentativa = 0;; ++tentativa) {
        codigo = sugerirCodigo();
        trava.emplace(rede, std::vector<std::pair<QString, QString>>{{empresa, codigo}});
        if (!trava->obtida() || tentativa == 10) {
            MostrarMensagem(NomeUsuario + ", outra estação está gravando o código [" + codigo + " " +
                                empresa + "], tente novamente !!!",
                            "Atenção", "OK", {.cor = Vermelho});
            return {};
        }
        if (LinhasSql(rede, "select recno from estoque where codigo=" + ColocarAspas(codigo) +
                                " and empresa=" + ColocarAspas(empresa) + " limit 1")
                .empty())
            break;
    }
    RunInTransaction(rede, [&] {
        const auto linhas = LinhasSql(rede, "select * from codorigfornec where recno=" + ColocarAspas(recno));
        if (linhas.empty())
            return;
        const LinhaSql& r = linhas.front();
        const QString unidade =
            unidadeDada.trimmed().isEmpty() ? QStringLiteral("UND") : unidadeDada.trimmed();
        if (PrimeiroCampoSql("select descricao from unidade where descricao=" + ColocarAspas(unidade), &rede)
                .isEmpty())
            ExecutaSql("insert into unidade (descricao,relacao) values(" + ColocarAspas(unidade) + ",0)",
                       &rede, true);
        if (r.value("unidade").trimmed().isEmpty())
            ExecutaSql("update codorigfornec set unidade=" + ColocarAspas(unidade) +
                           " where recno=" + ColocarAspas(recno),
                       &rede, true);
        const QString descricao = r.value("descricaofornec");
        const auto valor = [](const QString& v) { return ValorSql(v.trimmed().toDouble()); };
        QString colunas =
            "Empresa,Codigo,CodigoFornecedor,Descricao,detalhada,Unidade,Ativo,pesavel,TipoProduto,"
            "ncm,estoqueextra1,saldo,";
        QString valores = ColocarAspas(r.value("empresa")) + "," + ColocarAspas(codigo) + "," +
                          ColocarAspas(r.value("cean")) + "," + ColocarAspas(descricao) + "," +
                          ColocarAspas(descricao) + "," + ColocarAspas(unidade.left(4)) +
                          ",'S','N','Produto'," + ColocarAspas(r.value("ncm")) + "," +
                          (extra1 ? ColocarAspas(r.value("codigobarra")) : QStringLiteral("null")) + ",'0',";
        if (comPreco) {
            colunas += "precovenda,";
            valores += valor(r.value("precovenda")) + ",";
        }
        colunas += "cest,piscst,cofcst,precocompra";
        valores += ColocarAspas(CestPorNcm(r.value("ncm"))) + "," + ColocarAspas(r.value("cstpis")) + "," +
                   ColocarAspas(r.value("cstcofins")) + "," + valor(r.value("precocompra"));
        ExecutaSql("insert into estoque (" + colunas + ") VALUES (" + valores + ")", &rede, true);
    });
    return codigo;
}

bool ConfirmarProdutoAssociacao(const QString& recno, const QString& empresa, const QString& codigo)
{
    Connection& rede = QvDbGlobal().Rede;
    bool confirmado = false;
    RunInTransaction(rede, [&] {
        const auto produto =
            LinhasSql(rede, "select recno,precovenda from estoque where codigo=" + ColocarAspas(codigo) +
                                " and empresa=" + ColocarAspas(empresa));
        confirmado = !produto.empty() && produto.front().value("precovenda").toDouble() != 0;
        if (confirmado) {
            ExecutaSql("update codorigfornec set codigo=" + ColocarAspas(codigo) +
                           " where recno=" + ColocarAspas(recno),
                       &rede, true);
            return;
        }
        if (!produto.empty())
            ExecutaSql("delete from estoque where recno=" + ColocarAspas(produto.front().value("recno")),
                       &rede, true);
        ExecutaSql("update codorigfornec set codigo=null where recno=" + ColocarAspas(recno), &rede, true);
    });
    return confirmado;
}
