/*
 * Builds the print XML, an "Impressao" element with one "Registro" per RPS or invoice, from the
 * item's "XML" parameter. Execute picks the road by the component's print mode: registroRps reads
 * a request, registroNotas a reply. For the second, rpsDaNota goes from the invoice's key to a
 * pointer file, from there to the request log, and takes the RPS out of it. The layout's paths and
 * functions, held in the descriptor, decide what counts as an RPS, an invoice and a match.
 */
#include "fiscal/nfse/providers/registro_por_ponteiro.h"

#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <QFile>

namespace {

// A text that cannot be parsed goes back unchanged, so the record is still written, with its
// namespaces.
QString semNamespacesPonteiro(const QString& xml)
{
    try {
        return RemoverDeclaracaoXml(RemoverNamespacesXml(xml));
    } catch (const std::exception&) {
        return xml;
    }
}

// A file that cannot be opened reads as empty, which rpsDaNota treats like a blank pointer.
QString lerArquivoPonteiro(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class TznRegistroPorPonteiroItem : public TznCollectionItem
{
public:
    explicit TznRegistroPorPonteiroItem(TznRegistroPorPonteiro r) : r_(std::move(r)) {}
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("RpsLogEnvio"));
    }
    QString NomeClasse() const override { return QStringLiteral("TznGerarRegisterXmlNFSeAbrasf"); }
    void Execute(TznCustomNFSe& c) override
    {
        const QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        const int modo = c.ConfiguracoesImpressao.ModoImpressao;
        if (modo != 2 && modo != 3)
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Modo não suportado para essa rotina"));
        SetResponse(modo == 2 ? registroRps(c, xml) : registroNotas(c, xml));
    }

private:
    QString registroRps(TznCustomNFSe& c, const QString& xml) const
    {
        TznXPath doc;
        const std::vector<xmlNode*> rps = SelecionarRpsDoLote(doc, xml, r_.xpathRps);
        if (rps.empty())
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Não foi possível encontrar RPS na lista"));
        QString r = QStringLiteral("<Impressao>");
        for (xmlNode* n : rps)
            r += QStringLiteral("<Registro>") +
                 (r_.xmlDoRps ? r_.xmlDoRps(c, doc, n, false) : XmlDoElemento(n)) +
                 QStringLiteral("</Registro>");
        return r + QStringLiteral("</Impressao>");
    }

    QString registroNotas(TznCustomNFSe& c, const QString& xml)
    {
        TznXPath doc;
        std::vector<xmlNode*> notas;
        // The reply's body is tried as it stands, then its escaped content. The loop stops at the
        // first match because the nodes in `notas` belong to the tree `doc` holds; loading another
        // would leave them dangling.
        for (const QString& candidato :
             {ExtrairCorpoSoap(xml), ExtrairConteudoEscapado(ExtrairCorpoSoap(xml))}) {
            if (!XmlBemFormado(candidato))
                continue;
            doc.LoadXML(candidato);
            notas = doc.Selecionar(r_.xpathNotas);
            if (!notas.empty())
                break;
        }
        if (notas.empty())
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Não foi possível encontrar NFSe na consulta"));
        // Decided once for the whole reply, not per invoice.
        const bool comRps = !r_.rpsSoQuandoHa || !doc.Selecionar(r_.xpathRps).empty() ||
                            !Parametros().GetParamValue(QStringLiteral("RpsLogEnvio")).isEmpty();
        QString r = QStringLiteral("<Impressao>");
        for (xmlNode* nota : notas) {
            r += QStringLiteral("<Registro>");
            // An invoice without an RPS adds nothing here, but leaves an empty "Rps" element in
            // the branch below.
            if (comRps && r_.rpsSemElemento)
                r += rpsDaNota(c, nota);
            else if (comRps)
                r += QStringLiteral("<Rps>") + rpsDaNota(c, nota) + QStringLiteral("</Rps>");
            r += QStringLiteral("<Nfse>") + semNamespacesPonteiro(XmlDoElemento(nota)) +
                 QStringLiteral("</Nfse></Registro>");
        }
        return r + QStringLiteral("</Impressao>");
    }

    // Without "RpsLogEnvio", a key of "12" and "7" leads to 12_7.txt in the print directory, whose
    // text is the path of the log. A missing or blank pointer means no RPS; once a log is named,
    // not finding the RPS in it is an error.
    QString rpsDaNota(TznCustomNFSe& c, xmlNode* nota)
    {
        const QStringList chave = r_.chave(c, nota);
        if (chave.isEmpty())
            return {};
        QString log = Parametros().GetParamValue(QStringLiteral("RpsLogEnvio"));
        if (log.isEmpty()) {
            const QString ponteiro = IncluirBarraFinal(TznCustomNFSe::DiretorioXmlImpressao()) +
                                     NomeArquivoSeguroNFSe(chave.join(QLatin1Char('_'))) +
                                     QStringLiteral(".txt");
            const QString requisicao = lerArquivoPonteiro(ponteiro).trimmed();
            if (requisicao.isEmpty())
                return {};
            log = lerArquivoPonteiro(requisicao);
        }
        // The log may hold the request plain, escaped inside another element, or escaped as a
        // whole.
        for (const QString& candidato : {log, ExtrairConteudoEscapado(log), DesescaparTextoXml(log)}) {
            if (!XmlBemFormado(candidato))
                continue;
            TznXPath documento(candidato);
            // `rps` points into `documento`, which ends with this pass, so it is turned into text
            // before returning.
            if (xmlNode* rps = r_.rpsNoLog(documento, chave))
                return semNamespacesPonteiro(r_.xmlDoRps ? r_.xmlDoRps(c, documento, rps, true)
                                                         : XmlDoElemento(rps));
        }
        Lancar<EznNFSeImpressaoException>(
            QStringLiteral("Não foi possível encontrar o RPS no arquivo de log"));
    }

    // Mode 3 calls `chave` and `rpsNoLog` without testing them, so both must be set; only
    // `xmlDoRps` may be left unset.
    TznRegistroPorPonteiro r_;
};

} // namespace

QString ValorDoFilhoNFSe(xmlNode* no, const QString& nome)
{
    // Grandchildren are not searched, a null `no` gives empty, and the first match ends the search
    // even when blank.
    for (xmlNode* n = no ? no->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && NomeLocal(n) == nome)
            return ValorDoNo(n).trimmed();
    return {};
}

std::unique_ptr<TznCollectionItem> CriarRegistroPorPonteiro(TznRegistroPorPonteiro registro)
{
    return std::make_unique<TznRegistroPorPonteiroItem>(std::move(registro));
}
