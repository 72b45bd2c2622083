/*
 * Loads a supplier's NF-e from a file or a text into the component and accepts it only with a
 * 44-digit access key and at least one item. The file route decodes the bytes as UTF-8 and joins
 * the text route, which parses, checks and, on failure, empties the note list and fills erro. The
 * other functions turn fields of the note into numbers, texts and formatted documents.
 */
#include "fiscal/nfe_captura/nota_compra.h"

#include "fiscal/nfe/component/zedi_nfe.h"

#include <QFile>
#include <exception>

namespace {

bool NotaUtilizavel(TZEDiNFe& componente, QString& erro)
{
    if (componente.NotasFiscais.Count() == 0) {
        erro = QStringLiteral("o arquivo não contém uma NF-e");
        return false;
    }
    const nfe::TNFe& nota = componente.NotasFiscais[0].NFe;
    // A document the reader did not recognise comes back as an empty note: nothing of it may
    // become a purchase.
    if (ChaveDaNota(nota).size() != 44) {
        erro = QStringLiteral("o arquivo não foi lido como uma NF-e (sem chave de acesso)");
        return false;
    }
    if (nota.Det.Count() == 0) {
        erro = QStringLiteral("a NF-e não tem itens");
        return false;
    }
    return true;
}

} // namespace

bool CarregarNotaCompra(TZEDiNFe& componente, const QString& arquivo, QString& erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("não foi possível ler o arquivo ") + arquivo;
        return false;
    }
    return CarregarNotaCompraTexto(componente, QString::fromUtf8(f.readAll()), erro);
}

bool CarregarNotaCompraTexto(TZEDiNFe& componente, const QString& xml, QString& erro)
{
    // NotaUtilizavel looks at index 0, so notes of an earlier load must go first or the old one
    // would be judged.
    componente.NotasFiscais.Clear();
    try {
        componente.NotasFiscais.LoadFromString(xml, false);
    } catch (const std::exception& e) {
        componente.NotasFiscais.Clear();
        erro = QString::fromUtf8(e.what());
        return false;
    }
    if (!NotaUtilizavel(componente, erro)) {
        componente.NotasFiscais.Clear();
        return false;
    }
    return true;
}

QString ChaveDaNota(const nfe::TNFe& nota)
{
    // Answers empty when a non-digit is left after the prefix is removed; the length is checked by
    // NotaUtilizavel.
    QString id = Texto(nota.infNFe.Id);
    id.remove(QStringLiteral("NFe"));
    for (const QChar c : id)
        if (!c.isDigit())
            return {};
    return id;
}

double ValorNota(const nfe::Decimal& d)
{
    return std::stod(d.formatar(d.casasUsadas()));
}

QString TextoNota(const nfe::Decimal& d)
{
    return QString::fromStdString(d.formatar(d.casasUsadas())).replace('.', ',');
}

QString Texto(const std::string& s)
{
    return QString::fromStdString(s);
}

QString DocumentoFormatado(const QString& documento)
{
    QString d;
    for (const QChar c : documento)
        if (c.isDigit())
            d += c;
    // Up to 11 digits take the form 123.456.789-01; longer documents take the supplier key form,
    // 12345678/0001-95.
    if (d.size() <= 11) {
        d = d.rightJustified(11, '0');
        return d.left(3) + "." + d.mid(3, 3) + "." + d.mid(6, 3) + "-" + d.mid(9, 2);
    }
    return ChaveFornecedor(d);
}

QString ChaveFornecedor(const QString& documento)
{
    QString d;
    for (const QChar c : documento)
        if (c.isDigit())
            d += c;
    // Short documents are padded on the left: 12345678901 becomes 00012345678901 and then
    // 00012345/6789-01.
    d = d.rightJustified(14, '0');
    return d.left(8) + "/" + d.mid(8, 4) + "-" + d.mid(12, 2);
}
