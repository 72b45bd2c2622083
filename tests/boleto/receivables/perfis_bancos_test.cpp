#include "support/baixa_fixture.h"
#include "support/leitura_pdf.h"
#include "support/retorno_do_perfil.h"

#include "boleto/receivables/baixa_retorno.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/tipos_cobranca.h"
#include "boleto/print/boleto_fc_fortes.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <iterator>
#include <tuple>

namespace {

QString NomeDoPerfil(const PerfilBanco& p, TZEDiLayoutRemessa layout)
{
    return BancoDoTipo(p.tipo).classe + QLatin1Char(' ') + QString::fromLatin1(p.carteira) +
           (layout == c240 ? QStringLiteral(" CNAB240") : QStringLiteral(" CNAB400"));
}

// Every bank with a profile: its boletos drawn as a PDF give back, read by pdftoppm and zbarimg,
// each title's 44-digit bar code.
TEST(PerfisDosBancos, CodigoDeBarrasDoPdfLidoDeVolta)
{
    QTemporaryDir pasta;
    for (const PerfilBanco& p : PerfisDosBancos()) {
        auto b = BoletoDoPerfil(p, p.cnab400 ? c400 : c240, 2);
        TZEDiBoletoFCFortes fc;
        fc.SetZEDiBoleto(b.get());
        fc.SetDirLogo(pasta.path());
        fc.SetNomeArquivo(pasta.filePath(QStringLiteral("perfil.pdf")));
        const QString pdf = fc.GerarPDF();
        const QStringList codigos = CodigosDoPdf(pdf, 200);
        for (const auto& t : b->ListadeBoletos)
            EXPECT_TRUE(codigos.contains(QStringLiteral("I2/5:") + b->Banco.MontarCodigoBarras(*t)))
                << NomeDoPerfil(p, c400).toStdString() << ": " << codigos.join(' ').toStdString();
    }
}

class PerfisDosBancosBaixa : public BaixaRetornoTest
{
};

// The profiles whose return files this test's writer does not produce yet: their readers need
// more than the named fields and position rules it fills. Each is printed when the test runs.
struct RetornoAindaNaoEscrito
{
    TZEDiTipoCobranca tipo;
    TZEDiLayoutRemessa layout;
    const char* motivo;
};
const RetornoAindaNaoEscrito kRetornosAindaNaoEscritos[] = {
    {cobBancoDoBrasil, c400, "the reader asks for the wallet before the nosso número"},
    {cobBancoDoBrasil, c240, "the reader finds no nosso número where this writer puts it"},
    {cobBancoDoBrasilAPI, c400, "the reader asks for the wallet before the nosso número"},
    {cobBancoDoBrasilAPI, c240, "the reader finds no nosso número where this writer puts it"},
    {cobBancoDoBrasilWS, c400, "the reader asks for the wallet before the nosso número"},
    {cobBancoDoBrasilWS, c240, "the reader finds no nosso número where this writer puts it"},
    {cobPenseBankAPI, c400, "the reader asks for the wallet before the nosso número"},
    {cobPenseBankAPI, c240, "the reader finds no nosso número where this writer puts it"},
    {cobBancoDoBrasilSICOOB, c240, "the header carries 756, a bank the settlement cannot start from"},
    {cobBancoPine, c400, "bank 643 is chosen by a complementary code a return does not carry"},
    {cobSafraBradesco, c400, "the reader refuses the header this writer makes"},
    {cobSantander, c400, "the reader finds no nosso número where this writer puts it"},
    {cobSantander, c240, "the reader finds no nosso número where this writer puts it"},
    {cobBancoSofisaSantander, c400, "the reader finds no nosso número where this writer puts it"},
    {cobBancoCresol, c240, "the reader refuses segment T's blank characteristic"},
    {cobCaixaSicob, c240, "the reader refuses the header this writer makes"},
    // The cooperative and regional banks' returns are written from their own layouts by
    // CooperativasBaixa.RetornoImportadoDuasVezesBaixaCadaTituloUmaVez.
    {cobSicred, c400, "the reader reads the whole line by its wallet; written from its layout elsewhere"},
    {cobSicred, c240,
     "the reader takes the nosso número where this writer does not put it; written elsewhere"},
    {cobBancoob, c400, "the reader takes the nosso número by its version; written from its layout elsewhere"},
    {cobBancoob, c240, "the reader takes the nosso número by its version; written from its layout elsewhere"},
    {cobBancoSicoob, c400,
     "the reader takes the nosso número by its version; written from its layout elsewhere"},
    {cobBancoSicoob, c240,
     "the reader takes the nosso número by its version; written from its layout elsewhere"},
    {cobBanrisul, c240,
     "the reader takes the nosso número at its own width; written from its layout elsewhere"},
    {cobBanestes, c240,
     "the reader asks for the batch header's return mark; written from its layout elsewhere"},
    {cobBancoCECRED, c400, "the reader asks for a numeric motive; written from its layout elsewhere"},
    {cobBancoCECRED, c240,
     "the reader asks for the account in the header; written from its layout elsewhere"},
    {cobBancoAilos, c400, "the reader asks for a numeric motive; written from its layout elsewhere"},
    {cobBancoAilos, c240, "the reader asks for the account in the header; written from its layout elsewhere"},
    {cobCrediSIS, c400, "the reader asks for a numeric motive; written from its layout elsewhere"},
    {cobBanese, c240, "the nosso número field is wider than the number; written from its layout elsewhere"},
};

const char* RetornoNaoEscrito(TZEDiTipoCobranca tipo, TZEDiLayoutRemessa layout)
{
    for (const RetornoAindaNaoEscrito& r : kRetornosAindaNaoEscritos)
        if (r.tipo == tipo && r.layout == layout)
            return r.motivo;
    return nullptr;
}

// Every bank with a profile, in each layout it reads: a return of two liquidated titles settles
// both receivables of the account on the private server, and the same file imported again
// settles nothing more.
TEST_F(PerfisDosBancosBaixa, RetornoImportadoDuasVezesBaixaCadaTituloUmaVez)
{
    int conta = 0;
    for (const PerfilBanco& p : PerfisDosBancos()) {
        for (const TZEDiLayoutRemessa layout : {c400, c240}) {
            if (!(layout == c400 ? p.cnab400 : p.cnab240))
                continue;
            const QString nome = NomeDoPerfil(p, layout);
            SCOPED_TRACE(nome.toStdString());
            if (const char* motivo = RetornoNaoEscrito(p.tipo, layout)) {
                std::printf("return of %s not written by this test: %s\n", qPrintable(nome), motivo);
                continue;
            }
            const QString clienteConta = QStringLiteral("P%1").arg(++conta);
            auto modelo = BoletoDoPerfil(p, layout, 0);
            this->conta(clienteConta, boleto::ZerosEsquerda(modelo->Banco.Numero(), 3), modelo->Banco.Nome());
            // The file names the profile's beneficiary code: the account is that beneficiary.
            db->exec("update conta set codigocedente='" + QString::fromLatin1(p.codigoCedente) +
                     "' where clienteconta='" + clienteConta + "'");
            const std::vector<TituloLiquidado> titulos{
                {QStringLiteral("%1").arg(conta * 10 + 1), 12345, QDate(2025, 3, 10)},
                {QStringLiteral("%1").arg(conta * 10 + 2), 500, QDate(2025, 3, 11)}};
            for (const TituloLiquidado& t : titulos)
                receber(t.nossoNumero, double(t.centavos) / 100, clienteConta);
            const QString arq =
                arquivo(RetornoDoPerfil(p, layout, titulos), clienteConta + QStringLiteral(".ret"));
            ParametrosBaixaRetorno parametros;
            parametros.arquivo = arq;
            parametros.pasta = pasta.path();
            parametros.conta = clienteConta;
            parametros.tarifaPlano = QStringLiteral("TARIFAS");
            parametros.tarifaCentro = QStringLiteral("BANCO");
            for (int vez = 0; vez < 2; ++vez) {
                TZEDiBoleto boleto;
                QStringList relatorio;
                TBaixaRetornoBanco baixa(boleto, parametros, relatorio);
                try {
                    baixa.executar();
                } catch (const EZEDiBoleto& e) {
                    ADD_FAILURE() << e.Mensagem().toStdString();
                }
                EXPECT_EQ(baixa.baixados(), vez == 0 ? 2 : 0) << relatorio.join('\n').toStdString();
            }
            EXPECT_EQ(
                linhas(
                    "select numerodocumento,tipo,datapagamento,valorreal from recpag where clienteconta='" +
                    clienteConta + "' order by recno"),
                (QStringList{titulos[0].nossoNumero + "|4|2025-03-10|123.4500",
                             titulos[1].nossoNumero + "|4|2025-03-11|5.0000"}));
        }
    }
}

// Banks 637 and 643 collect in more than one product: the account's wallet picks the product, so
// their returns are read instead of refused for the missing complementary code.
TEST_F(PerfisDosBancosBaixa, Bancos637E643PelaCarteiraDaConta)
{
    const PerfilBanco perfis[] = {
        {cobBancoSofisa, "", "000123", "121", true, false},
        {cobBancoPine, "", "000123", "112", true, false},
    };
    int conta = 0;
    for (const PerfilBanco& p : perfis) {
        const QString nome = NomeDoPerfil(p, c400);
        SCOPED_TRACE(nome.toStdString());
        const QString clienteConta = QStringLiteral("W%1").arg(++conta);
        auto modelo = BoletoDoPerfil(p, c400, 0);
        this->conta(clienteConta, boleto::ZerosEsquerda(modelo->Banco.Numero(), 3), modelo->Banco.Nome());
        db->exec("update conta set carteira='" + QString::fromLatin1(p.carteira) + "' where clienteconta='" +
                 clienteConta + "'");
        const std::vector<TituloLiquidado> titulos{
            {QStringLiteral("%1").arg(conta * 10 + 1), 12345, QDate(2025, 3, 10)}};
        receber(titulos[0].nossoNumero, 123.45, clienteConta);
        const QString arq = arquivo(RetornoDoPerfil(p, c400, titulos), clienteConta + QStringLiteral(".ret"));
        ParametrosBaixaRetorno parametros;
        parametros.arquivo = arq;
        parametros.pasta = pasta.path();
        parametros.conta = clienteConta;
        TZEDiBoleto boleto;
        QStringList relatorio;
        TBaixaRetornoBanco baixa(boleto, parametros, relatorio);
        try {
            baixa.executar();
        } catch (const EZEDiBoleto& e) {
            ADD_FAILURE() << e.Mensagem().toStdString();
        }
        // The file is read by the product's own reader; this test's writer does not yet put the
        // nosso número where these readers take it (see the list above), so the settlement itself
        // is not checked here.
        EXPECT_EQ(boleto.Banco.TipoCobranca(), p.tipo);
        EXPECT_EQ(boleto.ListadeBoletos.size(), 1u) << relatorio.join('\n').toStdString();
    }
}

// Bank 637 names no code for an occurrence outside its table: such a line is reported with an
// empty code instead of stopping the settlement of the whole file.
TEST_F(PerfisDosBancosBaixa, Banco637OcorrenciaForaDaTabelaNaoInterrompeABaixa)
{
    const PerfilBanco p{cobBancoSofisa, "", "000123", "121", true, false};
    auto modelo = BoletoDoPerfil(p, c400, 0);
    this->conta(QStringLiteral("S1"), boleto::ZerosEsquerda(modelo->Banco.Numero(), 3), modelo->Banco.Nome());
    db->exec("update conta set carteira='121' where clienteconta='S1'");
    QStringList l = RetornoDoPerfil(p, c400, {{QStringLiteral("11"), 12345, QDate(2025, 3, 10)}});
    ASSERT_GE(l.size(), 3);
    l[1].replace(108, 2, QStringLiteral("77")); // not in the bank's table of occurrences
    ParametrosBaixaRetorno parametros;
    parametros.arquivo = arquivo(l, QStringLiteral("s1.ret"));
    parametros.pasta = pasta.path();
    parametros.conta = QStringLiteral("S1");
    parametros.detalhado = true;
    TZEDiBoleto boleto;
    QStringList relatorio;
    TBaixaRetornoBanco baixa(boleto, parametros, relatorio);
    EXPECT_NO_THROW(baixa.executar()) << relatorio.join('\n').toStdString();
    ASSERT_EQ(boleto.ListadeBoletos.size(), 1u);
    EXPECT_EQ(boleto.ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
    EXPECT_TRUE(relatorio.contains(QStringLiteral(" Código Ocorrência banco: ")))
        << relatorio.join('\n').toStdString();
    EXPECT_FALSE(relatorio.join('\n').contains(QStringLiteral("Baixa interrompida")));
}

} // namespace

namespace {

// The banks issuing in bank 237's layout name their beneficiary in the return header by the
// company code (positions 27 to 46): a return the profile's writer makes with no branch or
// account in its titles is refused for another account of the bank, whose code is another, before
// anything is settled; the account of the file's code settles it.
TEST_F(PerfisDosBancosBaixa, ArquivoComOCodigoDeOutraContaNaoBaixaNada)
{
    const TZEDiTipoCobranca pelaEmpresa[] = {
        cobBradesco,      cobBancoAthenaBradesco, cobBancoQITechSCD,  cobBancoUY3,
        cobBancoBocomBBM, cobMoneyPlus,           cobBancoCresolSCRS, cobBancoCresol,
        cobBancoSisprime, cobBancoPineBradesco,   cobBicBanco,        cobBradescoSICOOB};
    int conta = 0;
    for (const PerfilBanco& p : PerfisDosBancos()) {
        if (!p.cnab400 ||
            std::find(std::begin(pelaEmpresa), std::end(pelaEmpresa), p.tipo) == std::end(pelaEmpresa))
            continue;
        const QString nome = NomeDoPerfil(p, c400);
        SCOPED_TRACE(nome.toStdString());
        const QString clienteConta = QStringLiteral("E%1").arg(++conta);
        auto modelo = BoletoDoPerfil(p, c400, 0);
        this->conta(clienteConta, boleto::ZerosEsquerda(modelo->Banco.Numero(), 3), modelo->Banco.Nome());
        const std::vector<TituloLiquidado> titulos{
            {QString::number(conta * 10 + 1), 12345, QDate(2025, 3, 10)}};
        const QString r = receber(titulos[0].nossoNumero, 123.45, clienteConta);
        ParametrosBaixaRetorno parametros;
        parametros.arquivo =
            arquivo(RetornoDoPerfil(p, c400, titulos), clienteConta + QStringLiteral(".ret"));
        parametros.pasta = pasta.path();
        parametros.conta = clienteConta;
        for (const QString& codigo : {QStringLiteral("777"), QString::fromLatin1(p.codigoCedente)}) {
            db->exec("update conta set codigocedente='" + codigo + "' where clienteconta='" + clienteConta +
                     "'");
            const DesfechoBaixa baixa = TentarBaixa(parametros);
            const QString& recusa = baixa.recusa;
            const bool outra = codigo == QLatin1String("777");
            EXPECT_EQ(
                recusa.contains(QStringLiteral(" e a conta [") + clienteConta +
                                QStringLiteral("] é da agência 0123 código do cedente 777, nenhum título "
                                               "foi baixado !!!")),
                outra)
                << recusa.toStdString();
            EXPECT_EQ(value("select tipo from recpag where recno=" + r), outra ? "2" : "4");
        }
    }
}

} // namespace

namespace {

// Banks whose return names its beneficiary in a field of its own, with the field as the bank
// fills it (line, position, text) for the fixture's account (branch 0123-4, account 0012345-6,
// code 123): a file of another account of the bank, with its own branch, account and code, is
// refused before anything is settled; the account the file names settles it.
struct BeneficiarioDoBanco
{
    PerfilBanco perfil;
    TZEDiLayoutRemessa layout;
    std::vector<std::tuple<int, int, const char*>> campos;
};

TEST_F(PerfisDosBancosBaixa, ArquivoDeOutraContaDoBancoNaoBaixaNada)
{
    const BeneficiarioDoBanco bancos[] = {
        // the account and its digit, positions 27 to 38 of the header
        {{cobBancoPefisa, "", "", "09", true, false}, c400, {{0, 27, "000000123456"}}},
        // the agreement, positions 33 to 52 of the header
        {{cobBancoABCBrasil, "", "", "110", false, true}, c240, {{0, 33, "00000000000000000123"}}},
        {{cobUniprime, "", "", "09", false, true}, c240, {{0, 33, "00000000000000000123"}}},
        // the common CNAB 400 reading: the company code of the header (positions 27 to 46)
        {{cobBancoAlfa, "", "123", "11", true, false}, c400, {}},
        {{cobUniprime, "", "123", "09", true, false}, c400, {}},
        // bank 341's header, which bank 637 writes for it: the branch and the account (positions
        // 27 to 30 and 33 to 37)
        {{cobBancoSofisaItau, "", "", "109", true, false}, c400, {{0, 27, "0123  12345"}}},
        // the common CNAB 240 reading: the header's branch and account (positions 53 to 70); the
        // bank's occurrence date in eight digits on segment U
        {{cobBTGPactual, "", "", "1", false, true},
         c240,
         {{0, 53, "00123"}, {0, 59, "000000012345"}, {3, 138, "10032025"}}},
    };
    int n = 0;
    for (const BeneficiarioDoBanco& b : bancos) {
        const QString nome = NomeDoPerfil(b.perfil, b.layout);
        SCOPED_TRACE(nome.toStdString());
        const QString daConta = QStringLiteral("B%1").arg(++n), outra = QStringLiteral("X%1").arg(n);
        auto modelo = BoletoDoPerfil(b.perfil, b.layout, 0);
        const BaixaPorDuasContas d = baixarPorDuasContas(
            daConta, outra, boleto::ZerosEsquerda(modelo->Banco.Numero(), 3), modelo->Banco.Nome(),
            QString::number(n * 10 + 1),
            [&b](const QString& numero) {
                return RetornoDoPerfil(b.perfil, b.layout, {{numero, 12345, QDate(2025, 3, 10)}});
            },
            b.campos);
        const QString &daOutra = d.daOutra, &doArquivo = d.doArquivo;
        for (const auto& [c, baixa] : {std::pair{outra, d.pelaOutra}, std::pair{daConta, d.pelaConta}}) {
            const QString& recusa = baixa.recusa;
            const bool recusado = c == outra;
            EXPECT_EQ(recusa.contains(QStringLiteral(" e a conta [") + c + QStringLiteral("] é da agência 0987 ")) &&
                          recusa.endsWith(QStringLiteral(", nenhum título foi baixado !!!")),
                      recusado)
                << c.toStdString() << ": " << recusa.toStdString();
            EXPECT_EQ(baixa.baixados, recusado ? 0 : 1) << baixa.relatorio.join('\n').toStdString();
        }
        EXPECT_EQ(value("select tipo from recpag where recno=" + daOutra), "2");
        EXPECT_EQ(value("select tipo from recpag where recno=" + doArquivo), "4");
    }
}

} // namespace
