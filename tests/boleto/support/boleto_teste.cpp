/*
 * Builds boletos with fixed, repeatable data, runs them through the engine's remittance and return
 * code, and checks the text that comes out. NovoBoleto prepares the beneficiary, NovoTitulo or
 * BoletoDoPerfil adds titles to the component's list, and Remessa writes that list into memory.
 * Returns go the other way: Linha lays out records, and LerRetornoDasLinhas encodes them and feeds
 * them to the component. Engine refusals travel as BoletoError, which some helpers catch and check
 * while the rest let it through to the test. Zint and zbarimg serve for drawing codes and reading
 * them back.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QBuffer>
#include <QProcess>
#include <gtest/gtest.h>
#include <zint.h>

std::unique_ptr<TZEDiBoleto> NovoBoleto(TZEDiTipoCobranca tipo, TZEDiLayoutRemessa layout)
{
    auto b = std::make_unique<TZEDiBoleto>();
    // With the clock stopped at 7 March 2025, 10:20:30, two remittances of the same boleto can be
    // compared byte for byte.
    b->SetRelogio([] { return QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30)); });
    // The bank is chosen before the beneficiary is filled, because the branch below is picked by
    // the bank's TamanhoAgencia.
    b->Banco.SetTipoCobranca(tipo);
    b->LayoutRemessa = layout;
    TZEDiCedente& c = b->Cedente;
    c.Nome = QStringLiteral("Farmácia Zefra Ltda");
    c.SetTipoInscricao(pJuridica);
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    // A branch of three digits; the bank of two-digit branches (Banese) gets the first two.
    c.SetAgencia(b->Banco.TamanhoAgencia() < 3 ? QStringLiteral("12") : QStringLiteral("123"));
    c.AgenciaDigito = QStringLiteral("4");
    c.SetConta(QStringLiteral("12345"));
    c.ContaDigito = QStringLiteral("6");
    // The agreement and codes from here on are general values; BoletoDoPerfil and
    // BoletoDoBancoProprio replace those a bank is particular about.
    c.Convenio = QStringLiteral("3141592");
    c.CodigoCedente = QStringLiteral("000123");
    c.CodigoTransmissao = QStringLiteral("TRANSM01");
    c.Modalidade = QStringLiteral("01");
    c.Operacao = QStringLiteral("77");
    c.Cidade = QStringLiteral("São Paulo");
    c.CEP = QStringLiteral("01310-100");
    return b;
}

TZEDiTitulo& NovoTitulo(TZEDiBoleto& boleto, const QDate& vencimento, qint64 centavos,
                        const QString& nossoNumero, const QString& documento)
{
    // The title is created inside the boleto's list, so what the caller changes through the
    // returned reference is what the next remittance writes.
    TZEDiTitulo& t = *boleto.CriarTituloNaLista();
    t.SetVencimento(vencimento);
    t.SetValorDocumento(Decimal::deCentavos(centavos));
    t.SetCarteira(QStringLiteral("1"));
    t.SetNossoNumero(nossoNumero);
    t.NumeroDocumento = documento;
    // Document 1001 gives SEU1001, so a record that takes one number for the other shows it.
    t.SeuNumero = QStringLiteral("SEU") + documento;
    t.DataDocumento = QDate(2025, 3, 1);
    t.Sacado.NomeSacado = QStringLiteral("José da Silva");
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t.Sacado.Logradouro = QStringLiteral("Rua das Flores");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Bairro = QStringLiteral("Centro");
    t.Sacado.Cidade = QStringLiteral("Campinas");
    t.Sacado.UF = QStringLiteral("SP");
    t.Sacado.CEP = QStringLiteral("13010-000");
    return t;
}

QByteArray Remessa(TZEDiBoleto& boleto, int numero)
{
    // The buffer keeps its own byte array, and the returned QByteArray outlives it. A BoletoError
    // from the engine passes through, which the refusal checks rely on.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    boleto.GerarRemessaStream(numero, buffer);
    return buffer.data();
}

QStringList LinhasCrLf(const QByteArray& bytes)
{
    EXPECT_TRUE(bytes.endsWith("\r\n")) << "the last line ends in CR LF";
    QStringList linhas;
    // Splitting "A\r\nB\r\n" at LF gives "A\r", "B\r" and an empty piece after the last LF;
    // skipping empty pieces drops that one, and also a line made of nothing but LF.
    for (const QByteArray& l : bytes.split('\n')) {
        if (l.isEmpty())
            continue;
        EXPECT_TRUE(l.endsWith('\r')) << l.constData();
        // Latin-1 makes one character of each byte, so an accented letter takes one position and
        // the layout's columns still hold.
        linhas << QString::fromLatin1(l.left(l.size() - 1));
    }
    return linhas;
}

// The list needs at least three titles. The trailers tell whether the engine's running totals
// survive an abandoned batch and a refused title: they should cover the first and second titles
// alone.
QStringList TrailersDeLoteChamadaAChamada(TZEDiBoleto& boleto,
                                          const std::function<void(TZEDiTitulo&, bool)>& estragar)
{
    TZEDiBancoClass& k = boleto.Banco.BancoClass();
    const QByteArray inteira = Remessa(boleto);
    TZEDiTitulo& terceiro = *boleto.ListadeBoletos.at(2);
    // This batch never gets its trailer, so whatever the third title added to the totals is still
    // there when the next header is made.
    k.GerarRegistroHeader240(1);
    k.GerarRegistroTransacao240(terceiro);
    const QString cabecalho = k.GerarRegistroHeader240(1);
    const QString primeiro = k.GerarRegistroTransacao240(*boleto.ListadeBoletos.at(0));
    estragar(terceiro, true);
    EXPECT_THROW(k.GerarRegistroTransacao240(terceiro), BoletoError);
    // The title must be whole again before the closing comparison, which writes the full list and
    // would otherwise be refused too.
    estragar(terceiro, false);
    const QString segundo = k.GerarRegistroTransacao240(*boleto.ListadeBoletos.at(1));
    // The refused title gave no text, so the trailer receives the header and two titles. Its
    // answer holds both trailers joined by CR LF.
    const QStringList trailers =
        k.GerarRegistroTrailler240({cabecalho, primeiro, segundo}).split(QStringLiteral("\r\n"));
    // Equal bytes show that the calls made one by one left nothing behind in the bank object that
    // changes a later file.
    EXPECT_EQ(Remessa(boleto), inteira);
    return trailers;
}

QString TrailerChamadaAChamada400(TZEDiBoleto& boleto, const std::function<void(TZEDiTitulo&, bool)>& estragar)
{
    TZEDiBancoClass& k = boleto.Banco.BancoClass();
    const QByteArray inteira = Remessa(boleto);
    TZEDiTitulo& terceiro = *boleto.ListadeBoletos.at(2);
    // The CNAB 400 calls append to the list they are given, so the abandoned file gets a list of
    // its own and just the bank's inner state can reach the second one.
    QStringList abandonado;
    k.GerarRegistroHeader400(1, abandonado);
    k.GerarRegistroTransacao400(terceiro, abandonado);
    QStringList linhas;
    k.GerarRegistroHeader400(1, linhas);
    k.GerarRegistroTransacao400(*boleto.ListadeBoletos.at(0), linhas);
    estragar(terceiro, true);
    EXPECT_THROW(k.GerarRegistroTransacao400(terceiro, linhas), BoletoError);
    estragar(terceiro, false);
    k.GerarRegistroTransacao400(*boleto.ListadeBoletos.at(1), linhas);
    k.GerarRegistroTrailler400(linhas);
    // Header, first title, second title and trailer make four. A fifth line would mean the refused
    // title had written something before it threw. The count supposes one line per title.
    EXPECT_EQ(linhas.size(), 4);
    EXPECT_EQ(Remessa(boleto), inteira);
    return linhas.last();
}

QString Executar(const QString& programa, const QStringList& argumentos, const QByteArray& entrada)
{
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForStarted()) << programa.toStdString();
    if (!entrada.isEmpty())
        p.write(entrada);
    // Closing the input gives the program its end of file; one that reads standard input to the
    // end would otherwise wait until the timeout.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString DesenharCodigo(int simbologia, const QByteArray& dados, const QString& arquivo, int escala)
{
    zint_symbol* s = ZBarcode_Create();
    s->symbology = simbologia;
    s->scale = float(escala);
    s->height = 50;
    s->whitespace_width = 10;
    qstrncpy(s->outfile, arquivo.toLocal8Bit().constData(), sizeof(s->outfile));
    const int erro = ZBarcode_Encode_and_Print(s, reinterpret_cast<const unsigned char*>(dados.constData()),
                                               int(dados.size()), 0);
    // The error text lives in the symbol and is copied before ZBarcode_Delete frees it. A warning
    // counts as drawn and gives an empty text. Unlike Executar, this leaves it to the caller to
    // fail the test.
    const QString texto = erro >= ZINT_ERROR ? QString::fromLatin1(s->errtxt) : QString();
    ZBarcode_Delete(s);
    return texto;
}

QString LerComZbar(const QString& arquivo)
{
    return Executar(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), arquivo})
        .trimmed();
}

QString Linha(int largura, std::initializer_list<std::pair<int, QString>> campos)
{
    QString l(largura, QLatin1Char(' '));
    // Each text replaces as many characters as it has, so the width holds while texts end inside
    // the line; one that runs past the end makes the line longer. {5, "AB"} fills positions 5 and
    // 6, and a later field wins over an earlier one.
    for (const auto& [pos, texto] : campos)
        l.replace(pos - 1, texto.size(), texto);
    return l;
}

void ConferirCampos(const QStringList& linhas, std::initializer_list<CampoEsperado> campos)
{
    for (const CampoEsperado& c : campos) {
        // A missing line ends the whole check, since the access below would be out of range.
        // ASSERT_LT returns from the function, which is why it must be void.
        ASSERT_LT(c.linha, linhas.size());
        const int largura = c.fim - c.inicio + 1;
        // A short value is padded on the right: "AB" for positions 5 to 10 is compared as "AB" and
        // four blanks. A value longer than its field is not cut, so it fails.
        const QString esperado = c.valor.size() < largura ? c.valor.leftJustified(largura) : c.valor;
        EXPECT_EQ(linhas.at(c.linha).mid(c.inicio - 1, largura).toStdString(), esperado.toStdString())
            << "line " << c.linha << ", positions " << c.inicio << "-" << c.fim;
    }
}

void LerRetornoDasLinhas(TZEDiBoleto& boleto, const QStringList& linhas)
{
    // The array needs a name because QBuffer works on it by pointer and does not copy it. join
    // puts CR LF between lines only, so the last one gets its own.
    QByteArray bytes = boleto::ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    boleto.LerRetorno(&buffer);
}

std::optional<QString> RecusaAoLerRetorno(TZEDiBoleto& boleto, const QStringList& linhas)
{
    // Just BoletoError counts as a refusal; another exception goes on to the test. An empty
    // optional means the file was read, which an empty message could not tell apart.
    try {
        LerRetornoDasLinhas(boleto, linhas);
    } catch (const BoletoError& e) {
        return e.Mensagem();
    }
    return std::nullopt;
}

void ConferirMultaOuJurosNegativosRecusados(TZEDiTipoCobranca tipo,
                                            const std::function<TZEDiTitulo&(TZEDiBoleto&)>& titulo)
{
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        bool multa; // else the interest
        const char* mensagem;
    };
    const Caso casos[] = {{c400, true, "percentual negativo (-2,00%)"},
                          {c400, false, "valor negativo (R$ -0,10)"},
                          {c240, false, "valor negativo (R$ -0,10)"}};
    // Each case has a fresh boleto and title, so the negative value of one case cannot be what
    // gets the next one refused.
    for (const Caso& c : casos) {
        auto b = NovoBoleto(tipo, c.layout);
        TZEDiTitulo& t = titulo(*b);
        if (c.multa) {
            t.PercentualMulta = Decimal(-2);
        } else {
            // The interest is set as an amount per day, the form in which the message quotes R$
            // -0,10.
            t.CodigoMoraJuros = cjValorDia;
            t.ValorMoraJuros = Decimal::deCentavos(-10);
        }
        SCOPED_TRACE(c.mensagem);
        try {
            Remessa(*b);
            // Reached just when the remittance was written without a refusal, which is the failure
            // this check looks for.
            ADD_FAILURE();
        } catch (const BoletoError& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.mensagem))) << qPrintable(e.Mensagem());
        }
    }
}

// Rows that leave out the flags write both layouts; "true, false" means CNAB 400 alone, and the
// SICOOB variant of Banco do Brasil writes CNAB 240 alone. A type may have several rows, as Banco
// do Brasil does for agreements of four and seven digits. BoletoDoPerfil copies the texts without
// a null test, so each row gives all three.
const std::vector<PerfilBanco>& PerfisDosBancos()
{
    static const std::vector<PerfilBanco> perfis = {
        {cobBancoDoBrasil, "1234", "000123", "18"},
        {cobBancoDoBrasil, "3141592", "000123", "17"},
        {cobBancoDoBrasilAPI, "3141592", "000123", "17"},
        {cobBancoDoBrasilWS, "123456", "000123", "17"},
        {cobPenseBankAPI, "1234", "000123", "18"},
        {cobBancoDoBrasilSICOOB, "0002468013", "000123", "1", false, true},
        {cobItau, "", "000123", "109"},
        {cobItau, "", "000123", "102"},
        {cobBancoSofisaItau, "", "000123", "109", true, false},
        {cobCaixaEconomica, "", "205713", "RG"},
        {cobCaixaEconomica, "", "205713", "SR"},
        {cobCaixaSicob, "87000", "87000005813", "SR"},
        {cobSantander, "", "1234567", "101"},
        {cobBancoSofisaSantander, "", "1234567", "101", true, false},
        {cobBradesco, "", "000123", "09"},
        {cobBancoAthenaBradesco, "", "000123", "09"},
        {cobBancoQITechSCD, "", "000123", "09"},
        {cobBancoUY3, "", "000123", "09"},
        {cobBancoBocomBBM, "", "000123", "09", true, false},
        {cobMoneyPlus, "", "000123", "09"},
        {cobBancoCresolSCRS, "3141592", "000123", "09", true, false},
        {cobBancoCresol, "3141592", "000123", "09"},
        {cobBancoSisprime, "3141592", "000123", "09", true, false},
        {cobBancoPine, "", "000123", "112", true, false},
        {cobBancoPineBradesco, "", "000123", "09", true, false},
        {cobBicBanco, "", "305", "09", true, false},
        {cobBradescoSICOOB, "407", "88211", "09", true, false},
        {cobBancoSafra, "", "1234", "1"},
        {cobSafraBradesco, "", "1234", "02", true, false},
        {cobSicred, "", "12345", "1"},
        {cobBancoob, "", "123456", "1"},
        {cobBancoSicoob, "", "123456", "1"},
        {cobBanrisul, "", "1234567", "1"},
        {cobBanestes, "", "123", "11"},
        {cobBancoMercantil, "", "123", "1", true, false},
        {cobBancoDoNordeste, "", "123", "21", true, false},
        {cobBancoCECRED, "123456", "123", "1"},
        {cobBancoAilos, "123456", "123", "1"},
        {cobUnicredRS, "", "123", "21"},
        {cobUnicredES, "", "123", "21"},
        {cobUnicredSC, "", "123", "09"},
        {cobCrediSIS, "20471", "123", "18"},
        {cobBanese, "", "123", "1"},
    };
    return perfis;
}

std::unique_ptr<TZEDiBoleto> BoletoDoPerfil(const PerfilBanco& perfil, TZEDiLayoutRemessa layout, int titulos)
{
    auto b = NovoBoleto(perfil.tipo, layout);
    b->Cedente.Convenio = QString::fromLatin1(perfil.convenio);
    b->Cedente.CodigoCedente = QString::fromLatin1(perfil.codigoCedente);
    // A code of digits alone takes the place of NovoBoleto's TRANSM01 for all the profiles.
    b->Cedente.CodigoTransmissao = QStringLiteral("1234567");
    for (int i = 0; i < titulos; ++i) {
        TZEDiTitulo& t = *b->CriarTituloNaLista();
        t.SetVencimento(QDate(2025, 3, 31));
        // Amounts differ by a cent, so a total shows which titles it covers: three titles give
        // 10,00 + 10,01 + 10,02 = 30,03.
        t.SetValorDocumento(Decimal::deCentavos(1000 + i));
        t.SetCarteira(QString::fromLatin1(perfil.carteira));
        // Numbering starts at 1, so no title has a nosso número of zero.
        t.SetNossoNumero(QString::number(i + 1));
        t.NumeroDocumento = QString::number(500 + i);
        t.SeuNumero = QStringLiteral("SEU%1").arg(i);
        t.DataDocumento = QDate(2025, 3, 1);
        t.Sacado.NomeSacado = QStringLiteral("José da Silva");
        t.Sacado.Pessoa = pFisica;
        t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
        t.Sacado.Logradouro = QStringLiteral("Rua das Flores");
        t.Sacado.Numero = QStringLiteral("10");
        t.Sacado.Bairro = QStringLiteral("Centro");
        t.Sacado.Cidade = QStringLiteral("Campinas");
        t.Sacado.UF = QStringLiteral("SP");
        t.Sacado.CEP = QStringLiteral("13010-000");
    }
    return b;
}
