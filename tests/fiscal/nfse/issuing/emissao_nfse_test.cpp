#include "emissao_nfse_fixture.h"

#include "support/unidade_pendente.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString linhaTx2(const QString& tx2, const QString& nome)
{
    for (const QString& l : tx2.split(QStringLiteral("\r\n")))
        if (l.startsWith(nome + QLatin1Char('=')))
            return l.mid(nome.size() + 1);
    return QStringLiteral("<ausente>");
}

const QDateTime kAgora(QDate(2026, 12, 14), QTime(10, 20, 30));

} // namespace

TEST(TabelasDoMovimentoNFSe, NumeroEscolheTabelasETomador)
{
    struct Caso
    {
        QString numero, tabela, itens;
        bool fornecedor;
    };
    const Caso casos[] = {{"VN-00000001/a0", "venda", "vendadet", false},
                          {"OS-00000002/a0", "os", "osdet", false},
                          {"OP-00000003/a0", "producao", "produtos", false},
                          {"FR-00000004/a0", "venda", "vendadet", true},
                          {"CC-00000005/a0", "venda", "vendadet", true}};
    for (const Caso& c : casos) {
        QString t, i;
        TabelasDoMovimento(c.numero, t, i);
        EXPECT_EQ(t, c.tabela) << c.numero.toStdString();
        EXPECT_EQ(i, c.itens) << c.numero.toStdString();
        EXPECT_EQ(TomadorEhFornecedor(c.numero), c.fornecedor) << c.numero.toStdString();
    }
}

TEST_F(EmissaoNFSeTest, CarregaEmitenteTomadorEMovimentoERecusaTotalZerado)
{
    movimento("venda", "VN-00000001/a0");
    QString recusa;
    ASSERT_TRUE(emissao->Carregar("LOJA", "VN-00000001/a0", "CLIENTE A", recusa));
    EXPECT_EQ(emissao->Emitente.inscricaoMunicipal, "12345");
    EXPECT_EQ(emissao->Emitente.codigoCidade, "4106902");
    EXPECT_EQ(emissao->Emitente.codigoCnae, "") << "the last item's product decides";
    EXPECT_EQ(emissao->Tomador.razao, "Cliente Teste Ltda");
    EXPECT_EQ(emissao->Tomador.codigoCidade, "4106902");
    EXPECT_EQ(emissao->Movimento.tabela, "venda");
    EXPECT_FALSE(emissao->Movimento.recno.isEmpty());

    db->exec(
        "insert into venda (empresa,numero,cliente,total) values ('LOJA','VN-00000009/a0','CLIENTE A',0)");
    EXPECT_FALSE(emissao->Carregar("LOJA", "VN-00000009/a0", "CLIENTE A", recusa));
    EXPECT_EQ(recusa, ", o valor total do movimento está zerado. Favor verifique!.");
    db->exec(
        "insert into venda (empresa,numero,cliente,total) values ('LOJA','VN-00000010/a0','CLIENTE A',0.5)");
    EXPECT_TRUE(emissao->Carregar("LOJA", "VN-00000010/a0", "CLIENTE A", recusa)) << "decimals are a total";
    EXPECT_FALSE(emissao->Carregar("LOJA", "VN-00000077/a0", "CLIENTE A", recusa));
    EXPECT_TRUE(recusa.isEmpty());

    // The layouts take a CNPJ of digits only: a taker or a shop whose CNPJ has letters is told so.
    struct Caso
    {
        const char* tabela;
        const char* coluna;
        const char* recusa;
    };
    for (const Caso& c : {Caso{"cliente", "cgc", "] do tomador não cabe na NFS-e"},
                          Caso{"empresa", "cnpj", "] do prestador não cabe na NFS-e"}}) {
        SCOPED_TRACE(c.tabela);
        const QString antes = value(QString("select %1 from %2 limit 1").arg(c.coluna, c.tabela));
        db->exec(QString("update %1 set %2='12.ABC.345/01DE-35'").arg(c.tabela, c.coluna));
        db->exec("update cliente set cpf=''");
        EXPECT_FALSE(emissao->Carregar("LOJA", "VN-00000001/a0", "CLIENTE A", recusa));
        EXPECT_EQ(recusa, ", o CNPJ alfanumérico [12ABC34501DE35" + QString(c.recusa) +
                              ", cujos leiautes só aceitam números.");
        db->exec(QString("update %1 set %2='%3'").arg(c.tabela, c.coluna, antes));
        EXPECT_TRUE(emissao->Carregar("LOJA", "VN-00000001/a0", "CLIENTE A", recusa)) << "digits as before";
    }
}

TEST_F(EmissaoNFSeTest, PesosDoMovimentoVaoParaOsDadosDaNotaDaMaquina)
{
    // qtde x peso for a known product; a product missing from the stock counts its quantity.
    db->exec("delete from dadosnfa0");
    db->exec("insert into dadosnfa0 (recno) values (1),(2)");
    db->exec("update estoque set peso=2.5 where codigo='BANHO'");
    db->exec("delete from estoque where codigo='TOSA'");
    movimento("venda", "VN-00000001/a0");
    db->exec("update vendadet set qtde=3 where codigo='BANHO'");
    QString recusa;
    ASSERT_TRUE(emissao->Carregar("LOJA", "VN-00000001/a0", "CLIENTE A", recusa));
    EXPECT_EQ(
        value("select group_concat(concat_ws('|',transqtde,transpesobruto,transpesoliquido)) from dadosnfa0"),
        "4|8.5|8.5,4|8.5|8.5")
        << "every row of the machine's table";

    // A movement without items leaves nothing behind from the last one.
    db->exec(
        "insert into venda (empresa,numero,cliente,total) values ('LOJA','VN-00000002/a0','CLIENTE A',10)");
    ASSERT_TRUE(emissao->Carregar("LOJA", "VN-00000002/a0", "CLIENTE A", recusa));
    EXPECT_EQ(value("select group_concat(distinct concat_ws('|',transqtde,transpesobruto)) from dadosnfa0"),
              "0|0");
}

TEST_F(EmissaoNFSeTest, Tx2DoMovimentoSomaItensRetencoesEDescricao)
{
    movimento("os", "OS-00000002/a0", 2, 2, "10,5");
    db->exec("update osdet set vldesconto=1.5 where codigo='BANHO'");
    db->exec("update osdet set vldesconto=2.25 where codigo='TOSA'");
    QString recusa;
    ASSERT_TRUE(emissao->Carregar("LOJA", "OS-00000002/a0", "CLIENTE A", recusa));
    ConfiguracaoNFSe c;
    c.tipo = "6 - Tributável dentro do município ";
    c.iss = "2 - Não retido";
    c.incentivo = "2 - Não";
    c.natureza = "1 - Simples Nacional";
    c.regime = "1 - Microempresa municipal ";
    emissao->GarantirRps();
    const QString tx2 = emissao->MontarTx2(c, kAgora);
    // The lote's totals are the sums of every item, as the RPS's are.
    const std::pair<const char*, const char*> esperadas[] = {{"ValorTotalServicos", "150,00"},
                                                             {"ValorTotalDeducoes", "3,75"},
                                                             {"ValorTotalBaseCalculo", "150,00"},
                                                             {"ValorDeducoes", "3,75"},
                                                             {"ValorServicos", "150,00"},
                                                             {"BaseCalculo", "150,00"},
                                                             {"ValorIss", "3,00"},
                                                             {"AliquotaISS", "2,00"},
                                                             {"ValorPis", "10,00"},
                                                             {"ValorInss", "5,00"},
                                                             {"ValorCofins", "0.00"},
                                                             {"ValorLiquidoNfse", "135,00"},
                                                             {"DiscriminacaoServico", "AB|C"},
                                                             {"CodigoItemListaServico", "0502"},
                                                             {"CodigoCnae", "9609208"},
                                                             {"CpfCnpjTomador", "99.888.777/0001-66"},
                                                             {"CpfCnpjPrestador", "11222333000181"},
                                                             {"OptanteSimplesNacional", "1"},
                                                             {"TipoTributacao", "6"},
                                                             {"IssRetido", "2"},
                                                             {"MunicipioIncidencia", "4106902"},
                                                             {"DataEmissao", "2026-12-14 10:20:30"}};
    for (const auto& [nome, valor] : esperadas)
        EXPECT_EQ(linhaTx2(tx2, nome), QString::fromUtf8(valor)) << nome;
    EXPECT_TRUE(tx2.startsWith("formato=tx2\r\npadrao=NivaroNFSe\r\n\r\nINCLUIR\r\n"));
    EXPECT_TRUE(tx2.endsWith("SALVARRPS\r\n"));

    // A first item without ISS: no ISS, no rate and no lote base, whatever the others' rates.
    db->exec("update osdet set iss=0 where codigo='BANHO'");
    const QString semIss = emissao->MontarTx2(c, kAgora);
    EXPECT_EQ(linhaTx2(semIss, "ValorIss"), "0.00");
    EXPECT_EQ(linhaTx2(semIss, "AliquotaISS"), "0.00");
    EXPECT_EQ(linhaTx2(semIss, "ValorTotalBaseCalculo"), "0.00");

    // The rate is kept with four places and shown in two, rounded as the ISS beside it is: 2.675 %
    // is 2,68, never the 2,67 a binary fraction rounds to.
    db->exec("update osdet set iss=2.675");
    const QString quatroCasas = emissao->MontarTx2(c, kAgora);
    EXPECT_EQ(linhaTx2(quatroCasas, "AliquotaISS"), "2,68");
    EXPECT_EQ(linhaTx2(quatroCasas, "ValorIss"), "4,01");
}

// Retentions are kept with four places: each amount line shows its value in cents, and the net
// value is what those lines give (services less every retention, the INSS among them, and an ISS
// only when the taker retains it), never a cent apart from them.
TEST_F(EmissaoNFSeTest, Tx2RetencoesEmCentavosEValorLiquidoDasLinhas)
{
    struct Caso
    {
        const char* retencoes; // servpis,servinss
        const char* cofins;
        const char* pis;
        const char* cofinsLinha;
        const char* liquido;
    };
    const Caso casos[] = {
        {"10.125,5", "0", "10,13", "0.00", "134,87"},
        {"0.285,0", "0", "0,29", "0.00", "149,71"},
        {"0.005,0.004", "0.005", "0,01", "0,01", "149,98"},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        const QString numero = QStringLiteral("OS-0000001%1/a0").arg(++n);
        movimento("os", numero, 2, 2, QString::fromLatin1(caso.retencoes));
        db->exec(QStringLiteral("update os set servcofins=%1 where numero='%2'").arg(caso.cofins, numero));
        QString recusa;
        ASSERT_TRUE(emissao->Carregar("LOJA", numero, "CLIENTE A", recusa)) << caso.retencoes;
        emissao->GarantirRps();
        const QString tx2 = emissao->MontarTx2(ConfiguracaoNFSe(), kAgora);
        EXPECT_EQ(linhaTx2(tx2, "ValorPis"), QString::fromLatin1(caso.pis)) << caso.retencoes;
        EXPECT_EQ(linhaTx2(tx2, "ValorCofins"), QString::fromLatin1(caso.cofinsLinha)) << caso.retencoes;
        EXPECT_EQ(linhaTx2(tx2, "ValorIss"), "3,00") << caso.retencoes;
        EXPECT_EQ(linhaTx2(tx2, "ValorLiquidoNfse"), QString::fromLatin1(caso.liquido)) << caso.retencoes;
    }
}

// The retained-ISS choice decides whether the RPS's ISS is the amount the taker withholds: a
// retained ISS carries its value and leaves the net value, a non-retained one (or an RPS without
// ISS) neither.
TEST_F(EmissaoNFSeTest, Tx2IssRetidoLevaOValorDoIss)
{
    struct Caso
    {
        const char* escolha;
        double issPrimeiro;
        const char* issLinha;
        const char* retidoLinha;
        const char* indicador;
        const char* liquido;
    };
    const Caso casos[] = {
        {"1 - Retido", 2, "3,00", "3,00", "1", "147,00"},
        {"2 - Não retido", 2, "3,00", "0.00", "2", "150,00"},
        {"1 - Retido", 0, "0.00", "0.00", "1", "150,00"},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        const QString numero = QStringLiteral("OS-0000002%1/a0").arg(++n);
        movimento("os", numero, caso.issPrimeiro, 2);
        QString recusa;
        ASSERT_TRUE(emissao->Carregar("LOJA", numero, "CLIENTE A", recusa)) << caso.escolha;
        emissao->GarantirRps();
        ConfiguracaoNFSe c;
        c.iss = QString::fromUtf8(caso.escolha);
        const QString tx2 = emissao->MontarTx2(c, kAgora);
        const QString rotulo = QString::fromUtf8(caso.escolha) + QStringLiteral(" / ISS %1").arg(caso.issPrimeiro);
        EXPECT_EQ(linhaTx2(tx2, "ValorIss"), QString::fromLatin1(caso.issLinha)) << rotulo.toStdString();
        EXPECT_EQ(linhaTx2(tx2, "ValorIssRetido"), QString::fromLatin1(caso.retidoLinha)) << rotulo.toStdString();
        EXPECT_EQ(linhaTx2(tx2, "IssRetido"), QString::fromLatin1(caso.indicador)) << rotulo.toStdString();
        EXPECT_EQ(linhaTx2(tx2, "ValorLiquidoNfse"), QString::fromLatin1(caso.liquido)) << rotulo.toStdString();
    }
}

// A line break typed inside the taker's or the shop's data stays inside its field: it never opens a
// field line of its own that the converter would read as the document's.
TEST_F(EmissaoNFSeTest, Tx2QuebraDeLinhaNoValorNaoCriaOutraLinha)
{
    movimento("os", "OS-00000031/a0");
    QString recusa;
    ASSERT_TRUE(emissao->Carregar("LOJA", "OS-00000031/a0", "CLIENTE A", recusa));
    emissao->GarantirRps();
    struct Caso
    {
        QString* campo;
        const char* linha;
    };
    const Caso casos[] = {
        {&emissao->Tomador.complemento, "ComplementoTomador"},
        {&emissao->Tomador.endereco, "EnderecoTomador"},
        {&emissao->Emitente.razao, "RazaoSocialPrestador"},
    };
    for (const Caso& caso : casos) {
        const QString antes = *caso.campo;
        *caso.campo = QStringLiteral("Bloco B\r\nValorServicos=1,00\nValorIss=0.00");
        const QString tx2 = emissao->MontarTx2(ConfiguracaoNFSe(), kAgora);
        *caso.campo = antes;
        EXPECT_EQ(linhaTx2(tx2, caso.linha), "Bloco B ValorServicos=1,00 ValorIss=0.00") << caso.linha;
        EXPECT_EQ(tx2.count(QStringLiteral("\r\nValorServicos=")), 1) << caso.linha;
        EXPECT_EQ(linhaTx2(tx2, "ValorServicos"), "150,00") << caso.linha;
        EXPECT_EQ(tx2.count(QLatin1Char('\n')), tx2.count(QLatin1Char('\r'))) << caso.linha;
    }
}

// Two workstations issue the same movement's service invoice at once: the other one has given it
// its RPS in its unit of work, still open, when this one asks for it. This one waits for that unit
// and takes the other's RPS instead of writing a second number over it.
TEST_F(EmissaoNFSeTest, RpsDadoEmOutraEstacaoFicaODela)
{
    movimento("venda", "VN-00000001/a0");
    QString recusa;
    ASSERT_TRUE(emissao->Carregar("LOJA", "VN-00000001/a0", "CLIENTE A", recusa));
    QString rps;
    {
        UnidadePendente outra(*db,
                              {"update venda set rps='900',loterecibo='900' where numero='VN-00000001/a0'"});
        rps = emissao->GarantirRps();
        EXPECT_EQ(outra.terminar(), "");
    }
    EXPECT_EQ(rps, "900");
    EXPECT_EQ(value("select concat(rps,'|',loterecibo) from venda where numero='VN-00000001/a0'"), "900|900");
}

TEST_F(EmissaoNFSeTest, RpsSorteadoUmaVezEColunaDeOrdemSoComoNome)
{
    movimento("venda", "VN-00000001/a0");
    QString recusa;
    ASSERT_TRUE(emissao->Carregar("LOJA", "VN-00000001/a0", "CLIENTE A", recusa, "codigo; drop table venda"));
    EXPECT_TRUE(emissao->Movimento.ordem.isEmpty());
    const QString rps = emissao->GarantirRps();
    ASSERT_FALSE(rps.isEmpty());
    EXPECT_EQ(emissao->GarantirRps(), rps);
    EXPECT_EQ(value("select rps from venda where numero='VN-00000001/a0'"), rps);
    EXPECT_EQ(value("select loterecibo from venda where numero='VN-00000001/a0'").toLongLong(),
              rps.toLongLong());
    emissao->MontarTx2(ConfiguracaoNFSe(), kAgora);
    EXPECT_EQ(count("select count(*) from venda"), 1);
}

// The RPS number the clerk types is the movement's, unless it is no number or another movement
// of the company (a sale, a service order) has it; a drawn number steps over the typed ones. The
// steps run in order on one sale, the service order holding RPS 5 and the counter at 4.
TEST_F(EmissaoNFSeTest, RpsDigitadoVaiParaOMovimentoSemRepetirODeOutro)
{
    movimento("venda", "VN-00000001/a0");
    movimento("os", "OS-00000002/a0");
    db->exec("update os set rps='000005' where numero='OS-00000002/a0'");
    db->exec("insert into contador (rps) values (4)");
    QString recusa;
    ASSERT_TRUE(emissao->Carregar("LOJA", "VN-00000001/a0", "CLIENTE A", recusa));
    struct Passo
    {
        const char* digitado;
        const char* resultado; // empty: refused
        const char* recusa;    // words of the refusal
        const char* gravado;   // rps|loterecibo of the sale afterwards
    };
    const Passo passos[] = {
        {"5", "", "já é do movimento OS-00000002/a0", "|"},
        {"12a", "", "somente dígitos", "|"},
        {"", "000006", "", "000006|6"},
        {"6", "000006", "", "000006|6"},
        {"7", "7", "", "7|7"},
        {"000005", "", "já é do movimento OS-00000002/a0", "7|7"},
        {"", "7", "", "7|7"},
    };
    for (const Passo& p : passos) {
        const QString rps = emissao->GarantirRps(QString::fromLatin1(p.digitado), recusa);
        EXPECT_EQ(rps, QString::fromLatin1(p.resultado)) << p.digitado;
        EXPECT_TRUE(recusa.contains(QString::fromUtf8(p.recusa)))
            << p.digitado << ": " << recusa.toStdString();
        EXPECT_EQ(recusa.isEmpty(), !rps.isEmpty()) << p.digitado;
        EXPECT_EQ(value("select concat(coalesce(rps,''),'|',coalesce(loterecibo,'')) from venda where "
                        "numero='VN-00000001/a0'"),
                  QString::fromLatin1(p.gravado))
            << p.digitado;
    }
}

TEST_F(EmissaoNFSeTest, RetornosGravamPeloTextoAspadoSoNaLinhaDoMovimentoENasParcelas)
{
    movimento("venda", "VN-00000001/a0");
    db->exec(
        "insert into venda (empresa,numero,cliente,total) values ('LOJA','VN-00000002/a0','CLIENTE A',10)");
    QString recusa;
    ASSERT_TRUE(emissao->Carregar("LOJA", "VN-00000001/a0", "CLIENTE A", recusa));

    // A protocol as the provider wrote it reaches the row as text, never as SQL.
    emissao->GravarProtocolo("12'3 or 1=1", kAgora);
    EXPECT_EQ(value("select protocolo from venda where numero='VN-00000001/a0'"), "12'3 or 1=1");
    EXPECT_EQ(value("select tiponota from venda where numero='VN-00000001/a0'"), "E");
    EXPECT_TRUE(
        value("select emissao from venda where numero='VN-00000001/a0'").startsWith("2026-12-14 10:20:30"));
    EXPECT_EQ(value("select protocolo from venda where numero='VN-00000002/a0'"), "");
    // A row that already has its issue date keeps its protocol.
    emissao->GravarProtocolo("999", kAgora.addDays(1));
    EXPECT_EQ(value("select protocolo from venda where numero='VN-00000001/a0'"), "12'3 or 1=1");

    emissao->GravarNumeroNFSe("2026000015");
    EXPECT_EQ(value("select nf from venda where numero='VN-00000001/a0'"), "2026000015");
    EXPECT_EQ(count("select count(*) from recpag where nf='2026000015'"), 2);
    EXPECT_EQ(count("select count(*) from recpag where documentoauxiliar='OUTRO' and nf='2026000015'"), 0);
    EXPECT_EQ(value("select nf from venda where numero='VN-00000002/a0'"), "");
}

// The invoice a synchronous send returned: its number in the movement and its receivables, and
// the issue date where the movement has none (no date at all, or the empty date a blank wrote),
// as the asynchronous send's protocol does.
TEST_F(EmissaoNFSeTest, NotaSincronaGravaEmissaoTipoENumero)
{
    struct Caso
    {
        const char* nome;
        const char* emissao; // SQL value stored before the send
        const char* esperada;
    };
    const Caso casos[] = {
        {"sem data", "null", "2026-12-14"},
        {"data vazia", "''", "2026-12-14"},
        {"data já dada", "'2026-11-02 08:00:00'", "2026-11-02 08:00:00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        db->exec("delete from os");
        db->exec("delete from osdet");
        db->exec("delete from recpag");
        movimento("os", "OS-00000003/a0");
        db->exec(QStringLiteral("update os set emissao=%1 where numero='OS-00000003/a0'")
                     .arg(QLatin1String(k.emissao)));
        QString recusa;
        ASSERT_TRUE(emissao->Carregar("LOJA", "OS-00000003/a0", "CLIENTE A", recusa));
        emissao->GravarNotaSincrona("55", kAgora);
        EXPECT_EQ(value("select nf from os where numero='OS-00000003/a0'"), "55");
        EXPECT_EQ(value("select tiponota from os where numero='OS-00000003/a0'"), "E");
        EXPECT_TRUE(value("select emissao from os where numero='OS-00000003/a0'").startsWith(k.esperada))
            << value("select emissao from os where numero='OS-00000003/a0'").toStdString();
        EXPECT_EQ(count("select count(*) from recpag where nf='55'"), 2);
    }
}

TEST_F(EmissaoNFSeTest, ConfiguracaoDaEmpresaPadroesEIdaEVolta)
{
    const ConfiguracaoNFSe padrao = emissao->LerConfiguracao("LOJA");
    EXPECT_TRUE(padrao.enviarEmail);
    EXPECT_EQ(padrao.ambiente, 1);
    EXPECT_EQ(padrao.tipoEnvio, 1);
    EXPECT_EQ(padrao.impressao, 0);
    ConfiguracaoNFSe c = padrao;
    c.ambiente = 0;
    c.enviarEmail = false;
    c.logo = "/logos/a'b.jpg";
    c.tipo = "5 - Retida ";
    emissao->GravarConfiguracao("LOJA", c);
    EXPECT_EQ(value("select nfseNomePrestadorLogo from empresa"), "|logos|a'b.jpg");
    EXPECT_EQ(value("select nfseAmbiente from empresa"), "0");
    const ConfiguracaoNFSe lida = emissao->LerConfiguracao("LOJA");
    EXPECT_EQ(lida.logo, c.logo);
    EXPECT_EQ(lida.tipo, c.tipo);
    EXPECT_FALSE(lida.enviarEmail);
    EXPECT_EQ(lida.ambiente, 0);
}

// The environment, the send and the print choice as other hands left them in the company row: a
// value that names no item of its choice reads as the default, so that saving the page writes
// back what the component runs (homologation, asynchronous), never production or a synchronous
// send out of nothing.
TEST_F(EmissaoNFSeTest, EscolhasGravadasForaDasOpcoesLidasPeloPadrao)
{
    struct Caso
    {
        const char* gravado;
        int ambiente, tipoEnvio, impressao;
    };
    // The columns hold one character.
    const Caso casos[] = {{"0", 0, 0, 0}, {"1", 1, 1, 1}, {"2", 1, 1, 0}, {"9", 1, 1, 0}, {"x", 1, 1, 0}};
    for (const Caso& k : casos) {
        db->exec(QStringLiteral("update empresa set nfseAmbiente='%1',nfseTipoEnvio='%1',nfseImpressao='%1'")
                     .arg(QLatin1String(k.gravado)));
        const ConfiguracaoNFSe c = emissao->LerConfiguracao("LOJA");
        EXPECT_EQ(c.ambiente, k.ambiente) << k.gravado;
        EXPECT_EQ(c.tipoEnvio, k.tipoEnvio) << k.gravado;
        EXPECT_EQ(c.impressao, k.impressao) << k.gravado;
    }
}

TEST(ArquivosDoComponenteNFSe, ConfiguracaoCertificadoECidades)
{
    QTemporaryDir pasta;
    EmitenteNFSe e;
    e.cnpj = "11.222.333/0001-81";
    e.inscricaoMunicipal = "12345";
    ConfiguracaoNFSe c;
    c.ambiente = 0;
    EXPECT_FALSE(GravarDadosComponenteNFSe(pasta.path(), e, c)) << "without the Arquivos folder";
    ASSERT_TRUE(QDir(pasta.path()).mkpath("Arquivos"));
    ASSERT_TRUE(GravarCertificadoComponenteNFSe(pasta.path(), " empresa.pfx "));
    ASSERT_TRUE(GravarDadosComponenteNFSe(pasta.path(), e, c));
    QFile f(QDir(pasta.path()).filePath("nfseConfig.ini"));
    EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString t = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(t.contains("CNPJ=11222333000181")) << t.toStdString();
    EXPECT_TRUE(t.contains("Ambiente=1")) << t.toStdString();
    EXPECT_TRUE(t.contains("NomeCertificado=empresa.pfx")) << "kept through the rewrite";
    EXPECT_TRUE(t.contains("DiretorioTemplates=Templates/")) << t.toStdString();

    QFile locais(QDir(pasta.path()).filePath("Arquivos/nfseLocais.ini"));
    ASSERT_TRUE(locais.open(QIODevice::WriteOnly));
    locais.write("[LOCAIS]\nCuritiba=1\nRIODOSULSC=1\nSAOJOSESC=1\nSAOPAULO=1\nSANTOANDRE=1\n");
    locais.close();
    struct Caso
    {
        QString cidade, uf, esperado;
    };
    const Caso casos[] = {{"CURITIBA", "PR", "Curitiba"},
                          {"Rio do Sul", "SC", "RIODOSULSC"},
                          {"São José", "SC", "SAOJOSESC"},
                          {"Londrina", "PR", ""},
                          // The shipped file's canonical keys, through the state's key of the
                          // municipality list; Santo André of Paraíba is not São Paulo's.
                          {"São Paulo", "SP", "SAOPAULO"},
                          {"SANTO ANDRE", "SP", "SANTOANDRE"},
                          {"Santo André", "PB", ""}};
    for (const Caso& k : casos)
        EXPECT_EQ(CidadeDoArquivoLocais(locais.fileName(), k.cidade, k.uf), k.esperado)
            << k.cidade.toStdString();
}
