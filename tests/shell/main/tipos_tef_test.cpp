// The TEF types the configuration screen offers are the gateways the card payments have: every
// gateway type can be chosen, and every name offered starts a gateway.
#include "admin/areas_configuracao.h"
#include "admin/consultas_configuracao.h"
#include "tef/engine/tef_tipos.h"
#include "tef/operacao_tef.h"

#include <gtest/gtest.h>

TEST(TiposTefConfiguracao, OferecidosSaoOsGerenciadoresConstruidos)
{
    const QStringList tipos = NomesTiposTef();
    for (int i = 1; i < tipos.size(); ++i) {
        const QString nome = tipos.at(i).mid(2);
        EXPECT_TRUE(RecusaTipoTef(nome).isEmpty()) << nome.toStdString();
        EXPECT_EQ(OperacaoTef::PosicaoTipoTef(nome), i) << nome.toStdString();
    }
    for (const CampoConfig& c : CamposConfiguracao())
        if (QString::fromUtf8(c.coluna).compare("tipotef", Qt::CaseInsensitive) == 0)
            for (const QString& nome : QString::fromUtf8(c.lista).split(';', Qt::SkipEmptyParts))
                EXPECT_GE(OperacaoTef::PosicaoTipoTef(nome), 0) << nome.toStdString();
    EXPECT_TRUE(RecusaTipoTef("Todos").isEmpty());
    EXPECT_EQ(OperacaoTef::PosicaoTipoTef("Todos"), 0);
    for (const char* semGerenciador : {"Dedicado", "Discado", "TEF IP", "Sotech", "Auttar"}) {
        EXPECT_FALSE(RecusaTipoTef(semGerenciador).isEmpty()) << semGerenciador;
        EXPECT_LT(OperacaoTef::PosicaoTipoTef(semGerenciador), 0) << semGerenciador;
    }
}
