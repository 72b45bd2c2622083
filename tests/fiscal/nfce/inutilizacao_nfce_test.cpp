// Voiding NFC-e number ranges at the authority stand-in: the panel's checks, a range holding a
// recorded note refused, the voided range recorded and never voided twice.
#include "acoes_nfce_fixture.h"

#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/inutilizacao_nfce.h"

namespace {

PedidoInutilizacaoNFCe Faixa(const QString& ano, const QString& inicio, const QString& fim,
                             const QString& motivo = QStringLiteral("Numeracao pulada por falha"))
{
    PedidoInutilizacaoNFCe p;
    p.Empresa = "LOJA";
    p.Ano = ano;
    p.Inicio = inicio;
    p.Fim = fim;
    p.Motivo = motivo;
    return p;
}

class InutilizacaoNfceTest : public AcoesNfceTest
{
};

} // namespace

TEST_F(InutilizacaoNfceTest, ConferenciasDoPainel)
{
    struct Caso
    {
        PedidoInutilizacaoNFCe pedido;
        const char* recado;
        const char* campo;
    } casos[] = {
        {Faixa("0", "1", "2"), ", o ano está com valor incorreto", "EdInutilizaAno"},
        {Faixa("2024", "1", "2"), ", o ano deve ter apenas 2 dígitos", "EdInutilizaAno"},
        {Faixa("24", "x", "2"), ", o número inicial está com valor incorreto", "EdInutilizaInicio"},
        {Faixa("24", "1", ""), ", o número final está com valor incorreto", "EdInutilizaFim"},
        {Faixa("24", "10", "9"), ", o número final não pode ser menor que o incial", "EdInutilizaFim"},
        {Faixa("24", "1", "2", "   "), ", o motivo não pode ficar em branco", "MeInutilizaMotivo"},
    };
    for (const Caso& c : casos) {
        mensagens->shown.clear();
        const ResultadoInutilizacaoNFCe r = InutilizarNumeracaoNFCe(c.pedido);
        EXPECT_FALSE(r.Inutilizada) << c.recado;
        EXPECT_EQ(r.Campo, c.campo) << c.recado;
        ASSERT_EQ(mensagens->count(), 1) << c.recado;
        EXPECT_TRUE(mensagens->last().text.startsWith(NomeUsuario + c.recado))
            << mensagens->last().text.toStdString();
    }
    EXPECT_TRUE(autoridade.Requisicoes().empty());
    EXPECT_EQ(ContadorMotivoInutilizacao(QString(14, 'a')),
              "Caracteres digitados: 14, Não atingiu o mínimo obrigatório de 15");
    EXPECT_EQ(ContadorMotivoInutilizacao(QString(15, 'a')),
              "Caracteres digitados: 15, mínimo obrigatório já foi atingindo");
}

TEST_F(InutilizacaoNfceTest, FaixaLivreInutilizadaERegistradaUmaVez)
{
    // 10 to 10 voids a single number.
    const ResultadoInutilizacaoNFCe r = InutilizarNumeracaoNFCe(Faixa("26", "10", "10"));
    ASSERT_TRUE(r.Inutilizada) << r.Resposta.toStdString();
    EXPECT_TRUE(r.Resposta.contains("<cStat>102</cStat>"));
    const auto req = autoridade.Requisicoes();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_TRUE(req[0].corpo.contains("<mod>65</mod>"));
    EXPECT_TRUE(req[0].corpo.contains("<nNFIni>10</nNFIni><nNFFin>10</nNFFin>"));
    EXPECT_EQ(value("select concat(autorizacao,'|',notafiscal,'|',cliente) from danfe"),
              "Inutilizada|00000010|Inutilizada 10 a 10");
    EXPECT_TRUE(value("select convert(xmlx using utf8mb4) from danfe").contains("ProcInutNFe"));

    // The same number again is refused here, before SEFAZ.
    mensagens->shown.clear();
    EXPECT_FALSE(InutilizarNumeracaoNFCe(Faixa("26", "9", "11")).Inutilizada);
    EXPECT_TRUE(mensagens->saw(", o número 10 já foi usado (Inutilizada)"));
    EXPECT_EQ(autoridade.Requisicoes().size(), 1u);
}

TEST_F(InutilizacaoNfceTest, FaixaComNotaEmitidaRecusadaMovimentoIntacto)
{
    vendaAutorizada(); // note 501, series 1
    const QString antes = value("select concat(nf,'|',tipo) from venda");
    EXPECT_FALSE(InutilizarNumeracaoNFCe(Faixa("26", "500", "502")).Inutilizada);
    EXPECT_TRUE(mensagens->saw(", o número 501 já foi usado (Autorizado)"));
    EXPECT_EQ(autoridade.Requisicoes().back().raiz, "enviNFe");
    // Another series' range of the same numbers is free.
    PedidoInutilizacaoNFCe outra = Faixa("26", "500", "502");
    outra.Serie = "2";
    EXPECT_TRUE(InutilizarNumeracaoNFCe(outra).Inutilizada);
    EXPECT_EQ(value("select concat(nf,'|',tipo) from venda"), antes);
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);

    // A reason SEFAZ's rules refuse (under 15 characters) is its error; nothing is recorded.
    mensagens->shown.clear();
    EXPECT_FALSE(InutilizarNumeracaoNFCe(Faixa("26", "700", "701", "curta demais")).Inutilizada);
    EXPECT_EQ(mensagens->count(), 1);
    EXPECT_EQ(count("select count(*) from danfe where autorizacao='Inutilizada'"), 1);
}

// A range is checked against the numbers recorded, as numbers: a row kept with its number
// unpadded (as older rows are), a note past 99999999 and a range voided before, by any of its
// numbers, all stop the voiding before SEFAZ.
TEST_F(InutilizacaoNfceTest, FaixaConferidaPelosNumerosGravados)
{
    db->exec("insert into danfe (empresa,notafiscal,tiponfcnfe,autorizacao,numero) values "
             "('LOJA','12','NFC','NFCEOFFLINE','000077'),"
             "('LOJA','100000002','NFC','Pendente Autorização','000078'),"
             "('LOJA','00000030','NFC','Inutilizada','')");
    db->exec("update danfe set cliente='Inutilizada 30 a 40' where autorizacao='Inutilizada'");
    struct Caso
    {
        const char* inicio;
        const char* fim;
        const char* recado;
    } casos[] = {
        {"10", "20", ", o número 12 já foi usado (NFCEOFFLINE)"},
        {"99999999", "100000005", ", o número 100000002 já foi usado (Pendente Autorização)"},
        {"35", "50", ", o número 35 já foi usado (Inutilizada)"},
    };
    for (const Caso& c : casos) {
        mensagens->shown.clear();
        EXPECT_FALSE(InutilizarNumeracaoNFCe(Faixa("26", c.inicio, c.fim)).Inutilizada) << c.recado;
        EXPECT_TRUE(mensagens->saw(c.recado)) << c.recado;
    }
    EXPECT_TRUE(autoridade.Requisicoes().empty());
    // Next to them the range is free.
    EXPECT_TRUE(InutilizarNumeracaoNFCe(Faixa("26", "13", "29")).Inutilizada);
}

// The range is voided under the CNPJ of the company whose rows were checked, whatever note was
// prepared last in this run: another company's, or none yet when the form opened on its list.
TEST_F(InutilizacaoNfceTest, FaixaVaiComOCnpjDaPropriaEmpresa)
{
    for (const char* outro : {"11.444.777/0001-61", ""}) {
        SCOPED_TRACE(outro);
        ContextoNFCeGlobal().CnpjEmitente = outro;
        const qsizetype antes = autoridade.Requisicoes().size();
        const ResultadoInutilizacaoNFCe r = InutilizarNumeracaoNFCe(
            Faixa("26", QString(*outro ? "10" : "20"), QString(*outro ? "10" : "20")));
        EXPECT_TRUE(r.Inutilizada) << r.Erro.toStdString();
        const auto req = autoridade.Requisicoes();
        ASSERT_EQ(req.size(), size_t(antes + 1));
        EXPECT_TRUE(req.back().corpo.contains("<CNPJ>11222333000181</CNPJ>"))
            << req.back().corpo.toStdString();
    }
}
