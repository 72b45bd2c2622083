/*
 * Pins down the exchange format shared by the gateways: how single values are written and read,
 * how keyed lines are split, sorted and saved, and how requests and responses map to those lines.
 * The tests climb from TZEDiTEFInformacao through TZEDiTEFLinha and TZEDiTEFArquivo to the request
 * and response classes. A response is filled in two steps, text into Conteudo and then
 * ConteudoToProperty, so fields compared before the second step would still hold their initial
 * values. Malformed input is covered throughout, since a gateway's answer may hold broken dates,
 * amounts or counts.
 */
#include "tef/engine/tef_arquivo.h"
#include "tef/engine/tef_banese.h"
#include "tef/engine/tef_clidtef.h"
#include "tef/engine/tef_clisitef_resposta.h"
#include "tef/engine/tef_dial_scope.h"
#include "tef/engine/tef_erros.h"
#include "tef/engine/tef_paygo.h"
#include "tef/engine/tef_paygoweb.h"
#include "tef/engine/tef_resposta.h"
#include "tef/engine/tef_vespague.h"

#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

// Amounts go out in cents and come back from whatever the gateway wrote.
TEST(FormatoMensagemTef, ValoresIdaEVolta)
{
    struct Caso
    {
        double valor;
        const char* escrito;
    };
    // Amounts under a real are padded to three digits, so 0.05 becomes 005, and half a cent goes
    // up, 1234.565 giving 123457. Zero becomes an empty string, not 0.
    const Caso casos[] = {{0.05, "005"}, {12.5, "1250"}, {0, ""}, {25.90, "2590"}, {1234.565, "123457"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TZEDiTEFInformacao::DeValor(c.valor), c.escrito) << c.valor;

    struct Leitura
    {
        const char* texto;
        double valor;
    };
    // Separators are dropped and the last two digits taken as cents, whatever the text looked
    // like: 12.50 is 1250 cents, but 12.5 is 125 cents and reads as 1.25. Text that is no number
    // reads as 0.
    const Leitura leituras[] = {{"12.50", 12.50}, {"12.5", 1.25}, {" 2590 ", 25.90}, {"1,234.56", 1234.56},
                                {"x1", 0},        {"nan", 0},     {"inf", 0},        {"-inf", 0}};
    for (const Leitura& l : leituras) {
        TZEDiTEFInformacao v;
        v.AsString = l.texto;
        EXPECT_DOUBLE_EQ(v.AsFloat(), l.valor) << l.texto;
    }
}

TEST(FormatoMensagemTef, DatasHorasEInteiros)
{
    // The integer division drops the last two digits, 2026 / 100 * 100 being 2000. A two-digit
    // year is read in the current century, so the expected date is built from the clock.
    const int seculo = QDate::currentDate().year() / 100 * 100;
    struct Caso
    {
        const char* texto;
        QDate data;
    };
    // Separators are ignored, and a day the month lacks gives an invalid date: 31 February does
    // not roll over into March.
    const Caso casos[] = {{"25122026", QDate(2026, 12, 25)},
                          {"251226", QDate(seculo + 26, 12, 25)},
                          {"31022026", QDate()},
                          {"25/12/2026", QDate(2026, 12, 25)},
                          {"", QDate()}};
    for (const Caso& c : casos) {
        TZEDiTEFInformacao v;
        v.AsString = c.texto;
        EXPECT_EQ(v.AsDate(), c.data) << c.texto;
    }
    EXPECT_EQ(TZEDiTEFInformacao::DeData(QDate(2026, 1, 2)), "02012026");
    EXPECT_EQ(TZEDiTEFInformacao::DeHora(QTime(9, 5, 7)), "090507");
    TZEDiTEFInformacao hora;
    // Second 60 is out of range and makes the whole time invalid; it is not carried into the next
    // minute.
    hora.AsString = "235960";
    EXPECT_FALSE(hora.AsTime().isValid());
    TZEDiTEFInformacao inteiro;
    inteiro.AsString = " 42 ";
    EXPECT_EQ(inteiro.AsInteger(), 42);
    // A number followed by other characters gives 0, not the 4 it starts with.
    inteiro.AsString = "4x";
    EXPECT_EQ(inteiro.AsInteger(), 0);
    EXPECT_EQ(TZEDiTEFInformacao::DeInteiro(0), "");
}

// A line is its key and value; keys of any width go out and come back.
TEST(FormatoMensagemTef, LinhasIdaEVolta)
{
    struct Caso
    {
        const char* linha;
        int id;
        int seq;
        const char* valor;
    };
    // The line splits at its first separator, so a value may itself contain an equals sign. Quotes
    // stay in the value at this level. A key part narrower than three digits, as in 01-000, gives
    // identification 0 while the value is still kept, and a line with no separator leaves
    // everything empty.
    const Caso casos[] = {
        {"000-000 = CRT", 0, 0, "CRT"},
        {"029-012 = \"VIA CLIENTE\"", 29, 12, "\"VIA CLIENTE\""},
        {"4029-000 = ABC", 4029, 0, "ABC"},
        {"01-000 = X", 0, 0, "X"},
        {"003-000 =", 3, 0, ""},
        {"sem separador", 0, 0, ""},
        {"010-000 = A = B", 10, 0, "A = B"},
    };
    for (const Caso& c : casos) {
        TZEDiTEFLinha l;
        l.SetLinha(c.linha);
        EXPECT_EQ(l.Identificacao, c.id) << c.linha;
        EXPECT_EQ(l.Sequencia, c.seq) << c.linha;
        EXPECT_EQ(l.Informacao.AsString, c.valor) << c.linha;
    }
    // Three digits are a minimum width: 7 is padded to 007, while 4029 is not cut.
    EXPECT_EQ(TZEDiTEFArquivo::Chave(4029, 0), "4029-000");
    EXPECT_EQ(TZEDiTEFArquivo::Chave(7, 3), "007-003");
}

TEST(FormatoMensagemTef, ArquivoOrdenadoSemRepeticaoESemVazios)
{
    QTemporaryDir pasta;
    QFile f(pasta.filePath("resp.001"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Out of order and with 001-000 twice, so reading has to both sort the lines and drop the
    // repeated one.
    f.write("999-999 = 0\r\n001-000 = 7\r\n000-000 = CRT\r\n001-000 = 7\r\n");
    f.close();
    TZEDiTEFArquivo a;
    a.LerArquivo(f.fileName());
    EXPECT_EQ(a.Linhas(), (QStringList{"000-000 = CRT", "001-000 = 7", "999-999 = 0"}));
    a.GravaInformacao(3, 0, "2590");
    // Writing an empty value removes the line that was there, which is why the search after it
    // finds nothing.
    a.GravaInformacao(1, 0, "");
    EXPECT_EQ(a.AchaLinha(1, 0), -1);
    // An absent key reads as one blank: raw text " ", numbers 0.
    EXPECT_EQ(a.LeInformacao(12, 0).AsString, " ");
    EXPECT_EQ(a.LeInformacao(12, 0).AsInteger(), 0);
    a.GravarArquivo(pasta.filePath("copia"), true);
    TZEDiTEFArquivo b;
    b.LerArquivo(pasta.filePath("copia"));
    EXPECT_EQ(b.Texto(), a.Texto());
    // The saved copy must be readable by neither the group nor other users: masking its
    // permissions with those two bits has to leave nothing.
    EXPECT_EQ(QFile(pasta.filePath("copia")).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    try {
        b.LerArquivo(pasta.filePath("nada"));
        FAIL() << "a missing file must raise";
    } catch (const EZEDiTEFArquivo& e) {
        EXPECT_EQ(e.Mensagem(), "Arquivo: " + pasta.filePath("nada") + " não encontrado");
    }
}

TEST(FormatoMensagemTef, RequisicaoGravaCadaCampo)
{
    TZEDiTEFDReq req;
    req.SetHeader("CRT");
    req.SetID(5);
    req.SetDocumentoVinculado("CF-00123A");
    req.SetValorTotal(25.9);
    req.SetMoeda(0);
    req.SetNSU("  123 ");
    // The linked document keeps only its digits, leading zeros included, so CF-00123A becomes
    // 00123. Currency 0 is written as a line, although DeInteiro turns 0 into an empty string that
    // would leave none.
    EXPECT_EQ(req.Conteudo.Linhas(), (QStringList{"000-000 = CRT", "001-000 = 5", "002-000 = 00123",
                                                  "003-000 = 2590", "004-000 = 0", "012-000 = 123"}));
    req.Clear();
    EXPECT_EQ(req.Conteudo.Count(), 0);
    EXPECT_EQ(req.TipoPessoa, 'F');
}

// The answer file read field by field: receipts, instalments, approval and the card.
TEST(FormatoMensagemTef, RespostaDeArquivoCampoACampo)
{
    struct Caso
    {
        const char* nome;
        QStringList linhas;
        int via1, via2;
        bool aprovada, sucesso;
    };
    const QStringList base{"000-000 = CRT", "001-000 = 9", "999-999 = 0"};
    const Caso casos[] = {
        {"tres linhas e segunda via",
         base + QStringList{"009-000 = 0", "028-000 = 3", "029-001 = \"A\"", "029-002 = \"B\"",
                            "029-003 = \"C\"", "029-004 = \" D \"", "029-005 = E", "029-006 = F"},
         3, 3, true, true},
        {"segunda via igual a primeira",
         base + QStringList{"009-000 = 0", "028-000 = 3", "029-001 = A", "029-002 = B", "029-003 = C"}, 3, 3,
         true, true},
        {"linha faltando vira branco", base + QStringList{"009-000 = 0", "028-000 = 2", "029-001 = A"}, 2, 2,
         true, true},
        {"P1 aprovada sem sucesso", base + QStringList{"009-000 = P1"}, 0, 0, true, false},
        {"zero com brancos", base + QStringList{"009-000 =  0 "}, 0, 0, true, false},
        {"negada", base + QStringList{"009-000 = 5"}, 0, 0, false, false},
    };
    for (const Caso& c : casos) {
        TZEDiTEFDRespTXT r;
        r.Conteudo.SetTexto(c.linhas.join("\r\n"));
        r.ConteudoToProperty();
        EXPECT_EQ(r.ImagemComprovante1aVia.size(), c.via1) << c.nome;
        EXPECT_EQ(r.ImagemComprovante2aVia.size(), c.via2) << c.nome;
        // Approval and Sucesso are separate results: P1, or a 0 surrounded by blanks, is approved
        // and yet leaves Sucesso false.
        EXPECT_EQ(r.TransacaoAprovada(), c.aprovada) << c.nome;
        EXPECT_EQ(r.Sucesso, c.sucesso) << c.nome;
        EXPECT_EQ(r.Confirmar, c.via1 > 0) << c.nome;
    }
    TZEDiTEFDRespTXT r;
    // 018-000 gives the number of instalments, and the sequence ties their lines together: 019-002
    // and 020-002 belong to the second. There is no 714-000, so 715-018 is read as card data,
    // split at the X into BIN and last digits.
    r.Conteudo.SetTexto(
        "000-000 = CRT\n004-000 = 0\n011-000 = 11\n018-000 = 2\n019-001 = 10012027\n020-001 = 5000\n"
        "021-001 = N1\n019-002 = 10022027\n020-002 = 5000\n029-003 = \"B\"\n"
        "715-018 = 411111X1234\n899-002 = 3\n899-003 = 2\n899-001 = S\n999-999 = 0");
    r.ConteudoToProperty();
    ASSERT_EQ(r.Parcelas.size(), 2u);
    // The second instalment has no 021 line, and an absent key reads as one blank, not as an empty
    // string.
    EXPECT_EQ(r.Parcelas[1].NSUParcela, " ");
    EXPECT_EQ(r.Parcelas[0].Vencimento, QDate(2027, 1, 10));
    EXPECT_TRUE(r.Credito);
    EXPECT_EQ(r.TipoOperacao, opParcelado);
    EXPECT_EQ(r.BIN, "411111");
    EXPECT_EQ(r.NFCeSAT.UltimosQuatroDigitos, "1234");
    EXPECT_EQ(r.IndiceFPG_ECF, "3");
    EXPECT_EQ(r.OrdemPagamento, 2);
    EXPECT_TRUE(r.CNFEnviado);
}

// A copy of a gateway's response keeps its gateway, payment index and order, whether its class
// reads them back from its lines or holds them only as fields.
TEST(FormatoMensagemTef, CopiaDaRespostaGuardaGerenciadorEPagamento)
{
    // Filled through its fields alone, so Conteudo holds no lines from which a copy could recover
    // these values.
    TZEDiTEFDResp soCampos;
    soCampos.TipoGP = gpTefDial;
    soCampos.IndiceFPG_ECF = "04";
    soCampos.OrdemPagamento = 2;
    soCampos.NSU = "778899";
    soCampos.CodigoAutorizacaoTransacao = "A1B2";

    TZEDiTEFDRespTXT deLinhas;
    deLinhas.Conteudo.SetTexto("000-000 = CRT\n001-000 = 9\n009-000 = 0\n012-000 = 445566\n"
                               "013-000 = 991\n132-000 = 00001\n999-999 = 0");
    deLinhas.ConteudoToProperty();
    deLinhas.TipoGP = gpPayGo;
    // The text above carries no payment index or order, so both are given through the setters once
    // the lines have been read.
    deLinhas.SetIndiceFPG_ECF("05");
    deLinhas.SetOrdemPagamento(3);

    struct Caso
    {
        const char* nome;
        const TZEDiTEFDResp* origem;
        // Builds the target of the copy. The last row crosses the kinds: a class that reads itself
        // from lines receives a source that has none, and the plain fields must survive.
        std::function<std::unique_ptr<TZEDiTEFDResp>()> nova;
    };
    const Caso casos[] = {
        {"campos em resposta base", &soCampos, [] { return std::make_unique<TZEDiTEFDResp>(); }},
        {"linhas em resposta de arquivo", &deLinhas, [] { return std::make_unique<TZEDiTEFDRespTXT>(); }},
        {"campos em resposta de arquivo", &soCampos, [] { return std::make_unique<TZEDiTEFDRespTXT>(); }},
    };
    for (const Caso& c : casos) {
        auto copia = c.nova();
        copia->Assign(*c.origem);
        EXPECT_EQ(copia->TipoGP, c.origem->TipoGP) << c.nome;
        EXPECT_EQ(copia->IndiceFPG_ECF, c.origem->IndiceFPG_ECF) << c.nome;
        EXPECT_EQ(copia->OrdemPagamento, c.origem->OrdemPagamento) << c.nome;
        EXPECT_EQ(copia->NSU, c.origem->NSU) << c.nome;
        EXPECT_EQ(copia->CodigoAutorizacaoTransacao, c.origem->CodigoAutorizacaoTransacao) << c.nome;
        EXPECT_EQ(copia->CodigoBandeira, c.origem->CodigoBandeira) << c.nome;
    }
}

TEST(FormatoMensagemTef, CartaoMascaradoDaBINEFinais)
{
    struct Caso
    {
        const char* cartao;
        const char* bin;
        const char* finais;
    };
    // The BIN comes from the digits before the mask and the final digits from those after it, so
    // 4111* has a BIN of four digits and no ending. A short number without a mask gives its last
    // four digits but no BIN.
    const Caso casos[] = {
        {"411111******1234", "411111", "1234"}, {"12345", "", "2345"}, {"4111*", "4111", ""}};
    for (const Caso& c : casos) {
        TZEDiTEFDRespTXT r;
        r.AtribuirCartaoMascarado(c.cartao);
        EXPECT_EQ(r.BIN, c.bin) << c.cartao;
        EXPECT_EQ(r.NFCeSAT.UltimosQuatroDigitos, c.finais) << c.cartao;
    }
}

TEST(FormatoMensagemTef, ArredondamentoAoParEMascaraDeLog)
{
    // Half a cent goes to the even neighbour: 12.5 cents become 12 and 13.5 become 14.
    EXPECT_DOUBLE_EQ(ArredondarCentavos(0.125), 0.12);
    EXPECT_DOUBLE_EQ(ArredondarCentavos(0.135), 0.14);
    EXPECT_DOUBLE_EQ(ArredondarCentavos(2.004), 2.0);
    struct Caso
    {
        const char* texto;
        const char* mascarado;
    };
    const Caso casos[] = {{"740-000 = 4111111111111111", "740-000 = 411111******1111"},
                          {"300-001 = 1229\r\n012-000 = 123456", "300-001 = ****\r\n012-000 = 123456"},
                          {"NSU 100001 valor 2590", "NSU 100001 valor 2590"}};
    for (const Caso& c : casos)
        EXPECT_EQ(MascararDadosCartao(c.texto), c.mascarado) << c.texto;
}

// A count of numbered lines never runs past the three digits of a sequence: a broken answer
// saying 99999, or a count past 32 bits, gives at most 999 receipt lines or instalments,
// whichever gateway wrote it.
TEST(FormatoMensagemTef, ContagemDeLinhasNaoPassaDeTresDigitos)
{
    struct Caso
    {
        const char* nome;
        std::function<std::unique_ptr<TZEDiTEFResp>()> criar;
        QStringList linhas;
        int linhasComprovante;
        size_t parcelas;
    };
    const auto txt = [] { return std::make_unique<TZEDiTEFDRespTXT>(); };
    // 4294967298 is 2 to the power of 32 plus 2: cut to 32 bits it would become 2, a believable
    // count for two lines. Expecting 999 shows that the limit applies before the number is
    // narrowed. The instalment count sits under a different key depending on the class, 018, 505,
    // 511 or 060, so the limit is checked through several of them.
    const Caso casos[] = {
        {"arquivo, via", txt, {"028-000 = 99999", "029-001 = A", "029-002 = B"}, 999, 0},
        {"arquivo, via alem de 32 bits", txt, {"028-000 = 4294967298", "029-001 = A", "029-002 = B"}, 999, 0},
        {"arquivo, parcelas", txt, {"018-000 = 99999", "019-001 = 10012027"}, 0, 999},
        {"paygo",
         [] { return std::make_unique<TZEDiTEFDRespPayGo>(); },
         {"712-000 = 99999", "713-001 = A", "714-000 = 4294967298", "715-001 = B"},
         999,
         0},
        {"scope",
         [] { return std::make_unique<TZEDiTEFDRespScopeGetcard>(); },
         {"712-000 = 99999", "713-001 = A", "714-000 = 99999"},
         999,
         0},
        {"clisitef", [] { return std::make_unique<TZEDiTEFDRespCliSiTef>(); }, {"511-000 = 99999"}, 0, 999},
        {"clidtef", [] { return std::make_unique<TZEDiTEFDRespCliDTEF>(); }, {"505-000 = 99999"}, 0, 999},
        {"banese", [] { return std::make_unique<TZEDiTEFDRespBanese>(); }, {"505-000 = 99999"}, 0, 999},
        {"paygo web",
         [] { return std::make_unique<TZEDiTEFDRespPayGoWeb>(); },
         {"060-000 = 99999", "082-000 = A"},
         1,
         999},
    };
    for (const Caso& c : casos) {
        const auto r = c.criar();
        r->Conteudo.SetTexto(c.linhas.join("\r\n"));
        r->ConteudoToProperty();
        EXPECT_EQ(r->QtdLinhasComprovante, c.linhasComprovante) << c.nome;
        // Only the upper bound is checked for the copies, because some rows fill just one of them
        // or neither.
        EXPECT_LE(r->ImagemComprovante1aVia.size(), 999) << c.nome;
        EXPECT_LE(r->ImagemComprovante2aVia.size(), 999) << c.nome;
        EXPECT_EQ(r->Parcelas.size(), c.parcelas) << c.nome;
    }
}

// "nan" and "inf" pass a number conversion but are no amount: read as any other unreadable value.
TEST(FormatoMensagemTef, ValorNaoNumericoNaoViraNaN)
{
    TZEDiTEFDRespTXT txt;
    txt.Conteudo.SetTexto("003-000 = nan\r\n009-000 = 0");
    txt.ConteudoToProperty();
    EXPECT_EQ(txt.ValorTotal, 0);
    TZEDiTEFDRespVeSPague vespague;
    // This gateway's lines have names for keys instead of numbers, and its amounts must reject nan
    // and inf as well.
    vespague.Conteudo.SetTexto("transacao_valor = nan\r\ntransacao_valor_saque = inf");
    vespague.ConteudoToProperty();
    EXPECT_EQ(vespague.ValorTotal, 0);
    EXPECT_EQ(vespague.Saque, 0);
    // The D-TEF log's number stops the response when it is not one.
    TZEDiTEFDRespCliDTEF dtef;
    dtef.Conteudo.SetTexto("126-000 = inf");
    EXPECT_THROW(dtef.ConteudoToProperty(), EZEDiTEFErro);
}

// The V&SPague answer's payment kind, product and due date reach the response; the fields the
// response does not keep are not taken as extra lines.
TEST(FormatoMensagemTef, VeSPagueModalidadeProdutoEVencimento)
{
    TZEDiTEFDRespVeSPague r;
    // The due date comes with a time of day, which is dropped, and the amount uses a decimal
    // comma.
    r.Conteudo.SetTexto("transacao_pagamento = A vista\r\ntransacao_produto = Credito Visa\r\n"
                        "transacao_vencimento = 2026-02-10 00:00:00\r\ntransacao_valor = 12,50");
    r.ConteudoToProperty();
    EXPECT_EQ(r.ModalidadePagto, "A vista");
    EXPECT_EQ(r.ModalidadePagtoDescrita, "Credito Visa");
    EXPECT_EQ(r.DataAdicional, QDate(2026, 2, 10));
    EXPECT_DOUBLE_EQ(r.ValorTotal, 12.5);
    TZEDiTEFDRespVeSPague barras;
    // With slashes the day comes first, so this is 10 March and not 3 October. A separate response
    // is used so that the earlier date cannot satisfy the check.
    barras.Conteudo.SetTexto("transacao_vencimento = 10/03/2026");
    barras.ConteudoToProperty();
    EXPECT_EQ(barras.DataAdicional, QDate(2026, 3, 10));
}
