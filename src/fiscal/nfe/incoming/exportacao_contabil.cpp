/*
 * Exports the stored XML of a company's sales (`venda`) and service orders (`os`) for a period.
 * ExportarXmlContabil checks the company and end date, runs one query joining both tables to
 * `danfe`, writes a file per access key and then zips the files. Failures come back in `erro`
 * rather than as a thrown ZipError, and files written before a failure stay on disk.
 */
#include "fiscal/nfe/incoming/exportacao_contabil.h"

#include "core/db/linhas_sql.h"
#include "core/db/qv_db.h"
#include "core/services/progresso.h"
#include "core/text/conversoes.h"
#include "platform/zip/zip_archive.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace {

// The letters A-Z, a-z and the digits of a stored access key: what names its file.
QString CaracteresDaChave(const QString& chave)
{
    QString r;
    for (const QChar c : chave)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            r += c;
    return r;
}

// An unreadable date becomes a bare null, and a comparison with null matches no row. Only the end
// date is checked beforehand, so a bad start date gives an empty export without an error.
QString DataExportacaoSql(const QString& data)
{
    const QDate d = QDate::fromString(data.trimmed(), "dd/MM/yyyy");
    return d.isValid() ? ColocarAspas(d.toString("yyyy-MM-dd")) : QString("null");
}

// The parentheses let the caller join two of these with union all. The document number is padded
// to match `danfe`: nf "123" finds notafiscal "00000123". The kind is matched by its position
// inside the list, so "NFC" is found in "NFE,NFC".
QString ConsultaExportacao(const PedidoExportacaoXml& p, const QString& tabela)
{
    const QString t = tabela;
    return "(select danfe.recno as recnodanfe," + t + ".recno as recnovenda," + t + ".nf," + t + ".cliente," +
           t + ".empresa," + t + ".maquina," + t + ".numero,xmlx_cancelado, danfe.xmlx," + t +
           ".modelo,danfe.danfe from " + t + " inner join danfe on danfe.empresa=" + t +
           ".empresa and danfe.numero=" + t + ".numero and danfe.notafiscal=lpad(" + t + ".nf,8," +
           ColocarAspas("0") + ") and locate(danfe.tiponfcnfe," + ColocarAspas(TiposExportacao(p)) +
           ")>0 and danfe.autorizacao=" + ColocarAspas(p.situacao) + " where " + t +
           ".data>=" + DataExportacaoSql(p.inicio) + " and " + t + ".data<=" + DataExportacaoSql(p.fim) +
           " and " + t + ".empresa=" + ColocarAspas(p.empresa) + " and " + t + ".nf is not null and " + t +
           ".nf<>'')";
}

} // namespace

QString TiposExportacao(const PedidoExportacaoXml& p)
{
    QStringList t;
    // With neither kind chosen this falls back to NFE, and NomeTiposExportacao falls back to "NFe"
    // likewise, so the file name agrees with the query.
    if (p.nfe || !p.nfce)
        t << "NFE";
    if (p.nfce)
        t << "NFC";
    return t.join(',');
}

QString NomeTiposExportacao(const PedidoExportacaoXml& p)
{
    if (p.nfe && p.nfce)
        return "NFe_NFCe";
    return p.nfce ? "NFCe" : "NFe";
}

ExportacaoXml ExportarXmlContabil(const PedidoExportacaoXml& pedido)
{
    ExportacaoXml r;
    if (pedido.empresa.trimmed().isEmpty()) {
        r.erro = "Selecione uma empresa para continuar!";
        return r;
    }
    const QDate fim = QDate::fromString(pedido.fim.trimmed(), "dd/MM/yyyy");
    if (!fim.isValid()) {
        r.erro = pedido.fim.trimmed() + " não é uma data válida para a data do Fim";
        return r;
    }
    r.pastaBase = QDir(pedido.pastaPrograma).filePath("xml/contabilidade/" + pedido.empresa.toLower());
    const auto linhas = LinhasSql(*ConexaoRede(), ConsultaExportacao(pedido, "venda") + " union all " +
                                                      ConsultaExportacao(pedido, "os"));
    // The end date alone names the folder: 20/01/2024 to 10/02/2024 goes to 2024_02.
    r.pastaMes = r.pastaBase + "/" + fim.toString("yyyy_MM");
    QDir().mkpath(r.pastaMes);
    if (pedido.separarPorModelo) {
        QDir().mkpath(r.pastaMes + "/55");
        QDir().mkpath(r.pastaMes + "/65");
    }
    for (const LinhaSql& l : linhas) {
        // Any model other than 55 goes to folder 65.
        const QString pasta =
            !pedido.separarPorModelo ? r.pastaMes : r.pastaMes + (l.value("modelo") == "55" ? "/55" : "/65");
        const QString cancelado = l.value("xmlx_cancelado");
        // Named by the letters and digits of the stored access key only: a key column holding
        // separators or dots never leads the file out of the month's folder.
        const QString chave = CaracteresDaChave(l.value("danfe"));
        if (chave.isEmpty()) {
            r.erro = "A nota " + l.value("nf") + " (" + l.value("numero") +
                     ") não tem a chave de acesso que dá nome ao seu arquivo, verifique!";
            return r;
        }
        const QString arquivo = pasta + "/" + chave + ".xml";
        QFile f(arquivo);
        // The write is buffered: a full disk shows only at the flush, before the file is zipped.
        const QByteArray dados = (cancelado.trimmed().isEmpty() ? l.value("xmlx") : cancelado).toUtf8();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size() ||
            !f.flush()) {
            r.erro = "Não foi possível gravar o arquivo " + arquivo;
            return r;
        }
        // Rows sharing a key write the same file, the last one winning; listing it once keeps it
        // from being zipped twice.
        if (!r.arquivos.contains(arquivo))
            r.arquivos << arquivo;
    }
    if (r.arquivos.isEmpty())
        return r;
    QString nome = "Notas_" + NomeTiposExportacao(pedido) + "_" + pedido.empresa + "_" +
                   pedido.agora.toString("dd/MM/yyyy HH:mm:ss");
    // Slashes would split the path and Windows refuses colons: "05/03/2024 14:07:09" becomes
    // "05-03-2024_140709". The company's name in it is changed the same way.
    nome.replace('/', '-').replace(' ', '_').remove(':');
    r.zip = r.pastaBase + "/" + nome + ".zip";
    const AlertaAberto alerta("Comprimindo arquivos[" + nome + ".zip], aguarde...");
    try {
        QFile::remove(r.zip);
        for (const QString& a : r.arquivos)
            ZipAddFile(r.zip, a);
    } catch (const ZipError& e) {
        // The zip path stays filled in after a failure, so `erro` has to be checked before using
        // it.
        r.erro = e.message();
    }
    return r;
}
