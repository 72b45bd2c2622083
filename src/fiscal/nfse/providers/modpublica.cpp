#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QRegularExpression>

// ModPublica: the ABRASF 2.x layout whose provider wraps its messages in "NfseDadosMsg" and whose
// replies are normalised by the XML parser before they are logged (one that does not parse stays
// as it came). The cancellation goes unsigned with a reason ("MotivoCancelamento", a default one
// when none is given) and code "2" for none; the NFS-e query asks for a range of one number; an
// RPS the TX2 gives no identifier gets "R" and its number; the proxy road reads "ErroMensagem",
// "E178" (a lote in process) and the lote's "Situacao". Line break "\s\n".

namespace {

QString normalizarRetornoModPublica(TznCustomNFSe&, TznItemDescrito&, const QString& resposta)
{
    try {
        TznXPath doc(resposta);
        return doc.GetXML();
    } catch (const std::exception&) {
        return resposta;
    }
}

// Every RPS declaration without an identifier gets "R" and the RPS number.
QString identificarRpsModPublica(TznCustomNFSe& c, const QString& xml)
{
    TznXPath doc(xml);
    bool mudou = false;
    const QString atributo =
        c.ConfiguracoesWebService.IdTag.isEmpty() ? QStringLiteral("Id") : c.ConfiguracoesWebService.IdTag;
    for (xmlNode* inf :
         doc.Selecionar(QStringLiteral("//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]"))) {
        if (!AtributoDoNo(inf, atributo).trimmed().isEmpty())
            continue;
        TznXPath rps;
        rps.LoadXML(XmlDoElemento(inf));
        const auto numero = rps.Selecionar(
            QStringLiteral("//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Numero\"]"));
        DefinirAtributoNo(inf, atributo,
                          QStringLiteral("R") +
                              (numero.empty() ? QString() : ValorDoNo(numero.front()).trimmed()));
        mudou = true;
    }
    return mudou ? doc.GetXML() : xml;
}

// The RPS delimiter of the Extras key "DelimitadorRPS", read when "Delimitador" (which the
// proxy road applies itself) is empty.
QString delimitarRpsModPublica(const QString& extras, const QString& xml)
{
    if (!ObterParametroExtra(extras, QStringLiteral("Delimitador"), false).isEmpty())
        return xml;
    const QString d = ObterParametroExtra(extras, QStringLiteral("DelimitadorRPS"), false);
    if (d.isEmpty())
        return xml;
    QString r = xml;
    const auto primeiro = [&r](const QString& de, const QString& para) {
        const qsizetype i = r.indexOf(de);
        if (i >= 0)
            r.replace(i, de.size(), para);
    };
    primeiro(QStringLiteral("<ListaRps><Rps"), QStringLiteral("<ListaRps>") + d + QStringLiteral("<Rps"));
    r.replace(QStringLiteral("</Rps><Rps"), QStringLiteral("</Rps>") + d + QStringLiteral("<Rps"));
    primeiro(QStringLiteral("</Rps></ListaRps>"),
             QStringLiteral("</Rps>") + d + QStringLiteral("</ListaRps>"));
    return r;
}

// The provider's document as the send log holds it: digits only, fourteen of them.
QString documentosSemMascaraModPublica(const QString& resposta)
{
    static const QRegularExpression documento(QStringLiteral("(<(?:[\\w.-]+:)?Cnpj>)([^<]*)(</)"));
    QString r;
    qsizetype fim = 0;
    for (auto it = documento.globalMatch(resposta); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString valor = m.captured(2).trimmed();
        valor.remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
        r += resposta.mid(fim, m.capturedStart(2) - fim) + valor.rightJustified(14, QLatin1Char('0'));
        fim = m.capturedEnd(2);
    }
    return r + resposta.mid(fim);
}

} // namespace

TznDescricaoLayout LayoutModPublica()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("ModPublica");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;
    const TznGancho normalizar = &normalizarRetornoModPublica;

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("\\s\\n")));
    ops.push_back(OperacaoEnvioLoteSincronoProprio(QStringLiteral("GerarNfse"), {}, normalizar));

    auto lote = OperacaoAbrasf("ConsultarLoteRPS", TznTipoItem::Herdar);
    lote.envoltorio = "EnvoltorioConsultarLoteRps.xml";
    lote.tratarRetorno = normalizar;
    ops.push_back(lote);

    auto porRps = OperacaoAbrasf("ConsultarNFSePorRPS", TznTipoItem::Herdar);
    porRps.envoltorio = "EnvoltorioConsultarNfseRps.xml";
    porRps.tratarRetorno = normalizar;
    ops.push_back(porRps);

    auto nota = OperacaoConsultaFaixaAbrasf2x(normalizar);
    nota.argumentos = std::vector<TznArgumento>{Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal"),
                                                Txt("NumeroNFSe!"), Txt("NumeroNFSe!")};
    nota.elementoMensagem = "NfseDadosMsg";
    ops.push_back(nota);

    // Unsigned, with a reason; the municipality the parameter's, else the Extras', else the city's.
    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.argumentos =
        std::vector<TznArgumento>{Txt("'C1"),
                                  Txt("NumeroNFSe!"),
                                  Frag("@DocumentoCNPJ"),
                                  Txt("@InscricaoMunicipal"),
                                  Txt("CodigoMunicipioIBGE=Extras:CodigoMunicipio=@CodigoIBGE"),
                                  Txt("CodigoCancelamento!"),
                                  Txt("Extras:MotivoCancelamento='NFSe cancelada a pedido do prestador.")};
    cancelar.assinar = false;
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>2"};
    cancelar.elementoMensagem = "NfseDadosMsg";
    cancelar.tratarRetorno = normalizar;
    ops.push_back(cancelar);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.completarNotas = &documentosSemMascaraModPublica;
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.xpathErro = "//*[local-name()=\"Erro\"]/*[local-name()=\"ErroMensagem\"]";
    sincrono.extrairRetorno = [](TznCustomNFSe&, TznItemDescrito&, const QString& texto) {
        return QString(texto).remove(QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"));
    };
    ops.push_back(sincrono);

    ops.push_back(OperacaoConsultaNotaProxyAbrasf10());

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito& item, const QString& xml) {
        const QString extras =
            dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("Extras"));
        return delimitarRpsModPublica(extras,
                                      identificarRpsModPublica(c, AjustarXmlDoTx2Abrasf(c, xml, true)));
    };
    ops.push_back(tx2);

    // The "R"+number identifiers the conversion gives stay when the city's automatic RPS
    // identifiers are on: only an RPS without one gets the identifier of its values.
    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Herdar);
    assinar.manterIdsRps = true;
    ops.push_back(assinar);

    // The provider's error element and its lote state: "E178" in the message (any letter case) a
    // lote in process, "Situacao" 2 a lote refused; a message without it is neither.
    auto consultaLote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    consultaLote.xpathErro = "//*[false()]";
    consultaLote.textosSituacaoLote =
        QStringList{"2://*[local-name()=\"ErroMensagem\"][contains(translate(., \"e\", \"E\"), \"E178\")]",
                    "3://*[local-name()=\"Situacao\"][normalize-space(.)=\"2\"]"};
    ops.push_back(consultaLote);
    return l;
}
