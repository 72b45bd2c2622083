/*
 * Carries a CT-e through generation, signing, validation, saving and printing, alone or as part of
 * a list. A document exists in three forms: the data in CTe, the tree in Writer, and the text in
 * xml_ and xmlAssinado_. Two flags keep them in step: textoPendente_ says that the signed tree has
 * still to be written out as text, and textoDaArvore_ that the tree matches the text, so Validar
 * can use it without parsing. Assinar generates again from the data, so changes made to the text
 * alone do not survive it. Refusals are raised as EZEDiCTeException.
 */
#include "fiscal/cte/component/conhecimentos.h"

#include "fiscal/cte/component/zedi_cte.h"
#include "fiscal/cte/xml/conteudo_exigido.h"
#include "fiscal/cte/xml/situacao_icms.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/dfe/xml_sign_libxml2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kDeclaracaoCTe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Only the first 50 characters are searched, enough for the 38 of the usual declaration, and utf-8
// counts only after the word encoding.
bool declaraUtf8CTe(const QString& xml)
{
    const QString inicio = xml.left(50).toLower();
    const qsizetype enc = inicio.indexOf(QStringLiteral("encoding"));
    return enc >= 0 && inicio.indexOf(QStringLiteral("utf-8"), enc) >= 0;
}

const xmlChar* Xn(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

// Accepts a null parent and then returns null, which lets calls be nested along a path without a
// check at each level. Only direct children are searched, by name without regard to namespace, and
// the first match wins.
xmlNode* filhoDoCTe(xmlNode* pai, const char* nome)
{
    for (xmlNode* c = pai ? pai->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, Xn(nome)))
            return c;
    return nullptr;
}

std::string conteudoDoCTe(xmlNode* n)
{
    if (!n)
        return {};
    // libxml2 hands over a copy that the caller must free, hence the std::string made before
    // xmlFree.
    xmlChar* t = xmlNodeGetContent(n);
    std::string r = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return r;
}

// The values of the signature just made in the tree, as the writer writes them again.
void valoresDaAssinatura(xmlNode* documento, dfe::Assinatura& a)
{
    // The signature must be a direct child of the element given. Any missing piece ends up as an
    // empty string, not as an error.
    xmlNode* sig = filhoDoCTe(documento, "Signature");
    xmlNode* ref = filhoDoCTe(filhoDoCTe(sig, "SignedInfo"), "Reference");
    xmlChar* uri = ref ? xmlGetProp(ref, Xn("URI")) : nullptr;
    a.URI = uri ? reinterpret_cast<const char*>(uri) : "";
    xmlFree(uri);
    a.DigestValue = conteudoDoCTe(filhoDoCTe(ref, "DigestValue"));
    a.SignatureValue = conteudoDoCTe(filhoDoCTe(sig, "SignatureValue"));
    a.X509Certificate =
        conteudoDoCTe(filhoDoCTe(filhoDoCTe(filhoDoCTe(sig, "KeyInfo"), "X509Data"), "X509Certificate"));
}

// Names the element to be signed. It goes by the enumerator, since the numeric model is 57 for
// both the ordinary and the simplified kind.
const char* raizDoModelo(cte::TModeloCTe m)
{
    switch (m) {
    case cte::moGTVe:
        return "GTVe";
    case cte::moCTeOS:
        return "CTeOS";
    case cte::moCTeSimp:
        return "CTeSimp";
    default:
        return "CTe";
    }
}

// The kind as the user knows it.
const char* nomeDoTipo(const cte::TCTe& c)
{
    if (c.ide.mod == 67)
        return "CT-e OS";
    if (c.ide.tpCTe == cte::tcSimplificado || c.ide.tpCTe == cte::tcSimplificadoSubstituto)
        return "CT-e Simplificado";
    return "CT-e";
}

} // namespace

Conhecimento::Conhecimento(TZEDiCTe& componente)
    : componente_(componente), configuracoes_(componente.Configuracoes())
{
    // These values are copied when the document is created: a later change of model, version,
    // environment or emission form in the settings does not reach it. The writer's options, in
    // contrast, are read again by gerar.
    const auto& g = configuracoes_.Geral();
    CTe.ide.tpCTe = cte::tcNormal;
    CTe.ide.verProc = "ZEDiCTe";
    CTe.ide.mod = g.ModeloDFCodigo();
    CTe.infCte.versao = cte::VersaoCTeToDbl(g.VersaoDF());
    CTe.ide.tpAmb = configuracoes_.WebServices().Ambiente;
    CTe.ide.tpEmis = g.FormaEmissao;
    if (componente.DACTE())
        CTe.ide.tpImp = componente.DACTE()->TipoDACTE();
}

QString Conhecimento::ChaveDoTexto(const QString& texto)
{
    // A key starts with the state's two digits, so letters in front are the Id's prefix.
    QString chave = SomenteLetrasENumeros(texto).toUpper();
    // The text is in upper case by now, so "CTe", as the Id is written, matches too: "CTe3524"
    // gives "3524". Letters further on are kept.
    if (chave.startsWith(QLatin1String("CTE")))
        chave.remove(0, 3);
    return chave;
}

QString Conhecimento::NumID() const
{
    return ChaveDoTexto(QString::fromStdString(CTe.infCte.Id));
}

bool Conhecimento::Confirmado() const
{
    return TZEDiCTe::StatusAutorizado(CTe.protCTe.cStat);
}

bool Conhecimento::Processado() const
{
    return TZEDiCTe::StatusProcessado(CTe.protCTe.cStat);
}

// Turns the tree signed by Assinar into text the first time somebody asks for it. It is const
// because the accessors need it, so the members it fills are mutable. Both texts become equal, as
// the flag is raised only for a signed tree.
void Conhecimento::escreverTexto() const
{
    if (!textoPendente_)
        return;
    textoPendente_ = false;
    xmlDoc* doc = Writer.documento();
    xml_ = kDeclaracaoCTe + QString::fromUtf8(XmlDoNo(doc, xmlDocGetRootElement(doc)));
    xmlAssinado_ = xml_;
}

void Conhecimento::SetXMLOriginal(const QString& xml)
{
    // A new text replaces whatever was waiting in the tree; left raised, the flag would make the
    // next escreverTexto overwrite it with the older document.
    textoPendente_ = false;
    // Any text without a UTF-8 declaration has its own removed, if there is one, and the standard
    // one put in front.
    xml_ = declaraUtf8CTe(xml) ? xml : kDeclaracaoCTe + RetirarDeclaracaoXml(xml);
    // Left empty for an unsigned text, which is what makes XMLAssinado sign it.
    xmlAssinado_ = XmlEstaAssinado(xml_) ? xml_ : QString();
    // Assumes a text from outside. A caller whose text did come from Writer has to raise the flag
    // again after this call.
    textoDaArvore_ = false;
}

QString Conhecimento::XMLAssinado()
{
    // Must come before the test: a document signed in the tree has no signed text until it is
    // written out, and would be signed a second time.
    escreverTexto();
    if (xmlAssinado_.isEmpty())
        Assinar();
    return xmlAssinado_;
}

// Leaves a fresh tree in Writer and touches neither text, so that GerarXML can write it out and
// Assinar can sign it first. The settings are copied on each run, which lets changes made since
// the last one take effect.
void Conhecimento::gerar()
{
    const auto& g = configuracoes_.Geral();
    const auto& a = configuracoes_.Arquivos();
    cte::TCTeXmlWriterOptions& o = Writer.Opcoes;
    o.FormatoAlerta = g.FormatoAlerta().toStdString();
    o.RetirarAcentos = g.RetirarAcentos;
    o.RetirarEspacos = g.RetirarEspacos;
    o.IdentarXML = g.IdentarXML;
    o.NormatizarMunicipios = a.NormatizarMunicipios;
    o.PathArquivoMunicipios = a.PathArquivoMunicipios.toStdString();
    o.QuebraLinha = configuracoes_.WebServices().QuebradeLinha.toStdString();
    o.TimeZoneConf = configuracoes_.WebServices().TimeZoneConf;
    Writer.IdCSRT = configuracoes_.RespTec().IdCSRT;
    Writer.CSRT = configuracoes_.RespTec().CSRT.toStdString();
    Writer.GerarXml();
    QStringList alertas;
    for (const auto& al : Writer.ListaDeAlertas)
        alertas << QString::fromStdString(al);
    // Replaces the alerts of the previous generation; anexarQRCode adds its own to these, so it
    // must run later.
    Alertas = alertas.join(QStringLiteral("\r\n"));
}

QString Conhecimento::GerarXML()
{
    // Generating may change the Id. The file name is made from it, so a name already given is then
    // worked out again, in the same folder.
    const std::string idAntes = CTe.infCte.Id;
    gerar();
    SetXMLOriginal(kDeclaracaoCTe + QString::fromStdString(Writer.SaveToString()));
    // After SetXMLOriginal, which lowers it.
    textoDaArvore_ = true;
    if (!NomeArq.isEmpty() && CTe.infCte.Id != idAntes)
        NomeArq = CalcularNomeArquivoCompleto({}, QFileInfo(NomeArq).path());
    return xml_;
}

bool Conhecimento::LerXML(const QString& xml)
{
    SetXMLOriginal(xml);
    cte::TCTeXmlReader leitor(&CTe);
    // The reader gets the text as stored, with its declaration settled, not the argument. Writer
    // is not involved, so Validar will parse this text.
    leitor.TextoXml = xml_.toStdString();
    leitor.LerXml();
    return true;
}

// All the refusals come before the first change, so a document refused by them keeps its previous
// text and signature. After them the order is fixed: generate, add the QR code, sign, read the
// signature back into the data, save.
void Conhecimento::Assinar()
{
    const QString naoAssinado =
        QStringLiteral(": Conhecimento ") + QString::number(CTe.ide.nCT) + QStringLiteral(" não assinado.");
    // A situation its kind's layout has no group for makes a document the authority refuses by
    // its schema: nothing is signed, and the situation is named for the user to change it.
    const std::string situacao = cte::SituacaoICMSForaDoLeiaute(CTe);
    if (!situacao.empty())
        throw EZEDiCTeException(QStringLiteral("O ") + QString::fromLatin1(nomeDoTipo(CTe)) +
                                QStringLiteral(" não tem grupo para a situação tributária do ICMS \"") +
                                QString::fromStdString(situacao) + QStringLiteral("\"") + naoAssinado);
    // A linked GTV-e needs a component of value (a zero one is not written), and the simplified
    // CT-e a measure type of its code table: the schema refuses either without it.
    if (const cte::TinfGTVeCollectionItem* g = cte::GTVeSemComponente(CTe))
        throw EZEDiCTeException(QStringLiteral("A GTV-e ") + QString::fromStdString(g->chCTe) +
                                QStringLiteral(" vinculada ao CT-e OS não tem componente com valor") +
                                naoAssinado);
    // The number counts from one and zero means that all are valid: a 2 points to infQ[1], and the
    // message shows the 2.
    if (const int n = cte::QuantidadeSemCodigoDeMedida(CTe))
        throw EZEDiCTeException(
            QStringLiteral("O tipo da medida \"") +
            QString::fromStdString(CTe.infCarga.infQ[std::size_t(n - 1)].tpMed) +
            QStringLiteral("\" da quantidade ") + QString::number(n) +
            QStringLiteral(" não é um código do CT-e Simplificado (de \"00\" a \"15\" ou \"99\")") +
            naoAssinado);
    // The layout takes a document's cargo units or its transport units: with both, the cargo
    // units would be left out of the document signed.
    const std::string comAsDuas = cte::DocumentoComUnidadesDeCargaETransporte(CTe);
    if (!comAsDuas.empty())
        throw EZEDiCTeException(QString::fromStdString(comAsDuas) +
                                QStringLiteral(" tem unidades de carga e unidades de transporte: informe as "
                                               "unidades de carga dentro das unidades de transporte") +
                                naoAssinado);
    TDFeSSL& ssl = componente_.SSL();
    if (!ssl.AntesDeAssinar)
        ssl.ValidarCNPJCertificado(QString::fromStdString(CTe.Emit.CNPJCPF));
    // Signed again from the data, never carried over with the old values; the QR code (which
    // needs only the key) goes into the tree before the signature, outside the signed group.
    CTe.Signature = {};
    CTe.infCTeSupl.qrCodCTe.clear();
    gerar();
    // Computed after gerar, which may change the key it is built from, and kept in the data so
    // that it is there for a later generation as well.
    CTe.infCTeSupl.qrCodCTe = componente_.GetURLQRCode(CTe).toStdString();
    anexarQRCode();
    const QString raiz = QString::fromLatin1(raizDoModelo(configuracoes_.Geral().ModeloDF()));
    if (ssl.AntesDeAssinar) {
        // The handler sees the text: it is signed as text.
        SetXMLOriginal(kDeclaracaoCTe +
                       ssl.AssinarDocumento(Writer.documento(), raiz, QStringLiteral("infCte")));
    } else {
        // The signature is made inside the tree. Raising both flags puts off writing the text
        // until it is needed and lets Validar check the signed tree as it stands.
        ssl.SSLXmlSignClass().AssinarDocumento(Writer.documento(), raiz, QStringLiteral("infCte"));
        textoPendente_ = true;
        textoDaArvore_ = true;
    }
    // The values are read where the signature stands: the tree, or the text the handler saw.
    if (ssl.AntesDeAssinar) {
        QString erro;
        // The parsed document is freed at the end of this block; valoresDaAssinatura copies the
        // values out before that.
        const XmlDocPtr assinado = LerXmlSeguroDoTexto(xml_, erro);
        if (!assinado)
            throw EZEDiCTeException(QStringLiteral("XML assinado do Conhecimento ") +
                                    QString::number(CTe.ide.nCT) + QStringLiteral(" ilegível: ") + erro);
        valoresDaAssinatura(xmlDocGetRootElement(assinado.get()), CTe.Signature);
    } else {
        valoresDaAssinatura(xmlDocGetRootElement(Writer.documento()), CTe.Signature);
    }
    const auto& a = configuracoes_.Arquivos();
    // XMLAssinado writes out the pending text here. When only processed documents are to be kept,
    // nothing is saved at this point. NomeArq itself is not changed.
    if (a.Salvar && !a.SalvarApenasCTeProcessados)
        componente_.Gravar(NomeArq.isEmpty() ? CalcularNomeArquivoCompleto({}, {}) : NomeArq, XMLAssinado(),
                           {}, true);
}

// The supplement the writer would write, put after infCte in the tree just written: the key is
// all the QR code needs, and writing the whole document again for it would double the work.
void Conhecimento::anexarQRCode()
{
    xmlDoc* doc = Writer.documento();
    xmlNode* raiz = xmlDocGetRootElement(doc);
    xmlNode* inf = filhoDoCTe(raiz, "infCte");
    // When the group is not directly under the root, it is looked for one level further down,
    // inside each child.
    if (!inf)
        for (xmlNode* c = raiz->children; c && !inf; c = c->next)
            inf = filhoDoCTe(c, "infCte");
    if (!inf)
        return;
    const std::string& qr = CTe.infCTeSupl.qrCodCTe;
    // A wrong size only adds an alert: a URL of 40 characters is reported and still goes into the
    // document.
    if (qr.size() < 50 || qr.size() > 1000)
        Alertas += (Alertas.isEmpty() ? QString() : QStringLiteral("\r\n")) +
                   QStringLiteral("ZX02 qrCodCTe: Texto com o QR-Code impresso no DACTE - tamanho inválido");
    xmlNode* supl = xmlNewDocNode(doc, nullptr, Xn("infCTeSupl"), nullptr);
    xmlNode* no = xmlNewChild(supl, nullptr, Xn("qrCodCTe"), nullptr);
    // As CDATA the ampersands of the URL stay as they are. libxml2 copies the bytes, so the string
    // need not outlive the call.
    xmlAddChild(no, xmlNewCDataBlock(doc, Xn(qr.c_str()), int(qr.size())));
    // Linking hands the new nodes over to the document, which frees them. The supplement stands
    // right after infCte, ahead of the signature that is added later.
    xmlAddNextSibling(inf, supl);
}

void Conhecimento::Validar()
{
    // The tree as it stands when the text came from it; otherwise the text, parsed.
    const QString texto = textoDaArvore_ ? QString() : (xmlAssinado_.isEmpty() ? xml_ : xmlAssinado_);
    // Root, service and modal check follow the document's data, not the settings. The model is
    // tested first, then the type: model 57 with a simplified type gives CTeSimp and
    // CTeRecepcaoSimp, while 64 and 67 ignore the type here.
    const int mod = CTe.ide.mod;
    const bool simplificado =
        CTe.ide.tpCTe == cte::tcSimplificado || CTe.ide.tpCTe == cte::tcSimplificadoSubstituto;
    const char* raiz = mod == 64 ? "GTVe" : mod == 67 ? "CTeOS" : simplificado ? "CTeSimp" : "CTe";
    const char* servico = mod == 64      ? "CTeRecepcaoGTVe"
                          : mod == 67    ? "CTeRecepcaoOS"
                          : simplificado ? "CTeRecepcaoSimp"
                                         : "CTeRecepcao";
    const double versao = CTe.infCte.versao;
    QString erro;
    const bool tipoComModal =
        CTe.ide.tpCTe == cte::tcNormal || CTe.ide.tpCTe == cte::tcSubstituto || simplificado;
    // Model 57 has its modal checked for the normal, substitute and simplified types. Model 67
    // needs road transport and a service other than the transport of valuables, and model 64 is
    // left out altogether.
    const bool validarModal =
        tipoComModal &&
        (mod == 57 || (mod == 67 && CTe.ide.modal == mdRodoviario && CTe.ide.tpServ != cte::tsTranspValores));
    // It throws, so nothing after a call to it runs. It reads erro by reference, which means the
    // detail has to be stored there before the call. Both messages are kept in the document; the
    // setting only picks the one that is thrown.
    auto falhar = [&](const QString& inicio) {
        ErroValidacao = inicio + QString::number(CTe.ide.nCT) + QStringLiteral("\r\n") + Alertas;
        ErroValidacaoCompleto = ErroValidacao + QStringLiteral("\r\n") + erro;
        throw EZEDiCTeException(configuracoes_.Geral().ExibirErroSchema ? ErroValidacaoCompleto
                                                                        : ErroValidacao);
    };
    QString erroAnalise;
    // Owns the parsed document until the method ends, as doc only points to it. When doc is
    // Writer's tree, this stays empty and nothing is freed here.
    XmlDocPtr lido;
    xmlDoc* doc = nullptr;
    if (textoDaArvore_) {
        doc = Writer.documento();
    } else {
        lido = LerXmlSeguroDoTexto(texto, erroAnalise);
        doc = lido.get();
    }
    if (!doc) {
        erro = erroAnalise;
        falhar(QStringLiteral("Falha na validação dos dados do Conhecimento: "));
    }
    // Schema validation compares namespaces, not only names, and nodes such as those of
    // anexarQRCode are created without one, so this has to precede both checks.
    HerdarNamespaces(doc);
    // The document element, wherever it stands (bare or inside its processed root).
    xmlNode* elemento = xmlDocGetRootElement(doc);
    // In a processed document the root is the wrapper that also holds the protocol, and the
    // element wanted is its child.
    if (elemento && !xmlStrEqual(elemento->name, Xn(raiz)))
        elemento = filhoDoCTe(elemento, raiz);
    if (!elemento) {
        erro = QString::fromLatin1(raiz) + QStringLiteral(" não encontrada no XML");
        falhar(QStringLiteral("Falha na validação dos dados do Conhecimento: "));
    }
    if (validarModal) {
        xmlNode* inf = filhoDoCTe(filhoDoCTe(elemento, "infCte"), "infCTeNorm");
        // The modal group is looked for inside infCTeNorm, or directly in infCte when the document
        // has no such group.
        xmlNode* infModal = filhoDoCTe(inf ? inf : filhoDoCTe(elemento, "infCte"), "infModal");
        xmlNode* modal = infModal ? infModal->children : nullptr;
        // Skips the text nodes that indentation leaves between elements. The name of the first
        // element then chooses the schema.
        while (modal && modal->type != XML_ELEMENT_NODE)
            modal = modal->next;
        const cte::TSchemaCTe schema =
            modal ? TZEDiCTe::SchemaDaTagModal(reinterpret_cast<const char*>(modal->name)) : cte::schErro;
        bool ok = false;
        if (modal && schema != cte::schErro) {
            // The modal is checked where it stands: the document's schema leaves it open.
            ok = ValidarElementoComSchema(modal, componente_.ArquivoSchemaEvento(schema, versao), erro);
        } else {
            erro = QStringLiteral("Modal não encontrado no XML");
        }
        if (!ok)
            falhar(QStringLiteral("Falha na validação do Modal do Conhecimento: "));
    }
    const QString arquivo = componente_.ArquivoSchema(QString::fromLatin1(servico), versao);
    bool valido = false;
    if (elemento == xmlDocGetRootElement(doc)) {
        valido = ValidarDocumentoComSchema(doc, arquivo, erro);
    } else {
        // The schema describes the document element alone, so one found inside a wrapper is
        // copied, with its whole content, into a document of its own. The original stays
        // untouched.
        XmlDocPtr sozinho(xmlNewDoc(Xn("1.0")));
        xmlDocSetRootElement(sozinho.get(), xmlDocCopyNode(elemento, sozinho.get(), 1));
        // The copied element may use namespaces declared on the wrapper it came from; this
        // declares them again on the new root.
        xmlReconciliateNs(sozinho.get(), xmlDocGetRootElement(sozinho.get()));
        valido = ValidarDocumentoComSchema(sozinho.get(), arquivo, erro);
    }
    if (!valido)
        falhar(QStringLiteral("Falha na validação dos dados do Conhecimento: "));
}

bool Conhecimento::GravarXML(const QString& nomeArquivo, const QString& pasta)
{
    // The text as it stands: a document signed in the tree is written out first, never the text
    // of the generation before its signing.
    if (XMLOriginal().isEmpty())
        GerarXML();
    // The name is remembered: Assinar saves under it later, and GerarXML renames it if the Id
    // changes.
    NomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pasta);
    return componente_.Gravar(NomeArq, XMLOriginal());
}

void Conhecimento::Imprimir()
{
    if (!componente_.DACTE())
        throw EZEDiCTeException(QStringLiteral("Componente DACTE não associado."));
    // Printed from the data, so edits made only to the text do not appear.
    componente_.DACTE()->ImprimirDACTE(&CTe);
}

QString Conhecimento::CalcularNomeArquivo() const
{
    const QString id = NumID();
    // Without this, documents lacking an Id would all be called "-cte.xml" and overwrite one
    // another.
    if (id.isEmpty())
        throw EZEDiCTeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return id + QStringLiteral("-cte.xml");
}

QString Conhecimento::CalcularPathArquivo() const
{
    const dfe::DataHora& d = CTe.ide.dhEmi;
    // Documents are filed by date of issue or by today's date, depending on the setting. With the
    // second, the same document saved on another day may go to another folder.
    const QDateTime data = configuracoes_.Arquivos().EmissaoPathCTe
                               ? QDateTime(QDate(d.ano, d.mes, d.dia), QTime(d.hora, d.minuto, d.segundo))
                               : QDateTime::currentDateTime();
    QString pasta = configuracoes_.Arquivos().GetPathCTe(data, QString::fromStdString(CTe.Emit.CNPJCPF),
                                                         QString::fromStdString(CTe.Emit.IE), 0);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

QString Conhecimento::CalcularNomeArquivoCompleto(QString nome, QString pasta) const
{
    if (nome.isEmpty())
        nome = CalcularNomeArquivo();
    // A name with a slash is taken as a complete path and the folder is ignored. Otherwise "a.xml"
    // with the folder "/tmp" gives "/tmp/a.xml", and an empty folder stands for the one from the
    // settings.
    if (nome.contains(QLatin1Char('/')))
        return nome;
    if (pasta.isEmpty())
        pasta = CalcularPathArquivo();
    else if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + nome;
}

Conhecimento& TConhecimentos::Add()
{
    // Each document is allocated on its own, so the reference returned stays valid when later
    // additions make the vector grow.
    docs_.push_back(std::make_unique<Conhecimento>(componente_));
    return *docs_.back();
}

void TConhecimentos::GerarCTe()
{
    for (auto& d : docs_)
        d->GerarXML();
}

void TConhecimentos::Assinar()
{
    // The first refusal ends the loop by exception: the documents before it stay signed and the
    // ones after it are not reached.
    for (auto& d : docs_)
        d->Assinar();
}

void TConhecimentos::Validar()
{
    for (auto& d : docs_)
        d->Validar();
}

void TConhecimentos::Imprimir()
{
    if (!componente_.DACTE())
        throw EZEDiCTeException(QStringLiteral("Componente DACTE não associado."));
    // One call serves the whole list, with null where a single document would be passed.
    componente_.DACTE()->ImprimirDACTE(nullptr);
}

bool TConhecimentos::LoadFromFile(const QString& arquivo, bool gerar)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZEDiCTeException(QStringLiteral("Arquivo não encontrado: ") + arquivo);
    return LoadFromStream(f, gerar);
}

bool TConhecimentos::LoadFromStream(QIODevice& stream, bool gerar)
{
    // Reads from the beginning even if the caller has already consumed part of the stream.
    stream.seek(0);
    return LoadFromString(TextoXmlDosBytes(stream.readAll()), gerar);
}

// Splits a text that may hold several documents in a row and adds each to the list, behind those
// already there. The kind is settled once for the whole text, so documents of different kinds
// cannot be mixed in it.
bool TConhecimentos::LoadFromString(QString texto, bool gerar)
{
    texto = RetirarDeclaracaoXml(texto);
    struct Tipo
    {
        // The closing tag of the document, then two names its processed root may have.
        const char *fecha, *proc1, *proc2;
    };
    Tipo tipo{"</CTe>", "</cteProc>", "</procCTe>"};
    // The tags are compared with their closing bracket, so the one for CTe does not match inside
    // the one for CTeOS or CTeSimp.
    if (texto.contains(QStringLiteral("</CTeOS>")))
        tipo = {"</CTeOS>", "</cteOSProc>", "</procCTeOS>"};
    else if (texto.contains(QStringLiteral("</GTVe>")))
        tipo = {"</GTVe>", "</GTVeProc>", "</procGTVe>"};
    else if (texto.contains(QStringLiteral("</CTeSimp>")))
        tipo = {"</CTeSimp>", "</cteSimpProc>", "</procCTeSimp>"};
    while (texto.contains(QLatin1String(tipo.fecha))) {
        // A document ends at its closing tag, or at its processed root's when its protocol follows.
        qsizetype fim = texto.indexOf(QLatin1String(tipo.fecha)) + qsizetype(qstrlen(tipo.fecha));
        // Cutting at the document's own end would lose the protocol. With one right behind it, the
        // cut moves to the end of the processed root, trying the first name and then the second;
        // if neither is there, it stays where it was.
        if (texto.mid(fim).trimmed().startsWith(QStringLiteral("<protCTe")))
            for (const char* p : {tipo.proc1, tipo.proc2}) {
                const qsizetype i = texto.indexOf(QLatin1String(p), fim);
                if (i >= 0) {
                    fim = i + qsizetype(qstrlen(p));
                    break;
                }
            }
        Conhecimento& c = Add();
        c.LerXML(texto.left(fim));
        // The loaded text gives way to one generated from the data just read.
        if (gerar)
            c.GerarXML();
        // What was consumed is dropped, so each turn removes one closing tag and the loop ends
        // when none is left; text after the last one is ignored.
        texto = texto.mid(fim).trimmed();
    }
    return Count() > 0;
}
