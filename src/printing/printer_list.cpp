/*
 * Lists the CUPS destinations with the program's PDF printer after them, and fills the global
 * state with that list and the default printer's index. Each query opens its own connection and
 * gives up after the time allowed; with no scheduler the PDF printer is left alone.
 */
#include "printing/printer_list.h"

#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "platform/print/print_scheduler.h"

#include <cups/cups.h>

QString& IndiceImpressora = SessaoDoPrograma.sessao.IndiceImpressora;
QString& IndiceImpressoraPadrao = SessaoDoPrograma.sessao.IndiceImpressoraPadrao;
QString& LarguraPapel = SessaoDoPrograma.sessao.LarguraPapel;
QString& AlturaPapel = SessaoDoPrograma.sessao.AlturaPapel;

namespace {
struct Destinos
{
    cups_dest_t* lista = nullptr;
    int total = 0;
    // Asked over a connection that gives up (every start of the program reads the default
    // printer's name): a scheduler out of reach or silent lists no printer.
    explicit Destinos(int esperaMs)
    {
        const ConexaoAgendadorImpressao conexao(esperaMs);
        if (conexao)
            total = cupsGetDests2(conexao.http(), &lista);
    }
    // cupsGetDests2 allocates the array and this object owns it; a copy would free it twice.
    ~Destinos() { cupsFreeDests(total, lista); }
    Destinos(const Destinos&) = delete;
    Destinos& operator=(const Destinos&) = delete;
};

QString NomeDestino(const cups_dest_t& d)
{
    QString nome = QString::fromUtf8(d.name);
    // An instance is a second set of options on one queue, told apart as "laser/draft".
    if (d.instance)
        nome += "/" + QString::fromUtf8(d.instance);
    return nome;
}
} // namespace

QStringList ListaImpressoras(int esperaMs)
{
    QStringList nomes;
    const Destinos destinos(esperaMs);
    for (int i = 0; i < destinos.total; ++i)
        nomes << NomeDestino(destinos.lista[i]);
    nomes << ImpressoraPdf;
    return nomes;
}

QString NomeImpressoraPadrao(int esperaMs)
{
    const Destinos destinos(esperaMs);
    for (int i = 0; i < destinos.total; ++i)
        if (destinos.lista[i].is_default)
            return NomeDestino(destinos.lista[i]);
    return ImpressoraPdf;
}

QString PastaImpressoraPdf()
{
    return CaminhoSistema("pdf");
}

void CarregarImpressoras()
{
    const QStringList nomes = ListaImpressoras();
    EstadoVariaveis().NomeImpressora = nomes;
    // The default is asked in a second query, so its name can be missing from the list just read:
    // indexOf then gives -1, stored as "0".
    IndiceImpressoraPadrao = QString::number(std::max<qsizetype>(0, nomes.indexOf(NomeImpressoraPadrao())));
}
