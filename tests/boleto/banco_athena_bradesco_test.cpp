/*
 * Builds a remittance for cobBancoAthenaBradesco with a single title and compares its first record
 * with fixed text over all 400 columns.
 */
#include "support/boleto_teste.h"

#include <gtest/gtest.h>

// Athena in bank 237's layout: its CNAB 400 header, field by field.
namespace athena_bradesco_test {

using namespace boleto;

TEST(AthenaBradesco, CabecalhoDoArquivo)
{
    auto b = NovoBoleto(cobBancoAthenaBradesco);
    b->Cedente.CodigoCedente = QStringLiteral("4711");
    // Longer than its field: columns 47-76 hold the first 30 characters in capitals, which ends
    // the name at MED.
    b->Cedente.Nome = QStringLiteral("Farmacia Zefra Comercio de Medicamentos Ltda");
    NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
    const QStringList l = LinhasCrLf(Remessa(*b, 42));
    ASSERT_EQ(l.size(), 3);
    // The ranges adjoin from 1 to 400, so a stray character between two fields fails as well.
    ConferirCampos(l, {
                          {0, 1, 26, QStringLiteral("01REMESSA01COBRANCA       ")},
                          {0, 27, 46, QStringLiteral("00000000000000004711")},
                          {0, 47, 76, QStringLiteral("FARMACIA ZEFRA COMERCIO DE MED")},
                          {0, 77, 100, QStringLiteral("000ATHENABANCO    070325")},
                          {0, 101, 117, QStringLiteral("        MX0000042")},
                          {0, 118, 394, QString(277, QLatin1Char(' '))},
                          {0, 395, 400, QStringLiteral("000001")},
                      });
}

} // namespace athena_bradesco_test
