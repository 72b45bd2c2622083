/*
 * Turns the component's event list into one signed batch and carries the answer back into the same
 * list. The address step reads the first event and settles the environment, the address and the
 * layout for the whole batch, so it comes before the message is built. Building the message leaves
 * the signed batch in DadosMsg and the generated Ids in the event list. Reading the answer needs
 * both, because it cuts each signed event out of DadosMsg by its Id to join it with its result.
 */
#include "fiscal/nfe/webservices/evento_ws.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/componentes_externos.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <set>

namespace {

// The whole text of the first `tag` element (start and end tags included) at or after `de`.
QString elementoDoEvento(const QString& texto, const QString& tag, qsizetype de = 0)
{
    // The closing bracket is left out of the search, so a start tag that carries attributes is
    // found too.
    const qsizetype inicio = texto.indexOf(QLatin1Char('<') + tag, de);
    if (inicio < 0)
        return {};
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype fim = texto.indexOf(fecha, inicio);
    // An element without its end tag counts as absent, and the caller gets an empty text rather
    // than a fragment.
    return fim < 0 ? QString() : texto.mid(inicio, fim + fecha.size() - inicio);
}

// The infEvento of the event whose Id (or key) is given, inside a batch or an answer.
QString infEventoCom(const QString& texto, const QString& marca)
{
    const qsizetype p = texto.indexOf(marca);
    if (p < 0)
        return {};
    // The mark is an attribute or a child of infEvento, so the start tag lies before it and the
    // search runs backwards from there.
    const qsizetype inicio = texto.lastIndexOf(QStringLiteral("<infEvento"), p);
    return inicio < 0 ? QString() : elementoDoEvento(texto, QStringLiteral("infEvento"), inicio);
}

} // namespace

// The event list is held by reference and belongs to the caller, so it must outlive this object;
// the answer is owned here.
TNFeEnvEvento::TNFeEnvEvento(TZEDiNFe& componente, nfe::TEventoNFe& eventos)
    : TNFeWebService(componente), eventos_(eventos), retorno_(std::make_unique<nfe::TRetEventoNFe>())
{
    Layout = nfe::loEvento;
    SufixoArquivoEnvio = QStringLiteral("ped-eve");
    SufixoArquivoResposta = QStringLiteral("eve");
}

// The batch number and the event list are kept. The answer object is replaced, so a reference
// taken earlier from EventoRetorno() is no longer valid after this call.
void TNFeEnvEvento::Clear()
{
    TNFeWebService::Clear();
    Status = 11;
    cStat = 0;
    xMotivo.clear();
    cnpj_.clear();
    tpAmb = Cfg().WebServices().Ambiente;
    retorno_ = std::make_unique<nfe::TRetEventoNFe>();
}

QString TNFeEnvEvento::GerarPrefixoArquivo()
{
    return QString::number(idLote);
}

void TNFeEnvEvento::DefinirURL()
{
    // Set again on each call, because an earlier batch may have left one of the other event
    // layouts here.
    Layout = nfe::loEvento;
    if (eventos_.Evento.empty())
        throw EZEDiNFeException(QStringLiteral("Nenhum Evento adicionado ao Lote"));
    // The first event speaks for the whole batch: its key gives the model and the state, its type
    // the destination, and its environment is later written into each event sent.
    const nfe::TInfEvento& primeiro = eventos_.Evento[0].InfEvento;
    cnpj_ = QString::fromStdString(primeiro.CNPJ);
    tpAmb = primeiro.tpAmb;
    ie_ = QString::fromStdString(primeiro.detEvento.IE);
    const QString chave = QString::fromStdString(primeiro.chNFe);
    const nfe::TpcnModeloDF modelo = ModeloDFDaChave(chave);
    QString uf = NFe_.ChaveUFServico(CUFtoUF(ExtrairUFChaveAcesso(SomenteNumeros(chave))));
    switch (primeiro.tpEvento) {
    case evCCe:
    case evCancelamento:
    case evPedProrrog1:
    case evPedProrrog2:
    case evCanPedProrrog1:
    case evCanPedProrrog2:
    case evCancelamentoPorSubstituicao:
        break;
    // These two types go to SVRS whatever state the key names.
    case ev110192:
    case ev110193:
        uf = QStringLiteral("SVRS");
        break;
    case evConcFinanceira:
    case evCancConcFinanceira:
        // Only a component set to NF-e is redirected; for NFC-e the state taken from the key
        // stands.
        if (Cfg().Geral().ModeloDF() == nfe::moNFe)
            uf = QStringLiteral("SVRS");
        break;
    case evEPECNFe:
        // With state code 35 and NFC-e the state's address is kept and only the layout changes.
        // Any other EPEC falls through to the national environment.
        if (Cfg().WebServices().UFCodigo() == 35 && Cfg().Geral().ModeloDF() == nfe::moNFCe) {
            Layout = nfe::loEventoEPEC;
            break;
        }
        [[fallthrough]];
    default:
        // The recipient's manifestations, EPEC, delivery proofs and interested parties go to the
        // national environment.
        Layout = nfe::loEventoAN;
        uf = QStringLiteral("AN");
    }
    // Comes last because the switch above may still change both the state and the layout.
    LerEndereco(modelo, uf, tpAmb, nfe::VersaoDFToDbl(Cfg().Geral().VersaoDF));
}

void TNFeEnvEvento::DefinirServicoEAction()
{
    if (VersaoQuatro()) {
        ServicoPadrao(QStringLiteral("NFeRecepcaoEvento4"), QStringLiteral("nfeRecepcaoEvento"));
    } else {
        // Before version 4 the service name is the base address plus the operation, and the action
        // is the same text.
        Servico = GetUrlWsd() + QStringLiteral("RecepcaoEvento");
        SoapAction = Servico;
    }
}

void TNFeEnvEvento::DefinirDadosIntegrador()
{
    TNFeWebService::DefinirDadosIntegrador();
    // Only a batch that starts with a cancellation passes on note data, taken from the first
    // loaded note; the count is checked before that note is read.
    if (!eventos_.Evento.empty() && eventos_.Evento[0].InfEvento.tpEvento == evCancelamento &&
        NFe_.NotasFiscais.Count() > 0)
        ParametrosNotaIntegrador(NFe_.NotasFiscais[0].NFe);
    NFe_.Integrador->DefinirNomeMetodo(QStringLiteral("RecepcaoEvento"),
                                       Cfg().WebServices().Ambiente == taHomologacao);
}

void TNFeEnvEvento::DefinirDadosMsg()
{
    // A fresh writer with a copy of each event of the component's list.
    nfe::TEventoNFe escritor;
    escritor.idLote = idLote;
    // Each pass of the loop overwrites this, so the last event's type chooses the schema used for
    // the details. A type missing from the table leaves schErro, which ends in the exception at
    // the bottom.
    schema_ = nfe::schErro;
    for (const auto& origem : eventos_.Evento) {
        nfe::TInfEventoCollectionItem& item = escritor.Evento.New();
        nfe::TInfEvento& e = item.InfEvento;
        const nfe::TInfEvento& o = origem.InfEvento;
        // The environment chosen in DefinirURL is used, not the event's own, so the batch never
        // mixes environments.
        e.tpAmb = tpAmb;
        e.CNPJ = o.CNPJ;
        e.cOrgao = o.GetcOrgao();
        e.chNFe = o.chNFe;
        e.dhEvento = o.dhEvento;
        e.tpEvento = o.tpEvento;
        e.nSeqEvento = o.nSeqEvento;
        e.versaoEvento = o.versaoEvento;
        e.detEvento = o.detEvento;
        const nfe::TipoEventoNFe* tipo = nfe::TipoDoEventoNFe(o.tpEvento);
        schema_ = tipo ? tipo->schema : nfe::schErro;
    }
    escritor.Versao = VersaoDados.toStdString();
    nfe::TZEDiXmlWriterOptions& o = escritor.Opcoes();
    const TGeralConf& g = Cfg().Geral();
    o.FormatoAlerta = g.FormatoAlerta().toStdString();
    o.RetirarAcentos = g.RetirarAcentos;
    o.RetirarEspacos = g.RetirarEspacos;
    o.IdentarXML = g.IdentarXML;
    o.QuebraLinha = Cfg().WebServices().QuebradeLinha.toStdString();
    o.TimeZoneConf = Cfg().WebServices().TimeZoneConf;
    escritor.GerarXml();
    const QString texto = QString::fromStdString(escritor.Xml);
    // The text is split in three: what precedes the first evento, the evento elements, and the
    // closing batch tag. Only the middle part is signed, piece by piece, and the rest is put back
    // around it.
    const qsizetype primeiro = texto.indexOf(QStringLiteral("<evento "));
    const QString cabecalho = texto.left(primeiro);
    QString resto = texto.mid(primeiro);
    resto.chop(QStringLiteral("</envEvento>").size());
    // Each evento is signed on its own.
    QString assinados;
    for (qsizetype de = 0; de < resto.size();) {
        const qsizetype fim = resto.indexOf(QStringLiteral("</evento>"), de);
        if (fim < 0)
            break;
        // 9 is the length of "</evento>". With de at 0 and the end tag found at 500, the piece is
        // the first 509 characters and the next search starts at 509.
        const QString evento = resto.mid(de, fim + 9 - de);
        de = fim + 9;
        // The signed text comes back in DadosMsg, so it is emptied first: if it is still empty
        // afterwards, this event was not signed.
        DadosMsg.clear();
        AssinarXML(evento, QStringLiteral("evento"), QStringLiteral("infEvento"),
                   QStringLiteral("Falha ao assinar o Envio de Evento "));
        // A failure the log handler took leaves nothing signed: the batch goes no further, rather
        // than carry the event before it in this one's place.
        if (DadosMsg.isEmpty())
            return;
        // An XML declaration may stand only at the start of a document, so the pieces are joined
        // without theirs.
        assinados += SemDeclaracao(DadosMsg);
    }
    DadosMsg = cabecalho + assinados + QStringLiteral("</envEvento>");

    // Nothing leaves unless the batch and each event's detail pass their schemas.
    Mensagem.clear();
    QString msg;
    const QString arquivoLote = NFe_.ArquivoSchema(Layout, VersaoDados.toDouble());
    const bool valido = NFe_.SSL().Validar(DadosMsg, arquivoLote, msg);
    Mensagem = msg;
    // A batch that passes its own schema still goes no further when its event type has no detail
    // schema.
    if (valido && schema_ != nfe::schErro) {
        const QString arquivoDetalhe = NFe_.ArquivoSchemaEvento(schema_, VersaoDados.toDouble());
        qsizetype de = 0;
        for (;;) {
            const QString det = elementoDoEvento(texto, QStringLiteral("detEvento"), de);
            if (det.isEmpty())
                break;
            de = texto.indexOf(det, de) + det.size();
            // Keeps what lies between the tags; 12 is the length of "</detEvento>". For <detEvento
            // versao="1.00">X</detEvento>, 38 characters with the first bracket at 24, it takes 38
            // - 24 - 1 - 12 = 1 character from position 25: X.
            const QString conteudo = det.mid(det.indexOf(QLatin1Char('>')) + 1,
                                             det.size() - det.indexOf(QLatin1Char('>')) - 1 - 12);
            // The detail is checked as a document of its own, so its root has to declare the
            // namespace itself.
            const QString detalhe = QStringLiteral("<detEvento versao=\"") + VersaoDados +
                                    QStringLiteral("\" ") + AtributoNamespace(kNamespaceNFe) +
                                    QLatin1Char('>') + conteudo + QStringLiteral("</detEvento>");
            if (!NFe_.SSL().Validar(detalhe, arquivoDetalhe, msg))
                throw EZEDiNFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + msg);
        }
        // The Ids come from the writer's copies, which were filled in the same order as the list.
        // TratarResposta searches DadosMsg for them, so without this step it could not find the
        // signed events.
        for (qsizetype i = 0;
             i < qsizetype(eventos_.Evento.Count()) && i < qsizetype(escritor.Evento.Count()); ++i)
            eventos_.Evento[i].InfEvento.Id = escritor.Evento[i].InfEvento.Id;
        return;
    }
    // The validator's own message has priority; this text only fills in when it gave none.
    if (schema_ == nfe::schErro && Mensagem.isEmpty())
        Mensagem = QStringLiteral("Schema do Evento não foi definido");
    throw EZEDiNFeException(QStringLiteral("Falha na validação da Mensagem do Evento: ") + Mensagem);
}

bool TNFeEnvEvento::TratarResposta()
{
    eventos_.idLote = idLote;
    ExtrairResposta({"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"});
    retorno_->XmlRetorno = RespostaXml.toStdString();
    retorno_->LerXml();
    cStat = retorno_->cStat;
    xMotivo = QString::fromStdString(retorno_->xMotivo);
    Mensagem = xMotivo;
    tpAmb = retorno_->tpAmb;
    // With any other batch status the list's results stay as they were.
    if (cStat != 128)
        return false;
    const QString versaoEvento = NFe_.VersaoDoServico(nfe::loEvento);
    // Holds the addresses of results already given out. They stay valid because retEvento neither
    // grows nor shrinks during the loop.
    std::set<const nfe::TRetInfEvento*> tomados;
    for (auto& item : eventos_.Evento) {
        nfe::TInfEvento& e = item.InfEvento;
        nfe::TRetInfEvento* achado = nullptr;
        for (auto& r : retorno_->retEvento) {
            // Two events of one note in a batch (two corrections, say) share the key: each takes
            // the result of its own type and sequence, else the first of its key; never one an
            // earlier event took.
            if (tomados.count(&r) ||
                ChaveDoId(QString::fromStdString(r.chNFe)) != ChaveDoId(QString::fromStdString(e.chNFe)))
                continue;
            // Suppose two corrections of one note, sequences 1 and 2, are answered in the order 2,
            // 1. The first event notes result 2 as a fallback, then meets result 1, takes it and
            // stops; the second event then gets result 2.
            if (r.tpEvento == e.tpEvento && r.nSeqEvento == e.nSeqEvento) {
                achado = &r;
                break;
            }
            if (!achado)
                achado = &r;
        }
        // An event left without a result keeps its previous RetInfEvento.
        if (achado) {
            tomados.insert(achado);
            nfe::TRetInfEvento& r = *achado;
            nfe::TRetInfEvento& destino = item.RetInfEvento;
            destino.tpAmb = r.tpAmb;
            destino.nProt = r.nProt;
            destino.dhRegEvento = r.dhRegEvento;
            destino.cStat = r.cStat;
            destino.xMotivo = r.xMotivo;
            if (r.cStat == 135 || r.cStat == 136 || r.cStat == 155) {
                const QString id = QString::fromStdString(e.Id);
                // The signed text is cut out of DadosMsg rather than generated again, since a
                // signature only holds for the content it was made over.
                const QString infEnviado =
                    infEventoCom(DadosMsg, QStringLiteral("Id=\"") + id + QLatin1Char('"'));
                const qsizetype p = DadosMsg.indexOf(infEnviado);
                // The search starts at this event's infEvento, so an earlier event's signature is
                // not picked up.
                const QString assinatura = elementoDoEvento(DadosMsg, QStringLiteral("Signature"), p);
                // Must be read before r.XML is overwritten below: until then it holds the answer's
                // part of this event, afterwards the whole processed document.
                const QString infRetorno = QString::fromStdString(r.XML);
                const QString proc =
                    QStringLiteral("<procEventoNFe versao=\"") + versaoEvento + QStringLiteral("\" ") +
                    AtributoNamespace(kNamespaceNFe) + QStringLiteral("><evento versao=\"") + versaoEvento +
                    QStringLiteral("\">") + infEnviado + assinatura +
                    QStringLiteral("</evento><retEvento versao=\"") + versaoEvento + QStringLiteral("\">") +
                    infRetorno + QStringLiteral("</retEvento></procEventoNFe>");
                if (Cfg().Arquivos().SalvarEvento) {
                    // The folder follows the type of the batch's first event, but the CNPJ and IE
                    // of the event being saved.
                    const TpcnTpEvento tipoLote = eventos_.Evento[0].InfEvento.tpEvento;
                    const QString pasta = Cfg().Arquivos().PastaEvento(
                        tipoLote, QString::fromStdString(e.CNPJ), QString::fromStdString(e.detEvento.IE), {});
                    const QString nome = SomenteNumeros(id) + QStringLiteral("-procEventoNFe.xml");
                    NFe_.Gravar(nome, proc, pasta);
                    const QString completo =
                        pasta + (pasta.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + nome;
                    r.NomeArquivo = destino.NomeArquivo = completo.toStdString();
                }
                const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + proc;
                r.XML = destino.XML = xml.toStdString();
            }
        }
    }
    // True means the batch was processed, not that each event was registered; the cStat in each
    // RetInfEvento tells that.
    return true;
}

QString TNFeEnvEvento::GerarMsgLog()
{
    QString r = LinhasDoLog({{"Versão Layout: %1 ", QString::fromStdString(retorno_->versao)},
                             {"Ambiente: %1 ", mensagem::AmbienteTexto(retorno_->tpAmb)},
                             {"Versão Aplicativo: %1 ", QString::fromStdString(retorno_->verAplic)},
                             {"Status Código: %1 ", QString::number(retorno_->cStat)},
                             {"Status Descrição: %1 ", QString::fromStdString(retorno_->xMotivo)}});
    if (retorno_->retEvento.Count() > 0) {
        // Only the first result's registration time is logged, and it is left blank when the
        // answer has none.
        const nfe::DataHora& d = retorno_->retEvento[0].dhRegEvento;
        r += LinhasDoLog({{"Recebimento: %1 ",
                           d.vazia() ? QString() : QString::fromStdString(d.dataBr() + " " + d.hora_())}});
    }
    return r;
}
