/*
 * Wraps single FTP operations on a server whose address and login the caller supplies. Sending and
 * receiving first check the settings, then all three operations create an optional progress window
 * and hand the work to a TransferenciaFtp that lives for one call. The returned bool tells whether
 * the operation was started; its success has to be read from ResultadoTransferencia afterwards.
 */
#include "core/net/ftp_routines.h"

#include "core/net/transferencia_ftp.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"

namespace {
// Goes through all four settings instead of stopping at the first empty one, so with login and
// password both missing the user gets two messages, in the table's order.
bool ConfiguracaoCompleta(const QString& pastaRemota, const QString& endereco, const QString& login,
                          const QString& senha)
{
    const std::pair<const QString*, const char*> itens[] = {
        {&endereco, "qual o endereço na web"},
        {&pastaRemota, "qual a pasta na web"},
        {&login, "qual o login na web"},
        {&senha, "qual a senha na web"},
    };
    bool completa = true;
    for (const auto& [valor, oque] : itens) {
        if (!valor->isEmpty())
            continue;
        completa = false;
        MostrarMensagem(NomeUsuario + ", defina primeiro na configuração " + "de FTP na aba aerovo " + oque +
                            " para armazenar os arquivos !!!",
                        "Atenção", "OK", {.padrao = "SIM"});
    }
    return completa;
}

std::unique_ptr<ObservadorTransferencia> Janela()
{
    return CriarJanelaTransferencia ? CriarJanelaTransferencia() : nullptr;
}
} // namespace

bool EnviarArquivoFtp(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo,
                      const QString& endereco, const QString& login, const QString& senha)
{
    if (!ConfiguracaoCompleta(pastaRemota, endereco, login, senha))
        return false;
    // Must be a named variable: the transfer is a temporary that keeps a raw pointer to the
    // window, so the window has to outlive the whole statement.
    const auto janela = Janela();
    TransferenciaFtp(janela.get())
        .InternetEnviarGeral(pastaLocal, pastaRemota, arquivo, endereco, login, senha);
    return true;
}

bool ReceberArquivoFtp(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo,
                       const QString& endereco, const QString& login, const QString& senha)
{
    if (!ConfiguracaoCompleta(pastaRemota, endereco, login, senha))
        return false;
    const auto janela = Janela();
    TransferenciaFtp(janela.get())
        .InternetReceberGeral(pastaLocal, pastaRemota, arquivo, endereco, login, senha);
    return true;
}

bool RemoverArquivoFtp(const QString& pastaRemota, const QString& arquivo, const QString& endereco,
                       const QString& login, const QString& senha)
{
    // An empty remote folder is not refused here; the transfer turns it into "/", so the file is
    // looked for in the root.
    const auto janela = Janela();
    TransferenciaFtp(janela.get()).InternetRemoverGeral(pastaRemota, arquivo, endereco, login, senha);
    return true;
}
