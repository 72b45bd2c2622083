/*
 * Checks a contact row before it is saved and keeps a customer's list of additional salespeople.
 * The list travels as one text: `ListaVendedoresAdicionais` splits it, the add and remove
 * functions change the `QStringList` in place, and `TextoVendedoresAdicionais` joins it again for
 * storing. A refused change leaves the list as it was.
 */
#include "registries/cliente_contatos.h"

#include "core/text/validar_email.h"
#include "platform/sql/dataset.h"

std::optional<RecusaCliente> VerificarContato(Dataset& c)
{
    // The empty text needs its own test, since `contains` answers true for it. The comparison is
    // case-sensitive, so "s" and "n" are refused.
    const QString msg = c.fieldByName("msg").asString();
    // A blank flag does not occur within " SN" as a whole text: only one of its letters does.
    if (msg.isEmpty() || !QString(" SN").contains(msg))
        return RecusaCliente{"campo só pode ser (S=Sim) ou (N=Não) !!!", {}, "msg"};
    // The refusal has no text because `ValidarEmail` shows the message itself.
    if (!ValidarEmail(c.fieldByName("email").asString(), false))
        return RecusaCliente{{}, {}, "email", "OK", true};
    if (c.fieldByName("contato").asString().trimmed().isEmpty())
        return RecusaCliente{
            "nome do contato nao pode ficar em branco !!!", {}, "contato", "OK", false, false, " "};
    return std::nullopt;
}

QStringList ListaVendedoresAdicionais(const QString& texto)
{
    QStringList lista;
    // Splitting at "\n" leaves the "\r" of a stored "\r\n" at the end of each name, and trimming
    // removes it: "A\r\n\r\n B" gives "A" and "B".
    for (const QString& linha : texto.split('\n'))
        if (!linha.trimmed().isEmpty())
            lista << linha.trimmed();
    return lista;
}

QString TextoVendedoresAdicionais(const QStringList& lista)
{
    return lista.join("\r\n");
}

std::optional<RecusaCliente> IncluirVendedorAdicional(QStringList& lista, const QString& nomeDado)
{
    const QString nome = nomeDado.trimmed();
    if (nome.isEmpty())
        return RecusaCliente{"o vendedor não pode ficar em branco para incluir na lista de vendedores !!!",
                             {},
                             "vendedoradicional",
                             "OK",
                             false,
                             false,
                             " "};
    // Compares whole entries, case included, with the trimmed name; this relies on the list's
    // entries being trimmed too, as `ListaVendedoresAdicionais` leaves them.
    if (lista.contains(nome))
        return RecusaCliente{
            "o vendedor [" + nome +
                "] já está cadastrado na lista de vendedores não é permitido duplicar. Se você "
                "quer apagar algum vendedor basta clicar no sinal (-) com foco no vendedor que "
                "deseja excluir !!!",
            {},
            "vendedoradicional",
            "OK",
            false,
            false,
            " "};
    lista << nome;
    return std::nullopt;
}

std::optional<RecusaCliente> ExcluirVendedorAdicional(QStringList& lista, int indice)
{
    // The range is tested first, so `at` is not reached with -1 or with an index past the end.
    if (indice < 0 || indice >= lista.size() || lista.at(indice).trimmed().isEmpty())
        return RecusaCliente{"o vendedor da lista a ser excluído não pode estar em branco. Posicione o mouse "
                             "sobre o nome que deseja excluir e prosiga com a operação !!!",
                             {},
                             "vendedoradicional",
                             "OK",
                             false,
                             false,
                             " "};
    lista.removeAt(indice);
    return std::nullopt;
}
