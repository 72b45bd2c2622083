/*
 * Exercises the older boleto family through its public calls: looking up banks and their
 * operations by name, the title and bank model, and the text and check-digit helpers. Expected
 * values are mostly literal tables looped over inside a test, and failures are compared by the
 * full text of the error message. The digit test instead builds one batch of requests, hands it to
 * a Python script and compares the answers with the C++ results line by line. The tests share no
 * state, so their order does not matter.
 */
#include "boleto/legacy/descricao.h"
#include "boleto/legacy/formatacao.h"
#include "legacy/legado_teste.h"

#include <gtest/gtest.h>

// The older boleto family's registry, model and text rules.
namespace boleto::legado {
namespace {

using namespace teste;

// Pads with zeros on the left but never cuts: a value longer than the width comes back whole, so
// "123" at 5 gives "00123" while ten digits at 8 stay ten.
QString nn(const QString& v, int largura)
{
    return v.rightJustified(largura, QLatin1Char('0'));
}

TEST(LegadoRegistro, EncontraCadaBancoPeloCodigoECadaOperacaoPeloNome)
{
    struct Caso
    {
        const char* codigo;
        const char* classe;
        const char* nome;
        quint8 imagem;
    };
    // The order of the rows counts, because the class names collected from them are compared with
    // the registry's own list as a sequence. A new bank needs its row at the same position as in
    // the registry. Codes are written short on purpose: "1" and "33" must find the classes ending
    // in 001 and 033.
    const Caso casos[] = {
        {"1", "TRLBanco001", "BANCO DO BRASIL", 0},
        {"453", "TRLBanco453", "BANCO RURAL", 18},
        {"409", "TRLBanco409", "UNIBANCO", 15},
        {"237", "TRLBanco237", "BRADESCO", 6},
        {"399", "TRLBanco399", "HSBC", 14},
        {"104", "TRLBanco104", "Caixa Econ. Federal", 4},
        {"341", "TRLBanco341", "Banco Itaú S.A.", 10},
        {"275", "TRLBanco275", "Banco Real S.A.", 8},
        {"356", "TRLBanco356", "Banco Real ABN AMRO", 8},
        {"33", "TRLBanco033", "SANTANDER", 19},
    };
    // The seven operations each bank must offer. The loop checks presence only, not order; the
    // checks after it use the count of seven to separate them from a bank's extras.
    const QStringList contrato = {"GetNomeBanco",
                                  "GetImagem",
                                  "GetCampoLivreCodigoBarra",
                                  "CalcularDigitoNossoNumero",
                                  "FormatarBoleto",
                                  "GerarRemessa",
                                  "LerRetorno"};
    QStringList classes;
    for (const Caso& c : casos) {
        const BancoLegado banco = BancoLegado::PorCodigo(QString::fromLatin1(c.codigo));
        EXPECT_EQ(banco.NomeClasse(), QString::fromLatin1(c.classe));
        // Read as UTF-8 because of the ú in Itaú, which fromLatin1 would turn into two characters.
        EXPECT_EQ(banco.GetNomeBanco(), QString::fromUtf8(c.nome));
        EXPECT_EQ(banco.GetImagem(), c.imagem) << c.classe;
        const QStringList operacoes = OperacoesDaClasse(banco.NomeClasse());
        for (const QString& o : contrato)
            EXPECT_TRUE(operacoes.contains(o)) << c.classe << " " << o.toStdString();
        // The reference of an account reaches the same name and logo through the registry.
        TRLBanco referencia;
        referencia.SetCodigo(QString::fromLatin1(c.codigo));
        EXPECT_EQ(referencia.Nome(), QString::fromUtf8(c.nome));
        EXPECT_EQ(referencia.ImagemBanco(), c.imagem);
        classes << banco.NomeClasse();
    }
    EXPECT_EQ(ClassesRegistradas(), classes);
    // Bank 341 alone publishes its writer, reader and lookups.
    EXPECT_EQ(OperacoesDaClasse(QStringLiteral("TRLBanco341")).mid(7),
              (QStringList{"GerarRemessaCNAB400", "LerRetornoCNAB400", "VerificaOcorrenciaOriginal",
                           "VerificaMotivoRejeicaoComando"}));
    // Size seven, together with the seven names found in the loop, means this bank has the
    // contract and nothing more.
    EXPECT_EQ(OperacoesDaClasse(QStringLiteral("TRLBanco001")).size(), 7);
}

TEST(LegadoRegistro, ClasseOuOperacaoQueNaoExisteDaErroClaro)
{
    // Left empty, so each call below fails either on the name lookup or on the arguments its
    // operation needs.
    ArgumentosOperacao nada;
    EXPECT_EQ(
        Erro([&] { ChamarOperacao(QStringLiteral("TRLBanco999"), QStringLiteral("GetNomeBanco"), nada); }),
        QStringLiteral("A classe de boleto TRLBanco999 não está registrada."));
    EXPECT_EQ(Erro([&] {
                  ChamarOperacao(QStringLiteral("TRLBanco001"), QStringLiteral("GerarRemessaCNAB400"), nada);
              }),
              QStringLiteral("A classe de boleto TRLBanco001 não tem a operação GerarRemessaCNAB400."));
    // Operation names are case-sensitive: the same name in lower case counts as missing.
    EXPECT_EQ(
        Erro([&] { ChamarOperacao(QStringLiteral("TRLBanco341"), QStringLiteral("getnomebanco"), nada); }),
        QStringLiteral("A classe de boleto TRLBanco341 não tem a operação getnomebanco."));
    // An operation called without what its contract takes is refused, not run on nothing.
    EXPECT_EQ(
        Erro([&] {
            ChamarOperacao(QStringLiteral("TRLBanco237"), QStringLiteral("CalcularDigitoNossoNumero"), nada);
        }),
        QStringLiteral("A operação CalcularDigitoNossoNumero do banco 237 - BRADESCO precisa de um título."));
    EXPECT_EQ(
        Erro([&] { ChamarOperacao(QStringLiteral("TRLBanco104"), QStringLiteral("GerarRemessa"), nada); }),
        QStringLiteral("A operação GerarRemessa do banco 104 - Caixa Econ. Federal precisa de um arquivo de "
                       "cobrança e uma lista de linhas."));
    // Lookup by code fails with its own message, which gives the code and not a class name.
    EXPECT_EQ(Erro([] { BancoLegado::PorCodigo(QStringLiteral("999")); }),
              QStringLiteral("O banco 999 não está disponível"));
}

// Every record table of the family covers its record without gaps or overlaps.
TEST(LegadoRegistro, TabelasDeCadaBancoSemLacunas)
{
    for (const QString& classe : ClassesRegistradas()) {
        // The pointer is dereferenced without a test, which relies on each name listed by the
        // registry also being found by the lookup.
        const DescricaoBancoLegado& b = *ProcurarClasseBanco(classe);
        EXPECT_EQ(ConferirLayout(b.campoLivre), QStringList()) << classe.toStdString();
        // A bank may lack either remessa layout; an absent one is skipped, not counted as a
        // failure.
        for (const auto* remessa : {&b.remessa400, &b.remessa240}) {
            if (!*remessa)
                continue;
            for (const auto* registros : {&(*remessa)->cabecalho, &(*remessa)->detalhe, &(*remessa)->rodape})
                for (const RegistroLegado& r : *registros)
                    EXPECT_EQ(ConferirLayout(r), QStringList()) << classe.toStdString();
        }
    }
}

TEST(LegadoModelo, CodigoDoBancoDigitoENome)
{
    struct Caso
    {
        const char* escrito;
        const char* codigo;
        const char* digito;
    };
    // The digits agree with modulo 11 using weights 2, 3, 4 from the right: 237 gives 7 × 2 + 3 ×
    // 3 + 2 × 4 = 31, remainder 9, and 11 − 9 = 2. A code of zeros means no bank, so both code and
    // digit are empty, and blanks around a code are dropped.
    const Caso casos[] = {{"1", "001", "9"}, {"237", "237", "2"}, {"341", "341", "7"},
                          {"0", "", ""},     {"000", "", ""},     {" 33 ", "033", "7"}};
    for (const Caso& c : casos) {
        TRLBanco b;
        b.SetCodigo(QString::fromLatin1(c.escrito));
        EXPECT_EQ(b.Codigo(), QString::fromLatin1(c.codigo)) << c.escrito;
        EXPECT_EQ(b.Digito(), QString::fromLatin1(c.digito)) << c.escrito;
    }
    TRLBanco desconhecido;
    desconhecido.SetCodigo(QStringLiteral("999"));
    EXPECT_EQ(Erro([&] { desconhecido.Nome(); }), QStringLiteral("O banco 999 não está disponível"));
    // An unknown bank has no name but still answers with image 0. Bank 001 uses 0 too, so the
    // image number cannot tell whether a bank is known.
    EXPECT_EQ(desconhecido.ImagemBanco(), 0);

    TRLBTitulo t = Titulo("748");
    EXPECT_EQ(Erro([&] { t.DigitoNossoNumero(); }),
              QStringLiteral("Os boletos para o banco 748 não estão disponíveis"));
}

TEST(LegadoModelo, CopiaDoTituloEIndependenteEAListaRecusaIndiceForaDela)
{
    TRLBTitulo original = Titulo("001");
    TListaTitulos lista;
    TRLBTitulo& copia = AdicionarCopiaTitulo(lista, original);
    // The edits reach a nested address, the bank inside the account and a string list, so a copy
    // sharing any of these with the original would show up below.
    copia.Sacado.Endereco.Cidade = QStringLiteral("Londrina");
    copia.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("237"));
    copia.Instrucoes << QStringLiteral("outra");
    EXPECT_EQ(original.Sacado.Endereco.Cidade, QStringLiteral("Curitiba"));
    EXPECT_EQ(original.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("001"));
    EXPECT_EQ(original.Instrucoes.size(), 2);
    // The reference returned on adding is the element held by the list, not another copy.
    EXPECT_EQ(&TituloDaLista(lista, 0), &copia);
    EXPECT_EQ(Erro([&] { TituloDaLista(lista, 1); }),
              QStringLiteral("Não há título na posição 1 da lista (1 títulos)."));
    EXPECT_EQ(Erro([&] { TituloDaLista(lista, -1); }),
              QStringLiteral("Não há título na posição -1 da lista (1 títulos)."));
}

TEST(LegadoFormatacao, FormatarCampoLimpaAlinhaEPreenche)
{
    struct Caso
    {
        const char* texto;
        int largura;
        bool esquerda;
        char preenchimento;
        const char* esperado;
    };
    // Cutting follows the alignment: at width 3, "12345" keeps its end when right-aligned and its
    // start when left-aligned. The fill character is cleaned like the text, so 'x' becomes 'X' and
    // '-' a blank. Outer blanks go before unsupported characters turn into blanks, which is why
    // the three from "Å×Ø" stay in front.
    const Caso casos[] = {
        {"ação", 6, true, ' ', "ACAO  "},  {"12345", 3, false, '0', "345"},
        {"12345", 3, true, '0', "123"},    {"12", 5, false, 'x', "XXX12"},
        {"12", 5, false, '-', "   12"},    {"  São Paulo\t ", 12, true, ' ', "SAO PAULO   "},
        {"a?b\nc", 5, true, ' ', "A B C"}, {"Å×Ø~'\"!@#", 9, true, ' ', "   ~'\"!@#"},
        {"ñüçãé", 5, true, ' ', "NUCAE"},  {"", 3, true, ' ', "   "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(
            FormatarCampo(QString::fromUtf8(c.texto), c.largura, c.esquerda, QLatin1Char(c.preenchimento)),
            QString::fromUtf8(c.esperado))
            << c.texto;
}

TEST(LegadoFormatacao, Modulo10EModulo11)
{
    // A sum of zero must give 0, since 10 − 0 would be two digits.
    EXPECT_EQ(Modulo10(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(Modulo11(QStringLiteral("001"), 9), QStringLiteral("9"));
    // Bank 237's remainder form: 1 × 2 + 9 × 7 = 65, remainder 10.
    EXPECT_EQ(Modulo11(QStringLiteral("0900000000001"), 7, true), QStringLiteral("10"));
    EXPECT_EQ(Erro([] { Modulo11(QStringLiteral("12a"), 9); }),
              QStringLiteral("\"12a\" não é um número válido para o dígito"));
    EXPECT_EQ(Erro([] { Modulo10(QStringLiteral("1 2")); }),
              QStringLiteral("\"1 2\" não é um número válido para o dígito"));
}

// The digits of the nosso número of every bank, recomputed by the independent script over the
// digits each bank's rule takes.
TEST(LegadoDigitos, ConferemComOutroCalculo)
{
    struct Caso
    {
        const char* banco;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        QString (*entrada)(const TRLBTitulo&);
    };
    const Caso casos[] = {
        {"001", [](const TRLBTitulo& t) { return QStringLiteral("mod11 9 ") + nn(t.NossoNumero, 11); }},
        {"409", [](const TRLBTitulo& t) { return QStringLiteral("mod11 9 ") + nn(t.NossoNumero, 14); }},
        {"104", [](const TRLBTitulo& t) { return QStringLiteral("mod11 9 ") + nn(t.NossoNumero, 10); }},
        {"033", [](const TRLBTitulo& t) { return QStringLiteral("mod11 9 ") + nn(t.NossoNumero, 12); }},
        {"237",
         [](const TRLBTitulo& t) {
             // Carteira 9 and número 1 give 0900000000001, the same input as the remainder 10 case
             // of the previous test.
             return QStringLiteral("bradesco ") + nn(t.Carteira, 2) + nn(t.NossoNumero, 11);
         }},
        {"341",
         [](const TRLBTitulo& t) {
             return QStringLiteral("mod10 ") + nn(t.Cedente.ContaBancaria.CodigoAgencia, 4) +
                    nn(t.Cedente.ContaBancaria.NumeroConta, 5) + nn(t.Carteira, 3) + nn(t.NossoNumero, 8);
         }},
        {"275",
         [](const TRLBTitulo& t) {
             return QStringLiteral("mod10 ") + nn(t.NossoNumero, 15) +
                    nn(t.Cedente.ContaBancaria.CodigoAgencia, 4) + nn(t.Cedente.ContaBancaria.NumeroConta, 7);
         }},
    };
    QByteArray entrada;
    QStringList esperado;
    for (const Caso& c : casos) {
        for (const char* numero : {"1", "123", "4711", "9999999", "31415926", "2718281828"}) {
            for (const char* carteira : {"9", "18"}) {
                TRLBTitulo t = Titulo(c.banco);
                t.NossoNumero = QString::fromLatin1(numero);
                t.Carteira = QString::fromLatin1(carteira);
                // Only the ten-digit number is skipped. Bank 341 takes eight digits and the
                // padding does not cut, so the script would get 22 digits in place of 20. Skipping
                // before both appends keeps requests and expected digits paired.
                if (QByteArray(c.banco) == "341" && t.NossoNumero.size() > 8)
                    continue;
                entrada += (c.entrada(t) + QLatin1Char('\n')).toLatin1();
                esperado << BancoLegado::PorCodigo(QString::fromLatin1(c.banco)).CalcularDigitoNossoNumero(t);
            }
        }
    }
    // One run answers the whole batch. It needs python3 to be available and the directory macro to
    // be a string literal, since it is joined to the file name at compile time.
    const QString saida = Executar(QStringLiteral("python3"),
                                   {QStringLiteral(ZEFRA_BOLETO_TEST_DIR "/conferir_digitos.py")}, entrada);
    // Without trimming, the final line break would add an empty last entry and the lists would
    // differ in length.
    EXPECT_EQ(saida.trimmed().split(QLatin1Char('\n')), esperado);
}

} // namespace
} // namespace boleto::legado
