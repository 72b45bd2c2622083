#include "core/documents/movement_writers.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/sql_falhas.h"
#include "core/db/statement_routines.h"
#include "core/documents/document_counters.h"
#include "core/documents/pis_cofins.h"
#include "core/documents/stock_checks.h"
#include "core/documents/stock_postings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// Table names come from the callers' code; still, only a plain name may reach a statement.
bool NomeDeTabela(const QString& tabela)
{
    return !tabela.isEmpty() && std::all_of(tabela.begin(), tabela.end(), [](QChar ch) {
        const char16_t u = ch.unicode();
        return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
    });
}

// An amount as the system stores it: the screen number read and written with a point, quoted.
QString Valor(const QString& texto)
{
    return ColocarAspas(ValorSql(TextoParaValor(texto)));
}

QString ListaValores(std::initializer_list<QString> textos)
{
    QStringList valores;
    for (const QString& t : textos)
        valores << Valor(t);
    return valores.join(',');
}

// Amounts worked out by the writer are screen numbers with two decimals ("1.234,50").
QString TextoComissao(double valor)
{
    return TextoFixo(valor, 2, 10);
}

QString EmpresaEstoque(const ItemMovimento& item)
{
    return item.empresabaixa.trimmed().isEmpty() ? item.Empresa : item.empresabaixa;
}

// What the item moves in the product's own unit (the unit its balance counts): an item in a
// related unit (a box of 12) moves qtderelacionada × Qtde.
double QuantidadeEstoque(const ItemMovimento& item)
{
    const double relacionada = TextoParaValor(item.qtderelacionada);
    const double qtde = TextoParaValor(item.Qtde);
    return relacionada > 0 ? relacionada * qtde : qtde;
}

// The same as the checks ask for it: the caller's text when the item is in the product's unit.
QString TextoQuantidadeEstoque(const ItemMovimento& item)
{
    return TextoParaValor(item.qtderelacionada) > 0 ? TextoGeral(QuantidadeEstoque(item)) : item.Qtde;
}

// The kit check is needed only where kits exist.
bool KitsCadastrados()
{
    Connection* rede = ConexaoRede();
    return ExisteArquivoMySql(rede, "select recno from kitprima limit 0,1") &&
           !TabelaVazia("kitprima", "recno", {}, rede);
}

// The checks an item must pass before it is written; `quantidadeSaldo` is what the balance
// check asks for in the product's own unit (in a whole document, all the exits of the product
// so far), as the stock will move.
bool VerificarItem(const ItemMovimento& item, const QString& quantidadeSaldo)
{
    const QString empresaEstoque = EmpresaEstoque(item);
    if (!Settings().flag("EstoqueNegativo") && KitsCadastrados() &&
        !VerificarSaldoMateriaPrima(empresaEstoque, item.Codigo))
        return false;
    if (TipoNaLista(TiposSaidaEstoque, item.Tipo) &&
        !AlertaSaldo({}, empresaEstoque, item.Codigo, quantidadeSaldo))
        return false;
    // The product's unit counts its stock: an item in a related unit (a box of 12) is checked by
    // the units it moves, so 2,5 boxes of 12 (30 units) pass and 1 box of 2,5 does not.
    return ValidarQuantidadeInteira(item.Empresa, item.Codigo, TextoQuantidadeEstoque(item));
}

// The text between two marks of "[reduction](rate)".
QString Entre(const QString& texto, QChar abre, QChar fecha)
{
    const int a = int(texto.indexOf(abre));
    const int f = int(texto.indexOf(fecha, a + 1));
    return a < 0 || f < 0 ? QString() : texto.mid(a + 1, f - a - 1);
}

// The ICMS codes without a company become the company's the first time one of its items
// takes its tax data from the product.
void ReivindicarTributos(const QString& empresa)
{
    Connection* rede = ConexaoRede();
    const QString semEmpresa = " where empresa is null or empresa=" + ColocarAspas({});
    if (!PrimeiroCampoSql("select recno from tributo" + semEmpresa + " limit 0,1", rede).isEmpty())
        ExecutaSql("update tributo set empresa=" + ColocarAspas(empresa) + semEmpresa, rede);
}

// The salesperson's value is worked out exactly and rounded once at the cent, halves up (1 % of
// 100,50 is 1,01, where the double 1,00499... gave 1,00).
void CompletarComissao(ItemMovimento& item, Dataset& produto)
{
    const double total = TextoParaValor(item.Total);
    const double valorProduto = produto.fieldByName("comissaovalorproduto").asFloat();
    const double percentualProduto = produto.fieldByName("comissaoproduto").asFloat();
    if (valorProduto > 0) {
        const double valor = RazaoMeioAcima(Dinheiro::deDouble(TextoParaValor(item.Qtde)),
                                            Dinheiro::deDouble(valorProduto), Dinheiro::deInteiro(1), 2)
                                 .paraDouble();
        item.VlComissao = TextoComissao(valor);
        // An item of total 0 has no percentage to show.
        item.Comissao = TextoComissao(total != 0 ? valor / total * 100 : 0);
        return;
    }
    double percentual = percentualProduto;
    if (percentual <= 0) {
        Dataset vendedor(ConexaoRede());
        LocalizarRegistro(vendedor, ConexaoRede(), "vendedor", "empresa;nome",
                          item.Empresa + ";" + item.Vendedor, "percentual");
        percentual = TextoParaValor(TextoCampo(vendedor, "percentual"));
    }
    if (percentual > 0) {
        item.Comissao = TextoComissao(percentual);
        item.VlComissao =
            TextoComissao(RazaoMeioAcima(Dinheiro::deDouble(total), Dinheiro::deDouble(percentual),
                                         Dinheiro::deInteiro(100), 2)
                              .paraDouble());
    }
}

// Fills in what the caller left for the product and the day to decide.
void CompletarItem(ItemMovimento& item)
{
    Connection* rede = ConexaoRede();
    if (item.Data.trimmed().isEmpty())
        item.Data = DataServidorTexto;
    if (item.natureza.trimmed().isEmpty()) {
        Dataset ds(rede);
        LocalizarRegistro(ds, rede, "estoque", "codigo;empresa", item.Codigo + ";" + item.Empresa,
                          "natureza");
        const QString natureza = TextoCampo(ds, "natureza");
        item.natureza = natureza.trimmed().isEmpty() ? Settings().text("CaixaCfopNfcecab") : natureza;
    }
    if (item.Descricao.isEmpty()) {
        Dataset ds(rede);
        if (LocalizarRegistro(ds, rede, "estoque", "codigo;empresa", item.Codigo + ";" + item.Empresa,
                              "descricao,detalhada,unidade,codigofornecedor,tipoproduto")) {
            item.Descricao = ds.fieldByName("descricao").asString();
            item.Detalhada = ds.fieldByName("detalhada").asString();
            item.Unidade = ds.fieldByName("unidade").asString();
            item.CodigoFornecedor = ds.fieldByName("codigofornecedor").asString();
            item.converte = ds.fieldByName("tipoproduto").asString().left(1);
        }
    }
    // The price of the hour wins over the caller's. The fiscal totaliser code the caller passes
    // in `totalizador` is kept.
    const double precoHora = TextoParaValor(PrecoPorHorario(item.Codigo, item.Empresa));
    if (precoHora > 0) {
        item.PrecoVenda = TextoGeral(precoHora);
        item.Total = TextoGeral(TextoParaValor(item.Qtde) * precoHora);
    }

    const bool semTributacao = item.SitTrib.isEmpty() && TextoParaValor(item.PrecoVenda) > 0;
    const bool semComissao = !item.Vendedor.trimmed().isEmpty() && item.Comissao.isEmpty();
    if (semTributacao || semComissao) {
        Dataset produto(rede);
        if (LocalizarRegistro(produto, rede, "estoque", "codigo;empresa", item.Codigo + ";" + item.Empresa,
                              "natureza,tipoproduto,icms,tributaria,reducaobase,ClassificacaoFiscal,"
                              "comissaoproduto,comissaovalorproduto")) {
            item.converte = produto.fieldByName("tipoproduto").asString().left(1);
            if (item.SitTrib.isEmpty()) {
                item.ClassificacaoFiscal = produto.fieldByName("ClassificacaoFiscal").asString();
                item.SitTrib = produto.fieldByName("tributaria").asString();
                // A product without its own nature keeps the one already chosen for the item.
                const QString natureza = produto.fieldByName("natureza").asString();
                if (!natureza.trimmed().isEmpty())
                    item.natureza = natureza;
                item.ReducaoBase = produto.fieldByName("reducaobase").asString();
                item.Icms = produto.fieldByName("icms").asString();
                ReivindicarTributos(item.Empresa);
                const QString tributo = TributoTexto(item.Empresa, item.SitTrib);
                if (tributo.mid(1, 1) != "-") {
                    if (item.Icms.isEmpty())
                        item.Icms = Entre(tributo, '(', ')');
                    if (item.ReducaoBase.isEmpty())
                        item.ReducaoBase = Entre(tributo, '[', ']');
                }
            }
            if (semComissao)
                CompletarComissao(item, produto);
        }
    }
    if (item.empresabaixa.toUpper() == item.Empresa.toUpper())
        item.empresabaixa.clear();
}

QString ModBcSt(const ItemMovimento& item)
{
    if (item.SitTrib.isEmpty())
        return "null";
    Connection* rede = ConexaoRede();
    Dataset ds(rede);
    if (!LocalizarRegistro(ds, rede, "tributo", "empresa;codigo", item.Empresa + ";" + item.SitTrib,
                           "modbcst"))
        LocalizarRegistro(ds, rede, "tributo", "codigo", item.SitTrib, "modbcst");
    const QString modbcst = TextoCampo(ds, "modbcst");
    return modbcst.trimmed().isEmpty() ? QString("null") : ColocarAspas(modbcst);
}

QString SqlItem(const QString& tabela, const ItemMovimento& i)
{
    const QString qtderelacionada =
        i.qtderelacionada.trimmed().isEmpty() ? QString("null") : Valor(i.qtderelacionada);
    const double reducaoSt = TextoParaValor(i.reducaoicmssubstituicao);
    const QString reducaoIcmsSt = reducaoSt > 0 ? ColocarAspas(ValorSql(reducaoSt)) : QString("null");
    QString colunasExtras, valoresExtras;
    for (const auto& [coluna, valor] : i.extras) {
        if (!NomeDeTabela(coluna))
            continue;
        colunasExtras += "," + coluna;
        valoresExtras += "," + (valor ? ColocarAspas(*valor) : QStringLiteral("null"));
    }
    return "insert into " + tabela +
           " (Numero,Empresa,Maquina,Data,Codigo,Tipo,Descricao,CodigoFornecedor,"
           "Detalhada,ClassificacaoFiscal,PrecoVenda,Total,Icms,ReducaoBase, reducaoicmssubstituicao, Qtde,"
           "Desconto,Acrescimo,VlDesconto,VlAcrescimo,SitTrib, modbcst ,Unidade,Vendedor,"
           "totalizador,indicador_cancelado,qtd_cancelado,valor_cancelado,canc_acres_item,"
           "iss,indic_arrend_truc,indic_producao,"
           "Comissao,VlComissao,converte,ipi,vlipi,inicioservico,empresabaixa,natureza,IcmsSubstituicao,"
           "qtderelacionada,mva" +
           colunasExtras + ")  VALUES (" + ListaAspas({i.Numero, i.Empresa, i.Maquina}) + "," +
           DataSql(i.Data) + "," +
           ListaAspas({i.Codigo, i.Tipo, CaracteresValidos(i.Descricao), i.CodigoFornecedor, i.Detalhada,
                       i.ClassificacaoFiscal}) +
           "," + ListaValores({i.PrecoVenda, i.Total, i.Icms, i.ReducaoBase}) + "," + reducaoIcmsSt + "," +
           ListaValores({i.Qtde, i.Desconto, i.Acrescimo, i.VlDesconto, i.VlAcrescimo}) + "," +
           ColocarAspas(i.SitTrib) + "," + ModBcSt(i) + "," +
           ListaAspas({i.Unidade, i.Vendedor, i.totalizador, i.indicador_cancelado}) + "," +
           ListaValores({i.qtd_cancelado, i.valor_cancelado, i.canc_acres_item, i.iss}) + "," +
           ListaAspas({i.indic_arrend_truc, i.indic_producao}) + "," +
           ListaValores({i.Comissao, i.VlComissao}) + "," + ColocarAspas(i.converte.left(1)) + "," +
           ListaValores({i.ipi, i.vlipi}) + "," + DataHoraSql(i.inicioservico) + "," +
           ListaAspas({i.empresabaixa, i.natureza}) + "," + Valor(i.IcmsSubstituicao) + "," +
           qtderelacionada + "," + Valor(i.mva) + valoresExtras + ")";
}

// Writes one checked item with its taxes and its stock; runs inside the caller's unit, where a
// failed statement ends the unit.
QString InserirItem(const QString& tabela, const QString& moverEstoque, ItemMovimento item)
{
    CompletarItem(item);
    Connection* rede = ConexaoRede();
    if (!ExecutaSql(SqlItem(tabela, item), rede, true))
        return {};
    const QString recno = UltimoRecnoMySql(rede);
    RecalcularPisCofins(recno, item.Tipo, true);
    if (moverEstoque.toUpper() == "S")
        AtualizarSaldoEstoque({}, EmpresaEstoque(item), "codigo", item.Codigo,
                              TextoGeral(QuantidadeEstoque(item)), item.Tipo, {});
    return recno;
}

QString SqlCabecalho(const CabecalhoMovimento& c, const QString& numero)
{
    const double vlComissao = Truncar2(TextoParaValor(c.total) * TextoParaValor(c.comissao) / 100);
    QString colunasExtras, valoresExtras;
    for (const auto& [coluna, valor] : c.extras) {
        if (!NomeDeTabela(coluna))
            continue;
        colunasExtras += "," + coluna;
        valoresExtras += "," + ColocarAspas(valor);
    }
    return "insert into " + c.tabela +
           " (Numero,Data,Empresa,maquina,placa,Cliente,Operador,Tipo,vendedor,descontototal,acrescimototal,"
           "Total,comissao,vlcomissao,frete,serie,modelo,observacao,natureza,abertura,destinatario,"
           "defeitoreclamado,nf" +
           colunasExtras + ")  VALUES (" + ColocarAspas(numero) + "," + DataSql(DataServidorTexto) + "," +
           ListaAspas({c.empresa, c.maquina, c.placa, c.cliente, c.operador, c.tipo, c.vendedor}) + "," +
           (c.semDescontoTotal ? QString("null") : Valor(c.descontototal)) + "," +
           ListaValores({c.acrescimototal, c.total, c.comissao}) + "," + ColocarAspas(ValorSql(vlComissao)) +
           "," + Valor(c.frete) + "," + ListaAspas({c.serie, c.modelo, c.observacao, c.natureza}) + "," +
           DataHoraSql(c.abertura) + "," + ListaAspas({c.destinatario, c.defeitoreclamado.left(50), c.nf}) +
           valoresExtras + ")";
}

// The wanted number, or the next of the counter; empty (after a message) when none can be drawn.
QString NumeroDoCabecalho(const CabecalhoMovimento& c)
{
    if (!c.numeroDesejado.isEmpty())
        return c.numeroDesejado;
    QString numero;
    ProximoNumeroDocumento(c.empresa, c.contador, c.tabela, {}, numero);
    if (numero.isEmpty())
        MostrarMensagem(NomeUsuario + ", não foi possível obter o número do documento [" + c.contador +
                            "], nada foi gravado !!!",
                        "Atenção", "OK", {.cor = Vermelho});
    return numero;
}

bool TabelaValida(const QString& tabela)
{
    if (NomeDeTabela(tabela))
        return true;
    MostrarMensagem(NomeUsuario + ", tabela de movimento inválida [" + tabela + "] !!!", "Atenção", "OK",
                    {.cor = Vermelho});
    return false;
}

void AvisarFalha(const QString& rotina, const SqlError& e)
{
    MostrarMensagem("(" + rotina + ") " + NomeUsuario +
                        ", o movimento não foi gravado e nada dele ficou registrado !!!" + CRLF + e.message(),
                    "Atenção", "OK", {.cor = Vermelho, .tempo = 10});
}

} // namespace

QString GravarCabecalhoMovimento(const CabecalhoMovimento& cabecalho)
{
    if (!TabelaValida(cabecalho.tabela))
        return {};
    const QString numero = NumeroDoCabecalho(cabecalho);
    if (numero.isEmpty())
        return {};
    if (!ExecutaSql(SqlCabecalho(cabecalho, numero), ConexaoRede(), true))
        return {};
    // Inside a caller's unit the line goes with it: a document rolled back is never logged.
    GravarLogDaMudanca("Gerou Movimento", "Gerou " + cabecalho.tabela + " [" + numero + "]");
    return numero;
}

QString GravarItemMovimento(const QString& tabela, const QString& moverEstoque, ItemMovimento item)
{
    if (!TabelaValida(tabela) || !VerificarItem(item, TextoQuantidadeEstoque(item)))
        return {};
    Connection& rede = QvDbGlobal().Rede;
    if (!ConexaoVerificada(&rede, "GravarItemMovimento"))
        return {};
    try {
        return RunInTransaction(rede, [&] { return InserirItem(tabela, moverEstoque, item); });
    } catch (const SqlError& e) {
        AvisarFalha("GravarItemMovimento", e);
        return {};
    }
}

QString GravarMovimento(const CabecalhoMovimento& cabecalho, const QString& tabelaItens,
                        const QString& moverEstoque, std::vector<ItemMovimento> itens)
{
    if (!TabelaValida(cabecalho.tabela) || !TabelaValida(tabelaItens))
        return {};
    // Every item is checked before anything is written, so that no message waits for an answer
    // while the document holds its rows locked. A product's balance is checked against all its
    // exits in the document so far, as if the earlier items had already left the stock.
    QHash<QString, double> saidas;
    for (const ItemMovimento& item : itens) {
        QString quantidade = TextoQuantidadeEstoque(item);
        if (TipoNaLista(TiposSaidaEstoque, item.Tipo)) {
            double& acumulado = saidas[EmpresaEstoque(item).toUpper() + "\n" + item.Codigo];
            acumulado += QuantidadeEstoque(item);
            quantidade = TextoGeral(acumulado);
        }
        if (!VerificarItem(item, quantidade))
            return {};
    }
    Connection& rede = QvDbGlobal().Rede;
    if (!ConexaoVerificada(&rede, "GravarMovimento"))
        return {};
    const QString numero = NumeroDoCabecalho(cabecalho);
    if (numero.isEmpty())
        return {};
    try {
        RunInTransaction(rede, [&] {
            ExecutaSql(SqlCabecalho(cabecalho, numero), &rede, true);
            for (ItemMovimento item : itens) {
                item.Numero = numero;
                InserirItem(tabelaItens, moverEstoque, std::move(item));
            }
        });
    } catch (const SqlError& e) {
        AvisarFalha("GravarMovimento", e);
        return {};
    }
    // Inside a caller's unit the line goes with it: a document rolled back is never logged.
    GravarLogDaMudanca("Gerou Movimento", "Gerou " + cabecalho.tabela + " [" + numero + "]");
    return numero;
}

bool ValidarQuantidadeInteira(const QString& empresa, const QString& produto, const QString& quantidade)
{
    const QString unidadeInteira = Settings().text("UnidadeInteira");
    if (unidadeInteira.isEmpty())
        return true;
    Connection* rede = ConexaoRede();
    Dataset ds(rede);
    if (!LocalizarRegistro(ds, rede, "estoque", "codigo;empresa", produto + ";" + empresa,
                           "recno,descricao,unidade"))
        return true;
    // A product without a unit is in no list of units.
    const QString unidade = ds.fieldByName("unidade").asString().trimmed();
    const double qtde = TextoParaValor(quantidade);
    if (unidade.isEmpty() || !unidadeInteira.contains(unidade) || qtde == std::trunc(qtde))
        return true;
    MostrarMensagem(NomeUsuario + " o ítem [" + ds.fieldByName("descricao").asString() +
                        " ] só pode ter quantidade inteira !!!",
                    "Dados Incorretos !!!", "OK", {.cor = Vermelho});
    return false;
}

QString PrecoPorHorario(const QString& produto, const QString& empresa)
{
    Connection* rede = ConexaoRede();
    Dataset ds(rede);
    if (!LocalizarRegistro(ds, rede, "estoque", "codigo;empresa", produto + ";" + empresa, "recno"))
        return "0";
    return PrecoPorHorarioDoRegistro(ds.fieldByName("recno").asString());
}

QString PrecoPorHorarioDoRegistro(const QString& recno)
{
    Connection* rede = ConexaoRede();
    // Sunday is day 1 of the system's week.
    const int diaSemana = DataHoje().dayOfWeek() % 7 + 1;
    Dataset precos(rede);
    if (!AbrirSql(precos, rede,
                  "select * from precohora where  id_estoque=" + ColocarAspas(recno) +
                      " and  diasemana=" + ColocarAspas(QString::number(diaSemana))))
        return "0";
    const double agora = TextoParaHora(HoraServidor);
    QString preco = "0";
    for (precos.first(); !precos.eof(); precos.next()) {
        const double inicio = TextoParaHora(precos.fieldByName("horainicio").asString());
        const double fim = TextoParaHora(precos.fieldByName("horafim").asString());
        if (agora >= inicio && agora <= fim)
            preco = precos.fieldByName("PrecoVenda").asString();
    }
    return preco;
}

QString TributoTexto(const QString& empresa, const QString& codigo)
{
    Connection* rede = ConexaoRede();
    Dataset ds(rede);
    if (!LocalizarRegistro(ds, rede, "tributo", "empresa;codigo", empresa + ";" + codigo, "reducao,icms") &&
        !LocalizarRegistro(ds, rede, "tributo", "codigo", codigo, "reducao,icms"))
        return "[-](-)";
    return "[" + ds.fieldByName("reducao").asString() + "](" + ds.fieldByName("icms").asString() + ")";
}
