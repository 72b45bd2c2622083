#include "support/baixa_fixture.h"
#include "support/retornos_cooperativas.h"

#include "boleto/receivables/baixa_retorno.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/excecoes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <tuple>

namespace {

class CooperativasBaixa : public BaixaRetornoTest
{
};

// Every layout of the cooperative and regional banks: a return of two paid titles, written as the
// bank writes it, settles both receivables of the account on the private server, and the same
// file imported again settles nothing more.
TEST_F(CooperativasBaixa, RetornoImportadoDuasVezesBaixaCadaTituloUmaVez)
{
    int n = 0;
    for (const LayoutCooperativa& l : LayoutsCooperativas()) {
        const QString nome =
            QStringLiteral("%1 %2").arg(QString::fromLatin1(l.nome), l.layout == c240 ? "240" : "400");
        SCOPED_TRACE(nome.toStdString());
        const QString clienteConta = QStringLiteral("K%1").arg(++n);
        conta(clienteConta, QString::fromLatin1(l.banco), QString::fromLatin1(l.nome));
        const std::vector<TituloPagoCooperativa> titulos{
            {QString::number(n * 10 + 1), 12345, QDate(2025, 3, 10)},
            {QString::number(n * 10 + 2), 500, QDate(2025, 3, 11)}};
        for (const TituloPagoCooperativa& t : titulos)
            receber(t.nossoNumero, double(t.centavos) / 100, clienteConta);
        ParametrosBaixaRetorno parametros;
        parametros.arquivo =
            arquivo(RetornoCooperativa(l.tipo, l.layout, titulos), clienteConta + QStringLiteral(".ret"));
        parametros.pasta = pasta.path();
        parametros.conta = clienteConta;
        for (int vez = 0; vez < 2; ++vez) {
            TZEDiBoleto boleto;
            QStringList relatorio;
            TBaixaRetornoBanco baixa(boleto, parametros, relatorio);
            try {
                baixa.executar();
            } catch (const BoletoError& e) {
                ADD_FAILURE() << e.Mensagem().toStdString();
            }
            EXPECT_EQ(boleto.Banco.TipoCobranca(), l.tipo);
            EXPECT_EQ(baixa.baixados(), vez == 0 ? 2 : 0) << relatorio.join('\n').toStdString();
        }
        EXPECT_EQ(
            linhas("select numerodocumento,tipo,datapagamento,valorreal from recpag where clienteconta='" +
                   clienteConta + "' order by recno"),
            (QStringList{titulos[0].nossoNumero + "|4|2025-03-10|123.4500",
                         titulos[1].nossoNumero + "|4|2025-03-11|5.0000"}));
    }
}

} // namespace

namespace {

// What a bank's file says of its beneficiary, and where: a file of another account of the same
// bank is refused where it names the beneficiary (by branch and account, or by the beneficiary
// code), before anything is settled; the account it names settles it.
struct BeneficiarioNoArquivo
{
    TZEDiTipoCobranca tipo;
    TZEDiLayoutRemessa layout;
    bool nomeia; // the file names its beneficiary
    // Fields the writer leaves blank that the bank's file fills: line, position, text.
    std::vector<std::tuple<int, int, const char*>> campos = {};
};

const BeneficiarioNoArquivo kBeneficiarios[] = {
    {cobSicred, c400, true},
    {cobSicred, c240, true},
    {cobBancoob, c400, true, {{1, 18, "0123"}, {1, 23, "00012345"}}},
    {cobBancoob, c240, true},
    {cobBanrisul, c400, true},
    {cobBanrisul, c240, true},
    {cobBanestes, c400, true},
    {cobBanestes, c240, true},
    {cobBancoMercantil, c400, true},
    {cobBancoDoNordeste, c400, true},
    {cobBRB, c400, false}, // its header carries no branch, account or code
    {cobBancoCECRED, c400, true},
    {cobBancoCECRED, c240, true},
    {cobUnicredRS, c400, true},
    {cobUnicredRS, c240, true, {{0, 53, "00123"}, {0, 59, "000000012345"}}},
    {cobUnicredES, c400, true},
    {cobUnicredES, c240, true, {{0, 53, "00123"}, {0, 59, "00000000000123"}}},
    {cobCrediSIS, c400, true},
    {cobCrediSIS, c240, true, {{0, 53, "00123"}, {0, 59, "000000012345"}}},
    {cobBanese, c400, true},
    {cobBanese, c240, true},
};

TEST_F(CooperativasBaixa, ArquivoDeOutraContaDoMesmoBancoNaoBaixaNada)
{
    int n = 0;
    for (const LayoutCooperativa& l : LayoutsCooperativas()) {
        const QString nome =
            QStringLiteral("%1 %2").arg(QString::fromLatin1(l.nome), l.layout == c240 ? "240" : "400");
        SCOPED_TRACE(nome.toStdString());
        const auto caso = std::find_if(
            std::begin(kBeneficiarios), std::end(kBeneficiarios),
            [&](const BeneficiarioNoArquivo& b) { return b.tipo == l.tipo && b.layout == l.layout; });
        ASSERT_NE(caso, std::end(kBeneficiarios)) << "layout sem caso";
        // The file is the account of the fixture's branch 0123, account 0012345-6 and code 123;
        // the other account of the bank has its own branch, account and code.
        const QString daConta = QStringLiteral("K%1").arg(++n), outra = QStringLiteral("O%1").arg(n);
        const BaixaPorDuasContas b = baixarPorDuasContas(
            daConta, outra, QString::fromLatin1(l.banco), QString::fromLatin1(l.nome),
            QString::number(n * 10 + 1),
            [&l](const QString& numero) {
                return RetornoCooperativa(l.tipo, l.layout, {{numero, 12345, QDate(2025, 3, 10)}});
            },
            caso->campos);
        const QString &daOutra = b.daOutra, &doArquivo = b.doArquivo;
        for (const auto& [c, baixa] : {std::pair{outra, b.pelaOutra}, std::pair{daConta, b.pelaConta}}) {
            const QString& recusa = baixa.recusa;
            const bool recusado = c == outra && caso->nomeia;
            EXPECT_EQ(recusa.contains(QStringLiteral("o arquivo de retorno [") + b.arquivo +
                                      QStringLiteral("] é d")) &&
                          recusa.contains(QStringLiteral(" e a conta [") + c +
                                          QStringLiteral("] é da agência 0987 ")) &&
                          recusa.endsWith(QStringLiteral(", nenhum título foi baixado !!!")),
                      recusado)
                << c.toStdString() << ": " << recusa.toStdString();
            EXPECT_EQ(baixa.baixados, recusado ? 0 : 1) << baixa.relatorio.join('\n').toStdString();
        }
        EXPECT_EQ(value("select tipo from recpag where recno=" + daOutra), caso->nomeia ? "2" : "4");
        EXPECT_EQ(value("select tipo from recpag where recno=" + doArquivo), "4");
    }
}

} // namespace
