// A sale mixing goods and a service, referring to an earlier NF-e, built, closed, written, signed
// with the test company's certificate, checked by xmllint against the shipped schema and by xmlsec1,
// and compared with its golden text.
#include "montar_nfce_fixture.h"

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfce/referencias_nfce.h"
#include "fiscal/nfce/totais_nfce.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>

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
};

} // namespace

TEST_F(NotaMistaNfceTest, MercadoriaServicoEReferencia)
{
    doc = {};
    ASSERT_EQ(MostrarDocumentoNFCe(doc, "LOJA", "VN1", "JOAO", "codigo", {}, "Vendas"), CargaNFCe::Carregada);
    // The moment and the city of a fixed note, so its text can be compared.
    doc.DataHoraEmissao = "15/12/2026 10:20:30";
    doc.DataSaida.clear();
    doc.Partes.CodigoCidadeEmitente = 2927408;
    doc.Partes.CidadeEmitente = "Salvador";
    doc.Partes.UfEmitente = "BA";
    doc.Partes.CodigoCidadeDestinatario = 2927408;
    doc.Partes.CidadeDestinatario = "Salvador";
    doc.Partes.UfDestinatario = "BA";
    VersaoSistema = "1.0.0.0";

    nfe::TNFe nota;
    SomasItensNFCe somas;
    ASSERT_TRUE(MontarNFCe(doc, FormularioMontagemNFCe{}, nota, true, somas));
    FormularioFechamentoNFCe fechamento;
    fechamento.Observacao = "Volte sempre";
    ASSERT_TRUE(ConcluirNFCe(doc, somas, fechamento, nota));
    nota.Ide.tpAmb = taHomologacao;
    nota.Ide.tpEmis = teNormal;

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

    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    const QString assinada = ssl.AssinarDocumento(escritor.documento(), "NFe", "infNFe");
    QString erros;
    EXPECT_TRUE(ValidaNoXmllint(assinada, &erros)) << erros.toStdString() << assinada.toStdString();
    EXPECT_EQ(VerificarComXmlsec1(assinada, "infNFe", &erros), 0) << erros.toStdString();
}
