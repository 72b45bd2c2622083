#pragma once

#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"

#include <QString>

// The guarded reading routines every part of the system uses: opening a query with
// connection checks, retries and table repair; lookups by key lists; probes of tables and
// columns; single values. A null connection means the shared connection `Rede`.

// Empty when the connection is up; "erro" when the user gave up, when the server refused the
// login (told once, with no question: trying again cannot change its answer), or after
// `MaximoRodadasConexao` rounds of the question.
QString VerificarConexaoSql(Connection* conexao, const QString& tag, const QString& sql = {});
inline constexpr int MaximoRodadasConexao = 10;
// Empty when connected; otherwise the last failure's text. A refused login ends the attempts
// at once and sets `recusado`.
QString ConectarComTentativas(Connection& conexao, bool* recusado = nullptr);
bool LoginRecusado(const SqlError& e);

bool AbrirSql(Dataset& dataset, Connection* conexao, const QString& sql);

// The key is compared for equality, whatever the value holds ("50%" is a value); with `padrao`
// the value is a LIKE pattern.
QString BuscarCampo(const QString& tabela, Connection* conexao, const QString& chave, const QString& valor,
                    const QString& campos, const QString& extra = {}, bool mostrarErros = false,
                    bool padrao = false);
QString BuscarCampo2(const QString& tabela, Connection* conexao, const QString& chave, const QString& valor,
                     const QString& campos, const QString& extra = {}, bool mostrarErros = false,
                     bool padrao = false);
bool LocalizarRegistro(Dataset& dataset, Connection* conexao, const QString& tabela, const QString& chaves,
                       const QString& valores, const QString& campos = {}, const QString& condicao = {},
                       const QString& ordem = {}, bool mostrarErros = false);

bool TabelaVazia(const QString& tabela, const QString& chave = "recno", const QString& tipo = {},
                 Connection* conexao = nullptr);
bool TabelaSemRegistros(const QString& tabela, const QString& tipo, const QString& campo = "recno");
bool ExisteArquivoMySql(Connection* conexao, const QString& sonda);
bool ExisteFieldMySql(Connection* conexao, const QString& tabela, const QString& coluna);
int ExisteConsultaSql(Connection* conexao, const QString& tabela, const QString& campos);
bool ExisteCampoDataset(Dataset& dataset, const QString& campo);
// A column of the dataset's current row as text; empty when the query is closed, found no row or
// lacks the column.
QString TextoCampo(Dataset& dataset, const QString& campo);

// Opens the statement on a new query, reconnecting once after a failure; false when it could not
// be read. A table or column the server still connected says it lacks would be lacking again at
// once: that is not tried twice. Outside a unit of work the server's refusal is taken as its
// answer, not thrown and caught (a shop without some table meets it for each item rung up).
bool AbrirComReconexao(Dataset& ds, Connection& c, const QString& sql);
QString PrimeiroCampoSql(const QString& sql, Connection* conexao);
QString ContaSql(const QString& sql, Connection* conexao);
QString ContarRegistrosSql(const QString& sql, Connection* conexao);
qint64 UltimoNumeroCampo(Dataset* dataset, const QString& tabela, const QString& coluna, Connection* conexao);
QString UltimoRecnoMySql(Connection* conexao);
QString ConsultarServidor(Connection* conexao, const QString& oque, const QString& deOnde = {});
QString DataHoraServidor(Connection* conexao);
QString TabelaDoSql(const QString& sql);
QString ListaCamposQuery(Dataset& dataset, bool manterRecno, const QString& prefixo = {});
QString ListaCamposTabela(const QString& tabela, const QString& tipo, bool manterRecno, bool recnoNulo,
                          const QString& filtro = {});

// Mode "S" or empty clears the field's origin, "N" marks it "R"; in these cases the field's
// set-text handler becomes the given one. Any other mode changes nothing.
void ConfigurarCampoTexto(Field& campo, const QString& modo,
                          std::function<void(Field&, const QString&)> tratador);
