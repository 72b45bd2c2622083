/*
 * Finds one `danfe` row for the note actions and supplies their small shared steps: XML display,
 * emission form switch, SQL timestamp, error text and file copies. The three public readers differ
 * only in the condition they build; one select turns the match into a record, on the connection
 * given or else on `QvDbGlobal().Rede`. Backups go from key to file name to private write, and
 * stop at a key without digits. Nothing is cached here: the emission form lives in the stored
 * configuration and the shared component.
 */
#include "fiscal/nfce/issuing/acoes_nfce.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// `onde` goes into the SQL as it stands, so callers quote their values first. Of several matching
// rows the one with the lowest `recno` wins.
std::optional<LinhaDanfeNFCe> LinhaDanfeDoSelect(Connection& c, const QString& onde, const QString& tipo)
{
    const ResultSet r =
        c.query("select recno,empresa,numero,notafiscal,danfe,autorizacao,xmlx,xmlx_cancelado,"
                "cliente,maquina,ambiente,nRegDPEC,DhRegDPEC from danfe where " +
                onde + " and tiponfcnfe=" + ColocarAspas(tipo) + " order by recno limit 1");
    if (r.rows.empty())
        return std::nullopt;
    const auto& l = r.rows[0];
    // The XML columns are blobs: their bytes come one per character and are read as text here.
    auto v = [&](size_t i) {
        const QString valor = l[i].value_or(QString());
        return r.columns[i].binary ? TextFromStoredBytes(valor.toLatin1()) : valor;
    };
    // Filled by position: the select's column order must stay that of the members of
    // `LinhaDanfeNFCe`, or values land in the wrong fields. A NULL column arrives as empty text.
    return LinhaDanfeNFCe{v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10), v(11), v(12)};
}

} // namespace

std::optional<LinhaDanfeNFCe> LerDanfeNFCe(const QString& empresa, const QString& numero, Connection* conexao,
                                           const QString& tipo)
{
    return LinhaDanfeDoSelect(conexao ? *conexao : QvDbGlobal().Rede,
                              "empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero),
                              tipo);
}

std::optional<LinhaDanfeNFCe> LerDanfeNFCePorRecno(const QString& recno, Connection* conexao,
                                                   const QString& tipo)
{
    // The movement is not checked here; `CancelarNFCe` compares company and number itself after
    // this read.
    return LinhaDanfeDoSelect(conexao ? *conexao : QvDbGlobal().Rede, "recno=" + ColocarAspas(recno), tipo);
}

std::optional<LinhaDanfeNFCe> LerDanfeEscolhidaNFCe(const QString& empresa, const QString& numero,
                                                    const QString& recno, Connection* conexao,
                                                    const QString& tipo)
{
    if (recno.trimmed().isEmpty())
        return LerDanfeNFCe(empresa, numero, conexao, tipo);
    // A `recno` that belongs to another movement gives no row, with no fallback to the movement's
    // first one.
    return LinhaDanfeDoSelect(conexao ? *conexao : QvDbGlobal().Rede,
                              "recno=" + ColocarAspas(recno) + " and empresa=" + ColocarAspas(empresa) +
                                  " and numero=" + ColocarAspas(numero),
                              tipo);
}

QString XmlIndentadoNFCe(const QString& texto)
{
    // Trimmed because an XML declaration must stand at the very start of the text.
    QXmlStreamReader leitor(texto.trimmed());
    QString saida;
    QXmlStreamWriter escritor(&saida);
    escritor.setAutoFormatting(true);
    escritor.setAutoFormattingIndent(2);
    // Names are copied as written (prefixes and namespace declarations as they came), so the
    // text shown is the reply's own.
    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
        case QXmlStreamReader::StartElement:
            escritor.writeStartElement(leitor.qualifiedName().toString());
            // The reader reports namespace declarations apart from the attributes, so they are
            // written back by hand.
            for (const auto& ns : leitor.namespaceDeclarations())
                escritor.writeAttribute(ns.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                              : "xmlns:" + ns.prefix().toString(),
                                        ns.namespaceUri().toString());
            for (const auto& a : leitor.attributes())
                escritor.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            break;
        case QXmlStreamReader::EndElement:
            escritor.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            // Whitespace between elements is dropped, since the writer adds its own line breaks
            // and indentation.
            if (!leitor.isWhitespace())
                escritor.writeCharacters(leitor.text().toString());
            break;
        default:
            break;
        }
    }
    // A parse error, even at the last tag, discards the partial output and returns the input
    // untouched.
    return leitor.hasError() || texto.trimmed().isEmpty() ? texto : saida.trimmed();
}

void MudarFormaEmissaoNFCe(int forma)
{
    ContextoNFCe& ctx = ContextoNFCeGlobal();
    // Stored before the context is asked, because the component takes the context's answer and not
    // `forma` itself.
    GravarConfigFiscalNFCe(ctx.IdEmpresa, "nfceformaemissao", QString::number(forma));
    ComponenteNFCe().Configuracoes().Geral().FormaEmissao = ctx.FormaEmissao();
}

QString AgoraSqlNFCe()
{
    return ColocarAspas(MomentoEmissaoNFCe(QvDbGlobal().Rede).toString("yyyy-MM-dd hh:mm:ss"));
}

bool EdicaoDoCaixaNFCe()
{
    const QString edicao = EstadoVariaveis().SistemaAtivo;
    // Every string contains the empty one, so a blank edition has to be ruled out before the
    // search.
    return !edicao.trimmed().isEmpty() &&
           QStringLiteral("Pet,Frente de Caixa,Zefra,Otica,Oficina,Dezoviv,Tarvel")
               .contains(edicao, Qt::CaseInsensitive);
}

QString TextoErroNFCe(const std::exception& e)
{
    if (const auto* z = dynamic_cast<const EZEDiException*>(&e))
        return z->Mensagem();
    return QString::fromUtf8(e.what());
}

bool FalhaCanalSeguroNFe(const QString& erro)
{
    // The word boundaries keep a longer code such as 350 from counting as 35.
    static const QRegularExpression codigoHandshake(QStringLiteral("\\bErro Interno: 35\\b"));
    const QString minusculo = erro.toLower();
    return erro.contains(QLatin1String("12157")) ||
           minusculo.contains(QLatin1String("secure channel support")) ||
           minusculo.contains(QLatin1String("ssl connect error")) || erro.contains(codigoHandshake);
}

QString NomeArquivoChaveNFCe(const QString& chave)
{
    // For example, "123-nfe" becomes "123-nfe.xml"; keeping digits alone also leaves no path
    // separator in the name.
    const QString digitos = SomenteNumeros(chave);
    return digitos.isEmpty() ? QString() : digitos + "-nfe.xml";
}

bool GravarArquivoPrivadoNFCe(const QString& caminho, const QString& texto)
{
    QFile f(caminho);
    // The permissions go in with the open, so a new file is not created with wider ones first.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    // The write is buffered: a full disk shows only at the flush.
    const QByteArray dados = texto.toUtf8();
    // Compared in UTF-8 bytes, as accented letters take more than one.
    return f.write(dados) == dados.size() && f.flush();
}

void GravarBackupNFCe(const QString& chave, const QString& xml)
{
    const QString nome = NomeArquivoChaveNFCe(chave);
    if (nome.isEmpty())
        return;
    // Opening a file does not create its folders, so they are made first; existing ones do no
    // harm.
    QDir().mkpath(CaminhoSistema("nfe/backup"));
    GravarArquivoPrivadoNFCe(CaminhoSistema("nfe/backup/") + nome, xml);
}
