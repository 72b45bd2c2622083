#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/envio_proprio.h"
#include "fiscal/nfse/providers/registro_por_ponteiro.h"
#include "fiscal/nfse/providers/sil_comum.h"

#include <QRegularExpression>
#include <openssl/evp.h>

// SIL: a layout of its own (no ABRASF document): an RPS is an "nfd" (named by its
// "inscricaomunicipalemissor" and "numerort"), a lote taken is answered by a receipt ("recibo" with
// "codrecibo", "datahora", "numeronotas", "codmunicipio") inside an "nfd", invoices come back as
// "nfdok"/"NOTA_FISCAL", and cancellations and failures are plain texts in a "return" element.
// Every request carries the user's CPF (or login) and the Base64 SHA-1 digest of the password: the
// user, the password and the digest are credentials, masked in every log. The provider has no
// homologation servers. The receipt may travel as the simplified protocol, its four values joined
// by "_"; a receipt missing one of them is a failed send ("-1;" and the reply log), never an
// empty protocol the caller would take for one.

namespace {

const QStringList kCredenciaisSil{"*Extras:CpfUsuario", "*Extras:Login", "*Extras:Senha",
                                  "*Extras:HashSenha",  "*UsuarioSil",   "*HashSil"};

const QString kXPathReciboSil = QStringLiteral("//*[local-name()=\"codrecibo\"]");

bool simplificadoSil(const QString& extras)
{
    return ObterParametroExtra(extras, QStringLiteral("ProtocoloSimplificado"), false)
               .trimmed()
               .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// The request as the layout's own item builds it: the homologation guard before anything is
// read, the user and the digest of the Extras into the hidden credential parameters.
class TznItemSil : public TznItemSoapDescrito
{
public:
    TznItemSil(TznDescricaoOperacao d, bool guarda, bool credenciais)
        : TznItemSoapDescrito(std::move(d)), guarda_(guarda), credenciais_(credenciais)
    {}
    QString NomeClasse() const override { return QStringLiteral("TznItemSil"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        if (guarda_)
            RecusarHomologacaoSil(c);
        if (credenciais_) {
            const CredenciaisSil cred =
                ObterCredenciaisSil(Parametros().GetParamValue(QStringLiteral("Extras")));
            Parametros().SetParamValue(QStringLiteral("UsuarioSil"), cred.usuario);
            Parametros().SetParamValue(QStringLiteral("HashSil"), cred.hash);
        }
        PrepararPedido(c);
        return TznItemSoapDescrito::MontarXMLEnvio(c);
    }
    void ListarRpsDoLote(const QString& xml, QStringList& lista) override
    {
        lista.clear();
        TznXPath doc(XmlBemFormado(xml) ? xml : ExtrairConteudoEscapado(xml));
        for (xmlNode* nfd : doc.Selecionar(QStringLiteral("//*[local-name()=\"nfd\"]"))) {
            QStringList chave;
            for (const QString& campo :
                 {QStringLiteral("inscricaomunicipalemissor"), QStringLiteral("numerort")}) {
                const QString valor = ValorDoFilhoNFSe(nfd, campo).trimmed();
                if (valor.isEmpty())
                    Lancar<EznNFSeException>(
                        QStringLiteral(
                            "Erro ao gerar arquivos-ponteiros: não foi possível encontrar valor chave \"%1\"")
                            .arg(campo));
                chave << valor;
            }
            lista << chave.join(QLatin1Char('_'));
        }
    }

protected:
    // What a request builds before its template (the lote query's receipt, the signed order).
    virtual void PrepararPedido(TznCustomNFSe&) {}

private:
    bool guarda_, credenciais_;
};

// The lote query: the receipt given as XML, or rebuilt from the simplified protocol.
class TznConsultarLoteSil : public TznItemSil
{
public:
    using TznItemSil::TznItemSil;

protected:
    void PrepararPedido(TznCustomNFSe& c) override
    {
        // Read as "PROTOCOLO" (names compare without case): a blank one is refused by that name.
        QString protocolo = Parametros().ReadParamValue(QStringLiteral("PROTOCOLO"), true);
        if (simplificadoSil(Parametros().GetParamValue(QStringLiteral("Extras"))))
            protocolo = ReciboDoProtocoloSimplificadoSil(c, protocolo);
        if (!XmlBemFormado(protocolo))
            Lancar<EznNFSeProxyException>(QStringLiteral("Protocolo Inválido"));
        Parametros().SetParamValue(QStringLiteral("ReciboSil"), RemoverDeclaracaoXml(protocolo));
    }
};

// The cancellation: the order filled and signed on its "nfd" by the layout's signer item.
class TznCancelarSil : public TznItemSil
{
public:
    using TznItemSil::TznItemSil;

protected:
    void PrepararPedido(TznCustomNFSe& c) override
    {
        TznParams& p = Parametros();
        const QString numero = p.ReadParamValue(QStringLiteral("NumeroNFSe"), true);
        p.ReadParamValue(QStringLiteral("cpfUsuario"), true);
        p.ReadParamValue(QStringLiteral("hashSenha"), true);
        QString inscricao = p.GetParamValue(QStringLiteral("inscricaomunicipalemissor"));
        if (inscricao.isEmpty())
            inscricao = c.InscricaoMunicipal;
        const QString pedido = TznCustomNFSe::RemoverQuebrasDeLinha(
            c.FormatarTemplate(QStringLiteral("PedidoCancelamento.xml"),
                               {EscaparTextoXml(inscricao), EscaparTextoXml(numero),
                                EscaparTextoXml(p.GetParamValue(QStringLiteral("motivocancelamento"))),
                                EscaparTextoXml(p.GetParamValue(QStringLiteral("datacancelamento")))}));
        TznCollectionItem& assinar = c.ObterItem(QStringLiteral("AssinarXML_ViaProxy"));
        assinar.Parametros().SetParamValue(QStringLiteral("XML"), pedido);
        assinar.Parametros().SetParamValue(QStringLiteral("ElementoAssinar"), QStringLiteral("nfd"));
        QString assinado;
        try {
            assinado = c.ExecutarComando(QStringLiteral("AssinarXML_ViaProxy"));
        } catch (...) {
            assinar.Parametros().SetParamValue(QStringLiteral("ElementoAssinar"), QString());
            throw;
        }
        assinar.Parametros().SetParamValue(QStringLiteral("ElementoAssinar"), QString());
        p.SetParamValue(QStringLiteral("PedidoAssinado"), RemoverDeclaracaoXml(assinado));
    }
};

TznDescricaoOperacao itemSil(TznDescricaoOperacao o, bool guarda, bool credenciais)
{
    o.tipo = TznTipoItem::Proprio;
    o.fabrica = [o, guarda, credenciais] { return std::make_unique<TznItemSil>(o, guarda, credenciais); };
    return o;
}

// The signer of the layout: the element named (an order's "nfd", a lote's "tbnfd"), the signature
// as its last child, SHA-1, the element without an identifier.
class TznAssinarSil : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznAssinar_ProxyNFSeSIL"); }
    void Execute(TznCustomNFSe& c) override
    {
        const QString xml = TznXMLItem::TratarAcentos(
            Parametros().ReadParamValue(QStringLiteral("XML"), true), c.RemoverAcentos);
        QString elemento = Parametros().GetParamValue(QStringLiteral("ElementoAssinar")).trimmed();
        if (elemento.isEmpty())
            elemento = QStringLiteral("tbnfd");
        try {
            TznSignerX assinador;
            TznAssinarXML().ConfigurarAssinador(assinador, c);
            assinador.SetElementoAssinatura(elemento);
            assinador.TipoAssinatura = 1;
            assinador.ModoAssinatura = 0;
            assinador.IdTag.clear();
            SetResponse(assinador.Assinar(c, xml, QString()));
        } catch (const std::exception& e) {
            Lancar<EznNFSeSignatureException>(QStringLiteral("Erro ao assinar o xml: %1").arg(MensagemDe(e)));
        }
    }
};

// The proxy send: the caller's document and Extras to the lote send as they are; the receipt (the
// "nfd" that holds it), or the simplified protocol when the Extras ask for it.
class TznEnviarProxySil : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznEnviar_ProxyNFSeSIL"); }
    void Execute(TznCustomNFSe& c) override
    {
        RecusarHomologacaoSil(c);
        TznCollectionItem& alvo = c.ObterItem(QStringLiteral("EnviarLoteRPS"));
        const QString extras = Parametros().GetParamValue(QStringLiteral("Extras"));
        alvo.Parametros().SetParamValue(QStringLiteral("XML"),
                                        Parametros().ReadParamValue(QStringLiteral("XML"), false));
        alvo.Parametros().SetParamValue(QStringLiteral("Extras"), extras);
        const QString resposta = c.ExecutarComando(QStringLiteral("EnviarLoteRPS"));
        const QString recibo = ReciboDaRespostaSil(resposta);
        QString protocolo = recibo;
        if (simplificadoSil(extras) && !recibo.isEmpty())
            protocolo = ProtocoloSimplificadoSil(resposta);
        protocolo = protocolo.trimmed();
        // A receipt without one of its four values gives no simplified protocol: the send failed as
        // far as the caller can tell, so it answers as one, with the reply log to show why.
        SetResponse(!protocolo.isEmpty() && protocolo != QStringLiteral("0") ? protocolo
                                                                             : FalhaComLogDoAlvo(alvo));
    }
};

TznDescricaoOperacao
proprioSil(const QString& apelido, QStringList parametros,
           std::function<std::unique_ptr<TznCollectionItem>(const TznDescricaoOperacao&)> criar)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Proprio);
    o.parametros = std::move(parametros);
    o.fabrica = [o, criar] { return criar(o); };
    return o;
}

// The homologation guard of the proxy queries, as their check before anything is built.
QString guardaSil(TznCustomNFSe& c, TznItemDescrito&, const QString& texto)
{
    RecusarHomologacaoSil(c);
    return texto;
}

// The IBGE codes of the cities whose provider cancels through the web service.
const QStringList kCidadesCancelamentoSil{"3506508", "3551702", "3522505", "3534708", "3503901",
                                          "3513504", "3523107", "3205002", "3529302", "3522703"};

// Before a proxy cancellation: the city must cancel through the service; the user and the digest
// of the Extras go to the cancellation.
QString antesDoCancelamentoSil(TznCustomNFSe& c, TznItemDescrito& item, const QString& chave)
{
    if (!kCidadesCancelamentoSil.contains(c.CodigoIBGEDaCidade().trimmed()))
        Lancar<EznNFSeOperacaoIndisponivelException>(
            QStringLiteral("Essa operação não é suportada para esta cidade."));
    const CredenciaisSil cred = ObterCredenciaisSil(
        dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("Extras")));
    TznParams& alvo = c.ObterItem(QStringLiteral("CancelarNFSe")).Parametros();
    alvo.SetParamValue(QStringLiteral("cpfUsuario"), cred.usuario);
    alvo.SetParamValue(QStringLiteral("hashSenha"), cred.hash);
    return chave;
}

} // namespace

QString HashSenhaSil(const QString& senha)
{
    const QByteArray bytes = senha.toLatin1();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &tamanho, EVP_sha1(), nullptr) != 1)
        Lancar<EznNFSeException>(QStringLiteral("Não foi possível calcular o resumo SHA-1 da senha."));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(tamanho)).toBase64());
}

CredenciaisSil ObterCredenciaisSil(const QString& extras)
{
    CredenciaisSil r;
    r.usuario = ObterParametroExtra(extras, QStringLiteral("CpfUsuario"), false).trimmed();
    if (r.usuario.isEmpty())
        r.usuario = ObterParametroExtra(extras, QStringLiteral("Login"), false).trimmed();
    r.hash = ObterParametroExtra(extras, QStringLiteral("HashSenha"), false).trimmed();
    const QString senha = ObterParametroExtra(extras, QStringLiteral("Senha"), false).trimmed();
    if (r.hash.isEmpty() && !senha.isEmpty())
        r.hash = HashSenhaSil(senha);
    if (r.usuario.isEmpty() || r.hash.isEmpty())
        Lancar<EznNFSeCheckParams>(
            QStringLiteral("Para cidades padrão SIL é necessário incluir os parâmetros Extras CpfUsuario e "
                           "Senha. Ex: CpfUsuario=12345678909;Senha=1234 ou Login=12345678909;Senha=1234. "
                           "Opcionalmente pode-se usar CpfUsuario e HashSenha. Ex: "
                           "CpfUsuario=12345678909;HashSenha=rTKMd5W38p7H/vkLsPtqw4cB6Dm="));
    return r;
}

void RecusarHomologacaoSil(const TznCustomNFSe& c)
{
    if (c.Ambiente != akHomologacao)
        return;
    Lancar<EznNFSeProxyException>(
        QStringLiteral("Não existem servidores de Homologação para esse município.\r\n"
                       "Para testar a comunicação, utilize as seguintes configurações:\r\n"
                       "Componente NFSe: Ambiente=1 ou NFSe.Ambiente = akProducao\r\n"
                       "Tx2: InscricaoMunicipalEmissor=4546565; CodAtividade=0709\r\n"
                       "NivaroNfse: InscricaoMunicipalPrestador=4546565; CodigoTributacaoMunicipio=0709\r\n"
                       "Parâmetros Extras para envio: CpfUsuario=55555555555;Senha=1234 ou "
                       "Login=55555555555;Senha=1234\r\n"
                       "CpfUsuario=55555555555;HashSenha=gHJtuRSkPmno3ZXYeVWbcL7fNqE="));
}

QString ReciboDaRespostaSil(const QString& resposta)
{
    for (const QString& texto : {ExtrairConteudoEscapado(resposta),
                                 TznCustomNFSe::ExtrairRetornoEscapado(ExtrairCorpoSoap(resposta))}) {
        if (!XmlBemFormado(texto))
            continue;
        TznXPath doc(texto);
        const auto nos = doc.Selecionar(QStringLiteral("/nfd/recibo/codrecibo/../.."));
        if (!nos.empty())
            return XmlDoElemento(nos.front());
    }
    return {};
}

QString ProtocoloSimplificadoSil(const QString& resposta)
{
    const QString texto = ExtrairConteudoEscapado(resposta);
    QStringList partes;
    for (const char* campo : {"codrecibo", "datahora", "numeronotas", "codmunicipio"}) {
        QString valor;
        ObterValorXPath(texto, QStringLiteral("//*[local-name()=\"%1\"]").arg(QLatin1String(campo)), valor);
        if (valor.trimmed().isEmpty())
            return {};
        partes << valor;
    }
    return partes.join(QLatin1Char('_'));
}

QString ReciboDoProtocoloSimplificadoSil(TznCustomNFSe& c, const QString& protocolo)
{
    // A blank stands only between the date and the time: elsewhere it is kept apart as "||".
    QStringList partes =
        QString(protocolo).replace(QLatin1Char(' '), QStringLiteral("||")).split(QLatin1Char('_'));
    if (partes.size() < 4)
        Lancar<EznNFSeCheckParams>(
            QStringLiteral("Parâmetro inválido: %1").arg(QStringLiteral("ProtocoloSimplificado")));
    partes[1].replace(QStringLiteral("||"), QStringLiteral(" "));
    return c.FormatarTemplate(QStringLiteral("ProtocoloSimplificado.xml"),
                              {EscaparTextoXml(partes.at(0)), EscaparTextoXml(partes.at(1)),
                               EscaparTextoXml(partes.at(2)), EscaparTextoXml(partes.at(3))});
}

TznDescricaoLayout LayoutSIL()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("SIL");
    auto& ops = l.operacoes;

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    enviar.parametros = QStringList{"XML", "Extras"} + kCredenciaisSil;
    enviar.template_ = "RecepcionarLoteRps.xml";
    enviar.argumentos =
        std::vector<TznArgumento>{Txt("UsuarioSil"), Txt("HashSil"), Txt("@CodigoIBGE"), Txt("XML!")};
    enviar.tipoServico = 0;
    enviar.prefixoLog = "enviar_lote_rps_";
    enviar.xpathProtocolo = kXPathReciboSil;
    enviar.ponteirosImpressao = true;
    ops.push_back(itemSil(enviar, true, true));

    auto lote = OperacaoAbrasf("ConsultarLoteRPS", TznTipoItem::Proprio);
    lote.parametros = QStringList{"Protocolo", "Extras", "ReciboSil"} + kCredenciaisSil;
    lote.template_ = "NfdSaida.xml";
    lote.argumentos = std::vector<TznArgumento>{Txt("UsuarioSil"), Txt("HashSil"), Txt("@InscricaoMunicipal"),
                                                Frag("ReciboSil")};
    lote.tipoServico = 2;
    lote.nomeServico = "ConsultarLoteRps";
    lote.prefixoLog = "consultar_lote_rps_";
    lote.xpathIdentificador = kXPathReciboSil;
    lote.fabrica = [lote] { return std::make_unique<TznConsultarLoteSil>(lote, true, true); };
    ops.push_back(lote);

    for (TznDescricaoOperacao& op : OperacoesUtilitariasAbrasf("\r\n"))
        if (op.apelido != QStringLiteral("GerarRegisterXml") &&
            op.apelido != QStringLiteral("RetornaCampoComum"))
            ops.push_back(std::move(op));
    // The common fields of the provider's own documents: an RPS is an "nfd", an invoice an "nfdok";
    // the RPS type, the provider's CNPJ and the RPS count are none of theirs ("/nada" finds nothing).
    auto campoComum = OperacaoAbrasf("RetornaCampoComum", TznTipoItem::Proprio);
    campoComum.fabrica = [] {
        return CriarItemCampoComum(
            QStringLiteral("TznRetornaCampoComumSIL"),
            {QStringLiteral("//*[local-name()=\"nfd\"][%d]/*[local-name()=\"numerort\"]"),
             QStringLiteral("//*[local-name()=\"nfd\"][%d]/*[local-name()=\"codigoseriert\"]"),
             QStringLiteral("/nada"),
             QStringLiteral("//*[local-name()=\"nfdok\"][%d]//*[local-name()=\"NumeroNota\"]"),
             QStringLiteral("/nada"),
             QStringLiteral("//*[local-name()=\"nfd\"][%d]/*[local-name()=\"cpfcnpjtomador\"]|"
                            "//*[local-name()=\"nfdok\"][%d]//*[local-name()=\"ClienteCNPJCPF\"]"),
             QStringLiteral("//*[local-name()=\"nfd\"][%d]/*[local-name()=\"razaotomador\"]|"
                            "//*[local-name()=\"nfdok\"][%d]//*[local-name()=\"ClienteNomeRazaoSocial\"]"),
             QStringLiteral("/nada"),
             QStringLiteral("//*[local-name()=\"nfdok\"][%d]//*[local-name()=\"DataEmissao\"]")},
            QString());
    };
    ops.push_back(campoComum);
    ops.push_back(OperacaoAbrasf("CorrigirXml", TznTipoItem::Corrigir));

    TznRegistroPorPonteiro registro;
    registro.xpathRps = QStringLiteral("//*[local-name()=\"nfd\"]");
    registro.xpathNotas = QStringLiteral("//*[local-name()=\"nfdok\"]");
    // The provider's register line 4 ("...,...,inscrição") and the RPS number of the invoice.
    registro.chave = [](TznCustomNFSe&, xmlNode* nota) -> QStringList {
        TznXPath doc(XmlDoElemento(nota));
        QString linha, numero;
        ObterValorXPath(doc.GetXML(), QStringLiteral("//*[local-name()=\"TimbreContribuinteLinha4\"]"),
                        linha);
        ObterValorXPath(doc.GetXML(), QStringLiteral("//*[local-name()=\"NumeroRps\"]"), numero);
        const QStringList partes =
            linha.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
        if (partes.size() < 3 || numero.trimmed().isEmpty())
            return {};
        return {partes.at(2).trimmed(), numero.trimmed()};
    };
    registro.rpsNoLog = [](TznXPath& log, const QStringList& chave) -> xmlNode* {
        for (xmlNode* nfd : log.Selecionar(QStringLiteral("//*[local-name()=\"nfd\"]")))
            if (ValorDoFilhoNFSe(nfd, QStringLiteral("inscricaomunicipalemissor")).trimmed() ==
                    chave.value(0) &&
                ValorDoFilhoNFSe(nfd, QStringLiteral("numerort")).trimmed() == chave.value(1))
                return nfd;
        return nullptr;
    };
    auto gerarRegistro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    gerarRegistro.fabrica = [registro] { return CriarRegistroPorPonteiro(registro); };
    ops.push_back(gerarRegistro);

    auto consulta = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Proprio);
    consulta.parametros = QStringList{"NumeroNota", "Extras"};
    consulta.template_ = "UrlNfd.xml";
    consulta.argumentos = std::vector<TznArgumento>{Txt("Extras:CodigoMunicipio=@CodigoIBGE"),
                                                    Txt("NumeroNota"), Txt("Extras:Serie='7"),
                                                    Txt("Extras:InscricaoMunicipal=@InscricaoMunicipal")};
    consulta.tipoServico = 4;
    consulta.nomeServico = "ConsultarNFSe";
    consulta.prefixoLog = "consultar_nfse_";
    consulta.xpathIdentificador = "//*[local-name()=\"numeroNfd\"]";
    ops.push_back(itemSil(consulta, true, false));

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Proprio);
    cancelar.parametros = QStringList{"NumeroNFSe",         "inscricaomunicipalemissor",
                                      "motivocancelamento", "datacancelamento",
                                      "*cpfUsuario",        "*hashSenha",
                                      "PedidoAssinado"};
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos =
        std::vector<TznArgumento>{Txt("cpfUsuario!"), Txt("hashSenha!"), Frag("PedidoAssinado")};
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"numeronf\"]";
    cancelar.fabrica = [cancelar] { return std::make_unique<TznCancelarSil>(cancelar, false, false); };
    ops.push_back(cancelar);

    ops.push_back(
        proprioSil("AssinarXML_ViaProxy", {"XML", "Extras", "ElementoAssinar"},
                   [](const TznDescricaoOperacao& o) { return std::make_unique<TznAssinarSil>(o); }));
    ops.push_back(
        proprioSil("Enviar_ViaProxy", QStringList{"XML", "Extras", "ProtocoloSimplificado"} + kCredenciaisSil,
                   [](const TznDescricaoOperacao& o) { return std::make_unique<TznEnviarProxySil>(o); }));
    ops.push_back(OperacaoSincronoRecusado("Envio Síncrono de NFS-e não disponível para este padrão"));

    auto consultarLote = OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("ConsultarLote_ViaProxy"));
    consultarLote.parametros = QStringList{"Protocolo", "Extras"} + kCredenciaisSil;
    consultarLote.prepararEnvio = &guardaSil;
    consultarLote.xpathNumeroNfse = "//*[local-name()=\"NOTA_FISCAL\"]/*[local-name()=\"NumeroNota\"]";
    consultarLote.xpathErro =
        "//*[local-name()=\"return\" and text()=\"Erro: Nota fiscal eletrônica não localizada.\"]";
    consultarLote.xpathNotaCancelada = "//*[local-name()=\"nfdok\"]//*[local-name()=\"NaturezaOperacao\" and "
                                       "text()=\"Anulada\"]/../*[local-name()=\"NumeroNota\"]";
    ops.push_back(consultarLote);

    auto porRps = OperacaoAbrasf("ConsultarNFSePorRPS_ViaProxy", TznTipoItem::Recusado);
    porRps.parametros = QStringList{"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"};
    porRps.recusa = TznRecusa::OperacaoIndisponivel;
    porRps.mensagem = "Essa operação não é suportada para esta cidade.";
    ops.push_back(porRps);

    auto cancelarNota = OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("CancelarNota_ViaProxy"));
    cancelarNota.parametros = QStringList{"ChaveNota", "Extras"} + kCredenciaisSil;
    cancelarNota.prepararEnvio = &antesDoCancelamentoSil;
    cancelarNota.repasse = QStringList{"@InscricaoMunicipal>inscricaomunicipalemissor",
                                       "Extras:motivocancelamento>motivocancelamento",
                                       "Extras:datacancelamento>datacancelamento"};
    cancelarNota.xpathSucesso =
        "//*[local-name() = \"return\" and contains( (//*[local-name() = \"return\"]), "
        "\"Nota fiscal cancelada com sucesso\" )]";
    cancelarNota.xpathFalha =
        "//*[local-name() = \"return\" and contains( (//*[local-name() = \"return\"]), \"Erro:\" )]";
    cancelarNota.xpathMensagemFalha = "//*[local-name() = \"return\"]";
    ops.push_back(cancelarNota);

    // The query of an invoice by its number is the query item itself.
    auto nota = consulta;
    nota.apelido = "ConsultarNota_ViaProxy";
    ops.push_back(itemSil(nota, true, false));

    auto tx2 = OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("GerarXMLPorTX2_ViaProxy"));
    tx2.xpathRps = "//*[local-name()=\"nfd\"]";
    tx2.prepararEnvio = {};
    ops.push_back(tx2);
    // The printout reads the provider's own documents: each "nfdok" of a reply (its NOTA_FISCAL),
    // each "nfd" of a lote.
    l.impressao = TznImpressaoLayout{
        QStringLiteral("nfdok"),
        QStringLiteral("nfd"),
        {{"NumeroNfse", XPathCampoImpressao({"NumeroNota"})},
         {"DataEmissao", XPathCampoImpressao({"DataEmissao", "dataemissaort"})},
         {"NumeroRps", XPathCampoImpressao({"NumeroRps", "numerort"})},
         {"SerieRps", XPathCampoImpressao({"codigoseriert"})},
         {"PrestadorInscricaoMunicipal", XPathCampoImpressao({"inscricaomunicipalemissor"})},
         {"TomadorCpfCnpj", XPathCampoImpressao({"ClienteCNPJCPF", "cpfcnpjtomador"})},
         {"TomadorRazaoSocial", XPathCampoImpressao({"ClienteNomeRazaoSocial", "razaotomador"})},
         {"TomadorEndereco", XPathCampoImpressao({"enderecotomador"})},
         {"Discriminacao", XPathCampoImpressao({"descricao"})},
         {"ItemListaServico", XPathCampoImpressao({"codatividade"})},
         {"Aliquota", XPathCampoImpressao({"aliquota"})},
         // the lote's service value, as the conversion writes it
         {"ValorServicos", XPathCampoImpressao({"valorunitario"})}}};
    return l;
}
