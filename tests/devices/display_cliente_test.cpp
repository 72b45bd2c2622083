#include "devices/display_cliente.h"
#include "support/ambiente_teste.h"
#include "support/parceiro_roteirizado.h"

#include <gtest/gtest.h>

namespace {

class DisplayDoCliente : public AmbienteDispositivosTeste
{
};

struct CasoQuadro
{
    int linha;
    int coluna;
    const char* texto;
    QByteArray esperado;
};

// The frame: a clear only from the first position, the cursor move, then what fits on the line,
// without accents.
TEST_F(DisplayDoCliente, OQuadroPosicionaCortaETiraOsAcentos)
{
    const CasoQuadro casos[] = {
        {1, 1, "  Balcão Livre", QByteArray("\x0C\x1F\x24\x01\x01  Balcao Livre")},
        {2, 1, " Total = 12,50", QByteArray("\x1F\x24\x01\x02 Total = 12,50")},
        {1, 15, "1234567890",
         QByteArray("\x1F\x24\x0F\x01"
                    "123456")},
        {2, 20, "AB",
         QByteArray("\x1F\x24\x14\x02"
                    "A")},
        {1, 1, "PÃO DE AÇÚCAR 5€", QByteArray("\x0C\x1F\x24\x01\x01PAO DE ACUCAR 5?")},
        {3, 1, "fora", QByteArray()},
        {1, 21, "fora", QByteArray()},
        {0, 1, "fora", QByteArray()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(QuadroDisplayCliente(c.linha, c.coluna, QString::fromUtf8(c.texto)), c.esperado)
            << c.linha << "," << c.coluna << " " << c.texto;
}

// The display on a serial line receives the frame; no port writes nothing; a port that cannot
// be opened is reported, not thrown.
TEST_F(DisplayDoCliente, EscreveNaPortaSerialEInformaAFalha)
{
    ParPty display;
    ASSERT_TRUE(EscreverDisplayCliente(display.caminho(), 1, 1, " Total = 3,00"));
    const QByteArray esperado("\x0C\x1F\x24\x01\x01 Total = 3,00");
    ASSERT_TRUE(display.aguardarRecebidos(esperado.size()));
    EXPECT_EQ(display.recebido(), esperado);

    EXPECT_TRUE(EscreverDisplayCliente({}, 1, 1, "nada"));
    QString erro;
    EXPECT_FALSE(EscreverDisplayCliente("/dev/ttyS_nao_existe_999", 1, 1, "x", &erro));
    EXPECT_FALSE(erro.isEmpty());
}

} // namespace
