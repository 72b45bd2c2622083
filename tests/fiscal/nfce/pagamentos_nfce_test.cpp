#include "nfce_fixture.h"

#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/pagamentos_nfce.h"
#include "fiscal/nfe/model/nfe.h"

#include <vector>

TEST(PagamentosNfce, FormaEBandeiraPeloTipo)
{
    struct Caso
    {
        const char* tipo;
        bool rede;
        const char* codigo;
        bool textoLivre;
    } casos[] = {
        {"Dinheiro", false, "01", false},        {"CRÉDITO", false, "03", false},
        {"DÉBITO", true, "04", false},           {"FIADO", false, "05", false},
        {"CREDIÁRIO", false, "05", false},       {"OUTROS MEIOS", false, "99", true},
        {"VALE REFEIÇÃO", false, "11", false},   {"PIX DINÂMICO", false, "17", false},
        {"BOLETO BANCÁRIO", false, "15", false}, {"PERMUTA", false, "99", true},
        {"PERMUTA", true, "01", false},
    };
    for (const Caso& c : casos) {
        bool livre = !c.textoLivre;
        EXPECT_EQ(CodigoPagamentoNFCe(c.tipo, c.rede, &livre), c.codigo) << c.tipo;
        EXPECT_EQ(livre, c.textoLivre) << c.tipo;
    }
    EXPECT_EQ(BandeiraCartaoNFCe("visa"), "01");
    EXPECT_EQ(BandeiraCartaoNFCe("ELO"), "06");
    EXPECT_EQ(BandeiraCartaoNFCe("REDE X"), "");
}

// Every kind and network a payment method can be filed under from its lookup table reaches the
// note with its own code: a kind without one goes out as "Outros", a network without one carries
// no card group.
TEST(PagamentosNfce, CadaTipoECadaRedeDaTabelaTemSeuCodigo)
{
    const std::pair<const char*, const char*> tipos[] = {
        {"DINHEIRO", "01"},
        {"CHEQUE", "02"},
        {"CRÉDITO", "03"},
        {"DÉBITO", "04"},
        {"CRÉDITO LOJA", "05"},
        {"VALE ALIMENTAÇÃO", "10"},
        {"VALE REFEIÇÃO", "11"},
        {"VALE PRESENTE", "12"},
        {"VALE COMBUSTÍVEL", "13"},
        {"DUPLICATA MERCANTIL", "14"},
        {"BOLETO BANCÁRIO", "15"},
        {"DEPÓSITO BANCÁRIO", "16"},
        {"PIX (DINÂMICO)", "17"},
        {"TRANSFERÊNCIA", "18"},
        {"FIDELIDADE", "19"},
        {"REGIME ESPECIAL", "98"},
        {"PIX (ESTÁTICO)", "20"},
        {"CRÉDITO EM LOJA (DEVOLUÇÃO)", "21"},
        {"PAGAMENTO ELETRÔNICO NÃO INFORMADO", "22"},
        {"SEM PAGAMENTO", "90"},
        {"OUTROS", "99"},
    };
    for (const auto& [tipo, codigo] : tipos)
        EXPECT_EQ(CodigoPagamentoNFCe(QString::fromUtf8(tipo), false), codigo) << tipo;
    const std::pair<const char*, const char*> redes[] = {
        {"VISA", "01"},        {"MASTERCARD", "02"},  {"AMERICAN EXPRESS", "03"},
        {"SORECARD", "04"},    {"DINERS CLUB", "05"}, {"ELO", "06"},
        {"HIPERCARD", "07"},   {"AURA", "08"},        {"CABAL", "09"},
        {"ALELO", "10"},       {"BANES CARD", "11"},  {"CALCARD", "12"},
        {"CREDZ", "13"},       {"DISCOVER", "14"},    {"GOODCARD", "15"},
        {"GREENCARD", "16"},   {"HIPPER", "17"},      {"JCB", "18"},
        {"MAIS", "19"},        {"MAXVAN", "20"},      {"POLICARD", "21"},
        {"REDECOMPRAS", "22"}, {"SODEXO", "23"},      {"VALECARD", "24"},
        {"VEROCHEQUE", "25"},  {"VR", "26"},          {"TICKET", "27"},
        {"OUTROS", "99"},
    };
    for (const auto& [rede, codigo] : redes)
        EXPECT_EQ(BandeiraCartaoNFCe(rede), codigo) << rede;
}

namespace {

class PagamentosNfceTest : public NfceTest
{
protected:
    void SetUp() override
    {
        NfceTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"recpag", "formapag"});
        db->exec("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values "
                 "('DINHEIRO','DINHEIRO','',''),('VISA DEBITO','DÉBITO','VISA','01.027.058/0001-91'),"
                 "('CARTAO CRED','CRÉDITO','',''),('TROCA','OUTROS','','')");
        doc.Empresa = "LOJA";
        doc.Numero = "VN-00000001/a0";
        doc.Partes.ChaveDestinatario = "JOAO";
    }
    void receber(const QString& documento, const QString& forma, const QString& valor, const QString& pago,
                 const QString& autorizacao = {})
    {
        db->exec("insert into recpag (Cliente,empresa,tipolancamento,Documento,formapagamento,valororiginal,"
                 "datapagamento,numerodocumento) values ('JOAO','LOJA','NORMAL','" +
                 documento + "','" + forma + "'," + valor + "," + pago + ",'" + autorizacao + "')");
    }
    DocumentoNFCe doc;
};

} // namespace

TEST_F(PagamentosNfceTest, DinheiroCartaoOutrosECreditoDaTroca)
{
    receber(doc.Numero + "-1", "DINHEIRO", "10", "null");
    receber(doc.Numero + "-2", "VISA DEBITO", "20.5", "'2026-12-15'", "A123");
    receber("ABC1234-3", "CARTAO CRED", "7", "null"); // by the plate
    receber(doc.Numero + "-4", "TROCA", "3", "null");
    receber("VN-00000002/a0-1", "DINHEIRO", "99", "null"); // another sale
    // The goods brought back (`totaltroca`) pay their part of the sale.
    doc.CreditoTroca = 4;
    nfe::TNFe nota;
    ASSERT_TRUE(PagamentosNFCe(doc, "ABC1234", true, nota));
    ASSERT_EQ(nota.pag.Count(), 5u);
    // In the order of the documents: the plate's receivable first.
    EXPECT_EQ(nfe::FormaPagamentoToStr(nota.pag[0].tPag), "03") << "a credit card without network";
    EXPECT_EQ(nota.pag[0].tpIntegra, tiNaoInformado);
    EXPECT_EQ(nfe::FormaPagamentoToStr(nota.pag[1].tPag), "01");
    EXPECT_EQ(nfe::FormaPagamentoToStr(nota.pag[2].tPag), "04");
    EXPECT_EQ(nota.pag[2].vPag, nfe::Decimal("20.5"));
    EXPECT_EQ(nfe::BandeiraCartaoToStr(nota.pag[2].tBand), "01");
    EXPECT_EQ(nota.pag[2].CNPJ, "01027058000191");
    EXPECT_EQ(nota.pag[2].cAut, "A123");
    EXPECT_EQ(nota.pag[2].tpIntegra, tiPagIntegrado);
    EXPECT_EQ(nfe::FormaPagamentoToStr(nota.pag[3].tPag), "99");
    EXPECT_EQ(nota.pag[3].xPag, "TROCA");
    EXPECT_EQ(nfe::FormaPagamentoToStr(nota.pag[4].tPag), "99");
    EXPECT_EQ(nota.pag[4].xPag, "Troca");
    EXPECT_EQ(nota.pag[4].vPag, nfe::Decimal("4"));
    // The last receivable decides: unpaid, the note is on credit.
    EXPECT_EQ(nota.Ide.indPag, nfe::ipPrazo);
}

// The receivables are found under the customer's name as the sale wrote it, whatever it holds: a
// trade name with "&" (keyed with "%" in its place) lost the note's every payment. Another
// customer's receivable of the same document is not the note's.
TEST_F(PagamentosNfceTest, RecebiveisPeloNomeDoClienteComoGravado)
{
    for (const char* nome : {"JOAO", "J&J FARMA", "A&B&C", "D'AGUA"}) {
        SCOPED_TRACE(nome);
        db->exec("delete from recpag");
        for (const QString& cliente : {QString::fromUtf8(nome), QStringLiteral("OUTRO")})
            db->exec("insert into recpag (Cliente,empresa,tipolancamento,Documento,formapagamento,"
                     "valororiginal,datapagamento,numerodocumento) values (" +
                     ColocarAspas(cliente) + ",'LOJA','NORMAL','" + doc.Numero +
                     "-1','DINHEIRO',10,now(),'')");
        doc.Partes.ChaveDestinatario = ChaveDestinatarioNFCe(QString::fromUtf8(nome));
        nfe::TNFe nota;
        ASSERT_TRUE(PagamentosNFCe(doc, {}, false, nota));
        ASSERT_EQ(nota.pag.Count(), 1u);
        EXPECT_EQ(nota.pag[0].vPag, nfe::Decimal("10"));
    }
}

// A cash-desk sale of 18,90 paid with 15,00 in cash (1,10 of change) and 5,00 on a card: what the
// machine's options left out of the receivables comes from the till's rows of the sale, so the
// note carries every payment; the change's own row, a credit voucher and another sale's rows are
// no payment of this note.
TEST_F(PagamentosNfceTest, OQueOsRecebiveisNaoTemVemDoCaixaDaVenda)
{
    tabelasVazias({"caixa"});
    db->exec("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values "
             "('CARTAO VISA','CRÉDITO','VISA','01.027.058/0001-91')");
    const auto caixa = [this](const QString& documento, const QString& tipo, const QString& forma,
                              const QString& valor, const QString& autorizacao = {}) {
        db->exec(
            "insert into caixa (Empresa,Documento,NumeroDocumento,FormaPagamento,Valor,AutorizacaoCartao) "
            "values ('LOJA','" +
            documento + "','" + tipo + "','" + forma + "'," + valor + ",'" + autorizacao + "')");
    };
    struct Caso
    {
        const char* nome;
        bool cartaoNoReceber, dinheiroNoReceber;
        double creditoTroca;
        const char* vNF;
        QStringList pagamentos; // tPag:vPag:cAut, in order
        // The payment screen's authorisations handed over with the sale, by form.
        QHash<QString, QString> autorizacoes = {};
        // The authorisation the till's card row kept when the sale was posted.
        const char* autorizacaoNoCaixa = "";
    } casos[] = {
        {"nothing sent to the receivables", false, false, 0, "18.90", {"01:13.90:", "03:5.00:"}},
        {"nothing sent to the receivables, the card's authorisation handed over",
         false,
         false,
         0,
         "18.90",
         {"01:13.90:", "03:5.00:200002"},
         {{"CARTAO VISA", "200002"}, {"DINHEIRO", "999"}}},
        {"a note built later: the till's card row keeps its authorisation",
         false,
         false,
         0,
         "18.90",
         {"01:13.90:", "03:5.00:300003"},
         {},
         "300003"},
        {"the till's row's authorisation stands before the one handed over",
         false,
         false,
         0,
         "18.90",
         {"01:13.90:", "03:5.00:300003"},
         {{"CARTAO VISA", "200002"}},
         "300003"},
        {"the receivable's authorisation wins over the till row's",
         true,
         false,
         0,
         "18.90",
         {"03:5.00:100001", "01:13.90:"},
         {},
         "300003"},
        {"the receivable's authorisation wins over the one handed over",
         true,
         false,
         0,
         "18.90",
         {"03:5.00:100001", "01:13.90:"},
         {{"CARTAO VISA", "200002"}}},
        {"only the card's instalment received later",
         true,
         false,
         0,
         "18.90",
         {"03:5.00:100001", "01:13.90:"}},
        {"every payment in the receivables", true, true, 0, "18.90", {"01:13.90:", "03:5.00:100001"}},
        {"goods brought back pay 2,00 of a sale of 20,90",
         false,
         false,
         2,
         "20.90",
         {"01:13.90:", "03:5.00:", "99:2.00:"}},
    };
    for (const Caso& c : casos) {
        db->exec("delete from recpag");
        db->exec("delete from caixa");
        caixa(doc.Numero + "-F01", "PRODUTO", "DINHEIRO", "13.9");
        caixa(doc.Numero + "-F02", "PRODUTO", "CARTAO VISA", "5", c.autorizacaoNoCaixa);
        caixa(doc.Numero + "-T0", "", "DINHEIRO", "-1.1");
        caixa(doc.Numero + "-F01", "VALE TROCA", "VALE TROCA", "3");
        caixa("VN-00000002/a0-F01", "PRODUTO", "CHEQUE", "40");
        if (c.dinheiroNoReceber)
            receber(doc.Numero + "-F01", "DINHEIRO", "13.9", "now()");
        if (c.cartaoNoReceber)
            receber(doc.Numero + "-F02", "CARTAO VISA", "5", "null", "100001");
        doc.CreditoTroca = c.creditoTroca;
        nfe::TNFe nota;
        nota.Total.ICMSTot.vNF = nfe::Decimal(c.vNF);
        ASSERT_TRUE(PagamentosNFCe(doc, {}, false, nota, c.autorizacoes)) << c.nome;
        QStringList lidos;
        for (std::size_t i = 0; i < nota.pag.Count(); ++i)
            lidos << QString::fromStdString(nfe::FormaPagamentoToStr(nota.pag[i].tPag) + ":" +
                                            nota.pag[i].vPag.formatar(2) + ":" + nota.pag[i].cAut);
        EXPECT_EQ(lidos, c.pagamentos) << c.nome;
        // The card keeps its network and acquirer wherever it was read from.
        for (std::size_t i = 0; i < nota.pag.Count(); ++i)
            if (nfe::FormaPagamentoToStr(nota.pag[i].tPag) == "03") {
                EXPECT_EQ(nota.pag[i].tpIntegra, tiPagNaoIntegrado) << c.nome;
                EXPECT_EQ(nota.pag[i].CNPJ, "01027058000191") << c.nome;
                EXPECT_EQ(nfe::BandeiraCartaoToStr(nota.pag[i].tBand), "01") << c.nome;
            }
    }
}

// A card network the brand table does not know (an acquirer's name, say) goes as "Outros", never
// as a brand the card may not be.
TEST_F(PagamentosNfceTest, RedeForaDaTabelaVaiComoOutrasBandeiras)
{
    db->exec("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values "
             "('CIELO CREDITO','CARTÃO DE CRÉDITO','CIELO','01.027.058/0001-91')");
    receber(doc.Numero + "-1", "CIELO CREDITO", "20", "null", "A1");
    nfe::TNFe nota;
    ASSERT_TRUE(PagamentosNFCe(doc, {}, false, nota));
    ASSERT_EQ(nota.pag.Count(), 1u);
    EXPECT_EQ(nfe::FormaPagamentoToStr(nota.pag[0].tPag), "03");
    EXPECT_EQ(nfe::BandeiraCartaoToStr(nota.pag[0].tBand), "99");
    EXPECT_EQ(nota.pag[0].cAut, "A1");
}

TEST_F(PagamentosNfceTest, DuplicataSemValorParaANota)
{
    receber(doc.Numero + "-1", "DINHEIRO", "0", "null");
    nfe::TNFe nota;
    EXPECT_FALSE(PagamentosNFCe(doc, {}, false, nota));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text,
              "Valor previsto da duplicata incorreto ou forma de pagamento associada não encontrada !!!.");
}

// A receivable reads the first of its method's rows by number, and one whose method is no longer
// registered reads as a payment without a method, under its own description.
TEST_F(PagamentosNfceTest, PrimeiraFormaDaDescricaoEFormaAusente)
{
    db->exec("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values "
             "('VISA DEBITO','DINHEIRO','','')");
    receber(doc.Numero + "-1", "VISA DEBITO", "20", "null", "A1");
    receber(doc.Numero + "-2", "SUMIU", "5", "null");
    nfe::TNFe nota;
    ASSERT_TRUE(PagamentosNFCe(doc, {}, false, nota));
    ASSERT_EQ(nota.pag.Count(), 2u);
    EXPECT_EQ(nfe::FormaPagamentoToStr(nota.pag[0].tPag), "04");
    EXPECT_EQ(nfe::BandeiraCartaoToStr(nota.pag[0].tBand), "01");
    EXPECT_EQ(nota.pag[0].CNPJ, "01027058000191");
    EXPECT_EQ(nota.pag[0].cAut, "A1");
    EXPECT_EQ(nfe::FormaPagamentoToStr(nota.pag[1].tPag), "99");
    EXPECT_EQ(nota.pag[1].xPag, "SUMIU");
    EXPECT_TRUE(nota.pag[1].CNPJ.empty());
}

// The layout keeps whether the note is paid in cash or on credit in each payment: the last
// receivable decides it (paid, cash; open, credit) for all of them, the exchange credit's too. It
// never reached the note, which carries no such field of its own. A note paid only at the till
// has no receivable to tell it, and says nothing.
TEST_F(PagamentosNfceTest, AVistaOuAPrazoEmCadaPagamento)
{
    tabelasVazias({"caixa"});
    struct Caso
    {
        const char* nome;
        std::vector<const char*> pagos; // each receivable's payment date, in document order
        const char* indPag;             // every payment's indicator as written
        std::size_t pagamentos;         // with the exchange credit's
    } casos[] = {
        {"the last one open", {"'2026-12-15'", "null"}, "1", 3},
        {"the last one paid", {"null", "'2026-12-15'"}, "0", 3},
        {"only the till's rows", {}, "", 2},
    };
    for (const Caso& c : casos) {
        db->exec("delete from recpag");
        db->exec("delete from caixa");
        for (std::size_t i = 0; i < c.pagos.size(); ++i)
            receber(doc.Numero + "-" + QString::number(i + 1), "DINHEIRO", "5", c.pagos[i]);
        db->exec("insert into caixa (Empresa,Documento,NumeroDocumento,FormaPagamento,Valor) values "
                 "('LOJA','" +
                 doc.Numero + "-F01','PRODUTO','DINHEIRO',8)");
        doc.CreditoTroca = 2;
        nfe::TNFe nota;
        nota.Total.ICMSTot.vNF = nfe::Decimal("10");
        std::size_t recebiveis = 99;
        ASSERT_TRUE(PagamentosNFCe(doc, {}, false, nota, {}, &recebiveis)) << c.nome;
        EXPECT_EQ(recebiveis, c.pagos.size()) << c.nome;
        ASSERT_EQ(nota.pag.Count(), c.pagamentos) << c.nome;
        for (std::size_t i = 0; i < nota.pag.Count(); ++i)
            EXPECT_EQ(nfe::IndicadorPagamentoToStr(nota.pag[i].indPag), c.indPag) << c.nome << " " << i;
    }
}
