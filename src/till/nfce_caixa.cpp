#include "till/nfce_caixa.h"

#include "till/consumidor_caixa.h"
#include "till/sql_caixa.h"

#include "core/business/vendedor_padrao.h"
#include "core/config/settings.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"

namespace {
EmissorNfceMovimento& Emissor()
{
    static EmissorNfceMovimento emissor;
    return emissor;
}

// This machine's checkout record holds the consumer of the sale the checkout has in hand, and the
// NFC-e reads its consumer from there. A posted document's note takes the consumer asked for it,
// or none when none was asked; afterwards the record is the checkout's sale's again, so neither
// consumer reaches the other's note (nor an interrupted sale's recovery). The cash desk's current
// customer and the CPF handed over come back too: the document's customer, or the name confirmed
// for its note, is not the customer of the sale the cash desk has in hand (the cash desk takes a
// name handed over by its utilities as its sale's).
class ConsumidorDoDocumento
{
public:
    explicit ConsumidorDoDocumento(bool perguntado)
        : antes_(LerConsumidorCaixa()), clienteAntes_(ClienteNotaConsumidor()), cpfAntes_(CpfNotaConsumidor())
    {
        if (!perguntado && !antes_.cpf.trimmed().isEmpty())
            RestaurarConsumidorCaixa({{}, antes_.nome, antes_.endereco});
    }
    ~ConsumidorDoDocumento()
    {
        ClienteNotaConsumidor() = clienteAntes_;
        CpfNotaConsumidor() = cpfAntes_;
        // Also when the issue ended in the silent abort of a message already shown: nothing may
        // leave a destructor, so a refusal of the server is logged; the checkout's next sale sets
        // the record anew.
        try {
            RestaurarConsumidorCaixa(antes_);
        } catch (const SqlError& e) {
            qWarning("checkout record not restored after the NFC-e: %s", e.what());
        }
    }
    ConsumidorDoDocumento(const ConsumidorDoDocumento&) = delete;
    ConsumidorDoDocumento& operator=(const ConsumidorDoDocumento&) = delete;

private:
    const ConsumidorCaixa antes_;
    const QString clienteAntes_;
    const QString cpfAntes_;
};
} // namespace

void InstalarEmissorNfceMovimento(EmissorNfceMovimento emissor)
{
    Emissor() = std::move(emissor);
}

ResultadoNfceCaixa EmitirNfceCaixa(const QString& numeroTexto,
                                   const std::function<void(const QString&)>& pedirCpf)
{
    const QString numero = numeroTexto.trimmed();
    const QString natureza = Settings().text("CaixaCfopNfcecab").trimmed();
    const QString empresa = ColocarAspas(EmpresaPadrao);
    if (natureza.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", não é possível emitir a NFC-e " +
                            "diretamente pois não foi definido na configuração a CFOP será " +
                            "necessário va em configuração + variaveis globais !!!",
                        "Atenção", "OK");
        return ResultadoNfceCaixa::SemNatureza;
    }
    if (!ValorTill("select recno from vendadet where numero=" + ColocarAspas(numero) +
                   " and empresa=" + empresa + " and tipo=" + ColocarAspas("X") + " limit 0,1")
             .isEmpty()) {
        MostrarMensagem(NomeUsuario + ", no movimento indicado existem " +
                            "itens de troca e a nota fiscal de consumidor eletrônica não contempla " +
                            "troca de produtos!\nA operação será abortada!",
                        "Atenção", "OK");
        return ResultadoNfceCaixa::ItensDeTroca;
    }
    const ConsumidorDoDocumento consumidor{static_cast<bool>(pedirCpf)};
    if (pedirCpf) {
        QString cliente = ValorTill("select cliente from venda where numero=" + ColocarAspas(numero) +
                                    " and empresa=" + empresa + " limit 0,1")
                              .trimmed();
        if (cliente.isEmpty())
            cliente = ValorTill("select cliente from os where numero=" + ColocarAspas(numero) +
                                " and empresa=" + empresa + " limit 0,1")
                          .trimmed();
        // The document's customer is the cash desk's current one while its consumer is asked.
        ClienteAtual = cliente;
        pedirCpf(cliente);
    }
    const QString tabela = QString("DAV,OS-").contains(numero.left(3)) && numero.size() >= 3 ? "os" : "venda";
    const auto doc =
        LinhasTill("select recno,ifnull(modelo,''),ifnull(natureza,'') from " + tabela +
                   " where empresa=" + empresa + " and numero=" + ColocarAspas(numero) + " limit 0,1");
    if (doc.empty()) {
        MostrarMensagem(NomeUsuario + ", não foi encontrada venda [" + EmpresaPadrao + " " + numero + "] !!!",
                        "Atenção", "OK");
        return ResultadoNfceCaixa::NaoEncontrada;
    }
    const QString recno = ColocarAspas(doc.front().at(0));
    if (doc.front().at(2) != natureza)
        ExecutarTill("update " + tabela + " set natureza=" + ColocarAspas(natureza) +
                     " where recno=" + recno);
    if (doc.front().at(1) != "65")
        ExecutarTill("update " + tabela + " set modelo=" + ColocarAspas("65") + " where recno=" + recno);
    if (MostrarMensagem(NomeUsuario + ", deseja emitir NFC-e da venda [" + numero + "] ?", " Responda  !!!",
                        "?", {.cor = Amarelo}) != "SIM")
        return ResultadoNfceCaixa::Recusada;
    if (Emissor())
        Emissor()(numero, EmpresaPadrao, tabela);
    else
        FuncaoIndisponivel("Emissão de NFC-e do movimento (NFC-e)");
    return ResultadoNfceCaixa::Enviada;
}
