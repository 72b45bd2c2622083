/*
 * Creates the activity log table, named by the caller or taken from the global when the name is
 * blank, by adding its columns in order and then having CriaArquivoSql build them over the network
 * connection.
 */
#include "schema/tabela_log.h"

#include "core/activity_log.h"
#include "core/globais.h"
#include "core/query_routines.h"
#include "core/qv_db.h"
#include "core/table_declaration.h"

void CriarTabelaLog(const QString& tabela)
{
    Connection& rede = QvDbGlobal().Rede;
    DataHoraServidor(&rede);
    QString nome = tabela.trimmed().toLower();
    if (nome.isEmpty()) {
        // A blank name derives the log table's name only while the global is empty.
        if (NomeTabelaLog.isEmpty())
            NomeTabelaLog = NomeTabelaLogDe(DataHoje());
        nome = NomeTabelaLog;
    }
    AdicionarCampo("Recno", "int", "", "S");
    AdicionarCampo("Sistema", "varchar", "20");
    AdicionarCampo("Data", "datetime", "");
    AdicionarCampo("Usuario", "varchar", "40");
    AdicionarCampo("Operacao", "varchar", "30");
    AdicionarCampo("Detalhe", "blob", "");
    AdicionarCampo("empresa", "varchar", "15");
    CriaArquivoSql("rede", nome, &rede);
    DataHoraServidor(&rede);
}
