/*
 * Text, XML, date and path helpers for NFS-e: they escape and decode entities, cut values out of
 * replies, read numbers and date-times, and find templates and schemas on disk. The XML routines
 * parse into a TznXPath, select or alter nodes and serialise them with XmlDoElemento. The path
 * routines build on each other: LocalizarArquivoNFSe expands its base folder through
 * ExpandirPastaComBarra and ExpandirCaminhoGov, and ResolverCaminho looks under the program folder
 * before PastaDadosNFSe. No routine keeps changing state between calls; the static tables and
 * patterns are constant. Some failures raise an exception and others hand back the input or an
 * empty text, so callers must know which applies.
 */
#include "fiscal/nfse/engine/utilitarios.h"

#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

QString EscaparTextoXml(const QString& texto)
{
    QString r;
    r.reserve(texto.size() + 16);
    // One pass over the source, so the "&" of an entity just written is never escaped itself. Text
    // that is already escaped is escaped once more: "&lt;" gives "&amp;lt;".
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '&':
            r += QStringLiteral("&amp;");
            break;
        case '<':
            r += QStringLiteral("&lt;");
            break;
        case '>':
            r += QStringLiteral("&gt;");
            break;
        case '"':
            r += QStringLiteral("&quot;");
            break;
        case '\'':
            r += QStringLiteral("&apos;");
            break;
        default:
            r += c;
        }
    }
    return r;
}

QString DesescaparTextoXml(const QString& texto)
{
    // No entry is the beginning of another, so at most one can match at a position and the order
    // of the table has no effect.
    static const std::pair<QLatin1String, QChar> entidades[] = {
        {QLatin1String("&apos;"), QLatin1Char('\'')}, {QLatin1String("&quot;"), QLatin1Char('"')},
        {QLatin1String("&gt;"), QLatin1Char('>')},    {QLatin1String("&lt;"), QLatin1Char('<')},
        {QLatin1String("&amp;"), QLatin1Char('&')},   {QLatin1String("&bull;"), QChar(0x2022)},
    };
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size();) {
        if (texto.at(i) == QLatin1Char('&')) {
            bool achou = false;
            for (const auto& [ent, c] : entidades) {
                if (QStringView(texto).mid(i).startsWith(ent)) {
                    r += c;
                    i += ent.size();
                    achou = true;
                    break;
                }
            }
            if (achou)
                continue;
        }
        // Reached by an ordinary character and by an "&" that starts no listed entity, which is
        // copied as it stands: "&nbsp;" stays "&nbsp;".
        r += texto.at(i++);
    }
    return r;
}

QString ExtrairConteudoEscapado(const QString& resposta)
{
    // CDATA is looked for first, because its content is literal: an "&lt;" inside it belongs to
    // the inner text and must not be decoded here.
    const qsizetype cdata = resposta.indexOf(QStringLiteral("<![CDATA["));
    if (cdata >= 0) {
        // 9 is the length of "<![CDATA[".
        const qsizetype inicio = cdata + 9;
        const qsizetype fim = resposta.indexOf(QStringLiteral("]]>"), inicio);
        // A section that is never closed gives all the rest of the reply.
        return fim < 0 ? resposta.mid(inicio) : resposta.mid(inicio, fim - inicio);
    }
    const qsizetype lt = resposta.indexOf(QStringLiteral("&lt;"));
    if (lt >= 0) {
        // Escaped XML holds no raw "<", so the first one belongs to the wrapper:
        // "<r>&lt;a&gt;1&lt;/a&gt;</r>" gives "<a>1</a>".
        const qsizetype fim = resposta.indexOf(QLatin1Char('<'), lt);
        return DesescaparTextoXml(fim < 0 ? resposta.mid(lt) : resposta.mid(lt, fim - lt));
    }
    return resposta;
}

QString ExtrairValorTag(const QString& nome, const QString& texto)
{
    const QString abre = QLatin1Char('<') + nome + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + nome + QLatin1Char('>');
    const qsizetype a = texto.indexOf(abre);
    const qsizetype f = texto.indexOf(fecha);
    // Both tags are searched from the start of the text, so a closing tag that comes before the
    // opening one gives an empty result. For "<a>1</a>" a is 0 and f is 4, and one character is
    // taken from position 3. An absent tag and an empty one look the same to the caller.
    if (a < 0 || f < 0 || f < a + abre.size())
        return {};
    return texto.mid(a + abre.size(), f - a - abre.size());
}

QString CompletarString(const QString& texto, int tamanho, QChar caractere, bool esquerda)
{
    // Also catches a zero or negative width, so the count of padding characters below is above
    // zero. "7" with width 3, "0" and left padding gives "007".
    if (texto.size() >= tamanho)
        return texto;
    const QString enchimento(tamanho - texto.size(), caractere);
    return esquerda ? enchimento + texto : texto + enchimento;
}

int ContarOcorrencias(const QString& parte, const QString& texto)
{
    // An empty part is found at every position and would not move the loop below forward, which
    // would then never end.
    if (parte.isEmpty())
        return 0;
    int n = 0;
    // The search goes on after the whole match, so matches do not overlap: "aa" counts once in
    // "aaa" and twice in "aaaa".
    for (qsizetype i = texto.indexOf(parte); i >= 0; i = texto.indexOf(parte, i + parte.size()))
        ++n;
    return n;
}

QString FiltrarCaracteres(const QString& texto, const QString& permitidos)
{
    QString r;
    // Order and repeats are kept, and case matters: only the exact characters of `permitidos`
    // pass.
    for (const QChar c : texto)
        if (permitidos.contains(c))
            r += c;
    return r;
}

bool PossuiAcentos(const QString& texto)
{
    // The ordinal signs "º" and "ª" count as accented too. The comparison is by single character,
    // so the list has both cases of each letter.
    static const QString acentuadas = QStringLiteral("áéíóúàèìòùâêîôûäëïöüãõñçÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÄËÏÖÜÃÕÑÇºª");
    for (const QChar c : texto)
        if (acentuadas.contains(c))
            return true;
    return false;
}

QString AjustarDocumentoFortaleza(const QString& cidade, const QString& documento)
{
    // The city must match in capitals. Only the length is checked, not that the characters are
    // digits. A prefixed document has 14 characters, so a second call leaves it alone.
    if (cidade == QStringLiteral("FORTALEZA") && documento.size() == 11)
        return QStringLiteral("CPF") + documento;
    return documento;
}

namespace {

// The characters an XML text may hold.
bool caractereXml(uint c)
{
    // This leaves out the control characters other than tab, line feed and carriage return, the
    // surrogates 0xD800 to 0xDFFF, and 0xFFFE and 0xFFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

QString DecodificarEntidadesNFSe(const QString& texto)
{
    // "&nbsp;" gives an ordinary space, not U+00A0. "&apos;" is not in the table, so unlike in
    // DesescaparTextoXml it stays as written.
    static const std::pair<QLatin1String, QChar> nomeadas[] = {
        {QLatin1String("&amp;"), QLatin1Char('&')},  {QLatin1String("&lt;"), QLatin1Char('<')},
        {QLatin1String("&gt;"), QLatin1Char('>')},   {QLatin1String("&nbsp;"), QLatin1Char(' ')},
        {QLatin1String("&quot;"), QLatin1Char('"')},
    };
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size();) {
        const QChar c = texto.at(i);
        if (c != QLatin1Char('&')) {
            r += c;
            ++i;
            continue;
        }
        if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('#')) {
            qsizetype j = i + 2;
            // Decimal digits only: at "&#x41;" the loop stops at once, j stays at i + 2 and the
            // reference is kept as text.
            while (j < texto.size() && texto.at(j).isDigit())
                ++j;
            bool ok = false;
            // At least one digit and the closing ";" are required, and a number too large for a
            // uint leaves `ok` false. For "&#233;" at position 0, j stops at 5, "233" is converted
            // and reading goes on at 6.
            const uint codigo = j > i + 2 && j < texto.size() && texto.at(j) == QLatin1Char(';')
                                    ? texto.mid(i + 2, j - i - 2).toUInt(&ok)
                                    : 0;
            // Only a character XML allows: a number past the last one (or "&#0;", a surrogate, a
            // control character) is no character, and read as NUL or U+FFFD it would spoil the
            // reply it sits in.
            if (ok && caractereXml(codigo)) {
                // fromUcs4 writes a surrogate pair for a code above 0xFFFF, so one reference may
                // add two QChars.
                const char32_t c32 = codigo;
                r += QString::fromUcs4(&c32, 1);
                i = j + 1;
                continue;
            }
        }
        bool achou = false;
        for (const auto& [ent, ch] : nomeadas) {
            if (QStringView(texto).mid(i).startsWith(ent)) {
                r += ch;
                i += ent.size();
                achou = true;
                break;
            }
        }
        if (!achou) {
            // Not a reference we know: the "&" stays and so does everything after it.
            r += c;
            ++i;
        }
    }
    return r;
}

double XmlParaFloat(const QString& texto)
{
    // Either "." or "," is the decimal point; a number of the XML has no thousands separator, so
    // "1,234" is one and a bit and "1.234,56" no number at all.
    QString s = texto.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(s, &ok);
    // Empty text fails here as well. The message quotes the text as it came, before the trim and
    // the change of comma.
    if (!ok)
        throw EznNFSeException(QStringLiteral("'%1' is not a valid floating point value").arg(texto));
    return v;
}

QString FloatParaXml(double valor)
{
    // QString::number does not follow the system locale, so the decimal sign is a point on every
    // machine: 1234.5 gives "1234.50".
    return QString::number(valor, 'f', 2);
}

namespace {

[[noreturn]] void falhaDataXsd()
{
    Lancar<EznNFSeException>(
        QStringLiteral("xsdDateTime não está no formato \"[-]YYYY-MM-DDThh:mm:ss.zzzzzzz[Z|(+|-)hh:mm]\"."));
}

// Reads a run of digits from `pos`, skipping the one non-digit that ends it.
int lerNumeroXsd(const QString& s, qsizetype& pos, QString* digitos = nullptr)
{
    // `pos` is shared by successive calls, each of which leaves it at the start of the next part.
    // From "2024-01-15" the calls return 2024, 1 and 15, with `pos` at 5, 8 and 10.
    const qsizetype inicio = pos;
    while (pos < s.size() && s.at(pos).isDigit())
        ++pos;
    const QString d = s.mid(inicio, pos - inicio);
    if (digitos)
        *digitos = d;
    // The separator is skipped only after digits. At a non-digit `pos` does not move, so this and
    // all later reads give 0 and the date check of ConverterXsdDateTime refuses the text if year,
    // month or day are among them.
    if (pos < s.size() && pos > inicio)
        ++pos;
    // A missing part counts as 0, so a date without a time is read as midnight.
    if (d.isEmpty())
        return 0;
    bool ok = false;
    const int v = d.toInt(&ok);
    // Digits were found but the number does not fit an int.
    if (!ok)
        falhaDataXsd();
    return v;
}

} // namespace

QDateTime ConverterXsdDateTime(const QString& texto)
{
    // A full xsd:dateTime may also have 27 characters (seven digits of fraction, or a shorter
    // fraction with a zone): it is read as it stands, never cut by the positions of the other
    // 27-character form.
    static const QRegularExpression xsdDateTimeCompleto(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?(Z|[+-]\\d{2}:\\d{2})?$"));
    QString s = texto;
    if (s.isEmpty())
        falhaDataXsd();
    if (s.startsWith(QLatin1Char('-')))
        s.remove(0, 1);
    // Positions count from 1 and both ends are included: sub(1, 10) is the first ten characters,
    // the date.
    const auto sub = [&](int de, int ate) { return s.mid(de - 1, ate - de + 1); };
    if (s.contains(QStringLiteral("AM"), Qt::CaseInsensitive) ||
        s.contains(QStringLiteral("PM"), Qt::CaseInsensitive))
        s = sub(1, 10) + QLatin1Char(' ') + sub(18, 19) + QLatin1Char(':') + sub(21, 22) + QLatin1Char(':') +
            sub(24, 25) + QLatin1Char(':') + sub(27, 29);
    else if (s.size() == 27 && !xsdDateTimeCompleto.match(s).hasMatch())
        s = sub(1, 10) + QLatin1Char(' ') + sub(16, 17) + QLatin1Char(':') + sub(19, 20) + QLatin1Char(':') +
            sub(22, 23) + QLatin1Char(':') + s.mid(24);
    // A slash in third place means dd/mm/yyyy, also in a text the branches above have just
    // rebuilt, so this test must follow them. "05/02/2024 13:45:10" becomes "2024-02-05 13:45:10",
    // and what follows the seconds is dropped.
    if (s.size() >= 3 && s.at(2) == QLatin1Char('/'))
        s = sub(7, 10) + QLatin1Char('-') + sub(4, 5) + QLatin1Char('-') + sub(1, 2) + QLatin1Char(' ') +
            sub(12, 13) + QLatin1Char(':') + sub(15, 16) + QLatin1Char(':') + sub(18, 19);
    qsizetype pos = 0;
    const int ano = lerNumeroXsd(s, pos);
    const int mes = lerNumeroXsd(s, pos);
    const int dia = lerNumeroXsd(s, pos);
    const int hora = lerNumeroXsd(s, pos);
    const int minuto = lerNumeroXsd(s, pos);
    int segundo = 0;
    int ms = 0;
    // `pos` is at the seconds here, so a point in the rest can only introduce a fraction. Without
    // one the seconds are the last part read.
    if (s.mid(pos).contains(QLatin1Char('.'))) {
        segundo = lerNumeroXsd(s, pos);
        QString fracao;
        lerNumeroXsd(s, pos, &fracao);
        // Padded and cut to milliseconds, not rounded: "5" becomes "5000" and then 500, and
        // "1239999" gives 123.
        ms = (fracao + QStringLiteral("000")).left(3).toInt();
    } else {
        segundo = lerNumeroXsd(s, pos);
    }
    // Parts that were read as numbers may still name no date or time, such as 30 February, month 0
    // or hour 24; the check below refuses them.
    const QDate d(ano, mes, dia);
    const QTime t(hora, minuto, segundo, ms);
    if (!d.isValid() || !t.isValid())
        falhaDataXsd();
    // A year past what a date and time can hold makes a valid date but no moment at all.
    if (!QDateTime(d, t, Qt::UTC).isValid())
        falhaDataXsd();
    // The result is in local time, with the digits as written. The check above is made in UTC,
    // which has no hour skipped by a daylight saving change, so such a local hour is not refused
    // there.
    return QDateTime(d, t);
}

bool ObterValorXPath(const QString& xml, const QString& xpath, QString& valor)
{
    TznXPath doc;
    try {
        doc.LoadXML(xml);
    } catch (const std::exception&) {
        return false;
    }
    const auto nos = doc.Selecionar(xpath);
    if (nos.empty())
        return false;
    // `valor` is written only here, so when the result is false the caller's text keeps what it
    // held. An empty element still counts as found.
    valor = ValorDoNo(nos.front());
    return true;
}

QString ExtrairCorpoSoap(const QString& xml)
{
    try {
        TznXPath doc(xml);
        // The root's own namespace is bound to "soap", so an envelope of SOAP 1.1 or 1.2 matches
        // without either URI being named here. A root that is not an Envelope selects nothing and
        // the input is returned.
        doc.SetSelectionNamespaces(QStringLiteral("xmlns:soap=\"%1\"").arg(UriNamespace(doc.Raiz())));
        const auto nos = doc.Selecionar(QStringLiteral("./soap:Envelope/soap:Body/*"));
        return nos.empty() ? xml : XmlDoElemento(nos.front());
    } catch (const std::exception&) {
        return xml;
    }
}

QString ObterXmlTagNFSe(const QString& xml, const QString& elemento)
{
    // Nothing is caught here, so what TznXPath raises on text it cannot read reaches the caller,
    // unlike in ExtrairCorpoSoap.
    TznXPath doc(xml);
    const QString ns = UriNamespace(doc.Raiz());
    QString caminho;
    if (!ns.isEmpty()) {
        // In XPath 1.0 a name without a prefix matches only elements in no namespace, so a default
        // namespace needs a prefix of its own for the search.
        doc.SetSelectionNamespaces(QStringLiteral("xmlns:nfse=\"%1\"").arg(ns));
        caminho = QStringLiteral("//nfse:%1").arg(elemento);
    } else {
        caminho = QStringLiteral("//%1").arg(elemento);
    }
    const auto nos = doc.Selecionar(caminho);
    return nos.empty() ? QString() : XmlDoElemento(nos.front());
}

QString RemoverDeclaracaoXml(const QString& xml)
{
    TznXPath doc(xml);
    return XmlDoElemento(doc.Raiz());
}

namespace {

void semNamespaces(xmlNode* no)
{
    // Walks the node's siblings as well as their subtrees; the recursion on `children` relies on
    // this to reach each child.
    for (xmlNode* n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        // The pointer may lead to a declaration held by this element or by an ancestor. Once that
        // list is freed, pointers further down are stale until the recursion resets them, so the
        // walk must be complete before the tree is serialised or searched.
        n->ns = nullptr;
        xmlFreeNsList(n->nsDef);
        // Reset so that freeing the document does not free the list a second time.
        n->nsDef = nullptr;
        // Attributes carry a namespace pointer of their own: "xsi:type" is left as "type".
        for (xmlAttr* a = n->properties; a; a = a->next)
            a->ns = nullptr;
        semNamespaces(n->children);
    }
}

} // namespace

QString RemoverNamespacesXml(const QString& xml)
{
    TznXPath doc(xml);
    semNamespaces(doc.Raiz());
    return XmlDoElemento(doc.Raiz());
}

QByteArray BytesLatin1Xml(const QString& xml)
{
    QByteArray r;
    r.reserve(xml.size());
    // toUcs4 joins surrogate pairs, so a character beyond 0xFFFF becomes one reference and not two
    // invalid ones.
    for (const char32_t u : xml.toUcs4()) {
        // The first 256 code points are the Latin-1 bytes themselves: "é", 233, goes out as the
        // single byte 0xE9.
        if (u <= 0xFF)
            r += char(u);
        else
            r += "&#" + QByteArray::number(uint(u)) + ';';
    }
    return r;
}

QByteArray BytesDaDeclaracaoXml(const QString& xml)
{
    // Anchored at the start and unable to pass a ">", so an "encoding=" further on in the document
    // is not taken for the declaration's.
    static const QRegularExpression declaracao(
        QStringLiteral("^\\s*<\\?xml[^>]*\\bencoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const QRegularExpressionMatch m = declaracao.match(xml);
    const QString nome = m.hasMatch() ? m.captured(1).toUpper() : QString();
    if (nome == QLatin1String("ISO-8859-1") || nome == QLatin1String("ISO8859-1") ||
        nome == QLatin1String("LATIN1"))
        return BytesLatin1Xml(xml);
    return xml.toUtf8();
}

QString ObterParametroExtra(const QString& lista, const QString& nome, bool obrigatorio)
{
    QString valor;
    for (const QString& entrada : lista.split(QLatin1Char(';'))) {
        const qsizetype igual = entrada.indexOf(QLatin1Char('='));
        // An entry without "=" is a name with an empty value. Names are not trimmed, so a space
        // after ";" becomes part of the next name.
        const QString n = igual < 0 ? entrada : entrada.left(igual);
        if (n.compare(nome, Qt::CaseInsensitive) == 0) {
            // Only the first "=" separates, so a value may contain others: "Url=a=b" gives "a=b".
            valor = igual < 0 ? QString() : entrada.mid(igual + 1);
            break;
        }
    }
    // A name that is absent and one with an empty value are treated alike: an error when required,
    // else an empty text.
    if (obrigatorio && valor.isEmpty())
        Lancar<EznNFSeCheckParams>(QStringLiteral("Parâmetro Extra \"%1\" não possui valor").arg(nome));
    return valor;
}

// The result is true or an exception, never false. For a path only the file's existence is
// checked; its content is not read.
bool ValidarTx2(const QString& arquivoOuTexto)
{
    // A path is one line: a text of several lines is the TX2 itself, even when one of its values
    // names a ".txt" file (a service described as "conforme contrato.txt").
    const bool umaLinha =
        !arquivoOuTexto.contains(QLatin1Char('\n')) && !arquivoOuTexto.contains(QLatin1Char('\r'));
    if (umaLinha && (arquivoOuTexto.contains(QStringLiteral(".tx2"), Qt::CaseInsensitive) ||
                     arquivoOuTexto.contains(QStringLiteral(".txt"), Qt::CaseInsensitive))) {
        if (!QFileInfo(arquivoOuTexto).isFile())
            Lancar<EznNFSeException>(
                QStringLiteral("Arquivo TX2 não foi encontrado no caminho \"%1\"").arg(arquivoOuTexto));
        return true;
    }
    if (!arquivoOuTexto.contains(QStringLiteral("formato=tx2"), Qt::CaseInsensitive))
        Lancar<EznNFSeException>(QStringLiteral("Conteúdo do Tx2 informado inválido."));
    return true;
}

bool CidadeAceitaMetodosDiretos(const QString& cidade)
{
    static const QStringList cidades = {
        QStringLiteral("CURITIBA"),      QStringLiteral("RIODEJANEIRO"), QStringLiteral("APARECIDADEGOIANIA"),
        QStringLiteral("BELOHORIZONTE"), QStringLiteral("SALVADOR"),     QStringLiteral("BENTOGONCALVES"),
        QStringLiteral("ITU"),           QStringLiteral("CANOAS"),       QStringLiteral("CRICIUMA"),
        QStringLiteral("NITEROI"),       QStringLiteral("ARACAJU"),      QStringLiteral("CONTAGEM")};
    // City names are written without spaces or accents and case does not matter; "Rio de Janeiro"
    // with its spaces does not match.
    return cidades.contains(cidade, Qt::CaseInsensitive);
}

void VerificarMetodoCompativel(const QString& cidade)
{
    if (!CidadeAceitaMetodosDiretos(cidade))
        Lancar<EznNFSeException>(QStringLiteral("O método utilizado não é compatível com ") + cidade +
                                 QStringLiteral(". Favor utilizar o componente ProxyNFSe ou Comandos."));
}

QString PastaDadosNFSe()
{
    // The installed folder wins over the source tree's copy whenever it exists.
    const QString instalada = QDir(ServicosDFeInstalados().PastaPrograma()).filePath(QStringLiteral("nfse"));
    if (QFileInfo(instalada).isDir())
        return instalada;
#ifdef ZEFRA_SOURCE_NFSE
    return QStringLiteral(ZEFRA_SOURCE_NFSE);
#else
    // Returned even when no such folder exists, so callers must check what they look for inside
    // it.
    return instalada;
#endif
}

QString PreferirArquivoCustom(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    const QString sufixo = info.suffix();
    // The extra 1 removes the dot, so "modelo.ini" is tried as "modeloCustom.ini" and "modelo" as
    // "modeloCustom".
    const QString base = sufixo.isEmpty() ? arquivo : arquivo.left(arquivo.size() - sufixo.size() - 1);
    const QString custom =
        base + QStringLiteral("Custom") + (sufixo.isEmpty() ? QString() : QLatin1Char('.') + sufixo);
    return QFileInfo(custom).isFile() ? custom : arquivo;
}

QString ExpandirPastaComBarra(const QString& pasta)
{
    // cleanPath removes a final slash, so the slash has to be added last. An empty folder stays
    // empty.
    return IncluirBarraFinal(QDir::cleanPath(ExpandirCaminhoGov(pasta)));
}

QString LocalizarArquivoNFSe(const QString& pastaTemplates, const QString& pastaEsquemas,
                             const QString& cidade, const QString& colecao, const QString& arquivo, int tipo)
{
    // A blank name is not an error here: it gives an empty path, while a name that is not found
    // raises an exception.
    if (arquivo.trimmed().isEmpty())
        return {};
    QString base = ExpandirPastaComBarra(tipo == taEsquema ? pastaEsquemas : pastaTemplates);
    if (tipo == taImpressao)
        base += QStringLiteral("Impressao/");
    QStringList candidatos;
    // A path usable as it stands, absolute or found from the working directory, is tried before
    // the folders.
    if (!QFileInfo(arquivo).isRelative() || QFileInfo(arquivo).isFile())
        candidatos << QFileInfo(arquivo).absoluteFilePath();
    // Names from settings and layouts are single path segments: ".." never climbs out of the folders.
    if (!cidade.contains(QStringLiteral("..")))
        candidatos << base + cidade + QLatin1Char('/') + arquivo;
    if (!colecao.contains(QStringLiteral("..")))
        candidatos << base + colecao + QLatin1Char('/') + arquivo;
    candidatos << base + arquivo;
    // The order is the path as given, the city's folder, the collection's folder and the base
    // folder. Within each place the "Custom" file goes first, so a city's plain file still wins
    // over a collection's "Custom" one.
    for (const QString& c : candidatos) {
        const QString preferido = PreferirArquivoCustom(c);
        if (QFileInfo(preferido).isFile())
            return preferido;
    }
    // Both cases raise the same exception type; only the message tells a template from other
    // files.
    if (tipo == taTemplate)
        Lancar<EznNFSeFileNotFoundException>(
            QStringLiteral("Arquivo de template não encontrado: \"%1\"").arg(arquivo));
    Lancar<EznNFSeFileNotFoundException>(QStringLiteral("Arquivo não encontrado: \"%1\"").arg(arquivo));
}

bool DiretorioExiste(const QString& caminho)
{
    return QFileInfo(caminho).isDir();
}

QString ObterDiretorioAtual()
{
    const QString pasta = IncluirBarraFinal(ServicosDFeInstalados().PastaPrograma());
    if (!DiretorioExiste(pasta))
        Lancar<EznNFSeFileNotFoundException>(
            QStringLiteral("Não foi possível encontrar o Diretório Atual: ") + pasta);
    return pasta;
}

QString IncluirBarraFinal(const QString& caminho)
{
    // An empty path stays empty: a lone "/" would name the root of the file system.
    if (caminho.isEmpty() || caminho.endsWith(QLatin1Char('/')))
        return caminho;
    return caminho + QLatin1Char('/');
}

QString ResolverCaminho(const QString& caminho)
{
    if (caminho.isEmpty() || !QFileInfo(caminho).isRelative())
        return caminho;
    // The program folder is tried before the data folder, so a file placed there takes precedence
    // over the shipped one.
    const QString programa = QDir(ServicosDFeInstalados().PastaPrograma()).filePath(caminho);
    // The slash the caller wrote at the end is kept, since code that joins a file name to the
    // result depends on it.
    if (QFileInfo::exists(programa))
        return caminho.endsWith(QLatin1Char('/')) ? IncluirBarraFinal(programa) : programa;
    const QString dados = QDir(PastaDadosNFSe()).filePath(caminho);
    if (QFileInfo::exists(dados))
        return caminho.endsWith(QLatin1Char('/')) ? IncluirBarraFinal(dados) : dados;
    // Found in neither place: the path comes back relative, and ExpandirCaminhoGov is the one that
    // makes it absolute.
    return caminho;
}

QString ExpandirCaminhoGov(const QString& caminho)
{
    const QString resolvido = ResolverCaminho(caminho);
    if (resolvido.isEmpty() || !QFileInfo(resolvido).isRelative())
        return resolvido;
    // A path that does not exist yet is placed under the program folder, not under the working
    // directory, so the result does not depend on where the process was started.
    const QString r = QDir(ServicosDFeInstalados().PastaPrograma()).absoluteFilePath(resolvido);
    return resolvido.endsWith(QLatin1Char('/')) ? IncluirBarraFinal(r) : r;
}

QString NomeArquivoSeguroNFSe(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                        u == '-' || u == '_' || u == '.';
        // One character for one, so the length is kept, but different texts may give the same
        // name: "a/b" and "a:b" both become "a_b".
        r += ok ? c : QLatin1Char('_');
    }
    // Dots pass the filter above, so the two names that mean a folder itself and its parent are
    // replaced here, "..": "__". Empty text stays empty.
    if (r == QStringLiteral(".") || r == QStringLiteral(".."))
        r.fill(QLatin1Char('_'));
    return r;
}
