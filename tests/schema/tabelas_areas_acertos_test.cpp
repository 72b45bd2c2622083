// The data fixes and seeds of the edition and report areas: what older rows become, what the
// user changed and must keep, and what a new database starts with.
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "schema/generico_db.h"
#include "schema/structuring.h"
#include "schema/table_registry.h"
#include "schema/version_check.h"
#include "schema_fixture.h"

#include <iterator>

// Runs the schema routines against a test database and reads the outcome back as text folded
// together by SQL. The usual path is to let a routine build its table, plant rows as an older
// version or a user would have left them, run the routine again and compare. That second run is
// where the repairs show, so the order of routine, insert and routine matters. Tables that link to
// others need those others built and filled first. The expected texts depend on how MySQL treats
// nulls: concat turns null as a whole, while concat_ws and group_concat skip the null parts.
class AcertosAreasTest : public SchemaTest
{
protected:
    bool usaModelo() const override { return true; }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper. The
    // calling test runs on, so later failures may merely follow from a routine that failed here;
    // its name is in the message.
    void Criar(const char* rotina) { ASSERT_TRUE(CriarTabelaRegistrada(rotina, nullptr)) << rotina; }
    // Looks only in the schema of the test's own database, so a table of the same name elsewhere
    // on the server does not count. Column names there compare without regard to case, so a column
    // created as MaquinaOperacao is found as maquinaoperacao.
    bool TemColuna(const QString& tabela, const QString& coluna)
    {
        return count("select count(*) from information_schema.columns where table_schema='" + db->name() +
                     "' and table_name='" + tabela + "' and column_name='" + coluna + "'") > 0;
    }
};

TEST_F(AcertosAreasTest, NewDatabaseGetsItsSeedRowsOnceAndAnEmptiedLookupGetsThemAgain)
{
    // One routine, a query that folds its whole table into a single text, and that text. One
    // comparison can then cover row count, order and contents together.
    struct Caso
    {
        const char* rotina;
        const char* consulta;
        const char* esperado;
    };
    // Some expected texts are sums or joined counts. For piscredito, 18 rows with codes from 01 to
    // 18 join into 180118. For mesas, the numbers 1 to 100 add up to 5050. For periodonto, eleven
    // rows with eleven different symbols give 110+11=121. The ifnull around suframa makes a null
    // visible, as concat_ws would drop it, whereas an empty spedcontadornome still shows as
    // nothing between two bars. In dsktelbstatus count(tipofim) counts non-null values only, so 0
    // means that no row has one.
    const Caso casos[] = {
        {"CriaPisCredito", "select concat(count(*),min(codigo),max(codigo)) from piscredito", "180118"},
        {"CriaPisServico", "select group_concat(codigo order by recno) from pisservico",
         "1,1.01,1.02,1.03,1.04,3.03,4.04,4.12,4.19,40"},
        {"CriaPisRetencao", "select group_concat(codigo order by recno) from pisretencao",
         "01,02,03,04,05,99"},
        {"CriaPisAnp", "select count(*) from pisanp", "2"},
        {"CriaConfigSped",
         "select concat_ws('|',count(*),max(spedcontadornome),max(lb_creditoestimulo),max(lb_ext08),"
         "ifnull(max(suframa),'null')) from configsped",
         "1||Créd estímulo|Extra 8|null"},
        {"CriaAssunto", "select group_concat(assunto order by recno) from assunto",
         "ASSUNTOS INTERNOS,ATA DE REUNIÃO,MARCAÇÃO DE REUNIÃO"},
        {"CriaPriori", "select group_concat(prioridade order by recno) from priori",
         "URGENTE,IMEDIATO,NORMAL"},
        {"CriaTabOco", "select concat(count(*),'|',max(recno)) from taboco", "26|26"},
        {"CriaIcAtividade",
         "select group_concat(concat(nomeatividade,programada) order by recno) from icatividade",
         "Descartar OrçamentoS,Descartar ReservaS,Assuntos InternosN,Ata de ReuniãoN,Marcação de ReuniãoN,"
         "Agendamento de VisitaN"},
        {"CriaOutros", "select concat(descricao,'|',hex(left(simbolo,2))) from outros", "Outros|FFD8"},
        {"CriaMesas",
         "select concat_ws('|',count(*),min(mesa),max(mesa),sum(mesanumero),max(situacao),max(empresa),"
         "min(cobrarservicos),min(fumante)) from mesas",
         "100|001|100|5050|L||S|N"},
        {"CriaObsCoz",
         "select concat(count(*),'|',sum(descricao='BEM PASSADO'),'|',group_concat(codigo order by recno)) "
         "from obscoz",
         "22|3|1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,18,19,20,41,50,56"},
        {"CriaPeriapical", "select concat(count(*),'|',min(descricao)) from periapic",
         "5|Aumento  do espaço periamentário"},
        {"CriaPeriodonto", "select count(distinct simbolo)+count(*)*10 from periodonto", "121"},
        {"CriaAnomalia", "select count(*) from anomalia", "20"},
        {"CriaProcede",
         "select group_concat(concat_ws('|',descricao,valor,planosaude,indicerelacionado) order by recno) "
         "from "
         "procede",
         "IMPLANTE STANDARD|900.0000|PARTICULAR|PARTICULAR,IMPLANTE "
         "OSSEOTITE|1900.0000|PARTICULAR|PARTICULAR,"
         "COROA CERAMICA|990.0000|PARTICULAR|PARTICULAR"},
        {"CriaEspDente", "select group_concat(descricao) from espdente", "Cirurgião Dentista"},
        {"CriaDentista", "select count(*) from dentista", "1"},
        {"CriaPetHabitacao",
         "select group_concat(concat(descricao,id_habitacao=recno) order by recno) from pethabitacao",
         "Apartamento1,Casa1,Fazenda1"},
        {"CriaPetSituacao",
         "select concat(count(*),'|',max(recno=8 and descricao='Pendente Produto')) from petsituacao", "8|1"},
        {"CriaPetLaboratorio",
         "select group_concat(concat(descricao,id_laboratorio=recno) order by recno) from petlaboratorio",
         "Pfizer1,Virbac1,Basken1"},
        {"CriaSysTip", "select group_concat(concat(id_systip,descricao) order by recno) from systip",
         "1Crítico,2Importante,3Aviso,4Dica"},
        {"CriaSysMsg",
         "select concat_ws('|',count(*),sum(recno=id_erro and id_pais=1 and id_tipoerro=1),"
         "sum(descricaodetalhadaerro like concat('%',char(13,10 using utf8mb4),'%'))) from sysmsg",
         "16|16|6"},
        {"CriaTipoSoftware", "select group_concat(descricao order by recno) from tiposoftware",
         "Aerovo,Web Produção,Web Teste"},
        {"CriaDskTelbStatus",
         "select concat(group_concat(descricao order by recno),'|',count(tipofim)) from dsktelbstatus",
         "Ativo,Matriz,Filial,Cancelado,Cortesia,Testando,Faliu,Fim de teste|0"},
    };
    for (const Caso& c : casos) {
        // The checks below sit on the same lines for every case, so the routine's name is attached
        // to any failure to tell which case it was.
        SCOPED_TRACE(c.rotina);
        Criar(c.rotina);
        // The expected literals hold accented letters, so they are decoded explicitly as UTF-8
        // before the comparison.
        EXPECT_EQ(value(c.consulta), QString::fromUtf8(c.esperado));
        // A second run adds nothing; a lookup the user emptied gets its rows again.
        Criar(c.rotina);
        EXPECT_EQ(value(c.consulta), QString::fromUtf8(c.esperado));
    }
    db->exec("delete from piscredito");
    Criar("CriaPisCredito");
    EXPECT_EQ(value("select concat(count(*),min(codigo),max(codigo)) from piscredito"), "180118");
    // Seeding goes by whether the table has rows, not by which seed rows are missing. With the
    // user's single code 123 in place, the two seed rows stay out and the list is just 123.
    db->exec("delete from pisanp");
    db->exec("insert into pisanp (codigo) values ('123')");
    Criar("CriaPisAnp");
    EXPECT_EQ(value("select group_concat(codigo) from pisanp"), "123");
}

TEST_F(AcertosAreasTest, MachineLayoutsAndWorkRowsOfANewWorkstation)
{
    EstruturarTabelas({}, {}, "maq", {}, 24);
    EXPECT_EQ(
        value("select concat_ws('|',count(*),papelalt,papellargura,ftvleft,exttop,extwidth) from configdp"),
        "1|153.0000|213|361|373|560");
    // The layout row is stamped with the current day at midnight, so the expected text takes the
    // date from DataHoje and adds a zero time.
    EXPECT_EQ(
        value(
            "select concat_ws('|',count(*),papelalt,cli3left,end4top,val4width,atualizado) from configcarne"),
        "1|450.0000|202|228|133|" + DataHoje().toString("yyyy-MM-dd") + " 00:00:00");
    // The ifnull is needed because concat with a null natureza would make the whole text null and
    // hide the count.
    EXPECT_EQ(value("select concat(count(*),'|',ifnull(natureza,'null')) from dadosnfa0"), "1|null");
    EXPECT_EQ(count("select count(*) from impcarne"), 0);
    EXPECT_EQ(count("select count(*) from impdupa0"), 0);
    EXPECT_EQ(count("select count(*) from cfbalcaoa0"), 1);

    // A layout the user moved survives; the work rows are made anew; the checkout record keeps
    // its one row.
    db->exec("update configdp set ftvleft=400");
    // Planted so that the next run has something to clear; the table was already empty after the
    // first run, which alone would not show that old work rows go.
    db->exec("insert into impdupa0 (cliente) values ('x')");
    db->exec("update cfbalcaoa0 set cliente='Ana'");
    // The same arguments as before stand for the same workstation starting again, so this run
    // meets the tables of the first one.
    EstruturarTabelas({}, {}, "maq", {}, 24);
    EXPECT_EQ(value("select ftvleft from configdp"), "400");
    EXPECT_EQ(count("select count(*) from impdupa0"), 0);
    // Still one row and not two: a repeated start must not pile up rows here.
    EXPECT_EQ(count("select count(*) from dadosnfa0"), 1);
    EXPECT_EQ(value("select group_concat(cliente) from cfbalcaoa0"), "Ana");
}

TEST_F(AcertosAreasTest, CheckoutRecordOfAnOlderVersionGainsItsKeyAndKeepsOneRow)
{
    // Two older tables are set up: cfbalcao, which must be left alone, and cfbalcaoa0, which has
    // no recno and only two of its later columns.
    db->exec("create table cfbalcao (recno int auto_increment primary key, cliente varchar(60))");
    db->exec("create table cfbalcaoa0 (cliente varchar(60), vendedor varchar(40))");
    db->exec("insert into cfbalcaoa0 values ('Bia','Caio')");
    // The first call brings the old table up to date and the second meets it already complete,
    // where it must add neither a row nor a column.
    CriarConfiguracaoBalcao();
    CriarConfiguracaoBalcao();
    // Bia's row is the one that was there before, now numbered 1 by the new key. A fresh row in
    // its place would have lost the name.
    EXPECT_EQ(value("select concat_ws('|',count(*),max(cliente),max(recno)) from cfbalcaoa0"), "1|Bia|1");
    EXPECT_EQ(columns("cfbalcaoa0"), 59);
    // The older table of the shared database without a machine code stays.
    EXPECT_EQ(columns("cfbalcao"), 2);
}

TEST_F(AcertosAreasTest, ProductionRowsOfOlderVersionsAreConverted)
{
    Criar("CriaProducao");
    Criar("CriaMatPrima");
    Criar("CriaProdAtiv");
    // Type 2 becomes Z, type 0 becomes 3 and Z stays, so the numbered rows read 1Z, 23 and 3Z
    // afterwards.
    db->exec("insert into producao (numero,tipo) values ('1','2'),('2','0'),('3','Z'),('',null),(null,'3')");
    // The rules differ from producao: 2 becomes Z here too, but 0 stays 0, giving 20. A row with a
    // null number and type Z is kept, and the ifnull in the query below shows it as -Z; without it
    // concat would give null and the row would vanish from the list.
    db->exec("insert into matprima (numero,tipo) values ('1','2'),('2','0'),('',null),(null,'Z')");
    // An id of 0 counts as missing just like null. Both rows take their recno, 1 and 2, while the
    // third keeps its own 7 although its recno is 3.
    db->exec("insert into prodativ (id_prodativ,atividade) values (0,'Corte'),(null,'Solda'),(7,'Pintura')");
    Criar("CriaProducao");
    Criar("CriaMatPrima");
    Criar("CriaProdAtiv");
    EXPECT_EQ(value("select group_concat(concat(numero,tipo) order by recno) from producao"), "1Z,23,3Z");
    EXPECT_EQ(value("select group_concat(concat(ifnull(numero,'-'),tipo) order by recno) from matprima"),
              "1Z,20,-Z");
    EXPECT_EQ(value("select group_concat(id_prodativ order by recno) from prodativ"), "1,2,7");
}

TEST_F(AcertosAreasTest, ProcessStepsLoseTheirOldNameColumnsOnlyOnceEveryNameFoundItsRow)
{
    // The log table has to exist before the conversion, because the test later reads from it what
    // was recorded about the column held back.
    CriarTabelaLog();
    Criar("CriaOperador");
    Criar("CriaMaquina");
    Criar("CriaProdAtiv");
    db->exec("insert into operador (operador) values ('JOAO'),('MARIA')");
    db->exec("insert into maquina (maquina) values ('TORNO')");
    db->exec("insert into prodativ (atividade) values ('Corte')");
    // These routines run again after the inserts because ids are filled in for rows already
    // present, and the process steps are linked through those ids.
    Criar("CriaOperador");
    Criar("CriaMaquina");
    Criar("CriaProdAtiv");
    tabelasVazias({"produtos"});
    db->exec("insert into produtos (empresa,numero,codigo) values ('E','1','A')");
    db->exec("create table processo (recno int auto_increment primary key, empresa varchar(15), numero "
             "varchar(20), codigo varchar(11), operador varchar(40), maquina varchar(40), MaquinaOperacao "
             "varchar(40), atividade varchar(30))");
    // The machine is found through maquinaoperacao: both steps name TORNO there, while x and y in
    // maquina match no machine. The first step also matches the product by company, number and
    // code; the second matches none, and its null activity has nothing to look up.
    db->exec("insert into processo (empresa,numero,codigo,operador,maquina,maquinaoperacao,atividade) values "
             "('E','1','A','MARIA','x','TORNO','Corte'),('E','2','B','PEDRO','y','TORNO',null)");

    // PEDRO is nobody's name: his step would lose its operator with the column.
    Criar("CriaProcesso");
    // The unresolved operator holds back maquina as well as operador. The two columns whose names
    // all found their rows, or were null, are dropped in the same run.
    EXPECT_TRUE(TemColuna("processo", "operador"));
    EXPECT_TRUE(TemColuna("processo", "maquina"));
    EXPECT_FALSE(TemColuna("processo", "maquinaoperacao"));
    EXPECT_FALSE(TemColuna("processo", "atividade"));
    // The fields are operator, machine, activity and product. The first step reads 2|1|1|1, as
    // MARIA is the second operator; the second reads -|1|-|-, with only its machine linked.
    EXPECT_EQ(
        value("select group_concat(concat_ws('|',ifnull(id_operador,'-'),id_maquina,ifnull(id_prodativ,'-'),"
              "ifnull(id_produto,'-')) order by recno) from processo"),
        "2|1|1|1,-|1|-|-");
    EXPECT_TRUE(value("select group_concat(detalhe) from " + NomeTabelaLog).contains("operador"));

    // Once PEDRO is registered and has an id, a later run can finish the job: his step links to
    // operator 3 and both old columns go, even though x and y never matched a machine.
    db->exec("insert into operador (operador) values ('PEDRO')");
    Criar("CriaOperador");
    Criar("CriaProcesso");
    EXPECT_FALSE(TemColuna("processo", "operador"));
    EXPECT_FALSE(TemColuna("processo", "maquina"));
    EXPECT_EQ(value("select group_concat(id_operador order by recno) from processo"), "2,3");
    EXPECT_FALSE(messages->saw("ExecutaSql"));
}

TEST_F(AcertosAreasTest, RestaurantTableNumberFollowsItsText)
{
    Criar("CriaMesas");
    // Clears the hundred seeded tables so that only the planted ones appear. Since four rows are
    // in place before the next run, the seeds do not return.
    db->exec("delete from mesas");
    // A numeric text overrides the stored number: 012 gives 12 and 7 replaces the 9. A text that
    // is no number only fills a null, with 0 for BLC, and leaves the 5 of BAR alone.
    db->exec("insert into mesas (mesa,mesanumero) values ('012',null),('BLC',null),('BAR',5),('7',9)");
    Criar("CriaMesas");
    EXPECT_EQ(value("select group_concat(concat(mesa,'=',mesanumero) order by recno) from mesas"),
              "012=12,BLC=0,BAR=5,7=7");
}

// Each group of pet defaults is written, into its columns still empty, when its own first column is
// empty, whatever the first columns of the other groups hold.
TEST_F(AcertosAreasTest, EachGroupOfPetDefaultsGoesByItsOwnFirstColumn)
{
    Criar("CriaConfigPet");
    // Filled and empty leading columns are mixed on purpose. Pedido in textorequisicaodeexame
    // keeps the null textorelatoriomedico from being written, and Propria does the same for the
    // null hematocrit. The emptied textoatestadosaude and the null textoatestadocomparecimento let
    // their defaults in, yet Minha and Outra survive because only empty columns are written.
    db->exec("update configpet set perfilservico='Minha lista', textoatestadosaude='', "
             "textoresponsabilidadeinternacao=null, textoresponsabilidadecirurgia='Minha', "
             "textorequisicaodeexame='Pedido', textorelatoriomedico=null, textoatestadocomparecimento=null, "
             "textoeutanasia='Outra', HemoCaoReferitrocitos='Propria', HemoCaoRefhematocrito=null");
    Criar("CriaConfigPet");
    // The two coalesce calls mark columns that must remain null. Without them concat_ws would
    // leave those columns out and the remaining values would shift.
    EXPECT_EQ(
        value("select concat_ws('|',perfilservico,textoatestadosaude,textoresponsabilidadeinternacao,"
              "textoresponsabilidadecirurgia,textorequisicaodeexame,coalesce(textorelatoriomedico,'null'),"
              "textoatestadocomparecimento,textoeutanasia,HemoCaoReferitrocitos,"
              "coalesce(HemoCaoRefhematocrito,'null')) from configpet"),
        "Minha lista|Atesto para os devidos fins que examinei o referido animal abaixo:|"
        "Declaro como proprietário do animal abaixo citado que autorizo sua internação nesta clínica.|"
        "Minha|Pedido|null|"
        "Atesto para os devidos fins que compareceu na clínica o referido animal abaixo:|Outra|Propria|null");
}

TEST_F(AcertosAreasTest, PetSettingsKeepWhatTheUserWroteAndAnimalsAndVaccinesAreCompleted)
{
    Criar("CriaConfigPet");
    EXPECT_EQ(count("select count(*) from configpet"), 1);
    EXPECT_TRUE(
        value("select perfilservico from configpet").startsWith("Tosa pente\r\nTosa arredondada\r\n"));
    EXPECT_TRUE(value("select perfilservico from configpet").endsWith("Acessórios coleira"));
    // Blanks count in this comparison: the defaults carry leading or trailing spaces, and
    // hemogatorefhemacias is a single space, seen between the first two bars.
    EXPECT_EQ(value("select concat_ws('|',hemocaoreferitrocitos,hemogatorefhemacias,biocaorefsodio,"
                    "biogatorefbilirrubinaindireta,qtdevacinaanual) from configpet"),
              "Ref: 5,5 a 8,5 | | Ref: 141,1 a 152,3 mmol/L  met: Fotometria de Chama |"
              "Ref: 0 a 0,23 mg/dL  met: Sims-Horn |1");

    // An empty text counts as missing here just like a null, and so does an annual vaccine
    // quantity of 0, which becomes 1 again. The texts Minha and Outra are the user's and must
    // stay.
    db->exec("update configpet set textoatestadosaude=null, textoresponsabilidadecirurgia='Minha', "
             "textoresponsabilidadeinternacao='', textoeutanasia='Outra', qtdevacinaanual=0");
    Criar("CriaConfigPet");
    EXPECT_EQ(value("select concat_ws('|',textoatestadosaude,textoresponsabilidadecirurgia,"
                    "left(textoresponsabilidadeinternacao,7),textoeutanasia,qtdevacinaanual) from configpet"),
              "Atesto para os devidos fins que examinei o referido animal abaixo:|Minha|Declaro|Outra|1");
    EXPECT_EQ(count("select count(*) from configpet"), 1);

    Criar("CriaPetAnimal");
    Criar("CriaPetVacina");
    db->exec("insert into petanimal (nome,id_animal) values ('Rex',null),('',null),(null,3),('Tom',9)");
    db->exec("insert into petvacina (descricao,tipo) values ('V8',null),('V10','Filhote')");
    Criar("CriaPetAnimal");
    Criar("CriaPetVacina");
    // Each entry is the name, then 1 or 0 for whether the id equals the recno, then the id. Rex
    // had none and took his recno, giving Rex11; Tom keeps 9, which is not his recno, giving
    // Tom09.
    EXPECT_EQ(
        value("select group_concat(concat(nome,id_animal=recno,id_animal) order by recno) from petanimal"),
        "Rex11,Tom09");
    EXPECT_EQ(value("select group_concat(tipo order by recno) from petvacina"), "Adulto,Filhote");
}

// A nameless animal is a registration given up half-way, and goes; one whose id a consultation,
// a weighing or a result sheet holds keeps its history linked.
TEST_F(AcertosAreasTest, NamelessAnimalWithHistoryIsKept)
{
    Criar("CriaPetAnimal");
    // The tables that may refer to an animal are built before the cleaning run, since their rows
    // decide which nameless animals stay.
    Criar("CriaPetConsulta");
    Criar("CriaPetPeso");
    Criar("CriaPetSangue");
    db->exec(
        "insert into petanimal (nome,id_animal) values ('',4),(null,5),('',6),(null,7),('',0),('Rex',8)");
    db->exec("insert into petconsulta (id_animal) values (4)");
    // The row with id 0 is a trap: 0 is no real link, so the nameless animal with id 0 must go
    // although a weighing holds the same value.
    db->exec("insert into petpeso (id_animal) values (5),(0)");
    db->exec("insert into petsangue (id_animal) values (6)");
    Criar("CriaPetAnimal");
    // Animal 4 is held by a consultation, 5 by a weighing and 6 by a result sheet, while 8 has a
    // name. Animal 7 has neither name nor history and goes.
    EXPECT_EQ(value("select group_concat(id_animal order by recno) from petanimal"), "4,5,6,8");
}

TEST_F(AcertosAreasTest, PetBloodCountColumnsOfOlderTablesTakeTheirNumberType)
{
    // One column is text and the other an integer, so two different conversions to the decimal
    // type are covered. The values must survive them: 250 becomes 250.0000 and 12 becomes 12.0000.
    db->exec("create table pethemograma (recno int auto_increment primary key, plaquetas varchar(10), "
             "leucocitos int)");
    db->exec("insert into pethemograma (plaquetas,leucocitos) values ('250',12)");
    Criar("CriaPetHemograma");
    EXPECT_EQ(
        value("select group_concat(column_type order by column_name) from information_schema.columns where "
              "table_schema='" +
              db->name() + "' and table_name='pethemograma' and column_name in ('plaquetas','leucocitos')"),
        "double(16,4),double(16,4)");
    EXPECT_EQ(value("select concat(plaquetas,'|',leucocitos) from pethemograma"), "250.0000|12.0000");
}

TEST_F(AcertosAreasTest, UnionFeeLinesGetTheirDateFromMonthAndYear)
{
    Criar("CriaSindicatoMensalidade");
    struct Caso
    {
        const char* ano;
        const char* mes;
        const char* data; // null: already dated
        const char* esperado;
    };
    // A line gets the first day of its month, so 2015 and 3 give 2015-03-01. Months 0 and 13, a
    // year or month that is no number, and the year 2013 leave it undated, whereas 2014 is dated.
    // A date already present wins even when month and year say otherwise, as in the last case.
    const Caso casos[] = {
        {"2015", "3", nullptr, "2015-03-01"}, {"2014", "12", nullptr, "2014-12-01"},
        {"2013", "5", nullptr, "-"},          {"2016", "0", nullptr, "-"},
        {"2016", "13", nullptr, "-"},         {"x", "3", nullptr, "-"},
        {"2016", "ab", nullptr, "-"},         {"2015", "3", "2010-01-05", "2010-01-05"},
    };
    // A null data pointer is written as an unquoted SQL null; a real date gets its quotes here.
    for (const Caso& c : casos)
        db->exec(QString("insert into sindicatomensalidade (ano,mesprocesso,data) values ('%1','%2',%3)")
                     .arg(c.ano, c.mes, c.data ? QString("'%1'").arg(c.data) : QString("null")));
    Criar("CriaSindicatoMensalidade");
    // The lines were inserted in the order of the cases, so joining the expected values in that
    // order matches the query's order by recno. The ifnull there keeps a place for undated lines.
    QStringList esperado;
    for (const Caso& c : casos)
        esperado << c.esperado;
    EXPECT_EQ(value("select group_concat(ifnull(data,'-') order by recno) from sindicatomensalidade"),
              esperado.join(","));
    // No insert named qtde, yet every line must end up with 1, including those left undated.
    EXPECT_EQ(count("select count(*) from sindicatomensalidade where qtde=1"), int(std::size(casos)));
}

TEST_F(AcertosAreasTest, OrganizerKeepsItsProgrammedDiscardsAndCustomerContactsTheirKind)
{
    Criar("CriaIcAtividade");
    // Unlike the plain lookups, which are seeded only when empty, a missing programmed activity
    // comes back while other rows exist. Running the routine twice then shows that it is not added
    // a second time.
    db->exec("delete from icatividade where nomeatividade='Descartar Reserva'");
    Criar("CriaIcAtividade");
    Criar("CriaIcAtividade");
    EXPECT_EQ(count("select count(*) from icatividade where nomeatividade='Descartar Reserva'"), 1);
    EXPECT_EQ(count("select count(*) from icatividade"), 6);

    // The kinds must be there before the contacts are converted, since the contacts take their
    // id_ocorrencia from this table.
    Criar("CriaTabOco");
    Criar("CriaOcorreu");
    Criar("CriaOcorreuHst");
    tabelasVazias({"cliente"});
    db->exec("insert into cliente (id_cliente,fantasia) values (5,'PADARIA')");
    db->exec(
        "insert into ocorreu (cliente,ocorrencia) values ('PADARIA','JUDICIAL'),('PADARIA','INVENTADA')");
    db->exec("insert into ocorreuhst (cliente,ocorrencia,datahoraretornar) values "
             "('PADARIA','NEGOCIADO','2024-02-03 10:00:00'),('X','NADA',null)");
    Criar("CriaOcorreu");
    Criar("CriaOcorreuHst");
    // JUDICIAL is found as kind 15. INVENTADA is unknown and is registered after the 26 seeded
    // kinds, as 27. Both contacts find customer 5 by the name PADARIA.
    EXPECT_EQ(value("select group_concat(concat_ws('|',ocorrencia,id_ocorrencia,id_cliente) order by recno) "
                    "from ocorreu"),
              "JUDICIAL|15|5,INVENTADA|27|5")
        << "a contact of a kind missing from the table keeps its history, the kind registered";
    // The planned return time is carried into datahoraconcluido. For NADA, registered as 28, the
    // customer X does not exist and there is no time, so concat_ws skips both nulls and only two
    // fields remain.
    EXPECT_EQ(value("select group_concat(concat_ws('|',ocorrencia,id_ocorrencia,id_cliente,datahoraconcluido) "
                    "order by recno) from ocorreuhst"),
              "NEGOCIADO|17|5|2024-02-03 10:00:00,NADA|28");
    EXPECT_EQ(count("select count(*) from taboco"), 28);

    // A kind the user renamed, and one removed, keep their linked contacts as they are: the old
    // texts those still hold do not bring the kinds back nor move the contacts to them.
    db->exec("update taboco set ocorrencia='JURIDICO' where ocorrencia='JUDICIAL'");
    db->exec("delete from taboco where ocorrencia='NEGOCIADO'");
    // The contacts already hold an id, so their text is no longer looked up. The 28 kinds less the
    // one deleted leave 27.
    Criar("CriaOcorreu");
    Criar("CriaOcorreuHst");
    EXPECT_EQ(count("select count(*) from taboco where ocorrencia in ('JUDICIAL','NEGOCIADO')"), 0);
    EXPECT_EQ(count("select count(*) from taboco"), 27);
    EXPECT_EQ(
        value("select group_concat(concat_ws('|',ocorrencia,id_ocorrencia) order by recno) from ocorreu"),
        "JUDICIAL|15,INVENTADA|27");
    EXPECT_EQ(value("select group_concat(concat_ws('|',ocorrencia,id_ocorrencia) order by recno) from "
                    "ocorreuhst"),
              "NEGOCIADO|17,NADA|28");
}

TEST_F(AcertosAreasTest, SpedCaptionIsFilledOnlyWhileNull)
{
    Criar("CriaConfigSped");
    // Covers the three states a caption can be in: emptied, null and chosen. Only the null one
    // takes its default, unlike the pet texts, where an empty text is filled too.
    db->exec("update configsped set lb_suframa='', lb_cssl=null, lb_gru='Guia'");
    Criar("CriaConfigSped");
    EXPECT_EQ(value("select concat_ws('|',lb_suframa,lb_cssl,lb_gru,lb_transportelocal) from configsped"),
              "|CSSL|Guia|Transporte Local");
}

// Each caption of each settings row: a null one takes its own default, an emptied or chosen one
// stays, whatever the other captions of the row hold.
TEST_F(AcertosAreasTest, EverySpedCaptionTakesItsOwnDefaultOnlyWhereNull)
{
    // Shared by both checks below so that they read the captions in the same order. A caption left
    // null would be skipped by concat_ws and shorten the text, while an emptied one shows as two
    // bars together.
    const QString colunas = "concat_ws('|',lb_suframa,lb_cssl,lb_uea,lb_fmpes,lb_creditoestimulo,lb_fti,"
                            "lb_siscomex,lb_seguro,lb_li,lb_armazenagem,lb_tfc,lb_gru,lb_juroscartacredito,"
                            "lb_diferfreteinternacional,lb_fininp,lb_transportelocal,lb_desembaracoaduaneiro,"
                            "lb_ext01,lb_ext02,lb_ext03,lb_ext04,lb_ext05,lb_ext06,lb_ext07,lb_ext08)";
    Criar("CriaConfigSped");
    // Adds a second settings row beside the seeded one, so that the filling is checked on more
    // than a single row.
    db->exec("insert into configsped (lb_suframa) values (null)");
    // Clears every caption in both rows, so any default found later was written by the next run
    // and not when the rows were made.
    db->exec("update configsped set lb_suframa=null, lb_cssl=null, lb_uea=null, lb_fmpes=null, "
             "lb_creditoestimulo=null, lb_fti=null, lb_siscomex=null, lb_seguro=null, lb_li=null, "
             "lb_armazenagem=null, lb_tfc=null, lb_gru=null, lb_juroscartacredito=null, "
             "lb_diferfreteinternacional=null, lb_fininp=null, lb_transportelocal=null, "
             "lb_desembaracoaduaneiro=null, lb_ext01=null, lb_ext02=null, lb_ext03=null, lb_ext04=null, "
             "lb_ext05=null, lb_ext06=null, lb_ext07=null, lb_ext08=null");
    // The lowest recno is the seeded row. Only it receives the emptied and chosen captions, and
    // the other row must still get the full set of defaults.
    const QString primeira = value("select min(recno) from configsped");
    db->exec("update configsped set lb_cssl='', lb_fti='Fundo', lb_ext03='', lb_ext08='Oito' where recno=" +
             primeira);
    Criar("CriaConfigSped");
    EXPECT_EQ(value("select " + colunas + " from configsped where recno=" + primeira),
              "Suframa||UEA|FMPES|Créd estímulo|Fundo|Siscomex|Seguro|Li|Armazenagem|TFC|GRU|Jur carta créd|"
              "Dif frete inter|Fininp|Transporte Local|Desembaraço|Extra 1|Extra 2||Extra 4|Extra 5|Extra 6|"
              "Extra 7|Oito");
    EXPECT_EQ(
        value("select " + colunas + " from configsped where recno>" + primeira),
        "Suframa|CSSL|UEA|FMPES|Créd estímulo|FTI|Siscomex|Seguro|Li|Armazenagem|TFC|GRU|Jur carta créd|"
        "Dif frete inter|Fininp|Transporte Local|Desembaraço|Extra 1|Extra 2|Extra 3|Extra 4|Extra 5|"
        "Extra 6|Extra 7|Extra 8");
}

TEST_F(AcertosAreasTest, EmptyPrintLayoutSettingReceivesTheWholeCatalogue)
{
    // The settings table must exist with its row before the update, which would otherwise have
    // nothing to set to null.
    GenericoDbGlobal().CriaConfigGeral();
    db->exec("update configgeral set tipoimpressao=null");
    GarantirTiposImpressao();
    // The catalogue is stored as one text with a layout per line, so splitting at the line breaks
    // gives back its entries.
    const QStringList linhas = value("select tipoimpressao from configgeral").split("\r\n");
    EXPECT_EQ(linhas.size(), 227);
    EXPECT_EQ(linhas.first(), "[Cancelada] Nota Simples A4");
    EXPECT_TRUE(linhas.contains("[Venda] Nota Simples matricial"));
    // The list held in memory must match the stored one entry by entry and in the same order, not
    // just in size.
    EXPECT_EQ(EstadoVariaveis().GravaImpressao, linhas);
}
