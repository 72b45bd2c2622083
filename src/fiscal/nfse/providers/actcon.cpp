#include "fiscal/dfe/ini_file.h"
#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QRegularExpression>

// Actcon: an ABRASF 2.x layout whose provider runs one web service per city: every request takes
// the city's namespace and WSDL address of the environment ("NameSpaceCidadeHomologacao" /
// "...Producao", "WsdlCidadeHomologacao" / "...Producao", "NameSpaceCidade" in the city's section
// of the locals file) in place of those of the provider's reference city that the layout's mapping
// writes. Synchronous only ("RecepcionarLoteRpsSincrono"), its wrapper by the city's "Versao"
// (2.01 with the header, 2.02 without); the cancellation signed on "InfPedidoCancelamento" ("C1"),
// code "0" sent as "1"; the NFS-e query asks one number as a range of the city's service; the
// print pointer files name an RPS by CNPJ, number and type. Line break
// "&amp;lt;br /&amp;gt;".

namespace {

const QString kWsdlReferenciaActcon = QStringLiteral("/homologacao/webservice/nfse.wsdl");
const QString kEsquemaReferenciaActcon = QStringLiteral("/homologacao/schema/nfse_v201.xsd");

// A city setting; the default "nfe" and the city's name in lower case (without its state suffix
// unless `comUf`), or the bare name where `semPrefixo`.
QString configuracaoActcon(TznCustomNFSe& c, const QString& chave, bool comUf = false,
                           bool semPrefixo = false)
{
    QString cidade = c.Cidade().toLower();
    if (!comUf)
        cidade.chop(2);
    return c.LocaisIni().LerTexto(c.Cidade(), chave, semPrefixo ? cidade : QStringLiteral("nfe") + cidade);
}

QString doAmbienteActcon(TznCustomNFSe& c, const QString& chave, bool comUf = false)
{
    return configuracaoActcon(
        c, chave + (c.Ambiente == akProducao ? QStringLiteral("Producao") : QStringLiteral("Homologacao")),
        comUf);
}

// The reference city's declarations (whole: attribute, equals sign, quoted URI) by the city's.
QString namespacesDaCidadeActcon(TznCustomNFSe& c, const QString& xml, bool padraoTambem)
{
    static const QRegularExpression prefixo(QStringLiteral("xmlns:nfse=\"[^\"]*") +
                                            QRegularExpression::escape(kWsdlReferenciaActcon) +
                                            QLatin1Char('"'));
    static const QRegularExpression padrao(QStringLiteral("xmlns=\"[^\"]*") +
                                           QRegularExpression::escape(kEsquemaReferenciaActcon) +
                                           QLatin1Char('"'));
    QString r = xml;
    const QString espaco = doAmbienteActcon(c, QStringLiteral("NameSpaceCidade"));
    // A namespace is a URI: the bare default name is none, and the signature could not even be
    // computed over it. The shop is told the entry of its city to fill.
    if (!espaco.contains(QLatin1Char(':')))
        Lancar<EznNFSeCheckParams>(
            QStringLiteral("Namespace do serviço da cidade não definido no arquivo: %1 (seção [%2], chave %3)")
                .arg(c.ArquivoLocais(), c.Cidade(),
                     QStringLiteral("NameSpaceCidade") +
                         (c.Ambiente == akProducao ? QStringLiteral("Producao") : QStringLiteral("Homologacao"))));
    r.replace(prefixo, QStringLiteral("xmlns:nfse=\"%1\"").arg(EscaparTextoXml(espaco)));
    if (padraoTambem)
        r.replace(padrao, QStringLiteral("xmlns=\"%1\"")
                              .arg(EscaparTextoXml(doAmbienteActcon(c, QStringLiteral("WsdlCidade")))));
    return r;
}

const QStringList kParametrosCidadeActcon{"NameSpaceActcon", "NameSpaceCidadeActcon", "AmbienteActcon",
                                          "WsdlActcon"};

// A request whose templates take the city's values: the environment's namespace, the city's
// namespace ("nfe" and the name when `nfeNoPadrao`, else the bare name by default), the
// environment's word and its WSDL address, as parameters of the request.
class TznItemSoapActcon : public TznItemSoapDescrito
{
public:
    TznItemSoapActcon(TznDescricaoOperacao d, bool nfeNoPadrao)
        : TznItemSoapDescrito(std::move(d)), nfeNoPadrao_(nfeNoPadrao)
    {}
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        Parametros().SetParamValue(QStringLiteral("NameSpaceActcon"),
                                   doAmbienteActcon(c, QStringLiteral("NameSpaceCidade")));
        Parametros().SetParamValue(
            QStringLiteral("NameSpaceCidadeActcon"),
            configuracaoActcon(c, QStringLiteral("NameSpaceCidade"), false, !nfeNoPadrao_));
        Parametros().SetParamValue(QStringLiteral("AmbienteActcon"), c.Ambiente == akProducao
                                                                         ? QStringLiteral("nfseserv")
                                                                         : QStringLiteral("homologacao"));
        Parametros().SetParamValue(QStringLiteral("WsdlActcon"),
                                   doAmbienteActcon(c, QStringLiteral("WsdlCidade")));
        return TznItemSoapDescrito::MontarXMLEnvio(c);
    }

private:
    bool nfeNoPadrao_;
};

TznDescricaoOperacao comCidadeActcon(TznDescricaoOperacao d, bool nfeNoPadrao)
{
    QStringList parametros = d.parametros.value_or(QStringList{});
    parametros << kParametrosCidadeActcon;
    d.parametros = parametros;
    d.tipo = TznTipoItem::Soap;
    auto proprio = d;
    proprio.tipo = TznTipoItem::Proprio;
    proprio.fabrica = [d, nfeNoPadrao] { return std::make_unique<TznItemSoapActcon>(d, nfeNoPadrao); };
    return proprio;
}

// The lote without accents and in the city's namespaces (its default one only while the city
// does not sign the lote).
QString loteDaCidadeActcon(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    const bool semAssinatura =
        configuracaoActcon(c, QStringLiteral("GerarAssinaturaXml")).trimmed() == QStringLiteral("0");
    return namespacesDaCidadeActcon(c, TznXMLItem::TratarAcentos(xml, true), semAssinatura);
}

// The synchronous wrapper of the city's version: 2.01 with its header naming the WSDL address,
// 2.02 without it.
QString envoltorioSincronoActcon(TznCustomNFSe& c, TznItemDescrito&, const QString& xmlEntrada)
{
    const QString xml =
        c.ConfiguracoesWebService.EscaparXml ? TznCustomNFSe::CodificarXml(xmlEntrada) : xmlEntrada;
    const QString versao = configuracaoActcon(c, QStringLiteral("Versao"), true).trimmed();
    if (versao == QStringLiteral("2.01") || versao == QStringLiteral("2.02")) {
        QString r =
            c.FormatarTemplate(QStringLiteral("RecepcionarLoteRps.xml"),
                               {versao == QStringLiteral("2.01")
                                    ? EscaparTextoXml(doAmbienteActcon(c, QStringLiteral("WsdlCidade"), true))
                                    : QString(),
                                xml});
        if (versao == QStringLiteral("2.02")) {
            static const QRegularExpression cabecalho(QStringLiteral("<nfseCabecMsg>.*</nfseCabecMsg>"),
                                                      QRegularExpression::InvertedGreedinessOption);
            r.remove(cabecalho);
        }
        return r;
    }
    Lancar<EznNFSeException>(
        QStringLiteral("Versão \"%1\" do layout Actcon não suportada para esta cidade (use 2.01 ou 2.02).")
            .arg(versao));
}

} // namespace

TznDescricaoLayout LayoutActcon()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Actcon");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;

    TznDescricaoOperacao envio = OperacaoEnvioLoteAbrasf22();
    envio.prepararEnvio = &loteDaCidadeActcon;
    envio.rpsSemSerie = true;
    ops.push_back(OperacaoEnvioLoteSincronoDescrito(envio, QStringLiteral("RecepcionarLoteRpsSincrono")));

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.rpsSemSerie = true;
        opcoes.tratarRegistro = [](const QString& texto) {
            QString r = texto;
            r.replace(QStringLiteral("ConfirmacaoCancelamento>"), QStringLiteral("Confirmacao>"));
            r.replace(QStringLiteral("<PedidoCancelamento>"), QStringLiteral("<Pedido>"));
            r.replace(QStringLiteral("</PedidoCancelamento>"), QStringLiteral("</Pedido>"));
            return r;
        };
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("&amp;lt;br /&amp;gt;")));

    auto porRps = OperacaoDoLayout(QStringLiteral("ABRASF22"), QStringLiteral("ConsultarNFSePorRPS"));
    porRps.argumentos = std::vector<TznArgumento>{Txt("NameSpaceActcon"),
                                                  Txt("NameSpaceCidadeActcon"),
                                                  Txt("AmbienteActcon"),
                                                  Txt("WsdlActcon"),
                                                  Txt("NumeroRPS"),
                                                  Txt("SerieRPS"),
                                                  Txt("TipoRPS"),
                                                  Frag("@DocumentoCNPJ"),
                                                  Txt("@InscricaoMunicipal")};
    porRps.xpathIdentificador = "//*[local-name()=\"Numero\"] + //*[local-name()=\"Serie\"] + "
                                "//*[local-name()=\"Tipo\"]";
    ops.push_back(comCidadeActcon(porRps, false));

    // The NFS-e of one number, asked as a range of the city's service (its namespace "nfe" and the
    // name by default); the first page unless the caller asks another.
    auto prestado =
        OperacaoDoLayout(QStringLiteral("ABRASF22"), QStringLiteral("ConsultarNFSeServicoPrestado"));
    prestado.argumentos = std::vector<TznArgumento>{Txt("NameSpaceActcon"), Txt("NameSpaceCidadeActcon"),
                                                    Txt("AmbienteActcon"),  Txt("WsdlActcon"),
                                                    Frag("#Prestador"),     Txt("NumeroNFSe"),
                                                    Txt("NumeroNFSe"),      Txt("Pagina=1")};
    prestado.blocos = std::vector<TznBloco>{
        {"Prestador", "Prestador.xml", {Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal")}, {"@CNPJ"}, {}}};
    prestado.xpathIdentificador = "//*[local-name()=\"NumeroNfseInicial\"]";
    ops.push_back(comCidadeActcon(prestado, true));

    // Unsigned by the engine's template: the signer signs the request's "C1" inside the wrapper.
    auto cancelar = OperacaoDoLayout(QStringLiteral("ABRASF22"), QStringLiteral("CancelarNFSe"));
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos = std::vector<TznArgumento>{Txt("NameSpaceActcon"), Txt("NameSpaceCidadeActcon"),
                                                    Txt("AmbienteActcon"), Frag("#Pedido")};
    cancelar.blocos = std::vector<TznBloco>{
        {"Pedido",
         "CancelarNfseEnvio.xml",
         {Txt("WsdlActcon"), Txt("'C1"), Txt("NumeroNFSe!"), Frag("@DocumentoCNPJ"),
          Txt("@InscricaoMunicipal"), Txt("CodigoMunicipioIBGE=Extras:CodigoMunicipio=@CodigoIBGE"),
          Txt("CodigoCancelamento!"), Frag("$assinatura")},
         {},
         {}}};
    cancelar.envoltorio = QString();
    ops.push_back(comCidadeActcon(cancelar, false));

    auto assinar = OperacaoDoLayout(QStringLiteral("ABRASF22"), QStringLiteral("AssinarXML_ViaProxy"));
    // The city's namespaces are part of the signing: a failure there is a signing failure too.
    assinar.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        try {
            return namespacesDaCidadeActcon(c, xml, true);
        } catch (const EznNFSeSignatureException&) {
            throw;
        } catch (const std::exception& e) {
            Lancar<EznNFSeSignatureException>(MensagemDe(e));
        }
    };
    ops.push_back(assinar);

    auto enviar = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Recusado);
    enviar.parametros = QStringList{"XML", "Extras"};
    enviar.recusa = TznRecusa::AssincronoInexistente;
    enviar.mensagem = QStringLiteral("Envio Assíncrono de NFS-e não disponível para este padrão");
    ops.push_back(enviar);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.validacaoProxy = TznValidacaoProxy::Nenhuma;
    sincrono.prepararEnvio = &envoltorioSincronoActcon;
    sincrono.parametroSincrono = QStringLiteral("");
    ops.push_back(sincrono);

    ops.push_back(OperacaoRecusada("ConsultarLote_ViaProxy", {"Protocolo", "Extras"}));

    // Only the synchronous conversion: the provider takes no lote.
    TznDescricaoOperacao tx2 =
        OperacaoDoLayout(QStringLiteral("ABRASF22"), QStringLiteral("GerarXMLPorTX2_ViaProxy"));
    auto tx2Proprio = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Proprio);
    tx2Proprio.parametros = tx2.parametros;
    tx2Proprio.fabrica = [tx2] {
        std::vector<std::unique_ptr<TznCollectionItem>> itens;
        itens.push_back(CriarItemProxy(tx2));
        return CriarItemEscolhido(
            tx2.parametros.value_or(QStringList{}), std::move(itens), [](TznCustomNFSe&, TznParams& p) {
                if (!p.GetParamValue(QStringLiteral("Extras"))
                         .contains(QStringLiteral("EnvioSincrono=true"), Qt::CaseInsensitive))
                    Lancar<EznNFSeEnvioAssincronoInexistente>(
                        QStringLiteral("Geração de Xml Assíncrono não suportado pelo padrão Actcon."));
                return 0;
            });
    };
    ops.push_back(tx2Proprio);
    return l;
}
