/*
 * Turns the text of a manifest XML into a filled TMDFe. LerXml parses Arquivo into doc_, finds the
 * MDFe element either at the root or inside the processed wrapper, checks the Id and versao
 * attributes, and then hands each child of infMDFe to the group object that knows its fields. The
 * identification has to be read before the transport group, because the modal stored there picks
 * the branch. Missing mandatory parts raise exceptions, while an absent optional group such as
 * emit or tot leaves that part of the model as it was.
 */
#include "fiscal/mdfe/xml/mdfe_xml_reader.h"

#include "fiscal/dfe/texto_xml.h"
#include "fiscal/mdfe/mdfe_exception.h"
#include "fiscal/mdfe/xml/grupos_mdfe.h"

namespace mdfe {

namespace {

TIndicador indicadorDaVersao3(xmlNode* ide, const char* tag)
{
    // Exactly "1" gives tiSim; other text gives tiNao without raising an error.
    return leitura::Texto(ide, tag) == QStringLiteral("1") ? tiSim : tiNao;
}

} // namespace

bool TMDFeXmlReader::LerXml()
{
    if (!MDFe)
        throw EZEDiMDFeException(
            QStringLiteral("Destino não informado, informe a classe [TMDFe] de destino."));
    if (Arquivo.isEmpty())
        throw EZEDiMDFeException(QStringLiteral("Arquivo xml da MDFe não carregado."));
    QString erro;
    // The nodes used below belong to doc_, so it has to stay alive until the reading ends.
    doc_ = LerXmlSeguroDoTexto(Arquivo, erro);
    if (!doc_)
        throw EZEDiXmlException(erro);
    xmlNode* raiz = xmlDocGetRootElement(doc_.get());
    xmlNode* manifesto = raiz;
    const QString nomeRaiz = raiz ? QString::fromUtf8(reinterpret_cast<const char*>(raiz->name)) : QString();
    // The portal also saves the processed form as "procMDFe".
    if (nomeRaiz == QStringLiteral("MDFeProc") || nomeRaiz == QStringLiteral("mdfeProc") ||
        nomeRaiz == QStringLiteral("procMDFe")) {
        // The protocol sits beside the MDFe element, not inside it, so it is read from the wrapper
        // before manifesto moves down a level.
        leitura::Protocolo(leitura::Filho(leitura::Filho(raiz, "protMDFe"), "infProt"), MDFe->procMDFe);
        manifesto = leitura::Filho(raiz, "MDFe");
    }
    if (!manifesto)
        return true;
    xmlNode* inf = leitura::Filho(manifesto, "infMDFe");
    if (!inf)
        throw EZEDiMDFeException(QStringLiteral("Arquivo xml incorreto."));
    QString valor;
    if (!leitura::Atributo(inf, "Id", valor))
        throw EZEDiMDFeException(QStringLiteral("Não encontrei o atributo: Id"));
    MDFe->infMDFe.Id = valor;
    if (!leitura::Atributo(inf, "versao", valor))
        throw EZEDiMDFeException(QStringLiteral("Não encontrei o atributo: versao"));
    double versao = 0;
    // Blanks around the number are tolerated, but the error quotes the attribute as it was found.
    if (!TextoParaDecimal(valor.trimmed(), versao))
        throw EConvertError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(valor));
    MDFe->infMDFe.versao = versao;

    if (xmlNode* ide = leitura::Filho(inf, "ide")) {
        GrupoIde().Ler(ide, MDFe->ide);
        // Runs after GrupoIde, so from layout 3.00 on these two assignments have the last word
        // over anything the group read.
        if (versao >= 3.0) {
            MDFe->ide.indCanalVerde = indicadorDaVersao3(ide, "indCanalVerde");
            MDFe->ide.indCarregaPosterior = indicadorDaVersao3(ide, "indCarregaPosterior");
        }
    }
    if (xmlNode* e = leitura::Filho(inf, "emit"))
        GrupoEmit().Ler(e, MDFe->Emit);
    if (xmlNode* modal = leitura::Filho(inf, "infModal")) {
        // The modal the identification names is the one read.
        switch (MDFe->ide.modal) {
        case moRodoviario:
            if (xmlNode* g = leitura::Filho(modal, "rodo"))
                GrupoRodo().Ler(g, MDFe->rodo);
            break;
        case moAereo:
            if (xmlNode* g = leitura::Filho(modal, "aereo"))
                GrupoAereo().Ler(g, MDFe->aereo);
            break;
        case moAquaviario:
            if (xmlNode* g = leitura::Filho(modal, "aquav"))
                GrupoAquav().Ler(g, MDFe->aquav);
            break;
        case moFerroviario:
            if (xmlNode* g = leitura::Filho(modal, "ferrov"))
                GrupoFerrov().Ler(g, MDFe->ferrov);
            break;
        }
    }
    if (xmlNode* docs = leitura::Filho(inf, "infDoc"))
        GrupoInfDoc().Ler(docs, MDFe->infDoc);
    // Emptied first because New() appends: reading into a model already in use would otherwise mix
    // old and new entries. The same holds for lacres and autXML.
    MDFe->seg.Clear();
    for (xmlNode* s : leitura::Filhos(inf, "seg"))
        GrupoSeg().Ler(s, MDFe->seg.New());
    if (xmlNode* p = leitura::Filho(inf, "prodPred"))
        GrupoProdPred().Ler(p, MDFe->prodPred);
    if (xmlNode* t = leitura::Filho(inf, "tot"))
        GrupoTot().Ler(t, MDFe->tot);
    MDFe->lacres.Clear();
    for (xmlNode* l : leitura::Filhos(inf, "lacres"))
        GrupoLacres("lacres", "#060").Ler(l, MDFe->lacres.New());
    MDFe->autXML.Clear();
    for (xmlNode* a : leitura::Filhos(inf, "autXML"))
        GrupoAutXML().Ler(a, MDFe->autXML.New());
    if (xmlNode* a = leitura::Filho(inf, "infAdic"))
        GrupoInfAdic().Ler(a, MDFe->infAdic);
    if (xmlNode* r = leitura::Filho(inf, "infRespTec"))
        GrupoInfRespTec().Ler(r, MDFe->infRespTec);

    if (xmlNode* supl = leitura::Filho(manifesto, "infMDFeSupl")) {
        QString qr = leitura::Texto(supl, "qrCodMDFe");
        // Real CDATA marks vanish in parsing, so these are marks that were escaped as plain text.
        // Nine characters go from the front and three from the end: "<![CDATA[abc]]>" becomes
        // "abc".
        const qsizetype inicio = qr.indexOf(QStringLiteral("<![CDATA["));
        if (inicio >= 0)
            qr.remove(inicio, 9);
        const qsizetype fim = qr.indexOf(QStringLiteral("]]>"));
        if (fim >= 0)
            qr.remove(fim, 3);
        MDFe->infMDFeSupl.qrCodMDFe = qr;
    }
    leitura::Assinatura(leitura::Filho(manifesto, "Signature"), MDFe->signature);
    return true;
}

} // namespace mdfe
