#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/arquivos_lidos.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/layout.h"
#include "fiscal/nfse/engine/nfse_dataset.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include "fiscal/dfe/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <libxml/parser.h>

// The "_ViaProxy" operations: each drives the regular items of the same collection by alias and
// answers in a form the caller reads without knowing the layout. What differs between layouts
// (the target alias, the XPaths that read its reply, the templates) is in the description.

QString CorpoDoCabecalhoNFSe(TznCustomNFSe& c, const QString& texto)
{
    QString r = texto;
    const QString quebra = c.ExecutarComando(QStringLiteral("RetornaStringQuebraDeLinha"));
    const QString delimitador = c.ConfiguracoesImpressao.LineDelimiter;
    if (!delimitador.isEmpty() && !quebra.trimmed().isEmpty())
        r.replace(quebra, delimitador, Qt::CaseInsensitive);
    try {
        return RemoverDeclaracaoXml(r);
    } catch (const std::exception&) {
        return r;
    }
}

namespace {

QString extraProxy(const TznParams& p, const QString& nome)
{
    return ObterParametroExtra(p.GetParamValue(QStringLiteral("Extras")), nome, false);
}

bool pedeCabecalho(const TznParams& p)
{
    return extraProxy(p, QStringLiteral("Cabecalho"))
               .trimmed()
               .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

bool eFalhaSoap(const QString& resposta)
{
    return resposta.contains(QStringLiteral("</faultstring>"), Qt::CaseInsensitive);
}

// The nodes an XPath selects in a text; a text that is not XML selects nothing.
std::vector<xmlNode*> nosDoProxy(TznXPath& doc, const QString& xml, const QString& xpath)
{
    if (xpath.isEmpty())
        return {};
    try {
        doc.LoadXML(xml);
        return doc.Selecionar(xpath);
    } catch (const std::exception&) {
        return {};
    }
}

bool achaNoProxy(const QString& xml, const QString& xpath)
{
    TznXPath doc;
    return !nosDoProxy(doc, xml, xpath).empty();
}

QString valorNoProxy(const QString& xml, const QString& xpath)
{
    TznXPath doc;
    const auto nos = nosDoProxy(doc, xml, xpath);
    return nos.empty() ? QString() : ValorDoNo(nos.front()).trimmed();
}

QString falhaComLog(TznCollectionItem& alvo)
{
    if (auto* soap = dynamic_cast<TznSOAPItem*>(&alvo))
        return QStringLiteral("-1;") + soap->GetArquivoRetorno();
    return QStringLiteral("-1");
}

class TznItemProxyDescrito : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznItemProxyDescrito"); }

    void Execute(TznCustomNFSe& c) override
    {
        switch (descricao_.tipo) {
        case TznTipoItem::ProxyTx2:
            SetResponse(converter(c));
            return;
        case TznTipoItem::ProxyAssinar:
            SetResponse(assinar(c));
            return;
        case TznTipoItem::ProxyEnviar:
            SetResponse(enviar(c, false));
            return;
        case TznTipoItem::ProxyEnviarSincrono:
            SetResponse(enviarSincrono(c));
            return;
        case TznTipoItem::ProxyConsultarLote:
            SetResponse(consultarLote(c));
            return;
        case TznTipoItem::ProxyRepassar:
            SetResponse(repassar(c).Response());
            return;
        case TznTipoItem::ProxyCancelar:
            SetResponse(cancelar(c));
            return;
        default:
            break;
        }
    }

private:
    QString alvo(const QString& padrao) const { return descricao_.alvo.isEmpty() ? padrao : descricao_.alvo; }

    QString converter(TznCustomNFSe& c)
    {
        QString tx2 = Tx2NaPastaDoPrograma(Parametros().ReadParamValue(QStringLiteral("ArquivoTX2"), true));
        if (descricao_.prepararTx2)
            tx2 = descricao_.prepararTx2(c, *this, tx2);
        // The synchronous mapping serves this conversion only: the component's own setting is
        // put back whatever happens, so a later lote is converted as before.
        const bool sincrono = !descricao_.mappingSincrono.isEmpty() &&
                              extraProxy(Parametros(), QStringLiteral("EnvioSincrono"))
                                      .trimmed()
                                      .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
        const QString anterior = c.MappingFileName;
        if (sincrono)
            c.MappingFileName = descricao_.mappingSincrono;
        QString xml;
        try {
            xml = GerarXmlDoTx2(c, tx2,
                                descricao_.secaoMapping.isNull() ? QStringLiteral("ENVIAR")
                                                                 : descricao_.secaoMapping);
        } catch (...) {
            c.MappingFileName = anterior;
            throw;
        }
        c.MappingFileName = anterior;
        if (descricao_.prepararEnvio)
            xml = descricao_.prepararEnvio(c, *this, xml);
        xml = delimitarRps(xml);
        xml.replace(QStringLiteral("&amp;amp;"), QStringLiteral("&amp;"));
        return xml;
    }

    // The delimiter of the Extras before every RPS and before the end of their list, so the
    // caller can cut the lote into single RPS.
    QString delimitarRps(const QString& xml) const
    {
        QString delimitador;
        for (const QString& nome :
             descricao_.extrasDelimitador.value_or(QStringList{QStringLiteral("Delimitador")}))
            if (delimitador.isEmpty())
                delimitador = extraProxy(Parametros(), nome);
        if (delimitador.isEmpty())
            return xml;
        if (descricao_.delimitarListaRps.value_or(false)) {
            QString r = xml;
            const QString inicio = QStringLiteral("<ListaRps><Rps"),
                          fim = QStringLiteral("</Rps></ListaRps>");
            const qsizetype i = r.indexOf(inicio);
            if (i >= 0)
                r.insert(i + 10, delimitador);
            r.replace(QStringLiteral("</Rps><Rps"),
                      QStringLiteral("</Rps>") + delimitador + QStringLiteral("<Rps"));
            const qsizetype f = r.indexOf(fim);
            if (f >= 0)
                r.insert(f + 6, delimitador);
            return r;
        }
        TznXPath doc;
        const auto nos =
            nosDoProxy(doc, xml,
                       descricao_.xpathRps.isEmpty() ? QStringLiteral("//*[local-name()=\"Rps\"]")
                                                     : descricao_.xpathRps);
        if (nos.empty())
            return xml;
        auto qualificado = [](xmlNode* n) {
            const QString prefixo = PrefixoNamespace(n);
            return prefixo.isEmpty() ? NomeLocal(n) : prefixo + QLatin1Char(':') + NomeLocal(n);
        };
        QString r = xml;
        // The start tag itself: "<NOTA" is no start of "<NOTAS", nor "<Rps" of "<RpsSubstituido".
        const QString abre = QLatin1Char('<') + qualificado(nos.front());
        // The start tags of the text are the elements of that name in document order; one inside
        // another of its name (the "Rps" a 2.x RPS declares) is part of that RPS, not one more.
        std::vector<bool> aninhado;
        const std::function<void(xmlNode*, int)> percorrer = [&](xmlNode* n, int dentro) {
            for (; n; n = n->next) {
                if (n->type != XML_ELEMENT_NODE)
                    continue;
                const bool mesmo = QLatin1Char('<') + qualificado(n) == abre;
                if (mesmo)
                    aninhado.push_back(dentro > 0);
                percorrer(n->children, dentro + (mesmo ? 1 : 0));
            }
        };
        percorrer(doc.Raiz(), 0);
        const QRegularExpression inicio(QRegularExpression::escape(abre) + QStringLiteral("(?=[\\s/>])"));
        std::vector<qsizetype> posicoes;
        for (auto it = inicio.globalMatch(r); it.hasNext();)
            posicoes.push_back(it.next().capturedStart());
        for (size_t i = posicoes.size(); i-- > 0;)
            if (i >= aninhado.size() || !aninhado[i])
                r.insert(posicoes[i], delimitador);
        if (nos.front()->parent && nos.front()->parent->type == XML_ELEMENT_NODE) {
            const QString fecha = QStringLiteral("</") + qualificado(nos.front()->parent);
            const qsizetype i = r.indexOf(fecha);
            if (i >= 0)
                r.insert(i, delimitador);
        }
        return r;
    }

    QString assinar(TznCustomNFSe& c)
    {
        QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        xml = c.CorrigirXml(xml);
        xml = TznXMLItem::TratarAcentos(RemoverQuebrasDeLinhaXml(xml), c.RemoverAcentos);
        for (const QString& entrada : descricao_.elementosAssinados.value_or(QStringList{})) {
            const qsizetype dp = entrada.indexOf(QLatin1Char(':'));
            if (dp > 0 && !OpcaoDaCidadeNFSe(c, entrada.left(dp)))
                continue;
            xml = assinarTodos(c, xml, entrada.mid(dp + 1));
        }
        return xml;
    }

    // Every element of the name, in document order, gets a signature beside it: the signature
    // template goes in as the last child of its parent and is filled by the component's signer,
    // which keeps every namespace in scope in the digest.
    static QString assinarTodos(TznCustomNFSe& c, const QString& xmlEntrada, const QString& elemento)
    {
        QStringList ids;
        {
            TznXPath doc(xmlEntrada);
            for (xmlNode* n : doc.Selecionar(QStringLiteral("//*[local-name()=\"%1\"]").arg(elemento))) {
                const QString id = AtributoDoNo(n, c.ConfiguracoesWebService.IdTag);
                if (id.isEmpty())
                    Lancar<EznNFSeSignatureException>(
                        QStringLiteral("O elemento \"%1\" não tem o atributo \"%2\" para a assinatura")
                            .arg(elemento, c.ConfiguracoesWebService.IdTag));
                ids << id;
            }
        }
        QString xml = xmlEntrada;
        for (const QString& id : ids) {
            TznXPath doc(xml);
            xmlNode* alvoNo = nullptr;
            for (xmlNode* n : doc.Selecionar(QStringLiteral("//*[local-name()=\"%1\"]").arg(elemento)))
                if (AtributoDoNo(n, c.ConfiguracoesWebService.IdTag) == id)
                    alvoNo = n;
            if (!alvoNo || !alvoNo->parent || alvoNo->parent->type != XML_ELEMENT_NODE)
                continue;
            const QString modelo = c.FormatarTemplate(
                QStringLiteral("signature_info.xml"),
                {EscaparTextoXml(QStringLiteral("Ass_") + id), EscaparTextoXml(QLatin1Char('#') + id)});
            const QByteArray bytes = Utf8(modelo);
            XmlDocPtr assinatura(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                                               XML_PARSE_NONET | XML_PARSE_NOBLANKS));
            if (!assinatura)
                Lancar<EznNFSeSignatureException>(QStringLiteral("Modelo de assinatura inválido"));
            xmlNode* copia = xmlDocCopyNode(xmlDocGetRootElement(assinatura.get()), doc.Documento(), 1);
            xmlAddChild(alvoNo->parent, copia);
            xml = c.AssinarXml(doc.GetXML(), QStringLiteral("Ass_") + id);
        }
        return xml;
    }

    // The document checked and wrapped for the target's web service.
    QString prepararEnvio(TznCustomNFSe& c, const QString& xmlEntrada)
    {
        // The layout's own check or change of the caller's document comes first.
        const QString documento =
            descricao_.prepararEnvio ? descricao_.prepararEnvio(c, *this, xmlEntrada) : xmlEntrada;
        QString xml = documento;
        const auto validacao = descricao_.validacaoProxy.value_or(TznValidacaoProxy::Envio);
        if (validacao == TznValidacaoProxy::Nenhuma)
            return xml;
        if (validacao == TznValidacaoProxy::Envio)
            xml = c.ValidarEnvio(xml);
        else if (validacao == TznValidacaoProxy::Mapping)
            ValidarXmlEnvioPeloMapping(c, xml);
        const QString envoltorio = EnvoltorioDoAmbiente(c, descricao_);
        // A layout whose document already is the provider's operation element names an empty
        // wrapper: the document goes as it is, never escaped. Unset, the ABRASF wrapper.
        if (envoltorio.isEmpty() && !envoltorio.isNull())
            return descricao_.escaparSemEnvoltorio.value_or(false) && c.ConfiguracoesWebService.EscaparXml
                       ? TznCustomNFSe::CodificarXml(documento)
                       : xml;
        if (c.ConfiguracoesWebService.EscaparXml)
            xml = TznCustomNFSe::CodificarXml(documento);
        const QString modelo = envoltorio.isEmpty() ? QStringLiteral("RecepcionarLoteRps.xml") : envoltorio;
        // The wrapper may take more than the document: the operation's arguments follow it (or
        // come before it, where the layout says so).
        QStringList argumentos;
        if (descricao_.argumentos)
            argumentos = Argumentos(c, Parametros(), *descricao_.argumentos);
        if (descricao_.argumentosAntesDoDocumento.value_or(false))
            argumentos << xml;
        else
            argumentos.prepend(xml);
        return c.FormatarTemplate(modelo, argumentos);
    }

    TznCollectionItem& executarAlvo(TznCustomNFSe& c, const QString& xml)
    {
        const QString apelido = alvo(QStringLiteral("EnviarLoteRPS"));
        c.ObterItem(apelido).Parametros().SetParamValue(QStringLiteral("XML"), xml);
        repassarExtras(c.ObterItem(apelido));
        c.ExecutarComando(apelido);
        return c.ObterItem(apelido);
    }

    QString enviar(TznCustomNFSe& c, bool)
    {
        const QString xml = prepararEnvio(c, Parametros().ReadParamValue(QStringLiteral("XML"), false));
        TznCollectionItem& item = executarAlvo(c, xml);
        QString valor;
        try {
            const QString conteudo = ExtrairConteudoEscapado(item.Response()).remove(QStringLiteral("&#xD;"));
            valor = valorNoProxy(conteudo, descricao_.xpathRetorno.isEmpty()
                                               ? QStringLiteral("//*[local-name()=\"Protocolo\"]")
                                               : descricao_.xpathRetorno);
        } catch (const EznException& e) {
            Lancar<EznNFSeException>(e.Mensagem());
        }
        if (!valor.isEmpty() && valor != QStringLiteral("0"))
            return valor;
        return falhaComLog(item);
    }

    QString enviarSincrono(TznCustomNFSe& c)
    {
        const QString apelido = alvo(QStringLiteral("EnviarLoteRPS"));
        const QString marca = descricao_.parametroSincrono;
        if (!marca.isEmpty())
            c.ObterItem(apelido).Parametros().SetParamValue(marca, QStringLiteral("true"));
        QString texto;
        TznCollectionItem* item = nullptr;
        try {
            const QString xml = prepararEnvio(c, Parametros().ReadParamValue(QStringLiteral("XML"), false));
            item = &executarAlvo(c, xml);
        } catch (...) {
            if (!marca.isEmpty())
                c.ObterItem(apelido).Parametros().SetParamValue(marca, QStringLiteral("false"));
            throw;
        }
        if (!marca.isEmpty())
            item->Parametros().SetParamValue(marca, QStringLiteral("false"));
        texto = item->Response();
        if (!eFalhaSoap(texto)) {
            texto = TznCustomNFSe::ExtrairRetornoEscapado(ExtrairCorpoSoap(texto));
            // What the layout still removes from the unescaped reply (a declaration inside it).
            if (descricao_.extrairRetorno)
                texto = descricao_.extrairRetorno(c, *this, texto);
        }
        const QString xpathErro =
            descricao_.xpathErro.isEmpty()
                ? QStringLiteral("//*[local-name()=\"MensagemRetorno\"]/*[local-name()=\"Codigo\"]")
                : descricao_.xpathErro;
        if (eFalhaSoap(texto) || achaNoProxy(texto, xpathErro) ||
            (!descricao_.xpathRetornoExigido.isEmpty() &&
             !achaNoProxy(texto, descricao_.xpathRetornoExigido)))
            return falhaComLog(*item);
        if (!pedeCabecalho(Parametros()))
            return texto;
        const QString corpo = CorpoDoCabecalhoNFSe(c, texto);
        const QString tipo = achaNoProxy(corpo, descricao_.xpathNumeroNfse) ? QStringLiteral("LoteNotas")
                             : achaNoProxy(corpo, xpathErro)                ? QStringLiteral("ListaErros")
                                                                            : QStringLiteral("undefined");
        return QStringLiteral("<EnviarLoteSincrono><Header><TipoRetorno>%1</TipoRetorno></Header>"
                              "<EnvioLoteSincrono>%2</EnvioLoteSincrono></EnviarLoteSincrono>")
            .arg(tipo, corpo);
    }

    QString consultarLote(TznCustomNFSe& c)
    {
        verificarAntes(c);
        const QString apelido = alvo(QStringLiteral("ConsultarLoteRPS"));
        // A target that names the protocol otherwise ("NumeroLote") takes it through `repasse`.
        TznParams& destino = c.ObterItem(apelido).Parametros();
        if (destino.ParamExists(QStringLiteral("Protocolo")))
            destino.SetParamValue(QStringLiteral("Protocolo"),
                                  Parametros().ReadParamValue(QStringLiteral("Protocolo"), false));
        repassarExtras(c.ObterItem(apelido));
        aplicarRepasse(c, destino);
        QString texto;
        try {
            texto = c.ExecutarComando(apelido);
        } catch (const EznNFSeComunicationServerErrorException& e) {
            // A provider that tells a lote state only in a SOAP fault: the fault is the reply.
            if (!falhaEhSituacao(e.Mensagem()))
                throw;
            texto = QStringLiteral("<faultstring>%1</faultstring>").arg(EscaparTextoXml(e.Mensagem()));
        }
        if (descricao_.loteComoVeio.value_or(false) && !pedeCabecalho(Parametros()))
            return texto;
        if (!eFalhaSoap(texto)) {
            // The layout's own treatment of the reply, before it is unescaped.
            if (descricao_.tratarRetorno)
                texto = descricao_.tratarRetorno(c, *this, texto);
            texto = TznCustomNFSe::ExtrairRetornoEscapado(ExtrairCorpoSoap(texto));
            if (!descricao_.loteSemEscaparEComercial.value_or(false)) {
                texto.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
                texto.replace(QStringLiteral("&amp;amp;"), QStringLiteral("&amp;"));
            }
            // The layout's repair of the unescaped reply, before its line breaks are read.
            if (descricao_.extrairRetorno)
                texto = descricao_.extrairRetorno(c, *this, texto);
        }
        if (!pedeCabecalho(Parametros()))
            return texto;
        const QString corpo = CorpoDoCabecalhoNFSe(c, texto);
        QString canceladas;
        {
            TznXPath doc;
            for (xmlNode* n : nosDoProxy(doc, corpo, descricao_.xpathNotaCancelada))
                canceladas +=
                    QStringLiteral("<NumeroNfse>%1</NumeroNfse>").arg(EscaparTextoXml(ValorDoNo(n)));
        }
        if (!canceladas.isEmpty())
            canceladas = QStringLiteral("<NotasCanceladas>%1</NotasCanceladas>").arg(canceladas);
        QString tipo = QStringLiteral("undefined"), situacao = QStringLiteral("1");
        if (achaNoProxy(corpo, descricao_.xpathNumeroNfse)) {
            tipo = QStringLiteral("LoteNotas");
            situacao = QStringLiteral("4");
        } else if (achaNoProxy(corpo, descricao_.xpathErro)) {
            tipo = QStringLiteral("ListaErros");
            situacao = QStringLiteral("3");
            const QStringList emProcessamento = descricao_.errosEmProcessamento.value_or(QStringList{});
            // The code as the provider writes it: "e92" is not "E92".
            if (emProcessamento.contains(valorNoProxy(corpo, descricao_.xpathErro).trimmed()))
                situacao = QStringLiteral("2");
        } else {
            const bool falha = eFalhaSoap(texto);
            for (const QString& regra : descricao_.textosSituacaoLote.value_or(QStringList{})) {
                const qsizetype dp = regra.indexOf(QLatin1Char(':'));
                QString estado = regra.left(dp);
                bool soFalha = false, semVeredito = false;
                // "*" (a text that holds in a fault as well) restricts nothing here.
                while (estado.endsWith(QLatin1Char('!')) || estado.endsWith(QLatin1Char('?')) ||
                       estado.endsWith(QLatin1Char('*'))) {
                    if (!estado.endsWith(QLatin1Char('*')))
                        (estado.endsWith(QLatin1Char('!')) ? soFalha : semVeredito) = true;
                    estado.chop(1);
                }
                const QString sinal = regra.mid(dp + 1);
                const bool presente = sinal.startsWith(QStringLiteral("//"))
                                          ? achaNoProxy(corpo, sinal)
                                          : corpo.contains(sinal, Qt::CaseInsensitive);
                if ((soFalha && !falha) || !presente)
                    continue;
                tipo = semVeredito ? QStringLiteral("undefined") : QStringLiteral("ListaErros");
                situacao = estado;
                break;
            }
        }
        if (descricao_.situacaoDaResposta.value_or(false))
            situacao = EscaparTextoXml(valorNoProxy(corpo, descricao_.xpathSituacao));
        else if (descricao_.situacaoPelaConsulta.value_or(false) && tipo == QLatin1String("undefined") &&
                 situacao == QLatin1String("1") && !eFalhaSoap(texto)) {
            const QString perguntada = situacaoConsultada(c);
            if (!perguntada.isEmpty())
                situacao = EscaparTextoXml(perguntada);
        }
        return QStringLiteral(
                   "<ConsultarLote><Header><TipoRetorno>%1</TipoRetorno><SituacaoLote>%2</SituacaoLote>"
                   "%3</Header><ConsultaLote>%4</ConsultaLote></ConsultarLote>")
            .arg(tipo, situacao, canceladas, corpo);
    }

    // The lote's state as the provider's situation query answers it for this protocol (empty when
    // the reply has none).
    QString situacaoConsultada(TznCustomNFSe& c)
    {
        const QString apelido = QStringLiteral("ConsultarSituacaoLoteRPS");
        c.ObterItem(apelido).Parametros().SetParamValue(
            QStringLiteral("Protocolo"), Parametros().ReadParamValue(QStringLiteral("Protocolo"), false));
        repassarExtras(c.ObterItem(apelido));
        return valorNoProxy(ExtrairConteudoEscapado(c.ExecutarComando(apelido)), descricao_.xpathSituacao);
    }

    // Whether a fault's text is one of the layout's lote states told in a fault ("S!:" only
    // there, "S*:" there as well as in a reply).
    bool falhaEhSituacao(const QString& mensagem) const
    {
        for (const QString& regra : descricao_.textosSituacaoLote.value_or(QStringList{})) {
            const qsizetype dp = regra.indexOf(QLatin1Char(':'));
            const QString marcas = regra.left(dp > 0 ? dp : 0);
            if (dp > 0 && (marcas.contains(QLatin1Char('!')) || marcas.contains(QLatin1Char('*'))) &&
                mensagem.contains(regra.mid(dp + 1), Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

    // The Extras list goes along to a target that declares one (its login, its options).
    void repassarExtras(TznCollectionItem& item) const
    {
        if (item.Parametros().ParamExists(QStringLiteral("Extras")))
            item.Parametros().SetParamValue(QStringLiteral("Extras"),
                                            Parametros().GetParamValue(QStringLiteral("Extras")));
    }

    // Hands this item's parameters (and values of its Extras) to the target as `repasse` says:
    // "Origem>Destino", a trailing "!" on the origin makes it required (a blank Extras value fails
    // with `mensagemExtras`), "Extras:Nome=@Valor" takes a component value when the list has none.
    void aplicarRepasse(TznCustomNFSe& c, TznParams& destinos)
    {
        for (const QString& regra : descricao_.repasse.value_or(QStringList{})) {
            QString origem = regra.section(QLatin1Char('>'), 0, 0).trimmed();
            const QString destino = regra.section(QLatin1Char('>'), 1).trimmed();
            const bool obrigatorio = origem.endsWith(QLatin1Char('!'));
            if (obrigatorio)
                origem.chop(1);
            const qsizetype igual = origem.indexOf(QLatin1Char('='));
            const QString padrao = igual < 0 ? QString() : origem.mid(igual + 1);
            if (igual >= 0)
                origem.truncate(igual);
            // A component value ("@CodigoIBGE") or a constant ("'texto") needs no parameter; "Chave:N"
            // is the key's part N ("Numero_Municipio"), left as it is when the key has none
            // ("Chave:N!": required).
            if (origem.startsWith(QStringLiteral("Chave:"))) {
                const int parte = origem.mid(6).toInt();
                if (obrigatorio || temParteDaChave(parte))
                    destinos.SetParamValue(destino, parteDaChave(parte, descricao_.mensagemExtras));
                continue;
            }
            const bool valorFixo =
                origem.startsWith(QLatin1Char('@')) || origem.startsWith(QLatin1Char('\''));
            QString valor = valorFixo ? ValorDe(c, Parametros(), origem)
                            : origem.startsWith(QStringLiteral("Extras:"))
                                ? extraProxy(Parametros(), origem.mid(7))
                                : Parametros().ReadParamValue(origem, obrigatorio);
            if (origem.startsWith(QStringLiteral("Extras:"))) {
                valor = valor.trimmed();
                if (obrigatorio && valor.isEmpty() && padrao.isEmpty()) {
                    // The missing entry of the Extras list is a parameter failure, as
                    // ObterParametroExtra raises it; a layout's own message keeps its own class.
                    if (descricao_.mensagemExtras.isEmpty())
                        Lancar<EznNFSeCheckParams>(
                            QStringLiteral("Parâmetro Extra \"%1\" não possui valor").arg(origem.mid(7)));
                    Lancar<EznNFSeException>(descricao_.mensagemExtras);
                }
            }
            if (valor.isEmpty() && !padrao.isEmpty())
                valor = ValorDe(c, Parametros(), padrao);
            destinos.SetParamValue(destino, valor);
        }
    }

    // The layout's check before a query is built (its `prepararEnvio` hook, given no document).
    void verificarAntes(TznCustomNFSe& c)
    {
        if (descricao_.prepararEnvio)
            descricao_.prepararEnvio(c, *this, QString());
    }

    TznCollectionItem& repassar(TznCustomNFSe& c)
    {
        verificarAntes(c);
        const QString apelido = alvo(QString());
        aplicarRepasse(c, c.ObterItem(apelido).Parametros());
        c.ExecutarComando(apelido);
        return c.ObterItem(apelido);
    }

    QStringList partesDaChave() const
    {
        return Parametros()
            .GetParamValue(QStringLiteral("ChaveNota"))
            .split(QRegularExpression(QStringLiteral("[_\\s]+")), Qt::SkipEmptyParts);
    }

    bool temParteDaChave(int indice) const { return indice < partesDaChave().size(); }

    QString parteDaChave(int indice, const QString& mensagem = QString()) const
    {
        const QStringList partes = partesDaChave();
        if (indice >= partes.size())
            Lancar<EznNFSeException>(
                mensagem.isEmpty() ? QStringLiteral("Erro ao obter valor da chave do Cancelamento de NFSe")
                                   : mensagem);
        return partes.at(indice);
    }

    QString cancelar(TznCustomNFSe& c)
    {
        // The layout's own refusal of a cancellation comes before anything is built.
        if (descricao_.prepararEnvio)
            descricao_.prepararEnvio(c, *this, Parametros().GetParamValue(QStringLiteral("ChaveNota")));
        const QString apelido = alvo(QStringLiteral("CancelarNFSe"));
        TznParams& p = c.ObterItem(apelido).Parametros();
        // The number goes as "NumeroNFSe", or as "ChaveNota" where the cancellation is keyed so.
        // A target that names it otherwise ("NumeroNFe") takes it through `repasse`.
        if (p.ParamExists(QStringLiteral("NumeroNFSe")) || p.ParamExists(QStringLiteral("ChaveNota")))
            p.SetParamValue(p.ParamExists(QStringLiteral("NumeroNFSe")) ? QStringLiteral("NumeroNFSe")
                                                                        : QStringLiteral("ChaveNota"),
                            parteDaChave(0));
        // A provider whose cancellation names the NFS-e only declares neither of these.
        if (p.ParamExists(QStringLiteral("CodigoMunicipioIBGE")))
            p.SetParamValue(QStringLiteral("CodigoMunicipioIBGE"), QString());
        if (p.ParamExists(QStringLiteral("CodigoCancelamento"))) {
            const QString codigo = extraProxy(Parametros(), QStringLiteral("CodigoCancelamento")).trimmed();
            p.SetParamValue(QStringLiteral("CodigoCancelamento"),
                            codigo.isEmpty() ? QStringLiteral("0") : codigo);
        }
        // A layout whose proxy cancellation fills only the item's parameters leaves the item's own
        // Extras as they are.
        if (!descricao_.cancelamentoSemExtras.value_or(false))
            repassarExtras(c.ObterItem(apelido));
        aplicarRepasse(c, p);
        QString resposta = c.ExecutarComando(apelido);
        // The layout's own treatment of the reply, before the header reads it.
        if (descricao_.tratarRetorno)
            resposta = descricao_.tratarRetorno(c, *this, resposta);
        if (!pedeCabecalho(Parametros()))
            return resposta;
        QString corpo = TznCustomNFSe::ExtrairRetornoEscapado(ExtrairCorpoSoap(resposta));
        try {
            corpo = RemoverDeclaracaoXml(corpo);
        } catch (const std::exception&) {
        }
        QString cancelada = QStringLiteral("undefined"), obs;
        if (achaNoProxy(corpo, descricao_.xpathSucesso)) {
            cancelada = QStringLiteral("true");
        } else if (achaNoProxy(corpo, descricao_.xpathFalha)) {
            cancelada = QStringLiteral("false");
            obs = EscaparTextoXml(valorNoProxy(corpo, descricao_.xpathMensagemFalha));
        }
        return QStringLiteral("<CancelarNota><Header><Cancelada>%1</Cancelada><Obs>%2</Obs></Header>"
                              "<Cancelamento>%3</Cancelamento></CancelarNota>")
            .arg(cancelada, obs, corpo);
    }
};

} // namespace

std::unique_ptr<TznCollectionItem> CriarItemProxy(const TznDescricaoOperacao& descricao)
{
    return std::make_unique<TznItemProxyDescrito>(descricao);
}

void ValidarXmlEnvioPeloMapping(TznCustomNFSe& c, const QString& xml)
{
    if (!c.ValidarEsquemaAntesEnvio)
        return;
    if (!XmlBemFormado(xml))
        Lancar<EznException>(QStringLiteral("XML de envio não é um XML válido"));
    TznXPath doc(xml);
    const QString ns = UriNamespace(doc.Raiz());
    IniFile mapping(c.LocalizarMapping());
    CarregarIniLido(mapping);
    const QString xsd = mapping.LerTexto(QStringLiteral("ENVIAR"), QStringLiteral("XSDFile"));
    if (xsd.isEmpty())
        Lancar<EznException>(QStringLiteral("Não foi possível encontrar a arquivo XSD a partir do mapping"));
    // The schema beside the mapping file (the city's or the layout's folder), else one of the
    // official schemas the program ships.
    const QFileInfo mapa(c.LocalizarMapping());
    QString erros;
    const QString oficiais = PastaSchemasCom(xsd);
    if (QFileInfo::exists(QDir(mapa.absolutePath()).filePath(xsd)) ||
        !QFileInfo::exists(QDir(oficiais).filePath(xsd)))
        ValidarXmlComEsquema(xml, ns, QFileInfo(mapa.absolutePath()).absolutePath(), mapa.dir().dirName(),
                             xsd, erros);
    else
        ValidarXmlComEsquema(xml, ns, oficiais, QString(), xsd, erros);
}
