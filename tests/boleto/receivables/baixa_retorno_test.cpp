#include "support/baixa_fixture.h"

#include "boleto/receivables/baixa_retorno.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/sql_error.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

ParametrosBaixaRetorno Parametros(const QString& pasta, const QString& arquivo, bool comEntradas = true)
{
    ParametrosBaixaRetorno p;
    p.arquivo = arquivo;
    p.pasta = pasta;
    p.detalhado = true;
    p.usarDataCredito = true;
    p.conta = QStringLiteral("CC1");
    if (comEntradas) {
        p.tarifaPlano = QStringLiteral("TARIFAS");
        p.tarifaCentro = QStringLiteral("BANCO");
        p.jurosPlano = QStringLiteral("JUROS");
        p.jurosCentro = QStringLiteral("FINANCEIRO");
    }
    return p;
}

QStringList Baixar(const ParametrosBaixaRetorno& p)
{
    TZEDiBoleto boleto;
    QStringList relatorio;
    TBaixaRetornoBanco(boleto, p, relatorio).executar();
    return relatorio;
}

class BaixaRetorno : public BaixaRetornoTest
{
};

// An open receivable is settled with its tariff and interest entries; a second import of the
// same file finds it settled and writes nothing more.
TEST_F(BaixaRetorno, BaixaOsAbertosEUmaSegundaImportacaoNaoMudaNada)
{
    const QString r123 = receber("123", 300.10);
    const QString r124 = receber("124", 50);
    receber("777", 20, "CC1", "4");
    receber("123", 300.10, "OUTRA"); // another account's boleto with the same number
    const QString arq = arquivo(Retorno237({{"00000000123", "06", 30110, 100, 250},
                                            {"124", "06", 4000},
                                            {"555", "06", 1000},
                                            {"777", "06", 2000}}));
    const QStringList primeiro = Baixar(Parametros(pasta.path(), arq));
    EXPECT_EQ(linhas("select tipo,datapagamento,conciliado,valorreal from recpag where recno=" + r123),
              QStringList{"4|2025-03-11|SIM|300.1000"});
    EXPECT_EQ(linhas("select tipo,datapagamento,valorreal from recpag where recno=" + r124),
              QStringList{"4|2025-03-11|40.0000"});
    EXPECT_EQ(
        linhas(
            "select tipo,valorprevisto,valorreal,custosecundario,custoprincipal,formapagamento,clienteconta,"
            "tipolancamento,numerodocumento,historico,operador,documento like 'DC-%' from recpag where "
            "historico is not null order by tipo"),
        (QStringList{
            "3|2.5000|2.5000|TARIFAS|BANCO|DINHEIRO|CC1|NORMAL|123|Tarifa Bancária lançada por Baixa "
            "Automática|SUPERVISOR|1",
            "4|1.0000|1.0000|JUROS|FINANCEIRO|DINHEIRO|CC1|NORMAL|123|Juros pago por cliente lançada "
            "por Baixa Automática|SUPERVISOR|1"}));
    EXPECT_EQ(count("select count(*) from recpag where clienteconta='OUTRA' and tipo=2"), 1);
    for (const char* linha :
         {" Localizado Boleto número:123", "    Documento: DOC123",
          "    Valor recebido diferente do previsto: 40,00", " Não localizado boleto número 555",
          " Título encontra-se baixado número:777", " [06-Liquidação Normal]", " Código Ocorrência banco: 06",
          "Totais por ocorrências:", "06 = 4"})
        EXPECT_TRUE(primeiro.contains(QString::fromUtf8(linha))) << linha << "\n"
                                                                 << primeiro.join('\n').toStdString();
    const QStringList antes = linhas("select * from recpag order by recno");
    const QStringList segundo = Baixar(Parametros(pasta.path(), arq));
    EXPECT_EQ(linhas("select * from recpag order by recno"), antes);
    EXPECT_TRUE(segundo.contains(QStringLiteral(" Título encontra-se baixado número:123")));
    EXPECT_TRUE(segundo.contains(QStringLiteral(" Título encontra-se baixado número:124")));
    const QStringList logs = logsDaBaixa();
    ASSERT_EQ(logs.size(), 2);
    EXPECT_TRUE(logs[0].contains(QStringLiteral("Arquivo:retorno.ret")));
}

// The titles are settled together in units of work, but each is reported in the file's order,
// and a title that comes twice in the file is settled once: the second finds it settled.
TEST_F(BaixaRetorno, RelatorioNaOrdemDoArquivoETituloRepetidoBaixadoUmaVez)
{
    const QString r123 = receber("123", 10);
    const QString r124 = receber("124", 20);
    arquivo(Retorno237({{"123", "06", 1000, 0, 250},
                        {"555", "06", 1000},
                        {"123", "06", 1000, 0, 250},
                        {"124", "06", 2000, 0, 250}}));
    const QStringList relatorio = Baixar(Parametros(pasta.path(), "retorno.ret"));
    EXPECT_EQ(value("select tipo from recpag where recno=" + r123), "4");
    EXPECT_EQ(value("select tipo from recpag where recno=" + r124), "4");
    EXPECT_EQ(count("select count(*) from recpag where tipo=3"), 2);
    QList<qsizetype> posicoes;
    for (const char* linha : {" Localizado Boleto número:123", " Não localizado boleto número 555",
                              " Título encontra-se baixado número:123", " Localizado Boleto número:124"}) {
        posicoes << relatorio.indexOf(QString::fromUtf8(linha));
        EXPECT_GE(posicoes.back(), 0) << linha << "\n" << relatorio.join('\n').toStdString();
    }
    EXPECT_TRUE(std::is_sorted(posicoes.begin(), posicoes.end())) << relatorio.join('\n').toStdString();
    EXPECT_TRUE(relatorio.contains(QStringLiteral("06 = 4")));
}

// A return of more titles than one lookup takes, on two credit days taking turns: every title
// settles its number's first receivable of the account, on its own day and with its own value.
TEST_F(BaixaRetorno, MilharesDeTitulosCadaUmNaSuaDataENoPrimeiroRecebivelDoNumero)
{
    constexpr int kTitulos = 5003;
    std::vector<TituloRetorno237> titulos;
    QStringList valores;
    qint64 centavos[2] = {0, 0};
    for (int i = 1; i <= kTitulos; ++i) {
        const QString numero = QString::number(200000 + i);
        titulos.push_back({numero, QStringLiteral("06"), 1000 + i, 0, 0, QStringLiteral("100325"),
                           i % 2 ? QStringLiteral("110325") : QStringLiteral("120325")});
        centavos[i % 2 ? 0 : 1] += 1000 + i;
        valores << QString("('LOJA','CLIENTE','DOC%1','2',99,'CC1','%1','2025-03-31')").arg(numero);
    }
    db->exec("insert into recpag (empresa,cliente,documento,tipo,valorprevisto,clienteconta,numerodocumento,"
             "datavencimento) values " +
             valores.join(','));
    // The last number's second receivable, made later, stays open.
    const QString segundo = receber(QString::number(200000 + kTitulos), 99);
    arquivo(Retorno237(titulos));
    TZEDiBoleto boleto;
    QStringList relatorio;
    TBaixaRetornoBanco baixa(boleto, Parametros(pasta.path(), "retorno.ret", false), relatorio);
    baixa.executar();
    EXPECT_EQ(baixa.baixados(), kTitulos);
    const auto soma = [](qint64 c) {
        return QString("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QChar('0')) + "00";
    };
    EXPECT_EQ(
        linhas("select datapagamento,count(*),sum(valorreal) from recpag where tipo=4 and conciliado='SIM' "
               "group by datapagamento order by 1"),
        (QStringList{"2025-03-11|2502|" + soma(centavos[0]), "2025-03-12|2501|" + soma(centavos[1])}));
    EXPECT_EQ(
        linhas("select numerodocumento,datapagamento,valorreal from recpag where numerodocumento in "
               "('200001','200002','205003') and tipo=4 order by recno"),
        (QStringList{"200001|2025-03-11|10.0100", "200002|2025-03-12|10.0200", "205003|2025-03-11|60.0300"}));
    EXPECT_EQ(
        linhas("select tipo,coalesce(datapagamento,''),coalesce(valorreal,'') from recpag where recno=" +
               segundo),
        QStringList{"2||"});
}

// Two workstations reading the same file at once: the second to settle a title finds it claimed
// and adds neither a second settlement nor a second tariff.
TEST_F(BaixaRetorno, DuasEstacoesComOMesmoArquivoBaixamCadaTituloUmaVez)
{
    receber("123", 300.10);
    receber("124", 50);
    const QString arq = arquivo(Retorno237({{"123", "06", 30010, 0, 250}, {"124", "06", 5000, 0, 250}}));
    TZEDiBoleto boletoA, boletoB;
    QStringList relatorioA, relatorioB;
    TBaixaRetornoBanco a(boletoA, Parametros(pasta.path(), arq), relatorioA);
    TBaixaRetornoBanco b(boletoB, Parametros(pasta.path(), arq), relatorioB);
    a.ler(); // both receivables still open when the first station looks them up
    b.executar();
    a.baixar();
    a.concluir();
    EXPECT_EQ(b.baixados(), 2);
    EXPECT_EQ(a.baixados(), 0);
    EXPECT_EQ(count("select count(*) from recpag where tipo=3"), 2);
    EXPECT_TRUE(relatorioA.contains(QStringLiteral(" Título encontra-se baixado número:123")));
}

TEST_F(BaixaRetorno, NumeroDoBoletoSemZerosESemLimiteDeTamanho)
{
    EXPECT_EQ(NumeroBoletoRetorno("00000000123"), "123");
    EXPECT_EQ(NumeroBoletoRetorno("0000"), "0");
    EXPECT_EQ(NumeroBoletoRetorno(" 12345678901234567890 "), "12345678901234567890");
    EXPECT_EQ(NumeroBoletoRetorno("12-3"), "12-3");
    const QString grande = receber("98765432109", 10); // beyond 32 bits
    const QString comZeros = receber("000000456", 10);
    arquivo(Retorno237({{"98765432109", "06", 1000}, {"456", "06", 1000}}));
    const QStringList relatorio = Baixar(Parametros(pasta.path(), "retorno.ret"));
    EXPECT_EQ(value("select tipo from recpag where recno=" + grande), "4");
    EXPECT_EQ(value("select tipo from recpag where recno=" + comZeros), "2");
    EXPECT_TRUE(relatorio.contains(QStringLiteral(" Não localizado boleto número 456")));
}

// A header whose beneficiary document is zeros does not stop the import: the title is settled and
// the report says what the file had wrong.
TEST_F(BaixaRetorno, DocumentoZeradoNoArquivoBaixaEAvisaNoRelatorio)
{
    const QString r123 = receber("123", 10);
    QStringList retorno = Retorno237({{"123", "06", 1000}});
    retorno[1].replace(3, 14, QStringLiteral("00000000000000"));
    const QStringList relatorio = Baixar(Parametros(pasta.path(), arquivo(retorno)));
    EXPECT_EQ(value("select tipo from recpag where recno=" + r123), "4");
    EXPECT_TRUE(relatorio.contains(QStringLiteral(
        " Header do arquivo de retorno: CNPJ/CPF do cedente \"00000000000000\" inválido (CNPJ inválido.); os "
        "títulos foram lidos.")))
        << relatorio.join('\n').toStdString();
}

// A title without the date it would be settled on is reported; the receivable stays open and no
// zero date is written.
TEST_F(BaixaRetorno, TituloSemDataNaoEBaixado)
{
    const QString semCredito = receber("123", 10);
    const QString semOcorrencia = receber("124", 10);
    arquivo(Retorno237({{"123", "06", 1000, 0, 250, "100325", ""}, {"124", "06", 1000, 0, 0, "", "110325"}}));
    const QStringList credito = Baixar(Parametros(pasta.path(), "retorno.ret"));
    EXPECT_EQ(linhas("select tipo,datapagamento from recpag where recno=" + semCredito),
              QStringList{"2|null"});
    EXPECT_EQ(value("select tipo from recpag where recno=" + semOcorrencia), "4");
    EXPECT_TRUE(credito.contains(QStringLiteral("    Título sem data de crédito no arquivo, não baixado")));
    EXPECT_EQ(count("select count(*) from recpag where tipo=3"), 0);
    ParametrosBaixaRetorno p = Parametros(pasta.path(), "retorno.ret");
    p.usarDataCredito = false;
    db->exec("update recpag set tipo=2,datapagamento=null where recno=" + semOcorrencia);
    const QStringList ocorrencia = Baixar(p);
    EXPECT_EQ(value("select tipo from recpag where recno=" + semCredito), "4");
    EXPECT_EQ(linhas("select tipo,datapagamento from recpag where recno=" + semOcorrencia),
              QStringList{"2|null"});
    EXPECT_TRUE(
        ocorrencia.contains(QStringLiteral("    Título sem data de ocorrência no arquivo, não baixado")));
    EXPECT_EQ(count("select count(*) from recpag where datapagamento='0000-00-00'"), 0);
}

TEST_F(BaixaRetorno, ValorRecebidoZeradoPelaConfiguracao)
{
    const QString r = receber("123", 75.5);
    // An expected value of more than six digits is reported whole, to the cent.
    const QString grande = receber("124", 1234567.89);
    arquivo(Retorno237({{"123", "06", 0}, {"124", "06", 0}}));
    QStringList relatorio = Baixar(Parametros(pasta.path(), "retorno.ret", false));
    EXPECT_EQ(value("select tipo from recpag where recno=" + r), "2");
    for (const char* linha : {" VALOR RECEBIDO ZERADO", " Título no arquivo de retorno número : 123",
                              " Documento no sistema :DOC123", " Valor previsto no sistema :75.5",
                              " OBS: para qualquer dúvida, verifique a situação com o seu banco!",
                              " Valor previsto no sistema :1234567.89"})
        EXPECT_TRUE(relatorio.contains(QString::fromUtf8(linha))) << linha;
    Settings().set("baixausarvalorprevisto", true);
    relatorio = Baixar(Parametros(pasta.path(), "retorno.ret", false));
    Settings().set("baixausarvalorprevisto", false);
    EXPECT_EQ(linhas("select tipo,valorreal from recpag where recno=" + r), QStringList{"4|75.5000"});
    EXPECT_EQ(linhas("select tipo,valorreal from recpag where recno=" + grande),
              QStringList{"4|1234567.8900"});
    EXPECT_TRUE(relatorio.contains(QStringLiteral(
        "    Utilizado o valor previsto [75,50], pois o campo valor recebido no arquivo está 0")));
}

// The amounts a return settles go from the column and the file to the receivables as the exact
// values they are, and the report shows an expected value to the cent as the boleto issued for it
// carried it, the halves up (the bank fields' rounding to the even neighbour reports a cent less
// on half of the four-place values ending in a half cent).
TEST_F(BaixaRetorno, ValoresDaBaixaExatosERelatadosAoCentavoDoBoleto)
{
    struct Caso
    {
        const char* numero;
        double previsto;
        const char* gravado;
        const char* relatado;
    };
    const Caso casos[] = {{"301", 10.125, "10.1250", "10,13"},
                          {"302", 2.045, "2.0450", "2,05"},
                          {"303", 0.005, "0.0050", "0,01"},
                          {"304", 1234567.885, "1234567.8850", "1.234.567,89"},
                          {"305", 99.9949, "99.9949", "99,99"},
                          {"306", 9876543210.9875, "9876543210.9875", "9.876.543.210,99"}};
    std::vector<TituloRetorno237> titulos;
    for (const Caso& c : casos) {
        receber(c.numero, c.previsto);
        titulos.push_back({c.numero, "06", 0});
    }
    // Paid with a tariff and interest of their own: the entries carry them whole.
    const QString pago = receber("310", 0.3);
    titulos.push_back({"310", "06", 41, 11, 7});
    arquivo(Retorno237(titulos));
    Settings().set("baixausarvalorprevisto", true);
    const QStringList relatorio = Baixar(Parametros(pasta.path(), "retorno.ret"));
    Settings().set("baixausarvalorprevisto", false);
    for (const Caso& c : casos) {
        EXPECT_EQ(linhas(QStringLiteral("select tipo,valorreal from recpag where numerodocumento='%1' and "
                                        "historico is null")
                             .arg(c.numero)),
                  QStringList{QStringLiteral("4|") + c.gravado})
            << c.numero;
        EXPECT_TRUE(relatorio.contains(QStringLiteral("    Utilizado o valor previsto [") + c.relatado +
                                       QStringLiteral("], pois o campo valor recebido no arquivo está 0")))
            << c.numero << "\n"
            << relatorio.join('\n').toStdString();
    }
    EXPECT_EQ(linhas("select tipo,valorreal from recpag where recno=" + pago), QStringList{"4|0.3000"});
    EXPECT_EQ(linhas("select tipo,valorprevisto,valorreal from recpag where numerodocumento='310' and "
                     "historico is not null order by tipo"),
              (QStringList{"3|0.0700|0.0700", "4|0.1100|0.1100"}));
    EXPECT_TRUE(relatorio.contains(QStringLiteral("    Valor recebido diferente do previsto: 0,41")));
}

// With the expected value standing for a zero received value, only the lines that mean payment
// settle: a confirmation, a rejection or a notary entry leaves the receivable open.
TEST_F(BaixaRetorno, ValorPrevistoSoNasOcorrenciasDePagamento)
{
    struct Caso
    {
        const char* numero;
        const char* ocorrencia;
        bool baixa;
    };
    const Caso casos[] = {
        {"201", "02", false}, // entrada confirmada
        {"203", "03", false}, // entrada rejeitada
        {"223", "23", false}, // entrada em cartório
        {"206", "06", true},  // liquidação normal
        {"215", "15", true},  // liquidação em cartório
        {"217", "17", true},  // liquidação após baixa
    };
    std::vector<TituloRetorno237> titulos;
    QMap<QString, QString> recnos;
    for (const Caso& c : casos) {
        recnos[c.numero] = receber(c.numero, 75.5);
        titulos.push_back({c.numero, c.ocorrencia, 0});
    }
    arquivo(Retorno237(titulos));
    Settings().set("baixausarvalorprevisto", true);
    const QStringList relatorio = Baixar(Parametros(pasta.path(), "retorno.ret", false));
    Settings().set("baixausarvalorprevisto", false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ocorrencia);
        EXPECT_EQ(
            linhas("select tipo,coalesce(conciliado,''),coalesce(valorreal,0) from recpag where recno=" +
                   recnos[c.numero]),
            QStringList{c.baixa ? "4|SIM|75.5000" : "2||0.0000"});
        EXPECT_EQ(relatorio.contains(" Título no arquivo de retorno número : " + QString(c.numero)),
                  !c.baixa);
    }
}

// A value on a line that means no payment (the title's value on an entry confirmation, a tariff)
// is no money received: only the payment occurrences settle, and the others are reported open.
TEST_F(BaixaRetorno, ValorRecebidoSoBaixaNasOcorrenciasDePagamento)
{
    struct Caso
    {
        const char* numero;
        const char* ocorrencia;
        bool baixa;
    };
    const Caso casos[] = {
        {"301", "02", false}, // entrada confirmada
        {"303", "03", false}, // entrada rejeitada
        {"323", "23", false}, // entrada em cartório
        {"328", "28", false}, // débito de tarifas
        {"306", "06", true},  // liquidação normal
        {"315", "15", true},  // liquidação em cartório
        {"317", "17", true},  // liquidação após baixa
    };
    std::vector<TituloRetorno237> titulos;
    QMap<QString, QString> recnos;
    for (const Caso& c : casos) {
        recnos[c.numero] = receber(c.numero, 80);
        titulos.push_back({c.numero, c.ocorrencia, 8000});
    }
    arquivo(Retorno237(titulos));
    const QStringList relatorio = Baixar(Parametros(pasta.path(), "retorno.ret", false));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ocorrencia);
        EXPECT_EQ(
            linhas("select tipo,coalesce(conciliado,''),coalesce(valorreal,0) from recpag where recno=" +
                   recnos[c.numero]),
            QStringList{c.baixa ? "4|SIM|80.0000" : "2||0.0000"});
        EXPECT_EQ(relatorio.contains(" Título no arquivo de retorno número : " + QString(c.numero)),
                  !c.baixa);
    }
    EXPECT_EQ(relatorio.count(QStringLiteral(" OCORRÊNCIA SEM PAGAMENTO, TÍTULO NÃO BAIXADO")), 4);
    EXPECT_FALSE(relatorio.contains(QStringLiteral(" VALOR RECEBIDO ZERADO")));
}

// Bank 310's return lines carry no occurrence its reader takes: the value received says which
// titles were paid, to the cent and each once; a line without one leaves its receivable open,
// also with the expected value allowed.
TEST_F(BaixaRetorno, Banco310SemOcorrenciaBaixaPeloValorRecebido)
{
    conta(QStringLiteral("VX1"), QStringLiteral("310"), QStringLiteral("VORTX"));
    Settings().set(QStringLiteral("baixausarvalorprevisto"), true);
    struct Caso
    {
        const char* numero;
        qint64 recebido;
        const char* esperado;
    };
    const Caso casos[] = {
        {"45", 12345, "4|SIM|123.4500|2025-03-11"},
        {"46", 1, "4|SIM|0.0100|2025-03-11"},
        {"47", 0, "2||0.0000|"},
    };
    QStringList linhasArquivo{Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                                          {47, QStringLiteral("FARMACIA ZEFRA")},
                                          {77, QStringLiteral("310")},
                                          {95, QStringLiteral("070325")}})};
    QMap<QString, QString> recnos;
    for (const Caso& c : casos) {
        recnos[c.numero] = receber(c.numero, 80, QStringLiteral("VX1"));
        linhasArquivo << Linha(400, {{1, QStringLiteral("1")},
                                     {72, boleto::ZerosEsquerda(QString(c.numero).toInt(), 11)},
                                     {109, QStringLiteral("06100325")},
                                     {147, QStringLiteral("310325")},
                                     {254, boleto::ZerosEsquerda(c.recebido, 13)},
                                     {296, QStringLiteral("110325")}});
    }
    linhasArquivo << Linha(400, {{1, QStringLiteral("9")}});
    arquivo(linhasArquivo);
    ParametrosBaixaRetorno p = Parametros(pasta.path(), "retorno.ret", false);
    p.conta = QStringLiteral("VX1");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        TZEDiBoleto boleto;
        QStringList relatorio;
        TBaixaRetornoBanco baixa(boleto, p, relatorio);
        baixa.executar();
        EXPECT_EQ(baixa.baixados(), vez == 0 ? 2 : 0) << relatorio.join('\n').toStdString();
        EXPECT_FALSE(relatorio.contains(QStringLiteral(" OCORRÊNCIA SEM PAGAMENTO, TÍTULO NÃO BAIXADO")));
    }
    for (const Caso& c : casos)
        EXPECT_EQ(
            linhas("select tipo,coalesce(conciliado,''),coalesce(valorreal,0),coalesce(datapagamento,'') "
                   "from recpag where recno=" +
                   recnos[c.numero]),
            QStringList{c.esperado})
            << c.numero;
    Settings().set(QStringLiteral("baixausarvalorprevisto"), false);
}

// A failure while a title is settled undoes that title's settlement and entries, stops the run
// and still writes the log row with what was settled before it.
TEST_F(BaixaRetorno, ErroNoMeioDesfazOTituloEGravaOLog)
{
    const QString primeiro = receber("123", 10);
    const QString segundo = receber("124", 10);
    arquivo(Retorno237({{"123", "06", 1000, 100, 250}, {"124", "06", 1000, 100, 250}}));
    FaultInjection::add({.sqlContains = "'124','Juros", .message = "Erro de teste", .errorNumber = 1105});
    EXPECT_THROW(Baixar(Parametros(pasta.path(), "retorno.ret")), SqlError);
    EXPECT_EQ(value("select tipo from recpag where recno=" + primeiro), "4");
    EXPECT_EQ(value("select tipo from recpag where recno=" + segundo), "2");
    EXPECT_EQ(count("select count(*) from recpag where tipo=3"), 1);
    const QStringList logs = logsDaBaixa();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains(QStringLiteral("Localizado Boleto número:123")));
    EXPECT_TRUE(logs[0].contains(QStringLiteral("Erro de teste")));
}

// Boleto numbers are counted per account: a file of another bank than the chosen account's is
// another account's, and is refused before any receivable of the account is settled; the log
// says so.
TEST_F(BaixaRetorno, ArquivoDeOutroBancoQueODaContaNaoBaixaNada)
{
    conta(QStringLiteral("CC2"), QStringLiteral("748"), QStringLiteral("SICREDI"));
    const QString daOutraConta = receber("123", 10, QStringLiteral("CC2"));
    const QString daConta = receber("123", 10);
    arquivo(Retorno237({{"123", "06", 1000}}));
    ParametrosBaixaRetorno p = Parametros(pasta.path(), "retorno.ret");
    p.conta = QStringLiteral("CC2");
    try {
        Baixar(p);
        ADD_FAILURE() << "o arquivo do banco 237 baixou a conta do banco 748";
    } catch (const EZEDiBoleto& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral(
            "o arquivo de retorno [retorno.ret] é do banco 237 e a conta [CC2] é do banco 748, "
            "nenhum título foi baixado !!!")))
            << e.Mensagem().toStdString();
    }
    EXPECT_EQ(value("select tipo from recpag where recno=" + daOutraConta), "2");
    EXPECT_EQ(value("select tipo from recpag where recno=" + daConta), "2");
    EXPECT_EQ(count("select count(*) from recpag where tipo in (3,4)"), 0);
    const QStringList logs = logsDaBaixa();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains(QStringLiteral("nenhum título foi baixado"))) << logs[0].toStdString();

    // The account of the file's bank settles it.
    p.conta = QStringLiteral("CC1");
    Baixar(p);
    EXPECT_EQ(value("select tipo from recpag where recno=" + daConta), "4");
    EXPECT_EQ(value("select tipo from recpag where recno=" + daOutraConta), "2");
}

// A file of another account of the same bank is refused as well: the Bradesco file names its
// beneficiary by the branch and account of its titles (and by the company code of its header,
// which accounts keep in more than one way and which is not compared where the branch and account
// are), and an account of the bank that is not the one named is left as it was.
TEST_F(BaixaRetorno, ArquivoDeOutraContaDoMesmoBancoNaoBaixaNada)
{
    struct Caso
    {
        const char* agencia;
        const char* conta;
        const char* codigo;
        bool recusa;
    };
    const Caso casos[] = {
        {"0987-1", "0054321-0", "777", true},  // another branch, account and code
        {"0123-4", "0012345-6", "777", false}, // the titles' branch and account are the account's
        {"0987-1", "0054321-0", "", true},     // no code kept: the branch and account tell it
        {"0123-4", "0012345-6", "", false},    // the file's branch and account, no code kept
        {"0123-4", "0012345-6", "123", false},
    };
    arquivo(Retorno237({{"123", "06", 1000}}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.agencia) + " " + c.conta + " " + c.codigo);
        db->exec("delete from conta where clienteconta='CC2'");
        db->exec(QString("insert into conta (clienteconta,nomebanco,nomecedente,cpfcnpj,agencia,numeroconta,"
                         "codigocedente,empresa) values ('CC2','BRADESCO','FARMACIA ZEFRA','11222333000181',"
                         "'%1','%2','%3','LOJA')")
                     .arg(c.agencia, c.conta, c.codigo));
        db->exec("delete from recpag");
        const QString r = receber("123", 10, QStringLiteral("CC2"));
        ParametrosBaixaRetorno p = Parametros(pasta.path(), "retorno.ret");
        p.conta = QStringLiteral("CC2");
        const QString recusa = TentarBaixa(p).recusa;
        EXPECT_EQ(recusa.contains(QStringLiteral("o arquivo de retorno [retorno.ret] é da agência")) &&
                      recusa.contains(QStringLiteral(" e a conta [CC2] é da agência ")) &&
                      recusa.endsWith(QStringLiteral(", nenhum título foi baixado !!!")),
                  c.recusa)
            << recusa.toStdString();
        EXPECT_EQ(value("select tipo from recpag where recno=" + r), c.recusa ? "2" : "4");
    }
}

// Bank 322's return names its beneficiary by the agreement alone (positions 33 to 52 of its
// header), the agreement that heads each of its nosso números: an account of the bank with another
// agreement is refused the file, the account of the file's agreement settles it.
TEST_F(BaixaRetorno, ArquivoDoBanco322ComOConvenioDeOutraContaNaoBaixaNada)
{
    conta(QStringLiteral("SC1"), QStringLiteral("322"), QStringLiteral("SULCREDI"));
    arquivo({Linha(240, {{1, QStringLiteral("32200000")},
                         {18, QStringLiteral("211222333000181")},
                         {46, QStringLiteral("3141592")},
                         {73, QStringLiteral("FARMACIA ZEFRA")},
                         {144, QStringLiteral("07032025")},
                         {158, QStringLiteral("000042")}}),
             Linha(240, {{1, QStringLiteral("32200011")}}),
             Linha(240, {{1, QStringLiteral("3220001300001T 06")},
                         {42, QStringLiteral("00000000027")},
                         {58, QStringLiteral("1")},
                         {74, QStringLiteral("31032025000000000012345")}}),
             Linha(240, {{1, QStringLiteral("3220001300002U 06")},
                         {78, QStringLiteral("000000000012345")},
                         {138, QStringLiteral("0703202510032025")}}),
             Linha(240, {{1, QStringLiteral("32200015")}}), Linha(240, {{1, QStringLiteral("32299999")}})});
    const QString r = receber("27", 123.45, QStringLiteral("SC1"));
    ParametrosBaixaRetorno p = Parametros(pasta.path(), "retorno.ret");
    p.conta = QStringLiteral("SC1");
    for (const char* convenio : {"2718281", "3141592"}) {
        SCOPED_TRACE(convenio);
        db->exec(QString("update conta set convenio='%1' where clienteconta='SC1'").arg(convenio));
        const QString recusa = TentarBaixa(p).recusa;
        const bool outra = QLatin1String(convenio) == QLatin1String("2718281");
        EXPECT_EQ(
            recusa.contains(QStringLiteral("o arquivo de retorno [retorno.ret] é do código do "
                                           "cedente 3141592 e a conta [SC1] é da agência 0123 código do "
                                           "cedente 123, nenhum título foi baixado !!!")),
            outra)
            << recusa.toStdString();
        EXPECT_EQ(value("select tipo from recpag where recno=" + r), outra ? "2" : "4");
    }
}

// Bank 077's return names the branch and account on each title (positions 24 to 37): an account
// of the bank with another branch and account is refused the file, the file's account settles it.
TEST_F(BaixaRetorno, ArquivoDoBanco077DeOutraContaNaoBaixaNada)
{
    conta(QStringLiteral("IN1"), QStringLiteral("077"), QStringLiteral("INTER"));
    arquivo({Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                         {47, QStringLiteral("FARMACIA ZEFRA")},
                         {77, QStringLiteral("077")},
                         {95, QStringLiteral("070325")}}),
             Linha(400, {{1, QStringLiteral("1")},
                         {24, QStringLiteral("01230000123456")},
                         {71, QStringLiteral("00000000027")},
                         {87, QStringLiteral("11206100325")},
                         {160, QStringLiteral("0000000012345110325")}}),
             Linha(400, {{1, QStringLiteral("9")}})});
    const QString r = receber("27", 123.45, QStringLiteral("IN1"));
    ParametrosBaixaRetorno p = Parametros(pasta.path(), "retorno.ret");
    p.conta = QStringLiteral("IN1");
    struct Caso
    {
        const char* agencia;
        const char* conta;
        bool recusa;
    };
    for (const Caso& c : {Caso{"0987-1", "0054321-0", true}, Caso{"0123-4", "0054321-0", true},
                          Caso{"0123-4", "0012345-6", false}}) {
        SCOPED_TRACE(std::string(c.agencia) + " " + c.conta);
        db->exec(QString("update conta set agencia='%1',numeroconta='%2' where clienteconta='IN1'")
                     .arg(c.agencia, c.conta));
        const QString recusa = TentarBaixa(p).recusa;
        EXPECT_EQ(recusa.contains(QStringLiteral("o arquivo de retorno [retorno.ret] é da agência 0123 conta "
                                                 "0000123456 e a conta [IN1] é da agência ")),
                  c.recusa)
            << recusa.toStdString();
        EXPECT_EQ(value("select tipo from recpag where recno=" + r), c.recusa ? "2" : "4");
    }
}

// Bank 336's return names the account on its titles (positions 18 to 29): an account of the bank
// with another account is refused the file, the file's account settles it.
TEST_F(BaixaRetorno, ArquivoDoBanco336DeOutraContaNaoBaixaNada)
{
    conta(QStringLiteral("C61"), QStringLiteral("336"), QStringLiteral("C6"));
    arquivo({Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                         {39, QStringLiteral("000000000123")},
                         {77, QStringLiteral("336")},
                         {125, QStringLiteral("070325")}}),
             Linha(400, {{1, QStringLiteral("10211222333000181000000123456")},
                         {63, QStringLiteral("0000000027")},
                         {107, QStringLiteral("1006100325")},
                         {147, QStringLiteral("3103250000000012345")},
                         {174, QStringLiteral("01")},
                         {254, QStringLiteral("0000000012345")},
                         {296, QStringLiteral("110325")}}),
             Linha(400, {{1, QStringLiteral("9")}})});
    const QString r = receber("27", 123.45, QStringLiteral("C61"));
    ParametrosBaixaRetorno p = Parametros(pasta.path(), "retorno.ret");
    p.conta = QStringLiteral("C61");
    for (const char* numeroConta : {"0054321-0", "0012345-6"}) {
        SCOPED_TRACE(numeroConta);
        db->exec(QString("update conta set numeroconta='%1' where clienteconta='C61'").arg(numeroConta));
        const auto [recusa, relatorio, baixados] = TentarBaixa(p);
        const bool outra = QLatin1String(numeroConta) == QLatin1String("0054321-0");
        EXPECT_EQ(
            recusa.contains(QStringLiteral("o arquivo de retorno [retorno.ret] é da conta 00000012345 e a "
                                           "conta [C61] é da agência 0123 conta 0054321-0, nenhum título "
                                           "foi baixado !!!")),
            outra)
            << recusa.toStdString();
        EXPECT_EQ(value("select tipo from recpag where recno=" + r), outra ? "2" : "4")
            << relatorio.join('\n').toStdString();
    }
}

TEST_F(BaixaRetorno, ArquivoIlegivelNaoTocaNenhumaLinha)
{
    const QString r = receber("123", 10);
    arquivo({QStringLiteral("isto não é um retorno")});
    EXPECT_THROW(Baixar(Parametros(pasta.path(), "retorno.ret")), EZEDiBoleto);
    EXPECT_EQ(value("select tipo from recpag where recno=" + r), "2");
}

} // namespace
