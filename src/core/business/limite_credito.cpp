#include "core/business/limite_credito.h"

#include "core/business/dinheiro.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/documents/customer_helpers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

bool VerificarLimiteCreditoCliente(const QString& cliente, double valor)
{
    if (MaiusculasSql(cliente) == MaiusculasSql(Settings().text("VendaClientePadrao")))
        return true;
    Connection& rede = QvDbGlobal().Rede;
    ResultSet registro;
    ResultSet debitos;
    try {
        registro = rede.query("select recno,preco,limitecredito from cliente where fantasia=" +
                              ColocarAspas(cliente) + " limit 1");
        if (registro.rows.empty())
            return true;
        debitos = rede.query(
            "select ValorPrevisto,formapagamento,DebitarLimiteCreditoCliente from recpag left join "
            "formapag on formapag.descricao=formapagamento where Cliente=" +
            ColocarAspas(cliente) + " and (tipo='2' or tipo='8')");
    } catch (const SqlError& e) {
        // Without the customer's figures the sale cannot be weighed against its limit.
        MostrarMensagem(NomeUsuario +
                            ", não foi possível verificar o limite de crédito do cliente: " + e.message(),
                        "Operação cancelada...", "OK", {.cor = Amarelo});
        return false;
    }
    PrecoClienteAtual = registro.rows[0][1].value_or(QString());
    // The debt is added in exact millionths: the entries hold four decimals, and a double sum of
    // fifty amounts of 0,4001 lands just under the half cent and lets a debt over the limit pass.
    Dinheiro soma = Dinheiro::deDouble(valor);
    for (const auto& linha : debitos.rows)
        if (linha[2].value_or(QString()).trimmed().toUpper() != "N")
            soma += Dinheiro::deDouble(linha[0].value_or("0").toDouble());
    const Dinheiro limite = Dinheiro::deDouble(registro.rows[0][2].value_or("0").toDouble());
    bool liberado = true;
    // A total equal to the limit is accepted.
    if (limite.positivo() && limite < soma) {
        MostrarMensagem(NomeUsuario + ", este cliente está com limite de crédito estourado " +
                            "Será necessário quitar os débitos ou aumentar o Limite !!!",
                        "Operação cancelada...", "OK", {.cor = Amarelo});
        liberado = false;
    }
    if (limite < Dinheiro()) {
        MostrarMensagem(NomeUsuario + " este cliente está com limite de negativo, " +
                            "Será necessário regularizar isso Primeiro !!!",
                        "Operação Cancelada...", "OK", {.cor = Amarelo});
        liberado = false;
    }
    return liberado;
}
