/*
 * Keeps two stored option tables, one on the network connection and one local per machine, in step
 * with catalogues of text lines, and answers whether an option is on. Both synchronisations clear
 * a mark on all rows, set it again on rows whose name is in the catalogue, then delete what stayed
 * unmarked. A revision date stored in the rows decides whether that work runs. The status of a row
 * that already exists is left as stored, and the lookup at the end reads it from the network
 * table, or from a company's column when a company is given.
 */
#include "core/config_flags.h"

#include "core/conversoes.h"
#include "core/globais.h"
#include "core/query_routines.h"
#include "core/qv_db.h"
#include "core/statement_routines.h"

#include "platform/sql/dataset.h"

#include <QRegularExpression>

namespace {

// Both searches take the first occurrence in the whole line, so a delimiter must not appear
// earlier inside another part. With "<ABC>" the positions are 0 and 4, giving mid(1, 3) = "ABC". A
// missing or reversed pair gives an empty string.
QString Entre(const QString& linha, QChar abre, QChar fecha)
{
    const int inicio = int(linha.indexOf(abre));
    const int fim = int(linha.indexOf(fecha));
    if (inicio < 0 || fim < 0 || fim <= inicio)
        return {};
    return linha.mid(inicio + 1, fim - inicio - 1);
}

// The greatest value of a column plus one; 1 for an empty table.
qint64 ProximoValor(const QString& tabela, const QString& coluna, Connection* conexao)
{
    // Nothing is reserved: a top value of 41 gives 42 on every call until a row holding 42 is
    // posted.
    return TextoParaInteiro(PrimeiroCampoSql("select max(" + coluna + ") from " + tabela, conexao)) + 1;
}

void PreencherNiveis(Dataset& ds, const LinhaConfig& l)
{
    ds.fieldByName("principal").setAsString(l.principal);
    ds.fieldByName("secundario").setAsString(l.secundario);
    ds.fieldByName("terciario").setAsString(l.terciario);
    ds.fieldByName("quaternario").setAsString(l.quaternario);
}

// Name, status and mobile are not compared, only the four tree levels.
bool NiveisIguais(Dataset& ds, const LinhaConfig& l)
{
    return ds.fieldByName("principal").asString() == l.principal &&
           ds.fieldByName("secundario").asString() == l.secundario &&
           ds.fieldByName("terciario").asString() == l.terciario &&
           ds.fieldByName("quaternario").asString() == l.quaternario;
}

} // namespace

// A line such as [A]<B>(C)|D!{E}/T\&x gives levels A, B, C and D, name E, status T and mobile x.
// The first level is taken from position 1, so the opening bracket must be the first character.
LinhaConfig LerLinhaConfig(const QString& linha)
{
    LinhaConfig l;
    const int fechaPrincipal = int(linha.indexOf(']'));
    if (fechaPrincipal > 0)
        l.principal = linha.mid(1, fechaPrincipal - 1);
    l.secundario = Entre(linha, '<', '>');
    l.terciario = Entre(linha, '(', ')');
    l.quaternario = Entre(linha, '|', '!');
    l.nome = Entre(linha, '{', '}');
    l.status = Entre(linha, '/', '\\');
    const int ecomercial = int(linha.indexOf('&'));
    // Takes at most 50 characters after the ampersand, then trims them.
    if (ecomercial >= 0)
        l.mobile = linha.mid(ecomercial + 1, 50).trimmed();
    return l;
}

void SincronizarConfigBase(bool forcar)
{
    Connection* rede = &QvDbGlobal().Rede;
    const QString data = DataSql(DataRevisaoConfigBase);
    // Runs on every call, even when the date check below returns early.
    ExecutaSql("update cfblob set principal='Tarvel' where principal='Dezoviv'", rede);

    {
        Dataset antigos(rede);
        AbrirSql(antigos, rede, "select recno from cfblob where data<" + data + " or data is null");
        // An empty table has no old rows either, so it is filled only when forcar is true.
        if (antigos.isEmpty() && !forcar)
            return;
    }
    // Clearing every mark first is what lets the final delete find rows dropped from the
    // catalogue.
    ExecutaSql("update cfblob set testado=null,data=" + data, rede);

    for (const QString& linha : CatalogoConfigRede()) {
        if (TirarEspacos(linha).isEmpty())
            continue;
        const LinhaConfig l = LerLinhaConfig(linha);
        Dataset ds(rede);
        // The name is the row's identity: an option renamed in the catalogue gets a new row with
        // the catalogue status, and the old row is deleted.
        AbrirSql(ds, rede,
                 "select "
                 "recno,principal,mobile,nome,secundario,terciario,quaternario,data,testado,status,id_cfblob "
                 "from cfblob where nome=" +
                     ColocarAspas(l.nome));
        if (ds.isEmpty()) {
            const qint64 id = ProximoValor("cfblob", "id_cfblob", rede);
            ds.append();
            ds.fieldByName("testado").setAsString("S");
            // Carries the current revision, so the new row does not count as old on the next call.
            ds.fieldByName("data").setAsDate(QDate::fromString(DataRevisaoConfigBase, "dd/MM/yyyy"));
            ds.fieldByName("mobile").setAsString(l.mobile);
            PreencherNiveis(ds, l);
            ds.fieldByName("nome").setAsString(l.nome);
            ds.fieldByName("status").setAsString(l.status);
            ds.fieldByName("id_cfblob").setAsInteger(id);
        } else {
            // Status is deliberately not written here, otherwise each new revision would reset the
            // stored choice.
            ds.edit();
            ds.fieldByName("testado").setAsString("S");
            ds.fieldByName("mobile").setAsString(l.mobile);
            if (!NiveisIguais(ds, l))
                PreencherNiveis(ds, l);
        }
        ds.post();
    }
    ExecutaSql("delete from cfblob where testado is null", rede);
}

// Same mark and delete cycle on the local table named after the machine code, but with no way to
// force it past the date check.
void SincronizarConfigMaquina()
{
    Connection* local = &QvDbGlobal().Local;
    const QString tabela = "cfgrlblob" + CodigoMaquina;
    const QString data = DataSql(DataRevisaoConfigMaquina);
    ExecutaSqlLocal("update " + tabela + " set principal='Tarvel' where principal='Dezoviv'");

    {
        Dataset antigos(local);
        AbrirSql(antigos, local, "select recno from " + tabela + " where data<" + data + " or data is null");
        if (antigos.isEmpty())
            return;
    }
    ExecutaSqlLocal("update " + tabela + " set testado=null,data=" + data);

    for (const QString& linha : CatalogoConfigMaquina()) {
        if (TirarEspacos(linha).isEmpty())
            continue;
        const LinhaConfig l = LerLinhaConfig(linha);
        Dataset ds(local);
        AbrirSql(ds, local,
                 "select "
                 "recno,principal,nome,secundario,terciario,quaternario,data,testado,status,mobile,id_cfblob "
                 "from " +
                     tabela + " where nome=" + ColocarAspas(l.nome));
        if (ds.isEmpty()) {
            const qint64 id = ProximoValor(tabela, "id_cfblob", local);
            // Here recno is also numbered by hand, unlike in the network table.
            const qint64 recno = ProximoValor(tabela, "recno", local);
            ds.append();
            ds.fieldByName("testado").setAsString("S");
            ds.fieldByName("data").setAsDate(QDate::fromString(DataRevisaoConfigMaquina, "dd/MM/yyyy"));
            PreencherNiveis(ds, l);
            ds.fieldByName("nome").setAsString(l.nome);
            ds.fieldByName("status").setAsString(l.status);
            ds.fieldByName("mobile").setAsString(l.mobile);
            ds.fieldByName("id_cfblob").setAsInteger(id);
            ds.fieldByName("recno").setAsInteger(recno);
        } else {
            ds.edit();
            ds.fieldByName("testado").setAsString("S");
            // A machine option keeps its tag while its place in the tree is unchanged.
            if (!NiveisIguais(ds, l)) {
                PreencherNiveis(ds, l);
                ds.fieldByName("mobile").setAsString(l.mobile);
            }
        }
        ds.post();
    }
    // Must come after the whole loop, since rows not yet reached still have a null mark.
    ExecutaSqlLocal("delete from " + tabela + " where testado is null");
}

// With a company, nome is a column of empresa; without one, it is a value looked up in cfblob. A
// missing row gives false, and only an exact capital "T" counts as on.
bool ConfigAtiva(const QString& nome, const QString& empresa)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset ds(rede);
    if (!empresa.isEmpty()) {
        // The key names a column here: only a plain identifier may reach the statement.
        static const QRegularExpression identificador("^[A-Za-z0-9_]+$");
        if (!identificador.match(nome).hasMatch())
            return false;
        AbrirSql(ds, rede, "select " + nome + " from empresa where descricao=" + ColocarAspas(empresa));
        return !ds.isEmpty() && ds.field(0).asString() == "T";
    }
    AbrirSql(ds, rede, "select status from  cfblob where nome=" + ColocarAspas(nome));
    return !ds.isEmpty() && ds.fieldByName("status").asString() == "T";
}
