// The CT-e model filled from a stored row: the pick-list texts turned into the layout's codes, the
// references by type of CT-e, the delivery forecast, the ICMS situation against the company's
// default, the parties and the road modal. Each case changes the row or its details and reads the
// model the build fills.

#include "emissao_cte_fixture.h"
#include "fiscal/cte/model/cte.h"

#include <functional>
#include <tuple>

namespace {

// Tests the step that turns one stored danfecte row into the CT-e model, before anything is signed
// or sent. Each test takes a new row from novoConhecimento, changes it, its detail tables or the
// company's settings, and then has montar read it back and build the model. Changes therefore have
// to be in the database or the settings file before montar runs, since the model is a snapshot of
// that moment. The row, the settings file and the emissao object come from the shared fixture.
// DecimalTextoCTe is tested apart, with no database.
class MontagemCTeTest : public EmissaoCTeTest
{
protected:
    cte::TCTe montar(const QString& recno)
    {
        // EXPECT and not ASSERT: googletest's fatal checks return without a value, so they compile
        // only in void functions. An empty text means the company was loaded.
        EXPECT_EQ(emissao->CarregarEmpresa("LOJA"), QString());
        // The row is selected anew at every call, so a second call for the same recno sees updates
        // made in between. The recno must exist, because front() below needs at least one row.
        const auto linhas = LinhasSql(*rede, "select * from danfecte where recno=" + recno);
        cte::TCTe c;
        emissao->Montar(c, linhas.front());
        return c;
    }
    // Reads the whole configuration, replaces only the default ICMS index and writes it back, so
    // the company's other settings survive. A failed ASSERT leaves this helper only; the calling
    // test goes on.
    void padraoIcms(int indice)
    {
        ConfiguracaoCTeTela c = LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA");
        c.CstPadrao = indice;
        ASSERT_TRUE(GravarConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA", c));
    }
};

// The amounts of the rows read digit for digit, in either form: a comma text once went through a
// double the C locale could not read (10,125 gave 0), and the double of 1000.005 lies below its half.
TEST(DecimalTextoCTe, LeOsDigitosNasDuasFormas)
{
    // Each entry holds the text, its value at four places and its value at two. The first spells
    // out std::tuple so that the list's element type can be deduced; the plain braces after it
    // convert to that type.
    for (const auto& [texto, exato, centavos] : {std::tuple{"10,125", "10.1250", "10.13"},
                                                 {"10.1250", "10.1250", "10.13"},
                                                 {"1.000,005", "1000.0050", "1000.01"},
                                                 {"1000.0050", "1000.0050", "1000.01"},
                                                 {"-2,5", "-2.5000", "-2.50"},
                                                 {" 0,30 ", "0.3000", "0.30"},
                                                 {"", "0.0000", "0.00"},
                                                 {"abc", "0.0000", "0.00"}}) {
        // The comma decides what a dot means: in "1.000,005" the dot separates thousands, in
        // "10.1250" it is the decimal point. Blanks around the number are dropped, and an empty or
        // unreadable text gives zero instead of an error.
        const dfe::Decimal d = DecimalTextoCTe(QString::fromUtf8(texto));
        EXPECT_EQ(d.formatar(4), exato) << texto;
        // Halves round up and not to the even digit: 10.125 must give 10.13, where half-to-even
        // would give 10.12.
        EXPECT_EQ(d.formatar(2), centavos) << texto;
    }
    // A sum of two-place amounts stays exact at the cent's edge.
    dfe::Decimal soma;
    for (int i = 0; i < 3; ++i)
        soma += DecimalTextoCTe(QStringLiteral("0,1"));
    // Compared as a Decimal first, so that an error in the sum shows apart from an error in
    // rounding: 0.1 three times plus 0.005 is exactly 0.305, which then formats as 0.31.
    EXPECT_EQ(soma + DecimalTextoCTe(QStringLiteral("0,005")), dfe::Decimal("0.305"));
    EXPECT_EQ((soma + DecimalTextoCTe(QStringLiteral("0,005"))).formatar(2), "0.31");
}

TEST_F(MontagemCTeTest, CodigosDasListasReferenciasEEntrega)
{
    using namespace cte;
    struct Caso
    {
        // Pasted as it stands into the update's set clause, so it may change several columns, use
        // null, and must carry its own quotes.
        const char* alteracao; // columns of danfecte
        // Joins its conditions with &&, so a failure reports the description alone and not which
        // condition was false.
        std::function<bool(const TCTe&)> confere;
        const char* descricao;
    } casos[] = {
        {"tipoemissao='anulação',chv_cte_referenciada='3526.0511-2223',dataemissreferenciada='2026-04-30'",
         [](const TCTe& c) {
             // The key loses its punctuation on the way: '3526.0511-2223' becomes 352605112223.
             return c.ide.tpCTe == tcAnulacao && c.infCteAnu.chCte == "352605112223" &&
                    c.infCteAnu.dEmi.dia == 30;
         },
         "annulment word in lower case"},
        {"tipoemissao='Substituto',chv_cte_referenciada='1234',indicadortomador=9",
         [](const TCTe& c) {
             // The taker indicator decides the second reference: 9 leaves tomaICMS.refCte empty,
             // while 1 in the next case repeats the key there.
             return c.ide.tpCTe == tcSubstituto && c.infCTeNorm.infCteSub.chCte == "1234" &&
                    c.infCTeNorm.infCteSub.tomaICMS.refCte.empty();
         },
         "substitute for a taker outside ICMS"},
        {"tipoemissao='Substituto',chv_cte_referenciada='35250612abc34501de35 5700 1000',indicadortomador=1",
         [](const TCTe& c) {
             // Cleaning a key drops blanks and raises letters to upper case but must keep the
             // letters. A digits-only filter would shorten this key and point to another document.
             return c.infCTeNorm.infCteSub.chCte == "35250612ABC34501DE3557001000" &&
                    c.infCTeNorm.infCteSub.tomaICMS.refCte == "35250612ABC34501DE3557001000";
         },
         "substitute of a key under an alphanumeric CNPJ"},
        {"tipoemissao='Complemento',chv_cte_complementar='35250612ABC34501DE35.5700'",
         [](const TCTe& c) {
             return c.infCteCompList.Count() == 1 && c.infCteCompList[0].chCTe == "35250612ABC34501DE355700";
         },
         "complement of a key under an alphanumeric CNPJ"},
        {"tipoemissao='Complemento',chv_cte_complementar='99-88'",
         [](const TCTe& c) {
             return c.ide.tpCTe == tcComplemento && c.infCteCompList.Count() == 1 &&
                    c.infCteCompList[0].chCTe == "9988" && c.infCteComp.chCTe.empty();
         },
         "complement in 4.00 fills the list"},
        {"modalidade=''", [](const TCTe& c) { return c.ide.modal == mdRodoviario; }, "empty mode is road"},
        {"modalidade='Aéreo'", [](const TCTe& c) { return c.ide.modal == mdAereo; }, "air"},
        {"tiposervico='Subcontratação'", [](const TCTe& c) { return c.ide.tpServ == tsNormal; },
         "lower-case c is not known"},
        {"tiposervico='Redespacho Intermediário'",
         [](const TCTe& c) { return c.ide.tpServ == tsIntermediario; }, "intermediate"},
        {"tipocte='1'", [](const TCTe& c) { return c.ide.indGlobalizado == tiSim; }, "global"},
        {"tipocte=''", [](const TCTe& c) { return c.ide.indGlobalizado == tiNao; }, "blank is not global"},
        {"tipodataentrega='',tipohoraentrega=''",
         [](const TCTe& c) {
             return c.Compl.Entrega.TipoData == tdSemData && c.Compl.Entrega.TipoHora == thNaoInformado;
         },
         "blank date has the without-date group, blank hour none"},
        {"tipodataentrega='No Período',dataentregainicio='2026-05-10',dataentregafim='2026-05-12',"
         "tipohoraentrega='Até Hora',horaentregainicio='14:30:00'",
         [](const TCTe& c) {
             const TEntrega& e = c.Compl.Entrega;
             // The row has both 10 and 12 May; the road forecast has to take the end of the
             // period, day 12.
             return e.TipoData == tdNoPeriodo && e.noPeriodo.dFim.dia == 12 && e.TipoHora == thAteHorario &&
                    e.comHora.hProg.hora == 14 && e.comHora.hProg.minuto == 30 &&
                    c.infCTeNorm.rodo.dPrev.dia == 12;
         },
         "period, up to an hour, forecast the end date"},
        {"dataentregainicio=null,dataentregafim='2026-05-12'",
         [](const TCTe& c) { return c.infCTeNorm.rodo.dPrev.vazia(); }, "end date alone gives no forecast"},
        {"detalheretirada=''",
         [](const TCTe& c) { return c.ide.retira == rtNao && c.ide.xDetRetira.empty(); }, "no pick-up"},
        {"detalheretirada='Portaria 2'",
         [](const TCTe& c) { return c.ide.retira == rtSim && c.ide.xDetRetira == "Portaria 2"; }, "pick-up"},
        {"tipotomador='Outros',fantasiatomador='NINGUEM'",
         [](const TCTe& c) {
             // The taker code goes to both groups. With no matching customer the trade name typed
             // in the row is still copied, but the CNPJ stays empty.
             return c.ide.toma4.toma == tmOutros && c.ide.toma03.toma == tmOutros &&
                    c.ide.toma4.xFant == "NINGUEM" && c.ide.toma4.CNPJCPF.empty();
         },
         "other taker with no customer"},
        {"tipotomador='Outros',fantasiatomador='DESTINO LTDA'",
         [](const TCTe& c) {
             return c.ide.toma4.CNPJCPF == "33000167000101" && c.ide.toma4.enderToma.cMun == 3106200 &&
                    c.ide.toma4.enderToma.cPais == 1058;
         },
         "other taker from the customers"},
        {"tipotomador='Destinatário'", [](const TCTe& c) { return c.ide.toma03.toma == tmDestinatario; },
         "recipient"},
        {"fantasiaremetente='SEM CADASTRO'",
         [](const TCTe& c) { return c.rem.CNPJCPF.empty() && c.rem.xNome.empty(); },
         "sender no customer has"},
    };
    for (const auto& c : casos) {
        // A new row for each case keeps one case's changes from reaching the next.
        const QString recno = novoConhecimento();
        // Both places are filled by a single arg call, which does not scan the inserted text again
        // for place markers.
        db->exec(QString("update danfecte set %1 where recno=%2").arg(QString::fromUtf8(c.alteracao), recno));
        EXPECT_TRUE(c.confere(montar(recno))) << c.descricao;
    }
}

// Layout 3.00 writes one complemented CT-e; its list stays empty.
TEST_F(MontagemCTeTest, ComplementoNoLeiauteAnteriorUsaOGrupoUnico)
{
    // Changed and saved before montar, which loads the company again and so builds under the new
    // layout version.
    ConfiguracaoCTeTela conf = LerConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA");
    conf.VersaoDF = 1; // 3.00
    ASSERT_TRUE(GravarConfiguracaoCTe(emissao->ArquivoConfiguracao, "LOJA", conf));
    const QString recno = novoConhecimento();
    db->exec("update danfecte set tipoemissao='Complemento',chv_cte_complementar='99-88' where recno=" +
             recno);
    const cte::TCTe c = montar(recno);
    // The mirror of the 4.00 complement case above: the same '99-88' gives 9988, here in the
    // single group and not in the list.
    EXPECT_EQ(c.infCteComp.chCTe, "9988");
    EXPECT_EQ(c.infCteCompList.Count(), 0);
}

TEST_F(MontagemCTeTest, SituacaoDoIcmsPeloCodigoEPeloPadrao)
{
    using namespace cte;
    struct Caso
    {
        // A code the build knows wins over the default. "XX" stands for an unknown one and falls
        // back to the default: index 6 gives cst90, 5 gives cst60 and 0 gives cstICMSSN.
        const char* cst; // null: no impostocte row
        int padrao;      // index of the default item
        TpcnCSTIcms situacao;
    } casos[] = {{nullptr, 8, cstICMSSN},    {"60", 5, cst60}, {"00", 8, cst00}, {"20", 8, cst20},
                 {"41", 8, cst41},           {"XX", 6, cst90}, {"XX", 5, cst60}, {"XX", 0, cstICMSSN},
                 // The situation the tax page chose holds whatever the company's default.
                 {"60", 0, cst60},           {"90", 8, cst90}, {"91", 0, cstICMSOutraUF},
                 {"SN", 5, cstICMSSN}};
    for (const auto& c : casos) {
        // Saved again for every case, since the settings file keeps the previous case's default.
        padraoIcms(c.padrao);
        const QString recno = novoConhecimento();
        // The tax row hangs on id_cte, not on recno.
        const QString id = campo(recno, "id_cte");
        // Without a tax row the build still has to settle on a situation: the null case expects
        // cstICMSSN.
        if (c.cst)
            db->exec(QString("insert into impostocte (id_cte,cst,vbc,picms,vicms,predbc) values "
                             "(%1,'%2',100,12,12,10)")
                         .arg(id, c.cst));
        const TCTe m = montar(recno);
        EXPECT_EQ(m.imp.ICMS.SituTrib, c.situacao) << (c.cst ? c.cst : "none") << " " << c.padrao;
        if (c.situacao == cstICMSSN) {
            EXPECT_EQ(m.imp.ICMS.ICMSSN.indSN, 1);
        }
        if (c.situacao == cst20) {
            EXPECT_EQ(m.imp.ICMS.ICMS20.pRedBC, dfe::Decimal(10));
        }
        if (c.situacao == cst90) {
            // The situation is held twice, in SituTrib and in the group's own CST, and both must
            // agree.
            EXPECT_EQ(m.imp.ICMS.ICMS90.CST, cst90);
            EXPECT_EQ(m.imp.ICMS.ICMS90.vBC, dfe::Decimal(100));
        }
        if (c.situacao == cst60) {
            EXPECT_EQ(m.imp.ICMS.ICMS60.CST, cst60);
        }
        if (c.situacao == cstICMSOutraUF) {
            EXPECT_EQ(m.imp.ICMS.ICMSOutraUF.vBCOutraUF, dfe::Decimal(100));
            EXPECT_EQ(m.imp.ICMS.ICMSOutraUF.pRedBCOutraUF, dfe::Decimal(10));
            // Amounts are carried over as stored, not worked out again: a base of 100 reduced by
            // 10% at 12% would give 10.80, yet the stored 12 is expected.
            EXPECT_EQ(m.imp.ICMS.ICMSOutraUF.vICMSOutraUF, dfe::Decimal(12));
        }
    }
}

TEST_F(MontagemCTeTest, ModalRodoviarioSeguroCargaEDocumentos)
{
    using namespace cte;
    const QString recno = novoConhecimento();
    const TCTe c = montar(recno);
    const TRodo& r = c.infCTeNorm.rodo;
    // Counts are asserted before the first item is read, so a missing row stops the test instead
    // of indexing an empty list.
    ASSERT_EQ(r.veic.Count(), 1);
    // The vehicle's owner is the emitter (whose CNPJ the company keeps with dots, slash and dash).
    EXPECT_EQ(r.veic[0].tpProp, tpProprio);
    EXPECT_EQ(r.veic[0].tpRod, rod01);
    EXPECT_EQ(r.veic[0].tpCar, car02);
    ASSERT_EQ(r.valePed.Count(), 1);
    EXPECT_EQ(r.valePed[0].CNPJForn, "11444777000161");
    // The expected amount is built from text because a double cannot hold 85.4 exactly.
    EXPECT_EQ(r.valePed[0].vValePed, dfe::Decimal("85.4"));
    ASSERT_EQ(r.moto.Count(), 1);
    ASSERT_EQ(r.lacRodo.Count(), 1);
    ASSERT_EQ(c.infCTeNorm.seg.Count(), 1);
    // The insurer's name is cut to 30 characters and trimmed.
    EXPECT_EQ(c.infCTeNorm.seg[0].xSeg, "SEGURADORA DE CARGAS DO BRASIL");
    EXPECT_EQ(c.infCTeNorm.seg[0].respSeg, rsEmitenteCTe);
    ASSERT_EQ(c.infCTeNorm.infCarga.infQ.Count(), 1);
    EXPECT_EQ(c.infCTeNorm.infCarga.infQ[0].cUnid, uKG); // "kg" in lower case
    EXPECT_EQ(c.infCTeNorm.infCarga.vCarga, dfe::Decimal("15230.5"));
    // Only the model-55 key is a document; its unit of type "outros" in lower case is a container.
    ASSERT_EQ(c.infCTeNorm.infDoc.infNFe.Count(), 1);
    const auto& nfe = c.infCTeNorm.infDoc.infNFe[0];
    ASSERT_EQ(nfe.infUnidTransp.Count(), 1);
    EXPECT_EQ(nfe.infUnidTransp[0].tpUnidTransp, utp1);
    ASSERT_EQ(nfe.infUnidTransp[0].infUnidCarga.Count(), 1);
    EXPECT_EQ(nfe.infUnidTransp[0].infUnidCarga[0].tpUnidCarga, uca1);
    EXPECT_EQ(nfe.infUnidTransp[0].infUnidCarga[0].lacUnidCarga[0].nLacre, "LC-1");
    // A third-party vehicle and the other type codes.
    db->exec("update veiculofiscal set cpfcnpj='99999999000191',tiporodado='Bitrem',tipocarroceria='Sider',"
             "tipoveiculo='Reboque',tipoproprietario='Outros'");
    // Limited to destino 'T' so that the transport unit changes and the cargo unit in the same
    // table does not.
    db->exec("update unidadetransportecarga set tipotransporte='Outros' where destino='T'");
    // The danfecte row is untouched; only related tables changed, so the differences below show
    // that the build reads them afresh. The first model keeps its old values.
    const TCTe d = montar(recno);
    // Follows from the CNPJ: 99999999000191 is not the emitter's, so the vehicle turns from own to
    // third-party.
    EXPECT_EQ(d.infCTeNorm.rodo.veic[0].tpProp, tpTerceiro);
    EXPECT_EQ(d.infCTeNorm.rodo.veic[0].tpRod, rod00);
    EXPECT_EQ(d.infCTeNorm.rodo.veic[0].tpCar, car05);
    EXPECT_EQ(d.infCTeNorm.rodo.veic[0].tpVeic, tvReboque);
    // A different code from the tpProp above: this one comes from the text in tipoproprietario and
    // describes the owner, not whether the vehicle is the emitter's.
    EXPECT_EQ(d.infCTeNorm.rodo.veic[0].prop.tpProp, tpp2);
    EXPECT_EQ(d.infCTeNorm.infDoc.infNFe[0].infUnidTransp[0].tpUnidTransp, utp7);
}

} // namespace
