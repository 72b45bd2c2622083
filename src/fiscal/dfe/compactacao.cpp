/*
 * Turns compressed byte arrays into plain ones and back, in memory, through zlib. Descompactar
 * picks the window setting from the first bytes and hands the work to Inflar, which grows the
 * output up to a limit. CompactarGzip goes the other way in a single deflate call. The functions
 * share no state, and each ends the zlib stream it opened.
 */
#include "fiscal/dfe/compactacao.h"

#include "fiscal/dfe/dfe_exception.h"

#include <zlib.h>

bool Inflar(const QByteArray& dados, int janela, qsizetype inicio, qsizetype limite, QByteArray& saida)
{
    saida.clear();
    if (inicio < 0 || inicio > dados.size())
        return false;
    z_stream z = {};
    if (inflateInit2(&z, janela) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData() + inicio));
    z.avail_in = uInt(dados.size() - inicio);
    char buf[32768];
    int r;
    // Each round yields at most 32768 bytes and the size is tested after it, so `saida` can pass
    // `limite` by up to one buffer. Descompactar needs that excess to tell an oversized document
    // from a bad one. Truncated input also ends the loop, as inflate then returns Z_BUF_ERROR
    // instead of Z_OK.
    do {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        r = inflate(&z, Z_NO_FLUSH);
        saida.append(buf, qsizetype(sizeof buf - z.avail_out));
    } while (r == Z_OK && saida.size() <= limite);
    inflateEnd(&z);
    return r == Z_STREAM_END && saida.size() <= limite;
}

QByteArray Descompactar(const QByteArray& dados)
{
    const auto b = [&](int i) { return static_cast<unsigned char>(dados.at(i)); };
    int janela = 0;
    if (dados.size() >= 3 && b(0) == 0x1F && b(1) == 0x8B && b(2) == 0x08)
        janela = 16 + MAX_WBITS;
    else if (dados.size() >= 2 && b(0) == 0x78 && b(1) == 0x9C)
        janela = MAX_WBITS;
    QByteArray saida;
    if (janela != 0 && Inflar(dados, janela, 0, kLimiteDocumentoDescompactado, saida))
        return saida;
    if (saida.size() > kLimiteDocumentoDescompactado)
        throw EZEDiDFeException(QStringLiteral("Documento compactado com mais de %1 MB ao descompactar")
                                    .arg(kLimiteDocumentoDescompactado / (1024 * 1024)));
    throw EZEDiDFeException(QStringLiteral("O seu compilador não tem suporte nativo a ZipFile."));
}

QByteArray CompactarGzip(const QByteArray& dados)
{
    z_stream z = {};
    // 16 + 15 bits of window: a gzip header and trailer around the deflate stream.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EZEDiDFeException(QStringLiteral("Falha ao compactar os dados"));
    QByteArray saida;
    // deflateBound gives the worst-case size, so the one Z_FINISH call below can reach
    // Z_STREAM_END without a loop.
    saida.resize(qsizetype(deflateBound(&z, uLong(dados.size()))) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    const qsizetype tamanho = qsizetype(z.total_out);
    deflateEnd(&z);
    if (r != Z_STREAM_END)
        throw EZEDiDFeException(QStringLiteral("Falha ao compactar os dados"));
    saida.truncate(tamanho);
    return saida;
}
