/*
 * Builds the requests for a key query, a voiding, a register query and a generic send, and turns
 * each reply into fields, log lines and, for some, files. DefinirURL has to come before
 * DefinirDadosMsg in the first three, because their messages carry the VersaoDados it sets.
 * TratarResposta then reads the reply and returns whether its status is accepted. The key query
 * goes furthest: it updates the matching document in the shared TConhecimentos and builds one XML
 * from that document and its events. The generic send takes address, action and XML from the
 * caller and looks nothing up.
 */
#include "fiscal/cte/webservices/consultas_cte.h"

#include "fiscal/cte/component/zedi_cte.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"

#include <QRegularExpression>

// --- protocol query ---

TCTeConsulta::TCTeConsulta(TZEDiCTe& componente, TConhecimentos& conhecimentos)
    : TCTeWebService(componente), conhecimentos_(conhecimentos)
{}

// Text equal to the stored key returns at once, which also lets an empty value through while no
// key is set. Other text is reduced to upper-case letters and digits before validation, so a key
// typed with spaces or dots is stored bare. A refused key leaves the previous one in place.
void TCTeConsulta::SetCTeChave(const QString& chave)
{
    if (chave == chave_)
        return;
    // The key's digits and the letters of an alphanumeric CNPJ.
    const QString caracteres = SomenteLetrasENumeros(chave).toUpper();
    if (!ValidarChave(caracteres))
        throw EZEDiCTeException(QStringLiteral("Chave \"") + chave + QStringLiteral("\" inválida."));
    chave_ = caracteres;
}

// chave_ is left alone, so a key set before the run survives it. Only the results of the previous
// query go.
void TCTeConsulta::Clear()
{
    TCTeWebService::Clear();
    Identificar(4, "CTeConsultaProtocolo", "ped-sit", "sit");
    Protocolo.clear();
    XMLprocCTeDFe.clear();
    DhRecbto = {};
    protCTe = {};
    retCancCTe = {};
    procEventoCTe.Clear();
}

// Model and state come from the key, not from the configuration, so a key of another state is
// asked at that state's address. A model text that is not a number converts to 0 and gets the CTe
// prefix. In SVC contingency UFContingencia puts the virtual server in place of the state.
void TCTeConsulta::DefinirURL()
{
    RegraCabecalho();
    const QString modelo = ExtrairModeloChaveAcesso(chave_);
    cUF = ExtrairUFChaveAcesso(chave_);
    // The first loaded document decides the environment and the configured one serves when the
    // list is empty. DefinirDadosMsg sends this same tpAmb, so address and message agree.
    tpAmb = conhecimentos_.Count() > 0 ? conhecimentos_[0].CTe.ide.tpAmb : Cfg().WebServices().Ambiente;
    LerEndereco(PrefixoDoModelo(modelo.toInt()), UFContingencia(cUF), tpAmb, Layout,
                cte::VersaoCTeToDbl(Cfg().Geral().VersaoDF()));
}

void TCTeConsulta::DefinirServicoEAction()
{
    Servico =
        GetUrlWsd() + (VersaoQuatro() ? QStringLiteral("CTeConsultaV4") : QStringLiteral("CteConsulta"));
    SoapAction = Servico + QStringLiteral("/cteConsultaCT");
}

// The header names the state of the key, in step with the address chosen in DefinirURL, even when
// the component is configured for another state.
QString TCTeConsulta::GerarUFSoap()
{
    return QStringLiteral("<cUF>") + QString::number(ExtrairUFChaveAcesso(chave_)) + QStringLiteral("</cUF>");
}

void TCTeConsulta::DefinirDadosMsg()
{
    cte::TConsSitCTe c;
    c.tpAmb = tpAmb;
    c.chCTe = chave_;
    c.Versao = VersaoDados;
    DadosMsg = c.GerarXML();
}

// Protocolo, DhRecbto and Mensagem are settled in layers: the reply's own values, then a
// cancellation block, then cancellation events, and the authorisation protocol only when nothing
// cancelled the document. The fields are filled even when cStat is refused, but in that case the
// method returns before it touches a loaded document or a file.
bool TCTeConsulta::TratarResposta()
{
    ExtrairResposta({"cteConsultaCTResult"});
    cte::TRetConsSitCTe r(VersaoDados);
    r.XmlRetorno = RespostaXml;
    r.LerXml();
    versao = r.Versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = Mensagem = r.xMotivo;
    cUF = r.cUF;
    DhRecbto = r.dhRecbto;
    bool cancelado = false;
    // A status above 0 is what tells a real cancellation block from an absent one. A cancellation
    // event further down can still replace the values taken here.
    if (r.retCancCTe.cStat > 0) {
        retCancCTe = r.retCancCTe;
        cancelado = true;
        Protocolo = r.retCancCTe.nProt;
        DhRecbto = r.retCancCTe.dhRecbto;
    }
    protCTe = r.protCTe;
    // The reply of the 4.00 layouts has no moment of its own: the moment is the protocol's.
    if (chave_.isEmpty()) {
        // With no key set, the one in the protocol is adopted; the document search and the file
        // names below then use it.
        chave_ = QString::fromStdString(protCTe.chCTe);
        DhRecbto = cte::DataHoraDaResposta(protCTe.dhRecbto);
    }
    if (r.procEventoCTe.Count() > 0) {
        procEventoCTe.Clear();
        for (const auto& ev : r.procEventoCTe) {
            cte::TRetEventoCTe& copia = procEventoCTe.New();
            // The source text is copied and parsed again, so the service keeps complete events of
            // its own after the local r is gone.
            copia.Leitor = ev.Leitor;
            copia.XmlProcessado = ev.XmlProcessado;
            copia.LerXml();
            for (const auto& res : ev.retEvento)
                if (res.tpEvento == evCancelamento) {
                    // When the reply has several cancellation results, the last one read wins.
                    cancelado = true;
                    Protocolo = QString::fromStdString(res.nProt);
                    DhRecbto = res.dhRegEvento;
                    Mensagem = QString::fromStdString(res.xMotivo);
                }
        }
    }
    // Skipped after a cancellation, so that Protocolo keeps the cancellation's number instead of
    // going back to the authorisation's.
    if (!cancelado && !protCTe.nProt.empty()) {
        Protocolo = QString::fromStdString(protCTe.nProt);
        DhRecbto = cte::DataHoraDaResposta(protCTe.dhRecbto);
        Mensagem = QString::fromStdString(protCTe.xMotivo);
    }
    const bool ok = TZEDiCTe::StatusProcessado(cStat) || TZEDiCTe::StatusCancelado(cStat);
    if (!ok)
        return false;
    Conhecimento* doc = nullptr;
    for (const auto& d : conhecimentos_)
        if (d->NumID() == chave_) {
            doc = d.get();
            break;
        }
    // A key with no loaded document is still a successful query. Only its events can be saved;
    // there is no document to rebuild, so XMLprocCTeDFe is not built.
    if (!doc) {
        if (ExtrairEventos && Cfg().Arquivos().SalvarEvento && r.procEventoCTe.Count() > 0)
            salvarEventos(r);
        return true;
    }
    // The document is rebuilt when the reply brings protocol XML whose own status is not a
    // cancellation. State 51 with cStat 101 is rebuilt by the second test; state 35 with cStat 101
    // depends on the first alone. Otherwise just the protocol's status number is copied and the
    // document keeps its XML.
    const bool atualizar = (!r.XMLprotCTe.isEmpty() && !TZEDiCTe::StatusCancelado(protCTe.cStat)) ||
                           (r.cUF == 51 && r.cStat == 101);
    if (atualizar) {
        // Has to run before XMLOriginal is read below, because it replaces that text with the
        // processed document. A digest mismatch raises here, before the combined XML is built or
        // saved.
        AnexarProtocolo(*doc, protCTe, r.XMLprotCTe, r.tpAmb, r.verAplic, true);
        if (r.procEventoCTe.Count() > 0) {
            // The events are joined inside one larger document, and XML allows a declaration only
            // at the very start, so each event loses its own.
            QString eventos;
            for (const auto& ev : r.procEventoCTe)
                eventos += RetirarDeclaracaoXml(ev.XmlProcessado);
            // procCTe holds what the processed document holds: the CT-e and its protocol.
            QString proc = mensagem::ConteudoDoElemento(doc->XMLOriginal(), QStringLiteral("cteProc"));
            // Without cteProc content the whole text is used, again without its declaration.
            if (proc.isEmpty())
                proc = RetirarDeclaracaoXml(doc->XMLOriginal());
            XMLprocCTeDFe = QStringLiteral("<CTeDFe><procCTe versao=\"") + versao + QStringLiteral("\">") +
                            proc + QStringLiteral("</procCTe><procEventoCTe versao=\"") + versao +
                            QStringLiteral("\">") + eventos + QStringLiteral("</procEventoCTe></CTeDFe>");
            const auto& a = Cfg().Arquivos();
            if (a.Salvar && (!a.SalvarApenasCTeProcessados || doc->Processado())) {
                const dfe::DataHora& d = doc->CTe.ide.dhEmi;
                // The date that picks the folder is the emission day at midnight or the present
                // moment, as EmissaoPathCTe says.
                const QDateTime data = a.EmissaoPathCTe ? QDateTime(QDate(d.ano, d.mes, d.dia), QTime(0, 0))
                                                        : QDateTime::currentDateTime();
                const QString pasta =
                    Cfg().Arquivos().GetPathCTe(data, QString::fromStdString(doc->CTe.Emit.CNPJCPF),
                                                QString::fromStdString(doc->CTe.Emit.IE));
                CTe_.Gravar(chave_ + QStringLiteral("-CTeDFe.xml"), XMLprocCTeDFe, pasta);
            }
        }
    } else {
        doc->CTe.protCTe.cStat = protCTe.cStat;
    }
    if (ExtrairEventos && r.procEventoCTe.Count() > 0)
        salvarEventos(r);
    return true;
}

// Writes one file per event, wrapped with the versao of the reply, so TratarResposta must have
// read that first. SalvarEvento is tested here as well because one of the two calls does not test
// it.
void TCTeConsulta::salvarEventos(const cte::TRetConsSitCTe& r)
{
    if (!Cfg().Arquivos().SalvarEvento)
        return;
    for (const auto& ev : r.procEventoCTe) {
        const QString texto = RetirarDeclaracaoXml(ev.XmlProcessado);
        // An event with no text of its own would give an empty wrapper, so it is skipped and the
        // rest go on.
        if (texto.isEmpty())
            continue;
        const QString proc = QStringLiteral("<procEventoCTe versao=\"") + versao +
                             QStringLiteral("\" xmlns=\"http://www.portalfiscal.inf.br/cte\">") + texto +
                             QStringLiteral("</procEventoCTe>");
        // The file is named after the event's own Id (the moment when it has none), inside the
        // events folder.
        const QString id = NomeDoEvento(QString::fromStdString(ev.InfEvento.Id));
        const QString prefixo = id.isEmpty() ? NomeArquivoDosDigitos({}) : id;
        const dfe::DataHora& d = ev.InfEvento.dhEvento;
        // An event without a date passes an invalid QDateTime, which leaves the choice of folder
        // to GetPathEvento.
        const QDateTime data = d.temData() ? QDateTime(QDate(d.ano, d.mes, d.dia), QTime(0, 0)) : QDateTime();
        const QString pasta = Cfg().Arquivos().GetPathEvento(
            ev.InfEvento.tpEvento, QString::fromStdString(ev.InfEvento.CNPJ), {}, data);
        CTe_.Gravar(prefixo + QStringLiteral("-procEventoCTe.xml"), proc, pasta);
    }
}

QString TCTeConsulta::GerarPrefixoArquivo()
{
    return chave_.trimmed();
}

QString TCTeConsulta::GerarMsgLog()
{
    return LinhasDoLog({{"Versão Layout: %1 ", versao},
                        {"Identificador: %1 ", chave_},
                        {"Ambiente: %1 ", mensagem::AmbienteTexto(tpAmb)},
                        {"Versão Aplicativo: %1 ", verAplic},
                        {"Status Código: %1 ", QString::number(cStat)},
                        {"Status Descrição: %1 ", xMotivo},
                        {"UF: %1 ", CUFtoUF(cUF)},
                        {"Chave Acesso: %1 ", chave_},
                        {"Recebimento: %1 ", mensagem::DataHoraLog(DhRecbto)},
                        {"Protocolo: %1 ", Protocolo},
                        {"Digest Value: %1 ", QString::fromStdString(protCTe.digVal)}});
}

// --- voiding ---

TCTeInutilizacao::TCTeInutilizacao(TZEDiCTe& componente) : TCTeWebService(componente) {}

// Only results are reset. Modelo, Serie, Ano, the number range, CNPJ and Justificativa are the
// caller's input and stay for the run.
void TCTeInutilizacao::Clear()
{
    TCTeWebService::Clear();
    Identificar(6, "CTeInutilizacao", "ped-inu", "inu");
    Protocolo.clear();
    NomeArquivo.clear();
    XML_ProcInutCTe.clear();
    dhRecbto = {};
}

void TCTeInutilizacao::DefinirURL()
{
    RegraCabecalho();
    // Checked before the lookup because PrefixoDoModelo answers CTe for a model it does not know:
    // 55 would otherwise be looked up as if it were 57.
    if (Modelo != 57 && Modelo != 64 && Modelo != 67)
        throw EZEDiCTeException(QStringLiteral("Modelo Inválido: ") + QString::number(Modelo));
    LerEndereco(PrefixoDoModelo(Modelo), Cfg().WebServices().UF(), Cfg().WebServices().Ambiente, Layout,
                cte::VersaoCTeToDbl(Cfg().Geral().VersaoDF()));
}

void TCTeInutilizacao::DefinirServicoEAction()
{
    Servico = GetUrlWsd() + QStringLiteral("CteInutilizacao");
    SoapAction = Servico + QStringLiteral("/cteInutilizacaoCT");
}

void TCTeInutilizacao::DefinirDadosMsg()
{
    // Stops before anything is built or signed, so no request exists for a layout without this
    // service.
    if (VersaoQuatro())
        throw EZEDiCTeException(
            QStringLiteral("A partir da versão 4.00 o serviço de Inutilizadação foi descontinuado."));
    cte::TinutCTe i;
    i.tpAmb = Cfg().WebServices().Ambiente;
    i.cUF = Cfg().WebServices().UFCodigo();
    i.ano = Ano;
    i.CNPJ = CNPJ;
    i.modelo = Modelo;
    i.serie = Serie;
    i.nCTIni = NumeroInicial;
    i.nCTFin = NumeroFinal;
    i.xJust = Justificativa;
    i.Versao = VersaoDados;
    i.FormatoAlerta = Cfg().Geral().FormatoAlerta();
    // The XML must exist before it is signed, and the ID is taken from the same object afterwards.
    // That ID later names the file through GerarPrefixoArquivo.
    i.GerarXML();
    AssinarXML(i.ArquivoFormatoXML, QStringLiteral("inutCTe"), QStringLiteral("infInut"),
               QStringLiteral("Falha ao assinar Inutilização de numeração."));
    ID = i.ID;
}

bool TCTeInutilizacao::TratarResposta()
{
    ExtrairResposta({"cteInutilizacaoCTResult"});
    cte::TRetInutCTe r;
    r.Leitor = RespostaXml;
    r.LerXml();
    LerCabecalho(r);
    dhRecbto = r.dhRecbto;
    Protocolo = r.nProt;
    // Both statuses build and file the voiding document, but the method returns true for 102
    // alone; a caller that gets false with 682 still finds XML_ProcInutCTe and NomeArquivo filled.
    if (cStat == 102 || cStat == 682) {
        // Request and reply go under one root. The request's declaration is dropped because the
        // new document starts with its own, and DadosMsg must still hold the request that was
        // sent.
        XML_ProcInutCTe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutCTe versao=\"") +
                          VersaoDados + QStringLiteral("\" xmlns=\"http://www.portalfiscal.inf.br/cte\">") +
                          RetirarDeclaracaoXml(DadosMsg) + RespostaXml + QStringLiteral("</ProcInutCTe>");
        const auto& a = Cfg().Arquivos();
        QString pasta = Cfg().Arquivos().GetPathInu(a.SepararPorCNPJ ? CNPJ : QString(), {},
                                                    QDateTime::currentDateTime());
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        // The name is set even with Salvar off, so a filled NomeArquivo does not prove that a file
        // was written.
        NomeArquivo = pasta + GerarPrefixoArquivo() + QStringLiteral("-procInutCTe.xml");
        if (a.Salvar)
            CTe_.Gravar(NomeArquivo, XML_ProcInutCTe);
    }
    return cStat == 102;
}

// Needs the ID that DefinirDadosMsg stores. The letters in front are dropped, so the file name
// starts at the first digit.
QString TCTeInutilizacao::GerarPrefixoArquivo()
{
    return SomenteNumeros(ID).trimmed();
}

QString TCTeInutilizacao::GerarMsgLog()
{
    return LinhasDoLog({{"Versão Layout: %1 ", versao},
                        {"Ambiente: %1 ", mensagem::AmbienteTexto(tpAmb)},
                        {"Versão Aplicativo: %1 ", verAplic},
                        {"Status Código: %1 ", QString::number(cStat)},
                        {"Status Descrição: %1 ", xMotivo},
                        {"UF: %1 ", CUFtoUF(cUF)},
                        {"Recebimento: %1 ", mensagem::DataHoraLog(dhRecbto)}});
}

// --- taxpayer register ---

TCTeConsultaCadastro::TCTeConsultaCadastro(TZEDiCTe& componente) : TCTeWebService(componente) {}

// True for "MT" or "mt" in any version but 2.00; with version 2.00 Mato Grosso is treated like the
// other states.
bool TCTeConsultaCadastro::matoGrosso() const
{
    return Cfg().Geral().VersaoDF() != cte::ve200 &&
           UF.compare(QStringLiteral("MT"), Qt::CaseInsensitive) == 0;
}

// Makes a new reply object, so a reference got earlier from RetConsCad() is dead after this call.
// The searched UF, IE, CNPJ and CPF are kept.
void TCTeConsultaCadastro::Clear()
{
    TCTeWebService::Clear();
    Identificar(8, "CTeConsultaCadastro", "ped-cad", "cad");
    dhCons = {};
    retorno_ = std::make_unique<TRetConsCad>();
}

void TCTeConsultaCadastro::InicializarServico()
{
    TCTeWebService::InicializarServico();
    // Kept so that FinalizarServico can put it back; otherwise the name used for Mato Grosso would
    // stay on the object for a later query to another state.
    corpoSalvo_ = ElementoCorpo;
    if (matoGrosso())
        ElementoCorpo = QStringLiteral("consultaCadastro");
}

void TCTeConsultaCadastro::FinalizarServico()
{
    ElementoCorpo = corpoSalvo_;
    TCTeWebService::FinalizarServico();
}

void TCTeConsultaCadastro::DefinirURL()
{
    RegraCabecalho();
    // The configured state fills an empty UF and stays in the field, so later runs of the same
    // object use it until the caller sets another.
    if (UF.isEmpty())
        UF = Cfg().WebServices().UF();
    double versao = cte::VersaoCTeToDbl(Cfg().Geral().VersaoDF());
    // DefinirServicoEAction fills just what is still empty after the lookup, so values left from
    // an earlier query would pass for ones found now.
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    CTe_.TZEDiDFe::LerServicoDeParams(CTe_.NomeModelo(), UF, Cfg().WebServices().Ambiente, Layout, versao,
                                      URL, Servico, SoapAction);
    VersaoDados = QString::number(versao, 'f', 2);
}

void TCTeConsultaCadastro::DefinirServicoEAction()
{
    const QString wsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");
    // Version 2.00 uses one text for both and ignores what the lookup found. In the others a found
    // value is kept: with both empty, Servico ends in CadConsultaCadastro4 and SoapAction adds
    // /consultaCadastro to it.
    if (Cfg().Geral().VersaoDF() == cte::ve200) {
        Servico = SoapAction = wsdl + QStringLiteral("CadConsultaCadastro2");
        return;
    }
    if (Servico.isEmpty())
        Servico = wsdl + QStringLiteral("CadConsultaCadastro4");
    if (SoapAction.isEmpty())
        SoapAction = Servico + QStringLiteral("/consultaCadastro");
}

void TCTeConsultaCadastro::DefinirDadosMsg()
{
    TConsCad c;
    c.UF = UF;
    c.IE = IE;
    c.CNPJ = CNPJ;
    c.CPF = CPF;
    c.versao = VersaoDados;
    DadosMsg = c.GerarXML();
    if (matoGrosso())
        DadosMsg = QStringLiteral("<nfeDadosMsg>") + DadosMsg + QStringLiteral("</nfeDadosMsg>");
}

// Writes the whole envelope here, without a SOAP header. Servico becomes the namespace of the body
// element, so DefinirServicoEAction must have run, and the message loses its declaration because
// the envelope has one.
void TCTeConsultaCadastro::DefinirEnvelopeSoap()
{
    EnvelopeSoap = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope ") +
                   AtributosEnvelope + QStringLiteral("><soap12:Body><nfeDadosMsg xmlns=\"") + Servico +
                   QStringLiteral("\">") + RetirarDeclaracaoXml(DadosMsg) +
                   QStringLiteral("</nfeDadosMsg></soap12:Body></soap12:Envelope>");
}

QString TCTeConsultaCadastro::GerarUFSoap()
{
    return QStringLiteral("<cUF>") + QString::number(UFtoCUF(UF)) + QStringLiteral("</cUF>");
}

// Statuses 111 and 112 count as success. With another status the fields and RetConsCad() are still
// filled, so the caller can read the reason.
bool TCTeConsultaCadastro::TratarResposta()
{
    ExtrairResposta({"consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
    retorno_->XmlRetorno = RespostaXml;
    retorno_->LerXml();
    const TRetConsCad& r = *retorno_;
    versao = r.versao;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = Mensagem = r.xMotivo;
    cUF = r.cUF;
    dhCons = r.dhCons;
    return cStat == 111 || cStat == 112;
}

QString TCTeConsultaCadastro::GerarMsgLog()
{
    return LinhasDoLog({{"Versão Layout: %1 ", versao},
                        {"Versão Aplicativo: %1 ", verAplic},
                        {"Status Código: %1 ", QString::number(cStat)},
                        {"Status Descrição: %1 ", xMotivo},
                        {"UF: %1 ", CUFtoUF(cUF)},
                        {"Consulta: %1 ", mensagem::DataHoraLog(dhCons)}});
}

// --- generic send ---

TCTeEnvioWebService::TCTeEnvioWebService(TZEDiCTe& componente) : TCTeWebService(componente) {}

// SoapAction is an input here, set by the caller before the run. It is put aside before the base
// Clear runs, and DefinirServicoEAction brings it back from acao_.
void TCTeEnvioWebService::Clear()
{
    acao_ = SoapAction;
    TCTeWebService::Clear();
    Status = 13;
    Versao.clear();
    SufixoArquivoEnvio.clear();
    SufixoArquivoResposta.clear();
    ElementoCabecalho = QStringLiteral("cteCabecMsg");
}

void TCTeEnvioWebService::DefinirURL()
{
    URL = UrlEnvio;
}

void TCTeEnvioWebService::DefinirServicoEAction()
{
    Servico = SoapAction = acao_;
}

void TCTeEnvioWebService::DefinirDadosMsg()
{
    // Takes the first versao attribute in the text, so versao="3.00" on the root gives 3.00. The
    // XML declaration does not match, since it spells the word version. Without a match Versao is
    // empty.
    const QRegularExpression re(QStringLiteral("versao=\"([^\"]*)\""));
    const auto m = re.match(XmlEnvio);
    Versao = m.hasMatch() ? m.captured(1) : QString();
    DadosMsg = XmlEnvio;
}

// Uses the version found in the caller's XML, so DefinirDadosMsg must run first. The base method
// would look one up by Layout, which this service does not set.
QString TCTeEnvioWebService::GerarVersaoDadosSoap()
{
    return QStringLiteral("<versaoDados>") + Versao + QStringLiteral("</versaoDados>");
}

// No status is read: once the Body is extracted the result is true, even if the service refused
// the request. The caller has to read the reply itself.
bool TCTeEnvioWebService::TratarResposta()
{
    ExtrairResposta({"Body"});
    return true;
}

QString TCTeEnvioWebService::GerarMsgFalha(const std::exception&)
{
    return QStringLiteral("WebService: ") + Servico +
           QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}
