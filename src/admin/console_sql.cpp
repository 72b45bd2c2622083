/*
 * Runs typed SQL on three connections owned by ConsoleSql and masks passwords in text. The
 * constructor sets them up from the connections QvDbGlobal() holds, and a Pagina value then picks
 * the connection in Executar and the label in Rotulo. A server error comes back as text, not as an
 * exception.
 */
#include "admin/console_sql.h"

#include "core/db/qv_db.h"

#include <QRegularExpression>

ConsoleSql::ConsoleSql()
{
    TQvDb& db = QvDbGlobal();
    // Both arrays follow the numbering of Pagina, because conexao() indexes conexoes_ with the
    // enum value.
    const Connection* origens[] = {&db.Rede, &db.Local, &db.Tmp};
    const char* nomes[] = {"ConsoleRede", "ConsoleLocal", "ConsoleTmp"};
    for (int i = 0; i < 3; ++i) {
        conexoes_[i] = std::make_unique<Connection>(nomes[i]);
        CopiarConexao(*conexoes_[i], *origens[i]);
    }
}

void CopiarConexao(Connection& destino, const Connection& origem)
{
    destino.copySettingsFrom(origem);
}

QString ConsoleSql::Rotulo(Pagina pagina)
{
    static const char* rotulos[] = {"(Rede)", "(Local)", "(Tmp)"};
    return rotulos[pagina];
}

QString ConsoleSql::Executar(Pagina pagina, const QString& texto)
{
    try {
        conexao(pagina).execute(texto);
    } catch (const SqlError& e) {
        return e.message();
    }
    return {};
}

QString OcultarSegredos(const QString& texto)
{
    // What leads a secret, then the quoted text (either quote, doubled or escaped quotes inside).
    static const QRegularExpression segredo(
        R"(((?:identified\s+by(?:\s+password)?|identified\s+(?:via|with)\s+\w+\s+(?:using|as)|)"
        R"(password\s*\(|set\s+password\s+for\s+\S+\s*=|\w*(?:senha|password)\w*\s*=)\s*))"
        R"(('(?:[^'\\]|\\.|'')*'?|"(?:[^"\\]|\\.|"")*"?))",
        QRegularExpression::CaseInsensitiveOption);
    QString r = texto;
    // Group 1 keeps what leads the secret: identified by 'abc' becomes identified by '***'. The
    // closing quote is optional, so an unfinished literal is masked too.
    r.replace(segredo, "\\1'***'");
    return r;
}
