/*
 * Builds the XML of an MDF-e writer as libxml2 nodes of the writer's own document, and reads such
 * XML back into values. When writing, Campo formats and checks a value, records the broken rules
 * as alerts and returns a loose element for the caller to hang with Anexar; DefinirRaiz makes a
 * finished tree the document's root, which Texto turns into text. The functions of leitura go the
 * other way and rest on Filho and Conteudo. Writing reports bad values through alerts, while
 * reading a number or a code that makes no sense throws through CodigoDesconhecido.
 */
#include "fiscal/mdfe/xml/campos_mdfe.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/regra_campo.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"
#include "fiscal/dfe/xml_campos.h"
#include "fiscal/mdfe/mdfe_exception.h"

#include <libxml/xmlsave.h>

#include <algorithm>

namespace mdfe {

namespace {

// libxml2 takes UTF-8 as unsigned char. Several callers pass the bytes of a temporary toUtf8(),
// which lives until the full expression ends; that is enough because libxml2 copies them.
const xmlChar* xc(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

QString qtexto(const xmlChar* s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

} // namespace

TMDFeCampos::TMDFeCampos()
{
    // Empty elements are written short ("<a/>"), as the signer writes the text it signs.
    Documento().SaveFlags = sfNoDecl;
}

xmlDoc* TMDFeCampos::doc() const
{
    return const_cast<TMDFeCampos*>(this)->Documento().xml();
}

void TMDFeCampos::Reiniciar()
{
    ListaDeAlertas.clear();
    DefinirRaiz(nullptr);
}

void TMDFeCampos::DefinirRaiz(xmlNode* raiz)
{
    xmlDoc* d = doc();
    xmlNode* velha = xmlDocGetRootElement(d);
    // The old root is freed with all its descendants, so node pointers taken from it are dead
    // afterwards, and raiz must not be part of that tree. A null raiz leaves the document without
    // a root, which is how Reiniciar empties it.
    if (velha) {
        xmlUnlinkNode(velha);
        xmlFreeNode(velha);
    }
    if (raiz)
        xmlDocSetRootElement(d, raiz);
}

QString TMDFeCampos::Texto() const
{
    return QString::fromUtf8(const_cast<TMDFeCampos*>(this)->Documento().SaveToString());
}

xmlNode* TMDFeCampos::Grupo(const char* tag)
{
    // The element belongs to this document but hangs nowhere yet: until Anexar or DefinirRaiz
    // links it, freeing the document does not free it.
    return xmlNewDocNode(doc(), nullptr, xc(tag), nullptr);
}

void TMDFeCampos::Atributo(xmlNode* no, const char* nome, const QString& valor)
{
    // Setting a name the element already has replaces its value. A null return means libxml2 could
    // not create the attribute.
    if (!xmlSetProp(no, xc(nome), xc(valor.toUtf8().constData())))
        throw EZEDiXmlException(QStringLiteral("Erro ao adicionar atributo"));
}

xmlNode* TMDFeCampos::Campo(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                            int ocorrencia, const QVariant& valor, const char* descricao, bool limparTexto)
{
    const TZEDiXmlWriterOptions& o = Opcoes();
    OpcoesFormatacao f;
    f.suprimirDecimais = o.SuprimirDecimais;
    f.decimalChar = o.DecimalChar;
    f.formatarDataHoraCompacta = false;
    f.tamanhoMinimoParaAlerta = 2;
    // A date that is not set is the rule's zero date.
    const bool dataVazia = valor.typeId() == QMetaType::QDateTime && !valor.toDateTime().isValid();
    const CampoFormatado campo =
        FormatarCampo(tipo, minimo, maximo, ocorrencia,
                      dataVazia ? QVariant(QDateTime(DataZero(), QTime(0, 0))) : valor, f);
    // The alerts are recorded before the early returns below, so a validation-only run reports the
    // broken rules although it builds no element.
    for (const QString& m : campo.mensagens)
        wAlerta(QString::fromUtf8(id), QString::fromUtf8(tag), QString::fromUtf8(descricao), m);
    if (o.SomenteValidar)
        return nullptr;
    // Occurrence 1 marks a mandatory field: when empty it still gives a bare element. With any
    // other occurrence the caller gets null, which Anexar ignores.
    if (campo.vazio && ocorrencia != 1)
        return nullptr;
    xmlNode* no = Grupo(tag);
    if (campo.vazio)
        return no;
    if (!limparTexto) {
        const qsizetype cdata = campo.texto.indexOf(QStringLiteral("<![CDATA["));
        if (cdata >= 0) {
            // 9 is the length of the opening marker. For a section that starts the text and holds
            // the three characters a+b, cdata is 0, de is 9 and fim is 12, so dentro is a+b.
            // Without a closing marker the rest of the text is taken.
            const qsizetype de = cdata + 9;
            const qsizetype fim = campo.texto.indexOf(QStringLiteral("]]>"), de);
            const QByteArray dentro = campo.texto.mid(de, fim < 0 ? -1 : fim - de).toUtf8();
            xmlAddChild(no, xmlNewCDataBlock(doc(), xc(dentro.constData()), int(dentro.size())));
            return no;
        }
    }
    // Numbers, dates and digits carry nothing the text cleaning would change.
    const bool texto = tipo == ctTexto || tipo == ctTextoLiteral;
    const QString conteudo =
        limparTexto && texto
            ? FiltrarTextoXML(o.RetirarEspacos, campo.texto, o.RetirarAcentos, true, o.QuebraLinha, false)
            : campo.texto;
    // libxml2 takes this content as raw text and escapes characters such as & when the tree is
    // saved; escaping them beforehand would do it twice.
    xmlNodeAddContent(no, xc(conteudo.toUtf8().constData()));
    return no;
}

xmlNode* TMDFeCampos::CampoCNPJCPF(const char* idCNPJ, const char* idCPF, const QString& documento,
                                   int ocorrencia, bool zeros)
{
    // The plan decides whether the number goes out as CPF or CNPJ and which alerts it earns. Campo
    // is given a minimum size of 0, and the plan's own alerts follow the element.
    const PlanoCNPJCPF p =
        PlanejarCNPJCPF(QString::fromUtf8(idCNPJ), QString::fromUtf8(idCPF), documento, ocorrencia, zeros);
    xmlNode* no = p.cpf ? Campo(tcStr, idCPF, "CPF", 0, 11, ocorrencia, p.digitos)
                        : Campo(tcStr, idCNPJ, "CNPJ", 0, 14, ocorrencia, p.digitos);
    for (const auto& a : p.alertas)
        wAlerta(a.id, a.tag, a.descricao, QStringLiteral("Conteúdo inválido"));
    return no;
}

xmlNode* TMDFeCampos::CampoCNPJ(const char* id, const QString& cnpj, bool obrigatorio)
{
    // The alphanumeric CNPJ keeps its letters, in upper case.
    const QString digitos = DigitosCNPJ(cnpj.trimmed());
    // A text equal to its own digits goes out as a digits field. One with letters, such as
    // 12ABC34501DE35, differs from its digits and goes as text, so the letters survive.
    xmlNode* no = Campo(digitos == SomenteNumeros(digitos) ? tcEsp : tcStr, id, "CNPJ", 14, 14,
                        obrigatorio ? 1 : 0, digitos, "CNPJ(MF)");
    if (!ValidarCNPJ(digitos).isEmpty())
        wAlerta(QString::fromUtf8(id), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                QStringLiteral("Conteúdo inválido"));
    return no;
}

xmlNode* TMDFeCampos::Simples(const char* tag, const QString& texto)
{
    // Does not look at the writer's options, so unlike Campo it gives an element in a
    // validation-only run too, and an empty text gives an empty element.
    xmlNode* no = Grupo(tag);
    xmlNodeAddContent(no, xc(texto.toUtf8().constData()));
    return no;
}

void TMDFeCampos::AlertaLimite(const char* id, const char* tag, int limite)
{
    wAlerta(QString::fromUtf8(id), QString::fromUtf8(tag), QString(),
            QString::fromUtf8(kMsgLimite) + QString::number(limite));
}

QString TMDFeCampos::DataHoraZonada(const QDateTime& d, int codigoUF) const
{
    const QString base = d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (d.timeSpec() == Qt::OffsetFromUTC) {
        // The sign is written apart because the division works on the absolute value: -10800 s
        // gives 180 minutes and "-03:00", 19800 s gives 330 minutes and "+05:30".
        const int s = d.offsetFromUtc();
        const int m = std::abs(s) / 60;
        return base + QStringLiteral("%1%2:%3")
                          .arg(s < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                          .arg(m / 60, 2, 10, QLatin1Char('0'))
                          .arg(m % 60, 2, 10, QLatin1Char('0'));
    }
    return base + OffsetDoFuso(const_cast<TMDFeCampos*>(this)->Opcoes().TimeZoneConf, codigoUF, d);
}

void TMDFeCampos::HerdarNamespaces(xmlNode* raiz)
{
    for (xmlNode* f = raiz ? raiz->children : nullptr; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        // An element with a namespace of its own keeps it and hands it down. The parent must be
        // settled before the recursion, as its children take the namespace from it.
        if (!f->ns)
            f->ns = raiz->ns;
        HerdarNamespaces(f);
    }
}

xmlNode* TMDFeCampos::GerarSignature(const TSignature& s)
{
    return dfe::GerarElementoSignature(doc(),
                                       {s.URI.toStdString(), s.DigestValue.toStdString(),
                                        s.SignatureValue.toStdString(), s.X509Certificate.toStdString()});
}

namespace leitura {

// By local name in any namespace: the authority's answers come under prefixes of their own.
xmlNode* Filho(xmlNode* pai, const char* nome)
{
    return dfe::leitura::FilhoQualquerNs(pai, nome);
}

std::vector<xmlNode*> Filhos(xmlNode* pai, const char* nome)
{
    return dfe::leitura::FilhosQualquerNs(pai, nome);
}

QString Conteudo(xmlNode* no)
{
    if (!no)
        return {};
    // xmlNodeGetContent returns a fresh copy of the text of the node and its descendants, which
    // has to be freed here once converted.
    xmlChar* c = xmlNodeGetContent(no);
    const QString t = qtexto(c);
    xmlFree(c);
    return t;
}

QString Texto(xmlNode* pai, const char* nome)
{
    return Conteudo(Filho(pai, nome)).trimmed();
}

int Inteiro(xmlNode* pai, const char* nome)
{
    // A number is its digits and nothing else: a letter dropped ("1X7" read as 17) or a tenth
    // digit cut off would be another value than the one written. Absent or empty is 0.
    const QString t = Texto(pai, nome);
    if (t.isEmpty())
        return 0;
    // Nine digits at most, 999999999, fit an int, so toInt cannot overflow below. Signs are
    // refused as well: "-1" throws.
    if (t.size() > 9 || std::any_of(t.begin(), t.end(), [](QChar c) { return c < u'0' || c > u'9'; }))
        CodigoDesconhecido(nome, t);
    return t.toInt();
}

double Decimal(xmlNode* pai, const char* nome)
{
    // A letter is damage, not an exponent nor an infinity: "1X7", "1e5" and "nan" refuse the
    // reading instead of becoming 0 or another value.
    const QString t = Texto(pai, nome);
    if (t.isEmpty())
        return 0;
    double v = 0;
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); }) || !TextoParaDecimal(t, v))
        CodigoDesconhecido(nome, t);
    return v;
}

dfe::Decimal DecimalExato(xmlNode* pai, const char* nome)
{
    // Only a plain decimal: a letter (an exponent, an infinity) or any other damage refuses the
    // reading, as for the number read into a double.
    const QString t = Texto(pai, nome);
    if (t.isEmpty())
        return {};
    const auto v = dfe::Decimal::ler(t.toStdString());
    if (!v)
        CodigoDesconhecido(nome, t);
    // Reached only with a value, since CodigoDesconhecido throws and never returns.
    return *v;
}

QDateTime DataHora(xmlNode* pai, const char* nome)
{
    const QString t = Texto(pai, nome);
    if (t.isEmpty())
        return {};
    // Ten characters are a bare date, "2024-05-31", read as midnight. An impossible date gives an
    // invalid QDateTime and no exception, unlike the number readers.
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    return QDateTime::fromString(t, Qt::ISODate);
}

QString CNPJCPF(xmlNode* pai)
{
    const QString cnpj = Texto(pai, "CNPJ");
    return cnpj.isEmpty() ? Texto(pai, "CPF") : cnpj;
}

bool Atributo(xmlNode* no, const char* nome, QString& valor)
{
    if (!no)
        return false;
    // An attribute that is present but empty returns true with an empty text; when it is absent
    // valor keeps what it held.
    xmlChar* v = xmlGetProp(no, xc(nome));
    if (!v)
        return false;
    valor = qtexto(v);
    xmlFree(v);
    return true;
}

void Assinatura(xmlNode* sig, TSignature& s)
{
    if (!sig)
        return;
    xmlNode* ref = Filho(Filho(sig, "SignedInfo"), "Reference");
    // Trimmed, as the element texts are: blanks or line breaks around the URI name the same
    // element.
    if (Atributo(ref, "URI", s.URI))
        s.URI = s.URI.trimmed();
    s.DigestValue = Texto(ref, "DigestValue");
    s.SignatureValue = Texto(sig, "SignatureValue");
    s.X509Certificate = Texto(Filho(Filho(sig, "KeyInfo"), "X509Data"), "X509Certificate");
}

void Protocolo(xmlNode* inf, TProcDFe& p)
{
    if (!inf)
        return;
    // An unknown, non-empty tpAmb throws here, before any field of p is assigned.
    p.tpAmb = Codigo(inf, "tpAmb", &StrToTpAmb);
    p.verAplic = Texto(inf, "verAplic");
    p.chDFe = Texto(inf, "chMDFe");
    p.dhRecbto = DataHora(inf, "dhRecbto");
    p.nProt = Texto(inf, "nProt");
    p.digVal = Texto(inf, "digVal");
    p.cStat = Inteiro(inf, "cStat");
    p.xMotivo = Texto(inf, "xMotivo");
    // The authority's message comes bare in the processed form and inside infFisco in an answer.
    xmlNode* fisco = Filho(inf, "infFisco");
    p.cMsg = Inteiro(fisco ? fisco : inf, "cMsg");
    p.xMsg = Texto(fisco ? fisco : inf, "xMsg");
}

void CodigoDesconhecido(const char* tag, const QString& texto)
{
    throw EZEDiMDFeException(
        QStringLiteral("Node <%1> com conteúdo inválido. %2").arg(QString::fromUtf8(tag), texto));
}

} // namespace leitura

} // namespace mdfe
