#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/rps_do_tx2.h"

#include <QFile>
#include <QRegularExpression>

#include <utility>

// Salvador: an ABRASF 1.0 member on the city's own schema (`SALVADOR_BA`), with a second document
// flow: the complementary data of the RPS ("EnvioDadosComplementares": each "InfRPSComplementar"
// signed, then the whole "DadosComplementares"), sent beside the signed lote in one request and
// queried apart from the invoices. Three composite queries run an ordinary query and its
// complementary twin and merge the two replies; an ordinary reply without its invoices (a
// provider's error) is answered as it came, not as an empty text the caller would read as "no
// reply". The lote goes unwrapped from the signer and into the provider's operation in the send;
// the situation of an NFS-e has a query of its own; the cancellation is an administrative
// process at the city (refused); no synchronous send. Line break CR LF.

namespace {

// The TX2 conversions: the ABRASF clean-up, then the accents removed when asked ("S").
QString tx2Salvador(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    const QString ajustado = AjustarXmlDoTx2Abrasf(c, xml, false);
    const QString remover = dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(
        QStringLiteral("RemoverCaracteresEspeciais"));
    return TznXMLItem::TratarAcentos(
        ajustado, remover.trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0);
}

// The complement's TX2 is the lote's: its RPS records open and close with commands of their own in
// the mapping (the lote's "INCLUIRRPS" names the lote's RPS there).
QString tx2ComplementarSalvador(TznCustomNFSe&, TznItemDescrito&, const QString& tx2)
{
    static const QRegularExpression comando(QStringLiteral("^([ \\t]*)(INCLUIRRPS|SALVARRPS)([ \\t\\r]*)$"),
                                            QRegularExpression::MultilineOption |
                                                QRegularExpression::CaseInsensitiveOption);
    return TextoDoTx2(tx2).replace(comando, QStringLiteral("\\1\\2COMPLEMENTAR\\3"));
}

// Signs the complementary document: every complementary RPS on its identifier (the signature
// after it), then the whole "DadosComplementares" ("D1").
class TznAssinarComplementarSalvador : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznAssinarXMLComplementar"); }
    void Execute(TznCustomNFSe& c) override
    {
        try {
            const QString numeroLote = Parametros().GetParamValue(QStringLiteral("NumeroLote"));
            const QString xml =
                TznCustomNFSe::RemoverQuebrasDeLinha(Parametros().GetParamValue(QStringLiteral("XML")));
            const QString idTag = c.ConfiguracoesWebService.IdTag.isEmpty() ? QStringLiteral("Id")
                                                                            : c.ConfiguracoesWebService.IdTag;
            const QString texto = TznCustomNFSe::RemoverQuebrasDeLinha(c.FormatarTemplate(
                QStringLiteral("EnviarLoteRpsEnvioComplementar.xml"),
                {EscaparTextoXml(idTag), EscaparTextoXml(numeroLote), RemoverDeclaracaoXml(xml)}));
            TznSignerX assinador;
            TznAssinarXML().ConfigurarAssinador(assinador, c);
            assinador.IdTag = idTag;
            assinador.TipoAssinatura = 0;
            assinador.ModoAssinatura = 0;
            assinador.SetTagAssinatura(6);
            TznXPath doc(assinador.TratarTexto(texto));
            int indice = 0;
            for (xmlNode* rps : doc.Selecionar(QStringLiteral("//*[local-name()=\"InfRPSComplementar\"]"))) {
                QString id = AtributoDoNo(rps, idTag);
                // The automatic identifiers: the RPS's position among the complementary RPS.
                if (id.isEmpty() && c.ConfiguracoesWebService.IdRpsAutomatico) {
                    id = QStringLiteral("RC%1").arg(++indice);
                    DefinirAtributoNo(rps, idTag, id);
                }
                assinador.AssinarElemento(c, doc, rps, id);
            }
            assinador.SetTagAssinatura(7);
            const auto dados = doc.Selecionar(QStringLiteral("//*[local-name()=\"DadosComplementares\"]"));
            if (dados.empty())
                Lancar<EznNFSeSignatureException>(
                    QStringLiteral("Elemento \"DadosComplementares\" não encontrado para assinatura"));
            assinador.AssinarElemento(c, doc, dados.front(), QStringLiteral("D1"));
            SetResponse(doc.GetXML());
        } catch (const EznNFSeException& e) {
            Lancar<EznNFSeException>(e.Mensagem());
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }
};

// A composite query: the ordinary query, then its complementary twin, merged into one document.
struct TznConsultaComposta
{
    QString apelido, consulta, complementar, noConsulta, noComplementar;
    // This item's parameters, each with the name the target queries give it.
    std::vector<std::pair<QString, QString>> parametros;
};

class TznConsultaCompostaSalvador : public TznCollectionItem
{
public:
    explicit TznConsultaCompostaSalvador(TznConsultaComposta d) : d_(std::move(d)) {}
    void RegisterParams() override
    {
        for (const auto& [nome, destino] : d_.parametros)
            Parametros().RegisterParam(nome);
    }
    QString NomeClasse() const override
    {
        return QStringLiteral("TznTemplateConsultarComDadosComplementares");
    }
    void Execute(TznCustomNFSe& c) override
    {
        const QString ordinaria = executar(c, d_.consulta);
        const QString complementar = executar(c, d_.complementar);
        TznXPath respostaOrdinaria(ordinaria);
        const auto principal =
            respostaOrdinaria.Selecionar(QStringLiteral("//*[local-name()=\"%1\"]").arg(d_.noConsulta));
        // The ordinary reply without its invoices is the provider's answer (an error, a lote still
        // in process): it is what the caller gets, never an empty text.
        if (principal.empty()) {
            SetResponse(RemoverDeclaracaoXml(ordinaria));
            return;
        }
        QString corpo = XmlDoElemento(principal.front());
        if (XmlBemFormado(complementar)) {
            TznXPath respostaComplementar(complementar);
            const auto extra = respostaComplementar.Selecionar(
                QStringLiteral("//*[local-name()=\"%1\"]").arg(d_.noComplementar));
            if (!extra.empty())
                corpo += XmlDoElemento(extra.front());
        }
        SetResponse(QStringLiteral("<%1 xmlns=\"%2\">%3</%1>")
                        .arg(d_.apelido, EscaparTextoXml(UriNamespace(principal.front())), corpo));
    }

private:
    QString executar(TznCustomNFSe& c, const QString& apelido)
    {
        TznCollectionItem& alvo = c.ObterItem(apelido);
        for (const auto& [nome, destino] : d_.parametros)
            alvo.Parametros().SetParamValue(destino, Parametros().GetParamValue(nome));
        return TznCustomNFSe::ExtrairRetornoEscapado(ExtrairCorpoSoap(c.ExecutarComando(apelido)));
    }

    TznConsultaComposta d_;
};

TznDescricaoOperacao composta(TznConsultaComposta d)
{
    auto o = OperacaoAbrasf(d.apelido, TznTipoItem::Proprio);
    o.fabrica = [d] { return std::make_unique<TznConsultaCompostaSalvador>(d); };
    return o;
}

// A complementary query: the ordinary one's request and parameters on the provider's service of
// the complement.
TznDescricaoOperacao complementar(const QString& base, const QString& apelido, const QString& modelo,
                                  const QString& servico, const QString& prefixo, const QString& acao)
{
    TznDescricaoOperacao o = OperacaoDoLayout(QStringLiteral("ABRASF"), base);
    o.apelido = apelido;
    o.template_ = modelo;
    o.tipoServico = 6;
    o.nomeServico = servico;
    o.prefixoLog = prefixo;
    o.acaoSoap = acao;
    return o;
}

// The value of `campo` directly inside the first `grupo` below `no`; empty without one.
QString valorSalvador(xmlNode* no, const QString& grupo, const QString& campo)
{
    QString v;
    ObterValorXPath(XmlDoElemento(no),
                    QStringLiteral("//*[local-name()=\"%1\"]/*[local-name()=\"%2\"]").arg(grupo, campo), v);
    return v.trimmed();
}

QString semNamespacesSalvador(const QString& xml)
{
    try {
        return RemoverDeclaracaoXml(RemoverNamespacesXml(xml));
    } catch (const std::exception&) {
        return xml;
    }
}

// The complementary RPS of an RPS (number, series, type) in the send log its pointer file names:
// the log's "pxmlDadosComplementares" holds the signed complementary document.
QString rpsComplementarSalvador(const QString& log, const QString& numero, const QString& serie,
                                const QString& tipo)
{
    QString dados;
    for (const QString& candidato : {log, ExtrairConteudoEscapado(log)}) {
        if (!XmlBemFormado(candidato))
            continue;
        TznXPath doc(candidato);
        const auto nos = doc.Selecionar(QStringLiteral("//*[local-name()=\"pxmlDadosComplementares\"]"));
        if (nos.empty())
            continue;
        // The document as an element of the request, or escaped as its text.
        xmlNode* filho = nullptr;
        for (xmlNode* f = nos.front()->children; f && !filho; f = f->next)
            if (f->type == XML_ELEMENT_NODE)
                filho = f;
        dados = filho ? XmlDoElemento(filho) : ValorDoNo(nos.front());
        break;
    }
    if (dados.isEmpty())
        Lancar<EznNFSeImpressaoException>(
            QStringLiteral("Não foi possível encontrar os Dados Complementares no arquivo de log"));
    if (XmlBemFormado(dados)) {
        // Compared value by value: a quote in a value cannot change what is searched.
        TznXPath doc(dados);
        for (xmlNode* rps : doc.Selecionar(QStringLiteral("//*[local-name()=\"RPSComplementar\"]")))
            if (valorSalvador(rps, QStringLiteral("IdentificacaoRps"), QStringLiteral("Numero")) == numero &&
                valorSalvador(rps, QStringLiteral("IdentificacaoRps"), QStringLiteral("Serie")) == serie &&
                valorSalvador(rps, QStringLiteral("IdentificacaoRps"), QStringLiteral("Tipo")) == tipo)
                return semNamespacesSalvador(XmlDoElemento(rps));
    }
    Lancar<EznNFSeImpressaoException>(
        QStringLiteral("Não foi possível encontrar o RPS Complementar no arquivo de log"));
}

// The print register: the ABRASF one, and when the reply holds complementary invoices each record
// also gets its RPS's complement (through the pointer file of the RPS) and the complement of its
// invoice, when the reply has one of that number.
class TznRegistroSalvador : public TznCollectionItem
{
public:
    TznRegistroSalvador() : base_(CriarItemRegistroImpressao()) { base_->Inicializar(); }
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("RpsLogEnvio"));
    }
    QString NomeClasse() const override { return QStringLiteral("TznGerarRegisterXmlNFSe"); }
    void Execute(TznCustomNFSe& c) override
    {
        for (const QString& nome : {QStringLiteral("XML"), QStringLiteral("RpsLogEnvio")})
            base_->Parametros().SetParamValue(nome, Parametros().GetParamValue(nome));
        base_->Execute(c);
        QString registro = base_->Response();
        if (c.ConfiguracoesImpressao.ModoImpressao != 3) {
            SetResponse(registro);
            return;
        }
        const QString xml = Parametros().GetParamValue(QStringLiteral("XML"));
        TznXPath resposta;
        bool comComplemento = false;
        for (const QString& candidato :
             {ExtrairCorpoSoap(xml), ExtrairConteudoEscapado(ExtrairCorpoSoap(xml))}) {
            if (!XmlBemFormado(candidato))
                continue;
            resposta.LoadXML(candidato);
            if (!resposta.Selecionar(QStringLiteral("//*[local-name()=\"CompNfse\"]")).empty()) {
                comComplemento =
                    !resposta.Selecionar(QStringLiteral("//*[local-name()=\"NfseComplementar\"]")).empty();
                break;
            }
        }
        if (!comComplemento) {
            SetResponse(registro);
            return;
        }
        const auto notas = resposta.Selecionar(QStringLiteral("//*[local-name()=\"CompNfse\"]"));
        const auto complementos = resposta.Selecionar(
            QStringLiteral("//*[local-name()=\"NfseComplementar\"]/*[local-name()=\"InfNfseComplementar\"]"));
        // Each record closes with the complements of its invoice, in the invoices' order.
        const QString fim = QStringLiteral("</Registro>");
        qsizetype pos = 0;
        for (std::size_t i = 0; i < notas.size(); ++i) {
            pos = registro.indexOf(fim, pos);
            if (pos < 0)
                break;
            const QString extra =
                rpsComplementar(notas[i]) + nfseComplementar(notas[i], int(i) + 1, complementos);
            registro.insert(pos, extra);
            pos += extra.size() + fim.size();
        }
        SetResponse(registro);
    }

private:
    QString rpsComplementar(xmlNode* nota) const
    {
        const QString cnpj =
            valorSalvador(nota, QStringLiteral("IdentificacaoPrestador"), QStringLiteral("Cnpj"));
        const QString numero =
            valorSalvador(nota, QStringLiteral("IdentificacaoRps"), QStringLiteral("Numero"));
        const QString serie =
            valorSalvador(nota, QStringLiteral("IdentificacaoRps"), QStringLiteral("Serie"));
        const QString tipo = valorSalvador(nota, QStringLiteral("IdentificacaoRps"), QStringLiteral("Tipo"));
        // The pointer file the lote's send left names the request that carried the complement.
        QString log;
        QFile ponteiro(IncluirBarraFinal(TznCustomNFSe::DiretorioXmlImpressao()) +
                       NomeArquivoSeguroNFSe(
                           QStringList{cnpj.rightJustified(14, QLatin1Char('0')), numero, serie, tipo}.join(
                               QLatin1Char('_'))) +
                       QStringLiteral(".txt"));
        if (ponteiro.open(QIODevice::ReadOnly)) {
            QFile requisicao(QString::fromUtf8(ponteiro.readAll()).trimmed());
            if (requisicao.open(QIODevice::ReadOnly))
                log = QString::fromUtf8(requisicao.readAll());
        }
        return QStringLiteral("<RpsComplementar>") + rpsComplementarSalvador(log, numero, serie, tipo) +
               QStringLiteral("</RpsComplementar>");
    }

    static QString nfseComplementar(xmlNode* nota, int indice, const std::vector<xmlNode*>& complementos)
    {
        const QString numero = valorSalvador(nota, QStringLiteral("InfNfse"), QStringLiteral("Numero"));
        if (numero.isEmpty())
            Lancar<EznNFSeImpressaoException>(
                QStringLiteral("Não foi possível encontrar a NFSe nº %1 na consulta").arg(indice));
        for (xmlNode* inf : complementos)
            for (xmlNode* f = inf->children; f; f = f->next)
                if (f->type == XML_ELEMENT_NODE && NomeLocal(f) == QLatin1String("Numero") &&
                    ValorDoNo(f).trimmed() == numero)
                    return QStringLiteral("<NfseComplementar>") + semNamespacesSalvador(XmlDoElemento(inf)) +
                           QStringLiteral("</NfseComplementar>");
        return {};
    }

    std::unique_ptr<TznCollectionItem> base_;
};

// The lote and its complement from one TX2, each signed, sent together: the complement made and
// signed first, then the lote; nothing leaves when either fails. The items it runs keep the
// parameters their callers gave them.
class TznEnviarComplementarTx2Salvador : public TznCollectionItem
{
public:
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("ArquivoTX2"));
        Parametros().RegisterParam(QStringLiteral("NumeroLote"));
    }
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteRpsComplementarTX2"); }
    void Execute(TznCustomNFSe& c) override
    {
        const QString tx2 = Parametros().GetParamValue(QStringLiteral("ArquivoTX2"));
        const QString numeroLote = Parametros().GetParamValue(QStringLiteral("NumeroLote"));
        const QString complemento = executar(
            c, QStringLiteral("GerarDadosComplementaresPorTX2"),
            {{QStringLiteral("ArquivoTX2"), tx2}, {QStringLiteral("RemoverCaracteresEspeciais"), QString()}});
        const QString complementoAssinado =
            executar(c, QStringLiteral("AssinarXMLComplementar"),
                     {{QStringLiteral("XML"), complemento}, {QStringLiteral("NumeroLote"), numeroLote}});
        const QString lote = executar(
            c, QStringLiteral("GerarXMLPorTX2"),
            {{QStringLiteral("ArquivoTX2"), tx2}, {QStringLiteral("RemoverCaracteresEspeciais"), QString()}});
        QString loteAssinado;
        if (auto* nfse = dynamic_cast<TznNFSeAbrasf*>(&c))
            loteAssinado = nfse->Assinar(lote, numeroLote);
        SetResponse(executar(c, QStringLiteral("EnviarLoteRpsComplementar"),
                             {{QStringLiteral("LoteXML"), loteAssinado},
                              {QStringLiteral("DadosComplementares"), complementoAssinado}}));
    }

private:
    // Runs the item of `apelido` with `valores`; its parameters are given back what the caller
    // had set on them afterwards, whatever the run's outcome, so that this send leaves nothing of
    // its own behind (the accent option of the lote's conversion, a document to sign).
    static QString executar(TznCustomNFSe& c, const QString& apelido,
                            const std::vector<std::pair<QString, QString>>& valores)
    {
        struct Devolver
        {
            TznParams& parametros;
            std::vector<std::pair<QString, QString>> antes;
            ~Devolver()
            {
                for (const auto& [nome, valor] : antes)
                    parametros.SetParamValue(nome, valor);
            }
        } devolver{c.ObterItem(apelido).Parametros(), {}};
        for (const auto& [nome, valor] : valores) {
            devolver.antes.emplace_back(nome, devolver.parametros.GetParamValue(nome));
            devolver.parametros.SetParamValue(nome, valor);
        }
        return c.ExecutarComando(apelido);
    }
};

} // namespace

TznDescricaoLayout LayoutSalvador()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Salvador");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    // The lote leaves the signer unwrapped: the send puts it into the provider's operation.
    auto assinar = OperacaoAbrasf("AssinarXML", TznTipoItem::Herdar);
    assinar.envoltorio = QStringLiteral("");
    ops.push_back(assinar);

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Herdar);
    enviar.envoltorio = "RecepcionarLoteRps.xml";
    ops.push_back(enviar);

    auto assinarComplementar = OperacaoAbrasf("AssinarXMLComplementar", TznTipoItem::Proprio);
    assinarComplementar.parametros = QStringList{"XML", "NumeroLote"};
    assinarComplementar.fabrica = [assinarComplementar] {
        return std::make_unique<TznAssinarComplementarSalvador>(assinarComplementar);
    };
    ops.push_back(assinarComplementar);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Recusado);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento"};
    cancelar.recusa = TznRecusa::Indisponivel;
    cancelar.mensagem = "O cancelamento de NFS-e é através de processo administrativo aberto no SAC";
    ops.push_back(cancelar);

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2", TznTipoItem::GerarXmlPorTx2);
    tx2.parametros = QStringList{"ArquivoTX2", "RemoverCaracteresEspeciais"};
    tx2.secaoMapping = "XMLENVIO";
    tx2.prepararEnvio = &tx2Salvador;
    ops.push_back(tx2);

    auto tx2Complementar = tx2;
    tx2Complementar.apelido = "GerarDadosComplementaresPorTX2";
    tx2Complementar.secaoMapping = "XMLCOMPLEMENTAR";
    tx2Complementar.prepararTx2 = &tx2ComplementarSalvador;
    tx2Complementar.prepararEnvio = [](TznCustomNFSe&, TznItemDescrito& item, const QString& xml) {
        const QString remover = dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(
            QStringLiteral("RemoverCaracteresEspeciais"));
        return TznXMLItem::TratarAcentos(
            xml, remover.trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0);
    };
    ops.push_back(tx2Complementar);

    auto situacao = OperacaoAbrasf("ConsultarSituacaoNfse", TznTipoItem::Soap);
    situacao.parametros = QStringList{"Numero", "CodigoMunicipio"};
    situacao.template_ = "ConsultarSituacaoNfse.xml";
    situacao.argumentos = std::vector<TznArgumento>{Txt("Numero!"), Txt("@CNPJ"), Txt("@InscricaoMunicipal"),
                                                    Txt("CodigoMunicipio!")};
    situacao.tipoServico = 6;
    situacao.nomeServico = "NFSeConsultarSituacaoNfse";
    situacao.acaoSoap = "IConsultaSituacaoNfse/ConsultarSituacaoNfse";
    situacao.prefixoLog = "consultar_situacao_nfse_";
    ops.push_back(situacao);

    ops.push_back(complementar("ConsultarNFSe", "ConsultarNfseComplementar", "ConsultarNfseComplementar.xml",
                               "NFSeConsultarNFseComplementar", "consultar_nfse_complementar_",
                               "IConsultaNfse/ConsultarNfseComplementar"));
    ops.push_back(complementar("ConsultarLoteRPS", "ConsultarLoteRpsComplementar",
                               "ConsultarLoteRpsComplementar.xml", "NFSeConsultarLoteRpsComplementar",
                               "consultar_lote_rps_complementar_",
                               "IConsultaLoteRPS/ConsultarLoteRPSComplementar"));
    ops.push_back(complementar("ConsultarNFSePorRPS", "ConsultarNfsePorRPSComplementar",
                               "ConsultarNfsePorRpsComplementar.xml", "NFSeConsultarNfsePorRpsComplementar",
                               "consultar_nfse_rps_complementar_",
                               "IConsultaNfseRPS/ConsultarNfseRPSComplementar"));

    auto enviarComplementar = OperacaoAbrasf("EnviarLoteRpsComplementar", TznTipoItem::Soap);
    enviarComplementar.parametros = QStringList{"XML", "LoteXML", "DadosComplementares"};
    enviarComplementar.template_ = "RecepcionarLoteRpsComplementar.xml";
    enviarComplementar.argumentos = std::vector<TznArgumento>{Txt("LoteXML!"), Txt("DadosComplementares!")};
    enviarComplementar.tipoServico = 6;
    enviarComplementar.nomeServico = "NFSeRecepcionarLoteRpsComplementar";
    enviarComplementar.acaoSoap = "IEnvioLoteRPS/EnviarLoteRPSComplementar";
    enviarComplementar.prefixoLog = "enviar_lote_rps_complementar_";
    enviarComplementar.xpathIdentificador = "//*[local-name()=\"NumeroLote\"]";
    // The request carries the lote and its complement: the print pointer files of its RPS name
    // it once the provider gave a protocol, so that the register finds both there.
    enviarComplementar.xpathProtocolo = "//*[local-name()=\"Protocolo\"]";
    enviarComplementar.ponteirosImpressao = true;
    ops.push_back(enviarComplementar);

    auto enviarComplementarTx2 = OperacaoAbrasf("EnviarLoteRpsComplementarTX2", TznTipoItem::Proprio);
    enviarComplementarTx2.parametros = QStringList{"ArquivoTX2", "NumeroLote"};
    enviarComplementarTx2.fabrica = [] { return std::make_unique<TznEnviarComplementarTx2Salvador>(); };
    ops.push_back(enviarComplementarTx2);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] { return std::make_unique<TznRegistroSalvador>(); };
    ops.push_back(registro);

    ops.push_back(composta({"ConsultarLoteRpsComDadosComplementares",
                            "ConsultarLoteRPS",
                            "ConsultarLoteRpsComplementar",
                            "ListaNfse",
                            "ListaNfseComplementar",
                            {{"Protocolo", "Protocolo"}}}));
    ops.push_back(composta({"ConsultarNFSePorRPSComDadosComplementares",
                            "ConsultarNFSePorRPS",
                            "ConsultarNfsePorRPSComplementar",
                            "CompNfse",
                            "NfseComplementar",
                            {{"NumeroRPS", "NumeroRPS"}, {"SerieRPS", "SerieRPS"}, {"TipoRPS", "TipoRPS"}}}));
    ops.push_back(composta({"ConsultarNFSeComDadosComplementares",
                            "ConsultarNFSe",
                            "ConsultarNfseComplementar",
                            "ListaNfse",
                            "ListaNfseComplementar",
                            {{"NumeroNFSe", "NumeroNFSe"},
                             {"DataInicial", "DataInicial"},
                             {"DataFinal", "DataFinal"},
                             {"TomadorCNPJ", "TomadorCPFCNPJ"},
                             {"TomadorIM", "TomadorIM"},
                             {"IntermediarioRazaoSocial", "IntermediarioRazaoSocial"},
                             {"IntermediarioCNPJ", "IntermediarioCPFCNPJ"},
                             {"IntermediarioIM", "IntermediarioIM"}}}));

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("\r\n")));

    // The proxy road: the lote signed through the signer, sent to the lote send as it is (the send
    // wraps it itself), no synchronous send.
    ops.push_back(OperacaoAssinaturaPeloAssinador());
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.validacaoProxy = TznValidacaoProxy::Nenhuma;
    ops.push_back(enviarProxy);
    ops.push_back(OperacaoSincronoRecusado("Envio Síncrono de NFS-e não disponível para este padrão"));
    return l;
}
