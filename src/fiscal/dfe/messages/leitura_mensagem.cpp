#include "fiscal/dfe/messages/leitura_mensagem.h"

#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_reader.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace mensagem {

std::unique_ptr<TZEDiXmlDocument> Ler(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return nullptr;
    auto doc = std::make_unique<TZEDiXmlDocument>();
    try {
        doc->LoadFromXml(texto);
    } catch (const std::exception&) {
        return nullptr;
    }
    return doc->RootNode() ? std::move(doc) : nullptr;
}

bool LerResposta(const QString& texto, const std::function<void(const TZEDiXmlNode* raiz)>& ler)
{
    try {
        const auto doc = Ler(texto);
        if (!doc)
            return false;
        ler(doc->RootNode());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString Campo(const char* tag, const QString& valor)
{
    return QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>') + EscaparXml(valor) +
           QStringLiteral("</") + QLatin1String(tag) + QLatin1Char('>');
}

const TZEDiXmlNode* Filho(const TZEDiXmlNode* pai, const char* nome)
{
    return pai ? pai->ChildNodes().FindAnyNs(QString::fromLatin1(nome)) : nullptr;
}

std::vector<const TZEDiXmlNode*> Filhos(const TZEDiXmlNode* pai, const char* nome)
{
    std::vector<const TZEDiXmlNode*> r;
    if (pai)
        for (auto* n : pai->ChildNodes().FindAllAnyNs(QString::fromLatin1(nome)))
            r.push_back(n);
    return r;
}

QString Texto(const TZEDiXmlNode* pai, const char* nome)
{
    const TZEDiXmlNode* n = Filho(pai, nome);
    return n ? n->GetContent().trimmed() : QString();
}

qint64 Inteiro(const TZEDiXmlNode* pai, const char* nome)
{
    const QString t = Texto(pai, nome);
    // A letter in a number is damage, never a character to drop: "1X0" read as 10 would be
    // another status. The answer is then one that cannot be read.
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); }))
        throw std::runtime_error(
            QStringLiteral("<%1> com conteúdo inválido: %2").arg(QString::fromLatin1(nome), t).toStdString());
    return SomenteNumeros(t).toLongLong();
}

double Decimal(const TZEDiXmlNode* pai, const char* nome)
{
    double v = 0;
    TextoParaDecimal(Texto(pai, nome), v);
    return v;
}

QDateTime SemDataZero(const QDateTime& d)
{
    return !d.isValid() || d.date() == DataZero() ? QDateTime() : d;
}

QDateTime DataHora(const TZEDiXmlNode* pai, const char* nome)
{
    return SemDataZero(ObterConteudoTag(Filho(pai, nome), ctDataHora).toDateTime());
}

TpcnTipoAmbiente AmbienteDoTexto(const QString& texto)
{
    return texto.trimmed() == QStringLiteral("2") ? taHomologacao : taProducao;
}

QString AmbienteTexto(TpcnTipoAmbiente ambiente)
{
    return ambiente == taHomologacao ? QStringLiteral("2") : QStringLiteral("1");
}

TpcnTipoAmbiente Ambiente(const TZEDiXmlNode* pai, const char* nome)
{
    return AmbienteDoTexto(Texto(pai, nome));
}

QString Atributo(const TZEDiXmlNode* no, const char* nome)
{
    return no ? ObterConteudoAtributo(no->AttributeList().GetItemByName(QString::fromLatin1(nome)))
              : QString();
}

QString Elemento(const TZEDiXmlNode* no)
{
    return no ? QString::fromUtf8(no->OuterXml()) : QString();
}

QString CNPJouCPF(const TZEDiXmlNode* pai)
{
    const QString cnpj = Texto(pai, "CNPJ");
    return cnpj.isEmpty() ? Texto(pai, "CPF") : cnpj;
}

QString DataHoraLog(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QString ConteudoDoElemento(const QString& texto, const QString& nome)
{
    const QRegularExpression abertura(QStringLiteral("<((?:[\\w.-]+:)?)") + QRegularExpression::escape(nome) +
                                      QStringLiteral("(\\s[^>]*?)?(/?)>"));
    const QRegularExpressionMatch m = abertura.match(texto);
    if (!m.hasMatch() || m.captured(3) == QStringLiteral("/"))
        return {};
    const QString fechamento = QStringLiteral("</") + m.captured(1) + nome + QLatin1Char('>');
    const qsizetype fim = texto.indexOf(fechamento, m.capturedEnd());
    if (fim < 0)
        return {};
    QString conteudo = texto.mid(m.capturedEnd(), fim - m.capturedEnd()).trimmed();
    if (conteudo.startsWith(QStringLiteral("<![CDATA[")) && conteudo.endsWith(QStringLiteral("]]>")))
        return conteudo.mid(9, conteudo.size() - 12).trimmed();
    // Some authorities send the answer as escaped text inside the wrapper.
    if (conteudo.startsWith(QStringLiteral("&lt;")))
        conteudo = DecodificarEntidades(conteudo);
    return conteudo;
}

} // namespace mensagem
