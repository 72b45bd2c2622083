#include "montar_nfce_fixture.h"

#include "core/db/qv_db.h"
#include "fiscal/nfce/issuing/impostos_item_nfce.h"
#include "support/comandos_contados.h"

#include <QStringList>

TEST_F(MontarNfceTest, IdentificacaoPartesEItens)
{
    item("P1", "7891234567895");
    nfe::TNFe nota;
    ASSERT_TRUE(montar(nota));
    EXPECT_EQ(nota.Ide.mod, 65);
    EXPECT_EQ(nota.Ide.nNF, 42);
    EXPECT_EQ(nota.Ide.cNF, 1234);
    EXPECT_EQ(nota.Ide.serie, 2);
    EXPECT_EQ(nota.Ide.natOp, "Venda de mercadoria");
    EXPECT_EQ(nota.Ide.tpNF, tnSaida);
    EXPECT_EQ(nota.Ide.tpImp, tiNFCe);
    EXPECT_EQ(nota.Transp.modFrete, nfe::mfSemFrete);
    EXPECT_EQ(nota.Emit.CNPJCPF, "11222333000181");
    EXPECT_EQ(nota.Emit.IE, "12345678");
    EXPECT_EQ(nota.Emit.CNAE, "4771701");
    EXPECT_EQ(nota.Emit.CRT, nfe::crtRegimeNormal) << "no CRT text";
    EXPECT_EQ(nota.Dest.CNPJCPF, "11144477735");
    EXPECT_EQ(nota.Dest.indIEDest, inNaoContribuinte);
    ASSERT_EQ(nota.autXML.Count(), 1u);
    EXPECT_EQ(nota.autXML[0].CNPJCPF, "52998224725");
    ASSERT_EQ(nota.Det.Count(), 1u);
    const nfe::TProd& prod = nota.Det[0].Prod;
    EXPECT_EQ(prod.nItem, 1);
    EXPECT_EQ(prod.cProd, "P1");
    EXPECT_EQ(prod.CFOP, "5102");
    EXPECT_EQ(prod.cEAN, "7891234567895");
    EXPECT_EQ(prod.NCM, "30049099");
    EXPECT_EQ(prod.CEST, "1300100");
    EXPECT_EQ(prod.vProd, nfe::Decimal("10")) << "the total before the item's discount";
    EXPECT_EQ(prod.vDesc, nfe::Decimal("1"));
    // A normal note shows the detailed description as the item's own, and does not repeat it.
    EXPECT_EQ(prod.xProd, "Dipirona 500mg");
    EXPECT_TRUE(nota.Det[0].infAdProd.empty());
}

// The CFOP table describes some natures at length (the sale under substitution of 5405 takes 167
// letters); the note takes the first 60, which its schema allows.
TEST_F(MontarNfceTest, NaturezaLongaCabeNaNota)
{
    const QString longa =
        "Venda de mercadoria adquirida ou recebida de terceiros em operacao com mercadoria "
        "sujeita ao regime de substituicao tributaria, na condicao de contribuinte substituido";
    db->exec("update natureza set descricao='" + longa + "' where codigo='5102'");
    item("P1", "7891234567895");
    nfe::TNFe nota;
    ASSERT_TRUE(montar(nota));
    EXPECT_EQ(QString::fromStdString(nota.Ide.natOp), longa.left(60).trimmed());
}

TEST_F(MontarNfceTest, CodigoDeBarrasDoFornecedor)
{
    struct Caso
    {
        const char* fornecedor;
        const char* cEAN;
    } casos[] = {
        {"1234567", "SEM GTIN"},
        {"12345678", "12345678"},
        {"1234-5678", "SEM GTIN"},
        {"", "SEM GTIN"},
    };
    for (const Caso& c : casos) {
        db->exec("delete from vendadet");
        item("P1", c.fornecedor);
        nfe::TNFe nota;
        ASSERT_TRUE(montar(nota)) << c.fornecedor;
        EXPECT_EQ(nota.Det[0].Prod.cEAN, c.cEAN) << c.fornecedor;
    }
    // A supplier code that is a serial of the product is no GTIN.
    db->exec("insert into seriecp (codigobarra,codigo,empresa) values ('12345678','P1','LOJA')");
    nfe::TNFe nota;
    ASSERT_TRUE(montar(nota));
    EXPECT_EQ(nota.Det[0].Prod.cEAN, "SEM GTIN");
}

// Each item's supplier code is checked against its own product's serials of this company: the same
// code is a serial of one product and still the GTIN of another, a serial of another company does not
// count, and one stored with trailing spaces matches as the server compares it.
TEST_F(MontarNfceTest, SerialDoFornecedorSoDoProprioProduto)
{
    db->exec("insert into estoque (empresa,codigo,ncm) values ('LOJA','P3','30049099')");
    db->exec("insert into seriecp (codigobarra,codigo,empresa) values ('12345678  ','P1','LOJA'),"
             "('87654321','P3','FILIAL')");
    item("P1", "12345678");
    item("P3", "12345678");
    item("P3", " 87654321");
    nfe::TNFe nota;
    ASSERT_TRUE(montar(nota));
    QStringList eans;
    for (std::size_t i = 0; i < nota.Det.Count(); ++i)
        eans << QString::fromStdString(nota.Det[i].Prod.cProd + "=" + nota.Det[i].Prod.cEAN);
    eans.sort();
    EXPECT_EQ(eans.join(' '), "P1=SEM GTIN P3=12345678 P3=87654321");
}

TEST_F(MontarNfceTest, RecusasDaMontagem)
{
    struct Caso
    {
        const char* codigo;
        const char* item;  // changes to the item
        const char* venda; // changes to the sale or company
        const char* recado;
        bool daVenda = false; // the issue of a paid sale, in its own words, not the form's
    } casos[] = {
        {"P1", "sittrib=''", "", "ele está sem o código tributário!"},
        {"P1", "", "update venda set descontototal=2", "informado no item ou no total da nota"},
        {"P2", "", "", "ele está com o tamanho do código NCM diferente do permitido(2 ou 8)"},
        {"P1", "", "update empresa set SpedContadorCpf=''",
         "Deve ser identificado por CPF uma entidade que poderá realizar o download do XML!"},
        {"P1", "", "update empresa set SpedContadorCpf=''",
         "Deve ser identificado por CNPJ ou CPF uma entidade que poderá realizar o download do XML!", true},
        // An apostrophe of the description is shown as it is, between double quotes.
        {"P1", "descricao='Agua D''Ouro'",
         "insert into cfblob (nome,status) values ('cfopobrigatorionositens','T')",
         ", informe CFOP do item \"Agua D'Ouro\" ou configure a opção \"Obrigatório preenchimento do CFOP "
         "dos itens nas movimentações pertinentes\". Operação abortada!",
         true},
    };
    for (const Caso& c : casos) {
        db->exec("delete from vendadet");
        db->exec("delete from cfblob where nome='cfopobrigatorionositens'");
        db->exec("update venda set descontototal=0");
        db->exec("update empresa set SpedContadorCpf='529.982.247-25'");
        item(c.codigo, "", c.item);
        if (*c.venda)
            db->exec(c.venda);
        nfe::TNFe nota;
        const int antes = mensagens->count();
        if (c.daVenda) {
            doc = {};
            ASSERT_EQ(MostrarDocumentoNFCe(doc, "LOJA", "VN1", "JOAO", "codigo", {}, "Vendas"),
                      CargaNFCe::Carregada);
            FormularioMontagemNFCe form;
            form.TextosVenda = true;
            SomasItensNFCe somas;
            EXPECT_FALSE(MontarNFCe(doc, form, nota, false, somas)) << c.recado;
        } else {
            EXPECT_FALSE(montar(nota)) << c.recado;
        }
        ASSERT_EQ(mensagens->count(), antes + 1) << c.recado;
        EXPECT_TRUE(mensagens->last().text.contains(c.recado)) << mensagens->last().text.toStdString();
    }
}

TEST_F(MontarNfceTest, OrdemDosItens)
{
    // The caller's order column goes into the query only when it is a plain column name.
    item("B1", "", "descricao='Aspirina'");
    item("A1", "", "descricao='Buscopan'");
    struct Caso
    {
        const char* ordem;
        const char* primeiro;
    } casos[] = {
        {"descricao", "B1"},     {"  descricao ", "B1"},
        {"codigo", "A1"},        {"", "A1"},
        {"descricao asc", "A1"}, {"descricao;delete from venda", "A1"},
        {"(select 1)", "A1"},    {"1", "A1"},
    };
    for (const Caso& c : casos) {
        nfe::TNFe nota;
        ASSERT_TRUE(montar(nota, c.ordem)) << c.ordem;
        ASSERT_EQ(nota.Det.Count(), 2u) << c.ordem;
        EXPECT_EQ(nota.Det[0].Prod.cProd, c.primeiro) << c.ordem;
        EXPECT_EQ(nota.Det[0].Prod.nItem, 1) << c.ordem;
    }
    EXPECT_EQ(value("select count(*) from venda").toInt(), 1);
}

// The columns the build reads its items by are columns of every item table: a name one of them
// lacks would fail the items' reading of its notes.
TEST_F(MontarNfceTest, ColunasLidasDosItensEmCadaTabela)
{
    QStringList nomes;
    for (const char* nome : ColunasItemLidasNFCe)
        nomes << QString::fromLatin1(nome);
    EXPECT_EQ(QSet<QString>(nomes.begin(), nomes.end()).size(), nomes.size()) << "a name listed twice";
    tabelas({"osdet"});
    for (const char* tabela : {"vendadet", "osdet"})
        EXPECT_NO_THROW(QvDbGlobal().Rede.query("select " + nomes.join(',') + " from " + tabela + " limit 0"))
            << tabela;
}

// The shapes read by position give what the format parser gives, and whatever they do not fit
// still goes to the parser: bad digits, impossible dates, other widths, blanks around.
TEST(LerDataHoraTest, IgualAoLeitorDeFormatos)
{
    const auto pelosFormatos = [](const QString& texto) {
        for (const char* formato :
             {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss"})
            if (const QDateTime d = QDateTime::fromString(texto.trimmed(), QString::fromLatin1(formato));
                d.isValid())
                return d;
        return QDateTime();
    };
    for (const char* texto : {"16/12/2026 10:30:45",
                              "16/12/2026 10:30",
                              "16/12/2026",
                              "2026-12-16 23:59:59",
                              " 01/01/2000 ",
                              "29/02/2024",
                              "29/02/2023",
                              "31/04/2026",
                              "00/01/2026",
                              "16/13/2026",
                              "16/12/2026 24:00:00",
                              "16/12/2026 10:60",
                              "16/12/2026T10:30:45",
                              "2026-12-16T10:30:45",
                              "2026-12-16",
                              "1/2/2026",
                              "16/12/26",
                              "16-12-2026",
                              "16/12/2026 1:30",
                              "aa/bb/cccc",
                              "",
                              "   ",
                              "2026-02-30 10:00:00",
                              "0000-01-01 00:00:00",
                              "16/12/2026 10:30:4x"}) {
        SCOPED_TRACE(texto);
        const QDateTime esperado = pelosFormatos(QString::fromLatin1(texto));
        const QDateTime lido = LerDataHora(QString::fromLatin1(texto));
        EXPECT_EQ(lido.isValid(), esperado.isValid());
        EXPECT_EQ(lido, esperado);
        EXPECT_EQ(DataHoraDe(lido), DataHoraDe(esperado));
    }
}

// The random code goes into the movement only when the movement holds another text: the silent
// loader tells what it found, a caller that showed the movement first has it written again.
TEST_F(MontarNfceTest, CodigoNumericoGravadoSoQuandoOMovimentoTemOutro)
{
    item("P1", "");
    struct Caso
    {
        const char* cnf; // the movement's before the load
        bool esquecer;   // the caller drops what the load handed on
        int gravacoes;
        const char* gravado; // the movement's after the build; empty: the code drawn
    } casos[] = {
        {"1234", false, 0, "1234"},
        {"01234", false, 1, "1234"},
        {"", false, 1, ""},
        {"1234", true, 1, "1234"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cnf);
        db->exec(QString("update venda set cNF='%1'").arg(c.cnf));
        doc = {};
        ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", "VN1", "JOAO", "codigo"), CargaNFCe::Carregada);
        if (c.esquecer)
            doc.EsquecerLeiturasDaCarga();
        ComandosContados gravacoes("update venda set cnf");
        nfe::TNFe nota;
        ASSERT_TRUE(MontarNFCe(doc, nota, false));
        EXPECT_EQ(gravacoes.quantos(), c.gravacoes);
        EXPECT_GT(nota.Ide.cNF, 0);
        EXPECT_EQ(value("select cnf from venda"),
                  *c.gravado ? QString(c.gravado) : QString::number(nota.Ide.cNF));
    }
}
