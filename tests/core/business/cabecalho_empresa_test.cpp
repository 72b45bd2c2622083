/*
 * Checks what CarregarEmpresa writes into caller-supplied texts and images, and into the shared
 * EstadoVariaveis(), for a given company name. The fixture first fills both sources, rows of
 * empresa and fallback values in Settings; the tests then load different companies and compare the
 * results. The logo test depends on its order: it adds an installation logo, then company logos,
 * then removes the latter, so each step builds on the state left by the one before.
 */
#include "core/business/cabecalho_empresa.h"
#include "core/config/settings.h"
#include "core/core_db_fixture.h"
#include "core/session/variaveis_estado.h"

#include "support/imagens_teste.h"

namespace {

QByteArray Png(const QColor& cor)
{
    return ImagemCodificada(QSize(4, 3), cor);
}

struct Cabecalho
{
    QString nome, mensagem, dados, cnpj, nomeQr, mensagemQr, dadosQr, cnpjQr;
    QImage logo, logoQr, segundoLogoQr, tela;
    // The pointers refer to this object's own members, so the Cabecalho must outlive the call that
    // uses them. They are matched by position: a swapped pair of texts would still compile and
    // fill the wrong field.
    AlvosCabecalhoEmpresa alvos()
    {
        return {&nome,       &mensagem, &dados,  &cnpj,   &logo,          &nomeQr,
                &mensagemQr, &dadosQr,  &cnpjQr, &logoQr, &segundoLogoQr, &tela};
    }
};

} // namespace

class CabecalhoEmpresaTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it is tested here
        // before db is used.
        if (IsSkipped())
            return;
        tabelas({"empresa", "configgeral"});
        db->exec("delete from empresa");
        db->exec("update configgeral set logomarca=null");
        Settings().set("Empresa", "Farmácia Zefra");
        Settings().set("EnderecoEmpresa1", "Rua Um, 1");
        Settings().set("EnderecoEmpresa2", "Centro");
        Settings().set("cnpjempresa", "11.222.333/0001-81");
        // One row per source of the header lines: CHEIA has its own full name and sale texts,
        // RAZAO leaves those empty but has a legal name and address, NUA has nothing but a CNPJ.
        db->exec(
            "insert into empresa (descricao,cnpj,RazaoSocial,Endereco,Bairro,Telefone,Cep,Fantasia,"
            "EmpresaNomeCompleto,VendaMensagem,VendaDados,InscricaoEstadual,Numero) values "
            "('CHEIA','45.723.174/0001-10','Cheia Ltda','Av. Sete','Barra','3333-4444','40000-000','Cheia',"
            "'Farmácia Cheia','Volte sempre','Aberta 24h','123','10'),"
            "('RAZAO','45.723.174/0001-10','Razão S/A','Rua Dois','Pituba','3232-0000','41000-000','Razão',"
            "'','','','456','20'),"
            "('NUA','00.000.000/0001-91','','','','','','','','','','','')");
    }
    // onde is a table name. There is no where clause, so a logo given to empresa reaches every
    // company row.
    void logoDa(const QString& onde, const QColor& cor)
    {
        db->admin().execute("update " + db->name() + "." + onde +
                            " set logomarca=" + SqlBytesLiteral(Png(cor)));
    }
};

TEST_F(CabecalhoEmpresaTest, HeaderLinesFollowTheFirstRuleThatApplies)
{
    // The CNPJ is chosen apart from the three lines: NUA takes name and address from Settings yet
    // keeps the CNPJ of its row, and only NENHUMA, which has no row, gets the one in Settings.
    const struct
    {
        const char* empresa;
        const char* nome;
        const char* mensagem;
        const char* dados;
        const char* cnpj;
    } casos[] = {
        {"CHEIA", "Farmácia Cheia", "Volte sempre", "Aberta 24h", "45.723.174/0001-10"},
        {"RAZAO", "Razão S/A", "Rua Dois", "Pituba Cep:41000-000 Tel.:3232-0000", "45.723.174/0001-10"},
        {"NUA", "Farmácia Zefra", "Rua Um, 1", "Centro", "00.000.000/0001-91"},
        {"NENHUMA", "Farmácia Zefra", "Rua Um, 1", "Centro", "11.222.333/0001-81"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        Cabecalho h;
        CarregarEmpresa(c.empresa, h.alvos());
        for (const QString* nome : {&h.nome, &h.nomeQr})
            EXPECT_EQ(*nome, c.nome);
        for (const QString* mensagem : {&h.mensagem, &h.mensagemQr})
            EXPECT_EQ(*mensagem, c.mensagem);
        for (const QString* dados : {&h.dados, &h.dadosQr})
            EXPECT_EQ(*dados, c.dados);
        for (const QString* cnpj : {&h.cnpj, &h.cnpjQr})
            EXPECT_EQ(*cnpj, c.cnpj);
    }
    // Only the labels given are filled.
    QString nome = "antes", cnpj = "antes";
    AlvosCabecalhoEmpresa alvos;
    alvos.nomeQr = &nome;
    CarregarEmpresa("CHEIA", alvos);
    EXPECT_EQ(nome, "Farmácia Cheia");
    EXPECT_EQ(cnpj, "antes");
}

TEST_F(CabecalhoEmpresaTest, CompanyTextsReachTheProgramStateOnlyForAKnownCompany)
{
    CarregarEmpresa("RAZAO");
    const TEstadoVariaveis& v = EstadoVariaveis();
    EXPECT_EQ(v.EmpresaRazaoSocial, "Razão S/A");
    EXPECT_EQ(v.EmpresaEndereco, "Rua Dois");
    EXPECT_EQ(v.EmpresaNumero, "20");
    EXPECT_EQ(v.EmpresaBairro, "Pituba");
    EXPECT_EQ(v.EmpresaCep, "41000-000");
    EXPECT_EQ(v.EmpresaTelefone, "3232-0000");
    EXPECT_EQ(v.EmpresaInscricaoEstadual, "456");
    EXPECT_EQ(v.EmpresaFantasia, "Razão");
    EXPECT_EQ(v.EmpresaCnpj, "45.723.174/0001-10");
    // No row exists for NENHUMA, so the texts loaded for RAZAO must stay.
    CarregarEmpresa("NENHUMA");
    EXPECT_EQ(v.EmpresaRazaoSocial, "Razão S/A");
}

TEST_F(CabecalhoEmpresaTest, LogoIsTheCompanysElseTheInstallationsElseTheReportsOwn)
{
    // Its 2x2 size tells it from the 4x3 pictures made by Png; its pixels are never set, so only
    // the size can be compared.
    const QImage propria(2, 2, QImage::Format_RGB32);
    Cabecalho h;
    h.logo = h.logoQr = h.tela = propria;
    CarregarEmpresa("CHEIA", h.alvos());
    EXPECT_EQ(h.logo.size(), QSize(2, 2)); // neither logo: the report keeps its picture

    logoDa("configgeral", Qt::blue);
    CarregarEmpresa("CHEIA", h.alvos());
    for (const QImage* logo : {&h.logo, &h.logoQr, &h.segundoLogoQr, &h.tela})
        EXPECT_EQ(logo->pixelColor(0, 0), QColor(Qt::blue));

    // The blue picture is still in configgeral, so red shows that the company's own logo goes
    // first.
    logoDa("empresa", Qt::red);
    CarregarEmpresa("CHEIA", h.alvos());
    for (const QImage* logo : {&h.logo, &h.logoQr, &h.segundoLogoQr, &h.tela})
        EXPECT_EQ(logo->pixelColor(0, 0), QColor(Qt::red));

    // A second logo alone is not filled; the program's company logo is set instead.
    QImage segundo = propria;
    AlvosCabecalhoEmpresa so;
    so.segundoLogoQr = &segundo;
    CarregarEmpresa("RAZAO", so);
    EXPECT_EQ(segundo.size(), QSize(2, 2));
    EXPECT_EQ(EstadoVariaveis().EmpresaLogo.pixelColor(0, 0), QColor(Qt::red));

    // Without company logos, the load must replace the red picture left in the program state by
    // the blue one of configgeral.
    db->exec("update empresa set logomarca=null");
    CarregarEmpresa("RAZAO");
    EXPECT_EQ(EstadoVariaveis().EmpresaLogo.pixelColor(0, 0), QColor(Qt::blue));
}
