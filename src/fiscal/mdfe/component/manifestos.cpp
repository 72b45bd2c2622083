/*
 * Keeps each manifest in three forms, the MDFe model, the writer's tree and the text, and moves it
 * between them. GerarXML goes from model to tree to text; Assinar rebuilds the tree, signs it and
 * copies the signature values back into the model; LerXML starts from a text. All new text passes
 * through setXMLOriginal, which also resets the signed copy and the flag telling whether the tree
 * still matches the text. Validar relies on that flag to check the tree directly or to parse the
 * text. TManifestos owns the manifests, splits loaded text into them and runs each step in list
 * order.
 */
#include "fiscal/mdfe/component/manifestos.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "fiscal/mdfe/component/zedi_mdfe.h"
#include "fiscal/mdfe/mdfe_exception.h"
#include "fiscal/mdfe/xml/campos_mdfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kDeclaracaoMDFe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Looks for "utf-8" after "encoding" in the first 50 characters, which is room enough for the 38
// of kDeclaracaoMDFe and keeps the search near the declaration. A text declaring ISO-8859-1 gives
// false.
bool declaraUtf8Manifesto(const QString& xml)
{
    const QString inicio = xml.left(50).toLower();
    const qsizetype enc = inicio.indexOf(QStringLiteral("encoding"));
    return enc >= 0 && inicio.indexOf(QStringLiteral("utf-8"), enc) >= 0;
}

// The text between `de` and `ate` after `inicio`; empty when either is missing.
QString trechoDaAssinatura(const QString& texto, qsizetype inicio, const QString& de, const QString& ate)
{
    // A negative start means the caller's own search found nothing.
    if (inicio < 0)
        return {};
    const qsizetype a = texto.indexOf(de, inicio);
    const qsizetype b = a < 0 ? -1 : texto.indexOf(ate, a + de.size());
    // With `de` as URI=" and the text URI="#X" the values are a = 0 and b = 7, so mid(5, 2) gives
    // #X.
    return b < 0 ? QString() : texto.mid(a + de.size(), b - a - de.size()).trimmed();
}

// Returns the first element inside infMDFe/infModal, passing over text nodes such as line breaks.
// The result is null when infModal is absent or holds no element.
xmlNode* grupoDoModal(xmlNode* mdfe)
{
    xmlNode* modal = mdfe::leitura::Filho(mdfe::leitura::Filho(mdfe, "infMDFe"), "infModal");
    for (xmlNode* f = modal ? modal->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE)
            return f;
    return nullptr;
}

} // namespace

// These values are copied from the settings once, when the manifest is made. gerarNaArvore reads
// the writer's options afresh on each run, but not these.
Manifesto::Manifesto(TZEDiMDFe& componente)
    : componente_(componente), configuracoes_(componente.Configuracoes())
{
    const auto& g = configuracoes_.Geral();
    MDFe.ide.verProc = QStringLiteral("ZEDiMDFe");
    MDFe.ide.mod = QStringLiteral("58");
    MDFe.infMDFe.versao = mdfe::VersaoMDFeToDbl(g.VersaoDF);
    MDFe.ide.tpAmb = configuracoes_.WebServices().Ambiente;
    MDFe.ide.tpEmis = g.FormaEmissao;
}

QString Manifesto::NumID() const
{
    return ChaveDoId(MDFe.infMDFe.Id); // the letters of an issuer's alphanumeric CNPJ kept
}

bool Manifesto::Confirmada() const
{
    return TZEDiMDFe::cStatConfirmado(cStat());
}

bool Manifesto::Processada() const
{
    return TZEDiMDFe::cStatProcessado(cStat());
}

void Manifesto::setXMLOriginal(const QString& xml)
{
    // A text that does not declare UTF-8 has its declaration replaced, so the stored text always
    // begins with a UTF-8 one.
    xmlOriginal_ = declaraUtf8Manifesto(xml) ? xml : kDeclaracaoMDFe + RetirarDeclaracaoXml(xml);
    // An unsigned text empties the signed copy, which makes XMLAssinado sign again.
    xmlAssinado_ = XmlEstaAssinado(xmlOriginal_) ? xmlOriginal_ : QString();
    // Assumes the text came from elsewhere. A caller that wrote it from the tree must set the flag
    // to true after this call, not before.
    textoDaArvore_ = false;
}

// Shared by GerarXML and Assinar. The options have to be copied before XmlWriter.GerarXml, which
// works from them, so a changed setting takes effect at the next run.
void Manifesto::gerarNaArvore()
{
    const auto& g = configuracoes_.Geral();
    const auto& a = configuracoes_.Arquivos();
    mdfe::TMDFeXmlWriterOptions& o = XmlWriter.Opcoes();
    o.FormatoAlerta = g.FormatoAlerta();
    o.RetirarAcentos = g.RetirarAcentos;
    o.RetirarEspacos = g.RetirarEspacos;
    o.IdentarXML = g.IdentarXML;
    o.QuebraLinha = configuracoes_.WebServices().QuebradeLinha;
    o.NormatizarMunicipios = a.NormatizarMunicipios;
    o.PathArquivoMunicipios = a.PathArquivoMunicipios;
    // Each run takes the time zone of these settings: nothing is shared by the whole program.
    o.TimeZoneConf = configuracoes_.WebServices().TimeZoneConf;
    XmlWriter.IdCSRT = configuracoes_.RespTec().IdCSRT;
    XmlWriter.CSRT = configuracoes_.RespTec().CSRT;
    XmlWriter.GerarXml();
    Alertas = XmlWriter.ListaDeAlertas.join(QStringLiteral("\r\n"));
}

QString Manifesto::textoDaArvore() const
{
    return kDeclaracaoMDFe + const_cast<mdfe::TMDFeXmlWriter&>(XmlWriter).Texto();
}

QString Manifesto::GerarXML()
{
    // Writing can change the key, so the old one is kept for the comparison below.
    const QString idAntes = MDFe.infMDFe.Id;
    gerarNaArvore();
    setXMLOriginal(textoDaArvore());
    textoDaArvore_ = true;
    // A manifest that already had a file follows its new key in the same folder.
    if (!NomeArq.isEmpty() && MDFe.infMDFe.Id != idAntes)
        NomeArq = CalcularNomeArquivoCompleto({}, QFileInfo(NomeArq).path());
    return xmlOriginal_;
}

bool Manifesto::LerXML(const QString& xml)
{
    // The reader gets the stored text, with its declaration already settled, and not the argument.
    // The tree flag stays false, so Validar will parse this text and ignore whatever tree the
    // writer holds.
    setXMLOriginal(xml);
    XmlReader.LerXml(xmlOriginal_);
    return true;
}

QString Manifesto::XMLAssinado()
{
    // Signs only when no signed copy is held. Changes made to MDFe after signing do not show here
    // until the text is written or signed again.
    if (xmlAssinado_.isEmpty())
        Assinar();
    return xmlAssinado_;
}

void Manifesto::Assinar()
{
    TDFeSSL& ssl = componente_.SSL();
    if (!ssl.AntesDeAssinar)
        ssl.ValidarCNPJCertificado(MDFe.Emit.CNPJCPF);
    // Signed again from the data: the old values and QR code do not stay.
    MDFe.signature.Clear();
    MDFe.infMDFeSupl.qrCodMDFe.clear();
    // Has to come before GetURLQRCode, because the writer's run can still change the key in
    // infMDFe.Id.
    gerarNaArvore();
    // The QR code needs the key only, and its group stands outside the signed infMDFe: it goes
    // into the tree before signing, and the signed text is written once.
    MDFe.infMDFeSupl.qrCodMDFe = componente_.GetURLQRCode(MDFe);
    XmlWriter.AcrescentarSuplemento();
    // Joined a second time to take in alerts added since gerarNaArvore made its own list.
    Alertas = XmlWriter.ListaDeAlertas.join(QStringLiteral("\r\n"));
    const QString assinada =
        ssl.AssinarDocumento(XmlWriter.doc(), QStringLiteral("MDFe"), QStringLiteral("infMDFe"));

    // The values the writer needs to write the signature again, as they stand in the signed text.
    const qsizetype inicio = assinada.lastIndexOf(QStringLiteral("<SignedInfo"));
    // Searching from the last SignedInfo keeps similar text earlier in the document out of reach.
    // Without a SignedInfo `inicio` is -1 and all four values come back empty.
    MDFe.signature.URI = trechoDaAssinatura(assinada, inicio, QStringLiteral("URI=\""), QStringLiteral("\""));
    MDFe.signature.DigestValue = trechoDaAssinatura(assinada, inicio, QStringLiteral("<DigestValue>"),
                                                    QStringLiteral("</DigestValue>"));
    MDFe.signature.SignatureValue = trechoDaAssinatura(assinada, inicio, QStringLiteral("<SignatureValue>"),
                                                       QStringLiteral("</SignatureValue>"));
    MDFe.signature.X509Certificate = trechoDaAssinatura(assinada, inicio, QStringLiteral("<X509Certificate>"),
                                                        QStringLiteral("</X509Certificate>"));
    // GerarXML writes the signature from the values just copied into MDFe, so that copying has to
    // come before this branch.
    if (ssl.AntesDeAssinar) {
        // A handler saw (and may have changed) the text: the manifest is written again from the model.
        GerarXML();
    } else {
        // The signed text is kept exactly as returned, since rewriting the signed element could
        // break its digest.
        setXMLOriginal(kDeclaracaoMDFe + assinada);
        textoDaArvore_ = true;
    }
    // Either branch leaves the final text in xmlOriginal_, so both copies are the same from here
    // on.
    xmlAssinado_ = xmlOriginal_;

    const auto& a = configuracoes_.Arquivos();
    if (a.Salvar && !a.SalvarApenasMDFeProcessados) {
        // A manifest that already has a file name is saved there again; otherwise the name comes
        // from the key and the folder from the settings.
        if (NomeArq.isEmpty())
            NomeArq = CalcularNomeArquivoCompleto({}, {});
        componente_.Gravar(NomeArq, xmlAssinado_);
    }
}

// Checks the modal group against its own schema first and the whole document second, and throws at
// the first failure. A normal return means that both passed.
void Manifesto::Validar()
{
    const QString nMDF = QString::number(MDFe.ide.nMDF);
    // Every call throws, and the code after each one counts on that: `lido` and `grupo` are used
    // later without another test. Both error texts are stored before the throw, so the caller can
    // read the full one even when the exception carries the short one.
    const auto falhar = [&](const QString& prefixo, const QString& erros) {
        ErroValidacao = prefixo + nMDF + QStringLiteral("\r\n") + Alertas;
        ErroValidacaoCompleto = ErroValidacao + QStringLiteral("\r\n") + erros;
        throw EZEDiMDFeException(configuracoes_.Geral().ExibirErroSchema ? ErroValidacaoCompleto
                                                                         : ErroValidacao);
    };
    const QString texto = xmlAssinado_.isEmpty() ? xmlOriginal_ : xmlAssinado_;
    XmlDocPtr lido;
    xmlNode* mdfe = nullptr;
    // The tree is used only while it matches the text and its root is MDFe; anything else falls
    // back to parsing.
    xmlNode* raiz = textoDaArvore_ ? xmlDocGetRootElement(XmlWriter.doc()) : nullptr;
    xmlDoc* doc = nullptr;
    if (raiz && xmlStrEqual(raiz->name, reinterpret_cast<const xmlChar*>("MDFe"))) {
        mdfe = raiz;
        doc = XmlWriter.doc();
    } else {
        // Takes the MDFe element alone, because a loaded text may have it wrapped in an outer
        // element such as mdfeProc.
        const QString so = ObterDFeXML(texto, QStringLiteral("MDFe"), componente_.GetNameSpaceURI());
        QString erro;
        if (!so.isEmpty())
            lido = LerXmlSeguroDoTexto(so, erro);
        if (!lido)
            falhar(QStringLiteral("Falha na validação dos dados do Manifesto: "),
                   so.isEmpty() ? QStringLiteral("MDFe não encontrada no XML") : erro);
        // `lido` owns this document until the method ends. In the other branch `doc` belongs to
        // XmlWriter and must not be freed here.
        doc = lido.get();
        mdfe = xmlDocGetRootElement(doc);
    }
    QString erros;
    xmlNode* grupo = grupoDoModal(mdfe);
    const QString esquemaModal = grupo ? GerarNomeArqSchemaModalDe(grupo) : QString();
    // An empty schema name means that the group's element is not one of the four known modals or
    // that no schema name came back for it.
    if (!grupo || esquemaModal.isEmpty() || !QFileInfo::exists(esquemaModal)) {
        falhar(QStringLiteral("Falha na validação do Modal do Manifesto: "),
               QStringLiteral("Schema do modal não encontrado: ") + esquemaModal);
    }
    // The manifest's schema leaves the modal open: its group is checked where it stands.
    if (!ValidarElementoComSchema(grupo, esquemaModal, erros))
        falhar(QStringLiteral("Falha na validação do Modal do Manifesto: "), erros);
    const QString esquema = componente_.GerarNomeArqSchema(mdfe::lyRecepcao, MDFe.infMDFe.versao);
    if (esquema.isEmpty())
        falhar(QStringLiteral("Falha na validação dos dados do Manifesto: "),
               QStringLiteral("Arquivo de Schema não especificado"));
    if (!ValidarDocumentoComSchema(doc, esquema, erros))
        falhar(QStringLiteral("Falha na validação dos dados do Manifesto: "), erros);
}

// Derives the modal from the element found in the document, not from the model: "aquav" gives
// moAquaviario. The starting value moRodoviario stands only for "rodo", as any other unknown name
// leaves through the last branch with an empty result.
QString Manifesto::GerarNomeArqSchemaModalDe(xmlNode* grupo) const
{
    const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(grupo->name));
    mdfe::TModalMDFe modal = mdfe::moRodoviario;
    if (nome == QStringLiteral("aereo"))
        modal = mdfe::moAereo;
    else if (nome == QStringLiteral("aquav"))
        modal = mdfe::moAquaviario;
    else if (nome == QStringLiteral("ferrov"))
        modal = mdfe::moFerroviario;
    else if (nome != QStringLiteral("rodo"))
        return {};
    return componente_.GerarNomeArqSchemaModal(modal, MDFe.infMDFe.versao);
}

QString Manifesto::CalcularNomeArquivo() const
{
    const QString id = NumID();
    // The file name is built from the key, so a manifest without one cannot be named.
    if (id.isEmpty())
        throw EZEDiMDFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return id + QStringLiteral("-mdfe.xml");
}

QString Manifesto::CalcularPathArquivo()
{
    const QDateTime data =
        configuracoes_.Arquivos().EmissaoPathMDFe ? MDFe.ide.dhEmi : QDateTime::currentDateTime();
    QString pasta = configuracoes_.Arquivos().GetPathMDFe(data, MDFe.Emit.CNPJCPF, MDFe.Emit.IE);
    // The closing slash lets the caller append the file name directly.
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// Fills in what the caller left out: an empty name comes from the key, an empty folder from the
// settings.
QString Manifesto::CalcularNomeArquivoCompleto(QString nome, QString pasta)
{
    if (nome.isEmpty())
        nome = CalcularNomeArquivo();
    // QFileInfo gives "." as the path of a bare name. So "x.xml" with folder "/a" becomes
    // "/a/x.xml", while "/b/x.xml" is returned as it is and the folder is ignored.
    if (!QFileInfo(nome).path().isEmpty() && QFileInfo(nome).path() != QStringLiteral("."))
        return nome;
    if (pasta.isEmpty())
        pasta = CalcularPathArquivo();
    else if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + nome;
}

bool Manifesto::GravarXML(const QString& nomeArquivo, const QString& pasta)
{
    // Text is generated only when there is none; an existing one is saved as it stands, even if
    // the model has changed since.
    if (xmlOriginal_.isEmpty())
        GerarXML();
    // The name is remembered, so that a later GerarXML with a new key stays in the same folder.
    NomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pasta);
    return componente_.Gravar(NomeArq, xmlOriginal_);
}

void Manifesto::Imprimir()
{
    if (!componente_.DAMDFE())
        throw EZEDiMDFeException(QStringLiteral("Componente DAMDFE não associado."));
    componente_.DAMDFE()->ImprimirDAMDFe(&MDFe);
}

Manifesto& TManifestos::Add()
{
    // Each manifest has its own allocation, so references handed out earlier stay valid when the
    // vector grows.
    itens_.push_back(std::make_unique<Manifesto>(componente_));
    return *itens_.back();
}

Manifesto& TManifestos::Items(int indice) const
{
    // Tested while the index is still signed: -1 cast to size_t would become a huge position.
    if (indice < 0 || indice >= Count())
        throw EZEDiMDFeException(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice));
    return *itens_[size_t(indice)];
}

void TManifestos::GerarMDFe()
{
    for (auto& m : itens_)
        m->GerarXML();
}

void TManifestos::Assinar()
{
    for (auto& m : itens_)
        m->Assinar();
}

void TManifestos::Validar()
{
    // The first manifest that fails throws, which leaves the ones after it unchecked.
    for (auto& m : itens_)
        m->Validar();
}

void TManifestos::Imprimir()
{
    if (!componente_.DAMDFE())
        throw EZEDiMDFeException(QStringLiteral("Componente DAMDFE não associado."));
    // Passes no manifest, whereas Manifesto::Imprimir passes its own.
    componente_.DAMDFE()->ImprimirDAMDFe(nullptr);
}

bool TManifestos::LoadFromFile(const QString& arquivo, bool gerarXML)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZEDiMDFeException(QStringLiteral("Arquivo não encontrado: ") + arquivo);
    const bool r = LoadFromStream(f, gerarXML);
    // Set after loading, so a key changed by GerarXML on the way in does not alter the name of the
    // file it was read from. When the file holds several manifests, the last one gets the path.
    if (Count() > 0)
        Items(Count() - 1).NomeArq = arquivo;
    return r;
}

bool TManifestos::LoadFromStream(QIODevice& stream, bool gerarXML)
{
    // Reads from the beginning even if the stream has already been used.
    stream.seek(0);
    return LoadFromString(TextoXmlDosBytes(stream.readAll()), gerarXML);
}

bool TManifestos::LoadFromString(QString texto, bool gerarXML)
{
    texto = RetirarDeclaracaoXml(texto);
    // Each pass cuts one document off the front, so the text shrinks until no closing MDFe tag is
    // left; whatever remains then is dropped.
    while (texto.contains(QStringLiteral("</MDFe>"))) {
        qsizetype fim = -1;
        QString marca;
        // The outer elements are tried before MDFe itself, so a wrapped manifest keeps all of its
        // wrapper. The loop condition guarantees that the last mark is found, so `fim` is never -1
        // afterwards.
        for (const QString& m : {QStringLiteral("</mdfeProc>"), QStringLiteral("</MDFeProc>"),
                                 QStringLiteral("</procMDFe>"), QStringLiteral("</MDFe>")}) {
            fim = texto.indexOf(m);
            if (fim >= 0) {
                marca = m;
                break;
            }
        }
        // The closing mark belongs to the document: with </mdfeProc>, 11 characters long, found at
        // 200, the first 211 characters are taken.
        const QString documento = texto.left(fim + marca.size());
        texto = texto.mid(fim + marca.size()).trimmed();
        Manifesto& m = Add();
        m.LerXML(documento);
        if (gerarXML)
            m.GerarXML();
    }
    return Count() > 0;
}
