#include "envio_nfe_fixture.h"

#include "core/config/settings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe/issuing/cobranca_nfe.h"
#include "fiscal/nfe/issuing/itens_nfe.h"
#include "fiscal/nfe/issuing/montar_nfe.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// The NF-e of a three-item sale built (not sent), with the item rows, registries and receivables
// each case sets.
class ItensNfeTest : public EnvioNfeTest
{
protected:
    void SetUp() override
    {
        EnvioNfeTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"detespecificoveicnovos"});
        db->exec("delete from detespecificoveicnovos");
    }
    bool montar(EmissaoNFe& e, const nfe::TZEDiIBPTax* ibpt = nullptr, bool previa = true)
    {
        UsoEmissaoNFe uso(e);
        nota = {};
        return MontarNFe(e, nota, previa, ibpt);
    }
    QString recnoItem(const QString& codigo)
    {
        return value("select recno from vendadet where codigo='" + codigo + "'");
    }
    // A payment method and one receivable of the sale paid by it.
    void receber(const QString& forma, const QString& tipo, const QString& rede, double valor,
                 const QString& documento = VendaA, const QString& tipoConta = "1")
    {
        db->exec("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values ('" + forma +
                 "','" + tipo + "','" + rede + "','01.027.058/0001-91')");
        db->exec("insert into recpag (Cliente,empresa,tipolancamento,Documento,formapagamento,valororiginal,"
                 "datavencimento,numerodocumento,tipo) values ('JOAO','LOJA','NORMAL','" +
                 documento + "','" + forma + "'," + QString::number(valor) + ",'2027-02-10','AUT" +
                 forma.left(3) + "','" + tipoConta + "')");
    }
    static std::string dois(const nfe::Decimal& d) { return d.formatar(2); }
    nfe::TNFe nota;
};

// The verdict of a peer tool on a file: empty when it passed, else its output.
QString VeredictoFerramenta(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000))
        return programa + " não terminou";
    return p.exitCode() == 0 ? QString()
                             : QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
}

// The note's XML in a file of `pasta`, for the peer tools (empty when it cannot be written).
QString ArquivoNFe(const QTemporaryDir& pasta, const QString& xml)
{
    const QString arquivo = pasta.filePath("nfe.xml");
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(xml.toUtf8()) >= 0 ? arquivo : QString();
}

// The shipped schema's verdict on a note's file: empty when it is valid.
QString VeredictoEsquemaNFe(const QString& arquivo)
{
    return VeredictoFerramenta(
        "xmllint", {"--noout", "--nonet", "--schema",
                    QDir(PastaSchemasInstalados()).filePath("nfe-PL_010_V1.30/nfe_v4.00.xsd"), arquivo});
}

} // namespace

TEST_F(ItensNfeTest, LotesPedidoVeiculoEFreteRepartidoComORestoNoUltimo)
{
    EmissaoNFe& e = carregar(VendaA, 3);
    // The lot of the first item; another product's lot of the same number is not its batch.
    db->exec("update vendadet set lote='L123' where codigo='3001'");
    db->exec(
        "insert into validade (empresa,codigo,lote,fabricacao,validade) values "
        "('LOJA','3001','L123','2026-01-10','2028-01-31'),('LOJA','3999','L123','2020-01-01','2021-01-01')");
    db->exec("update vendadet set xped='PED-77',nitemped=3 where codigo='3002'");
    db->exec(
        "insert into detespecificoveicnovos (id_vendadet,tpop,chassi,ccor,xcor,pot,cilin,pesol,pesob,nserie,"
        "tpcomb,nmotor,cmt,dist,anomod,anofab,tppint,tpveic,espveic,VIN,condveic,cmod,ccordenatran,lota,"
        "tprest) "
        "values (" +
        recnoItem("3003") +
        ",1,'9BWZZZ377VT004251','1','PRATA','100','1598',1.25,1.3,'123','16','AB1234','1.5000','2500',2026,"
        "2025,'M',6,1,'N',1,'123456','04',5,0)");
    e.Documento.FreteValor = "10,00";
    e.Documento.FreteSomenteLeitura = false;
    ASSERT_TRUE(montar(e));
    ASSERT_EQ(nota.Det.Count(), 3u);
    const nfe::TProd& lote = nota.Det[0].Prod;
    ASSERT_EQ(lote.rastro.Count(), 1u);
    EXPECT_EQ(lote.rastro[0].nLote, "L123");
    EXPECT_EQ(lote.rastro[0].qLote.formatar(3), "2.000");
    EXPECT_EQ(lote.rastro[0].dFab.ano, 2026);
    EXPECT_EQ(lote.rastro[0].dVal.mes, 1);
    EXPECT_EQ(lote.rastro[0].dVal.dia, 31);
    // The detailed description in the place of the short one, without the lot appended.
    EXPECT_EQ(lote.xProd, "Dipirona 500mg 3001");
    EXPECT_EQ(nota.Det[1].Prod.xPed, "PED-77");
    EXPECT_EQ(nota.Det[1].Prod.nItemPed, "3");
    const nfe::TveicProd& v = nota.Det[2].Prod.veicProd;
    EXPECT_EQ(v.chassi, "9BWZZZ377VT004251");
    EXPECT_EQ(nfe::tpOpVeicToStr(v.tpOp), "1");
    EXPECT_EQ(v.pesoL, "1,2500");
    EXPECT_EQ(v.anoMod, 2026);
    EXPECT_EQ(v.cCorDENATRAN, "4");
    EXPECT_EQ(nfe::condVeicToStr(v.condVeic), "1");
    EXPECT_TRUE(nota.Det[0].Prod.veicProd.chassi.empty());
    // 10,00 over three items: 3,33, 3,33 and the remaining cent on the last.
    EXPECT_EQ(dois(nota.Det[0].Prod.vFrete), "3.33");
    EXPECT_EQ(dois(nota.Det[1].Prod.vFrete), "3.33");
    EXPECT_EQ(dois(nota.Det[2].Prod.vFrete), "3.34");
    EXPECT_EQ(dois(nota.Total.ICMSTot.vFrete), "10.00");
    // The sale's total plus the typed freight.
    EXPECT_EQ(dois(nota.Total.ICMSTot.vNF), "40.00");

    // The freight edit read-only, holding the items' own freight: each item keeps its own, and
    // the note's value is its products and that freight.
    db->exec("update vendadet set valorfrete=2.5 where codigo='3001'");
    e.Documento.FreteValor = "2,50";
    e.Documento.FreteSomenteLeitura = true;
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(dois(nota.Det[0].Prod.vFrete), "2.50");
    EXPECT_TRUE(nota.Det[1].Prod.vFrete.zero());
    EXPECT_EQ(dois(nota.Total.ICMSTot.vFrete), "2.50");
    EXPECT_EQ(dois(nota.Total.ICMSTot.vNF), "32.50");
}

TEST_F(ItensNfeTest, ValorDoItemCortadoNosCentavosOuArredondadoPeloMetodo)
{
    EmissaoNFe& e = carregar(VendaA, 1);
    db->exec("update vendadet set qtde=3,PrecoVenda=3.3355,total=10.01,vldesconto=0.005");
    db->exec("update venda set descontototal=0");
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(dois(nota.Det[0].Prod.vProd), "10.00");
    EXPECT_EQ(dois(nota.Det[0].Prod.vDesc), "0.01");
    const QString metodo = Settings().text("metodoaproximacao");
    Settings().set("metodoaproximacao", "A");
    const bool montou = montar(e);
    Settings().set("metodoaproximacao", metodo);
    ASSERT_TRUE(montou);
    EXPECT_EQ(dois(nota.Det[0].Prod.vProd), "10.01");
}

TEST_F(ItensNfeTest, DetalheDeExportacaoDosRegistrosDoMovimento)
{
    EmissaoNFe& e = carregar(VendaA, 1);
    db->exec("update vendadet set natureza='7501'");
    const QString chave = "35260511222333000181550010000000411000000418";
    db->exec("insert into nfeconhecimento (empresa,numero,tipo,chvacesso,export_nre) values "
             "('LOJA','" +
             VendaA + "','NFe','" + chave + "','260012345678')");
    // A referenced note without an export registration (or with blanks only) is no export detail.
    db->exec("insert into nfeconhecimento (empresa,numero,tipo,chvacesso,export_nre) values ('LOJA','" +
             VendaA + "','NFe','35260511222333000181550010000000421000000423',''),('LOJA','" + VendaA +
             "','NFe','35260511222333000181550010000000431000000439','   ')");
    ASSERT_TRUE(montar(e));
    const nfe::TProd& p = nota.Det[0].Prod;
    ASSERT_EQ(p.detExport.Count(), 1u);
    EXPECT_EQ(p.detExport[0].nRE, "260012345678");
    EXPECT_EQ(p.detExport[0].chNFe, chave.toStdString());
    EXPECT_EQ(p.detExport[0].qExport.formatar(4), "2.0000");
    // Another CFOP gets none.
    db->exec("update vendadet set natureza='5102'");
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Det[0].Prod.detExport.Count(), 0u);
}

TEST_F(ItensNfeTest, PagamentosDuplicatasESemContas)
{
    EmissaoNFe& e = carregar(VendaA, 3);
    db->exec("delete from recpag");
    // No receivable: one payment "none".
    ASSERT_TRUE(montar(e));
    ASSERT_EQ(nota.pag.Count(), 1u);
    EXPECT_EQ(nfe::FormaPagamentoToStr(nota.pag[0].tPag), "90");
    EXPECT_EQ(nota.Ide.indPag, nfe::ipOutras);
    EXPECT_EQ(nota.Cobr.dup.Count(), 0u);

    receber("BOLETO", "BOLETO BANCÁRIO", "", 10, VendaA + "-F02");
    receber("VR", "VALE REFEIÇÃO", "", 5, VendaA + "-F03");
    receber("CREDIARIO", "CRÉDITO LOJA", "", 5, VendaA + "-F04");
    receber("ELO DEB", "DÉBITO", "ELO", 10, VendaA + "-F05");
    ASSERT_TRUE(montar(e));
    ASSERT_EQ(nota.pag.Count(), 4u);
    struct Caso
    {
        const char *tPag, *tBand;
        nfe::TtpIntegra integracao;
    };
    // In the receivables' document order.
    const Caso casos[] = {
        {"15", "", tiNaoInformado},
        {"11", "", tiNaoInformado},
        {"05", "", tiNaoInformado},
        {"04", "06", tiPagNaoIntegrado}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nfe::FormaPagamentoToStr(nota.pag[i].tPag), casos[i].tPag);
        EXPECT_EQ(nota.pag[i].tpIntegra, casos[i].integracao);
        if (casos[i].integracao != tiNaoInformado) {
            EXPECT_EQ(nfe::BandeiraCartaoToStr(nota.pag[i].tBand), casos[i].tBand);
            EXPECT_EQ(nota.pag[i].CNPJ, "01027058000191");
            EXPECT_EQ(nota.pag[i].cAut, "AUTELO");
        } else
            EXPECT_TRUE(nota.pag[i].CNPJ.empty());
    }
    // A boleto among them: the invoice and one instalment per receivable.
    EXPECT_EQ(dois(nota.Cobr.fat.vLiq), "30.00");
    EXPECT_EQ(dois(nota.Cobr.fat.vOrig), "30.00");
    ASSERT_EQ(nota.Cobr.dup.Count(), 4u);
    EXPECT_EQ(nota.Cobr.dup[0].nDup, "002");
    EXPECT_EQ(nota.Cobr.dup[3].nDup, "005");
    EXPECT_EQ(dois(nota.Cobr.dup[0].vDup), "10.00");
    EXPECT_EQ(nota.Cobr.dup[0].dVenc.mes, 2);
    EXPECT_EQ(nota.Ide.indPag, nfe::ipPrazo);
}

// A receivable's value is the exact decimal its row keeps (four places), to the cent half away
// from zero as every money value of the note: 1,005 is 1,01 and 2,675 is 2,68, in the payment
// and in the instalment.
TEST_F(ItensNfeTest, ValorDaContaEmDecimalExato)
{
    EmissaoNFe& e = carregar(VendaA, 1);
    db->exec("delete from recpag");
    receber("BOLETO", "BOLETO BANCÁRIO", "", 1.005, VendaA + "-F01");
    receber("DINHEIRO A", "DINHEIRO", "", 2.675, VendaA + "-F02");
    ASSERT_EQ(value("select concat(valororiginal) from recpag order by documento limit 1").toStdString(),
              "1.0050");
    ASSERT_TRUE(montar(e));
    ASSERT_EQ(nota.pag.Count(), 2u);
    ASSERT_EQ(nota.Cobr.dup.Count(), 2u);
    const char* esperados[] = {"1.01", "2.68"};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dois(nota.pag[i].vPag), esperados[i]);
        EXPECT_EQ(dois(nota.Cobr.dup[i].vDup), esperados[i]);
    }
}

// A receivable reads the first of its method's rows by number, and one whose method is no longer
// registered reads as a payment without a method, under its own description.
TEST_F(ItensNfeTest, PagamentoPelaPrimeiraFormaDaDescricaoEFormaAusente)
{
    EmissaoNFe& e = carregar(VendaA, 3);
    db->exec("delete from recpag");
    receber("ELO DEB", "DÉBITO", "ELO", 10, VendaA + "-1");
    db->exec("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values "
             "('ELO DEB','DINHEIRO','','')");
    db->exec(
        "insert into recpag (Cliente,empresa,tipolancamento,Documento,formapagamento,valororiginal,tipo) "
        "values ('JOAO','LOJA','NORMAL','" +
        VendaA + "-2','SUMIU',5,'1')");
    ASSERT_TRUE(montar(e));
    ASSERT_EQ(nota.pag.Count(), 2u);
    EXPECT_EQ(nfe::FormaPagamentoToStr(nota.pag[0].tPag), "04");
    EXPECT_EQ(nfe::BandeiraCartaoToStr(nota.pag[0].tBand), "06");
    EXPECT_EQ(nota.pag[0].CNPJ, "01027058000191");
    EXPECT_EQ(nota.pag[0].cAut, "AUTELO");
    EXPECT_EQ(nfe::FormaPagamentoToStr(nota.pag[1].tPag), "99");
    EXPECT_EQ(nota.pag[1].xPag, "SUMIU");
    EXPECT_TRUE(nota.pag[1].CNPJ.empty());
    EXPECT_EQ(nota.Cobr.dup.Count(), 0u);
}

// The NF-e's payment codes in its own order: a kind holding two words takes the first rule's, and
// only the kind "FIDELIDADE" itself is a loyalty payment.
TEST(CodigoPagamentoNFe, PelaOrdemDaTabelaDaNota)
{
    const struct
    {
        const char *tipo, *codigo;
        bool textoLivre;
    } casos[] = {
        {"DINHEIRO", "01", false},
        {"CRÉDITO EM LOJA (DEVOLUÇÃO)", "21", false},
        {"crédito", "03", false},
        {"CRÉDITO LOJA", "05", false},
        {"FIADO", "05", false},
        {"VALE REFEIÇÃO", "11", false},
        {"DUPLICATA MERCANTIL", "14", false},
        {"BOLETO BANCÁRIO", "15", false},
        {"TRANSFERÊNCIA BOLETO", "15", false},
        {"OUTROS BOLETO", "15", false},
        {"DEPÓSITO PIX DINÂMICO", "16", false},
        {"PIX ESTÁTICO", "20", false},
        {"TRANSFERÊNCIA", "18", false},
        {"FIDELIDADE", "19", false},
        {"PROGRAMA FIDELIDADE", "99", true},
        {"PAGAMENTO ELETRÔNICO NÃO INFORMADO", "22", false},
        {"REGIME ESPECIAL", "98", false},
        {"SEM PAGAMENTO", "90", false},
        {"PERMUTA", "99", true},
        {"", "99", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        bool textoLivre = !c.textoLivre;
        EXPECT_EQ(CodigoPagamentoNFe(QString::fromUtf8(c.tipo), &textoLivre), c.codigo);
        EXPECT_EQ(textoLivre, c.textoLivre);
    }
}

TEST_F(ItensNfeTest, NumeroDaDuplicata)
{
    const struct
    {
        const char *documento, *numero;
    } casos[] = {
        {"VN-00000001/a0-F02", "002"},
        {"VN-1-Fab", "0AB"},
        {"VN-1-F1", "001"},
        {"X12345", "012"},
        {"V", "000"},
        {"VN-1-F-2", "002"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NumeroDuplicataNFe(c.documento), c.numero) << c.documento;
}

TEST_F(ItensNfeTest, TributosAproximadosSoNasVendasEDevolucoes)
{
    EmissaoNFe& e = carregar(VendaA, 1);
    nfe::TZEDiIBPTax tabela;
    auto& linha = tabela.Registros().New();
    linha.Codigo = "30049099";
    linha.AliqNac = 10;
    linha.AliqEst = 18;
    ASSERT_TRUE(montar(e, &tabela));
    EXPECT_EQ(dois(nota.Det[0].Imposto.vTotTrib), "2.80");
    EXPECT_EQ(dois(nota.Total.ICMSTot.vTotTrib), "2.80");
    EXPECT_TRUE(QString::fromStdString(nota.InfAdic.infCpl)
                    .startsWith("Valor Aproximado dos Tributos R$ : 0,00 Federal "
                                "importação 1,00 Federal Nacional 1,80 Estadual"))
        << nota.InfAdic.infCpl;

    // The shop leaves them out of its sales.
    db->exec("insert into cfblob (nome,status) values ('nfenaotottribvenda','T')");
    ASSERT_TRUE(montar(e, &tabela));
    EXPECT_TRUE(nota.Det[0].Imposto.vTotTrib.zero());
    EXPECT_TRUE(nota.Total.ICMSTot.vTotTrib.zero());
    EXPECT_FALSE(QString::fromStdString(nota.InfAdic.infCpl).contains("Valor Aproximado"));
}

TEST_F(ItensNfeTest, MercadoriaForaDaTabelaPerguntaEServicoNao)
{
    EmissaoNFe& e = carregar(VendaA, 1);
    nfe::TZEDiIBPTax tabela;
    tabela.Registros().New().Codigo = "99999999";
    mensagens->answer("NAO");
    EXPECT_FALSE(montar(e, &tabela));
    EXPECT_TRUE(mensagens->saw("Não foi encontrado o código NCM válido para o item \"Dipirona\""));

    // A good whose NCM is of another size is asked about first, then refused for its size.
    mensagens->shown.clear();
    db->exec("update estoque set ncm='30049'");
    mensagens->answer("SIM");
    EXPECT_FALSE(montar(e, &tabela));
    ASSERT_EQ(mensagens->count(), 2);
    EXPECT_TRUE(mensagens->shown[0].text.startsWith("Não foi encontrado o código NCM válido"));
    EXPECT_TRUE(mensagens->shown[1].text.contains("tamanho do código NCM diferente do permitido(2 ou 8)"));

    // A service with an NCM of six digits: neither the question nor the size's refusal.
    mensagens->shown.clear();
    db->exec("update estoque set tipoproduto='Serviço',ncm='123456'");
    EXPECT_TRUE(montar(e, &tabela));
    EXPECT_FALSE(mensagens->saw("Não foi encontrado"));
}

TEST_F(ItensNfeTest, VolumeSemQuantidadeParaANota)
{
    EmissaoNFe& e = carregar(VendaA, 1);
    db->exec("update dadosnfa0 set TransQtde=''");
    EXPECT_FALSE(montar(e));
    EXPECT_TRUE(mensagens->saw("O campo quantidade está vazio na aba de dados da transportadora !"));
}

TEST_F(ItensNfeTest, NotaComLotesVeiculoDuplicatasECartaoValidaNoEsquemaEAssinada)
{
    EmissaoNFe& e = carregar(VendaA, 3);
    db->exec("update vendadet set lote='L123' where codigo='3001'");
    db->exec("insert into validade (empresa,codigo,lote,fabricacao,validade) values "
             "('LOJA','3001','L123','2026-01-10','2028-01-31')");
    db->exec("update vendadet set xped='PED-77',nitemped=3 where codigo='3002'");
    db->exec(
        "insert into detespecificoveicnovos (id_vendadet,tpop,chassi,ccor,xcor,pot,cilin,pesol,pesob,nserie,"
        "tpcomb,nmotor,cmt,dist,anomod,anofab,tppint,tpveic,espveic,VIN,condveic,cmod,ccordenatran,lota,"
        "tprest) "
        "values (" +
        recnoItem("3003") +
        ",1,'9BWZZZ377VT004251','1','PRATA','100','1598',1.25,1.3,'123','16','AB1234','1.5000','2500',2026,"
        "2025,'M',6,1,'N',1,'123456','04',5,0)");
    db->exec("delete from recpag");
    receber("BOLETO", "BOLETO BANCÁRIO", "", 20, VendaA + "-F01");
    receber("ELO DEB", "DÉBITO", "ELO", 10, VendaA + "-F02");
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    const QStringList enviadas = notasEnviadas();
    ASSERT_EQ(enviadas.size(), 1);
    const QString xml = "<NFe" + enviadas[0] + "</NFe>";
    for (const char* trecho :
         {"<rastro><nLote>L123</nLote><qLote>2.000</qLote>", "<xPed>PED-77</xPed><nItemPed>3",
          "<veicProd><tpOp>1</tpOp><chassi>9BWZZZ377VT004251</chassi>", "<nFat>000041</nFat>",
          "<dup><nDup>001</nDup><dVenc>2027-02-10</dVenc><vDup>20.00</vDup></dup>", "<tPag>04</tPag>",
          "<tBand>06</tBand>"})
        EXPECT_TRUE(xml.contains(trecho)) << trecho;
    QTemporaryDir trabalho;
    const QString arquivo = ArquivoNFe(trabalho, xml);
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(VeredictoEsquemaNFe(arquivo), "");
    EXPECT_EQ(
        VeredictoFerramenta("xmlsec1", {"--verify", "--enabled-reference-uris", "same-doc", "--id-attr:Id",
                                        "infNFe", "--trusted-pem", certs().ca, arquivo}),
        "");
}

TEST_F(ItensNfeTest, ItemSemCfopUsaODoMovimentoPerguntadoUmaVez)
{
    EmissaoNFe& e = carregar(VendaA, 3);
    db->exec("update vendadet set natureza='' where codigo<>'3002'");
    mensagens->answer("SIM");
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Det[0].Prod.CFOP, "5102");
    EXPECT_EQ(nota.Det[2].Prod.CFOP, "5102");
    int perguntas = 0;
    for (const auto& m : mensagens->shown)
        perguntas += m.text.contains("foi encontrado um ítem sem CFOP preenchido!");
    EXPECT_EQ(perguntas, 1);

    mensagens->answer("NAO");
    EXPECT_FALSE(montar(e));
    EXPECT_TRUE(mensagens->saw(", informe CFOP do ítem (Dipirona). Operação abortada!"));

    // With the CFOP demanded on every item, nothing is asked: the NF-e's own words, in red.
    db->exec("insert into cfblob (nome,status) values ('cfopobrigatorionositens','T')");
    mensagens->shown.clear();
    EXPECT_FALSE(montar(e));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text,
              NomeUsuario + ", informe CFOP do ítem (Dipirona) ou configure a opção (Obrigatório preenchimento "
                            "do CFOP dos itens nas movimentações pertinentes). Operação abortada!");
    EXPECT_EQ(mensagens->last().colour, Vermelho);
}

// An item the note cannot carry stops the build with the NF-e's words, in red: a discount both on
// the header and on an item, and an item without its tax situation.
TEST_F(ItensNfeTest, ParadasDoItemEmVermelho)
{
    EmissaoNFe& e = carregar(VendaA, 2);
    struct Caso
    {
        const char *cabecalho, *item, *desfazer, *texto;
    };
    const Caso casos[] = {
        {"update venda set descontototal=1", "update vendadet set vldesconto=1 where codigo='3001'",
         "update venda set descontototal=0",
         ", quando houver desconto ele deve ser informado no item ou no total da nota nao pode ser lançado nas 2 "
         "situações. Operação abortada!"},
        {"update venda set descontototal=0", "update vendadet set sittrib='' where codigo='3001'",
         "update vendadet set sittrib='000' where codigo='3001'",
         ", Verifique o item de código interno [3001] ele está sem o código tributário! Operação abortada!"},
        {"update venda set descontototal=0", "update estoque set ncm='30049' where codigo='3001'",
         "update estoque set ncm='30049099' where codigo='3001'",
         ", Verifique o item de código interno [3001] ele está com o tamanho do código NCM diferente do "
         "permitido(2 ou 8) ou em branco, Vá no cadastro de estoque localize o produto e na aba fiscal "
         "preencha ou corrija o NCM! em caso de ítem de Nota Fiscal Eletrônica NT 2010/001 Pág. 4 / 9 "
         "serviço ou ítem que não tenha produto (Ex. transferência de crédito, crédito do ativo "
         "imobilizado, etc.), informar o código 00 (zeros) (v2.0). Operação abortada!"},
        {"update configgeral set cstpis=''", "update vendadet set piscst='' where codigo='3001'",
         "update configgeral set cstpis='49'",
         ", defina código CST padrão para PIS e COFINS nas configurações gerais do sistema aba Nota Fiscal "
         "Eletrônica."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        db->exec(c.cabecalho);
        db->exec(c.item);
        mensagens->shown.clear();
        EXPECT_FALSE(montar(e));
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().text, NomeUsuario + c.texto);
        EXPECT_EQ(mensagens->last().colour, Vermelho);
        db->exec(c.desfazer);
    }
}

// A note in a contingency form needs the reason and start of the contingency: without a reason
// the build stops with the NF-e's words, in red; with one the note carries both.
TEST_F(ItensNfeTest, ContingenciaSemMotivoParaEmVermelho)
{
    EmissaoNFe& e = carregar(VendaA, 1);
    emFsda(e);
    e.Documento.Partes.MotivoContingencia = "  ";
    mensagens->shown.clear();
    EXPECT_FALSE(montar(e));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, NomeUsuario +
                                          ", para contingência é necessário preencher o motivo, data e "
                                          "hora que entrou em contingência. Operação abortada!");
    EXPECT_EQ(mensagens->last().title, "Atenção");
    EXPECT_EQ(mensagens->last().colour, Vermelho);

    e.Documento.Partes.MotivoContingencia = "Problemas técnicos com a Sefaz";
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Ide.xJust, "Problemas técnicos com a Sefaz");
    EXPECT_GT(nota.Ide.dhCont.ano, 0);
}

TEST_F(ItensNfeTest, RetencoesEPartilhaInterestadualDoCabecalho)
{
    EmissaoNFe& e = carregar(VendaA, 1);
    db->exec(
        "update venda set servpis=1.5,servcofins=0,servinss=3,servbaseinss=30,vfcpufdest=0.2,vicmsufdest=1.1,"
        "vicmsufremet=0");
    e.Documento.Partes.UfDestinatario = "RJ";
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(dois(nota.Total.retTrib.vRetPIS), "1.50");
    EXPECT_TRUE(nota.Total.retTrib.vRetCOFINS.zero());
    EXPECT_EQ(dois(nota.Total.retTrib.vRetPrev), "3.00");
    EXPECT_EQ(dois(nota.Total.retTrib.vBCRetPrev), "30.00");
    EXPECT_EQ(dois(nota.Total.ICMSTot.vICMSUFDest), "1.10");
    EXPECT_EQ(dois(nota.Total.ICMSTot.vFCPUFDest), "0.20");
    // Inside the state, or to a taxpayer, the shares stay out.
    e.Documento.Partes.UfDestinatario = e.Documento.Partes.UfEmitente;
    ASSERT_TRUE(montar(e));
    EXPECT_TRUE(nota.Total.ICMSTot.vICMSUFDest.zero());
    e.Documento.Partes.UfDestinatario = "RJ";
    e.ConsumidorFinal = false;
    ASSERT_TRUE(montar(e));
    EXPECT_TRUE(nota.Total.ICMSTot.vICMSUFDest.zero());
}

TEST_F(ItensNfeTest, NotasQueLevamTributosAproximados)
{
    const struct
    {
        const char* numero;
        const char* opcao; // an option switched on, or none
        bool leva;
    } casos[] = {
        {"VN-00000001/a0", "", true},
        {"VN-00000001/a0", "nfenaotottribvenda", false},
        {"DF-00000001/a0", "", true},
        {"DF-00000001/a0", "nfenaotottribdevolucaofornec", false},
        {"DF-00000001/a0", "nfenaotottribvenda", true},
        {"CP-00000001/a0", "", false},
        {"SI-00000001/a0", "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + " " + c.opcao);
        db->exec("delete from cfblob");
        if (*c.opcao)
            db->exec(QString("insert into cfblob (nome,status) values ('%1','T')").arg(c.opcao));
        EXPECT_EQ(TributosAproximadosNFe(c.numero), c.leva);
    }
}

// An item with an ISS rate is a service: its ISSQN comes from its own row, each code falling back
// to the product's service code, the item's code or the issuer's city (São Paulo), and it carries
// no ICMS even when the product has no service code. An item without the rate keeps its ICMS.
TEST_F(ItensNfeTest, ServicoLevaOIssqnDaPropriaLinhaESemIcms)
{
    EmissaoNFe& e = carregar(VendaA, 3);
    db->exec("update estoque set codigoservico=if(codigo in ('3002','3003'),'14.01','')");
    db->exec("update vendadet set iss=5,vissqn=0.5,cmunfg=3304557,clistserv='07.02',vdeducao=1,voutro=0.4,"
             "vdescincond=0.3,vdesccond=0.2,vissret=0.1,indiss=3,cservico='0702-OBRA',cmun=3304557,"
             "cpais=1058,nprocesso='PROC-9',indincentivo=1 where codigo='3001'");
    db->exec("update vendadet set iss=2,vissqn=0.2,cmunfg=null,clistserv='',vdeducao=0,voutro=0,"
             "vdescincond=0,vdesccond=0,vissret=0,indiss=null,cservico='',cmun=null,cpais=null,"
             "nprocesso='',indincentivo=null where codigo='3002'");
    db->exec("update vendadet set iss=0 where codigo='3003'");
    ASSERT_TRUE(montar(e));
    ASSERT_EQ(nota.Det.Count(), 3u);
    const struct
    {
        const char* caso;
        std::string vBC, vAliq, vISSQN;
        int cMunFG;
        std::string cListServ, vDeducao, vOutro, vDescIncond, vDescCond, vISSRet;
        std::string indISS;
        std::string cServico;
        int cMun, cPais;
        std::string nProcesso;
        QString indIncentivo;
    } casos[] = {
        {"tudo digitado no item", "10.00", "5.00", "0.50", 3304557, "07.02", "1.00", "0.40", "0.30", "0.20",
         "0.10", "3", "0702-OBRA", 3304557, 1058, "PROC-9", "1"},
        {"em branco", "10.00", "2.00", "0.20", 3550308, "14.01", "0.00", "0.00", "0.00", "0.00", "0.00", "2",
         "3002", 3550308, 0, "", "2"},
    };
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(c.caso);
        const nfe::TImposto& imp = nota.Det[i].Imposto;
        const nfe::TISSQN& q = imp.ISSQN;
        EXPECT_EQ(dois(q.vBC), c.vBC);
        EXPECT_EQ(dois(q.vAliq), c.vAliq);
        EXPECT_EQ(dois(q.vISSQN), c.vISSQN);
        EXPECT_EQ(q.cMunFG, c.cMunFG);
        EXPECT_EQ(q.cListServ, c.cListServ);
        EXPECT_EQ(dois(q.vDeducao), c.vDeducao);
        EXPECT_EQ(dois(q.vOutro), c.vOutro);
        EXPECT_EQ(dois(q.vDescIncond), c.vDescIncond);
        EXPECT_EQ(dois(q.vDescCond), c.vDescCond);
        EXPECT_EQ(dois(q.vISSRet), c.vISSRet);
        EXPECT_EQ(nfe::indISSToStr(q.indISS), c.indISS);
        EXPECT_EQ(q.cServico, c.cServico);
        EXPECT_EQ(q.cMun, c.cMun);
        EXPECT_EQ(q.cPais, c.cPais);
        EXPECT_EQ(q.nProcesso, c.nProcesso);
        EXPECT_EQ(indIncentivoToStr(q.indIncentivo), c.indIncentivo);
        EXPECT_TRUE(imp.ICMS.vBC.zero());
        EXPECT_TRUE(imp.ICMS.vICMS.zero());
    }
    // Its product registered as a service, but sold without ISS: goods on an NF-e, its ICMS and no
    // service.
    const nfe::TImposto& mercadoria = nota.Det[2].Imposto;
    EXPECT_EQ(dois(mercadoria.ICMS.vICMS), "1.80");
    EXPECT_TRUE(mercadoria.ISSQN.cListServ.empty());
    EXPECT_TRUE(mercadoria.ISSQN.vBC.zero());
}

// A note with a service item and a goods item, sent: the service's group and the services' totals
// (the withheld income tax's base of a product subject to it) are what the shipped schema accepts.
TEST_F(ItensNfeTest, NotaComServicoEnviadaValidaNoEsquema)
{
    EmissaoNFe& e = carregar(VendaA, 2);
    db->exec("update estoque set codigoservico='14.01',irrf=1.5 where codigo='3001'");
    db->exec("update vendadet set iss=5,vissqn=0.5,vdeducao=1,vissret=0.1,indiss=1 where codigo='3001'");
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    const QStringList enviadas = notasEnviadas();
    ASSERT_EQ(enviadas.size(), 1);
    const QString xml = "<NFe" + enviadas[0] + "</NFe>";
    for (const char* trecho :
         {"<ISSQN><vBC>10.00</vBC><vAliq>5.0000</vAliq><vISSQN>0.50</vISSQN>"
          "<cMunFG>3550308</cMunFG><cListServ>14.01</cListServ><vDeducao>1.00</vDeducao>",
          "<indISS>1</indISS><cServico>3001</cServico>", "<vBCIRRF>10.00</vBCIRRF>"})
        EXPECT_TRUE(xml.contains(trecho)) << trecho << "\n" << xml.toStdString();
    EXPECT_EQ(xml.count("<ICMS>"), 1);
    QTemporaryDir trabalho;
    const QString arquivo = ArquivoNFe(trabalho, xml);
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(VeredictoEsquemaNFe(arquivo), "");
}

// The item taxes a model-55 note carries beyond the consumer note's groups, on a sale to a final
// consumer in another state (Rio de Janeiro) by a shop computing the retained ICMS: a CST 60 item's
// retained ST is its ST less its own ICMS as computed (154,00 of base, 27,72 − 12,00), whatever
// the document computation left on the row; a CST 10 item says how its ST base was determined;
// each item carries its row's share of the interstate ICMS, the poverty fund's base being its ICMS
// base. Inside the state, or to a taxpayer, no share goes on the items.
TEST_F(ItensNfeTest, ImpostosDoItemDaNotaModelo55)
{
    EmissaoNFe& e = carregar(VendaA, 3);
    db->exec("update empresa set CalcularIcmsRetido='T'");
    db->exec("update vendadet set sittrib='060',icms=12,IcmsSubstituicao=18,mva=0.4,vlipi=10,PrecoVenda=50,"
             "total=100 where codigo='3001'");
    db->exec("update vendadet set sittrib='010',IcmsSubstituicao=18,mva=0.4,modbcst=4 where codigo='3002'");
    db->exec("update vendadet set vbcufdest=10,pfcpufdest=2,picmsufdest=18,picmsinter=12,picmsinterPart=100,"
             "vfcpufdest=0.2,vicmsufdest=0.6,vicmsufremet=0 where codigo='3003'");
    db->exec("update venda set vfcpufdest=0.2,vicmsufdest=0.6,vicmsufremet=0");
    e.Documento.Partes.UfDestinatario = "RJ";
    ASSERT_TRUE(montar(e));
    ASSERT_EQ(nota.Det.Count(), 3u);
    const nfe::TICMS& cst60 = nota.Det[0].Imposto.ICMS;
    EXPECT_EQ(dois(cst60.vBCSTRet), "154.00");
    EXPECT_EQ(dois(cst60.vICMSSTRet), "15.72");
    EXPECT_EQ(nota.Det[1].Imposto.ICMS.modBCST, nfe::mbstMargemValorAgregado);
    // The item's margin of 0,4 is the note's 40 %.
    EXPECT_EQ(dois(nota.Det[1].Imposto.ICMS.pMVAST), "40.00");
    EXPECT_EQ(nota.Det[2].Imposto.ICMS.modBCST, nfe::mbstPrecoTabelado);
    const nfe::TICMSUFDest& u = nota.Det[2].Imposto.ICMSUFDest;
    EXPECT_EQ(dois(u.vBCUFDest), "10.00");
    EXPECT_EQ(dois(u.vBCFCPUFDest), "10.00");
    EXPECT_EQ(dois(u.pFCPUFDest), "2.00");
    EXPECT_EQ(dois(u.pICMSUFDest), "18.00");
    EXPECT_EQ(dois(u.pICMSInter), "12.00");
    EXPECT_EQ(dois(u.pICMSInterPart), "100.00");
    EXPECT_EQ(dois(u.vFCPUFDest), "0.20");
    EXPECT_EQ(dois(u.vICMSUFDest), "0.60");
    EXPECT_TRUE(u.vICMSUFRemet.zero());
    EXPECT_TRUE(nota.Det[0].Imposto.ICMSUFDest.pICMSInterPart.zero());

    const struct
    {
        const char* caso;
        const char* uf;
        bool consumidorFinal;
    } semPartilha[] = {{"dentro do estado", "SP", true}, {"a um contribuinte", "RJ", false}};
    for (const auto& c : semPartilha) {
        SCOPED_TRACE(c.caso);
        e.Documento.Partes.UfDestinatario = c.uf;
        e.ConsumidorFinal = c.consumidorFinal;
        ASSERT_TRUE(montar(e));
        EXPECT_TRUE(nota.Det[2].Imposto.ICMSUFDest.pICMSInterPart.zero());
        EXPECT_TRUE(nota.Det[2].Imposto.ICMSUFDest.vICMSUFDest.zero());
    }
}

// The same note sent, with the issuer's registration as substitute in the recipient's state and
// the first item a fuel whose ST charged before is passed on (the repass group): its groups are
// what the shipped schema accepts.
TEST_F(ItensNfeTest, NotaComPartilhaRetidoEModalidadeDaStValidaNoEsquema)
{
    EmissaoNFe& e = carregar(VendaA, 3);
    db->exec("update empresa set CalcularIcmsRetido='T'");
    db->exec("update vendadet set sittrib='060',icms=12,IcmsSubstituicao=18,mva=0.4,vlipi=10 where codigo='3001'");
    db->exec("update vendadet set sittrib='010',IcmsSubstituicao=18,mva=0.4,modbcst=4 where codigo='3002'");
    db->exec("update vendadet set vbcufdest=10,pfcpufdest=2,picmsufdest=18,picmsinter=12,picmsinterPart=100,"
             "vfcpufdest=0.2,vicmsufdest=0.6 where codigo='3003'");
    db->exec("update venda set vfcpufdest=0.2,vicmsufdest=0.6,vicmsufremet=0");
    db->exec("insert into estado (codigo,descricao) select 'RJ','RJ' from dual where not exists(select 1 "
             "from estado where codigo='RJ')");
    db->exec("update estado set iest='771234560' where codigo='RJ'");
    // The first item a fuel: its ST charged before is passed on.
    tabelas({"pisanp"});
    db->exec("delete from pisanp");
    db->exec("insert into pisanp (codigo,descricao) values ('320102001','GASOLINA C COMUM')");
    db->exec("update estoque set codigoanp='320102001' where codigo='3001'");
    db->exec("update vendadet set natureza='5656' where codigo='3001'");
    e.Documento.Partes.UfDestinatario = "RJ";
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    const QStringList enviadas = notasEnviadas();
    ASSERT_EQ(enviadas.size(), 1);
    const QString xml = "<NFe" + enviadas[0] + "</NFe>";
    for (const char* trecho :
         {"<modBCST>4</modBCST>", "<vICMSUFDest>0.60</vICMSUFDest>", "<vBCSTRet>", "<IEST>771234560</IEST>",
          "<ICMSST><orig>0</orig><CST>60</CST>", "<vBCSTDest>", "<vICMSSTDest>"})
        EXPECT_TRUE(xml.contains(trecho)) << trecho << "\n" << xml.toStdString();
    EXPECT_EQ(xml.count("<ICMSUFDest>"), 1);
    QTemporaryDir trabalho;
    const QString arquivo = ArquivoNFe(trabalho, xml);
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(VeredictoEsquemaNFe(arquivo), "");
}

// A return to the supplier ("DF") carries the IPI returned: the percentage from the amount or the
// amount from the percentage, whichever the row lacks, kept on the row by the build itself (a
// preview too); an item with neither carries no returned IPI, and the note's total sums them.
TEST_F(ItensNfeTest, IpiDevolvidoNaDevolucaoAoFornecedor)
{
    const QString devolucao = QStringLiteral("DF-00000001/a0");
    EmissaoNFe& e = carregar(devolucao, 3);
    db->exec("update vendadet set vipidevol=1.5,pdevol=0 where codigo='3001'");
    db->exec("update vendadet set vipidevol=0,pdevol=50 where codigo='3002'");
    db->exec("update vendadet set vipidevol=0,pdevol=0 where codigo='3003'");
    e.Documento.Cfop = "5202";
    db->exec("update vendadet set natureza='5202'");
    ASSERT_TRUE(montar(e));
    ASSERT_EQ(nota.Det.Count(), 3u);
    const struct
    {
        const char* codigo;
        const char *pDevol, *vIPIDevol;
    } casos[] = {{"3001", "15.00", "1.50"}, {"3002", "50.00", "5.00"}, {"3003", "0.00", "0.00"}};
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(dois(nota.Det[i].pDevol), c.pDevol);
        EXPECT_EQ(dois(nota.Det[i].vIPIDevol), c.vIPIDevol);
        EXPECT_EQ(value(QString("select concat(format(pdevol,2),'/',format(vipidevol,2)) from vendadet where "
                                "codigo='%1'")
                            .arg(c.codigo)),
                  QString(c.pDevol) + "/" + c.vIPIDevol);
    }
    EXPECT_EQ(dois(nota.Total.ICMSTot.vIPIDevol), "6.50");
}

// A code of the other regime than the company's CRT stops the note with the NF-e's own wording, in
// red and without the company's name.
TEST_F(ItensNfeTest, CrtQueNaoServeAoCodigoDoItemComOTextoDaNfe)
{
    EmissaoNFe& e = carregar(VendaA, 2);
    const struct
    {
        const char *crt, *sittrib, *texto;
    } casos[] = {
        {"3", "0102",
         ", o código CRT deve ser 1 para empresa for do regime simples Nacional. Vá na aba configuração / "
         "certificado e mude para 1!"},
        {"1", "000",
         ", o código CRT deve ser 3 para empresa do Regime Normal. Vá na aba configuração/Certificado e mude "
         "para 3!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sittrib);
        e.Documento.Partes.Crt = c.crt;
        db->exec(QString("update vendadet set sittrib='%1'").arg(c.sittrib));
        mensagens->shown.clear();
        EXPECT_FALSE(montar(e));
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().text, NomeUsuario + c.texto);
        EXPECT_EQ(mensagens->last().colour, Vermelho);
    }
}

// The ICMS figures typed on an item replace the computed ones only above 0: a 0 left on the row
// keeps the item's own ICMS. A Simples Nacional item of CSOSN 202 carries the figures the document
// tax computation left on its row (here typed, so kept), its 0 too, whatever its own computation gave.
TEST_F(ItensNfeTest, ValoresDoItemAcimaDeZeroEOsDoCsosn202)
{
    EmissaoNFe& e = carregar(VendaA, 3);
    db->exec("update vendadet set sittrib='000',icms=18,IcmsSubstituicao=0,mva=0,total=100,PrecoVenda=50,"
             "ValorBCIcms=null,ValorIcms=null,ValorBCIcmsST=null,ValorIcmsST=null");
    db->exec("update vendadet set ValorBCIcms=0,ValorIcms=0 where codigo='3001'");
    db->exec("update vendadet set ValorIcms=5 where codigo='3002'");
    ASSERT_TRUE(montar(e));
    ASSERT_EQ(nota.Det.Count(), 3u);
    const struct
    {
        const char *vBC, *vICMS;
    } normal[] = {{"100.00", "18.00"}, {"100.00", "5.00"}, {"100.00", "18.00"}};
    for (std::size_t i = 0; i < std::size(normal); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dois(nota.Det[i].Imposto.ICMS.vBC), normal[i].vBC);
        EXPECT_EQ(dois(nota.Det[i].Imposto.ICMS.vICMS), normal[i].vICMS);
    }
    // Unless the user typed the item's figures: then its ICMS value stays as typed, its 0 too (the
    // build above left the computed figures on the rows the user had not typed).
    db->exec("update vendadet set useraltbasereg='S',ValorIcms=0 where codigo='3001'");
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(dois(nota.Det[0].Imposto.ICMS.vBC), "100.00");
    EXPECT_EQ(dois(nota.Det[0].Imposto.ICMS.vICMS), "0.00");
    db->exec("update vendadet set useraltbasereg='' where codigo='3001'");

    e.Documento.Partes.Crt = "1";
    db->exec("update vendadet set sittrib='0102',ValorBCIcms=null,ValorIcms=null");
    // Typed by hand: the document tax computation leaves them on the row.
    db->exec("update vendadet set sittrib='0202',icms=18,IcmsSubstituicao=18,mva=0.4,ValorBCIcms=0,"
             "ValorIcms=0,ValorBCIcmsST=112,ValorIcmsST=5.76,useraltbasereg='S' where codigo='3003'");
    ASSERT_TRUE(montar(e));
    const nfe::TICMS& c = nota.Det[2].Imposto.ICMS;
    EXPECT_TRUE(c.vBC.zero());
    EXPECT_TRUE(c.vICMS.zero());
    EXPECT_EQ(dois(c.vBCST), "112.00");
    EXPECT_EQ(dois(c.vICMSST), "5.76");
}

// The ICMS of a purchase's item: from a Brazilian supplier on the item's total less its base
// reduction; from a foreign supplier the tax sits inside its own base, which holds the IPI, the
// import tax, PIS and COFINS: 139,25 grossed up at 18 % is 169,82, and its ICMS 30,57. An ICMS
// value the user typed on the row (`useraltbasereg` "S") stays as typed, its 0 too.
TEST_F(ItensNfeTest, IcmsDoItemDaCompraNacionalEImportada)
{
    const QString compra = QStringLiteral("CP-00000001/a0");
    EmissaoNFe& e = carregar(compra, 1);
    e.Documento.Cfop = "1102";
    const struct
    {
        const char *caso, *pais, *cfop, *linha, *vBC, *vICMS;
    } casos[] = {
        {"nacional com redução da base", "BRASIL", "1102", "icms=18,ReducaoBase=33.33", "66.67", "12.00"},
        {"nacional com o ICMS digitado", "BRASIL", "1102", "icms=12,ValorIcms=7.5,useraltbasereg='S'",
         "100.00", "7.50"},
        {"nacional com o ICMS digitado em zero", "BRASIL", "1102", "icms=12,ValorIcms=0,useraltbasereg='S'",
         "100.00", "0.00"},
        {"importada", "ESTADOS UNIDOS", "3102",
         "icms=18,vlipi=10,ipi=10,valorimportacao=20,pisvpis=1.65,cofvcofins=7.6", "169.82", "30.57"},
        {"importada com o ICMS digitado em zero", "ESTADOS UNIDOS", "3102",
         "icms=18,vlipi=10,ipi=10,valorimportacao=20,pisvpis=1.65,cofvcofins=7.6,ValorIcms=0,"
         "useraltbasereg='S'",
         "169.82", "0.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db->exec(QString("update vendadet set sittrib='000',total=100,PrecoVenda=50,natureza='%1',ReducaoBase=0,"
                         "vlipi=0,ipi=0,valorimportacao=0,pisvpis=0,cofvcofins=0,useraltbasereg='',"
                         "ValorBCIcms=null,ValorIcms=null,ValorBCIcmsST=null,ValorIcmsST=null,%2")
                     .arg(c.cfop, c.linha));
        e.Documento.Cfop = c.cfop;
        e.Documento.Partes.PaisDestinatario = c.pais;
        ASSERT_TRUE(montar(e));
        ASSERT_EQ(nota.Det.Count(), 1u);
        const nfe::TICMS& icms = nota.Det[0].Imposto.ICMS;
        EXPECT_EQ(dois(icms.vBC), c.vBC);
        EXPECT_EQ(dois(icms.vICMS), c.vICMS);
    }
}

// A purchase from abroad grosses its ICMS up by 100 less the rate, and so does the company's
// alternative import computation for foreign goods sold abroad: a rate of 100 % divides by zero and
// one above it gives a negative base. The send stops before it numbers, signs or sends anything,
// naming the item, and no figure is written on the rows nor on the movement. A rate just below 100
// still grosses up.
TEST_F(ItensNfeTest, ImportacaoComAliquotaDeCemPorCentoOuMaisRecusadaAntesDoEnvio)
{
    const QString compra = QStringLiteral("CP-00000001/a0");
    const struct
    {
        const char *caso, *icms;
        const QString& numero;
        const char* cfop;
        bool alternativa;
    } casos[] = {
        {"compra, alíquota de 100%", "100", compra, "3102", false},
        {"compra, alíquota acima de 100%", "120", compra, "3102", false},
        {"venda ao exterior, cálculo alternativo, alíquota de 100%", "100", VendaA, "7102", true},
        {"venda ao exterior, cálculo alternativo, alíquota acima de 100%", "150", VendaA, "7102", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db->exec("delete from vendadet");
        db->exec("delete from venda");
        db->exec("delete from recpag");
        EmissaoNFe& e = carregar(c.numero, 1);
        db->exec(QString("update vendadet set sittrib='000',total=100,PrecoVenda=50,natureza='%1',tipo='2',"
                         "icms=%2,vlipi=10,ipi=10,valorimportacao=20,pisvpis=1.65,cofvcofins=7.6,"
                         "ValorBCIcms=null,ValorIcms=null,ValorBCIcmsST=null,ValorIcmsST=null")
                     .arg(c.cfop, c.icms));
        db->exec("update venda set ValorBCIcms=77,ValorIcms=7");
        db->exec(
            QString("update empresa set nfecalcimportacaoalternativo='%1'").arg(c.alternativa ? "T" : "F"));
        e.Documento.Cfop = c.cfop;
        e.Documento.Importacao = "30,00";
        e.Documento.Partes.PaisDestinatario = "ESTADOS UNIDOS";
        mensagens->shown.clear();
        const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
        EXPECT_EQ(r.Desfecho, DesfechoEnvioNFe::Parado);
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(
            mensagens->last().text,
            NomeUsuario +
                ", Verifique o item de código interno [3001] ele está com a alíquota de ICMS de 100% ou "
                "mais, o ICMS da importação não pode ser calculado, corrija a alíquota! Operação abortada!");
        EXPECT_EQ(mensagens->last().colour, Vermelho);
        EXPECT_EQ(contadorNFe(), "40");
        EXPECT_EQ(count("select count(*) from danfe"), 0);
        EXPECT_FALSE(raizesRecebidas().contains("enviNFe"));
        EXPECT_EQ(value("select concat(ifnull(nf,''),'|',ValorBCIcms,'|',ValorIcms) from venda"),
                  "|77.0000|7.0000");
        EXPECT_EQ(value("select concat(ifnull(ValorBCIcms,'-'),ifnull(ValorIcms,'-')) from vendadet"), "--");
    }

    // Just below 100 % the gross-up stands: (100 + 10 + 30 + 1,65 + 7,6) / 0,5 * 100.
    db->exec("update vendadet set icms=99.5");
    mensagens->shown.clear();
    ASSERT_TRUE(montar(*emissao));
    EXPECT_EQ(dois(nota.Det[0].Imposto.ICMS.vBC), "29850.00");
    EXPECT_EQ(mensagens->count(), 0);
}

// The issuer's registration as tax substitute in the recipient's state goes in the emitter of an
// interstate note only, as its digits; a state without one, or the issuer's own, gives none.
TEST_F(ItensNfeTest, InscricaoDeSubstitutoDoEstadoDeDestino)
{
    EmissaoNFe& e = carregar(VendaA, 2);
    for (const char* uf : {"RJ", "SP", "MG"})
        db->exec(QString("insert into estado (codigo,descricao) select '%1','%1' from dual where not "
                         "exists(select 1 from estado where codigo='%1')")
                     .arg(uf));
    db->exec("update estado set iest=null");
    db->exec("update estado set iest='77.123.456-0' where codigo in ('RJ','SP')");
    const struct
    {
        const char *uf, *iest;
    } casos[] = {{"RJ", "771234560"}, {"SP", ""}, {"MG", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        e.Documento.Partes.UfDestinatario = c.uf;
        ASSERT_TRUE(montar(e));
        EXPECT_EQ(nota.Emit.IEST, c.iest);
    }
}

// A fuel of Regime Normal with its ST charged before (CST 60) passes it on: the repass group, its
// destination's figures those of the retained ST; the same code on a good that is no fuel keeps
// the ordinary group.
TEST_F(ItensNfeTest, CombustivelComStCobradaAntesRepassa)
{
    EmissaoNFe& e = carregar(VendaA, 2);
    tabelas({"pisanp"});
    db->exec("delete from pisanp");
    db->exec("insert into pisanp (codigo,descricao) values ('320102001','GASOLINA C COMUM')");
    db->exec("update estoque set codigoanp='320102001' where codigo='3001'");
    db->exec("update empresa set CalcularIcmsRetido='T'");
    db->exec("update vendadet set sittrib='060',icms=12,IcmsSubstituicao=18,mva=0.4,vlipi=10,PrecoVenda=50,"
             "total=100");
    db->exec("update vendadet set natureza='5656' where codigo='3001'");
    ASSERT_TRUE(montar(e));
    ASSERT_EQ(nota.Det.Count(), 2u);
    const nfe::TICMS& combustivel = nota.Det[0].Imposto.ICMS;
    EXPECT_EQ(combustivel.CST, cstRep60);
    EXPECT_EQ(dois(combustivel.vBCSTDest), "154.00");
    EXPECT_EQ(dois(combustivel.vICMSSTDest), "15.72");
    EXPECT_EQ(nota.Det[1].Imposto.ICMS.CST, cst60);
    EXPECT_TRUE(nota.Det[1].Imposto.ICMS.vBCSTDest.zero());
}

// A Simples Nacional company's goods carry the ST the document tax computation leaves on their rows
// (not one of their own), gated by the document's ST totals, and the note's ST totals are those
// items' sums. With ST: a CSOSN 201 item whose row held an old figure takes the new one (its ST
// base reduced before the margin, with its IPI), a 202 item takes its row's four figures, a 500
// item gets no ST of its own (nor a retained one), a 900 item its own ICMS and the row's ST.
// Without ST totals (no code with substitution), no item carries an ST base.
TEST_F(ItensNfeTest, StDosItensDoSimplesVemDaComputacaoDoDocumento)
{
    EmissaoNFe& e = carregar(VendaA, 4);
    e.Documento.Partes.Crt = "1";
    db->exec("update empresa set empresasimplesnacional='T',CalcularIcmsRetido='F'");
    const struct Item
    {
        const char *sittrib, *icms, *st, *reducaoSt, *ipi, *bcStLinha, *stLinha;
        const char *vBC, *vICMS, *vBCST, *vICMSST, *vBCSTRet;
    } comSt[] = {
        {"0201", "18", "18", "10", "2", "112", "5.76", "0.00", "0.00", "15.40", "2.77", "15.40"},
        {"0202", "18", "18", "0", "0", "null", "null", "0.00", "0.00", "14.00", "2.52", "14.00"},
        {"0500", "0", "18", "0", "0", "null", "null", "0.00", "0.00", "0.00", "0.00", "0.00"},
        {"0900", "18", "18", "0", "0", "null", "null", "10.00", "1.80", "14.00", "2.52", "14.00"},
    },
      semSt[] = {
          {"0500", "0", "18", "0", "0", "null", "null", "0.00", "0.00", "0.00", "0.00", "0.00"},
          {"0102", "18", "18", "0", "0", "null", "null", "0.00", "0.00", "0.00", "0.00", "0.00"},
          {"0101", "18", "18", "0", "0", "null", "null", "0.00", "0.00", "0.00", "0.00", "0.00"},
          {"0500", "0", "18", "10", "2", "null", "null", "0.00", "0.00", "0.00", "0.00", "0.00"},
      };
    const struct
    {
        const char* caso;
        const Item* itens;
        const char *vBCST, *vST;
    } casos[] = {{"sem ST no documento", semSt, "0.00", "0.00"}, {"com ST no documento", comSt, "43.40", "7.81"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (int i = 0; i < 4; ++i) {
            const Item& it = c.itens[i];
            db->exec(QString("update vendadet set sittrib='%1',icms=%2,IcmsSubstituicao=%3,mva=0.4,"
                             "reducaoicmssubstituicao=%4,vlipi=%5,ValorBCIcms=null,ValorIcms=null,"
                             "ValorBCIcmsST=%6,ValorIcmsST=%7 where codigo='%8'")
                         .arg(it.sittrib, it.icms, it.st, it.reducaoSt, it.ipi, it.bcStLinha, it.stLinha)
                         .arg(3001 + i));
        }
        ASSERT_TRUE(montar(e));
        ASSERT_EQ(nota.Det.Count(), 4u);
        double somaBcSt = 0, somaSt = 0;
        for (int i = 0; i < 4; ++i) {
            const Item& it = c.itens[i];
            SCOPED_TRACE(it.sittrib);
            const nfe::TICMS& icms = nota.Det[std::size_t(i)].Imposto.ICMS;
            EXPECT_EQ(dois(icms.vBC), it.vBC);
            EXPECT_EQ(dois(icms.vICMS), it.vICMS);
            EXPECT_EQ(dois(icms.vBCST), it.vBCST);
            EXPECT_EQ(dois(icms.vICMSST), it.vICMSST);
            EXPECT_EQ(dois(icms.vBCSTRet), it.vBCSTRet);
            EXPECT_EQ(dois(icms.pICMSST), "18.00");
            somaBcSt += QString::fromStdString(dois(icms.vBCST)).toDouble();
            somaSt += QString::fromStdString(dois(icms.vICMSST)).toDouble();
        }
        EXPECT_EQ(dois(nota.Det[0].Imposto.ICMS.pRedBCST), c.itens == comSt ? "10.00" : "0.00");
        EXPECT_EQ(dois(nota.Total.ICMSTot.vBCST), c.vBCST);
        EXPECT_EQ(dois(nota.Total.ICMSTot.vST), c.vST);
        EXPECT_EQ(QString::number(somaBcSt, 'f', 2).toStdString(), c.vBCST);
        EXPECT_EQ(QString::number(somaSt, 'f', 2).toStdString(), c.vST);
    }
    // The rows hold what the note carries.
    EXPECT_EQ(value("select concat(format(ValorBCIcmsST,2),'/',format(ValorIcmsST,2)) from vendadet where "
                    "codigo='3001'"),
              "15.40/2.77");
    // Two items whose ST has a fraction of a cent (2,583 each): the note's ST is the sum of the
    // cents its items carry, not the document's unrounded sum (7,936).
    db->exec("update vendadet set total=10.25 where codigo in ('3002','3004')");
    ASSERT_TRUE(montar(e));
    const auto st = [this](std::size_t i) { return dois(nota.Det[i].Imposto.ICMS.vICMSST); };
    EXPECT_EQ(st(1), "2.58");
    EXPECT_EQ(st(3), "2.58");
    EXPECT_EQ(dois(nota.Total.ICMSTot.vST), "7.93");
    EXPECT_EQ(dois(nota.Total.ICMSTot.vBCST), "44.10");
    db->exec("update vendadet set total=10 where codigo in ('3002','3004')");

    // The note with ST sent: its Simples groups are what the shipped schema accepts. The CSOSN 500
    // row holds no figures beside rows that do: the send asks whether to go on.
    mensagens->answer("SIM");
    const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
    ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
    const QStringList enviadas = notasEnviadas();
    ASSERT_EQ(enviadas.size(), 1);
    const QString xml = "<NFe" + enviadas[0] + "</NFe>";
    for (const char* trecho : {"<ICMSSN201>", "<vBCST>15.40</vBCST>", "<vICMSST>2.77</vICMSST>", "<ICMSSN202>",
                               "<ICMSSN500>", "<ICMSSN900>", "<vBCST>43.40</vBCST><vST>7.81</vST>"})
        EXPECT_TRUE(xml.contains(trecho)) << trecho << "\n" << xml.toStdString();
    EXPECT_FALSE(xml.contains("<vBCSTRet>")) << xml.toStdString();
    QTemporaryDir trabalho;
    const QString arquivo = ArquivoNFe(trabalho, xml);
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(VeredictoEsquemaNFe(arquivo), "");
}
