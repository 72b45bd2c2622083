/*
 * Exercises the engine through its facade: bank identity and choice by number, the component's
 * defaults and print checks, the setters of title and beneficiary, occurrence names and the
 * standard instruction texts. A test takes a new component, gives it a collection type and reads
 * back either the stored state or the refusal thrown as EZEDiBoleto. Titles consult the bank and
 * the print component of the boleto that holds them, so type, layout and kind of days are set
 * before the values that depend on them. Tests driven by a table tag their failures with the row.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/tipo_ocorrencia.h"
#include "boleto/engine/tipos_cobranca.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The message of the refusal an action raises; empty when it raises none.
template <typename Acao> QString erro(Acao&& acao)
{
    // Only EZEDiBoleto and what derives from it are turned into text; another exception passes
    // through and fails the test. A refusal with an empty message would look like success.
    try {
        acao();
    } catch (const EZEDiBoleto& e) {
        return e.Mensagem();
    }
    return QString();
}

// Every collection type answers with its bank's identity; a bank this installation does not carry
// yet answers its rules with the system's notice naming it.
TEST(Facade, CadaTipoDeCobrancaRespondeComSeuBanco)
{
    // Goes by ordinal, so the enumerators must run from 0 without gaps up to
    // kQuantidadeTiposCobranca; a new type is covered as soon as the count grows.
    for (int i = 0; i < kQuantidadeTiposCobranca; ++i) {
        const auto tipo = TZEDiTipoCobranca(i);
        const BancoDoTipoCobranca& esperado = BancoDoTipo(tipo);
        auto b = NovoBoleto(cobNenhum);
        b->Banco.SetTipoCobranca(tipo);
        EXPECT_EQ(b->Banco.Numero(), esperado.numero) << i;
        EXPECT_EQ(b->Banco.Digito(), esperado.digito) << i;
        EXPECT_EQ(b->Banco.Nome(), QString::fromUtf8(esperado.nome)) << i;
        EXPECT_EQ(b->Banco.NumeroCorrespondente(), esperado.correspondente) << i;
        TZEDiTitulo& t = *b->CriarTituloNaLista();
        // A null descricao marks a bank that is not carried. With a description, the beneficiary
        // field must be built without an exception and the row ends here; without one, the code
        // below expects the notice.
        if (esperado.descricao) {
            EXPECT_NO_THROW(b->Banco.MontarCampoCodigoCedente(t)) << i;
            continue;
        }
        // A try block instead of EXPECT_THROW, because the exception itself is inspected: funcao()
        // must name the bank's class and the message must carry the notice.
        try {
            b->Banco.MontarCodigoBarras(t);
            ADD_FAILURE() << "no notice for " << esperado.classe;
        } catch (const BancoNaoDisponivel& e) {
            EXPECT_TRUE(e.funcao().contains(QString::fromLatin1(esperado.classe))) << qPrintable(e.funcao());
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("não está disponível nesta versão do sistema")));
        }
        EXPECT_THROW(Remessa(*b), BancoNaoDisponivel);
    }
}

// Each collection type creates its bank's class, with the number, digit, name and correspondent
// the bank is known by. Santander also answers to its former number 353, whose CNAB 400 returns it
// reads as its own.
TEST(Facade, IdentidadeDeCadaTipoDeCobranca)
{
    struct Identidade
    {
        TZEDiTipoCobranca tipo;
        const char* classe;
        // The digit is a number, not a character, since banks 748 and 99 have 10.
        int numero, digito;
        const char* nome;
        // Holds 0 where there is no correspondent. The number and this field together tell types
        // of one bank apart: cobBradesco is 237 with 0, cobBradescoSICOOB is 237 with 756.
        int correspondente;
    };
    // clang-format off
    const Identidade bancos[] = {
        {cobNenhum, "TZEDiBancoClass", 0, 0, "Não definido", 0},
        {cobBancoDoBrasil, "TZEDiBancoBrasil", 1, 9, "Banco do Brasil", 0},
        {cobSantander, "TZEDiBancoSantander", 33, 7, "BANCO SANTANDER", 353},
        {cobCaixaEconomica, "TZEDiCaixaEconomica", 104, 0, "Caixa Economica Federal", 0},
        {cobCaixaSicob, "TZEDiCaixaEconomicaSICOB", 104, 0, "Caixa Economica Federal", 0},
        {cobBradesco, "TZEDiBancoBradesco", 237, 2, "BRADESCO", 0},
        {cobItau, "TZEDiBancoItau", 341, 7, "BANCO ITAU SA", 0},
        {cobBancoMercantil, "TZEDiBancoMercantil", 389, 1, "Banco Mercantil", 0},
        {cobSicred, "TZEDiBancoSicredi", 748, 10, "Sicredi", 0},
        {cobBancoob, "TZEDiBancoSicoob", 756, 0, "SICOOB", 0},
        {cobBanrisul, "TZEDiBanrisul", 41, 8, "Banrisul", 0},
        {cobBanestes, "TZEDiBancoBanestes", 21, 3, "Banestes", 0},
        {cobHSBC, "TZEDiBancoHSBC", 399, 9, "HSBC", 0},
        {cobBancoDoNordeste, "TZEDiBancoNordeste", 4, 3, "Banco do Nordeste", 0},
        {cobBRB, "TZEDiBancoBRB", 70, 1, "BRB", 0},
        {cobBicBanco, "TZEDiBancoBic", 237, 2, "Bradesco", 0},
        {cobBradescoSICOOB, "TZEDiBancoBradescoSICOOB", 237, 2, "Bradesco", 756},
        {cobBancoSafra, "TZEDiBancoSafra", 422, 7, "Banco Safra", 0},
        {cobSafraBradesco, "TZEDiBancoSafraBradesco", 237, 2, "Banco Safra", 422},
        {cobBancoCECRED, "TZEDiBancoAilos", 85, 0, "AILOS", 0},
        {cobBancoDaAmazonia, "TZEDiBancoAmazonia", 3, 5, "Banco da Amazônia", 0},
        {cobBancoDoBrasilSICOOB, "TZEDiBancoBrasilSICOOB", 1, 9, "Banco do Brasil", 756},
        {cobUniprime, "TZEDiBancoUniprime", 99, 10, "Uniprime", 0},
        {cobUnicredRS, "TZEDiBancoUnicredRS", 91, 4, "UNICRED", 0},
        {cobBanese, "TZEDiBancoBanese", 47, 7, "Banese", 0},
        {cobCrediSIS, "TZEDiBancoCredisis", 97, 3, "CrediSIS", 0},
        {cobUnicredES, "TZEDiBancoUnicredES", 136, 8, "UNICRED DO BRASIL", 0},
        {cobBancoCresolSCRS, "TZEDiBancoCresolSCRS", 237, 2, "Bradesco", 133},
        {cobCitiBank, "TZEDiBancoCitiBank", 745, 5, "CITIBANK", 0},
        {cobBancoABCBrasil, "TZEDiBancoABCBrasil", 246, 2, "ABC Brasil", 0},
        {cobDaycoval, "TZEDiBancoDaycoval", 707, 2, "Banco Daycoval", 0},
        {cobUniprimeNortePR, "TZEDiBancoSisprime", 84, 1, "SISPRIME", 0},
        {cobBancoPine, "TZEDiBancoPine", 643, 2, "Pine", 0},
        {cobBancoPineBradesco, "TZEDiBancoPineBradesco", 237, 2, "Bradesco", 643},
        {cobUnicredSC, "TZEDiBancoUnicredSC", 237, 2, "BRADESCO", 0},
        {cobBancoAlfa, "TZEDiBancoAlfa", 25, 2, "BANCO ALFA S.A.", 0},
        {cobBancoDoBrasilAPI, "TZEDiBancoBrasil", 1, 9, "Banco do Brasil", 0},
        {cobBancoDoBrasilWS, "TZEDiBancoBrasil", 1, 9, "Banco do Brasil", 0},
        {cobBancoCresol, "TZEDiBancoCresol", 133, 3, "Cresol", 133},
        {cobMoneyPlus, "TZEDiBancoBradescoMoneyPlus", 274, 7, "MONEYPLUS", 0},
        {cobBancoC6, "TZEDiBancoC6", 336, 0, "C6BANK", 0},
        {cobBancoRendimento, "TZEDiBancoRendimento", 633, 2, "RENDIMENTO", 0},
        {cobBancoInter, "TZEDiBancoInter", 77, 9, "INTER", 0},
        {cobBancoSofisaSantander, "TZEDiBancoSofisaSantander", 33, 7, "Banco Sofisa", 637},
        {cobBS2, "TZEDiBancoBS2", 218, 6, "Banco Bs2", 0},
        {cobPenseBankAPI, "TZEDiBancoPenseBank", 1, 9, "Pense Bank", 0},
        {cobBTGPactual, "TZEDiBancoBTGPactual", 208, 1, "BTG Pactual", 0},
        {cobBancoOriginal, "TZEDiBancoOriginal", 212, 7, "ORIGINAL", 0},
        {cobBancoVotorantim, "TZEDiBancoVotorantim", 655, 6, "Banco Votorantim", 0},
        {cobBancoPefisa, "TZEDiBancoPefisa", 174, 0, "PEFISA", 0},
        {cobBancoFibra, "TZEDiBancoFibra", 224, 0, "FIBRA", 0},
        {cobBancoSofisaItau, "TZEDiBancoSofisaItau", 341, 7, "BANCO SOFISA SA", 637},
        {cobBancoIndustrialBrasil, "TZEDiBancoIndustrialBrasil", 604, 1, "BCO INDUSTRIAL", 0},
        {cobBancoAthenaBradesco, "TZEDiBancoAthenaBradesco", 237, 2, "BRADESCO", 0},
        {cobBancoQITechSCD, "TZEDiBancoQITechSCD", 329, 2, "QI SCD", 0},
        {cobBancoUY3, "TZEDiBancoUY3", 457, 2, "UY3", 0},
        {cobBancoBocomBBM, "TZEDiBancoBocomBBM", 237, 2, "BRADESCO", 107},
        {cobBancoSicoob, "TZEDiBancoSicoob", 756, 0, "SICOOB", 0},
        {cobBancoSisprime, "TZEDiBancoSisprime", 84, 1, "SISPRIME", 0},
        {cobBancoAilos, "TZEDiBancoAilos", 85, 0, "AILOS", 0},
        {cobBancoCora, "TZEDiBancoCora", 403, 9, "CORA", 0},
        {cobBancoSulcredi, "TZEDiBancoSulcredi", 322, 0, "SULCREDI", 0},
        {cobBancoCredisan, "TZEDiBancoCredisan", 89, 2, "CREDISANCED", 0},
        {cobBancoSofisa, "TZEDiBancoSofisa", 637, 9, "Banco Sofisa", 0},
        {cobBancoVortx, "TZEDiBancoVortx", 310, 0, "VORTX", 0},
    };
    // clang-format on
    ASSERT_EQ(std::size(bancos), std::size_t(kQuantidadeTiposCobranca));
    // The test before compares the facade with the engine's own table; these rows are written out,
    // so a wrong entry in that table shows up here. The size check above fails when a type is
    // added without a row.
    for (const Identidade& e : bancos) {
        auto b = NovoBoleto(cobNenhum);
        b->Banco.SetTipoCobranca(e.tipo);
        EXPECT_EQ(b->Banco.BancoClass().Descricao().nomeClasse, QString::fromLatin1(e.classe)) << e.tipo;
        EXPECT_EQ(b->Banco.Numero(), e.numero) << e.classe;
        EXPECT_EQ(b->Banco.Digito(), e.digito) << e.classe;
        EXPECT_EQ(b->Banco.Nome(), QString::fromUtf8(e.nome)) << e.classe;
        EXPECT_EQ(b->Banco.NumeroCorrespondente(), e.correspondente) << e.classe;
    }
}

// Setting the type already in force must not build the bank anew, and the payment place follows
// the bank only until a text is given by hand.
TEST(Facade, MesmoTipoMantemOBancoELocalDePagamentoSegueOBanco)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    // This bank's own width is 11, so a 5 still there after the second SetTipoCobranca shows that
    // the bank kept its settings.
    b->Banco.SetTamanhoMaximoNossoNum(5);
    b->Banco.SetTipoCobranca(cobBancoSulcredi);
    EXPECT_EQ(b->Banco.TamanhoMaximoNossoNum(), 5);
    EXPECT_EQ(b->Banco.LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do SULCREDI"));
    b->Banco.SetTipoCobranca(cobBancoVortx);
    EXPECT_EQ(b->Banco.LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do VORTX"));
    // From here the text is custom: the trailing spaces are dropped and the next change of bank
    // leaves it alone, where the change before replaced the default one.
    b->Banco.SetLocalPagamento(QStringLiteral("Em qualquer banco  "));
    b->Banco.SetTipoCobranca(cobBancoCora);
    EXPECT_EQ(b->Banco.LocalPagamento(), QStringLiteral("Em qualquer banco"));
}

// Some numbers belong to several types and the lookup must settle on one: 84 gives
// cobUniprimeNortePR and not cobBancoSisprime, 85 cobBancoCECRED and not cobBancoAilos, 756
// cobBancoob and not cobBancoSicoob. The former number 353 still leads to cobSantander, and 0 is
// refused.
TEST(Facade, TipoDeCobrancaPeloNumeroDoBanco)
{
    auto b = NovoBoleto(cobNenhum);
    struct Caso
    {
        int numero;
        TZEDiTipoCobranca tipo;
    };
    const Caso casos[] = {
        {353, cobSantander},     {1, cobBancoDoBrasil},  {107, cobBancoBocomBBM},  {133, cobBancoCresol},
        {322, cobBancoSulcredi}, {89, cobBancoCredisan}, {310, cobBancoVortx},     {403, cobBancoCora},
        {422, cobBancoSafra},    {85, cobBancoCECRED},   {84, cobUniprimeNortePR}, {748, cobSicred},
        {756, cobBancoob},       {41, cobBanrisul},      {21, cobBanestes},        {389, cobBancoMercantil},
        {4, cobBancoDoNordeste}, {70, cobBRB},           {91, cobUnicredRS},       {136, cobUnicredES},
        {97, cobCrediSIS},       {47, cobBanese}};
    for (const Caso& c : casos)
        EXPECT_EQ(b->GetTipoCobranca(c.numero), c.tipo) << c.numero;
    EXPECT_THROW(b->GetTipoCobranca(0), EZEDiBoleto);
}

// Every bank number a return may carry leads to its collection type; banks 637 and 643 choose by
// the complementary code, and a number of no bank is refused naming it.
TEST(Facade, TodoNumeroDeBancoLevaAoSeuTipoDeCobranca)
{
    struct Caso
    {
        int numero;
        TZEDiTipoCobranca tipo;
        // Empty for the numbers that lead to one type by themselves. For 637 and 643 it decides:
        // 637 with 109, 121 or 33 gives three different types, and 643 treats 9 and 009 alike, so
        // leading zeros do not count.
        const char* codigo = "";
    };
    // clang-format off
    const Caso casos[] = {
        {1, cobBancoDoBrasil}, {3, cobBancoDaAmazonia}, {4, cobBancoDoNordeste}, {8, cobSantander}, {33, cobSantander}, {353, cobSantander}, {21, cobBanestes}, {25, cobBancoAlfa}, {41, cobBanrisul}, {47, cobBanese}, {70, cobBRB}, {77, cobBancoInter}, {84, cobUniprimeNortePR}, {85, cobBancoCECRED}, {89, cobBancoCredisan}, {91, cobUnicredRS}, {97, cobCrediSIS}, {99, cobUniprime}, {104, cobCaixaEconomica}, {107, cobBancoBocomBBM}, {133, cobBancoCresol}, {136, cobUnicredES}, {174, cobBancoPefisa}, {208, cobBTGPactual}, {212, cobBancoOriginal}, {218, cobBS2}, {224, cobBancoFibra}, {237, cobBradesco}, {246, cobBancoABCBrasil}, {274, cobMoneyPlus}, {310, cobBancoVortx}, {322, cobBancoSulcredi}, {329, cobBancoQITechSCD}, {336, cobBancoC6}, {341, cobItau}, {389, cobBancoMercantil}, {399, cobHSBC}, {403, cobBancoCora}, {422, cobBancoSafra}, {457, cobBancoUY3}, {604, cobBancoIndustrialBrasil}, {633, cobBancoRendimento}, {655, cobBancoVotorantim}, {707, cobDaycoval}, {745, cobCitiBank}, {748, cobSicred}, {756, cobBancoob},
        {637, cobBancoSofisaItau, "109"}, {637, cobBancoSofisa, "121"}, {637, cobBancoSofisaSantander, "33"},
        {643, cobBancoPineBradesco, "9"}, {643, cobBancoPineBradesco, "009"}, {643, cobBancoPine, "1"},
    };
    // clang-format on
    auto b = NovoBoleto(cobNenhum);
    for (const Caso& c : casos)
        EXPECT_EQ(b->GetTipoCobranca(c.numero, QString::fromLatin1(c.codigo)), c.tipo)
            << c.numero << " " << c.codigo;
    // No type answers to these numbers, and the message must quote the one asked for.
    for (const int numero : {0, 2, 999}) {
        try {
            b->GetTipoCobranca(numero);
            ADD_FAILURE() << numero;
        } catch (const EZEDiBoleto& e) {
            EXPECT_EQ(e.Mensagem(),
                      QStringLiteral("Erro ao configurar o tipo de cobrança.\nNúmero do Banco inválido: %1")
                          .arg(numero));
        }
    }
}

// Printing asks, in this order, for a print component, a chosen bank and the beneficiary: each
// missing one is named before anything of the next is looked at.
TEST(Componente, ImprimirConfereComponenteBancoECedenteNessaOrdem)
{
    const auto mensagem = [](TZEDiBoleto& b) {
        try {
            b.Imprimir();
        } catch (const EZEDiBoleto& e) {
            return e.Mensagem();
        }
        return QString();
    };
    // Print component, bank and beneficiary name are all missing at once, so each message below
    // proves which check comes first. Each step then supplies just what was named.
    auto b = NovoBoleto(cobNenhum);
    b->Cedente.Nome.clear();
    EXPECT_EQ(mensagem(*b), QStringLiteral("Nenhum componente \"ZEDiBoletoFC\" associado"));
    // Declared after the component, so it is destroyed first; the component has to let go of it
    // before the test ends, as the call with nullptr does.
    TZEDiBoletoFCClass fc;
    b->SetZEDiBoletoFC(&fc);
    EXPECT_EQ(fc.ZEDiBoleto(), b.get());
    EXPECT_EQ(mensagem(*b), QStringLiteral("Banco não definido, impossivel listar boleto"));
    b->Banco.SetTipoCobranca(cobBancoSulcredi);
    EXPECT_EQ(mensagem(*b), QStringLiteral("Nome do cedente não informado"));
    b->Cedente.Nome = QStringLiteral("Farmácia Zefra Ltda");
    // The three requirements are met, so the next refusal is the empty title list; nothing gets
    // printed in this test.
    EXPECT_EQ(mensagem(*b), QStringLiteral("Lista de Boletos está vazia"));
    b->SetZEDiBoletoFC(nullptr);
    EXPECT_EQ(fc.ZEDiBoleto(), nullptr);
}

// A new component starts with the settings of its published defaults and no handler for the web
// services' authentication events; a handler given is kept and may hand back a token.
TEST(Componente, PropriedadesComSeusPadroes)
{
    // Built directly and not through NovoBoleto, so a value the helper may set cannot hide a
    // default.
    TZEDiBoleto b;
    EXPECT_EQ(b.Banco.TipoCobranca(), cobNenhum);
    EXPECT_EQ(b.ZEDiBoletoFC(), nullptr);
    EXPECT_TRUE(b.MAIL.isNull());
    EXPECT_TRUE(b.DirArqRemessa.isEmpty() && b.NomeArqRemessa.isEmpty() && b.PrefixArqRemessa.isEmpty());
    EXPECT_TRUE(b.DirArqRetorno.isEmpty() && b.NomeArqRetorno.isEmpty());
    EXPECT_EQ(b.NumeroArquivo, 0);
    EXPECT_FALSE(b.DataArquivo.isValid());
    EXPECT_FALSE(b.DataCreditoLanc.isValid());
    EXPECT_FALSE(b.LeCedenteRetorno);
    EXPECT_EQ(b.LayoutRemessa, c400);
    EXPECT_TRUE(b.ImprimirMensagemPadrao);
    EXPECT_FALSE(b.RemoveAcentosArqRemessa);
    EXPECT_FALSE(b.LerNossoNumeroCompleto);
    EXPECT_FALSE(b.Homologacao);
    EXPECT_TRUE(b.KeySoftwareHouse.isEmpty());
    EXPECT_FALSE(b.OnAntesAutenticar);
    EXPECT_FALSE(b.OnDepoisAutenticar);
    EXPECT_TRUE(b.ListadeBoletos.empty() && b.ListaRetornoWeb.empty());

    const QDateTime validade(QDate(2025, 3, 7), QTime(18, 0));
    QString entregue;
    // Both arguments are references, so the handler answers through them: it fills in a stored
    // token and the time it expires.
    b.OnAntesAutenticar = [&validade](QString& token, QDateTime& ate) {
        token = QStringLiteral("token-guardado");
        ate = validade;
    };
    b.OnDepoisAutenticar = [&entregue](QString& token, QDateTime&) { entregue = token; };
    QString token;
    QDateTime ate;
    b.OnAntesAutenticar(token, ate);
    EXPECT_EQ(token, QStringLiteral("token-guardado"));
    EXPECT_EQ(ate, validade);
    token = QStringLiteral("token-novo");
    b.OnDepoisAutenticar(token, ate);
    EXPECT_EQ(entregue, QStringLiteral("token-novo"));
}

// A numeric wallet is zero-filled to the bank's wallet width; a bank without a width (Caixa
// SICOB, whose return gives back the wallet's two-digit code) keeps it as given, never empty.
TEST(Titulo, CarteiraNumericaPelaLarguraDoBanco)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        const char* carteira;
        const char* guardada;
    };
    // Types cobBancoSulcredi and cobBancoMercantil have width 2, so 9 becomes 09. SR is not
    // numeric and stays as it is. For cobCaixaSicob there is no width, and fitting 14 or 7 to zero
    // characters would lose them.
    const Caso casos[] = {{cobBancoSulcredi, "9", "09"}, {cobBancoSulcredi, "SR", "SR"},
                          {cobCaixaSicob, "14", "14"},   {cobCaixaSicob, "7", "7"},
                          {cobCaixaSicob, "SR", "SR"},   {cobBancoMercantil, "9", "09"}};
    for (const Caso& c : casos) {
        auto b = NovoBoleto(c.tipo);
        TZEDiTitulo& t = *b->CriarTituloNaLista();
        t.SetCarteira(QString::fromLatin1(c.carteira));
        EXPECT_EQ(t.Carteira(), QString::fromLatin1(c.guardada)) << c.tipo << " " << c.carteira;
    }
}

TEST(Titulo, SettersSeguemAsRegrasDoBanco)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    TZEDiTitulo& t = *b->CriarTituloNaLista();
    // The hyphen is dropped and 1234 is filled with zeros to the bank's 11 digits. Twelve digits
    // are refused below and the stored number stays.
    t.SetNossoNumero(QStringLiteral("12-34"));
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000001234"));
    EXPECT_THROW(t.SetNossoNumero(QStringLiteral("123456789012")), EZEDiBoleto);
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000001234"));
    t.SetCarteira(QStringLiteral("9"));
    EXPECT_EQ(t.Carteira(), QStringLiteral("09"));
    t.SetCarteira(QStringLiteral("SR"));
    EXPECT_EQ(t.Carteira(), QStringLiteral("SR"));
    EXPECT_THROW(t.SetCodigoMora(QStringLiteral("3")), EZEDiBoleto);
    t.SetCodigoMora(QStringLiteral("1"));
    // Halves go to the even cent: 10.125 is 1012.5 cents and becomes 1012, 10.135 is 1013.5 and
    // becomes 1014. Rounding halves up would give 1013 for the first.
    t.SetValorDocumento(*Decimal::deTexto(QStringLiteral("10,125")));
    EXPECT_EQ(t.ValorDocumento(), Decimal::deCentavos(1012));
    t.SetValorDocumento(*Decimal::deTexto(QStringLiteral("10,135")));
    EXPECT_EQ(t.ValorDocumento(), Decimal::deCentavos(1014));
    // The kind of days comes before the date, because SetDataProtesto uses it. Saturday the 8th
    // moves on to Monday the 10th, which is one working day after Friday the 7th.
    t.TipoDiasProtesto = diUteis;
    t.SetVencimento(QDate(2025, 3, 7));
    t.SetDataProtesto(QDate(2025, 3, 8));
    EXPECT_EQ(t.DataProtesto(), QDate(2025, 3, 10));
    EXPECT_EQ(t.DiasDeProtesto, 1);
    // A number of zero yields to the one the web return carries, and 777 comes back without being
    // filled to 11 digits.
    t.RetornoWeb.DadosRet.TituloRet.NossoNumero = QStringLiteral("777");
    t.SetNossoNumero(QStringLiteral("0"));
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("777"));
}

// Each occurrence type's name is "to" and the words of its description, each capitalised, without
// accents or punctuation; and the enumerators sit on the rows of their descriptions.
TEST(TipoOcorrencia, NomeSegueADescricaoEOrdinalAcertaALinha)
{
    // Derives the expected name from the text alone. Form D splits an accented letter into its
    // base and a combining mark, and the ASCII filter then drops the mark; ç becomes c the same
    // way. Punctuation inside a word disappears without starting a new one: Valor/Percentual gives
    // ValorPercentual.
    const auto nomeDaDescricao = [](const QString& descricao) {
        QString nome = QStringLiteral("to");
        const QString semAcento = descricao.normalized(QString::NormalizationForm_D);
        for (const QString& palavra : semAcento.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QString limpa;
            for (const QChar c : palavra)
                if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
                    limpa += c;
            // A word made of punctuation alone leaves nothing, and front() needs at least one
            // character. Only the first letter is raised, the rest keeps its case.
            if (!limpa.isEmpty())
                nome += limpa.front().toUpper() + limpa.mid(1);
        }
        return nome;
    };
    for (int i = 0; i < kQuantidadeTiposOcorrencia; ++i) {
        const auto tipo = TZEDiTipoOcorrencia(i);
        EXPECT_EQ(NomeTipoOcorrencia(tipo), nomeDaDescricao(DescricaoTipoOcorrencia(tipo))) << i;
    }
    EXPECT_EQ(DescricaoTipoOcorrencia(TZEDiTipoOcorrencia(kQuantidadeTiposOcorrencia)), QString());
// Pairs an enumerator with its own spelling through the # operator, so the expected name cannot
// drift from the identifier.
#define CASO(t)                                                                                              \
    {                                                                                                        \
        t, #t                                                                                                \
    }
    const std::pair<TZEDiTipoOcorrencia, const char*> casos[] = {
        CASO(toRemessaRegistrar),
        CASO(toRemessaAlterarValorPercentualMulta),
        CASO(toRemessaBoletoHibrido),
        CASO(toRetornoAbatimentoCancelado),
        CASO(toRetornoLiquidado),
        CASO(toRetornoRegistroConfirmado),
        CASO(toRetornoConfirmacaoAlteracaoValorPercentualMinimoMaximo),
        CASO(toTipoOcorrenciaNenhum),
        CASO(toRetornoConfirmacaoDePedidoDeDispensaDeMulta),
        CASO(toRetornoAlteracaoQuantidadeParcela),
    };
#undef CASO
    // The loop above compares names with descriptions of the same row and would not notice an
    // enumerator standing on the wrong row; the spelled names do.
    for (const auto& [tipo, nome] : casos)
        EXPECT_EQ(NomeTipoOcorrencia(tipo), QString::fromLatin1(nome)) << int(tipo);
    // Fixed ordinals catch an enumerator inserted or removed ahead of them. Between 90 and 91 the
    // names pass from remittance to return, so a remittance type added at the end of its group
    // would also move the second value.
    EXPECT_EQ(int(toRemessaBoletoHibrido), 90);
    EXPECT_EQ(int(toRetornoAbatimentoCancelado), 91);
    EXPECT_EQ(int(toTipoOcorrenciaNenhum), 302);
    EXPECT_EQ(int(toRetornoAlteracaoQuantidadeParcela), 344);
    EXPECT_EQ(DescricaoTipoOcorrencia(toRemessaAlterarValorPercentualMulta),
              QStringLiteral("Remessa Alterar Valor/Percentual Multa"));
    EXPECT_EQ(DescricaoTipoOcorrencia(toRetornoConfirmacaoDePedidoDeDispensaDeMulta),
              QStringLiteral("Retorno Confirmação de Pedido de Dispensa de Multa"));
}

// A refused value names the limit and leaves the stored one as it was.
TEST(Titulo, RecusasNomeiamOLimiteEGuardamOValorAnterior)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    TZEDiTitulo& t = *b->CriarTituloNaLista();
    t.SetNossoNumero(QStringLiteral("42"));
    EXPECT_EQ(erro([&] { t.SetNossoNumero(QStringLiteral("1234567890-12")); }),
              QStringLiteral("Tamanho Máximo do Nosso Número é: 11"));
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000000042"));
    t.SetCodigoMora(QStringLiteral("2"));
    // This bank takes codes 1 and 2. The value 21 is made of accepted digits and is still refused,
    // so the whole code has to match; the empty text is refused as well.
    for (const char* recusado : {"", "3", "21"}) {
        EXPECT_EQ(erro([&] { t.SetCodigoMora(QString::fromLatin1(recusado)); }),
                  QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"))
            << recusado;
        EXPECT_EQ(t.CodigoMora(), QStringLiteral("2"));
    }
}

// Outside the booklet layout the instalments are not checked; in it the current one never passes
// the total, whichever of the two is set.
TEST(Titulo, ParcelaDoCarneNaoPassaDoTotal)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    TZEDiTitulo& t = *b->CriarTituloNaLista();
    // No print component is attached yet, so 3 is taken although no total was set. It goes back to
    // 0 before the booklet is attached.
    t.SetParcela(3);
    EXPECT_EQ(t.Parcela(), 3);
    t.SetParcela(0);
    TZEDiBoletoFCClass fc;
    // The title finds the layout through its component, so the check applies once this print
    // component is attached.
    fc.LayOut = lCarne;
    b->SetZEDiBoletoFC(&fc);
    // The total comes first: with it at 2, instalment 3 is refused and the stored 0 stays, while
    // 2, equal to the total, is taken.
    t.SetTotalParcelas(2);
    EXPECT_THROW(t.SetParcela(3), EZEDiBoleto);
    EXPECT_EQ(t.Parcela(), 0);
    t.SetParcela(2);
    EXPECT_EQ(t.Parcela(), 2);
    try {
        // The rule holds from the other side too: the total cannot drop to 1 while the current
        // instalment is 2.
        t.SetTotalParcelas(1);
        ADD_FAILURE() << "total abaixo da parcela aceito";
    } catch (const EZEDiBoleto& e) {
        EXPECT_EQ(
            e.Mensagem(),
            QStringLiteral("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
    }
    EXPECT_EQ(t.TotalParcelas(), 2);
    try {
        t.SetParcela(5);
        ADD_FAILURE() << "parcela acima do total aceita";
    } catch (const EZEDiBoleto& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
    }
    // Detached while both objects exist, since the local print component is destroyed before the
    // boleto.
    b->SetZEDiBoletoFC(nullptr);
}

// A day count without a date gives the date when the due date comes, in calendar or working days
// (holidays not counted); a date gives the count; negativation follows the same rule.
TEST(Titulo, DiasEDataDeProtestoENegativacaoSeAcompanham)
{
    struct Caso
    {
        const char* nome;
        TZEDiTipoDiasInstrucao tipo;
        QDate vencimento;
        int dias;
        QDate esperada;
    };
    // The first row is plain addition, the 7th plus 5 days. The last starts on Thursday, 27
    // February: Friday the 28th is day one, the weekend is passed over and Monday, 3 March, is day
    // two.
    const Caso casos[] = {
        {"corridos", diCorridos, QDate(2025, 3, 7), 5, QDate(2025, 3, 12)},
        // Friday plus three working days: Monday, Tuesday, Wednesday.
        {"úteis de sexta", diUteis, QDate(2025, 3, 7), 3, QDate(2025, 3, 12)},
        // A Saturday due date: its first working day is Monday.
        {"úteis de sábado", diUteis, QDate(2025, 3, 8), 1, QDate(2025, 3, 10)},
        {"úteis no fim de mês", diUteis, QDate(2025, 2, 27), 2, QDate(2025, 3, 3)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(cobBancoSulcredi);
        TZEDiTitulo& t = *b->CriarTituloNaLista();
        // Kinds and counts must stand before the due date, because SetVencimento is what works out
        // both dates.
        t.TipoDiasProtesto = c.tipo;
        t.TipoDiasNegativacao = c.tipo;
        t.DiasDeProtesto = c.dias;
        t.DiasDeNegativacao = c.dias;
        t.SetVencimento(c.vencimento);
        EXPECT_EQ(t.DataProtesto(), c.esperada);
        EXPECT_EQ(t.DataNegativacao, c.esperada);
        // The date set again gives back the same count.
        t.SetDataProtesto(QDate());
        // Clearing the date also resets the count, so the count found after the next call was
        // worked out from the date and is not left over.
        EXPECT_EQ(t.DiasDeProtesto, 0);
        t.SetDataProtesto(c.esperada);
        EXPECT_EQ(t.DataProtesto(), c.esperada);
        EXPECT_EQ(t.DiasDeProtesto, c.dias);
    }
    // A protest date not after the due date counts no working day, and in calendar days counts
    // back.
    auto b = NovoBoleto(cobBancoSulcredi);
    TZEDiTitulo& t = *b->CriarTituloNaLista();
    t.SetVencimento(QDate(2025, 3, 12));
    t.TipoDiasProtesto = diUteis;
    // Two days before the due date: a working-day count stops at 0 and does not go negative.
    t.SetDataProtesto(QDate(2025, 3, 10));
    EXPECT_EQ(t.DiasDeProtesto, 0);
    t.TipoDiasProtesto = diCorridos;
    t.SetDataProtesto(QDate(2025, 3, 9));
    EXPECT_EQ(t.DiasDeProtesto, -3);
}

TEST(Cedente, DocumentoAgenciaEConta)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    TZEDiCedente& c = b->Cedente;
    c.SetCNPJCPF(QStringLiteral("11222333000181"));
    EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
    // Changing the kind of registration does not touch the stored document; it decides how the
    // next one is checked, so a CNPJ is refused for a natural person.
    c.SetTipoInscricao(pFisica);
    EXPECT_THROW(c.SetCNPJCPF(QStringLiteral("11.444.777/0001-61")), EZEDiBoleto);
    EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
    // An alphanumeric CNPJ is refused, not taken by its digits (here a valid CPF's).
    c.SetTipoInscricao(pJuridica);
    // The second text holds the digits 11144477735. Dropping the letters would leave eleven digits
    // that pass as a CPF, so letters have to be noticed before the text is reduced to digits.
    for (const char* alfanumerico : {"12.ABC.345/01DE-35", "AB.111.444/777C-35"}) {
        try {
            c.SetCNPJCPF(QString::fromLatin1(alfanumerico));
            ADD_FAILURE() << alfanumerico;
        } catch (const EZEDiBoleto& e) {
            EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("CNPJ alfanumérico do cedente (") +
                                                QString::fromLatin1(alfanumerico)))
                << qPrintable(e.Mensagem());
        }
        EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
    }
    c.SetCNPJCPF(QStringLiteral("sem número"));
    EXPECT_EQ(c.CNPJCPF(), QString());
    // A branch that is not a number is kept as typed, and a lone 0 is not taken for empty.
    c.SetAgencia(QStringLiteral("12a"));
    EXPECT_EQ(c.Agencia(), QStringLiteral("12a"));
    c.SetAgencia(QStringLiteral("0"));
    EXPECT_EQ(c.Agencia(), QStringLiteral("0"));
}

// A branch or account with more digits than the bank's width was stored cut to its first digits,
// so the bar code and the remittance named another account: the boleto, its bar code and the
// remittance are refused naming the number and the width, and leading zeros still fit.
TEST(Cedente, AgenciaOuContaAlemDaLarguraDoBancoRecusaOBoleto)
{
    struct Caso
    {
        const char* agencia;
        const char* conta;
        const char* recusa; // the start of the refusal; empty when the boleto is made
    };
    // Width counts from the first digit that is not zero, so 001234 fits in 4. Text such as 12a is
    // not refused. In the last row the spaces are trimmed and the message shows 012345678 with its
    // zero but counts 8 digits.
    const Caso casos[] = {
        {"1234", "1234567", ""},
        {"001234", "0001234567", ""},
        {"12a", "1234567", ""},
        {"12345", "1234567", "Agência 12345 do cedente tem 5 dígitos e o banco 237 - BRADESCO usa 4"},
        {"1234", "12345678", "Conta 12345678 do cedente tem 8 dígitos e o banco 237 - BRADESCO usa 7"},
        {"1234", " 012345678 ", "Conta 012345678 do cedente tem 8 dígitos e o banco 237 - BRADESCO usa 7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.agencia) + " / " + c.conta);
        auto b = NovoBoleto(cobBradesco);
        // The setters take the number without complaint; the refusal comes when the bar code, the
        // check or the remittance is asked for.
        b->Cedente.SetAgencia(QString::fromLatin1(c.agencia));
        b->Cedente.SetConta(QString::fromLatin1(c.conta));
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("1"));
        t.SetCarteira(QStringLiteral("9"));
        const QString recusa = QString::fromUtf8(c.recusa);
        const QString codigo = erro([&] { b->Banco.MontarCodigoBarras(t); });
        const QString checagem = erro([&] { b->ChecarDadosObrigatorios(); });
        if (recusa.isEmpty()) {
            EXPECT_EQ(codigo, QString());
            EXPECT_EQ(checagem, QString());
            continue;
        }
        // The bar code refusal puts the title in front, since it is asked for one title; the check
        // of the whole boleto has no such prefix.
        EXPECT_TRUE(codigo.startsWith(QStringLiteral("Título 1001: ") + recusa)) << qPrintable(codigo);
        EXPECT_TRUE(checagem.startsWith(recusa)) << qPrintable(checagem);
        // The refusal must come before a file is created, so the folder stays empty.
        QTemporaryDir pasta;
        b->DirArqRemessa = pasta.path();
        EXPECT_TRUE(erro([&] { b->GerarRemessa(1); }).startsWith(recusa));
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    }
    // The same number typed again within the width is taken.
    auto b = NovoBoleto(cobBradesco);
    // LarguraExcedida goes by the number now stored, so one that fits clears the earlier refusal.
    b->Cedente.SetConta(QStringLiteral("12345678"));
    b->Cedente.SetConta(QStringLiteral("1234567"));
    EXPECT_EQ(b->Cedente.LarguraExcedida(), QString());
}

TEST(MensagensPadrao, InstrucoesDoTitulo)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100000, QStringLiteral("1"));
    // The texts speak of days, worked out from dates: from 31 March to 5 April is 5 days, and to
    // the limit of 30 April it is 30.
    t.SetDataProtesto(QDate(2025, 4, 5));
    t.ValorAbatimento = Decimal(10);
    t.ValorDesconto = Decimal(5);
    t.TipoDesconto = 1;
    t.ValorMoraJuros = Decimal(2);
    t.CodigoMoraJuros = cjTaxaMensal;
    t.DataMoraJuros = t.Vencimento();
    t.PercentualMulta = Decimal(2);
    t.DataLimitePagto = QDate(2025, 4, 30);
    QStringList m;
    b->MontarMensagensPadrao(t, m);
    // The third entry is an empty string: this discount has type 1 and no date set here, and it
    // still takes a line in the list.
    EXPECT_EQ(m, (QStringList{
                     QStringLiteral("Protestar em 5 dias corridos após o vencimento"),
                     QStringLiteral("Conceder abatimento de R$ 10,00"), QString(),
                     QStringLiteral("Cobrar juros de 2% ao mês de atraso para pagamento após o vencimento."),
                     QStringLiteral("Cobrar multa de 2,00%  para pagamento após o vencimento."),
                     QStringLiteral("Não Receber após 30 dias do vencimento.")}));
    // With the flag off the list is left empty, whatever the title holds.
    b->ImprimirMensagemPadrao = false;
    QStringList nada;
    b->MontarMensagensPadrao(t, nada);
    EXPECT_TRUE(nada.isEmpty());
}

// A percentage discount is an amount of the title, rounded once at the cent with the halves to the
// even neighbour.
TEST(MensagensPadrao, DescontoPercentualEmReaisDoTitulo)
{
    struct Caso
    {
        qint64 centavos;
        const char* taxa;
        int tipo;
        const char* linha;
    };
    // Rate times amount, in reais: 0.05001% of 10.00 is 0.005001 and goes up to 0.01, while 0.05%
    // is exactly 0.005 and goes to the even 0.00. For 15.00, 0.1% is 0.015 and becomes 0.02. In
    // the last row 0.0051 gives 0.01; a first rounding to 0.005 would have lost it.
    const Caso casos[] = {
        {100000, "2,5", 2, "Conceder desconto de R$ 25,00 para pagamento até 10/03/2025"},
        {1000, "0,05001", 2, "Conceder desconto de R$ 0,01 para pagamento até 10/03/2025"},
        {1000, "0,05", 5, "Conceder desconto de R$ 0,00 por dia de antecipaçao corrido."},
        {1500, "0,1", 6, "Conceder desconto de R$ 0,02 por dia de antecipaçao útil."},
        {1000000, "0,000049", 2, "Conceder desconto de R$ 0,00 para pagamento até 10/03/2025"},
        {1000000, "0,000051", 2, "Conceder desconto de R$ 0,01 para pagamento até 10/03/2025"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.taxa);
        auto b = NovoBoleto(cobBancoSulcredi);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), c.centavos, QStringLiteral("1"));
        t.ValorDesconto = *Decimal::deTexto(QString::fromLatin1(c.taxa));
        t.TipoDesconto = c.tipo;
        // Type 2 names a limit date in its text; types 5 and 6 give an amount per day of
        // anticipation and get no date.
        t.DataDesconto = c.tipo == 2 ? QDate(2025, 3, 10) : QDate();
        QStringList m;
        b->MontarMensagensPadrao(t, m);
        EXPECT_EQ(m, QStringList{QString::fromUtf8(c.linha)});
    }
}

} // namespace

namespace {

// Each bank's own identity and the interest codes it accepts: Pense Bank takes code 0 besides bank
// 001's 1 to 3; the SICOOB correspondent answers with bank 001 and correspondent 756.
TEST(Facade, BancosGrandesIdentidadeECodigosDeMora)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        const char* codigoMora;
        bool aceito;
        const char* localPagamento;
    };
    // The rows set types of one bank apart: code 0 is refused for cobBancoDoBrasil and taken for
    // cobPenseBankAPI, both bank 001, and code 3 is taken for cobCaixaEconomica but not for
    // cobCaixaSicob, both 104. These last two have a payment text of their own instead of one
    // built from the bank's name.
    const Caso casos[] = {
        {cobBancoDoBrasil, "0", false, "Pagar preferencialmente nas agencias do Banco do Brasil"},
        {cobPenseBankAPI, "0", true, "Pagar preferencialmente nas agencias do Pense Bank"},
        {cobItau, "9", true, "Pagar preferencialmente nas agencias do BANCO ITAU SA"},
        {cobSantander, "7", false, "Pagar preferencialmente nas agencias do BANCO SANTANDER"},
        {cobCaixaEconomica, "3", true, "Preferencialmente nas Casas Lotéricas até o valor limite"},
        {cobCaixaSicob, "3", false, "Preferencialmente nas Casas Lotéricas até o valor limite"},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(c.tipo);
        TZEDiTitulo& t = *b->CriarTituloNaLista();
        if (c.aceito) {
            EXPECT_NO_THROW(t.SetCodigoMora(QString::fromLatin1(c.codigoMora))) << c.tipo;
        } else {
            EXPECT_THROW(t.SetCodigoMora(QString::fromLatin1(c.codigoMora)), EZEDiBoleto) << c.tipo;
        }
        EXPECT_EQ(b->Banco.LocalPagamento(), QString::fromUtf8(c.localPagamento)) << c.tipo;
    }
}

} // namespace
