/*
 * Checks how a sale or service order becomes a DocumentoNFCe, by running the loaders against real
 * tables and comparing both the document and the rows that the load writes back. The fixture lays
 * down a company, a customer, a stock item and a machine row; the tests that load then add
 * movements and, where a case needs them, recorded notes or settings. Some tests also count
 * statements, or set the loader's combined reading against the separate readings of the same rows.
 * The connections, CodigoMaquina, EstadoVariaveis and the message list are shared state, so
 * settings go in before a load, and counters and message positions are taken around it.
 */
#include "nfce_fixture.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfce/issuing/preparo_emissao_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "platform/sql/connection.h"
#include "support/comandos_contados.h"

#include <atomic>

namespace {

// A figure of the connection's session counters.
qint64 NumeroDaSessao(Connection& c, const QString& figura, const QString& quais)
{
    // Both arguments are spliced into the SQL as they stand, so they must be fixed text from the
    // tests. The condition has to match at least one row, because the first cell is taken without
    // a check. A null cell counts as 0, and so does text that is not a whole number.
    return c.query("select " + figura + " from information_schema.session_status where " + quais)
        .rows[0][0]
        .value_or("")
        .toLongLong();
}

// Rows seeded here come back literally in the tests' expectations, some of them changed on the
// way: names lose their accents, the accountant's CPF loses its punctuation, and the company's
// series fills a movement that has none. Altering a seeded value means altering those expectations
// too.
class DocumentoNfceTest : public NfceTest
{
protected:
    void SetUp() override
    {
        NfceTest::SetUp();
        // A skip raised inside the base SetUp returns only from that function, so without this
        // test the statements below would still run.
        if (IsSkipped())
            return;
        tabelas({"dadosnfa0", "osdet", "vendedor"});
        for (const char* t : {"dadosnfa0", "os", "osdet"})
            db->exec(QString("delete from ") + t);
        // The tests read this table with no where clause, so it must hold exactly one row: hence
        // the delete above and the single insert here. The row starts with no transport figures,
        // which is why the first load of a test finds something to write.
        db->exec("insert into dadosnfa0 (recno) values (1)");
        // The code is the ending of dadosnfa0, the table whose row the loads below read and
        // update.
        CodigoMaquina = "a0";
        pastaComBancoDaMaquina(); // the tax table's rows
        db->exec("update empresa set cnpj='11222333000181',RazaoSocial='Farmácia Ação',Cidade='Salvador',"
                 "serienotafiscal='1',SpedContadorCpf='529.982.247-25'");
        db->exec("insert into cliente (fantasia,nome,cpf,uf,cidade) values "
                 "('JOAO','João da Silva','111.444.777-35','BA','Salvador')");
        // The weights are per unit. With the quantities of `movimento`, P1 gives 1.5 x 2 = 3 gross
        // and 1.5 x 1.5 = 2.25 net. P9 has no row here and adds its quantity, 1.2, to the gross
        // alone, which makes the 4.2 and 2.25 expected by the tests.
        db->exec("insert into estoque (empresa,codigo,peso,pesoliquido) values ('LOJA','P1',2,1.5)");
    }
    void TearDown() override
    {
        // A global, so it would otherwise stay set for whatever test runs next in the same
        // process.
        CodigoMaquina.clear();
        NfceTest::TearDown();
    }
    // A movement of `tabela` with two items: P1 (registered) and P9 (missing from the stock).
    // `colunas` and `valores`: more of the header, each starting with a comma.
    void movimento(const QString& tabela, const QString& numero, const QString& colunas = {},
                   const QString& valores = {})
    {
        db->exec("insert into " + tabela + " (empresa,numero,cliente,natureza,emissao,observacao" + colunas +
                 ") values ('LOJA','" + numero + "','JOAO','5102','2026-12-10 14:30:00','Obs da venda'" +
                 valores + ")");
        // The third row, of type 'R', is there to be left out of the sums. Counted, it would bring
        // the quantity to 11.7 and the freight to 103.25; the tests expect 2.7 units before the
        // cut and a freight of 3.25.
        db->exec("insert into " + tabela +
                 "det (empresa,numero,codigo,qtde,tipo,valorfrete) values "
                 "('LOJA','" +
                 numero + "','P1',1.5,'',2),('LOJA','" + numero +
                 "','P9',1.2,'',1.25),"
                 "('LOJA','" +
                 numero + "','P1',9,'R',100)");
    }
};

} // namespace

TEST_F(DocumentoNfceTest, CarregaVendaOuOrdemDeServico)
{
    struct Caso
    {
        const char* tabela;
        const char* numero;
    } casos[] = {
        {"venda", "VN0001"},
        {"os", "OS0001"},
        {"os", "A-OS-7"},       // "OS" anywhere in the number
        {"os", "DAV-00000001"}, // the cash desk's quote, kept in `os`
    };
    for (const Caso& c : casos) {
        // The table is worked out from the number alone: the movement is inserted only on the next
        // line.
        EXPECT_EQ(TabelaDocumentoNFCe(c.numero), c.tabela) << c.numero;
        movimento(c.tabela, c.numero);
        DocumentoNFCe doc;
        ASSERT_EQ(MostrarDocumentoNFCe(doc, "LOJA", c.numero, "JOAO", "codigo", "Linha extra", "Vendas"),
                  CargaNFCe::Carregada)
            << c.numero;
        EXPECT_EQ(doc.Tabela, c.tabela);
        // 1.5 + 1.2 = 2.7 units cut to 2; P9 weighs its quantity gross and nothing net.
        EXPECT_EQ(value("select concat_ws('|',transqtde,transpesobruto+0,transpesoliquido+0) from dadosnfa0"),
                  "2|4.2|2.25")
            << c.numero;
        // The sum of the items' freight, 2 + 1.25, as text with a decimal comma. The header
        // carries no freight of its own here.
        EXPECT_EQ(doc.FreteValor, "3,25");
        EXPECT_TRUE(doc.FreteSomenteLeitura);
        EXPECT_EQ(doc.DataSaida, "10/12/2026");
        EXPECT_EQ(doc.Observacoes, QStringList({"Obs da venda", "Linha extra"}));
        EXPECT_EQ(doc.Partes.CpfDestinatario, "111.444.777-35");
        EXPECT_EQ(doc.Partes.NomeDestinatario, "Joao da Silva");
        EXPECT_EQ(doc.Partes.LeitoresXml, QStringList({"52998224725"}));
        EXPECT_EQ(doc.Serie, "1") << "the company's series";
        // The movement was inserted without a series, so this shows that the load also writes the
        // company's series back to the movement's own table, be it `venda` or `os`.
        EXPECT_EQ(value("select serie from " + QString(c.tabela) + " where numero='" + c.numero + "'"), "1");
    }
    EXPECT_EQ(mensagens->count(), 0);
}

// The loader writes the transport figures only when they differ from what the machine's row
// holds; a load that writes nothing hands the row as it stands to the build that follows.
TEST_F(DocumentoNfceTest, PesosDoTransporteGravadosSoQuandoMudam)
{
    movimento("venda", "VN0003");
    // The lambda returns nothing because ASSERT macros may only be used in a function returning
    // void. A failed ASSERT leaves the lambda only, and the calls after it still run.
    const auto carregar = [&](bool entregue, int gravadas, const char* porque) {
        SCOPED_TRACE(porque);
        // The counter is created after the movement is in place and dies with each call, so the
        // change made by hand between two calls is not counted as a write of the loader.
        ComandosContados gravacoes("update dadosnf");
        DocumentoNFCe doc;
        ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", "VN0003", "JOAO", "codigo"), CargaNFCe::Carregada);
        EXPECT_EQ(gravacoes.quantos(), gravadas);
        // Adding 0 makes the server compare the weights as numbers, so a value stored as 4.200
        // would still read 4.2. The handed-over texts further down are compared exactly as they
        // are.
        EXPECT_EQ(value("select concat_ws('|',transqtde,transpesobruto+0,transpesoliquido+0) from dadosnfa0"),
                  "2|4.2|2.25");
        // The row travels with the document only when the load wrote nothing. After a write, the
        // row that was read no longer matches the table, so handing it on would give the build old
        // weights.
        ASSERT_EQ(doc.TransporteCarregado.has_value(), entregue);
        if (entregue) {
            EXPECT_EQ(doc.TransporteCarregado->Quantidade + "|" + doc.TransporteCarregado->PesoBruto + "|" +
                          doc.TransporteCarregado->PesoLiquido,
                      "2|4.2|2.25");
        }
    };
    carregar(false, 1, "the row held other figures");
    carregar(true, 0, "nothing changed");
    // Only one of the three figures is changed, which is enough to make the next load write again
    // and bring 9 back to 4.2.
    db->exec("update dadosnfa0 set transpesobruto='9'");
    carregar(false, 1, "the gross weight was changed by hand");
}

// The items' weights come with the header's reading; a server that cuts that text short has them
// read on their own (one statement more), to the same figures.
TEST_F(DocumentoNfceTest, PesosDoTransporteComOTextoDosItensCortado)
{
    movimento("venda", "VN0003");
    // The statements sent, less the readings the server was asked to keep prepared (once each).
    const auto enviados = [] {
        // Takes the prepare count away from the statement count: 40 statements, 3 of them
        // prepares, give 37. This query is itself a statement, but it adds the same amount to
        // every difference taken below, so comparing two differences is not affected.
        return NumeroDaSessao(QvDbGlobal().Rede, "sum(if(variable_name='QUESTIONS',1,-1)*variable_value)",
                              "variable_name in ('QUESTIONS','COM_PREPARE_SQL')");
    };
    const auto carregar = [&](const char* limite) {
        SCOPED_TRACE(limite);
        // Blanking the figures makes every load find a difference and write. Without it the second
        // load would have nothing to write, and the runs could differ in their statements for a
        // reason other than the limit.
        db->exec("update dadosnfa0 set transqtde='',transpesobruto='',transpesoliquido=''");
        QvDbGlobal().Rede.execute(QString("set session group_concat_max_len=") + limite);
        // Read after the limit is set, so that the set statement stays out of the difference.
        const qint64 antes = enviados();
        DocumentoNFCe doc;
        // EXPECT and not ASSERT, because this lambda returns a number.
        EXPECT_EQ(CarregarDocumentoNFCe(doc, "LOJA", "VN0003", "JOAO", "codigo"), CargaNFCe::Carregada);
        const qint64 depois = enviados();
        EXPECT_EQ(value("select concat_ws('|',transqtde,transpesobruto+0,transpesoliquido+0) from dadosnfa0"),
                  "2|4.2|2.25");
        return depois - antes;
    };
    carregar("1048576"); // the first load of a test asks the server more than the next ones
    const qint64 inteiro = carregar("1048576");
    // A limit of 4 is too short for the items' text, so the loader has to notice the cut and read
    // the items apart. The figures checked inside the lambda stay the same; only the count grows,
    // by exactly one.
    EXPECT_EQ(carregar("4"), inteiro + 1);
    // The setting belongs to the session of a global connection and would outlive this test, so
    // the long limit goes back in.
    QvDbGlobal().Rede.execute("set session group_concat_max_len=1048576");
}

// The machine's row handed to the build is the row as it is read on its own, every column the note
// takes, the weights just written; read with the header. A table without one of those columns (an
// older one) hands the others, that one empty as the row's own reading leaves it.
TEST_F(DocumentoNfceTest, LinhaDoTransporteComoAPropriaLeituraDaLinha)
{
    movimento("venda", "VN0004");
    // Each column gets a value of its own, with different states in UF1 and UF2, so that two
    // columns swapped in the combined reading would show in the comparison.
    db->exec("update dadosnfa0 set TransNome='RODO',Placa='ABC1234',UF1='BA',TransCGC='11.222.333/0001-81',"
             "TransEnd='Rua A',TransMun='Salvador',UF2='SE',TransInsc='123',TransEspecie='CX',"
             "TransMarca='MARCA',TransNumero='77',Frete='1'");
    // Joining the fields with a bar keeps an empty one visible as two bars side by side, so a
    // value that slips into its neighbour's place changes the text.
    const auto texto = [](const TransporteNFCe& t) {
        return QStringList{t.Nome,      t.Placa,  t.UfPlaca,   t.Cnpj,        t.Endereco,
                           t.Municipio, t.Uf,     t.Inscricao, t.Quantidade,  t.Especie,
                           t.Marca,     t.Numero, t.PesoBruto, t.PesoLiquido, t.Frete}
            .join('|');
    };
    // The readings of the machine's connection, this one's among them.
    const auto leiturasDaMaquina = [] {
        return NumeroDaSessao(QvDbGlobal().Local, "variable_value", "variable_name='COM_SELECT'");
    };
    struct Caso
    {
        const char* nome;
        const char* semColuna; // dropped from the table
    };
    // The drops add up, since the table is not rebuilt between cases: the third case runs without
    // TransMarca and without Frete.
    for (const Caso& caso : {Caso{"the whole table", nullptr}, Caso{"without TransMarca", "TransMarca"},
                             Caso{"without Frete too", "Frete"}}) {
        SCOPED_TRACE(caso.nome);
        if (caso.semColuna)
            db->exec(QString("alter table dadosnfa0 drop column ") + caso.semColuna);
        // The first load writes the weights; the second hands the row it read.
        for (int vez = 0; vez < 2; ++vez) {
            const qint64 antes = leiturasDaMaquina();
            DocumentoNFCe doc;
            ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", "VN0004", "JOAO", "codigo"), CargaNFCe::Carregada);
            if (vez == 0)
                continue;
            // The 1 is the second counter reading itself. The load therefore sent no select at all
            // over the machine's connection.
            EXPECT_EQ(leiturasDaMaquina() - antes, 1) << "the row read with the header, not on its own";
            ASSERT_TRUE(doc.TransporteCarregado.has_value());
            EXPECT_EQ(texto(*doc.TransporteCarregado), texto(LerTransporteNFCe()));
        }
    }
    // Both dropped columns show here as empty fields: TransMarca between CX and 77, and Frete
    // after the last bar.
    EXPECT_EQ(texto(LerTransporteNFCe()),
              "RODO|ABC1234|BA|11.222.333/0001-81|Rua A|Salvador|SE|123|2|CX||77|4.2|2.25|");
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(DocumentoNfceTest, RecebedorCodigoAleatorioEDocumentoAusente)
{
    movimento("venda", "VN0002", ",cNF", ",0");
    DocumentoNFCe a, b;
    ASSERT_EQ(MostrarDocumentoNFCe(a, "LOJA", "VN0002", "A&B", "codigo", {}, {}), CargaNFCe::Carregada);
    // The key form of the name has % in place of &, while the name for display keeps the & as
    // typed. The two must not be used for one another.
    EXPECT_EQ(a.Partes.ChaveDestinatario, "A%B");
    EXPECT_EQ(a.Partes.FantasiaDestinatario, "A&B") << "an unknown recipient takes the caller's name";
    ASSERT_EQ(CarregarDocumentoNFCe(b, "LOJA", "VN0002", "A&B", "codigo"), CargaNFCe::Carregada);
    EXPECT_NE(a.CodigoNumerico, b.CodigoNumerico) << "a code of 0 draws a new one on every load";
    // The silent loader's lines are the note's additional information: the observation once.
    EXPECT_EQ(b.Observacoes, QStringList({"Obs da venda"})) << "the silent loader";

    DocumentoNFCe c;
    EXPECT_EQ(MostrarDocumentoNFCe(c, "LOJA", "VN9999", "JOAO", "codigo", {}, {}), CargaNFCe::NaoEncontrada);
    EXPECT_EQ(mensagens->count(), 0) << "a missing movement closes without a word";
}

// The recorded note wins over the movement's number only when the two differ as numbers: 00000012
// equals 000012, so the text stays, while 00000013 gives 000013, padded to six digits. A longer
// number such as 1000001 is kept whole. When the XML has no key and its cNF is 0, its number is
// ignored as well, so 99 is not taken and the movement keeps 000012 and 55.
TEST_F(DocumentoNfceTest, SegueNumeroECodigoDaNotaGravada)
{
    // In the cases with a key, the digits of the key hold the number 000000014 and the code
    // 00000777, which give 000014 and 777 whether the cNF tag says 777 or 0. In the last case the
    // code inside the key is zero too, so the XML is ignored and the movement's own pair remains.
    struct Caso
    {
        const char* nfMovimento;
        const char* notafiscal; // of the danfe row
        const char* xml;
        const char* nf;  // the movement's afterwards
        const char* cnf; // the movement's afterwards
    } casos[] = {
        {"000012", "00000012", "", "000012", "55"},
        {"000012", "00000013", "", "000013", "55"},
        {"000012", "00000012", "<mod>65</mod><cNF>777</cNF><nNF>1000001</nNF>", "1000001", "777"},
        {"000012", "00000012", "<mod>65</mod><cNF>777</cNF><nNF>12</nNF>", "000012", "777"},
        {"000012", "00000012", "<mod>65</mod><cNF>0</cNF><nNF>99</nNF>", "000012", "55"},
        // With its key, the key is what counts: a placeholder cNF that never reached it is ignored.
        {"000012", "00000012",
         "<infNFe Id=\"NFe35261212345678000199650010000000141000007773\"><mod>65</mod><cNF>777</cNF>"
         "<nNF>14</nNF>",
         "000014", "777"},
        {"000012", "00000012",
         "<infNFe Id=\"NFe35261212345678000199650010000000141000007773\"><mod>65</mod><cNF>0</cNF>"
         "<nNF>14</nNF>",
         "000014", "777"},
        {"000012", "00000012",
         "<infNFe Id=\"NFe35261212345678000199650010000000991000000003\"><mod>65</mod><cNF>0</cNF>"
         "<nNF>99</nNF>",
         "000012", "55"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        // Every case gets its own number, VN11, VN12 and so on, because nothing is deleted between
        // cases and a recorded note of an earlier one would otherwise be found again.
        const QString numero = QString("VN1%1").arg(++n);
        movimento("venda", numero, ",nf,cNF", QString(",'") + c.nfMovimento + "','55'");
        db->exec(
            QString("insert into danfe (empresa,numero,tiponfcnfe,notafiscal,xmlx) values ('LOJA','%1','NFC',"
                    "'%2','%3')")
                .arg(numero, c.notafiscal, c.xml));
        DocumentoNFCe doc;
        ASSERT_EQ(MostrarDocumentoNFCe(doc, "LOJA", numero, "JOAO", "codigo", {}, {}), CargaNFCe::Carregada)
            << n;
        EXPECT_EQ(value("select concat(nf,'|',cnf) from venda where numero='" + numero + "'"),
                  QString(c.nf) + "|" + c.cnf)
            << n;
        EXPECT_EQ(doc.NumeroNF, c.nf) << n;
        EXPECT_EQ(doc.CodigoNumerico, c.cnf) << n;
    }
}

TEST_F(DocumentoNfceTest, RecusasDeModeloESerie)
{
    // The last expected message ends with the movement's number, VN23, which comes from the
    // position of its case in this list. Adding or moving a case before it changes that number,
    // and the text must follow.
    struct Caso
    {
        const char* colunas;
        const char* valores;
        const char* xml;
        bool semSerieNaEmpresa;
        CargaNFCe resultado;
        QStringList recados;
    } casos[] = {
        {"",
         "",
         "<mod>55</mod>",
         false,
         CargaNFCe::XmlDeOutroModelo,
         {"ANA, impossivél gerar a NFCe modelo 65 pois este movimento está associado ao xml de modelo 55, "
          "impossível gerar a nota!"}},
        {",modelo",
         ",'55'",
         "",
         false,
         CargaNFCe::ModeloDiferente,
         {"ANA, para esta opção somente será possível gerar notas de modelo 65, volte ao movimento e "
          "verifique!"}},
        {"",
         "",
         "",
         true,
         CargaNFCe::ProblemaConfiguracao,
         {"ANA, é necessário definir na configuração de empresa a série da nota para que seja preenchido "
          "automaticamente, caso isso não seja feito a mensagem continuará aparecendo. Ou defina a série "
          "antes "
          "de gerar a nota!",
          "ANA, foi encontrado problemas com a configuração não será possivél gerar a nota, verifique e "
          "volte a "
          "tentar! Segue número do movimento gerado: VN23"}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        const QString numero = QString("VN2%1").arg(++n);
        movimento("venda", numero, c.colunas, c.valores);
        if (*c.xml)
            db->exec(
                QString("insert into danfe (empresa,numero,tiponfcnfe,xmlx) values ('LOJA','%1','NFC','%2')")
                    .arg(numero, c.xml));
        // The company's row is shared by all cases, so the series is set on every pass, both ways,
        // and no case depends on the one before it.
        db->exec(c.semSerieNaEmpresa ? "update empresa set serienotafiscal=''"
                                     : "update empresa set serienotafiscal='1'");
        // Messages pile up over the whole test. Remembering the count before the load limits the
        // check to what this case showed, and comparing whole lists also catches an extra message
        // or a changed order.
        const int antes = mensagens->count();
        DocumentoNFCe doc;
        EXPECT_EQ(MostrarDocumentoNFCe(doc, "LOJA", numero, "JOAO", "codigo", {}, {}), c.resultado) << n;
        QStringList vistos;
        for (int i = antes; i < mensagens->count(); ++i) {
            vistos << mensagens->shown.at(std::size_t(i)).text;
            EXPECT_EQ(mensagens->shown.at(std::size_t(i)).title, "Atenção") << n;
            EXPECT_EQ(mensagens->shown.at(std::size_t(i)).colour, Vermelho) << n;
        }
        EXPECT_EQ(vistos, c.recados) << n;
    }
    // A row written before its XML existed does not block the note.
    movimento("venda", "VN29");
    // The last refusal case left the company without a series; that would stop this load for
    // another reason than the one being checked.
    db->exec("update empresa set serienotafiscal='1'");
    db->exec("insert into danfe (empresa,numero,tiponfcnfe,xmlx) values ('LOJA','VN29','NFC','')");
    DocumentoNFCe doc;
    EXPECT_EQ(MostrarDocumentoNFCe(doc, "LOJA", "VN29", "JOAO", "codigo", {}, {}), CargaNFCe::Carregada);
}

TEST_F(DocumentoNfceTest, NumeroDoMovimentoPeloXml)
{
    db->exec("insert into fornec (fantasia,cpf) values ('FORN CPF','111.444.777-35')");
    // The customer seeded in SetUp and the supplier above share one CPF, so the CPF alone cannot
    // tell the two movements apart. The XML with tpNF 1 must reach the customer's movement and the
    // one with tpNF 0 the supplier's. The XML writes the CPF without punctuation and the number
    // without leading zeros: 45 has to match 000045.
    db->exec("insert into venda (empresa,numero,cliente,nf) values ('LOJA','VN31','JOAO','000045'),"
             "('LOJA','VN32','FORN CPF','000046')");
    struct Caso
    {
        const char* xml;
        const char* numero;
    } casos[] = {
        {"<ide><tpNF>1</tpNF><nNF>45</nNF></ide><dest><CPF>11144477735</CPF></dest>", "VN31"},
        {"<ide><tpNF>0</tpNF><nNF>46</nNF></ide><dest><CPF>11144477735</CPF></dest>", "VN32"},
        {"<ide><tpNF>1</tpNF><nNF>47</nNF></ide><dest><CPF>11144477735</CPF></dest>", "nenhum"},
    };
    for (const Caso& c : casos) {
        // Preset so that the third case can show that the argument is left untouched when no
        // movement has the number.
        QString numero = "nenhum";
        NumeroVN(c.xml, "venda", numero);
        EXPECT_EQ(numero, c.numero) << c.xml;
    }
    // An entry matches when it contains the text, not only when it equals it, and the first match
    // wins: "yz" is in both "xyz" and "xyzw", and the answer is 1.
    EXPECT_EQ(LocalizarNaLista({"abc", "xyz", "xyzw"}, "yz"), 1);
    EXPECT_EQ(LocalizarNaLista({"abc"}, "q"), -1);
}

TEST_F(DocumentoNfceTest, OQueSegueACargaPeloChamador)
{
    struct Caso
    {
        const char* chamador;
        const char* edicao;
        bool modal;
        DestinoCargaNFCe destino;
    } casos[] = {
        {"notafiscaleletronicaconsumidor", "Zefra", true, DestinoCargaNFCe::ChamadorMostra},
        {"EstoqueSaida", "Zefra", false, DestinoCargaNFCe::ChamadorMostra},
        {"CxNotaFiscal", "Drogaria", false, DestinoCargaNFCe::EnviarAgora},
        {"Vendas", "Drogaria", true, DestinoCargaNFCe::MostrarModal},
        {"", "Drogaria", false, DestinoCargaNFCe::Nada},
    };
    for (const Caso& c : casos) {
        // The function takes the edition from this global and not from an argument, so it must be
        // set before each call. The first case also shows that a modal request does not override a
        // caller that does its own showing.
        EstadoVariaveis().SistemaAtivo = c.edicao;
        EXPECT_EQ(DestinoDaCargaNFCe(c.chamador, c.modal), c.destino) << c.chamador;
    }
}

// The silent loader reads the company, its fiscal settings and the recipient together with the
// movement: each as its own reading gives it, with a row missing, doubled or of another company.
TEST_F(DocumentoNfceTest, CargaLeAsPartesComoCadaLeituraSozinha)
{
    struct Caso
    {
        const char* nome;
        const char* ajuste;  // statements before the load
        const char* empresa; // the movement's company
        const char* numero;
        const char* cliente;
        // Passed only to the separate reading further down. The loader gets no such flag and must
        // pick the supplier from the movement itself; in that case a customer JOAO exists as well,
        // so choosing the wrong table would show in the recipient's fields.
        bool fornecedor;
    } casos[] = {
        {"company, settings and customer",
         "insert into configfiscal (id_empresa,crt,nfceambiente,nfceformaemissao,nfcemotivocontingencia,"
         "nfcedatahoracontingencia,nfcencmpadraovenda) values ({loja},'1','1','8','Sem rede',"
         "'2026-12-10 14:00:00','30049099')",
         "LOJA", "VN1", "JOAO", false},
        {"no settings row", "", "LOJA", "VN1", "JOAO", false},
        {"two settings rows: the first",
         "insert into configfiscal (id_empresa,crt,nfceambiente) values ({loja},'2','1'),({loja},'1','0')",
         "LOJA", "VN1", "JOAO", false},
        {"customer missing", "", "LOJA", "VN1", "MARIA", false},
        {"two customers of one name: the first",
         "insert into cliente (fantasia,nome,cpf,uf,cidade) values ('JOAO','Outro "
         "Joao','529.982.247-25','SP',"
         "'Campinas')",
         "LOJA", "VN1", "JOAO", false},
        {"a supplier for a purchase",
         "insert into fornec (fantasia,nome,cgc,uf,cidade,pais) values ('JOAO','Joao Distribuidora',"
         "'11.222.333/0001-81','SP','Campinas','Brasil')",
         "LOJA", "CP1", "JOAO", true},
        {"company missing: the settings of the one the context names",
         "insert into configfiscal (id_empresa,crt) values ({loja},'2')", "FILIAL", "VN1", "JOAO", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from configfiscal");
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from fornec");
        // Removes the second JOAO that one case adds and keeps the customer from SetUp, which the
        // other cases count on.
        db->exec("delete from cliente where nome<>'João da Silva'");
        if (*c.ajuste)
            db->exec(QString::fromUtf8(c.ajuste).replace("{loja}", QString::number(idLoja)));
        db->exec(QString("insert into venda (empresa,numero,cliente,natureza) values ('%1','%2','%3','5102')")
                     .arg(c.empresa, c.numero, c.cliente));

        DocumentoNFCe doc;
        // Set before the load because it is what the settings are read by when the company has no
        // row, as in the FILIAL case.
        doc.Partes.IdEmpresa = idLoja;
        ASSERT_EQ(CarregarDocumentoNFCe(doc, c.empresa, c.numero, c.cliente, "recno"), CargaNFCe::Carregada);

        // The same parties, each read on its own.
        ContextoNFCe e;
        e.IdEmpresa = idLoja;
        LerEmitenteNFCe(e, c.empresa);
        const ConfigFiscal fiscal = LerConfigFiscal(e.IdEmpresa);
        const bool achado = DestinatarioNFCe(e, c.cliente, c.fornecedor);
        const ContextoNFCe& p = doc.Partes;
        // The separate reading may leave blank entries among the XML readers, while the loaded
        // document has none, so they are dropped before the lists are compared.
        e.LeitoresXml.removeAll(QString());
        EXPECT_EQ(p.IdEmpresa, e.IdEmpresa);
        EXPECT_EQ(p.CnpjEmitente, e.CnpjEmitente);
        EXPECT_EQ(p.RazaoSocialEmitente, e.RazaoSocialEmitente);
        EXPECT_EQ(p.CidadeEmitente, e.CidadeEmitente);
        EXPECT_EQ(p.UfEmitente, e.UfEmitente);
        EXPECT_EQ(p.CodigoCidadeEmitente, e.CodigoCidadeEmitente);
        EXPECT_EQ(p.LeitoresXml, e.LeitoresXml);
        // With no settings row, or with an empty regime in it, the loader fills in 3. The separate
        // reading keeps the empty text, so the default is applied here for the comparison. The
        // environment and the emission form need no such step, since empty text converts to 0.
        EXPECT_EQ(p.Crt, fiscal.crt.isEmpty() ? QStringLiteral("3") : fiscal.crt);
        EXPECT_EQ(p.AmbienteNFCe, fiscal.nfce.ambiente.toInt());
        EXPECT_EQ(p.FormaEmissaoNFCe, fiscal.nfce.formaEmissao.toInt());
        EXPECT_EQ(p.MotivoContingencia, fiscal.nfce.motivoContingencia);
        EXPECT_EQ(p.DataHoraContingencia, fiscal.nfce.dataHoraContingencia);
        EXPECT_EQ(doc.NcmPadraoCarregado, fiscal.ncmPadraoVenda);
        // When the recipient is not registered, the document keeps the name the caller gave, so
        // MARIA stays MARIA while the other fields follow the separate reading.
        EXPECT_EQ(p.NomeDestinatario, achado ? e.NomeDestinatario : QString::fromUtf8(c.cliente));
        EXPECT_EQ(p.CpfDestinatario, e.CpfDestinatario);
        EXPECT_EQ(p.CnpjDestinatario, e.CnpjDestinatario);
        EXPECT_EQ(p.UfDestinatario, e.UfDestinatario);
        EXPECT_EQ(p.CidadeDestinatario, e.CidadeDestinatario);
        EXPECT_EQ(p.CodigoCidadeDestinatario, e.CodigoCidadeDestinatario);
        EXPECT_EQ(p.PaisDestinatario, e.PaisDestinatario);
        // The company's options go on to the build as its own reading of them gives them.
        if (e.CnpjEmitente.isEmpty())
            EXPECT_FALSE(doc.EmpresaCarregada);
        else
            EXPECT_EQ(doc.EmpresaCarregada, LerOpcoesEmpresaNFCe(c.empresa));
    }
}

// The silent loader reads a sale's items apart, the rest of that reading coming with the movement's:
// the checks, the build's hand-offs and the taxes come out as the whole reading of the sale gives
// them, whatever the shop's options, defaults, references and parties hold.
TEST_F(DocumentoNfceTest, VendaLidaEmDuasPartesComoPelaLeituraInteira)
{
    tabelas({"cfblob", "configgeral", "nfeconhecimento"});
    struct Caso
    {
        const char* nome;
        // Cut at every ';' before being run, so no value inside these statements may contain one.
        const char* ajustes; // statements before the load, apart by ';'
        const char* cliente;
    } casos[] = {
        {"defaults", "", "JOAO"},
        {"options, their repeated rows in other cases and the defaults",
         "insert into cfblob (nome,status) values "
         "('NFCeEnviarCodFornecedor','F'),('nfceenviarcodfornecedor','T'),"
         "('cfopobrigatorionositens','T'),('usarformulapersonalizadaicm',null);"
         "insert into configgeral (atividadenfeipibaseicms,cstpis,cstcofins) values ('Industria','01','02'),"
         "('Outra','99','99')",
         "JOAO"},
        {"nature, a note recorded and references",
         "insert into natureza (codigo,descricao) values ('5102','Venda'),('5102','Outra venda');"
         "insert into danfe (empresa,numero,tiponfcnfe,autorizacao,notafiscal) values "
         "('LOJA','VN1','NFC','Pendente Autorização','00000012');"
         "insert into nfeconhecimento (empresa,numero) values ('LOJA','VN1'),('LOJA','VN1');"
         "update venda set nf='000012'",
         "JOAO"},
        {"the partner's state margin", "insert into estado (codigo,mva) values ('BA',40)", "JOAO"},
        {"no partner", "", "MARIA"},
        {"header figures", "update venda set descontototal=1.5,frete=3,total=20,placa='',ValorIcms=2.16",
         "JOAO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t :
             {"venda", "vendadet", "cfblob", "configgeral", "natureza", "danfe", "nfeconhecimento", "estado"})
            db->exec(QString("delete from ") + t);
        movimento("venda", "VN1");
        // `movimento` writes JOAO in every header, so the case without a partner needs the name
        // replaced before the load.
        db->exec(QString("update venda set cliente='%1'").arg(c.cliente));
        db->exec("update estoque set ncm='30049099'");
        db->exec("update vendadet set piscst='01',cofcst='01'");
        for (const QString& sql : QString::fromUtf8(c.ajustes).split(';', Qt::SkipEmptyParts))
            db->exec(sql);
        // The first load writes the items' figures; the next writes nothing and hands its reading on.
        DocumentoNFCe doc;
        ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", "VN1", c.cliente, "recno"), CargaNFCe::Carregada);
        ASSERT_EQ(CarregarDocumentoNFCe(doc, "LOJA", "VN1", c.cliente, "recno"), CargaNFCe::Carregada);
        ASSERT_TRUE(doc.VendaCarregada && doc.ImpostosCalculados);
        // Copies, taken before the tax computation below, because that call replaces the reading
        // held in the document with the whole one.
        const LeituraVendaNFCe emDuas = *doc.VendaCarregada;
        const TotaisImpostos impostos = *doc.ImpostosCalculados;
        // The same sale read whole: the tax computation once the movement's part is taken.
        EXPECT_FALSE(doc.DocumentoVendaLido);
        const std::optional<TotaisImpostos> inteira = CalcularImpostosDaVendaNFCe(doc);
        ASSERT_TRUE(inteira && doc.VendaCarregada);
        EXPECT_EQ(inteira->TotalBaseIcms, impostos.TotalBaseIcms);
        EXPECT_EQ(inteira->TotalIcms, impostos.TotalIcms);
        EXPECT_EQ(inteira->TotalPis, impostos.TotalPis);
        EXPECT_EQ(inteira->itensRecusados, impostos.itensRecusados);
        const ResultSet& a = emDuas.Linhas;
        const ResultSet& b = doc.VendaCarregada->Linhas;
        // The sizes must agree before the loops, which index both readings by the bounds of the
        // first.
        ASSERT_EQ(a.columns.size(), b.columns.size());
        ASSERT_EQ(a.rows.size(), b.rows.size());
        // Cell by cell, but the shop's options, the one text two readings may list in another order.
        const size_t opcoes = a.columns.size() - 3;
        for (size_t l = 0; l < a.rows.size(); ++l)
            for (size_t col = 0; col < a.columns.size(); ++col) {
                // The position is counted from the end: with 40 columns the skipped one is index
                // 37. A column added after it in the query would move it and make this test skip
                // the wrong cell. What the options say is still compared, field by field, after
                // the preparation.
                if (col == opcoes)
                    continue;
                EXPECT_EQ(a.rows[l][col], b.rows[l][col]) << b.columns[col].name.toStdString();
            }
        // What the preparation hands the build, from each reading.
        const auto preparo = [&](std::optional<LeituraVendaNFCe> venda) {
            // Each preparation works on its own copy of the document, so both start from the same
            // state and differ only in the sale's reading. The argument comes by value, so moving
            // it leaves the caller's reading whole.
            DocumentoNFCe d = doc;
            d.VendaCarregada = std::move(venda);
            EXPECT_TRUE(PrepararEmissaoNFCe(d, true));
            return d.PreparoLido;
        };
        const std::optional<LeiturasPreparoNFCe> p = preparo(emDuas), q = preparo(doc.VendaCarregada);
        // Guards the dereferences below: a preparation that handed over nothing ends the test
        // here.
        ASSERT_TRUE(p && q && p->Opcoes && q->Opcoes);
        EXPECT_EQ(p->Natureza, q->Natureza);
        EXPECT_EQ(p->Autorizacao, q->Autorizacao);
        EXPECT_EQ(p->FreteVenda, q->FreteVenda);
        EXPECT_EQ(p->DescontoTotal, q->DescontoTotal);
        EXPECT_EQ(p->Referencias, q->Referencias);
        EXPECT_EQ(p->Opcoes->FormulaPersonalizada, q->Opcoes->FormulaPersonalizada);
        EXPECT_EQ(p->Opcoes->CodigoFornecedor, q->Opcoes->CodigoFornecedor);
        EXPECT_EQ(p->Opcoes->Seriais, q->Opcoes->Seriais);
        EXPECT_EQ(p->Opcoes->CfopObrigatorio, q->Opcoes->CfopObrigatorio);
        EXPECT_EQ(p->Opcoes->AtividadesIpi, q->Opcoes->AtividadesIpi);
        EXPECT_EQ(p->Opcoes->CstPis, q->Opcoes->CstPis);
        EXPECT_EQ(p->Opcoes->CstCofins, q->Opcoes->CstCofins);
        ASSERT_TRUE(p->Itens && q->Itens && p->Produtos && q->Produtos);
        EXPECT_EQ(p->Itens->rows, q->Itens->rows);
        EXPECT_EQ(p->Produtos->rows, q->Produtos->rows);
    }
}
