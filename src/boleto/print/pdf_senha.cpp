/*
 * Encrypts a PDF in memory with qpdf and writes it back over the same path, with failures to read,
 * encrypt or save raised as EZEDiBoleto.
 */
#include "boleto/print/pdf_senha.h"

#include "boleto/engine/excecoes.h"

#include <QFile>
#include <QSaveFile>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

void ProtegerPdfComSenha(const QString& arquivo, const QString& senha)
{
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        throw EZEDiBoleto(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, entrada.errorString()));
    const QByteArray original = entrada.readAll();
    entrada.close();
    const QByteArray chave = senha.toUtf8();
    std::string protegido;
    try {
        QPDF pdf;
        // qpdf reads objects from this buffer on demand, so original must stay alive and unchanged
        // until write() returns.
        pdf.processMemoryFile(arquivo.toUtf8().constData(), original.constData(), size_t(original.size()));
        QPDFWriter escritor(pdf);
        escritor.setOutputMemory();
        // User and owner password are the same; the flags that follow allow every operation, full
        // printing included, and the last one encrypts the metadata too.
        escritor.setR6EncryptionParameters(chave.constData(), chave.constData(), true, true, true, true, true,
                                           true, qpdf_r3p_full, true);
        escritor.write();
        const std::shared_ptr<Buffer> bytes = escritor.getBufferSharedPointer();
        protegido.assign(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
    } catch (const std::exception& e) {
        throw EZEDiBoleto(QStringLiteral("Não foi possível proteger o arquivo %1 com senha: %2")
                              .arg(arquivo, QString::fromLocal8Bit(e.what())));
    }
    QSaveFile saida(arquivo);
    // QSaveFile replaces the target only in commit(), so a failed or short write leaves the
    // previous PDF in place.
    if (!saida.open(QIODevice::WriteOnly) ||
        saida.write(protegido.data(), qint64(protegido.size())) != qint64(protegido.size()) ||
        !saida.commit())
        throw EZEDiBoleto(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, saida.errorString()));
}
