#include "compra_fixture.h"

#include "core/documents/movement_writers.h"
#include "core/session/globais.h"
#include "fiscal/nfe/incoming/associacao_codigos.h"
#include "platform/sql/connection.h"
#include "platform/ui/progress_service.h"
#include "support/medida_desempenho.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>

namespace {

PedidoCompraXml Pedido(const QString& empresa = "LOJA")
{
    PedidoCompraXml p;
    p.empresa = empresa;
    return p;
}

} // namespace

// The supplier's note becomes a purchase: its header with the note's totals and key, the supplier
// registered, each item stored with its ICMS values and its stock moved in, the installments as
// payables.
TEST_F(CompraXmlTest, LancaCompraComFornecedorItensEstoqueEFinanceiro)
{
    produtos(3);
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 3, 1520, 2);
    TZEDiNFe componente;
    carregar(componente, nota);
    PedidoCompraXml pedido = Pedido();
    pedido.incluirFinanceiro = true;
    const ResultadoCompraXml r = LancarCompraXml(componente, pedido);
    ASSERT_EQ(r.desfecho, DesfechoCompraXml::Lancada) << r.mensagem.toStdString();
    EXPECT_TRUE(r.numero.startsWith("CP-")) << r.numero.toStdString();
    EXPECT_EQ(value("select concat_ws('|',tipo,cliente,nf,modelo,danfe,round(total,2),round(valoricms,2),"
                    "date_format(emissao,'%Y-%m-%d %H:%i'),observacao) from venda where numero='" +
                    r.numero + "'"),
              "2|Farmacia Zefra|001520|55|" + nota.chave + "|93.00|16.74|2025-03-10 10:20|Pedido 77  ");
    // The purchase's header holds no discount of its own: null, not 0.
    EXPECT_EQ(value("select coalesce(descontototal,'null') from venda where numero='" + r.numero + "'"),
              "null");
    EXPECT_EQ(value("select concat_ws('|',cgc,nome,cep,uf) from fornec"),
              "11222333/0001-81|Drogaria Sao Joao & Filhos Ltda|01001-000|SP");
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + r.numero + "' and tipo='2'"), 3);
    EXPECT_EQ(value("select concat_ws('|',round(qtde,2),round(precovenda,4),round(total,2),sittrib,"
                    "round(valorbcicms,2),round(valoricms,2),coalesce(valorfrete,'null')) from vendadet "
                    "where codigo='9001'"),
              "3.00|10.3333|31.00|000|31.00|5.58|null");
    EXPECT_DOUBLE_EQ(saldo("9000"), 13);
    EXPECT_EQ(count("select count(*) from recpag where documento like 'CP-%-F0_' and tipo='1'"), 2);
    EXPECT_EQ(value("select historico from recpag order by documento limit 1"),
              "Pag. Pré, Prestação 01/02 Ref.: " + r.numero + " Associado a NFe: NFe" + nota.chave);
}

// What stops a posting before anything is written: each refusal names the control to correct.
TEST_F(CompraXmlTest, RecusasAntesDeGravar)
{
    produtos(2);
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 3);
    TZEDiNFe componente;
    carregar(componente, nota);
    struct Caso
    {
        const char* empresa;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"", ", selecione uma empresa para continuar!", "CbEmpresa"},
        {"LOJA", ", não foi encontrado codigo [ 9002 ] no cadastro de estoque", "EdNomeXml"},
    };
    for (const Caso& c : casos) {
        const ResultadoCompraXml r = LancarCompraXml(componente, Pedido(c.empresa));
        EXPECT_EQ(r.desfecho, DesfechoCompraXml::Recusada) << c.empresa;
        EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(c.mensagem))) << r.mensagem.toStdString();
        EXPECT_EQ(r.foco, c.foco);
    }
    db->exec("update empresa set cnpj='99.888.777/0001-00' where descricao='LOJA'");
    produtos(1, "LOJA");
    const ResultadoCompraXml outra = LancarCompraXml(componente, Pedido());
    EXPECT_TRUE(
        outra.mensagem.startsWith(", o destinatário desta nota[11444777000161] não pertence a empresa "
                                  "selecionada (descrição LOJA cnpj 99888777000100)"))
        << outra.mensagem.toStdString();
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from fornec"), 0);
}

// In the searches by cEAN, an item without a GTIN ("SEM GTIN", or blank in older notes) names no
// product: it is refused, never posted as the product that has the same placeholder or no code.
TEST_F(CompraXmlTest, ItemSemGtinNaoTomaOutroProduto)
{
    produtos(2);
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,codigofornecedor) "
        "values ('LOJA','5555','OUTRO','UN','S','Produto',10,'SEM GTIN'),"
        "('LOJA','6666','SEM CODIGO','UN','S','Produto',10,'')");
    for (const QString cean : {"SEM GTIN", ""}) {
        NotaFornecedor nota = GerarNotaFornecedor(pasta, 2);
        nota.xml.replace("<cEAN>7891000315507</cEAN>", "<cEAN>" + cean + "</cEAN>");
        TZEDiNFe componente;
        carregar(componente, nota);
        PedidoCompraXml pedido = Pedido();
        pedido.opcoes.busca = BuscaProduto::EanFabrica;
        const ResultadoCompraXml r = LancarCompraXml(componente, pedido);
        EXPECT_EQ(r.desfecho, DesfechoCompraXml::Recusada) << cean.toStdString();
        EXPECT_TRUE(r.mensagem.startsWith(", não foi encontrado codigofornecedor [ " + cean + " ]"))
            << r.mensagem.toStdString();
        EXPECT_EQ(count("select count(*) from venda"), 0);
        EXPECT_DOUBLE_EQ(saldo("5555"), 10);
        EXPECT_DOUBLE_EQ(saldo("6666"), 10);
    }
}

// A document read as an empty note (an nfeProc under a prefix the reader does not take), a note
// without items or with more than a note can have never becomes a purchase.
TEST_F(CompraXmlTest, NotaVaziaOuSemItensERecusada)
{
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 2);
    QString prefixada = nota.xml;
    prefixada.replace("<nfeProc ", "<p:nfeProc xmlns:p=\"http://www.portalfiscal.inf.br/nfe\" ")
        .replace("</nfeProc>", "</p:nfeProc>")
        .replace("<NFe ", "<p:NFe ")
        .replace("</NFe>", "</p:NFe>");
    QString semItens = nota.xml;
    semItens.remove(QRegularExpression("<det nItem=.*</det>"));
    // More items than a note can number.
    QString demais = nota.xml;
    const qsizetype a = demais.indexOf("<det "), b = demais.indexOf("</det>") + 6;
    const QString item = demais.mid(a, b - a);
    QString itens;
    for (int i = 0; i < 991; ++i)
        itens += item;
    demais.replace(a, demais.lastIndexOf("</det>") + 6 - a, itens);
    TZEDiNFe componente;
    for (const QString& xml : {prefixada, semItens, demais, QString("<html>nada</html>")}) {
        QString erro;
        EXPECT_FALSE(CarregarNotaCompraTexto(componente, xml, erro));
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_EQ(componente.NotasFiscais.Count(), 0);
        const ResultadoCompraXml r = LancarCompraXml(componente, Pedido());
        EXPECT_EQ(r.desfecho, DesfechoCompraXml::Recusada);
    }
    EXPECT_EQ(count("select count(*) from venda"), 0);
}

// Values the reader takes but no purchase may store: a negative quantity (stock would go out), an
// amount beyond what the columns hold (the server would cut it), a day that is not in the calendar
// (stored as a zero date). Each is refused before anything is written.
TEST_F(CompraXmlTest, ValoresQueACompraNaoGuardaSaoRecusados)
{
    produtos(2);
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 2, 1520, 2);
    struct Caso
    {
        const char* de;
        const char* para;
        const char* mensagem;
    } casos[] = {
        {"<qCom>3.0000</qCom>", "<qCom>-3</qCom>", ", o valor de qCom do item 1 [-3] não pode ser lançado"},
        {"<vProd>31.00</vProd>", "<vProd>99999999999999999999</vProd>",
         ", o valor de vProd do item 1 [99999999999999999999] não pode ser lançado"},
        {"<vDup>62.00</vDup>", "<vDup>12345678901.50</vDup>",
         ", o valor de vDup da parcela 1 [12345678901,5] não pode ser lançado"},
        {"<dVenc>2025-05-10</dVenc>", "<dVenc>2025-02-29</dVenc>",
         ", o vencimento da parcela 2 [2025-02-29] não é uma data válida"},
        {"<dhEmi>2025-03-10T10:20:30-03:00</dhEmi>", "<dhEmi>2025-04-31T10:20:30-03:00</dhEmi>",
         ", a data de emissão da nota [2025-04-31] não é uma data válida"},
    };
    for (const Caso& c : casos) {
        NotaFornecedor mudada = nota;
        const QString de = QString::fromUtf8(c.de);
        ASSERT_TRUE(mudada.xml.contains(de)) << c.de;
        mudada.xml.replace(mudada.xml.indexOf(de), de.size(), QString::fromUtf8(c.para));
        TZEDiNFe componente;
        carregar(componente, mudada);
        PedidoCompraXml pedido = Pedido();
        pedido.incluirFinanceiro = true;
        const ResultadoCompraXml r = LancarCompraXml(componente, pedido);
        EXPECT_EQ(r.desfecho, DesfechoCompraXml::Recusada) << c.para;
        EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(c.mensagem))) << r.mensagem.toStdString();
        EXPECT_EQ(count("select count(*) from venda") + count("select count(*) from vendadet") +
                      count("select count(*) from recpag") + count("select count(*) from fornec"),
                  0)
            << c.para;
        EXPECT_DOUBLE_EQ(saldo("9000"), 10);
    }
}

// The association list keeps 22 characters of a supplier code the layout allows 60 long: a
// longer code finds its row again, on the next note and when posting, and an item whose product
// cannot be found fails the whole posting instead of being left out of it.
TEST_F(CompraXmlTest, ListaDeRelacionamentoComCodigoLongoENenhumItemDeixadoDeFora)
{
    produtos(2);
    NotaFornecedor nota = GerarNotaFornecedor(pasta, 2);
    nota.xml.replace("<cProd>9001</cProd>", "<cProd>CODIGO-DO-FORNECEDOR-COM-40-CARACTERES</cProd>");
    const QString fornecedor = ChaveFornecedor("11222333000181");
    TZEDiNFe componente;
    carregar(componente, nota);
    PedidoCompraXml pedido = Pedido();
    pedido.opcoes.busca = BuscaProduto::Relacionamento;
    db->exec("update estoque set precovenda=15");
    PrepararAssociacao(componente.NotasFiscais[0].NFe, "LOJA", fornecedor, "3");
    // The user associates the first item with its product, the second with a code the stock lacks.
    db->exec("update codorigfornec set codigo='9000' where nitem=1");
    db->exec("update codorigfornec set codigo='7777' where nitem=2");
    const ResultadoCompraXml semProduto = LancarCompraXml(componente, pedido);
    EXPECT_EQ(semProduto.desfecho, DesfechoCompraXml::Falhou);
    EXPECT_TRUE(semProduto.mensagem.contains("o produto do item 2 [7777] não foi encontrado no estoque"))
        << semProduto.mensagem.toStdString();
    EXPECT_EQ(count("select count(*) from venda") + count("select count(*) from vendadet"), 0);
    EXPECT_DOUBLE_EQ(saldo("9000"), 10);

    db->exec("update codorigfornec set codigo='9001' where nitem=2");
    PrepararAssociacao(componente.NotasFiscais[0].NFe, "LOJA", fornecedor, "3");
    EXPECT_EQ(count("select count(*) from codorigfornec"), 2);
    EXPECT_EQ(value("select codigo from codorigfornec where nitem=2"), "9001");
    const ResultadoCompraXml r = LancarCompraXml(componente, pedido);
    ASSERT_EQ(r.desfecho, DesfechoCompraXml::Lancada) << r.mensagem.toStdString();
    EXPECT_EQ(count("select count(*) from vendadet"), 2);
    EXPECT_DOUBLE_EQ(saldo("9001"), 13);
}

// The association rows of a note: with "xmlatualizepiscofins" on they carry the PIS and COFINS
// codes the posting gives a product without them (the item's own from an issuer of the normal
// regime, "01" from one of the simple regime, none otherwise) and the supplier's description
// without symbols; a row counted in the shop's units
// keeps its purchase price per shop unit.
TEST_F(CompraXmlTest, AssociacaoLevaPisCofinsEPrecoPorUnidadeDaLoja)
{
    struct Caso
    {
        const char* nome;
        bool ligado;
        nfe::TCRT crt;
        QString pis, cofins;
    };
    const Caso casos[] = {
        {"desligado", false, nfe::crtRegimeNormal, "", ""},
        {"regime normal", true, nfe::crtRegimeNormal, "07", "07"},
        {"simples", true, nfe::crtSimplesNacional, "01", "01"},
        {"simples com excesso", true, nfe::crtSimplesExcessoReceita, "", ""},
    };
    produtos(2);
    const QString fornecedor = ChaveFornecedor("11222333000181");
    TZEDiNFe componente;
    carregar(componente, GerarNotaFornecedor(pasta, 2));
    nfe::TNFe nota = componente.NotasFiscais[0].NFe;
    for (const Caso& c : casos) {
        db->exec("delete from codorigfornec");
        db->exec("delete from cfblob");
        if (c.ligado)
            db->exec("insert into cfblob (nome,status) values ('xmlatualizepiscofins','T')");
        nota.Emit.CRT = c.crt;
        PrepararAssociacao(nota, "LOJA", fornecedor, "3");
        EXPECT_EQ(value("select concat(coalesce(cstpis,''),'|',coalesce(cstcofins,'')) from codorigfornec "
                        "where nitem=1"),
                  c.pis + "|" + c.cofins)
            << c.nome;
    }
    db->exec("delete from cfblob");
    // The supplier's description loses the symbols a product's description cannot carry.
    nota.Det[0].Prod.xProd = "  AGUA | MINERAL Nº 1 500ML";
    PrepararAssociacao(nota, "LOJA", fornecedor, "3");
    EXPECT_EQ(value("select descricaofornec from codorigfornec where nitem=1"), "AGUA  MINERAL N 1 500ML");
    // The second item comes in boxes of 12 the shop counts one by one.
    db->exec("update estoque set precovenda=15");
    db->exec("update codorigfornec set codigo='9001',qtderelacionada=12,unidade='UN' where nitem=2");
    PrepararAssociacao(nota, "LOJA", fornecedor, "3");
    const double vUnCom = ValorNota(nota.Det[1].Prod.vUnCom);
    EXPECT_NEAR(value("select precocompra from codorigfornec where nitem=2").toDouble(), vUnCom / 12,
                0.00005);
    EXPECT_NEAR(value("select precocompra from codorigfornec where nitem=1").toDouble(),
                ValorNota(nota.Det[0].Prod.vUnCom), 0.00005);
}

// Which row an item of the note takes and what it keeps. A row stands for the supplier's code, its
// barcode and the supplier's CFOP (or none recorded); only a product whose supplier code is the
// item's barcode is found for it (a shop code equal to the supplier's is a coincidence); a row whose
// product has no sale price loses its product, unit and related quantity; "SEM GTIN" is no barcode;
// rows of the note's codes beyond its items are rebuilt or removed.
TEST_F(CompraXmlTest, AssociacaoDosItensPorCodigoBarraCfopEPreco)
{
    struct Caso
    {
        const char* nome;
        QStringList preparar;
        std::function<void(nfe::TNFe&)> mudar;
        const char* consulta;
        QString esperado;
        bool ajusta = false;
    };
    // The example supplier's row of `codigobarra` with the columns given.
    const auto linha = [](const QString& codigobarra, const QString& colunas, const QString& valores) {
        return "insert into codorigfornec (empresa,fornecedor,codigobarra," + colunas +
               ") values ('LOJA','11222333/0001-81','" + codigobarra + "'," + valores + ")";
    };
    const char* porItem =
        "select group_concat(concat(nitem,':',coalesce(codigo,'-')) order by nitem separator ' ') "
        "from codorigfornec where nitem is not null";
    const Caso casos[] = {
        {"the shop's code equal to the supplier's", {}, {}, porItem, "1:- 2:-"},
        {"the product by the item's barcode",
         {"update estoque set codigofornecedor='7891000000028',precovenda=12 where codigo='9000'"},
         [](nfe::TNFe& n) {
             n.Det[0].Prod.cEAN = "7891000000011";
             n.Det[1].Prod.cEAN = "7891000000028";
         },
         "select concat(nitem,'|',codigo,'|',round(precovenda,2)) from codorigfornec where codigo<>''",
         "2|9000|12.00"},
        {"a row kept for another CFOP",
         {"update estoque set precovenda=15",
          linha("9000", "cean,cfopfornec,codigo", "'7891000315507','6102','9001'")},
         {},
         "select concat(count(*),'|',group_concat(coalesce(codigo,'-') order by recno),'|',"
         "group_concat(coalesce(nitem,'-') order by recno)) from codorigfornec where codigobarra='9000'",
         "2|9001,-|-,1"},
        {"a row kept for another barcode",
         {"update estoque set precovenda=15", linha("9000", "cean,codigo", "'7890000000000','9001'")},
         {},
         "select concat(count(*),'|',group_concat(coalesce(nitem,'-') order by recno)) from codorigfornec "
         "where codigobarra='9000'",
         "2|-,1"},
        {"a product whose sale price became 0",
         {"update estoque set precovenda=0",
          linha("9000", "cean,codigo,unidade,qtderelacionada", "'7891000315507','9000','CX',12")},
         {},
         "select concat(coalesce(codigo,'-'),'|',coalesce(unidade,'-'),'|',coalesce(qtderelacionada,'-')) "
         "from codorigfornec where nitem=1",
         "-|-|-"},
        {"a product with its sale price",
         {"update estoque set precovenda=15",
          linha("9000", "cean,codigo,unidade,qtderelacionada", "'7891000315507','9000','CX',12")},
         {},
         "select concat(coalesce(codigo,'-'),'|',coalesce(unidade,'-'),'|',round(qtderelacionada,0)) "
         "from codorigfornec where nitem=1",
         "9000|CX|12"},
        {"an item without a barcode",
         {},
         [](nfe::TNFe& n) { n.Det[0].Prod.cEAN = "SEM GTIN"; },
         "select coalesce(cean,'-') from codorigfornec where nitem=1",
         "-"},
        {"more rows than items",
         {"update estoque set precovenda=15", linha("9000", "cean,codigo", "'7891000315507','9000'"),
          linha("9000", "cean,codigo", "'7891000315507','9000'"),
          linha("9001", "cean,codigo", "'7891000315507','9001'")},
         {},
         porItem,
         "1:- 2:-",
         true},
        {"a row no item claimed",
         {"update estoque set precovenda=15", linha("9000", "cean,codigo", "'7891000315507','9000'"),
          linha("9000", "cean,codigo", "'7891000315507','9001'")},
         {},
         "select concat(count(*),'|',group_concat(coalesce(codigo,'-') order by nitem)) from codorigfornec",
         "2|9000,-",
         true},
    };
    produtos(2);
    const QString fornecedor = ChaveFornecedor("11222333000181");
    TZEDiNFe componente;
    carregar(componente, GerarNotaFornecedor(pasta, 2));
    for (const Caso& c : casos) {
        db->exec("delete from codorigfornec");
        db->exec("update estoque set codigofornecedor=null,precovenda=0");
        for (const QString& sql : c.preparar)
            db->exec(sql);
        nfe::TNFe nota = componente.NotasFiscais[0].NFe;
        if (c.mudar)
            c.mudar(nota);
        ScopedScriptedProgress progresso;
        PrepararAssociacao(nota, "LOJA", fornecedor, "3");
        EXPECT_EQ(value(c.consulta), c.esperado) << c.nome;
        EXPECT_EQ(progresso->saw("Ajustando registros!"), c.ajusta) << c.nome;
    }
}

// A database older than the program, without the association's PIS/COFINS columns or the CFOP/CST
// relation table, has them completed before the rows are built.
TEST_F(CompraXmlTest, AssociacaoCompletaAsTabelasDeUmBancoAntigo)
{
    produtos(1);
    db->exec("alter table codorigfornec drop column cstpis");
    db->exec("drop table tabelarelacaoxmlentrada");
    db->exec("delete from cfblob");
    db->exec("insert into cfblob (nome,status) values ('xmlatualizepiscofins','T')");
    TZEDiNFe componente;
    carregar(componente, GerarNotaFornecedor(pasta, 1));
    PrepararAssociacao(componente.NotasFiscais[0].NFe, "LOJA", ChaveFornecedor("11222333000181"), "3");
    db->exec("delete from cfblob");
    EXPECT_EQ(value("select concat(cstpis,'|',cstcofins) from codorigfornec where nitem=1"), "07|07");
    EXPECT_EQ(count("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name='tabelarelacaoxmlentrada'"),
              1);
}

// A program started with a parameter structures the association's table even when its PIS/COFINS
// columns are there: a column the table lost comes back before the rows are built.
TEST_F(CompraXmlTest, AssociacaoEstruturaATabelaComParametroDoPrograma)
{
    produtos(1);
    db->exec("alter table codorigfornec drop column cstxml");
    TZEDiNFe componente;
    carregar(componente, GerarNotaFornecedor(pasta, 1));
    ParametroPrograma = "BUSCA";
    PrepararAssociacao(componente.NotasFiscais[0].NFe, "LOJA", ChaveFornecedor("11222333000181"), "3");
    ParametroPrograma.clear();
    EXPECT_EQ(count("select count(*) from information_schema.columns where table_schema=database() and "
                    "table_name='codorigfornec' and column_name='cstxml'"),
              1);
    EXPECT_EQ(count("select count(*) from codorigfornec where nitem=1"), 1);
}

// A relation table that cannot be read as the association reads it (here without its key column)
// is completed by its schema routine before the rows are built.
TEST_F(CompraXmlTest, AssociacaoCompletaATabelaDeRelacaoSemChave)
{
    produtos(1);
    db->exec("alter table tabelarelacaoxmlentrada drop column recno");
    TZEDiNFe componente;
    carregar(componente, GerarNotaFornecedor(pasta, 1));
    PrepararAssociacao(componente.NotasFiscais[0].NFe, "LOJA", ChaveFornecedor("11222333000181"), "3");
    EXPECT_EQ(count("select count(*) from information_schema.columns where table_schema=database() and "
                    "table_name='tabelarelacaoxmlentrada' and column_name='recno'"),
              1);
    EXPECT_EQ(count("select count(*) from codorigfornec where nitem=1"), 1);
}

// The same note twice: the second posting is refused with the first one's number and date.
TEST_F(CompraXmlTest, MesmaChaveDuasVezesERecusada)
{
    produtos(2);
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 2);
    TZEDiNFe componente;
    carregar(componente, nota);
    const ResultadoCompraXml primeira = LancarCompraXml(componente, Pedido());
    ASSERT_EQ(primeira.desfecho, DesfechoCompraXml::Lancada) << primeira.mensagem.toStdString();
    const ResultadoCompraXml segunda = LancarCompraXml(componente, Pedido("FILIAL"));
    EXPECT_EQ(segunda.desfecho, DesfechoCompraXml::Recusada);
    EXPECT_TRUE(
        segunda.mensagem.contains("mesma chave de acesso! Número do movimento [" + primeira.numero + "]"))
        << segunda.mensagem.toStdString();
    // The date as the screens show one.
    EXPECT_TRUE(segunda.mensagem.contains("data [" + value("select date_format(data,'%d/%m/%Y') from venda") +
                                          "] verifique!"))
        << segunda.mensagem.toStdString();
    EXPECT_EQ(count("select count(*) from venda"), 1);
    EXPECT_DOUBLE_EQ(saldo("9000"), 13);
}

// Two workstations post one note at once: one purchase, the other refused.
TEST_F(CompraXmlTest, DuasEstacoesComAMesmaNotaGeramUmaCompra)
{
    produtos(20);
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 20);
    ResultadoCompraXml outra;
    std::unique_ptr<QThread> estacao(QThread::create([&] {
        TQvDb modulo;
        ApontarModuloDaThread(QvDbGlobal(), modulo);
        ModuloDaThread conexao(modulo);
        modulo.Rede.connect();
        TZEDiNFe componente;
        QString erro;
        if (CarregarNotaCompraTexto(componente, nota.xml, erro))
            outra = LancarCompraXml(componente, Pedido());
        for (Connection* c : {&modulo.Rede, &modulo.Local, &modulo.Tmp})
            c->disconnect();
    }));
    TZEDiNFe componente;
    carregar(componente, nota);
    estacao->start();
    const ResultadoCompraXml esta = LancarCompraXml(componente, Pedido());
    estacao->wait();
    const int lancadas =
        int(esta.desfecho == DesfechoCompraXml::Lancada) + int(outra.desfecho == DesfechoCompraXml::Lancada);
    EXPECT_EQ(lancadas, 1) << esta.mensagem.toStdString() << " / " << outra.mensagem.toStdString();
    const ResultadoCompraXml& recusada = esta.desfecho == DesfechoCompraXml::Lancada ? outra : esta;
    EXPECT_TRUE(recusada.mensagem.contains("mesma chave de acesso")) << recusada.mensagem.toStdString();
    EXPECT_EQ(count("select count(*) from venda"), 1);
    EXPECT_EQ(count("select count(*) from vendadet"), 20);
    EXPECT_EQ(count("select count(*) from fornec"), 1);
    EXPECT_DOUBLE_EQ(saldo("9019"), 13);
}

// A failure at the end of the posting (the server refuses the payables) leaves nothing of it: no
// header, items, stock, supplier or payables.
TEST_F(CompraXmlTest, FalhaNoFimNaoDeixaMeiaCompra)
{
    produtos(3);
    const NotaFornecedor nota = GerarNotaFornecedor(pasta, 3, 1520, 1);
    TZEDiNFe componente;
    carregar(componente, nota);
    db->exec("create trigger recpag_recusa before insert on recpag for each row "
             "signal sqlstate '45000' set message_text='financeiro fora do ar'");
    PedidoCompraXml pedido = Pedido();
    pedido.incluirFinanceiro = true;
    const ResultadoCompraXml r = LancarCompraXml(componente, pedido);
    db->exec("drop trigger recpag_recusa");
    EXPECT_EQ(r.desfecho, DesfechoCompraXml::Falhou);
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from vendadet"), 0);
    EXPECT_EQ(count("select count(*) from fornec"), 0);
    EXPECT_DOUBLE_EQ(saldo("9000"), 10);
    // Nothing is left behind: the same note posts once the table is back.
    EXPECT_EQ(LancarCompraXml(componente, pedido).desfecho, DesfechoCompraXml::Lancada);
}

// The note's batches of a medicine become the product's batches with what each brings, so a
// controlled medicine bought by its XML can be sold from them: a second note of the same batch adds
// to it; a failed posting leaves no batch behind.
TEST_F(CompraXmlTest, LotesDaNotaViramLotesDoProduto)
{
    produtos(2);
    TZEDiNFe componente;
    carregar(componente, GerarNotaFornecedor(pasta, 2, 1520, 1));
    PedidoCompraXml pedido = Pedido();
    pedido.incluirFinanceiro = true;
    // The payables are written after the items and their batches.
    db->exec("create trigger recpag_recusa before insert on recpag for each row "
             "signal sqlstate '45000' set message_text='financeiro fora do ar'");
    EXPECT_EQ(LancarCompraXml(componente, pedido).desfecho, DesfechoCompraXml::Falhou);
    db->exec("drop trigger recpag_recusa");
    EXPECT_EQ(count("select count(*) from validade"), 0);
    const ResultadoCompraXml r = LancarCompraXml(componente, pedido);
    ASSERT_EQ(r.desfecho, DesfechoCompraXml::Lancada) << r.mensagem.toStdString();
    EXPECT_EQ(
        value("select group_concat(concat_ws('|',empresa,codigo,lote,fabricacao,validade,round(saldo,2)) "
              "order by codigo) from validade"),
        "LOJA|9000|L0|2025-01-01|2026-12-31|3.00,LOJA|9001|L1|2025-01-01|2026-12-31|3.00");
    EXPECT_EQ(
        value("select group_concat(concat(codigo,':',lote) order by codigo) from vendadet where numero='" +
              r.numero + "'"),
        "9000:L0,9001:L1");
    TZEDiNFe segunda;
    carregar(segunda, GerarNotaFornecedor(pasta, 1, 1521));
    ASSERT_EQ(LancarCompraXml(segunda, Pedido()).desfecho, DesfechoCompraXml::Lancada);
    EXPECT_EQ(value("select group_concat(concat(lote,':',round(saldo,2))) from validade where codigo='9000'"),
              "L0:6.00");
}

// A batch number the server's collation takes for another's is the same batch, also when the
// two differ by more than their case: a note read from a supplier's file keeps its accents.
TEST_F(CompraXmlTest, LoteComESemAcentoEUmSo)
{
    produtos(2);
    TZEDiNFe componente;
    carregar(componente, GerarNotaFornecedor(pasta, 2, 1522));
    nfe::TNFe& n = componente.NotasFiscais[0].NFe;
    n.Det[0].Prod.rastro[0].nLote = "LÉ0";
    n.Det[1].Prod.cProd = "9000";
    n.Det[1].Prod.rastro[0].nLote = "le0";
    const ResultadoCompraXml r = LancarCompraXml(componente, Pedido());
    ASSERT_EQ(r.desfecho, DesfechoCompraXml::Lancada) << r.mensagem.toStdString();
    EXPECT_EQ(value("select group_concat(concat(codigo,':',lote,':',round(saldo,2))) from validade"),
              "9000:LÉ0:6.00");
}

// A supplier already in the registry is not registered again: the purchase names it by its own
// trade name, also when that was left empty (the note's trade name would name a second row).
TEST_F(CompraXmlTest, FornecedorRegistradoGuardaSuaLinha)
{
    for (const char* fantasia : {"DISTRIBUIDORA SJ", ""}) {
        db->exec("delete from venda");
        db->exec("delete from fornec");
        db->exec(QString("insert into fornec (nome,fantasia,cgc) values ('SAO JOAO','%1','11222333/0001-81')")
                     .arg(fantasia));
        produtos(1);
        const NotaFornecedor nota = GerarNotaFornecedor(pasta, 1);
        TZEDiNFe componente;
        carregar(componente, nota);
        const ResultadoCompraXml r = LancarCompraXml(componente, Pedido());
        ASSERT_EQ(r.desfecho, DesfechoCompraXml::Lancada) << r.mensagem.toStdString();
        EXPECT_EQ(count("select count(*) from fornec"), 1) << fantasia;
        EXPECT_EQ(value("select cliente from venda where numero='" + r.numero + "'"), fantasia);
        db->exec("delete from estoque");
    }
}

// A supplier with an alphanumeric CNPJ (its letters in the note's access key too) is posted like any
// other: registered under its CNPJ with the letters, its association key keeps them, and the
// company's own alphanumeric CNPJ is told apart from another that has the same digits.
TEST_F(CompraXmlTest, FornecedorComCnpjAlfanumerico)
{
    struct Caso
    {
        const char* emitente;
        const char* destinatario; // the company's CNPJ is "12.ABC.345/01DE-35"
        const char* registro;     // cgc|cpf of the supplier registered; empty when refused
        const char* chaveAssociacao;
    } casos[] = {
        {"11222333000181", "12ABC34501DE35", "11222333/0001-81|", "11222333/0001-81"},
        {"12ABC34501DE35", "12ABC34501DE35", "12ABC345/01DE-35|", "12ABC345/01DE-35"},
        {"12345678909", "12ABC34501DE35", "|123.456.789-09", "00012345/6789-09"},
        {"11222333000181", "12ABD34501DE35", "", "11222333/0001-81"},
    };
    db->exec("update empresa set cnpj='12.ABC.345/01DE-35' where descricao='LOJA'");
    int numero = 4000;
    for (const Caso& c : casos) {
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from fornec");
        db->exec("delete from estoque");
        produtos(1);
        const QString emitente = c.emitente, destinatario = c.destinatario;
        const NotaFornecedor nota = GerarNotaFornecedorMudada(
            pasta, 1,
            [&](nfe::TNFe& n) {
                n.Emit.CNPJCPF = emitente.toStdString();
                n.Dest.CNPJCPF = destinatario.toStdString();
            },
            ++numero);
        TZEDiNFe componente;
        ASSERT_NO_FATAL_FAILURE(carregar(componente, nota)) << c.emitente;
        const nfe::TNFe& n = componente.NotasFiscais[0].NFe;
        EXPECT_EQ(ChaveDaNota(n), nota.chave) << c.emitente;
        EXPECT_EQ(ChaveFornecedor(Texto(n.Emit.CNPJCPF)), c.chaveAssociacao) << c.emitente;
        const ResultadoCompraXml r = LancarCompraXml(componente, Pedido());
        if (QString(c.registro).isEmpty()) {
            EXPECT_EQ(r.desfecho, DesfechoCompraXml::Recusada) << c.destinatario;
            EXPECT_TRUE(r.mensagem.startsWith(", o destinatário desta nota[" + destinatario +
                                              "] não pertence a empresa selecionada (descrição LOJA cnpj "
                                              "12ABC34501DE35)"))
                << r.mensagem.toStdString();
            EXPECT_EQ(count("select count(*) from venda"), 0);
            continue;
        }
        ASSERT_EQ(r.desfecho, DesfechoCompraXml::Lancada) << c.emitente << ": " << r.mensagem.toStdString();
        EXPECT_EQ(value("select concat(coalesce(cgc,''),'|',coalesce(cpf,'')) from fornec"), c.registro);
        EXPECT_EQ(value("select danfe from venda"), nota.chave);
        EXPECT_DOUBLE_EQ(saldo("9000"), 13) << c.emitente;
    }
}

// An import note takes its foreign supplier from the recipient, who has no CNPJ nor CPF: each
// foreign supplier is registered under its own name, and a second one never takes the first
// one's row for want of a document.
TEST_F(CompraXmlTest, ImportacaoDeDoisFornecedoresEstrangeiros)
{
    const struct
    {
        const char* nome;
        int numero;
    } importacoes[] = {{"ACME PHARMA GMBH", 4100}, {"GLOBEX LABS INC", 4101}, {"ACME PHARMA GMBH", 4102}};
    produtos(1, "FILIAL");
    for (const auto& i : importacoes) {
        const QString nome = i.nome;
        const NotaFornecedor nota = GerarNotaFornecedorMudada(
            pasta, 1,
            [&](nfe::TNFe& n) {
                n.Ide.natOp = "IMPORTACAO";
                // The homologation environment writes its own text for the recipient's name.
                n.Ide.tpAmb = taProducao;
                n.Dest.CNPJCPF.clear();
                n.Dest.idEstrangeiro = "DE123456";
                n.Dest.xNome = nome.toStdString();
            },
            i.numero);
        TZEDiNFe componente;
        ASSERT_NO_FATAL_FAILURE(carregar(componente, nota)) << i.nome;
        const ResultadoCompraXml r = LancarCompraXml(componente, Pedido("FILIAL"));
        ASSERT_EQ(r.desfecho, DesfechoCompraXml::Lancada) << i.nome << ": " << r.mensagem.toStdString();
        EXPECT_EQ(value("select cliente from venda where numero='" + r.numero + "'"), nome);
    }
    EXPECT_EQ(value("select group_concat(concat(nome,':',coalesce(cpf,''),coalesce(cgc,'')) order by nome) "
                    "from fornec"),
              QString("ACME PHARMA GMBH:,GLOBEX LABS INC:"));
}

// The supplier's texts reach the database as they are, quotes and backslashes included.
TEST_F(CompraXmlTest, TextosDoFornecedorChegamIntactos)
{
    produtos(1);
    NotaFornecedor nota = GerarNotaFornecedor(pasta, 1);
    nota.xml.replace("Drogaria Sao Joao &amp; Filhos Ltda", "D'Avila \\ Cia'); drop table venda; --");
    nota.xml.replace("Farmacia Zefra", "O'Brien");
    TZEDiNFe componente;
    carregar(componente, nota);
    const ResultadoCompraXml r = LancarCompraXml(componente, Pedido());
    ASSERT_EQ(r.desfecho, DesfechoCompraXml::Lancada) << r.mensagem.toStdString();
    EXPECT_EQ(value("select nome from fornec"), "D'Avila \\ Cia'); drop table venda; --");
    EXPECT_EQ(value("select cliente from venda"), "O'Brien");
}

// A 200-item supplier note posted with its codes associated, against the movement writer storing
// the same 200 items as one document, in the same run.
TEST_F(CompraXmlTest, DISABLED_BenchmarkNotaDe200Itens)
{
    produtos(200);
    // The supplier's codes already associated, to products with a sale price: the association
    // drops the product of a row whose price is zero.
    db->exec("update estoque set precovenda=12");
    QStringList codigos;
    for (int i = 0; i < 200; ++i)
        codigos << QString::number(9000 + i);
    associados(codigos);
    std::vector<double> compra, escritor;
    for (int rodada = 0; rodada < 5; ++rodada) {
        const NotaFornecedor nota = GerarNotaFornecedor(pasta, 200, 2000 + rodada);
        TZEDiNFe componente;
        carregar(componente, nota);
        PedidoCompraXml pedido = Pedido();
        pedido.opcoes.busca = BuscaProduto::Relacionamento;
        PrepararAssociacao(componente.NotasFiscais[0].NFe, "LOJA", ChaveFornecedor("11222333000181"), "3");
        QElapsedTimer t;
        t.start();
        const ResultadoCompraXml r = LancarCompraXml(componente, pedido);
        compra.push_back(t.nsecsElapsed() / 1e6);
        ASSERT_EQ(r.desfecho, DesfechoCompraXml::Lancada) << r.mensagem.toStdString();

        CabecalhoMovimento cab;
        cab.tabela = "venda";
        cab.empresa = "LOJA";
        cab.maquina = "a0";
        cab.tipo = "2";
        cab.contador = "CP";
        cab.cliente = "FORNECEDOR";
        std::vector<ItemMovimento> itens;
        for (int i = 0; i < 200; ++i) {
            ItemMovimento item;
            item.Empresa = "LOJA";
            item.Maquina = "a0";
            item.Codigo = QString::number(9000 + i);
            item.Tipo = "2";
            item.Descricao = "PRODUTO";
            item.PrecoVenda = "10,3333";
            item.Total = "31";
            item.Qtde = "3";
            item.SitTrib = "000";
            item.Unidade = "UN";
            itens.push_back(item);
        }
        t.restart();
        const QString numero = GravarMovimento(cab, "vendadet", "S", itens);
        escritor.push_back(t.nsecsElapsed() / 1e6);
        ASSERT_FALSE(numero.isEmpty());
    }
    const double mc = Mediana(compra), me = Mediana(escritor);
    std::cout << "compra pelo XML (200 itens, relacionamento): mediana " << mc << " ms\n"
              << "escritor de movimento (200 itens): mediana " << me << " ms\n"
              << "razão: " << (me > 0 ? mc / me : 0) << " (meta <= 5, e <= 1000 ms)\n";
}
