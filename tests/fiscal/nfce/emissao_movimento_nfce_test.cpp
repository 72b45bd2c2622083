// The checks before an NFC-e and the cash desk's NFC-e of a posted movement, handed to the NFC-e
// form registered under its class name.
#include "gerar_nfce_fixture.h"

#include "core/services/notas_fiscais_registradas.h"
#include "fiscal/nfce/emissao_movimento_nfce.h"
#include "fiscal/nfce/validacao_nfce.h"

namespace {

const QString Venda = QStringLiteral("VN-00000001/a0");

class EmissaoMovimentoNfceTest : public GerarNfceTest
{
protected:
    void TearDown() override
    {
        RegistrarNotaFiscal("TNotaFiscalEletronicaConsumidor", {});
        GerarNfceTest::TearDown();
    }
    // The NFC-e form as this case sees it: what it was handed.
    void comFormulario()
    {
        RegistrarNotaFiscal("TNotaFiscalEletronicaConsumidor", [this](const PedidoNotaFiscal& p) {
            pedidos.push_back(p);
            return true;
        });
    }
    std::vector<PedidoNotaFiscal> pedidos;
};

} // namespace

TEST_F(EmissaoMovimentoNfceTest, ProblemasDaEmpresaEDoMovimentoNumaLista)
{
    vendaPaga(Venda);
    EXPECT_EQ(ProblemasEmissaoNFCe("LOJA", Venda), "");
    EXPECT_TRUE(ValidarEmpresaNFCe("LOJA", Venda, true));
    EXPECT_EQ(mensagens->count(), 0);

    struct Caso
    {
        const char* nome;
        QString sql, desfaz;
        QString problema;
    } casos[] = {
        {"regime normal item in a Simples shop", "update configfiscal set crt='1'", "update configfiscal set crt='3'",
         "O código CST[000] é para regime normal no item [3001]"},
        {"a discount on the total", "update venda set descontototal=1", "update venda set descontototal=0",
         "A NFCe não comtempla desconto no total!"},
        {"an entry CFOP", "update venda set natureza='1102'", "update venda set natureza='5102'",
         "foi definida errada [1102]"},
        {"an NCM of 10 digits", "update estoque set ncm='3004909912' where codigo='3001'",
         "update estoque set ncm='30049099'", "diferente do tamanho permitido que é 2, 8 ou 9)"},
        {"no NCM", "update estoque set ncm='' where codigo='3001'", "update estoque set ncm='30049099'",
         "sem o código NCM/NBS"},
        {"a CEST of 6", "update estoque set cest='123456' where codigo='3002'", "update estoque set cest=null",
         "diferente do tamanho 7"},
        {"Brazil under another code", "update pais set codigo='105'", "update pais set codigo='01058'",
         "e está preenchido [105]"},
        {"no CSC", "update empresa set NfceCSC=''", "update empresa set NfceCSC='0123456789ABCDEF0123456789ABCDEF'",
         "O campo CSC NFCe não está preenchido"},
    };
    for (const Caso& c : casos) {
        db->exec(c.sql);
        const QString lista = ProblemasEmissaoNFCe("LOJA", Venda);
        db->exec(c.desfaz);
        EXPECT_TRUE(lista.contains(c.problema)) << c.nome << ": " << lista.toStdString();
        EXPECT_TRUE(lista.endsWith("\r\n")) << c.nome;
        EXPECT_EQ(ProblemasEmissaoNFCe("LOJA", Venda), "") << c.nome << " undone";
    }
    // A number of another kind checks the company and settings only.
    db->exec("update venda set descontototal=1");
    EXPECT_EQ(ProblemasEmissaoNFCe("LOJA", "OR-00000001/a0"), "");
    EXPECT_FALSE(ValidarEmpresaNFCe("LOJA", Venda, true));
    EXPECT_EQ(mensagens->last().title, "Dados Incorretos!");
    db->exec("delete from configfiscal");
    EXPECT_TRUE(ProblemasEmissaoNFCe("LOJA", Venda).contains("O sistema não foi configurado para emissão de nota"));
}

TEST_F(EmissaoMovimentoNfceTest, NumeroDaNotaGravadaEntregueAoFormulario)
{
    comFormulario();
    vendaPaga(Venda);
    db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao) values ('LOJA','" + Venda +
             "','00000123','NFC','Autorizado')");
    ASSERT_TRUE(EmitirNFCeMovimento(Venda, "LOJA", "venda"));
    EXPECT_EQ(value("select nf from venda"), "000123");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].notaFiscal, "00000123");
    EXPECT_EQ(pedidos[0].numero, Venda);
    EXPECT_EQ(pedidos[0].natureza, "5102");
    EXPECT_EQ(pedidos[0].cliente, "JOAO");
    EXPECT_EQ(pedidos[0].ordem, "codigo");
    EXPECT_EQ(pedidos[0].chamador, ChamadorCaixaNFCe);

    // A movement whose number is already there is not touched and the form gets no number.
    db->exec("update venda set nf='000777'");
    ASSERT_TRUE(EmitirNFCeMovimento(Venda, "LOJA", "venda"));
    EXPECT_EQ(value("select nf from venda"), "000777");
    EXPECT_EQ(pedidos.back().notaFiscal, "");
}

TEST_F(EmissaoMovimentoNfceTest, ChecagemRecusadaOuFormularioAusente)
{
    vendaPaga(Venda);
    db->exec("update empresa set NfceCSC=''");
    comFormulario();
    EXPECT_FALSE(EmitirNFCeMovimento(Venda, "LOJA", "venda"));
    EXPECT_TRUE(pedidos.empty());
    EXPECT_TRUE(mensagens->saw("O campo CSC NFCe não está preenchido"));

    db->exec("update empresa set NfceCSC='0123456789ABCDEF0123456789ABCDEF'");
    RegistrarNotaFiscal("TNotaFiscalEletronicaConsumidor", {});
    mensagens->shown.clear();
    EXPECT_FALSE(EmitirNFCeMovimento(Venda, "LOJA", "venda"));
    EXPECT_TRUE(mensagens->saw("(NFC-e)"));
}

TEST_F(EmissaoMovimentoNfceTest, ErroDeItemExplicaOGtin)
{
    AvisarErroItemNFCe("3001", "Rejeicao: cEAN invalido");
    EXPECT_TRUE(mensagens->last().text.contains("890-Rejeicao: Para resolver"));
    AvisarErroItemNFCe("3002", "Rejeicao: NCM inexistente");
    EXPECT_TRUE(mensagens->last().text.endsWith("Rejeicao: NCM inexistente"));
    EXPECT_EQ(mensagens->last().title, "Importante");
    QString resultado = "x";
    ValidarPagamentoSefaz("select 1", "DINHEIRO", resultado);
    EXPECT_TRUE(resultado.isEmpty());
}
