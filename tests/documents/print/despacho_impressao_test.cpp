#include "core/documents/catalogo_impressao.h"
#include "core/session/sessao.h"
#include "documents/print/layouts_movimento.h"
#include "impressao_fixture.h"

#include <QSet>

// The layouts each document type offers, and what each offered layout runs: no offered name
// may fall through to the shop's own layouts, except the photo note that has no built-in layout.
TEST_F(ImpressaoMovimentoTest, EachTypeOffersItsCatalogueLayoutsAndEachRunsItsRoutine)
{
    const struct
    {
        const char* tipo;
        int quantos;
        const char* primeiro;
        const char* ultimo;
    } casos[] = {
        {"Venda", 19, "Bobina 10 cm", "Recibo"},
        {"Venda Consignada", 16, "Bobina 12 cm", "Recibo"},
        {"Compra", 15, "Bobina 10 cm", "Nota Simples fr3"},
        {"Compra Consignada", 6, "Nota Simples A4", "Recibo"},
        {"Orçamento", 21, "Bobina 10 cm", "Orçamento fr3"},
        {"Ordem de Serviço", 20, "Bobina 10 cm", "Térmica 48 colunas descrição em 2 linhas"},
        {"Expedição", 2, "Nota Custódia", "Nota Expedição"},
        {"Teste", 0, "", ""},
    };
    for (const auto& c : casos) {
        const QString tipo = QString::fromUtf8(c.tipo);
        const QStringList lista = LayoutsDoTipo(tipo, tipo);
        ASSERT_EQ(lista.size(), c.quantos) << c.tipo << " " << lista.join("|").toStdString();
        if (c.quantos == 0)
            continue;
        EXPECT_EQ(lista.first(), QString::fromUtf8(c.primeiro)) << c.tipo;
        EXPECT_EQ(lista.last(), QString::fromUtf8(c.ultimo)) << c.tipo;
    }
    // Every layout of the catalogue reaches a routine of its own.
    QSet<QString> rotinas;
    for (const QString& entrada : CatalogoImpressao()) {
        const QString layout = entrada.mid(entrada.indexOf(']') + 2);
        const DestinoLayout d = DestinoDoLayout(layout);
        if (layout == "Nota Simples A4 com Foto")
            EXPECT_EQ(d.rotina, RotinaImpressao::Personalizado);
        else
            EXPECT_NE(d.rotina, RotinaImpressao::Personalizado) << layout.toStdString();
        rotinas << NomeRotina(d.rotina);
    }
    EXPECT_TRUE(rotinas.contains("Bobina10") && rotinas.contains("NotaA5Letter") &&
                rotinas.contains("TermicaBobina4200_41col_8pixs") && rotinas.contains("NotaA4Foto"));
    EXPECT_EQ(DestinoDoLayout("Nota Simples A5 sem Preço").rotina, RotinaImpressao::NotaA5);
    EXPECT_EQ(DestinoDoLayout("Orçamento fr3").modelo, "movimentoa4.fr3");
}

// The network's list of enabled layouts narrows the catalogue, the brackets are part of the
// type's name, the shop's active extra prints join every type and the "Zuzuverida" edition adds
// its contracts; the list stays in alphabetical order whatever the source.
TEST_F(ImpressaoMovimentoTest, TheListFollowsTheEnabledLayoutsExtrasAndEdition)
{
    Settings().set("TipoImpressao", "[Venda] Recibo\r\n[Venda Consignada] Contrato\r\n[Venda] Bobina 12 cm");
    db->exec("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
             "('venda','Etiqueta da Loja','etiquetaloja.fr3','S'),('venda','Inativa','x.fr3','N'),"
             "('caixa','Do Caixa','y.fr3','S'),('venda','KAV da loja','kav.fr3','S')");
    EXPECT_EQ(LayoutsDoTipo("Venda", "Venda"),
              QStringList({"Bobina 12 cm", "Etiqueta da Loja", "KAV da loja", "Recibo"}));
    // A title holding "KAV" prints as a contract of the edition, not as a shop's layout.
    EXPECT_EQ(DestinoDoLayout("KAV da loja").rotina, RotinaImpressao::ContratoKav);

    Settings().set("TipoImpressao", "");
    db->exec("delete from impressaotipo");
    EstadoVariaveis().NomeModulo = "Zuzuverida";
    const QStringList adesao = LayoutsDoTipo("Ordem de Serviço", "Adesão");
    EXPECT_EQ(adesao.size(), 26);
    for (const char* extra : {"Compromisso de depósito", "KAV contrato", "KAV instalação", "KAV desenvolvimento",
                              "KAV responsabilidade fiscal"})
        EXPECT_TRUE(adesao.contains(QString::fromUtf8(extra))) << extra;
    EXPECT_LT(adesao.indexOf("Carta Rapido"), adesao.indexOf("Compromisso de depósito"));
    EXPECT_LT(adesao.indexOf("KAV contrato"), adesao.indexOf("Nota A4 com total de caixas fr3"));
    // Other types of the edition get nothing extra.
    EXPECT_FALSE(LayoutsDoTipo("Compra", "Compra").contains("KAV contrato"));
}

// "Atenção de": the supplier's contact for the supplier types, else the customer's, the
// prospect's or the reseller's nickname.
TEST_F(ImpressaoMovimentoTest, TheContactComesFromThePartysRegistry)
{
    db->exec("insert into fornec (fantasia,contato) values ('DISTRIBUIDORA','CARLA')");
    db->exec("insert into cliente (fantasia,apelido) values ('MARIA','MARI'),('JOÃO D\\'ÁVILA','JOTA')");
    db->exec("insert into clipot (fantasia,apelido) values ('PEDRO','PEDRINHO')");
    EXPECT_EQ(ContatoDocumento("Compra", "DISTRIBUIDORA"), "CARLA");
    EXPECT_EQ(ContatoDocumento("Transferência Entrada", "DISTRIBUIDORA"), "CARLA");
    EXPECT_EQ(ContatoDocumento("Venda", "MARIA"), "MARI");
    EXPECT_EQ(ContatoDocumento("Orçamento", "PEDRO"), "PEDRINHO");
    // A name with a quote is a value, never part of the statement.
    EXPECT_EQ(ContatoDocumento("Venda", "JOÃO D'ÁVILA"), "JOTA");
    EXPECT_EQ(ContatoDocumento("Venda", "X' or '1'='1"), "");
}

// The receipt is printed only for a registered party: the customer (the supplier of a consigned
// purchase); otherwise the user is told and nothing prints. Whatever prints, the document's
// customer and salesperson are handed to the preview's e-mail window as its proposals.
TEST_F(ImpressaoMovimentoTest, TheReceiptAsksForARegisteredParty)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,vendedor,data,total) values "
             "('LOJA','VN-00000009/a0','1','AVULSO','JOAO',curdate(),10)");
    tipo("Venda", "1", "venda", "vendadet");
    bool focado = false;
    ImpressaoMovimento ctx = contexto();
    ctx.focarCliente = [&] { focado = true; };
    EXPECT_EQ(SigaImprimir("Recibo", ctx), RotinaImpressao::Recibo);
    EXPECT_TRUE(mensagens->saw("cliente não cadastrado, use F3 para pesquisar clientes"));
    EXPECT_TRUE(focado);
    EXPECT_EQ(SessaoDoPrograma.sessao.ClienteEmFoco, "AVULSO");
    EXPECT_EQ(SessaoDoPrograma.sessao.VendedorDocumento, "JOAO");
}

// The complete invoice's withholdings and net amount, and its numbers for each kind of document.
TEST(FaturaCompletaTest, WithholdingsAndNumbers)
{
    const RetencoesFatura r = CalcularRetencoes(1000, 0, "1,00", "0,65", "3,00");
    EXPECT_DOUBLE_EQ(r.csll, 10);
    EXPECT_DOUBLE_EQ(r.pis, 6.5);
    EXPECT_DOUBLE_EQ(r.cofins, 30);
    EXPECT_DOUBLE_EQ(r.liquido, 953.5);
    const struct
    {
        const char* documento;
        const char* tipo;
        const char* numero;
        const char* fatura;
    } casos[] = {
        {"VN-123-F1", "Ordem de Serviço", "123-F1", "123-F1"},
        {"123-F1", "Venda", "123-F1", "123"},
        {"OS-00000050", "Adesão", "00000050", "OS-00000050"},
        {"VN-00000001/a0-F02", "Venda", "VN-00000001/a0-F02", "VN-00000001/a0"},
    };
    for (const auto& c : casos) {
        const NumeroFatura n = NumerosFatura(c.documento, QString::fromUtf8(c.tipo));
        EXPECT_EQ(n.numero, c.numero) << c.documento;
        EXPECT_EQ(n.fatura, c.fatura) << c.documento;
    }
}

// The custody note is refused once everything is delivered, the sums compared at the four
// decimals the quantities are kept with (0,1 + 0,2 ordered, 0,3 delivered); with something
// still to deliver and no sale referring to the document, nothing prints and nothing is said.
TEST_F(ImpressaoMovimentoTest, TheCustodyNoteOfAFullyDeliveredDocumentIsRefused)
{
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,total,maquina) values "
             "('LOJA','EX-00000001/a0','E','JOSÉ DA SILVA',curdate(),0,'a0')");
    db->exec("insert into vendadet (empresa,numero,maquina,tipo,codigo,descricao,qtde,lucropresumido) values "
             "('LOJA','EX-00000001/a0','a0','','P1','DIPIRONA',0.1,0.3),"
             "('LOJA','EX-00000001/a0','a0','','P2','PAPEL',0.2,0)");
    tipo("Expedição", "E", "venda", "vendadet");
    ImpressaoMovimento ctx = contexto("Expedição");
    ASSERT_EQ(ctx.arq->Detalhe().recordCount(), 2);
    EXPECT_EQ(SigaImprimir("Nota Custódia", ctx), RotinaImpressao::NotaCustodia);
    EXPECT_TRUE(
        mensagens->saw("todos os itens já foram entregues não é possível imprimir nota de custódia !!!"));

    db->exec("update vendadet set lucropresumido=0.1 where codigo='P1' and numero='EX-00000001/a0'");
    tipo("Expedição", "E", "venda", "vendadet");
    const size_t antes = mensagens->shown.size();
    SigaImprimir("Nota Custódia", ctx);
    EXPECT_EQ(mensagens->shown.size(), antes);
}
