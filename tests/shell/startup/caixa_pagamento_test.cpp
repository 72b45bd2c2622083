#include "payment/lancamento_fixture.h"

#include "checkout/ui/tela_caixa.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfe/model/nfe.h"
#include "payment/ui/desconto_item.h"
#include "payment/ui/farmacia_popular.h"
#include "payment/ui/tela_pagamento.h"
#include "shell/startup/inicio.h"
#include "till/ui/consumidor_telas.h"
#include "till/ui/utilitario_caixa.h"

#include "core/config/settings.h"
#include "core/services/janelas_registradas.h"
#include "core/session/variaveis_estado.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The cash desk with the windows the program registers: F5 pays and posts the sale and the
// screen is free again; F10 and the programme button open their windows.
class CaixaPagamentoTest : public LancamentoTest
{
protected:
    void SetUp() override
    {
        LancamentoTest::SetUp();
        if (IsSkipped())
            return;
        RegistrarJanelasDoPrograma();
        db->exec("delete from itbalcaoa0");
        db->exec("delete from cfbalcaoa0");
        db->exec("insert into cfbalcaoa0 (cliente) values ('CONSUMIDOR')");
        db->exec("delete from configgrla0");
        // The machine's default customer, registered: the sale starts with it.
        db->exec("insert into configgrla0 (CaixaPapel,CaixaCliente) values ('','CONSUMIDOR')");
        db->exec("insert into cliente (fantasia,nome) values ('CONSUMIDOR','Consumidor')");
        db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','ANA',0)");
        EmpresaPadrao = "LOJA";
        entrada.reset();
        caixa.reset();
        tela = new TBalcao;
        tela->caixa().venda.empresa = "LOJA";
        tela->show();
        QTest::keyClicks(tela->DEntrada, "P1*2");
        QTest::keyClick(tela->DEntrada, Qt::Key_Return);
    }
    void TearDown() override
    {
        if (tela) {
            mensagens->answer("SIM");
            tela->close();
            delete tela.data();
        }
        LancamentoTest::TearDown();
    }
    QPointer<TBalcao> tela;
};

TEST_F(CaixaPagamentoTest, F5PagaLancaELiberaOCaixa)
{
    dialogos.whenOpened<TCxPagamento>([](TCxPagamento& p) {
        EXPECT_EQ(p.ValorTotal->text(), "Total R$ 10,00");
        QTest::keyClick(&p, Qt::Key_F2);
    });
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    EXPECT_EQ(value("select concat(total*1e0,'|',tipo) from venda"), "10|1");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(tela->PnProduto->text(), "  Caixa Livre");
    EXPECT_EQ(tela->TotalDisplay->text(), "0,00");
}

TEST_F(CaixaPagamentoTest, SairDoPagamentoMantemAVenda)
{
    dialogos.whenOpened<TCxPagamento>([](TCxPagamento& p) { QTest::keyClick(&p, Qt::Key_Escape); });
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
    EXPECT_EQ(tela->TotalDisplay->text(), "10,00");
}

TEST_F(CaixaPagamentoTest, F10EBotaoDaFarmaciaAbremSuasJanelas)
{
    dialogos.whenOpened<TCxDesconto>([](TCxDesconto& d) { QTest::keyClick(d.DescontoP, Qt::Key_Escape); });
    QTest::keyClick(tela, Qt::Key_F10);
    dialogos.whenOpened<TformFarmacia>([](TformFarmacia& f) { f.reject(); });
    tela->botao("BtFarmaPopular")->click();
    EXPECT_EQ(dialogos.windowsRun, QStringList({"TCxDesconto", "TformFarmacia"}));
}

// A medicine under tax substitution sold at the cash desk: the posted row carries the rates of a
// sale to the customer's state, the sale's taxes hold its ICMS-ST, and the NFC-e built from the
// sale carries the substitution group.
TEST_F(CaixaPagamentoTest, MedicamentoComSubstituicaoChegaANfce)
{
    tabelas({"danfe", "natureza", "sysint", "sysmsg", "systip", "fornec", "dadosnfa0", "configgeral",
             "nfeconhecimento", "pais", "transpor"});
    for (const char* t :
         {"configfiscal", "danfe", "natureza", "estado", "cfblob", "configgeral", "dadosnfa0"})
        db->exec(QString("delete from ") + t);
    db->exec("insert into configgeral (cstpis,cstcofins) values ('49','49')");
    db->exec("insert into estado (descricao,codigo,icmsvenda,IcmsSubstituicao,MargemLucroPresumida) values "
             "('BAHIA','BA',18,17,30)");
    db->exec("delete from cliente where fantasia='CONSUMIDOR'");
    db->exec("insert into cliente (fantasia,nome,estado,cpf,uf) values "
             "('CONSUMIDOR','Consumidor','BAHIA','111.444.777-35','BA')");
    db->exec("update empresa set cnpj='11.222.333/0001-81',RazaoSocial='Farmácia Ação',InscricaoEstadual="
             "'12.345.678',serienotafiscal='2',CodigoCnae='4771701',SpedContadorCpf='529.982.247-25' where "
             "descricao='LOJA'");
    db->exec("insert into natureza (codigo,descricao) values ('5405','Venda de mercadoria com ST')");
    db->exec("update estoque set CobrarIcms='T',icms=18,CobrarIcmsSubstituicao='T',reducaoicmssubstituicao=0,"
             "mva=0.4,tributaria='010',ncm='30049099' where codigo='P1'");
    // The row typed in the set-up was taken before the product's tax code: typed again.
    db->exec("delete from itbalcaoa0");
    QTest::keyClicks(tela->DEntrada, "P1*2");
    QTest::keyClick(tela->DEntrada, Qt::Key_Return);
    dialogos.whenOpened<TCxPagamento>([](TCxPagamento& p) { QTest::keyClick(&p, Qt::Key_F2); });
    QTest::keyClick(tela, Qt::Key_F5);
    ASSERT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    EXPECT_EQ(value("select concat_ws(':',sittrib,icmssubstituicao*1e0,mva*1e0,valorbcicmsst*1e0,"
                    "valoricmsst*1e0) from vendadet"),
              "010:17:0.4:14:2.38");

    // The note's number and nature, as the issuing gives them before it builds the note.
    const QString numero = value("select numero from venda");
    db->exec("update venda set nf='000042',cNF='1234',modelo='65',natureza='5405'");
    db->exec("update vendadet set unidade='UN',codigofornecedor=''");
    DocumentoNFCe doc;
    ASSERT_EQ(MostrarDocumentoNFCe(doc, "LOJA", numero, "CONSUMIDOR", "codigo", {}, "Vendas"),
              CargaNFCe::Carregada);
    nfe::TNFe nota;
    ASSERT_TRUE(MontarNFCe(doc, nota, false))
        << (mensagens->count() ? mensagens->last().text.toStdString() : "");
    ASSERT_EQ(nota.Det.Count(), 1u);
    const nfe::TICMS& icms = nota.Det[0].Imposto.ICMS;
    EXPECT_EQ(icms.CST, cst10);
    EXPECT_EQ(icms.pICMSST, nfe::Decimal("17"));
    EXPECT_EQ(icms.vBCST, nfe::Decimal("14"));
    EXPECT_EQ(icms.vICMSST, nfe::Decimal("2.38"));
    mensagens->shown.clear();
}

// The consumer's CPF asked before the payment: the name confirmed at the prompt is the posted
// sale's customer (the CF-e and the NFC-e name the consumer from the sale), with the CPF typed;
// leaving the prompt keeps the sale's own customer and hands no CPF over.
struct CasoCpfConsumidor
{
    const char* nome;
    const char* cpf;     // typed at the prompt; empty: left with Esc
    const char* cliente; // typed over the name the prompt opens with; empty: kept
    const char* vendaCliente;
    const char* cpfNota;
};

class CpfConsumidorCaixaTest : public CaixaPagamentoTest,
                               public ::testing::WithParamInterface<CasoCpfConsumidor>
{
};

TEST_P(CpfConsumidorCaixaTest, CpfENomeDoConsumidorChegamAVenda)
{
    const CasoCpfConsumidor& c = GetParam();
    opcaoRede("notafiscalpaulista");
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "emitircfesatfinalvenda";
    const struct Restaurar
    {
        QStringList lista;
        ~Restaurar() { EstadoVariaveis().ListaConfigLocal = lista; }
    } restaurar{antigas};
    const auto pedidos = std::make_shared<QList<PedidoDocumento>>();
    RegistrarAbridorDocumento("TFormSatCFe.EnviarVendaSat",
                              [pedidos](const PedidoDocumento& p) { *pedidos << p; });
    ASSERT_EQ(tela->caixa().venda.cliente, "CONSUMIDOR");
    mensagens->answer("SIM");
    QString aberto;
    dialogos.whenOpened<TCaixaGeralNotaPaulista>([&](TCaixaGeralNotaPaulista& d) {
        aberto = d.DbNome->text();
        if (!*c.cpf) {
            d.BtSairCpf->click();
            return;
        }
        QTest::keyClicks(d.DbCpf, c.cpf);
        QTest::keyClick(d.DbCpf, Qt::Key_Return);
        if (*c.cliente) {
            d.DbNome->selectAll();
            QTest::keyClicks(d.DbNome, c.cliente);
        }
        QTest::keyClick(d.DbNome, Qt::Key_Return);
    });
    dialogos.whenOpened<TCxPagamento>([](TCxPagamento& p) { QTest::keyClick(&p, Qt::Key_F2); });
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_EQ(aberto, "CONSUMIDOR") << "the prompt opens with the sale's customer";
    ASSERT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    ASSERT_EQ(pedidos->size(), 1);
    EXPECT_EQ(value("select cliente from venda where numero='" + pedidos->at(0).registro + "'"),
              c.vendaCliente);
    EXPECT_EQ(pedidos->at(0).cpf, c.cpfNota);
    EXPECT_EQ(tela->caixa().venda.cliente, "CONSUMIDOR") << "the next sale is the default customer's";
}

INSTANTIATE_TEST_SUITE_P(
    Caixa, CpfConsumidorCaixaTest,
    ::testing::Values(CasoCpfConsumidor{"NomeDigitado", "529.982.247-25", "MARIA DA SILVA", "MARIA DA SILVA",
                                        "52998224725"},
                      CasoCpfConsumidor{"NomeDoClienteMantido", "111.444.777-35", "", "CONSUMIDOR",
                                        "11144477735"},
                      CasoCpfConsumidor{"SaidaSemConfirmar", "", "", "CONSUMIDOR", ""}),
    [](const ::testing::TestParamInfo<CasoCpfConsumidor>& i) { return std::string(i.param.nome); });

// The consumer asked from the cash desk's utilities (F11) while a sale goes on. The CPF prompt
// asks for this sale: the name confirmed there is the posted sale's customer, so the note names the
// consumer beside the CPF typed. The NFC-e of a posted document asked from there asks for that
// document: the sale in hand keeps its customer and gets no CPF.
struct CasoConsumidorUtilitario
{
    const char* nome;
    bool documentoAnterior; // the NFC-e prompt of a posted document; else the CPF prompt
    const char* cliente;    // typed over the name the prompt opens with; empty: kept
    const char* vendaCliente;
    const char* cpfNota;
};

class ConsumidorUtilitarioCaixaTest : public CaixaPagamentoTest,
                                      public ::testing::WithParamInterface<CasoConsumidorUtilitario>
{
};

TEST_P(ConsumidorUtilitarioCaixaTest, NotaDaVendaLevaOConsumidorDela)
{
    const CasoConsumidorUtilitario& c = GetParam();
    const QStringList locais = EstadoVariaveis().ListaConfigLocal;
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    EstadoVariaveis().ListaConfigLocal << "emitircfesatfinalvenda";
    EstadoVariaveis().ListaDireitos << "notaeletronicaacesso";
    const struct Restaurar
    {
        QStringList locais, direitos;
        ~Restaurar()
        {
            EstadoVariaveis().ListaConfigLocal = locais;
            EstadoVariaveis().ListaDireitos = direitos;
        }
    } restaurar{locais, direitos};
    const auto pedidos = std::make_shared<QList<PedidoDocumento>>();
    RegistrarAbridorDocumento("TFormSatCFe.EnviarVendaSat",
                              [pedidos](const PedidoDocumento& p) { *pedidos << p; });
    db->exec("insert into venda (empresa,numero,cliente,modelo,natureza) values "
             "('LOJA','VN-00000007/a0','JOSE','65','5929')");
    Settings().set("CaixaCfopNfcecab", QString("5929"));
    ASSERT_EQ(tela->caixa().venda.cliente, "CONSUMIDOR");

    QString aberto;
    dialogos.whenOpened<TCaixaGeralNotaPaulista>([&](TCaixaGeralNotaPaulista& d) {
        aberto = d.DbNome->text();
        QTest::keyClicks(d.DbCpf, "529.982.247-25");
        QTest::keyClick(d.DbCpf, Qt::Key_Return);
        if (*c.cliente) {
            d.DbNome->selectAll();
            QTest::keyClicks(d.DbNome, c.cliente);
        }
        QTest::keyClick(d.DbNome, Qt::Key_Return);
    });
    dialogos.whenOpened<TCaixaGeralUtilitario>([&](TCaixaGeralUtilitario& menu) {
        if (c.documentoAnterior) {
            dialogos.whenOpened<TCxNotaFiscal>([&](TCxNotaFiscal& w) {
                w.DefinirNumero("VN-00000007/a0");
                ASSERT_TRUE(w.CkSolicitarCpf->isChecked());
                // The prompt answered, the issue itself is declined.
                mensagens->answer("NAO");
                QTest::keyClick(w.NumVenda, Qt::Key_Return);
                w.ImSaida->click();
            });
            QTest::mouseClick(menu.Botao("BtNfe"), Qt::LeftButton);
        } else {
            QTest::mouseClick(menu.Botao("BtCpfEcf"), Qt::LeftButton);
        }
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    QTest::keyClick(tela, Qt::Key_F11);
    EXPECT_EQ(aberto, c.documentoAnterior ? "JOSE" : "CONSUMIDOR");
    EXPECT_EQ(tela->caixa().venda.cliente, c.vendaCliente);

    dialogos.whenOpened<TCxPagamento>([](TCxPagamento& p) { QTest::keyClick(&p, Qt::Key_F2); });
    QTest::keyClick(tela, Qt::Key_F5);
    ASSERT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    ASSERT_EQ(pedidos->size(), 1);
    const QString numero = pedidos->at(0).registro;
    const QString postado = value("select cliente from venda where numero='" + numero + "'");
    EXPECT_EQ(postado, c.vendaCliente);
    EXPECT_EQ(pedidos->at(0).cpf, c.cpfNota);
    // The recipient the sale's NFC-e takes from the posted customer and the CPF handed over.
    ContextoNFCe nota;
    CpfConsumidorNFCe(nota, "venda", "LOJA", numero, {postado, pedidos->at(0).cpf},
                      {EstadoVariaveis().SistemaAtivo});
    EXPECT_EQ(nota.CpfDestinatario, c.cpfNota);
    if (*c.cpfNota) {
        EXPECT_EQ(nota.NomeDestinatario, c.vendaCliente);
    }
    EXPECT_EQ(value("select ifnull(cliente,'') from venda where numero='VN-00000007/a0'"), "JOSE");
}

INSTANTIATE_TEST_SUITE_P(
    Caixa, ConsumidorUtilitarioCaixaTest,
    ::testing::Values(
        CasoConsumidorUtilitario{"CpfComNomeDigitado", false, "MARIA DA SILVA", "MARIA DA SILVA", "52998224725"},
        CasoConsumidorUtilitario{"CpfComNomeDaVenda", false, "", "CONSUMIDOR", "52998224725"},
        CasoConsumidorUtilitario{"NotaDeDocumentoAnterior", true, "JOAO PEREIRA", "CONSUMIDOR", ""}),
    [](const ::testing::TestParamInfo<CasoConsumidorUtilitario>& i) { return std::string(i.param.nome); });
