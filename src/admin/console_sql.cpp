#include "admin/console_sql.h"

#include "core/db/qv_db.h"

ConsoleSql::ConsoleSql()
{
    TQvDb& db = QvDbGlobal();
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
