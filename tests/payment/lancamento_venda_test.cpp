#include "lancamento_fixture.h"

#include "payment/desconto_item_regras.h"
#include "payment/lancamento_venda.h"

TEST_F(LancamentoTest, VendaGravaCabecalhoItensEstoqueCaixaERecebiveis)
{
    progresso->reports.clear();
    const ResultadoVendaCaixa r = LancarVendaCaixa(pedido(10, 7));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // The cashier is told what the posting is doing, and the notice goes away at its end.
    const auto alertas = [this] {
        const std::string r = avisos();
        progresso->reports.clear();
        return r;
    };
    EXPECT_EQ(alertas(), "Efetivando venda... / Gerando financeiro... / (fechado) / (fechado)");
    EXPECT_EQ(r.numero, "VN-00000001/a0");
    EXPECT_EQ(value("select concat(numero,'|',tipo,'|',total*1e0,'|',cliente,'|',vendedor) from venda"),
              "VN-00000001/a0|1|17|CONSUMIDOR|JOAO");
    EXPECT_EQ(value("select group_concat(concat(codigo,':',qtde*1e0,':',total*1e0) order by codigo) from "
                    "vendadet where "
                    "numero='VN-00000001/a0'"),
              "P1:2:10,P2:1:7");
    EXPECT_DOUBLE_EQ(saldo("P1"), 8);
    EXPECT_DOUBLE_EQ(saldo("P2"), 9);
    EXPECT_EQ(
        value("select group_concat(concat(documento,':',formapagamento,':',valor*1e0,':',numerodocumento) "
              "order by documento) from caixa"),
        "VN-00000001/a0-F01:DINHEIRO:10:PRODUTO,VN-00000001/a0-F02:CARTAO:7:PRODUTO");
    // The cash line paid now stays out of the receivables unless the option sends it.
    EXPECT_EQ(value("select group_concat(concat(documento,':',tipo,':',valorprevisto*1e0,':',conciliado)) "
                    "from recpag"),
              "VN-00000001/a0-F02:2:7:NÃO");

    // Clearing the paid checkout says so while it clears.
    LimparCheckoutPago("LOJA");
    EXPECT_EQ(alertas(), "Liberando caixa para nova operação / (fechado)");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
}

// An item whose price has cents posts its price and total as they are (the checkout's rows read
// back with the decimal comma), and a sold item's batch goes down by what was sold.
TEST_F(LancamentoTest, PrecoComCentavosEOLoteDoItemVendido)
{
    db->exec("delete from validade");
    db->exec("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P2','L1',5)");
    // The same total of 17: two P2 at 3,50.
    db->exec("update itbalcaoa0 set qtde=2,precovenda=3.5,total=7,lote='L1' where codigo='P2'");
    const ResultadoVendaCaixa r = LancarVendaCaixa(pedido(10, 7));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(value("select concat(qtde*1e0,':',precovenda*1e0,':',total*1e0,':',lote) from vendadet where "
                    "codigo='P2'"),
              "2:3.5:7:L1");
    EXPECT_EQ(value("select saldo*1e0 from validade where lote='L1'"), "3");
}

// A pack sold (its unit relates 12 of the product's) leaves its batch as it leaves the stock,
// in the product's own units: 2 packs take 24 out of both.
TEST_F(LancamentoTest, LoteDoItemVendidoEmEmbalagemSaiNasUnidadesDoProduto)
{
    db->exec("delete from validade");
    db->exec("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P2','L1',30)");
    const double antes = saldo("P2");
    db->exec("update itbalcaoa0 set qtde=2,qtderelacionada=12,precovenda=3.5,total=7,lote='L1' where "
             "codigo='P2'");
    const ResultadoVendaCaixa r = LancarVendaCaixa(pedido(10, 7));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_DOUBLE_EQ(saldo("P2"), antes - 24);
    EXPECT_EQ(value("select saldo*1e0 from validade where lote='L1'"), "6");
}

// Any step that fails takes back every step before it: header, items, stock and cash entries.
TEST_F(LancamentoTest, FalhaNoMeioNaoDeixaNadaDaVenda)
{
    db->exec("rename table recpag to recpag_fora");
    const ResultadoVendaCaixa r = LancarVendaCaixa(pedido(10, 7));
    db->exec("rename table recpag_fora to recpag");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from vendadet"), 0);
    EXPECT_EQ(count("select count(*) from caixa"), 0);
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
    EXPECT_DOUBLE_EQ(saldo("P2"), 10);
    // The checkout keeps the sale for another try.
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 2);
}

// The detailed payment is laid out before the unit: a plan left unsent posts nothing; a plan
// sent is written with the sale, on its header, in the same unit.
TEST_F(LancamentoTest, PagamentoDetalhadoInacabadoNaoLancaNada)
{
    db->exec("insert into cliente (fantasia) values ('CONSUMIDOR')");
    for (const bool enviado : {false, true}) {
        SCOPED_TRACE(enviado);
        PedidoLancamentoVenda p = pedido(17, 0);
        p.pagamentoDetalhado = true;
        const CabecalhoPlano cabecalho = CabecalhoVendaCaixa(p);
        EXPECT_DOUBLE_EQ(cabecalho.total, 17);
        EXPECT_EQ(cabecalho.tipo, "1");
        if (enviado) {
            LancamentoPlano l;
            l.aba = AbaPlano::PreDatado;
            l.empresa = "LOJA";
            l.numero = "outro";
            l.totalDocumento = cabecalho.total;
            l.dataEmissao = DataServidor;
            l.caixa = "a0";
            l.operador = "ANA";
            ParcelaPlano parcela;
            parcela.cliente = "CONSUMIDOR";
            parcela.vencimento = DataServidor.addDays(30);
            parcela.valor = 17;
            parcela.forma = "BOLETO";
            parcela.documento = "VN-00000001/a0-1";
            l.parcelas = {parcela};
            p.planoDetalhado = l;
        }
        const ResultadoVendaCaixa r = LancarVendaCaixa(p);
        EXPECT_EQ(r.ok, enviado) << r.erro.toStdString();
        EXPECT_EQ(count("select count(*) from venda"), enviado ? 1 : 0);
        EXPECT_EQ(count("select count(*) from vendadet"), enviado ? 2 : 0);
        EXPECT_DOUBLE_EQ(saldo("P1"), enviado ? 8 : 10);
        // The sale's own cash lines give way to the plan's.
        EXPECT_EQ(value("select group_concat(documento) from caixa"), enviado ? "VN-00000001/a0-1" : "");
        EXPECT_EQ(value("select group_concat(concat(documento,':',valorprevisto*1e0)) from recpag"),
                  enviado ? "VN-00000001/a0-1:17" : "");
        if (!enviado) {
            EXPECT_TRUE(r.erro.contains("você não lançou o pagamento detalhado"));
        }
    }
}

// The change given back out of a card payment is one cash-book row of the sale, however many
// previews built the payment lines before the confirmation.
TEST_F(LancamentoTest, TrocoNoLivroCaixaUmaVezSo)
{
    PedidoLancamentoVenda p = pedido(5, 27, 15);
    GravarLinhasPagamento(p.linhas);
    GravarLinhasPagamento(p.linhas);
    const ResultadoVendaCaixa r = LancarVendaCaixa(p);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(value("select group_concat(concat(valor*1e0,':',formapagamento,':',cliente)) from caixa where "
                    "documento='VN-00000001/a0-T0'"),
              "-15:( - ) Troco:Pramvex Plus");
    EXPECT_EQ(value("select count(*) from " + db->name() + "tmp.temppagara0"),
              QString::number(p.linhas.size()));
}

// The captured pre-sale leaves the queue with the sale; another company's pre-sale that happens
// to carry the same number (companies numbering on their own) stays in its queue.
TEST_F(LancamentoTest, PreVendaCapturadaSaiDoTransitoComAVenda)
{
    db->exec("insert into transito (numero,empresa,cliente) values ('PV-00000009','LOJA','MARIA'),"
             "('PV-00000009','FILIAL','JOSE')");
    db->exec("insert into ittrans (numero,empresa,codigo) values ('PV-00000009','LOJA','P1'),"
             "('PV-00000009','FILIAL','P2')");
    PedidoLancamentoVenda p = pedido(17, 0);
    p.origem = "PV-00000009";
    p.numeroVendaVisivel = true;
    ASSERT_TRUE(LancarVendaCaixa(p).ok);
    EXPECT_EQ(value("select group_concat(concat(empresa,':',cliente)) from transito"), "FILIAL:JOSE");
    EXPECT_EQ(value("select group_concat(concat(empresa,':',codigo)) from ittrans"), "FILIAL:P2");
}

// An item sold from another company's stock moves it through an internal entry in the shop and
// an internal exit in the other company, both for what was sold of it: an item of that company
// the counter had removed (still in the checkout, marked "E") is neither written nor counted.
TEST_F(LancamentoTest, TransferenciaEntreEmpresasSoDosItensVendidos)
{
    db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo) values "
             "('DEPOSITO','P1','PRODUTO P1','UN','S','Produto',10),"
             "('DEPOSITO','P2','PRODUTO P2','UN','S','Produto',10)");
    db->exec("update itbalcaoa0 set empresabaixa='DEPOSITO' where codigo='P1'");
    db->exec("insert into itbalcaoa0 (codigo,descricao,detalhada,empresa,empresabaixa,tipo,imprimiu,qtde,"
             "precovenda,total) values ('P2','PRODUTO P2','PRODUTO P2','LOJA','DEPOSITO','C','E',3,7,21)");
    const ResultadoVendaCaixa r = LancarVendaCaixa(pedido(10, 7));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(value("select group_concat(concat(empresa,':',tipo,':',total*1e0,':',placa) order by tipo) "
                    "from venda where tipo in ('4','5')"),
              "LOJA:4:10:VN-00000001/a0,DEPOSITO:5:10:VN-00000001/a0");
    EXPECT_EQ(value("select group_concat(concat(empresa,':',tipo,':',codigo,':',qtde*1e0) order by tipo) "
                    "from vendadet where tipo in ('4','5')"),
              "LOJA:4:P1:2,DEPOSITO:5:P1:2");
    EXPECT_EQ(value("select group_concat(concat(codigo,':',qtde*1e0,':',detalhada like '% [Emp=DEPOSITO]') "
                    "order by codigo) from vendadet where numero='VN-00000001/a0'"),
              "P1:2:1,P2:1:0");
}

TEST_F(LancamentoTest, LimparCheckoutDepoisDaVenda)
{
    db->exec("insert into cfbalcaoa0 (pagamento1,forma2,cliente) values (17,'CARTAO','MARIA')");
    LimparCheckoutPago("LOJA");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(value("select concat(pagamento1*1e0,'|',forma2,'|',cliente) from cfbalcaoa0"), "0||");
}

// The product typed into an item without a code: each way of finding it, and the refusals.
TEST_F(LancamentoTest, ProdutoDigitadoNoItemSemCodigo)
{
    db->exec("insert into estoque (codigo,empresa,descricao,ativo,precovenda,codigofornecedor) values "
             "('00123','LOJA','COM ZEROS','S',4,''),('000009','LOJA','CINCO ZEROS','S',4,''),"
             "('INAT','LOJA','INATIVO','N',4,''),('FORNP','LOJA','DO FORNECEDOR','S',6,'F-77')");
    db->exec("insert into grade (id_estoque,codigofornecedor) select recno,'GR-P1' from estoque where "
             "codigo='P1' and empresa='LOJA'");
    struct Caso
    {
        const char* digitado;
        const char* codigo;   // the product found, empty when refused
        const char* mostrado; // the code field afterwards
        const char* recusa;
        bool esvaziar;
    };
    const Caso semSerie[] = {
        {"P1", "P1", "P1", "", false},
        {"123", "00123", "00123", "", false},
        {"9", "", "9", "ANA, Código do produto [9] não existe.", false},
        {"F-77", "FORNP", "F-77", "", false},
        {"GR-P1", "P1", "P1", "", false},
        {"INAT", "", "INAT", "ANA, Produto Inativo. Verifique no cadastro de estoque !!!", false},
    };
    for (const Caso& c : semSerie) {
        SCOPED_TRACE(c.digitado);
        const ProdutoItemDigitado p = LocalizarProdutoItem(c.digitado, "LOJA");
        EXPECT_EQ(p.recusa, c.recusa);
        EXPECT_EQ(p.esvaziar, c.esvaziar);
        EXPECT_EQ(p.codigoMostrado, c.mostrado);
        if (*c.codigo) {
            EXPECT_EQ(p.codigo, c.codigo);
        }
    }
    EXPECT_EQ(LocalizarProdutoItem("GR-P1", "LOJA").grade, "GR-P1");
    EXPECT_EQ(LocalizarProdutoItem("F-77", "LOJA").precoVenda, 6);

    // With serial control a serial's barcode gives its product, whatever its activity; other
    // refusals empty the code field.
    db->exec("insert into serie (codigo,empresa) values ('INAT','LOJA')");
    db->exec("insert into seriecp (CodigoBarra,Empresa,Codigo) values ('SER-1','LOJA','INAT')");
    const ProdutoItemDigitado serial = LocalizarProdutoItem("SER-1", "LOJA");
    EXPECT_EQ(serial.recusa, "");
    EXPECT_TRUE(serial.porSerie);
    EXPECT_EQ(serial.codigo, "INAT");
    EXPECT_EQ(serial.codigoFornecedor, "SER-1");
    const ProdutoItemDigitado inativo = LocalizarProdutoItem("INAT", "LOJA");
    EXPECT_EQ(inativo.recusa, "ANA, Produto [INAT] Inativo. Verifique no cadastro de estoque !!!");
    EXPECT_TRUE(inativo.esvaziar);
    const ProdutoItemDigitado nenhum = LocalizarProdutoItem("9", "LOJA");
    EXPECT_EQ(nenhum.recusa, "ANA, Código do produto [9] não Existe.");
    EXPECT_TRUE(nenhum.esvaziar);
}

// A medicine under tax substitution sold at the cash desk: each posted row takes the rates of a
// sale to the customer's state, and the sale's tax computation turns them into the ICMS-ST.
TEST_F(LancamentoTest, ItensLancadosLevamATributacaoDaVenda)
{
    db->exec("delete from estado");
    db->exec("insert into estado (descricao,codigo,icmsvenda,IcmsSubstituicao,MargemLucroPresumida) values "
             "('BAHIA','BA',18,17,30)");
    db->exec("insert into cliente (fantasia,estado) values ('CONSUMIDOR','BAHIA')");
    db->exec("update estoque set CobrarIcms='T',icms=18,CobrarIcmsSubstituicao='T',reducaoicmssubstituicao=0,"
             "mva=0.4,tributaria='010',ncm='30049099' where codigo='P1'");
    db->exec("update estoque set CobrarIcms='T',icms=12,tributaria='000',ncm='30049099' where codigo='P2'");
    db->exec("update itbalcaoa0 set sittrib=if(codigo='P1','010','000'),icms=0");
    const ResultadoVendaCaixa r = LancarVendaCaixa(pedido(17, 0));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(value("select group_concat(concat_ws(':',codigo,icms*1e0,icmssubstituicao*1e0,mva*1e0,"
                    "lucropresumido*1e0,valorbcicmsst*1e0,valoricmsst*1e0) order by codigo separator ' ') "
                    "from vendadet"),
              "P1:18:17:0.4:30:14:2.38 P2:12:0:0:30:0:0");
    EXPECT_DOUBLE_EQ(value("select valoricmsst from venda").toDouble(), 2.38);
}

// The exchange note of the header names the goods taken back in the shop's currency.
TEST_F(LancamentoTest, NotaDaTrocaNaMoedaDaLoja)
{
    linha("P1", 1, 5, 0, 0, "D");
    const QString moeda = SimboloMoeda;
    for (const char* simbolo : {"R$", "Kz"}) {
        SCOPED_TRACE(simbolo);
        db->exec("delete from venda");
        SimboloMoeda = simbolo;
        const ResultadoVendaCaixa r = LancarVendaCaixa(pedido(12, 0));
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(value("select observacao from venda where tipo='1'"),
                  QString("Houve Troca de ") + simbolo + " 5,00 (Comissão Sobre Saldo).");
    }
    SimboloMoeda = moeda;
}

// The card's authorisation of a sale: the TEF transaction's NSU where the machine charged the
// card through its TEF (found by the form in this machine's `teftemp`), else the one typed on the
// payment screen. The receivable carries it, the till's row of the card keeps it for a note built
// later, and the note that follows the sale gets the same number by form, also where no
// receivable is written for the card.
TEST_F(LancamentoTest, AutorizacaoDoCartaoNoRecebivelENaPassagemParaANota)
{
    db->exec("create table if not exists teftemp (recno int(11) NOT NULL auto_increment, valor double(16,4), "
             "formapagamento varchar(30), numerodocumento varchar(30), rede varchar(30), datahora datetime, "
             "PRIMARY KEY (recno))");
    struct Caso
    {
        const char* nome;
        bool tef;
        const char* tefForma; // the form of the TEF transaction in teftemp, none when empty
        const char* digitada; // the authorisation typed on the payment line
        const char* esperada; // the receivable's number and the one handed over
    } casos[] = {
        {"TEF transaction of the card's form", true, "CARTAO", "", "NSU777"},
        {"TEF transaction wins over the typed one", true, "CARTAO", "A55", "NSU777"},
        {"TEF transaction of another form", true, "OUTRO CARTAO", "A55", "A55"},
        {"no TEF at this sale: teftemp is not read", false, "CARTAO", "A55", "A55"},
        {"nothing typed, no TEF", false, "", "", ""},
    };
    for (const Caso& c : casos) {
        for (const char* t : {"recpag", "caixa", "venda", "vendadet", "teftemp"})
            db->exec(QString("delete from ") + t);
        if (*c.tefForma)
            db->exec(QString("insert into teftemp (valor,formapagamento,numerodocumento,rede) values "
                             "(7,'") +
                     c.tefForma + "','NSU777','REDE')");
        PedidoLancamentoVenda p = pedido(10, 7);
        for (LinhaPagamento& l : p.linhas)
            if (l.forma == "CARTAO")
                l.numeroDocumento = c.digitada;
        p.tefNaVenda = c.tef;
        ASSERT_TRUE(LancarVendaCaixa(p).ok) << c.nome;
        EXPECT_EQ(value("select numerodocumento from recpag where formapagamento='CARTAO'"), c.esperada)
            << c.nome;
        EXPECT_EQ(value("select AutorizacaoCartao from caixa where formapagamento='CARTAO'"), c.esperada)
            << c.nome;
        EXPECT_EQ(value("select AutorizacaoCartao from caixa where formapagamento='DINHEIRO'"), "") << c.nome;
        const QHash<QString, QString> autorizacoes = AutorizacoesCartaoVenda(p.linhas, c.tef);
        EXPECT_EQ(autorizacoes.value("CARTAO"), QString(c.esperada)) << c.nome;
        EXPECT_EQ(autorizacoes.contains("CARTAO"), *c.esperada != 0) << c.nome;
        EXPECT_FALSE(autorizacoes.contains("DINHEIRO")) << c.nome;
        LimparCheckoutPago("LOJA");
        linha("P1", 2, 5);
        linha("P2", 1, 7);
    }
}

// The programme's rows of the captured sale take the posted sale's number, whichever workstation
// made the request: the request is usually made at the counter, and the payment has just
// confirmed and closed these very rows by the captured number alone. Rows of another captured
// sale or another company keep theirs.
TEST_F(LancamentoTest, LinhasDoProgramaFarmaciaLevamONumeroDaVenda)
{
    db->exec("insert into farmaciapopular (empresa,maquina,numero,codigosolicitafarmacia,status) values "
             "('LOJA','a0','PV-00000009','00000001','Venda Fechada'),"
             "('LOJA','b1','PV-00000009','00000001','Venda Fechada'),"
             "('LOJA','b1','PV-00000008','00000002','Aguardando Fechamento'),"
             "('FILIAL','b1','PV-00000009','00000003','Venda Fechada')");
    PedidoLancamentoVenda p = pedido(17, 0);
    p.origem = p.numeroBalcao = p.numeroCapturado = "PV-00000009";
    p.farmaciaVisivel = true;
    ASSERT_TRUE(LancarVendaCaixa(p).ok);
    struct Caso
    {
        const char* codigo;
        const char* maquina;
        const char* numero;
    };
    for (const Caso& c : {Caso{"00000001", "a0", "VN-00000001/a0"}, Caso{"00000001", "b1", "VN-00000001/a0"},
                          Caso{"00000002", "b1", "PV-00000008"}, Caso{"00000003", "b1", "PV-00000009"}}) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.maquina);
        EXPECT_EQ(value(QString("select numero from farmaciapopular where codigosolicitafarmacia='") +
                        c.codigo + "' and maquina='" + c.maquina + "'"),
                  c.numero);
    }
}
