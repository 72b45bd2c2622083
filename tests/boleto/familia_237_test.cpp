#include "support/boleto_teste.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

// The banks of bank 237's layout and those built beside it, each with the layouts it writes.
struct BancoDaFamilia
{
    TZEDiTipoCobranca tipo;
    bool cnab240;
};

const BancoDaFamilia kFamilia237[] = {
    {cobBradesco, true},         {cobBancoAthenaBradesco, true}, {cobBancoQITechSCD, true},
    {cobBancoUY3, true},         {cobBancoBocomBBM, false},      {cobMoneyPlus, true},
    {cobBancoCresolSCRS, false}, {cobBancoCresol, true},         {cobBancoSisprime, false},
    {cobUniprimeNortePR, false}, {cobBancoPine, false},          {cobBancoPineBradesco, false},
    {cobBicBanco, false},        {cobBradescoSICOOB, false},     {cobBancoSafra, true},
    {cobSafraBradesco, false},
};

// A beneficiary and titles every bank of the family takes: a one-character wallet for bank 422,
// wallet 09 for Bic, a three-digit beneficiary code for Bic's number.
void prepararParaFamilia(TZEDiBoleto& b, TZEDiTipoCobranca tipo, int titulos)
{
    b.Cedente.CodigoCedente = QStringLiteral("305");
    b.Cedente.Modalidade = QStringLiteral("019");
    for (int i = 0; i < titulos; ++i) {
        TZEDiTitulo& t =
            NovoTitulo(b, QDate(2025, 3, 31), 1000 + i, QString::number(i + 1), QStringLiteral("D%1").arg(i));
        t.SetCarteira(tipo == cobBicBanco ? QStringLiteral("09") : QStringLiteral("1"));
        t.Mensagem = {QStringLiteral("primeira"), QStringLiteral("segunda")};
        t.PercentualMulta = Decimal(2);
        t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Maria Souza");
    }
}

// Every record has its layout's width whatever the bank, and the CNAB 400 sequences count up.
TEST(Familia237, CadaBancoEscreveRegistrosInteirosEmSequencia)
{
    for (const BancoDaFamilia& f : kFamilia237) {
        for (TZEDiLayoutRemessa layout : {c400, c240}) {
            if (layout == c240 && !f.cnab240)
                continue;
            auto b = NovoBoleto(f.tipo, layout);
            prepararParaFamilia(*b, f.tipo, 3);
            SCOPED_TRACE(testing::Message() << f.tipo << " " << (layout == c240 ? "240" : "400"));
            const QStringList l = LinhasCrLf(Remessa(*b, 5));
            ASSERT_GE(l.size(), 5);
            for (int i = 0; i < l.size(); ++i) {
                if (layout == c240) {
                    EXPECT_EQ(l[i].size(), 240) << i;
                    continue;
                }
                EXPECT_TRUE(l[i].size() == 400 || l[i].size() == 444) << i << ": " << l[i].size();
                EXPECT_EQ(l[i].mid(394, 6), ZerosEsquerda(i + 1, 6)) << i;
            }
        }
    }
}

// A layout a bank does not write is refused before any record: no file is left in the folder.
TEST(Familia237, LayoutQueOBancoNaoEscreveERecusadoSemArquivo)
{
    for (const BancoDaFamilia& f : kFamilia237) {
        if (f.cnab240)
            continue;
        auto b = NovoBoleto(f.tipo, c240);
        prepararParaFamilia(*b, f.tipo, 1);
        QTemporaryDir dir;
        b->DirArqRemessa = dir.path();
        SCOPED_TRACE(f.tipo);
        EXPECT_THROW(b->GerarRemessa(1), BoletoError);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

} // namespace
