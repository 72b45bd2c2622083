/*
 * Fetches the support files that the installation lacks and runs SQL scripts held in memory. The
 * login check looks for a few marker files and calls the installer of whichever group is missing;
 * the installers build their paths on the program folder and mostly share one download-and-unpack
 * helper. The NF-e schemas take a stricter path, through a separate folder and a digest check,
 * before they replace the ones in use. The script runner is independent of the downloads: it
 * splits the text into statements and runs them as one transaction, with a limited number of
 * rounds.
 */
#include "shell/startup/support_files.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/files/file_routines.h"
#include "core/net/download.h"
#include "core/net/internet.h"
#include "core/net/transferencia_ftp.h"
#include "core/services/aviso.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "core/session/variaveis_estado.h"
#include "platform/net/net_error.h"
#include "platform/sql/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QScopeGuard>

namespace {
// Ends in a slash because callers append relative names directly, as in Programa() + "btn/".
QString Programa()
{
    return UnidadeSistema + PastaSistema + "/";
}

// A host made only of spaces counts as no server.
bool ServidorConfigurado()
{
    return !HostDownload.trimmed().isEmpty();
}

// Downloads a package into `pasta` and unpacks it into `destino`; the program folder becomes
// current again afterwards.
bool BaixarEDescompactar(const QString& pasta, const QString& remoto, const QString& arquivo,
                         const QString& destino, const QString& apagarAntes = "N")
{
    CriarPasta(pasta);
    if (!BaixarArquivo(pasta, remoto, arquivo, "S", "S", true, nullptr, nullptr, apagarAntes))
        return false;
    // The result is kept so that the program folder is made current again whether or not the
    // unpacking worked.
    const bool ok = DescompactarArquivo(pasta, arquivo, destino);
    MudarPasta(Programa());
    return ok;
}

// The notice of a fetch the user waits for: a box without modality in the edition's solid
// colours, which the fetch closes when it is done.
void AvisoBaixando(const QString& texto)
{
    // The box needs an answer variable, but nothing reads it here. Each call must be matched by
    // FecharAvisoBaixando, which passes "x" where this passes "+".
    QString resposta;
    MostrarAviso(texto, {}, "+", EstadoVariaveis().CorSolida, EstadoVariaveis().CorSolidaFonte, 16, nullptr,
                 0, resposta);
}

void FecharAvisoBaixando()
{
    QString resposta;
    MostrarAviso({}, {}, "x", {}, {}, 0, nullptr, 0, resposta);
}
} // namespace

void GarantirUnzDll()
{
    // Nothing to fetch on this platform: archives are read by the zip library the program is
    // linked with, so the unzip support is always present.
}

void InstalarDllsSistema()
{
    // The libraries of this package are linked into the program on this platform.
}

void InstalarSsl()
{
    // OpenSSL and libxml2 are linked into the program on this platform.
}

// Filters a fixed table by module name and keeps its order. The comparison is case-sensitive:
// "OTICA" gives the eight unconditional packages followed by otica, while "otica" gives just the
// eight.
QList<PacoteBotoes> PacotesBotoes(const QString& modulo)
{
    struct Linha
    {
        const char* aviso;
        const char* pasta;
        // Rows hold lambdas of different types, some with a captured name, so the condition is
        // stored as a std::function.
        std::function<bool(const QString&)> quando;
    };
    const auto sempre = [](const QString&) { return true; };
    const auto igual = [](const char* nome) { return [nome](const QString& m) { return m == nome; }; };
    const Linha linhas[] = {
        {"Instalando imagens caixa", "caixa", sempre},
        {"Instalando imagens financeiro", "control", sempre},
        {"Instalando imagens zefra", "zefra", igual("ZEFRA")},
        {"Instalando imagens boleto", "boletologo", sempre},
        {"Instalando imagens Erp", "erp", sempre},
        {"Instalando imagens caixa", "frentedecaixa", sempre},
        {"Instalando imagens bakery", "padaria", sempre},
        {"Instalando imagens relatório", "relatorio", sempre},
        {"Instalando imagens nivaro", "nivaro", sempre},
        {"Instalando imagens beauty", "beauty", igual("BEAUTY")},
        {"Instalando imagens clean", "clean", igual("CLEAN")},
        {"Instalando imagens clinical", "dental", igual("VADOREVIVAVU")},
        {"Instalando imagens Tarvel", "gourmet", [](const QString& m) { return m.contains("Tarvel"); }},
        {"Instalando imagens vantos", "vantos", igual("VANTOS")},
        {"Instalando imagens mercado", "mercado", igual("MERCADO")},
        {"Instalando imagens oficina", "oficina", igual("OFICINA")},
        {"Instalando imagens otica", "otica", igual("OTICA")},
        {"Instalando imagens pet", "pet", igual("RARUVOZIVO")},
        {"Instalando imagens produção", "producao", igual("PRODUCAO")},
        {"Instalando imagens sindicato", "sindicato", igual("SINDICATO")},
    };
    QList<PacoteBotoes> pacotes;
    for (const Linha& l : linhas)
        if (l.quando(modulo))
            pacotes.append(PacoteBotoes{l.aviso, l.pasta});
    return pacotes;
}

// Installs the packages one after another; one that fails is passed over and the loop goes on with
// the next. The clock timer is stopped first, if its owner exists.
void InstalarImagensBotoes()
{
    if (QvTempo)
        QvTempo->TmRelogio.stop();
    MudarPasta(Programa());
    MostrarAlerta("Instalando imagens", 0);
    for (const PacoteBotoes& p : PacotesBotoes(EstadoVariaveis().NomeModulo)) {
        MostrarAlerta(p.aviso, 0);
        const QString pasta = Programa() + "btn/" + p.pasta + "/";
        const QString zip = p.pasta + ".zip";
        // For the folder "caixa" this fetches /public/btn/caixa/caixa.zip into btn/caixa/ and
        // unpacks it there. The archive is deleted only after a successful unpacking.
        if (BaixarEDescompactar(pasta, "/public/btn/" + p.pasta + "/" + zip, zip, pasta))
            QFile::remove(pasta + zip);
    }
    MostrarAlerta({}, 0);
}

// Unlike the button packages, the archive is downloaded into the program folder itself and only
// its contents go to fastreport/.
void InstalarRelatoriosFast()
{
    if (QvTempo)
        QvTempo->TmRelogio.stop();
    BaixarEDescompactar(Programa(), "/public/basearq/fr3.zip", "fr3.zip", Programa() + "fastreport/", "S");
}

void AtualizarSchemasNfe()
{
    MudarPasta(Programa());
    AvisoBaixando("Atualizando Schemas NFe e NFce ...");
    const QString pasta = Programa() + "schemas/ve400/";
    const QString remoto = "/public/basearq/schemasve400/nfe_nfce.zip";
    const QString zip = "nfe_nfce.zip";
    CriarPasta(pasta);
    // The package is fetched and unpacked aside, and its files replace the installed ones only
    // once its published digest matched (over a verified channel) and it holds the main schema
    // whole: a bad or partial package leaves the schemas in use as they were.
    // The folder routines write lower-case paths: the folder aside has a lower-case name.
    const QString baixado = Programa() + "schemas/.ve400-baixando/";
    const QString pacote = baixado + "pacote/";
    // Remains of an interrupted run are cleared first, otherwise old files in pacote/ could be
    // taken for part of the new package and copied with it.
    QDir(baixado).removeRecursively();
    // The guard removes the separate folder on every way out, an exception included. It is set
    // before the download so that a partial archive goes too.
    const auto removerAparte = qScopeGuard([&] { QDir(baixado).removeRecursively(); });
    CriarPasta(pacote);
    if (BaixarArquivo(baixado, remoto, zip, "S", "S", true, nullptr, nullptr, "S")) {
        const ResultadoDigest digest = ConferirDigest(baixado, remoto, zip);
        // The digest is checked before unpacking, so an archive that does not match is never
        // opened.
        if (digest != ResultadoDigest::Confere) {
            AvisarDigestRecusado(zip, digest);
        } else if (DescompactarArquivo(baixado, zip, pacote)) {
            if (SchemaNfePresente(pacote + ArquivoSchemaPrincipalNfe)) {
                for (const QString& nome : QDir(pacote).entryList(QDir::Files)) {
                    // QFile::copy does not overwrite, so the installed file has to be removed
                    // before its replacement is copied. Installed files that the package does not
                    // carry stay in place.
                    QFile::remove(pasta + nome);
                    QFile::copy(pacote + nome, pasta + nome);
                }
            } else {
                MostrarMensagem(NomeUsuario + ", o pacote de schemas (" + zip +
                                    ") baixado não traz o schema " + ArquivoSchemaPrincipalNfe +
                                    " completo, ele não foi usado !!!",
                                "Atenção", "ERRO", {.cor = Vermelho});
            }
        }
    }
    MudarPasta(Programa());
    FecharAvisoBaixando();
}

bool SchemaNfePresente(const QString& arquivo)
{
    // QFileInfo gives size 0 for a file that does not exist, so one comparison covers both a
    // missing and a truncated schema. A file of exactly 340000 bytes passes, one of 339999 does
    // not.
    return QFileInfo(arquivo).size() >= TamanhoMinimoSchemaNfe;
}

void VerificarSchemasNFe(bool forcar)
{
    if (forcar || !SchemaNfePresente(Programa() + "schemas/ve400/" + ArquivoSchemaPrincipalNfe))
        AtualizarSchemasNfe();
}

// Names are built from a stem and the version suffix, so "cte" becomes "cte_v3.00.xsd". The
// signature schema has its own version and is appended whole.
QStringList NomesSchemasCte()
{
    const char* const nomes[] = {"consrecicte",
                                 "consrecictetiposbasico",
                                 "conssitcte",
                                 "conssitctetiposbasico",
                                 "consstatservcte",
                                 "consstatservtiposbasico",
                                 "cte",
                                 "ctemodalaereo",
                                 "ctemodalaquaviario",
                                 "ctemodaldutoviario",
                                 "ctemodalferroviario",
                                 "ctemodalrodoviario",
                                 "ctemodalrodoviarioos",
                                 "ctemultimodal",
                                 "cteos",
                                 "ctetiposbasico",
                                 "envicte",
                                 "evcanccecte",
                                 "evcanccte",
                                 "evccecte",
                                 "evcecte",
                                 "eventocte",
                                 "eventoctetiposbasico",
                                 "evepeccte",
                                 "evgtv",
                                 "evprestdesacordo",
                                 "evregmultimodal",
                                 "gtve",
                                 "inutcte",
                                 "inutctetiposbasico",
                                 "proccte",
                                 "proccteos",
                                 "proceventocte",
                                 "procgtve",
                                 "procInutcte",
                                 "retconsrecicte",
                                 "retconssitcte",
                                 "retconsstatservcte",
                                 "retcte",
                                 "retcteos",
                                 "retenvicte",
                                 "reteventocte",
                                 "retgtve",
                                 "retinutcte",
                                 "tiposgeralcte",
                                 "retinutcte"};
    QStringList lista;
    for (const char* n : nomes)
        lista << QString(n) + "_v3.00.xsd";
    lista << "xmldsig-core-schema_v1.01.xsd";
    return lista;
}

// Fetches the whole list on each call, without looking at what is already on disk.
void BaixarSchemasCte()
{
    MudarPasta(Programa());
    QStringList remotos, locais;
    for (const QString& nome : NomesSchemasCte()) {
        // The two lists are paired by position, so each pass must add exactly one entry to both.
        remotos << "/public/basearq/cte/" + nome;
        locais << Programa() + "cte/Schemas/" + nome;
    }
    AvisoBaixando("Instalando Cte (uma única vez)");
    // The window factory may be unset, and the transfer then gets a null window. The window is
    // created outside the try block so that it outlives the transfer using it.
    const auto janela = CriarJanelaTransferencia ? CriarJanelaTransferencia() : nullptr;
    try {
        TransferenciaFtp(janela.get()).InternetReceberVarios(remotos, locais);
    } catch (const NetError& e) {
        // What did not arrive is fetched again on the next call.
        GravarLog("Download", "Schemas do CTe: " + e.message());
    }
    FecharAvisoBaixando();
}

void VerificarArquivosSuporte()
{
    if (!ServidorConfigurado())
        return;
    MudarPasta(Programa());
    // One picture from the "control" package, which every module installs, stands for all the
    // packages. The internet test comes second so that it runs only when the picture is missing.
    if (!QFileInfo::exists(Programa() + "btn/control/comissaopagarrateio1.bmp") && TestarInternet(true))
        InstalarImagensBotoes();
    // Either marker report missing is enough to fetch the whole template package again.
    if (!(QFileInfo::exists(Programa() + "fastreport/centroresultadoanalitica.fr3") &&
          QFileInfo::exists(Programa() + "fastreport/listagemdecustosstoque27.fr3")) &&
        TestarInternet(true))
        InstalarRelatoriosFast();
    VerificarSchemasNFe(false);
}

// Scans character by character and remembers which quote is open, so a different quote inside it
// is plain text. The input "a ';' b; c" gives two statements, "a ';' b" and "c". Comments in the
// SQL are not recognised: a ";" or a quote inside one counts like any other.
QStringList ComandosScript(const QString& texto)
{
    QStringList comandos;
    QString atual;
    QChar aspas;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // Inside quotes a backslash carries the next character along unexamined, so an escaped
        // quote does not close the text.
        if (!aspas.isNull() && c == '\\' && i + 1 < texto.size()) {
            atual += c;
            atual += texto.at(++i);
            continue;
        }
        if (aspas.isNull() && (c == '\'' || c == '"' || c == '`'))
            aspas = c;
        else if (c == aspas)
            aspas = QChar();
        // The separator itself is dropped, and blank statements, as between two semicolons in a
        // row, are left out.
        if (c == ';' && aspas.isNull()) {
            if (!atual.trimmed().isEmpty())
                comandos << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    // The last statement counts even without a closing semicolon.
    if (!atual.trimmed().isEmpty())
        comandos << atual.trimmed();
    return comandos;
}

// A null connection means the global Rede connection. The table name serves only the message shown
// to the user.
bool ExecutarScript(Connection* conexao, const QString& tabela, QProgressBar* gauge)
{
    Connection& c = conexao ? *conexao : QvDbGlobal().Rede;
    // The lines are joined before splitting, so one statement may span several of them.
    const QStringList comandos = ComandosScript(EstadoVariaveis().MemoX.join("\n"));
    if (gauge) {
        gauge->setMaximum(int(EstadoVariaveis().MemoX.size()));
        gauge->setValue(0);
    }
    // A non-empty answer means failure here. The first failure gets a second check, and the script
    // is given up only when both fail.
    if (!VerificarConexaoSql(&c, "ExecutarScript = 1").isEmpty() &&
        !VerificarConexaoSql(&c, "ExecutarScript = 1").isEmpty())
        return false;
    for (int rodada = 1;; ++rodada) {
        try {
            // A rerun starts from the script's first statement: the unit keeps what a failed
            // round wrote from being written twice.
            Transaction unidade(c);
            for (int i = 0; i < comandos.size(); ++i) {
                // The inner handler lets the loop continue past an object that already exists; any
                // other error is rethrown and ends the round.
                try {
                    // A table or column that already exists is what the statement wanted.
                    TolerateRefusal jaExiste(c, {SqlError::Kind::AlreadyExists});
                    c.execute(comandos.at(i));
                } catch (const SqlError& e) {
                    if (e.kind() != SqlError::Kind::AlreadyExists)
                        throw;
                }
                if (gauge) {
                    gauge->setValue(i);
                    // Repainting only at every hundredth statement keeps a long script from
                    // spending its time on the gauge.
                    if (i % 100 == 0)
                        gauge->repaint();
                }
            }
            unidade.commit();
            return true;
        } catch (const SqlError& e) {
            // Unwinding has already destroyed the transaction object at this point, so the unit is
            // not left open while the user reads the messages.
            MostrarMensagem(" criação de arquivo via script " + e.message(), "Atenção", "OK");
            // The tenth failed round returns without asking, since no further round would be
            // allowed.
            if (rodada >= MaximoRodadasScript)
                return false;
            const QString resposta = MostrarMensagem(
                NomeUsuario + ", (ExecutarScript) não foi possível executar o script da tabela (" + tabela +
                    ") com o retorno:\r\n" + e.message() + "\r\nAtenção !!! Devo continuar tentando ?",
                "Importante !!!", "?", {.tempo = 5, .padrao = "SIM"});
            if (resposta != "SIM")
                return false;
        }
    }
}
