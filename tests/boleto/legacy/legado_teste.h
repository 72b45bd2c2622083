#pragma once

#include "boleto/legacy/familia.h"
#include "boleto/legacy/modelo.h"
#include "support/boleto_teste.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// What the tests of the older boleto family share: a title filled for a bank, a holder of titles,
// and a line compared position by position.
namespace boleto::legado::teste {

// A title of the bank with a beneficiary, a payer and amounts that every field shows: nosso
// número 123, due 10/03/2025, R$ 150,75.
TRLBTitulo Titulo(const char* banco);
// A remittance holder in the layout with copies of the titles, file number 7, dated 03/02/2025
// 14:30:15.
TRLBArquivoCobranca Arquivo(TLayoutArquivo layout, std::initializer_list<TRLBTitulo> titulos);
// The remittance's lines through the registry, the bank taken from the first title.
QStringList Remessa(const char* banco, TRLBArquivoCobranca& arquivo);
// Checks a line against the expected one, naming the first position where they part.
void ConferirLinha(const QString& obtida, const QString& esperada, const char* nome);
// The message of the error the call raises; the test fails when it raises none.
template <typename F> QString Erro(F&& chamada)
{
    try {
        chamada();
    } catch (const BoletoError& e) {
        return e.Mensagem();
    }
    ADD_FAILURE() << "no error was raised";
    return {};
}

} // namespace boleto::legado::teste
