// The protocol query, the events, the query of manifests not closed, the distribution, the generic
// call and the set of services.
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/messages/proc_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "fiscal/mdfe/component/zedi_mdfe.h"
#include "fiscal/mdfe/mdfe_exception.h"
#include "fiscal/mdfe/webservices/web_services_mdfe.h"

#include <QFileInfo>

namespace {

// A file name made of a key's or id's digits only: what the authority sends never chooses a folder.
QString nomeSeguro(const QString& identificador, const char* sufixo)
{
    // Without a single digit the name stays empty instead of becoming a bare suffix, and the
    // distribution takes that as the sign to skip the document. An id of ID123 with the suffix
    // -mdfe.xml gives 123-mdfe.xml.
    const QString digitos = SomenteNumeros(identificador);
    return digitos.isEmpty() ? QString() : digitos + QString::fromLatin1(sufixo);
}

} // namespace

// Protocol query.

TMDFeConsulta::TMDFeConsulta(TZEDiMDFe& c)
    : TMDFeWebService(c, 4, mdfe::lyConsultaProtocolo, "MDFeConsulta", "mdfeConsultaMDF", "ped-sit", "sit"),
      protMDFe(QStringLiteral("3.00"), AtributoNamespace(kNamespaceMDFe), QStringLiteral("mdfeProc"),
               QStringLiteral("MDFe"))
{}

// The key is stored only after it passes the check, so a refused key throws and leaves the
// previous one in place. Setting the same key again returns at once, without a second check.
void TMDFeConsulta::setMDFeChave(const QString& chave)
{
    if (chave == chave_)
        return;
    // The key's digits and the letters of an alphanumeric CNPJ.
    const QString caracteres = SomenteLetrasENumeros(chave).toUpper();
    if (caracteres.size() != 44 || !ValidarChave(caracteres))
        throw EZEDiMDFeException(QStringLiteral("Chave \"%1\" inválida.").arg(chave));
    chave_ = caracteres;
}

// The key itself is not reset here, so it has to be set through setMDFeChave and not expected to
// vanish. protMDFe is rebuilt with the constructor's arguments, since it needs its version and
// element names even when empty.
void TMDFeConsulta::Clear()
{
    TMDFeWebService::Clear();
    LimparCabecalho();
    dhRecbto = {};
    Protocolo.clear();
    protMDFe = TProcDFe(QStringLiteral("3.00"), AtributoNamespace(kNamespaceMDFe), QStringLiteral("mdfeProc"),
                        QStringLiteral("MDFe"));
    procInfraSA = {};
    procEventoMDFe.Clear();
    MDFeDFe.clear();
}

// The state comes from the key, not from the configuration: its first two characters are the
// state's numeric code, so a key starting with 35 is asked of São Paulo.
QString TMDFeConsulta::UFDaChamada() const
{
    return CUFtoUF(chave_.left(2).toInt());
}

// With manifests loaded, the first one decides the environment, whichever manifest the key belongs
// to. The configured environment counts only when none is loaded.
TpcnTipoAmbiente TMDFeConsulta::AmbienteDaChamada() const
{
    return MDFe_.Manifestos.Count() > 0 ? MDFe_.Manifestos.Items(0).MDFe.ide.tpAmb
                                        : TMDFeWebService::AmbienteDaChamada();
}

void TMDFeConsulta::DefinirDadosMsg()
{
    DadosMsg = mdfe::TConsSitMDFe(AmbienteDaChamada(), chave_, VersaoDados);
}

// Fills this object's own fields first, then judges the status, and only on success updates the
// loaded manifests and writes files. After a false return the status, protocol and events are
// therefore still readable.
bool TMDFeConsulta::TratarResposta()
{
    ExtrairResposta({"mdfeConsultaMDFResult"});
    mdfe::TRetConsSitMDFe r(VersaoDados);
    r.XmlRetorno = RespostaXml;
    r.LerXml();
    CopiarCabecalho(r);
    Mensagem = xMotivo;
    procInfraSA = r.procInfraSA;
    protMDFe = r.protMDFe;
    bool encerramentoOuCancelamento = false;
    // A cancellation or closure event overrides the authorisation's protocol, date and message.
    // With several such events the last in the reply wins, because each one overwrites the fields.
    // Other kinds of event are kept in procEventoMDFe and change nothing else.
    for (auto& item : r.procEventoMDFe) {
        mdfe::TRetEventoMDFe& e = procEventoMDFe.New();
        e = item.RetEventoMDFe;
        for (const auto& info : e.retInfEvento) {
            const auto& ri = info.RetInfEvento;
            if (ri.tpEvento == evCancelamento || ri.tpEvento == evEncerramento) {
                encerramentoOuCancelamento = true;
                Protocolo = ri.nProt;
                dhRecbto = ri.dhRegEvento;
                Mensagem = ri.xMotivo;
            }
        }
    }
    // The authorisation's own protocol is used only when no cancellation or closure was found. A
    // manifest authorised under protocol A and cancelled under B ends with B in Protocolo, while
    // protMDFe still holds A.
    if (!encerramentoOuCancelamento && !protMDFe.nProt.isEmpty()) {
        Protocolo = protMDFe.nProt;
        dhRecbto = protMDFe.dhRecbto;
        Mensagem = protMDFe.xMotivo;
    }
    const bool sucesso =
        TZEDiMDFe::cStatProcessado(cStat) || TZEDiMDFe::cStatCancelado(cStat) || cStat == 132;
    if (!sucesso)
        return false;
    // The events are cut as raw text, from the first event element to the closing tag of the
    // reply, so their content is saved as received. With no event the text is empty, which later
    // tests rely on. When the closing tag is not found, the length of -1 makes mid take everything
    // to the end.
    const qsizetype ini = RespostaXml.indexOf(QStringLiteral("<procEventoMDFe"));
    const qsizetype fim = RespostaXml.indexOf(QStringLiteral("</retConsSitMDFe"));
    const QString parteEventos = ini < 0 ? QString() : RespostaXml.mid(ini, fim < 0 ? -1 : fim - ini);
    const auto& a = Cfg().Arquivos();
    // With nothing loaded there is no manifest to update, so only the events can be saved. This
    // path looks at SalvarEvento and not at the general Salvar switch.
    if (MDFe_.Manifestos.Count() == 0) {
        if (ExtrairEventos && a.SalvarEvento && !parteEventos.isEmpty())
            salvarEventos(parteEventos);
        return true;
    }
    for (const auto& m : MDFe_.Manifestos) {
        if (m->NumID() != chave_)
            continue;
        // The digests are compared only when the option is on and both sides have one. A mismatch
        // throws before this manifest is changed, but the fields of the query itself are already
        // filled by then.
        if (Cfg().Geral().ValidarDigest && !protMDFe.digVal.isEmpty() &&
            !m->MDFe.signature.DigestValue.isEmpty() &&
            protMDFe.digVal.compare(m->MDFe.signature.DigestValue, Qt::CaseInsensitive) != 0)
            throw EZEDiMDFeException(QStringLiteral("DigestValue do documento ") + chave_ +
                                     QStringLiteral(" não confere."));
        // The status is set before the test below, so a cancelled manifest gets its new status and
        // yet keeps its XML and the rest of its protocol data. The same holds when the reply
        // brings no protocol element.
        m->MDFe.procMDFe.cStat = cStat;
        if (r.XMLprotMDFe.isEmpty() || TZEDiMDFe::cStatCancelado(cStat))
            continue;
        // The date and protocol number come from this object's fields, not from protMDFe, so for a
        // closed manifest they are those of the closure event. The digest, key and reason remain
        // those of the authorisation.
        TProcDFe& p = m->MDFe.procMDFe;
        p.tpAmb = protMDFe.tpAmb;
        p.verAplic = protMDFe.verAplic;
        p.chDFe = protMDFe.chDFe;
        p.dhRecbto = dhRecbto;
        p.nProt = Protocolo;
        p.digVal = protMDFe.digVal;
        p.cStat = cStat;
        p.xMotivo = protMDFe.xMotivo;
        // The reply's version is preferred, and the version of the request stands in when the
        // reply gave none.
        TProcDFe proc(versao.isEmpty() ? VersaoDados : versao, AtributoNamespace(kNamespaceMDFe),
                      QStringLiteral("mdfeProc"), QStringLiteral("MDFe"));
        // The signed manifest goes inside a new root element, and an XML declaration is allowed
        // only at the very start of a document, so it has to be removed first.
        proc.XmlDocumento = RetirarDeclaracaoXml(m->XMLAssinado());
        proc.XmlProtocolo = r.XMLprotMDFe;
        m->setXMLOriginal(proc.GerarXML());
        // Emptied for each matching manifest, because an empty MDFeDFe is what tells the saving
        // step below that there is no combined file to write.
        MDFeDFe.clear();
        if (!parteEventos.isEmpty()) {
            const QString doc = RetirarDeclaracaoXml(m->XMLOriginal());
            // Finds the end of the root's opening tag, whatever attributes it has, by looking for
            // the first closing bracket after the tag's name. Together with the last closing tag
            // this isolates the root's content, which is then wrapped again beside the events.
            const qsizetype abre = doc.indexOf(QLatin1Char('>'), doc.indexOf(QStringLiteral("<mdfeProc")));
            const qsizetype fecha = doc.lastIndexOf(QStringLiteral("</mdfeProc>"));
            MDFeDFe = QStringLiteral("<MDFeDFe><procMDFe versao=\"") + versao + QStringLiteral("\">") +
                      doc.mid(abre + 1, fecha - abre - 1) +
                      QStringLiteral("</procMDFe><procEventoMDFe versao=\"") + versao +
                      QStringLiteral("\">") + parteEventos + QStringLiteral("</procEventoMDFe></MDFeDFe>");
        }
        // With SalvarApenasMDFeProcessados on, the manifest must also count as processed. This is
        // tested after the new status and XML are set, so it judges the manifest as updated by
        // this reply.
        if (a.Salvar && (!a.SalvarApenasMDFeProcessados || m->Processada())) {
            const QString pasta = m->CalcularPathArquivo();
            if (!MDFeDFe.isEmpty())
                MDFe_.Gravar(chave_ + QStringLiteral("-MDFeDFe.xml"), MDFeDFe, pasta);
            const QString padrao = m->CalcularNomeArquivoCompleto({}, {});
            // The file the manifest already names is rewritten only if it exists on disk. The
            // standard path gets its own copy when it differs, so one query can update two files
            // with the same XML.
            if (!m->NomeArq.isEmpty() && QFileInfo::exists(m->NomeArq))
                MDFe_.Gravar(m->NomeArq, m->XMLOriginal());
            if (m->NomeArq != padrao)
                MDFe_.Gravar(padrao, m->XMLOriginal());
            // Here the events also depend on the general Salvar switch, as this is inside its
            // block. SalvarEvento is not tested at this point because salvarEventos tests it
            // before each write.
            if (ExtrairEventos && !parteEventos.isEmpty())
                salvarEventos(parteEventos);
        }
    }
    return true;
}

// Splits the joined text into single event elements and saves each as a document of its own, in
// the folder given by its type, author and date. An element without its closing tag ends the loop,
// and those before it are already saved.
void TMDFeConsulta::salvarEventos(const QString& parteEventos)
{
    const QString fecha = QStringLiteral("</procEventoMDFe>");
    // The next search starts one character further on, or it would find the same element for ever.
    // Closing tags are not matched, since the slash follows their opening bracket.
    for (qsizetype ini = parteEventos.indexOf(QStringLiteral("<procEventoMDFe")); ini >= 0;
         ini = parteEventos.indexOf(QStringLiteral("<procEventoMDFe"), ini + 1)) {
        const qsizetype fim = parteEventos.indexOf(fecha, ini);
        if (fim < 0)
            break;
        const QString elemento = parteEventos.mid(ini, fim + fecha.size() - ini);
        const qsizetype abre = elemento.indexOf(QLatin1Char('>'));
        const QString conteudo = elemento.mid(abre + 1, elemento.size() - abre - 1 - fecha.size());
        // The opening tag is written anew with the version and the namespace. Cut out of the
        // reply, the element would lose a namespace that was declared only on an outer element.
        const QString proc = QStringLiteral("<procEventoMDFe versao=\"") + versao +
                             QStringLiteral("\" xmlns=\"") + kNamespaceMDFe + QStringLiteral("\">") +
                             conteudo + fecha;
        // The offset of 6 skips Id, the equals sign, the quote and the two letters ID that begin
        // the value. The 52 characters that follow are the event type (6), the key (44) and the
        // sequence (2).
        const qsizetype id = elemento.indexOf(QStringLiteral("Id="));
        const QString nome = NomeArquivoDosDigitos(id < 0 ? QString() : elemento.mid(id + 6, 52));
        // The rebuilt text is read back only to learn the type, author and date that choose the
        // folder. What is written to disk is the text itself.
        mdfe::TRetEventoMDFe ev;
        ev.XmlRetorno = proc;
        ev.LerXml();
        const QString autor = ev.InfEvento.CNPJ;
        const QString pasta =
            Cfg().Arquivos().GetPathEvento(ev.InfEvento.tpEvento, autor, {}, ev.InfEvento.dhEvento);
        if (Cfg().Arquivos().SalvarEvento)
            MDFe_.Gravar(nome + QStringLiteral("-procEventoMDFe.xml"), proc, pasta);
    }
}

QString TMDFeConsulta::GerarMsgLog()
{
    return LinhasDoLogMDFe({{"Versão Layout: %1", versao},
                            {"Identificador: %1", chave_},
                            {"Ambiente: %1", mensagem::AmbienteTexto(tpAmb)},
                            {"Versão Aplicativo: %1", verAplic},
                            {"Status Código: %1", QString::number(cStat)},
                            {"Status Descrição: %1", xMotivo},
                            {"UF: %1", CUFtoUF(cUF)},
                            {"Chave Acesso: %1", chave_},
                            {"Recebimento: %1", mensagem::DataHoraLog(dhRecbto)},
                            {"Protocolo: %1", Protocolo},
                            {"Digest Value: %1", protMDFe.digVal}});
}

// Events.

TMDFeEnvEvento::TMDFeEnvEvento(TZEDiMDFe& c)
    : TMDFeWebService(c, 7, mdfe::lyRecepcaoEvento, "MDFeRecepcaoEvento", "mdfeRecepcaoEvento", "ped-eve",
                      "eve")
{}

// EventoRetorno becomes null here and stays so until a reply is handled, which is why GerarMsgLog
// tests it before each use. The loaded events and idLote are not touched by this method.
void TMDFeEnvEvento::Clear()
{
    TMDFeWebService::Clear();
    cStat = 0;
    xMotivo.clear();
    EventoRetorno.reset();
}

// One call goes to one state, so the first event's key chooses it for the whole batch. The general
// rule applies only when no event is loaded.
QString TMDFeEnvEvento::UFDaChamada() const
{
    const auto& ev = MDFe_.EventoMDFe.Evento;
    return ev.Count() > 0 ? CUFtoUF(ev.Items(0).InfEvento.chMDFe.left(2).toInt())
                          : TMDFeWebService::UFDaChamada();
}

TpcnTipoAmbiente TMDFeEnvEvento::AmbienteDaChamada() const
{
    const auto& ev = MDFe_.EventoMDFe.Evento;
    return ev.Count() > 0 ? ev.Items(0).InfEvento.tpAmb : TMDFeWebService::AmbienteDaChamada();
}

// Copies the loaded events into evento_, generates and signs the XML, then validates it. At least
// one event must be loaded, since the first one also decides which detail schema is used. A failed
// validation throws, so nothing is sent.
void TMDFeEnvEvento::DefinirDadosMsg()
{
    // evento_ outlives the call, so without this a second sending would carry the events of the
    // first as well.
    evento_.Evento.Clear();
    evento_.idLote = idLote;
    evento_.Versao = VersaoDados;
    evento_.Opcoes().FormatoAlerta = Cfg().Geral().FormatoAlerta();
    evento_.Opcoes().RetirarAcentos = Cfg().Geral().RetirarAcentos;
    evento_.Opcoes().RetirarEspacos = Cfg().Geral().RetirarEspacos;
    evento_.Opcoes().IdentarXML = Cfg().Geral().IdentarXML;
    evento_.Opcoes().QuebraLinha = Cfg().WebServices().QuebradeLinha;
    evento_.Opcoes().TimeZoneConf = Cfg().WebServices().TimeZoneConf;
    for (const auto& item : MDFe_.EventoMDFe.Evento) {
        mdfe::TInfEvento& e = evento_.Evento.New().InfEvento;
        e = item.InfEvento;
        // Every event takes the environment of the first loaded one, replacing its own, so that a
        // batch never mixes environments. The change is made in the copy, not in the loaded event.
        e.tpAmb = AmbienteDaChamada();
    }
    evento_.GerarXml();
    const mdfe::TInfEvento& e = evento_.Evento.Items(0).InfEvento;
    const mdfe::TipoEventoMDFe* tipo = mdfe::TipoEventoMDFePorTipo(e.tpEvento);
    // An event that cannot be signed is never sent, even when the log handler takes the refusal.
    AssinarDocumentoXML(evento_.doc(), QStringLiteral("eventoMDFe"), QStringLiteral("infEvento"),
                        QStringLiteral("Falha ao assinar o Envio de Evento "));
    // The signed text is kept for two later uses: as the source of the tree to validate when a
    // signing handler is set, and as the text from which the event's detail is cut.
    const QString assinado = DadosMsg;

    // The request against the event schema, then its detail against the schema of its kind.
    QString erros;
    const double v = VersaoDados.toDouble();
    const QString esquema = MDFe_.GerarNomeArqSchemaEvento(mdfe::schEventoMDFe, v);
    // Signed as text (a handler before the signing is set), the tree holds no signature: the event
    // is checked as it was signed.
    xmlDoc* doc = evento_.doc();
    // Declared outside the block because it owns the parsed tree. Inside it, the tree would be
    // freed at the closing brace and doc would point to released memory during the validation.
    XmlDocPtr comoAssinado;
    if (MDFe_.SSL().AntesDeAssinar) {
        comoAssinado = LerXmlSeguroDoTexto(assinado, erros);
        if (comoAssinado)
            doc = comoAssinado.get();
    }
    bool valido = ValidarDocumentoComSchema(doc, esquema, erros);
    if (valido) {
        // A type missing from the table has no detail element or schema to check against, so it is
        // refused even though the outer schema accepted it.
        if (!tipo || !tipo->grupo) {
            valido = false;
            erros = QStringLiteral("Evento sem detalhe conhecido: ") + e.GetTipoEvento();
        } else {
            // The three values go in through a single arg call, which replaces all the markers in
            // one pass. Chained calls would also search the inserted detail, and a percent sign
            // with a digit in the user's text could be taken for a marker. The namespace is
            // declared here because the detail no longer inherits it from the event.
            const QString det =
                QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1 xmlns=\"%2\">%3</%1>")
                    .arg(QString::fromLatin1(tipo->detalhe), kNamespaceMDFe, [&] {
                        const QString abre =
                            QLatin1Char('<') + QString::fromLatin1(tipo->detalhe) + QLatin1Char('>');
                        const QString fecha =
                            QStringLiteral("</") + QString::fromLatin1(tipo->detalhe) + QLatin1Char('>');
                        // The tag is searched for exactly, without attributes. If either end is
                        // missing, the content is empty and the schema judges an empty detail
                        // element.
                        const qsizetype a = assinado.indexOf(abre);
                        const qsizetype b = assinado.indexOf(fecha);
                        return a < 0 || b < 0 ? QString()
                                              : assinado.mid(a + abre.size(), b - a - abre.size()).trimmed();
                    }());
            valido =
                ValidarXmlComSchema(det.toUtf8(), MDFe_.GerarNomeArqSchemaEvento(tipo->schema, v), erros);
        }
    }
    if (!valido)
        throw EZEDiMDFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + erros);
    // The Ids go back from the working copy to the loaded events, because TratarResposta names
    // each saved file from the loaded event's Id.
    for (std::size_t i = 0; i < MDFe_.EventoMDFe.Evento.Count() && i < evento_.Evento.Count(); ++i)
        MDFe_.EventoMDFe.Evento.Items(i).InfEvento.Id = evento_.Evento.Items(i).InfEvento.Id;
}

// Reads the result, and for status 135 or 136 joins the signed request and each answer into one
// procEventoMDFe document. With another status it returns false after filling the status fields,
// leaving the loaded events' results as they were.
bool TMDFeEnvEvento::TratarResposta()
{
    ExtrairResposta({"mdfeRecepcaoEventoResult"});
    MDFe_.EventoMDFe.idLote = idLote;
    EventoRetorno = std::make_unique<mdfe::TRetEventoMDFe>();
    EventoRetorno->XmlRetorno = DecodificarEntidades(RespostaXml);
    EventoRetorno->LerXml();
    cStat = EventoRetorno->cStat;
    xMotivo = EventoRetorno->xMotivo;
    Mensagem = xMotivo;
    tpAmb = EventoRetorno->tpAmb;
    if (cStat != 135 && cStat != 136)
        return false;
    const QString v = VersaoDados;
    // The slice starts right after the 10 characters of the opening tag's name, so its attributes,
    // the signed Id among them, are kept. It ends after the 12 characters of the closing tag. With
    // the positions 100 and 400 it takes 302 characters from 110, up to 412.
    const QString inf = QStringLiteral("<infEvento") + [&] {
        const qsizetype a = DadosMsg.indexOf(QStringLiteral("<infEvento"));
        const qsizetype b = DadosMsg.indexOf(QStringLiteral("</infEvento>"));
        return a < 0 || b < 0 ? QString() : DadosMsg.mid(a + 10, b + 12 - a - 10);
    }();
    // Only the inside of the signature is taken, as its opening tag is written again below with
    // the namespace. When there is no signature the second search starts from -1, but its result
    // is then unused.
    const QString assinatura = [&] {
        const qsizetype a = DadosMsg.indexOf(QStringLiteral("<Signature"));
        const qsizetype abre = DadosMsg.indexOf(QLatin1Char('>'), a);
        const qsizetype b = DadosMsg.indexOf(QStringLiteral("</Signature>"));
        return a < 0 || b < 0 ? QString() : DadosMsg.mid(abre + 1, b - abre - 1);
    }();
    for (auto& item : MDFe_.EventoMDFe.Evento) {
        for (auto& ri : EventoRetorno->retInfEvento) {
            mdfe::TRetInfEvento& r = ri.RetInfEvento;
            // Answers are matched to events by key, not by position. An event without an answer
            // keeps its earlier result, and if two answers have the same key the last one remains.
            if (ChaveDoId(r.chMDFe) != ChaveDoId(item.InfEvento.chMDFe))
                continue;
            // The event keeps the whole result: the printout titles its file by the key and the
            // sequence the authority registered, and the form shows the application that did.
            mdfe::TRetInfEvento& b = item.RetInfEvento;
            // This is a copy, so what is changed in the answer afterwards must be set in both
            // places. That is why the file name and the XML below are assigned to r and b
            // together.
            b = r;
            const QString proc =
                QStringLiteral("<procEventoMDFe versao=\"") + v + QStringLiteral("\" xmlns=\"") +
                kNamespaceMDFe + QStringLiteral("\"><eventoMDFe versao=\"") + v + QStringLiteral("\">") +
                inf + QStringLiteral("<Signature xmlns=\"") +
                QStringLiteral("http://www.w3.org/2000/09/xmldsig#\">") + assinatura +
                QStringLiteral("</Signature></eventoMDFe><retEventoMDFe versao=\"") + v +
                QStringLiteral("\">") + r.XML + QStringLiteral("</retEventoMDFe></procEventoMDFe>");
            auto& a = Cfg().Arquivos();
            if (a.SalvarEvento) {
                // The folder comes from the event as loaded, not from the answer, so it follows
                // the type, author and date that were sent.
                const QString pasta = a.GetPathEvento(item.InfEvento.tpEvento, item.InfEvento.CNPJ, {},
                                                      item.InfEvento.dhEvento);
                const QString nome = nomeSeguro(item.InfEvento.Id, "-procEventoMDFe.xml");
                QString cheio = pasta;
                if (!cheio.endsWith(QLatin1Char('/')))
                    cheio += QLatin1Char('/');
                cheio += nome;
                MDFe_.Gravar(nome, proc, pasta);
                r.NomeArquivo = b.NomeArquivo = cheio;
            }
            // Must come after proc is built: until here r.XML holds only the authority's answer,
            // which proc includes, and from here on it holds the complete document.
            r.XML = b.XML = DecodificarEntidades(proc);
        }
    }
    return true;
}

// Can be called before there is a reply or when it has no results: the version texts are then
// empty and the receipt line is left out. With several results only the first is shown.
QString TMDFeEnvEvento::GerarMsgLog()
{
    QString r = LinhasDoLogMDFe(
        {{"Versão Layout: %1", EventoRetorno ? EventoRetorno->versao : QString()},
         {"Ambiente: %1", mensagem::AmbienteTexto(tpAmb)},
         {"Versão Aplicativo: %1", EventoRetorno && EventoRetorno->retInfEvento.Count() > 0
                                       ? EventoRetorno->retInfEvento.Items(0).RetInfEvento.verAplic
                                       : QString()},
         {"Status Código: %1", QString::number(cStat)},
         {"Status Descrição: %1", xMotivo}});
    if (EventoRetorno && EventoRetorno->retInfEvento.Count() > 0)
        r += QStringLiteral("Recebimento: ") +
             mensagem::DataHoraLog(EventoRetorno->retInfEvento.Items(0).RetInfEvento.dhRegEvento) +
             QStringLiteral(" \r\n");
    return r;
}

// Manifests not closed.

TMDFeConsultaMDFeNaoEnc::TMDFeConsultaMDFeNaoEnc(TZEDiMDFe& c)
    : TMDFeWebService(c, 4, mdfe::lyConsNaoEnc, "MDFeConsNaoEnc", "mdfeConsNaoEnc", "ped-cons", "cons")
{}

void TMDFeConsultaMDFeNaoEnc::Clear()
{
    TMDFeWebService::Clear();
    LimparCabecalho();
    InfMDFe.Clear();
}

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg()
{
    DadosMsg = mdfe::TConsMDFeNaoEnc(AmbienteDaChamada(), CNPJCPF, VersaoDados);
}

// The header and the list are filled before the status is judged, so they can be read after a
// false return too. Entries are added to InfMDFe without emptying it, so Clear has to run between
// two queries or the lists add up.
bool TMDFeConsultaMDFeNaoEnc::TratarResposta()
{
    ExtrairResposta({"mdfeConsNaoEncResult"});
    mdfe::TRetConsMDFeNaoEnc r;
    r.XmlRetorno = DecodificarEntidades(RespostaXml);
    r.LerXml();
    CopiarCabecalho(r);
    Mensagem = xMotivo;
    for (const auto& i : r.InfMDFe)
        InfMDFe.New() = i;
    return cStat == 111 || cStat == 112;
}

QString TMDFeConsultaMDFeNaoEnc::GerarMsgLog()
{
    return LinhasDoCabecalho();
}

QString TMDFeConsultaMDFeNaoEnc::GerarMsgFalha(const std::exception&)
{
    return FalhaDoServicoMDFe("WebService Consulta MDF-e nao Encerradas");
}

// Distribution.

TMDFeDistribuicaoDFe::TMDFeDistribuicaoDFe(TZEDiMDFe& c)
    : TMDFeWebService(c, 8, mdfe::lyDistDFeInt, "MDFeDistribuicaoDFe", "mdfeDistDFeInteresse", "con-dist-dfe",
                      "dist-dfe")
{}

// The null result is what makes GerarMsgLog return an empty text before a reply is handled. The
// query's own fields, such as ultNSU and NSU, are not reset here.
void TMDFeDistribuicaoDFe::Clear()
{
    TMDFeWebService::Clear();
    retDistDFeInt.reset();
    ListaArqs.clear();
}

void TMDFeDistribuicaoDFe::DefinirDadosMsg()
{
    // The MDF-e's request goes bare, distDFeInt itself the message, and names no author's state.
    TDistDFeInt d(VersaoDados, AtributoNamespace(kNamespaceMDFe), QString(), QStringLiteral("consChMDFe"),
                  QStringLiteral("chMDFe"), false);
    d.tpAmb = AmbienteDaChamada();
    d.CNPJCPF = CNPJCPF;
    d.ultNSU = ultNSU;
    // Trimmed so that a field holding only spaces counts as empty and not as a number to look for.
    d.NSU = NSU.trimmed();
    d.GerarXML();
    DadosMsg = d.Gerador.ArquivoFormatoXML;
}

// Goes through the documents received, gives each processed manifest or event a path, and writes
// it if the options allow. The documents are handled before the status is judged.
bool TMDFeDistribuicaoDFe::TratarResposta()
{
    ExtrairResposta({"mdfeDistDFeInteresseResult"});
    retDistDFeInt = std::make_unique<TRetDistDFeInt>(QStringLiteral("MDFe"));
    retDistDFeInt->Leitor.Arquivo = DecodificarEntidades(RespostaXml);
    retDistDFeInt->LerXml();
    Mensagem = retDistDFeInt->xMotivo;
    auto& a = Cfg().Arquivos();
    for (auto& item : retDistDFeInt->docZip) {
        if (item.XML.isEmpty())
            continue;
        // The name stays empty for any other schema, so summaries and the like are skipped below:
        // they remain in retDistDFeInt but get no path and no file.
        QString nome;
        bool evento = false;
        if (item.schema == schprocMDFe)
            nome = nomeSeguro(item.resDFe.chDFe, "-mdfe.xml");
        else if (item.schema == schprocEventoMDFe) {
            nome = nomeSeguro(item.procEvento.Id, "-procEventoMDFe.xml");
            evento = true;
        }
        if (nome.isEmpty())
            continue;
        // With EmissaoPathMDFe on, the folder follows the date of the document or event; otherwise
        // it follows the moment of the download.
        const QDateTime data = a.EmissaoPathMDFe ? (evento ? item.procEvento.dhEvento : item.resDFe.dhEmi)
                                                 : QDateTime::currentDateTime();
        const QString cnpj = evento ? item.procEvento.CNPJ : item.resDFe.CNPJCPF;
        QString pasta = a.GetPathDownload(QString(), cnpj, {}, data);
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        // The path is recorded before the test for saving, so ListaArqs and NomeArq also name
        // files that were not written. Code that opens them must check that they exist.
        ListaArqs << pasta + nome;
        item.NomeArq = pasta + nome;
        // An event needs both switches, Salvar and SalvarEvento, while a manifest needs only the
        // first.
        if (a.Salvar && (!evento || a.SalvarEvento))
            MDFe_.Gravar(nome, item.XML, pasta);
    }
    const int c = retDistDFeInt->cStat;
    return c == 137 || c == 138;
}

QString TMDFeDistribuicaoDFe::GerarMsgLog()
{
    if (!retDistDFeInt)
        return {};
    const TRetDistDFeInt& r = *retDistDFeInt;
    return LinhasDoLogMDFe({{"Versão Layout: %1", r.versao},
                            {"Ambiente: %1", mensagem::AmbienteTexto(r.tpAmb)},
                            {"Versão Aplicativo: %1", r.verAplic},
                            {"Status Código: %1", QString::number(r.cStat)},
                            {"Status Descrição: %1", r.xMotivo},
                            {"Resposta: %1", mensagem::DataHoraLog(r.dhResp)},
                            {"Último NSU: %1", r.ultNSU},
                            {"Máximo NSU: %1", r.maxNSU}});
}

QString TMDFeDistribuicaoDFe::GerarMsgFalha(const std::exception&)
{
    return FalhaDoServicoMDFe("WebService Distribuição de DFe");
}

// The generic call.

TMDFeEnvioWebService::TMDFeEnvioWebService(TZEDiMDFe& c)
    : TMDFeWebService(c, 9, mdfe::lyStatusServico, "", "", "", "")
{}

void TMDFeEnvioWebService::Clear()
{
    TMDFeWebService::Clear();
    VersaoDados_.clear();
}

// The constructor gives no service or action, so both come from SoapActionEnvio, which the caller
// has to set before the call.
void TMDFeEnvioWebService::DefinirServicoEAction()
{
    Servico = SoapActionEnvio;
    SoapAction = SoapActionEnvio;
}

// Hands over the content of the SOAP body as it is. No status is read, so true says nothing about
// what the service answered; the caller has to examine RespostaXml.
bool TMDFeEnvioWebService::TratarResposta()
{
    RespostaXml = mensagem::ConteudoDoElemento(RespostaSoap, QStringLiteral("Body"));
    return true;
}

QString TMDFeEnvioWebService::GerarVersaoDadosSoap()
{
    // Uses the version set for this call in VersaoDados_, which Clear empties, and not the
    // VersaoDados used by the other services.
    return QStringLiteral("<versaoDados>") + VersaoDados_ + QStringLiteral("</versaoDados>");
}

QString TMDFeEnvioWebService::GerarMsgFalha(const std::exception&)
{
    return QStringLiteral("WebService: ") + Servico +
           QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}

// The set.

TWebServicesMDFe::TWebServicesMDFe(TZEDiMDFe& componente)
    : StatusServico(componente), Enviar(componente), Retorno(componente), Recibo(componente),
      Consulta(componente), EnvEvento(componente), ConsMDFeNaoEnc(componente), DistribuicaoDFe(componente),
      EnvioWebService(componente), componente_(componente)
{}

// Sends the batch and mirrors the outcome in Retorno, so that callers can read the result there
// whether or not a separate receipt query follows.
bool TWebServicesMDFe::Envia(const QString& lote, bool sincrono)
{
    // Both are cleared before the batch is assigned, so nothing from an earlier sending remains in
    // them.
    Enviar.Clear();
    Retorno.Clear();
    Enviar.Lote = lote;
    Enviar.Sincrono = sincrono;
    const bool ok = Enviar.Executar();
    Retorno.tpAmb = Enviar.tpAmb;
    Retorno.verAplic = Enviar.verAplic;
    Retorno.cStat = Enviar.cStat;
    Retorno.xMotivo = Enviar.xMotivo;
    Retorno.cUF = Enviar.cUF;
    Retorno.Msg = Enviar.Mensagem;
    Retorno.Recibo = Enviar.Recibo;
    Retorno.Protocolo = Enviar.Protocolo;
    // The failure is raised only after the copy above, so Retorno already holds the status and
    // message if GerarException throws. If it returns instead, the caller gets false.
    if (!ok)
        componente_.GerarException(Enviar.Mensagem);
    return ok;
}

bool TWebServicesMDFe::ConsultaMDFeNaoEnc(const QString& cnpjCpf)
{
    // Has to be set before the call, as DefinirDadosMsg reads it when the request is built.
    ConsMDFeNaoEnc.CNPJCPF = cnpjCpf;
    return ConsMDFeNaoEnc.ExecutarOuFalhar();
}
