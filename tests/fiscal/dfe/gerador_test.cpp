#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/gerador.h"

#include "support/qt_printers.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

struct CasoCampo
{
    const char* nome;
    TpcnTipoCampo tipo;
    const char* tag;
    int minimo, maximo, ocorrencias;
    QVariant valor;
    const char* xml;    // what is written
    const char* alerta; // the alert's message part, or "" for none
};

class GeradorCampoTest : public ::testing::TestWithParam<CasoCampo>
{
};

TEST_P(GeradorCampoTest, FormataConfereEEscreve)
{
    const CasoCampo& c = GetParam();
    TGerador g;
    g.wCampo(c.tipo, QStringLiteral("A01"), QString::fromUtf8(c.tag), qint16(c.minimo), qint16(c.maximo),
             qint16(c.ocorrencias), c.valor, QStringLiteral("Campo"));
    EXPECT_EQ(g.ArquivoFormatoXML, QString::fromUtf8(c.xml));
    if (*c.alerta) {
        ASSERT_EQ(g.ListaDeAlertas.size(), 1) << g.ListaDeAlertas.join('\n').toStdString();
        EXPECT_EQ(g.ListaDeAlertas.first(), QStringLiteral("TAG: ID:A01/%1(Campo) - %2.")
                                                .arg(QString::fromUtf8(c.tag), QString::fromUtf8(c.alerta)));
    } else {
        EXPECT_TRUE(g.ListaDeAlertas.isEmpty()) << g.ListaDeAlertas.join('\n').toStdString();
    }
}

const QString texto61 = QString(61, 'x');

INSTANTIATE_TEST_SUITE_P(
    Regras, GeradorCampoTest,
    ::testing::Values(
        CasoCampo{"Dec2OpcionalZero", ctDec2, "vDesc", 1, 15, 0, 0.0, "", ""},
        CasoCampo{"Dec2ObrigatorioZero", ctDec2, "vDesc", 1, 15, 1, 0.0, "<vDesc>0.00</vDesc>", ""},
        CasoCampo{"InteiroComZeros", ctInteiro, "cNF", 8, 8, 1, 1234, "<cNF>00001234</cNF>", ""},
        CasoCampo{"TextoObrigatorioVazio", ctTexto, "xNome", 1, 60, 1, QString(), "<xNome/>",
                  "Nenhum valor informado"},
        CasoCampo{"TextoLongo", ctTexto, "xNome", 1, 60, 1, texto61,
                  "<xNome>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</xNome>",
                  "Tamanho maior que o máximo permitido "
                  "[xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx]"},
        CasoCampo{"TextoCurto", ctTexto, "UF", 2, 2, 1, QStringLiteral("S"), "<UF>S</UF>",
                  "Tamanho menor que o mínimo permitido [S]"},
        CasoCampo{"TextoCurtoOpcionalVazio", ctTexto, "UF", 2, 2, 0, QString(), "", ""},
        CasoCampo{"EComercialEntreBrancos", ctTexto, "xNome", 1, 60, 1, QStringLiteral("A  &  B"),
                  "<xNome>A &amp; B</xNome>", ""},
        CasoCampo{"Acentos", ctTexto, "xNome", 1, 60, 1, QStringLiteral("Farmácia São João"),
                  "<xNome>Farmacia Sao Joao</xNome>", ""},
        CasoCampo{"Data", ctData, "dEmi", 10, 10, 1, QDate(2024, 3, 5), "<dEmi>2024-03-05</dEmi>", ""},
        CasoCampo{"DataZeroOpcional", ctData, "dSaiEnt", 10, 10, 0, QDate(1899, 12, 30), "", ""},
        CasoCampo{"DataHora", ctDataHora, "dhEmi", 19, 19, 1, QDateTime(QDate(2024, 3, 5), QTime(9, 8, 7)),
                  "<dhEmi>2024-03-05T09:08:07</dhEmi>", ""},
        CasoCampo{"Logico", ctLogico, "ind", 4, 5, 1, true, "<ind>true</ind>", ""},
        CasoCampo{"Dec3Arredonda", ctDec3, "qCom", 1, 15, 1, 2.0005, "<qCom>2.001</qCom>", ""},
        CasoCampo{"Dec2MeioParaCima", ctDec2, "vProd", 1, 15, 1, 0.125, "<vProd>0.13</vProd>", ""},
        CasoCampo{"DecTextoInvalido", ctDec4, "vUn", 1, 15, 1, QStringLiteral("abc"), "<vUn>0.00</vUn>", ""},
        CasoCampo{"TextoNumerico", ctTextoNumerico, "cProd", 5, 10, 1, QStringLiteral("12"),
                  "<cProd>00012</cProd>", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Gerador, SuprimirDecimaisEscreveInteiroSemCasas)
{
    TGerador g;
    g.Opcoes.SuprimirDecimais = true;
    g.wCampo(ctDec2, "W01", "vNF", 1, 15, 1, 15.0);
    g.wCampo(ctDec2, "W01", "vNF", 1, 15, 1, 15.5);
    EXPECT_EQ(g.ArquivoFormatoXML, "<vNF>15</vNF><vNF>15.50</vNF>");
}

TEST(Gerador, DigitosInvalidosAlertaConteudoEDepoisTamanho)
{
    TGerador g;
    g.wCampo(ctDigitos, "E01", "CEP", 8, 8, 1, QStringLiteral("12A"), QStringLiteral("CEP"));
    ASSERT_EQ(g.ListaDeAlertas.size(), 2);
    EXPECT_TRUE(g.ListaDeAlertas[0].endsWith("Conteúdo inválido."));
    EXPECT_TRUE(g.ListaDeAlertas[1].endsWith("Tamanho menor que o mínimo permitido [12A]."));
}

TEST(Gerador, DataImpossivelFalhaSemEscrever)
{
    TGerador g;
    EXPECT_THROW(g.wCampo(ctData, "B09", "dEmi", 10, 10, 1, QStringLiteral("ontem")), EConvertError);
    EXPECT_TRUE(g.ArquivoFormatoXML.isEmpty());
    EXPECT_TRUE(g.ListaDeAlertas.isEmpty());
}

TEST(Gerador, OcorrenciaNegativaIgnoraOCampo)
{
    TGerador g;
    g.wCampo(ctTexto, "X", "x", 1, 2, -1, QString());
    EXPECT_TRUE(g.ArquivoFormatoXML.isEmpty());
    EXPECT_TRUE(g.ListaDeAlertas.isEmpty());
}

TEST(Gerador, CNPJCPFEscolheOElementoPeloTamanho)
{
    struct Caso
    {
        const char* doc;
        bool zeros;
        const char* xml;
        bool alertaCnpjCpf;
    };
    const Caso casos[] = {
        {"529.982.247-25", true, "<CPF>52998224725</CPF>", false},
        {"123456789012", false, "<CNPJ>123456789012</CNPJ>", true},
        {"123456789012", true, "<CNPJ>00123456789012</CNPJ>", false},
        {"11.222.333/0001-81", true, "<CNPJ>11222333000181</CNPJ>", false},
    };
    for (const Caso& c : casos) {
        TGerador g;
        g.wCampoCNPJCPF("C02", "C02a", QString::fromUtf8(c.doc), 1, c.zeros);
        EXPECT_EQ(g.ArquivoFormatoXML, QString::fromUtf8(c.xml)) << c.doc;
        EXPECT_EQ(g.ListaDeAlertas.join('\n').contains("CNPJ-CPF"), c.alertaCnpjCpf) << c.doc;
    }
}

TEST(Gerador, CNPJEstrangeiroEscreveElementoVazio)
{
    TGerador g;
    g.wCampoCNPJ("E02", "11222333000181", 1600, true);
    g.wCampoCNPJ("E02", "11222333000181", 1058, true);
    EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ/><CNPJ>11222333000181</CNPJ>");
    EXPECT_TRUE(g.ListaDeAlertas.isEmpty());
}

TEST(Gerador, CaminhoDosGruposNosAlertas)
{
    TGerador g;
    g.GruposForaDoCaminho = "|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|";
    g.wGrupo("NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    g.wGrupo("infNFe versao=\"4.00\" Id=\"NFe1\"");
    g.wGrupo("emit", "C01");
    g.wCampo(ctTexto, "C03", "xNome", 2, 60, 1, QString());
    g.wGrupo("/emit");
    g.wGrupo("det nItem=\"1\"", "H01");
    g.wCampo(ctTexto, "I04", "xProd", 1, 120, 1, QString());
    g.wGrupo("/det");
    g.wGrupo("transp", "X01");
    g.wGrupo("vol procura=\"x\"");
    g.wGrupo("/vol");
    g.wCampo(ctTexto, "X02", "modFrete", 1, 1, 1, QString());
    ASSERT_EQ(g.ListaDeAlertas.size(), 3);
    EXPECT_EQ(g.ListaDeAlertas[0], "TAG:<emit> ID:C03/xNome() - Nenhum valor informado.");
    EXPECT_EQ(g.ListaDeAlertas[1], "TAG:<det nItem=\"1\"> ID:I04/xProd() - Nenhum valor informado.");
    // A group opened with attributes stays in the path unless it is listed.
    EXPECT_EQ(g.ListaDeAlertas[2],
              "TAG:<transp><vol procura=\"x\"> ID:X02/modFrete() - Nenhum valor informado.");
}

TEST(Gerador, IdentacaoDosGrupos)
{
    TGerador g;
    g.Opcoes.IdentarXML = true;
    g.Opcoes.TamanhoIdentacao = 2;
    g.wGrupo("a");
    g.wCampo(ctTexto, "", "b", 1, 5, 1, "x");
    g.wGrupo("/a");
    EXPECT_EQ(g.ArquivoFormatoXML, "<a>\r\n  <b>x</b>\r\n</a>\r\n");
}

TEST(Gerador, LayoutTXT)
{
    TGerador g;
    const QChar t(0x00A8);
    g.LayoutArquivoTXT << QString("<C01>  C|XNOME%1|IE%1").arg(t) << QString("<C02A>  C02A|CPF%1").arg(t)
                       << QString("<B12A>  B13|REFNFE%1").arg(t);
    g.wGrupo("emit", "C01");
    g.wCampo(ctTexto, "C03", "xNome", 1, 60, 1, "Loja");
    g.wGrupo("/emit");
    g.gtNivel("C02a");
    g.wCampo(ctTexto, "C02a", "CPF", 1, 11, 1, "52998224725");
    g.gtAjustarRegistros("NFe1");
    EXPECT_EQ(g.ArquivoFormatoTXT, "C|Loja|\rC02a|52998224725\r");
}

TEST(Gerador, ChaveAntiga)
{
    EXPECT_TRUE(ValidarChaveAntiga("35240311222333000181550010000000011000000015"));
    EXPECT_TRUE(
        ValidarChaveAntiga("NFe35240300052998224725559100000000011123456787")); // CPF issuer, series 910
    EXPECT_FALSE(ValidarChaveAntiga("35240311222333000181550010000000011000000014")); // check digit
    EXPECT_FALSE(ValidarChaveAntiga("43241311222333000181550010000000011000000010")); // month 13
    EXPECT_FALSE(ValidarChaveAntiga("3524031122233300018155001000000001100000001"));  // 43 digits
}

} // namespace
