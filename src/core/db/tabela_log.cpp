/*
 * Declares the log columns in the pending definition, then has CriaArquivoSql create the table or
 * alter an existing one to match.
 */
#include "core/db/tabela_log.h"

#include "core/db/activity_log.h"
#include "core/session/globais.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/table_declaration.h"

void CriarTabelaLog(const QString& tabela)
{
    Connection& rede = QvDbGlobal().Rede;
    DataHoraServidor(&rede);
    QString nome = tabela.trimmed().toLower();
    if (nome.isEmpty()) {
        if (NomeTabelaLog.isEmpty())
            NomeTabelaLog = NomeTabelaLogDe(DataHoje());
        nome = NomeTabelaLog;
    }
    // "S" empties the pending definition first; recno, leading the list, becomes the
    // auto-increment primary key of a new table.
    AdicionarCampo("Recno", "int", "", "S");
    AdicionarCampo("Sistema", "varchar", "20");
    AdicionarCampo("Data", "datetime", "");
    AdicionarCampo("Usuario", "varchar", "40");
    AdicionarCampo("Operacao", "varchar", "30");
    AdicionarCampo("Detalhe", "blob", "");
    AdicionarCampo("empresa", "varchar", "15");
    // An existing column is never narrowed to its declared size.
    CriaArquivoSql("rede", nome, &rede);
    DataHoraServidor(&rede);
}
