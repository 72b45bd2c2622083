/*
 * Stores, loads and removes the pictures of a product. The path functions choose a file name,
 * GravarFotoArquivo writes the file and records its path, and GravarFotoBanco puts the JPEG bytes
 * straight into a column of `estoque`. Most updates find the product by recno, while
 * ApagarCaminhoFoto uses company and code. The functions hold no state, so the caller passes the
 * path from one step to the next.
 */
#include "products/pictures/fotos_produto.h"

#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

QString NomeArquivoSeguro(const QString& texto)
{
    QString nome = texto.trimmed();
    // Separators, wildcards, quotes and control characters each become "_", then each ".." does:
    // "A/1..2" gives "A_1_2". An empty text stays empty.
    nome.replace(QRegularExpression(R"([\\/:*?"<>|\x00-\x1f])"), "_");
    nome.replace("..", "_");
    return nome;
}

QString CaminhoFotoColada(const QString& caminhoFoto, const QString& empresa, const QString& codigo)
{
    // Company and code are joined before the cleaning, so a ".." formed where they meet is caught
    // as well. "LOJA" and "15" give "LOJA15.JPG".
    const QString nome = NomeArquivoSeguro(empresa + codigo) + ".JPG";
    if (!caminhoFoto.isEmpty())
        return caminhoFoto + nome;
    return CaminhoSistema("foto/" + nome);
}

QString CaminhoFotoEscolhida(const QString& recno)
{
    return CaminhoSistema("foto/" + NomeArquivoSeguro(recno) + ".jpg");
}

bool GravarFotoArquivo(const QString& recno, const QImage& foto, const QString& caminho)
{
    // The folder is created first, since saving an image does not create missing folders.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    if (foto.isNull() || !foto.save(caminho, "JPG", 100)) {
        MostrarMensagem(NomeUsuario + ", imagem não foi definida !!!", "Atenção", "ERRO");
        return false;
    }
    // The row is updated only after the file is written, so a failed save leaves the product with
    // its former picture.
    return ExecutaSql("update estoque set localfotoproduto=" + ColocarAspas(caminho) +
                          ",fotoproduto=null where recno=" + ColocarAspas(recno),
                      nullptr, true);
}

bool GravarFotoBanco(const QString& recno, const QString& coluna, const QImage& foto, int largura, int altura)
{
    // A column name cannot be quoted like a value, so only these two names are let into the
    // statement.
    if (coluna != "fotoproduto" && coluna != "imgtablet")
        return false;
    // The limits are in pixels and include the edge: with 200 x 200, a picture of exactly that
    // size passes and 201 x 200 does not. A null image is refused with the same message.
    if (foto.isNull() || foto.width() > largura || foto.height() > altura) {
        MostrarMensagem(NomeUsuario + ", a foto deve ter no máximo " + QString::number(largura) + " x " +
                            QString::number(altura) + " pixels !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    // The JPEG is built in memory and written as a bytes literal, so no temporary file is needed.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    foto.save(&buffer, "JPG", 100);
    return ExecutaSql("update estoque set " + coluna + "=" + SqlBytesLiteral(bytes) +
                          " where recno=" + ColocarAspas(recno),
                      nullptr, true);
}

bool ApagarFotoBanco(const QString& recno, const QString& coluna)
{
    if (coluna != "fotoproduto" && coluna != "imgtablet")
        return false;
    return ExecutaSql("update estoque set " + coluna + "=null where recno=" + ColocarAspas(recno), nullptr,
                      true);
}

bool DefinirCaminhoFoto(const QString& recno, const QString& caminho)
{
    return ExecutaSql("update estoque set localfotoproduto=" + ColocarAspas(caminho) +
                          " where recno=" + ColocarAspas(recno),
                      nullptr, true);
}

QImage CarregarFotoProduto(const QString& caminho, const QString& empresa, const QString& codigo)
{
    // A product without a picture is a normal case: it gives a null image and no message.
    if (caminho.isEmpty())
        return {};
    // The reader is used instead of loading into QImage directly because it can tell why the read
    // failed.
    QImageReader leitor(caminho);
    const QImage foto = leitor.read();
    if (!foto.isNull())
        return foto;
    MostrarMensagem(leitor.errorString() + " foto do produto [" + empresa + " " + codigo +
                        " ] danificada ou fora de padrão",
                    "Atenção", "OK");
    return QImage(CaminhoSistema("bmp/foto.bmp"));
}

bool ApagarCaminhoFoto(const QString& empresa, const QString& codigo, bool podeAlterar,
                       const ControlRef& foco)
{
    if (!podeAlterar) {
        MostrarMensagem(NomeUsuario + ", você não tem direito a apagar essa foto !!!", "Atenção", "OK",
                        {.foco = foco});
        return false;
    }
    if (MostrarMensagem(NomeUsuario + ", deseja realmente apaga a foto desse registro ?", "Responda-me",
                        "?") != "SIM")
        return false;
    // Only the path is emptied; a picture kept in `fotoproduto` stays.
    return ExecutaSql("update estoque set localfotoproduto='' where codigo=" + ColocarAspas(codigo) +
                          " and empresa=" + ColocarAspas(empresa),
                      nullptr, true);
}

bool DefinirImagemFast(const QString& recno, int posicao)
{
    // Any negative position is stored as -1, so "none" has a single value: -5 becomes -1, while 0
    // and 3 are kept.
    return ExecutaSql("update estoque set imfast=" + QString::number(posicao < 0 ? -1 : posicao) +
                          " where recno=" + ColocarAspas(recno),
                      nullptr, true);
}
