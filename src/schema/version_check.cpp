/*
 * Compares the version stored on this machine with the program's and brings the tables up to date
 * when it is behind. VerificarVersao chooses the kind of run, IndexarArquivos carries it out and
 * records the version, and EstruturarArquivos probes the shared database and runs the creation
 * routine of a table that fails its probe. VerificarVersao must come first, as it sets
 * ModuloAuxiliar, which IndexarArquivos reads to leave out steps. Two records steer later runs:
 * the stored version together with the marker file, and the date stamp in configdolmex that
 * belongs to EstruturarArquivos alone.
 */
#include "schema/version_check.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/customer_helpers.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "schema/data_fixes.h"
#include "schema/generico_db.h"
#include "schema/structuring.h"
#include "schema/table_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

int& VersaoNumerica = SessaoDoPrograma.sessao.VersaoNumerica;

// Brings the part after the dash to three digits, so that versions turn into comparable numbers:
// "2.5" becomes "2.5-000" and "2.5-7" becomes "2.5-007". Only the three characters after the dash
// are read, and text there that is not a number counts as 0. An empty version stays empty.
QString NormalizarVersao(const QString& versao)
{
    if (versao.isEmpty())
        return {};
    const qsizetype traco = versao.indexOf('-');
    if (traco < 0)
        return versao + "-000";
    const int revisao = versao.mid(traco + 1, 3).toInt();
    return versao.left(traco + 1) + ZerosEsquerda(revisao, 3);
}

// Joins the digits of the normalized text into one number: "2.5-7" gives "2.5-007" and then 25007.
// An empty version gives 0, which VerificarVersao takes as never structured. The order holds
// between versions with the same count of digits before the dash, since the dots are dropped.
int NumeroVersao(const QString& versao)
{
    QString digitos;
    for (const QChar c : NormalizarVersao(versao))
        if (c.isDigit())
            digitos += c;
    // Texts with more digits than a 32-bit number holds are outside the versions we write.
    return digitos.toInt();
}

// Optional hook that shows the run on screen. It receives the options and the function that does
// the work, and nothing is indexed unless it calls that function. VerificarVersao leaves etapa
// empty, so a hook that wants the step names passes on a copy of the options with its own etapa.
std::function<void(const OpcoesIndexacao&, const std::function<void(const OpcoesIndexacao&)>&)>
    IndexacaoNaTela;

QString ArquivoMarcaEstrutura()
{
    return CaminhoSistema("telb/rerazaz5.txt");
}

namespace {

const char* const ModulosAuxiliares = "sped,sintegra,spedpiscofins,relato,grafico,dolmex";

// VerificarVersao tests only whether this file exists, not the version in it. When it can't be
// opened nothing is reported, and a later start finds no marker.
void GravarArquivoMarca(const QString& versao)
{
    const QString arquivo = ArquivoMarcaEstrutura();
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        f.write((versao + "\n").toUtf8());
}

// There is no where clause, so each row of the table gets the version. Table and column go into
// the statement as given and must be plain identifiers; only the version is quoted.
void GravarVersaoLocal(const QString& tabela, const QString& coluna, const QString& versao)
{
    ExecutaSqlLocal("update " + tabela + " set " + coluna + "=" + ColocarAspas(versao));
}

void GravarVersaoRede(const QString& coluna, const QString& versao)
{
    ExecutaSql("update configversao set " + coluna + "=" + ColocarAspas(versao), &QvDbGlobal().Rede, true,
               true);
}

// Tells the user the outcome of an indexing run: done, or which tables were left out.
void AvisarIndexado(bool completo)
{
    if (completo) {
        MostrarMensagem(NomeUsuario + " todos os arquivo foram indexados !!! ", "Atenção", "ERRO",
                        {.cor = Verde});
        return;
    }
    MostrarMensagem(NomeUsuario + ", nem todos os arquivos foram indexados: " +
                        EstadoVariaveis().ArquivoNaoCriado.join(", ") + " !!!",
                    "Atenção", "OK", {.cor = Vermelho});
}

// The structuring of this machine's own tables, shared by the full and the local runs; each step
// is told by its name.
bool EstruturarMaquina(int maximoMaq, const std::function<void(const QString&)>& etapa,
                       const QStringList& nomes)
{
    // Without a database name in their progress texts: each group of this machine's ends with the
    // structuring's finishing steps.
    etapa(nomes.value(0));
    // Only this step decides the result; the two after it report nothing back. The names are read
    // with value(), so a list shorter than three gives empty labels instead of an access out of
    // range.
    const bool completo = EstruturarTabelas({}, "Básico", "maq", {}, maximoMaq);
    etapa(nomes.value(1));
    EstruturarTabelasLocais();
    etapa(nomes.value(2));
    VerificarTabelasLocais();
    return completo;
}

// Gives ConexaoTroper the same database, user, host and password as the shared connection. These
// are copies, so a later change to Rede does not reach it until this runs again.
void CopiarCredenciaisTroper()
{
    TQvDb& db = QvDbGlobal();
    db.ConexaoTroper.database = db.Rede.database;
    db.ConexaoTroper.user = db.Rede.user;
    db.ConexaoTroper.hostName = db.Rede.hostName;
    db.ConexaoTroper.password = db.Rede.password;
}

} // namespace

// The options are not added up: the first one set wins, in the order estrutura, rede, local, tmp,
// and its branch returns. With rede, local and tmp all set, as VerificarVersao asks for, only the
// rede branch runs, and it structures the machine's and the temporary tables itself.
void IndexarArquivos(const OpcoesIndexacao& opcoes, const QString& tabelaLocal, const QString& colunaLocal,
                     const QString& colunaRede, const QString& versao)
{
    const bool auxiliar = ModuloAuxiliar == "S";
    const auto etapa = [&opcoes](const QString& nome) {
        if (opcoes.etapa)
            opcoes.etapa(nome);
    };
    // The short run: just the probes, with no message to the user. The version is recorded
    // whatever EstruturarArquivos returns, because an incomplete upgrade is marked separately, by
    // the date stamp which that function then leaves unwritten.
    if (opcoes.estrutura) {
        EstruturarArquivos();
        GravarVersaoLocal(tabelaLocal, colunaLocal, versao);
        GravarVersaoRede(colunaRede, versao);
        GravarArquivoMarca(versao);
        return;
    }
    if (opcoes.rede) {
        bool completo = true;
        if (!auxiliar) {
            etapa("1/6 Arquivos Rede");
            completo = EstruturarTabelas(NomeBancoDados(), "Básico", "rede", {}, 330);
            const QString modulo = EstadoVariaveis().NomeModulo;
            QString edicao;
            int maximo = 0;
            // The first match decides, so a module name with both "Pet" and "Produção" in it gets
            // the "Pet" tables with 48 as the maximum. Case and accents count here, as the name is
            // used as stored. A name that matches nothing keeps an empty edicao and gets the
            // "Básico" tables alone.
            if (modulo.contains("Sindicato"))
                edicao = "Sindicato", maximo = 30;
            else if (modulo.contains("Pet"))
                edicao = "Pet", maximo = 48;
            else if (modulo.contains("Tarvel"))
                edicao = "Tarvel", maximo = 4;
            else if (modulo == "VADOREVIVAVU")
                edicao = "Clínica", maximo = 4;
            else if (modulo.contains("Produção"))
                edicao = "Produção", maximo = 44;
            if (!edicao.isEmpty())
                completo = EstruturarTabelas(NomeBancoDados(), edicao, "rede", {}, maximo) && completo;
            // The call stands to the left of && so that it runs even after an earlier step failed;
            // with completo first, one failure would skip the remaining tables. The other steps
            // are written in the same order for this reason.
            completo = EstruturarArquivos() && completo;
            etapa("2/6 Config Rede");
            VerificarConfiguracaoBlob();
        }
        // Outside the auxiliar test, so an auxiliary program structures the machine's tables in
        // this run, while the local run below leaves them out for it.
        completo =
            EstruturarMaquina(24, etapa, {"3/6 Arquivos Maq", "4/6 Arquivos Locais", "5/6 Config Local"}) &&
            completo;
        etapa("6/6 Arquivos Tmp");
        completo = EstruturarTabelas({}, "Básico", "tmp", {}, 80) && completo;
        // Written after the structuring, so a run that is cut short keeps the old version and is
        // taken up again at the next start. A run that ends with tables left out still records the
        // version, and the user is told their names.
        GravarVersaoLocal(tabelaLocal, colunaLocal, versao);
        GravarVersaoRede(colunaRede, versao);
        GravarArquivoMarca(versao);
        AvisarIndexado(completo);
        return;
    }
    if (opcoes.local) {
        bool completo = true;
        if (!auxiliar) {
            completo = EstruturarMaquina(
                80, etapa, {"1/5 Arquivos Maq", "2/5 Arquivos Locais", "3/5 Configuração Local"});
            // The products' CEST codes padded and filled from the CEST table by their NCM.
            etapa("4/5 Cest pelo NCM");
            CorrigirCest();
        }
        // Two customers sharing an id would share each other's documents; an auxiliary program
        // repairs them too.
        CorrigirIdCliente();
        etapa("5/5 Arquivos Tmp");
        completo = EstruturarTabelas({}, "Básico", "tmp", {}, 80) && completo;
        // The network's version column is left alone, because this run structured only the tables
        // of this machine and the temporary ones.
        GravarVersaoLocal(tabelaLocal, colunaLocal, versao);
        GravarArquivoMarca(versao);
        AvisarIndexado(completo);
        return;
    }
    // Temporary tables only: no version, marker or message follows, so this run has no influence
    // on what the next start decides.
    if (opcoes.tmp) {
        etapa("Indexando Arquivos Tmp");
        EstruturarTabelas(NomeBancoTemporario(), "Básico", "tmp", {}, 80);
    }
}

// Returns false in one case only: a workstation finds the network's configuration table empty.
// Tables left out by an indexing run do not change the result. The local table and column names
// are lower-cased first and then used for reading and for writing the version.
bool VerificarVersao(const QString& Versao, const QString& TabelaLocalDada, const QString& ColunaLocalDada,
                     const QString& TabelaRedeDada, const QString& ColunaRede, int, const QString& Forcar)
{
    TQvDb& db = QvDbGlobal();
    const QString modulo = EstadoVariaveis().NomeModulo.toLower();
    // The empty name is excluded first because every string contains the empty one, and an unnamed
    // module would otherwise count as auxiliary. The comparison looks for the name as a piece of
    // the whole list, in lower case.
    ModuloAuxiliar = !modulo.isEmpty() && QString(ModulosAuxiliares).contains(modulo) ? "S" : "N";
    bool resultado = true;
    const QString versao = NormalizarVersao(Versao);
    VersaoNumerica = NumeroVersao(versao);
    const QString TabelaLocal = TabelaLocalDada.toLower();
    const QString ColunaLocal = ColunaLocalDada.toLower();
    const QString TabelaRede = TabelaRedeDada.toLower();
    const bool forcado = Forcar == "S" || !ParametroPrograma.isEmpty();

    const QString tabelaMaquina = "configgrl" + CodigoMaquina.toLower();
    NomeTabelaConfigGrl = tabelaMaquina;
    // One missing table or column is enough to make a probe fail, so CriaConfigMaq also runs for a
    // table that exists but lacks the version column. This has to come before the row is read
    // below.
    if (!ExisteArquivoMySql(&db.Local, "select enviarcaixapapel from " + tabelaMaquina + " limit 0,1") ||
        !ExisteArquivoMySql(&db.Local,
                            "select numerocaixa," + ColunaLocal + " from " + TabelaLocal + " limit 0,1"))
        db.CriaConfigMaq();

    Dataset linha(&db.Local);
    AbrirSql(linha, &db.Local, "select numerocaixa," + ColunaLocal + " from " + TabelaLocal);
    // A query that did not open and a table without rows are treated alike: both texts stay empty,
    // the machine code becomes "A0" and the stored version counts as 0.
    const bool temLinha = linha.active() && !linha.isEmpty();
    const QString numeroCaixa = temLinha ? linha.field(0).asString().trimmed() : QString();
    const QString versaoGuardada = temLinha ? linha.field(1).asString() : QString();
    linha.close();
    CodigoMaquina = numeroCaixa.isEmpty() ? "A0" : numeroCaixa;
    VerificarConfiguracaoMaquina();

    const bool marcaPresente = QFile::exists(ArquivoMarcaEstrutura());
    const int versaoLocal = NumeroVersao(versaoGuardada);
    // Shared by all the cases below. The version goes on as it was given, not normalized, which
    // does no harm to the comparison because NumeroVersao normalizes what it reads back. The
    // function handed to the hook refers to locals of VerificarVersao, so the hook must not keep
    // it for use after the return.
    auto indexar = [&](const OpcoesIndexacao& opcoes) {
        const auto rodar = [&](const OpcoesIndexacao& o) {
            IndexarArquivos(o, TabelaLocal, ColunaLocal, ColunaRede, Versao);
        };
        if (IndexacaoNaTela)
            IndexacaoNaTela(opcoes, rodar);
        else
            rodar(opcoes);
        // Checked again because the run may have changed the machine's tables since the check made
        // before it.
        VerificarConfiguracaoMaquina();
    };

    // With the marker present, a stored 0 means a full run and an older version only the probes;
    // without the marker, an older version means a full run. For a program at 25007, a stored
    // 25000 with the marker gives the probes, and a stored 25007 gives nothing either way. The
    // test for 0 must stay ahead of the "less than" test, which 0 would also pass and so get the
    // probes alone.
    if (ModoRede == "UNICO" || ModoRede == "SERVIDOR") {
        CopiarCredenciaisTroper();
        if (forcado)
            indexar({.rede = true, .local = true, .tmp = true, .etapa = {}});
        else if (marcaPresente && versaoLocal == 0)
            indexar({.rede = true, .local = true, .tmp = true, .etapa = {}});
        else if (marcaPresente && versaoLocal < VersaoNumerica)
            indexar({.estrutura = true, .etapa = {}});
        else if (!marcaPresente && versaoLocal < VersaoNumerica)
            indexar({.rede = true, .local = true, .tmp = true, .etapa = {}});
    } else if (ModoRede == "ESTACAO") {
        CopiarCredenciaisTroper();
        // The version tables are created where missing before being used, the local ones first and
        // then the network's. A local table that exists without rows also goes through
        // CriaConfigMaq, since the version is stored by an update, which needs a row to change.
        if (!ExisteFieldMySql(&db.Local, "configversao", ColunaLocal))
            db.CriaConfigVersao(&db.Local);
        if (!ExisteArquivoMySql(&db.Local,
                                "select recno," + ColunaLocal + " from " + TabelaLocal + " limit 0,1") ||
            TabelaVazia(TabelaLocal, "recno", {}, &db.Local))
            db.CriaConfigMaq();
        if (!ExisteFieldMySql(&db.Rede, "configversao", ColunaRede))
            db.CriaConfigVersao(&db.Rede);
        // Probed a second time because the creation above may not have succeeded. If the column is
        // still missing, no indexing is done, not even a forced one, and the function returns
        // true.
        if (ExisteFieldMySql(&db.Rede, "configversao", ColunaRede)) {
            // An empty table here is taken as damage, not as a new installation. Leaving now keeps
            // a run from starting against it.
            if (TabelaVazia(TabelaRede, "recno", {}, &db.Rede)) {
                GravarLog("Arquivo corrompido", " arquivo de configuração global corrompido");
                MostrarMensagem(NomeUsuario + ", o arquivo de configuração de rede " +
                                    "pode estar corrompido tente novamente acessar o sistema mas se essa " +
                                    "mensagem persistir será necessário recriar esse arquivo e depois " +
                                    "restaurar backup !!! Tecle (Enter)",
                                "Atenção", "OK", {.cor = Vermelho});
                return false;
            }
            // A workstation follows its own stored version, not the network's.
            auto indexarEstacao = [&](const OpcoesIndexacao& opcoes) {
                indexar(opcoes);
                GarantirTiposImpressao();
            };
            if (forcado)
                indexarEstacao({.local = true, .etapa = {}});
            else if (marcaPresente && versaoLocal < VersaoNumerica)
                indexarEstacao({.estrutura = true, .etapa = {}});
            else if (!marcaPresente && versaoLocal < VersaoNumerica)
                indexarEstacao({.local = true, .etapa = {}});
        }
    }
    // Also reached when ModoRede is none of the three modes above; nothing is indexed then.
    return resultado;
}

// Writes the full list of print types into configgeral when its first row has none. GravaImpressao
// is cleared at the start, so it holds the list only if this call has just issued that update, and
// stays empty when the query fails, the table has no row or types are already stored.
void GarantirTiposImpressao()
{
    TEstadoVariaveis& variaveis = EstadoVariaveis();
    variaveis.GravaImpressao.clear();
    Dataset q(&QvDbGlobal().Rede);
    if (!AbrirSql(q, &QvDbGlobal().Rede, "select recno,TipoImpressao from configgeral limit 0,1") ||
        q.isEmpty())
        return;
    const QString recno = q.field(0).asString();
    const bool vazio = q.field(1).asString().isEmpty();
    q.close();
    if (!vazio)
        return;
    // The types are kept in one text field, one per line. Only the row that was read is updated,
    // found by its recno.
    ExecutaSql("update configgeral set TipoImpressao=" + ColocarAspas(variaveis.TotalImpressao.join("\r\n")) +
                   " where recno=" + ColocarAspas(recno),
               &QvDbGlobal().Rede, true, true);
    variaveis.GravaImpressao = variaveis.TotalImpressao;
}

namespace {

// One upgrade probe: the SQL that must open and the columns that must exist; on failure the
// schema's create-or-alter routine of the table runs on the shared database.
struct Sonda
{
    const char* sql;     // "limit 0" query, or null
    const char* tabela;  // table whose columns are probed, or null
    const char* colunas; // comma-separated, or null
    const char* legenda; // progress label, or null for none
    // Two rows hold a plain word here, "tmp" and "maquina", instead of a routine name;
    // EstruturarArquivos handles these itself and never looks them up.
    const char* metodo;  // creation routine of the schema data module
};

// Probed from top to bottom, so the place of a row is the moment its table is created or altered.
// A table may appear twice with different columns, as vendadet does: both rows name the same
// routine, and the second runs it only if its own column is still missing. A new row needs a name
// known to the table registry, or the upgrade never counts as complete.
const Sonda Sondas[] = {
    {"select NFeVisualizar from empresa limit 0", "empresa",
     "NfceQrcode,spedfiscIND_GIAF4,RelacaoAtividadeIpiBaseIcms,nfseCredenciais", "Empresa", "CriaEmpresa"},
    {nullptr, "validade", "Fabricacao", nullptr, "CriaValidade"},
    {"select recno from grademovimento limit 0", "grademovimento", "recno", "GradeMovimento",
     "CriaGradeMovimento"},
    {nullptr, nullptr, nullptr, nullptr, "tmp"},
    {"select projeto from recpag limit 0", "recpag", "projeto", "RecPag", "CriaRecPag"},
    {"select projeto from hstconta limit 0", "hstconta", "projeto", "hstconta", "CriaHstConta"},
    {nullptr, nullptr, nullptr, nullptr, "maquina"},
    {"select recno from visiemp limit 0", "visiemp", "recno", "visiemp", "CriaVisiEmp"},
    {"select recno from conversa limit 0", "conversa", "recno", "conversa", "CriaConversa"},
    {"select recno from postagem limit 0", "postagem", "recno", "postagem", "CriaPostagem"},
    {"select recno from conversahst limit 0", "conversahst", "recno", "conversahst", "CriaConversaHst"},
    {"select recno from configoficina limit 0", "configoficina", "recno", "configoficina",
     "CriaConfigOficina"},
    {"select recno from impressaotipo limit 0", "impressaotipo", "recno", "impressaotipo",
     "CriaImpressaoTipo"},
    {"select orimetroinicial from medicao limit 0", "medicao", "orimetroinicial", "medicao", "CriaMedicao"},
    {"select recno from prodprojeto limit 0", "prodprojeto", "recno", "ProdProjeto", "CriaProdProjeto"},
    {"select recno from cotacao limit 0", "cotacao", "recno", "cotacao", "CriaCotacao"},
    {"select projeto from producao limit 0", "producao", "projeto", "producao", "CriaProducao"},
    {"select projeto from prodhst limit 0", "prodhst", "projeto", "prodhst", "CriaProdHst"},
    {"select servpis from venda limit 0", "venda", "servpis", "venda", "CriaVenda"},
    {"select servpis from movihst limit 0", "movihst", "servpis", "movihst", "CriaMoviHst"},
    {"select servpis from os limit 0", "os", "servpis", "os", "CriaOs"},
    {"select servpis from oshst limit 0", "oshst", "servpis", "oshst", "CriaOsHst"},
    {"select vISSQN from vendadet limit 0", "vendadet", "vISSQN", "vendadet", "CriaVendaDet"},
    {"select vISSQN from osdet limit 0", "osdet", "vISSQN", "osdet", "CriaOsDet"},
    {"select tipocte from danfecte limit 0", "danfecte", "tipocte", "danfecte", "CriaDanfeCTe"},
    {"select recno from impostocte limit 0", "impostocte", "recno", "impostocte", "CriaImpostoCTe"},
    {"select empresa from maquinarede limit 0", "maquinarede", "empresa", "maquinarede", "CriaMaquinaRede"},
    {"select export_nre from nfeconhecimento limit 0", "nfeconhecimento", "export_nre", "nfeconhecimento",
     "CriaNfeConhecimento"},
    {"select login from usuario limit 0", "usuario", "login", "usuario", "CriaUsuario"},
    {"select pix from revenda limit 0", "revenda", "pix", "revenda", "CriaRevenda"},
    {"select pix from vendedor limit 0", "vendedor", "pix", "vendedor", "CriaVendedor"},
    {"select pix from fornec limit 0", "fornec", "pix", "fornec", "CriaFornec"},
    {"select numero from danfemdfe limit 0", "danfemdfe", "numero", "danfemdfe", "CriaDanfeMdfe"},
    {"select recno from estoque limit 0", nullptr, nullptr, "estoque", "CriaEstoque"},
    {"select recno from cliente limit 0", nullptr, nullptr, "cliente", "CriaCliente"},
    {"select Qtde_vc_sd from dethst limit 0", "dethst", "Qtde_vc_sd", "dethst", "CriaDetHst"},
    {"select Qtde_vc_sd from vendadet limit 0", "vendadet", "Qtde_vc_sd", "vendadet", "CriaVendaDet"},
    {"select recno from detespecificoveicnovos limit 0", "detespecificoveicnovos", "recno",
     "detespecificoveicnovos", "CriaDetEspecificoVeicNovos"},
    {"select datahora from randomico limit 0", "randomico", "datahora", "randomico", "CriaRandomico"},
};

// Each half is skipped when its text is empty, which is what a null in Sondas turns into: validade
// is tested by its column alone, estoque by its query alone. The column names are split at the
// commas without trimming, so a space after a comma would become part of the name. A table given
// here needs at least one column.
bool SondaPassa(Connection* conexao, const QString& sql, const QString& tabela, const QString& colunas)
{
    if (!sql.isEmpty() && !ExisteArquivoMySql(conexao, sql))
        return false;
    if (!tabela.isEmpty())
        for (const QString& coluna : colunas.split(','))
            if (!ExisteFieldMySql(conexao, tabela, coluna))
                return false;
    return true;
}

void Progresso(const QString& legenda)
{
    MostrarProgresso("Estruturando arquivos", legenda, 0, 24, 0);
}

} // namespace

// The names the probes may ask the registry for, in probe order. Rows with neither table nor
// query, "tmp" and "maquina", are left out because their words are not routines, and CriaVendaDet,
// named by two rows, appears once.
QStringList NomesRotinasSondas()
{
    QStringList nomes;
    for (const Sonda& s : Sondas)
        if (s.tabela || s.sql)
            nomes << QString::fromLatin1(s.metodo);
    nomes.removeDuplicates();
    return nomes;
}

// Runs the probes only when the revision date of this build is later than the stamp in
// configdolmex; otherwise it returns true at once. False means that a creation routine was not
// registered or that the temporary tables were not all structured. The remaining probes still run
// after such a failure.
bool EstruturarArquivos()
{
    TQvDb& db = QvDbGlobal();
    Connection* rede = &db.Rede;
    // The stamp is read from this table just below, so the table has to exist first.
    if (!ExisteFieldMySql(rede, "configdolmex", "recno"))
        GenericoDbGlobal().CriaConfigDolmex(rede);
    const TDateTime guardada =
        TextoParaData(PrimeiroCampoSql("select datapontobatido from configdolmex limit 0,1", rede));
    // An equal date counts as done, which matters because the stamp written at the end is exactly
    // this revision date.
    if (!(TextoParaData(DataRevisaoEstrutura) > guardada))
        return true;

    // The stamp says that every probe of this revision ran: a step whose routine this build
    // lacks leaves it unwritten, so that the upgrade runs again once the routine exists.
    bool completo = true;
    for (const Sonda& s : Sondas) {
        const QString metodo = QString::fromLatin1(s.metodo);
        if (metodo == "tmp") {
            completo = EstruturarTabelas(NomeBancoTemporario(), "Básico", "tmp", {}, 80) && completo;
            continue;
        }
        if (metodo == "maquina") {
            // This machine's settings table lives in its own database.
            const QString tabela = "configgrl" + CodigoMaquina.toLower();
            // Goes to CriaConfigMaq directly and not through the registry, on the local
            // connection. The outcome does not touch completo, so this step can't hold back the
            // stamp.
            if (!SondaPassa(&db.Local, "select recno from " + tabela + " limit 0", tabela,
                            "modelodocfiscalcx,concentradormodelo")) {
                Progresso(tabela);
                NomeTabelaConfigGrl = tabela;
                db.CriaConfigMaq();
            }
            continue;
        }
        // A table that passes is left as it is. Events are handled here and after a creation, so
        // that the window keeps responding during the long list.
        if (SondaPassa(rede, QString::fromLatin1(s.sql), QString::fromLatin1(s.tabela),
                       QString::fromLatin1(s.colunas))) {
            QCoreApplication::processEvents();
            continue;
        }
        if (s.legenda)
            Progresso(QString::fromLatin1(s.legenda));
        // False means only that no area registers the name. An error inside a routine that was
        // found does not show here, so it does not hold back the stamp by this path.
        const bool criada = CriarTabelaRegistrada(metodo, rede);
        if (!criada) {
            completo = false;
            GravarLog("Estruturação", "Rotina de criação inexistente: " + metodo);
        }
        // Reached only after the probe failed, so the rows are dropped when the table was just
        // created or altered; a randomico that already has datahora keeps its rows.
        if (criada && metodo == "CriaRandomico")
            ExecutaSql("delete from randomico", rede);
        QCoreApplication::processEvents();
    }
    MostrarProgresso("fechar", {}, 0, 0, 0);
    // Stores the revision date and not the current day, so a build with a later revision finds an
    // older stamp and probes again.
    if (completo)
        ExecutaSql("update configdolmex set datapontobatido=" + DataSql(DataRevisaoEstrutura), rede, true,
                   true);
    return completo;
}
