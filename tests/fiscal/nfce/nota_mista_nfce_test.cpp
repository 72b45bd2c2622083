// A sale mixing goods and a service, referring to an earlier NF-e, built, closed, written, signed
// with the test company's certificate, checked by xmllint against the shipped schema and by xmlsec1,
// and compared with its golden text.
#include "montar_nfce_fixture.h"

#include "core/documents/impostos_movimento.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfce/issuing/impostos_item_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "fiscal/nfe/support/totais_como_itens.h"
#include "fiscal/nfe/xml/nfe_xml_reader.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

// xmllint's verdict on a note against the layout's schema; its words in `erros`.
bool ValidaNoXmllint(const QString& xml, QString* erros)
{
    QTemporaryDir pasta;
    QFile f(pasta.filePath("nota.xml"));
    f.open(QIODevice::WriteOnly);
    f.write(xml.toUtf8());
    f.close();
    return Executar("xmllint",
                    {"--noout", "--nonet", "--schema",
                     QDir(PastaSchemasInstalados()).filePath("nfe-PL_009_V4/nfe_v4.00.xsd"), f.fileName()},
                    erros) == 0;
}

QString LerGolden(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class NotaMistaNfceTest : public MontarNfceTest
{
protected:
    // The note is written as on a machine in the shop's zone, whatever this machine's is.
    void TearDown() override
    {
        VersaoSistema = versao;
        if (mudouFuso) {
            if (tinhaFuso)
                setenv("TZ", fuso.c_str(), 1);
            else
                unsetenv("TZ");
            tzset();
        }
        MontarNfceTest::TearDown();
    }
    std::string fuso;
    bool tinhaFuso = false, mudouFuso = false;
    QString versao = VersaoSistema;
    void SetUp() override
    {
        MontarNfceTest::SetUp();
        if (IsSkipped())
            return;
        tinhaFuso = std::getenv("TZ") != nullptr;
        fuso = tinhaFuso ? std::getenv("TZ") : "";
        setenv("TZ", "<-03>3", 1);
        tzset();
        mudouFuso = true;
        tabelasVazias({"recpag", "formapag"});
        db->exec(
            "update empresa set fantasia='Farmacia Acao',Endereco='Rua Chile',Numero='10',Bairro='Centro',"
            "Cidade='Salvador',Cep='40020-000',Telefone='7133334444'");
        db->exec("insert into estoque (empresa,codigo,ncm,tipoproduto,codigoservico,codigocnae) values "
                 "('LOJA','S1','00','Serviço','14.01','4520001')");
        // Goods: 2 x 5,00 less 1,00 of discount, 18% of ICMS; PIS and COFINS by rate.
        item("P1", "7891234567895",
             "icms=18,natureza='5102',piscst='01',tipodecalculopis='PERCENTUAL',pisvbc=9,pisppis=1.65,"
             "pisvpis=0.15,cofcst='01',tipodecalculocofins='PERCENTUAL',cofvbc=9,cofpcofins=7.6,cofvcofins=0."
             "68");
        // A service of 20,00 with 5% of ISS.
        db->exec(
            "insert into vendadet (empresa,numero,codigo,descricao,detalhada,qtde,unidade,PrecoVenda,total,"
            "vldesconto,vlacrescimo,sittrib,tipo,iss,natureza,piscst,cofcst) values ('LOJA','VN1','S1',"
            "'Aplicacao de injetavel','Aplicacao de "
            "injetavel',1,'UN',20,20,0,0,'000','',5,'5933','07','07')");
        db->exec("update venda set total=29,ValorBCIcms=9,ValorIcms=1.62,ValorBCIcmsST=0,ValorIcmsST=0");
        db->exec("insert into dadosnfa0 (TransQtde) values ('1')");
        db->exec("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values "
                 "('DINHEIRO','DINHEIRO','','')");
        db->exec(
            "insert into recpag (Cliente,empresa,tipolancamento,Documento,formapagamento,valororiginal,"
            "datapagamento,numerodocumento) values ('JOAO','LOJA','NORMAL','VN1','DINHEIRO',29,now(),'')");
        ReferenciaNFCe ref;
        ref.Tipo = "NF-e";
        ref.Chave = "29261211222333000181550010000000421000012343";
        IncluirReferenciaNFCe("LOJA", "VN1", ref);
    }
    // VN1 loaded at a fixed moment in Salvador, built with the form's choices and closed.
    bool montarEConcluir(nfe::TNFe& nota, const FormularioMontagemNFCe& form = {},
                         const std::function<void(DocumentoNFCe&)>& ajuste = {})
    {
        doc = {};
        EXPECT_EQ(MostrarDocumentoNFCe(doc, "LOJA", "VN1", "JOAO", "codigo", {}, "Vendas"),
                  CargaNFCe::Carregada);
        doc.DataHoraEmissao = "15/12/2026 10:20:30";
        doc.DataSaida.clear();
        doc.Partes.CodigoCidadeEmitente = 2927408;
        doc.Partes.CidadeEmitente = "Salvador";
        doc.Partes.UfEmitente = "BA";
        doc.Partes.CodigoCidadeDestinatario = 2927408;
        doc.Partes.CidadeDestinatario = "Salvador";
        doc.Partes.UfDestinatario = "BA";
        if (ajuste)
            ajuste(doc);
        VersaoSistema = "1.0.0.0";
        SomasItensNFCe somas;
        if (!MontarNFCe(doc, form, nota, true, somas))
            return false;
        FormularioFechamentoNFCe fechamento;
        fechamento.Observacao = "Volte sempre";
        if (!ConcluirNFCe(doc, somas, fechamento, nota))
            return false;
        // What the send sets before it writes the note.
        nota.Ide.tpAmb = taHomologacao;
        nota.Ide.tpEmis = doc.Partes.FormaEmissaoNFCe == 8 ? teOffLine : teNormal;
        return true;
    }
    // The note signed with the test company's certificate, as the authority checks it: xmllint
    // against the shipped schema and xmlsec1 on the signature.
    void conferirAssinada(nfe::TNFeXmlWriter& escritor)
    {
        TDFeSSL ssl;
        ConfigurarCertificadoCliente(ssl);
        const QString assinada = ssl.AssinarDocumento(escritor.documento(), "NFe", "infNFe");
        QString erros;
        EXPECT_TRUE(ValidaNoXmllint(assinada, &erros)) << erros.toStdString() << assinada.toStdString();
        EXPECT_EQ(VerificarComXmlsec1(assinada, "infNFe", &erros), 0) << erros.toStdString();
    }
};

} // namespace

TEST_F(NotaMistaNfceTest, MercadoriaServicoEReferencia)
{
    nfe::TNFe nota;
    ASSERT_TRUE(montarEConcluir(nota));
    ASSERT_EQ(nota.Det.Count(), 2u);
    EXPECT_EQ(nota.Det[0].Imposto.ICMS.vICMS, nfe::Decimal("1.62"));
    EXPECT_EQ(nota.Det[1].Imposto.ISSQN.vISSQN, nfe::Decimal("1"));
    EXPECT_EQ(nota.Total.ISSQNtot.vServ, nfe::Decimal("20"));
    EXPECT_EQ(nota.Total.ICMSTot.vNF, nfe::Decimal("29"));
    EXPECT_EQ(nota.Total.ICMSTot.vPIS, nfe::Decimal("0.15"));
    ASSERT_EQ(nota.Ide.NFref.Count(), 1u);

    nfe::TNFeXmlWriter escritor(nota);
    escritor.GerarXml();
    const std::string xml = escritor.SaveToString();
    const QString golden = QString(ZEFRA_NFCE_TEST_DIR) + "/golden/venda_mista_nfce.xml";
    if (qEnvironmentVariableIsSet("NFCE_ATUALIZAR_GOLDEN")) {
        QFile f(golden);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QByteArray::fromStdString(xml + "\n"));
    }
    EXPECT_EQ(LerGolden(golden).toStdString(), xml + "\n");
    conferirAssinada(escritor);
}

TEST_F(NotaMistaNfceTest, GruposOpcionaisNoEsquema)
{
    // Every kind of reference, an offline note with its reason, an order number, a lot, a Simples
    // Nacional shop with ST and a freight share: each written as the schema wants it.
    ReferenciaNFCe papel;
    papel.Tipo = "Nota Fiscal";
    papel.NumeroNF = "000000123";
    papel.UF = "BA";
    papel.MesEmissao = "12/26";
    papel.Cnpj = "11.222.333/0001-81";
    ASSERT_TRUE(IncluirReferenciaNFCe("LOJA", "VN1", papel));
    ReferenciaNFCe produtor;
    produtor.Serie = "2";
    produtor.NumeroNF = "88";
    produtor.Modelo = "04 - NF de Produtor";
    produtor.UF = "BA";
    produtor.MesEmissao = "2612";
    produtor.Cnpj = "529.982.247-25";
    ASSERT_TRUE(IncluirReferenciaProdutorNFCe("LOJA", "VN1", produtor, true));
    ASSERT_TRUE(IncluirCupomNFCe("LOJA", "VN1", "2D", "001", "654321"));
    ReferenciaNFCe cte;
    cte.Tipo = "CT-e";
    cte.Chave = "29261211222333000181570010000000071000000077";
    ASSERT_TRUE(IncluirReferenciaNFCe("LOJA", "VN1", cte));
    db->exec("insert into configfiscal (id_empresa,crt,nfceformaemissao,nfcemotivocontingencia,"
             "nfcedatahoracontingencia) values (" +
             QString::number(idLoja) + ",'1','8','Sem comunicação com a SEFAZ','2026-12-15 09:30:00')");
    db->exec("update vendadet set sittrib='0500',icmssubstituicao=18,mva=0.4,lote='L77' where codigo='P1'");
    db->exec("update vendadet set sittrib='0102' where codigo='S1'");
    db->exec("update venda set placa='PED-991'");
    db->exec("insert into validade (empresa,codigo,lote,validade) values ('LOJA','P1','L77','2027-05-31')");
    FormularioMontagemNFCe form;
    form.NumeroPedido = true;

    nfe::TNFe nota;
    ASSERT_TRUE(montarEConcluir(nota, form, [](DocumentoNFCe& d) {
        d.FreteValor = "2,00";
        d.FreteSomenteLeitura = false;
    }));
    EXPECT_EQ(nota.Ide.NFref.Count(), 5u);
    EXPECT_FALSE(nota.Ide.xJust.empty());
    EXPECT_EQ(nota.Det[0].Imposto.ICMS.CSOSN, csosn500);
    EXPECT_EQ(nota.Det[0].Prod.vFrete, nfe::Decimal("1"));
    nfe::TNFeXmlWriter escritor(nota);
    escritor.GerarXml();
    const QString xml = QString::fromStdString(escritor.SaveToString());
    for (const char* grupo : {"<refNF>", "<refNFP>", "<refECF>", "<refCTe>", "<xJust>", "<dhCont>", "<xPed>",
                              "<ICMSSN500>", "<tpEmis>9</tpEmis>"})
        EXPECT_TRUE(xml.contains(grupo)) << grupo;
    conferirAssinada(escritor);
}

// A Simples Nacional shop that computes the retained ICMS, selling goods of CSOSN 900 with ICMS of
// their own (typed on the item, its ST figures left blank) and no substitution: nothing is
// retained, so the item's group carries no ST figures (a negative one, the item's own ICMS taken
// off a substitution it has not, is refused by the schema and the note could not be sent).
TEST_F(NotaMistaNfceTest, RetidoSemSubstituicaoNoSimples)
{
    db->exec("insert into configfiscal (id_empresa,crt) values (" + QString::number(idLoja) + ",'1')");
    db->exec("update empresa set calcularicmsretido='T'");
    db->exec("update vendadet set sittrib='0900',useraltbasereg='S',ValorBCIcms=9,ValorIcms=1.62,"
             "ValorBCIcmsST=null,ValorIcmsST=null where codigo='P1'");
    db->exec("update vendadet set sittrib='0102' where codigo='S1'");
    nfe::TNFe nota;
    ASSERT_TRUE(montarEConcluir(nota));
    const nfe::TICMS& icms = nota.Det[0].Imposto.ICMS;
    EXPECT_EQ(icms.CSOSN, csosn900);
    EXPECT_EQ(icms.vICMS, nfe::Decimal("1.62"));
    EXPECT_TRUE(icms.vICMSST.zero()) << icms.vICMSST.formatar(2);
    nfe::TNFeXmlWriter escritor(nota);
    escritor.GerarXml();
    const QString xml = QString::fromStdString(escritor.SaveToString());
    EXPECT_TRUE(xml.contains("<ICMSSN900>")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("<vICMSST>")) << xml.toStdString();
    conferirAssinada(escritor);
}

// A column the build's list leaves out, asked by a note's own addition once the first item is
// built: the items are built again from every column, from what they were before the first, and
// the note is the one the listed columns give, with each item's own value of that column.
TEST_F(NotaMistaNfceTest, ColunaForaDaListaLeTodasAsColunas)
{
    db->exec("update vendadet set extra1=concat('Extra ',codigo)");
    // The goods' approximate taxes, which the items add to the sums the closing writes.
    QFile f(PastaSistema + "/TabelaIBPTaxBA15.1.B.csv");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
            "vigenciafim;chave;versao;fonte\n"
            "30049099;;0;Medicamentos;13,45;20,00;18,00;0,00;01/01/2026;31/12/2026;ABC;26.1.A;IBPT\n");
    f.close();
    nfe::TZEDiIBPTax tabela;
    ASSERT_TRUE(AbrirTabelaIbptNFCe("BA", tabela));
    int chamadas = 0;
    // With the items the document's tax computation takes gathered too.
    std::vector<ItemImposto> itensEsperados, itensLidos;
    const auto comAdicao = [&](bool foraDaLista) {
        FormularioMontagemNFCe form;
        form.Ibpt = &tabela;
        form.SemPerguntaIbpt = true;
        form.ItensImposto = foraDaLista ? &itensLidos : &itensEsperados;
        form.ItemAdicional = [&chamadas, foraDaLista](const ColunasItemNFCe& item, const ProdutoImpostoNFCe&,
                                                      nfe::TDetCollectionItem& det, SomasItensNFCe&) {
            const bool fora = foraDaLista && ++chamadas > 1;
            det.infAdProd = (fora ? item.texto("extra1") : "Extra " + item.texto("codigo")).toStdString();
            return true;
        };
        return form;
    };
    const auto escrita = [](nfe::TNFe& nota) {
        nfe::TNFeXmlWriter escritor(nota);
        escritor.GerarXml();
        return escritor.SaveToString();
    };
    nfe::TNFe esperada;
    ASSERT_TRUE(montarEConcluir(esperada, comAdicao(false)));
    EXPECT_EQ(ReleiturasItensNFCe(), releiturasAntes);
    nfe::TNFe nota;
    ASSERT_TRUE(montarEConcluir(nota, comAdicao(true)));
    EXPECT_EQ(chamadas, 4) << "the second item asked, then both built again";
    releiturasEsperadas = 1;
    EXPECT_EQ(ReleiturasItensNFCe() - releiturasAntes, 1);
    ASSERT_EQ(nota.Det.Count(), 2u);
    EXPECT_EQ(nota.Det[0].infAdProd, "Extra P1");
    EXPECT_EQ(nota.Det[1].infAdProd, "Extra S1");
    EXPECT_NE(nota.InfAdic.infCpl.find("Valor Aproximado dos Tributos"), std::string::npos);
    EXPECT_EQ(escrita(nota), escrita(esperada));
    const auto resumo = [](const std::vector<ItemImposto>& itens) {
        QStringList r;
        for (const ItemImposto& i : itens)
            r << i.recno + ' ' + i.codigo + ' ' + i.sitTrib + ' ' + QString::number(i.total) + ' ' +
                     QString::number(i.icms) + ' ' + QString::number(i.pis) + ' ' + i.tipoProduto;
        return r;
    };
    EXPECT_EQ(itensEsperados.size(), 2u);
    EXPECT_EQ(resumo(itensLidos), resumo(itensEsperados));
}

namespace {

// The written note read back, as the authority reads it: each total against the sum of its items'
// figures as written (two places each).
void ConferirTotaisEscritos(const std::string& xml)
{
    nfe::TNFe lida;
    nfe::TNFeXmlReader leitor(lida);
    leitor.Arquivo = xml;
    ASSERT_TRUE(leitor.LerXml());
    ConferirTotaisComoItensEscritos(lida);
}

} // namespace

// Three goods of 11,25 at 18 % of ICMS (2,025 each, cut to 2,02 by the shop's method of
// approximation), their freights and surcharges shared: every total of the note is the sum of its
// items as written, so none differs by a cent from its items, and the note still stands against
// the schema.
TEST_F(NotaMistaNfceTest, TotaisSaoASomaDosItensComoEscritos)
{
    struct Caso
    {
        const char* nome;
        const char* mudancas; // to the header and the company ("" none)
        const char* freteDigitado;
        const char* vBC;
        const char* vICMS;
        const char* vFrete;
        const char* fretes; // each item's freight as written
        double totalVenda;  // the header's total
        const char* vNF;
        const char* outros = "0.00 0.00 0.00";    // each item's other expenses as written
        const char* descontos = "0.00 0.00 0.00"; // each item's discount as written
    };
    const Caso casos[] = {
        {"half cents of ICMS on every item", "", "", "33.75", "6.06", "0.00", "0.00 0.00 0.00", 33.75,
         "33.75"},
        {"a typed freight split to the cent, the last item taking the rest", "", "10,00", "33.75", "6.06",
         "10.00", "3.33 3.33 3.34", 33.75, "43.75"},
        // Bases of 14,58, 14,58 and 14,59: ICMS of 2,6244, 2,6244 and 2,6262, cut to 2,62 each by
        // the shop's method of approximation.
        {"the sale's freight in the base, carried by the items as their bases take it",
         "update venda set frete=10; update empresa set nfebasecalculocomfrete='T'", "", "43.75", "7.86",
         "10.00", "3.33 3.33 3.34", 43.75, "43.75"},
        {"the header's surcharge carried by the items' other expenses", "update venda set acrescimototal=1",
         "", "33.75", "6.06", "0.00", "0.00 0.00 0.00", 34.75, "34.75", "0.33 0.33 0.34"},
        {"the header's discount carried by the items' discounts", "update venda set descontototal=1", "",
         "33.75", "6.06", "0.00", "0.00 0.00 0.00", 32.75, "32.75", "0.00 0.00 0.00", "0.33 0.33 0.34"},
        {"a header's surcharge of 10,00 over three items", "update venda set acrescimototal=10", "", "33.75",
         "6.06", "0.00", "0.00 0.00 0.00", 43.75, "43.75", "3.33 3.33 3.34"},
        {"a header's surcharge of 0,05 over three items", "update venda set acrescimototal=0.05", "", "33.75",
         "6.06", "0.00", "0.00 0.00 0.00", 33.80, "33.80", "0.01 0.01 0.03"},
        {"a header's discount of 10,00 over three items", "update venda set descontototal=10", "", "33.75",
         "6.06", "0.00", "0.00 0.00 0.00", 23.75, "23.75", "0.00 0.00 0.00", "3.33 3.33 3.34"},
        // Typed by hand: a base of 10,00 and an ICMS of 1,80 on the first item, the others computed.
        {"one item's ICMS typed by hand",
         "update vendadet set ValorBCIcms=10,ValorIcms=1.8,useraltbasereg='S' order by recno limit 1", "",
         "32.50", "5.84", "0.00", "0.00 0.00 0.00", 33.75, "33.75"},
        {"every item's ICMS typed by hand",
         "update vendadet set ValorBCIcms=10,ValorIcms=1.8,useraltbasereg='s'", "", "30.00", "5.40", "0.00",
         "0.00 0.00 0.00", 33.75, "33.75"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        db->exec("update venda set frete=0,acrescimototal=0,descontototal=0");
        db->exec("update empresa set nfebasecalculocomfrete='F'");
        for (int i = 0; i < 3; ++i)
            db->exec(
                "insert into vendadet (empresa,numero,codigo,descricao,detalhada,qtde,unidade,PrecoVenda,"
                "total,vldesconto,vlacrescimo,sittrib,tipo,icms,natureza) values ('LOJA','VN1','P1',"
                "'Dipirona','Dipirona 500mg',1,'UN',11.25,11.25,0,0,'000','',18,'5102')");
        if (*c.mudancas)
            for (const QString& sql : QString(c.mudancas).split(';'))
                db->exec(sql);
        db->exec("update venda set total=" + QString::number(c.totalVenda));
        db->exec("insert into recpag (Cliente,empresa,tipolancamento,Documento,formapagamento,valororiginal,"
                 "datapagamento,numerodocumento) values ('JOAO','LOJA','NORMAL','VN1','DINHEIRO'," +
                 QString(c.vNF) + ",now(),'')");
        nfe::TNFe nota;
        ASSERT_TRUE(montarEConcluir(nota, {}, [&c](DocumentoNFCe& d) {
            if (*c.freteDigitado) {
                d.FreteValor = c.freteDigitado;
                d.FreteSomenteLeitura = false;
            }
        }));
        ASSERT_EQ(nota.Det.Count(), 3u);
        nfe::TNFeXmlWriter escritor(nota);
        escritor.GerarXml();
        const std::string xml = escritor.SaveToString();
        ConferirTotaisEscritos(xml);
        EXPECT_EQ(nota.Total.ICMSTot.vBC.formatar(2), c.vBC);
        EXPECT_EQ(nota.Total.ICMSTot.vICMS.formatar(2), c.vICMS);
        EXPECT_EQ(nota.Total.ICMSTot.vFrete.formatar(2), c.vFrete);
        EXPECT_EQ(nota.Total.ICMSTot.vNF.formatar(2), c.vNF);
        QStringList fretes, outros, descontos;
        for (std::size_t i = 0; i < nota.Det.Count(); ++i) {
            fretes << QString::fromStdString(nota.Det[i].Prod.vFrete.formatar(2));
            outros << QString::fromStdString(nota.Det[i].Prod.vOutro.formatar(2));
            descontos << QString::fromStdString(nota.Det[i].Prod.vDesc.formatar(2));
        }
        EXPECT_EQ(fretes.join(' ').toStdString(), c.fretes);
        EXPECT_EQ(outros.join(' ').toStdString(), c.outros);
        EXPECT_EQ(descontos.join(' ').toStdString(), c.descontos);
        conferirAssinada(escritor);
    }
}
