#pragma once

#include <QString>

class Connection;

// The pickup and delivery places of an NF-e (`enderecodanfe`, one row per movement and kind): a
// customer's or, for purchase-like movements, a supplier's registry address chosen for the
// movement, read back for the two place pages and cleared. At most one row per movement and
// kind: a second choice rewrites the first.

enum class TipoLocalNFe { Retirada = 1, Entrega = 2 };

// The movement the places belong to: its table ("venda" or "os") and header row, and its number
// (which decides whether the registry is `cliente` or `fornec`).
struct MovimentoLocalNFe
{
    QString Tabela, Recno, Numero;
};

// What a place page shows.
struct LocalNFe
{
    QString Id, Nome, CnpjCpf, InscricaoEstadual, Cep;
};

// The registry a place is chosen from and its id column, for the movement.
QString TabelaCadastroLocalNFe(const QString& numero);
QString ColunaIdLocalNFe(const QString& numero);

// The place of kind `tipo` set to the registry row `id` (nothing for an empty id).
void GravarLocalNFe(const MovimentoLocalNFe& movimento, TipoLocalNFe tipo, const QString& id,
                    Connection* conexao = nullptr);
// The place of kind `tipo` removed (the other kind stays).
void LimparLocalNFe(const MovimentoLocalNFe& movimento, TipoLocalNFe tipo, Connection* conexao = nullptr);
// The place of kind `tipo`, empty when none: the CPF when it has digits, else the CNPJ.
LocalNFe LerLocalNFe(const MovimentoLocalNFe& movimento, TipoLocalNFe tipo, Connection* conexao = nullptr);
