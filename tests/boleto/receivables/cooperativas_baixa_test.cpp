#include "support/baixa_fixture.h"
#include "support/retornos_cooperativas.h"

#include "boleto/receivables/baixa_retorno.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>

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
