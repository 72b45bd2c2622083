/*
 * Identifies this computer by a hashed serial, claims a workstation code for that serial in the
 * shared register, and rebuilds the local tables that depend on the code. TomarCodigoMaquina works
 * on the connection it is given and changes nothing but the register. AplicarCodigoMaquina does
 * the rest through global state: it sets CodigoMaquina first, and the table naming, the settings
 * tables and the stamping of shared rows follow from it. The two do not call each other, so the
 * caller must look at the refusal text before applying a code.
 */
#include "admin/codigo_maquina.h"

#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "schema/generico_db.h"
#include "schema/structuring.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>

// The order of the list matters: the first file that opens and holds more than white space decides
// the serial, and later ones are not read.
QString SerialDesteMicro(const QStringList& arquivos)
{
    for (const QString& arquivo : arquivos) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Trimmed before hashing, so the same id with and without a final line break gives one
        // serial.
        const QByteArray id = f.readAll().trimmed();
        if (id.isEmpty())
            continue;
        return QString::fromLatin1(QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex().left(40));
    }
    return {};
}

namespace {

// The first row of a register query: its code and serial; nothing when none.
struct RegistroMaquina
{
    bool achado = false;
    QString maquina;
    QString serie;
};

// `coluna` goes into the SQL as written, so it must be a fixed column name from the code; only
// `valor` is quoted. A NULL code or serial comes back as empty text, with `achado` still true.
RegistroMaquina LerRegistroMaquina(Connection& rede, const QString& coluna, const QString& valor)
{
    const ResultSet r = rede.query("select recno,numeroserie,maquina from maquinarede where " + coluna + "=" +
                                   ColocarAspas(valor) + " limit 1");
    if (r.rows.empty())
        return {};
    // The query returns the serial before the code while the struct holds the code first, hence
    // index 2 ahead of index 1.
    return {true, r.rows[0][2].value_or(QString()), r.rows[0][1].value_or(QString())};
}

QString RecusaDeOutroSerial(const QString& codigo, const QString& serie)
{
    return ", essa máquina [" + codigo + "] já está sendo utilizada pelo serial [" + serie +
           "] impossível reutilizar !!!";
}

} // namespace

// Checks run from the code to the serial and then to the insert, each ending the call when it
// settles the answer. A new registration returns with `recusa` empty and `jaEra` false, which
// tells it from a code this computer already had.
EscolhaMaquina TomarCodigoMaquina(const QString& letra, const QString& numero, const QString& serial,
                                  const QString& empresa, const QString& operador, Connection& rede)
{
    EscolhaMaquina e;
    if (letra.trimmed().isEmpty()) {
        e.recusa = ", defina primeiro a letra da máquina !!!";
        return e;
    }
    if (numero.trimmed().isEmpty()) {
        e.recusa = ", defina primeiro o número da máquina !!!";
        return e;
    }
    // For example, " B " and " 7 " give "b7", the form used for the lookup, the insert and the
    // messages.
    e.codigo = letra.trimmed().toLower() + numero.trimmed();
    const RegistroMaquina doCodigo = LerRegistroMaquina(rede, "maquina", e.codigo);
    if (doCodigo.achado) {
        if (doCodigo.serie != serial)
            e.recusa = RecusaDeOutroSerial(e.codigo, doCodigo.serie);
        else
            e.jaEra = true;
        return e;
    }
    // Reached when the code is free. A computer holds one code at a time, so a serial registered
    // under another code is refused and told which one it has.
    const RegistroMaquina doSerial = LerRegistroMaquina(rede, "numeroserie", serial);
    if (doSerial.achado) {
        e.recusa = ", o serial desse micro já está utilizando a máquina [" + doSerial.maquina +
                   "] se quer trocar será necessário excluir primeiro para utilizar outra máquina !!!";
        return e;
    }
    try {
        rede.execute("insert into maquinarede (data, numeroserie, empresa, maquina, operador) VALUES (" +
                     DataSql(DataHoje().toString("dd/MM/yyyy")) + ", " + ColocarAspas(serial) + ", " +
                     ColocarAspas(empresa) + ", " + ColocarAspas(e.codigo) + ", " + ColocarAspas(operador) +
                     ")");
    } catch (const SqlError& erro) {
        // Another computer registered the code between the reading and the writing: the unique
        // index refused this one.
        if (erro.number() != 1062)
            throw;
        // Read again because `doCodigo` was fetched before the other computer's insert and holds
        // no serial to show.
        const RegistroMaquina vencedor = LerRegistroMaquina(rede, "maquina", e.codigo);
        e.recusa = RecusaDeOutroSerial(e.codigo, vencedor.serie);
    }
    return e;
}

// The user type is trimmed and compared without regard to case, so " Supervisor " passes. Both
// names go through the same conversion before they are compared.
bool PodeExcluirMaquina(const QString& tipoUsuario, const QString& usuario, const QString& operador)
{
    if (tipoUsuario.trimmed().toUpper() == "SUPERVISOR")
        return true;
    return MaiusculasSql(operador) == MaiusculasSql(usuario);
}

const QStringList& TabelasComMaquina()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. It holds 47 names, the total written by hand in the progress text of
    // AplicarCodigoMaquina; a change here must be made there too.
    static const QStringList tabelas = {"transito",     "hstconta",
                                        "movihst",      "oshst",
                                        "bens",         "bensdet",
                                        "dethst",       "produtos",
                                        "matphst",      "prochst",
                                        "email",        "concluid",
                                        "andamhs",      "atendcli",
                                        "producao",     "prodhst",
                                        "lembrete",     "lembreteHst",
                                        "posvenda",     "cozinha",
                                        "radiog",       "radioghst",
                                        "fotorad",      "fotoradhst",
                                        "radiogdt",     "radiogdthst",
                                        "prodthst",     "moviment",
                                        "movdet",       "sindicatoprocesso",
                                        "zefrareceita", "grademovimento",
                                        "vendadet",     "osdet",
                                        "os",           "recpag",
                                        "andamat",      "sindicatodocumento",
                                        "venda",        "danfe",
                                        "serie",        "seriecp",
                                        "serievn",      "ittrans",
                                        "matprima",     "processo",
                                        "osdethst"};
    return tabelas;
}

void AplicarCodigoMaquina(const QString& codigo, bool tomar)
{
    TQvDb& db = QvDbGlobal();
    // Set before the naming calls below: they take no argument, so the new code must already be in
    // the global.
    CodigoMaquina = codigo.toLower();
    if (tomar) {
        ExecutaSqlLocal("drop table if exists maq");
        GenericoDbGlobal().CriaMaq(&db.Local);
    }
    if (!tomar)
        MostrarAlerta("Definindo nome dos arquivos...", 0);
    NomearTabelasConfiguracao();
    if (!tomar)
        MostrarAlerta("Criando arquivos da máquina local [" + CodigoMaquina + "]", 20);
    // One column stands for the whole structure: when it is not found, the settings tables are
    // built before the update below writes to them.
    if (!ExisteFieldMySql(&db.Local, NomeTabelaConfigGrl, "enviarcaixapapel")) {
        MostrarAlerta("Criando estrutura da configuração...", 0);
        db.CriaConfigMaq();
    }
    // There is no where clause, so each row of this workstation's settings table receives the
    // code.
    ExecutaSqlLocal("update " + NomeTabelaConfigGrl + " set numerocaixa=" + ColocarAspas(CodigoMaquina));
    // A code whose settings table is there but whose blob settings are gone gets them back:
    // the table is altered first, and the blob table made on its own when that did not do it.
    if (!tomar && !ExisteFieldMySql(&db.Local, NomeTabelaCfgrlblob, "recno")) {
        db.CriaConfigMaq();
        if (!ExisteFieldMySql(&db.Local, NomeTabelaCfgrlblob, "recno"))
            db.CriaMaqCfGrlBlob();
    }
    if (tomar) {
        MostrarAlerta("Aguarde um instante - 01/49", 0);
        VerificarConfiguracaoMaquina();
    }
    // Without `tomar` the list is empty and the loop does not run, which keeps the shared rows as
    // they are.
    const QStringList& tabelas = tomar ? TabelasComMaquina() : QStringList();
    for (int i = 0; i < tabelas.size(); ++i) {
        MostrarAlerta("Não Interrompa - " + QString::number(i).rightJustified(2, '0') + "/47", 0);
        const QString tabela = tabelas[i].toLower();
        // A table that fails this probe is skipped. The update touches blank codes alone, so rows
        // of other workstations keep theirs, and a second run after an interruption finds just the
        // rows still unstamped.
        if (ExisteArquivoMySql(&db.Rede, "select recno from " + tabela + " limit 1"))
            ExecutaSql("update " + tabela + " set maquina=" + ColocarAspas(CodigoMaquina) +
                           " where maquina is null or maquina=''",
                       &db.Rede);
    }
    // The temporary names must follow the new code before the structuring calls below.
    MontarNomesTabelasTemporarias();
    EstruturarTabelas(NomeBancoDados(), "Básico", "maq", {}, 24);
    if (!tomar)
        MostrarAlerta("Criando arquivos temporários [" + CodigoMaquina + "]", 20);
    EstruturarTabelas(NomeBancoTemporario(), "Básico", "tmp", {}, 80);
    // The finishing run: the network flags refreshed when older than the program's list and
    // this machine's tax table made when missing.
    EstruturarTabelas({}, {}, {}, {}, 80);
    MostrarAlerta({}, 0);
}
