/*
 * Checks, against a real database, how documents referenced by an NFC-e and its carrier data are
 * stored and read back. References become rows of nfeconhecimento under a company and movement,
 * and ReferenciarDocumentosNFCe later turns those rows into the note's NFref entries, so most
 * tests insert first and then count rows or build the note. The carrier tests work on the row of
 * dadosnfa0 that SetUp adds. Refusals are seen twice, in the return value and in the recorded user
 * messages. Two tests open competing units of work to show that the duplicate check and the 999
 * limit hold between workstations.
 */
#include "montar_nfce_fixture.h"

#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "platform/sql/transaction.h"
#include "platform/ui/progress_service.h"
#include "support/unidade_pendente.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Both keys have 44 digits and share state, month and CNPJ; the model after the CNPJ differs, 55
// here and 57 in the next one, as NF-e and CT-e require.
const char* ChaveNFeReferida = "29261211222333000181550010000000421000012343";
const char* ChaveCTe = "29261211222333000181570010000000071000000077";

class ReferenciasNfceTest : public MontarNfceTest
{
protected:
    void SetUp() override
    {
        MontarNfceTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one has to stop by
        // itself before it touches db.
        if (IsSkipped())
            return;
        // The Transportadora test depends on these values: the weights 10.5 and 9.5 must outlive a
        // clearing of the carrier, while quantity and freight get replaced.
        db->exec("insert into dadosnfa0 (TransQtde,Frete,TransPesoBruto,TransPesoLiquido) values "
                 "('3','1','10.5','9.5')");
    }
    int referencias(const QString& numero = "VN1")
    {
        // Counts by movement alone, whatever the company, so a row of OUTRA under the same number
        // is included.
        return value("select count(*) from nfeconhecimento where numero='" + numero + "'").toInt();
    }
    ReferenciaNFCe chave(const char* tipo, const char* chave)
    {
        ReferenciaNFCe r;
        r.Tipo = tipo;
        r.Chave = chave;
        return r;
    }
};

} // namespace

TEST_F(ReferenciasNfceTest, IncluirCadaTipoENaNota)
{
    // The order of these five inserts matters: the checks below find each document by its position
    // in NFref, 0 for this key up to 4 for the coupon.
    ASSERT_TRUE(IncluirReferenciaNFCe("LOJA", "VN1", chave("NF-e", ChaveNFeReferida)));
    ASSERT_TRUE(IncluirReferenciaNFCe("LOJA", "VN1", chave("CT-e", ChaveCTe)));
    ReferenciaNFCe papel;
    papel.Tipo = "Nota Fiscal";
    // Both helpers return an optional, empty when the text is refused; digits alone are accepted,
    // so it can be dereferenced here. The 7 does not reach the note, whose series is checked as 1
    // below.
    papel.Serie = *SerieReferenciaNFCe("7");
    papel.NumeroNF = *NumeroReferenciaNFCe("123");
    papel.Modelo = "01";
    papel.UF = "BA";
    papel.MesEmissao = "12/26";
    papel.Cnpj = "11.222.333/0001-81";
    ASSERT_TRUE(IncluirReferenciaNFCe("LOJA", "VN1", papel));
    // Tipo is left unset: the producer call stores the row as 'Produtor' itself, which the queries
    // below rely on.
    ReferenciaNFCe produtor;
    produtor.Serie = "2";
    produtor.NumeroNF = "88";
    // Only the leading code is stored, so "04 - NF de Produtor" becomes "04" in the row and in the
    // note.
    produtor.Modelo = "04 - NF de Produtor";
    produtor.UF = "BA";
    produtor.MesEmissao = "2612";
    produtor.Cnpj = "529.982.247-25";
    // With the last argument of the call true, this 123 gives way to ISENTO, both in the row and
    // in the note.
    produtor.InscricaoEstadual = "123";
    ASSERT_TRUE(IncluirReferenciaProdutorNFCe("LOJA", "VN1", produtor, true));
    ASSERT_TRUE(IncluirCupomNFCe("LOJA", "VN1", "2D", "001", "654321"));
    EXPECT_EQ(referencias(), 5);
    EXPECT_EQ(value("select inscestadual from nfeconhecimento where tipo='Produtor'"), "ISENTO");
    EXPECT_EQ(value("select modelo from nfeconhecimento where tipo='Produtor'"), "04");
    EXPECT_EQ(value("select numeronf from nfeconhecimento where tipo='Nota Fiscal'"), "000000123");

    nfe::TNFe nota;
    ASSERT_TRUE(ReferenciarDocumentosNFCe("LOJA", "VN1", nota));
    // Has to stop the test on a mismatch, because the lines below index entries 0 to 4.
    ASSERT_EQ(nota.Ide.NFref.Count(), 5u);
    EXPECT_EQ(nota.Ide.NFref[0].refNFe, ChaveNFeReferida);
    EXPECT_EQ(nota.Ide.NFref[1].refCTe, ChaveCTe) << "a transport document's key in its own field";
    EXPECT_TRUE(nota.Ide.NFref[1].refNFe.empty());
    const nfe::TRefNF& nf = nota.Ide.NFref[2].RefNF;
    EXPECT_EQ(nf.cUF, 29);
    EXPECT_EQ(nf.AAMM, "2612") << "typed as mm/aa, sent as year and month";
    EXPECT_EQ(nf.CNPJ, "11222333000181");
    EXPECT_EQ(nf.mod, 1);
    EXPECT_EQ(nf.serie, 1) << "a paper note is always series 1";
    EXPECT_EQ(nf.nNF, 123);
    const nfe::TRefNFP& nfp = nota.Ide.NFref[3].RefNFP;
    EXPECT_EQ(nfp.CNPJCPF, "52998224725");
    EXPECT_EQ(nfp.IE, "ISENTO");
    EXPECT_EQ(nfp.mod, "04");
    EXPECT_EQ(nfp.serie, 2);
    EXPECT_EQ(nfp.nNF, 88);
    const nfe::TRefECF& ecf = nota.Ide.NFref[4].RefECF;
    EXPECT_EQ(ecf.mod, nfe::ecf2D);
    EXPECT_EQ(ecf.nECF, "001");
    EXPECT_EQ(ecf.nCOO, "654321");

    // The page opens on the coupons when there is one, and lists all kinds whatever the choice.
    EXPECT_EQ(TipoInicialReferenciasNFCe("LOJA", "VN1"), TipoReferenciaNFCe::Cupons);
    // VN2 has no references at all, so this is the choice for an empty movement.
    EXPECT_EQ(TipoInicialReferenciasNFCe("LOJA", "VN2"), TipoReferenciaNFCe::NotasConhecimentos);
    for (auto tipo :
         {TipoReferenciaNFCe::NotasConhecimentos, TipoReferenciaNFCe::Produtor, TipoReferenciaNFCe::Cupons})
        EXPECT_EQ(count("select count(*) from (" + SqlReferenciasNFCe(tipo, "LOJA", "VN1") + ") x"), 5)
            << TextoTipoReferenciaNFCe(tipo).toStdString();
}

// Two workstations typing the same key at once, on two movements of the company: the second waits
// for the first's unit of work and, once it commits, is refused.
TEST_F(ReferenciasNfceTest, MesmaChaveDeDuasEstacoesGravadaUmaVez)
{
    UnidadePendente outra(*db, {QString("insert into nfeconhecimento (empresa,numero,tipo,chvacesso) values "
                                        "('LOJA','VN2','NF-e','") +
                                ChaveNFeReferida + "')"});
    const bool incluida = IncluirReferenciaNFCe("LOJA", "VN1", chave("NF-e", ChaveNFeReferida));
    // The other unit's error text is checked before the refusal: had its insert failed, there
    // would have been no earlier key to refuse.
    const QString erro = outra.terminar();
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_FALSE(incluida);
    EXPECT_TRUE(mensagens->saw("ANA, Este registro já foi inserido!"));
    // Searches by key without company or movement, so a second row left by either station would be
    // counted.
    EXPECT_EQ(count(QString("select count(*) from nfeconhecimento where chvacesso='") + ChaveNFeReferida + "'"), 1);
}

TEST_F(ReferenciasNfceTest, RepetidasEEdicoes)
{
    ASSERT_TRUE(IncluirReferenciaNFCe("LOJA", "VN1", chave("NF-e", ChaveNFeReferida)));
    // The same key, even on another movement of the company, is refused.
    EXPECT_FALSE(IncluirReferenciaNFCe("LOJA", "VN2", chave("NF-e", ChaveNFeReferida)));
    EXPECT_EQ(mensagens->last().text, "ANA, Este registro já foi inserido!");
    EXPECT_TRUE(IncluirReferenciaNFCe("OUTRA", "VN2", chave("NF-e", ChaveNFeReferida))) << "another company";
    // The one row is OUTRA's; the attempt refused for LOJA just before left nothing behind.
    EXPECT_EQ(referencias("VN2"), 1);

    // Series are padded to three digits and numbers to nine. A slash is dropped, so "12/3" gives
    // 123, and empty text gives zeros, whereas a letter is refused below.
    struct Caso
    {
        const char *texto, *serie, *numero;
    } casos[] = {{"1", "001", "000000001"},
                 {"123", "123", "000000123"},
                 {"", "000", "000000000"},
                 {"12/3", "123", "000000123"}};
    for (const Caso& c : casos) {
        // The "?" turns an unexpected refusal into a plain mismatch instead of reading an empty
        // optional.
        EXPECT_EQ(SerieReferenciaNFCe(c.texto).value_or("?"), c.serie) << c.texto;
        EXPECT_EQ(NumeroReferenciaNFCe(c.texto).value_or("?"), c.numero) << c.texto;
    }
    // Earlier refusals have already left messages, so the new one is counted from here.
    const int antes = mensagens->count();
    EXPECT_FALSE(NumeroReferenciaNFCe("12a").has_value());
    EXPECT_EQ(mensagens->count(), antes + 1);
    EXPECT_EQ(mensagens->last().title, "ERRO");
    EXPECT_EQ(mensagens->last().text, "ANA, erro na formatação do campo, é permitido apenas números!");

    // A quote in a typed value is data, never part of the statement.
    ReferenciaNFCe r = chave("Nota Fiscal", "");
    r.NumeroNF = "000000777";
    r.Chave = "x'); delete from venda; --";
    ASSERT_TRUE(IncluirReferenciaNFCe("LOJA", "VN1", r));
    EXPECT_EQ(value("select chvacesso from nfeconhecimento where numeronf='000000777'"), r.Chave);
    EXPECT_EQ(count("select count(*) from venda"), 1);

    // "Excluir" removes only after "SIM".
    const int recno = value("select recno from nfeconhecimento where numeronf='000000777'").toInt();
    // No "SIM" has been scripted yet, so the row stays. The two left in VN1 are the NF-e key and
    // the quoted value.
    EXPECT_FALSE(ExcluirReferenciaNFCe("LOJA", "VN1", recno));
    EXPECT_EQ(referencias(), 2);
    mensagens->answer("SIM");
    EXPECT_TRUE(ExcluirReferenciaNFCe("LOJA", "VN1", recno));
    EXPECT_EQ(referencias(), 1);
}

TEST_F(ReferenciasNfceTest, CuponsDoPeriodoEOLimite)
{
    // Only VN10 and VN11 qualify, and VN10 falls on the first day of the period, which is
    // therefore included. The others each miss one condition: no coupon number, the day before,
    // type 2, another company.
    db->exec("insert into venda (empresa,numero,data,tipo,cupomfiscal) values "
             "('LOJA','VN10','2026-12-01',1,'000111'),('LOJA','VN11','2026-12-10',1,'000222'),"
             "('LOJA','VN12','2026-12-10',1,''),('LOJA','VN13','2026-11-30',1,'000333'),"
             "('LOJA','VN14','2026-12-10',2,'000444'),('OUTRA','VN15','2026-12-10',1,'000555')");
    {
        // The floating notice is shown while the period is read, and closed after.
        ScopedScriptedProgress progresso;
        EXPECT_EQ(IncluirCuponsPeriodoNFCe("LOJA", "VN1", "2C", QDate(2026, 12, 1), QDate(2026, 12, 15)), 2);
        ASSERT_EQ(progresso->reports.size(), 2u);
        EXPECT_EQ(progresso->reports[0].text, "Incluindo registros...");
        EXPECT_EQ(progresso->reports[1].kind, "alert");
        EXPECT_TRUE(progresso->reports[1].text.isEmpty());
    }
    EXPECT_EQ(
        count("select count(*) from nfeconhecimento where numero='VN1' and tipo='Cupom' and numecf='001' "
              "and modelo='2C' and numcoo in ('000111','000222')"),
        2);
    // A period without coupons gives 0; -1 is kept for a batch refused by the limit.
    EXPECT_EQ(IncluirCuponsPeriodoNFCe("LOJA", "VN1", "2C", QDate(2026, 1, 1), QDate(2026, 1, 31)), 0);

    // The schema takes 999 references in a note: a batch that would pass it adds nothing, and a note
    // holding more (written elsewhere) is not built.
    QStringList linhas;
    // 996 rows added to the two coupons already there make 998, one short of the limit.
    for (int i = 1; i <= 996; ++i)
        linhas << QString("('VN1','LOJA','Cupom','001','%1')").arg(i, 6, 10, QChar('0'));
    db->exec("insert into nfeconhecimento (numero,empresa,tipo,numecf,numcoo) values " + linhas.join(','));
    EXPECT_EQ(referencias(), 998);
    // The period holds two coupons and 998 + 2 = 1000, so the whole batch is refused, even the one
    // that would still fit.
    EXPECT_EQ(IncluirCuponsPeriodoNFCe("LOJA", "VN1", "2C", QDate(2026, 12, 1), QDate(2026, 12, 15)), -1);
    EXPECT_EQ(mensagens->last().text, "Quantidade máxima de ocorrências de NFref atingido.");
    EXPECT_EQ(referencias(), 998);
    ASSERT_TRUE(IncluirCupomNFCe("LOJA", "VN1", "2C", "001", "999999"));
    nfe::TNFe nota;
    EXPECT_TRUE(ReferenciarDocumentosNFCe("LOJA", "VN1", nota));
    EXPECT_EQ(nota.Ide.NFref.Count(), 999u);
    EXPECT_FALSE(IncluirCupomNFCe("LOJA", "VN1", "2C", "001", "999998"));
    // Written straight to the table to pass the limit check: this is the 1000th row, and the build
    // must refuse it.
    db->exec("insert into nfeconhecimento (numero,empresa,tipo) values ('VN1','LOJA','Cupom')");
    EXPECT_FALSE(ReferenciarDocumentosNFCe("LOJA", "VN1", nota));
}

TEST_F(ReferenciasNfceTest, Transportadora)
{
    db->exec("insert into transpor (nome,placa,endereco,municipio,uf,uf2,cnpj,inscricaoestadual) values "
             "('Rapido Baiano','abc1d23','Rua A, 1','Salvador','BA','SE','11.222.333/0001-81','123')");
    ASSERT_TRUE(EscolherTransportadoraNFCe("Rapido Baiano", LerTransporteNFCe()));
    TransporteNFCe t = LerTransporteNFCe();
    EXPECT_EQ(t.Nome, "Rapido Baiano");
    EXPECT_EQ(t.Placa, "ABC1D23");
    // The columns cross over: uf holds the state of the plate and uf2 that of the carrier.
    EXPECT_EQ(t.UfPlaca, "BA");
    EXPECT_EQ(t.Uf, "SE");
    EXPECT_EQ(t.Cnpj, "11.222.333/0001-81");
    EXPECT_EQ(t.Endereco, "Rua A, 1");
    EXPECT_EQ(t.Municipio, "Salvador");
    EXPECT_EQ(t.Inscricao, "123");
    EXPECT_FALSE(EscolherTransportadoraNFCe("Ninguem", LerTransporteNFCe()));

    FreteTransporteNFCe(0);
    db->exec("update dadosnfa0 set TransEspecie='Caixa',TransMarca='ACME',TransNumero='9'");
    // Clearing empties the carrier and the volume descriptions, takes the quantity from its
    // argument and keeps freight and weights.
    LimparTransportadoraNFCe("5");
    t = LerTransporteNFCe();
    for (const QString& vazio : {t.Nome, t.Placa, t.UfPlaca, t.Uf, t.Cnpj, t.Endereco, t.Municipio,
                                 t.Inscricao, t.Especie, t.Marca, t.Numero})
        EXPECT_EQ(vazio, "");
    EXPECT_EQ(t.Quantidade, "5");
    EXPECT_EQ(t.Frete, "0");
    EXPECT_EQ(t.PesoBruto, "10.5");
    EXPECT_EQ(t.PesoLiquido, "9.5");

    // The page written back as typed, quotes kept as data.
    t.Nome = "D'Avila Transportes";
    t.Especie = "Caixa";
    t.Quantidade = "7";
    t.Frete = "1";
    ASSERT_TRUE(GravarTransporteNFCe(t));
    const TransporteNFCe lida = LerTransporteNFCe();
    EXPECT_EQ(lida.Nome, "D'Avila Transportes");
    EXPECT_EQ(lida.Especie, "Caixa");
    EXPECT_EQ(lida.Quantidade, "7");
    EXPECT_EQ(lida.Frete, "1");

    // The quantity goes to the row as a number, on "Salvar" and on "Limpar": one left empty is
    // kept as 0, so the next note is built with no volumes instead of stopping on an empty field.
    const struct
    {
        const char* digitada;
        const char* guardada;
    } quantidades[] = {{"", "0"}, {"  ", "0"}, {"12", "12"}, {"3,5", "3.5"}};
    // Blanks count as empty, and a decimal comma is stored as a point: "3,5" is read back as
    // "3.5".
    for (const auto& q : quantidades) {
        SCOPED_TRACE(q.digitada);
        t.Quantidade = q.digitada;
        ASSERT_TRUE(GravarTransporteNFCe(t));
        EXPECT_EQ(LerTransporteNFCe().Quantidade, q.guardada);
        LimparTransportadoraNFCe(q.digitada);
        EXPECT_EQ(LerTransporteNFCe().Quantidade, q.guardada);
    }
    // lida was read before the loop, so this shows that the first write kept the gross weight from
    // SetUp.
    EXPECT_EQ(lida.PesoBruto, "10.5");
}

TEST_F(ReferenciasNfceTest, DuasEstacoesNoLimite)
{
    // 998 references. Workstation A adds the 999th in a unit still open while workstation B adds
    // another: B must wait for A and then be refused, never count the 998 A has not committed.
    QStringList linhas;
    for (int i = 1; i <= 998; ++i)
        linhas << QString("('VN1','LOJA','Cupom','001','%1')").arg(i, 6, 10, QChar('0'));
    db->exec("insert into nfeconhecimento (numero,empresa,tipo,numecf,numcoo) values " + linhas.join(','));
    // Each station needs its own connection, since locks belong to a transaction; the monitor
    // needs a third because B's is busy while it waits.
    const auto estacaoA = db->connect();
    const auto estacaoB = db->connect();
    const auto monitor = db->connect();
    // Bounds B's wait to 5 seconds, so a lock that is never released ends in an error and not in a
    // long hang.
    estacaoB->execute("set session innodb_lock_wait_timeout=5");
    // Read now, because B's connection cannot answer once its insert is blocked.
    const QString idB = estacaoB->query("select connection_id()").rows[0][0].value_or(QString());
    // Opened before A's insert so that the 999th row stays uncommitted until the watcher commits
    // it.
    auto unidade = std::make_unique<Transaction>(*estacaoA);
    const bool aIncluiu = IncluirCupomNFCe("LOJA", "VN1", "2C", "002", "A", estacaoA.get());
    // A's unit is held open until B waits on it (or, without the lock, has gone past it).
    std::atomic<bool> bTerminou = false;
    // B's call blocks the main thread, so the commit that frees it has to come from another one.
    std::thread vigia([&] {
        const auto bEsperando = [&] {
            return !monitor
                        ->query(
                            "select trx_state from information_schema.innodb_trx where trx_state='LOCK WAIT' "
                            "and trx_mysql_thread_id=" +
                            idB)
                        .rows.empty();
        };
        // The server refreshes that table only when it was not read for 0.1 s: read it less often.
        while (!bTerminou && !bEsperando())
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // Reached whether B was seen waiting or had already finished, so A's row is committed in
        // both cases.
        unidade->commit();
    });
    bool bIncluiu = false;
    // An exception leaving the test here would destroy a thread not yet joined, which ends the
    // whole program.
    try {
        bIncluiu = IncluirCupomNFCe("LOJA", "VN1", "2C", "002", "B", estacaoB.get());
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    // Set before the join: if B never waited on a lock, this flag is what lets the watcher leave
    // its loop.
    bTerminou = true;
    vigia.join();
    EXPECT_TRUE(aIncluiu);
    EXPECT_FALSE(bIncluiu);
    EXPECT_EQ(mensagens->last().text, "Quantidade máxima de ocorrências de NFref atingido.");
    // 998 rows plus A's make 999; B's would have been the 1000th.
    EXPECT_EQ(referencias(), 999);
}
