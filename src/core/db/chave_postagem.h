#pragma once

#include "platform/sql/connection.h"
#include "platform/sql/posting_key.h"

#include <QString>
#include <functional>
#include <optional>

// A posting a person may repeat (a count, a batch of prices, a gathered pre-order, a saved
// record) carries a key of its own. The key is written to the shop's table of posted keys
// ("postagem") inside the posting's own unit of work, so the key is on the server exactly when
// the posting is. When the commit's reply is lost, the program asks the server whether the key
// is there and says which it was; a posting run again with the same key finds it and changes
// nothing.

// The shop's table of posted keys.
inline const QString TabelaPostagem = QStringLiteral("postagem");

// What became of a posting.
enum class DesfechoPostagem {
    Gravada,    // committed; the reply came, or it was lost and the server confirmed the key
    JaGravada,  // the key had been posted before: nothing was written this time
    NaoGravada, // nothing written (the unit failed, or the reply was lost and the key is absent)
    Incerta,    // the reply was lost and the server could not be asked: the key decides next time
};

struct ResultadoPostagem
{
    DesfechoPostagem desfecho = DesfechoPostagem::NaoGravada;
    QString referencia;            // what the posting recorded beside its key (a number, a record id)
    QString erro;                  // the server's text when it failed or the reply was lost
    std::optional<SqlError> falha; // the server's failure itself
    bool respostaPerdida = false;

    // Whether the posting is on the server (this time or before).
    bool gravada() const
    {
        return desfecho == DesfechoPostagem::Gravada || desfecho == DesfechoPostagem::JaGravada;
    }
};

// A new key: 32 hexadecimal digits, random.
QString NovaChavePostagem();

// Runs `unidade` as one unit of work on `rede` under `chave`: the key is recorded first (and when
// it is already there the unit does not run: JaGravada with the reference stored then); what
// `unidade` returns is stored beside the key as its reference. A lost connection during the
// unit or its commit makes the routine ask the server about the key; the server's other
// failures come back as NaoGravada with their text. Any other exception the unit throws (its
// own refusal) rolls it back and passes on.
ResultadoPostagem ExecutarPostagem(Connection& rede, const QString& chave, const QString& rotina,
                                   const std::function<QString()>& unidade);
// The same for a unit whose first statement is a reading without side effects (the server's
// clock, say): it goes to the server with the key, in one exchange, and `unidade` gets its rows.
ResultadoPostagem ExecutarPostagem(Connection& rede, const QString& chave, const QString& rotina,
                                   const QString& primeiraLeitura,
                                   const std::function<QString(const ResultSet&)>& unidade);

// The same, the unit's last statements left in the tail (platform/sql/posting_key.h): they go to
// the server with the key's reference and the commit, in one exchange.
using CaudaPostagem = PostingTail;
ResultadoPostagem ExecutarPostagem(Connection& rede, const QString& chave, const QString& rotina,
                                   const QString& primeiraLeitura,
                                   const std::function<QString(const ResultSet&, CaudaPostagem&)>& unidade);

// The message for the user about `oque` ("o ajuste de estoque", "a união das vendas") after a
// posting; empty for a plain success, which the caller words itself.
QString MensagemDesfechoPostagem(const ResultadoPostagem& resultado, const QString& oque);

// The key of this workstation's pending posting of a list (`rotina`), kept in this machine's
// local database beside the list until the list is emptied: the same key for every try, a new
// one when none is pending.
QString ChavePendente(Connection& local, const QString& rotina);
// The list was emptied after its posting: the next posting of the list takes a new key.
void DescartarChavePendente(Connection& local, const QString& rotina);
// The local table of pending keys ("chavepostagem" + machine code).
QString NomeTabelaChavePendente();
