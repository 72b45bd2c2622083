#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/layout.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <unordered_set>

// The print register of the ABRASF layouts ("GerarRegisterXml"): one "Registro" per document to
// print. In RPS mode each RPS of the list; in NFS-e mode each invoice of a query reply with the
// RPS it was issued from, taken from the caller's sent request or, through the print pointer
// file the send left, from the logged request.

namespace {

// Nodes already searched without a value: a group nested in a group is searched again from each
// level, and without this a reply nesting a group a few dozen deep would take forever.
using SemValorRegistro = std::unordered_set<const xmlNode*>;

QString valorRegistro(xmlNode* no, const char* grupo, const char* elemento, SemValorRegistro& semValor);

QString buscarValorRegistro(xmlNode* no, const char* grupo, const char* elemento, SemValorRegistro& semValor)
{
    for (xmlNode* n = no ? no->children : nullptr; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (NomeLocal(n) == QLatin1String(grupo)) {
            for (xmlNode* f = n->children; f; f = f->next)
                if (f->type == XML_ELEMENT_NODE && NomeLocal(f) == QLatin1String(elemento))
                    return ValorDoNo(f).trimmed();
            for (xmlNode* f = n->children; f; f = f->next) {
                const QString v = valorRegistro(f, grupo, elemento, semValor);
                if (!v.isEmpty())
                    return v;
                if (f->type == XML_ELEMENT_NODE)
                    for (xmlNode* g = f->children; g; g = g->next)
                        if (g->type == XML_ELEMENT_NODE && NomeLocal(g) == QLatin1String(elemento))
                            return ValorDoNo(g).trimmed();
            }
        }
        const QString v = valorRegistro(n, grupo, elemento, semValor);
        if (!v.isEmpty())
            return v;
    }
    return {};
}

QString valorRegistro(xmlNode* no, const char* grupo, const char* elemento, SemValorRegistro& semValor)
{
    if (semValor.contains(no))
        return {};
    const QString v = buscarValorRegistro(no, grupo, elemento, semValor);
    if (v.isEmpty())
        semValor.insert(no);
    return v;
}

QString valorRegistro(xmlNode* no, const char* grupo, const char* elemento)
{
    SemValorRegistro semValor;
    return valorRegistro(no, grupo, elemento, semValor);
}

QString semNamespaces(const QString& xml)
{
    try {
        return RemoverDeclaracaoXml(RemoverNamespacesXml(xml));
    } catch (const std::exception&) {
        return xml;
    }
}

// A reply whose invoices come as bare "InfNfse" elements (any letter case, with an "id" or
// without attributes): each wrapped into the "CompNfse" the register reads.
QString completarCompNfseAbrasf(const QString& xml)
{
    static const QRegularExpression comId(QStringLiteral("<InfNfse(\\s+id=)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression semAtributos(QStringLiteral("<InfNfse>"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fecha(QStringLiteral("</InfNfse>"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression* abre = xml.contains(comId)          ? &comId
                                     : xml.contains(semAtributos) ? &semAtributos
                                                                  : nullptr;
    if (!abre)
        return xml;
    QString r = xml;
    r.replace(*abre, abre == &comId ? QStringLiteral("<CompNfse><Nfse><InfNfse\\1")
                                    : QStringLiteral("<CompNfse><Nfse><InfNfse>"));
    return r.replace(fecha, QStringLiteral("</InfNfse></Nfse></CompNfse>"));
}

class TznGerarRegisterXmlNFSeAbrasf : public TznCollectionItem
{
public:
    explicit TznGerarRegisterXmlNFSeAbrasf(TznOpcoesRegistroImpressao opcoes) : opcoes_(std::move(opcoes)) {}
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("RpsLogEnvio"));
    }
    QString NomeClasse() const override { return QStringLiteral("TznGerarRegisterXmlNFSeAbrasf"); }

    void Execute(TznCustomNFSe& c) override
    {
        const QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        // The register is built to print: the RPS of a list or the invoices of a reply.
        const int modo = c.ConfiguracoesImpressao.ModoImpressao;
        if (modo != 2 && modo != 3)
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Modo não suportado para essa rotina"));
        SetResponse(modo == 2 ? registroRps(xml) : registroNfse(xml));
    }

private:
    QString registroRps(const QString& xml)
    {
        const QString proprio = opcoes_.xpathRps ? opcoes_.xpathRps(xml) : QString();
        const QString xpath = !proprio.isEmpty()
                                  ? proprio
                                  : QStringLiteral("//*[local-name()=\"Rps\"][*[local-name()=\"InfRps\" or "
                                                   "local-name()=\"InfDeclaracaoPrestacaoServico\"]]");
        TznXPath doc;
        const std::vector<xmlNode*> rps = SelecionarRpsDoLote(doc, xml, xpath);
        if (rps.empty())
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Não foi possível encontrar RPS na lista"));
        QString r = QStringLiteral("<Impressao>");
        for (xmlNode* n : rps)
            r += QStringLiteral("<Registro>") + XmlDoElemento(n) + QStringLiteral("</Registro>");
        return r + QStringLiteral("</Impressao>");
    }

    QString registroNfse(const QString& xml)
    {
        // The reply as it is when it holds the invoices; else its escaped content.
        TznXPath doc;
        std::vector<xmlNode*> notas;
        // A layout without a completion of its own reads bare invoices as the ABRASF base does,
        // once the reply as it came holds none.
        for (const QString& candidato :
             {ExtrairCorpoSoap(xml), ExtrairConteudoEscapado(ExtrairCorpoSoap(xml))}) {
            const QStringList completos = opcoes_.completarNotas
                                              ? QStringList{opcoes_.completarNotas(candidato)}
                                              : QStringList{candidato, completarCompNfseAbrasf(candidato)};
            for (const QString& completo : completos) {
                if (!XmlBemFormado(completo))
                    continue;
                doc.LoadXML(completo);
                const QString proprio = opcoes_.xpathNotas ? opcoes_.xpathNotas(xml) : QString();
                notas = doc.Selecionar(proprio.isEmpty() ? QStringLiteral("//*[local-name()=\"CompNfse\"]")
                                                         : proprio);
                if (!notas.empty())
                    break;
            }
            if (!notas.empty())
                break;
        }
        if (notas.empty())
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Não foi possível encontrar NFSe na consulta"));
        QString r = QStringLiteral("<Impressao>");
        for (xmlNode* nota : notas) {
            r += QStringLiteral("<Registro><Rps>");
            r += rpsDaNota(nota);
            QString conteudo = semNamespaces(XmlDoElemento(nota));
            if (opcoes_.acompanhantes)
                for (xmlNode* registro : opcoes_.acompanhantes(doc, nota))
                    conteudo += semNamespaces(XmlDoElemento(registro));
            if (opcoes_.tratarNota)
                conteudo = opcoes_.tratarNota(conteudo);
            r += QStringLiteral("</Rps><Nfse>") + conteudo + QStringLiteral("</Nfse></Registro>");
        }
        r += QStringLiteral("</Impressao>");
        return opcoes_.tratarRegistro ? opcoes_.tratarRegistro(r) : r;
    }

    QString rpsDaNota(xmlNode* nota)
    {
        const QString cnpj =
            !opcoes_.grupoCnpjPrestador.isEmpty()
                ? valorRegistro(nota, opcoes_.grupoCnpjPrestador.toLatin1().constData(), "Cnpj")
            : valorRegistro(nota, "IdentificacaoPrestador", "Cnpj").isEmpty()
                ? valorRegistro(nota, "PrestadorServico", "Cnpj")
                : valorRegistro(nota, "IdentificacaoPrestador", "Cnpj");
        const QString numero = valorRegistro(nota, "IdentificacaoRps", "Numero");
        const QString serie = valorRegistro(nota, "IdentificacaoRps", "Serie");
        const QString tipo = valorRegistro(nota, "IdentificacaoRps", "Tipo");
        const bool semSerie = opcoes_.rpsSemSerie;
        if (cnpj.isEmpty() || numero.isEmpty() || (!semSerie && serie.isEmpty()) || tipo.isEmpty())
            return {};
        // The invoice may carry the provider's CNPJ without its leading zeros; the pointer file
        // and the sent RPS carry all fourteen digits.
        const QString cnpjCompleto = cnpj.rightJustified(14, QLatin1Char('0'));
        QString log = Parametros().GetParamValue(QStringLiteral("RpsLogEnvio"));
        if (log.isEmpty()) {
            // The pointer file the send left names the request log that carried the RPS.
            const QString ponteiro =
                IncluirBarraFinal(TznCustomNFSe::DiretorioXmlImpressao()) +
                NomeArquivoSeguroNFSe((semSerie ? QStringList{cnpjCompleto, numero, tipo}
                                                : QStringList{cnpjCompleto, numero, serie, tipo})
                                          .join(QLatin1Char('_'))) +
                QStringLiteral(".txt");
            QFile p(ponteiro);
            if (!p.open(QIODevice::ReadOnly))
                return {};
            QFile requisicao(QString::fromUtf8(p.readAll()).trimmed());
            if (!requisicao.open(QIODevice::ReadOnly))
                return {};
            log = QString::fromUtf8(requisicao.readAll());
        }
        if (opcoes_.tratarLog)
            log = opcoes_.tratarLog(log);
        // The logged request itself, its message element's content (a lote beside an escaped
        // header), its escaped content, or its text without CDATA delimiters.
        for (const QString& candidato :
             {log, MensagemDaRequisicao(log), ExtrairConteudoEscapado(log), RemoverCDATA(log)}) {
            if (!XmlBemFormado(candidato))
                continue;
            TznXPath documento(candidato);
            const auto rps = ProcurarRps(documento, cnpjCompleto, numero, serie, tipo, !semSerie);
            if (!rps.empty())
                return semNamespaces(XmlDoElemento(rps.front()));
        }
        // A request that should carry the RPS (the caller's, or the one its pointer names) and
        // does not is no RPS to print beside the invoice.
        Lancar<EznNFSeImpressaoException>(
            QStringLiteral("Não foi possível encontrar o RPS no arquivo de log"));
    }

    TznOpcoesRegistroImpressao opcoes_;
};

} // namespace

std::unique_ptr<TznCollectionItem>
CriarItemRegistroImpressao(std::function<QString(const QString&)> completarNotas)
{
    TznOpcoesRegistroImpressao opcoes;
    opcoes.completarNotas = std::move(completarNotas);
    return CriarItemRegistroImpressao(std::move(opcoes));
}

std::unique_ptr<TznCollectionItem> CriarItemRegistroImpressao(TznOpcoesRegistroImpressao opcoes)
{
    return std::make_unique<TznGerarRegisterXmlNFSeAbrasf>(std::move(opcoes));
}
