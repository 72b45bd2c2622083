/*
 * Asks the authority for the present situation of one NF-e or NFC-e by its access key and brings
 * the stored note into line with the answer. The key is set first. The address step then settles
 * the environment that the request message repeats, and the answer step does the rest: it reads
 * the reply, works out whether the note is cancelled, finds the loaded note with that key, updates
 * its protocol and XML, and saves files as the settings ask. The note list is held by reference,
 * so changes land in the caller's own notes. Registered events are kept both as parsed objects and
 * as raw text, the latter for the files.
 */
#include "fiscal/nfe/webservices/consulta_protocolo.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/componentes_externos.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/webservices/autorizacao.h"

namespace {

const QString kDeclaracaoConsulta = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// TratarResposta applies this to the status of the whole answer, not to the protocol's own status,
// because a cancelled note can still carry the protocol that once authorised it.
bool cancelamento(int cStat)
{
    return cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155;
}

// The content of the first `tag` element in a text (without its start and end tags).
QString conteudoDe(const QString& texto, const QString& tag)
{
    // The start tag is searched without its closing bracket so that one with attributes is found
    // too. For tag "a", the text <a b="1">x</a> gives x. A missing start or end tag gives an empty
    // string.
    const qsizetype inicio = texto.indexOf(QLatin1Char('<') + tag);
    if (inicio < 0)
        return {};
    const qsizetype abre = texto.indexOf(QLatin1Char('>'), inicio);
    const qsizetype fim = texto.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), abre);
    return abre < 0 || fim < 0 ? QString() : texto.mid(abre + 1, fim - abre - 1);
}

} // namespace

TNFeConsulta::TNFeConsulta(TZEDiNFe& componente, TNotasFiscais& notas)
    : TNFeWebService(componente), notas_(notas)
{
    Layout = nfe::loNfeConsultaProtocolo;
    SufixoArquivoEnvio = QStringLiteral("ped-sit");
    SufixoArquivoResposta = QStringLiteral("sit");
    // Created here as well as in Clear, because TratarResposta and GerarMsgLog dereference both
    // objects without a null check.
    procNFe_ = std::make_unique<TProcDFe>(QStringLiteral("4.00"), AtributoNamespace(kNamespaceNFe),
                                          QStringLiteral("nfeProc"), QStringLiteral("NFe"));
    eventos_ = std::make_unique<ColecaoDFe<TRetEventoNFeCollectionItem>>();
}

// Setting the key already held returns at once. Any other value is reduced to its key characters
// and validated before it is stored, so a rejected key throws and leaves the previous one in
// place.
void TNFeConsulta::setNFeChave(const QString& chave)
{
    if (chave == chave_)
        return;
    // The key's digits and the letters of an alphanumeric CNPJ.
    const QString digitos = ChaveDoId(chave);
    if (!ValidarChave(digitos))
        throw EZEDiNFeException(QStringLiteral("Chave \"") + chave + QStringLiteral("\" inválida."));
    chave_ = digitos;
}

// Empties the results of an earlier query but keeps the key, so the same note can be asked about
// again. The protocol and event objects are replaced, not emptied: a pointer taken to the old ones
// is dangling after this call.
void TNFeConsulta::Clear()
{
    TNFeWebService::Clear();
    Status = 4;
    Protocolo.clear();
    dhRecbto = {};
    xMotivo.clear();
    versao.clear();
    verAplic.clear();
    cStat = 0;
    XMLNFeDFe.clear();
    tpAmb = Cfg().WebServices().Ambiente;
    cUF = Cfg().WebServices().UFCodigo();
    procNFe_ = std::make_unique<TProcDFe>(QStringLiteral("4.00"), AtributoNamespace(kNamespaceNFe),
                                          QStringLiteral("nfeProc"), QStringLiteral("NFe"));
    retCancNFe = {};
    eventos_ = std::make_unique<ColecaoDFe<TRetEventoNFeCollectionItem>>();
}

void TNFeConsulta::DefinirURL()
{
    // The address follows the state and model written in the key, not the configured state: a key
    // that starts with 43 is looked up under UF 43 whatever the settings say.
    const int ufChave = ExtrairUFChaveAcesso(chave_);
    // A loaded note decides the environment, and the first one speaks for all; the settings count
    // only when the list is empty. DefinirDadosMsg sends this value, so this method has to run
    // before it.
    tpAmb = notas_.Count() > 0 ? notas_[0].NFe.Ide.tpAmb : Cfg().WebServices().Ambiente;
    LerEndereco(ModeloDFDaChave(chave_), NFe_.ChaveUFServico(CUFtoUF(ufChave)), tpAmb,
                nfe::VersaoDFToDbl(Cfg().Geral().VersaoDF));
}

void TNFeConsulta::DefinirServicoEAction()
{
    const auto& g = Cfg().Geral();
    if (g.VersaoDF == nfe::ve400) {
        ServicoPadrao(QStringLiteral("NFeConsultaProtocolo4"), QStringLiteral("nfeConsultaNF"));
        return;
    }
    // All four conditions must hold for the name without the 2. With UF 29 and layout 3.10, an
    // NF-e in normal emission calls NfeConsulta, while an NFC-e or another form of emission calls
    // NfeConsulta2.
    const bool bahia = Cfg().WebServices().UFCodigo() == 29 && g.ModeloDF() == nfe::moNFe &&
                       g.VersaoDF == nfe::ve310 && g.FormaEmissao == teNormal;
    Servico = GetUrlWsd() + (bahia ? QStringLiteral("NfeConsulta") : QStringLiteral("NfeConsulta2"));
    SoapAction = Servico;
}

QString TNFeConsulta::GerarUFSoap()
{
    return QStringLiteral("<cUF>") + QString::number(ExtrairUFChaveAcesso(chave_)) + QStringLiteral("</cUF>");
}

QString TNFeConsulta::GerarPrefixoArquivo()
{
    return chave_;
}

void TNFeConsulta::DefinirDadosMsg()
{
    TConsSitNFe cons;
    cons.tpAmb = tpAmb;
    cons.chNFe = chave_;
    cons.versao = VersaoDados;
    DadosMsg = cons.GerarXML();
}

void TNFeConsulta::DefinirDadosIntegrador()
{
    TNFeWebService::DefinirDadosIntegrador();
    ParametrosIntegrador(QStringLiteral("NfeConsulta2Soap12"));
}

// Returns true when the answer's status is an authorisation or a cancellation. The fields are
// filled before that test, so after a false return the caller can still read the status and
// reason, and no note has been touched.
bool TNFeConsulta::TratarResposta()
{
    ExtrairResposta({"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"});
    TRetConsSitNFe ret(VersaoDados);
    ret.XmlRetorno = RespostaXml;
    ret.LerXml();
    CopiarCabecalhoDaResposta(*this, ret);
    Mensagem = xMotivo;
    bool cancelada = false;
    // Sources of the final protocol, date and message are tried in rising priority: this
    // cancellation block first, then cancellation events, which overwrite it. The authorisation
    // protocol is used only if neither marked the note as cancelled.
    if (ret.retCancNFe.cStat > 0) {
        retCancNFe = ret.retCancNFe;
        cancelada = true;
        Protocolo = ret.retCancNFe.nProt;
        dhRecbto = ret.retCancNFe.dhRecbto;
        Mensagem = ret.xMotivo;
    }
    TProcDFe& p = *procNFe_;
    p.Versao = versao;
    p.tpAmb = ret.procNFe.tpAmb;
    p.verAplic = ret.procNFe.verAplic;
    p.chDFe = ret.procNFe.chDFe;
    p.dhRecbto = ret.procNFe.dhRecbto;
    p.nProt = ret.procNFe.nProt;
    p.digVal = ret.procNFe.digVal;
    p.cStat = ret.procNFe.cStat;
    p.xMotivo = ret.procNFe.xMotivo;
    p.cMsg = ret.procNFe.cMsg;
    p.xMsg = ret.procNFe.xMsg;
    eventos_->Clear();
    for (const auto& ev : ret.procEventoNFe) {
        nfe::TRetEventoNFe& copia = eventos_->New().RetEventoNFe;
        // The copy takes the raw XML and parses it again, so the stored item has its own parsed
        // fields and does not depend on ret, which ends with this method.
        copia.XmlRetorno = ev.RetEventoNFe.XmlRetorno;
        copia.XmlEvento = ev.RetEventoNFe.XmlEvento;
        copia.LerXml();
        for (const auto& r : copia.retEvento) {
            // Other event types stay in the collection but do not affect the situation. If several
            // cancellation events are present, the last one read supplies the protocol, date and
            // message.
            if (r.tpEvento != evCancelamento && r.tpEvento != evCancelamentoPorSubstituicao)
                continue;
            cancelada = true;
            Protocolo = QString::fromStdString(r.nProt);
            dhRecbto = QDateTime(QDate(r.dhRegEvento.ano, r.dhRegEvento.mes, r.dhRegEvento.dia),
                                 QTime(r.dhRegEvento.hora, r.dhRegEvento.minuto, r.dhRegEvento.segundo));
            Mensagem = QString::fromStdString(r.xMotivo);
        }
    }
    if (!cancelada && !p.nProt.isEmpty()) {
        Protocolo = p.nProt;
        dhRecbto = p.dhRecbto;
        Mensagem = p.xMotivo;
    }
    const bool ok = TZEDiNFe::CStatDeAutorizacao(cStat) || cancelamento(cStat);
    if (!ok)
        return false;

    // Cuts the run of event blocks out of the answer as plain text, from the first block to the
    // end tag of the answer, so the files keep the authority's wording instead of a rebuilt
    // version.
    const qsizetype inicioEventos = RespostaXml.indexOf(QStringLiteral("<procEventoNFe"));
    const QString eventos =
        inicioEventos < 0
            ? QString()
            : RespostaXml.mid(inicioEventos,
                              RespostaXml.indexOf(QStringLiteral("</retConsSitNFe"), inicioEventos) -
                                  inicioEventos);
    TArquivosConfNFe& arquivos = Cfg().Arquivos();
    if (notas_.Count() == 0) {
        // With no notes loaded the query serves the key alone, and the events are the only thing
        // that can be saved.
        if (ExtrairEventos && arquivos.SalvarEvento && !eventos.isEmpty())
            salvarEventos(eventos);
        return true;
    }
    NotaFiscal* nota = nullptr;
    for (const auto& n : notas_)
        if (n->ChaveNumerica() == chave_) {
            nota = n.get();
            break;
        }
    if (!nota)
        return true;
    const bool atualizarCancelada = Cfg().Geral().AtualizarXMLCancelado;
    bool atualizar = !ret.XmlProtNFe.isEmpty() && !(cancelamento(cStat) && !atualizarCancelada);
    // The protocol's own status can overrule the line above. With answer 101, an authorising
    // protocol and AtualizarXMLCancelado off, the first test gives false and this one turns it to
    // true, so the second branch below runs and puts the protocol's status in the note.
    if (TZEDiNFe::CStatDeAutorizacao(p.cStat))
        atualizar = true;
    const QString digestNota = QString::fromStdString(nota->NFe.Signature.DigestValue);
    // Compared before the note is changed, so a mismatch throws with its protocol and XML as they
    // were. If either digest is empty there is nothing to compare and the check is passed over.
    if (Cfg().Geral().ValidarDigest && !p.digVal.isEmpty() && !digestNota.isEmpty() &&
        p.digVal.compare(digestNota, Qt::CaseInsensitive) != 0)
        throw EZEDiNFeException(QStringLiteral("DigestValue do documento ") + nota->ChaveNumerica() +
                                QStringLiteral(" não confere."));
    nfe::TProcNFe& prot = nota->NFe.procNFe;
    prot.cStat = cStat;
    // Here the note takes the cancellation: Protocolo and dhRecbto were settled above and hold the
    // cancelling values when the answer carried them. The next branch takes the authorisation
    // protocol instead and joins it to the note's XML.
    if (atualizar && cancelamento(cStat) && atualizarCancelada) {
        prot.tpAmb = tpAmb;
        prot.verAplic = verAplic.toStdString();
        prot.chNFe = ret.chNFe.toStdString();
        prot.dhRecbto = DataHoraDaNota(dhRecbto);
        prot.nProt = Protocolo.toStdString();
        prot.xMotivo = xMotivo.toStdString();
        nota->GerarXML();
    } else if (atualizar) {
        prot.tpAmb = p.tpAmb;
        prot.verAplic = p.verAplic.toStdString();
        prot.chNFe = p.chDFe.toStdString();
        prot.dhRecbto = DataHoraDaNota(p.dhRecbto);
        prot.nProt = p.nProt.toStdString();
        prot.cStat = p.cStat;
        prot.xMotivo = p.xMotivo.toStdString();
        prot.cMsg = p.cMsg;
        prot.xMsg = p.xMsg.toStdString();
        nfe::TProcNFe processado;
        // The note is embedded in a larger document, and an XML declaration is allowed only at the
        // very start of one, so it is removed first.
        processado.TextoNFe = SemDeclaracao(nota->XMLDaNota()).toStdString();
        // The protocol as read: its attributes already stand in double quotes, and an apostrophe
        // is the authority's own text (its reason, its message), which stays as it was written.
        processado.TextoProtocolo = ret.XmlProtNFe.toStdString();
        processado.versao = (versao.isEmpty() ? VersaoDados : versao).toStdString();
        OpcoesDoProcessado(Cfg(), processado);
        // A note already processed carries its own protocol: the document element is cut from it.
        if (processado.GerarXML())
            nota->DefinirXML(processado.Gerador.ArquivoFormatoXML);
    }
    XMLNFeDFe.clear();
    if (!eventos.isEmpty()) {
        const QString ver = QStringLiteral(" versao=\"") + versao + QStringLiteral("\">");
        // Reads the note's XML after the update above, so the combined document contains the new
        // protocol. Only the inside of nfeProc is taken, since procNFe replaces it as the wrapper.
        XMLNFeDFe = kDeclaracaoConsulta + QStringLiteral("<NFeDFe><procNFe") + ver +
                    conteudoDe(nota->XMLDaNota(), QStringLiteral("nfeProc")) +
                    QStringLiteral("</procNFe><procEventoNFe") + ver + eventos +
                    QStringLiteral("</procEventoNFe></NFeDFe>");
    }
    if (arquivos.Salvar && atualizar) {
        const nfe::TNFe& n = nota->NFe;
        // The folder is chosen by the note's issue date or by the moment of the query, as
        // EmissaoPathNFe says.
        const QDateTime data =
            arquivos.EmissaoPathNFe
                ? QDateTime(QDate(n.Ide.dEmi.ano, n.Ide.dEmi.mes, n.Ide.dEmi.dia), QTime(0, 0))
                : QDateTime::currentDateTime();
        QString pasta = arquivos.PastaNFe(data, QString::fromStdString(n.Emit.CNPJCPF),
                                          QString::fromStdString(n.Emit.IE), n.Ide.mod);
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        if (!XMLNFeDFe.isEmpty())
            NFe_.Gravar(pasta + chave_ + QStringLiteral("-NFeDFe.xml"), XMLNFeDFe);
        SalvarNotaProcessada(NFe_, *nota);
        if (ExtrairEventos && !eventos.isEmpty())
            salvarEventos(eventos);
    }
    return true;
}

// Splits the raw run of events into blocks and writes each to its own file. A block without an end
// tag stops the loop, and the blocks before it are already saved.
void TNFeConsulta::salvarEventos(const QString& eventos)
{
    TArquivosConfNFe& arquivos = Cfg().Arquivos();
    const QString abre = QStringLiteral("<procEventoNFe");
    const QString fecha = QStringLiteral("</procEventoNFe>");
    qsizetype de = eventos.indexOf(abre);
    while (de >= 0) {
        const qsizetype ate = eventos.indexOf(fecha, de);
        if (ate < 0)
            break;
        const QString bloco = eventos.mid(de, ate + fecha.size() - de);
        de = eventos.indexOf(abre, ate);
        // Keeps what lies between the block's own tags. In <procEventoNFe>X</procEventoNFe> the
        // total is 32 characters, the first bracket closes at index 14 and the end tag has 16, so
        // the length is 32 - 16 - 14 - 1 = 1, which is X.
        const QString conteudo = bloco.mid(bloco.indexOf(QLatin1Char('>')) + 1,
                                           bloco.size() - fecha.size() - bloco.indexOf(QLatin1Char('>')) - 1);
        // The start tag is rebuilt with the version and namespace, because a block cut out of the
        // answer loses any namespace declared on an outer element.
        const QString texto = QStringLiteral("<procEventoNFe versao=\"") + versao + QStringLiteral("\" ") +
                              AtributoNamespace(kNamespaceNFe) + QLatin1Char('>') + conteudo + fecha;
        const qsizetype id = texto.indexOf(QStringLiteral("Id="));
        // Event type, key and sequence: the 52 characters after the quote and "ID" of the Id. Only
        // their letters and digits name the file, so no text of the answer picks its folder, and
        // the key of an issuer with an alphanumeric CNPJ keeps its letters (its digits alone could
        // be another note's key).
        const QString marca = SomenteLetrasENumeros(id >= 0 ? texto.mid(id + 6, 52) : QString());
        const QString nome = marca.isEmpty() ? NomeArquivoDosDigitos({}) : marca;
        nfe::TRetEventoNFe leitor;
        leitor.XmlRetorno = texto.toStdString();
        leitor.LerXml();
        const nfe::TInfEvento& inf = leitor.InfEvento;
        // Only the date part of the event's time is used, so the folder follows the day of the
        // event and not the day of the query.
        const QDateTime data(QDate::fromString(conteudoDe(texto, QStringLiteral("dhEvento")).left(10),
                                               QStringLiteral("yyyy-MM-dd")),
                             QTime(0, 0));
        const QString pasta = arquivos.PastaEvento(inf.tpEvento, QString::fromStdString(inf.CNPJ), {}, data);
        if (arquivos.SalvarEvento && !texto.isEmpty())
            NFe_.Gravar(nome + QStringLiteral("-procEventoNFe.xml"), texto, pasta);
    }
}

QString TNFeConsulta::GerarMsgLog()
{
    return LinhasDoLog({{"Versão Layout: %1 ", versao},
                        {"Identificador: %1 ", chave_},
                        {"Ambiente: %1 ", mensagem::AmbienteTexto(tpAmb)},
                        {"Versão Aplicativo: %1 ", verAplic},
                        {"Status Código: %1 ", QString::number(cStat)},
                        {"Status Descrição: %1 ", xMotivo},
                        {"UF: %1 ", CUFtoUF(cUF)},
                        {"Chave Acesso: %1 ", chave_},
                        {"Recebimento: %1 ", mensagem::DataHoraLog(dhRecbto)},
                        {"Protocolo: %1 ", Protocolo},
                        {"Digest Value: %1 ", procNFe_->digVal}});
}
