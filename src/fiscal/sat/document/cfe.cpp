#include "fiscal/sat/document/cfe.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/sat/document/cfe_xml.h"
#include "fiscal/sat/document/texto_sat.h"

#include <QFile>

namespace cfe {

TCFe::TCFe()
{
    Clear();
}

void TCFe::Clear()
{
    infCFe.Clear();
    ide.Clear();
    Emit.Clear();
    ClearSessao();
}

void TCFe::ClearSessao()
{
    xml_.clear();
    NomeArquivo.clear();
    ide.cNF = 0;
    ide.nCFe = 0;
    ide.Emissao.Clear();
    ide.cDV = 0;
    ide.assinaturaQRCODE.clear();
    dest.Clear();
    entrega.Clear();
    det.Clear();
    total.Clear();
    pgto.Clear();
    infAdic.Clear();
    obsFisco.Clear();
    Signature.Clear();
}

QString TCFe::AsXMLString()
{
    if (xml_.isEmpty())
        GerarXML(false);
    return xml_;
}

QString TCFe::GerarXML(bool ApenasDadosEntrada)
{
    TCFeW w(*this);
    w.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
    w.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
    w.Gerador.Opcoes.IdentarXML = IdentarXML;
    w.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
    w.Opcoes.AjustarTagNro = AjustarTagNro;
    w.GerarXML(ApenasDadosEntrada);
    xml_ = ComDeclaracaoUTF8(w.Gerador.ArquivoFormatoXML);
    return xml_;
}

void TCFe::SetXMLString(const QString& xml)
{
    TCFeR r(*this);
    r.Leitor.Arquivo = DeclaraUTF8(xml) ? RetirarDeclaracaoXml(xml) : xml;
    r.LerXml();
    xml_ = xml;
}

namespace {

bool brancoXml(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Whether "<?xml" stands anywhere in the text, found by its "?", a character few documents hold
// outside their instructions: Qt's search for the whole mark costs some nine instructions a
// character of the document.
bool temInicioDeDeclaracao(QStringView t)
{
    for (qsizetype p = t.indexOf(u'?', 1); p >= 0; p = t.indexOf(u'?', p + 1))
        if (t.at(p - 1) == u'<' && t.mid(p + 1).startsWith(u"xml"))
            return true;
    return false;
}

// Whether the reader's text, `xml` past the UTF-8 declaration it starts with, reads as the checked
// text `conferido` did. It does when `conferido` is `xml` from its start with only blanks after it;
// when past the declaration it holds blanks, then "<" up to ">", then blanks; and when no other
// declaration, nor anything that starts as one, stands in the text (the reader's text is then the
// one RetirarDeclaracaoXml gives). The two differ then by that declaration alone, which names the
// version the parser takes anyway and an encoding it is told to ignore, and by blanks around the
// document, which the parser passes over. Only the four blanks of XML count: any other character
// QString::trimmed takes away (a hard space, a form feed) is text to the parser.
bool lidoComoConferido(const QString& xml, QStringView conferido)
{
    const qsizetype n = kDeclaracaoUTF8.size();
    if (!xml.startsWith(kDeclaracaoUTF8) || conferido.size() <= n || conferido.size() > xml.size() ||
        !QStringView(xml).startsWith(conferido))
        return false;
    for (qsizetype i = conferido.size(); i < xml.size(); ++i)
        if (!brancoXml(xml.at(i)))
            return false;
    const QStringView resto = conferido.mid(n);
    qsizetype a = 0;
    qsizetype b = resto.size();
    while (a < b && brancoXml(resto.at(a)))
        ++a;
    while (b > a && brancoXml(resto.at(b - 1)))
        --b;
    if (b - a < 2 || resto.at(a) != u'<' || resto.at(b - 1) != u'>')
        return false;
    return !temInicioDeDeclaracao(QStringView(xml).mid(n));
}

} // namespace

void TCFe::SetXMLString(const QString& xml, QStringView conferido, const FormaXml& forma)
{
    if (!forma.lido || !lidoComoConferido(xml, conferido)) {
        SetXMLString(xml);
        return;
    }
    TCFeR r(*this);
    // What RetirarDeclaracaoXml leaves of it: the one declaration is its first.
    r.Leitor.Arquivo = xml.mid(kDeclaracaoUTF8.size());
    r.FormaConferida = &forma;
    r.LerXml();
    xml_ = xml;
}

bool TCFe::SaveToFile(const QString& arquivo)
{
    GravarTextoXml(arquivo, AsXMLString());
    NomeArquivo = arquivo;
    return true;
}

} // namespace cfe
