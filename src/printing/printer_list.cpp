#include "printing/printer_list.h"

#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"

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
    Destinos() { total = cupsGetDests2(CUPS_HTTP_DEFAULT, &lista); }
    ~Destinos() { cupsFreeDests(total, lista); }
    Destinos(const Destinos&) = delete;
    Destinos& operator=(const Destinos&) = delete;
};

QString NomeDestino(const cups_dest_t& d)
{
    QString nome = QString::fromUtf8(d.name);
    if (d.instance)
        nome += "/" + QString::fromUtf8(d.instance);
    return nome;
}
} // namespace

QStringList ListaImpressoras()
{
    QStringList nomes;
    const Destinos destinos;
    for (int i = 0; i < destinos.total; ++i)
        nomes << NomeDestino(destinos.lista[i]);
    nomes << ImpressoraPdf;
    return nomes;
}

QString NomeImpressoraPadrao()
{
    const Destinos destinos;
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
    IndiceImpressoraPadrao = QString::number(std::max<qsizetype>(0, nomes.indexOf(NomeImpressoraPadrao())));
}
