#include "caixa_fixture.h"

#include "checkout/figura_caixa.h"
#include "platform/ui/silent_abort.h"

#include "checkout/saldo_caixa.h"
#include "checkout/tom_caixa.h"
#include "checkout/venda_caixa.h"
#include "core/business/ganchos_negocio.h"
#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"

#include <QDir>
#include <QTemporaryDir>
#include <vector>

// Item rules of the sale: the posted total, refusals, the item number and the totals shown.

TEST_F(CaixaTest, TotalDoItemGravadoPeloMetodoDeAproximacao)
{
    struct Caso
    {
        const char* metodo;
        double qtde, preco, desconto, acrescimo;
        const char* total;
    };
    const Caso casos[] = {
        {"A", 2, 10, 1, 0.5, "19.5"},
        {"T", 1, 19.996, 0, 0, "19.99"},
        {"A", 1, 19.996, 0, 0, "20"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo + std::string(" ") + std::to_string(c.preco));
        db->exec("delete from itbalcaoa0");
        ajuste("metodoaproximacao", c.metodo);
        novoCaixa();
        linha("P1", c.qtde, c.preco, c.desconto, c.acrescimo);
        EXPECT_EQ(value("select round(total,4)*1e0 from itbalcaoa0"), c.total);
    }
}

// The card payments' exchange folders are there once the cash desk's data opens; a second
// opening leaves them as they are.
TEST_F(CaixaTest, PastasDeTrocaDoCartaoCriadasNaAbertura)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString anterior = PastaSistema;
    PastaSistema = pasta.path();
    QDir().mkpath(pasta.path() + "/bcard/req");
    QFile marca(pasta.path() + "/bcard/req/pergunta.txt");
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    novoCaixa();
    novoCaixa();
    PastaSistema = anterior;
    for (const char* sub :
         {"disktef", "disktef/dir_soli", "disktef/dir_resp", "bcard", "bcard/req", "bcard/resp"}) {
        SCOPED_TRACE(sub);
        EXPECT_TRUE(QDir(pasta.path() + "/" + sub).exists());
    }
    EXPECT_TRUE(QFile::exists(pasta.path() + "/bcard/req/pergunta.txt"));
}

TEST_F(CaixaTest, EtiquetaDeBalancaGuardaOTotalDaEtiqueta)
{
    ajuste("CodigoToledo", "2");
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) values "
        "('LOJA','2001234','QUEIJO','KG','S','Produto',100,30)");
    novoCaixa();
    Dataset& d = caixa->BalcaoMaq;
    d.append();
    d.fieldByName("codigo").setRaw(QStringLiteral("2001234"));
    d.fieldByName("descricao").setRaw(QStringLiteral("QUEIJO"));
    d.fieldByName("qtde").setAsFloat(0.333);
    d.fieldByName("precovenda").setAsFloat(30);
    d.fieldByName("total").setAsFloat(9.87);
    d.post();
    EXPECT_EQ(value("select round(total,2)*1e0 from itbalcaoa0"), "9.87");
}

TEST_F(CaixaTest, TotalZeradoRecusadoENadaGravado)
{
    EXPECT_ANY_THROW(linha("P1", 0, 5));
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    ASSERT_FALSE(mensagens->shown.empty());
    EXPECT_TRUE(mensagens->shown.back().text.contains("não é possível Total Zerado"));
    mensagens->shown.clear();
}

TEST_F(CaixaTest, NumeroDoItemIgnoraDevolvidos)
{
    linha("P1", 1, 5);
    linha("P2", 1, 7, 0, 0, "D");
    linha("P2", 1, 7);
    EXPECT_EQ(itens("numero_item"), "1 2 2");
}

TEST_F(CaixaTest, LinhaDeQuantidadeZeroComAcrescimoNaoDivideNoAvisoDeMargem)
{
    opcaoRede("vendaexibirmargemabaixo");
    novoCaixa();
    ASSERT_TRUE(caixa->AvisoMargem);
    linha("P1", 0, 5, 0, 2);
    EXPECT_EQ(value("select round(total,2)*1e0 from itbalcaoa0"), "2");
    EXPECT_TRUE(mensagens->shown.empty());
}

TEST_F(CaixaTest, PrecoAbaixoDoMinimoPedeLiberacao)
{
    db->exec("update estoque set precominimo=5 where codigo='P1'");
    auto liberacao = std::make_shared<LiberacaoCaixaTeste>();
    auto antigos = GanchosNegocio::instalar(liberacao);
    EXPECT_ANY_THROW(linha("P1", 1, 4));
    linha("P1", 1, 6); // 6,00 without discount passes unasked
    liberacao->resposta = true;
    linha("P1", 1, 6, 1.5); // 6,00 less 1,50 is below 5,00: asked and released
    GanchosNegocio::instalar(antigos);
    ASSERT_EQ(liberacao->pedidos.size(), 2);
    EXPECT_EQ(liberacao->pedidos.at(1).toStdString(),
              "Preço abaixo do Mínimo|CaixaLiberaPrecoMenorMinimo|Preço de Venda do Produto [P1 PRODUTO P1] "
              "Menor Preço [5,00] Preço de Venda [4,50]");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 2);
    mensagens->shown.clear();
}

TEST_F(CaixaTest, TotaisDaVendaEFonteDoVisor)
{
    QString texto;
    int fonte = 0;
    caixa->tela.totalDisplay = [&](const QString& t, int f) {
        texto = t;
        fonte = f;
    };
    db->exec("update estoque set saldo=1000");
    linha("P1", 1, 1200);
    linha("P2", 1, 300, 0, 0, "D");
    EXPECT_EQ(texto, "900,00");
    EXPECT_EQ(fonte, 48);
    caixa->tela.larguraTela = 1024;
    caixa->SomaCaixa();
    EXPECT_EQ(fonte, 36);
    caixa->tela.larguraTela = 1280;
    linha("P1", 1, 600);
    EXPECT_EQ(texto, "1.500,00");
    EXPECT_EQ(fonte, 36);
    EXPECT_DOUBLE_EQ(caixa->venda.totalDevolvido, 300);
}

// The sale's total is the exact sum of its items' cents: items adding up to 1.000,00 are not above
// 1.000,00 (the display keeps its large font), and the totals handed to the payment are the cents
// shown, with no binary remainder.
TEST_F(CaixaTest, TotalDaVendaEASomaExataDosItens)
{
    struct Caso
    {
        std::vector<double> itens;
        double devolvido;
        const char* texto;
        int fonte;
        double total;
    };
    const Caso casos[] = {
        {{639.45, 18.58, 341.97}, 0, "1.000,00", 48, 1000},
        {{796.19, 0.7, 203.11}, 0, "1.000,00", 48, 1000},
        {{796.19, 0.7, 203.12}, 0, "1.000,01", 36, 1000.01},
        {{0.1, 0.2}, 0.3, "0,00", 48, 0.3},
        // 1.999,89 less 999,89 returned leaves exactly 1.000,00: not above 1.000,00 either.
        {{1999.89}, 999.89, "1.000,00", 48, 1999.89},
    };
    QString texto;
    int fonte = 0;
    caixa->tela.totalDisplay = [&](const QString& t, int f) {
        texto = t;
        fonte = f;
    };
    db->exec("update estoque set saldo=1000");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        db->exec("delete from itbalcaoa0");
        for (double preco : c.itens)
            linha("P1", 1, preco);
        if (c.devolvido > 0)
            linha("P2", 1, c.devolvido, 0, 0, "D");
        caixa->SomaCaixa();
        EXPECT_EQ(texto, c.texto);
        EXPECT_EQ(fonte, c.fonte);
        EXPECT_EQ(caixa->venda.totalItens, c.total);
        EXPECT_EQ(caixa->venda.totalItens - caixa->venda.totalDevolvido, c.total - c.devolvido);
    }
}

TEST_F(CaixaTest, LinhaDoItemAtual)
{
    EXPECT_EQ(caixa->LinhaItemAtual(), "");
    linha("P1", 2, 5);
    caixa->AbrirItens();
    EXPECT_EQ(caixa->LinhaItemAtual(), "  PRODUTO P1 x 2 = 10,00");
    db->exec("update itbalcaoa0 set detalhada='[Troca]'");
    caixa->AbrirItens();
    EXPECT_EQ(caixa->LinhaItemAtual(), " [Troca] PRODUTO P1 x 2 = 10,00");
}

// The item line follows the row the cursor stands on, moved by the grid or a routine; the
// quantity is written as the screens write numbers ("1,5"), and an item of total 0 shows " = 0,00".
TEST_F(CaixaTest, LinhaDoItemSegueALinhaCorrente)
{
    QString mostrada;
    caixa->tela.produto = [&](const QString& t) { mostrada = t; };
    linha("P1", 1.5, 4);
    linha("P2", 2, 7);
    db->exec("update itbalcaoa0 set total=0 where codigo='P2'");
    caixa->AbrirItens(); // newest first
    EXPECT_EQ(mostrada, "  PRODUTO P2 x 2 = 0,00");
    caixa->BalcaoMaq.next();
    EXPECT_EQ(mostrada, "  PRODUTO P1 x 1,5 = 6,00");
    caixa->BalcaoMaq.first();
    EXPECT_EQ(mostrada, "  PRODUTO P2 x 2 = 0,00");
}

// A grade deletion the server refuses is shown, and the item is removed all the same.
TEST_F(CaixaTest, ExcluirItemComGradeRecusadaMostraEExclui)
{
    linha("P1", 1, 5);
    caixa->AbrirItens();
    db->exec("drop trigger if exists grade_presa");
    db->exec("create trigger grade_presa before delete on grademovimento for each row "
             "signal sqlstate '45000' set message_text='grade presa'");
    const QString recno = value("select recno from itbalcaoa0");
    db->exec("insert into grademovimento (id_vendadet) values ('a0" + recno + "')");
    mensagens->shown.clear();
    EXPECT_NO_THROW(caixa->BalcaoMaq.remove());
    db->exec("drop trigger grade_presa");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    ASSERT_EQ(mensagens->shown.size(), 1u);
    EXPECT_TRUE(mensagens->shown.front().text.contains("grade presa"))
        << mensagens->shown.front().text.toStdString();
    mensagens->shown.clear();
    db->exec("delete from grademovimento");
}

TEST_F(CaixaTest, CreditoDoClienteVoltaAoExcluirItem)
{
    QString saldo;
    caixa->tela.saldoVisivel = [] { return true; };
    caixa->tela.saldo = [&](const QString& t) { saldo = t; };
    caixa->venda.credito = "150,00";
    linha("P1", 4, 5);
    EXPECT_EQ(saldo, "Saldo = 130,00");
    caixa->AbrirItens();
    caixa->BalcaoMaq.remove();
    EXPECT_EQ(saldo, "Saldo = 150,00");
}

TEST_F(CaixaTest, ExcluirItemApagaGradeESeriaisEDevolveOSerial)
{
    db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','P9','OUTRO','1')");
    db->exec("insert into seriecp (empresa,codigobarra,numero) values ('LOJA','SN1','NF77')");
    linha("P1", 1, 5);
    const QString recno = value("select recno from itbalcaoa0");
    db->exec("update itbalcaoa0 set codigofornecedor='SN1'");
    db->exec("insert into " + db->name() +
             "tmp.tempseriala0 (codigo,registro,codigofornecedor) values ('P1'," + recno + ",'SN1')");
    db->exec("insert into grademovimento (id_vendadet) values ('a0" + recno + "'),('a0" + recno +
             "'),('a099')");
    caixa->AbrirItens();
    caixa->BalcaoMaq.remove();
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(count("select count(*) from " + db->name() + "tmp.tempseriala0"), 0);
    EXPECT_EQ(value("select group_concat(id_vendadet) from grademovimento"), "a099");
    EXPECT_EQ(value("select numero from serie where codigobarra='SN1' and codigo='P1'"), "NF77");
}

// The serial of an item removed from the sale goes back to the stock of serials from its purchase
// when the stock no longer holds it: on the counter always (its items carry the serial they were
// sold by, collected or not), on the cash desk only for an item whose serials were collected.
TEST_F(CaixaTest, SerialDoItemExcluidoVoltaAoEstoquePelaTela)
{
    const QString sistema = EstadoVariaveis().SistemaAtivo;
    const struct
    {
        const char* sistema;
        bool coletado;     // the item has its serial in the work table
        bool naSerie;      // the stock of serials still holds it
        const char* serie; // numero of each SN1 row of `serie` afterwards
    } casos[] = {
        {"Nivaro Balcão", false, false, "NF77"}, {"Nivaro Balcão", true, false, "NF77"},
        {"Nivaro Balcão", false, true, "1"},     {"Zefra", false, false, ""},
        {"Zefra", true, false, "NF77"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.sistema) + (c.coletado ? " coletado" : "") +
                     (c.naSerie ? " na serie" : ""));
        EstadoVariaveis().SistemaAtivo = QString::fromUtf8(c.sistema);
        for (const char* t : {"itbalcaoa0", "serie", "seriecp"})
            db->exec(QString("delete from ") + t);
        db->exec("delete from " + db->name() + "tmp.tempseriala0");
        db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','P9','OUTRO','1')");
        if (c.naSerie)
            db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','P1','SN1','1')");
        db->exec("insert into seriecp (empresa,codigobarra,numero) values ('LOJA','SN1','NF77')");
        novoCaixa();
        linha("P1", 1, 5);
        const QString recno = value("select recno from itbalcaoa0");
        db->exec("update itbalcaoa0 set codigofornecedor='SN1'");
        if (c.coletado)
            db->exec("insert into " + db->name() +
                     "tmp.tempseriala0 (codigo,registro,codigofornecedor) values ('P1'," + recno + ",'SN1')");
        caixa->AbrirItens();
        caixa->BalcaoMaq.remove();
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
        EXPECT_EQ(count("select count(*) from " + db->name() + "tmp.tempseriala0"), 0);
        EXPECT_EQ(value("select ifnull(group_concat(numero),'') from serie where codigobarra='SN1' and "
                        "codigo='P1'"),
                  QString::fromUtf8(c.serie));
    }
    EstadoVariaveis().SistemaAtivo = sistema;
}

// A serial collected for a counter item goes back from its purchase only when the stock of serials
// holds it under no product at all: one kept under another product is not doubled.
TEST_F(CaixaTest, SerialColetadoNoBalcaoNaoDuplicaOEstoque)
{
    const QString sistema = EstadoVariaveis().SistemaAtivo;
    EstadoVariaveis().SistemaAtivo = QStringLiteral("Nivaro Balcão");
    db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','P9','SN1','1')");
    db->exec("insert into seriecp (empresa,codigobarra,numero) values "
             "('LOJA','SN1','NF77'),('LOJA','SN2','NF78')");
    novoCaixa();
    linha("P1", 2, 5);
    const QString recno = value("select recno from itbalcaoa0");
    db->exec("insert into " + db->name() +
             "tmp.tempseriala0 (codigo,registro,codigofornecedor) values ('P1'," + recno + ",'SN1'),('P1'," +
             recno + ",'SN2')");
    caixa->AbrirItens();
    caixa->BalcaoMaq.remove();
    EstadoVariaveis().SistemaAtivo = sistema;
    EXPECT_EQ(
        value("select group_concat(concat(codigobarra,':',codigo,':',numero) order by codigobarra) from "
              "serie where codigobarra like 'SN%'"),
        "SN1:P9:1,SN2:P1:NF78");
    EXPECT_EQ(count("select count(*) from " + db->name() + "tmp.tempseriala0"), 0);
}

// An item removed on the counter is written to the activity log; the cash desk's screen logs its
// own removals, with the salesperson, so the module writes nothing there.
TEST_F(CaixaTest, ItemExcluidoNoBalcaoVaiAoLog)
{
    const QString sistema = EstadoVariaveis().SistemaAtivo;
    const QString log = NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd"));
    CriarTabelaLog(log);
    for (const char* ativo : {"Nivaro Balcão", "Zefra"}) {
        SCOPED_TRACE(ativo);
        EstadoVariaveis().SistemaAtivo = QString::fromUtf8(ativo);
        db->exec("delete from " + log);
        novoCaixa();
        linha("P1", 1, 5);
        caixa->AbrirItens();
        caixa->BalcaoMaq.remove();
        // The log puts the version and the machine in front of the detail.
        const QString detalhe =
            value("select ifnull(group_concat(Detalhe),'') from " + log + " where Operacao='Excluir Ítem'");
        if (EstadoVariaveis().SistemaAtivo == "Zefra")
            EXPECT_EQ(detalhe, "");
        else
            EXPECT_TRUE(detalhe.endsWith("Códido:P1\r\nDescrição:PRODUTO P1")) << detalhe.toStdString();
    }
    EstadoVariaveis().SistemaAtivo = sistema;
}

TEST_F(CaixaTest, MedicamentoControladoPedeLote)
{
    db->exec("alter table estoque add column if not exists sngpc varchar(1)");
    db->exec("update estoque set sngpc='T' where codigo='P1'");
    novoCaixa();
    EXPECT_ANY_THROW(linha("P1", 1, 5)); // no batch registered
    EXPECT_TRUE(mensagens->shown.back().text.contains("Medicamento Controlado"));
    db->exec("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P1','L1',5)");
    QStringList pedidos;
    auto antiga = InstalarEscolhaLote([&](const QString& codigo, const QString& empresa, double qtde) {
        pedidos << codigo + "|" + empresa + "|" + QString::number(qtde);
        return pedidos.size() == 1 ? QStringLiteral("0") : QStringLiteral("L1");
    });
    EXPECT_ANY_THROW(linha("P1", 1, 5)); // the cashier gave up
    linha("P1", 1, 5);
    InstalarEscolhaLote(antiga);
    EXPECT_EQ(pedidos, (QStringList{"P1|LOJA|1", "P1|LOJA|1"}));
    EXPECT_EQ(itens("lote"), "L1");
    mensagens->shown.clear();
}

// What the checkout holds is counted in the product's own units: a row of one box of 12 holds 12,
// and a returned box gives back 12.
TEST_F(CaixaTest, SaldoContaAsUnidadesDaEmbalagem)
{
    db->exec("update estoque set saldo=20 where codigo='P1'");
    db->exec("insert into itbalcaoa0 (codigo,empresa,tipo,qtde,qtderelacionada,imprimiu) values "
             "('P1','LOJA','C',1,12,'N')");
    const struct
    {
        double pedido;
        bool aceito;
    } casos[] = {{8, true}, {9, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pedido);
        mensagens->shown.clear();
        mensagens->answer("NAO"); // no recount
        EXPECT_EQ(VerificarSaldoDisponivel("caixa", "LOJA", "P1", {}, c.pedido), c.aceito);
        EXPECT_EQ(mensagens->saw("Solicitado [ 9 ] Disponível [ 8 ]"), !c.aceito);
    }
    db->exec("insert into itbalcaoa0 (codigo,empresa,tipo,qtde,qtderelacionada,imprimiu) values "
             "('P1','LOJA','D',1,12,'N')");
    EXPECT_TRUE(VerificarSaldoDisponivel("caixa", "LOJA", "P1", {}, 20))
        << "the returned box gives its 12 back";
    mensagens->shown.clear();
}

TEST_F(CaixaTest, SaldoConsideraOQueOCaixaJaTem)
{
    db->exec("update estoque set saldo=5 where codigo='P1'");
    linha("P1", 3, 5);
    mensagens->answer("NAO"); // no recount
    EXPECT_FALSE(VerificarSaldoDisponivel("caixa", "LOJA", "P1", {}, 3));
    ASSERT_GE(mensagens->shown.size(), 2);
    EXPECT_EQ(mensagens->shown.at(0).text, "ANA, Solicitado [ 3 ] Disponível [ 2 ] !!!");
    EXPECT_TRUE(VerificarSaldoDisponivel("caixa", "LOJA", "P1", {}, 2));
    // The row being edited does not count against itself.
    EXPECT_TRUE(VerificarSaldoDisponivel("caixa", "LOJA", "P1", value("select recno from itbalcaoa0"), 5));
    mensagens->shown.clear();

    // Asked to recount, the cash desk says so while it counts, then looks once more and asks no
    // second time.
    progresso->reports.clear();
    mensagens->answer("SIM");
    EXPECT_FALSE(VerificarSaldoDisponivel("caixa", "LOJA", "P1", {}, 3));
    EXPECT_TRUE(progresso->saw("Recontando Produto código=P1 Empresa:LOJA"));
    ASSERT_FALSE(progresso->reports.empty());
    EXPECT_EQ(progresso->reports.back().kind, "alert");
    EXPECT_TRUE(progresso->reports.back().text.isEmpty()); // closed again
    int perguntas = 0;
    for (const auto& m : mensagens->shown)
        perguntas += m.text.contains("Deseja que reconte") ? 1 : 0;
    EXPECT_EQ(perguntas, 1);
    mensagens->shown.clear();
}

// Where negative stock is allowed, a workstation whose option "AlertaSaldoNegativo" is on is told
// when the sale takes the balance below zero, and the sale goes on; with the option off nothing
// is said.
TEST_F(CaixaTest, SaldoNegativoPermitidoAvisaQuandoAEstacaoPede)
{
    opcaoRede("EstoqueNegativo");
    opcaoRede("estoquenegativoorcamento");
    db->exec("update estoque set saldo=0 where codigo='P1'");
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    for (const bool alerta : {false, true}) {
        SCOPED_TRACE(alerta);
        EstadoVariaveis().ListaConfigLocal = antigas;
        if (alerta)
            EstadoVariaveis().ListaConfigLocal << "alertasaldonegativo";
        mensagens->shown.clear();
        EXPECT_TRUE(VerificarSaldoDisponivel("caixa", "LOJA", "P1", {}, 2));
        if (alerta) {
            ASSERT_EQ(mensagens->shown.size(), 1u);
            EXPECT_EQ(mensagens->shown.at(0).text, "ANA, Solicitado [ 2 ] Disponível [ 0 ] !!!");
            EXPECT_EQ(mensagens->shown.at(0).title, "Alerta Saldo");
        } else {
            EXPECT_TRUE(mensagens->shown.empty());
        }
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
    mensagens->shown.clear();
}

TEST_F(CaixaTest, BipeDoItemPeloPesavel)
{
    db->exec("delete from configgrla0");
    db->exec("insert into configgrla0 (BeepProdutoPesavelFrequencia,BeepProdutoPesavelDuracao,"
             "BeepProdutoNaoPesavelFrequencia,BeepProdutoNaoPesavelDuracao) values (1000,50,0,40)");
    db->exec("update estoque set pesavel='S' where codigo='P2'");
    novoCaixa();
    QStringList tocados;
    auto antigo = InstalarTocadorTom([&](int f, int d) { tocados << QString("%1/%2").arg(f).arg(d); });
    linha("P2", 1, 7); // weighable: its pair
    linha("P1", 1, 5); // the other pair has no frequency: silence
    InstalarTocadorTom(antigo);
    EXPECT_EQ(tocados, QStringList{"1000/50"});
}

// Each posted item renews the picture beside the sale: the item's where the shop keeps pictures,
// else a background; a refused item changes nothing.
TEST_F(CaixaTest, FiguraRenovadaACadaItemGravado)
{
    for (const bool existem : {true, false}) {
        SCOPED_TRACE(existem);
        db->exec("delete from itbalcaoa0");
        novoCaixa();
        caixa->ExistemFiguras = existem;
        int figuras = 0, fundos = 0;
        caixa->tela.mostrarFigura = [&figuras] { ++figuras; };
        caixa->tela.fundoAleatorio = [&fundos] { ++fundos; };
        linha("P1", 1, 5);
        linha("P2", 2, 7);
        EXPECT_ANY_THROW(linha("P1", 0, 5));
        EXPECT_EQ(figuras, existem ? 2 : 0);
        EXPECT_EQ(fundos, existem ? 0 : 2);
    }
    mensagens->shown.clear();
}

TEST_F(CaixaTest, NumeroDaVendaPeloTipoVemDosContadores)
{
    struct Caso
    {
        const char* tipo;
        const char* prefixo;
        bool daVenda;
    };
    for (const Caso& c : {Caso{"7", "DV-", false}, Caso{"E", "EX-", false}, Caso{"1", "VN-", true},
                          Caso{"0", "OS-", true}, Caso{"3", "OR-", true}, Caso{"9", "", false}}) {
        SCOPED_TRACE(c.tipo);
        QString venda = "ANTERIOR";
        const QString numero = NumerarVendaCaixa(c.tipo, "LOJA", {}, venda);
        EXPECT_TRUE(QString(c.prefixo).isEmpty() || numero.startsWith(c.prefixo)) << numero.toStdString();
        EXPECT_EQ(numero.isEmpty(), QString(c.prefixo).isEmpty());
        EXPECT_EQ(venda, c.daVenda ? numero : QString("ANTERIOR"));
    }
    QString venda;
    EXPECT_EQ(NumerarVendaCaixa("1", "LOJA", "VN-00000001/a0", venda), "VN-00000001/a0");
    EXPECT_TRUE(venda.isEmpty());
    // Two draws never give the same number.
    QString a, b;
    EXPECT_NE(NumerarVendaCaixa("1", "LOJA", {}, a), NumerarVendaCaixa("1", "LOJA", {}, b));
}

// A sale header posted through the module's dataset at a cash desk system draws its number by
// its type and repeats it in `placa` (not for a quote); one with a number keeps it; other systems
// leave the header as typed.
TEST_F(CaixaTest, CabecalhoDaVendaNumeradoAoGravar)
{
    const QString sistema = EstadoVariaveis().SistemaAtivo;
    db->exec("delete from venda");
    struct Caso
    {
        const char* sistema;
        const char* tipo;
        const char* numero;
        const char* placa;
        const char* prefixoNumero;
        const char* prefixoPlaca;
        bool daVenda;
    };
    const Caso casos[] = {
        {"Zefra", "7", "", "", "DV-", "DV-", false},
        {"Zefra", "3", "", "", "OR-", "", true},
        {"Zefra", "1", "", "BALCAO 9", "VN-", "BALCAO 9", true},
        {"Frente de Caixa", "1", "VN-00000077/b2", "", "VN-00000077/b2", "VN-00000077/b2", false},
        {"Zefra", "9", "", "", "", "", false},
        {"Balcão", "1", "", "", "", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.sistema) + " " + c.tipo);
        EstadoVariaveis().SistemaAtivo = c.sistema;
        caixa->venda.numeroVenda = "ANTERIOR";
        Dataset& v = caixa->VendaX;
        v.close();
        v.setSql("select * from venda where 1=0");
        v.open();
        v.append();
        v.fieldByName("empresa").setRaw(QStringLiteral("LOJA"));
        v.fieldByName("tipo").setRaw(c.tipo);
        v.fieldByName("numero").setRaw(c.numero);
        v.fieldByName("placa").setRaw(c.placa);
        v.post();
        const QStringList gravado =
            db->value("select concat(coalesce(numero,''),'|',coalesce(placa,'')) from "
                      "venda order by recno desc limit 1")
                .split('|');
        ASSERT_EQ(gravado.size(), 2);
        EXPECT_TRUE(gravado.at(0).startsWith(c.prefixoNumero)) << gravado.at(0).toStdString();
        EXPECT_EQ(gravado.at(0).isEmpty(), QString(c.prefixoNumero).isEmpty());
        EXPECT_TRUE(gravado.at(1).startsWith(c.prefixoPlaca)) << gravado.at(1).toStdString();
        EXPECT_EQ(gravado.at(1).isEmpty(), QString(c.prefixoPlaca).isEmpty());
        if (QString(c.prefixoPlaca).endsWith('-')) {
            EXPECT_EQ(gravado.at(1), gravado.at(0));
        }
        EXPECT_EQ(caixa->venda.numeroVenda, c.daVenda ? gravado.at(0) : QString("ANTERIOR"));
    }
    EstadoVariaveis().SistemaAtivo = sistema;
}

// The machine's default customer is taken only when the registry has it; one that is not there
// is said and cleared from the machine's configuration.
TEST_F(CaixaTest, ClientePadraoDoCaixaSoQuandoCadastrado)
{
    db->exec("insert into configgrla0 (CaixaCliente) select '' from dual where not exists (select 1 from "
             "configgrla0)");
    db->exec("delete from cliente where fantasia in ('MARIA','JOAO')");
    db->exec("insert into cliente (fantasia,nome) values ('MARIA','MARIA DA SILVA')");
    struct Caso
    {
        const char* configurado;
        const char* esperado;
        const char* ficou;
        bool aviso;
    };
    const Caso casos[] = {
        {"", "", "", false},
        {"MARIA", "MARIA", "MARIA", false},
        {"JOAO", "", "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.configurado);
        mensagens->shown.clear();
        db->exec(QString("update configgrla0 set CaixaCliente='") + c.configurado + "'");
        EXPECT_EQ(ClientePadraoCaixa(), c.esperado);
        EXPECT_EQ(value("select ifnull(CaixaCliente,'') from configgrla0"), c.ficou);
        EXPECT_EQ(mensagens->saw("o cliente padrão[JOAO] não está cadastrado"), c.aviso);
        // The warning answers itself: an opening left alone does not wait on it.
        if (c.aviso) {
            EXPECT_EQ(mensagens->last().countdownSeconds, 10);
        }
    }
    mensagens->shown.clear();
}

// The cashier sells as the salesperson of their own row, found by the user's code: another staff
// member took the same nickname first.
TEST_F(CaixaTest, VendedorDoUsuarioPeloCodigo)
{
    db->exec("insert into vendedor (empresa,nome,apelido,id_vendedor) values "
             "('LOJA','ANA PAULA','ANA',3),('LOJA','ANA MARIA','ANA',5),('LOJA','','BIA',6)");
    const QString usuario = NomeUsuario;
    struct Caso
    {
        const char* id;
        const char* nomeSessao;
        const char* vendedor;
    };
    for (const Caso& c : {Caso{"5", "ANA MARIA", "ANA MARIA"}, Caso{"3", "ANA PAULA", "ANA PAULA"},
                          // A user whose row is gone keeps the full name read at login.
                          Caso{"9", "ANA SESSAO", "ANA SESSAO"},
                          // With neither a name in the row nor one read at login, the nickname.
                          Caso{"6", "", "ANA"}, Caso{"9", "", "ANA"}}) {
        SCOPED_TRACE(std::string(c.id) + " " + c.nomeSessao);
        NomeUsuario = "ANA";
        IdVendedorUsuario = c.id;
        NomeCompletoUsuario = c.nomeSessao;
        EXPECT_EQ(VendedorDoUsuario(), c.vendedor);
    }
    NomeUsuario = usuario;
}

TEST_F(CaixaTest, PrazoDaFormaDePagamento)
{
    db->exec("insert into formapag (descricao,maxdias) values ('CHEQUE',30),('CARTAO',0)");
    const QDate hoje(2026, 12, 15);
    struct Caso
    {
        const char* forma;
        int dias;
        bool aceita;
    };
    for (const Caso& c : {Caso{"CHEQUE", 30, true}, Caso{"CHEQUE", 31, false}, Caso{"DINHEIRO", 400, true},
                          Caso{"CARTAO", 400, true}, Caso{"BOLETO", 400, true}}) {
        SCOPED_TRACE(std::string(c.forma) + " " + std::to_string(c.dias));
        EXPECT_EQ(VerificarPrazoFormaPagamento(c.forma, hoje.addDays(c.dias), hoje), c.aceita);
    }
    EXPECT_TRUE(mensagens->saw("[ CHEQUE=30 dia(s) ] Impossível Continuar"));
    mensagens->shown.clear();
}

TEST_F(CaixaTest, PagamentoDoRegistroDoCaixaVindoDoBalcao)
{
    EstadoVariaveis().SistemaAtivo = "Zefra";
    db->exec("insert into cfbalcaoa0 (tipovenda) values ('Balcão')");
    QString guardar;
    EXPECT_FALSE(PagamentoVindoBalcao("-1", guardar));
    EXPECT_TRUE(mensagens->saw("não são permitidos valores negativos"));
    mensagens->answer("NAO");
    EXPECT_FALSE(PagamentoVindoBalcao("10", guardar));
    EXPECT_EQ(value("select tipovenda from cfbalcaoa0"), "Balcão");
    mensagens->answer("SIM");
    EXPECT_TRUE(PagamentoVindoBalcao("", guardar));
    EXPECT_EQ(guardar, "0,00");
    EXPECT_EQ(value("select tipovenda from cfbalcaoa0"), "");
    // The plan is no longer the counter's: no second question.
    const int perguntas = mensagens->count();
    EXPECT_TRUE(PagamentoVindoBalcao("5", guardar));
    EXPECT_EQ(mensagens->count(), perguntas);
    mensagens->shown.clear();
}

TEST_F(CaixaTest, NfcePendentesDosUltimosTrintaDias)
{
    tabelas({"danfe"});
    db->exec("delete from danfe");
    EXPECT_EQ(ContarNfcePendente("LOJA"), "");
    db->exec("insert into danfe (empresa,tiponfcnfe,autorizacao,datahora) values "
             "('LOJA','NFC','NFCEOFFLINE',now()-interval 31 day),"
             "('LOJA','NFC','NFCEOFFLINE',null),"
             "('LOJA','NFC','Pendente Autorização',now()),"
             "('LOJA','NFE','NFCEOFFLINE',now()),"
             "('FILIAL','NFC','NFCEOFFLINE',now()),"
             "('LOJA','NFC','Autorizada',now())");
    progresso->reports.clear();
    EXPECT_EQ(ContarNfcePendente("LOJA"), " NFce contingência/pendente autorização = 2 (click aqui)");
    // The cashier is told what the desk is looking for while it looks.
    ASSERT_EQ(progresso->reports.size(), 2u);
    EXPECT_EQ(progresso->reports.front().text, "Verificando NFce pendente de emissão");
    EXPECT_TRUE(progresso->reports.back().text.isEmpty());
}

// An item of a posted sale opened through the module keeps its total on every post and gives
// its quantity back to stock when deleted.
TEST_F(CaixaTest, ItemDaVendaGravadoEExcluido)
{
    Dataset& d = caixa->VendaDetX;
    d.setSql("select * from vendadet where numero='VX1'");
    d.open();
    d.append();
    for (const auto& [nome, valor] : {std::pair{"numero", "VX1"}, std::pair{"empresa", "LOJA"},
                                      std::pair{"codigo", "P1"}, std::pair{"tipo", "1"}})
        d.fieldByName(nome).setRaw(valor);
    d.fieldByName("QTDE").setAsFloat(2);
    d.fieldByName("PRECOVENDA").setAsFloat(5);
    d.fieldByName("VLDESCONTO").setAsFloat(1.25);
    d.fieldByName("VLACRESCIMO").setAsFloat(0.5);
    d.post();
    EXPECT_EQ(value("select TOTAL*1e0 from vendadet where numero='VX1'"), "9.25");
    d.edit();
    d.fieldByName("QTDE").setAsFloat(3);
    d.post();
    EXPECT_EQ(value("select TOTAL*1e0 from vendadet where numero='VX1'"), "14.25");
    const double antes = value("select saldo from estoque where codigo='P1' and empresa='LOJA'").toDouble();
    d.remove();
    EXPECT_EQ(count("select count(*) from vendadet where numero='VX1'"), 0);
    EXPECT_EQ(value("select saldo from estoque where codigo='P1' and empresa='LOJA'").toDouble(), antes + 3);
    d.close();
}

// The unit typed on an item must be in the units table and agree with the product's unit; a
// typed number of boxes becomes the quantity of a product sold by area, when the stock has it.
// A quantity typed in the item grid is checked against the balance as its screen checks it: where
// quotes may go below zero, the counter warns and takes it, the cash desk refuses it.
TEST_F(CaixaTest, QuantidadeDigitadaConfereOSaldoPelaTela)
{
    db->exec("update estoque set saldo=5 where codigo='P1'");
    opcaoRede("estoquenegativoorcamento");
    const QString sistema = EstadoVariaveis().SistemaAtivo;
    struct Caso
    {
        const char* sistema;
        const char* qtde;
        const char* titulo;
    };
    const Caso casos[] = {{"Balcão", "8", "Alerta Saldo"}, {"Frente de Caixa", "1", "Saldo insuficiente"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sistema);
        EstadoVariaveis().SistemaAtivo = QString::fromUtf8(c.sistema);
        db->exec("delete from itbalcaoa0");
        novoCaixa();
        linha("P1", 1, 5);
        mensagens->shown.clear();
        if (std::string(c.qtde) == "1")
            mensagens->answer("NAO"); // refused: no recount
        Dataset& d = caixa->BalcaoMaq;
        d.edit();
        d.fieldByName("qtde").setAsString("8");
        d.post();
        EXPECT_EQ(value("select round(qtde,3)*1e0 from itbalcaoa0"), c.qtde);
        ASSERT_FALSE(mensagens->shown.empty());
        EXPECT_EQ(mensagens->shown.front().title, c.titulo);
    }
    EstadoVariaveis().SistemaAtivo = sistema;
    mensagens->shown.clear();
}

TEST_F(CaixaTest, UnidadeECaixasDigitadasNoItem)
{
    db->exec("delete from unidade");
    db->exec(
        "insert into unidade (descricao,unidade,relacao) values ('UN','UN',1),('DZ','UN',12),('KG','KG',1)");
    db->exec("update estoque set unidade='UN',area=0.9 where codigo='P1'");
    linha("P1", 1, 5);
    linha("P2", 1, 7);
    Dataset& d = caixa->BalcaoMaq;
    auto editar = [&](const QString& codigo, const char* campo, const QString& texto) {
        ASSERT_TRUE(d.locate({"codigo"}, {codigo}));
        d.edit();
        try {
            d.fieldByName(campo).setAsString(texto);
            d.post();
        } catch (const SilentAbort&) {
        }
        if (d.state() != Dataset::State::Browse)
            d.cancel();
    };
    struct Caso
    {
        const char* codigo;
        const char* campo;
        const char* texto;
        const char* itens;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"P1", "unidade", "XX", "P1:5:1 P2:7:1", "unidade não cadastrada na Tabela de Unidades"},
        {"P1", "unidade", "KG", "P1:5:1 P2:7:1", "Unidade Padrão do Arquivo de Estoque que é [UN]"},
        {"P1", "unidade", "dz", "P1:DZ:60:1 P2:7:1", nullptr},
        {"P1", "MetroQuadrado", "3", "P1:DZ:60:2.7 P2:7:1", nullptr},
        {"P1", "MetroQuadrado", "100", "P1:DZ:60:2.7 P2:7:1", nullptr},
        {"P2", "MetroQuadrado", "2", "P1:DZ:60:2.7 P2:7:1", "não contempla calculo de caixa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        mensagens->shown.clear();
        editar(c.codigo, c.campo, c.texto);
        EXPECT_EQ(itens("codigo,unidade,round(precovenda,2)*1e0,round(qtde,3)*1e0"), c.itens);
        if (c.mensagem) {
            EXPECT_TRUE(mensagens->saw(c.mensagem));
        }
    }
    mensagens->shown.clear();
}

// The picture beside the sale, by the machine's options and the draws over the groups; a shop
// without any picture never looks one up.
TEST_F(CaixaTest, FiguraDoItemPelasOpcoesESorteios)
{
    db->exec("delete from grupo");
    db->exec("delete from subgrupo");
    db->exec("update estoque set fotoproduto=null,LocalFotoProduto=''");
    EXPECT_FALSE(ExisteFotoProduto());
    db->exec("update estoque set LocalFotoProduto='/fotos/p1.png' where codigo='P1'");
    EXPECT_TRUE(ExisteFotoProduto());
    db->exec("update estoque set LocalFotoProduto=''");
    db->exec("insert into subgrupo (descricao,jpeg) values ('S1','')");
    EXPECT_FALSE(ExisteFotoProduto()); // an empty picture is none
    db->exec("insert into grupo (descricao,jpeg) values ('G1','AAA'),('G2','BBB')");
    EXPECT_TRUE(ExisteFotoProduto());
    db->exec("update estoque set grupo='G2',subgrupo='' where codigo='P1'");
    db->exec("update estoque set fotoproduto='FOTO' where codigo='P2'");
    struct Caso
    {
        const char* codigo;
        bool existem;
        bool foto;
        bool randomica;
        std::vector<qint64> sorteios;
        const char* imagem;
    };
    const Caso casos[] = {
        {"P2", true, true, false, {}, "FOTO"},         {"P1", true, true, false, {}, ""},
        {"P1", true, false, false, {1}, ""},           {"P1", true, false, false, {3}, "BBB"},
        {"P1", true, false, true, {22}, ""},           {"P1", true, false, true, {3, 1}, "BBB"},
        {"P1", true, false, true, {11 * 0, 0}, "AAA"}, {"P2", false, true, false, {}, ""},
        {"P1", false, false, false, {}, ""},           {"P1", false, false, true, {}, ""},
    };
    const qint64 maior = value("select max(recno) from grupo").toLongLong();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.sorteios.size()));
        size_t proximo = 0;
        const SorteioFigura sorteio = [&](qint64 n) {
            EXPECT_LT(proximo, c.sorteios.size());
            EXPECT_GE(n, 1);
            return proximo < c.sorteios.size() ? c.sorteios[proximo++] : 0;
        };
        const FiguraItemCaixa f =
            FiguraDoItemCaixa(c.codigo, "LOJA", c.existem, c.foto, c.randomica, maior, sorteio);
        EXPECT_EQ(QString::fromLatin1(f.imagem), c.imagem);
        EXPECT_EQ(proximo, c.sorteios.size());
    }
}

// A row priced at resale or promotion takes no discount where the workstation says so; other rows,
// or the option off, take it.
TEST_F(CaixaTest, DescontoEmPrecoDeRevendaOuPromocao)
{
    const QStringList locais = EstadoVariaveis().ListaConfigLocal;
    struct Caso
    {
        const char* tipoPreco;
        bool opcao, recusa;
    };
    const Caso casos[] = {{"R", true, true}, {"P", true, true}, {"", true, false}, {"R", false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipoPreco) + (c.opcao ? " on" : " off"));
        EstadoVariaveis().ListaConfigLocal = locais;
        if (c.opcao)
            EstadoVariaveis().ListaConfigLocal << "promocaodesconto";
        db->exec("delete from itbalcaoa0");
        linha("P1", 2, 5);
        Dataset& d = caixa->BalcaoMaq;
        d.last();
        d.edit();
        d.fieldByName("tipopreco").setRaw(QString::fromLatin1(c.tipoPreco));
        mensagens->shown.clear();
        for (const char* campo : {"DESCONTO", "vldesconto"}) {
            if (c.recusa) {
                EXPECT_THROW(d.fieldByName(campo).setAsString("1"), SilentAbort) << campo;
                EXPECT_TRUE(
                    mensagens->saw("não é permitido dar desconto, nesse ítem, pois o valor é de Revenda ou "
                                   "de Promoção"));
                d.edit();
                d.fieldByName("tipopreco").setRaw(QString::fromLatin1(c.tipoPreco));
            } else {
                d.fieldByName(campo).setAsString("1");
                EXPECT_EQ(mensagens->count(), 0) << campo;
            }
        }
        d.cancel();
    }
    EstadoVariaveis().ListaConfigLocal = locais;
    mensagens->shown.clear();
}

// A consumable is refused at the cash desk, except where the active system sells it there.
TEST_F(CaixaTest, ProdutoDeConsumoSoOndeOSistemaVende)
{
    produto("C1", 10, ",precovenda", ",3");
    db->exec("update estoque set tipoproduto='Consumo' where codigo='C1'");
    const QString sistema = EstadoVariaveis().SistemaAtivo;
    for (const auto& [ativo, aceita] :
         {std::pair{"Farmácia", false}, {"Pet", true}, {"Frente de Caixa", true}}) {
        SCOPED_TRACE(ativo);
        EstadoVariaveis().SistemaAtivo = QString::fromUtf8(ativo);
        db->exec("delete from itbalcaoa0");
        caixa->AbrirItens();
        mensagens->shown.clear();
        if (aceita) {
            linha("C1", 1, 3);
            EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
        } else {
            EXPECT_THROW(linha("C1", 1, 3), SilentAbort);
            EXPECT_TRUE(mensagens->saw("não é possível lançar ítem do tipo [ Consumo ] para comercializar"));
            EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
        }
    }
    EstadoVariaveis().SistemaAtivo = sistema;
    mensagens->shown.clear();
}
