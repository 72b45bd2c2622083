/*
 * Turns a note's model into XML and back, signs it, checks it against a schema and gives it a
 * file, and keeps the ordered list of notes that does this in bulk. The model is the source:
 * generation writes it to the writer's tree, the tree becomes text, and signing works on that same
 * tree before the signature values are read back into the model. A flag tells whether the text
 * still matches the tree, so that the schema check can skip parsing. File names derive from the
 * access key, so a regenerated note whose key changed also changes its file name. List loading
 * cuts a text into documents and reads each into a new note.
 */
#include "fiscal/nfe/component/nota_fiscal.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace {

const QString kDeclaracaoNota = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Looks only at the first 50 characters, in any letter case, and wants "utf-8" after the word
// "encoding". A declaration with another encoding, or none, gives false.
bool declaraUtf8Nota(const QString& xml)
{
    const QString inicio = xml.left(50).toLower();
    const qsizetype enc = inicio.indexOf(QStringLiteral("encoding"));
    return enc >= 0 && inicio.indexOf(QStringLiteral("utf-8"), enc) >= 0;
}

// The text as UTF-8 with a declaration: one that already declares UTF-8 stays as it is.
QString comDeclaracaoUtf8(const QString& xml)
{
    if (declaraUtf8Nota(xml))
        return xml;
    return kDeclaracaoNota + RetirarDeclaracaoXml(xml);
}

// The text between `de` and `ate` after `inicio`; empty when either is missing.
std::string trechoAssinatura(const QString& texto, qsizetype inicio, const QString& de, const QString& ate)
{
    if (inicio < 0)
        return {};
    const qsizetype a = texto.indexOf(de, inicio);
    const qsizetype b = a < 0 ? -1 : texto.indexOf(ate, a + de.size());
    // The end marker is searched from just past the start marker, so both may hold the same
    // character: with URI=" and ", the text URI="#NFe35" gives #NFe35.
    return b < 0 ? std::string() : texto.mid(a + de.size(), b - a - de.size()).trimmed().toStdString();
}

} // namespace

// These defaults are copied once, when the note is created, while the writer's options are read
// from the configuration again at each generation. Without a linked printout tpImp keeps the
// model's own default.
NotaFiscal::NotaFiscal(TZEDiNFe& componente)
    : componente_(componente), configuracoes_(componente.Configuracoes())
{
    const auto& g = configuracoes_.Geral();
    NFe.Ide.tpNF = tnSaida;
    NFe.Ide.indPag = nfe::ipVista;
    NFe.Ide.verProc = "ZEDiNFe";
    NFe.Ide.mod = g.ModeloDFCodigo();
    NFe.infNFe.versao = nfe::VersaoDFToDbl(g.VersaoDF);
    NFe.Ide.tpAmb = configuracoes_.WebServices().Ambiente;
    NFe.Ide.tpEmis = g.FormaEmissao;
    NFe.Emit.EnderEmit.nro = "SEM NUMERO";
    if (componente.DANFE())
        NFe.Ide.tpImp = componente.DANFE()->TipoDANFE();
}

QString NotaFiscal::ChaveNumerica() const
{
    // The letters of an issuer's alphanumeric CNPJ are part of the key.
    return ChaveDoId(QString::fromStdString(NFe.infNFe.Id));
}

// The one place that replaces the note's text, so the signed copy cannot outlive it: text without
// a signature empties xmlAssinado_. It also clears textoDaArvore_, since text from outside has no
// matching tree; callers that know better set the flag after this call, not before.
void NotaFiscal::DefinirXML(const QString& xml)
{
    xml_ = comDeclaracaoUtf8(xml);
    xmlAssinado_ = XmlEstaAssinado(xml_) ? xml_ : QString();
    textoDaArvore_ = false;
}

// Copies the current settings into the writer before it runs, so a configuration change takes
// effect at the next generation. It fills the tree and replaces the alerts but leaves xml_ alone;
// GerarXML and Assinar take the text from the tree themselves.
void NotaFiscal::gerarNaArvore()
{
    const auto& g = configuracoes_.Geral();
    const auto& a = configuracoes_.Arquivos();
    nfe::TNFeXmlWriterOptions& o = NFeW.Opcoes;
    o.FormatoAlerta = g.FormatoAlerta().toStdString();
    o.RetirarAcentos = g.RetirarAcentos;
    o.RetirarEspacos = g.RetirarEspacos;
    o.IdentarXML = g.IdentarXML;
    o.NormatizarMunicipios = a.NormatizarMunicipios;
    o.PathArquivoMunicipios = a.PathArquivoMunicipios.toStdString();
    o.CamposFatObrigatorios = g.CamposFatObrigatorios;
    o.ForcarGerarTagRejeicao938 = g.ForcarGerarTagRejeicao938;
    o.ForcarGerarTagRejeicao906 = g.ForcarGerarTagRejeicao906;
    o.QuebraLinha = configuracoes_.WebServices().QuebradeLinha.toStdString();
    o.TimeZoneConf = configuracoes_.WebServices().TimeZoneConf;
    NFeW.IdCSRT = configuracoes_.RespTec().IdCSRT;
    NFeW.CSRT = configuracoes_.RespTec().CSRT.toStdString();
    NFeW.GerarXml();
    QStringList alertas;
    for (const auto& al : NFeW.ListaDeAlertas)
        alertas << QString::fromStdString(al);
    AlertasDaGeracao = alertas.join(QStringLiteral("\r\n"));
}

QString NotaFiscal::textoDaArvore() const
{
    return kDeclaracaoNota + QString::fromStdString(NFeW.SaveToString());
}

// The Id is saved first because generation may change it, and seguirChave needs the old one to
// notice.
QString NotaFiscal::GerarXML()
{
    const std::string idAntes = NFe.infNFe.Id;
    gerarNaArvore();
    DefinirXML(textoDaArvore());
    textoDaArvore_ = true;
    seguirChave(idAntes);
    return xml_;
}

// Only the folder is kept; the name is rebuilt from the new key, even if the old file had another
// name. For example /notas/x.xml becomes /notas/<new key>-nfe.xml. A note without a file stays
// without one.
void NotaFiscal::seguirChave(const std::string& idAntes)
{
    // A note that already had a file follows its new key in the same folder.
    if (!ArquivoDaNota.isEmpty() && NFe.infNFe.Id != idAntes)
        ArquivoDaNota = NomeArquivoCompleto({}, QFileInfo(ArquivoDaNota).path());
}

// Fills the model from the text, which is kept as given apart from its declaration. The tree is
// not rebuilt, so Validar works from the text until the note is generated or signed.
bool NotaFiscal::LerXML(const QString& xml)
{
    DefinirXML(xml);
    NFeR.Arquivo = xml_.toStdString();
    NFeR.LerXml();
    return true;
}

QString NotaFiscal::ObterXMLAssinado()
{
    if (xmlAssinado_.isEmpty())
        Assinar();
    return xmlAssinado_;
}

void NotaFiscal::Assinar()
{
    // With AntesDeAssinar set, the check of the certificate against the issuer's CNPJ is left out.
    TDFeSSL& ssl = componente_.SSL();
    if (!ssl.AntesDeAssinar)
        ssl.ValidarCNPJCertificado(QString::fromStdString(NFe.Emit.CNPJCPF));
    // A note signed before is signed again from its data, not carried over with the old values.
    NFe.Signature.Clear();
    // Generated again as GerarXML does: a changed key takes the note's file with it, so the
    // signed note is not saved over the file of its old key.
    const std::string idAntes = NFe.infNFe.Id;
    gerarNaArvore();
    seguirChave(idAntes);
    // Signed in the writer's own tree: nothing is parsed and the text is written once.
    const QString assinada =
        ssl.AssinarDocumento(NFeW.documento(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
    DefinirXML(assinada);
    // With AntesDeAssinar set, the signed text is not assumed to equal the tree, and Validar then
    // parses the text.
    textoDaArvore_ = !ssl.AntesDeAssinar;

    // The values the writer needs to write the signature again: plain Base64 texts, found as they
    // stand in the signed text.
    const qsizetype assinatura = assinada.lastIndexOf(QStringLiteral("<SignedInfo"));
    // The searches start at the last SignedInfo, so an earlier URI or similar text in the note is
    // not picked up. If there is no SignedInfo the position is -1 and the four values come out
    // empty.
    NFe.Signature.URI =
        trechoAssinatura(assinada, assinatura, QStringLiteral("URI=\""), QStringLiteral("\""));
    NFe.Signature.DigestValue = trechoAssinatura(assinada, assinatura, QStringLiteral("<DigestValue>"),
                                                 QStringLiteral("</DigestValue>"));
    NFe.Signature.SignatureValue = trechoAssinatura(assinada, assinatura, QStringLiteral("<SignatureValue>"),
                                                    QStringLiteral("</SignatureValue>"));
    NFe.Signature.X509Certificate = trechoAssinatura(
        assinada, assinatura, QStringLiteral("<X509Certificate>"), QStringLiteral("</X509Certificate>"));

    // Model 65 is the NFC-e. This has to follow the signature values above, because GerarXML
    // rewrites the whole document from the model and takes the signature from there. It also
    // renews xmlAssinado_, so the file saved below includes the QR code.
    if (NFe.Ide.mod == 65) {
        NFe.infNFeSupl.qrCode = componente_.GetURLQRCode(NFe).toStdString();
        if (NFe.infNFe.versao >= 4.0)
            NFe.infNFeSupl.urlChave =
                componente_.GetURLConsultaNFCe(NFe.Ide.cUF, NFe.Ide.tpAmb, NFe.infNFe.versao).toStdString();
        // The supplementary group sits after the signed infNFe: the signature stays valid.
        GerarXML();
    }
    salvarAssinada();
}

// Saves only when saving is on and not limited to processed notes. A note that already has a file
// is written over it; otherwise it gets the default name and folder, which it keeps from then on.
void NotaFiscal::salvarAssinada()
{
    const auto& a = configuracoes_.Arquivos();
    if (!a.Salvar || a.SalvarApenasNFeProcessadas)
        return;
    if (ArquivoDaNota.isEmpty())
        ArquivoDaNota = NomeArquivoCompleto({}, {});
    componente_.Gravar(ArquivoDaNota, xmlAssinado_);
}

// Returns quietly when the note is valid and throws otherwise. The signed text is preferred over
// the plain one, and the schema depends on the version, the model and the state.
void NotaFiscal::Validar()
{
    const QString texto = xmlAssinado_.isEmpty() ? xml_ : xmlAssinado_;
    bool ok = false;
    const nfe::TpcnVersaoDF versao = nfe::DblToVersaoDF(ok, NFe.infNFe.versao);
    bool okModelo = false;
    const nfe::TpcnModeloDF modelo = nfe::StrToModeloDF(okModelo, std::to_string(NFe.Ide.mod));
    const nfe::TLayOutNFe layout =
        TZEDiNFe::UsaAutorizacao(versao, modelo, NFe.Ide.cUF) ? nfe::loNfeAutorizacao : nfe::loNfeRecepcao;
    const QString arquivo = componente_.ArquivoSchema(layout, NFe.infNFe.versao);
    QString erro;
    bool valido = false;
    // No root is taken when the text did not come from the tree, which leads to the parsing
    // branch. A tree whose root is not NFe goes there as well.
    xmlNode* raiz = textoDaArvore_ ? xmlDocGetRootElement(NFeW.documento()) : nullptr;
    if (raiz && xmlStrEqual(raiz->name, reinterpret_cast<const xmlChar*>("NFe"))) {
        // The text is the writer's tree as it stands: the tree is checked as it is.
        if (arquivo.isEmpty())
            throw EZEDiDFeException(QStringLiteral("Arquivo de Schema não especificado"));
        nfe::HerdarNamespaces(NFeW.documento());
        valido = ValidarDocumentoComSchema(NFeW.documento(), arquivo, erro);
    } else {
        // Only the NFe element is checked, so a loaded document that wraps the note together with
        // its protocol is still compared with the schema of the note alone.
        const QString nota = ObterDFeXML(texto, QStringLiteral("NFe"), componente_.GetNameSpaceURI());
        if (nota.isEmpty())
            erro = QStringLiteral("NFe não encontrada no XML");
        else
            valido = componente_.SSL().Validar(nota, arquivo, erro);
    }
    if (valido)
        return;
    // The short message has the note number and the generation alerts; the complete one adds the
    // validator's text. Both are stored, whichever one the exception carries.
    ErroDeSchema = QStringLiteral("Falha na validação dos dados da nota: ") + QString::number(NFe.Ide.nNF) +
                   QStringLiteral("\r\n") + AlertasDaGeracao;
    ErroDeSchemaCompleto = ErroDeSchema + QStringLiteral("\r\n") + erro;
    throw EZEDiNFeException(configuracoes_.Geral().ExibirErroSchema ? ErroDeSchemaCompleto : ErroDeSchema);
}

bool NotaFiscal::GravarXML(const QString& nomeArquivo, const QString& pasta)
{
    // Generation comes before naming because the default name needs the key, and an empty key
    // makes NomeArquivoPadrao throw.
    if (xml_.isEmpty())
        GerarXML();
    ArquivoDaNota = NomeArquivoCompleto(nomeArquivo, pasta);
    return componente_.Gravar(ArquivoDaNota, xml_);
}

QString NotaFiscal::NomeArquivoPadrao() const
{
    const QString chave = ChaveNumerica();
    if (chave.isEmpty())
        throw EZEDiNFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return chave + QStringLiteral("-nfe.xml");
}

// The date that selects the folder is the note's issue date or the current time, depending on
// EmissaoPathNFe. The result ends in a slash.
QString NotaFiscal::PastaPadrao() const
{
    const nfe::DataHora& d = NFe.Ide.dEmi;
    const QDateTime data = configuracoes_.Arquivos().EmissaoPathNFe
                               ? QDateTime(QDate(d.ano, d.mes, d.dia), QTime(d.hora, d.minuto, d.segundo))
                               : QDateTime::currentDateTime();
    QString pasta = componente_.Configuracoes().Arquivos().PastaNFe(
        data, QString::fromStdString(NFe.Emit.CNPJCPF), QString::fromStdString(NFe.Emit.IE), NFe.Ide.mod);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// A name containing a slash is taken as a full path and the folder is ignored: "x.xml" with "/tmp"
// gives "/tmp/x.xml", but "/a/x.xml" with "/tmp" stays "/a/x.xml".
QString NotaFiscal::NomeArquivoCompleto(QString nomeArquivo, const QString& pasta) const
{
    if (nomeArquivo.isEmpty())
        nomeArquivo = NomeArquivoPadrao();
    if (nomeArquivo.contains(QLatin1Char('/')))
        return nomeArquivo;
    QString p = pasta.isEmpty() ? PastaPadrao() : pasta;
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p + nomeArquivo;
}

bool NotaFiscal::ChaveConfereComCampos() const
{
    const QString chave = ChaveNumerica();
    // The compared fields fill positions 0 to 42; the check digit that follows them is not
    // compared, so 43 characters are enough.
    if (chave.size() < 43)
        return false;
    const auto z = [](long long n, int tamanho) {
        return QString::number(n).rightJustified(tamanho, QLatin1Char('0'));
    };
    const nfe::TIde& ide = NFe.Ide;
    const QString emitente =
        DigitosCNPJ(QString::fromStdString(NFe.Emit.CNPJCPF)).rightJustified(14, QLatin1Char('0'));
    // Numbers are padded with zeros to their width in the key: year 2024 gives "24", month 3 "03",
    // series 1 "001" and number 123 "000000123". Padding does not cut, so a number wider than its
    // field never matches. An 11-digit CPF gets three leading zeros.
    return chave.mid(0, 2) == z(ide.cUF, 2) && chave.mid(2, 2) == z(ide.dEmi.ano % 100, 2) &&
           chave.mid(4, 2) == z(ide.dEmi.mes, 2) && chave.mid(6, 14) == emitente &&
           chave.mid(20, 2) == z(ide.mod, 2) && chave.mid(22, 3) == z(ide.serie, 3) &&
           chave.mid(25, 9) == z(ide.nNF, 9) && chave.mid(34, 1) == TpEmisToStr(ide.tpEmis) &&
           chave.mid(35, 8) == z(ide.cNF, 8);
}

void NotaFiscal::Imprimir()
{
    TZEDiDFeDANFeReport* danfe = componente_.DANFE();
    if (!danfe)
        throw EZEDiNFeException(
            QStringLiteral("Componente DA") +
            QString::fromStdString(nfe::ModeloDFToPrefixo(configuracoes_.Geral().ModeloDF())) +
            QStringLiteral(" não associado."));
    danfe->ImprimirDANFE(&NFe);
}

bool NotaFiscal::Confirmada() const
{
    return TZEDiNFe::CStatDeAutorizacao(NFe.procNFe.cStat);
}

bool NotaFiscal::ProcessadaComSucesso() const
{
    return TZEDiNFe::CStatDeProcessamento(NFe.procNFe.cStat);
}

// ---- the list --------------------------------------------------------------------------------

NotaFiscal& TNotasFiscais::Add()
{
    // Notes are held by pointer, so a reference returned here stays valid while the list grows,
    // until the list is cleared or destroyed.
    notas_.push_back(std::make_unique<NotaFiscal>(componente_));
    return *notas_.back();
}

NotaFiscal& TNotasFiscais::Items(int indice) const
{
    if (indice < 0 || indice >= Count())
        throw EZEDiNFeException(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice));
    return *notas_[std::size_t(indice)];
}

void TNotasFiscais::GerarNFe()
{
    for (const auto& n : notas_)
        n->GerarXML();
}

void TNotasFiscais::Assinar()
{
    for (const auto& n : notas_)
        n->Assinar();
}

void TNotasFiscais::Validar()
{
    // A note that fails throws, so the notes after it are not checked in this call.
    for (const auto& n : notas_)
        n->Validar();
}

bool TNotasFiscais::ValidarRegrasdeNegocios(QString& erros)
{
    erros.clear();
    bool ok = true;
    for (const auto& n : notas_) {
        if (n->ValidarRegrasdeNegocios())
            continue;
        ok = false;
        // Unlike Validar, this goes through the whole list. A message already contained in the
        // collected text is not repeated, so several notes with the same error show it once.
        if (!erros.contains(n->ErrosDeRegras))
            erros += n->ErrosDeRegras + QStringLiteral("\r\n");
    }
    return ok;
}

void TNotasFiscais::Imprimir()
{
    TZEDiDFeDANFeReport* danfe = componente_.DANFE();
    if (!danfe)
        throw EZEDiNFeException(QStringLiteral("Componente DANFE não associado."));
    danfe->ImprimirDANFE(nullptr);
}

bool TNotasFiscais::LoadFromFile(const QString& arquivo, bool gerarXML)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZEDiNFeException(QStringLiteral("Não foi possível abrir o arquivo ") + arquivo);
    QString texto = TextoXmlDosBytes(f.readAll());
    if (!texto.trimmed().startsWith(QStringLiteral("<?xml")))
        texto.prepend(kDeclaracaoNota);
    // Only notes added by this call get the path, and several notes from one file share it. It is
    // set after loading, so a key changed by the generation during loading does not rename the
    // file.
    const int antes = Count();
    const bool r = LoadFromString(texto, gerarXML);
    if (r)
        for (int i = antes; i < Count(); ++i)
            Items(i).ArquivoDaNota = arquivo;
    return r;
}

bool TNotasFiscais::LoadFromStream(QIODevice& stream, bool gerarXML)
{
    // Reads from the start whatever the stream's current position, so the stream must be seekable.
    stream.seek(0);
    return LoadFromString(TextoXmlDosBytes(stream.readAll()), gerarXML);
}

bool TNotasFiscais::LoadFromString(QString texto, bool gerarXML)
{
    // The byte order mark has to go first, or the declaration would not be at the start of the
    // text.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    if (declaraUtf8Nota(texto))
        texto = RetirarDeclaracaoXml(texto).trimmed();
    const QString fimNota = QStringLiteral("</NFe>");
    while (texto.contains(fimNota)) {
        // A processed document stays whole with its protocol.
        QString fim = QStringLiteral("</nfeProc>");
        // Two bare notes in a row are cut at each </NFe>: the first pass takes the first note and
        // leaves the second for the next pass. Text left without a closing </NFe> ends the loop
        // and is ignored.
        if (!texto.contains(fim))
            fim = texto.contains(QStringLiteral("</procNFe>")) ? QStringLiteral("</procNFe>") : fimNota;
        const qsizetype p = texto.indexOf(fim) + fim.size();
        const QString documento = texto.left(p);
        texto = texto.mid(p).trimmed();
        NotaFiscal& nota = Add();
        nota.LerXML(documento);
        // Replaces the text just read with one written from the model; without gerarXML the note
        // keeps the text as loaded.
        if (gerarXML)
            nota.GerarXML();
    }
    // Counts the notes that were in the list before this call too.
    return Count() > 0;
}

bool TNotasFiscais::GravarXML(const QString& caminho)
{
    // "/tmp/" has an empty file name, so notes go to /tmp under their default names; "x.xml" has
    // no folder, so the default folder is used.
    const QFileInfo info(caminho);
    const QString nome = caminho.isEmpty() ? QString() : info.fileName();
    const QString pasta = caminho.contains(QLatin1Char('/')) ? info.path() : QString();
    bool ok = true;
    for (const auto& n : notas_) {
        // The first failed save ends the loop, and later notes are not written.
        if (!ok)
            break;
        ok = n->GravarXML(nome, pasta);
    }
    return ok;
}
