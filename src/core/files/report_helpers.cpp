/*
 * Gathers separate helpers that keep no state between calls: picture conversion, file copying,
 * version and list comparison, and a lookup of a document's invoice state. They report failure in
 * different ways: ConverterJpg and VersaoParaNumero raise, CopiarArquivo shows a message and
 * returns false, and the two lookups return -1 or an empty text.
 */
#include "core/files/report_helpers.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>
#include <stdexcept>

void ConverterJpg(const QString& arquivo, int qualidade)
{
    QImageReader leitor(arquivo);
    const QImage imagem = leitor.read();
    if (imagem.isNull())
        throw std::runtime_error(
            ("não foi possível ler a imagem " + arquivo + ": " + leitor.errorString()).toStdString());
    const QFileInfo info(arquivo);
    // completeBaseName drops just the last extension, so logo.v2.bmp becomes logo.v2.jpg in the
    // same folder.
    const QString destino = info.path() + "/" + info.completeBaseName() + ".jpg";
    if (!imagem.save(destino, "JPEG", qualidade == 0 ? 100 : qualidade))
        throw std::runtime_error(("não foi possível gravar a imagem " + destino).toStdString());
}

bool CopiarArquivo(const QString& origem, const QString& destino)
{
    const auto completo = [](const QString& caminho) {
        return QFileInfo(caminho).isAbsolute() ? caminho : PastaPrograma() + "/" + caminho;
    };
    const QString de = completo(origem), para = completo(destino);
    // The copy is written beside the target and takes its place in one step once whole: a copy
    // that fails halfway leaves the old target, and a file copied onto itself stays as it was.
    QFile entrada(de);
    if (QFileInfo(de).isFile() && entrada.open(QIODevice::ReadOnly)) {
        QSaveFile saida(para);
        bool ok = saida.open(QIODevice::WriteOnly);
        while (ok && !entrada.atEnd()) {
            const QByteArray bloco = entrada.read(1 << 16);
            // Blocks hold up to 65536 bytes, so a file of 150000 bytes takes three, the last of
            // 18928. An empty block before the end of the file means a read error and stops the
            // copy. An empty source skips the loop and still gives an empty target.
            ok = !bloco.isEmpty() && saida.write(bloco) == bloco.size();
        }
        if (ok && saida.commit()) {
            // Done after the commit, since only then does the new file stand under the target's
            // name. A failure here does not undo the copy.
            QFile::setPermissions(para, entrada.permissions());
            return true;
        }
        saida.cancelWriting();
    }
    OpcoesMensagem opcoes;
    opcoes.cor = Vermelho;
    MostrarMensagem("Não foi possível fazer a cópia do arquivo (" + origem + ") para (" + destino + ")",
                    "Atenção", "ERRO", opcoes);
    return false;
}

qint64 VersaoParaNumero(const QString& versao)
{
    static const QRegularExpression formato(R"(^\s*(\d+)\.(\d+)\.(\d+)-(\d{1,5})\s*$)");
    const QRegularExpressionMatch m = formato.match(versao);
    if (!m.hasMatch())
        throw std::invalid_argument(("'" + versao + "' não é uma versão válida").toStdString());
    // Version 1.2.3-45 gives 10000 + 2000 + 300 + 45 = 12345.
    return m.captured(1).toLongLong() * 10000 + m.captured(2).toLongLong() * 1000 +
           m.captured(3).toLongLong() * 100 + m.captured(4).toLongLong();
}

int PosicaoNaLista(const QString& texto, const QStringList& lista)
{
    const QString procurado = texto.toLower();
    // With the list a, "", b, a search for b gives -1, because the empty element ends the walk. An
    // empty text is therefore not found either, and of duplicates the first wins.
    for (int i = 0; i < lista.size() && !lista[i].isEmpty(); ++i)
        if (lista[i].toLower() == procurado)
            return i;
    return -1;
}

QString SituacaoDanfe(const QString& empresa, const QString& numero)
{
    Dataset ds(&QvDbGlobal().Rede);
    if (!AbrirSql(ds, &QvDbGlobal().Rede,
                  "select danfe,autorizacao from danfe where empresa=" + ColocarAspas(empresa) +
                      " and numero=" + ColocarAspas(numero) + " limit 0,1") ||
        ds.isEmpty())
        return {};
    // A row whose two fields are empty gives "()", which differs from the empty text returned for
    // no row or a failed query.
    return ds.fieldByName("danfe").asString() + "(" + ds.fieldByName("autorizacao").asString().toUpper() +
           ")";
}
