// Pet clinic tables: animals and their registry lookups, weights and occurrences, consultations
// and medicines, vaccines, exams with their result sheets, and the module's settings row.
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "schema/declaracao_tabela.h"
#include "schema/generico_db.h"
#include "schema/grupos_colunas.h"
#include "schema/recursos_padrao.h"
#include "schema/sementes.h"
#include "schema/table_registry.h"

#include <QHash>
#include <optional>
#include <utility>

namespace {

// The reference ranges printed with blood counts and blood chemistry, dogs then cats.
const std::pair<const char*, const char*> ReferenciasPet[] = {
    {"HemoCaoReferitrocitos", "Ref: 5,5 a 8,5 "},
    {"HemoCaoRefhematocrito", "Ref: 37 a 55 "},
    {"HemoCaoRefHemoglobina", "Ref: 12 a 18 "},
    {"HemoCaoRefVcm", "Ref: 60 a 67 "},
    {"HemoCaoRefHcm", "Ref: 19,0 a 23,0 "},
    {"HemoCaoRefChcm", "Ref: 32,0 a 36,0 "},
    {"HemoCaoRefproteinas", "Ref: 6,0 a 8,0 "},
    {"HemoCaoRefPlaquetas", "Ref: 175.000 a 500.000 "},
    {"HemoCaoRefLeucocitos", "Ref: 6.000 a 17.000 "},
    {"HemoCaoRefMetamielocitos", "Ref: raros "},
    {"HemoCaoRefBastonetes", "Ref: 0 a 30 "},
    {"HemoCaoRefsegmentados", "Ref: 3.000 a 11.500 "},
    {"HemoCaoRefLinfocitos", "Ref: 1.000 a 4.800 "},
    {"HemoCaoRefLinfocitosatipicos", "Ref: raros "},
    {"HemoCaoRefMonocitos", "Ref: 150 a 1.350 "},
    {"HemoCaoRefEosinofilos", "Ref: 100 a 1.250 "},
    {"HemoCaoRefBasofilos", "Ref: raros "},
    {"HemoCaoRefHemacias", ""},
    {"HemoGatoReferitrocitos", "Ref: 5,1 a 10,0 "},
    {"HemoGatoRefhematocrito", "Ref: 24 a 45 "},
    {"HemoGatoRefHemoglobina", "Ref: 8,0 a 18,0 "},
    {"HemoGatoRefVcm", "Ref: 39 a 55 "},
    {"HemoGatoRefHcm", "Ref: 13,0 a 17,0 "},
    {"HemoGatoRefChcm", "Ref: 30,0 a 36,0 "},
    {"HemoGatoRefproteinas", "Ref: 6,0 a 8,0 "},
    {"HemoGatoRefPlaquetas", "Ref: 175.000 a 500.000 "},
    {"HemoGatoRefLeucocitos", "Ref: 5.500 a 19.500 "},
    {"HemoGatoRefMetamielocitos", "Ref: raros "},
    {"HemoGatoRefBastonetes", "Ref: 0 a 30,0 "},
    {"HemoGatoRefsegmentados", "Ref: 2.500 a 12.500 "},
    {"HemoGatoRefLinfocitos", "Ref: 1.500 a 7.000 "},
    {"HemoGatoRefLinfocitosatipicos", "Ref: raros "},
    {"HemoGatoRefMonocitos", "Ref: 0 a 850 "},
    {"HemoGatoRefEosinofilos", "Ref: 0 a 1.500 "},
    {"HemoGatoRefBasofilos", "Ref: raros "},
    {"HemoGatoRefHemacias", " "},
    {"BioCaoRefcreatina", "Ref: 0,5 a 1,5 mg/dL  met: Cinética "},
    {"BioCaoRefureia", "Ref: 21,4 a 59,92 mg/dL  met: Cinética "},
    {"BioCaoReffosforo", "Ref: 0,84 a 2,00 mmol/L  met: UV "},
    {"BioCaoRefsodio", " Ref: 141,1 a 152,3 mmol/L  met: Fotometria de Chama "},
    {"BioCaoRefpotassio", "Ref: 4,37 a 5,65 mmol/L   met: Fotometria de Chama "},
    {"BioCaoRefglicose", "Ref: 70 a 110 mg/dL  met: Enzimático "},
    {"BioCaoRefcolesterol", "Ref: 135 a 270 md/dL  met: Enzimático "},
    {"BioCaoRefAlbumina", "Ref: 2,6 a 3,3 g/dL  met: Verde de Bromocresol "},
    {"BioCaoRefalt", "Ref: 4,8 a 24 Ul/L   met: Cinética "},
    {"BioCaoRefast", "Ref: 6,2 a 19,2 Ul/L  met: Cinética "},
    {"BioCaoReffosfatase", "Ref: 20 a 156 Ul/L  met: Cinética "},
    {"BioCaoRefbilirrubinatotal", "Ref: 0,10 a 0,30 mg/dL  met: Sims-Horn "},
    {"BioCaoRefbilirrubinadiret", "Ref: 0,06 a 0,12  met: Sims-Horn "},
    {"BioCaoRefbilirrubinaindireta", "Ref: 0,01 a 0,49 mg/dL  met: Sims-Horn "},
    {"BioGatoRefcreatina", "Ref: 0,8 a 1,8 mg/dL  met: Cinética "},
    {"BioGatoRefureia", "Ref: 42,8 a 64,2 mg/dL  met: Cinética "},
    {"BioGatoReffosforo", "Ref: 1,45 a 2,61 mmol/L  met: UV "},
    {"BioGatoRefsodio", "Ref: 147 a 156 mmol/L  met: Fotometria de Chama "},
    {"BioGatoRefpotassio", "Ref: 4,0 a 4,5 mmol/L   met: Fotometria de Chama "},
    {"BioGatoRefglicose", "Ref: 70 a 110 mg/dL  met: Enzimático "},
    {"BioGatoRefcolesterol", "Ref: 95 a 130 md/dL  met: Enzimático "},
    {"BioGatoRefAlbumina", "Ref: 2,1 a 3,3 g/dL  met: Verde de Bromocresol "},
    {"BioGatoRefalt", "Ref: 6 a 83 Ul/L   met: Cinética "},
    {"BioGatoRefast", "Ref: 6 a 83 Ul/L  met: Cinética "},
    {"BioGatoReffosfatase", "Ref: 25 a 93 Ul/L  met: Cinética "},
    {"BioGatoRefbilirrubinatotal", "Ref: 0,15 a 0,20 mg/dL  met: Sims-Horn "},
    {"BioGatoRefbilirrubinadiret", "Ref: 0 a 0,06  met: Sims-Horn "},
    {"BioGatoRefbilirrubinaindireta", "Ref: 0 a 0,23 mg/dL  met: Sims-Horn "},
};

// Asks information_schema for the column's full type text, size included, such as "double(16,4)",
// in whichever database the connection has selected. CriaPetHemograma compares that text to decide
// on an alter table. Both names go between quotes exactly as given, so pass plain identifiers.
QString TipoColuna(const QString& tabela, const QString& coluna)
{
    return PrimeiroCampoSql(
        "select column_type from information_schema.columns where table_schema=database() and "
        "table_name='" +
            tabela + "' and column_name='" + coluna + "'",
        &QvDbGlobal().Rede);
}

// Reads the column from configpet through Rede at the moment of the call, so it sees updates that
// earlier groups have already made. PopularPet falls back on it, column by column, when
// PetVaziosNumaLeitura gives no answer, and both must agree on what counts as empty.
bool PetVazio(const QString& coluna)
{
    return PrimeiroCampoSql("select " + coluna + " from configpet limit 1", &QvDbGlobal().Rede).isEmpty();
}

// A default written only where the column is still empty: a text the user changed is kept.
QString SeVazio(const QString& coluna, const QString& valor)
{
    // Builds an assignment, not a whole statement: for column c and text T it gives c=if(c is null
    // or c='',T quoted,c). When c already has text, the last branch assigns c to itself and the
    // row keeps its value. The decision is taken by the server, row by row, while the update runs.
    return coluna + "=if(" + coluna + " is null or " + coluna + "=''," + ColocarAspas(valor) + "," + coluna +
           ")";
}

// Joins one SeVazio assignment per pair into a single update of configpet. The list must hold at
// least one pair, because an empty one would leave "set" with nothing after it. Every column named
// has to exist: one unknown name makes the whole statement fail, and none of the group's texts is
// written.
void DefinirTextosPet(std::initializer_list<std::pair<const char*, const char*>> textos)
{
    QStringList atribuicoes;
    // The texts arrive as const char* and hold accented letters, so they are decoded explicitly as
    // UTF-8. The column names are plain ASCII and convert implicitly.
    for (const auto& [coluna, texto] : textos)
        atribuicoes << SeVazio(coluna, QString::fromUtf8(texto));
    // There is no where clause: the test inside each assignment does the choosing, so running this
    // again over filled columns changes nothing.
    ExecutaSql("update configpet set " + atribuicoes.join(","));
}

// What PetVazio answers of each column, read of the same first row in one statement; nothing where
// that reading fails (a column not there yet, say), and each column is then asked alone.
std::optional<QHash<QString, bool>> PetVaziosNumaLeitura(const QStringList& colunas)
{
    // This is the same connection PetVazio reads through, so the single reading and the one-by-one
    // fallback look at the same data.
    Connection& rede = QvDbGlobal().Rede;
    // Inside a unit of work a failed read would end the unit.
    if (rede.inTransaction())
        return std::nullopt;
    try {
        // Connecting inside the try means that an SqlError raised here also ends in "no answer"
        // rather than in an error for the caller.
        rede.connect();
        // The select list follows the order of colunas, and the loop below relies on it: the value
        // at position i of the row belongs to colunas.at(i).
        const ResultSet r = rede.query("select " + colunas.join(',') + " from configpet limit 1");
        // Four cases are recorded as empty: no row at all, a row shorter than the list, a null and
        // an empty text. With an empty table, for example, r.rows.empty() is true and each
        // requested column is marked true. The size checks come first in the condition because
        // front() and at() need an existing element.
        QHash<QString, bool> vazios;
        for (qsizetype i = 0; i < colunas.size(); ++i)
            vazios.insert(colunas.at(i), r.rows.empty() || size_t(i) >= r.rows.front().size() ||
                                             r.rows.front().at(size_t(i)).value_or(QString()).isEmpty());
        // The result has an entry for each requested column, false ones included, so a caller can
        // look any of them up.
        return vazios;
    } catch (const SqlError&) {
        // Only SqlError is turned into "no answer"; any other exception passes on to the caller.
        return std::nullopt;
    }
}

// The pet module's settings row and its defaults. Each group of defaults is written when its
// first column is still empty; within a group, only the columns still empty receive theirs.
void PopularPet()
{
    // The defaults below are written by updates, and an update changes nothing in a table without
    // rows. The row therefore has to be there before the first group is tested.
    if (TabelaVazia("configpet"))
        ExecutaSql("insert into configpet (caminhofotoexame) VALUES ('')");
    // Each group's update writes its own columns alone, so the first columns of the others read
    // before it still hold what the one reading found.
    const std::optional<QHash<QString, bool>> lidos =
        PetVaziosNumaLeitura({"perfilservico", "textoatestadosaude", "textorequisicaodeexame",
                              "textoatestadocomparecimento", "textoeutanasia", "HemoCaoReferitrocitos"});
    // When the single reading succeeded, the answer comes from it alone, and QHash::value returns
    // false for a column it does not hold. A new group must therefore add its tested column to the
    // list given to PetVaziosNumaLeitura; otherwise its defaults would be written only on the
    // fallback path.
    const auto vazio = [&lidos](const QString& coluna) {
        return lidos ? lidos->value(coluna) : PetVazio(coluna);
    };
    // The column tested is also the only one written, so the value is assigned directly instead of
    // through SeVazio.
    if (vazio("perfilservico"))
        ExecutaSql("update configpet set perfilservico=" + ColocarAspas(PetServicoPadrao()));
    // The health text decides for all three. If it is filled and textoresponsabilidadecirurgia has
    // been cleared, the group is skipped and the cleared text stays empty. If the health text
    // itself is cleared, the next run restores it, along with whichever of the other two are
    // empty.
    if (vazio("textoatestadosaude"))
        DefinirTextosPet({
            {"textoatestadosaude", "Atesto para os devidos fins que examinei o referido animal abaixo:"},
            {"textoresponsabilidadeinternacao",
             "Declaro como proprietário do animal abaixo citado que autorizo sua internação nesta clínica."},
            {"textoresponsabilidadecirurgia", "Declaro como proprietário do animal abaixo citado que "
                                              "autorizo a cirurgia a ser realizada no animal."},
        });
    // The test is on textorequisicaodeexame, the second pair of this list. An empty
    // textorelatoriomedico alone does not start the group; it gets its default only when
    // textorequisicaodeexame is empty as well.
    if (vazio("textorequisicaodeexame"))
        DefinirTextosPet({
            {"textorelatoriomedico", "Atesto para os devidos fins que examinei o referido animal abaixo."},
            {"textorequisicaodeexame",
             "Solicito exames do animal abaixo citado que autorizo a cirurgia a ser realizada no animal."},
        });
    // This text is tested apart from the other certificates, so a row that already has those but
    // lacks this one still receives it.
    if (vazio("textoatestadocomparecimento"))
        DefinirTextosPet(
            {{"textoatestadocomparecimento",
              "Atesto para os devidos fins que compareceu na clínica o referido animal abaixo:"}});
    // A group of one column: the outer test looks at the first row, and SeVazio checks each row
    // again inside the update.
    if (vazio("textoeutanasia"))
        DefinirTextosPet(
            {{"textoeutanasia",
              "Para fins ordem legal, declaro por minha livre iniciativa, autorizo a eutanásia do animal "
              "de minha propriedade abaixo especificado, nada havendo que possa reclamar em qualquer "
              "oportunidade."}});
    // HemoCaoReferitrocitos stands for the whole of ReferenciasPet, the cat and blood chemistry
    // ranges included. Clearing another range while this one is filled therefore leaves it cleared
    // on later runs.
    if (vazio("HemoCaoReferitrocitos")) {
        // All 64 ranges, 18 blood count and 14 chemistry ones for each species, go out in one
        // update. DefinirTextosPet is not used because it takes an initializer_list, and
        // ReferenciasPet is an array.
        QStringList atribuicoes;
        for (const auto& [coluna, valor] : ReferenciasPet)
            atribuicoes << SeVazio(coluna, QString::fromUtf8(valor));
        ExecutaSql("update configpet set " + atribuicoes.join(","));
    }
    // This one belongs to no group and runs every time. A null or 0 becomes 1, while a 2 set by
    // the user is kept. Zero therefore cannot be used as a lasting setting: the next run puts it
    // back to 1.
    ExecutaSql("update configpet set qtdevacinaanual=1 where qtdevacinaanual=0 or qtdevacinaanual is null");
}

// Declares and creates the settings table, then fills in its defaults. The column names must cover
// everything PopularPet touches, because its statements name the columns literally.
void CriaConfigPet(Connection* conexao)
{
    // CriaArquivoSql is not handed the columns; it works from what DeclararColunas has just
    // declared. The two calls must stay paired in this order, with no other table's declaration
    // between them, here and in each routine below. The reference columns take 80 characters; the
    // longest default, that of BioCaoRefsodio, has 53. A new entry in ReferenciasPet needs its
    // column here too, or the single update that writes the ranges fails as a whole.
    DeclararColunas({
        {"Recno", "int"},
        {"caminhofotoexame", "varchar", "200"},
        {"perfilservico", "longblob"},
        {"situacaopadrao", "varchar", "20"},
        {"situacaoconclusao", "varchar", "20"},
        {"textoresponsabilidadegeral", "longblob"},
        {"textoatestadosaude", "longblob"},
        {"textoresponsabilidadecirurgia", "longblob"},
        {"textoresponsabilidadeinternacao", "longblob"},
        {"textoatestadocomparecimento", "longblob"},
        {"textorequisicaodeexame", "longblob"},
        {"textorelatoriomedico", "longblob"},
        {"textoeutanasia", "longblob"},
        {"qtdevacinaanual", "int"},
        {"HemoCaoReferitrocitos", "varchar", "80"},
        {"HemoCaoRefhematocrito", "varchar", "80"},
        {"HemoCaoRefHemoglobina", "varchar", "80"},
        {"HemoCaoRefVcm", "varchar", "80"},
        {"HemoCaoRefHcm", "varchar", "80"},
        {"HemoCaoRefChcm", "varchar", "80"},
        {"HemoCaoRefproteinas", "varchar", "80"},
        {"HemoCaoRefPlaquetas", "varchar", "80"},
        {"HemoCaoRefLeucocitos", "varchar", "80"},
        {"HemoCaoRefMetamielocitos", "varchar", "80"},
        {"HemoCaoRefBastonetes", "varchar", "80"},
        {"HemoCaoRefsegmentados", "varchar", "80"},
        {"HemoCaoRefLinfocitos", "varchar", "80"},
        {"HemoCaoRefLinfocitosatipicos", "varchar", "80"},
        {"HemoCaoRefMonocitos", "varchar", "80"},
        {"HemoCaoRefEosinofilos", "varchar", "80"},
        {"HemoCaoRefBasofilos", "varchar", "80"},
        {"HemoCaoRefHemacias", "varchar", "80"},
        {"HemoGatoReferitrocitos", "varchar", "80"},
        {"HemoGatoRefhematocrito", "varchar", "80"},
        {"HemoGatoRefHemoglobina", "varchar", "80"},
        {"HemoGatoRefVcm", "varchar", "80"},
        {"HemoGatoRefHcm", "varchar", "80"},
        {"HemoGatoRefChcm", "varchar", "80"},
        {"HemoGatoRefproteinas", "varchar", "80"},
        {"HemoGatoRefPlaquetas", "varchar", "80"},
        {"HemoGatoRefLeucocitos", "varchar", "80"},
        {"HemoGatoRefMetamielocitos", "varchar", "80"},
        {"HemoGatoRefBastonetes", "varchar", "80"},
        {"HemoGatoRefsegmentados", "varchar", "80"},
        {"HemoGatoRefLinfocitos", "varchar", "80"},
        {"HemoGatoRefLinfocitosatipicos", "varchar", "80"},
        {"HemoGatoRefMonocitos", "varchar", "80"},
        {"HemoGatoRefEosinofilos", "varchar", "80"},
        {"HemoGatoRefBasofilos", "varchar", "80"},
        {"HemoGatoRefHemacias", "varchar", "80"},
        {"BioCaoRefcreatina", "varchar", "80"},
        {"BioCaoRefureia", "varchar", "80"},
        {"BioCaoReffosforo", "varchar", "80"},
        {"BioCaoRefsodio", "varchar", "80"},
        {"BioCaoRefpotassio", "varchar", "80"},
        {"BioCaoRefglicose", "varchar", "80"},
        {"BioCaoRefcolesterol", "varchar", "80"},
        {"BioCaoRefAlbumina", "varchar", "80"},
        {"BioCaoRefalt", "varchar", "80"},
        {"BioCaoRefast", "varchar", "80"},
        {"BioCaoReffosfatase", "varchar", "80"},
        {"BioCaoRefbilirrubinatotal", "varchar", "80"},
        {"BioCaoRefbilirrubinadiret", "varchar", "80"},
        {"BioCaoRefbilirrubinaindireta", "varchar", "80"},
        {"BioGatoRefcreatina", "varchar", "80"},
        {"BioGatoRefureia", "varchar", "80"},
        {"BioGatoReffosforo", "varchar", "80"},
        {"BioGatoRefsodio", "varchar", "80"},
        {"BioGatoRefpotassio", "varchar", "80"},
        {"BioGatoRefglicose", "varchar", "80"},
        {"BioGatoRefcolesterol", "varchar", "80"},
        {"BioGatoRefAlbumina", "varchar", "80"},
        {"BioGatoRefalt", "varchar", "80"},
        {"BioGatoRefast", "varchar", "80"},
        {"BioGatoReffosfatase", "varchar", "80"},
        {"BioGatoRefbilirrubinatotal", "varchar", "80"},
        {"BioGatoRefbilirrubinadiret", "varchar", "80"},
        {"BioGatoRefbilirrubinaindireta", "varchar", "80"},
    });
    CriaArquivoSql(TipoBancoRede, "configpet", conexao);
    // Comes last because it reads and updates the columns the line above puts in place.
    PopularPet();
}

// The records that name an animal by its id: its weights, occurrences, consultations, doses,
// exams and result sheets.
const char* const HistoricoAnimal[] = {"petpeso",      "petocorrencia", "petconsulta", "petdosevacina",
                                       "petexaanimal", "pethemograma",  "petsangue",   "peturina",
                                       "petfezes",     "petcoracao",    "petmontado"};

// Animals left without a name (a registration given up half-way) are removed, but one whose id a
// record of its history holds stays: deleting it would leave that history without its animal.
QString ApagarAnimaisSemNome()
{
    // Only builds the statement; CriaPetAnimal executes it. Each history table found adds one more
    // "and", so a nameless animal is deleted only if none of them holds its id. A row whose id is
    // null or 0 passes every one of these tests, since no history can point to it. Tables are
    // checked for existence first because on a new database CriaPetAnimal runs before the history
    // tables are created, and naming a missing table would make the delete fail.
    QString sql = "delete from petanimal where (nome='' or nome is null)";
    for (const char* tabela : HistoricoAnimal)
        if (ExisteTabela(QvDbGlobal().Rede, tabela))
            sql +=
                QString(" and (petanimal.id_animal is null or petanimal.id_animal=0 or not exists (select 1 "
                        "from ") +
                tabela + " h where h.id_animal=petanimal.id_animal))";
    // petreceitadet and petfotoexame are not among the conditions because they have no id_animal:
    // they hang from a consultation and from an animal's exam, whose own tables are checked. A new
    // table that stores id_animal must join HistoricoAnimal, or its records will not hold back the
    // delete.
    return sql;
}

// Creates the animals table, clears abandoned registrations, numbers the animals that have no id
// and makes sure of the indexes. The id_animal settled here is what the weights, consultations,
// doses, exams and result sheets refer to, so an id already given must not change.
void CriaPetAnimal(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_animal", "int"},
        {"id_Cliente", "int"},
        {"id_veterinario", "int"},
        {"codigo", "varchar", "10"},
        {"nome", "varchar", "60"},
        {"sexo", "varchar", "1"},
        {"raca", "varchar", "30"},
        {"id_habitacao", "int"},
        {"chip", "varchar", "30"},
        {"pelagem", "varchar", "30"},
        {"pedigree", "varchar", "30"},
        {"especie", "varchar", "30"},
        {"foto", "longblob"},
        {"nascimento", "date"},
        {"falecimento", "date"},
        {"servicoperfil", "longblob"},
        {"Atualizado", "datetime"},
        {"Inclusao", "datetime"},
        {"observacao", "longblob"},
        {"id_rep", "int"},
    });
    // A new table is made with its indexes; the calls below then find them there.
    AdicionarIndice("petanimal", "nome");
    // The arguments are the index name and then its columns. These six entries and the six
    // CriarIndices calls further down describe the same indexes, one set for a table being created
    // and the other for one already there, so change both together.
    AdicionarIndice("codigo", "codigo");
    AdicionarIndice("chip", "chip");
    AdicionarIndice("id_cliente", "id_cliente");
    // A two-column index: with the client first and the name second, one client's animals can be
    // found and read in name order without a separate sort.
    AdicionarIndice("clianimal", "id_cliente,nome");
    AdicionarIndice("id_animal", "id_animal");
    // Has to follow the AdicionarIndice calls, since the indexes noted there are made together
    // with the table.
    CriaArquivoSql(TipoBancoRede, "petanimal", conexao);
    // Runs before the numbering below. A nameless row without an id is dropped here; numbered
    // first, it would take its recno as id and then be compared with any history that holds that
    // same number.
    ExecutaSql(ApagarAnimaisSemNome());
    // A row with recno 12 and id 0 becomes animal 12. Rows that already have an id are left out by
    // the where clause, so the history pointing at them stays valid however often this runs.
    ExecutaSql("update petanimal set id_animal=recno where id_animal is null or id_animal=0");
    CriarIndices(TipoBancoRede, "petanimal", "petanimal", "nome");
    CriarIndices(TipoBancoRede, "petanimal", "codigo", "codigo");
    CriarIndices(TipoBancoRede, "petanimal", "chip", "chip");
    CriarIndices(TipoBancoRede, "petanimal", "id_cliente", "id_cliente");
    CriarIndices(TipoBancoRede, "petanimal", "clianimal", "id_cliente,nome");
    CriarIndices(TipoBancoRede, "petanimal", "id_animal", "id_animal");
}

// Lists species by description. petanimal keeps especie as text of the same 30 characters and has
// no id column for it, so a longer descricao here would not fit there. The same holds for raca and
// pelagem and the two tables that follow.
void CriaPetEspecie(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "30"},
        {"codigo", "varchar", "3"},
    });
    CriaArquivoSql(TipoBancoRede, "petespecie", conexao);
    CriarIndices(TipoBancoRede, "petespecie", "petespecie", "descricao");
}

// Same shape as the species table, with a picture per breed in fotoraca. The index is on
// descricao, the only text here wide enough for what petanimal.raca can hold.
void CriaPetRaca(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "30"},
        {"fotoraca", "longblob"},
        {"codigo", "varchar", "3"},
    });
    CriaArquivoSql(TipoBancoRede, "petraca", conexao);
    CriarIndices(TipoBancoRede, "petraca", "petraca", "descricao");
}

void CriaPetPelagem(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "30"},
        {"codigo", "varchar", "3"},
    });
    CriaArquivoSql(TipoBancoRede, "petpelagem", conexao);
    CriarIndices(TipoBancoRede, "petpelagem", "petpelagem", "descricao");
}

// Unlike species, breed and coat, housing is referred to by number: petanimal has id_habitacao.
// Each row therefore needs an id, which the last statement supplies.
void CriaPetHabitacao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_habitacao", "int"},
        {"descricao", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "pethabitacao", conexao);
    CriarIndices(TipoBancoRede, "pethabitacao", "id_habitacao", "id_habitacao");
    // Seeding happens only in an empty table. If the user deletes "Fazenda" it stays deleted, but
    // deleting all three rows brings all three back on the next run.
    if (TabelaVazia("pethabitacao"))
        InserirValores("pethabitacao", "descricao", {"Apartamento", "Casa", "Fazenda"});
    // Must come after the seeding, which supplies descricao alone: it gives the new rows their
    // recno as id. Rows with an id of their own are not renumbered.
    ExecutaSql("update pethabitacao set id_habitacao=recno where id_habitacao is null or id_habitacao=0");
}

// These situations have no id column, only Recno and descricao. The starting list goes in only
// while the table is empty, so a list the user has edited is not topped up.
void CriaPetSituacao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "petsituacao", conexao);
    if (TabelaVazia("petsituacao"))
        InserirValores("petsituacao", "descricao",
                       {"Em Atendimento", "Concluído", "Finalizado", "Pendente de Pagamento", "Hora Marcada",
                        "Aguardando Dono", "Leva e Traz", "Pendente Produto"});
    CriarIndices(TipoBancoRede, "petsituacao", "petsituacao", "descricao");
}

// One row per weighing, so an animal can have many; the index on id_animal serves reading them
// together. double(8,3) means eight digits with three after the point: 12.3456 is kept as 12.346,
// and the largest value is 99999.999.
void CriaPetPeso(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"operador", "varchar", "40"},
        {"id_animal", "int"},
        {"id_cliente", "int"},
        {"data", "date"},
        {"peso", "double", "8,3"},
        {"id_rep", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "petpeso", conexao);
    CriarIndices(TipoBancoRede, "petpeso", "petpeso", "id_animal");
}

// Has no client column, unlike petpeso and petconsulta: the owner of the animal is reached through
// petanimal.
void CriaPetOcorrencia(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_animal", "int"},
        {"codigo", "varchar", "10"},
        {"Operador", "varchar", "40"},
        {"data", "date"},
        {"Hora", "time"},
        {"ocorrencia", "longblob"},
        {"id_rep", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "petocorrencia", conexao);
    CriarIndices(TipoBancoRede, "petocorrencia", "petocorrencia", "id_animal");
}

// A consultation has no id_consulta of its own, so Recno is the only column here that identifies a
// single one. Prescription lines are kept apart in petreceitadet; only obsreceita, the free text,
// stays on this row.
void CriaPetConsulta(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"operador", "varchar", "40"},
        {"id_animal", "int"},
        {"id_cliente", "int"},
        {"id_veterinario", "int"},
        {"data", "date"},
        {"hora", "time"},
        {"anamenese", "longblob"},
        {"observacao", "longblob"},
        {"obsreceita", "longblob"},
        {"id_rep", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "petconsulta", conexao);
    CriarIndices(TipoBancoRede, "petconsulta", "petconsulta", "id_animal");
}

// Lines are read by id_consulta, hence the index. qtde is text, so it can hold an amount with its
// unit but cannot be summed as it stands. posologia is a blob, limited to 65,535 bytes, while the
// same column in petmedicamento is a longblob, so a very long text there would not fit here.
void CriaPetReceitaDet(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"operador", "varchar", "40"},
        {"id_consulta", "int"},
        {"id_estoque", "int"},
        {"id_medicamento", "int"},
        {"remedio", "varchar", "100"},
        {"qtde", "varchar", "20"},
        {"posologia", "blob"},
        {"uso", "varchar", "10"},
        {"ondecomprar", "varchar", "20"},
        {"id_rep", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "petreceitadet", conexao);
    CriarIndices(TipoBancoRede, "petreceitadet", "petreceitadet", "id_consulta");
}

// The medicine list, with separate indexes so that it can be searched by either name as well as by
// id. Both names are limited to 30 characters, against 100 for remedio in petreceitadet.
void CriaPetMedicamento(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_medicamento", "int"},
        {"id_estoque", "int"},
        {"NomeComercial", "varchar", "30"},
        {"NomeQuimico", "varchar", "30"},
        {"Apresentacao", "longblob"},
        {"indicacao", "longblob"},
        {"posologia", "longblob"},
        {"laboratorio", "varchar", "65"},
        {"observacao", "longblob"},
        {"dosagem", "longblob"},
        {"Atencao", "varchar", "30"},
        {"uso", "varchar", "10"},
    });
    CriaArquivoSql(TipoBancoRede, "petmedicamento", conexao);
    CriarIndices(TipoBancoRede, "petmedicamento", "petmedicamento", "id_medicamento");
    CriarIndices(TipoBancoRede, "petmedicamento", "NomeComercial", "NomeComercial");
    CriarIndices(TipoBancoRede, "petmedicamento", "NomeQuimico", "NomeQuimico");
    // Gives the row's recno to medicines without an id, so that id_medicamento can be used to
    // refer to them. Medicines that have one keep it.
    ExecutaSql(
        "update petmedicamento set id_medicamento=recno where id_medicamento is null or id_medicamento=0");
}

// The vaccine list, indexed by stock item. dose is an int here but varchar(5) in petdosevacina, so
// comparing the two needs a conversion.
void CriaPetVacina(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_estoque", "int"},
        {"Descricao", "varchar", "80"},
        {"dose", "int"},
        {"peridodias", "int"},
        {"aplicacao", "longblob"},
        {"tipo", "varchar", "10"},
        {"codigo", "varchar", "80"},
    });
    CriaArquivoSql(TipoBancoRede, "petvacina", conexao);
    // Rows with no type at all become "Adulto". Only null is tested, so a type already stored, a
    // blank one included, is left as it is.
    ExecutaSql("update petvacina set tipo='Adulto' where tipo is null");
    CriarIndices(TipoBancoRede, "petvacina", "petvacina", "id_estoque");
}

// One row per dose of an animal, with separate columns for the planned and the actual date. It is
// one of the tables in HistoricoAnimal, so a dose recorded for a nameless animal keeps that animal
// from being deleted.
void CriaPetDoseVacina(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"operador", "varchar", "40"},
        {"id_animal", "int"},
        {"id_cliente", "int"},
        {"id_vacina", "int"},
        {"dose", "varchar", "5"},
        {"dataprevista", "date"},
        {"dataefetivada", "date"},
        {"id_laboratorio", "int"},
        {"lote", "varchar", "20"},
        {"id_rep", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "petdosevacina", conexao);
    CriarIndices(TipoBancoRede, "petdosevacina", "petdosevacina", "id_animal");
}

void CriaPetLaboratorio(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_laboratorio", "int"},
        {"descricao", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "petlaboratorio", conexao);
    // Names are seeded only while the table is empty, so laboratories the user removes stay away
    // as long as at least one row remains.
    if (TabelaVazia("petlaboratorio"))
        InserirValores("petlaboratorio", "descricao", {"Pfizer", "Virbac", "Basken"});
    // Placed after the seeding, which gives only the description. It numbers the rows whose id is
    // null with their recno, and petdosevacina refers to a laboratory by that id_laboratorio.
    ExecutaSql("update petlaboratorio set id_laboratorio=recno where id_laboratorio is null");
    CriarIndices(TipoBancoRede, "petlaboratorio", "petlaboratorio", "id_laboratorio");
}

// The kinds of exam on offer, not tied to an animal; what was done for one animal goes into
// petexaanimal, which names the kind by id_exame.
void CriaPetExame(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "60"},
        {"aplicacao", "longblob"},
        {"mascara", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "petexame", conexao);
    CriarIndices(TipoBancoRede, "petexame", "petexame", "descricao");
}

// Joins an animal to a kind of exam and keeps the written opinion in parecer. Images of the exam
// are not held here but in petfotoexame, which points back through id_exaanimal.
void CriaPetExaAnimal(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"operador", "varchar", "40"},
        {"id_animal", "int"},
        {"id_cliente", "int"},
        {"id_exame", "int"},
        {"data", "date"},
        {"parecer", "longblob"},
        {"id_rep", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "petexaanimal", conexao);
    CriarIndices(TipoBancoRede, "petexaanimal", "petexaanimal", "id_animal");
}

// Belongs to an animal only by way of petexaanimal, hence the index on id_exaanimal. It stores the
// path of the file, not the image, and that path can have at most 100 characters.
void CriaPetFotoExame(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"operador", "varchar", "40"},
        {"id_exaanimal", "int"},
        {"caminho", "varchar", "100"},
        {"diagnostico", "longblob"},
        {"paginas", "int"},
        {"id_rep", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "petfotoexame", conexao);
    CriarIndices(TipoBancoRede, "petfotoexame", "petfotoexame", "id_exaanimal");
}

// id_animal is not spelled out here: it has to come from ColunasAtendimentoAnimal, since the index
// and the delete in ApagarAnimaisSemNome both use it. Each of the 18 numeric results has a range
// for dogs and one for cats in ReferenciasPet, so a new result with a printed range needs changes
// in both places and in configpet. The type check at the end compares with the lower-case text the
// server reports; after one conversion it matches and later runs skip the alter table.
void CriaPetHemograma(Connection* conexao)
{
    DeclararColunas({
        {ColunasAtendimentoAnimal},
        {"Terminou", "date"},
        {"hemacias", "double", "16,4"},
        {"hemoglobina", "double", "16,4"},
        {"hematocrito", "double", "16,4"},
        {"proteinas", "double", "16,4"},
        {"plaquetas", "double", "16,4"},
        {"leucocitos", "double", "16,4"},
        {"metamielocitos", "double", "16,4"},
        {"bastonetes", "double", "16,4"},
        {"segmentados", "double", "16,4"},
        {"eosinofilos", "double", "16,4"},
        {"basofilos", "double", "16,4"},
        {"linfocitos", "double", "16,4"},
        {"monocitos", "double", "16,4"},
        {"eritrocitos", "double", "16,4"},
        {"linfocitosatipicos", "double", "16,4"},
        {"VCM", "double", "16,4"},
        {"HCM", "double", "16,4"},
        {"CHCM", "double", "16,4"},
        {"observacao", "longblob"},
        {"id_rep", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "pethemograma", conexao);
    // CHANGE takes the old name and the new one, which is why the loop below writes each column
    // name twice: the name stays and only the type is altered.
    CriarIndices(TipoBancoRede, "pethemograma", "pethemograma", "id_animal");
    // Older databases held these two as other types; an up-to-date table is left alone.
    for (const char* coluna : {"plaquetas", "leucocitos"})
        if (TipoColuna("pethemograma", coluna) != "double(16,4)")
            ExecutaSql(QString("alter table pethemograma CHANGE ") + coluna + " " + coluna + " DOUBLE(16,4)");
}

// Blood chemistry results. Of the 17 numeric columns, proteinas, globulinas and fibrinogenio have
// no chemistry range in ReferenciasPet; the other 14 have one for each species. double(16,4)
// leaves twelve digits before the point and four after it.
void CriaPetSangue(Connection* conexao)
{
    DeclararColunas({
        {ColunasAtendimentoAnimal},
        {"Terminou", "date"},
        {"albumina", "double", "16,4"},
        {"proteinas", "double", "16,4"},
        {"globulinas", "double", "16,4"},
        {"fibrinogenio", "double", "16,4"},
        {"bilirrubinatotal", "double", "16,4"},
        {"bilirrubinadiret", "double", "16,4"},
        {"ast", "double", "16,4"},
        {"alt", "double", "16,4"},
        {"fosfatase", "double", "16,4"},
        {"ureia", "double", "16,4"},
        {"creatina", "double", "16,4"},
        {"glicose", "double", "16,4"},
        {"colesterol", "double", "16,4"},
        {"observacao", "longblob"},
        {"bilirrubinaindireta", "double", "16,4"},
        {"potassio", "double", "16,4"},
        {"sodio", "double", "16,4"},
        {"fosforo", "double", "16,4"},
        {"id_rep", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "petsangue", conexao);
    CriarIndices(TipoBancoRede, "petsangue", "petsangue", "id_animal");
}

// Mixes measured numbers with findings written as text. hemacias and leucocitos are varchar(30)
// here but numbers in pethemograma, so code shared by the two sheets cannot treat them alike.
// densidade is a whole number: 1025 is kept, while 1.025 would be rounded to 1.
void CriaPetUrina(Connection* conexao)
{
    DeclararColunas({
        {ColunasAtendimentoAnimal},        {"Terminou", "date"},
        {"volume", "double", "16,4"},      {"colheita", "varchar", "30"},
        {"aspecto", "varchar", "30"},      {"cor", "varchar", "30"},
        {"odor", "varchar", "30"},         {"densidade", "int"},
        {"ph", "double", "16,4"},          {"proteinas", "double", "16,4"},
        {"glicose", "double", "16,4"},     {"corposcetonicos", "varchar", "30"},
        {"bilirrubina", "varchar", "30"},  {"urobilinogenio", "varchar", "30"},
        {"sangueoculto", "varchar", "30"}, {"nitritos", "varchar", "30"},
        {"hemacias", "varchar", "30"},     {"leucocitos", "varchar", "30"},
        {"cilindros", "varchar", "30"},    {"celulasdescamat", "varchar", "30"},
        {"cristais", "varchar", "30"},     {"outros", "varchar", "30"},
        {"observacao", "longblob"},        {"id_rep", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "peturina", conexao);
    CriarIndices(TipoBancoRede, "peturina", "peturina", "id_animal");
}

// One text column per parasite, so a finding can be a word or a grade of up to 30 characters.
// Looking for another parasite means adding a column, not a row.
void CriaPetFezes(Connection* conexao)
{
    DeclararColunas({
        {ColunasAtendimentoAnimal},
        {"Terminou", "date"},
        {"ancylostoma", "varchar", "30"},
        {"dipillidium", "varchar", "30"},
        {"spirocerca", "varchar", "30"},
        {"toxocara", "varchar", "30"},
        {"trichuris", "varchar", "30"},
        {"giardia", "varchar", "30"},
        {"isospora", "varchar", "30"},
        {"observacao", "longblob"},
        {"id_rep", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "petfezes", conexao);
    CriarIndices(TipoBancoRede, "petfezes", "petfezes", "id_animal");
}

// Every reading is text, the frequency included, so comparing or sorting these columns follows
// character order: "90" comes after "120". sensibilidade, velocidade and frequencia take 10
// characters, the other readings 30.
void CriaPetCoracao(Connection* conexao)
{
    DeclararColunas({
        {ColunasAtendimentoAnimal},
        {"Terminou", "date"},
        {"sensibilidade", "varchar", "10"},
        {"velocidade", "varchar", "10"},
        {"frequencia", "varchar", "10"},
        {"eixo", "varchar", "30"},
        {"ritmo", "varchar", "30"},
        {"der_d2_onda_p", "varchar", "30"},
        {"der_d2_qrs", "varchar", "30"},
        {"der_d2_onda_r", "varchar", "30"},
        {"der_d2_espaco_pr", "varchar", "30"},
        {"der_cv6lu_onda_r", "varchar", "30"},
        {"der_cv6lu_onda_s", "varchar", "30"},
        {"der_cv6ll_onda_r", "varchar", "30"},
        {"der_cv6ll_onda_s", "varchar", "30"},
        {"der_cv5rl_onda_t", "varchar", "30"},
        {"der_v10_qrs", "varchar", "30"},
        {"observacao", "longblob"},
        {"id_rep", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "petcoracao", conexao);
    CriarIndices(TipoBancoRede, "petcoracao", "petcoracao", "id_animal");
}

// A free-form sheet: a title and one long text instead of a column per result. It has no Terminou,
// unlike the other five sheets built on ColunasAtendimentoAnimal, so a query over all the sheets
// cannot count on that column.
void CriaPetMontado(Connection* conexao)
{
    DeclararColunas({
        {ColunasAtendimentoAnimal},
        {"titulo", "varchar", "60"},
        {"observacao", "longblob"},
        {"id_rep", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "petmontado", conexao);
    CriarIndices(TipoBancoRede, "petmontado", "petmontado", "id_animal");
}

// A coded list of conditions that stands alone: it has no id_animal and no other table declared
// here has a column pointing to it. Lookup is by codigo, of up to six characters.
void CriaPetPatologia(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"codigo", "varchar", "6"},
        {"descricao", "varchar", "60"},
        {"observacao", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "petpatologia", conexao);
    CriarIndices(TipoBancoRede, "petpatologia", "petpatologia", "codigo");
}

} // namespace

// The way out for the routines above, which the unnamed namespace hides from other sources: a new
// table routine takes effect only once it is listed here. Each entry pairs a routine with its name
// as text, and the two must be kept the same by hand.
std::span<const RotinaTabela> RotinasTabelasPet()
{
    // The array has to be static because the function returns a span, which only points at the
    // entries; a plain local array would be gone when the caller read it. If the entries are run
    // in this order, petanimal comes before its history tables, a case ApagarAnimaisSemNome allows
    // for.
    static constexpr RotinaTabela rotinas[] = {
        {"CriaConfigPet", CriaConfigPet},
        {"CriaPetAnimal", CriaPetAnimal},
        {"CriaPetEspecie", CriaPetEspecie},
        {"CriaPetRaca", CriaPetRaca},
        {"CriaPetPelagem", CriaPetPelagem},
        {"CriaPetHabitacao", CriaPetHabitacao},
        {"CriaPetSituacao", CriaPetSituacao},
        {"CriaPetPeso", CriaPetPeso},
        {"CriaPetOcorrencia", CriaPetOcorrencia},
        {"CriaPetConsulta", CriaPetConsulta},
        {"CriaPetReceitaDet", CriaPetReceitaDet},
        {"CriaPetMedicamento", CriaPetMedicamento},
        {"CriaPetVacina", CriaPetVacina},
        {"CriaPetDoseVacina", CriaPetDoseVacina},
        {"CriaPetLaboratorio", CriaPetLaboratorio},
        {"CriaPetExame", CriaPetExame},
        {"CriaPetExaAnimal", CriaPetExaAnimal},
        {"CriaPetFotoExame", CriaPetFotoExame},
        {"CriaPetHemograma", CriaPetHemograma},
        {"CriaPetSangue", CriaPetSangue},
        {"CriaPetUrina", CriaPetUrina},
        {"CriaPetFezes", CriaPetFezes},
        {"CriaPetCoracao", CriaPetCoracao},
        {"CriaPetMontado", CriaPetMontado},
        {"CriaPetPatologia", CriaPetPatologia},
    };
    return rotinas;
}
