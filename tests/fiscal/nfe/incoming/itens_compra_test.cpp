#include "compra_fixture.h"

#include "fiscal/nfe/incoming/associacao_codigos.h"

#include <functional>

// What one item of the supplier's note leaves in the purchase and in the product registry: the
// line's discount, its percentage of the unit price and the total after it, the MVA as the
// fraction of the note's percentage, or the tag as it stands when the option of dividing it is unticked,
// the freight and ICMS values (null when zero), the detailed text, the supplier code without the layout's
// "SEM GTIN", the product's NCM and the registry codes of the CFOP/CST relation table; in the relation
// list a box of 12 counted in the shop's units (item unit, related quantity, stock and purchase price
// per shop unit) and the PIS, COFINS and CEST codes
// given only to a product without them.
TEST_F(CompraXmlTest, ItemDaNotaNaCompraENoCadastro)
{
    struct Caso
    {
        const char* nome;
        QStringList preparar; // before the posting; in the relation list after its rows are built
        std::function<void(nfe::TNFe&)> mudar;
        std::function<void(OpcoesCaptura&)> opcoes;
        const char* consulta;
        QString esperado;
    };
    const auto relacionar = [](OpcoesCaptura& o) { o.busca = BuscaProduto::Relacionamento; };
    // An item with ST by the value-added margin: only such an item carries an MVA.
    const auto comMva = [](nfe::TNFe& n) {
        auto& icms = n.Det[0].Imposto.ICMS;
        icms.CST = cst10;
        icms.modBCST = nfe::mbstMargemValorAgregado;
        icms.pMVAST = nfe::Decimal("40");
        icms.vBCST = nfe::Decimal("43.40");
        icms.pICMSST = nfe::Decimal("18.00");
        icms.vICMSST = nfe::Decimal("2.23");
    };
    const char* lotesDaCompra =
        "select concat((select group_concat(concat(codigo,':',lote) order by recno) from vendadet),'|',"
        "(select group_concat(concat(codigo,':',lote,':',round(saldo,2)) order by recno) from validade))";
    const Caso casos[] = {
        {"the line's discount, its percentage and the total after it",
         {},
         [](nfe::TNFe& n) {
             auto& p = n.Det[0].Prod;
             p.qCom = nfe::Decimal("4");
             p.vUnCom = nfe::Decimal("12.50");
             p.vProd = nfe::Decimal("50.00");
             p.vDesc = nfe::Decimal("10.00");
         },
         {},
         "select concat_ws('|',round(vldesconto,2),round(desconto,4),round(qtde,2),round(total,2)) from "
         "vendadet where codigo='9000'",
         "10.00|20.0000|4.00|40.00"},
        {"the MVA divided by 100, as the options start",
         {},
         comMva,
         {},
         "select round(mva,4) from vendadet where codigo='9000'",
         "0.4000"},
        {"the MVA as the note gives it, with the option unticked",
         {},
         comMva,
         [](OpcoesCaptura& o) { o.dividirMVA = false; },
         "select round(mva,4) from vendadet where codigo='9000'",
         "40.0000"},
        {"freight given, ST values not",
         {},
         [](nfe::TNFe& n) { n.Det[0].Prod.vFrete = nfe::Decimal("5.00"); },
         {},
         "select concat_ws('|',coalesce(round(valorfrete,2),'null'),round(valorbcicms,2),round(valoricms,2),"
         "coalesce(valorbcicmsst,'null'),coalesce(valoricmsst,'null')) from vendadet where codigo='9000'",
         "5.00|31.00|5.58|null|null"},
        // A row keeps the batch of an item with one batch only; every batch brings its share.
        {"the batch of the row, with one batch and with two",
         {},
         [](nfe::TNFe& n) {
             auto& r = n.Det[1].Prod.rastro.New();
             r = n.Det[1].Prod.rastro[0];
             r.nLote = "L1B";
             r.qLote = nfe::Decimal("1");
         },
         {},
         "select concat(group_concat(concat(v.codigo,':',coalesce(v.lote,'-')) order by v.codigo),'|',"
         "(select group_concat(concat(codigo,':',lote,':',round(saldo,2)) order by codigo,lote) from "
         "validade)) "
         "from vendadet v",
         "9000:L0,9001:-|9000:L0:3.00,9001:L1:3.00,9001:L1B:1.00"},
        // The server takes batch numbers for the same one as its collation does: two items of one
        // product naming a new batch in two cases of letters make one batch row.
        {"one new batch named by two items",
         {},
         [](nfe::TNFe& n) {
             n.Det[1].Prod.cProd = "9000";
             n.Det[1].Prod.rastro[0].nLote = "l0";
         },
         {},
         lotesDaCompra,
         "9000:L0,9000:l0|9000:L0:6.00"},
        {"one new batch with a sign in its number named by two items",
         {},
         [](nfe::TNFe& n) {
             n.Det[0].Prod.rastro[0].nLote = "L-0";
             n.Det[1].Prod.cProd = "9000";
             n.Det[1].Prod.rastro[0].nLote = "l-0";
         },
         {},
         lotesDaCompra,
         "9000:L-0,9000:l-0|9000:L-0:6.00"},
        {"a batch the product has, named by two items",
         {"insert into validade (empresa,codigo,lote,validade,saldo) values "
          "('LOJA','9000','L0','2026-01-01',10)"},
         [](nfe::TNFe& n) {
             n.Det[1].Prod.cProd = "9000";
             n.Det[1].Prod.rastro[0].nLote = "L0";
         },
         {},
         "select group_concat(concat_ws(':',codigo,lote,validade,round(saldo,2))) from validade",
         "9000:L0:2026-12-31:16.00"},
        {"the detailed text of the note",
         {"update estoque set detalhada='DO CADASTRO'"},
         [](nfe::TNFe& n) { n.Det[0].infAdProd = "USO ADULTO"; },
         {},
         "select detalhada from vendadet where codigo='9000'",
         "USO ADULTO"},
        {"the detailed text of the registry",
         {"update estoque set detalhada='DO CADASTRO'"},
         [](nfe::TNFe& n) { n.Det[0].infAdProd = "USO ADULTO"; },
         [](OpcoesCaptura& o) { o.usarDetalhadaExistente = true; },
         "select detalhada from vendadet where codigo='9000'",
         "DO CADASTRO"},
        {"a supplier code that is no GTIN",
         {"update estoque set codigofornecedor='SEM GTIN'"},
         {},
         {},
         "select concat('[',coalesce(codigofornecedor,''),']') from vendadet where codigo='9000'",
         "[]"},
        {"the NCM of the note",
         {"update estoque set ncm='11111111'",
          "insert into cfblob (nome,status) values ('xmlatualizencm','T')"},
         {},
         {},
         "select ncm from estoque where codigo='9000'",
         "30049099"},
        {"the registry codes of the relation table",
         {"insert into configfiscal (id_empresa,crt) select recno,'3' from empresa where descricao='LOJA'",
          "insert into tabelarelacaoxmlentrada (crt,cfopxml,sittribxml,sittribcadastro,cfopcadastrosaida) "
          "values (3,'5102','','000','5405')"},
         {},
         {},
         "select concat_ws('|',natureza,tributaria,cobraricms) from estoque where codigo='9000'",
         "5405|000|T"},
        {"a box of 12 counted one by one",
         {"insert into cfblob (nome,status) values ('compramudavalor','T')",
          "update estoque set unidade='CX'", "update codorigfornec set codigo=codigobarra,precovenda=15",
          "update codorigfornec set unidade='UN',qtderelacionada=12 where nitem=1"},
         [](nfe::TNFe& n) {
             auto& p = n.Det[0].Prod;
             p.qCom = nfe::Decimal("2");
             p.vUnCom = nfe::Decimal("30.00");
             p.vProd = nfe::Decimal("60.00");
         },
         relacionar,
         "select concat_ws('|',v.unidade,round(v.qtde,2),round(v.qtderelacionada,2),round(e.precocompra,4),"
         "round(e.saldo,2),round(e.precovenda,2)) from vendadet v join estoque e on e.codigo=v.codigo "
         "where v.codigo='9000'",
         "UN|2.00|12.00|2.5000|34.00|15.00"},
        {"PIS, COFINS and CEST only where the product has none",
         {"insert into tabcest (ncm,cest) values ('30049099','1300100')",
          "update estoque set piscst='50',cofcst='50',cest='9999999' where codigo='9001'",
          "update codorigfornec set codigo=codigobarra,cstpis='01',cstcofins='02',precovenda=15"},
         {},
         relacionar,
         "select group_concat(concat_ws(':',codigo,piscst,cofcst,cest) order by codigo) from estoque",
         "9000:01:02:1300100,9001:50:50:9999999"},
        // The first item finds no CEST and takes the points out of the table; the second item, of
        // the same NCM, finds its CEST in the table as it is now.
        {"the CEST of a table whose NCM carry points, from the item after they are taken out",
         {"insert into tabcest (ncm,cest) values ('3004.90.99','1300100')",
          "update codorigfornec set codigo=codigobarra,precovenda=15"},
         {},
         relacionar,
         "select concat(group_concat(concat_ws(':',codigo,coalesce(cest,'-')) order by codigo),'|',"
         "(select group_concat(ncm) from tabcest)) from estoque",
         "9000:-,9001:1300100|30049099"},
    };
    const QString fornecedor = ChaveFornecedor("11222333000181");
    int numero = 3000;
    for (const Caso& c : casos) {
        TZEDiNFe componente;
        ASSERT_NO_FATAL_FAILURE(
            notaDeDoisItens(componente, c.mudar, ++numero,
                            {"venda", "vendadet", "estoque", "fornec", "codorigfornec", "cfblob",
                             "configfiscal", "tabelarelacaoxmlentrada", "tabcest", "validade"}))
            << c.nome;
        PedidoCompraXml pedido;
        pedido.empresa = "LOJA";
        if (c.opcoes)
            c.opcoes(pedido.opcoes);
        if (pedido.opcoes.busca == BuscaProduto::Relacionamento)
            PrepararAssociacao(componente.NotasFiscais[0].NFe, "LOJA", fornecedor, "3");
        for (const QString& sql : c.preparar)
            db->exec(sql);
        const ResultadoCompraXml r = LancarCompraXml(componente, pedido);
        ASSERT_EQ(r.desfecho, DesfechoCompraXml::Lancada) << c.nome << ": " << r.mensagem.toStdString();
        EXPECT_EQ(value(QString::fromUtf8(c.consulta)), c.esperado) << c.nome;
    }
}

// The costs and totals a posted purchase leaves: the line's discount taken once, to the cent,
// whatever the quantity (10 units with 5,00 off cost 9,50 each, 3 units with 10,00 off 6,6667
// each); the header's freight shared by the items' values and spread over each one's units
// (3 units at 10,3333 with half of 10,00 cost 12,00 each); an ST item's margin applied as the fraction of the
// note's 40 %, with the option of dividing it ticked or not. The cost of an ST item: 31,00 / 3 plus its unit
// ST, 18 % of that price raised by 40 % less 18 % of it, 0,744.
TEST_F(CompraXmlTest, CustoETotalDaCompraPostada)
{
    struct Caso
    {
        const char* nome;
        std::function<void(nfe::TNFe&)> mudar;
        bool dividirMva;
        QString esperado; // cost price | item total | item discount | items' sum
    };
    const auto desconto = [](const char* qtde, const char* unitario, const char* bruto, const char* valor) {
        return [=](nfe::TNFe& n) {
            auto& p = n.Det[0].Prod;
            p.qCom = nfe::Decimal(qtde);
            p.vUnCom = nfe::Decimal(unitario);
            p.vProd = nfe::Decimal(bruto);
            p.vDesc = nfe::Decimal(valor);
        };
    };
    const auto comStDe = [](const char* margem) {
        return [=](nfe::TNFe& n) {
            auto& icms = n.Det[0].Imposto.ICMS;
            icms.CST = cst10;
            icms.modBCST = nfe::mbstMargemValorAgregado;
            icms.pMVAST = nfe::Decimal(margem);
            icms.vBCST = nfe::Decimal("43.40");
            icms.pICMSST = nfe::Decimal("18.00");
            icms.vICMSST = nfe::Decimal("2.23");
        };
    };
    const Caso casos[] = {
        {"10 units with 5,00 off the line", desconto("10", "10.00", "100.00", "5.00"), false,
         "9.5000|95.00|5.00|126.00"},
        {"3 units with 10,00 off the line", desconto("3", "10.00", "30.00", "10.00"), false,
         "6.6667|20.00|10.00|51.00"},
        {"a freight of 10,00 shared by two items of 3 units",
         [](nfe::TNFe& n) {
             n.Det[0].Prod.vFrete = nfe::Decimal("5.00");
             n.Det[1].Prod.vFrete = nfe::Decimal("5.00");
             n.Total.ICMSTot.vFrete = nfe::Decimal("10.00");
         },
         false, "12.0000|31.00|0.00|62.00"},
        {"an ST margin of 40 % with the option ticked", comStDe("40.00"), true, "11.0773|31.00|0.00|62.00"},
        {"a supplier's tag of the fraction 0,40 with the option unticked", comStDe("0.40"), false,
         "11.0773|31.00|0.00|62.00"},
    };
    Settings().set("CustoMudaValor", true);
    int numero = 3100;
    for (const Caso& c : casos) {
        TZEDiNFe componente;
        ASSERT_NO_FATAL_FAILURE(notaDeDoisItens(componente, c.mudar, ++numero,
                                                {"venda", "vendadet", "estoque", "fornec", "validade"}))
            << c.nome;
        PedidoCompraXml pedido;
        pedido.empresa = "LOJA";
        pedido.opcoes.dividirMVA = c.dividirMva;
        const ResultadoCompraXml r = LancarCompraXml(componente, pedido);
        ASSERT_EQ(r.desfecho, DesfechoCompraXml::Lancada) << c.nome << ": " << r.mensagem.toStdString();
        EXPECT_EQ(value("select concat_ws('|',round(e.precocusto,4),round(v.total,2),round(v.vldesconto,2),"
                        "(select round(sum(total),2) from vendadet)) from vendadet v join estoque e on "
                        "e.codigo=v.codigo where v.codigo='9000'"),
                  c.esperado)
            << c.nome;
    }
    Settings().set("CustoMudaValor", false);
}

// Whole units are counted in the product's own unit: a note in boxes of a related quantity is
// checked by the units it brings into stock, so 2,5 boxes of 12 (30 units) are posted and one
// box of 2,5 units is refused with nothing of the purchase kept.
TEST_F(CompraXmlTest, QuantidadeInteiraNaUnidadeDoProduto)
{
    struct Caso
    {
        const char* nome;
        const char* caixas;      // qCom, in the supplier's boxes
        const char* relacionada; // units of the product in a box
        bool lancada;
        QString saldo; // the product's balance after the posting
    };
    const Caso casos[] = {
        {"2,5 boxes of 12", "2.5", "12", true, "40.00"},
        {"one box of 2,5", "1", "2.5", false, "10.00"},
    };
    const QString fornecedor = ChaveFornecedor("11222333000181");
    Settings().set("UnidadeInteira", "UN");
    int numero = 3200;
    for (const Caso& c : casos) {
        TZEDiNFe componente;
        ASSERT_NO_FATAL_FAILURE(notaDeDoisItens(
            componente,
            [&](nfe::TNFe& n) {
                auto& p = n.Det[0].Prod;
                p.qCom = nfe::Decimal(c.caixas);
                p.vUnCom = nfe::Decimal("12.40");
                p.vProd = nfe::Decimal(c.caixas) * nfe::Decimal("12.40");
            },
            ++numero, {"venda", "vendadet", "estoque", "fornec", "codorigfornec", "validade"}))
            << c.nome;
        PedidoCompraXml pedido;
        pedido.empresa = "LOJA";
        pedido.opcoes.busca = BuscaProduto::Relacionamento;
        PrepararAssociacao(componente.NotasFiscais[0].NFe, "LOJA", fornecedor, "3");
        db->exec("update codorigfornec set codigo=codigobarra,precovenda=15");
        db->exec(QString("update codorigfornec set unidade='CX',qtderelacionada=") + c.relacionada +
                 " where nitem=1");
        mensagens->shown.clear();
        const ResultadoCompraXml r = LancarCompraXml(componente, pedido);
        EXPECT_EQ(r.desfecho == DesfechoCompraXml::Lancada, c.lancada)
            << c.nome << ": " << r.mensagem.toStdString();
        EXPECT_EQ(mensagens->saw("só pode ter quantidade inteira"), !c.lancada) << c.nome;
        EXPECT_EQ(value("select round(saldo,2) from estoque where codigo='9000'"), c.saldo) << c.nome;
    }
    Settings().set("UnidadeInteira", "");
}
