#include "envio_nfe_fixture.h"

#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe_emissao/montar_nfe.h"

#include <QDateTime>

namespace {

// The NF-e of the sale built (not sent) with the recipient and the form's choices each case sets.
class MontarNfeTest : public EnvioNfeTest
{
protected:
    bool montar(EmissaoNFe& e)
    {
        UsoEmissaoNFe uso(e);
        nota = {};
        return MontarNFe(e, nota, true);
    }
    nfe::TNFe nota;
};

} // namespace

TEST_F(MontarNfeTest, DestinatarioContribuinteIsentoOuEstrangeiro)
{
    EmissaoNFe& e = carregar(VendaA);
    ContextoNFCe& p = e.Documento.Partes;
    struct Caso
    {
        const char *cnpj, *cpf, *ie, *uf;
        TpcnindIEDest indicador;
        const char* ieEscrita;
        nfe::TidDest destino;
    };
    const Caso casos[] = {
        {"11.222.333/0001-81", "", "ISENTA", "SP", inIsento, "", nfe::doInterna},
        {"11.222.333/0001-81", "", "110.042.490.114", "SP", inContribuinte, "110042490114", nfe::doInterna},
        {"11.222.333/0001-81", "", "", "RJ", inNaoContribuinte, "", nfe::doInterestadual},
        {"11.222.333/0001-81", "", "110.042.490.114", "EX", inNaoContribuinte, "110042490114", nfe::doExterior},
        {"", "111.444.777-35", "isenta", "SP", inIsento, "", nfe::doInterna},
        {"", "111.444.777-35", "110.042.490.114", "SP", inContribuinte, "110042490114", nfe::doInterna},
        {"", "111.444.777-35", "", "SP", inNaoContribuinte, "", nfe::doInterna},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cnpj) + c.cpf + " " + c.ie + " " + c.uf);
        p.CnpjDestinatario = c.cnpj;
        p.CpfDestinatario = c.cpf;
        p.IeDestinatario = c.ie;
        p.UfDestinatario = c.uf;
        ASSERT_TRUE(montar(e));
        EXPECT_EQ(nota.Dest.indIEDest, c.indicador);
        EXPECT_EQ(nota.Dest.IE, c.ieEscrita);
        EXPECT_EQ(nota.Dest.CNPJCPF, SomenteNumeros(QString(c.cnpj).isEmpty() ? c.cpf : c.cnpj).toStdString());
        EXPECT_EQ(nota.Ide.idDest, c.destino);
        EXPECT_EQ(nota.Ide.mod, 55);
    }
}

TEST_F(MontarNfeTest, EscolhasDoFormularioNaIdentificacao)
{
    EmissaoNFe& e = carregar(VendaA);
    e.ConsumidorFinal = false;
    e.Presenca = "Internet";
    e.IdDest = "2";
    e.ModalidadeFrete = "1 - Por conta do destinatário/remetente";
    e.DataEmissao = "10/05/2026 09:30:00";
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Ide.indFinal, nfe::cfNao);
    EXPECT_EQ(nota.Ide.indPres, nfe::pcInternet);
    EXPECT_EQ(nota.Ide.idDest, nfe::doInterestadual);
    EXPECT_EQ(nota.Ide.finNFe, nfe::fnNormal);
    EXPECT_EQ(nota.Transp.modFrete, nfe::mfContaDestinatario);
    EXPECT_EQ(nota.Ide.dEmi.dia, 10);
    EXPECT_EQ(nota.Ide.dEmi.hora, 9);
    EXPECT_EQ(nota.Ide.tpImp, tiRetrato);

    // A complementary note carries the typed ICMS on its first item and in its totals.
    e.Finalidade = FinalidadeNFe::Complementar;
    e.Complemento = {100, 18, 0, 0};
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Ide.finNFe, nfe::fnComplementar);
    EXPECT_EQ(nota.Det[0].Imposto.ICMS.vICMS.formatar(2), "18.00");
    EXPECT_EQ(nota.Total.ICMSTot.vBC.formatar(2), "100.00");
}

TEST_F(MontarNfeTest, SemLeitorDoXmlNaoMonta)
{
    EmissaoNFe& e = carregar(VendaA);
    e.Documento.Partes.LeitoresXml.clear();
    EXPECT_FALSE(montar(e));
    EXPECT_TRUE(mensagens->saw("Deve ser identificado por CNPJ ou CPF uma entidade que poderá realizar o download do XML!"));
}

TEST_F(MontarNfeTest, FormulasPropriasDoIcmsPeloAvaliadorNuncaComoSql)
{
    EmissaoNFe& e = carregar(VendaA);
    tabelasVazias({"impostoformula"});
    db->exec("insert into cfblob (nome,status) values ('usarformulapersonalizadaicm','T')");
    db->exec("insert into impostoformula (recno,baseicms,valoricms,baseicmsst,valoricmsst) values "
             "(1,'total','total*icms/200','0','0')");
    ASSERT_TRUE(montar(e));
    EXPECT_EQ(nota.Det[0].Imposto.ICMS.vICMS.formatar(2), "0.90");

    // A formula that is not arithmetic over the item is refused and never reaches the server.
    db->exec("update impostoformula set valoricms='(select count(*) from venda); delete from venda'");
    EXPECT_FALSE(montar(e));
    EXPECT_EQ(count("select count(*) from venda"), 1);
}

// What one build asks the server does not grow with the items: whatever an item needs beyond its
// row is read once for the whole note. Each sale is built once before counting, so the first
// build's writing of the tax figures is not counted.
TEST_F(MontarNfeTest, ComandosDaMontagemNaoCrescemComOsItens)
{
    const auto perguntas = [] {
        const ResultSet r = QvDbGlobal().Rede.query("show session status like 'Questions'");
        return r.rows.empty() ? -1 : r.rows[0][1].value_or(QString()).toLongLong();
    };
    qint64 comandos[2] = {};
    const std::pair<QString, int> vendas[] = {{VendaA, 2}, {VendaB, 100}};
    for (int i = 0; i < 2; ++i) {
        EmissaoNFe& e = carregar(vendas[i].first, vendas[i].second);
        ASSERT_TRUE(montar(e));
        const qint64 antes = perguntas();
        ASSERT_TRUE(montar(e));
        comandos[i] = perguntas() - antes;
        EXPECT_EQ(nota.Det.Count(), std::size_t(vendas[i].second));
    }
    EXPECT_GT(comandos[0], 1);
    EXPECT_EQ(comandos[1], comandos[0]);
}
