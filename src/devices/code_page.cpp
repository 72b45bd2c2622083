#include "devices/code_page.h"

#include <cerrno>
#include <iconv.h>
#include <map>
#include <string>

int NumeroPaginaDeCodigo(TZEDiPosPaginaCodigo pagina)
{
    switch (pagina) {
    case pc437:
        return 437;
    case pc850:
        return 850;
    case pc852:
        return 852;
    case pc860:
        return 860;
    case pcUTF8:
        return 65001;
    case pc1252:
        return 1252;
    case pcNone:
        break;
    }
    return 0;
}

QString TirarAcentosImpressora(const QString& texto)
{
    QString plano;
    plano.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() < 0x80) {
            plano += c;
            continue;
        }
        const QString decomposto = QString(c).normalized(QString::NormalizationForm_D);
        // A letter with marks keeps its letter; anything else stays as it is.
        if (decomposto.size() > 1 && decomposto.at(0).unicode() < 0x80)
            plano += decomposto.at(0);
        else
            plano += c;
    }
    return plano;
}

namespace {

// One converter per code page and thread, opened once: opening loads the page's module.
iconv_t ConversorPara(const char* destino)
{
    struct Conversores
    {
        std::map<std::string, iconv_t> abertos;
        ~Conversores()
        {
            for (auto& [nome, cd] : abertos)
                if (cd != iconv_t(-1))
                    iconv_close(cd);
        }
    };
    thread_local Conversores conversores;
    auto [it, novo] = conversores.abertos.try_emplace(destino, iconv_t(-1));
    if (novo)
        it->second = iconv_open(destino, "UTF-8");
    else if (it->second != iconv_t(-1))
        iconv(it->second, nullptr, nullptr, nullptr, nullptr);
    return it->second;
}

QByteArray ConverterIconv(const QString& texto, const char* destino)
{
    const QByteArray utf8 = texto.toUtf8();
    iconv_t cd = ConversorPara(destino);
    if (cd == iconv_t(-1))
        return utf8;
    QByteArray saida;
    saida.resize(utf8.size() * 2 + 16);
    char* entrada = const_cast<char*>(utf8.constData());
    size_t restaEntrada = size_t(utf8.size());
    char* escrita = saida.data();
    size_t restaSaida = size_t(saida.size());
    while (restaEntrada > 0) {
        if (iconv(cd, &entrada, &restaEntrada, &escrita, &restaSaida) != size_t(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype usado = escrita - saida.data();
            saida.resize(saida.size() * 2);
            escrita = saida.data() + usado;
            restaSaida = size_t(saida.size() - usado);
        } else {
            // A character the page has no way to write: "?" in its place.
            if (restaSaida == 0) {
                const qsizetype usado = escrita - saida.data();
                saida.resize(saida.size() + 16);
                escrita = saida.data() + usado;
                restaSaida = size_t(saida.size() - usado);
            }
            *escrita++ = '?';
            --restaSaida;
            // Skip the whole UTF-8 sequence of the character.
            do {
                ++entrada;
                --restaEntrada;
            } while (restaEntrada > 0 && (uchar(*entrada) & 0xC0) == 0x80);
        }
    }
    saida.truncate(escrita - saida.data());
    return saida;
}

} // namespace

QByteArray TextoNaPaginaDeCodigo(const QString& texto, TZEDiPosPaginaCodigo pagina)
{
    switch (pagina) {
    case pc437:
        return ConverterIconv(texto, "IBM437//TRANSLIT");
    case pc850:
        return ConverterIconv(texto, "IBM850//TRANSLIT");
    case pc852:
        return ConverterIconv(texto, "IBM852//TRANSLIT");
    case pc860:
        return ConverterIconv(texto, "IBM860//TRANSLIT");
    case pcUTF8:
        return texto.toUtf8();
    case pc1252:
        return ConverterIconv(texto, "CP1252//TRANSLIT");
    case pcNone:
        break;
    }
    return ConverterIconv(TirarAcentosImpressora(texto), "CP1252//TRANSLIT");
}
