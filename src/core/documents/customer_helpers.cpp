#include "core/documents/customer_helpers.h"

#include "core/text/conversoes.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "platform/sql/dataset.h"
#include "shell/startup/variaveis.h"

#include <QStringList>

namespace {

bool Existe(const QString& tabela, const QString& chaves, const QString& valores)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset busca(rede);
    const bool achou = LocalizarRegistro(busca, rede, tabela, chaves, valores, "recno");
    busca.close();
    return achou;
}

} // namespace

void CriarItensTaxaServico(const QString& empresa)
{
    if (!VariaveisGlobais().NomeModulo.contains("Tarvel"))
        return;
    const std::pair<const char*, const char*> itens[] = {{"TXSERVICO", "TAXA DE SERVIÇOS"},
                                                         {"TXENTREGA", "TAXA DE ENTREGA"},
                                                         {"COUVERT", "COUVERT"},
                                                         {"REPIQUE", "REPIQUE"}};
    for (const auto& [codigo, descricao] : itens)
        if (!Existe("estoque", "Codigo;Empresa", QString(codigo) + ";" + empresa))
            ExecutaSql(
                "insert into estoque (Empresa,Codigo,CodigoFornecedor,Descricao,detalhada,Unidade,Ativo,"
                "pesavel,TipoProduto)   VALUES (" +
                ListaAspas({empresa, codigo, "", descricao, descricao, "UND", "S", "N", "Serviço"}) + ")");
    // A new database seeds its products before the restaurant tables exist, and looking up a
    // missing table stops the program: without the table there is no counter table to add.
    if (ExisteFieldMySql(&QvDbGlobal().Rede, "mesas", "recno") &&
        !Existe("mesas", "mesa;Empresa", "BLC;" + empresa))
        ExecutaSql("insert into mesas (Empresa,mesa,situacao)   VALUES (" +
                   ListaAspas({empresa, "BLC", "L"}) + ")");
}
