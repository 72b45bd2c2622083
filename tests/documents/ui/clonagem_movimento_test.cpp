#include "movimento_fixture.h"

#include "core/db/qv_db.h"
#include "documents/clonagem_movimento.h"
#include "platform/sql/fault_injection.h"

#include <gtest/gtest.h>

namespace {

class ClonagemMovimentoTest : public MovimentoTest
{
};

// A clone keeps the source's type, customer, seller, nature, plate and observation; the header
// takes the clone date, the items keep theirs; the total is the items' totals and IPI less the
// header discount; no stock moves. A failure part-way leaves nothing.
TEST_F(ClonagemMovimentoTest, CloneCopiesTheDocumentInOneUnit)
{
    db->exec("insert into os (empresa,numero,tipo,cliente,vendedor,natureza,placa,observacao,data,total,"
             "descontototal) values ('LOJA','OR-00000005/a0','3','FULANO','BIA','5102','ABC1234','obs',"
             "'2026-11-02',99,1)");
    db->exec("insert into osdet (empresa,numero,tipo,codigo,qtde,total,vlipi,data) values "
             "('LOJA','OR-00000005/a0','3','P1',2,10,0.5,'2026-11-01'),"
             "('LOJA','OR-00000005/a0','3','P2',1,7,0,'2026-11-01')");
    const double antes = saldo("P1");

    FaultInjection::add(
        {"update os set total", "Table 'os' is marked as crashed and should be repaired", 1194});
    EXPECT_THROW(ClonarMovimento(QvDbGlobal().Rede, "Orçamento", "LOJA", "OR-00000005/a0", "os", "osdet",
                                 QDate(2026, 12, 7), "ANA", "a0"),
                 SqlError);
    FaultInjection::clear();
    EXPECT_EQ(count("select count(*) from os"), 1);
    EXPECT_EQ(count("select count(*) from osdet"), 2);

    const ResultadoClonagem r = ClonarMovimento(QvDbGlobal().Rede, "Orçamento", "LOJA", "OR-00000005/a0",
                                                "os", "osdet", QDate(2026, 12, 7), "ANA", "a0");
    ASSERT_TRUE(r.clonado) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, "Orçamento (OR-00000005/a0) Clonado para (" + r.numeroNovo + ")");
    EXPECT_EQ(value("select concat_ws('|',tipo,cliente,vendedor,natureza,placa,observacao,data,cast(total as "
                    "double),operador) from os where numero='" +
                    r.numeroNovo + "'"),
              "3|FULANO|BIA|5102|ABC1234|obs|2026-12-07|16.5|ANA");
    EXPECT_EQ(value("select group_concat(concat(codigo,':',data) order by codigo) from osdet where numero='" +
                    r.numeroNovo + "'"),
              "P1:2026-11-01,P2:2026-11-01");
    EXPECT_EQ(saldo("P1"), antes);

    EXPECT_FALSE(
        ClonarMovimento(QvDbGlobal().Rede, "Orçamento", "LOJA", "OR-99", "os", "osdet", {}, "ANA", "a0")
            .clonado);
}

// A removed item goes with the clone as it stays with its document, but its amount is in no
// total: the clone's total is that of the items still on the document.
TEST_F(ClonagemMovimentoTest, RemovedItemIsCopiedButLeftOutOfTheTotal)
{
    db->exec("insert into os (empresa,numero,tipo,cliente,data,total,descontototal) values "
             "('LOJA','OR-00000007/a0','3','FULANO','2026-11-02',30.3,0.1)");
    db->exec("insert into osdet (empresa,numero,tipo,codigo,qtde,total,vlipi,data) values "
             "('LOJA','OR-00000007/a0','3','P1',1,10.1,0.2,'2026-11-01'),"
             "('LOJA','OR-00000007/a0','R','P2',1,5,0,'2026-11-01'),"
             "('LOJA','OR-00000007/a0','3','P3',2,20.1,0,'2026-11-01')");
    const ResultadoClonagem r = ClonarMovimento(QvDbGlobal().Rede, "Orçamento", "LOJA", "OR-00000007/a0",
                                                "os", "osdet", {}, "ANA", "a0");
    ASSERT_TRUE(r.clonado) << r.mensagem.toStdString();
    EXPECT_EQ(value("select cast(total as decimal(12,2)) from os where numero='" + r.numeroNovo + "'"),
              "30.30");
    EXPECT_EQ(value("select group_concat(concat(codigo,':',tipo) order by codigo) from osdet where numero='" +
                    r.numeroNovo + "'"),
              "P1:3,P2:R,P3:3");
}

// What the clone is charged and taxed by goes with it: the header's surcharge (in its total as
// the discount is), and each item's base reductions, the user's own base, its NCM and CFOP, in
// a quote and in a supplier order alike.
TEST_F(ClonagemMovimentoTest, CloneKeepsTheSurchargeAndWhatTheItemsAreTaxedBy)
{
    const struct
    {
        const char *tipoNome, *cabecalho, *itens, *tipo, *numero;
    } casos[] = {{"Orçamento", "os", "osdet", "3", "OR-00000011/a0"},
                 {"Pedido para Fornecedor", "venda", "vendadet", "9", "PF-00000012/a0"}};
    for (const auto& c : casos) {
        db->exec(QString("insert into ") + c.cabecalho +
                 " (empresa,numero,tipo,cliente,data,total,descontototal,acrescimototal) values ('LOJA','" +
                 c.numero + "','" + c.tipo + "','FULANO','2026-11-02',21.5,1,2.5)");
        db->exec(QString("insert into ") + c.itens +
                 " (empresa,numero,tipo,codigo,qtde,total,vlipi,data,reducaobase,reducaoicmssubstituicao,"
                 "useraltbasereg,classificacaofiscal,natureza) values ('LOJA','" +
                 c.numero + "','" + c.tipo + "','P1',2,20,0,'2026-11-01',33.33,10,'S','30049099','5405')");
        const ResultadoClonagem r = ClonarMovimento(QvDbGlobal().Rede, c.tipoNome, "LOJA", c.numero,
                                                    c.cabecalho, c.itens, {}, "ANA", "a0");
        ASSERT_TRUE(r.clonado) << r.mensagem.toStdString();
        EXPECT_EQ(value(QString("select concat_ws('|',cast(acrescimototal as double),cast(descontototal as "
                                "double),cast(total as double)) from ") +
                        c.cabecalho + " where numero='" + r.numeroNovo + "'"),
                  "2.5|1|21.5")
            << c.tipoNome;
        EXPECT_EQ(
            value(QString("select concat_ws('|',cast(reducaobase as double),cast(reducaoicmssubstituicao "
                          "as double),useraltbasereg,classificacaofiscal,natureza) from ") +
                  c.itens + " where numero='" + r.numeroNovo + "'"),
            "33.33|10|S|30049099|5405")
            << c.tipoNome;
    }
}

// A repeat run is one unit: the server failing the last day's total leaves no clone of any
// day; then every day gets its clone, the header dated that day.
TEST_F(ClonagemMovimentoTest, SeriesIsWrittenWholeOrNotAtAll)
{
    db->exec("insert into os (empresa,numero,tipo,cliente,data,total) values "
             "('LOJA','OS-00000050/a0','0','FULANO','2026-11-02',10)");
    db->exec("insert into osdet (empresa,numero,tipo,codigo,qtde,total,data) values "
             "('LOJA','OS-00000050/a0','0','P1',2,10,'2026-11-01')");
    const std::vector<QDate> dias = {QDate(2026, 12, 7), QDate(2026, 12, 14), QDate(2026, 12, 21)};
    FaultInjection::add(
        {"numero='OS-00000003/a0'", "Table 'os' is marked as crashed and should be repaired", 1194});
    EXPECT_THROW(ClonarSerie(QvDbGlobal().Rede, "LOJA", "OS-00000050/a0", dias, "ANA", "a0"), SqlError);
    FaultInjection::clear();
    EXPECT_EQ(count("select count(*) from os"), 1);
    EXPECT_EQ(count("select count(*) from osdet"), 1);

    const ResultadoClonagem r = ClonarSerie(QvDbGlobal().Rede, "LOJA", "OS-00000050/a0", dias, "ANA", "a0");
    ASSERT_TRUE(r.clonado) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, "ANA, clonagem concluída com sucesso !!!");
    EXPECT_EQ(value("select group_concat(data order by data) from os where numero<>'OS-00000050/a0'"),
              "2026-12-07,2026-12-14,2026-12-21");
    EXPECT_EQ(count("select count(*) from osdet"), 4);
    EXPECT_FALSE(ClonarSerie(QvDbGlobal().Rede, "LOJA", "OS-99", dias, "ANA", "a0").clonado);
    EXPECT_EQ(count("select count(*) from os"), 4);
}

// The days of a repeat run, and the refusals that write nothing.
TEST(DiasClonagem, RhythmsAndRefusals)
{
    const QDate ini(2026, 1, 1), fim(2026, 3, 31); // 2026-01-05 is a Monday
    struct Caso
    {
        QDate inicio, fim;
        std::vector<int> dias;
        RitmoClonagem ritmo;
        QStringList esperados;
        const char* recusa;
    } casos[] = {
        {ini,
         QDate(2026, 1, 31),
         {1},
         RitmoClonagem::Semanal,
         {"2026-01-05", "2026-01-12", "2026-01-19", "2026-01-26"},
         ""},
        {ini,
         QDate(2026, 2, 28),
         {1},
         RitmoClonagem::Quinzenal,
         {"2026-01-05", "2026-01-19", "2026-02-02", "2026-02-16"},
         ""},
        {ini, fim, {1}, RitmoClonagem::Mensal, {"2026-01-05", "2026-02-02", "2026-03-02"}, ""},
        {ini, fim, {1}, RitmoClonagem::Nenhum, {}, ""},
        {fim, ini, {1}, RitmoClonagem::Semanal, {}, ""},
        {ini, fim, {}, RitmoClonagem::Semanal, {}, "ANA, defina o dia da semana para geração dos clones !!!"},
        {{}, fim, {1}, RitmoClonagem::Semanal, {}, "ANA, defina a data início para geração dos clones !!!"},
    };
    for (const auto& c : casos) {
        QString recusa;
        QStringList dias;
        for (const QDate& d : DiasClonagem(c.inicio, c.fim, c.dias, c.ritmo, "ANA", recusa))
            dias << d.toString(Qt::ISODate);
        EXPECT_EQ(dias, c.esperados) << c.inicio.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
    }
}

} // namespace
