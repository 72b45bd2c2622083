// The NF-e's referenced documents written by two workstations at once, over the private server.
#include "nfe_operacoes_fixture.h"

#include "fiscal/nfe/issuing/operations/referencias_nfe.h"
#include "platform/sql/connection.h"

#include "support/unidade_pendente.h"

namespace {

const QString ChaveReferida = QStringLiteral("35260111222333000181550010000000421000012343");

class ReferenciasNfeTest : public NfeOperacoesTest
{
protected:
    void SetUp() override
    {
        NfeOperacoesTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"nfeconhecimento"});
    }
    static ReferenciaNFCe referencia()
    {
        ReferenciaNFCe r;
        r.Tipo = "NF-e";
        r.Chave = ChaveReferida;
        return r;
    }
};

} // namespace

TEST_F(ReferenciasNfeTest, MesmaChaveDeDuasEstacoesGravadaUmaVez)
{
    // The other workstation has written the key in a unit of work still open; this one's "OK"
    // waits for it and, once it commits, finds the key there.
    UnidadePendente outra(*db,
                          {"insert into nfeconhecimento (empresa,numero,tipo,chvacesso) values ('LOJA','" +
                           Venda1 + "','NF-e','" + ChaveReferida + "')"});
    const bool incluida = IncluirReferenciaNFe("LOJA", Venda1, referencia());
    const QString erro = outra.terminar();
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_FALSE(incluida);
    EXPECT_TRUE(mensagens->saw("Este registro já foi inserido, verifique na lista em tela!"));
    EXPECT_EQ(count("select count(*) from nfeconhecimento where chvacesso='" + ChaveReferida + "'"), 1);

    // Another movement may reference the same note.
    EXPECT_TRUE(IncluirReferenciaNFe("LOJA", "VN2", referencia()));
    EXPECT_EQ(count("select count(*) from nfeconhecimento"), 2);
}
