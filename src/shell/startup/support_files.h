#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Connection;
class QProgressBar;

// The program's support files: button pictures, report templates, fiscal schemas and help,
// fetched from the maker's download server when they are missing, and the SQL script runner.
// The libraries the Windows program fetched (SSL, XML signature, zip) are linked into this
// program, so nothing of theirs is fetched.

// Checks and fetches the support files after a login. Nothing is tried while the installation
// names no download server.
void VerificarArquivosSuporte();
void InstalarDllsSistema();
void InstalarSsl();
// The button picture packages of the edition, each into btn/<word>/.
void InstalarImagensBotoes();
// The report templates into fastreport/, fetched afresh on every call.
void InstalarRelatoriosFast();
// Makes sure the unzip support is present.
void GarantirUnzDll();
// The NF-e and NFC-e schemas into schemas/ve400/: the package is used only when its published
// SHA-256 matches over a verified channel and it holds the main schema whole.
void AtualizarSchemasNfe();
// Fetches the schemas when forced, or when the main schema is missing or shorter than a whole
// one (the login's check does not force; the NF-e and NFC-e forms' download buttons do).
void VerificarSchemasNFe(bool forcar);
inline constexpr const char* ArquivoSchemaPrincipalNfe = "leiauteNFe_v4.00.xsd";
inline constexpr qint64 TamanhoMinimoSchemaNfe = 340000;
bool SchemaNfePresente(const QString& arquivo);
// The CT-e schemas into cte/Schemas/.
void BaixarSchemasCte();
// The button packages and their notices, in the order they are installed, for a module name.
struct PacoteBotoes
{
    QString aviso;
    QString pasta;
};
QList<PacoteBotoes> PacotesBotoes(const QString& modulo);
// The remote file names of the CT-e schemas, in their order.
QStringList NomesSchemasCte();

// Runs the SQL script held in `MemoX` (a text the program builds; no script file is read) on the connection,
// in one transaction: statements end with ";" (outside quotes). A statement that fails because its table or
// column already exists is passed over; any other failure is shown, the unit rolled back and the whole script
// run again while the user says so, at most `MaximoRodadasScript` times. True when it ran.
bool ExecutarScript(Connection* conexao, const QString& tabela, QProgressBar* gauge = nullptr);
inline constexpr int MaximoRodadasScript = 10;
// The statements of a script text, split at ";" outside quotes.
QStringList ComandosScript(const QString& texto);
