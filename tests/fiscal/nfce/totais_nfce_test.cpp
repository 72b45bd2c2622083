/*
 * Checks how the note's closing part is worked out from a sale: item sums, totals, additional
 * text, transported volume, invoice, change and the technical contact. Most tests prepare sale VN1
 * in the database, have nota() load it into the model, and pass that model with the fixture's doc
 * to the closing functions. SomarItensNFCe condenses the items into sums and TotaisNFCe turns
 * these, doc and the header row into ICMSTot and ISSQNtot; ConcluirNFCe runs the whole chain.
 * Order matters: loading rewrites the header's ICMS columns, so a test that needs given ICMS
 * figures must write them after nota().
 */
#include "montar_nfce_fixture.h"

#include "core/config/settings.h"
#include "core/documents/impostos_movimento.h"
#include "core/documents/precos_venda.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfe/model/valor_nota_nfe.h"

namespace {

// Starts a test from a sale worth 9.00 with one item: 10.00 of products less 1.00 of discount. The
// expected figures below build on these three numbers, so changing the default item in the fixture
// moves nearly all of them.
class TotaisNfceTest : public MontarNfceTest
{
protected:
    void SetUp() override
    {
        MontarNfceTest::SetUp();
        // A skip in the base SetUp only leaves that function, so this one has to stop by itself
        // before it touches db.
        if (IsSkipped())
            return;
        // The volume is read from this row, and the tests fill it with updates that carry no where
        // clause. Its blank quantity makes VolumesNFCe refuse the note, so a test that runs
        // ConcluirNFCe to its end must set TransQtde first.
        db->exec("insert into dadosnfa0 (TransQtde) values ('')");
        // ValorIcms starts as null, not 0, so that the totals also have to cope with a header that
        // was never calculated.
        db->exec("update venda set total=9,ValorBCIcms=9,ValorIcms=null,ValorBCIcmsST=0,ValorIcmsST=0");
        item("P1", "");
    }
    // The note of VN1 with its items, as the closing receives it.
    nfe::TNFe nota()
    {
        nfe::TNFe n;
        // EXPECT and not ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns the note. A failed load is therefore reported while
        // the test goes on with whatever was filled.
        EXPECT_TRUE(montar(n));
        return n;
    }
    QString observacao() { return value("select observacao from venda"); }
};

// Brings an amount to two decimals as text, so that expectations are exact to the cent. Returning
// std::string also makes EXPECT_EQ compare contents with the tables' const char* values, not
// pointers.
std::string Dec(const nfe::Decimal& d)
{
    return d.formatar(2);
}

} // namespace

TEST_F(TotaisNfceTest, SomasDosItensDoModelo)
{
    // The second item has a surcharge, to tell the product value from the item's total. The total
    // 9.50 already has the 1.00 discount taken off and the 0.50 surcharge put in, so undoing both
    // gives back 10.00.
    item("P9", "", "vlacrescimo=0.5,total=9.5");
    nfe::TNFe n = nota();
    // The taxes are written straight into the model, on different items, which shows that the sums
    // are taken from the note itself and run over both items, not just the first or the last.
    n.Det[0].Imposto.PIS.vPIS = nfe::Decimal("0.15");
    n.Det[1].Imposto.COFINS.vCOFINS = nfe::Decimal("0.69");
    n.Det[1].Imposto.II.vII = nfe::Decimal("2");
    n.Det[1].Imposto.ISSQN.vISSQN = nfe::Decimal("0.3");
    n.Det[1].Imposto.ISSQN.vBC = nfe::Decimal("6");
    const SomasItensNFCe s = SomarItensNFCe(n);
    EXPECT_DOUBLE_EQ(s.Produtos, 20) << "10 + (9,5 + 1 - 0,5)";
    EXPECT_DOUBLE_EQ(s.Descontos, 2);
    EXPECT_DOUBLE_EQ(s.Acrescimos, 0.5);
    EXPECT_DOUBLE_EQ(s.Pis, 0.15);
    EXPECT_DOUBLE_EQ(s.Cofins, 0.69);
    EXPECT_DOUBLE_EQ(s.ImpostoImportacao, 2);
    EXPECT_DOUBLE_EQ(s.Iss, 0.3);
    EXPECT_DOUBLE_EQ(s.Servicos, 6);
}

TEST_F(TotaisNfceTest, TotaisDaNota)
{
    // One row is one way to reach the totals. The SQL in venda prepares the tables and ajuste,
    // when not null, then changes the form's fields or the item sums; the rest are the expected
    // ICMSTot amounts.
    struct Caso
    {
        const char* nome;
        const char* venda; // changes to the header or the company
        void (*ajuste)(DocumentoNFCe&, SomasItensNFCe&);
        const char *vNF, *vFrete, *vOutro, *vDesc, *vBC, *vICMS, *vST;
    } casos[] = {
        {"header ICMS wins, blank gives 0", "", nullptr, "9.00", "0.00", "0.00", "1.00", "9.00", "0.00",
         "0.00"},
        {"header discount before the items'",
         "update venda set descontototal=3,ValorIcms=1.62; update vendadet set vldesconto=0,total=10",
         nullptr, "9.00", "0.00", "0.00", "3.00", "9.00", "1.62", "0.00"},
        {"typed freight adds to the note", "",
         [](DocumentoNFCe& d, SomasItensNFCe&) { d.FreteValor = "1.234,50"; }, "1243.50", "1234.50", "0.00",
         "1.00", "9.00", "0.00", "0.00"},
        {"items' freight is in the total already", "",
         [](DocumentoNFCe& d, SomasItensNFCe&) {
             // Same typed field as in the case above, but marked read-only: the 4.00 is still
             // shown in vFrete, while vNF stays at 9.00 because the items' totals hold it.
             d.FreteValor = "4,00";
             d.FreteSomenteLeitura = true;
         },
         "9.00", "4.00", "0.00", "1.00", "9.00", "0.00", "0.00"},
        {"surcharge, import and item surcharges are other costs, the ST a note of its parts",
         "update venda set ValorIcmsST=0.7",
         [](DocumentoNFCe& d, SomasItensNFCe& s) {
             // vOutro gathers four sources: 1.00 of surcharge + 2.00 of import + 0.50 of import
             // tax + 0.25 from the items = 3.75. The typed fields are text with a decimal comma,
             // the sums are doubles.
             d.AcrescimoTotal = "1,00";
             d.Importacao = "2,00";
             s.ImpostoImportacao = 0.5;
             s.Acrescimos = 0.25;
         },
         "13.95", "0.00", "3.75", "1.00", "9.00", "0.00", "0.70"},
        // Summed in doubles, 9 + 1,005 is 10,00499... and went to the cent below.
        {"a half cent of typed freight and of surcharge goes to the cent above", "",
         [](DocumentoNFCe& d, SomasItensNFCe& s) {
             // Two half cents are tested at once: 9 + 1.005 = 10.005 must give 10.01 in vNF, and
             // 1.00 + 0.005 = 1.005 must give 1.01 in vOutro. The surcharge does not raise vNF,
             // which here is the sale's total plus the typed freight.
             d.FreteValor = "1,005";
             d.AcrescimoTotal = "1,00";
             s.Acrescimos = 0.005;
         },
         "10.01", "1.01", "1.01", "1.00", "9.00", "0.00", "0.00"},
        {"import document with import value", "",
         [](DocumentoNFCe& d, SomasItensNFCe& s) {
             // For an import document PIS and COFINS join the other costs: 1.00 + 2.00 + 0.10 +
             // 0.20 + 0.50 = 3.80. The expected value is 10.00 of products + 3.00 of freight +
             // 3.80 = 16.80; the 1.00 discount is reported in vDesc but is not part of that sum.
             d.ItensImportacao = true;
             d.AcrescimoTotal = "1,00";
             d.Importacao = "2,00";
             d.FreteValor = "3,00";
             s.Pis = 0.1;
             s.Cofins = 0.2;
             s.ImpostoImportacao = 0.5;
         },
         "16.80", "3.00", "3.80", "1.00", "9.00", "0.00", "0.00"},
        {"import document without import value", "",
         [](DocumentoNFCe& d, SomasItensNFCe& s) {
             // With Importacao left blank the import tax of 0.50 is not carried to vOutro, which
             // keeps the surcharge alone, and the note stays at the sale's 9.00.
             d.ItensImportacao = true;
             d.AcrescimoTotal = "1,00";
             s.ImpostoImportacao = 0.5;
         },
         "9.00", "0.00", "1.00", "1.00", "9.00", "0.00", "0.00"},
        {"alternative import totals",
         "update venda set total=50,frete=6; update empresa set "
         "nfecalcimportacaoalternativo='T'",
         [](DocumentoNFCe& d, SomasItensNFCe& s) {
             // Here the freight comes from the sale's own column, 6.00, and vOutro takes customs
             // costs too: 1.00 + 0.10 + 0.20 + 0.30 + 0.40 = 2.00. The value remains the sale's
             // 50.00, with none of this added on top.
             d.Partes.PaisDestinatario = "Argentina";
             d.AcrescimoTotal = "1,00";
             s.TipoUltimoItem = "F";
             s.Pis = 0.1;
             s.Cofins = 0.2;
             s.Aduaneiras = 0.3;
             s.ImpostoImportacao = 0.4;
         },
         "50.00", "6.00", "2.00", "1.00", "9.00", "0.00", "0.00"},
        {"alternative import only for a foreign recipient",
         "update venda set total=50,frete=6; update "
         "empresa set nfecalcimportacaoalternativo='T'",
         [](DocumentoNFCe& d, SomasItensNFCe& s) {
             // Company option, sale and last item type are as in the case above, so the
             // recipient's country alone makes the difference: the sale's freight of 6.00 is no
             // longer reported.
             d.Partes.PaisDestinatario = "BRASIL";
             s.TipoUltimoItem = "F";
         },
         "50.00", "0.00", "0.00", "1.00", "9.00", "0.00", "0.00"},
        {"sale freight in the base",
         "update venda set frete=5; update empresa set nfebasecalculocomfrete='T'", nullptr, "9.00", "5.00",
         "0.00", "1.00", "9.00", "0.00", "0.00"},
        {"typed and sale freight in the base count once",
         "update venda set frete=5; update empresa set nfebasecalculocomfrete='T'",
         [](DocumentoNFCe& d, SomasItensNFCe&) { d.FreteValor = "5,00"; }, "14.00", "5.00", "0.00", "1.00",
         "9.00", "0.00", "0.00"},
    };
    // The cases share one database, so the columns they change are put back at the top of the
    // loop. A new case that changes another column needs it added to these resets, or the value
    // leaks into the cases after it.
    for (const Caso& c : casos) {
        db->exec(
            "update venda set total=9,frete=0,descontototal=0,ValorBCIcms=9,ValorIcms=null,ValorIcmsST=0");
        db->exec("update vendadet set vldesconto=1,total=9");
        db->exec("update empresa set nfecalcimportacaoalternativo='F',nfebasecalculocomfrete='F'");
        // A case without SQL has an empty string, and skipping empty parts turns it into no
        // statement at all.
        for (const QString& sql : QString(c.venda).split(';', Qt::SkipEmptyParts))
            db->exec(sql);
        nfe::TNFe n = nota();
        // The loader's tax computation rewrote the header's ICMS figures: these are what it left.
        db->exec("update venda set ValorBCIcms=9,ValorIcms=null,ValorBCIcmsST=0,ValorIcmsST=0");
        // Only the statements that set ICMS figures are run again, since those are what the load
        // overwrote. The match is case-sensitive: a case must spell the column with "Icms", as in
        // ValorIcmsST, or its figure is lost here.
        for (const QString& sql : QString(c.venda).split(';', Qt::SkipEmptyParts))
            if (sql.contains("Icms"))
                db->exec(sql);
        SomasItensNFCe s = SomarItensNFCe(n);
        // The adjustment goes between the sums and the totals: earlier, SomarItensNFCe would
        // replace the changed sums; later, TotaisNFCe would not see them.
        if (c.ajuste)
            c.ajuste(doc, s);
        TotaisNFCe(doc, s, TotaisImpostos{}, n);
        const nfe::TICMSTot& t = n.Total.ICMSTot;
        EXPECT_EQ(Dec(t.vProd), "10.00") << c.nome;
        EXPECT_EQ(Dec(t.vNF), c.vNF) << c.nome;
        EXPECT_EQ(Dec(t.vFrete), c.vFrete) << c.nome;
        EXPECT_EQ(Dec(t.vOutro), c.vOutro) << c.nome;
        EXPECT_EQ(Dec(t.vDesc), c.vDesc) << c.nome;
        EXPECT_EQ(Dec(t.vBC), c.vBC) << c.nome;
        EXPECT_EQ(Dec(t.vICMS), c.vICMS) << c.nome;
        EXPECT_EQ(Dec(t.vST), c.vST) << c.nome;
        // No case sets service or approximate tax sums, so those groups must stay at zero and no
        // tax sentence may appear in the additional text.
        EXPECT_TRUE(n.Total.ISSQNtot.vISS.zero()) << c.nome;
        EXPECT_TRUE(t.vTotTrib.zero()) << c.nome;
        EXPECT_EQ(n.InfAdic.infCpl, "") << c.nome;
    }
}

// The sale's total holds no ST nor the IPI the document computation finds: a note carrying either
// is worth the layout's sum of its parts, which the authority checks (an import keeps the value
// worked out for it).
TEST_F(TotaisNfceTest, NotaComStOuIpiValeASomaDasParcelas)
{
    // The products are 10.00 and the discount 1.00 throughout, so the expected value is 9.00 plus
    // the IPI and ST of the row: 9.00 + 0.90 + 0.70 = 10.60. The import row gives 10.00 + 2.00 +
    // 0.90 = 12.90, without the discount.
    struct Caso
    {
        const char* nome;
        double ipi;
        const char* st; // the header's ValorIcmsST
        bool importacao;
        const char* vNF;
    } casos[] = {
        {"neither: the sale's total", 0, "0", false, "9.00"},
        {"IPI", 0.9, "0", false, "9.90"},
        {"ST", 0, "0.7", false, "9.70"},
        {"IPI and ST", 0.9, "0.7", false, "10.60"},
        {"an import's own value", 0.9, "0", true, "12.90"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("update venda set total=9,frete=0,descontototal=0");
        db->exec("update vendadet set vldesconto=1,total=9");
        nfe::TNFe n = nota();
        // Written after nota(), whose tax computation would otherwise replace the ST figure under
        // test.
        db->exec(QString("update venda set ValorBCIcms=9,ValorIcms=null,ValorBCIcmsST=0,ValorIcmsST=") +
                 c.st);
        SomasItensNFCe s = SomarItensNFCe(n);
        doc.ItensImportacao = c.importacao;
        doc.Importacao = c.importacao ? "2,00" : "";
        TotaisImpostos impostos;
        // The IPI reaches the totals through this argument and not through the item sums or the
        // header, so the case sets it here.
        impostos.TotalIpi = c.ipi;
        TotaisNFCe(doc, s, impostos, n);
        doc.ItensImportacao = false;
        doc.Importacao.clear();
        const nfe::TICMSTot& t = n.Total.ICMSTot;
        EXPECT_EQ(Dec(t.vNF), c.vNF);
        // Besides the fixed figure, the value is compared with the general sum of parts, so the
        // two calculations cannot drift apart. Imports are left out because their value follows
        // another rule.
        if (!c.importacao) {
            EXPECT_EQ(Dec(t.vNF), Dec(nfe::ValorPelasParcelasNFe(n)));
        }
    }
}

TEST_F(TotaisNfceTest, ServicosTributosAproximadosEAviso)
{
    nfe::TNFe n = nota();
    n.InfAdic.infCpl = "Obrigado";
    SomasItensNFCe s = SomarItensNFCe(n);
    s.Iss = 0.5;
    s.Servicos = 10;
    // The imported share is zero on purpose: the sentence still prints it as 0,00. The total is 0
    // + 1234.50 + 1.80 = 1236.30, and the sentence goes before the text already in infCpl.
    s.IbptFederalImportado = 0;
    s.IbptFederalNacional = 1234.5;
    s.IbptEstadual = 1.8;
    TotaisImpostos impostos;
    impostos.TotalIpi = 0.9;
    // Messages are compared by count before and after, since the fixture's list may already hold
    // some.
    const int antes = mensagens->count();
    TotaisNFCe(doc, s, impostos, n);
    EXPECT_EQ(Dec(n.Total.ISSQNtot.vServ), "10.00");
    EXPECT_EQ(Dec(n.Total.ISSQNtot.vBC), "10.00");
    EXPECT_EQ(Dec(n.Total.ISSQNtot.vISS), "0.50");
    EXPECT_EQ(n.Total.ISSQNtot.dCompet.dia, n.Ide.dEmi.dia) << "the movement of today";
    EXPECT_EQ(Dec(n.Total.ICMSTot.vIPI), "0.90");
    EXPECT_EQ(Dec(n.Total.ICMSTot.vTotTrib), "1236.30");
    EXPECT_EQ(QString::fromStdString(n.InfAdic.infCpl),
              "Valor Aproximado dos Tributos R$ : 0,00 Federal importação 1.234,50 Federal Nacional 1,80 "
              "Estadual  Fonte: IBPT\r\nObrigado");
    EXPECT_EQ(mensagens->count(), antes) << "no ST base, no warning";
    // The service is due on the movement's day, for a note issued on a later one too.
    doc.DataHoraEmissao = "05/03/2024 10:11";
    TotaisNFCe(doc, s, impostos, n);
    const nfe::DataHora& competencia = n.Total.ISSQNtot.dCompet;
    EXPECT_EQ(QDate(competencia.ano, competencia.mes, competencia.dia), QDate(2024, 3, 5));

    // IPI with an ST base warns, and goes on, unless the retained ICMS is computed.
    s.BaseStItens = 20;
    for (const char* retido : {"F", "T"}) {
        db->exec(QString("update empresa set calcularicmsretido='") + retido + "'");
        const int antes2 = mensagens->count();
        TotaisNFCe(doc, s, impostos, n);
        // The comparison adds 1 for "F" and 0 for "T": one warning more when retained ICMS is not
        // computed, none when it is.
        EXPECT_EQ(mensagens->count(), antes2 + (*retido == 'F')) << retido;
        if (*retido == 'F') {
            EXPECT_TRUE(mensagens->last().text.contains("Total da BC ICMS-ST difere do somatório."));
        }
    }
}

TEST_F(TotaisNfceTest, InformacoesAdicionais)
{
    // The credit and the rate in the sentence come from the arguments: 1234.5 is printed as
    // 1.234,50 and the reference rate 18 as 18,00%.
    const QString frase =
        "Documento emitido por ME ou EPP optante pelo simples nacional, não gera direito a crédito fiscal de "
        "IPI. Permite o aproveitamento de crédito de icms no valor de R$1.234,50 correspondente a aliquota "
        "de "
        "18,00% nos termos do artigo 23 da lei complementar nº 123, de 2006";
    nfe::TNFe n = nota();
    SomasItensNFCe s;
    s.AliquotaIcmsReferencia = 18;

    // Without the company's option the form's text goes, and the header stays.
    db->exec("update venda set observacao='Entrega'");
    EXPECT_EQ(InformacoesAdicionaisNFCe(doc, s, 1234.5, "Da tela"), "Da tela");
    EXPECT_EQ(observacao(), "Entrega");

    db->exec("update empresa set nfeobservacaopadrao='T'");
    // A header with nothing but spaces counts as empty: the sentence replaces it with no separator
    // in front. With real text, the sentence follows after "\n\r". The form's "Da tela" is not
    // used once the company's option is on.
    struct Caso
    {
        const char* observacao;
        QString esperado;
    } casos[] = {
        {"", frase},
        {"   ", frase},
        {"Entrega", "Entrega\n\r" + frase},
    };
    for (const Caso& c : casos) {
        db->exec(QString("update venda set observacao='") + c.observacao + "'");
        EXPECT_EQ(InformacoesAdicionaisNFCe(doc, s, 1234.5, "Da tela"), c.esperado) << c.observacao;
        EXPECT_EQ(observacao(), c.esperado) << c.observacao;
        // The next run finds the sentence and neither adds it again nor rewrites the header.
        EXPECT_EQ(InformacoesAdicionaisNFCe(doc, s, 99, "Da tela"), c.esperado) << c.observacao;
        EXPECT_EQ(observacao(), c.esperado) << c.observacao;
    }

    // The fuel pump's text goes first; a quote in the header's text is kept as typed.
    db->exec("update venda set observacao='D''Avila'");
    s.TextoBomba = "Bico 1";
    // The pump's text is put in the returned text only. The header checked next has the sentence
    // but not "Bico 1", so repeated runs do not pile it up there.
    EXPECT_EQ(InformacoesAdicionaisNFCe(doc, s, 1234.5, ""), "Bico 1\r\nD'Avila\n\r" + frase);
    EXPECT_EQ(observacao(), "D'Avila\n\r" + frase);
}

TEST_F(TotaisNfceTest, VolumeTransportado)
{
    nfe::TNFe n = nota();
    // The row is changed after the note was loaded, so VolumesNFCe must read it by itself. The
    // spaces around the 3 check that the quantity is trimmed before it is converted.
    db->exec("update dadosnfa0 set TransQtde=' 3 ',TransNumero='7',TransEspecie='CX',TransMarca='ZF',"
             "TransPesoLiquido='1.5',TransPesoBruto='12.25'");
    ASSERT_TRUE(VolumesNFCe(n));
    ASSERT_EQ(n.Transp.vol.Count(), 1u);
    const nfe::TVolCollectionItem& v = n.Transp.vol[0];
    EXPECT_EQ(v.qVol, 3);
    EXPECT_EQ(v.nVol, "7");
    EXPECT_EQ(v.esp, "CX");
    EXPECT_EQ(v.marca, "ZF");
    EXPECT_EQ(v.pesoL.formatar(3), "1.500");
    EXPECT_EQ(v.pesoB.formatar(3), "12.250");

    // A blank quantity stops the note.
    nfe::TNFe outra = nota();
    db->exec("update dadosnfa0 set TransQtde='  '");
    const int antes = mensagens->count();
    // Spaces alone count as blank. The refusal tells the user through one message and leaves the
    // note without a half-filled volume.
    EXPECT_FALSE(VolumesNFCe(outra));
    ASSERT_EQ(mensagens->count(), antes + 1);
    EXPECT_EQ(mensagens->last().text, "Campo TRANSQTDE vazio.");
    EXPECT_EQ(outra.Transp.vol.Count(), 0u);
}

TEST_F(TotaisNfceTest, FaturaTrocoEResponsavelTecnico)
{
    // Here recebiveis is the number of payment lines put on a bare model, with no database reading
    // involved. An exchange credit beside a receivable does not take the invoice away.
    struct Caso
    {
        const char* nome;
        bool informar;
        int recebiveis;
        double credito;
        bool fatura;
    } casos[] = {
        {"asked, with a receivable", true, 1, 0, true},
        {"not asked", false, 1, 0, false},
        {"no receivable", true, 0, 0, false},
        {"a receivable and the change recorded on the sale", true, 1, 5, true},
        {"a receivable and the exchange credit", true, 2, 5, true},
    };
    for (const Caso& c : casos) {
        nfe::TNFe n;
        n.Ide.mod = 65;
        n.Total.ICMSTot.vNF = nfe::Decimal("9");
        n.Total.ICMSTot.vDesc = nfe::Decimal("1");
        for (int i = 0; i < c.recebiveis; ++i)
            n.pag.New().vPag = nfe::Decimal("9");
        DocumentoNFCe d;
        d.NumeroNF = "000042";
        d.CreditoTroca = c.credito;
        FecharNFCe(d, c.informar, 0.5, n);
        EXPECT_EQ(n.Cobr.fat.nFat, c.fatura ? "000042" : "") << c.nome;
        // The original value is rebuilt from the totals: 9.00 net + 1.00 of discount = 10.00, so
        // that original less discount gives the net value.
        EXPECT_EQ(Dec(n.Cobr.fat.vOrig), c.fatura ? "10.00" : "0.00") << c.nome;
        EXPECT_EQ(Dec(n.Cobr.fat.vDesc), c.fatura ? "1.00" : "0.00") << c.nome;
        EXPECT_EQ(Dec(n.Cobr.fat.vLiq), c.fatura ? "9.00" : "0.00") << c.nome;
        // The change comes out of the cash line; a note without payments tells none.
        EXPECT_EQ(Dec(n.pag.vTroco), c.recebiveis ? "0.50" : "0.00") << c.nome;
        EXPECT_EQ(n.Cobr.dup.Count(), 0u) << c.nome;
    }

    // The software house comes from the settings; without its CNPJ the group stays out.
    nfe::TNFe sem;
    FecharNFCe(doc, false, 0, sem);
    EXPECT_EQ(sem.infRespTec.CNPJ, "");
    // Settings outlive this test, so the CNPJ is put back to what it was and the other two are
    // emptied before the checks. The note without the group above relies on RespTecCnpj being
    // unset when the test starts.
    const QVariant antes = Settings().value("RespTecCnpj");
    Settings().set("RespTecCnpj", "11.222.333/0001-81");
    Settings().set("RespTecContato", "Suporte");
    Settings().set("RespTecFone", "(71) 3333-4444");
    nfe::TNFe com;
    FecharNFCe(doc, false, 0, com);
    Settings().set("RespTecCnpj", antes);
    Settings().set("RespTecContato", QVariant());
    Settings().set("RespTecFone", QVariant());
    // CNPJ and phone go to the note as digits only, while the settings may hold them with
    // punctuation.
    EXPECT_EQ(com.infRespTec.CNPJ, "11222333000181");
    EXPECT_EQ(com.infRespTec.xContato, "Suporte");
    EXPECT_EQ(com.infRespTec.fone, "7133334444");
}

TEST_F(TotaisNfceTest, ConclusaoAposOsItens)
{
    tabelasVazias({"recpag", "formapag"});
    db->exec("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values "
             "('DINHEIRO','DINHEIRO','',''),('VISA DEBITO','DÉBITO','VISA','01.027.058/0001-91')");
    // Two receivables pay the 9.00: 4.00 in cash under the sale's own number and 5.00 by card
    // under the number with a suffix. Both must be found as payments of VN1.
    db->exec("insert into recpag (Cliente,empresa,tipolancamento,Documento,formapagamento,valororiginal,"
             "datapagamento,numerodocumento) values ('JOAO','LOJA','NORMAL','VN1','DINHEIRO',4,now(),''),"
             "('JOAO','LOJA','NORMAL','VN1-2','VISA DEBITO',5,now(),'AUT9')");
    FormularioFechamentoNFCe form;
    form.Observacao = "Volte sempre";
    form.InformarFatura = true;
    form.Troco = 1;

    nfe::TNFe n = nota();
    db->exec("update dadosnfa0 set TransQtde='2',TransPesoBruto='1.5'");
    // The sums are passed in already made, so the items must be complete in the model before this
    // call. The company's standard sentence is off here, which is why the form's text reaches
    // infCpl unchanged.
    ASSERT_TRUE(ConcluirNFCe(doc, SomarItensNFCe(n), form, n));
    EXPECT_EQ(n.InfAdic.infCpl, "Volte sempre");
    EXPECT_EQ(Dec(n.Total.ICMSTot.vProd), "10.00");
    EXPECT_EQ(Dec(n.Total.ICMSTot.vNF), "9.00");
    ASSERT_EQ(n.Transp.vol.Count(), 1u);
    EXPECT_EQ(n.Transp.vol[0].qVol, 2);
    ASSERT_EQ(n.pag.Count(), 2u);
    // The cash line carries what was handed over: its value and the change.
    EXPECT_EQ(Dec(n.pag[0].vPag), "5.00");
    EXPECT_EQ(Dec(n.pag[1].vPag), "5.00");
    EXPECT_EQ(n.pag[1].cAut, "AUT9");
    EXPECT_EQ(Dec(n.pag.vTroco), "1.00");
    EXPECT_EQ(n.Cobr.fat.nFat, "000042");

    // A blank transported quantity ends the run before the payments.
    nfe::TNFe parada = nota();
    db->exec("update dadosnfa0 set TransQtde=''");
    // The order inside the run shows in what is missing: the volume is checked first, so a refusal
    // leaves neither payments nor an invoice in the model.
    EXPECT_FALSE(ConcluirNFCe(doc, SomarItensNFCe(parada), form, parada));
    EXPECT_EQ(mensagens->last().text, "Campo TRANSQTDE vazio.");
    EXPECT_EQ(parada.pag.Count(), 0u);
    EXPECT_TRUE(parada.Cobr.fat.nFat.empty());
}

// The invoice sums up the movement's receivables: a note paid by the goods brought back or at the
// till alone has none, and carries no invoice even with the form's box checked.
TEST_F(TotaisNfceTest, FaturaSoComRecebiveis)
{
    tabelasVazias({"recpag", "formapag", "caixa"});
    db->exec("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values "
             "('DINHEIRO','DINHEIRO','','')");
    db->exec("update dadosnfa0 set TransQtde='1'");
    FormularioFechamentoNFCe form;
    form.InformarFatura = true;
    // Each row pays the same 9.00 in a single way, and a null pointer means that no record is
    // inserted in that table.
    struct Caso
    {
        const char* nome;
        const char* recpag; // the receivable, when there is one
        const char* caixa;  // the till's row, when there is one
        double credito;
        bool fatura;
    } casos[] = {
        {"a receivable", "'VN1','DINHEIRO',9,now()", nullptr, 0, true},
        {"the goods brought back alone", nullptr, nullptr, 9, false},
        {"the till alone", nullptr, "'VN1-F01','PRODUTO','DINHEIRO',9", 0, false},
    };
    for (const Caso& c : casos) {
        // Both tables are emptied for each case, or the receivable of the first would also pay the
        // following ones and give them an invoice.
        db->exec("delete from recpag");
        db->exec("delete from caixa");
        if (c.recpag)
            db->exec("insert into recpag (Cliente,empresa,tipolancamento,Documento,formapagamento,"
                     "valororiginal,datapagamento) values ('JOAO','LOJA','NORMAL'," +
                     QString(c.recpag) + ")");
        if (c.caixa)
            db->exec("insert into caixa (Empresa,Documento,NumeroDocumento,FormaPagamento,Valor) values "
                     "('LOJA'," +
                     QString(c.caixa) + ")");
        nfe::TNFe n = nota();
        // Set after the load and written in all cases, zero included, so that the credit of one
        // case does not pay for the next.
        doc.CreditoTroca = c.credito;
        ASSERT_TRUE(ConcluirNFCe(doc, SomarItensNFCe(n), form, n)) << c.nome;
        // All three ways give one payment line, so the presence of a line cannot be what decides
        // on the invoice.
        EXPECT_EQ(n.pag.Count(), 1u) << c.nome;
        EXPECT_EQ(n.Cobr.fat.nFat, c.fatura ? "000042" : "") << c.nome;
        EXPECT_EQ(Dec(n.Cobr.fat.vLiq), c.fatura ? "9.00" : "0.00") << c.nome;
    }
}

// The cash desk spreads the sale's discount (the counter's, or the one given at the payment
// screen) over its items, and the sale takes the items' figures as they stand. An item with a
// discount of its own keeps it beside its share: each item of the note is its price times its
// quantity, less its whole discount, making its total; the note's totals are the items' sums.
TEST_F(TotaisNfceTest, DescontoDoCaixaRateadoSobreItemComDescontoProprio)
{
    tabelas({"itbalcaoa0", "cfbalcaoa0"});
    db->exec("delete from itbalcaoa0");
    db->exec("delete from cfbalcaoa0");
    // Removes the item added in SetUp, since the two copied from the till must be the only ones in
    // the note.
    db->exec("delete from vendadet");
    db->exec("insert into cfbalcaoa0 (desconto) values (2)");
    // 2 × 5,00 with 1,00 of its own, and 1 × 11,00: the sale's 2,00 is 10 % of the 20,00 they make.
    db->exec(
        "insert into itbalcaoa0 (codigo,descricao,qtde,unidade,precovenda,desconto,vldesconto,vlacrescimo,"
        "total,sittrib,tipo,imprimiu) values ('P1','Dipirona',2,'UN',5,10,1,0,9,'000','',''),"
        "('P1','Dipirona',1,'UN',11,0,0,0,11,'000','','')");
    // The spread has to run before the copy, because the sale takes the figures as they then
    // stand. The shares are 10% of 9.00 = 0.90 and 10% of 11.00 = 1.10.
    ASSERT_TRUE(RatearDesconto("itbalcaoa0", {}));
    db->exec(
        "insert into vendadet (empresa,numero,codigo,descricao,detalhada,qtde,unidade,PrecoVenda,desconto,"
        "vldesconto,vlacrescimo,total,sittrib,tipo) select 'LOJA','VN1',codigo,descricao,descricao,qtde,"
        "unidade,precovenda,desconto,vldesconto,vlacrescimo,total,sittrib,'' from itbalcaoa0 order by recno");
    db->exec("update venda set total=18,ValorBCIcms=18");
    nfe::TNFe n = nota();
    ASSERT_EQ(n.Det.Count(), 2u);
    // Indexed by item position, which holds because the copy above is ordered by recno: 9.00 -
    // 0.90 = 8.10 and 11.00 - 1.10 = 9.90.
    const char* totais[] = {"8.10", "9.90"};
    for (std::size_t i = 0; i < n.Det.Count(); ++i) {
        const nfe::TProd& p = n.Det[i].Prod;
        SCOPED_TRACE(p.nItem);
        EXPECT_EQ(Dec(p.vProd), Dec(p.vUnCom * p.qCom)) << "the price times the quantity";
        EXPECT_EQ(Dec(p.vProd - p.vDesc + p.vOutro), totais[i]) << "the item's total";
    }
    // 1.00 of its own + 0.90 of share; a spread that replaced the item's discount would show 0.90
    // here.
    EXPECT_EQ(Dec(n.Det[0].Prod.vDesc), "1.90");
    SomasItensNFCe s = SomarItensNFCe(n);
    TotaisNFCe(doc, s, TotaisImpostos{}, n);
    const nfe::TICMSTot& t = n.Total.ICMSTot;
    // The products are 2 × 5.00 + 11.00 = 21.00, the discounts 1.90 + 1.10 = 3.00, and their
    // difference is the 18.00 the sale was recorded with.
    EXPECT_EQ(Dec(t.vProd), "21.00");
    EXPECT_EQ(Dec(t.vDesc), "3.00");
    EXPECT_EQ(Dec(t.vNF), "18.00");
}
