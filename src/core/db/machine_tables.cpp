/*
 * Names the work and settings tables that belong to one machine and drops those of a machine being
 * removed. A table's name is a fixed word followed by the machine code, so everything here depends
 * on CodigoMaquina being set first. MontarNomesTabelasTemporarias fills the session's map of
 * names, from which NomeTabelaMaquina then answers, and makes the machine's copy of the
 * grid-movement table when it is missing. ApagarTabelasTemporarias works from its own list of
 * words and from the code it is given, not from that map.
 */
#include "core/db/machine_tables.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"

#include <QHash>
#include <QRegularExpression>

// These three are references into the program's session, not copies: an assignment to one changes
// the session's field, and a change of the field shows here at once.
QString& NomeTabelaConfigGrl = SessaoDoPrograma.sessao.NomeTabelaConfigGrl;
QString& NomeTabelaCfgrlblob = SessaoDoPrograma.sessao.NomeTabelaCfgrlblob;
QString& NomeTabelaCfBalcao = SessaoDoPrograma.sessao.NomeTabelaCfBalcao;

namespace {

// Asks for the current session at each call, so the map is that of whichever session is current
// then.
QHash<QString, QString>& Nomes()
{
    return SessaoAtual().NomesTabelasMaquina;
}

// The tables a removed machine leaves behind, in the order they are dropped. The two chart
// tables named by MontarNomesTabelasTemporarias never hold data and are not dropped.
const QStringList& TabelasApagar()
{
    // A word added to PrefixosTabelasMaquina has to be added here as well, or its table stays
    // behind when the machine is removed.
    static const QStringList tabelas = {
        "tempmoviment",  "grademovimento", "impdup",         "ictarefa",          "configgrl",
        "cfgrlblob",     "ventp",          "dadosnf",        "itbalcao",          "itpet",
        "petservico",    "ajuste",         "ajustepreco",    "chavepostagem",     "cfbalcao",
        "troperalerta",  "tempempresav",   "tempanalitic",   "tempdre",           "marca",
        "temptree",      "tempvidro",      "temppagar",      "temptermpizza",     "temppizza",
        "tempsysfun",    "tempfimdia",     "tempsangria",    "tempgeral",         "tempgrafico",
        "temptexto",     "temprecpag",     "tempcodbarra",   "tempetiqueta",      "tempboleto",
        "tempsaldo",     "tempgrafextrat", "tempextrato",    "tempparcela",       "tempserial",
        "tempdiasemana", "tempdistr",      "tempvelocidade", "tempresumorevenda", "tempkit",
        "tempimptab",    "tempsangriaof",  "tempformapagar", "tempreceber",       "tempgiro",
        "temp61r",       "temp61",         "tempsintegra",   "tempfluxo",         "tempcustos",
        "temptotpri",    "tempmovitot",    "tempmaster",     "tempagenda",        "temptotmes",
        "tempradio",     "tempicexe",      "tempmkt",        "temptabsal",        "temptotanali",
        "tempdetalhe",   "tempvenda",      "tempvendadet",   "temptotalmkt",      "tempprod",
        "tempmatprima",
    };
    return tabelas;
}

} // namespace

// The code is used exactly as it stands: with "a0" the tables become "configgrla0" and
// "cfgrlbloba0". MontarNomesTabelasTemporarias lower-cases the code before it calls this.
void NomearTabelasConfiguracao()
{
    NomeTabelaConfigGrl = "configgrl" + CodigoMaquina;
    NomeTabelaCfgrlblob = "cfgrlblob" + CodigoMaquina;
}

const QStringList& PrefixosTabelasMaquina()
{
    // The words have to be in lower case, because NomeTabelaMaquina lower-cases the word it looks
    // up and would not find one stored with a capital.
    static const QStringList prefixos = {
        "tempmoviment",   "tempmovitot",   "grademovimento", "impdup",         "ictarefa",
        "configgrl",      "cfgrlblob",     "ventp",          "dadosnf",        "itbalcao",
        "itpet",          "petservico",    "ajuste",         "ajustepreco",    "cfbalcao",
        "troperalerta",   "tempempresav",  "tempdre",        "marca",          "tempanalitic",
        "tempsangria",    "tempgeral",     "temprecpag",     "tempvidro",      "temppagar",
        "temptermpizza",  "temppizza",     "tempsysfun",     "tempfimdia",     "tempgraficomes",
        "temptotgrafico", "tempgrafico",   "temptexto",      "tempcodbarra",   "tempetiqueta",
        "tempboleto",     "tempsaldo",     "tempgrafextrat", "tempextrato",    "tempparcela",
        "tempserial",     "tempdiasemana", "tempdistr",      "tempvelocidade", "tempresumorevenda",
        "tempkit",        "tempimptab",    "tempsangriaof",  "tempformapagar", "tempreceber",
        "temp61r",        "temp61",        "tempsintegra",   "tempfluxo",      "tempcustos",
        "temptotpri",     "tempmaster",    "tempagenda",     "temptotmes",     "tempradio",
        "tempicexe",      "tempmkt",       "temptabsal",     "temptotanali",   "tempdetalhe",
        "tempvenda",      "tempvendadet",  "temptotalmkt",   "tempprod",       "tempmatprima",
        "tempgiro",       "temptree",      "chavepostagem",
    };
    return prefixos;
}

// The word may come in any case, "TempMoviment" finds the same entry as "tempmoviment". The names
// in the map keep the code of their last filling until it is filled again.
QString NomeTabelaMaquina(const QString& prefixo)
{
    return Nomes().value(prefixo.toLower());
}

void MontarNomesTabelasTemporarias()
{
    // Lower-cased before any name is made, so that all the names below carry the same spelling of
    // the code. Calling this again after a change of code replaces each entry, since the words are
    // the keys.
    CodigoMaquina = CodigoMaquina.toLower();
    for (const QString& prefixo : PrefixosTabelasMaquina())
        Nomes().insert(prefixo, prefixo + CodigoMaquina);
    NomearTabelasConfiguracao();
    NomeTabelaCfBalcao = NomeTabelaMaquina("cfbalcao");

    const QString grade = NomeTabelaMaquina("grademovimento");
    Connection* rede = &QvDbGlobal().Rede;
    // Without a code the name would be the shared table itself. The probe answers false for a
    // missing table alone, so a connection that fails does not lead to an attempt to create.
    if (!CodigoMaquina.isEmpty() && !ExisteArquivoMySql(rede, "select recno from " + grade + " limit 0,1")) {
        // "limit 0,0" takes the columns of the shared table and none of its rows. A table made
        // from a select does not inherit the indexes, which is why they are created in the next
        // step.
        ExecutaSql("create table if not exists " + grade + " select * from grademovimento limit 0,0", rede,
                   true);
        CriarIndices("rede", grade, "id_venid_gra", "id_vendadet,id_grade", rede);
    }
}

void ApagarTabelasTemporarias(const QString& prefixo, const QString& codigo)
{
    // Without a code the names would be the shared tables themselves (configgrl, ventp ...);
    // a code is letters, digits and "_" only, as the machine screen makes them.
    static const QRegularExpression CodigoValido("^[A-Za-z0-9_]+$");
    // An empty code fails this pattern too, as it asks for at least one character.
    if (!CodigoValido.match(codigo).hasMatch())
        return;
    // The machine that runs the program keeps its own settings and work tables: they are in use.
    if (codigo.compare(CodigoMaquina, Qt::CaseInsensitive) == 0)
        return;
    Connection* rede = &QvDbGlobal().Rede;
    const QStringList tabelas = TabelasApagar();
    MostrarProgresso("Apagando tabelas temporárias..", {}, 0, 74, 0);
    int etapa = 0;
    for (const QString& tabela : tabelas) {
        MostrarProgresso("Apagando tabelas temporárias..", "Apagando " + tabela + codigo, 0, 74, ++etapa);
        // The copy of the grid-movement table is dropped only when the shared table can be found;
        // the other words go straight to the drop.
        if (tabela == "grademovimento" &&
            !ExisteArquivoMySql(rede, "select recno from grademovimento limit 0"))
            continue;
        // With prefix "database." and code "b2" the word "ventp" gives "database.ventpb2". "if
        // exists" lets the run pass over tables that the machine did not have.
        ExecutaSql("drop table if exists " + prefixo + tabela + codigo, rede);
    }
    MostrarProgresso("fechar", {}, 0, 0, 0);
}
